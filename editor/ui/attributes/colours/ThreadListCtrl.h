// CThreadListCtrl: the list of threads that the colour tab, the colour list dialog and the user
// chart editor show: a grid of 23 x 23 swatches, or a report with the number, a colour bar, the
// code, the chart name and the thread name, sortable by a header click. CThreadListCtrl2 keeps no
// row selected; CThreadListCtrl3 never shows a horizontal scroll bar (the colour tab's swatch grid).
//
// The sort key and the column widths are profile values of the program's own section, shared by
// every thread list. Each row carries a ThreadItemData record that the control owns.
#pragma once

#include "editor/model/attrrules/colours/ThreadItemData.h"

#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"

#include <memory>
#include <vector>

class CDC;
struct NMHDR;

// What differs between the editor's lists and the tracing program's.
struct ThreadListVariant {
    LPCTSTR section = "Hoopdesk";
    // Captions of columns 1-5 (number, colour bar, code, chart name, thread name) and of the
    // short form's column 3.
    UINT captions[5] = {915, 916, 911, 912, 913};
    UINT shortCaption = 913;
    BOOL japanese = FALSE; // a wider code column
    static ThreadListVariant Tracing() {
        ThreadListVariant v;
        v.section = "Sysenv";
        v.captions[0] = 1811, v.captions[1] = 1812, v.captions[2] = 1813, v.captions[3] = 1814, v.captions[4] = 1815;
        return v;
    }
};

class CThreadListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CThreadListCtrl)
public:
    static constexpr int kSwatchSize = 23;
    static constexpr int kIconSpacing = 32;

    explicit CThreadListCtrl(ThreadListVariant variant = {});
    ~CThreadListCtrl() override;

    void SetupColumns(BOOL shortForm);
    // A shared swatch list of the owner (kept by the application per system chart), or null for
    // a fresh list of the control's own.
    void SetImageListSource(CImageList* shared);
    // Fills row `row` (a negative row: no number text, row -row); see the colour tab's use.
    int SetThreadItem(int row, COLORREF color, LPCTSTR code, LPCTSTR chartName, LPCTSTR threadName, LPCTSTR fourth,
                      int numbered, BOOL insert, BOOL shortForm, BOOL withImage, BOOL marked, int drawingId);
    void RefreshIcons();
    void SetDetailView(BOOL detail);
    BOOL IsDetailView() const { return m_bDetail; }
    void Resort();
    void SaveColumnWidths();
    // Deletes every row and its record, the column widths saved first.
    void DeleteAllThreadItems();
    int GetSelectedItems(int lastIndex, int* out) const;
    void SetItemSelected(int row, BOOL select);
    BOOL IsItemSelected(int row) const;
    void DeselectAll();
    const ThreadItemData* GetThreadItem(int row) const;
    int GetSortKey() const { return m_nSortKey; }
    // A click on a column header: the same column again sorts the other way; the key is stored.
    void OnHeaderClick(int column);
    // The colour bar's look in the custom drawing, for the tests.
    LRESULT CustomDraw(NMLVCUSTOMDRAW* draw);

protected:
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnDeleteItem(NMHDR* header, LRESULT* result);
    afx_msg void OnBeginTrack(NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void MakeSwatchImage(COLORREF color, BOOL marked);
    void WriteRow(int index, const ThreadItemData& item, BOOL shortForm);
    int ProfileInt(LPCTSTR key, int fallback) const;
    void WriteProfile(LPCTSTR key, int value) const;

    ThreadListVariant m_Variant;
    std::unique_ptr<CImageList> m_pOwnImages;
    CImageList* m_pImages = nullptr;
    BOOL m_bImagesReady = FALSE;
    CFont m_NormalFont;
    CFont m_TinyFont;
    int m_nSortKey = 1;
    BOOL m_bDetail = TRUE;
    BOOL m_bShortForm = FALSE;
    std::vector<std::unique_ptr<ThreadItemData>> m_Records;
};

class CThreadListCtrl2 : public CThreadListCtrl {
    DECLARE_DYNAMIC(CThreadListCtrl2)
public:
    using CThreadListCtrl::CThreadListCtrl;

protected:
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

class CThreadListCtrl3 : public CThreadListCtrl {
    DECLARE_DYNAMIC(CThreadListCtrl3)
public:
    using CThreadListCtrl::CThreadListCtrl;

protected:
    // Before every size calculation the horizontal scroll bar is switched off.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
