// How two columns lie against each other: whether they touch closely enough to be sewn as one
// tree, and the cutting of a column that an ancestor in the top-stitch tree would cover.
#include "branching/FKColumnSet.h"

#include "branching/internal/FKColumnPairs.h"
#include "branching/internal/FKGeometry.h"

#include "makerlibs/regionsplit/Regionsplit.h"

#include <cmath>
#include <unordered_set>

namespace {

// A corner of a column with its coordinate.
struct Corner {
    // Real position, used for distances and inside tests; the column coordinate beside it is what
    // the joining code can hand back unchanged.
    CFKFPoint point;
    CFKCoPoint at;
};

Corner CornerOf(const CFKCoPoint& c) {
    return {c.GetRealCoordinate(), c};
}

// The closest pair of corners of two rungs (p1, p2) and (q1, q2); on equal distances p2 goes
// before p1 and q2 before q1.
double ClosestRungCorners(const Corner& p1, const Corner& p2, const Corner& q1, const Corner& q2, Corner& p,
                          Corner& q) {
    // Only a strictly smaller distance replaces the kept pair, so the order of this table settles
    // ties. The returned distance is not divided by any scale.
    const Corner* order[4][2] = {{&p2, &q2}, {&p2, &q1}, {&p1, &q2}, {&p1, &q1}};
    double best = -1;
    for (auto& pair : order) {
        const double d = fk::Distance(pair[0]->point, pair[1]->point);
        if (best < 0 || d < best) {
            best = d;
            p = *pair[0];
            q = *pair[1];
        }
    }
    return best;
}

// The index wraps round, so the last point joins the first and the outline need not repeat it; the
// absolute value makes the turning direction irrelevant. A 10 by 4 rectangle sums to 80 and
// returns 40.
double ShoelaceArea(const tagQXPoint* points, int count) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const tagQXPoint& a = points[i];
        const tagQXPoint& b = points[(i + 1) % count];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(sum) / 2;
}

// A region only points at these points, so the returned vector must outlive each call that reads
// the region.
std::vector<tagQXPoint> RegionPoints(const CFKFPoints& outline) {
    std::vector<tagQXPoint> points;
    for (const CFKFPoint& p : outline)
        points.push_back({p.x, p.y});
    return points;
}

// The canonical form of a position on a quad boundary: the start of the next quad.
CFKCoPoint Canonical(CFKCoPoint p) {
    // Quad 2 at along 1.0 becomes quad 3 at along 0, so one rung has one name when rungs are
    // copied by quad number. In the last quad there is no next quad, and along stays near 1.
    if (p.m_pColumn && p.m_Along >= 1.0f - 1e-6f && p.m_Quad < p.m_pColumn->GetLastQuad()) {
        ++p.m_Quad;
        p.m_Along = 0.0f;
    } else if (p.m_Along <= 1e-6f) {
        p.m_Along = 0.0f;
    }
    return p;
}

// A coordinate moved onto a column it was computed for, inside its quads.
CFKCoPoint OnPiece(CFKColumn* piece, float across, int quad, float along) {
    // A value that is not finite has to go before the clamp, because clamping a NaN gives the NaN
    // back.
    const int last = piece->GetLastQuad();
    if (!std::isfinite(along))
        along = 0.0f;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return CFKCoPoint(piece, across, std::clamp(quad, 0, std::max(last, 0)), std::clamp(along, 0.0f, 1.0f));
}

} // namespace

