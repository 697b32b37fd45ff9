// CMFCRibbonCustomizePropertyPage: the page of an options sheet where the user chooses the
// quick-access commands (from groups of commands: the program's own groups first, then the
// application menu, each category and all commands) and the frame's keyboard shortcuts. An
// element that may not be a quick-access command is neither listed nor taken. The new-key box
// takes the key combination pressed in it (Ctrl+Z, Alt+F10, Shift+Del, Enter), shown in words;
// Tab and Shift+Tab still move on. OK gives the ribbon the new list and the frame the new keys,
// and keeps both in the settings.
#pragma once

#include "platform/ui/ribbon/RibbonCommandsListBox.h"
#include "platform/ui/sheets/MFCPropertyPage.h"

#include <memory>
#include <vector>

class CEdit;
class CMFCRibbonBar;

// The page's layout among the window layer's own.
constexpr UINT AFX_IDD_RIBBON_CUSTOMIZE = 0x7F10;

class CMFCRibbonCustomizePropertyPage : public CMFCPropertyPage {
    DECLARE_DYNAMIC(CMFCRibbonCustomizePropertyPage)
public:
    explicit CMFCRibbonCustomizePropertyPage(CMFCRibbonBar* bar = nullptr);
    ~CMFCRibbonCustomizePropertyPage() override;

    // A group of commands of the program's own, listed before the ribbon's groups.
    void AddCustomCategory(LPCTSTR name, const CList<UINT, UINT>& ids);

    // ---- what the page holds (its controls show it once it has them) ----
    int GetCategoryCount() const;
    CString GetCategoryName(int index) const;
    // The group whose commands the commands list shows.
    void SelectCategory(int index);
    int GetSelectedCategory() const { return m_selected; }
    CMFCRibbonCommandsListBox& GetCommandsList() { return m_wndCommandsList; }
    CMFCRibbonCommandsListBox& GetQuickAccessList();
    // Adds a command at the end of the quick-access list; FALSE for a command that is there
    // already, that the ribbon does not have, or whose element may not be a quick-access command.
    BOOL AddToQuickAccess(UINT id);
    BOOL RemoveFromQuickAccess(UINT id);
    // Moves a command one place up (step -1) or down (+1).
    BOOL MoveInQuickAccess(UINT id, int step);
    // The program's default quick-access commands again.
    void ResetQuickAccess();

    // The keys of a command in the page's table of shortcuts, as words ("Ctrl+S").
    std::vector<CString> GetCommandKeys(UINT id);
    // Gives the key to the command (taking it from a command that had it); FALSE for words that
    // name no key.
    BOOL AssignKey(UINT id, LPCTSTR keyText);
    BOOL RemoveKey(UINT id, LPCTSTR keyText);
    // The program's own shortcuts again.
    void ResetKeys();

    BOOL OnInitDialog() override;
    // Gives the ribbon and the frame what the page holds and keeps it in the settings.
    void OnOK() override;

protected:
    afx_msg void OnCategoryChange();
    afx_msg void OnCommandChange();
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnResetQuickAccess();
    afx_msg void OnAssignKey();
    afx_msg void OnRemoveKey();
    afx_msg void OnResetKeys();
    DECLARE_MESSAGE_MAP()

private:
    struct Custom {
        CString name;
        std::vector<UINT> ids;
    };
    void Prepare();
    void ShowKeys();
    UINT SelectedCommand();

    CMFCRibbonBar* m_pRibbonBar;
    std::vector<Custom> m_custom;
    CMFCRibbonCommandsListBox m_wndCommandsList;
    CMFCRibbonCommandsListBox m_wndQATList;
    std::unique_ptr<CEdit> m_pNewKey;
    int m_selected = -1;
    bool m_prepared = false;
    std::vector<ACCEL> m_keys;
    bool m_keysChanged = false;
    bool m_keysReset = false;
};
