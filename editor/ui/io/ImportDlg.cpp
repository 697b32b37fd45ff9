/*
 * Lists embroidery designs as thumbnails from one of three sources, chosen by m_nMode: 0 a library
 * category, 1 a folder, 2 a card. ShowLibrary, ShowFolder and ShowCard prepare the source and end
 * in RebuildList, which empties the control and runs the designs through AddDesignItem into
 * m_List, m_Items and m_Thumbs. These three are filled and cleared together, with the item data of
 * m_List giving the slot in m_Items. OnImport passes the selected design to callbacks in m_Seams,
 * which also read the card and close the dialog. Settings are read in OnInitDialog and written in
 * OnDestroy, while the window still exists.
 */
#include "editor/ui/io/ImportDlg.h"

#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/io/converters/OfferedFileTypes.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/ui/io/PreviewArea.h"

#include "charts/ColData.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/RectText.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dragdrop/OleDataSource.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ImportListId = 1958;
// The three mode buttons must keep consecutive ids in the order of the modes: OnModeButton
// subtracts the first id to get the mode, and EnableControls loops from the first to the last.
constexpr int ImportLibraryButton = 4201;
constexpr int ImportFolderButton = 4202;
constexpr int ImportCardButton = 4203;
constexpr int ImportCategoryLabel = 4204;
constexpr int ImportCategoryCombo = 4205;
constexpr int ImportFolderText = 4206;
constexpr int ImportFolderLabel = 4207;
constexpr int ImportFilterCombo = 4208;
constexpr int ImportBrowseButton = 7010;
constexpr int ImportMargin = 8;
constexpr int CardDone = 24;
constexpr UINT ImportFilterString = 1128;
constexpr const char* ImportSection = "Hoopdesk";
constexpr UINT WM_MOUSEHWHEEL_ = 0x020E;
constexpr const char* ImportDragFormat = "MORVANEEMBIMPORTDLGFORMAT 9.0";

// Turns the exception of a failed path conversion into an empty result, so that the callers treat
// such a path like a folder that is not there.
std::optional<std::string> ImportSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

bool CanEnterFolder(const CString& folder) {
    const auto system = ImportSystemPath(folder);
    struct stat info {};
    // On a directory X_OK asks for the right to enter it, which is a different right from listing
    // its names.
    return system && ::stat(system->c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(system->c_str(), X_OK) == 0;
}

CString ImportCurrentFolder() {
    char cwd[4096];
    try {
        return ::getcwd(cwd, sizeof cwd) ? FromSystemPath(cwd) : CString();
    } catch (const CFileException&) {
        return CString();
    }
}

// The stitches of a card design, its colours mapped to the thread database where it names
// threads by chart and code.
CMorvSew StitchesOfCard(const CMExeEmb& card, const CColData* colData) {
    CMorvSew sew;
    // The colours are copied because the loop below replaces some of them, and the card's own data
    // must stay as read.
    std::vector<int> colors(card.GetColorData(), card.GetColorData() + card.GetColorCount());
    if (colData && card.m_bThreadCode) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // The two code arrays can be shorter than the colour list; colours past their end keep
            // the number the card gave them.
            if (INT_PTR(i) >= card.m_ThreadCodeBytes.GetSize() || INT_PTR(i) >= card.m_ThreadCodeWords.GetSize())
                break;
            const UINT id = colData->GetID(card.m_ThreadCodeBytes[INT_PTR(i)], card.m_ThreadCodeWords[INT_PTR(i)]);
            // An id of 0 means the database knows no such thread, and the card's own colour number
            // stays.
            if (id != 0)
                colors[i] = int(id);
        }
    }
    sew.DecodePecCodes(card.GetSewData(), card.GetSewLength(), 0, colors.data(), int(colors.size()), 0);
    if (colData)
        sew.ConvertColorsToSewIDs(*colData);
    return sew;
}

// Returns a copy, so the stitches do not depend on the item, which AddDesignItem later moves into
// m_Items. An item without a design gives an empty object.
CMorvSew StitchesOfItem(const CImportDlg::ImportItem& item, const CColData* colData) {
    if (item.fileDesign)
        return *item.fileDesign;
    if (item.cardDesign)
        return StitchesOfCard(*item.cardDesign, colData);
    return CMorvSew();
}

} // namespace

