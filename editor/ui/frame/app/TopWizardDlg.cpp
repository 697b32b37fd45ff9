/*
 * Runs the start wizard and turns the user's choice into the matching application command. The
 * wizard is filled in before it shows and only records a choice; the work starts after it has
 * closed. Cancelling leaves the current design as it was.
 */
#include "editor/ui/frame/app/TopWizardDlg.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/app/PlainDesign.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/docview/RecentFileList.h"

// ---- the application's wizard command ----

namespace {
// Why the wizard's Open is greyed: no recent design chosen, or none there.
constexpr UINT kWizardOpenNoChoice = 9872;
constexpr UINT kWizardOpenNoFiles = 9873;
} // namespace

void SetUpEditorWizard(CTopWizardDlg& wizard, CRecentFileList* recentFiles, BOOL japanese) {
    wizard.m_bJapanese = japanese;
    wizard.m_pRecentFiles = recentFiles;
    wizard.m_nOpenNoChoiceTip = kWizardOpenNoChoice;
    wizard.m_nOpenNoFilesTip = kWizardOpenNoFiles;
}

void CHoopdeskApp::OnTopWizard() {
    // A running stitch simulation is stopped before the modal wizard opens.
    if (CMainFrame* frame = GetMainFrame())
        frame->StopStitchSimulation(TRUE);
    CTopWizardDlg wizard(m_pMainWnd);
    SetUpEditorWizard(wizard, m_pRecentFileList, m_nLanguage == Editions::LanguageJapanese);
    if (wizard.DoModal() == IDCANCEL)
        return;
    IEditingView* view = GetEditingView();
    switch (wizard.m_nChoice) {
    case CTopWizardDlg::ChoiceNew:
        OnFileNew();
        break;
    case CTopWizardDlg::ChoiceOpen:
        OnFileOpen();
        break;
    case CTopWizardDlg::ChoicePicture:
        // The picture-to-embroidery wizards, the kind chosen first.
        if (view)
            view->ImageToStitch(-1);
        break;
    case CTopWizardDlg::ChoiceTemplate: {
        OnFileNew();
        // The view is fetched again because the new design may have replaced the one found
        // earlier; a refused new design gets no template.
        if (IsNewDesignCreated() && (view = GetEditingView()))
            view->NewFromTemplate();
        break;
    }
    case CTopWizardDlg::ChoiceRecent:
        // The index counts from zero: 0 sends ID_FILE_MRU_FILE1 itself, 2 sends the command two
        // above it.
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + UINT(wizard.m_nRecentIndex));
        break;
    default:
        break;
    }
}
