// The thumbnails of the dialogs listing designs as pictures, and the chain of image lists those
// pictures go into (a list holds at most 1000).
#pragma once

#include "editor/ui/image/thumbnails/DesignThumbnail.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/ImportRules.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"

#include <memory>
#include <vector>

class CColData;
class CWnd;

// The thumbnail of a design read from a file (its stitches and extent).
inline void RenderDesignThumbnail(CWnd* wnd, const CMorvSew& design, const CColData* colData, CBitmap& picture,
                                  int side = DesignThumbnailSide) {
    RenderDesignThumbnail(wnd, design.m_Sew, design.m_Mask, colData, picture, side);
}
inline int AddDesignThumbnail(CWnd* wnd, int side, const CMorvSew& design, const CColData* colData,
                              CImageList& list) {
    return AddDesignThumbnail(wnd, side, design.m_Sew, design.m_Mask, colData, list);
}

// The thumbnails of a list of designs, in a chain of image lists of at most 1000 pictures each;
// the list control shows the one covering its first visible item.
class CDesignThumbnailLists {
public:
    explicit CDesignThumbnailLists(int side = DesignThumbnailSide) : m_side(side) {}

    // Empties the chain and gives the list the first, empty image list.
    void Reset(CListCtrl& list);
    // The image index of the thumbnail for the item at itemCount (the items before it listed),
    // -1 when none could be added. When the current image list is full the next one starts with
    // a copy of its last fifth (at most 100 pictures).
    int Add(CWnd* wnd, const CMorvSew& design, const CColData* colData, int itemCount);
    // Gives the list the image list covering its first visible item (items renumbered).
    void ShowFor(CListCtrl& list, int firstVisible);
    // Gives the list the image list it was showing.
    void Attach(CListCtrl& list) const;
    void Clear(CListCtrl* list);

    const CImageListChain& Chain() const { return m_chain; }
    int Current() const { return m_current; }
    // The image list of a link, for tests and the pictures' owners.
    const CImageList* List(int link) const {
        return link >= 0 && std::size_t(link) < m_lists.size() ? m_lists[std::size_t(link)].get() : nullptr;
    }

private:
    int m_side;
    CImageListChain m_chain;
    std::vector<std::unique_ptr<CImageList>> m_lists;
    int m_current = 0;
};
