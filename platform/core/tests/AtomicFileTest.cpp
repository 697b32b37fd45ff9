// The one writer of files: links followed, what the old file was kept, two writers apart, the
// leftovers of killed writers cleared, failures of the system's last steps, and the readers that
// take regular files only.
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/File.h"
#include "platform/core/files/RegularFile.h"

#include "FailingCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("suite-atomic-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Saves through CFile as every document does.
    static void Save(const std::string& path, const std::string& text) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(text.data(), UINT(text.size()));
        file.Close();
    }
    // The names in a folder, sorted.
    static std::vector<std::string> Names(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AtomicFileTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
    // A design folder that links into a backed-up tree, and a design that links to a file there.
    fs::create_directories(m_dir / "backup" / "designs");
    const std::string real = Path("backup/designs/rose.pes");
    Write(real, "old");
    ::chmod(real.c_str(), 0640);
    ASSERT_EQ(::chown(real.c_str(), 1234, 5678), 0);
    fs::create_directory_symlink(m_dir / "backup" / "designs", m_dir / "linked");
    fs::create_symlink("linked/rose.pes", m_dir / "linked-rose.pes"); // through the folder's link
    fs::create_directories(m_dir / "work");
    fs::create_symlink("../linked-rose.pes", m_dir / "work" / "rose.pes"); // a link to a link

    Save(Path("work/rose.pes"), "new contents");
    EXPECT_TRUE(fs::is_symlink(m_dir / "work" / "rose.pes"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "linked-rose.pes"));
    EXPECT_EQ(Read(real), "new contents");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    // Nothing was left beside the link or beside the target.
    EXPECT_EQ(Names(m_dir / "work"), std::vector<std::string>{"rose.pes"});
    EXPECT_EQ(Names(m_dir / "backup" / "designs"), std::vector<std::string>{"rose.pes"});

    // A link to a file that is not there yet makes the file where the link points.
    fs::create_symlink("backup/designs/new.pes", m_dir / "dangling.pes");
    Save(Path("dangling.pes"), "first");
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.pes"));
    EXPECT_EQ(Read(Path("backup/designs/new.pes")), "first");

    // Links that lead round in a circle are a bad path, not a hang.
    fs::create_symlink("b.pes", m_dir / "a.pes");
    fs::create_symlink("a.pes", m_dir / "b.pes");
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Path("a.pes").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
}

