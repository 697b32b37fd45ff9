// Run types 4 and 5 (equal stitches between the kept turns, refined where they cut a corner): their
// needle points handed to a sink, so that the run spacing puts them into a list and a run segment
// lays them straight as needle points, without a list between.
#pragma once

#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/model/internal/PointMath.h"

#include "geometry/EMath.h"
#include "geometry/FPoint.h"

#include "platform/core/base/Hypot.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace EqualIntervalRun {

// A turn of 60 degrees or more: the cosine of the angle between the two edges seen from the
// vertex is at least -0.5.
inline constexpr float sharpTurnCos = -0.5f;
// Halving a stitch toward the line ends long before this; it only bounds the recursion when the
// points are not finite.
inline constexpr int maxRefineDepth = 64;
// Stretches of up to this many edges keep their edge lengths from the first pass for the walk on
// the stack; longer ones (a stippling's path turns sharply a few times in hundreds of edges) in a
// block of their own, and measure them again only when no block can be had.
inline constexpr int cachedEdges = 128;

// Whether the vertex b between a and c is kept as a needle point, measured: the cosine of the
// angle between b->a and b->c, rounded to float, at least sharpTurnCos. An edge of no length
// keeps nothing.
inline bool KeptTurnMeasured(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
    const float ux = a.x - b.x, uy = a.y - b.y;
    const float vx = c.x - b.x, vy = c.y - b.y;
    const double lu = Hypot(double(ux), double(uy)), lv = Hypot(double(vx), double(vy));
    if (lu == 0 || lv == 0)
        return false;
    const float dot = ux * vx + uy * vy;
    const float cosine = float(double(dot) / (lu * lv));
    return cosine >= sharpTurnCos;
}

// The same answer, mostly without the two lengths and the division. A dot product of 0 or more
// gives a cosine of 0 or more. Below 0, four times its square against the product of the squared
// lengths tells the cosine from -0.5 unless they lie within 2^-20 of each other: the squares of
// the float differences are exact in double and their sums and product round by a few units in
// the 53rd bit, the measured cosine errs by as little, and a cosine rounds to float -0.5 only
// within 2^-25 of it. Only that near tie, an edge of no length and coordinates not finite are
// measured.
//
// lu2 is the squared length of a - b as EdgeSquare gives it; lv2 gets that of c - b, which is the
// next vertex's lu2 (the float differences only change sign), so that a walk along a path squares
// each edge once.
inline double EdgeSquare(const CFPoint& a, const CFPoint& b) {
    const float ux = a.x - b.x, uy = a.y - b.y;
    return double(ux) * double(ux) + double(uy) * double(uy);
}
//
// KeptTurnQuick gives 1 for kept, 0 for not and -1 where only measuring tells.
[[gnu::always_inline]] inline int KeptTurnQuick(const CFPoint& a, const CFPoint& b, const CFPoint& c, double lu2,
                                                double& lv2) {
    const float ux = a.x - b.x, uy = a.y - b.y;
    const float vx = c.x - b.x, vy = c.y - b.y;
    const float dot = ux * vx + uy * vy;
    lv2 = double(vx) * double(vx) + double(vy) * double(vy);
    const double q = lu2 * lv2;
    if (q > 0 && q <= 0x1p900 && std::fabs(dot) <= FLT_MAX) {
        if (dot >= 0)
            return 1;
        const double d2 = 4.0 * double(dot) * double(dot);
        if (d2 < q * (1.0 - 0x1p-20))
            return 1;
        if (d2 > q * (1.0 + 0x1p-20))
            return 0;
    }
    return -1;
}
inline bool KeptTurnAfter(const CFPoint& a, const CFPoint& b, const CFPoint& c, double lu2, double& lv2) {
    const int quick = KeptTurnQuick(a, b, c, lu2, lv2);
    return quick >= 0 ? quick != 0 : KeptTurnMeasured(a, b, c);
}
inline bool KeptTurn(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
    double lv2 = 0;
    return KeptTurnAfter(a, b, c, EdgeSquare(a, b), lv2);
}

