/*
 * Feeds stitch segments to InputSew and checks what it builds: the cleaned columns, the chain of
 * links around them, and the entry and exit points of the letter. Columns without area or with too
 * few rungs turn into runs, and runs are merged into the link between their neighbouring columns,
 * depending on the connection type and the mixed-run setting. Further tests cover input that is
 * refused and the way DecideConnectPoint sets the exit of one letter and the entry of the next.
 * Those two letters must both have been read before they are connected.
 */
#include "Letters.h"
#include "Support.h"

#include <limits>

using letters::Pt;

namespace {

// Counts instead of merely finding, so a doubled point shows up. Equality is that of the points
// themselves, within a thousandth.
int CountOf(const CFKFPoints& points, const CFKFPoint& p) {
    int n = 0;
    for (const CFKFPoint& q : points)
        n += q == p;
    return n;
}

} // namespace

TEST(FKInputSew, NoColumnNoSet) {
    TestSet runsOnly;
    // A return of 0 leaves a set without columns but with a single link, and Convert must cope
    // with that and add nothing.
    EXPECT_EQ(runsOnly.InputSew(letters::Sew({letters::Run({{0, 0}, {10, 0}}), letters::Run({{5, 5}})})), 0);
    EXPECT_EQ(runsOnly.GetColumns().size(), 0u);
    EXPECT_EQ(runsOnly.GetLinks().size(), 1u);
    CFKSew out;
    runsOnly.Convert(&out);
    EXPECT_EQ(out.GetSize(), 0);

    TestSet empty;
    EXPECT_EQ(empty.InputSew(CFKSew()), 0);
}

TEST(FKInputSew, ColumnsAndTheirLinks) {
    TestSet set;
    ASSERT_EQ(set.InputSew(letters::LetterT()), 1);
    ASSERT_EQ(set.GetColumns().size(), 2u);
    EXPECT_EQ(set.Column(0)->GetNumber(), 1);
    EXPECT_EQ(set.Column(1)->GetNumber(), 2);
    EXPECT_FALSE(set.Column(0)->TestFlag(FKCOL_DONE | FKCOL_NO_UNDERLAY | FKCOL_SELF_CROSSING));
    // There is one link more than there are columns: one before the first, one between the two,
    // and one after the last. A link's child is the column it comes from and its parent the column
    // it leads to, so the outer links have a null on their open side.
    ASSERT_EQ(set.GetLinks().size(), 3u);
    EXPECT_EQ(set.GetFirstLink(), set.GetLinks()[0].get());
    EXPECT_EQ(set.GetLastLink(), set.GetLinks()[2].get());
    EXPECT_EQ(set.GetFirstLink()->GetChild(), nullptr);
    EXPECT_EQ(set.GetFirstLink()->GetParent(), set.Column(0));
    EXPECT_EQ(set.GetLastLink()->GetChild(), set.Column(1));
    EXPECT_EQ(set.GetLastLink()->GetParent(), nullptr);
    // The stem's top rung lies in the bar: they join at its corner nearest the bar's start.
    const CFKLink& link = *set.GetLinks()[1];
    EXPECT_TRUE(link.IsConnected());
    ExpectPoint(link.GetColumn1LP().GetRealCoordinate(), -15, 285);
    ExpectPoint(link.GetColumn2LP().GetRealCoordinate(), -15, 285);
    // Entry on rail 1 of the first rung, exit on rail 2 of the last.
    ExpectPoint(set.GetEntryPoint(), -15, 0);
    ExpectPoint(set.GetExitPoint(), 100, 270);
}

TEST(FKInputSew, RailsOfEntryAndExit) {
    // The rails of entry and exit are chosen independently. Rail 1 is at x = -10 and rail 2 at x =
    // 10, so the sign of each x shows which one was taken.
    const struct {
        DWORD flags;
        float entryX, exitX;
    } cases[] = {
        {FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL1, -10, -10},
        {FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL2, 10, 10},
        {FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL1, 10, -10},
    };
    for (const auto& t : cases) {
        TestSet set;
        ASSERT_EQ(set.InputSew(
                      letters::Sew({letters::Column({{{-10, 0}, {10, 0}}, {{-10, 50}, {10, 50}}}, t.flags)})),
                  1);
        ExpectPoint(set.GetEntryPoint(), t.entryX, 0);
        ExpectPoint(set.GetExitPoint(), t.exitX, 50);
    }
}

