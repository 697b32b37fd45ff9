// COthc's state, resets and the queries that enable the program's commands.
#include "tracer/engine/top/Othc.h"

#include "geometry/Units.h"
#include "platform/core/base/Exceptions.h"

#include <cstdio>

// Keeps the interaction state in line with the marks on the current history step and answers the
// queries about its entries. The hit state says which mark counts: GetCurrentObject looks for a
// selected entry in selection mode and a picked one in the point and view-pick modes. Methods that
// change the marks therefore set the hit state too, and they compute the selection bounds before
// the handle mask, which is derived from them. Queries on the design skip deleted entries, which
// stay in the step.
COthc::COthc(ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress)
    : CObjhst(program, page), m_progress(progress) {
    page.ResetImageTransform();
    ResetViewState();
}

COthc::~COthc() {
    ResetViewState();
    FreePointDragArrays();
    m_areaList.Empty();
    m_lineList.Empty();
}

int COthc::GetColorIdAt(int index) const {
    if (index == -1)
        return -1;
    if (index < 0 || index >= int(m_colors.GetSize()))
        AfxThrowInvalidArgException();
    return int(m_colors[index].GetID()) - 1;
}

bool COthc::IsSewn(const TraceItem* item) {
    if (const AreaItem* a = AsArea(item))
        return a->regionSew.regionKind != 0 && a->regionColour >= 0;
    if (const LineItem* l = AsLine(item))
        return l->lineSew.kind != 0 && l->colour >= 0;
    return false;
}

// Leaves the entries' marks and the selection rectangle alone; ClearDesign calls ClearMarks as
// well for that reason.
void COthc::ResetViewState() {
    m_nHitState = HIT_NONE;
    m_pPickedLine = nullptr;
    m_selPoints.RemoveAll();
    m_fScaleX = m_fScaleY = 1.0f;
    m_fDragX = m_fDragY = 0.0f;
    m_rcTrack = RECT{0, 0, 0, 0};
    m_dAngle = 0.0;
    m_nDragCount = 0;
}

void COthc::ReleaseWorkImages() {
    ReleaseRegionMap();
    CollapseHistory();
    ResetViewState();
}

void COthc::ClearMarks() {
    Step().ClearSelection();
    Step().ClearPick();
}

void COthc::ClearDesign() {
    ReleaseRegionMap();
    CollapseHistory();
    // Follows CollapseHistory so that the marks go from the step that is current afterwards.
    ClearMarks();
    ResetViewState();
    SetSelectionList({}, 0);
}

void COthc::ResetAttributeTarget() {
    m_pCurObj = nullptr;
    m_pCurLine = nullptr;
    ResetStamp();
    const int tool = m_program.GetTraceTool();
    // A snapshot of the tool at this call, not a live query.
    m_bStampTool = tool == 36 || tool == 37 ? 1 : 0;
}

// Without withColour one live entry is enough, sewn or not.
int COthc::HasSewnItems(bool withColour) {
    CObjlst& step = Step();
    for (m_nIterCursor = 0; m_nIterCursor < step.GetCount(); ++m_nIterCursor) {
        const ObjectEntry& e = step.Entry(m_nIterCursor);
        if (e.IsDeleted())
            continue;
        if (!withColour || IsSewn(e.item))
            return 1;
    }
    return 0;
}

// Counting stops at 2, so the result means none, one, or at least two.
int COthc::CountSewnItems() {
    int count = 0;
    CObjlst& step = Step();
    for (m_nIterCursor = 0; m_nIterCursor < step.GetCount() && count < 2; ++m_nIterCursor) {
        const ObjectEntry& e = step.Entry(m_nIterCursor);
        if (!e.IsDeleted() && IsSewn(e.item))
            ++count;
    }
    return count;
}

int COthc::HasLineItems() {
    CObjlst& step = Step();
    for (m_nIterCursor = 0; m_nIterCursor < step.GetCount(); ++m_nIterCursor)
        if (!step.Entry(m_nIterCursor).IsDeleted() && AsLine(step.Entry(m_nIterCursor).item))
            return 1;
    return 0;
}

