/*
 * Starts the font editor and connects its document, frame and view. InitInstance sets up the
 * managers and the template, makes the first font and then opens one named on the command line.
 * The menu handlers and the host methods, which the document calls back, look up the main window,
 * view and document afresh each time, and the view's host methods do nothing or give an empty
 * result when there is no view. The flag m_values.punchInProgress is shared by all of this: while
 * it is set, fonts are neither made nor opened.
 */
#include "fontmaker/app/GlyphwrightApp.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/MyDocManager.h"
#include "fontmaker/frame/EditMapDlg.h"
#include "fontmaker/frame/LetterBrowser.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/appinfo/AppText.h"
#include "shared/appinfo/InstallFolders.h"
#include "shared/appinfo/VersionTexts.h"
#include "shared/letters/OneLetter.h"
#include "shared/shell/AboutDlg.h"
#include "shared/shell/HelpDocuments.h"

#include "platform/os/folders/UserDataFolder.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/docview/DocManager.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/WndClass.h"

#include <filesystem>
#include <sys/stat.h>

using namespace GlyphIds;

// The update handlers only grey the menu items. OnFileNew, OnFileOpen and OpenDocumentFile test
// the punching flag again, because they are also called directly, as InitInstance does. The manual
// has no such handler here and stays available while punching.
BEGIN_MESSAGE_MAP(CGlyphwrightApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, &CGlyphwrightApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CGlyphwrightApp::OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CGlyphwrightApp::OnUpdateNotPunching)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CGlyphwrightApp::OnUpdateNotPunching)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, &CGlyphwrightApp::OnUpdateRecent)
    ON_COMMAND(ID_APP_ABOUT, &CGlyphwrightApp::OnAbout)
    ON_UPDATE_COMMAND_UI(ID_APP_ABOUT, &CGlyphwrightApp::OnUpdateNotPunching)
    ON_COMMAND(CmdManual, &CGlyphwrightApp::OnManual)
    ON_COMMAND(CmdLink, &CGlyphwrightApp::OnLink)
    ON_UPDATE_COMMAND_UI(CmdLink, &CGlyphwrightApp::OnUpdateNotPunching)
END_MESSAGE_MAP()

namespace {

// The application of the running program, which its document, frame and view are made with.
CGlyphwrightApp* RunningApp() {
    // Null when there is no application or it is of another class. The document tests for that,
    // while the frame and the view pass the pointer on to their bases as it is.
    return dynamic_cast<CGlyphwrightApp*>(AfxGetApp());
}

constexpr MakerNames kGlyphNames{ClassName, ResourceLibrary, ProgramName, "GW:", ProgramIcon, LanguageString, BrandString, AppTitle};

// The maker programs' documents folders of the editions.
const char* MakerDocumentsFolder(int language, BOOL partner) {
    // The language is tested first, so partner makes no difference for Japanese.
    if (language == Editions::LanguageJapanese)
        return "Kasumi Ostra";
    return partner ? "Lumesta.9" : "Veldora Ostra";
}

} // namespace

// The font document of the running program: given the application as its host from the start.
class CGlyphwrightProgramDoc : public CGlyphwrightDoc {
    DECLARE_DYNCREATE(CGlyphwrightProgramDoc)
public:
    // The template creates its objects through their runtime classes, which can only use a
    // constructor without arguments. The application is therefore looked up here instead of being
    // passed in, and the same holds for the frame and the view below.
    CGlyphwrightProgramDoc() {
        if (CGlyphwrightApp* app = RunningApp())
            SetHost(app, &app->Values());
    }
};

IMPLEMENT_DYNCREATE(CGlyphwrightProgramDoc, CGlyphwrightDoc)

// The frame and the view of the running program: given the application as their program.
class CGlyphwrightProgramFrame : public CMainFrame {
    DECLARE_DYNCREATE(CGlyphwrightProgramFrame)
public:
    CGlyphwrightProgramFrame() : CMainFrame(RunningApp()) {}
};

IMPLEMENT_DYNCREATE(CGlyphwrightProgramFrame, CMainFrame)

class CGlyphwrightProgramView : public CGlyphwrightView {
    DECLARE_DYNCREATE(CGlyphwrightProgramView)
public:
    CGlyphwrightProgramView() : CGlyphwrightView(RunningApp()) {}
};

IMPLEMENT_DYNCREATE(CGlyphwrightProgramView, CGlyphwrightView)

CGlyphwrightApp::CGlyphwrightApp() : CMakerApp(kGlyphNames) {}

