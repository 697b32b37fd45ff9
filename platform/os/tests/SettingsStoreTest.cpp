// The settings store keeps profile values across stores (program starts) in its own folder.
#include "platform/os/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        SettingsStore::SetFolder(m_folder.path().toStdString());
    }
    void TearDown() override { SettingsStore::SetFolder({}); }

    QTemporaryDir m_folder;
};

TEST_F(SettingsStoreTest, ValuesOutliveTheStore) {
    {
        SettingsStore store("Maker Industries, Ltd.\\Product\\9.0", "Hoopdesk");
        EXPECT_TRUE(store.WriteInt("Sysenv", "icon", 1));
        EXPECT_TRUE(store.WriteInt("Sysenv", "max", -7));
        EXPECT_TRUE(store.WriteString("Sysenv", "Rect", "0010 0010 1000 0730"));
        EXPECT_TRUE(store.WriteString("Hoopdesk", "CurChart", "Stickgarn \xc3\xa4 = ; [x] \\ /"));
        EXPECT_TRUE(store.WriteString("Recent File List", "File1", "C:\\designs\\rose.pes"));
        EXPECT_TRUE(store.WriteInt("Hoopdesk", "odd/name\\here", 5));
    }
    SettingsStore again("Maker Industries, Ltd.\\Product\\9.0", "Hoopdesk");
    EXPECT_EQ(again.GetInt("Sysenv", "icon"), 1);
    EXPECT_EQ(again.GetInt("Sysenv", "max"), -7);
    EXPECT_EQ(again.GetString("Sysenv", "Rect"), "0010 0010 1000 0730");
    EXPECT_EQ(again.GetString("Hoopdesk", "CurChart"), "Stickgarn \xc3\xa4 = ; [x] \\ /");
    EXPECT_EQ(again.GetString("Recent File List", "File1"), "C:\\designs\\rose.pes");
    EXPECT_EQ(again.GetInt("Hoopdesk", "odd/name\\here"), 5);
    // One file per key and application, under the key's parts.
    EXPECT_EQ(again.FilePath(), m_folder.path().toStdString() + "/Maker Industries, Ltd./Product/9.0/Hoopdesk.ini");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(again.FilePath())));
}

// Held writes are read back at once and reach the file together at the last release (or the
// store's end), what another store of the file reads.
TEST_F(SettingsStoreTest, HeldWritesReachTheFileTogether) {
    std::string path;
    // The value the file itself holds (another store of it in this process would see what is held).
    const auto fileHolds = [&path](const char* entry) -> std::optional<int> {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(QByteArray(entry) + '='))
                return line.mid(qsizetype(std::strlen(entry)) + 1).toInt();
        return std::nullopt;
    };
    {
        SettingsStore store("Maker\\Product", "Held");
        path = store.FilePath();
        EXPECT_TRUE(store.WriteInt("Sysenv", "before", 1));
        store.HoldWrites();
        store.HoldWrites();
        EXPECT_TRUE(store.WriteInt("Sysenv", "icon", 2));
        EXPECT_TRUE(store.DeleteEntry("Sysenv", "before"));
        EXPECT_EQ(store.GetInt("Sysenv", "icon"), 2);
        EXPECT_EQ(fileHolds("icon"), std::nullopt);
        EXPECT_TRUE(store.ReleaseWrites());
        EXPECT_EQ(fileHolds("icon"), std::nullopt) << "an inner release wrote the file";
        EXPECT_EQ(fileHolds("before"), 1);
        EXPECT_TRUE(store.ReleaseWrites());
        EXPECT_EQ(fileHolds("icon"), 2);
        EXPECT_EQ(fileHolds("before"), std::nullopt);
        EXPECT_TRUE(store.ReleaseWrites()); // one too many does nothing
        store.HoldWrites();
        EXPECT_TRUE(store.WriteInt("Sysenv", "max", 3));
    }
    EXPECT_EQ(fileHolds("max"), 3) << "the store's end did not write what it held";
}

TEST_F(SettingsStoreTest, MissingAndMismatchedValuesGiveNothing) {
    SettingsStore store("Key", "App");
    EXPECT_FALSE(store.GetInt("Hoopdesk", "ShowTopWizard").has_value());
    EXPECT_FALSE(store.GetString("Hoopdesk", "ShowTopWizard").has_value());
    store.WriteString("Hoopdesk", "Text", "twelve");
    store.WriteString("Hoopdesk", "Number", " 12 ");
    store.WriteString("Hoopdesk", "Empty", "");
    EXPECT_FALSE(store.GetInt("Hoopdesk", "Text").has_value());
    EXPECT_EQ(store.GetInt("Hoopdesk", "Number"), 12);
    EXPECT_EQ(store.GetString("Hoopdesk", "Empty"), "");
    store.WriteInt("Hoopdesk", "Count", 3);
    EXPECT_EQ(store.GetString("Hoopdesk", "Count"), "3");
    EXPECT_TRUE(store.DeleteEntry("Hoopdesk", "Count"));
    EXPECT_FALSE(store.GetInt("Hoopdesk", "Count").has_value());
}