// Returns 1 when the columns overlap or nearly touch, with pa on a and pb on b as the joining
// points. On 0 the points are still filled with the nearest candidates, except for a null column,
// where they stay untouched. The tests run from the preferred join to the least preferred and stop
// at the first hit.
int CFKColumnSet::IsConnected(CFKColumn* a, CFKColumn* b, CFKCoPoint& pa, CFKCoPoint& pb, int& direct) {
    direct = 0;
    if (!a || !b)
        return 0;
    CFKFPoints oa, ob;
    a->GetBoundary(oa, nullptr, 0);
    b->GetBoundary(ob, nullptr, 0);
    // Corners 1 and 2 make one end rung of a column, corners 3 and 4 the other.
    const Corner a1 = CornerOf(a->GetVertex1()), a2 = CornerOf(a->GetVertex2()),
                 a3 = CornerOf(a->GetVertex3()), a4 = CornerOf(a->GetVertex4());
    const Corner b1 = CornerOf(b->GetVertex1()), b2 = CornerOf(b->GetVertex2()),
                 b3 = CornerOf(b->GetVertex3()), b4 = CornerOf(b->GetVertex4());
    // Only -1 counts as outside; a corner with any other result is taken as lying in the column.
    auto inA = [&](const Corner& c) { return fk::PointInPolygon(c.point, oa) != -1; };
    auto inB = [&](const Corner& c) { return fk::PointInPolygon(c.point, ob) != -1; };
    // Both joining points come from one real point, so the two columns meet at the same spot.
    auto place = [&](const CFKFPoint& x) {
        pa = a->Locate(x, 1);
        pb = b->Locate(x, 0);
        return 1;
    };
    // A rung of one column lying in the other joins them at its corner nearest the named rung.
    auto rungIn = [&](const Corner& r1, const Corner& r2, bool inOther, const Corner& q1, const Corner& q2) {
        if (!inOther)
            return false;
        // q only steers the choice. The join is placed at p, the corner of the rung that lies in
        // the other column.
        Corner p, q;
        ClosestRungCorners(r1, r2, q1, q2, p, q);
        place(p.point);
        return true;
    };
    // Both corners must be inside for a rung to count; a single corner inside is left to cornerIn.
    auto aRungInB = [&](const Corner& r1, const Corner& r2, const Corner& q1, const Corner& q2) {
        return rungIn(r1, r2, inB(r1) && inB(r2), q1, q2);
    };
    auto bRungInA = [&](const Corner& r1, const Corner& r2, const Corner& q1, const Corner& q2) {
        return rungIn(r1, r2, inA(r1) && inA(r2), q1, q2);
    };
    // Handing its argument back lets this stand in a chain of || tests: the first corner found
    // inside sets pa and pb, and nothing after it runs to overwrite them.
    auto cornerIn = [&](const Corner& c, bool in) {
        if (in)
            place(c.point);
        return in;
    };
    CFKFPoints crossings;
    bool crossingsFound = false;
    // The crossings are worked out at most once, and only if a test gets this far. The separate
    // flag keeps an empty result from being computed again.
    auto crossingsOnce = [&]() -> const CFKFPoints& {
        if (!crossingsFound)
            fk::OutlineCrossings(oa, ob, crossings);
        crossingsFound = true;
        return crossings;
    };
    // The crossing that lies first along b.
    auto firstAlongB = [&]() {
        if (crossingsOnce().IsEmpty())
            return false;
        CFKCoPoint kept;
        CFKFPoint keptPoint;
        for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
            const CFKCoPoint at = b->Locate(crossings[i], 1);
            // The first crossing seeds the search. Crossings at an equal position replace each
            // other, so the later one in the list wins.
            if (i == 0 || at.IsBeforeOrAt(kept)) {
                kept = at;
                keptPoint = crossings[i];
            }
        }
        // pb is already known from the search; only the other column still has to be located from
        // the same real point.
        pb = kept;
        pa = a->Locate(keptPoint, 1);
        return true;
    };
    // The crossing that lies last along a.
    auto lastAlongA = [&]() {
        if (crossingsOnce().IsEmpty())
            return false;
        CFKCoPoint kept;
        CFKFPoint keptPoint;
        for (INT_PTR i = 0; i < crossings.GetSize(); ++i) {
            const CFKCoPoint at = a->Locate(crossings[i], 1);
            // The comparison is turned round against firstAlongB: a crossing is kept when the
            // previous best lies before it or level with it.
            if (i == 0 || kept.IsBeforeOrAt(at)) {
                kept = at;
                keptPoint = crossings[i];
            }
        }
        pa = kept;
        pb = b->Locate(keptPoint, 0);
        return true;
    };

    // Containment is only asked of an outline whose column is not flagged as self-crossing. With b
    // flagged, b's corners are tested in a; with a flagged, a's corners in b; with both flagged,
    // only the outline crossings are left.
    const bool aCross = a->TestFlag(FKCOL_SELF_CROSSING), bCross = b->TestFlag(FKCOL_SELF_CROSSING);
    if (!aCross && bCross) {
        if (bRungInA(b1, b2, a3, a4) || cornerIn(b1, inA(b1)) || cornerIn(b2, inA(b2)) || firstAlongB())
            return 1;
    } else if (aCross && bCross) {
        if (lastAlongA())
            return 1;
    } else if (aCross) {
        if (aRungInB(a3, a4, b1, b2) || cornerIn(a3, inB(a3)) || cornerIn(a4, inB(a4)) || lastAlongA())
            return 1;
    } else {
        // With two plain outlines the order is a preference: the 3-4 rung of a against the 1-2
        // rung of b first, then the opposite ends, and the crossings last. Reordering the terms
        // moves the joining point.
        if (aRungInB(a3, a4, b1, b2) || cornerIn(a3, inB(a3)) || cornerIn(a4, inB(a4)) ||
            bRungInA(b1, b2, a3, a4) || cornerIn(b1, inA(b1)) || cornerIn(b2, inA(b2)) ||
            aRungInB(a1, a2, b1, b2) || cornerIn(a1, inB(a1)) || cornerIn(a2, inB(a2)) ||
            bRungInA(b3, b4, a3, a4) || cornerIn(b3, inA(b3)) || cornerIn(b4, inA(b4)) || lastAlongA())
            return 1;
    }

    // Apart: close enough counts as touching.
    CFKFPoint ca, cb;
    // The limit is in scaled units: at a scale of 10 a gap of 20 gives 2 and still counts, 21 does
    // not. A negative gap never counts.
    const double gap = fk::ClosestPoints(oa, ob, ca, cb);
    if (gap >= 0 && gap / m_Scale <= 2) {
        // Tells the caller that the columns were joined by closeness and not by an overlap.
        direct = 1;
        // Corner 4 of a and corner 1 of b are preferred when they are within the limit themselves;
        // otherwise the closest outline points are used.
        if (fk::Distance(a4.point, b1.point) / m_Scale > 2) {
            pa = a->Locate(ca, 1);
            pb = b->Locate(cb, 0);
        } else {
            pa = a4.at;
            pb = b1.at;
        }
        return 1;
    }
    // From here on the answer is 0, and pa and pb only say where the columns come nearest.
    if (m_ConnectType != FKCONNECT_CLOSEST || aCross || bCross) {
        pa = a->Locate(ca, 1);
        pb = b->Locate(cb, 0);
        return 0;
    }
    // The nearest corners of the end rungs.
    const Corner* rungsA[2][2] = {{&a1, &a2}, {&a3, &a4}};
    const Corner* rungsB[2][2] = {{&b1, &b2}, {&b3, &b4}};
    double best = -1;
    for (auto& ra : rungsA)
        for (auto& rb : rungsB) {
            Corner p, q;
            const double d = ClosestRungCorners(*ra[0], *ra[1], *rb[0], *rb[1], p, q);
            // On equal distances the earlier pair of rungs stays. The corners already carry their
            // column coordinates, so nothing is located again.
            if (best < 0 || d < best) {
                best = d;
                pa = p.at;
                pb = q.at;
            }
        }
    return 0;
}