// The manager was made with a reference to this object, so it goes while the application is still
// whole. Clearing the pointer keeps the base destructors from meeting a deleted manager.
CGlyphwrightApp::~CGlyphwrightApp() {
    delete m_pDocManager;
    m_pDocManager = nullptr;
}

CMainFrame* CGlyphwrightApp::Frame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CGlyphwrightView* CGlyphwrightApp::View() const {
    CMainFrame* frame = Frame();
    return frame ? frame->View() : nullptr;
}

// Null without a frame, without an active document, or when that document is of another class, so
// callers have to test the result.
CGlyphwrightDoc* CGlyphwrightApp::Document() const {
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CGlyphwrightDoc*>(frame->GetActiveDocument()) : nullptr;
}

BOOL CGlyphwrightApp::GetDocumentsFolder(CString& folder) const {
    return InstallFolders::EditionDocumentsFolder(MakerDocumentsFolder(m_values.languageId, Partner()), TRUE, folder);
}

// Gives the folder and makes it when needed, readable by its owner only. An empty string means
// failure. mkdir makes just the last level, so the user's data folder must exist already; a plain
// file named MyFont also ends in the empty string.
CString CGlyphwrightApp::MyFontFolder() const {
    const std::optional<std::string> user = UserDataFolder(AppText::ToQt(Edition().registryKey).toStdString());
    if (!user)
        return CString();
    const std::string folder = *user + "/MyFont";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error) && ::mkdir(folder.c_str(), 0700) != 0)
        return CString();
    return CString(folder.c_str());
}

// Returning FALSE ends the program. The order matters: the document manager stands before the
// template is added, and the template before OnFileNew, which creates the main window that the
// later steps use.
BOOL CGlyphwrightApp::InitInstance() {
    // 1 to 10. The makers' start; without the resource library the program goes on with its own.
    if (!StartMaker(false))
        return FALSE;
    // Set before the first font is made, because the documents folder and the dialogs read the
    // language from m_values.
    m_values.languageId = WORD(Language());
    // The managers.
    InitKeyboardManager();
    InitTooltipManager();
    // 11. The colour data.
    m_colData.InitColorDB_Glyphwright();
    // 12. The document manager of the font file types; the user's MyFont folder, where the Save
    // As dialog opens and the editor lists user fonts, exists from the start.
    if (!m_pDocManager)
        m_pDocManager = new CMyDocManager(*this);
    // Called only for its side effect. If the folder can't be made, the start goes on, and
    // OnFileOpen then leaves the dialog its own starting folder.
    MyFontFolder();
    // 13. Recent files.
    LoadStdProfileSettings(4);
    // 14. The template and the first font.
    AddDocTemplate(new CSingleDocTemplate(ProgramIcon, RUNTIME_CLASS(CGlyphwrightProgramDoc),
                                          RUNTIME_CLASS(CGlyphwrightProgramFrame), RUNTIME_CLASS(CGlyphwrightProgramView)));
    OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    // 15. The installed TrueType faces.
    if (CGlyphwrightView* view = View())
        view->LoadTrueTypeFontList();
    // 16. Shown.
    m_pMainWnd->DragAcceptFiles(TRUE);
    // The frame was built while the splash was up; what is left of its pause comes now. A close
    // that came meanwhile ends the start.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd); frame && frame->Splash())
        frame->Splash()->FinishPause(frame);
    // The pause can end with the window closed, so m_pMainWnd is read again and the earlier frame
    // pointer is not used after it.
    if (!m_pMainWnd)
        return FALSE;
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowFirstTime();
    // 17. The font of the command line, after the new one.
    const std::vector<CString>& arguments = GetArguments();
    // Only the first argument is opened. A path that is not a regular file gives a message and
    // leaves the new font in place, and the start still counts as successful.
    if (!arguments.empty())
        OpenDocumentFile(arguments.front());
    return TRUE;
}

// Returns null without a message while punching or for a null path. A missing file or a folder
// gets the message, and the error code keeps the file test from throwing. After a successful open,
// the letter control and the zoom are brought in line with the new font.
CDocument* CGlyphwrightApp::OpenDocumentFile(LPCTSTR path) {
    if (m_values.punchInProgress || !path)
        return nullptr;
    std::error_code error;
    // Only a regular file is opened as a font.
    if (!std::filesystem::is_regular_file(path, error)) {
        Message(kMsgNotAFont);
        return nullptr;
    }
    CDocument* doc = CWinAppEx::OpenDocumentFile(path);
    if (doc) {
        if (CGlyphwrightDoc* font = Document())
            SetLetterControl(font->GetCurrentCode());
        ShowWholePage();
    } else if (CGlyphwrightDoc* font = Document(); font && font->GetPathName().IsEmpty() && font->GetDocTemplate()) {
        // A rejected file left a new font: the title is a new font's, not the last file's.
        font->GetDocTemplate()->SetDefaultTitle(font);
    }
    return doc;
}

