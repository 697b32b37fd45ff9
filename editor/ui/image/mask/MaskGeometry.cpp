/*
 * Computes the numbers behind mask editing: zoom and scrolling, handle hits and drags, the mask's
 * outline in a target rectangle, and the placement of the picture on a page. The functions share
 * no state but do share one handle code: 1 to 8 run row by row from the top left to the bottom
 * right, 9 is the inside and 0 is a miss. A code from HitHandle steers the cursor, the Moves tests
 * and the drag functions, so a change of numbering must reach them all. Lengths that serve as
 * divisors are mostly raised to at least 1 first.
 */
#include "editor/ui/image/mask/MaskGeometry.h"

#include "geometry/EMath.h"

#include "platform/core/base/UnitConversions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace MaskGeometry {

int HitHandle(const CRect& r, CPoint p) {
    auto near = [&](int x, int y) { return x - 5 <= p.x && p.x < x + 5 && y - 5 <= p.y && p.y < y + 5; };
    // HandleSquares computes the middles the same way, so the squares drawn are the squares hit.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // The order settles overlaps on a small box: corners win over side handles, and the inside is
    // tried last.
    if (near(r.left, r.top)) return 1;
    if (near(r.right, r.bottom)) return 8;
    if (near(r.left, r.bottom)) return 6;
    if (near(r.right, r.top)) return 3;
    if (near(r.left, cy)) return 4;
    if (near(r.right, cy)) return 5;
    if (near(cx, r.top)) return 2;
    if (near(cx, r.bottom)) return 7;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return 9;
    return 0;
}

UINT CursorOfHandle(int code) {
    switch (code) {
    case 1: case 8: return 32642; // IDC_SIZENWSE
    case 2: case 7: return 32645; // IDC_SIZENS
    case 3: case 6: return 32643; // IDC_SIZENESW
    case 4: case 5: return 32644; // IDC_SIZEWE
    case 9: return 32646;         // IDC_SIZEALL
    default: return 0;
    }
}

// The array index is the handle code less 1, so squares[0] belongs to code 1 and squares[7] to
// code 8.
void HandleSquares(const CRect& r, CRect squares[8]) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const CPoint at[8] = {{r.left, r.top}, {cx, r.top}, {r.right, r.top}, {r.left, cy},
                          {r.right, cy}, {r.left, r.bottom}, {cx, r.bottom}, {r.right, r.bottom}};
    for (int i = 0; i < 8; ++i)
        squares[i] = CRect(at[i].x - 5, at[i].y - 5, at[i].x + 5, at[i].y + 5);
}

// A corner code answers true in two of these four tests, one per axis. Code 9 answers false in all
// four, so a move of the whole box needs its own branch.
bool MovesLeft(int code) { return code == 1 || code == 4 || code == 6; }
bool MovesRight(int code) { return code == 3 || code == 5 || code == 8; }
bool MovesTop(int code) { return code == 1 || code == 2 || code == 3; }
bool MovesBottom(int code) { return code == 6 || code == 7 || code == 8; }

// The zoom is in thousandths. An inner area of 401 x 301 and a picture of 800 x 800 give 500 by
// width; the height would then be 400, more than 300, so the result is 375.
int FitZoom(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 1000;
    int zoom = (innerWidth - 1) * 1000 / pictureWidth;
    if (pictureHeight * zoom / 1000 > innerHeight - 1)
        zoom = (innerHeight - 1) * 1000 / pictureHeight;
    // At least 1, so that the slider's step never divides by 0.
    return std::max(zoom, 1);
}

int ZoomOfSlider(int position, int fitZoom) {
    if (position <= 0)
        return kMaxZoom;
    if (position >= 50)
        return fitZoom;
    // The exponent 0.02 is 1/50, so each of the 50 steps multiplies the zoom by the same factor.
    // If kMaxZoom were 16 times fitZoom, position 25 would give about 4 times fitZoom. Both ends
    // are returned directly, free of rounding in pow.
    const double factor = std::pow(double(kMaxZoom) / fitZoom, 0.02);
    return int(fitZoom * std::pow(factor, 50 - position));
}

