/*
 * Fills a list with the readable designs of one library folder and, on OK, turns the selected row
 * into a path and an extent. A change of category runs the whole chain again: file names are
 * collected by pattern, each file is read, its colours are converted, its thumbnail is drawn and
 * its row is inserted. A row holds the slot of its TemplateItem in m_Items as item data, and rows
 * and items are matched through that number. The chosen category is kept as the combo box shows it
 * and becomes a folder name only in CategoryPath.
 */
#include "editor/ui/text/templates/TemplateSelectDlg.h"

#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/model/io/stitchfiles/PesFilter.h"
#include "editor/ui/io/PreviewArea.h"
#include "editor/ui/text/templates/TemplateLibrary.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kTemplateSection = "Hoopdesk";
constexpr int kTemplateMargin = 8;

// The second field of the filter list: the design patterns.
CString TemplatePatternField(const std::string& list) {
    // The list holds embedded NULs, put in by OnInitDialog in place of the bars. For "A|*.pes|"
    // the first NUL is at 1 and the second at 7, so 5 characters from position 2 are taken:
    // "*.pes". A list without a second NUL gives all that follows the first.
    const std::size_t first = list.find('\0');
    if (first == std::string::npos)
        return CString();
    const std::size_t end = list.find('\0', first + 1);
    return CString(
        list.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1).c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CTemplateSelectDlg, CDialog)
ON_CBN_SELCHANGE(CategoryComboId, &CTemplateSelectDlg::OnSelchangeCategory)
ON_NOTIFY(NM_DBLCLK, ListId, &CTemplateSelectDlg::OnDblclkTemplateList)
ON_NOTIFY(LVN_ITEMCHANGED, ListId, &CTemplateSelectDlg::OnListItemChanged)
ON_NOTIFY(LVN_DELETEITEM, ListId, &CTemplateSelectDlg::OnListItemDeleted)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTemplateSelectDlg::CTemplateSelectDlg(CWnd* parent, const CString& installFolder, const CColData* colData)
    : CDialog(IDD, parent), m_pColData(colData) {
    // Without an install folder the library folder stays empty, and ListCategoryFiles then lists
    // nothing.
    if (!installFolder.IsEmpty())
        m_strLibraryFolder = templatelibrary::LibraryFolder(installFolder);
}

CTemplateSelectDlg::~CTemplateSelectDlg() = default;

void CTemplateSelectDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, ListId, m_List);
}

// A file system that tells letter cases apart would not find "Sample" stored as "sample".
CString CTemplateSelectDlg::CategoryPath(const CString& category) const {
    const CString folder = templatelibrary::FolderNameOf(category);
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(m_strLibraryFolder.GetString()), error);
    // The exact spelling is looked for in the whole folder first, so where "Sample" and "sample"
    // both exist the one asked for wins over the one met first. The error code keeps a library
    // folder that cannot be opened from throwing; the loop just ends.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const CString name(entries->path().filename().string().c_str());
        if (name == folder)
            return m_strLibraryFolder + "/" + name;
    }
    // A directory iterator can be walked only once, so the second pass, which ignores case, needs
    // a new one.
    for (entries = std::filesystem::directory_iterator(std::filesystem::path(m_strLibraryFolder.GetString()),
                                                       error);
         !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const CString name(entries->path().filename().string().c_str());
        if (name.CompareNoCase(folder) == 0)
            return m_strLibraryFolder + "/" + name;
    }
    // With no match a path is still composed, so the result may name a folder that does not exist.
    return m_strLibraryFolder + "/" + folder;
}

BOOL CTemplateSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The size the dialog opens with is the smallest it can be dragged to; OnGetMinMaxInfo reads
    // it from here.
    m_nMinWidth = window.Width();
    m_nMinHeight = window.Height();

    CWinApp* app = AfxGetApp();
    m_strCategory = app ? app->GetProfileString(kTemplateSection, "TP_ImportCategory", "") : CString();
    const CString filter = AfxLoadString(FilterString);
    // Kept as a std::string because the NULs that replace the bars would end a plain C string
    // after its first field.
    m_strFilterList.assign(filter.GetString(), std::size_t(filter.GetLength()));
    std::replace(m_strFilterList.begin(), m_strFilterList.end(), '|', '\0');

    if (m_ToolTip.Create(this))
        m_ToolTip.Activate(TRUE);
    m_Greyed.Enable(GetDlgItem(IDOK), m_List.GetSelectedCount() > 0, 9784);
    m_List.EnableWindow(TRUE);
    for (int id : {int(CategoryLabelId), int(CategoryComboId)})
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(SW_SHOW);
            control->EnableWindow(TRUE);
        }
    // This also fills the design list, as FillCategoryCombo ends with RefreshDesignList.
    FillCategoryCombo();
    return TRUE;
}

