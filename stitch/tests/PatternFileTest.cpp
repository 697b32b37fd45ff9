// The pattern files: the writer's exact bytes, what the pattern maker's profile accepts and
// refuses, what it tells its document, and every file the writer makes read in both profiles.
#include "stitch/patterns/PatternFile.h"
#include "stitch/patterns/PatternFolders.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Builds one PolyTypeLine piece per inner list, each a single polyline with set point (0, 0). The
// size defaults to 0, not to the 750 of a new CTilePat: with 0 the writer leaves out the size
// word, while a size such as 640 brings version 30000.
CTilePat TileLines(std::initializer_list<std::vector<CPoint>> lines, WORD size = 0) {
    CTilePat pattern;
    pattern.m_wSize = size;
    for (const auto& line : lines) {
        CPoints points;
        for (CPoint p : line)
            points.Add(p);
        CPatData piece(PolyTypeLine, &points, CPoint(0, 0));
        pattern.Add(piece);
    }
    return pattern;
}

// Appends all rings as one piece, so they share the kind and the set point. In @TILEAREA the kind
// is the second number, 0 for PolyTypeArea and 1 for PolyTypeArea2; the set point, the ring count
// and the rings follow.
void AddArea(CTilePat& pattern, POLY_TYPE kind, std::initializer_list<std::vector<CPoint>> rings, CPoint set) {
    CArray<CPoints, CPoints&> polygons;
    for (const auto& ring : rings) {
        CPoints points;
        for (CPoint p : ring)
            points.Add(p);
        polygons.Add(points);
    }
    CPatData piece(kind, &polygons, set);
    pattern.Add(piece);
}

struct PatternFileTest : ::testing::Test {
    PatternFileTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "patternfileXXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the
        // real path only after the call. A null result leaves dir empty.
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~PatternFileTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string Put(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    struct Read {
        BOOL ok = FALSE;
        CTilePat pattern;
        WORD size = 0;
        int grid = -1;
        int version = 0;
    };
    Read MakerRead(const std::string& path) {
        Read r;
        CPatternFile file;
        r.ok = ReadPatternFile(path.c_str(), file, &r.pattern, &r.size, &r.grid, &r.version, nullptr);
        return r;
    }
    std::string dir;
};

} // namespace

