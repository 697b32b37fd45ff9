// The numbers the programs pass to the region divider: the division method, the route of the runs
// inside an interior division, and how zigzag blocks treat sharp corners and what form they take.
// Callers pass plain numbers; the names only document them.
#pragma once

enum DivideType : int {
    DivideRun = 0,          // one run along the outline
    DivideZigzag = 1,       // zigzag blocks along the outline
    DivideMotifLine = 2,    // one motif line along the outline
    DivideFill = 3,         // the inside cut into blocks, sewn in two sweeps per area
    DivideFillUnderlay = 4, // the outline inset, then its inside as DivideFill
    DivideEdgeUnderlay = 5, // the outline inset, then a run along it
    DivideFillOneSweep = 6  // the inside cut into blocks, sewn in one sweep per area
};

// The route of a run inside one small area, from a rung on one rail to a rung on either rail.
// Any value above 1 behaves as 2.
enum UnderRunRouteType : int {
    UnderRunStraight = 0, // straight, bent at rung middles where the line would leave the area
    UnderRunInside = 1,   // along the entry rail, 0.5 mm inside the area
    UnderRunAlongRail = 2 // along the entry rail itself
};

// Wide corners of a zigzag column, where the two rails meet far apart. Any other value leaves the
// rails' crossings as they are.
enum SharpCornerType : int {
    SharpCornerCrossOver = 0, // the zigzag crosses to the other rail, or a fallback corner is built
    SharpCornerCut = 1        // very sharp corners of narrow columns split the column; others are cut
};

// 0 blocks for satin, which corner treatments may split; any other value the form for under-sewing,
// never split, each corner one point pair.
enum ZigzagBlockOutputType : int { ZigzagForSatin = 0, ZigzagForUnderSew = 1 };