// Returns 1 if at least one cut was made. After a cut, link's column-1 end lies on the newest
// first piece, and *previous, when asked for, is the link leading into that piece.
int CFKColumnSet::SplitColumn1ByColumn2(CFKColumn* c1, CFKColumn* c2, CFKLink& link, CFKLink** previous) {
    int result = 0;
    // Each round cuts the column shorter; the bound only guards against a cut that makes no
    // progress.
    for (int round = 0; round < 64 && c1 && c2; ++round) {
        CFKCoPoint lp = link.GetColumn1LP();
        CFKFPoints o1, o2;
        c1->GetBoundary(o1, nullptr, 0);
        c2->GetBoundary(o2, nullptr, 0);
        // Outlines with fewer than three points have no area, and separate bounding boxes cannot
        // overlap, so the region work is spared.
        if (o1.GetSize() < 3 || o2.GetSize() < 3 || fk::BoxGap(fk::BoxOf(o1), fk::BoxOf(o2)) > 0)
            break;
        // p1 and p2 own the points that r1 and r2 refer to, so they must stay alive and unchanged
        // until the intersection is made.
        std::vector<tagQXPoint> p1 = RegionPoints(o1), p2 = RegionPoints(o2);
        const tagQXRegion r1{std::int32_t(p1.size()), p1.data(), 0, nullptr};
        const tagQXRegion r2{std::int32_t(p2.size()), p2.data(), 0, nullptr};
        tagQXRegions overlap{};
        if (!CreateIntersection(&r1, &r2, &overlap))
            break;
        // A round deals with the first overlap region only; the next round computes the overlap
        // afresh for the piece that remains.
        const tagQXRegion& first = overlap.pRegions[0];
        // Overlaps of 40 square units or less are left to the satin.
        if (ShoelaceArea(first.pPoints, first.nPointCount) <= 40) {
            // Once the intersection has succeeded its regions must be released, on this early way
            // out as well as on the normal one.
            FreeQXRegions(&overlap);
            break;
        }
        // Placing the overlap's corners on c1 turns the region into a stretch along the column,
        // whose two ends are max and min.
        CFKCoPoints located;
        for (int i = 0; i < first.nPointCount; ++i)
            located.Add(c1->Locate(CFKFPoint(first.pPoints[i].x, first.pPoints[i].y), 1));
        // first refers into overlap, so this release has to wait until the loop has read its
        // points.
        FreeQXRegions(&overlap);
        CFKCoPoint max, min;
        located.FindMaxMinPoint(max, min);

        CFKCoPoint piece1, piece2, onD;
        const int r = SplitColumnAtCrossPoint(c1, c2, min, max, lp, piece1, piece2, onD);
        // No usable cut: result keeps what earlier rounds achieved.
        if (r < 0)
            break;
        result = 1;
        link.SetColumn1LP(lp);

        // The pieces hang on the covering column: N1 leads from it into the first piece, N2 from
        // the second piece back to it.
        auto n1 = std::make_unique<CFKLink>();
        n1->SetKind(FKLINK_TOP);
        n1->SetFlag(FKLINKF_FORWARD | FKLINKF_CONNECTED, TRUE);
        n1->SetColumn1LP(onD);
        n1->SetColumn2LP(piece1);
        // The plain pointer is taken before release empties the unique_ptr, because *previous
        // needs it afterwards.
        CFKLink* made = n1.get();
        AddLink(n1.release());
        // The link that led here so far is replaced by the new one. Left attached, it would still
        // be found by walks over the column's links.
        if (previous) {
            if (*previous)
                (*previous)->Detach();
            *previous = made;
        }
        auto n2 = std::make_unique<CFKLink>();
        n2->SetKind(FKLINK_TOP);
        n2->SetFlag(FKLINKF_FORWARD | FKLINKF_CONNECTED, TRUE);
        n2->SetColumn1LP(piece2);
        n2->SetColumn2LP(onD);
        // The way back from the second piece is drawn here as a straight run of two points; the
        // link into the first piece gets no run.
        n2->m_Run.Add(piece2.GetRealCoordinate());
        n2->m_Run.Add(onD.GetRealCoordinate());
        AddLink(n2.release());

        // 0 means that the link's end was shifted to the cut. It takes the first piece's quad, and
        // a run that still led to the old place is redrawn straight, provided the other end has a
        // column to measure from.
        if (r == 0) {
            CFKCoPoint moved = link.GetColumn1LP();
            moved.m_pColumn = piece1.m_pColumn;
            moved.m_Quad = piece1.m_Quad;
            link.SetColumn1LP(moved);
            if (link.GetColumn2LP().m_pColumn) {
                link.m_Run.RemoveAll();
                link.m_Run.Add(link.GetColumn1LP().GetRealCoordinate());
                link.m_Run.Add(link.GetColumn2LP().GetRealCoordinate());
            }
        }
        // The piece carrying the link is what the next round tests; the other piece is finished.
        c1 = piece1.m_pColumn;
    }
    return result;
}

