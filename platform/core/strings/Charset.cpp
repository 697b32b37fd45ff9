/*
 * Turns a character code from a font's character set into a UTF-16 unit by choosing the set's code
 * page, splitting the code back into bytes and converting those through CodePage.
 */
#include "platform/core/strings/Charset.h"

#include "platform/core/strings/CodePage.h"

#include <string>

namespace {

constexpr BYTE kSymbolCharset = 2;
// The console code page where a font asks for the OEM set.
constexpr UINT kOemCodePage = 437;

} // namespace

WORD MakeDbcsChar(const BYTE* p) {
    if (!p)
        return 0;
    // Bytes 0x82 0xA0 give 0x82A0; 0x41 before a zero gives 0x0041. Both bytes are read, so p
    // needs two.
    return p[1] != 0 ? WORD((p[0] << 8) | p[1]) : WORD(p[0]);
}

UINT CharsetToCodePage(BYTE charSet) {
    switch (charSet) {
    case 0: return 1252;
    case 2: return 42;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 1;
    default: return 0;
    }
}

WORD CharToUnicode(WORD code, BYTE charSet) {
    if (charSet == kSymbolCharset)
        return code;
    UINT codePage = CharsetToCodePage(charSet);
    // 0 and 1 stand for the program's own and the console's code page.
    if (codePage == 0)
        codePage = CodePage::Active();
    else if (codePage == 1)
        codePage = kOemCodePage;
    std::string bytes;
    // The lead byte goes first, undoing MakeDbcsChar. A zero high byte is left out, or it would
    // convert as a character of its own.
    if (code & 0xFF00)
        bytes.push_back(char(code >> 8));
    bytes.push_back(char(code & 0xFF));
    const auto text = CodePage::ToUtf16(bytes, codePage);
    if (!text || text->empty())
        return 0;
    return WORD((*text)[0]);
}
