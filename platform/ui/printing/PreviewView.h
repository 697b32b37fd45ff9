// Print preview: CView::DoPrintPreview puts a CPreviewView in the place of the view in its frame,
// with a bar of the preview's commands above it, and the view's printing hooks draw the pages
// into it through a CPreviewDC whose attribute context is the printer's: the pages look as the
// printer will print them. One or two pages show side by side (the application's
// m_nNumPreviewPages, which the profile keeps as "PreviewPages"), fitted to the window or zoomed
// in twice; the status bar says which. Closing the preview (its Close command, or closing the
// frame) calls the view's OnEndPrintPreview, which gives the frame its view and bars back and
// destroys the preview view.
#pragma once

#include "platform/gdi/dc/DC.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <vector>

class CCmdUI;
class CControlBar;
class CPreviewDC;
struct CPrintInfo;

// The commands of the preview's bar.
constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 0xE301;
constexpr UINT AFX_ID_PREVIEW_NEXT = 0xE302;
constexpr UINT AFX_ID_PREVIEW_PREV = 0xE303;
constexpr UINT AFX_ID_PREVIEW_PRINT = 0xE304;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 0xE305;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 0xE306;
// The bar's window id, and the id the frame's view has while the preview stands in its place.
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE80A;
constexpr UINT AFX_IDW_PANE_SAVE = 0xEA21;

// What the frame was before the preview took it over; made by the caller of DoPrintPreview,
// owned by the preview from then on (the caller deletes it only when DoPrintPreview fails).
struct CPrintPreviewState {
    UINT nIDMainPane = 0;            // the id of the window the preview view replaced
    CView* pViewActiveOld = nullptr; // the frame's active view before
    std::vector<HWND> hiddenBars;    // the bars the preview hid
    std::vector<HWND> hiddenPanes;   // the docking panes it hid through their manager
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // The page shown first (or alone) and how many show.
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    // 0: the pages fit the window; 1 and 2: zoomed in.
    int GetZoomState() const { return m_nZoomState; }
    CView* GetPrintView() const { return m_pPrintView; }
    CControlBar* GetToolBar() const { return m_pToolBar; }
    CPrintPreviewState* GetPreviewState() const { return m_pPreviewState; }

    // The page numbers in the status bar.
    virtual void OnDisplayPageNumber(UINT page, UINT pagesDisplayed);

    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

protected:
    // Prepares the job of the view (OnPreparePrinting, OnBeginPrinting) on the preview context;
    // FALSE when the view refuses.
    BOOL SetPrintView(CView* printView);
    void SetCurrentPage(UINT page, BOOL clearRatios);
    // Which page a point of the window shows (0: none).
    UINT PageAt(CPoint point) const;
    void UpdateLayout();

    afx_msg void OnPreviewClose();
    afx_msg void OnNumPageChange();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnPreviewPrint();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* cmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* cmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* cmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* cmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* cmdUI);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);

    CView* m_pOrigView = nullptr;  // the view that asked for the preview
    CView* m_pPrintView = nullptr; // the view whose hooks draw the pages (once its job began)
    CPreviewDC* m_pPreviewDC = nullptr;
    CDC m_dcPrint; // the printer's context, the attribute context of m_pPreviewDC
    CPrintPreviewState* m_pPreviewState = nullptr;
    CControlBar* m_pToolBar = nullptr;
    CPrintInfo* m_pPreviewInfo = nullptr;
    UINT m_nPages = 1;
    UINT m_nMaxPages = 2;
    UINT m_nCurrentPage = 1;
    int m_nZoomState = 0;

    friend class CView;

    DECLARE_MESSAGE_MAP()

private:
    // Where each page shown lies in the window (client pixels, before scrolling).
    std::vector<CRect> m_pageRects;
    CSize m_paper;      // the printer's whole page, in its pixels
    CPoint m_printable; // where its printable area begins on it
    CDC m_dcScratch;    // the preview context's output between pages
};

// The feature pack's preview view: the same here.
class CPreviewViewEx : public CPreviewView {
    DECLARE_DYNCREATE(CPreviewViewEx)
public:
    CPreviewViewEx() = default;
    ~CPreviewViewEx() override = default;

protected:
    DECLARE_MESSAGE_MAP()
};
