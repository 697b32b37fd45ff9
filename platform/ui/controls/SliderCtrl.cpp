/*
 * Wraps the msctls_trackbar32 window: calls become TBM_ messages. The object keeps no copy of
 * position, range or ticks, so each getter asks the control afresh, and the window must exist
 * before any of them is used.
 */
#include "platform/ui/controls/SliderCtrl.h"

#include "platform/ui/messages/ControlMessages.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("msctls_trackbar32", nullptr, style, rect, parent, id);
}
int CSliderCtrl::GetPos() const {
    return int(SendMessage(TBM_GETPOS));
}
void CSliderCtrl::SetPos(int pos) {
    // TRUE moves the thumb on screen at once; the control keeps the position inside its range.
    SendMessage(TBM_SETPOS, TRUE, pos);
}
void CSliderCtrl::GetRange(int& minPos, int& maxPos) const {
    minPos = GetRangeMin();
    maxPos = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const {
    return int(SendMessage(TBM_GETRANGEMIN));
}
int CSliderCtrl::GetRangeMax() const {
    return int(SendMessage(TBM_GETRANGEMAX));
}
void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL redraw) {
    // The lower end goes in without a repaint, so redraw takes effect once, after both ends are
    // set.
    SendMessage(TBM_SETRANGEMIN, FALSE, minPos);
    SendMessage(TBM_SETRANGEMAX, redraw, maxPos);
}
void CSliderCtrl::SetRangeMin(int minPos, BOOL redraw) {
    SendMessage(TBM_SETRANGEMIN, redraw, minPos);
}
void CSliderCtrl::SetRangeMax(int maxPos, BOOL redraw) {
    SendMessage(TBM_SETRANGEMAX, redraw, maxPos);
}
void CSliderCtrl::SetTicFreq(int frequency) {
    SendMessage(TBM_SETTICFREQ, WPARAM(frequency));
}
BOOL CSliderCtrl::SetTic(int pos) {
    return BOOL(SendMessage(TBM_SETTIC, 0, pos));
}
void CSliderCtrl::ClearTics(BOOL redraw) {
    SendMessage(TBM_CLEARTICS, redraw);
}
// Gives back the page size in force before the call; SetLineSize does the same for the line size.
int CSliderCtrl::SetPageSize(int size) {
    return int(SendMessage(TBM_SETPAGESIZE, 0, size));
}
int CSliderCtrl::GetPageSize() const {
    return int(SendMessage(TBM_GETPAGESIZE));
}
int CSliderCtrl::SetLineSize(int size) {
    return int(SendMessage(TBM_SETLINESIZE, 0, size));
}
int CSliderCtrl::GetLineSize() const {
    return int(SendMessage(TBM_GETLINESIZE));
}
