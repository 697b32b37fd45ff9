// Pattern files (".vfp" fills, ".vmp" motifs), which the editor's pattern browser and stamp
// dialog and the pattern maker read from any folder the user picks, in the two profiles of the one
// reader. Whatever is read keeps its coordinates in 0 to 1024, holds no more pieces and points than
// twice the file's characters, a motif is one line reaching far enough to the right, and the
// writer's form of a pattern whose pieces are all filled reads back equal in both profiles.
//
// Input: a choice byte (bit 0: motif, else fill; bit 1: the pattern maker's profile, else the
// editor's), then the file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "stitch/patterns/PatternFile.h"

#include <cstdint>
#include <string>

int FuzzPatternFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int choice = input.Byte();
    const BOOL motif = choice & 1;
    const PatternProfile profile = choice & 2 ? PatternProfile::Maker : PatternProfile::Editor;
    static const std::string path = fuzzfolder::Path() + "/pattern.vfp";
    fuzzfolder::Write("pattern.vfp", input.Rest());
    CTilePat pattern;
    CPatternFile file(profile);
    WORD wordSize = 0;
    int grid = -1, version = 0;
    if (!file.ReadAs(path.c_str(), motif, &pattern, &wordSize, &grid, &version, nullptr)) {
        FUZZ_CHECK(pattern.GetSize() == 0);
        return 0;
    }
    FUZZ_CHECK(grid >= 0);
    if (profile == PatternProfile::Maker)
        FUZZ_CHECK(version == 10000 || version == 30000 || (!motif && version == 20000));
    else
        FUZZ_CHECK(version <= CPatternFile::kMaxVersion);
    size_t items = size_t(pattern.GetSize());
    bool allFilled = true;
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        // The maker drops the pieces no section filled.
        if (piece.GetPolyNum() == 0 && piece.GetType() == PolyTypeLine)
            allFilled = false;
        if (profile == PatternProfile::Maker)
            FUZZ_CHECK(piece.GetPolyNum() > 0 || piece.GetType() != PolyTypeLine);
        for (int l = 0; l < piece.GetPolyNum(); ++l) {
            const CPoints points = piece.GetPolyAt(l);
            items += size_t(points.GetSize());
            for (int i = 0; i < points.GetSize(); ++i) {
                CPoint point;
                points.GetAt(i, &point);
                FUZZ_CHECK(point.x >= 0 && point.x <= CPatternFile::kMaxCoordinate);
                FUZZ_CHECK(point.y >= 0 && point.y <= CPatternFile::kMaxCoordinate);
            }
        }
    }
    // Pieces and points are each held to the characters left where they are announced.
    FUZZ_CHECK(items <= 2 * size);
    if (motif) {
        FUZZ_CHECK(pattern.GetSize() == 1 && pattern.GetAt(0).GetPolyNum() == 1);
        const CPoints line = pattern.GetAt(0).GetPolyAt(0);
        CPoint first, last;
        line.GetAt(0, &first);
        line.GetAt(line.GetSize() - 1, &last);
        FUZZ_CHECK(last.x - first.x >= CPatternFile::kMinMotifReach);
    }
    // The writer puts the lines first; a pattern read in another order, with a piece of no
    // written form, or of areas alone, has no form of its own to come back in.
    bool linesFirst = true, sawArea = false, hasLine = false;
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const bool line = pattern.GetAt(p).GetType() == PolyTypeLine;
        hasLine = hasLine || line;
        linesFirst = linesFirst && !(line && sawArea);
        sawArea = sawArea || !line;
    }
    if (!allFilled || !linesFirst || (!hasLine && pattern.GetSize() > 0) || (motif && sawArea))
        return 0;
    static const std::string again[2] = {fuzzfolder::Path() + "/again.vfp", fuzzfolder::Path() + "/again.vmp"};
    const std::string& out = again[motif ? 1 : 0];
    FUZZ_CHECK(WritePatternFile(pattern, out.c_str(), grid));
    // A size word of 0 stands for the default, which is what comes back.
    CTilePat expected = pattern;
    if (expected.m_wSize == 0)
        expected.m_wSize = motif ? 500 : 750;
    // The editor holds set points to the tile; the maker reads them as written.
    bool setPointsOnTile = true;
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPoint set = pattern.GetAt(p).GetSetPoint();
        setPointsOnTile = setPointsOnTile && set.x >= 0 && set.x <= 1024 && set.y >= 0 && set.y <= 1024;
    }
    for (PatternProfile reading : {PatternProfile::Editor, PatternProfile::Maker}) {
        if (reading == PatternProfile::Editor && !setPointsOnTile)
            continue;
        CTilePat back;
        CPatternFile reader(reading);
        WORD backSize = 0;
        int backGrid = -1;
        FUZZ_CHECK(reader.ReadAs(out.c_str(), motif, &back, &backSize, &backGrid, nullptr, nullptr));
        FUZZ_CHECK(back == expected);
        FUZZ_CHECK(backGrid == grid);
    }
    return 0;
}
