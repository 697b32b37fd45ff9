#include "patternmaker/view/FillsmithView.h"

#include "patternmaker/app/SmithIds.h"
#include "patternmaker/commands/EditCmds.h"
#include "patternmaker/commands/UndoManager.h"
#include "patternmaker/frame/PreviewDlg.h"
#include "patternmaker/model/FillsmithDoc.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFillsmithView, CScrollView)

using namespace SmithIds;
using fillsmith::CTool;

BEGIN_MESSAGE_MAP(CFillsmithView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_COMMAND(ID_EDIT_UNDO, &CFillsmithView::OnUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CFillsmithView::OnUpdateUndo)
    ON_COMMAND(ID_EDIT_REDO, &CFillsmithView::OnRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CFillsmithView::OnUpdateRedo)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CFillsmithView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CFillsmithView::OnUpdateSelectAll)
    ON_COMMAND(CmdDelete, &CFillsmithView::OnDeleteCmd)
    ON_UPDATE_COMMAND_UI(CmdDelete, &CFillsmithView::OnUpdateDelete)
    ON_COMMAND(CmdPreview, &CFillsmithView::OnPreview)
    ON_UPDATE_COMMAND_UI(CmdPreview, &CFillsmithView::OnUpdatePreview)
    ON_MESSAGE(WmPreviewClosed, &CFillsmithView::OnPreviewClosed)
END_MESSAGE_MAP()

CFillsmithView::CFillsmithView() : m_tools(fillsmith::MakeToolRegistry()) {
    m_nCurrentTool = ToolLine;
}

CFillsmithView::~CFillsmithView() {
    if (m_pPreview && m_pPreview->GetSafeHwnd())
        m_pPreview->DestroyWindow();
}

CFillsmithDoc* CFillsmithView::GetDocument() const {
    return dynamic_cast<CFillsmithDoc*>(m_pDocument);
}

// ---- mapping ----

void CFillsmithView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    dc->SetMapMode(MM_ISOTROPIC);
    if (!dc->IsPrinting()) {
        CRect client;
        GetClientRect(&client);
        dc->SetWindowExt(kWindowExtent, kWindowExtent);
        dc->SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
        dc->SetWindowOrg(kOrigin, kOrigin);
    }
}

CPoint CFillsmithView::TileToDevice(CPoint p) const {
    CClientDC dc(const_cast<CFillsmithView*>(this));
    const_cast<CFillsmithView*>(this)->OnPrepareDC(&dc);
    dc.LPtoDP(&p);
    return p;
}

CPoint CFillsmithView::DeviceToTile(CPoint p) const {
    CClientDC dc(const_cast<CFillsmithView*>(this));
    const_cast<CFillsmithView*>(this)->OnPrepareDC(&dc);
    dc.DPtoLP(&p);
    return p;
}

bool CFillsmithView::IsSelected(const CLine* line) const {
    return m_selection.Find(const_cast<CLine*>(line)) != nullptr;
}

bool CFillsmithView::IsHighlighted(const CLine* line) const {
    auto* self = const_cast<CFillsmithView*>(this);
    if (m_nCurrentTool != ToolPointEdit)
        return false;
    auto* tool = dynamic_cast<fillsmith::CSelpntTool*>(self->Tool(ToolPointEdit));
    return tool && tool->EditedLine() == line;
}

void CFillsmithView::UpdateScrollSizes() {
    CRect client;
    GetClientRect(&client);
    const CSize total(std::max(1, client.Width()), std::max(1, client.Height()));
    SetScrollSizes(MM_TEXT, total, CSize(std::max(1, total.cx / 2), std::max(1, total.cy / 2)),
                   CSize(std::max(1, total.cx / 10), std::max(1, total.cy / 10)));
}

void CFillsmithView::OnInitialUpdate() {
    UpdateScrollSizes();
    CScrollView::OnInitialUpdate();
}

void CFillsmithView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    UpdateScrollSizes();
    Invalidate();
}

// ---- drawing ----

