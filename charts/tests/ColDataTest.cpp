/*
 * Checks a CColData loaded from the installed system chart: how thread ids, basic colour numbers,
 * machine chart codes and design records lead to one another, and what an id answers once its
 * thread is edited or deleted. Each ColDataTest case starts with a fresh folder and database, so
 * ids follow from the load order: system threads end at 206 and Mine takes 207 and 208. Later
 * additions draw on GetNextID, which makes the order of calls within a test part of what it
 * expects. The last test needs no database, as it calls a static colour function.
 */
#include "ChartFixture.h"

#include "charts/BasicColors.h"

namespace {

using namespace Installed;

// The database of the installed system chart, with one user chart "Mine" (black 207, white 208).
class ColDataTest : public ChartFolderTest {
protected:
    // The base class goes first because it makes the folder the chart is copied into. Load also
    // sets the colour names, and AddNewChart throws without them, so Mine can only be added
    // afterwards. If the ASSERT_EQ fails, googletest skips the test body.
    void SetUp() override {
        ChartFolderTest::SetUp();
        InstallSystemChart();
        int error = 0;
        ASSERT_EQ(Load(db, error), 1);
        db.AddNewChart("Mine");
        mine = db.IsUserChartExist("Mine");
    }
    CColData db;
    int mine = -1;
};

constexpr UINT Slate = BrandID + 4;     // code 1005, RGB(112, 128, 144)
constexpr UINT SignalRed = BrandID + 1; // RGB(200, 16, 46)

} // namespace

TEST_F(ColDataTest, InstalledChartHoldsTheBasicColourTableInLoadOrder) {
    ASSERT_EQ(db.GetSysChartNum(), 3);
    EXPECT_EQ(db.GetID(0, 0), FirstSetID);
    EXPECT_EQ(db.GetSysLastID(), LastSystemID);
    EXPECT_EQ(db.GetNextID(), LastSystemID + 3); // Mine took two
    EXPECT_EQ(db.GetAllColorCount(), LastSystemID + 2);

    // Chart 0 carries basic numbers 1 to 61 and chart 1 carries 66 to 94; 62 to 65 are in neither.
    // A first-set id is therefore its number plus 104 and a second-set id its number plus 100,
    // offsets the conversion tables below rely on.
    const struct {
        int chart, first, count, status;
    } sets[] = {{0, 1, 61, 10}, {1, 66, 29, 11}};
    for (const auto& set : sets) {
        ASSERT_EQ(db.GetThreadNum(set.chart), set.count);
        for (int t = 0; t < set.count; ++t) {
            const int number = set.first + t;
            EXPECT_EQ(db.GetStatus(set.chart, t), set.status);
            EXPECT_EQ(LeadingDecimal(db.GetDescription(set.chart, t)), number);
            EXPECT_EQ(db.GetColor(set.chart, t), BasicColors::Table[size_t(number - 1)]) << number;
            EXPECT_EQ(db.GetDesString(set.chart, t), BasicColors::Names[size_t(number - 1)]);
        }
    }
    EXPECT_EQ(db.GetChartName2(BrandChart), "WRENFIELD");
    EXPECT_EQ(db.GetChartName(BrandChart, 0), "WRENFIELD");
}

