// Holes in regions: whether the selected closed outlines can form a doughnut (one outer outline
// around holes that neither cross nor nest), making the others holes of the outer one, and
// releasing holes again; each change one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/HoleCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/path/PolylineSelfCross.h"

#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// A selected outline with its closed outline; n counts the corners (the closing point repeats
// the first and is not counted).
struct HolesOutline {
    CEmbPath* path = nullptr;
    // The path's position in the selection list, filled in by CanMakeDoughnut alone; HolesTake
    // leaves it null.
    POSITION place = nullptr;
    CPolylineBufI outline;
    UINT n = 0;
};

// A square stored as five points gets n = 4, and an empty outline gets 0 rather than wrapping
// below zero.
void HolesTake(HolesOutline& item, CEmbPath* path) {
    item.path = path;
    path->GetOutline(item.outline);
    item.n = item.outline.m_nCount > 0 ? UINT(item.outline.m_nCount - 1) : 0;
}

BOOL HolesAnyPointInside(const HolesOutline& points, const HolesOutline& polygon) {
    for (UINT i = 0; i < points.n; ++i)
        if (CGeocmn::ChkPointInPoly(points.outline.m_pBuf[i], polygon.outline.m_pBuf.get(), polygon.n))
            return TRUE;
    return FALSE;
}

// With no points this answers TRUE, while HolesAnyPointInside answers FALSE. The selected outlines
// are therefore checked for at least three corners before either is asked.
BOOL HolesAllPointsInside(const HolesOutline& points, const HolesOutline& polygon) {
    for (UINT i = 0; i < points.n; ++i)
        if (!CGeocmn::ChkPointInPoly(points.outline.m_pBuf[i], polygon.outline.m_pBuf.get(), polygon.n))
            return FALSE;
    return TRUE;
}

BOOL HolesCross(const HolesOutline& a, const HolesOutline& b) {
    return CGeocmn::ChkPolyPolyCross(a.outline.m_pBuf.get(), a.n, b.outline.m_pBuf.get(), b.n) != 0;
}

BOOL HolesListed(const CObList& list, CEmbPath* path) { return list.Find(static_cast<CObject*>(path)) != nullptr; }

// The geometric checks of a doughnut (the point limit aside); outer receives the outer outline's
// index when one was found.
BOOL HolesCheckFigure(std::vector<HolesOutline>& items, int& outer) {
    // These checks come first because the later tests treat each item as a simple closed polygon.
    for (const HolesOutline& item : items)
        if (item.path->IsOpen() || item.n < 3 || ChkPolylineSelfCross(item.outline))
            return FALSE;
    // Crossing works both ways, so each pair is tested once. With crossings ruled out, a point of
    // one outline inside another is a sign that the whole outline lies there.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (HolesCross(items[i], items[j]))
                return FALSE;
    // Expects outer to come in as -1; the loop stops at the first item that holds a point of
    // another. For nested A around B around C, selected as B, A, C, this picks B, and the next
    // check refuses because A is not inside B.
    for (size_t i = 0; i < items.size() && outer < 0; ++i)
        for (size_t j = 0; j < items.size(); ++j)
            if (i != j && HolesAnyPointInside(items[j], items[i])) {
                outer = int(i);
                break;
            }
    if (outer < 0)
        return FALSE;
    const HolesOutline& owner = items[size_t(outer)];
    for (size_t i = 0; i < items.size(); ++i)
        if (int(i) != outer && !HolesAllPointsInside(items[i], owner))
            return FALSE;
    // Holes must lie side by side. Containment is one-way, so both orders of each pair are tested.
    // Nested A around B around C, selected as A, B, C, passes the check above and fails here, as C
    // lies in B.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j)
            if (i != j && int(i) != outer && int(j) != outer && HolesAnyPointInside(items[i], items[j]))
                return FALSE;

    CObList oldHoles;
    owner.path->GetDoughnutHoles(oldHoles);
    CObList selected;
    for (const HolesOutline& item : items)
        selected.AddTail(item.path);
    // Holes the outer outline already has stay in the doughnut, so the newly selected ones must
    // also fit beside them. Old holes that are selected too are skipped, having been compared
    // among the items above.
    for (POSITION pos = oldHoles.GetHeadPosition(); pos;) {
        auto* hole = static_cast<CEmbPath*>(oldHoles.GetNext(pos));
        if (HolesListed(selected, hole))
            continue;
        HolesOutline old;
        HolesTake(old, hole);
        for (size_t i = 0; i < items.size(); ++i) {
            if (int(i) == outer)
                continue;
            // All three tests are needed: the outlines may cross, or either may lie wholly within
            // the other without crossing.
            if (HolesCross(old, items[i]) || HolesAnyPointInside(items[i], old) || HolesAnyPointInside(old, items[i]))
                return FALSE;
        }
    }
    // A hole of another owner is refused, while one that already belongs to this outer outline may
    // stay in the selection.
    for (size_t i = 0; i < items.size(); ++i)
        if (int(i) != outer && items[i].path->IsDoughnutHole() && items[i].path->GetDoughnutOwner() != owner.path)
            return FALSE;
    return TRUE;
}

} // namespace