// The edge lengths as Distance measures them.
struct MeasuredLength {
    double operator()(const CFPoint& a, const CFPoint& b) const { return Distance(a, b); }
};

// What the runs of one walk keep from stretch to stretch: room for a stretch's edge lengths,
// turns and needle points, grown to the longest stretch, and the lengths of the differences met
// last. With it the loops over a stretch call nothing (a call would put their running values to
// memory and back each time round); a room that cannot be had is null, and the stretch is laid
// without it.
//
// A stippling's path turns its corners in the same few steps, in all four directions, hundreds of
// times: its lengths are kept by the sizes of the two differences, which are all that Distance
// looks at (it measures their absolute values), so that a step met again in any direction is
// looked up instead of taking a root and the exact length's correction. A slot is picked by a
// mix of all the bits of both sizes rounded to float (the low bits of whole numbers' differences
// are all zero), and holds the two sizes themselves, which both compare with at once: only equal
// sizes take its length, however the rounding picked the slot. One that holds others is measured
// and overwritten.
class RunScratch {
public:
    // Not defaulted: made as a value, the rooms would be zeroed first. The kept lengths start
    // with a key no absolute value has (its sign bit set).
    RunScratch() {
        for (KeptLength& kept : m_kept)
            kept = KeptLength{{-1.0, -1.0}, 0.0};
    }
    RunScratch(const RunScratch&) = delete;
    RunScratch& operator=(const RunScratch&) = delete;

    // Distance(a, b), bit for bit.
    [[gnu::always_inline]] double operator()(const CFPoint& a, const CFPoint& b) {
#if defined(__SSE2__)
        return Kept(Differences(Widened(a), Widened(b)));
#else
        const double x = std::fabs(double(b.x) - double(a.x)), y = std::fabs(double(b.y) - double(a.y));
        KeptLength& kept = m_kept[Slot(std::uint64_t(std::bit_cast<std::uint32_t>(float(x))) |
                                       std::uint64_t(std::bit_cast<std::uint32_t>(float(y))) << 32)];
        if (kept.size[0] == x && kept.size[1] == y)
            return kept.length;
        const double length = Hypot(x, y);
        kept = KeptLength{{x, y}, length};
        return length;
#endif
    }
    // The lengths of the edges from .. to into lengths, each Distance(p[i], p[i + 1]) bit for bit,
    // and their sum, added up in order as they are measured. Each point is widened once, for the
    // edge it ends and the one it starts. Out of line: inside the run's loop its values would
    // not all stay in registers.
    [[gnu::noinline]] double Lengths(const CFPoint* p, int from, int to, double* lengths) {
        double sum = 0;
#if defined(__SSE2__)
        __m128d before = Widened(p[from]);
        for (int i = from; i < to; ++i) {
            const __m128d next = Widened(p[i + 1]);
            const double length = Kept(Differences(before, next));
            lengths[i - from] = length;
            sum += length;
            before = next;
        }
#else
        for (int i = from; i < to; ++i) {
            const double length = (*this)(p[i], p[i + 1]);
            lengths[i - from] = length;
            sum += length;
        }
#endif
        return sum;
    }
    double* EdgeRoom(int count) { return count <= kFew ? m_fewEdges : Room(m_edges, m_edgeRoom, count); }
    // The points are made as they are laid (placed into the room's bytes).
    CFPoint* NeedleRoom(int count) {
        return count <= kFew ? reinterpret_cast<CFPoint*>(m_fewNeedles) : Room(m_needles, m_needleRoom, count);
    }
    int* TurnRoom(int count) { return count <= kFew ? m_fewTurns : Room(m_turns, m_turnRoom, count); }

private:
    template <class T> static T* Room(std::unique_ptr<T[]>& room, int& size, int count) {
        if (count > size) {
            room.reset(new (std::nothrow) T[size_t(count)]);
            size = room ? count : 0;
        }
        return room.get();
    }

