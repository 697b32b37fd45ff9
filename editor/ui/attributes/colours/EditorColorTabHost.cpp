/*
 * Answers the colour tab's questions by asking the hooks for the current tools, document, view or
 * sewing-order window on every call, and keeps no state but the hooks. Selection queries go
 * through one helper that turns the view into its selection interface, and their answers are
 * translated into the tab's own enums and structs. Edits travel the other way, to the sewing-order
 * window or to a frame hook. Where a hook is empty or returns null, queries give an empty, zero or
 * FALSE answer and edits do nothing, so callers need no check of their own.
 */
#include "editor/ui/attributes/colours/EditorColorTabHost.h"

#include "editor/ui/parts/PartInterfaces.h"

#include <utility>

// A cross-cast: IEditingView and IEditingSelection are separate interfaces of one view object. The
// result is null when the hook is empty, when there is no view, or when the view does not
// implement the selection interface, so each caller tests it.
IEditingSelection* CEditorColorTabHost::Selection() const {
    return dynamic_cast<IEditingSelection*>(m_Hooks.view ? m_Hooks.view() : nullptr);
}

ColorTabTool CEditorColorTabHost::GetTool() {
    ColorTabTool tool;
    IEditorTools* tools = m_Hooks.tools ? m_Hooks.tools() : nullptr;
    // Without tools the tab gets the struct as its own defaults leave it.
    if (!tools)
        return tool;
    tool.tool = tools->GetCurrentTool();
    tool.curveDrawing = tools->IsCurveDrawing();
    tool.punchDrawing = tools->IsPunchDrawing();
    tool.curveOpen = tools->GetCurveOpen();
    tool.circleKind = tools->GetCircleKind();
    return tool;
}

ColorTabDefaults CEditorColorTabHost::GetDefaults() {
    ColorTabDefaults out;
    IEditorDocument* document = m_Hooks.document ? m_Hooks.document() : nullptr;
    if (!document)
        return out;
    // One copy is taken, so all the fields below come from the same state of the document.
    const CSewDefaults d = document->GetSewDefaults();
    out.textFont = d.textFont;
    out.textLineColor = d.textLineColor;
    out.textRegionColor = d.textRegionColor;
    out.textLineSew = d.textLineSew;
    out.textRegionSew = d.textRegionSew;
    out.smallTextColor = d.smallTextRegionColor;
    out.monogramFont = d.monogramFont;
    out.monogramLineColor = d.monogramLineColor;
    out.monogramRegionColor = d.monogramRegionColor;
    out.monogramLineSew = d.monogramLineSew;
    out.monogramRegionSew = d.monogramRegionSew;
    out.lineSew = d.lineSew;
    out.lineKind = d.lineKind;
    out.lineColor = d.lineColor;
    out.regionSew = d.regionSew;
    out.regionKind = d.regionKind;
    out.regionColor = d.regionColor;
    out.regionColor2 = d.regionColor2;
    // The names differ between the two structs here: the gradation flag comes from
    // regionGradation, and gradationColor2 is the flag for using a second colour, not a colour id.
    out.gradation = d.regionGradation;
    out.gradationColor2 = d.regionUseColor2;
    out.punchColor = d.punchColor;
    return out;
}

// Asks the view itself rather than its selection interface, so a view that lacks that interface
// can still report a selection.
BOOL CEditorColorTabHost::ViewHasSelection() {
    IEditingView* view = m_Hooks.view ? m_Hooks.view() : nullptr;
    return view && view->GetSelectionCount() > 0;
}

