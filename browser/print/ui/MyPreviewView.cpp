/*
 * Runs the design list's print preview window on top of the framework's preview view. Closing goes
 * through OnPreviewClose, which brings the write panel back before the base class ends the
 * preview. Printing sets m_bPrintRequested ahead of that same close, so the destructor can tell a
 * preview that was just closed from one that goes on to print.
 */
#include "browser/print/ui/MyPreviewView.h"

#include "browser/print/PrintSettings.h"
#include "browser/print/ui/DesignPrintView.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

IMPLEMENT_DYNCREATE(CMyPreviewView, CPreviewViewEx)

BEGIN_MESSAGE_MAP(CMyPreviewView, CPreviewViewEx)
    ON_WM_CREATE()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CMyPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CMyPreviewView::OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PRINT, &CMyPreviewView::OnUpdatePreviewPrint)
END_MESSAGE_MAP()

CMyPreviewView::~CMyPreviewView() {
    // Posted: the print layout dialog opens once the preview has gone.
    if (!m_bPrintRequested && m_pHost && m_pHost->PrintSettings().printFromSetup) {
        // Cleared before the post, so one request reopens the dialog only once.
        m_pHost->PrintSettings().printFromSetup = 0;
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            main->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
    }
}

int CMyPreviewView::OnCreate(LPCREATESTRUCT cs) {
    if (CPreviewViewEx::OnCreate(cs) == -1)
        return -1;
    // Any other kind of view gives null here; m_pHost then stays null and the later steps skip the
    // host.
    if (const auto* view = dynamic_cast<const CDesignPrintView*>(m_pOrigView))
        m_pHost = view->m_pPrintHost;
    return 0;
}

void CMyPreviewView::OnPreviewClose() {
    if (m_pHost)
        m_pHost->ShowWritePanel(TRUE);
    CPreviewViewEx::OnPreviewClose();
}

void CMyPreviewView::OnPreviewPrint() {
    m_bPrintRequested = TRUE;
    CWnd* main = AfxGetMainWnd();
    OnPreviewClose();
    // This view is gone: the command goes to the main window.
    if (main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CMyPreviewView::OnUpdatePreviewPrint(CCmdUI*) {}
