// CDC: mapping modes, origins and extents, and conversion between logical and device units.
#include "platform/gdi/dc/DC.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/internal/DCAccess.h"

#include <cstdlib>

using Raster::Coord;
using namespace DCAccess;

namespace {

// Logical units per inch of the metric and English mapping modes.
struct MetricMode {
    int mode;
    int unitsPerInch;
};
// Each entry makes one inch of logical units span one inch of device pixels: SetMapMode stores
// unitsPerInch as the window extent and the context's dpi as the viewport extent. MM_LOENGLISH on
// a 96 dpi device maps 100 units to 96 pixels.
constexpr MetricMode kMetricModes[] = {
    {MM_LOMETRIC, Units::kTenthsPerInch}, {MM_HIMETRIC, Units::kTenthsPerInch * 10}, {MM_LOENGLISH, 100},
    {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};

// Isotropic mode keeps one scale on both axes: the viewport extent shrinks in the direction
// where the scale would be larger.
void AdjustIsotropic(Mapping& m, const DeviceCaps& caps) {
    if (m.mode != MM_ISOTROPIC)
        return;
    const Coord wx = std::abs(Coord(m.windowExt.cx)), wy = std::abs(Coord(m.windowExt.cy));
    const Coord vx = std::abs(Coord(m.viewportExt.cx)), vy = std::abs(Coord(m.viewportExt.cy));
    // A zero extent has no scale to compare and would end up as a divisor below, so the extents
    // are left as they are.
    if (wx == 0 || wy == 0 || vx == 0 || vy == 0)
        return;
    // Compare vx / (wx dpiX) with vy / (wy dpiY), the inches per logical unit.
    const __int128 lhs = static_cast<__int128>(vx) * wy * caps.dpiY;
    // Two 32-bit extents times a resolution can exceed 64 bits, hence the 128-bit products.
    const __int128 rhs = static_cast<__int128>(vy) * wx * caps.dpiX;
    // The x axis has the smaller scale, so cy shrinks. With a window of 100 x 100, a viewport of
    // 200 x 400 and equal dpi, cy becomes 200. Numerator and denominator are doubled so that
    // adding half the divisor rounds to nearest.
    if (lhs < rhs) {
        const Coord adjusted = Coord((static_cast<__int128>(2) * wy * vx * caps.dpiY + wx * caps.dpiX) /
                                     (static_cast<__int128>(2) * wx * caps.dpiX));
        // The calculation ran on absolute values; the old sign is put back so that a flipped axis
        // stays flipped.
        m.viewportExt.cy = LONG(m.viewportExt.cy < 0 ? -adjusted : adjusted);
    } else if (rhs < lhs) {
        const Coord adjusted = Coord((static_cast<__int128>(2) * wx * vy * caps.dpiX + wy * caps.dpiY) /
                                     (static_cast<__int128>(2) * wy * caps.dpiY));
        m.viewportExt.cx = LONG(m.viewportExt.cx < 0 ? -adjusted : adjusted);
    }
}

} // namespace

int CDC::GetMapMode() const {
    return m_pAttr ? m_pAttr->s.map.mode : 0;
}

// Returns the previous mode, or 0 when the mode is out of range or there is no output context.
// MM_ISOTROPIC and MM_ANISOTROPIC match neither branch below, so they start from the extents the
// previous mode left.
int CDC::SetMapMode(int mode) {
    if (!m_pOut || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = m_pOut->s.map.mode;
    Both(m_pOut, m_pAttr, [&](DCData& d) {
        Mapping& m = d.s.map;
        m.mode = mode;
        if (mode == MM_TEXT) {
            m.windowExt = m.viewportExt = SIZE{1, 1};
        }
        for (const MetricMode& metric : kMetricModes)
            if (metric.mode == mode) {
                m.windowExt = SIZE{metric.unitsPerInch, metric.unitsPerInch};
                // Each context takes its own resolution, so the two may hold different viewport
                // extents for the same mode. The negative cy makes logical y grow upwards.
                m.viewportExt = SIZE{d.caps.dpiX, -d.caps.dpiY};
            }
        AdjustIsotropic(m, d.caps);
        m.Update();
        d.ClipChanged();
    });
    return old;
}

namespace {

// Old values are reported from the attribute context when there is one, otherwise from the output
// context.
const DCData* Reader(const DCData* out, const DCData* attr) {
    return attr ? attr : out;
}

CPoint SetOrigin(DCData* out, DCData* attr, POINT Mapping::*which, int x, int y) {
    const DCData* d = Reader(out, attr);
    const CPoint old = d ? CPoint(d->s.map.*which) : CPoint();
    Both(out, attr, [&](DCData& target) { target.s.map.*which = POINT{x, y}; });
    return old;
}

// Extents count only in the scalable modes; a zero extent is refused.
CSize SetExtent(DCData* out, DCData* attr, SIZE Mapping::*which, int cx, int cy) {
    const DCData* d = Reader(out, attr);
    const CSize old = d ? CSize(d->s.map.*which) : CSize();
    if (cx == 0 || cy == 0)
        return old;
    Both(out, attr, [&](DCData& target) {
        Mapping& m = target.s.map;
        // The mode is checked for each context by itself. In the fixed modes nothing changes, yet
        // the caller still gets the current extent back.
        if (m.mode != MM_ISOTROPIC && m.mode != MM_ANISOTROPIC)
            return;
        m.*which = SIZE{cx, cy};
        // Changing either extent can shrink the viewport, and nothing grows it back. At equal dpi,
        // a viewport of 200 x 200 over a window of 100 x 100 becomes 200 x 100 when the window is
        // set to 100 x 50, and 100 x 100 when the window returns to 100 x 100. Set the window
        // extent first, then the viewport extent.
        AdjustIsotropic(m, target.caps);
        m.Update();
    });
    return old;
}

CSize ScaleExtent(DCData* out, DCData* attr, SIZE Mapping::*which, int xNum, int xDenom, int yNum,
                  int yDenom) {
    const DCData* d = Reader(out, attr);
    const CSize old = d ? CSize(d->s.map.*which) : CSize();
    if (xDenom == 0 || yDenom == 0)
        return old;
    // Multiplying before dividing keeps precision: 200 * 3 / 4 gives 150. A result that truncates
    // to zero, such as 3 * 1 / 4, is refused by SetExtent and the old extent stays.
    SetExtent(out, attr, which, ClampLong(Coord(old.cx) * xNum / xDenom),
              ClampLong(Coord(old.cy) * yNum / yDenom));
    return old;
}

} // namespace

CPoint CDC::GetViewportOrg() const {
    return m_pAttr ? CPoint(m_pAttr->s.map.viewportOrg) : CPoint();
}
CPoint CDC::SetViewportOrg(int x, int y) {
    return SetOrigin(m_pOut, m_pAttr, &Mapping::viewportOrg, x, y);
}
// The sum is formed in Coord and clamped, so a large offset stops at the LONG limits instead of
// wrapping.
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    const CPoint old = GetViewportOrg();
    return SetViewportOrg(ClampLong(Coord(old.x) + dx), ClampLong(Coord(old.y) + dy));
}
CSize CDC::GetViewportExt() const {
    return m_pAttr ? CSize(m_pAttr->s.map.viewportExt) : CSize();
}
CSize CDC::SetViewportExt(int cx, int cy) {
    return SetExtent(m_pOut, m_pAttr, &Mapping::viewportExt, cx, cy);
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_pOut, m_pAttr, &Mapping::viewportExt, xNum, xDenom, yNum, yDenom);
}

