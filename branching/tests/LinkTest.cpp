/*
 * Tests how a link between two columns keeps, cuts, turns round and attaches its run. The first
 * tests build a CFKLink by hand on small TestColumns and write it out through CreateConnectionRun.
 * The later ones pass two columns with runs between them through InputSew and look at the link
 * that joins them. Links built on hand-made columns are detached at the end of their test, which
 * takes them off the columns' lists before the locals are destroyed.
 */
#include "Letters.h"
#include "Support.h"

using letters::Pt;

namespace {

using Pieces = std::vector<std::vector<float>>;

// The x values of the runs written, one list per segment.
Pieces Written(const CFKLink& link, int reverse) {
    CFKSew out;
    link.CreateConnectionRun(&out, reverse);
    Pieces pieces;
    for (const CFKSewSeg* s : out) {
        // A written piece must carry the run flag and nothing else.
        EXPECT_EQ(s->m_Flags, FKSEG_RUN);
        pieces.emplace_back();
        // x is enough to identify a point, since RunOfEight lays its points along y = 0.
        for (const CFKFPoint& p : s->m_Points)
            pieces.back().push_back(p.x);
    }
    return pieces;
}

// Point i sits at x = i, so a written x is also the point's index in the original run. A feed f
// marks a jump after point f: feeds {2, 5} split the eight points into 0-2, 3-5 and 6-7.
CFKLink RunOfEight(std::vector<WORD> feeds, DWORD direction) {
    CFKLink link;
    for (int i = 0; i < 8; ++i)
        link.m_Run.Add(CFKFPoint(float(i), 0));
    for (WORD f : feeds)
        link.m_Feeds.Add(f);
    link.m_Flags = direction;
    return link;
}

// Column A up from (0, 0) to (0, 100), 20 wide; then the given segments; then column B.
std::unique_ptr<TestSet> Linked(const std::vector<CFKSewSeg*>& between, Pt bFrom, Pt bTo,
                                FKConnectType type = FKCONNECT_CLOSEST, int mixed = 0) {
    std::vector<CFKSewSeg*> segs{letters::Straight({0, 0}, {0, 100}, 20)};
    segs.insert(segs.end(), between.begin(), between.end());
    segs.push_back(letters::Straight(bFrom, bTo, 20));
    auto set = std::make_unique<TestSet>(3.0, type);
    // Set before InputSew, because that call joins separate runs into one run with feeds.
    set->SetIsUseFeedMixedRun(mixed);
    EXPECT_EQ(set->InputSew(letters::Sew(segs)), 1);
    return set;
}

// Link 1 is the one from column 0 to column 1. The reference points into the set, so callers keep
// the set's holder alive while they use it.
const CFKLink& Between(const TestSet& set) {
    return *set.GetLinks().at(1);
}

} // namespace

