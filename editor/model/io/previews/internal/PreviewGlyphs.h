// The small pictures the stitch previews draw from the resource library: 8 x 12 label glyphs
// (bitmaps 2301 onward and 2401 onward).
#pragma once

#include "platform/core/base/Types.h"

#include <array>
#include <optional>

// Rows top first; in each row bit 0x80 >> c is column c, 0 black (drawn) and 1 white, as the
// bitmaps are stored.
using PreviewGlyph = std::array<BYTE, 12>;

// The glyph of a bitmap resource of the loaded resource library; none when no library is loaded,
// it has no such bitmap, or the bitmap is not an 8 x 12 picture of one bit per pixel.
std::optional<PreviewGlyph> FindPreviewGlyph(UINT resourceId);
