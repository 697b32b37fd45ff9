// The tracing view's editing and settings commands: undo and redo over the line-image ring or the
// figures' history, cut, the placement and the levels of the traced image drawn under the figures
// with their ribbon slider, and the units.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SettingDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/engine/image/Xprp.h"
#include "tracer/view/CommandRules.h"
#include "tracer/view/TraceforgeNumericHost.h"

#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/ui/dialogs/NumSetSize.h"
#include "editor/ui/dialogs/stamp/StpAttrDlg.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonBaseElement.h"
#include "platform/ui/ribbon/RibbonSlider.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Gives null when there is no context or the frame has set no ribbon callback, so each caller
// tests the result before using it.
CMFCRibbonBar* FrameRibbon(const CTraceforgeView* view) {
    CForgeContext* c = view->Context();
    return c && c->Frame().ribbon ? c->Frame().ribbon() : nullptr;
}

} // namespace

// ---- undo and redo ----

bool CTraceforgeView::StepHistory(bool back) {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || m_bRealistic || Busy() != BUSY_IDLE)
        return false;
    // Two separate histories answer undo and redo: the line-image ring in the document's holder
    // for stage 3, and the engine's figure steps for stages 5 and 6. Every other stage returns
    // false.
    const int stage = Stage();
    if (stage == 3) {
        CXprp& holder = doc->Holder();
        // A refused step leaves before the views are told and before the stage and the document
        // are marked modified.
        if (!(back ? holder.UndoLineImage() : holder.RedoLineImage()))
            return false;
        doc->UpdateAllViews(nullptr);
        doc->SetStageModified(3, 1);
        doc->SetModifiedFlag(TRUE);
        return true;
    }
    if (stage != 5 && stage != 6)
        return false;
    // These three calls come before the engine steps, so they happen whatever it then reports;
    // only the return value depends on whether a step was made.
    FiguresModified(0);
    EndUnderlayPlacing();
    StopAntsTimer();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    // Starts as an empty rectangle; the engine receives its address and the result goes on to
    // RedrawChangedRect.
    RECT redraw{0, 0, 0, 0};
    COthc& engine = doc->Engine();
    const int stepped = back ? engine.Undo(&redraw, EngineView()) : engine.Redo(&redraw, EngineView());
    RedrawChangedRect(redraw);
    // In stage 6 the step can change the stamps themselves, so the stamp window is refreshed after
    // the engine has stepped, not before.
    RefreshStampWindow();
    return stepped != 0;
}

// Splits the stages as StepHistory does but changes nothing, so the update handlers can call it as
// often as the interface asks.
bool CTraceforgeView::CanStepHistory(bool back) const {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE)
        return false;
    const int stage = Stage();
    if (stage == 3)
        return back ? doc->Holder().CanUndoLineImage() : doc->Holder().CanRedoLineImage();
    if (stage == 5 || stage == 6)
        return back ? doc->Engine().StepsBack() > 0 : doc->Engine().StepsForward() > 0;
    return false;
}

void CTraceforgeView::OnEditUndo() {
    StepHistory(true);
}

void CTraceforgeView::OnUpdateEditUndo(CCmdUI* ui) {
    ui->Enable(CanStepHistory(true));
}

void CTraceforgeView::OnEditRedo() {
    StepHistory(false);
}

void CTraceforgeView::OnUpdateEditRedo(CCmdUI* ui) {
    ui->Enable(CanStepHistory(false));
}

// ---- cut ----

bool CTraceforgeView::CanCopyFigures() const {
    CTraceforgeDoc* doc = GetDocument();
    // The common gate for cut, copy, duplicate and both mirrors, and for their update handlers:
    // tool 21 in stage 5 with whole figures selected. It refuses while the underlay's frame is
    // being placed, because that also works under tool 21.
    return doc && Busy() == BUSY_IDLE && !m_bUnderlayPlacing && Tool() == 21 && Stage() == 5 &&
           doc->Engine().GetHitState() == HIT_SELECTION;
}

