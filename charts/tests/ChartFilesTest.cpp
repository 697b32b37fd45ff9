/*
 * Checks how the colour database loads chart1.qch (system charts) and chart2.qch (user charts) and
 * saves the latter, mostly by writing a chart text, loading it and comparing ids, fields and the
 * reported error. Load gives 1 on success with error -1, or 0 with error 1 for the system file and
 * 2 for the user file. Thread ids follow load order, system threads first, so many expectations
 * are offsets from the last system id. The files are compressed: WriteChart and ReadChart deal in
 * the text inside, ReadBytes in the stored bytes.
 */
#include "ChartFixture.h"

namespace {

using namespace Installed;

// A small system chart: a first-set chart of two basic colours and a brand of two threads.
const std::string SmallSystem = "2\n"
                                "// comment lines may stand where a chart line is expected\n"
                                "2,Basic,BASIC,0,\n"
                                "001,0,0,0,10,20,\n"
                                "002,240,240,240,10,29,\n"
                                "2,Brand,BRAND,30,\n"
                                "7,10,20,30,1,Dusk,\n"
                                "8,40,50,60,1,Dawn,\n";

class ChartFilesTest : public ChartFolderTest {};

} // namespace

TEST_F(ChartFilesTest, FirstRunCreatesTheUserChart) {
    InstallSystemChart();
    // A missing user file and an empty one both count as a first run. The second pass truncates
    // the file that the first pass created, and the load must again fill it with a bare chart
    // count of 0.
    for (bool emptyFile : {false, true}) {
        if (emptyFile)
            std::ofstream(Path("chart2.qch"), std::ios::trunc).close();
        else
            std::filesystem::remove(Path("chart2.qch"));
        CColData db;
        int error = 0;
        EXPECT_EQ(Load(db, error), 1);
        EXPECT_EQ(error, -1);
        EXPECT_EQ(db.GetUserChartNum(), 0);
        EXPECT_EQ(db.GetNextID(), LastSystemID + 1);
        EXPECT_EQ(ReadChart("chart2.qch"), "0\r\n");
        EXPECT_EQ(FileCount(), 2u); // nothing expanded beside the charts
    }
}

// The system charts come from the installation's folder, the user's from a folder of their own:
// a first run starts the user's file there and leaves the installation untouched, and the user's
// charts written there are read back from there.
TEST_F(ChartFilesTest, SystemAndUserChartsLiveInTwoFolders) {
    InstallSystemChart();
    const std::filesystem::path user = m_dir / "user";
    std::filesystem::create_directories(user);
    const CString userFolder(user.string().c_str());
    CColData db;
    int error = -1;
    ASSERT_EQ(db.InitColorDB(Folder(), userFolder, error), 1);
    EXPECT_EQ(error, -1);
    EXPECT_TRUE(std::filesystem::exists(user / "chart2.qch"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "chart2.qch"));

    db.SetDefaultColorNames();
    db.AddNewChart("Mine");
    ASSERT_EQ(db.OutputUserChart(userFolder), 1);
    CColData again;
    ASSERT_EQ(again.InitColorDB(Folder(), userFolder, error), 1);
    EXPECT_EQ(again.GetUserChartNum(), 1);
    // The index returned counts system charts first, so the first user chart sits right after the
    // last system chart.
    EXPECT_EQ(again.IsUserChartExist("Mine"), again.GetSysChartNum());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "chart2.qch"));
}

TEST_F(ChartFilesTest, FailedSaveIsReported) {
    InstallSystemChart();
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    db.AddNewChart("Mine");
    // The load has already created chart2.qch in the real folder, so this failure can only come
    // from the folder that does not exist.
    EXPECT_EQ(db.OutputUserChart(Folder() + "\\missing"), 0);
    // Nothing can be written where a folder of that name stands.
    std::filesystem::remove(Path("chart2.qch"));
    std::filesystem::create_directory(Path("chart2.qch"));
    EXPECT_EQ(db.OutputUserChart(Folder()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Path("chart2.qch")));
    // The two entries are chart1.qch and the folder standing in for chart2.qch; a failed save must
    // leave nothing else behind.
    EXPECT_EQ(FileCount(), 2u);
    std::filesystem::remove(Path("chart2.qch"));
    // The same database saves once the way is free, so the failed attempts have not cost it any of
    // its charts.
    EXPECT_EQ(db.OutputUserChart(Folder()), 1);
    // A chart line holds the thread count and the name; a thread line holds code, red, green,
    // blue, status, description and chart name. The two threads were not added by this test: a new
    // chart starts with Black and White.
    EXPECT_EQ(ReadChart("chart2.qch"), "1\r\n2,Mine,\r\n001,0,0,0,0,Black,,\r\n002,240,240,240,0,White,,\r\n");
}

