// A library's whole-unit points made into the float points that the expander's plain pieces
// take, each coordinate as a figure segment holds it: its low 16 bits, signed (as CPoints packs
// and unpacks it). Internal.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/Points.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The count points from `from` (records whose first members are the 32-bit x and y) into `to`, in
// order; gives the end of those written. Two at a time where the packed instructions are had:
// shifted up and back by 16 bits, which keeps the low 16 signed, then converted, which is exact.
template <class Record> CFPoint* WholeUnitFigurePoints(const Record* from, int count, CFPoint* to) {
    int i = 0;
#if defined(__SSE2__)
    static_assert(std::is_standard_layout_v<Record> && sizeof(from->x) == 4 && sizeof(from->y) == 4 &&
                  offsetof(Record, x) == 0 && offsetof(Record, y) == 4);
    static_assert(sizeof(CFPoint) == 2 * sizeof(float));
    for (; i + 2 <= count; i += 2) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&from[i]));
        const __m128i second = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&from[i + 1]));
        const __m128i both = _mm_srai_epi32(_mm_slli_epi32(_mm_unpacklo_epi64(first, second), 16), 16);
        _mm_storeu_ps(reinterpret_cast<float*>(to), _mm_cvtepi32_ps(both));
        to += 2;
    }
#endif
    for (; i < count; ++i) {
        LONG x = from[i].x, y = from[i].y;
        CPoints::Unpack(CPoints::Pack(x, y), &x, &y);
        new (to++) CFPoint(float(x), float(y));
    }
    return to;
}
