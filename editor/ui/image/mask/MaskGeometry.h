// The arithmetic of the mask pages, free of windows: the handles and their cursors, the shape
// page's zoom, scroll bars and rectangle edits, and the placement pages' mask box on the page, its
// inverse, the corner drag bound to the box's proportions, the fit to the page and the size label.
#pragma once

#include "geometry/FPoint.h"
#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

namespace MaskGeometry {

// ---- Handles: 1 top-left, 2 top, 3 top-right, 4 left, 5 right, 6 bottom-left, 7 bottom,
// 8 bottom-right, 9 inside, 0 none.
int HitHandle(const CRect& box, CPoint point);
// The system size cursor of a handle code; 0 for none.
UINT CursorOfHandle(int code);
// The eight 10 x 10 handle squares (corners and side middles), in code order 1 to 8.
void HandleSquares(const CRect& box, CRect squares[8]);
bool MovesLeft(int code);
bool MovesRight(int code);
bool MovesTop(int code);
bool MovesBottom(int code);

// ---- The shape page's zoom (thousandths) and scroll bars.
constexpr int kMaxZoom = 5000;
constexpr int kMinSide = 64;
// The zoom that shows the whole picture in the preview's inner size; at least 1.
int FitZoom(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight);
// The zoom of a slider position 0 (5000) to 50 (the fit zoom).
int ZoomOfSlider(int position, int fitZoom);
struct ScrollAxis {
    bool hidden = true;
    int range = 1;      // 0 .. range
    int page = 0;
    int line = 1;
    int pageStep = 1;
};
ScrollAxis SetUpScrollAxis(int pictureSize, int zoom, int previewSize);
// The new scroll position of one axis when the zoom goes from z0 to z1: the mask's middle m stays
// where it was seen, relative to the old area's centre c.
int ZoomedScrollPosition(int oldPosition, int oldAreaSize, int newAreaSize, double c, double m, int z0, int z1,
                         int maxPosition);

// ---- The shape page's rectangle edits, in picture pixels. moved is the dragged rectangle taken
// back to the picture; the result while dragging.
CRect DraggedRect(int code, CRect moved, CSize picture);
// The rectangle stored at button up: only the sides the code moves come from the drag.
CRect DroppedRect(int code, const CRect& start, CRect moved, CSize picture);

// ---- The placement pages.
struct MaskShape {
    int kind = 0;
    CRect maskRect;            // picture pixels
    CSize reference;           // the picture size maskRect holds for
    const CFPoints* shape = nullptr;    // kinds 2 to 15: thousandths of maskRect
    const CFPoints* outline = nullptr;  // kind 1: thousandths of the whole picture
};
// The box of the mask when the picture covers q (design units or preview pixels alike).
CRect MaskBox(const MaskShape& mask, const CRect& q);
// The mask's outline as points when the picture covers q (the rectangle for kind 0).
void MaskOutline(const MaskShape& mask, const CRect& q, CArray<CPoint, CPoint>& points);
// The picture's rectangle whose mask box is b; p the picture's pixel rectangle, m the mask's
// pixel box.
CRect PictureRectOfBox(const CRect& b, const CRect& p, const CRect& m);
// The shown extent: page and mask box together, widened to the drawing area's proportions.
CRect ShownExtent(const CRect& page, const CRect& maskBox, const CRect& area);
CPoint DesignToPreview(CPoint design, const CRect& extent, const CRect& area);
CPoint PreviewToDesign(CPoint preview, const CRect& extent, const CRect& area);
// A corner drag's point bound to the box's proportions along its diagonal through the anchor.
CPoint BindToAspect(int code, CPoint anchor, CPoint point, int boxWidth, int boxHeight);
// The dragged box from the start box: codes 1 to 8 move their sides to p (Shift: the opposite
// ones mirrored), 9 moves it by p - anchor.
CRect DraggedBox(int code, const CRect& start, CPoint anchor, CPoint p, bool symmetric);
// The placed rectangle of a fit to the page, with its factor; the current one when nothing changes.
struct Fit {
    CRect placed;
    // The rounded factor of the 1.00 test and of the size limit, and the factors the picture is
    // scaled by: the new rectangle over the old one, so that it ends in the box on the page.
    double factor = 1.0;
    double scaleX = 1.0, scaleY = 1.0;
    bool changed = false;
};
Fit FitToPage(const CRect& page, const CRect& placed, const CRect& maskBox, const CRect& pixels, const CRect& maskPixels,
              CSize picture);
// "123.4 " x "56.7 " mm, or with inches "4.86 " x "2.23 " in; the strings are given.
CString SizeLabel(const CRect& maskBox, bool inches, const CString& between, const CString& mmText,
                  const CString& inchText);

} // namespace MaskGeometry
