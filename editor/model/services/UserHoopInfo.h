// A user-defined hoop: its sides in millimetres and in tenths of an inch, and a comment. The
// design page holds one, and so does the command that changes the page; copied by value.
#pragma once

#include "platform/core/strings/String.h"

struct UserHoopInfo {
    int nWidthMM = 100;
    int nHeightMM = 100;
    int nWidthInch = 39;
    int nHeightInch = 39;
    CString strComment;

    bool operator==(const UserHoopInfo& o) const {
        return nWidthMM == o.nWidthMM && nHeightMM == o.nHeightMM && nWidthInch == o.nWidthInch &&
               nHeightInch == o.nHeightInch && strComment == o.strComment;
    }
};
