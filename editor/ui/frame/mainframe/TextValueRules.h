// The value lists and ranges of the ribbon's text size and corner radius entries, in millimetres
// or inches, and the small-text size rule.
#pragma once

#include "platform/core/strings/String.h"

#include <vector>

namespace TextValueRules {

// Text sub-kinds of the text category.
constexpr int PlainText = 0;
constexpr int SmallText = 1;
constexpr int Monogram = 2;

struct CRange {
    float min = 0.0f;
    float max = 0.0f;
};

// The small-text fonts of the smaller sizes.
bool IsSmallSizeFont(int font);
// A built-in font with its stitches of its own: 0-94, 400-499 and 500-599, except 24 and 28.
bool IsStandardFont(int font);
// The list items of the size entry (font: the small text's font) and of the radius entry.
std::vector<CString> TextSizeList(int subKind, int font, bool inches);
std::vector<CString> CornerRadiusList(bool inches);
// "%.1f" of the millimetres, or "%.2f" of the inches.
CString EntryText(float millimetres, bool inches);
// The inch limits of a millimetre limit in tenths of a millimetre.
float InchLowerLimit(int tenths);
float InchUpperLimit(int tenths);
CRange TextSizeRange(int subKind, int font, bool inches);
CRange CornerRadiusRange(bool inches);
// The size a new small text of the font gets from the stored default (millimetres); *stored
// receives the default to keep (tenths) when it had to change, else is left alone.
float SmallTextSize(float size, int font, int* stored);

} // namespace TextValueRules
