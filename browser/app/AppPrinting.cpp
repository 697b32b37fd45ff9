// The application's part of printing and of the catalogues: the print layout dialog of the print
// setup command, and what the print and catalogue parts ask of the program.
#include "browser/app/DesignvaultApp.h"

#include "browser/ids/VaultIds.h"
#include "browser/frame/MainFrame.h"
#include "browser/print/ui/VaultPrintDialog.h"
#include "browser/print/ui/PrintCommands.h"

#include "shared/appinfo/AppText.h"
#include "shared/appinfo/InstallFolders.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"

#include <QDir>
#include <QFileInfo>

// Does nothing while there is no main window or it is not a CMainFrame, since the cast then gives
// null.
void CDesignvaultApp::ShowWritePanel(int show) {
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowWritePanel(show);
}

CString CDesignvaultApp::ProductLanguage() const {
    const CString where = m_strProductFolder.IsEmpty() ? InstallFolders::ProgramFolder() : m_strProductFolder;
    const auto value = InstallFolders::ReadProductValue(where, m_pEdition->productKey, "ProductLanguage");
    // An empty value counts as missing, so callers get 1033 for it too.
    return value && !value->IsEmpty() ? *value : CString("1033");
}

CString CDesignvaultApp::CatalogueFolder() const {
    CString folder;
    GetDocumentsFolder(folder, TRUE);
    return folder;
}

CString CDesignvaultApp::SaveFolder() const {
    const auto isFolder = [](const CString& folder) { return !folder.IsEmpty() && QFileInfo(AppText::ToQt(folder)).isDir(); };
    CString folder;
    // A successful lookup is not enough: a documents path that is reported but not there as a
    // directory falls through to the next choice.
    if (GetDocumentsFolder(folder, TRUE) && isFolder(folder))
        return folder;
    if (GetDocumentsFolder(folder, FALSE) && isFolder(folder))
        return folder;
    return AppText::FromQt(QDir::homePath());
}

void CDesignvaultApp::OnPrintSetup() {
    CVaultPrintDialog dialog;
    dialog.m_nLayout = m_Print.layout;
    dialog.m_nPrintName = m_Print.printName;
    CMainFrame* frame = Frame();
    dialog.m_bCanPrint = frame && frame->PrintCommands() && frame->PrintCommands()->CanPrintFromSetup();
    if (DoPrintDialog(&dialog) != IDOK) {
        // Leaving without OK clears only this flag. The layout and name keep their values and
        // nothing is stored.
        m_Print.printFromSetup = 0;
        return;
    }
    m_Print.layout = dialog.m_nLayout;
    m_Print.printName = dialog.m_nPrintName;
    WriteProfileInt(VaultSection, "PrintLayout", m_Print.layout);
    WriteProfileInt(VaultSection, "PrintName", m_Print.printName);
    // The choices are kept and stored by now, so without a main window only the command below is
    // dropped.
    if (!m_pMainWnd)
        return;
    if (dialog.m_nAction == 1) {
        m_Print.printFromSetup = 1;
        // Posted, so printing starts after this handler has returned and the dialog object is
        // gone. What it needs must already be in m_Print.
        m_pMainWnd->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    } else if (dialog.m_nAction == 2) {
        m_Print.printFromSetup = 1;
        // Sent, so the preview command is handled within this call, and the flag has to be set
        // before it.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    }
}