ScrollAxis SetUpScrollAxis(int pictureSize, int zoom, int previewSize) {
    ScrollAxis axis;
    const int zoomed = int(std::int64_t(pictureSize) * zoom / 1000);
    const int excess = zoomed - previewSize;
    // An excess of 1 would halve to a page step of 0, so such an axis is returned as constructed.
    if (excess < 2)
        return axis;
    axis.hidden = false;
    axis.range = zoomed;
    axis.page = previewSize;
    axis.line = std::max(1, excess / 16);
    axis.pageStep = std::min(excess / 2, previewSize);
    // A line step stays within half a page step. With an excess of 1600 and a preview of 100, the
    // line step starts at 100, the page step is 100, and the line step is cut to 50.
    axis.line = std::min(axis.line, std::max(1, axis.pageStep / 2));
    return axis;
}

int ZoomedScrollPosition(int oldPosition, int oldAreaSize, int newAreaSize, double c, double m, int z0, int z1,
                         int maxPosition) {
    const double ratio = double(z1) / z0;
    // When c equals m, the content in the middle of the old area stays in the middle of the new
    // one: position 100, both areas 200 and ratio 2 give (100 + 100) * 2 - 100 = 300. z0 must not
    // be 0.
    const int position = CEMath::round((oldPosition + oldAreaSize / 2.0 + (c - m) * (1.0 - ratio)) * ratio - newAreaSize / 2.0);
    // The inner max keeps the upper limit from falling below 0, since std::clamp requires ordered
    // limits.
    return std::clamp(position, 0, std::max(maxPosition, 0));
}

CRect DraggedRect(int code, CRect r, CSize picture) {
    if (code == 9) {
        const int w = r.Width(), h = r.Height();
        // The size is kept and only the position limited. If the rectangle is larger than the
        // picture, the upper limit becomes 0 and it sits at the left or top edge.
        r.left = std::clamp(r.left, 0, std::max(0, int(picture.cx) - w));
        r.top = std::clamp(r.top, 0, std::max(0, int(picture.cy) - h));
        r.right = r.left + w;
        r.bottom = r.top + h;
        return r;
    }
    r.left = std::clamp(r.left, 0, int(picture.cx));
    r.right = std::clamp(r.right, 0, int(picture.cx));
    r.top = std::clamp(r.top, 0, int(picture.cy));
    r.bottom = std::clamp(r.bottom, 0, int(picture.cy));
    // This also catches an edge dragged past its opposite, where the difference is negative. The
    // edge being dragged gives way, so the opposite one stays put.
    if (r.right - r.left < kMinSide) {
        if (MovesLeft(code))
            r.left = r.right - kMinSide;
        else
            r.right = r.left + kMinSide;
    }
    if (r.bottom - r.top < kMinSide) {
        if (MovesTop(code))
            r.top = r.bottom - kMinSide;
        else
            r.bottom = r.top + kMinSide;
    }
    return r;
}

CRect DroppedRect(int code, const CRect& start, CRect moved, CSize picture) {
    const CRect dragged = DraggedRect(code, moved, picture);
    // Only the edges the code moves are taken from the dragged rectangle. The others come from the
    // start, so a side handle cannot alter the other axis through DraggedRect's minimum size.
    CRect r = start;
    if (code == 9) {
        r = dragged;
    } else {
        if (MovesLeft(code)) r.left = dragged.left;
        if (MovesRight(code)) r.right = dragged.right;
        if (MovesTop(code)) r.top = dragged.top;
        if (MovesBottom(code)) r.bottom = dragged.bottom;
    }
    r.left = std::clamp(r.left, 0, int(picture.cx));
    r.right = std::clamp(r.right, 0, int(picture.cx));
    r.top = std::clamp(r.top, 0, int(picture.cy));
    r.bottom = std::clamp(r.bottom, 0, int(picture.cy));
    return r;
}

