// The link trees a column belongs to, and the recursive expansion of one column with its side
// branches. A link points from its child (column-1 column) to its parent (column-2 column); columns
// marked done are passed over.
#include "branching/FKColumnSet.h"

#include "branching/internal/FKColumnPairs.h"
#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <unordered_set>

namespace {

// With onlyConnected at 0 every link passes; otherwise only links marked connected.
bool Qualifies(const CFKLink* link, int onlyConnected) {
    return !onlyConnected || link->IsConnected();
}

bool Done(const CFKColumn* c) {
    return c->TestFlag(FKCOL_DONE);
}

// The arrays change while a walk sews or re-attaches: walks read a copy.
std::vector<CFKLink*> Snapshot(const CFKLinks& links) {
    return std::vector<CFKLink*>(links.begin(), links.end());
}

// Children are listed before their parent, so the starting column comes last: a root R with
// children A and B, where A has child C, gives C, A, B, R. Done columns are listed too, and seen
// ends the walk on a loop.
void Tree2ListFrom(CFKColumn* column, FKLinkKind kind, int onlyConnected, std::list<CFKColumn*>& out,
                   std::unordered_set<CFKColumn*>& seen) {
    if (!seen.insert(column).second)
        return;
    for (CFKLink* link : Snapshot(column->m_Links[kind]))
        if (link->GetParent() == column && link->GetChild() && Qualifies(link, onlyConnected))
            Tree2ListFrom(link->GetChild(), kind, onlyConnected, out, seen);
    out.push_back(column);
}

// Makes column the root of its underlay tree by turning each link that leads up from it, then
// doing the same from the former parent. The link it came through is left alone.
void ReRoot(CFKColumn* column, CFKLink* from, int onlyConnected, std::unordered_set<CFKColumn*>& seen) {
    if (!seen.insert(column).second)
        return;
    column->SetFlag(FKCOL_DONE, FALSE);
    for (CFKLink* link : Snapshot(column->m_Links[FKLINK_UNDER])) {
        if (link == from || !Qualifies(link, onlyConnected))
            continue;
        // This link already points at the column and keeps its direction; the child is visited for
        // its own further links.
        if (link->GetParent() == column) {
            CFKColumn* child = link->GetChild();
            if (child && !Done(child))
                ReRoot(child, link, onlyConnected, seen);
        } else if (link->GetChild() == column) {
            CFKColumn* parent = link->GetParent();
            // Columns marked done are not entered and their links stay as they are, so the marks
            // must be cleared first, as ExpandConnected does with ResetTree.
            if (!parent || Done(parent))
                continue;
            // This column becomes the parent: the link is turned round toward it.
            link->SetFlag(FKLINKF_FORWARD, FALSE);
            link->SetFlag(FKLINKF_BACKWARD, TRUE);
            link->ChageToDir12();
            // Passing the link on keeps the next step from turning it back.
            ReRoot(parent, link, onlyConnected, seen);
        }
    }
}

} // namespace

// Clears the done mark on every column reachable over qualifying links, up and down alike, whether
// or not it was set. The link given as from is not crossed by the starting column, which keeps
// that side untouched in a tree.
void CFKColumn::ResetTree(FKLinkKind kind, CFKLink* from, int onlyConnected) {
    std::unordered_set<CFKColumn*> seen;
    std::vector<std::pair<CFKColumn*, CFKLink*>> pending{{this, from}};
    while (!pending.empty()) {
        // The pair is copied out, since pop_back destroys the stored one.
        auto [column, via] = pending.back();
        pending.pop_back();
        // A column can be pushed from several neighbours before its turn comes; only the first
        // visit counts.
        if (!seen.insert(column).second)
            continue;
        column->SetFlag(FKCOL_DONE, FALSE);
        for (CFKLink* link : column->m_Links[kind]) {
            if (link == via || !Qualifies(link, onlyConnected))
                continue;
            if (link->GetChild() == column && link->GetParent())
                pending.emplace_back(link->GetParent(), link);
            else if (link->GetParent() == column && link->GetChild())
                pending.emplace_back(link->GetChild(), link);
        }
    }
}

