// The contextual ribbon: which contextual category the selection, the sewing-order window's parts
// or the current tool call for, the sew-kind and open/closed combos and what choosing in them
// does, and the line and region sewing switches with their colour buttons.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/mainframe/ContextRules.h"

#include "platform/ui/docview/View.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/windows/Styles.h"

#include <optional>

namespace {

constexpr UINT kLineKindCombo = 312;
constexpr UINT kRegionKindCombo = 314;
constexpr UINT kPunchKindCombo = 332;
constexpr UINT kOpenCloseCombo = 308;

} // namespace

IEditingSelection* CMainFrame::Selection() const {
    return dynamic_cast<IEditingSelection*>(GetActiveView());
}

IEditorDocument* CMainFrame::EditorDocument() const {
    IEditorApplication* app = App();
    return app ? app->GetEditorDocument() : nullptr;
}

std::optional<CSewDefaults> CMainFrame::Defaults() const {
    if (IEditorDocument* document = EditorDocument())
        return document->GetSewDefaults();
    return std::nullopt;
}

void CMainFrame::SetDefault(int CSewDefaults::*field, int value) {
    IEditorDocument* document = EditorDocument();
    if (!document)
        return;
    CSewDefaults defaults = document->GetSewDefaults();
    defaults.*field = value;
    document->SetSewDefaults(defaults);
}

std::vector<CMFCRibbonComboBox*> CMainFrame::CombosOf(UINT id) {
    std::vector<CMFCRibbonComboBox*> combos;
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(id, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(elements[i]))
            combos.push_back(combo);
    return combos;
}

BOOL CMainFrame::PartsSelected() const {
    IEditingView* view = View();
    return view && view->IsHighlightTimerRunning();
}

ISewingOrderWindow* CMainFrame::SewingOrder() const {
    auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get());
    return order && m_pSewingOrder->GetSafeHwnd() ? order : nullptr;
}

