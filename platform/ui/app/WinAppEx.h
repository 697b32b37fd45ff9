// CWinAppEx: the application object of the feature pack's programs. Besides the profile of
// CWinApp it keeps the program's workspace values under a registry base (a section of the
// profile, "Workspace" unless the program names another), read and written by entry name alone
// or with a section below the base. What else it manages (docking and ribbon state, the
// context-menu, keyboard and tooltip managers) comes with those parts.
#pragma once

#include "platform/ui/app/WinApp.h"

#include <memory>

class CTooltipManager;
class CKeyboardManager;

class CWinAppEx : public CWinApp {
    DECLARE_DYNAMIC(CWinAppEx)
public:
    // resourceSmartUpdate: kept for the programs' sake; the resources are always read afresh.
    explicit CWinAppEx(BOOL resourceSmartUpdate = FALSE);
    ~CWinAppEx() override;

    // The base section (null: "Workspace"); backslashes nest it. Answers the base now in use.
    LPCTSTR SetRegistryBase(LPCTSTR base = nullptr);
    LPCTSTR GetRegistryBase() const { return m_registryBase; }
    // The section of a sub-section below the base ("" for the base itself).
    CString GetRegSectionPath(LPCTSTR subSection = "") const;

    int GetInt(LPCTSTR entry, int defaultValue = 0);
    CString GetString(LPCTSTR entry, LPCTSTR defaultValue = "");
    BOOL WriteInt(LPCTSTR entry, int value);
    BOOL WriteString(LPCTSTR entry, LPCTSTR value);
    int GetSectionInt(LPCTSTR subSection, LPCTSTR entry, int defaultValue = 0);
    CString GetSectionString(LPCTSTR subSection, LPCTSTR entry, LPCTSTR defaultValue = "");
    BOOL WriteSectionInt(LPCTSTR subSection, LPCTSTR entry, int value);
    BOOL WriteSectionString(LPCTSTR subSection, LPCTSTR entry, LPCTSTR value);
    // Removes a sub-section of the base with everything below it.
    BOOL DeleteSection(LPCTSTR subSection);

    // The tooltip manager: which tooltip class each kind of window gets. Made once; null until
    // InitTooltipManager.
    BOOL InitTooltipManager();
    CTooltipManager* GetTooltipManager() const { return m_tooltipManager.get(); }
    // The keyboard manager: the frames' shortcuts as the user changed them. Null until
    // InitKeyboardManager.
    BOOL InitKeyboardManager();
    CKeyboardManager* GetKeyboardManager() const { return m_keyboardManager.get(); }
    // The programs' context menus are plain menus shown by CMenu::TrackPopupMenu: nothing to
    // manage, the call is there for the programs that make it.
    BOOL InitContextMenuManager() { return TRUE; }

    BOOL m_bResourceSmartUpdate = FALSE;

private:
    CString m_registryBase = "Workspace";
    std::unique_ptr<CTooltipManager> m_tooltipManager;
    std::unique_ptr<CKeyboardManager> m_keyboardManager;
};
