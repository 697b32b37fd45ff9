// The built-in embroidery fonts: which free font each is made from and how, and the making of one
// letter: the source glyph traced into satin columns (or cut into fill blocks), in letter units
// (the source's cap height spanning the cell 300..600, baseline 600, left edge 300). The build's
// font generator writes them into the programs' "Font" folder; the tests check what it wrote.
#pragma once

#include "shared/letters/OneLetter.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "geometry/FPoint.h"
#include "stitch/model/Sew.h"

#include <QRawFont>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace builtinfonts {

// The height of a font's sample picture: no more than a row of the ribbon's font list.
constexpr int kSamplePictureHeight = 20;

enum class LetterKind : uint16_t {
    Satin = 0,    // one satin column a stroke; the branching library routes them
    Fill = 1,     // the glyph's region cut into blocks, in the divider's order
    Small = 2,    // satin columns in sewing order, joined by runs
    Monogram = 3, // satin capitals, each at its three positions
};

struct FontSpec {
    int id;
    const char* file;       // in "Font"
    LetterKind kind;
    const char* source;     // the source font's file
    const char* sourceName; // its family and style, for the README and the figures
    const char* licence;    // the file of its licence text
};

// The eight fonts, in id order.
const std::vector<FontSpec>& FontSet();
const FontSpec* FindFont(int id);

// The codes a text or small font holds (where the source has them): the two spaces, 0x21 to
// 0x7E, 0xA1 to 0xFF and the quotes, dashes and euro sign; a monogram font: 'A' to 'Z' at the
// base, base + 32 and base + 64.
std::vector<WORD> CodesOf(const FontSpec& font);
// The character a code is made from (a monogram position shows its capital).
char16_t SourceCharacter(const FontSpec& font, WORD code);

class SourceFace {
public:
    explicit SourceFace(const FontSpec& font);
    bool Ok() const { return m_ok; }
    // Letter units per unit of the face.
    double Scale() const { return m_scale; }
    const glyphtrace::FaceTables& Tables() const { return m_tables; }
    // The glyph at the face's em, in its units; nothing when the face does not map the character.
    std::optional<glyphtrace::Outline> Outline(char16_t character) const;
    // The glyph's contours in letter units, flattened.
    std::vector<std::vector<CFPoint>> GlyphInLetterUnits(char16_t character) const;
    // The advance in letter units.
    int Advance(char16_t character) const;
    // A hash of the source file's bytes, for the font file's revision.
    uint64_t Hash() const { return m_hash; }

private:
    QRawFont m_face;
    glyphtrace::FaceTables m_tables;
    double m_scale = 1;
    uint64_t m_hash = 0;
    bool m_ok = false;
};

// The stitch segments of a letter in letter units: satin columns (and runs between them in a
// small font) as the glyph converter pairs and scales them, the rungs that would cross their
// neighbours or a rail, or have no length, left out. Nothing when the glyph cannot be traced.
std::optional<CSew> SatinSegments(const FontSpec& font, const SourceFace& face, char16_t character,
                                  double rasterCapPixels = 200);

// The letter of a code: satin columns one block each (runs as runs in a small font), or fill
// blocks. Nothing when the source lacks the glyph. The spaces are shapes without figures.
std::optional<COneLetter> MakeLetter(const FontSpec& font, const SourceFace& face, WORD code);

// The satin columns of a letter shape as rung pairs, for the quality figures.
CSew SegmentsOfShape(const COneLetter& shape);

} // namespace builtinfonts
