/*
 * Checks the rules behind the colour list dialog: fitting and parsing its stored rectangle, the
 * order of charts in the combo box, and finding a colour id across charts. The first three work on
 * plain values; the last uses the small colour database and changes its current chart on the way.
 */
#include "editor/model/attrrules/colours/ChartComboOrder.h"
#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "ColorRulesFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourListDlgRulesTest, StoredRectangleIsFittedIntoTheWorkArea) {
    const CRect work(0, 0, 1024, 740);
    const struct {
        // The rectangle is moved and never resized. The last one is 1150 wide: aligned right it
        // would start at 1024 - 1150 = -126, so the left edge is put at 0 and the right side
        // overhangs.
        CRect stored, fitted;
    } cases[] = {
        {CRect(100, 50, 600, 550), CRect(100, 50, 600, 550)},
        {CRect(900, 50, 1400, 550), CRect(524, 50, 1024, 550)},  // left by 376
        {CRect(-20, -10, 480, 490), CRect(0, 0, 500, 500)},      // right 20, down 10
        {CRect(100, 600, 300, 800), CRect(100, 540, 300, 740)},  // up by 60
        {CRect(-50, -50, 1100, 800), CRect(0, 0, 1150, 850)},    // larger: left and top edges win
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitRectToWorkArea(c.stored, work), c.fitted);
}

TEST(ColourListDlgRulesTest, StoredTextIsSplitOnBlanksAndChecked) {
    const struct {
        const char* text;
        bool valid;
        CRect rect;
    } cases[] = {
        {"0100 0050 0600 0550", true, CRect(100, 50, 600, 550)},
        {"-020 -005 0480 0490", true, CRect(-20, -5, 480, 490)},
        {"  12   34 560  780 ", true, CRect(12, 34, 560, 780)},
        {"-1234 0050 0600 0550", true, CRect(-1234, 50, 600, 550)}, // wider than the fixed offsets
        {"", false, {}},
        {"0100 0050 0600", false, {}},
        {"0100 0050 0600 0550 0001", false, {}},
        {"0100 0050 0600 05x0", false, {}},
        {"+100 0050 0600 0550", false, {}},
        {"0600 0050 0100 0550", false, {}}, // no width
        {"0100 0550 0600 0550", false, {}}, // no height
        {"99999999999 0 1 1", false, {}},
    };
    for (const auto& c : cases) {
        // These values are a marker: a text that is refused must leave the caller's rectangle as
        // it was.
        CRect rect(1, 2, 3, 4);
        EXPECT_EQ(ParseColDlgRect(c.text, rect) != FALSE, c.valid) << c.text;
        EXPECT_EQ(rect, c.valid ? c.rect : CRect(1, 2, 3, 4)) << c.text;
    }
}

TEST(ColourListDlgRulesTest, ChartComboListsUserChartsFirst) {
    // Three system charts, two user charts (3 and 4).
    const int combo[] = {3, 4, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ComboIndexToChart(i, 3, 2), combo[i]);
        EXPECT_EQ(ChartToComboIndex(combo[i], 3, 2), i);
    }
    EXPECT_EQ(ComboIndexToChart(-1, 3, 2), -1);
    EXPECT_EQ(ChartToComboIndex(-1, 3, 2), -1);
}

TEST(ColourListDlgRulesTest, ColourIdsAreFoundInTheCurrentThenUserThenSystemCharts) {
    CColData db;
    FillColorRulesDatabase(db);
    int index = -1;
    EXPECT_TRUE(FindColorIdInChart(202, &db, 0, &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindColorIdInChart(300, &db, 0, &index));
    // On a miss the index ends at the chart's colour count, 3, so it is no valid position and the
    // result has to be tested first.
    EXPECT_EQ(index, 3);

    // 201 is in system chart 0 and, copied, in user chart 2.
    EXPECT_EQ(FindColorIdInCharts(201, &db, &index), 0); // current
    // Chart 1 lacks 201, so the search goes on past the current chart.
    db.SetCurrentChart(1);
    EXPECT_EQ(FindColorIdInCharts(201, &db, &index), 2); // user before system
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindColorIdInCharts(211, &db, &index), 1);
    EXPECT_EQ(FindColorIdInCharts(999, &db, &index), -1);
}

} // namespace