void CTraceforgeView::OnEditCut() {
    if (!CanCopyFigures())
        return;
    CTraceforgeDoc* doc = GetDocument();
    COthc& engine = doc->Engine();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    CFRect bounds = MakeFrame(0, 0, 0, 0);
    // The bounds have to be read while the selection still exists; after DeleteSelection there is
    // nothing left to measure.
    const bool bounded = engine.ComputeSelectionBounds(bounds);
    // Copying must precede the delete, which removes what would be copied. If the delete is
    // refused, the copy has been made all the same.
    engine.CopySelection();
    // The engine's own repaint rectangle is dropped here, because the area is worked out below
    // from the selection's bounds.
    RECT ignored{0, 0, 0, 0};
    if (!engine.DeleteSelection(EngineView(), &ignored))
        return;
    FiguresModified(0);
    // Without bounds the place of the removed figures is unknown, so the whole view is repainted.
    if (!bounded) {
        InvalidateView(1);
        return;
    }
    // Model units become logical ones by zoom / 1000: at zoom 400, a left edge of 250 gives 100.
    // The 64-bit product matters, as 3,000,000 * 1000 would overflow an int. Fractions are cut
    // toward zero, both in the cast and in the division.
    const std::int64_t zoom = m_geometry.zoom;
    const CRect logical(int(std::int64_t(bounds.left) * zoom / 1000), int(std::int64_t(bounds.top) * zoom / 1000),
                        int(std::int64_t(bounds.right) * zoom / 1000), int(std::int64_t(bounds.bottom) * zoom / 1000));
    // CutRepaintRect works on logical units, so it is applied before the change to device units.
    // The result stays in the member after the repaint.
    m_rcLastCutRepaint = ToDevice(CommandRules::CutRepaintRect(logical));
    InvalidateViewRect(&m_rcLastCutRepaint);
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
}

void CTraceforgeView::OnUpdateEditCut(CCmdUI* ui) {
    ui->Enable(CanCopyFigures());
}

// ---- the traced image under the figures ----

bool CTraceforgeView::UnderlayAvailable() const {
    // Only BUSY_RUNNING blocks the underlay, so its level can still change in the other busy
    // states, for example while a polyline is drawn.
    return Busy() != BUSY_RUNNING && Stage() == 5 && LineImageSize().cx > 0;
}

void CTraceforgeView::SetUnderlayLevel(int level) {
    m_nUnderlayLevel = level;
    // The position is stored before the sliders are moved. OnUnderlaySlider later compares each
    // slider with this value to find the one the user dragged, so the two must stay in step.
    m_nSliderPosition = CommandRules::SliderOfLevel(level);
    if (CMFCRibbonBar* ribbon = FrameRibbon(this)) {
        CMFCRibbonElementArray sliders;
        // One command id can belong to several ribbon elements, and not every element need be a
        // slider, hence the loop and the cast.
        ribbon->GetElementsByID(ForgeIds::SliderUnderlay, sliders);
        for (int i = 0; i < sliders.GetSize(); ++i)
            if (auto* slider = dynamic_cast<CMFCRibbonSlider*>(sliders[i]))
                slider->SetPos(m_nSliderPosition);
    }
    InvalidateView(1);
}

// The command id is itself the level: it is stored unchanged in m_nUnderlayLevel, and
// OnUpdateUnderlay compares ids with that member to set the check.
void CTraceforgeView::OnUnderlayLevel(UINT id) {
    if (UnderlayAvailable())
        SetUnderlayLevel(int(id));
}

void CTraceforgeView::OnNextUnderlayLevel() {
    if (UnderlayAvailable())
        SetUnderlayLevel(CommandRules::NextUnderlayLevel(m_nUnderlayLevel));
}

void CTraceforgeView::OnUnderlaySlider() {
    if (!UnderlayAvailable())
        return;
    // The value -1 means no slider has been read yet. The first slider is taken in any case, and a
    // later one replaces it only if it differs from the stored position. With 2 stored, sliders at
    // 2 and 4 give 4, and so do sliders at 4 and 2. Without a ribbon, -1 goes on to LevelOfSlider
    // together with the current level.
    int position = -1;
    if (CMFCRibbonBar* ribbon = FrameRibbon(this)) {
        CMFCRibbonElementArray sliders;
        ribbon->GetElementsByID(ForgeIds::SliderUnderlay, sliders);
        // The slider that moved is the one whose position differs from the level's.
        for (int i = 0; i < sliders.GetSize(); ++i)
            if (auto* slider = dynamic_cast<CMFCRibbonSlider*>(sliders[i]))
                if (position < 0 || slider->GetPos() != m_nSliderPosition)
                    position = slider->GetPos();
    }
    SetUnderlayLevel(CommandRules::LevelOfSlider(position, m_nUnderlayLevel));
}

