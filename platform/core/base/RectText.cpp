#include "platform/core/base/RectText.h"

#include "platform/core/strings/Numbers.h"

#include <sstream>
#include <string>

namespace RectText {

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
    long values[4] = {};
    if (layout == Layout::Columns) {
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> field = FieldAt(text, i * 5);
            if (!field)
                return std::nullopt;
            values[i] = *field;
        }
    } else {
        std::istringstream in(text.Std());
        std::string token;
        int count = 0;
        while (in >> token) {
            const std::optional<long long> value =
                count < 4 ? ParseInteger(token, -1000000, 1000000) : std::nullopt;
            if (!value)
                return std::nullopt;
            values[count++] = long(*value);
        }
        if (count != 4)
            return std::nullopt;
    }
    return CRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

} // namespace RectText
