// The checks of the thread edit dialog on OK, without the window: the texts trimmed, then the
// code, the two names and the duplicate test against the other threads of the edited chart.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CColData;

struct ThreadEditCheck {
    UINT message = 0; // 0: accepted; else the string to show
    int control = 0;  // the control to focus, 0 for none
};

// code, chartName and threadName are trimmed in place. editedRow is the thread's index in chart,
// -1 for a new thread; chart -1 skips the duplicate test.
ThreadEditCheck CheckThreadEdit(CString& code, CString& chartName, CString& threadName, COLORREF color, int editedRow,
                                const CColData& db, int chart, int languageId);
