#include "shared/image/PaintWholeDIB.h"

#include "shared/image/EmbImage.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <cstdint>
#include <cstring>

namespace {

// The width and height of the block's header: the 40-byte header's fields, or the 16-bit ones
// of the older 12-byte header. FALSE when the block is too short to say.
bool WholeDibSize(HGLOBAL dib, LONG& width, LONG& height) {
    const SIZE_T size = GlobalSize(dib);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    if (!bytes)
        return false;
    bool known = false;
    DWORD headerSize = 0;
    if (size >= sizeof headerSize)
        std::memcpy(&headerSize, bytes, sizeof headerSize);
    if (headerSize >= sizeof(BITMAPINFOHEADER) && size >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes, sizeof header);
        width = header.biWidth;
        height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        known = true;
    } else if (headerSize == sizeof(BITMAPCOREHEADER) && size >= sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER header;
        std::memcpy(&header, bytes, sizeof header);
        width = header.bcWidth;
        height = header.bcHeight;
        known = true;
    }
    GlobalUnlock(dib);
    return known;
}

} // namespace

void PaintWholeDIB(CDC* dc, HGLOBAL dib, CRect dest) {
    if (!dc || !dib)
        return;
    LONG width = 0, height = 0;
    if (!WholeDibSize(dib, width, height))
        return;
    PaintDIB(dc, dest, dib, CRect(0, 0, width, height));
}
