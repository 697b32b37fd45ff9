/*
 * Paints a picture through a cached bitmap. Paint compares a key of four matrix terms, display
 * mode and picture serial with that of the last bake, and Bake rebuilds the bitmap when they
 * differ or no copy exists. The visible part of the placed rectangle is then mapped back to copy
 * pixels and stretched from the memory DC.
 */
#include "fontmaker/view/TemplateDisplay.h"

#include "shared/image/EmbImage.h"
#include "shared/image/PackedDib.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <algorithm>
#include <cmath>

CTemplateDisplay::~CTemplateDisplay() {
    Drop();
}

void CTemplateDisplay::Drop() {
    if (m_Memory.GetSafeHdc()) {
        // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap
        // that is still selected.
        m_Memory.SelectObject(m_pOld);
        m_Memory.DeleteDC();
    }
    m_pOld = nullptr;
    m_Bitmap.DeleteObject();
    m_bHasCopy = false;
    m_Key = Key{};
}

bool CTemplateDisplay::Bake(CEmbImage& image) {
    Drop();
    CRect source;
    HGLOBAL dib = image.MakeDisplayDIB(source);
    if (!dib)
        return false;
    const auto* info = static_cast<const BITMAPINFO*>(GlobalLock(dib));
    HBITMAP bitmap = info ? CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, DibBits(&info->bmiHeader), info,
                                           DIB_RGB_COLORS)
                          : nullptr;
    if (info)
        GlobalUnlock(dib);
    // The bitmap has its own pixels by now, so the block is freed on success and failure alike.
    GlobalFree(dib);
    if (!bitmap)
        return false;
    m_Bitmap.Attach(bitmap);
    m_Memory.CreateCompatibleDC(nullptr);
    m_pOld = m_Memory.SelectObject(&m_Bitmap);
    m_Size = CSize(source.Width(), source.Height());
    m_bHasCopy = m_Size.cx > 0 && m_Size.cy > 0;
    return m_bHasCopy;
}

int CTemplateDisplay::Paint(CDC* dc, CEmbImage& image) {
    if (!dc || image.GetDisplayMode() == CEmbImage::kHidden || image.IsEmpty())
        return 0;
    Key key;
    float dx = 0.0f, dy = 0.0f;
    image.GetTransform().Matrix(&key.m[0], &key.m[1], &key.m[2], &key.m[3], &dx, &dy);
    // A move only shifts the placed rectangle: the copy stays.
    key.mode = image.GetDisplayMode();
    key.serial = m_nSerial;
    if (!m_bHasCopy || !(key == m_Key)) {
        if (!Bake(image))
            return 0;
        // Set only after the bake, because Bake calls Drop, which clears the key.
        m_Key = key;
    }
    const CRect placed = image.GetPlacedRect();
    if (placed.Width() <= 0 || placed.Height() <= 0)
        return 0;
    // Only the part of the copy under the clip box is stretched.
    CRect clip;
    dc->GetClipBox(&clip);
    clip.NormalizeRect();
    clip.InflateRect(1, 1);
    CRect visible;
    if (!visible.IntersectRect(placed, clip))
        return 1;
    const double fx = double(m_Size.cx) / placed.Width(), fy = double(m_Size.cy) / placed.Height();
    // Rounded outwards to whole copy pixels: with a copy 100 wide placed 200 wide, fx is 0.5, and
    // visible offsets 33 to 71 give columns 16 to 36.
    const int sx0 = std::clamp(int(std::floor((visible.left - placed.left) * fx)), 0, int(m_Size.cx));
    const int sx1 = std::clamp(int(std::ceil((visible.right - placed.left) * fx)), 0, int(m_Size.cx));
    const int sy0 = std::clamp(int(std::floor((visible.top - placed.top) * fy)), 0, int(m_Size.cy));
    const int sy1 = std::clamp(int(std::ceil((visible.bottom - placed.top) * fy)), 0, int(m_Size.cy));
    if (sx1 <= sx0 || sy1 <= sy0)
        return 1;
    // The target edges come from those whole pixels, not from the clip box, so a partial repaint
    // keeps the same scale; columns 16 and 36 go to offsets 32 and 72.
    const int dl = placed.left + int(std::lround(sx0 / fx)), dr = placed.left + int(std::lround(sx1 / fx));
    const int dt = placed.top + int(std::lround(sy0 / fy)), db = placed.top + int(std::lround(sy1 / fy));
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    const BOOL drawn = dc->StretchBlt(dl, dt, dr - dl, db - dt, &m_Memory, sx0, sy0, sx1 - sx0, sy1 - sy0, SRCCOPY);
    dc->SetStretchBltMode(oldMode);
    return drawn ? 1 : 0;
}
