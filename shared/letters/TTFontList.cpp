/*
 * Keeps two name-ordered lists of faces, fills them from Qt's font database and turns characters
 * into code-page bytes for a face. Filling checks a family's glyphs against the letters of each
 * listed character set and adds an entry for every set that passes. Both lists grow through
 * AddFont, which keeps their order. Lookups run Fill first, so the database is read at most once
 * per list object. GetGlyphCode depends on the order of a face's entries, because the first set
 * that converts the character there and back wins.
 */
#include "shared/letters/TTFontList.h"

#include "platform/core/strings/Charset.h"
#include "platform/core/strings/CodePage.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// The character's bytes in the code page of a character set, at most four, zero-filled; what the
// page cannot hold becomes '?', as the system's conversion leaves it.
struct TtfCodeBytes {
    // The zero fill matters: a zero second byte is how the way back recognises a one-byte code.
    BYTE bytes[4] = {};
    UINT codePage = 0;
};

TtfCodeBytes TtfToCodePage(WORD character, BYTE charSet) {
    TtfCodeBytes out;
    out.codePage = CharsetToCodePage(charSet);
    // 0 and 1 stand for the program's own and the console's code page.
    if (out.codePage == 0)
        out.codePage = CodePage::Active();
    else if (out.codePage == 1)
        out.codePage = 437;
    const std::string bytes = CodePage::FromUtf16Lossy(std::u16string(1, char16_t(character)), out.codePage);
    std::memcpy(out.bytes, bytes.data(), std::min<size_t>(bytes.size(), 4));
    return out;
}

// Back from the first two bytes, one character.
bool TtfRoundTrips(const TtfCodeBytes& code, WORD character) {
    // Passing the zero second byte along would add a null character to the text decoded.
    const size_t length = code.bytes[1] == 0 ? 1 : 2;
    const std::u16string back = CodePage::ToUtf16Lossy(
        std::string_view(reinterpret_cast<const char*>(code.bytes), length), code.codePage);
    // A character the page lacks has become '?', which decodes to something else and so fails
    // here.
    return !back.empty() && back[0] == char16_t(character);
}


int CompareFaceNames(const LOGFONTA& a, const LOGFONTA& b) {
    return ::strcasecmp(a.lfFaceName, b.lfFaceName);
}

// The letters a face must map to be listed with a code page: the Latin letters and every letter
// of the page's upper half; for a double-byte page, the letters of its first row of its own
// script, which every font made for the page holds.
std::u16string CodePageLetters(UINT codePage) {
    std::u16string letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        letters += char16_t(c);
        letters += char16_t(c - 'A' + 'a');
    }
    // Candidate codes are gathered as bytes first, since whether a code is assigned and is a
    // letter shows only after decoding.
    std::vector<std::string> codes;
    switch (codePage) {
    case 932:
        for (int b = 0x9F; b <= 0xF1; ++b)
            codes.push_back({char(0x82), char(b)});
        break;
    case 936:
    case 949:
        for (int b = 0xA1; b <= 0xFE; ++b)
            codes.push_back({char(0xB0), char(b)});
        break;
    case 950:
        for (int b = 0x40; b <= 0x7E; ++b)
            codes.push_back({char(0xA4), char(b)});
        break;
    default:
        for (int b = 0x80; b <= 0xFF; ++b)
            codes.push_back({char(b)});
        break;
    }
    for (const std::string& code : codes) {
        const std::optional<std::u16string> text = CodePage::ToUtf16(code, codePage);
        // Unassigned codes, signs and punctuation are skipped, so a face is not turned down for
        // lacking them.
        if (text && text->size() == 1 && QChar((*text)[0]).isLetter())
            letters += (*text)[0];
    }
    return letters;
}

bool MapsAll(const QRawFont& face, const std::u16string& letters) {
    for (const char16_t c : letters)
        if (!face.supportsCharacter(QChar(c)))
            return false;
    return true;
}

} // namespace

// The order counts: Fill adds a face's entries in this sequence, and GetGlyphCode later tries them
// in the same one.
const std::vector<BYTE>& CTTFontList::ListedCharsets() {
    static const std::vector<BYTE> charsets = {ANSI_CHARSET,    EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET,
                                               TURKISH_CHARSET, BALTIC_CHARSET,     HEBREW_CHARSET,  ARABIC_CHARSET,
                                               VIETNAMESE_CHARSET, THAI_CHARSET,    SHIFTJIS_CHARSET, GB2312_CHARSET,
                                               HANGUL_CHARSET,  CHINESEBIG5_CHARSET};
    return charsets;
}

void CTTFontList::AddFont(const LOGFONTA& lf) {
    auto full = m_Full.begin();
    // Going past equal names puts a new entry behind the earlier ones of its face, so a face's
    // character sets stay in the order they were added.
    while (full != m_Full.end() && CompareFaceNames(*full, lf) <= 0)
        ++full;
    m_Full.insert(full, lf);
    if (lf.lfFaceName[0] == '@')
        return;
    auto face = m_Faces.begin();
    for (; face != m_Faces.end(); ++face) {
        const int order = CompareFaceNames(*face, lf);
        // The face list keeps the first entry of a name; later character sets of that face go to
        // the full list alone.
        if (order == 0)
            return;
        if (order > 0)
            break;
    }
    m_Faces.insert(face, lf);
}

