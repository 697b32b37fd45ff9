/*
 * Keeps a logical palette as a vector of entries behind a registered handle. CreatePalette builds
 * the data and AttachNew ties it to the wrapper; the other members look the data up again through
 * m_hObject on each call, so a wrapper without a palette gets a failure value. Edits change the
 * stored entries in place, and later reads see them.
 */
#include "platform/gdi/objects/Palette.h"

#include "platform/gdi/objects/internal/GdiData.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

namespace {

// A logical palette holds at most this many entries.
constexpr UINT kMaxEntries = 1024;

} // namespace

CPalette* CPalette::FromHandle(HPALETTE handle) {
    return static_cast<CPalette*>(CGdiObject::FromHandle(handle));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) {
    // The count is checked before the entries are touched, since it decides how far the next copy
    // reads.
    if (!logPalette || logPalette->palNumEntries == 0 || logPalette->palNumEntries > kMaxEntries)
        return FALSE;
    auto palette = std::make_shared<PaletteData>();
    palette->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    return AttachNew(palette);
}

int CPalette::GetEntryCount() const {
    auto palette = GdiHandles::FindAs<PaletteData>(m_hObject, OBJ_PAL);
    return palette ? int(palette->entries.size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
    auto palette = GdiHandles::FindAs<PaletteData>(m_hObject, OBJ_PAL);
    if (!palette || !entries || start >= palette->entries.size())
        return 0;
    // start is below the size here, so the subtraction cannot wrap. With 20 entries, start 15 and
    // count 10 give 5.
    const UINT n = std::min<UINT>(count, UINT(palette->entries.size()) - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
    auto palette = GdiHandles::FindAs<PaletteData>(m_hObject, OBJ_PAL);
    if (!palette || !entries || start >= palette->entries.size())
        return 0;
    const UINT n = std::min<UINT>(count, UINT(palette->entries.size()) - start);
    std::copy_n(entries, n, palette->entries.begin() + start);
    return n;
}

BOOL CPalette::ResizePalette(UINT count) {
    auto palette = GdiHandles::FindAs<PaletteData>(m_hObject, OBJ_PAL);
    if (!palette || count == 0 || count > kMaxEntries)
        return FALSE;
    // Shrinking drops the tail; growing keeps the old entries and adds black ones.
    palette->entries.resize(count, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const {
    auto palette = GdiHandles::FindAs<PaletteData>(m_hObject, OBJ_PAL);
    if (!palette || palette->entries.empty())
        return CLR_INVALID;
    UINT best = 0;
    int bestDistance = INT32_MAX;
    for (UINT i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        const int dr = e.peRed - GetRValue(color), dg = e.peGreen - GetGValue(color),
                  db = e.peBlue - GetBValue(color);
        const int distance = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie. For (250, 0, 0), black is at 62500 and
        // (255, 0, 0) at 25, so red is chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
