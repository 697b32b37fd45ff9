#include "platform/ui/app/QtBridge.h"

#include "platform/framework/Messages.h"
#include "platform/ui/windows/Wnd.h"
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
    // The bars show their commands' states in the picture, as the first idle moment after the
    // showing makes them (which then finds nothing to change): hidden, the window had none of
    // that, and a ribbon loaded its stored state and laid itself out again after the showing.
    window->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    if (!window->GetSafeHwnd() || !WidgetOfWindow(window))
        return;
    window->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    widget = WidgetOfWindow(window);
    if (!widget || widget->isVisible())
        return;
    // The window system's window and the picture the window is painted into: made now, the
    // showing maps the window and paints.
    widget->winId();
    QBackingStore* store = widget->backingStore();
    if (store)
        store->resize(widget->size());
    // Windows that paint themselves keep what they painted and copy it when shown, unless it
    // changes before. Rendered into the picture the window is painted into: the first paint of
    // a picture as big as the screen takes its memory from the system page by page (some 2,000
    // page faults, 3 to 5 ms at the showing), now while it is hidden. Nothing of it is shown
    // until the showing paints it again.
    if (store) {
        store->beginPaint(QRegion(QRect(QPoint(0, 0), widget->size())));
        QPaintDevice* device = store->paintDevice();
        const bool rendered = device && device->devType() == QInternal::Image;
        if (rendered)
            widget->render(device);
        store->endPaint();
        if (rendered)
            return;
    }
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&picture);
}
