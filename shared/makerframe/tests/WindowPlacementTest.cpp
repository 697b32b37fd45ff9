#include "shared/makerframe/WindowPlacement.h"

#include "platform/core/base/RectText.h"
#include "platform/framework/Styles.h"

#include <gtest/gtest.h>

TEST(MakerWindowPlacement, FormatsAndReadsBack) {
    EXPECT_STREQ(RectText::Format(CRect(-4, 12, 316, 412)).GetString(), "-004 0012 0316 0412");
    const auto rect = RectText::Parse("-004 0012 0316 0412", RectText::Layout::Columns);
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, CRect(-4, 12, 316, 412));
}

TEST(MakerWindowPlacement, MalformedTextGivesNothing) {
    for (const char* text : {"", "0050", "0050 0000 0910", "00x0 0000 0910 0700", "0050 0000 0910 07000000",
                             "99999999999999999999"})
        EXPECT_FALSE(RectText::Parse(text, RectText::Layout::Columns)) << text;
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

// What a closing frame stores, for each show state, under either rule for a minimised window: the
// font maker's (RestoreToMaximised), and the editor's and the pattern maker's (AnyFlag).
TEST(MakerWindowPlacement, TheStoredValuesOfEachShowState) {
    using MakerPlacement::EMinimisedMaximised;
    struct Case {
        UINT showCmd, flags;
        EMinimisedMaximised rule;
        int icon, max;
    } cases[] = {
        {UINT(SW_SHOWNORMAL), 0, EMinimisedMaximised::RestoreToMaximised, 0, 0},
        {UINT(SW_SHOWNORMAL), 0, EMinimisedMaximised::AnyFlag, 0, 0},
        {UINT(SW_SHOWMAXIMIZED), 0, EMinimisedMaximised::RestoreToMaximised, 0, 1},
        {UINT(SW_SHOWMAXIMIZED), 0, EMinimisedMaximised::AnyFlag, 0, 1},
        {UINT(SW_SHOWMINIMIZED), 0, EMinimisedMaximised::RestoreToMaximised, 1, 0},
        {UINT(SW_SHOWMINIMIZED), 0, EMinimisedMaximised::AnyFlag, 1, 0},
        // Minimised from maximised: the two rules agree on the one flag the window reports.
        {UINT(SW_SHOWMINIMIZED), WPF_RESTORETOMAXIMIZED, EMinimisedMaximised::RestoreToMaximised, 1, 1},
        {UINT(SW_SHOWMINIMIZED), WPF_RESTORETOMAXIMIZED, EMinimisedMaximised::AnyFlag, 1, 1},
        // Another flag alone tells them apart.
        {UINT(SW_SHOWMINIMIZED), WPF_SETMINPOSITION, EMinimisedMaximised::RestoreToMaximised, 1, 0},
        {UINT(SW_SHOWMINIMIZED), WPF_SETMINPOSITION, EMinimisedMaximised::AnyFlag, 1, 1},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement{};
        placement.showCmd = c.showCmd;
        placement.flags = c.flags;
        placement.rcNormalPosition = CRect(50, 0, 910, 700);
        const MakerPlacement::StoredPlacement stored = MakerPlacement::ToStored(placement, c.rule);
        SCOPED_TRACE(testing::Message() << "show " << c.showCmd << " flags " << c.flags << " rule " << int(c.rule));
        EXPECT_STREQ(stored.rect.GetString(), "0050 0000 0910 0700");
        EXPECT_EQ(stored.icon, c.icon);
        EXPECT_EQ(stored.max, c.max);
    }
}

// What a start shows: maximised only for a window stored maximised and not minimised; a missing or
// malformed rectangle gives the fallback. The makers' rule and the tracing program's, where they
// differ: a rectangle without size and a "max" other than 0 or 1.
TEST(MakerWindowPlacement, TheShownPlacementOfTheStoredValues) {
    const CRect fallback(10, 0, 700, 700);
    const MakerPlacement::ReadRule makers{};
    const MakerPlacement::ReadRule tracer{true, true};
    const CString negative = RectText::Format(CRect(-8, 20, 1200, 900));
    struct Case {
        const char* rect;
        int icon, max;
        MakerPlacement::ReadRule rule;
        bool maximised;
        CRect shown;
    } cases[] = {
        {"0100 0050 0900 0650", 0, 0, makers, false, CRect(100, 50, 900, 650)},
        {"0100 0050 0900 0650", 0, 1, makers, true, CRect(100, 50, 900, 650)},
        {"0100 0050 0900 0650", 1, 1, makers, false, CRect(100, 50, 900, 650)},
        {"0100 0050 0900 0650", 1, 0, makers, false, CRect(100, 50, 900, 650)},
        {"", 0, 1, makers, true, fallback},
        {"0100 0050 09x0 0650", 0, 0, makers, false, fallback},
        {"0100 0050 0900 0650", 0, 2, makers, true, CRect(100, 50, 900, 650)},
        // The tracing program's frame.
        {"0010 0000 0930 0700", 0, 0, tracer, false, CRect(10, 0, 930, 700)},
        {negative, 0, 1, tracer, true, CRect(-8, 20, 1200, 900)},
        {"0010 0000 0930 0700", 1, 1, tracer, false, CRect(10, 0, 930, 700)},
        {"0010 0000 0930 0700", 0, 2, tracer, false, CRect(10, 0, 930, 700)},
        {"", 0, 0, tracer, false, fallback},
        {"10 0 930 700", 0, 0, tracer, false, fallback},
        {"0010 0000 0930", 0, 0, tracer, false, fallback},
        {"0930 0000 0010 0700", 0, 0, tracer, false, fallback},
        {"0010 0700 0930 0700", 0, 0, tracer, false, fallback},
        {"00a0 0000 0930 0700", 0, 0, tracer, false, fallback},
    };
    for (const Case& c : cases) {
        const WINDOWPLACEMENT placement = MakerPlacement::FromStored(c.rect, c.icon, c.max, fallback, c.rule);
        SCOPED_TRACE(testing::Message() << c.rect << " icon " << c.icon << " max " << c.max << " size required "
                                        << c.rule.sizeRequired);
        EXPECT_EQ(CRect(placement.rcNormalPosition), c.shown);
        EXPECT_EQ(placement.showCmd, UINT(c.maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
        EXPECT_EQ(placement.flags, c.maximised ? WPF_RESTORETOMAXIMIZED : 0u);
        // The editor makes its normal rectangle by its own rule and takes the show state alone,
        // by the same rule of the stored values.
        const WINDOWPLACEMENT chosen = MakerPlacement::FromStored(c.shown, c.icon, c.max, c.rule);
        EXPECT_EQ(CRect(chosen.rcNormalPosition), c.shown);
        EXPECT_EQ(chosen.showCmd, placement.showCmd);
        EXPECT_EQ(chosen.flags, placement.flags);
        EXPECT_EQ(chosen.length, UINT(sizeof(WINDOWPLACEMENT)));
    }
}