// Returns the first parent that is not done and whose link qualifies, so the order of the links
// matters. The link is handed back through the first argument, which may be null.
CFKColumn* CFKColumn::FindParent(CFKLink** link, FKLinkKind kind, int onlyConnected) {
    for (CFKLink* l : m_Links[kind]) {
        if (l->GetChild() != this)
            continue;
        CFKColumn* parent = l->GetParent();
        // A link with an open parent end finishes the search at once: there is no parent, but the
        // link itself is still reported, so null does not mean that no link was found.
        if (!parent) {
            if (link)
                *link = l;
            return nullptr;
        }
        if (Done(parent) || !Qualifies(l, onlyConnected))
            continue;
        if (link)
            *link = l;
        return parent;
    }
    if (link)
        *link = nullptr;
    return nullptr;
}

// The first child that is not done settles the search. If its link does not qualify, the answer is
// null although the link is reported, and later links are not tried.
CFKColumn* CFKColumn::FindChild(CFKLink** link, FKLinkKind kind, int onlyConnected) {
    for (CFKLink* l : m_Links[kind]) {
        CFKColumn* child = l->GetChild();
        if (l->GetParent() != this || !child || Done(child))
            continue;
        if (link)
            *link = l;
        return Qualifies(l, onlyConnected) ? child : nullptr;
    }
    if (link)
        *link = nullptr;
    return nullptr;
}

// Climbs until no parent is found and returns the column itself if there is none. Done parents do
// not count, so leftover marks can end the climb early.
CFKColumn* CFKColumn::FindRoot(FKLinkKind kind, int onlyConnected) {
    CFKColumn* column = this;
    std::unordered_set<CFKColumn*> seen{column};
    while (CFKColumn* parent = column->FindParent(nullptr, kind, onlyConnected)) {
        if (!seen.insert(parent).second)
            break;
        column = parent;
    }
    return column;
}

// Goes down through the first usable child at each level. In a branched tree the leaf found
// therefore depends on the order of the links, not on depth.
CFKColumn* CFKColumn::FindLeaf(FKLinkKind kind, int onlyConnected) {
    CFKColumn* column = this;
    std::unordered_set<CFKColumn*> seen{column};
    while (CFKColumn* child = column->FindChild(nullptr, kind, onlyConnected)) {
        if (!seen.insert(child).second)
            break;
        column = child;
    }
    return column;
}

// Unlike FindParent this looks at connected top-stitch links only, can leave out the link the
// caller came through, and passes over links with an open parent end.
CFKColumn* CFKColumn::FindHonParent(CFKLink* except, CFKLink** link) {
    for (CFKLink* l : m_Links[FKLINK_TOP]) {
        CFKColumn* parent = l->GetParent();
        if (l == except || l->GetChild() != this || !parent || Done(parent) || !l->IsConnected())
            continue;
        if (link)
            *link = l;
        return parent;
    }
    if (link)
        *link = nullptr;
    return nullptr;
}

// Adds to the end of out without emptying it first.
void CFKColumn::Tree2List(FKLinkKind kind, int onlyConnected, std::list<CFKColumn*>& out) {
    std::unordered_set<CFKColumn*> seen;
    Tree2ListFrom(this, kind, onlyConnected, out, seen);
}

void CFKColumn::PrintTree(FKLinkKind kind, int depth, int onlyConnected, int flags) {
    // A debugging walk that writes nothing.
    std::list<CFKColumn*> columns;
    Tree2List(kind, onlyConnected, columns);
    (void)depth;
    (void)flags;
}

