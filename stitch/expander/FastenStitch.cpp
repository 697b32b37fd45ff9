#include "stitch/expander/FastenStitch.h"

#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/model/Sew.h"
#include "stitch/model/internal/PointMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The integer forms look at this many points of a path end at most.
constexpr int integerFormPoints = 10;
// A first (last) stitch longer than this asks for full fasten stitches.
constexpr double firstFullOver = 25.0;
constexpr double lastFullOver = 50.0;
// Either of the first two stitches longer than this asks for short ones.
constexpr double shortOver = 4.0;
// The steps of a connecting run between design parts.
constexpr double connectStep = 20.0;

// The point k units from `from` toward `to`, which lies d away.
CFPoint Toward(const CFPoint& from, const CFPoint& to, double d, double k) {
    return CFPoint(float(from.x + k * (double(to.x) - from.x) / d),
                   float(from.y + k * (double(to.y) - from.y) / d));
}

CFPoint Midpoint(const CFPoint& a, const CFPoint& b) {
    return CFPoint(float((double(a.x) + b.x) / 2), float((double(a.y) + b.y) / 2));
}

// The three points that shape the fasten stitches at one path end, walking inward from it: p0
// the end, p1 the first point that differs from it, p2 the first that differs from p1 (p1 itself
// when none does).
struct Anchors {
    CFPoint p0, p1, p2;
    double d = 0;                               // |p1 - p0|
    const CFastenSteps::Steps* steps = nullptr; // along p1 - p0, when a maker keeps them
    // The point k units (3, 5, 6 or 9) from p0 toward p1.
    CFPoint Out(double k) const {
        if (!steps)
            return Toward(p0, p1, d, k);
        const int at = CFastenSteps::Index(k);
        return CFPoint(float(p0.x + steps->x[at]), float(p0.y + steps->y[at]));
    }
    // 3 units beyond p1 toward p2, or p2 when that is nearer: asked for only by short first
    // stitches, so not measured for every path end.
    CFPoint Reach() const {
        const double e = Distance(p1, p2);
        return e >= 3.0 ? Toward(p1, p2, e, 3.0) : p2;
    }
};

// A needle point as the expander rounds one.
CPoint Needle(const CFPoint& p) { return CPoint(RoundNeedleCoordinate(p.x), RoundNeedleCoordinate(p.y)); }

// Whole units small enough that a step of under 10 added to them and held as a float is off by
// far less than the margin that the kept whole steps leave (a float below 2^16 is within 2^-9).
constexpr float wholeReach = 32768.0f;
bool IsWholePoint(const CFPoint& p) {
    return std::fabs(p.x) <= wholeReach && std::fabs(p.y) <= wholeReach && p.x == std::trunc(p.x) &&
           p.y == std::trunc(p.y);
}
// How far from a half a step's fraction must lie for the whole step to hold.
constexpr double halfMargin = 1.0 / 128;

// The needle point k units (3, 5, 6 or 9) from p0 toward p1 (Anchors::Out rounded): from the kept
// whole step when p0 is a whole point and the step allows it.
template <class A> CPoint NeedleOut(const A& a, bool wholeStart, double k) {
    if (wholeStart && a.steps) {
        const int at = CFastenSteps::Index(k);
        if (a.steps->whole[at])
            return CPoint(LONG(a.p0.x) + a.steps->wx[at], LONG(a.p0.y) + a.steps->wy[at]);
    }
    return Needle(a.Out(k));
}

// With steps kept, the steps along p1 - p0 that the type's stitches take: all four for full ones,
// 3 units for short ones (and none for none).
template <class At> bool FindAnchors(int n, At at, Anchors& a, CFastenSteps* steps, FASTEN_TYPE type) {
    if (n < 2)
        return false;
    a.p0 = at(0);
    int i = 1;
    while (i < n && at(i) == a.p0)
        ++i;
    if (i == n)
        return false;
    a.p1 = at(i);
    a.p2 = a.p1;
    for (++i; i < n; ++i) {
        if (at(i) != a.p1) {
            a.p2 = at(i);
            break;
        }
    }
    if (steps) {
        a.steps = &steps->Along(double(a.p1.x) - double(a.p0.x), double(a.p1.y) - double(a.p0.y),
                                type == FastenFull);
        a.d = a.steps->d;
    } else {
        a.d = Distance(a.p0, a.p1);
    }
    return true;
}

FASTEN_TYPE Decide(const CFPoints& pts, double fullOver) {
    const int n = int(pts.GetSize());
    if (n < 2)
        return FastenNone;
    const int count = n - 1 < 4 ? n - 1 : 4;
    double len[4] = {};
    for (int i = 0; i < count; ++i)
        len[i] = Distance(pts[i], pts[i + 1]);
    for (int i = 0; i < count; ++i)
        if (len[i] > fullOver)
            return FastenFull;
    if (len[0] > shortOver || (count > 1 && len[1] > shortOver))
        return FastenShort;
    return FastenNone;
}

