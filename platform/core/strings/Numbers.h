// Numbers read from outside the program: files, settings, messages from other programs, fields the
// user types. One parse for all of them: decimal, checked against the range the field allows, so
// that a number too large for it is reported instead of wrapping round to some other value.
#pragma once

#include <optional>
#include <string_view>

// The whole text as a decimal integer within [lowest, highest]: blanks around it, a sign, digits,
// nothing else. std::nullopt for anything else and for a number outside the range.
std::optional<long long> ParseInteger(std::string_view text, long long lowest, long long highest);

// ParseInteger, but digits after "0x" or "0X" are hexadecimal: the form of numbers that name
// hardware, such as a USB vendor id. A leading zero without the x is still decimal, never octal.
std::optional<long long> ParseIntegerOrHex(std::string_view text, long long lowest, long long highest);

// The decimal integer the text begins with, as the C library's atoi reads one: leading blanks,
// a sign, the digits up to the first other character. std::nullopt when no digit comes, and for a
// number outside [lowest, highest] however many digits it has.
std::optional<long long> LeadingInteger(std::string_view text, long long lowest, long long highest);

// LeadingInteger within the range of an int, or fallback.
int LeadingInt(std::string_view text, int fallback = 0);

// For fields whose value is kept within limits anyway: the leading number taken to the nearer
// limit when it lies beyond one, however many digits it has; noDigits when there is no number.
int LeadingIntWithin(std::string_view text, int lowest, int highest, int noDigits);
