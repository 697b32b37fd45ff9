// The user's data folder of an edition: below XDG_DATA_HOME (or ~/.local/share), one folder per
// key part, each made private; key parts that could leave the folder are dropped.
#include "platform/os/folders/UserDataFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/stat.h>

namespace {

class UserDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    std::string Dir() const { return m_dir.path().toStdString(); }
    static unsigned Mode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u;
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(UserDataFolderTest, EachKeyPartBecomesAPrivateFolderBelowTheDataHome) {
    ::setenv("XDG_DATA_HOME", (Dir() + "/data").c_str(), 1);
    const std::optional<std::string> folder = UserDataFolder("Morvane Industries, Ltd.\\Veldora\\9.0");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, Dir() + "/data/Morvane Industries, Ltd./Veldora/9.0");
    EXPECT_EQ(Mode(*folder), 0700u);
    EXPECT_EQ(Mode(Dir() + "/data/Morvane Industries, Ltd."), 0700u);
    // A second call finds it as it is.
    EXPECT_EQ(UserDataFolder("Morvane Industries, Ltd.\\Veldora\\9.0"), folder);
}

TEST_F(UserDataFolderTest, WithoutADataHomeTheHomesLocalShareIsUsed) {
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", Dir().c_str(), 1);
    EXPECT_EQ(UserDataFolder("Tandrel\\Lumesta\\9.0"), Dir() + "/.local/share/Tandrel/Lumesta/9.0");
}

TEST_F(UserDataFolderTest, PartsThatWouldLeaveTheFolderAreDropped) {
    ::setenv("XDG_DATA_HOME", Dir().c_str(), 1);
    EXPECT_EQ(UserDataFolder("..\\a/b\\.\\ Maker \\\\9.0"), Dir() + "/Maker/9.0");
    EXPECT_EQ(UserDataFolder("..\\."), std::nullopt);
    EXPECT_EQ(UserDataFolder(""), std::nullopt);
}

TEST_F(UserDataFolderTest, AFileInThePlaceOfAFolderGivesNothing) {
    ::setenv("XDG_DATA_HOME", Dir().c_str(), 1);
    FILE* file = std::fopen((Dir() + "/Maker").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(UserDataFolder("Maker\\9.0"), std::nullopt);
}

} // namespace
