// The view's side of the background image: the picture as the selection, its moves and scales,
// its drawing behind the design and the copy the edge snapper works on.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/image/ImageClipboard.h"
#include "editor/ui/document/WindowClipboard.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "shared/image/EmbImage.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/core/base/Point.h"
#include "platform/ui/messages/CmdUI.h"

#include <vector>

void CHoopdeskView::CSnakesDeleter::operator()(CSnakes* snakes) const {
    delete snakes;
}

BOOL CHoopdeskView::IsBackgroundImageSelected() const {
    return m_Image.IsShown();
}

void CHoopdeskView::SelectBackgroundImage() {
    ClearSelection();
    m_Image.SetSelected(1);
    m_pFrame->BackToSelect();
    m_bImageChanged = TRUE;
    InvalidateView();
}

void CHoopdeskView::MoveBackgroundImage(float dx, float dy) {
    // The caller redraws; the off-screen picture is only marked stale.
    m_Image.Translate(dx, dy);
    m_bImageChanged = TRUE;
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->SetModifiedFlag(TRUE);
}

void CHoopdeskView::ScaleBackgroundImage(float fixedX, float fixedY, float sx, float sy) {
    m_Image.ScaleAbout(fixedX, fixedY, sx, sy);
    m_bImageChanged = TRUE;
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->SetModifiedFlag(TRUE);
}

void CHoopdeskView::DrawBackgroundImage(CDC* dc) {
    if (!dc->IsPrinting()) {
        m_Image.Draw(dc);
        return;
    }
    // On paper only under the design drawing of a page, and then whatever the screen shows.
    if (m_Image.IsEmpty() || !GetPrintSettings().bImage || !m_bPrintImagePass)
        return;
    const int mode = m_Image.GetDisplayMode();
    m_Image.SetDisplayMode(0);
    m_Image.Draw(dc);
    m_Image.SetDisplayMode(mode);
}

void CHoopdeskView::LoadImageIntoEdgeSnapper() {
    // Without a picture the snapper there is stays.
    if (m_Image.IsEmpty())
        return;
    ReleaseEdgeSnapper();
    m_sizeSnakesImage = CSize(0, 0);
    std::vector<unsigned char> bits;
    CSize size;
    if (m_Image.CopyToSnapperPicture(bits, size) != 0)
        return;
    // A copy the snapper refuses leaves no snapper rather than one that fails every click: the
    // snapped modes then click straight, as without a picture.
    std::unique_ptr<CSnakes, CSnakesDeleter> snakes(new CSnakes);
    if (!snakes->LoadBmpData(bits.data(), size.cx, size.cy, bits.size()))
        return;
    m_sizeSnakesImage = size;
    m_pOwnedSnakes = std::move(snakes);
    m_pSnakes = m_pOwnedSnakes.get();
}

// ---- the image commands ----

void CHoopdeskView::SetImageDisplayMode(int mode) {
    if (mode != m_Image.GetDisplayMode()) {
        if (CHoopdeskDoc* document = GetHoopdeskDoc())
            document->SetModifiedFlag(TRUE);
    }
    m_Image.SetDisplayMode(mode);
    SyncDisplayModeSlider();
    m_bImageChanged = TRUE;
    InvalidateView();
}

void CHoopdeskView::SyncDisplayModeSlider() {
    m_pFrame->SetImageModeSlider(4 - m_Image.GetDisplayMode());
}

void CHoopdeskView::OnCycleDisplayMode() {
    m_pFrame->StopStitchSimulation(TRUE);
    const int mode = m_Image.GetDisplayMode();
    SetImageDisplayMode(mode >= 0 && mode <= 3 ? mode + 1 : mode == 4 ? 0 : 4);
}

void CHoopdeskView::OnImageDisplayMode(UINT id) {
    if (id >= 5220 && id <= 5224)
        SetImageDisplayMode(int(id) - 5220);
}

void CHoopdeskView::OnRotateImage(UINT id) {
    m_pFrame->StopStitchSimulation(TRUE);
    const CRect placed = m_Image.GetPlacedRect();
    m_Image.RotateAbout(float((placed.left + placed.right) / 2), float((placed.top + placed.bottom) / 2),
                        id == 5226 ? 0 : 1);
    m_bImageChanged = TRUE;
    InvalidateView();
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->SetModifiedFlag(TRUE);
}

void CHoopdeskView::OnDeleteImage() {
    // The picture was never part of the design file's contents: the document stays unmodified.
    m_pFrame->StopStitchSimulation(TRUE);
    m_Image.Clear();
    ReleaseEdgeSnapper();
    m_bImageChanged = TRUE;
    InvalidateView();
}

void CHoopdeskView::OnCopyImage() {
    m_pFrame->StopStitchSimulation(TRUE);
    CWindowClipboard clipboard;
    if (CopyImageToClipboard(m_Image, clipboard) == 2)
        m_pFrame->ShowMessage(8850);
}

void CHoopdeskView::OnUpdateImagePresent(CCmdUI* cmdUI) {
    cmdUI->Enable(IsDisplayChangeAllowed() && !m_Image.IsEmpty());
}

void CHoopdeskView::OnUpdateImageShown(CCmdUI* cmdUI) {
    cmdUI->Enable(!m_Image.IsEmpty() && !IsTextInputOpen());
}
