// CReferenceView: the view of the reference window (ReferenceWindow.h). It fits the design (with
// the page in page view) into its client area, keeps a picture of all stitches, draws the frame
// of the host view's visible area over it and turns the mouse into pans and zooms of the
// host view. It has no document: the design and the host view are the main frame's.
#pragma once

#include "shared/reference/ReferenceRules.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/docview/View.h"

class CReferenceWindow;
class IReferenceHost;

class CReferenceView : public CView {
    DECLARE_DYNCREATE(CReferenceView)
public:
    ~CReferenceView() override;

    // The design or page changed: the picture is rebuilt at the next idle pass or paint,
    // whichever comes first, however often this is called before.
    void RedrawDesign();
    // Makes the picture now (the idle pass and the paint call it while it is out of date).
    void BuildPicture();
    // Frees the picture: none is shown until the next idle pass or paint makes it anew.
    void ClearPicture();
    // The host view's visible area changed: the frame moves (drawn at once after a paint,
    // else recomputed and drawn by the next paint).
    void UpdateVisibleArea();

    // What the view shows, for the window and the tests.
    BOOL IsPictureStale() const { return m_bPictureStale; }
    BOOL HasPicture() const { return m_Picture.GetSafeHandle() != nullptr; }
    int GetPictureBuilds() const { return m_nPictureBuilds; }
    const CRect& GetVisibleArea() const { return m_rcVisible; }
    int GetDragMode() const { return m_nDragMode; }
    const CRect& GetDragRect() const { return m_rcDrag; }
    int GetHitCode() const { return m_nHitCode; }
    // Design units to this view's pixels and back, through a context prepared by OnPrepareDC.
    CRect DesignToDeviceRect(const CRect& design);
    CRect DeviceToDesignRect(const CRect& device);
    // The mapping OnPrepareDC applies; none before the main frame and its host view exist.
    BOOL GetMapping(ReferenceRules::CMapping& mapping);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnDraw(CDC* dc) override;

protected:
    CReferenceView();

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The window's host; the host while it has a view to frame (else null); that view's window.
    IReferenceHost* Host() const;
    IReferenceHost* EditingView() const;
    CView* EditingViewWindow() const;
    IReferenceHost* Design() const;
    BOOL IsObjectView() const;
    CRect GetDesignExtent() const;

    void DrawVisibleFrame(CDC* dc, BOOL computeOnly);
    void InvalidateFrameEdges(const CRect& frame);
    int HitTest(CPoint point);
    void UpdateCursor(int hit);
    // The aspect (width per height) of the visible area and the smallest rectangle in pixels.
    double Aspect() const;
    void MinimumSize(int& minW, int& minH);
    CRect CalcMoveRect(CPoint point);
    CRect CalcNewRect(CPoint point);
    CRect CalcCornerRect(CPoint point);
    void ApplyRect();

    int m_nHitCode = ReferenceRules::HitNone;
    CRect m_rcVisible{0, 0, 0, 0};     // design units
    CRect m_rcPrevVisible{0, 0, 0, 0}; // design units, the frame last drawn
    CRect m_rcDrag{0, 0, 0, 0};        // pixels
    CPoint m_ptAnchor{0, 0};           // pixels
    ReferenceRules::CMapping m_Mapping{};
    CBitmap m_Picture;
    int m_nPendingUpdates = 0;
    int m_nDragMode = 0;
    BOOL m_bPictureStale = TRUE;
    int m_nPictureBuilds = 0;
};
