// The modeless import dialog as the frame opens, wires and closes it.
#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/model/io/cards/CardSession.h"
#include "editor/ui/io/CardMessage.h"
#include "editor/ui/io/ImportDlg.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"

namespace {
// Each step of the card read advances the wait dialog.
void ImportCardProgress(void* frame, int percent) {
    // Sent, not posted, so the step is handled before the card read goes on; OnWaitDialogStep
    // ignores it when no wait dialog is up.
    static_cast<CWnd*>(frame)->SendMessage(FrameIds::MsgWaitDialogStep, WPARAM(percent), 0);
}
} // namespace

// The callbacks hold the frame's pointer, so the dialog that keeps them must not outlive the
// frame. HandOff is asked at each import, which sends the design to the document active then, not
// the one active when the dialog opened.
CImportDlg::Seams CMainFrame::MakeImportSeams() {
    CImportDlg::Seams seams;
    IEditorApplication* app = App();
    if (app && app->GetParts().makeCardSession) {
        seams.readCard = [this](std::vector<std::unique_ptr<CMExeEmb>>& designs) {
            std::unique_ptr<CCardSession> session = App()->GetParts().makeCardSession();
            // Leaves before the wait dialog is shown, so there is nothing to hide.
            if (!session)
                return int(CardResult::NoWriter);
            SendMessage(FrameIds::MsgShowWaitDialog);
            const int result = session->ReadCard(designs, &ImportCardProgress, this);
            SendMessage(FrameIds::MsgHideWaitDialog);
            return result;
        };
    }
    seams.retryCard = [](int result) { return ShowCardResultMessage(result, CardMessageContextImport, TRUE) == IDRETRY; };
    seams.importFile = [this](const CString& path) {
        if (IDesignHandOff* document = HandOff())
            document->ImportFileFromPath(path);
    };
    seams.importCardDesign = [this](CMExeEmb* design) {
        if (IDesignHandOff* document = HandOff())
            document->ImportCardDesign(design);
    };
    seams.backToSelect = [this] { SendMessage(WM_COMMAND, FrameIds::BackToSelect); };
    // Posted: the Close button's handler still runs inside the dialog that the close deletes.
    seams.close = [this] { PostMessage(FrameIds::MsgCloseImportDialog); };
    return seams;
}

// m_pImportDlg is set only once Create has succeeded; after a failure the new dialog is deleted on
// return and the member stays empty, so the next command tries again.
void CMainFrame::OpenImportDialog(int page) {
    auto dialog = std::make_unique<CImportDlg>(this, MakeImportSeams(), page);
    if (IEditorApplication* app = App()) {
        dialog->m_pColData = &app->GetColData();
        app->GetDocumentsFolder(dialog->m_strDocumentsFolder, TRUE);
    }
    if (!dialog->Create())
        return;
    dialog->ShowWindow(SW_SHOW);
    m_pImportDlg = std::move(dialog);
}

void CMainFrame::ToggleImportDialog() {
    StopStitchSimulation(TRUE);
    if (m_pImportDlg)
        PostMessage(FrameIds::MsgCloseImportDialog);
    else
        OpenImportDialog(-1);
}

void CMainFrame::OnImportDialogPage(UINT id) {
    StopStitchSimulation(TRUE);
    // The page is the command id's distance from 8214: 8214 gives page 0 and 8216 page 2.
    const int page = int(id) - 8214;
    if (m_pImportDlg)
        m_pImportDlg->ShowPage(page);
    else
        OpenImportDialog(page);
}

void CMainFrame::OnUpdateImportDialog(CCmdUI* cmdUI) {
    IEditorApplication* app = App();
    cmdUI->Enable(app && app->IsEditorIdle());
}

// Toggling twice before the posted message arrives queues two closes; the second finds no dialog
// and does nothing.
LRESULT CMainFrame::OnCloseImportDialog(WPARAM, LPARAM) {
    if (m_pImportDlg) {
        m_pImportDlg->DestroyWindow();
        m_pImportDlg.reset();
    }
    return 1;
}
