// Whether a window was on the screen at a moment a condition held, looked at each time the program
// handles an event while the watch lives: for what a user sees during a stretch that runs inside
// one call (a start behind its splash), which a script cannot stop in.
#pragma once

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/windows/Wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace UiTest {

class ShownWhile : public QObject {
public:
    ShownWhile(std::function<CWnd*()> window, std::function<bool()> condition)
        : m_window(std::move(window)), m_condition(std::move(condition)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ShownWhile() override { QCoreApplication::instance()->removeEventFilter(this); }
    ShownWhile(const ShownWhile&) = delete;
    ShownWhile& operator=(const ShownWhile&) = delete;

    // How often the condition held when the program handled an event, and how often the window was
    // on the screen then.
    int Looks() const { return m_nLooks; }
    int Seen() const { return m_nSeen; }

    bool eventFilter(QObject*, QEvent*) override {
        if (m_bLooking || !m_condition)
            return false;
        m_bLooking = true;
        if (m_condition()) {
            ++m_nLooks;
            const QWidget* widget = WidgetOfWindow(m_window());
            if (widget && widget->window()->isVisible())
                ++m_nSeen;
        }
        m_bLooking = false;
        return false;
    }

private:
    std::function<CWnd*()> m_window;
    std::function<bool()> m_condition;
    int m_nLooks = 0;
    int m_nSeen = 0;
    bool m_bLooking = false;
};

} // namespace UiTest
