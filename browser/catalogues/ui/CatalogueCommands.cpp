/*
 * Runs the two catalogue commands from their menu state to the final report. Attach supplies the
 * frame, tree, list and host that the handlers read, and until it has run the commands stay
 * greyed, because CanWriteCatalogue needs both tree and list. Each handler asks for a path, stores
 * its folder under "Sysenv", gathers rows and field context, and writes with the frame disabled.
 * The CSV goes out as one block of bytes through an atomic file, the HTML through
 * WriteHtmlCatalogue with a progress dialog. A failure ends in one of two reports: the file could
 * not be opened, or it could not be written.
 */
#include "browser/catalogues/ui/CatalogueCommands.h"

#include "browser/catalogues/CsvCatalogue.h"
#include "browser/dialogs/HtmlFileDlg.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/catalogues/CatalogueHost.h"
#include "browser/tree/LeftView.h"

#include "platform/core/files/AtomicFile.h"
#include "platform/framework/Ids.h"
#include "platform/core/files/SystemPath.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/controls/ProgressCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/MessageMap.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr const char* kSection = "Sysenv";
constexpr UINT kUntitled = 61443;
constexpr UINT kCsvFilter = 724;
constexpr UINT kHtmlFilter = 725;
constexpr UINT kPathTooLong = 649;
constexpr UINT kSaveFailed = 61696;
constexpr UINT kWriteFailed = 61698;
constexpr UINT kReadOnly = 61732;
// The same two with the system's cause (%2).
constexpr UINT kSaveFailedBecause = 730;
constexpr UINT kWriteFailedBecause = 731;

// The folder part of a chosen path (before its last separator).
CString FolderOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A root separator is kept: "/home/a.csv" gives "/home", "/a.csv" has its separator at 0 and
    // gives "/", and a bare "a.csv" gives an empty string.
    return slash > 0 ? path.Left(slash) : path.Left(std::max(0, slash + 1));
}

// The error code keeps is_directory from throwing on a system error. The catch covers a path that
// cannot be converted, so a bad stored setting counts as a missing folder.
bool FolderIsUsable(const CString& folder) {
    std::error_code error;
    try {
        return !folder.IsEmpty() && std::filesystem::is_directory(ToSystemPath(folder), error);
    } catch (...) {
        return false;
    }
}

// The cancellable progress of the HTML catalogue: a modeless dialog whose Cancel marks the job.
class CCatalogueProgress : public CDialog {
public:
    // WriteHtmlCatalogue gets the address of this flag, so the dialog object must outlive that
    // call.
    std::atomic<bool> m_cancelled{false};
    int m_total = 0;
    BOOL Open(CWnd* owner, int total) {
        m_total = total;
        if (!Create(CCatalogueCommands::kProgressDialog, owner))
            return FALSE;
        // The upper bound is at least 1, so that an empty job does not give the bar a range of 0
        // to 0.
        if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(CCatalogueCommands::kProgressBar)))
            bar->SetRange32(0, std::max(1, total));
        ShowWindow(SW_SHOW);
        return TRUE;
    }
    // Without a window this does nothing, so a job whose dialog could not be created still runs,
    // but cannot be cancelled. The job occupies the calling thread, and processEvents is what lets
    // a click on Cancel arrive.
    void Show(int done) {
        if (!m_hWnd)
            return;
        if (auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(CCatalogueCommands::kProgressBar)))
            bar->SetPos(done);
        CString text;
        text.Format("%d / %d", done, m_total);
        SetDlgItemText(CCatalogueCommands::kProgressText, text);
        QCoreApplication::processEvents();
    }
    // The base class is not called, so the window stays open until OnHtmlCatalogue destroys it
    // after the job has returned. OnOK is empty for the same reason: Enter must not close it.
    void OnCancel() override { m_cancelled = true; }
    void OnOK() override {}
};

} // namespace

BEGIN_MESSAGE_MAP(CCatalogueCommands, CCmdTarget)
    ON_COMMAND(kCsvList, &CCatalogueCommands::OnCsvList)
    ON_COMMAND(kHtmlCatalogue, &CCatalogueCommands::OnHtmlCatalogue)
    ON_UPDATE_COMMAND_UI(kCsvList, &CCatalogueCommands::OnUpdateCatalogue)
    ON_UPDATE_COMMAND_UI(kHtmlCatalogue, &CCatalogueCommands::OnUpdateCatalogue)
