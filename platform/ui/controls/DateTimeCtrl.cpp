/*
 * Wraps the date picker window in a thin class that turns each call into one DTM_ message, so no
 * date is kept on the C++ side and the control holds the only copy. The dialog exchange function
 * sends the same messages straight to a child found by its id.
 */
#include "platform/ui/controls/DateTimeCtrl.h"

#include "platform/ui/dialogs/DataExchange.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("SysDateTimePick32", nullptr, style, rect, parent, id);
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME time) const {
    return DWORD(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time) {
    return BOOL(SendMessage(DTM_SETSYSTEMTIME, time ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* earliest, const SYSTEMTIME* latest) {
    // Slot 0 carries the earliest date and slot 1 the latest. The flags tell which slots count:
    // with only latest given, GDTR_MAX goes out alone.
    SYSTEMTIME both[2];
    DWORD flags = 0;
    if (earliest) {
        both[0] = *earliest;
        flags |= GDTR_MIN;
    }
    if (latest) {
        both[1] = *latest;
        flags |= GDTR_MAX;
    }
    return BOOL(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(both)));
}

void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value) {
    CWnd* control = dx && dx->m_pDlgWnd ? dx->m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        control->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    else
        control->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}
