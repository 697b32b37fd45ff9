// The block in which designs travel between the browser's views, other programs of the suite and
// the editor: full paths, each ended by a NUL byte, and one more NUL. On the clipboard a cut flag
// byte comes first (1 cut, 0 copy); a drag carries the paths alone.
//
// A block read from the clipboard or from another program's drag is outside input: it must end in
// its double NUL inside the block, and every path must be absolute, shorter than 260 characters,
// free of ".." parts and name a regular file; anything else makes the whole block ignored.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

constexpr const char* DesignListFormatName = "MORVANEDESIGNVAULTFORMAT 9.0";
// The same block of a card's designs, dragged while the tree shows a card.
constexpr const char* DesignCardFormatName = "MORVANEDESIGNVAULTFORMATCARDDATA 9.0";
// The longest path a block may hold is one below this.
constexpr int DesignPathLimit = 260;

enum class DesignListForm { Clipboard, Drag };

// The block of the paths (clipboard form: the cut flag first).
std::vector<std::uint8_t> MakeDesignListBlock(const std::vector<CString>& paths, DesignListForm form,
                                              BOOL cut = FALSE);

struct DesignListContent {
    BOOL cut = FALSE;
    std::vector<CString> paths;
};

// Whether a path of a block names a regular file (tests give their own).
using RegularFileTest = std::function<bool(const CString& path)>;
bool IsRegularFilePath(const CString& path);

// Reads a block: FALSE, content empty, when the block or any of its paths breaks the rules above,
// or when it holds no path at all.
BOOL ReadDesignListBlock(const std::uint8_t* data, std::size_t size, DesignListForm form, DesignListContent& content,
                         const RegularFileTest& isRegular = IsRegularFilePath);
