// CListBox: a list of texts with item data, single or multiple selection, sorted or not,
// owner-drawn or not. With LBS_NOTIFY a choice sends LBN_SELCHANGE and a double click
// LBN_DBLCLK.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/Wnd.h"

// Wraps a list box window as an index-based interface: texts, item data, selection and scrolling
// are read and changed by item index. It declares no fields of its own, so the class adds no state
// to CWnd. The virtual DrawItem, MeasureItem and DeleteItem are the points a derived class
// overrides for owner drawing, and OnChildNotify overrides the CWnd hook for notifications.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    ~CListBox() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    // Takes no buffer size, so the caller provides room for the text and its terminating null:
    // GetTextLen(index) + 1 characters.
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    // The index is unsigned here, so -1 arrives as 4294967295 and not as a negative index.
    int DeleteString(UINT index);
    void ResetContent();
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
    int GetItemRect(int index, LPRECT rect) const;
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;
    UINT ItemFromPoint(CPoint point, BOOL& outside) const;

    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT item);
    virtual void DeleteItem(LPDELETEITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
