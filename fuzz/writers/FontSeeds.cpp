/*
 * Builds small font files in memory and packs each one as a seed for the font reader. Two letters
 * drawn by hand supply the shapes, and a seed is made in one of two ways: straight through
 * MakeFontFileBytes, or by saving a whole CGlyphwrightDoc into memory. Both ways end in the same
 * layout: one byte for the kind of font (0 built-in, 1 user), the code of the letter to look up as
 * two bytes, low byte first, then the file itself.
 */
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/FontFileLayout.h"

#include "shared/letters/FontFile.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"
#include "fontmaker/model/GlyphwrightDoc.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <cstdlib>

#include <memory>

namespace {

CAnchorPoints FontSeedRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// A letter of a run and a satin column.
COneLetter FontSeedLetter(int right) {
    COneLetter letter;
    letter.m_Right = right;
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    // The run goes up from (350, 580) to (350, 300), and the first rail of the column starts at
    // that same point, so the two segments join without a gap.
    figure.Add(CSewFigSeg(SewFigRun, FontSeedRail({{350, 580}, {350, 300}}), CFntPunch::kFontFigureColor));
    figure.Add(CSewFigSeg(SewFigBlock12, FontSeedRail({{350, 300}, {450, 300}, {540, 320}}),
                          FontSeedRail({{380, 340}, {450, 340}, {520, 350}}), CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    letter.AddFigure(std::move(punch));
    return letter;
}

// The table has four entries whatever code is asked for: two drawn letters, an empty one for 0x20,
// and 'B' with a null letter. The code only picks which entry the seed names; 0x100, for example,
// gives the bytes 0 and 1 after the kind.
SeedBytes FontSeedFile(fontfile::Kind kind, WORD code) {
    const COneLetter a = FontSeedLetter(560), b = FontSeedLetter(620);
    const COneLetter space;
    const auto file = fontfile::MakeFontFileBytes(kind, fontfile::Revision{},
                                                  {{'A', &a}, {0x20, &space}, {'B', nullptr}, {0x100, &b}});
    return Compose({kind == fontfile::Kind::BuiltIn ? 0 : 1, code & 0xFF, code >> 8}, file);
}

// A whole font as the font maker saves it: a new font with a letter "A" and the wide space, in
// either save format.
SeedBytes WholeFontSeed(int format) {
    CGlyphwrightDoc doc;
    doc.OnNewDocument();
    doc.AddLetterCode(CStringW(u"\u3000"));
    COneLetter a = FontSeedLetter(560);
    // The figures are moved into the document, which owns them from here on; the local letter is
    // not usable afterwards.
    for (auto& figure : a.EditFigures())
        doc.GetCurrentLetter()->AddFigure(std::move(figure));
    doc.SetSaveFormat(format);
    CMemFile memory;
    {
        // The archive buffers its output, so it is closed before the length of the memory file is
        // read.
        CArchive ar(&memory, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    const UINT size = UINT(memory.GetLength());
    // Detach hands the buffer to the caller and leaves the memory file empty. The length therefore
    // has to be read first, and the buffer freed here with free once it is copied.
    BYTE* data = memory.Detach();
    std::vector<BYTE> file(data, data + size);
    std::free(data);
    return Compose({1, 'A', 0}, file);
}

} // namespace

SeedList FontFileSeeds() {
    return {
        {"builtin-a", FontSeedFile(fontfile::Kind::BuiltIn, 'A')},
        {"builtin-low-zero", FontSeedFile(fontfile::Kind::BuiltIn, 0x100)},
        {"builtin-no-record", FontSeedFile(fontfile::Kind::BuiltIn, 'B')},
        {"user-a", FontSeedFile(fontfile::Kind::User, 'A')},
        {"user-space", FontSeedFile(fontfile::Kind::User, 0x20)},
        {"user-font-0080", WholeFontSeed(80)},
        {"user-font-0010", WholeFontSeed(70)},
    };
}
