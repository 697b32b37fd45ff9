/*
 * Sews an outline with strokes to one side, either straight out and back or as V's. The outline
 * first becomes a list of records, each a base on the line with or without an apex beside it. The
 * E form sews from these records, while the V form flattens them into a single point list and
 * works with indices into it. Both begin with a running pass from the entry and finish at the
 * exit. MakeEVStitchPolyline stores the settings and direction flags that the other methods read,
 * so it has to run first.
 */
#include "stitch/lines/EVStitch.h"

#include "stitch/lines/internal/LineWalk.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace linewalk;

namespace {

constexpr double kEVCorner = std::numbers::pi / 6; // 30 degrees

bool IsEnd(const CEVdata& d) {
    return d.m_nMark == EVMarkEnd || d.m_nMark == EVMarkBoth;
}

void Mark(CEVdata* d, int index, int start, int end) {
    // Equality with both must be tested first; otherwise a shared entry and exit vertex would be
    // marked as entry only, and IsEnd would not find it.
    if (index == start && index == end)
        d->m_nMark = EVMarkBoth;
    else if (index == start)
        d->m_nMark = EVMarkStart;
    else if (index == end)
        d->m_nMark = EVMarkEnd;
}

CPoint Rounded(const CFPoint& p) {
    return CPoint(CEMath::round(p.x), CEMath::round(p.y));
}

} // namespace

void CEVStitch::MakeEVStitchPolyline(const CPolylineBufI& line, int start, int end, EV_Attr attr,
                                     CPolylineBufI* out) {
    m_Attr = attr;
    const int n = line.m_nCount;
    m_bClosed = n > 0 && line.m_pBuf[0] == line.m_pBuf[size_t(n) - 1];
    m_bTurning = n > 0 && CGeocmn::ChkPolyRot(line.m_pBuf.get(), UINT(n)) == 0;
    m_bShortWay = m_bClosed && IsShortWay(line, start, end);
    // Taken from the caller's indices, before WithoutRepeats gets the chance to change s and e.
    m_bReverse = end < start;
    int s = start, e = end;
    const CFPoints p = WithoutRepeats(line, &s, &e);
    // A line that never leaves its first point has nothing to walk along.
    if (p.GetSize() < 2 || (m_bClosed && p.GetSize() < 3)) {
        out->Append(line);
        return;
    }
    EVList list;
    MakeEVdataList(p, s, e, &list);
    if (attr.nForm == 0)
        MakeEPolyline(&list, out);
    else
        MakeVPolyline(&list, out);
}

CFPoint CEVStitch::GetApexPoint(const CFPoint& base, float a) const {
    const double s = m_Attr.nStroke;
    // The apex lies nStroke from the base, at right angles to direction a. With a = 0 and nStroke
    // = 20 the offset is (0, 20) when first is true and (0, -20) otherwise. An nArrange other than
    // 0 or 1 takes the second side whatever m_bTurning says.
    const bool first = (m_bTurning && m_Attr.nArrange == 0) || (!m_bTurning && m_Attr.nArrange == 1);
    const double sn = std::sin(a), cs = std::cos(a);
    return first ? CFPoint(float(base.x - s * sn), float(base.y + s * cs))
                 : CFPoint(float(base.x + s * sn), float(base.y - s * cs));
}

// Returns 0 and leaves *apex untouched when the bend is under 30 degrees, so the caller must then
// get its apex from GetApexPoint or add no stroke.
int CEVStitch::CalcAngleAndApex(const CFPoint& a, const CFPoint& b, const CFPoint& c, CFPoint* apex) const {
    const double turn = TurnAngle(a, b, c);
    if (std::fabs(turn) < kEVCorner)
        return 0;
    const double theta = std::atan2(double(b.y) - a.y, double(b.x) - a.x);
    const double phi = std::numbers::pi - turn;
    const bool first = (m_bTurning && m_Attr.nArrange == 0) || (!m_bTurning && m_Attr.nArrange == 1);
    // Points the stroke along the bisector of the corner, the two sides being 180 degrees apart.
    // With theta = 0 and turn = 90 degrees, phi is 90 and beta is 135 or -45 degrees. As the turn
    // nears 0, beta nears 90 or -90, which agrees with GetApexPoint.
    const double beta = first ? std::numbers::pi - phi / 2 : -phi / 2;
    const double s = m_Attr.nStroke;
    *apex = CFPoint(float(b.x + s * std::cos(theta + beta)), float(b.y + s * std::sin(theta + beta)));
    return 1;
}

