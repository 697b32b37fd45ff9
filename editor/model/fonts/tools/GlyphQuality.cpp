/*
 * Judges a letter's satin columns two ways: by their geometry against the glyph's contours, and by
 * the route a stitch library finds through them. A stitch list becomes rung pairs in ColumnsOfSew,
 * and Measure turns these into Figures. Measure first paints glyph and columns as pixel masks and
 * counts the areas, then walks the rungs in exact letter units, so the raster's fineness touches
 * only the area figures. RouteOfSew is a separate path that takes the stitch list itself. No state
 * is kept between calls.
 */
#include "editor/model/fonts/tools/GlyphQuality.h"

#include "editor/model/lettering/Letter.h"

#include "branching/FKColumnSet.h"
#include "branching/FKSew.h"

#include "makerlibs/glyphtrace/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <utility>

namespace glyphquality {

namespace {

constexpr double kQualityPi = 3.14159265358979323846;

// A position in raster pixels. CFPoint stays for letter units, so the two scales cannot be mixed
// unnoticed.
struct QPoint {
    double x, y;
};

// Fills a polygon (non-zero) into a mask over the raster's pixel centres.
void QualityFill(const std::vector<std::vector<QPoint>>& rings, int w, int h, std::vector<uint8_t>& mask) {
    // Each crossing holds its x and the edge's direction, +1 where y grows and -1 where it falls.
    // The mask is only ever set here, never cleared, so several calls on one mask build up a
    // union.
    std::vector<std::pair<double, int>> crossings;
    // Only the rows the rings span.
    double top = 1e300, bottom = -1e300;
    for (const auto& ring : rings)
        for (const QPoint& p : ring) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // Clamping keeps the rows inside the mask even where a ring reaches past the raster.
    const int y0 = std::max(0, int(std::floor(top - 0.5))), y1 = std::min(h - 1, int(std::ceil(bottom + 0.5)));
    for (int y = y0; y <= y1; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (const auto& ring : rings)
            for (size_t i = 0; i < ring.size(); ++i) {
                const QPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                // One end counts as on the row and the other as past it. A corner exactly on the
                // row's centre is therefore counted once where the outline passes through, and
                // level edges are not counted, so b.y - a.y below is never zero.
                const bool up = a.y <= yc && b.y > yc, down = b.y <= yc && a.y > yc;
                if (up || down)
                    crossings.emplace_back(a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x), up ? 1 : -1);
            }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0)
                continue;
            // A pixel belongs to the span when its centre is at or right of the left crossing and
            // strictly left of the right one. Crossings at 2.2 and 5.5 fill pixels 2 to 4; pixel
            // 5, centred on 5.5, goes to the neighbour. Shapes sharing an edge thus never both
            // claim a pixel there, which would count as overlap.
            const int x0 = std::max(0, int(std::ceil(crossings[k].first - 0.5)));
            const int x1 = std::min(w - 1, int(std::ceil(crossings[k + 1].first - 0.5)) - 1);
            for (int x = x0; x <= x1; ++x)
                mask[size_t(y) * size_t(w) + size_t(x)] = 1;
        }
    }
}

// Sums the winding of the edges that a ray from p towards greater x meets, by the same non-zero
// rule as the raster fill, but on the exact contours. The sign of the cross product tells on which
// side of the edge p lies, so no division is needed.
bool QualityInside(const std::vector<std::vector<CFPoint>>& glyph, CFPoint p) {
    int winding = 0;
    for (const auto& ring : glyph)
        for (size_t i = 0; i < ring.size(); ++i) {
            const CFPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            const double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(p.x) - a.x) * (double(b.y) - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0)
                    ++winding;
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
    return winding != 0;
}

