// CPieceShapes: the needle points of short sewn pieces kept by their shape, for a walk over
// thousands of them edge by edge (the arms of a cross stitch, which come in a few shapes). A piece
// of whole points whose edges are all sewn as one stitch each, with no move long enough to divide,
// sews its fasten stitches, its start and its points at offsets from its start (and its last
// fasten stitches at offsets from its end) that depend on nothing but its shape, whenever the
// fasten stitches are made of the path's points and whole steps (CFastenSteps::Fixed): a shape
// met again is placed at the new start without being worked out again. The first time it is
// worked out as always and what that gave kept; a shape that allows no such offsets is worked
// out every time.
#pragma once

#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/FPoint.h"

#include "platform/core/base/Point.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstdint>
#include <iterator>

class CPieceShapes {
public:
    static constexpr int kMostPoints = 8;
    // Up to five first fasten points, the start and the other points; up to four last ones.
    static constexpr int kMostHead = 5 + kMostPoints;
    static constexpr int kMostTail = 4;
    // Not yet worked out, or worked out to no fixed offsets.
    static constexpr int kUnknown = -1, kNone = -2;

    struct Shape {
        int count = 0; // the piece's points; 0 for a free slot
        std::uint32_t d[kMostPoints - 1] = {}; // the offsets of points 1 .. from point 0, packed; 0 after
        int head;                         // the needles from the first fasten stitch to the last point
        std::uint64_t headAt[kMostHead];  // from the start (CEXP2PointBuffer::Word)
        int tail[2];                      // the last fasten needles, by bNoStitchBefore
        std::uint64_t tailAt[2][kMostTail]; // from the end
        // The same offsets as a point list packs them (CPoints::Pack), the kept ones only.
        std::uint32_t headWords[kMostHead];
        std::uint32_t tailWords[2][kMostTail];
    };

    // reach: the square of the pitch below which an edge is one stitch, as EveryEdge takes it;
    // allWhole: every point of the pieces is known to pass Whole (AllWhole).
    CPieceShapes(double reach, bool allWhole)
        : m_nReach(reach >= kMostSquare ? kMostSquare : reach >= 0 ? int(std::floor(reach)) : -1),
          m_bAllWhole(allWhole) {}
    CPieceShapes(const CPieceShapes&) = delete;
    CPieceShapes& operator=(const CPieceShapes&) = delete;

    // Whether every point from first to end - 1 passes Whole, without a branch a point: two at a
    // time in one pass where the vector unit converts out-of-range values harmlessly, the rest in
    // two passes, the range first, so that the second converts only what it may.
    static bool AllWhole(const CFPoint* points, std::ptrdiff_t first, std::ptrdiff_t end) {
#if defined(__SSE2__)
        static_assert(sizeof(CFPoint) == 2 * sizeof(float));
        const __m128 reach = _mm_set1_ps(kWholeReach), magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        __m128 whole = _mm_castsi128_ps(_mm_set1_epi32(-1));
        for (; first + 1 < end; first += 2) {
            const __m128 v = _mm_loadu_ps(&points[first].x);
            const __m128 within = _mm_cmple_ps(_mm_and_ps(v, magnitude), reach);
            whole = _mm_and_ps(whole, _mm_and_ps(within, _mm_cmpeq_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(v)), v)));
        }
        if (_mm_movemask_ps(whole) != 0xF)
            return false;