// A picked entry counts as unselected here, since only STATE_SELECTED is excluded.
int COthc::HasUnselectedItems() {
    CObjlst& step = Step();
    for (m_nIterCursor = 0; m_nIterCursor < step.GetCount(); ++m_nIterCursor)
        if (!step.Entry(m_nIterCursor).IsDeleted() && step.Entry(m_nIterCursor).state != STATE_SELECTED)
            return 1;
    return 0;
}

void COthc::SelectAll(const TraceViewInfo& view, CDC* dc) {
    if (ZoomRefused(view.zoom))
        return;
    // Comes first because the feedback on screen belongs to the old hit state and marks, which are
    // overwritten below.
    if (m_nHitState != HIT_NONE && dc)
        DrawSelectionFeedback(dc, view, view.zoom);
    CObjlst& step = Step();
    step.ClearPick();
    // Areas are passed over, so a design holding only areas gets no new selection marks from this
    // loop.
    for (int i = 0; i < step.GetCount(); ++i)
        if (!step.Entry(i).IsDeleted() && !AsArea(step.Entry(i).item))
            step.Entry(i).state = STATE_SELECTED;
    m_nHitState = HIT_SELECTION;
    m_program.SetTraceTool(21);
    // Without bounds the marks and hit state are taken back, but trace tool 21 stays set.
    if (ComputeSelectionBounds(m_rcSel)) {
        ComputeHandleMask();
        if (dc)
            DrawDesign(dc, view, false);
    } else {
        ClearMarks();
        m_pPickedLine = nullptr;
        m_nHitState = HIT_NONE;
    }
}

TraceItem* COthc::GetCurrentObject(int* entry) {
    CObjlst& step = Step();
    int wanted = 0;
    if (m_nHitState == HIT_SELECTION)
        wanted = STATE_SELECTED;
    else if (m_nHitState == HIT_POINTS || m_nHitState == HIT_VIEW_PICK)
        wanted = STATE_PICKED;
    else
        return nullptr;
    for (int i = 0; i < step.GetCount(); ++i) {
        const ObjectEntry& e = step.Entry(i);
        if (e.state != wanted)
            continue;
        // The index is written before the deleted test, so a null result can still come with a
        // changed index; callers must test the pointer. When no entry matches, the index is
        // untouched.
        if (entry)
            *entry = i;
        return e.IsDeleted() ? nullptr : e.item;
    }
    return nullptr;
}

int COthc::IsEntrySelected(int entry) {
    CObjlst& step = Step();
    // This -1 is non-zero, so callers have to compare with 1 rather than test for truth.
    if (entry < 0 || entry >= step.GetCount())
        return -1;
    return step.Entry(entry).state == STATE_SELECTED ? 1 : 0;
}

int COthc::BuildWorkLists() {
    m_areaList.Empty();
    m_lineList.Empty();
    // Both lists are filled or both are left empty; a failure in the second also discards the
    // first.
    if (!OrderAreasByColour(Step(), m_areaList) || !OrderLinesByColour(Step(), m_lineList, false)) {
        m_areaList.Empty();
        m_lineList.Empty();
        return 0;
    }
    return 1;
}

int COthc::GetLineBoundRect(RECT* out) {
    if (!out || !BuildWorkLists())
        return 0;
    // Starts inside out so that the first frame replaces all four sides. With no lines it stays
    // that way, and the final left-right comparison gives 0.
    RECT r{2147483647, 2147483647, -2147483647, -2147483647};
    for (int i = 0; i < m_lineList.GetCount(); ++i) {
        const LineItem* line = AsLine(m_lineList.Entry(i).item);
        if (!line)
            continue;
        RECT f;
        CPageGeometry::RoundFloatRect(&f, line->frame.left, line->frame.top, line->frame.right, line->frame.bottom);
        r.left = std::min(r.left, f.left);
        r.top = std::min(r.top, f.top);
        r.right = std::max(r.right, f.right);
        r.bottom = std::max(r.bottom, f.bottom);
    }
    // The shared work lists are only scratch here, and whatever they held before the call is lost.
    // GetDesignBoundRect uses local lists and leaves them alone.
    m_areaList.Empty();
    m_lineList.Empty();
    *out = r;
    return r.left < r.right ? 1 : 0;
}

