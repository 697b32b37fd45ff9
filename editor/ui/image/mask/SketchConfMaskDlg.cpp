/*
 * Shows the design page with the masked part of the picture on it and turns drags of the mask's
 * box into scaling and moving of the picture in the view. The state behind it is m_rcPlaced, the
 * picture's rectangle in design units, from which Layout derives the shown extent and
 * m_rcBoxPreview for painting and hit testing. A drag runs from PreviewButtonDown through
 * PreviewMouseMove to PreviewButtonUp in preview pixels, and DraggedPlacement takes its points
 * back to design units. The release calls scaleImage and moveImage, then reads the result back
 * through placedRect.
 */
#include "editor/ui/image/mask/SketchConfMaskDlg.h"

#include "editor/ui/image/mask/MaskDrawing.h"

#include "geometry/EMath.h"
#include "photolines/bitmap/BitmapEx.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/windows/Styles.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kBetweenString = 9186, kMmString = 841, kInchString = 842;

} // namespace

BEGIN_MESSAGE_MAP(CSketchConfMaskDlg, CDialog)
    ON_BN_CLICKED(CSketchConfMaskDlg::kBack, &CSketchConfMaskDlg::OnBack)
    ON_BN_CLICKED(CSketchConfMaskDlg::kFit, &CSketchConfMaskDlg::OnFit)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSketchConfMaskDlg::CSketchConfMaskDlg(CWnd* parent, UINT layout) : CDialog(layout, parent) {}

// The result points into m_pShapes and m_FreeOutline, so it must not outlive them. A missing
// reference size is replaced axis by axis with the picture's own, and kinds 0, 1 or beyond the
// table get no shape pointer.
MaskGeometry::MaskShape CSketchConfMaskDlg::Shape() const {
    MaskGeometry::MaskShape shape;
    shape.kind = m_nKind;
    shape.maskRect = m_rcMask;
    shape.reference = CSize(m_nRefWidth > 0 ? m_nRefWidth : m_nWidth, m_nRefHeight > 0 ? m_nRefHeight : m_nHeight);
    shape.shape = m_pShapes && m_nKind >= 2 && m_nKind < m_nShapes ? &m_pShapes[m_nKind] : nullptr;
    shape.outline = &m_FreeOutline;
    return shape;
}

void CSketchConfMaskDlg::LoadPicture() {
    if (!m_pPicture || !m_pControl)
        return;
    CBitmapEx copy;
    copy.CopyHandle(*m_pPicture);
    if (HGLOBAL dib = copy.CopyDIB()) {
        m_pControl->SetDIB(dib);
        GlobalFree(dib);
    }
}

BOOL CSketchConfMaskDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadPicture();
    // A stored width of 0 means that no place is remembered yet. With the main window's right edge
    // at 1900 and a dialog 500 wide, x becomes 1400.
    if (m_nWindowWidth == 0) {
        // First shown at the main window's top-right corner.
        CRect frame, window;
        if (CWnd* main = AfxGetMainWnd())
            main->GetWindowRect(&frame);
        GetWindowRect(&window);
        m_nWindowX = frame.right - window.Width();
        m_nWindowY = frame.top;
        m_nWindowWidth = window.Width();
        m_nWindowHeight = window.Height();
    }
    SetWindowPos(nullptr, m_nWindowX, m_nWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_Preview.paint = [this](CDC* dc, const CRect& client) { PaintPreview(dc, client); };
    m_Preview.SubclassDlgItem(kPreview, this);
    // These two rectangles give DraggedPlacement the ratio between mask box and whole picture.
    // They are worked out once here, so the mask fields must be filled in before the dialog opens.
    m_rcPixels = CRect(0, 0, m_nWidth, m_nHeight);
    m_rcMaskPixels = MaskGeometry::MaskBox(Shape(), m_rcPixels);
    UpdateSizeLabel(m_rcPlaced);
    Layout();
    return TRUE;
}

void CSketchConfMaskDlg::StoreWindowRect() {
    CRect window;
    GetWindowRect(&window);
    m_nWindowX = window.left;
    m_nWindowY = window.top;
    m_nWindowWidth = window.Width();
    m_nWindowHeight = window.Height();
}

void CSketchConfMaskDlg::OnOK() {
    StoreWindowRect();
    EndDialog(IDOK);
}

void CSketchConfMaskDlg::OnBack() {
    StoreWindowRect();
    EndDialog(kBackResult);
}

CRect CSketchConfMaskDlg::GetStitchAreaRect() const {
    return MaskGeometry::MaskBox(Shape(), m_rcPlaced);
}

