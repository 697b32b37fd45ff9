/*
 * Lets the user pick a design from the category folders of a design library, shown as a list of
 * thumbnails, and leaves the chosen file's path in m_strResultPath. Choosing a category rebuilds
 * everything in one chain: collect the file names, read each design, draw its thumbnail and add
 * the row. Rows find their design through a slot number in the row's item data, so m_Items must
 * keep its order while rows exist. Category, window place and the aspect setting are read from the
 * profile on opening and written back when the window is destroyed, after OK and Cancel alike.
 */
#include "editor/ui/dialogs/DecorativePatternDlg.h"

#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/model/io/stitchfiles/PesFilter.h"
#include "editor/ui/io/PreviewArea.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/RectText.h"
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
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kPatternSection = "Hoopdesk";
// Gap in pixels that OnSize leaves at the edges and between the controls.
constexpr int kPatternMargin = 8;

// The filter list's strings (description, pattern, ...), up to the empty one that ends it.
std::vector<CString> PatternFilterStrings(const std::string& list) {
    std::vector<CString> strings;
    std::size_t at = 0;
    // A description and a pattern, each ended by a NUL, give two strings, and the extra NUL after
    // them stops the loop. A list that ends without one is taken up to its last character.
    while (at < list.size() && list[at] != '\0') {
        const std::size_t end = list.find('\0', at);
        strings.emplace_back(list.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str());
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return strings;
}

} // namespace

// The index ties a folder to its display text, string CategoryFirstString + 13 * i, so the order
// here must match the string table.
const char* const CDecorativePatternDlg::CategoryFolders[CategoryCount] = {"Borders & Banners",
                                                                            "Monogram Decoration"};

BEGIN_MESSAGE_MAP(CDecorativePatternDlg, CDialog)
    ON_CBN_SELCHANGE(CategoryComboId, &CDecorativePatternDlg::OnCategoryChanged)
    ON_BN_CLICKED(AspectCheckId, &CDecorativePatternDlg::OnAspectClicked)
    ON_NOTIFY(NM_DBLCLK, ListId, &CDecorativePatternDlg::OnListDoubleClick)
    ON_NOTIFY(LVN_ITEMCHANGED, ListId, &CDecorativePatternDlg::OnListItemChanged)
    ON_NOTIFY(LVN_DELETEITEM, ListId, &CDecorativePatternDlg::OnListItemDeleted)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDecorativePatternDlg::CDecorativePatternDlg(CWnd* parent, const CString& installFolder, const CColData* colData)
    : CDialog(IDD, parent), m_pOwner(parent), m_pColData(colData) {
    // With no install folder there is no library, and BuildFileNames returns at once when the
    // library folder is empty.
    if (!installFolder.IsEmpty())
        m_strLibraryFolder = installFolder + "/Design Library";
}

CDecorativePatternDlg::~CDecorativePatternDlg() = default;

// Turns the text shown in the list into a folder name, ignoring case. A text that is none of the
// known categories is taken as the folder name itself.
CString CDecorativePatternDlg::CategoryFolderOf(const CString& category) {
    for (int i = 0; i < CategoryCount; ++i)
        if (category.CompareNoCase(AfxLoadString(CategoryFirstString + 13 * UINT(i))) == 0)
            return CategoryFolders[i];
    return category;
}

// The category's folder as the disk spells it: a file system that tells letter cases apart
// would not find "Monogram Decoration" stored as "monogram decoration".
CString CDecorativePatternDlg::CategoryPath(const CString& category) const {
    const CString folder = CategoryFolderOf(category);
    std::error_code error;
    // The error_code forms keep a missing or unreadable library from throwing; the loop is skipped
    // or ended and the usual spelling is returned.
    std::filesystem::directory_iterator entries(std::filesystem::path(m_strLibraryFolder.GetString()), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const CString name(entries->path().filename().string().c_str());
        if (name.CompareNoCase(folder) == 0)
            return m_strLibraryFolder + "/" + name;
    }
    return m_strLibraryFolder + "/" + folder;
}

// Binding m_List happens in the first exchange, which the base OnInitDialog runs; before that the
// list has no window, hence the GetSafeHwnd tests elsewhere.
void CDecorativePatternDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, ListId, m_List);
    DDX_Check(dx, AspectCheckId, m_bAspectRatio);
}

