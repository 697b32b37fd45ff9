/*
 * Leads a design search from the menu command to the filled list. The selected folder goes to
 * RunSearch, which shows the criteria dialog and keeps its values for the next time; SearchFrom
 * then prepares them and starts the walk. SearchFolder calls itself for subfolders, and all levels
 * share the prepared criteria, the entry counter and the sets of folders and files already met,
 * which SearchFrom resets first. A FALSE from SearchFolder means cancelled and unwinds every
 * level, while a folder that cannot be entered gives TRUE so that its neighbours are still
 * searched.
 */
#include "browser/search/ui/SearchCommands.h"

#include "browser/formats/DesignReading.h"
#include "browser/ids/VaultIds.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "shared/shell/WaitDlg.h"

#include "platform/framework/Ids.h"
#include "platform/core/files/SystemPath.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr UINT SearchHereCommand = 32776;
constexpr UINT SearchCommand = 32780;
constexpr int PathLimit = 260;

// The check boxes of the thirteen types, in the type table's order.
constexpr int TypeBoxes[DesignTypeCount] = {1027, 1069, 1028, 1029, 1030, 1031, 1070, 1071, 1072, 1073, 1074, 1075, 1076};
// Entry i here and in TextFields belong together and to byText[i] and text[i] of the criteria, so
// the two arrays must keep the same order.
constexpr int TextBoxes[5] = {1047, 1049, 1051, 1053, 1055};
constexpr int TextFields[5] = {1048, 1050, 1052, 1054, 1056};

// std::tm counts years from 1900 and months from 0, SYSTEMTIME takes the year itself and months
// from 1: 124 and 2 become 2024 and 3.
SYSTEMTIME ToSystemTime(std::time_t t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    SYSTEMTIME s;
    s.wYear = WORD(local.tm_year + 1900);
    s.wMonth = WORD(local.tm_mon + 1);
    s.wDay = WORD(local.tm_mday);
    s.wHour = WORD(local.tm_hour);
    s.wMinute = WORD(local.tm_min);
    s.wSecond = WORD(local.tm_sec);
    return s;
}

std::time_t FromSystemTime(const SYSTEMTIME& s) {
    std::tm local{};
    local.tm_year = s.wYear - 1900;
    local.tm_mon = s.wMonth - 1;
    local.tm_mday = s.wDay;
    local.tm_hour = s.wHour;
    local.tm_min = s.wMinute;
    local.tm_sec = s.wSecond;
    // Leaves it to mktime whether daylight saving time applies on that date. With a fixed 0, a
    // summer time would come back an hour off.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

void Enable(CWnd& dialog, int id, bool enable) {
    if (CWnd* control = dialog.GetDlgItem(id))
        control->EnableWindow(enable);
}

} // namespace

// The criteria dialog.

CSearchDlg::CSearchDlg(CWnd* parent) : CDialog(IDD, parent), m_Values(SearchCriteria::Defaults()) {}

// Copies between the record and m_Values only and does not touch the controls. It therefore
// belongs before DoModal, which fills the controls from m_Values, or after it has ended with OK
// and saved them back.
void CSearchDlg::ExchangeCriteria(SearchCriteria& record, BOOL toDialog) {
    if (toDialog) {
        m_Values = record;
    } else {
        record = m_Values;
        // Tells RunSearch that the record holds a user's entries; until then the dialog opens with
        // the defaults of its constructor.
        record.valid = 1;
    }
}

BOOL CSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_Tips.Create(this)) {
        // The tools start with an empty text, which SetTip replaces later. A control that is to
        // get a tip there must first be added here.
        if (CWnd* search = GetDlgItem(IDOK))
            m_Tips.AddTool(search, "");
        for (int id : TextBoxes)
            if (CWnd* box = GetDlgItem(id))
                m_Tips.AddTool(box, "");
        m_Tips.Activate(TRUE);
    }
    // Comes after the base class has filled the controls, since it reads the state of the check
    // boxes from them.
    UpdateControls();
    return TRUE;
}

