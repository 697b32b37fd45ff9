// Replacing objects in place: texts by the outlines of their letters or by punched objects and
// outlines, stitch-data objects by the objects their conversion to blocks made, and stitch-data
// objects by one object per colour part. The new objects stand where the old ones stood in the
// sewing order and in their groups; each replacement is one undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/LetterSewing.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/SewOrderElement.h"

#include "geometry/PolylineBuf.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <vector>

namespace {

// Fonts whose letters are drawn from outlines: a letter of one of them becomes punched objects
// only for its region and outline objects for its line.
BOOL ReplaceIsOutlineFont(int fontId) {
    // An id passes when it is below 600, outside 300 to 399 and neither 24 nor 28: 299 and 400
    // pass, 300, 399 and 600 do not. There is no lower bound, so a negative id passes as well.
    return fontId < 600 && !(fontId >= 300 && fontId <= 399) && fontId != 24 && fontId != 28;
}

// The group is made through a command run in the caller's step, so it belongs to the same undo
// step as the inserts. Callers insert the members first and group them afterwards. The returned
// pointer serves to put the group in the old object's place inside an owner group and to select it
// at the end.
CGroupObject* ReplaceNewGroup(CHoopdeskView& view, CAge& step, const CObList& members) {
    auto* group = new CGroupObject;
    view.RunEditCommand(step, new CGroupCmd(group, members, CObList(), view.GetHoopdeskDoc()->m_ObjList));
    return group;
}

} // namespace

// ---- texts by the outlines of their letters

void CHoopdeskView::ReplaceSelectionWith(CObList& newObjects, const CWordArray& counts) {
    // The object list and the counts both run in selection order, letter by letter, and are used
    // up from the tail. Take text A with two letters, text B with one and counts 2, 1, 3: B gets
    // the last three of the six objects, A's second letter the one before them, A's first letter
    // the first two.
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    auto step = std::make_unique<CAge>();
    CObList singles;
    std::vector<CGroupObject*> newGroups;
    std::vector<CEmbObj*> replaced;

    POSITION next = newObjects.GetTailPosition();
    INT_PTR count = counts.GetSize() - 1;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        // An object that is not a text is skipped without moving either cursor, so counts must
        // hold entries for the letters of selected texts alone; an extra entry would shift the
        // objects of every text before it.
        auto* text = dynamic_cast<CEmbText*>(static_cast<CEmbObj*>(m_SelectList.GetPrev(pos)));
        if (!text)
            continue;
        const int n = text->GetLetterCount();
        CObList local;
        for (int j = 0; j < n && count >= 0; ++j) {
            const int c = counts[count--];
            for (int k = 0; k < c && next; ++k) {
                auto* object = static_cast<CEmbObj*>(newObjects.GetPrev(next));
                // A letter owns two parts of its text, 2 * i and 2 * i + 1, and j counts letters
                // from the last. With three letters the objects go after parts 5, 3 and 1, the
                // second part of each letter. Objects are taken backwards here, and AddHead turns
                // them round again, so that local is in forward order.
                RunEditCommand(*step, new CInsertCmd(object, text, 2 * (n - j) - 1, 0, FALSE));
                local.AddHead(object);
            }
        }
        // A text that received nothing stays: deleting it would lose it without a trace.
        if (local.IsEmpty())
            continue;
        CGroupObject* group = nullptr;
        // One object needs no group around it. It is remembered in singles and selected directly
        // at the end, while groups are selected through their own Select.
        if (local.GetCount() == 1) {
            singles.AddTail(local.GetHead());
        } else {
            group = ReplaceNewGroup(*this, *step, local);
            newGroups.push_back(group);
        }
        if (CGroupObject* owner = text->GetGroup()) {
            if (group)
                RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, text, group));
            else
                RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, text, local));
        }
        // The deletion waits until the walk is over, because the inserts and the group
        // replacements above name the text as the object to stand after or to replace.
        replaced.push_back(text);
    }
    for (CEmbObj* text : replaced)
        RunEditCommand(*step, new CDeleteCmd(text, document->m_ObjList));

    // The step is empty when no selected text received an object. Leaving here keeps the selection
    // as it was and adds nothing to the undo history.
    if (step->IsEmpty())
        return;
    OptimizeEntryExitPoints(step.get());
    // The command is appended directly instead of through RunEditCommand, after the entry and exit
    // points were worked on. Both must happen before the step is moved away in the next call.
    step->AddTail(new CRegionsplitCmd);
    PushEditStep(std::move(step), FALSE);

    ClearSelection();
    // The singles were collected from the last text to the first, but AddToSelection puts each at
    // its place in document order, so the order of this loop does not matter.
    for (POSITION pos = singles.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(singles.GetNext(pos)), FALSE);
    const CDesignServices services = ViewDesignServices();
    for (CGroupObject* group : newGroups)
        group->Select(services, FALSE);
    ExpandSelectionToGroups();
}

