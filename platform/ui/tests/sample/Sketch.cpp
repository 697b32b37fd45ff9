/*
 * Keeps a sketch as a page size plus one list of points, and lets the user draw, view, copy, print
 * and save it. Mouse input goes from the view to the document's AddPoint, which marks the document
 * changed and updates the views; they then renew their scroll range and draw from the document.
 * WritePoints and ReadPoints serve both the saved file and the clipboard, so a change to one must
 * be matched in the other. The pen dialog writes straight into the active document and view, while
 * the size dialog hands its values back to the view. The application loads the resource library
 * before creating anything that takes menus, strings or dialogs from it.
 */
#include "platform/ui/tests/sample/Sketch.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/SharedFile.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tests/sample/SketchRibbon.h"
#include "platform/ui/tooltips/TooltipManager.h"

#include <cstring>

// ---- the document ----

IMPLEMENT_DYNCREATE(CSketchDoc, CDocument)

BEGIN_MESSAGE_MAP(CSketchDoc, CDocument)
    ON_COMMAND(ID_SKETCH_CLEAR, &CSketchDoc::OnSketchClear)
    ON_UPDATE_COMMAND_UI(ID_SKETCH_CLEAR, &CSketchDoc::OnUpdateSketchClear)
END_MESSAGE_MAP()

void CSketchDoc::AddPoint(CPoint point) {
    m_points.push_back(point);
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CSketchDoc::DeleteContents() {
    m_points.clear();
    m_size = CSize(800, 600);
}

// A file holds width, height, point count, then x and y for each point: one point (10, 20) on the
// default page gives 800, 600, 1, 10, 20.
void CSketchDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << int(m_size.cx) << int(m_size.cy);
        WritePoints(ar, m_points);
        return;
    }
    int cx = 0, cy = 0;
    ar >> cx >> cy;
    if (cx < 10 || cy < 10)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The points are read into a local first, so an exception in ReadPoints leaves the present
    // size and points untouched.
    std::vector<CPoint> points = ReadPoints(ar);
    m_size = CSize(cx, cy);
    m_points = std::move(points);
}

UINT CSketchDoc::ClipboardFormat() {
    static const UINT format = RegisterClipboardFormat("Sketch Points");
    return format;
}

void CSketchDoc::WritePoints(CArchive& ar, const std::vector<CPoint>& points) {
    ar << int(points.size());
    for (const CPoint& p : points)
        ar << int(p.x) << int(p.y);
}

std::vector<CPoint> CSketchDoc::ReadPoints(CArchive& ar) {
    int count = 0;
    ar >> count;
    // Checked before the vector is allocated, since a negative count would become a huge size_t.
    // 1000000 still passes, 1000001 throws.
    if (count < 0 || count > 1000000)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<CPoint> points(static_cast<size_t>(count));
    for (CPoint& p : points) {
        int x = 0, y = 0;
        ar >> x >> y;
        p = CPoint(x, y);
    }
    return points;
}

void CSketchDoc::OnSketchClear() {
    // Only the points go; the page size stays, unlike in DeleteContents.
    m_points.clear();
    SetModifiedFlag();
    UpdateAllViews(nullptr);
}

void CSketchDoc::OnUpdateSketchClear(CCmdUI* cmdUI) {
    cmdUI->Enable(!m_points.empty());
}

// ---- the view ----

IMPLEMENT_DYNCREATE(CSketchView, CScrollView)

BEGIN_MESSAGE_MAP(CSketchView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_VIEW_GRID, &CSketchView::OnViewGrid)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, &CSketchView::OnUpdateViewGrid)
    ON_COMMAND(ID_SKETCH_SIZE, &CSketchView::OnSketchSize)
    ON_COMMAND(ID_EDIT_COPY, &CSketchView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CSketchView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CSketchView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CSketchView::OnUpdateEditPaste)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

void CSketchView::OnInitialUpdate() {
    SetScrollSizes(MM_TEXT, GetDocument()->m_size);
    CScrollView::OnInitialUpdate();
}

void CSketchView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    // The page may have a new size (OnSketchSize reports it through UpdateAllViews), so the scroll
    // range is renewed on each update.
    SetScrollSizes(MM_TEXT, GetDocument()->m_size);
    CScrollView::OnUpdate(sender, hint, hintObject);
}

