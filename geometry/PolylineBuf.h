// CPolylineBuf: the growable point list in which outlines and needle paths are passed, with
// pen-style building (MoveTo, LineTo, BezierTo) and, for float outlines, crossing searches.
// Exactly two instantiations exist, compiled once in Shapemath:
//   CPolylineBuf<CPoint, int, CRect, CLLine>      outlines and needle paths in design units
//   CPolylineBuf<CFPoint, float, CFRect, CFLine>  float working outlines
// CNrtP records one crossing that the searches find.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FLine.h"
#include "geometry/FRect.h"
#include "geometry/LLine.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/Array.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace polyline {

// A new array of n elements, or null when memory is short (the framework's memory exception or
// the standard one).
template <class T> std::unique_ptr<T[]> TryNewArray(size_t n) {
    try {
        return std::unique_ptr<T[]>(new T[n]);
    } catch (const std::bad_alloc&) {
    } catch (const CMemoryException&) {
    }
    return nullptr;
}

// Of the 32 segments between the 33 points whose coordinates start at xy (x, y pairs), a bit for
// each whose x range may hold x: exactly those whose ends do not both lie beyond x on one side,
// and those with an end that is no number (for the caller's full test to judge).
inline std::uint32_t SegmentsAboutX(const float* xy, float x) {
#if defined(__SSE2__)
    const __m128 q = _mm_set1_ps(x);
    std::uint32_t mask = 0;
    for (int k = 0; k < 32; k += 4) {
        const float* at = xy + 2 * k;
        // x of points k..k+3 and of points k+1..k+4.
        const __m128 a = _mm_shuffle_ps(_mm_loadu_ps(at), _mm_loadu_ps(at + 4), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(_mm_loadu_ps(at + 2), _mm_loadu_ps(at + 6), _MM_SHUFFLE(2, 0, 2, 0));
        // A comparison with no number is false: such a segment is never beside, without a
        // test of its own.
        const __m128 below = _mm_and_ps(_mm_cmplt_ps(q, a), _mm_cmplt_ps(q, b));
        const __m128 above = _mm_and_ps(_mm_cmpgt_ps(q, a), _mm_cmpgt_ps(q, b));
        mask |= std::uint32_t(~_mm_movemask_ps(_mm_or_ps(below, above)) & 0xF) << k;
    }
    return mask;
#else
    std::uint32_t mask = 0;
    for (int k = 0; k < 32; ++k) {
        const float a = xy[2 * k], b = xy[2 * k + 2];
        const bool beside = ((x < a) & (x < b)) | ((x > a) & (x > b));
        mask |= std::uint32_t(!beside) << k;
    }
    return mask;
#endif
}

// Of the 32 segments between the 33 points whose coordinates start at xy (x, y pairs), a bit for
// each whose box may meet the box [x0, x1] x [y0, y1]: exactly those whose ends do not both lie
// beyond one of its sides (an end that is no number lies beyond none, for the caller's full test).
inline std::uint32_t SegmentsAboutBox(const float* xy, float x0, float x1, float y0, float y1) {
#if defined(__SSE2__)
    const __m128 left = _mm_set1_ps(x0), right = _mm_set1_ps(x1), low = _mm_set1_ps(y0),
                 high = _mm_set1_ps(y1);
    std::uint32_t mask = 0;
    for (int k = 0; k < 32; k += 4) {
        const float* at = xy + 2 * k;
        // Points k..k+3 and k+1..k+4, their x and their y.
        const __m128 p0 = _mm_loadu_ps(at), p1 = _mm_loadu_ps(at + 4);
        const __m128 q0 = _mm_loadu_ps(at + 2), q1 = _mm_loadu_ps(at + 6);
        const __m128 ax = _mm_shuffle_ps(p0, p1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 ay = _mm_shuffle_ps(p0, p1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 bx = _mm_shuffle_ps(q0, q1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 by = _mm_shuffle_ps(q0, q1, _MM_SHUFFLE(3, 1, 3, 1));
        // A comparison with no number is false: a segment lies beside a side only when both
        // its ends' coordinates across it are numbers, and the full test then passes it over
        // as well.
        const __m128 beside =
            _mm_or_ps(_mm_or_ps(_mm_and_ps(_mm_cmplt_ps(ax, left), _mm_cmplt_ps(bx, left)),
                                _mm_and_ps(_mm_cmpgt_ps(ax, right), _mm_cmpgt_ps(bx, right))),
                      _mm_or_ps(_mm_and_ps(_mm_cmplt_ps(ay, low), _mm_cmplt_ps(by, low)),
                                _mm_and_ps(_mm_cmpgt_ps(ay, high), _mm_cmpgt_ps(by, high))));
        mask |= std::uint32_t(~_mm_movemask_ps(beside) & 0xF) << k;
    }
    return mask;
#else
    std::uint32_t mask = 0;
    for (int k = 0; k < 32; ++k) {
        const float ax = xy[2 * k], ay = xy[2 * k + 1], bx = xy[2 * k + 2], by = xy[2 * k + 3];
        const bool beside = ((ax < x0) & (bx < x0)) | ((ax > x1) & (bx > x1)) | ((ay < y0) & (by < y0)) |
                            ((ay > y1) & (by > y1));
        mask |= std::uint32_t(!beside) << k;
    }
    return mask;
#endif
}

} // namespace polyline

template <class TPoint> class CNrtP {
public:
    // Copies the crossing nearest to p along y on the side bSmallerY names (non-zero: smaller
    // y), entry 0 when none lies there; of distances within 0.001 the earlier entry wins. The
    // array is released and *ppCross set to null.
    void SetNearestOnSide(const TPoint& p, int nCross, CNrtP** ppCross, int bSmallerY);
    // Copies the crossing nearest to p along y on either side; the array stays the caller's.
    void SetNearest(const TPoint& p, int nCross, const CNrtP* pCross);

    TPoint m_ptCross;    // the crossing point
    TPoint m_ptSegStart; // start of the outline segment crossed
    int m_nSegIndex = 0; // that segment, from point i to point i + 1
};

template <class TPoint, class TCoord, class TRect, class TLine> class CPolylineBuf : public CObject {
public:
    using CrossArray = CNrtP<TPoint>;

    CPolylineBuf() = default;
    // Copies the points into an array of the other's capacity; empty when that can't be had.
    CPolylineBuf(const CPolylineBuf& other);
    // As the copy; the current point is not copied.
    CPolylineBuf& operator=(const CPolylineBuf& other);
    ~CPolylineBuf() override = default;

    void RemoveAll();
    // Appends one point, growing by 50 points at a time. 0 when memory for growing is not
    // available (the buffer is unchanged), else 1. The current point stays.
    int AddPoint(const TPoint& pt);
    int AddPoint(const TCoord& x, const TCoord& y) { return AddPoint(TPoint(x, y)); }
    // Room for at least n points at once, in the same steps of 50, for a caller that knows how
    // many it will add: a long outline grown 50 points at a time is copied over and over. 0 when
    // the memory is not available (the buffer is unchanged), else 1.
    int Reserve(int n);
    // 0 at the first point that can't be added (those before it stay), else 1.
    int Append(const CPolylineBuf& other);
    // Searched from the last point; point equality of TPoint (floats within 0.01).
    int HasPoint(const TPoint& pt) const;
    // The first index of an equal point, or m_nCount.
    int FindPoint(const TPoint& pt) const;
    void Reverse() { std::reverse(m_pBuf.get(), m_pBuf.get() + m_nCount); }
    // Least and greatest x and y, edges inclusive; needs a point.
    void GetBoundRect(TRect* pRect) const;

    // Starts afresh at (x, y): every earlier point is dropped.
    int MoveTo(TCoord x, TCoord y);
    int LineTo(TCoord x, TCoord y);
    // Appends the cubic Bezier curve from the current point through (c1x, c1y) and (c2x, c2y),
    // flattened until both control points lie within one unit of each chord, ending exactly on
    // (x, y). 0 as soon as a point can't be added (those appended so far stay).
    template <class C = TCoord>
    requires std::same_as<C, int>
    int BezierTo(TCoord c1x, TCoord c1y, TCoord c2x, TCoord c2y, TCoord x, TCoord y);

    // The crossings of the outline's segments with the vertical line x = q.x, skipping segments
    // that end at q or are vertical. On success *ppCross is a new array (delete[] by the caller)
    // with *pnCross entries filled; on failure 0, *ppCross null and *pnCross 0.
    template <class C = TCoord>
    requires std::same_as<C, float>
    int GetVLineCrossPoints(const TPoint& q, int* pnCross, CrossArray** ppCross) const;
    // The crossings of the outline's segments with the line. A closed outline (first point equal
    // to the last) reports a crossing at its first point once, at the closing segment's end.
    template <class C = TCoord>
    requires std::same_as<C, float>
    int GetLineCrossPoints(const TLine& line, int* pnCross, CrossArray** ppCross) const;

    std::unique_ptr<TPoint[]> m_pBuf; // null while nothing is held
    int m_nCount = 0;                 // points held
    int m_nMax = 0;                   // points the array can hold: 0, 50, 100, ...
    TPoint m_ptCurrent;               // the pen's current point

private:
    static constexpr int growBy = 50;

    // Coordinates in 1/256 units for the Bezier halving.
    struct Fixed {
        LONGLONG x, y;
    };
    int Flatten(Fixed p0, Fixed c1, Fixed c2, Fixed p3);
    void CopyFrom(const CPolylineBuf& other);
    // Runs a crossing search: find(record) calls record(cross, segment start, segment index) for
    // each crossing and returns false to fail. The array has room for one crossing per point.
    template <class Find> int Search(int* pnCross, CrossArray** ppCross, Find find) const;
};

using CPolylineBufI = CPolylineBuf<CPoint, int, CRect, CLLine>;
using CPolylineBufF = CPolylineBuf<CFPoint, float, CFRect, CFLine>;

// ---- CNrtP ----

template <class TPoint>
void CNrtP<TPoint>::SetNearestOnSide(const TPoint& p, int nCross, CNrtP** ppCross, int bSmallerY) {
    const CNrtP* entries = *ppCross;
    if (entries && nCross > 0) {
        int best = -1;
        double bestDist = 0;
        for (int i = 0; i < nCross; ++i) {
            const double dist =
                bSmallerY ? double(p.y - entries[i].m_ptCross.y) : double(entries[i].m_ptCross.y - p.y);
            if (dist <= 0)
                continue;
            if (best < 0 || bestDist - dist > 0.001) {
                best = i;
                bestDist = dist;
            }
        }
        *this = entries[best < 0 ? 0 : best];
    }
    const std::unique_ptr<CNrtP[]> released(*ppCross);
    *ppCross = nullptr;
}

template <class TPoint> void CNrtP<TPoint>::SetNearest(const TPoint& p, int nCross, const CNrtP* pCross) {
    if (!pCross || nCross <= 0)
        return;
    int best = 0;
    double bestDist = std::fabs(double(p.y - pCross[0].m_ptCross.y));
    for (int i = 1; i < nCross; ++i) {
        const double dist = std::fabs(double(p.y - pCross[i].m_ptCross.y));
        if (dist + 0.001 < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    *this = pCross[best];
}

// ---- CPolylineBuf ----

template <class TPoint, class TCoord, class TRect, class TLine>
CPolylineBuf<TPoint, TCoord, TRect, TLine>::CPolylineBuf(const CPolylineBuf& other) : CObject() {
    CopyFrom(other);
}

template <class TPoint, class TCoord, class TRect, class TLine>
CPolylineBuf<TPoint, TCoord, TRect, TLine>&
CPolylineBuf<TPoint, TCoord, TRect, TLine>::operator=(const CPolylineBuf& other) {
    if (&other != this) {
        RemoveAll();
        CopyFrom(other);
    }
    return *this;
}

template <class TPoint, class TCoord, class TRect, class TLine>
void CPolylineBuf<TPoint, TCoord, TRect, TLine>::CopyFrom(const CPolylineBuf& other) {
    if (other.m_nMax == 0 || !(m_pBuf = polyline::TryNewArray<TPoint>(size_t(other.m_nMax))))
        return;
    std::copy(other.m_pBuf.get(), other.m_pBuf.get() + other.m_nCount, m_pBuf.get());
    m_nCount = other.m_nCount;
    m_nMax = other.m_nMax;
}

template <class TPoint, class TCoord, class TRect, class TLine>
void CPolylineBuf<TPoint, TCoord, TRect, TLine>::RemoveAll() {
    if (!m_pBuf)
        return;
    m_pBuf.reset();
    m_nCount = 0;
    m_nMax = 0;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::Reserve(int n) {
    if (n <= m_nMax)
        return 1;
    const LONGLONG room = (LONGLONG(n) + growBy - 1) / growBy * growBy;
    if (room > INT_MAX)
        return 0;
    std::unique_ptr<TPoint[]> grown = polyline::TryNewArray<TPoint>(size_t(room));
    if (!grown)
        return 0;
    std::copy(m_pBuf.get(), m_pBuf.get() + m_nCount, grown.get());
    m_pBuf = std::move(grown);
    m_nMax = int(room);
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::AddPoint(const TPoint& pt) {
    const TPoint point = pt; // pt may be one of our own points, moved by the growth
    if (m_nCount == m_nMax) {
        std::unique_ptr<TPoint[]> grown = polyline::TryNewArray<TPoint>(size_t(m_nMax) + growBy);
        if (!grown)
            return 0;
        std::copy(m_pBuf.get(), m_pBuf.get() + m_nCount, grown.get());
        m_pBuf = std::move(grown);
        m_nMax += growBy;
    }
    m_pBuf[size_t(m_nCount++)] = point;
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::Append(const CPolylineBuf& other) {
    // Counted first, so appending a buffer to itself doubles it once.
    const int n = other.m_nCount;
    for (int i = 0; i < n; ++i)
        if (!AddPoint(other.m_pBuf[size_t(i)]))
            return 0;
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::HasPoint(const TPoint& pt) const {
    for (int i = m_nCount; i-- > 0;)
        if (m_pBuf[size_t(i)] == pt)
            return 1;
    return 0;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::FindPoint(const TPoint& pt) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_pBuf[size_t(i)] == pt)
            return i;
    return m_nCount;
}

template <class TPoint, class TCoord, class TRect, class TLine>
void CPolylineBuf<TPoint, TCoord, TRect, TLine>::GetBoundRect(TRect* pRect) const {
    if (m_nCount == 0)
        return;
    TCoord left = m_pBuf[0].x, top = m_pBuf[0].y, right = left, bottom = top;
    for (int i = 1; i < m_nCount; ++i) {
        const TPoint& p = m_pBuf[size_t(i)];
        left = std::min<TCoord>(left, p.x);
        top = std::min<TCoord>(top, p.y);
        right = std::max<TCoord>(right, p.x);
        bottom = std::max<TCoord>(bottom, p.y);
    }
    pRect->left = left;
    pRect->top = top;
    pRect->right = right;
    pRect->bottom = bottom;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::MoveTo(TCoord x, TCoord y) {
    RemoveAll();
    if (!AddPoint(x, y))
        return 0;
    m_ptCurrent = TPoint(x, y);
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::LineTo(TCoord x, TCoord y) {
    if (!AddPoint(x, y))
        return 0;
    m_ptCurrent = TPoint(x, y);
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine> template <class C>
requires std::same_as<C, int>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::BezierTo(TCoord c1x, TCoord c1y, TCoord c2x, TCoord c2y,
                                                         TCoord x, TCoord y) {
    const auto fixed = [](TCoord fx, TCoord fy) { return Fixed{LONGLONG(fx) * 256, LONGLONG(fy) * 256}; };
    if (!Flatten(fixed(m_ptCurrent.x, m_ptCurrent.y), fixed(c1x, c1y), fixed(c2x, c2y), fixed(x, y)))
        return 0;
    m_pBuf[size_t(m_nCount - 1)] = TPoint(x, y);
    m_ptCurrent = TPoint(x, y);
    return 1;
}

// Recursive halving. Differences are taken in whole units (truncated), and a piece is done when
// both control points lie within one unit of its chord.
template <class TPoint, class TCoord, class TRect, class TLine>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::Flatten(Fixed p0, Fixed c1, Fixed c2, Fixed p3) {
    const LONGLONG dx = (p3.x - p0.x) / 256, dy = (p3.y - p0.y) / 256;
    const LONGLONG ax = (c1.x - p0.x) / 256, ay = (c1.y - p0.y) / 256;
    const LONGLONG bx = (c2.x - p3.x) / 256, by = (c2.y - p3.y) / 256;
    const LONGLONG chord = CEMath::round(std::sqrt(double(dx * dx + dy * dy)));
    LONGLONG h1 = 0, h2 = 0;
    if (chord != 0) {
        h1 = std::llabs(ax * dy - ay * dx) / chord;
        h2 = std::llabs(bx * dy - by * dx) / chord;
    } else {
        h1 = CEMath::round(std::sqrt(double(ax * ax + ay * ay)));
        h2 = CEMath::round(std::sqrt(double(bx * bx + by * by)));
    }
    if (h1 < 1 && h2 < 1) {
        // Half added, then a division that truncates toward zero: negative coordinates come out
        // a unit nearer zero than rounding would give, and outlines depend on exactly this.
        const auto unit = [](LONGLONG v) { return TCoord((v + 128) / 256); };
        return AddPoint(unit(p3.x), unit(p3.y));
    }
    const auto half = [](Fixed a, Fixed b) { return Fixed{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    const Fixed m01 = half(p0, c1), m12 = half(c1, c2), m23 = half(c2, p3);
    const Fixed m012 = half(m01, m12), m123 = half(m12, m23);
    const Fixed mid = half(m012, m123);
    return Flatten(p0, m01, m012, mid) && Flatten(mid, m123, m23, p3);
}

template <class TPoint, class TCoord, class TRect, class TLine>
template <class Find>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::Search(int* pnCross, CrossArray** ppCross, Find find) const {
    *pnCross = 0;
    *ppCross = nullptr;
    if (!m_pBuf)
        return 0;
    // Crossings are few beside the points: gathered first, then handed over in an array of their
    // own number (never empty), rather than one of the polyline's size made for every query.
    std::vector<CrossArray> found;
    try {
        const auto record = [&](const TPoint& at, const TPoint& segStart, int segIndex) {
            found.emplace_back();
            found.back().m_ptCross = at;
            found.back().m_ptSegStart = segStart;
            found.back().m_nSegIndex = segIndex;
            return true;
        };
        if (!find(record))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::unique_ptr<CrossArray[]> cross =
        polyline::TryNewArray<CrossArray>(std::max<size_t>(found.size(), 1));
    if (!cross)
        return 0;
    std::copy(found.begin(), found.end(), cross.get());
    *pnCross = int(found.size());
    *ppCross = cross.release();
    return 1;
}

template <class TPoint, class TCoord, class TRect, class TLine> template <class C>
requires std::same_as<C, float>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::GetVLineCrossPoints(const TPoint& q, int* pnCross,
                                                                    CrossArray** ppCross) const {
    return Search(pnCross, ppCross, [&](auto record) {
        const TPoint* p = m_pBuf.get();
        const auto test = [&](int i) {
            const TPoint& a = p[size_t(i)];
            const TPoint& b = p[size_t(i) + 1];
            if (q.x < std::min(a.x, b.x) || q.x > std::max(a.x, b.x) || a.x == b.x || a == q || b == q)
                return true;
            TCoord y = 0;
            return TLine(a, b).GetYAxesValue(q.x, &y, 0) && record(TPoint(q.x, y), a, i);
        };
        // Nearly every segment lies beside the line: the segments whose x range may hold q.x are
        // picked out 32 at a time without a branch (a point that is no number always passes, to
        // the full test), and only those are tested as above.
        static_assert(sizeof(TPoint) == 2 * sizeof(float), "points are x, y pairs");
        const TCoord qx = q.x;
        const int segments = m_nCount - 1;
        int i = 0;
        for (; i + 32 <= segments; i += 32) {
            const std::uint32_t mask = polyline::SegmentsAboutX(&p[size_t(i)].x, qx);
            for (std::uint32_t m = mask; m; m &= m - 1)
                if (!test(i + std::countr_zero(m)))
                    return false;
        }
        for (; i < segments; ++i)
            if (!test(i))
                return false;
        return true;
    });
}

template <class TPoint, class TCoord, class TRect, class TLine> template <class C>
requires std::same_as<C, float>
int CPolylineBuf<TPoint, TCoord, TRect, TLine>::GetLineCrossPoints(const TLine& line, int* pnCross,
                                                                   CrossArray** ppCross) const {
    return Search(pnCross, ppCross, [&](auto record) {
        const bool closed = m_nCount > 0 && m_pBuf[0] == m_pBuf[size_t(m_nCount) - 1];
        // The crossing test begins with the boxes: a segment whose box lies apart from the
        // line's is passed over here, with the same comparisons, without making the segment.
        const TCoord lx0 = std::min(line.m_ptStart.x, line.m_ptEnd.x),
                     lx1 = std::max(line.m_ptStart.x, line.m_ptEnd.x);
        const TCoord ly0 = std::min(line.m_ptStart.y, line.m_ptEnd.y),
                     ly1 = std::max(line.m_ptStart.y, line.m_ptEnd.y);
        const TPoint* p = m_pBuf.get();
        const auto test = [&](int i) {
            const TPoint& a = p[size_t(i) - 1];
            const TPoint& b = p[size_t(i)];
            if (std::max(a.x, b.x) < lx0 || lx1 < std::min(a.x, b.x) || std::max(a.y, b.y) < ly0 ||
                ly1 < std::min(a.y, b.y))
                return true;
            const TLine seg(a, b);
            TPoint c;
            if (!seg.isCrossTwoLines(line, &c))
                return true;
            if (closed && c == seg.m_ptStart && c == m_pBuf[0])
                return true; // counted at the closing segment's end
            return bool(record(c, seg.m_ptStart, i - 1));
        };
        // Nearly every segment's box lies apart from the line's: the segments whose boxes may
        // meet it are picked out 32 at a time without a branch, and only those are tested as
        // above, in their order.
        static_assert(sizeof(TPoint) == 2 * sizeof(float), "points are x, y pairs");
        const int segments = m_nCount - 1;
        int first = 0; // of the segment from point first to first + 1
        for (; first + 32 <= segments; first += 32) {
            const std::uint32_t mask = polyline::SegmentsAboutBox(&p[size_t(first)].x, lx0, lx1, ly0, ly1);
            for (std::uint32_t m = mask; m; m &= m - 1)
                if (!test(first + std::countr_zero(m) + 1))
                    return false;
        }
        for (; first < segments; ++first)
            if (!test(first + 1))
                return false;
        return true;
    });
}

// A polyline buffer has no archive form: an array of them that is asked to store or load raises
// the not-supported exception.
template <> void SerializeElements<CPolylineBufI>(CArchive& ar, CPolylineBufI* elements, INT_PTR count);
template <> void SerializeElements<CPolylineBufF>(CArchive& ar, CPolylineBufF* elements, INT_PTR count);

extern template class CNrtP<CPoint>;
extern template class CNrtP<CFPoint>;
extern template class CPolylineBuf<CPoint, int, CRect, CLLine>;
extern template class CPolylineBuf<CFPoint, float, CFRect, CFLine>;
// The members of one instantiation only are member templates, which the class instantiations
// above leave out (a class instantiation that took them would need their bodies to compile for
// both coordinate types), so they are instantiated by name.
extern template int CPolylineBufI::BezierTo<int>(int, int, int, int, int, int);
extern template int CPolylineBufF::GetVLineCrossPoints<float>(const CFPoint&, int*, CNrtP<CFPoint>**) const;
extern template int CPolylineBufF::GetLineCrossPoints<float>(const CFLine&, int*, CNrtP<CFPoint>**) const;
