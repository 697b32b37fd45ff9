// The tracing view's stage moves of the finished design: the trace of the line image into
// figures, the move to sewing attributes, the stitch preview of the last stage, the send to the
// editor and the view's answers while the editor takes the design.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/ConvertObjectDlg.h"
#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/stitches/DesignHandOff.h"
#include "tracer/stitches/DesignStitches.h"
#include "tracer/stitches/RealisticRender.h"
#include "tracer/view/EngineRun.h"

#include "editor/ui/dialogs/options/RealSimuOptDialog.h"

#include "charts/EmbThreadColArray.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/dialogs/MessageBox.h"

#include <exception>
#include <vector>

namespace {

constexpr UINT kMsgTraceFailed = 643;
constexpr UINT kMsgRegionTooSmall = 665;
constexpr UINT kMsgObjectFailed = 642;
constexpr UINT kMsgNoMemory = 641;
constexpr int kFigureTool = 21;
constexpr UINT_PTR kTraceProgressTimer = 1;

// The second line of message 643 for what the trace met.
UINT TraceFaultText(TraceFault fault) {
    // Cancelled has no case here because TraceLineImageRegion handles it before it asks for a
    // text; a fault not listed falls to the general text.
    switch (fault) {
    case TraceFault::Window: return ForgeIds::TraceFaultWindow;
    case TraceFault::Memory: return ForgeIds::TraceFaultMemory;
    case TraceFault::RegionLimit: return ForgeIds::TraceFaultRegion;
    case TraceFault::Thinning: return ForgeIds::TraceFaultThinning;
    case TraceFault::Nodes: return ForgeIds::TraceFaultNodes;
    case TraceFault::Chain: return ForgeIds::TraceFaultChain;
    case TraceFault::Conversion: return ForgeIds::TraceFaultConversion;
    case TraceFault::Model: return ForgeIds::TraceFaultModel;
    default: return ForgeIds::TraceFaultOther;
    }
}

} // namespace

// Makes the stitch builder on first use and keeps it, with its cache, for later calls; a null
// return means there is no document.
CDesignStitches* CTraceforgeView::Stitches() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    COthc* engine = &doc->Engine();
    // The builder is tied to the engine it was made from, so a different engine address means a
    // new builder, and the old one goes together with its cache.
    if (!m_pStitches || m_pStitchEngine != engine) {
        m_pStitches = std::make_unique<CDesignStitches>(*engine);
        m_pStitchEngine = engine;
        if (CForgeContext* c = Context())
            m_pStitches->progress = [c](const std::uint32_t* record) {
                if (c->Frame().progressMessage)
                    c->Frame().progressMessage(4, record);
            };
    }
    // Refreshed on each call, not just at creation, so a changed setting reaches an existing
    // builder.
    if (CForgeContext* c = Context())
        m_pStitches->multiSheet = c->Values().multiSheet != 0;
    return m_pStitches.get();
}

// ---- the trace ----

