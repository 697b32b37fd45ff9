/*
 * Runs the pattern maker as a single-document program: it brings the program up, answers its
 * application commands and serves the document as its host. The view and document are reached
 * through the frame, and the frame through m_pMainWnd, so the host calls that need them do nothing
 * or return a neutral value while there is no frame. New patterns go through OnFileNew and files
 * through OpenDocumentFile; both refuse while a line is being drawn. A mode switch settles unsaved
 * changes first, then changes the frame's mode, then makes the new pattern.
 */
#include "patternmaker/app/FillsmithApp.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/frame/MainFrame.h"
#include "patternmaker/frame/OpenDialog.h"
#include "patternmaker/frame/SaveDialog.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "stitch/patterns/PatternFolders.h"

#include "shared/appinfo/AppText.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/VersionTexts.h"
#include "shared/shell/AboutDlg.h"
#include "shared/shell/HelpDocuments.h"

#include "platform/os/folders/UserDataFolder.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

#include <cstring>
#include <filesystem>

using namespace SmithIds;

// The recent-file range covers four entries, the same number that InitInstance loads.
BEGIN_MESSAGE_MAP(CFillsmithApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, &CFillsmithApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CFillsmithApp::OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CFillsmithApp::OnUpdateNotDrawing)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CFillsmithApp::OnUpdateNotDrawing)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CFillsmithApp::OnUpdateRecent)
    ON_COMMAND(CmdFillMode, &CFillsmithApp::OnFillMode)
    ON_COMMAND(CmdMotifMode, &CFillsmithApp::OnMotifMode)
    ON_UPDATE_COMMAND_UI(CmdFillMode, &CFillsmithApp::OnUpdateNotDrawing)
    ON_UPDATE_COMMAND_UI(CmdMotifMode, &CFillsmithApp::OnUpdateNotDrawing)
    ON_COMMAND(ID_APP_ABOUT, &CFillsmithApp::OnAbout)
    ON_COMMAND(CmdManual, &CFillsmithApp::OnManual)
    ON_COMMAND(CmdLink, &CFillsmithApp::OnLink)
END_MESSAGE_MAP()

namespace {

// The application of the running program, which its document, frame and view are made with.
CFillsmithApp* RunningApp() {
    // Gives null when there is no application or it is of another class; the document tests for
    // that, while the frame and view hand the pointer on to their base classes.
    return dynamic_cast<CFillsmithApp*>(AfxGetApp());
}

constexpr MakerNames kSmithNames{ClassName, ResourceLibrary, ProgramName, "FS:", ProgramIcon, LanguageString, BrandString, AppTitle};

} // namespace

// The pattern document of the running program: the application is its host from the start.
class CFillsmithProgramDoc : public CFillsmithDoc {
    DECLARE_DYNCREATE(CFillsmithProgramDoc)
public:
    CFillsmithProgramDoc() {
        // The framework creates the document through its default constructor, so the host cannot
        // be passed in and is fetched here.
        if (CFillsmithApp* app = RunningApp())
            SetHost(app);
    }
};

IMPLEMENT_DYNCREATE(CFillsmithProgramDoc, CFillsmithDoc)

// The frame and the view of the running program: given the application as their program.
class CFillsmithProgramFrame : public CMainFrame {
    DECLARE_DYNCREATE(CFillsmithProgramFrame)
public:
    CFillsmithProgramFrame() : CMainFrame(RunningApp()) {}
};

IMPLEMENT_DYNCREATE(CFillsmithProgramFrame, CMainFrame)

class CFillsmithProgramView : public CFillsmithView {
    DECLARE_DYNCREATE(CFillsmithProgramView)
public:
    CFillsmithProgramView() : CFillsmithView(RunningApp()) {}
};

IMPLEMENT_DYNCREATE(CFillsmithProgramView, CFillsmithView)

bool AppendPatternExtension(CString& name, int editMode) {
    // The name is changed only on success; both failures leave it as given.
    if (name.GetLength() >= 260)
        return false;
    // An extension of either mode is taken off in any letter case, so the mode alone decides the
    // ending: "rose.VFP" in mode 1 becomes "rose.vmp". Other endings count as part of the name:
    // "rose.txt" in mode 0 becomes "rose.txt.vfp".
    CString rest = name;
    const CString tail = rest.Right(4);
    if (tail.CompareNoCase(".vfp") == 0 || tail.CompareNoCase(".vmp") == 0)
        rest = rest.Left(rest.GetLength() - 4);
    // At most 255 characters may remain, so the result with its four-character extension is at
    // most 259. A 259-character name ending in ".vfp" passes with 255 left, while 257 characters
    // without an extension fail.
    if (rest.GetLength() >= 256)
        return false;
    name = rest + (editMode == 1 ? ".vmp" : ".vfp");
    return true;
}

