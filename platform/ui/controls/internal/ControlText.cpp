/*
 * Converts control text between Qt strings and code page strings, and maps positions between
 * characters and bytes. Both mapping functions add up BytesOf, so they agree on widths, and the
 * crlf flag must match the one used for the text itself.
 */
#include "platform/ui/controls/internal/ControlText.h"

#include "platform/ui/windows/internal/Text.h"

#include <cstring>

namespace ControlText {

int BytesOf(QChar c, bool crlf) {
    if (c == QLatin1Char('\n'))
        return crlf ? 2 : 1;
    // ASCII, and any character under the Western code page, takes one byte; only the rest need a
    // real conversion.
    if (c.unicode() < 0x80 || CodePage::Active() == CodePage::Western)
        return 1;
    const std::u16string one(1, char16_t(c.unicode()));
    return int(CodePage::FromUtf16Lossy(one).size());
}

int CharToByte(const QString& text, int position, bool crlf) {
    int bytes = 0;
    // Positions outside the text are clamped to its ends.
    const int end = std::min(std::max(position, 0), int(text.size()));
    for (int i = 0; i < end; ++i)
        bytes += BytesOf(text[i], crlf);
    return bytes;
}

int ByteToChar(const QString& text, int bytes, bool crlf) {
    int counted = 0;
    for (int i = 0; i < text.size(); ++i) {
        // An offset inside a character moves on to the next one: in "a\nb" with crlf, byte 2 gives
        // position 2.
        if (counted >= bytes)
            return i;
        counted += BytesOf(text[i], crlf);
    }
    return int(text.size());
}

QString ToWidget(const char* text, bool crlf) {
    QString result = ToQString(text ? text : "");
    if (crlf)
        result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

CString FromWidget(const QString& text, bool crlf) {
    if (!crlf)
        return FromQString(text);
    QString copy = text;
    copy.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(copy);
}

int CopyOut(const CString& text, char* buffer, int maxCount) {
    if (!buffer || maxCount <= 0)
        return 0;
    // One byte is kept for the terminator.
    const int n = std::min(maxCount - 1, text.GetLength());
    std::memcpy(buffer, text.GetString(), size_t(n));
    buffer[n] = '\0';
    return n;
}

} // namespace ControlText