RECT* COthc::GetDesignBoundRect(RECT* out) {
    CRect result(0, 0, 0, 0);
    CObjlst areas, lines;
    if (OrderAreasByColour(Step(), areas) && OrderLinesByColour(Step(), lines, false)) {
        for (CObjlst* list : {&areas, &lines})
            for (int i = 0; i < list->GetCount(); ++i) {
                const TraceItem* item = list->Entry(i).item;
                if (!item)
                    continue;
                RECT r;
                CPageGeometry::RoundFloatRect(&r, item->extent.left, item->extent.top, item->extent.right,
                                              item->extent.bottom);
                CRect u;
                // UnionRect ignores an empty rectangle, so the initial zero rectangle does not
                // pull the origin into the result.
                u.UnionRect(result, r);
                result = u;
            }
    }
    *out = result;
    return out;
}

void COthc::InvalidateModelRect(const RECT& rect, int zoom, RECT* out, int margin) {
    if (!out || ZoomRefused(zoom))
        return;
    // The product is taken in 64 bits because coordinate times zoom can pass the 32-bit range. The
    // top gets 16 pixels beyond the margin: left and top 100 at zoom 500 with margin 4 become 46
    // and 30.
    out->left = int(int64_t(rect.left) * zoom / 1000) - margin;
    out->top = int(int64_t(rect.top) * zoom / 1000) - 16 - margin;
    out->right = int(int64_t(rect.right) * zoom / 1000) + margin;
    out->bottom = int(int64_t(rect.bottom) * zoom / 1000) + margin;
}

UINT COthc::ComputeHandleMask() {
    const float h = m_rcSel.bottom - m_rcSel.top, w = m_rcSel.right - m_rcSel.left;
    // Height is tested first, so a selection of 10 by 10 gets 280, not 322. The rectangle must be
    // up to date before this call.
    m_nHandleMask = h < 16.0f ? 280u : (w < 16.0f ? 322u : kAllHandles);
    return m_nHandleMask;
}

// Rebuilds the hit state from the marks, later findings overriding earlier ones: first a fallback,
// then a selection with bounds, then a live picked entry. HIT_SEGMENT with neither falls back to
// HIT_POINT_MISS, while HIT_ROTATE falls to HIT_NONE. HIT_VIEW_PICK is kept throughout.
int COthc::RefreshSelectionState() {
    if (m_nHitState != HIT_VIEW_PICK) {
        m_nHitState = (m_nHitState >= HIT_POINTS && m_nHitState <= HIT_POINT_MISS) ? HIT_POINT_MISS : HIT_NONE;
        if (ComputeSelectionBounds(m_rcSel)) {
            m_nHitState = HIT_SELECTION;
            ComputeHandleMask();
            ShowSelectionSize(false);
        }
    }
    TraceItem* picked = nullptr;
    EditRecord* edit = nullptr;
    int index = -1;
    if (Step().GetPicked(picked, edit, index)) {
        m_pPickedLine = AsLine(Step().GetPickedItem());
        if (!Step().Entry(index).IsDeleted() && m_nHitState != HIT_VIEW_PICK)
            m_nHitState = HIT_POINTS;
    }
    return m_nHitState != HIT_NONE ? 1 : 0;
}

void COthc::AfterPointEdit(int kind) {
    // Deleting points makes the stored indexes stale, so they are dropped. After an insertion the
    // first index moves up by one, for example from 4 to 5.
    if (kind == EDIT_DELETE_POINTS)
        m_selPoints.RemoveAll();
    else if (kind == EDIT_INSERT_POINTS && m_selPoints.GetSize() > 0)
        m_selPoints[0] = m_selPoints[0] + 1;
    RefreshSelectionState();
    // Keeps point editing active even when the refresh finds nothing marked.
    if (m_nHitState == HIT_NONE)
        m_nHitState = HIT_POINT_MISS;
}

