// The pattern file reader: what it accepts and what it refuses, and our writer's files read back.
#include "editor/model/attrrules/sewing/TilePatReader.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// The folder name carries the process id, so test processes running side by side do not share
// files. Tests within one process run in turn and reuse the name, which works because each fixture
// removes the folder when it ends.
struct PatternFiles : ::testing::Test {
    // The member initializer of dir has already run when this body starts, although dir is
    // declared further down.
    PatternFiles() { std::filesystem::create_directories(dir); }
    ~PatternFiles() override { std::filesystem::remove_all(dir); }
    // The file read as the kind; *pattern holds what was read.
    bool Read(const std::string& text, int kind, CTilePat* pattern = nullptr) {
        const std::string path = (dir / "p.vfp").string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the reader opens the path. Binary mode keeps line ends and control characters as
        // the test gives them.
        std::ofstream(path, std::ios::binary) << text;
        CTilePat read;
        CTilePatReader reader;
        const bool ok = reader.Read(path.c_str(), kind, &read) != FALSE;
        // The copy is made after a refused read too, so a caller must check the result before
        // trusting *pattern.
        if (pattern)
            *pattern = read;
        return ok;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-patterns-" + std::to_string(::getpid()));
};

constexpr int kFill = CTilePatReader::kFill;
constexpr int kMotif = CTilePatReader::kMotif;

} // namespace