namespace {

CPoint MapInto(double x, double y, const CRect& q, double frameWidth, double frameHeight) {
    return CPoint(CEMath::round(q.left + x * q.Width() / frameWidth), CEMath::round(q.top + y * q.Height() / frameHeight));
}

} // namespace

// Kind 1 outlines are in thousandths of the whole frame and map straight into q. Shapes of kind 2
// and up are in thousandths of the mask rectangle, so they pass through the reference size first.
// Anything else, including an empty shape, yields the rectangle's four corners.
void MaskOutline(const MaskShape& mask, const CRect& q, CArray<CPoint, CPoint>& points) {
    points.RemoveAll();
    const double refW = std::max<LONG>(mask.reference.cx, 1), refH = std::max<LONG>(mask.reference.cy, 1);
    const CRect& m = mask.maskRect;
    if (mask.kind == 1 && mask.outline) {
        for (int i = 0; i < mask.outline->GetSize(); ++i)
            points.Add(MapInto((*mask.outline)[i].x, (*mask.outline)[i].y, q, 1000.0, 1000.0));
        return;
    }
    if (mask.kind >= 2 && mask.shape && mask.shape->GetSize() > 0) {
        for (int i = 0; i < mask.shape->GetSize(); ++i) {
            const CFPoint& p = (*mask.shape)[i];
            // With a mask left of 100 and width of 200, p.x = 500 gives 200. In a reference 400
            // wide and a q from 0 to 800, that lands at 400.
            const double x = m.left + p.x * m.Width() / 1000.0, y = m.top + p.y * m.Height() / 1000.0;
            points.Add(MapInto(x, y, q, refW, refH));
        }
        return;
    }
    points.Add(MapInto(m.left, m.top, q, refW, refH));
    points.Add(MapInto(m.right, m.top, q, refW, refH));
    points.Add(MapInto(m.right, m.bottom, q, refW, refH));
    points.Add(MapInto(m.left, m.bottom, q, refW, refH));
}

CRect MaskBox(const MaskShape& mask, const CRect& q) {
    CArray<CPoint, CPoint> points;
    MaskOutline(mask, q, points);
    // A kind 1 outline without points gives no extent, so the whole target rectangle stands in.
    if (points.GetSize() == 0)
        return q;
    CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < points.GetSize(); ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
}

// Extends b by the margins between m and p, scaled by b's size over m's. If p spans 0 to 400, m
// 100 to 300 and b 0 to 100, the result spans -50 to 150.
CRect PictureRectOfBox(const CRect& b, const CRect& p, const CRect& m) {
    const int mw = std::max(m.Width(), 1), mh = std::max(m.Height(), 1);
    return CRect(b.left - (m.left - p.left) * b.Width() / mw, b.top - (m.top - p.top) * b.Height() / mh,
                 b.right + (p.right - m.right) * b.Width() / mw, b.bottom + (p.bottom - m.bottom) * b.Height() / mh);
}

CRect ShownExtent(const CRect& page, const CRect& maskBox, const CRect& area) {
    CRect e(std::min(page.left, maskBox.left), std::min(page.top, maskBox.top), std::max(page.right, maskBox.right),
            std::max(page.bottom, maskBox.bottom));
    const std::int64_t dw = std::max(area.Width(), 1), dh = std::max(area.Height(), 1);
    const std::int64_t ew = std::max(e.Width(), 1), eh = std::max(e.Height(), 1);
    // The union is enlarged on one axis to the area's proportions, so DesignToPreview scales both
    // axes alike. An extent of 100 x 100 in an area of 400 x 200 becomes 200 x 100, with 50 added
    // on each side. The products are 64-bit to avoid overflow.
    if (dw * eh < ew * dh) {
        const int height = int(ew * dh / dw), extra = height - int(eh);
        e.top -= extra / 2;
        e.bottom = e.top + height;
    } else {
        const int width = int(eh * dw / dh), extra = width - int(ew);
        e.left -= extra / 2;
        e.right = e.left + width;
    }
    return e;
}