    // A stretch of this many edges or points (a stippling's of a few hundred) takes no block.
    static constexpr int kFew = 1024;
    // A stippling's corners step in a handful of sizes (each in both orders), its straight
    // stretches in a few dozen lengths: room enough that hardly any push each other out (a path
    // meets each of its few dozen sizes once before it is kept, and about as often again where
    // half the room left them to share slots).
    static constexpr int kKeptBits = 7;
    struct alignas(16) KeptLength {
        double size[2]; // the two absolute differences (-1 in a slot not yet used)
        double length;
    };
    // The slot of the two sizes rounded to float, x in the low half of the key.
    static std::size_t Slot(std::uint64_t key) {
        constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
        return std::size_t((key * mix) >> (64 - kKeptBits));
    }
#if defined(__SSE2__)
    [[gnu::always_inline]] static __m128d Widened(const CFPoint& p) {
        static_assert(sizeof(CFPoint) == 2 * sizeof(float));
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p))));
    }
    // |b - a| of both coordinates, as Distance takes them.
    [[gnu::always_inline]] static __m128d Differences(__m128d a, __m128d b) {
        return _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(b, a));
    }
    [[gnu::always_inline]] double Kept(__m128d d) {
        std::uint64_t key = 0;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&key), _mm_castps_si128(_mm_cvtpd_ps(d)));
        KeptLength& kept = m_kept[Slot(key)];
        if (_mm_movemask_pd(_mm_cmpeq_pd(d, _mm_load_pd(kept.size))) == 3)
            return kept.length;
        const double length = Hypot(_mm_cvtsd_f64(d), _mm_cvtsd_f64(_mm_unpackhi_pd(d, d)));
        _mm_store_pd(kept.size, d);
        kept.length = length;
        return length;
    }
#endif
    KeptLength m_kept[std::size_t(1) << kKeptBits];
    double m_fewEdges[kFew];
    int m_fewTurns[kFew];
    alignas(CFPoint) unsigned char m_fewNeedles[kFew * sizeof(CFPoint)];
    std::unique_ptr<double[]> m_edges;
    std::unique_ptr<CFPoint[]> m_needles;
    std::unique_ptr<int[]> m_turns;
    int m_edgeRoom = 0, m_needleRoom = 0, m_turnRoom = 0;
};

// A list as the sink: Add appends, Last gives the last point when there is one.
struct ListSink {
    CFPoints* out;
    void Add(const CFPoint& p) { out->Add(p); }
    bool Last(CFPoint& p) const {
        if (out->GetSize() == 0)
            return false;
        p = (*out)[out->GetSize() - 1];
        return true;
    }
};

// Whether points lie the tolerance or more from the line through a and b, as DistanceFromLine
// measures them: |cross| / Distance(a, b) >= tolerance. Mostly without the length and the
// division: the squared cross product against the tolerance squared times the plain squared length
// (of the same differences that the length is taken of) decides unless they lie within 2^-30 of
// each other, far beyond the few units in the 53rd bit by which the squares, the length and the
// quotient round. Only that near tie, a line of no length and values out of range are measured;
// squares too small to keep their precision lie far below any tolerance in range.
class LineDistance {
public:
    LineDistance(const CFPoint& a, const CFPoint& b, double tolerance) : m_a(a), m_b(b), m_tol(tolerance) {
        const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
        const double square = dx * dx + dy * dy;
        if (square >= 0x1p-600 && square <= 0x1p600 && tolerance >= 0x1p-100 && tolerance <= 0x1p100) {
            const double reach = tolerance * tolerance * square;
            m_below = reach * (1.0 - 0x1p-30);
            m_above = reach * (1.0 + 0x1p-30);
        }
    }
    bool Far(const CFPoint& c) const {
        const double cross = Cross(c);
        const double square = cross * cross;
        if (square < m_below)
            return false;
        if (square > m_above)
            return true;
        return Measured(cross) >= m_tol;
    }
    // Less than the tolerance from the line; neither this nor Far when the distance is not a number.
    bool Near(const CFPoint& c) const {
        const double cross = Cross(c);
        const double square = cross * cross;
        if (square < m_below)
            return true;
        if (square > m_above)
            return false;
        return Measured(cross) < m_tol;
    }

private:
    double Cross(const CFPoint& c) const {
        return std::fabs((double(m_b.x) - c.x) * (double(m_a.y) - c.y) - (double(m_a.x) - c.x) * (double(m_b.y) - c.y));
    }
    double Measured(double cross) const {
        const double length = Distance(m_a, m_b);
        if (length == 0)
            return 0;
        return cross / length;
    }

