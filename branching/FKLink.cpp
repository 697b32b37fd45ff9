/*
 * Keeps a link's two column points in step with the lists its columns hold, and works out where a
 * connecting run leaves one column and enters the next. Every change of a point goes through the
 * setters, which re-register the link, except the swap in ChageToDir12.
 * MakeLinkPointFromKT340PunchRule first tries the exact vertex match of Check41Link, then snaps or
 * trims the run against the column outlines, and asks the column set when no usable run is left.
 * CreateConnectionRun later turns the stored run into sewing segments, split at the feeds.
 */
#include "branching/FKLink.h"

#include "branching/FKColumnSet.h"
#include "branching/internal/FKColumnPairs.h"
#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CFKLinks, CObject)

void CFKLinks::RemoveEvery(const CFKLink* link) {
    // Walks downwards because RemoveAt shifts later entries, which an upward walk would skip. The
    // link itself is not deleted.
    for (INT_PTR i = GetSize() - 1; i >= 0; --i)
        if (GetAt(i) == link)
            RemoveAt(i);
}

namespace {

// Null stands for both a missing column and a kind outside the array, so callers need one test.
CFKLinks* Registry(CFKColumn* column, FKLinkKind kind) {
    return column && kind >= FKLINK_INPUT && kind <= FKLINK_UNDER ? &column->m_Links[kind] : nullptr;
}

// Moves one end's registration from `old` to `now`; the other end keeps its own on a shared column.
void Reregister(CFKLink* link, FKLinkKind kind, CFKColumn* old, CFKColumn* now, CFKColumn* other) {
    // A column lists a link once for each end on it. If both ends are on A and one moves to B,
    // RemoveEvery takes both entries off A, one goes back for the end that stays, and B gains one.
    if (CFKLinks* links = Registry(old, kind)) {
        links->RemoveEvery(link);
        if (other == old)
            links->Add(link);
    }
    if (CFKLinks* links = Registry(now, kind))
        links->Add(link);
}

// Cuts a run where it first meets a closed outline: the run up to that point, with the point in
// `crossing`. False when it never meets it.
bool CutAtOutline(const CFKFPoints& run, const CFKFPoints& outline, CFKFPoints& cut, CFKFPoint& crossing) {
    cut.RemoveAll();
    if (run.IsEmpty())
        return false;
    cut.Add(run[0]);
    const INT_PTR m = outline.GetSize();
    for (INT_PTR i = 0; i + 1 < run.GetSize(); ++i) {
        for (INT_PTR j = 0; j < m; ++j) {
            CFKFPoint x;
            if (fk::SegmentCrossing(run[i], run[i + 1], outline[j], outline[j + 1 < m ? j + 1 : 0], x) !=
                fk::FK_APART) {
                cut.Add(x);
                crossing = x;
                return true;
            }
        }
        cut.Add(run[i + 1]);
    }
    // Here the cut holds the whole run. A run of one point has no segment and always ends here.
    return false;
}

} // namespace

void CFKLink::SetColumn1LP(CFKCoPoint p) {
    // The old column must be read before the point is overwritten, or the link could not be taken
    // off its list.
    CFKColumn* old = m_Column1LP.m_pColumn;
    m_Column1LP = p;
    Reregister(this, GetKind(), old, p.m_pColumn, m_Column2LP.m_pColumn);
}

void CFKLink::SetColumn2LP(CFKCoPoint p) {
    CFKColumn* old = m_Column2LP.m_pColumn;
    m_Column2LP = p;
    Reregister(this, GetKind(), old, p.m_pColumn, m_Column1LP.m_pColumn);
}

void CFKLink::Detach() {
    SetColumn1LP(CFKCoPoint());
    SetColumn2LP(CFKCoPoint());
}

std::unique_ptr<CFKLink> CFKLink::CopyAs(FKLinkKind kind) const {
    auto copy = std::make_unique<CFKLink>(*this);
    // The new object is on no column's list yet, so its points are cleared to match. The kind is
    // set before the setters run because they use it to choose the list.
    copy->m_Column1LP = CFKCoPoint();
    copy->m_Column2LP = CFKCoPoint();
    copy->SetKind(kind);
    copy->SetColumn1LP(m_Column1LP);
    copy->SetColumn2LP(m_Column2LP);
    return copy;
}

CFKCoPoint CFKLink::PointOn(const CFKColumn* column) const {
    return m_Column1LP.m_pColumn == column ? m_Column1LP : m_Column2LP;
}

