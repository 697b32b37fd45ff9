// The view's commands for the selection (select all, next and previous, widening to groups), the
// display unit, the sewing-order pane, the design property and name drop dialogs, a new design
// from a template, and the stitch simulator's play list.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Message ids: the design does not fit the hoop parts (OK/Cancel), and the simulation cannot be
// prepared (no stitches; an object fits no part).
constexpr UINT kCommandsMsgNoFit = 8859;
constexpr UINT kCommandsMsgNoStitches = 654;
constexpr UINT kCommandsMsgOutsidePart = 664;
// The template dialogs' results besides OK.
constexpr int kCommandsTemplateBack = 1182;
constexpr int kCommandsTemplateKeep = 9274;

// A custom page, the 350 by 350 hoop or a multi-position hoop: the design is sewn in parts.
bool CommandsIsPageDivided(const CHoopdeskDoc& document) {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, background = 0, page = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    document.m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &background, &page);
    return custom || document.m_WrkSheet.IsHoop19() || document.m_WrkSheet.IsMultiPositionHoop();
}

// The item of the top-level order of the reference list that stands for the object: its
// top-most group's first member, or the object itself.
CObject* CommandsOrderItemOf(CEmbObj* object, const CObList& reference) {
    if (CGroupObject* group = object ? object->GetGroup() : nullptr)
        if (CEmbObj* first = group->GetRootGroup()->GetFirstMember(reference))
            return first;
    return object;
}

bool CommandsIsSelectable(CObject* item) {
    const auto* object = static_cast<CEmbObj*>(item);
    return object && !object->GetMarker();
}

} // namespace

// ---- the top-level order

BOOL CHoopdeskView::IsBeforeInList(const CObject* a, const CObject* b, const CObList& reference) {
    for (POSITION pos = reference.GetHeadPosition(); pos;) {
        const CObject* item = reference.GetNext(pos);
        if (item == a)
            return TRUE;
        if (item == b)
            return FALSE;
    }
    return FALSE;
}

void CHoopdeskView::InsertInListOrder(CObList& out, CObject* item, const CObList& reference) {
    for (POSITION pos = out.GetHeadPosition(); pos; out.GetNext(pos))
        if (IsBeforeInList(item, out.GetAt(pos), reference)) {
            out.InsertBefore(pos, item);
            return;
        }
    out.AddTail(item);
}

void CHoopdeskView::BuildTopLevelOrder(const CObList& reference, const CObList& groups, CObList& out) {
    // The same order InsertInListOrder builds item by item, by the places in the reference list
    // looked up once: an item the list lacks goes after every item it holds, the lacking ones in
    // the order they came.
    std::unordered_map<const CObject*, INT_PTR> places;
    places.reserve(size_t(reference.GetCount()));
    INT_PTR place = 0;
    for (POSITION pos = reference.GetHeadPosition(); pos; ++place)
        places.emplace(reference.GetNext(pos), place);
    std::vector<CObject*> items;
    for (POSITION pos = groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
        if (!group || group->GetParentGroup())
            continue;
        // The member first in the reference list, by the places at hand; a group none of whose
        // members is in the list is left to the group's own answer.
        CObList members;
        group->CollectObjects(members);
        CObject* first = nullptr;
        INT_PTR firstPlace = 0;
        for (POSITION m = members.GetHeadPosition(); m;) {
            CObject* member = members.GetNext(m);
            const auto it = places.find(member);
            if (it != places.end() && (!first || it->second < firstPlace)) {
                first = member;
                firstPlace = it->second;
            }
        }
        if (!first)
            first = group->GetFirstMember(reference);
        if (first)
            items.push_back(first);
    }
    for (POSITION pos = reference.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(reference.GetNext(pos));
        if (object && !object->GetGroup())
            items.push_back(object);
    }
    const auto placeOf = [&places](const CObject* item) {
        const auto it = places.find(item);
        return it == places.end() ? INT_PTR(LLONG_MAX) : it->second;
    };
    std::stable_sort(items.begin(), items.end(),
                     [&placeOf](const CObject* a, const CObject* b) { return placeOf(a) < placeOf(b); });
    for (CObject* item : items)
        out.AddTail(item);
}

