/*
 * Shows the pattern document in a scaled window and carries input to the current tool, which calls
 * back here for coordinates, selection and edits. An edit operation opens a CEditStep on the
 * document, runs its commands, remakes the areas where needed, closes the step, and ends in
 * Changed(), which marks the document and refreshes the preview. The selection is a list of
 * pointers to lines and does not own them. Undo and redo fill that list again and may switch the
 * tool. The template picture is a global memory handle that the view owns and draws beneath the
 * grid.
 */
#include "patternmaker/view/FillsmithView.h"

#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/commands/EditCmds.h"
#include "patternmaker/commands/UndoManager.h"
#include "patternmaker/commands/PatternClipboard.h"
#include "patternmaker/view/PreviewDlg.h"
#include "patternmaker/view/TemplatePictureDialog.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/tools/SelectGeometry.h"

#include "shared/controls/MyRibbonSlider.h"
#include "shared/image/EmbImage.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/windows/Menu.h"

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
#include <cmath>
#include <filesystem>

IMPLEMENT_DYNCREATE(CFillsmithView, CScrollView)

using namespace SmithIds;
using fillsmith::CTool;

// Several commands share an update handler: Cut uses OnUpdateCopy, both mirrors use
// OnUpdateMirror, and the template level commands and slider use OnUpdateTemplateLoaded. A
// condition changed in one of these reaches all commands mapped to it.
BEGIN_MESSAGE_MAP(CFillsmithView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(ID_EDIT_COPY, &CFillsmithView::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CFillsmithView::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_CUT, &CFillsmithView::OnCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CFillsmithView::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CFillsmithView::OnPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CFillsmithView::OnUpdatePaste)
    ON_COMMAND(CmdDuplicate, &CFillsmithView::OnDuplicate)
    ON_UPDATE_COMMAND_UI(CmdDuplicate, &CFillsmithView::OnUpdateDuplicate)
    ON_COMMAND(CmdMirrorTopBottom, &CFillsmithView::OnMirrorTopBottom)
    ON_UPDATE_COMMAND_UI(CmdMirrorTopBottom, &CFillsmithView::OnUpdateMirror)
    ON_COMMAND(CmdMirrorLeftRight, &CFillsmithView::OnMirrorLeftRight)
    ON_UPDATE_COMMAND_UI(CmdMirrorLeftRight, &CFillsmithView::OnUpdateMirror)
    ON_COMMAND(CmdOpenTemplate, &CFillsmithView::OnOpenTemplate)
    ON_UPDATE_COMMAND_UI(CmdOpenTemplate, &CFillsmithView::OnUpdateOpenTemplate)
    ON_COMMAND(CmdNextTemplateLevel, &CFillsmithView::OnNextTemplateLevel)
    ON_UPDATE_COMMAND_UI(CmdNextTemplateLevel, &CFillsmithView::OnUpdateTemplateLoaded)
    ON_COMMAND_RANGE(CmdTemplateLevel0, CmdTemplateLevel4, &CFillsmithView::OnTemplateLevel)
    ON_UPDATE_COMMAND_UI_RANGE(CmdTemplateLevel0, CmdTemplateLevel4, &CFillsmithView::OnUpdateTemplateLoaded)
    ON_COMMAND(SliderTemplate, &CFillsmithView::OnTemplateSlider)
    ON_UPDATE_COMMAND_UI(SliderTemplate, &CFillsmithView::OnUpdateTemplateLoaded)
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

CFillsmithView::CFillsmithView(IFillsmithProgram* program) : m_pProgram(program), m_tools(fillsmith::MakeToolRegistry()) {
    // Set directly, since ChangeTool repaints and activates tools, and the window does not exist
    // yet.
    m_nCurrentTool = ToolLine;
    m_cfPattern = patternclip::RegisterFormat();
}

CFillsmithView::~CFillsmithView() {
    // Emptying the list does not delete the lines. The preview's window is destroyed below while
    // its object still exists.
    m_selection.RemoveAll();
    FreeTemplate();
    if (m_pPreview && m_pPreview->GetSafeHwnd())
        m_pPreview->DestroyWindow();
}

// Null when no document is attached or it is of another class, which is why the callers test the
// result.
CFillsmithDoc* CFillsmithView::GetDocument() const {
    return dynamic_cast<CFillsmithDoc*>(m_pDocument);
}

// ---- mapping ----

void CFillsmithView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    // Set after the base class, which chooses a mapping of its own. In isotropic mode the window
    // extent has to be set before the viewport extent, because the latter is adjusted to keep both
    // axes equal: a client of 800 by 600 is scaled by its 600 side. An extent of zero is not
    // usable, hence the lower limit of 1.
    dc->SetMapMode(MM_ISOTROPIC);
    if (!dc->IsPrinting()) {
        CRect client;
        GetClientRect(&client);
        dc->SetWindowExt(kWindowExtent, kWindowExtent);
        dc->SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
        dc->SetWindowOrg(kOrigin, kOrigin);
    }
}

