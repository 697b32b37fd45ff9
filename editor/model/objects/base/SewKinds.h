// The stitch kinds of an outline's line and region, as objects and attribute sets store them
// (the attribute panes list them in another order), and the parts of an outline object.
#pragma once

// Values outside 0-7 are sewn as a run line.
enum LineSewKind : int {
    LINE_ZIGZAG = 0,
    LINE_RUN = 1,
    LINE_MOTIF = 2,
    LINE_EV = 3,
    LINE_TRIPLE = 4,
    LINE_STEM = 5,
    LINE_CANDLE = 6,
    LINE_CUT = 7
};

// Values outside 0-10 are sewn as the divided fill.
enum RegionSewKind : int {
    REGION_SATIN = 0,
    REGION_FILL = 1,
    REGION_PROG = 2,
    REGION_MOTIF = 3,
    REGION_CROSS = 4,
    REGION_CCS = 5, // concentric circles
    REGION_RADIAL = 6,
    REGION_SPIRAL = 7,
    REGION_PIPE = 8,
    REGION_STIPP = 9,
    REGION_NETFILL = 10
};

// Parts of an outline object; hit tests take -1 for any part. Stitch-data objects number their
// colour parts from 0 instead.
enum EmbPart : int { EMB_PART_ANY = -1, EMB_PART_REGION = 0, EMB_PART_LINE = 1, EMB_PART_REGION2 = 2 };

// The colour id of a cutwork line's first needle (the four needles are 96 to 99).
inline constexpr unsigned kCutNeedleColorID = 96;