void CFillsmithView::OnDraw(CDC* dc) {
    CWaitCursor wait;
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return;
    const CRect tile = doc->m_rcTile;
    if (!dc->IsPrinting()) {
        CRect client;
        GetClientRect(&client);
        CPoint a = DeviceToTile(client.TopLeft()), b = DeviceToTile(client.BottomRight());
        CRect all(a, b);
        all.NormalizeRect();
        all.InflateRect(1, 1);
        CBrush grey(RGB(192, 192, 192));
        dc->FillRect(&all, &grey);
    }
    dc->FillSolidRect(&tile, RGB(255, 255, 255));
    DrawGrid(dc);
    if (m_nEditMode == 1)
        DrawBaseline(dc);
    const CLine* edited = nullptr;
    if (m_nCurrentTool == ToolPointEdit)
        if (auto* tool = dynamic_cast<fillsmith::CSelpntTool*>(Tool(ToolPointEdit)))
            edited = tool->EditedLine();
    doc->Draw(dc, *this, m_selection, edited);
    if (CTool* tool = CurrentTool())
        tool->Draw(*this, dc);
}

void CFillsmithView::DrawGrid(CDC* dc) {
    CFillsmithDoc* doc = GetDocument();
    const int step = doc->GetGridStep();
    if (step <= 1)
        return;
    const CRect t = doc->m_rcTile;
    CPen dotted(PS_DOT, 0, RGB(192, 192, 192)), dashed(PS_DASH, 0, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&dotted);
    for (int y = t.top; y <= t.bottom; y += step) {
        dc->SelectObject(y == (t.top + t.bottom) / 2 ? &dashed : &dotted);
        dc->MoveTo(t.left, y);
        dc->LineTo(t.right, y);
    }
    for (int x = t.left; x <= t.right; x += step) {
        dc->SelectObject(x == (t.left + t.right) / 2 ? &dashed : &dotted);
        dc->MoveTo(x, t.top);
        dc->LineTo(x, t.bottom);
    }
    dc->SelectObject(old);
}

void CFillsmithView::DrawBaseline(CDC* dc) {
    const CRect t = GetDocument()->m_rcTile;
    const int y = (t.top + t.bottom) / 2;
    const COLORREF green = RGB(128, 255, 128);
    CPen pen(PS_SOLID, 5, green);
    CBrush brush(green);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->MoveTo(t.left - 50, y);
    dc->LineTo(t.right + 50, y);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const POINT head[5] = {{t.right + 50, y}, {t.right + 10, y - 20}, {t.right + 20, y}, {t.right + 10, y + 20}, {t.right + 50, y}};
    dc->SetPolyFillMode(WINDING);
    dc->Polygon(head, 5);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// ---- tools ----

CTool* CFillsmithView::Tool(int id) {
    for (auto& tool : m_tools)
        if (tool->Id() == id)
            return tool.get();
    return nullptr;
}

CTool* CFillsmithView::CurrentTool() {
    return Tool(m_nCurrentTool);
}

fillsmith::CLineTool& CFillsmithView::LineTool() {
    return *static_cast<fillsmith::CLineTool*>(Tool(ToolLine));
}

bool CFillsmithView::LineInProgress() {
    return m_nCurrentTool == ToolLine && LineTool().InProgress();
}

void CFillsmithView::ChangeTool(int id) {
    if (id == m_nCurrentTool) {
        Invalidate();
        return;
    }
    if (CTool* old = CurrentTool())
        old->Deactivate(*this);
    m_nCurrentTool = id;
    if (CTool* now = CurrentTool(); now && id != ToolSelect)
        now->Activate(*this);
    Invalidate();
}

void CFillsmithView::RestartTool() {
    if (CTool* tool = CurrentTool(); tool && m_nCurrentTool != ToolSelect)
        tool->Activate(*this);
    Invalidate();
}

void CFillsmithView::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    if (CTool* tool = CurrentTool())
        tool->OnLButtonDown(*this, flags, point);
}

void CFillsmithView::OnLButtonUp(UINT flags, CPoint point) {
    if (CTool* tool = CurrentTool())
        tool->OnLButtonUp(*this, flags, point);
}

void CFillsmithView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (CTool* tool = CurrentTool())
        tool->OnLButtonDblClk(*this, flags, point);
}

void CFillsmithView::OnRButtonDown(UINT flags, CPoint point) {
    if (CTool* tool = CurrentTool())
        tool->OnRButtonDown(*this, flags, point);
}

void CFillsmithView::OnMouseMove(UINT flags, CPoint point) {
    if (CTool* tool = CurrentTool())
        tool->OnMouseMove(*this, flags, point);
}

