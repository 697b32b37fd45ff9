/*
 * Answers questions about how windows stand to one another (parent, owner, siblings, lookup by id,
 * title or point) from the Qt widget tree and the WindowState records. Two links are kept apart: a
 * child's parent is found through its widget, while an owner is a handle stored in state->owner.
 * Nothing is cached here, so each call looks the state up afresh. The longer walks are built on
 * GetParent, GetTopLevelParent and GetWindow, and a change in one of those reaches the frame and
 * owner searches too.
 */
#include "platform/ui/windows/Wnd.h"

#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>

namespace {

// Null for a top-level widget even when Qt gives it a parent widget, so callers can read null as
// "stands among the top-level windows".
WindowState* ParentState(const WindowState& state) {
    if (!state.widget || state.widget->isWindow() || !state.widget->parentWidget())
        return nullptr;
    return WindowTable::OfWidget(state.widget->parentWidget());
}

// Sibling windows in creation order.
std::vector<WindowState*> Siblings(const WindowState& state) {
    if (WindowState* parent = ParentState(state))
        return Lifecycle::Children(*parent);
    std::vector<WindowState*> tops;
    // Windows being destroyed are left out, so a dying top-level window is missing from its own
    // sibling list and the search in GetWindow ends with null for it.
    for (WindowState* w : WindowTable::All())
        if (w->widget && w->widget->isWindow() && !w->destroying)
            tops.push_back(w);
    return tops;
}

} // namespace

CWnd* CWnd::GetParent() const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    // The widget parent comes first, and the owner counts only for WS_POPUP. An owned top-level
    // window without that style has no parent here, though GetOwner still finds its owner.
    if (WindowState* parent = ParentState(*state))
        return parent->wnd;
    // A popup's parent is its owner, as the window system answers.
    return (state->style & WS_POPUP) ? FromHandle(state->owner) : nullptr;
}

// A child is moved in the widget tree, while any other window only gets a new owner handle. A
// newParent without a state or widget is refused before anything changes.
CWnd* CWnd::SetParent(CWnd* newParent) {
    WindowState* state = StateOf(this);
    WindowState* parent = StateOf(newParent);
    if (!state || !state->widget || (newParent && (!parent || !parent->widget)))
        return nullptr;
    CWnd* old = GetParent();
    // Qt's setParent hides the widget and moves it to (0, 0), so position and visibility are read
    // first and put back afterwards. The same numbers then count from the new parent's corner: a
    // child at (10, 20) is again at (10, 20). isHidden is the widget's own flag and does not
    // depend on whether its ancestors are shown.
    const QRect geometry = state->widget->geometry();
    const bool visible = !state->widget->isHidden();
    if (parent && state->IsChild()) {
        state->widget->setParent(parent->widget);
        state->widget->setGeometry(geometry);
    } else if (parent) {
        state->owner = parent->hwnd;
    }
    state->widget->setVisible(visible);
    return old;
}

CWnd* CWnd::GetOwner() const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    if (state->owner)
        return FromHandle(state->owner);
    return GetParent();
}

// Only the stored handle changes, the widget tree does not. After a null owner, GetOwner falls
// back to GetParent.
void CWnd::SetOwner(CWnd* owner) {
    if (WindowState* state = StateOf(this))
        state->owner = owner ? owner->m_hWnd : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return nullptr;
    // Null when the table has no state for the top widget, so callers test the result even for a
    // live window.
    WindowState* top = WindowTable::OfWidgetExactly(WindowTable::TopWindowOf(state->widget));
    return top ? top->wnd : nullptr;
}

CWnd* CWnd::GetTopLevelOwner() const {
    CWnd* window = GetTopLevelParent();
    // Climbs by turns, up to the top-level window and then across to its owner. A button in a
    // dialog owned by a frame goes button, dialog, frame, and stops there if the frame has no
    // owner. Owner links must not form a ring, or the loop would not end.
    while (window) {
        WindowState* state = StateOf(window);
        CWnd* owner = state && state->owner ? FromHandle(state->owner) : nullptr;
        if (!owner)
            break;
        window = owner->GetTopLevelParent();
    }
    return window;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame never finds itself. As GetParent answers with the owner for
    // a popup, the walk can cross from a popup to its owner's frame.
    for (CWnd* window = GetParent(); window; window = window->GetParent())
        if (window->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(window);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                          : GetParentFrame();
    // Keeps the last frame found, so a frame with no frame around it is its own answer. Null means
    // that neither the window nor anything above it is a frame.
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* topWindow) {
    CWnd* owner = parent;
    if (!owner)
        owner = AfxGetMainWnd();
    if (owner)
        owner = owner->GetTopLevelParent();
    // Written in either case, so the caller gets null here whenever the returned owner is null.
    if (topWindow)
        *topWindow = owner ? owner->m_hWnd : nullptr;
    return owner;
}

CWnd* CWnd::GetWindow(UINT command) const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    switch (command) {
    case GW_CHILD: {
        const std::vector<WindowState*> children = Lifecycle::Children(*state);
        return children.empty() ? nullptr : children.front()->wnd;
    }
    case GW_OWNER:
        return FromHandle(state->owner);
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
        const std::vector<WindowState*> siblings = Siblings(*state);
        if (siblings.empty())
            return nullptr;
        return (command == GW_HWNDFIRST ? siblings.front() : siblings.back())->wnd;
    }
    case GW_HWNDNEXT:
        // A true child asks Lifecycle for its next sibling. A top-level window falls through to
        // the list search shared with GW_HWNDPREV, which is why that block tests the command
        // again.
        if (WindowState* parent = ParentState(*state); parent && state->widget && !state->widget->isWindow()) {
            WindowState* next = Lifecycle::NextChild(*state, *parent);
            return next ? next->wnd : nullptr;
        }
        [[fallthrough]];
    case GW_HWNDPREV: {
        const std::vector<WindowState*> siblings = Siblings(*state);
        // With siblings A, B, C and this window B, i is 1: next is siblings[2], C, and previous is
        // siblings[0], A. Past either end the answer is null.
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] != state)
                continue;
            if (command == GW_HWNDNEXT)
                return i + 1 < siblings.size() ? siblings[i + 1]->wnd : nullptr;
            return i > 0 ? siblings[i - 1]->wnd : nullptr;
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