TEST_F(ColDataTest, ConversionsBetweenIdsAndBasicColourNumbers) {
    // Mine's white, changed: the old thread is retired.
    const UINT white = db.GetID(mine, 1);
    // Position 1 gets the new id 209, while 208 goes to the retired threads with its old colour.
    // That is why white is read beforehand and still converts to 29.
    db.ModifyData(mine, 1, CThreadCol("002", 0x0000FF, "Now red", 0, "", 0));
    const UINT black = db.GetID(mine, 0);

    // Ids up to 65 already are basic numbers. Ids 66 to 94 and the second-set threads map to a
    // first-set number: 170 stands for number 70, and both give 32. 95 has no answer and returns
    // 0xFFFFFFFF.
    const struct {
        UINT id;
        UINT basic;
    } toBasic[] = {
        {0, 0}, {1, 1}, {61, 61}, {65, 65}, {66, 1}, {70, 32}, {79, 32}, {80, 14}, {94, 57}, {95, 0xFFFFFFFF},
        {96, 65}, {99, 65}, {100, 62}, {101, 63}, {102, 64}, {103, 65}, {104, 65},
        {FirstSetID, 1}, {FirstSetID + 19, 20}, {FirstSetID + 60, 61}, {SecondSetID, 1}, {SecondSetID + 4, 32},
        {SignalRed, 5}, {black, 20}, {white, 29},
    };
    for (const auto& c : toBasic)
        EXPECT_EQ(db.ConvToBasicColor(c.id), c.basic) << c.id;

    // Numbers 1 to 61 gain 104, 66 to 94 gain 100, and 62 to 64 become the fixed ids 100 to 102.
    // From 96 to the last id given out, a number is taken as an id already. The rest, such as 0,
    // 95 and GetNextID() itself, fall back to 103.
    const struct {
        WORD number;
        UINT id;
    } toSew[] = {
        {0, 103}, {1, FirstSetID}, {20, FirstSetID + 19}, {61, FirstSetID + 60}, {62, 100}, {63, 101}, {64, 102},
        {65, 103}, {66, SecondSetID}, {94, SecondSetID + 28}, {95, 103}, {96, 96}, {104, 104},
        {WORD(LastSystemID), LastSystemID}, {WORD(db.GetNextID() - 1), db.GetNextID() - 1},
        {WORD(db.GetNextID()), 103}, {65535, 103},
    };
    for (const auto& c : toSew)
        EXPECT_EQ(db.ConvToSewID(c.number), c.id) << c.number;

    // A basic colour number survives the way into a design and back.
    for (WORD n = 1; n <= 61; ++n)
        EXPECT_EQ(db.ConvToBasicColor(db.ConvToSewID(n)), n);

    // Unlike ConvToBasicColor, which gives 65 for 96 and 99, this gives the needles separate
    // numbers. An id that is no needle, such as 5, gets the same 12 as 99.
    const struct {
        UINT id, basic;
    } cutwork[] = {{96, 32}, {97, 9}, {98, 37}, {99, 12}, {5, 12}};
    for (const auto& c : cutwork)
        EXPECT_EQ(CColData::ConvCutworkToBasicColor(c.id), c.basic);
}

