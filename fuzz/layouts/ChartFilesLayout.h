// The chart-files target's input: how the files are given, whether there is a user file, then
// the system chart file and, after the separator, the user chart file.
#pragma once

#include "platform/core/base/Types.h"

#include <string_view>

namespace ChartFilesLayout {

enum class Form : BYTE {
    Text,      // the chart texts, packed into their containers by the target
    Container, // the files as they lie on disk
};
constexpr int kFormCount = 2;

enum class UserFile : BYTE { Present, Missing, Empty };
constexpr int kUserFileCount = 3;

constexpr std::string_view kSeparator = "\n=== user chart file ===\n";

} // namespace ChartFilesLayout