void CTraceforgeView::OnUpdateUnderlay(CCmdUI* ui) {
    ui->Enable(UnderlayAvailable());
    // Only ids inside the level range get a check mark; any other id routed here is just enabled
    // or disabled.
    if (ui->m_nID >= UINT(CommandRules::kUnderlayDarkest) && ui->m_nID <= UINT(CommandRules::kUnderlayOff))
        ui->SetCheck(int(ui->m_nID) == m_nUnderlayLevel);
}

// An empty m_rcUnderlay means that no trace has placed the image yet, so there is no frame to work
// on.
bool CTraceforgeView::CanPlaceUnderlay() const {
    // A polyline being drawn keeps its tool until it ends.
    return UnderlayAvailable() && !m_rcUnderlay.IsRectEmpty() && !m_bPolylineActive;
}

void CTraceforgeView::OnPlaceUnderlay() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || !CanPlaceUnderlay())
        return;
    // The button is checked while placing: a second press ends it.
    if (m_bUnderlayPlacing) {
        EndUnderlayPlacing();
        return;
    }
    // The engine receives the frame and the flag is set before the parent is told. SendMessage
    // returns only after the parent has handled the message, so its handler already sees placing
    // as active.
    doc->Engine().BeginUnderlayFrame(m_rcUnderlay);
    m_bUnderlayPlacing = 1;
    // The frame answers the select tool: the frame makes it the current tool.
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(ForgeIds::FmStageChanged, 0, 0);
    InvalidateView(1);
}

void CTraceforgeView::OnUpdatePlaceUnderlay(CCmdUI* ui) {
    ui->Enable(CanPlaceUnderlay());
    ui->SetCheck(m_bUnderlayPlacing != 0);
}

// Does nothing, not even a repaint, unless placing is active, so other commands call it without
// testing first.
void CTraceforgeView::EndUnderlayPlacing() {
    if (!m_bUnderlayPlacing)
        return;
    m_bUnderlayPlacing = 0;
    InvalidateView(1);
}

// Finds the box around the marked pixels of the line image and has ImageModelRect derive the
// image's model rectangle from that box, the image size and the figures' bounds. The box is used
// because blank margins yield no figures. The rectangle is emptied first, so an early return
// leaves no underlay, which CanPlaceUnderlay and DrawUnderlay both test for.
void CTraceforgeView::PlaceUnderlay(const CRect& lines) {
    m_rcUnderlay = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f);
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return;
    int stride = 0, height = 0;
    const BYTE* bytes = GetLineImageBytes(stride, height, doc->Holder().CurrentSlot());
    const CSize image = LineImageSize();
    if (!bytes || image.cx <= 0 || height <= 0)
        return;
    // The byte image runs from the bottom row up.
    CRect ink(image.cx, height, -1, -1);
    // The box starts inside out, with left at the width and right at -1, so the first marked pixel
    // sets all four sides.
    for (int row = 0; row < height; ++row) {
        // The offset is multiplied as size_t, so a large image cannot overflow an int.
        const BYTE* line = bytes + std::size_t(row) * std::size_t(stride);
        for (int x = 0; x < image.cx && x < stride; ++x)
            if (line[x]) {
                // Turns the stored row into a row counted from the top: with height 100, row 0
                // becomes y 99 and row 99 becomes y 0.
                const int y = height - 1 - row;
                // Right and bottom lie one past the last marked pixel: marks in columns 10 to 19
                // give left 10 and right 20, a width of 10.
                ink.left = std::min<LONG>(ink.left, x);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    }
    m_rcUnderlay.SetRect(CommandRules::ImageModelRect(ink, image.cx, height, lines));
}