CFPoints ToFloat(const CPoints& path, int first, int count) {
    CFPoints out;
    out.SetSize(count);
    for (int i = 0; i < count; ++i) {
        CPoint p;
        path.GetAt(first + i, &p);
        out[i] = CFPoint(float(p.x), float(p.y));
    }
    return out;
}

CFPoints FirstPoints(const CPoints& path) {
    const int n = path.GetSize();
    return ToFloat(path, 0, n < integerFormPoints ? n : integerFormPoints);
}

CFPoints LastPoints(const CPoints& path) {
    const int n = path.GetSize(), count = n < integerFormPoints ? n : integerFormPoints;
    return ToFloat(path, n - count, count);
}

void ToIntegers(const CFPoints& pts, CPoints& out) {
    out.SetSize(int(pts.GetSize()));
    for (int i = 0; i < int(pts.GetSize()); ++i)
        out.SetAt(i, CEMath::round(pts[i].x), CEMath::round(pts[i].y));
}

CPoint PointAt(const CPoints& pts, int i) {
    CPoint p;
    pts.GetAt(i, &p);
    return p;
}

// From a to b in equal steps of at most 20 units, both ends included.
CPoints ConnectingRun(const CPoint& a, const CPoint& b) {
    const double dist = Hypot(double(b.x) - a.x, double(b.y) - a.y);
    int k = CEMath::cell(dist / connectStep);
    if (k == 0)
        k = 1;
    CPoints run;
    run.Add(a);
    for (int i = 1; i <= k; ++i) {
        const float t = float(i) / float(k);
        run.Add(CEMath::round((1.0f - t) * float(a.x) + t * float(b.x)),
                CEMath::round((1.0f - t) * float(a.y) + t * float(b.y)));
    }
    return run;
}

void AppendSegment(CSew& sew, const CSewSeg& like, const CPoints& points) {
    sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, like.GetColor(), points, like.GetCut()));
}

} // namespace

FASTEN_TYPE DecideFirstFastenStitcType(const CFPoints& path) {
    return Decide(path, firstFullOver);
}

FASTEN_TYPE DecideFirstFastenStitcType(const CPoints& path) {
    return Decide(FirstPoints(path), firstFullOver);
}

FASTEN_TYPE DecideLastFastenStitcType(const CFPoints& reversedEnd) {
    return Decide(reversedEnd, lastFullOver);
}

FASTEN_TYPE DecideLastFastenStitcType(const CPoints& path) {
    CFPoints end = LastPoints(path);
    for (INT_PTR i = 0, j = end.GetSize() - 1; i < j; ++i, --j)
        std::swap(end[i], end[j]);
    return Decide(end, lastFullOver);
}

