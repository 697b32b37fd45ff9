// The document's three stitch caches (the whole design, the design per hoop part or hooping,
// the selection), their rebuilds and what printing and the page read of them.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/EMath.h"

#include "platform/framework/WindowSide.h"

#include <unordered_set>

namespace {

// A cache is only valid with at least one entry and a stitch in every entry. A split whose
// tiles were all dropped leaves no entry: it counts as empty too, so that a reader of the first
// entry never meets an empty cache.
bool EveryEntryHasStitches(const CSewArray& entries) {
    if (entries.GetSize() == 0)
        return false;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        if (entries[i].GetStitchCount() < 1)
            return false;
    return true;
}

} // namespace

void CHoopdeskDoc::InvalidateStitchData() {
    m_DisplaySewArray.RemoveAll();
    m_HoopSewArray.RemoveAll();
    m_SelectionSewArray.RemoveAll();
    m_HoopingPositions.RemoveAll();
    m_HoopingLists.RemoveAll();
    m_PartTileIndexes.RemoveAll();
    m_nCurrentPart = -1;
    m_bRebuildDisplay = 1;
    m_bRebuildHoop = 1;
    m_bRebuildSelection = 1;
    m_bStitchMakingStopped = FALSE;
}

bool CHoopdeskDoc::IsObjectBeingMade() const {
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;)
        if (const auto* path = dynamic_cast<const CEmbPath*>(m_ObjList.GetNext(pos)); path && path->IsMakingStitches())
            return true;
    return false;
}

bool CHoopdeskDoc::DeferredWhileMaking() {
    // A paint or a status that comes while an object's stitches are being made (a generation that
    // keeps the window alive, its progress repainting the view) would find them unfinished and
    // keep that as the design's: it waits, and the view is drawn again once they are made.
    if (!IsObjectBeingMade())
        return false;
    m_bRedrawWhenMade = TRUE;
    return true;
}

void CHoopdeskDoc::RedrawIfStitchesMade() {
    if (!m_bRedrawWhenMade || IsObjectBeingMade())
        return;
    m_bRedrawWhenMade = FALSE;
    m_pServices->RedrawViewWhenStitchesMade();
}

BOOL CHoopdeskDoc::BuildDisplayStitchData() {
    if (!m_bRebuildDisplay)
        return TRUE;
    if (DeferredWhileMaking())
        return FALSE;
    if (m_bStitchMakingStopped)
        return FALSE;
    // The objects to be made are made together first, and the user may stop that.
    if (!RegenerateInvalidObjects(m_SewOrderList, TRUE)) {
        m_bStitchMakingStopped = TRUE;
        return FALSE;
    }
    CFrameworkWait wait;
    m_DisplaySewArray.RemoveAll();
    CSew sew;
    int allIncluded = 1;
    ObjectsToStitches(m_SewOrderList, &sew, &allIncluded, TRUE);
    m_DisplaySewArray.Add(sew);
    if (!EveryEntryHasStitches(m_DisplaySewArray)) {
        InvalidateStitchData();
        return FALSE;
    }
    m_bRebuildDisplay = 0;
    return TRUE;
}

