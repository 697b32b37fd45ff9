// The blocks other windows hand the editing view in a drag, read from the same bytes: the design
// browser's list of paths (only whole paths inside the block, never more than the view takes,
// written back as read) and the import dialog's extent (taken from the first 16 bytes only).
#include "fuzz/support/FuzzCheck.h"

#include "editor/ui/view/DroppedBlocks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

int FuzzDroppedBlocks(const uint8_t* data, size_t size) {
    if (const auto paths = DroppedBlocks::ReadDesignvaultPaths(data, size)) {
        FUZZ_CHECK(paths->size() <= DroppedBlocks::kMaxDroppedFiles);
        size_t used = 0;
        for (const std::string& path : *paths) {
            FUZZ_CHECK(!path.empty() && path.find('\0') == std::string::npos);
            used += path.size() + 1;
        }
        FUZZ_CHECK(used <= size);
        const std::vector<uint8_t> written = DroppedBlocks::WriteDesignvaultPaths(*paths);
        const auto again = DroppedBlocks::ReadDesignvaultPaths(written.data(), written.size());
        FUZZ_CHECK(again && *again == *paths);
    }
    const auto extent = DroppedBlocks::ReadImportExtent(data, size);
    FUZZ_CHECK(extent.has_value() == (size >= DroppedBlocks::kImportExtentBytes));
    if (extent)
        FUZZ_CHECK(DroppedBlocks::WriteImportExtent(*extent) ==
                   std::vector<uint8_t>(data, data + DroppedBlocks::kImportExtentBytes));
    return 0;
}
