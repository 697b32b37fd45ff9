// The drop-files target's input: one byte for the form, then its bytes.
#pragma once

#include <cstdint>

namespace DropFilesLayout {

enum class Form : uint8_t {
    UriList = 0, // a list of URLs as another program drags or copies it (text/uri-list)
    Block = 1,   // the shell's file list as a block (DROPFILES header and paths)
};

} // namespace DropFilesLayout
