// Blockconv: reads plain needle points (an imported stitch design) back into the blocks a punched
// design is made of: runs, satin columns, fill blocks, feeds and colour-part ends, in sewing order.
//
// The input is outside data: any kinds, coordinates and lengths are accepted; records of unknown
// kinds are ignored, and the work is linear in the number of records.
//
// Ownership: the block records are the library's, allocated by ConvertStitchesToBlocks and
// released with FreeSTBBlockData. The stamp areas are plain values of the caller.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

// Input kinds.
enum : std::int32_t {
    STB_INPUT_STITCH = 0,       // needle point of a stitch run
    STB_INPUT_FEED = 7,         // point of a feed
    STB_INPUT_COLOR_CHANGE = 8, // repeats the coordinates of the record before it
};

struct SStitchToConvert {
    std::int32_t nKind = STB_INPUT_STITCH;
    std::int32_t x = 0; // design units, 0.1 mm
    std::int32_t y = 0;
};

// How loosely the stitching may be drawn and still count as a block. Every factor is 1.0 for the
// usual reading; the dialog offers 0.1 (strict) to 3.0 (loose). Values outside 0.05 .. 5.0 (or not
// finite) are taken as the nearest bound (1.0 when not finite).
//   nMode  always 1; any other mode converts nothing.
//   p1     scales the fewest rows that make a block (4 rows at 1.0, never fewer than 2).
//   p2     scales the stitch length above which a run is a long run (8 mm at 1.0).
//   p3     scales the angle by which the two stitches of a zig-zag pair may differ from opposite
//          directions (20 degrees at 1.0, at most 75).
//   p4     scales the widest gap between neighbouring zig-zag stitches or fill rows (2 mm at 1.0).
//   p5     scales the angle by which the stitches of one fill row may bend (10 degrees at 1.0,
//          at most 60).
//   p6     scales how far a fill row's inner stitches may differ from the fill's stitch length
//          (25 % at 1.0, at most 90 %).
struct SStitchToBlockParams {
    std::int32_t nMode = 1;
    double p1 = 1.0;
    double p2 = 1.0;
    double p3 = 1.0;
    double p4 = 1.0;
    double p5 = 1.0;
    double p6 = 1.0;
};

struct STBPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const STBPoint&, const STBPoint&) = default;
};
using STBPoints = std::vector<STBPoint>;

// Block record kinds.
enum : std::int32_t {
    STB_RUN = 0,
    STB_WIDE_RUN = 2,
    STB_BLOCK = 3,
    STB_FEED = 7,
    STB_PART_END = 8,
    STB_NOTHING = 14,
};

struct SDataType {
    explicit SDataType(std::int32_t kind) : nKind(kind) {}
    virtual ~SDataType() = default;
    SDataType(const SDataType&) = delete;
    SDataType& operator=(const SDataType&) = delete;

    std::int32_t nKind;
};

// Kinds 0 (run) and 7 (feed): the needle points in order. A feed begins with the point it leaves
// from (when one came before it in the input and differs), then where it lands.
struct SDataPoints : SDataType {
    using SDataType::SDataType;
    STBPoints points;
};

// Kind 2: a run whose stitches are too long for a usual run pitch; dWidth (mm) is its longest
// stitch, so a run pitch of at least that keeps every needle point where it was.
struct SDataWideRun : SDataType {
    SDataWideRun() : SDataType(STB_WIDE_RUN) {}
    double dWidth = 0.0;
    STBPoints points;
};

// Kind 3: a satin column (bFill 0) or a fill block (bFill 1). The points alternate between the
// block's two sides, starting with the side it is entered from.
//   a  spacing in mm of one zig-zag pair (satin) or of two fill rows (fill)
//   b  fill stitch length in mm (0 for satin)
//   c  offset of a row's needle points against the row before, as a fraction of b (0 for satin)
struct SDataBlock : SDataType {
    SDataBlock() : SDataType(STB_BLOCK) {}
    std::int32_t bFill = 0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    STBPoints points;
};

using STBBlockList = std::list<SDataType*>;

// Stamp areas: per colour part, the needle paths of stitching that is neither satin, fill nor run
// (a patterned fill); an empty entry means the part has none.
using STBPointList = STBPoints;
using STBPointListArray = std::vector<STBPointList>;
using STBStampAreas = std::vector<STBPointListArray>;

// Appends the block records for the input to blocks: each colour part's records in sewing order,
// a kind-8 record at every colour change. With stampAreas, patterned stitching comes back there
// (one entry per colour part) and is crossed by a feed from its first to its last needle point
// in the block list; without, it comes back as runs. Returns the number of records appended, -1 when the mode is not 1.
int ConvertStitchesToBlocks(SStitchToBlockParams params, const std::vector<SStitchToConvert>& input,
                            STBBlockList* blocks, STBStampAreas* stampAreas);

// Deletes the block records of the list and empties it.
void FreeSTBBlockData(STBBlockList* blocks);
