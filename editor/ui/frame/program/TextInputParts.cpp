/*
 * Links text entry to the program in both directions. CFrameTextInputHost gives the input dialogs
 * their view, the frame's tools and the profile, while the free functions pass clicks and paint
 * requests on to the frame's text attribute tab. The view comes from the application's editing
 * view and the tab from the main frame; when either is missing, the request is dropped or answered
 * with null or a default.
 */
#include "editor/ui/frame/program/TextInputParts.h"

#include "editor/ui/attributes/textattr/TabTextAttr.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"

namespace {

class CFrameTextInputHost : public ITextInputHost {
public:
    ITextInputView* View() override {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
    }
    void SelectTool() override {
        if (CMainFrame* frame = Frame())
            frame->OnBackToSelect();
    }
    void SelectionChanged() override {
        if (CMainFrame* frame = Frame())
            frame->OnSelectionChanged();
    }
    void RefreshSewingOrder() override {
        if (CMainFrame* frame = Frame())
            frame->RefreshSewingOrderDialog();
    }
    void ReportGlyphFailure() override {
        // The message box is modal, so the user has dismissed it before Save As starts. The view
        // is looked up after that, so it is the one current at that moment.
        AfxMessageBox(8851, MB_ICONEXCLAMATION);
        ITextInputView* view = View();
        if (CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr)
            document->OnFileSaveAs();
    }
    void Beep() override { ::MessageBeep(0); }
    int GetProfileInt(const char* key, int defaultValue) override {
        CWinApp* app = AfxGetApp();
        return app ? int(app->GetProfileInt("Hoopdesk", key, defaultValue)) : defaultValue;
    }
    void WriteProfileInt(const char* key, int value) override {
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileInt("Hoopdesk", key, value);
    }
    int LanguageId() override {
        auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
        // Zero stands for no application object.
        return app ? app->GetObjectHost().GetLanguageID() : 0;
    }

private:
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
};

} // namespace

std::unique_ptr<ITextInputHost> MakeTextInputHost() {
    return std::make_unique<CFrameTextInputHost>();
}

// The cast gives null for a missing pane as well as for one of another type, so the functions
// below need a single test.
CTabTextAttr* FrameTextAttrTab() {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame ? dynamic_cast<CTabTextAttr*>(frame->GetTextAttrPane()) : nullptr;
}

void StartFrameTextInput(CPoint designPoint, int kind, BOOL placement) {
    if (CTabTextAttr* tab = FrameTextAttrTab())
        tab->StartTextInput(designPoint, kind, placement);
}

void StartFrameMonogramInput(CPoint designPoint) {
    if (CTabTextAttr* tab = FrameTextAttrTab())
        tab->StartMonogramInput(designPoint);
}

// Called with the context to draw on; without a tab nothing is drawn.
void DrawFrameTextInputPreview(CDC* dc) {
    if (CTabTextAttr* tab = FrameTextAttrTab())
        tab->DrawInputPreview(dc);
}