void CTTFontList::AddFace(const LOGFONTA& lf) {
    if (std::strncmp(lf.lfFaceName, "MV Face ", 8) == 0)
        return;
    AddFont(lf);
}

WORD CTTFontList::GetGlyphCode(LOGFONTA& lf, WORD character) {
    if (lf.lfCharSet == SYMBOL_CHARSET)
        return character;
    std::vector<LOGFONTA> entries;
    GetLogFontsOfFace(CString(lf.lfFaceName), entries);
    // With no entry the program's own page (that of the default set) is the one tried.
    TtfCodeBytes last = TtfToCodePage(character, DEFAULT_CHARSET);
    // For U+0416 and a face listed with the ANSI set and then the Russian one, page 1252 yields
    // '?' and fails; page 1251 yields the byte 0xC6, which decodes back, and lf takes
    // RUSSIAN_CHARSET.
    for (const LOGFONTA& entry : entries) {
        last = TtfToCodePage(character, entry.lfCharSet);
        if (TtfRoundTrips(last, character)) {
            lf.lfCharSet = entry.lfCharSet;
            return MakeDbcsChar(last.bytes);
        }
    }
    return MakeDbcsChar(last.bytes);
}

void CTTFontList::Fill() {
    if (m_bFilled)
        return;
    // Fonts installed after this point are not picked up by this object. A list constructed as
    // empty starts with the flag set and so never reads the database.
    m_bFilled = true;
    // The letters are worked out once per page here rather than again for every family.
    std::vector<std::pair<BYTE, std::u16string>> pages;
    for (const BYTE charset : ListedCharsets())
        pages.emplace_back(charset, CodePageLetters(CharsetToCodePage(charset)));

    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(u'@') || !QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isBitmapScalable(family))
            continue;
        // A name that does not fit the LOGFONT's face field could not name the face again.
        const std::optional<std::string> name = CodePage::FromUtf16(family.toStdU16String());
        // The size counts bytes, not characters, and must leave room for the closing zero that the
        // copy below includes.
        if (!name || name->empty() || name->size() >= sizeof(LOGFONTA{}.lfFaceName))
            continue;
        LOGFONTA lf{};
        lf.lfWeight = FW_NORMAL;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        std::memcpy(lf.lfFaceName, name->c_str(), name->size() + 1);

        // A symbol family gets a single entry and skips the letter test; GetGlyphCode passes
        // characters of that set through unchanged.
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
            lf.lfCharSet = SYMBOL_CHARSET;
            AddFont(lf);
            continue;
        }
        QFont font(family);
        font.setPixelSize(100);
        const QRawFont raw = QRawFont::fromFont(font);
        // Qt may substitute another font for the one asked for; comparing the names keeps that
        // font's glyph coverage from being credited to this family.
        if (!raw.isValid() || raw.familyName() != family)
            continue;
        // One lf serves for the whole family, with just its character set changing. A family that
        // passes for no page ends up in neither list.
        for (const auto& [charset, letters] : pages) {
            if (!MapsAll(raw, letters))
                continue;
            lf.lfCharSet = charset;
            AddFont(lf);
        }
    }
}

int CTTFontList::GetCount() {
    Fill();
    return int(m_Full.size());
}

CString CTTFontList::GetFaceName(int index) {
    Fill();
    return index >= 0 && index < int(m_Full.size()) ? CString(m_Full[size_t(index)].lfFaceName) : CString();
}

// The pointer leads into the list's own vector, so a later AddFont may leave it dangling; copy the
// entry if it must last.
const LOGFONTA* CTTFontList::FindLogFont(const CString& face) {
    Fill();
    for (const LOGFONTA& lf : m_Full)
        if (face == lf.lfFaceName)
            return &lf;
    return nullptr;
}

const LOGFONTA* CTTFontList::FindFace(const CString& face) {
    Fill();
    for (const LOGFONTA& lf : m_Faces)
        if (face == lf.lfFaceName)
            return &lf;
    return nullptr;
}

// Matches are appended and out is not emptied first, so a caller reusing the vector keeps its
// earlier contents.
void CTTFontList::GetLogFontsOfFace(const CString& face, std::vector<LOGFONTA>& out) {
    Fill();
    for (const LOGFONTA& lf : m_Full)
        if (face == lf.lfFaceName)
            out.push_back(lf);
}

// The "@" name is returned only when such an entry was added to the full list; otherwise the face
// comes back as given.
CString CTTFontList::GetVerticalFace(const CString& face) {
    if (face.IsEmpty() || face[0] == '@')
        return face;
    const CString vertical = CString("@") + face;
    return FindLogFont(vertical) ? vertical : face;
}