BOOL CHoopdeskView::AreTwoOrMoreSelected(const CObList& list) const {
    if (m_SelectList.GetCount() < 2)
        return FALSE;
    // One look-up table instead of a walk of the selection for every item of the list.
    std::unordered_set<const CObject*> selected;
    selected.reserve(size_t(m_SelectList.GetCount()));
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        selected.insert(m_SelectList.GetNext(pos));
    int count = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (selected.count(list.GetNext(pos)) && ++count >= 2)
            return TRUE;
    return FALSE;
}

CEmbObj* CHoopdeskView::GetFirstSelectedInOrder() const {
    CObList order;
    BuildTopLevelOrder(m_SelectList, m_SelectGroupList, order);
    return order.IsEmpty() ? nullptr : static_cast<CEmbObj*>(order.GetHead());
}

// ---- select all, next and previous

void CHoopdeskView::OnSelectAll() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    if (m_pFrame->HasSewingOrderWindow()) {
        m_pFrame->DeselectSewingOrderFrames(TRUE);
        if (m_bHighlightTimer)
            StopHighlightTimer();
    }
    m_pFrame->StopStitchSimulation(TRUE);
    m_pFrame->BackToSelect();
    ClearSelection();
    // The walk is in the document's order already: appending keeps the selection ordered.
    for (POSITION pos = document->m_ObjList.GetHeadPosition(); pos;) {
        CObject* object = document->m_ObjList.GetNext(pos);
        if (CommandsIsSelectable(object))
            m_SelectList.AddTail(object);
    }
    for (POSITION pos = document->m_GroupList.GetHeadPosition(); pos;)
        m_SelectGroupList.AddTail(document->m_GroupList.GetNext(pos));
    MarkSelectionCacheStale();
    InvalidateSelection();
    m_pFrame->OnSelectionChanged();
}

void CHoopdeskView::OnUpdateSelectAll(CCmdUI* cmdUI) {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    cmdUI->Enable(document && IsDisplayChangeAllowed() && document->m_ObjList.GetCount() != m_SelectList.GetCount());
}

void CHoopdeskView::OnSelectNext() {
    SelectAdjacent(TRUE);
}

void CHoopdeskView::OnSelectPrevious() {
    SelectAdjacent(FALSE);
}

void CHoopdeskView::SelectAdjacent(BOOL next) {
    switch (m_pTools->m_nCurrentTool) {
    case TOOL_SELECT:
        SelectAdjacentObject(next);
        break;
    case TOOL_POINT_EDIT:
        SelectAdjacentColorBlock(next);
        break;
    case TOOL_STAMP_EDIT: {
        CEmbObj* object = GetFirstSelected();
        const int count = object ? object->GetStampCount() : 0;
        if (m_nCurStamp == -1 || count < 2)
            return;
        m_nCurStamp = next ? (m_nCurStamp + 1) % count : (m_nCurStamp + count - 1) % count;
        m_CurStamp = object->GetStamp(m_nCurStamp);
        RefreshStampDialog();
        InvalidateView();
        break;
    }
    default:
        break;
    }
}