void CTemplateSelectDlg::FillCategoryCombo() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(CategoryComboId));
    if (box) {
        box->ResetContent();
        std::vector<CString> folders;
        std::error_code error;
        std::filesystem::directory_iterator entries(std::filesystem::path(m_strLibraryFolder.GetString()),
                                                    error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            // A code of its own for each entry: sharing the loop's would end the walk at the first
            // entry whose kind cannot be told, where now only that entry is skipped.
            std::error_code kind;
            if (entries->is_directory(kind))
                folders.emplace_back(entries->path().filename().string().c_str());
        }
        // The listing's own order is the file system's; by name it is the same on every disk.
        std::sort(folders.begin(), folders.end(),
                  [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
        for (const CString& folder : folders)
            box->AddString(templatelibrary::DisplayNameOf(folder));
        // The stored category by its exact text, else the first.
        int chosen = -1;
        // The box holds display names, so the stored category is compared with those and not with
        // the folder names.
        for (int i = 0; i < box->GetCount() && chosen < 0; ++i) {
            CString text;
            box->GetLBText(i, text);
            if (text == m_strCategory)
                chosen = i;
        }
        if (box->GetCount() > 0) {
            if (chosen < 0) {
                chosen = 0;
                // The first entry replaces a category that is no longer there, so that the designs
                // listed below belong to the name shown in the box.
                box->GetLBText(0, m_strCategory);
            }
            box->SetCurSel(chosen);
        }
    }
    // SetCurSel sends no selection change message, so the list has to be filled by an explicit
    // call.
    RefreshDesignList();
}

void CTemplateSelectDlg::RefreshDesignList() {
    CWaitCursor wait;
    if (m_List.GetSafeHwnd()) {
        // The rows are deleted while m_Items still holds their slots, so that OnListItemDeleted
        // can find the items; only then are the items and the image lists dropped.
        m_List.SetImageList(nullptr, LVSIL_NORMAL);
        m_List.DeleteAllItems();
    }
    m_Items.clear();
    m_Thumbs.Reset(m_List);
    // No row has the index -1, so the next paint of a filled list chooses its image list anew.
    m_nFirstVisible = -1;
    ListCategoryFiles();
    LoadCategoryDesigns();
    if (m_List.GetSafeHwnd()) {
        m_List.SetIconSpacing(90, 100);
        // The list starts at the top: the first image list, whichever was filled last.
        m_Thumbs.ShowFor(m_List, 0);
        m_Thumbs.Attach(m_List);
    }
}

void CTemplateSelectDlg::OnListPainted() {
    if (!m_List.GetSafeHwnd() || m_List.GetItemCount() == 0)
        return;
    const int first = m_List.GetTopIndex();
    // Paints come often; without this check each would show the wait cursor and choose the same
    // image list again.
    if (first == m_nFirstVisible)
        return;
    m_nFirstVisible = first;
    CWaitCursor wait;
    m_Thumbs.ShowFor(m_List, first);
}

void CTemplateSelectDlg::ListCategoryFiles() {
    m_FileNames.clear();
    if (m_strLibraryFolder.IsEmpty() || m_strCategory.IsEmpty())
        return;
    const CString patterns = TemplatePatternField(m_strFilterList);
    const CString folder = CategoryPath(m_strCategory);
    int start = 0;
    for (;;) {
        // Tokenize makes start negative only when no token is left, so the test follows the call
        // and the last pattern is still used.
        const CString pattern = patterns.Tokenize(";", start);
        if (start < 0)
            break;
        CStringArray names;
        ListDesignFiles(folder + "/", pattern, names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            // Each name goes in at its sorted place, which keeps the vector ordered for the next
            // search and merges the patterns into one list. "b.pes" goes after an equal "B.pes"
            // and before "c.pes".
            const auto at =
                std::upper_bound(m_FileNames.begin(), m_FileNames.end(), names[i],
                                 [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
            m_FileNames.insert(at, names[i]);
        }
    }
}

BOOL CTemplateSelectDlg::ReadTemplateDesign(const CString& path, CMorvSew& design) {
    // The filter's patterns may match other formats, but only names ending in "pes" are read; the
    // rest are refused before the file is opened.
    if (path.Right(3).CompareNoCase("pes") != 0)
        return FALSE;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    CWaitCursor wait;
    try {
        // The archive lives inside the try block and the file outside it, so the archive is gone
        // before the file closes, also when an exception is thrown.
        CArchive ar(&file, CArchive::load, 4096);
        CPesFilter reader(m_pColData);
        int error = 0;
        // Every version is read, the editor's own files included.
        return reader.ImportPes(ar, &design, &error, FALSE) ? TRUE : FALSE;
    } catch (const CException&) {
        return FALSE;
    }
}

void CTemplateSelectDlg::LoadCategoryDesigns() {
    const CString folder = CategoryPath(m_strCategory) + "/";
    // The index moves on only after a design was read. If b of a, b, c is unreadable, erasing it
    // brings c to index 1, which is looked at next.
    for (std::size_t i = 0; i < m_FileNames.size();) {
        auto design = std::make_unique<CMorvSew>();
        if (!ReadTemplateDesign(folder + m_FileNames[i], *design)) {
            m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (m_pColData)
            design->ConvertColorsToSewIDs(*m_pColData);
        auto item = std::make_unique<TemplateItem>();
        item->design = std::move(design);
        item->name = m_FileNames[i];
        // AddDesignItem may still leave the design out, while its name stays in m_FileNames. An
        // index into m_FileNames is therefore no index into m_Items.
        AddDesignItem(std::move(item));
        ++i;
    }
}

void CTemplateSelectDlg::AddDesignItem(std::unique_ptr<TemplateItem> item) {
    // A design without stitches is not listed.
    if (!item->design || item->design->m_Sew.GetStitchCount() <= 0)
        return;
    item->design->m_Sew.GetMinRect(&item->extent, FALSE);
    const int index = m_List.GetSafeHwnd() ? m_List.GetItemCount() : int(m_Items.size());
    item->insertion = index;
    if (m_List.GetSafeHwnd()) {
        const int image = m_Thumbs.Add(this, *item->design, m_pColData, index);
        // A thumbnail that cannot be drawn leaves the design out.
        if (image < 0)
            return;
        m_List.InsertItem(index, templatelibrary::ItemCaption(item->name, item->extent, m_nUnit), image);
        // The slot is the size before the push_back below: with three items stored the row gets 3
        // and the new item becomes m_Items[3]. Nothing may be added to m_Items in between.
        m_List.SetItemData(index, DWORD_PTR(m_Items.size()));
    }
    m_Items.push_back(std::move(item));
}

CTemplateSelectDlg::TemplateItem* CTemplateSelectDlg::ItemAt(int index) const {
    // OnOK passes -1 when no row is selected and relies on the null it gets back. A slot whose
    // item was already freed gives null too.
    if (index < 0 || !m_List.GetSafeHwnd() || index >= m_List.GetItemCount())
        return nullptr;
    const std::size_t slot = std::size_t(m_List.GetItemData(index));
    return slot < m_Items.size() ? m_Items[slot].get() : nullptr;
}

void CTemplateSelectDlg::OnSelchangeCategory() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(CategoryComboId));
    const int chosen = box ? box->GetCurSel() : -1;
    if (chosen < 0)
        return;
    box->GetLBText(chosen, m_strCategory);
    // Drawing is held back while rows go and come; the dialog is invalidated afterwards to show
    // the result in one go.
    m_List.SetRedraw(FALSE);
    RefreshDesignList();
    m_List.SetRedraw(TRUE);
    Invalidate();
}

void CTemplateSelectDlg::OnDblclkTemplateList(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click that leaves no row selected does not close the dialog.
    if (m_List.GetSelectedCount() > 0)
        OnOK();
}

void CTemplateSelectDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    m_Greyed.Enable(GetDlgItem(IDOK), m_List.GetSelectedCount() > 0, 9784);
}

void CTemplateSelectDlg::OnListItemDeleted(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
    const std::size_t slot = std::size_t(info->lParam);
    // The slot is emptied but not erased. Erasing slot 1 of three would move the item of slot 2
    // down, and its row would then point past the end.
    if (slot < m_Items.size())
        m_Items[slot].reset();
}

void CTemplateSelectDlg::OnOK() {
    m_List.SetFocus();
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    const int selected = pos ? m_List.GetNextSelectedItem(pos) : -1;
    const TemplateItem* item = ItemAt(selected);
    // Path and extent are copied out here because the item is freed with its row. Without an item
    // both keep their values and the dialog still ends with IDOK, so a caller has to look at the
    // path.
    if (item && item->design) {
        m_strResultPath = CategoryPath(m_strCategory) + "/" + item->name;
        m_rectResult = item->extent;
    }
    EndDialog(IDOK);
}

void CTemplateSelectDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CWnd* ok = GetDlgItem(IDOK);
    // A size message can arrive before the buttons exist.
    if (!ok || !ok->GetSafeHwnd())
        return;
    CRect button;
    ok->GetWindowRect(&button);
    // The buttons stand on either side of the middle. In a client area of 500 by 400 with buttons
    // of 80 by 24, both have their top at 368, OK starts at 162 and Cancel at 258.
    const int top = cy - kTemplateMargin - button.Height();
    ok->SetWindowPos(nullptr, cx / 2 - kTemplateMargin - button.Width(), top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowPos(nullptr, cx / 2 + kTemplateMargin, top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_List.GetSafeHwnd()) {
        // The list keeps its top edge, which has to be turned from screen to client coordinates
        // first. With its top at 60 and the buttons at 368 it becomes 300 high; a window too low
        // for it gives 0 and no negative height.
        CRect list;
        m_List.GetWindowRect(&list);
        ScreenToClient(&list);
        m_List.SetWindowPos(nullptr, kTemplateMargin, list.top, cx - 2 * kTemplateMargin,
                            std::max(0, top - kTemplateMargin - int(list.top)),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CTemplateSelectDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    // Windows asks for these limits already while the window is being created, when the sizes are
    // still 0.
    if (m_nMinWidth > 0 && m_nMinHeight > 0)
        info->ptMinTrackSize = {m_nMinWidth, m_nMinHeight};
}

void CTemplateSelectDlg::OnDestroy() {
    // Cleared while the list window still exists. The category is stored whichever way the dialog
    // was closed, Cancel included.
    m_Thumbs.Clear(&m_List);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kTemplateSection, "TP_ImportCategory", m_strCategory);
    CDialog::OnDestroy();
}
