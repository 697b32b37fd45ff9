/*
 * Implements the lines and areas of a pattern in tile units: their bounds, drawing, hit tests and
 * edits, and their conversion to and from the pieces that pattern files hold. The view map
 * translates between device pixels and tile units, which lets handles and hit tolerances keep
 * their size on screen at any zoom. A line is one chain of vertices; an area is a list of polygons
 * whose first is the outer contour and whose others are holes, an order that drawing, hit testing
 * and conversion rely on or keep.
 */
#include "patternmaker/model/PatternElements.h"

#include "geometry/Geocmn.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(CLine, CObject, 0)

namespace {

// The masked hatch: the brush where the mask is white, the view where it is black.
constexpr DWORD kBrushThroughMask = 0x00E20746;

std::vector<POINT> Vertices(const CPoints& points) {
    std::vector<POINT> out(size_t(points.GetSize()));
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        out[size_t(i)] = p;
    }
    return out;
}

CRect BoundsOf(const CPoints& points) {
    LONG left, top, right, bottom;
    if (!points.GetBounds(&left, &top, &right, &bottom))
        return CRect();
    return CRect(left, top, right, bottom);
}

} // namespace

// ---- the view's mapping ----

CRect IPatternViewMap::DeviceRectToTile(const CRect& device) const {
    // A mapping that mirrors an axis swaps the mapped corners, and PtInRect finds nothing in a
    // rectangle that is not normalised.
    const CPoint a = DeviceToTile(device.TopLeft()), b = DeviceToTile(device.BottomRight());
    CRect tile(a.x, a.y, b.x, b.y);
    tile.NormalizeRect();
    return tile;
}

CRect IPatternViewMap::TileRectToDevice(const CRect& tile) const {
    const CPoint a = TileToDevice(tile.TopLeft()), b = TileToDevice(tile.BottomRight());
    CRect device(a.x, a.y, b.x, b.y);
    device.NormalizeRect();
    return device;
}

// ---- CLine ----

void CLine::Serialize(CArchive& ar) {
    m_Points.Serialize(ar);
}

CRect CLine::GetRect() const {
    return BoundsOf(m_Points);
}

CRect CLine::HandleRect(const IPatternViewMap& view, CPoint vertex) const {
    // The box is 9 device pixels a side whatever the zoom: a vertex at device x 100 gives 96 to
    // 105, the right edge excluded. It comes back in tile units, to be compared with tile points.
    const CPoint d = view.TileToDevice(vertex);
    return view.DeviceRectToTile(CRect(d.x - 4, d.y - 4, d.x + 5, d.y + 5));
}

void CLine::Draw(CDC* dc, const IPatternViewMap& view, BOOL plain) const {
    const int n = m_Points.GetSize();
    if (n < 2)
        return;
    COLORREF color = RGB(0, 0, 0);
    if (!plain) {
        if (view.IsSelected(this))
            color = kSelectedColor;
        else if (view.IsHighlighted(this))
            color = kHighlightedColor;
    }
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc->SelectObject(&pen);
    // Back from the last vertex to the one before it, so that the last vertex's pixel is set.
    std::vector<POINT> path = Vertices(m_Points);
    // For A, B, C the path becomes A, B, C, B, as Polyline leaves out the final pixel; the check
    // at the top guarantees that n - 2 is a valid index.
    path.push_back(path[size_t(n - 2)]);
    dc->Polyline(path.data(), int(path.size()));
    dc->SelectObject(old);
}