void CMainFrame::ShowContextCategory(UINT context, BOOL activate) {
    const BOOL minimised = m_wndRibbonBar.GetHideFlags() != 0;
    if (context == 0) {
        m_wndRibbonBar.HideAllContextCategories();
        m_nCurrentContext = 0;
        m_wndRibbonBar.RecalcLayout();
        m_wndRibbonBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    if (context != m_nCurrentContext) {
        // A contextual tab the user had in front stays in front for the next object class.
        if (m_nCurrentContext != 0)
            if (CMFCRibbonCategory* active = m_wndRibbonBar.GetActiveCategory();
                active && active->GetContextID() == m_nCurrentContext)
                activate = TRUE;
        m_wndRibbonBar.HideAllContextCategories();
        m_wndRibbonBar.ShowContextCategories(context, TRUE);
        if (minimised || !activate) {
            m_wndRibbonBar.RecalcLayout();
            m_wndRibbonBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else {
            m_wndRibbonBar.ActivateContextCategory(context);
        }
        m_nCurrentContext = context;
        return;
    }
    if (activate && !minimised)
        m_wndRibbonBar.ActivateContextCategory(context);
}

void CMainFrame::ApplyContextControls(unsigned controls) {
    using namespace ContextRules;
    if (controls & MonogramFonts)
        UpdateMonogramFontControls();
    if (controls & SmallTextFonts)
        UpdateSmallTextFontControls();
    if (controls & TextFonts)
        UpdateTextFontControls();
    if (controls & (TextRegion | TextRegionOff))
        UpdateTextRegionSewControls((controls & TextRegionOff) != 0);
    if (controls & (TextLine | TextLineOff))
        UpdateTextLineSewControls((controls & TextLineOff) != 0);
    if (controls & SizeList)
        FillTextSizeList();
    if (controls & (Punch | PunchOff))
        UpdatePunchSewControls((controls & PunchOff) != 0);
    if (controls & (Line | LineOff))
        UpdateLineSewControls((controls & LineOff) != 0);
    if (controls & (Region | RegionOff))
        UpdateRegionSewControls((controls & RegionOff) != 0);
    if (controls & CornerRadius)
        FillCornerRadiusList();
    if (controls & StitchColor)
        UpdateStitchColorButton();
}

void CMainFrame::ApplyContextChoice(const ContextRules::CChoice& choice) {
    if (choice.change)
        ShowContextCategory(choice.category, choice.activate);
    if (choice.regionNotApply)
        m_bRegionControlsApply = FALSE;
    ApplyContextControls(choice.controls);
    if (choice.invalidateFrame)
        Invalidate(FALSE);
}

BOOL CMainFrame::UpdateRibbonContext(BOOL) {
    m_Flags = CContextFlags();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    const IEditorTools& tools = Tools();
    if (tools.IsPunchDrawing() || tools.IsCurveDrawing() || (view && view->IsSplitMode()) ||
        tools.IsLayoutCopyRunning()) {
        ApplyContextChoice(ContextRules::WhileBusy(m_nFrameMode));
        m_bLineControlsApply = FALSE;
        m_bRegionControlsApply = FALSE;
        return TRUE;
    }
    bool decided = false;
    if (view && selection && view->GetSelectionCount() > 0) {
        ContextRules::CSelectionKinds kinds;
        kinds.tool = tools.GetCurrentTool();
        kinds.allMonogram = selection->SelectionIsAllMonogram();
        kinds.allPathText = selection->SelectionIsAllPathOrShapeText();
        kinds.allPlainText = selection->SelectionIsAllPlainText();
        kinds.allPunch = selection->SelectionIsAllPunch();
        kinds.canOpenClose = selection->CanOpenCloseSelection();
        kinds.allRects = selection->SelectionIsAllRects();
        kinds.allCircles = selection->SelectionIsAllCircles();
        kinds.allClosed = selection->SelectionIsAllClosedPaths();
        kinds.allPaths = selection->SelectionIsAllPaths();
        kinds.allStitch = selection->SelectionHasStitchObjects();
        ApplyContextChoice(ContextRules::ForSelection(kinds));
        decided = true;
    } else if (ISewingOrderWindow* order = SewingOrder()) {
        const int mask = order->GetSelectedPartMask(FALSE);
        if (mask == 0 && CWnd::GetActiveWindow() == m_pSewingOrder.get()) {
            Invalidate(FALSE);
            decided = true;
        } else if (mask > 0) {
            ApplyContextChoice(ContextRules::ForPartMask(mask));
            decided = true;
        }
    }
    if (!decided)
        ApplyContextChoice(ContextRules::ForFrameMode(m_nFrameMode, tools.GetCurrentTool(), tools.GetCircleKind()));
    if (auto* color = dynamic_cast<IColorPane*>(m_pColorPane.get()); color && m_pColorPane->GetSafeHwnd())
        color->UpdateFromSelection();
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->GetSafeHwnd())
        sewAttr->UpdateFromSelection(TRUE, TRUE);
    if (auto* textAttr = dynamic_cast<ITextAttrPane*>(m_pTextAttrPane.get()); textAttr && m_pTextAttrPane->GetSafeHwnd())
        textAttr->UpdateForTool();
    return TRUE;
}

// ---- the attribute controls ----

void CMainFrame::UpdateLineSewControls(BOOL off) {
    if (off) {
        m_bLineColorDisabled = TRUE;
        return;
    }
    m_bLineColorDisabled = FALSE;
    IEditorDocument* document = EditorDocument();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (CMFCRibbonComboBox* combo : CombosOf(kLineKindCombo)) {
        if (document)
            SetSewKindListType(combo, document->IsMultiNeedleHoop() ? 7 : 0);
        const std::optional<CSewDefaults> defaults = Defaults();
        int color = defaults ? defaults->lineColor : -1;
        UpdateColorButtons(313, color, EColorPart::Line);
        int item = -1;
        int kind = 0;
        BOOL on = FALSE;
        if (view && selection && view->GetSelectionCount() > 0) {
            if (selection->GetSelectionPathLineKind(kind) && selection->GetSelectionPathLineSew(on) && on)
                item = ComboIndexFromLineKind(kind);
        } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
            if (order->GetCommonSewKind(FALSE, kind))
                item = ComboIndexFromLineKind(kind);
        } else if (document && defaults && defaults->lineSew) {
            int defaultKind = defaults->lineKind;
            // Cutwork lines exist only on the multi-needle hoops.
            if (!document->IsMultiNeedleHoop() && defaultKind == ContextRules::LineKindCut) {
                defaultKind = 1;
                SetDefault(&CSewDefaults::lineKind, defaultKind);
            }
            item = ComboIndexFromLineKind(defaultKind);
        }
        combo->SelectItem(item);
    }
    m_bLineControlsApply = TRUE;
    m_Flags.shapeLine = TRUE;
}