// The version follows from the content: 10000 for lines alone with size 0, 20000 for size 0 with
// an area, 30000 when there is a size. The fill of size 1000 therefore gets "@SYSENV 1000" and its
// grid 2 on the next line, while size 0 leaves just the grid. A fill without pieces has no @TILE
// section.
TEST_F(PatternFileTest, WriterBytes) {
    struct Case {
        const char* what;
        const char* name;
        CTilePat pattern;
        int grid;
        const char* bytes;
    };
    CTilePat withArea = TileLines({{{0, 0}, {1024, 0}}});
    AddArea(withArea, PolyTypeArea2, {{{0, 0}, {10, 0}, {0, 10}}}, CPoint(3, 3));
    CTilePat areaFirst;
    areaFirst.m_wSize = 0;
    AddArea(areaFirst, PolyTypeArea, {{{1, 1}, {9, 1}, {1, 9}}}, CPoint(2, 2));
    CTilePat line = TileLines({{{0, 5}, {5, 5}}});
    areaFirst.Add(line.GetAt(0));
    const Case cases[] = {
        {"a new motif", "m.vmp", TileLines({{{0, 512}, {1024, 512}}}), 1,
         "@VERSION 10000\r\n\r\n@SYSENV 1\r\n@LINE 2 0 512 1024 512\r\n"},
        {"a fill of size 1000", "f.vfp", TileLines({{{0, 0}, {1024, 1024}}}, 1000), 2,
         "@VERSION 30000\r\n\r\n@SYSENV 1000\r\n 2\r\n@TILE 1\r\n@TILELINE 0 2 0 0 1024 1024\r\n"},
        {"a fill with an area", "a.vfp", withArea, 0,
         "@VERSION 20000\r\n\r\n@SYSENV 0\r\n@TILE 2\r\n@TILELINE 0 2 0 0 1024 0\r\n"
         "@TILEAREA 1 1 3 3 1 3 0 0 10 0 0 10\r\n"},
        {"lines are numbered before areas", "b.vfp", areaFirst, 3,
         "@VERSION 20000\r\n\r\n@SYSENV 3\r\n@TILE 2\r\n@TILELINE 0 2 0 5 5 5\r\n"
         "@TILEAREA 1 0 2 2 1 3 1 1 9 1 1 9\r\n"},
        {"an empty fill", "e.vfp", CTilePat(), 1, "@VERSION 30000\r\n\r\n@SYSENV 750\r\n 1\r\n"},
        {"the size word of a motif", "s.VMP", TileLines({{{0, 512}, {1024, 512}}}, 640), 1,
         "@VERSION 30000\r\n\r\n@SYSENV 640\r\n 1\r\n@LINE 2 0 512 1024 512\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        ASSERT_TRUE(WritePatternFile(c.pattern, path.c_str(), c.grid)) << c.what;
        EXPECT_EQ(Bytes(path), c.bytes) << c.what;
        // The text built in memory must equal the file. It takes a motif flag instead of a path;
        // "s.VMP" shows that the extension counts in upper case too.
        EXPECT_EQ(PatternFileBytes(c.pattern, IsMotifPatternPath(c.name), c.grid), c.bytes) << c.what;
    }
}

TEST_F(PatternFileTest, LongSectionsContinueWithBackslashes) {
    std::vector<CPoint> points;
    // Coordinates stay within 0 to 1024 but are long to write: x runs from 1000 to 1024, y from
    // 1024 down to 985. With their spaces the 40 points need about 385 characters, so at 130 a
    // line the section must continue at least twice.
    for (int i = 0; i < 40; ++i)
        points.push_back(CPoint(1000 + i % 25, 1024 - i));
    CTilePat pattern = TileLines({points}, 812);
    const std::string path = dir + "/long.vfp";
    ASSERT_TRUE(WritePatternFile(pattern, path.c_str(), 1));
    const std::string bytes = Bytes(path);
    std::istringstream lines(bytes);
    std::string line;
    int continued = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size() + 1, 130u) << line;
        ASSERT_FALSE(line.empty() || line.back() != '\r');
        // The blank line after @VERSION is a lone carriage return here, so the length check keeps
        // size() - 2 from wrapping around. A continued line has its backslash directly before the
        // carriage return.
        if (line.size() >= 2 && line[line.size() - 2] == '\\')
            ++continued;
    }
    EXPECT_GE(continued, 2);
    const Read maker = MakerRead(path);
    ASSERT_TRUE(maker.ok);
    EXPECT_EQ(maker.pattern, pattern);
    CTilePat editor;
    ASSERT_TRUE(CTilePatReader().Read(path.c_str(), CTilePatReader::kFill, &editor));
    EXPECT_EQ(editor, pattern);
}

// A pattern with areas but no line cannot be written, whereas an empty fill can. The refusal shows
// as FALSE from the file writer and as an empty string from PatternFileBytes.
TEST_F(PatternFileTest, AreasWithoutLinesHaveNoFile) {
    CTilePat areas;
    AddArea(areas, PolyTypeArea, {{{1, 1}, {9, 1}, {1, 9}}}, CPoint(2, 2));
    const std::string path = Put("areas.vfp", "before");
    EXPECT_FALSE(WritePatternFile(areas, path.c_str(), 1));
    // The previous file is kept whole.
    EXPECT_EQ(Bytes(path), "before");
    EXPECT_EQ(PatternFileBytes(areas, FALSE), "");
}

