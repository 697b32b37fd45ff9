/*
 * Turns an outline into candlewick stitches: round knots of the attribute's size, joined by
 * running stitches. The entry method first derives the members the helpers read, then lays the
 * outline down as an ordered list of records, each a knot or a plain point the thread merely
 * passes, with the start and end positions carried as marks on records. Separate passes over that
 * list then write the needle points: running passes only travel through the knots, sewing passes
 * also fill them with wick points. An open line is sewn from its outer ends towards the end
 * record, a closed one travels to the end record and then goes once round the loop.
 */
#include "stitch/lines/CandleWickStitch.h"

#include "stitch/lines/internal/LineWalk.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace linewalk;

namespace {

constexpr double kCorner = std::numbers::pi / 3; // 60 degrees
constexpr double kAbsorb = 5.0;    // a vertex this much beyond a knot's circle still joins the knot
constexpr float kRunPitch = 20.0f; // the runs between knots: stitches of about 2 mm

// A record marked as both start and end counts as an end, so a pass that stops at the end and
// starts there stops at once.
bool IsEnd(const CCandleData& d) {
    return d.m_nMark == CandleMarkEnd || d.m_nMark == CandleMarkBoth;
}

// The circle points facing where a pass comes from and where it goes.
const CFPoint& Near(const CCandleData& d, int step) {
    return step > 0 ? d.m_In : d.m_Out;
}
const CFPoint& Far(const CCandleData& d, int step) {
    return step > 0 ? d.m_Out : d.m_In;
}

void Mark(CCandleData* d, int index, int start, int end) {
    if (index == start && index == end)
        d->m_nMark = CandleMarkBoth;
    else if (index == start)
        d->m_nMark = CandleMarkStart;
    else if (index == end)
        d->m_nMark = CandleMarkEnd;
}

// The points of a pass written without its first or its last point.
void AppendTrimmed(const CPolylineBufI& pass, bool dropFirst, bool dropLast, CPolylineBufI* out) {
    // An empty pass gives an empty range here, so trimming it appends nothing.
    const int from = dropFirst ? 1 : 0, to = pass.m_nCount - (dropLast ? 1 : 0);
    for (int i = from; i < to; ++i)
        out->AddPoint(pass.m_pBuf[size_t(i)]);
}

} // namespace

// The result is a spacing along the knot's circle, so a smaller value puts more points on a knot.
double CCandleWickStitch::GetDensity(int density) {
    switch (density) {
    case CandleDensityLow:
        return 5.0;
    case CandleDensityHigh:
        return 10.0;
    default:
        return 7.5;
    }
}

void CCandleWickStitch::MakeCandleWickStitchPolyline(const CPolylineBufI& line, int start, int end,
                                                     Candle_Attr attr, CPolylineBufI* out) {
    m_Attr = attr;
    m_dSpacing = GetDensity(attr.nDensity);
    // With size 30 and spacing 7.5 the circle is about 94.2 long, giving 13 points, which the next
    // line raises to 16; a count of 12 also becomes 16. MakeWickPoints relies on the multiple of
    // 4.
    int n = CEMath::round(attr.nSize * std::numbers::pi / m_dSpacing);
    n = n + 4 - n % 4; // always grows to the next multiple of 4
    m_nPoints = n;
    m_dAngleStep = n > 0 ? 2 * std::numbers::pi / n : 0;
    // Measured on the outline as given, with its own indices; s and e below are separate copies
    // because dropping repeated points shifts them.
    m_bShortWay = !attr.bOpen && IsShortWay(line, start, end);
    m_bReverse = end < start;
    int s = start, e = end;
    const CFPoints p = WithoutRepeats(line, &s, &e);
    // A line that never leaves its first point has nothing to walk along.
    if (p.GetSize() < 2) {
        out->Append(line);
        return;
    }
    CandleList list;
    MakeCandleDataList(p, s, e, &list);
    if (attr.bOpen)
        MakeCandlePolyOpenPath(list, out);
    else
        MakeCandlePolyClosePath(list, out);
}

// The turn is 0 on a straight line, so a corner is a vertex where the direction changes by at
// least 60 degrees to either side.
int CCandleWickStitch::CalcEdgeAngle(const CFPoint& a, const CFPoint& b, const CFPoint& c) const {
    return std::fabs(TurnAngle(a, b, c)) >= kCorner;
}

