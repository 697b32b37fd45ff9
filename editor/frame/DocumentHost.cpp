/*
 * Carries out what a design document asks of its surroundings by passing each request on to the
 * application object, its tools and object host, the main frame or the editing view. The
 * template's CreateNewDocument hands a new document these services, and from then on the document
 * calls through them. Frame and view are looked up afresh on each call, so when one is absent the
 * request does nothing or gives a plain default. The dialog calls copy values in, run the dialog
 * modally and write the caller's variables only on OK. The wait-cursor depth lasts from one call
 * to the next.
 */
#include "editor/frame/DocumentHost.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/frame/mainframe/MainFrame.h"

#include "editor/io/cards/CardSession.h"
#include "editor/io/ui/OpenTemplateDialog.h"
#include "editor/io/ui/ImportSizeDlg.h"
#include "editor/lettering/ui/FitTextAttrDlg.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/resources/Resources.h"

#include <string>

int CFrameDocServices::GetProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue) {
    return int(m_app.GetProfileInt(section, key, defaultValue));
}

CString CFrameDocServices::GetProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) {
    return m_app.GetProfileString(section, key, defaultValue);
}

void CFrameDocServices::WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) {
    m_app.WriteProfileInt(section, key, value);
}

void CFrameDocServices::WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    m_app.WriteProfileString(section, key, value);
}

int CFrameDocServices::GetDefaultMachineKind() {
    return m_app.ReadDefaultMachine();
}

// A failed lookup gives an empty string, whatever the application may have left in the local one,
// so a caller has to test for empty before building a path. The two folder calls below follow the
// same rule.
CString CFrameDocServices::GetInstallFolder() {
    CString folder;
    return m_app.GetInstallFolder(folder) ? folder : CString();
}

CString CFrameDocServices::GetUserDataFolder() {
    CString folder;
    return m_app.GetUserDataFolder(folder) ? folder : CString();
}

CString CFrameDocServices::GetDocumentsFolder() {
    CString folder;
    return m_app.GetDocumentsFolder(folder, TRUE) ? folder : CString();
}

CString CFrameDocServices::LoadResourceString(UINT id) {
    return AfxLoadString(id);
}

// The tools are used without a null test, unlike the frame and the view, so the application must
// have a tools object in place by now. The parts table names CNoEditorTools for an empty slot, and
// that one answers FALSE.
BOOL CFrameDocServices::IsPunchDrawing() {
    return m_app.GetTools().IsPunchDrawing();
}

BOOL CFrameDocServices::IsCurveDrawing() {
    return m_app.GetTools().IsCurveDrawing();
}

BOOL CFrameDocServices::IsLayoutCopyDragging() {
    return m_app.GetTools().IsLayoutCopyRunning();
}

BOOL CFrameDocServices::IsSplitMode() {
    const IEditingView* view = m_app.GetEditingView();
    return view && view->IsSplitMode();
}

// Without a view the answer is FALSE and out is left as the caller passed it.
BOOL CFrameDocServices::ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) {
    IEditingView* view = m_app.GetEditingView();
    return view && view->ClipStitchesToRect(object, rect, allowance, out);
}

// The view drops its selection and edit target, which point into the objects about to go, its
// split mode and its background picture (with its edge snapping).
void CFrameDocServices::ResetViewsForEmptyDesign() {
    if (IEditingView* view = m_app.GetEditingView()) {
        // IEditingView has no call to clear the selection, so the object is asked for its other
        // interface. A view that lacks IDesignView still gets the two resets below.
        if (auto* design = dynamic_cast<IDesignView*>(view))
            design->ClearSelection();
        view->SetSplitMode(FALSE);
        view->ClearBackgroundImage();
    }
}

void CFrameDocServices::ClearUnfinishedDrawingMarker() {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetNewObjectKind(0);
}

