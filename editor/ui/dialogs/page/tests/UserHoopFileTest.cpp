// The user hoop file as the dialog writes it and the page reads it: the records come back, the
// comment keeps its commas, and a failure at any step of the writing leaves the old file whole.
#include "editor/model/document/WrkSheet.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder, named after the process and the test, so that runs side by side
// share no file. The path comes from the code under test and lies in a Settings folder that SetUp
// does not make.
struct UserHoopFile : ::testing::Test {
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("uhi-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = CWrkSheet::UserHoopFilePath(folder.string().c_str());
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string Read(const std::string& file) {
        // Binary mode keeps the bytes as they are, so the CR LF pairs can be compared.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
    std::string path;
};

TEST_F(UserHoopFile, LivesInTheSettingsFolderOfTheUsersData) {
    EXPECT_EQ(CWrkSheet::UserHoopFilePath("/home/u/data"), "/home/u/data/Settings/uhi.txt");
    // A closing slash on the folder must not be doubled in the path, and no folder gives no path.
    EXPECT_EQ(CWrkSheet::UserHoopFilePath("/home/u/data/"), "/home/u/data/Settings/uhi.txt");
    EXPECT_EQ(CWrkSheet::UserHoopFilePath(""), "");
}

TEST_F(UserHoopFile, WrittenRecordsReadBackInOrderWithCrLf) {
    const std::vector<UserHoopInfo> hoops = {{150, 120, 59, 47, "Test"}, {126, 126, 50, 50, "A,B"},
                                             {100, 100, 39, 39, ""}};
    ASSERT_EQ(CWrkSheet::WriteUserHoops(path, hoops), 0);
    // A record takes two lines, the four numbers and then the comment, both closed by a comma and
    // CR LF. The comma inside A,B stays because just the last one closes the line.
    EXPECT_EQ(Read(path), "150,120,59,47,\r\nTest,\r\n126,126,50,50,\r\nA,B,\r\n100,100,39,39,\r\n,\r\n");
    // Settings did not exist before the write, so this checks the mode it was created with: full
    // access for the owner, none for group and others.
    EXPECT_EQ(fs::status(folder / "Settings").permissions() & fs::perms::all, fs::perms::owner_all);
    const std::vector<UserHoopInfo> read = CWrkSheet::ReadUserHoops(path.c_str());
    ASSERT_EQ(read.size(), 3u) << "an empty comment is a lone comma";
    EXPECT_EQ(read[0], hoops[0]);
    EXPECT_EQ(read[1].strComment, CString("A,B"));
}

// Comments of every byte a file may hold (one edited elsewhere): what is read writes back as it
// was and reads back the same.
TEST_F(UserHoopFile, CommentsOfAnyBytesReadBackAsWritten) {
    // The explicit length 4 keeps the zero bytes, at the first of which a plain literal would end.
    const std::string comments[] = {std::string("P\0\0\0", 4), "I\310ches", "tab\tin"};
    for (const std::string& comment : comments) {
        SCOPED_TRACE(comment);
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before it is read.
        std::ofstream(path, std::ios::binary) << "254,127,100,50,\r\n" << comment << ",\r\n";
        const std::vector<UserHoopInfo> read = CWrkSheet::ReadUserHoops(path.c_str());
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].strComment.GetLength(), int(comment.size()));
        ASSERT_EQ(CWrkSheet::WriteUserHoops(path, read), 0);
        EXPECT_EQ(CWrkSheet::ReadUserHoops(path.c_str()), read);
    }
}

TEST_F(UserHoopFile, AnEmptyListEmptiesTheFile) {
    ASSERT_EQ(CWrkSheet::WriteUserHoops(path, {{150, 120, 59, 47, "Test"}}), 0);
    ASSERT_EQ(CWrkSheet::WriteUserHoops(path, {}), 0);
    EXPECT_EQ(Read(path), "");
    EXPECT_TRUE(CWrkSheet::ReadUserHoops(path.c_str()).empty());
}

// Each line written, the close and the rename fail in turn: the old file stays byte for byte.
TEST_F(UserHoopFile, AFailureAtAnyStepLeavesTheOldFileWhole) {
    ASSERT_EQ(CWrkSheet::WriteUserHoops(path, {{100, 100, 39, 39, "Old"}}), 0);
    const std::string old = Read(path);
    const std::vector<UserHoopInfo> hoops = {{150, 120, 59, 47, "New"}, {200, 200, 78, 78, "Big"}};
    using Step = CWrkSheet::UserHoopWriteStep;
    struct Case {
        Step step;
        int occurrence;
    };
    // Two records make four lines, counted from 0: 0 and 1 are the first record, 3 is the comment
    // of the second.
    for (const Case& c : {Case{Step::Line, 0}, Case{Step::Line, 1}, Case{Step::Line, 3}, Case{Step::Close, 0},
                          Case{Step::Rename, 0}}) {
        int seen = 0;
        // The hook answers 0 to let a step go on or an errno value to fail it. Just the steps of
        // the wanted kind are counted: for Line and 3, three lines get 0 and the fourth gets
        // ENOSPC.
        const int error = CWrkSheet::WriteUserHoops(path, hoops, [&](Step step) {
            if (step != c.step)
                return 0;
            return seen++ == c.occurrence ? ENOSPC : 0;
        });
        // This also catches a step that is never reached, since the write would then succeed.
        EXPECT_NE(error, 0) << int(c.step) << " " << c.occurrence;
        EXPECT_EQ(Read(path), old) << int(c.step) << " " << c.occurrence;
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "Settings"))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary is left behind";
}

TEST_F(UserHoopFile, AFolderInThePlaceOfTheFileIsRefused) {
    // Makes a folder at the file's own path, which a written file cannot replace.
    fs::create_directories(path);
    EXPECT_NE(CWrkSheet::WriteUserHoops(path, {{150, 120, 59, 47, "Test"}}), 0);
}

} // namespace