void CHoopdeskView::SelectAdjacentObject(BOOL next) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // Select previous leaves the sewing-order window's frames as they are.
    if (next)
        m_pFrame->ClearSewingOrderSelection();
    const CObList& objects = document->m_ObjList;
    if (m_SelectList.IsEmpty()) {
        if (objects.IsEmpty())
            return;
        for (POSITION pos = next ? objects.GetHeadPosition() : objects.GetTailPosition(); pos;) {
            CObject* object = next ? objects.GetNext(pos) : objects.GetPrev(pos);
            if (CommandsIsSelectable(object)) {
                SelectObjectOrGroup(static_cast<CEmbObj*>(object));
                InvalidateSelection(TRUE);
                break;
            }
        }
    } else if (objects.GetCount() >= 2) {
        CRect oldRect(0, 0, 0, 0), newRect(0, 0, 0, 0);
        GetSelectionDeviceRect(oldRect);
        CObList order;
        BuildTopLevelOrder(objects, document->m_GroupList, order);
        auto* head = static_cast<CEmbObj*>(m_SelectList.GetHead());
        // A group member selected without its group has no item in the selection's order: it
        // stands for itself rather than leaving nothing to step from.
        CEmbObj* first = next ? head : GetFirstSelectedInOrder();
        if (!first)
            first = head;
        CObject* reference = CommandsOrderItemOf(first, objects);
        CObject* target = reference;
        if (!AreTwoOrMoreSelected(order)) {
            const INT_PTR count = order.GetCount();
            POSITION pos = order.Find(reference);
            // At most every item once, back to the reference when nothing else may be selected.
            for (INT_PTR step = 0; pos && step < count; ++step) {
                if (next) {
                    order.GetNext(pos);
                    if (!pos)
                        pos = order.GetHeadPosition();
                } else {
                    order.GetPrev(pos);
                    if (!pos)
                        pos = order.GetTailPosition();
                }
                if (CommandsIsSelectable(order.GetAt(pos))) {
                    target = order.GetAt(pos);
                    break;
                }
            }
        }
        ClearSelection();
        SelectObjectOrGroup(static_cast<CEmbObj*>(target));
        GetSelectionDeviceRect(newRect);
        CRect both;
        both.UnionRect(oldRect, newRect);
        InvalidateViewRect(TRUE, &both);
    }
    if (!m_SelectList.IsEmpty())
        m_pFrame->OnSelectionChanged();
}

void CHoopdeskView::SelectAdjacentColorBlock(BOOL next) {
    if (m_SelectList.GetCount() != 1)
        return;
    auto* stitches = dynamic_cast<CEmbOne*>(static_cast<CObject*>(m_SelectList.GetHead()));
    if (!stitches)
        return;
    std::vector<CSew> parts;
    stitches->CopyPartSews(parts);
    const int blocks = int(parts.size());
    if (blocks == 0)
        return;
    CDWordArray indexes;
    if (m_SelectPointArray.IsEmpty()) {
        stitches->SelectPartPoints(next ? 0 : blocks - 1, indexes);
        ClearSelectedPoints();
        SelectPoints(indexes, TRUE);
        CRect rect;
        GetSelectedStitchPointsRect(rect);
        LogicalToDeviceRect(rect);
        rect.InflateRect(5, 5);
        InvalidateViewRect(FALSE, &rect);
        return;
    }
    const int point = int(next ? m_SelectPointArray[m_SelectPointArray.GetSize() - 1] : m_SelectPointArray[0]);
    int part = -1;
    stitches->GetPartOfPoint(point, part);
    CDWordArray block;
    stitches->SelectPartPoints(part, block);
    if (block.IsEmpty())
        return;
    const int blockFirst = int(block[0]);
    const int blockLast = int(block[block.GetSize() - 1]);
    if (next && point != blockLast) {
        for (int i = point; i <= blockLast; ++i)
            indexes.Add(DWORD(i));
    } else if (!next && point != blockFirst) {
        for (int i = blockFirst; i <= point; ++i)
            indexes.Add(DWORD(i));
    } else {
        if (blocks == 1)
            return;
        stitches->SelectPartPoints(next ? (part + 1) % blocks : (part + blocks - 1) % blocks, indexes);
    }
    ClearSelectedPoints();
    SelectPoints(indexes, TRUE);
    InvalidateAll();
}

void CHoopdeskView::ExpandSelectionToGroups() {
    if (m_SelectList.GetCount() < 2)
        return;
    // Selecting a group changes the list under the walk. Each top-most group is judged once:
    // the answer is the same for all its members, and a large group would otherwise be walked
    // for every one of them.
    CObList objects;
    objects.AddTail(&m_SelectList);
    std::unordered_set<const CObject*> selected;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        selected.insert(objects.GetNext(pos));
    std::unordered_set<const CGroupObject*> judged;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(objects.GetNext(pos));
        CGroupObject* group = object->GetGroup();
        if (!group)
            continue;
        CGroupObject* root = group->GetRootGroup();
        if (!judged.insert(root).second)
            continue;
        CObList members;
        root->CollectObjects(members);
        bool all = true;
        for (POSITION m = members.GetHeadPosition(); m && all;)
            all = selected.count(members.GetNext(m)) != 0;
        if (all)
            SelectObjectOrGroup(object);
    }
}

