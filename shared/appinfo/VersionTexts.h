// The version texts of the splash window and the About box, from "kanri.dat" beside the
// programs: line 1 the product version, then one line per program starting with its key ("HD:"
// for the editor) followed by that program's version.
#pragma once

#include "platform/core/strings/String.h"

// Filled once at start-up; empty when the file or the line is missing.
extern CString g_strProductVersion;
extern CString g_strProgramVersion;

namespace VersionTexts {

// Reads the file at path: line 1 into product, the rest of the first line starting with key into
// program (both without their line ends). Lines are read whole, however long, so a key can only
// match at the start of a real line. FALSE (texts unchanged) when the file cannot be opened;
// a file above 64 KiB is not read.
BOOL Read(const CString& path, const char* key, CString& product, CString& program);

} // namespace VersionTexts
