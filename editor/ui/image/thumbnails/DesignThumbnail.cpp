/*
 * Draws into a memory DC that has the caller's bitmap selected, then takes one of two paths: a
 * design with segments is scaled by the DC's mapping mode, an empty one gets wrapped text in plain
 * pixels. Both helpers put back what they selected or mapped, so the bitmap can be released from
 * the DC at the end. Adding to a list renders into a temporary bitmap first and reports the
 * outcome as 1 or 0.
 */
#include "editor/ui/image/thumbnails/DesignThumbnail.h"

#include "charts/ColData.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>

namespace {

constexpr COLORREF ThumbnailWhite = RGB(255, 255, 255);

// The mapping mode does the scaling, so the stitches are drawn in design units. An extent 300 wide
// and 100 high gives m = 300 and moves the origin up by 100; at side 64 those 300 units fill 62
// pixels.
void DrawStitches(CDC& memory, const CSew& sew, const CMask& extent, const CColData* colData, int side) {
    const int width = extent.Width(), height = extent.Height();
    int m = std::max(width, height);
    // The design centred in a square of its longer side.
    const int left = extent.Left() - (m - width) / 2, top = extent.Top() - (m - height) / 2;
    // An extent without size, such as a single point, would otherwise set a window extent of 0,
    // which cannot be scaled by.
    if (m == 0)
        m = 1;
    const int saved = memory.SaveDC();
    memory.SetMapMode(MM_ISOTROPIC);
    // In MM_ISOTROPIC the window extent has to be set before the viewport extent, because the
    // latter is adjusted to keep both axes at one scale.
    memory.SetWindowExt(m, m);
    memory.SetViewportExt(side - 2, side - 2);
    memory.SetWindowOrg(left, top);
    sew.Draw(&memory, FALSE, FALSE, FALSE, const_cast<CColData*>(colData), FALSE, 1.0f, 0, 0, FALSE, 0);
    memory.RestoreDC(saved);
}

void DrawNoStitches(CDC& memory, int side) {
    // The edition's language (string 8845) chooses the face: the Japanese one for 1041.
    const BOOL japanese = AfxLoadString(8845) == CString("1041");
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET, 0, 0, 0,
                    0, japanese ? "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e" : "MS Sans Serif");
    CFont* previous = memory.SelectObject(&font);
    memory.SetTextColor(RGB(0, 0, 0));
    memory.SetBkMode(TRANSPARENT);
    const CString text = AfxLoadString(DesignThumbnailEmptyString);
    CRect rect(0, 0, side, side);
    // DT_CALCRECT draws nothing and overwrites its rectangle, so a copy is measured and rect keeps
    // the full width for centring. Text 32 high in a side of 64 then runs from 16 to 48.
    CRect measured = rect;
    memory.DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    const int textHeight = measured.Height();
    rect.top += (rect.Height() - textHeight) / 2;
    rect.bottom = rect.top + textHeight;
    memory.DrawText(text, &rect, DT_WORDBREAK | DT_CENTER);
    // The font must leave the DC before its destructor runs at the end of this function.
    memory.SelectObject(previous);
}

} // namespace

void RenderDesignThumbnail(CWnd* wnd, const CSew& sew, const CMask& extent, const CColData* colData,
                           CBitmap& picture, int side) {
    CClientDC screen(wnd);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    picture.CreateCompatibleBitmap(&screen, side, side);
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, side, side, ThumbnailWhite);
    if (sew.GetSize() != 0)
        DrawStitches(memory, sew, extent, colData, side);
    else
        DrawNoStitches(memory, side);
    // A bitmap still selected into a DC cannot be used freely elsewhere, and the image list reads
    // this one next.
    memory.SelectObject(old);
}

int AddDesignThumbnail(CWnd* wnd, int side, const CSew& sew, const CMask& extent, const CColData* colData,
                       CImageList& list) {
    CBitmap picture;
    RenderDesignThumbnail(wnd, sew, extent, colData, picture, side);
    // Without a mask every pixel of the thumbnail is opaque.
    const int index = list.Add(&picture, static_cast<CBitmap*>(nullptr));
    if (index < 0)
        return 0;
    // Indexes count from 0, so index 1000 is the 1001st picture. Taking it out leaves the list
    // exactly full.
    if (index >= DesignThumbnailCapacity) {
        list.Remove(index);
        return 0;
    }
    return 1;
}