void CLine::DrawPoints(CDC* dc, const IPatternViewMap& view, const CWordArray* selected) const {
    const int n = m_Points.GetSize();
    const bool motif = view.EditMode() == 1;
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255)), red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush blueBrush(RGB(0, 0, 255)), redBrush(RGB(255, 0, 0));
    CPen* oldPen = static_cast<CPen*>(dc->SelectStockObject(BLACK_PEN));
    CBrush* oldBrush = static_cast<CBrush*>(dc->SelectStockObject(BLACK_BRUSH));
    for (int i = 0; i < n; ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        // Only motifs mark their ends, blue for the first and red for the last. A line of one
        // vertex counts as first alone.
        const bool first = motif && i == 0, last = motif && i == n - 1 && i != 0;
        if (first || last) {
            dc->SelectObject(first ? &blue : &red);
            dc->SelectObject(first ? &blueBrush : &redBrush);
        } else {
            dc->SelectStockObject(BLACK_PEN);
            dc->SelectStockObject(BLACK_BRUSH);
        }
        bool isSelected = false;
        for (INT_PTR k = 0; selected && k < selected->GetSize(); ++k)
            isSelected = isSelected || selected->GetAt(k) == WORD(i);
        const CPoint d = view.TileToDevice(p);
        if (isSelected) {
            dc->Rectangle(view.DeviceRectToTile(CRect(d.x - 4, d.y - 4, d.x + 5, d.y + 5)));
        } else {
            // Rectangle leaves out its right and bottom edges but Polyline draws on them, hence +
            // 4 here against + 5 above: at one tile unit per pixel both cover the 9 pixels from -4
            // to +4.
            const CRect box = view.DeviceRectToTile(CRect(d.x - 4, d.y - 4, d.x + 4, d.y + 4));
            const POINT corners[5] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                      {box.left, box.bottom}, {box.left, box.top}};
            dc->Polyline(corners, 5);
        }
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CLine::DrawEnds(CDC* dc, const IPatternViewMap& view) const {
    const int n = m_Points.GetSize();
    if (n == 0)
        return;
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255)), red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&blue);
    // With a single vertex both rounds use index 0 and draw the blue box; the check above keeps n
    // - 1 from being -1.
    for (int end : {0, n - 1}) {
        CPoint p;
        m_Points.GetAt(end, &p);
        dc->SelectObject(end == 0 ? &blue : &red);
        const CPoint d = view.TileToDevice(p);
        const CRect box = view.DeviceRectToTile(CRect(d.x - 4, d.y - 4, d.x + 4, d.y + 4));
        const POINT corners[5] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                  {box.left, box.bottom}, {box.left, box.top}};
        dc->Polyline(corners, 5);
    }
    dc->SelectObject(old);
}

WORD CLine::HitPoint(const IPatternViewMap& view, CPoint point) const {
    // From the last vertex down, so that where handles overlap the one drawn later is found.
    for (int i = m_Points.GetSize() - 1; i >= 0; --i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        if (HandleRect(view, p).PtInRect(point))
            return WORD(i);
    }
    return kNoPoint;
}

BOOL CLine::HitTest(const IPatternViewMap& view, const CPoint* point) const {
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        if (HandleRect(view, p).PtInRect(*point))
            return TRUE;
    }
    // Off the handles, the tolerance is half of 5 device pixels in tile units: at 2 units per
    // pixel the width is 10 and the tolerance 5. The all-ones result stands for no segment hit.
    const int width = view.DeviceRectToTile(CRect(0, 0, 5, 5)).Width();
    return CGeocmn::ChkPointOnVec(*point, m_Points, width / 2) != 0xFFFFFFFFu;
}

void CLine::GetPointsInRect(const RECT* rect, CWordArray* out) const {
    // The caller must pass a normalised rectangle, and points on its right or bottom edge stay
    // out. Indices are appended in ascending order, as RemovePoints needs them; out is not
    // cleared.
    const CRect box(*rect);
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        if (box.PtInRect(p))
            out->Add(WORD(i));
    }
}

BOOL CLine::IntersectsRect(const IPatternViewMap& view, const RECT* rect) const {
    CRect bounds = GetRect();
    bounds.NormalizeRect();
    const int d = std::abs(view.DeviceToTile(CPoint(4, 0)).x - view.DeviceToTile(CPoint(0, 0)).x);
    // A horizontal or vertical line has bounds of no area, which IntersectRect treats as empty, so
    // they are widened: y 512 with d = 4 becomes 508 to 516. Only bounds are compared, so a
    // rectangle beside a diagonal line can still count.
    if (bounds.Height() == 0) {
        bounds.top -= d;
        bounds.bottom += d;
    }
    if (bounds.Width() == 0) {
        bounds.left -= d;
        bounds.right += d;
    }
    CRect other(*rect);
    other.NormalizeRect();
    CRect both;
    return both.IntersectRect(bounds, other);
}

