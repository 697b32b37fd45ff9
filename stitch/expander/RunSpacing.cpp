/*
 * Places needle points along stretches of a path by the spacing rule that the run type selects,
 * and builds the parts of a route from them. ExpandPathPartToRun and ExpandPathPartToTriple look a
 * part code up in a table; RunPart turns the entry into an index range, has a callback place the
 * inner points and adds the range's end points itself when asked. Stretches are filled in path
 * order whatever the part's direction, and RunPart reverses the result for a backward part.
 */
#include "stitch/expander/RunSpacing.h"

#include "stitch/expander/internal/EqualIntervalRun.h"
#include "stitch/expander/internal/NearlyStraightRun.h"
#include "stitch/expander/internal/StraightRun.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <vector>

namespace {

// A skipped vertex may lie this far off a stitch of the shrinking pitch.
constexpr float shrinkTolerance = 5.0f;

// At least one edge is needed, so a stretch of a single point yields nothing.
bool ValidStretch(const CFPoints& path, int from, int to) {
    return path.GetSize() >= 2 && from >= 0 && to < path.GetSize() && from < to;
}

double StretchLength(const CFPoint* p, int from, int to) {
    double length = 0;
    for (int i = from; i < to; ++i)
        length += Distance(p[i], p[i + 1]);
    return length;
}

// The equal steps of the shrinking pitch over the stretch. With check, false as soon as a skipped
// vertex lies too far off its stitch; otherwise every needle but the last goes to out.
bool ShrinkWalk(const CFPoint* p, int from, int to, double length, float pitch, bool check, CFPoints* out) {
    // length must be above 0, which ExpandLinePartToRun_ShrinkPitch checks first. A length of 90
    // at pitch 30 gives 3 steps of 30, with needles added at 30 and 60.
    const int n = CEMath::cell(length / pitch);
    const double step = length / n;
    // acc is the path length up to p[i] and k the number of the next needle, which lies at k *
    // step from the start of the stretch.
    double acc = 0;
    int k = 1;
    CFPoint prev = p[from];
    std::vector<CFPoint> passed;
    for (int i = from; i < to; ++i) {
        const double len = Distance(p[i], p[i + 1]);
        // An edge may take several needles or none. An edge of zero length is never entered,
        // because the edge before it left k * step at or above acc; so the division by len is not
        // reached with 0.
        while (k * step < acc + len) {
            const CFPoint q = InterpolateFPoint(p[i], p[i + 1], float((k * step - acc) / len));
            if (check) {
                // passed holds the vertices crossed since the last needle, which the stitch from
                // prev to q would cut off.
                const CFPointOnSeg onStitch(prev, q, shrinkTolerance);
                for (const CFPoint& v : passed)
                    if (!onStitch.Holds(v))
                        return false;
            } else if (k != n) {
                // The strict comparison normally stops before needle n, the end of the stretch,
                // but rounding in the summed lengths can let it through. It is dropped here
                // because the end point belongs to the caller.
                out->Add(q);
            }
            prev = q;
            passed.clear();
            ++k;
        }
        acc += len;
        // The vertex joins the list once the needles on its edge are placed, so it is tested
        // against the stitch that goes past it.
        passed.push_back(p[i + 1]);
    }
    return true;
}

// Run types 2 and 3, into the list.
void MergeNearlyStraight(const CFPoints& path, int from, int to, float pitch, bool limitLength,
                         CFPoints* out) {
    EmitNearlyStraightRun(path.GetData(), from, to, pitch, limitLength, [out](const CFPoint& p) { out->Add(p); });
}

// A run type without a case of its own gets the equal interval walk too, with a tolerance of 100
// instead of 2.
void RunStrategy(const CFPoints& path, int from, int to, RUN_TYPE runType, float pitch, CFPoints* out) {
    switch (runType) {
    case RunEveryEdge:
        ExpandLinePartToRun_EveryEdge(path, from, to, pitch, out);
        break;
    case RunShrinkPitch:
        ExpandLinePartToRun_ShrinkPitch(path, from, to, pitch, out);
        break;
    case RunPreferVertex:
        ExpandLinePartToRun_PreferVertex(path, from, to, pitch, out);
        break;
    case RunPreferVertex2:
        ExpandLinePartToRun_PreferVertex2(path, from, to, pitch, out);
        break;
    case RunEqualInterval:
        ExpandLinePartToRun_PreferIntervalEquality(path, from, to, pitch, out, 0, 2.0);
        break;
    default:
        ExpandLinePartToRun_PreferIntervalEquality(path, from, to, pitch, out, 0, 100.0);
        break;
    }
}

// Ranges of path indices, resolved in RunPart: C is c..last, A is 0..a, B is a..b and Rest is
// a..last.
enum class Section { C, A, B, Rest };

// forward means in the order of the path's indices, which is not always the way from the route's
// start to its end.
struct Part {
    Section section;
    bool forward;
    bool triple;
};

// The part codes of the single runner.
constexpr Part runParts[] = {{Section::C, true, false},     {Section::C, false, false},
                             {Section::A, true, false},     {Section::A, false, false},
                             {Section::B, true, false},     {Section::B, false, false},
                             {Section::Rest, false, false}, {Section::Rest, true, false}};
// The part codes of the triple runner.
constexpr Part tripleParts[] = {
    {Section::C, false, false}, {Section::B, true, false},     {Section::A, true, false},
    {Section::A, false, false}, {Section::Rest, false, false}, {Section::Rest, true, false},
    {Section::C, true, true},   {Section::A, true, true},      {Section::A, false, true},
    {Section::B, false, true},  {Section::Rest, false, true},  {Section::Rest, true, true}};

// Appends one part: its first point, the inner points placed by fill (in the part's direction)
// and its last point, as asked.
template <class Fill>
void RunPart(const CFPoints& path, int a, int b, int c, const Part& part, int bAddFirst, int bAddLast,
             CFPoints* out, Fill fill) {
    const int last = int(path.GetSize()) - 1;
    int from = 0, to = 0;
    switch (part.section) {
    case Section::C:
        from = c;
        to = last;
        break;
    case Section::A:
        from = 0;
        to = a;
        break;
    case Section::B:
        from = a;
        to = b;
        break;
    case Section::Rest:
        from = a;
        to = last;
        break;
    }
    // Past this check both ends are valid indices. A range of one point (from == to) is allowed:
    // it has no inner points and gives just its first point, if that is asked for.
    if (from < 0 || to > last || from > to)
        return;
    // Nothing to add around the inner points, in their order, to an empty list: they go straight in.
    if (part.forward && !bAddFirst && !bAddLast && out->IsEmpty()) {
        // fill receives an empty list on this way as well, here the caller's own, so it works
        // under the same conditions as with inner below.
        if (from < to)
            fill(from, to, out);
        return;
    }
    CFPoints inner;
    if (from < to)
        fill(from, to, &inner);
    const int n = int(inner.GetSize());
    if (bAddFirst)
        out->Add(path[part.forward ? from : to]);
    // A backward part reads the forward result from back to front. Walks over a section in either
    // direction therefore use the same needle positions, which a separate fill from the other end
    // would not ensure.
    for (int i = 0; i < n; ++i)
        out->Add(inner[part.forward ? i : n - 1 - i]);
    // With from == to this point would repeat the first one.
    if (bAddLast && from != to)
        out->Add(path[part.forward ? to : from]);
}

} // namespace

