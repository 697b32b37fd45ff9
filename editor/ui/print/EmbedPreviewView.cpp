#include "editor/ui/print/EmbedPreviewView.h"

#include "editor/model/services/PrintSetupReopen.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"

namespace {
// The note of the running application; FALSE when it keeps none.
BOOL TakeApplicationReopenPrintSetup() {
    auto* note = dynamic_cast<IPrintSetupReopen*>(AfxGetApp());
    return note ? note->TakeReopenPrintSetup() : FALSE;
}
} // namespace

IMPLEMENT_DYNCREATE(CEmbedPreviewView, CPreviewViewEx)

BEGIN_MESSAGE_MAP(CEmbedPreviewView, CPreviewViewEx)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CEmbedPreviewView::OnPreviewPrint)
END_MESSAGE_MAP()

CEmbedPreviewView::~CEmbedPreviewView() {
    // Posted: the print options dialog opens once the preview has gone.
    if (!m_bPrintingFollows && TakeApplicationReopenPrintSetup())
        if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
            main->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP, 0);
}

void CEmbedPreviewView::OnPreviewPrint() {
    m_bPrintingFollows = TRUE;
    CWnd* main = AfxGetMainWnd();
    OnPreviewClose();
    // This view is gone: the command goes to the main window, which has the editing view again.
    if (main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}