TEST(FKInputSew, FlatAndRepeatedRungsAreCleanedAway) {
    // Repeated rungs are skipped; flat quads at the start go, and the entry moves to rail 1.
    TestSet set;
    // Six rungs go in. The first is a single point at the height of the second, so the quad
    // between them has no area, and two others repeat their predecessor. The rungs at y = 0, 20
    // and 40 remain.
    ASSERT_EQ(
        set.InputSew(letters::Sew({letters::Column({{{0, 0}, {0, 0}},
                                                    {{-10, 0}, {10, 0}},
                                                    {{-10, 0}, {10, 0}},
                                                    {{-10, 20}, {10, 20}},
                                                    {{-10, 40}, {10, 40}},
                                                    {{-10, 40}, {10, 40}}},
                                                   FKSEG_COLUMN | FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL2)})),
        1);
    const CFKColumn& c = *set.Column(0);
    ASSERT_EQ(c.GetRungCount(), 3);
    ExpectPoint(c.m_Rail1[0], -10, 0);
    // The flags asked for rail 2, but the start of the column was cut off, so the entry is on rail
    // 1. The end lost only a repeated rung and keeps rail 2.
    ExpectPoint(set.GetEntryPoint(), -10, 0);
    ExpectPoint(set.GetExitPoint(), 10, 40);
}

TEST(FKInputSew, AFlatColumnBecomesARunBetweenItsNeighbours) {
    // Every point has y = 200, so none of the quads has any area.
    CFKSewSeg* flat =
        letters::Column({{{100, 200}, {110, 200}}, {{120, 200}, {130, 200}}, {{140, 200}, {150, 200}}});
    TestSet set(3.0, FKCONNECT_DEFAULT);
    ASSERT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20), flat,
                                         letters::Straight({300, 0}, {300, 100}, 20)})),
              1);
    // The flat segment makes neither a column nor a link of its own; its points go into the link
    // between the two real columns.
    ASSERT_EQ(set.GetColumns().size(), 2u);
    ASSERT_EQ(set.GetLinks().size(), 3u);
    const CFKLink& link = *set.GetLinks()[1];
    EXPECT_EQ(link.GetChild(), set.Column(0));
    EXPECT_EQ(link.GetParent(), set.Column(1));
    // Its first point as read, the points that became first, its last point as read.
    for (const CFKFPoint& p :
         {CFKFPoint(100, 200), CFKFPoint(120, 200), CFKFPoint(140, 200), CFKFPoint(150, 200)})
        EXPECT_EQ(CountOf(link.m_Run, p), 1) << p.x;
    EXPECT_EQ(CountOf(link.m_Run, CFKFPoint(110, 200)), 0);
}

TEST(FKInputSew, ColumnsOfOneRungOrOddPoints) {
    // One rung: a run. A trailing point without its partner is left out.
    CFKSewSeg* odd = letters::Column({{{-10, 0}, {10, 0}}, {{-10, 50}, {10, 50}}});
    // This fifth point has no partner on rail 2, so the column still has two rungs.
    odd->m_Points.Add(CFKFPoint(99, 99));
    TestSet set(3.0, FKCONNECT_DEFAULT);
    ASSERT_EQ(set.InputSew(letters::Sew({letters::Column({{{-10, -50}, {10, -50}}}), odd})), 1);
    ASSERT_EQ(set.GetColumns().size(), 1u);
    EXPECT_EQ(set.Column(0)->GetRungCount(), 2);
    // The one-rung segment comes before the only real column, so its run belongs to the first
    // link.
    EXPECT_GT(set.GetFirstLink()->m_Run.GetSize(), 0);
    CFKSew out;
    set.Convert(&out);
    EXPECT_GT(out.GetSize(), 0);
}

TEST(FKInputSew, OnePointRunsAreDoubled) {
    TestSet set(3.0, FKCONNECT_DEFAULT);
    ASSERT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20), letters::Run({{50, 150}}),
                                         letters::Straight({100, 0}, {100, 100}, 20)})),
              1);
    // Doubling gives the run a start and an end, even though they coincide.
    EXPECT_EQ(CountOf(set.GetLinks()[1]->m_Run, CFKFPoint(50, 150)), 2);
}

TEST(FKInputSew, RunsBetweenColumnsMergeIntoTheirLink) {
    // A first run from (-5, 160), then a second one a gap after its end that ends on B's vertex 1.
    const struct {
        const char* name;
        int mixed;
        FKConnectType type;
        float firstLength, gap;
        bool firstKept, feed;
    } cases[] = {
        {"mixed: a jump between long runs is a feed", 1, FKCONNECT_FURTHEST, 40, 20, true, true},
        {"mixed: a short run gives way", 1, FKCONNECT_DEFAULT, 20, 20, false, false},
        {"mixed: close runs join", 1, FKCONNECT_FURTHEST, 40, 5, true, false},
        {"not mixed: a jump drops the first", 0, FKCONNECT_FURTHEST, 40, 20, false, false},
        {"not mixed: close runs join", 0, FKCONNECT_FURTHEST, 40, 5, true, false},
        {"mixed with closest pair: as not mixed", 1, FKCONNECT_CLOSEST, 40, 20, false, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        TestSet set(3.0, t.type);
        // Has to come before InputSew, which does the merging.
        set.SetIsUseFeedMixedRun(t.mixed);
        // With a length of 40 and a gap of 20 the first run ends at x = 35 and the second starts
        // at x = 55.
        const Pt end{-5 + t.firstLength, 160}, second{end.x + t.gap, 160};
        ASSERT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20),
                                             letters::Run({{-5, 160}, end}), letters::Run({second, {190, 0}}),
                                             letters::Straight({200, 0}, {200, 100}, 20)})),
                  1);
        const CFKLink& link = *set.GetLinks()[1];
        // The second run must survive in each case; only the first may be dropped.
        EXPECT_EQ(CountOf(link.m_Run, CFKFPoint(-5, 160)) == 1, t.firstKept);
        EXPECT_EQ(CountOf(link.m_Run, CFKFPoint(second.x, second.y)), 1);
        EXPECT_EQ(link.m_Feeds.GetSize(), t.feed ? 1 : 0);
    }
}

