// CView: printing and print preview.
#include "platform/ui/docview/View.h"

#include "platform/gdi/dc/DC.h"
#include "platform/resources/ResourceModules.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/printing/PrintDialog.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/printing/internal/PrintResources.h"
#include "platform/ui/printing/internal/Printers.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/toolbars/ToolBar.h"
#include "platform/ui/windows/DialogBar.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QCoreApplication>

#include <algorithm>

namespace ViewPrintingInternal {

// The dialog that shows while a job prints: the document, the printer, the page, and Cancel,
// which ends the job after the page being printed.
class PrintStatusDialog : public CDialog {
public:
    bool m_cancelled = false;

    bool Open(CWnd* owner, const CString& document, const CString& printer) {
        const Res::Dialog* layout = CommonDialogs::OwnLayout(PrintResources::kStatusLayout);
        // A false result leaves the job without a status window, and it prints all the same:
        // ShowPage and the end of the job test m_hWnd before they touch the window.
        if (!layout || !DialogBuilder::CreateDialog(this, *layout, owner))
            return false;
        SetDlgItemText(PrintResources::kStatusDocument, document);
        SetDlgItemText(PrintResources::kStatusPrinter, printer);
        ShowWindow(SW_SHOW);
        return true;
    }
    void ShowPage(UINT page) {
        if (!m_hWnd)
            return;
        CString number, text;
        number.Format("%u", page);
        AfxFormatString1(text, PrintResources::kPrintingPage, number);
        SetDlgItemText(PrintResources::kStatusPage, text);
    }
    // A modeless dialog: Cancel and Escape only mark the job.
    void OnCancel() override { m_cancelled = true; }
    // Does nothing, so that Enter cannot close the window while the job still writes to it.
    void OnOK() override {}
};

// Lets the status dialog take its Cancel between pages.
void LetTheUserCancel() {
    // The printing loop does not return to the event loop, so a click on Cancel would wait in the
    // queue until the job was over. Running the queue here delivers it; the main window is
    // disabled meanwhile.
    QCoreApplication::processEvents();
}

// The file a job is written to, asked for with the file dialog; FALSE when the user cancels.
bool AskForPrintFile(CView& view, const CString& document, CString& path) {
    CString name = document.IsEmpty() ? CString("Untitled") : document;
    const int dot = name.ReverseFind('.');
    // A dot in the first place does not start an extension: "Report.doc" gives "Report.pdf", but
    // ".notes" gives ".notes.pdf".
    if (dot > 0)
        name = name.Left(dot);
    name += ".pdf";
    const CString filter = AfxLoadString(PrintResources::kToFileFilter);
    CFileDialog dialog(FALSE, "pdf", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter,
                       &view);
    // lpstrTitle keeps only the address of the text, so this string has to live until DoModal
    // returns.
    const CString title = AfxLoadString(PrintResources::kToFileTitle);
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = view.GetPrintFileFolder();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

// The bar of the preview: the program's bar layout or toolbar of the id, else the layer's own.
CControlBar* MakePreviewBar(CFrameWnd* frame, UINT id) {
    // A bar layout wins over a toolbar of the same id. Once one of them is found, a failure to
    // create it ends in null and the layer's own bar is not tried.
    if (const Res::Dialog* layout = DialogBuilder::Find(id)) {
        auto* bar = new CDialogBar;
        if (!bar->Create(frame, *layout, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
            delete bar;
            return nullptr;
        }
        // Set only when the bar is complete: until then this function deletes the object itself,
        // and a bar that also deleted itself with its window would be deleted twice.
        bar->m_bAutoDelete = TRUE;
        return bar;
    }
    if (ResourceModules::ToolBar(id)) {
        auto* bar = new CToolBar;
        if (!bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
            delete bar;
            return nullptr;
        }
        if (!bar->LoadToolBar(id)) {
            // The window exists by now, so it is destroyed before the object that stands for it.
            bar->DestroyWindow();
            delete bar;
            return nullptr;
        }
        bar->m_bAutoDelete = TRUE;
        return bar;
    }
    const Res::Dialog* own = CommonDialogs::OwnLayout(PrintResources::kPreviewBarLayout);
    if (!own)
        return nullptr;
    auto* bar = new CDialogBar;
    if (!bar->Create(frame, *own, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        delete bar;
        return nullptr;
    }
    bar->m_bAutoDelete = TRUE;
    return bar;
}

bool IsDirectPrintCommand() {
    // OnFilePrint is not told which command started it, so the message being handled is asked: the
    // low word of WM_COMMAND's wParam is the command id. Called outside such a message, it counts
    // as the ordinary print command.
    const MSG* message = CWnd::GetCurrentMessage();
    return message && message->message == WM_COMMAND && LOWORD(message->wParam) == ID_FILE_PRINT_DIRECT;
}

} // namespace ViewPrintingInternal

// An override that knows the document's length sets the page limits in info before it calls
// DoPreparePrinting, which starts the range from them.
BOOL CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*) {
    // The page is drawn by the same OnDraw as the window. A view with more than one page tells
    // them apart in OnPrepareDC or in an override of this method.
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Answers TRUE only with a printer context in pd.hDC. On FALSE the caller gives up without a
// message, since the user may simply have cancelled.
BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    if (!info || !info->m_pPD)
        return FALSE;
    PRINTDLG& pd = info->m_pPD->m_pd;
    // A minimum above the maximum raises the maximum: limits of 5 and 3 become page 5 alone. The
    // clamps in OnFilePrint need the limits in order.
    if (pd.nMinPage > pd.nMaxPage)
        pd.nMaxPage = pd.nMinPage;
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    if (info->m_bPreview || info->m_bDirect) {
        // No dialog: the application's printer, or the dialog when there is none.
        if (!pd.hDC) {
            if (!app->GetPrinterDeviceDefaults(&pd) && app->DoPrintDialog(info->m_pPD) != IDOK)
                return FALSE;
            // The blocks may be there without a context, so one is made from them now.
            if (!pd.hDC && !info->m_pPD->CreatePrinterDC())
                return FALSE;
        }
        pd.nFromPage = WORD(info->GetMinPage());
        pd.nToPage = WORD(info->GetMaxPage());
    } else {
        // The dialog starts from the whole document; what it leaves in these fields is the range
        // OnFilePrint prints.
        pd.nFromPage = WORD(info->GetMinPage());
        pd.nToPage = WORD(info->GetMaxPage());
        if (app->DoPrintDialog(info->m_pPD) != IDOK)
            return FALSE;
    }
    if (!pd.hDC)
        return FALSE;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
    info->m_strPageDesc =
        AfxLoadString(PrintResources::kPageOne) + "\n" + AfxLoadString(PrintResources::kPageTwo) + "\n";
    return TRUE;
}

void CView::OnFilePrint() {
    // Owns the dialog and the context for the whole job, so every early return below releases
    // both.
    CPrintInfo info;
    info.m_bDirect = ViewPrintingInternal::IsDirectPrintCommand() ? TRUE : FALSE;
    if (!OnPreparePrinting(&info))
        return;
    CPrintDialog& pd = *info.m_pPD;
    // An override of OnPreparePrinting can answer TRUE without having made a context.
    if (!pd.m_pd.hDC) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CString printer = pd.GetDeviceName();
    const CString document = m_pDocument ? m_pDocument->GetTitle() : CString();
    // The PDF file printer writes the file its device names give; without one, and for a job
    // printed to a file, the user names it.
    CString output;
    // When the device names already give a file, nothing is asked, output stays empty and StartDoc
    // gets a null file name.
    if (pd.PrintToFile() || (Printers::IsPdf(printer) && pd.GetPortName().IsEmpty()))
        if (!ViewPrintingInternal::AskForPrintFile(*this, document, output))
            return;
    // Holds addresses inside document and output, so neither string may change before StartDoc has
    // returned.
    DOCINFO docInfo{int(sizeof(DOCINFO)), document, output.IsEmpty() ? nullptr : output.GetString(), nullptr,
                    0};

    CDC dcPrint;
    dcPrint.Attach(pd.m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    // Comes before the range is worked out, so a view can still set its limits here from the
    // context's measures: SetMaxPage(3) cuts a range of 1 to 0xFFFF down to 1 to 3.
    OnBeginPrinting(&dcPrint, &info);

    CWnd* main = AfxGetMainWnd();
    // A main window that was disabled before the job is left alone, and finish does not enable it
    // either.
    const bool mainEnabled = main && main->IsWindowEnabled();
    if (mainEnabled)
        main->EnableWindow(FALSE);
    ViewPrintingInternal::PrintStatusDialog status;
    status.Open(main, document, printer);
    // Both ways out after OnBeginPrinting go through here, so the view gets its OnEndPrinting even
    // when the job did not start. The main window is enabled before the status window goes, so
    // that it can take the activation back.
    const auto finish = [&] {
        if (mainEnabled)
            main->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, &info);
        if (status.m_hWnd)
            status.DestroyWindow();
        // The context stays the print information's, which deletes it.
        dcPrint.Detach();
    };

    info.m_nJobNumber = dcPrint.StartDoc(&docInfo);
    if (info.m_nJobNumber == SP_ERROR) {
        // Runs before the message box, which should not come up over a disabled main window and a
        // status window of a job that has ended.
        finish();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The range, within the document's pages; 0xFFFF is a document whose length the view
    // finds out while it prints (its OnPrepareDC ends the job).
    UINT start = std::clamp(info.GetFromPage(), info.GetMinPage(), info.GetMaxPage());
    UINT end = std::clamp(info.GetToPage(), info.GetMinPage(), info.GetMaxPage());
    // The loop stops at end, one step past the last page. Pages 3 to 5 give step 1 and end 6; a
    // range given backwards, 5 to 3, gives step -1 and end 2 and prints 5, 4, 3. UINT(-1)
    // subtracts one by unsigned wrap-around.
    const int step = end >= start ? 1 : -1;
    end = end == 0xFFFF ? 0xFFFF : end + UINT(step);
    bool failed = false;
    for (info.m_nCurPage = start; info.m_nCurPage != end; info.m_nCurPage += UINT(step)) {
        // This first call asks the view whether there is such a page. It comes before StartPage,
        // so a view that clears m_bContinuePrinting ends the job without an empty last page.
        OnPrepareDC(&dcPrint, &info);
        if (!info.m_bContinuePrinting)
            break;
        status.ShowPage(info.m_nCurPage);
        info.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        // Uses the mapping the view has just set in OnPrepareDC, so it cannot move above that
        // call.
        dcPrint.DPtoLP(&info.m_rectDraw);
        if (dcPrint.StartPage() < 0) {
            failed = true;
            break;
        }
        // A new page starts from the context's state as the view sets it.
        OnPrepareDC(&dcPrint, &info);
        OnPrint(&dcPrint, &info);
        if (dcPrint.EndPage() < 0) {
            failed = true;
            break;
        }
        ViewPrintingInternal::LetTheUserCancel();
        // Tested only after EndPage, so the page in hand is finished before the job is aborted.
        if (status.m_cancelled)
            break;
    }
    // A view that ended the loop through m_bContinuePrinting has not failed: its job is completed
    // with EndDoc like one that reached its last page. A cancelled job is aborted and shows no
    // message.
    if (failed || status.m_cancelled)
        dcPrint.AbortDoc();
    else if (dcPrint.EndDoc() < 0)
        failed = true;
    finish();
    if (failed)
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview() {
    auto* state = new CPrintPreviewState;
    // FALSE means the preview view has not taken the state over, so it is deleted here. Once
    // DoPrintPreview has set m_pPreviewState it answers only TRUE, even when the job is refused,
    // because the view then deletes the state.
    if (!DoPrintPreview(PrintResources::kPreviewBarLayout, this, RUNTIME_CLASS(CPreviewView), state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        delete state;
    }
}

BOOL CView::DoPrintPreview(UINT toolbarId, CView* printView, const CRuntimeClass* previewViewClass,
                           CPrintPreviewState* state) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !state || !printView || !previewViewClass || frame->IsPrintPreview())
        return FALSE;
    CObject* object = previewViewClass->CreateObject();
    // The class is given by the caller, so it is checked before the cast below relies on it.
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
        delete object;
        return FALSE;
    }
    auto* preview = static_cast<CPreviewView*>(object);
    preview->m_pOrigView = this;
    // Noted before the frame changes over; OnEndPrintPreview makes this view active again.
    state->pViewActiveOld = frame->GetActiveView();
    // The two failures below have to switch this mode off again, or the frame would stay in it and
    // refuse the next preview.
    frame->OnSetPreviewMode(TRUE, state);
    CControlBar* bar = ViewPrintingInternal::MakePreviewBar(frame, toolbarId);
    if (!bar) {
        frame->OnSetPreviewMode(FALSE, state);
        delete preview;
        return FALSE;
    }
    CCreateContext context;
    context.m_pCurrentFrame = frame;
    context.m_pCurrentDoc = GetDocument();
    context.m_pLastView = this;
    // A view that cannot be made deletes itself.
    if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame,
                         AFX_IDW_PANE_FIRST, &context)) {
        bar->DestroyWindow();
        frame->OnSetPreviewMode(FALSE, state);
        frame->RecalcLayout();
        return FALSE;
    }
    // Set before SetPrintView, since a refused job closes the preview at once and
    // OnEndPrintPreview needs the state to take the frame out of preview mode.
    preview->m_pPreviewState = state;
    preview->m_pToolBar = bar;
    // The old view is told that it loses the activation, but it stays the frame's active view
    // until the job is accepted.
    if (CView* active = frame->GetActiveView())
        active->OnActivateView(FALSE, active, active);
    if (!preview->SetPrintView(printView)) {
        // The view refused the job: the preview ends at once, as when it is closed.
        preview->OnPreviewClose();
        return TRUE;
    }
    frame->SetActiveView(preview);
    // Brings the bar's buttons up to date now instead of at the next idle time.
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    frame->RecalcLayout();
    preview->UpdateLayout();
    frame->UpdateWindow();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT, CPreviewView* view) {
    if (!view)
        return;
    // Only a preview that has a print view gets OnEndPrinting, and it comes first, while the
    // context and the print information still exist.
    if (view->m_pPrintView)
        OnEndPrinting(dc, info);
    CFrameWnd* frame = view->GetParentFrame();
    CPrintPreviewState* state = view->m_pPreviewState;
    if (frame && state) {
        // The state is read before DestroyWindow, which deletes it together with the view; after
        // that only the local frame pointer may be used.
        frame->OnSetPreviewMode(FALSE, state);
        frame->SetActiveView(state->pViewActiveOld);
    }
    // The preview view deletes itself, its state and its print information with its window.
    view->DestroyWindow();
    if (frame) {
        frame->RecalcLayout();
        frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        frame->UpdateWindow();
    }
}