END_MESSAGE_MAP()

void CCatalogueCommands::Attach(CWnd* frame, CLeftView* tree, CDesignListView* list, const CColData* colData,
                                BOOL japanese, std::function<BOOL()> metric, ICatalogueHost* host) {
    m_pFrame = frame;
    m_pTree = tree;
    m_pList = list;
    m_pColData = colData;
    m_bJapanese = japanese;
    m_IsMetric = std::move(metric);
    m_pHost = host;
}

// The walk goes from the focused window up through its parents, so focus in a child of the tree or
// list counts too. With no focus window at all the answer is FALSE.
BOOL CCatalogueCommands::CanWriteCatalogue() const {
    if (!m_pTree || !m_pList || !m_pTree->IsFolderMode() || m_pList->RowCount() == 0)
        return FALSE;
    const HWND focus = ::GetFocus();
    for (HWND at = focus; at; at = ::GetParent(at))
        if (at == m_pTree->GetSafeHwnd() || at == m_pList->GetSafeHwnd())
            return TRUE;
    return FALSE;
}

void CCatalogueCommands::OnUpdateCatalogue(CCmdUI* ui) {
    ui->Enable(CanWriteCatalogue());
}

// The index is the row's place in the list, not in the selection: with rows 2 and 5 selected the
// indexes are 2 and 5, and the HTML pictures are named by them. The item pointers are borrowed
// from the list, so its designs must stay in place while the rows are in use.
std::vector<HtmlCatalogueRow> CCatalogueCommands::CatalogueRows() const {
    std::vector<HtmlCatalogueRow> rows;
    if (!m_pList)
        return rows;
    CListCtrl& list = m_pList->List();
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        rows.push_back({i, m_pList->Row(i)});
    if (rows.empty())
        for (int i = 0; i < m_pList->RowCount(); ++i)
            rows.push_back({i, m_pList->Row(i)});
    return rows;
}

DesignFieldContext CCatalogueCommands::FieldContext() const {
    DesignFieldContext context;
    context.colData = m_pColData;
    context.metric = m_IsMetric ? m_IsMetric() : TRUE;
    context.japaneseEdition = m_bJapanese;
    return context;
}

// An empty setting is filled from the host and stored at once, before it is known to be usable.
// The fallback to SaveFolder is only returned, never stored, so a folder that is missing for a
// while is used again once it is back.
CString CCatalogueCommands::StartFolder(const char* setting) const {
    CWinApp* app = AfxGetApp();
    CString folder = app->GetProfileString(kSection, setting, "");
    if (folder.IsEmpty()) {
        if (m_pHost)
            folder = m_pHost->CatalogueFolder();
        app->WriteProfileString(kSection, setting, folder);
    }
    // A stored folder that is not there opens the documents folder, not the working folder the
    // program happens to have.
    if (!FolderIsUsable(folder)) {
        if (m_pHost)
            folder = m_pHost->SaveFolder();
    }
    return folder;
}

