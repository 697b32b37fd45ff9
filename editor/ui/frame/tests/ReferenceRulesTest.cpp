// The reference window's rules: the fitted mapping with its margin, the hit zones of the frame,
// the moved, new and corner rectangles, the extents a released rectangle sets, and the stored
// window rectangle.
#include "shared/reference/ReferenceRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace ReferenceRules;

TEST(ReferenceRules, MarginAndFit) {
    EXPECT_EQ(WithMargin(CRect(0, 0, 100, 50)), CRect(-10, -10, 110, 60));
    EXPECT_EQ(WithMargin(CRect(0, 0, 2000, 1000)), CRect(-100, -100, 2100, 1100));
    // A wide extent on a square client: the height grows and the extent is centred.
    const CMapping wide = FitToClient(CRect(0, 0, 2000, 1000), CSize(200, 200));
    EXPECT_EQ(wide.windowExtent, CSize(2000, 2000));
    EXPECT_EQ(wide.windowOrigin, CPoint(0, -500));
    EXPECT_EQ(ToDevice(wide, CPoint(1000, 500)), CPoint(100, 100));
    const CMapping tall = FitToClient(CRect(0, 0, 1000, 2000), CSize(200, 100));
    EXPECT_EQ(tall.windowExtent, CSize(4000, 2000));
    EXPECT_EQ(tall.windowOrigin, CPoint(-1500, 0));
}

TEST(ReferenceRules, WhatTheWindowShowsOfTheDesign) {
    struct Case {
        std::optional<CRect> objects;
        bool objectView;
        CRect extent;
    };
    const CRect page(0, 0, 1000, 1000);
    const Case cases[] = {
        {std::nullopt, false, page},
        {std::nullopt, true, page}, // no objects: the page in either view
        {CRect(200, 300, 400, 500), true, CRect(200, 300, 400, 500)},
        {CRect(200, 300, 400, 500), false, page},
        {CRect(-300, 200, 500, 1400), false, CRect(-300, 0, 1000, 1400)},
        {CRect(-300, 200, 500, 1400), true, CRect(-300, 200, 500, 1400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesignExtent(c.objects, page, c.objectView), c.extent) << c.objectView;
}

TEST(ReferenceRules, TheEdgesToRepaintWhenTheFrameMoves) {
    const std::vector<CRect> edges = FrameEdgeAreas(CRect(10, 20, 60, 50), CSize(200, 100));
    EXPECT_EQ(edges, (std::vector<CRect>{CRect(6, 16, 64, 24), CRect(6, 46, 64, 54), CRect(6, 16, 14, 54),
                                         CRect(56, 16, 64, 54)}));
    // One edge reaching in is enough to repaint the four.
    EXPECT_EQ(FrameEdgeAreas(CRect(-300, -300, 2, 50), CSize(200, 100)).size(), 4u);
    // Wholly out of sight, or around the whole view: one pixel at the top right, so a paint comes.
    for (const CRect& away :
         {CRect(300, 300, 400, 400), CRect(-50, -50, -10, -10), CRect(-20, -20, 230, 130)})
        EXPECT_EQ(FrameEdgeAreas(away, CSize(200, 100)), (std::vector<CRect>{CRect(199, 0, 200, 1)}));
}

TEST(ReferenceRules, HitZones) {
    const CRect frame(100, 100, 300, 200);
    EXPECT_EQ(HitTest(frame, CPoint(100, 100)), HitTopLeft);
    EXPECT_EQ(HitTest(frame, CPoint(305, 95)), HitTopRight);
    EXPECT_EQ(HitTest(frame, CPoint(300, 200)), HitBottomRight);
    EXPECT_EQ(HitTest(frame, CPoint(95, 205)), HitBottomLeft);
    EXPECT_EQ(HitTest(frame, CPoint(200, 102)), HitBorder);
    EXPECT_EQ(HitTest(frame, CPoint(200, 150)), HitNone); // deep inside
    EXPECT_EQ(HitTest(frame, CPoint(200, 90)), HitNone);  // outside the band
    // A small frame keeps its corner zones within a quarter of it.
    EXPECT_EQ(HitTest(CRect(0, 0, 40, 40), CPoint(20, 2)), HitBorder);
}

TEST(ReferenceRules, DraggedRectangles) {
    // Moving stops at the limits.
    EXPECT_EQ(MoveRect(CRect(0, 0, 50, 50), CPoint(10, 10), CPoint(500, 10), CRect(-100, -100, 200, 200)),
              CRect(150, 0, 200, 50));
    // A new rectangle keeps the aspect, at least the minimum.
    EXPECT_EQ(NewRect(CPoint(10, 10), CPoint(100, 50), 2.0, 20, 10), CRect(10, 10, 90, 50));
    EXPECT_EQ(NewRect(CPoint(100, 50), CPoint(95, 48), 2.0, 20, 10), CRect(80, 40, 100, 50));
    // A corner past the opposite one flips the rectangle and keeps the minimum.
    const CRect flipped = CornerRect(CRect(100, 100, 200, 150), HitBottomRight, CPoint(50, 60), 2.0, 20, 10);
    EXPECT_GE(flipped.Width(), 20);
    EXPECT_GE(flipped.Height(), 10);
    EXPECT_EQ(CornerRect(CRect(100, 100, 200, 150), HitBottomRight, CPoint(260, 180), 2.0, 20, 10),
              CRect(100, 100, 260, 180));
}

TEST(ReferenceRules, ExtentsOfAReleasedRectangle) {
    EXPECT_EQ(ExtentForSize(15000, 3000, 100), 12000);
    EXPECT_EQ(ExtentForSize(800, 3000, 100), 800);
    EXPECT_EQ(ExtentForSize(50, 3000, 100), 100);
    // A click: twice the zoom, never below the smallest extent.
    EXPECT_EQ(ExtentForSize(2, 3000, 100), 1500);
    EXPECT_EQ(ExtentForSize(2, 150, 100), 100);
}

TEST(ReferenceRules, TheStoredRectangle) {
    EXPECT_EQ(ParseStoredRect("0100 0200 0500 0600"), CRect(100, 200, 500, 600));
    EXPECT_EQ(ParseStoredRect("-120 40 300 -10"), CRect(-120, -10, 300, 40));
    EXPECT_FALSE(ParseStoredRect("0100 0200 0500").has_value());
    EXPECT_FALSE(ParseStoredRect("01x0 0200 0500 0600").has_value());
    EXPECT_FALSE(ParseStoredRect("").has_value());
    const CRect area(0, 0, 1280, 1000);
    EXPECT_EQ(KeepOnWorkArea(CRect(1200, 900, 1400, 1100), area), CRect(1080, 800, 1280, 1000));
    // Larger than the work area: the top-left corner wins.
    EXPECT_EQ(KeepOnWorkArea(CRect(-50, -50, 1500, 1200), area).TopLeft(), CPoint(0, 0));
}

} // namespace