void CMainFrame::UpdateRegionSewControls(BOOL off) {
    if (off) {
        m_bRegionColorDisabled = TRUE;
        return;
    }
    m_bRegionColorDisabled = FALSE;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (CMFCRibbonComboBox* combo : CombosOf(kRegionKindCombo)) {
        const std::optional<CSewDefaults> defaults = Defaults();
        int color = defaults ? defaults->regionColor : -1;
        UpdateColorButtons(315, color, EColorPart::Region);
        if (UpdateOpenCloseCombo() && m_bOpenFlag) {
            combo->SelectItem(-1);
            m_bRegionControlsApply = FALSE;
            return;
        }
        int item = -1;
        int kind = 0;
        BOOL on = FALSE;
        if (view && selection && view->GetSelectionCount() > 0) {
            if (selection->GetSelectionPathRegionKind(kind) && selection->GetSelectionPathRegionSew(on) && on)
                item = ComboIndexFromRegionKind(kind);
        } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
            if (order->GetCommonSewKind(TRUE, kind))
                item = ComboIndexFromRegionKind(kind);
        } else if (defaults && defaults->regionSew) {
            item = ComboIndexFromRegionKind(defaults->regionKind);
        }
        combo->SelectItem(item);
    }
    m_bRegionControlsApply = TRUE;
    m_Flags.shapeRegion = TRUE;
}

void CMainFrame::UpdatePunchSewControls(BOOL off) {
    if (off) {
        m_bRegionColorDisabled = TRUE;
        return;
    }
    m_bRegionColorDisabled = FALSE;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (CMFCRibbonComboBox* combo : CombosOf(kPunchKindCombo)) {
        const std::optional<CSewDefaults> defaults = Defaults();
        int color = defaults ? defaults->punchColor : -1;
        UpdateColorButtons(315, color, EColorPart::Punch);
        int item = -1;
        int kind = 0;
        if (view && selection && view->GetSelectionCount() > 0) {
            if (selection->GetSelectionPunchKind(kind))
                item = ComboIndexFromPunchKind(kind);
        } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
            if (order->GetCommonSewKind(TRUE, kind))
                item = ComboIndexFromPunchKind(kind);
        } else if (defaults) {
            item = ComboIndexFromPunchKind(defaults->punchKind);
        }
        combo->SelectItem(item);
    }
    m_bRegionControlsApply = TRUE;
    m_Flags.punch = TRUE;
}

BOOL CMainFrame::UpdateOpenCloseCombo() {
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(kOpenCloseCombo, TRUE));
    if (!combo)
        return FALSE;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    if (!view || !selection || view->GetSelectionCount() == 0) {
        const BOOL open = Tools().GetCurveOpen();
        combo->SelectItem(open ? 1 : 0);
        m_bOpenFlag = open;
        return TRUE;
    }
    int state = 0;
    // A selection without lines gives no open state: its outlines count as closed.
    if (!selection->GetSelectionOpenState(state))
        state = 0;
    combo->SelectItem(state == 1 ? 1 : state == 0 ? 0 : -1);
    m_bOpenFlag = state == 1;
    return TRUE;
}


