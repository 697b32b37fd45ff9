// The small pictures the stitch previews draw from the resource library: 8 x 12 label glyphs
// (bitmaps 2301 onward and 2401 onward). Until the resource libraries carry them they are a table
// of our own here; a glyph is looked up by its resource id only, so moving them there changes
// nothing for the previews.
#pragma once

#include "platform/core/Types.h"

#include <array>

// Rows top first; in each row bit 0x80 >> c is column c, 0 black (drawn) and 1 white, as the
// bitmaps are stored.
using PreviewGlyph = std::array<BYTE, 12>;

// The glyph of a bitmap resource, or nullptr when there is none.
const PreviewGlyph* FindPreviewGlyph(UINT resourceId);