void CFrameDocServices::ResetPrintImagePosition() {
    m_app.m_nPrintImagePosX = 0;
    m_app.m_nPrintImagePosY = 0;
}

void CFrameDocServices::OnSelectionChanged() {
    m_app.GetObjectHost().OnSelectionChanged();
}

void CFrameDocServices::BackToSelect() {
    m_app.GetObjectHost().BackToSelect();
}

void CFrameDocServices::BuildThreadPalette() {
    if (CMainFrame* frame = GetMainFrame())
        frame->BuildThreadPalette();
}

void CFrameDocServices::SetProgressKind(int kind) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetProgressKind(kind);
}

void CFrameDocServices::SendProgressMessage(UINT message, int wParam, int lParam) {
    // SendMessage returns only after the frame has handled the message, so a progress step is
    // finished before the caller goes on. The casts keep negative values usable: an int of -1 sets
    // all bits of the wider parameter.
    if (CMainFrame* frame = GetMainFrame())
        frame->SendMessage(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

int CFrameDocServices::ShowMessageBox(UINT messageId, UINT type) {
    return AfxMessageBox(messageId, type);
}

int CFrameDocServices::ShowMessageText(const CString& text, UINT type, UINT helpId) {
    return AfxMessageBox(text, type, helpId);
}

// The box has a tick to stop showing it, remembered under valueName. Once that is set, no box
// appears and defaultResult comes back at once, so it must be an answer the caller can act on
// unasked.
int CFrameDocServices::ShowMessageCheck(HWND owner, const CString& text, const CString& caption, UINT type,
                                        int defaultResult, LPCTSTR valueName) {
    return SHMessageBoxCheck(owner, text, caption, type, defaultResult, valueName);
}

void CFrameDocServices::BeginWaitCursor() {
    // Nested waits are counted, and only the outermost pair reaches the application. Begin, Begin,
    // End, End takes the depth through 1, 2, 1, 0: the cursor starts at the first call and ends at
    // the last.
    if (m_nWaitDepth++ == 0)
        m_app.BeginWaitCursor();
}

void CFrameDocServices::EndWaitCursor() {
    // A surplus End is ignored at depth 0. If the depth fell to -1, the next Begin would not find
    // 0 and would show no wait cursor.
    if (m_nWaitDepth > 0 && --m_nWaitDepth == 0)
        m_app.EndWaitCursor();
}

void CFrameDocServices::SelectOffendingObject(CEmbObj*, const CString& statusText) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusText(statusText);
    // These two steps go through the application's object host, so they run even when there is no
    // frame to show the text.
    OnSelectionChanged();
    BackToSelect();
}

void CFrameDocServices::SetOpenFailed() {
    m_app.m_bLoadFailedEmptied = 1;
}

void CFrameDocServices::SetMachineDataFailed() {
    m_app.m_bMachineDataFailed = 1;
}

BOOL CFrameDocServices::PromptFileName(CString& name, UINT titleId, DWORD flags, BOOL openDialog,
                                       CDocTemplate* docTemplate) {
    return m_app.DoPromptFileName(name, titleId, flags, openDialog, docTemplate);
}

// preview is read before the dialog opens and must point to a set value. On cancel both preview
// and path keep what they held.
BOOL CFrameDocServices::PromptVectorImageFile(const CString& folder, const CString& title, const CString& filter,
                                              BOOL* preview, CString* path) {
    COpenTemplateDialog dialog;
    // The dialog reads the filter as pairs ended by NULs.
    std::string pairs(filter.GetString());
    for (char& c : pairs)
        if (c == '|')
            c = '\0';
    // The list has to end with an empty string, that is, two NULs in a row. "Images|*.svg|"
    // already ends in one after the loop and gets its second here; without the last bar, this NUL
    // ends the pattern and the CString's own terminator closes the list.
    pairs.push_back('\0');
    dialog.m_bPreview = *preview;
    dialog.m_strTitle = title;
    // The length is passed because a plain char pointer would be read only up to the first NUL,
    // which would leave just the first filter's name.
    dialog.m_strFilter = CString(pairs.data(), int(pairs.size()));
    // The structure holds bare pointers, not copies. The dialog's strings must therefore be filled
    // before this and stay unchanged until DoModal returns; folder belongs to the caller and
    // outlives the call.
    dialog.GetOFN().lpstrTitle = dialog.m_strTitle;
    dialog.GetOFN().lpstrFilter = dialog.m_strFilter.GetString();
    dialog.GetOFN().lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *preview = dialog.m_bPreview;
    *path = dialog.GetPathName();
    return TRUE;
}

void CFrameDocServices::ClearSewingOrderSelection() {
    if (CMainFrame* frame = GetMainFrame())
        frame->ClearSewingOrderSelection();
}

int CFrameDocServices::CheckCardCapacity(const CMExeEmb& block, BOOL japanese) {
    // Without a card session the design is not held back here: the card write checks the card again.
    if (!m_app.GetParts().makeCardSession)
        return CardResult::Success;
    std::unique_ptr<CCardSession> session = m_app.GetParts().makeCardSession();
    // A factory that yields no session counts the same as having no factory.
    if (!session)
        return CardResult::Success;
    session->Init(japanese, m_app.GetCardProgramInfo());
    // The check fills in both sizes, but they are dropped here; the caller learns only the result
    // code.
    int imageSize = 0, usedSize = 0;
    return session->CheckCardCapacity(CardDesigns{&block}, imageSize, usedSize, nullptr);
}

void CFrameDocServices::ReportSaveLoadException(CDocument& document, LPCTSTR path, const CException* e,
                                                BOOL saving, UINT defaultPromptId) {
    // The qualified name calls the base class's report directly instead of the virtual one. If a
    // document's override passes its report on to this service, a virtual call would lead back
    // here without end.
    document.CDocument::ReportSaveLoadException(path, e, saving, defaultPromptId);
}

int CFrameDocServices::GetCurrentTool() {
    return m_app.GetTools().GetCurrentTool();
}

void CFrameDocServices::ApplyTrueTypeFont(const LOGFONT& font) {
    if (CMainFrame* frame = GetMainFrame())
        frame->ApplyFontChoice(&font);
}

int CFrameDocServices::GetViewDisplayMode() {
    const IEditingView* view = m_app.GetEditingView();
    // Display mode 1 stands in when there is no view.
    return view ? view->GetDisplayMode() : 1;
}

// Null comes back when there is no view, and also when the view does not implement IDesignView, so
// callers must test the result.
IDesignView* CFrameDocServices::GetDesignView() {
    // The editing view is the design view too; the frame knows it by its editing face.
    return dynamic_cast<IDesignView*>(m_app.GetEditingView());
}

void CFrameDocServices::StopStitchSimulation(BOOL keep) {
    if (CMainFrame* frame = GetMainFrame())
        frame->StopStitchSimulation(keep);
}

void CFrameDocServices::SendFrameCommand(UINT id) {
    CMainFrame* frame = GetMainFrame();
    // Only command 8952 is acted on; another id has no effect.
    if (frame && id == 8952)
        frame->ShowStitchColorPane();
}

int CFrameDocServices::ChooseStitchBlockSize(int available) {
    const auto& choose = m_app.GetParts().chooseStitchBlockSize;
    // Calling an empty std::function throws, so it is tested first. With no chooser the result is
    // 0.
    return choose ? choose(m_app.m_pMainWnd, available) : 0;
}

void CFrameDocServices::SetStatusText(const CString& text) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusText(text);
}

