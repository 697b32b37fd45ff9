// Converting the selected objects' sewn parts to stitch-data objects that carry their tie-in and
// tie-off stitches: parts of objects that belong together (one object, one top-most group, one
// doughnut, a text and its path) gather into one stitch-data object, one colour block per run of
// parts; the new objects take the parts' places in the sewing order. One undo step.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/stitchdata/ColorParts.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/SewOrderElement.h"

#include "stitch/expander/FastenStitch.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include <memory>
#include <vector>

namespace {

// One gathered unit: the object that opened it and the stitch-data object that receives its
// parts, with the stitches and colour blocks given to it so far.
struct FastenUnit {
    CEmbObj* old = nullptr;
    CEmbOne* made = nullptr;
    CSew stitches;
    CColorList colors;
};

CGroupObject* FastenTopGroup(CEmbObj* object) {
    CGroupObject* group = object->GetGroup();
    return group ? group->GetRootGroup() : nullptr;
}

// Nothing of the object is sewn: an outline without line and without a closed region, a text
// none of whose letters sews a line or a region.
BOOL FastenSewsNothing(CEmbObj* object) {
    if (auto* path = dynamic_cast<CEmbPath*>(object))
        return !path->GetLineSew() && (!path->GetRegionSew() || path->IsOpen());
    if (auto* text = dynamic_cast<CEmbText*>(object)) {
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            const CLetter* letter = text->GetLetter(i);
            if (letter->IsLinePartSewn() || letter->IsRegionPartSewn())
                return FALSE;
        }
        return TRUE;
    }
    return FALSE;
}

// The segments appended one by one, never merged into the last one, so that a block boundary
// stays the index it was recorded at.
void FastenAppendSegments(CSew& to, const CSew& from) {
    for (int i = 0; i < from.GetSize(); ++i)
        to.InsertAt(to.GetSize(), from.GetAt(i));
}

// One converted part: its place in the sewing order, colour and stitches with their ties.
struct FastenPiece {
    CSewOrderElement element;
    UINT color = 0;
    CSew stitches;
};

} // namespace

BOOL CHoopdeskView::AreObjectsLinked(CEmbObj* first, CEmbObj* second) {
    if (!first || !second)
        return FALSE;
    if (first == second)
        return TRUE;
    CGroupObject* top = FastenTopGroup(first);
    if (top && top == FastenTopGroup(second))
        return TRUE;
    auto* firstPath = dynamic_cast<CEmbPath*>(first);
    auto* secondPath = dynamic_cast<CEmbPath*>(second);
    if (firstPath && secondPath && firstPath->IsInDoughnut() && secondPath->IsInDoughnut() &&
        firstPath->GetDoughnutRoot() == secondPath->GetDoughnutRoot())
        return TRUE;
    if (firstPath) {
        CFittedText* fitted = firstPath->GetFittedText();
        if (fitted && fitted->GetTextObject() == second)
            return TRUE;
    }
    if (auto* pathText = dynamic_cast<CEmbAText*>(first))
        if (pathText->GetPath() == second)
            return TRUE;
    return FALSE;
}

