/*
 * Checks reading set files and writing set lines, first with small files made by each test, then
 * with the installed default set. The fixture writes exact bytes to one path and collects the
 * lines the reader passes to its callback. The writer tests compare single key lines, and the last
 * one joins both sides: it reads the installed file and expects, row by row, what the writer gives
 * for the built-in defaults.
 */
#include "editor/model/attrsets/AttrSetFile.h"
#include "editor/model/attrsets/AttrSetWriter.h"

#include "platform/core/files/StdioFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Every write goes to the same path and replaces the file before it. The process id in the folder
// name keeps test processes that run at the same time apart.
struct SetFileFixture : ::testing::Test {
    SetFileFixture() { std::filesystem::create_directories(dir); }
    ~SetFileFixture() override { std::filesystem::remove_all(dir); }
    // Bytes as they stand, line ends included.
    std::string Write(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is used. Binary mode keeps "\r\n" and "\n" as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::vector<std::string> Read(int index, BOOL* found = nullptr) {
        std::vector<std::string> lines;
        // Each line is copied into a string, as the callback gets only a view.
        const BOOL ok = CAttrSetFile::ReadSet(path.c_str(), index,
                                              [&](std::string_view line) { lines.emplace_back(line); });
        if (found)
            *found = ok;
        return lines;
    }
    // Must stay declared before path, which is initialised from it; members are initialised in the
    // order of their declaration.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-attrsets-" + std::to_string(::getpid()));
    const std::string path = (dir / "sastu.txt").string();
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(SetFileFixture, SetsAreFoundByTheirExactName) {
    // The count of 4 covers the four lines after it. "Gamma" has no comma and names no set but
    // still uses up one of them, so "5,Delta" lies past the count.
    Write("4\r\n1,Alpha\r\n2,Beta\r\n3,Alpha\r\nGamma\r\n5,Delta\r\n<1>\r\n");
    const std::pair<const char*, int> cases[] = {
        {"Alpha", 1},                                                      // the first of two
        {"Beta", 2},     {"beta", 0}, {"Beta ", 0}, {"", 0}, {"Gamma", 0}, // no comma: no number
        {"Delta", 0},                                                      // past the count
        {"Standard", 0},                                                   // the default set's own name
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(CAttrSetFile::FindSetIndex(path.c_str(), name, "Standard"), index) << name;
    // A file may list the default set's own name, yet asking for it still gives 0. Only the first
    // comma separates number and name, so a name may hold commas itself.
    Write("2\n1,Standard\n2,Mine,with comma\n");
    EXPECT_EQ(CAttrSetFile::FindSetIndex(path.c_str(), "Standard", "Standard"), 0);
    EXPECT_EQ(CAttrSetFile::FindSetIndex(path.c_str(), "Mine,with comma", "Standard"), 2);
}

TEST_F(SetFileFixture, CountLinesThatNameNoSets) {
    // An empty file, a count of zero, a negative count, a count that is no number, and a count
    // larger than the list without the wanted name all give 0.
    for (const char* text : {"", "0\n1,Alpha\n", "-1\n1,Alpha\n", "x\n1,Alpha\n", "3\n2,Beta\n"})
        EXPECT_EQ(CAttrSetFile::FindSetIndex(Write(text).c_str(), "Alpha", "Standard"), 0) << text;
    EXPECT_EQ(CAttrSetFile::FindSetIndex((dir / "missing.txt").c_str(), "Alpha", "Standard"), 0);
}

TEST_F(SetFileFixture, ASetRunsFromItsLineToTheNextSection) {
    // Section 1 appears twice and only the first is read, up to the "<2>" line, so K4 is not among
    // its lines. The blank line and the line starting with a slash are left out, and "\r" is
    // stripped.
    Write("2\n1,A\n2,B\n<1>\nK1=1\r\n\r\n/ a comment\nK2=2\n<2>\nK3=3\n<1>\nK4=4");
    EXPECT_EQ(Read(1), (Lines{"K1=1", "K2=2"}));
    // A last line without its end is read too.
    EXPECT_EQ(Read(2), (Lines{"K3=3"}));
}

TEST_F(SetFileFixture, SectionLinesAreMatchedExactly) {
    // The variants have a leading zero, a space after, a space before, and no closing bracket; the
    // last is an empty file.
    for (const char* text : {"<01>\nK=1\n", "<1> \nK=1\n", " <1>\nK=1\n", "<1\nK=1\n", ""}) {
        Write(text);
        BOOL found = TRUE;
        EXPECT_TRUE(Read(1, &found).empty()) << text;
        EXPECT_FALSE(found) << text;
    }
    BOOL found = TRUE;
    EXPECT_TRUE(Read(0, &found).empty());
    // For a missing file the reader must return FALSE without calling back even once; a call would
    // run FAIL.
    EXPECT_FALSE(CAttrSetFile::ReadSet((dir / "missing.txt").c_str(), 0, [](std::string_view) { FAIL(); }));
}

// Lines have no length limit.
TEST_F(SetFileFixture, LongLinesArriveWhole) {
    // 1 << 20 makes 1048576 digits, far more than a usual fixed line buffer.
    const std::string value(1 << 20, '7');
    Write("<0>\nPathLineMotifPat=" + value + "\nK=1\n");
    const Lines lines = Read(0);
    ASSERT_EQ(lines.size(), 2u);
    // 17 is the length of "PathLineMotifPat=".
    EXPECT_EQ(lines[0].size(), value.size() + 17);
    EXPECT_EQ(lines[1], "K=1");
}

TEST(AttrSetFile, KeyAndValueSplitAtTheFirstEquals) {
    struct Case {
        const char* line;
        bool split;
        const char* key;
        const char* value;
    } cases[] = {{"a=b", true, "a", "b"},
                 {"a=b=c", true, "a", "b=c"},
                 {"=5", true, "", "5"},
                 {"a=", true, "a", ""},
                 {"abc", false, "", ""}};
    for (const Case& c : cases) {
        std::string_view key, value;
        EXPECT_EQ(CAttrSetFile::SplitLine(c.line, key, value) != FALSE, c.split) << c.line;
        // What key and value hold after a line without "=" is left open, so they are compared only
        // when the line was split.
        if (c.split) {
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(AttrSetFile, SetFilesByNumber) {
    // Number 0 leads to the first folder and 3 to the second, each with its own file name below
    // "Settings".
    EXPECT_EQ(CAttrSetFile::SetFilePath(0, "/opt/hd", "/home/u/data"), "/opt/hd/Settings/sastd.txt");
    EXPECT_EQ(CAttrSetFile::SetFilePath(3, "/opt/hd/", "/home/u/data"), "/home/u/data/Settings/sastu.txt");
}

// The undersew types 3 and 4 reach only readers that know the twin keys.
TEST(AttrSetWriter, UndersewTypeLines) {
    // Answers 4 for each key with "UndersewType" in its name and leaves everything else to the
    // built-in defaults.
    struct Source : CBuiltInAttrSet {
        int GetNumber(const AttrSetKey& key) const override {
            return std::string(key.key).find("UndersewType") != std::string::npos ? 4 : key.documentDefault;
        }
    } source;
    // The same value 4 is written as 0 under this key and as 4 under its "V8" twin below, while
    // the PathRegion key carries the 4 itself.
    EXPECT_EQ(CAttrSetWriter::KeyLine(*FindAttrSetKey("PunchBlockUndersewType"), source),
              "PunchBlockUndersewType=0");
    EXPECT_EQ(CAttrSetWriter::KeyLine(*FindAttrSetKey("PunchBlockUndersewTypeV8"), source),
              "PunchBlockUndersewTypeV8=4");
    EXPECT_EQ(CAttrSetWriter::KeyLine(*FindAttrSetKey("PathRegionUndersewType"), source),
              "PathRegionUndersewType=4");
    EXPECT_EQ(CAttrSetWriter::KeyLine(*FindAttrSetKey("PathRegionTilePat"), source),
              "PathRegionTilePat=D750,0");
}

// The installed default set is the table's defaults as the writer writes them, every key in
// order, and reads back line for line; but the region tile patterns, which hold the shipped fill
// pattern (an empty one sews a programmable fill as plain satin).
TEST(AttrSetWriter, TheInstalledDefaultSetIsTheTablesDefaults) {
    const CBuiltInAttrSet defaults;
    std::vector<std::string> lines;
    ASSERT_TRUE(CAttrSetFile::ReadSet(HOOPDESK_DEFAULT_SET, 0,
                                      [&](std::string_view line) { lines.emplace_back(line); }));
    // Has to stop the test on a mismatch, because the loop below pairs lines and table rows by
    // index.
    ASSERT_EQ(lines.size(), AttrSetKeys().size());
    const std::vector<std::string> tiles = {"PathRegionTilePat", "PunchBlockTilePat", "TextRegionTilePat",
                                            "MonogramRegionTilePat"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string key = AttrSetKeys()[i].key;
        if (std::find(tiles.begin(), tiles.end(), key) == tiles.end()) {
            EXPECT_EQ(lines[i], CAttrSetWriter::KeyLine(AttrSetKeys()[i], defaults));
            continue;
        }
        // rfind with position 0 matches only at the start, so this asks whether the line begins
        // with the key and a "D" item.
        EXPECT_EQ(lines[i].rfind(key + "=D", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(','), std::string::npos) << lines[i];
        // From the first comma on, a pattern without pieces reads ",0", as in "D750,0".
        EXPECT_NE(lines[i].substr(lines[i].find(',')), ",0") << key << ": an empty tile pattern";
    }
    EXPECT_EQ(lines.front(), "PathLineRunTime=1");
    // The row's distance from the table's start is also its line's index, as lines follow the
    // table order. 127 is the inch image of 50 lines per 10 mm: 50 x 2.54.
    EXPECT_EQ(lines[FindAttrSetKey("TextRegionDensity_inch") - AttrSetKeys().data()],
              "TextRegionDensity_inch=127");
    EXPECT_EQ(lines[FindAttrSetKey("PathRegionGradationPat") - AttrSetKeys().data()].rfind(
                  "PathRegionGradationPat=9,", 0),
              0u);
    // Read again as raw bytes, because ReadSet strips line ends. getline removes the "\n", so the
    // "\r" left over shows that the file uses CR LF.
    std::ifstream raw(HOOPDESK_DEFAULT_SET, std::ios::binary);
    std::string first;
    std::getline(raw, first);
    EXPECT_EQ(first, "<0>\r");
}
