// The two windows of the sewing-order window's strip (SewOrderDlg.h): CFilmWindowTF, the scrolling
// strip of one tab (the colour frames with the separator before the lines, or the part frames of
// one colour group), which numbers its frames, runs the rubber band and the drag with the
// insertion marker and scrolls itself while the pointer is beyond its edges (timer 2, 100 ms);
// and CFilmSubWndTF, one frame: a thumbnail of its group's areas and lines on the page colour in
// a border that shows whether it is hot or selected. A press selects it, a move of more than 10
// pixels with the button held hands the drag to the strip. Both are made by run-time class.
#pragma once

#include "tracer/sewingorder/SewOrderModel.h"

#include "platform/core/base/Rect.h"
#include "platform/ui/docview/ScrollView.h"

#include <memory>
#include <vector>

class CFilmDialogTF;
class CFilmWindowTF;

class CFilmSubWndTF : public CView {
    DECLARE_DYNCREATE(CFilmSubWndTF)
public:
    enum BorderState { BorderNormal = 0, BorderHot = 2, BorderSelected = 3 };

    CFilmSubWndTF();
    ~CFilmSubWndTF() override;

    int m_nIndex = 0;           // the frame of the model it shows
    CRect m_rcFrame;            // strip coordinates
    BOOL m_bDragStarted = FALSE;

    int GetBorderState() const { return m_nState; }
    void SetSelected(BOOL selected);

    void OnDraw(CDC* dc) override;
    // The strip owns its frames.
    void PostNcDestroy() override {}

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CFilmWindowTF* Strip() const;
    void DrawContents(CDC* dc, const CRect& inside);

    int m_nState = BorderNormal;
    BOOL m_bPressed = FALSE;
    BOOL m_bCaptured = FALSE;
    CPoint m_ptPress{0, 0};
};

class CFilmWindowTF : public CScrollView {
    DECLARE_DYNCREATE(CFilmWindowTF)
public:
    static constexpr UINT_PTR kScrollTimer = 2;

    CFilmWindowTF();
    ~CFilmWindowTF() override;

    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void OnInitialUpdate() override;

    // The window, its dialog and the model it shows; colour: the colour tab's window.
    void Attach(CFilmDialogTF& dialog, CSewOrderModel& model, BOOL colour);
    BOOL IsColourWindow() const { return m_bColourWindow; }
    CFilmDialogTF* Dialog() const { return m_pDialog; }
    CSewOrderModel* Model() const { return m_pModel; }

    // The frames made anew from the model, the scroll position kept.
    void BuildFrames();
    void DestroyFrames();
    int FrameCount() const { return int(m_Frames.size()); }
    CFilmSubWndTF* Frame(int index) const;
    // The frames' borders follow the model's selection.
    void SyncSelection();
    // Every frame painted again (the zoom switch).
    void RepaintFrames();

    // A frame was pressed: the model's click, then the dialog hears of it.
    void FramePressed(CFilmSubWndTF& frame, UINT flags);

    // Strip pixels hidden left of the client area (scaled when the strip is wider than the
    // scroll range), and the ratio.
    int PixelOffset() const;
    double ScrollRatio() const { return m_dScrollRatio; }
    int ClientWidth() const { return m_nClientWidth; }
    CRect StripToClient(const CRect& strip) const;
    // The frames to their client places, far ones parked.
    void PlaceFrames();

    BOOL IsBanding() const { return m_bBanding; }
    BOOL IsDragging() const { return m_bDragging; }
    BOOL HasInsertion() const { return m_bInsertion; }
    int MarkerX() const { return m_nMarkerX; }
    int Anchor() const { return m_nAnchor; }
    int SeparatorClientX() const;

    void OnDraw(CDC* dc) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);

protected:
    DECLARE_MESSAGE_MAP()

private:
    void UpdateScrollSizes();
    void StartTimer();
    void StopTimer();
    void DrawBand(CDC* dc);
    void DrawDragFeedback(CDC* dc);
    void FindInsertion(int clientX);
    void TrackDrag(CPoint point);
    void EndDrag();
    void Notify();

    CFilmDialogTF* m_pDialog = nullptr;
    CSewOrderModel* m_pModel = nullptr;
    BOOL m_bColourWindow = FALSE;
    std::vector<std::unique_ptr<CFilmSubWndTF>> m_Frames;
    int m_nClientWidth = 0;
    double m_dScrollRatio = 1.0;
    BOOL m_bTimer = FALSE;
    BOOL m_bBanding = FALSE;
    BOOL m_bDragging = FALSE;
    BOOL m_bFirstDragMove = TRUE;
    CPoint m_ptBandStart{0, 0}; // strip coordinates
    CPoint m_ptPointer{0, 0};   // client coordinates
    CRect m_rcBand{0, 0, 0, 0}; // client coordinates, as drawn
    CRect m_rcDrag{0, 0, 0, 0}; // strip coordinates
    std::vector<CRect> m_DragRects; // strip coordinates
    BOOL m_bInsertion = FALSE;
    int m_nMarkerX = 0; // strip coordinates
    int m_nAnchor = -1;
};
