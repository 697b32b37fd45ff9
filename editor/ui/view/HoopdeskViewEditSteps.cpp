// The view's undo steps: how an edit ends (optimised, pushed, or dropped when empty), the entry and
// exit optimisation between consecutive parts of one colour, new objects, and the deletion of
// the selection with the dissolving and regrouping of the groups that lose members.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"

#include "platform/ui/messages/Ids.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Outline and text objects say whether a part is sewn; every other object's parts always are.
BOOL EditStepsIsPartPresent(CEmbObj* object, int part) {
    if (dynamic_cast<CEmbPath*>(object) || dynamic_cast<CEmbText*>(object))
        return object->IsPartSewn(part);
    return TRUE;
}

CObList& EditStepsMembers(CGroupObject* group) {
    CObList* members = nullptr;
    group->GetMemberLists(&members, nullptr);
    return *members;
}

CObList& EditStepsSubGroups(CGroupObject* group) {
    CObList* subGroups = nullptr;
    group->GetMemberLists(nullptr, &subGroups);
    return *subGroups;
}

// The group and every group below it, a group before its sub-groups. A group that has left the
// design (dissolved earlier in the same step) is passed over with what is below it: a second
// ungroup command would own it twice.
void EditStepsListGroupTree(CGroupObject* group, const CObList& designGroups, std::vector<CGroupObject*>& list) {
    if (!designGroups.Find(group) || std::find(list.begin(), list.end(), group) != list.end())
        return;
    list.push_back(group);
    CObList& subGroups = EditStepsSubGroups(group);
    for (POSITION pos = subGroups.GetHeadPosition(); pos;)
        EditStepsListGroupTree(static_cast<CGroupObject*>(subGroups.GetNext(pos)), designGroups, list);
}

void EditStepsRemoveAll(CObList& list, CObject* item) {
    while (POSITION pos = list.Find(item))
        list.RemoveAt(pos);
}

int EditStepsObjectCount(CGroupObject* group) {
    CObList objects;
    group->CollectObjects(objects);
    return int(objects.GetCount());
}

// Every object of the second list is in the first.
bool EditStepsAllAmong(const CObList& among, const CObList& wanted) {
    for (POSITION pos = wanted.GetHeadPosition(); pos;)
        if (!among.Find(wanted.GetNext(pos)))
            return false;
    return true;
}

// The group rebuilt from an old group: one made from the group itself, else one made from a group
// below it (depth first); null when none.
CGroupObject* EditStepsFindRebuilt(CGroupObject* old, const std::vector<CGroupObject*>& rebuilt) {
    CObList& oldMembers = EditStepsMembers(old);
    CObList& oldSubGroups = EditStepsSubGroups(old);
    for (CGroupObject* group : rebuilt) {
        if (group == old)
            return group;
        CObList& members = EditStepsMembers(group);
        CObList& subGroups = EditStepsSubGroups(group);
        if (group->GetParentGroup() == old->GetParentGroup() && members.GetCount() == oldMembers.GetCount() &&
            EditStepsAllAmong(oldMembers, members) && subGroups.GetCount() == oldSubGroups.GetCount() &&
            EditStepsAllAmong(oldSubGroups, subGroups))
            return group;
    }
    for (POSITION pos = oldSubGroups.GetHeadPosition(); pos;)
        if (CGroupObject* found = EditStepsFindRebuilt(static_cast<CGroupObject*>(oldSubGroups.GetNext(pos)), rebuilt))
            return found;
    return nullptr;
}

} // namespace

// ---- how an edit ends

void CHoopdeskView::RunEditCommand(CAge& step, CEditCmd* command) {
    std::unique_ptr<CEditCmd> owned(command);
    owned->Apply(*GetHoopdeskDoc());
    step.AddTail(owned.release());
}

BOOL CHoopdeskView::PushEditStep(std::unique_ptr<CAge> step, BOOL optimise, BOOL gestureStart, BOOL keepFrames) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!step || step->IsEmpty() || !document)
        return FALSE;
    if (optimise)
        OptimizeEntryExitPoints(step.get());
    CUndoManager::ClearMovedMarks(*step);
    document->m_UndoManager.PushAction(std::move(step), *document, keepFrames, FALSE, gestureStart);
    // The size and the stitch count of now, whichever tool made the edit: the drawing and point
    // tools stay current and draw no selection that would tell them.
    m_pFrame->SetStatusText(document->UpdateStatusText());
    return TRUE;
}

// ---- entry and exit optimisation

BOOL CHoopdeskView::CanOptimizeBetween(CEmbObj* first, int firstPart, CEmbObj* second, int secondPart) {
    if (!dynamic_cast<CEmbPath*>(first) && !dynamic_cast<CEmbPath*>(second))
        return FALSE;
    return first->GetPartColor(firstPart) == second->GetPartColor(secondPart);
}

void CHoopdeskView::OptimizeEntryExitPoints(CAge* step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document || !document->m_nOptimizeEntryExitPoint)
        return;
    const CSewOrderList& order = m_bUseFilmOrder && m_pFilmOrderList ? *m_pFilmOrderList : document->m_SewOrderList;
    CEmbObj* previous = nullptr;
    int previousPart = 0;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (!element.m_pObject || !EditStepsIsPartPresent(element.m_pObject, element.m_nPart))
            continue;
        if (previous && CanOptimizeBetween(previous, previousPart, element.m_pObject, element.m_nPart)) {
            auto command = std::make_unique<COptimizeEntryExitPointCmd>(previous, previousPart, element.m_pObject,
                                                                        element.m_nPart);
            command->Do(document->m_ObjList);
            if (step)
                step->AddTail(command.release());
        }
        previous = element.m_pObject;
        previousPart = element.m_nPart;
    }
}

