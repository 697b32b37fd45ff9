// The pieces a column is sewn in: travelling runs inside it, satin blocks over it and the
// underlay. Lengths here are absolute design units.
#include "branching/FKColumn.h"

#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A run segment of the points: one point is doubled, none gives no segment.
void AppendRun(CFKSew* out, const CFKFPoints& points) {
    if (!out || points.IsEmpty())
        return;
    CFKSewSeg seg;
    seg.m_Points = points;
    if (points.GetSize() == 1)
        seg.m_Points.Add(points[0]);
    seg.m_Flags = FKSEG_RUN;
    out->AddCopy(seg);
}

// The point at arc length s along a polyline.
CFKFPoint PointAtLength(const CFKFPoints& line, double s) {
    // Needs at least one point. For segments of 10 and 10 and s = 15 the second gives (15 - 10) /
    // 10 = 0.5; an s past the end gives the last point. Segments of no length are skipped to keep
    // them out of the division.
    double walked = 0;
    for (INT_PTR i = 1; i < line.GetSize(); ++i) {
        const double len = fk::Distance(line[i - 1], line[i]);
        if (len > 0 && walked + len >= s)
            return fk::Lerp(line[i - 1], line[i], (s - walked) / len);
        walked += len;
    }
    return line.Last();
}

// Whether a segment of the run meets a later one that does not follow it directly.
bool HasLoops(const CFKFPoints& points) {
    if (points.GetSize() - 1 < 3)
        return false;
    return fk::AnyNearSegmentPair(points, false, [&](INT_PTR a, INT_PTR b) {
        const INT_PTR j = std::min(a, b), l = std::max(a, b);
        if (l < j + 2 || points[l] == points[l + 1])
            return false;
        CFKFPoint x;
        const int code = fk::SegmentCrossing(points[j], points[j + 1], points[l], points[l + 1], x);
        return code == fk::FK_CROSS || code == fk::FK_TOUCH;
    });
}

// Cuts the loops out of a run: where a segment meets a later one, the points between give way
// to the meeting point.
void RemoveLoops(CFKFPoints& points) {
    if (!HasLoops(points))
        return;
    INT_PTR j = 0;
    while (j + 1 < points.GetSize()) {
        bool cut = false;
        for (INT_PTR l = j + 2; l + 1 < points.GetSize(); ++l) {
            if (points[l] == points[l + 1])
                continue;
            CFKFPoint x;
            const int code = fk::SegmentCrossing(points[j], points[j + 1], points[l], points[l + 1], x);
            if (code != fk::FK_CROSS && code != fk::FK_TOUCH)
                continue;
            CFKFPoints kept;
            for (INT_PTR i = 0; i <= j; ++i)
                kept.Add(points[i]);
            fk::AddDistinct(kept, x);
            for (INT_PTR i = l + 1; i < points.GetSize(); ++i)
                fk::AddDistinct(kept, points[i]);
            points = kept;
            cut = true;
            break;
        }
        // After a cut j stays, because the shortened segment may meet another one. The list loses
        // at least two points and gains at most one with each cut, so the loop ends.
        if (!cut)
            ++j;
    }
}

// Where the arc length along one rail reaches `length` from its first point (forward) or from its
// last point (backward), as a quad and fraction; a rail too short gives its far end.
void RailCut(const CFKFPoints& rail, double length, bool forward, int& quad, double& along) {
    const int n = int(rail.GetSize());
    double walked = 0;
    if (forward) {
        // For edges of 3 and 4 and a length of 5, this stops in quad 1 at (5 - 3) / 4 = 0.5. The
        // rail needs two points or more, which CreateReducedBlock checks first.
        for (int i = 0; i + 1 < n; ++i) {
            const double len = fk::Distance(rail[i], rail[i + 1]);
            if (len > 0 && walked + len >= length) {
                quad = i;
                along = (length - walked) / len;
                return;
            }
            walked += len;
        }
        quad = n - 2;
        along = 1;
    } else {
        for (int i = n - 2; i >= 0; --i) {
            const double len = fk::Distance(rail[i], rail[i + 1]);
            if (len > 0 && walked + len >= length) {
                quad = i;
                along = 1 - (length - walked) / len;
                return;
            }
            walked += len;
        }
        quad = 0;
        along = 0;
    }
}

