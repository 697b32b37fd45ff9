// New files put beside others: never over a file that is there, the next name when one was taken
// meanwhile, nothing of ours left behind when the write fails.
#include "platform/core/files/NewFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class NewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("suite-newfile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_folder = m_dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(m_dir); }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // x.PES, then x(2).PES, x(3).PES ... by the attempt.
    static NewFileNames Numbered() {
        return [](int attempt) { return attempt == 0 ? std::string("x.PES") : "x(" + std::to_string(attempt + 1) + ").PES"; };
    }
    std::size_t Entries() const { return std::size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

    fs::path m_dir;
    std::string m_folder;
};

TEST_F(NewFileTest, ARenameNeverReplaces) {
    std::ofstream(m_dir / "a") << "a";
    std::ofstream(m_dir / "b") << "b";
    EXPECT_EQ(RenameNoReplace(m_folder + "a", m_folder + "b"), EEXIST);
    EXPECT_EQ(Read(m_dir / "b"), "b");
    EXPECT_EQ(RenameNoReplace(m_folder + "a", m_folder + "c"), 0);
    EXPECT_EQ(Read(m_dir / "c"), "a");
    EXPECT_FALSE(fs::exists(m_dir / "a"));
    EXPECT_EQ(RenameNoReplace(m_folder + "gone", m_folder + "d"), ENOENT);
}

TEST_F(NewFileTest, AWrittenFileTakesTheNextNameWhenOneIsTaken) {
    // Another program put a design of the same name there after our name was chosen.
    std::ofstream(m_dir / "x.PES") << "theirs";
    std::string placed;
    ASSERT_EQ(WriteNewFile(m_folder, "ours", 4, Numbered(), placed), 0);
    EXPECT_EQ(placed, "x(2).PES");
    EXPECT_EQ(Read(m_dir / "x.PES"), "theirs");
    EXPECT_EQ(Read(m_dir / "x(2).PES"), "ours");
    EXPECT_EQ(Entries(), 2u) << "no temporary is left";
    // Every name taken: refused, nothing left of ours.
    const NewFileNames taken = [](int attempt) { return attempt < 3 ? std::string("x.PES") : std::string(); };
    EXPECT_EQ(WriteNewFile(m_folder, "more", 4, taken, placed), EEXIST);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(NewFileTest, AFailedWriteLeavesNothing) {
    std::string placed;
    EXPECT_EQ(WriteNewFile(m_folder + "missing/", "x", 1, Numbered(), placed), ENOENT);
    ::chmod(m_dir.c_str(), 0500);
    if (::access(m_dir.c_str(), W_OK) != 0) { // not as a user who may write anywhere
        EXPECT_EQ(WriteNewFile(m_folder, "x", 1, Numbered(), placed), EACCES);
        EXPECT_EQ(Entries(), 0u);
    }
    ::chmod(m_dir.c_str(), 0700);
}

TEST_F(NewFileTest, ASaveByPathIsMadeAgainUnderTheNextName) {
    std::ofstream(m_dir / "x.PES") << "theirs";
    std::vector<std::string> saved;
    // The writer puts the name into the file, as a design file holds its own label.
    const auto save = [&](const std::string& path) {
        saved.push_back(path);
        std::ofstream(path) << fs::path(path).filename().string();
        return 0;
    };
    // The first name was free when chosen, taken when placed: the design is saved again.
    std::string placed;
    ASSERT_EQ(SaveNewFile(m_folder, save, Numbered(), placed), 0);
    EXPECT_EQ(placed, "x(2).PES");
    EXPECT_EQ(Read(m_dir / "x(2).PES"), "x(2).PES");
    EXPECT_EQ(Read(m_dir / "x.PES"), "theirs");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(fs::path(saved[0]).parent_path(), fs::path(saved[1]).parent_path()) << "one private folder";
    EXPECT_EQ(Entries(), 2u) << "the private folder is gone";
    // A save that fails: its error, nothing left.
    EXPECT_EQ(SaveNewFile(m_folder, [](const std::string&) { return EIO; }, Numbered(), placed), EIO);
    EXPECT_EQ(Entries(), 2u);
}

} // namespace
