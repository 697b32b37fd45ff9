// CView: a window that shows its document. It paints through OnDraw with a context prepared by
// OnPrepareDC, becomes its frame's active view when clicked, and receives commands before its
// document does.
#pragma once

#include "platform/ui/dragdrop/DropEffect.h"
#include "platform/ui/windows/Wnd.h"

class CDocument;
class COleDataObject;
class CPreviewView;
struct CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    virtual BOOL IsSelected(const CObject* object) const;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // After the view is made, before the frame shows: OnUpdate with no hint.
    virtual void OnInitialUpdate();
    // The document changed: by default the whole view is repainted.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);

    // What is dragged over the view once a COleDropTarget is registered for it (the target's
    // callbacks pass here). By default nothing is taken; OnDropEx answers (DROPEFFECT)-1 so
    // that OnDrop is called, and OnDragScroll answers DROPEFFECT_SCROLL for the framework's
    // scrolling near the edges.
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual DROPEFFECT OnDropEx(COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD keyState, CPoint point);

    // ---- printing (printing/ViewPrinting.cpp) ----
    // The print command (the program maps ID_FILE_PRINT and ID_FILE_PRINT_DIRECT to it): the
    // hooks below prepare the job (the print dialog, unless the command was the direct one),
    // then each page is prepared (OnPrepareDC) and printed (OnPrint) while a status dialog with
    // Cancel shows. The PDF file printer, and print to file, ask for the file first unless the
    // device names give it.
    afx_msg void OnFilePrint();
    // The preview command: DoPrintPreview with the layer's own bar and CPreviewView.
    afx_msg void OnFilePrintPreview();
    // For OnPreparePrinting: the printer of the job, from the print dialog (through the
    // application's DoPrintDialog) or, for the preview and a direct job, the application's
    // printer; FALSE when the user cancels or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* info);
    // Shows the preview of printView's pages in this view's frame: a view of previewViewClass (a
    // CPreviewView) in place of the frame's view, the bar of toolbarId (a bar layout or a
    // toolbar of the resources; the layer's own bar when there is neither) above it. FALSE when
    // the preview cannot start; the state then stays the caller's.
    BOOL DoPrintPreview(UINT toolbarId, CView* printView, const CRuntimeClass* previewViewClass,
                        CPrintPreviewState* state);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A view deletes itself when its window is gone.
    void PostNcDestroy() override;
    // The view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The folder the file dialog of a job printed to a file opens in; empty: the dialog's own
    // start.
    virtual CString GetPrintFileFolder() const { return CString(); }

protected:
    CView();
    ~CView() override;

    // The printing hooks. OnPreparePrinting sets the pages and calls DoPreparePrinting; by
    // default it answers TRUE without a printer, which ends the job. OnPrint draws a page
    // (OnDraw by default). OnEndPrintPreview ends the preview (OnEndPrinting, then the frame
    // gets its view back and the preview view is destroyed).
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view);
    friend class CPreviewView;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    CDocument* m_pDocument = nullptr;
    friend class CDocument;
    // The window layer's side of the document, which attaches and detaches views.
    friend class CWindowLayerSide;

    DECLARE_MESSAGE_MAP()
};
