/*
 * Turns one letter's segments into columns joined by a chain of links, picks where consecutive
 * letters meet, and writes the sewing route. InputSew fills m_Columns and m_Links and takes the
 * entry and exit points from the first and last link. DecideConnectPoint may replace this set's
 * exit and the next set's entry, so it belongs between InputSew and Convert. Convert copies the
 * input links into an under tree and a top tree, then walks from the entry toward the exit,
 * handing one connected part at a time to ExpandConnected. The set owns its columns and links;
 * points refer to columns by plain pointer.
 */
#include "branching/FKColumnSet.h"

#include "branching/internal/FKColumnPairs.h"
#include "branching/internal/FKGeometry.h"

#include <cmath>
#include <unordered_set>

namespace fk {

Box ColumnBox(const CFKColumn& column) {
    Box box = BoxOf(column.m_Rail1);
    const Box other = BoxOf(column.m_Rail2);
    // An empty box must not enter the min/max below, where its bounds would distort the result. If
    // both rails are empty, the box returned is empty too.
    if (box.Empty())
        return other;
    if (!other.Empty()) {
        box.left = std::min(box.left, other.left);
        box.top = std::min(box.top, other.top);
        box.right = std::max(box.right, other.right);
        box.bottom = std::max(box.bottom, other.bottom);
    }
    return box;
}

// Compares bounding boxes only, so false does not mean that the columns touch. The gap must exceed
// both 0.01 and twice the scale: at scale 1.5 a gap of 3 is not yet far apart, a gap of 3.1 is.
bool FarApart(const CFKColumn& a, const CFKColumn& b, double scale) {
    const double gap = BoxGap(ColumnBox(a), ColumnBox(b));
    return gap > 0.01 && gap / scale > 2;
}

// Finds the closest pair of outline points over both column lists, then turns each into a column
// point on its own column. Returns 0 when no pair is found or either point cannot be placed on its
// boundary.
int ClosestColumnPoints(const std::vector<CFKColumn*>& first, const std::vector<CFKColumn*>& second,
                        CFKCoPoint& p, CFKCoPoint& q) {
    // The outlines of the second list are built once here, as each column of the first list is
    // tested against them.
    std::vector<CFKFPoints> outlines(second.size());
    std::vector<Box> boxes(second.size());
    for (size_t j = 0; j < second.size(); ++j) {
        second[j]->GetBoundary(outlines[j], nullptr, 0);
        boxes[j] = BoxOf(outlines[j]);
    }
    // Also the search limit: columns 1000000 or more apart are never chosen, and the result is
    // then 0.
    double best = 1000000.0;
    CFKColumn *bestA = nullptr, *bestB = nullptr;
    CFKFPoint pa, pb;
    // Walks backwards, and the test below is strict, so on equal distances the later column of the
    // first list wins, paired with the earlier one of the second.
    for (size_t i = first.size(); i-- > 0;) {
        CFKFPoints outline;
        first[i]->GetBoundary(outline, nullptr, 0);
        const Box box = BoxOf(outline);
        for (size_t j = 0; j < second.size(); ++j) {
            // A pair whose boxes lie farther apart than the best cannot beat it.
            if (BoxGap(box, boxes[j]) > best)
                continue;
            CFKFPoint a, b;
            const double d = ClosestPoints(outline, outlines[j], a, b);
            // A negative distance marks a pair with no closest points and must not win as the
            // smallest.
            if (d >= 0 && d < best) {
                best = d;
                bestA = first[i];
                bestB = second[j];
                pa = a;
                pb = b;
            }
        }
    }
    if (!bestA)
        return 0;
    const int foundA = bestA->IsPointOnBoundary(pa, p, 0.001, 1);
    const int foundB = bestB->IsPointOnBoundary(pb, q, 0.001, 1);
    return foundA && foundB;
}

} // namespace fk