void CMainFrame::SetSewKindListType(CMFCRibbonComboBox* combo, int listType) {
    // A plain combo (before the stitch-kind combo is made for the ribbon) has one list.
    if (auto* kinds = dynamic_cast<CSewAtterRibbonComboBox*>(combo); kinds && kinds->GetListType() != listType)
        kinds->SetListType(listType);
}

int CMainFrame::CurveGalleryItem() {
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(FrameIds::CurveGallery, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* gallery = dynamic_cast<CMFCRibbonGallery*>(elements[i]))
            return gallery->GetSelectedItem();
    return -1;
}

int CMainFrame::PunchKindFromComboIndex(int index) {
    return ::PunchKindFromComboIndex(index);
}

// ---- the combos' commands ----

int CMainFrame::ChosenItem(UINT id) {
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(id, TRUE));
    return combo ? combo->GetCurSel() : -1;
}

void CMainFrame::InvalidateAroundEdit(const CRect& before) {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    if (!view || !selection)
        return;
    CRect both = selection->GetSelectionDeviceRect();
    both.UnionRect(both, before);
    view->InvalidateViewRect(TRUE, &both);
}

void CMainFrame::OnLineKindCombo() {
    const int item = ChosenItem(kLineKindCombo);
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    // No item chosen: no kind to give.
    if (item < 0 || !document || !selection)
        return;
    const int kind = LineKindFromComboIndex(item);
    CSewDefaults defaults = document->GetSewDefaults();
    if (kind == ContextRules::LineKindCut)
        defaults.regionSew = FALSE;
    defaults.lineKind = kind;
    document->SetSewDefaults(defaults);
    // Parts selected in the sewing-order window take the kind themselves, and stay selected there.
    ISewingOrderWindow* order = PartsSelected() ? SewingOrder() : nullptr;
    const CRect before = selection->GetSelectionDeviceRect();
    selection->SetSelectionLineKind(kind);
    if (order)
        order->InvalidateSelectedParts();
    else
        InvalidateAroundEdit(before);
    selection->SetFocusToView();
    UpdateRibbonContext(FALSE);
}

void CMainFrame::OnRegionKindCombo() {
    const int item = ChosenItem(kRegionKindCombo);
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (item < 0 || !document || !selection)
        return;
    const int kind = RegionKindFromComboIndex(item);
    SetDefault(&CSewDefaults::regionKind, kind);
    ISewingOrderWindow* order = PartsSelected() ? SewingOrder() : nullptr;
    const CRect before = selection->GetSelectionDeviceRect();
    selection->SetSelectionRegionKind(kind);
    if (order)
        order->InvalidateSelectedParts();
    else
        InvalidateAroundEdit(before);
    selection->SetFocusToView();
    UpdateRibbonContext(FALSE);
}

void CMainFrame::OnPunchKindCombo() {
    const int item = ChosenItem(kPunchKindCombo);
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (item < 0 || !document || !selection)
        return;
    const int kind = PunchKindFromComboIndex(item);
    SetDefault(&CSewDefaults::punchKind, kind);
    selection->SetSelectionPunchKind(kind);
    selection->InvalidateSelection();
    selection->SetFocusToView();
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->GetSafeHwnd())
        sewAttr->UpdateFromSelection(FALSE, TRUE);
}

void CMainFrame::OnOpenCloseCombo() {
    const int item = ChosenItem(kOpenCloseCombo);
    IEditingSelection* selection = Selection();
    if (item < 0 || !selection)
        return;
    const BOOL open = item == 1;
    Tools().SetCurveOpen(open);
    selection->SetSelectionOpen(open);
    if (!open) {
        CWaitCursor wait;
        selection->RemoveInvalidRegions(FALSE);
    }
    if (IEditingView* view = View())
        view->InvalidateViewRect(TRUE, nullptr);
    if (m_nFrameMode == FrameModeCurve) {
        const int curveItem = CurveGalleryItem();
        if (open && curveItem >= 0 && curveItem < 4)
            SelectGalleryItem(FrameIds::CurveGallery, curveItem + 4);
        else if (!open && curveItem >= 4)
            SelectGalleryItem(FrameIds::CurveGallery, curveItem - 4);
    }
    m_bRegionControlsApply = !open;
    OnSelectionChanged();
}

