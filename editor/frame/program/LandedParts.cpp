// The parts of the editor that have landed, handed to the application. A subsystem that lands
// adds its line here: its document and view classes, its panes, its ribbon element classes.
#include "editor/frame/program/LandedParts.h"

#include "editor/attributes/EditorSewAttrHost.h"
#include "editor/attributes/FloatRibbonEdit.h"
#include "editor/attributes/SewAtterRibbonComboBox.h"
#include "editor/attributes/TabSewAttr.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/document/MyDocManager.h"
#include "editor/frame/controls/MyRibbonSlider.h"
#include "editor/frame/mainframe/MainFrame.h"
#include "editor/frame/rulers/RulerBar.h"
#include "editor/text/FontServices.h"

#include "editor/services/DesignServices.h"

#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"

namespace {

// The font services with their TrueType conversions shown on the main frame's progress.
class CFrameFontServices : public CFontServices {
public:
    CFrameFontServices(const CString& installFolder, const CString& userDataFolder, IDesignApplication& host)
        : CFontServices(installFolder, userDataFolder), m_Progress(host) {
        SetProgress(&m_Progress);
    }

private:
    CHostTrueTypeProgress m_Progress;
};

// The sewing-attribute pane as the frame reaches it.
class CEditorSewAttrPane : public CTabSewAttr, public ISewAttrPane {
public:
    using CTabSewAttr::CTabSewAttr;
    void Initialize() override { CTabSewAttr::Initialize(); }
    void UpdateFromSelection(BOOL reloadDefaults, BOOL clearDirty) override {
        CTabSewAttr::UpdateFromSelection(reloadDefaults, clearDirty);
    }
    void OnUnitChanged() override { CTabSewAttr::OnUnitChanged(); }
};

// What the pane reaches of the frame. The editing view and the sewing-order window give no
// selection until their adapters of ISewAttrSelection land with them.
SewAttrFrameHooks SewAttrFrame() {
    const auto frame = [] { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); };
    const auto app = [] { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); };
    const auto view = [app] {
        CHoopdeskApp* a = app();
        return a ? a->GetEditingView() : nullptr;
    };
    SewAttrFrameHooks hooks;
    hooks.contextFlags = [frame] {
        SewAttrContextFlags flags;
        if (CMainFrame* f = frame()) {
            const CMainFrame::CContextFlags& c = f->GetContextFlags();
            flags = {c.punch, c.shapeLine,    c.shapeRegion,    c.textLine, c.textRegion,
                     c.text,  c.monogramLine, c.monogramRegion, c.monogram};
        }
        return flags;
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
    hooks.focusToView = [view] {
        if (auto* selection = dynamic_cast<IEditingSelection*>(view()))
            selection->SetFocusToView();
    };
    hooks.clearSelectionAndRefresh = [frame, view] {
        if (CMainFrame* f = frame()) {
            f->UpdateRibbonContext(FALSE);
            f->RefreshPanes(7);
        }
        if (IEditingView* v = view())
            v->InvalidateViewRect(FALSE, nullptr);
    };
    hooks.paneBackColor = [] { return GetPaneBackColor(); };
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

} // namespace

CEditorParts LandedEditorParts() {
    CEditorParts parts;
    parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
    parts.makeDocManager = [] { return static_cast<CDocManager*>(new CMyDocManager); };
    parts.makeLengthEdit = [](UINT id, int width, LPCTSTR label, int min, int max, int value) {
        auto* edit = new CFloatRibbonEdit(id, width, label, -1);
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
        slider->SetRange(min, max);
        slider->SetPageSize(page);
        slider->SetPosAndRemember(pos, FALSE);
        return static_cast<CMFCRibbonBaseElement*>(slider);
    };
    parts.makeRuler = [](CWnd* frame, BOOL horizontal, UINT id) -> std::unique_ptr<CBasePane> {
        auto ruler = std::make_unique<CRulerBar>();
        if (!ruler->Create(frame, WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT), id))
            return nullptr;
        return ruler;
    };
    parts.makeSewAttrPane = []() -> std::unique_ptr<CPaneDialog> {
        return std::make_unique<CEditorSewAttrPane>(std::make_unique<CEditorSewAttrHost>(SewAttrFrame()));
    };
    parts.makeFontServices = [](const CString& installFolder, const CString& userDataFolder,
                                IDesignApplication& host) -> std::unique_ptr<IFontServices> {
        return std::make_unique<CFrameFontServices>(installFolder, userDataFolder, host);
    };
    return parts;
}
