// The text layer: tokens, words, numbers, keywords and the header, read from LF and CR LF files.
#include "tracer/engine/file/tests/OutlineFixture.h"

namespace {

// Checks how COd2ff splits a file into tokens, words, numbers and keywords, and which headers it
// accepts. The fixture writes the given bytes to a file and opens it through m_file directly,
// setting m_bOpen by hand because ReadChar fetches no line while that is 0. The reads of a test
// continue from one shared position, so the expected values stand in file order. The link table
// test at the end works on entries in memory and needs no file.
class TextReader : public OutlineTest {
protected:
    // Opens the bytes without the header check: the file's reading primitives alone.
    COd2ff& Open(const std::string& bytes) {
        const std::string path = Path("t.txt");
        Put(path, bytes);
        file = std::make_unique<COd2ff>();
        EXPECT_TRUE(file->m_file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
        file->m_bOpen = 1;
        return *file;
    }
    std::unique_ptr<COd2ff> file;
};

} // namespace

// "12abc" gives its leading 12, while "0abc" gives -1, because a zero result must come from a
// token that is a number as a whole. The last number is clamped to the largest int. Bad tokens
// leave m_nError at 0, so -1 with kEndOfFile is what marks the end.
TEST_F(TextReader, IntegersTellZeroFromWhatIsNoNumber) {
    COd2ff& f = Open("0 -0 0.000000 12 12abc abc 0abc 99999999999\n");
    const int expected[] = {0, 0, 0, 12, 12, -1, -1, 2147483647};
    for (int e : expected)
        EXPECT_EQ(f.ReadInt(), e);
    EXPECT_EQ(f.m_nError, 0);
    EXPECT_EQ(f.ReadInt(), -1);
    EXPECT_EQ(f.m_nError, COd2ff::kEndOfFile);
}

TEST_F(TextReader, TokensStopAtCharactersOutsideTheRangeAndKeep31) {
    // The 40 x's give one token of 31; the other 9 are read and dropped, so they do not come back
    // as a second token.
    COd2ff& f = Open(std::string("a{b|c~d ") + std::string(40, 'x') + " \x80z\r\n");
    for (const char* t : {"a", "b", "c", "d", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "z"}) {
        ASSERT_TRUE(f.ReadToken());
        EXPECT_STREQ(f.m_token, t);
    }
    EXPECT_FALSE(f.ReadToken());
}

TEST_F(TextReader, ABackslashEndsThePhysicalLine) {
    // "2" ends because the next physical line begins with a blank. "Long_wo" and "rd" become one
    // word because nothing separates them.
    COd2ff& f = Open("@AREA 1 2\\ ignored 3\n 4 Long_wo\\\nrd\n");
    EXPECT_EQ(f.ReadKeyword(), REC_AREA);
    EXPECT_EQ(f.ReadInt(), 1);
    EXPECT_EQ(f.ReadInt(), 2);
    EXPECT_EQ(f.ReadInt(), 4);
    CString word;
    ASSERT_TRUE(f.ReadString(word));
    EXPECT_STREQ(word.GetString(), "Long word");
}

TEST_F(TextReader, StringsTurnUnderscoresIntoBlanksAndDropStars) {
    COd2ff& f = Open("Madeira_Rayon * a*b \xc3\xa9t\xc3\xa9~x\n");
    CString s;
    ASSERT_TRUE(f.ReadString(s));
    EXPECT_STREQ(s.GetString(), "Madeira Rayon");
    ASSERT_TRUE(f.ReadString(s));
    EXPECT_STREQ(s.GetString(), "");
    ASSERT_TRUE(f.ReadString(s));
    EXPECT_STREQ(s.GetString(), "ab");
    ASSERT_TRUE(f.ReadString(s));
    EXPECT_STREQ(s.GetString(), "\xc3\xa9t\xc3\xa9~x");
    EXPECT_FALSE(f.ReadString(s));
    EXPECT_EQ(f.m_nError, COd2ff::kEndOfFile);
}

TEST_F(TextReader, KeywordsSkipValuesAndNameUnknownOnes) {
    // "@T" is unknown although TREE and TILE begin with T, and "@TILEAREA" is not taken for TILE:
    // a keyword matches as a whole.
    COd2ff& f = Open("junk 1 2 @FOO 3 @TILEAREA 5 @T @BRANCH\r\n");
    EXPECT_EQ(f.ReadKeyword(), REC_UNKNOWN);
    EXPECT_EQ(f.ReadKeyword(), REC_TILEAREA);
    EXPECT_EQ(f.ReadKeyword(), REC_UNKNOWN);
    EXPECT_EQ(f.ReadKeyword(), REC_BRANCH);
    EXPECT_EQ(f.ReadKeyword(), -1);
}

TEST_F(OutlineTest, HeaderChecksVersionUnitAndCoordinates) {
    struct Case {
        const char* bytes;
        int result;
        int version;
    } cases[] = {
        {"@VERSION 90000\n@UNIT 11\n@COOD 2 0 0 24000 24000\n", 1, 90000},
        {"@UNIT 11\r\n@X 5\r\n@COOD 2 0 0 1 1\r\n@VERSION 36000\r\n", 1, 36000},
        {"@VERSION 95000\n@UNIT 11\n@COOD 2 0 0 24000 24000\n", 0, 95000},
        {"@VERSION 90000\n@UNIT 12\n@COOD 2 0 0 24000 24000\n", 0, 90000},
        {"@VERSION 90000\n@UNIT 11\n@COOD 3 0 0 24000 24000\n", 0, 90000},
        {"@VERSION 90000\n@UNIT 11\n", 0, 90000},
        {"", 0, 90000},
    };
    for (const Case& c : cases) {
        const std::string path = Path("h.vtm");
        Put(path, c.bytes);
        COd2ff f;
        // A refused version stays in m_nVersion, here 95000, which lets OutlineFailureMessage tell
        // an unknown version from a damaged file.
        EXPECT_EQ(f.OpenForRead(path.c_str()), c.result) << c.bytes;
        EXPECT_EQ(f.m_nVersion, c.version) << c.bytes;
        EXPECT_FALSE(f.m_bOpen && !c.result);
        if (c.result)
            f.CloseAfterRead();
    }
    EXPECT_EQ(OutlineFailureMessage(90000), kOutlineDamagedMessage);
    EXPECT_EQ(OutlineFailureMessage(95000), kOutlineUnknownMessage);
}

TEST(LinkTable, LookupAnswersTheFirstEntryOfATreeAndNumber) {
    CPlatbl table;
    int items[3];
    // The addresses of three ints serve as distinct item pointers; the test compares them and does
    // not look behind them.
    auto item = [&](int i) { return reinterpret_cast<TraceItem*>(&items[i]); };
    AppendObjectRecord(table, item(0), 16, 0, 5, -1, -1, -1, -1, 0);
    AppendObjectRecord(table, item(1), 16, 0, 5, -1, -1, -1, -1, 0);
    AppendObjectRecord(table, item(2), 16, 7, 5, -1, -1, -1, -1, 0);
    EXPECT_EQ(FindObjectRecord(table, 0, 5), item(0));
    EXPECT_EQ(FindObjectRecord(table, 7, 5), item(2));
    EXPECT_EQ(FindObjectRecord(table, 7, 6), nullptr);
    EXPECT_EQ(FindObjectRecord(table, 0, -1), nullptr);
    FreeObjectRecords(table);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(FindObjectRecord(table, 0, 5), nullptr);
}
