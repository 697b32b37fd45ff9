// The editor's assembly: every part of the program, chosen and connected here once and handed to
// the application. A new subsystem adds its line here: its document and view classes, its panes,
// its ribbon element classes, its dialogs.
#include "editor/ui/frame/program/EditorAssembly.h"
#include "editor/ui/frame/WaitingSeams.h"
#include "editor/ui/frame/program/SewingOrderParts.h"
#include "editor/ui/frame/program/SimulatorPaneParts.h"
#include "editor/ui/frame/program/TextInputParts.h"
#include "editor/ui/frame/program/ViewDesignProperty.h"
#include "editor/ui/frame/program/ViewNameDrop.h"
#include "editor/ui/frame/program/ViewTemplates.h"

#include "editor/ui/attributes/colours/ColorSelectButton.h"
#include "editor/ui/attributes/colours/EditChartDlg.h"
#include "editor/ui/attributes/colours/EditorColorTabHost.h"
#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/attributes/colours/ThreadRibbonButton.h"
#include "editor/ui/attributes/pane/EditorSewAttrHost.h"
#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/panels/SewAttrView.h"
#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"
#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/attributes/textattr/EditorTextAttrHost.h"
#include "editor/ui/attributes/textattr/TabTextAttr.h"
#include "shared/controls/MyRibbonSlider.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/stamp/StpAttrDlg.h"
#include "editor/ui/view/HoopdeskStampHost.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/document/MyDocManager.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/program/ViewImageDialogs.h"
#include "editor/ui/frame/program/ViewWizards.h"
#include "shared/reference/ReferenceWindow.h"
#include "editor/ui/frame/rulers/RulerBar.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/StitchBlockConverter.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/model/services/FrameIds.h"
#include "editor/model/services/SewOrderElement.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/parts/ViewFrame.h"
#include "editor/ui/view/tools/CurveToolFactory.h"
#include "editor/ui/view/tools/PunchToolFactory.h"
#include "editor/ui/view/tools/SelSizeDlg.h"
#include "editor/ui/view/tools/ShapeToolFactory.h"
#include "editor/ui/view/tools/StampTool.h"
#include "editor/ui/view/tools/ZoomNumSetDlg.h"

#include "editor/model/services/DesignServices.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/Styles.h"

namespace {

// The font services with their TrueType conversions shown on the main frame's progress.
class CFrameFontServices : public CFontServices {
public:
    // The base class is built before m_Progress exists, so the progress object is handed over in
    // the body, when both are complete.
    CFrameFontServices(const CString& installFolder, const CString& userDataFolder, IDesignApplication& host)
        : CFontServices(installFolder, userDataFolder), m_Progress(host) {
        SetProgress(&m_Progress);
        SetApplication(&host);
    }

private:
    // Destroyed before the base class, which has been given its address: the base destructor must
    // not report progress.
    CHostTrueTypeProgress m_Progress;
};

// The sewing-attribute pane as the frame reaches it.
class CEditorSewAttrPane : public CTabSewAttr, public ISewAttrPane {
public:
    using CTabSewAttr::CTabSewAttr;
    // A second call keeps the view of the first, because a new one is made only while Core().View
    // is empty. The view is set before the base initialisation runs, so the base starts with its
    // view in place.
    void Initialize() override {
        // The attribute view with its panels; its window owns it.
        if (!Core().View)
            SetView(new CSewAttrView(this));
        CTabSewAttr::Initialize();
    }
    // The override answers both the tab class and the ISewAttrPane interface. The call must stay
    // qualified: without the class name it would call this override again and recurse without end.
    // The same holds for OnUnitChanged.
    void UpdateFromSelection(BOOL reloadDefaults, BOOL clearDirty) override {
        CTabSewAttr::UpdateFromSelection(reloadDefaults, clearDirty);
    }
    void OnUnitChanged() override { CTabSewAttr::OnUnitChanged(); }
};

// What the pane reaches of the frame. The sewing-order window gives no selection until its
// adapter of ISewAttrSelection lands with it.
SewAttrFrameHooks SewAttrFrame() {
    // The frame and the application are looked up at each call instead of being captured as
    // pointers. A hook that runs before the main window exists, or after it has gone, then gets
    // null and falls back to its default.
    const auto frame = [] { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); };
    const auto app = [] { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); };
    // The small lookups are captured by value here and in the hooks. The hooks are called after
    // this function has returned, when a reference to its locals would dangle.
    const auto view = [app] {
        CHoopdeskApp* a = app();
        return a ? a->GetEditingView() : nullptr;
    };
    SewAttrFrameHooks hooks;
    hooks.contextFlags = [frame] {
        SewAttrContextFlags flags;
        if (CMainFrame* f = frame()) {
            const CMainFrame::CContextFlags& c = f->GetContextFlags();
            // The nine flags are assigned by position, so their order here must match the order
            // SewAttrContextFlags expects. Without a frame the flags keep their initial values.
            flags = {c.punch, c.shapeLine,    c.shapeRegion,    c.textLine, c.textRegion,
                     c.text,  c.monogramLine, c.monogramRegion, c.monogram};
        }
        return flags;
    };
    // The editing view is reached through its interface, but the selection belongs to
    // CHoopdeskView; another kind of view, or none, gives null, meaning no selection.
    hooks.viewSelection = [view]() -> ISewAttrSelection* {
        auto* v = dynamic_cast<CHoopdeskView*>(view());
        return v ? &v->GetSewAttrSelection() : nullptr;
    };
    // The adapter is made once, while the hooks are being filled, and is held by the lambda's
    // capture. Each call checks that the sewing-order pane is there and hands out the same
    // adapter, which stays owned by the hook.
    hooks.windowSelection = [window = MakeSewingOrderSewAttrSelection()]() -> ISewAttrSelection* {
        return FrameSewingOrderPane() ? window.get() : nullptr;
    };
    hooks.viewUnit = [view] {
        IEditingView* v = view();
        return v ? v->GetUnit() : 0;
    };
    hooks.languageId = [app] {
        CHoopdeskApp* a = app();
        return a ? a->GetObjectHost().GetLanguageID() : 0;
    };
    hooks.invalidateView = [view](BOOL referenceWindow, const RECT* rect) {
        if (IEditingView* v = view())
            v->InvalidateViewRect(referenceWindow, rect);
    };
    hooks.updateRegionSewControls = [frame](BOOL off) {
        if (CMainFrame* f = frame())
            f->UpdateRegionSewControlsFromSelection(off);
    };
    // A cross cast from one interface of the view to another. dynamic_cast of a null view gives
    // null, so the one test covers both a missing view and a view without IEditingSelection.
    hooks.focusToView = [view] {
        if (auto* selection = dynamic_cast<IEditingSelection*>(view()))
            selection->SetFocusToView();
    };
    // The frame and the view are tested separately: the ribbon and the panes are refreshed if
    // there is a frame, and the view is invalidated even if there is none. The null rectangle
    // names no particular area.
    hooks.clearSelectionAndRefresh = [frame, view] {
        if (CMainFrame* f = frame()) {
            f->UpdateRibbonContext(FALSE);
            f->RefreshPanes(7);
        }
        if (IEditingView* v = view())
            v->InvalidateViewRect(FALSE, nullptr);
    };
    hooks.paneBackColor = [] { return GetPaneBackColor(); };
    // With no application the returned string stays empty; callers get no other sign that the
    // folder is unknown.
    hooks.installFolder = [app] {
        CString folder;
        if (CHoopdeskApp* a = app())
            a->GetInstallFolder(folder);
        return folder;
    };
    hooks.userDataFolder = [app] {
        CString folder;
        if (CHoopdeskApp* a = app())
            a->GetUserDataFolder(folder);
        return folder;
    };
    return hooks;
}

