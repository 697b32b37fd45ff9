/*
 * Edits working copies of the quick-access commands and of the frame's accelerator table, and
 * hands both over only in OnOK. Prepare loads the copies once, and the methods that read or change
 * them call it first, so they work with or without a window. The button handlers take the selected
 * command from a list and pass its id to those methods. GetCategoryCount, GetCategoryName and
 * SelectCategory each work out the order of the groups for themselves, so a change to that order
 * has to be made in all three.
 */
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"

#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/internal/RibbonStrings.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMFCRibbonCustomizePropertyPage, CMFCPropertyPage)

namespace {
enum : UINT {
    kCategories = 1001,
    kCommands = 1002,
    kQuickAccess = 1003,
    kAdd = 1004,
    kRemove = 1005,
    kUp = 1006,
    kDown = 1007,
    kReset = 1008,
    kKeys = 1010,
    kNewKey = 1011,
    kAssignKey = 1012,
    kRemoveKey = 1013,
    kResetKeys = 1014,
};

// Reads the accelerator table that the resources hold under the frame's m_nIDHelp. Without a
// frame, an id or a table the result is empty.
std::vector<ACCEL> ResourceKeys(CFrameWnd* frame) {
    std::vector<ACCEL> entries;
    if (!frame || !frame->m_nIDHelp)
        return entries;
    LPCTSTR name = MAKEINTRESOURCE(frame->m_nIDHelp);
    HACCEL table = LoadAccelerators(AfxFindResourceHandle(name, nullptr), name);
    if (!table)
        return entries;
    entries.resize(size_t(CopyAcceleratorTable(table, nullptr, 0)));
    if (!entries.empty())
        entries.resize(size_t(CopyAcceleratorTable(table, entries.data(), int(entries.size()))));
    return entries;
}

// The new-key box: a key pressed in it becomes its text, in the words of the key tables; what
// it types, and the keys of the sheet and of the frame, it keeps from them. A modifier alone
// waits for its key; Tab and Shift+Tab move on as in any box.
class CNewKeyBox : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        // Only keyboard messages for this box are handled here; others take their usual way. TRUE
        // below means that a message is used up, so neither the box nor the sheet sees it: Enter
        // and Esc become key names and do not close the dialog.
        if (msg->hwnd != m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
            return CEdit::PreTranslateMessage(msg);
        const UINT key = UINT(msg->wParam);
        const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0,
                   alt = GetKeyState(VK_MENU) < 0;
        if (key == VK_TAB && !ctrl && !alt)
            return CEdit::PreTranslateMessage(msg);
        // Key releases and characters are swallowed as well, or typed text would replace the key's
        // name.
        if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
            return TRUE;
        if (key == 0 || key > 0xFE || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LSHIFT ||
            key == VK_RSHIFT || key == VK_LCONTROL || key == VK_RCONTROL || key == VK_LMENU || key == VK_RMENU)
            return TRUE;
        // Ctrl+Z gives FVIRTKEY|FCONTROL with key 'Z'; Alt+F10, which arrives as WM_SYSKEYDOWN,
        // gives FVIRTKEY|FALT with VK_F10. The command stays 0, as only the key is named here.
        ACCEL pressed{BYTE(FVIRTKEY | (ctrl ? FCONTROL : 0) | (shift ? FSHIFT : 0) | (alt ? FALT : 0)), WORD(key), 0};
        SetWindowText(CKeyboardManager::KeyText(pressed));
        SetSel(0, -1);
        return TRUE;
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CMFCRibbonCustomizePropertyPage, CMFCPropertyPage)
    ON_CBN_SELCHANGE(kCategories, &CMFCRibbonCustomizePropertyPage::OnCategoryChange)
    ON_LBN_SELCHANGE(kCommands, &CMFCRibbonCustomizePropertyPage::OnCommandChange)
    ON_BN_CLICKED(kAdd, &CMFCRibbonCustomizePropertyPage::OnAdd)
    ON_BN_CLICKED(kRemove, &CMFCRibbonCustomizePropertyPage::OnRemove)
    ON_BN_CLICKED(kUp, &CMFCRibbonCustomizePropertyPage::OnUp)
    ON_BN_CLICKED(kDown, &CMFCRibbonCustomizePropertyPage::OnDown)
    ON_BN_CLICKED(kReset, &CMFCRibbonCustomizePropertyPage::OnResetQuickAccess)
    ON_BN_CLICKED(kAssignKey, &CMFCRibbonCustomizePropertyPage::OnAssignKey)
    ON_BN_CLICKED(kRemoveKey, &CMFCRibbonCustomizePropertyPage::OnRemoveKey)
    ON_BN_CLICKED(kResetKeys, &CMFCRibbonCustomizePropertyPage::OnResetKeys)
END_MESSAGE_MAP()

CMFCRibbonCustomizePropertyPage::CMFCRibbonCustomizePropertyPage(CMFCRibbonBar* bar)
    : CMFCPropertyPage(AFX_IDD_RIBBON_CUSTOMIZE), m_pRibbonBar(bar), m_wndCommandsList(bar), m_wndQATList(bar) {}

// Defined here, where CEdit is a complete type: the header only declares it, and the unique_ptr
// member needs the full class to delete the box.
CMFCRibbonCustomizePropertyPage::~CMFCRibbonCustomizePropertyPage() = default;

void CMFCRibbonCustomizePropertyPage::AddCustomCategory(LPCTSTR name, const CList<UINT, UINT>& ids) {
    Custom custom;
    custom.name = name ? name : "";
    for (POSITION pos = ids.GetHeadPosition(); pos;)
        custom.ids.push_back(ids.GetNext(pos));
    m_custom.push_back(std::move(custom));
}

// With two groups of the program, a main category and three categories this is 2 + 1 + 3 + 1 = 7.
// Without a ribbon only the program's groups and the last one count.
int CMFCRibbonCustomizePropertyPage::GetCategoryCount() const {
    int count = int(m_custom.size()) + 1; // and "all commands"
    if (m_pRibbonBar) {
        count += m_pRibbonBar->GetCategoryCount();
        if (m_pRibbonBar->GetMainCategory())
            ++count;
    }
    return count;
}

CString CMFCRibbonCustomizePropertyPage::GetCategoryName(int index) const {
    if (index < 0 || index >= GetCategoryCount())
        return CString();
    if (index < int(m_custom.size()))
        return m_custom[size_t(index)].name;
    // In that example index 4 becomes 2 after the program's groups and 1 after the main category,
    // so it names the second category; index 6 becomes 3, past the last category, and falls
    // through to all commands.
    index -= int(m_custom.size());
    if (m_pRibbonBar && m_pRibbonBar->GetMainCategory()) {
        if (index == 0)
            return m_pRibbonBar->GetMainCategory()->GetName();
        --index;
    }
    if (m_pRibbonBar && index < m_pRibbonBar->GetCategoryCount())
        return m_pRibbonBar->GetCategory(index)->GetName();
    return AfxLoadString(RibbonStrings::kAllCommands);
}

void CMFCRibbonCustomizePropertyPage::SelectCategory(int index) {
    if (index < 0 || index >= GetCategoryCount())
        return;
    m_selected = index;
    // SetCurSel sends no CBN_SELCHANGE, so this does not come back through OnCategoryChange.
    if (GetSafeHwnd())
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCategories)))
            combo->SetCurSel(index);
    if (index < int(m_custom.size())) {
        CList<UINT, UINT> ids;
        for (UINT id : m_custom[size_t(index)].ids)
            ids.AddTail(id);
        m_wndCommandsList.FillFromIDs(ids, FALSE);
    } else if (m_pRibbonBar) {
        index -= int(m_custom.size());
        CMFCRibbonCategory* category = nullptr;
        if (CMFCRibbonCategory* main = m_pRibbonBar->GetMainCategory()) {
            if (index == 0)
                category = main;
            --index;
        }
        // A chosen main category has already set category and taken index to -1. If category is
        // still null after this, index lies past the categories and means all commands.
        if (!category && index >= 0 && index < m_pRibbonBar->GetCategoryCount())
            category = m_pRibbonBar->GetCategory(index);
        if (category) {
            CMFCRibbonElementArray elements;
            for (int i = 0; i < category->GetPanelCount(); ++i) {
                CMFCRibbonPanel* panel = category->GetPanel(i);
                for (int j = 0; j < panel->GetCount(); ++j)
                    elements.Add(panel->GetElement(j));
                // Bottom buttons and hidden elements have calls of their own. A command met twice
                // is still listed once, as AddCommand goes by id.
                if (auto* main = dynamic_cast<CMFCRibbonMainPanel*>(panel))
                    for (int j = 0; j < main->GetBottomCount(); ++j)
                        elements.Add(main->GetBottomButton(j));
            }
            const CMFCRibbonElementArray& hidden = category->GetHiddenElements();
            for (INT_PTR i = 0; i < hidden.GetSize(); ++i)
                elements.Add(hidden[i]);
            m_wndCommandsList.FillFromArray(elements, TRUE, TRUE);
        } else {
            CList<UINT, UINT> ids;
            m_pRibbonBar->GetItemIDsList(ids, FALSE);
            CList<UINT, UINT> hidden;
            m_pRibbonBar->GetItemIDsList(hidden, TRUE);
            for (POSITION pos = hidden.GetHeadPosition(); pos;) {
                const UINT id = hidden.GetNext(pos);
                if (!ids.Find(id))
                    ids.AddTail(id);
            }
            m_wndCommandsList.FillFromIDs(ids, FALSE);
        }
    }
    // Filling the list in code sends no LBN_SELCHANGE, so the keys of the newly selected command
    // are shown from here.
    ShowKeys();
}

