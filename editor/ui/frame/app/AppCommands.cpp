// The application's commands: new, open and opening by path, the manuals, the web pages, the
// update check and the About box; the update handlers that let them run only while the editor
// is idle.
#include "editor/ui/frame/app/HoopdeskApp.h"

#include "editor/ui/frame/app/PlainDesign.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/shell/HelpDocuments.h"
#include "editor/ui/dialogs/BrowseDlg.h"
#include "editor/ui/dialogs/UpdateNotices.h"
#include "editor/ui/frame/app/UpdateCheck.h"
#include "editor/ui/frame/dialogs/SplashDlg.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/io/OFileDialog.h"
#include "editor/model/services/DialogFolders.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

constexpr const char* kAppSection = "Hoopdesk";
// "The manual could not be opened. ..."
constexpr UINT kManualNotOpened = 9920;
constexpr UINT kManualMissing = 9921;
constexpr UINT kWebPageNotOpened = 760;
constexpr UINT kUpdateAddress = 1539;
constexpr UINT kReleaseNotesPage = 1529;
constexpr UINT kUpdateFailedText = 9117;
constexpr UINT kNoUpdateAddressText = 9118;

} // namespace

void CHoopdeskApp::StopSimulation() {
    if (CMainFrame* frame = GetMainFrame())
        frame->StopStitchSimulation(TRUE);
}

void CHoopdeskApp::ShowDocumentStatus() {
    CMainFrame* frame = GetMainFrame();
    IEditorDocument* document = GetEditorDocument();
    if (!frame || !document)
        return;
    CString status;
    document->UpdateStatusText(status);
    frame->SetStatusText(status);
}

void CHoopdeskApp::ResetAfterNewDesign(BOOL showWholePage, BOOL designKept) {
    IEditorDocument* document = GetEditorDocument();
    IEditingView* view = GetEditingView();
    CMainFrame* frame = GetMainFrame();
    if (document && !designKept) {
        document->InvalidateStitchData();
        document->ResetDesignProperties();
    }
    if (view) {
        view->LoadGridSettings();
        view->ResetStamp();
    }
    if (frame) {
        if (IStampDialog* stamp = frame->GetStampDialog())
            stamp->UpdateFromView();
        frame->OnSelectionChanged();
        frame->RefreshUnitControls();
    }
    if (view && document && view->GetDisplayMode() == 2)
        view->SetDisplayMode(document->GetDisplayMode());
    if (frame)
        frame->SendMessage(WM_COMMAND, FrameIds::BackToSelect);
    if (view) {
        view->UpdateSewingOrderWindow(FALSE, TRUE);
        view->RefreshThreadColorTab();
    }
    if (showWholePage)
        ShowWholePage();
    ShowDocumentStatus();
}

// ---- commands ----

void CHoopdeskApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CHoopdeskApp::OnFileNew() {
    StopSimulation();
    CWinAppEx::OnFileNew();
    if (!IsNewDesignCreated())
        return;
    ResetAfterNewDesign(TRUE);
}

void CHoopdeskApp::OnFileOpen() {
    StopSimulation();
    m_strOpenDirectory = GetProfileString(kAppSection, "OpenDirectory", "");
    CString documents;
    GetDocumentsFolder(documents, TRUE);
    if (m_strOpenDirectory.IsEmpty()) {
        m_strOpenDirectory = documents;
        WriteProfileString(kAppSection, "OpenDirectory", m_strOpenDirectory);
    }
    COFileDialog dialog;
    dialog.m_ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    dialog.m_pColData = &m_ColData;
    dialog.m_Browse = [&dialog, this](const CString& okText, const CString& folder, const CString& selected,
                                      const std::vector<CString>& names) {
        CWnd* owner = dialog.GetParent() ? dialog.GetParent() : m_pMainWnd;
        return RunDesignBrowser(owner, okText, folder, selected, names, &m_ColData);
    };
    dialog.m_bPreview = GetProfileInt(kAppSection, "FODlgPreview", 1) ? TRUE : FALSE;
    // A remembered folder that is gone opens the dialog in the program's folder of the documents.
    const CString start = dialogfolders::StartFolder(m_strOpenDirectory, documents);
    dialog.m_ofn.lpstrInitialDir = start;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind('/');
    const CString folder = slash >= 0 ? path.Left(slash) : CString();
    if (folder != m_strOpenDirectory) {
        m_strOpenDirectory = folder;
        WriteProfileString(kAppSection, "OpenDirectory", m_strOpenDirectory);
    }
    WriteProfileInt(kAppSection, "FODlgPreview", dialog.m_bPreview ? 1 : 0);
    OpenDocumentFile(path);
}

BOOL CHoopdeskApp::IsStitchFilePath(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return FALSE;
    const CString extension = name.Mid(dot + 1);
    for (const char* format : {"pec", "dst", "exp", "pcs", "phc", "hus", "vip", "sew", "jef", "csd", "xxx", "shv"})
        if (extension.CompareNoCase(format) == 0)
            return TRUE;
    return FALSE;
}

