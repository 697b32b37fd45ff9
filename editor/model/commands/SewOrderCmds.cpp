/*
 * Holds the commands that change where sewing enters and leaves objects, the order of their parts,
 * and part colours, trim flags and the attribute base point. Several work by exchange: a run puts
 * the held value into the target and keeps the one it replaced, so Undo simply calls Do. The
 * others keep old and new state apart, because their forward step computes its result or toggles a
 * flag. Commands on the sewing order work on the document's lists, the rest on their target
 * objects.
 */
#include "editor/model/commands/SewOrderCmds.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoPass.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/base/Exceptions.h"

#include <map>
#include <utility>

IMPLEMENT_DYNAMIC(CPathEntryExitPositonCmd, CEditCmd)
IMPLEMENT_DYNAMIC(COptimizeEntryExitPointCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CSewOrderChangeCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CChangeColorCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CChangeThreadCutCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CMoveSewAttrBasePointCmd, CEditCmd)

// ---- CPathEntryExitPositonCmd

CPathEntryExitPositonCmd::CPathEntryExitPositonCmd(CEmbPath* path, int which, int section, float fraction)
    : CEditCmd(path), m_nWhich(which), m_nSection(section), m_fFraction(fraction) {
    // Do uses this number as an index into its two tables without a further test, so a bad value
    // has to be stopped here.
    if (which < 0 || which > 3)
        AfxThrowInvalidArgException();
}

void CPathEntryExitPositonCmd::Do(CObList&) {
    using Getter = void (CEmbPath::*)(int&, float&) const;
    using Setter = void (CEmbPath::*)(int, float);
    // Both tables must keep the same order, as one index picks the getter and its setter: 0 line
    // entry, 1 line exit, 2 region entry, 3 region exit.
    static constexpr Getter kGet[] = {&CEmbPath::GetLineEntryPos, &CEmbPath::GetLineExitPos,
                                      &CEmbPath::GetRegionEntryPos, &CEmbPath::GetRegionExitPos};
    static constexpr Setter kSet[] = {&CEmbPath::SetLineEntryPos, &CEmbPath::SetLineExitPos,
                                      &CEmbPath::SetRegionEntryPos, &CEmbPath::SetRegionExitPos};
    auto& path = static_cast<CEmbPath&>(*m_pTarget);
    int section = 0;
    float fraction = 0.0f;
    (path.*kGet[m_nWhich])(section, fraction);
    (path.*kSet[m_nWhich])(m_nSection, m_fFraction);
    // The replaced position becomes the next one to set. If the command holds section 2 at 0.5 and
    // the path has section 0 at 0.25, they have changed places after this run, and the next run
    // changes them back.
    m_nSection = section;
    m_fFraction = fraction;
}

void CPathEntryExitPositonCmd::Undo(CObList& objects) { Do(objects); }

// ---- COptimizeEntryExitPointCmd

namespace {

// A point of the path's outline as last built (point index and fraction towards the next point)
// as a position on the path. An answer at the last point is the end of the last section, not
// the start of one more.
void OutlineParamToPos(CEmbPath& path, int count, int i, float t, int& section, float& fraction) {
    // With 5 points the last section starts at point 3, so an answer of point 4 becomes point 3
    // with fraction 1.0. Callers make sure that count is at least 2; a smaller one would give a
    // negative index.
    if (i >= count - 1) {
        i = count - 2;
        t = 1.0f;
    }
    path.AnchorPosFromOutlinePos(i, t, section, fraction);
}

// The point of the path's outline nearest to a design point, as a position; FALSE for an outline
// of fewer than two points, which has none.
bool NearestPos(CEmbPath& path, const CPoint& point, int& section, float& fraction) {
    CPolylineBufI outline;
    path.GetOutline(outline);
    if (outline.m_nCount < 2)
        return false;
    int i = 0;
    float t = 0.0f;
    CGeocmn::GetPolyPointNearestPoint(outline.m_pBuf.get(), UINT(outline.m_nCount), point, i, t);
    OutlineParamToPos(path, outline.m_nCount, i, t, section, fraction);
    return true;
}

} // namespace

