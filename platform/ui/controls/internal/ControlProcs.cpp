/*
 * Routes work to the controls by the window kind in state.cls.kind: CreateWidget picks the
 * function that builds the Qt widget, and Run picks the procedure that answers a message. Focus
 * messages that a procedure leaves alone are turned into notifications here. These go through
 * Notify or NotifyRecord, which find the parent through the Qt widget tree and call its window
 * procedure. The parent's handler runs before they return, so a caller that goes on using its
 * WindowState afterwards must look it up again by handle. The scroll bar's messages are also
 * answered here, by translating them into ScrollBars calls on a SCROLLINFO.
 */
#include "platform/ui/controls/internal/ControlProcs.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/dialogs/internal/DialogState.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/ScrollBars.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QScrollBar>

namespace ControlProcs {

namespace {

// Returns null when there is no widget, when the widget is a top-level window or when it has no
// parent widget; Notify and NotifyRecord then send nothing.
WindowState* ParentOf(WindowState& state) {
    QWidget* widget = state.widget;
    if (!widget || widget->isWindow() || !widget->parentWidget())
        return nullptr;
    return WindowTable::OfWidget(widget->parentWidget());
}

// The focus notifications a control sends its parent, as its kind does.
void FocusNotify(WindowState& state, bool gained) {
    // Edits and combo boxes notify every time, list boxes and buttons only if their style asks for
    // it, and list and tree views use WM_NOTIFY. Other kinds send nothing.
    switch (state.cls.kind) {
    case WindowKind::Edit:
    case WindowKind::RichEdit:
        Notify(state, gained ? EN_SETFOCUS : EN_KILLFOCUS);
        break;
    case WindowKind::ComboBox:
        Notify(state, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
        break;
    case WindowKind::ListBox:
        if (state.style & LBS_NOTIFY)
            Notify(state, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
        break;
    case WindowKind::Button:
        if (state.style & BS_NOTIFY)
            Notify(state, gained ? BN_SETFOCUS : BN_KILLFOCUS);
        break;
    case WindowKind::ListView:
    case WindowKind::TreeView: {
        NMHDR header{};
        NotifyRecord(state, header, gained ? NM_SETFOCUS : NM_KILLFOCUS);
        break;
    }
    default:
        break;
    }
}

} // namespace

// The id and the code share wParam as 16-bit halves: id 1001 (0x3E9) with code 1 gives 0x000103E9.
// Wider ids lose their upper bits here, while NotifyRecord passes the id whole.
void Notify(WindowState& state, UINT code) {
    if (WindowState* parent = ParentOf(state)) {
        Dispatch::NoteActivity();
        Dispatch::Call(*parent, WM_COMMAND, MAKEWPARAM(WORD(state.id), WORD(code)), reinterpret_cast<LPARAM>(state.hwnd));
    }
}

// The header may be the first member of a larger record, since the parent gets its address and can
// cast it by the code. It has to outlive only this call. The parent's answer is returned, or 0
// without a parent.
LRESULT NotifyRecord(WindowState& state, NMHDR& header, UINT code) {
    header.hwndFrom = state.hwnd;
    header.idFrom = state.id;
    header.code = code;
    WindowState* parent = ParentOf(state);
    if (!parent)
        return 0;
    Dispatch::NoteActivity();
    return Dispatch::Call(*parent, WM_NOTIFY, state.id, reinterpret_cast<LPARAM>(&header));
}

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// out a kind added without a case. A new kind needs its case in Run as well.
QWidget* CreateWidget(WindowState& state, QWidget* parent) {
    switch (state.cls.kind) {
    case WindowKind::Button:
        return CreateButton(state, parent);
    case WindowKind::Static:
        return CreateStatic(state, parent);
    case WindowKind::Edit:
    case WindowKind::RichEdit:
        return CreateEdit(state, parent);
    case WindowKind::ComboBox:
        return CreateComboBox(state, parent);
    case WindowKind::ListBox:
        return CreateListBox(state, parent);
    case WindowKind::ScrollBar:
        return ScrollBars::CreateControl(state, parent);
    case WindowKind::Slider:
        return CreateSlider(state, parent);
    case WindowKind::Spin:
        return CreateSpin(state, parent);
    case WindowKind::Progress:
        return CreateProgress(state, parent);
    case WindowKind::Tab:
        return CreateTab(state, parent);
    case WindowKind::ListView:
        return CreateListView(state, parent);
    case WindowKind::TreeView:
        return CreateTreeView(state, parent);
    case WindowKind::ToolTip:
        return CreateToolTip(state, parent);
    case WindowKind::DateTime:
        return CreateDateTime(state, parent);
    case WindowKind::Generic:
        break;
    }
    // Generic windows get a plain widget, as they have no control behaviour of their own.
    return new QWidget(parent);
}

// The control's own procedure goes first and reports through handled; the shared focus step runs
// only for what it left. A result counts only when handled is true.
LRESULT Run(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    LRESULT result = 0;
    switch (state.cls.kind) {
    case WindowKind::Button:
        result = Button(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Static:
        result = Static(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Edit:
    case WindowKind::RichEdit:
        result = Edit(state, message, wParam, lParam, handled);
        break;
    case WindowKind::ComboBox:
        result = ComboBox(state, message, wParam, lParam, handled);
        break;
    case WindowKind::ListBox:
        result = ListBox(state, message, wParam, lParam, handled);
        break;
    case WindowKind::ScrollBar:
        result = ScrollBar(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Slider:
        result = Slider(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Spin:
        result = Spin(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Progress:
        result = Progress(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Tab:
        result = Tab(state, message, wParam, lParam, handled);
        break;
    case WindowKind::ListView:
        result = ListView(state, message, wParam, lParam, handled);
        break;
    case WindowKind::TreeView:
        result = TreeView(state, message, wParam, lParam, handled);
        break;
    case WindowKind::ToolTip:
        result = ToolTip(state, message, wParam, lParam, handled);
        break;
    case WindowKind::DateTime:
        result = DateTime(state, message, wParam, lParam, handled);
        break;
    case WindowKind::Generic:
        break;
    }
    if (handled)
        return result;
    // Reached by a combo box, for example, whose procedure has no case for focus. The message
    // counts as handled even for kinds to which FocusNotify sends nothing.
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        FocusNotify(state, message == WM_SETFOCUS);
        handled = true;
    }
    return 0;
}

// Each case sets fMask to the fields it means, so that a change of position leaves the range alone
// and the other way round.
LRESULT ScrollBar(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
    switch (message) {
    case SBM_SETPOS: {
        info.fMask = SIF_POS;
        // The old position has to be read before Set replaces it, because it is the return value:
        // moving from 10 to 25 returns 10.
        ScrollBars::Get(state, SB_CTL, info);
        const int old = info.nPos;
        info.fMask = SIF_POS;
        info.nPos = int(wParam);
        // For this message lParam is the redraw flag.
        ScrollBars::Set(state, SB_CTL, info, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        info.fMask = SIF_POS;
        ScrollBars::Get(state, SB_CTL, info);
        return info.nPos;
    case SBM_SETRANGE:
        info.fMask = SIF_RANGE;
        info.nMin = int(wParam);
        info.nMax = int(lParam);
        // Both parameters are taken up by the limits, so there is no redraw flag to read and true
        // is passed.
        ScrollBars::Set(state, SB_CTL, info, true);
        return 0;
    case SBM_GETRANGE:
        info.fMask = SIF_RANGE;
        ScrollBars::Get(state, SB_CTL, info);
        // Either pointer may be null, and that limit is then left out.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = info.nMin;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = info.nMax;
        return 0;
    case SBM_SETSCROLLINFO:
        if (!lParam)
            return 0;
        // The caller's own fMask decides what is set, and wParam is the redraw flag.
        return ScrollBars::Set(state, SB_CTL, *reinterpret_cast<SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        if (!lParam)
            return FALSE;
        // Fills the caller's structure directly, so its fMask must be set before the message is
        // sent.
        ScrollBars::Get(state, SB_CTL, *reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    default:
        handled = false;
        return 0;
    }
}

} // namespace ControlProcs
