// The line text of a user hoop in the hoop lists: "100 x 100 mm Name", "3.9" x 3.9" Name", or
// with the inch unit's own text in Japanese.
#pragma once

#include "editor/model/services/UserHoopInfo.h"

#include "platform/core/strings/String.h"

// inches: the list's unit; language: the program's language id; inchText: string 842.
CString UserHoopLineText(const UserHoopInfo& hoop, bool inches, int language, const CString& inchText);