// Runs in both directions. The check boxes are exchanged before the numbers because, on saving,
// exchangeInt and exchangeFloat decide by the fresh state of their criterion.
void CSearchDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    SearchCriteria& v = m_Values;
    const bool filling = !dx->m_bSaveAndValidate;
    DDX_Check(dx, 1024, v.byName);
    DDX_Text(dx, 1025, v.name);
    DDX_Check(dx, 1026, v.byType);
    for (int i = 0; i < DesignTypeCount; ++i)
        DDX_Check(dx, TypeBoxes[i], v.types[std::size_t(i)]);
    DDX_Check(dx, 1032, v.byStitches);
    DDX_Check(dx, 1035, v.byColours);
    DDX_Check(dx, 1038, v.byWidth);
    DDX_Check(dx, 1041, v.byHeight);
    DDX_Check(dx, 1044, v.byDate);
    DDX_Check(dx, 1057, v.subfolders);
    // A number is checked only while its criterion is; otherwise its text is taken as it reads.
    const auto exchangeInt = [&](int checked, int id, int& value) {
        if (filling || checked) {
            DDX_Text(dx, id, value);
        } else {
            // atoi does not reject a text: "12abc" gives 12 and "abc" gives 0. A leftover in a
            // switched-off field thus cannot keep the dialog from closing.
            CString text;
            GetDlgItemText(id, text);
            value = std::atoi(text.GetString());
        }
    };
    const auto exchangeFloat = [&](int checked, int id, float& value) {
        if (filling || checked) {
            DDX_Text(dx, id, value);
        } else {
            CString text;
            GetDlgItemText(id, text);
            value = float(std::atof(text.GetString()));
        }
    };
    exchangeInt(v.byStitches, 1033, v.stitchesFrom);
    exchangeInt(v.byStitches, 1034, v.stitchesTo);
    exchangeInt(v.byColours, 1036, v.coloursFrom);
    exchangeInt(v.byColours, 1037, v.coloursTo);
    exchangeFloat(v.byWidth, 1039, v.widthFrom);
    exchangeFloat(v.byWidth, 1040, v.widthTo);
    exchangeFloat(v.byHeight, 1042, v.heightFrom);
    exchangeFloat(v.byHeight, 1043, v.heightTo);
    // The date controls exchange SYSTEMTIME, so the criteria's seconds are converted before the
    // exchange when filling and after it when saving.
    if (filling) {
        m_From = ToSystemTime(v.dateFrom);
        m_To = ToSystemTime(v.dateTo);
    }
    DDX_DateTimeCtrl(dx, 1045, m_From);
    DDX_DateTimeCtrl(dx, 1046, m_To);
    if (!filling) {
        v.dateFrom = FromSystemTime(m_From);
        v.dateTo = FromSystemTime(m_To);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        DDX_Check(dx, TextBoxes[i], v.byText[i]);
        DDX_Text(dx, TextFields[i], v.text[i]);
    }
}

// Reads the controls and not m_Values, so it is right directly after a click, without an
// UpdateData first.
void CSearchDlg::UpdateControls() {
    const auto checked = [&](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    Enable(*this, 1025, checked(1024));
    Enable(*this, 1033, checked(1032));
    Enable(*this, 1034, checked(1032));
    Enable(*this, 1036, checked(1035));
    Enable(*this, 1037, checked(1035));
    Enable(*this, 1039, checked(1038));
    Enable(*this, 1040, checked(1038));
    Enable(*this, 1042, checked(1041));
    Enable(*this, 1043, checked(1041));
    Enable(*this, 1045, checked(1044));
    Enable(*this, 1046, checked(1044));
    bool anyType = false;
    for (int id : TypeBoxes) {
        Enable(*this, id, checked(1026));
        anyType = anyType || checked(id);
    }
    if (m_bPartnerEdition)
        if (CWnd* pen = GetDlgItem(1076))
            pen->ShowWindow(SW_HIDE);
    // The words belong to PES designs, so their boxes need both the type criterion and the PES
    // box. A field also needs its own box checked.
    const bool texts = checked(1026) && checked(1027);
    Enable(*this, 1060, texts);
    for (std::size_t i = 0; i < 5; ++i) {
        Enable(*this, TextBoxes[i], texts);
        Enable(*this, TextFields[i], texts && checked(TextBoxes[i]));
        SetTip(TextBoxes[i], texts ? 0 : VaultIds::SearchWordsNeedPes);
    }
    // The type criterion counts only with at least one type, as the boxes keep their checks while
    // disabled. The text boxes need no term: they are enabled only with 1026 and 1027 checked,
    // which already satisfies the last one.
    const bool ok = checked(1024) || checked(1032) || checked(1035) || checked(1038) || checked(1041) ||
                    checked(1044) || (checked(1026) && anyType);
    Enable(*this, IDOK, ok);
    SetTip(IDOK, ok ? 0 : VaultIds::SearchNeedsCriterion);
}

// Does nothing if the tip window was not created or the dialog lacks the control.
void CSearchDlg::SetTip(int control, UINT why) {
    if (CWnd* item = m_Tips.GetSafeHwnd() ? GetDlgItem(control) : nullptr)
        m_Tips.UpdateTipText(why ? AfxLoadString(why) : CString(), item);
}

void CSearchDlg::OnReset() {
    m_Values = SearchCriteria::Defaults();
    UpdateData(FALSE);
    // Setting check boxes from code sends no BN_CLICKED, so OnCommand does not do this update.
    UpdateControls();
}

BOOL CSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == 1058) {
        OnReset();
        return TRUE;
    }
    // The base class goes first; for OK and Cancel it ends the dialog, which is why the update
    // below leaves them out.
    const BOOL result = CDialog::OnCommand(wParam, lParam);
    // Every check box changes what may be entered.
    if (CWnd* control = GetDlgItem(int(id)); control && HIWORD(wParam) == BN_CLICKED && id != IDOK && id != IDCANCEL)
        UpdateControls();
    return result;
}

