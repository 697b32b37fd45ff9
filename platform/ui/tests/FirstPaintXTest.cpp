// A top-level window shown and updated paints then, on a real window system: the window is on
// the screen with its contents before the program next waits for events. A frame shown at
// start-up and then left while the start-up went on used to stay black for seconds.
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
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

} // namespace