// The thread colour tab and the ribbon's thread buttons as the frame reaches them.
class CEditorColorPane : public CTabColor, public IColorPane {
public:
    using CTabColor::CTabColor;
    // The interface uses its own name, InitializePane, for the tab's Initialize. The other three
    // overrides share their names with the tab's methods and therefore need the qualified call to
    // avoid calling themselves.
    void InitializePane() override { CTabColor::Initialize(); }
    void UpdateFromSelection() override { CTabColor::UpdateFromSelection(); }
    void ReloadChartList() override { CTabColor::ReloadChartList(); }
    void SetColorTarget(BOOL line) override { CTabColor::SetColorTarget(line); }
};

// A ribbon button that the frame can also address through IThreadColorButton, without knowing the
// concrete class. The constructor with arguments serves makeThreadButton; the default one serves
// creation through the runtime class.
class CEditorThreadButton : public CThreadRibbonButton, public IThreadColorButton {
    // With this macro and its partner below, an object created from the button's runtime class is
    // again a CEditorThreadButton. Without them the runtime class would be that of
    // CThreadRibbonButton, and the created object would lack IThreadColorButton.
    DECLARE_DYNCREATE(CEditorThreadButton)
public:
    CEditorThreadButton() = default;
    CEditorThreadButton(UINT id, LPCTSTR text, int smallImage, int largeImage)
        : CThreadRibbonButton(id, text, smallImage, largeImage) {}
    void SetColor(COLORREF color) override { CThreadRibbonButton::SetColor(color); }
    void SetColors(COLORREF first, COLORREF second) override { CThreadRibbonButton::SetColors(first, second); }
};
IMPLEMENT_DYNCREATE(CEditorThreadButton, CThreadRibbonButton)

std::unique_ptr<CPaneDialog> MakeColorPane() {
    // The colour buttons of every dialog share the application's 16 custom colours.
    if (auto* a = dynamic_cast<CHoopdeskApp*>(AfxGetApp()))
        SetPaletteCustomColors(&a->m_crCustomColors);
    // As in SewAttrFrame, the hooks below keep no frame or application pointer but look it up at
    // each call, and answer null, 0 or FALSE when it is missing.
    const auto frame = [] { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); };
    const auto app = [] { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); };
    ColorTabFrameHooks hooks;
    hooks.tools = [app]() -> IEditorTools* {
        CHoopdeskApp* a = app();
        return a ? &a->GetTools() : nullptr;
    };
    hooks.document = [app]() -> IEditorDocument* {
        CHoopdeskApp* a = app();
        return a ? a->GetEditorDocument() : nullptr;
    };
    hooks.view = [app]() -> IEditingView* {
        CHoopdeskApp* a = app();
        return a ? a->GetEditingView() : nullptr;
    };
    // The frame holds the window as a plain CDockablePane. It is offered as a sewing order only
    // when its window has been created and the object implements the interface.
    hooks.sewingOrder = [frame]() -> ISewingOrderWindow* {
        CMainFrame* f = frame();
        CDockablePane* window = f ? f->GetSewingOrderWindow() : nullptr;
        return window && window->GetSafeHwnd() ? dynamic_cast<ISewingOrderWindow*>(window) : nullptr;
    };
    // The design's sewing order, each part marked as the editing view selects it (its object, or
    // the part itself among the selected stitch parts), so that the design colour list marks the
    // selection's colours.
    hooks.designOrder = [frame, app](std::vector<ColorTabOrderElement>& elements) {
        // The parts come from the frame's active document while the selection marks come from the
        // application's editing view. When there is no editing view the elements are still listed,
        // with both marks off.
        CMainFrame* f = frame();
        auto* document = f ? dynamic_cast<CHoopdeskDoc*>(f->GetActiveDocument()) : nullptr;
        if (!document)
            return;
        CHoopdeskApp* a = app();
        const auto* v = a ? dynamic_cast<const CHoopdeskView*>(a->GetEditingView()) : nullptr;
        const CSewOrderList* parts = v ? &v->GetSelectedStitchParts() : nullptr;
        const CSewOrderList& order = document->GetSewOrderList();
        // GetNext returns the current element and moves pos on, so the continue below goes to the
        // next element and cannot loop on the same one.
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = order.GetNext(pos);
            // Must come before the object is used: an element without an object has no part colour
            // to read. Elements that are not present are left out of the colour list as well.
            if (!element.m_pObject || !element.IsPresent())
                continue;
            // The two marks are kept apart: a part can be selected by itself among the stitch
            // parts, or through its whole object.
            const BOOL partSelected = parts && parts->Find(element) != nullptr;
            const BOOL objectSelected = v && v->IsSelected(element.m_pObject);
            elements.push_back({int(element.m_pObject->GetPartColor(element.m_nPart)), partSelected, objectSelected, FALSE});
        }
    };
    hooks.applyThreadColor = [frame](int part, int id) {
        if (CMainFrame* f = frame())
            f->ApplyThreadColor(part, id);
    };
    hooks.setCurrentPartColor = [frame](int bit, int id) {
        CMainFrame* f = frame();
        if (!f)
            return;
        // Each bit names one colour target, and the value is compared as a whole, not tested bit
        // by bit. 4 sets the monogram line; 3, which combines 1 and 2, matches no case and changes
        // nothing. A caller with several targets has to call once for each.
        switch (bit) {
        case 1: f->SetTextLineColor(id); break;
        case 2: f->SetTextRegionColor(id); break;
        case 4: f->SetMonogramLineColor(id); break;
        case 8: f->SetMonogramRegionColor(id); break;
        case 16: f->SetSmallTextRegionColor(id); break;
        case 32: f->SetPunchColor(id); break;
        case 64: f->SetLineColor(id); break;
        case 128: f->SetRegionColor(id); break;
        case 256: f->SetRegionColor2(id); break;
        default: break;
        }
    };
    hooks.refreshPanes = [frame](int mask, BOOL first, BOOL second) {
        if (CMainFrame* f = frame())
            f->RefreshPanes(mask, first, second);
    };
    // True for selected stitch parts; a selection made of whole objects does not count here.
    hooks.viewHasPartSelection = [app] {
        CHoopdeskApp* a = app();
        const auto* v = a ? dynamic_cast<const CHoopdeskView*>(a->GetEditingView()) : nullptr;
        return v && !v->GetSelectedStitchParts().IsEmpty();
    };
    ColorTabEnvironment environment;
    environment.colData = [app]() -> CColData* {
        CHoopdeskApp* a = app();
        return a ? &a->m_ColData : nullptr;
    };
    environment.languageId = [app] {
        CHoopdeskApp* a = app();
        return a ? a->GetObjectHost().GetLanguageID() : 0;
    };
    environment.systemChartImages = [app](int chart) -> CImageList* {
        CHoopdeskApp* a = app();
        // The sign is tested before the cast, since a negative chart cast to size_t would become a
        // huge index. With three lists, charts 0 to 2 pass and 3 gives null.
        if (!a || chart < 0 || size_t(chart) >= a->m_phSysChartImageLists.size())
            return nullptr;
        // The application keeps the image list; the caller receives a plain pointer and must not
        // delete it.
        return a->m_phSysChartImageLists[size_t(chart)].get();
    };
    environment.paneBackColor = [] { return GetPaneBackColor(); };
    environment.paneBrush = [] { return GetPaneBackgroundBrush(); };
    // Ownership is nested: the pane takes the host and the environment, and the host takes the
    // hooks. After the two moves the local hooks and environment must not be used again.
    return std::make_unique<CEditorColorPane>(std::make_unique<CEditorColorTabHost>(std::move(hooks)),
                                              std::move(environment));
}