// Runs once, at the first use of the page's data. The flag keeps OnInitDialog and OnOK from
// loading again over changes made before the window existed.
void CMFCRibbonCustomizePropertyPage::Prepare() {
    if (m_prepared)
        return;
    m_prepared = true;
    if (m_pRibbonBar) {
        CList<UINT, UINT> ids;
        m_pRibbonBar->GetQuickAccessCommands(ids);
        m_wndQATList.FillFromIDs(ids, FALSE);
        m_keys = CKeyboardManager::GetAccelerators(m_pRibbonBar->GetTopLevelFrame());
    }
}

CMFCRibbonCommandsListBox& CMFCRibbonCustomizePropertyPage::GetQuickAccessList() {
    Prepare();
    return m_wndQATList;
}

BOOL CMFCRibbonCustomizePropertyPage::AddToQuickAccess(UINT id) {
    Prepare();
    if (!m_pRibbonBar || m_wndQATList.GetCommandIndex(id) >= 0)
        return FALSE;
    CMFCRibbonBaseElement* element = m_pRibbonBar->FindByID(id, FALSE, TRUE);
    if (!element || !element->CanBeAddedToQuickAccessToolBar())
        return FALSE;
    return element->AddToListBox(&m_wndQATList, FALSE) >= 0;
}