CFillsmithApp::CFillsmithApp() : CMakerApp(kSmithNames) {}

CFillsmithApp::~CFillsmithApp() {
    delete m_pDocManager;
    // Set to null so that nothing later in the destruction can reach or delete the manager again.
    m_pDocManager = nullptr;
}

CMainFrame* CFillsmithApp::Frame() const {
    // Also null when the main window is of another class, so callers test the result.
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CFillsmithView* CFillsmithApp::View() const {
    CMainFrame* frame = Frame();
    return frame ? frame->View() : nullptr;
}

CFillsmithDoc* CFillsmithApp::Document() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CFillsmithDoc*>(frame->GetActiveDocument()) : nullptr;
}

BOOL CFillsmithApp::InitInstance() {
    // 1 to 10. The makers' start; without the resource library there are no texts to say so:
    // the start ends silently.
    if (!StartMaker(true))
        return FALSE;
    // 12. Recent files.
    LoadStdProfileSettings(4);
    InitKeyboardManager();
    InitTooltipManager();
    // 14. The template and the first pattern.
    AddDocTemplate(new CSingleDocTemplate(ProgramIcon, RUNTIME_CLASS(CFillsmithProgramDoc),
                                          RUNTIME_CLASS(CFillsmithProgramFrame), RUNTIME_CLASS(CFillsmithProgramView)));
    // Needs the template added above: it creates the first document, frame and view. If no main
    // window comes out of it, the start ends.
    OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    // 16. The pattern of the command line.
    const std::vector<CString>& arguments = GetArguments();
    // Only the first argument is used. It is opened over the empty pattern just made, which stays
    // when the path is refused.
    if (!arguments.empty())
        OpenDocumentFile(arguments.front());
    m_pMainWnd->DragAcceptFiles(TRUE);
    // The frame was built while the splash was up; what is left of its pause comes now, before
    // the preview window shows: it would stand over the splash. A close that came meanwhile ends
    // the start.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd); frame && frame->Splash())
        frame->Splash()->FinishPause(frame);
    if (!m_pMainWnd)
        return FALSE;
    // 18. The preview window as it was left.
    if (GetProfileInt(Sysenv, "PreviewDlg", 1) != 0)
        if (CFillsmithView* view = View(); view && !view->Preview())
            view->TogglePreview();
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowFirstTime();
    return TRUE;
}

CDocument* CFillsmithApp::OpenDocumentFile(LPCTSTR path) {
    // Refused without a message: opening would replace the pattern under an unfinished line.
    if (!path || LineToolInProgress())
        return nullptr;
    // With the error code passed, a path that cannot be examined does not throw; it counts as not
    // regular and gets the same message.
    std::error_code error;
    // Only a regular file is opened as a pattern.
    if (!std::filesystem::is_regular_file(path, error)) {
        Message(kMsgNotAPattern);
        return nullptr;
    }
    CDocument* doc = CWinAppEx::OpenDocumentFile(path);
    // Done whether or not the opening succeeded, so the tool starts afresh even when doc is null.
    if (CFillsmithView* view = View())
        view->RestartTool();
    return doc;
}

void CFillsmithApp::OnFileNew() {
    if (LineToolInProgress())
        return;
    CFillsmithDoc* before = Document();
    // Taken before the framework acts, because the single-document template reuses its document
    // object and the pointer alone cannot show whether a new pattern was made.
    const int steps = before ? int(before->GetUndoStore().UndoCount()) : -1;
    CWinApp::OnFileNew();
    // A reused document counts as new when its undo count changed or it is unmodified. With 5
    // steps and unsaved changes, cancelling leaves 5 steps and the modified flag, so the result is
    // false. With no document before, whichever one now exists counts as new.
    CFillsmithDoc* doc = Document();
    // A cancelled save question leaves the pattern as it was.
    m_bNewDocMade = doc && (doc != before || int(doc->GetUndoStore().UndoCount()) != steps || !doc->IsModified());
    // The selection, tool and preview are reset even after a cancel; only the template stays
    // visible then.
    if (CFillsmithView* view = View()) {
        view->ClearSelection();
        if (m_bNewDocMade)
            view->HideTemplate();
        view->RestartTool();
        view->RefreshPreview();
    }
}

