#include "platform/core/files/SystemPath.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>

namespace {

// The mark before a kept byte, and the byte's two hex digits.
constexpr char kKeptMark = '\x01';
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte kept at text[i] (the mark and two hex digits), -1 when none starts there.
int KeptByteAt(std::string_view text, size_t i) {
    if (i + 2 >= text.size() || text[i] != kKeptMark)
        return -1;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void Keep(std::string& out, unsigned char byte) {
    out += kKeptMark;
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

// The length of the UTF-8 character that starts at path[i]: 1 for a byte that starts none (it is
// kept as it is), else 2 to 4 as its lead byte says, when its continuation bytes follow.
size_t CharacterLength(std::string_view path, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(path[i]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
    if (i + length > path.size())
        return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(path[i + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// The code page's form of one character of the system's name, when it holds the character and
// gives back the same bytes; nothing for a byte that is no UTF-8.
bool InCodePage(std::string_view character, std::string& out) {
    const auto bytes = CodePage::FromUtf8(character);
    if (!bytes || bytes->empty())
        return false;
    const auto back = CodePage::ToUtf8(*bytes);
    if (!back || *back != character)
        return false;
    out += *bytes;
    return true;
}

} // namespace

std::string ToSystemPath(const char* name) {
    const std::string_view text(name ? name : "");
    std::string out;
    std::string run; // code page text up to the next kept byte
    const auto flush = [&] {
        auto utf8 = CodePage::ToUtf8(run);
        if (!utf8)
            AfxThrowFileException(CFileException::badPath, -1, CString(name));
        // After conversion a 0x5C byte can only be a backslash, never the trail byte of a character.
        std::replace(utf8->begin(), utf8->end(), '\\', '/');
        out += *utf8;
        run.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const int kept = KeptByteAt(text, i);
        if (kept >= 0) {
            flush();
            out += char(kept);
            i += 3;
            continue;
        }
        // A two-byte character goes whole: its trail byte is never read as a mark.
        const size_t length = CodePage::IsLeadByte(BYTE(text[i])) && i + 1 < text.size() ? 2 : 1;
        run.append(text.substr(i, length));
        i += length;
    }
    flush();
    return out;
}

CString FromSystemPath(const std::string& path) {
    // Most names are the code page's as they stand.
    if (path.find_first_of(std::string{kKeptMark, '\\'}) == std::string::npos) {
        if (auto bytes = CodePage::FromUtf8(path)) {
            const auto back = CodePage::ToUtf8(*bytes);
            if (back && *back == path)
                return CString(std::move(*bytes));
        }
    }
    std::string out;
    for (size_t i = 0; i < path.size();) {
        const size_t length = CharacterLength(path, i);
        const std::string_view character(path.data() + i, length);
        const bool plain = character != std::string_view(&kKeptMark, 1) && character != "\\";
        if (!plain || !InCodePage(character, out))
            for (char byte : character)
                Keep(out, static_cast<unsigned char>(byte));
        i += length;
    }
    return CString(std::move(out));
}

std::u16string ShownText(std::string_view text) {
    if (text.find(kKeptMark) == std::string_view::npos)
        return CodePage::ToUtf16Lossy(text);
    std::u16string out;
    std::string run, kept;
    const auto flush = [&] {
        if (!run.empty())
            out += CodePage::ToUtf16Lossy(run);
        if (!kept.empty())
            out += CodePage::ToUtf16Lossy(kept, 65001);
        run.clear();
        kept.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const int byte = KeptByteAt(text, i);
        if (byte >= 0) {
            if (!run.empty())
                flush();
            kept += char(byte);
            i += 3;
            continue;
        }
        if (!kept.empty())
            flush();
        const size_t length = CodePage::IsLeadByte(BYTE(text[i])) && i + 1 < text.size() ? 2 : 1;
        run.append(text.substr(i, length));
        i += length;
    }
    flush();
    return out;
}