TEST_F(AtomicFileTest, TwoWritersOfOneNameNeverMeet) {
    const std::string path = Path("list.txt");
    Write(path, "old");
    CFile first(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CFile second(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    const std::string a(5000, 'a'), b(3000, 'b');
    first.Write(a.data(), UINT(a.size()));
    second.Write(b.data(), UINT(b.size()));
    EXPECT_EQ(Read(path), "old");
    first.Close();
    EXPECT_EQ(Read(path), a);
    second.Close();
    EXPECT_EQ(Read(path), b);
    EXPECT_EQ(Names(m_dir), std::vector<std::string>{"list.txt"});
}

TEST_F(AtomicFileTest, TemporariesOfWritersThatNoLongerRunGoAtTheNextSave) {
    // A process that has ended: its id is free.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    // Our own temporary's name tells our machine's mark.
    std::string mark;
    {
        CAtomicFile probe;
        ASSERT_EQ(probe.Open(Path("probe.pes")), 0);
        const std::string name = fs::path(probe.TemporaryPath()).filename().string();
        mark = name.substr(name.find(".new") + 4, 16);
        EXPECT_EQ(mark, CAtomicFile::MachineMark());
    }
    // Another machine, or another container of this one, that shares the folder.
    const std::string foreign = mark == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
    const auto daysOld = [](int days) { return std::chrono::hours(24 * days); };
    const struct Case {
        std::string name;
        std::chrono::hours age;
        bool removed;
    } cases[] = {
        {".rose.pes.new" + mark + "-" + dead + "-3", daysOld(0), true},
        {".rose.pes.new" + mark + "-1-7", daysOld(0), false}, // the first process runs as long as the system
        {".other.pes.new" + mark + "-" + std::to_string(::getpid()) + "-999999", daysOld(0), false},
        {".shared.pes.new" + foreign + "-" + dead + "-2", daysOld(0), false}, // a writer elsewhere
        {".shared.pes.new" + foreign + "-" + dead + "-4", daysOld(2), true},
        {".old.pes.new" + dead + "-3", daysOld(0), false}, // the earlier form names no machine
        {".old.pes.new" + dead + "-5", daysOld(2), true},
        {".notes.newest", daysOld(2), false},
        {"x.new5-5", daysOld(2), false},
        {".rose.pes.newXYZ-" + dead + "-3", daysOld(2), false},
    };
    for (const Case& c : cases) {
        Write(Path(c.name), "left over");
        fs::last_write_time(Path(c.name), fs::file_time_type::clock::now() - c.age);
    }
    fs::create_directory(m_dir / (".folder.new" + mark + "-" + dead + "-1"));

    Save(Path("daisy.pes"), "daisy");
    const std::vector<std::string> left = Names(m_dir);
    for (const Case& c : cases)
        EXPECT_EQ(std::count(left.begin(), left.end(), c.name), c.removed ? 0 : 1) << c.name;
    for (const std::string& kept : {".folder.new" + mark + "-" + dead + "-1", std::string("daisy.pes")})
        EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
}

TEST_F(AtomicFileTest, AFailureOfTheLastStepsKeepsTheOldFileAndLeavesNothing) {
    const std::string path = Path("rose.pes");
    struct Case {
        const char* what;
        FailingCalls::Call call;
        int error;
        int cause;
    } cases[] = {
        {"fsync of the new file", FailingCalls::Fsync, EIO, CFileException::hardIO},
        {"close of the new file", FailingCalls::Close, ENOSPC, CFileException::diskFull},
        {"rename over the old file", FailingCalls::Rename, EXDEV, CFileException::genericException},
        {"a write of the new file", FailingCalls::Write, ENOSPC, CFileException::diskFull},
    };
    for (const Case& c : cases) {
        Write(path, "old");
        FailingCalls calls;
        calls.Fail(c.call, 1, c.error);
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        try {
            file.Write("new", 3);
            file.Close();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
            EXPECT_EQ(e.m_lOsError, c.error) << c.what;
            file.Abort(); // as a save does when its write fails
        }
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(Read(path), "old") << c.what;
        EXPECT_EQ(Names(m_dir), std::vector<std::string>{"rose.pes"}) << c.what;
    }

    // A save that succeeds writes the file to disk, closes it, renames it and then writes the
    // folder to disk.
    FailingCalls calls;
    Save(path, "new");
    std::vector<std::pair<FailingCalls::Call, bool>> order;
    for (const FailingCalls::Logged& call : calls.Log())
        order.emplace_back(call.call, call.folder);
    const std::vector<std::pair<FailingCalls::Call, bool>> expected = {{FailingCalls::Fsync, false},
                                                                       {FailingCalls::Close, false},
                                                                       {FailingCalls::Rename, false},
                                                                       {FailingCalls::Fsync, true},
                                                                       {FailingCalls::Close, true}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Read(path), "new");
}

TEST_F(AtomicFileTest, OnlyRegularFilesOpen) {
    const std::string fifo = Path("pipe.pes");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.pes");
    struct Case {
        const char* what;
        std::string path;
        UINT flags;
        int cause;
    } cases[] = {
        {"a named pipe to read", fifo, CFile::modeRead, CFileException::invalidFile},
        {"a named pipe to read and write in place", fifo, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate,
         CFileException::invalidFile},
        {"a named pipe to replace", fifo, CFile::modeCreate | CFile::modeWrite, CFileException::invalidFile},
        {"a device", "/dev/zero", CFile::modeRead, CFileException::invalidFile},
        {"a folder", Path("folder.pes"), CFile::modeRead, CFileException::accessDenied},
        {"a folder to replace", Path("folder.pes"), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        // Opening a named pipe used to wait for a writer for ever: the open runs apart, and a
        // writer is found for it should it wait.
        auto opened = std::async(std::launch::async, [&] {
            CFile file;
            CFileException error;
            const BOOL ok = file.Open(c.path.c_str(), c.flags, &error);
            return std::make_pair(ok, error.m_cause);
        });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": the open waits";
            std::ofstream unblock(fifo);
        }
        const auto [ok, cause] = opened.get();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(cause, c.cause) << c.what;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));

    std::string bytes;
    EXPECT_EQ(ReadRegularFile(fifo, 100, bytes), EINVAL);
    Write(Path("small.txt"), "12345");
    EXPECT_EQ(ReadRegularFile(Path("small.txt"), 5, bytes), 0);
    EXPECT_EQ(bytes, "12345");
    EXPECT_EQ(ReadRegularFile(Path("small.txt"), 4, bytes), EFBIG);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadRegularFile(Path("missing.txt"), 4, bytes), ENOENT);
}
