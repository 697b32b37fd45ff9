// Embroidery font files, built-in and user: the directory lookup, the letter record (scrambled in
// a built-in font) and the listing of the letter codes. A letter read stores again and reads back
// the same. A user font is also read whole into a font document, which ends with a live current
// letter, and what it stores reads back and stores the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/FontFileLayout.h"

#include "shared/letters/FontFile.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"
#include "fontmaker/model/GlyphwrightDoc.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> StoreWhole(CGlyphwrightDoc& doc) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    const UINT size = UINT(memory.GetLength());
    BYTE* data = memory.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

// FALSE when the file ends early or points beyond its end.
BOOL LoadWhole(CGlyphwrightDoc& doc, std::vector<BYTE> bytes) {
    doc.DeleteContents();
    try {
        CMemFile memory(bytes.data(), UINT(bytes.size()));
        CArchive ar(&memory, CArchive::load);
        doc.Serialize(ar);
        return TRUE;
    } catch (const CException&) {
        doc.OnNewDocument();
        return FALSE;
    }
}

void ReadWholeFont(const std::vector<BYTE>& file) {
    CGlyphwrightDoc doc;
    const BOOL read = LoadWhole(doc, file);
    FUZZ_CHECK(doc.GetCurrentLetter() != nullptr);
    FUZZ_CHECK(doc.GetLetter(doc.GetCurrentCode()) == doc.GetCurrentLetter());
    if (!read)
        return;
    const std::vector<BYTE> stored = StoreWhole(doc);
    CGlyphwrightDoc back;
    FUZZ_CHECK(LoadWhole(back, stored));
    FUZZ_CHECK(StoreWhole(back) == stored);
}

} // namespace

int FuzzFontFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const bool builtIn = input.Byte() % FontFileLayout::kKindCount == 0;
    const BYTE low = input.Byte();
    const WORD code = WORD(low | input.Byte() << 8);
    const auto rest = input.Rest();
    std::vector<BYTE> file(rest.begin(), rest.end());

    if (!builtIn)
        ReadWholeFont(file);

    CWordArray codes;
    {
        CMemFile memory(file.data(), UINT(file.size()));
        fontfile::ReadFontLetterCodes(memory, codes);
    }
    COneLetter letter;
    BOOL read = FALSE;
    {
        CMemFile memory(file.data(), UINT(file.size()));
        CArchive ar(&memory, CArchive::load);
        read = builtIn ? fontfile::LoadVg1Letter(ar, code, letter) : fontfile::LoadVgfLetter(ar, code, letter);
    }
    if (!read) {
        FUZZ_CHECK(letter.GetFigures().empty());
        return 0;
    }
    for (const auto& figure : letter.GetFigures())
        static_cast<CFntPunch&>(*figure).GetPointCount();

    const auto kind = builtIn ? fontfile::Kind::BuiltIn : fontfile::Kind::User;
    std::vector<BYTE> again = fontfile::MakeFontFileBytes(kind, {}, {{code, &letter}});
    COneLetter back;
    CMemFile memory(again.data(), UINT(again.size()));
    CArchive ar(&memory, CArchive::load);
    FUZZ_CHECK(builtIn ? fontfile::LoadVg1Letter(ar, code, back) : fontfile::LoadVgfLetter(ar, code, back));
    FUZZ_CHECK(fontfile::MakeFontFileBytes(kind, {}, {{code, &back}}) == again);
    return 0;
}