void CHoopdeskView::AddFastenStitches() {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    CObList keptGroups;
    keptGroups.AddTail(&m_SelectGroupList);
    const CDesignServices& services = document->GetDesignServices();
    auto step = std::make_unique<CAge>();
    std::vector<std::unique_ptr<FastenUnit>> units;

    // Every part's tie stitches are decided first, on the sewing order as it stands: the
    // insertions below would give the later parts other neighbours.
    std::vector<FastenPiece> pieces;
    for (POSITION pos = document->m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = document->m_SewOrderList.GetNext(pos);
        CEmbObj* object = element.m_pObject;
        if (!object || !IsSelected(object) || !object->IsPartSewn(element.m_nPart))
            continue;
        const CSew* sew = element.GetSew();
        if (!sew || sew->GetSize() == 0)
            continue;
        FastenPiece& piece = pieces.emplace_back();
        piece.element = element;
        piece.color = object->GetPartColor(element.m_nPart);
        if (sew->GetStitchCount() < 2) {
            // Too short to tie: carried over as it is, so that its stitch is not lost.
            piece.stitches = *sew;
        } else {
            int joinsPrevious = 0, joinsNext = 0;
            const STOP_PATTERN pattern = document->GetStopPattern(element, &joinsPrevious, &joinsNext);
            CSew tieIn, tieOff;
            CalcFastenStitch(*sew, pattern, object->GetStartPoint(element.m_nPart),
                             object->GetEndPoint(element.m_nPart), joinsPrevious, joinsNext, tieIn, tieOff, nullptr);
            piece.stitches.AppendWithDecision(tieIn, 0);
            piece.stitches.AppendWithDecision(*sew, 0);
            piece.stitches.AppendWithDecision(tieOff, 0);
        }
        // One block is one colour: a stray colour inside the part would split it in the object.
        piece.stitches.SetColor(piece.color, 0, piece.stitches.GetSize());
    }

    const CSewOrderElement* before = nullptr;
    for (const FastenPiece& piece : pieces) {
        const CSewOrderElement& element = piece.element;
        CEmbObj* object = element.m_pObject;
        const UINT color = piece.color;
        const CSew& part = piece.stitches;
        // The part converted before: an outline's unsewn second region colour between its
        // region and its line does not keep the two from joining.
        const CSewOrderElement* previous = before;
        before = &element;

        FastenUnit* unit = nullptr;
        for (const auto& candidate : units)
            if (AreObjectsLinked(candidate->old, object)) {
                unit = candidate.get();
                break;
            }
        if (unit) {
            const BOOL follows =
                previous && previous->m_pObject == object && previous->m_nPart + 1 == element.m_nPart;
            const BOOL joins = follows && !unit->colors.empty() && unit->colors.back().m_nColor == color;
            const int first = unit->stitches.GetSize();
            FastenAppendSegments(unit->stitches, part);
            if (!joins)
                unit->colors.push_back({first, color});
            unit->made->SetSew(unit->stitches, &unit->colors);
            if (!joins)
                RunEditCommand(*step, new CInsertCmd(unit->made, object, element.m_nPart,
                                                     int(unit->colors.size()) - 1, FALSE));
        } else {
            auto created = std::make_unique<FastenUnit>();
            created->old = object;
            FastenAppendSegments(created->stitches, part);
            created->colors.push_back({0, color});
            CRect box;
            created->stitches.GetMinRect(&box, 1);
            CMask mask;
            mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
            created->made = new CEmbOne(services, created->stitches, mask, 1);
            created->made->SetSew(created->stitches, &created->colors);
            RunEditCommand(*step, new CInsertCmd(created->made, object, element.m_nPart, 0, FALSE));
            units.push_back(std::move(created));
        }
    }

    for (const auto& unit : units)
        if (CGroupObject* owner = unit->old->GetGroup())
            RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, unit->old, unit->made));
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (CGroupObject* owner = object->GetGroup(); owner && FastenSewsNothing(object))
            RunEditCommand(*step, new CReplaceGroupMemberCmd(owner, object, static_cast<CEmbObj*>(nullptr)));
    }
    AppendDeleteSelectionCommands(*step);

    if (!PushEditStep(std::move(step)))
        return;
    ClearSelection();
    const CDesignServices viewServices = ViewDesignServices();
    CDWordArray first;
    first.Add(0);
    for (const auto& unit : units) {
        if (unit->made->GetPointCount() > 0)
            unit->made->MoveStitchPoints(first, 0, 0);
        AddToSelection(unit->made, FALSE);
        if (CGroupObject* top = FastenTopGroup(unit->made))
            top->Select(viewServices, TRUE);
    }
    for (POSITION pos = keptGroups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(keptGroups.GetNext(pos));
        if (document->m_GroupList.Find(group))
            group->Select(viewServices, TRUE);
    }
}