// Uses a client DC prepared just as for painting, so hit tests and drawing agree. The casts are
// there because preparing the DC is not a const operation.
CPoint CFillsmithView::TileToDevice(CPoint p) const {
    CClientDC dc(const_cast<CFillsmithView*>(this));
    const_cast<CFillsmithView*>(this)->OnPrepareDC(&dc);
    dc.LPtoDP(&p);
    return p;
}

// Where one pixel covers several tile units, a point taken to the device and back can come out
// slightly moved.
CPoint CFillsmithView::DeviceToTile(CPoint p) const {
    CClientDC dc(const_cast<CFillsmithView*>(this));
    const_cast<CFillsmithView*>(this)->OnPrepareDC(&dc);
    dc.DPtoLP(&p);
    return p;
}

// Compares pointers: a copy of a selected line with the same points is not selected.
bool CFillsmithView::IsSelected(const CLine* line) const {
    return m_selection.Find(const_cast<CLine*>(line)) != nullptr;
}

// True for the line whose points are being edited, and then only while the point-edit tool is
// current.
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
    // The total equals the client area, so there is nothing to scroll and the tile always scales
    // with the window. A client of 800 by 600 gives pages of 400 by 300 and line steps of 80 by
    // 60.
    const CSize total(std::max(1, client.Width()), std::max(1, client.Height()));
    SetScrollSizes(MM_TEXT, total, CSize(std::max(1, total.cx / 2), std::max(1, total.cy / 2)),
                   CSize(std::max(1, total.cx / 10), std::max(1, total.cy / 10)));
}

void CFillsmithView::OnInitialUpdate() {
    // Comes first, so that the base class already finds valid scroll sizes during its initial
    // update.
    UpdateScrollSizes();
    CScrollView::OnInitialUpdate();
}

void CFillsmithView::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    UpdateScrollSizes();
    // The scale follows the client size, so the old pixels are wrong everywhere and not just in
    // the newly exposed strip.
    Invalidate();
}

// ---- drawing ----

void CFillsmithView::OnDraw(CDC* dc) {
    CWaitCursor wait;
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return;
    const CRect tile = doc->m_rcTile;
    // The client corners are mapped to tile units to fill the surroundings of the tile too. The
    // extra unit on each side covers what rounding in that mapping can lose. Printing leaves out
    // this background and the template.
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
    // From here the order is the stacking order: white tile, template, grid, baseline, lines and
    // areas, then the tool's own marks on top.
    dc->FillSolidRect(&tile, RGB(255, 255, 255));
    if (!dc->IsPrinting() && m_bTemplateShown && m_hTemplateDib)
        DrawTemplate(dc);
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
    // Besides showing no grid for a step of 1, this keeps a step of 0 out of the loops below,
    // which would never end.
    if (step <= 1)
        return;
    const CRect t = doc->m_rcTile;
    CPen dotted(PS_DOT, 0, RGB(192, 192, 192)), dashed(PS_DASH, 0, RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&dotted);
    for (int y = t.top; y <= t.bottom; y += step) {
        // The dashed line appears only where a grid line falls on the middle: a tile of 0..1024
        // with step 64 has one at 512, with step 100 none.
        dc->SelectObject(y == (t.top + t.bottom) / 2 ? &dashed : &dotted);
        dc->MoveTo(t.left, y);
        dc->LineTo(t.right, y);
    }
    for (int x = t.left; x <= t.right; x += step) {
        dc->SelectObject(x == (t.left + t.right) / 2 ? &dashed : &dotted);
        dc->MoveTo(x, t.top);
        dc->LineTo(x, t.bottom);
    }
    // The old pen goes back before the local pens are destroyed, as a GDI object must not be
    // deleted while it is selected.
    dc->SelectObject(old);
}

void CFillsmithView::DrawBaseline(CDC* dc) {
    const CRect t = GetDocument()->m_rcTile;
    const int y = (t.top + t.bottom) / 2;
    const COLORREF green = RGB(128, 255, 128);
    CPen pen(PS_SOLID, 5, green);
    CBrush brush(green);
    CPen* oldPen = dc->SelectObject(&pen);
    // The line runs 50 units beyond the tile on both sides. The arrow head has its tip at the
    // right end, its barbs 40 units behind the tip, and a notch 30 units behind it on the line.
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
    // A plain search by id, with null for an unknown one. The results of Tool and CurrentTool are
    // therefore tested before use.
    for (auto& tool : m_tools)
        if (tool->Id() == id)
            return tool.get();
    return nullptr;
}

CTool* CFillsmithView::CurrentTool() {
    return Tool(m_nCurrentTool);
}

// Relies on the registry holding a CLineTool under ToolLine, as both the search result and the
// cast are taken as given.
fillsmith::CLineTool& CFillsmithView::LineTool() {
    return *static_cast<fillsmith::CLineTool*>(Tool(ToolLine));
}

// While this is true, undo, redo and opening a template are held back.
bool CFillsmithView::LineInProgress() {
    return m_nCurrentTool == ToolLine && LineTool().InProgress();
}

