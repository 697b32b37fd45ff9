/*
 * Writes a rectangle as four numbers of text and reads it back under the rule the caller picks.
 * Parse hands the text to one of the private readers: the column and exact readers share
 * WrittenNumber, the tolerant one pairs LeadingInt with LeadingNumberEnd, and the word reader uses
 * ParseInteger. The strict readers build a rectangle only once four numbers have passed, so a
 * failure gives no partial result. FieldAt works apart from these and reads a single number.
 */
#include "platform/core/base/RectText.h"

#include "platform/core/strings/Numbers.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

namespace RectText {

namespace {

// No screen coordinate lies beyond this; a larger number is not one we wrote.
constexpr long kLimit = 1000000;
// The written form's fixed places: four characters and a blank per number.
constexpr std::size_t kPlaceWidth = 5;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number of the written form starting at `at`: an optional sign (a plus only when `plus` is set)
// and digits, within kLimit; `end` is the character after its digits.
std::optional<long> WrittenNumber(const std::string& text, std::size_t at, bool plus, std::size_t& end) {
    std::size_t i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || (plus && text[i] == '+')))
        negative = text[i++] == '-';
    // A sign with no digit after it is refused here, as is a blank or the end of the text.
    if (i >= text.size() || !IsDigit(text[i]))
        return std::nullopt;
    long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value never exceeds 10,000,009 and cannot overflow a long,
        // however many digits follow.
        if (value > kLimit)
            return std::nullopt;
    }
    end = i;
    return negative ? -value : value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Where a number read as far as it goes (as LeadingInt reads one) ends, or nothing when no number
// stands at `at`.
std::optional<std::size_t> LeadingNumberEnd(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i >= text.size() || !IsDigit(text[i]))
        return std::nullopt;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

std::optional<CRect> ReadColumns(const std::string& text) {
    long values[4] = {};
    std::size_t place = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The later of the fixed place and the place after the last number wins. After "-1920 "
        // the next number is sought at 6 rather than 5; after a short "10" it is still sought at
        // 5.
        place = std::max(place, i * kPlaceWidth);
        std::size_t end = 0;
        const std::optional<long> value = WrittenNumber(text, place, true, end);
        if (!value || (end < text.size() && text[end] != ' '))
            return std::nullopt;
        values[i] = *value;
        place = end + 1;
    }
    return CRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

std::optional<CRect> ReadLeadingNumbers(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    const std::string_view view(text);
    int values[4] = {};
    std::size_t place = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        place = std::max(place, i * kPlaceWidth);
        // The remaining values keep their initial 0 once the text has run out.
        if (place >= view.size())
            continue;
        values[i] = LeadingInt(view.substr(place));
        // The place stays on the character after the digits, since the next read skips blanks
        // itself. Where no number stands, it is left alone and the next fixed place takes over.
        if (const std::optional<std::size_t> end = LeadingNumberEnd(view, place))
            place = *end;
    }
    return CRect(values[0], values[1], values[2], values[3]);
}

std::optional<CRect> ReadAsWritten(const std::string& text) {
    long values[4] = {};
    std::size_t place = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        std::size_t end = 0;
        const std::optional<long> value = WrittenNumber(text, place, false, end);
        // The sign counts towards the width, so "-005" passes and "-05" does not.
        if (!value || end - place < 4)
            return std::nullopt;
        // The first three numbers must be followed by a blank, the fourth by the end of the text.
        if (i < 3 ? end >= text.size() || text[end] != ' ' : end != text.size())
            return std::nullopt;
        values[i] = *value;
        place = end + 1;
    }
    return CRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

std::optional<CRect> ReadWords(const std::string& text, bool plus) {
    long values[4] = {};
    std::istringstream in(text);
    std::string token;
    int count = 0;
    while (in >> token) {
        // Refusing a fifth word here also keeps the store below within the four values.
        if (count == 4 || (!plus && token[0] == '+'))
            return std::nullopt;
        const std::optional<long long> value = ParseInteger(token, -kLimit, kLimit);
        if (!value)
            return std::nullopt;
        values[count++] = long(*value);
    }
    if (count != 4)
        return std::nullopt;
    return CRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

} // namespace

// The width of four is a minimum: -5 becomes "-005", while -1920 and 12000 take five characters
// and push the later numbers right.
CString Format(const CRect& rect) {
    CString text;
    text.Format("%04d %04d %04d %04d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    return text;
}

std::optional<int> FieldAt(const CString& text, int offset) {
    const int length = text.GetLength();
    if (offset < 0 || offset >= length)
        return std::nullopt;
    int i = offset;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+')
        negative = text[i++] == '-';
    int value = 0, digits = 0;
    // Up to five digits are taken so that a number too wide is noticed: "12000" counts five and is
    // refused below, not cut to 1200.
    while (i < length && text[i] >= '0' && text[i] <= '9' && digits < 5) {
        value = value * 10 + (text[i] - '0');
        ++digits;
        ++i;
    }
    if (digits == 0 || digits > 4)
        return std::nullopt;
    if (i < length && text[i] != ' ')
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<CRect> Parse(const CString& text, Layout layout) {
    switch (layout) {
    case Layout::Columns:
        return ReadColumns(text.Std());
    case Layout::LeadingNumbers:
        return ReadLeadingNumbers(text.Std());
    case Layout::AsWritten:
        return ReadAsWritten(text.Std());
    case Layout::Words:
        return ReadWords(text.Std(), true);
    case Layout::WordsWithoutPlus:
        return ReadWords(text.Std(), false);
    }
    // Reached only with a value that is none of the enumerators.
    return std::nullopt;
}

} // namespace RectText
