// The design list: one row per design of the folder the tree shows (or of the last search, or of
// a card), each row owning its DesignListItem; nine columns, the folder column only for search
// results; sorted by a key 1..9 (negative: descending); filled and refreshed by reading the files
// on all cores; the thumbnail grid lies over it and shares its rows and selection.
#pragma once

#include "browser/formats/DesignListItem.h"
#include "browser/formats/DesignReading.h"
#include "browser/list/ListRules.h"
#include "browser/thumbs/ThumbView.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CColData;

class CDesignListView : public CWnd {
public:
    explicit CDesignListView(const CColData* colData);
    ~CDesignListView() override;
    BOOL Create(CWnd* parent, UINT id);

    void FillFromFolder(const CString& path);
    void RefreshListing(BOOL force);
    void OnFolderRenamed(const CString& oldPath, const CString& newPath);
    // Adds the item as a new last row (index -1) or in place of row index; FALSE (item freed)
    // when the acceptance tests refuse it.
    BOOL AddListItem(DesignListItem* item, int index);
    void SortRows(int key);
    // The number and date columns widened to their title and their widest text in the list's
    // font; never narrower than their first widths.
    void FitColumns();
    void OnColumnClicked(int column);
    void SetUnits(BOOL metric);
    void ShowThumbnails(BOOL show);
    void SetThumbnailSize(BOOL large);
    void SelectAll();
    // A card's blocks as rows, shown as thumbnails (small ones when coming from the details).
    void FillFromCard(const std::vector<const CMExeEmb*>& blocks);
    std::vector<const DesignListItem*> CollectSelectedItems() const;
    // The full paths of the last search's matches, in the order found.
    std::vector<CString>& SearchResults() { return m_SearchResults; }
    BOOL CanSendSelection() const;

    BOOL IsThumbnailShown() const { return m_bThumbnails; }
    BOOL IsLargeThumbnails() const { return m_bLargeThumbnails; }
    BOOL HasFolderColumn() const { return m_bFolderColumn; }
    int SortKey() const { return m_nSortKey; }
    const CString& Path() const { return m_strPath; }
    CListCtrl& List() { return m_List; }
    CThumbView& Thumbs() { return *m_pThumbs; }
    int RowCount() const { return m_List.GetItemCount(); }
    DesignListItem* Row(int index) const { return reinterpret_cast<DesignListItem*>(m_List.GetItemData(index)); }
    // The text of a column by its key (1 name ... 9 notes) in a row.
    CString ColumnText(int row, int key) const;
    static CString NotesText(const DesignListItem& item);
    // The rows' order under a key: 1 when a is greater, else -1 (keys outside 1..9: -1).
    static int CompareItems(const DesignListItem& a, const DesignListItem& b, int key);

    DesignReadSettings m_Read;
    BOOL m_bMetric = TRUE;
    BOOL m_bPartnerEdition = FALSE;
    BOOL m_bJapaneseEdition = FALSE;
    // The write panel, when there is one (borrowed).
    IWritePanel* m_pWritePanel = nullptr;
    // How many files the last fill or refresh read.
    int m_nFilesRead = 0;
    std::function<void()> m_SelectionChanged;
    std::function<void()> m_ContextMenu;
    // Whether a long read may show its progress window (benchmarks keep it away).
    BOOL m_bProgressAllowed = TRUE;
    // Set while designs dragged from the list or the grid may be dropped on the write panel: all
    // of them read and none a PHC.
    BOOL m_bWritePanelDrop = FALSE;
    // The drag of the selected designs (the file commands give it), begun from the list or the grid.
    std::function<void()> m_BeginDrag;
    // A double click on a row, or Enter, of the detail list: the row's design goes to the editor.
    std::function<void(int row)> m_Open;
    // Renames the row's design to the text typed into its label: FALSE refuses (the message shown).
    std::function<BOOL(int row, const CString& text)> m_Rename;
    // Whether labels may be edited now (folder mode, not a card's contents).
    std::function<BOOL()> m_CanRename;
    // Opens the label editor of the row (over its cell while the grid shows); with a text, the
    // box holds that text instead of the name.
    BOOL EditLabel(int row, const CString* text = nullptr);
    // The box of the label being edited, in the list or the grid; null when none is open.
    CEdit* LabelEdit();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnRightClick(NMHDR* header, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListKeyDown(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void LabelEdited(int row, const CString* typed);
    void DeleteRow(int index);
    void DeleteAllRows();
    std::vector<char> ReadWithProgress(const std::vector<DesignListItem*>& items);
    void SetFolderColumn(BOOL shown);
    void ShowSortArrow();
    int SubItemOf(int key) const;
    BOOL AcceptListItem(const DesignListItem& item) const;

    const CColData* m_pColData;
    CListCtrl m_List;
    std::unique_ptr<CThumbView> m_pThumbs;
    CString m_strPath;
    BOOL m_bFolderColumn = FALSE;
    BOOL m_bThumbnails = FALSE;
    BOOL m_bLargeThumbnails = TRUE;
    BOOL m_bBusy = FALSE;
    int m_nSortKey = 1;
    std::vector<CString> m_SearchResults;
};