// The distance to the nearest edge, whether p is inside or outside. With no edges at all it
// returns the largest double.
double QualityDistanceToOutline(const std::vector<std::vector<CFPoint>>& glyph, CFPoint p) {
    double best = std::numeric_limits<double>::max();
    for (const auto& ring : glyph)
        for (size_t i = 0; i < ring.size(); ++i) {
            const CFPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dd = dx * dx + dy * dy;
            // u is the foot of the perpendicular as a fraction of the edge, held to 0..1 so that
            // beyond an end the distance is to that end. An edge of no length would divide by
            // zero, so it is taken as its point.
            const double u = dd > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / dd, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(a.x + dx * u - p.x, a.y + dy * u - p.y));
        }
    return best;
}

// Twice the signed area of the triangle o, a, b: its sign tells the side of the line o-a on which
// b lies, and zero means the three are in line. The casts keep the products in double.
double QualityCross(CFPoint o, CFPoint a, CFPoint b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Whether two segments cross at a point inside both (touching ends or lying on one another
// is no crossing).
bool QualityProperCross(CFPoint a, CFPoint b, CFPoint c, CFPoint d) {
    // Each segment's ends must lie strictly on opposite sides of the other. A zero fails the test,
    // and so does a segment of no length, since both of its ends give the same sign.
    const double d1 = QualityCross(a, b, c), d2 = QualityCross(a, b, d);
    const double d3 = QualityCross(c, d, a), d4 = QualityCross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The unsigned angle in degrees, 0 to 180; a vector of no length gives 0. The clamp is needed
// because rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
double QualityAngle(double ax, double ay, double bx, double by) {
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0)
        return 0;
    return std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0)) * 180 / kQualityPi;
}

} // namespace

// Shares are printed as percentages, but lengths stay as fractions of H. The pair after "crossing"
// is first the rungs that cross the next rung, then those that cross a rail. snprintf cuts the
// text at 319 characters.
std::string Figures::Describe() const {
    char text[320];
    std::snprintf(text, sizeof(text),
                  "columns %d, uncovered %.2f %% (widest %.3f H), outside %.2f %% (rails %.4f H off), overlap %.2f %%, "
                  "rungs %d, square %.1f %%, largest turn %.1f deg, crossing %d/%d, zero %d",
                  columns, 100 * uncovered, widestUncovered, 100 * outside, railOutside, 100 * overlap, rungs,
                  100 * SquareShare(), largestTurn, crossingRungs, rungsCrossingRails, zeroRungs);
    return text;
}

