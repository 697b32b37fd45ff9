/*
 * Fills a report list with the designs of a folder, a search or a card, and keeps it in step with
 * the files on disk. A fill from disk gathers file names into heap items, reads them through
 * ReadWithProgress, sorts them and hands them to AddListItem, which stores each pointer as its
 * row's data; from then on the row owns the item. Sort keys count nine columns whether or not the
 * folder column is there, and SubItemOf turns a key into a real position. Reading from disk
 * handles waiting window events midway, so m_bBusy marks such a pass and the main window stays
 * disabled until it ends. The list must exist before the thumbnail grid that is built on it, and
 * the items must be freed while the list's window can still give them back.
 */
#include "browser/list/ui/DesignListView.h"

#include "geometry/Units.h"

#include "browser/ids/VaultIds.h"

#include "editor/ui/io/ProgressDlg.h"

#include "shared/appinfo/AppText.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

// Paths must stay below this length: one of 259 characters is listed, one of 260 is left out.
constexpr int MaxPathLength = 260;
// Indexed by key - 1, as ColumnFormats is, so the folder's entry (key 2) stays in place even while
// that column is hidden. These are the starting widths and also the lower bound in FitColumns.
constexpr int ColumnWidths[9] = {150, 150, 50, 50, 50, 50, 50, 120, 120};
// The columns that grow to what they show (stitches, colours, width, height, date), and the room
// a cell and a title need around their text (a title also for the sort mark).
constexpr int FittedKeys[] = {3, 4, 5, 6, 8};
constexpr int CellRoom = 14;
constexpr int TitleRoom = 24;
constexpr int ColumnFormats[9] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_RIGHT,
                                  LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT};

// Paths that name no folder to list. "*selected search" is deliberately not among them, because
// the fill and the refresh each handle it in a branch of their own.
bool IsMarkerOrEmpty(const CString& path) {
    return path.IsEmpty() || path == "*selected mycomputer" || path == "*selected mynetwork";
}

// Takes its argument by value, so the item's own text keeps its case.
CString Lower(CString text) {
    text.MakeLower();
    return text;
}

// Equal values give -1, not 0: Signed(5, 5) is -1 whichever way round it is asked. Callers may
// therefore rely only on a result above 0.
int Signed(int a, int b) {
    return a > b ? 1 : -1;
}

// The main window disabled while the list reads, and the keyboard focus given back afterwards
// (disabling the window takes it away from the tree or list the user was in).
class CReadingDisabled {
public:
    // The focus has to be noted before the window is disabled, since disabling takes it away.
    CReadingDisabled() : m_pMain(AfxGetMainWnd()), m_hFocus(::GetFocus()) {
        if (m_pMain)
            m_pMain->EnableWindow(FALSE);
    }
    // The window is enabled first because a control inside a disabled window cannot take the
    // focus. The handle is tested again since events handled during the read may have destroyed or
    // hidden that control.
    ~CReadingDisabled() {
        if (m_pMain)
            m_pMain->EnableWindow(TRUE);
        if (m_hFocus && ::IsWindow(m_hFocus) && ::IsWindowVisible(m_hFocus))
            ::SetFocus(m_hFocus);
    }
    // A copy would enable the window a second time, possibly while the read is still going on.
    CReadingDisabled(const CReadingDisabled&) = delete;
    CReadingDisabled& operator=(const CReadingDisabled&) = delete;

private:
    CWnd* m_pMain;
    HWND m_hFocus;
};

// What waits for the windows is handled every 50 ms of a long pass over the rows, so the window
// answers (the disabled main window refuses the clicks at once) while 10,000 rows go in or out.
// Only while a folder is read: elsewhere nothing holds off the input that could change the list.
class CKeepAnswering {
public:
    explicit CKeepAnswering(bool reading) : m_bReading(reading) {}
    void operator()() {
        // The clock is looked at on every 64th call only, so the test costs next to nothing per
        // row. With m_bReading false the call does nothing at all.
        if (!m_bReading || (++m_nCalls & 63) != 0)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_Handled >= std::chrono::milliseconds(50)) {
            // Noted before the events are handled, so the time they take counts towards the next
            // 50 ms.
            m_Handled = now;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

private:
    bool m_bReading;
    unsigned m_nCalls = 0;
    std::chrono::steady_clock::time_point m_Handled = std::chrono::steady_clock::now();
};

} // namespace