// Builds the text attribute tab from hooks that look the application and view up at call time. The
// language is the exception, being a plain number read while the tab is made.
std::unique_ptr<CPaneDialog> MakeTextAttrPane() {
    const auto app = [] { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); };
    TextAttrFrameHooks hooks;
    hooks.tools = [app]() -> IEditorTools* {
        CHoopdeskApp* a = app();
        return a ? &a->GetTools() : nullptr;
    };
    hooks.view = [app]() -> IEditingView* {
        CHoopdeskApp* a = app();
        return a ? a->GetEditingView() : nullptr;
    };
    // Several hooks need methods of CHoopdeskView that the IEditingView interface does not offer
    // here, so they share this lookup, which gives null for no view or another kind of view.
    const auto editingView = [app]() -> CHoopdeskView* {
        CHoopdeskApp* a = app();
        return a ? dynamic_cast<CHoopdeskView*>(a->GetEditingView()) : nullptr;
    };
    // FALSE means that nothing was read. Without a view the reading is not touched, so the caller
    // must not take its contents as the selection's attributes.
    hooks.readSelection = [editingView](TextAttrReading& reading) {
        const CHoopdeskView* v = editingView();
        return v && v->GetSelectionTextAttrs(reading);
    };
    hooks.applySelection = [editingView](const TextAttrApplication& application) {
        if (CHoopdeskView* v = editingView())
            v->ApplyTextAttrs(application);
    };
    // Both pointers are tested before kind is dereferenced; the view is asked only when there is
    // somewhere to put the answer.
    hooks.selectionDeformKind = [editingView](int* kind) {
        const CHoopdeskView* v = editingView();
        return v && kind && v->GetSelectionDeformKind(*kind);
    };
    // The default rate depends on the deform kind alone, so this hook needs neither a view nor an
    // application.
    hooks.defaultDeformRate = [](int kind) { return CEmbDText::GetDefaultDeformRate(kind); };
    // New monograms take the shifts while the monogram tool is current.
    hooks.monogramFlag = [app] {
        CHoopdeskApp* a = app();
        return a && a->GetTools().GetCurrentTool() == TextAttrRules::ToolMonogram;
    };
    hooks.selectionChanged = [] {
        if (auto* f = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            f->OnSelectionChanged();
    };
    // Asks the document behind the view, because the name-drop list is the design's. Any step
    // missing on the way counts as having no name fields.
    hooks.hasNameFields = [editingView] {
        const CHoopdeskView* v = editingView();
        const CHoopdeskDoc* document = v ? v->GetHoopdeskDoc() : nullptr;
        return document && !document->m_NameDropList.IsEmpty();
    };
    hooks.runNameDrop = [editingView] {
        if (CHoopdeskView* v = editingView())
            v->RunNameDrop();
    };
    TextAttrEnvironment environment;
    environment.paneBrush = [] { return GetPaneBackgroundBrush(); };
    CHoopdeskApp* a = app();
    // Read once: a later language change does not reach this tab through this value. The colour
    // pane differs, since its languageId hook asks the application at each call.
    const int language = a ? a->GetObjectHost().GetLanguageID() : 0;
    auto tab = std::make_unique<CTabTextAttr>(std::make_unique<CEditorTextAttrHost>(std::move(hooks)),
                                              std::move(environment), language, [] { return GetPaneBackColor(); });
    // The text input host is attached before the tab is returned, so the frame receives a tab that
    // can already start text input.
    tab->SetTextInputHost(MakeTextInputHost());
    return tab;
}

