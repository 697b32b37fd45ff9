// The harness's input that only a held key shows: Alt read as held while the mouse input is
// handled, a key's auto-repeat in its flags, the tick clock a test sets, the window a press
// makes active, and the hand's click into another window while a press is still being handled.
#include "platform/ui/testing/Hand.h"
#include "platform/ui/testing/UiTest.h"

#include "platform/os/time/Clock.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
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

// A window whose press handling runs the action (as a message box shown from it would) and
// counts the presses and releases it gets.
class PressingWnd : public CWnd {
public:
    BOOL Make(const CRect& at, const char* title) {
        return CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, at, nullptr, 0);
    }
    std::function<void()> m_whilePressed;
    int m_presses = 0;
    int m_releases = 0;

protected:
    void OnLButtonDown(UINT, CPoint) {
        ++m_presses;
        if (std::function<void()> action = std::move(m_whilePressed))
            action();
    }
    void OnLButtonUp(UINT, CPoint) { ++m_releases; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PressingWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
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

TEST(HarnessHand, AClickWhileAPressIsStillHandledGoesToTheWindowItPointsAt) {
    PressingWnd first, box;
    ASSERT_TRUE(first.Make(CRect(0, 0, 200, 150), "first"));
    ASSERT_TRUE(box.Make(CRect(300, 0, 500, 150), "box"));
    UiTest::ProcessEvents();
    // The press shows the box, which blocks the other windows as a message box does; the hand
    // let go of the first press long since, and the box takes the click on it.
    first.m_whilePressed = [&] {
        QWidget* shown = WidgetOfWindow(&box);
        shown->hide();
        shown->setWindowModality(Qt::ApplicationModal);
        shown->show();
        UiTest::ProcessEvents();
        UiTest::Hand::Click(UiTest::Hand::ToScreen(&box, CPoint(20, 20)));
        UiTest::ProcessEvents();
    };
    UiTest::Hand::Click(UiTest::Hand::ToScreen(&first, CPoint(20, 20)));
    UiTest::ProcessEvents();
    EXPECT_EQ(box.m_presses, 1);
    EXPECT_EQ(box.m_releases, 1);
    // Its release went nowhere, as a release while the press's handling ran.
    EXPECT_EQ(first.m_presses, 1);
    EXPECT_EQ(first.m_releases, 0);
    EXPECT_EQ(UiTest::Hand::HeldButtons(), 0u);
    box.DestroyWindow();
    first.DestroyWindow();
}

TEST(HarnessHand, APressMakesItsWindowTheActiveOneAsTheDesktopDoes) {
    PressingWnd first, second;
    ASSERT_TRUE(first.Make(CRect(0, 0, 200, 150), "first"));
    ASSERT_TRUE(second.Make(CRect(300, 0, 500, 150), "second"));
    UiTest::ProcessEvents();
    UiTest::Hand::Click(UiTest::Hand::ToScreen(&first, CPoint(20, 20)));
    EXPECT_EQ(UiTest::Hand::FocusWindow(), WidgetOfWindow(&first)->windowHandle());
    UiTest::Hand::Click(UiTest::Hand::ToScreen(&second, CPoint(20, 20)));
    EXPECT_EQ(UiTest::Hand::FocusWindow(), WidgetOfWindow(&second)->windowHandle());
    EXPECT_EQ(second.m_presses, 1);
    second.DestroyWindow();
    first.DestroyWindow();
}

// A window that takes the capture on its first press and keeps it between clicks, as a tool
// that follows the mouse from one click to the next does.
class ClickToClickWnd : public PressingWnd {
protected:
    void OnLButtonDown(UINT, CPoint at) {
        ++m_presses;
        m_at = at;
        SetCapture();
    }
    void OnLButtonUp(UINT, CPoint) { ++m_releases; }
    DECLARE_MESSAGE_MAP()

public:
    CPoint m_at;
};

BEGIN_MESSAGE_MAP(ClickToClickWnd, PressingWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST(HarnessHand, ACaptureBetweenClicksHoldsTheDisplaysPointerOnlyWhileAButtonIsDown) {
    ClickToClickWnd tool;
    PressingWnd other;
    ASSERT_TRUE(tool.Make(CRect(0, 0, 200, 150), "tool"));
    ASSERT_TRUE(other.Make(CRect(300, 0, 500, 150), "other"));
    UiTest::ProcessEvents();
    UiTest::Hand::Click(UiTest::Hand::ToScreen(&tool, CPoint(20, 20)));
    ASSERT_EQ(CWnd::GetCapture(), &tool);
    // Between the clicks another program's windows take their own clicks: no grab of the
    // display's pointer is left.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The program's own windows give theirs to the capture window, at its own coordinates, and
    // while the button is down the capture holds the pointer.
    const QPoint onOther = UiTest::Hand::ToScreen(&other, CPoint(30, 40));
    UiTest::Hand::Press(onOther);
    EXPECT_EQ(QWidget::mouseGrabber(), WidgetOfWindow(&tool));
    UiTest::Hand::Release(onOther);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(tool.m_presses, 2);
    EXPECT_EQ(tool.m_releases, 2);
    EXPECT_EQ(other.m_presses, 0);
    const QPoint toolOrigin = UiTest::Hand::ToScreen(&tool, CPoint(0, 0));
    EXPECT_EQ(tool.m_at, CPoint(onOther.x() - toolOrigin.x(), onOther.y() - toolOrigin.y()));
    ReleaseCapture();
    UiTest::Hand::Click(onOther);
    EXPECT_EQ(other.m_presses, 1);
    other.DestroyWindow();
    tool.DestroyWindow();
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
