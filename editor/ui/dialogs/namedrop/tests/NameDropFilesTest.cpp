// The name drop's file rules: the extension rule, the numbered names, and name lists as CSV text
// written and read back, with the damaged and oversized files a user may hand it; and the
// character-set lookup of the font check.
#include "editor/ui/dialogs/namedrop/NameDropCharset.h"
#include "editor/ui/dialogs/namedrop/NameDropFiles.h"

#include "platform/core/strings/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namedrop::NameCsvRows;
using Rows = std::vector<std::vector<std::u16string>>;

TEST(NameDropFileRules, TheExtensionRule) {
    struct Case {
        BOOL csv;
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{TRUE, "names", "names.csv"}, Case{TRUE, "NAMES.CSV", "NAMES.csv"},
                          Case{FALSE, "design", "design.pes"}, Case{FALSE, "design.PES", "design.pes"},
                          Case{TRUE, "a.pes", "a.pes.csv"}, Case{FALSE, "/out/Party", "/out/Party.pes"}}) {
        CString path = c.in;
        ASSERT_TRUE(namedrop::NormalizeExtension(c.csv, path)) << c.in;
        EXPECT_EQ(std::string(path.GetString()), c.out);
        // Twice is once.
        ASSERT_TRUE(namedrop::NormalizeExtension(c.csv, path));
        EXPECT_EQ(std::string(path.GetString()), c.out);
    }
}

TEST(NameDropFileRules, PathsTooLongFail) {
    struct Case {
        BOOL csv;
        size_t length;
        bool fits;
    };
    for (const Case& c : {Case{TRUE, 255, true}, Case{TRUE, 256, false}, Case{FALSE, 254, true},
                          Case{FALSE, 255, false}, Case{TRUE, 260, false}}) {
        CString path(std::string(c.length, 'a').c_str());
        const CString before = path;
        EXPECT_EQ(namedrop::NormalizeExtension(c.csv, path) != FALSE, c.fits) << c.length;
        // With the extension already there the room is counted without it, up to 259 in all.
        CString withExtension(std::string(c.length, 'a').append(c.csv ? ".csv" : ".pes").c_str());
        EXPECT_EQ(namedrop::NormalizeExtension(c.csv, withExtension) != FALSE, c.fits && c.length + 4 <= 259)
            << c.length;
        if (!c.fits) {
            EXPECT_EQ(path, before);
        }
    }
}