TEST_F(ChartFilesTest, UserChartTextsWithCommasSurviveSaveAndLoad) {
    InstallSystemChart();
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    db.AddNewChart("Mine, 2024");
    const int mine = db.IsUserChartExist("Mine, 2024");
    db.AddNewData(mine, CThreadCol("A,1", RGB(1, 2, 3), "Red, dark 100%", 0, "Own,brand", 0));
    // This code already looks like an escaped comma. Since a percent sign is itself written as
    // %25, it is stored as %252C and comes back as the three characters %2C, not as a comma.
    db.AddNewData(mine, CThreadCol("%2C", RGB(4, 5, 6), "line\r\nbreak", 0, "", 0));
    // Status 1 with a system chart's name makes this a reference to an installed brand thread,
    // unlike the two user threads above, which have status 0.
    db.AddData(mine, CThreadCol("1005", 0x908070, "Slate", 1, "WRENFIELD", BrandID + 4));
    ASSERT_EQ(db.OutputUserChart(Folder()), 1);
    // Only commas and percent signs are escaped in this line; the blanks stay as they are. Without
    // the escapes "Red, dark 100%" would split into two fields and shift the chart name.
    EXPECT_NE(ReadChart("chart2.qch").find("A%2C1,1,2,3,0,Red%2C dark 100%25,Own%2Cbrand,\r\n"), std::string::npos);

    CColData again;
    ASSERT_EQ(Load(again, error), 1);
    const int loaded = again.IsUserChartExist("Mine, 2024");
    ASSERT_GE(loaded, 0);
    ASSERT_EQ(again.GetThreadNum(loaded), db.GetThreadNum(mine));
    for (int t = 0; t < db.GetThreadNum(mine); ++t) {
        EXPECT_EQ(again.GetCode(loaded, t), db.GetCode(mine, t));
        EXPECT_EQ(again.GetColor(loaded, t), db.GetColor(mine, t));
        EXPECT_EQ(again.GetDescription(loaded, t), db.GetDescription(mine, t));
        EXPECT_EQ(again.GetChartName(loaded, t), db.GetChartName(mine, t));
        EXPECT_EQ(again.GetStatus(loaded, t), db.GetStatus(mine, t));
    }
    // Black and White are threads 0 and 1, so the three added ones are 2, 3 and 4. The file has no
    // id field, so the id must be found again from the code and the chart name.
    EXPECT_EQ(again.GetID(loaded, 4), BrandID + 4); // still the system thread
    EXPECT_EQ(FileCount(), 2u);
}

// A text read with a NUL in it is written whole, not cut at the NUL. Found by fuzzing.
TEST_F(ChartFilesTest, UserChartTextsWithNulsSurviveSaveAndLoad) {
    InstallSystemChart();
    using namespace std::string_literals;
    // The s suffix keeps the whole literal, where a plain C string would end at the first NUL. The
    // code is written as two adjacent literals because \01 in one piece would be read as a single
    // octal escape.
    WriteChart("chart2.qch", "1\r\n1,My\0chart,\r\nx\0" "1,9,8,7,0,mi\0ne,Own\0brand,\r\n"s);
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    // The length is passed because the text has a NUL inside: 2 + 1 + 5 = 8 characters. Comparing
    // with the short name "My" would miss a cut text.
    const CString name("My\0chart", 8);
    const int mine = db.IsUserChartExist(name);
    ASSERT_GE(mine, 0);
    ASSERT_EQ(db.OutputUserChart(Folder()), 1);

    CColData again;
    ASSERT_EQ(Load(again, error), 1);
    const int loaded = again.IsUserChartExist(name);
    ASSERT_GE(loaded, 0);
    ASSERT_EQ(again.GetThreadNum(loaded), 1);
    EXPECT_EQ(again.GetCode(loaded, 0), CString("x\0" "1", 3));
    EXPECT_EQ(again.GetDescription(loaded, 0), CString("mi\0ne", 5));
    EXPECT_EQ(again.GetChartName(loaded, 0), CString("Own\0brand", 9));
}