int CTraceforgeView::TraceLineImageRegion(const CRect* region) {
    // A null region means the whole image. The result is the dialog's own code, so a failed trace
    // after OK still returns IDOK; without a document or context it is 2, the same value as
    // IDCANCEL.
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    if (!doc || !c)
        return 2;
    CTraceProgramValues& v = c->Values();
    // Code 14 is the region pick itself, so it is not saved here as the tool to go back to.
    if (v.toolCode != 14)
        m_nSavedTool = v.toolCode;
    const CSize image = LineImageSize();
    CRect r(0, 0, image.cx, image.cy);
    if (region) {
        CRect meet;
        // The region is cut to the image: on an image 200 wide, a drag from 195 to 260 leaves a
        // width of 5, under the limit of 10. The message then appears and r stays the whole image,
        // which is what the dialog is given.
        meet.IntersectRect(*region, r);
        if (meet.Width() < 10 || meet.Height() < 10) {
            AfxMessageBox(kMsgRegionTooSmall, MB_ICONINFORMATION);
            m_bTraceRectVisible = 0;
            Invalidate();
            UpdateWindow();
        } else {
            r = meet;
        }
    }
    // After a region pick the same dialog comes back with the user's choices.
    if (m_pConvert)
        m_pConvert->fresh = 0;
    else
        m_pConvert = std::make_unique<CCvObjDlg>(c->Page(), v, GetParentFrame());
    CCvObjDlg& dialog = *m_pConvert;
    dialog.regionWidth = r.Width();
    dialog.regionHeight = r.Height();
    dialog.writeProfile = [c](const char* key, const CString& value) { c->WriteProfileString(key, value); };
    const INT_PTR result = dialog.DoModal();
    // The outline of the window's choice goes with the window.
    StopAntsTimer();
    if (result == IDOK) {
        int traced = 0;
        bool ran = false;
        {
            // This block ends before the result is judged, so the wait cursor, the run object and
            // timer 1 are gone by the time a message box can open.
            CWaitCursor wait;
            // Timer 1 shows the trace's progress while the trace lets messages through.
            const bool progress = SetTimer(kTraceProgressTimer, 500) != 0;
            CEngineRun run(v, c->Progress(), GetParentFrame(), ForgeIds::StepTrace);
            run.AllowCancel([doc] { doc->Holder().StopTrace(); });
            // The engine counts the rectangle's rows from the top.
            ran = run.Run(
                [&] {
                    traced = doc->Holder().TraceLineImage(dialog.precision, r, dialog.lineWidth >= 1 ? dialog.lineWidth : 0,
                                                          float(dialog.TraceScale()));
                },
                [doc] { doc->Holder().AbandonTrace(); });
            if (progress)
                KillTimer(kTraceProgressTimer);
        }
        const TraceFault fault = doc->Holder().LastTraceFault();
        // Tested before the fault: a run that did not complete only gives the tool back, with no
        // message from here.
        if (!ran) {
            v.toolCode = m_nSavedTool;
        } else if (!traced && fault == TraceFault::Cancelled) {
            // Cancelled: no error, the line image as it was.
            c->SetStatusPaneText(AfxLoadString(ForgeIds::MsgTraceCancelled));
            v.toolCode = m_nSavedTool;
        } else if (traced) {
            SetStage(5);
            v.toolCode = kFigureTool;
            CRect lines;
            if (doc->Engine().GetLineBoundRect(&lines)) {
                // The traced image is laid under the figures it gave.
                PlaceUnderlay(lines);
                ZoomToModelRect(0.1, FALSE, TRUE, lines);
            }
            else
                FitSheet();
            // The document is marked on this path only, so a cancelled or failed trace does not
            // mark it as modified.
            doc->SetStageModified(5, 1);
            doc->SetModifiedFlag(TRUE);
        } else {
            // The message names what the trace met and what to do about it.
            AfxMessageBox(AfxLoadString(kMsgTraceFailed) + "\n" + AfxLoadString(TraceFaultText(fault)),
                          MB_ICONEXCLAMATION);
            v.toolCode = m_nSavedTool;
        }
    } else if (result == CCvObjDlg::kPickRegion) {
        // The next rectangle dragged on the line image is traced.
        m_nSavedTool = v.toolCode;
        v.toolCode = 14;
    } else {
        v.toolCode = m_nSavedTool;
    }
    if (result != CCvObjDlg::kPickRegion)
        m_pConvert.reset();
    m_bTraceRectVisible = 0;
    InvalidateView(1);
    UpdateWindow();
    m_bLeftDown = m_bRightDown = 0;
    return int(result);
}

// From stage 3 this traces the whole image; from stage 6 it goes back to the figures already
// there, without a new trace.
void CTraceforgeView::OnTraceFigures() {
    if (m_bRealistic || Busy() != BUSY_IDLE || Stage() == 5)
        return;
    m_nUnderlayLevel = 32845;
    if (Stage() == 3) {
        TraceLineImageRegion(nullptr);
    } else if (Stage() == 6) {
        StopAntsTimer();
        SetStage(5);
        InvalidateView(1);
    }
}

// Enabled in stage 5 although the command then does nothing, so the checked item is not greyed.
void CTraceforgeView::OnUpdateTraceFigures(CCmdUI* ui) {
    const int stage = Stage();
    ui->Enable(Busy() == BUSY_IDLE && (stage == 3 || stage == 5 || stage == 6));
    ui->SetCheck(stage == 5);
}

// ---- sewing attributes ----

void CTraceforgeView::OnToSewAttributes() {
    if (m_bRealistic || Busy() != BUSY_IDLE || Stage() != 5)
        return;
    StopAntsTimer();
    EnterFigureOrSewingStage(6);
    m_nUnderlayLevel = 32845;
}

