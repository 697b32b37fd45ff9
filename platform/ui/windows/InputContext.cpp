/*
 * Emulates the input context calls on Qt widgets. There is no real context object: a window either
 * has the one shared default handle or none, recorded as a property on its widget. The public
 * calls find the window in the table and pass the change to SetInputContext, which switches the
 * input method of the widgets belonging to that window.
 */
#include "platform/ui/windows/InputContext.h"

#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QVariant>
#include <QWidget>

namespace {

// The window keeps its association on its widget: a window with none has this property set.
constexpr char kNoInputContext[] = "suiteNoInputContext";
// What a widget had before the input method was switched off for it.
constexpr char kInputMethodBefore[] = "suiteInputMethodBefore";

// The one context every window starts with.
HIMC DefaultInputContext() {
    // Only the address matters: it gives a handle that is not null and stays the same for the
    // whole run.
    static char tag;
    return reinterpret_cast<HIMC>(&tag);
}

bool HasInputContext(const WindowState& state) {
    return state.widget && !state.widget->property(kNoInputContext).toBool();
}

// The widgets that make up the window (a combo box's edit field among them), not its child
// windows.
std::vector<QWidget*> WidgetsOfWindow(WindowState& state) {
    std::vector<QWidget*> widgets{state.widget.data()};
    for (QWidget* w : state.widget->findChildren<QWidget*>())
        if (!WindowTable::OfWidgetExactly(w) && WindowTable::OfWidget(w) == &state)
            widgets.push_back(w);
    return widgets;
}

void SetInputContext(WindowState& state, bool on) {
    if (!state.widget)
        return;
    // Setting an invalid QVariant removes the property, which brings back the starting state of a
    // window with a context.
    state.widget->setProperty(kNoInputContext, on ? QVariant() : QVariant(true));
    for (QWidget* w : WidgetsOfWindow(state)) {
        const QVariant before = w->property(kInputMethodBefore);
        if (!on) {
            // Saved only the first time. A widget that had the input method on stores true;
            // switching off again would otherwise store false, and the later restore would leave
            // it off.
            if (!before.isValid())
                w->setProperty(kInputMethodBefore, w->testAttribute(Qt::WA_InputMethodEnabled));
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
        } else if (before.isValid()) {
            w->setAttribute(Qt::WA_InputMethodEnabled, before.toBool());
            w->setProperty(kInputMethodBefore, QVariant());
        }
    }
}

void Descendants(const WindowState& state, std::vector<WindowState*>& out) {
    for (WindowState* child : Lifecycle::Children(state)) {
        out.push_back(child);
        Descendants(*child, out);
    }
}

} // namespace

HIMC ImmGetContext(HWND window) {
    WindowState* state = WindowTable::Find(window);
    return state && HasInputContext(*state) ? DefaultInputContext() : nullptr;
}

BOOL ImmReleaseContext(HWND window, HIMC) {
    return WindowTable::Find(window) ? TRUE : FALSE;
}

HIMC ImmAssociateContext(HWND window, HIMC context) {
    WindowState* state = WindowTable::Find(window);
    if (!state)
        return nullptr;
    const HIMC before = HasInputContext(*state) ? DefaultInputContext() : nullptr;
    SetInputContext(*state, context != nullptr);
    return before;
}

BOOL ImmAssociateContextEx(HWND window, HIMC context, DWORD flags) {
    WindowState* state = WindowTable::Find(window);
    if (!state)
        return FALSE;
    // The default flag wins over a null context. With IACE_CHILDREN and IACE_IGNORENOCONTEXT and a
    // null context, the descendants that still have a context lose it, and the window itself is
    // untouched.
    const bool on = (flags & IACE_DEFAULT) || context != nullptr;
    std::vector<WindowState*> windows;
    if (flags & IACE_CHILDREN)
        Descendants(*state, windows);
    else
        windows.push_back(state);
    for (WindowState* w : windows)
        if (!(flags & IACE_IGNORENOCONTEXT) || HasInputContext(*w))
            SetInputContext(*w, on);
    return TRUE;
}