TEST(FKInputSew, OutsideInputThatIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        TestSet set;
        EXPECT_EQ(set.InputSew(letters::Sew({letters::Column({{{0, 0}, {10, 0}}, {{nan, 10}, {10, 10}}})})),
                  0);
    }
    {
        TestSet set;
        // Steps of 1e6 keep the number of rungs small, so this case is about the size of the
        // coordinates.
        EXPECT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 1e7f}, 20, 1e6f)})), 0);
    }
    {
        std::vector<CFKSewSeg*> many;
        // The loop includes its limit, which makes one column too many. Each column has some area,
        // so none of them is turned into a run instead.
        for (int i = 0; i <= CFKColumnSet::kMaxColumns; ++i)
            many.push_back(
                letters::Column({{{float(i), 0}, {float(i), 10}}, {{float(i), 20}, {float(i) + 5, 20}}}));
        TestSet set;
        EXPECT_EQ(set.InputSew(letters::Sew(many)), 0);
    }
    {
        TestSet set;
        // The reverse of the large coordinates above: moderate values, but a step of 1 makes about
        // 30000 rungs in a single column.
        EXPECT_EQ(set.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 30000}, 20, 1)})), 0);
    }
    {
        // Null segments are passed over.
        CFKSew sew = letters::LetterI();
        // Added directly because AddCopy needs a real segment. Deleting a null pointer does
        // nothing, so the list can still be emptied.
        sew.Add(nullptr);
        TestSet set;
        EXPECT_EQ(set.InputSew(sew), 1);
    }
}

TEST(FKConnectPoints, DefaultsClosestAndFurthest) {
    // Letter A up from (0, 0); letter B beside its upper half, sharing the edge x = 10.
    auto make = [](TestSet& a, TestSet& b) {
        // A failing ASSERT leaves only this lambda, not the test that called it.
        ASSERT_EQ(a.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20)})), 1);
        ASSERT_EQ(b.InputSew(letters::Sew({letters::Straight({25, 50}, {25, 150}, 30)})), 1);
    };
    {
        TestSet a(3.0, FKCONNECT_DEFAULT), b(3.0, FKCONNECT_DEFAULT);
        make(a, b);
        a.DecideConnectPoint(b);
        // By default the letters keep their own ends: A is left where its last link starts, and B
        // is entered where its first link arrives.
        EXPECT_EQ(a.GetExitCoPoint(), a.GetLastLink()->GetColumn1LP());
        EXPECT_EQ(b.GetEntryCoPoint(), b.GetFirstLink()->GetColumn2LP());
    }
    {
        TestSet a(3.0, FKCONNECT_CLOSEST), b(3.0, FKCONNECT_CLOSEST);
        make(a, b);
        // The letters touch all along x = 10 from y = 50 to 100. Going up rail 1 and down rail 2,
        // A's outline reaches (10, 100) as its first point at distance 0, and later pairs would
        // have to be strictly nearer.
        a.DecideConnectPoint(b);
        // Where the outlines touch.
        ExpectPoint(a.GetExitPoint(), 10, 100);
        ExpectPoint(b.GetEntryPoint(), 10, 100);
        EXPECT_EQ(a.GetExitCoPoint().m_pColumn, a.Column(0));
        EXPECT_EQ(b.GetEntryCoPoint().m_pColumn, b.Column(0));
    }
    {
        TestSet a(3.0, FKCONNECT_FURTHEST), b(3.0, FKCONNECT_FURTHEST);
        ASSERT_EQ(a.InputSew(letters::Sew({letters::Straight({0, 0}, {0, 100}, 20)})), 1);
        ASSERT_EQ(b.InputSew(letters::Sew({letters::Straight({100, 0}, {100, 100}, 20)})), 1);
        // The corners (-10, 0) and (-10, 100) are both 100 from B's near side, so the result also
        // fixes which of the two is taken.
        a.DecideConnectPoint(b);
        // A leaves from its corner farthest from B, B is entered at its point nearest A.
        ExpectPoint(a.GetExitPoint(), -10, 0);
        // The entry is chosen by its distance to A as a whole and not to the exit point; from
        // (-10, 0) the nearest point of B would be (90, 0).
        ExpectPoint(b.GetEntryPoint(), 90, 100);
    }
}