void CFillsmithApp::OnFileOpen() {
    if (LineToolInProgress())
        return;
    // A remembered folder that is empty or no longer a directory is replaced by the pattern
    // folder, which is stored at once. If that is empty too, the dialog gets no starting folder.
    CString folder = GetProfileString(Sysenv, "OpenDirectory", "");
    if (folder.IsEmpty() || !std::filesystem::is_directory(std::string(folder.GetString()))) {
        folder = GetPatternFolder();
        if (!folder.IsEmpty())
            WriteProfileString(Sysenv, "OpenDirectory", folder);
    }
    const bool motif = GetEditMode() == 1;
    COFileDialog dialog(m_pMainWnd, this);
    dialog.m_bPreview = GetProfileInt(Sysenv, "FODlgPreview", 1) != 0 ? 1 : 0;
    // Filter indices count from 1, so motif mode starts on the third filter and fill mode on the
    // second.
    dialog.GetOFN().nFilterIndex = motif ? 3 : 2;
    if (!folder.IsEmpty())
        dialog.GetOFN().lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    // Reached only after OK, so a cancelled dialog leaves the stored preview choice alone.
    WriteProfileInt(Sysenv, "FODlgPreview", dialog.m_bPreview);
    const CString path = dialog.GetPathName();
    // "/home/a/rose.vfp" stores "/home/a". A file directly under the root has its slash at 0 and
    // leaves the stored folder as it is.
    const int slash = path.ReverseFind('/');
    if (slash > 0 && path.Left(slash) != folder)
        WriteProfileString(Sysenv, "OpenDirectory", path.Left(slash));
    OpenDocumentFile(path);
}

void CFillsmithApp::OnUpdateNotDrawing(CCmdUI* ui) {
    ui->Enable(!LineToolInProgress());
}

void CFillsmithApp::OnUpdateRecent(CCmdUI* ui) {
    // Without a recent-file list the entries are disabled as well.
    ui->Enable(!LineToolInProgress() && m_pRecentFileList);
}

void CFillsmithApp::SwitchToMode(int mode) {
    CFillsmithDoc* doc = Document();
    CMainFrame* frame = Frame();
    if (!doc || !frame)
        return;
    // Choosing the mode already in use just starts a new pattern; OnFileNew then asks about
    // unsaved changes.
    if (GetEditMode() == mode) {
        OnFileNew();
        return;
    }
    // Asked before the mode changes, so a cancel keeps both the pattern and its mode.
    if (!doc->SaveModified())
        return;
    // The question has been answered; with the flag still set, OnFileNew would ask again after the
    // mode had already changed.
    doc->SetModifiedFlag(FALSE);
    if (mode == 1)
        frame->SetMotifMode();
    else
        frame->SetFillMode();
    OnFileNew();
}

void CFillsmithApp::OnFillMode() {
    SwitchToMode(0);
}

void CFillsmithApp::OnMotifMode() {
    SwitchToMode(1);
}

void CFillsmithApp::OnAbout() {
    static constexpr AboutResources kSmithAbout{AboutTemplate, SplashPicture, 675, 670, 1113, 1111, 1112, 1114};
    CProgramAboutDlg about(kSmithAbout, Language() == Editions::LanguageJapanese, Partner(), m_pMainWnd);
    about.DoModal();
}

void CFillsmithApp::OnManual() {
    CString install;
    GetInstallFolder(install);
    OpenHelpManual(install + "/Manual/InstructionManual.pdf", MsgManualMissing, MsgManualNoProgram);
}

void CFillsmithApp::OnLink() {
    OpenHelpPage(AfxLoadString(LinkTarget), MsgLinkFailed);
}

// ---- the document's host ----

bool CFillsmithApp::HasMainFrame() {
    return Frame() != nullptr;
}

int CFillsmithApp::GetEditMode() {
    CFillsmithView* view = View();
    // Without a view the answer is 0, the fill mode.
    return view ? view->EditMode() : 0;
}

void CFillsmithApp::SwitchEditMode(int mode) {
    if (CMainFrame* frame = Frame()) {
        // Mode 1 is motif and every other value means fill. Unlike SwitchToMode, this neither asks
        // about saving nor starts a new pattern.
        if (mode == 1)
            frame->SetMotifMode();
        else
            frame->SetFillMode();
    }
}

void CFillsmithApp::SetGridSlider(int position) {
    // The combo box runs opposite to the slider: position 0 selects entry 3 and position 3 selects
    // entry 0.
    if (CMainFrame* frame = Frame())
        frame->SelectGridComboEntry(3 - position);
}

void CFillsmithApp::SendNewCommand() {
    if (m_pMainWnd) {
        // SendMessage returns only when the command has been handled, so the repaint request
        // follows the new pattern.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
        m_pMainWnd->Invalidate();
    }
}