BOOL CMFCRibbonCustomizePropertyPage::RemoveFromQuickAccess(UINT id) {
    Prepare();
    return m_wndQATList.RemoveCommand(m_wndQATList.GetCommandIndex(id));
}

BOOL CMFCRibbonCustomizePropertyPage::MoveInQuickAccess(UINT id, int step) {
    Prepare();
    const int index = m_wndQATList.GetCommandIndex(id);
    // MoveCommand refuses a place outside the list, so the first line with step -1 stays where it
    // is and the result is FALSE.
    return index >= 0 && m_wndQATList.MoveCommand(index, index + step);
}

void CMFCRibbonCustomizePropertyPage::ResetQuickAccess() {
    Prepare();
    if (!m_pRibbonBar)
        return;
    CList<UINT, UINT> ids;
    m_pRibbonBar->GetQuickAccessDefaultCommands(ids);
    m_wndQATList.FillFromIDs(ids, FALSE);
}

std::vector<CString> CMFCRibbonCustomizePropertyPage::GetCommandKeys(UINT id) {
    Prepare();
    std::vector<CString> keys;
    for (const ACCEL& entry : m_keys)
        if (entry.cmd == id)
            keys.push_back(CKeyboardManager::KeyText(entry));
    return keys;
}

BOOL CMFCRibbonCustomizePropertyPage::AssignKey(UINT id, LPCTSTR keyText) {
    Prepare();
    ACCEL key{};
    // An accelerator entry holds its command in 16 bits, so a larger id would be cut to another
    // command's: 0x10001 would become 1. Id 0 is what SelectedCommand gives when nothing is
    // selected.
    if (id == 0 || id > 0xFFFF || !CKeyboardManager::ParseKeyText(keyText, key))
        return FALSE;
    // One key runs one command: whoever had it gives it up.
    m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(),
                                [&](const ACCEL& e) { return e.key == key.key && e.fVirt == key.fVirt; }),
                 m_keys.end());
    // Key and modifiers both had to match above, so Ctrl+S and Ctrl+Shift+S are different keys.
    // The command keeps its other keys, and giving it a key it already has leaves one entry, now
    // at the end.
    m_keys.push_back(ACCEL{key.fVirt, key.key, WORD(id)});
    m_keysChanged = true;
    ShowKeys();
    return TRUE;
}