// ---- unit and panes

void CHoopdeskView::SetSystemUnit(int unit) {
    if (!m_pFrame->ValidateStampDialog() || unit == m_SysUnit.m_nUnit)
        return;
    m_SysUnit.m_nUnit = unit;
    m_pFrame->WriteProfileInt(kSection, "SystemUnit", unit);
    InvalidateAll();
    m_pFrame->SetUnit(unit);
    m_pFrame->RefreshAfterDocumentChange();
}

void CHoopdeskView::OnToggleSewingOrderPane() {
    m_pFrame->ShowSewingOrderPane(!m_pFrame->IsSewingOrderPaneVisible());
}

void CHoopdeskView::OnUpdateSewingOrderPane(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_pFrame->IsSewingOrderPaneVisible() ? 1 : 0);
    cmdUI->Enable(IsDisplayChangeAllowed());
}

void CHoopdeskView::OnUpdateViewIdle(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed());
}

// ---- dialogs of the design

void CHoopdeskView::ShowWholeDesignPage() {
    // The application zooms its active view, which is this one.
    if (IDesignApplication* application = ViewDesignServices().pApplication)
        application->ShowWholePage();
}

void CHoopdeskView::SelectOutsideObject(CEmbObj* object) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    ClearSelection();
    AddToSelection(object, FALSE);
    if (document)
        m_pFrame->SetStatusText(document->UpdateStatusText());
    InvalidateView();
    m_pFrame->OnSelectionChanged();
    m_pFrame->BackToSelect();
}

void CHoopdeskView::OnDesignProperty() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    m_pFrame->StopStitchSimulation(TRUE);
    m_pFrame->ClearSewingOrderSelection();
    if (!CommandsIsPageDivided(*document)) {
        document->m_nCurrentPart = 0;
        m_pFrame->RunDesignPropertyDialog();
        document->m_nCurrentPart = -1;
        return;
    }
    CEmbObj* outside = nullptr;
    if (!document->BuildHoopStitchData(&outside) && outside && !m_pFrame->AskOkCancel(kCommandsMsgNoFit)) {
        SelectOutsideObject(outside);
        return;
    }
    ShowWholeDesignPage();
    BOOL& shown = document->m_WrkSheet.IsMultiPositionHoop() ? m_bShowHoopPositions : m_bShowPartialHoops;
    shown = TRUE;
    m_pFrame->RunDividedDesignDialog(1, int(document->m_HoopSewArray.GetSize()));
    shown = FALSE;
    document->m_nCurrentPart = -1;
    InvalidateAll();
}

void CHoopdeskView::RunNameDrop() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    m_pFrame->StopStitchSimulation(TRUE);
    m_pFrame->ClearSewingOrderSelection();
    m_pFrame->RunNameDropListDialog();
    // The dialog may have changed every name field's letters.
    document->InvalidateStitchData();
    UpdateSewingOrderWindow(FALSE, FALSE);
    RefreshThreadColorTab();
    m_bRedraw = TRUE;
    InvalidateView();
}

void CHoopdeskView::OnUpdateNameDrop(CCmdUI* cmdUI) {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    cmdUI->Enable(document && !document->m_NameDropList.IsEmpty());
}

