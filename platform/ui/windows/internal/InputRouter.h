// Brings the window system's input to the windows as the framework's messages: mouse, wheel
// and keyboard events, pre-translated and then handled by the window they are for, and focus
// changes as WM_KILLFOCUS and WM_SETFOCUS. Internal.
#pragma once

#include <QObject>

class QWidget;

class InputRouter : public QObject {
public:
    // Once, when the application object exists.
    static void Install();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* before, QWidget* now);
};