namespace {

std::vector<CFKColumn*> Pointers(const std::vector<std::unique_ptr<CFKColumn>>& columns) {
    std::vector<CFKColumn*> out;
    for (const auto& c : columns)
        out.push_back(c.get());
    return out;
}

// isfinite is tested as well as the range, so that NaN and infinity are turned away explicitly.
// The limit itself is still allowed.
bool Valid(const CFKFPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= CFKColumnSet::kMaxCoordinate &&
           std::fabs(p.y) <= CFKColumnSet::kMaxCoordinate;
}

// A column segment cleaned of repeated rungs and of flat quads at its ends; a column left with
// one rung becomes a run through its first points and its last point.
CFKSewSeg CleanColumn(const CFKSewSeg& seg) {
    // Points come in pairs, one rung each, rail 1 first. The input must hold at least one point,
    // since First and Last are read for a run; InputSew skips empty segments before calling.
    const CFKFPoints& in = seg.m_Points;
    CFKSewSeg out;
    out.m_Flags = seg.m_Flags;
    CFKFPoints& p = out.m_Points;
    for (INT_PTR i = 0; i + 1 < in.GetSize(); i += 2) {
        const INT_PTR n = p.GetSize();
        // Only an exact repeat of the last kept rung is dropped; a rung that returns later in the
        // column stays.
        if (n >= 2 && in[i] == p[n - 2] && in[i + 1] == p[n - 1])
            continue;
        p.Add(in[i]);
        p.Add(in[i + 1]);
    }
    // The quad is split along the diagonal a-b, and the areas of both triangles are added. A sum
    // below 1e-6 counts as flat.
    auto flat = [](const CFKFPoint& a, const CFKFPoint& b, const CFKFPoint& c, const CFKFPoint& d) {
        return fk::TriangleArea(a, b, c) + fk::TriangleArea(d, a, b) < 1e-6;
    };
    CFKFPoints newFirsts;
    while (p.GetSize() >= 4 && flat(p[2], p[1], p[0], p[3])) {
        p.RemoveAt(0, 2);
        // The old entry corner went with the removed rung, so the entry is set anew. The new first
        // point is remembered in case the column ends up as a run.
        out.m_Flags = (out.m_Flags & ~FKSEG_ENTRY) | FKSEG_ENTRY_RAIL1;
        newFirsts.Add(p[0]);
    }
    while (p.GetSize() >= 4) {
        const INT_PTR n = p.GetSize();
        if (!flat(p[n - 2], p[n - 3], p[n - 4], p[n - 1]))
            break;
        p.RemoveAt(n - 2, 2);
        out.m_Flags = (out.m_Flags & ~FKSEG_EXIT) | FKSEG_EXIT_RAIL2;
    }
    // Four points, or two rungs, are the least that make a quad. For a single flat quad A, B, C, D
    // the start loop removes A and B and notes C, so the run below becomes A, C, D.
    if (p.GetSize() > 3)
        return out;
    CFKSewSeg run;
    run.m_Flags = FKSEG_RUN;
    run.m_Points.Add(in.First());
    for (const CFKFPoint& f : newFirsts)
        run.m_Points.Add(f);
    run.m_Points.Add(in.Last());
    return run;
}

} // namespace

CFKColumnSet::CFKColumnSet() = default;

CFKColumnSet::~CFKColumnSet() = default;

void CFKColumnSet::AddLink(CFKLink* link) {
    m_Links.emplace_back(link);
}

// The number counts columns made so far and does not follow the position: a piece inserted after
// the first of three columns gets number 4. An `after` that is not in the set also puts the column
// at the end. The returned pointer stays valid when the vector grows, because only the unique_ptr
// moves.
CFKColumn* CFKColumnSet::InsertColumn(CFKColumn* after) {
    auto column = std::make_unique<CFKColumn>();
    column->SetNumber(int(m_Columns.size()) + 1);
    CFKColumn* made = column.get();
    auto at = m_Columns.end();
    for (auto it = m_Columns.begin(); after && it != m_Columns.end(); ++it)
        if (it->get() == after) {
            at = it + 1;
            break;
        }
    m_Columns.insert(at, std::move(column));
    return made;
}