void CFillsmithApp::DeactivateCurrentTool() {
    if (CFillsmithView* view = View()) {
        if (fillsmith::CTool* tool = view->CurrentTool())
            tool->Deactivate(*view);
        // The line tool forgets its line even when another tool is the current one.
        view->LineTool().Forget();
        view->ClearSelection();
    }
}

bool CFillsmithApp::LineToolInProgress() {
    CFillsmithView* view = View();
    // No view means no line, which lets the first OnFileNew of the start pass.
    return view && view->LineInProgress();
}

void CFillsmithApp::InvalidateTileRect(const CRect& rect) {
    if (CFillsmithView* view = View())
        view->InvalidateTile(rect);
}

void CFillsmithApp::RepaintPreview() {
    if (CFillsmithView* view = View())
        view->RefreshPreview();
}

bool CFillsmithApp::RunSaveDialog(PatternSaveValues& values) {
    CFSSaveDlg dialog(values.extension, values.fileName, values.filter, m_pMainWnd);
    dialog.m_wSizeMM = WORD(values.sizeMM);
    dialog.m_wSizeInch = WORD(values.sizeInch);
    dialog.m_dMinMM = values.minMM, dialog.m_dMaxMM = values.maxMM;
    dialog.m_dMinInch = values.minInch, dialog.m_dMaxInch = values.maxInch;
    // Any unit other than 0 is shown as 1.
    dialog.m_nUnit = values.unit == 0 ? 0 : 1;
    if (!values.folder.IsEmpty())
        dialog.GetOFN().lpstrInitialDir = values.folder;
    if (dialog.DoModal() != IDOK)
        return false;
    CString path = dialog.GetPathName();
    // The current mode decides the extension, whatever was typed. A name that is too long ends the
    // save with a message, and the results below are not assigned.
    if (!AppendPatternExtension(path, GetEditMode())) {
        Message(MsgBadName);
        return false;
    }
    values.path = path;
    values.unit = dialog.m_nUnit;
    values.sizeMM = dialog.m_wSizeMM;
    values.sizeInch = dialog.m_wSizeInch;
    return true;
}

void CFillsmithApp::Message(UINT id) {
    AfxMessageBox(id, MB_ICONEXCLAMATION);
}

void CFillsmithApp::ReportSaveLoad(LPCTSTR path, const CException* error, BOOL saving, UINT prompt) {
    // The system's cause, when it gave one, is said with the file.
    const auto* file = dynamic_cast<const CFileException*>(error);
    // The cast gives null for a null error and for other exception classes; both fall through to
    // the general prompt.
    if (file && file->m_lOsError > 0) {
        CString text;
        AfxFormatString2(text, saving ? kMsgNotSavedBecause : kMsgNotReadBecause, path ? path : "",
                         std::strerror(int(file->m_lOsError)));
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return;
    }
    // The path takes the place of "%1" in the prompt; when no text could be loaded, the path alone
    // is shown.
    CString text = AfxLoadString(prompt);
    if (text.IsEmpty())
        text = path;
    else
        text.Replace("%1", path);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

CString CFillsmithApp::LoadString(UINT id) {
    return AfxLoadString(id);
}

void CFillsmithApp::BeginWaitCursor() {
    // Calls may nest: the cursor object is made at the first begin and lives until the matching
    // last end.
    if (m_nWaitCursors++ == 0)
        m_pWait = std::make_unique<CWaitCursor>();
}

void CFillsmithApp::EndWaitCursor() {
    // An end without a begin is ignored, so the count never drops below zero.
    if (m_nWaitCursors > 0 && --m_nWaitCursors == 0)
        m_pWait.reset();
}

CString CFillsmithApp::GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    // The base class is named here and in the wrappers below because an unqualified call would
    // find this method again and recurse without end.
    return CWinAppEx::GetProfileString(section, entry, defaultValue);
}

void CFillsmithApp::WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    CWinAppEx::WriteProfileString(section, entry, value);
}

int CFillsmithApp::GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    return int(CWinAppEx::GetProfileInt(section, entry, defaultValue));
}

void CFillsmithApp::WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    CWinAppEx::WriteProfileInt(section, entry, value);
}

void CFillsmithApp::AddToRecentFileList(LPCTSTR path) {
    CWinAppEx::AddToRecentFileList(path);
}

CString CFillsmithApp::GetPatternFolder() {
    const std::optional<std::string> user = UserDataFolder(AppText::ToQt(Edition().registryKey).toStdString());
    // An empty string tells OnFileOpen that there is no user folder to offer.
    return user ? patternfolders::MakeUserPatternFolder(CString(user->c_str())) : CString();
}