CString CSketchConfMaskDlg::SizeLabelText(const CRect& placed) const {
    return MaskGeometry::SizeLabel(MaskGeometry::MaskBox(Shape(), placed), m_bInch != 0, AfxLoadString(kBetweenString),
                                   AfxLoadString(kMmString), AfxLoadString(kInchString));
}

void CSketchConfMaskDlg::UpdateSizeLabel(const CRect& placed) {
    SetDlgItemText(kSizeLabel, SizeLabelText(placed));
}

// Must follow each change of m_rcPlaced and precede a hit test, because the extent covers page and
// mask box together and shifts with the placement. The area leaves one pixel free on each side: a
// client of 302 x 202 gives 300 x 200.
void CSketchConfMaskDlg::Layout() {
    CRect client;
    m_Preview.GetClientRect(&client);
    m_rcArea = client;
    m_rcArea.DeflateRect(1, 1);
    m_rcExtent = MaskGeometry::ShownExtent(m_rcPage, MaskGeometry::MaskBox(Shape(), m_rcPlaced), m_rcArea);
    const CPoint a = MaskGeometry::DesignToPreview(m_rcPlaced.TopLeft(), m_rcExtent, m_rcArea);
    const CPoint b = MaskGeometry::DesignToPreview(m_rcPlaced.BottomRight(), m_rcExtent, m_rcArea);
    m_rcBoxPreview = MaskGeometry::MaskBox(Shape(), CRect(a.x, a.y, b.x, b.y));
}

void CSketchConfMaskDlg::PaintPreview(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    Layout();
    auto toPreview = [&](const CRect& r) {
        const CPoint a = MaskGeometry::DesignToPreview(r.TopLeft(), m_rcExtent, m_rcArea);
        const CPoint b = MaskGeometry::DesignToPreview(r.BottomRight(), m_rcExtent, m_rcArea);
        return CRect(a.x, a.y, b.x, b.y);
    };
    const CRect page = toPreview(m_rcPage);
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&page, &white);
    dc->FrameRect(&page, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    const CRect q = toPreview(m_rcPlaced);
    const MaskGeometry::MaskShape shape = Shape();
    const CRect box = MaskGeometry::MaskBox(shape, q);
    if (m_pControl && box.Width() > 0 && box.Height() > 0 && m_rcMaskPixels.Width() > 0) {
        m_pControl->SetDstRect(float(box.left), float(box.top), float(box.Width()), float(box.Height()));
        m_pControl->SetSrcRect(float(m_rcMaskPixels.left), float(m_rcMaskPixels.top), float(m_rcMaskPixels.Width()),
                               float(m_rcMaskPixels.Height()));
        m_pControl->Render(dc, m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height());
    }
    if (m_nKind != 0) {
        CArray<CPoint, CPoint> outline;
        MaskGeometry::MaskOutline(shape, q, outline);
        CRgn outside, inside;
        // What lies in the box but outside the outline is painted white over the picture and then
        // hatched. With fewer than three points, or when the polygon region can't be made, the box
        // keeps the whole picture without hatching.
        outside.CreateRectRgn(box.left, box.top, box.right, box.bottom);
        if (outline.GetSize() >= 3 && inside.CreatePolygonRgn(outline.GetData(), int(outline.GetSize()), ALTERNATE)) {
            outside.CombineRgn(&outside, &inside, RGN_DIFF);
            dc->FillRgn(&outside, &white);
            CBrush hatch(HS_DIAGCROSS, RGB(0, 0, 0));
            const int old = dc->SetROP2(R2_NOTXORPEN);
            dc->FillRgn(&outside, &hatch);
            dc->SetROP2(old);
        }
    }
    m_rcBoxPreview = box;
    // This mode inverts the colour channels in which the pen is 0 and keeps those in which it is
    // 255: the red pen shows red on white and cyan on black, so the frame remains visible on both.
    const int oldMode = dc->SetROP2(R2_NOTXORPEN);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc->SelectObject(&red);
    MaskDrawing::ClippedRect(dc, m_rcArea, box);
    dc->SelectObject(oldPen);
    MaskDrawing::Handles(dc, m_rcArea, box);
    if (m_nDrag != 0) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        oldPen = dc->SelectObject(&dotted);
        MaskDrawing::ClippedRect(dc, m_rcArea, m_rcFeedback);
        dc->SelectObject(oldPen);
    }
    dc->SetROP2(oldMode);
}

