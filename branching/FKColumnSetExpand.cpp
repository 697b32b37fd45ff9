// Sewing one connected tree: the outbound pass lays the underlay (or only travels), the return
// pass covers every column with satin blocks and ends at the tree's exit.
#include "branching/FKColumnSet.h"

#include <unordered_set>

namespace {

// A link the walk borrows for a while; it leaves the columns' arrays when it goes.
struct TemporaryLink {
    explicit TemporaryLink(FKLinkKind kind) { link.SetKind(kind); }
    TemporaryLink(const TemporaryLink&) = delete;
    TemporaryLink& operator=(const TemporaryLink&) = delete;
    ~TemporaryLink() { link.Detach(); }
    CFKLink link;
};

} // namespace

void CFKColumnSet::Expand(CFKLink* in, CFKLink* out, CFKSew* sew, FKLinkKind kind) {
    CFKColumn* q = in ? in->GetColumn2LP().m_pColumn : nullptr;
    CFKColumn* p = out ? out->GetColumn1LP().m_pColumn : nullptr;
    std::unordered_set<CFKColumn*> seen;
    while (q && seen.insert(q).second) {
        CFKLink* exit = out;
        CFKColumn* parent = nullptr;
        if (q != p) {
            CFKLink* up = nullptr;
            parent = q->FindParent(&up, kind, 1);
            exit = up;
        }
        q->ExpandTree(this, in, exit, sew, kind);
        if (q == p || !parent)
            break;
        in = exit;
        q = parent;
    }
}

void CFKColumnSet::ExpandConnected(CFKColumn* root, CFKCoPoint start, CFKCoPoint end, CFKSew* sew) {
    CFKColumn* startColumn = start.m_pColumn;
    if (!root || !startColumn || !sew)
        return;
    const bool noUnderlay = (m_UnderlayKind & FKUNDER_KINDS) == 0;
    CFKColumn* leaf = startColumn->FindLeaf(FKLINK_UNDER, 1);
    root->ResetTree(FKLINK_UNDER, nullptr, 1);
    leaf->ChangeToUnderTreeRootColumn(nullptr, 1);
    if (noUnderlay)
        leaf->SetNoUnderlayFlag();

    TemporaryLink a(FKLINK_UNDER), b(FKLINK_UNDER);
    a.link.SetColumn2LP(start);
    b.link.SetColumn1LP(CFKCoPoint(leaf, kFKUnsetAcross, 0, 0.0f));
    leaf->ResetTree(FKLINK_UNDER, nullptr, 1);
    const INT_PTR first = sew->GetSize();
    Expand(&a.link, &b.link, sew, FKLINK_UNDER);
    CFKCoPoint turn = b.link.GetColumn1LP();
    if (turn.m_Across == kFKUnsetAcross)
        turn = leaf->FirstPosition();

    a.link.Detach();
    b.link.Detach();
    a.link.SetKind(FKLINK_TOP);
    b.link.SetKind(FKLINK_TOP);
    a.link.SetColumn2LP(turn);
    b.link.SetColumn1LP(end);

    if (m_ConnectType == FKCONNECT_CLOSEST) {
        root->ResetTree(FKLINK_TOP, nullptr, 1);
        root = root->FindRoot(FKLINK_TOP, 1);
        TemporaryLink t(FKLINK_TOP);
        t.link.SetColumn1LP(root->LastPosition(1.0f));
        root = root->ResolveHonuiSelfCrossing(this, &t.link);
    }
    if (root)
        root->ResetTree(FKLINK_TOP, nullptr, 1);
    ChangeToHonuiTreeRootColumn(b.link);
    if (CFKColumn* exitColumn = b.link.GetColumn1LP().m_pColumn)
        exitColumn->ResetTree(FKLINK_TOP, nullptr, 1);

    if (m_ConnectType == FKCONNECT_CLOSEST && noUnderlay) {
        // Without underlay, travel that never left the column the top pass starts in is not
        // needed: the top pass starts where the letter was entered instead.
        CFKColumn* startTop = a.link.GetColumn2LP().m_pColumn;
        CFKColumn* column = startTop ? startTop->FindLeaf(FKLINK_TOP, 1) : nullptr;
        const CFKFPoint s = start.GetRealCoordinate();
        const INT_PTR added = sew->GetSize() - first;
        if (column && column != startColumn && column->ChkPointIn(s) && added > 0) {
            bool inside = true;
            for (INT_PTR i = first; i < sew->GetSize() && inside; ++i)
                inside = column->ChkPointsIn(sew->GetAt(i)->m_Points);
            if (inside) {
                sew->RemoveAt(first, added);
                a.link.SetColumn2LP(column->Locate(s, 1));
            }
        }
    }
    Expand(&a.link, &b.link, sew, FKLINK_TOP);
}