void CHoopdeskView::OptimizeEntryExitPointsNow() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    auto step = std::make_unique<CAge>();
    OptimizeEntryExitPoints(step.get());
    PushEditStep(std::move(step), FALSE);
}

// ---- new objects

void CHoopdeskView::AddNewObject(CEmbObj* object) {
    if (!object || !GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CNewCmd(object));
    PushEditStep(std::move(step));
}

void CHoopdeskView::AppendNewObjectCommands(CAge& step, const CSewOrderList* newOrder) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        RunEditCommand(step, new CNewCmd(static_cast<CEmbObj*>(m_SelectList.GetNext(pos))));
    if (newOrder)
        RunEditCommand(step, new CSewOrderChangeCmd(*newOrder, document->m_SewOrderList));
    for (POSITION pos = m_SelectGroupList.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(m_SelectGroupList.GetNext(pos));
        // The command keeps copies: the group's own lists are rewritten when it is applied.
        RunEditCommand(step,
                       new CGroupCmd(group, EditStepsMembers(group), EditStepsSubGroups(group), document->m_ObjList));
    }
}

void CHoopdeskView::AddNewObjects(const CSewOrderList* newOrder) {
    if (!GetHoopdeskDoc())
        return;
    auto step = std::make_unique<CAge>();
    AppendNewObjectCommands(*step, newOrder);
    PushEditStep(std::move(step));
}

// ---- deletion

void CHoopdeskView::DeleteObjects(CAge* step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    std::unique_ptr<CAge> own;
    if (!step) {
        own = std::make_unique<CAge>();
        step = own.get();
    }

    // The selected groups, outermost first: a dissolved group's sub-groups lose their parent and
    // come next. A listed group whose parent is not listed would never lose it, so when a pass
    // finds no parentless group the groups whose parents are not listed go instead (and, were
    // the parents to run in a circle, the first listed group). Each group goes once, however
    // often it is listed.
    while (!m_SelectGroupList.IsEmpty()) {
        std::vector<CGroupObject*> outermost;
        auto collect = [&](auto&& qualifies) {
            for (POSITION pos = m_SelectGroupList.GetHeadPosition(); pos;) {
                auto* group = static_cast<CGroupObject*>(m_SelectGroupList.GetNext(pos));
                if (qualifies(group) && std::find(outermost.begin(), outermost.end(), group) == outermost.end())
                    outermost.push_back(group);
            }
        };
        collect([](CGroupObject* group) { return !group->GetParentGroup(); });
        if (outermost.empty())
            collect([&](CGroupObject* group) { return !m_SelectGroupList.Find(group->GetParentGroup()); });
        if (outermost.empty())
            outermost.push_back(static_cast<CGroupObject*>(m_SelectGroupList.GetHead()));
        for (CGroupObject* group : outermost) {
            if (document->m_GroupList.Find(group))
                RunEditCommand(*step, new CUnGroupCmd(group));
            EditStepsRemoveAll(m_SelectGroupList, group);
        }
    }

    // A path that goes lets go of the text it carries when the text stays.
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        CFittedText* fitted = path ? path->GetFittedText() : nullptr;
        if (!fitted)
            continue;
        auto* text = dynamic_cast<CEmbAText*>(fitted->GetTextObject());
        if (text && !m_SelectList.Find(static_cast<CEmbObj*>(text)))
            RunEditCommand(*step, new CReleaseTextFromPathCmd(text, document->m_ObjList));
    }

    AppendDeleteSelectionCommands(*step);

    if (own)
        PushEditStep(std::move(own));
    m_pFrame->SetStatusText(LoadViewString(AFX_IDS_IDLEMESSAGE));
}

void CHoopdeskView::AppendDeleteSelectionCommands(CAge& step) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;

    // 1. The whole trees of the groups the selected objects belong to.
    std::vector<CGroupObject*> groups;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (!object->GetGroup())
            continue;
        EditStepsListGroupTree(object->GetGroup()->GetRootGroup(), document->m_GroupList, groups);
    }

    // 2, 3. Those groups dissolved, the objects deleted.
    for (CGroupObject* group : groups)
        RunEditCommand(step, new CUnGroupCmd(group));
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        RunEditCommand(step, new CDeleteCmd(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)), document->m_ObjList));

    // 4. The dissolved records lose the deleted objects; their ungroup commands keep the former
    // lists for undo.
    for (CGroupObject* group : groups)
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
            group->RemoveMember(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));

    // 5. Regrouped from the innermost groups out, so that a rebuilt sub-group is there for its
    // parent to take.
    std::vector<CGroupObject*> rebuilt;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        CGroupObject* old = *it;
        CObList& members = EditStepsMembers(old);
        CObList& subGroups = EditStepsSubGroups(old);
        if (EditStepsObjectCount(old) < 2 || members.GetCount() + subGroups.GetCount() < 2)
            continue;
        if (!subGroups.IsEmpty()) {
            CObList newSubGroups;
            for (POSITION pos = subGroups.GetHeadPosition(); pos;) {
                auto* sub = static_cast<CGroupObject*>(subGroups.GetNext(pos));
                if (CGroupObject* made = EditStepsFindRebuilt(sub, rebuilt))
                    newSubGroups.AddTail(made);
                else
                    sub->CollectObjects(members);
            }
            CopyObList(subGroups, newSubGroups);
        }
        auto group = std::make_unique<CGroupObject>();
        RunEditCommand(step, new CGroupCmd(group.get(), members, subGroups, document->m_ObjList));
        rebuilt.push_back(group.release());
    }
}