CWnd* CWnd::GetNextWindow(UINT direction) const {
    return GetWindow(direction);
}

CWnd* CWnd::GetTopWindow() const {
    return GetWindow(GW_CHILD);
}

CWnd* CWnd::GetDescendantWindow(int id, BOOL) const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    // Depth first: a child is tested before its own subtree, and that subtree before the next
    // sibling. With duplicate ids the first one met in this order wins.
    for (WindowState* child : Lifecycle::Children(*state)) {
        if (int(child->id) == id && child->wnd)
            return child->wnd;
        if (child->wnd)
            if (CWnd* found = child->wnd->GetDescendantWindow(id, FALSE))
                return found;
    }
    return nullptr;
}

BOOL CWnd::IsChild(const CWnd* window) const {
    return ::IsChild(m_hWnd, window ? window->m_hWnd : nullptr);
}

int CWnd::GetDlgCtrlID() const {
    WindowState* state = StateOf(this);
    return state ? int(state->id) : 0;
}

// Zero is returned for a window without a state as well as for an old id of zero.
int CWnd::SetDlgCtrlID(int id) {
    WindowState* state = StateOf(this);
    if (!state)
        return 0;
    const int old = int(state->id);
    state->id = UINT(id);
    return old;
}

CWnd* CWnd::GetDlgItem(int id) const {
    WindowState* state = StateOf(this);
    if (!state)
        return nullptr;
    // Both sides are cut to their low 16 bits, so -1 looks for 0xFFFF and finds a child whose id
    // is stored as 0xFFFFFFFF or as 65535. GetDescendantWindow compares the whole number instead.
    const WORD wanted = LOWORD(UINT(id));
    WindowState* child =
        Lifecycle::FindChild(*state, [wanted](const WindowState& candidate) { return LOWORD(candidate.id) == wanted; });
    return child ? child->wnd : nullptr;
}

CWnd* CWnd::GetActiveWindow() {
    QWidget* active = QApplication::activeWindow();
    WindowState* state = active ? WindowTable::OfWidgetExactly(active) : nullptr;
    return state ? state->wnd : nullptr;
}

CWnd* CWnd::SetActiveWindow() {
    // Read before the activation below, which may change the answer.
    CWnd* previous = GetActiveWindow();
    if (WindowState* state = StateOf(this))
        if (state->widget && state->widget->window()) {
            // For a child this acts on the top-level window around it, not on the child itself.
            state->widget->window()->raise();
            state->widget->window()->activateWindow();
        }
    return previous;
}

CWnd* CWnd::GetForegroundWindow() {
    return GetActiveWindow();
}

BOOL CWnd::SetForegroundWindow() {
    SetActiveWindow();
    // Tells only that there is a handle, not that the activation came about.
    return m_hWnd != nullptr;
}

void CWnd::BringWindowToTop() {
    if (WindowState* state = StateOf(this))
        if (state->widget) {
            state->widget->raise();
            if (state->widget->isWindow())
                state->widget->activateWindow();
        }
}

// A null className or windowName matches anything. The class name is compared without regard to
// case, the title exactly, and the first match in table order is returned.
CWnd* CWnd::FindWindow(LPCTSTR className, LPCTSTR windowName) {
    for (WindowState* state : WindowTable::All()) {
        if (state->destroying || !state->widget || !state->widget->isWindow() || !state->created)
            continue;
        if (className && state->cls.name.CompareNoCase(className) != 0)
            continue;
        if (windowName && state->text != windowName)
            continue;
        return state->wnd;
    }
    return nullptr;
}

CWnd* CWnd::WindowFromPoint(POINT screenPoint) {
    QWidget* widget = QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y));
    WindowState* state = widget ? WindowTable::OfWidget(widget) : nullptr;
    return state ? state->wnd : nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT clientPoint) const {
    WindowState* state = StateOf(this);
    if (!state || !state->widget)
        return nullptr;
    const QPoint at(clientPoint.x, clientPoint.y);
    if (!state->widget->rect().contains(at))
        return nullptr;
    const std::vector<WindowState*> children = Lifecycle::Children(*state);
    // Goes from the last child to the first, so where children overlap the later one wins. Child
    // geometry is in this widget's coordinates, so the point needs no mapping. Hidden children
    // count too. A point inside the client area but over no child gives the window itself.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->widget && (*it)->widget->geometry().contains(at))
            return (*it)->wnd;
    return const_cast<CWnd*>(this);
}
