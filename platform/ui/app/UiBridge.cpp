#include "platform/ui/app/QtBridge.h"

#include "platform/ui/windows/internal/WindowState.h"

#include <QBackingStore>
#include <QImage>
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

void AfxPrepareFirstShow(CWnd* window) {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget || !widget->isWindow() || widget->isVisible() || widget->size().isEmpty())
        return;
    // The window system's window and the picture the window is painted into: made now, the
    // showing maps the window and paints.
    widget->winId();
    if (QBackingStore* store = widget->backingStore())
        store->resize(widget->size());
    // Windows that paint themselves keep what they painted and copy it when shown, unless it
    // changes before.
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&picture);
}
