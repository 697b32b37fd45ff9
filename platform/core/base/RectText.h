// A window rectangle as the settings keep it: the text "%04d %04d %04d %04d" (left, top, right,
// bottom). Every program writes this one form; two readings of it exist because the programs find
// the numbers differently, at fixed places or between blanks.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>

namespace RectText {

// How a reader finds the four numbers.
enum class Layout {
    Columns, // at characters 0, 5, 10 and 15, each ended by a blank or the text's end
    Words,   // the text split on blanks into exactly four whole numbers
};

CString Format(const CRect& rect);

// The rectangle as written, unordered and unchecked for size (callers apply their own rules).
// Columns: each number is an optional sign and one to four digits; Words: each a whole number
// within +-1,000,000. Nothing for a text that does not hold four such numbers, so that a malformed
// text never reads as a rectangle of half-read numbers.
std::optional<CRect> Parse(const CString& text, Layout layout);

// The number at a fixed place of a stored text: an optional sign and one to four digits, ended by
// a blank or the text's end. Nothing otherwise.
std::optional<int> FieldAt(const CString& text, int offset);

} // namespace RectText