// Returns -1 when no cut is possible, leaving the column and linkPoint as they were; 0 when the
// link point was shifted to the cut on a column that does not hold the exit; 1 for the other cuts.
// The out points are only meaningful for 0 and 1.
int CFKColumnSet::SplitColumnAtCrossPoint(CFKColumn* c, CFKColumn* d, CFKCoPoint min, CFKCoPoint max,
                                          CFKCoPoint& linkPoint, CFKCoPoint& piece1, CFKCoPoint& piece2,
                                          CFKCoPoint& onD) {
    int result = 1;
    CFKCoPoint cut, moved = linkPoint;
    bool atMax;
    // The link point does not lie past max, so cutting there leaves it where it is. A max at the
    // column's start is no use as a cut.
    if (linkPoint.IsBeforeOrAt(max) && !max.IsFirstPosition()) {
        cut = max;
        atMax = true;
    } else {
        const CFKCoPoint last = c->LastPosition();
        if (!min.IsSamePosition(last)) {
            cut = min;
            atMax = false;
        } else if (linkPoint.IsSamePosition(last)) {
            // Both min and the link point sit at the column's end, where a cut would be refused,
            // so the cut is set just short of it, at 0.99 of the quad.
            min.m_Along = 0.99f;
            cut = min;
            atMax = false;
        } else {
            // Here min is unusable but the link point is elsewhere, so the cut goes to max, at
            // 0.01 of its quad and thus off a rung at the quad's start.
            max.m_Along = 0.01f;
            cut = max;
            atMax = true;
        }
        // The link point follows the cut along the column but keeps its place across it.
        moved.m_Quad = cut.m_Quad;
        moved.m_Along = cut.m_Along;
        // Reads m_pExitPoint, which must be set before any split gets here.
        if (c != m_pExitPoint->m_pColumn)
            result = 0;
    }
    // A cut at an end of the column would leave it whole and the same cut would come again.
    cut.m_pColumn = c;
    if (cut.IsFirstPosition() || cut.IsLastPosition())
        return -1;
    // Quad and along values mean nothing on the new piece, so the link point is carried over by
    // its real position and located again.
    const CFKFPoint linkReal = moved.GetRealCoordinate();
    SplitColumn(c, cut, atMax ? 1 : 0, FKLINK_TOP, piece1, piece2, 1);
    onD = d->Locate(piece1.GetRealCoordinate(), 1);
    linkPoint = piece1.m_pColumn->Locate(linkReal, 1);
    return result;
}

