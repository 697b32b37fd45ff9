#include "platform/ui/windows/internal/Lifecycle.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/dragdrop/internal/DropSites.h"
#include "platform/ui/windows/internal/CursorTarget.h"
#include "platform/ui/dialogs/internal/DialogState.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/system/internal/ProgramTalk.h"
#include "platform/ui/windows/internal/WindowState.h"
#include "platform/ui/windows/internal/WndWidget.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

void DestroyTree(WindowState& state) {
    std::shared_ptr<WindowState> keep = state.shared_from_this();
    state.destroying = true;
    // A modal loop on a window that goes ends with it.
    if (state.modalLoop)
        state.modalLoop->quit();
    if (state.wnd)
        WindowAccess::InModalLoop(state.wnd) = FALSE;
    Dispatch::Call(state, WM_DESTROY, 0, 0);
    // By handle: a child's handlers may end its siblings.
    std::vector<HWND> children;
    for (WindowState* child : Lifecycle::Children(state))
        children.push_back(child->hwnd);
    for (HWND handle : children)
        if (WindowState* child = WindowTable::Find(handle); child && !child->destroying)
            DestroyTree(*child);
    state.timers.clear();
    if (::GetCapture() == state.hwnd)
        ::ReleaseCapture();
    Dispatch::Call(state, WM_NCDESTROY, 0, 0);
    // A handler that did not let go of the window (no base OnNcDestroy) is detached here.
    if (state.wnd)
        Lifecycle::Detach(state);
    state.ownedWrapper.reset();
    if (QWidget* widget = state.widget) {
        WindowTable::UnmapWidget(widget);
        if (auto* own = dynamic_cast<WndWidget*>(widget))
            own->Forget();
        if (CursorTarget::Get() == widget)
            CursorTarget::Set(nullptr);
    }
    WindowTable::Remove(state.hwnd);
    if (!state.IsChild() && state.created)
        ProgramTalk::TopLevelWindowGone(state.cls.name);
}

} // namespace

namespace Lifecycle {

namespace {

void CollectChildren(const QObject& parent, std::vector<WindowState*>& children) {
    for (QObject* object : parent.children()) {
        if (!object->isWidgetType())
            continue;
        if (WindowState* child = WindowTable::OfWidgetExactly(object)) {
            if (!static_cast<QWidget*>(object)->isWindow())
                children.push_back(child);
        } else if (IsLayerContainer(object)) {
            CollectChildren(*object, children);
        }
    }
}

// The first child window inside the objects of the list from the index on that matches (any,
// without a test), layer containers searched through.
WindowState* FirstChildFrom(const QObjectList& objects, qsizetype from,
                            const std::function<bool(const WindowState&)>& match = {}) {
    for (qsizetype i = from; i < objects.size(); ++i) {
        QObject* object = objects[i];
        if (!object->isWidgetType())
            continue;
        if (WindowState* child = WindowTable::OfWidgetExactly(object)) {
            if (!static_cast<QWidget*>(object)->isWindow() && (!match || match(*child)))
                return child;
        } else if (IsLayerContainer(object)) {
            if (WindowState* inside = FirstChildFrom(object->children(), 0, match))
                return inside;
        }
    }
    return nullptr;
}

} // namespace

WindowState* FindChild(const WindowState& parent, const std::function<bool(const WindowState&)>& match) {
    return parent.widget ? FirstChildFrom(parent.widget->children(), 0, match) : nullptr;
}

WindowState* NextChild(const WindowState& child, const WindowState& parent) {
    QObject* at = child.widget;
    while (at && at != parent.widget) {
        QObject* holder = at->parent();
        if (!holder)
            return nullptr;
        const QObjectList& objects = holder->children();
        const qsizetype index = objects.indexOf(at);
        if (index < 0)
            return nullptr;
        if (WindowState* next = FirstChildFrom(objects, index + 1))
            return next;
        // The end of a layer container's list: on after the container.
        at = holder;
    }
    return nullptr;
}

std::vector<WindowState*> Children(const WindowState& state) {
    std::vector<WindowState*> children;
    if (state.widget)
        CollectChildren(*state.widget, children);
    return children;
}

bool Destroy(WindowState& state) {
    if (state.destroying)
        return false;
    std::shared_ptr<WindowState> keep = state.shared_from_this();
    // Owned windows go first, as the window system destroys them with their owner.
    // By handle: destroying one may end others of the list.
    for (HWND handle : WindowTable::OwnedBy(state.hwnd))
        if (WindowState* other = WindowTable::Find(handle); other && !other->destroying)
            Destroy(*other);
    QPointer<QWidget> widget = state.widget;
    DestroyTree(state);
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    state.widget = nullptr;
    return true;
}

void Attach(CWnd* wnd, WindowState& state) {
    std::shared_ptr<WindowState> holder = state.shared_from_this();
    if (CWnd* previous = state.wnd) {
        previous->m_hWnd = nullptr;
        WindowAccess::Holder(previous).reset();
    }
    // A wrapper the layer made for the window has no more use.
    std::unique_ptr<CWnd> retired;
    if (state.ownedWrapper && state.ownedWrapper.get() != wnd)
        retired = std::move(state.ownedWrapper);
    state.wnd = wnd;
    wnd->m_hWnd = state.hwnd;
    WindowAccess::Holder(wnd) = holder;
}

void Detach(WindowState& state) {
    if (CWnd* wnd = state.wnd) {
        wnd->m_hWnd = nullptr;
        state.wnd = nullptr;
        WindowAccess::Holder(wnd).reset();
    }
}

void ReplaceWidget(WindowState& state, QWidget* replacement) {
    QWidget* old = state.widget;
    if (!old || !replacement || old == replacement)
        return;
    // The drop target follows the window, not the widget.
    COleDropTarget* target = DropSites::TargetOf(state.hwnd);
    if (target)
        DropSites::SetTarget(state.hwnd, nullptr);
    if (replacement->parentWidget() != old->parentWidget())
        replacement->setParent(old->parentWidget());
    replacement->setGeometry(old->geometry());
    // The stacking order of the siblings is the order of the child windows.
    replacement->stackUnder(old);
    replacement->setEnabled(!old->testAttribute(Qt::WA_ForceDisabled));
    if (old->testAttribute(Qt::WA_SetFont))
        replacement->setFont(old->font());
    if (old->testAttribute(Qt::WA_SetPalette))
        replacement->setPalette(old->palette());
    if (!old->mask().isEmpty())
        replacement->setMask(old->mask());
    replacement->setUpdatesEnabled(!state.redrawOff);
    // Shown before the window system's filter sees it: the same size is no new WM_SIZE.
    if (!old->isHidden())
        replacement->show();
    replacement->installEventFilter(ControlFilter::Instance());
    WindowTable::MapWidget(replacement, &state);
    state.widget = replacement;
    // While both widgets are the window's, the focus passes between them unnoticed.
    QWidget* focus = old->window()->focusWidget();
    if (focus && (focus == old || old->isAncestorOf(focus)))
        replacement->setFocus(Qt::OtherFocusReason);
    WindowTable::UnmapWidget(old);
    old->removeEventFilter(ControlFilter::Instance());
    if (CursorTarget::Get() == old)
        CursorTarget::Set(replacement);
    old->hide();
    old->deleteLater();
    if (target)
        DropSites::SetTarget(state.hwnd, target);
    DropSites::Update(state.hwnd);
}

} // namespace Lifecycle
