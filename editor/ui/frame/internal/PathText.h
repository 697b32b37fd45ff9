// Texts of the editor (code-page CStrings) to and from Qt's texts, for file names and addresses.
#pragma once

#include "platform/core/strings/CodePage.h"
#include "platform/core/strings/String.h"

#include <QString>

namespace FrameText {

inline QString ToQt(const CString& text) {
    const std::u16string wide = CodePage::ToUtf16Lossy(text.Std());
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

inline CString FromQt(const QString& text) {
    const std::u16string wide(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    return CString(CodePage::FromUtf16Lossy(wide).c_str());
}

} // namespace FrameText