// The cross product is twice the area of the triangle a, b, c, and dividing by the base ab leaves
// its height. For a (0,0), b (10,0) and c (5,3) that is 30 / 10 = 3. The line counts as endless in
// both directions; when a equals b the result is 0 wherever c lies.
double DistanceFromLine(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
    const double length = Distance(a, b);
    if (length == 0)
        return 0;
    return std::fabs((double(b.x) - c.x) * (double(a.y) - c.y) - (double(a.x) - c.x) * (double(b.y) - c.y)) /
           length;
}

void ExpandStraightToRun(const CFPoint& a, const CFPoint& b, float pitch, int bIncludeEnd, CFPoints& out) {
    EmitStraightRun(a, b, pitch, bIncludeEnd, [&](const CFPoint& p) { out.Add(p); });
}

void ExpandLinePartToRun_EveryEdge(const CFPoints& path, int from, int to, float pitch, CFPoints* out) {
    if (!ValidStretch(path, from, to))
        return;
    pitch = WalkLimits::Pitch(pitch);
    // Inner edges include their end, so the vertices between edges become needle points. The last
    // edge leaves its end out, as RunPart adds the end of the range itself.
    for (int i = from; i < to; ++i)
        ExpandStraightToRun(path[i], path[i + 1], pitch, i == to - 1 ? 0 : 1, *out);
}