bool CTraceforgeView::DrawUnderlay(CDC* dc) {
    CTraceforgeDoc* doc = GetDocument();
    // False tells the caller that nothing was drawn: the level is off, no trace has placed the
    // image, or there is no line image.
    if (!doc || m_nUnderlayLevel == CommandRules::kUnderlayOff || m_rcUnderlay.IsRectEmpty() ||
        LineImageSize().cx <= 0)
        return false;
    const float rect[4] = {m_rcUnderlay.left, m_rcUnderlay.top, m_rcUnderlay.right, m_rcUnderlay.bottom};
    CRect clip;
    // When the clip box cannot be read, null is passed instead of a rectangle that was never
    // filled.
    const bool clipped = dc->GetClipBox(&clip) != ERROR;
    doc->Holder().PaintLineImage(m_nUnderlayLevel, rect, dc->GetSafeHdc(), clipped ? &clip : nullptr, m_geometry.zoom);
    return true;
}

// ---- the figure commands of stage 5 ----

bool CTraceforgeView::HasFigures() const {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return false;
    // Deleted entries stay in the step's list, so the count alone does not prove that a figure
    // exists; each entry's flag and item are checked.
    CObjlst& step = doc->Engine().CurrentStep();
    for (int i = 0; i < step.GetCount(); ++i)
        if (!step.Entry(i).IsDeleted() && step.Entry(i).item)
            return true;
    return false;
}

void CTraceforgeView::OnSelectAll() {
    if (Busy() != BUSY_IDLE || Stage() != 5 || !HasFigures())
        return;
    // The select tool first, as its ribbon command chooses it.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, WPARAM(ForgeIds::CmdSelectTool), 0);
    // The tool command above is sent, not posted, so the frame has handled it before the selection
    // is made.
    EndUnderlayPlacing();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    GetDocument()->Engine().SelectAll(EngineView(), &dc);
    InvalidateView(1);
}

void CTraceforgeView::OnUpdateSelectAll(CCmdUI* ui) {
    ui->Enable(Busy() == BUSY_IDLE && Stage() == 5 && HasFigures());
}

void CTraceforgeView::OnFrameCommand(UINT id) {
    if (!CanCopyFigures())
        return;
    COthc& engine = GetDocument()->Engine();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    // Copying changes no figure, so it leaves before the modified mark and the repaint.
    if (id == ID_EDIT_COPY) {
        engine.CopySelection();
        return;
    }
    RECT redraw{0, 0, 0, 0};
    // Any id other than copy and duplicate ends up as a mirror, and any but CmdMirrorLeftRight as
    // the other mirror. A new command routed here needs its own branch.
    const bool done = id == ForgeIds::CmdDuplicate ? engine.DuplicateSelectionBy(EngineView(), &redraw) != 0
                                                   : engine.MirrorSelection(EngineView(), &redraw, id == ForgeIds::CmdMirrorLeftRight);
    if (!done)
        return;
    FiguresModified(0);
    RedrawChangedRect(redraw);
}

void CTraceforgeView::OnUpdateFrameCommand(CCmdUI* ui) {
    ui->Enable(CanCopyFigures());
}

void CTraceforgeView::OnEditPaste() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE || Tool() != 21 || Stage() != 5 || doc->Engine().GetClipList().GetCount() == 0)
        return;
    CClientDC dc(this);
    PrepareFigureDC(dc);
    RECT redraw{0, 0, 0, 0};
    if (!doc->Engine().PasteObjects(EngineView(), &redraw))
        return;
    FiguresModified(0);
    EndUnderlayPlacing();
    // The tool is read again after the paste: the engine's rectangle is enough only while tool 21
    // is still current, otherwise the whole view is repainted.
    if (Tool() == 21)
        RedrawChangedRect(redraw);
    else
        InvalidateView(1);
}

void CTraceforgeView::OnUpdateEditPaste(CCmdUI* ui) {
    CTraceforgeDoc* doc = GetDocument();
    ui->Enable(doc && Busy() == BUSY_IDLE && Tool() == 21 && Stage() == 5 && doc->Engine().GetClipList().GetCount() > 0);
}