// The notifications are matched by VaultIds::ListId, so m_List must be created with that same id
// or none of these handlers is reached.
BEGIN_MESSAGE_MAP(CDesignListView, CWnd)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_COLUMNCLICK, VaultIds::ListId, &CDesignListView::OnColumnClick)
    ON_NOTIFY(LVN_ITEMCHANGED, VaultIds::ListId, &CDesignListView::OnItemChanged)
    ON_NOTIFY(NM_RCLICK, VaultIds::ListId, &CDesignListView::OnRightClick)
    ON_NOTIFY(NM_DBLCLK, VaultIds::ListId, &CDesignListView::OnDoubleClick)
    ON_NOTIFY(LVN_KEYDOWN, VaultIds::ListId, &CDesignListView::OnListKeyDown)
    ON_NOTIFY(LVN_BEGINDRAG, VaultIds::ListId, &CDesignListView::OnBeginDrag)
    ON_NOTIFY(LVN_BEGINLABELEDIT, VaultIds::ListId, &CDesignListView::OnBeginLabelEdit)
    ON_NOTIFY(LVN_ENDLABELEDIT, VaultIds::ListId, &CDesignListView::OnEndLabelEdit)
END_MESSAGE_MAP()

CDesignListView::CDesignListView(const CColData* colData) : m_pColData(colData) {
    m_Read.colData = colData;
}

// OnDestroy normally frees the items; this covers a list whose window is still there when the
// object goes.
CDesignListView::~CDesignListView() {
    if (m_List.GetSafeHwnd())
        DeleteAllRows();
}

// Builds the window, then the list, then the grid, which takes the list by reference. A failure at
// any step returns FALSE and leaves the later ones undone.
BOOL CDesignListView::Create(CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, "DesignList", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, id))
        return FALSE;
    if (!m_List.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, CRect(0, 0, 100, 100), this,
                       VaultIds::ListId))
        return FALSE;
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    SetFolderColumn(FALSE);
    m_pThumbs = std::make_unique<CThumbView>(m_List, m_pColData);
    if (!m_pThumbs->Create(this, VaultIds::ThumbId))
        return FALSE;
    // The grid's callbacks pass on to this view's own, which are looked up when the event comes.
    // The owner may therefore set or replace them after Create.
    m_pThumbs->m_ContextMenu = [this] {
        if (m_ContextMenu)
            m_ContextMenu();
    };
    m_pThumbs->m_SelectionChanged = [this] {
        if (m_SelectionChanged)
            m_SelectionChanged();
    };
    m_pThumbs->m_BeginDrag = [this] {
        if (m_BeginDrag)
            m_BeginDrag();
    };
    return TRUE;
}

// Both fills call this after the rows are gone, so no row keeps cells laid out for the other set
// of columns.
void CDesignListView::SetFolderColumn(BOOL shown) {
    // The columns are laid again whole: the sort key numbers them as if all nine were there.
    while (m_List.DeleteColumn(0)) {
    }
    int column = 0;
    for (int key = 1; key <= 9; ++key) {
        // Only the position is held back for the hidden folder column; the key goes on counting.
        // Key 3 thus becomes column 1 without the folder column and column 2 with it, while its
        // title, format and width stay the same.
        if (key == 2 && !shown)
            continue;
        m_List.InsertColumn(column++, AfxLoadString(VaultIds::FirstColumnTitle + UINT(key - 1)), ColumnFormats[key - 1],
                            ColumnWidths[key - 1]);
    }
    // Must be set before ShowSortArrow, which finds the sorted heading through SubItemOf.
    m_bFolderColumn = shown;
    ShowSortArrow();
}

void CDesignListView::ShowSortArrow() {
    // The heading of the column the rows are sorted by shows which way: up ascending, down
    // descending; the others none.
    CHeaderCtrl* header = m_List.GetHeaderCtrl();
    // With the rows sorted by folder and that column hidden this is -1, which matches no heading,
    // so no arrow shows.
    const int sorted = SubItemOf(std::abs(m_nSortKey));
    for (int column = 0; column < header->GetItemCount(); ++column) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        if (!header->GetItem(column, &item))
            continue;
        const int arrow = column != sorted ? 0 : m_nSortKey > 0 ? HDF_SORTUP : HDF_SORTDOWN;
        // Only the two arrow bits are exchanged; the alignment held in the same field is kept. An
        // unchanged heading is not written back.
        const int format = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
        if (format != item.fmt) {
            item.fmt = format;
            header->SetItem(column, &item);
        }
    }
}

// Gives the list's subitem for a key, or -1 for the folder key while its column is hidden. Width
// (key 5) is subitem 4 with the folder column and 3 without it.
int CDesignListView::SubItemOf(int key) const {
    if (key == 1)
        return 0;
    if (key == 2)
        return m_bFolderColumn ? 1 : -1;
    return m_bFolderColumn ? key - 1 : key - 2;
}

