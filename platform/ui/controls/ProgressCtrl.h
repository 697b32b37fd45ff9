// CProgressCtrl: a progress bar.
#pragma once

#include "platform/ui/windows/Wnd.h"

// Keeps no range, position or step as members; they live in the control's window, so Create comes
// before the other calls.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    ~CProgressCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    // For limits that do not fit SetRange's 16 bits, such as 0 to 100000.
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
    COLORREF SetBarColor(COLORREF color);
};
