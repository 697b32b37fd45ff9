// The tool commands of the ribbon: each tool group is a gallery (or a button) that sets the frame
// mode, makes the editing view switch tools, hands the chosen variant to the tool and keeps the
// other galleries' selections cleared; their update handling marks, enables and pictures them.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"

#include "platform/ui/docview/View.h"
#include "platform/ui/ribbon/RibbonGallery.h"

namespace {

// The tool galleries in the order they are cleared.
constexpr UINT kToolGalleries[] = {FrameIds::TextGallery,  FrameIds::PunchGallery,        FrameIds::ShapeGallery,
                                   FrameIds::SpecialShapeGallery, FrameIds::CurveGallery, FrameIds::StampGallery,
                                   FrameIds::ZoomGallery};

// A negative result means that no item is chosen, which is the state SelectGalleryItem(gallery,
// -1) leaves behind. Callers must allow for it before using the result as an index.
int LastItem(UINT gallery) {
    return CMFCRibbonGallery::GetLastSelectedItem(gallery);
}

// The gallery's own picture and the first item's picture in its category's large strip.
struct CGalleryPicture {
    UINT command;
    int firstItem;
    // Shown while the gallery has no chosen item. It may equal firstItem, as for the text gallery,
    // where both are 3.
    int none;
};
constexpr CGalleryPicture kGalleryPictures[] = {
    {FrameIds::SelectGallery, 0, 0},       {FrameIds::ZoomGallery, 57, 56},  {FrameIds::TextGallery, 3, 3},
    {FrameIds::ShapeGallery, 22, 21},      {FrameIds::SpecialShapeGallery, 29, 28},
    {FrameIds::CurveGallery, 13, 12},      {FrameIds::PunchGallery, 7, 6},   {FrameIds::StampGallery, 4, 4},
};

// Shape gallery items: the frame mode, whether the circle tool is taken, and the kind it gets.
struct CShapeItem {
    int mode;
    bool circle;
    int kind;
};
// The position in this table is the gallery's item index, so the entries must stay in the order of
// the gallery. Item 2, for example, takes the circle tool with kind 3, while item 3 goes back to
// the rectangle tool with kind 1.
constexpr CShapeItem kShapeItems[] = {
    {FrameModeRectangle, false, 0}, {FrameModeCircle, true, 0}, {FrameModeCircle, true, 3},
    {FrameModeRectangle, false, 1}, {FrameModeCircle, true, 1}, {FrameModeCircle, true, 2},
};

} // namespace

// Only the galleries in kToolGalleries are touched. The select gallery is not among them, so its
// item survives a change to another tool and OnSelectTool can still read it.
void CMainFrame::ClearOtherGalleries(UINT except) {
    for (UINT gallery : kToolGalleries)
        if (gallery != except)
            SelectGalleryItem(gallery, -1);
}

void CMainFrame::ResetToolGalleries() {
    ClearOtherGalleries(0);
}