// A position as one number, so that the end of a quad and the start of the next compare equal.
double Linear(const CFKCoPoint& p) {
    // Quad 2 at along 1 and quad 3 at along 0 both give 3, where IsBeforeOrAt would put the first
    // ahead of the second.
    return p.m_Quad + double(p.m_Along);
}

// Rung r lies strictly between the two linear positions.
bool StrictlyInside(int r, double lo, double hi) {
    // The margin keeps out a rung that coincides with an end position, since the callers add the
    // ends themselves.
    return r > lo + 1e-6 && r < hi - 1e-6;
}

bool Earlier(int qa, double aa, int qb, double ab) {
    return qa < qb || (qa == qb && aa < ab);
}

} // namespace

void CFKColumn::CreateRun(CFKCoPoint from, CFKCoPoint to, CFKSew* out) {
    const CFKFPoint a = from.GetRealCoordinate(), b = to.GetRealCoordinate();
    if (a == b)
        return;
    CFKFPoints points;
    points.Add(a);
    points.Add(b);
    AppendRun(out, points);
}

void CFKColumn::CreatePointsAlongEdge(CFKCoPoint from, CFKCoPoint to, CFKFPoints* points) {
    const CFKFPoint start = from.GetRealCoordinate(), end = to.GetRealCoordinate();
    // Nothing is added for coinciding ends: a caller that passed an empty list still has one, from
    // which AppendRun makes no segment.
    if (!points || start == end)
        return;
    CFKFPoints line;
    MiddleLine(from, to, line);
    const double total = line.PathLength(0);
    CFKFPoints& pts = *points;
    fk::AddDistinct(pts, start);
    // Needle points stay 10 away from both ends, where the run meets its neighbours.
    if (total >= 10) {
        // A middle line under 10 gives just start and end, one of 20 adds its point at 10, and one
        // of 50 adds the points at 10 and 40 with the rungs between them.
        if (total < 30) {
            fk::AddDistinct(pts, PointAtLength(line, total / 2));
        } else {
            fk::AddDistinct(pts, PointAtLength(line, 10));
            double walked = 0;
            for (INT_PTR v = 1; v < line.GetSize(); ++v) {
                walked += fk::Distance(line[v - 1], line[v]);
                if (total - walked <= 10)
                    break;
                if (walked > 10)
                    fk::AddDistinct(pts, line[v]);
            }
            fk::AddDistinct(pts, PointAtLength(line, total - 10));
        }
    }
    fk::AddDistinct(pts, end);
    // Cuts the loops over the whole list, including points the caller had put in before.
    RemoveLoops(pts);
}