// The frame's side of the editing view's seam: what the main frame, its windows and the
// application answer. What waits for a subsystem not built yet is in the table of waiting seams
// (WaitingSeams.cpp), whose commands say so.
class CFrameViewSide : public IViewFrame {
public:
    CWnd* GetMainWindow() override { return AfxGetMainWnd(); }
    // Without an application the caller's default comes back, the same answer as for a key that
    // has not been stored.
    int GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? int(app->GetProfileInt(section, key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt(section, key, value);
    }
    // The three values travel together. With no application the base class fills them in, so the
    // caller gets a full set and not untouched variables.
    void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) override {
        if (CHoopdeskApp* a = App()) {
            lineWidth = a->m_nRSLineWidth;
            contrast = a->m_nRSContrast;
            brightness = a->m_nRSBrightness;
        } else {
            IViewFrame::GetRealisticValues(lineWidth, contrast, brightness);
        }
    }
    BOOL HasRealisticOptions() override { return Frame() && Frame()->HasRealisticOptions(); }
    void OpenRealisticOptions(int lineWidth, int contrast, int brightness) override {
        if (CMainFrame* frame = Frame())
            frame->OpenRealisticOptions(lineWidth, contrast, brightness);
    }
    void CloseRealisticOptions() override {
        if (CMainFrame* frame = Frame())
            frame->CloseRealisticOptions();
    }
    // The fallbacks of the print options are not all 0: without an application the actual-size
    // option is on, at 1, while the print type and the image option are 0.
    int GetPrintType() override { return App() ? App()->m_nPrintType : 0; }
    int GetPrintActualSize() override { return App() ? App()->m_bPrintActualSize : 1; }
    int GetPrintImage() override { return App() ? App()->m_bPrintImage : 0; }
    CPrintSettings GetPrintSettings() override { return App() ? App()->GetPrintSettings() : CPrintSettings(); }
    BOOL GetReopenPrintSetup() override { return App() ? App()->m_bPrintChosen : FALSE; }
    void SetReopenPrintSetup(BOOL reopen) override {
        if (CHoopdeskApp* a = App())
            a->m_bPrintChosen = reopen;
    }
    // The command is posted, not sent, so the calling handler returns before the print setup
    // opens. A sent message would run the command inside the caller.
    void PostPrintSetupCommand() override {
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    }
    // Points at the palette held by the frame; it is valid no longer than the frame and is not the
    // caller's to delete.
    CPalette* GetThreadPalette() override { return Frame() ? &Frame()->GetThreadPalette() : nullptr; }
    void AdjustPrintOrientation() override {
        if (CHoopdeskApp* a = App())
            a->AdjustPrintOrientation();
    }
    const CRuntimeClass* GetPreviewViewClass() override { return EditorPreviewViewClass(); }