CPoint DesignToPreview(CPoint d, const CRect& e, const CRect& a) {
    const std::int64_t ew = std::max(e.Width(), 1), eh = std::max(e.Height(), 1);
    return CPoint(int(a.left + (d.x - e.left) * std::int64_t(a.Width()) / ew),
                  int(a.top + (d.y - e.top) * std::int64_t(a.Height()) / eh));
}

// Reverses DesignToPreview for the same e and a, but rounds where that one truncates, so a round
// trip can differ slightly.
CPoint PreviewToDesign(CPoint p, const CRect& e, const CRect& a) {
    const double aw = std::max(a.Width(), 1), ah = std::max(a.Height(), 1);
    return CPoint(CEMath::round((p.x - a.left) * double(e.Width()) / aw + e.left),
                  CEMath::round((p.y - a.top) * double(e.Height()) / ah + e.top));
}

CPoint BindToAspect(int code, CPoint anchor, CPoint p, int w, int h) {
    if (w <= 0 || h <= 0)
        return p;
    const int dx = anchor.x - p.x, dy = anchor.y - p.y;
    const bool horizontal = std::llabs(std::int64_t(dx) * h) > std::llabs(std::int64_t(dy) * w);
    // The diagonal of the corners 1 and 8 falls to the right, of 3 and 6 rises.
    const int sign = code == 1 || code == 8 ? 1 : -1;
    // Outward: away from the box.
    const bool outwardX = (code == 1 || code == 6) ? dx > 0 : dx < 0;
    const bool outwardY = (code == 1 || code == 3) ? dy > 0 : dy < 0;
    const bool dominantDecides = horizontal ? !outwardX : !outwardY;
    // Of the two sizes the pointer suggests, the smaller wins: outward the lesser relative
    // movement decides, inward the greater. For code 8 with w = 200, h = 100, the anchor at
    // (200,100) and p at (240,110), y decides and p becomes (220,110), 10 percent more on both
    // axes.
    const bool xDecides = horizontal == dominantDecides;
    if (xDecides)
        p.y = anchor.y - sign * dx * h / w;
    else
        p.x = anchor.x - sign * dy * w / h;
    return p;
}

// The anchor matters only for code 9; the other codes put the moved edge at p itself. With
// symmetric set, the opposite edge moves equally far the other way, measured from s: edges 100 and
// 300 with p.x = 90 become 90 and 310.
CRect DraggedBox(int code, const CRect& s, CPoint anchor, CPoint p, bool symmetric) {
    CRect b = s;
    if (code == 9) {
        b.OffsetRect(p.x - anchor.x, p.y - anchor.y);
        return b;
    }
    if (MovesLeft(code)) {
        if (symmetric) b.right = s.right - (p.x - s.left);
        b.left = p.x;
    }
    if (MovesRight(code)) {
        if (symmetric) b.left = s.left - (p.x - s.right);
        b.right = p.x;
    }
    if (MovesTop(code)) {
        if (symmetric) b.bottom = s.bottom - (p.y - s.top);
        b.top = p.y;
    }
    if (MovesBottom(code)) {
        if (symmetric) b.top = s.top - (p.y - s.bottom);
        b.bottom = p.y;
    }
    return b;
}

