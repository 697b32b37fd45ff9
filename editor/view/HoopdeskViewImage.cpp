// The view's side of the background image: the picture as the selection, its moves and scales,
// its drawing behind the design and the copy the edge snapper works on.
#include "editor/view/HoopdeskView.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/image/EmbImage.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/core/base/Point.h"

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
    m_Image.Draw(dc);
}

void CHoopdeskView::LoadImageIntoEdgeSnapper() {
    // Without a picture the snapper there is stays.
    if (m_Image.IsEmpty())
        return;
    ReleaseEdgeSnapper();
    std::unique_ptr<CSnakes, CSnakesDeleter> snakes(new CSnakes);
    std::vector<unsigned char> bits;
    CSize size;
    if (m_Image.CopyToSnapperPicture(bits, size) == 0) {
        m_sizeSnakesImage = size;
        snakes->LoadBmpData(bits.data(), size.cx, size.cy, bits.size());
    }
    m_pOwnedSnakes = std::move(snakes);
    m_pSnakes = m_pOwnedSnakes.get();
}