void COptimizeEntryExitPointCmd::Do(CObList&) {
    if (!m_pTarget || !m_pSecond)
        return;
    auto* first = dynamic_cast<CEmbPath*>(m_pTarget);
    auto* second = dynamic_cast<CEmbPath*>(m_pSecond);
    if (first && second) {
        // Both positions are saved before anything is changed, so undo has valid values even when
        // the run returns early below. Each run saves again and works out the new positions from
        // the outlines as they are then.
        first->GetExitPos(m_nFirstPart, m_nExitSection, m_fExitFraction);
        second->GetEntryPos(m_nSecondPart, m_nEntrySection, m_fEntryFraction);
        // Two parts of the same path: its outline is not searched against itself. The entry of the
        // second part is put at the exit of the first, which stays where it is.
        if (first == second) {
            second->SetEntryPos(m_nSecondPart, m_nExitSection, m_fExitFraction);
            return;
        }
        CPolylineBufI a, b;
        first->GetOutline(a);
        second->GetOutline(b);
        if (a.m_nCount < 2 || b.m_nCount < 2)
            return;
        int i = 0, j = 0;
        float t = 0.0f, s = 0.0f;
        // A crossing is preferred, since there the exit and the entry can share one place. Only
        // outlines that do not cross fall back to their nearest pair of points. Either way i and t
        // belong to the first outline, j and s to the second.
        if (!CGeocmn::GetPolyPolyCrossParam(a.m_pBuf.get(), UINT(a.m_nCount), b.m_pBuf.get(), UINT(b.m_nCount), i, t,
                                            j, s))
            CGeocmn::GetPolyPolyNearestPoint(a.m_pBuf.get(), UINT(a.m_nCount), b.m_pBuf.get(), UINT(b.m_nCount), i,
                                             t, j, s);
        int exitSection = 0, entrySection = 0;
        float exitFraction = 0.0f, entryFraction = 0.0f;
        OutlineParamToPos(*first, a.m_nCount, i, t, exitSection, exitFraction);
        OutlineParamToPos(*second, b.m_nCount, j, s, entrySection, entryFraction);
        first->SetExitPos(m_nFirstPart, exitSection, exitFraction);
        second->SetEntryPos(m_nSecondPart, entrySection, entryFraction);
    } else if (second) {
        // Only the second object is a path, so the end point of the first is fixed and the entry
        // moves to the outline point nearest to it. The branch below mirrors this for the exit.
        second->GetEntryPos(m_nSecondPart, m_nEntrySection, m_fEntryFraction);
        int section = 0;
        float fraction = 0.0f;
        if (NearestPos(*second, m_pTarget->GetEndPoint(m_nFirstPart), section, fraction))
            second->SetEntryPos(m_nSecondPart, section, fraction);
    } else if (first) {
        first->GetExitPos(m_nFirstPart, m_nExitSection, m_fExitFraction);
        int section = 0;
        float fraction = 0.0f;
        if (NearestPos(*first, m_pSecond->GetStartPoint(m_nSecondPart), section, fraction))
            first->SetExitPos(m_nFirstPart, section, fraction);
    }
}

void COptimizeEntryExitPointCmd::Undo(CObList&) {
    if (!m_pTarget || !m_pSecond)
        return;
    auto* first = dynamic_cast<CEmbPath*>(m_pTarget);
    auto* second = dynamic_cast<CEmbPath*>(m_pSecond);
    // Only an object that is a path had its position saved by Do, so the same test decides what is
    // put back here.
    if (first) {
        int section = 0;
        float fraction = 0.0f;
        first->GetExitPos(m_nFirstPart, section, fraction);
        first->SetExitPos(m_nFirstPart, m_nExitSection, m_fExitFraction);
        m_nExitSection = section;
        m_fExitFraction = fraction;
    }
    if (second) {
        int section = 0;
        float fraction = 0.0f;
        second->GetEntryPos(m_nSecondPart, section, fraction);
        second->SetEntryPos(m_nSecondPart, m_nEntrySection, m_fEntryFraction);
        m_nEntrySection = section;
        m_fEntryFraction = fraction;
    }
}

void COptimizeEntryExitPointCmd::AfterUndo(CUndoPass& pass) {
    // The first object is selected again only when the pass has neither a creation nor a deletion
    // among its facts.
    if (!pass.Facts().bHasNew && !pass.Facts().bHasDelete)
        pass.SelectTarget(m_pTarget);
}

// ---- CSewOrderChangeCmd

CSewOrderChangeCmd::CSewOrderChangeCmd(const CSewOrderList& newOrder, const CSewOrderList& oldOrder)
    : m_NewOrder(newOrder), m_OldOrder(oldOrder) {}

