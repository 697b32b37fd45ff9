// CSketchMaskDlg (layout 1151): the first page of every picture-to-embroidery run, where the user
// chooses the part of the picture that is used: a rectangle, a preset shape stretched into it, or
// the free outline. The picture is shown zoomable with the mask over it, beside the list of
// shapes; the picture can be tuned from here. The caller fills the members, runs the dialog and
// reads them back whatever it returned: 1 (OK), 1182 (Back) or 2 (Cancel).
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/PreviewArea.h"

#include "geometry/FPoint.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "shared/PSelIndex.h"

#include <functional>
#include <vector>

class CBitmapEx;
class CImagingControl;

class CSketchMaskDlg : public CDialog {
public:
    enum { IDD = 1151 };
    static constexpr UINT kPreview = 1156, kHScroll = 1154, kVScroll = 1155, kZoom = 1157, kShapeList = 1158,
                          kShapeScroll = 1159, kTune = 1153, kAutoOutline = 1213, kBack = 1182;
    static constexpr int kBackResult = 1182;

    explicit CSketchMaskDlg(CWnd* parent = nullptr);

    int m_nWidth = 0;
    int m_nHeight = 0;
    CBitmapEx* m_pPicture = nullptr;
    CImagingControl* m_pControl = nullptr;
    int m_nWindowX = 0, m_nWindowY = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
    CRect m_rcMask{0, 0, 0, 0};
    CRect m_rcSaved{0, 0, 0, 0};
    const CFPoints* m_pShapes = nullptr;
    int m_nShapes = 0;
    int m_nKind = 0;
    CFPoints m_FreeOutline;
    int m_nDesignWidth = 0, m_nDesignHeight = 0;
    int m_nSharpness = 0, m_nTone1 = 5, m_nTone2 = 5;
    int m_bShowBack = 1;
    // The free outline's selected points, ascending.
    CPSelIndex m_Selected;
    // Traces the outline around the picture's background (what the Automatic outline button does).
    void AutoOutline();
    // The Delete key on the free outline.
    void DeleteSelectedPoints();
    // The free outline's points as the preview shows them.
    std::vector<CPoint> FreeOutlineInPreview() const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // What the page shows now (for the tests and the sessions).
    int GetZoom() const { return m_nZoom; }
    int GetFitZoom() const { return m_nFitZoom; }
    CRect GetPreviewRect() const { return m_rcPreview; }
    CRect GetMaskPreviewRect() const { return m_rcMaskPreview; }
    int GetScrollFlags() const { return m_nScrollHidden; }
    // A picture point as the preview shows it (preview client coordinates) and back.
    CPoint PictureToPreview(CPoint picture) const;
    CPoint PreviewToPicture(CPoint preview) const;
    // Mouse steps in preview client coordinates, as the dialog's own handlers take them.
    void PreviewButtonDown(CPoint point, UINT flags);
    void PreviewMouseMove(CPoint point, UINT flags);
    void PreviewButtonUp(CPoint point, UINT flags);
    // The shape list clicked at a point of its client area.
    void ClickShapeList(CPoint point);
    // The zoom slider set as the user drags it.
    void SetZoomPosition(int position);
    // The tip of the shape list row (0 to 5) on the page shown; 0 for an empty row.
    UINT ShapeTip(int row) const;
    static constexpr UINT kRectangleTip = 9837, kFreeOutlineTip = 9838, kShapeTip = 9839, kLargestZoom = 9840;
    const CGreyedTips& Greyed() const { return m_Greyed; }
    CWnd* Preview() { return &m_Preview; }

protected:
    void OnOK() override;
    afx_msg void OnBack();
    afx_msg void OnTune();
    afx_msg void OnAutoOutline();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTune();
    void SetUpScrollBars();
    void PaintPreview(CDC* dc, const CRect& client);
    void PaintShapeList(CDC* dc, const CRect& client);
    // Each row of the shape list page shown gets the tip of its shape.
    void ShowShapeTips();
    void ChangeKind(int kind);
    // The picture area: the part of the preview the picture covers at a zoom.
    CRect PictureArea(int zoom) const;
    CRect RectToPreview(const CRect& picture) const;
    CRect RectToPicture(const CRect& preview) const;
    CRect MaskBoxInPreview() const;
    CPoint ToPreviewCoordinates(CPoint dialogPoint) const;
    void ScrollAxis(bool horizontal, UINT code, UINT position);

    CWizardPreviewArea m_Preview;
    CWizardPreviewArea m_ShapeList;
    CScrollBar m_HScroll, m_VScroll, m_ShapeScroll;
    CSliderCtrl m_ZoomSlider;
    // The tips of the shape list's rows, and of the zoom slider when it is greyed.
    CToolTipCtrl m_Tips;
    CGreyedTips m_Greyed{m_Tips};
    CBitmap m_FreeSelected, m_FreeNormal;
    CRect m_rcPreview{0, 0, 0, 0};
    int m_nZoom = 1000;
    int m_nFitZoom = 1000;
    int m_nScrollX = 0, m_nScrollY = 0;
    int m_nLineX = 1, m_nLineY = 1, m_nPageX = 1, m_nPageY = 1;
    int m_nScrollHidden = 3;
    int m_nShapePage = 0;
    // The last paint's visible picture part and scale.
    double m_fVisibleLeft = 0, m_fVisibleTop = 0, m_fScale = 1;
    CRect m_rcMaskPreview{0, 0, 0, 0};
    void FreeButtonDown(CPoint point, UINT flags);
    void FreeMouseMove(CPoint point);
    void FreeButtonUp(CPoint point);
    CPoint FreeOffset(CPoint point) const;

    int m_nDrag = 0;
    bool m_bShift = false;
    CPoint m_ptAnchor, m_ptLast;
    CRect m_rcDragStart{0, 0, 0, 0};
    CRect m_rcFeedback{0, 0, 0, 0};
    UINT m_nCursor = 32512;
    bool m_bOverOutline = false;
};
