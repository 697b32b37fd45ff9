// The name an export writes: a typed extension of a listed export format gives way to the chosen
// format's, any other name keeps its end and gets the format's extension after it.
#pragma once

#include "platform/core/strings/String.h"

// ".DST" to ".CSD" by the format number 1 to 9; any other number is ".XXX".
const char* ExportExtensionOf(int formatIndex);
// The format number of a path's listed extension (case aside), 0 when it ends in none.
int ExportFormatOfName(const CString& path);
// The path as written in the format.
CString ExportFinalPath(const CString& path, int formatIndex);