bool CEVStitch::IsApexCrossPoly(const CFPoints& p, const CFPoint& base, const CFPoint& apex,
                                int segment) const {
    const int m = int(p.GetSize());
    const CPoint rounded = Rounded(base);
    for (int j = 0; j + 1 < m; ++j) {
        // Segments that meet at the base are left out, because the stroke starts on them. The base
        // is a computed float position, so it is compared with the vertices in whole units.
        if (j == segment || (j == segment - 1 && rounded == Rounded(p[segment])) ||
            (j == segment + 1 && segment + 1 < m && rounded == Rounded(p[segment + 1])) ||
            (m_bClosed && segment == 0 && j == m - 2))
            continue;
        if (CGeocmn::ChkSegSegCross(base, apex, p[j], p[j + 1]) == SEG_CROSS)
            return true;
    }
    return false;
}

void CEVStitch::AddEVdata(const CFPoints& p, EVList* list, const CFPoint& base, const CFPoint& apex,
                          int segment) const {
    // A stroke that would cross the outline is dropped, but its base stays as a plain record so
    // the line still passes through it.
    if (IsApexCrossPoly(p, base, apex, segment))
        list->Add(CEVdata(base, CFPoint(), 0, EVMarkNone));
    else
        list->Add(CEVdata(base, apex, 1, EVMarkNone));
}

void CEVStitch::MakeEVdataList(const CFPoints& p, int start, int end, EVList* list) const {
    const int m = int(p.GetSize());
    // Marks the record added last, so it must be called straight after the record of that vertex
    // is added.
    const auto mark = [&](int index) { Mark(&list->GetAt(list->GetUpperBound()), index, start, end); };
    CFPoint apex;
    // On a ring the first vertex can be a corner too. Since p[m - 1] repeats p[0], the vertex
    // before it is p[m - 2].
    if (!(m_bClosed && CalcAngleAndApex(p[m - 2], p[0], p[1], &apex)))
        apex = GetApexPoint(p[0], Direction(p[0], p[1]));
    AddEVdata(p, list, p[0], apex, 0);
    mark(0);

    std::vector<int> corners;
    std::vector<CFPoint> cornerApex;
    for (int i = 1; i + 1 < m; ++i)
        if (CalcAngleAndApex(p[i - 1], p[i], p[i + 1], &apex)) {
            // The two lists grow together, so one corner number finds both the vertex and its
            // apex.
            corners.push_back(i);
            cornerApex.push_back(apex);
        }
    const std::vector<double> spacing = StretchSpacings(p, corners, m_Attr.nInterval);

    WalkStretches(
        p, corners, spacing,
        [&](const CFPoint& pos, const CFPoint&, float a, int k) {
            AddEVdata(p, list, pos, GetApexPoint(pos, a), k);
        },
        [&](int k, int corner, const CFPoint&) {
            // A vertex that is no corner still gets a plain record, so that the line bends there
            // and an entry or exit mark has a place to sit.
            if (corner >= 0)
                AddEVdata(p, list, p[k], cornerApex[size_t(corner)], k - 1);
            else
                list->Add(CEVdata(p[k], CFPoint(), 0, EVMarkNone));
            mark(k);
        });
    // The closing point of a ring gets no stroke, because the first record stands at the same
    // place and already stands for it.
    if (m_bClosed)
        list->Add(CEVdata(p[m - 1], CFPoint(), 0, EVMarkNone));
    else
        AddEVdata(p, list, p[m - 1], GetApexPoint(p[m - 1], Direction(p[m - 2], p[m - 1])), m - 2);
    mark(m - 1);
}

int CEVStitch::FindMarked(const EVList& list, int step, int wanted) {
    const int n = int(list.GetSize());
    for (int i = step > 0 ? 0 : n - 1; i >= 0 && i < n; i += step)
        if (list[i].m_nMark == wanted || list[i].m_nMark == EVMarkBoth)
            return i;
    return -1;
}

void CEVStitch::InsertRun(EVList* list, const CFPoints& run, int* before) const {
    // Each insertion pushes the record at *before one place on, and the index follows it. With
    // *before at 3 and two points to insert, they land at 3 and 4 and *before ends at 5.
    for (const CFPoint& q : RunPoints(run, float(m_Attr.nPitch)))
        list->InsertAt((*before)++, CEVdata(q, CFPoint(), 0, EVMarkNone));
}