// EACCES alone does not prove a read-only file, since the folder may have refused. The read-only
// text is used only when the file exists and cannot be written; otherwise the system's cause is
// shown, or the plain text when error is 0.
void CCatalogueCommands::ReportOpenFailure(const CString& path, int error) const {
    CString text;
    if (error == EACCES && ::access(ToSystemPath(path).c_str(), F_OK) == 0 &&
        ::access(ToSystemPath(path).c_str(), W_OK) != 0)
        AfxFormatString1(text, kReadOnly, path);
    else if (error > 0)
        AfxFormatString2(text, kSaveFailedBecause, path, std::strerror(error));
    else
        AfxFormatString1(text, kSaveFailed, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CCatalogueCommands::ReportWriteFailure(const CString& path, int error) const {
    CString text;
    if (error > 0)
        AfxFormatString2(text, kWriteFailedBecause, path, std::strerror(error));
    else
        AfxFormatString1(text, kWriteFailed, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CCatalogueCommands::OnCsvList() {
    const CString name = AfxLoadString(kUntitled) + ".csv";
    const CString filter = AfxLoadString(kCsvFilter);
    CFileDialog dialog(FALSE, "csv", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, m_pFrame);
    const CString start = StartFolder("CsvDirectory");
    dialog.m_ofn.lpstrInitialDir = start;
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    if (!CheckCatalogueFileName(CatalogueKind::Csv, path)) {
        AfxMessageBox(kPathTooLong, MB_OK);
        return;
    }
    CWinApp* app = AfxGetApp();
    const CString folder = FolderOf(path);
    // Stored before anything is written, so the folder is remembered even when the catalogue then
    // fails.
    if (folder != app->GetProfileString(kSection, "CsvDirectory", ""))
        app->WriteProfileString(kSection, "CsvDirectory", folder);

    std::vector<const DesignListItem*> designs;
    for (const HtmlCatalogueRow& row : CatalogueRows())
        designs.push_back(row.item);
    const std::string bytes = BuildCsvCatalogue(designs, LoadCatalogueTexts(), FieldContext());
    CAtomicFile file;
    int error = 0;
    try {
        error = file.Open(ToSystemPath(path));
    } catch (...) {
        // A path that makes the conversion or the opening throw is reported as an invalid
        // argument, so the report still names a cause.
        error = EINVAL;
    }
    if (error) {
        ReportOpenFailure(path, error);
        return;
    }
    CWaitCursor wait;
    if (m_pFrame)
        m_pFrame->EnableWindow(FALSE);
    // Commit runs only when all bytes were written, and its own error is reported like a write
    // error.
    error = WriteAllTo(file.Descriptor(), bytes.data(), bytes.size());
    if (!error)
        error = file.Commit();
    else
        file.Discard();
    if (m_pFrame)
        m_pFrame->EnableWindow(TRUE);
    if (error)
        ReportWriteFailure(path, error);
}

void CCatalogueCommands::OnHtmlCatalogue() {
    CWinApp* app = AfxGetApp();
    const CString name = AfxLoadString(kUntitled) + ".html";
    const CString filter = AfxLoadString(kHtmlFilter);
    CHtmlFileDlg dialog(FALSE, "html", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, m_pFrame);
    dialog.layout = app->GetProfileInt(kSection, "HtmlLayout", 1);
    const CString start = StartFolder("HtmlDirectory");
    dialog.m_ofn.lpstrInitialDir = start;
    if (dialog.DoModal() != IDOK)
        return;
    CString path = dialog.GetPathName();
    if (!CheckCatalogueFileName(CatalogueKind::Html, path)) {
        AfxMessageBox(kPathTooLong, MB_OK);
        return;
    }
    const CString folder = FolderOf(path);
    if (folder != app->GetProfileString(kSection, "HtmlDirectory", ""))
        app->WriteProfileString(kSection, "HtmlDirectory", folder);
    app->WriteProfileInt(kSection, "HtmlLayout", dialog.layout);

    HtmlCatalogueJob job;
    job.pagePath = path;
    job.title = dialog.title;
    // The job takes only 0 to 2, so a stored 5 becomes 2 here.
    job.layout = std::clamp(dialog.layout, 0, 2);
    job.language = m_pHost ? m_pHost->ProductLanguage() : CString("1033");
    job.texts = LoadCatalogueTexts();
    job.context = FieldContext();
    job.noStitchesText = AfxLoadString(636);
    job.rows = CatalogueRows();

    CWaitCursor wait;
    // Showing progress handles pending events, so with the frame enabled the user could start
    // another command or change the list that job.rows points into.
    if (m_pFrame)
        m_pFrame->EnableWindow(FALSE);
    CCatalogueProgress progress;
    progress.Open(m_pFrame, int(job.rows.size()));
    const HtmlOutcome outcome =
        WriteHtmlCatalogue(job, &progress.m_cancelled, [&progress](int done) { progress.Show(done); });
    if (progress.m_hWnd)
        progress.DestroyWindow();
    if (m_pFrame)
        m_pFrame->EnableWindow(TRUE);
    // Written and Cancelled both end without a message.
    if (outcome.result == HtmlResult::PageNotOpened)
        ReportOpenFailure(path, outcome.error);
    else if (outcome.result == HtmlResult::Failed)
        ReportWriteFailure(path, outcome.error);
}
