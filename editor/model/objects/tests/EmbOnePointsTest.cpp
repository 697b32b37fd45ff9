/*
 * Checks how points of a stitch object are found, moved, added and deleted by edit index, and how
 * its parts follow. Edit indexes count the points of the runs in part order and skip the feeds,
 * while the colour list counts segments, feeds included, so a new feed can shift a part's start.
 * The tests edit what Object() builds and compare the parts, the colour list and the point count.
 * Deletions also reach the host, which holds the sewing order, the beeps and the edit result.
 */
#include "ObjectsSupport.h"

#include "platform/core/base/Exceptions.h"

namespace {

// Part 0 (colour 20): two runs that a feed separated; part 1 (colour 30): one run; Object(true)
// adds part 2 (colour 40). Edit points: part 0 holds 0-5, part 1 6-9, part 2 10-11.
const char* const kTwoParts = "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)";

class StitchPointTest : public HostTest {
protected:
    // The constructor drops the feed, so three segments remain and the parts start at segments 0
    // and 2; the third part, if asked for, starts at 3.
    CEmbOne Object(bool third = false) {
        CSew sew = SewOf({Seg(20, {{0, 0}, {10, 0}, {20, 0}}), Feed(20, {20, 0}, {40, 0}),
                          Seg(20, {{40, 0}, {50, 0}, {60, 0}}), Seg(30, {{60, 10}, {70, 10}, {80, 10}, {90, 10}})});
        if (third)
            sew.InsertAt(sew.GetSize(), Seg(40, {{0, 20}, {10, 20}}));
        return StitchObject(design, DataOf(sew), 1);
    }

    static std::vector<CSewOrderElement> Order(const CSewOrderList& list) {
        std::vector<CSewOrderElement> entries;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            entries.push_back(list.GetNext(pos));
        return entries;
    }
};

TEST_F(StitchPointTest, PointsAreFoundAcrossRunsAndParts) {
    CEmbOne one = Object();
    ASSERT_EQ(Describe(one), kTwoParts);
    ASSERT_EQ(one.GetPointCount(), 10);
    const struct {
        int index;
        CPoint point;
        int part;
    } cases[] = {{0, {0, 0}, 0}, {3, {40, 0}, 0}, {5, {60, 0}, 0}, {6, {60, 10}, 1}, {9, {90, 10}, 1},
                 {10, {-1, -1}, -1}, {-1, {-1, -1}, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // An index outside 0-9 leaves the output arguments alone, so the -1 set here must survive
        // for 10 and -1.
        CPoint point(-1, -1);
        int part = -1;
        one.GetStitchPoint(c.index, point);
        one.GetPartOfPoint(c.index, part);
        EXPECT_EQ(point, c.point);
        EXPECT_EQ(part, c.part);
    }

    one.Move(100, 0);
    CPoint pos(-1, -1);
    one.GetPointPos(7, pos);
    EXPECT_EQ(pos, CPoint(170, 10));
    one.GetPointPos(10, pos);
    EXPECT_EQ(pos, CPoint(170, 10));

    // The 99 is a marker: asking for part 2, which does not exist, keeps the one entry, while part
    // 1 replaces it instead of adding to it.
    CDWordArray indexes = Indexes({99});
    one.SelectPartPoints(2, indexes);
    EXPECT_EQ(indexes.GetSize(), 1);
    one.SelectPartPoints(1, indexes);
    EXPECT_EQ(std::vector<DWORD>(indexes.begin(), indexes.end()), (std::vector<DWORD>{6, 7, 8, 9}));

    CRect rect;
    one.GetPointsDesignRect(Indexes({1, 7}), rect);
    EXPECT_EQ(rect, CRect(110, 0, 170, 10));
    EXPECT_THROW(one.GetPointsDesignRect(CDWordArray(), rect), CInvalidArgException);

    host.m_nScale = 2;
    CPoints moved;
    // The offset is added in design units before the scale divides: (110 + 2) / 2 = 56 and (0 + 4)
    // / 2 = 2. Added afterwards, it would give (57, 4).
    one.GetMovedPointsOnDevice(Indexes({1, 7}), 2, 4, moved);
    ASSERT_EQ(moved.GetSize(), 2);
    CPoint p;
    moved.GetAt(0, &p);
    EXPECT_EQ(p, CPoint(56, 2));
    moved.GetAt(1, &p);
    EXPECT_EQ(p, CPoint(86, 7));
}

TEST_F(StitchPointTest, MovingPointsMovesExactlyThoseAndDropsFeeds) {
    CSewSeg run = Seg(20, {});
    CPoints ten;
    for (int i = 0; i < 10; ++i)
        ten.Add(CPoint(10 * i, 0));
    run.SetPoints(ten);
    CEmbOne one = StitchObject(design, DataOf(SewOf({run})), 1);
    one.MoveStitchPoints(Indexes({0, 5}), 3, -2);
    EXPECT_EQ(Describe(one), "20:(3,-2 10,0 20,0 30,0 40,0 53,-2 60,0 70,0 80,0 90,0)");
    EXPECT_EQ(*one.GetShapeRect(), CRect(3, -2, 90, 0));

    // After a feed the indexes still count the needle points only; the feed is not kept.
    ASSERT_TRUE(one.InsertFeedSegment(4, CPoint(35, 5)));
    ASSERT_EQ(Describe(one), "20:(3,-2 10,0 20,0 30,0) 20:F(30,0 35,5) 20:(35,5 40,0 53,-2 60,0 70,0 80,0 90,0)");
    // Indexes 0-3 lie before the feed and 4 is (35, 5), so 5 is (40, 0). If the feed's two ends
    // counted, 5 would be the end of the feed.
    one.MoveStitchPoints(Indexes({5}), 1, 1);
    EXPECT_EQ(Describe(one), "20:(3,-2 10,0 20,0 30,0) 20:(35,5 41,1 53,-2 60,0 70,0 80,0 90,0)");

    EXPECT_THROW(one.MoveStitchPoints(CDWordArray(), 1, 1), CInvalidArgException);
}

TEST_F(StitchPointTest, MovingKeepsPartsOfOneColourApart) {
    CEmbOne one = StitchObject(
        design, DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}}), Seg(20, {{10, 0}, {20, 0}})})), 1, Indexes({0, 1}));
    // Points 1 and 2 share one place but belong to different parts, so both are named. No colour
    // change marks the border; it must be kept from the part starts.
    one.MoveStitchPoints(Indexes({1, 2}), 0, 5);
    EXPECT_EQ(Describe(one), "20:(0,0 10,5) | 20:(10,5 20,0)");
    EXPECT_EQ(one.GetColorList(), (CColorList{{0, 20}, {1, 20}}));
}