Fit FitToPage(const CRect& page, const CRect& placed, const CRect& m, const CRect& pixels, const CRect& maskPixels,
              CSize picture) {
    Fit fit;
    fit.placed = placed;
    CRect t = page;
    t.DeflateRect(10, 10);
    if (m.Width() <= 0 || m.Height() <= 0)
        return fit;
    // The rounded factor s decides the 1.00 test and the size limit; the picture itself takes the
    // box's own ratio, so that it ends inside the box on the page (s rounded up would take it past).
    CRect box;
    double s;
    // Cross-multiplying compares the proportions without division. If m is relatively narrower
    // than the target, height sets the scale, otherwise width. For a 400 x 600 target and a 200 x
    // 200 m, width decides: s is 2.0 and the box is 400 x 400, centred vertically.
    if (std::int64_t(m.Width()) * t.Height() <= std::int64_t(m.Height()) * t.Width()) {
        s = CEMath::round(t.Height() * 100.0 / m.Height()) / 100.0;
        const int width = CEMath::round(double(t.Height()) * m.Width() / m.Height());
        const int left = t.left + CEMath::round((t.Width() - width) / 2.0);
        box = CRect(left, t.top, left + width, t.bottom);
    } else {
        s = CEMath::round(t.Width() * 100.0 / m.Width()) / 100.0;
        const int height = CEMath::round(double(t.Width()) * m.Height() / m.Width());
        const int top = t.top + CEMath::round((t.Height() - height) / 2.0);
        box = CRect(t.left, top, t.right, top + height);
    }
    // The box is where the mask has to land; this derives the rectangle of the whole picture
    // around it.
    CRect r = PictureRectOfBox(box, pixels, maskPixels);
    const CPoint pageCentre((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    const double mcx = (maskPixels.left + maskPixels.right) / 2.0, mcy = (maskPixels.top + maskPixels.bottom) / 2.0;
    // Puts the mask's centre, not the picture's, on the page centre. With mcx = 100, a picture 400
    // wide and a width of 10000, left lies 2500 before the centre.
    auto centred = [&](int width, int height) {
        const int left = pageCentre.x - CEMath::round(mcx * width / std::max<LONG>(picture.cx, 1));
        const int top = pageCentre.y - CEMath::round(mcy * height / std::max<LONG>(picture.cy, 1));
        return CRect(left, top, left + width, top + height);
    };
    if (r.Width() > 10000 && picture.cx > 0) {
        s = CEMath::round(1000000.0 / std::max(placed.Width(), 1)) / 100.0;
        r = centred(10000, int(std::int64_t(10000) * picture.cy / picture.cx));
    }
    // Tested after the width limit, on its result. A tall picture cut to 10000 wide can still be
    // too high, and is then narrowed further in proportion.
    if (r.Height() > 10000 && picture.cy > 0) {
        s = CEMath::round(1000000.0 / std::max(placed.Height(), 1)) / 100.0;
        r = centred(int(std::int64_t(10000) * picture.cx / picture.cy), 10000);
    }
    // The comparison with 1.0 is exact because s is a whole number divided by 100. A shift under 1
    // percent of the size, such as less than 20 for a width of 2000, keeps the present placement.
    if (s == 1.0 && std::abs(r.left - placed.left) * 100 < r.Width() && std::abs(r.top - placed.top) * 100 < r.Height())
        return fit;
    fit.placed = r;
    fit.factor = s;
    if (placed.Width() > 0 && placed.Height() > 0) {
        // The scales come from the final rounded rectangles, so they can differ slightly from s
        // and from each other.
        fit.scaleX = double(r.Width()) / placed.Width();
        fit.scaleY = double(r.Height()) / placed.Height();
    }
    fit.changed = r != placed;
    return fit;
}

// Each number carries its own trailing space, so the separator and the unit text are appended
// directly.
CString SizeLabel(const CRect& b, bool inches, const CString& between, const CString& mmText, const CString& inchText) {
    CString width, height;
    if (inches) {
        width.Format("%.2f ", Units::TenthsToInches(b.Width()));
        height.Format("%.2f ", Units::TenthsToInches(b.Height()));
        return width + between + height + inchText;
    }
    width.Format("%.1f ", Units::TenthsToMm(b.Width()));
    height.Format("%.1f ", Units::TenthsToMm(b.Height()));
    return width + between + height + mmText;
}

} // namespace MaskGeometry