CDocument* CHoopdeskApp::OpenStitchFile(const CString& path) {
    // A new design first: the framework asks whether to save the current one.
    OnFileNew();
    if (!IsNewDesignCreated())
        return nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
    IDesignHandOff* handOff = HandOffOf(document);
    // The import tells the user itself why a file cannot be read; the new design stays empty.
    if (!handOff || !handOff->ReadStitchFileAsDesign(path))
        return nullptr;
    // The design is named after the file but has no file of its own: saving asks for a native
    // file's name, so the stitch file is never written over.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    CString title = path.Mid(slash + 1);
    if (const int dot = title.ReverseFind('.'); dot > 0)
        title = title.Left(dot);
    document->SetTitle(title);
    AddToRecentFileList(path);
    ShowDocumentStatus();
    ShowWholePage();
    if (IEditingView* view = GetEditingView()) {
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
        view->UpdateSewingOrderWindow(FALSE, TRUE);
        view->RefreshThreadColorTab();
    }
    return document;
}

CDocument* CHoopdeskApp::OpenDocumentFile(LPCTSTR path) {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (frame && frame->IsPrintPreview())
        return nullptr;
    if (CMainFrame* main = GetMainFrame())
        main->ClearSewingOrderSelection();
    StopSimulation();
    if (!IsEditorIdle())
        return nullptr;
    // A machine's stitch file becomes a new design holding its stitches.
    if (path && IsStitchFilePath(path))
        return OpenStitchFile(path);
    CDocument* document = m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
    IEditingView* view = GetEditingView();
    if (document) {
        if (IEditorDocument* editorDocument = GetEditorDocument())
            editorDocument->InvalidateStitchData();
        if (view)
            view->ResetStamp();
        if (CMainFrame* main = GetMainFrame())
            if (IStampDialog* stamp = main->GetStampDialog())
                stamp->UpdateFromView();
        ShowDocumentStatus();
        ShowWholePage();
    } else if (m_bLoadFailedEmptied) {
        if (CDocument* active = frame ? frame->GetActiveDocument() : nullptr)
            active->SetModifiedFlag(FALSE);
        OnFileNew();
        m_bLoadFailedEmptied = 0;
    } else {
        // A file that could not be read left the design as it was, its properties too.
        ResetAfterNewDesign(FALSE, TRUE);
    }
    if ((view = GetEditingView())) {
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
        view->UpdateSewingOrderWindow(FALSE, TRUE);
        view->RefreshThreadColorTab();
    }
    return document;
}

// The user chart editor works on a copy; after OK the copy becomes the database, the chart that was
// current stays current (by its name; chart 0 when it is gone), the user charts are written to the
// user's folder and the colour tab lists the charts again.
void CHoopdeskApp::OnEditUserChart() {
    if (!m_Parts.editUserCharts)
        return;
    const int current = m_ColData.GetCurrentChart();
    const CString currentName =
        current >= 0 && current < m_ColData.GetChartNum() ? m_ColData.GetChartName(current) : CString();
    CColData working;
    working.Copy(&m_ColData);
    if (!m_Parts.editUserCharts(m_pMainWnd, working))
        return;
    m_ColData.Copy(&working);
    const int again = currentName.IsEmpty() ? -1 : m_ColData.IsChartExist(currentName);
    m_ColData.SetCurrentChart(again >= 0 ? again : 0);
    CString userFolder;
    GetUserDataFolder(userFolder);
    if (!m_ColData.OutputUserChart(userFolder))
        AfxMessageBox(CColData::UserChartFailedText, MB_OK | MB_ICONEXCLAMATION);
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        if (auto* color = dynamic_cast<IColorPane*>(frame->GetColorPane()); color && frame->GetColorPane()->GetSafeHwnd())
            color->ReloadChartList();
}

void CHoopdeskApp::OnUpdateEditUserChart(CCmdUI* cmdUI) {
    cmdUI->Enable(m_Parts.editUserCharts ? TRUE : FALSE);
}

void CHoopdeskApp::OnUpdateNotLanded(CCmdUI* cmdUI) {
    cmdUI->Enable(FALSE);
}

void CHoopdeskApp::OpenInstalledDocument(const char* relativePath) {
    CString install;
    GetInstallFolder(install);
    const CString path = install + relativePath;
    OpenHelpManual(path, kManualMissing, kManualNotOpened);
}

void CHoopdeskApp::OnOpenManual() {
    OpenInstalledDocument("/Manual/InstructionManual.pdf");
}

void CHoopdeskApp::OnOpenManualCW() {
    OpenInstalledDocument("/Manual/InstructionManualCW.pdf");
}

void CHoopdeskApp::OpenWebPage(UINT stringId) {
    OpenHelpPage(AfxLoadString(stringId), kWebPageNotOpened);
}

void CHoopdeskApp::OnOpenWebPage1682() {
    OpenWebPage(1682);
}

