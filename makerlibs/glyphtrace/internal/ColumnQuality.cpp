/*
 * Scores a set of satin columns by how their rungs would sew and how well they cover the glyph.
 * Each column is paired and joined into one zigzag, whose rungs add to figures kept over all
 * columns, and its pieces are also filled into a pixel mask for the coverage counts. SewsCleanly
 * holds the rung figures against fixed limits, and SewsBetter uses it to decide whether a
 * candidate set may replace the current one.
 */
#include "makerlibs/glyphtrace/internal/ColumnQuality.h"

#include "makerlibs/glyphtrace/internal/ProperCrossing.h"

#include "makerlibs/glyphtrace/RailPairing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace glyphtrace::detail {

namespace {

constexpr double kMeasurePi = 3.14159265358979323846;
// The most a rung may lean away from square to the centre line; angles from 60 to 120 degrees
// pass.
constexpr double kMeasureSquare = 30 * kMeasurePi / 180;
// The most that neighbouring rungs may turn against each other before the columns fail
// SewsCleanly.
constexpr double kMeasureTurn = 30 * kMeasurePi / 180;

bool MeasureSame(Point a, Point b) { return a.x == b.x && a.y == b.y; }

double MeasureAngle(double ax, double ay, double bx, double by) {
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
}

// The column's rungs as the caller sews them: each piece paired and joined on as the caller joins
// them.
std::vector<Point> MeasureZigzag(const Column& column) {
    std::vector<Point> all;
    for (const Piece& piece : column.pieces) {
        if (piece.rail1.empty() || piece.rail2.empty())
            continue;
        std::vector<Point> a, b, zigzag;
        PairPieceRails(piece, a, b, zigzag);
        // Joining compares a piece with the last rung gathered so far, so the pieces must be taken
        // in the column's order.
        JoinPieceZigzag(all, std::move(zigzag));
    }
    return all;
}

// The zigzag alternates between the rails: rung k runs from point 2k to point 2k + 1. Figures are
// added to f without a reset, so one object can gather several columns.
void MeasureRungs(const std::vector<Point>& zigzag, double pitch, ColumnFigures& f) {
    const size_t n = zigzag.size() / 2;
    const auto a = [&](size_t k) { return zigzag[2 * k]; };
    const auto b = [&](size_t k) { return zigzag[2 * k + 1]; };
    const auto width = [&](size_t k) { return std::hypot(double(b(k).x) - a(k).x, double(b(k).y) - a(k).y); };
    std::vector<double> widths;
    for (size_t k = 0; k < n; ++k)
        widths.push_back(width(k));
    double usual = 0;
    if (!widths.empty()) {
        // The median serves as the usual width, so a few tapering rungs at the tips hardly move
        // it. nth_element reorders the list, so a single rung's width is worked out afresh
        // afterwards.
        std::nth_element(widths.begin(), widths.begin() + std::ptrdiff_t(widths.size() / 2), widths.end());
        usual = widths[widths.size() / 2];
    }
    // The centre line by the rungs' middles half the usual width either way; a rung of about a
    // pixel has no direction worth the name.
    const auto middle = [&](size_t k) {
        return Vec((double(a(k).x) + b(k).x) / 2, (double(a(k).y) + b(k).y) / 2);
    };
    // With a pitch of 5, a usual width of 100 sets the shortest rung at 5 and one of 200 sets it
    // at 8.
    const double reach = 0.5 * usual, shortest = std::max(pitch, 0.04 * usual);
    for (size_t k = 0; k < n; ++k) {
        ++f.rungs;
        // A rung of no length counts as one tangle and skips the remaining tests, which need a
        // direction.
        if (MeasureSame(a(k), b(k))) {
            ++f.tangles;
            continue;
        }
        // The span widens either way until it reaches half the usual width or the column's end,
        // which evens out the jitter between closely set middles.
        size_t before = k, after = k;
        while (before > 0 && Length(middle(before) - middle(k)) < reach)
            --before;
        while (after + 1 < n && Length(middle(after) - middle(k)) < reach)
            ++after;
        const Vec way = middle(after) - middle(before);
        const bool directed = width(k) >= shortest;
        const double angle = MeasureAngle(double(b(k).x) - a(k).x, double(b(k).y) - a(k).y, way.x, way.y);
        if (directed && std::fabs(angle - kMeasurePi / 2) > kMeasureSquare)
            ++f.offSquare;
        if (k + 1 < n) {
            // Both rungs must be long enough for their directions to mean something, or a tiny
            // rung at a tip would dominate the largest turn.
            if (directed && width(k + 1) >= shortest)
                f.largestTurn = std::max(f.largestTurn, MeasureAngle(double(b(k).x) - a(k).x, double(b(k).y) - a(k).y,
                                                                     double(b(k + 1).x) - a(k + 1).x,
                                                                     double(b(k + 1).y) - a(k + 1).y));
            if (SegmentsProperlyCross(a(k), b(k), a(k + 1), b(k + 1)))
                ++f.tangles;
        }
        for (size_t j = 0; j + 1 < n; ++j) {
            // These two rail segments start or end on the rung itself, so they are left out.
            if (j + 1 == k || j == k)
                continue;
            if (SegmentsProperlyCross(a(k), b(k), a(j), a(j + 1)) ||
                SegmentsProperlyCross(a(k), b(k), b(j), b(j + 1))) {
                ++f.tangles;
                // One crossing is enough; a rung adds at most one tangle here, however many rail
                // segments it cuts.
                break;
            }
        }
    }
}

} // namespace

