/*
 * Works out where paper and image sit on a canvas in pixels and draws them there. The canvas gives
 * a square, its side scales the lengths, and the centred rectangles go to DrawImagePrintLayout
 * with the offset kept apart. The design box stays in design units and is drawn through
 * CImageLayoutMapping, which alters the context for as long as the object lives. Drawing runs from
 * back to front: sheet, image, design box, surrounding band, drag frame.
 */
#include "editor/ui/print/ImagePrintLayout.h"

#include "shared/image/PaintWholeDIB.h"
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/objects/SysColors.h"

#include <algorithm>

// Halving drops an odd pixel: a 300 by 221 canvas gives side 221 but a square 220 wide, and
// DrawImagePrintLayout scales by that width.
CRect ImageLayoutSquare(const CRect& canvas) {
    const int side = std::min(canvas.Width(), canvas.Height());
    const int cx = (canvas.left + canvas.right) / 2;
    const int cy = (canvas.top + canvas.bottom) / 2;
    return CRect(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
}

int ImageLayoutPixels(int side, int length) {
    return CEMath::round(double(side) / double(kImageLayoutSpan) * double(length));
}

// At side 440, paper of 2100 by 2970 units scales to 210 by 297 pixels; 297 / 2 = 148 each way
// leaves the sheet 296 high.
CRect ImageLayoutCentred(const CRect& canvas, int width, int height) {
    const int cx = (canvas.left + canvas.right) / 2;
    const int cy = (canvas.top + canvas.bottom) / 2;
    return CRect(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

CImageLayoutMapping::CImageLayoutMapping(CDC* dc, const CRect& canvas, int side, const CRect& image)
    : m_pDC(dc), m_nMode(dc->GetMapMode()), m_windowExt(dc->GetWindowExt()), m_viewportExt(dc->GetViewportExt()),
      m_windowOrg(dc->GetWindowOrg()), m_viewportOrg(dc->GetViewportOrg()) {
    // The mode comes first because fixed modes ignore extents; the window extent must precede the
    // viewport extent, which is adjusted to keep units square.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(kImageLayoutSpan, kImageLayoutSpan);
    dc->SetViewportExt(side, side);
    const CPoint centre = image.CenterPoint();
    // Side 440, canvas 500 by 440, image centre x 1000: the window origin is -1200 and the
    // viewport origin 30, so x 1000 lands on 2200 / 10 + 30 = 250, the middle. The canvas is taken
    // to start at (0, 0).
    dc->SetWindowOrg(centre.x - kImageLayoutSpan / 2, centre.y - kImageLayoutSpan / 2);
    dc->SetViewportOrg((canvas.Width() - side) / 2, (canvas.Height() - side) / 2);
}

CImageLayoutMapping::~CImageLayoutMapping() {
    m_pDC->SetMapMode(m_nMode);
    m_pDC->SetWindowExt(m_windowExt);
    m_pDC->SetViewportExt(m_viewportExt);
    m_pDC->SetWindowOrg(m_windowOrg);
    m_pDC->SetViewportOrg(m_viewportOrg);
}

void DrawImagePrintLayout(CDC* dc, CHoopdeskView* view, CRect rcCanvas, CRect rcSquare, CRect rcPaperPx,
                          CRect rcImagePx, CRect rcImage, CRect rcDesign, int nOffsetX, int nOffsetY,
                          HGLOBAL hImageDIB, BOOL bDragFrame, BOOL bShowDesign) {
    if (!dc)
        return;
    CRect paperClip;
    paperClip.IntersectRect(rcCanvas, rcPaperPx);
    // Three pixels inside the sheet, so the image cannot paint over its black edge.
    paperClip.DeflateRect(3, 3);
    CRgn canvasRegion, paperRegion;
    canvasRegion.CreateRectRgnIndirect(&rcCanvas);
    paperRegion.CreateRectRgnIndirect(&paperClip);

    dc->SelectClipRgn(&canvasRegion);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc->SelectStockObject(WHITE_BRUSH);
    dc->Rectangle(&rcPaperPx);

    dc->SelectClipRgn(&paperRegion);
    CRect image = rcImagePx;
    image.OffsetRect(nOffsetX, nOffsetY);
    PaintWholeDIB(dc, hImageDIB, image);

    const int side = rcSquare.Width();
    CRect designPx(0, 0, 0, 0);
    if (bShowDesign && side > 0) {
        CImageLayoutMapping mapping(dc, rcCanvas, side, rcImage);
        const double unitsPerPixel = double(kImageLayoutSpan) / double(side);
        CRect design = rcDesign;
        // The mapping centres the image without its offset, so the box is shifted here by the same
        // distance: 7 pixels at side 440 are 70 units.
        design.OffsetRect(CEMath::round(unitsPerPixel * nOffsetX), CEMath::round(unitsPerPixel * nOffsetY));
        if (view) {
            view->DrawHoopOutline(dc, design, TRUE);
        } else {
            dc->SelectStockObject(NULL_BRUSH);
            dc->Rectangle(&design);
            dc->SelectStockObject(WHITE_BRUSH);
        }
        designPx = design;
        // Must happen while the mapping is in force; the drag frame needs the box in pixels.
        dc->LPtoDP(&designPx);
        designPx.NormalizeRect();
    }

    // Only the band between the canvas and the paper is filled: it also hides whatever of the
    // image lies beyond the paper.
    dc->SelectClipRgn(&canvasRegion);
    {
        CBrush face(GetSysColor(COLOR_3DFACE));
        CGdiObject* shownBrush = dc->SelectObject(&face);
        dc->SelectStockObject(NULL_PEN);
        const POINT corners[8] = {{rcCanvas.left, rcCanvas.top},     {rcCanvas.left, rcCanvas.bottom},
                                  {rcCanvas.right, rcCanvas.bottom}, {rcCanvas.right, rcCanvas.top},
                                  {rcPaperPx.left, rcPaperPx.top},   {rcPaperPx.left, rcPaperPx.bottom},
                                  {rcPaperPx.right, rcPaperPx.bottom}, {rcPaperPx.right, rcPaperPx.top}};
        const INT counts[2] = {4, 4};
        // Both rectangles run in the same direction, so WINDING would fill the paper too;
        // ALTERNATE leaves it as a hole.
        const int oldFill = dc->SetPolyFillMode(ALTERNATE);
        dc->PolyPolygon(corners, counts, 2);
        dc->SetPolyFillMode(oldFill);
        dc->SelectObject(shownBrush);
    }

    if (bDragFrame) {
        CPen red(PS_SOLID, 0, RGB(255, 0, 0));
        CGdiObject* shownPen = dc->SelectObject(&red);
        dc->SelectStockObject(NULL_BRUSH);
        CRect frame = image;
        if (!designPx.IsRectEmpty())
            frame.UnionRect(image, designPx);
        dc->Rectangle(&frame);
        dc->SelectObject(shownPen);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SelectClipRgn(nullptr);
}
