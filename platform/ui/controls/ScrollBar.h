// CScrollBar: a scroll bar control. Its parent receives WM_HSCROLL or WM_VSCROLL with the
// control and moves the bar itself, as with a window's own bars.
#pragma once

#include "platform/ui/windows/Wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    ~CScrollBar() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minPos, LPINT maxPos) const;
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = 0x17);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    int GetScrollLimit();
    void ShowScrollBar(BOOL show = TRUE);
    BOOL EnableScrollBar(UINT arrows = 0);
};