CString CDesignListView::ColumnText(int row, int key) const {
    const int sub = SubItemOf(key);
    return sub < 0 ? CString() : m_List.GetItemText(row, sub);
}

// Notes exist for PES and PEN designs with their PES information present; anything else gives an
// empty text. Bit 0 of the flags and layout kind 3 are independent, so both notes can appear,
// joined by a comma.
CString CDesignListView::NotesText(const DesignListItem& item) {
    if (!item.m_pPesInfo || (item.m_strExt.CompareNoCase("PES") != 0 && item.m_strExt.CompareNoCase("PEN") != 0))
        return CString();
    const bool cutwork = (item.m_pPesInfo->m_nFlags & 1u) != 0;
    const bool twoPart = item.m_pPesInfo->m_nLayoutKind == 3;
    if (cutwork && twoPart)
        return AfxLoadString(VaultIds::NoteCutwork) + ", " + AfxLoadString(VaultIds::NoteTwoPart);
    if (cutwork)
        return AfxLoadString(VaultIds::NoteCutwork);
    if (twoPart)
        return AfxLoadString(VaultIds::NoteTwoPart);
    return CString();
}

// A negative key swaps the two items and compares under the positive one. Apart from the date,
// equal items give -1 in either order, so a sort must test for > 0: testing for < 0 would put two
// equal rows each before the other, which breaks the ordering std::stable_sort requires.
int CDesignListView::CompareItems(const DesignListItem& first, const DesignListItem& second, int key) {
    const DesignListItem* a = &first;
    const DesignListItem* b = &second;
    if (key < 0) {
        std::swap(a, b);
        key = -key;
    }
    switch (key) {
    case 1: return std::strcmp(Lower(a->m_strFileName).GetString(), Lower(b->m_strFileName).GetString()) > 0 ? 1 : -1;
    case 2: return std::strcmp(Lower(a->m_strFolder).GetString(), Lower(b->m_strFolder).GetString()) > 0 ? 1 : -1;
    case 3: return Signed(a->m_nStitchCount, b->m_nStitchCount);
    case 4: return Signed(a->m_nColorCount, b->m_nColorCount);
    case 5: return Signed(a->m_nWidth, b->m_nWidth);
    case 6: return Signed(a->m_nHeight, b->m_nHeight);
    // Compared as it stands, without lowering the case as names and folders do.
    case 7: return std::strcmp(a->m_strExt.GetString(), b->m_strExt.GetString()) > 0 ? 1 : -1;
    case 8: return a->m_ftLastWrite == b->m_ftLastWrite ? 0 : (a->m_ftLastWrite > b->m_ftLastWrite ? 1 : -1);
    case 9: return std::strcmp(NotesText(*a).GetString(), NotesText(*b).GetString()) > 0 ? 1 : -1;
    default: return -1;
    }
}

// The answer depends on the write panel's present destination as well as on the item, so a row
// accepted earlier may be refused at the next refresh or sort. Without a panel the destination
// counts as 0.
BOOL CDesignListView::AcceptListItem(const DesignListItem& item) const {
    const int kind = m_pWritePanel ? m_pWritePanel->DestinationKind() : 0;
    if (!ListRules::AcceptListItem(item, m_bPartnerEdition, kind))
        return FALSE;
    return !m_bJapaneseEdition || ListRules::AcceptForJapaneseEdition(item);
}