void CFillsmithView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyDown(key, repeat, flags);
    if (CTool* tool = CurrentTool())
        tool->OnKeyDown(*this, key, repeat, flags);
}

// ---- selection ----

CRect CFillsmithView::GetSelectionRect() const {
    CRect all(0, 0, 0, 0);
    bool first = true;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        const CRect r = static_cast<const CLine*>(m_selection.GetNext(pos))->GetRect();
        if (first)
            all = r, first = false;
        else
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
    }
    return all;
}

void CFillsmithView::AddToSelection(CLine* line) {
    if (!line || IsSelected(line))
        return;
    CFillsmithDoc* doc = GetDocument();
    if (m_selection.IsEmpty() || !doc) {
        m_selection.AddTail(line);
        return;
    }
    // Kept in the order of the document's line list.
    bool after = false;
    for (POSITION pos = doc->m_LineList.GetHeadPosition(); pos;) {
        CObject* l = doc->m_LineList.GetNext(pos);
        if (l == line) {
            after = true;
            continue;
        }
        if (after)
            if (POSITION at = m_selection.Find(l)) {
                m_selection.InsertBefore(at, line);
                return;
            }
    }
    m_selection.AddTail(line);
}

void CFillsmithView::ClearSelection() {
    m_selection.RemoveAll();
}

void CFillsmithView::SelectInRect(const CRect& device) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return;
    const CRect tile = DeviceRectToTile(device);
    for (POSITION pos = doc->m_LineList.GetHeadPosition(); pos;) {
        auto* line = static_cast<CLine*>(doc->m_LineList.GetNext(pos));
        if (line->IntersectsRect(*this, &tile))
            AddToSelection(line);
    }
}

void CFillsmithView::InvalidateTile(const CRect& tile) {
    CRect device = TileRectToDevice(tile);
    device.InflateRect(1, 1, 2, 2);
    InvalidateRect(&device, FALSE);
}

// ---- edit operations ----

void CFillsmithView::Changed() {
    if (CFillsmithDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    RefreshPreview();
}

void CFillsmithView::AddNewLine(CLine* line) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc) {
        delete line;
        return;
    }
    CEditStep step(*doc);
    step.Run(std::make_unique<CNewCmd>(line));
    step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::MoveSelection(bool merge, int dx, int dy) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    CEditStep step(*doc);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CMoveCmd>(static_cast<CLine*>(m_selection.GetNext(pos)), dx, dy));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    if (merge)
        step.MergeMove(dx, dy);
    else
        step.Push();
    Changed();
}

void CFillsmithView::DeleteSelection() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    CEditStep step(*doc);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CDeleteCmd>(doc->m_LineList, static_cast<CLine*>(m_selection.GetNext(pos))));
    step.RemakeAreas();
    step.Push();
    m_selection.RemoveAll();
    Changed();
    Invalidate();
}

void CFillsmithView::DeleteLine(CLine* line) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !line)
        return;
    CEditStep step(*doc);
    step.Run(std::make_unique<CDeleteCmd>(doc->m_LineList, line));
    step.RemakeAreas();
    step.Push();
    if (POSITION at = m_selection.Find(line))
        m_selection.RemoveAt(at);
    Changed();
    Invalidate();
}

void CFillsmithView::MovePoints(CLine* line, const CWordArray& indices, int dx, int dy, BOOL firstFollows, BOOL lastFollows) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !line)
        return;
    CEditStep step(*doc);
    step.Run(std::make_unique<CMovePointCmd>(dx, dy, line, indices, firstFollows, lastFollows));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    step.Push();
    Changed();
}

bool CFillsmithView::MakeArea(int kind, CPoint tile) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return false;
    CEditStep step(*doc);
    CSetAreaCmd* cmd = step.Run(std::make_unique<CSetAreaCmd>(*doc, tile, kind));
    CRect made = cmd->GetNewAreaRect();
    made.NormalizeRect();
    if (made.IsRectEmpty())
        return false; // the step, never pushed, takes the command back
    step.Push();
    InvalidateTile(made);
    Changed();
    return true;
}

void CFillsmithView::ResetArea(CArea* area, int kind, CPoint tile) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !area)
        return;
    CEditStep step(*doc);
    step.Run(std::make_unique<CResetAreaCmd>(*doc, CPoint(area->m_nSetX, area->m_nSetY), area->m_nType, tile, kind));
    step.Push();
    Changed();
}

