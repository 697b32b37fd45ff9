// A top-level window shown and updated paints then, on a real window system: the window is on
// the screen with its contents before the program next waits for events. A frame shown at
// start-up and then left while the start-up went on used to stay black for seconds.
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

namespace {

class CountedPaintWnd : public CWnd {
public:
    int m_nPaints = 0;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(200, 30, 30));
        ++m_nPaints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CountedPaintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(FirstPaint, AWindowShownAndUpdatedIsOnTheScreenPainted) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
    CountedPaintWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "first paint", WS_OVERLAPPEDWINDOW, CRect(40, 40, 360, 280), nullptr, 0));
    UiTest::ProcessEvents();
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    // No event processed since the show: what is there now is what a busy start-up shows.
    QWidget* widget = WidgetOfWindow(&frame);
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isExposed());
    EXPECT_GE(frame.m_nPaints, 1) << "painted within UpdateWindow";
    frame.DestroyWindow();
}

// A frame readied for its first showing while hidden (behind a splash) paints its windows then and
// stays hidden; shown, it is on the screen with what they painted, without painting them again.
TEST(FirstPaint, AFrameReadiedWhileHiddenShowsWhatItPaintedThen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
    CountedPaintWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "readied", WS_OVERLAPPEDWINDOW, CRect(40, 40, 360, 280), nullptr, 0));
    CountedPaintWnd pane;
    ASSERT_TRUE(pane.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90), &frame, 1));
    UiTest::ProcessEvents();
    ASSERT_EQ(pane.m_nPaints, 0);

    AfxPrepareFirstShow(&frame);
    EXPECT_FALSE(frame.IsWindowVisible());
    EXPECT_EQ(pane.m_nPaints, 1) << "painted while hidden";
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    QWidget* widget = WidgetOfWindow(&frame);
    QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isExposed());
    EXPECT_EQ(pane.m_nPaints, 1) << "shown from what it painted while hidden";
    const QImage shown = GrabClient(&pane);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(200, 30, 30));
    // A shown frame is left as it is.
    AfxPrepareFirstShow(&frame);
    EXPECT_EQ(pane.m_nPaints, 1);
    frame.DestroyWindow();
}

// A bar that counts how often it was asked to follow its commands.
class CountedBar : public CControlBar {
public:
    int m_nUpdates = 0;
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++m_nUpdates; }
};

// The bars of a frame readied while hidden follow their commands then, as the first idle moment
// after the showing would make them: what is painted then is what the showing shows.
TEST(FirstPaint, TheBarsOfAFrameReadiedWhileHiddenFollowTheirCommandsThen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
    auto* frame = new CFrameWnd; // deletes itself when its window goes
    ASSERT_TRUE(frame->Create(nullptr, "readied", WS_OVERLAPPEDWINDOW, CRect(40, 40, 360, 280)));
    CountedBar bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 24), frame, 1));
    CountedBar hidden;
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, "", WS_CHILD, CRect(0, 30, 320, 54), frame, 2));
    UiTest::ProcessEvents();
    ASSERT_EQ(bar.m_nUpdates, 0) << "nothing follows its commands in a hidden frame at idle";

    AfxPrepareFirstShow(frame);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_EQ(bar.m_nUpdates, 1);
    EXPECT_EQ(hidden.m_nUpdates, 0) << "a bar that is not shown is left";
    bar.DestroyWindow();
    hidden.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