// ---- E form ----

void CEVStitch::AddEStitch(const CEVdata& data, int* bSkip, CFPoint* last, CPolylineBufI* out) const {
    // Starts and ends with the needle on a base. Going from base A to base B with apex P, one
    // repeat and one stroke time, it writes B A B P B. With *bSkip set the needle is already on
    // the base, so only P B is written.
    if (*bSkip) {
        *bSkip = 0;
    } else {
        WritePoint(data.m_Base, out);
        for (int r = 0; r < Repeats(); ++r) {
            WritePoint(*last, out);
            WritePoint(data.m_Base, out);
        }
    }
    if (data.m_bStroke)
        for (int t = 0; t < m_Attr.nStrokeTime; ++t) {
            WritePoint(data.m_Apex, out);
            WritePoint(data.m_Base, out);
        }
    *last = data.m_Base;
}

void CEVStitch::RunningPass(const EVList& list, int from, int step, PassEnd end, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    if (from < 0 || from >= n)
        return;
    for (int i = from; i >= 0 && i < n; i += step) {
        WritePoint(list[i].m_Base, out);
        // The first record is not tested, so a pass that starts on a record marked as both entry
        // and exit does not stop at once.
        if (end == PassEnd::EndRecord && i != from && IsEnd(list[i]))
            return;
    }
}

// Sews from one end of the list up to and including the end record. The result tells whether
// records remain beyond it, which the open path still has to cover.
bool CEVStitch::MakeEPolyPsPeToSewEnd(const EVList& list, int step, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    int skip = 1;
    const int from = step > 0 ? 0 : n - 1;
    CFPoint last = list[from].m_Base;
    for (int i = from; i >= 0 && i < n; i += step) {
        AddEStitch(list[i], &skip, &last, out);
        if (IsEnd(list[i]))
            return step > 0 ? i < n - 1 : i > 0;
    }
    return false;
}

void CEVStitch::MakeEPolyline(EVList* list, CPolylineBufI* out) const {
    // The running stitches between strokes become records of their own.
    CFPoints run;
    run.Add(list->GetAt(0).m_Base);
    for (int i = 1; i < list->GetSize();) {
        const CEVdata& d = list->GetAt(i);
        const bool last = i == list->GetUpperBound();
        run.Add(d.m_Base);
        if (!d.m_bStroke && d.m_nMark == EVMarkNone && !last) {
            // The next record slides into place i, so i must not advance. Marked records are never
            // removed, because the path methods search for them.
            list->RemoveAt(i);
            continue;
        }
        // Copied out because InsertRun changes the list that d refers to.
        const CFPoint base = d.m_Base;
        InsertRun(list, run, &i);
        run.RemoveAll();
        run.Add(base);
        ++i;
    }
    if (m_bClosed)
        MakeEPolyClosePath(*list, out);
    else
        MakeEPolyOpenPath(*list, out);
}

// Sews the near part up to the exit, then runs to the far end and sews back. With records 0 to 4,
// entry 1 and exit 3, it runs 1, 0, sews 0 to 3, runs to 4 and sews 4, 3. The exit's stroke is
// therefore sewn from both sides.
void CEVStitch::MakeEPolyOpenPath(const EVList& list, CPolylineBufI* out) const {
    const int away = m_bReverse ? 1 : -1; // from the start record away from the end record
    RunningPass(list, FindMarked(list, away, EVMarkStart), away, PassEnd::ListEnd, out);
    if (!MakeEPolyPsPeToSewEnd(list, -away, out))
        return;
    CPolylineBufI pass;
    RunningPass(list, FindMarked(list, -away, EVMarkEnd), -away, PassEnd::ListEnd, &pass);
    // The pass begins on the end record, where the needle already is, so its first point is left
    // out.
    for (int i = 1; i < pass.m_nCount; ++i)
        out->AddPoint(pass.m_pBuf[size_t(i)]);
    MakeEPolyPsPeToSewEnd(list, away, out);
}