bool ColumnFigures::SewsCleanly() const {
    // One tangle anywhere fails the whole set, while the off-square share may reach 0.05 and the
    // largest turn exactly 30 degrees.
    return tangles == 0 && OffSquareShare() <= 0.05 && largestTurn <= kMeasureTurn;
}

ColumnFigures MeasureColumns(const GlyphRaster& raster, const std::vector<Column>& columns) {
    ColumnFigures f;
    const size_t size = raster.inside.size();
    std::vector<uint16_t> count(size, 0);
    std::vector<uint8_t> mask(size, 0);
    std::vector<std::vector<Vec>> ring(1);
    long long areas = 0;
    for (const Column& column : columns) {
        MeasureRungs(MeasureZigzag(column), raster.pitch, f);
        // The mask is cleared per column, not per piece, so pieces of one column that overlap at
        // their joints count a pixel once.
        std::fill(mask.begin(), mask.end(), uint8_t(0));
        for (const Piece& piece : column.pieces) {
            ring[0] = piece.rail1;
            // Going along the first rail and back along the second closes the outline of the
            // piece; without the reversal its sides would cross.
            ring[0].insert(ring[0].end(), piece.rail2.rbegin(), piece.rail2.rend());
            if (ring[0].size() >= 3)
                FillRings(ring, raster, mask);
        }
        for (size_t i = 0; i < size; ++i)
            if (mask[i]) {
                // areas counts a pixel once per column over it. A pixel under three columns adds 3
                // here and 1 to covered, leaving 2 as overlap.
                ++areas;
                ++count[i];
            }
    }
    long long inside = 0, uncovered = 0, outside = 0, covered = 0;
    for (size_t i = 0; i < size; ++i) {
        inside += raster.inside[i] != 0;
        uncovered += raster.inside[i] && count[i] == 0;
        outside += !raster.inside[i] && count[i] > 0;
        covered += count[i] > 0;
    }
    // All three are shares of the glyph's own pixels, so outside and overlap can exceed 1. A
    // raster with nothing inside skips the division.
    if (inside > 0) {
        f.uncovered = double(uncovered) / double(inside);
        f.outside = double(outside) / double(inside);
        f.overlap = double(areas - covered) / double(inside);
    }
    return f;
}

bool SewsBetter(const ColumnFigures& candidate, const ColumnFigures& current) {
    // Coverage may move by a few pixels' worth; the columns must meet the bar where the current
    // ones do not, without sewing any worse.
    constexpr double kAreaSlack = 0.002, kTurnSlack = 1e-6;
    // Where both sets sew cleanly, or neither does, the current one stays. Off-square rungs are
    // compared by number, not share, so a candidate gains nothing by having more rungs. The slack
    // applies to each area figure separately: from 0.010 uncovered a candidate may go to 0.012.
    return candidate.SewsCleanly() && !current.SewsCleanly() && candidate.tangles <= current.tangles &&
           candidate.offSquare <= current.offSquare && candidate.largestTurn <= current.largestTurn + kTurnSlack &&
           candidate.uncovered <= current.uncovered + kAreaSlack && candidate.outside <= current.outside + kAreaSlack &&
           candidate.overlap <= current.overlap + kAreaSlack;
}

} // namespace glyphtrace::detail
