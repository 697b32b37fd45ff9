// The browser's file operations on real files in a folder of the test's own: numbered copies in
// the source's folder, collisions answered, moves across file systems (the device compared), the
// trash's file and its info file, deletion for good, renames that never replace, and the checks
// of a typed name.
#include "browser/files/FileOperations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace VaultFiles;

namespace {

// Gives each test a new temporary folder holding the empty folders a and b, and removes the whole
// tree afterwards, so no test sees another's files.
class FileOperations : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vaultfilesXXXXXX").string();
        // mkdtemp writes the unique name over the six X's in the buffer itself, so the string must
        // be writable and m_root is taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "a");
        fs::create_directories(m_root / "b");
    }
    void TearDown() override { fs::remove_all(m_root); }
    // Only builds the path, with the trailing "/" that the file operations expect of a folder; it
    // creates nothing.
    CString Dir(const char* name) const { return CString((m_root / name).c_str()) + "/"; }
    // The folder must exist already. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the path is returned. A file of that name is
    // overwritten.
    CString Put(const char* folder, const char* name, const std::string& text) const {
        std::ofstream(m_root / folder / name, std::ios::binary) << text;
        return Dir(folder) + name;
    }
    // A missing file reads as an empty string, so comparing with a text that is not empty also
    // proves that the file is there.
    std::string Read(const CString& path) const {
        std::ifstream in(path.GetString(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_root;
};

} // namespace

TEST_F(FileOperations, ACopyIntoItsOwnFolderTakesTheNextNumberedName) {
    const CString rose = Put("a", "rose.pes", "R");
    Put("a", "rose (2).pes", "old");
    // No hooks are given, which would mean skip for an ordinary collision. The copy is still made,
    // since a copy into the source's own folder takes a numbered name and asks nothing.
    const Result r = TransferFiles({rose}, Dir("a"), Transfer::Copy, {});
    ASSERT_EQ(r.written.size(), 1u);
    EXPECT_EQ(r.written[0], Dir("a") + "rose (3).pes");
    EXPECT_EQ(Read(r.written[0]), "R");
    EXPECT_EQ(Read(Dir("a") + "rose (2).pes"), "old");
    // Numbering starts at 2 even though no "notes" exists, and without an extension the number
    // goes at the end. The result is a bare name without its folder.
    EXPECT_EQ(NumberedCopyName(Dir("a"), "notes"), "notes (2)");
}

TEST_F(FileOperations, ACollisionElsewhereIsAskedAndAnsweredReplaceSkipOrCancel) {
    const CString one = Put("a", "one.pes", "new1");
    const CString two = Put("a", "two.pes", "new2");
    Put("b", "one.pes", "old1");
    Put("b", "two.pes", "old2");
    // The order matters, as the three runs share folder b: Skip and Cancel must leave "old1" in
    // place for the next run, and Replace, which changes it, comes last.
    const struct {
        CollisionAnswer answer;
        const char* one;
        bool aborted;
    } cases[] = {{CollisionAnswer::Skip, "old1", false},
                 {CollisionAnswer::Cancel, "old1", true},
                 {CollisionAnswer::Replace, "new1", false}};
    for (const auto& c : cases) {
        std::vector<CString> asked;
        Hooks hooks;
        hooks.askCollision = [&](const CString& target) {
            asked.push_back(target);
            return c.answer;
        };
        const Result r = TransferFiles({one, two}, Dir("b"), Transfer::Copy, hooks);
        EXPECT_EQ(r.aborted, c.aborted);
        EXPECT_EQ(Read(Dir("b") + "one.pes"), c.one);
        // Cancel ends the operation at the first collision, so the second file is never asked
        // about; the other answers ask once for each file.
        EXPECT_EQ(asked.size(), c.aborted ? 1u : 2u);
    }
    EXPECT_EQ(Read(Dir("b") + "two.pes"), "new2");
    // No temporaries are left beside the targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "b"), fs::directory_iterator{}), 2);
}

TEST_F(FileOperations, ManyCopiesAreWrittenInOrderAndASecondOfOneNameFindsTheFirst) {
    std::vector<CString> sources;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "d" + std::to_string(i) + ".pes";
        // Each file holds its own name as its text, so a copy that landed under the wrong name
        // would show.
        sources.push_back(Put("a", name.c_str(), name));
    }
    fs::create_directories(m_root / "c");
    // The same name from another folder: the first copy may still be on its way when it comes.
    sources.push_back(Put("c", "d3.pes", "from c"));
    std::vector<CString> asked;
    Hooks hooks;
    hooks.askCollision = [&](const CString& target) {
        asked.push_back(target);
        return CollisionAnswer::Replace;
    };
    const Result r = TransferFiles(sources, Dir("b"), Transfer::Copy, hooks);
    // 31 sources give 31 entries although b ends with 30 files: d3.pes is written twice and listed
    // twice.
    ASSERT_EQ(r.written.size(), sources.size());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(r.written[std::size_t(i)], Dir("b") + NameOf(sources[std::size_t(i)]));
    // Folder b starts empty, so the one question can only come from the second d3.pes meeting the
    // first. It must be asked even if that first copy is not finished.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Dir("b") + "d3.pes");
    EXPECT_EQ(Read(Dir("b") + "d3.pes"), "from c");
    EXPECT_EQ(Read(Dir("b") + "d29.pes"), "d29.pes");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root / "b"), fs::directory_iterator{}), 30);
}

