// Writes the installation's own tile (".vfp") and motif (".vmp") patterns into its "Pattern"
// folder, in the form the pattern browser reads.
#include "stitch/patterns/PatternFile.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

CPoints PointsOf(const std::vector<CPoint>& points) {
    CPoints out;
    for (CPoint p : points)
        out.Add(p);
    return out;
}

void AddLine(CTilePat& pattern, const std::vector<CPoint>& points) {
    // CPatData takes the address of the points, so they need a named variable and not a temporary.
    CPoints line = PointsOf(points);
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
}

void AddArea(CTilePat& pattern, POLY_TYPE kind, const std::vector<std::vector<CPoint>>& rings,
             CPoint setPoint) {
    CArray<CPoints, CPoints&> polygons;
    for (const auto& ring : rings) {
        // Add takes its element by non-const reference, so the converted ring cannot be passed to
        // it directly.
        CPoints points = PointsOf(ring);
        polygons.Add(points);
    }
    CPatData piece(kind, &polygons, setPoint);
    pattern.Add(piece);
}

// A sine line across the box, of the amplitude, in steps.
std::vector<CPoint> Wave(int middle, int amplitude, int periods, int steps) {
    std::vector<CPoint> points;
    // Both ends are included, giving steps + 1 points from x 0 to x 1024. The steps must be above
    // zero because they divide below.
    for (int i = 0; i <= steps; ++i) {
        const double x = 1024.0 * i / steps;
        // Wave(256, 96, 1, 16) has y 352 at i = 4, y 160 at i = 12 and y 256 at both ends, so
        // neighbouring tiles join. The middle plus or minus the amplitude must stay within 0 to
        // 1024, the range CTilePatReader accepts.
        points.push_back(
            CPoint(int(std::lround(x)),
                   middle + int(std::lround(amplitude * std::sin(x / 1024.0 * periods * 6.283185307)))));
    }
    return points;
}

// The name points to a string literal, so nothing has to free it.
struct Named {
    const char* name;
    CTilePat pattern;
};

std::vector<Named> Patterns() {
    std::vector<Named> all;
    CTilePat bricks;
    bricks.m_wSize = 600;
    // No line is drawn at y 1024, because the line at 0 of the next tile falls there.
    AddLine(bricks, {{0, 0}, {1024, 0}});
    AddLine(bricks, {{0, 512}, {1024, 512}});
    // The upright joints sit at x 256 in one row and x 768 in the other, which shifts the rows by
    // half a brick of 1024.
    AddLine(bricks, {{256, 0}, {256, 512}});
    AddLine(bricks, {{768, 512}, {768, 1024}});
    all.push_back({"Bricks.vfp", bricks});

    CTilePat diamonds;
    diamonds.m_wSize = 750;
    // A fill pattern is carried by its lines: the areas' outer edge is one.
    AddLine(diamonds, {{512, 0}, {1024, 512}, {512, 1024}, {0, 512}, {512, 0}});
    AddArea(
        diamonds, PolyTypeArea,
        {{{512, 0}, {1024, 512}, {512, 1024}, {0, 512}}, {{512, 256}, {768, 512}, {512, 768}, {256, 512}}},
        CPoint(512, 512));
    // This diamond reaches 128 from the centre and so lies inside the inner ring above, which
    // reaches 256.
    AddArea(diamonds, PolyTypeArea2, {{{512, 384}, {640, 512}, {512, 640}, {384, 512}}}, CPoint(512, 512));
    all.push_back({"Diamonds.vfp", diamonds});

    CTilePat waves;
    waves.m_wSize = 800;
    AddLine(waves, Wave(256, 96, 1, 16));
    AddLine(waves, Wave(768, 96, 1, 16));
    all.push_back({"Waves.vfp", waves});

    CTilePat leaf;
    leaf.m_wSize = 500;
    // The outline returns to its start at (0, 512), then the last point draws a straight stem
    // through the leaf to the right edge. One unbroken line thus spans the full width.
    AddLine(leaf, {{0, 512},
                   {192, 384},
                   {384, 320},
                   {576, 352},
                   {768, 448},
                   {896, 512},
                   {768, 576},
                   {576, 672},
                   {384, 704},
                   {192, 640},
                   {0, 512},
                   {1024, 512}});
    all.push_back({"Leaf.vmp", leaf});

    CTilePat zigzag;
    zigzag.m_wSize = 400;
    AddLine(zigzag, {{0, 512}, {256, 128}, {512, 896}, {768, 128}, {1024, 512}});
    all.push_back({"Zigzag.vmp", zigzag});

    CTilePat loop;
    loop.m_wSize = 450;
    std::vector<CPoint> ring = {{0, 512}, {384, 512}};
    // The circle has its centre at (512, 256) and radius 256. It starts at (512, 512) on the base
    // line, passes (256, 256), (512, 0) and (768, 256) at i = 4, 8 and 12, and is back at the
    // start at i = 16. Rounding absorbs the small error of the shortened pi.
    for (int i = 0; i <= 16; ++i) {
        const double a = 3.14159265 / 2 + i * 6.283185307 / 16;
        ring.push_back(
            CPoint(512 + int(std::lround(256 * std::cos(a))), 256 + int(std::lround(256 * std::sin(a)))));
    }
    ring.push_back(CPoint(640, 512));
    ring.push_back(CPoint(1024, 512));
    AddLine(loop, ring);
    all.push_back({"Loop.vmp", loop});
    return all;
}

} // namespace

// The exit code is 2 for a wrong argument count, 1 when a pattern cannot be written and 0
// otherwise. The first failure ends the run, and patterns written before it stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Pattern folder>\n", argv[0]);
        return 2;
    }
    for (const Named& p : Patterns()) {
        const std::string path = std::string(argv[1]) + "/" + p.name;
        if (!WritePatternFile(p.pattern, path.c_str())) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