int CFrameDocServices::GetViewSystemUnit() {
    const IEditingView* view = m_app.GetEditingView();
    // Any unit other than 0 is reported as 1, so a view unit of 2 also gives 1. No view gives 0,
    // millimetres.
    return view && view->GetUnit() != 0 ? 1 : 0;
}

// The application is kept by reference and must outlive the template.
CEditorDocTemplate::CEditorDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                       CHoopdeskApp& app)
    : CSingleDocTemplate(resourceId, docClass, frameClass, viewClass), m_app(app) {}

CDocument* CEditorDocTemplate::CreateNewDocument() {
    CDocument* document = CSingleDocTemplate::CreateNewDocument();
    // The base class may return null; the cast then gives null as well, the installation is
    // skipped and null is returned. A document that does not implement IServicedDocument is
    // returned without services.
    if (auto* serviced = dynamic_cast<IServicedDocument*>(document)) {
        CDesignServices design;
        // This is the address of an object the application holds, so the application must outlive
        // the document.
        design.pApplication = &m_app.GetObjectHost();
        design.pFonts = m_app.GetFontServices();
        serviced->InstallServices(m_app.GetDocServices(), design);
    }
    return document;
}

BOOL CFrameDocServices::RunImportSizeDialog(int width, int height, const CRect& area, int* chosenWidth,
                                            int* chosenHeight, int* turned) {
    CImportSizeDlg dialog(GetMainFrame());
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    dialog.m_rcArea = area;
    // The dialog takes the view's unit, so its sizes are in millimetres when there is no view.
    dialog.m_bInches = GetViewSystemUnit() != 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *chosenWidth = dialog.m_nWidth;
    *chosenHeight = dialog.m_nHeight;
    *turned = dialog.m_nTurned;
    return TRUE;
}
// The four slots are horizontal alignment, vertical alignment, orientation and reverse, in that
// order both on the way in and on the way out. A cancelled dialog leaves the array unchanged.
BOOL CFrameDocServices::RunFitTextDialog(std::array<int, 4>& settings, BOOL editing) {
    CFitTextAttrDlg dialog(GetMainFrame());
    dialog.m_nHAlign = settings[0];
    dialog.m_nVAlign = settings[1];
    dialog.m_nOrientation = settings[2];
    dialog.m_bReverse = settings[3];
    dialog.m_nDisableOK = editing ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    settings = {dialog.m_nHAlign, dialog.m_nVAlign, dialog.m_nOrientation, dialog.m_bReverse};
    return TRUE;
}

