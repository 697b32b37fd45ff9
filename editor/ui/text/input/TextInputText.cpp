/*
 * Classifies typing keys, strips the vertical mark of face names and converts between letter codes
 * with line starts and text with carriage returns.
 */
#include "editor/ui/text/input/TextInputText.h"

BOOL IsCharacterKey(UINT key) {
    return key == 13 || key == 32 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= 96 && key <= 111) || (key >= 186 && key <= 192) || (key >= 219 && key <= 222) || key == 229;
}

CString StripVerticalFacePrefix(const CString& face) {
    if (!face.IsEmpty() && face[0] == '@')
        return face.Mid(1);
    return face;
}

std::u16string BuildTextString(const std::vector<WORD>& codes, const CLineStarts& lineStarts) {
    std::u16string text;
    size_t next = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        // A loop, since empty lines repeat a start: the letters ABC with starts 1, 1 give A, two
        // carriage returns, BC, and SplitLineStarts returns 1, 1. The starts must be in ascending
        // order, as only the next one is compared.
        while (next < lineStarts.size() && lineStarts[next] <= i) {
            text += u'\r';
            ++next;
        }
        text += char16_t(codes[i]);
    }
    for (; next < lineStarts.size(); ++next)
        text += u'\r';
    return text;
}

void SplitLineStarts(const std::u16string& text, std::vector<WORD>& codes, CLineStarts& lineStarts) {
    codes.clear();
    lineStarts.clear();
    for (char16_t ch : text) {
        if (ch == u'\r')
            lineStarts.push_back(WORD(codes.size()));
        else
            codes.push_back(WORD(ch));
    }
}
