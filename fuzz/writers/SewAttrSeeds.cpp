// Seeds of the attribute panes' readers: pattern files as our writer writes them, user set files
// as the set dialog writes them, and thread pictures as the build writes them.
#include "fuzz/writers/Seeds.h"

#include "editor/model/attrrules/colours/ThreadPictureSet.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrrules/sewing/UserSetFile.h"

#include "editor/model/attrsets/AttrSetWriter.h"

#include "stitch/patterns/PatternFile.h"

namespace {

CTilePat SeedMotifPattern() {
    CPoints line = Points({{0, 512}, {256, 300}, {768, 700}, {1024, 512}});
    CTilePat pattern;
    pattern.m_wSize = 480;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

CTilePat SeedFillPattern() {
    CTilePat pattern;
    pattern.m_wSize = 760;
    CPoints stroke = Points({{0, 0}, {1024, 1024}});
    CPatData line(PolyTypeLine, &stroke, CPoint(0, 0));
    pattern.Add(line);
    CArray<CPoints, CPoints&> rings;
    CPoints outer = Points({{100, 100}, {900, 100}, {500, 800}});
    CPoints hole = Points({{400, 300}, {600, 300}, {500, 500}});
    rings.Add(outer);
    rings.Add(hole);
    CPatData area(PolyTypeArea2, &rings, CPoint(500, 400));
    pattern.Add(area);
    return pattern;
}

} // namespace

SeedList PatternFileSeeds() {
    // Choice bit 1: the pattern maker's profile.
    return {{"fill", Compose({0}, TextBytes(PatternFileBytes(SeedFillPattern(), FALSE)))},
            {"motif", Compose({1}, TextBytes(PatternFileBytes(SeedMotifPattern(), TRUE)))},
            {"maker-fill", Compose({2}, TextBytes(PatternFileBytes(SeedFillPattern(), FALSE, 2)))},
            {"maker-motif", Compose({3}, TextBytes(PatternFileBytes(SeedMotifPattern(), TRUE, 3)))},
            {"old-version",
             Compose({0}, TextBytes("@VERSION 20000\n@SYSENV 1\n@TILE 1\n@TILELINE 0 2 0 0 1024 0\n"))}};
}

// A file of two sets: the first with the special forms (patterns, lists, twins, run times), the
// second with a few numbers; a comment and an empty line between them.
SeedList PaneAttributeSetsSeeds() {
    CSewAttrSet specialSet;
    specialSet.Pattern(*FindAttrSetKey("PathLineMotifPat")) = SeedMotifPattern();
    specialSet.SetNumber(*FindAttrSetKey("TextRegionUndersewType"), 4);
    specialSet.Gradation().SetParameterNum(2);
    specialSet.WordList(*FindAttrSetKey("PunchBlockFeatherTopPat")).SetSize(2);
    std::string text = "2\n1,Mine\n2,Other\n<1>\n";
    for (const AttrSetKey& key : AttrSetKeys()) {
        const bool list = !key.isNumber() && !key.isInch();
        const bool special = key.attr < 0 || key.flags || key.form == AttrSetForm::TwinV8 ||
                             (list && (key.cls == AttrSetClass::Path || key.form == AttrSetForm::Words));
        if (special)
            text += CAttrSetWriter::KeyLine(key, specialSet) + "\n";
    }
    text += "/ a comment\n\n<2>\n";
    for (const char* line : {"PathLineRunTime=9", "PathLineStemAngle=60", "TextLineRunTime=3"})
        text += std::string(line) + "\n";
    return {{"pane", Compose({1}, TextBytes(text))}, {"tracing", Compose({0x81}, TextBytes(text))}};
}

// A digit glyph and a brand picture as the build writes them, and a picture cut short.
SeedList ThreadPicturesSeeds() {
    CThreadPictureSet::Pixels glyph(11, std::vector<bool>(7, false));
    for (int y = 0; y < 11; ++y)
        glyph[size_t(y)][size_t(y % 7)] = true;
    CThreadPictureSet::Pixels picture(24, std::vector<bool>(48, false));
    for (int x = 0; x < 48; ++x)
        picture[0][size_t(x)] = picture[23][size_t(x)] = true;
    const SeedBytes pictureBytes = CThreadPictureSet::FormatBitmap(picture);
    return {{"glyph", Compose({0}, CThreadPictureSet::FormatBitmap(glyph))},
            {"picture", Compose({1}, pictureBytes)},
            {"short-picture", Compose({1}, SeedBytes(pictureBytes.begin(), pictureBytes.end() - 9))}};
}
