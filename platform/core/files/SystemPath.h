// File names between the programs and the system. The programs build names in their code page
// with backslashes, as on the original platform; the system takes its own bytes (UTF-8 as a rule)
// with slashes. A name from the system keeps its bytes through the programs: what the code page
// cannot hold (a character beyond it, a byte that is no UTF-8), a backslash, which the system
// allows in a name, and the mark itself are kept in the program's name as the mark 0x01 followed
// by two hex digits for each byte. No name of the code page holds that mark otherwise, and every
// other character stays as it is, so the programs still find a name's folders and extension.
#pragma once

#include "platform/core/strings/String.h"

#include <string>
#include <string_view>

// The system's form of a file name; raises the file exception (bad path) when the name holds
// bytes that the code page does not define.
std::string ToSystemPath(const char* name);

// A name from the system in the program's code page, its bytes kept: ToSystemPath gives them back.
CString FromSystemPath(const std::string& path);

// A text of the programs as the user reads it (UTF-16): the bytes a name keeps shown as the system
// shows its names (UTF-8, what is none shown as U+FFFD), everything else in the code page's
// characters. For every text shown: a text that is no name holds no kept bytes.
std::u16string ShownText(std::string_view text);
