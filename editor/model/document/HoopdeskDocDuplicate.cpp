// Copies of the selection inside the design: the duplicate command and the layout copy.
#include "editor/model/document/DesignCopies.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/ObjectBlock.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"

#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/collections/TypedArrays.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// What one copy pass made, owned until the caller takes it; anything left is deleted, groups
// first (they point at their members).
struct CDuplicateMade {
    // Must stay declared before the groups: members are destroyed in reverse order, which is what
    // makes the groups go first.
    std::vector<std::unique_ptr<CEmbObj>> objects;
    std::vector<std::unique_ptr<CGroupObject>> groups;

    // Passes ownership to plain lists, which delete nothing themselves; from here on the caller
    // must.
    void HandTo(CObList& copies, CObList& groupCopies) {
        for (auto& object : objects)
            copies.AddTail(object.release());
        for (auto& group : groups)
            groupCopies.AddTail(group.release());
        objects.clear();
        groups.clear();
    }
};

// A list of objects or groups the caller owns, deleted unless released.
struct CDuplicateOwnedList {
    CObList objects;
    CObList groups;
    ~CDuplicateOwnedList() {
        for (POSITION pos = groups.GetHeadPosition(); pos;)
            delete groups.GetNext(pos);
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            delete objects.GetNext(pos);
    }
    // Forgets the objects without deleting them. Call it as soon as something else owns them, or
    // they would be deleted twice.
    void Release() {
        objects.RemoveAll();
        groups.RemoveAll();
    }
};

void DuplicateCopyObjects(const CObList& selection, CObList& copies, const CObList& selectedGroups,
                          CObList& groupCopies, const CSewOrderList& order, CSewOrderList& newElements, int mode,
                          const CArchiveCopyPlacement& placement) {
    CDuplicateMade made;
    CObList written;
    CWordArray textLinks, doughnutLinks, marked, horizontal, vertical;
    std::vector<std::unique_ptr<CEmbObj>> temporaries;
    MakeArchiveObjectList(selection, mode, written, textLinks, doughnutLinks, FALSE, marked, FALSE, horizontal,
                          vertical, temporaries, placement);
    std::vector<CEmbObj*> copyAt;
    for (POSITION pos = written.GetHeadPosition(); pos;) {
        // The place in this array is used below as the place in the selection, so the written list
        // must hold one copy for each selected object, in the same order.
        copyAt.push_back(static_cast<CEmbObj*>(written.GetNext(pos)));
        // From here the copy is owned, so an exception further down deletes it.
        made.objects.emplace_back(copyAt.back());
    }

    // The memberships name the sources by their place, which their copies share.
    CWordArray memberships;
    MakeGroupBlock(selectedGroups, selection, memberships);
    CObList newGroups;
    for (INT_PTR i = 0; i < selectedGroups.GetCount(); ++i) {
        // One empty group for each selected group, in the same order; newGroups only borrows the
        // pointers.
        made.groups.push_back(std::make_unique<CGroupObject>());
        newGroups.AddTail(made.groups.back().get());
    }
    ApplyObjectLinks(written, textLinks, doughnutLinks, nullptr, nullptr, nullptr);
    // Selected groups that do not make a forest of their own give no groups at all.
    if (!ApplyGroupBlock(newGroups, written, memberships))
        made.groups.clear();

    // Maps each source to its place, so the walk over the sewing order needs no search through the
    // selection for every element.
    std::unordered_map<const CObject*, size_t> placeOf;
    size_t place = 0;
    for (POSITION pos = selection.GetHeadPosition(); pos; ++place)
        placeOf.emplace(selection.GetNext(pos), place);
    CSewOrderList elements;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        const auto found = placeOf.find(element.m_pObject);
        // Elements of unselected objects are skipped, and the rest keep their relative order: from
        // A1 B1 A2 C1 with A and C selected come copies of A1, A2 and C1.
        if (found == placeOf.end())
            continue;
        CSewOrderElement copy(copyAt[found->second], element.m_nPart);
        copy.m_bThreadCut = element.m_bThreadCut;
        elements.AddTail(copy);
    }
    // Appends to what the list already holds, which lets LayoutCopy collect the elements of
    // several passes in one list.
    newElements.AddTail(&elements);
    // Comes last: until then everything made is still owned here and goes away if a step throws.
    made.HandTo(copies, groupCopies);
}

// The array borrows the pointers; the list's owner keeps the objects.
CObArray DuplicateAsArray(const CObList& list) {
    CObArray array;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        array.Add(list.GetNext(pos));
    return array;
}

void DuplicateSelectGroups(const CObList& groups, const CDesignServices& services) {
    for (POSITION pos = groups.GetHeadPosition(); pos;)
        static_cast<CGroupObject*>(groups.GetNext(pos))->Select(services, TRUE);
}

} // namespace

void CopyObjectsWithOffset(const CObList& selection, CObList& copies, const CObList& selectedGroups,
                           CObList& groupCopies, const CSewOrderList& order, CSewOrderList& newOrder, int dx, int dy) {
    CArchiveCopyPlacement placement;
    placement.offset = CPoint(dx, dy);
    CSewOrderList elements;
    DuplicateCopyObjects(selection, copies, selectedGroups, groupCopies, order, elements, 1, placement);
    // The new order is the complete old one followed by the copies, so the copies are sewn last.
    CSewOrderList whole;
    whole.AddTail(&order);
    whole.AddTail(&elements);
    newOrder.AddTail(&whole);
}

