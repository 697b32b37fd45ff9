// The options sheet's pages after the ribbon's customisation page, over the running editor: the
// active view's unit, the frame's look and status bar, the editor's profile and workspace
// settings, and the active design's hoop.
#include "editor/ui/frame/program/EditorAssembly.h"

#include "editor/ui/dialogs/options/OptionPages.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/sheets/PropertyPage.h"

#include <memory>

namespace {

// Lets the option pages read and change the running editor without knowing its classes. The host
// has no state of its own: each call looks up the application, then its main frame or editing
// view, and acts on what it finds at that moment. When the object is absent, reads fall back to
// zero, FALSE or the caller's default, and writes do nothing. AddOptionPages gives a host to the
// pages whenever they are made.
class CProgramOptionHost : public IOptionHost {
public:
    int GetUnit() override {
        CHoopdeskView* view = View();
        return view ? view->GetUnit() : 0;
    }
    void SetUnit(int unit) override {
        if (CHoopdeskView* view = View())
            view->SetSystemUnit(unit);
    }
    int GetLook() override { return int(CMainFrame::s_nAppLook); }
    void SetLook(int look) override {
        // Applies the look only when it differs from the current one, so confirming the sheet
        // unchanged does not run the frame's look handler. The current look is static and can be
        // read without a frame.
        if (CMainFrame* frame = Frame(); frame && int(CMainFrame::s_nAppLook) != look)
            frame->OnApplicationLook(UINT(look));
    }
    BOOL IsStatusBarVisible() override {
        CMainFrame* frame = Frame();
        return frame && frame->GetStatusBar().GetSafeHwnd() && frame->GetStatusBar().IsWindowVisible();
    }
    void ShowStatusBar(BOOL show) override {
        CMainFrame* frame = Frame();
        // The bar's window must exist before it is shown or hidden; a frame without one is left
        // alone.
        if (!frame || !frame->GetStatusBar().GetSafeHwnd())
            return;
        frame->GetStatusBar().ShowWindow(show ? SW_SHOW : SW_HIDE);
        // Showing or hiding the bar does not by itself resize its neighbours; the frame has to lay
        // out again to give up or reclaim the space.
        frame->RecalcLayout();
    }
    int GetProfileInt(const char* key, int defaultValue) override {
        CHoopdeskApp* app = App();
        // Profile values sit under the fixed "Hoopdesk" section, whereas the workspace pair below
        // goes through the application's GetInt and WriteInt with the key alone. A key must be
        // read and written through the same pair.
        return app ? int(app->GetProfileInt("Hoopdesk", key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(const char* key, int value) override {
        if (CHoopdeskApp* app = App())
            app->WriteProfileInt("Hoopdesk", key, value);
    }
    int GetWorkspaceInt(const char* key, int defaultValue) override {
        CHoopdeskApp* app = App();
        return app ? app->GetInt(key, defaultValue) : defaultValue;
    }
    void WriteWorkspaceInt(const char* key, int value) override {
        if (CHoopdeskApp* app = App())
            app->WriteInt(key, value);
    }
    void ReloadCalibration() override {
        if (CHoopdeskApp* app = App())
            app->LoadCalibration();
    }
    void ReloadTrimSetting() override {
        if (CHoopdeskApp* app = App())
            app->LoadTrimSetting();
    }
    BOOL IsMultiNeedleHoop() override {
        CHoopdeskView* view = View();
        // Either step may come back null, with no view or with a view lacking a document, and both
        // count as not multi-needle.
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        return document ? document->IsMultiNeedleHoop() : FALSE;
    }

private:
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CMainFrame* Frame() {
        CHoopdeskApp* app = App();
        return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
    }
    static CHoopdeskView* View() {
        CHoopdeskApp* app = App();
        return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
    }
};

} // namespace

void AddOptionPages(CEditorParts& parts) {
    // Every call creates a fresh host, which costs nothing to duplicate because it holds no data.
    parts.makeOptionPages = [] { return MakeOptionPages(std::make_shared<CProgramOptionHost>()); };
}