// Climbs from this column to its root and tests each column against its parent, then against the
// ancestors above it. The link moves to the first one that touches; a link that finds none is
// added to unconnected and keeps its old ends.
void CFKColumn::ChangeToConnectedTree(FKLinkKind kind, CFKColumnSet* set, std::list<CFKLink*>& unconnected) {
    std::unordered_set<CFKColumn*> seen;
    for (CFKColumn* column = this; column && seen.insert(column).second;) {
        CFKLink* link = nullptr;
        // Links not yet marked connected are followed too, because deciding that mark is the
        // purpose of the walk.
        CFKColumn* parent = column->FindParent(&link, kind, 0);
        if (!parent)
            return;
        // Here only touching decides: columns the input merely joined by a run are re-attached
        // at their closest points like any others.
        link->SetFlag(FKLINKF_CONNECTED, FALSE);
        std::unordered_set<CFKColumn*> ancestors;
        for (CFKColumn* a = parent; a && ancestors.insert(a).second; a = a->FindParent(nullptr, kind, 0)) {
            // Columns too far apart to touch cannot connect: spare the full test.
            if (fk::FarApart(*column, *a, set->GetScale()))
                continue;
            CFKCoPoint p, q;
            int direct = 0;
            if (set->IsConnected(column, a, p, q, direct)) {
                // A link that touches its own parent and has no run keeps its points. A new
                // ancestor or an existing run calls for the points IsConnected has found, p on
                // this column and q on the ancestor.
                if (a != parent || !link->m_Run.IsEmpty()) {
                    link->SetColumn1LP(p);
                    link->SetColumn2LP(q);
                }
                link->SetFlag(FKLINKF_CONNECTED, TRUE);
                break;
            }
        }
        // The old run is dropped in either case, but only now, since the test above still had to
        // know whether there was one.
        link->m_Run.RemoveAll();
        link->m_Feeds.RemoveAll();
        if (!link->IsConnected())
            unconnected.push_back(link);
        // The climb goes on from the former parent, even if the link has just moved to a higher
        // ancestor.
        column = parent;
    }
}

void CFKColumn::ChangeToUnderTreeRootColumn(CFKLink* from, int onlyConnected) {
    std::unordered_set<CFKColumn*> seen;
    ReRoot(this, from, onlyConnected, seen);
}

// The mark survives only where the whole subtree below hangs together by connected links. If A
// leads to B by a connected link and B to C by an unconnected one, C loses the mark, then B, then
// A. There is no visited set, so the forward links must not form a loop.
void CFKColumn::SetNoUnderlayFlag() {
    SetFlag(FKCOL_NO_UNDERLAY, TRUE);
    for (CFKLink* link : Snapshot(m_Links[FKLINK_UNDER])) {
        CFKColumn* child = link->GetChild();
        if (!link->IsForward() || link->GetParent() != this || !child || child == this)
            continue;
        if (link->IsConnected())
            child->SetNoUnderlayFlag();
        else
            child->SetFlag(FKCOL_NO_UNDERLAY, FALSE);
        if (!child->TestFlag(FKCOL_NO_UNDERLAY))
            SetFlag(FKCOL_NO_UNDERLAY, FALSE);
    }
}