void CHoopdeskView::NewFromTemplate() {
    const BOOL wasMaximized = m_pFrame->MinimizeFrame();
    CString path;
    int values[4] = {0, 0, 0, 0};
    bool keep = false;
    for (int stage = 1; stage != 0;) {
        int result = 0;
        if (stage == 1) {
            result = m_pFrame->RunTemplateSelectDialog(m_SysUnit.m_nUnit, path, values);
        } else if (stage == 2) {
            result = m_pFrame->RunTemplateTextDialog(path, values);
        } else {
            m_bNewFromTemplate = TRUE;
            result = m_pFrame->RunTemplateOutputDialog(path);
        }
        m_bNewFromTemplate = FALSE;
        if (result == IDOK) {
            if (stage == 1 && !m_pFrame->OpenTemplateDocument(path))
                break; // a template that cannot be opened ends with a new design
            stage = stage == 3 ? 1 : stage + 1;
        } else if (result == kCommandsTemplateBack) {
            stage = std::max(1, stage - 1);
        } else if (result == kCommandsTemplateKeep && stage == 3) {
            keep = true;
            stage = 0;
        } else {
            stage = 0;
        }
    }
    if (keep) {
        UpdateSewingOrderWindow(FALSE, FALSE);
        RefreshThreadColorTab();
        m_pFrame->OnSelectionChanged();
        m_pFrame->BackToSelect();
        InvalidateView();
        ShowWholeDesignPage();
    } else {
        m_pFrame->NewEmptyDesign();
    }
    m_pFrame->RestoreFrame(wasMaximized);
}

// ---- the stitch simulator

void CHoopdeskView::SplitSewsByColor(std::vector<CSew>& list, std::vector<int>& partStarts, const CSewArray& sews) {
    list.clear();
    partStarts.clear();
    for (INT_PTR i = 0; i < sews.GetSize(); ++i) {
        partStarts.push_back(int(list.size()));
        const CSew& sew = sews[i];
        UINT color = 0;
        CSew* run = nullptr;
        for (int s = 0; s < sew.GetSize(); ++s) {
            const CSewSeg segment = sew.GetAt(s);
            if (!run || segment.GetColor() != color) {
                list.emplace_back();
                run = &list.back();
                color = segment.GetColor();
            }
            // Copied as they are: no feeds added between segments.
            run->InsertAt(run->GetSize(), segment);
        }
    }
}

BOOL CHoopdeskView::SetUpStitchSimulation(BOOL explicitCall) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if ((explicitCall && m_pFrame->IsSimulatorActive()) || m_pFrame->IsSimulatorBusy())
        return TRUE;
    if (!document)
        return FALSE;
    m_pFrame->ResetSimulator();
    const bool divided = CommandsIsPageDivided(*document);
    const bool selected = !m_SelectList.IsEmpty();
    const BOOL byParts = divided && !selected;
    if (selected) {
        // Set up by itself (after a change), it stops where the user stopped the making.
        if (!document->BuildOrderStitchData(!explicitCall)) {
            m_pFrame->SetSimulatorFlags(byParts, FALSE);
            if (explicitCall)
                m_pFrame->ShowMessage(kCommandsMsgNoStitches);
            return FALSE;
        }
        m_pFrame->SetSimulatorObjects(m_SelectList);
    } else if (explicitCall || !divided) {
        CEmbObj* outside = nullptr;
        if (!document->BuildHoopStitchData(&outside, !explicitCall)) {
            m_pFrame->SetSimulatorFlags(byParts, FALSE);
            if (explicitCall && outside) {
                m_pFrame->ShowMessage(kCommandsMsgOutsidePart);
                SelectOutsideObject(outside);
            } else if (explicitCall) {
                m_pFrame->ShowMessage(kCommandsMsgNoStitches);
            }
            return FALSE;
        }
    }
    m_pFrame->SetSimulatorFlags(byParts, !document->m_ObjList.IsEmpty());
    // A quiet set-up of a divided page with nothing selected leaves the parts to the play button.
    if (explicitCall || !byParts) {
        std::vector<CSew> playList;
        std::vector<int> partStarts;
        SplitSewsByColor(playList, partStarts, selected ? document->m_SelectionSewArray : document->m_HoopSewArray);
        m_pFrame->SetSimulatorPlayList(playList, partStarts);
    }
    if (selected)
        m_pFrame->SetSimulatorRect(GetSelectedPartsRect());
    m_pFrame->PrepareSimulator(m_nDisplayMode);
    return TRUE;
}
