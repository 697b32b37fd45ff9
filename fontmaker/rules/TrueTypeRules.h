// The arithmetic of a TrueType face behind the letter and of its conversion into a figure,
// without windows: the second font's height, the letter's limits from the glyph's widths, the
// grey of each display mode, and where a converted glyph lands in the band.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <optional>

namespace GlyphTrueType {

constexpr int kMeasureHeight = 900;
constexpr COLORREF kBandColour = 0x00F5F5F5;

// The height that makes the face's ascent less its internal leading 300 units (k = 300 / that,
// in single precision, the product truncated); nothing when that difference is 0 or less: such a
// face gives no usable template.
std::optional<int> ScaledHeight(int height, int ascent, int internalLeading);

// The glyph's x (its black box centred on x = 450, the halving rounded down) and the limits the
// widths give: left = x, right = left + A + B + C.
struct Limits {
    int x = 0;
    int left = 0;
    int right = 0;
};
Limits LimitsFromWidths(int a, UINT b, int c);

// Black, dark grey, grey, and light grey for the modes 3 and 4.
COLORREF TextColour(int displayMode);

// Where a converted glyph lands: scaled by 300 / the letter box's inner height, its box bottom
// on the baseline, its stitches centred across the page. Nothing for a box without height.
struct Placement {
    float scale = 1.0f;
    int dx = 0;
    int dy = 0;
};
std::optional<Placement> ConvertedPlacement(const CRect& stitches, int boxHeight, int boxBottom, int boxLeft);

} // namespace GlyphTrueType