bool CTraceforgeView::CanSplitAtNode() const {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE || Stage() != 5 || Tool() != 22)
        return false;
    COthc& engine = doc->Engine();
    // Exactly one point of a picked line must be selected; with two, the place to split would be
    // ambiguous.
    return engine.GetHitState() == HIT_POINTS && engine.GetPickedLine() && engine.GetSelectedPoints().GetSize() == 1;
}

void CTraceforgeView::OnSplitAtNode() {
    if (!CanSplitAtNode())
        return;
    CClientDC dc(this);
    PrepareFigureDC(dc);
    RECT redraw{0, 0, 0, 0};
    if (!GetDocument()->Engine().SplitAtPoint(EngineView(), &redraw))
        return;
    FiguresModified(0);
    RedrawChangedRect(redraw);
}

void CTraceforgeView::OnUpdateSplitAtNode(CCmdUI* ui) {
    ui->Enable(CanSplitAtNode());
}

void CTraceforgeView::OnRepaint() {
    if (Busy() == BUSY_IDLE || Busy() == BUSY_PREVIEW)
        InvalidateView(1);
}

void CTraceforgeView::OnUpdateRepaint(CCmdUI* ui) {
    ui->Enable(Busy() != BUSY_RUNNING && Stage() != 1);
}

void CTraceforgeView::OnUpdateTransformMenu(CCmdUI* ui) {
    CTraceforgeDoc* doc = GetDocument();
    // The same conditions as the opening tests of OnScaleDialog and OnRotateDialog; a change to
    // one belongs in all three.
    ui->Enable(doc && Busy() == BUSY_IDLE && !m_bUnderlayPlacing && Stage() == 5 && Tool() != 27 && Tool() != 29 &&
               doc->Engine().GetHitState() == HIT_SELECTION);
}

// ---- the scale and rotate dialogs ----

void CTraceforgeView::OnScaleDialog() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE || m_bUnderlayPlacing || Stage() != 5 || Tool() == 27 || Tool() == 29)
        return;
    COthc& engine = doc->Engine();
    if (engine.GetHitState() != HIT_SELECTION)
        return;
    // A copy taken before the dialog opens. The host and the final scaling both use it, so the
    // factors refer to the starting bounds.
    const CFRect reference = engine.GetSelectionRect();
    bool scaled = false;
    {
        // The dialog keeps a pointer to the host, so the host is declared first and is destroyed
        // last. The inner block ends both before the figures are marked modified.
        CForgeNumericHost host(*this, reference);
        CNumSetSize dialog(this, &host);
        dialog.m_nUnitTextIds[0] = 514;
        dialog.m_nUnitTextIds[1] = 515;
        if (dialog.DoModal() == IDOK) {
            host.TakeBack();
            float sx = 1.0f, sy = 1.0f;
            float newWidth = dialog.m_fWidth, newHeight = dialog.m_fHeight;
            if (dialog.m_bPercentMode) {
                // Percentages count from the size the dialog opened with: an initial width of 80
                // at 150 percent gives 120.
                newWidth = dialog.m_fInitialWidth * float(dialog.m_nWidthPercent) / 100.0f;
                newHeight = dialog.m_fInitialHeight * float(dialog.m_nHeightPercent) / 100.0f;
            }
            CommandRules::ScaleDialogFactors(dialog.m_fInitialWidth, dialog.m_fInitialHeight, newWidth, newHeight,
                                             dialog.m_bProportional != FALSE, sx, sy);
            RECT redraw{0, 0, 0, 0};
            scaled = engine.ScaleSelection(EngineView(), sx, sy, &redraw, true, reference) != 0;
        }
    }
    if (scaled)
        FiguresModified(0);
    // Runs after Cancel too, and covers the whole view, which is why the engine's redraw rectangle
    // is not used.
    InvalidateView(1);
}

void CTraceforgeView::OnRotateDialog() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE || m_bUnderlayPlacing || Stage() != 5 || Tool() == 27 || Tool() == 29)
        return;
    COthc& engine = doc->Engine();
    if (engine.GetHitState() != HIT_SELECTION)
        return;
    const CFRect reference = engine.GetSelectionRect();
    bool turned = false;
    {
        CForgeNumericHost host(*this, reference);
        CNumSetRotate dialog(this, &host);
        if (dialog.DoModal() == IDOK) {
            host.TakeBack();
            RECT redraw{0, 0, 0, 0};
            // A negative angle is ignored even after OK: nothing turns and the figures are not
            // marked modified.
            if (dialog.m_nAngle >= 0)
                turned = engine.RotateSelection(EngineView(), dialog.m_nAngle, &redraw, true, reference) != 0;
        }
    }
    if (turned)
        FiguresModified(0);
    InvalidateView(1);
}

