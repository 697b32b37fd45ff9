// CSketchConfMaskDlg (layout 1212): the second page of the picture-to-embroidery runs, which shows
// the design page with the masked part of the picture where it will be sewn. Dragging its box or
// fitting it to the page moves and scales the background picture in the view at once; the label
// gives the size that will be sewn. The threshold page (CSketchThresholdDlg) is this page with a
// lightening slider.
#pragma once

#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/mask/MaskGeometry.h"

#include "geometry/FPoint.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CBitmapEx;
class CImagingControl;

class CSketchConfMaskDlg : public CDialog {
public:
    enum { IDD = 1212 };
    static constexpr UINT kPreview = 1156, kFit = 1246, kSizeLabel = 1247, kBack = 1182;
    static constexpr int kBackResult = 1182;
    static constexpr int kMinSize = 163, kMaxSize = 10000;

    explicit CSketchConfMaskDlg(CWnd* parent = nullptr, UINT layout = IDD);

    int m_nWidth = 0, m_nHeight = 0;
    CImagingControl* m_pControl = nullptr;
    int m_nWindowX = 0, m_nWindowY = 0, m_nWindowWidth = 0, m_nWindowHeight = 0;
    const CFPoints* m_pShapes = nullptr;
    int m_nShapes = 0;
    CRect m_rcMask{0, 0, 0, 0};
    int m_nKind = 0;
    CFPoints m_FreeOutline;
    int m_nRefWidth = 0, m_nRefHeight = 0;
    CBitmapEx* m_pPicture = nullptr;
    CRect m_rcPage{0, 0, 0, 0};
    CRect m_rcPlaced{0, 0, 0, 0};
    int m_bScaled = 0;
    int m_bInch = 0;
    // The background picture in the view: scaled about a centre, moved, its placed rectangle,
    // and the view redrawn.
    std::function<void(float cx, float cy, float sx, float sy)> scaleImage;
    std::function<void(float dx, float dy)> moveImage;
    std::function<CRect()> placedRect;
    std::function<void()> redrawView;

    BOOL OnInitDialog() override;
    // The stitch area: the mask's box of the placed rectangle, in design units.
    CRect GetStitchAreaRect() const;
    CString SizeLabelText(const CRect& placed) const;

    // For the tests and the sessions: the drawing area, the box in preview pixels, mouse steps in
    // preview client coordinates.
    CRect GetDrawingArea() const { return m_rcArea; }
    CRect GetBoxInPreview() const { return m_rcBoxPreview; }
    void PreviewButtonDown(CPoint point, UINT flags);
    void PreviewMouseMove(CPoint point, UINT flags);
    void PreviewButtonUp(CPoint point, UINT flags);
    void FitToPage();
    CWnd* Preview() { return &m_Preview; }

protected:
    void OnOK() override;
    afx_msg void OnBack();
    afx_msg void OnFit();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    // The picture the page shows is in the holder: loaded from the working picture here.
    virtual void LoadPicture();
    void UpdateSizeLabel(const CRect& placed);
    MaskGeometry::MaskShape Shape() const;
    void StoreWindowRect();

    CWizardPreviewArea m_Preview;

private:
    void PaintPreview(CDC* dc, const CRect& client);
    void Layout();
    // The picture's rectangle on the page in design units for a dragged box in preview pixels;
    // false when its size is out of bounds.
    bool DraggedPlacement(CPoint point, CRect& placed) const;
    CPoint ToPreviewCoordinates(CPoint dialogPoint) const;

    CRect m_rcPixels{0, 0, 0, 0};
    CRect m_rcMaskPixels{0, 0, 0, 0};
    CRect m_rcExtent{0, 0, 1, 1};
    CRect m_rcArea{0, 0, 1, 1};
    CRect m_rcBoxPreview{0, 0, 0, 0};
    int m_nDrag = 0;
    CPoint m_ptAnchor, m_ptLast;
    bool m_bShift = false;
    CRect m_rcBoxStart{0, 0, 0, 0};
    CRect m_rcFeedback{0, 0, 0, 0};
    UINT m_nCursor = 32512;
};
