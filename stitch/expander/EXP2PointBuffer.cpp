#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/EMath.h"
#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct MoveLimit {
    int limit; // the longest move along either axis
    int step;  // the length of the intermediate moves along the longer axis
};

constexpr MoveLimit forcedLimit{CEXP2PointBuffer::ForcedMoveLimit, 100};
constexpr MoveLimit machineLimit{CEXP2PointBuffer::MachineMoveLimit, CEXP2PointBuffer::MachineMoveLimit};

size_t BlockCapacity(size_t b) {
    return size_t(CEXP2PointBuffer::FirstBlockSize) << b;
}

// The block that holds index i, and the index of its first point.
size_t BlockOf(int i, int& first) {
    const auto q = unsigned(i / CEXP2PointBuffer::FirstBlockSize) + 1;
    const size_t b = size_t(std::bit_width(q)) - 1;
    first = CEXP2PointBuffer::FirstBlockSize * ((1 << b) - 1);
    return b;
}

#if defined(__SSE2__)
// Points within this many units of the origin, with the last point before them, are put two at
// a time: the differences of their whole coordinates cannot leave the int range.
constexpr double pairRange = 0x1p30;

// The pairs of points from i on put as AddNeedlePoints puts them, while both lie within
// pairRange, neither move is longer than the limit and the block has room for both: both
// rounded together, both moves measured together, stored together. Gives the index of the first
// pair not put so (or of the last point, or count). `previous` holds the last point put in its
// low two lanes. A loop of its own, out of line and calling nothing, so that its values stay in
// registers.
[[gnu::noinline]] int PairedNeedlePoints(const CFPoint* points, int i, int count, LONGLONG limit, CPoint*& next,
                       const CPoint* end, __m128i& previous) {
    const __m128d sign = _mm_set1_pd(-0.0), half = _mm_set1_pd(0.5), range = _mm_set1_pd(pairRange);
    const __m128i high = _mm_set1_epi32(int(limit)), low = _mm_set1_epi32(-int(limit));
    CPoint* to = next;
    __m128i last = previous;
    // Four at a time first, with the same tests as two pairs: four that fail any are left to the
    // pairs, which put what they can of them.
    for (; i + 3 < count && end - to >= 4; i += 4) {
        const __m128 first = _mm_loadu_ps(reinterpret_cast<const float*>(&points[i]));
        const __m128 second = _mm_loadu_ps(reinterpret_cast<const float*>(&points[i + 2]));
        const __m128d a = _mm_cvtps_pd(first), b = _mm_cvtps_pd(_mm_movehl_ps(first, first));
        const __m128d c = _mm_cvtps_pd(second), d = _mm_cvtps_pd(_mm_movehl_ps(second, second));
        const __m128d near = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, a), range),
                                                   _mm_cmplt_pd(_mm_andnot_pd(sign, b), range)),
                                        _mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, c), range),
                                                   _mm_cmplt_pd(_mm_andnot_pd(sign, d), range)));
        if (_mm_movemask_pd(near) != 3)
            break;
        const __m128i ra = _mm_cvttpd_epi32(_mm_add_pd(a, _mm_or_pd(_mm_and_pd(a, sign), half)));
        const __m128i rb = _mm_cvttpd_epi32(_mm_add_pd(b, _mm_or_pd(_mm_and_pd(b, sign), half)));
        const __m128i rc = _mm_cvttpd_epi32(_mm_add_pd(c, _mm_or_pd(_mm_and_pd(c, sign), half)));
        const __m128i rd = _mm_cvttpd_epi32(_mm_add_pd(d, _mm_or_pd(_mm_and_pd(d, sign), half)));
        const __m128i r = _mm_unpacklo_epi64(ra, rb), q = _mm_unpacklo_epi64(rc, rd);
        const __m128i moves = _mm_sub_epi32(r, _mm_unpacklo_epi64(last, ra));
        const __m128i moreMoves = _mm_sub_epi32(q, _mm_unpacklo_epi64(rb, rc));
        const __m128i far =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(moves, high), _mm_cmplt_epi32(moves, low)),
                         _mm_or_si128(_mm_cmpgt_epi32(moreMoves, high), _mm_cmplt_epi32(moreMoves, low)));
        if (_mm_movemask_epi8(far) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), r);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2), q);
        to += 4;
        last = rd;
    }
    for (; i + 1 < count && end - to >= 2; i += 2) {
        const __m128 both = _mm_loadu_ps(reinterpret_cast<const float*>(&points[i]));
        const __m128d a = _mm_cvtps_pd(both), b = _mm_cvtps_pd(_mm_movehl_ps(both, both));
        if (_mm_movemask_pd(_mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, a), range),
                                       _mm_cmplt_pd(_mm_andnot_pd(sign, b), range))) != 3)
            break;
        // As RoundNeedleCoordinate rounds: the half with the coordinate's sign added, truncated.
        const __m128i ra = _mm_cvttpd_epi32(_mm_add_pd(a, _mm_or_pd(_mm_and_pd(a, sign), half)));
        const __m128i rb = _mm_cvttpd_epi32(_mm_add_pd(b, _mm_or_pd(_mm_and_pd(b, sign), half)));
        const __m128i r = _mm_unpacklo_epi64(ra, rb); // xa ya xb yb
        const __m128i moves = _mm_sub_epi32(r, _mm_unpacklo_epi64(last, ra));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(moves, high), _mm_cmplt_epi32(moves, low))) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), r);
        to += 2;
        last = rb;
    }
    next = to;
    previous = last;
    return i;
}
#endif

} // namespace

