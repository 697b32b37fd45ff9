/*
 * Keeps workspace values in the profile of CWinApp. A call by entry name alone passes an empty
 * sub-section to its section counterpart, which lets GetRegSectionPath build the section name and
 * hands that to the profile functions. They share m_registryBase, so a new base redirects later
 * reads and writes but moves no stored values. The keyboard and tooltip managers are made on
 * request and owned by the application object.
 */
#include "platform/ui/app/WinAppEx.h"

#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/tooltips/TooltipManager.h"

IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

CWinAppEx::CWinAppEx(BOOL resourceSmartUpdate) : m_bResourceSmartUpdate(resourceSmartUpdate) {}

// Defined here, where both manager classes are complete, because the unique_ptr members must be
// able to delete them.
CWinAppEx::~CWinAppEx() = default;

BOOL CWinAppEx::InitKeyboardManager() {
    // A repeated call keeps the existing manager, so pointers already handed out stay valid.
    if (!m_keyboardManager)
        m_keyboardManager = std::make_unique<CKeyboardManager>();
    return TRUE;
}

BOOL CWinAppEx::InitTooltipManager() {
    if (!m_tooltipManager)
        m_tooltipManager = std::make_unique<CTooltipManager>();
    return TRUE;
}

LPCTSTR CWinAppEx::SetRegistryBase(LPCTSTR base) {
    m_registryBase = base && *base ? base : "Workspace";
    // One trailing backslash at most is a separator, not part of the name.
    while (m_registryBase.GetLength() > 0 && m_registryBase[m_registryBase.GetLength() - 1] == '\\')
        m_registryBase.Delete(m_registryBase.GetLength() - 1);
    return m_registryBase;
}

CString CWinAppEx::GetRegSectionPath(LPCTSTR subSection) const {
    CString path = m_registryBase;
    // With the base "Workspace", "Bars" gives "Workspace\Bars"; null or "" gives "Workspace".
    if (subSection && *subSection) {
        path += '\\';
        path += subSection;
    }
    return path;
}

int CWinAppEx::GetInt(LPCTSTR entry, int defaultValue) {
    return GetSectionInt("", entry, defaultValue);
}

CString CWinAppEx::GetString(LPCTSTR entry, LPCTSTR defaultValue) {
    return GetSectionString("", entry, defaultValue);
}

BOOL CWinAppEx::WriteInt(LPCTSTR entry, int value) {
    return WriteSectionInt("", entry, value);
}

BOOL CWinAppEx::WriteString(LPCTSTR entry, LPCTSTR value) {
    return WriteSectionString("", entry, value);
}

int CWinAppEx::GetSectionInt(LPCTSTR subSection, LPCTSTR entry, int defaultValue) {
    // The cast restores negative values: -1 arriving as the UINT 4294967295 becomes -1 again.
    return int(GetProfileInt(GetRegSectionPath(subSection), entry, defaultValue));
}

CString CWinAppEx::GetSectionString(LPCTSTR subSection, LPCTSTR entry, LPCTSTR defaultValue) {
    return GetProfileString(GetRegSectionPath(subSection), entry, defaultValue);
}

BOOL CWinAppEx::WriteSectionInt(LPCTSTR subSection, LPCTSTR entry, int value) {
    return WriteProfileInt(GetRegSectionPath(subSection), entry, value);
}

BOOL CWinAppEx::WriteSectionString(LPCTSTR subSection, LPCTSTR entry, LPCTSTR value) {
    return WriteProfileString(GetRegSectionPath(subSection), entry, value);
}

BOOL CWinAppEx::DeleteSection(LPCTSTR subSection) {
    // An empty name would mean the base itself, and the null entry below would delete that whole
    // section.
    if (!subSection || !*subSection)
        return FALSE;
    return WriteProfileString(GetRegSectionPath(subSection), nullptr, nullptr);
}