CPoint CSketchConfMaskDlg::ToPreviewCoordinates(CPoint point) const {
    MapWindowPoints(const_cast<CWizardPreviewArea*>(&m_Preview), &point, 1);
    return point;
}

// Goes from the dragged box to the whole picture's rectangle in preview pixels, then to design
// units. With mask pixels 100 to 300 of a picture 400 wide, a box from 50 to 150 has scale 0.5, so
// the picture runs from 0 to 200. placed is written even when the result is false.
bool CSketchConfMaskDlg::DraggedPlacement(CPoint point, CRect& placed) const {
    const CRect box = MaskGeometry::DraggedBox(m_nDrag, m_rcBoxStart, m_ptAnchor, point, m_bShift);
    const CRect q = MaskGeometry::PictureRectOfBox(box, m_rcPixels, m_rcMaskPixels);
    const CPoint a = MaskGeometry::PreviewToDesign(q.TopLeft(), m_rcExtent, m_rcArea);
    const CPoint b = MaskGeometry::PreviewToDesign(q.BottomRight(), m_rcExtent, m_rcArea);
    placed = CRect(a.x, a.y, b.x, b.y);
    // A side drag takes the other axis unchanged from m_rcPlaced, since the way through whole
    // preview pixels would round it.
    if (m_nDrag == 2 || m_nDrag == 7) {
        placed.left = m_rcPlaced.left;
        placed.right = m_rcPlaced.right;
    }
    if (m_nDrag == 4 || m_nDrag == 5) {
        placed.top = m_rcPlaced.top;
        placed.bottom = m_rcPlaced.bottom;
    }
    return placed.Width() >= kMinSize && placed.Width() <= kMaxSize && placed.Height() >= kMinSize &&
           placed.Height() <= kMaxSize;
}

void CSketchConfMaskDlg::PreviewButtonDown(CPoint point, UINT flags) {
    Layout();
    if (!m_rcArea.PtInRect(point))
        return;
    SetCapture();
    const int code = MaskGeometry::HitHandle(m_rcBoxPreview, point);
    if (code == 0)
        return;
    m_nDrag = code;
    m_ptAnchor = m_ptLast = point;
    // Shift counts as it was at the press; letting go of it during the drag changes nothing. Each
    // step starts again from m_rcBoxStart, so rounding does not add up.
    m_bShift = (flags & MK_SHIFT) != 0;
    m_rcBoxStart = m_rcBoxPreview;
    m_rcFeedback = m_rcBoxPreview;
    m_Preview.Invalidate(FALSE);
}

void CSketchConfMaskDlg::PreviewMouseMove(CPoint point, UINT) {
    m_nCursor = 0;
    if (m_nDrag == 0) {
        m_nCursor = MaskGeometry::CursorOfHandle(MaskGeometry::HitHandle(m_rcBoxPreview, point));
        return;
    }
    m_nCursor = MaskGeometry::CursorOfHandle(m_nDrag);
    if (m_nDrag == 1 || m_nDrag == 3 || m_nDrag == 6 || m_nDrag == 8)
        point = MaskGeometry::BindToAspect(m_nDrag, m_ptAnchor, point, m_rcBoxStart.Width(), m_rcBoxStart.Height());
    if (!m_rcArea.PtInRect(point))
        return;
    CRect placed;
    // A size out of bounds falls back to the last accepted point, and the second call of
    // DraggedPlacement recomputes placed for it, so box, label and m_ptLast agree.
    if (!DraggedPlacement(point, placed))
        point = m_ptLast;
    m_rcFeedback = MaskGeometry::DraggedBox(m_nDrag, m_rcBoxStart, m_ptAnchor, point, m_bShift);
    DraggedPlacement(point, placed);
    UpdateSizeLabel(placed);
    m_ptLast = point;
    m_Preview.Invalidate(FALSE);
}