void CLine::Move(int dx, int dy) {
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        m_Points.SetAt(i, p.x + dx, p.y + dy);
    }
}

void CLine::MovePoints(const CWordArray* indices, int dx, int dy) {
    for (INT_PTR k = 0; k < indices->GetSize(); ++k) {
        const int i = indices->GetAt(k);
        CPoint p;
        m_Points.GetAt(i, &p);
        m_Points.SetAt(i, p.x + dx, p.y + dy);
    }
}

void CLine::RemovePoints(const CWordArray* indices) {
    // Removal from the back keeps the smaller indices valid, which requires ascending input: for 1
    // and 3, vertex 3 goes first and vertex 1 has not shifted.
    for (INT_PTR k = indices->GetSize() - 1; k >= 0; --k)
        m_Points.RemoveAt(indices->GetAt(k));
}

void CLine::Scale(CFPoint center, double sx, double sy) {
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        // Distances from the centre are scaled, so the centre stays put and a negative factor
        // mirrors. With centre 100 and factor 1.5, 103 gives 104.5 and rounds to 105.
        const double x = double(center.x) + (p.x - double(center.x)) * sx;
        const double y = double(center.y) + (p.y - double(center.y)) * sy;
        // Half away from zero.
        m_Points.SetAt(i, int(std::lround(x)), int(std::lround(y)));
    }
}

void CLine::Rotate(float degrees, int cx, int cy) {
    const double angle = degrees * 3.14159265358979 / 180;
    for (int i = 0; i < m_Points.GetSize(); ++i) {
        CPoint p;
        m_Points.GetAt(i, &p);
        // The vector runs from the vertex to the centre, so the turned vector is subtracted from
        // the centre again. About (0, 0) by 90 degrees, (10, 0) has phi 180, then 270, and lands
        // on (0, 10). Each call cuts to whole units, so the errors of many small turns add up.
        const double dx = cx - p.x, dy = cy - p.y;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double phi = std::atan2(dy, dx) + angle;
        // 0.5 added, then cut toward zero.
        m_Points.SetAt(i, int(cx - std::cos(phi) * r + 0.5), int(cy - std::sin(phi) * r + 0.5));
    }
}

void CLine::Reverse() {
    const int n = m_Points.GetSize();
    // The middle vertex of an odd count stays. In motif mode the blue and red ends change places.
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        CPoint a, b;
        m_Points.GetAt(i, &a);
        m_Points.GetAt(j, &b);
        m_Points.SetAt(i, b);
        m_Points.SetAt(j, a);
    }
}

// ---- CArea ----

CArea::CArea(const CArea& other)
    : CObject(), m_nSetX(other.m_nSetX), m_nSetY(other.m_nSetY), m_nType(other.m_nType) {
    for (INT_PTR i = 0; i < other.m_Polygons.GetSize(); ++i) {
        CPoints polygon = other.m_Polygons.GetAt(i);
        m_Polygons.Add(polygon);
    }
}

CRect CArea::GetRect() const {
    // Needs at least one polygon, which Draw checks before it calls this.
    return BoundsOf(m_Polygons.GetAt(0));
}

BOOL CArea::PtInArea(CPoint point) const {
    CRect bounds = GetRect();
    bounds.NormalizeRect();
    if (!bounds.PtInRect(point))
        return FALSE;
    if (!CGeocmn::ChkPointInPoly(point, m_Polygons.GetAt(0)))
        return FALSE;
    for (INT_PTR i = 1; i < m_Polygons.GetSize(); ++i)
        if (CGeocmn::ChkPointInPoly(point, m_Polygons.GetAt(i)))
            return FALSE;
    return TRUE;
}