void CSketchView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    if (!dc->IsPrinting())
        return;
    // On paper 96 logical units make one inch: at 600 dots per inch, x = 800 lands at 800 * 600 /
    // 96 = 5000 dots. The isotropic mode needs the window extent set before the viewport extent.
    // This follows the base call so that it replaces the base's mapping.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(96, 96);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

// All points form one polyline. Where the button was let go is not stored, so the end of one
// stroke is joined to the start of the next.
void CSketchView::OnDraw(CDC* dc) {
    ++m_paints;
    const CSketchDoc* doc = GetDocument();
    const CRect page(CPoint(0, 0), doc->m_size);
    dc->FillSolidRect(&page, RGB(255, 255, 250));
    if (m_grid) {
        CPen gridPen(PS_SOLID, 1, RGB(220, 225, 235));
        CPen* old = dc->SelectObject(&gridPen);
        // The right edge itself gets no line: a page 800 wide has lines at 0, 20, ... 780.
        for (int x = 0; x < page.right; x += 20) {
            dc->MoveTo(x, 0);
            dc->LineTo(x, page.bottom);
        }
        for (int y = 0; y < page.bottom; y += 20) {
            dc->MoveTo(0, y);
            dc->LineTo(page.right, y);
        }
        // The old pen goes back before gridPen is destroyed at the end of the block; a pen must
        // not be deleted while selected.
        dc->SelectObject(old);
    }
    if (doc->m_points.empty())
        return;
    CPen pen(PS_SOLID, doc->m_penWidth, RGB(30, 60, 160));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(doc->m_points.front());
    for (const CPoint& p : doc->m_points)
        dc->LineTo(p);
    dc->SelectObject(old);
}

void CSketchView::OnLButtonDown(UINT, CPoint point) {
    ++m_mouseMessages;
    m_drawing = true;
    // With the capture held, moves and the button's release reach the view even when the pointer
    // has left it.
    SetCapture();
    // Points are kept in page coordinates: a click at (30, 40) in a view scrolled down by 100 is
    // stored as (30, 140).
    GetDocument()->AddPoint(point + GetScrollPosition());
}

void CSketchView::OnMouseMove(UINT flags, CPoint point) {
    ++m_mouseMessages;
    if (m_drawing && (flags & MK_LBUTTON))
        GetDocument()->AddPoint(point + GetScrollPosition());
}

void CSketchView::OnLButtonUp(UINT, CPoint) {
    ++m_mouseMessages;
    if (m_drawing) {
        m_drawing = false;
        ReleaseCapture();
    }
}

void CSketchView::OnContextMenu(CWnd*, CPoint point) {
    CMenu menu;
    // The loaded menu is only a container; its first submenu is what pops up. The main window owns
    // it, so the chosen command takes the frame's usual route to view and document.
    if (menu.LoadMenu(IDR_SKETCH_MENU))
        if (CMenu* popup = menu.GetSubMenu(0))
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
}

void CSketchView::OnViewGrid() {
    m_grid = !m_grid;
    Invalidate();
}

void CSketchView::OnUpdateViewGrid(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_grid ? 1 : 0);
}

void CSketchView::OnSketchSize() {
    CSketchDoc* doc = GetDocument();
    CSizeDialog dialog(this);
    dialog.m_width = doc->m_size.cx;
    dialog.m_height = doc->m_size.cy;
    if (dialog.DoModal() != IDOK)
        return;
    // Points beyond a smaller page are kept, not cut off.
    doc->m_size = CSize(dialog.m_width, dialog.m_height);
    doc->SetModifiedFlag();
    doc->UpdateAllViews(nullptr);
}

