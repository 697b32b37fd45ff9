// The letter's edit commands of the ribbon and the keys: the clipboard, duplicate, delete, undo
// and redo, the point conversions, flips and alignments. Each checks the tool and the selection,
// calls the view's edit operation or the undo store, and repaints the view and the preview.
#include "fontmaker/view/GlyphwrightView.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/model/GlyphClipboard.h"
#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/FrameWnd.h"

namespace {

constexpr UINT kCmdDuplicate = 32774;
constexpr UINT kCmdDelete = 32810;
// First of five consecutive ids; OnUpdatePointConversion counts its table index from here.
constexpr UINT kCmdToStraight = 32780;
constexpr UINT kCmdDeletePoints = 32785;
constexpr UINT kCmdFlipVertical = 32813;
constexpr UINT kCmdFlipHorizontal = 32814;
constexpr UINT kMsgNoClipboardData = 271;

// The view's selection as the undo store's replay sees it.
class CViewFigureSelection final : public IFigureSelection {
public:
    // Made on the stack of UndoOrRedo for a single replay, so the view outlives the reference.
    explicit CViewFigureSelection(CGlyphwrightView& view) : m_View(view) {}
    void Clear() override { m_View.SelectionState().ClearFigures(); }
    void Select(CFntObj* figure) override { m_View.AddToSelection(figure, false); }

private:
    CGlyphwrightView& m_View;
};

} // namespace

UINT CGlyphwrightView::ClipboardFormat() {
    // Registered at the first use and kept. A failed registration gives 0, so the next call tries
    // again.
    if (!m_nClipboardFormat)
        m_nClipboardFormat = RegisterClipboardFormat(glyphclip::kFormatName);
    return m_nClipboardFormat;
}

bool CGlyphwrightView::IsSelectToolWithSelection() const {
    return Values().currentToolId == glyph::kToolSelect && !m_Sel.IsEmpty();
}

// Tests for the format without opening the clipboard, so the data can be gone by the time
// OnEditPaste asks for it. A missing document counts as code 32 and refuses the paste.
bool CGlyphwrightView::CanPaste() {
    CGlyphwrightDoc* doc = GetDocument();
    const WORD code = doc ? doc->GetCurrentCode() : 32;
    return IsClipboardFormatAvailable(ClipboardFormat()) && code != 32 && code != 0x3000 &&
           !Values().punchInProgress && Values().currentToolId == glyph::kToolSelect;
}

// The edits below call this before and after they change figures: once for the area the selection
// is leaving and once for the area it then covers.
void CGlyphwrightView::RepaintSelectionArea() {
    InvalidateSelection(true);
}

void CGlyphwrightView::OnEditCopy() {
    if (!IsSelectToolWithSelection())
        return;
    CWaitCursor wait;
    // The block is built before the clipboard is opened, so a failure here leaves the present
    // clipboard content in place.
    HGLOBAL block = glyphclip::MakeBlock(m_Sel.Figures(), GetDocument());
    if (!block)
        return;
    BOOL given = FALSE;
    if (::OpenClipboard(GetSafeHwnd())) {
        if (EmptyClipboard() && SetClipboardData(ClipboardFormat(), block))
            given = TRUE;
        CloseClipboard();
    }
    // After a successful SetClipboardData the system owns the block and it must not be freed here;
    // in every other case it is still ours.
    if (!given)
        GlobalFree(block);
}

void CGlyphwrightView::OnEditCut() {
    if (!IsSelectToolWithSelection())
        return;
    OnEditCopy();
    OnEditDelete();
}

void CGlyphwrightView::OnEditPaste() {
    if (!CanPaste())
        return;
    RepaintSelectionArea();
    ClearSelection();
    if (!::OpenClipboard(GetSafeHwnd()))
        return;
    // The handle belongs to the clipboard: it is not freed here, and it has to be read before
    // CloseClipboard.
    HANDLE data = GetClipboardData(ClipboardFormat());
    if (!data) {
        // Closed before the message, so that other programs are not kept from the clipboard while
        // the box waits.
        CloseClipboard();
        AfxMessageBox(kMsgNoClipboardData, MB_ICONEXCLAMATION);
        return;
    }
    std::vector<std::unique_ptr<CFntObj>> figures;
    BOOL read = FALSE;
    {
        CWaitCursor wait;
        read = glyphclip::ReadBlock(static_cast<HGLOBAL>(data), figures, GetDocument());
    }
    CloseClipboard();
    if (!read) {
        // A block we cannot read leaves the letter as it was.
        AfxMessageBox(kMsgNoClipboardData, MB_ICONEXCLAMATION);
        return;
    }
    // The selection stores plain pointers. Moving the vector afterwards hands over the owners but
    // leaves the figures at their addresses, so the pointers stay good.
    for (auto& figure : figures)
        AddToSelection(figure.get(), false);
    AddSelectionAsNew(std::move(figures));
    RepaintSelectionArea();
}