    CFPoint m_a, m_b;
    double m_tol;
    // Squared cross products below m_below are near, above m_above far; between them (and when
    // the squares are not trusted: -1 and infinity) they are measured.
    double m_below = -1.0, m_above = HUGE_VAL;
};

// The squares that NoneFar compares with, for one tolerance: no skipped vertex answers as near
// when the tolerance is out of the range that LineDistance trusts.
struct NearBounds {
    explicit NearBounds(double tolerance) {
        if (tolerance >= 0x1p-90 && tolerance <= 0x1p90) {
            m_half = tolerance * tolerance * 0.25;
            m_least = tolerance * tolerance * 0x1p-80;
        }
    }
    double m_half = -1.0;      // (tolerance / 2)^2
    double m_least = HUGE_VAL; // (tolerance * 2^-40)^2
};

// Whether Refine would find none of the vertices that the stitch from a to b skips the tolerance
// or more off its line, told without the line: each vertex within half the tolerance of a (so
// within that of the line), and the stitch longer than 2^-40 tolerances, which leaves the rounding
// of the cross products far too little to make up the other half. Refine adds nothing then and
// gives a. Most stitches of a run skip a vertex or two a fraction of the tolerance away.
inline bool NoneFar(const CFPoint& a, const CFPoint& b, const CFPoint* passed, int count, const NearBounds& bounds) {
    const double lx = double(b.x) - double(a.x), ly = double(b.y) - double(a.y);
    if (!(lx * lx + ly * ly > bounds.m_least))
        return false;
    for (int i = 0; i < count; ++i) {
        const double dx = double(passed[i].x) - double(a.x), dy = double(passed[i].y) - double(a.y);
        if (!(dx * dx + dy * dy <= bounds.m_half))
            return false;
    }
    return true;
}

// RefineRunStitch into a sink.
template <bool Triple, class Sink>
CFPoint Refine(const CFPoint& a, const CFPoint& b, const CFPoint* passed, int count, Sink& out, double tolerance,
               int depth) {
    if (count <= 0 || depth >= maxRefineDepth)
        return a;
    const LineDistance line(a, b, tolerance);
    bool far = false;
    for (int i = 0; i < count && !far; ++i)
        far = line.Far(passed[i]);
    if (!far)
        return a;

    // The middle of the polyline a, passed..., b, and how many passed vertices lie before it.
    const auto corner = [&](int i) { return i == 0 ? a : i > count ? b : passed[i - 1]; };
    double total = 0;
    for (int i = 0; i <= count; ++i)
        total += Distance(corner(i), corner(i + 1));
    const double half = total / 2;
    double acc = 0;
    int before = -1;
    CFPoint middle;
    for (int i = 0; i <= count; ++i) {
        const double len = Distance(corner(i), corner(i + 1));
        if (acc + len > half) {
            middle = InterpolateFPoint(corner(i), corner(i + 1), float((half - acc) / len));
            before = i;
            break;
        }
        acc += len;
    }
    if (before < 0 || line.Near(middle))
        return a;

    const CFPoint start = Refine<Triple>(a, middle, passed, before, out, tolerance, depth + 1);
    out.Add(middle);
    if constexpr (Triple) {
        out.Add(start);
        out.Add(middle);
    }
    return Refine<Triple>(middle, b, passed + before, count - before, out, tolerance, depth + 1);
}

