// The marching ants: their frames' pixels, the tick interval they give, the colour of each pixel
// as the phase moves, the skipped tick, and the highlight of the sewing-order window's parts.
#include "editor/ui/view/tests/ViewFixture.h"

#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "platform/ui/testing/UiTest.h"

#include <vector>

namespace {

class ViewHighlight : public ViewFixture {
protected:
    // A stitch-data object of one run over the design rectangle's top edge, in the design.
    CEmbOne* AddObject(const CRect& r) {
        CPoints points;
        points.Add(CPoint(r.left, r.top));
        points.Add(CPoint(r.right, r.bottom));
        CSew sew;
        sew.InsertAt(0, CSewSeg(SewSegStitch, 20, points, 1));
        CMask mask;
        mask.SetMask(r.left, r.top, r.right, r.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc->GetDesignServices(), sew, mask, 1);
        doc->m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc->m_SewOrderList);
        return one;
    }
    static size_t Pixels(const std::vector<std::vector<CPoint>>& list) {
        size_t n = 0;
        for (const auto& pixels : list)
            n += pixels.size();
        return n;
    }
};

TEST_F(ViewHighlight, SegmentsAreRasterisedWithoutTheirEnd) {
    struct Case {
        CPoint from, to;
        std::vector<CPoint> pixels;
    };
    const Case cases[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{0, 0}, {-2, -5}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}}},
        {{3, 3}, {3, 6}, {{3, 3}, {3, 4}, {3, 5}}},
        {{7, 1}, {4, 1}, {{7, 1}, {6, 1}, {5, 1}}},
        {{2, 2}, {2, 2}, {}},
    };
    for (const Case& c : cases) {
        std::vector<CPoint> pixels;
        CHoopdeskView::RasterizeSegment(pixels, c.from, c.to);
        EXPECT_EQ(pixels, c.pixels) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
    // A closed frame holds every pixel of its edge once, its first point again at the end.
    const CPoint frame[5] = {{10, 10}, {20, 10}, {20, 14}, {10, 14}, {10, 10}};
    std::vector<CPoint> pixels;
    CHoopdeskView::RasterizePolyline(pixels, frame, 5);
    EXPECT_EQ(pixels.size(), 2u * (10 + 4) + 1);
    EXPECT_EQ(pixels.front(), pixels.back());
}

TEST_F(ViewHighlight, TheIntervalGrowsWithTheFramePixels) {
    struct Case {
        size_t pixels;
        int interval;
    };
    const Case cases[] = {{0, 100},      {9999, 100},    {10000, 200},   {19999, 200},  {20000, 300},
                          {30000, 400},  {40000, 500},   {49999, 500},   {50000, 1000}, {99999, 1000},
                          {100000, 2000}, {500000, 2000}};
    for (const Case& c : cases) {
        view->m_OutlineList.clear();
        // Split over two frames: the total counts.
        view->m_OutlineList.push_back(std::vector<CPoint>(c.pixels / 2));
        view->m_OutlineList.push_back(std::vector<CPoint>(c.pixels - c.pixels / 2));
        EXPECT_EQ(view->GetHighlightInterval(), c.interval) << c.pixels;
    }
}

