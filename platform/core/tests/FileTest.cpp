/*
 * Checks file objects against real files in a folder of each test's own, and memory files against
 * plain buffers. The fixture makes the folder, offers helpers that read and write through the
 * standard library, and removes the folder afterwards. The saving tests rest on one rule: a file
 * created with truncation is written apart from the old one and takes its place on a normal close,
 * while an abort or an exception leaves the old one. Others cover seeking, text lines and the
 * conversion of names between the system's bytes and the active code page.
 */
#include "platform/core/base/Core.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep test runs that go on at the same time out of
        // each other's folders.
        m_dir = fs::temp_directory_path() /
                ("core-file-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    static std::string Slurp(const std::string& path) {
        // Binary mode keeps line ends as they are on disk, which the text tests compare exactly.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when Put returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Counts whatever is in the folder, so a temporary file left by a save shows up as an extra
    // entry.
    size_t EntryCount() const { return size_t(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

    fs::path m_dir;
};

} // namespace

TEST_F(FileTest, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
    const std::string path = Path("design.bin");
    Put(path, "old contents");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("new", 3);
        EXPECT_EQ(Slurp(path), "old contents"); // still the previous file while writing
        f.Close();
    }
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileTest, FailedSaveKeepsThePreviousFile) {
    const std::string path = Path("design.bin");
    Put(path, "old contents");
    try {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("half", 4);
        // The exception destroys the file object without a Close, and this must drop the new
        // bytes. Leaving a scope normally without a Close keeps them, as other tests here rely on.
        throw CArchiveException(CArchiveException::genericException);
    } catch (const CArchiveException&) {
    }
    EXPECT_EQ(Slurp(path), "old contents");

    CFile aborted(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    aborted.Write("x", 1);
    // Abort must take effect at once, as the object is still alive when the folder is checked.
    aborted.Abort();
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(EntryCount(), 1u); // no temporary left behind
}

// A text file being created and then aborted: its stream and the new file go, the old file stays.
TEST_F(FileTest, AbortedTextSaveKeepsThePreviousFile) {
    const std::string path = Path("design.txt");
    Put(path, "old contents");
    CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeText);
    out.WriteString("half a line\n");
    out.Abort();
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(EntryCount(), 1u);
    // The object opens again after the abort.
    ASSERT_TRUE(out.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    out.Abort();
}

TEST_F(FileTest, ReadSeekLengthAndErrors) {
    const std::string path = Path("data.bin");
    Put(path, "0123456789");
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.Seek(-3, CFile::end), 7u);
    char buf[8] = {};
    // Eight bytes are asked for at position 7 of 10, so three arrive. The zeroed buffer ends the
    // string.
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "789");
    // The read left the position at 10, so going back 20 would land before the start.
    EXPECT_THROW(f.Seek(-20, CFile::current), CFileException);
    f.Close();

    CFileException error;
    // Open reports a failure by its result and the exception object passed in, while the
    // constructor below throws.
    EXPECT_FALSE(f.Open(Path("missing.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    try {
        CFile missing(Path("missing.bin").c_str(), CFile::modeRead);
        ADD_FAILURE();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
    }
}

// Without truncation an existing file is opened in place, its bytes kept; a missing one is made.
TEST_F(FileTest, NoTruncateOpensTheExistingFileInPlace) {
    const std::string path = Path("log.txt");
    Put(path, "0123456789");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 10u);
        char first[3] = {};
        EXPECT_EQ(f.Read(first, 2), 2u);
        EXPECT_STREQ(first, "01");
        // The read left the position at 2. Without this seek the write would replace the "23"
        // instead of adding to the end.
        f.SeekToEnd();
        f.Write("ab", 2);
        EXPECT_EQ(Slurp(path), "0123456789ab"); // written where it stands, not beside it
    }
    EXPECT_EQ(Slurp(path), "0123456789ab");
    EXPECT_EQ(EntryCount(), 1u);

    const std::string fresh = Path("fresh.txt");
    {
        CFile f(fresh.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.Write("new", 3);
    }
    EXPECT_EQ(Slurp(fresh), "new");
}

