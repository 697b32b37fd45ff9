#include "shared/makerframe/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(MakerWindowPlacement, FormatsAndReadsBack) {
    EXPECT_STREQ(MakerPlacement::FormatRect(CRect(-4, 12, 316, 412)).GetString(), "-004 0012 0316 0412");
    const auto rect = MakerPlacement::ParseRect("-004 0012 0316 0412");
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, CRect(-4, 12, 316, 412));
}

TEST(MakerWindowPlacement, MalformedTextGivesNothing) {
    for (const char* text : {"", "0050", "0050 0000 0910", "00x0 0000 0910 0700", "0050 0000 0910 07000000",
                             "99999999999999999999"})
        EXPECT_FALSE(MakerPlacement::ParseRect(text)) << text;
}

TEST(MakerWindowPlacement, ShiftsIntoTheWorkArea) {
    const CRect work(0, 0, 1000, 800);
    struct Case {
        CRect in, out;
    } cases[] = {
        {CRect(900, 10, 1100, 110), CRect(800, 10, 1000, 110)},
        {CRect(10, 750, 110, 850), CRect(10, 700, 110, 800)},
        {CRect(-50, -20, 50, 80), CRect(0, 0, 100, 100)},
        {CRect(110, 110, 10, 10), CRect(10, 10, 110, 110)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakerPlacement::ShiftIntoWorkArea(c.in, work), c.out);
}