void CFillsmithView::ChangeTool(int id) {
    // Choosing the current tool again repaints but does not reset what it is doing; RestartTool is
    // the call for that.
    if (id == m_nCurrentTool) {
        Invalidate();
        return;
    }
    // The old tool is deactivated while m_nCurrentTool still names it, and the new one is
    // activated after the change, so each sees itself as current. The select tool gets no Activate
    // call here.
    if (CTool* old = CurrentTool())
        old->Deactivate(*this);
    m_nCurrentTool = id;
    if (CTool* now = CurrentTool(); now && id != ToolSelect)
        now->Activate(*this);
    Invalidate();
}

void CFillsmithView::RestartTool() {
    // Activates the tool again without deactivating it first. As in ChangeTool, the select tool is
    // left out.
    if (CTool* tool = CurrentTool(); tool && m_nCurrentTool != ToolSelect)
        tool->Activate(*this);
    Invalidate();
}

void CFillsmithView::OnLButtonDown(UINT flags, CPoint point) {
    // The view takes the focus first, so that keys pressed after the click reach the same tool.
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
    // An empty selection gives the all-zero rectangle, which InvalidateSelection takes as nothing
    // to repaint.
    CRect all(0, 0, 0, 0);
    bool first = true;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        const CRect r = static_cast<const CLine*>(m_selection.GetNext(pos))->GetRect();
        // The first rectangle is taken whole, or the zero start value would pull the origin into
        // the result. The edges are compared one by one because a union of rectangles ignores
        // those without width or height, and a straight horizontal line has such a rectangle.
        if (first)
            all = r, first = false;
        else
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
    }
    return all;
}

void CFillsmithView::AddToSelection(CLine* line) {
    // A null pointer or a line already selected changes nothing, so no line is listed twice this
    // way.
    if (!line || IsSelected(line))
        return;
    CFillsmithDoc* doc = GetDocument();
    if (m_selection.IsEmpty() || !doc) {
        m_selection.AddTail(line);
        return;
    }
    // Kept in the order of the document's line list.
    bool after = false;
    // Once the walk has passed the new line, the first later line that is selected marks the place
    // to insert before. In a document A, B, C, D with A and D selected, adding B passes C, finds D
    // and gives A, B, D.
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
    // Reached when no later line is selected, or when the line is not in the document's list.
    m_selection.AddTail(line);
}

// The lines stay in the document, and nothing is repainted here.
void CFillsmithView::ClearSelection() {
    m_selection.RemoveAll();
}

// Adds to the present selection instead of replacing it, so a caller that wants just the lines in
// the rectangle has to clear the selection first.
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
    // The right and bottom get more because an update region leaves out those two edges. No
    // erasing is requested, as OnDraw fills the whole background itself.
    device.InflateRect(1, 1, 2, 2);
    InvalidateRect(&device, FALSE);
}

// ---- edit operations ----

void CFillsmithView::Changed() {
    // Called once a step has been closed or replayed, so that the preview is laid out from the
    // finished state.
    if (CFillsmithDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    RefreshPreview();
    // A prompt or a refusal stays only until the next change.
    if (m_bPromptShown)
        ShowIdleStatus();
}

// Takes over the line: without a document it is deleted here, otherwise it goes to the command.
void CFillsmithView::AddNewLine(CLine* line) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc) {
        delete line;
        return;
    }
    CEditStep step(*doc);
    step.Run(std::make_unique<CNewCmd>(line));
    // The areas are remade after the line command and before Push, so that both changes belong to
    // one undo step.
    step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::MoveSelection(bool merge, int dx, int dy) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    CEditStep step(*doc);
    // One command for each line, all in the same step, so a single undo takes the whole move back.
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CMoveCmd>(static_cast<CLine*>(m_selection.GetNext(pos)), dx, dy));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    // The step must be closed by one of the two calls, since an open one takes its commands back.
    // Neither repaints the view, which is left to the caller.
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
    // Emptied after the loop that reads it. The lines are no longer in the document, and the
    // selection must not go on pointing at them.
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
    // A deleted line may also be selected, and would otherwise still be counted and moved with the
    // selection.
    if (POSITION at = m_selection.Find(line))
        m_selection.RemoveAt(at);
    Changed();
    Invalidate();
}

void CFillsmithView::MovePoints(CLine* line, const CWordArray& indices, int dx, int dy, BOOL firstFollows, BOOL lastFollows,
                                bool merge) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !line)
        return;
    CEditStep step(*doc);
    // The indices refer to positions in the line's own point array, and the two flags are passed
    // on unchanged. The step closes as in MoveSelection.
    step.Run(std::make_unique<CMovePointCmd>(dx, dy, line, indices, firstFollows, lastFollows));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    if (merge)
        step.MergeMove(dx, dy);
    else
        step.Push();
    Changed();
}

