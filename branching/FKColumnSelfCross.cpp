// Columns that fold back over themselves, as a looping stroke does: marked when made, and cut at
// their folds on the top-stitch pass so that each piece is sewn as a plain column.
#include "branching/FKColumnSet.h"

#include "branching/internal/FKGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

void CFKColumn::SetSelfCrossFlag() {
    CFKFPoints outline;
    GetBoundary(outline, nullptr, 0);
    const INT_PTR m = outline.GetSize();
    auto counts = [&](INT_PTR i, INT_PTR j) {
        CFKFPoint x;
        const int code =
            fk::SegmentCrossing(outline[i], outline[(i + 1) % m], outline[j], outline[(j + 1) % m], x);
        // Neighbouring edges share a corner: only a real crossing or a fold back counts there.
        const bool adjacent = j == (i + 1) % m || i == (j + 1) % m;
        return adjacent ? code == fk::FK_CROSS || code == fk::FK_SAME_ENDS : code != fk::FK_APART;
    };
    // Every ordered pair of edges that can meet is asked.
    const bool crossed = fk::AnyNearSegmentPair(
        outline, true, [&](INT_PTR i, INT_PTR j) { return counts(i, j) || counts(j, i); });
    SetFlag(FKCOL_SELF_CROSSING, crossed);
}

namespace {

// The segment meets the outline exactly once, at `corner`.
bool MeetsOnceAt(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoints& outline, const CFKFPoint& corner) {
    CFKFPoints crossings;
    fk::SegmentOutlineCrossings(a, b, outline, crossings);
    return crossings.GetSize() == 1 && crossings[0] == corner;
}

bool Meets(const CFKFPoint& a, const CFKFPoint& b, const CFKFPoints& outline) {
    CFKFPoints crossings;
    fk::SegmentOutlineCrossings(a, b, outline, crossings);
    return !crossings.IsEmpty();
}

// p and q lie strictly on one side of the line through a and b.
bool SameSide(const CFKFPoint& p, const CFKFPoint& q, const CFKFPoint& a, const CFKFPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double sp = dx * (double(p.y) - a.y) - dy * (double(p.x) - a.x);
    const double sq = dx * (double(q.y) - a.y) - dy * (double(q.x) - a.x);
    return sp * sq > 0;
}

} // namespace

int CFKColumn::DecideSelfCrossingPoint(CFKCoPoint& cut) {
    if (!TestFlag(FKCOL_SELF_CROSSING))
        return 0;
    cut = CFKCoPoint(this, 0.0f, 0, 0.0f);
    const int n = GetRungCount();
    const CFKFPoints& r1 = m_Rail1;
    const CFKFPoints& r2 = m_Rail2;
    for (int k = n - 3; k >= 0; --k) {
        // A fold at rung k + 1: the rung collapses, or the neighbouring rungs' points lie on one
        // side of it.
        if (r1[k + 1] == r2[k + 1] || SameSide(r1[k], r1[k + 2], r1[k + 1], r2[k + 1]) ||
            SameSide(r2[k], r2[k + 2], r1[k + 1], r2[k + 1])) {
            cut.m_Quad = k + 1;
            return 1;
        }
        CFKCoPoint trial(this, 0.0f, k == 0 && n >= 5 ? 2 : k + 1, 0.0f);
        CFKFPoints o;
        GetBoundary(o, &trial, 0);
        const bool rungCollapsed = r2[k] == r1[k];
        const bool e1Collapsed = r1[k + 1] == r1[k];
        const bool e2Collapsed = r2[k + 1] == r2[k];
        const bool e1Proper = MeetsOnceAt(r1[k + 1], r1[k], o, r1[k + 1]);
        const bool e2Proper = MeetsOnceAt(r2[k + 1], r2[k], o, r2[k + 1]);
        bool fold;
        if (rungCollapsed)
            fold = e1Collapsed || e2Collapsed || !e1Proper || !e2Proper;
        else if (!e1Collapsed && !e2Collapsed)
            fold = Meets(r2[k], r1[k], o) || !e1Proper || !e2Proper;
        else if (e1Collapsed && !e2Collapsed)
            fold = !MeetsOnceAt(r2[k], r1[k], o, r1[k + 1]) || !e2Proper;
        else if (e2Collapsed && !e1Collapsed)
            fold = !MeetsOnceAt(r2[k], r1[k], o, r2[k + 1]) || !e1Proper;
        else
            fold = true;
        if (fold) {
            cut = trial;
            return 1;
        }
    }
    return 0;
}

CFKColumn* CFKColumn::ResolveHonuiSelfCrossing(CFKColumnSet* set, CFKLink* link) {
    std::unordered_set<CFKColumn*> seen;
    return ResolveHonuiSelfCrossing(set, link, seen);
}

CFKColumn* CFKColumn::ResolveHonuiSelfCrossing(CFKColumnSet* set, CFKLink* link,
                                               std::unordered_set<CFKColumn*>& seen) {
    // Links read from the input may lead round in a circle: each column is visited once.
    if (!seen.insert(this).second)
        return this;
    // Children first.
    for (CFKLink* l : std::vector<CFKLink*>(m_Links[FKLINK_TOP].begin(), m_Links[FKLINK_TOP].end())) {
        CFKColumn* child = l->GetChild();
        if (l == link || l->GetParent() != this || !child || child == this || child->TestFlag(FKCOL_DONE) ||
            !l->IsConnected() || !l->IsForward())
            continue;
        child->ResolveHonuiSelfCrossing(set, l, seen);
    }
    CFKColumn* column = this;
    CFKCoPoint cut;
    while (column->DecideSelfCrossingPoint(cut)) {
        CFKCoPoint second, first;
        set->SplitColumn(column, cut, 0, FKLINK_TOP, second, first, 0);
        auto joint = std::make_unique<CFKLink>();
        joint->SetKind(FKLINK_TOP);
        joint->SetFlag(FKLINKF_FORWARD | FKLINKF_CONNECTED, TRUE);
        joint->SetColumn1LP(first);
        joint->SetColumn2LP(second);
        set->AddLink(joint.release());
        column = first.m_pColumn;
        if (!column)
            break;
    }
    if (link) {
        set->ChangeToHonuiTreeRootColumn(*link);
        return link->GetColumn1LP().m_pColumn;
    }
    return column;
}