// On FALSE, outer may still be set: it gives the position of the outer outline whenever one was
// found, even if a later check failed. Callers must go by the return value, not by outer alone.
BOOL CHoopdeskView::CanMakeDoughnut(POSITION& outer) {
    outer = nullptr;
    if (m_SelectList.GetCount() < 2)
        return FALSE;
    int found = -1;
    std::vector<HolesOutline> items;
    try {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
            // GetNext moves pos on, so the item's own position has to be saved before the call.
            const POSITION place = pos;
            auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
            if (!path)
                return FALSE;
            // The reference is used only within this turn, as the next emplace_back may move the
            // vector's items.
            HolesOutline& item = items.emplace_back();
            item.place = place;
            HolesTake(item, path);
        }
        const BOOL ok = HolesCheckFigure(items, found);
        if (found >= 0)
            outer = items[size_t(found)].place;
        if (!ok)
            return FALSE;
    } catch (const std::bad_alloc&) {
        m_pFrame->ShowMessage(8850);
        return FALSE;
    }

    // From here found is a valid index, since HolesCheckFigure answers TRUE only after it has set
    // it.
    CEmbPath* owner = items[size_t(found)].path;
    // The point limit applies to direction type 1 alone. Holes the owner already lists are not
    // added again. A starting count of 1500 with new holes of 300 and 199 points makes 1999 and
    // passes; one point more reaches 2000 and is refused.
    if (owner->GetRegionDirectionType() == 1) {
        CObList holes;
        owner->GetDoughnutHoles(holes);
        int points = owner->GetDoughnutOutlinePointCount();
        for (size_t i = 0; i < items.size(); ++i)
            if (int(i) != found && !HolesListed(holes, items[i].path))
                points += items[i].path->GetOutlinePointCount();
        if (points >= 2000) {
            m_pFrame->ShowMessage(2256);
            return FALSE;
        }
    }
    return TRUE;
}

// The geometry is not checked again: outer should come from a successful CanMakeDoughnut on the
// same, unchanged selection, since every other selected object is taken as a hole.
void CHoopdeskView::MakeDoughnut(POSITION outer) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !outer)
        return;
    auto* owner = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetAt(outer)));
    CObList holes;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        CObject* object = m_SelectList.GetNext(pos);
        if (object != owner)
            holes.AddTail(object);
    }
    // The cast gives null when the object at that position is not a path, and a lone outline has
    // nothing to take in; neither creates an edit step.
    if (!owner || holes.IsEmpty())
        return;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CSetDoughnutCmd(owner, holes));
    PushEditStep(std::move(step));
}

void CHoopdeskView::ReleaseDoughnut() {
    if (!GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    // Each path's state is read when its turn comes, after the commands for earlier paths have
    // been run, and all commands gather in the one step.
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        if (!path || path->IsOpen())
            continue;
        if (path->IsDoughnutHole()) {
            // The list names this hole alone, so the owner's other holes are left out of the
            // command.
            CObList one;
            one.AddTail(path);
            RunEditCommand(*step, new CClearDoughnutCmd(path->GetDoughnutOwner(), one));
        }
        // Asked separately from the test above and not as its alternative; here the path is the
        // owner and all its holes go in one command.
        if (path->HasDoughnutHoles()) {
            CObList holes;
            path->GetDoughnutHoles(holes);
            RunEditCommand(*step, new CClearDoughnutCmd(path, holes));
        }
    }
    PushEditStep(std::move(step));
}

// One path that takes part in a doughnut is enough; objects that are not paths are passed over,
// and an empty selection gives FALSE.
BOOL CHoopdeskView::SelectionHasDoughnut() const {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        if (path && path->IsInDoughnut())
            return TRUE;
    }
    return FALSE;
}
