#include "shared/controls/MakerStylePage.h"

#include <gtest/gtest.h>

namespace {

// The font maker's table: blue, black, silver and aqua with their style numbers.
const makerframe::StyleTable kTable{2070, 2071, 2072, {{{2123, 2058, 0}, {2124, 2059, 1}, {2125, 2060, 3}, {2126, 2061, 2}}}, 3};

} // namespace

TEST(MakerStylePage, PositionsAndLooks) {
    makerframe::COptionPageStyle page(kTable, {});
    // The third entry is the silver look with style number 3.
    EXPECT_EQ(page.EntryOf(2).look, 2060);
    EXPECT_EQ(page.EntryOf(2).style, 3);
    // No selection, or another position, gives the fallback entry.
    for (int position : {-1, 4, 9}) {
        EXPECT_EQ(page.EntryOf(position).look, 2061) << position;
        EXPECT_EQ(page.EntryOf(position).style, 2) << position;
    }
    EXPECT_EQ(page.PositionOf(2059), 1);
    // A look outside the table selects nothing.
    EXPECT_EQ(page.PositionOf(2053), 4);
}