void CArea::Draw(CDC* dc, const IPatternViewMap& view) const {
    if (m_Polygons.GetSize() == 0)
        return;
    CBrush hatch;
    hatch.CreateHatchBrush(m_nType == PolyTypeArea ? HS_FDIAGONAL : HS_DIAGCROSS, RGB(255, 255, 255));
    const CRect device = view.TileRectToDevice(GetRect());
    const int side = std::max(device.Width(), device.Height());
    if (side <= 0)
        return;
    CDC mask;
    CBitmap bits;
    if (!mask.CreateCompatibleDC(dc) || !bits.CreateBitmap(side, side, 1, 1, nullptr))
        return;
    CBitmap* oldBits = mask.SelectObject(&bits);
    mask.FillSolidRect(0, 0, side, side, RGB(0, 0, 0));
    mask.SetBkColor(RGB(0, 0, 0)); // the spaces between hatch lines stay black
    // Shifts the origin so that polygon points in device coordinates land from the mask's top left
    // corner on.
    mask.SetWindowOrg(device.left, device.top);
    mask.SelectStockObject(NULL_PEN);
    for (INT_PTR i = 0; i < m_Polygons.GetSize(); ++i) {
        std::vector<POINT> points = Vertices(m_Polygons.GetAt(i));
        for (POINT& p : points)
            p = view.TileToDevice(p);
        if (points.size() < 3)
            continue;
        // The outer polygon is hatched first, then each hole is painted solid black over the
        // hatch, so the order of the list matters.
        CBrush* oldBrush = i == 0 ? mask.SelectObject(&hatch) : static_cast<CBrush*>(mask.SelectStockObject(BLACK_BRUSH));
        mask.Polygon(points.data(), int(points.size()));
        mask.SelectObject(oldBrush);
    }
    mask.SetWindowOrg(0, 0);
    CBrush fill(m_nType == PolyTypeArea ? kKind1Color : kKind2Color);
    // The copy works in device pixels, so the caller's tile mapping is saved first; RestoreDC also
    // deselects fill before it is destroyed.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    // The mask's white pixels come over as all ones and its black ones as zero.
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SelectObject(&fill);
    dc->BitBlt(device.left, device.top, side, side, &mask, 0, 0, kBrushThroughMask);
    dc->RestoreDC(saved);
    mask.SelectObject(oldBits);
}

void CArea::DrawMask(CDC* dc, int side) const {
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    for (INT_PTR i = 0; i < m_Polygons.GetSize(); ++i) {
        std::vector<POINT> points = Vertices(m_Polygons.GetAt(i));
        for (POINT& p : points) {
            // Multiplied before dividing, since p.x / 1024 alone would be 0 for every x below
            // 1024; with side 64, 512 gives 32.
            p.x = p.x * side / 1024;
            p.y = p.y * side / 1024;
        }
        if (points.size() < 3)
            continue;
        dc->SelectStockObject(i == 0 ? WHITE_BRUSH : BLACK_BRUSH);
        dc->Polygon(points.data(), int(points.size()));
    }
    dc->SelectStockObject(WHITE_BRUSH);
    dc->SelectObject(static_cast<CPen*>(oldPen));
}

// ---- pieces ----

CPatData PieceOf(const CLine& line) {
    CPoints points = line.m_Points;
    return CPatData(PolyTypeLine, &points, CPoint(0, 0));
}

CPatData PieceOf(const CArea& area) {
    CArray<CPoints, CPoints&> polygons;
    for (INT_PTR i = 0; i < area.m_Polygons.GetSize(); ++i) {
        CPoints polygon = area.m_Polygons.GetAt(i);
        polygons.Add(polygon);
    }
    return CPatData(POLY_TYPE(area.m_nType), &polygons, CPoint(area.m_nSetX, area.m_nSetY));
}

CLine* NewLineOf(const CPatData& piece) {
    auto* line = new CLine;
    // Only the first polygon is taken; a piece without one gives a line with no points. The caller
    // owns the result.
    if (piece.GetPolyNum() > 0)
        line->m_Points = piece.GetPolyAt(0);
    return line;
}

CArea* NewAreaOf(const CPatData& piece) {
    auto* area = new CArea;
    for (int i = 0; i < piece.GetPolyNum(); ++i) {
        CPoints polygon = piece.GetPolyAt(i);
        area->m_Polygons.Add(polygon);
    }
    // The counterpart of PieceOf: set point and type return to the fields they came from, and the
    // caller owns the area.
    area->m_nSetX = piece.GetSetPoint().x;
    area->m_nSetY = piece.GetSetPoint().y;
    area->m_nType = piece.GetType();
    return area;
}