#endif
        int outside = 0;
        for (std::ptrdiff_t k = first; k < end; ++k)
            outside |= int(!(std::fabs(points[k].x) <= kWholeReach)) | int(!(std::fabs(points[k].y) <= kWholeReach));
        if (outside != 0)
            return false;
        int broken = 0;
        for (std::ptrdiff_t k = first; k < end; ++k)
            broken |= int(float(int(points[k].x)) != points[k].x) | int(float(int(points[k].y)) != points[k].y);
        return broken == 0;
    }

    // The piece's kept shape (last + 1 points), or a new one not yet worked out in its slot; null
    // when the piece allows none: more than kMostPoints points, a point not whole or beyond the
    // range where whole steps hold, an edge longer than one stitch or than the shortest move
    // that the needle-point rule divides.
    Shape* Find(const CFPoint* points, int last) {
        if (last < 1 || last >= kMostPoints)
            return nullptr;
        int x0 = 0, y0 = 0;
        if (!Point(points[0], x0, y0))
            return nullptr;
        std::uint32_t d[kMostPoints - 1] = {};
        std::uint32_t hash = std::uint32_t(last);
        int px = x0, py = y0;
        for (int i = 1; i <= last; ++i) {
            int x = 0, y = 0;
            if (!Point(points[i], x, y))
                return nullptr;
            const long long dx = x - px, dy = y - py;
            // The test EveryEdge makes, on the same values (the whole points' differences are
            // exact, and their squares' sum a whole number), within the shortest divided move.
            if (dx * dx + dy * dy > m_nReach)
                return nullptr;
            px = x;
            py = y;
            d[i - 1] = std::uint32_t(std::uint16_t(x - x0)) | std::uint32_t(std::uint16_t(y - y0)) << 16;
            hash = (hash ^ d[i - 1]) * 0x9E3779B1u;
        }
        Shape& slot = m_Slots[hash >> (32 - kSlotBits)];
        std::uint32_t differ = std::uint32_t(slot.count ^ (last + 1));
        for (int i = 0; i < kMostPoints - 1; ++i)
            differ |= slot.d[i] ^ d[i];
        if (differ == 0)
            return &slot;
        slot.count = last + 1;
        for (int i = 0; i < kMostPoints - 1; ++i)
            slot.d[i] = d[i];
        slot.head = kUnknown;
        slot.tail[0] = slot.tail[1] = kUnknown;
        // Every offset set, those past the ones kept too: they are read whole (AddOffsetsOf).
        std::fill(std::begin(slot.headAt), std::end(slot.headAt), std::uint64_t(0));
        for (std::uint64_t(&at)[kMostTail] : slot.tailAt)
            std::fill(std::begin(at), std::end(at), std::uint64_t(0));
        return &slot;
    }

    // The piece's first fasten stitches, start and points into the empty buffer, from the shape
    // when it is known; otherwise made by sew (with the steps' Fixed flag started) and kept.
    template <class Sew>
    static void Head(Shape& shape, const CFPoint& start, CEXP2PointBuffer& buffer, CFastenSteps& steps, Sew sew) {
        const CPoint at(LONG(start.x), LONG(start.y));
        if (shape.head >= 0) {
            buffer.AddOffsetsOf(shape.headAt, shape.head, at);
            return;
        }
        if (shape.head == kNone) {
            sew();
            return;
        }
        steps.StartFixed();
        sew();
        shape.head = Keep(buffer, 0, at, steps.Fixed(), shape.headAt, shape.headWords, kMostHead);
    }

    // The last fasten stitches after the piece's end point, which the buffer ends on, the same way.
    template <class Sew>
    static void Tail(Shape& shape, int bNoStitchBefore, const CFPoint& end, CEXP2PointBuffer& buffer,
                     CFastenSteps& steps, Sew sew) {
        const CPoint at(LONG(end.x), LONG(end.y));
        const int b = bNoStitchBefore ? 1 : 0;
        if (shape.tail[b] >= 0) {
            buffer.AddOffsetsOf(shape.tailAt[b], shape.tail[b], at);
            return;
        }
        if (shape.tail[b] == kNone) {
            sew();
            return;
        }
        const int from = buffer.GetSize();
        steps.StartFixed();
        sew();
        shape.tail[b] = Keep(buffer, from, at, steps.Fixed(), shape.tailAt[b], shape.tailWords[b], kMostTail);
    }

    // Whether both the head and the tail (by bNoStitchBefore) of the shape are known: the piece's
    // whole segment can then be laid from its start and end without the buffer (SegmentWords).
    static bool Known(const Shape& shape, int bNoStitchBefore) {
        return shape.head >= 0 && shape.tail[bNoStitchBefore ? 1 : 0] >= 0;
    }

    // The needle points that Head and then Tail put into the empty buffer for a piece of this
    // known shape from start to end, packed as a point list holds them (CPoints::Pack, each half
    // wrapping as Pack's low 16 bits do): the words of the segment cut from that buffer. Gives
    // their count (at most kMostHead + kMostTail).
    static int SegmentWords(const Shape& shape, int bNoStitchBefore, const CFPoint& start, const CFPoint& end,
                            std::uint32_t* to) {
        const int b = bNoStitchBefore ? 1 : 0;
        const std::uint32_t from = Packed(LONG(start.x), LONG(start.y)), at = Packed(LONG(end.x), LONG(end.y));
        for (int k = 0; k < shape.head; ++k)
            to[k] = PackedOffset(from, shape.headWords[k]);
        for (int k = 0; k < shape.tail[b]; ++k)
            to[shape.head + k] = PackedOffset(at, shape.tailWords[b][k]);
        return shape.head + shape.tail[b];
    }

