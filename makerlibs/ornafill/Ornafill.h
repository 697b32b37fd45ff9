// Ornafill: region stitches (satin that follows the shape, cross stitch, concentric circles, radial
// rays, a spiral) and offset outlines of a region. Records: OrnafillRecords.h.
//
// Every call reads its region and settings only, fills the result (releasing what it held first)
// and returns 1, or returns 0 with an empty result: for a region without an outer outline of at
// least three distinct points, with coordinates that are not finite or beyond +-1e7, for settings
// out of range, when the result would exceed kMaxResultPoints, or when cancelled. Holes are taken
// out of the outer outline whatever the turning sense of either; parts of a hole outside the outer
// outline are ignored. Results lie inside the region (travels may cross a hole or the outside
// where the region offers no way round). A call keeps no state: calls may run at once on
// different threads. Failed allocations throw std::bad_alloc.
//
// Cancellation: every generation takes an optional flag that the caller may raise from another
// thread (the adapter's watchdog does so when its time is up). The generators look at it between
// small steps (each satin column, ring, ray, row or sweep line) and, once it is raised, return 0
// with an empty result within milliseconds. A generation made to run long, such as a satin with a
// line spacing of 0.05 on a large region, ends that way promptly.
#pragma once

#include "makerlibs/ornafill/OrnafillRecords.h"

#include <atomic>
#include <cstdint>

// The most points a result may hold (about 80 MB); beyond it the call fails rather than
// exhaust memory.
inline constexpr std::int64_t kMaxResultPoints = 10'000'000;
// Line spacings below this are refused by the ring, ray and spiral generators.
inline constexpr float kMinSpacing = 0.1f;
// The most ring chords a concentric-circle generation clips against the region (some seconds of
// work); a generation that would need more fails at once rather than run for minutes.
inline constexpr std::int64_t kMaxRingChords = 30'000'000;
// Satin stitches longer than this get a middle needle point when the satin's option 2 is set.
inline constexpr float kSatinSplitLength = 80.0f;

// Satin columns that cover the region, each sewn across the region's local direction, joined by
// travels inside the region, from ptStart toward ptEnd. Spacing at least 0.05.
int SatinStitchGeneration(const tagOFRegion* region, const tagOFSatinParam* param, tagOFStitches* result,
                          const std::atomic<bool>* cancel = nullptr);

// Crosses on a square grid at the cross size anchored at pt3, clipped to the region, row by row
// from pt1 toward pt2. Cross size at least 2, repeat 1 to 100.
int CrossStitchGeneration(const tagOFRegion* region, const tagOFCrossParam* param, tagOFStitches* result,
                          const std::atomic<bool>* cancel = nullptr);
// The same crosses as one point array.
int CrossStitchGeneration(const tagOFRegion* region, const tagOFCrossParam* param, tagOFFlatStitches* result,
                          const std::atomic<bool>* cancel = nullptr);

// Rays from the centre across the region, turn by turn from pt1 toward pt2. Spacing at least 0.1.
int RadialStitchGeneration(const tagOFRegion* region, const tagOFRadialParam* param, tagOFStitches* result,
                           const std::atomic<bool>* cancel = nullptr);

// Rings about the centre clipped to the region, from pt1 toward pt2. Spacing at least 0.1. The
// centre may lie anywhere: only the rings and the parts of rings that can reach the region cost
// work, and the call fails when those would exceed kMaxRingChords chords.
int CCircleStitchGeneration(const tagOFRegion* region, const tagOFCCircleParam* param, tagOFStitches* result,
                            const std::atomic<bool>* cancel = nullptr);

// One path that winds from the region's outline inward at the spacing (rings of inward offsets
// joined into a spiral), from pt1 toward pt2. Spacing at least 0.1.
int SpiralStitchGeneration(const tagOFRegion* region, const tagOFSpiralParam* param, tagOFStitches* result,
                           const std::atomic<bool>* cancel = nullptr);

// The outlines of the region moved by distance: a negative distance grows the region (outlines
// around it), a positive one shrinks it (outlines inside it; holes grow). Option 0 rounds the
// corners that move outward, any other value keeps them sharp (mitred up to three times the
// distance). Returns 1 with every closed path of the moved region (outer outlines and holes), or
// 0 with none when nothing remains (an inward distance past the region's half width) or the
// input is invalid.
int CreateOffsetPathsFromRegion(const tagOFRegion* region, float distance, int option, tagOFOffsetPaths* result);