BOOL CDecorativePatternDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The layout's size is taken before PlaceWindow changes it and serves as the smallest size
    // from then on.
    m_nMinWidth = window.Width();
    m_nMinHeight = window.Height();

    CWinApp* app = AfxGetApp();
    m_strCategory = app ? app->GetProfileString(kPatternSection, "DP_ImportCategory", "") : CString();
    const CString filter = AfxLoadString(FilterString);
    m_strFilterList.assign(filter.GetString(), std::size_t(filter.GetLength()));
    // The resource text separates its parts with bars; as NULs they form the list
    // PatternFilterStrings splits. This must be done before FillCategories, which goes on to list
    // the files.
    std::replace(m_strFilterList.begin(), m_strFilterList.end(), '|', '\0');

    if (m_ToolTip.Create(this))
        m_ToolTip.Activate(TRUE);
    // OK stays greyed, with a tip, until a row is selected; OnListItemChanged repeats the test on
    // each change.
    m_Greyed.Enable(GetDlgItem(IDOK), m_List.GetSelectedCount() > 0, 9785);
    m_List.EnableWindow(TRUE);
    for (int id : {int(CategoryLabelId), int(CategoryComboId)})
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(SW_SHOW);
            control->EnableWindow(TRUE);
        }
    FillCategories();
    PlaceWindow();

    m_bAspectRatio = app ? int(app->GetProfileInt(kPatternSection, "DP_AspectRatio", 1)) : 1;
    CheckDlgButton(AspectCheckId, m_bAspectRatio ? 1 : 0);
    return TRUE;
}

// Offers only the known categories whose folder exists, under their display texts, then selects
// one and fills the list. The library's other folders are ignored.
void CDecorativePatternDlg::FillCategories() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(CategoryComboId));
    if (!box)
        return;
    box->ResetContent();
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(m_strLibraryFolder.GetString()), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the scan.
        std::error_code kind;
        if (!entries->is_directory(kind))
            continue;
        const CString name(entries->path().filename().string().c_str());
        for (int i = 0; i < CategoryCount; ++i)
            if (name.CompareNoCase(CategoryFolders[i]) == 0)
                box->AddString(AfxLoadString(CategoryFirstString + 13 * UINT(i)));
    }
    if (box->GetCount() > 0) {
        int chosen = -1;
        for (int i = 0; i < box->GetCount() && chosen < 0; ++i) {
            CString text;
            box->GetLBText(i, text);
            if (text.Left(m_strCategory.GetLength()).CompareNoCase(m_strCategory) == 0)
                chosen = i;
        }
        // No entry begins with the remembered category, so the first one is taken and also becomes
        // the current category, which names the folder to list.
        if (chosen < 0) {
            chosen = 0;
            box->GetLBText(0, m_strCategory);
        }
        box->SetCurSel(chosen);
    }
    // Selecting by code sends no change notification, so the list has to be filled explicitly.
    FillList();
}

