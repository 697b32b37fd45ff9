// Text between the programs' code page and Qt. What cannot be converted becomes '?' (to the code
// page) or U+FFFD (to Qt): shown text never stops a window. The bytes a file name keeps beyond the
// code page are shown as the system shows them (SystemPath.h). Internal.
#pragma once

#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"
#include "platform/core/strings/String.h"

#include <QString>

inline QString ToQString(const char* text) {
    if (!text)
        return QString();
    return QString::fromStdU16String(ShownText(text));
}
inline QString ToQString(const CString& text) {
    return QString::fromStdU16String(ShownText(text.Std()));
}
inline CString FromQString(const QString& text) {
    return CString(CodePage::FromUtf16Lossy(text.toStdU16String()));
}