void CSketchView::OnEditCopy() {
    const CSketchDoc* doc = GetDocument();
    CSharedFile file(GMEM_MOVEABLE, 4096);
    CArchive ar(&file, CArchive::store);
    CSketchDoc::WritePoints(ar, doc->m_points);
    // Closing flushes the archive's buffer into the file, so it has to come before the block is
    // detached.
    ar.Close();
    HGLOBAL points = file.Detach();
    // The line other programs paste, in the program's code page.
    CString line;
    // Three stitches on the default page give "3 stitches, 800\xD7600". The escape ends at the %
    // sign; a hex digit written right after it would be read as part of it.
    line.Format("%d stitches, %d\xD7%d", int(doc->m_points.size()), int(doc->m_size.cx), int(doc->m_size.cy));
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, size_t(line.GetLength()) + 1);
    if (void* bytes = GlobalLock(text)) {
        std::memcpy(bytes, line.GetString(), size_t(line.GetLength()) + 1);
        GlobalUnlock(text);
    }
    if (OpenClipboard()) {
        // Emptying drops the earlier formats and makes this window the owner, so it precedes both
        // SetClipboardData calls.
        if (EmptyClipboard()) {
            // A block the clipboard accepts belongs to it, so the handle is cleared and the
            // GlobalFree below has nothing to free. A refused block, or a clipboard that did not
            // open, leaves the handle set and it is freed there.
            if (SetClipboardData(CSketchDoc::ClipboardFormat(), points))
                points = nullptr;
            if (SetClipboardData(CF_TEXT, text))
                text = nullptr;
        }
        CloseClipboard();
    }
    GlobalFree(points);
    GlobalFree(text);
}

void CSketchView::OnUpdateEditCopy(CCmdUI* cmdUI) {
    cmdUI->Enable(!GetDocument()->m_points.empty());
}

void CSketchView::OnEditPaste() {
    if (!OpenClipboard())
        return;
    // The clipboard's block stays the clipboard's: the sketch reads a copy of it.
    HGLOBAL copy = nullptr;
    // Without sketch points on the clipboard no copy is made, and the paste ends after closing the
    // clipboard. The copying must happen before CloseClipboard, as the block is not ours to read
    // afterwards.
    auto* block = static_cast<HGLOBAL>(GetClipboardData(CSketchDoc::ClipboardFormat()));
    if (const void* bytes = GlobalLock(block)) {
        copy = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(block));
        if (void* to = GlobalLock(copy)) {
            std::memcpy(to, bytes, GlobalSize(block));
            GlobalUnlock(copy);
        }
        GlobalUnlock(block);
    }
    CloseClipboard();
    if (!copy)
        return;
    CSharedFile file;
    file.SetHandle(copy, FALSE);
    CArchive ar(&file, CArchive::load);
    // A bad count throws here, before the document is touched. The block may be larger than its
    // data; the stored count tells where to stop.
    const std::vector<CPoint> points = CSketchDoc::ReadPoints(ar);
    CSketchDoc* doc = GetDocument();
    // Pasted points are appended: three pasted onto two give five. The page size is not part of
    // the block and stays as it is.
    doc->m_points.insert(doc->m_points.end(), points.begin(), points.end());
    doc->SetModifiedFlag();
    doc->UpdateAllViews(nullptr);
}

void CSketchView::OnUpdateEditPaste(CCmdUI* cmdUI) {
    cmdUI->Enable(IsClipboardFormatAvailable(CSketchDoc::ClipboardFormat()));
}

// ---- the dialogs ----

BEGIN_MESSAGE_MAP(CPenDialog, CDialog)
    ON_EN_CHANGE(IDC_PEN_WIDTH, &CPenDialog::OnWidthChange)
    ON_BN_CLICKED(IDC_PEN_GRID, &CPenDialog::OnGrid)
END_MESSAGE_MAP()

void CPenDialog::DoDataExchange(CDataExchange* dx) {
    // Each DDV check must directly follow the DDX call of its field, since it reports on the
    // control exchanged last.
    DDX_Control(dx, IDC_PEN_SPIN, m_spin);
    DDX_Text(dx, IDC_PEN_WIDTH, m_width);
    DDV_MinMaxInt(dx, m_width, 1, 20);
    DDX_Check(dx, IDC_PEN_GRID, m_grid);
}

BOOL CPenDialog::OnInitDialog() {
    // The base call runs the data exchange, which attaches m_spin and fills the width field. The
    // change notices this raises are ignored by OnWidthChange until m_ready is set at the end.
    CDialog::OnInitDialog();
    m_spin.SetRange32(1, 20);
    m_spin.SetPos32(m_width);
    m_ready = true;
    return TRUE;
}

void CPenDialog::OnOK() {
    // The base class is not called, so OK applies the values and leaves the dialog open.
    if (UpdateData(TRUE))
        Apply();
}

void CPenDialog::OnCancel() {
    // Hidden rather than destroyed: the frame creates this dialog once, in OnCreate.
    ShowWindow(SW_HIDE);
}

