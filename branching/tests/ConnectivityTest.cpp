/*
 * Tests how two columns of a set are joined and how a column is cut where another covers it.
 * InputSew builds the set, then IsConnected is asked for a point on each column and whether they
 * join directly, or a split replaces one column by two overlapping pieces and moves the links of
 * the chosen graph onto them. Coordinates are real units with a scale of 3, and an upward column
 * has rail 1 on its left. Columns are looked up by their place in the set, which shifts when
 * pieces are inserted.
 */
#include "branching/internal/FKGeometry.h"

#include "Letters.h"
#include "Support.h"

using letters::Pt;

namespace {

// Two columns in one set, as InputSew makes them.
std::unique_ptr<TestSet> Pair(CFKSewSeg* a, CFKSewSeg* b, FKConnectType type = FKCONNECT_CLOSEST) {
    auto set = std::make_unique<TestSet>(3.0, type);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    EXPECT_EQ(set->InputSew(letters::Sew({a, b})), 1);
    return set;
}

double Gap(const CFKCoPoint& a, const CFKCoPoint& b) {
    return fk::Distance(a.GetRealCoordinate(), b.GetRealCoordinate());
}

double Linear(const CFKCoPoint& p) {
    return p.m_Quad + double(p.m_Along);
}

} // namespace

TEST(FKConnectivity, ColumnsCloseEnoughAreConnectedDirectly) {
    const struct {
        const char* name;
        float bx;
        bool atCorners;
    } cases[] = {
        // 4.5 apart, 1.5 x scale; vertex 4 at (10, 100) lies 20.5 from vertex 1 at (-10, 104.5).
        {"apart at the corners", 0, false},
        // Vertex 1 of b at (10, 104.5): the corners are close as well.
        {"near at the corners", 20, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        auto holder =
            Pair(letters::Straight({0, 0}, {0, 100}, 20), letters::Straight({t.bx, 104.5f}, {t.bx, 200}, 20));
        TestSet& set = *holder;
        CFKCoPoint pa, pb;
        // Starts at the opposite of the expected value, so the check below also proves that
        // IsConnected writes it.
        int direct = 0;
        ASSERT_EQ(set.IsConnected(set.Column(0), set.Column(1), pa, pb, direct), 1);
        EXPECT_EQ(direct, 1);
        EXPECT_EQ(pa.m_pColumn, set.Column(0));
        EXPECT_EQ(pb.m_pColumn, set.Column(1));
        if (t.atCorners) {
            // When the corners are close too, they are preferred, so the exact end positions are
            // expected and not just a pair with the right gap.
            EXPECT_EQ(pa, set.Column(0)->GetVertex4());
            EXPECT_EQ(pb, set.Column(1)->GetVertex1());
        } else {
            EXPECT_NEAR(Gap(pa, pb), 4.5, 1e-3);
        }
    }
}

TEST(FKConnectivity, ColumnsFarApart) {
    // 15 apart: 5 x scale.
    for (FKConnectType type : {FKCONNECT_CLOSEST, FKCONNECT_DEFAULT}) {
        auto holder =
            Pair(letters::Straight({0, 0}, {0, 100}, 20), letters::Straight({0, 115}, {0, 200}, 20), type);
        TestSet& set = *holder;
        CFKCoPoint pa, pb;
        int direct = 1;
        // A result of 0 still fills in both points, and the checks below rely on that.
        ASSERT_EQ(set.IsConnected(set.Column(0), set.Column(1), pa, pb, direct), 0);
        EXPECT_EQ(direct, 0);
        EXPECT_NEAR(Gap(pa, pb), 15, 1e-3);
        if (type == FKCONNECT_CLOSEST) {
            // The nearest end-rung corners; on equal distances rail 2's.
            EXPECT_EQ(pa, set.Column(0)->GetVertex4());
            EXPECT_EQ(pb, set.Column(1)->GetVertex2());
        }
        EXPECT_FALSE(set.GetLinks()[1]->IsConnected());
    }
}

TEST(FKConnectivity, CrossingColumnsJoinWhereTheFirstLeavesTheOverlap) {
    TestSet set(3.0);
    ASSERT_EQ(set.InputSew(letters::LetterX()), 1);
    CFKColumn* a = set.Column(0);
    CFKColumn* b = set.Column(1);
    CFKCoPoint pa, pb;
    int direct = 1;
    // Overlapping columns are connected but not directly: the result is 1 while direct becomes 0,
    // and both points fall on the same spot.
    ASSERT_EQ(set.IsConnected(a, b, pa, pb, direct), 1);
    EXPECT_EQ(direct, 0);
    EXPECT_NEAR(Gap(pa, pb), 0, 1e-3);
    CFKFPoints oa, ob, crossings;
    a->GetBoundary(oa, nullptr, 0);
    b->GetBoundary(ob, nullptr, 0);
    fk::OutlineCrossings(oa, ob, crossings);
    ASSERT_EQ(crossings.GetSize(), 4);
    // No crossing may lie further along a than the chosen point, which makes it the last place
    // where a meets b's outline. The margin only absorbs rounding.
    for (const CFKFPoint& x : crossings)
        EXPECT_LE(Linear(a->Locate(x, 1)), Linear(pa) + 1e-6);
}

TEST(FKConnectivity, ARungInsideTheOtherColumn) {
    // b starts inside a: its first rung's corner nearest a's last rung joins them.
    auto holder = Pair(letters::Straight({0, 0}, {0, 100}, 40), letters::Straight({0, 50}, {100, 50}, 20));
    TestSet& set = *holder;
    CFKCoPoint pa, pb;
    int direct = 1;
    ASSERT_EQ(set.IsConnected(set.Column(0), set.Column(1), pa, pb, direct), 1);
    EXPECT_EQ(direct, 0);
    ExpectPoint(pa.GetRealCoordinate(), 0, 60);
    ExpectPoint(pb.GetRealCoordinate(), 0, 60);
    ExpectCoPoint(pb, 0, 0, 0);
}

TEST(FKSplitting, SmallOverlapsAreLeftAlone) {
    // 4 by 6: 24 square units.
    auto holder = Pair(letters::Straight({0, 0}, {0, 100}, 20), letters::Straight({6, 104}, {100, 104}, 20));
    TestSet& set = *holder;
    CFKColumn* a = set.Column(0);
    CFKLink link;
    link.SetKind(FKLINK_TOP);
    link.SetColumn1LP(a->FirstPosition());
    CFKLink* previous = nullptr;
    // A return of 0 means nothing was touched: no pieces were added and no link was made.
    EXPECT_EQ(set.SplitColumn1ByColumn2(a, set.Column(1), link, &previous), 0);
    EXPECT_EQ(set.GetColumns().size(), 2u);
    EXPECT_EQ(previous, nullptr);
    // The link is a local that was attached to a column of the set, so it is detached before it
    // goes.
    link.Detach();
}

TEST(FKSplitting, AColumnCoveredInTheMiddleIsCutAtTheCover) {
    // A bar across a's middle, from y = 40 to 60.
    auto holder = Pair(letters::Straight({0, 0}, {0, 100}, 20), letters::Straight({-30, 50}, {30, 50}, 20));
    TestSet& set = *holder;
    CFKColumn* a = set.Column(0);
    CFKLink link;
    link.SetKind(FKLINK_TOP);
    link.SetColumn1LP(a->FirstPosition());
    CFKLink* previous = nullptr;
    ASSERT_EQ(set.SplitColumn1ByColumn2(a, set.Column(1), link, &previous), 1);
    // The cut column stays in the set, marked as done, with its two pieces behind it. That makes
    // four columns, and the bar moves from place 1 to place 3.
    EXPECT_TRUE(a->TestFlag(FKCOL_DONE));
    ASSERT_EQ(set.GetColumns().size(), 4u);
    // The pieces come after the column: up to the cover's far edge, and from 4 before it on.
    CFKColumn* first = set.Column(1);
    CFKColumn* second = set.Column(2);
    // Numbers go on from the two input columns and do not follow the order in the set.
    EXPECT_EQ(first->GetNumber(), 3);
    EXPECT_NEAR(first->m_Rail1.Last().y, 60, 1e-3);
    EXPECT_NEAR(second->m_Rail1[0].y, 56, 1e-3);
    EXPECT_NEAR(second->m_Rail1.Last().y, 100, 1e-3);
    // The link passed in was placed on a's first position and now refers to the piece that holds
    // this start.
    EXPECT_EQ(link.GetColumn1LP().m_pColumn, first);
    // The covering column now leads into the first piece, and the second piece back to it.
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->GetChild(), set.Column(3));
    EXPECT_EQ(previous->GetParent(), first);
    EXPECT_TRUE(previous->IsConnected());
    link.Detach();
}

