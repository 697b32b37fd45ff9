// The help menus' manual and web page, opened with the user's programs for them. What cannot be
// opened is told with the document and the cause, in the program's own words: each text has one
// %1, the manual's path or the page's address.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/core/base/Types.h"

// The manual at path: missingText when the file is not there, noProgramText when nothing opens it.
BOOL OpenHelpManual(const CString& path, UINT missingText, UINT noProgramText);
// The page at address: failedText when nothing opens it.
BOOL OpenHelpPage(const CString& address, UINT failedText);
