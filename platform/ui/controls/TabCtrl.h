// CTabCtrl: a row of tabs above a page area that the program fills with its own windows.
// Choosing a tab sends TCN_SELCHANGING (a non-zero answer keeps the tab) and TCN_SELCHANGE
// through WM_NOTIFY; SetCurSel from the program sends nothing.
#pragma once

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Wnd.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    ~CTabCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LONG InsertItem(int index, LPCTSTR text);
    LONG InsertItem(int index, LPCTSTR text, int image);
    LONG InsertItem(int index, TCITEM* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    // larger FALSE: the page area of a window rectangle; TRUE: the window for a page area.
    void AdjustRect(BOOL larger, LPRECT rect);
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
};