TEST_F(ChartFilesTest, UserLinesOfNonZeroStatusAreSystemThreads) {
    InstallSystemChart();
    WriteChart("chart2.qch", "1\r\n"
                             "6,Picks,\r\n"
                             "anything,0,0,0,10,20,EMBROIDERY,\r\n" // basic colour 20, by description
                             "1005,0,0,0,1,whatever,WRENFIELD,\r\n" // brand thread, by code
                             "9999,0,0,0,1,x,WRENFIELD,\r\n"        // no such thread: dropped
                             "1,0,0,0,1,x,NOSUCH,\r\n"              // no such chart: dropped
                             "own,1,2,3,0,Mine,Brandless,\r\n"
                             "066,0,0,0,11,66,COUNTRY,\r\n");
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    const int picks = db.IsUserChartExist("Picks");
    // The chart line announces six threads and six lines are read, but the two that match no
    // system thread are dropped, which leaves four and is no load error.
    ASSERT_EQ(db.GetThreadNum(picks), 4);
    // Basic colour numbers start at 1 in the first set and 66 in the second, so 20 gives
    // FirstSetID + 19 and 66 gives SecondSetID itself. Only the status 0 line receives a new id.
    const UINT ids[] = {FirstSetID + 19, BrandID + 4, LastSystemID + 1, SecondSetID};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(db.GetID(picks, t), ids[t]);
    // The code comes from the system thread, not from the "anything" in the user's line.
    EXPECT_EQ(db.GetCode(picks, 0), "020");
    EXPECT_EQ(db.GetChartName(picks, 1), "WRENFIELD");
    EXPECT_EQ(db.GetColor(picks, 2), RGB(1, 2, 3));
    // A status 0 line keeps its chart name as plain text, even though no chart called Brandless
    // exists.
    EXPECT_EQ(db.GetChartName(picks, 2), "Brandless");
    // Neither the references nor the dropped lines use up an id, so the single user thread moves
    // the next id on by just one.
    EXPECT_EQ(db.GetNextID(), LastSystemID + 2);
    // The system chart answers for the shared id.
    CString chart;
    BYTE code = 0;
    db.GetBrand(BrandID + 4, &chart, nullptr, &code);
    EXPECT_EQ(code, BrandCode);
}

TEST_F(ChartFilesTest, DamagedSystemChartsFailWithError1) {
    const struct {
        const char* what;
        std::string text;
        int charts; // what is held afterwards
        int threads;
    } cases[] = {
        {"chart count beyond the charts", "3" + SmallSystem.substr(1), 2, 4},
        {"thread count beyond the lines", "1\n5,Basic,BASIC,0,\n001,0,0,0,10,20,\n", 1, 1},
        {"huge counts", "2000000000\n2000000000,Basic,BASIC,0,\n001,0,0,0,10,20,\n", 1, 1},
        {"negative chart count", "-1\n", 0, 0},
        {"negative thread count", "1\n-4,Basic,BASIC,0,\n", 0, 0},
        {"only comments", "1\n// a\n// b\n", 0, 0},
    };
    // What was read before the damage stays held although the load fails. In the first case the
    // text announces three charts but has two, so both charts and their four threads remain. A
    // chart with a negative thread count is not held at all.
    for (const auto& c : cases) {
        WriteChart("chart1.qch", c.text);
        CColData db;
        int error = 0;
        EXPECT_EQ(Load(db, error), 0) << c.what;
        EXPECT_EQ(error, 1) << c.what;
        EXPECT_EQ(db.GetChartNum(), c.charts) << c.what;
        int threads = 0;
        for (int i = 0; i < db.GetChartNum(); ++i)
            threads += db.GetThreadNum(i);
        EXPECT_EQ(threads, c.threads) << c.what;
        // The id counter has moved on once for each thread held, so it agrees with the partial
        // contents: four threads leave it at FirstChartID + 4.
        EXPECT_EQ(db.GetNextID(), BasicColors::FirstChartID + UINT(c.threads)) << c.what;
    }
}