void COthc::ExtendBySelection(RECT* rect) {
    if (!rect || m_program.GetStage() != STAGE_FIGURE || m_nHitState != HIT_SELECTION)
        return;
    // Rounds outwards so the whole-number rectangle covers the fractional one: a left of 10.4
    // gives 10, a right of 20.2 gives 21. The rectangle only ever grows.
    rect->left = std::min<LONG>(rect->left, LONG(std::floor(m_rcSel.left)));
    rect->top = std::min<LONG>(rect->top, LONG(std::floor(m_rcSel.top)));
    rect->right = std::max<LONG>(rect->right, LONG(std::ceil(m_rcSel.right)));
    rect->bottom = std::max<LONG>(rect->bottom, LONG(std::ceil(m_rcSel.bottom)));
}

void COthc::SelectCurrentObject() {
    int entry = -1;
    // Must precede ClearMarks, because the lookup finds the object by the very mark that
    // ClearMarks removes.
    TraceItem* object = GetCurrentObject(&entry);
    ClearMarks();
    m_pPickedLine = nullptr;
    if (!object) {
        m_nHitState = HIT_NONE;
        return;
    }
    Step().SelectEntry(*this, true, entry);
    m_nHitState = HIT_SELECTION;
    if (ComputeSelectionBounds(m_rcSel)) {
        ComputeHandleMask();
        ShowSelectionSize(false);
    }
}

void COthc::PickCurrentLine() {
    int entry = -1;
    TraceItem* object = GetCurrentObject(&entry);
    ClearMarks();
    if (!object) {
        m_nHitState = HIT_POINT_MISS;
        return;
    }
    TraceItem* top = object;
    // Climbs to the root of the line's tree; the guard ends the loop should the parent links form
    // a ring.
    for (int guard = 0; top->parent && guard < 1000000; ++guard)
        top = top->parent;
    if (!AsArea(object))
        Step().PickEntry(entry, top);
    m_pPickedLine = AsLine(top);
    // The indexes belonged to the line edited before and mean nothing on the new one.
    m_selPoints.RemoveAll();
    m_nHitState = HIT_POINTS;
}

void COthc::ShowSelectionSize(bool frameOnly) {
    RECT r;
    if (m_nHitState == HIT_SELECTION || frameOnly) {
        CPageGeometry::RoundFloatRect(&r, m_rcSel.left, m_rcSel.top, m_rcSel.right, m_rcSel.bottom);
    } else if (m_nHitState == HIT_POINTS && m_pPickedLine) {
        if (!GetItemBounds(true, m_pPickedLine, r))
            return;
    } else {
        return;
    }
    // Twenty model units make a millimetre, so a width of 400 is shown as 20 mm.
    ShowSizeText(float(r.right - r.left) / 20.0f, float(r.bottom - r.top) / 20.0f);
}

void COthc::ShowSizeText(float widthMm, float heightMm) {
    // Rounds to a tenth of a millimetre before any conversion, so inches derive from the rounded
    // size: 12.34 becomes 12.3 mm, then about 0.48 inch. Adding 0.5 before the cut rounds
    // correctly for sizes that are not negative.
    float w = float(int(widthMm * 10.0f + 0.5f)) / 10.0f;
    float h = float(int(heightMm * 10.0f + 0.5f)) / 10.0f;
    const bool inches = m_program.GetTraceUnit() != 0;
    if (inches) {
        w = float(Units::MmToInches(w));
        h = float(Units::MmToInches(h));
    }
    const std::string unit = m_program.LoadText(inches ? 515 : 514);
    const std::string wl = m_program.LoadText(5004), hl = m_program.LoadText(5005);
    char text[256];
    // Loaded texts can have any length; snprintf cuts the result at 255 characters plus the
    // terminator.
    std::snprintf(text, sizeof text, "%s=%5.2f%s, %s=%5.2f%s", wl.c_str(), double(w), unit.c_str(), hl.c_str(),
                  double(h), unit.c_str());
    m_program.SetStatusPaneText(text);
}