int CFKColumnSet::InputSew(const CFKSew& sew) {
    // The host's stitch list is outside input: too big a letter, or points that are no design
    // coordinates, is not branched at all.
    INT_PTR points = 0, columns = 0;
    // All checks come before the set is touched, so a refused letter leaves it unchanged. Null
    // segments are skipped here and again below.
    for (const CFKSewSeg* seg : sew) {
        if (!seg)
            continue;
        points += seg->m_Points.GetSize();
        if (seg->GetKind() == FKSEG_COLUMN)
            ++columns;
        for (const CFKFPoint& p : seg->m_Points)
            if (!Valid(p))
                return 0;
    }
    // The limits are inclusive: 1000 columns pass, 1001 do not. Columns are counted before
    // cleaning, so those that later become runs count as well.
    if (points > kMaxPoints || columns > kMaxColumns)
        return 0;

    CFKSew cleaned;
    for (const CFKSewSeg* seg : sew) {
        if (!seg || seg->m_Points.IsEmpty())
            continue;
        if (seg->GetKind() == FKSEG_COLUMN) {
            cleaned.AddCopy(CleanColumn(*seg));
            continue;
        }
        CFKSewSeg run;
        run.m_Flags = FKSEG_RUN;
        for (const CFKFPoint& p : seg->m_Points)
            fk::AddDistinct(run.m_Points, p);
        // A run reduced to one point gets it twice, so that it still has a first and a last point.
        if (run.m_Points.GetSize() == 1)
            run.m_Points.Add(run.m_Points[0]);
        cleaned.AddCopy(run);
    }

    // The raw pointer is taken before release hands the link to the set, and stays valid as
    // m_Links grows.
    auto newLink = [this]() {
        auto link = std::make_unique<CFKLink>();
        link->SetKind(FKLINK_INPUT);
        link->SetFlag(FKLINKF_FORWARD, TRUE);
        CFKLink* made = link.get();
        AddLink(link.release());
        return made;
    };
    // There is one link more than there are columns. With two columns, the first link leads into
    // column 1, the second joins both and the third leaves column 2. The first link keeps an empty
    // start, as previousExit is still unset when it is filled in.
    CFKLink* current = newLink();
    m_pFirstLink = current;
    CFKCoPoint previousExit;
    bool found = false;
    for (const CFKSewSeg* seg : cleaned) {
        if (seg->GetKind() == FKSEG_COLUMN) {
            found = true;
            CFKColumn* column = InsertColumn(nullptr);
            column->SetFlag(FKCOL_DONE | FKCOL_NO_UNDERLAY, FALSE);
            for (INT_PTR i = 0; i + 1 < seg->m_Points.GetSize(); i += 2) {
                column->m_Rail1.Add(seg->m_Points[i]);
                column->m_Rail2.Add(seg->m_Points[i + 1]);
            }
            // Needs both rails complete, since it tests the outline built from them.
            column->SetSelfCrossFlag();
            const CFKCoPoint entry(column, seg->GetEntryRail() == 0 ? 0.0f : 1.0f, 0, 0.0f);
            // Along runs from 0 to 1 within a quad, so the last quad at 1 is the far end of the
            // column, just as quad 0 at 0 is its start.
            const CFKCoPoint exit(column, seg->GetExitRail() == 2 ? 0.0f : 1.0f, column->GetLastQuad(), 1.0f);
            current->SetColumn1LP(previousExit);
            current->SetColumn2LP(entry);
            current = newLink();
            previousExit = exit;
            continue;
        }
        // A run joins the link it falls in.
        CFKFPoints& run = current->m_Run;
        const CFKFPoints& add = seg->m_Points;
        if (run.IsEmpty()) {
            run = add;
        } else if (m_MixedRuns && m_ConnectType != FKCONNECT_CLOSEST) {
            // With mixed runs, an earlier run of up to 10 scaled units is dropped for the new one.
            // Its feeds go too, because they are indexes into the replaced points.
            if (run.PathLength(0) / m_Scale <= 10) {
                run = add;
                current->m_Feeds.RemoveAll();
            } else {
                // A jump of more than 2 scaled units is kept as a feed, stored as the index of the
                // last point before it: after 40 points that is 39. The index fits a WORD because
                // kMaxPoints bounds the input, even with single points doubled.
                if (fk::Distance(run.Last(), add.First()) > 2 * m_Scale)
                    current->m_Feeds.Add(WORD(run.GetSize() - 1));
                run.Append(add);
            }
        } else if (fk::Distance(run.Last(), add.First()) <= 2 * m_Scale) {
            run.Append(add);
        } else {
            // Without mixed runs a jump discards what came before, so the link keeps only the last
            // unbroken stretch.
            run = add;
        }
    }
    if (!found)
        return 0;
    current->SetColumn1LP(previousExit);
    m_pLastLink = current;
    // The loop goes by index, so it stays valid should a call add links to the set. It must finish
    // before the entry and exit points are copied from the links.
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->MakeLinkPointFromKT340PunchRule(this);
    *m_pEntryPoint = m_pFirstLink->GetColumn2LP();
    *m_pExitPoint = m_pLastLink->GetColumn1LP();
    return 1;
}

