// Undo and Redo around the history's steps, and the sewing order the sewing-order window sets.
#include "tracer/engine/top/Othc.h"

namespace {

// Runs one history step and gathers what must be redrawn: the picked line's old place, the area
// the step reports and the selection. Returns non-zero if a step was made.
int Stepped(COthc& model, RECT* redraw, const TraceViewInfo& view, bool back, LineItem*& picked,
            CPSelIndex& points) {
    (void)points;
    RECT rect = CTrnw::EmptyBounds();
    if (picked) {
        RECT b = CTrnw::EmptyBounds();
        if (model.GetItemBounds(false, picked, b)) {
            // An edge still at its empty starting value carries no position and is not taken over.
            if (b.left != 2147483647)
                rect.left = b.left;
            if (b.top != 2147483647)
                rect.top = b.top;
            if (b.right >= -2147483646)
                rect.right = b.right;
            if (b.bottom >= -2147483646)
                rect.bottom = b.bottom;
        }
    }
    const int state = model.GetHitState();
    // The step may take this line away, so its bounds are read first and the pointer is dropped
    // before the history runs.
    picked = nullptr;
    const RECT pickedRect = rect;
    const int made = back ? model.StepBack(rect, state) : model.StepForward(rect, state);
    if (made) {
        // The history starts its rectangle afresh: the picked line's old place is added here.
        if (pickedRect.left <= pickedRect.right)
            CTrnw::UniteBounds(rect, pickedRect);
        model.ExtendBySelection(&rect);
        if (redraw && view.zoom >= 1)
            COthc::InvalidateModelRect(rect, view.zoom, redraw, back ? 11 : 8);
    }
    return made;
}

} // namespace

// Returns 0 when a step was undone and 1 when there was none. The current object, line, stamp and
// points are dropped first, as the step may remove what they refer to.
int COthc::Undo(RECT* redraw, const TraceViewInfo& view) {
    m_pCurObj = nullptr;
    m_pCurLine = nullptr;
    ResetStamp();
    ResetAttributeTarget();
    m_selPoints.RemoveAll();
    const int made = Stepped(*this, redraw, view, true, m_pPickedLine, m_selPoints);
    RefreshSelectionState();
    return made ? 0 : 1;
}

// Returns 0 for a step made and 1 for none, as Undo does.
int COthc::Redo(RECT* redraw, const TraceViewInfo& view) {
    ResetAttributeTarget();
    const int made = Stepped(*this, redraw, view, false, m_pPickedLine, m_selPoints);
    RefreshSelectionState();
    return made ? 0 : 1;
}

void COthc::BeginSewOrder() {
    ResetAttributeTarget();
    SetSelectionList({}, 0);
    m_nDisplayMode = DISPLAY_SEW_ORDER;
}

// Fills both lists or neither. The pointers handed out lead to this object's own lists, which
// EndSewOrder empties, so callers must not free them or keep them beyond it.
int COthc::BuildSewOrderLists(CObjlst** areas, CObjlst** lines) {
    m_areaList.Empty();
    m_lineList.Empty();
    if (!OrderAreasByColour(Step(), m_areaList) || !OrderLinesByColour(Step(), m_lineList, false)) {
        m_areaList.Empty();
        m_lineList.Empty();
        return 0;
    }
    if (areas)
        *areas = &m_areaList;
    if (lines)
        *lines = &m_lineList;
    return 1;
}

// Expects every sewn area first, then every sewn line; a wrong count or a null entry leaves both
// lists alone. Items that are not sewn follow in their old order: with areas A, B, C, where B is
// unsewn, and one line L, the order C, A, L gives C, A, B.
void COthc::ApplySewOrder(const std::vector<TraceSewOrderData*>& order) {
    std::vector<int> unsewnAreas, otherLines;
    int sewnAreas = 0, sewnLines = 0;
    for (int i = 0; i < m_areaList.GetCount(); ++i) {
        if (IsSewn(AsArea(m_areaList.Entry(i).item)))
            ++sewnAreas;
        else
            unsewnAreas.push_back(i);
    }
    for (int i = 0; i < m_lineList.GetCount(); ++i) {
        if (IsSewn(AsLine(m_lineList.Entry(i).item)))
            ++sewnLines;
        else
            otherLines.push_back(i);
    }
    if (sewnAreas + sewnLines != int(order.size()))
        return;
    for (const TraceSewOrderData* d : order)
        if (!d)
            return;
    auto rebuild = [](CObjlst& list, const std::vector<TraceSewOrderData*>& wanted, const std::vector<int>& rest) {
        std::vector<ObjectEntry> old;
        for (int i = 0; i < list.GetCount(); ++i)
            old.push_back(list.Entry(i));
        std::vector<ObjectEntry> out;
        // Keeps an entry from being taken twice when the wanted order repeats an object.
        std::vector<bool> used(old.size(), false);
        for (const TraceSewOrderData* d : wanted)
            for (size_t i = 0; i < old.size(); ++i)
                if (!used[i] && old[i].item == d->object) {
                    out.push_back(old[i]);
                    used[i] = true;
                    break;
                }
        for (int i : rest)
            out.push_back(old[size_t(i)]);
        // A repeated or unknown object leaves the result short; the list then keeps its order, as
        // writing it would lose entries.
        if (out.size() != old.size())
            return;
        for (size_t i = 0; i < out.size(); ++i)
            list.Entry(int(i)) = out[i];
    };
    const std::vector<TraceSewOrderData*> areaPart(order.begin(), order.begin() + sewnAreas);
    const std::vector<TraceSewOrderData*> linePart(order.begin() + sewnAreas, order.end());
    rebuild(m_areaList, areaPart, unsewnAreas);
    rebuild(m_lineList, linePart, otherLines);
}

// Only a result of 1 takes the order over, and the step must be rebuilt before the lists are
// emptied.
void COthc::EndSewOrder(int dialogResult) {
    if (dialogResult == 1 && (m_areaList.GetCount() > 0 || m_lineList.GetCount() > 0))
        RebuildStepFromLists(m_lineList, m_areaList);
    m_nDisplayMode = DISPLAY_ATTRIBUTES;
    // The window's choice ends with it: the outline follows the current object again.
    SetSelectionList({}, 0);
    m_areaList.Empty();
    m_lineList.Empty();
}
