// A window rectangle as the settings keep it: the text "%04d %04d %04d %04d" (left, top, right,
// bottom). Every program writes this one form. The programs read it in several ways because each
// window has always found the numbers its own way (at fixed places, between blanks, as far as a
// number goes, or only the form exactly); a setting written by any of them reads back in all.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>

namespace RectText {

// How a reader finds the four numbers. The fixed places are characters 0, 5, 10 and 15; a number
// wider than four characters (a left edge of -1920, a right one of 12000) moves the places after
// it right by as many characters as it is wider, as the written form does.
enum class Layout {
    // At the fixed places, each an optional sign and digits ended by a blank or the text's end;
    // anything after the fourth number's blank is not looked at.
    Columns,
    // At the fixed places, each read as far as a number goes (blanks skipped, an optional sign,
    // digits up to the first other character), 0 where none stands or the text has ended, or for
    // a number beyond an int. Always a rectangle, but nothing for the empty text.
    LeadingNumbers,
    // Exactly the written form: four numbers, each a minus sign or a digit first and at least four
    // characters wide, one blank between them, nothing before or after.
    AsWritten,
    // The text split on blanks into exactly four whole numbers.
    Words,
    // As Words, each number starting as the written form starts one: a minus sign or a digit,
    // never a plus.
    WordsWithoutPlus,
};

CString Format(const CRect& rect);

// The rectangle as written, unordered and unchecked for size (callers apply their own rules).
// Every layout but LeadingNumbers takes numbers within +-1,000,000 only and gives nothing for a
// text that does not hold four such numbers, so that a malformed text never reads as a rectangle
// of half-read numbers.
std::optional<CRect> Parse(const CString& text, Layout layout);

// The number at a fixed place of a stored text: an optional sign and one to four digits, ended by
// a blank or the text's end. Nothing otherwise.
std::optional<int> FieldAt(const CString& text, int offset);

} // namespace RectText
