// CListCtrl: a list view in report (rows and columns), icon, small-icon or list form, with image
// lists, item data and selection states. Changes of selection send LVN_ITEMCHANGED, clicks
// NM_CLICK, NM_DBLCLK and NM_RCLICK, deleted items LVN_DELETEITEM, a press on an item moved
// 4 pixels LVN_BEGINDRAG (through WM_NOTIFY). With LVS_EDITLABELS a second click on the only
// selected item, or EditLabel, opens an edit box over its label (LVN_BEGINLABELEDIT answered TRUE
// refuses); Enter or leaving it ends the edit with LVN_ENDLABELEDIT, Escape with a null text,
// and the owner keeps the text by answering TRUE. The owner
// may colour or draw items itself through NM_CUSTOMDRAW, and may refuse the drag of a column's
// divider (HDN_BEGINTRACK answered TRUE). A report's headings show an arrow over the column the
// owner says the rows are sorted by (GetHeaderCtrl, HDF_SORTUP or HDF_SORTDOWN). ModifyStyle with
// another LVS_ type switches the view, keeping the items, their selection and the columns.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/collections/List.h"
#include "platform/core/strings/String.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Wnd.h"

class CEdit;
class CImageList;
class CListCtrl;

// The column headings of a report list, the list's own (CListCtrl::GetHeaderCtrl): each heading's
// text, width and format (HDI_FORMAT: its alignment, and HDF_SORTUP or HDF_SORTDOWN for the arrow
// that shows which column the rows are sorted by, and which way).
class CHeaderCtrl {
public:
    explicit CHeaderCtrl(CListCtrl& list) : m_list(list) {}
    CHeaderCtrl(const CHeaderCtrl&) = delete;
    CHeaderCtrl& operator=(const CHeaderCtrl&) = delete;

    int GetItemCount() const;
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);

private:
    CListCtrl& m_list;
};

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    ~CListCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    int InsertItem(int index, LPCTSTR text);
    int InsertItem(int index, LPCTSTR text, int image);
    int InsertItem(const LVITEM* item);
    BOOL SetItem(const LVITEM* item);
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemText(int index, int subItem, LPCTSTR text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    // The distance between the left edges and between the tops of neighbouring icons of the icon
    // view (-1: the view's own); the previous one (0, 0 while the view's own).
    CSize SetIconSpacing(int cx, int cy);
    CSize SetIconSpacing(CSize size);
    // Lays out the icon views' icons (LVA_ALIGNLEFT: in columns down the left edge).
    BOOL Arrange(UINT code);
    BOOL SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF color);
    BOOL SetTextBkColor(COLORREF color);
    BOOL RedrawItems(int first, int last);
    int GetTopIndex() const;
    // The edit box over the item's label (the list takes the focus first); null when refused.
    CEdit* EditLabel(int item);
    // The box of the label being edited, or null.
    CEdit* GetEditControl() const;
    // Ends the edit as Escape would.
    BOOL CancelEditLabel();
    CHeaderCtrl* GetHeaderCtrl() { return &m_Header; }

private:
    CHeaderCtrl m_Header{*this};
};
