/*
 * Answers the pane's requests from the active document, from the hooks and from the application's
 * profile. An empty hook is no error: queries then return null, zero, default flags or a system
 * colour, and commands do nothing. The folders try the hook first, then the active document, and
 * end with an empty string.
 */
#include "editor/ui/attributes/pane/EditorSewAttrHost.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/windows/FrameWnd.h"

namespace {

// Looked up afresh on each call, so a change of document needs no notice. The result is null
// without a main window, when that window is no frame, or when the active document is of another
// type.
CHoopdeskDoc* ActiveDocument() {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CHoopdeskDoc*>(frame->GetActiveDocument()) : nullptr;
}

} // namespace

// Each call replaces or clears the object in m_Defaults, so the pointer is meant for use at once
// and not to be kept: by the next call another document, or none, may be active.
ISewAttrDefaults* CEditorSewAttrHost::GetDefaults() {
    CHoopdeskDoc* doc = ActiveDocument();
    if (!doc) {
        // Drops the object built over the document that was active earlier.
        m_Defaults.reset();
        return nullptr;
    }
    m_Defaults.emplace(*doc);
    return &*m_Defaults;
}

ISewAttrSelection* CEditorSewAttrHost::GetViewSelection() {
    // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
    // methods below.
    return m_Hooks.viewSelection ? m_Hooks.viewSelection() : nullptr;
}

ISewAttrSelection* CEditorSewAttrHost::GetWindowSelection() {
    return m_Hooks.windowSelection ? m_Hooks.windowSelection() : nullptr;
}

SewAttrContextFlags CEditorSewAttrHost::GetContextFlags() {
    return m_Hooks.contextFlags ? m_Hooks.contextFlags() : SewAttrContextFlags();
}

int CEditorSewAttrHost::GetViewUnit() {
    return m_Hooks.viewUnit ? m_Hooks.viewUnit() : 0;
}

int CEditorSewAttrHost::GetLanguageID() {
    return m_Hooks.languageId ? m_Hooks.languageId() : 0;
}

void CEditorSewAttrHost::SetViewSharpCornerType(int type) {
    if (m_Hooks.setSharpCornerType)
        m_Hooks.setSharpCornerType(type);
}

void CEditorSewAttrHost::InvalidateView(BOOL referenceWindow, const RECT* rect) {
    if (m_Hooks.invalidateView)
        m_Hooks.invalidateView(referenceWindow, rect);
}

void CEditorSewAttrHost::UpdateRegionSewControlsFromSelection(BOOL off) {
    if (m_Hooks.updateRegionSewControls)
        m_Hooks.updateRegionSewControls(off);
}

void CEditorSewAttrHost::SetFocusToView() {
    if (m_Hooks.focusToView)
        m_Hooks.focusToView();
}

void CEditorSewAttrHost::ClearSelectionAndRefresh() {
    if (m_Hooks.clearSelectionAndRefresh)
        m_Hooks.clearSelectionAndRefresh();
}

COLORREF CEditorSewAttrHost::GetPaneBackColor() {
    return m_Hooks.paneBackColor ? m_Hooks.paneBackColor() : ::GetSysColor(COLOR_BTNFACE);
}

void CEditorSewAttrHost::ShowMessage(UINT stringId) {
    AfxMessageBox(stringId, MB_OK);
}

CString CEditorSewAttrHost::LoadString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

int CEditorSewAttrHost::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    CWinApp* app = AfxGetApp();
    // Without an application object the caller gets its own default back, as if the entry were not
    // there.
    return app ? int(app->GetProfileInt(section, entry, defaultValue)) : defaultValue;
}

void CEditorSewAttrHost::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    // Without an application object the value is dropped silently.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(section, entry, value);
}

CString CEditorSewAttrHost::GetProfileString(LPCTSTR section, LPCTSTR entry) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(section, entry, "") : CString();
}

void CEditorSewAttrHost::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, entry, value);
}

CString CEditorSewAttrHost::GetInstallFolder() {
    // A filled hook decides alone: even an empty string from it does not lead on to the document.
    if (m_Hooks.installFolder)
        return m_Hooks.installFolder();
    CHoopdeskDoc* doc = ActiveDocument();
    return doc ? doc->DocServices().GetInstallFolder() : CString();
}

CString CEditorSewAttrHost::GetUserDataFolder() {
    if (m_Hooks.userDataFolder)
        return m_Hooks.userDataFolder();
    CHoopdeskDoc* doc = ActiveDocument();
    return doc ? doc->DocServices().GetUserDataFolder() : CString();
}
