/*
 * Turns font and glyph measures into template heights, letter limits, greys and the scale and
 * offsets of a converted figure, each from its arguments alone.
 */
#include "fontmaker/rules/TrueTypeRules.h"

namespace GlyphTrueType {

namespace {

int FloorHalf(int value) {
    // Rounds down below zero too: -1 gives -1, where plain division gives 0.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

} // namespace

std::optional<int> ScaledHeight(int height, int ascent, int internalLeading) {
    const int band = ascent - internalLeading;
    if (band <= 0)
        return std::nullopt;
    const float k = 300.0f / float(band);
    return int(float(height) * k);
}

Limits LimitsFromWidths(int a, UINT b, int c) {
    Limits limits;
    // The width is cast first, as unsigned subtraction would wrap for glyphs wider than 900.
    // Taking off a puts the black box, not the glyph's origin, in the centre.
    limits.x = FloorHalf(kMeasureHeight - int(b)) - a;
    limits.left = limits.x;
    limits.right = limits.left + a + int(b) + c;
    return limits;
}

COLORREF TextColour(int displayMode) {
    switch (displayMode) {
    case 0: return RGB(0, 0, 0);
    case 1: return RGB(64, 64, 64);
    case 2: return RGB(128, 128, 128);
    default: return RGB(210, 210, 210);
    }
}

std::optional<Placement> ConvertedPlacement(const CRect& r, int boxHeight, int boxBottom, int boxLeft) {
    if (boxHeight == 0)
        return std::nullopt;
    Placement p;
    p.scale = 300.0f / float(boxHeight);
    p.dy = int(600.0f - float(boxBottom) * p.scale);
    // Half the page width left over, less the stitches' scaled distance from the box's left edge.
    p.dx = int((900.0f - p.scale * float(r.right - r.left)) / 2.0f - float(r.left - boxLeft) * p.scale);
    return p;
}

} // namespace GlyphTrueType