// ExpandLinePartToRun_EqualInterval into a sink, for 0 <= from < to.
template <bool Triple, class Sink, class Length = MeasuredLength>
void EqualInterval(const CFPoint* p, int from, int to, float pitch, int bIncludeEnd, Sink& out, double tolerance,
                   Length&& measure = Length()) {
    pitch = WalkLimits::Pitch(pitch);
    constexpr bool scratch = requires { measure.EdgeRoom(1); };
    double few[scratch ? 1 : cachedEdges];
    std::unique_ptr<double[]> many;
    double* lengths = few;
    if constexpr (scratch) {
        lengths = measure.EdgeRoom(to - from);
    } else if (to - from > cachedEdges) {
        many.reset(new (std::nothrow) double[size_t(to - from)]);
        lengths = many.get();
    }
    const bool cached = lengths != nullptr;
    double length = 0;
    if (!cached) {
        for (int i = from; i < to; ++i)
            length += measure(p[i], p[i + 1]);
    } else if constexpr (scratch) {
        length = measure.Lengths(p, from, to, lengths);
    } else {
        // Added up as they are measured, in order: the sum's chain of additions waits on no
        // pass of its own.
        for (int i = from; i < to; ++i) {
            const double len = measure(p[i], p[i + 1]);
            lengths[i - from] = len;
            length += len;
        }
    }
    int n = CEMath::cell(float(length) / pitch);
    if (n < 1)
        n = 1; // a stretch of no length: only its end
    const double step = length / n;
    if constexpr (!Triple) {
        // Refining adds a point only where a vertex that a stitch skips lies the tolerance or more
        // off the stitch's line, so no farther from its start. A skipped vertex lies along the path
        // at most a step from the stitch's start, so no farther from it either, give or take the
        // float rounding of the points: a few units in the 24th bit of their size, which the
        // stretch's first point and length bound. A stretch whose steps stay well within the
        // tolerance (a stippling's 2 mm at its 10 mm) is laid without looking at its vertices,
        // as refining would lay it. (Not finite, the test fails and they are looked at.)
        const double size = std::fabs(double(p[from].x)) + std::fabs(double(p[from].y)) + 2.0 * length;
        if (step + size * 0x1p-20 < 0.5 * tolerance) {
            // The stitches' needle points, each given to put, the edges' lengths from lengthOf.
            const auto lay = [&](auto put, auto lengthOf) {
                double acc = 0;
                int k = 1;
                double at = step; // k * step
                for (int i = from; i < to; ++i) {
                    const double len = lengthOf(i);
                    if (at < acc + len) {
                        // The edge's ends held apart: the points put may lie where the compiler
                        // cannot tell them from the path's.
                        const CFPoint a = p[i], b = p[i + 1];
                        do {
                            const CFPoint q = InterpolateFPoint(a, b, float((at - acc) / len));
                            if (k != n || bIncludeEnd)
                                put(q);
                            ++k;
                            at = k * step;
                        } while (at < acc + len);
                    }
                    acc += len;
                }
                if (k == n && bIncludeEnd)
                    put(p[to]); // the last stitch falls on the end itself
            };
            // At most n needle points inside and the end: into the walk's room when there is one,
            // handed over together.
            CFPoint* room = nullptr;
            if constexpr (scratch)
                room = cached && n < (1 << 24) ? measure.NeedleRoom(n + 1) : nullptr;
            if (room) {
                CFPoint* next = room;
                lay([&](const CFPoint& q) { new (next++) CFPoint(q); }, [&](int i) { return lengths[i - from]; });
                const int count = int(next - room);
                if constexpr (requires { out.AddAllNear(room, count); }) {
                    // With the stretch's points and its length within the sink's near range
                    // (each point lies within the length of the first), each point laid lies
                    // within half a unit of its place along the path, a step from the one
                    // before: its rounded move from that one is at most the step and 2 units,
                    // which the sink need not measure while that is within its limit.
                    if (size < out.NearRange && step + 4.0 <= out.MoveLimit())
                        out.AddAllNear(room, count);
                    else
                        out.AddAll(room, count);
                } else if constexpr (requires { out.AddAll(room, count); }) {
                    out.AddAll(room, count);
                } else {
                    for (int j = 0; j < count; ++j)
                        out.Add(room[j]);
                }
                return;
            }
            lay([&](const CFPoint& q) { out.Add(q); },
                [&](int i) { return cached ? lengths[i - from] : measure(p[i], p[i + 1]); });
            return;
        }
    }
    const NearBounds bounds(tolerance);
    // The stitch from a to b refined where it skips vertices (the path points [begin, end)) that
    // may lie too far off it.
    const auto refined = [&](const CFPoint& a, const CFPoint& b, int begin, int end) {
        const int count = end - begin;
        if (count <= 0 || NoneFar(a, b, p + begin, count, bounds))
            return a;
        return Refine<Triple>(a, b, p + begin, count, out, tolerance, 0);
    };

    CFPoint prev = p[from], lastQ = p[from];
    double acc = 0;
    int k = 1;
    // The vertices passed since the last needle are the path points [passedBegin, passedEnd).
    int passedBegin = from + 1, passedEnd = from + 1;
    for (int i = from; i < to; ++i) {
        const double len = cached ? lengths[i - from] : measure(p[i], p[i + 1]);
        while (k * step < acc + len) {
            const CFPoint q = InterpolateFPoint(p[i], p[i + 1], float((k * step - acc) / len));
            const CFPoint r = refined(prev, q, passedBegin, passedEnd);
            if (k != n || bIncludeEnd) {
                out.Add(q);
                if (Triple && r != q) {
                    out.Add(r);
                    out.Add(q);
                }
            }
            prev = lastQ = q;
            passedBegin = passedEnd = i + 1;
            ++k;
        }
        acc += len;
        passedEnd = i + 2;
    }
    if (k == n) {
        // The last stitch falls on the end itself.
        const CFPoint q = p[to];
        const CFPoint r = refined(prev, q, passedBegin, passedEnd);
        if (Triple && r != q) {
            out.Add(q);
            out.Add(r);
        }
        if (bIncludeEnd)
            out.Add(q);
    } else if constexpr (Triple) {
        CFPoint tail;
        if (out.Last(tail) && tail != lastQ) {
            out.Add(lastQ);
            out.Add(tail);
        }
    }
}