BOOL CHoopdeskDoc::BuildHoopStitchData(CEmbObj** outside, BOOL stoppable) {
    if (outside)
        *outside = nullptr;
    if (!m_bRebuildHoop)
        return TRUE;
    if (stoppable && (m_bStitchMakingStopped || !RegenerateInvalidObjects(m_SewOrderList, TRUE))) {
        m_bStitchMakingStopped = TRUE;
        return FALSE;
    }
    CFrameworkWait wait;
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);

    int allIncluded = 1;
    CEmbObj* off = nullptr;
    BOOL built = TRUE;
    if (!custom && !m_WrkSheet.IsHoop19() && !m_WrkSheet.IsMultiPositionHoop()) {
        m_HoopSewArray.RemoveAll();
        CSew sew;
        ObjectsToStitches(m_SewOrderList, &sew, &allIncluded, TRUE);
        m_HoopSewArray.Add(sew);
    } else if (m_WrkSheet.IsMultiPositionHoop()) {
        built = BuildPositionStitches(m_SewOrderList, m_HoopSewArray, m_HoopingPositions, m_HoopingLists,
                                      &allIncluded, &off);
    } else {
        // Half the overlap less 0.5 mm, in tenths of a millimetre; hoop 19 overlaps by 30 mm.
        const double overlapMM = m_WrkSheet.IsHoop19() ? 30.0 : double(overlap);
        const int allowance = CEMath::round(overlapMM * 5.0 - 5.0);
        CSew all;
        CTileCellArray cells;
        built = BuildPartStitches(m_SewOrderList, allowance, &all, m_HoopSewArray, &m_PartTileIndexes, cells,
                                  &allIncluded, &off);
        if (built && custom)
            AddAlignmentMarks(m_HoopSewArray, m_PartTileIndexes, cells);
    }
    if (!built) {
        InvalidateStitchData();
        if (outside)
            *outside = off;
        return FALSE;
    }
    if (!EveryEntryHasStitches(m_HoopSewArray)) {
        InvalidateStitchData();
        return FALSE;
    }
    m_bRebuildHoop = 0;
    return TRUE;
}

BOOL CHoopdeskDoc::BuildOrderStitchData(BOOL stoppable) {
    if (!m_bRebuildSelection)
        return TRUE;
    if (DeferredWhileMaking())
        return FALSE;
    CFrameworkWait wait;
    const CObList* selection = &m_pServices->GetViewSelection();
    if (selection->IsEmpty())
        selection = &m_pServices->GetPreviewSelection();
    std::unordered_set<const CObject*> selected;
    for (POSITION pos = selection->GetHeadPosition(); pos;)
        selected.insert(selection->GetNext(pos));
    CSewOrderList list;
    for (POSITION pos = m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = m_SewOrderList.GetNext(pos);
        if (selected.count(static_cast<const CObject*>(element.m_pObject)))
            list.AddTail(element);
    }
    if (stoppable && (m_bStitchMakingStopped || !RegenerateInvalidObjects(list, TRUE))) {
        m_bStitchMakingStopped = TRUE;
        return FALSE;
    }
    m_SelectionSewArray.RemoveAll();
    CSew sew;
    int allIncluded = 1;
    ObjectsToStitches(list, &sew, &allIncluded, FALSE);
    m_SelectionSewArray.Add(sew);
    if (!EveryEntryHasStitches(m_SelectionSewArray)) {
        InvalidateStitchData();
        return FALSE;
    }
    m_bRebuildSelection = 0;
    return TRUE;
}

CRect CHoopdeskDoc::GetDesignStitchRect() {
    CSew sew;
    int allIncluded = 1;
    ObjectsToStitches(m_SewOrderList, &sew, &allIncluded, TRUE);
    CRect rect(0, 0, 0, 0);
    if (sew.GetStitchCount() > 0) {
        sew.AddSpecTransaction();
        sew.GetMinRect(&rect, 1);
    }
    return rect;
}

void CHoopdeskDoc::GetPrintStitches(CSew* out) {
    BuildHoopStitchData(nullptr);
    if (m_nCurrentPart == -1) {
        for (INT_PTR i = 0; i < m_HoopSewArray.GetSize(); ++i)
            out->Append(m_HoopSewArray[i]);
    } else if (m_nCurrentPart >= 0 && m_nCurrentPart < m_HoopSewArray.GetSize()) {
        out->Append(m_HoopSewArray[m_nCurrentPart]);
    }
    // The second position of hoop 19 is sewn with the hoop turned about its centre.
    if (m_WrkSheet.IsHoop19() && m_nCurrentPart == 1)
        out->RotateSewPoints(180, 1000, 1800);
}

int CHoopdeskDoc::GetPartPosition(int part) const {
    if (part < 0 || part >= m_HoopingPositions.GetSize())
        return -1;
    return int(m_HoopingPositions[part]);
}

int CHoopdeskDoc::GetPartTileIndex(int part) const {
    if (part < 0 || part >= m_PartTileIndexes.GetSize())
        return -1;
    return int(m_PartTileIndexes[part]);
}
