// The talk folder: made private in the user's runtime folder, or in the temporary folder without
// one; a folder that is not private, or a link in its place, is refused on every use.
#include "platform/os/talk/RuntimeFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the two environment variables that decide the talk folder's place at temporary folders,
// and puts the old values back after each test. TalkRuntimeFolder is called again after each
// change to the environment or to a folder's mode, so the tests also show that it keeps no earlier
// answer.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(m_tmp.isValid());
        // The old values must be saved before the setenv calls below, or TearDown would restore
        // the test's own folders.
        Remember("XDG_RUNTIME_DIR");
        Remember("TMPDIR");
        ::setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
        ::setenv("TMPDIR", Tmp().c_str(), 1);
    }
    void TearDown() override {
        for (auto& [name, value] : m_saved) {
            // A variable that was unset is removed again, not left as an empty text.
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    void Remember(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied, since a later setenv may invalidate the pointer getenv gave.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::string Runtime() const { return m_runtime.path().toStdString(); }
    std::string Tmp() const { return m_tmp.path().toStdString(); }
    static unsigned Mode(const std::string& path) {
        // lstat looks at a link itself, not its target. The mask drops the file type, 040700
        // becoming 0700; a missing path gives 0.
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_tmp;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(RuntimeFolderTest, IsMadePrivateInTheRuntimeFolder) {
    // With no umask to strip bits, 0700 must come from the call itself. The old mask returns
    // before an assertion can leave the test.
    const mode_t mask = ::umask(0);
    const std::optional<std::string> folder = TalkRuntimeFolder();
    ::umask(mask);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, Runtime() + "/suite-talk");
    EXPECT_EQ(Mode(*folder), 0700u);
    // The second use finds it as it was.
    EXPECT_EQ(TalkRuntimeFolder(), folder);
}

TEST_F(RuntimeFolderTest, WithoutAPrivateRuntimeFolderTheTemporaryFolderHoldsOneNamedByTheUser) {
    const std::string expected = Tmp() + "/suite-talk-" + std::to_string(unsigned(::geteuid()));
    // Empty, relative and missing: each is passed over for the temporary folder, not reported as a
    // failure.
    for (const char* runtime : {"", "relative/folder", "/nonexistent-runtime-folder"}) {
        ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        EXPECT_EQ(TalkRuntimeFolder(), expected) << runtime;
    }
    // A runtime folder that others may enter is not the user's.
    ::setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
    ::chmod(Runtime().c_str(), 0755);
    EXPECT_EQ(TalkRuntimeFolder(), expected);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(TalkRuntimeFolder(), expected);
    EXPECT_EQ(Mode(expected), 0700u);
}

TEST_F(RuntimeFolderTest, AFolderOthersCanUseOrALinkInItsPlaceIsRefused) {
    const std::string folder = Runtime() + "/suite-talk";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ::chmod(folder.c_str(), 0770);
    std::string why;
    // Unlike an open runtime folder, an open talk folder inside a private one is refused outright,
    // with no fallback to the temporary folder.
    EXPECT_FALSE(TalkRuntimeFolder(&why));
    EXPECT_NE(why.find("open to other users"), std::string::npos) << why;
    ::chmod(folder.c_str(), 0700);
    EXPECT_TRUE(TalkRuntimeFolder());

    ::rmdir(folder.c_str());
    const std::string elsewhere = Runtime() + "/elsewhere";
    // The link's target is itself private, so the link alone is the reason for the refusal.
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), folder.c_str()), 0);
    EXPECT_FALSE(TalkRuntimeFolder(&why));
    EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
}

} // namespace
