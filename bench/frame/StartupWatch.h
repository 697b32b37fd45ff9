// What bench/startup reads from a program of the suite started as a user starts it: "shown" once its
// first window (the splash) has painted, "painted" once its main window has painted on the screen
// and the start is over (the application's own start has returned: the window takes input), then
// it closes the main window through the program's own shut-down, which is not timed. The program's
// application class is started as it is; only these reports are added. A paint counts for the main
// window only when it is on the screen inside the main window's own top-level window: the splash,
// owned by the frame, and a window painted into a picture while hidden do not.
#pragma once

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/Wnd.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

class CStartupWatch : public QObject {
public:
    // Whether a paint of this window is the one the start waits for (by default the main window or
    // any window inside it).
    using MainPaint = std::function<bool(CWinApp& app, CWnd* painted)>;

    explicit CStartupWatch(CWinApp& app, MainPaint mainPaint = InsideMainWindow)
        : m_app(app), m_mainPaint(std::move(mainPaint)) {}

    // The main window or a window in its own top-level window (not in one it owns, as the splash).
    static bool InsideMainWindow(CWinApp& app, CWnd* painted) {
        const QWidget* main = WidgetOfWindow(app.m_pMainWnd);
        const QWidget* widget = WidgetOfWindow(painted);
        return main && widget && widget->window() == main->window();
    }

    // The application's start has returned.
    void StartReturned() {
        m_started = true;
        if (m_mainPainted)
            Report();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!m_shown) {
            m_shown = true;
            QTimer::singleShot(0, qApp, [] {
                std::puts("shown");
                std::fflush(stdout);
            });
        }
        const auto* widget = static_cast<QWidget*>(watched);
        if (!m_mainPainted && widget->isVisible() && widget->window()->isVisible() &&
            m_mainPaint(m_app, WindowOfWidget(widget))) {
            m_mainPainted = true;
            if (m_started)
                Report();
        }
        return false;
    }

private:
    void Report() {
        if (m_done)
            return;
        m_done = true;
        // After the paint event has been handled: the window is on the screen.
        QTimer::singleShot(0, qApp, [this] {
            std::puts("painted");
            std::fflush(stdout);
            if (m_app.m_pMainWnd)
                m_app.m_pMainWnd->PostMessage(WM_CLOSE);
        });
    }

    CWinApp& m_app;
    MainPaint m_mainPaint;
    bool m_shown = false;
    bool m_mainPainted = false;
    bool m_started = false;
    bool m_done = false;
};

// A program's application class with the reports added.
template <class App>
class CTimedStart : public App {
public:
    CTimedStart() : m_watch(*this) {}
    // The window the start waits for, then what the application class is made with.
    template <class... Arguments>
    explicit CTimedStart(CStartupWatch::MainPaint mainPaint, Arguments&&... arguments)
        : App(std::forward<Arguments>(arguments)...), m_watch(*this, std::move(mainPaint)) {}

    BOOL InitInstance() override {
        qApp->installEventFilter(&m_watch);
        const BOOL started = App::InitInstance();
        m_watch.StartReturned();
        return started;
    }

private:
    CStartupWatch m_watch;
};