// The old column is not removed but marked done, and two new ones take its rungs: n1 the
// beginning, n2 the rest. out1 lies on the piece that ends exactly at the cut, out2 on the piece
// that ends at i.
void CFKColumnSet::SplitColumn(CFKColumn* c, CFKCoPoint cut, int direction, FKLinkKind kind, CFKCoPoint& out1,
                               CFKCoPoint& out2, int overlap) {
    c->SetFlag(FKCOL_DONE, TRUE);
    cut.m_pColumn = c;
    cut = Canonical(cut);
    // Without overlap both pieces end at the cut itself.
    CFKCoPoint i = cut;
    if (overlap) {
        cut.FindNearEdgePoint(direction, 4.0, i);
        i = Canonical(i);
    }
    const CFKFPoint h = c->PointAt(cut.m_Quad, cut.m_Along, 0), g = c->PointAt(cut.m_Quad, cut.m_Along, 1);
    const CFKFPoint f = c->PointAt(i.m_Quad, i.m_Along, 0), e = c->PointAt(i.m_Quad, i.m_Along, 1);

    CFKColumn* n1 = InsertColumn(c);
    CFKColumn* n2 = InsertColumn(n1);
    const int n = c->GetRungCount();
    auto addRung = [](CFKColumn* piece, const CFKFPoint& a, const CFKFPoint& b) {
        // A cut exactly on a rung would add that rung twice: for quad 3 at along 0, rung 3 is
        // copied and then offered again as the cut's own rung. An equal rung is dropped.
        const INT_PTR k = piece->m_Rail1.GetSize();
        if (k > 0 && piece->m_Rail1[k - 1] == a && piece->m_Rail2[k - 1] == b)
            return;
        piece->m_Rail1.Add(a);
        piece->m_Rail2.Add(b);
    };
    // The bounds let callers pass a quad plus one beyond the last rung; nothing is copied then.
    auto addRungs = [&](CFKColumn* piece, int from, int to) {
        for (int r = std::max(from, 0); r <= to && r < n; ++r)
            addRung(piece, c->m_Rail1[r], c->m_Rail2[r]);
    };
    // With 6 rungs, a cut at quad 3 along 0.5 and i at quad 3 along 0.2, n1 gets rungs 0 to 3 and
    // the cut's rung, while n2 starts with the rung at i and goes on with 4 and 5.
    if (direction) {
        addRungs(n1, 0, cut.m_Quad);
        addRung(n1, h, g);
        addRung(n2, f, e);
        addRungs(n2, i.m_Quad + 1, n - 1);
    } else {
        addRungs(n1, 0, i.m_Quad);
        addRung(n1, f, e);
        addRung(n2, h, g);
        addRungs(n2, cut.m_Quad + 1, n - 1);
    }
    for (CFKColumn* piece : {n1, n2}) {
        // A piece is a column: never fewer than two rungs.
        while (piece->GetRungCount() < 2) {
            // The padding repeats the piece's last rung, or the cut's rung if it has none.
            piece->m_Rail1.Add(piece->m_Rail1.IsEmpty() ? h : piece->m_Rail1.Last());
            piece->m_Rail2.Add(piece->m_Rail2.IsEmpty() ? g : piece->m_Rail2.Last());
        }
        // The piece keeps its own number and inherits only the no-underlay mark, so the done mark
        // set on c does not pass to it. Self-crossing is judged anew, which needs the finished
        // rails.
        piece->m_Flags = (piece->m_Flags & FKCOL_NUMBER) | (c->m_Flags & FKCOL_NO_UNDERLAY);
        piece->SetSelfCrossFlag();
    }
    if (direction) {
        out1 = n1->LastPosition(cut.m_Across);
        out2 = n2->FirstPosition(cut.m_Across);
    } else {
        out1 = n2->FirstPosition(cut.m_Across);
        out2 = n1->LastPosition(cut.m_Across);
    }

    // Links of the kind follow their points to the piece that holds them.
    const CFKCoPoint n1End = direction ? cut : i;
    const CFKCoPoint n2Start = direction ? i : cut;
    const CFKCoPoint start = c->FirstPosition();
    // A point before n1's end goes to n1; one exactly at that end or after it goes to n2.
    // DividedParam recalculates quad and along for the shortened piece.
    auto moved = [&](const CFKCoPoint& v) {
        int quad = 0;
        float along = 0.0f;
        if (n1End.IsInSameHalfPlane(start, v) && !v.IsSamePosition(n1End)) {
            v.DividedParam(n1End, quad, along);
            return OnPiece(n1, v.m_Across, quad, along);
        }
        v.DividedParam(n2Start, quad, along);
        return OnPiece(n2, v.m_Across, quad, along);
    };
    // A copy is walked because setting an end can take the link out of c's array. Links of other
    // kinds stay on c.
    for (CFKLink* link : std::vector<CFKLink*>(c->m_Links[kind].begin(), c->m_Links[kind].end())) {
        if (link->GetColumn1LP().m_pColumn == c)
            link->SetColumn1LP(moved(link->GetColumn1LP()));
        if (link->GetColumn2LP().m_pColumn == c)
            link->SetColumn2LP(moved(link->GetColumn2LP()));
    }
}

