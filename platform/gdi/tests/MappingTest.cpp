// Mapping modes: logical to device and back with the platform's rounding.
#include "Canvas.h"

#include <gtest/gtest.h>

#include "platform/gdi/dc/internal/DCData.h"

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(Mapping, AnisotropicRoundTrips) {
    struct Case {
        SIZE windowExt, viewportExt;
        POINT windowOrg, viewportOrg;
    } cases[] = {
        {{1000, 1000}, {250, 250}, {0, 0}, {0, 0}},
        {{12000, 9000}, {800, 600}, {-5000, -3500}, {0, 0}},
        {{300, 300}, {-1200, 900}, {100, -40}, {640, 20}},
        {{7, 3}, {1000, 1000}, {0, 0}, {3, 3}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        CDC& dc = canvas.dc;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(c.windowExt);
        dc.SetViewportExt(c.viewportExt);
        dc.SetWindowOrg(c.windowOrg);
        dc.SetViewportOrg(c.viewportOrg);
        EXPECT_EQ(dc.GetViewportExt(), CSize(c.viewportExt));
        // Device points go to logical and come back exactly when a logical unit is no larger
        // than a pixel; logical points survive the other way when a unit spans whole pixels.
        const bool unitsSmaller = std::abs(c.windowExt.cx) >= std::abs(c.viewportExt.cx) &&
                                  std::abs(c.windowExt.cy) >= std::abs(c.viewportExt.cy);
        for (int x = -50; x <= 50; x += 7)
            for (int y = -30; y <= 30; y += 11) {
                POINT p{x, y};
                if (unitsSmaller) {
                    dc.DPtoLP(&p);
                    dc.LPtoDP(&p);
                } else {
                    dc.LPtoDP(&p);
                    dc.DPtoLP(&p);
                }
                EXPECT_EQ(CPoint(p), CPoint(x, y)) << c.windowExt.cx << "/" << c.viewportExt.cx;
            }
    }
}

TEST(Mapping, RoundsHalvesAwayFromZero) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, -1);
    struct Case {
        POINT logical, device;
    } cases[] = {
        {{1, 1}, {1, -1}}, {{-1, -1}, {-1, 1}}, {{3, 2}, {2, -1}}, {{-3, 0}, {-2, 0}}, {{4, 4}, {2, -2}}};
    for (const Case& c : cases) {
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(p), CPoint(c.device)) << c.logical.x << "," << c.logical.y;
    }
    SIZE size{5, 5};
    dc.LPtoDP(&size); // sizes keep their sign
    EXPECT_EQ(CSize(size), CSize(3, 3));
}

TEST(Mapping, IsotropicKeepsOneScale) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(1000, 500);
    dc.SetViewportExt(400, -400);
    // 0.4 pixels per unit across, so 200 down, the sign kept.
    EXPECT_EQ(dc.GetViewportExt(), CSize(400, -200));
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    // Extents are ignored outside the scalable modes.
    dc.SetWindowExt(5, 5);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST(Mapping, MetricModesFollowTheResolution) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    struct Case {
        int mode;
        POINT logical, device;
    } cases[] = {
        {MM_LOMETRIC, {254, 254}, {96, -96}}, {MM_HIMETRIC, {2540, 1270}, {96, -48}},
        {MM_LOENGLISH, {100, 50}, {96, -48}}, {MM_HIENGLISH, {1000, -1000}, {96, 96}},
        {MM_TWIPS, {1440, 720}, {96, -48}},
    };
    for (const Case& c : cases) {
        dc.SetMapMode(c.mode);
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(CPoint(p), CPoint(c.device)) << c.mode;
    }
}

TEST(Mapping, DrawingGoesThroughTheMapping) {
    Canvas canvas(8, 6);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(10, 10);
    dc.SetWindowOrg(-10, -10);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(0, 0, 40, 30); // device (1, 1) to (5, 4)
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"........", ".####...", ".####...", ".####...",
                                                       "........", "........"}));
    CRect clip;
    dc.GetClipBox(clip);
    EXPECT_EQ(clip, CRect(-10, -10, 70, 50));
}

// Offsets that would carry an origin past the int range stop at its end.
TEST(Mapping, OriginOffsetsStopAtTheRangeEnds) {
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetViewportOrg(INT_MAX - 5, INT_MIN + 5);
    EXPECT_EQ(dc.OffsetViewportOrg(10, -10), CPoint(INT_MAX - 5, INT_MIN + 5));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(INT_MAX, INT_MIN));
    dc.SetWindowOrg(INT_MIN + 1, INT_MAX - 1);
    dc.OffsetWindowOrg(INT_MIN, INT_MAX);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(INT_MIN, INT_MAX));
    dc.OffsetWindowOrg(1, -1);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(INT_MIN + 1, INT_MAX - 1));
}

// The scaling as first written, in 128 bits throughout: v num / den rounded to the nearest,
// halves away from zero. The mapping must give exactly this for any coordinate and extents.
Raster::Coord WideScale(Raster::Coord v, LONG num, LONG den) {
    if (den == 0)
        return 0;
    const __int128 n = static_cast<__int128>(v) * num;
    const __int128 an = n < 0 ? -n : n, ac = den < 0 ? -static_cast<__int128>(den) : den;
    const __int128 q = (2 * an + ac) / (2 * ac);
    return static_cast<Raster::Coord>(((n < 0) != (den < 0)) ? -q : q);
}

