#include "editor/model/attrrules/colours/EditChartCombos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which charts the two boxes show: "target/source", charts numbered as in the database
// (system 0..s-1, user s..).
std::string Shown(const CEditChartCombos& c) {
    return std::to_string(c.TargetChart()) + "/" + std::to_string(c.SourceChart());
}

// Every entry a box lists maps to a chart, the target box's to user charts only, and neither box
// lists the chart the other shows.
void ExpectConsistent(const CEditChartCombos& c) {
    for (int f : c.TargetEntries())
        EXPECT_NE(c.systemCharts + f, c.SourceChart());
    for (int f : c.SourceEntries())
        if (f < c.userCharts)
            EXPECT_NE(c.systemCharts + f, c.TargetChart());
}

TEST(EditChartCombosTest, OpeningShowsTheFirstUserAndTheFirstSystemChart) {
    CEditChartCombos c(3, 2);
    EXPECT_EQ(Shown(c), "3/0");
    EXPECT_EQ(c.TargetEntries(), (std::vector<int>{0, 1}));
    EXPECT_EQ(c.SourceEntries(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.sourceIndex, 1);
    ExpectConsistent(c);

    // No user charts: an empty target, the system charts alone as the source.
    CEditChartCombos none(3, 0);
    EXPECT_EQ(Shown(none), "-1/0");
    EXPECT_TRUE(none.TargetEntries().empty());
    EXPECT_EQ(none.SourceEntries(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(none.targetExcluded, -1);
}

TEST(EditChartCombosTest, ChoosingOneSideKeepsTheOtherOnItsChart) {
    CEditChartCombos c(2, 3); // user charts 2, 3, 4
    c.ChooseSource(0);        // user chart 1 (chart 3)
    EXPECT_EQ(Shown(c), "2/3");
    EXPECT_EQ(c.TargetEntries(), (std::vector<int>{0, 2}));
    ExpectConsistent(c);
    c.ChooseTarget(1); // user chart 2 (chart 4)
    EXPECT_EQ(Shown(c), "4/3");
    EXPECT_EQ(c.SourceEntries(), (std::vector<int>{0, 1, 3, 4}));
    ExpectConsistent(c);
    c.ChooseSource(2); // system chart 0, behind user charts 0 and 1
    EXPECT_EQ(Shown(c), "4/0");
    EXPECT_EQ(c.TargetEntries(), (std::vector<int>{0, 1, 2})); // a system chart excludes nothing
    ExpectConsistent(c);
    c.ChooseTarget(0);
    EXPECT_EQ(Shown(c), "2/0");
    ExpectConsistent(c);
}

TEST(EditChartCombosTest, ANewChartBecomesTheTargetAndTheSourceStays) {
    CEditChartCombos c(2, 2); // user charts 2, 3
    c.ChooseSource(0);        // user chart 1 (chart 3)
    ASSERT_EQ(Shown(c), "2/3");
    c.ChartAdded(); // the new chart is user chart 0 (chart 2); the others move to 3 and 4
    EXPECT_EQ(Shown(c), "2/4");
    EXPECT_EQ(c.targetIndex, 0);
    ExpectConsistent(c);

    CEditChartCombos fromSystem(2, 0);
    fromSystem.ChooseSource(1);
    fromSystem.ChartAdded();
    EXPECT_EQ(Shown(fromSystem), "2/1");
    ExpectConsistent(fromSystem);
}

TEST(EditChartCombosTest, DeletingTheTargetChart) {
    // The only user chart: both exclusions go, the source keeps its system chart.
    CEditChartCombos only(3, 1);
    only.ChooseSource(2); // system chart 2
    ASSERT_EQ(Shown(only), "3/2");
    only.TargetDeleted();
    EXPECT_EQ(only.targetExcluded, -1);
    EXPECT_EQ(only.sourceExcluded, -1);
    EXPECT_EQ(Shown(only), "-1/2");

    // With user charts left, the source moves off the chart that becomes the target.
    CEditChartCombos c(2, 3); // user charts 2, 3, 4
    c.ChooseSource(0);        // user chart 1
    c.TargetDeleted();        // user chart 0 goes; old user 1 would be the new 0 on both sides
    EXPECT_EQ(c.userCharts, 2);
    EXPECT_NE(c.TargetChart(), c.SourceChart());
    EXPECT_EQ(Shown(c), "2/3");
    ExpectConsistent(c);
}

} // namespace
