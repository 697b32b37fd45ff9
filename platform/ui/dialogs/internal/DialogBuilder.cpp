#include "platform/ui/dialogs/internal/DialogBuilder.h"

#include "platform/core/strings/Numbers.h"

#include "platform/resources/ResourceModules.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/ProgressCtrl.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/dialogs/internal/DialogState.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/Fonts.h"
#include "platform/ui/windows/internal/Lifecycle.h"
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/core/strings/CodePage.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>

#include <cstdlib>

namespace {

CString FromUtf8(const std::string& text) {
    return CString(CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(text, 65001)));
}

// The object of a control's class.
std::unique_ptr<CWnd> MakeWrapper(const std::string& className) {
    const std::optional<WindowClass> cls = WindowClasses::Find(className.c_str());
    switch (cls ? cls->kind : WindowKind::Generic) {
    case WindowKind::Button:
        return std::make_unique<CButton>();
    case WindowKind::Static:
        return std::make_unique<CStatic>();
    case WindowKind::Edit:
        return std::make_unique<CEdit>();
    case WindowKind::ComboBox:
        return std::make_unique<CComboBox>();
    case WindowKind::ListBox:
        return std::make_unique<CListBox>();
    case WindowKind::ScrollBar:
        return std::make_unique<CScrollBar>();
    case WindowKind::Slider:
        return std::make_unique<CSliderCtrl>();
    case WindowKind::Spin:
        return std::make_unique<CSpinButtonCtrl>();
    case WindowKind::Progress:
        return std::make_unique<CProgressCtrl>();
    case WindowKind::Tab:
        return std::make_unique<CTabCtrl>();
    case WindowKind::ListView:
        return std::make_unique<CListCtrl>();
    case WindowKind::TreeView:
        return std::make_unique<CTreeCtrl>();
    case WindowKind::ToolTip:
        return std::make_unique<CToolTipCtrl>();
    case WindowKind::RichEdit:
        return std::make_unique<CRichEditCtrl>();
    case WindowKind::DateTime:
        return std::make_unique<CDateTimeCtrl>();
    case WindowKind::Generic:
        break;
    }
    return std::make_unique<CWnd>();
}

// The layout's font and the dialog units it gives: a quarter of the average width of the
// letters, an eighth of the line height.
std::unique_ptr<DialogState> MakeDialogState(const Res::Dialog& layout) {
    auto dialog = std::make_unique<DialogState>();
    dialog->font = std::make_unique<CFont>();
    const int points = layout.pointSize > 0 ? layout.pointSize : 8;
    const CString face = layout.face.empty() ? CString() : FromUtf8(layout.face);
    if (face.IsEmpty()) {
        const std::string family = QApplication::font().family().toStdString();
        dialog->font->CreatePointFont(points * 10, FromUtf8(family));
    } else {
        dialog->font->CreatePointFont(points * 10, face);
    }
    const QFontMetrics metrics(Fonts::ToQFont(static_cast<HFONT>(dialog->font->m_hObject)));
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    dialog->baseX = std::max(1, (letters / 26 + 1) / 2);
    dialog->baseY = std::max(1, metrics.height());
    return dialog;
}

RECT Map(const DialogState& d, RECT r) {
    return RECT{MulDiv(r.left, d.baseX, 4), MulDiv(r.top, d.baseY, 8), MulDiv(r.right, d.baseX, 4),
                MulDiv(r.bottom, d.baseY, 8)};
}

// "#124" or "124": the id of an icon or picture named in a control's text.
UINT ImageId(const std::string& text) {
    const char* s = text.c_str();
    if (*s == '#')
        ++s;
    return UINT(::ParseInteger(s, 1, 0xFFFF).value_or(0));
}

} // namespace