    int GetFrameMode() override { return Frame() ? Frame()->GetFrameMode() : 0; }
    // Returns the frame's own result; 0 is the answer when there is no frame to show the zoom.
    int RefreshZoomDisplay(BOOL show) override { return Frame() ? Frame()->UpdateZoomDisplay(show) : 0; }
    void SetStatusText(const CString& text) override {
        if (CMainFrame* f = Frame())
            f->SetStatusText(text);
    }
    void OnSelectionChanged() override {
        if (CMainFrame* f = Frame())
            f->OnSelectionChanged();
    }
    void UpdateRibbonContext() override {
        if (CMainFrame* f = Frame())
            f->UpdateRibbonContext(0);
    }
    // The view gives a mask alone; the frame's two further arguments are passed as 0.
    void RefreshPanes(int mask) override {
        if (CMainFrame* f = Frame())
            f->RefreshPanes(mask, 0, 0);
    }
    void SetUnit(int unit) override {
        if (CMainFrame* f = Frame())
            f->SetUnit(unit);
    }
    // After a unit change every unit display follows: the panes, the stamp dialog, the ribbon's
    // length edits and lists, the status text.
    void RefreshAfterDocumentChange() override {
        if (CMainFrame* f = Frame())
            f->RefreshUnitControls();
    }
    BOOL AskOkCancel(UINT stringID) override {
        // Any answer other than OK counts as a refusal, which includes closing the box with
        // Escape.
        return AfxMessageBox(stringID, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
    }
    // The open stamp dialog checks its values as forced and kept; no dialog refuses nothing.
    BOOL ValidateStampDialog() override {
        // TRUE means the caller may go on. That is also the result with no frame or no stamp
        // dialog, since there are then no values to check.
        CMainFrame* f = Frame();
        IStampDialog* dialog = f ? f->GetStampDialog() : nullptr;
        return !dialog || dialog->ValidateData(TRUE, TRUE);
    }
    void UpdateThreadColorApplyButton() override {
        CMainFrame* f = Frame();
        // The colour pane is tested for a created window as well as for the interface. The second
        // condition may use f without a test, because pane is non-null only when f was.
        if (auto* pane = f ? dynamic_cast<IColorPane*>(f->GetColorPane()) : nullptr; pane && f->GetColorPane()->GetSafeHwnd())
            pane->UpdateFromSelection();
    }
    void BackToSelect() override {
        if (CMainFrame* f = Frame())
            f->OnBackToSelect();
    }
    BOOL GetCurveOpen() override { return App() ? App()->GetTools().GetCurveOpen() : FALSE; }
    void ShowCurveMode(int mode, BOOL open) override {
        // The gallery holds the open variants four places after the closed ones: mode 1 is item 1
        // when closed and item 5 when open. A change in the gallery's order has to be matched
        // here.
        if (CMainFrame* f = Frame())
            f->SelectGalleryItem(FrameIds::CurveGallery, open ? mode + 4 : mode);
    }
    void ShowPunchMode(int mode) override {
        if (CMainFrame* f = Frame())
            f->SelectPunchGalleryItem(mode);
    }
    // The import dialog object can exist without a window, so the handle is tested before its
    // controls are touched. The other import methods below make the same test.
    void EnableImportControls(BOOL enable) override {
        CMainFrame* f = Frame();
        CImportDlg* dialog = f ? f->GetImportDialog() : nullptr;
        if (dialog && dialog->GetSafeHwnd())
            dialog->EnableControls(enable);
    }
    void ShowGridInterval(int interval, BOOL metric) override {
        CMainFrame* f = Frame();
        if (!f || !f->GetSafeHwnd())
            return;
        // The same command id may belong to more than one ribbon element, so each match is
        // updated. Matches of another class fail the cast and are skipped.
        CMFCRibbonElementArray elements;
        f->GetRibbonBar().GetElementsByID(8406, elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (auto* edit = dynamic_cast<CFloatRibbonEdit*>(elements[i])) {
                // The unit is set before the value, so that the edit already has the new unit when
                // the interval arrives; the redraw comes after both.
                edit->SetMetric(metric);
                edit->SetValue(interval);
                edit->Redraw();
            }
    }
    BOOL GetGridIntervalEdit(int& interval) override {
        CMainFrame* f = Frame();
        if (!f || !f->GetSafeHwnd())
            return FALSE;
        CMFCRibbonElementArray elements;
        f->GetRibbonBar().GetElementsByID(8406, elements);
        // Reading takes the first match alone, while ShowGridInterval writes to all of them. When
        // it is missing or of another class the result is FALSE and interval keeps the caller's
        // value.
        auto* edit = elements.GetSize() > 0 ? dynamic_cast<CFloatRibbonEdit*>(elements[0]) : nullptr;
        if (!edit)
            return FALSE;
        interval = edit->GetValue();
        return TRUE;
    }
    // Goes through Simulator(), which asks for a created window and the ISimulatorPane interface.
    // The calls below use FrameSimulatorPane() to reach the dialog class itself.
    BOOL HasSimulator() override { return Simulator() != nullptr; }
    BOOL IsSimulatorActive() override {
        CStitchSimulatorDlg* pane = FrameSimulatorPane();
        return pane && pane->IsActive();
    }
    // ---- The simulator pane plays what the view hands it and paints into the view.
    void DrawSimulationIntoView(CDC* dc) override {
        // With no simulator pane this and the following simulator calls do nothing, so the view
        // can make them without asking HasSimulator first.
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->DrawIntoView(dc);
    }
    void DrawSimulationOverlay(CDC* dc) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->DrawNeedleMarker(dc);
    }
    // The key alone is passed on; the two unnamed arguments are accepted for the interface and
    // dropped.
    void HandleSimulatorKey(UINT key, UINT, UINT) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->HandleKey(key);
    }
    void SetSimulatorBusy(BOOL busy) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->SetNudging(busy);
    }
    BOOL IsSimulatorBusy() override {
        CStitchSimulatorDlg* pane = FrameSimulatorPane();
        return pane && pane->IsNudging();
    }
    void ResetSimulator() override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->ResetSimulation();
    }
    // The two flags reach the pane as separate settings, the part mode first and then whether
    // there is anything to play.
    void SetSimulatorFlags(BOOL byParts, BOOL hasData) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane()) {
            pane->SetPartMode(byParts);
            pane->SetCanPlay(hasData);
        }
    }
    void SetSimulatorObjects(const CObList& objects) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->SetSavedSelection(objects);
    }
    // partStarts goes with playList and describes the same list, so the two must be handed over in
    // one call.
    void SetSimulatorPlayList(const std::vector<CSew>& playList, const std::vector<int>& partStarts) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->SetPlayList(playList, partStarts);
    }
    void SetSimulatorRect(const CRect& rect) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->SetSelectedPartsRect(rect);
    }
    void PrepareSimulator(int displayMode) override {
        if (CStitchSimulatorDlg* pane = FrameSimulatorPane())
            pane->PrepareSimulation(displayMode);
    }
    // Stopping, pausing and resuming go to the main frame, unlike the calls above, which go
    // straight to the simulator pane.
    void StopStitchSimulation(BOOL keep) override {
        if (CMainFrame* f = Frame())
            f->StopStitchSimulation(keep);
    }
    // FALSE without a frame, so a caller that resumes after a successful pause has nothing to
    // resume.
    BOOL PauseStitchSimulation() override { return Frame() ? Frame()->PauseStitchSimulation() : FALSE; }
    void ResumeStitchSimulation() override {
        if (CMainFrame* f = Frame())
            f->ResumeStitchSimulation();
    }
    BOOL HasSewingOrderWindow() override { return SewingOrder() != nullptr; }
    // This acts on the sewing-order window itself, while ClearSewingOrderSelection below goes
    // through the main frame.
    void DeselectSewingOrderFrames(BOOL notify) override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->DeselectAll(notify);
    }
    void ClearSewingOrderSelection() override {
        if (CMainFrame* f = Frame())
            f->ClearSewingOrderSelection();
    }
    void UpdateSewingOrderVisibility() override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->UpdateVisibility();
    }
    void ShowSewingOrderStrip(int showState) override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->ShowStrip(showState);
    }
    // step is the caller's list and receives the commands. Without a sewing-order window it stays
    // as it was, so the caller's step simply holds fewer commands.
    void AppendSewingOrderKindCommands(SewOrderKindOperation operation, int kind, CObList& step) override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->AppendKindCommands(operation, kind, step);
    }
    void RebuildSewingOrderWindow(BOOL keep) override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->Rebuild(keep);
    }
    void GetSewingOrderSelection(CSewOrderList& parts) override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->GetSelectedParts(parts);
    }
    // 0 stands both for no window and for an empty mask; HasSewingOrderWindow tells the two apart.
    int GetSewingOrderSelectedPartMask(BOOL all) override {
        ISewingOrderWindow* order = SewingOrder();
        return order ? order->GetSelectedPartMask(all) : 0;
    }
    // When the result is FALSE for want of a window, rect has not been written.
    BOOL GetSewingOrderSelectedPartsRect(CRect& rect) override {
        ISewingOrderWindow* order = SewingOrder();
        return order ? order->GetSelectedObjectsRect(rect) : FALSE;
    }
    void RedrawSewingOrderFrames() override {
        if (ISewingOrderWindow* order = SewingOrder())
            order->RepaintFrames();
    }
    BOOL IsSewingOrderPaneVisible() override {
        CMainFrame* f = Frame();
        CDockablePane* pane = f ? f->GetSewingOrderWindow() : nullptr;
        // Visibility is a matter of the pane, so the ISewingOrderWindow interface is not needed
        // here. The handle is tested before IsVisible is asked.
        return pane && pane->GetSafeHwnd() && pane->IsVisible();
    }
    void ShowSewingOrderPane(BOOL show) override {
        CMainFrame* f = Frame();
        CDockablePane* pane = f ? f->GetSewingOrderWindow() : nullptr;
        if (!pane || !pane->GetSafeHwnd())
            return;
        // The second argument asks for no delay; the third activates the pane when it is shown and
        // not when it is hidden. The layout is then recalculated so that the other panes fit the
        // change.
        pane->ShowPane(show, FALSE, show);
        f->RecalcLayout();
    }
    void UpdateReferenceVisibleArea() override {
        if (CReferenceWindow* reference = Reference())
            reference->UpdateVisibleArea();
    }
    void RedrawReferenceDesign() override {
        if (CReferenceWindow* reference = Reference())
            reference->RedrawDesign();
    }
    // The two flags are ignored: whichever ruler the view names, the frame is asked to refresh its
    // rulers.
    void RedrawRulers(BOOL, BOOL) override {
        if (CMainFrame* f = Frame())
            f->RefreshRulers();
    }
    void UpdateRulerCursor(int x, int y, int slot) override {
        if (CMainFrame* f = Frame())
            f->UpdateRulerCursor(CPoint(x, y), slot);
    }
    // TRUE without a frame: there is no dialog that could refuse to close, so the caller may go
    // on.
    BOOL CloseStampDialog() override { return Frame() ? Frame()->CloseStampDialog() : TRUE; }
    void RefreshStampDialog() override {
        CMainFrame* f = Frame();
        if (IStampDialog* dialog = f ? f->GetStampDialog() : nullptr)
            dialog->UpdateFromView();
    }
    void SetProgressKind(int kind) override {
        if (CMainFrame* f = Frame())
            f->SetProgressKind(kind);
    }
    void SendProgressMessage(UINT message, int wParam, int lParam) override {
        // SendMessage returns after the frame has handled the message, so progress steps are dealt
        // with in the order they are sent. The window handle is needed for this, hence the extra
        // test.
        if (CMainFrame* f = Frame(); f && f->GetSafeHwnd())
            f->SendMessage(message, WPARAM(wParam), LPARAM(lParam));
    }
    void SetRibbonTitle(const CString& text) override {
        if (CMainFrame* f = Frame(); f && f->GetSafeHwnd())
            f->SetRibbonTitle(text);
    }
    // ---- Drops onto the view: the import dialog and the application's open.
    BOOL IsImportDialogActive() override {
        CMainFrame* f = Frame();
        CImportDlg* dialog = f ? f->GetImportDialog() : nullptr;
        CWnd* active = CWnd::GetActiveWindow();
        // The handles are compared, not the objects, because GetActiveWindow may return a
        // temporary CWnd for a window. Having no active window counts as the dialog being
        // inactive.
        return dialog && dialog->GetSafeHwnd() && active && active->m_hWnd == dialog->m_hWnd;
    }
    // path and cardDesign are filled in by the dialog; without an open dialog neither is written
    // and FALSE comes back.
    BOOL GetImportDialogDesign(CString& path, CMExeEmb*& cardDesign) override {
        CMainFrame* f = Frame();
        CImportDlg* dialog = f ? f->GetImportDialog() : nullptr;
        return dialog && dialog->GetSafeHwnd() ? dialog->GetSelectedDesign(path, cardDesign) : FALSE;
    }
    // The document that the application opens is not reported back to the view.
    void OpenDocumentFile(const CString& path) override {
        if (CWinApp* a = AfxGetApp())
            a->OpenDocumentFile(path.GetString());
    }
    void RunDesignPropertyDialog() override { RunViewDesignPropertyDialog(); }
    // ---- The text tools: the text attribute tab's input dialogs.
    void ShowTextAttrPane() override {
        if (CMainFrame* f = Frame())
            f->ShowTextAttrPane();
    }
    // The text and monogram inputs are run by the program's text input functions, and
    // DrawTextInputPreview below reaches the same group when the view paints.
    void StartTextInput(CPoint designPoint, int kind, BOOL placement) override {
        StartFrameTextInput(designPoint, kind, placement);
    }
    void StartMonogramInput(CPoint designPoint) override { StartFrameMonogramInput(designPoint); }
    void DrawTextInputPreview(CDC* dc) override { DrawFrameTextInputPreview(dc); }
    void RunDividedDesignDialog(int firstPart, int partCount) override { RunViewDividedDesignDialog(firstPart, partCount); }
    void RunNameDropListDialog() override { RunViewNameDropListDialog(); }

    // ---- A design from a template: the three template dialogs over the active document.
    BOOL MinimizeFrame() override { return viewtemplates::MinimizeFrame(); }
    void RestoreFrame(BOOL maximized) override { viewtemplates::RestoreFrame(maximized); }
    // path and values come back from the select dialog and are then the input of
    // RunTemplateTextDialog, which takes them as const.
    int RunTemplateSelectDialog(int unit, CString& path, int* values) override {
        return viewtemplates::RunSelect(unit, path, values);
    }
    int RunTemplateTextDialog(const CString& path, const int* values) override {
        return viewtemplates::RunText(path, values);
    }
    int RunTemplateOutputDialog(const CString& path) override { return viewtemplates::RunOutput(path); }
    BOOL OpenTemplateDocument(const CString& path) override { return viewtemplates::OpenTemplate(path); }
    void NewEmptyDesign() override { viewtemplates::NewEmptyDesign(); }

    // ---- Applique, cutwork and floral line: the editor's dialogs over the main frame.
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString(section, key, value);
    }
    BOOL RunAppliqueWizard(AppliqueWizardValues& values) override {
        CMainFrame* f = Frame();
        auto* document = f ? dynamic_cast<CHoopdeskDoc*>(f->GetActiveDocument()) : nullptr;
        // The wizard needs to know whether the hoop is a multi-needle one, which the active
        // document answers. With no such document the answer is no, and the wizard still runs with
        // whatever frame there is.
        return viewwizards::RunApplique(f, values, document && document->IsMultiNeedleHoop());
    }
    BOOL RunCutworkWizard(CutworkWizardValues& values) override { return viewwizards::RunCutwork(Frame(), values); }
    BOOL RunFloralLineDialog(COLORREF outlineColor, COLORREF floralColor, const CPoints& outline,
                             CPoints& result) override {
        return viewwizards::RunFloralLine(Frame(), outlineColor, floralColor, outline, result);
    }

    // ---- The curve and punch tools' new objects and the background picture.
    void SetNewObjectKind(int kind) override {
        if (CMainFrame* f = Frame())
            f->SetNewObjectKind(kind);
    }
    void SetImageModeSlider(int position) override {
        if (CMainFrame* f = Frame())
            f->SetImageModeSlider(position);
    }
    // -1 marks the missing frame, so that it is not mistaken for a slider at position 0.
    int GetImageModeSlider() override { return Frame() ? Frame()->GetImageModeSlider() : -1; }
    CString GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? app->GetProfileString(section, key, defaultValue) : CString(defaultValue);
    }
    CString GetInstallFolder() override {
        CString folder;
        // The folder is returned only when the application reports success; text left in it by a
        // failed call is dropped and the caller gets an empty string. GetDocumentsFolder works in
        // the same way.
        return App() && App()->GetInstallFolder(folder) ? folder : CString();
    }
    CString GetDocumentsFolder() override {
        CString folder;
        return App() && App()->GetDocumentsFolder(folder, TRUE) ? folder : CString();
    }
    // Returns the raw button id, so callers compare with IDYES, IDNO and IDCANCEL and cannot treat
    // it as a truth value: all three are non-zero.
    int AskYesNoCancel(UINT stringID) override { return AfxMessageBox(stringID, MB_YESNOCANCEL | MB_ICONQUESTION); }
    BOOL RunImageOpenDialog(ImageOpenValues& values) override { return viewimage::RunOpenDialog(Frame(), values); }
    BOOL RunImageSaveDialog(ImageSaveValues& values) override { return viewimage::RunSaveDialog(Frame(), values); }
    HGLOBAL RunFaceMontage() override {
        CHoopdeskApp* app = App();
        if (!app)
            return nullptr;
        CMontageObj face(app);
        HGLOBAL picture = nullptr;
        // On success the picture's handle goes to the caller. Null stands for a dialog that was
        // not completed as well as for a missing application.
        return face.RunMontageDialog(&picture) ? picture : nullptr;
    }
    // The result says whether the seam is in the waiting table. TRUE means the user has been told;
    // FALSE means no message was shown.
    BOOL ShowWaitingMessage(const char* seam) override {
        const WaitingSeams::CSubsystem* waiting = WaitingSeams::ForSeam(seam);
        if (waiting)
            WaitingSeams::ShowMessage(*waiting);
        return waiting != nullptr;
    }

