// The window layer's side of the windowless framework (platform/framework/WindowSide.h), installed
// when the window layer is loaded: the wait cursor, the menu items and controls of command
// updates, the views, frames and templates of documents, the application's message box, file
// prompt and recent files.
#include "platform/framework/WindowSide.h"

#include "platform/framework/CmdUI.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/Wnd.h"

#include <QApplication>
#include <QThread>

// Named outside the file's own namespace: the views let it set their document.
class CWindowLayerSide : public CFrameworkWindowSide {
public:
    // The cursor is the window thread's: work on a thread of its own (a file read aside) shows none.
    void BeginWaitCursor() override {
        if (OnWindowThread())
            AfxBeginWaitCursor();
    }
    void EndWaitCursor() override {
        if (OnWindowThread())
            AfxEndWaitCursor();
    }
    static bool OnWindowThread() { return !qApp || QThread::currentThread() == qApp->thread(); }

    void EnableElement(CCmdUI& ui, BOOL on) override {
        if (ui.m_pMenu) {
            ui.m_pMenu->EnableMenuItem(ui.m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
            return;
        }
        CWnd* other = ui.m_pOther;
        if (!other || bool(other->IsWindowEnabled()) == bool(on))
            return;
        if (!on && CWnd::GetFocus() == other)
            if (CWnd* parent = other->GetParent())
                parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
        other->EnableWindow(on);
    }
    void CheckElement(CCmdUI& ui, int check) override {
        if (ui.m_pMenu) {
            ui.m_pMenu->CheckMenuItem(ui.m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
            return;
        }
        if (ui.m_pOther && (ui.m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
            ui.m_pOther->SendMessage(BM_SETCHECK, WPARAM(check));
    }
    void SetElementText(CCmdUI& ui, LPCTSTR text) override {
        if (ui.m_pMenu) {
            ui.m_pMenu->ModifyMenu(ui.m_nIndex, MF_BYPOSITION | MF_STRING, ui.m_nID, text);
            return;
        }
        if (!ui.m_pOther)
            return;
        CString current;
        ui.m_pOther->GetWindowText(current);
        if (current != (text ? text : ""))
            ui.m_pOther->SetWindowText(text);
    }

    void SetViewDocument(CView* view, CDocument* document) override { view->m_pDocument = document; }
    void UpdateView(CView* view, CView* sender, LPARAM hint, CObject* hintObject) override {
        view->OnUpdate(sender, hint, hintObject);
    }
    CFrameWnd* GetViewFrame(CView* view) override { return view->GetParentFrame(); }
    BOOL IsViewShown(CView* view) override { return view->IsWindowVisible() || view->m_hWnd; }
    void DestroyView(CView* view) override { view->DestroyWindow(); }
    void DestroyFrame(CFrameWnd* frame) override { frame->DestroyWindow(); }
    void NumberFrame(CFrameWnd* frame, int number) override {
        frame->m_nWindow = number;
        frame->OnUpdateFrameTitle(TRUE);
    }

    void RemoveDocument(CDocTemplate* docTemplate, CDocument* document) override {
        docTemplate->RemoveDocument(document);
    }
    BOOL RouteCommand(CDocTemplate* docTemplate, UINT nID, int nCode, void* pExtra,
                      AFX_CMDHANDLERINFO* pHandlerInfo) override {
        return docTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    BOOL GetFilterExtension(CDocTemplate* docTemplate, CString& extension) override {
        return docTemplate->GetDocString(extension, CDocTemplate::filterExt);
    }

    void AddToRecentFileList(LPCTSTR path) override {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
    }
    int MessageBox(LPCTSTR text, UINT type, UINT helpId) override { return AfxMessageBox(text, type, helpId); }
    BOOL PromptFileName(CString& name, UINT titleId, BOOL, CDocTemplate* docTemplate) override {
        CWinApp* app = AfxGetApp();
        return app && app->DoPromptFileName(name, titleId, 0, FALSE, docTemplate);
    }
    CString FormatString1(UINT id, LPCTSTR argument) override {
        CString text;
        AfxFormatString1(text, id, argument);
        return text;
    }
    CString FormatString2(UINT id, LPCTSTR first, LPCTSTR second) override {
        CString text;
        AfxFormatString2(text, id, first, second);
        return text;
    }
};

namespace {

// Installed when the library is loaded, before any window exists; it is never destroyed, so that a
// document that outlives the program's statics still finds it.
const bool kInstalled = [] {
    AfxSetWindowSide(new CWindowLayerSide);
    return true;
}();

} // namespace
