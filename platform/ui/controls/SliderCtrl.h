// CSliderCtrl: a trackbar. Moving it sends WM_HSCROLL (WM_VSCROLL when vertical) with the TB_
// codes to the parent; setting its position from the program sends nothing.
#pragma once

#include "platform/ui/windows/Wnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    ~CSliderCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetPos() const;
    void SetPos(int pos);
    void GetRange(int& minPos, int& maxPos) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int minPos, int maxPos, BOOL redraw = FALSE);
    void SetRangeMin(int minPos, BOOL redraw = FALSE);
    void SetRangeMax(int maxPos, BOOL redraw = FALSE);
    void SetTicFreq(int frequency);
    BOOL SetTic(int pos);
    void ClearTics(BOOL redraw = FALSE);
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
};