// The vertices from + 1 .. to - 1 (to - from at least 2) that KeptTurnQuick does not answer "not
// kept" for, in order, into turns: i where it is kept, -i where only measuring tells. Gives their
// count. Two vertices at a time where the packed instructions are had: the same float and double
// operations in the same order, each rounded alike, so each answer is the one-by-one one; a pair
// with anything but two answers of "not kept" (a turn, a tie, an edge of no length, a point not
// finite) is answered again one by one. A path's vertices mostly turn gently.
//
// Before that, four vertices at a time in float, for the gentle ones: the dot product is
// KeptTurnQuick's own float, and where it is below 0 and four times its square, rounded once in
// float, exceeds the float product of the two squared lengths (within 2^-20 of the exact one) by
// 2^-8, it exceeds the exact product by far more than the 2^-20 by which KeptTurnQuick's double
// comparison answers "not kept". The squared lengths are held to where float keeps that
// precision, the dot product to finite values; any other four (a turn, a tie, a number out of
// range) are answered one by one.
inline int QuickTurns(const CFPoint* p, int from, int to, int* turns) {
    int count = 0;
    int i = from;
#if defined(__SSE2__)
    static_assert(sizeof(CFPoint) == 2 * sizeof(float));
    {
        const float* const f = reinterpret_cast<const float*>(p);
        const __m128 zero = _mm_setzero_ps(), four = _mm_set1_ps(4.0f), margin = _mm_set1_ps(1.0f + 0x1p-8f);
        const __m128 least = _mm_set1_ps(0x1p-60f), most = _mm_set1_ps(0x1p60f);
        const __m128 floatMost = _mm_set1_ps(FLT_MAX), sign = _mm_set1_ps(-0.0f);
        for (; i + 5 <= to; i += 4) {
            // The vertices i + 1 .. i + 4, two to a register, then x and y apart.
            const __m128 b0 = _mm_loadu_ps(f + 2 * (i + 1)), b1 = _mm_loadu_ps(f + 2 * (i + 3));
            const __m128 u0 = _mm_sub_ps(_mm_loadu_ps(f + 2 * i), b0),
                         u1 = _mm_sub_ps(_mm_loadu_ps(f + 2 * (i + 2)), b1);
            const __m128 v0 = _mm_sub_ps(_mm_loadu_ps(f + 2 * (i + 2)), b0),
                         v1 = _mm_sub_ps(_mm_loadu_ps(f + 2 * (i + 4)), b1);
            const __m128 ux = _mm_shuffle_ps(u0, u1, _MM_SHUFFLE(2, 0, 2, 0)),
                         uy = _mm_shuffle_ps(u0, u1, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 vx = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(2, 0, 2, 0)),
                         vy = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 dot = _mm_add_ps(_mm_mul_ps(ux, vx), _mm_mul_ps(uy, vy));
            const __m128 lu2 = _mm_add_ps(_mm_mul_ps(ux, ux), _mm_mul_ps(uy, uy));
            const __m128 lv2 = _mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy));
            const __m128 d2 = _mm_mul_ps(_mm_mul_ps(four, dot), dot);
            const __m128 q = _mm_mul_ps(lu2, lv2);
            const __m128 inRange = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(lu2, least), _mm_cmple_ps(lu2, most)),
                                              _mm_and_ps(_mm_cmpge_ps(lv2, least), _mm_cmple_ps(lv2, most)));
            const __m128 gentle =
                _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(dot, zero), _mm_cmpgt_ps(d2, _mm_mul_ps(q, margin))),
                           _mm_cmple_ps(_mm_andnot_ps(sign, dot), floatMost));
            if (_mm_movemask_ps(_mm_and_ps(inRange, gentle)) == 15)
                continue;
            double lu2One = EdgeSquare(p[i], p[i + 1]);
            for (int j = i; j < i + 4; ++j) {
                double next = 0;
                const int quick = KeptTurnQuick(p[j], p[j + 1], p[j + 2], lu2One, next);
                if (quick != 0)
                    turns[count++] = quick > 0 ? j + 1 : -(j + 1);
                lu2One = next;
            }
        }
    }
