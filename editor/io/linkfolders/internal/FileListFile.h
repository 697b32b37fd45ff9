// The two halves of a list rewrite, apart so that a test can stop between them as a crash would.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <cstddef>
#include <optional>
#include <string>

// A list longer than this is read only this far (the lists hold a few hundred names).
constexpr std::size_t FileListReadLimit = std::size_t(8) << 20;

// Writes the lines, each ended by CR LF, to a new temporary file beside the list and returns its
// system path; nothing when it cannot be written whole.
std::optional<std::string> StageFileList(const CString& folder, const CStringArray& lines);
// Renames the staged file over the list; removes it when that fails.
BOOL CommitFileList(const CString& folder, const std::string& staged);