TEST(Mapping, ScalingMatchesTheWideFormulaExactly) {
    // Extents from a pixel to the int range's ends, and coordinates around every boundary of the
    // fast arithmetic: the design page's 16 bits, 31 and 32 bits, and far beyond.
    const LONG extents[] = {1,       -1,          2,        -2,          3,       7,
                            -7,      254,         1000,     1080,        2000,    8640,
                            -37,     65535,       65536,    1 << 20,     999983,  INT_MAX,
                            INT_MIN, INT_MIN + 1, -INT_MAX, INT_MAX - 1, 1 << 30, -(1 << 30)};
    std::vector<Raster::Coord> values;
    for (Raster::Coord base : {Raster::Coord(0), Raster::Coord(32767), Raster::Coord(32768),
                               Raster::Coord(65535), Raster::Coord(INT_MAX), Raster::Coord(1) << 31,
                               Raster::Coord(UINT32_MAX), Raster::Coord(1) << 32, Raster::Coord(1) << 40})
        for (Raster::Coord d : {-2, -1, 0, 1, 2})
            for (Raster::Coord sign : {1, -1})
                values.push_back(sign * (base + d));
    for (LONG num : extents)
        for (LONG den : extents)
            for (Raster::Coord v : values)
                ASSERT_EQ(Mapping::Scale(v, num, den, ExtentDivisor::For(den)), WideScale(v, num, den))
                    << v << " * " << num << " / " << den;

    // Halves: 2k+1 halved rounds away from zero on either side.
    for (Raster::Coord v = -9; v <= 9; v += 2) {
        EXPECT_EQ(Mapping::Scale(v, 1, 2, ExtentDivisor::For(2)), v < 0 ? (v - 1) / 2 : (v + 1) / 2) << v;
        EXPECT_EQ(Mapping::Scale(v, -3, 2, ExtentDivisor::For(2)), WideScale(v, -3, 2)) << v;
    }
    // A divisor made for other extents is not used: the result stays exact.
    EXPECT_EQ(Mapping::Scale(1234, 1080, 2000, ExtentDivisor::For(2001)), WideScale(1234, 1080, 2000));
    EXPECT_EQ(Mapping::Scale(1234, 1080, 0, ExtentDivisor::For(0)), 0);

    // A sweep: design coordinates against origins and extents anywhere in the int range, and
    // extents of views and prints in particular.
    std::mt19937_64 random(42);
    std::uniform_int_distribution<LONG> any(INT_MIN, INT_MAX), view(1, 200000);
    std::uniform_int_distribution<int> design(-32768, 32767);
    for (int i = 0; i < 300000; ++i) {
        const bool viewLike = i % 2 == 0;
        const LONG num = viewLike ? view(random) * (i % 4 == 0 ? -1 : 1) : any(random);
        LONG den = viewLike ? view(random) : any(random);
        if (den == 0)
            den = 1;
        const Raster::Coord v = Raster::Coord(design(random)) - (viewLike ? design(random) : any(random));
        ASSERT_EQ(Mapping::Scale(v, num, den, ExtentDivisor::For(den)), WideScale(v, num, den))
            << v << " * " << num << " / " << den;
    }
}

TEST(Mapping, ContextsMapAsTheWideFormulaDoes) {
    // Through the context, both ways, with extents that change (a stale divisor must not be used).
    std::mt19937 random(3);
    std::uniform_int_distribution<int> design(-32768, 32767), origin(-100000, 100000), extent(-5000, 5000);
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    for (int round = 0; round < 200; ++round) {
        SIZE window{extent(random), extent(random)}, viewport{extent(random), extent(random)};
        if (window.cx == 0 || window.cy == 0 || viewport.cx == 0 || viewport.cy == 0)
            continue;
        const POINT windowOrg{origin(random), origin(random)}, viewportOrg{origin(random), origin(random)};
        dc.SetWindowExt(window);
        dc.SetViewportExt(viewport);
        dc.SetWindowOrg(windowOrg);
        dc.SetViewportOrg(viewportOrg);
        for (int i = 0; i < 50; ++i) {
            const POINT logical{design(random), design(random)};
            POINT p = logical;
            dc.LPtoDP(&p);
            EXPECT_EQ(p.x, viewportOrg.x + WideScale(logical.x - windowOrg.x, viewport.cx, window.cx));
            EXPECT_EQ(p.y, viewportOrg.y + WideScale(logical.y - windowOrg.y, viewport.cy, window.cy));
            POINT back = logical;
            dc.DPtoLP(&back);
            EXPECT_EQ(back.x, windowOrg.x + WideScale(logical.x - viewportOrg.x, window.cx, viewport.cx));
            EXPECT_EQ(back.y, windowOrg.y + WideScale(logical.y - viewportOrg.y, window.cy, viewport.cy));
        }
    }
}

} // namespace