BEGIN_MESSAGE_MAP(CImportDlg, CDialog)
    ON_BN_CLICKED(IDCANCEL, &CImportDlg::OnClose)
    ON_COMMAND_RANGE(ImportLibraryButton, ImportCardButton, &CImportDlg::OnModeButton)
    ON_CBN_SELCHANGE(ImportFilterCombo, &CImportDlg::OnFilterChanged)
    ON_CBN_SELCHANGE(ImportCategoryCombo, &CImportDlg::OnCategoryChanged)
    ON_BN_CLICKED(ImportBrowseButton, &CImportDlg::OnBrowseFolder)
    ON_NOTIFY(LVN_ITEMCHANGED, ImportListId, &CImportDlg::OnListItemChanged)
    ON_NOTIFY(NM_DBLCLK, ImportListId, &CImportDlg::OnListDoubleClick)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CImportDlg::CImportDlg(CWnd* parent, Seams seams, int mode)
    : m_pParent(parent), m_nMode(mode), m_Seams(std::move(seams)) {
}

CImportDlg::~CImportDlg() {
    // The window goes here, before the members are destroyed, because OnDestroy still uses m_List,
    // m_Items and m_Thumbs.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CImportDlg::Create() {
    return CDialog::Create(IDD, m_pParent);
}

void CImportDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, ImportListId, m_List);
}

void CImportDlg::ReadSettings() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    m_strCategory = app->GetProfileString(ImportSection, "ImportCategory", "");
    m_strFolder = app->GetProfileString(ImportSection, "ImportDirectory", "");
    m_nFilterIndex = int(app->GetProfileInt(ImportSection, "ImportFilter", 0));
    // A mode passed to the constructor wins; a negative one asks for the mode saved last time.
    if (m_nMode < 0)
        m_nMode = int(app->GetProfileInt(ImportSection, "ImportDlgMode", 0));
    m_nDstJumpTrim = int(app->GetProfileInt(ImportSection, "ImportDSTJumpTrim", 3));
}

void CImportDlg::WriteSettings() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WriteProfileString(ImportSection, "ImportCategory", m_strCategory);
    app->WriteProfileString(ImportSection, "ImportDirectory", m_strFolder);
    app->WriteProfileInt(ImportSection, "ImportFilter", m_nFilterIndex);
    app->WriteProfileInt(ImportSection, "ImportDlgMode", m_nMode);
    // The rectangle is in screen coordinates and needs a living window, which is why this method
    // runs at the start of OnDestroy.
    CRect window;
    GetWindowRect(&window);
    app->WriteProfileString(ImportSection, "ImportDlgRect", RectText::Format(window));
}

