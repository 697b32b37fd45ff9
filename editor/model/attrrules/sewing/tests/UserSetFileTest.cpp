// The user's set file as a whole: storing, replacing and deleting sets, refusing damaged files,
// the names a set may have, and a store that cannot be written.
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrrules/sewing/UserSetFile.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "editor/model/attrsets/AttrSetWriter.h"

#include "platform/core/base/Exceptions.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct UserSets : ::testing::Test {
    UserSets() { std::filesystem::create_directories(dir); }
    ~UserSets() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    std::string Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Put(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    static std::vector<std::string> Lines(const std::string& marker, int count = 2) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(marker + "=" + std::to_string(i));
        return lines;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-usersets-" + std::to_string(::getpid()));
    const std::string path = (dir / "sastu.txt").string();
};

std::vector<std::string> SetLines(const CSewAttrSet& set) {
    std::vector<std::string> lines;
    for (const AttrSetKey& key : AttrSetKeys())
        lines.push_back(CAttrSetWriter::KeyLine(key, set));
    return lines;
}

} // namespace

TEST_F(UserSets, TheFirstStoreMakesTheFile) {
    CUserSetFile file;
    ASSERT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Missing);
    EXPECT_EQ(file.Store("A", SetLines(CSewAttrSet())), 1);
    file.Write(path.c_str());
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.rfind("1\r\n1,A\r\n<1>\r\nPathLineRunTime=1\r\n", 0), 0u) << bytes.substr(0, 40);
    size_t lines = 0;
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 3u + 397u);
}

// The name is found whatever its case; the set keeps its number and place and takes the spelling
// typed.
TEST_F(UserSets, StoringUnderAnExistingNameReplacesThatSet) {
    Put("2\n1,Alpha\n2,Beta\n<1>\nK=1\n<2>\nK=2\n");
    CUserSetFile file;
    ASSERT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Read);
    EXPECT_EQ(file.Store("ALPHA", Lines("N")), 1);
    EXPECT_EQ(file.Text(), "2\n1,ALPHA\n2,Beta\n<1>\nN=0\nN=1\n<2>\nK=2\n");
    EXPECT_EQ(file.Store("Gamma", Lines("G", 1)), 3);
    EXPECT_EQ(file.Text(), "3\n1,ALPHA\n2,Beta\n3,Gamma\n<1>\nN=0\nN=1\n<2>\nK=2\n<3>\nG=0\n");
}

TEST_F(UserSets, DeletingRenumbersTheLaterSets) {
    Put("3\n1,A\n2,B\n3,C\n/ kept\n<1>\nK=1\n<2>\nK=2\n/ note of 2\n<3>\nK=3\n");
    CUserSetFile file;
    ASSERT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Read);
    ASSERT_TRUE(file.Delete(2));
    EXPECT_EQ(file.Text(), "2\n1,A\n2,C\n/ kept\n<1>\nK=1\n<2>\nK=3\n");
    EXPECT_FALSE(file.Delete(3));
    EXPECT_FALSE(file.Delete(0));
    ASSERT_TRUE(file.Delete(1));
    ASSERT_TRUE(file.Delete(1));
    EXPECT_EQ(file.Text(), "0\n/ kept\n");
}

// A file whose index does not hold together is not rewritten: the readers could not find its
// sets again.
TEST_F(UserSets, DamagedFilesAreRefused) {
    for (const char* text : {"x\n", "-1\n", "2\n1,A\n", "1\n1 A\n", "2\n1,A\n3,B\n", "1\n01,A\n"}) {
        Put(text);
        CUserSetFile file;
        EXPECT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Damaged) << text;
        EXPECT_EQ(file.Count(), 0) << text;
    }
    Put("");
    CUserSetFile file;
    EXPECT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Read);
}

// A store that cannot be written leaves the previous file whole and says so.
TEST_F(UserSets, AStoreOntoAReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    Put("1\n1,A\n<1>\nK=1\n");
    CUserSetFile file;
    ASSERT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Read);
    file.Store("B", Lines("B"));
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(file.Write(path.c_str()), CFileException);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(Bytes(), "1\n1,A\n<1>\nK=1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
}

