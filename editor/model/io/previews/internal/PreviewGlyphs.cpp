/*
 * Loads a one-bit bitmap resource and packs the top left 8 x 12 pixels into a glyph, or returns
 * none when a step fails.
 */
#include "editor/model/io/previews/internal/PreviewGlyphs.h"

#include "platform/gdi/objects/Bitmap.h"

#include <vector>

std::optional<PreviewGlyph> FindPreviewGlyph(UINT resourceId) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(resourceId))
        return std::nullopt;
    BITMAP info{};
    if (!bitmap.GetBitmap(&info) || info.bmBitsPixel != 1 || info.bmWidth < 8 ||
        info.bmHeight < LONG(PreviewGlyph().size()) || info.bmWidthBytes <= 0)
        return std::nullopt;
    // Of a larger picture, its top left corner.
    const size_t stride = size_t(info.bmWidthBytes);
    std::vector<BYTE> rows(stride * PreviewGlyph().size());
    if (bitmap.GetBitmapBits(DWORD(rows.size()), rows.data()) != rows.size())
        return std::nullopt;
    PreviewGlyph glyph{};
    // The first byte of a row holds columns 0 to 7; with a stride of 2, row 3 is byte 6.
    for (size_t r = 0; r < glyph.size(); ++r)
        glyph[r] = rows[r * stride];
    return glyph;
}
