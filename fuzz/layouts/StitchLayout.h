// The inputs of the stitch model targets: the record kind, the record form (RecordForm), the medium, the
// format version byte(s) the target names, then the record. The machine-stitches target has one
// record kind and starts with the form; its version byte is the segment format's (modulo 5).
#pragma once

#include "platform/core/base/Types.h"

namespace StitchLayout {

// stitch-lists: then the segment format version byte (taken modulo 5).
enum class ListRecord : BYTE { Sew, SewSeg };
constexpr int kListRecordCount = 2;

// sew-figures: then the figure segment format version byte (taken modulo 3).
enum class FigureRecord : BYTE { SewFig, SewFigSeg };
constexpr int kFigureRecordCount = 2;

// patterns: then the tile format version byte (modulo 3) and the stamp format version byte
// (modulo 2).
enum class PatternRecord : BYTE {
    PatData,
    TilePat,
    TilePatTable, // a design's pattern table: a count and the patterns
    StampInfo,
    Mask,
    GradPat,
    FeatherPat,
    FeatherPatTable
};
constexpr int kPatternRecordCount = 8;

} // namespace StitchLayout
