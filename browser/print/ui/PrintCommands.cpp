/*
 * Carries out the frame's print, preview and realistic preview commands. Create comes first: it
 * makes the hidden print view and hands it the list, the colour data and the host's callbacks. The
 * print and preview handlers then point that view at the host's settings and start it. The update
 * handlers decide from folder mode, row count, selection and keyboard focus when a command is
 * offered.
 */
#include "browser/print/ui/PrintCommands.h"

#include "browser/dialogs/RealisticPreviewDlg.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/print/PrintSettings.h"
#include "browser/tree/LeftView.h"

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/windows/FrameWnd.h"

#include <cstring>

namespace {
// The print view's window id: below the frame's panes, never one of the framework's.
constexpr UINT kPrintViewId = 0xE7F0;

// The orientation of the application's printer settings.
BOOL IsApplicationPrinterLandscape() {
    CWinApp* app = AfxGetApp();
    PRINTDLG pd{};
    // No application, no default printer and no DEVMODE all count as portrait.
    if (!app || !app->GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
        return FALSE;
    BOOL landscape = FALSE;
    if (const auto* mode = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode))) {
        // dmOrientation holds a value only when dmFields carries DM_ORIENTATION, so the flag is
        // tested with it.
        landscape = (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
        // Unlocked but not freed: the handle still belongs to the application.
        GlobalUnlock(pd.hDevMode);
    }
    return landscape;
}
} // namespace

BEGIN_MESSAGE_MAP(CVaultPrintCommands, CCmdTarget)
    ON_COMMAND(ID_FILE_PRINT, &CVaultPrintCommands::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CVaultPrintCommands::OnFilePrintPreview)
    ON_COMMAND(kRealisticPreview, &CVaultPrintCommands::OnRealisticPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CVaultPrintCommands::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CVaultPrintCommands::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(kRealisticPreview, &CVaultPrintCommands::OnUpdateRealisticPreview)
END_MESSAGE_MAP()

BOOL CVaultPrintCommands::Create(CFrameWnd* frame, CLeftView* tree, CDesignListView* list, const CColData* colData,
                                 BOOL japanese, std::function<BOOL()> metric, IVaultPrintHost* host,
                                 std::function<CString()> saveFolder) {
    m_pFrame = frame;
    m_pHost = host;
    m_pTree = tree;
    m_pList = list;
    m_pView = new CDesignPrintView;
    m_pView->m_pList = list;
    m_pView->m_pColData = colData;
    m_pView->m_bJapaneseEdition = japanese;
    m_pView->m_IsMetric = std::move(metric);
    m_pView->m_IsPrinterLandscape = IsApplicationPrinterLandscape;
    m_pView->m_pPrintHost = host;
    m_pView->m_SaveFolder = std::move(saveFolder);
    // The lambda keeps the bare host pointer, so the host has to outlive the view.
    m_pView->m_ShowWritePanel = [host](BOOL show) {
        if (host)
            host->ShowWritePanel(show);
    };
    if (!m_pView->Create(frame, kPrintViewId)) {
        // OnFilePrint and OnFilePrintPreview test for this null and do nothing after a failed
        // start.
        m_pView = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Runs before each job. Without a host m_pSettings stays null, and the view then uses layout 1.
void CVaultPrintCommands::PrepareView() {
    if (m_pHost)
        m_pView->m_pSettings = &m_pHost->PrintSettings();
}

// Walks from the focused window up through its parents, so the focus in a child control of the
// window counts too. With no focus the loop never runs and the answer is FALSE.
BOOL CVaultPrintCommands::FocusIn(const CWnd* window) const {
    const HWND focus = ::GetFocus();
    for (HWND at = focus; at; at = ::GetParent(at))
        if (window && at == window->GetSafeHwnd())
            return TRUE;
    return FALSE;
}

BOOL CVaultPrintCommands::CanPrint() const {
    if (!m_pTree || !m_pList || !m_pTree->IsFolderMode() || m_pList->RowCount() == 0)
        return FALSE;
    return FocusIn(m_pTree) || FocusIn(m_pList);
}

BOOL CVaultPrintCommands::CanPrintFromSetup() const {
    return m_pTree && m_pList && m_pTree->IsFolderMode() && m_pList->RowCount() > 0;
}

BOOL CVaultPrintCommands::CanPreviewDesign() const {
    if (!m_pList || !FocusIn(m_pList) || m_pList->List().GetSelectedCount() != 1)
        return FALSE;
    const int row = m_pList->List().GetNextItem(-1, LVNI_SELECTED);
    const DesignListItem* item = row >= 0 ? m_pList->Row(row) : nullptr;
    if (!item)
        return FALSE;
    // Any extension but PEN passes without a picture; a PEN design needs a thumbnail that exists
    // and is not a null image.
    return item->m_strExt.CompareNoCase("PEN") != 0 || (item->m_pThumbnail && !item->m_pThumbnail->isNull());
}

void CVaultPrintCommands::OnUpdatePrint(CCmdUI* ui) {
    // A job the print layout dialog started does not depend on where the focus went back to.
    ui->Enable(m_pHost && m_pHost->PrintSettings().printFromSetup ? CanPrintFromSetup() : CanPrint());
}

void CVaultPrintCommands::OnUpdateRealisticPreview(CCmdUI* ui) {
    ui->Enable(CanPreviewDesign());
}

void CVaultPrintCommands::OnFilePrint() {
    if (!m_pView)
        return;
    PrepareView();
    m_pView->OnFilePrint();
}

void CVaultPrintCommands::OnFilePrintPreview() {
    if (!m_pView)
        return;
    PrepareView();
    // The panel goes before the preview starts; CMyPreviewView::OnPreviewClose shows it again.
    if (m_pHost)
        m_pHost->ShowWritePanel(FALSE);
    m_pView->StartPreview();
}

void CVaultPrintCommands::OnRealisticPreview() {
    if (!m_pList)
        return;
    // The search starts before the first row and gives -1 when nothing is selected.
    const int row = m_pList->List().GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    CRealisticPreviewDlg dialog(m_pList->Row(row), m_pHost ? m_pHost->DrawingColorData() : nullptr, m_pFrame);
    dialog.DoModal();
}