void CTraceforgeView::OnUpdateToSewAttributes(CCmdUI* ui) {
    CTraceforgeDoc* doc = GetDocument();
    const int stage = Stage();
    // Moving on from stage 5 needs line items in the engine; in stage 6 the item stays enabled to
    // show its check.
    ui->Enable(Busy() == BUSY_IDLE && (stage == 6 || (stage == 5 && doc && doc->Engine().HasLineItems())));
    ui->SetCheck(stage == 6);
}

// The outline is rebuilt on each call from the current selection and zoom, but the timer is set
// only if none is running, so a call while the outline marches just replaces the outline.
void CTraceforgeView::StartAntsTimer() {
    CTraceforgeDoc* doc = GetDocument();
    if (!doc || Stage() != 6)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    doc->Engine().BuildSelectionAnts(&dc, m_geometry.zoom);
    if (!m_bAntsTimer)
        m_bAntsTimer = SetTimer(2, 100) != 0;
}

void CTraceforgeView::RestartAntsTimer() {
    if (Stage() != 6)
        return;
    // The outline drawn before goes with the repaint; the new one marches from its first step.
    StopAntsTimer();
    InvalidateView(0);
    UpdateWindow();
    StartAntsTimer();
    CTraceforgeDoc* doc = GetDocument();
    // The first step is drawn here, so the outline shows without waiting 100 ms for the first
    // tick.
    if (doc && m_bAntsTimer) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        doc->Engine().GetAnts().Step(&dc);
    }
}

// May be called with no timer running; clearing the flag is what lets StartAntsTimer set the timer
// again.
void CTraceforgeView::StopAntsTimer() {
    if (m_bAntsTimer)
        KillTimer(2);
    m_bAntsTimer = false;
}

// Timer 1 needs only the context, so it is handled before the document is tested; ids other than 1
// and 2 go to the base class.
void CTraceforgeView::OnTimer(UINT_PTR id) {
    CTraceforgeDoc* doc = GetDocument();
    if (id == kTraceProgressTimer) {
        if (CForgeContext* c = Context())
            c->Progress().UpdateProgressText();
        return;
    }
    if (id != 2 || !doc)
        return CScrollView::OnTimer(id);
    // A tick can still arrive after the stage has changed; it ends the timer and draws nothing.
    if (Stage() != 6) {
        StopAntsTimer();
        return;
    }
    CClientDC dc(this);
    OnPrepareDC(&dc);
    doc->Engine().GetAnts().Step(&dc);
}

// ---- the select tool ----

TraceViewInfo CTraceforgeView::EngineView() const {
    TraceViewInfo info;
    info.zoom = m_geometry.zoom;
    info.clip = m_geometry.visible;
    return info;
}

// ---- the sewing order ----

void CTraceforgeView::OnSewingOrder() {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    if (!doc || !c || Busy() != BUSY_IDLE || Stage() != 6 || !HasSewnDesign())
        return;
    StopAntsTimer();
    COthc& engine = doc->Engine();
    engine.BeginSewOrder();
    CFilmDialogTF dialog(engine, GetParentFrame());
    dialog.colourOf = [c](int colour) { return c->Colours().ThreadIndexToRGB(colour); };
    dialog.pageColour = PALETTEINDEX(WORD(c->Values().pageColorIndex & 0xFFFF));
    // The frames chosen in the window are the engine's selection: its outline marches here.
    dialog.selectionChanged = [this] { RestartAntsTimer(); };
    if (CFrameWnd* frame = GetParentFrame())
        dialog.statusText = [frame](const CString& prompt) { frame->SetMessageText(prompt); };
    const INT_PTR result = dialog.DoModal();
    // The outline of the window's choice goes with the window.
    StopAntsTimer();
    if (result == IDOK) {
        // The dialog's OK gave the engine the order; the design is sewn in it from now on.
        doc->SetStageModified(5, 1);
        doc->SetModifiedFlag(TRUE);
        if (CDesignStitches* s = Stitches())
            s->MarkChanged(0);
    } else {
        engine.EndSewOrder(int(result));
    }
    InvalidateView(1);
}

void CTraceforgeView::OnUpdateSewingOrder(CCmdUI* ui) {
    ui->Enable(Busy() == BUSY_IDLE && Stage() == 6 && HasSewnDesign());
}