bool CFillsmithView::MakeArea(int kind, CPoint tile) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return false;
    CEditStep step(*doc);
    // Run hands the command back, so that the area it made can be examined before the step is
    // kept.
    CSetAreaCmd* cmd = step.Run(std::make_unique<CSetAreaCmd>(*doc, tile, kind));
    CRect made = cmd->GetNewAreaRect();
    // Ordered first, because a rectangle with swapped edges counts as empty and would reject an
    // area that was made.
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
    // The area is described by its set point and type, so the command is not given a pointer to
    // the area object itself.
    step.Run(std::make_unique<CResetAreaCmd>(*doc, CPoint(area->m_nSetX, area->m_nSetY), area->m_nType, tile, kind));
    step.Push();
    Changed();
}

void CFillsmithView::ClearArea(CArea* area) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || !area)
        return;
    // The rectangle is read and marked for repainting before the command runs, while the area is
    // still there to ask.
    InvalidateTile(area->GetRect());
    CEditStep step(*doc);
    step.Run(std::make_unique<CClearAreaCmd>(*doc, CPoint(area->m_nSetX, area->m_nSetY), area->m_nType));
    step.Push();
    Changed();
}

// ---- commands ----

void CFillsmithView::ReselectAfterReplay(const CObList& lines) {
    // Lines chosen again go to the select tool; the point-edit tool takes a single one.
    if (lines.GetCount() == 1 && m_nCurrentTool == ToolPointEdit) {
        // The point-edit tool keeps its line itself, so the common selection is emptied before the
        // line is handed over.
        m_selection.RemoveAll();
        if (auto* tool = dynamic_cast<fillsmith::CSelpntTool*>(Tool(ToolPointEdit)))
            tool->SetEditedLine(static_cast<CLine*>(lines.GetHead()));
    } else if (!lines.IsEmpty() && m_nCurrentTool != ToolSelect) {
        // Switches through the frame's command. SendMessage returns after the command is handled,
        // so the repaint below already shows the select tool.
        if (CWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, CmdSelectTool);
    }
    Invalidate();
    Changed();
}

void CFillsmithView::OnUndo() {
    CFillsmithDoc* doc = GetDocument();
    // The test is repeated here although OnUpdateUndo disables the command under the same
    // condition.
    if (!doc || LineInProgress())
        return;
    // The tool lets go of its line before the replay, which may take that very line out of the
    // document.
    if (auto* points = m_nCurrentTool == ToolPointEdit ? dynamic_cast<fillsmith::CSelpntTool*>(Tool(ToolPointEdit)) : nullptr)
        points->SetEditedLine(nullptr);
    m_selection.RemoveAll();
    CUndoManager(*doc).Undo(m_selection);
    // A separate copy, because ReselectAfterReplay may empty m_selection before it reads the head
    // of the list it was given.
    const CObList lines = m_selection;
    ReselectAfterReplay(lines);
}

void CFillsmithView::OnRedo() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || LineInProgress())
        return;
    if (auto* points = m_nCurrentTool == ToolPointEdit ? dynamic_cast<fillsmith::CSelpntTool*>(Tool(ToolPointEdit)) : nullptr)
        points->SetEditedLine(nullptr);
    // Redo follows the same order as undo: release the edited line, start from an empty selection,
    // replay, then choose the tool from a copy of the list.
    m_selection.RemoveAll();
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
    // The tool changes first and the selection is filled afterwards, so nothing the switch does to
    // the selection can affect the result.
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, CmdSelectTool);
    CFillsmithDoc* doc = GetDocument();
    if (!doc)
        return;
    m_selection.RemoveAll();
    // Appends the pointers in document order, the order that AddToSelection keeps as well.
    m_selection.AddTail(&doc->m_LineList);
    Invalidate();
}

void CFillsmithView::OnUpdateSelectAll(CCmdUI* ui) {
    CFillsmithDoc* doc = GetDocument();
    // Comparing the counts is enough to see whether a line is left to select. An empty document
    // has equal counts, so the command is disabled.
    ui->Enable(doc && m_selection.GetCount() != doc->m_LineList.GetCount());
}

void CFillsmithView::OnDeleteCmd() {
    // The current tool decides what is deleted, so the same command can remove whole lines or
    // single points.
    if (CTool* tool = CurrentTool())
        tool->OnDelete(*this);
    Invalidate();
}

void CFillsmithView::OnUpdateDelete(CCmdUI* ui) {
    auto* points = m_nCurrentTool == ToolPointEdit ? dynamic_cast<fillsmith::CSelpntTool*>(Tool(ToolPointEdit)) : nullptr;
    // There are two independent grounds: selected lines in edit mode 0, or points that the
    // point-edit tool says it can delete, in either mode.
    ui->Enable((!m_selection.IsEmpty() && m_nEditMode == 0) || (points && points->CanDeletePoints(*this)));
}

// ---- preview ----

CWnd* CFillsmithView::Preview() const {
    // The object can outlive its window, so it counts as open only while the window handle exists.
    return m_pPreview && m_pPreview->GetSafeHwnd() ? m_pPreview.get() : nullptr;
}

