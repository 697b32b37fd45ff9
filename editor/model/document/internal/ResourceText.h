// A message or status text from a format of the resource library, filled with the values it
// names. The library's format is used only when its conversions are exactly those of the values:
// a wrong translation must not make the text read past them; the program's own format stands in.
#pragma once

#include "platform/core/strings/String.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace resourceformat {

// The conversions of a format in order: 's' a text, 'f' a number, 'd' a count. A format whose
// conversion the values cannot feed (a width taken from the values, a length modifier, another
// kind, a width of more than three digits) gives "!".
inline std::string Conversions(const char* format) {
    std::string kinds;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p, ++digits;
        if (*p == '.') {
            ++p;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                ++p, ++digits;
        }
        if (digits > 3)
            return "!";
        switch (*p) {
        case 's':
            kinds += 's';
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            kinds += 'f';
            break;
        case 'd':
        case 'i':
            kinds += 'd';
            break;
        default:
            return "!";
        }
    }
    return kinds;
}

} // namespace resourceformat

// The text formatted at whatever length it takes: the library's format when its conversions are
// `expected`, else the program's own.
template <class... Args>
CString FormatResourceText(const CString& format, const char* ownFormat, const char* expected, Args... args) {
    const char* used = resourceformat::Conversions(format) == expected ? format.GetString() : ownFormat;
    const int length = std::snprintf(nullptr, 0, used, args...);
    if (length <= 0)
        return CString();
    std::vector<char> buffer(size_t(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), used, args...);
    return CString(buffer.data(), length);
}
