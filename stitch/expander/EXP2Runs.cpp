#include "stitch/expander/internal/EXP2Runs.h"

#include "stitch/expander/Expander2.h"
#include "stitch/expander/FastenStitch.h"
#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/EqualIntervalRun.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/expander/internal/NearlyStraightRun.h"
#include "stitch/expander/internal/StraightRun.h"
#include "stitch/expander/internal/WalkLimits.h"
#include "stitch/model/internal/PointMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A run pitch up to this gets short fasten stitches at the start, and up to the second at the end.
constexpr int shortStartFastenPitch = 25;
constexpr int shortEndFastenPitch = 50;
// A single stitch this short after other stitches is sewn back and forth instead of locked.
constexpr double tinyStitch = 3.0;
// A line already ending in a turn-back: its third-last point within this of the last.
constexpr float turnBackReach = 1.0f;

} // namespace

CEXP2Runs::CEXP2Runs(CExpander2* owner, const CSewFigSeg& seg)
    : CEXP2Seg(owner, seg), m_nLast(FloatPointCount(seg) - 1), m_bMany(m_nLast >= fewPoints) {
    if (!m_bMany) {
        FillFloatPoints(seg, m_Few);
    } else {
        m_Many.SetSize(m_nLast + 1);
        FillFloatPoints(seg, m_Many.GetData());
    }
}

void CEXP2Runs::GetSubSegment(int i, CFPoint& first, CFPoint& second) const {
    first = Points()[i];
    second = Points()[i + 1];
}

CFPoints CEXP2Runs::GetPoints() const {
    CFPoints points;
    points.SetSize(m_nLast + 1);
    std::copy(Points(), Points() + m_nLast + 1, points.GetData());
    return points;
}

const CFPoints& CEXP2Runs::PointList() const {
    if (m_bMany)
        return m_Many;
    CFPoints& list = m_pExpander->RunPathScratch();
    list.SetSize(m_nLast + 1);
    std::copy(m_Few, m_Few + m_nLast + 1, list.GetData());
    return list;
}

void CEXP2Runs::RemovePoint(int i) {
    if (m_bMany)
        m_Many.RemoveAt(i);
    else
        std::copy(m_Few + i + 1, m_Few + m_nLast + 1, m_Few + i);
    --m_nLast;
}

void CEXP2Runs::AddPoint(const CFPoint& point) {
    if (!m_bMany && m_nLast + 1 < fewPoints) {
        m_Few[++m_nLast] = point;
        return;
    }
    if (!m_bMany) {
        m_Many.SetSize(m_nLast + 1);
        std::copy(m_Few, m_Few + m_nLast + 1, m_Many.GetData());
        m_bMany = true;
    }
    m_Many.Add(point);
    ++m_nLast;
}

void CEXP2Runs::AppendWithEnd(const CFPoints& inner) {
    for (const CFPoint& p : inner)
        AddNeedlePoint(p);
    AddNeedlePoint(GetEndPoint());
}

namespace EXP2RunSteps {

namespace {

// Fasten points step less than 6 units from one to the next (3 along the path, half a stitch of
// under 9, a stitch of under 6 back to the end), so only the move to the first of them can be
// too long for the machine.
void AddFasten(const FastenNeedles& fasten, const CExpander2Settings& settings, CEXP2PointBuffer& buffer) {
    const int count = fasten.count; // read once: the points stored could be it, for all the compiler knows
    if (count == 0)
        return;
    AppendNeedlePoint(fasten.p[0], &buffer, settings.m_bUseForcedDivision);
    for (int i = 1; i < count; ++i)
        buffer.Add(fasten.p[i]);
}

} // namespace

void EveryEdge(const CFPoint* points, int last, const CExpander2Settings& settings, CEXP2PointBuffer& buffer) {
    // Each edge on its own, as the run spacing cuts them, straight into the needle points:
    // a figure of thousands of short runs (a cross stitch) fills no list per run.
    const float pitch = WalkLimits::Pitch(float(settings.m_nRunPitch));
    const double reach = double(pitch) * double(pitch) * (1.0 - 0x1p-40);
    const auto add = [&](const CFPoint& p) { AppendNeedlePoint(p, &buffer, settings.m_bUseForcedDivision); };
    for (int i = 0; i < last; ++i) {
        const CFPoint &a = points[i], &b = points[i + 1];
        const double dx = double(b.x) - double(a.x), dy = double(b.y) - double(a.y);
        // An edge clearly no longer than the pitch is the one stitch that the run spacing would
        // make of it, ending at (1 - 1) a + 1 b, which is b (a is finite when the test holds).
        if (dx * dx + dy * dy <= reach) {
            if (i != last - 1)
                add(b);
            continue;
        }
        EmitStraightRun(a, b, pitch, i == last - 1 ? 0 : 1, add);
    }
    add(points[last]);
}

void FirstFasten(const CFPoint* points, int last, const CExpander2Settings& settings, CEXP2PointBuffer& buffer,
                 CFastenSteps* steps) {
    const int n = last < 4 ? last + 1 : 5;
    const FASTEN_TYPE type = settings.m_nRunPitch <= shortStartFastenPitch ? FastenShort : FastenFull;
    FastenNeedles fasten;
    GetFirstFastenNeedles(points, n, type, fasten, steps);
    AddFasten(fasten, settings, buffer);
}

void LastFasten(const CFPoint* points, int last, int bNoStitchBefore, const CExpander2Settings& settings,
                CEXP2PointBuffer& buffer, CFastenSteps* steps) {
    const auto add = [&](const CFPoint& p) { AppendNeedlePoint(p, &buffer, settings.m_bUseForcedDivision); };
    if (last == 1 && !bNoStitchBefore && DistanceAtMost(points[0], points[1], tinyStitch)) {
        add(points[0]);
        add(points[1]);
        return;
    }
    if (last >= 2 && std::fabs(points[last - 2].x - points[last].x) <= turnBackReach &&
        std::fabs(points[last - 2].y - points[last].y) <= turnBackReach &&
        DistanceAtMost(points[last - 1], points[last], tinyStitch))
        return;
    const int n = last < 2 ? last + 1 : 3;
    const FASTEN_TYPE type = settings.m_nRunPitch <= shortEndFastenPitch ? FastenShort : FastenFull;
    FastenNeedles fasten;
    GetLastFastenNeedles(points + (last + 1 - n), n, type, fasten, steps);
    AddFasten(fasten, settings, buffer);
}

} // namespace EXP2RunSteps