void CFillsmithView::ClearArea(CArea* area) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !area)
        return;
    InvalidateTile(area->GetRect());
    CEditStep step(*doc);
    step.Run(std::make_unique<CClearAreaCmd>(*doc, CPoint(area->m_nSetX, area->m_nSetY), area->m_nType));
    step.Push();
    Changed();
}

// ---- commands ----

void CFillsmithView::ReselectAfterReplay(const CObList& lines) {
    // Several lines chosen again go to the select tool; the point-edit tool takes a single one.
    if (lines.GetCount() > 1 && m_nCurrentTool != ToolSelect) {
        if (CWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, CmdSelectTool);
    }
    Invalidate();
    Changed();
}

void CFillsmithView::OnUndo() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || LineInProgress())
        return;
    if (CTool* tool = CurrentTool(); tool && m_nCurrentTool == ToolPointEdit)
        tool->Deactivate(*this);
    CUndoManager(*doc).Undo(m_selection);
    const CObList lines = m_selection;
    ReselectAfterReplay(lines);
}

void CFillsmithView::OnRedo() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || LineInProgress())
        return;
    if (CTool* tool = CurrentTool(); tool && m_nCurrentTool == ToolPointEdit)
        tool->Deactivate(*this);
    CUndoManager(*doc).Redo(m_selection);
    const CObList lines = m_selection;
    ReselectAfterReplay(lines);
}

void CFillsmithView::OnUpdateUndo(CCmdUI* ui) {
    CFillsmithDoc* doc = GetDocument();
    ui->Enable(doc && doc->GetUndoStore().UndoCount() > 0 && !LineInProgress());
}

void CFillsmithView::OnUpdateRedo(CCmdUI* ui) {
    CFillsmithDoc* doc = GetDocument();
    ui->Enable(doc && doc->GetUndoStore().RedoCount() > 0 && !LineInProgress());
}

void CFillsmithView::OnSelectAll() {
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelectTool);
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return;
    m_selection.RemoveAll();
    m_selection.AddTail(&doc->m_LineList);
    Invalidate();
}

void CFillsmithView::OnUpdateSelectAll(CCmdUI* ui) {
    CFillsmithDoc* doc = GetDocument();
    ui->Enable(doc && m_selection.GetCount() != doc->m_LineList.GetCount());
}

void CFillsmithView::OnDeleteCmd() {
    if (CTool* tool = CurrentTool())
        tool->OnDelete(*this);
    Invalidate();
}

void CFillsmithView::OnUpdateDelete(CCmdUI* ui) {
    ui->Enable(!m_selection.IsEmpty() && m_nEditMode == 0);
}

// ---- preview ----

CWnd* CFillsmithView::Preview() const {
    return m_pPreview && m_pPreview->GetSafeHwnd() ? m_pPreview.get() : nullptr;
}

void CFillsmithView::TogglePreview() {
    CWinApp* app = AfxGetApp();
    if (Preview()) {
        m_pPreview->DestroyWindow();
        m_pPreview.reset();
        if (app)
            app->WriteProfileInt(Sysenv, "PreviewDlg", 0);
        return;
    }
    auto preview = std::make_unique<CPreviewDlg>(this);
    if (!preview->Create(PreviewTemplate, nullptr))
        return;
    preview->ShowWindow(SW_SHOWNA);
    m_pPreview = std::move(preview);
    if (app)
        app->WriteProfileInt(Sysenv, "PreviewDlg", 1);
}

void CFillsmithView::RefreshPreview() {
    if (auto* preview = dynamic_cast<CPreviewDlg*>(Preview()))
        preview->RecalcLayout(false);
}

void CFillsmithView::OnPreview() {
    TogglePreview();
}

void CFillsmithView::OnUpdatePreview(CCmdUI* ui) {
    ui->SetCheck(Preview() != nullptr);
}

LRESULT CFillsmithView::OnPreviewClosed(WPARAM, LPARAM) {
    if (m_pPreview) {
        if (m_pPreview->GetSafeHwnd())
            m_pPreview->DestroyWindow();
        m_pPreview.reset();
    }
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(Sysenv, "PreviewDlg", 0);
    return 0;
}