TEST_F(FileTest, BackslashesInNamesAreFolderSeparators) {
    fs::create_directories(m_dir / "Settings");
    // Only the last two separators are backslashes. Were they taken as ordinary characters, the
    // file would not land in the Settings folder.
    std::string name = m_dir.string() + "\\Settings\\uhi.txt";
    {
        CFile f(name.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("x", 1);
    }
    EXPECT_EQ(Slurp(Path("Settings/uhi.txt")), "x");
    CFile f(name.c_str(), CFile::modeRead);
    EXPECT_EQ(f.GetFileName(), "uhi.txt");
    EXPECT_EQ(f.GetFileTitle(), "uhi");
}

// Names the system allows keep their bytes through the programs' code page: a newline, a byte
// that is no UTF-8, characters beyond the code page, a backslash and the mark itself; the
// programs still see the name's folders and extension, and the user reads the name as the system
// shows it.
TEST_F(FileTest, EveryNameTheSystemAllowsKeepsItsBytes) {
    // In the program's form a byte that cannot stand as it is becomes the mark 0x01 and two hex
    // digits, so 0xFF turns into 0x01, F, F. The mark is written this way too, as 0x01, 0, 1, or a
    // system name holding 0x01 and "41" would come back as "A". A backslash is marked because
    // programs take it for a folder separator. The literals are split because a hex escape takes
    // in any hex digits that follow it.
    const struct Case {
        const char* what;
        UINT codePage;
        std::string system;
        std::string program;  // the program's name, when it is not the system's bytes as they stand
        std::u16string shown; // as the user reads the file name
    } cases[] = {
        {"plain", CodePage::Western, "rose.pes", "rose.pes", u"rose.pes"},
        {"a newline", CodePage::Western, "two\nlines.pes", "two\nlines.pes", u"two\nlines.pes"},
        {"the code page's own", CodePage::Western, "caf\xC3\xA9.pes", "caf\xE9.pes", u"caf\u00E9.pes"},
        {"a byte that is no UTF-8", CodePage::Western, "\xFF\xFEx.pes", "\x01" "FF\x01" "FEx.pes", u"\uFFFD\uFFFDx.pes"},
        {"beyond the code page", CodePage::Western, "\xE6\x97\xA5.pes", "\x01" "E6\x01" "97\x01" "A5.pes", u"\u65E5.pes"},
        {"a backslash", CodePage::Western, "a\\b.pes", "a\x01" "5Cb.pes", u"a\\b.pes"},
        {"the mark", CodePage::Western, "a\x01" "41.pes", "a\x01" "0141.pes", u"a\u0001" "41.pes"},
        {"the Japanese edition's own", CodePage::Japanese, "\xE6\x97\xA5.pes", "\x93\xFA.pes", u"\u65E5.pes"},
        {"beyond the Japanese code page", CodePage::Japanese, "\xC3\xA9.pes", "\x01" "C3\x01" "A9.pes", u"\u00E9.pes"},
    };
    // The active code page outlasts this test, so it is kept here and put back after the loop.
    const UINT previous = CodePage::Active();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page must be set before the name is converted: the same three bytes become 0x93,
        // 0xFA under the Japanese page but three marked bytes under the Western one.
        CodePage::SetActive(c.codePage);
        const std::string path = (m_dir / c.system).string();
        // The file holds its case's label, so the length read at the end of the loop can be
        // checked against it.
        Put(path, c.what);
        const CString name = FromSystemPath(c.system);
        EXPECT_EQ(name.Std(), c.program);
        EXPECT_EQ(ToSystemPath(name), c.system);
        EXPECT_EQ(ShownText(name.Std()), c.shown);
        // The program's path of the file opens it; its extension and name are the program's.
        const CString programPath = FromSystemPath(path);
        EXPECT_EQ(ToSystemPath(programPath), path);
        CFile file(programPath, CFile::modeRead);
        EXPECT_EQ(file.GetFileName(), name);
        EXPECT_EQ(programPath.Right(4), ".pes");
        char text[64] = {};
        EXPECT_EQ(file.Read(text, sizeof text), std::strlen(c.what));
    }
    CodePage::SetActive(previous);
}