// Returns to plain selection whatever item the select gallery held, by setting that item to 0. The
// mode and the galleries are brought up to date even without an editing view. The view hears of
// the change last, when the frame's mode and the galleries already agree.
void CMainFrame::OnBackToSelect() {
    IEditingView* view = View();
    m_nFrameMode = FrameModeSelect;
    if (view)
        view->SetToolSelect();
    ResetToolGalleries();
    SelectGalleryItem(FrameIds::SelectGallery, 0);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnEscapeTool() {
    // Nothing to leave in select mode, so an open stamp dialog is not touched from here either.
    if (m_nFrameMode == FrameModeSelect)
        return;
    if (IEditingView* view = View())
        view->SkipNextHighlightTick();
    // A stamp dialog that refuses to close keeps the current tool and mode as they are.
    if (CloseStampDialog())
        OnBackToSelect();
}

// Switches to one of the three select tools and then decides what is selected: parts marked in the
// sewing order window come first, and the object drawn last is considered only when there are
// none. The early returns matter, because each of them leaves m_nNewObjectKind standing for a
// later call.
void CMainFrame::OnSelectTool() {
    IEditingView* view = View();
    if (view)
        view->SkipNextHighlightTick();
    // Must come before the mode is set: if the dialog's data does not validate, the frame stays in
    // its present mode.
    if (!CloseStampDialog())
        return;
    m_nFrameMode = FrameModeSelect;
    const int item = LastItem(FrameIds::SelectGallery);
    // Point editing entered from the select tool goes on.
    if (Tools().GetCurrentTool() == 2 && item == 0)
        return;
    if (!view)
        return;
    // An open text input gives up the focus to the view's window before the tool is switched.
    if (view->IsTextInputOpen())
        if (CView* window = GetActiveView())
            window->SetFocus();
    // Item 1 edits points and item 2 edits entry and exit. Item 0 and no item at all both give the
    // plain select tool.
    if (item == 1)
        view->SetToolPointEdit();
    else if (item == 2)
        view->SetToolEntryExit();
    else
        view->SetToolSelect();
    ResetToolGalleries();
    auto* order = dynamic_cast<ISewingOrderWindow*>(m_pSewingOrder.get());
    // The window handle is tested as well as the pointer, since the pane object can exist without
    // a window. With parts marked there, the plain select tool carries them over into the view,
    // while the other two tools drop the marking.
    if (order && m_pSewingOrder->m_hWnd && order->GetSelectedPartMask(TRUE) > 0) {
        if (item != 0)
            ClearSewingOrderSelection();
        else
            order->SelectObjectsInView();
    } else if (m_nNewObjectKind != 0) {
        // A new object may already be gone again, for instance when the design is empty. The kind
        // is then zeroed here, so that neither context category below is opened for it.
        if (view->GetDesignObjectCount() > 0)
            view->AddLastObjectToSelection(item != 0);
        else
            m_nNewObjectKind = 0;
        const BOOL ribbonShown = m_wndRibbonBar.GetHideFlags() == 0;
        // A category is brought to the front only when it belongs to the kind just drawn, is still
        // the current context, and the ribbon is not hidden.
        if (m_nNewObjectKind == 7 && m_nCurrentContext == FrameIds::ContextPunch && ribbonShown)
            m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextPunch);
        else if (m_nNewObjectKind == 6 && m_nCurrentContext == FrameIds::ContextCurve && ribbonShown)
            m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextCurve);
    }
    // The new object is dealt with once. Without this reset the next select command would add the
    // last object to the selection again.
    m_nNewObjectKind = 0;
    view->OnToolChanged();
}

void CMainFrame::OnZoomTool() {
    CloseStampDialog();
    if (CView* window = GetActiveView())
        window->SetFocus();
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeZoom;
    // Read after the mode is set but before the other galleries are cleared. Item 0 zooms in and
    // item 1 zooms out; with another value the view keeps the tool it has.
    const int item = LastItem(FrameIds::ZoomGallery);
    if (IEditingView* view = View()) {
        if (item == 0)
            view->SetToolZoomIn();
        else if (item == 1)
            view->SetToolZoomOut();
    }
    ClearOtherGalleries(FrameIds::ZoomGallery);
}