// The order of steps matters. The template size is measured before the window is moved, the
// settings are read before the filter and mode are checked, and the filter list is built before
// ShowFolder or ShowLibrary, since CollectFileNames takes its patterns from it.
BOOL CImportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The size of the template becomes the smallest size the user can drag the dialog to.
    m_nMinWidth = window.Width();
    m_nMinHeight = window.Height();
    // A library folder set beforehand is kept. Otherwise it lies beside the running program:
    // /opt/app/editor gives /opt/app/Design Library.
    if (m_strLibraryFolder.IsEmpty()) {
        char self[4096];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) {
            // readlink writes no terminating zero; the size passed to it leaves one byte free for
            // this one.
            self[n] = '\0';
            CString program(self);
            const int slash = program.ReverseFind('/');
            m_strLibraryFolder = program.Left(slash) + "/Design Library";
        }
    }
    if (CWinApp* app = AfxGetApp()) {
        const std::pair<int, UINT> icons[] = {{ImportBrowseButton, 1978}, {ImportLibraryButton, 4210},
                                              {ImportFolderButton, 4211}, {ImportCardButton, 4212}};
        for (const auto& [id, icon] : icons)
            if (CButton* button = static_cast<CButton*>(GetDlgItem(id)))
                button->SetIcon(app->LoadIcon(icon));
    }
    // A mode button names its source beside its picture, in the words of its tip.
    for (int id : {ImportLibraryButton, ImportFolderButton, ImportCardButton})
        if (CWnd* button = GetDlgItem(id))
            button->SetWindowText(AfxLoadString(UINT(id)));
    ReadSettings();
    // The saved number can be anything, so a mode outside 0 to 2 falls back to the library.
    if (m_nMode < 0 || m_nMode > 2)
        m_nMode = 0;

    // Pairs of a description and a pattern list, each followed by "|", ended by an empty
    // description.
    // The types whose designs can be read; converter formats once their converters are linked in.
    m_strFilterList = OfferedFileTypes(AfxLoadString(ImportFilterString));
    auto* filters = static_cast<CComboBox*>(GetDlgItem(ImportFilterCombo));
    int pos = 0;
    // With "All|*.a;*.b|One|*.a||" the loop adds All and One, then meets a bar at pos itself,
    // which gives an empty description and ends it. The combo box must keep this order, because
    // CollectFileNames uses the selected index as the number of the pair.
    for (;;) {
        const int bar = m_strFilterList.Find('|', pos);
        if (bar < 0)
            break;
        const CString description = m_strFilterList.Mid(pos, bar - pos);
        if (description.IsEmpty())
            break;
        filters->AddString(description);
        const int end = m_strFilterList.Find('|', bar + 1);
        if (end < 0)
            break;
        pos = end + 1;
    }
    // The saved index may come from a longer list of types; it then goes back to the first one.
    if (m_nFilterIndex < 0 || m_nFilterIndex >= filters->GetCount())
        m_nFilterIndex = 0;
    filters->SetCurSel(m_nFilterIndex);

    // Sets m_bEnabled as well, which RebuildList hands back to this method after filling the list.
    EnableControls(TRUE);
    if (m_nMode == 0)
        ShowLibrary();
    else if (m_nMode == 1)
        ShowFolder();
    else
        ShowCard();

    CWinApp* app = AfxGetApp();
    const CString stored = app ? app->GetProfileString(ImportSection, "ImportDlgRect", "") : CString();
    const auto rect = ParseImportDlgRect(stored);
    if (rect) {
        const CRect work(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        const CRect placed = KeepOnWorkArea(*rect, work);
        MoveWindow(placed.left, placed.top, placed.Width(), placed.Height());
    } else if (m_pParent && m_pParent->GetSafeHwnd()) {
        // Without a usable stored rectangle the dialog opens 20 pixels right of and below its
        // owner's corner, at the template's size but at least 200 by 200.
        CRect owner;
        m_pParent->GetWindowRect(&owner);
        MoveWindow(owner.left + 20, owner.top + 20, std::max(200, m_nMinWidth), std::max(200, m_nMinHeight));
    }
    // Laid out for the size it opens at before it is shown: a move to the size it already has
    // reports no new size.
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    // Each tool's tip is the string whose number is the control's id.
    if (m_ToolTip.Create(this)) {
        for (int id : {ImportBrowseButton, ImportLibraryButton, ImportFolderButton, ImportCardButton})
            if (CWnd* control = GetDlgItem(id))
                m_ToolTip.AddTool(control, UINT(id));
        m_ToolTip.Activate(TRUE);
    }
    return TRUE;
}

void CImportDlg::ShowFolderPath() {
    CWnd* text = GetDlgItem(ImportFolderText);
    if (!text)
        return;
    CRect client;
    text->GetClientRect(&client);
    CClientDC dc(text);
    // A new device context does not carry the control's font, and widths measured in another font
    // would shorten the path at the wrong place. The earlier font is selected back before dc goes
    // out of scope.
    CFont* old = text->GetFont() ? dc.SelectObject(text->GetFont()) : nullptr;
    const CString shown = ShortenFolderPath(m_strFolder, client.Width() - 10,
                                            [&dc](const CString& t) { return int(dc.GetTextExtent(t).cx); });
    if (old)
        dc.SelectObject(old);
    text->SetWindowText(shown);
}

void CImportDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CDialog::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && m_List.GetSafeHwnd())
        m_List.SetFocus();
}

void CImportDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    // The system can ask for the limits before OnInitDialog has measured the template; until then
    // those of the base class stand.
    if (m_nMinWidth > 0 && m_nMinHeight > 0)
        info->ptMinTrackSize = {m_nMinWidth, m_nMinHeight};
}