// Gives the points where the thread enters and leaves the circle around c, facing a and b. At the
// line's ends one neighbour is c itself: with a equal to c the entry is the centre, with b equal
// to c the exit lies straight ahead in the direction from a.
void CCandleWickStitch::GetCandleEEPoint(const CFPoint& c, const CFPoint& a, const CFPoint& b, CFPoint* in,
                                         CFPoint* out) const {
    const float r = float(m_Attr.nSize / 2.0);
    const auto toward = [&](const CFPoint& from, const CFPoint& to) {
        const float angle = Direction(from, to);
        return CFPoint(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
    };
    *in = a == c ? c : toward(c, a);
    *out = b == c ? toward(a, c) : toward(c, b);
}

// Returns 1 when the record was appended and 0 when the knot before it took it in. Appended
// records are unmarked and the caller marks them; after a 0 it must not, since the last record may
// then be another one.
int CCandleWickStitch::AddCandledata(CandleList* list, const CCandleData& data, int index, int start,
                                     int end) const {
    const double r = m_Attr.nSize / 2.0;
    if (data.m_bKnot) {
        CCandleData knot = data;
        bool removed = false;
        // Plain points closer to the new knot's centre than its radius are dropped, going back
        // until a knot, a marked record or a point far enough away. Marked ones stay, or the
        // passes could not find the start or end.
        while (list->GetSize() > 0) {
            const CCandleData& last = list->GetAt(list->GetUpperBound());
            if (last.m_bKnot || last.m_nMark != CandleMarkNone || Distance(last.m_Center, knot.m_Center) >= r)
                break;
            list->RemoveAt(list->GetUpperBound());
            removed = true;
        }
        if (removed && list->GetSize() > 0) {
            // The old neighbour is gone, so the entry is turned to face the record now before the
            // knot. The exit keeps its direction, and is copied first because the call overwrites
            // it.
            const CFPoint next = knot.m_Out;
            GetCandleEEPoint(knot.m_Center, list->GetAt(list->GetUpperBound()).m_Center, next, &knot.m_In,
                             &knot.m_Out);
        }
        knot.m_nMark = CandleMarkNone;
        list->Add(knot);
        return 1;
    }
    INT_PTR k = list->GetUpperBound();
    while (k >= 0 && !list->GetAt(k).m_bKnot)
        --k;
    // With size 30 the radius is 15: a vertex 18 from the knot's centre is taken in (18 - 5 is
    // below 15), one 21 away becomes a record. A knot that already has a mark takes nothing in, so
    // its mark cannot be overwritten.
    if (k < 0 || Distance(data.m_Center, list->GetAt(k).m_Center) - kAbsorb > r ||
        list->GetAt(k).m_nMark != CandleMarkNone) {
        CCandleData plain = data;
        plain.m_nMark = CandleMarkNone;
        list->Add(plain);
        return 1;
    }
    // Taken in by the knot before it: the knot leaves towards the point and carries its marks.
    CCandleData& knot = list->GetAt(k);
    const float angle = Direction(knot.m_Center, data.m_Center);
    knot.m_Out =
        CFPoint(knot.m_Center.x + float(r) * std::cos(angle), knot.m_Center.y + float(r) * std::sin(angle));
    if (index == end)
        knot.m_nMark = knot.m_nMark == CandleMarkStart ? CandleMarkBoth : CandleMarkEnd;
    // Tested after the end, so a vertex that is both start and end leaves the knot marked as both.
    if (index == start)
        knot.m_nMark = knot.m_nMark == CandleMarkEnd ? CandleMarkBoth : CandleMarkStart;
    return 0;
}

// Records must be added in walking order, as AddCandledata looks only backwards for neighbours to
// merge.
void CCandleWickStitch::MakeCandleDataList(const CFPoints& p, int start, int end, CandleList* list) const {
    const int m = int(p.GetSize());
    // Knots between vertices come with index -1 and get no mark; only outline vertices can be
    // start or end.
    const auto add = [&](const CCandleData& d, int index) {
        if (AddCandledata(list, d, index, start, end) && index >= 0)
            Mark(&list->GetAt(list->GetUpperBound()), index, start, end);
    };
    CFPoint in, out;
    // For a closed line p[m - 2] is taken as the vertex before p[0], the last point standing at
    // the first. At a sharp corner there the first record is plain, and the knot comes from the
    // last point, which is added as a knot below.
    if (!m_Attr.bOpen && m >= 3 && CalcEdgeAngle(p[m - 2], p[0], p[1])) {
        add(CCandleData(p[0], CFPoint(), CFPoint(), 0, CandleMarkNone), 0);
    } else {
        GetCandleEEPoint(p[0], p[0], p[1], &in, &out);
        add(CCandleData(p[0], in, out, 1, CandleMarkNone), 0);
    }

    std::vector<int> corners;
    for (int i = 1; i + 1 < m; ++i)
        if (CalcEdgeAngle(p[i - 1], p[i], p[i + 1]))
            corners.push_back(i);
    const std::vector<double> spacing = StretchSpacings(p, corners, m_Attr.nPitch);

    WalkStretches(
        p, corners, spacing,
        [&](const CFPoint& pos, const CFPoint& from, float, int k) {
            GetCandleEEPoint(pos, from, p[k + 1], &in, &out);
            add(CCandleData(pos, in, out, 1, CandleMarkNone), -1);
        },
        [&](int k, int corner, const CFPoint& from) {
            // Corner vertices get a knot; the others only keep the running stitches on the
            // outline.
            if (corner >= 0) {
                GetCandleEEPoint(p[k], from, p[k + 1], &in, &out);
                add(CCandleData(p[k], in, out, 1, CandleMarkNone), k);
            } else {
                add(CCandleData(p[k], CFPoint(), CFPoint(), 0, CandleMarkNone), k);
            }
        });
    GetCandleEEPoint(p[m - 1], p[m - 2], p[m - 1], &in, &out);
    add(CCandleData(p[m - 1], in, out, 1, CandleMarkNone), m - 1);
}

// Fills a knot by jumping to and fro across its circle, starting opposite s and ending in the
// direction of s, so the thread finishes on the side where it leaves the knot.
void CCandleWickStitch::MakeWickPoints(const CFPoint& c, const CFPoint& s, CPolylineBufI* out) const {
    const double a0 = std::atan2(double(s.y) - c.y, double(s.x) - c.x);
    const double r = m_Attr.nSize / 2.0;
    const int n = m_nPoints, h = n / 2;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        // For 8 points the indices run 5, 2, 7, 4, 1, 6, 3, 0: each circle point once, the last at
        // s. Half the count must be even for this; with 6 points the walk would touch only the
        // even indices, twice each.
        j += k % 2 == 0 ? h + 1 : -(h - 1);
        const int index = j > n - 1 ? j - n : j;
        const double angle = index * m_dAngleStep + a0;
        WritePoint(CFPoint(c.x + float(r * std::cos(angle)), c.y + float(r * std::sin(angle))), out);
    }
}