// Collects the branches to sew from this column, puts them in visiting order and reports both
// column ends as seen from the exit. It also changes links: backward ones are turned into forward
// ones on the way.
void CFKColumn::DecideChildrenExpandOrder(CFKColumnSet* set, CFKLink* in, CFKLink* out, FKLinkKind kind,
                                          int onlyConnected, CFKLinks& order, CFKCoPoint& nearEnd,
                                          CFKCoPoint& farEnd) {
    // In an underlay pass with no underlay kind chosen, branches marked as needing none are left
    // out altogether.
    const bool noUnderlay = kind == FKLINK_UNDER && (set->GetUnderlayKind() & FKUNDER_KINDS) == 0;
    // Without an entry link the column's start stands in for it, and without an exit link the
    // entry serves as the exit.
    const CFKCoPoint h = in ? in->PointOn(this) : FirstPosition();
    const CFKCoPoint l = out ? out->PointOn(this) : h;
    // same takes the branches on the entry's side of the exit, other those beyond it.
    std::vector<CFKLink*> same, other;
    for (CFKLink* link : Snapshot(m_Links[kind])) {
        if (link == in || link == out || !Qualifies(link, onlyConnected))
            continue;
        if (link->IsForward() && link->GetParent() == this) {
            CFKColumn* child = link->GetChild();
            if (!child || child == this || Done(child) || (noUnderlay && child->TestFlag(FKCOL_NO_UNDERLAY)))
                continue;
        } else if (link->IsBackward() && link->GetChild() == this) {
            CFKColumn* parent = link->GetParent();
            if (!parent || parent == this || Done(parent) ||
                (noUnderlay && parent->TestFlag(FKCOL_NO_UNDERLAY)))
                continue;
            // Turned into a forward link into this column first.
            const CFKCoPoint p1 = link->GetColumn1LP(), p2 = link->GetColumn2LP();
            // Both ends were read beforehand, because the first setter overwrites one of them.
            link->SetColumn1LP(p2);
            link->SetColumn2LP(p1);
            link->m_Run.Reverse();
            const int count = int(link->m_Run.GetSize());
            CWordArray feeds;
            // Feed indexes are mirrored to fit the reversed run: with 5 points, feeds 0 and 2
            // become 3 and 1. Walking them backward stores 1, 3, so a rising order stays rising,
            // and an index that would turn negative is dropped.
            for (INT_PTR k = link->m_Feeds.GetSize() - 1; k >= 0; --k)
                if (count - 2 - int(link->m_Feeds[k]) >= 0)
                    feeds.Add(WORD(count - 2 - int(link->m_Feeds[k])));
            link->m_Feeds.Copy(feeds);
            link->SetFlag(FKLINKF_BACKWARD, FALSE);
            link->SetFlag(FKLINKF_FORWARD, TRUE);
        } else {
            continue;
        }
        (l.IsInSameHalfPlane(h, link->GetColumn2LP()) ? same : other).push_back(link);
    }
    // The near end gets across 0, while the far end takes the exit's own across value.
    nearEnd = l.EdgeEndPoint(h, 1).WithAcross(0.0f);
    farEnd = l.EdgeEndPoint(h, 0).WithAcross(l.m_Across);
    // Branches are visited from the column end toward the exit, the far side's after.
    auto sortFrom = [](std::vector<CFKLink*>& links, const CFKCoPoint& end) {
        // Branches at quads 1, 4 and 6 are visited as 1, 4, 6 if the given end is the column's
        // start, and as 6, 4, 1 otherwise.
        const bool increasing = end.IsFirstPosition();
        std::stable_sort(links.begin(), links.end(), [increasing](const CFKLink* a, const CFKLink* b) {
            const CFKCoPoint pa = a->GetColumn2LP(), pb = b->GetColumn2LP();
            // IsBeforeOrAt also holds for equal positions, but a sort needs neither of two equals
            // to come first. The stable sort then leaves them in link order.
            if (pa.IsSamePosition(pb))
                return false;
            return bool(increasing ? pa.IsBeforeOrAt(pb) : pb.IsBeforeOrAt(pa));
        });
    };
    sortFrom(same, nearEnd);
    sortFrom(other, farEnd);
    order.RemoveAll();
    for (CFKLink* link : same)
        order.Add(link);
    for (CFKLink* link : other)
        order.Add(link);
}