// Unlike CopyObjectsWithOffset it gives back only the new elements. It is called once for each
// point, and the old order would otherwise be repeated every time.
void CopyObjectsForLayout(const CObList& selection, CObList& copies, const CObList& selectedGroups,
                          CObList& groupCopies, const CSewOrderList& order, CSewOrderList& newElements, int dx,
                          int dy, int px, int py, float angle, BOOL vMirror, BOOL hMirror) {
    CArchiveCopyPlacement placement;
    placement.offset = CPoint(dx, dy);
    placement.point = CPoint(px, py);
    placement.angle = angle;
    placement.vMirror = vMirror;
    placement.hMirror = hMirror;
    DuplicateCopyObjects(selection, copies, selectedGroups, groupCopies, order, newElements, 2, placement);
}

void CHoopdeskDoc::OnEditDuplicate() { DuplicateSelection(50, 50); }

void CHoopdeskDoc::DuplicateSelection(int dx, int dy) {
    IDesignView* view = m_pServices->GetDesignView();
    // Nothing selected makes no copy, and no step that would only restate the sewing order.
    if (!view || view->GetSelection().IsEmpty())
        return;
    // Taken while the sources are still selected; joined later with the rectangle of the copies,
    // so that both places are redrawn.
    CRect area = view->GetSelectionDeviceRect();

    // Owns the copies until Release, so an exception before that deletes them.
    CDuplicateOwnedList made;
    CSewOrderList newOrder;
    CopyObjectsWithOffset(view->GetSelection(), made.objects, view->GetSelectedGroups(), made.groups, m_SewOrderList,
                          newOrder, dx, dy);
    view->ClearSelection();
    view->AddObjectsToSelection(DuplicateAsArray(made.objects));
    DuplicateSelectGroups(made.groups, m_DesignServices);
    view->AddNewObjects(&newOrder);
    // The new-object commands hold the copies now, and the undo store the commands.
    made.Release();

    area.UnionRect(area, view->GetSelectionDeviceRect());
    view->InvalidateViewRect(TRUE, &area);
}

// Makes one copy of the selection for each point, shifted by the point less the reference and
// turned by the angle of the same index. All copies, and the deletion of the sources when they
// aren't kept, go into one undo step.
void CHoopdeskDoc::LayoutCopy(const CPoints* points, int refX, int refY, const CWordArray* angles, BYTE options,
                              BOOL keep) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view || !points)
        return;
    // Checked before anything is made: a missing angle adds nothing.
    if (!angles || angles->GetSize() < points->GetSize())
        AfxThrowInvalidArgException();

    // Copies of the lists, because the view's own are cleared below while the sources are still
    // needed.
    const CObList sources = view->GetSelection();
    const CObList sourceGroups = view->GetSelectedGroups();
    // A working copy, so the document's own order is not changed by the joining below.
    CSewOrderList order;
    order.AddTail(&m_SewOrderList);
    CRect area = view->GetSelectionDeviceRect();

    CDuplicateOwnedList made;
    CSewOrderList elements;
    for (int i = 0; i < points->GetSize(); ++i) {
        CPoint p;
        points->GetAt(i, &p);
        // Every second copy: the even ones beside the kept sources, the odd ones in their place.
        const bool alternate = keep ? i % 2 == 0 : i % 2 == 1;
        // With four points and an alternate option, copies 0 and 2 are mirrored beside kept
        // sources, since the source counts as first in the row; without the sources it is copies 1
        // and 3.
        const BOOL vMirror = (options & kLayoutMirrorVertical) || ((options & kLayoutMirrorVerticalAlternate) && alternate);
        const BOOL hMirror =
            (options & kLayoutMirrorHorizontal) || ((options & kLayoutMirrorHorizontalAlternate) && alternate);
        // With the reference at (100, 100) and a point at (300, 100) the offset is (200, 0); the
        // point itself is passed as well, for the placement.
        CopyObjectsForLayout(sources, made.objects, sourceGroups, made.groups, order, elements, p.x - refX, p.y - refY,
                             p.x, p.y, float((*angles)[i]), vMirror, hMirror);
    }
    // Joined only after the last pass, so every pass reads the same original order.
    order.AddTail(&elements);

    view->ClearSelection();
    view->AddObjectsToSelection(DuplicateAsArray(made.objects));
    DuplicateSelectGroups(made.groups, m_DesignServices);
    auto step = std::make_unique<CAge>();
    view->AppendNewObjectCommands(*step, &order);
    // Taken before Release empties the lists; the copies are selected again from these at the end.
    const CObList copies = made.objects;
    const CObList groupCopies = made.groups;
    made.Release();

    const auto selectSources = [&] {
        view->ClearSelection();
        for (POSITION pos = sources.GetHeadPosition(); pos;)
            view->AddToSelection(static_cast<CEmbObj*>(sources.GetNext(pos)), FALSE);
        DuplicateSelectGroups(sourceGroups, m_DesignServices);
    };
    if (!keep) {
        // DeleteObjects is given no objects, only the step, so the sources have to be the
        // selection when it runs.
        selectSources();
        view->DeleteObjects(step.get());
        view->ClearSelection();
    }
    if (!step->IsEmpty()) {
        // Works on the step before it is handed over; after the push the pointer is empty.
        view->OptimizeEntryExitPoints(step.get());
        CUndoManager::ClearMovedMarks(*step);
        m_UndoManager.PushAction(std::move(step), *this, FALSE, FALSE, TRUE);
    }

    if (keep) {
        // Kept sources end up selected again; otherwise the copies that took their place do.
        selectSources();
    } else {
        view->ClearSelection();
        for (POSITION pos = copies.GetHeadPosition(); pos;)
            view->AddToSelection(static_cast<CEmbObj*>(copies.GetNext(pos)), FALSE);
        DuplicateSelectGroups(groupCopies, m_DesignServices);
    }
    area.UnionRect(area, view->GetSelectionDeviceRect());
    view->InvalidateViewRect(TRUE, &area);
}