void CMainFrame::OnUpdateLineKindCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    const BOOL enable = view && !m_bLineColorDisabled && m_Flags.shapeLine &&
                        (view->IsHighlightTimerRunning() || (LineSewingState() && m_bLineControlsApply));
    EnableSewKindCombo(cmdUI, enable);
}

void CMainFrame::OnUpdateRegionKindCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    const BOOL enable = !m_bRegionColorDisabled && m_Flags.shapeRegion &&
                        ((view && view->IsHighlightTimerRunning()) || (RegionSewingState() && m_bRegionControlsApply));
    EnableSewKindCombo(cmdUI, enable);
}

void CMainFrame::OnUpdatePunchKindCombo(CCmdUI* cmdUI) {
    const BOOL enable = View() && m_nCurrentContext == ContextRules::ContextPunch && !Tools().IsPunchDrawing();
    EnableSewKindCombo(cmdUI, enable);
}

void CMainFrame::OnUpdateOpenCloseCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    BOOL enable = FALSE;
    if (view && m_nFrameMode == FrameModeCurve)
        enable = !Tools().IsCurveDrawing();
    else if (view && selection)
        enable = view->GetSelectionCount() > 0 && selection->CanOpenCloseSelection();
    cmdUI->Enable(enable);
}

void CMainFrame::EnableSewKindCombo(CCmdUI* cmdUI, BOOL enable) {
    cmdUI->Enable(enable);
    if (!enable)
        if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(cmdUI->m_nID, TRUE)))
            combo->SelectItem(-1);
}

// ---- the sewing switches and the colour buttons ----

ContextRules::CSewInput CMainFrame::SewInput(BOOL region) const {
    ContextRules::CSewInput in;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    const std::optional<CSewDefaults> defaults = Defaults();
    in.view = view != nullptr;
    in.category = m_nCurrentContext;
    in.textSubKind = m_nTextSubKind;
    in.partsSelected = view && view->IsHighlightTimerRunning();
    in.selectionCount = view ? view->GetSelectionCount() : 0;
    in.dialogOpen = view && view->IsTextInputOpen();
    in.controlsApply = region ? m_bRegionControlsApply : m_bLineControlsApply;
    in.colorDisabled = region ? m_bRegionColorDisabled : m_bLineColorDisabled;
    if (!defaults || !view)
        return in;
    in.defaultCut = defaults->lineKind == ContextRules::LineKindCut;
    in.defaultCutSewn = in.defaultCut && defaults->lineSew;
    in.selectionHasCut = selection && in.selectionCount > 0 && selection->SelectionHasCutLine();
    BOOL on = FALSE;
    if (in.category == ContextRules::ContextText) {
        const BOOL monogram = m_nTextSubKind == 2;
        if (in.selectionCount == 0)
            on = monogram ? (region ? defaults->monogramRegionSew : defaults->monogramLineSew)
                          : (region ? defaults->textRegionSew : defaults->textLineSew);
        else if (!selection || !selection->GetSelectionTextSew(monogram, region, on))
            on = FALSE;
    } else if (in.selectionCount == 0) {
        on = region ? defaults->regionSew : defaults->lineSew;
    } else if (!selection ||
               !(region ? selection->GetSelectionPathRegionSew(on) : selection->GetSelectionPathLineSew(on))) {
        on = FALSE;
    }
    in.value = on ? 1 : 0;
    return in;
}

int CMainFrame::LineSewingState() const {
    return ContextRules::LineSewRule(SewInput(FALSE)).state;
}

int CMainFrame::RegionSewingState() const {
    if (m_nCurrentContext == ContextRules::ContextPunch)
        return 1;
    return ContextRules::RegionSewRule(SewInput(TRUE)).state;
}