// A set bSkip suppresses just this one record and is cleared, for a pass that begins on a record
// already reached.
void CCandleWickStitch::AddCandleStitch(const CCandleData& data, int* bSkip, int bReverse,
                                        CPolylineBufI* out) const {
    if (*bSkip) {
        *bSkip = 0;
        return;
    }
    if (!data.m_bKnot) {
        WritePoint(data.m_Center, out);
        return;
    }
    const CFPoint& first = bReverse ? data.m_Out : data.m_In;
    const CFPoint& last = bReverse ? data.m_In : data.m_Out;
    WritePoint(first, out);
    WritePoint(data.m_Center, out);
    WritePoint(last, out);
    MakeWickPoints(data.m_Center, last, out);
}

// Gathers the points from record i to the next knot in direction step, or with bStopAtEnd to a
// plain end record before it. Without either it reaches the list's end and the index stays
// negative for the callers.
CCandleWickStitch::RunEnd CCandleWickStitch::Run(const CandleList& list, int i, int step, bool bStopAtEnd,
                                                 bool bWrite, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    CFPoints run;
    run.Add(list[i].m_bKnot ? Far(list[i], step) : list[i].m_Center);
    RunEnd result;
    for (int j = i + step; j >= 0 && j < n; j += step) {
        const CCandleData& d = list[j];
        if (d.m_bKnot) {
            run.Add(Near(d, step));
            result.index = j;
            break;
        }
        run.Add(d.m_Center);
        if (bStopAtEnd && IsEnd(d)) {
            result.index = j;
            result.plainEnd = true;
            break;
        }
    }
    // WriteRun leaves out the run's own ends, so the callers write the records at both ends
    // themselves.
    if (bWrite)
        WriteRun(run, kRunPitch, out);
    return result;
}

// Travels from a record without wick points, crossing knots by entry, centre and exit. A start of
// -1 from FindMarked writes nothing.
void CCandleWickStitch::RunningPass(const CandleList& list, int from, int step, PassEnd end,
                                    CPolylineBufI* out) const {
    if (from < 0 || from >= list.GetSize())
        return;
    const bool stopAtEnd = end != PassEnd::ListEnd;
    for (int i = from, first = 1;; first = 0) {
        const CCandleData& d = list[i];
        const bool stop = stopAtEnd && IsEnd(d);
        // With EndRecordCentre the end knot gets only its centre.
        if (d.m_bKnot && !(stop && end == PassEnd::EndRecordCentre)) {
            WritePoint(Near(d, step), out);
            WritePoint(d.m_Center, out);
            WritePoint(Far(d, step), out);
        } else if (d.m_bKnot || first || stop) {
            WritePoint(d.m_Center, out);
        }
        if (stop)
            return;
        const RunEnd r = Run(list, i, step, stopAtEnd, true, out);
        if (r.index < 0)
            return;
        if (r.plainEnd) {
            WritePoint(list[r.index].m_Center, out);
            return;
        }
        i = r.index;
    }
}