TEST_F(FileOperations, AMoveRenamesOrCopiesThenRemovesAndTheProgressCanAbort) {
    const CString rose = Put("a", "rose.pes", "R");
    const CString tulip = Put("a", "tulip.pes", "T");
    // Both folders lie under one temporary root, so the move below takes the renaming way.
    EXPECT_TRUE(SameFileSystem(rose, Dir("b")));
    Hooks stop;
    // Progress is called before each file with the number done: 0 for rose.pes, which goes on, and
    // 1 for tulip.pes, which aborts. So rose.pes has moved and tulip.pes has not been touched.
    stop.progress = [](int done, int, const CString&) { return done < 1; };
    const Result aborted = TransferFiles({rose, tulip}, Dir("b"), Transfer::Move, stop);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_FALSE(fs::exists(rose.GetString()));
    EXPECT_TRUE(fs::exists(tulip.GetString()));
    EXPECT_EQ(Read(Dir("b") + "rose.pes"), "R");
    // A move onto its own folder does nothing; /proc is another file system.
    EXPECT_TRUE(TransferFiles({tulip}, Dir("a"), Transfer::Move, {}).written.empty());
    EXPECT_TRUE(fs::exists(tulip.GetString()));
    EXPECT_FALSE(SameFileSystem(tulip, "/proc/self/"));
    // Sources must be regular files.
    const Result folder = TransferFiles({Dir("a").Left(Dir("a").GetLength() - 1)}, Dir("b"), Transfer::Copy, {});
    // The source was folder a itself, with its trailing "/" cut off so that it has the form of a
    // file's path. It counts as a failure with a reason for the user.
    EXPECT_EQ(folder.failed, 1);
    EXPECT_FALSE(folder.firstError.IsEmpty());
}

TEST_F(FileOperations, TheTrashHoldsTheFileAndItsInfoFileAndShiftDeletesForGood) {
    const CString rose = Put("a", "rose.pes", "R");
    // Neither "trash" nor "Trash" exists yet, so the deletion has to create the folders, files/
    // and info/ included.
    const CString trash = Dir("trash") + "Trash";
    const Result r = DeleteFiles({rose}, FALSE, trash, {});
    ASSERT_EQ(r.failed, 0) << r.firstError.GetString();
    EXPECT_FALSE(fs::exists(rose.GetString()));
    EXPECT_EQ(Read(trash + "/files/rose.pes"), "R");
    const std::string info = Read(trash + "/info/rose.pes.trashinfo");
    // rfind with position 0 finds the text only at the very start, which makes it a "starts with"
    // test. The date itself is left open because it changes from run to run.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + std::string(rose.GetString()) + "\nDeletionDate=", 0), 0u) << info;
    // A second file of the name gets a name of its own in the trash.
    const CString again = Put("a", "rose.pes", "R2");
    ASSERT_EQ(DeleteFiles({again}, FALSE, trash, {}).failed, 0);
    // The number goes after the whole name, extension included, and the info file carries the same
    // number, so the two can still be matched.
    EXPECT_EQ(Read(trash + "/files/rose.pes.2"), "R2");
    EXPECT_TRUE(fs::exists((trash + "/info/rose.pes.2.trashinfo").GetString()));

    const CString gone = Put("a", "gone.dst", "G");
    ASSERT_EQ(DeleteFiles({gone}, TRUE, trash, {}).failed, 0);
    EXPECT_FALSE(fs::exists(gone.GetString()));
    // Deleting for good must bypass the trash and leave nothing there.
    EXPECT_FALSE(fs::exists((trash + "/files/gone.dst").GetString()));
}

TEST_F(FileOperations, ARenameNeverReplaces) {
    const CString rose = Put("a", "rose.pes", "R");
    const CString tulip = Put("a", "tulip.pes", "T");
    // After the refusal both files are as they were: tulip.pes keeps its text, and rose.pes is
    // still there for the next rename to use.
    EXPECT_EQ(RenameNoReplace(rose, tulip), EEXIST);
    EXPECT_EQ(Read(tulip), "T");
    EXPECT_EQ(RenameNoReplace(rose, Dir("a") + "lily.pes"), 0);
    EXPECT_EQ(Read(Dir("a") + "lily.pes"), "R");
}

TEST(DesignRename, TheTypedNameIsCheckedBeforeTheRename) {
    const CString folder = "/d/";
    // ".pes" counts as empty because nothing stands before the extension, and "tulip" as another
    // extension because it has none. "Tulip.PES" passes since the extension is compared without
    // regard to case, and "?" is allowed.
    const struct {
        const char* text;
        UINT result;
    } cases[] = {
        {"", 638},           {"rose.pes", NoChange}, {".pes", 638},          {"tulip.dst", 639},
        {"tulip", 639},      {"tu,lip.pes", InvalidFileName}, {"tu;lip.pes", InvalidFileName},
        {"a/b.pes", InvalidFileName}, {"tu?lip.pes", 0}, {"Tulip.PES", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDesignRename(folder, "rose.pes", "PES", c.text), c.result) << c.text;
    // The folder's 250 characters and the name's 14 make 264, too long a path, although the name
    // itself breaks no rule.
    EXPECT_EQ(CheckDesignRename(CString(std::string(250, 'f').c_str()), "a.pes", "PES", "abcdefghij.pes"), 649u);
}