void CMainFrame::OnUpdateToggleLineSew(CCmdUI* cmdUI) {
    const ContextRules::CSewState state = ContextRules::LineSewRule(SewInput(FALSE));
    cmdUI->SetCheck(state.check);
    cmdUI->Enable(state.enabled);
}

void CMainFrame::OnUpdateToggleRegionSew(CCmdUI* cmdUI) {
    const ContextRules::CSewState state = ContextRules::RegionSewRule(SewInput(TRUE));
    cmdUI->SetCheck(state.check);
    cmdUI->Enable(state.enabled);
}

void CMainFrame::OnUpdateLineColorButton(CCmdUI* cmdUI) {
    ContextRules::CSewInput in = SewInput(FALSE);
    in.sewingState = LineSewingState();
    cmdUI->Enable(ContextRules::LineColorEnabled(in));
}

void CMainFrame::OnUpdateRegionColorButton(CCmdUI* cmdUI) {
    ContextRules::CSewInput in = SewInput(TRUE);
    in.sewingState = RegionSewingState();
    cmdUI->Enable(ContextRules::RegionColorEnabled(in, nullptr));
}

void CMainFrame::OnToggleLineSew() {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    IEditorDocument* document = EditorDocument();
    if (!view || !selection || !document)
        return;
    const BOOL on = !LineSewingState();
    const CRect before = selection->GetSelectionDeviceRect();
    if (m_nCurrentContext == ContextRules::ContextText) {
        if (m_nTextSubKind == 1) {
            UpdateRibbonContext(FALSE);
            return;
        }
        const BOOL monogram = m_nTextSubKind == 2;
        selection->SetSelectionTextSew(monogram, FALSE, on);
        InvalidateAroundEdit(before);
        SetDefault(monogram ? &CSewDefaults::monogramLineSew : &CSewDefaults::textLineSew, on);
    } else {
        selection->SetSelectionLineSew(on);
        InvalidateAroundEdit(before);
        SetDefault(&CSewDefaults::lineSew, on);
        RefreshPanes(3, FALSE, TRUE);
    }
    UpdateRibbonContext(FALSE);
}

void CMainFrame::OnToggleRegionSew() {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    IEditorDocument* document = EditorDocument();
    if (!view || !selection || !document)
        return;
    const BOOL on = !RegionSewingState();
    if (m_nCurrentContext == ContextRules::ContextText) {
        if (m_nTextSubKind != 1) {
            const BOOL monogram = m_nTextSubKind == 2;
            selection->SetSelectionTextSew(monogram, TRUE, on);
            selection->InvalidateSelection();
            SetDefault(monogram ? &CSewDefaults::monogramRegionSew : &CSewDefaults::textRegionSew, on);
        }
        UpdateRibbonContext(FALSE);
        return;
    }
    {
        CWaitCursor wait;
        // A region that became invalid was switched off: that is the whole change.
        if (selection->RemoveInvalidRegions(TRUE))
            return;
    }
    selection->SetSelectionRegionSew(on);
    selection->InvalidateSelection();
    SetDefault(&CSewDefaults::regionSew, on);
    UpdateRibbonContext(FALSE);
}

void CMainFrame::ShowColorPaneFor(BOOL line) {
    if (!m_pColorPane || !m_pColorPane->GetSafeHwnd())
        return;
    m_pColorPane->ShowPane(TRUE, TRUE, TRUE);
    if (auto* color = dynamic_cast<IColorPane*>(m_pColorPane.get()))
        color->SetColorTarget(line);
    m_pColorPane->SetFocus();
    RefreshRulers();
    RecalcLayout();
}

void CMainFrame::OnLineColorButton() {
    ShowColorPaneFor(TRUE);
}

void CMainFrame::OnRegionColorButton() {
    ShowColorPaneFor(FALSE);
}

// The pane's region part is what colours stitch-data objects in their context.
void CMainFrame::ShowStitchColorPane() {
    ShowColorPaneFor(FALSE);
}