namespace DialogBuilder {

const Res::Dialog* Find(UINT templateId) {
    return ResourceModules::Dialog(templateId);
}

RECT MapDialogRect(const WindowState& state, RECT units) {
    if (state.dialog)
        return Map(*state.dialog, units);
    DialogState fallback;
    return Map(fallback, units);
}

RECT MapLayoutRect(const Res::Dialog& layout, RECT units) {
    return Map(*MakeDialogState(layout), units);
}

SIZE PixelSize(const Res::Dialog& layout) {
    const RECT r = MapLayoutRect(layout, RECT{0, 0, layout.cx, layout.cy});
    return SIZE{r.right, r.bottom};
}

namespace {

// The modal dialogs that run now, the innermost last, each by what the user sees of it: its
// title and its controls (a file dialog's layout is a copy made for each run).
std::vector<std::string>& RunningDialogs() {
    static std::vector<std::string> running;
    return running;
}

std::string Signature(const Res::Dialog& layout) {
    std::string signature = layout.caption;
    for (const Res::DialogItem& item : layout.items)
        signature += "|" + std::to_string(item.id) + item.className;
    return signature;
}

} // namespace

INT_PTR RunModal(CWnd* dialog, const Res::Dialog& layout, CWnd* parent) {
    // A dialog that is open already is not opened a second time over itself (a command that
    // reached the program past the first copy): the second ends at once as cancelled.
    const std::string signature = Signature(layout);
    std::vector<std::string>& running = RunningDialogs();
    if (std::find(running.begin(), running.end(), signature) != running.end())
        return IDCANCEL;
    running.push_back(signature);
    struct Leave {
        ~Leave() { RunningDialogs().pop_back(); }
    } leave;
    // The owner and every window of the program below it take no input while the dialog runs.
    CWnd* owner = CWnd::GetSafeOwner(parent);
    const bool disableOwner = owner && owner->IsWindowEnabled();
    // Disabling the owner takes the focus from its windows; the one that had it gets it back.
    CWnd* focused = CWnd::GetFocus();
    const HWND focusBefore = focused ? focused->m_hWnd : nullptr;
    if (disableOwner)
        owner->EnableWindow(FALSE);
    Res::Dialog popup = layout;
    popup.style = (popup.style & ~WS_CHILD) | WS_POPUP;
    WindowAccess::ModalResult(dialog) = -1;
    // EndDialog may come already from WM_INITDIALOG: the loop must know before it starts.
    BOOL& inLoop = WindowAccess::InModalLoop(dialog);
    inLoop = TRUE;
    const bool made = CreateDialog(dialog, popup, owner);
    if (made && dialog->m_hWnd) {
        if (inLoop) {
            // Modal for the whole program, as the window system blocks every other window of
            // the program while a modal dialog runs: the ribbon, the panes, floating windows.
            if (WindowState* state = StateOf(dialog); state && state->widget)
                state->widget->setWindowModality(Qt::ApplicationModal);
            dialog->ShowWindow(SW_SHOWNORMAL);
            dialog->RunModalLoop();
        }
        if (dialog->m_hWnd)
            dialog->ShowWindow(SW_HIDE);
    }
    inLoop = FALSE;
    if (disableOwner) {
        owner->EnableWindow(TRUE);
        owner->SetActiveWindow();
        if (focusBefore && ::IsWindow(focusBefore))
            if (CWnd* window = CWnd::FromHandle(focusBefore); window->IsWindowEnabled() && window->IsWindowVisible())
                window->SetFocus();
    }
    if (dialog->m_hWnd)
        dialog->DestroyWindow();
    return made ? WindowAccess::ModalResult(dialog) : -1;
}

bool CreateControls(CWnd* window, const Res::Dialog& layout) {
    WindowState* state = StateOf(window);
    if (!state)
        return false;
    if (!state->dialog)
        state->dialog = MakeDialogState(layout);
    const HFONT font = static_cast<HFONT>(state->dialog->font->m_hObject);
    state->widget->setFont(Fonts::ToQFont(font));
    state->font = font;
    for (const Res::DialogItem& item : layout.items) {
        std::unique_ptr<CWnd> control = MakeWrapper(item.className);
        const RECT r = Map(*state->dialog, RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
        const bool image = item.className == "STATIC" && ((item.style & SS_TYPEMASK) == SS_ICON ||
                                                          (item.style & SS_TYPEMASK) == SS_BITMAP);
        const CString text = image ? CString() : FromUtf8(item.text);
        if (!control->CreateEx(item.exStyle, item.className.c_str(), text, item.style, r, window, item.id))
            return false;
        WindowState* made = StateOf(control.get());
        CWnd* object = control.get();
        made->ownedWrapper = std::move(control);
        object->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (image) {
            if (const UINT id = ImageId(item.text)) {
                if ((item.style & SS_TYPEMASK) == SS_ICON)
                    object->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id))));
                else
                    object->SendMessage(STM_SETIMAGE, IMAGE_BITMAP,
                                        reinterpret_cast<LPARAM>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id),
                                                                           IMAGE_BITMAP, 0, 0, 0)));
            }
        }
    }
    return true;
}

bool CreateDialog(CWnd* dialog, const Res::Dialog& layout, CWnd* owner) {
    std::unique_ptr<DialogState> units = MakeDialogState(layout);
    const bool child = (layout.style & WS_CHILD) != 0;
    RECT r = Map(*units, RECT{layout.x, layout.y, layout.x + layout.cx, layout.y + layout.cy});
    WindowState* ownerState = StateOf(owner);
    if (!child && ownerState && ownerState->widget) {
        // A dialog's position is given from its owner's client area.
        const QPoint origin = ownerState->widget->mapToGlobal(QPoint(0, 0));
        r = RECT{r.left + origin.x(), r.top + origin.y(), r.right + origin.x(), r.bottom + origin.y()};
    }
    if (child && (!ownerState || !ownerState->widget))
        return false;
    const DWORD style = layout.style & ~WS_VISIBLE;
    if (!dialog->CreateEx(layout.exStyle, WindowClasses::kDialog, FromUtf8(layout.caption), style, r, owner, 0))
        return false;
    WindowState* state = StateOf(dialog);
    state->dialog = std::move(units);
    if (!CreateControls(dialog, layout)) {
        dialog->DestroyWindow();
        return false;
    }
    if (!child && ((layout.style & DS_CENTER) || (layout.x == 0 && layout.y == 0)))
        dialog->CenterWindow(owner);
    // The first control that takes the focus gets it unless WM_INITDIALOG says otherwise.
    HWND first = nullptr;
    for (WindowState* control : Lifecycle::Children(*state))
        if ((control->style & WS_TABSTOP) && !(control->style & WS_DISABLED)) {
            first = control->hwnd;
            break;
        }
    const HWND handle = dialog->m_hWnd;
    if (Dispatch::Call(*state, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && first)
        if (CWnd* focus = CWnd::FromHandle(first))
            focus->SetFocus();
    if (!WindowTable::Find(handle))
        return false;
    if (layout.style & WS_VISIBLE)
        dialog->ShowWindow(child ? SW_SHOWNA : SW_SHOWNORMAL);
    return true;
}

} // namespace DialogBuilder
