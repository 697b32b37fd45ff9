// The wavy feedback line that the curve and punch tools draw along an edge they snap to: one
// period of the program's wave outline per 20 design units of the outline.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"
#include "platform/core/base/Point.h"

#include <array>

// One period of a wave over a step of 20 design units with an amplitude of 10.
constexpr std::array<POINT, 10> WaveOutline{{
    {0, 0}, {2, -8}, {4, -10}, {6, -10}, {8, -8}, {12, 8}, {14, 10}, {16, 10}, {18, 8}, {20, 0}}};

// The outline as a wave; the outline itself when it cannot be divided.
CPolylineBufI MakeWavePolyline(const CPolylineBufI& outline);
// One period of the wave from p1 to p2: its length follows the segment, its amplitude stays 10.
void AppendWaveSegment(CPolylineBufI& result, const CFPoint& p1, const CFPoint& p2);