// Brings the controls in line with m_nMode and the given state, so it has to run after either
// changes. The Import button also needs a selected item.
void CImportDlg::EnableControls(BOOL enable) {
    m_bEnabled = enable;
    for (int id = ImportLibraryButton; id <= ImportCardButton; ++id)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    if (CWnd* import = GetDlgItem(IDOK))
        import->EnableWindow(enable && m_List.GetSafeHwnd() && m_List.GetSelectedCount() > 0);
    if (m_List.GetSafeHwnd())
        m_List.EnableWindow(enable);
    const auto show = [this](int id, BOOL visible, BOOL enabled) {
        if (CWnd* control = GetDlgItem(id)) {
            control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
            // A hidden control keeps its old enabled state, which is set again when a later call
            // shows it.
            if (visible)
                control->EnableWindow(enabled);
        }
    };
    show(ImportCategoryLabel, m_nMode == 0, enable);
    show(ImportCategoryCombo, m_nMode == 0, enable);
    for (int id : {ImportBrowseButton, ImportFolderText, ImportFolderLabel, ImportFilterCombo})
        show(id, m_nMode == 1, enable);
    for (int i = 0; i < 3; ++i)
        if (CButton* button = static_cast<CButton*>(GetDlgItem(ImportLibraryButton + i)))
            button->SetCheck(m_nMode == i ? 1 : 0);
}

// Clicks made while a long rebuild held up the window would otherwise land on items of the new
// list. PreTranslateMessage swallows them while the flag is set. Other waiting messages are
// handled as usual, so handlers of this dialog can run inside this call.
void CImportDlg::DropWaitingMouseInput() {
    // What waited during the rebuild is handled now, and its mouse input dropped.
    m_bDropMouse = TRUE;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_bDropMouse = FALSE;
}