void CEVStitch::MakeEPolyClosePath(const EVList& list, CPolylineBufI* out) const {
    const int n = int(list.GetSize());
    const int forward = m_bReverse ? -1 : 1;
    if (m_bShortWay) {
        RunningPass(list, FindMarked(list, forward, EVMarkStart), forward, PassEnd::EndRecord, out);
    } else {
        CPolylineBufI pass;
        RunningPass(list, FindMarked(list, -forward, EVMarkStart), -forward, PassEnd::ListEnd, &pass);
        // The long way crosses the closing point, which the list holds at both ends, so the pass
        // drops its last point. With records 0 to 5, entry 1 and exit 4, this writes 1 and the
        // loop below writes 5, 4.
        for (int i = 0; i + 1 < pass.m_nCount; ++i)
            out->AddPoint(pass.m_pBuf[size_t(i)]);
        const int other = -forward < 0 ? n - 1 : 0;
        for (int i = other; i >= 0 && i < n; i -= forward) {
            WritePoint(list[i].m_Base, out);
            if (IsEnd(list[i]))
                break;
        }
    }
    // The strokes round the ring from the end record to the end record, whose stroke is sewn twice.
    const int e = FindMarked(list, 1, EVMarkEnd);
    if (e < 0)
        return;
    int skip = 1;
    CFPoint last = list[e].m_Base;
    for (int i = e; i < n; ++i)
        AddEStitch(list[i], &skip, &last, out);
    // Record 0 lies where record n - 1 left the needle, so its base is skipped again but its
    // stroke is sewn.
    skip = 1;
    for (int i = 0; i <= e; ++i)
        AddEStitch(list[i], &skip, &last, out);
}

// ---- V form ----

CFPoint CEVStitch::VFoot(EVList* list, int i, int step, bool wrap) const {
    const int n = int(list->GetSize());
    const CFPoint base = list->GetAt(i).m_Base;
    double remaining = m_Attr.nPitch / 2.0;
    CFPoint pos = base;
    for (int k = 1; k < n; ++k) {
        int j = i + step * k;
        if (j < 0 || j >= n) {
            if (!wrap)
                break;
            j = (j + n) % n;
        }
        CEVdata& passed = list->GetAt(j);
        const double dist = Distance(pos, passed.m_Base);
        if (CEMath::graterthan(dist, remaining, 0.01))
            return Advance(pos, remaining, Direction(pos, passed.m_Base));
        // A record between base and foot is taken out of the line, or the run would go back under
        // the V. For the first record of a ring this also clears the closing record, which
        // MakeVPolyline tests for.
        passed.m_bLine = 0;
        remaining -= dist;
        pos = passed.m_Base;
    }
    return base;
}

void CEVStitch::SetVnxtPnt(EVList* list, int i) const {
    list->GetAt(i).m_NextFoot = VFoot(list, i, 1, false);
}

void CEVStitch::SetVprePnt(EVList* list, int i) const {
    // On a ring the first record's walk goes on from the last record.
    list->GetAt(i).m_PrevFoot = VFoot(list, i, -1, m_bClosed && i == 0);
}

// Moves from *last to q and back over the same stitch Repeats() times, ending on q. One repeat
// from A to B writes B A B.
void CEVStitch::AddVStitch(const CFPoint& q, CFPoint* last, CPolylineBufI* out) const {
    WritePoint(q, out);
    for (int r = 0; r < Repeats(); ++r) {
        WritePoint(*last, out);
        WritePoint(q, out);
    }
    *last = q;
}