void CFKColumn::CreatePointsToSide(CFKCoPoint from, CFKCoPoint to, double distance, CFKFPoints* points) {
    const CFKFPoint start = from.GetRealCoordinate(), end = to.GetRealCoordinate();
    if (!points || start == end)
        return;
    if (fk::Distance(start, end) <= 5) {
        points->Add(start);
        points->Add(end);
        return;
    }
    if ((from.m_Across <= 0.5f) == (to.m_Across <= 0.5f) || distance < 1) {
        CreatePointsAlongEdge(from, to, points);
        return;
    }
    // The run keeps to the middle and changes sides `distance` before `to`: find that turning
    // point u, walking the middle line back from `to`.
    const int last = GetLastQuad();
    const bool toBeforeFrom = to.IsBeforeOrAt(from) && !to.IsSamePosition(from);
    // From the first rung, with `to` at or after it, the walk goes on past `to`, and the run comes
    // back to it from beyond.
    const bool upward = toBeforeFrom || from.IsFirstPosition();
    // Whether the walk heads toward `from` (it does not when it turns away from a start position).
    const bool fromAhead = !upward || toBeforeFrom;
    CFKCoPoint u(this, 0.5f, 0, 0.5f);
    double walked = 0;
    int quad = std::clamp(to.m_Quad, 0, last);
    double a0 = to.m_Along;
    while (true) {
        const double quadLength = fk::Distance(PointAt(quad, 0, 0.5), PointAt(quad, 1, 0.5));
        const double part = (upward ? 1 - a0 : a0) * quadLength;
        // When `from` comes within `distance` there is no room to turn: a plain run.
        if (fromAhead && quad == from.m_Quad &&
            walked + std::fabs(double(from.m_Along) - a0) * quadLength <= distance) {
            CreatePointsAlongEdge(from, to, points);
            return;
        }
        if (quadLength > 0 && walked + part >= distance) {
            // With `to` in quad 4 at 0.5, middle lengths of 8 and 10 for quads 4 and 3 and a
            // distance of 5, quad 4 covers 4 going down; quad 3, entered at 1, then gives a step
            // of 0.1 and u at 0.9.
            const double step = (distance - walked) / quadLength;
            u.m_Quad = quad;
            u.m_Along = float(upward ? a0 + step : a0 - step);
            break;
        }
        walked += part;
        if (upward ? quad + 1 > last : quad - 1 < 0) {
            // The column ends before the distance is used up, so the turn is put in the middle of
            // its end quad.
            u.m_Quad = upward ? last : 0;
            u.m_Along = 0.5f;
            break;
        }
        quad += upward ? 1 : -1;
        a0 = upward ? 0 : 1;
    }
    CFKFPoints second;
    CreatePointsAlongEdge(from, u, points);
    CreatePointsAlongEdge(u, to, &second);
    for (INT_PTR i = 1; i < second.GetSize(); ++i)
        fk::AddDistinct(*points, second[i]);
}

void CFKColumn::ReplaceToNearPair(CFKCoPoint from, CFKCoPoint to, CFKCoPoint& from2, CFKCoPoint& to2) {
    // from and to come in as copies, so callers may pass the same variables for input and result.
    from2 = from;
    to2 = to;
    if (!TestFlag(FKCOL_SELF_CROSSING))
        return;
    // Where a looping column covers itself a real point has two coordinates: take the pair with
    // the shorter run between them.
    CFKCoPoint a1 = from, a2 = from, b1 = to, b2 = to;
    // The two search directions find the first and the last quad covering the point. Equal results
    // are taken to mean it is covered once; a failed search keeps the given coordinate.
    a1.SetPoint(from.GetRealCoordinate(), 0);
    a2.SetPoint(from.GetRealCoordinate(), 1);
    b1.SetPoint(to.GetRealCoordinate(), 0);
    b2.SetPoint(to.GetRealCoordinate(), 1);
    const bool fromUnique = a1 == a2, toUnique = b1 == b2;
    double length = 0;
    if (fromUnique && toUnique)
        return;
    if (fromUnique) {
        to2 = from.P1NearThanP2(b1, b2, length) ? b1 : b2;
        return;
    }
    if (toUnique) {
        from2 = to.P1NearThanP2(a1, a2, length) ? a1 : a2;
        return;
    }
    double length1 = 0, length2 = 0;
    const CFKCoPoint pick1 = a1.P1NearThanP2(b1, b2, length1) ? b1 : b2;
    const CFKCoPoint pick2 = a2.P1NearThanP2(b1, b2, length2) ? b1 : b2;
    // The best pair of each start is compared with the other's: with 40 from a1 and 12 from a2 the
    // pair of a2 is used. A tie keeps a1.
    if (length2 >= length1) {
        from2 = a1;
        to2 = pick1;
    } else {
        from2 = a2;
        to2 = pick2;
    }
}

