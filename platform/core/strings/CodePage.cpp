/*
 * Converts text between code pages, UTF-8 and UTF-16, with a built-in table for Western and iconv
 * for the other pages. The strict functions fail as a whole on the first thing they cannot
 * convert; the lossy ones try the strict conversion first and go piece by piece only when it
 * fails. The state kept between calls is the active code page, an atomic, and a cache of iconv
 * descriptors that each thread has for itself.
 */
#include "platform/core/strings/CodePage.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace CodePage {
namespace {

std::atomic<UINT> g_active{Western};

// Windows-1252 is converted here rather than through iconv: the platform maps its five unassigned
// bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the C1 controls of the same value, and files made there
// may hold them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80 to 0x9F need the table: 0x80 gives U+20AC, while 0xE9 gives U+00E9 directly.
char16_t Cp1252ToUnit(BYTE b) { return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b); }

std::optional<BYTE> UnitToCp1252(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return BYTE(u);
    // The position in the table gives the byte back: U+20AC is entry 0, so 0x80. U+0081 is in the
    // table and converts, but U+0085 is not, because byte 0x85 means U+2026.
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == u)
            return BYTE(0x80 + i);
    return std::nullopt;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// iconv descriptors are costly to open and not shareable between threads: one per thread and pair.
iconv_t Descriptor(const std::string& to, const std::string& from) {
    thread_local std::map<std::pair<std::string, std::string>, IconvHandle> cache;
    auto key = std::make_pair(to, from);
    auto it = cache.find(key);
    if (it == cache.end()) {
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        // The failure value is not null, so a handle holding it would pass it to iconv_close. It
        // stays out of the cache, and the next call tries to open again.
        if (cd == reinterpret_cast<iconv_t>(-1))
            return cd;
        it = cache.emplace(key, IconvHandle(cd)).first;
    }
    // Puts the descriptor back in its initial state, since an earlier conversion that stopped on
    // an error may have left it in the middle of a shift sequence.
    iconv(static_cast<iconv_t>(it->second.get()), nullptr, nullptr, nullptr, nullptr);
    return static_cast<iconv_t>(it->second.get());
}

std::string IconvName(UINT codePage) {
    return codePage == 65001 ? std::string("UTF-8") : "CP" + std::to_string(codePage);
}

// Converts one whole buffer; nullopt on any sequence iconv refuses.
std::optional<std::string> Iconv(const std::string& to, const std::string& from, const char* data,
                                 size_t size) {
    iconv_t cd = Descriptor(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // A first guess that usually suffices, 28 bytes for 3 of input; the loop below doubles it when
    // it does not.
    std::string out(size * 4 + 16, '\0');
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            // E2BIG only means the output is full: iconv has moved in and inLeft past what it
            // converted, so the loop goes on from there. Other errors, an incomplete character at
            // the end included, refuse the whole text.
            if (errno != E2BIG)
                return std::nullopt;
            // resize may move the buffer, so the write position is kept as an offset and the
            // pointer made anew.
            size_t used = size_t(outPtr - out.data());
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
    }
    // Flush any shift state; a stateless code page writes nothing here.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
        return std::nullopt;
    out.resize(size_t(outPtr - out.data()));
    return out;
}

// Built from single bytes, so the result does not depend on the machine's byte order: AC 20
// becomes 0x20AC. The conversions name UTF-16LE rather than UTF-16 so that no byte order mark
// comes into play.
std::u16string FromLittleEndianBytes(const std::string& bytes) {
    std::u16string r(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = char16_t(BYTE(bytes[2 * i]) | (BYTE(bytes[2 * i + 1]) << 8));
    return r;
}

std::string ToLittleEndianBytes(std::u16string_view text) {
    std::string r(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        r[2 * i] = char(text[i] & 0xFF);
        r[2 * i + 1] = char(text[i] >> 8);
    }
    return r;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
    auto r = Iconv("UTF-16LE", "UTF-8", utf8.data(), utf8.size());
    if (!r)
        return std::nullopt;
    return FromLittleEndianBytes(*r);
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string le = ToLittleEndianBytes(text);
    return Iconv("UTF-8", "UTF-16LE", le.data(), le.size());
}

} // namespace