void CEVStitch::MakeVPolyline(EVList* list, CPolylineBufI* out) const {
    const int n = int(list->GetSize());
    // All feet must be set before anything is laid out, because finding them clears m_bLine on
    // records both before and after each V.
    for (int i = 0; i < n; ++i)
        if (list->GetAt(i).m_bStroke) {
            SetVnxtPnt(list, i);
            SetVprePnt(list, i);
        }

    // Lay the records out as one point list, with the runs between the V's.
    CFPoints q;
    int s = 0, e = -1;
    const auto layOut = [&](const CEVdata& d, bool closingRepeat) {
        if (d.m_bStroke) {
            q.Add(d.m_PrevFoot);
            q.Add(d.m_Apex);
            q.Add(d.m_NextFoot);
        } else if (d.m_bLine) {
            q.Add(d.m_Base);
        } else if (closingRepeat && q.GetSize() > 0) {
            q.Add(q[0]);
        }
        // A V puts down three points. An entry mark refers to its first foot, two places back, and
        // an exit mark to its last; when both fall on one V, entry and exit share the first foot.
        const int at = int(q.GetUpperBound());
        if (d.m_nMark == EVMarkStart || d.m_nMark == EVMarkBoth)
            s = at - (d.m_bStroke ? 2 : 0);
        if (d.m_nMark == EVMarkEnd)
            e = at;
        if (d.m_nMark == EVMarkBoth)
            e = s;
    };
    const CEVdata& first = list->GetAt(0);
    layOut(first, false);
    CFPoints run;
    run.Add(first.m_bStroke ? first.m_NextFoot : first.m_Base);
    for (int i = 1; i < n; ++i) {
        const CEVdata& d = list->GetAt(i);
        const bool last = i == n - 1;
        if (!d.m_bStroke && d.m_nMark == EVMarkNone && !last) {
            if (d.m_bLine)
                run.Add(d.m_Base);
            continue;
        }
        // When a foot has swallowed the closing record, the last run ends at the first V's near
        // foot instead, and layOut repeats q[0] so that the point list still closes.
        const bool closing = m_bClosed && last && !d.m_bLine && !d.m_bStroke;
        const CFPoint runEnd = d.m_bStroke ? d.m_PrevFoot
                               : closing   ? (first.m_bStroke ? first.m_PrevFoot : first.m_Base)
                                           : d.m_Base;
        run.Add(runEnd);
        for (const CFPoint& p : RunPoints(run, float(m_Attr.nPitch)))
            q.Add(p);
        layOut(d, closing);
        run.RemoveAll();
        run.Add(d.m_bStroke ? d.m_NextFoot : runEnd);
    }
    if (q.GetSize() < 2)
        return;
    const int lastIndex = int(q.GetUpperBound());
    s = std::clamp(s, 0, lastIndex);
    e = e < 0 ? lastIndex : std::min(e, lastIndex);
    if (m_bClosed)
        MakeVPolyClosePath(q, s, e, out);
    else
        MakeVPolyOpenPath(q, s, e, out);
}

// Works on indices into q, so its running passes follow the V's too. With last = 10, s = 2 and e =
// 7 it runs 2 to 0, sews 1 to 7 with repeats, runs 8 to 10 and sews 9 back to 7. The reverse
// branch mirrors this.
void CEVStitch::MakeVPolyOpenPath(const CFPoints& q, int s, int e, CPolylineBufI* out) const {
    const int last = int(q.GetUpperBound());
    CFPoint prev;
    if (!m_bReverse) {
        for (int i = s; i >= 0; --i)
            WritePoint(q[i], out);
        prev = q[0];
        for (int i = 1; i <= e; ++i)
            AddVStitch(q[i], &prev, out);
        if (e == last)
            return;
        for (int i = e + 1; i <= last; ++i)
            WritePoint(q[i], out);
        prev = q[last];
        for (int i = last - 1; i >= e; --i)
            AddVStitch(q[i], &prev, out);
    } else {
        for (int i = s; i <= last; ++i)
            WritePoint(q[i], out);
        prev = q[last];
        for (int i = last - 1; i >= e; --i)
            AddVStitch(q[i], &prev, out);
        if (e == 0)
            return;
        for (int i = e - 1; i >= 0; --i)
            WritePoint(q[i], out);
        prev = q[0];
        for (int i = 1; i <= e; ++i)
            AddVStitch(q[i], &prev, out);
    }
}

void CEVStitch::MakeVPolyClosePath(const CFPoints& q, int s, int e, CPolylineBufI* out) const {
    const int last = int(q.GetUpperBound());
    if (m_bShortWay) {
        const int step = s <= e ? 1 : -1;
        for (int i = s;; i += step) {
            WritePoint(q[i], out);
            if (i == e)
                break;
        }
    } else if (!m_bReverse) {
        // The first and last points coincide, so q[0] is left out and q[last] written in its
        // place. With last = 10, s = 2 and e = 7 the pass is 2, 1, 10, 9, 8, 7.
        for (int i = s; i >= 1; --i)
            WritePoint(q[i], out);
        for (int i = last; i >= e; --i)
            WritePoint(q[i], out);
    } else {
        for (int i = s; i <= last - 1; ++i)
            WritePoint(q[i], out);
        for (int i = 0; i <= e; ++i)
            WritePoint(q[i], out);
    }
    // Every V of the loop, from the exit on round to the exit again.
    CFPoint prev = q[e];
    for (int i = e + 1; i <= last; ++i)
        AddVStitch(q[i], &prev, out);
    // Starts at 1 because prev already lies on q[last], the same place as q[0].
    for (int i = 1; i <= e; ++i)
        AddVStitch(q[i], &prev, out);
}