// ---- the stitch preview ----

bool CTraceforgeView::HasSewnDesign() {
    CTraceforgeDoc* doc = GetDocument();
    return doc && doc->Engine().HasSewnItems(true);
}

// Toggles between stages 6 and 7. Entry needs an idle program and a sewn design, while leaving
// needs the plain preview; OnRealistic calls this too, and clears m_bRealistic first when it wants
// to leave.
void CTraceforgeView::OnStitchPreview() {
    CForgeContext* c = Context();
    if (!c)
        return;
    CTraceProgramValues& v = c->Values();
    if (Stage() == 6 && v.busyState == BUSY_IDLE && HasSewnDesign()) {
        StopAntsTimer();
        // The preview has its own busy state until the way back to stage 6 restores BUSY_IDLE.
        // Commands that ask for BUSY_IDLE are kept out meanwhile, while those that refuse just
        // BUSY_RUNNING, such as the send to the editor, still work.
        v.busyState = BUSY_PREVIEW;
        v.designStage = 7;
        EnableStampWindow(FALSE);
        BuildPreviewStitches();
    } else if (Stage() == 7 && !m_bRealistic) {
        // The cache is dropped on leaving, since the design can change in stage 6 and the next
        // preview must build its stitches anew.
        if (CDesignStitches* s = Stitches())
            s->DiscardCache();
        v.designStage = 6;
        v.busyState = BUSY_IDLE;
        EnableStampWindow(TRUE);
        InvalidateView(1);
        UpdateWindow();
        StartAntsTimer();
    } else {
        return;
    }
    // Cleared on both ways through, so OnRealistic must set it after this call, not before.
    m_bRealistic = 0;
    InvalidateView(1);
    UpdateWindow();
}

void CTraceforgeView::BuildPreviewStitches() {
    CForgeContext* c = Context();
    CDesignStitches* stitches = Stitches();
    if (!c || !stitches || stitches->HasCache())
        return;
    // The stitches are made once, here, under the progress window; the paints take them from the
    // cache, and the message of objects left out comes once, as the first paint would give it.
    int failed = 0;
    CSew* sew = nullptr;
    {
        CWaitCursor wait;
        CEngineRun run(c->Values(), c->Progress(), GetParentFrame(), ForgeIds::StepStitches);
        run.Run([&] { sew = stitches->BuildDesignSew(CDesignStitches::kNaturalScale, &failed); },
                [stitches] { stitches->DiscardCache(); });
    }
    if (sew && failed)
        AfxMessageBox(kMsgObjectFailed, MB_ICONEXCLAMATION);
}

void CTraceforgeView::OnUpdateStitchPreview(CCmdUI* ui) {
    const int stage = Stage();
    // Only BUSY_RUNNING greys the item: BUSY_PREVIEW must not, or this command could not lead back
    // out of stage 7.
    ui->Enable(Busy() != BUSY_RUNNING && (stage == 6 || stage == 7) && HasSewnDesign());
    ui->SetCheck(stage == 7 && !m_bRealistic);
}