// The pointers still belong to their rows and hold only until those rows are deleted, re-read or
// refilled.
std::vector<const DesignListItem*> CDesignListView::CollectSelectedItems() const {
    std::vector<const DesignListItem*> items;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (m_List.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            items.push_back(Row(i));
    return items;
}

BOOL CDesignListView::CanSendSelection() const {
    return ListRules::CanSendSelection(CollectSelectedItems(), m_pWritePanel, m_strPath);
}

void CDesignListView::FillFromCard(const std::vector<const CMExeEmb*>& blocks) {
    DeleteAllRows();
    if (m_bFolderColumn)
        SetFolderColumn(FALSE);
    // An empty path makes RefreshListing return at once, so a card's rows are not compared with a
    // folder.
    m_strPath.Empty();
    if (!m_bThumbnails) {
        SetThumbnailSize(FALSE);
        ShowThumbnails(TRUE);
    }
    const CString name = AfxLoadString(VaultIds::CardDesignText);
    for (const CMExeEmb* block : blocks)
        if (DesignListItem* item = ListRules::CardItem(*block, m_pColData, name))
            AddListItem(item, -1);
    if (m_pThumbs)
        m_pThumbs->UpdateItemCount();
}

// Takes over the item in every case: a refused one is freed here and must not be touched by the
// caller afterwards. When a row is replaced, its former item is not freed here, so the caller has
// to fetch that pointer beforehand.
BOOL CDesignListView::AddListItem(DesignListItem* item, int index) {
    if (!AcceptListItem(*item)) {
        FreeDesignListItem(item);
        return FALSE;
    }
    CString stitches("---"), colours("---"), width("---"), height("---");
    // The figures are shown when there is sewing data, or for any PEN design; otherwise the dashes
    // stay.
    if ((item->m_pSew && item->m_pSew->m_Sew.GetSize() > 0) || item->m_strExt.CompareNoCase("PEN") == 0) {
        stitches.Format("%d", item->m_nStitchCount);
        colours.Format("%d", item->m_nColorCount);
        if (m_bMetric) {
            width.Format("%3.1f", Units::TenthsToMm(item->m_nWidth));
            height.Format("%3.1f", Units::TenthsToMm(item->m_nHeight));
        } else {
            width.Format("%3.2f", Units::TenthsToInches(item->m_nWidth));
            height.Format("%3.2f", Units::TenthsToInches(item->m_nHeight));
        }
    }
    // A negative type index is raised to 0, the first image.
    const int image = std::max(0, DesignTypeIndex(item->m_strExt));
    int row = index;
    if (index < 0) {
        row = m_List.InsertItem(m_List.GetItemCount(), item->m_strFileName, image);
    } else {
        m_List.SetItemText(row, 0, item->m_strFileName);
    }
    // The cells are filled in key order with a running subitem, so this sequence must match the
    // columns SetFolderColumn lays out.
    int sub = 1;
    if (m_bFolderColumn) {
        CString folder = item->m_strFolder;
        // The closing slash is dropped for display only: "/a/" shows as "/a", while a lone "/" is
        // kept by the length test. The item's own folder is unchanged.
        if (folder.GetLength() > 1 && folder.Right(1) == "/")
            folder = folder.Left(folder.GetLength() - 1);
        m_List.SetItemText(row, sub++, folder);
    }
    m_List.SetItemText(row, sub++, stitches);
    m_List.SetItemText(row, sub++, colours);
    m_List.SetItemText(row, sub++, width);
    m_List.SetItemText(row, sub++, height);
    m_List.SetItemText(row, sub++, item->m_strExt);
    m_List.SetItemText(row, sub++, item->m_strExt.CompareNoCase("PHC") == 0 ? CString() : FormatFileDate(item->m_ftLastWrite, TRUE));
    m_List.SetItemText(row, sub++, NotesText(*item));
    // From here the row owns the item, and Row(index) returns this pointer.
    m_List.SetItemData(row, DWORD_PTR(item));
    return TRUE;
}

// The item is freed after its row has gone, so the list at no moment holds a pointer to freed
// memory.
void CDesignListView::DeleteRow(int index) {
    DesignListItem* item = Row(index);
    m_List.DeleteItem(index);
    FreeDesignListItem(item);
}

// Gathers the pointers, empties the list and only then frees the items. Events may be handled
// between the steps during a read, and a repaint then must not meet a row whose item is already
// freed.
void CDesignListView::DeleteAllRows() {
    CKeepAnswering answer(m_bBusy);
    std::vector<DesignListItem*> items;
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        items.push_back(Row(i));
        answer();
    }
    m_List.DeleteAllItems();
    for (DesignListItem* item : items) {
        FreeDesignListItem(item);
        answer();
    }
}

