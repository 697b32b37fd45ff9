/*
 * Checks the list file of a link folder and the folders themselves against a real file system. The
 * fixture makes a fresh temporary tree for each test, points XDG_DATA_HOME into it and removes it
 * afterwards. The list tests put raw bytes on disk, go through the append, read or rewrite calls,
 * and compare either the bytes or the parsed names, since the two can differ when a name occurs
 * twice. Further tests cover the lock, a write that has not been committed, two processes at once,
 * the choice of free file names and the folder permissions.
 */
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/linkfolders/internal/FileListFile.h"

#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/SystemPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A private data folder for the test's process, so the link folders land inside it.
class LinkFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "linkfolders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // mkdtemp writes the name it made over the X's in pattern's own buffer, so the root can be
        // taken from pattern only after the call.
        m_root = pattern;
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        m_list = m_root / "list";
        fs::create_directories(m_list);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The slash at the end matters: a file name is joined straight onto this text, as in
    // ListFolder() + FileListName.
    CString ListFolder() const { return CString((m_list.string() + "/").c_str()); }
    void WriteList(const std::string& bytes) const { std::ofstream(m_list / FileListName, std::ios::binary) << bytes; }
    // A missing list gives an empty string here, the same as an empty one.
    std::string ListBytes() const {
        std::ifstream in(m_list / FileListName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Touch(const std::string& name) const { std::ofstream(m_list / name) << "x"; }

    fs::path m_root;
    fs::path m_list;
};

std::vector<std::string> LinkNames(const CStringArray& names) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].Std());
    return out;
}

CStringArray LinkArray(std::initializer_list<const char*> names) {
    CStringArray out;
    for (const char* name : names)
        out.Add(name);
    return out;
}

using Lines = std::vector<std::string>;

struct ListCase {
    const char* text;
    Lines names;
};

TEST(FileListParseTest, LastOccurrenceWinsAndOnlyPlainNamesAreKept) {
    const ListCase cases[] = {
        {"a.pes\r\nb.pes\r\na.pes\r\n", {"b.pes", "a.pes"}},
        {"a.pes\nb.pes", {"a.pes", "b.pes"}},  // bare line feeds and no end on the last line
        {"../x.pes\r\na/b.pes\r\nc.pes\r\n", {"c.pes"}},
        {"a\\b.pes\r\n.\r\n..\r\n\r\nd.pes\r\n", {"d.pes"}},
        {"x\x01.pes\r\ny\x7f.pes\r\nz\t.pes\r\ne.pes\r\n", {"e.pes"}},
        {"A.pes\r\na.pes\r\n", {"A.pes", "a.pes"}}, // the comparison keeps case
        {"", {}},
    };
    for (const ListCase& c : cases) {
        CStringArray names;
        // The old entry shows that parsing replaces the contents of the array instead of adding to
        // them; the empty text must clear it too.
        names.Add("stale");
        ParseFileList(c.text, std::strlen(c.text), names);
        EXPECT_EQ(LinkNames(names), c.names) << c.text;
    }
}

TEST_F(LinkFoldersTest, ReadingAMissingListFailsAndLeavesTheNames) {
    // A failed read must not clear the array, unlike a successful parse, so a caller still has its
    // earlier names.
    CStringArray names = LinkArray({"kept"});
    EXPECT_FALSE(ReadFileList(ListFolder(), names));
    EXPECT_EQ(LinkNames(names), Lines{"kept"});
}

TEST_F(LinkFoldersTest, AnAppendedDuplicateIsWrittenTwiceAndReadOnceAtTheEnd) {
    WriteList("a.pes\r\nb.pes\r\n");
    ASSERT_TRUE(AppendToFileList(ListFolder(), LinkArray({"a.pes"})));
    // The rewrite drops the duplicates that were already there, not the new name.
    EXPECT_EQ(ListBytes(), "a.pes\r\nb.pes\r\na.pes\r\n");
    // The file holds a, b, a; reading keeps the later a, which moves it behind b.
    CStringArray names;
    ASSERT_TRUE(ReadFileList(ListFolder(), names));
    EXPECT_EQ(LinkNames(names), (Lines{"b.pes", "a.pes"}));
}

