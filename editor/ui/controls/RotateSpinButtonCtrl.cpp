#include "editor/ui/controls/RotateSpinButtonCtrl.h"

#include "platform/core/strings/Numbers.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CRotateSpinButtonCtrl, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CRotateSpinButtonCtrl::OnDeltaPos)
END_MESSAGE_MAP()

int CRotateSpinButtonCtrl::StepValue(int value, int delta, int lower, int upper) {
    if (value < lower)
        value = lower;
    if (value > upper)
        value = upper;
    value += delta;
    if (value < lower)
        value += upper + 1;
    else if (value > upper)
        value -= upper + 1;
    return value;
}

void CRotateSpinButtonCtrl::OnDeltaPos(NMHDR* header, LRESULT* result) {
    const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
    int lower = 0, upper = 0;
    GetRange32(lower, upper);
    CWnd* buddy = CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
    CString text;
    if (buddy)
        buddy->GetWindowText(text);
    // The buddy's leading decimal number; letters only count as 0, and digits beyond the range
    // as its end.
    int value = LeadingIntWithin(text.Std(), lower, upper, 0);
    const int clamped = value < lower ? lower : value > upper ? upper : value;
    SendMessage(UDM_SETPOS, 0, LPARAM(WORD(clamped)));
    value = StepValue(value, updown ? updown->iDelta : 0, lower, upper);
    if (value != clamped + (updown ? updown->iDelta : 0))
        SendMessage(UDM_SETPOS, 0, LPARAM(WORD(value)));
    CString written;
    written.Format("%d", value);
    if (buddy)
        buddy->SetWindowText(written);
    *result = 0;
}