void CFKLink::SetPointOn(const CFKColumn* column, CFKCoPoint p) {
    // With both ends on this column, only the column-1 point moves.
    if (m_Column1LP.m_pColumn == column)
        SetColumn1LP(p);
    else
        SetColumn2LP(p);
}

int CFKLink::GetFeedIndex(int k) const {
    if (k < 0)
        return -1;
    if (k >= m_Feeds.GetSize())
        return int(m_Run.GetSize());
    return m_Feeds[k];
}

// Success needs the link to leave at vertex 4 and enter at vertex 1, compared with the point
// tolerance. With both columns and no run, the two vertices must coincide; with a run, its ends
// must lie on them, though with feeds the last point alone is enough. With one column known, only
// that end is checked. On 0 neither the points nor the run have changed.
int CFKLink::Check41Link() {
    CFKColumn* c1 = m_Column1LP.m_pColumn;
    CFKColumn* c2 = m_Column2LP.m_pColumn;
    if (c1 && c2) {
        const CFKCoPoint r = c1->GetVertex4(), o = c2->GetVertex1();
        const CFKFPoint rr = r.GetRealCoordinate(), ro = o.GetRealCoordinate();
        if (m_Run.IsEmpty()) {
            if (rr != ro)
                return 0;
            SetColumn1LP(r);
            SetColumn2LP(o);
            SetFlag(FKLINKF_CONNECTED, TRUE);
            return 1;
        }
        if (rr == m_Run.First() && ro == m_Run.Last()) {
            SetColumn1LP(r);
            SetColumn2LP(o);
            // Feeds mean the run contains a jump, so the points are attached but the link is not
            // marked connected.
            if (m_Feeds.IsEmpty())
                SetFlag(FKLINKF_CONNECTED, TRUE);
            return 1;
        }
        if (!m_Feeds.IsEmpty() && ro == m_Run.Last()) {
            SetColumn1LP(r);
            SetColumn2LP(o);
            return 1;
        }
        return 0;
    }
    if (!c1 && c2 && !m_Run.IsEmpty()) {
        const CFKCoPoint v = c2->GetVertex1();
        if (v.GetRealCoordinate() != m_Run.Last())
            return 0;
        if (!m_Feeds.IsEmpty()) {
            SetColumn2LP(v);
            return 1;
        }
        // A run wholly inside the second column is not needed as a connection: its first point
        // becomes the entry position and the run is dropped.
        if (c2->ChkPointsIn(m_Run)) {
            CFKCoPoint p = v;
            p.SetPoint(m_Run.First(), 0);
            SetColumn2LP(p);
            m_Run.RemoveAll();
            return 1;
        }
        CFKFPoints outline, cut;
        CFKFPoint crossing;
        c2->GetBoundary(outline, nullptr, 0);
        if (!CutAtOutline(m_Run, outline, cut, crossing))
            return 0;
        m_Run = cut;
        SetColumn2LP(c2->Locate(crossing, 1));
        return 1;
    }
    if (c1 && !c2 && !m_Run.IsEmpty()) {
        const CFKCoPoint t = c1->GetVertex4();
        if (t.GetRealCoordinate() != m_Run.First())
            return 0;
        SetColumn1LP(t);
        return 1;
    }
    return 0;
}