const CFastenSteps::Steps& CFastenSteps::Along(double dx, double dy, bool all) {
    // Measured as Distance and Toward measure them: the length, then k times the difference
    // over it.
    const auto measure = [](Steps& steps, double k) {
        const int at = Index(k);
        steps.x[at] = k * steps.dx / steps.d;
        steps.y[at] = k * steps.dy / steps.d;
        // Point p plus step s rounds to p plus the nearest whole of s when s's fraction is clear of
        // a half: the float sum lies within 2^-9 of p + s, never across a half.
        const auto clear = [](double v) {
            return std::isfinite(v) && std::fabs(v - std::floor(v) - 0.5) > halfMargin;
        };
        steps.whole[at] = clear(steps.x[at]) && clear(steps.y[at]);
        steps.wx[at] = steps.whole[at] ? int(std::floor(steps.x[at] + 0.5)) : 0;
        steps.wy[at] = steps.whole[at] ? int(std::floor(steps.y[at] + 0.5)) : 0;
    };
    const auto complete = [&measure](Steps& steps) {
        for (const double k : {5.0, 6.0, 9.0})
            measure(steps, k);
        steps.allWhole = steps.whole[0] && steps.whole[1] && steps.whole[2] && steps.whole[3];
        steps.complete = true;
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (int i = 0; i < m_nUsed; ++i)
        if (bits(m_Steps[i].dx) == bits(dx) && bits(m_Steps[i].dy) == bits(dy)) {
            if (all && !m_Steps[i].complete)
                complete(m_Steps[i]);
            return m_Steps[i];
        }
    Steps& steps = m_Steps[m_nNext];
    m_nNext = (m_nNext + 1) % kKept;
    if (m_nUsed < kKept)
        ++m_nUsed;
    steps.dx = dx;
    steps.dy = dy;
    steps.d = Hypot(dx, dy);
    steps.allWhole = false;
    steps.complete = false;
    measure(steps, 3.0);
    if (all)
        complete(steps);
    return steps;
}

namespace {

// The fasten stitches' cases at one path end, by its anchors, the points made by `m`: the float
// points themselves, or needle points. The first end's, walking inward from the path's start.
template <class Maker> void FirstFastenCases(const Anchors& a, FASTEN_TYPE type, Maker& m) {
    if (type == FastenShort) {
        const auto q = a.d >= 3.0 ? m.Out(3.0) : m.Vertex(a.p1);
        m.Add(m.Start());
        m.Add(m.Start());
        m.Add(q);
    } else if (type == FastenFull) {
        if (a.d >= 9.0) {
            m.Add(m.Start());
            for (double k : {3.0, 6.0, 9.0, 5.0})
                m.Add(m.Out(k));
        } else if (a.d > 4.0) {
            const auto mid = m.At(Midpoint(a.p0, a.p1));
            const auto p1 = m.Vertex(a.p1);
            for (const auto& p : {m.Start(), mid, p1, mid})
                m.Add(p);
        } else {
            const auto p1 = m.Vertex(a.p1);
            for (const auto& p : {m.Start(), p1, m.At(a.Reach()), p1})
                m.Add(p);
        }
    }
}

// The last end's, walking inward from the path's end.
template <class Maker> void LastFastenCases(const Anchors& a, FASTEN_TYPE type, Maker& m) {
    if (type == FastenShort) {
        m.Add(a.d >= 3.0 ? m.Out(3.0) : m.Vertex(a.p1));
        m.Add(m.Start());
    } else if (type == FastenFull) {
        if (a.d >= 6.0) {
            const auto s = m.Out(3.0), t = m.Out(6.0);
            for (const auto& p : {s, t, s, m.Start()})
                m.Add(p);
        } else {
            const auto p1 = m.Vertex(a.p1);
            for (const auto& p : {p1, m.At(a.Reach()), p1, m.Start()})
                m.Add(p);
        }
    }
}

// The points as they are.
struct FloatMaker {
    const Anchors& a;
    FastenPoints& out;
    CFPoint Start() const { return a.p0; }
    CFPoint Out(double k) const { return a.Out(k); }
    static CFPoint At(const CFPoint& p) { return p; }
    static CFPoint Vertex(const CFPoint& p) { return p; }
    void Add(const CFPoint& p) { out.Add(p); }
};

// The points rounded as needle points; from a whole-unit end most come from the kept whole steps
// without a float sum to round (NeedleOut).
struct NeedleMaker {
    NeedleMaker(const Anchors& anchors, FastenNeedles& points)
        : a(anchors), out(points), whole(IsWholePoint(anchors.p0)),
          start(whole ? CPoint(LONG(anchors.p0.x), LONG(anchors.p0.y)) : Needle(anchors.p0)) {}
    const Anchors& a;
    FastenNeedles& out;
    const bool whole;
    const CPoint start;
    // Whether the points so far lie at fixed offsets from the start (CFastenSteps::Fixed).
    mutable bool fixed = whole;
    CPoint Start() const { return start; }
    CPoint Out(double k) const {
        fixed = fixed && a.steps && a.steps->whole[CFastenSteps::Index(k)];
        return NeedleOut(a, whole, k);
    }
    // A point worked out from the path's, rounded.
    CPoint At(const CFPoint& p) const {
        fixed = false;
        return Needle(p);
    }
    // A point of the path itself.
    CPoint Vertex(const CFPoint& p) const {
        fixed = fixed && IsWholePoint(p);
        return Needle(p);
    }
    void Add(const CPoint& p) { out.p[out.count++] = p; }
};

} // namespace

void GetFirstFastenPoints(const CFPoint* path, int count, FASTEN_TYPE type, FastenPoints& out, CFastenSteps* steps) {
    out.count = 0;
    Anchors a;
    if (!FindAnchors(
            count, [&](int i) { return path[i]; }, a, steps, type))
        return;
    FloatMaker m{a, out};
    FirstFastenCases(a, type, m);
}

void GetLastFastenPoints(const CFPoint* path, int count, FASTEN_TYPE type, FastenPoints& out, CFastenSteps* steps) {
    out.count = 0;
    Anchors a;
    if (!FindAnchors(
            count, [&](int i) { return path[count - 1 - i]; }, a, steps, type))
        return;
    FloatMaker m{a, out};
    LastFastenCases(a, type, m);
}

void GetFirstFastenNeedles(const CFPoint* path, int count, FASTEN_TYPE type, FastenNeedles& out,
                           CFastenSteps* steps) {
    out.count = 0;
    Anchors a;
    if (!FindAnchors(
            count, [&](int i) { return path[i]; }, a, steps, type))
        return;
    NeedleMaker m(a, out);
    // The usual case of a whole-unit path with long first stitches (a cross's arm), its steps
    // written out directly: the points FirstFastenCases gives, without a test a point.
    if (m.whole && a.steps && a.steps->allWhole && type == FastenFull && a.d >= 9.0) {
        const CFastenSteps::Steps& w = *a.steps;
        const auto at = [&](double k) {
            const int i = CFastenSteps::Index(k);
            return CPoint(m.start.x + w.wx[i], m.start.y + w.wy[i]);
        };
        out.p[0] = m.start;
        out.p[1] = at(3.0);
        out.p[2] = at(6.0);
        out.p[3] = at(9.0);
        out.p[4] = at(5.0);
        out.count = 5;
        return;
    }
    FirstFastenCases(a, type, m);
    if (steps && !m.fixed)
        steps->NotFixed();
}

void GetLastFastenNeedles(const CFPoint* path, int count, FASTEN_TYPE type, FastenNeedles& out,
                          CFastenSteps* steps) {
    out.count = 0;
    Anchors a;
    if (!FindAnchors(
            count, [&](int i) { return path[count - 1 - i]; }, a, steps, type))
        return;
    NeedleMaker m(a, out);
    // The same for the last end's long stitches: the points LastFastenCases gives.
    if (m.whole && a.steps && a.steps->allWhole && type == FastenFull && a.d >= 6.0) {
        const CFastenSteps::Steps& w = *a.steps;
        const int i3 = CFastenSteps::Index(3.0), i6 = CFastenSteps::Index(6.0);
        out.p[0] = CPoint(m.start.x + w.wx[i3], m.start.y + w.wy[i3]);
        out.p[1] = CPoint(m.start.x + w.wx[i6], m.start.y + w.wy[i6]);
        out.p[2] = out.p[0];
        out.p[3] = m.start;
        out.count = 4;
        return;
    }
    LastFastenCases(a, type, m);
    if (steps && !m.fixed)
        steps->NotFixed();
}

void GetFirstFastenPoints(const CFPoints& path, FASTEN_TYPE type, CFPoints& out) {
    FastenPoints f;
    GetFirstFastenPoints(path.GetData(), int(path.GetSize()), type, f);
    out.RemoveAll();
    for (int i = 0; i < f.count; ++i)
        out.Add(f.p[i]);
}

void GetLastFastenPoints(const CFPoints& path, FASTEN_TYPE type, CFPoints& out) {
    FastenPoints f;
    GetLastFastenPoints(path.GetData(), int(path.GetSize()), type, f);
    out.RemoveAll();
    for (int i = 0; i < f.count; ++i)
        out.Add(f.p[i]);
}

void GetFirstFastenPoints(const CPoints& path, FASTEN_TYPE type, CPoints& out) {
    CFPoints f;
    GetFirstFastenPoints(FirstPoints(path), type, f);
    ToIntegers(f, out);
}

void GetLastFastenPoints(const CPoints& path, FASTEN_TYPE type, CPoints& out) {
    CFPoints f;
    GetLastFastenPoints(LastPoints(path), type, f);
    ToIntegers(f, out);
}

void CalcFastenStitch(const CSew& sew, STOP_PATTERN stop, CPoint prevEnd, CPoint nextStart, int bConnectPrev,
                      int bConnectNext, CSew& startStitches, CSew& endStitches, int* pConnected) {
    if (pConnected)
        *pConnected = 0;
    if (sew.GetSize() == 0)
        return;

    const CSewSeg first = sew.GetAt(0);
    const CPoints firstPoints = first.GetPoints();
    if (first.GetType() == SewSegStitch && firstPoints.GetSize() > 1) {
        const CPoint start = PointAt(firstPoints, 0);
        if (stop == StopBothEnds || stop == StopStartOnly) {
            CPoints f;
            GetFirstFastenPoints(firstPoints, DecideFirstFastenStitcType(firstPoints), f);
            if (f.GetSize() > 0) {
                f.Add(start);
                AppendSegment(startStitches, first, f);
            }
        } else if (bConnectPrev && prevEnd != start) {
            AppendSegment(startStitches, first, ConnectingRun(prevEnd, start));
            if (pConnected)
                *pConnected = 1;
        }
    }

    const CSewSeg last = sew.GetAt(sew.GetSize() - 1);
    const CPoints lastPoints = last.GetPoints();
    if (last.GetType() == SewSegStitch && lastPoints.GetSize() > 1) {
        const CPoint end = PointAt(lastPoints, lastPoints.GetSize() - 1);
        if (stop == StopBothEnds || stop == StopEndOnly) {
            CPoints f;
            GetLastFastenPoints(lastPoints, DecideLastFastenStitcType(lastPoints), f);
            if (f.GetSize() > 0) {
                f.InsertAt(0, end);
                AppendSegment(endStitches, last, f);
            }
        } else if (bConnectNext && nextStart != end) {
            AppendSegment(endStitches, last, ConnectingRun(end, nextStart));
        }
    }
}