// Climbs the top-stitch tree from the column at the link's column-1 end. At each level the column
// is cut by the ancestors covering it, or the link to its parent is turned round.
void CFKColumnSet::ChangeToHonuiTreeRootColumn(CFKLink& link) {
    CFKLink* current = &link;
    std::unordered_set<CFKColumn*> visited;
    while (current) {
        CFKColumn* column = current->GetColumn1LP().m_pColumn;
        if (!column || !visited.insert(column).second)
            return;
        CFKLink* up = nullptr;
        CFKColumn* ancestor = column->FindHonParent(current, &up);
        if (!ancestor)
            return;
        // Starts as the link to the parent; each cut replaces it with the link into the new first
        // piece.
        CFKLink* previous = up;
        bool first = true;
        std::unordered_set<CFKColumn*> seen;
        while (ancestor && seen.insert(ancestor).second) {
            // Read before the cut, because a cut hangs new links on the ancestor that could be
            // found as its parent.
            CFKColumn* next = ancestor->FindParent(nullptr, FKLINK_TOP, 1);
            if (SplitColumn1ByColumn2(column, ancestor, *current, &previous)) {
                column = previous->GetColumn2LP().m_pColumn;
            } else if (first) {
                // No cover: the tree is turned toward the exit here.
                previous->SetFlag(FKLINKF_FORWARD, FALSE);
                // Only the nearest ancestor's link is turned, and the flags change before
                // ChageToDir12 is called.
                previous->SetFlag(FKLINKF_BACKWARD, TRUE);
                previous->ChageToDir12();
            }
            first = false;
            ancestor = next;
            if (!column)
                break;
        }
        // Marking it done keeps the next climb from finding it as a parent again.
        if (CFKColumn* done = previous->GetColumn2LP().m_pColumn)
            done->SetFlag(FKCOL_DONE, TRUE);
        current = previous;
    }
}
