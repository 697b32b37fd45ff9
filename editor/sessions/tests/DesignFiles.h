// Designs in the formats the editor reads, each written by this program's own writer for it: the
// stitch files by their filters, the machine stitch block files by the stitch-code encoder and
// the block's writer. The sessions open and import them as a user would.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"

#include <string>
#include <vector>

class CColData;

namespace sessionfiles {

// A small design in two thread colours: a square of running stitches, a feed, a zigzag row;
// about 20 by 15 mm.
CMorvSew TwoColourDesign(UINT firstColor, UINT secondColor);

struct WrittenFile {
    std::string extension; // "dst", ...
    std::string path;
};

// The design as <folder>/<stem>.<extension> for every stitch format with a reader: PEC, DST, EXP,
// PCS, PHC and HUS. Each file is one design of the given stitches.
std::vector<WrittenFile> WriteStitchFiles(const CMorvSew& design, const std::string& folder, const std::string& stem,
                                          const CColData& colData);

} // namespace sessionfiles