// Returns one flag per item, in the order of items: nonzero when the file was read. The items stay
// the caller's, who must free those it does not list. The callback works on windows, so it has to
// be called on the thread that owns them.
std::vector<char> CDesignListView::ReadWithProgress(const std::vector<DesignListItem*>& items) {
    // Past a second the progress window shows; its Cancel stops the readers before their next
    // file, and what was read by then is listed. Before it shows, what waits for the windows is
    // handled every 50 ms (the main window, disabled, refuses the clicks at once).
    std::vector<char> read;
    // Atomic because the callback sets it while the readers look at it from other threads.
    std::atomic<bool> cancel{false};
    std::unique_ptr<CProgressDlg> progress;
    const auto start = std::chrono::steady_clock::now();
    auto handled = start;
    ReadDesignFiles(items, m_Read, read, &cancel, [&](int done) {
        if (!progress) {
            const auto now = std::chrono::steady_clock::now();
            if (now - handled >= std::chrono::milliseconds(50)) {
                handled = now;
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            }
        }
        if (!progress && std::chrono::steady_clock::now() - start > std::chrono::seconds(1) && m_bProgressAllowed) {
            progress = std::make_unique<CProgressDlg>(2229);
            // If the window cannot be created the pointer is cleared, the read goes on, and the
            // next callback tries again.
            if (!progress->Create(AfxGetMainWnd()))
                progress.reset();
            else
                progress->SetRange(0, 1000);
        }
        if (progress) {
            // The position is in thousandths: 25 of 200 files gives 125. The multiplication is
            // done in 64 bits because 1000 * done would overflow an int past some 2.1 million
            // files.
            progress->SetPos(items.empty() ? 0 : int(1000LL * done / LONGLONG(items.size())));
            if (progress->m_bCancel)
                cancel = true;
        }
    });
    if (progress)
        progress->DestroyWindow();
    return read;
}

void CDesignListView::FillFromFolder(const CString& path) {
    // Set before DeleteAllRows, which handles waiting events only while this is set, and it makes
    // a RefreshListing that arrives through such an event return at once.
    m_bBusy = TRUE;
    CWaitCursor wait;
    CReadingDisabled disabled;
    m_nFilesRead = 0;
    DeleteAllRows();
    m_strPath = path;
    std::vector<DesignListItem*> items;
    CString unreadable;
    if (path == "*selected search") {
        if (!m_bFolderColumn)
            SetFolderColumn(TRUE);
        for (const CString& found : m_SearchResults) {
            // A match from the last search may have been deleted or moved since, so each path is
            // checked again.
            if (found.GetLength() >= MaxPathLength || !QFileInfo::exists(QString::fromLocal8Bit(found.GetString())))
                continue;
            auto* item = new DesignListItem;
            const int slash = found.ReverseFind('/');
            // The slash stays with the folder: "/a/b.pes" becomes "/a/" and "b.pes".
            item->m_strFolder = found.Left(slash + 1);
            item->m_strFileName = found.Mid(slash + 1);
            item->m_strExt = found.Right(3);
            item->m_strExt.MakeUpper();
            // A PHC gets no time of its own here; its date cell is left blank in any case.
            item->m_ftLastWrite = item->m_strExt == "PHC" ? 0 : FileWriteTime(found);
            items.push_back(item);
        }
    } else {
        if (m_bFolderColumn)
            SetFolderColumn(FALSE);
        if (!IsMarkerOrEmpty(path)) {
            // A folder gone or closed to us lists nothing, which would look like an empty one.
            if (DIR* folder = ::opendir(path.GetString()))
                ::closedir(folder);
            else
                unreadable = std::strerror(errno);
            for (const FolderDesign& design : ListFolderDesigns(path)) {
                auto* item = new DesignListItem;
                item->m_strFolder = path;
                item->m_strFileName = design.name;
                item->m_strExt = design.ext;
                item->m_ftLastWrite = design.lastWrite;
                items.push_back(item);
            }
        }
    }
    const std::vector<char> read = ReadWithProgress(items);
    m_nFilesRead += int(items.size());
    // The rows go in once, in the sort's order: added in the listing's order and sorted after,
    // every row went in twice (a quarter of a second for 10,000). A stable sort of the rows read
    // gives the order the sort of the list gave.
    std::vector<DesignListItem*> rows;
    // From here each item has one owner: the unread ones, those a Cancel left out included, are
    // freed, and the rest go on to AddListItem.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (read[i])
            rows.push_back(items[i]);
        else
            FreeDesignListItem(items[i]);
    }
    const int key = m_nSortKey;
    // The arguments are swapped so that a goes first when b is greater. Equal rows answer false
    // both ways and keep the order of the listing, under a negative key as well.
    std::stable_sort(rows.begin(), rows.end(),
                     [key](const DesignListItem* a, const DesignListItem* b) { return CompareItems(*b, *a, key) > 0; });
    CKeepAnswering answer(true);
    for (DesignListItem* row : rows) {
        AddListItem(row, -1);
        answer();
    }
    FitColumns();
    if (m_pThumbs && m_pThumbs->GetSafeHwnd())
        m_pThumbs->Invalidate(FALSE);
    if (m_pThumbs)
        m_pThumbs->UpdateItemCount();
    // Cleared before the message box, whose own event loop would otherwise find refreshes still
    // blocked.
    m_bBusy = FALSE;
    if (!unreadable.IsEmpty()) {
        CString text;
        text.Format(AfxLoadString(VaultIds::FolderNotReadable).GetString(), path.GetString(), unreadable.GetString());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
    }
}

