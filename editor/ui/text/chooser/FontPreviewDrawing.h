// The drawing steps of the font chooser's rows: bitmaps and labels vertically centred in a cell,
// a font's sample picture, and sample letters drawn in a TrueType face or in an embroidery font.
// Each one that draws gives the width in pixels it took. Vertical centring is
// top + (cell height - item height) / 2, truncated.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

class CBitmap;
class CDC;
class CFontCatalogue;

namespace fontpreview {

// A cell exactly this high takes the larger sizes.
constexpr int kLargeCell = 40;

// A bitmap without a GDI object takes no room; white is transparent.
int DrawBitmapInCell(CDC* dc, CBitmap* bitmap, int cellHeight, int x, int cellTop, BOOL draw);
// A named bitmap of the resource library drawn (or only measured) like DrawBitmapInCell.
int DrawNamedBitmapInCell(CDC* dc, LPCTSTR name, int cellHeight, int x, int cellTop, BOOL draw);
// The font's sample picture at the rectangle's left; FALSE and width 0 without a picture.
BOOL DrawSamplePicture(CDC* dc, const CFontCatalogue* catalogue, int fontId, const CRect& rect, int& width);
// The text in the default GUI font, 18 high in a 40-pixel cell and 14 otherwise.
int DrawLabelText(CDC* dc, const CString& text, int cellHeight, int x, int cellTop);
// The letters in the face, 40 high in a 40-pixel cell and 20 otherwise.
int DrawTrueTypeSample(CDC* dc, const CWordArray& codes, BYTE charSet, const CString& face, int cellHeight,
                       int x, int cellTop);
// Three letters, the middle one larger.
int DrawTrueTypeMonogramSample(CDC* dc, const CWordArray& codes, BYTE charSet, const CString& face,
                               int cellHeight, int x, int cellTop);
// The letters of an embroidery font, their bodies 32 high in a 40-pixel cell and 20 otherwise.
int DrawLetterSample(CDC* dc, const CFontCatalogue* catalogue, const CWordArray& codes, int fontId,
                     int cellHeight, int x, int cellTop);
// Three monogram letters, the middle one larger, 50 letter units apart.
int DrawMonogramLetterSample(CDC* dc, const CFontCatalogue* catalogue, const CWordArray& codes, int fontId,
                             int cellHeight, int x, int cellTop);
// Whether a built-in text font has the letter category of the code ('A', 'a', '0', '&', 0xC4).
BOOL FontHasLetterCategory(WORD code, int fontId);

} // namespace fontpreview
