// Writes the installed default attribute set ("sastd.txt"): set 0 with the table's built-in
// defaults, every key in both units; the region tile patterns of paths, punched blocks, texts and
// monograms are the installation's shipped fill pattern, so that a programmable fill made from
// the installed defaults sews a pattern (the built-in default is empty: a plain satin).
#include "editor/model/attrsets/AttrSetWriter.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/StdioFile.h"

#include <cstdio>
#include <cstring>

namespace {

class CInstalledAttrSet : public CBuiltInAttrSet {
public:
    explicit CInstalledAttrSet(const CTilePat& fill) : m_Fill(fill) {}
    const CTilePat& GetPattern(const AttrSetKey& key) const override {
        const char* const tiles[] = {"PathRegionTilePat", "PunchBlockTilePat", "TextRegionTilePat",
                                     "MonogramRegionTilePat"};
        for (const char* tile : tiles)
            if (std::strcmp(key.key, tile) == 0)
                return m_Fill;
        return CBuiltInAttrSet::GetPattern(key);
    }

private:
    CTilePat m_Fill;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sastd.txt> <fill pattern .vfp>\n", argv[0]);
        return 2;
    }
    try {
        CPatternFile patternFile;
        CTilePat fill;
        WORD size = 0;
        int grid = 1, version = 0;
        CFileException error;
        if (!ReadPatternFile(argv[2], patternFile, &fill, &size, &grid, &version, &error) || fill.GetSize() == 0) {
            std::fprintf(stderr, "%s: no fill pattern\n", argv[2]);
            return 1;
        }
        fill.m_wSize = size;
        CStdioFile file(argv[1], CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        CAttrSetWriter::WriteSet(file, 0, CInstalledAttrSet(fill));
        file.Close();
    } catch (CException& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
