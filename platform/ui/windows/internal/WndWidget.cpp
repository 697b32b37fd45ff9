#include "platform/ui/windows/internal/WndWidget.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/Sizing.h"
#include "platform/ui/windows/UiTypes.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Painting.h"
#include "platform/ui/windows/internal/ScrollBars.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

// A window system that frames windows itself may tell the frame only after the showing: the
// restored placement is settled once it does (looked for a while, then given up).
void SettleWhenFramed(WndWidget* widget, int tries) {
    QTimer::singleShot(20, widget, [widget, tries] {
        WindowState* state = widget->State();
        if (!state || !state->unsettledOuter)
            return;
        SettlePlacement(*state);
        if (state->unsettledOuter && tries > 1)
            SettleWhenFramed(widget, tries - 1);
    });
}

} // namespace

WndWidget::WndWidget(WindowState* state, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_state(state) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool WndWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        // Input came through the router as messages; what reaches the widget itself is done with.
        event->accept();
        return true;
    case QEvent::Show:
        // A window system that frames windows itself knows the frame from now on.
        if (m_state && isWindow()) {
            SettlePlacement(*m_state);
            ApplyTrackLimits(*m_state);
            if (m_state->unsettledOuter)
                SettleWhenFramed(this, 50);
        }
        return QWidget::event(event);
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (m_state && isWindow()) {
            const bool active = event->type() == QEvent::WindowActivate;
            Dispatch::Call(*m_state, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
            // A window activated with nothing inside focused takes the focus itself, as the
            // window system gives it to an activated window; one that had the focus in a child
            // before gets it back there (Qt gives it back after this event).
            if (m_state && active) {
                QWidget* focus = QApplication::focusWidget();
                QWidget* kept = focusWidget();
                if ((!focus || focus->window() != this) && (!kept || kept == this || !kept->isVisible()))
                    setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

void WndWidget::paintEvent(QPaintEvent* event) {
    if (m_state)
        Painting::PaintWindow(*m_state, event);
}

void WndWidget::resizeEvent(QResizeEvent* event) {
    if (m_state)
        WindowResized(*m_state, event->oldSize());
}

void WndWidget::moveEvent(QMoveEvent*) {
    if (m_state)
        WindowMoved(*m_state);
}

void WndWidget::closeEvent(QCloseEvent* event) {
    // The window system's close request; the window decides (its default destroys it).
    event->ignore();
    if (m_state && !m_state->destroying)
        Dispatch::Call(*m_state, WM_CLOSE, 0, 0);
}

void WndWidget::changeEvent(QEvent* event) {
    if (m_state && event->type() == QEvent::WindowStateChange && isWindow())
        WindowResized(*m_state, size());
    QWidget::changeEvent(event);
}

void ApplyTrackLimits(WindowState& state) {
    QWidget* widget = state.widget;
    if (!widget || !widget->isWindow() || !state.created || state.destroying)
        return;
    MINMAXINFO info{};
    const QRect screen = widget->screen() ? widget->screen()->availableGeometry() : QRect();
    info.ptMaxSize = POINT{screen.width(), screen.height()};
    info.ptMaxPosition = POINT{screen.x(), screen.y()};
    info.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const HWND hwnd = state.hwnd;
    Dispatch::Call(state, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (WindowTable::Find(hwnd) != &state || state.destroying || state.widget != widget)
        return;
    // The limits are the outer size; the window system here bounds the client widget, which is
    // smaller by the frame it adds.
    const QSize frame = widget->frameGeometry().size() - widget->size();
    const auto inner = [](LONG outer, int frameSide) {
        return int(std::clamp<long long>(0LL + outer - frameSide, 0, QWIDGETSIZE_MAX));
    };
    const QSize minimum(inner(info.ptMinTrackSize.x, frame.width()), inner(info.ptMinTrackSize.y, frame.height()));
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (info.ptMaxTrackSize.x < QWIDGETSIZE_MAX)
        maximum.setWidth(std::max(inner(info.ptMaxTrackSize.x, frame.width()), minimum.width()));
    if (info.ptMaxTrackSize.y < QWIDGETSIZE_MAX)
        maximum.setHeight(std::max(inner(info.ptMaxTrackSize.y, frame.height()), minimum.height()));
    // A size the limits force is not the user's sizing.
    ++state.placing;
    widget->setMaximumSize(maximum);
    widget->setMinimumSize(minimum);
    if (WindowTable::Find(hwnd) == &state)
        --state.placing;
}

namespace {

UINT SizingEdge(const QRect& before, const QRect& after) {
    const bool top = after.top() != before.top(), bottom = after.bottom() != before.bottom();
    if (after.left() != before.left())
        return top ? WMSZ_TOPLEFT : bottom ? WMSZ_BOTTOMLEFT : WMSZ_LEFT;
    if (after.right() != before.right())
        return top ? WMSZ_TOPRIGHT : bottom ? WMSZ_BOTTOMRIGHT : WMSZ_RIGHT;
    return top ? WMSZ_TOP : WMSZ_BOTTOM;
}

} // namespace

// A size change of a top-level window that the program did not make is the user's: WM_SIZING
// with the edge that moved. The window system here gives no say while the edge is dragged, so
// the rectangle the window answers is applied right after the change.
void ReportUserSizing(WindowState& state) {
    QWidget* widget = state.widget;
    // Compared without the frame, which the window system may add later on its own.
    const QRect now = widget->geometry();
    const std::optional<QRect> before = state.sizedOuter;
    state.sizedOuter = now;
    if (state.placing > 0 || !before || before->size() == now.size() || widget->windowState() != Qt::WindowNoState)
        return;
    const QRect outer = widget->frameGeometry();
    RECT rect{outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
    const HWND hwnd = state.hwnd;
    Dispatch::Call(state, WM_SIZING, SizingEdge(*before, now), reinterpret_cast<LPARAM>(&rect));
    if (WindowTable::Find(hwnd) != &state || !state.widget || state.destroying)
        return;
    const QRect wanted(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (wanted == outer || wanted.width() <= 0 || wanted.height() <= 0)
        return;
    const QSize frame = outer.size() - widget->size();
    ++state.placing;
    widget->move(wanted.topLeft());
    widget->resize(std::max(wanted.width() - frame.width(), 1), std::max(wanted.height() - frame.height(), 1));
    if (WindowTable::Find(hwnd) != &state || !state.widget)
        return;
    --state.placing;
    state.sizedOuter = state.widget->geometry();
}

void WindowResized(WindowState& state, QSize before) {
    if (!state.widget || state.destroying)
        return;
    SettlePlacement(state);
    // Asked on every change of size, as the window system asks before each sizing; a window held
    // at its limits has had its WM_SIZE from the resize that holding made.
    const QSize asked = state.widget->size();
    const HWND hwnd = state.hwnd;
    ApplyTrackLimits(state);
    // Qt keeps a hidden window's resize to itself until it shows: the held size is told here
    // (the limits just applied hold it).
    if (WindowTable::Find(hwnd) != &state || !state.widget || state.destroying ||
        (state.widget->size() != asked && state.widget->isVisible()))
        return;
    if (state.created && state.widget->isWindow()) {
        ReportUserSizing(state);
        if (WindowTable::Find(hwnd) != &state || !state.widget || state.destroying)
            return;
    }
    const QSize clientBefore = state.backing.isNull() ? QSize() : state.backing.size();
    ScrollBars::Layout(state);
    const QSize client = state.ClientRect().size();
    Painting::ClientResized(state, clientBefore, client);
    (void)before;
    if (!state.created)
        return;
    UINT kind = SIZE_RESTORED;
    if (state.widget->isWindow()) {
        if (state.widget->isMinimized())
            kind = SIZE_MINIMIZED;
        else if (state.widget->isMaximized())
            kind = SIZE_MAXIMIZED;
    }
    Dispatch::Call(state, WM_SIZE, kind, MAKELPARAM(WORD(client.width()), WORD(client.height())));
}

void WindowMoved(WindowState& state) {
    if (!state.widget || state.destroying)
        return;
    SettlePlacement(state);
    // A move that keeps the size is no sizing; a moved edge of a sizing waits for its resize.
    if (state.widget->isWindow() && (!state.sizedOuter || state.sizedOuter->size() == state.widget->size()))
        state.sizedOuter = state.widget->geometry();
    if (!state.created)
        return;
    const QPoint at = state.widget->isWindow() ? state.widget->mapToGlobal(QPoint(0, 0)) : state.widget->pos();
    Dispatch::Call(state, WM_MOVE, 0, MAKELPARAM(WORD(short(at.x())), WORD(short(at.y()))));
}

ControlFilter* ControlFilter::Instance() {
    static ControlFilter* filter = new ControlFilter;
    return filter;
}

bool ControlFilter::eventFilter(QObject* watched, QEvent* event) {
    WindowState* state = WindowTable::OfWidgetExactly(watched);
    if (!state || state->destroying)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        return Painting::PaintControl(*state, static_cast<QPaintEvent*>(event));
    case QEvent::Resize:
        WindowResized(*state, static_cast<QResizeEvent*>(event)->oldSize());
        return false;
    case QEvent::Move:
        WindowMoved(*state);
        return false;
    default:
        return false;
    }
}
