#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/io/cards/CardSession.h"
#include "editor/ui/io/OpenTemplateDialog.h"
#include "editor/ui/io/ImportSizeDlg.h"
#include "editor/ui/lettering/FitTextAttrDlg.h"
#include "editor/ui/fonts/TTFontDialog.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/View.h"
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

BOOL CFrameDocServices::ClipStitchesToRect(CEmbOne* object, const CRect& rect, int allowance, CSew* out) {
    IEditingView* view = m_app.GetEditingView();
    return view && view->ClipStitchesToRect(object, rect, allowance, out);
}

// The design's objects are about to be deleted: the view lets go of its selection first (drawing
// the handles of a deleted selection crashed), and drops the split mode and the background
// picture (with its edge snapping).
void CFrameDocServices::ResetViewsForEmptyDesign() {
    if (IDesignView* design = GetDesignView()) {
        design->ClearSelection();
        design->InvalidateView();
    }
    if (IEditingView* view = m_app.GetEditingView()) {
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
    if (CMainFrame* frame = GetMainFrame())
        frame->SendMessage(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

int CFrameDocServices::ShowMessageBox(UINT messageId, UINT type) {
    return AfxMessageBox(messageId, type);
}

int CFrameDocServices::ShowMessageText(const CString& text, UINT type, UINT helpId) {
    return AfxMessageBox(text, type, helpId);
}

int CFrameDocServices::ShowMessageCheck(HWND owner, const CString& text, const CString& caption, UINT type,
                                        int defaultResult, LPCTSTR valueName) {
    return SHMessageBoxCheck(owner, text, caption, type, defaultResult, valueName);
}

void CFrameDocServices::BeginWaitCursor() {
    if (m_nWaitDepth++ == 0)
        m_app.BeginWaitCursor();
}

void CFrameDocServices::EndWaitCursor() {
    if (m_nWaitDepth > 0 && --m_nWaitDepth == 0)
        m_app.EndWaitCursor();
}

void CFrameDocServices::SelectOffendingObject(CEmbObj* object, const CString& statusText) {
    if (IDesignView* view = GetDesignView(); view && object) {
        view->ClearSelection();
        view->SelectObjectOrGroup(object);
        view->InvalidateView();
    }
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusText(statusText);
    OnSelectionChanged();
    BackToSelect();
}

IDocumentView* CFrameDocServices::ShownView() const {
    if (auto* view = dynamic_cast<IDocumentView*>(m_app.GetEditingView()))
        return view;
    CMainFrame* frame = GetMainFrame();
    CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
    for (POSITION pos = document ? document->GetFirstViewPosition() : nullptr; pos;)
        if (auto* view = dynamic_cast<IDocumentView*>(document->GetNextView(pos)))
            return view;
    return nullptr;
}

const CObList& CFrameDocServices::GetViewSelection() {
    const IDocumentView* view = ShownView();
    return view ? view->GetViewSelection() : m_NoSelection;
}

const CObList& CFrameDocServices::GetPreviewSelection() {
    const IDocumentView* view = ShownView();
    return view ? view->GetPreviewSelection() : m_NoSelection;
}

CEmbOne* CFrameDocServices::GetStitchEditObject() {
    const IDocumentView* view = ShownView();
    return view ? view->GetStitchEditObject() : nullptr;
}

CEmbObj* CFrameDocServices::GetPointEditTarget() {
    const IDocumentView* view = ShownView();
    return view ? view->GetPointEditTarget() : nullptr;
}

const CSewOrderList& CFrameDocServices::GetSelectedStitchParts() {
    const IDocumentView* view = ShownView();
    return view ? view->GetSelectedStitchParts() : m_NoParts;
}

BOOL CFrameDocServices::IsViewShowingHooping() {
    const IDocumentView* view = ShownView();
    return view && view->IsShowingHooping();
}

BOOL CFrameDocServices::IsViewShowingHoopPart() {
    const IDocumentView* view = ShownView();
    return view && view->IsShowingHoopPart();
}

BOOL CFrameDocServices::IsPrintPreview() {
    const IDocumentView* view = ShownView();
    return view && view->IsPrintPreview();
}

const CSewOrderList* CFrameDocServices::GetViewOrderList() {
    const IDocumentView* view = ShownView();
    return view ? view->GetViewOrderList() : nullptr;
}

void CFrameDocServices::GetSelectionFrameRect(CRect* rect) {
    const IDocumentView* view = ShownView();
    *rect = view ? view->GetSelectionFrameRect() : CRect(0, 0, 0, 0);
}

void CFrameDocServices::GetAllObjectsFrameRect(CRect* rect) {
    const IDocumentView* view = ShownView();
    *rect = view ? view->GetAllObjectsBoundRect() : CRect(0, 0, 0, 0);
}

void CFrameDocServices::SetUpStitchSimulation(int mode) {
    if (IDocumentView* view = ShownView())
        view->SetUpStitchSimulation(mode != 0);
}

CStitchDrawOptions CFrameDocServices::GetStitchDrawOptions(BOOL printing) {
    const IDocumentView* view = ShownView();
    return view ? view->GetStitchDrawOptions(printing) : CStitchDrawOptions();
}

BOOL CFrameDocServices::GetGridSettings(int* show, int* axes, int* snap, int* interval) {
    const IDocumentView* view = ShownView();
    if (!view)
        return FALSE;
    BOOL s = FALSE, a = FALSE, n = FALSE;
    int i = 0;
    view->GetGridSettings(s, a, n, i);
    *show = s;
    *axes = a;
    *snap = n;
    *interval = i;
    return TRUE;
}

// A design read from a file brings its grid; an interval below one unit is one unit, as the
// view's own settings are.
void CFrameDocServices::SetGridSettings(int show, int axes, int snap, int interval) {
    IDocumentView* view = ShownView();
    if (!view)
        return;
    view->SetGridSettings(show != 0, axes != 0, snap != 0, interval < 1 ? 1 : interval);
    if (IEditingView* editing = m_app.GetEditingView())
        editing->InvalidateViewRect(FALSE, nullptr);
}

int CFrameDocServices::GetSelectionFont(LOGFONT* font) {
    const IDocumentView* view = ShownView();
    return view ? view->GetSelectionFont(font) : 0;
}

BOOL CFrameDocServices::ChooseTrueTypeFont(LOGFONT* font, DWORD flags) {
    CTTFontDialog dialog(font, flags, nullptr, GetMainFrame());
    return dialog.DoModal() == IDOK;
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

BOOL CFrameDocServices::PromptVectorImageFile(const CString& folder, const CString& title, const CString& filter,
                                              BOOL* preview, CString* path) {
    COpenTemplateDialog dialog;
    // The dialog reads the filter as pairs ended by NULs.
    std::string pairs(filter.GetString());
    for (char& c : pairs)
        if (c == '|')
            c = '\0';
    pairs.push_back('\0');
    dialog.m_bPreview = *preview;
    dialog.SetTitle(title);
    dialog.m_strFilter = CString(pairs.data(), int(pairs.size()));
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
    if (!session)
        return CardResult::Success;
    session->Init(japanese, m_app.GetCardProgramInfo());
    int imageSize = 0, usedSize = 0;
    return session->CheckCardCapacity(CardDesigns{&block}, imageSize, usedSize, nullptr);
}

void CFrameDocServices::ReportSaveLoadException(CDocument& document, LPCTSTR path, const CException* e,
                                                BOOL saving, UINT defaultPromptId) {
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
    return view ? view->GetDisplayMode() : 1;
}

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
    if (frame && id == 8952)
        frame->ShowStitchColorPane();
}

int CFrameDocServices::ChooseStitchBlockSize(int available) {
    const auto& choose = m_app.GetParts().chooseStitchBlockSize;
    return choose ? choose(m_app.m_pMainWnd, available) : 0;
}

BOOL CFrameDocServices::HasDesignClipboardData() {
    return IsClipboardFormatAvailable(RegisterClipboardFormat(CHoopdeskDoc::kClipboardFormat));
}

void CFrameDocServices::ConvertStitchesToBlocks() {
    const auto& convert = m_app.GetParts().convertStitchesToBlocks;
    if (IEditingView* view = m_app.GetEditingView(); view && convert)
        convert(*view);
}

void CFrameDocServices::SetStatusText(const CString& text) {
    if (CMainFrame* frame = GetMainFrame())
        frame->SetStatusText(text);
}

int CFrameDocServices::GetViewSystemUnit() {
    const IEditingView* view = m_app.GetEditingView();
    return view && view->GetUnit() != 0 ? 1 : 0;
}

CEditorDocTemplate::CEditorDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                       CHoopdeskApp& app)
    : CSingleDocTemplate(resourceId, docClass, frameClass, viewClass), m_app(app) {}

CDocument* CEditorDocTemplate::CreateNewDocument() {
    CDocument* document = CSingleDocTemplate::CreateNewDocument();
    if (auto* serviced = dynamic_cast<IServicedDocument*>(document)) {
        CDesignServices design;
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
    dialog.m_bInches = GetViewSystemUnit() != 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *chosenWidth = dialog.m_nWidth;
    *chosenHeight = dialog.m_nHeight;
    *turned = dialog.m_nTurned;
    return TRUE;
}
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
    CRect window(0, 0, 0, 0);
    if (CMainFrame* frame = GetMainFrame())
        frame->GetWindowRect(&window);
    return window.TopLeft();
}

void CFrameDocServices::UpdateRibbonContext() {
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRibbonContext(FALSE);
}

void CFrameDocServices::RedrawViewWhenStitchesMade() {
    if (IEditingView* view = m_app.GetEditingView()) {
        view->MarkPictureStale();
        view->InvalidateViewRect(FALSE, nullptr);
    }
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
    if (auto* pane = dynamic_cast<ITextAttrPane*>(frame->GetTextAttrPane()))
        pane->FocusInputEdit(monogram);
}

void CFrameDocServices::Beep() { MessageBeep(0); }