// Restores the stored rectangle, moved onto the screen if needed, or else opens a little inside
// the owner's top left corner.
void CDecorativePatternDlg::PlaceWindow() {
    MoveWindow(0, 0, 500, 500);
    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(kPatternSection, "DecorativePatternDlgRect", "") : CString();
    const auto rect = ParseImportDlgRect(stored);
    if (rect) {
        // The bounds are the primary screen's full size, so a place stored on a larger screen is
        // brought back into view.
        const CRect work(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        const CRect placed = KeepOnWorkArea(*rect, work);
        MoveWindow(placed.left, placed.top, placed.Width(), placed.Height());
        return;
    }
    // Without an owner window this stays at the origin and the dialog opens at 20, 20.
    CRect owner(0, 0, 0, 0);
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->GetWindowRect(&owner);
    // Asked for 200 by 200; the template's size is the least it takes.
    MoveWindow(owner.left + 20, owner.top + 20, std::max(200, m_nMinWidth), std::max(200, m_nMinHeight));
}

// The rows go first, while m_Items still holds their slots, because deleting a row notifies
// OnListItemDeleted. The thumbnails are reset when no row uses them any more, and only then are
// the new names read.
void CDecorativePatternDlg::FillList() {
    CWaitCursor wait;
    if (m_List.GetSafeHwnd())
        m_List.DeleteAllItems();
    m_Items.clear();
    m_Thumbs.Reset(m_List);
    // No row has this index, so the next OnListPainted chooses its images afresh.
    m_nFirstVisible = -1;
    BuildFileNames();
    LoadThumbnails();
    // The list starts at the top: the first image list, whichever was filled last.
    if (m_List.GetSafeHwnd())
        m_Thumbs.ShowFor(m_List, 0);
}

// The thumbnails are spread over several image lists, and the one in use has to suit the rows in
// view. It is changed only when the top row has changed, so repeated paints of the same view cost
// nothing.
void CDecorativePatternDlg::OnListPainted() {
    if (!m_List.GetSafeHwnd() || m_List.GetItemCount() == 0)
        return;
    const int first = m_List.GetTopIndex();
    if (first == m_nFirstVisible)
        return;
    m_nFirstVisible = first;
    CWaitCursor wait;
    m_Thumbs.ShowFor(m_List, first);
}

void CDecorativePatternDlg::BuildFileNames() {
    m_FileNames.clear();
    if (m_strLibraryFolder.IsEmpty())
        return;
    const std::vector<CString> filters = PatternFilterStrings(m_strFilterList);
    // Strings come in pairs of description and pattern; only the first pair's pattern is used, and
    // it may hold several parts separated by semicolons.
    const CString patterns = filters.size() > 1 ? filters[1] : CString();
    const CString folder = CategoryPath(m_strCategory);
    int start = 0;
    for (;;) {
        const CString pattern = patterns.Tokenize(";", start);
        // Tokenize sets the position to -1 once no part is left, which is the only way out of the
        // loop.
        if (start < 0)
            break;
        CStringArray names;
        ListDesignFiles(folder + "/", pattern, names);
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            // Each name goes in at its sorted place regardless of case: b.pes lands between A.pes
            // and C.pes. This keeps the order across all patterns without a sort at the end.
            const auto at = std::upper_bound(m_FileNames.begin(), m_FileNames.end(), names[i],
                                             [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
            m_FileNames.insert(at, names[i]);
        }
    }
}

// FALSE means the design is not to be used, even if reading had already put something into it;
// LoadThumbnails drops both the design and the name.
BOOL CDecorativePatternDlg::ReadLibraryDesign(const CString& path, CMorvSew& design) {
    if (path.Right(3).CompareNoCase("pes") != 0)
        return FALSE;
    CFile file;
    // Others may read the file meanwhile, but not write to it.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    CWaitCursor wait;
    try {
        // Declared after the file, so it is destroyed first, while the file it reads from is still
        // open.
        CArchive ar(&file, CArchive::load, 4096);
        CPesFilter reader(m_pColData);
        int error = 0;
        return reader.ImportPes(ar, &design, &error, TRUE) ? TRUE : FALSE;
    } catch (const CException&) {
        return FALSE;
    }
}

// Keeps file names, items and rows in step: a file that cannot be read or drawn is removed from
// m_FileNames, so position i means the same design in all three.
void CDecorativePatternDlg::LoadThumbnails() {
    const CString folder = CategoryPath(m_strCategory) + "/";
    for (std::size_t i = 0; i < m_FileNames.size();) {
        auto design = std::make_unique<CMorvSew>();
        if (!ReadLibraryDesign(folder + m_FileNames[i], *design)) {
            // The next name moves into position i, so the index is not advanced.
            m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Done before the thumbnail is drawn, so that picture and kept design have the same
        // colours.
        if (m_pColData)
            design->ConvertColorsToSewIDs(*m_pColData);
        // Without a list window the items are still collected, numbered by their own count and
        // without images.
        const int index = m_List.GetSafeHwnd() ? m_List.GetItemCount() : int(m_Items.size());
        int image = 0;
        if (m_List.GetSafeHwnd()) {
            image = m_Thumbs.Add(this, *design, m_pColData, index);
            if (image < 0) {
                m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
                continue;
            }
        }
        auto item = std::make_unique<PatternItem>();
        item->design = std::move(design);
        item->name = m_FileNames[i];
        item->insertion = index;
        if (m_List.GetSafeHwnd()) {
            m_List.InsertItem(index, "", image);
            // The item is added just below, so the current size is the slot it will get: 0 for the
            // first, 1 for the second.
            m_List.SetItemData(index, DWORD_PTR(m_Items.size()));
        }
        m_Items.push_back(std::move(item));
        ++i;
    }
}

// Goes from row to design through the stored slot and not the row number. Null for -1, for a row
// past the end and for a slot already emptied.
CDecorativePatternDlg::PatternItem* CDecorativePatternDlg::ItemAt(int index) const {
    if (index < 0 || !m_List.GetSafeHwnd() || index >= m_List.GetItemCount())
        return nullptr;
    const std::size_t slot = std::size_t(m_List.GetItemData(index));
    return slot < m_Items.size() ? m_Items[slot].get() : nullptr;
}

void CDecorativePatternDlg::OnCategoryChanged() {
    auto* box = static_cast<CComboBox*>(GetDlgItem(CategoryComboId));
    const int chosen = box ? box->GetCurSel() : -1;
    if (chosen < 0)
        return;
    // This is the display text; CategoryFolderOf turns it into a folder name when a path is
    // needed.
    box->GetLBText(chosen, m_strCategory);
    // Redrawing is off while the rows are replaced, to avoid flicker, and the Invalidate
    // afterwards shows the result in one go.
    m_List.SetRedraw(FALSE);
    FillList();
    m_List.SetRedraw(TRUE);
    Invalidate();
}

// Copies the check box into m_bAspectRatio at once, so OnDestroy stores the new state even if the
// dialog is then cancelled.
void CDecorativePatternDlg::OnAspectClicked() {
    UpdateData(TRUE);
}

void CDecorativePatternDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click on empty space selects nothing and must not close the dialog.
    if (m_List.GetSelectedCount() > 0)
        OnOK();
}

void CDecorativePatternDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    m_Greyed.Enable(GetDlgItem(IDOK), m_List.GetSelectedCount() > 0, 9785);
}

void CDecorativePatternDlg::OnListItemDeleted(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
    const std::size_t slot = std::size_t(info->lParam);
    // The design is freed but its slot stays as null; erasing it would shift the slots that the
    // remaining rows refer to.
    if (slot < m_Items.size())
        m_Items[slot].reset();
}

// Builds the result from the first selected row. Without a usable row m_strResultPath is left as
// it was, though the dialog still closes with IDOK.
void CDecorativePatternDlg::OnOK() {
    m_List.SetFocus();
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    const int selected = pos ? m_List.GetNextSelectedItem(pos) : -1;
    const PatternItem* item = ItemAt(selected);
    if (item && item->design)
        m_strResultPath = CategoryPath(m_strCategory) + "/" + item->name;
    UpdateData(TRUE);
    EndDialog(IDOK);
}

// Lays the controls out from the bottom up: the two buttons, the check box above them, and the
// list in what remains. In a client area 400 high, with a button of 24 and a check box of 16, the
// tops are 368 and 344 and the list ends at 336.
void CDecorativePatternDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CWnd* ok = GetDlgItem(IDOK);
    // The size message can come before the controls exist.
    if (!ok || !ok->GetSafeHwnd())
        return;
    CRect button;
    ok->GetWindowRect(&button);
    const int y = cy - kPatternMargin - button.Height();
    // OK and Cancel stand either side of the middle, one margin from it each, so the gap between
    // them is 16 pixels.
    ok->SetWindowPos(nullptr, cx / 2 - kPatternMargin - button.Width(), y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowPos(nullptr, cx / 2 + kPatternMargin, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    int checkTop = y;
    if (CWnd* check = GetDlgItem(AspectCheckId)) {
        CRect box;
        check->GetWindowRect(&box);
        checkTop = y - kPatternMargin - box.Height();
        check->SetWindowPos(nullptr, kPatternMargin, checkTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_List.GetSafeHwnd()) {
        CRect list;
        m_List.GetWindowRect(&list);
        // The list keeps its top edge, so its position is needed in client coordinates; the button
        // and check box are measured only for their size.
        ScreenToClient(&list);
        m_List.SetWindowPos(nullptr, kPatternMargin, list.top, cx - 2 * kPatternMargin,
                            std::max(0, checkTop - kPatternMargin - int(list.top)), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CDecorativePatternDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    // The message also arrives while the window is being created, before OnInitDialog has measured
    // it; the system's own limits then stand.
    if (m_nMinWidth > 0 && m_nMinHeight > 0)
        info->ptMinTrackSize = {m_nMinWidth, m_nMinHeight};
}

void CDecorativePatternDlg::OnDestroy() {
    // The thumbnails are released while the list window still exists.
    m_Thumbs.Clear(&m_List);
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileString(kPatternSection, "DP_ImportCategory", m_strCategory);
        CRect window;
        // The rectangle is in screen coordinates, as PlaceWindow expects it back, and has to be
        // read before the window is gone.
        GetWindowRect(&window);
        app->WriteProfileString(kPatternSection, "DecorativePatternDlgRect", RectText::Format(window));
        app->WriteProfileInt(kPatternSection, "DP_AspectRatio", m_bAspectRatio);
    }
    CDialog::OnDestroy();
}
