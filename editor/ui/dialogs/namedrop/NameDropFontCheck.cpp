#include "editor/ui/dialogs/namedrop/NameDropFontCheck.h"

#include "editor/ui/dialogs/namedrop/NameDropCharset.h"
#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/TTFontList.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"

#include <set>
#include <vector>

namespace {

// A line break in a name starts a new line of the field; it is never sewn as a letter.
constexpr char16_t kFontCheckLineBreak = 13;

} // namespace

BOOL HasUnsewableChar(const CEmbText& text, const std::u16string& name, const CFontCatalogue& catalogue,
                      CTTFontList& faces) {
    if (text.GetLetterCount() == 0)
        return FALSE;
    const CLetter& first = *text.GetLetter(0);
    if (first.m_FontID == fontid::TrueType) {
        LOGFONTA font{};
        if (!first.GetTrueTypeFace(&font))
            return FALSE;
        std::vector<LOGFONTA> records;
        faces.GetLogFontsOfFace(CString(font.lfFaceName), records);
        for (const char16_t c : name) {
            if (c != kFontCheckLineBreak && !FindCharsetForChar(font, c, records))
                return TRUE;
        }
        return FALSE;
    }
    // Each distinct character once: every question reads the font file.
    std::set<char16_t> asked;
    for (const char16_t c : name) {
        if (c == kFontCheckLineBreak || !asked.insert(c).second)
            continue;
        if (!catalogue.FontHasLetter(WORD(c), first.m_FontID))
            return TRUE;
    }
    return FALSE;
}