TEST(FKSplitting, PiecesOverlapAndTakeTheirLinks) {
    TestSet set(3.0);
    ASSERT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20)})), 1);
    CFKColumn* c = set.Column(0);
    CFKLink inStretch, beyond, other;
    inStretch.SetKind(FKLINK_TOP);
    beyond.SetKind(FKLINK_TOP);
    other.SetKind(FKLINK_UNDER);
    // Quads are 20 long here, so quad 2 starts at y = 40 and 0.4 of it adds 8.
    inStretch.SetColumn1LP(CFKCoPoint(c, 0, 2, 0.4f)); // y = 48
    beyond.SetColumn2LP(CFKCoPoint(c, 1, 3, 0.5f));    // y = 70
    other.SetColumn1LP(CFKCoPoint(c, 0, 3, 0.5f));
    CFKCoPoint out1, out2;
    set.SplitColumn(c, CFKCoPoint(c, 0.3f, 2, 0.5f), 1, FKLINK_TOP, out1, out2, 1);
    ASSERT_EQ(set.GetColumns().size(), 3u);
    CFKColumn* first = set.Column(1);
    CFKColumn* second = set.Column(2);
    EXPECT_NEAR(first->m_Rail1.Last().y, 50, 1e-3);
    // The cut is at y = 50 and the second piece starts 4 before it, so the stretch from 46 to 50
    // belongs to both.
    EXPECT_NEAR(second->m_Rail1[0].y, 46, 1e-3);
    EXPECT_EQ(out1, first->LastPosition(0.3f));
    EXPECT_EQ(out2, second->FirstPosition(0.3f));
    // y = 48 lies in the shared stretch, and such a link goes to the first piece. Its real point
    // must stay the same although it is now located on another column.
    EXPECT_EQ(inStretch.GetChild(), first);
    ExpectPoint(inStretch.GetColumn1LP().GetRealCoordinate(), -10, 48);
    EXPECT_EQ(beyond.GetParent(), second);
    ExpectPoint(beyond.GetColumn2LP().GetRealCoordinate(), 10, 70);
    // Only links of the graph named in the call move; this underlay link stays on the uncut
    // column.
    EXPECT_EQ(other.GetChild(), c);
    for (CFKLink* l : {&inStretch, &beyond, &other})
        l->Detach();
}