// The limits are tested in pairs: version 30000 passes and 30001 fails, coordinate 1024 passes and
// 1025 fails. The motif from x 10 to 266 spans 256 and passes, while 10 to 265 spans 255 and
// fails. In the backslash row the hidden TILELINE announces two points but gives one; were it
// read, the file would be refused.
TEST_F(PatternFiles, Fixtures) {
    struct Case {
        const char* what;
        const char* text;
        int kind;
        bool read;
    } cases[] = {
        {"version 30001", "@VERSION 30001\n@TILE 0\n", kFill, false},
        {"version 30000", "@VERSION 30000\n@TILE 0\n", kFill, true},
        {"a version that is no number", "@VERSION abc\n@TILE 0\n", kFill, true},
        {"sections before VERSION are passed", "@FOO 1 @TILE 9 @VERSION 1 @TILE 0", kFill, true},
        {"no VERSION", "@TILE 0\n", kFill, false},
        {"a second VERSION", "@VERSION 1 @VERSION 1", kFill, false},
        {"an unknown section", "@VERSION 1 @TILES 1", kFill, false},
        {"names are case-sensitive", "@VERSION 1 @tile 1", kFill, false},
        {"coordinate 1024", "@VERSION 1 @TILE 1 @TILELINE 0 2 0 0 1024 1024", kFill, true},
        {"coordinate 1025", "@VERSION 1 @TILE 1 @TILELINE 0 2 0 0 1025 0", kFill, false},
        {"coordinate -1", "@VERSION 1 @TILE 1 @TILELINE 0 2 0 -1 0 0", kFill, false},
        {"TILELINE before TILE", "@VERSION 1 @TILELINE 0 2 0 0 10 10 @TILE 1", kFill, false},
        {"a negative piece count", "@VERSION 1 @TILE -2", kFill, false},
        {"a negative point count", "@VERSION 1 @TILE 1 @TILELINE 0 -2", kFill, false},
        {"a negative polygon count", "@VERSION 1 @TILE 1 @TILEAREA 0 0 5 5 -1", kFill, false},
        {"a negative index", "@VERSION 1 @TILE 1 @TILELINE -1 0", kFill, false},
        {"an index past the count", "@VERSION 1 @TILE 1 @TILELINE 1 0", kFill, false},
        {"a count the file cannot hold", "@VERSION 1 @TILE 1 @TILELINE 0 900000000 1 1", kFill, false},
        {"a piece count the file cannot hold", "@VERSION 1 @TILE 2000000000", kFill, false},
        {"points that end early", "@VERSION 1 @TILE 1 @TILELINE 0 3 1 1 2 2", kFill, false},
        {"LINE in a fill", "@VERSION 1 @LINE 2 0 0 300 0", kFill, false},
        {"TILE in a motif", "@VERSION 1 @TILE 1", kMotif, false},
        {"a motif reaching 256", "@VERSION 1 @LINE 2 10 500 266 500", kMotif, true},
        {"a motif reaching 255", "@VERSION 1 @LINE 2 10 500 265 500", kMotif, false},
        {"a motif of one point", "@VERSION 1 @LINE 1 10 500", kMotif, false},
        {"a motif without line", "@VERSION 1", kMotif, false},
        {"a negative size", "@VERSION 30000 @SYSENV -1 0 @TILE 0", kFill, false},
        {"a size past 16 bits", "@VERSION 30000 @SYSENV 65536 0 @TILE 0", kFill, false},
        {"a negative second number", "@VERSION 20000 @SYSENV -1 @TILE 0", kFill, false},
        {"numbers of two zeros", "@VERSION 1 @TILE 00", kFill, false},
        {"a backslash hides its line", "@VERSION 1 @TILE 1 \\ @TILELINE 0 2 0 0\n@TILELINE 0 1 5 5", kFill,
         true},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and c.what tells
    // which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text, c.kind), c.read) << c.what;
}

// At version 30000 the first SYSENV number is the size, and a 0 there is kept rather than replaced
// by the default. At version 20000 the single number is not taken as the size. Where no size is
// given, a fill gets 750 and a motif 500.
TEST_F(PatternFiles, SizeValues) {
    struct Case {
        const char* text;
        int kind;
        WORD size;
    } cases[] = {
        {"@VERSION 30000 @SYSENV 0 1 @TILE 0", kFill, 0},
        {"@VERSION 20000 @SYSENV 1 @TILE 0", kFill, 750},
        {"@VERSION 30000 @TILE 0", kFill, 750},
        {"@VERSION 30000 @SYSENV 620 3 @LINE 2 0 0 300 0", kMotif, 620},
        {"@VERSION 12 @LINE 2 0 0 300 0", kMotif, 500},
    };
    for (const Case& c : cases) {
        CTilePat pattern;
        ASSERT_TRUE(Read(c.text, c.kind, &pattern)) << c.text;
        EXPECT_EQ(pattern.m_wSize, c.size) << c.text;
    }
}

// TILE 3 makes three pieces, which the later sections fill by index in any order. TILEAREA 2 1 4 5
// 2 means piece 2, kind 1 (PolyTypeArea2), set point (4, 5) and two polygons. Each polygon then
// starts with its own point count: 3 for the triangle, 1 for the point (7, 7).
TEST_F(PatternFiles, PiecesAsRead) {
    CTilePat pattern;
    ASSERT_TRUE(Read("@VERSION 30000 @SYSENV 700 0 @TILE 3\n"
                     "@TILEAREA 2 1 4 5 2 3 0 0 100 0 0 100 1 7 7\n"
                     "@TILELINE 0 2 1 2 3 4\n",
                     kFill, &pattern));
    // The count is asserted first because the GetAt calls below rely on indexes 0 to 2.
    ASSERT_EQ(pattern.GetSize(), 3);
    EXPECT_EQ(pattern.GetAt(0), LinePattern(1, 2, 3, 4).GetAt(0));
    EXPECT_EQ(pattern.GetAt(1).GetPolyNum(), 0); // announced, never filled
    EXPECT_EQ(pattern.GetAt(2).GetType(), PolyTypeArea2);
    EXPECT_EQ(pattern.GetAt(2).GetPolyNum(), 2);
    EXPECT_EQ(pattern.GetAt(2).GetSetPoint(), CPoint(4, 5));
    // A second LINE replaces the motif's first.
    ASSERT_TRUE(Read("@VERSION 1 @LINE 2 0 0 300 0 @LINE 2 0 9 400 9", kMotif, &pattern));
    EXPECT_EQ(pattern, LinePattern(0, 9, 400, 9, 500));
}

// Tokens are cut to 31 characters; lines come in pieces of 130 characters, which do not split
// tokens; control characters and codes above 122 separate tokens.
TEST_F(PatternFiles, Tokens) {
    CTilePat pattern;
    // Even after the cut, 31 sevens are far above the coordinate limit of 1024, so the file is
    // refused.
    ASSERT_TRUE(Read("@VERSION 1 @TILE 1 @TILELINE 0 1 " + std::string(40, '7') + " 5", kFill) == false);
    ASSERT_TRUE(Read("@VERSION 1 @TILE 1 @TILELINE 0 1 0000000000000000000000000000005 5", kFill, &pattern));
    // "12" straddles the end of the first 130-character piece.
    const std::string prefix = "@VERSION 1 @TILE 1 @TILELINE 0 1";
    // The blanks fill the line up to 129 characters, so the 1 is character 130 and the 2 is
    // character 131. If the piece boundary split the token, the point would come out as (1, 2)
    // instead of (12, 7).
    const std::string longLine = prefix + std::string(129 - prefix.size(), ' ') + "12 7\n";
    ASSERT_TRUE(Read(longLine, kFill, &pattern));
    CPoint p;
    pattern.GetAt(0).GetPolyAt(0).GetAt(0, &p);
    EXPECT_EQ(p, CPoint(12, 7));
    // The literal is broken after the hex escapes because an escape takes in all hex digits that
    // follow: \x7f and 1 written together would be one escape.
    EXPECT_TRUE(Read("@VERSION\x7f"
                     "1\t@TILE|1~@TILELINE{0\x01"
                     "1\x80"
                     "3 3",
                     kFill));
    // The backtick has code 96, which is not above 122, so it stays part of the name and makes an
    // unknown section.
    EXPECT_FALSE(Read("@VERSION 1 @TILE 1 @TILE`LINE 0 1 3 3", kFill));
}

// What our writer writes, the reader reads back.
TEST_F(PatternFiles, WrittenPatternsReadBack) {
    // The fill holds a line and an area, so both kinds of piece go through the writer and the
    // reader. The line also reaches the highest coordinate allowed, 1024.
    CTilePat fill = LinePattern(0, 0, 1024, 512, 812);
    CArray<CPoints, CPoints&> rings;
    CPoints ring;
    // The ring lists its three corners once, without repeating the first to close it.
    for (CPoint p : {CPoint(0, 0), CPoint(512, 0), CPoint(256, 400)})
        ring.Add(p);
    rings.Add(ring);
    CPatData area(PolyTypeArea, &rings, CPoint(256, 100));
    fill.Add(area);
    const CTilePat motif = LinePattern(0, 512, 1024, 512, 640);
    // The writer gets only the pattern and the path, while the reader must be told the kind.
    for (const auto& [pattern, kind] : {std::pair{fill, kFill}, std::pair{motif, kMotif}}) {
        const std::string path = (dir / (kind == kMotif ? "w.vmp" : "w.vfp")).string();
        ASSERT_TRUE(WritePatternFile(pattern, path.c_str()));
        CTilePat read;
        CTilePatReader reader;
        ASSERT_TRUE(reader.Read(path.c_str(), kind, &read)) << kind;
        EXPECT_EQ(read, pattern) << kind;
    }
    // The reader is called directly here, since the fixture's Read would create the file and pass
    // in a fresh pattern. Starting from a pattern with content shows that a failed open does not
    // clear it.
    CTilePat untouched = LinePattern(1, 1, 2, 2);
    CTilePatReader reader;
    EXPECT_FALSE(reader.Read((dir / "missing.vfp").c_str(), kFill, &untouched));
    EXPECT_EQ(untouched, LinePattern(1, 1, 2, 2));
}
