/*
 * Draws simple letter shapes as closed contours of quadratic curves and writes them as seeds for
 * the stroke reader. Polygons and rings are built as lists of curves, and GlyphSeed then puts two
 * setting bytes in front and appends the contours in the order given. The shapes stand on y = 0
 * and reach up into negative y.
 */
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/GlyphStrokesLayout.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A polygon as straight quadratic segments (the control point midway).
glyphtrace::Contour GlyphSeedPolygon(const std::vector<std::pair<float, float>>& points) {
    glyphtrace::Contour contour;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto [x0, y0] = points[i];
        // The index wraps round, so the last segment returns to the first point and four points
        // give four segments.
        const auto [x1, y1] = points[(i + 1) % points.size()];
        contour.push_back(glyphtrace::Quad{x0, y0, (x0 + x1) / 2, (y0 + y1) / 2, x1, y1});
    }
    return contour;
}

// A ring of radius r about (cx, cy) in curved segments, clockwise or not.
glyphtrace::Contour GlyphSeedRing(float cx, float cy, float r, bool clockwise) {
    glyphtrace::Contour contour;
    const int n = 8;
    // With y growing downwards a positive step runs clockwise. Eight segments make each step 45
    // degrees.
    const double step = 2 * 3.14159265358979 / n * (clockwise ? 1 : -1);
    // The control point lies where the tangents at both ends of the segment meet, which is outside
    // the circle. For r = 200 it is 200 / cos(22.5°), about 216.5 from the centre, and the middle
    // of the curve then comes within about 0.3 percent of the true radius.
    const double reach = r / std::cos(step / 2);
    for (int i = 0; i < n; ++i) {
        const double a0 = i * step, a1 = (i + 1) * step, am = (a0 + a1) / 2;
        contour.push_back(glyphtrace::Quad{float(cx + r * std::cos(a0)), float(cy + r * std::sin(a0)),
                                           float(cx + reach * std::cos(am)), float(cy + reach * std::sin(am)),
                                           float(cx + r * std::cos(a1)), float(cy + r * std::sin(a1))});
    }
    return contour;
}

SeedBytes GlyphSeed(bool sewingOrder, const std::vector<glyphtrace::Contour>& contours) {
    // The first byte asks for sewing order or not, which is the only difference between the two
    // "h" seeds.
    SeedBytes bytes{BYTE(sewingOrder ? 1 : 0), BYTE(150)};
    for (const glyphtrace::Contour& contour : contours)
        GlyphStrokesLayout::AppendContour(bytes, contour);
    return bytes;
}

} // namespace

SeedList GlyphStrokesSeeds() {
    const auto h = GlyphSeedPolygon({{0, -700}, {200, -700}, {200, -420}, {500, -420}, {500, -700}, {700, -700},
                                     {700, 0}, {500, 0}, {500, -280}, {200, -280}, {200, 0}, {0, 0}});
    const auto cross = GlyphSeedPolygon({{0, -700}, {180, -700}, {350, -460}, {520, -700}, {700, -700}, {450, -350},
                                         {700, 0}, {520, 0}, {350, -240}, {180, 0}, {0, 0}, {250, -350}});
    // The ring is two contours about one centre running in opposite directions, which leaves a
    // band 150 wide. In the last seed the dot ends at y = -570 and the bar starts at -500, so the
    // two contours stay 70 apart.
    return {
        {"h-in-order", GlyphSeed(true, {h})},
        {"h-as-found", GlyphSeed(false, {h})},
        {"ring", GlyphSeed(true, {GlyphSeedRing(350, -350, 350, true), GlyphSeedRing(350, -350, 200, false)})},
        {"cross", GlyphSeed(true, {cross})},
        {"bar-and-dot", GlyphSeed(true, {GlyphSeedPolygon({{0, -500}, {150, -500}, {150, 0}, {0, 0}}),
                                         GlyphSeedRing(75, -650, 80, true)})},
    };
}