BOOL CMFCRibbonCustomizePropertyPage::RemoveKey(UINT id, LPCTSTR keyText) {
    Prepare();
    ACCEL key{};
    if (!CKeyboardManager::ParseKeyText(keyText, key))
        return FALSE;
    // The command must match too, so a key that belongs to another command is left alone. When
    // nothing matches, remove_if returns the end and the table does not count as changed.
    const auto end = std::remove_if(m_keys.begin(), m_keys.end(), [&](const ACCEL& e) {
        return e.cmd == id && e.key == key.key && e.fVirt == key.fVirt;
    });
    if (end == m_keys.end())
        return FALSE;
    m_keys.erase(end, m_keys.end());
    m_keysChanged = true;
    ShowKeys();
    return TRUE;
}

void CMFCRibbonCustomizePropertyPage::ResetKeys() {
    Prepare();
    m_keys = ResourceKeys(m_pRibbonBar ? m_pRibbonBar->GetTopLevelFrame() : nullptr);
    // The two flags tell OnOK what to do: reset alone lets the keyboard manager reset the frame,
    // while a later AssignKey or RemoveKey sets m_keysChanged again, and the edited table is then
    // set and saved.
    m_keysReset = true;
    m_keysChanged = false;
    ShowKeys();
}

UINT CMFCRibbonCustomizePropertyPage::SelectedCommand() {
    CMFCRibbonBaseElement* element = m_wndCommandsList.GetSelected();
    return element ? element->GetID() : 0;
}

void CMFCRibbonCustomizePropertyPage::ShowKeys() {
    if (!GetSafeHwnd())
        return;
    auto* list = static_cast<CListBox*>(GetDlgItem(kKeys));
    if (!list)
        return;
    list->ResetContent();
    for (const CString& key : GetCommandKeys(SelectedCommand()))
        list->AddString(key);
}

