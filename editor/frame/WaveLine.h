// The wavy feedback line that the curve and punch tools draw along an edge they snap to: one
// period of the program's wave outline per 20 design units of the outline.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

// The outline as a wave; the outline itself when it cannot be divided.
CPolylineBufI MakeWavePolyline(const CPolylineBufI& outline);
// One period of the wave from p1 to p2: its length follows the segment, its amplitude stays 10.
void AppendWaveSegment(CPolylineBufI& result, const CFPoint& p1, const CFPoint& p2);