TEST_F(LinkFoldersTest, AnAppendRefusesANameThatIsNoPlainBaseName) {
    WriteList("a.pes\r\n");
    for (const char* bad : {"../x.pes", "a/b.pes", "a\\b.pes", "..", "", "x\r\ny.pes"}) {
        // The good name comes first in each pair, so an unchanged file shows that the names are
        // checked before anything is written: one bad name refuses the whole append.
        EXPECT_FALSE(AppendToFileList(ListFolder(), LinkArray({"ok.pes", bad}))) << bad;
        EXPECT_EQ(ListBytes(), "a.pes\r\n") << bad;
    }
}

TEST_F(LinkFoldersTest, ARewriteUnderTheLockWritesExactlyItsNames) {
    WriteList("a.pes\r\nb.pes\r\nc.pes\r\n");
    {
        // The writer takes the lock as an argument, so the caller can hold it over more than one
        // call. It is released at the end of this block.
        const CFileListLock lock(ListFolder());
        ASSERT_TRUE(WriteFileList(ListFolder(), LinkArray({"a.pes", "c.pes"}), lock));
        // The refused rewrite must leave the result of the one before it, which is what the bytes
        // are compared with below.
        EXPECT_FALSE(WriteFileList(ListFolder(), LinkArray({"a.pes", "../c.pes"}), lock));
    }
    EXPECT_EQ(ListBytes(), "a.pes\r\nc.pes\r\n");
}

TEST_F(LinkFoldersTest, AWaitForTheLockEndsWhenTheWaiterGivesUp) {
    const CFileListLock held(ListFolder());
    ASSERT_TRUE(held.IsHeld());
    int asked = 0;
    // The callback is asked whether to go on waiting. It answers yes at 1 and 2 and no at 3, so
    // the wait ends after three questions. Both locks belong to this process, so the lock must
    // also shut out a second holder in the same process.
    const CFileListLock other(ListFolder(), [&asked] { return ++asked < 3; });
    EXPECT_FALSE(other.IsHeld());
    EXPECT_EQ(asked, 3);
}

TEST_F(LinkFoldersTest, ACrashBeforeTheRenameLeavesTheOldListWhole) {
    WriteList("a.pes\r\nb.pes\r\n");
    // A writer of the list stopped before its rename, as a crash would stop it.
    CAtomicFile staged;
    // Open and Commit return 0 on success. Between them the bytes go to a file apart from the
    // list, so readers see the old list.
    ASSERT_EQ(staged.Open(ToSystemPath(ListFolder() + FileListName)), 0);
    const std::string bytes = "a.pes\r\nb.pes\r\nc.pes\r\n";
    ASSERT_EQ(WriteAllTo(staged.Descriptor(), bytes.data(), bytes.size()), 0);
    // The list is the old one, and the next append starts from it.
    EXPECT_EQ(ListBytes(), "a.pes\r\nb.pes\r\n");
    // The open staged file must not block an append, nor may its c.pes show up in the result.
    ASSERT_TRUE(AppendToFileList(ListFolder(), LinkArray({"d.pes"})));
    EXPECT_EQ(ListBytes(), "a.pes\r\nb.pes\r\nd.pes\r\n");
    // A late commit replaces the list as a whole and does not merge, so d.pes is gone afterwards.
    ASSERT_EQ(staged.Commit(), 0);
    EXPECT_EQ(ListBytes(), "a.pes\r\nb.pes\r\nc.pes\r\n");
}

TEST_F(LinkFoldersTest, TwoProcessesAppendingAtOnceLoseNoLine) {
    constexpr int perProcess = 60;
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child reports through its exit status, which carries 8 bits; at most 60 failures
            // fit. _exit ends it without running the fixture's TearDown, which would remove the
            // folder while the other process still uses it.
            int failures = 0;
            for (int i = 0; i < perProcess; ++i) {
                CString name;
                // The process and the counter make each name unique, so reading drops none as a
                // duplicate and a total below 120 means a lost line.
                name.Format("p%d-%d.pes", p, i);
                failures += AppendToFileList(ListFolder(), LinkArray({name.GetString()})) ? 0 : 1;
            }
            ::_exit(failures);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CStringArray names;
    ASSERT_TRUE(ReadFileList(ListFolder(), names));
    EXPECT_EQ(names.GetSize(), 2 * perProcess);
}

