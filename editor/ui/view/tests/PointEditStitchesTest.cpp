// The point-edit tool on stitch objects, driven by mouse input: presses on stitch lines and feed
// lines with and without Shift and Ctrl, the numbering of lists with satin segments, and the drag
// of many selected points with the feedback it draws on the window.
#include "editor/ui/view/tests/PointEditFixture.h"

#include "platform/ui/messages/Keys.h"

#include <cstdlib>
#include <vector>

namespace {

class PointEditStitches : public PointEditFixture {};

TEST_F(PointEditStitches, PressesOnStitchAndFeedLines) {
    struct Case {
        const char* name;
        CPoint press;
        UINT keys;
        int points;                // the object's point count afterwards
        std::vector<int> selected; // afterwards
        int moved;                 // the point that the press put on the line (-1: none)
    };
    const UINT both = MK_SHIFT | MK_CONTROL;
    const Case cases[] = {
        {"a feed line selects the points it joins", {1800, 1200}, 0, 5, {2, 3}, -1},
        {"Shift and Ctrl on a first line move its first point", {600, 0}, both, 5, {0}, 0},
        {"the same on the run after the feed", {3000, 1200}, both, 5, {3}, 3},
        {"Shift and Ctrl on another line put a feed in", {1200, 600}, both, 6, {2}, 2},
        {"a plain press on that line puts a point in", {1200, 600}, 0, 6, {2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        clock.Advance(1000);
        // The feed kept inside the part, as an edit or a loaded design leaves it.
        CEmbOne* stitches = ImportedStitchObject({{SewSegStitch, {{0, 0}, {1200, 0}, {1200, 1200}}},
                                                  {SewSegFeed, {{1200, 1200}, {2400, 1200}}},
                                                  {SewSegStitch, {{2400, 1200}, {3600, 1200}}}});
        Target(stitches);
        const CPoint at = Dev(c.press);
        ASSERT_EQ(stitches->HitTestPoint(at), -1);
        UiTest::Click(view, at, UiTest::Button::Left, c.keys);
        EXPECT_EQ(stitches->GetPointCount(), c.points);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(UndoCount(), c.moved < 0 ? 0 : 1);
        if (c.moved >= 0) {
            // On the line, at the foot of the press.
            const CPoint p = StitchPoint(stitches, c.moved), d = Design(at);
            EXPECT_LE(std::abs(p.x - d.x) + std::abs(p.y - d.y), 2 * (std::abs(Design(CPoint(1, 1)).x - Design(CPoint(0, 0)).x) + 1));
            EXPECT_TRUE(p.x == c.press.x || p.y == c.press.y);
            Undo();
            EXPECT_EQ(stitches->GetPointCount(), 5);
            EXPECT_EQ(StitchPoint(stitches, 0), CPoint(0, 0));
            EXPECT_EQ(StitchPoint(stitches, 3), CPoint(2400, 1200));
        }
    }
}

// Two lines within the press's reach: the nearer one takes the new point; at equal distances the
// one that comes first in stitch order.
TEST_F(PointEditStitches, TheNearerLineAndOnATieTheFirst) {
    const CPoint at = Dev(CPoint(1200, 600));
    const CPoint d = Design(at);
    // Within the two-pixel reach on both sides of the press.
    const int reach = std::abs(Design(CPoint(2, 2)).y - Design(CPoint(0, 0)).y) + 1;
    const int e = std::max(1, reach / 2 - 1);
    struct Case {
        int above, below; // the two lines' distances from the press
        int inserted;
        int y;
    };
    const Case cases[] = {
        {e, e, 1, d.y - e},         // a tie: the first line
        {e + 1, e, 3, d.y + e},     // the later line is nearer
        {e, e + 1, 1, d.y - e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above << " " << c.below);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        clock.Advance(1000);
        // Out along the upper line, down far to the right, back along the lower one.
        CEmbOne* stitches = StitchObject(
            {{SewSegStitch, {{0, d.y - c.above}, {2400, d.y - c.above}, {2400, d.y + c.below}, {0, d.y + c.below}}}});
        Target(stitches);
        ASSERT_EQ(stitches->HitTestPoint(at), -1);
        UiTest::Click(view, at);
        ASSERT_EQ(stitches->GetPointCount(), 5);
        EXPECT_EQ(Selected(), std::vector<int>{c.inserted});
        EXPECT_EQ(StitchPoint(stitches, c.inserted), CPoint(d.x, c.y));
    }
}

// An imported list with satin segments: the press finds the point by the object's own numbering,
// which counts the satin segment's points too.
TEST_F(PointEditStitches, SatinSegmentsAreNumberedAsTheObjectNumbersThem) {
    CEmbOne* stitches = ImportedStitchObject({{SewSegSatin11, {{0, 0}, {1200, 0}, {1200, 1200}}},
                                      {SewSegFeed, {{1200, 1200}, {2400, 1200}}},
                                      {SewSegStitch, {{2400, 1200}, {3600, 1200}}}});
    Target(stitches);
    ASSERT_EQ(stitches->GetPointCount(), 5);
    ASSERT_EQ(StitchPoint(stitches, 3), CPoint(2400, 1200));
    const CPoint at = Dev(CPoint(3000, 1200));
    UiTest::Click(view, at);
    ASSERT_EQ(stitches->GetPointCount(), 6);
    EXPECT_EQ(Selected(), std::vector<int>{4});
    EXPECT_EQ(StitchPoint(stitches, 4).y, 1200);
    EXPECT_EQ(StitchPoint(stitches, 4).x, Design(at).x);
    EXPECT_EQ(StitchPoint(stitches, 5), CPoint(3600, 1200));
    EXPECT_EQ(StitchPoint(stitches, 1), CPoint(1200, 0));
}

// Past 1000 selected points the drag shows the points' box moving instead of their lines: a
// diagonal from the first point shows with 1000, the box's far edge with 1001.
TEST_F(PointEditStitches, ADragOfManyPointsDrawsTheirBox) {
    for (const int n : {1000, 1001}) {
        SCOPED_TRACE(n);
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        clock.Advance(1000);
        // The first point at the left middle, the others up and down the right side; each turn
        // somewhere else, so that its press is no double click.
        const int x0 = n == 1000 ? 0 : 300;
        std::vector<CPoint> points{{x0, 600}};
        for (int i = 1; i < n; ++i)
            points.push_back(CPoint(x0 + 1200, i % 2 ? 0 : 1200));
        CEmbOne* stitches = StitchObject({{SewSegStitch, points}});
        Target(stitches);
        view->m_SelectPointArray.RemoveAll();
        for (int i = 0; i < n; ++i)
            view->m_SelectPointArray.Add(DWORD(i));
        view->Invalidate();
        UiTest::ProcessEvents();
        const CPoint from = Dev(points.front());
        const CPoint offset(7, 9);
        UiTest::Press(view, from);
        UiTest::ProcessEvents();
        const QImage before = UiTest::Grab(view);
        UiTest::Move(view, from + offset, MK_LBUTTON);
        const QImage during = UiTest::Grab(view);
        auto middle = [](CPoint a, CPoint b) { return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
        const CPoint diagonal = middle(from, Dev(points[1])) + offset; // the first line
        const CPoint bottom = middle(Dev(CPoint(x0, 1200)), Dev(CPoint(x0 + 1200, 1200))) + offset; // the box's edge
        if (n <= CSelpntTool::kStitchLinesLimit) {
            EXPECT_GT(ChangedAround(before, during, diagonal), 0);
            EXPECT_EQ(ChangedAround(before, during, bottom), 0);
        } else {
            EXPECT_EQ(ChangedAround(before, during, diagonal), 0);
            EXPECT_GT(ChangedAround(before, during, bottom), 0);
        }
        UiTest::Release(view, from + offset);
        ASSERT_EQ(UndoCount(), 1);
        const CPoint moved = Design(from + offset) - points.front();
        EXPECT_EQ(StitchPoint(stitches, 0), points.front() + moved);
        EXPECT_EQ(StitchPoint(stitches, n - 1), points.back() + moved);
    }
}

// A feed before the first stitch point has no point before it: a press on it selects point 0.
TEST_F(PointEditStitches, AFeedBeforeTheFirstPointSelectsPointZero) {
    CEmbOne* stitches = ImportedStitchObject({{SewSegFeed, {{-1200, 0}, {0, 0}}},
                                              {SewSegStitch, {{0, 0}, {1200, 0}, {1200, 1200}}}});
    Target(stitches);
    SelectPoints({2});
    UiTest::Click(view, Dev(CPoint(-600, 0)));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(stitches->GetPointCount(), 3);
    EXPECT_EQ(UndoCount(), 0);
}

} // namespace