TEST_F(ViewHighlight, AntsRunInDashesAndBackwardsWithReverse) {
    struct Case {
        int index, phase;
        BOOL reverse;
        BOOL red;
    };
    const Case cases[] = {
        {0, 0, FALSE, TRUE},  {4, 0, FALSE, TRUE},  {5, 0, FALSE, FALSE}, {9, 0, FALSE, FALSE},
        {10, 0, FALSE, TRUE}, {4, 1, FALSE, FALSE}, // moved on by one pixel
        // Reverse: pixel 0 at phase 1 is n = 0x7FFFFFFE, run 429496729, odd: white.
        {0, 1, TRUE, FALSE},
        {1, 0, TRUE, FALSE}, // n wraps to the most negative value: run -429496729, white
        // Around the wrap the run through zero is 2 x 5 - 1 pixels long.
        {0, -0x7FFFFFFD, TRUE, TRUE}, // n = -4
        {8, -0x7FFFFFFD, TRUE, TRUE}, // n = 4
        {9, -0x7FFFFFFD, TRUE, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHoopdeskView::IsAntRed(c.index, c.phase, 5, c.reverse), c.red)
            << c.index << " " << c.phase << " " << c.reverse;
}

TEST_F(ViewHighlight, ATickSkippedByASelectCommandOnlyCounts) {
    view->m_OutlineList = {{{1, 1}, {2, 1}}};
    view->m_nAnimPhase = 7;
    view->SkipNextHighlightTick();
    view->OnTimer(1);
    EXPECT_EQ(view->m_nAnimPhase, 7);
    EXPECT_EQ(view->m_nAnimSkip, 0);
    view->OnTimer(1);
    EXPECT_EQ(view->m_nAnimPhase, 8);
    view->OnTimer(2);
    EXPECT_EQ(view->m_nAnimPhase, 9);
    // The phase wraps instead of overflowing.
    view->m_nAnimPhase = 0x7FFFFFFF;
    view->OnTimer(1);
    EXPECT_EQ(view->m_nAnimPhase, -0x7FFFFFFF - 1);
}

TEST_F(ViewHighlight, StartingAHighlightFramesTheVisiblePartsAndRestartsTimerOne) {
    // Zoomed in on the top-left corner of the design space.
    view->m_sizeViewExt = CSize(2000, 2000);
    CEmbOne* inside = AddObject(CRect(-4800, -4800, -4500, -4600));
    CEmbOne* outside = AddObject(CRect(6500, 6500, 6600, 6600));
    CRect device = *inside->GetBoundRect();
    view->LogicalToDeviceRect(device);
    CRect away = *outside->GetBoundRect();
    view->LogicalToDeviceRect(away);
    ASSERT_TRUE(CRect().IntersectRect(device, Client()));
    ASSERT_FALSE(CRect().IntersectRect(away, Client()));

    CObList items;
    items.AddTail(inside);
    items.AddTail(outside);
    view->m_bHighlightTimer = TRUE;
    view->m_nAnimPhase = 3;
    view->StartPartHighlight(items);
    EXPECT_EQ(view->m_HighlightList.GetCount(), 2);
    ASSERT_EQ(view->m_OutlineList.size(), 1u) << "a frame out of sight gets no pixels";
    EXPECT_EQ(Pixels(view->m_OutlineList), size_t(2 * (device.Width() + device.Height()) + 1));
    EXPECT_EQ(view->m_nAnimPhase, 0);
    EXPECT_TRUE(view->KillTimer(1));

    // While the stamp tools run the frame, the items are only recorded.
    frame.frameMode = IViewFrame::ModeStamp;
    view->m_OutlineList.clear();
    items.RemoveTail();
    view->StartPartHighlight(items);
    EXPECT_EQ(view->m_HighlightList.GetCount(), 1);
    EXPECT_TRUE(view->m_OutlineList.empty());
    EXPECT_FALSE(view->KillTimer(1));
    EXPECT_EQ(view->GetHighlightInterval(), 100);
}

TEST_F(ViewHighlight, TheStampTargetOutlineIsKeptInDesignUnits) {
    CEmbOne* one = AddObject(CRect(1000, 1000, 1300, 1200));
    view->m_SelectList.AddTail(one);
    view->m_nAnimPhase = 5;
    view->m_nAnimSkip = 2;
    view->ResetOutlineToSelection();
    const CRect r = *one->GetShapeRect();
    const std::vector<std::vector<CPoint>> expected = {
        {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}};
    EXPECT_EQ(view->m_OutlineList, expected);
    EXPECT_EQ(view->m_nAnimPhase, 0);
    EXPECT_EQ(view->m_nAnimSkip, 0);
    // Timer 2 converts it on each tick and leaves it as it is.
    view->OnTimer(2);
    EXPECT_EQ(view->m_OutlineList, expected);
    EXPECT_EQ(view->m_nAnimPhase, 1);
}

TEST_F(ViewHighlight, TheSewingOrderWindowGivesTheSelectedPartsRect) {
    frame.hasSewingOrderWindow = TRUE;
    frame.sewingOrderPartMask = 1;
    frame.sewingOrderPartsRect = CRect(10, 20, 30, 40);
    EXPECT_EQ(view->GetSelectedPartsRect(), CRect(10, 20, 30, 40));
    // Invalidating parts marks the picture stale and has the window redraw its frames.
    CObList items;
    items.AddTail(AddObject(CRect(1000, 1000, 1300, 1200)));
    view->m_bRedraw = FALSE;
    view->InvalidateHighlightedParts(items);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_TRUE(frame.Called("RedrawSewingOrderFrames"));
    frame.Forget();
    frame.sewingOrderPartMask = 0;
    view->RefreshSewingOrderWindow();
    EXPECT_FALSE(frame.Called("RedrawSewingOrderFrames"));
    EXPECT_EQ(view->GetSelectedPartsRect(), view->GetSelectionFrameRect());
}

} // namespace