CPoint CFrameDocServices::GetMainWindowOrigin() {
    // The rectangle starts at zero so that the origin is (0, 0) without a frame. Otherwise it is
    // the window's top left corner in screen coordinates.
    CRect window(0, 0, 0, 0);
    if (CMainFrame* frame = GetMainFrame())
        frame->GetWindowRect(&window);
    return window.TopLeft();
}

void CFrameDocServices::UpdateRibbonContext() {
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRibbonContext(FALSE);
}

// The frame's refresh takes the first three values; the fourth names nothing it keeps.
void CFrameDocServices::RefreshPanes(int mask, int first, int second, int /*fourth*/) {
    if (CMainFrame* frame = GetMainFrame())
        frame->RefreshPanes(mask, first, second);
}

// The pane comes up and the edit of its input dialog takes the focus.
void CFrameDocServices::ShowTextAttrPane(BOOL monogram, int /*control*/) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    frame->ShowTextAttrPane();
    // A missing pane, or one that does not implement ITextAttrPane, gives null here, and no edit
    // is given the focus.
    if (auto* pane = dynamic_cast<ITextAttrPane*>(frame->GetTextAttrPane()))
        pane->FocusInputEdit(monogram);
}

void CFrameDocServices::Beep() { MessageBeep(0); }

BOOL CFrameDocServices::HasDesignClipboardData() {
    // Registering the same name again returns the same format id, so the id need not be kept. The
    // test only asks whether the format is present; it neither opens the clipboard nor looks at
    // the data, so a later paste can still fail.
    return IsClipboardFormatAvailable(RegisterClipboardFormat(CHoopdeskDoc::kClipboardFormat));
}
