/*
 * Drives the msctls_updown32 window by UDM_ messages, with range, position, base and buddy held by
 * the control. Calls come in two widths: SetRange, GetRange and SetPos pack values into 16-bit
 * words, while those ending in 32 carry full ints and are the ones for values outside -32768 to
 * 32767.
 */
#include "platform/ui/controls/SpinButtonCtrl.h"

#include "platform/ui/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("msctls_updown32", nullptr, style, rect, parent, id);
}
void CSpinButtonCtrl::SetRange(short lower, short upper) {
    // The upper end sits in the low word: SetRange(0, 100) sends 0x00000064.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(WORD(upper), WORD(lower)));
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    SendMessage(UDM_SETRANGE32, WPARAM(lower), LPARAM(upper));
}
DWORD CSpinButtonCtrl::GetRange() const {
    return DWORD(SendMessage(UDM_GETRANGE));
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    const DWORD range = GetRange();
    // The cast to short brings the sign back: a lower end of -5 travels as 0xFFFB and would read
    // as 65531 without it.
    lower = short(HIWORD(range));
    upper = short(LOWORD(range));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int pos) {
    // The old position comes back in the low word, sign-extended through short; pos itself is cut
    // to 16 bits on the way in.
    return int(short(LOWORD(DWORD(SendMessage(UDM_SETPOS, 0, MAKELPARAM(WORD(pos), 0))))));
}
int CSpinButtonCtrl::GetPos() const {
    return int(DWORD(SendMessage(UDM_GETPOS)));
}
int CSpinButtonCtrl::SetPos32(int pos) {
    return int(SendMessage(UDM_SETPOS32, 0, pos));
}
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
    return int(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    // A null buddy sends a null handle; the result is the former buddy.
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}
int CSpinButtonCtrl::SetBase(int base) {
    return int(SendMessage(UDM_SETBASE, WPARAM(base)));
}
UINT CSpinButtonCtrl::GetBase() const {
    return UINT(SendMessage(UDM_GETBASE));
}
BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accels) {
    return BOOL(SendMessage(UDM_SETACCEL, WPARAM(count), reinterpret_cast<LPARAM>(accels)));
}
UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accels) const {
    return UINT(SendMessage(UDM_GETACCEL, WPARAM(count), reinterpret_cast<LPARAM>(accels)));
}
