// What the tests of property sheets and common dialogs share: their layouts as the program's
// resources, and an action run from inside a modal dialog once it shows.
#pragma once

#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <QTimer>

#include <functional>

namespace dialog_test {

// The test library's layouts are the program's resources while it lives.
class DialogResources {
public:
    DialogResources() : m_previous(AfxGetResourceHandle()), m_module(LoadLibrary("dialogtestres")) {
        AfxSetResourceHandle(m_module);
    }
    ~DialogResources() {
        AfxSetResourceHandle(m_previous);
        FreeLibrary(m_module);
    }
    DialogResources(const DialogResources&) = delete;
    DialogResources& operator=(const DialogResources&) = delete;
    HINSTANCE Module() const { return m_module; }
    bool Loaded() const { return m_module != nullptr; }

private:
    HINSTANCE m_previous;
    HINSTANCE m_module;
};

// Runs the action once, from inside the window's modal loop, when the window shows. The window
// is found by the function (a common dialog's own window is made while it runs).
class OnceShown {
public:
    OnceShown(std::function<CWnd*()> window, std::function<void()> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, window, action] {
            CWnd* w = window();
            if (w && w->m_hWnd && w->IsWindowVisible()) {
                m_timer.stop();
                action();
            }
        });
        m_timer.start();
    }
    OnceShown(CWnd& window, std::function<void()> action)
        : OnceShown([&window] { return &window; }, action) {}

private:
    QTimer m_timer;
};

} // namespace dialog_test