TEST(FKLink, ConnectionRunsAreCutAtTheFeeds) {
    // The direction decides the order of the pieces, while `reverse` turns the points inside each
    // piece and leaves that order alone. With no feeds the two cancel out: backward gives 7 to 0,
    // and reversing that one piece gives 0 to 7. Feed 6 leaves point 7 alone, and it is written
    // twice so that the run still has two points.
    const struct {
        const char* name;
        std::vector<WORD> feeds;
        DWORD direction;
        int reverse;
        Pieces pieces;
    } cases[] = {
        {"forward", {2, 5}, FKLINKF_FORWARD, 0, {{0, 1, 2}, {3, 4, 5}, {6, 7}}},
        {"forward, each reversed", {2, 5}, FKLINKF_FORWARD, 1, {{2, 1, 0}, {5, 4, 3}, {7, 6}}},
        {"backward", {2, 5}, FKLINKF_BACKWARD, 0, {{7, 6}, {5, 4, 3}, {2, 1, 0}}},
        {"a last point alone is doubled", {6}, FKLINKF_FORWARD, 0, {{0, 1, 2, 3, 4, 5, 6}, {7, 7}}},
        {"no feeds", {}, FKLINKF_BACKWARD, 1, {{0, 1, 2, 3, 4, 5, 6, 7}}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(Written(RunOfEight(t.feeds, t.direction), t.reverse), t.pieces);
    }
    // A link with an empty run writes no segment at all.
    EXPECT_TRUE(Written(CFKLink(), 0).empty());
}

TEST(FKLink, TurningABackwardLinkRound) {
    TestColumn a = Upright(10, {0, 10}), b = Upright(10, {20, 30});
    CFKLink forward = RunOfEight({2, 5}, FKLINKF_FORWARD);
    forward.SetColumn1LP(a.At(0, 0, 1));
    forward.SetColumn2LP(b.At(1, 0, 0));
    // A link that is already forward stays as it is: column 1 is still the child and the run still
    // starts at point 0.
    forward.ChageToDir12();
    EXPECT_EQ(forward.GetChild(), &a);
    EXPECT_EQ(forward.m_Run[0].x, 0);

    CFKLink backward = RunOfEight({2, 5}, FKLINKF_BACKWARD);
    backward.SetColumn1LP(a.At(0, 0, 1));
    backward.SetColumn2LP(b.At(1, 0, 0));
    backward.ChageToDir12();
    EXPECT_EQ(backward.GetChild(), &b);
    EXPECT_EQ(backward.GetParent(), &a);
    // Turning reverses the points and renumbers the feeds. The jump between old points 5 and 6 now
    // lies between new points 2 and 1, so feed 5 becomes 1 and, likewise, feed 2 becomes 4. In a
    // run of n points a feed f becomes n - 2 - f, and the list stays ascending.
    EXPECT_EQ(backward.m_Run[0].x, 7);
    ASSERT_EQ(backward.m_Feeds.GetSize(), 2);
    EXPECT_EQ(backward.m_Feeds[0], 1);
    EXPECT_EQ(backward.m_Feeds[1], 4);
    EXPECT_TRUE(backward.IsForward());
    EXPECT_FALSE(backward.m_Flags & FKLINKF_BACKWARD);
    // The same jumps, now written forward.
    EXPECT_EQ(Written(backward, 0), (Pieces{{7, 6}, {5, 4, 3}, {2, 1, 0}}));
    backward.Detach();
    forward.Detach();
}

TEST(FKLink, LinksAreListedOnTheColumnsOfTheirKind) {
    TestColumn a = Upright(10, {0, 10}), b = Upright(10, {20, 30});
    CFKLink link;
    // The kind is set before the ends, as it picks the list on which the columns enter the link.
    link.SetKind(FKLINK_UNDER);
    link.SetColumn1LP(a.At(0, 0, 1));
    link.SetColumn2LP(b.At(0, 0, 0));
    EXPECT_EQ(a.m_Links[FKLINK_UNDER].GetSize(), 1);
    EXPECT_EQ(b.m_Links[FKLINK_UNDER].GetSize(), 1);
    EXPECT_EQ(a.m_Links[FKLINK_INPUT].GetSize(), 0);
    // Moving one end onto the other column lists it there twice, once per end.
    link.SetColumn1LP(b.At(0, 0, 1));
    EXPECT_EQ(a.m_Links[FKLINK_UNDER].GetSize(), 0);
    EXPECT_EQ(b.m_Links[FKLINK_UNDER].GetSize(), 2);
    // Moving one end away must remove one of b's two entries, not both.
    link.SetColumn2LP(a.At(0, 0, 0));
    EXPECT_EQ(a.m_Links[FKLINK_UNDER].GetSize(), 1);
    EXPECT_EQ(b.m_Links[FKLINK_UNDER].GetSize(), 1);
    link.Detach();
    EXPECT_EQ(a.m_Links[FKLINK_UNDER].GetSize(), 0);
    EXPECT_EQ(b.m_Links[FKLINK_UNDER].GetSize(), 0);
}

TEST(FKLink, ARunFromCornerToCornerIsKept) {
    // A's vertex 4 is (10, 100), B's vertex 1 is (40, 100).
    const auto holder = Linked({letters::Run({{10, 100}, {25, 110}, {40, 100}})}, {50, 100}, {50, 200});
    const TestSet& set = *holder;
    const CFKLink& link = Between(set);
    EXPECT_TRUE(link.IsConnected());
    EXPECT_EQ(link.GetColumn1LP(), set.Column(0)->GetVertex4());
    EXPECT_EQ(link.GetColumn2LP(), set.Column(1)->GetVertex1());
    // Both run ends lie exactly on corners, so no point is added.
    EXPECT_EQ(link.m_Run.GetSize(), 3);
}

TEST(FKLink, ARunNearACornerAttachesThere) {
    // 4.5 = 1.5 x scale from vertex 3 at (-10, 100).
    const auto holder = Linked({letters::Run({{-10, 104.5f}, {15, 110}, {40, 100}})}, {50, 100}, {50, 200});
    const TestSet& set = *holder;
    const CFKLink& link = Between(set);
    EXPECT_EQ(link.GetColumn1LP(), set.Column(0)->GetVertex3());
    EXPECT_TRUE(link.IsConnected());
    // The corner is put in front of the three input points. The far end already lies on B's vertex
    // 1 and adds nothing.
    ASSERT_EQ(link.m_Run.GetSize(), 4);
    ExpectPoint(link.m_Run[0], -10, 100);
    ExpectPoint(link.m_Run[1], -10, 104.5f);
    ExpectPoint(link.GetColumn2LP().GetRealCoordinate(), 40, 100);
}

TEST(FKLink, ARunInsideTheNextColumnIsDropped) {
    // B lies across the top of A; the run lies wholly in B.
    const auto holder = Linked({letters::Run({{30, 90}, {60, 90}})}, {0, 90}, {100, 90});
    // B is 20 wide around y = 90, so it covers y from 80 to 100, and its rail 1 at y = 100 passes
    // through A's vertex 4.
    const TestSet& set = *holder;
    const CFKLink& link = Between(set);
    EXPECT_TRUE(link.m_Run.IsEmpty());
    EXPECT_TRUE(link.IsConnected());
    // A's vertex 4 lies on B's outline: both points there.
    ExpectPoint(link.GetColumn1LP().GetRealCoordinate(), 10, 100);
    ExpectPoint(link.GetColumn2LP().GetRealCoordinate(), 10, 100);
    EXPECT_EQ(link.GetColumn2LP().m_pColumn, set.Column(1));
}

TEST(FKLink, OnlyThePieceAfterTheLastFeedLeadsOn) {
    // Two runs a jump apart become one run with a feed (mixed runs); only the second leads on.
    const auto holder = Linked({letters::Run({{0, 110}, {0, 150}}), letters::Run({{60, 150}, {85, 105}})},
                               {100, 100}, {100, 200}, FKCONNECT_FURTHEST, 1);
    const TestSet& set = *holder;
    const CFKLink& link = Between(set);
    // The jump from (0, 150) to (60, 150) would be the feed. With the first run dropped, no feed
    // is left, and the two points of the second run plus the added one make three.
    EXPECT_EQ(link.m_Feeds.GetSize(), 0);
    ASSERT_EQ(link.m_Run.GetSize(), 3);
    ExpectPoint(link.m_Run[0], 60, 150);
    // The run ends 5 from B's outline: the nearest outline point is added.
    ExpectPoint(link.m_Run[2], 90, 105);
    // Its start is far from A: A is left at vertex 4, and the columns are not joined.
    EXPECT_EQ(link.GetColumn1LP(), set.Column(0)->GetVertex4());
    EXPECT_FALSE(link.IsConnected());
}

TEST(FKLink, RunsWithFeedsEndingAtTheNextColumnKeepTheirJumps) {
    const auto holder = Linked({letters::Run({{10, 100}, {10, 150}}), letters::Run({{40, 150}, {90, 100}})},
                               {100, 100}, {100, 200}, FKCONNECT_FURTHEST, 1);
    const TestSet& set = *holder;
    const CFKLink& link = Between(set);
    // Here the first run starts on A's vertex 4 and the second ends on B's vertex 1, so both are
    // kept. The jump follows point 1, the end of the first run, and because of it the columns do
    // not count as joined.
    ASSERT_EQ(link.m_Feeds.GetSize(), 1);
    EXPECT_EQ(link.m_Feeds[0], 1);
    EXPECT_EQ(link.m_Run.GetSize(), 4);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(link.GetColumn2LP(), set.Column(1)->GetVertex1());
}

TEST(FKLink, AnEntryRunLeadsIntoTheSecondColumn) {
    const struct {
        float width;
        std::vector<CFKFPoint> added;
    } cases[] = {
        {30, {{5, 5}, {15, 5}, {0, 0}}},
        {10, {{5, 5}, {5, 13}, {0, 0}}},
    };
    for (const auto& t : cases) {
        TestColumn c = Upright(t.width, Heights(100, 10));
        CFKLink link;
        link.m_Run.Add(CFKFPoint(-20, -20));
        link.SetColumn2LP(c.FirstPosition());
        link.CreateEntryRun();
        ASSERT_EQ(link.m_Run.GetSize(), 4) << t.width;
        for (size_t i = 0; i < t.added.size(); ++i)
            ExpectPoint(link.m_Run[INT_PTR(i) + 1], t.added[i].x, t.added[i].y);
        link.Detach();
    }
}
