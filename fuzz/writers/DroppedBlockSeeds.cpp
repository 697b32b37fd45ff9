// Seeds of the blocks dropped on the editing view: the design browser's lists and the import
// dialog's extent, as their writers make them.
#include "fuzz/writers/Seeds.h"

#include "editor/ui/view/DroppedBlocks.h"

SeedList DroppedBlocksSeeds() {
    const auto seed = [](const std::vector<std::uint8_t>& bytes) { return SeedBytes(bytes.begin(), bytes.end()); };
    return {
        {"browser-two-designs",
         seed(DroppedBlocks::WriteDesignvaultPaths({"/home/anna/Designs/rose one.pes", "/home/anna/Designs/tulip.dst"}))},
        {"browser-code-page", seed(DroppedBlocks::WriteDesignvaultPaths({"/tmp/caf\xE9 #2.pes"}))},
        {"import-extent", seed(DroppedBlocks::WriteImportExtent({-1200, -800, 1200, 800}))},
    };
}