void CEXP2Runs::Expand() {
    if (Settings().m_RunType == RunEveryEdge) {
        EXP2RunSteps::EveryEdge(Points(), m_nLast, Settings(), m_pExpander->PointBuffer());
        return;
    }
    if (Settings().m_RunType == RunPreferVertex || Settings().m_RunType == RunPreferVertex2) {
        // The nearly straight runs too (every ring and spiral of the region libraries) go straight
        // into the needle points, as the run spacing would list them.
        if (m_nLast >= 1)
            EmitNearlyStraightRun(Points(), 0, m_nLast, WalkLimits::Pitch(float(Settings().m_nRunPitch)),
                                  Settings().m_RunType == RunPreferVertex2,
                                  [this](const CFPoint& p) { AddNeedlePoint(p); });
        AddNeedlePoint(GetEndPoint());
        return;
    }
    if (Settings().m_RunType != RunShrinkPitch) {
        // The equal intervals (the stippling's run type) straight into the needle points too.
        if (m_nLast >= 1) {
            struct NeedleSink {
                CEXP2Runs* runs;
                void Add(const CFPoint& p) { runs->AddNeedlePoint(p); }
            } sink{this};
            EqualIntervalRun::PreferIntervalEquality<false>(Points(), 0, m_nLast, float(Settings().m_nRunPitch), sink,
                                                            Settings().m_RunType == RunEqualInterval ? 2.0 : 100.0);
        }
        AddNeedlePoint(GetEndPoint());
        return;
    }
    CFPoints& inner = m_pExpander->RunScratch();
    inner.RemoveAll();
    ExpandPathPartToRun(PointList(), m_nLast, m_nLast, m_nLast, Settings().m_RunType, 2,
                        float(Settings().m_nRunPitch), 0, 0, &inner);
    AppendWithEnd(inner);
}

void CEXP2Triples::Expand() {
    CFPoints inner;
    ExpandPathPartToTriple(PointList(), m_nLast, m_nLast, m_nLast, RunEqualIntervalWide, 7,
                           float(Settings().m_nRunPitch), 0, 0, &inner);
    AppendWithEnd(inner);
}

void CEXP2RunBlocks::Expand() {
    // In the expander's lists: a figure of hundreds of rays, each a block of a row or two, makes
    // and lets go of none of its own.
    CEXP2RowScratch& scratch = m_pExpander->RowScratch();
    CLineSegArray& rows = scratch.rows;
    rows.clear();
    rows.reserve(size_t(m_nLast > 0 ? m_nLast : 0));
    const CFPoints& none = scratch.none;
    const CFPoint* points = Points();
    CFPoint previous = points[0];
    for (int i = 0; i < m_nLast; ++i) {
        MakeRow(previous, points[i], points[i + 1], 0, 0, i + 1, m_nLast, i + 1, none, none, rows);
        previous = points[i + 1];
    }
    SewRows(rows, 0);
}

void CEXP2Runs::AddFirstFastenStitch(int) {
    EXP2RunSteps::FirstFasten(Points(), m_nLast, Settings(), m_pExpander->PointBuffer());
}

void CEXP2Runs::AddLastFastenStitch(int bNoStitchBefore) {
    EXP2RunSteps::LastFasten(Points(), m_nLast, bNoStitchBefore, Settings(), m_pExpander->PointBuffer());
}