// Brings a stored order into line with the letters the name-drop texts have now, then makes it the
// document's order. Entries of other objects pass through unchanged and in place.
void CSewOrderChangeCmd::Install(CSewOrderList& stored, IEditDocument& document) {
    const CObList& nameDrop = document.GetNameDropList();
    auto nameDropText = [&](CEmbObj* object) {
        return nameDrop.Find(object) ? dynamic_cast<CEmbText*>(object) : nullptr;
    };
    // The trim flags the stored order gives the parts of name-drop texts: a part the text still
    // has keeps its own (so that an order installed again is the very order that was taken);
    // only parts it did not have take the flag of their block's first part.
    std::map<std::pair<const CEmbObj*, int>, int> trims;
    // The flags are gathered in a pass of their own because the rebuild below writes all parts of
    // a block on meeting its first entry, before it reaches the later entries that hold their
    // flags.
    for (POSITION pos = stored.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = stored.GetNext(pos);
        if (nameDropText(element.m_pObject))
            trims.emplace(std::make_pair(element.m_pObject, element.m_nPart), element.m_bThreadCut);
    }
    CSewOrderList normalised;
    for (POSITION pos = stored.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = stored.GetNext(pos);
        CEmbText* text = nameDropText(element.m_pObject);
        if (!text) {
            normalised.AddTail(element);
            continue;
        }
        // Letter i has parts 2i and 2i + 1, so the entry for part 0 stands for the even parts and
        // that for part 1 for the odd ones. With three letters, a stored 0, 2, 1, 3 becomes 0, 2,
        // 4, 1, 3, 5: entries 2 and 3 are skipped here because they are generated from 0 and 1,
        // and the new part 4 takes the flag of part 0.
        if (element.m_nPart != 0 && element.m_nPart != 1)
            continue;
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            CSewOrderElement part(text, 2 * i + element.m_nPart);
            const auto own = trims.find(std::make_pair(text, part.m_nPart));
            part.m_bThreadCut = own != trims.end() ? own->second : element.m_bThreadCut;
            normalised.AddTail(part);
        }
    }
    // The command keeps the adjusted order too, so its next installation starts from these parts
    // and flags. The document's list is then emptied and refilled, not exchanged for another list.
    stored = normalised;
    CSewOrderList& order = document.GetSewOrderList();
    order.RemoveAll();
    order.AddTail(&stored);
}

// Neither direction reads the order the document has at that moment; it is discarded. Both stored
// lists must therefore be complete orders.
void CSewOrderChangeCmd::DoOnLists(IEditDocument& document) { Install(m_NewOrder, document); }
void CSewOrderChangeCmd::UndoOnLists(IEditDocument& document) { Install(m_OldOrder, document); }

// ---- CChangeColorCmd

void CChangeColorCmd::Do(CObList&) {
    // The old colour has to be read before it is overwritten, as it is what the next run sets.
    const UINT color = m_pTarget->GetPartColor(m_nPart);
    m_pTarget->SetPartColor(m_nPart, m_nColor);
    m_nColor = color;
}

void CChangeColorCmd::Undo(CObList& objects) { Do(objects); }

// ---- CChangeThreadCutCmd

void CChangeThreadCutCmd::DoOnLists(IEditDocument& document) {
    CSewOrderList& order = document.GetSewOrderList();
    const POSITION pos = order.Find(CSewOrderElement(m_pTarget, m_nPart));
    // Undo relies on this to tell a run that toggled a flag from one that found no entry and left
    // m_nReplaced unset.
    m_bFound = pos != nullptr;
    if (!m_bFound)
        return;
    int& trim = order.GetAt(pos).m_bThreadCut;
    // A second toggle would not do for undo: 2 becomes 0, and toggling 0 gives 1.
    m_nReplaced = trim;
    trim = trim == 0 ? 1 : 0;
}

// The flag it replaced, exactly: a stored 2 comes back as 2.
void CChangeThreadCutCmd::UndoOnLists(IEditDocument& document) {
    if (!m_bFound)
        return;
    CSewOrderList& order = document.GetSewOrderList();
    // The entry is looked up again instead of keeping its position, because installing another
    // order empties and refills this list. If the part is no longer in it, nothing happens.
    if (const POSITION pos = order.Find(CSewOrderElement(m_pTarget, m_nPart)))
        order.GetAt(pos).m_bThreadCut = m_nReplaced;
}

// ---- CMoveSewAttrBasePointCmd

void CMoveSewAttrBasePointCmd::Do(CObList&) {
    CPoint held;
    // When the target has a base point in object units, that point is what the command keeps,
    // whichever form its own point was given in. From then on the flag is TRUE, so the next run
    // sets the kept point through the object-unit setter, with no conversion in between.
    if (m_pTarget->GetSewAttrBaseObjectPoint(held)) {
        if (m_bObjectUnits)
            m_pTarget->SetSewAttrBaseObjectPoint(m_Point);
        else
            m_pTarget->SetSewAttrBasePoint(m_Point);
        m_Point = held;
        m_bObjectUnits = TRUE;
        return;
    }
    // Without such a point the exchange uses the plain getter and setter, and the units flag stays
    // as it was.
    CPoint point;
    m_pTarget->GetSewAttrBasePoint(point);
    m_pTarget->SetSewAttrBasePoint(m_Point);
    m_Point = point;
}

void CMoveSewAttrBasePointCmd::Undo(CObList& objects) { Do(objects); }