void CFillsmithView::TogglePreview() {
    IFillsmithProgram* app = m_pProgram;
    if (Preview()) {
        // The window goes before the object that handles its messages. The stored setting then
        // records the preview as closed.
        m_pPreview->DestroyWindow();
        m_pPreview.reset();
        if (app)
            app->StoreProfileInt(Sysenv, "PreviewDlg", 0);
        return;
    }
    // Held locally until the window exists: if Create fails, the object is freed on return, and
    // neither m_pPreview nor the stored setting changes.
    auto preview = std::make_unique<CPreviewDlg>(this);
    if (!preview->Create(PreviewTemplate, nullptr))
        return;
    // Shown without being activated, so the keyboard focus stays where it was.
    preview->ShowWindow(SW_SHOWNA);
    m_pPreview = std::move(preview);
    if (app)
        app->StoreProfileInt(Sysenv, "PreviewDlg", 1);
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
        // The window may or may not be gone when this message arrives, so the handle is tested
        // before the object is released.
        if (m_pPreview->GetSafeHwnd())
            m_pPreview->DestroyWindow();
        m_pPreview.reset();
    }
    if (m_pProgram)
        m_pProgram->StoreProfileInt(Sysenv, "PreviewDlg", 0);
    return 0;
}

// ---- selection handles ----

void CFillsmithView::RemoveFromSelection(CLine* line) {
    if (POSITION at = m_selection.Find(line))
        m_selection.RemoveAt(at);
}

void CFillsmithView::InvalidateSelection() {
    const CRect sel = GetSelectionRect();
    if (sel.left == 0 && sel.top == 0 && sel.right == 0 && sel.bottom == 0)
        return;
    CRect device = TileRectToDevice(sel);
    const CPoint o = TileToDevice(CPoint(0, 0)), five = TileToDevice(CPoint(5, 0));
    // Five tile units in pixels, but at least 4. At one pixel per unit the margin is 10 to the
    // sides and 25 above and below, enough for the rotate handle that HitTestHandles places up to
    // 19 pixels above the top edge.
    const int d = std::max(4, int(five.x - o.x));
    device.InflateRect(d + 5, d + 20);
    InvalidateRect(&device, FALSE);
}

int CFillsmithView::HitTestHandles(CPoint point) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return selectgeometry::kHandleNone;
    const CRect sel = GetSelectionRect();
    const CRect r = TileRectToDevice(sel);
    const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    const bool flatY = sel.Height() == 0, flatX = sel.Width() == 0;
    // Listed clockwise from the top-left corner, so that index plus 2 is the handle code; the
    // order must not change.
    const CPoint at[8] = {{r.left, r.top},     {mx, r.top},         {r.right, r.top}, {r.right, my},
                          {r.right, r.bottom}, {mx, r.bottom},      {r.left, r.bottom}, {r.left, my}};
    // Handles are tested before the rotate handle and the lines, so they win over a line beneath
    // them. Where boxes overlap on a small selection, the lower code wins.
    for (int i = 0; i < 8; ++i) {
        const CRect box(at[i].x - 4, at[i].y - 4, at[i].x + 4, at[i].y + 4);
        if (!box.PtInRect(point))
            continue;
        const int code = i + 2;
        // A selection without width and height has nothing to scale, so it can only be moved.
        if (flatX && flatY)
            return selectgeometry::kHandleMove;
        // The corners of a flat selection fall together with its side handles. The left end
        // matches code 2 first and is returned as 9, the right end as 5, and the middle means a
        // move.
        if (flatY) // a horizontal selection: its two ends
            return code == 2 || code == 8 || code == 9 ? 9 : code == 4 || code == 6 || code == 5 ? 5 : 1;
        // The same for a vertical selection: its top end is returned as 3 and its bottom end as 7.
        if (flatX)
            return code == 2 || code == 4 || code == 3 ? 3 : code == 6 || code == 8 || code == 7 ? 7 : 1;
        return code;
    }
    if (m_nEditMode == 0) {
        // A box of 8 pixels centred 15 above the top edge. It exists in edit mode 0 only.
        const CRect rotate(mx - 4, r.top - 19, mx + 4, r.top - 11);
        if (rotate.PtInRect(point))
            return selectgeometry::kHandleRotate;
    }
    const CPoint tile = DeviceToTile(point);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (static_cast<CLine*>(m_selection.GetNext(pos))->HitTest(*this, &tile))
            return selectgeometry::kHandleMove;
    return selectgeometry::kHandleNone;
}


float CFillsmithView::ComputeRotateAngle(CPoint tile, bool shift) {
    CFillsmithDoc* doc = GetDocument();
    const CRect sel = GetSelectionRect();
    const float angle = selectgeometry::RotateAngle(sel, tile, shift);
    const CPoint centre((sel.left + sel.right) / 2, (sel.top + sel.bottom) / 2);
    // The stored angle changes only if the whole selection stays on the tile. Otherwise the last
    // angle that fitted is returned, so a drag stops there. The centre is the same whole-number
    // midpoint that RotateAngle uses.
    if (doc && selectgeometry::RotationFits(m_selection, angle, centre, doc->m_rcTile))
        m_fRotateAngle = angle;
    return m_fRotateAngle;
}

