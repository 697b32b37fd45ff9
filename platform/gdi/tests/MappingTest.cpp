// Mapping modes: logical to device and back with the platform's rounding.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <climits>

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

} // namespace
