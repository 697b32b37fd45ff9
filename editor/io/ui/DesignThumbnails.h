// The one routine that draws design thumbnails for the dialogs listing designs as pictures, and
// the chain of image lists those pictures go into (a list holds at most 1000).
#pragma once

#include "editor/io/stitchfiles/MorvSew.h"
#include "editor/io/ui/ImportRules.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"

#include <functional>
#include <memory>
#include <vector>

class CColData;
class CWnd;

constexpr int DesignThumbnailSide = 64;
// The text of a design without stitches.
constexpr UINT DesignThumbnailEmptyString = 654;

// A side x side picture, white, of the design centred with a pixel of border (or, without
// stitches, text 654 centred), compatible with the window's screen.
void RenderDesignThumbnail(CWnd* wnd, const CMorvSew& design, const CColData* colData, CBitmap& picture,
                           int side = DesignThumbnailSide);

class CDesignThumbnailLists {
public:
    // Empties the chain and gives the list the first, empty image list.
    void Reset(CListCtrl& list);
    // The image index of the thumbnail for the item at itemCount, -1 when none could be added.
    // When the current image list is full the next one starts with the last items' pictures,
    // drawn again from designOf.
    int Add(CWnd* wnd, const CMorvSew& design, const CColData* colData, int itemCount,
            const std::function<CMorvSew(int)>& designOf);
    // Gives the list the image list covering its first visible item (items renumbered).
    void ShowFor(CListCtrl& list, int firstVisible);
    // Gives the list the image list it was showing.
    void Attach(CListCtrl& list) const;
    void Clear(CListCtrl* list);

    const CImageListChain& Chain() const { return m_chain; }
    int Current() const { return m_current; }

private:
    CImageListChain m_chain;
    std::vector<std::unique_ptr<CImageList>> m_lists;
    int m_current = 0;
};
