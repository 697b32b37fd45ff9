// The records exchanged with Ornafill. Coordinates are 32-bit floats in design units (tenths of a
// millimetre); outlines are closed implicitly (the first point is not repeated at the end).
//
// Ownership: a record owns the arrays it points to, and its destructor releases them with the
// array form of delete. A caller that builds a region allocates the point arrays and the hole array
// with the array form of new and hands them to the record; the arrays of a result are the library's
// and go with the result record. Records that own arrays are not copyable, so no array is released
// twice.
#pragma once

#include <cstdint>

struct tagOFPoint {
    tagOFPoint();
    tagOFPoint(float px, float py);

    float x;
    float y;
};

// One closed outline, or one offset path of a result.
struct tagOFPath {
    tagOFPath();
    ~tagOFPath();
    tagOFPath(const tagOFPath&) = delete;
    tagOFPath& operator=(const tagOFPath&) = delete;

    std::int32_t nPointCount;
    tagOFPoint* pPoints; // new[]; null when empty
};

struct tagOFRegion {
    tagOFRegion();
    ~tagOFRegion();
    tagOFRegion(const tagOFRegion&) = delete;
    tagOFRegion& operator=(const tagOFRegion&) = delete;

    tagOFPath outer;
    std::int32_t nHoleCount;
    tagOFPath* pHoles; // new[] of nHoleCount paths; null when none
};

// One piece of a stitch result: a stitched run (kind 0) or a travel (any other kind) that only
// moves the needle to where the next run begins.
struct tagOFStitchItem {
    static constexpr std::int32_t kRun = 0;
    static constexpr std::int32_t kTravel = 1;

    tagOFStitchItem();
    ~tagOFStitchItem();
    tagOFStitchItem(const tagOFStitchItem&) = delete;
    tagOFStitchItem& operator=(const tagOFStitchItem&) = delete;

    std::int32_t nKind;
    std::int32_t nPointCount;
    tagOFPoint* pPoints; // new[]
};

// The items of a generation in sewing order.
struct tagOFStitches {
    tagOFStitches();
    ~tagOFStitches();
    tagOFStitches(const tagOFStitches&) = delete;
    tagOFStitches& operator=(const tagOFStitches&) = delete;

    std::int32_t nItemCount;
    tagOFStitchItem* pItems; // new[]; null when empty
};

// A stitch result as one point array, the pieces' points one after the other: piece i holds the
// points from pPoints[pItems[i].nFirst] on, nPointCount of them. A generator of thousands of short
// pieces (the crosses) hands them over so without a heap block each.
struct tagOFFlatItem {
    std::int32_t nKind; // as tagOFStitchItem's
    std::int32_t nFirst;
    std::int32_t nPointCount;
};

struct tagOFFlatStitches {
    tagOFFlatStitches();
    ~tagOFFlatStitches();
    tagOFFlatStitches(const tagOFFlatStitches&) = delete;
    tagOFFlatStitches& operator=(const tagOFFlatStitches&) = delete;

    std::int32_t nItemCount;
    tagOFFlatItem* pItems; // new[]; null when empty
    std::int32_t nPointCount;
    tagOFPoint* pPoints; // new[]; null when empty
};

struct tagOFOffsetPaths {
    tagOFOffsetPaths();
    ~tagOFOffsetPaths();
    tagOFOffsetPaths(const tagOFOffsetPaths&) = delete;
    tagOFOffsetPaths& operator=(const tagOFOffsetPaths&) = delete;

    std::int32_t nPathCount;
    tagOFPath* pPaths; // new[]; null when empty
};

// Settings of each generation, in the field order the callers fill.

struct tagOFSatinParam {
    tagOFSatinParam();

    float fLineSpacing; // between neighbouring needle points on one side of a column
    tagOFPoint ptStart; // sewing begins here (the region's entry)
    tagOFPoint ptEnd;   // and ends here (the region's exit)
    std::int32_t nOption1; // reserved: 0
    std::int32_t nOption2; // nonzero: stitches longer than kSatinSplitLength get a needle point in the middle
};

struct tagOFCrossParam {
    tagOFCrossParam();

    tagOFPoint pt1;             // sewing begins here
    tagOFPoint pt2;             // and ends here
    tagOFPoint pt3;             // a corner of the grid: crosses keep their place when the shape moves
    std::int32_t nCrossSize;    // side of a grid cell
    std::int32_t nCrossRepeat;  // times each arm of a cross is sewn (at least 1)
    float fMinArm;              // an arm clipped by the region shorter than this share of a full arm is left out
    float fMinCover;            // a cell gets a cross when at least this share of it lies in the region
};

struct tagOFRadialParam {
    tagOFRadialParam();

    float fLineSpacing;   // between neighbouring rays where they are farthest apart
    float fMaxRays;       // most rays in a full turn
    tagOFPoint pt1;       // sewing begins here
    tagOFPoint pt2;       // and ends here
    tagOFPoint ptCenter;  // where the rays meet (inside or outside the region)
};

struct tagOFCCircleParam {
    tagOFCCircleParam();

    float fLineSpacing;   // between neighbouring rings
    float fSmoothing;     // largest gap between points of a ring
    tagOFPoint pt1;       // sewing begins here
    tagOFPoint pt2;       // and ends here
    tagOFPoint ptCenter;  // common centre of the rings
};

struct tagOFSpiralParam {
    tagOFSpiralParam();

    float fLineSpacing;   // between neighbouring turns
    float fSmoothing;     // largest gap between points of a turn
    tagOFPoint pt1;       // sewing begins here
    tagOFPoint pt2;       // and ends here
};
