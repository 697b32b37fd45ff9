// The program's code page and conversions between it, UTF-8 and UTF-16. Byte strings (CString)
// hold text in the active code page, as the stored files expect; text leaves for the system (file
// names, display, clipboard) as UTF-8 or UTF-16.
#pragma once

#include "platform/core/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace CodePage {

constexpr UINT Western = 1252;
constexpr UINT Japanese = 932;

// The code page of byte strings for the whole process; Western unless the edition chose another at
// start-up. Set it before any text is read.
UINT Active();
void SetActive(UINT codePage);

// True when b starts a two-byte character in the code page.
bool IsLeadByte(BYTE b, UINT codePage = Active());

// Strict conversions: std::nullopt when any byte sequence or character cannot be converted.
std::optional<std::u16string> ToUtf16(std::string_view bytes, UINT codePage = Active());
std::optional<std::string> FromUtf16(std::u16string_view text, UINT codePage = Active());
std::optional<std::string> ToUtf8(std::string_view bytes, UINT codePage = Active());
std::optional<std::string> FromUtf8(std::string_view utf8, UINT codePage = Active());

// Lenient conversions for stored text: what cannot be converted becomes '?' (narrow) or U+FFFD
// (wide), as the original platform's conversions did, so a damaged name never stops a load.
std::u16string ToUtf16Lossy(std::string_view bytes, UINT codePage = Active());
std::string FromUtf16Lossy(std::u16string_view text, UINT codePage = Active());

} // namespace CodePage

