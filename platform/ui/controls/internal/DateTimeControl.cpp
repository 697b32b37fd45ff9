// The date picker's widget and messages.
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QDate>
#include <QDateEdit>
#include <QSignalBlocker>

namespace {

// Uses the date fields only. Values that form no real date give an invalid QDate, which
// DTM_SETSYSTEMTIME checks for.
QDate DateOf(const SYSTEMTIME& time) {
    return QDate(time.wYear, time.wMonth, time.wDay);
}

// The time of day the program set; the widget keeps only the date.
struct DateTimeExtra : WindowState::Extra {
    // Zero until the first DTM_SETSYSTEMTIME, so a new control reports midnight.
    WORD hour = 0, minute = 0, second = 0;
};

} // namespace

QWidget* ControlProcs::CreateDateTime(WindowState& state, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDate(QDate::currentDate());
    edit->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // DateTime leaves every message unhandled without this record, and casts it back to this type
    // unchecked, so it must be created together with the widget.
    state.extra = std::make_unique<DateTimeExtra>();
    const HWND hwnd = state.hwnd;
    // Captures the handle and not the state, which is looked up again each time the date changes.
    QObject::connect(edit, &QDateEdit::dateChanged, edit, [hwnd](const QDate&) {
        if (WindowState* self = WindowTable::Find(hwnd)) {
            NMHDR header{};
            NotifyRecord(*self, header, DTN_DATETIMECHANGE);
        }
    });
    return edit;
}

LRESULT ControlProcs::DateTime(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    auto* edit = qobject_cast<QDateEdit*>(state.widget.data());
    auto* extra = static_cast<DateTimeExtra*>(state.extra.get());
    handled = true;
    if (!edit || !extra) {
        handled = false;
        return 0;
    }
    switch (message) {
    case DTM_GETSYSTEMTIME: {
        auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (!time)
            return GDT_NONE;
        const QDate date = edit->date();
        time->wYear = WORD(date.year());
        time->wMonth = WORD(date.month());
        time->wDay = WORD(date.day());
        // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0. The remainder turns
        // 7 into 0 and leaves 1 to 6 alone.
        time->wDayOfWeek = WORD(date.dayOfWeek() % 7);
        time->wHour = extra->hour;
        time->wMinute = extra->minute;
        time->wSecond = extra->second;
        time->wMilliseconds = 0;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // The widget always holds a date, so a request to show none is refused.
        if (wParam != GDT_VALID || !time)
            return FALSE;
        const QDate date = DateOf(*time);
        // Checked before anything is stored, so a date such as 31 February leaves both the date
        // and the kept time unchanged.
        if (!date.isValid())
            return FALSE;
        // Keeps dateChanged from firing, so a date set by the program does not notify the parent.
        const QSignalBlocker block(edit);
        edit->setDate(date);
        extra->hour = time->wHour;
        extra->minute = time->wMinute;
        extra->second = time->wSecond;
        return TRUE;
    }
    case DTM_SETRANGE: {
        // lParam points to two records, the minimum first and the maximum second. Only the ones
        // flagged in wParam are read, so the other may be left unset.
        const auto* both = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!both)
            return FALSE;
        if (wParam & GDTR_MIN)
            edit->setMinimumDate(DateOf(both[0]));
        if (wParam & GDTR_MAX)
            edit->setMaximumDate(DateOf(both[1]));
        return TRUE;
    }
    default:
        handled = false;
        return 0;
    }
}