BOOL CImportDlg::PreTranslateMessage(MSG* msg) {
    // The horizontal wheel is tested by itself, so that it is dropped even where WM_MOUSELAST ends
    // before it. TRUE tells the caller that the message needs no further handling.
    if (m_bDropMouse && ((msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) || msg->message == WM_MOUSEHWHEEL_))
        return TRUE;
    // The list tells of no drag beginning: a move far enough with the button held from a press
    // on it starts one.
    const bool onList = m_List.GetSafeHwnd() && (msg->hwnd == m_List.GetSafeHwnd() || ::IsChild(m_List.GetSafeHwnd(), msg->hwnd));
    if (msg->message == WM_LBUTTONDOWN) {
        // A press elsewhere clears the flag, so a move that began outside the list and crosses it
        // starts no drag.
        m_bPressedOnList = onList ? TRUE : FALSE;
        m_ptPressed = msg->pt;
    } else if (msg->message == WM_LBUTTONUP) {
        m_bPressedOnList = FALSE;
    } else if (msg->message == WM_MOUSEMOVE && m_bPressedOnList && (msg->wParam & MK_LBUTTON)) {
        // The move must exceed the system's distance on one axis: where that is 4, a move of 4
        // pixels starts nothing and one of 5 starts the drag.
        if (std::abs(msg->pt.x - m_ptPressed.x) > GetSystemMetrics(SM_CXDRAG) ||
            std::abs(msg->pt.y - m_ptPressed.y) > GetSystemMetrics(SM_CYDRAG)) {
            // Cleared before the drag runs, so that one press starts one drag and further moves do
            // not come back here.
            m_bPressedOnList = FALSE;
            CDialog::PreTranslateMessage(msg);
            OnBeginDrag();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// Offers the first selected item for dragging. The block carries only the extent of the design, as
// left, top, right and bottom, and none of its stitches. Nothing is dragged while the controls are
// disabled.
void CImportDlg::OnBeginDrag() {
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    ImportItem* item = pos ? ItemAt(m_List.GetNextSelectedItem(pos)) : nullptr;
    if (!item || !m_bEnabled)
        return;
    HGLOBAL block = GlobalAlloc(GHND, 16);
    if (!block)
        return;
    const LONG extent[4] = {item->extent.left, item->extent.top, item->extent.right, item->extent.bottom};
    std::memcpy(GlobalLock(block), extent, sizeof extent);
    GlobalUnlock(block);
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(RegisterClipboardFormat(ImportDragFormat)), block);
    source.DoDragDrop(DROPEFFECT_COPY);
}

// Takes the same path as a click on the mode's button. That path returns early when the mode is
// already current, so the controls are enabled here in either case.
void CImportDlg::SetMode(int mode) {
    OnModeButton(UINT(ImportLibraryButton + mode));
    EnableControls(TRUE);
}

void CImportDlg::OnModeButton(UINT id) {
    const int mode = int(id) - ImportLibraryButton;
    // Id 4203 gives mode 2, the card. A click on the button of the current mode ends here, so it
    // neither rebuilds the list nor reads the card again.
    if (mode < 0 || mode > 2 || mode == m_nMode)
        return;
    m_nMode = mode;
    m_List.SetRedraw(FALSE);
    if (mode == 0)
        ShowLibrary();
    else if (mode == 1)
        ShowFolder();
    else
        ShowCard();
    // Follows the rebuild, since the input to drop has piled up during it.
    DropWaitingMouseInput();
    m_List.SetRedraw(TRUE);
    EnableControls(m_bEnabled);
    Invalidate();
}

void CImportDlg::ShowLibrary() {
    auto* categories = static_cast<CComboBox*>(GetDlgItem(ImportCategoryCombo));
    categories->ResetContent();
    if (const auto system = ImportSystemPath(m_strLibraryFolder)) {
        if (DIR* dir = ::opendir(system->c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                struct stat info {};
                // stat follows symbolic links, so a link to a folder counts as a category too.
                if (::stat((*system + "/" + name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                    continue;
                CString folder;
                try {
                    folder = FromSystemPath(name);
                } catch (const CFileException&) {
                    // A name that cannot be converted is left out, and the remaining folders are
                    // still listed.
                    continue;
                }
                const int index = LibraryCategoryIndex(folder);
                // A folder without a known category name is shown with a star in front, which
                // CategoryFolder takes off again: the folder Roses appears as "*Roses".
                categories->AddString(index >= 0 ? AfxLoadString(LibraryCategoryFirstString + UINT(index)) : "*" + folder);
            }
            ::closedir(dir);
        }
    }
    if (categories->GetCount() > 0) {
        int found = -1;
        for (int i = 0; i < categories->GetCount() && found < 0; ++i) {
            CString text;
            categories->GetLBText(i, text);
            if (text == m_strCategory)
                found = i;
        }
        // When the saved category is no longer there, the first one takes its place, and
        // m_strCategory follows so that the list matches the combo box.
        if (found < 0) {
            found = 0;
            categories->GetLBText(0, m_strCategory);
        }
        categories->SetCurSel(found);
    }
    RebuildList(nullptr);
}

void CImportDlg::ShowFolder() {
    // Trailing separators go because "/" is added when file paths are built: "/home/a//" becomes
    // "/home/a". Paths of up to three characters stay as they are, which keeps roots such as "/"
    // or "C:\" whole.
    if (m_strFolder.GetLength() > 3)
        while (m_strFolder.GetLength() > 1 && (m_strFolder.Right(1) == "/" || m_strFolder.Right(1) == "\\"))
            m_strFolder = m_strFolder.Left(m_strFolder.GetLength() - 1);
    // A folder that cannot be entered, such as one removed since the last session, gives way to
    // the documents folder, and that one to the current directory.
    if (!CanEnterFolder(m_strFolder))
        m_strFolder = CanEnterFolder(m_strDocumentsFolder) ? m_strDocumentsFolder : ImportCurrentFolder();
    ShowFolderPath();
    RebuildList(nullptr);
}

// Reads the card until the reader answers CardDone, the user declines another try or no retry
// callback is set. The list is rebuilt in each of these cases with what the last attempt
// delivered, which may be nothing.
void CImportDlg::ShowCard() {
    std::vector<std::unique_ptr<CMExeEmb>> designs;
    if (m_Seams.readCard) {
        for (;;) {
            ++m_nCardReads;
            int result = 0;
            {
                CWaitCursor wait;
                // Designs of an attempt that broke off must not appear beside those of the next
                // one.
                designs.clear();
                result = m_Seams.readCard(designs);
            }
            if (result == CardDone)
                break;
            if (!m_Seams.retryCard || !m_Seams.retryCard(result))
                break;
        }
    }
    m_List.SetRedraw(FALSE);
    RebuildList(&designs);
    m_List.SetRedraw(TRUE);
}

// Reverses the labels made by ShowLibrary: a starred name loses its star, and a translated name is
// looked up, without regard to case, to find its folder. Text that matches neither is taken as the
// folder name itself.
CString CImportDlg::CategoryFolder() const {
    if (m_strCategory.Left(1) == "*")
        return m_strCategory.Mid(1);
    for (int i = 0; i < LibraryCategoryCount; ++i)
        if (AfxLoadString(LibraryCategoryFirstString + UINT(i)).CompareNoCase(m_strCategory) == 0)
            return LibraryCategoryFolders[i];
    return m_strCategory;
}

// Works with or without a window, so it can run at any stage of the dialog. Card designs handed
// out by GetSelectedDesign belong to m_Items and are destroyed here, so no caller may keep such a
// pointer across a rebuild.
void CImportDlg::ClearItems() {
    if (m_List.GetSafeHwnd()) {
        m_List.SetImageList(nullptr, LVSIL_NORMAL);
        m_List.DeleteAllItems();
    }
    m_Items.clear();
    m_Thumbs.Clear(m_List.GetSafeHwnd() ? &m_List : nullptr);
    // Unknown until the first paint: a rebuilt list that starts at the top must get the first
    // image list even though it was filled last.
    m_nFirstVisible = -1;
}

// Reset must follow ClearItems and precede the adding, because a thumbnail needs an image list to
// go into and an item without a thumbnail is not listed. In card mode a null argument leaves the
// list empty.
void CImportDlg::RebuildList(std::vector<std::unique_ptr<CMExeEmb>>* cardDesigns) {
    ClearItems();
    m_Thumbs.Reset(m_List);
    if (m_nMode == 2) {
        if (cardDesigns)
            AddCardDesigns(*cardDesigns);
    } else {
        CollectFileNames();
        AddFileDesigns();
    }
    // Adding may have moved on to a further image list, so the control gets the latest one here.
    // UpdateVisibleImageList later switches to the list that covers the first visible item.
    m_Thumbs.Attach(m_List);
    EnableControls(m_bEnabled);
}

void CImportDlg::CollectFileNames() {
    m_FileNames.clear();
    // With an empty library folder the path would begin at the root of the file system.
    if (m_nMode == 0 && m_strLibraryFolder.IsEmpty())
        return;
    const CString folder = m_nMode == 0 ? m_strLibraryFolder + "/" + CategoryFolder() : m_strFolder;
    // The library lists the first type, all designs; a folder the chosen one.
    const int wanted = m_nMode == 0 ? 0 : m_nFilterIndex;
    CString patterns;
    int pos = 0;
    // Steps over whole pairs until the wanted one: with "All|*.a;*.b|One|*.a||" entry 1 gives
    // "*.a". If the list ends earlier, patterns stays empty and no file is listed.
    for (int entry = 0; entry <= wanted; ++entry) {
        const int bar = m_strFilterList.Find('|', pos);
        const int end = bar < 0 ? -1 : m_strFilterList.Find('|', bar + 1);
        if (end < 0)
            break;
        if (entry == wanted)
            patterns = m_strFilterList.Mid(bar + 1, end - bar - 1);
        pos = end + 1;
    }
    int start = 0;
    // A name two patterns match is listed once. The names are sorted once at the end, names
    // equal but for case in the order they came: a folder of thousands of designs took
    // seconds when each name was looked for and inserted in the sorted list.
    std::unordered_set<std::string> listed;
    for (;;) {
        const CString pattern = patterns.Tokenize(";", start);
        // Tokenize sets start below zero once no pattern is left, so the last pattern is still
        // handled before the loop ends.
        if (start < 0)
            break;
        CStringArray names;
        ListDesignFiles(folder + "/", pattern, names);
        // Names are compared byte for byte here, so two files that differ only in case are both
        // listed.
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (listed.insert(std::string(names[i].GetString(), size_t(names[i].GetLength()))).second)
                m_FileNames.push_back(names[i]);
    }
    std::stable_sort(m_FileNames.begin(), m_FileNames.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
}

void CImportDlg::AddFileDesigns() {
    // CollectFileNames and GetSelectedDesign build the same folder path; a change to one has to be
    // made in all three.
    const CString prefix = (m_nMode == 0 ? m_strLibraryFolder + "/" + CategoryFolder() : m_strFolder) + "/";
    DesignReadOptions options;
    options.colData = m_pColData;
    options.dstJumpTrim = m_nDstJumpTrim;
    CWaitCursor wait;
    for (std::size_t i = 0; i < m_FileNames.size();) {
        auto design = std::make_unique<CMorvSew>();
        if (!ReadDesignFile(prefix + m_FileNames[i], *design, options)) {
            // The next name moves into slot i, so i stays as it is: after slot 2 is erased, the
            // former slot 3 is read as slot 2.
            m_FileNames.erase(m_FileNames.begin() + std::ptrdiff_t(i));
            continue;
        }
        auto item = std::make_unique<ImportItem>();
        item->name = m_FileNames[i];
        item->fileDesign = std::move(design);
        // File names are shown in folder mode only; library items appear as pictures without text.
        const CString label = m_FileNames[i];
        AddDesignItem(std::move(item), m_nMode == 1 ? &label : nullptr);
        ++i;
    }
}

// Takes the designs out of the vector, which ends up empty. Null entries and designs that count as
// empty are passed over without a message.
void CImportDlg::AddCardDesigns(std::vector<std::unique_ptr<CMExeEmb>>& designs) {
    for (auto& design : designs) {
        if (!design || IsEmptyCardDesign(design->GetSewData(), std::size_t(design->GetSewLength()), design->GetColorCount()))
            continue;
        auto item = std::make_unique<ImportItem>();
        item->cardDesign = std::move(design);
        AddDesignItem(std::move(item), nullptr);
    }
    designs.clear();
}

void CImportDlg::AddDesignItem(std::unique_ptr<ImportItem> item, const CString* label) {
    const CMorvSew stitches = StitchesOfItem(*item, m_pColData);
    if (!item->fileDesign && !item->cardDesign)
        return;
    // The extent is stored for OnBeginDrag, which then need not decode the stitches again.
    stitches.m_Sew.GetMinRect(&item->extent, FALSE);
    // The count before the insertion is the position of the new item, its number in the chain of
    // image lists and its slot in m_Items.
    const int index = m_List.GetItemCount();
    const int image = m_Thumbs.Add(this, stitches, m_pColData, index);
    // The thumbnail comes first: if it fails, neither m_List nor m_Items has changed and the two
    // stay in step.
    if (image < 0)
        return;
    item->insertion = index;
    m_List.InsertItem(index, label ? label->GetString() : "", image);
    m_List.SetItemData(index, DWORD_PTR(index));
    m_Items.push_back(std::move(item));
}

CImportDlg::ImportItem* CImportDlg::ItemAt(int index) const {
    if (index < 0 || !m_List.GetSafeHwnd() || index >= m_List.GetItemCount())
        return nullptr;
    // The slot comes from the item data and not from the position, and a slot past the end gives
    // null.
    const std::size_t slot = std::size_t(m_List.GetItemData(index));
    return slot < m_Items.size() ? m_Items[slot].get() : nullptr;
}

// Meant to be called often: it returns at once while a single image list holds all pictures or the
// first visible item is unchanged. Otherwise ShowFor may renumber a whole link of items, hence the
// wait cursor.
void CImportDlg::UpdateVisibleImageList() {
    if (m_Thumbs.Chain().Links().size() < 2 || m_List.GetItemCount() == 0)
        return;
    const int first = m_List.GetTopIndex();
    if (first == m_nFirstVisible)
        return;
    m_nFirstVisible = first;
    CWaitCursor wait;
    m_Thumbs.ShowFor(m_List, first);
}

// Reports the first selected item. A card design comes back as a pointer with an empty path, still
// owned by m_Items; a file comes back as a path with a null pointer. On FALSE both are empty.
BOOL CImportDlg::GetSelectedDesign(CString& path, CMExeEmb*& cardDesign) {
    cardDesign = nullptr;
    path.Empty();
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    if (!pos)
        return FALSE;
    ImportItem* item = ItemAt(m_List.GetNextSelectedItem(pos));
    if (!item)
        return FALSE;
    if (item->cardDesign) {
        cardDesign = item->cardDesign.get();
        return TRUE;
    }
    if (!item->fileDesign)
        return FALSE;
    path = (m_nMode == 0 ? m_strLibraryFolder + "/" + CategoryFolder() : m_strFolder) + "/" + item->name;
    return TRUE;
}

void CImportDlg::OnImport() {
    m_List.SetFocus();
    if (m_List.GetSelectedCount() == 0 || !m_bEnabled)
        return;
    // Runs before the design is looked up, so no pointer or path is held across this callback.
    if (m_Seams.backToSelect)
        m_Seams.backToSelect();
    CString path;
    CMExeEmb* card = nullptr;
    if (!GetSelectedDesign(path, card))
        return;
    if (card) {
        if (m_Seams.importCardDesign)
            m_Seams.importCardDesign(card);
    } else if (m_Seams.importFile) {
        m_Seams.importFile(path);
    }
}

// The base class is not called, as it would end the dialog; it stays open for further imports.
void CImportDlg::OnOK() {
    OnImport();
}

void CImportDlg::OnCancel() {
    OnClose();
}

// Closing is left to the owner through the callback; without one the dialog stays as it is.
void CImportDlg::OnClose() {
    if (m_Seams.close)
        m_Seams.close();
}

void CImportDlg::OnListItemChanged(NMHDR*, LRESULT* result) {
    if (CWnd* import = GetDlgItem(IDOK))
        import->EnableWindow(m_bEnabled && m_List.GetSelectedCount() > 0);
    *result = 0;
}

void CImportDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    OnImport();
    *result = 0;
}

void CImportDlg::OnFilterChanged() {
    auto* filters = static_cast<CComboBox*>(GetDlgItem(ImportFilterCombo));
    m_nFilterIndex = filters->GetCurSel();
    // GetCurSel is negative when nothing is selected, and the first type is used then.
    if (m_nFilterIndex < 0)
        m_nFilterIndex = 0;
    m_List.SetRedraw(FALSE);
    ShowFolder();
    DropWaitingMouseInput();
    m_List.SetRedraw(TRUE);
    Invalidate();
}

void CImportDlg::OnCategoryChanged() {
    auto* categories = static_cast<CComboBox*>(GetDlgItem(ImportCategoryCombo));
    const int selected = categories->GetCurSel();
    // The displayed text is stored, star or translation included; CategoryFolder turns it into the
    // folder.
    if (selected >= 0)
        categories->GetLBText(selected, m_strCategory);
    m_List.SetRedraw(FALSE);
    RebuildList(nullptr);
    DropWaitingMouseInput();
    m_List.SetRedraw(TRUE);
    Invalidate();
}

void CImportDlg::OnBrowseFolder() {
    char display[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = m_pParent ? m_pParent->GetSafeHwnd() : GetSafeHwnd();
    info.pszDisplayName = display;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    if (!chosen)
        return;
    char path[MAX_PATH] = {};
    // A chosen place without a file system path changes nothing. The id list is freed after the
    // block in both cases.
    if (SHGetPathFromIDList(chosen, path)) {
        m_strFolder = path;
        m_List.SetRedraw(FALSE);
        ShowFolder();
        DropWaitingMouseInput();
        m_List.SetRedraw(TRUE);
        Invalidate();
    }
    CoTaskMemFree(chosen);
}

void CImportDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CWnd* import = GetDlgItem(IDOK);
    // Sizes can arrive before the controls exist or m_List is attached; OnInitDialog therefore
    // calls this method itself once they are there.
    if (!import || !m_List.GetSafeHwnd())
        return;
    CRect button;
    import->GetWindowRect(&button);
    // In a client area of 600 by 400 a button of 80 by 24 goes to x = (600 - 16 - 80) / 2 = 252
    // and y = 400 - 8 - 24 = 368.
    const int x = (cx - 2 * ImportMargin - button.Width()) / 2;
    const int y = cy - ImportMargin - button.Height();
    import->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Close stays on the Import button's row at the right margin: left where the template put it,
    // it would lie over the list of a dialog made taller than the template.
    if (CWnd* close = GetDlgItem(IDCANCEL)) {
        CRect closeRect;
        close->GetWindowRect(&closeRect);
        // The first value keeps Close from covering Import in a narrow dialog. With both buttons
        // 80 wide, 600 pixels give max(340, 512) = 512, and 200 pixels give max(140, 112) = 140.
        const int closeX = std::max(x + button.Width() + ImportMargin, cx - ImportMargin - closeRect.Width());
        close->SetWindowPos(nullptr, closeX, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect list;
    m_List.GetWindowRect(&list);
    ScreenToClient(&list);
    // The list keeps its top edge and fills the rest down to a margin above the buttons: with y =
    // 368 and a top of 60 it is 368 - 8 - 60 = 300 high.
    m_List.MoveWindow(ImportMargin, list.top, cx - 2 * ImportMargin, y - ImportMargin - list.top);
}

void CImportDlg::OnDestroy() {
    // Settings come first because they include the window's rectangle, and the items go while the
    // list control can still release its image list.
    WriteSettings();
    ClearItems();
    CDialog::OnDestroy();
}
