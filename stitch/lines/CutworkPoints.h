// The point lists of the cutwork functions: plain C records on the C heap, so that callers in
// any language can fill and free them. A point is one 32-bit word, x in the low half and y in
// the high half, each a signed 16-bit design coordinate.
#pragma once

#include "platform/core/base/Types.h"

extern "C" {

struct cwPoints {
    DWORD* pPoints; // null until the first point
    unsigned nCount;
    unsigned nMax;
};

struct cwPointsArray {
    cwPoints** ppPoints; // the lists, owned by the array
    unsigned nCount;
    unsigned nMax;
};

inline DWORD cwMakePoint(int x, int y) {
    return (DWORD(WORD(SHORT(y))) << 16) | DWORD(WORD(SHORT(x)));
}
inline int cwPointX(DWORD p) {
    return SHORT(WORD(p & 0xFFFFu));
}
inline int cwPointY(DWORD p) {
    return SHORT(WORD(p >> 16));
}

int cwIsEqualPoint(DWORD a, DWORD b);
// A list with room for n points (no array when n is 0); null when memory runs out.
cwPoints* cwAllocPoints(unsigned n);
void cwFreePoints(cwPoints* list);
// Appends, growing by 50 points; 0 when memory runs out (the list unchanged), else 1.
int cwAddPoints(cwPoints* list, DWORD point);
// A copy as large as its points; null for a list without points or when memory runs out.
cwPoints* cwCopyPoints(const cwPoints* list);

cwPointsArray* cwAllocPointsArray();
// Frees every list in the array, then the array.
void cwFreePointsArray(cwPointsArray* array);
// The array takes the list over; 0 when memory runs out (the list stays the caller's), else 1.
int cwAddPointsArray(cwPointsArray* array, cwPoints* list);

} // extern "C"