void CMainFrame::OnPanTool() {
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModePan;
    if (CView* window = GetActiveView())
        window->SetFocus();
    IEditingView* view = View();
    if (view)
        view->SetToolPan();
    // Panning has no gallery of its own in the list, so all the tool galleries lose their item,
    // the zoom gallery included.
    ResetToolGalleries();
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnTextTool() {
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeText;
    // Item 1 is small text and item 2 the monogram. Item 0 and an empty gallery both lead to the
    // normal text tool, so pressing the button without choosing works.
    const int item = LastItem(FrameIds::TextGallery);
    IEditingView* view = View();
    if (view) {
        if (item == 1)
            view->SetToolSmallText();
        else if (item == 2)
            view->SetToolMonogram();
        else
            view->SetToolText();
    }
    ClearOtherGalleries(FrameIds::TextGallery);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnShapeTool() {
    ClearSewingOrderSelection();
    const int item = LastItem(FrameIds::ShapeGallery);
    // An index outside the table, including the -1 of a cleared gallery, falls back to the first
    // entry, the rectangle with kind 0. This keeps the table access within bounds.
    const CShapeItem shape = item >= 0 && item < int(std::size(kShapeItems)) ? kShapeItems[item] : kShapeItems[0];
    m_nFrameMode = shape.mode;
    // The kind goes to the tool before the view switches to it.
    if (shape.circle)
        Tools().SetCircleKind(shape.kind);
    else
        Tools().SetRectKind(shape.kind);
    IEditingView* view = View();
    if (view) {
        if (shape.circle)
            view->SetToolCircle();
        else
            view->SetToolRect();
    }
    ClearOtherGalleries(FrameIds::ShapeGallery);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnSpecialShapeTool() {
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeSpecialShape;
    IEditingView* view = View();
    if (view)
        view->SetToolSpecialShape();
    // The button pressed before a shape is chosen (or after another tool cleared the gallery)
    // draws the first shape, as the shape button draws its first: no shape at all would make
    // an outline without points.
    const int item = LastItem(FrameIds::SpecialShapeGallery);
    Tools().SetSpecialShape(item >= 0 && item < CEmbSpecialShape::kPresetCount ? item : 0);
    // The zoom gallery keeps its item.
    for (UINT gallery : {FrameIds::TextGallery, FrameIds::PunchGallery, FrameIds::ShapeGallery, FrameIds::CurveGallery,
                         FrameIds::StampGallery})
        SelectGalleryItem(gallery, -1);
    // The context category is opened here for a tool that is only chosen, before any object has
    // been drawn with it.
    m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextSpecialShape);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnCurveTool() {
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeCurve;
    const int item = LastItem(FrameIds::CurveGallery);
    IEditingView* view = View();
    if (view)
        view->SetToolCurve();
    // The remainder keeps the sign: no item gives mode -1.
    Tools().SetCurveMode(item % 4);
    // The eight items are two groups of four: 0 to 3 closed, 4 to 7 open, with the same modes in
    // each. Item 5 gives mode 1 and open. With no item, -1 counts as closed.
    Tools().SetCurveOpen(item >= 4);
    ClearOtherGalleries(FrameIds::CurveGallery);
    m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextCurve);
    if (view)
        view->OnToolChanged();
}

// Handles a range of consecutive command ids, one for each curve gallery item. Unlike OnCurveTool,
// which reads the item from the gallery, this takes it from the id and writes it to the gallery,
// so that the gallery, its picture and OnUpdateCurveMode follow the command.
void CMainFrame::OnCurveMode(UINT id) {
    const int index = int(id - FrameIds::CurveModeFirst);
    m_nFrameMode = FrameModeCurve;
    IEditingView* view = View();
    if (view)
        view->SetToolCurve();
    Tools().SetCurveMode(index % 4);
    Tools().SetCurveOpen(index >= 4);
    for (UINT gallery : {FrameIds::TextGallery, FrameIds::PunchGallery, FrameIds::ShapeGallery,
                         FrameIds::SpecialShapeGallery})
        SelectGalleryItem(gallery, -1);
    SelectGalleryItem(FrameIds::CurveGallery, index);
    SelectGalleryItem(FrameIds::StampGallery, -1);
    SelectGalleryItem(FrameIds::ZoomGallery, -1);
    m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextCurve);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnPunchTool() {
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModePunch;
    IEditingView* view = View();
    if (view)
        view->SetToolPunch();
    // The item index is itself the punch mode; there is no split into groups as with the curves.
    Tools().SetPunchMode(LastItem(FrameIds::PunchGallery));
    ClearOtherGalleries(FrameIds::PunchGallery);
    m_wndRibbonBar.ActivateContextCategory(FrameIds::ContextPunch);
    if (view)
        view->OnToolChanged();
}

// The counterpart of OnCurveMode for the punch modes: the offset from PunchModeFirst is both the
// mode and the gallery item. The context category is left as it is.
void CMainFrame::OnPunchMode(UINT id) {
    const int index = int(id - FrameIds::PunchModeFirst);
    m_nFrameMode = FrameModePunch;
    IEditingView* view = View();
    if (view)
        view->SetToolPunch();
    Tools().SetPunchMode(index);
    SelectGalleryItem(FrameIds::TextGallery, -1);
    SelectGalleryItem(FrameIds::PunchGallery, index);
    for (UINT gallery : {FrameIds::ShapeGallery, FrameIds::SpecialShapeGallery, FrameIds::CurveGallery,
                         FrameIds::StampGallery, FrameIds::ZoomGallery})
        SelectGalleryItem(gallery, -1);
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnRulerTool() {
    // Asked first, so that a refusal leaves the selection, the mode and the view's tool unchanged.
    if (!CloseStampDialog())
        return;
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeRuler;
    if (CView* window = GetActiveView())
        window->SetFocus();
    IEditingView* view = View();
    if (view) {
        view->SetToolRuler();
        view->OnToolChanged();
    }
}

void CMainFrame::OnSplitTool() {
    if (!CloseStampDialog())
        return;
    ClearSewingOrderSelection();
    m_nFrameMode = FrameModeSplit;
    IEditingView* view = View();
    if (view) {
        view->SetToolSplit();
        // With exactly one stitch object selected there is nothing left to pick, so splitting
        // starts at once and the sewing order dialog is refreshed to match.
        if (view->IsSingleStitchObjectSelected()) {
            view->SetSplitMode(TRUE);
            RefreshSewingOrderDialog();
        }
    }
    ResetToolGalleries();
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnStampTool() {
    ClearSewingOrderSelection();
    const int item = LastItem(FrameIds::StampGallery);
    IEditingView* view = View();
    // The view gets its tool before the dialog appears. Item 0 sets stamps and item 1 edits them,
    // and the same number is passed on as the dialog's mode.
    if (view && item == 0) {
        view->SetToolStampSet();
        ShowStampDialog(0);
    } else if (view && item == 1) {
        view->SetToolStampEdit();
        ShowStampDialog(1);
    }
    m_nFrameMode = FrameModeStamp;
    if (view)
        view->OnToolChanged();
}

void CMainFrame::OnLayoutCopyTool() {
    m_nFrameMode = FrameModeLayoutCopyKind;
    IEditingView* view = View();
    const int item = LastItem(FrameIds::LayoutCopyKindGallery);
    // Items 0, 1 and 2 give kinds 1, 2 and 3, and an empty gallery gives the middle kind 2. Kind 0
    // is kept for OnLayoutCopyPlain.
    const int kind = item == 0 ? 1 : item == 2 ? 3 : 2;
    if (view) {
        // The selection is widened to the linked objects before the tool starts, so the copy
        // begins with the whole group selected.
        view->SelectLinkedObjects(TRUE);
        view->DrawSelectionOutline(0);
        view->SetToolLayoutCopy(kind);
    }
    ResetToolGalleries();
    if (view)
        view->OnToolChanged();
    RefreshPanes(7);
}

void CMainFrame::OnLayoutCopyPlain() {
    m_nFrameMode = FrameModeLayoutCopy;
    IEditingView* view = View();
    if (view) {
        view->SelectLinkedObjects(TRUE);
        view->DrawSelectionOutline(0);
        view->SetToolLayoutCopy(0);
    }
    ResetToolGalleries();
    if (view)
        view->OnToolChanged();
    RefreshPanes(7);
}

// ---- the stamp dialog ----

void CMainFrame::ShowStampDialog(int mode) {
    // There is at most one stamp dialog. Choosing the other stamp item while it is open only
    // changes its mode.
    if (m_pStampDialog) {
        m_pStampDialog->SetMode(mode);
        return;
    }
    IEditorApplication* app = App();
    if (app && app->GetParts().makeStampDialog)
        m_pStampDialog = app->GetParts().makeStampDialog(mode, this);
}

// Returns TRUE when no dialog is left open, also when there was none, so callers can use it as
// permission to change tools. FALSE means that validation failed and the dialog stays. On success
// the window is destroyed before the pointer is dropped.
BOOL CMainFrame::CloseStampDialog() {
    if (!m_pStampDialog)
        return TRUE;
    if (!m_pStampDialog->ValidateData(FALSE, TRUE))
        return FALSE;
    m_pStampDialog->Destroy();
    m_pStampDialog = nullptr;
    return TRUE;
}

LRESULT CMainFrame::OnCloseStampDialog(WPARAM, LPARAM) {
    // Closes without the validation that CloseStampDialog makes, so this path cannot be refused. A
    // repeated message finds the pointer empty and does nothing.
    if (m_pStampDialog) {
        m_pStampDialog->Destroy();
        m_pStampDialog = nullptr;
    }
    return 1;
}

// ---- update handling ----

void CMainFrame::OnUpdateToolCommands(CCmdUI* cmdUI) {
    // Without a view every command is disabled, and the tools are not asked for their state.
    IEditingView* view = View();
    if (!view) {
        cmdUI->Enable(FALSE);
        return;
    }
    const IEditorTools& tools = Tools();
    const bool P = tools.IsPunchDrawing(), C = tools.IsCurveDrawing(), S = tools.IsSplitRunning();
    const bool L = tools.IsLayoutCopyRunning(), T = view->IsTextInputOpen();
    // True when no drawing, splitting, text input or layout copy is in progress. Most tools may
    // start only then.
    const bool none = !P && !C && !S && !T && !L;
    const int mode = m_nFrameMode;
    const bool selected = view->GetSelectionCount() > 0;
    const bool selectTool = tools.GetCurrentTool() == 0;
    bool radio = false, enabled = false;
    switch (cmdUI->m_nID) {
    case FrameIds::SelectGallery:
        radio = mode == FrameModeSelect;
        // Text input and layout copy do not block the select tool, so it remains a way out of
        // both.
        enabled = !P && !C && !S;
        break;
    case FrameIds::NeverEnabled:
        break;
    case FrameIds::ZoomGallery:
    case FrameIds::PanTool:
        radio = mode == (cmdUI->m_nID == FrameIds::ZoomGallery ? FrameModeZoom : FrameModePan);
        // Zooming and panning stay possible in the middle of a punch or curve drawing, which the
        // other tools do not allow.
        enabled = !T && !L && !S;
        break;
    case FrameIds::TextGallery:
        radio = mode == FrameModeText;
        enabled = none;
        break;
    case FrameIds::ShapeGallery:
        radio = mode == FrameModeCircle || mode == FrameModeRectangle;
        enabled = none;
        break;
    case FrameIds::SpecialShapeGallery:
        radio = mode == FrameModeSpecialShape;
        enabled = none;
        break;
    case FrameIds::RulerTool:
        radio = mode == FrameModeRuler;
        enabled = none;
        break;
    case FrameIds::CurveGallery:
        radio = mode == FrameModeCurve;
        // A curve drawing in progress keeps its own gallery enabled, so its mode can change on the
        // way, while it blocks the punch gallery. The punch case mirrors this.
        enabled = C || (!P && !S && !T && !L);
        break;
    case FrameIds::PunchGallery:
        radio = mode == FrameModePunch;
        enabled = P || (!C && !S && !T && !L);
        break;
    case FrameIds::SplitTool:
        radio = mode == FrameModeSplit;
        // A running split keeps the button enabled. Starting one needs the select tool, a
        // selection and a stitch object in the design.
        enabled = S || (!P && !C && !T && !L && view->DesignHasStitchObject() && selected && selectTool);
        break;
    case FrameIds::StampGallery:
        radio = mode == FrameModeStamp;
        enabled = none && view->DesignHasStampableObject();
        break;
    case FrameIds::LayoutCopyKindGallery:
        radio = mode == FrameModeLayoutCopyKind;
        // The mode is tested first, so the command stays enabled while it is active even when the
        // conditions for starting it no longer hold.
        enabled = mode == FrameModeLayoutCopyKind || (!P && !C && !S && !T && selected && selectTool &&
                                                      view->CanScaleSelection());
        break;
    case FrameIds::LayoutCopyPlain:
        radio = mode == FrameModeLayoutCopy;
        enabled = mode == FrameModeLayoutCopy || (!P && !C && !S && !T && selected && selectTool);
        break;
    default:
        break;
    }
    cmdUI->SetRadio(radio);
    cmdUI->Enable(enabled);

    // Every copy of a tool gallery shows the picture of its last chosen item.
    for (const CGalleryPicture& picture : kGalleryPictures) {
        if (picture.command != cmdUI->m_nID)
            continue;
        const int item = LastItem(picture.command);
        // Zoom item 1 shows picture 57 + 1 = 58, and an empty zoom gallery shows 56.
        const int image = item < 0 ? picture.none : picture.firstItem + item;
        CMFCRibbonElementArray elements;
        m_wndRibbonBar.GetElementsByID(picture.command, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            auto* gallery = dynamic_cast<CMFCRibbonGallery*>(elements[i]);
            // Update handlers run again and again, so the element is redrawn only when its picture
            // really changes. The cast passes over elements with this id that are not galleries.
            if (gallery && gallery->GetImageIndex(TRUE) != image) {
                gallery->SetImageIndex(image, TRUE);
                gallery->Redraw();
            }
        }
    }
}

void CMainFrame::OnUpdateCurveMode(CCmdUI* cmdUI) {
    if (!View()) {
        cmdUI->Enable(FALSE);
        return;
    }
    const int index = int(cmdUI->m_nID - FrameIds::CurveModeFirst);
    cmdUI->SetRadio(m_nFrameMode == FrameModeCurve && LastItem(FrameIds::CurveGallery) == index);
    const IEditorTools& tools = Tools();
    const bool drawing = tools.IsCurveDrawing();
    const bool open = tools.GetCurveOpen();
    bool enabled;
    // While a curve is being drawn, its mode may change only within its own group: 0 to 2 for a
    // closed curve, 4 to 6 for an open one. The last mode of each group, 3 and 7, cannot be
    // entered during a drawing at all.
    if (index == 3 || index == 7)
        enabled = !drawing;
    else if (index < 3)
        enabled = !drawing || !open;
    else
        enabled = !drawing || open;
    cmdUI->Enable(enabled);
}

void CMainFrame::OnUpdatePunchMode(CCmdUI* cmdUI) {
    if (!View()) {
        cmdUI->Enable(FALSE);
        return;
    }
    const int index = int(cmdUI->m_nID - FrameIds::PunchModeFirst);
    cmdUI->SetRadio(m_nFrameMode == FrameModePunch && LastItem(FrameIds::PunchGallery) == index);
    // The punch modes stay available during a drawing, without the restrictions that the curve
    // modes have.
    cmdUI->Enable(TRUE);
}