TEST_F(StitchPointTest, AddedPointsGoIntoTheRunThatHoldsTheIndex) {
    const struct {
        const char* name;
        int index;
        CPoint point;
        const char* parts;
    } cases[] = {
        {"inside a run", 1, {5, 5}, "20:(0,0 5,5 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)"},
        {"before a run's first point", 3, {30, 5},
         "20:(0,0 10,0 20,0) 20:(30,5 40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)"},
        {"before a part's first point", 6, {55, 10},
         "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(55,10 60,10 70,10 80,10 90,10)"},
        {"at the point count: after the last point", 10, {100, 20},
         "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10 100,20)"},
    };
    // An index on a run border names the first point of the later run, so 3 extends the second run
    // at its front, not the first at its end. The point count itself is accepted and appends to
    // the last run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbOne one = Object();
        one.AddStitchPoint(c.index, c.point);
        EXPECT_EQ(Describe(one), c.parts);
        EXPECT_EQ(one.GetPointCount(), 11);
        EXPECT_EQ(one.GetColorList(), (CColorList{{0, 20}, {2, 30}}));
    }
    CEmbOne one = Object();
    one.AddStitchPoint(10, CPoint(100, 20));
    EXPECT_EQ(*one.GetShapeRect(), CRect(0, 0, 100, 20));

    CEmbOne empty;
    // With no run to take the point, the call does nothing and does not throw.
    empty.AddStitchPoint(0, CPoint(1, 1));
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST_F(StitchPointTest, AFeedBreaksARunAndTheColourPartsFollow) {
    const struct {
        const char* name;
        int index;
        const char* parts;
        int points;
        int newPoint; // the edit index the new point gets
        CColorList colors;
    } cases[] = {
        {"after two points", 2,
         "20:(0,0 10,0) 20:F(10,0 5,5) 20:(5,5 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)", 11, 2,
         {{0, 20}, {4, 30}}},
        {"after one point, which lives on as the feed's start", 1,
         "20:F(0,0 5,5) 20:(5,5 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)", 10, 0,
         {{0, 20}, {3, 30}}},
        {"in the last part", 9,
         "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10) 30:F(80,10 5,5) 30:(5,5 90,10)", 11, 9,
         {{0, 20}, {2, 30}}},
    };
    // A break inside a run adds two segments, the feed and the rest of the run, so part 1 moves
    // from segment 2 to 4. After a single point the head of the run is too short to stay: one
    // segment is added (2 to 3), and the count stays 10 because one point goes to the feed as the
    // new one comes. A break in the last part moves no start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbOne one = Object();
        ASSERT_TRUE(one.InsertFeedSegment(c.index, CPoint(5, 5)));
        EXPECT_EQ(Describe(one), c.parts);
        EXPECT_EQ(one.GetPointCount(), c.points);
        EXPECT_EQ(one.GetColorList(), c.colors);
        CPoint point;
        one.GetStitchPoint(c.newPoint, point);
        EXPECT_EQ(point, CPoint(5, 5));
        // The design-space copy leaves the feed out.
        EXPECT_EQ(one.GetPartSew(0)->GetSize() + one.GetPartSew(1)->GetSize(), one.GetSew()->GetSize());
        for (int i = 0; i < one.GetSew()->GetSize(); ++i)
            EXPECT_NE(one.GetSew()->GetAt(i).GetType(), SewSegFeed);
    }

    // A segment's first point has no point before it to start the feed.
    for (int index : {0, 3, 6, 10, -1}) {
        SCOPED_TRACE(index);
        CEmbOne one = Object();
        EXPECT_FALSE(one.InsertFeedSegment(index, CPoint(5, 5)));
        EXPECT_EQ(Describe(one), kTwoParts);
    }
}