BOOL CEditorColorTabHost::SelectionIsAll(ColorTabObjects kind) {
    IEditingSelection* s = Selection();
    if (!s)
        return FALSE;
    switch (kind) {
    case ColorTabObjects::Monograms: return s->SelectionIsAllMonogram();
    case ColorTabObjects::SmallOrPathTexts: return s->SelectionIsAllPathOrShapeText();
    case ColorTabObjects::PlainTexts: return s->SelectionIsAllPlainText();
    case ColorTabObjects::Punch: return s->SelectionIsAllPunch();
    case ColorTabObjects::Stitch: {
        // The hook can be called untested here: Selection() returned non-null above, which an
        // empty hook cannot give. The pointer is still tested because this is a second call.
        IEditingView* view = m_Hooks.view();
        return view && view->IsSingleStitchObjectSelected();
    }
    case ColorTabObjects::Outlines: return s->SelectionIsAllPaths();
    case ColorTabObjects::ClosedOutlines: return s->SelectionIsAllClosedPaths();
    case ColorTabObjects::SecondColorOutlines: {
        // The start value -1 lies outside the accepted range, so a query that succeeds without
        // setting the kind still gives FALSE. Kinds 0, 1 and 2 pass; 3 does not.
        int regionKind = -1;
        return s->GetSelectionPathRegionKind(regionKind) && regionKind >= 0 && regionKind <= 2;
    }
    }
    return FALSE;
}

BOOL CEditorColorTabHost::SelectionHasCutLine() {
    IEditingSelection* s = Selection();
    return s && s->SelectionHasCutLine();
}

BOOL CEditorColorTabHost::SelectionUsesStandardFonts(BOOL) {
    IEditingSelection* s = Selection();
    return s && s->SelectionUsesStandardFonts();
}

// The size of the list carries the answer: one id is a colour common to the selection, several are
// the differing colours, and none means no selection or no colours to tell.
void CEditorColorTabHost::GetSelectionPartColors(ColorTabPart part, std::vector<int>& ids) {
    ids.clear();
    IEditingSelection* s = Selection();
    if (!s)
        return;
    int color = -1;
    BOOL common = FALSE;
    switch (part) {
    case ColorTabPart::MonogramLine: common = s->GetSelectionColor(EColorPart::MonogramLine, color); break;
    case ColorTabPart::MonogramRegion: common = s->GetSelectionColor(EColorPart::MonogramRegion, color); break;
    case ColorTabPart::TextLine: common = s->GetSelectionColor(EColorPart::TextLine, color); break;
    case ColorTabPart::TextRegion:
        // Small text keeps its region colour under a part of its own, so the part to ask for
        // depends on whether the whole selection is path or shape text.
        common = s->SelectionIsAllPathOrShapeText() ? s->GetSelectionColor(EColorPart::SmallTextRegion, color)
                                                    : s->GetSelectionColor(EColorPart::TextRegion, color);
        break;
    case ColorTabPart::Punch: common = s->GetSelectionColor(EColorPart::Punch, color); break;
    case ColorTabPart::Stitch: common = s->GetSelectionColor(EColorPart::Stitch, color); break;
    case ColorTabPart::Line: common = s->GetSelectionColor(EColorPart::Line, color); break;
    case ColorTabPart::Region: common = s->GetSelectionColor(EColorPart::Region, color); break;
    // The second region colour has no EColorPart in use here and is read through its own query.
    case ColorTabPart::Region2: common = s->GetSelectionPathRegionColor2(color); break;
    }
    if (common) {
        ids.push_back(color);
        return;
    }
    // The parts differ: all their colours, so that the chart that holds them all is found.
    static constexpr std::pair<ColorTabPart, EColorPart> kListed[] = {
        {ColorTabPart::Line, EColorPart::Line},
        {ColorTabPart::Region, EColorPart::Region},
        {ColorTabPart::Punch, EColorPart::Punch},
        {ColorTabPart::Stitch, EColorPart::Stitch}};
    // At most one entry matches, as each tab part is listed once. Text, monogram and second region
    // colours are not in the table, so for them a differing selection leaves the list empty.
    for (const auto& [tabPart, colourPart] : kListed)
        if (tabPart == part)
            s->GetSelectionColors(colourPart, ids);
    // A single id would be read as a common colour, which the query above has just denied. So {5}
    // becomes empty, while {5, 9} stays.
    if (ids.size() == 1)
        ids.clear(); // no more than the common query knew: they differ
}