// ---- texts by punched objects and outlines

void CHoopdeskView::ConvertTextToOutlines() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    std::vector<CEmbText*> texts;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbText*>(static_cast<CEmbObj*>(m_SelectList.GetPrev(pos))))
            texts.push_back(text);
    for (CEmbText* text : texts) {
        // This runs for every text before any object is made, since the loop below reads region
        // stitches, figures and contours from the prepared letters.
        text->InvalidateStitches();
        text->PrepareLetters();
    }

    const CDesignServices& services = document->GetDesignServices();
    auto step = std::make_unique<CAge>();
    CObList all;
    for (CEmbText* text : texts) {
        CObList made;
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            CLetter* letter = text->GetLetter(i);
            const BOOL outlineFont = ReplaceIsOutlineFont(letter->m_FontID);
            // A letter of a non-outline font can yield a punched object whatever its m_RegionSew
            // says, and no lines. A letter of an outline font can yield a punched object, lines,
            // both or nothing, depending on its two sewing flags.
            if (!outlineFont || letter->m_RegionSew) {
                CRect box(0, 0, 0, 0);
                if (CSew* region = letter->GetRegionStitches())
                    region->GetMinRect(&box, 1);
                // The box stays all zero when the letter has no region stitches, and such a letter
                // gets no punched object.
                if (box != CRect(0, 0, 0, 0)) {
                    CSewFig figure;
                    letter->GetSewFigure(figure);
                    auto* punch = new CEmbPunch(services, CRect(0, 0, 0, 0), figure);
                    punch->SetAttributesFromLetter(*letter);
                    // Letter i owns parts 2 * i and 2 * i + 1. The punched object goes after the
                    // first and the lines after the second, so letter 3 uses parts 6 and 7 and its
                    // region comes before its outline.
                    RunEditCommand(*step, new CInsertCmd(punch, text, 2 * i, 0, FALSE));
                    made.AddTail(punch);
                }
            }
            if (outlineFont && letter->m_LineSew) {
                CPolylineBufArray contours;
                CByteArray holeFlags;
                letter->GetOutlineContours(contours, holeFlags);
                const CLetterSewing sewing = letter->GetOutlineSewing();
                // The contours are inserted from last to first because each goes after the same
                // part: of contours A, B and C, C is placed first and A last, which leaves them as
                // A, B, C in the sewing order.
                for (INT_PTR k = INT_PTR(contours.size()) - 1; k >= 0; --k) {
                    const CPolylineBufI& contour = contours[size_t(k)];
                    if (contour.m_nCount < 2)
                        continue;
                    CPoints points;
                    for (int p = 0; p < contour.m_nCount; ++p)
                        points.Add(contour.m_pBuf[p]);
                    auto* line = new CEmbLine(services, CRect(0, 0, 0, 0), points, FALSE);
                    line->UpdateShapeRect();
                    // A contour without an entry in holeFlags takes the flag 1: with three
                    // contours and two flags, that is the contour at index 2.
                    line->SetAttributesFrom(sewing, k < holeFlags.GetSize() ? holeFlags[k] : BYTE(1), TRUE);
                    RunEditCommand(*step, new CInsertCmd(line, text, 2 * i + 1, 0, FALSE));
                    made.AddTail(line);
                }
            }
        }
        // A text whose letters yield nothing stays in the design.
        if (made.IsEmpty())
            continue;
        if (CGroupObject* owner = text->GetGroup())
            RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, text, made));
        RunEditCommand(*step, new CDeleteCmd(text, document->m_ObjList));
        // This copies the pointers only. The list made goes out of scope without deleting the
        // objects, which by now stand in the design.
        all.AddTail(&made);
    }

    if (step->IsEmpty())
        return;
    OptimizeEntryExitPoints(step.get());
    step->AddTail(new CRegionsplitCmd);
    PushEditStep(std::move(step), FALSE);
    ClearSelection();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(all.GetNext(pos)), FALSE);
}

// ---- stitch-data objects by the objects of their conversion