TEST_F(LinkFoldersTest, UniqueNamesCountUpFromTwo) {
    Touch("rose.pes");
    Touch("rose(2).pes");
    // Only the last part of the path counts, and it is looked up in the list folder, not in the
    // folder it came from. rose.pes and rose(2).pes are taken, so 3 is the first free number.
    EXPECT_EQ(MakeUniqueFileName("/somewhere/else/rose.pes", ListFolder()), "rose(3).pes");
    EXPECT_EQ(MakeUniqueFileName("tulip.pes", ListFolder()), "tulip.pes");
    // A name without an extension is a title alone.
    Touch("lily");
    EXPECT_EQ(MakeUniqueFileName("lily", ListFolder()), "lily(2)");
    // The machines' file systems fold case: ROSE(3).PES takes rose(3).pes too.
    Touch("ROSE(3).PES");
    EXPECT_EQ(MakeUniqueFileName("rose.pes", ListFolder()), "rose(4).pes");
}

TEST_F(LinkFoldersTest, NoUniqueNameWhenAllCandidatesAreTaken) {
    Touch("a.pes");
    for (int n = 2; n <= MaxUniqueFileNumber; ++n)
        Touch("a(" + std::to_string(n) + ").pes");
    // An empty result means that no name is free, so callers must check for it before they build a
    // path.
    EXPECT_EQ(MakeUniqueFileName("a.pes", ListFolder()), "");
    fs::remove(m_list / "a(999).pes");
    EXPECT_EQ(MakeUniqueFileName("a.pes", ListFolder()), "a(999).pes");
}

TEST_F(LinkFoldersTest, DesignFilesAreFilesMatchingInEitherCase) {
    Touch("a.pes");
    Touch("B.PES");
    Touch("c.dst");
    Touch(".hidden.pes");
    fs::create_directory(m_list / "d.pes");
    CStringArray names = LinkArray({"stale"});
    ListDesignFiles(ListFolder(), "*.pes", names);
    // Directory entries come in no fixed order, so the names are sorted; capitals sort before
    // small letters.
    Lines got = LinkNames(names);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"B.PES", "a.pes"}));
    // The pattern for all files finds a.pes, B.PES and c.dst. The dot file and the folder named
    // d.pes stay out.
    ListDesignFiles(ListFolder(), "*.*", names);
    EXPECT_EQ(names.GetSize(), 3);
}

TEST_F(LinkFoldersTest, TheEditionsHavePrivateFoldersOfTheirOwn) {
    CreateLinkFolders(FALSE);
    CreateLinkFolders(TRUE);
    const std::string maker = GetLinkFolder(FALSE).Std();
    const std::string partner = GetLinkFolder(TRUE).Std();
    ASSERT_FALSE(maker.empty());
    ASSERT_FALSE(partner.empty());
    EXPECT_EQ(maker.back(), '/');
    // rfind from position 0 gives 0 only when the text starts with the other one, so neither
    // folder may be the other or lie inside it.
    EXPECT_NE(maker.rfind(partner, 0), 0u);
    EXPECT_NE(partner.rfind(maker, 0), 0u);
    for (const std::string& link : {maker, partner}) {
        // The empty name checks the link folder itself. The others are joined on without a
        // separator, which relies on the slash checked above.
        for (const char* sub : {"", "Distributor", "Clip"}) {
            struct stat info {};
            ASSERT_EQ(::stat((link + sub).c_str(), &info), 0) << link << sub;
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u) << link << sub;
        }
    }
}

TEST(LinkPathTest, NamesAndExtensions) {
    EXPECT_EQ(FileNameOf("/a/b/rose.pes"), "rose.pes");
    EXPECT_EQ(FileNameOf("C:\\x\\rose.pes"), "rose.pes");
    EXPECT_EQ(FileNameOf("rose.pes"), "rose.pes");
    CString title = "t", extension = "e";
    // A name without a dot fails and leaves both outputs as they were.
    EXPECT_FALSE(SplitNameAndExtension("rose", title, extension));
    EXPECT_EQ(title, "t");
    // The split is at the last dot, and the extension keeps its dot.
    EXPECT_TRUE(SplitNameAndExtension("a.b.pes", title, extension));
    EXPECT_EQ(title, "a.b");
    EXPECT_EQ(extension, ".pes");
}

} // namespace