// A store that breaks off half-way (here: the file size limit of the process) leaves the old
// file whole and no new file beside it.
TEST_F(UserSets, AStoreThatBreaksOffKeepsTheOldFile) {
    Put("1\n1,A\n<1>\nK=1\n");
    CUserSetFile file;
    ASSERT_EQ(file.Read(path.c_str()), CUserSetFile::EReadResult::Read);
    file.Store("B", Lines("B", 4000));
    {
        CFileSizeLimit fullDisk(4096);
        EXPECT_THROW(file.Write(path.c_str()), CFileException);
    }
    EXPECT_EQ(Bytes(), "1\n1,A\n<1>\nK=1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
}

TEST(SetNames, NewNamesAreChecked) {
    CUserSetFile file;
    file.Store("Winter", {});
    struct Case {
        const char* typed;
        SetNames::ECheck result;
        const char* trimmed;
        int existing;
    } cases[] = {
        {"  Summer 2  ", SetNames::ECheck::Ok, "Summer 2", 0},
        {"   ", SetNames::ECheck::Empty, "", 0},
        {"", SetNames::ECheck::Empty, "", 0},
        {"a,b", SetNames::ECheck::Invalid, "a,b", 0},
        {"<1>", SetNames::ECheck::Invalid, "<1>", 0},
        {"a=b", SetNames::ECheck::Invalid, "a=b", 0},
        {"/x", SetNames::ECheck::Invalid, "/x", 0},
        {"standard", SetNames::ECheck::DefaultName, "standard", 0},
        {"WINTER", SetNames::ECheck::Exists, "WINTER", 1},
    };
    for (const Case& c : cases) {
        CString name = c.typed;
        int existing = -1;
        EXPECT_EQ(SetNames::CheckNewName(&name, "Standard", file, false, &existing), c.result) << c.typed;
        EXPECT_EQ(name, c.trimmed) << c.typed;
        EXPECT_EQ(existing, c.existing) << c.typed;
    }
}

TEST(SetNames, CharactersOfTheTwoEditions) {
    struct Case {
        const char* name;
        bool international, japanese;
    } cases[] = {
        {"Abc 09", true, true},
        {"\xC9t\xE9", true, false},        // letters of code page 1252
        {"x\xD7y", false, true},           // the multiplication sign; a katakana in code page 932
        {"\xF7", false, false},            // the division sign
        {"\xB1\xB2", false, true},         // half-width katakana
        {"\x82\xA0\x88\x9F", false, true}, // two double-byte characters
        {"\x82", false, false},            // a lead byte alone
        {"\x82\x20", false, false},        // a lead byte before a blank
        {"-", false, false},
        {"_", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetNames::IsValidSetName(c.name, false), c.international) << c.name;
        EXPECT_EQ(SetNames::IsValidSetName(c.name, true), c.japanese) << c.name;
    }
}

// Storing over a set: the editor writes every key from the pane; the tracing program keeps the
// keys it does not edit from the old section and leaves out the letters' keys it has no panels for.
TEST(SetStore, StoringOverASetInTheTwoPrograms) {
    const std::vector<std::string> old = {"PunchRunPitch10_mm=33", "PathLineZigzagWidth10_mm=44",
                                          "TextLineStemAngle=99", "PathLineMotifOffset10_mm=-7"};
    const auto value = [](const std::vector<std::string>& lines, const std::string& key) -> std::string {
        for (const std::string& line : lines)
            if (line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        return "absent";
    };
    struct Case {
        SewAttrPaneVariant variant;
        size_t lines;
        const char *punchRunPitch, *zigzagWidth, *stemAngle, *motifOffset;
    } cases[] = {
        {SewAttrPaneVariant::Editor(), 397, "20", "20", "45", "0"},
        {SewAttrPaneVariant::Tracing(), 365, "33", "20", "absent", "-7"},
    };
    for (const Case& c : cases) {
        CFakeHost host;
        CFakeWindow window;
        CSewAttrPaneCore pane(host, window, c.variant);
        const std::vector<std::string> lines = pane.StoredSetLines(&old);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(value(lines, "PunchRunPitch10_mm"), c.punchRunPitch);
        EXPECT_EQ(value(lines, "PathLineZigzagWidth10_mm"), c.zigzagWidth);
        EXPECT_EQ(value(lines, "TextLineStemAngle"), c.stemAngle);
        EXPECT_EQ(value(lines, "PathLineMotifOffset10_mm"), c.motifOffset);
        // A new set always has every key.
        EXPECT_EQ(pane.StoredSetLines(nullptr).size(), 397u);
    }
}