TEST_F(FileTest, TextModeLinesAndLineEnds) {
    const std::string path = Path("lines.txt");
    // A lone carriage return stays within its line, an empty line still counts as read, and the
    // byte 0x1A ends the text, so "ignored" never appears.
    Put(path, "first\r\nsecond\nthird\rstill third\r\n\r\nlast\x1Aignored");
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
    std::vector<std::string> lines;
    CString line;
    while (f.ReadString(line))
        lines.push_back(line.GetString());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third\rstill third", "", "last"}));
    f.Close();

    {
        CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        // Each "\n" is written as "\r\n", and nothing is added after the last piece, which has no
        // line end.
        out.WriteString("a\nb\n");
        out.WriteString("c");
    }
    EXPECT_EQ(Slurp(path), "a\r\nb\r\nc");

    CStdioFile in(path.c_str(), CFile::modeRead);
    char buf[16];
    // This form of ReadString keeps the line end, unlike the one that fills a CString. The "\r\n"
    // on disk arrives as "\n" although typeText was not given.
    ASSERT_NE(in.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "a\n");
}

TEST(MemFileBehaviour, GrowsAttachesAndDetaches) {
    CMemFile grow(4);
    for (int i = 0; i < 100; ++i)
        grow.Write("ab", 2);
    EXPECT_EQ(grow.GetLength(), 200u);
    // The seek goes past the end at 200 and the write at 210 makes the length 211, leaving bytes
    // 200 to 209 as a gap.
    grow.Seek(210, CFile::begin);
    grow.Write("z", 1);
    EXPECT_EQ(grow.GetLength(), 211u);
    // Detach hands the buffer to the caller, who must free it with std::free, and leaves the file
    // empty.
    BYTE* data = grow.Detach();
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[205], 0); // the gap written over is zero
    std::free(data);
    EXPECT_EQ(grow.GetLength(), 0u);

    BYTE fixed[4] = {1, 2, 3, 4};
    CMemFile borrowed(fixed, 4);
    BYTE read[4] = {};
    // The count asked for exceeds the block, so the read must stop at the four bytes there are.
    EXPECT_EQ(borrowed.Read(read, 10), 4u);
    EXPECT_EQ(read[3], 4);
    borrowed.SeekToBegin();
    // The file works on the caller's array itself, so the write shows up in it.
    borrowed.Write("xy", 2);
    EXPECT_EQ(fixed[0], 'x');
    // From position 2 five bytes would need seven, and a file over a borrowed block does not grow.
    EXPECT_THROW(borrowed.Write("12345", 5), CFileException);
}

// A seek whose sum leaves the 64-bit range is a bad seek, and the position stays.
TEST(MemFileBehaviour, SeeksPastTheRangeAreRefused) {
    CMemFile file;
    file.Write("0123456789", 10);
    file.Seek(4, CFile::begin);
    // From position 4 or the end at 10, adding LLONG_MAX overflows. The other two sums fit the
    // range but are negative. The suffix in -5LL gives the pairs one type, which the list needs.
    for (const auto& [offset, from] : {std::pair{LLONG_MAX, UINT(CFile::current)}, std::pair{LLONG_MAX, UINT(CFile::end)},
                                       std::pair{LLONG_MIN, UINT(CFile::current)}, std::pair{-5LL, UINT(CFile::begin)}}) {
        try {
            file.Seek(offset, from);
            ADD_FAILURE() << offset;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badSeek);
        }
        EXPECT_EQ(file.GetPosition(), 4u);
    }
    // Ten less than the maximum, counted from the end at 10, gives exactly LLONG_MAX, the last
    // position that is accepted.
    EXPECT_EQ(file.Seek(LLONG_MAX - 10, CFile::end), ULONGLONG(LLONG_MAX));
}