TEST_F(ColDataTest, MachineThreadCodesToIds) {
    // Code 249 adds the number to 96 and accepts 0 to 3; 4 yields 0, meaning no id. With 250 the
    // number is ignored, so 7 still gives 100. Codes 0 and 254, which GetBrand reports for the
    // first set and for user threads, give 0 even for numbers those charts hold.
    const struct {
        BYTE chartCode;
        int number;
        UINT id;
    } cases[] = {
        {249, 0, 96}, {249, 2, 98}, {249, 3, 99}, {249, 4, 0}, {250, 7, 100}, {252, 0, 102}, {253, 0, 103},
        {BrandCode, 1005, Slate}, {BrandCode, 1, 0}, {14, 1, 0}, {0, 1, 0}, {1, 66, 0}, {254, 1, 0}, {21, 1005, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db.GetID(c.chartCode, c.number), c.id) << int(c.chartCode) << " " << c.number;
}

TEST_F(ColDataTest, WhatEachKindOfIdReports) {
    const UINT black = db.GetID(mine, 0);
    const struct {
        UINT id;
        COLORREF color;
        const char* code;
        const char* chart;
        const char* des;
        const char* colorName;
        // User threads report 0, brand threads 1, fixed ids 2, the basic sets 10 and 11. An
        // unknown id also reports 1, so status alone does not prove that a thread exists.
        int status;
    } cases[] = {
        {97, 0x737373, "1", "", "Cutwork Needle 2", "Cutwork Needle 2", 2},
        {101, 0x96C8FF, "", "", "Applique Position", "Applique Position", 2},
        {104, 0x0000FF, "", "", "Not Defined", "Not Defined", 2},
        {FirstSetID + 19, 0x000000, "020", "EMBROIDERY", "Black", "Black", 10},
        {SecondSetID, 0xAA0000, "066", "COUNTRY", "Navy Blue", "Navy Blue", 11},
        {Slate, 0x908070, "1005", "WRENFIELD", "Slate", "Grey", 1},
        {black, 0x000000, "001", "", "Black", "Black", 0},
        {5000, 0xDCDCDC, "", "", "", "", 1},
    };
    for (const auto& c : cases) {
        // The outputs start with values that no case expects, so a field left unwritten is noticed
        // even where the expected text is empty.
        CString code = "x", chart = "x", des = "x", colorName = "x";
        int status = -1;
        EXPECT_EQ(db.GetData(c.id, &code, &chart, &des, &colorName, &status), c.color) << c.id;
        EXPECT_EQ(code, c.code) << c.id;
        EXPECT_EQ(chart, c.chart) << c.id;
        EXPECT_EQ(des, c.des) << c.id;
        EXPECT_EQ(colorName, c.colorName) << c.id;
        EXPECT_EQ(status, c.status) << c.id;
    }
    // For an unknown id GetColor answers 0, the same as black, while GetData answers 0xDCDCDC.
    EXPECT_EQ(db.GetColor(5000), 0u);
    EXPECT_EQ(db.GetRGBValue(Slate), 0x908070u);
    EXPECT_EQ(db.GetName(FirstSetID), "Prussian Blue");
    EXPECT_EQ(db.GetColorName(5000), "");
}

TEST_F(ColDataTest, BrandsForTheMachinesThreadCodes) {
    const UINT black = db.GetID(mine, 0);
    const struct {
        UINT id;
        COLORREF color;
        const char* chart;
        const char* code;
        // GetID turns 249 with "2" back into 98, but not every row returns to its id: 104 is
        // reported under 253, which GetID reads as 103.
        BYTE chartCode;
    } cases[] = {
        {98, 0x646464, "", "2", 249}, {100, 0x64C8FF, "", "", 250}, {104, 0x0000FF, "", "", 253},
        {Slate, 0x908070, "WRENFIELD", "1005", BrandCode}, {FirstSetID, 0x7C1F0E, "EMBROIDERY", "001", 0},
        {black, 0, "", "001", 254}, {5000, 0xDCDCDC, "", "", 254},
    };
    for (const auto& c : cases) {
        CString chart = "x", code = "x";
        BYTE chartCode = 7;
        EXPECT_EQ(db.GetBrand(c.id, &chart, &code, &chartCode), c.color) << c.id;
        EXPECT_EQ(chart, c.chart) << c.id;
        EXPECT_EQ(code, c.code) << c.id;
        EXPECT_EQ(chartCode, c.chartCode) << c.id;
    }
}

TEST_F(ColDataTest, DesignRecordsFindTheirIdsAgain) {
    const UINT black = db.GetID(mine, 0);
    const UINT white = db.GetID(mine, 1);
    db.DelData(mine, 1); // retired, still known to designs
    EXPECT_EQ(db.GetEmbThreadCol(black).GetUserChartName(), "Mine");
    EXPECT_EQ(db.GetEmbThreadCol(Slate).GetUserChartName(), "");
    const CEmbThreadCol fixed = db.GetEmbThreadCol(102);
    EXPECT_TRUE(fixed == CEmbThreadCol("102", 0, "", 2, "", "", 0));

    for (UINT id : {96u, 102u, 104u, FirstSetID + 19, SecondSetID + 3, Slate, black, white}) {
        CEmbThreadCol record = db.GetEmbThreadCol(id);
        EXPECT_EQ(record.GetID(), id);
        // Clearing the id forces the search to go by the other fields. A result of 0 then means
        // that nothing had to be registered.
        record.SetID(0);
        EXPECT_EQ(db.FindAndRegisterID(record, 0), 0) << id;
        EXPECT_EQ(record.GetID(), id);
    }
    // A basic colour is found by its number whatever code the design wrote.
    CEmbThreadCol basic("?", 0, "20", 10, "EMBROIDERY", "", 0);
    EXPECT_EQ(db.FindAndRegisterID(basic, 0), 0);
    EXPECT_EQ(basic.GetID(), FirstSetID + 19);
    EXPECT_EQ(db.GetExColNum(), 1);
}

TEST_F(ColDataTest, UnknownDesignThreadIsRegisteredOnce) {
    const UINT next = db.GetNextID();
    CEmbThreadCol record("77", 0x112233, "Moss", 0, "", "Gone", 0);
    CEmbThreadCol probe = record;
    probe.SetID(5);
    // With 1 as the second argument nothing is registered: the record keeps its 5 and no id is
    // used up. The result is 0 although no thread matched, so here 0 does not mean found.
    EXPECT_EQ(db.FindAndRegisterID(probe, 1), 0);
    EXPECT_EQ(probe.GetID(), 5u);
    EXPECT_EQ(db.GetNextID(), next);

    EXPECT_EQ(db.FindAndRegisterID(record, 0), 1);
    EXPECT_EQ(record.GetID(), next);
    EXPECT_EQ(db.GetNextID(), next + 1);
    EXPECT_EQ(db.GetColor(next), 0x112233u);

    // Only the user chart name differs from the first record. It takes no part in the match, so
    // both share one id.
    CEmbThreadCol again("77", 0x112233, "Moss", 0, "", "Elsewhere", 0);
    EXPECT_EQ(db.FindAndRegisterID(again, 0), 0);
    EXPECT_EQ(again.GetID(), next);
    // A system thread of a brand the database lacks is registered the same way.
    CEmbThreadCol foreign("5", 0x445566, "Dune", 1, "OTHERBRAND", "", 0);
    EXPECT_EQ(db.FindAndRegisterID(foreign, 0), 1);
    EXPECT_EQ(foreign.GetID(), next + 1);
}

TEST_F(ColDataTest, EditedAndDeletedUserThreadsKeepAnsweringForDesigns) {
    const UINT black = db.GetID(mine, 0);
    const UINT white = db.GetID(mine, 1);
    const UINT next = db.GetNextID();
    // Black (207) is retired and position 0 becomes 209; Wine then takes 210. DelChart retires
    // 209, 208 and 210, which makes four retired threads with Wine last, at index 3.
    db.ModifyData(mine, 0, CThreadCol("001", 0x00FF00, "Green", 0, "", 0));
    EXPECT_EQ(db.GetID(mine, 0), next);
    EXPECT_EQ(db.GetColor(next), 0x00FF00u);
    EXPECT_EQ(db.GetColor(black), 0x000000u);
    EXPECT_EQ(db.GetExID(0), black);

    db.AddNewData(mine, CThreadCol("003", 0x0000AA, "Wine", 0, "", 0));
    db.DelChart(mine);
    EXPECT_EQ(db.GetUserChartNum(), 0);
    EXPECT_EQ(db.GetExColNum(), 4);
    EXPECT_EQ(db.GetColor(white), 0xF0F0F0u);
    EXPECT_EQ(db.GetColor(next + 1), 0x0000AAu);
    EXPECT_EQ(db.GetExDescription(3), "Wine");

    // A system thread moved into a user chart is not retired when it leaves.
    db.AddNewChart("Picks");
    const int picks = db.IsUserChartExist("Picks");
    // AddData keeps the id it is given, whereas AddNewData above assigned a new one. Position 2
    // follows the black and white a new chart starts with.
    db.AddData(picks, CThreadCol("1005", 0x908070, "Slate", 1, "WRENFIELD", Slate));
    db.DelData(picks, 2);
    EXPECT_EQ(db.GetExColNum(), 4);
}

TEST_F(ColDataTest, LookupsTakeTheFirstThreadWithTheId) {
    // A system id in a user chart: the system chart, searched first, answers.
    db.AddData(mine, CThreadCol("x", 0x010101, "", 0, "", FirstSetID));
    EXPECT_EQ(db.GetColor(FirstSetID), BasicColors::Table[0]);
    // An id above the last system id is searched among the user charts only, then the retired.
    const UINT userID = db.GetID(mine, 0);
    // 207 is above LastSystemID, so the system charts are passed over and this copy never answers
    // for it.
    db.AddData(BrandChart, CThreadCol("y", 0x020202, "", 1, "WRENFIELD", userID));
    EXPECT_EQ(db.GetColor(userID), 0x000000u);
    CChartData later("Later", "", 0, 254);
    later.AddData(CThreadCol("z", 0x030303, "", 0, "", userID));
    db.AddChart(db.GetChartNum(), &later);
    EXPECT_EQ(db.GetColor(userID), 0x000000u);
    db.ExchangeData(mine, 0, 1);
    EXPECT_EQ(db.GetID(mine, 1), userID);
    db.DelData(mine, 1); // retired: the later chart comes before the retired threads
    EXPECT_EQ(db.GetColor(userID), 0x030303u);
}

TEST_F(ColDataTest, ChartsAndTheirNames) {
    EXPECT_EQ(mine, 3);
    // A new user chart goes in front of the others, so Mine moves from 3 to 4 and the index kept
    // in mine now means Newer.
    db.AddNewChart("Newer");
    EXPECT_EQ(db.IsChartExist("Newer"), 3); // the first user chart
    EXPECT_EQ(db.IsUserChartExist("Mine"), 4);
    EXPECT_EQ(db.IsSysChartExist("WRENFIELD"), BrandChart);
    EXPECT_EQ(db.IsSysChartExist("Wrenfield Rayon 40"), -1);
    EXPECT_EQ(db.IsUserChartExist("Embroidery"), -1);
    EXPECT_EQ(db.GetChartName(3), "Newer");
    EXPECT_EQ(db.GetChartName2(3), "");
    EXPECT_EQ(db.GetSysFlag(3), 0);
    EXPECT_EQ(db.GetDescription(3, 0), "Black");
    EXPECT_EQ(db.GetDescription(3, 1), "White");
    EXPECT_EQ(db.GetCode(3, 1), "002");

    CChartData extra("Extra", "", 0, 254);
    db.AddChart(db.GetChartNum(), &extra);
    EXPECT_EQ(db.IsChartExist("Extra"), db.GetChartNum() - 1);
    // The chart count is a valid place to insert, at the end, but not a valid chart to read.
    EXPECT_THROW(db.AddChart(db.GetChartNum() + 1, &extra), CInvalidArgException);
    EXPECT_THROW(db.GetThreadNum(db.GetChartNum()), CInvalidArgException);
    EXPECT_THROW(db.GetCode(0, 61), CInvalidArgException);
    EXPECT_THROW(db.GetExCode(0), CInvalidArgException);
    EXPECT_THROW(db.ModifyData(0, 61, CThreadCol()), CInvalidArgException);

    CColData unnamed;
    EXPECT_THROW(unnamed.AddNewChart("No names"), CInvalidArgException);
    EXPECT_EQ(unnamed.GetChartNum(), 0);
}

TEST_F(ColDataTest, NearestColours) {
    const struct {
        COLORREF color;
        // With 0 the second set competes too: 0xFF00FF goes to 92, but to 25 when held to the
        // first set.
        int firstSetOnly;
        int number;
    } sew[] = {
        {0x000000, 1, 20}, {0xF0F0F0, 1, 29}, {0xFFFFFF, 1, 29}, {0x0000AA, 0, 84}, {0xFF00FF, 0, 92},
        {0xFF00FF, 1, 25}, {0x64C8FF, 0, 33}, {0xDCDCDC, 1, 40},
    };
    for (const auto& c : sew)
        EXPECT_EQ(CColData::GetNearestSewColor(c.color, c.firstSetOnly), c.number) << std::hex << c.color;

    EXPECT_EQ(db.GetNearestColorID(0, 0x000000), FirstSetID + 19);
    EXPECT_EQ(db.GetNearestColorID(BrandChart, 0x8F7F71), Slate);
    EXPECT_EQ(db.GetNearestColorID(mine, 0x101010), db.GetID(mine, 0));
    CChartData empty("Empty", "", 0, 254);
    db.AddChart(db.GetChartNum(), &empty);
    EXPECT_THROW(db.GetNearestColorID(db.GetChartNum() - 1, 0), CInvalidArgException);
}

TEST(TruerenderColor, LightAndDarkColours) {
    // COLORREF keeps red in the low byte, so 0x3C78B4 is (180, 120, 60). The second triple is the
    // scaled colour darkened by the shade, taken before rounding: 60 * 0.44 = 26.4 gives 26, and
    // 26.4 * 0.9 = 23.76 gives 24, where 26 * 0.9 would give 23.
    const struct {
        COLORREF color;
        int shadeA, shadeB;
        int r, g, b, r2, g2, b2;
    } cases[] = {
        {0x000000, 0, 0, 22, 22, 22, 20, 20, 20},       // lifted to 50, scale limited to 0.44
        {0xF0F0F0, 0, 0, 106, 106, 106, 95, 95, 95},    // not lifted
        {0x3C78B4, 6, 2, 216, 144, 72, 173, 115, 58},   // scale limited to 1.2, shade 0.2
        {0x001E5A, 0, 0, 35, 26, 22, 32, 24, 20},       // lifted to (80, 60, 50)
        {0x3C78B4, 20, 0, 255, 170, 85, 230, 153, 77},  // full scale 255 / 180
    };
    for (const auto& c : cases) {
        int r, g, b, r2, g2, b2;
        CColData::GetTruerenderColor(c.color, c.shadeA, c.shadeB, r, g, b, r2, g2, b2);
        EXPECT_EQ((std::array{r, g, b, r2, g2, b2}), (std::array{c.r, c.g, c.b, c.r2, c.g2, c.b2})) << std::hex << c.color;
    }
}
