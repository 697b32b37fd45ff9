// The stamp attribute window of the stamp tools: the editor's stamp dialog over the tracing
// engine's stamp template and current stamp.
#include "tracer/view/TraceforgeView.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/engine/top/Othc.h"

#include "editor/ui/dialogs/stamp/StpAttrDlg.h"

namespace {

// Sizes in tenths of a millimetre, as the engine keeps its stamps.
class CForgeStampHost : public IStampDialogHost {
public:
    // The host keeps a reference to the view and no stamp data of its own, so the view must
    // outlive it; the dialog receives the host through the unique_ptr made in OpenStampWindow.
    CForgeStampHost(CTraceforgeView& view, std::function<void()> applied) : m_view(view), m_applied(std::move(applied)) {}

    // A systemUnit of 1 gives 1; any other value, or no context, gives 0.
    int Unit() const override {
        CForgeContext* c = m_view.Context();
        return c && c->Values().systemUnit == 1 ? 1 : 0;
    }
    // Without a document the four outputs are left as the caller passed them, so they need values
    // before the call.
    void GetPlacingStamp(CTilePat& pattern, int& width, int& height, int& angle) const override {
        if (COthc* engine = Engine()) {
            const CStampInfo& stamp = engine->GetStampTemplate();
            pattern = stamp.m_TilePat;
            width = stamp.m_nWidth;
            height = stamp.m_nHeight;
            angle = stamp.m_nAngle;
        }
    }
    void SetPlacingStamp(const CTilePat& pattern, int width, int height, int angle) override {
        if (COthc* engine = Engine())
            engine->SetStampTemplate(pattern, width, height, angle);
    }
    // The placing cursor reads the engine's template.
    void SetPlacingHasPattern(BOOL) override {}
    // A negative index means that no stamp is current, and it is tested before GetCurStamp is
    // called. In that case the pattern is emptied but the sizes and the angle stay untouched, so
    // read them only after TRUE.
    BOOL GetCurrentStamp(CTilePat& pattern, int& width, int& height, int& angle) const override {
        COthc* engine = Engine();
        if (!engine || engine->GetCurStampIndex() < 0) {
            pattern = CTilePat();
            return FALSE;
        }
        const CStampInfo& stamp = engine->GetCurStamp();
        pattern = stamp.m_TilePat;
        width = stamp.m_nWidth;
        height = stamp.m_nHeight;
        angle = stamp.m_nAngle;
        return TRUE;
    }
    void ApplyToCurrentStamp(const CTilePat& pattern, int width, int height, int angle) override {
        COthc* engine = Engine();
        // m_applied marks the figures modified and repaints, so it runs only when the engine
        // reports that it took the change.
        if (engine && engine->SetStampPattern(pattern, width, height, angle))
            m_applied();
    }
    // The engine asks the window through the program's context, which the view fills.
    void AttachDialog(IStampToolDialog*) override {}

private:
    // Looked up on each call, so the host holds no engine pointer that could outlast its document.
    COthc* Engine() const {
        CTraceforgeDoc* doc = m_view.GetDocument();
        return doc ? &doc->Engine() : nullptr;
    }
    CTraceforgeView& m_view;
    std::function<void()> m_applied;
};

} // namespace

void CTraceforgeView::OpenStampWindow(int mode) {
    if (m_pStampDlg) {
        m_pStampDlg->SetMode(mode);
        return;
    }
    CForgeContext* c = Context();
    if (!c)
        return;
    IForgeApplication* app = &c->Application();
    CStpAttrDlg::Settings settings;
    settings.get = [app](LPCTSTR key) { return app->ProfileString(ForgeIds::Section, key, ""); };
    settings.set = [app](LPCTSTR key, const CString& value) { app->StoreProfileString(ForgeIds::Section, key, value); };
    app->GetInstallFolder(settings.installFolder);
    app->GetDocumentsFolder(settings.userDataFolder, TRUE);
    settings.dialogId = ForgeIds::DlgStamp;
    settings.browseIcon = 7001;
    settings.millimetresText = 514;
    settings.inchesText = 515;
    settings.noPatternsText = 309;
    settings.closeMessage = ForgeIds::VmCloseStamp;
    settings.angleEdit = ForgeIds::StampAngleEdit;
    settings.angleSpin = ForgeIds::StampAngleSpin;
    settings.dialPlace = ForgeIds::StampDialPlace;
    settings.applyButton = ForgeIds::StampApply;
    settings.patternList = ForgeIds::StampPatternList;
    settings.patternScroll = ForgeIds::StampPatternScroll;
    settings.dialMessage = ForgeIds::StampDialTurned;
    settings.maxSize = ForgeIds::StampMaxSize;
    // The tracer's texts hold no tips for the greyed fields and Apply.
    settings.noPatternsTip = settings.noStampTip = settings.unchangedTip = 0;
    auto applied = [this] {
        FiguresModified(1);
        InvalidateView(1);
    };
    // Where the user left the window last, else beside the main window.
    const bool placed = !settings.get("StampDlgPos").IsEmpty();
    auto* dialog = new CStpAttrDlg(mode, std::make_unique<CForgeStampHost>(*this, applied), this, settings);
    // m_pStampDlg is still null here, so a failed creation leaves the view ready for another try.
    if (!dialog->CreateDialogWindow()) {
        delete dialog;
        return;
    }
    if (!placed)
        PlaceToolWindow(*dialog);
    m_pStampDlg = dialog;
    // These callbacks hold the bare dialog pointer, so they must be cleared before the dialog is
    // destroyed; CloseStampWindow does this. The first answers true only in editing mode, not
    // whenever the window is open.
    c->stampDialogLoaded = [dialog] { return dialog->Core().m_nMode == CStpAttrDlgCore::kEditing; };
    c->validateStampDialog = [dialog] { return dialog->ValidateData(FALSE, TRUE) != FALSE; };
    c->stampDialogValues = [dialog](CTilePat& pattern, int& width, int& height, int& angle) {
        dialog->Core().GetStampValues(pattern, width, height, angle);
    };
    dialog->ShowWindow(SW_SHOW);
}

// False means that ValidateData refused the input and the window stays open with its callbacks in
// place; a window that is not open counts as closed.
bool CTraceforgeView::CloseStampWindow(bool save) {
    if (!m_pStampDlg)
        return true;
    if (save && !m_pStampDlg->ValidateData(FALSE, TRUE))
        return false;
    if (CForgeContext* c = Context()) {
        c->stampDialogLoaded = nullptr;
        c->validateStampDialog = nullptr;
        c->stampDialogValues = nullptr;
    }
    // The member is cleared before Destroy, so a call that comes back into the view meanwhile
    // finds no window.
    CStpAttrDlg* dialog = m_pStampDlg;
    m_pStampDlg = nullptr;
    dialog->Destroy();
    return true;
}

void CTraceforgeView::RefreshStampWindow() {
    if (m_pStampDlg)
        m_pStampDlg->UpdateFromView();
}

void CTraceforgeView::EnableStampWindow(BOOL enable) {
    if (m_pStampDlg && m_pStampDlg->GetSafeHwnd())
        m_pStampDlg->EnableWindow(enable);
}

void CTraceforgeView::StampWindowUnit() {
    CForgeContext* c = Context();
    if (m_pStampDlg && c)
        m_pStampDlg->SetUnit(c->Values().systemUnit);
}

// Closing by message skips validation, so input that ValidateData would refuse does not hold the
// window open.
LRESULT CTraceforgeView::OnCloseStampWindow(WPARAM, LPARAM) {
    CloseStampWindow(false);
    return 0;
}