void CFKColumn::CreateRunAlongEdge(CFKCoPoint from, CFKCoPoint to, CFKSew* out, int nearPair) {
    if (nearPair && TestFlag(FKCOL_SELF_CROSSING))
        ReplaceToNearPair(from, to, from, to);
    CFKFPoints points;
    CreatePointsAlongEdge(from, to, &points);
    AppendRun(out, points);
}

void CFKColumn::CreateRunToSide(CFKCoPoint from, CFKCoPoint to, CFKSew* out, int nearPair) {
    if (nearPair && TestFlag(FKCOL_SELF_CROSSING))
        ReplaceToNearPair(from, to, from, to);
    CFKFPoints points;
    CreatePointsToSide(from, to, 5.0, &points);
    AppendRun(out, points);
}

void CFKColumn::CreateBlock(CFKCoPoint from, CFKCoPoint to, CFKSew* out) {
    const bool toRail2 = to.m_Across > 0.5f;
    // The block always enters on the rail opposite to the one it leaves on.
    CreateRun(from, from.WithAcross(toRail2 ? 0.0f : 1.0f), out);

    CFKSewSeg block;
    auto addRung = [&](int quad, double along) {
        // Points are stored in pairs, rail 1 first, in either direction of sewing; the segment's
        // flags tell which rail it starts and ends on.
        block.m_Points.Add(PointAt(quad, along, 0.0));
        block.m_Points.Add(PointAt(quad, along, 1.0));
    };
    auto addVertex = [&](int r) {
        const CFKFPoint& a = m_Rail1[r];
        const CFKFPoint& b = m_Rail2[r];
        const INT_PTR n = block.m_Points.GetSize();
        if (n >= 2 && a == block.m_Points[n - 2] && b == block.m_Points[n - 1])
            return;
        block.m_Points.Add(a);
        block.m_Points.Add(b);
    };
    addRung(from.m_Quad, from.m_Along);
    // For from at quad 1, along 1 and to at quad 4, along 0 this gives 2 and 4, so rung 3 alone is
    // added between the end rungs; rungs 2 and 4 are those ends.
    const double lo = std::min(Linear(from), Linear(to)), hi = std::max(Linear(from), Linear(to));
    if (from.IsBeforeOrAt(to)) {
        for (int r = from.m_Quad + 1; r <= to.m_Quad && r < GetRungCount(); ++r)
            if (StrictlyInside(r, lo, hi))
                addVertex(r);
    } else {
        for (int r = std::min(from.m_Quad, GetRungCount() - 1); r >= to.m_Quad + 1 && r >= 0; --r)
            if (StrictlyInside(r, lo, hi))
                addVertex(r);
    }
    addRung(to.m_Quad, to.m_Along);
    block.m_Flags = FKSEG_COLUMN |
                    (toRail2 ? FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL2 : FKSEG_ENTRY_RAIL2 | FKSEG_EXIT_RAIL1);
    if (out)
        out->AddCopy(block);

    // A `to` between the rails is reached by a straight run from the rail the block ends on; the
    // same 0.5 split as above keeps the two on one rail.
    CreateRun(to.WithAcross(to.m_Across <= 0.5f ? 0.0f : 1.0f), to, out);
}

