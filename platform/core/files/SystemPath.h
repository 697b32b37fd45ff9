// File names between the programs and the system. The programs build names in their code page
// with backslashes, as on the original platform; the system takes UTF-8 with slashes.
#pragma once

#include "platform/core/strings/String.h"

#include <string>

// The system's form of a file name; raises the file exception (bad path) when the name cannot be
// converted from the code page.
std::string ToSystemPath(const char* name);

// A name from the system in the program's code page; raises the file exception (bad path) when
// the code page cannot hold it.
CString FromSystemPath(const std::string& path);
