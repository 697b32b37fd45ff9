// Pattern files (".vfp" fills, ".vmp" motifs), which the pattern browser reads from any folder
// the user picks. Whatever is read keeps its coordinates in 0 to 1024, holds no more pieces and
// points than twice the file's characters, a motif is one line reaching far enough to the right, and
// our writer's form of a pattern whose pieces are all filled reads back equal.
//
// Input: a kind byte (even: fill, odd: motif), then the file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "editor/attrrules/sewing/TilePatReader.h"
#include "editor/attrrules/sewing/TilePatWriter.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int kind = input.Byte() % 2 ? CTilePatReader::kMotif : CTilePatReader::kFill;
    static const std::string path = fuzzfolder::Path() + "/pattern.vfp";
    fuzzfolder::Write("pattern.vfp", input.Rest());
    CTilePat pattern;
    CTilePatReader reader;
    if (!reader.Read(path.c_str(), kind, &pattern)) {
        FUZZ_CHECK(pattern.GetSize() == 0);
        return 0;
    }
    size_t items = size_t(pattern.GetSize());
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
        const CPatData& piece = pattern.GetAt(p);
        for (int l = 0; l < piece.GetPolyNum(); ++l) {
            const CPoints points = piece.GetPolyAt(l);
            items += size_t(points.GetSize());
            for (int i = 0; i < points.GetSize(); ++i) {
                CPoint point;
                points.GetAt(i, &point);
                FUZZ_CHECK(point.x >= 0 && point.x <= CTilePatReader::kMaxCoordinate);
                FUZZ_CHECK(point.y >= 0 && point.y <= CTilePatReader::kMaxCoordinate);
            }
        }
    }
    // Pieces and points are each held to the characters left where they are announced.
    FUZZ_CHECK(items <= 2 * size);
    if (kind == CTilePatReader::kMotif) {
        FUZZ_CHECK(pattern.GetSize() == 1 && pattern.GetAt(0).GetPolyNum() == 1);
        const CPoints line = pattern.GetAt(0).GetPolyAt(0);
        CPoint first, last;
        line.GetAt(0, &first);
        line.GetAt(line.GetSize() - 1, &last);
        FUZZ_CHECK(last.x - first.x >= CTilePatReader::kMinMotifReach);
    }
    // A piece the count announces but no section fills has no written form of its own.
    for (INT_PTR p = 0; p < pattern.GetSize(); ++p)
        if (pattern.GetAt(p).GetPolyNum() == 0)
            return 0;
    static const std::string again = fuzzfolder::Path() + "/again.vfp";
    TilePatWriter::Write(again.c_str(), pattern, kind);
    CTilePat back;
    FUZZ_CHECK(reader.Read(again.c_str(), kind, &back));
    FUZZ_CHECK(back == pattern);
    return 0;
}
