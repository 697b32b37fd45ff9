#include "platform/ui/windows/Wnd.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/WindowState.h"
#include "platform/ui/windows/internal/WndWidget.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

CRect ToRect(const QRect& r) {
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// The window's outer rectangle in screen coordinates (a top-level window's frame included).
QRect ScreenRect(const WindowState& state) {
    QWidget* widget = state.widget;
    if (!widget)
        return QRect();
    if (widget->isWindow())
        return widget->frameGeometry();
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Where a window's outer rectangle is placed: a child's in its parent's client area, a top-level
// window's on the screen.
QRect PlacementRect(const WindowState& state) {
    QWidget* widget = state.widget;
    if (!widget)
        return QRect();
    return widget->isWindow() ? widget->frameGeometry() : widget->geometry();
}

// settleFrame: the outer rectangle is a stored placement, which must come back as it went even
// when the window system adds its frame only at the first showing.
void PlaceWidget(WindowState& state, const QRect& outer, bool settleFrame) {
    QWidget* widget = state.widget;
    if (!widget->isWindow()) {
        QRect placed = outer;
        if (state.cls.kind == WindowKind::ComboBox)
            placed.setHeight(ControlProcs::ComboBoxHeight(state, outer.height()));
        widget->setGeometry(placed);
        return;
    }
    // The frame the window system adds keeps its size; the client area takes the rest.
    const QSize frame = widget->frameGeometry().size() - widget->size();
    widget->move(outer.topLeft());
    widget->resize(std::max(outer.width() - frame.width(), 1), std::max(outer.height() - frame.height(), 1));
    // Before its first showing a window has no frame yet: the frame is taken off once it is
    // known, or the window would come back larger by the frame from every stored placement.
    // (Windows moved before showing by other means keep their client size: dialogs lay out
    // their controls for it.)
    if (settleFrame && frame.isNull() && !widget->isVisible())
        state.unsettledOuter = outer;
    else
        state.unsettledOuter.reset();
}

void Place(WindowState& state, const QRect& outer, bool settleFrame = false) {
    QWidget* widget = state.widget;
    if (!widget)
        return;
    const bool hidden = !widget->isVisible();
    const QPoint posBefore = widget->pos();
    const QSize sizeBefore = widget->size();
    const HWND hwnd = state.hwnd;
    ++state.placing;
    PlaceWidget(state, outer, settleFrame);
    // Qt keeps a hidden widget's move and resize until it shows; the window hears of every
    // change at once, as a dialog laying itself out in WM_INITDIALOG expects.
    if (hidden && WindowTable::Find(hwnd) == &state && state.widget == widget && widget->pos() != posBefore)
        WindowMoved(state);
    if (hidden && WindowTable::Find(hwnd) == &state && state.widget == widget && widget->size() != sizeBefore)
        WindowResized(state, sizeBefore);
    if (WindowTable::Find(hwnd) == &state)
        --state.placing;
}

} // namespace

void SettlePlacement(WindowState& state) {
    QWidget* widget = state.widget;
    if (!state.unsettledOuter || !widget || !widget->isWindow() || !widget->isVisible())
        return;
    const QRect outer = *state.unsettledOuter;
    // The user or the program resized the window meanwhile: nothing left to settle.
    if (widget->isMaximized() || widget->isMinimized() || widget->size() != outer.size()) {
        state.unsettledOuter.reset();
        return;
    }
    const QSize frame = widget->frameGeometry().size() - widget->size();
    if (frame.isNull())
        return; // not known yet (or the window has none)
    state.unsettledOuter.reset();
    ++state.placing;
    widget->resize(std::max(outer.width() - frame.width(), 1), std::max(outer.height() - frame.height(), 1));
    --state.placing;
    widget->move(outer.topLeft());
    state.sizedOuter = widget->geometry();
}

void CWnd::GetWindowRect(LPRECT rect) const {
    WindowState* state = StateOf(this);
    if (state)
        SettlePlacement(*state);
    *rect = state ? ToRect(ScreenRect(*state)) : CRect();
}

void CWnd::GetClientRect(LPRECT rect) const {
    WindowState* state = StateOf(this);
    if (!state) {
        *rect = CRect();
        return;
    }
    const QRect client = state->ClientRect();
    *rect = CRect(0, 0, client.width(), client.height());
}

void CWnd::ClientToScreen(LPPOINT point) const {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return;
    const QPoint p = state->widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(LPRECT rect) const {
    ClientToScreen(reinterpret_cast<LPPOINT>(&rect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ScreenToClient(LPPOINT point) const {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return;
    const QPoint p = state->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(LPRECT rect) const {
    ScreenToClient(reinterpret_cast<LPPOINT>(&rect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    for (UINT i = 0; i < count; ++i) {
        ClientToScreen(&points[i]);
        if (to)
            to->ScreenToClient(&points[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
    MapWindowPoints(to, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return FALSE;
    const QRect current = PlacementRect(*state);
    WINDOWPOS pos{m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = current.x();
        pos.y = current.y();
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = current.width();
        pos.cy = current.height();
    }
    if (!(flags & SWP_NOSENDCHANGING))
        Dispatch::Call(*state, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(state = StateOf(this)) || !state->widget)
        return FALSE;
    QWidget* widget = state->widget;
    const QRect wanted(pos.x, pos.y, std::max(pos.cx, 0), std::max(pos.cy, 0));
    if (!(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE))
        if (wanted != current) {
            const HWND hwnd = m_hWnd;
            ++state->placing;
            Place(*state, wanted);
            if (WindowState* placed = StateOf(this); placed && placed->hwnd == hwnd) {
                --placed->placing;
                if (placed->widget && placed->widget->isWindow())
                    placed->sizedOuter = placed->widget->geometry();
            }
            if (!(state = StateOf(this)) || !state->widget)
                return FALSE;
        }
    if (!(pos.flags & SWP_NOZORDER)) {
        const HWND after = pos.hwndInsertAfter;
        if (after == wndBottom.m_hWnd)
            widget->lower();
        else if (after == nullptr || after == wndTopMost.m_hWnd)
            widget->raise();
        else if (QWidget* sibling = WidgetOf(after); sibling && sibling->parentWidget() == widget->parentWidget())
            widget->stackUnder(sibling);
    }
    if (pos.flags & SWP_SHOWWINDOW)
        ShowWindow((pos.flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (pos.flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if ((state = StateOf(this)) && !(pos.flags & SWP_NOSENDCHANGING))
        Dispatch::Call(*state, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    WindowState* state = StateOf(this);
    if (!state || !state->widget || !placement)
        return FALSE;
    SettlePlacement(*state);
    QWidget* widget = state->widget;
    placement->flags = 0;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    if (widget->isWindow()) {
        // The normal rectangle is the restored window's outer rectangle, also while it is
        // maximised or minimised.
        QRect normal = widget->normalGeometry();
        if (!normal.isValid())
            normal = widget->geometry();
        const QSize frame = widget->frameGeometry().size() - widget->size();
        const QPoint frameOffset = widget->geometry().topLeft() - widget->frameGeometry().topLeft();
        const QRect outer(normal.topLeft() - frameOffset, normal.size() + frame);
        placement->rcNormalPosition = ToRect(outer);
        if (widget->isMinimized()) {
            placement->showCmd = SW_SHOWMINIMIZED;
            if (widget->windowState() & Qt::WindowMaximized)
                placement->flags |= WPF_RESTORETOMAXIMIZED;
        } else if (widget->isMaximized()) {
            placement->showCmd = SW_SHOWMAXIMIZED;
        } else {
            placement->showCmd = widget->isHidden() ? SW_HIDE : SW_SHOWNORMAL;
        }
    } else {
        placement->rcNormalPosition = ToRect(widget->geometry());
        placement->showCmd = widget->isHidden() ? SW_HIDE : SW_SHOWNORMAL;
    }
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget || !placement)
        return FALSE;
    const CRect r(placement->rcNormalPosition);
    QWidget* widget = state->widget;
    if (widget->isWindow() && (widget->isMaximized() || widget->isMinimized()))
        widget->showNormal();
    Place(*state, QRect(r.left, r.top, r.Width(), r.Height()), true);
    if (placement->showCmd != SW_HIDE || !widget->isHidden())
        ShowWindow(int(placement->showCmd));
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return;
    QRect around;
    CWnd* owner = alternateOwner ? alternateOwner : GetOwner();
    if (!state->widget->isWindow()) {
        around = state->widget->parentWidget() ? state->widget->parentWidget()->rect() : QRect();
    } else if (WindowState* o = StateOf(owner); o && o->widget && o->widget->isVisible()) {
        around = o->widget->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        around = screen->availableGeometry();
    }
    if (around.isEmpty())
        return;
    const QRect outer = PlacementRect(*state);
    QRect placed(QPoint(0, 0), outer.size());
    placed.moveCenter(around.center());
    SetWindowPos(nullptr, placed.x(), placed.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
