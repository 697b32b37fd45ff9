/*
 * Looks up dialog layouts, fits a program's template for use as a child window, converts text
 * between QString and the program's code page, and shows message boxes with such text.
 */
#include "platform/ui/commondialogs/internal/CommonDialogs.h"

#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"
#include "platform/resources/ResourceModules.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

namespace CommonDialogs {

const Res::Dialog* OwnLayout(UINT id) {
    return ResourceModules::Dialog(id, ResourceModules::Program());
}

const Res::Dialog* ProgramLayout(HINSTANCE module, LPCTSTR name) {
    // A template named by a string finds no layout; an id is the pointer's own value.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    return ResourceModules::Dialog(UINT(reinterpret_cast<UINT_PTR>(name)), module);
}

Res::Dialog AsChild(const Res::Dialog& layout) {
    Res::Dialog child = layout;
    // Popup and frame styles come off, since the part sits inside another dialog; DS_CONTROL and
    // WS_EX_CONTROLPARENT let Tab reach the controls in it.
    child.style =
        (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER)) |
        WS_CHILD | DS_CONTROL | WS_VISIBLE;
    child.exStyle |= WS_EX_CONTROLPARENT;
    child.x = child.y = 0;
    return child;
}

QString ToSystem(const char* text) {
    return QString::fromStdU16String(ShownText(text ? text : ""));
}

std::optional<CString> ToProgram(const QString& text) {
    // Fails as a whole when a character does not fit, where ShownName replaces it, so paths to be
    // returned go through here.
    std::optional<std::string> bytes = CodePage::FromUtf16(text.toStdU16String());
    if (!bytes)
        return std::nullopt;
    return CString(std::move(*bytes));
}

CString ShownName(const QString& text) {
    return CString(CodePage::FromUtf16Lossy(text.toStdU16String()));
}

int Tell(CWnd* dialog, UINT textId, const QString& name, UINT type) {
    CString text;
    AfxFormatString1(text, textId, ShownName(name));
    CString caption;
    if (dialog)
        dialog->GetWindowText(caption);
    return ::MessageBox(dialog ? dialog->m_hWnd : nullptr, text,
                        caption.IsEmpty() ? nullptr : caption.GetString(), type);
}

} // namespace CommonDialogs
