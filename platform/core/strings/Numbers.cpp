/*
 * Turns text into bounded integers through one scanner, NumberAt, which skips blanks, takes a sign
 * and digits and reports where they stop. The strict readers go through WholeText, which lets
 * nothing but blanks follow the number; the leading ones ignore whatever comes after it. Range
 * checks come last, in Within, except in LeadingIntWithin, which asks for saturation and clamps
 * instead of refusing. Nothing here keeps state, and failure is an empty optional or a value the
 * caller chose.
 */
#include "platform/core/strings/Numbers.h"

#include <charconv>
#include <climits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The signed number at the start of text (after its blanks), and where it ends; nothing when no
// digit comes or the magnitude is beyond any long long.
std::optional<long long> NumberAt(std::string_view text, size_t& end, bool saturate = false, bool hex = false) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // More than two characters must remain, so a bare "0x" stays decimal: it reads as 0 with end
    // at the x, which WholeText then refuses.
    if (hex && text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // The digits alone: a second sign after the first is no number.
    const bool digit = i < text.size() && ((text[i] >= '0' && text[i] <= '9') ||
                                           (base == 16 && ((text[i] >= 'a' && text[i] <= 'f') ||
                                                           (text[i] >= 'A' && text[i] <= 'F'))));
    if (!digit)
        return std::nullopt;
    unsigned long long magnitude = 0;
    const auto [stop, error] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, base);
    // On overflow from_chars still moves stop past all the digits, so end is right even for a
    // saturated result.
    end = size_t(stop - text.data());
    if (error == std::errc::result_out_of_range && saturate)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (error != std::errc())
        return std::nullopt;
    if (negative) {
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1)
            return saturate ? std::optional<long long>(LLONG_MIN) : std::nullopt;
        // The magnitude 2^63 has no positive long long to negate, so LLONG_MIN is returned
        // directly.
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN : -static_cast<long long>(magnitude);
    }
    if (magnitude > static_cast<unsigned long long>(LLONG_MAX))
        return saturate ? std::optional<long long>(LLONG_MAX) : std::nullopt;
    return static_cast<long long>(magnitude);
}

std::optional<long long> Within(std::optional<long long> value, long long lowest, long long highest) {
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

std::optional<long long> WholeText(std::string_view text, long long lowest, long long highest, bool hex) {
    size_t end = 0;
    const std::optional<long long> value = NumberAt(text, end, false, hex);
    if (!value)
        return std::nullopt;
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    if (end != text.size())
        return std::nullopt;
    return Within(value, lowest, highest);
}

} // namespace

std::optional<long long> ParseInteger(std::string_view text, long long lowest, long long highest) {
    return WholeText(text, lowest, highest, false);
}

std::optional<long long> ParseIntegerOrHex(std::string_view text, long long lowest, long long highest) {
    return WholeText(text, lowest, highest, true);
}

std::optional<long long> LeadingInteger(std::string_view text, long long lowest, long long highest) {
    size_t end = 0;
    return Within(NumberAt(text, end), lowest, highest);
}

int LeadingInt(std::string_view text, int fallback) {
    const std::optional<long long> value = LeadingInteger(text, INT_MIN, INT_MAX);
    return value ? int(*value) : fallback;
}

int LeadingIntWithin(std::string_view text, int lowest, int highest, int noDigits) {
    size_t end = 0;
    // Saturating keeps the direction of a number too long for long long: with limits 0 and 100,
    // twenty nines become LLONG_MAX and then 100, while "-5" becomes 0.
    const std::optional<long long> value = NumberAt(text, end, true);
    if (!value)
        return noDigits;
    return int(*value < lowest ? lowest : *value > highest ? highest : *value);
}