void ExpandLinePartToRun_ShrinkPitch(const CFPoints& path, int from, int to, float pitch, CFPoints* out) {
    if (!ValidStretch(path, from, to))
        return;
    const CFPoint* p = path.GetData();
    const double length = StretchLength(p, from, to);
    // Written this way round the test also turns away a NaN length.
    if (!(length > 0))
        return;
    float current = WalkLimits::Pitch(pitch);
    // Trial walks add no points and so need no list. From 30 the next pitch tried is 29, as far as
    // WalkLimits::Pitch lets it through. Once the pitch is down to MinPitch it is used even if the
    // walk was refused, so the stretch still gets its needles.
    while (!ShrinkWalk(p, from, to, length, current, true, nullptr) && current > WalkLimits::MinPitch)
        current = WalkLimits::Pitch(current - 1.0f);
    ShrinkWalk(p, from, to, length, current, false, out);
}

void ExpandLinePartToRun_PreferVertex(const CFPoints& path, int from, int to, float pitch, CFPoints* out) {
    if (ValidStretch(path, from, to))
        MergeNearlyStraight(path, from, to, WalkLimits::Pitch(pitch), false, out);
}

// Differs from ExpandLinePartToRun_PreferVertex only in passing true for limitLength.
void ExpandLinePartToRun_PreferVertex2(const CFPoints& path, int from, int to, float pitch, CFPoints* out) {
    if (ValidStretch(path, from, to))
        MergeNearlyStraight(path, from, to, WalkLimits::Pitch(pitch), true, out);
}

void ExpandLinePartToRun_PreferIntervalEquality(const CFPoints& path, int from, int to, float pitch,
                                                CFPoints* out, int bTriple, double tolerance) {
    if (!ValidStretch(path, from, to))
        return;
    EqualIntervalRun::ListSink sink{out};
    // The triple choice is a template argument, fixed when compiling, so the run-time flag has to
    // pick between two calls.
    if (bTriple)
        EqualIntervalRun::PreferIntervalEquality<true>(path.GetData(), from, to, pitch, sink, tolerance);
    else
        EqualIntervalRun::PreferIntervalEquality<false>(path.GetData(), from, to, pitch, sink, tolerance);
}

void ExpandLinePartToRun_EqualInterval(const CFPoints& path, int from, int to, float pitch, int bIncludeEnd,
                                       CFPoints* out, int bTriple, double tolerance) {
    if (!ValidStretch(path, from, to))
        return;
    EqualIntervalRun::ListSink sink{out};
    if (bTriple)
        EqualIntervalRun::EqualInterval<true>(path.GetData(), from, to, pitch, bIncludeEnd, sink, tolerance);
    else
        EqualIntervalRun::EqualInterval<false>(path.GetData(), from, to, pitch, bIncludeEnd, sink, tolerance);
}

CFPoint RefineRunStitch(const CFPoint& a, const CFPoint& b, const CFPoint* passed, int count, CFPoints* out,
                        int bTriple, double tolerance) {
    EqualIntervalRun::ListSink sink{out};
    if (bTriple)
        return EqualIntervalRun::Refine<true>(a, b, passed, count, sink, tolerance, 0);
    return EqualIntervalRun::Refine<false>(a, b, passed, count, sink, tolerance, 0);
}

void ExpandPathPartToRun(const CFPoints& path, int a, int b, int c, RUN_TYPE runType, int code, float pitch,
                         int bAddFirst, int bAddLast, CFPoints* out) {
    // A code outside 0 to 6 is taken as 7, the rest forward; the triple runner adds nothing for a
    // code outside its table.
    const Part& part = runParts[code >= 0 && code <= 6 ? code : 7];
    RunPart(path, a, b, c, part, bAddFirst, bAddLast, out,
            [&](int from, int to, CFPoints* inner) { RunStrategy(path, from, to, runType, pitch, inner); });
}

void ExpandPathPartToTriple(const CFPoints& path, int a, int b, int c, RUN_TYPE runType, int code,
                            float pitch, int bAddFirst, int bAddLast, CFPoints* out) {
    if (code < 0 || code > 11)
        return;
    const Part& part = tripleParts[code];
    RunPart(path, a, b, c, part, bAddFirst, bAddLast, out, [&](int from, int to, CFPoints* inner) {
        // Any other run type places no inner points, so the part then adds at most its two end
        // points. Single parts of the triple route use the same walk and tolerance with the triple
        // flag at 0.
        if (runType == RunEqualIntervalWide)
            ExpandLinePartToRun_PreferIntervalEquality(path, from, to, pitch, inner, part.triple ? 1 : 0,
                                                       100.0);
    });
}