void CFillsmithView::ShowRotateAngle(float angle) {
    // The angle is measured clockwise from the top but shown the other way round: 90 is shown as
    // 270. An angle of 0 would read 360 and is shown as 0.
    int shown = int(std::lround(360.0 - double(angle)));
    if (shown == 360)
        shown = 0;
    CString text;
    text.Format(" %3.0f ", double(shown));
    text += AfxLoadString(511);
    if (auto* frame = dynamic_cast<IFillsmithFrame*>(GetParentFrame()))
        frame->SetStatusInfo(text);
}

void CFillsmithView::ShowIdleStatus() {
    // Cleared here, so that later changes do not set the idle text again.
    m_bPromptShown = false;
    if (auto* frame = dynamic_cast<IFillsmithFrame*>(GetParentFrame()))
        frame->SetStatusInfo(AfxLoadString(57345));
}

void CFillsmithView::ShowPrompt(UINT text) {
    // The flag is set only if a frame took the text, as otherwise there is no prompt for Changed()
    // to replace.
    if (auto* frame = dynamic_cast<IFillsmithFrame*>(GetParentFrame())) {
        frame->SetStatusInfo(AfxLoadString(text));
        m_bPromptShown = true;
    }
}

void CFillsmithView::ShowRefusal(UINT why) {
    ::MessageBeep(MB_OK);
    // Shown as a prompt, so the reason also disappears with the next change.
    ShowPrompt(why);
}

// ---- more edit operations ----

void CFillsmithView::AddSelectionAsNew() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    // The selected lines must not be in the document yet: each goes into a new-line command, all
    // in one undo step. OnPaste and CopySelectionBy fill the selection with such lines first.
    CEditStep step(*doc);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CNewCmd>(static_cast<CLine*>(m_selection.GetNext(pos))));
    step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::CopySelectionBy(int dx, int dy) {
    CObList copies;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        // Allocated here and handed to the new-line commands later. The originals stay where they
        // are.
        auto* copy = new CLine(*static_cast<CLine*>(m_selection.GetNext(pos)));
        copy->Move(dx, dy);
        copies.AddTail(copy);
    }
    // The copies are not in the document yet: appended in their order.
    m_selection.RemoveAll();
    // The copies replace the originals as the selection, so a following move or scale works on the
    // copies.
    m_selection.AddTail(&copies);
    AddSelectionAsNew();
}