void CFKColumnSet::DecideConnectPoint(CFKColumnSet& next) {
    CFKCoPoint p, q;
    int decided = 0;
    if (m_ConnectType == FKCONNECT_CLOSEST)
        decided = DecideClosestPoint(next, p, q);
    else if (m_ConnectType == FKCONNECT_FURTHEST)
        decided = DecideFurthestPoint(next, p, q);
    // Both ends change together: if no pair was decided, or the connect type is neither of the
    // two, both letters fall back to the points of their own input.
    if (decided) {
        *m_pExitPoint = p;
        *next.m_pEntryPoint = q;
    } else {
        SetDefaultExitPoint();
        next.SetDefaultEntryPoint();
    }
}

int CFKColumnSet::DecideClosestPoint(CFKColumnSet& next, CFKCoPoint& p, CFKCoPoint& q) {
    if (m_Columns.empty() || next.m_Columns.empty())
        return 0;
    return fk::ClosestColumnPoints(Pointers(m_Columns), Pointers(next.m_Columns), p, q);
}

// Works on the columns that hold the current exit and the next entry, so both sets need those
// points already. Only the exit moves far away; the next letter's entry is its point closest to
// this column.
int CFKColumnSet::DecideFurthestPoint(CFKColumnSet& next, CFKCoPoint& p, CFKCoPoint& q) {
    if (m_Columns.empty() || next.m_Columns.empty())
        return 0;
    CFKColumn* mine = m_pExitPoint->m_pColumn;
    CFKColumn* theirs = next.m_pEntryPoint->m_pColumn;
    if (!mine || !theirs)
        return 0;
    CFKFPoints a, b;
    mine->GetBoundary(a, nullptr, 0);
    theirs->GetBoundary(b, nullptr, 0);
    CFKFPoint onA, onB;
    if (fk::ClosestPoints(a, b, onA, onB) < 0)
        return 0;
    // The exit goes to the corner of this letter's column farthest from the next letter.
    INT_PTR far = 0;
    double farthest = -1;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        const double d = fk::Distance(a[i], onB);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    const int foundP = mine->IsPointOnBoundary(a[far], p, 0.001, 1);
    const int foundQ = theirs->IsPointOnBoundary(onB, q, 0.001, 1);
    return foundP && foundQ;
}

void CFKColumnSet::SetDefaultEntryPoint() {
    if (m_pFirstLink)
        *m_pEntryPoint = m_pFirstLink->GetColumn2LP();
}

void CFKColumnSet::SetDefaultExitPoint() {
    if (m_pLastLink)
        *m_pExitPoint = m_pLastLink->GetColumn1LP();
}

CFKFPoint CFKColumnSet::GetEntryPoint() const {
    return m_pEntryPoint->GetRealCoordinate();
}

CFKFPoint CFKColumnSet::GetExitPoint() const {
    return m_pExitPoint->GetRealCoordinate();
}

// Leaves points elsewhere in the column, and points without a column, as they are.
CFKCoPoint CFKColumnSet::MoveInward(CFKCoPoint p) const {
    CFKColumn* c = p.m_pColumn;
    if (!c)
        return p;
    const bool atStart = p.m_Quad == 0 && p.m_Along < 1e-6f;
    const bool atEnd = p.m_Quad == c->GetLastQuad() && std::fabs(p.m_Along - 1.0f) < 1e-6f;
    if (!atStart && !atEnd)
        return p;
    CFKCoPoint moved;
    p.FindNearEdgePoint(atStart ? 0 : 1, 3.0, moved);
    const double w =
        fk::Distance(c->PointAt(moved.m_Quad, moved.m_Along, 0), c->PointAt(moved.m_Quad, moved.m_Along, 1));
    // Places the point 3 units from the rail, given as a fraction of the width: at width 12 that
    // is 0.25 or 0.75. At width 6 both give 0.5, which narrower columns use as well, so the point
    // never passes the middle.
    if (w >= 6)
        moved.m_Across = float(moved.m_Across == 0.0f ? 3 / w : 1 - 3 / w);
    else
        moved.m_Across = 0.5f;
    return moved;
}

