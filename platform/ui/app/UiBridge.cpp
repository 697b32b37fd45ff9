#include "platform/ui/app/QtBridge.h"

#include "platform/ui/windows/internal/WindowState.h"

#include <QPainter>

QWidget* WidgetOfWindow(const CWnd* window) {
    WindowState* state = StateOf(window);
    return state ? state->widget.data() : nullptr;
}

CWnd* WindowOfWidget(const QWidget* widget) {
    WindowState* state = widget ? WindowTable::OfWidget(widget) : nullptr;
    return state ? state->wnd : nullptr;
}

QImage GrabClient(const CWnd* window) {
    WindowState* state = StateOf(window);
    if (!state || !state->widget)
        return QImage();
    return state->widget->grab(state->ClientRect()).toImage();
}
