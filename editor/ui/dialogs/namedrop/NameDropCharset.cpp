/*
 * Tries each record's character set by converting the character to its code page and back, and
 * changes the font only when the character survives.
 */
#include "editor/ui/dialogs/namedrop/NameDropCharset.h"

#include "platform/core/strings/Charset.h"
#include "platform/core/strings/CodePage.h"

#include <optional>
#include <string>

BOOL FindCharsetForChar(LOGFONTA& font, char16_t character, const std::vector<LOGFONTA>& faceRecords) {
    if (font.lfCharSet == SYMBOL_CHARSET)
        return TRUE;
    const std::u16string one(1, character);
    for (const LOGFONTA& record : faceRecords) {
        UINT codePage = CharsetToCodePage(record.lfCharSet);
        // A character set without a code page of its own is tried with the active one.
        if (codePage == 0)
            codePage = CodePage::Active();
        const std::optional<std::string> bytes = CodePage::FromUtf16(one, codePage);
        if (!bytes || bytes->empty() || bytes->size() > 4)
            continue;
        const std::optional<std::u16string> back = CodePage::ToUtf16(*bytes, codePage);
        // A substitute such as '?' comes back as a different character and is rejected here.
        if (back && back->size() == 1 && (*back)[0] == character) {
            font.lfCharSet = record.lfCharSet;
            return TRUE;
        }
    }
    return FALSE;
}