int CCandleWickStitch::FindMarked(const CandleList& list, int step, int wanted) {
    const int n = int(list.GetSize());
    for (int i = step > 0 ? 0 : n - 1; i >= 0 && i < n; i += step)
        if (list[i].m_nMark == wanted || list[i].m_nMark == CandleMarkBoth)
            return i;
    return -1;
}

// Sews records from one on, knots with their wick points, up to the end record, and returns its
// index, or -1 if the list runs out first.
int CCandleWickStitch::MakeCandlePolyPsPeToSewEnd(const CandleList& list, int from, int step,
                                                  CPolylineBufI* out) const {
    int skip = 0;
    for (int i = from;;) {
        const CCandleData& d = list[i];
        AddCandleStitch(d, &skip, step < 0, out);
        if (IsEnd(d))
            return i;
        const RunEnd r = Run(list, i, step, true, true, out);
        if (r.index < 0)
            return -1;
        if (r.plainEnd) {
            WritePoint(list[r.index].m_Center, out);
            return r.index;
        }
        i = r.index;
    }
}

// With records 0 to 9, start 3 and end 7, it travels 3 to 0, sews 0 to 7, travels 7 to 9 and sews
// 9 back to 7, so the thread finishes at the end record. A reversed line mirrors this.
void CCandleWickStitch::MakeCandlePolyOpenPath(const CandleList& list, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    const int away = m_bReverse ? 1 : -1; // from the start record away from the end record
    RunningPass(list, FindMarked(list, away, CandleMarkStart), away, PassEnd::ListEnd, out);
    const int e = MakeCandlePolyPsPeToSewEnd(list, away < 0 ? 0 : n - 1, -away, out);
    const bool beyond = e >= 0 && (away < 0 ? e < n - 1 : e > 0);
    if (!beyond)
        return;
    CPolylineBufI pass;
    RunningPass(list, e, -away, PassEnd::ListEnd, &pass);
    // The first point is dropped because the sewing pass has just finished on that record.
    AppendTrimmed(pass, true, false, out);
    MakeCandlePolyPsPeToSewEnd(list, away < 0 ? n - 1 : 0, away, out);
}

void CCandleWickStitch::MakeCandlePolyClosePath(const CandleList& list, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    const int forward = m_bReverse ? -1 : 1;
    if (m_bShortWay) {
        RunningPass(list, FindMarked(list, forward, CandleMarkStart), forward, PassEnd::EndRecord, out);
    } else {
        // The long way runs back over the join of the loop: to one end of the list, then on from
        // the other. The first part loses its last point, as both list ends stand at the same
        // place.
        CPolylineBufI pass;
        RunningPass(list, FindMarked(list, -forward, CandleMarkStart), -forward, PassEnd::ListEnd, &pass);
        AppendTrimmed(pass, false, true, out);
        RunningPass(list, -forward < 0 ? n - 1 : 0, -forward, PassEnd::EndRecordCentre, out);
    }

    // Every knot of the loop once, from the end record round to the end record.
    const int e = FindMarked(list, 1, CandleMarkEnd);
    if (e < 0)
        return;
    // The travel above already stopped at the end record; its knot is left out here and sewn when
    // the loop comes back round.
    int skip = 1;
    for (int i = e;;) {
        AddCandleStitch(list[i], &skip, 0, out);
        // Only looks ahead without writing, since the run may be written only if another knot
        // follows.
        const RunEnd r = Run(list, i, 1, false, false, out);
        if (r.index < 0)
            break; // the run that reaches the list's end is the closing point's: dropped
        Run(list, i, 1, false, true, out);
        i = r.index;
    }
    // With the end at record 0 the loop is already closed, its knot sewn as the closing one.
    if (e == 0)
        return;
    // Record 0 lies where the closing knot was just sewn, so it is skipped.
    skip = 1;
    for (int i = 0;;) {
        AddCandleStitch(list[i], &skip, 0, out);
        if (i == e)
            return;
        const RunEnd r = Run(list, i, 1, true, true, out);
        if (r.index < 0)
            return;
        if (r.plainEnd) {
            WritePoint(list[r.index].m_Center, out);
            return;
        }
        i = r.index;
    }
}