std::vector<Rungs> ColumnsOfSew(const CSew& sew) {
    std::vector<Rungs> columns;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() < SewSegSatin11 || seg.GetType() > SewSegSatin22)
            continue;
        const CPoints points = seg.GetPoints();
        Rungs column;
        // The points alternate between the rails, so each step of two is one rung; a last point
        // without a partner is dropped. A satin segment with no whole pair still yields an empty
        // column, and so still counts in Figures::columns.
        for (int k = 0; k + 1 < points.GetSize(); k += 2) {
            CPoint a, b;
            points.GetAt(k, &a);
            points.GetAt(k + 1, &b);
            column.rail1.emplace_back(float(a.x), float(a.y));
            column.rail2.emplace_back(float(b.x), float(b.y));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

Figures Measure(const std::vector<std::vector<CFPoint>>& glyph, const std::vector<Rungs>& columns, double capHeight,
                double slack, double pixelsPerCap) {
    Figures f;
    f.columns = int(columns.size());
    // Written as a negation so that NaN is turned away too. Every early return here leaves the
    // figures not yet reached at their defaults.
    if (!(capHeight > 0))
        return f;
    // ---- Areas, on a raster of the glyph and the columns together.
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    const auto grow = [&](CFPoint p) {
        left = std::min(left, double(p.x));
        right = std::max(right, double(p.x));
        top = std::min(top, double(p.y));
        bottom = std::max(bottom, double(p.y));
    };
    for (const auto& ring : glyph)
        for (const CFPoint& p : ring)
            grow(p);
    for (const Rungs& c : columns)
        for (size_t k = 0; k < c.rail1.size(); ++k) {
            grow(c.rail1[k]);
            grow(c.rail2[k]);
        }
    if (left > right)
        return f;
    const double scale = pixelsPerCap / capHeight;
    // The four extra pixels leave a margin of two before the shapes, matching the + 2 in map, and
    // about two after them. The product below is taken in double because w * h could overflow an
    // int.
    const int w = int(std::ceil((right - left) * scale)) + 4, h = int(std::ceil((bottom - top) * scale)) + 4;
    if (double(w) * h > double(glyphtrace::kMaxFieldPixels))
        return f;
    const auto map = [&](CFPoint p) { return QPoint{(p.x - left) * scale + 2, (p.y - top) * scale + 2}; };
    std::vector<std::vector<QPoint>> rings;
    for (const auto& ring : glyph) {
        rings.emplace_back();
        for (const CFPoint& p : ring)
            rings.back().push_back(map(p));
    }
    const size_t size = size_t(w) * size_t(h);
    // One column mask serves all the columns in turn, while count gathers how many columns cover
    // each pixel.
    std::vector<uint8_t> inGlyph(size, 0), column(size, 0);
    QualityFill(rings, w, h, inGlyph);
    std::vector<uint16_t> count(size, 0);
    long long columnAreas = 0;
    for (const Rungs& c : columns) {
        if (c.rail1.empty())
            continue;
        // Only the column's own rows.
        double top = 1e300, bottom = -1e300;
        // These top and bottom are pixel rows and hide the outer pair in letter units; map still
        // reads the outer top, as it was made where only that one was visible.
        for (size_t k = 0; k < c.rail1.size(); ++k)
            for (const CFPoint& p : {c.rail1[k], c.rail2[k]}) {
                top = std::min(top, map(p).y);
                bottom = std::max(bottom, map(p).y);
            }
        // The range must hold every row QualityFill can write for this column, hence one row more
        // above and, with the end exclusive, two below. If it were tighter, pixels of an earlier
        // column would stay in the mask and be counted again.
        const size_t from = size_t(std::clamp(int(std::floor(top)) - 1, 0, h)) * size_t(w);
        const size_t to = size_t(std::clamp(int(std::ceil(bottom)) + 2, 0, h)) * size_t(w);
        std::fill(column.begin() + std::ptrdiff_t(from), column.begin() + std::ptrdiff_t(to), 0);
        // Each pair of neighbouring rungs gives a four-sided piece, its corners taken down one
        // rail and back up the other. The pieces share the mask, so a column folding over itself
        // counts a pixel once and overlap arises only between different columns. A column of a
        // single rung covers nothing.
        for (size_t k = 0; k + 1 < c.rail1.size(); ++k)
            QualityFill({{map(c.rail1[k]), map(c.rail1[k + 1]), map(c.rail2[k + 1]), map(c.rail2[k])}}, w, h, column);
        for (size_t i = from; i < to; ++i)
            if (column[i]) {
                ++columnAreas;
                ++count[i];
            }
    }
    // A pixel within `band` of a centre across the glyph's edge lies in the band of rounding:
    // the pixels that could count are few, so each looks around itself.
    const double band = slack * scale + 0.5;
    // Looks for a pixel of the other kind within the band, and takes the raster's border as one.
    // At 600 pixels for an H of 300 the scale is 2, so a slack of 0.5 gives a band of 1.5: reach
    // is 1, and the diagonal neighbours count too, as 2 <= 2.25.
    const auto inBand = [&](size_t i) {
        const int x = int(i % size_t(w)), y = int(i / size_t(w)), reach = int(std::floor(band));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int qx = x + dx, qy = y + dy;
                if (dx * dx + dy * dy > band * band)
                    continue;
                if (qx < 0 || qy < 0 || qx >= w || qy >= h || inGlyph[size_t(qy) * size_t(w) + size_t(qx)] != inGlyph[i])
                    return true;
            }
        return false;
    };
    long long glyphArea = 0, uncovered = 0, outside = 0, unionArea = 0;
    std::vector<uint8_t> bare(size, 0);
    std::vector<size_t> barePixels;
    for (size_t i = 0; i < size; ++i) {
        // The glyph's area and the union are counted whole; only uncovered and outside leave the
        // band out.
        glyphArea += inGlyph[i];
        unionArea += count[i] > 0;
        if (inGlyph[i] && count[i] == 0 && !inBand(i)) {
            ++uncovered;
            bare[i] = 1;
            barePixels.push_back(i);
        }
        outside += !inGlyph[i] && count[i] > 0 && !inBand(i);
    }
    if (glyphArea == 0)
        return f;
    // All three are shares of the glyph's area, so outside and overlap can pass 1. A pixel under
    // three columns adds 3 to columnAreas and 1 to unionArea, hence 2 to the overlap.
    f.uncovered = double(uncovered) / glyphArea;
    f.outside = double(outside) / glyphArea;
    f.overlap = double(columnAreas - unionArea) / glyphArea;
    // The widest uncovered piece: the farthest an uncovered pixel lies from any other pixel, rings
    // of pixels searched outwards until none nearer can be left. Distances compare squared, in
    // whole pixels; only the ring's own pixels are visited.
    double widest = 0;
    for (const size_t i : barePixels) {
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        long long nearest = std::numeric_limits<long long>::max();
        const auto look = [&](int dx, int dy) {
            const int qx = x + dx, qy = y + dy;
            if (qx < 0 || qy < 0 || qx >= w || qy >= h || !bare[size_t(qy) * size_t(w) + size_t(qx)])
                nearest = std::min(nearest, (long long)dx * dx + (long long)dy * dy);
        };
        // Ring d holds nothing nearer than d, so the search ends once d squared reaches the best
        // found. The first hit is not enough: a corner at (3, 3) gives 18, and ring 4 may still
        // hold (4, 0) with 16.
        for (int d = 1; d < std::max(w, h) && (long long)d * d < nearest; ++d)
            for (int dy = -d; dy <= d; ++dy) {
                if (dy == -d || dy == d) {
                    for (int dx = -d; dx <= d; ++dx)
                        look(dx, dy);
                } else {
                    look(-d, dy);
                    look(d, dy);
                }
            }
        if (nearest != std::numeric_limits<long long>::max())
            widest = std::max(widest, std::sqrt(double(nearest)));
    }
    // The radius doubled is the width, in pixels until divided by pixelsPerCap. A lone bare pixel
    // has its nearest neighbour at 1, which at 250 pixels gives 0.008 H.
    f.widestUncovered = 2 * widest / pixelsPerCap;

    // ---- Rails and rungs.
    for (const Rungs& c : columns) {
        const size_t n = c.rail1.size();
        std::vector<double> widths;
        for (size_t k = 0; k < n; ++k)
            widths.push_back(std::hypot(double(c.rail2[k].x) - c.rail1[k].x, double(c.rail2[k].y) - c.rail1[k].y));
        double usualWidth = 0;
        if (!widths.empty()) {
            // The median, so that a few short rungs at a narrowing end hardly move it. nth_element
            // reorders widths, which from here on no longer match the rungs by index.
            std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
            usualWidth = widths[widths.size() / 2];
        }
        for (size_t k = 0; k < n; ++k)
            for (const CFPoint& p : {c.rail1[k], c.rail2[k]})
                if (!QualityInside(glyph, p))
                    f.railOutside = std::max(f.railOutside, QualityDistanceToOutline(glyph, p) / capHeight);
        for (size_t k = 0; k < n; ++k) {
            const CFPoint a = c.rail1[k], b = c.rail2[k];
            ++f.rungs;
            // A rung of no length still counts in rungs but never as square, so it lowers
            // SquareShare. It is left out of the turn and crossing tests, having no direction.
            if (a.x == b.x && a.y == b.y) {
                ++f.zeroRungs;
                continue;
            }
            // The centre line by the rungs' middles, far enough either way (half the column's
            // usual width) to tell its way from the rungs' spacing and from the middles of the
            // short rungs where an end narrows.
            const auto middle = [&](size_t i) {
                return std::pair{(double(c.rail1[i].x) + c.rail2[i].x) / 2, (double(c.rail1[i].y) + c.rail2[i].y) / 2};
            };
            // With a usual width of 40 the reach is 20; where middles lie 3 apart in a straight
            // line, the walk goes 7 rungs each way, or stops sooner at the column's end.
            const double reach = 0.5 * usualWidth;
            const auto [kx, ky] = middle(k);
            size_t before = k, after = k;
            while (before > 0 && std::hypot(middle(before).first - kx, middle(before).second - ky) < reach)
                --before;
            while (after + 1 < n && std::hypot(middle(after).first - kx, middle(after).second - ky) < reach)
                ++after;
            const double mx = middle(after).first - middle(before).first, my = middle(after).second - middle(before).second;
            // A rung of a unit or two (where an end narrows to its point) has no direction worth
            // the name once its ends are whole units: it counts as square and turns nothing.
            const double shortest = std::max(2.5, 0.04 * usualWidth);
            // For usual widths up to 62.5 the fixed 2.5 units decide; at 100 the limit is 4.
            const bool directed = std::hypot(double(b.x) - a.x, double(b.y) - a.y) >= shortest;
            const double angle = QualityAngle(double(b.x) - a.x, double(b.y) - a.y, mx, my);
            // Accepts 60 to 120 degrees. As the angle is unsigned, it does not matter which rail
            // is the first or which way the column runs.
            if (!directed || std::fabs(angle - 90) <= 30)
                ++f.squareRungs;
            if (k + 1 < n) {
                const CFPoint c2 = c.rail1[k + 1], d2 = c.rail2[k + 1];
                if (directed && std::hypot(double(d2.x) - c2.x, double(d2.y) - c2.y) >= shortest)
                    f.largestTurn = std::max(f.largestTurn, QualityAngle(double(b.x) - a.x, double(b.y) - a.y,
                                                                         double(d2.x) - c2.x, double(d2.y) - c2.y));
                if (QualityProperCross(a, b, c2, d2))
                    ++f.crossingRungs;
            }
            for (size_t j = 0; j + 1 < n; ++j) {
                // The two rail pieces that meet at this rung's own ends are left out; only pieces
                // further along can be crossed in earnest. The break counts a rung once, however
                // many pieces it crosses.
                if (j + 1 == k || j == k)
                    continue;
                if (QualityProperCross(a, b, c.rail1[j], c.rail1[j + 1]) ||
                    QualityProperCross(a, b, c.rail2[j], c.rail2[j + 1])) {
                    ++f.rungsCrossingRails;
                    break;
                }
            }
        }
    }
    return f;
}