int CFKColumn::CreateReducedBlock(CFKFPoints& rail1, CFKFPoints& rail2) {
    rail1.RemoveAll();
    rail2.RemoveAll();
    if (GetRungCount() < 2)
        return 0;
    constexpr double kShorten = 5.0, kNarrow = 5.0;
    int s1 = 0, s2 = 0, e1 = 0, e2 = 0;
    double sa1 = 0, sa2 = 0, ea1 = 0, ea2 = 0;
    RailCut(m_Rail1, kShorten, true, s1, sa1);
    RailCut(m_Rail2, kShorten, true, s2, sa2);
    RailCut(m_Rail1, kShorten, false, e1, ea1);
    RailCut(m_Rail2, kShorten, false, e2, ea2);
    int sq = s1, eq = e1;
    double sa = sa1, ea = ea1;
    // Both rails are cut at one position, taken from whichever cut lies nearer that end of the
    // column, so neither rail loses more than 5. A rail shorter than 5 reports the far end and
    // thus leaves the choice to the other; this lets a stroke fanning out from one point keep its
    // length.
    if (Earlier(s2, sa2, s1, sa1)) {
        sq = s2;
        sa = sa2;
    }
    if (Earlier(e1, ea1, e2, ea2)) {
        eq = e2;
        ea = ea2;
    }
    const CFKCoPoint start(this, 0.0f, sq, float(sa)), end(this, 0.0f, eq, float(ea));
    // With both rails 8 long the start falls at 5 and the end at 3, so nothing is left; the output
    // rails are still empty at this point.
    if (end.IsBeforeOrAt(start))
        return 0;
    auto addRung = [&](const CFKFPoint& a, const CFKFPoint& b) {
        const double w = fk::Distance(a, b);
        // A width of 20 puts the points at 5 and 15; at 10 or less the two sides would meet or
        // cross, so both take the middle.
        if (w <= 2 * kNarrow) {
            const CFKFPoint m = fk::Lerp(a, b, 0.5);
            rail1.Add(m);
            rail2.Add(m);
        } else {
            rail1.Add(fk::Lerp(a, b, kNarrow / w));
            rail2.Add(fk::Lerp(b, a, kNarrow / w));
        }
    };
    // Both lists grow together, so they have equal counts, and CreateUnderlay indexes them with
    // one number.
    addRung(PointAt(sq, sa, 0.0), PointAt(sq, sa, 1.0));
    for (int r = sq + 1; r <= eq; ++r)
        if (StrictlyInside(r, Linear(start), Linear(end)))
            addRung(m_Rail1[r], m_Rail2[r]);
    addRung(PointAt(eq, ea, 0.0), PointAt(eq, ea, 1.0));
    return 1;
}

