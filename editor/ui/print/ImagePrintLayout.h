// The canvas of the image print position: the paper as a white sheet, the background image on it
// at its offset and, when asked, the design box moving with it. The image print position dialog
// draws it with its red drag frame, the print options dialog as its small preview.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"

class CDC;
class CHoopdeskView;

// The canvas shows a square of this many design units (440 mm) across.
constexpr int kImageLayoutSpan = 4400;

// The largest square centred in the canvas.
CRect ImageLayoutSquare(const CRect& canvas);
// A design length in canvas pixels for a square of the side: round(side / 4400 * length).
int ImageLayoutPixels(int side, int length);
// A width and height centred on the canvas centre, the halves truncated.
CRect ImageLayoutCentred(const CRect& canvas, int width, int height);

// The mapping that puts the centre of the image rectangle (design units) at the centre of the
// square; Restore puts the context's mapping back as it was.
struct CImageLayoutMapping {
    CImageLayoutMapping(CDC* dc, const CRect& canvas, int side, const CRect& image);
    ~CImageLayoutMapping();
    CImageLayoutMapping(const CImageLayoutMapping&) = delete;
    CImageLayoutMapping& operator=(const CImageLayoutMapping&) = delete;

private:
    CDC* m_pDC;
    int m_nMode;
    CSize m_windowExt, m_viewportExt;
    CPoint m_windowOrg, m_viewportOrg;
};

// Rectangles by value; offsets in canvas pixels. The view draws the design box (its hoop mark);
// without one only the box's rectangle is drawn.
void DrawImagePrintLayout(CDC* dc, CHoopdeskView* view, CRect rcCanvas, CRect rcSquare, CRect rcPaperPx,
                          CRect rcImagePx, CRect rcImage, CRect rcDesign, int nOffsetX, int nOffsetY,
                          HGLOBAL hImageDIB, BOOL bDragFrame, BOOL bShowDesign);
