// The frame's side of the document's export, decorative pattern and design settings commands:
// their dialogs.
#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/ui/dialogs/DecorativePatternDlg.h"
#include "editor/ui/dialogs/EFileDialog.h"
#include "editor/ui/dialogs/page/DesignPageSheet.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/docview/Document.h"

// filterIndex goes both ways: it preselects the format and takes the chosen one on OK. After a
// cancel, path and filterIndex are as the caller passed them, though a defaulted folder has
// already been stored.
BOOL CFrameDocServices::PromptExportFileName(const CString& folder, CString& path, int& filterIndex) {
    CMainFrame* frame = GetMainFrame();
    CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
    CEFileDialog dialog(m_app.m_pMainWnd, folder, filterIndex, GetDocumentsFolder(),
                        document ? document->GetTitle() : CString());
    // The documents folder stands in for a first export; it is remembered at once.
    if (dialog.m_bFolderDefaulted)
        WriteProfileString("Hoopdesk", "ExportDirectory", dialog.m_strExportFolder);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.FinalPath();
    filterIndex = dialog.FormatIndex();
    return TRUE;
}

// Both outputs are written only on OK, so a caller's earlier path and aspect choice survive a
// cancel.
BOOL CFrameDocServices::RunDecorativePatternDialog(CString& path, BOOL& keepAspect) {
    CDecorativePatternDlg dialog(m_app.m_pMainWnd, GetInstallFolder(), &m_app.GetColData());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.m_strResultPath;
    keepAspect = dialog.m_bAspectRatio ? TRUE : FALSE;
    return TRUE;
}

BOOL CFrameDocServices::RunDesignSettingsSheet(const CString& caption, CDesignSettingsValues& values) {
    CMainFrame* frame = GetMainFrame();
    // A document of another class, such as the plain one used when the parts name none, ends here
    // as a missing one does: FALSE, with no sheet shown.
    auto* document = frame ? dynamic_cast<CHoopdeskDoc*>(frame->GetActiveDocument()) : nullptr;
    if (!document)
        return FALSE;
    // The sheet receives the address of the document's own work sheet, not a copy, so what it
    // changes there is changed in the open design.
    return RunDesignPageSheet(m_app.m_pMainWnd, caption, values, &document->m_WrkSheet,
                              CWrkSheet::UserHoopFilePath(GetUserDataFolder()), m_app.m_nLanguage);
}