void CHoopdeskApp::OnOpenWebPage1683() {
    OpenWebPage(1683);
}

// ---- the update check ----

namespace {

// A notice with the automatic-check box: the box starts from the setting, and the setting takes
// the box back whatever button closed the notice. Nothing is downloaded (the check only tells),
// so OK of the newer-version notice just closes it; its button opens the download page.
void ShowUpdateNotice(CHoopdeskApp& app, CUpdateNoticeDlg& notice) {
    notice.m_bAlwaysCheck = app.GetProfileInt(kAppSection, "AlwaysCheckUpdates", 0) ? 1 : 0;
    notice.DoModal();
    app.WriteProfileInt(kAppSection, "AlwaysCheckUpdates", notice.m_bAlwaysCheck ? 1 : 0);
}

// The check could not tell: where it looked and why it failed.
void TellUpdateFailure(const CString& address, const CString& cause) {
    CString text;
    AfxFormatString2(text, kUpdateFailedText, address.GetString(), cause.GetString());
    AfxMessageBox(text, MB_ICONSTOP);
}

// The notices of the check's outcome; the newer one offers the download page.
void TellUpdateOutcome(CHoopdeskApp& app, UpdateManifest::Outcome outcome, const CReleaseInfo& release,
                       BOOL interactive, const CString& address = CString(), const CString& failure = CString()) {
    switch (outcome) {
    case UpdateManifest::Outcome::Newer: {
        CChkLatestVerDlg notice(app.m_pMainWnd);
        notice.m_strAddress =
            UpdateManifest::DownloadPage(AfxLoadString(kUpdateAddress), release, AfxLoadString(kReleaseNotesPage));
        ShowUpdateNotice(app, notice);
        break;
    }
    case UpdateManifest::Outcome::NotNewer:
        if (interactive) {
            CChkAlreadyLatest notice(app.m_pMainWnd);
            ShowUpdateNotice(app, notice);
        }
        break;
    case UpdateManifest::Outcome::BadManifest:
    case UpdateManifest::Outcome::Failed:
        if (interactive)
            TellUpdateFailure(address, failure);
        break;
    }
}

} // namespace

void CHoopdeskApp::OnCheckForUpdates() {
    const CString base = AfxLoadString(kUpdateAddress);
    if (base.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kNoUpdateAddressText), MB_ICONINFORMATION);
        return;
    }
    // An address that is not https is refused by the check itself, with its words for it.
    const CString address = UpdateManifest::ManifestAddress(base);
    std::unique_ptr<CNetworkManifestSource> network;
    IManifestSource* source = m_pManifestSource;
    if (!source) {
        network = std::make_unique<CNetworkManifestSource>();
        source = network.get();
    }
    CUpdateCheck check(*source, m_nLanguage, ReadProductVersion(), base);
    bool done = false;
    UpdateManifest::Outcome outcome = UpdateManifest::Outcome::Failed;
    CReleaseInfo release;
    try {
        check.Start([&](UpdateManifest::Outcome result, const CReleaseInfo& info) {
            outcome = result;
            release = info;
            done = true;
        });
    } catch (const std::exception& e) {
        // The network library is missing: the check cannot run at all.
        TellUpdateFailure(address, e.what());
        return;
    }
    // The window stays alive while the answer comes; the fetch gives up after its own time-out.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start(20);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    TellUpdateOutcome(*this, outcome, release, TRUE, address, check.Failure());
}

void CHoopdeskApp::StartUpdateCheckAtStart() {
    const CString base = AfxLoadString(kUpdateAddress);
    if (base.IsEmpty())
        return;
    if (!m_pManifestSource) {
        m_pOwnManifestSource = std::make_unique<CNetworkManifestSource>();
        m_pManifestSource = m_pOwnManifestSource.get();
    }
    m_pUpdateCheck = std::make_unique<CUpdateCheck>(*m_pManifestSource, m_nLanguage, ReadProductVersion(), base);
    // Speaks only when a newer version exists; a check that cannot run at all says nothing at
    // start either (the check from the menu tells why).
    try {
        m_pUpdateCheck->Start([this](UpdateManifest::Outcome outcome, const CReleaseInfo& release) {
            if (outcome == UpdateManifest::Outcome::Newer)
                TellUpdateOutcome(*this, UpdateManifest::Outcome::Newer, release, FALSE);
        });
    } catch (const std::exception&) {
        m_pUpdateCheck.reset();
    }
}

// ---- update handlers ----

void CHoopdeskApp::OnUpdateIdleCommand(CCmdUI* cmdUI) {
    cmdUI->Enable(IsEditorIdle());
}

void CHoopdeskApp::OnUpdateRecentFile(CCmdUI* cmdUI) {
    if (!GetEditingView() || !m_pRecentFileList) {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(IsEditorIdle());
}

void CHoopdeskApp::OnUpdateOpenManualCW(CCmdUI* cmdUI) {
    cmdUI->Enable(IsEditorIdle());
}