void CEXP2PointBuffer::MakeBlocks(size_t last) {
    if (last >= BlockLimit)
        AfxThrowMemoryException();
    size_t points = 0;
    for (size_t b = m_nBlocks; b <= last; ++b)
        points += BlockCapacity(b);
    // Not zeroed: a point is read only after it is written.
    auto room = std::make_unique_for_overwrite<unsigned char[]>(points * sizeof(CPoint));
    CPoint* at = std::launder(reinterpret_cast<CPoint*>(room.get()));
    m_Rooms[m_nBlocks] = std::move(room);
    for (; m_nBlocks <= last; ++m_nBlocks) {
        m_Blocks[m_nBlocks] = at;
        at += BlockCapacity(m_nBlocks);
    }
}

void CEXP2PointBuffer::Reserve(int count) {
    if (count <= 0)
        return;
    // Room asked for beyond a million points or so is left to be made as the points come.
    constexpr size_t reserveLimit = 13;
    int first = 0;
    const size_t last = std::min(BlockOf(count - 1, first), reserveLimit);
    if (last >= m_nBlocks)
        MakeBlocks(last);
}

void CEXP2PointBuffer::NextBlock() {
    const size_t b = m_pNext ? m_nBlock + 1 : 0;
    if (b == m_nBlocks)
        MakeBlocks(b);
    m_nBlock = b;
    m_pNext = m_Blocks[b];
    m_pBlockBegin = m_pNext;
    m_pFirst = m_Blocks[0];
    m_pBlockEnd = m_pNext + BlockCapacity(b);
    m_nBlockFirst = CEXP2PointBuffer::FirstBlockSize * ((1 << b) - 1);
}

