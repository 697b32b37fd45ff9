// The conversions of one rail anchor between straight, curved, smooth, symmetric and corner
// points, as the letter figures' point editing makes them. Flags are the anchors' own: 0x10 the
// first control active, 0x01 the second, kind bits 0x0C (0 smooth, 0x04 symmetric, 0x08 corner).
#pragma once

#include "geometry/AnchorPoints.h"

namespace letteredit {

constexpr int kKindMask = 0x0C;
constexpr int kKindSmooth = 0x00;
constexpr int kKindSymmetric = 0x04;
constexpr int kKindCorner = 0x08;

// Controls from the neighbours: a quarter of the chord between them (integer division towards
// zero) on either side of anchor j, with only the controls that have a neighbour switched on. An
// anchor without neighbours stays as it was; an index outside the rail raises the
// invalid-argument exception.
void SetAutoControls(CAnchorPoints& rail, int j);
// No control active, smooth kind; the controls' positions stay.
void MakeAnchorStraight(CAnchorPoint& anchor);
// A corner's controls put in line first (each keeps its length), then the kind cleared.
void MakeAnchorSmooth(CAnchorPoint& anchor);
// Both controls at the mean length on the line through them, or one mirrored through the anchor;
// kind 0x04.
void MakeAnchorSymmetric(CAnchorPoint& anchor);
// Kind 0x08; no control moves.
void MakeAnchorCusp(CAnchorPoint& anchor);

} // namespace letteredit