void CFKLink::MakeLinkPointFromKT340PunchRule(CFKColumnSet* set) {
    SetFlag(FKLINKF_CONNECTED, FALSE);
    if (Check41Link())
        return;
    // After a jump only the last piece of the run leads into the next column.
    if (!m_Feeds.IsEmpty()) {
        // A feed index names the point before the jump, so the tail starts one later: with 8
        // points and feeds 2 and 5, points 6 and 7 remain. A feed on the last point leaves an
        // empty run.
        const INT_PTR from = INT_PTR(m_Feeds[m_Feeds.GetSize() - 1]) + 1;
        CFKFPoints tail;
        for (INT_PTR i = from; i < m_Run.GetSize(); ++i)
            tail.Add(m_Run[i]);
        m_Run = tail;
        m_Feeds.RemoveAll();
    }
    CFKColumn* c1 = m_Column1LP.m_pColumn;
    CFKColumn* c2 = m_Column2LP.m_pColumn;
    CFKFPoints o1, o2;
    if (c1)
        c1->GetBoundary(o1, nullptr, 0);
    if (c2)
        c2->GetBoundary(o2, nullptr, 0);
    // Distances are divided by the scale before the test against 2, so at scale 10 the limit is 20
    // design units.
    const double s = set->m_Scale;
    bool removeRun = false;
    if (!m_Run.IsEmpty()) {
        // The run is only marked here; it is dropped further down if the set finds the columns
        // connected.
        if (c2 && c2->ChkPointsIn(m_Run)) {
            removeRun = true;
        } else {
            const CFKFPoint d = m_Run.First(), c = m_Run.Last();
            // j and k record that the run's start and end were really placed on their columns. An
            // end too far away gets a fallback vertex, but its flag stays false.
            bool j = false, k = false;
            if (c1) {
                CFKCoPoint p;
                bool found = false;
                // The first vertex within the limit wins, not the nearest, so the order gives
                // vertex 4 preference.
                for (const CFKCoPoint& v :
                     {c1->GetVertex4(), c1->GetVertex3(), c1->GetVertex1(), c1->GetVertex2()})
                    if (fk::Distance(d, v.GetRealCoordinate()) / s <= 2) {
                        p = v;
                        found = true;
                        break;
                    }
                if (found) {
                    j = true;
                } else if (fk::PointInPolygon(d, o1) == -1) {
                    CFKFPoint nearest;
                    if (fk::NearestOnClosed(d, o1, nearest) / s < 2) {
                        p = c1->Locate(nearest, 1);
                        j = true;
                    } else {
                        p = c1->GetVertex4();
                    }
                } else {
                    p = c1->Locate(d, 1);
                    j = true;
                }
                SetColumn1LP(p);
            }
            if (c2) {
                CFKCoPoint p;
                CFKFPoints cut;
                CFKFPoint crossing;
                bool found = false;
                // Vertex 1 comes first here, as the entry side. Even near a vertex, a run that
                // meets the outline is cut there and the crossing becomes the entry point.
                for (const CFKCoPoint& v :
                     {c2->GetVertex1(), c2->GetVertex2(), c2->GetVertex3(), c2->GetVertex4()})
                    if (fk::Distance(c, v.GetRealCoordinate()) / s <= 2) {
                        if (CutAtOutline(m_Run, o2, cut, crossing)) {
                            m_Run = cut;
                            p = c2->Locate(crossing, 1);
                        } else {
                            p = v;
                        }
                        found = true;
                        k = true;
                        break;
                    }
                if (!found) {
                    if (fk::PointInPolygon(c, o2) == -1) {
                        CFKFPoint nearest;
                        if (fk::NearestOnClosed(c, o2, nearest) / s < 2) {
                            p = c2->Locate(nearest, 1);
                            k = true;
                        } else {
                            p = c2->GetVertex1();
                        }
                    } else {
                        if (CutAtOutline(m_Run, o2, cut, crossing)) {
                            m_Run = cut;
                            p = c2->Locate(crossing, 1);
                        } else {
                            p = c2->Locate(c, 1);
                        }
                        k = true;
                    }
                }
                SetColumn2LP(p);
            }
            // The run is extended only to points that were really found; joining it to a fallback
            // vertex would add a long false stretch.
            if (j && m_Column1LP.GetRealCoordinate() != d)
                m_Run.InsertAt(0, m_Column1LP.GetRealCoordinate());
            if (k && m_Column2LP.GetRealCoordinate() != c)
                m_Run.Add(m_Column2LP.GetRealCoordinate());
            if (j && k)
                SetFlag(FKLINKF_CONNECTED, TRUE);
            return;
        }
    }
    // No run, or one inside the next column: the columns decide between themselves.
    if (c1 && c2) {
        CFKCoPoint e, d;
        int direct = 0;
        const int connected = set->IsConnected(c1, c2, e, d, direct);
        // Both points are stored whatever the answer, but the run changes only on success. A
        // direct connection replaces it with the single segment from e to d.
        SetColumn1LP(e);
        SetColumn2LP(d);
        if (connected) {
            if (removeRun)
                m_Run.RemoveAll();
            if (direct) {
                m_Run.RemoveAll();
                m_Run.Add(e.GetRealCoordinate());
                m_Run.Add(d.GetRealCoordinate());
            }
            SetFlag(FKLINKF_CONNECTED, TRUE);
        } else {
            SetFlag(FKLINKF_CONNECTED, FALSE);
        }
    }
}