// ---- the import of an outline design file ----

void CTraceforgeView::OnImportOutlines() {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    CString path;
    // The file prompt stands last in the condition, so it opens only when every other test has
    // passed; cancelling it ends the command with nothing changed.
    if (!doc || !c || Busy() != BUSY_IDLE || Stage() != 5 || !c->Application().PromptImportFile(path))
        return;
    EndUnderlayPlacing();
    const BOOL imported = doc->ImportOutlineFile(path);
    // The node and polyline tools let go of what they held: the frame chooses the stage's tool.
    if ((Tool() == 22 || Tool() == 23) && GetParentFrame())
        GetParentFrame()->SendMessage(ForgeIds::FmStageChanged);
    if (imported)
        FiguresModified(0);
}

void CTraceforgeView::OnUpdateImportOutlines(CCmdUI* ui) {
    ui->Enable(Busy() == BUSY_IDLE && Stage() == 5);
}

// ---- delete ----

bool CTraceforgeView::CanDelete() const {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Busy() != BUSY_IDLE || m_bUnderlayPlacing)
        return false;
    COthc& engine = doc->Engine();
    // Tools 21 and 22 can delete either whole selected figures or selected points of a picked
    // line. Stage 6 deletes only the current stamp under tool 37, where a negative index means
    // there is none.
    if (Stage() == 5 && (Tool() == 21 || Tool() == 22))
        return engine.GetHitState() == HIT_SELECTION ||
               (engine.GetHitState() == HIT_POINTS && engine.GetPickedLine() && engine.GetSelectedPoints().GetSize() > 0);
    return Stage() == 6 && Tool() == 37 && engine.GetCurStampIndex() >= 0;
}

void CTraceforgeView::OnEditDelete() {
    if (!CanDelete())
        return;
    COthc& engine = GetDocument()->Engine();
    CClientDC dc(this);
    PrepareFigureDC(dc);
    RECT redraw{0, 0, 0, 0};
    // CanDelete lets only stages 5 and 6 through, so the else branch is always stage 5.
    if (Stage() == 6) {
        const bool removed = engine.RemoveCurrentStamp(EngineView(), &redraw);
        // The window shows no stamp now, as after a press beside every stamp.
        RefreshStampWindow();
        if (!removed)
            return;
        FiguresModified(1);
    } else {
        if (!engine.DeleteSelection(EngineView(), &redraw))
            return;
        FiguresModified(0);
    }
    RedrawChangedRect(redraw);
}

void CTraceforgeView::OnUpdateEditDelete(CCmdUI* ui) {
    ui->Enable(CanDelete());
}

// ---- units ----

bool CTraceforgeView::ChangeUnit(int unit) {
    CForgeContext* c = Context();
    if (!c || Busy() != BUSY_IDLE)
        return false;
    // A value still being typed is applied while the old unit is in force; after the switch the
    // same digits would mean another length.
    if (m_pSetting)
        m_pSetting->ApplyPendingEdit();
    // The stamp window's values are taken in the old unit; values it refuses keep the unit.
    if (m_pStampDlg && !m_pStampDlg->ValidateData(FALSE, TRUE))
        return false;
    // Any value but 1 counts as millimetres.
    unit = unit == 1 ? 1 : 0;
    // An unchanged unit returns false and writes nothing to the profile, but the pending edit
    // above has been applied by then.
    if (c->Values().systemUnit == unit)
        return false;
    c->Values().systemUnit = unit;
    if (m_pSetting) {
        m_pSetting->OnUnitChanged();
        // The attribute pointers are cleared after the window learns of the new unit and before
        // its pages refresh, so the refresh does not start from the attributes loaded earlier.
        m_pLineAttr = nullptr;
        m_pRegionAttr = nullptr;
        m_pSetting->RefreshPages(FALSE);
    }
    StampWindowUnit();
    if (c->Frame().showGridUnit)
        c->Frame().showGridUnit(unit == 0 ? TRUE : FALSE);
    ApplyUnitChecks();
    InvalidateView(1);
    c->WriteProfileInt("sysunit", unit);
    return true;
}