void CFillsmithView::ScaleSelection(CFPoint centre, double sx, double sy, BOOL reverse) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    CEditStep step(*doc);
    // All lines scale about the one given centre, which keeps their positions relative to each
    // other. A negative factor mirrors.
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CScaleCmd>(static_cast<CLine*>(m_selection.GetNext(pos)), centre, sx, sy, reverse));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::RotateSelection(float angle, int cx, int cy) {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    CEditStep step(*doc);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        step.Run(std::make_unique<CRotateCmd>(static_cast<CLine*>(m_selection.GetNext(pos)), cx, cy, angle));
    // Done without testing the edit mode; HitTestHandles offers the rotate handle in mode 0 alone.
    step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::AddPoint(CLine* line, int index, CPoint point) {
    CFillsmithDoc* doc = GetDocument();
    // The new point goes between two existing ones, so the ends of the line cannot change: a line
    // of 4 points accepts the indices 1 to 3. This also makes both neighbours below valid to read.
    if (!doc || !line || index <= 0 || index >= line->m_Points.GetSize())
        return;
    CPoint before, at;
    line->m_Points.GetAt(index - 1, &before);
    line->m_Points.GetAt(index, &at);
    CEditStep step(*doc);
    step.Run(std::make_unique<CAddPointCmd>(line, index, point, before, at));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    step.Push();
    Changed();
}

void CFillsmithView::DeletePoints(CLine* line, const CWordArray& indices) {
    CFillsmithDoc* doc = GetDocument();
    // Without indices there is nothing to delete, and an empty step would still take up an undo.
    if (!doc || !line || indices.GetSize() == 0)
        return;
    CEditStep step(*doc);
    step.Run(std::make_unique<CDeletePointCmd>(line, indices));
    if (m_nEditMode == 0)
        step.RemakeAreas();
    step.Push();
    Changed();
}

// ---- clipboard, duplicate, mirror ----

void CFillsmithView::OnCopy() {
    CWaitCursor wait;
    if (!patternclip::Copy(GetSafeHwnd(), m_cfPattern, m_selection, GetDocument()))
        ::MessageBeep(MB_OK);
}

void CFillsmithView::OnCut() {
    CWaitCursor wait;
    if (!patternclip::Copy(GetSafeHwnd(), m_cfPattern, m_selection, GetDocument())) {
        // Nothing is deleted that the clipboard did not take.
        ::MessageBeep(MB_OK);
        return;
    }
    // Deletes through the current tool, just as the delete command does.
    if (CTool* tool = CurrentTool())
        tool->OnDelete(*this);
    Invalidate();
}

void CFillsmithView::OnUpdateCopy(CCmdUI* ui) {
    ui->Enable(!m_selection.IsEmpty() && m_nEditMode == 0);
}

void CFillsmithView::OnPaste() {
    // The old selection is marked for repainting while its rectangle can still be worked out.
    InvalidateSelection();
    m_selection.RemoveAll();
    const patternclip::PasteResult result = patternclip::Paste(GetSafeHwnd(), m_cfPattern, m_selection, GetDocument());
    if (result == patternclip::PasteResult::NoData) {
        AfxMessageBox(AfxLoadString(702), MB_OK);
        return;
    }
    if (result == patternclip::PasteResult::Damaged) {
        AfxMessageBox(AfxLoadString(706), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Paste has put the new lines into the selection but not into the document; this adds them as
    // one undo step.
    AddSelectionAsNew();
    InvalidateSelection();
    Invalidate();
}

void CFillsmithView::OnUpdatePaste(CCmdUI* ui) {
    // Needs the select tool, edit mode 0 and data in the pattern format on the clipboard.
    ui->Enable(m_nCurrentTool == ToolSelect && m_nEditMode == 0 && ::IsClipboardFormatAvailable(m_cfPattern));
}

void CFillsmithView::OnDuplicate() {
    CFillsmithDoc* doc = GetDocument();
    if (!doc || m_selection.IsEmpty())
        return;
    InvalidateSelection();
    const CRect r = GetSelectionRect();
    const int s = doc->GetGridStep();
    // One grid step to the right and down, or less if the tile ends sooner: a right edge at 1020
    // in a tile up to 1024 with step 16 moves by 4. At the border the offset is 0, and the copy
    // lies on its original.
    const int dx = std::min(s, int(doc->m_rcTile.right - r.right));
    const int dy = std::min(s, int(doc->m_rcTile.bottom - r.bottom));
    CopySelectionBy(dx, dy);
    InvalidateSelection();
    Invalidate();
}

void CFillsmithView::OnUpdateDuplicate(CCmdUI* ui) {
    ui->Enable(!m_selection.IsEmpty() && m_nEditMode == 0);
}

void CFillsmithView::Mirror(double sx, double sy) {
    if (m_selection.IsEmpty())
        return;
    const CRect r = GetSelectionRect();
    // Kept in halves, so that mirroring exchanges the two edges exactly: the centre of 100..201 is
    // 150.5.
    const CFPoint centre(float(r.left + r.right) / 2.0f, float(r.top + r.bottom) / 2.0f);
    // A motif runs from its first to its last point left to right, also mirrored.
    const BOOL reverse = sx < 0 && m_nEditMode == 1;
    InvalidateSelection();
    ScaleSelection(centre, sx, sy, reverse);
    Invalidate();
}

void CFillsmithView::OnMirrorTopBottom() {
    Mirror(1.0, -1.0);
}

void CFillsmithView::OnMirrorLeftRight() {
    Mirror(-1.0, 1.0);
}

void CFillsmithView::OnUpdateMirror(CCmdUI* ui) {
    // Unlike copy and duplicate, mirroring is allowed in both edit modes.
    ui->Enable(!m_selection.IsEmpty());
}

// ---- context menu and keys ----

void CFillsmithView::OnContextMenu(CWnd* window, CPoint point) {
    if (CTool* tool = CurrentTool())
        tool->OnContextMenu(*this, window, point);
}

void CFillsmithView::OnSetFocus(CWnd* oldWindow) {
    CScrollView::OnSetFocus(oldWindow);
    // A line being drawn takes the mouse back when the view is focused again.
    if (LineInProgress()) {
        SetCapture();
        ::SetCursor(::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(CursorLine), nullptr), MAKEINTRESOURCE(CursorLine)));
    }
}

void CFillsmithView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyUp(key, repeat, flags);
    if (CTool* tool = CurrentTool())
        tool->OnKeyUp(*this, key, repeat, flags);
}

// ---- template picture ----

void CFillsmithView::FreeTemplate() {
    if (m_hTemplateDib)
        GlobalFree(m_hTemplateDib);
    // Cleared so that a second call frees nothing.
    m_hTemplateDib = nullptr;
}

bool CFillsmithView::LoadTemplatePicture(const CString& path) {
    CWaitCursor wait;
    // The old picture goes first, so a failed load leaves no template at all.
    FreeTemplate();
    std::error_code error;
    // Only a regular file is read as a picture; the imaging layer keeps to its limits.
    if (!std::filesystem::is_regular_file(path.GetString(), error))
        return false;
    try {
        CImagingControl control;
        // The handle from GetDIB becomes the view's own and is later released by FreeTemplate.
        // Exceptions from the imaging code end as a plain failure.
        if (control.Load(path) == 0)
            m_hTemplateDib = control.GetDIB();
    } catch (...) {
        FreeTemplate();
    }
    // Cleared so that the next SetTemplateLevel call with a visible level counts as a change and
    // repaints.
    m_bTemplateShown = false;
    return m_hTemplateDib != nullptr;
}