#endif
    // The first edge's square as the walk from the start would have it: the float differences of
    // an edge taken either way differ only in sign.
    double lu2 = EdgeSquare(p[i], p[i + 1]);
#if defined(__SSE2__)
    const __m128d zero = _mm_setzero_pd(), sign = _mm_set1_pd(-0.0), four = _mm_set1_pd(4.0);
    const __m128d most = _mm_set1_pd(0x1p900), floatMost = _mm_set1_pd(double(FLT_MAX));
    const __m128d above = _mm_set1_pd(1.0 + 0x1p-20);
    const float* const f = reinterpret_cast<const float*>(p);
    for (; i + 3 <= to; i += 2) {
        // The vertices i + 1 and i + 2: u = a - b and v = c - b of each, in lanes (x, y, x, y).
        const __m128 b = _mm_loadu_ps(f + 2 * (i + 1));
        const __m128 u = _mm_sub_ps(_mm_loadu_ps(f + 2 * i), b);
        const __m128 v = _mm_sub_ps(_mm_loadu_ps(f + 2 * (i + 2)), b);
        const __m128 products = _mm_mul_ps(u, v);
        const __m128 sums = _mm_add_ps(products, _mm_shuffle_ps(products, products, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128d dot = _mm_cvtps_pd(_mm_shuffle_ps(sums, sums, _MM_SHUFFLE(3, 1, 2, 0)));
        const __m128d v1 = _mm_cvtps_pd(v), v2 = _mm_cvtps_pd(_mm_movehl_ps(v, v));
        const __m128d s1 = _mm_mul_pd(v1, v1), s2 = _mm_mul_pd(v2, v2);
        const __m128d lv2 = _mm_add_pd(_mm_unpacklo_pd(s1, s2), _mm_unpackhi_pd(s1, s2));
        const __m128d q = _mm_mul_pd(_mm_unpacklo_pd(_mm_set_sd(lu2), lv2), lv2);
        const __m128d trusted = _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(q, zero), _mm_cmple_pd(q, most)),
                                           _mm_cmple_pd(_mm_andnot_pd(sign, dot), floatMost));
        const __m128d d2 = _mm_mul_pd(_mm_mul_pd(four, dot), dot);
        const __m128d notKept =
            _mm_and_pd(trusted, _mm_and_pd(_mm_cmplt_pd(dot, zero), _mm_cmpgt_pd(d2, _mm_mul_pd(q, above))));
        if (_mm_movemask_pd(notKept) != 3) {
            for (int j = i; j < i + 2; ++j) {
                double next = 0;
                const int quick = KeptTurnQuick(p[j], p[j + 1], p[j + 2], lu2, next);
                if (quick != 0)
                    turns[count++] = quick > 0 ? j + 1 : -(j + 1);
                lu2 = next;
            }
            continue;
        }
        lu2 = _mm_cvtsd_f64(_mm_unpackhi_pd(lv2, lv2));
    }