private:
    static constexpr int kSlotBits = 6;
    // Whole units this far out hold the fasten stitches' whole steps (FastenStitch.cpp).
    static constexpr float kWholeReach = 32768.0f;

    // Whole, or only the coordinates when every point is known to be.
    bool Point(const CFPoint& p, int& x, int& y) const {
        if (!m_bAllWhole)
            return Whole(p, x, y);
        x = int(p.x);
        y = int(p.y);
        return true;
    }

    static bool Whole(const CFPoint& p, int& x, int& y) {
        if (!(std::fabs(p.x) <= kWholeReach && std::fabs(p.y) <= kWholeReach))
            return false;
        x = int(p.x);
        y = int(p.y);
        return (float(x) == p.x) & (float(y) == p.y);
    }

    // CPoints::Pack's word.
    static std::uint32_t Packed(LONG x, LONG y) { return std::uint32_t(y) << 16 | (std::uint32_t(x) & 0xFFFFu); }
    // The packed word of the point at plus the packed offset d, each 16-bit half summed on its own.
    static std::uint32_t PackedOffset(std::uint32_t at, std::uint32_t d) {
        constexpr std::uint32_t low = 0x7FFF7FFFu, high = ~low;
        return ((at & low) + (d & low)) ^ ((at ^ d) & high);
    }

    // The buffer's points from `from` on as offsets from at, when they are fixed and fit: as the
    // buffer's words (to) and as packed ones (words).
    static int Keep(const CEXP2PointBuffer& buffer, int from, const CPoint& at, bool fixed, std::uint64_t* to,
                    std::uint32_t* words, int most) {
        const int n = buffer.GetSize() - from;
        if (!fixed || n < 0 || n > most)
            return kNone;
        for (int k = 0; k < n; ++k) {
            const CPoint p = buffer.GetAt(from + k);
            const LONG dx = LONG(std::uint32_t(p.x) - std::uint32_t(at.x)), dy = LONG(std::uint32_t(p.y) - std::uint32_t(at.y));
            to[k] = CEXP2PointBuffer::Word(dx, dy);
            words[k] = Packed(dx, dy);
        }
        return n;
    }

    // The longest edge looked at: no move of the needle-point rule's as long along an axis.
    static constexpr int kMostSquare = CEXP2PointBuffer::ForcedMoveLimit * CEXP2PointBuffer::ForcedMoveLimit;
    int m_nReach; // the whole squares' sums at most the reach, and at most kMostSquare
    bool m_bAllWhole;
    Shape m_Slots[1 << kSlotBits];
};