void CEXP2PointBuffer::AddNeedlePoints(const CFPoint* points, int count, int bForced) {
    const LONGLONG limit = bForced > 0 ? ForcedMoveLimit : MachineMoveLimit;
    const auto beyond = [limit](LONGLONG d) { return ULONGLONG(d + limit) > ULONGLONG(2 * limit); };
    CPoint* next = m_pNext;
    CPoint* end = m_pBlockEnd;
    bool empty = IsEmpty();
    CPoint last = !empty ? next[-1] : CPoint();
    // One point as AppendNeedlePoint puts it.
    const auto one = [&](const CFPoint& point) {
        LONG x = 0, y = 0;
#if defined(__SSE2__)
        // Both coordinates at once, as RoundNeedleCoordinate rounds each: widened to double, the
        // half with the coordinate's sign added, truncated. A coordinate outside its fast range
        // (or not a number) takes the one-by-one form.
        static_assert(sizeof(CFPoint) == 2 * sizeof(float));
        const __m128d d = _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&point))));
        const __m128d sign = _mm_set1_pd(-0.0);
        if (_mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, d), _mm_set1_pd(2147483646.0))) == 3) {
            const __m128i r = _mm_cvttpd_epi32(_mm_add_pd(d, _mm_or_pd(_mm_and_pd(d, sign), _mm_set1_pd(0.5))));
            x = _mm_cvtsi128_si32(r);
            y = _mm_cvtsi128_si32(_mm_srli_si128(r, 4));
        } else {
            x = RoundNeedleCoordinate(point.x);
            y = RoundNeedleCoordinate(point.y);
        }
#else
        x = RoundNeedleCoordinate(point.x);
        y = RoundNeedleCoordinate(point.y);
#endif
        if (!empty && (beyond(LONGLONG(x) - last.x) || beyond(LONGLONG(y) - last.y))) {
            m_pNext = next;
            AppendDividedMove(CPoint(x, y), last, this, bForced > 0 ? 1 : 0);
            next = m_pNext;
            end = m_pBlockEnd;
            last = next[-1];
            return;
        }
        if (next == end) {
            m_pNext = next;
            NextBlock();
            next = m_pNext;
            end = m_pBlockEnd;
        }
        // In halves: the batch keeps the last point in registers and never reads it back; a
        // single Add after the batch waits on it once.
        next->x = x;
        next->y = y;
        ++next;
        empty = false;
        last = CPoint(x, y);
    };
    int i = 0;
#if defined(__SSE2__)
    // Two points at a time while they and the last point lie within pairRange.
    const auto inPairRange = [](const CPoint& p) {
        return std::fabs(double(p.x)) < pairRange && std::fabs(double(p.y)) < pairRange;
    };
    const auto word = [](const CPoint& p) {
        return _mm_unpacklo_epi32(_mm_cvtsi32_si128(p.x), _mm_cvtsi32_si128(p.y));
    };
    if (empty && count > 0)
        one(points[i++]);
    if (!empty && inPairRange(last)) {
        __m128i previous = word(last); // the last point in the low two lanes
        bool paired = true;
        while (i + 1 < count) {
            i = PairedNeedlePoints(points, i, count, limit, next, end, previous);
            if (i + 1 >= count)
                break;
            // A pair that is not so, one by one.
            last = CPoint(_mm_cvtsi128_si32(previous), _mm_cvtsi128_si32(_mm_srli_si128(previous, 4)));
            one(points[i]);
            one(points[i + 1]);
            i += 2;
            if (!inPairRange(last)) {
                paired = false;
                break;
            }
            previous = word(last);
        }
        if (paired)
            last = CPoint(_mm_cvtsi128_si32(previous), _mm_cvtsi128_si32(_mm_srli_si128(previous, 4)));
    }
#endif
    for (; i < count; ++i)
        one(points[i]);
    m_pNext = next;
}