private:
    // Each call looks the object up again, so this class stores no pointers that could outlive the
    // frame or the application. The cast gives null for a main window of another class as well as
    // for none.
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CReferenceWindow* Reference() {
        CMainFrame* f = Frame();
        CReferenceWindow* reference = f ? f->GetReferenceWindow() : nullptr;
        return reference && reference->GetSafeHwnd() ? reference : nullptr;
    }
    // Null until the pane's window is created, even if the frame already holds the pane object.
    // Callers thus need one test before using the interface.
    static ISewingOrderWindow* SewingOrder() {
        CMainFrame* f = Frame();
        CDockablePane* window = f ? f->GetSewingOrderWindow() : nullptr;
        return window && window->GetSafeHwnd() ? dynamic_cast<ISewingOrderWindow*>(window) : nullptr;
    }
    static ISimulatorPane* Simulator() {
        CMainFrame* f = Frame();
        CPaneDialog* pane = f ? f->GetSimulatorPane() : nullptr;
        return pane && pane->GetSafeHwnd() ? dynamic_cast<ISimulatorPane*>(pane) : nullptr;
    }
};

// The editing view that the document template makes, with the frame's side of its seam.
class CEditorView : public CHoopdeskView {
    // The document template creates the view through its runtime class, which AssembleEditor
    // passes on as pViewClass; this needs the macro pair and a constructor without arguments.
    DECLARE_DYNCREATE(CEditorView)
public:
    CEditorView() {
        // The base constructor has finished by now, so code in it cannot use the frame side;
        // m_FrameSide itself is complete before this body runs.
        SetViewFrame(&m_FrameSide);
    }
    // The link is cut before m_FrameSide is destroyed. Members go before the base class does, so
    // without this the base destructor would be left with a pointer to a dead object.
    ~CEditorView() override { SetViewFrame(nullptr); }
    // A copied view would take over a pointer to the other view's m_FrameSide, so copying is ruled
    // out.
    CEditorView(const CEditorView&) = delete;
    CEditorView& operator=(const CEditorView&) = delete;

private:
    CFrameViewSide m_FrameSide;
};
IMPLEMENT_DYNCREATE(CEditorView, CHoopdeskView)