// The return value says whether there is an answer, and the sewing state itself goes into on.
// Without a selection on is left as the caller set it.
BOOL CEditorColorTabHost::GetSelectionSew(ColorTabSew which, BOOL& on) {
    IEditingSelection* s = Selection();
    if (!s)
        return FALSE;
    switch (which) {
    // The first flag chooses monogram over other text, the second region over line: TRUE, FALSE is
    // the monogram line and FALSE, TRUE the text region.
    case ColorTabSew::MonogramLine: return s->GetSelectionTextSew(TRUE, FALSE, on);
    case ColorTabSew::MonogramRegion: return s->GetSelectionTextSew(TRUE, TRUE, on);
    case ColorTabSew::TextLine: return s->GetSelectionTextSew(FALSE, FALSE, on);
    case ColorTabSew::TextRegion: return s->GetSelectionTextSew(FALSE, TRUE, on);
    case ColorTabSew::Line: return s->GetSelectionPathLineSew(on);
    case ColorTabSew::Region: return s->GetSelectionPathRegionSew(on);
    case ColorTabSew::UseColor2: return s->GetSelectionPathRegionTwoColor(on);
    }
    return FALSE;
}

BOOL CEditorColorTabHost::SewingOrderExists() {
    return m_Hooks.sewingOrder && m_Hooks.sewingOrder() != nullptr;
}

int CEditorColorTabHost::GetSewingOrderPartMask() {
    ISewingOrderWindow* order = m_Hooks.sewingOrder ? m_Hooks.sewingOrder() : nullptr;
    return order ? order->GetSelectedPartMask(FALSE) : 0;
}

void CEditorColorTabHost::GetSewingOrderColors(std::vector<int>& ids) {
    // Cleared before the window is looked up, so that without one the caller does not keep old
    // ids.
    ids.clear();
    if (ISewingOrderWindow* order = m_Hooks.sewingOrder ? m_Hooks.sewingOrder() : nullptr)
        order->GetSelectedColors(ids);
}

BOOL CEditorColorTabHost::SewingOrderHasCutLine() {
    ISewingOrderWindow* order = m_Hooks.sewingOrder ? m_Hooks.sewingOrder() : nullptr;
    return order && order->HasSelectedLinePart();
}

// The window builds the edit for its part mask itself: one command per selected part that takes
// it, one undo step.
void CEditorColorTabHost::ApplySewingOrderEdit(ColorTabOrderEdit, int id) {
    if (ISewingOrderWindow* order = m_Hooks.sewingOrder ? m_Hooks.sewingOrder() : nullptr)
        order->ApplyColor(id);
}

// The selected parts repainted, the colour in the window's swatch and kept as its current one;
// the view's selection is left alone.
void CEditorColorTabHost::AfterSewingOrderEdit(int id) {
    if (ISewingOrderWindow* order = m_Hooks.sewingOrder ? m_Hooks.sewingOrder() : nullptr)
        order->AfterColorEdit(id);
}

void CEditorColorTabHost::GetSewingOrder(std::vector<ColorTabOrderElement>& elements) {
    // Emptied here because the hook may be missing; old elements would otherwise pass for the
    // current order.
    elements.clear();
    if (m_Hooks.designOrder)
        m_Hooks.designOrder(elements);
}

void CEditorColorTabHost::ApplyThreadColor(int part, int id) {
    if (m_Hooks.applyThreadColor)
        m_Hooks.applyThreadColor(part, id);
}

void CEditorColorTabHost::SetCurrentPartColor(int bit, int id, BOOL) {
    if (m_Hooks.setCurrentPartColor)
        m_Hooks.setCurrentPartColor(bit, id);
}

void CEditorColorTabHost::RefreshSewAttrPane(BOOL first, BOOL second) {
    // The first argument is a fixed pane mask; the caller chooses only the two flags.
    if (m_Hooks.refreshPanes)
        m_Hooks.refreshPanes(2, first, second);
}

void CEditorColorTabHost::InvalidateViewSelection() {
    if (IEditingSelection* s = Selection())
        s->InvalidateSelection();
}