void CGlyphwrightApp::ShowWholePage() {
    if (CGlyphwrightView* view = View()) {
        view->SetZoom(1050, 1050);
        view->ScrollToCenter(CPoint(450, 450));
    }
}

// The base call returns nothing, so the manager is asked whether a new font really came. If not,
// the tool, the zoom and the template mode stay as they were. SendMessage returns only after the
// select command has been handled.
void CGlyphwrightApp::OnFileNew() {
    if (m_values.punchInProgress)
        return;
    CWinApp::OnFileNew();
    if (auto* manager = dynamic_cast<CMyDocManager*>(m_pDocManager); manager && !manager->NewSucceeded())
        return;
    if (CGlyphwrightDoc* doc = Document())
        SetLetterControl(doc->GetCurrentCode());
    if (CGlyphwrightView* view = View()) {
        view->SetTemplateMode(4);
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, CmdSelect);
        ShowWholePage();
    }
}

void CGlyphwrightApp::OnFileOpen() {
    if (m_values.punchInProgress)
        return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadString(OpenFilter), m_pMainWnd);
    // The dialog's structure keeps bare pointers to the title and the folder, so both strings are
    // locals that live until DoModal has returned. Passing a temporary would leave a pointer to
    // freed text.
    const CString title = AfxLoadString(OpenTitle);
    dialog.GetOFN().lpstrTitle = title;
    const CString folder = MyFontFolder();
    if (!folder.IsEmpty())
        dialog.GetOFN().lpstrInitialDir = folder;
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void CGlyphwrightApp::OnUpdateNotPunching(CCmdUI* ui) {
    ui->Enable(!m_values.punchInProgress);
}

void CGlyphwrightApp::OnUpdateRecent(CCmdUI* ui) {
    ui->Enable(!m_values.punchInProgress && m_pRecentFileList);
}

void CGlyphwrightApp::OnAbout() {
    static constexpr AboutResources kGlyphAbout{AboutTemplate, SplashPicture, 262, 255, 254, 253, 259, 260};
    CProgramAboutDlg about(kGlyphAbout, m_values.languageId == FontMakerValues::kLanguageJapanese, Partner(), m_pMainWnd);
    about.DoModal();
}

void CGlyphwrightApp::OnManual() {
    CString install;
    GetInstallFolder(install);
    OpenHelpManual(install + "/Manual/InstructionManual.pdf", MsgManualMissing, MsgManualNoProgram);
}

void CGlyphwrightApp::OnLink() {
    OpenHelpPage(AfxLoadString(LinkTarget), MsgLinkFailed);
}

// ---- the document's host ----

void CGlyphwrightApp::ClearSelection() {
    if (CGlyphwrightView* view = View())
        view->ClearSelection();
}

void CGlyphwrightApp::ResetTemplate() {
    if (CGlyphwrightView* view = View())
        view->ResetTemplate();
}

// Without a view the header is left as it came, so the caller's values stand. The three flags are
// stored as exactly 0 or 1.
void CGlyphwrightApp::GetGridSettings(fontfile::UserFontHeader& header) {
    if (CGlyphwrightView* view = View()) {
        header.showGrid = BYTE(view->ShowGrid() ? 1 : 0);
        header.showGridAxes = BYTE(view->GridAsLines() ? 1 : 0);
        header.snapToGrid = BYTE(view->SnapGrid() ? 1 : 0);
        header.gridInterval = BYTE(view->GridIndex());
    }
}

void CGlyphwrightApp::SetGridSettings(const fontfile::UserFontHeader& header) {
    if (CGlyphwrightView* view = View())
        view->SetGridSettings(header.showGrid, header.showGridAxes, header.snapToGrid, header.gridInterval);
}