// The editing tools as the frame reaches them: the current tool and the in-progress flags are
// those of the editing view's tools; the kinds the ribbon's galleries choose go to the tools that
// use them and are kept here for the frame to read back, as the galleries show them.
class CViewEditorTools : public IEditorTools {
public:
    // Reads the registry of whichever view is being edited at the moment, so the answer changes
    // with the active view. 0 is the answer without one.
    int GetCurrentTool() const override {
        const CToolRegistry* tools = Tools();
        return tools ? tools->m_nCurrentTool : 0;
    }
    BOOL IsPunchDrawing() const override { return Tools() && Tools()->m_bPunching; }
    BOOL IsCurveDrawing() const override { return Tools() && Tools()->m_bCurveDrawing; }
    BOOL IsSplitRunning() const override { return Tools() && Tools()->m_bSplitting; }
    BOOL IsLayoutCopyRunning() const override { return Tools() && Tools()->m_bLayoutCopyActive; }
    // The open flag lives here and not in the view's tools, so it can be read with no view open
    // and stays the same when the editing view changes.
    BOOL GetCurveOpen() const override { return m_bCurveOpen; }
    void SetCurveOpen(BOOL open) override { m_bCurveOpen = open; }
    void SetRectKind(int kind) override {
        // The kind is kept before the view is looked for, so the gallery can read back its choice
        // even when no tool was there to receive it. SetCircleKind follows the same order.
        m_nRectKind = kind;
        if (const CToolRegistry* tools = Tools())
            SetRectToolKind(*tools, kind);
    }
    int GetRectKind() const override { return m_nRectKind; }
    void SetCircleKind(int kind) override {
        m_nCircleKind = kind;
        if (const CToolRegistry* tools = Tools())
            SetCircleToolKind(*tools, kind);
    }
    int GetCircleKind() const override { return m_nCircleKind; }
    // The curve mode and the special shape are passed on without being kept: with no editing view
    // these calls have no effect.
    void SetCurveMode(int mode) override {
        if (const CToolRegistry* tools = Tools())
            SetCurveToolMode(*tools, mode);
    }
    void SetSpecialShape(int shape) override {
        if (const CToolRegistry* tools = Tools())
            SetSpecialToolShape(*tools, shape);
    }
    // The ribbon's layout copy kind and gap reach the layout copy tool of the editing view.
    void SetLayoutCopyKind(int kind) override {
        m_nLayoutCopyKind = kind;
        // The full int is kept for the frame, but the view receives a BYTE, so kinds have to stay
        // within 0 to 255 for both to agree.
        if (CHoopdeskView* view = EditingView())
            view->SetLayoutCopyKind(BYTE(kind));
    }
    int GetLayoutCopyKind() const override { return m_nLayoutCopyKind; }
    void SetLayoutCopyValue(int value) override {
        if (CHoopdeskView* view = EditingView())
            view->SetLayoutCopyValue(value);
    }
    // The ribbon's punch modes reach the punch tool of the editing view.
    void SetPunchMode(int mode) override {
        // The punch tool's mode change takes the view as well as its tools, so the lookup is for
        // the view and not for the registry alone.
        if (CHoopdeskView* view = EditingView())
            SetPunchToolMode(view->Tools(), mode, view);
    }

private:
    static CHoopdeskView* EditingView() {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
    }
    // The registry is part of the view, so the pointer is meant for immediate use and must not be
    // kept past the call.
    static const CToolRegistry* Tools() {
        const CHoopdeskView* view = EditingView();
        return view ? &view->Tools() : nullptr;
    }

    BOOL m_bCurveOpen = FALSE;
    int m_nRectKind = 0;
    int m_nCircleKind = 0;
    int m_nLayoutCopyKind = 0;
};

} // namespace

