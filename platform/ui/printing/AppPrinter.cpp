// CWinApp: the application's printer.
#include "platform/ui/app/WinApp.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/internal/Printers.h"

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog) {
    if (!dialog)
        return IDCANCEL;
    // Makes sure the dialog opens on a printer that still exists, where one can be found.
    UpdatePrinterSelection(FALSE);
    dialog->m_pd.hDevMode = m_hDevMode;
    dialog->m_pd.hDevNames = m_hDevNames;
    const INT_PTR result = dialog->DoModal();
    // The dialog edits the blocks it was given; new ones come back only when there were none.
    if (dialog->m_pd.hDevNames && dialog->m_pd.hDevMode &&
        (dialog->m_pd.hDevNames != m_hDevNames || dialog->m_pd.hDevMode != m_hDevMode))
        SelectPrinter(dialog->m_pd.hDevNames, dialog->m_pd.hDevMode);
    return result;
}

// The caller gets the application's own handles, not copies, so it must not free them. FALSE also
// when no blocks could be made.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pd) {
    UpdatePrinterSelection(FALSE);
    if (!pd || !m_hDevNames || !m_hDevMode)
        return FALSE;
    pd->hDevNames = m_hDevNames;
    pd->hDevMode = m_hDevMode;
    return TRUE;
}

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults) {
    Printers::DeviceNames names;
    // The selection holds only while its names can be read and the device still exists; otherwise
    // the default printer replaces it.
    if (!forceDefaults && Printers::ReadNames(m_hDevNames, names) && Printers::Exists(names.device)) {
        DEVMODE mode;
        if (!Printers::ReadMode(m_hDevMode, mode)) {
            HGLOBAL block = Printers::MakeModeBlock(Printers::DefaultMode(names.device));
            // Only the mode is new: the names handle goes back in as it is, and SelectPrinter does
            // not free a handle it is given again.
            if (block)
                SelectPrinter(m_hDevNames, block);
        }
        return;
    }
    const CString printer = Printers::DefaultName();
    HGLOBAL namesBlock = Printers::MakeNamesBlock(Printers::NamesOf(printer));
    HGLOBAL modeBlock = Printers::MakeModeBlock(Printers::DefaultMode(printer));
    // Both blocks or none: when one fails, the other is freed and the former selection stays.
    if (!namesBlock || !modeBlock) {
        GlobalFree(namesBlock);
        GlobalFree(modeBlock);
        return;
    }
    SelectPrinter(namesBlock, modeBlock);
}

// Takes over both handles. With freeOld FALSE the former blocks are left to whoever else holds
// them.
void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld) {
    if (freeOld) {
        if (m_hDevNames && m_hDevNames != devNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != devMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = devNames;
    m_hDevMode = devMode;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    UpdatePrinterSelection(FALSE);
    HDC handle = Printers::CreateDC(m_hDevNames, m_hDevMode);
    if (!handle)
        return FALSE;
    // Until the attach succeeds the handle belongs to this function, which must delete it.
    if (!dc.Attach(handle)) {
        ::DeleteDC(handle);
        return FALSE;
    }
    dc.m_bPrinting = TRUE;
    return TRUE;
}

void CWinApp::OnFilePrintSetup() {
    CPrintDialog dialog(TRUE);
    // The result is not needed: DoPrintDialog has stored any new selection itself.
    DoPrintDialog(&dialog);
}
