// The view's edge snapper, loaded with the background image's picture copy for the curve and
// punch tools.
#include "editor/view/HoopdeskView.h"

#include "makerlibs/snapline/Snapline.h"
#include "makerlibs/snapline/SnaplinePicture.h"

#include <memory>

void CHoopdeskView::CSnakesDeleter::operator()(CSnakes* snakes) const { delete snakes; }

void CHoopdeskView::LoadImageIntoEdgeSnapper() {
    if (m_Image.IsEmpty())
        return;
    m_pSnakesOwned.reset();
    m_pSnakes = nullptr;
    m_sizeSnakesImage = CSize(0, 0);
    const CSize size = m_Image.m_sizePicture;
    auto snakes = std::unique_ptr<CSnakes, CSnakesDeleter>(new CSnakes);
    // A copy the snapper refuses leaves no snapper rather than one that fails every click: the
    // snapped modes then click straight, as without a picture.
    if (!snakes->LoadBmpData(m_Image.m_PictureCopy.data(), size.cx, size.cy, m_Image.m_PictureCopy.size()))
        return;
    m_sizeSnakesImage = size;
    m_pSnakesOwned = std::move(snakes);
    m_pSnakes = m_pSnakesOwned.get();
}