void CFillsmithView::SetTemplateLevel(int level) {
    level = std::clamp(level, 0, 4);
    // Level 4 means hidden, and without a picture every level counts as hidden.
    const bool shown = m_hTemplateDib && level < 4;
    if (m_bTemplateShown == shown && m_nTemplateLevel == level)
        return;
    m_bTemplateShown = shown;
    m_nTemplateLevel = level;
    if (auto* frame = dynamic_cast<IFillsmithFrame*>(GetParentFrame()))
        frame->SetTemplateSlider(4 - level);
    Invalidate();
}

void CFillsmithView::HideTemplate() {
    SetTemplateLevel(4);
}

void CFillsmithView::DrawTemplate(CDC* dc) {
    // Also keeps the level within the table below, which has entries for 0 to 3.
    if (m_nTemplateLevel >= 4)
        return;
    static constexpr short kFade[4] = {0, 250, 500, 750};
    CImagingControl control;
    if (control.SetDIB(m_hTemplateDib) != 0 || control.Fade(kFade[m_nTemplateLevel]) != 0)
        return;
    // This handle belongs to the caller, so it is freed after painting, separately from
    // m_hTemplateDib.
    HGLOBAL shown = control.GetDIB();
    if (!shown)
        return;
    const int w = int(control.GetBitmapWidth()), h = int(control.GetBitmapHeight());
    const CRect place = selectgeometry::FitPictureIntoTile(GetDocument()->m_rcTile, w, h);
    PaintDIB(dc, place, shown, CRect(0, 0, w, h));
    GlobalFree(shown);
}

void CFillsmithView::OnOpenTemplate() {
    if (LineInProgress())
        return;
    IFillsmithProgram* app = m_pProgram;
    if (!app)
        return;
    CString folder = app->ProfileString(Sysenv, "TemplateDirectory", "");
    // On first use the document's pattern folder serves as the default and is stored at once, even
    // if the dialog is then cancelled.
    if (folder.IsEmpty()) {
        if (CFillsmithDoc* doc = GetDocument())
            folder = doc->Host().GetPatternFolder();
        app->StoreProfileString(Sysenv, "TemplateDirectory", folder);
    }
    std::error_code error;
    // Kept apart from folder: if the stored directory is gone, the dialog starts in the current
    // one, while folder still holds the stored value for the comparison at the end.
    CString start = folder;
    if (!std::filesystem::is_directory(start.GetString(), error))
        start = CString(std::filesystem::current_path(error).string().c_str());
    CSmithTemplateDialog dialog(this);
    dialog.m_strFolder = start;
    dialog.m_bPreview = app->ProfileInt(Sysenv, "TODlgPreview", 1);
    dialog.m_nFilterIndex = app->ProfileInt(Sysenv, "TODlgFilterIndex", 1);
    if (dialog.DoModal() != IDOK)
        return;
    if (!LoadTemplatePicture(dialog.GetPathName())) {
        // The old picture has already been freed, so level and slider are both set to hidden
        // before the message appears.
        m_nTemplateLevel = 4;
        if (auto* frame = dynamic_cast<IFillsmithFrame*>(GetParentFrame()))
            frame->SetTemplateSlider(0);
        AfxMessageBox(AfxLoadString(MsgNoTemplate), MB_OK);
        Invalidate();
        return;
    }
    m_nTemplateLevel = 4;
    // Shows the new picture at full strength. The load cleared the shown flag, so this repaints
    // and moves the slider even if the previous picture was at level 0.
    SetTemplateLevel(0);
    const CString finalFolder = dialog.GetFolderPath();
    // Written only when the user ended in another folder.
    if (!finalFolder.IsEmpty() && finalFolder != folder)
        app->StoreProfileString(Sysenv, "TemplateDirectory", finalFolder);
    app->StoreProfileInt(Sysenv, "TODlgPreview", dialog.m_bPreview);
    app->StoreProfileInt(Sysenv, "TODlgFilterIndex", dialog.m_nFilterIndex);
}

void CFillsmithView::OnUpdateOpenTemplate(CCmdUI* ui) {
    ui->Enable(!LineInProgress());
}

void CFillsmithView::OnNextTemplateLevel() {
    // Runs through 0, 1, 2, 3, 4 and back to 0, so the hidden state is one of the stops.
    SetTemplateLevel((m_nTemplateLevel + 1) % 5);
}

void CFillsmithView::OnTemplateLevel(UINT id) {
    // The five level commands have consecutive ids, so the distance from the first is the level.
    SetTemplateLevel(int(id - CmdTemplateLevel0));
}

void CFillsmithView::OnTemplateSlider() {
    const int p = CMyMFCRibbonSlider::RememberedPos();
    // Positions outside 0 to 4 are ignored and not clamped, so they leave the level unchanged.
    if (p < 0 || p > 4)
        return;
    SetTemplateLevel(4 - p);
}

void CFillsmithView::OnUpdateTemplateLoaded(CCmdUI* ui) {
    ui->Enable(m_hTemplateDib != nullptr);
}