void CHoopdeskView::ReplaceWithBlocks(const CPtrArray& lists) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // ClearSelection below empties m_SelectGroupList, so the picked groups are copied first to be
    // picked again after the edit.
    CObList keptGroups;
    keptGroups.AddTail(&m_SelectGroupList);
    auto step = std::make_unique<CAge>();
    std::vector<CGroupObject*> newGroups;
    CObList all;
    std::vector<CEmbObj*> olds;

    // Entry i of lists belongs to the selected object at position i. The decrement sits in the
    // loop header so that an object skipped with continue still uses up its index. The lists are
    // only read here, and freeing them is left to the caller.
    INT_PTR index = m_SelectList.GetCount() - 1;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos; --index) {
        auto* old = static_cast<CEmbObj*>(m_SelectList.GetPrev(pos));
        olds.push_back(old);
        auto* list = index < lists.GetSize() ? static_cast<CObList*>(lists[index]) : nullptr;
        if (!list || list->IsEmpty())
            continue;
        // With 2 parts and 4 new objects, the first two go after parts 0 and 1 of the old object,
        // the third after the second new one and the fourth after the third. With no parts at all,
        // the first object still goes in at part 0 because previous is null.
        const int parts = int(old->GetSewOrderList()->GetCount());
        CEmbObj* previous = nullptr;
        int k = 0;
        for (POSITION at = list->GetHeadPosition(); at; ++k) {
            auto* object = static_cast<CEmbObj*>(list->GetNext(at));
            // Beyond the old object's parts there is no entry to stand after: the object follows
            // the one made before it, so that it still gets its place in the sewing order.
            if (k < parts || !previous)
                RunEditCommand(*step, new CInsertCmd(object, old, k, 0, FALSE));
            else
                RunEditCommand(*step, new CInsertCmd(object, previous, 0, 0, FALSE));
            previous = object;
            all.AddTail(object);
        }
        CGroupObject* group = nullptr;
        if (list->GetCount() >= 2) {
            group = ReplaceNewGroup(*this, *step, *list);
            newGroups.push_back(group);
        }
        if (CGroupObject* owner = old->GetGroup()) {
            if (group)
                RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, old, group));
            else
                RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, old, static_cast<CEmbObj*>(list->GetHead())));
        }
    }
    for (CEmbObj* old : olds)
        RunEditCommand(*step, new CDeleteCmd(old, document->m_ObjList));

    // When no step was pushed, the selection stays as it is.
    if (!PushEditStep(std::move(step)))
        return;
    ClearSelection();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(all.GetNext(pos)), FALSE);
    const CDesignServices services = ViewDesignServices();
    for (POSITION pos = keptGroups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(keptGroups.GetNext(pos));
        // The edit may have removed a group that was picked before. Find compares pointers only,
        // so such a group is skipped without being touched.
        if (document->m_GroupList.Find(group))
            group->Select(services, TRUE);
    }
    for (CGroupObject* group : newGroups)
        group->Select(services, FALSE);
    ExpandSelectionToGroups();
}

// ---- stitch-data objects by their colour parts

void CHoopdeskView::SplitStitchObjectsByPart() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // The selected parts refer to objects this edit is about to replace, so they are dropped
    // before the objects go.
    ClearSelectedParts();
    const CDesignServices& services = document->GetDesignServices();
    auto step = std::make_unique<CAge>();
    CObList all;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* old = dynamic_cast<CEmbOne*>(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
        if (!old)
            continue;
        CObList made;
        // The walk uses a copy of the part list, because the commands run inside the loop change
        // the sewing order.
        const CSewOrderList parts(*old->GetSewOrderList());
        for (POSITION at = parts.GetHeadPosition(); at;) {
            const CSewOrderElement& element = parts.GetNext(at);
            const CSew* stitches = element.GetSew();
            if (!stitches || stitches->GetSize() == 0)
                continue;
            CRect box;
            stitches->GetMinRect(&box, 1);
            CMask mask;
            mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
            auto* object = new CEmbOne(services, *stitches, mask, 1);
            // Each new object goes after the very part it was made from, so whatever is sewn
            // between two colour parts of the old object stays between their replacements.
            RunEditCommand(*step, new CInsertCmd(object, old, element.m_nPart, 0, FALSE));
            made.AddTail(object);
        }
        if (CGroupObject* owner = old->GetGroup())
            RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, old, made));
        RunEditCommand(*step, new CDeleteCmd(old, document->m_ObjList));
        all.AddTail(&made);
    }
    if (!PushEditStep(std::move(step)))
        return;
    ClearSelection();
    for (POSITION pos = all.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CEmbObj*>(all.GetNext(pos)), FALSE);
    RefreshThreadColorTab();
    CRect rect;
    if (GetSafeHwnd() && GetSelectionDeviceRect(rect))
        InvalidateRect(&rect, TRUE);
}