void CTraceforgeView::DrawStitchStage(CDC* dc) {
    CTraceforgeDoc* doc = GetDocument();
    CForgeContext* c = Context();
    CDesignStitches* stitches = Stitches();
    if (!doc || !c || !stitches)
        return;
    DrawFigureStage(dc, false, false);
    // Asked before BuildDesignSew, which may fill the cache. With a cache already there, the
    // stitches were made earlier and so was the message, which must not return with each repaint.
    const bool cached = stitches->HasCache();
    int failed = 0;
    CSew* sew = nullptr;
    try {
        sew = stitches->BuildDesignSew(CDesignStitches::kNaturalScale, &failed);
    } catch (const std::bad_alloc&) {
        // A paint must not end the program: the preview stays empty.
        stitches->DiscardCache();
        AfxMessageBox(kMsgNoMemory, MB_ICONSTOP);
        return;
    }
    if (failed && !cached)
        AfxMessageBox(kMsgObjectFailed, MB_ICONEXCLAMATION);
    if (!sew || sew->GetSize() == 0)
        return;
    // Stitches are in tenths of a millimetre, half the model's units.
    const int saved = dc->SaveDC();
    // 1000 logical units become 2 * zoom pixels. At a zoom of 500 a tenth of a millimetre is one
    // pixel, so a stitch at 300 lands at 300 minus the scroll; at a zoom of 250 it lands at 150
    // minus the scroll. MM_ANISOTROPIC comes first because Windows ignores the extent calls in the
    // fixed mapping modes.
    const CPoint scroll = GetDeviceScrollPosition();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(1000, 1000);
    dc->SetViewportExt(2 * m_geometry.zoom, 2 * m_geometry.zoom);
    dc->SetViewportOrg(-scroll.x, -scroll.y);
    if (m_bRealistic) {
        int lineWidth = 5, contrast = 5, brightness = 5;
        c->Application().GetRealisticValues(lineWidth, contrast, brightness);
        const std::unique_ptr<RealisticRenderInput> input = BuildRenderInput(
            *sew, c->ColData(), dc->GetSafeHdc(), lineWidth, contrast, brightness, c->Values().pageColorIndex);
        if (!input || !TR_DrawRealistically(&input->parameter)) {
            // Restored on this path too, so the caller gets its DC back without the stitch
            // scaling.
            dc->RestoreDC(saved);
            AfxMessageBox(kMsgNoMemory, MB_ICONSTOP);
            return;
        }
    } else {
        sew->Draw(dc, 1, 1, 0, &c->ColData(), 0, 0.0f, 0, 0, 0, 0);
    }
    dc->RestoreDC(saved);
}

// In stage 6 this enters the preview and then turns it realistic. In stage 7 it either switches
// the plain preview to realistic, with no change of stage or cache, or leaves a realistic preview
// for stage 6.
void CTraceforgeView::OnRealistic() {
    CForgeContext* c = Context();
    if (!c)
        return;
    CTraceProgramValues& v = c->Values();
    if (Stage() == 6 && v.busyState == BUSY_IDLE && HasSewnDesign()) {
        OnStitchPreview();
        m_bRealistic = 1;
    } else if (Stage() == 7 && m_bRealistic) {
        m_bRealistic = 0;
        OnStitchPreview();
    } else if (Stage() == 7) {
        m_bRealistic = 1;
    } else {
        return;
    }
    // The options window goes with the realistic preview.
    if (!m_bRealistic)
        SendMessage(ForgeIds::VmCloseRealisticOptions, 0);
    InvalidateView(1);
    UpdateWindow();
}

// ---- the realistic preview's options ----

void CTraceforgeView::PrepareRealisticOptions(CRealSimuOptDialog& dialog) {
    // The same setup serves the modal and the modeless window. The lambdas copy the application
    // pointer, which may be null, so they test it on each call.
    CForgeContext* c = Context();
    IForgeApplication* app = c ? &c->Application() : nullptr;
    dialog.m_bTracing = true;
    if (app)
        app->GetRealisticValues(dialog.m_nLineWidth, dialog.m_nContrast, dialog.m_nBrightness);
    dialog.writeProfile = [app](const char* section, const char* key, int value) {
        if (app)
            app->StoreProfileInt(section, key, value);
    };
    dialog.applyValues = [app](int lineWidth, int contrast, int brightness) {
        if (app)
            app->SetRealisticValues(lineWidth, contrast, brightness);
    };
    dialog.repaint = [this] {
        InvalidateView(1);
        UpdateWindow();
    };
    // Posted, not sent, so that the window is destroyed after the dialog's own handler has
    // returned.
    dialog.closeModeless = [this] { PostMessage(ForgeIds::VmCloseRealisticOptions, 0); };
}

// In the realistic preview the window is modeless, one at a time, and its repaint callback redraws
// the stitches behind it; in stage 6 it is modal and lives on the stack.
void CTraceforgeView::OnRealisticOptions() {
    if (m_bRealistic && Stage() == 7) {
        if (m_pOptions)
            return;
        auto dialog = std::make_unique<CRealSimuOptDialog>(GetParentFrame());
        PrepareRealisticOptions(*dialog);
        if (!dialog->Create(CRealSimuOptDialog::IDD, GetParentFrame()))
            return;
        dialog->ShowWindow(SW_SHOW);
        m_pOptions = std::move(dialog);
        return;
    }
    if (Stage() != 6 || Busy() != BUSY_IDLE)
        return;
    CRealSimuOptDialog dialog(GetParentFrame());
    PrepareRealisticOptions(dialog);
    dialog.m_bModal = 1;
    if (m_onRealisticOptions)
        m_onRealisticOptions(dialog);
    dialog.DoModal();
}