void CTraceforgeView::OnUnit(UINT id) {
    ChangeUnit(id == ForgeIds::CmdUnitInch ? 1 : 0);
}

// With a menu, only that menu's two items are set; without one, every ribbon element carrying
// either id is.
void CTraceforgeView::ApplyUnitChecks(CMenu* menu) {
    CForgeContext* c = Context();
    if (!c)
        return;
    const bool inch = c->Values().systemUnit == 1;
    if (menu) {
        menu->CheckMenuItem(ForgeIds::CmdUnitMm, MF_BYCOMMAND | (inch ? MF_UNCHECKED : MF_CHECKED));
        menu->CheckMenuItem(ForgeIds::CmdUnitInch, MF_BYCOMMAND | (inch ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    CMFCRibbonBar* ribbon = FrameRibbon(this);
    if (!ribbon)
        return;
    for (UINT id : {ForgeIds::CmdUnitMm, ForgeIds::CmdUnitInch}) {
        CMFCRibbonElementArray items;
        ribbon->GetElementsByID(id, items);
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            CMFCRibbonCmdUI check;
            check.m_nID = id;
            check.m_pUpdated = items[i];
            // The comparison serves both items: in inches the inch item gives true == true and is
            // checked, while the millimetre item gives false == true and is not.
            check.SetCheck((id == ForgeIds::CmdUnitInch) == inch);
        }
    }
}

void CTraceforgeView::OnUpdateUnit(CCmdUI* ui) {
    CForgeContext* c = Context();
    ui->Enable(c && Busy() == BUSY_IDLE);
    if (!c)
        return;
    // The two items keep the checks the unit gave them; only when both show the same, as before
    // the unit was first applied, is it applied again.
    if (ui->m_pMenu) {
        const UINT mm = ui->m_pMenu->GetMenuState(ForgeIds::CmdUnitMm, MF_BYCOMMAND);
        const UINT inch = ui->m_pMenu->GetMenuState(ForgeIds::CmdUnitInch, MF_BYCOMMAND);
        // GetMenuState returns -1 for an item the menu lacks, and that value has every bit set, so
        // it is ruled out before the check bits are compared.
        if (mm != UINT(-1) && inch != UINT(-1) && ((mm & MF_CHECKED) != 0) == ((inch & MF_CHECKED) != 0))
            ApplyUnitChecks(ui->m_pMenu);
        return;
    }
    CMFCRibbonBar* ribbon = FrameRibbon(this);
    if (!ribbon)
        return;
    CMFCRibbonElementArray mm, inch;
    ribbon->GetElementsByID(ForgeIds::CmdUnitMm, mm);
    ribbon->GetElementsByID(ForgeIds::CmdUnitInch, inch);
    // The first element of each id stands for the rest, because ApplyUnitChecks sets them all
    // alike.
    if (mm.GetSize() > 0 && inch.GetSize() > 0 && bool(mm[0]->IsChecked()) == bool(inch[0]->IsChecked()))
        ApplyUnitChecks();
}

// ---- the grid size edit ----

void CTraceforgeView::OnGridSize() {
    CForgeContext* c = Context();
    int tenths = 0;
    // The edit is read last, so its text is used only in stage 5 with the grid showing and the
    // program idle.
    if (!c || !c->Frame().gridSizeEdit || Busy() != BUSY_IDLE || Stage() != 5 || !c->Values().showGrid ||
        !c->Frame().gridSizeEdit(tenths))
        return;
    const float size = CommandRules::GridSizeOfEdit(tenths);
    // A zero or negative size keeps the previous grid.
    if (size <= 0.0f)
        return;
    c->Values().gridSize = size;
    // The profile entry is an integer while the size is a float, so it is stored in converted
    // form.
    c->WriteProfileInt("gridsize", CommandRules::GridSizeProfileValue(size));
    InvalidateView(1);
}
