// The largest coordinate magnitude a sound outline design file holds (a frame coordinate less
// 10000, a point of a list): the reader refuses what lies beyond, the writer of the old tree
// records refuses to write it.
#pragma once

inline constexpr float kOutlineCoordLimit = 1000000.0f;