TEST(NameDropFileRules, NumberedNames) {
    EXPECT_EQ(std::string(namedrop::MakeNumberedName("Party.pes", 0).GetString()), "Party001.pes");
    EXPECT_EQ(std::string(namedrop::MakeNumberedName("Party.pes", 499).GetString()), "Party500.pes");
    EXPECT_EQ(std::string(namedrop::MakeNumberedName("/out/A.pes", 9).GetString()), "/out/A010.pes");
    // Only the ".pes" that ends the file name goes, in any case; one inside a folder's name or
    // further in the file name stays.
    const struct {
        const char* base;
        const char* name;
    } cases[] = {
        {"x.pes.pes", "x.pes002.pes"},
        {"Rose.PES.pes", "Rose.PES002.pes"},
        {"Design.PES", "Design002.pes"},
        {"/out/old.pes.d/Party.pes", "/out/old.pes.d/Party002.pes"},
        {"/out/old.pes.d/Party", "/out/old.pes.d/Party002.pes"},
        {"/out/old.pes.d/", "/out/old.pes.d/002.pes"},
        {"C:\\work.pes\\Party.Pes", "C:\\work.pes\\Party002.pes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(namedrop::MakeNumberedName(c.base, 1).GetString()), c.name) << c.base;
}

// In the Japanese code page the trail byte of a double-byte character may be 0x5C, the backslash:
// the folder ends at a separator that is one, never inside a character.
TEST(NameDropFileRules, FoldersEndAtSeparatorsOfTheCodePage) {
    const UINT previous = CodePage::Active();
    CodePage::SetActive(CodePage::Japanese);
    // "\x95\x5C" is one character, and so is "\x83\x5C".
    const CString path("C:\\\x95\x5C\x8E\xA6\\\x83\x5C\x83\x74\x83\x67.pes");
    EXPECT_EQ(std::string(namedrop::FolderOf(path).GetString()), "C:\\\x95\x5C\x8E\xA6\\");
    EXPECT_EQ(std::string(namedrop::FolderOf(CString("\x83\x5C.pes")).GetString()), "");
    EXPECT_EQ(std::string(namedrop::MakeNumberedName(CString("\x95\x5C.pes"), 0).GetString()), "\x95\x5C" "001.pes");
    CodePage::SetActive(previous);
    EXPECT_EQ(std::string(namedrop::FolderOf(CString("a/b\\c")).GetString()), "a/b\\");
}

TEST(NameDropCsv, WritesQuotedFieldsWithDoubledQuotesAndReadsThemBack) {
    const Rows columns = {{u"Alpha", u"Beta"}, {u"say \"hi\"", u"a,b"}};
    const std::string bytes = namedrop::WriteNameCsv(columns, 2);
    EXPECT_EQ(bytes, "\"Alpha\",\"say \"\"hi\"\"\"\r\n\"Beta\",\"a,b\"\r\n");
    const NameCsvRows read = namedrop::ReadNameCsv(bytes, 2);
    EXPECT_FALSE(read.overflow);
    EXPECT_EQ(read.rows, (Rows{{u"Alpha", u"say \"hi\""}, {u"Beta", u"a,b"}}));
}

TEST(NameDropCsv, OneTextsNamesAreOneFieldALine) {
    EXPECT_EQ(namedrop::WriteNameCsv({{u"Alpha", u"Beta"}}, 2), "\"Alpha\"\r\n\"Beta\"\r\n");
    // A list shorter than the rows writes empty names; a name beyond the code page a '?'.
    EXPECT_EQ(namedrop::WriteNameCsv({{u"A"}, {}}, 2), "\"A\",\"\"\r\n\"\",\"\"\r\n");
    EXPECT_EQ(namedrop::WriteNameCsv({{u"\u4E00x"}}, 1), "\"?x\"\r\n");
}

TEST(NameDropCsv, ReadsFieldsByTheirForms) {
    struct Case {
        const char* text;
        int columns;
        Rows rows;
    };
    const Case cases[] = {
        {"a,,\"b,c\"\r\n", 3, {{u"a", u"", u"b,c"}}},
        {"one\n", 3, {{u"one", u"", u""}}},
        {"1,2,3,4", 2, {{u"1", u"2"}}},
        {"x\r\n\r\ny\r\n", 1, {{u"x"}, {u""}, {u"y"}}},
        {"", 2, {}},
        {"caf\xE9,\"q\"\"q\"", 2, {{u"caf\u00E9", u"q\"q"}}},
        {"a,", 2, {{u"a", u""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namedrop::ReadNameCsv(c.text, c.columns).rows, c.rows) << c.text;
}

TEST(NameDropCsv, DamagedLinesNeverDisturbTheOthers) {
    // A stray quote after a closing one, and a field never closed.
    const NameCsvRows read = namedrop::ReadNameCsv("ok,1\n\"bad\"x,2\n\"open,3\nlast,4\n", 2);
    ASSERT_EQ(read.rows.size(), 4u);
    EXPECT_EQ(read.rows[0], (std::vector<std::u16string>{u"ok", u"1"}));
    EXPECT_EQ(read.rows[1], (std::vector<std::u16string>{u"bad\"x", u"2"}));
    EXPECT_EQ(read.rows[2], (std::vector<std::u16string>{u"open,3", u""}));
    EXPECT_EQ(read.rows[3], (std::vector<std::u16string>{u"last", u"4"}));
    // Bytes that are no text at all still give rows of names, one per line.
    const std::string noise("\x00\xFF\",\x81\n\"\"\"\n", 10);
    EXPECT_EQ(namedrop::ReadNameCsv(noise, 3).rows.size(), 2u);
}

TEST(NameDropCsv, AtMostFiveHundredRows) {
    std::string text;
    for (int i = 0; i < 501; ++i)
        text += std::to_string(i) + "\r\n";
    const NameCsvRows read = namedrop::ReadNameCsv(text, 1);
    EXPECT_TRUE(read.overflow);
    ASSERT_EQ(read.rows.size(), 500u);
    EXPECT_EQ(read.rows.back()[0], u"499");
    text.resize(text.size() - 5); // the 501st line gone
    EXPECT_FALSE(namedrop::ReadNameCsv(text, 1).overflow);
}

} // namespace

// The character-set lookup of the font check.
namespace {

LOGFONTA NameDropFace(BYTE charSet) {
    LOGFONTA font{};
    font.lfCharSet = charSet;
    return font;
}

TEST(NameDropCharset, TheFirstSetThatCarriesTheCharacterIsTaken) {
    constexpr BYTE kAnsi = 0, kShiftJis = 128, kSymbol = 2, kUnset = 77;
    struct Case {
        BYTE start;
        char16_t character;
        std::vector<LOGFONTA> records;
        BOOL found;
        BYTE after;
    };
    const Case cases[] = {
        {kSymbol, u'\u4E00', {}, TRUE, kSymbol},
        {kUnset, u'\u00E9', {NameDropFace(kAnsi), NameDropFace(kShiftJis)}, TRUE, kAnsi},
        {kUnset, u'\u4E00', {NameDropFace(kAnsi), NameDropFace(kShiftJis)}, TRUE, kShiftJis},
        {kUnset, u'\u4E00', {NameDropFace(kAnsi)}, FALSE, kUnset},
        {kUnset, u'A', {}, FALSE, kUnset},
    };
    for (const Case& c : cases) {
        LOGFONTA font = NameDropFace(c.start);
        EXPECT_EQ(FindCharsetForChar(font, c.character, c.records), c.found) << int(c.character);
        EXPECT_EQ(font.lfCharSet, c.after) << int(c.character);
    }
}

} // namespace