// Can be called repeatedly, as the trees are rebuilt from the input links each time. The clearing
// is done even when out is null or there are no columns.
void CFKColumnSet::Convert(CFKSew* out) {
    // What an earlier conversion added goes first.
    for (const auto& column : m_Columns) {
        // These lists hold plain pointers to links, so they are emptied before the links
        // themselves are destroyed below.
        column->m_Links[FKLINK_TOP].RemoveAll();
        column->m_Links[FKLINK_UNDER].RemoveAll();
    }
    std::erase_if(m_Links, [](const std::unique_ptr<CFKLink>& l) { return l->GetKind() != FKLINK_INPUT; });
    if (m_Columns.empty() || !out)
        return;
    CFKColumn* first = m_Columns.front().get();

    // The copies wait in their own lists because appending to m_Links inside the loops over it
    // would invalidate the iteration. The lead-in and lead-out have a column at one end only and
    // are not copied.
    std::vector<std::unique_ptr<CFKLink>> under, top;
    for (const auto& link : m_Links)
        if (link->GetChild() && link->GetParent())
            under.push_back(link->CopyAs(FKLINK_UNDER));
    first->ResetTree(FKLINK_UNDER, nullptr, 0);
    if (m_ConnectType == FKCONNECT_CLOSEST) {
        // Columns that do not touch are re-attached where their trees come closest.
        std::list<CFKLink*> unconnected;
        first->ChangeToConnectedTree(FKLINK_UNDER, this, unconnected);
        for (CFKLink* link : unconnected)
            link->ChangeToClosestLink();
        // Copied from the under links only after the re-attachment above, so the top tree takes
        // over the new link ends. The other connect types copy the input links directly.
        for (const auto& link : under)
            top.push_back(link->CopyAs(FKLINK_TOP));
    } else {
        for (const auto& link : m_Links)
            if (link->GetKind() == FKLINK_INPUT && link->GetChild() && link->GetParent())
                top.push_back(link->CopyAs(FKLINK_TOP));
    }
    for (auto& link : under)
        m_Links.push_back(std::move(link));
    for (auto& link : top)
        m_Links.push_back(std::move(link));

    // With the exit column as root of the under tree, following parents from any column leads
    // toward the exit.
    if (CFKColumn* exitColumn = m_pExitPoint->m_pColumn) {
        exitColumn->ChangeToUnderTreeRootColumn(nullptr, 0);
        exitColumn->ResetTree(FKLINK_UNDER, nullptr, 0);
    }

    // One connected tree after another, from the entry toward the exit.
    const bool closest = m_ConnectType == FKCONNECT_CLOSEST;
    // An entry that DecideConnectPoint moved away from the input's own is where the route starts
    // (the host connects the previous letter to it), so the input's lead-in is not used then.
    const bool ownEntry = m_pFirstLink && *m_pEntryPoint == m_pFirstLink->GetColumn2LP();
    CFKLink* link = closest || !ownEntry ? nullptr : m_pFirstLink;
    CFKColumn* column = m_pEntryPoint->m_pColumn;
    std::unordered_set<CFKColumn*> roots;
    while (column) {
        CFKColumn* root = column->FindRoot(FKLINK_UNDER, 1);
        // Stops the walk if it comes back to a part already sewn; otherwise links in a circle
        // would keep it going for ever.
        if (!roots.insert(root).second)
            break;
        CFKLink* next = nullptr;
        CFKColumn* parent = root->FindParent(&next, FKLINK_UNDER, 0);
        CFKCoPoint start;
        if (!link) {
            start = closest || !ownEntry ? MoveInward(*m_pEntryPoint) : *m_pEntryPoint;
        } else {
            // The run leading to this part must be written before the part itself, as out is
            // filled in sewing order. With the closest type no run is written here.
            if (!closest)
                link->CreateConnectionRun(out, 0);
            start = link->m_Run.IsEmpty() ? MoveInward(link->GetColumn2LP()) : link->GetColumn2LP();
        }
        // A part ends where the link to the next one leaves it, and the next pass starts at that
        // link's other end. The last part has no such link and ends at the letter's exit.
        const CFKCoPoint end = next ? next->GetColumn1LP() : *m_pExitPoint;
        ExpandConnected(root, start, end, out);
        if (!parent)
            break;
        column = parent;
        link = next;
    }
}