// Compares the folder with the rows and reads only what is new or changed; force also re-reads DST
// files whose time is unchanged. Say the rows are A, B, C and the folder holds A unchanged, B
// rewritten and D: B is replaced in place, D is added at the end and C is deleted.
void CDesignListView::RefreshListing(BOOL force) {
    if (m_bBusy || IsMarkerOrEmpty(m_strPath))
        return;
    if (m_strPath == "*selected search") {
        // A search's rows are only checked for existence. Going from the last row up keeps the
        // remaining indexes valid as rows are deleted.
        for (int i = m_List.GetItemCount() - 1; i >= 0; --i)
            if (!QFileInfo::exists(QString::fromLocal8Bit(Row(i)->FullPath().GetString())))
                DeleteRow(i);
        return;
    }
    m_bBusy = TRUE;
    CWaitCursor wait;
    CReadingDisabled disabled;
    m_nFilesRead = 0;
    // Each row counts as stale until its file is met in the folder. The vector keeps the starting
    // row count, so rows added later lie beyond its end and cannot be removed by it.
    std::vector<char> stale(std::size_t(m_List.GetItemCount()), 1);
    std::vector<DesignListItem*> items;
    std::vector<int> places;
    for (const FolderDesign& design : ListFolderDesigns(m_strPath)) {
        int found = -1;
        for (int i = 0; i < m_List.GetItemCount(); ++i)
            if (Row(i)->m_strFileName == design.name) {
                found = i;
                break;
            }
        if (found >= 0) {
            DesignListItem* row = Row(found);
            // A row the current settings no longer accept is left stale and goes at the end.
            if (!AcceptListItem(*row))
                continue;
            // Any difference in time counts, so a file replaced by an older copy is read again
            // too.
            const bool reread = row->m_strExt != "PHC" &&
                                (row->m_ftLastWrite != design.lastWrite || (force && row->m_strExt == "DST"));
            if (!reread) {
                stale[std::size_t(found)] = 0;
                continue;
            }
            stale[std::size_t(found)] = 0;
        }
        auto* item = new DesignListItem;
        item->m_strFolder = m_strPath;
        item->m_strFileName = design.name;
        item->m_strExt = design.ext;
        item->m_ftLastWrite = design.lastWrite;
        items.push_back(item);
        // Runs parallel to items: the row to replace, or -1 for a new design. The indexes hold
        // because no row is deleted until the replacements are done.
        places.push_back(found);
    }
    // A re-read that fails leaves its row stale.
    const std::vector<char> read = ReadWithProgress(items);
    m_nFilesRead = int(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int place = places[i];
        if (!read[i]) {
            if (place >= 0)
                stale[std::size_t(place)] = 1;
            FreeDesignListItem(items[i]);
            continue;
        }
        if (place >= 0) {
            // Fetched before AddListItem overwrites the row's data. On success the old item has no
            // owner left and is freed here; on refusal the row still holds it and DeleteRow frees
            // it below.
            DesignListItem* old = Row(place);
            if (AddListItem(items[i], place))
                FreeDesignListItem(old);
            else
                stale[std::size_t(place)] = 1; // refused after a re-read: the row goes
        } else {
            AddListItem(items[i], -1);
        }
    }
    // Deleted from the bottom up, so the lower indexes still match their marks in stale.
    for (int i = int(stale.size()) - 1; i >= 0; --i)
        if (stale[std::size_t(i)])
            DeleteRow(i);
    if (m_pThumbs)
        m_pThumbs->UpdateItemCount();
    FitColumns();
    m_bBusy = FALSE;
}

// The rows, the search results and the path are renamed before the refresh. Otherwise the refresh
// would look for the files under the old name, find none and drop the rows.
void CDesignListView::OnFolderRenamed(const CString& oldPath, const CString& newPath) {
    for (int i = m_List.GetItemCount() - 1; i >= 0; --i) {
        DesignListItem* item = Row(i);
        if (item->m_strFileName.GetLength() + newPath.GetLength() >= MaxPathLength)
            DeleteRow(i);
        else if (item->m_strFolder == oldPath)
            item->m_strFolder = newPath;
    }
    for (CString& found : m_SearchResults)
        if (found.Left(oldPath.GetLength()) == oldPath)
            found = newPath + found.Mid(oldPath.GetLength());
    if (m_strPath == oldPath)
        m_strPath = newPath;
    RefreshListing(FALSE);
}