void CFKColumn::CreateUnderlay(CFKCoPoint from, CFKCoPoint to, CFKSew* out, FKUnderlayKind kind) {
    CFKFPoints r1, r2;
    // A column too small to reduce gets no underlay, just the travel to `to`.
    if (!CreateReducedBlock(r1, r2)) {
        CreateRunAlongEdge(from, to, out, 1);
        return;
    }
    const int count = int(r1.GetSize());
    // cur is the position reached so far. Each kind chosen starts with a run from it and leaves it
    // at its own end, so the kinds can be combined, in the order contour, inset, passes.
    CFKCoPoint cur = from;

    if (kind & FKUNDER_CONTOUR) {
        const CFKFPoint start = from.GetRealCoordinate();
        CFKFPoint n1, n2;
        int i1 = 0, i2 = 0;
        const double d1 = fk::NearestOnOpen(start, r1, n1, i1);
        const double d2 = fk::NearestOnOpen(start, r2, n2, i2);
        CFKSewSeg contour;
        CFKFPoints& c = contour.m_Points;
        CFKFPoint point;
        // With four rungs and the nearest point just after r1[1], the contour is that point,
        // r1[2], r1[3], r2[3] to r2[0], r1[0], r1[1] and the point again. Starting on rail 2 goes
        // round the same way.
        if (d2 >= d1) {
            point = n1;
            c.Add(point);
            for (int r = i1 + 1; r < count; ++r)
                c.Add(r1[r]);
            for (int r = count - 1; r >= 0; --r)
                c.Add(r2[r]);
            for (int r = 0; r <= i1; ++r)
                c.Add(r1[r]);
        } else {
            point = n2;
            c.Add(point);
            for (int r = i2; r >= 0; --r)
                c.Add(r2[r]);
            for (int r = 0; r < count; ++r)
                c.Add(r1[r]);
            for (int r = count - 1; r >= i2 + 1; --r)
                c.Add(r2[r]);
        }
        c.Add(point);
        // Locate searches from the last quad, so on a self-crossing column it may name another
        // layer than cur; the 1 passed to the run lets it choose the nearer pair.
        const CFKCoPoint at = Locate(point, 1);
        CreateRunAlongEdge(cur, at, out, 1);
        AppendRun(out, c);
        cur = at;
    }

    if (kind & FKUNDER_INSET) {
        CFKSewSeg block;
        const bool increasing = cur.IsBeforeOrAt(to);
        for (int k = 0; k < count; ++k) {
            const int r = increasing ? k : count - 1 - k;
            block.m_Points.Add(r1[r]);
            block.m_Points.Add(r2[r]);
        }
        block.m_Flags = FKSEG_COLUMN | FKSEG_ENTRY_RAIL1 | FKSEG_EXIT_RAIL2 | FKSEG_UNDERLAY;
        // The pairs begin on rail 1 and end on rail 2 in both directions, so the first and last
        // points match the entry and exit flags.
        CreateRunAlongEdge(cur, Locate(block.m_Points.First(), 1), out, 1);
        if (out)
            out->AddCopy(block);
        cur = Locate(block.m_Points.Last(), 1);
    }

    if (kind & FKUNDER_PASSES) {
        double narrowest = 100000.0;
        for (int r = 0; r < count; ++r)
            narrowest = std::min(narrowest, fk::Distance(r1[r], r2[r]));
        static constexpr double kPassesPer100[] = {7.0, 5.0, 3.0, 3.0};
        const double density = kPassesPer100[(kind & FKUNDER_DENSITY) >> FKUNDER_DENSITY_SHIFT];
        // Rounds to the nearest whole number: a narrowest width of 40 at 7 per 100 gives 3, made 4
        // below; a width of 5 at 3 per 100 gives 0, made 2.
        int passes = int((narrowest * density + 50) / 100);
        // An even count brings the run back to the end it began at, on the other rail, which the
        // exits below rely on. At least two passes also keep the division by passes - 1 valid.
        if (passes % 2)
            ++passes;
        if (passes == 0)
            passes = 2;

        // Four ways in and out: the cheapest travel to the entry and from the exit wins.
        struct Way {
            const CFKFPoints* entryRail;
            bool atFirst;
        };
        const Way ways[] = {{&r1, true}, {&r1, false}, {&r2, true}, {&r2, false}};
        int best = 0;
        double bestCost = 0;
        CFKCoPoint entries[4], exits[4];
        for (int w = 0; w < 4; ++w) {
            const CFKFPoints& other = ways[w].entryRail == &r1 ? r2 : r1;
            const int r = ways[w].atFirst ? 0 : count - 1;
            entries[w] = Locate((*ways[w].entryRail)[r], 1);
            exits[w] = Locate(other[r], 1);
            CFKFPoints toEntry, fromExit;
            CreatePointsAlongEdge(cur, entries[w], &toEntry);
            CreatePointsAlongEdge(exits[w], to, &fromExit);
            const double cost = toEntry.PathLength(0) + fromExit.PathLength(0);
            if (w == 0 || cost < bestCost) {
                best = w;
                bestCost = cost;
            }
        }
        const CFKFPoints& entryRail = *ways[best].entryRail;
        const CFKFPoints& otherRail = ways[best].entryRail == &r1 ? r2 : r1;
        CFKSewSeg run;
        for (int z = 0; z < passes; ++z) {
            // Four passes lie at 0, 1/3, 2/3 and 1 of the way from the entry rail to the other,
            // with the direction reversed from pass to pass.
            const double f = double(z) / (passes - 1);
            const bool ascending = ways[best].atFirst == (z % 2 == 0);
            for (int k = 0; k < count; ++k) {
                const int r = ascending ? k : count - 1 - k;
                run.m_Points.Add(fk::Lerp(entryRail[r], otherRail[r], f));
            }
        }
        run.m_Flags = FKSEG_RUN;
        CreateRunAlongEdge(cur, entries[best], out, 1);
        AppendRun(out, run.m_Points);
        cur = exits[best];
    }

    CreateRunAlongEdge(cur, to, out, 1);
}