Route RouteOfSew(const CSew& sew, double letterHeight) {
    Route route;
    CFKSew in;
    CLetter::SewToColumnSew(sew, in);
    CFKColumnSet set;
    // The height is passed as hundredths, so a letter 300 units high gives a scale of 3. The
    // settings are made before the columns go in.
    set.SetScale(letterHeight / 100.0);
    set.SetConnectType(FKCONNECT_DEFAULT);
    set.SetIsUseFeedMixedRun(1);
    route.accepted = set.InputSew(in) != 0;
    if (!route.accepted)
        return route;
    CFKSew out;
    set.Convert(&out);
    route.routed = out.GetSize() > 0;
    // A jump: the next segment starts elsewhere than this one ends.
    const auto start = [](const CFKSewSeg& s) {
        return s.GetKind() == FKSEG_COLUMN ? s.m_Points[s.GetEntryRail() == 0 ? 0 : 1] : s.m_Points[0];
    };
    const auto end = [](const CFKSewSeg& s) {
        const INT_PTR n = s.m_Points.GetSize();
        return s.GetKind() == FKSEG_COLUMN ? s.m_Points[s.GetExitRail() == 2 ? n - 2 : n - 1] : s.m_Points[n - 1];
    };
    for (INT_PTR i = 0; i + 1 < out.GetSize(); ++i) {
        const CFKFPoint a = end(*out[i]), b = start(*out[i + 1]);
        // The small tolerance keeps rounding in the coordinates from counting as a jump.
        if (std::hypot(double(a.x) - b.x, double(a.y) - b.y) > 0.01)
            ++route.jumps;
    }
    return route;
}

} // namespace glyphquality