BOOL CMFCRibbonCustomizePropertyPage::OnInitDialog() {
    CMFCPropertyPage::OnInitDialog();
    Prepare();
    // The lists must be attached before they are filled below, because they write lines only to a
    // window they have.
    m_wndCommandsList.SubclassDlgItem(kCommands, this);
    m_wndQATList.SubclassDlgItem(kQuickAccess, this);
    m_pNewKey = std::make_unique<CNewKeyBox>();
    if (!m_pNewKey->SubclassDlgItem(kNewKey, this))
        m_pNewKey.reset();
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCategories))) {
        combo->ResetContent();
        for (int i = 0; i < GetCategoryCount(); ++i)
            combo->AddString(GetCategoryName(i));
    }
    m_wndQATList.Refresh();
    // A group chosen before the window existed is kept; otherwise the first one is shown.
    SelectCategory(m_selected >= 0 ? m_selected : 0);
    m_wndCommandsList.Refresh();
    return TRUE;
}

void CMFCRibbonCustomizePropertyPage::OnOK() {
    // Loads the lists if the page has not been used yet; otherwise an empty list would replace the
    // ribbon's quick-access commands.
    Prepare();
    if (m_pRibbonBar) {
        CList<UINT, UINT> ids;
        for (int i = 0; i < m_wndQATList.GetCommandCount(); ++i)
            ids.AddTail(m_wndQATList.GetCommand(i)->GetID());
        m_pRibbonBar->SetQuickAccessCommands(ids);
        m_pRibbonBar->SaveState();
        CFrameWnd* frame = m_pRibbonBar->GetTopLevelFrame();
        if (m_keysChanged || m_keysReset) {
            CKeyboardManager own;
            auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
            CKeyboardManager* keyboard = app && app->GetKeyboardManager() ? app->GetKeyboardManager() : &own;
            if (m_keysReset && !m_keysChanged) {
                keyboard->ResetAll(nullptr, frame);
            } else {
                CKeyboardManager::SetAccelerators(frame, m_keys);
                keyboard->SaveState(nullptr, frame);
            }
        }
        if (frame)
            frame->RecalcLayout();
    }
    CMFCPropertyPage::OnOK();
}

void CMFCRibbonCustomizePropertyPage::OnCategoryChange() {
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCategories)))
        SelectCategory(combo->GetCurSel());
}

void CMFCRibbonCustomizePropertyPage::OnCommandChange() {
    ShowKeys();
}

void CMFCRibbonCustomizePropertyPage::OnAdd() {
    if (CMFCRibbonBaseElement* element = m_wndCommandsList.GetSelected())
        AddToQuickAccess(element->GetID());
}

void CMFCRibbonCustomizePropertyPage::OnRemove() {
    if (CMFCRibbonBaseElement* element = m_wndQATList.GetSelected())
        RemoveFromQuickAccess(element->GetID());
}

void CMFCRibbonCustomizePropertyPage::OnUp() {
    // MoveCommand selects the new place, so repeated presses carry the same command on.
    if (CMFCRibbonBaseElement* element = m_wndQATList.GetSelected())
        MoveInQuickAccess(element->GetID(), -1);
}

void CMFCRibbonCustomizePropertyPage::OnDown() {
    if (CMFCRibbonBaseElement* element = m_wndQATList.GetSelected())
        MoveInQuickAccess(element->GetID(), 1);
}

void CMFCRibbonCustomizePropertyPage::OnResetQuickAccess() {
    ResetQuickAccess();
}

void CMFCRibbonCustomizePropertyPage::OnAssignKey() {
    CString text;
    GetDlgItemText(kNewKey, text);
    text.Trim();
    // No selected command gives id 0, which AssignKey refuses, so that beeps just as a text that
    // names no key does.
    if (!AssignKey(SelectedCommand(), text))
        MessageBeep(0xFFFFFFFF);
}

void CMFCRibbonCustomizePropertyPage::OnRemoveKey() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kKeys));
    if (!list || list->GetCurSel() < 0)
        return;
    CString text;
    list->GetText(list->GetCurSel(), text);
    // The text of the line is the only link back to the entry, so ParseKeyText has to read what
    // KeyText wrote.
    RemoveKey(SelectedCommand(), text);
}

void CMFCRibbonCustomizePropertyPage::OnResetKeys() {
    ResetKeys();
}