// A file edited elsewhere may hold what the store never writes: a list of texts (an unquoted
// comma), a typed value. Such a value is none, before the store writes the file and after, so
// that what the file gives never changes by the store's own writing.
TEST_F(SettingsStoreTest, ValuesTheStoreNeverWritesAreNoneBeforeAndAfterItWrites) {
    const std::string path = m_folder.path().toStdString() + "/Edited.ini";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("[General]\nTopLevel=\"1\", \"2\"\n[Hoopdesk]\nList=\"a\", b\nRect=@Rect(1 2 3 4)\n"
                   "Text=\"a, b\"\nPlain=x\n",
                   file);
        std::fclose(file);
    }
    const struct Case {
        const char* section;
        const char* entry;
        std::optional<std::string> text;
    } cases[] = {
        {"Hoopdesk", "List", std::nullopt}, {"Hoopdesk", "Rect", std::nullopt}, {"Hoopdesk", "Text", "a, b"},
        {"Hoopdesk", "Plain", "x"},         {"", "TopLevel", std::nullopt},
    };
    for (int round = 0; round < 2; ++round) {
        SettingsStore store("", "Edited");
        for (const Case& c : cases) {
            EXPECT_EQ(store.GetString(c.section, c.entry), c.text) << c.entry << " " << round;
            EXPECT_FALSE(store.GetInt(c.section, c.entry).has_value()) << c.entry;
        }
        // The store writes the whole file.
        ASSERT_TRUE(store.WriteInt("Hoopdesk", "Written", round + 1));
    }
    // A section header that names no section, or one that cannot be read: its keys are read by no
    // name, and no writing brings them to the top, where the reader of the new file would find
    // them; whatever the store gave at its end, the next store gives again.
    for (const char* text :
         {"[]\nTopLevel=x\n[Hoopdesk]\nPlain=y\n", "[;x]\nTopLevel=x\n[Hoopdesk]\nPlain=y\n"}) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
        std::optional<int> written;
        for (int round = 0; round < 3; ++round) {
            SettingsStore store("", "Edited");
            EXPECT_FALSE(store.GetString("", "TopLevel").has_value()) << text << round;
            EXPECT_EQ(store.GetString("Hoopdesk", "Plain"), "y") << text << round;
            EXPECT_EQ(store.GetInt("Hoopdesk", "Written"), written) << text << round;
            if (store.WriteInt("Hoopdesk", "Written", round + 1))
                EXPECT_EQ(store.GetInt("Hoopdesk", "Written"), round + 1);
            written = store.GetInt("Hoopdesk", "Written");
        }
        EXPECT_TRUE(written.has_value()) << text << ": the file is never written";
    }
}

TEST_F(SettingsStoreTest, SectionsNestAndGoWhole) {
    SettingsStore store("Key", "App");
    store.WriteInt("Hoopdesk\\BasePane-1930", "Size", 140);
    store.WriteInt("Hoopdesk\\BasePane-1930\\Inner", "Flag", 1);
    store.WriteInt("Hoopdesk\\Pane-1930", "Size", 90);
    store.WriteInt("Hoopdesk", "rulerbar", 0);
    EXPECT_EQ(store.GetInt("Hoopdesk\\BasePane-1930\\Inner", "Flag"), 1);
    EXPECT_TRUE(store.DeleteSection("Hoopdesk\\BasePane-1930"));
    EXPECT_FALSE(store.GetInt("Hoopdesk\\BasePane-1930", "Size").has_value());
    EXPECT_FALSE(store.GetInt("Hoopdesk\\BasePane-1930\\Inner", "Flag").has_value());
    EXPECT_EQ(store.GetInt("Hoopdesk\\Pane-1930", "Size"), 90);
    EXPECT_EQ(store.GetInt("Hoopdesk", "rulerbar"), 0);
    EXPECT_FALSE(store.DeleteSection("")); // never the whole store
    EXPECT_EQ(store.GetInt("Hoopdesk", "rulerbar"), 0);
}

TEST_F(SettingsStoreTest, KeyPartsNeverLeaveTheFolder) {
    struct Case {
        const char* key;
        const char* application;
        const char* file;
    };
    const Case cases[] = {
        {"..\\..\\etc", "passwd", "/etc/passwd.ini"},
        {"a\\.\\b\\\\c", "App", "/a/b/c/App.ini"},
        {"x/y\\z", "../App", "/z/settings.ini"},
        {"", "Designvault", "/Designvault.ini"},
    };
    for (const Case& c : cases) {
        SettingsStore store(c.key, c.application);
        EXPECT_EQ(store.FilePath(), m_folder.path().toStdString() + c.file) << c.key;
    }
}

} // namespace

namespace {

// Whether the call returns within a few seconds; a call that hangs in the open of a named pipe
// is released by opening the pipe's other end.
bool ReturnsSoon(const std::function<void()>& call, const std::string& pipe) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        call();
        done.set_value();
    });
    const bool soon = finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!soon) {
        const int end = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (end >= 0)
            ::close(end);
    }
    worker.join();
    return soon;
}

} // namespace

TEST_F(SettingsStoreTest, ANamedPipeInPlaceOfTheFileIsNeitherWaitedOnNorWrittenThrough) {
    const std::string folder = m_folder.path().toStdString() + "/Key";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string pipe = folder + "/App.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::optional<int> value = 1;
    bool written = true;
    EXPECT_TRUE(ReturnsSoon(
        [&] {
            SettingsStore store("Key", "App");
            value = store.GetInt("Hoopdesk", "Count");
            written = store.WriteInt("Hoopdesk", "Count", 3);
        },
        pipe));
    EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(written);
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