// The six placement numbers are stored in the order in which SetTemplate hands them back to
// CAffineTrans, so the two methods must change together. Without a view tmpl is left untouched.
void CGlyphwrightApp::GetTemplate(fontfile::UserFontTemplate& tmpl) {
    CGlyphwrightView* view = View();
    if (!view)
        return;
    CEmbImage& image = view->TemplateImage();
    tmpl.path = image.GetPath();
    const CAffineTrans trans = image.GetTransform();
    float* m = tmpl.placement;
    trans.Matrix(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    tmpl.displayMode = BYTE(image.GetDisplayMode());
    tmpl.trueType = BYTE(view->IsTrueTypeTemplate() ? 1 : 0);
    tmpl.face = view->TemplateFace();
    tmpl.style = BYTE(view->TemplateStyle());
}

void CGlyphwrightApp::SetTemplate(const fontfile::UserFontTemplate& tmpl) {
    CGlyphwrightView* view = View();
    if (!view)
        return;
    // Resetting first keeps the last font's picture from staying behind when this one has none or
    // it fails to load. The transform is applied only to a picture that did load.
    view->ResetTemplate();
    if (!tmpl.path.IsEmpty() && view->LoadTemplatePicture(tmpl.path)) {
        const float* m = tmpl.placement;
        view->TemplateImage().SetTransform(CAffineTrans(m[0], m[1], m[2], m[3], m[4], m[5]));
    }
    view->RestoreTrueTypeTemplate(tmpl.trueType, tmpl.face, tmpl.style);
    // Modes above 4 fall back to 4, the mode a new font gets: a stored 9 becomes 4, a stored 3
    // stays 3.
    view->SetTemplateMode(tmpl.displayMode <= 4 ? tmpl.displayMode : 4);
}

bool CGlyphwrightApp::FindFace(const CString& face) {
    CGlyphwrightView* view = View();
    return view && view->TrueTypeFonts().FindFace(face) != nullptr;
}

// The list is copied for the dialog, so a cancel leaves chosen as it was. On OK chosen is replaced
// by the codes the dialog still holds, which can be none, and the result is still true.
bool CGlyphwrightApp::EditLetterSet(const std::vector<LetterListEntry>& list, std::vector<WORD>& chosen) {
    std::vector<tagLetterInfo2> letters;
    for (const LetterListEntry& e : list)
        letters.push_back({e.code, e.hasLetter, FALSE});
    CGlyphwrightDoc* doc = Document();
    auto hasLetter = [doc](WORD code) -> BOOL {
        if (!doc)
            return FALSE;
        // The current letter is judged by the figures it holds now, not by what GetLetter finds. A
        // current letter without figures counts as missing.
        if (code == doc->GetCurrentCode())
            return doc->GetCurrentLetter() && !doc->GetCurrentLetter()->GetFigures().empty();
        return doc->GetLetter(code) != nullptr;
    };
    CEditMapDlg dialog(std::move(letters), hasLetter, m_pMainWnd,
                       m_values.languageId == FontMakerValues::kLanguageJapanese);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen.clear();
    for (const tagLetterInfo2& e : dialog.Letters())
        chosen.push_back(e.code);
    return true;
}

// The dialog borrows the entries without a copy, which works because it is modal and ends before
// the caller's vector does. After OK, chosen is written even when the index is out of range: with
// 5 entries, 5 or -1 gives false, so chosen counts only when the result is true.
bool CGlyphwrightApp::BrowseLetters(const std::vector<BrowseEntry>& entries, int& chosen) {
    CBrowseDlg dialog(m_pMainWnd, this);
    dialog.m_pEntries = entries.data();
    dialog.m_nEntries = int(entries.size());
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.m_nSelected;
    return chosen >= 0 && chosen < int(entries.size());
}

void CGlyphwrightApp::Repaint() {
    if (CGlyphwrightView* view = View())
        view->InvalidateWithPreview();
}

// An empty pointer when there is no view, so the caller has to test it before use.
CLetterServicesPtr CGlyphwrightApp::LetterServices() const {
    CGlyphwrightView* view = View();
    return view ? view->LetterServices() : nullptr;
}

// Goes through the same command as OnFileNew, and the tool change is handled before this returns.
void CGlyphwrightApp::SelectTool() {
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, CmdSelect);
}

void CGlyphwrightApp::SetLetterControl(WORD code) {
    if (CMainFrame* frame = Frame())
        frame->SetRibbonLetter(code);
}

// The box is modal, so the caller goes on only after the user has closed it.
void CGlyphwrightApp::Message(UINT id) {
    AfxMessageBox(id, MB_ICONEXCLAMATION);
}

void CGlyphwrightApp::Beep() {
    MessageBeep(MB_OK);
}
