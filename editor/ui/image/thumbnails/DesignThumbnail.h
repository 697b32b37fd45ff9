// One design's thumbnail for the dialogs that list designs as pictures: the stitches drawn into a
// square, centred, on white (a design without stitches shows text 654), appended to an image list
// that holds at most 1000 of them.
#pragma once

#include "platform/core/base/Types.h"

class CBitmap;
class CColData;
class CImageList;
class CMask;
class CSew;
class CWnd;

constexpr int DesignThumbnailSide = 64;
// The text of a design without stitches.
constexpr UINT DesignThumbnailEmptyString = 654;
// The pictures an image list of thumbnails holds at most.
constexpr int DesignThumbnailCapacity = 1000;

// A side x side picture compatible with the window's screen: white, with the stitches of the
// extent drawn centred in a square of side - 2 pixels, or text 654 centred.
void RenderDesignThumbnail(CWnd* wnd, const CSew& sew, const CMask& extent, const CColData* colData,
                           CBitmap& picture, int side = DesignThumbnailSide);

// Appends the design's thumbnail (opaque) to the image list: 1 when added, 0 when the list
// refused it or already held DesignThumbnailCapacity pictures (the extra one is taken out again),
// which tells the caller to start its next list.
int AddDesignThumbnail(CWnd* wnd, int side, const CSew& sew, const CMask& extent, const CColData* colData,
                       CImageList& list);
