/*
 * Turns calls into PBM_ messages to the progress bar window, which holds the range, position, step
 * and colour itself.
 */
#include "platform/ui/controls/ProgressCtrl.h"

#include "platform/ui/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("msctls_progress32", nullptr, style, rect, parent, id);
}
void CProgressCtrl::SetRange(short lower, short upper) {
    // Both limits share one LPARAM, 16 bits each. The WORD casts keep a negative lower limit out
    // of the upper half: -5 travels as 0xFFFB.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(WORD(lower), WORD(upper)));
}
void CProgressCtrl::SetRange32(int lower, int upper) {
    SendMessage(PBM_SETRANGE32, WPARAM(lower), LPARAM(upper));
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    PBRANGE range{};
    // The limits are read from the structure, so the message's own result is ignored.
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}
int CProgressCtrl::SetPos(int pos) {
    // Gives back the position before the change, as do OffsetPos and StepIt.
    return int(SendMessage(PBM_SETPOS, WPARAM(pos)));
}
int CProgressCtrl::GetPos() const {
    return int(SendMessage(PBM_GETPOS));
}
int CProgressCtrl::OffsetPos(int delta) {
    return int(SendMessage(PBM_DELTAPOS, WPARAM(delta)));
}
int CProgressCtrl::SetStep(int step) {
    return int(SendMessage(PBM_SETSTEP, WPARAM(step)));
}
int CProgressCtrl::StepIt() {
    return int(SendMessage(PBM_STEPIT));
}
COLORREF CProgressCtrl::SetBarColor(COLORREF color) {
    return COLORREF(SendMessage(PBM_SETBARCOLOR, 0, LPARAM(color)));
}