TEST_F(ChartFilesTest, DamagedContainersAreRefused) {
    InstallSystemChart();
    const std::string good = ReadBytes("chart1.qch");
    const struct {
        const char* what;
        const char* file;
        std::string bytes;
        int error;
    } cases[] = {
        {"truncated system chart", "chart1.qch", good.substr(0, good.size() / 2), 1},
        {"system chart not compressed", "chart1.qch", SmallSystem, 1},
        {"truncated user chart", "chart2.qch", good.substr(0, good.size() - 1), 2},
    };
    for (const auto& c : cases) {
        // Both files go before each case, so that a damaged file from the case before cannot cause
        // the error seen in this one.
        std::filesystem::remove(Path("chart1.qch"));
        std::filesystem::remove(Path("chart2.qch"));
        InstallSystemChart();
        // The bytes are written directly, since WriteChart would pack them into a valid container
        // and the damage would be lost.
        std::ofstream(Path(c.file), std::ios::binary | std::ios::trunc) << c.bytes;
        CColData db;
        int error = 0;
        EXPECT_EQ(Load(db, error), 0) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // The truncated user chart of the last case is still in the folder, yet the error must be 1: a
    // missing system chart is reported ahead of a damaged user chart.
    std::filesystem::remove(Path("chart1.qch"));
    CColData db;
    int error = 0;
    EXPECT_EQ(Load(db, error), 0);
    EXPECT_EQ(error, 1);
}

TEST_F(ChartFilesTest, TruncatedUserChartKeepsTheSystemCharts) {
    InstallSystemChart();
    // Both counts promise more than the file has: two charts where one follows, and two threads
    // where one follows. The thread that was read keeps its place and its id.
    WriteChart("chart2.qch", "2\r\n2,Mine,\r\nown,1,2,3,0,Mine,,\r\n");
    CColData db;
    int error = 0;
    EXPECT_EQ(Load(db, error), 0);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(db.GetSysChartNum(), 3);
    EXPECT_EQ(db.GetThreadNum(db.IsUserChartExist("Mine")), 1);
    EXPECT_EQ(db.GetColor(LastSystemID + 1), RGB(1, 2, 3));
}

// Ids are given in load order, so a record with a number out of range is kept, its number
// brought into range, and every later thread keeps its id.
TEST_F(ChartFilesTest, NumbersOutOfRangeKeepTheirRecordsAndTheIds) {
    WriteChart("chart1.qch", "3\n"
                             "4,Basic,BASIC,0,\n"
                             "001,0,0,0,10,20,\n"
                             "002,256,0,0,10,21,\n"   // red over the range
                             "003,9,9,9,10,-3,\n"     // no basic colour has that number
                             "004,1,2,300,10,22,\n"   // blue over the range
                             "1,Odd,ODD,999,\n"       // chart code over the range
                             "1,1,1,1,1,x,\n"
                             "1,Brand,BRAND,30,\n"
                             "7,10,-20,30,1,Dusk,\n"); // green under the range
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    ASSERT_EQ(db.GetChartNum(), 3);
    EXPECT_EQ(db.GetThreadNum(0), 4);
    EXPECT_EQ(db.GetChartName(1), "Odd");
    EXPECT_EQ(db.GetChartName(2), "Brand");
    constexpr UINT first = BasicColors::FirstChartID;
    // The charts hold 4 + 1 + 1 = 6 threads, so the last id is first + 5. Had one odd record been
    // dropped, each later thread would have moved down by one.
    EXPECT_EQ(db.GetSysLastID(), first + 5);
    // Each colour part is clamped on its own to 0..255: 256 and 300 become 255, -20 becomes 0, and
    // the other parts of the same colour stay as written.
    const std::pair<UINT, COLORREF> colors[] = {
        {first, RGB(0, 0, 0)},      {first + 1, RGB(255, 0, 0)}, {first + 2, RGB(9, 9, 9)},
        {first + 3, RGB(1, 2, 255)}, {first + 4, RGB(1, 1, 1)},  {first + 5, RGB(10, 0, 30)},
    };
    for (const auto& [id, color] : colors)
        EXPECT_EQ(db.GetColor(id), color) << id;
    // The BYTE argument selects the lookup by brand code and thread number: 30 is the code on
    // Brand's chart line and 7 the code of its thread, not a chart index and a position.
    EXPECT_EQ(db.GetID(BYTE(30), 7), first + 5);
    // 255 names no brand, so the odd chart's thread belongs to none.
    BYTE code = 0;
    db.GetBrand(first + 4, nullptr, nullptr, &code);
    EXPECT_EQ(code, 255);
    // The description keeps its text even though -3 names no basic colour; only the conversion to
    // a basic colour fails, with 0xFFFFFFFF.
    EXPECT_EQ(db.GetDesString(0, 2), "-3");
    EXPECT_EQ(db.GetName(db.GetID(0, 2)), "-3");
    EXPECT_EQ(db.ConvToBasicColor(db.GetID(0, 2)), 0xFFFFFFFFu);
}

// A file written on another system ends its lines in CR LF; the last field of a line is read
// without the CR.
TEST_F(ChartFilesTest, LinesEndingInCarriageReturnKeepTheirLastField) {
    InstallSystemChart();
    // The thread line has no comma after Shop, so the CR directly follows the last field. In the
    // other user charts here a closing comma keeps it apart from the chart name.
    WriteChart("chart2.qch", "1\r\n"
                             "1,Mine,\r\n"
                             "9,1,2,3,0,Own,Shop\r\n");
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    const int mine = db.IsUserChartExist("Mine");
    ASSERT_GE(mine, 0);
    ASSERT_EQ(db.GetThreadNum(mine), 1);
    EXPECT_EQ(db.GetChartName(mine, 0), "Shop");
    EXPECT_EQ(db.GetDescription(mine, 0), "Own");
}

TEST_F(ChartFilesTest, SystemChartWithoutThreadsIsPassedOver) {
    // The count of 2 covers Empty and Basic. The Brand chart that comes after them in the text
    // lies beyond the count and does not make the load fail.
    WriteChart("chart1.qch", "2\n0,Empty,EMPTY,2,\n" + SmallSystem.substr(SmallSystem.find("2,Basic")));
    CColData db;
    int error = 0;
    ASSERT_EQ(Load(db, error), 1);
    // The empty chart uses no ids, so the first thread of Basic still gets the first chart id. The
    // lookup goes by the number in the description: 20 and 29 are found, while 30 and 66 belong to
    // no loaded thread and fall back to 103.
    EXPECT_EQ(db.ConvToSewID(20), BasicColors::FirstChartID);
    EXPECT_EQ(db.ConvToSewID(29), BasicColors::FirstChartID + 1);
    EXPECT_EQ(db.ConvToSewID(30), 103u);
    EXPECT_EQ(db.ConvToSewID(66), 103u);
}

TEST_F(ChartFilesTest, FontMakerDatabaseAndCopies) {
    CColData db;
    EXPECT_EQ(db.ConvToSewID(20), 103u); // nothing loaded yet
    db.InitColorDB_Glyphwright();
    ASSERT_EQ(db.GetChartNum(), 1);
    EXPECT_EQ(db.GetChartName(0), "Glyphwright");
    EXPECT_EQ(db.GetChartName2(0), "Font");
    EXPECT_EQ(db.GetSysFlag(0), 1);
    EXPECT_EQ(db.GetSysLastID(), 121u);
    EXPECT_EQ(db.GetColor(120), 0xA0A0A0u);
    EXPECT_EQ(db.GetColor(121), 0x000000u);
    EXPECT_EQ(db.GetCode(0, 1), "0");
    CString chart = "x";
    BYTE code = 1;
    db.GetBrand(120, &chart, nullptr, &code);
    EXPECT_EQ(code, 254); // status 0: no brand
    EXPECT_EQ(chart, "");

    CColData copy;
    db.SetDefaultColorNames();
    db.SetCurrentChart(0);
    copy.Copy(&db);
    // The chart is added to the source after the copy was made; the copy must still count one
    // chart, which shows that the two do not share their list of charts.
    db.AddNewChart("Later");
    EXPECT_EQ(copy.GetChartNum(), 1);
    EXPECT_EQ(copy.GetColor(121), 0x000000u);
    EXPECT_EQ(copy.GetColorNames().GetSize(), BasicColors::NameCount);
    EXPECT_EQ(copy.GetSysLastID(), 121u);
}