// Takes the rows out and adds them again in the new order, carrying each one's selection and focus
// along with its item.
void CDesignListView::SortRows(int key) {
    m_nSortKey = key;
    struct Row {
        DesignListItem* item;
        UINT state;
    };
    std::vector<Row> rows;
    // The local struct hides the method of the same name, hence the this->.
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        rows.push_back({this->Row(i), m_List.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED)});
    std::stable_sort(rows.begin(), rows.end(),
                     [key](const Row& a, const Row& b) { return CompareItems(*b.item, *a.item, key) > 0; });
    // This removes the rows but not their items, which until they are added again are held by the
    // vector alone.
    m_List.DeleteAllItems();
    for (const Row& row : rows) {
        AddListItem(row.item, -1);
        m_List.SetItemState(m_List.GetItemCount() - 1, row.state, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (m_pThumbs && m_pThumbs->GetSafeHwnd())
        m_pThumbs->Invalidate(FALSE);
    ShowSortArrow();
    FitColumns();
}

// Takes the largest of the first width, the title plus its room and each text plus its room. With
// a first width of 50, a title of 40 pixels (64 with room) and a widest text of 60 (74 with room),
// the column becomes 74.
void CDesignListView::FitColumns() {
    const QWidget* widget = WidgetOfWindow(&m_List);
    if (!widget)
        return;
    const QFontMetrics metrics(widget->font());
    for (const int key : FittedKeys) {
        const int sub = SubItemOf(key);
        if (sub < 0)
            continue;
        int width = std::max(ColumnWidths[key - 1],
                             metrics.horizontalAdvance(AppText::ToQt(AfxLoadString(VaultIds::FirstColumnTitle + UINT(key - 1)))) +
                                 TitleRoom);
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(AppText::ToQt(m_List.GetItemText(row, sub))) + CellRoom);
        // Columns only grow here, so one already wider, for instance dragged so by the user, is
        // left alone.
        if (width > m_List.GetColumnWidth(sub))
            m_List.SetColumnWidth(sub, width);
    }
}

// Turns the clicked position back into a key, the reverse of SubItemOf: column 1 is key 3 while
// the folder column is hidden. A second click on the sorted column flips the sign (3, -3, 3), and
// another column starts ascending.
void CDesignListView::OnColumnClicked(int column) {
    int key = column + 1;
    if (!m_bFolderColumn && column != 0)
        key += 1;
    SortRows(key == std::abs(m_nSortKey) ? -m_nSortKey : key);
}

void CDesignListView::OnColumnClick(NMHDR* header, LRESULT* result) {
    OnColumnClicked(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
    *result = 0;
}

void CDesignListView::OnItemChanged(NMHDR*, LRESULT* result) {
    if (m_pWritePanel)
        m_pWritePanel->EnableSendToLinkButton(CanSendSelection());
    if (m_SelectionChanged)
        m_SelectionChanged();
    *result = 0;
}

void CDesignListView::OnBeginDrag(NMHDR*, LRESULT* result) {
    if (m_BeginDrag && m_List.GetSelectedCount() > 0)
        m_BeginDrag();
    *result = 0;
}

// In the grid the right to rename is tested here, since its editor does not pass through
// OnBeginLabelEdit. The detail list asks that handler itself and gives no edit box when it
// refuses.
BOOL CDesignListView::EditLabel(int row, const CString* text) {
    if (m_bThumbnails && m_pThumbs) {
        const DesignListItem* item = row >= 0 && row < RowCount() ? Row(row) : nullptr;
        if (!item || !m_Rename || (m_CanRename && !m_CanRename()))
            return FALSE;
        return m_pThumbs->EditName(row, text ? *text : item->m_strFileName,
                                   [this, row](const CString* typed) { LabelEdited(row, typed); });
    }
    CEdit* edit = m_List.EditLabel(row);
    if (!edit)
        return FALSE;
    if (text) {
        edit->SetWindowText(*text);
        // Selects the whole text, so typing replaces it.
        edit->SetSel(0, -1);
    }
    return TRUE;
}

CEdit* CDesignListView::LabelEdit() {
    if (m_pThumbs && m_pThumbs->NameEdit().IsOpen())
        return &m_pThumbs->NameEdit();
    return m_List.GetEditControl();
}

// Both editors end here; a null text means the edit was given up. A refusal calls EditLabel again,
// so the box keeps coming back until the name is accepted or the edit is cancelled.
void CDesignListView::LabelEdited(int row, const CString* typed) {
    if (!typed || !m_Rename)
        return;
    // A refused name opens the editor again with the text typed, so it can be corrected.
    const CString text = *typed;
    if (!m_Rename(row, text))
        EditLabel(row, &text);
    else if (m_pThumbs && m_bThumbnails)
        m_pThumbs->Invalidate(FALSE);
}

void CDesignListView::OnBeginLabelEdit(NMHDR*, LRESULT* result) {
    // A card's designs have no file to rename.
    *result = (m_CanRename && !m_CanRename()) || !m_Rename ? TRUE : FALSE;
}

void CDesignListView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    // The list never takes the text itself: the row shows the new name once the file has it.
    *result = 0;
    const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
    // The list sends a null text when the edit was cancelled.
    if (!info->item.pszText)
        return;
    const CString text(info->item.pszText);
    LabelEdited(info->item.iItem, &text);
}