// Sews the branches first and then this column, finishing at the exit link. A column already done
// is left at once, so each is sewn once until its mark is cleared.
void CFKColumn::ExpandTree(CFKColumnSet* set, CFKLink* in, CFKLink* out, CFKSew* sew, FKLinkKind kind) {
    if (Done(this))
        return;
    const CFKCoPoint o = in ? in->PointOn(this) : FirstPosition();
    // The unset across value marks an exit still to be chosen, which happens once the branches are
    // sewn.
    CFKCoPoint t = out ? out->PointOn(this) : CFKCoPoint(this, kFKUnsetAcross, 0, 0.0f);
    CFKLinks order;
    CFKCoPoint nearEnd, farEnd;
    // The top pass takes connected branches only; the underlay pass also gets the unconnected
    // ones, which are sewn as trees of their own.
    DecideChildrenExpandOrder(set, in, out, kind, kind == FKLINK_TOP, order, nearEnd, farEnd);
    CFKCoPoint cur = o;
    CFKFPoints outline;
    GetBoundary(outline, nullptr, 0);

    for (CFKLink* link : order) {
        CFKColumn* child = link->GetChild();
        // Checked again here, because sewing an earlier branch may have finished this child as
        // well.
        if (!child || Done(child))
            continue;
        const CFKCoPoint c = link->GetColumn1LP(), b = link->GetColumn2LP();
        // A branch whose subtree lies over this column is entered where it overlaps.
        bool entered = false;
        std::unordered_set<CFKColumn*> seen;
        // The search starts at the leaf of the child's subtree and climbs toward the child, which
        // is itself left out; its own link serves as the entry then.
        CFKColumn* j = child->FindLeaf(kind, 1);
        const fk::Box box = fk::ColumnBox(*this);
        for (; j && j != child && seen.insert(j).second; j = j->FindParent(nullptr, kind, 1)) {
            // A cheap box test spares the outline crossing for columns clearly apart.
            if (fk::BoxGap(box, fk::ColumnBox(*j)) > 1.0)
                continue;
            CFKFPoints other, crossings;
            j->GetBoundary(other, nullptr, 0);
            fk::OutlineCrossings(other, outline, crossings);
            if (crossings.IsEmpty())
                continue;
            // The needle runs along the edge to the first crossing, and a new link with only its
            // column-2 end set marks that place as the entry into j.
            const CFKCoPoint a = Locate(crossings[0], 1);
            CreateRunAlongEdge(cur, a, sew, 1);
            auto entry = std::make_unique<CFKLink>();
            entry->SetKind(kind);
            entry->SetFlag(FKLINKF_CONNECTED, TRUE);
            entry->SetColumn2LP(j->Locate(crossings[0], 1));
            CFKLink* m = entry.get();
            set->AddLink(entry.release());
            // Sews from j up through its parents and leaves the child by link, which brings the
            // walk back to this column.
            set->Expand(m, link, sew, kind);
            entered = true;
            break;
        }
        if (!entered) {
            // The plain way: travel to the branch point, cross the link and expand the child with
            // the same link as entry and exit, so that its own last step crosses back.
            CreateRunAlongEdge(cur, b, sew, 1);
            link->CreateConnectionRun(sew, 1);
            if (link->IsConnected())
                child->ExpandTree(set, link, link, sew, kind);
            else if (kind == FKLINK_UNDER)
                set->ExpandConnected(child, c, c, sew);
        }
        // However the branch was entered, sewing goes on from the branch point on this column.
        cur = b;
    }

    if (t.m_Across == kFKUnsetAcross) {
        // For the closest connection the exit is wherever the needle stands now, which saves
        // travel; for other types it is the column's start. It is written back to the link because
        // ExpandConnected reads its turning point there.
        t = set->GetConnectType() != FKCONNECT_CLOSEST ? FirstPosition() : cur;
        if (out)
            out->SetPointOn(this, t);
    }
    if (kind == FKLINK_UNDER) {
        CreateUnderlay(cur, t, sew, set->GetUnderlayKind());
    } else if (kind == FKLINK_TOP) {
        CFKCoPoint nearer = t.EdgeEndPoint(cur, 1), farther = t.EdgeEndPoint(cur, 0);
        // Blocks start on the edge opposite the exit: an exit at across 0.3 gives 1, one at 0.7
        // gives 0.
        const float opposite = t.m_Across <= 0.5f ? 1.0f : 0.0f;
        // With the exit at one end of the column, travel goes to the other end and a single block
        // comes back to it.
        if (nearer.IsSamePosition(t)) {
            farther.m_Across = opposite;
            CreateRunToSide(cur, farther, sew, 1);
            CreateBlock(farther, t, sew);
        } else if (farther.IsSamePosition(t)) {
            nearer.m_Across = opposite;
            CreateRunToSide(cur, nearer, sew, 1);
            CreateBlock(nearer, t, sew);
        } else {
            // An exit inside the column: sew past it to the near end, come back 4 beyond the exit,
            // go round to the far end and close on the exit.
            CFKCoPoint m;
            if (t.FindNearEdgePoint(farther.IsFirstPosition() ? 1 : 0, 4.0, m)) {
                // The first block stops on the exit's own edge: for an exit at 0.3 the turning
                // point has across 0, while both blocks start at 1.
                m.m_Across = t.m_Across <= 0.5f ? 0.0f : 1.0f;
                nearer.m_Across = farther.m_Across = opposite;
                CreateRunToSide(cur, nearer, sew, 1);
                CreateBlock(nearer, m, sew);
                CreateRunToSide(m, farther, sew, 0);
                // The first block went past the exit, so the two blocks overlap between t and m
                // and leave no gap at the join.
                CreateBlock(farther, t, sew);
            } else {
                // No turning point was found beyond the exit, so one block from the near end
                // closes on it.
                nearer.m_Across = opposite;
                CreateRunToSide(cur, nearer, sew, 1);
                CreateBlock(nearer, t, sew);
            }
        }
    }
    // Crossing the exit link comes after the satin, as the blocks have just brought the needle to
    // its point on this column.
    if (out)
        out->CreateConnectionRun(sew, 0);
    // Set last, so the column still counts as open while its branches are sewn; from here on the
    // walks pass over it.
    SetFlag(FKCOL_DONE, TRUE);
}
