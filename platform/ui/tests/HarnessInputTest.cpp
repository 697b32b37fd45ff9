// The harness's input that only a held key shows: Alt read as held while the mouse input is
// handled, a key's auto-repeat in its flags, and the tick clock a test sets.
#include "platform/ui/testing/UiTest.h"

#include "platform/os/time/Clock.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HeldKeysWnd : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "held keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0);
    }
    std::vector<UINT> m_keyFlags;
    std::vector<bool> m_altHeld;

protected:
    void OnKeyDown(UINT, UINT, UINT flags) { m_keyFlags.push_back(flags); }
    void OnLButtonDown(UINT, CPoint) { m_altHeld.push_back(GetKeyState(VK_MENU) < 0); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HeldKeysWnd, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class HarnessInput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Make()); }
    void TearDown() override { window.DestroyWindow(); }
    HeldKeysWnd window;
};

TEST_F(HarnessInput, AltIsHeldDuringTheMouseInputThatCarriesIt) {
    UiTest::Click(&window, CPoint(20, 20), UiTest::Button::Left, UiTest::kAlt);
    UiTest::Click(&window, CPoint(20, 20));
    EXPECT_EQ(window.m_altHeld, (std::vector<bool>{true, false}));
}

TEST_F(HarnessInput, AHeldKeyRepeatsWithTheRepeatBit) {
    window.SetFocus();
    UiTest::KeyHeld(&window, VK_LEFT, 2);
    ASSERT_EQ(window.m_keyFlags.size(), 3u);
    EXPECT_EQ(window.m_keyFlags[0] & 0x4000u, 0u);
    EXPECT_NE(window.m_keyFlags[1] & 0x4000u, 0u);
    EXPECT_NE(window.m_keyFlags[2] & 0x4000u, 0u);
}

TEST(HarnessTickClock, TheTickStandsStillUntilTheTestMovesIt) {
    UiTest::TickClock clock(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
    UiTest::ProcessEvents();
    EXPECT_EQ(GetTickCount(), 5000u);
    clock.Advance(81);
    EXPECT_EQ(GetTickCount(), 5081u);
}

} // namespace