CPoint CDC::GetWindowOrg() const {
    return m_pAttr ? CPoint(m_pAttr->s.map.windowOrg) : CPoint();
}
CPoint CDC::SetWindowOrg(int x, int y) {
    return SetOrigin(m_pOut, m_pAttr, &Mapping::windowOrg, x, y);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    const CPoint old = GetWindowOrg();
    return SetWindowOrg(ClampLong(Coord(old.x) + dx), ClampLong(Coord(old.y) + dy));
}
CSize CDC::GetWindowExt() const {
    return m_pAttr ? CSize(m_pAttr->s.map.windowExt) : CSize();
}
CSize CDC::SetWindowExt(int cx, int cy) {
    return SetExtent(m_pOut, m_pAttr, &Mapping::windowExt, cx, cy);
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
    return ScaleExtent(m_pOut, m_pAttr, &Mapping::windowExt, xNum, xDenom, yNum, yDenom);
}

void CDC::LPtoDP(LPPOINT points, int count) const {
    if (!m_pAttr || !points)
        return;
    const Mapping& m = m_pAttr->s.map;
    for (int i = 0; i < count; ++i)
        points[i] = POINT{ClampLong(m.X(points[i].x)), ClampLong(m.Y(points[i].y))};
}

void CDC::LPtoDP(LPRECT rect) const {
    // A RECT is four LONGs laid out like two POINTs. The corners are converted separately and not
    // reordered, so a flipped axis can leave top greater than bottom.
    if (rect)
        LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const {
    if (!m_pAttr || !size)
        return;
    const Mapping& m = m_pAttr->s.map;
    // A size has no position, so the origins play no part. Absolute extents keep the sign of the
    // size even on a flipped axis, and MulDiv rounds to nearest: 50 units at 96 pixels per 100
    // units give 48.
    size->cx = MulDiv(size->cx, std::abs(m.viewportExt.cx), std::abs(m.windowExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m.viewportExt.cy), std::abs(m.windowExt.cy));
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    if (!m_pAttr || !points)
        return;
    const Mapping& m = m_pAttr->s.map;
    for (int i = 0; i < count; ++i)
        points[i] = POINT{ClampLong(m.InverseX(points[i].x)), ClampLong(m.InverseY(points[i].y))};
}

void CDC::DPtoLP(LPRECT rect) const {
    if (rect)
        DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const {
    if (!m_pAttr || !size)
        return;
    const Mapping& m = m_pAttr->s.map;
    // The same ratio as in LPtoDP, turned over: 48 pixels at 96 per 100 units give 50.
    size->cx = MulDiv(size->cx, std::abs(m.windowExt.cx), std::abs(m.viewportExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m.windowExt.cy), std::abs(m.viewportExt.cy));
}
