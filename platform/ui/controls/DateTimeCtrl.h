// CDateTimeCtrl: the date picker (a date field with a calendar that drops down), over QDateEdit.
// Its value is a date (the time of day is kept as it was set); DTN_DATETIMECHANGE goes to the
// parent when the user changes it.
#pragma once

#include "platform/ui/windows/Wnd.h"

struct SYSTEMTIME {
    WORD wYear = 1980;
    WORD wMonth = 1;
    WORD wDayOfWeek = 0;
    WORD wDay = 1;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
constexpr DWORD GDT_VALID = 0;
constexpr DWORD GDT_NONE = 1;
constexpr DWORD GDTR_MIN = 1;
constexpr DWORD GDTR_MAX = 2;
constexpr UINT DTN_FIRST = 0u - 740u;
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // GDT_VALID with the date shown.
    DWORD GetTime(LPSYSTEMTIME time) const;
    BOOL SetTime(const SYSTEMTIME* time);
    // The earliest and latest dates it takes (either may be null).
    BOOL SetRange(const SYSTEMTIME* earliest, const SYSTEMTIME* latest);
};

class CDataExchange;
// The control's date both ways.
void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value);