// Paired rows mark a limit: coordinate 1024 passes and 1025 fails; a motif from x 100 to 356 spans
// 256 and passes, to 355 it spans 255 and fails. The version is checked for refused files as well:
// 12 is told as 12, a keyword without a number as -1, and a file without the keyword leaves 30000.
// Set points are not held to the tile, as -9 and 2000 show.
TEST_F(PatternFileTest, MakerProfile) {
    struct Case {
        const char* what;
        const char* name;
        const char* text;
        bool ok;
        int version;
    } cases[] = {
        {"coordinate 1024", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 2 0 0 1024 1024", true, 10000},
        {"coordinate 1025", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 2 0 0 1025 0", false, 10000},
        {"coordinate -1", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 2 0 -1 0 0", false, 10000},
        {"leading zeros", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 2 007 0 1024 0", true, 10000},
        {"two zeros are no number", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 2 00 0 1024 0", false, 10000},
        {"a motif reaching 256", "m.vmp", "@VERSION 10000 @LINE 2 100 512 356 512", true, 10000},
        {"a motif reaching 255", "m.vmp", "@VERSION 10000 @LINE 2 100 512 355 512", false, 10000},
        {"a motif going left", "m.vmp", "@VERSION 10000 @LINE 2 400 512 100 512", false, 10000},
        {"20000 in a motif", "m.vmp", "@VERSION 20000 @LINE 2 0 512 1024 512", false, 20000},
        {"20000 in a fill", "a.vfp", "@VERSION 20000 @TILE 0", true, 20000},
        {"40000 in a fill", "a.vfp", "@VERSION 40000 @TILE 0", false, 40000},
        {"40000 in a motif", "m.vmp", "@VERSION 40000 @LINE 2 0 512 1024 512", false, 40000},
        {"12 is no version", "a.vfp", "@VERSION 12 @TILE 0", false, 12},
        {"no version number", "a.vfp", "@VERSION", false, -1},
        {"no version", "a.vfp", "@TILE 0", false, 30000},
        {"TILELINE before TILE", "a.vfp", "@VERSION 10000 @TILELINE 0 2 0 0 10 10 @TILE 1", false, 10000},
        {"an upper-case .VMP is a motif", "M.VMP", "@VERSION 10000 @LINE 2 0 512 1024 512", true, 10000},
        {"a motif keyword in a fill", "a.vfp", "@VERSION 10000 @LINE 2 0 512 1024 512", false, 10000},
        {"a fill keyword in a motif", "m.vmp", "@VERSION 10000 @TILE 1", false, 10000},
        {"a path without extension is a fill", "plain", "@VERSION 20000 @TILE 0", true, 20000},
        {"a negative grid", "a.vfp", "@VERSION 10000 @SYSENV -1 @TILE 0", false, 10000},
        {"a negative piece count", "a.vfp", "@VERSION 10000 @TILE -1", false, 10000},
        {"a negative index", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE -1 2 0 0 5 5", false, 10000},
        {"a count the file cannot hold", "a.vfp", "@VERSION 10000 @TILE 1 @TILELINE 0 900000000 1 1", false, 10000},
        {"a byte 255 ends the file", "a.vfp", "@VERSION 10000 @TILE 1 \xff @TILEAREA", true, 10000},
        {"a set point off the tile", "a.vfp", "@VERSION 10000 @TILE 2 @TILELINE 0 2 0 0 5 5 @TILEAREA 1 0 -9 2000 0",
         true, 10000},
    };
    for (const Case& c : cases) {
        // The name is part of the case, since its extension decides between motif and fill. Rows
        // sharing a name overwrite the file just before it is read.
        const Read r = MakerRead(Put(c.name, c.text));
        EXPECT_EQ(bool(r.ok), c.ok) << c.what;
        EXPECT_EQ(r.version, c.version) << c.what;
    }
    // A file that cannot be opened: the version stays the current one and the cause is told.
    CPatternFile file;
    CTilePat pattern;
    // Starts at 0, so the 30000 expected below proves that the reader sets the version even when
    // the open fails.
    int version = 0;
    CFileException error;
    EXPECT_FALSE(ReadPatternFile((dir + "/missing.vfp").c_str(), file, &pattern, nullptr, nullptr, &version, &error));
    EXPECT_EQ(version, 30000);
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(PatternFileTest, MakerValuesAndPieces) {
    // Without SYSENV: the defaults and grid 1.
    Read r = MakerRead(Put("n.vfp", "@VERSION 10000 @TILE 0"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size, 750);
    EXPECT_EQ(r.grid, 1);
    r = MakerRead(Put("n.vmp", "@VERSION 30000 @LINE 2 0 512 1024 512"));
    ASSERT_TRUE(r.ok);
    // A motif falls back to 500, not to a fill's 750. Version 30000 allows a size word but does
    // not demand one.
    EXPECT_EQ(r.size, 500);
    // The grid is told as written; the document holds it to 0 to 3.
    r = MakerRead(Put("g.vfp", "@VERSION 30000 @SYSENV 1000 7 @TILE 0"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size, 1000);
    EXPECT_EQ(r.grid, 7);
    // Versions below 30000 carry no size word: the next number is the grid.
    r = MakerRead(Put("o.vfp", "@VERSION 20000 @SYSENV 2 @TILE 0"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.size, 750);
    EXPECT_EQ(r.grid, 2);
    // A piece the count announces but no section fills is dropped.
    r = MakerRead(Put("u.vfp", "@VERSION 10000 @TILE 3 @TILEAREA 2 1 4 5 1 3 0 0 100 0 0 100 @TILELINE 0 2 1 2 3 4"));
    ASSERT_TRUE(r.ok);
    // Of the indices 0 to 2 the sections fill 2 and then 0. Dropping index 1 closes the gap, so
    // the area announced as 2 lands at position 1; the index sets the order, not the section's
    // place in the file.
    ASSERT_EQ(r.pattern.GetSize(), 2);
    EXPECT_EQ(r.pattern.GetAt(0).GetType(), PolyTypeLine);
    EXPECT_EQ(r.pattern.GetAt(1).GetType(), PolyTypeArea2);
    EXPECT_EQ(r.pattern.GetAt(1).GetSetPoint(), CPoint(4, 5));
    // The editor keeps the announced piece, empty.
    CTilePat editor;
    ASSERT_TRUE(CTilePatReader().Read((dir + "/u.vfp").c_str(), CTilePatReader::kFill, &editor));
    EXPECT_EQ(editor.GetSize(), 3);
    EXPECT_EQ(editor.GetAt(1).GetPolyNum(), 0);
}

// Every file the writer makes reads back equal in both profiles.
TEST_F(PatternFileTest, WrittenFilesReadInBothProfiles) {
    // The lines come before the areas because the writer numbers lines first; in another order the
    // pattern read back would not equal this one.
    CTilePat fill = TileLines({{{0, 0}, {1024, 512}}, {{5, 5}, {6, 6}, {7, 9}}}, 812);
    AddArea(fill, PolyTypeArea, {{{0, 0}, {512, 0}, {256, 400}}, {{100, 50}, {200, 50}, {150, 90}}}, CPoint(256, 100));
    AddArea(fill, PolyTypeArea2, {{{600, 600}, {700, 600}, {650, 700}}}, CPoint(650, 650));
    struct Case {
        const char* name;
        CTilePat pattern;
        WORD size;
    } cases[] = {
        {"f.vfp", fill, 812},
        {"d.vfp", TileLines({{{0, 0}, {10, 10}}}), 750},
        {"e.vfp", CTilePat(), 750},
        {"m.vmp", TileLines({{{0, 512}, {300, 100}, {1024, 512}}}), 500},
    };
    // CTilePat() starts at 750, which would be written out. With 0 the file has no size word, and
    // the 750 expected comes from the reader's default.
    cases[2].pattern.m_wSize = 0;
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        ASSERT_TRUE(WritePatternFile(c.pattern, path.c_str(), 2)) << c.name;
        CTilePat expected = c.pattern;
        expected.m_wSize = c.size;
        const Read maker = MakerRead(path);
        ASSERT_TRUE(maker.ok) << c.name;
        EXPECT_EQ(maker.pattern, expected) << c.name;
        EXPECT_EQ(maker.size, c.size) << c.name;
        EXPECT_EQ(maker.grid, 2) << c.name;
        CTilePat editor;
        // The editor's reader is told the kind by its caller, whereas ReadPatternFile takes it
        // from the path.
        ASSERT_TRUE(CTilePatReader().Read(path.c_str(), IsMotifPatternPath(c.name) ? 1 : 0, &editor)) << c.name;
        EXPECT_EQ(editor, expected) << c.name;
    }
}

// StartFolder prefers the user's folder only once it holds a pattern file. The steps share one
// directory tree and must keep their order, since each builds on what the earlier ones left.
TEST_F(PatternFileTest, PatternFolders) {
    const CString install = CString((dir + "/install").c_str()), user = CString((dir + "/user").c_str());
    std::filesystem::create_directories(dir + "/install/Pattern");
    // No user folder yet: the installation's.
    EXPECT_EQ(patternfolders::StartFolder(install, user), install + "/Pattern");
    // Made at first use, for the user alone.
    std::filesystem::create_directories(dir + "/user");
    ASSERT_EQ(patternfolders::MakeUserPatternFolder(user), user + "/Pattern");
    // Masking with perms::all drops set-ID and sticky bits, which a parent directory may pass on,
    // and compares just the access bits with 0700.
    EXPECT_EQ(std::filesystem::status(dir + "/user/Pattern").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(patternfolders::MakeUserPatternFolder(user), user + "/Pattern"); // there already
    // Empty, or holding other files, it is passed over; a pattern file makes it the start.
    Put("user/Pattern/notes.txt", "x");
    std::filesystem::create_directories(dir + "/user/Pattern/folder.vfp");
    EXPECT_EQ(patternfolders::StartFolder(install, user), install + "/Pattern");
    // The upper-case extension counts, and a lone version section is content enough.
    Put("user/Pattern/Mine.VMP", "@VERSION 10000");
    EXPECT_EQ(patternfolders::StartFolder(install, user), user + "/Pattern");
    // An empty user path gives the installation's folder although the user's now holds a pattern.
    EXPECT_EQ(patternfolders::StartFolder(install, CString()), install + "/Pattern");
}