void CPenDialog::OnWidthChange() {
    // Typing goes to the sketch at once while the value is good; a bad value waits for OK.
    BOOL ok = FALSE;
    const int width = int(GetDlgItemInt(IDC_PEN_WIDTH, &ok));
    // Typing 25 into an empty field applies 2 at the first digit and ignores 25, so the sketch
    // keeps width 2 until a good value comes.
    if (m_ready && ok && width >= 1 && width <= 20) {
        m_width = width;
        Apply();
    }
}

void CPenDialog::OnGrid() {
    m_grid = IsDlgButtonChecked(IDC_PEN_GRID) == BST_CHECKED;
    Apply();
}

void CPenDialog::Apply() {
    auto* frame = static_cast<CFrameWnd*>(AfxGetMainWnd());
    auto* view = frame ? static_cast<CSketchView*>(frame->GetActiveView()) : nullptr;
    if (!view)
        return;
    // The document is not marked changed, as Serialize does not store the pen width.
    view->GetDocument()->m_penWidth = m_width;
    view->m_grid = m_grid;
    view->Invalidate();
}

CSizeDialog::CSizeDialog(CWnd* parent) : CDialog(IDD_SKETCH_SIZE, parent) {}

void CSizeDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_SIZE_WIDTH, m_width);
    // The lower limit of 10 matches the smallest size Serialize accepts on loading; keep the two
    // in step.
    DDV_MinMaxInt(dx, m_width, 10, 4000);
    DDX_Text(dx, IDC_SIZE_HEIGHT, m_height);
    DDV_MinMaxInt(dx, m_height, 10, 4000);
}

// ---- the frame ----

IMPLEMENT_DYNCREATE(CSketchFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CSketchFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_STITCHES, &CSketchFrame::OnUpdateStitches)
END_MESSAGE_MAP()

int CSketchFrame::OnCreate(LPCREATESTRUCT cs) {
    // The base creates the frame's own contents first; a -1 from any step here makes the creation
    // of the frame fail.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_STITCHES};
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(indicators, 2))
        return -1;
    if (!m_commandBar.Create(this, IDD_SKETCH_BAR, CBRS_TOP, AFX_IDW_DIALOGBAR))
        return -1;
    if (!m_penDialog.Create(IDD_PEN, this))
        return -1;
    return 0;
}

void CSketchFrame::OnUpdateStitches(CCmdUI* cmdUI) {
    CString text;
    const auto* doc = static_cast<CSketchDoc*>(GetActiveDocument());
    text.Format(AfxLoadString(IDS_STITCH_COUNT), doc ? int(doc->m_points.size()) : 0);
    cmdUI->Enable(TRUE);
    cmdUI->SetText(text);
}

// ---- the application ----

BEGIN_MESSAGE_MAP(CSketchApp, CWinAppEx)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CSketchApp::InitInstance() {
    m_resources = LoadLibrary("sampleres.dll");
    if (!m_resources)
        return FALSE;
    AfxSetResourceHandle(m_resources);
    // The key decides where settings are kept, so it is set before LoadStdProfileSettings reads
    // the list of up to four recent files.
    SetRegistryKey("Embroidery Suite Samples");
    LoadStdProfileSettings(4);
    if (m_bRibbonFrame) {
        // The ribbon's quick-access commands and the panes' layout are kept below this base.
        SetRegistryBase("RibbonFrame");
        InitTooltipManager();
        InitKeyboardManager();
        CMFCToolTipInfo params;
        params.m_bVislManagerTheme = TRUE;
        GetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, &params);
    }
    // m_bRibbonFrame must be set before this runs, as the template keeps the frame class chosen
    // here.
    const CRuntimeClass* frameClass = m_bRibbonFrame ? RUNTIME_CLASS(CSketchRibbonFrame) : RUNTIME_CLASS(CSketchFrame);
    AddDocTemplate(
        new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(CSketchDoc), frameClass, RUNTIME_CLASS(CSketchView)));
    // Creates the document, frame and view through the template; a main window still null
    // afterwards means that failed.
    OnFileNew();
    if (!m_pMainWnd)
        return FALSE;
    // Files dropped on the frame open as sketches.
    m_pMainWnd->DragAcceptFiles(TRUE);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

int CSketchApp::ExitInstance() {
    const int code = CWinAppEx::ExitInstance();
    if (m_resources) {
        // Resource lookups are pointed back at the program before the library is unloaded, so the
        // handle in use never names an unloaded library.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_resources);
        m_resources = nullptr;
    }
    return code;
}