void CTraceforgeView::OnUpdateRealisticOptions(CCmdUI* ui) {
    ui->Enable((m_bRealistic && Stage() == 7 && !m_pOptions) || (Stage() == 6 && Busy() == BUSY_IDLE));
}

LRESULT CTraceforgeView::OnCloseRealisticOptions(WPARAM keep, LPARAM) {
    // A wParam of 1 leaves the window open; the calls in this view pass 0.
    if (keep == 1 || !m_pOptions)
        return 0;
    // Moved out first, so a second close message during DestroyWindow finds nothing to do; the
    // object is freed on return.
    std::unique_ptr<CRealSimuOptDialog> dialog = std::move(m_pOptions);
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    return 0;
}

void CTraceforgeView::OnUpdateRealistic(CCmdUI* ui) {
    const int stage = Stage();
    ui->Enable(Busy() != BUSY_RUNNING && (stage == 6 || stage == 7) && HasSewnDesign());
    ui->SetCheck(stage == 7 && m_bRealistic);
}

// ---- the editor ----

void CTraceforgeView::OnSendToEditor() {
    if (Busy() == BUSY_RUNNING || (Stage() != 6 && Stage() != 7) || !HasSewnDesign())
        return;
    if (CForgeContext* c = Context(); c && c->Frame().sendDesignToEditor)
        c->Frame().sendDesignToEditor();
}

void CTraceforgeView::OnUpdateSendToEditor(CCmdUI* ui) {
    ui->Enable(Busy() != BUSY_RUNNING && (Stage() == 6 || Stage() == 7) && HasSewnDesign());
}

LRESULT CTraceforgeView::OnExtent(WPARAM, LPARAM) {
    // Reset first, so a return without an extent leaves the corner at the origin instead of at the
    // value of an earlier call.
    m_ptExtentCorner = CPoint(0, 0);
    CDesignStitches* stitches = Stitches();
    if (!stitches || Busy() == BUSY_RUNNING || (Stage() != 6 && Stage() != 7))
        return 0;
    CRect rect;
    int result = 0;
    try {
        result = DesignHandOff::GetDesignExtent(*stitches, rect);
    } catch (const std::bad_alloc&) {
        stitches->DiscardCache();
        return 0;
    }
    if (result == 2)
        return -1;
    if (result != 1)
        return 0;
    m_ptExtentCorner = rect.TopLeft();
    // Height goes in the high 16 bits and width in the low 16: 300 high and 500 wide gives 300 *
    // 65536 + 500 = 19661300. The mask keeps a large width from running into the height.
    return LRESULT(DWORD(rect.Height()) << 16 | (DWORD(rect.Width()) & 0xFFFF));
}

LRESULT CTraceforgeView::OnWriteBlock(WPARAM wParam, LPARAM lParam) {
    // lParam carries a pointer to the caller's vector, so the message works only within this
    // process and while the sender waits, as with SendMessage.
    auto* block = reinterpret_cast<std::vector<unsigned char>*>(lParam);
    CDesignStitches* stitches = Stitches();
    CForgeContext* c = Context();
    if (!block || !stitches || !c || Busy() == BUSY_RUNNING || (Stage() != 6 && Stage() != 7))
        return 0;
    CMemFile file(4096);
    int written = 0;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        written = DesignHandOff::WriteDesignForHoopdesk(*stitches, ar, int(wParam), c->ColData(), m_handOffColours);
        // Close writes out what the archive still buffers. It stands inside the try, so an
        // exception at this last step is handled like one during the write.
        ar.Close();
    } catch (const std::exception&) {
        written = 0;
        // Nothing half-made is kept: the stitch cache and the hand-off colours both go, so a later
        // call starts anew.
        stitches->DiscardCache();
        DesignHandOff::ClearHandoffColors(m_handOffColours);
    }
    // The caller's vector is still untouched here; it is resized only once the whole design has
    // been written.
    if (!written)
        return 0;
    const ULONGLONG size = file.GetLength();
    block->resize(size_t(size));
    file.SeekToBegin();
    if (size)
        file.Read(block->data(), UINT(size));
    return 1;
}
