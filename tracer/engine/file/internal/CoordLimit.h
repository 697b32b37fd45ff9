// The largest coordinate magnitude a sound outline design file holds (a frame coordinate less
// 10000, a point of a list): the reader refuses what lies beyond, the writer of the old tree
// records refuses to write it.
#pragma once

inline constexpr float kOutlineCoordLimit = 1000000.0f;

// The custom sheet's sides in whole millimetres, as the program takes them (0 to 1000): the reader
// holds a side read within them, the writer writes its real setting truncated within them.
inline constexpr int kCustomSheetLimit = 1000;
inline int CustomSheetSide(int mm) {
    return mm < 0 ? 0 : mm > kCustomSheetLimit ? kCustomSheetLimit : mm;
}
inline int CustomSheetSide(float mm) {
    if (!(mm > 0.0f)) // also for no number
        return 0;
    return mm >= float(kCustomSheetLimit) ? kCustomSheetLimit : int(mm);
}