TEST_F(StitchPointTest, DeletingTheNewPointUndoesAFeed) {
    CEmbOne one = Object();
    ASSERT_TRUE(one.InsertFeedSegment(2, CPoint(5, 5)));
    // Without (5, 5) the run after the feed holds (20, 0) alone. It is joined to the run before
    // instead of vanishing, and part 1 starts at 2 again.
    ASSERT_TRUE(one.DeleteStitchPoints(Indexes({2})));
    EXPECT_EQ(Describe(one), kTwoParts);
    EXPECT_EQ(one.GetColorList(), (CColorList{{0, 20}, {2, 30}}));
}

TEST_F(StitchPointTest, DeletingPoints) {
    const struct {
        const char* name;
        std::vector<DWORD> points;
        const char* parts;
        CColorList colors;
    } cases[] = {
        {"the first point of a later run joins it to the run before", {3},
         "20:(0,0 10,0 20,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)", {{0, 20}, {1, 30}}},
        {"a run left with one point vanishes", {4, 5}, "20:(0,0 10,0 20,0) | 30:(60,10 70,10 80,10 90,10)",
         {{0, 20}, {1, 30}}},
        {"at a part border the parts stay apart", {5, 6},
         "20:(0,0 10,0 20,0) 20:(40,0 50,0) | 30:(70,10 80,10 90,10)", {{0, 20}, {2, 30}}},
        {"a part's first point does not join across parts", {6},
         "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 30:(70,10 80,10 90,10)", {{0, 20}, {2, 30}}},
        {"indexes past the end are ignored", {0, 12}, "20:(10,0 20,0) 20:(40,0 50,0 60,0) | 30:(60,10 70,10 80,10 90,10)",
         {{0, 20}, {2, 30}}},
    };
    // Losing its first point joins a run to the one before it in the same part, so {3} leaves one
    // run and part 1 starts at 1. Deleting 4 and 5 keeps the first point, (40, 0), so nothing is
    // joined and the lone point goes with its run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither 0 nor 1, so the 1 expected below must come from this deletion.
        host.m_nPointEditResult = -1;
        CEmbOne one = Object();
        CDWordArray points;
        for (DWORD p : c.points)
            points.Add(p);
        EXPECT_TRUE(one.DeleteStitchPoints(points));
        EXPECT_EQ(Describe(one), c.parts);
        EXPECT_EQ(one.GetColorList(), c.colors);
        EXPECT_EQ(host.m_nPointEditResult, 1);
    }
    EXPECT_EQ(host.m_nBeeps, 0);
}

TEST_F(StitchPointTest, AnEmptiedPartLeavesTheSewingOrder) {
    CEmbOne one = Object(true), other = Object();
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 2));
    host.m_SewOrder.AddTail(CSewOrderElement(&other, 1));
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 1));
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 0));

    // Part 1 loses its four points and its entry. Part 2 becomes part 1, and its entry is
    // renumbered in place; the other object's entry, also for a part 1, must stay.
    ASSERT_TRUE(one.DeleteStitchPoints(Indexes({6, 7, 8, 9})));
    EXPECT_EQ(Describe(one), "20:(0,0 10,0 20,0) 20:(40,0 50,0 60,0) | 40:(0,20 10,20)");
    EXPECT_EQ(one.GetColorList(), (CColorList{{0, 20}, {2, 40}}));
    EXPECT_EQ(Order(host.m_SewOrder), (std::vector<CSewOrderElement>{{&one, 1}, {&other, 1}, {&one, 0}}));
}

TEST_F(StitchPointTest, DeletingEveryPointIsRefused) {
    CEmbOne one = Object();
    host.m_SewOrder.AddTail(CSewOrderElement(&one, 0));
    // A refusal must leave the stitches and the sewing order entry as they were; the host learns
    // of it by a beep and the result 0.
    EXPECT_FALSE(one.DeleteStitchPoints(Indexes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
    EXPECT_EQ(host.m_nBeeps, 1);
    EXPECT_EQ(host.m_nPointEditResult, 0);
    EXPECT_EQ(Describe(one), kTwoParts);
    EXPECT_EQ(host.m_SewOrder.GetCount(), 1);

    // Nine of ten leave no run of two points either.
    EXPECT_FALSE(one.DeleteStitchPoints(Indexes({0, 1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(host.m_nBeeps, 2);
}

} // namespace