void CGlyphwrightView::OnEditDuplicate() {
    if (!IsSelectToolWithSelection())
        return;
    RepaintSelectionArea();
    std::vector<std::unique_ptr<CFntObj>> copies;
    // All copies are made before ClearSelection, since the loop reads the selection. A figure
    // whose Clone gives null is left out.
    for (CFntObj* figure : m_Sel.Figures())
        if (std::unique_ptr<CFntObj> copy = figure->Clone()) {
            // The offset keeps the copy from lying exactly on its original.
            copy->Move(50, 50);
            copies.push_back(std::move(copy));
        }
    ClearSelection();
    for (auto& copy : copies)
        AddToSelection(copy.get(), false);
    AddSelectionAsNew(std::move(copies));
    RepaintSelectionArea();
}

void CGlyphwrightView::OnEditDelete() {
    const int tool = Values().currentToolId;
    // A shown picture goes first, whatever the tool: the figures stay even if some are selected,
    // and the return skips the preview because no figure has changed.
    if (m_Image.IsShown() && !m_Image.IsEmpty()) {
        m_Image.Reset();
        m_Display.PictureChanged();
        m_Image.SetDisplayMode(CEmbImage::kHidden);
        SyncTemplateSlider();
        m_pSnakes.reset();
        Invalidate(FALSE);
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (tool == glyph::kToolSelect) {
        CRect area;
        // The area is taken while the selection still has figures to measure, and invalidated once
        // they are gone.
        const BOOL hadArea = GetSelectionInvalidRect(area);
        DeleteSelection();
        ClearSelection();
        if (hadArea)
            InvalidateRect(&area, FALSE);
    } else if (tool == glyph::kToolPointEdit && m_Sel.Target()) {
        DeleteSelectedPoints();
        ClearSelectedPoints();
        Invalidate(FALSE);
    } else {
        // With any other tool nothing was deleted, so the preview is not redrawn.
        return;
    }
    InvalidatePreview();
}

void CGlyphwrightView::OnUpdateEditCopy(CCmdUI* ui) {
    ui->Enable(IsSelectToolWithSelection());
}

void CGlyphwrightView::OnUpdateEditPaste(CCmdUI* ui) {
    ui->Enable(CanPaste());
}

void CGlyphwrightView::OnUpdateEditDelete(CCmdUI* ui) {
    const int tool = Values().currentToolId;
    ui->Enable(IsSelectToolWithSelection() || (m_Image.IsShown() && !m_Image.IsEmpty()) ||
               (tool == glyph::kToolPointEdit && m_Sel.HasPoints()));
}

void CGlyphwrightView::UndoOrRedo(bool undo) {
    CGlyphwrightDoc* doc = GetDocument();
    if (!doc)
        return;
    // The old selection goes first, as the step may take away figures it points to; the replay
    // then selects through the adapter.
    ClearSelection();
    CViewFigureSelection selection(*this);
    if (undo)
        UndoLetterStep(*doc, selection);
    else
        RedoLetterStep(*doc, selection);
    const int tool = Values().currentToolId;
    // In the point tool a single replayed figure is selected again with the flag true, where the
    // adapter passed false. Its pointer is copied out before Clear empties the list.
    if (m_Sel.Figures().size() == 1 && tool == glyph::kToolPointEdit) {
        CFntObj* only = m_Sel.Figures().front();
        m_Sel.Clear();
        AddToSelection(only, true);
    } else if (!m_Sel.IsEmpty() && tool != glyph::kToolSelect && tool != glyph::kToolPointEdit &&
               tool != glyph::kToolZoomIn && tool != glyph::kToolZoomOut && tool != glyph::kToolPan) {
        if (CFrameWnd* frame = GetParentFrame())
            frame->SendMessage(WM_COMMAND, GlyphIds::CmdSelect);
    }
    if (auto* frame = Frame())
        frame->SetStatusInfo();
    InvalidateWithPreview();
}

void CGlyphwrightView::OnEditUndo() {
    UndoOrRedo(true);
}

void CGlyphwrightView::OnEditRedo() {
    UndoOrRedo(false);
}

void CGlyphwrightView::OnUpdateEditUndo(CCmdUI* ui) {
    CGlyphwrightDoc* doc = GetDocument();
    ui->Enable(doc && doc->GetUndoStore().UndoCount() > 0 && !Values().punchInProgress);
}

void CGlyphwrightView::OnUpdateEditRedo(CCmdUI* ui) {
    CGlyphwrightDoc* doc = GetDocument();
    ui->Enable(doc && doc->GetUndoStore().RedoCount() > 0 && !Values().punchInProgress);
}

// ---- points ----

void CGlyphwrightView::OnPointConversion(UINT id) {
    if (Values().currentToolId != glyph::kToolPointEdit || !m_Sel.Target())
        return;
    switch (id) {
    case 32780: ToStraightLine(); break;
    case 32781: ToCurve(); break;
    case 32782: ToSmoothPoint(); break;
    case 32783: ToSymmetryPoint(); break;
    case 32784: ToCuspPoint(); break;
    // An unknown id has changed nothing, so it leaves before the repaint.
    default: return;
    }
    InvalidateWithPreview();
}

void CGlyphwrightView::OnUpdatePointConversion(CCmdUI* ui) {
    static constexpr int kKinds[] = {1, 2, 6, 7, 8};
    // The subtraction is unsigned, so an id below the first wraps to a huge number and the one
    // test i < 5 rejects both sides. It must stand first in the condition, as it guards the read
    // of kKinds; id 32782 gives index 2 and kind 6.
    const UINT i = ui->m_nID - kCmdToStraight;
    ui->Enable(i < 5 && Values().currentToolId == glyph::kToolPointEdit && CanConvertSelectedPoints(kKinds[i]));
}

void CGlyphwrightView::OnDeletePoints() {
    if (Values().currentToolId != glyph::kToolPointEdit || !m_Sel.Target())
        return;
    RepaintSelectionArea();
    // The points are deleted while they are still marked, and the marks are cleared afterwards.
    DeleteSelectedPoints();
    ClearSelectedPoints();
    RepaintSelectionArea();
}

void CGlyphwrightView::OnUpdateDeletePoints(CCmdUI* ui) {
    ui->Enable(Values().currentToolId == glyph::kToolPointEdit && m_Sel.HasPoints());
}

// ---- flips and alignment ----

void CGlyphwrightView::OnFlip(UINT id) {
    if (!IsSelectToolWithSelection())
        return;
    const CRect s = GetSelectionShapeRect();
    RepaintSelectionArea();
    // A factor of -1 about the centre mirrors the selection in place: a box from 100 to 300 has
    // its centre at 200, so x 120 goes to 280. The axis with factor 1 is unchanged.
    ScaleSelection((s.left + s.right) / 2, (s.top + s.bottom) / 2, id == kCmdFlipHorizontal ? -1.0f : 1.0f,
                   id == kCmdFlipVertical ? -1.0f : 1.0f);
    RepaintSelectionArea();
}

void CGlyphwrightView::OnUpdateFlip(CCmdUI* ui) {
    ui->Enable(IsSelectToolWithSelection());
}

void CGlyphwrightView::OnAlign(UINT id) {
    // Alignment needs a second figure to relate to, so a single one is refused here and
    // OnUpdateAlign disables the command by the same test.
    if (Values().currentToolId != glyph::kToolSelect || m_Sel.Figures().size() < 2)
        return;
    RepaintSelectionArea();
    // The command ids run on from 32815, so 32815 passes 0 and 32817 passes 2.
    AlignSelection(int(id - 32815));
    RepaintSelectionArea();
}

void CGlyphwrightView::OnUpdateAlign(CCmdUI* ui) {
    ui->Enable(Values().currentToolId == glyph::kToolSelect && m_Sel.Figures().size() >= 2);
}