// Relaxed order is enough to read and write the number itself, but it publishes no other data
// between threads.
UINT Active() { return g_active.load(std::memory_order_relaxed); }
void SetActive(UINT codePage) { g_active.store(codePage, std::memory_order_relaxed); }

bool IsLeadByte(BYTE b, UINT codePage) {
    switch (codePage) {
    case 932:
        // The gap from 0xA0 to 0xDF holds the single-byte katakana, which must not swallow the
        // byte after them.
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    default:
        return false;
    }
}

std::optional<std::u16string> ToUtf16(std::string_view bytes, UINT codePage) {
    // Western cannot fail in this direction: each byte gives exactly one unit.
    if (codePage == Western) {
        std::u16string r(bytes.size(), u'\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            r[i] = Cp1252ToUnit(BYTE(bytes[i]));
        return r;
    }
    auto r = Iconv("UTF-16LE", IconvName(codePage), bytes.data(), bytes.size());
    if (!r)
        return std::nullopt;
    return FromLittleEndianBytes(*r);
}

std::optional<std::string> FromUtf16(std::u16string_view text, UINT codePage) {
    if (codePage == Western) {
        std::string r(text.size(), '\0');
        for (size_t i = 0; i < text.size(); ++i) {
            auto b = UnitToCp1252(text[i]);
            if (!b)
                return std::nullopt;
            r[i] = char(*b);
        }
        return r;
    }
    std::string le = ToLittleEndianBytes(text);
    return Iconv(IconvName(codePage), "UTF-16LE", le.data(), le.size());
}

std::optional<std::string> ToUtf8(std::string_view bytes, UINT codePage) {
    // Goes by way of UTF-16 so that the built-in table decides here too, including for the five
    // bytes iconv might refuse.
    if (codePage == Western) {
        auto wide = ToUtf16(bytes, codePage);
        return wide ? Utf16ToUtf8(*wide) : std::nullopt;
    }
    return Iconv("UTF-8", IconvName(codePage), bytes.data(), bytes.size());
}

std::optional<std::string> FromUtf8(std::string_view utf8, UINT codePage) {
    if (codePage == Western) {
        auto wide = Utf8ToUtf16(utf8);
        return wide ? FromUtf16(*wide, codePage) : std::nullopt;
    }
    return Iconv(IconvName(codePage), "UTF-8", utf8.data(), utf8.size());
}

std::u16string ToUtf16Lossy(std::string_view bytes, UINT codePage) {
    if (auto whole = ToUtf16(bytes, codePage))
        return *whole;
    // Character by character, so one bad sequence costs one replacement and not the rest.
    std::u16string r;
    for (size_t i = 0; i < bytes.size();) {
        // A lead byte that ends the text has no trail byte and is tried alone, so the slice stays
        // within the text. In 932, 82 A0 is taken as one character.
        size_t len = (IsLeadByte(BYTE(bytes[i]), codePage) && i + 1 < bytes.size()) ? 2 : 1;
        auto part = ToUtf16(bytes.substr(i, len), codePage);
        r += part ? *part : std::u16string(1, u'\uFFFD');
        i += len;
    }
    return r;
}

std::string FromUtf16Lossy(std::u16string_view text, UINT codePage) {
    if (auto whole = FromUtf16(text, codePage))
        return *whole;
    std::string r;
    for (size_t i = 0; i < text.size();) {
        // A surrogate pair is one character and goes whole: D83D DE00 costs one '?' in a page
        // without it, not two, and a page that has it could not convert the halves apart.
        bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                    text[i + 1] < 0xE000;
        size_t len = pair ? 2 : 1;
        auto part = FromUtf16(text.substr(i, len), codePage);
        r += part ? *part : std::string("?");
        i += len;
    }
    return r;
}

} // namespace CodePage
