/*
 * Turns a point of a window and MK_ flags into Qt drag events sent straight to the widget there
 * that takes drops. MoveTo sends a leave to the previous widget when the target changes, an enter
 * on first contact and then a move; DropAt goes through MoveTo first, so a drop follows an enter
 * and a move. The answer to each event is kept and offered with the next.
 */
#include "platform/ui/testing/Drops.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/windows/Wnd.h"

#include <QApplication>
#include <QDragEnterEvent>

namespace UiTest {

namespace {

Qt::MouseButtons DragButtons(UINT keys) {
    Qt::MouseButtons buttons;
    if (keys & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (keys & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

Qt::KeyboardModifiers DragModifiers(UINT keys) {
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (keys & MK_ALT)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace

Drag::Drag(const QMimeData* data, Qt::DropActions allowed) : m_data(data), m_allowed(allowed) {}

Drag::~Drag() {
    Leave();
}

QWidget* Drag::SiteAt(CWnd* window, CPoint point, QPoint& local) const {
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return nullptr;
    window->ClientToScreen(&point);
    const QPoint global(point.x, point.y);
    QWidget* top = widget->window();
    QWidget* site = top->childAt(top->mapFromGlobal(global));
    if (!site)
        site = top;
    // As the window system does: the nearest widget that takes drops, inside the window.
    while (site && !site->acceptDrops() && !site->isWindow())
        site = site->parentWidget();
    // The climb also stops at a top-level window that takes no drops, so the flag is tested again.
    if (!site || !site->acceptDrops())
        return nullptr;
    local = site->mapFromGlobal(global);
    return site;
}

Qt::DropAction Drag::MoveTo(CWnd* window, CPoint point, UINT keys) {
    QPoint local;
    QWidget* site = SiteAt(window, point, local);
    // Also true when nothing here takes drops (site is null): the old widget still hears the
    // leave.
    if (site != m_over)
        Leave();
    if (!site)
        return Qt::IgnoreAction;
    const Qt::MouseButtons buttons = DragButtons(keys);
    const Qt::KeyboardModifiers modifiers = DragModifiers(keys);
    if (!m_over) {
        m_over = site;
        QDragEnterEvent enter(local, m_allowed, m_data, buttons, modifiers);
        QApplication::sendEvent(site, &enter);
        m_accepted = enter.isAccepted();
        m_action = enter.dropAction();
        // The enter's handler may have destroyed the widget or ended the drag; m_over is then null
        // and site must not be used.
        if (!m_over)
            return Qt::IgnoreAction;
    }
    // A move follows every enter, as the window system sends it.
    QDragMoveEvent move(local, m_allowed, m_data, buttons, modifiers);
    // The move starts from the enter's answer, so a handler that leaves it alone keeps that
    // answer, while one that refused the enter can still accept here.
    move.setDropAction(m_action);
    move.setAccepted(m_accepted);
    QApplication::sendEvent(site, &move);
    m_accepted = move.isAccepted();
    m_action = move.dropAction();
    return m_accepted ? m_action : Qt::IgnoreAction;
}

void Drag::Leave() {
    if (QWidget* over = m_over) {
        // Cleared before the event goes out, so a Leave called from the handler sends no second
        // one.
        m_over = nullptr;
        QDragLeaveEvent leave;
        QApplication::sendEvent(over, &leave);
    }
    m_accepted = false;
    m_action = Qt::IgnoreAction;
}

Qt::DropAction Drag::DropAt(CWnd* window, CPoint point, UINT keys) {
    MoveTo(window, point, keys);
    QWidget* over = m_over;
    if (!over)
        return Qt::IgnoreAction;
    if (!m_accepted) {
        // Let go where the drop is refused: the window only hears that the drag left.
        Leave();
        return Qt::IgnoreAction;
    }
    QPoint local;
    SiteAt(window, point, local);
    QDropEvent drop(local, m_allowed, m_data, DragButtons(keys), DragModifiers(keys));
    drop.setDropAction(m_action);
    // The drop ends the drag over this widget: with m_over cleared, the destructor sends no leave
    // after it.
    m_over = nullptr;
    QApplication::sendEvent(over, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace UiTest