// The progress window.

CSearchProgressDlg::~CSearchProgressDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    // Enables the owner only if CreateModeless disabled it, so an owner that was already disabled
    // stays so. Its window is checked again because it may have gone while messages were handled.
    if (m_bDisabledOwner && m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->EnableWindow(TRUE);
}

BOOL CSearchProgressDlg::CreateModeless(CWnd* owner) {
    m_pOwner = owner ? owner : AfxGetMainWnd();
    // CheckCancel lets messages through during the walk. A disabled owner takes no clicks or keys
    // meanwhile, so the user cannot start a second search from it.
    if (m_pOwner && m_pOwner->IsWindowEnabled()) {
        m_pOwner->EnableWindow(FALSE);
        m_bDisabledOwner = TRUE;
    }
    if (!Create(IDD, m_pOwner)) {
        if (m_bDisabledOwner && m_pOwner)
            m_pOwner->EnableWindow(TRUE);
        // The owner is already enabled again, so the destructor must not do it a second time.
        m_bDisabledOwner = FALSE;
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CSearchProgressDlg::SetFolder(const CString& path) {
    CString shown = path;
    // "/home/a/" is shown as "/home/a"; the length test keeps the root "/" from becoming empty.
    while (shown.GetLength() > 1 && shown.Right(1) == "/")
        shown = shown.Left(shown.GetLength() - 1);
    SetDlgItemText(1059, shown);
}

BOOL CSearchProgressDlg::CheckCancel() {
    // Pressing Cancel is noticed only in here: OnCancel sets the flag while messages are pumped
    // and leaves the window open for the destructor to close.
    PumpDialogMessages(this);
    return m_bCancel;
}

// The search.

BEGIN_MESSAGE_MAP(CSearchCommands, CCmdTarget)
    ON_COMMAND(SearchHereCommand, &CSearchCommands::OnSearch)
    ON_UPDATE_COMMAND_UI(SearchHereCommand, &CSearchCommands::OnUpdateSearch)
    ON_COMMAND(SearchCommand, &CSearchCommands::OnSearch)
    ON_UPDATE_COMMAND_UI(SearchCommand, &CSearchCommands::OnUpdateSearch)
END_MESSAGE_MAP()

CSearchCommands::CSearchCommands(CWnd& frame, CLeftView& tree, CDesignListView& list)
    : m_Frame(frame), m_Tree(tree), m_List(list) {}

void CSearchCommands::OnSearch() {
    if (const CLeftView::Node* node = m_Tree.SelectedNode(); node && !node->path.IsEmpty())
        RunSearch(CLeftView::WithTrailingSlash(node->path));
}

void CSearchCommands::OnUpdateSearch(CCmdUI* ui) {
    const CLeftView::Node* node = m_Tree.SelectedNode();
    // The path is tested for being empty before its first character is read. Only an absolute path
    // can be searched.
    ui->Enable(m_Tree.IsFolderMode() && node && !node->path.IsEmpty() && node->path[0] == '/');
}

void CSearchCommands::RunSearch(const CString& startFolder) {
    CSearchDlg dialog(&m_Frame);
    dialog.m_bPartnerEdition = m_bPartner;
    if (m_Criteria.valid)
        dialog.ExchangeCriteria(m_Criteria, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so a cancelled dialog leaves the criteria of the last search as they
    // were.
    dialog.ExchangeCriteria(m_Criteria, FALSE);
    // SearchFolder appends to these paths and SearchFrom does not empty them; without this line
    // the last search's matches would stay and be counted again.
    m_List.SearchResults().clear();
    if (!m_List.HasFolderColumn())
        m_Tree.SelectSearchItem();
    else
        m_List.FillFromFolder(MarkerSearch);
    SearchFrom(startFolder, m_Criteria);
}

int CSearchCommands::SearchFrom(const CString& startFolder, const SearchCriteria& criteria) {
    m_Prepared = DesignSearch::Prepare(criteria, m_List.m_bMetric, m_bJapanese);
    m_nEntries = 0;
    // Without emptying both sets, a second search would take the folders and files of the first
    // for already seen and skip them.
    m_VisitedFolders.clear();
    m_ListedFiles.clear();
    {
        // The inner block ends the progress window and the wait cursor, and enables the owner
        // again, before the list is sorted.
        CWaitCursor wait;
        CSearchProgressDlg progress;
        progress.CreateModeless(nullptr);
        // The result is not needed: after a cancel, the matches found so far stay and are sorted
        // like those of a full walk.
        SearchFolder(startFolder, progress);
    }
    m_List.SortRows(m_List.SortKey());
    m_List.Thumbs().UpdateItemCount();
    return int(m_List.SearchResults().size());
}

// The folder must end with "/", because names are appended to it directly.
BOOL CSearchCommands::SearchFolder(const CString& folder, CSearchProgressDlg& progress) {
    if (progress.GetSafeHwnd() && progress.CheckCancel())
        return FALSE;
    const std::string sys = ToSystemPath(folder.GetString());
    // Symbolic links may lead into a folder more than once, and round in circles: each folder is
    // entered once, by its device and inode, whatever path leads there.
    struct stat self {};
    // A failed insert means the folder was entered before. That and an unreadable folder return
    // TRUE, which skips this folder but lets the walk go on.
    if (::stat(sys.c_str(), &self) != 0 || !S_ISDIR(self.st_mode) ||
        !m_VisitedFolders.insert({std::uint64_t(self.st_dev), std::uint64_t(self.st_ino)}).second)
        return TRUE;
    if (progress.GetSafeHwnd())
        progress.SetFolder(folder);
    // TRUE means go on. The counter runs across folders, and only each 20th entry handles messages
    // and asks for Cancel; without a progress window the walk cannot be cancelled.
    const auto check = [&] {
        return ++m_nEntries % 20 != 0 || !progress.GetSafeHwnd() || !progress.CheckCancel();
    };
    // The folder is read to its end and closed before any file is opened or subfolder entered, so
    // a deep tree does not keep one open directory per level.
    std::vector<std::pair<CString, bool>> entries; // name, is a folder
    if (DIR* dir = ::opendir(sys.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const CString name = FromSystemPath(entry->d_name);
            struct stat info {};
            // stat follows links, so a link to a folder counts as a folder. An entry it fails on,
            // such as a broken link, stays in the list as a file.
            const bool found = ::stat((sys + "/" + entry->d_name).c_str(), &info) == 0;
            const bool isDir = found && S_ISDIR(info.st_mode);
            // A file reached by a second path (a link to it, a linked folder's copy) is listed once.
            if (found && !isDir && !m_ListedFiles.insert({std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)}).second)
                continue;
            entries.emplace_back(name, isDir);
        }
        ::closedir(dir);
    }
    // The files of the pattern and the checked types.
    for (const auto& [name, isDir] : entries) {
        // The length test must come before the character test, which reads the fourth place from
        // the end. "a.pes" has 5 characters and its dot at index 1; ".pes" has only 4 and is
        // passed over.
        if (!isDir && DesignSearch::NameMatches(m_Prepared.pattern, name) && name.GetLength() > 4 &&
            folder.GetLength() + name.GetLength() < PathLimit && name[name.GetLength() - 4] == '.') {
            const int type = DesignTypeIndex(name.Right(3));
            // An extension outside the type table gives a negative index, which must be ruled out
            // before it is used on the array.
            if (type >= 0 && m_Prepared.types[std::size_t(type)]) {
                auto* item = new DesignListItem;
                item->m_strFolder = folder;
                item->m_strFileName = name;
                item->m_strExt = name.Right(3);
                item->m_strExt.MakeUpper();
                item->m_ftLastWrite = item->m_strExt == "PHC" ? 0 : FileWriteTime(folder + name);
                // Reading comes first, as Matches compares what the file contained. An item that
                // fails either step is never handed to the list and is freed below.
                if (ReadDesignFile(*item, m_List.m_Read) && DesignSearch::Matches(m_Prepared, *item)) {
                    // Taken while the item is still held here, before the pointer goes to the
                    // list.
                    const CString path = item->FullPath();
                    if (m_List.AddListItem(item, -1))
                        m_List.SearchResults().push_back(path);
                } else {
                    FreeDesignListItem(item);
                }
            }
        }
        // Folders count here too, and the second loop counts every entry again: a folder with 10
        // entries adds 20 when subfolders are searched.
        if (!check())
            return FALSE;
    }
    if (!m_Prepared.subfolders)
        return TRUE;
    for (const auto& [name, isDir] : entries) {
        // Hidden folders may be allowed, so "." and ".." need their own test, or the walk would
        // climb to the parent. The 6 is a slash plus the shortest file name accepted above, five
        // characters like "a.pes": with 253 characters such a file reaches 259 and fits, with 254
        // it would not.
        if (isDir && name != "." && name != ".." && (m_bShowHidden || name[0] != '.') &&
            folder.GetLength() + name.GetLength() + 6 < PathLimit)
            if (!SearchFolder(folder + name + "/", progress))
                return FALSE;
        if (!check())
            return FALSE;
    }
    return TRUE;
}