// Fills a CEditorParts with the classes, the shared tools and the factories for windows and
// dialogs. Little is built here: the factories run later, when they are called, and look up the
// application and the view at that time.
CEditorParts AssembleEditor() {
    CEditorParts parts;
    parts.converters = std::make_shared<const CMachineFormatConverters>();
    parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
    parts.pViewClass = RUNTIME_CLASS(CEditorView);
    // Static because pTools is a plain pointer that must stay valid after this function returns. A
    // second call would hand out the same object, with the gallery kinds chosen so far.
    static CViewEditorTools tools;
    parts.pTools = &tools;
    // The cast makes the lambda's return type the base class pointer; the same is done for the
    // ribbon elements below, whose factories return a common element type.
    parts.makeDocManager = [] { return static_cast<CDocManager*>(new CMyDocManager); };
    parts.makeStampDialog = [](int mode, CWnd* parent) -> IStampDialog* {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        auto* view = app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
        // The dialog's host is built on a reference to the view, so there can be no stamp dialog
        // without one. A non-null view also proves that app is non-null for the lines below.
        if (!view)
            return nullptr;
        CStpAttrDlg::Settings settings;
        // The two settings functions keep app by value as a pointer, since the dialog may call
        // them long after this factory has returned.
        settings.get = [app](LPCTSTR key) { return app->GetProfileString("Hoopdesk", key, ""); };
        settings.set = [app](LPCTSTR key, const CString& value) { app->WriteProfileString("Hoopdesk", key, value); };
        app->GetInstallFolder(settings.installFolder);
        app->GetUserDataFolder(settings.userDataFolder);
        auto* dialog = new CStpAttrDlg(mode, std::make_unique<CHoopdeskStampHost>(*view), parent, settings);
        // If the window cannot be created the dialog is deleted here and the caller gets null.
        // Otherwise the pointer is handed over as it is, for a dialog that stays open after this
        // call.
        if (!dialog->CreateDialogWindow()) {
            delete dialog;
            return nullptr;
        }
        return dialog;
    };
    parts.makeLengthEdit = [](UINT id, int width, LPCTSTR label, int min, int max, int value) {
        auto* edit = new CFloatRibbonEdit(id, width, label, -1);
        // The limits are given before the value, so the edit has its range when the first value is
        // set.
        edit->EnableSpinButtons(min, max);
        edit->SetValue(value);
        return static_cast<CMFCRibbonBaseElement*>(edit);
    };
    parts.makeSewKindCombo = [](UINT id, int listType, int width) {
        return static_cast<CMFCRibbonBaseElement*>(new CSewAtterRibbonComboBox(id, listType, width));
    };
    parts.makeSlider = [](UINT id, int width, int min, int max, int page, int pos) {
        auto* slider = new CMyMFCRibbonSlider(id, width);
        slider->SetZoomButtons(TRUE);
        // Range and page size are set before the position, so that the position is applied to the
        // slider's final scale and not to its initial one.
        slider->SetRange(min, max);
        slider->SetPageSize(page);
        slider->SetPosAndRemember(pos, FALSE);
        return static_cast<CMFCRibbonBaseElement*>(slider);
    };
    parts.makeRuler = [](CWnd* frame, BOOL horizontal, UINT id) -> std::unique_ptr<CBasePane> {
        auto ruler = std::make_unique<CRulerBar>();
        // A horizontal ruler is aligned to the top of the frame, a vertical one to the left. When
        // creation fails, the unique_ptr destroys the ruler and the caller receives null.
        if (!ruler->Create(frame, WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT), id))
            return nullptr;
        return ruler;
    };
    parts.makeSewAttrPane = []() -> std::unique_ptr<CPaneDialog> {
        // Each call makes a new host with its own set of hooks, so panes do not share the
        // sewing-order adapter held inside them.
        return std::make_unique<CEditorSewAttrPane>(std::make_unique<CEditorSewAttrHost>(SewAttrFrame()));
    };
    parts.makeColorPane = [] { return MakeColorPane(); };
    parts.makeSimulatorPane = [] { return MakeProgramSimulatorPane(); };
    parts.makeSewingOrderWindow = [] { return MakeProgramSewingOrderPane(); };
    parts.makeTextAttrPane = [] { return MakeTextAttrPane(); };
    parts.makeThreadButton = [](UINT id, LPCTSTR text, int smallImage, int largeImage) {
        return static_cast<CMFCRibbonBaseElement*>(new CEditorThreadButton(id, text, smallImage, largeImage));
    };
    parts.editUserCharts = [](CWnd* parent, CColData& working) {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        const int language = app ? app->GetObjectHost().GetLanguageID() : 0;
        // The dialog gets the address of the application's custom colours, not a copy, or null
        // when there is no application. The language falls back to 0 in the same case.
        CEditChartDlg dialog(parent, language, app ? app->m_crCustomColors.data() : nullptr);
        // The dialog edits its own copy of the charts. Copying back happens after OK alone, so a
        // cancelled dialog leaves the caller's working data as it was.
        dialog.m_ColData.Copy(&working);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        working.Copy(&dialog.m_ColData);
        return TRUE;
    };
    parts.makeFontServices = [](const CString& installFolder, const CString& userDataFolder,
                                IDesignApplication& host) -> std::unique_ptr<IFontServices> {
        // The install folder, data folder and host are passed at call time, so the services can be
        // made after the application knows its folders.
        return std::make_unique<CFrameFontServices>(installFolder, userDataFolder, host);
    };
    parts.convertStitchesToBlocks = [](IEditingView& editing) {
        // Conversion needs both the concrete view, for its selection, and a document, for its
        // design services. If either is missing nothing happens and the caller is not told.
        if (auto* view = dynamic_cast<CHoopdeskView*>(&editing))
            if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
                CStitchBlockConverter(document->GetDesignServices()).ConvertSelection(*view);
    };
    parts.runZoomDialog = [](CWnd* parent, int& percent) {
        CZoomNumSetDlg dialog(parent);
        // percent goes both ways: it is the dialog's starting value, and it is overwritten only
        // when the user confirms.
        dialog.m_nPercent = percent;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        percent = dialog.m_nPercent;
        return TRUE;
    };
    parts.chooseStitchBlockSize = [](CWnd* parent, int available) {
        CSelSizeDlg dialog(parent);
        dialog.m_nAvailable = available;
        // The dialog's result is not looked at, so m_nChoice is returned however it was closed. A
        // caller learns of a cancelled choice from that value alone.
        dialog.DoModal();
        return dialog.m_nChoice;
    };
    // The remaining parts are filled in by these helpers, which take the same parts object; they
    // have to run before it is returned.
    AddNumericDialogs(parts);
    AddPrinting(parts);
    AddFontChooser(parts);
    AddMedia(parts);
    AddOptionPages(parts);
    return parts;
}