void CSketchConfMaskDlg::PreviewButtonUp(CPoint, UINT) {
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_nDrag == 0)
        return;
    const int code = m_nDrag;
    CRect placed;
    // The drop uses m_ptLast, not the release point, so it matches the last box shown. It must
    // come before m_nDrag and m_rcPlaced change, as DraggedPlacement reads both.
    DraggedPlacement(m_ptLast, placed);
    const CRect old = m_rcPlaced;
    const MaskGeometry::MaskShape shape = Shape();
    if (code != 9) {
        double sx = double(placed.Width()) / std::max(old.Width(), 1);
        double sy = double(placed.Height()) / std::max(old.Height(), 1);
        // Corners use the width's factor for both axes, so the proportions hold: 1000 x 500 drawn
        // to a width of 1200 gives 1.2 and a height of 600. The side opposite the dragged corner
        // stays and the other one is recomputed.
        if (code == 1 || code == 3 || code == 6 || code == 8) {
            sy = sx;
            const int height = CEMath::round(old.Height() * sy);
            if (code == 1 || code == 3)
                placed.top = placed.bottom - height;
            else
                placed.bottom = placed.top + height;
        }
        if (scaleImage)
            scaleImage(float(placed.left + placed.right) / 2.0f, float(placed.top + placed.bottom) / 2.0f, float(sx),
                       float(sy));
        // Rounding may have moved the side opposite the dragged one, so the box is shifted back
        // onto it: for code 8 an old left of 300 and a new one of 302 give dx = -2. With Shift
        // both sides move and there is none to hold.
        if (!m_bShift) {
            const CRect oldBox = MaskGeometry::MaskBox(shape, old), newBox = MaskGeometry::MaskBox(shape, placed);
            int dx = 0, dy = 0;
            if (code == 1 || code == 2 || code == 3) dy = oldBox.bottom - newBox.bottom;
            if (code == 6 || code == 7 || code == 8) dy = oldBox.top - newBox.top;
            if (code == 1 || code == 4 || code == 6) dx = oldBox.right - newBox.right;
            if (code == 3 || code == 5 || code == 8) dx = oldBox.left - newBox.left;
            placed.OffsetRect(dx, dy);
        }
        m_bScaled = 1;
    } else {
        // A move keeps the old size exactly; just the corner comes from the drag, because the way
        // through preview pixels may round width and height.
        placed = CRect(placed.left, placed.top, placed.left + old.Width(), placed.top + old.Height());
    }
    // Scaling has already changed the view's picture, so its present place is asked for and the
    // move covers what is left. Afterwards m_rcPlaced takes over the view's own rectangle, or the
    // computed one when placedRect is unset.
    const CRect now = placedRect ? placedRect() : old;
    if (moveImage)
        moveImage(float(placed.left - now.left), float(placed.top - now.top));
    if (redrawView)
        redrawView();
    m_rcPlaced = placedRect ? placedRect() : placed;
    m_nDrag = 0;
    UpdateSizeLabel(m_rcPlaced);
    Layout();
    m_Preview.Invalidate(FALSE);
}

void CSketchConfMaskDlg::FitToPage() {
    const MaskGeometry::Fit fit = MaskGeometry::FitToPage(m_rcPage, m_rcPlaced, MaskGeometry::MaskBox(Shape(), m_rcPlaced),
                                                          m_rcPixels, m_rcMaskPixels, CSize(m_nWidth, m_nHeight));
    if (!fit.changed)
        return;
    const CRect old = m_rcPlaced;
    // The picture is scaled about its old centre and then moved by what still separates its corner
    // from the target's. Without placedRect the target counts as reached and no move follows.
    if (scaleImage)
        scaleImage(float(old.left + old.right) / 2.0f, float(old.top + old.bottom) / 2.0f, float(fit.scaleX),
                   float(fit.scaleY));
    m_rcPlaced = fit.placed;
    UpdateSizeLabel(m_rcPlaced);
    m_bScaled = 1;
    const CRect now = placedRect ? placedRect() : fit.placed;
    if (now.TopLeft() != fit.placed.TopLeft()) {
        if (moveImage)
            moveImage(float(fit.placed.left - now.left), float(fit.placed.top - now.top));
        if (redrawView)
            redrawView();
    }
    if (placedRect)
        m_rcPlaced = placedRect();
    Layout();
    m_Preview.Invalidate(FALSE);
}

void CSketchConfMaskDlg::OnFit() {
    FitToPage();
}

void CSketchConfMaskDlg::OnLButtonDown(UINT flags, CPoint point) {
    PreviewButtonDown(ToPreviewCoordinates(point), flags);
}

void CSketchConfMaskDlg::OnLButtonUp(UINT flags, CPoint point) {
    PreviewButtonUp(ToPreviewCoordinates(point), flags);
}

void CSketchConfMaskDlg::OnMouseMove(UINT flags, CPoint point) {
    PreviewMouseMove(ToPreviewCoordinates(point), flags);
}

// m_nCursor comes from the last PreviewMouseMove; 0 hands the choice to the base class.
BOOL CSketchConfMaskDlg::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (window == this && hitTest == HTCLIENT && m_nCursor != 0) {
        ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(m_nCursor)));
        return TRUE;
    }
    return CDialog::OnSetCursor(window, hitTest, message);
}
