// CSpinButtonCtrl: an up-down control. A click asks the parent first (UDN_DELTAPOS through
// WM_NOTIFY; a non-zero answer cancels it), then moves the position within the range (wrapping
// with UDS_WRAP), shows it in the buddy (UDS_SETBUDDYINT) and sends WM_VSCROLL (WM_HSCROLL when
// horizontal) with SB_THUMBPOSITION. With UDS_AUTOBUDDY the control before it is its buddy;
// UDS_ALIGNRIGHT puts it at the buddy's right edge.
#pragma once

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Wnd.h"

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    ~CSpinButtonCtrl() override = default;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int SetPos32(int pos);
    int GetPos32(BOOL* error = nullptr) const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    int SetBase(int base);
    UINT GetBase() const;
    BOOL SetAccel(int count, UDACCEL* accels);
    UINT GetAccel(int count, UDACCEL* accels) const;
};