#endif
    for (; i <= to - 2; ++i) {
        double lv2 = 0;
        const int quick = KeptTurnQuick(p[i], p[i + 1], p[i + 2], lu2, lv2);
        if (quick != 0)
            turns[count++] = quick > 0 ? i + 1 : -(i + 1);
        lu2 = lv2;
    }
    return count;
}

// ExpandLinePartToRun_PreferIntervalEquality into a sink, for 0 <= from < to: each stretch between
// two kept turns sewn as soon as its end is found.
template <bool Triple, class Sink, class Length = MeasuredLength>
void PreferIntervalEquality(const CFPoint* p, int from, int to, float pitch, Sink& out, double tolerance,
                            Length&& measure = Length()) {
    pitch = WalkLimits::Pitch(pitch);
    if constexpr (requires { measure.TurnRoom(1); }) {
        // The turns found first, by a loop that calls nothing (which keeps the last square in a
        // register), those that only measuring tells marked negative and measured after; then the
        // stretches between the kept ones laid.
        int* turns = to - from >= 2 ? measure.TurnRoom(to - from - 1) : nullptr;
        if (turns) {
            const int count = QuickTurns(p, from, to, turns);
            int start = from;
            for (int j = 0; j < count; ++j) {
                const int at = turns[j] > 0 ? turns[j] : -turns[j];
                if (turns[j] < 0 && !KeptTurnMeasured(p[at - 1], p[at], p[at + 1]))
                    continue;
                EqualInterval<Triple>(p, start, at, pitch, 1, out, tolerance, measure);
                start = at;
            }
            EqualInterval<Triple>(p, start, to, pitch, 0, out, tolerance, measure);
            return;
        }
    }
    int start = from;
    double lu2 = to - from >= 2 ? EdgeSquare(p[from], p[from + 1]) : 0.0;
    for (int i = from; i <= to - 2; ++i) {
        double lv2 = 0;
        if (KeptTurnAfter(p[i], p[i + 1], p[i + 2], lu2, lv2)) {
            EqualInterval<Triple>(p, start, i + 1, pitch, 1, out, tolerance, measure);
            start = i + 1;
        }
        lu2 = lv2;
    }
    EqualInterval<Triple>(p, start, to, pitch, 0, out, tolerance, measure);
}

} // namespace EqualIntervalRun