void CEXP2PointBuffer::AddNearNeedlePoints(const CFPoint* points, int count, int bForced) {
    if (count <= 0)
        return;
    AddNeedlePoints(points, 1, bForced);
    CPoint* next = m_pNext;
    for (int i = 1; i < count;) {
        if (next == m_pBlockEnd) {
            m_pNext = next;
            NextBlock();
            next = m_pNext;
        }
        const int end = i + int(std::min<std::ptrdiff_t>(count - i, m_pBlockEnd - next));
#if defined(__SSE2__)
        // Two at a time, each coordinate as RoundNeedleCoordinate rounds it within its fast range:
        // widened to double, the half with the coordinate's sign added, truncated.
        const __m128d sign = _mm_set1_pd(-0.0), half = _mm_set1_pd(0.5);
        for (; i + 1 < end; i += 2, next += 2) {
            const __m128 both = _mm_loadu_ps(reinterpret_cast<const float*>(&points[i]));
            const __m128d a = _mm_cvtps_pd(both), b = _mm_cvtps_pd(_mm_movehl_ps(both, both));
            const __m128i ra = _mm_cvttpd_epi32(_mm_add_pd(a, _mm_or_pd(_mm_and_pd(a, sign), half)));
            const __m128i rb = _mm_cvttpd_epi32(_mm_add_pd(b, _mm_or_pd(_mm_and_pd(b, sign), half)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(next), _mm_unpacklo_epi64(ra, rb));
        }
#endif
        for (; i < end; ++i, ++next) {
            next->x = RoundNeedleCoordinate(points[i].x);
            next->y = RoundNeedleCoordinate(points[i].y);
        }
    }
    m_pNext = next;
}

CPoint CEXP2PointBuffer::GetAt(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    int first = 0;
    const size_t b = BlockOf(i, first);
    return m_Blocks[b][size_t(i - first)];
}

void CEXP2PointBuffer::RemoveAll() {
    // Filling starts again in the first block, when the buffer has one: a figure of thousands of
    // pieces empties it after each.
    m_nBlock = 0;
    m_pNext = m_nBlocks == 0 ? nullptr : m_Blocks[0];
    m_pBlockEnd = m_nBlocks == 0 ? nullptr : m_pNext + BlockCapacity(0);
    m_pBlockBegin = m_pNext;
    m_nBlockFirst = 0;
}

void CEXP2PointBuffer::CopyRange(int from, int to, CPoints& points) const {
    if (from < 0 || to > GetSize() || from > to)
        AfxThrowInvalidArgException();
    int first = 0;
    size_t b = BlockOf(from, first);
    // A range in one block, as short pieces are, fills the list in one pass.
    if (from < to && to - first <= int(BlockCapacity(b))) {
        points.SetPoints(&m_Blocks[b][size_t(from - first)], to - from);
        return;
    }
    points.SetSize(to - from);
    if (from == to)
        return;
    // Block by block, one run of points per block.
    for (int i = from; i < to; ++b) {
        const int end = std::min(to, first + int(BlockCapacity(b)));
        points.SetRange(i - from, &m_Blocks[b][size_t(i - first)], end - i);
        i = end;
        first = end;
    }
}

void CEXP2PointBuffer::PackBlocks(int from, int to, DWORD* out) const {
    if (from < 0 || to > GetSize() || from > to)
        AfxThrowInvalidArgException();
    int first = 0;
    size_t b = BlockOf(from, first);
    // Block by block, one run of points per block.
    for (int i = from; i < to; ++b) {
        const int end = std::min(to, first + int(BlockCapacity(b)));
        const CPoint* p = &m_Blocks[b][size_t(i - first)];
        for (int k = 0; k < end - i; ++k)
            *out++ = CPoints::Pack(p[k].x, p[k].y);
        i = end;
        first = end;
    }
}

void AppendDividedMove(const CPoint& to, const CPoint& from, CEXP2PointBuffer* buffer, int bForced) {
    const MoveLimit m = bForced != 0 ? forcedLimit : machineLimit;
    // Coordinates come from rounded floats; 64 bits keep the products exact for any of them.
    const LONGLONG ax = std::abs(LONGLONG(to.x) - from.x), ay = std::abs(LONGLONG(to.y) - from.y);
    const LONGLONG sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -1 : 1;
    const LONGLONG longer = ax > ay ? ax : ay;
    const LONGLONG n = (longer - m.limit - 1) / m.step + 1;
    for (LONGLONG k = 1; k <= n; ++k) {
        LONGLONG x, y;
        if (ax == ay) {
            x = from.x + sx * m.step * k;
            y = from.y + sy * m.step * k;
        } else if (ay > ax) {
            x = from.x + (sx * m.step * ax * k) / ay;
            y = from.y + sy * m.step * k;
        } else {
            x = from.x + sx * m.step * k;
            y = from.y + (sy * m.step * ay * k) / ax;
        }
        buffer->Add(CPoint(int(x), int(y)));
    }
    buffer->Add(to);
}