void CDesignListView::OnDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    // A double click on the empty area below the rows arrives with row -1.
    if (row >= 0 && row < m_List.GetItemCount() && m_Open)
        m_Open(row);
}

void CDesignListView::OnListKeyDown(NMHDR* header, LRESULT* result) {
    *result = 0;
    // While a label is being edited, Enter belongs to that edit and must not open the design as
    // well.
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey != VK_RETURN || LabelEdit())
        return;
    // As a double click on it: the one design chosen.
    const int row = m_List.GetSelectedCount() == 1 ? m_List.GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row >= 0 && m_Open)
        m_Open(row);
}

void CDesignListView::OnRightClick(NMHDR*, LRESULT* result) {
    if (m_ContextMenu)
        m_ContextMenu();
    *result = 1;
}

// Rewrites the two size cells in place, so the rows keep their order and selection. Items with a
// width or height of -1 keep the text they have.
void CDesignListView::SetUnits(BOOL metric) {
    m_bMetric = metric;
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        DesignListItem* item = Row(i);
        if (item->m_nWidth == -1 || item->m_nHeight == -1)
            continue;
        CString width, height;
        if (metric) {
            width.Format("%3.1f", Units::TenthsToMm(item->m_nWidth));
            height.Format("%3.1f", Units::TenthsToMm(item->m_nHeight));
        } else {
            width.Format("%3.2f", Units::TenthsToInches(item->m_nWidth));
            height.Format("%3.2f", Units::TenthsToInches(item->m_nHeight));
        }
        m_List.SetItemText(i, SubItemOf(5), width);
        m_List.SetItemText(i, SubItemOf(6), height);
    }
    FitColumns();
}

void CDesignListView::ShowThumbnails(BOOL show) {
    m_bThumbnails = show;
    if (!m_pThumbs)
        return;
    if (show) {
        // Asked before the list is hidden, since a hidden window cannot keep the focus. The focus
        // moves to the grid while both are shown.
        const bool hadFocus = ::GetFocus() == m_List.GetSafeHwnd();
        m_pThumbs->ShowWindow(SW_SHOW);
        m_pThumbs->UpdateItemCount();
        if (hadFocus)
            m_pThumbs->SetFocus();
        m_List.ShowWindow(SW_HIDE);
    } else {
        m_List.ShowWindow(SW_SHOW);
        m_pThumbs->ShowWindow(SW_HIDE);
    }
}

void CDesignListView::SetThumbnailSize(BOOL large) {
    m_bLargeThumbnails = large;
    if (m_pThumbs)
        m_pThumbs->SetThumbSize(large);
}

void CDesignListView::SelectAll() {
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        m_List.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // The grid shares the list's selection, so it has to be drawn again to show it.
    if (m_pThumbs)
        m_pThumbs->Invalidate(FALSE);
}

// Can arrive while the window is still being created, before the list or the grid exists, hence
// the tests. Both get the whole area, as one lies over the other.
void CDesignListView::OnSize(UINT, int cx, int cy) {
    if (m_List.GetSafeHwnd())
        m_List.MoveWindow(0, 0, cx, cy);
    if (m_pThumbs && m_pThumbs->GetSafeHwnd())
        m_pThumbs->MoveWindow(0, 0, cx, cy);
}

void CDesignListView::OnDestroy() {
    // The rows' items go while the list control that holds them is still there.
    if (m_List.GetSafeHwnd())
        DeleteAllRows();
    CWnd::OnDestroy();
}

// The view itself takes no keys; the focus goes on to whichever of the two is showing.
void CDesignListView::OnSetFocus(CWnd*) {
    if (m_bThumbnails && m_pThumbs)
        m_pThumbs->SetFocus();
    else
        m_List.SetFocus();
}