// With 6 points and a feed at 2, a forward link gives points 0 to 2, then 3 to 5; a backward one
// gives 5 to 3, then 2 to 0. A nonzero reverse flips the points in each piece but not the order of
// the pieces. Feeds must ascend, since k moves on only after a cut.
void CFKLink::CreateConnectionRun(CFKSew* out, int reverse) const {
    const int n = int(m_Run.GetSize());
    if (!out || n == 0)
        return;
    CFKFPoints piece;
    auto close = [&]() {
        if (piece.IsEmpty())
            return;
        if (reverse)
            piece.Reverse();
        // A lone point is doubled so that each segment has at least two points.
        if (piece.GetSize() == 1)
            piece.Add(piece[0]);
        CFKSewSeg seg;
        seg.m_Points = piece;
        seg.m_Flags = FKSEG_RUN;
        out->AddCopy(seg);
        piece.RemoveAll();
    };
    auto add = [&](const CFKFPoint& p) {
        if (piece.IsEmpty() || p != piece.Last())
            piece.Add(p);
    };
    const int feeds = int(m_Feeds.GetSize());
    if (IsBackward()) {
        // Such a feed would never match i, and k would stay on it and keep the earlier feeds from
        // cutting.
        int k = feeds - 1;
        // A feed past the run's end cannot cut it.
        while (k >= 0 && GetFeedIndex(k) + 1 >= n)
            --k;
        for (int i = n - 1; i >= 0; --i) {
            add(m_Run[i]);
            if (k >= 0 && i == GetFeedIndex(k) + 1) {
                close();
                --k;
            }
        }
    } else {
        int k = 0;
        for (int i = 0; i < n; ++i) {
            add(m_Run[i]);
            if (i == GetFeedIndex(k)) {
                close();
                ++k;
            }
        }
    }
    close();
}

void CFKLink::ChageToDir12() {
    if (!IsBackward())
        return;
    // The columns' lists need no update, because both columns already hold the link under the same
    // kind.
    std::swap(m_Column1LP, m_Column2LP);
    m_Run.Reverse();
    const int count = int(m_Run.GetSize());
    CWordArray feeds;
    for (INT_PTR k = m_Feeds.GetSize() - 1; k >= 0; --k) {
        // A jump after point f lies between f and f + 1, which become count - 1 - f and count - 2
        // - f; the latter now comes first. With 6 points, feed 1 becomes 3. Walking the feeds
        // backwards keeps them ascending, and a feed on the last point gives -1 and is dropped.
        const int mapped = count - 1 - int(m_Feeds[k]) - 1;
        if (mapped >= 0)
            feeds.Add(WORD(mapped));
    }
    m_Feeds.Copy(feeds);
    SetFlag(FKLINKF_FORWARD, TRUE);
    SetFlag(FKLINKF_BACKWARD, FALSE);
}

void CFKLink::CreateEntryRun() {
    CFKColumn* c2 = m_Column2LP.m_pColumn;
    if (!c2)
        return;
    const int dir = m_Column2LP.IsFirstPosition() ? 0 : 1;
    CFKCoPoint a;
    m_Column2LP.FindNearEdgePoint(dir, 5.0, a);
    const double w = fk::Distance(c2->PointAt(a.m_Quad, a.m_Along, 0), c2->PointAt(a.m_Quad, a.m_Along, 1));
    // w is the column's width at a. From 20 up, the run gets two points across it, at fractions
    // 0.125 and 0.375 for w = 40. A narrower column gets two points on its middle line instead,
    // and both forms end at the link's own point.
    if (w >= 20) {
        m_Run.Add(a.WithAcross(float(5 / w)).GetRealCoordinate());
        m_Run.Add(a.WithAcross(float(15 / w)).GetRealCoordinate());
    } else {
        CFKCoPoint b;
        m_Column2LP.FindNearEdgePoint(dir, 13.0, b);
        m_Run.Add(a.WithAcross(0.5f).GetRealCoordinate());
        m_Run.Add(b.WithAcross(0.5f).GetRealCoordinate());
    }
    m_Run.Add(m_Column2LP.GetRealCoordinate());
}

void CFKLink::ChangeToClosestLink() {
    CFKColumn* c1 = m_Column1LP.m_pColumn;
    CFKColumn* c2 = m_Column2LP.m_pColumn;
    if (!c1 || !c2)
        return;
    std::list<CFKColumn*> l1, l2;
    // Each column is widened to its whole underlay tree, so the link may end on other columns than
    // it had. Points are set only after both trees are listed and searched, as the setters change
    // the columns' link lists. If no pair is found, the link stays as it was.
    c1->FindRoot(FKLINK_UNDER, 1)->Tree2List(FKLINK_UNDER, 1, l1);
    c2->FindRoot(FKLINK_UNDER, 1)->Tree2List(FKLINK_UNDER, 1, l2);
    CFKCoPoint p, q;
    if (fk::ClosestColumnPoints(std::vector<CFKColumn*>(l1.begin(), l1.end()),
                                std::vector<CFKColumn*>(l2.begin(), l2.end()), p, q)) {
        SetColumn1LP(p);
        SetColumn2LP(q);
    }
}
