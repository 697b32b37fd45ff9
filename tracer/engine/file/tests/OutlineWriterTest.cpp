// The writer: the layout of every record, the fields of each format, the wrapping, and a save
// that fails keeping the previous file.
#include "tracer/engine/file/internal/SewAttrFields.h"
#include "tracer/engine/file/tests/OutlineFixture.h"

#include <regex>

namespace {

// The records of a file: keyword and values, the breaks inside records joined.
std::vector<std::vector<std::string>> Records(const std::string& text) {
    // Nothing is put in place of a removed break. The writer begins a continued value with a
    // blank, so values stay apart, while the pieces of a cut string grow together again.
    std::vector<std::vector<std::string>> out;
    std::string joined;
    for (size_t i = 0; i < text.size(); ++i) {
        // The backslash must stand directly before a LF, so the text passed in needs plain LF line
        // ends.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        joined += text[i];
    }
    std::istringstream lines(joined);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> record;
        std::string w;
        while (words >> w)
            record.push_back(w);
        if (!record.empty())
            out.push_back(record);
    }
    return out;
}

std::vector<std::string> Keywords(const std::string& text) {
    std::vector<std::string> out;
    // Records drops blank lines, such as the one after the header, so each record has a first word
    // to take.
    for (const auto& r : Records(text))
        out.push_back(r[0]);
    return out;
}

} // namespace

TEST_F(OutlineTest, EmptyDesignInTheOwnFormatIsTheHeaderAndTheSettings) {
    const std::string path = Path("empty.vtm");
    ASSERT_EQ(Save(path, 18), 1);
    // Compares raw bytes, so it also fixes the CR LF line ends that text mode produces from the
    // writer's "\n". The empty line comes from WriteHeader, which adds one more line end after
    // @COOD.
    EXPECT_EQ(Bytes(path), "@VERSION 90000\r\n@UNIT 11\r\n@COOD 2 0 0 24000 24000\r\n\r\n"
                           "@SYSENV 0 130 180 0 200 200 0 19 7 5 5.000000 0 0 200 0\r\n");
}

TEST_F(OutlineTest, VersionCodesByFormatNumber) {
    // Format 21 has no case of its own and takes the default, the same 90000 as format 18.
    const std::pair<int, int> table[] = {{1, 10000}, {2, 20000}, {6, 40000},  {7, 50000},  {8, 55000},
                                         {9, 56000}, {10, 60000}, {11, 70000}, {12, 71000}, {13, 73000},
                                         {15, 80000}, {16, 81000}, {17, 83000}, {18, 90000}, {19, 91000},
                                         {21, 90000}};
    for (const auto& [format, version] : table)
        EXPECT_EQ(OutlineVersionForFormat(format, 0), version) << format;
    EXPECT_EQ(OutlineVersionForFormat(2, kJapaneseLanguage), 90000);
}

TEST_F(OutlineTest, SettingsOfOldFormatsAreAdjusted) {
    SysenvRecord sys;
    sys.sheetWidth = 180;
    sys.sheetHeight = 130;
    sys.stage = 6;
    // Format 1 writes the 180 by 130 sheet as 130 180, stage 6 as 5, and leaves out the pair 19 7.
    // Format 2 keeps the sheet and the stage as they were set.
    struct Case {
        int format;
        SysenvRecord sys;
        const char* record;
    } cases[] = {
        {1, sys, "@SYSENV 130 180 5 5.000000 0 0 200 0"},
        {2, sys, "@SYSENV 180 130 19 7 6 5.000000 0 0 200 0"},
    };
    // Format 12 has no field for the turn, so the turned sheet shows as swapped sides, 180 130.
    // Format 13 writes 130 180 followed by the flag 1.
    SysenvRecord turned;
    turned.sheetRotated = 1;
    SysenvRecord custom;
    custom.customSheet = 1;
    // The custom sizes lose their fraction in the record: 333.7 becomes 333 and 250.2 becomes 250.
    // Format 17 also writes the normal sheet as 100 100 without the turn, where format 18 keeps
    // 130 180 and the flag 1.
    custom.customWidth = 333.7f;
    custom.customHeight = 250.2f;
    custom.sheetRotated = 1;
    const Case more[] = {
        {12, turned, "@SYSENV 180 130 200 200 0 19 7 5 5.000000 0 0 200 0"},
        {13, turned, "@SYSENV 130 180 1 200 200 0 19 7 5 5.000000 0 0 200 0"},
        {17, custom, "@SYSENV 0 100 100 0 333 250 1 19 7 5 5.000000 0 0 200 0"},
        {18, custom, "@SYSENV 0 130 180 1 333 250 1 19 7 5 5.000000 0 0 200 0"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(more), std::end(more));
    for (const Case& c : all) {
        const std::string path = Path("s" + std::to_string(c.format) + ".vtm");
        ASSERT_EQ(Save(path, c.format, c.sys), 1);
        const std::string text = Text(path);
        const size_t at = text.find("@SYSENV");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(text.substr(at, text.find('\n', at) - at), c.record) << c.format;
    }
}

// Position n of an expected string is what kind n turns into. For format 6, "123422222" keeps
// kinds 1 to 4 and turns 5 to 9 into 2; from format 11 on the listed formats keep all nine.
TEST_F(OutlineTest, RegionKindsAFormatDoesNotKnowBecomeFill) {
    // Kinds 1..9 as each format writes them.
    const std::pair<int, const char*> table[] = {
        {1, "122222222"},  {2, "123222222"},  {3, "123222222"},  {6, "123422222"}, {7, "123452222"},
        {9, "123452222"},  {10, "123456782"}, {11, "123456789"}, {18, "123456789"},
    };
    for (const auto& [format, expected] : table) {
        std::string got;
        for (int kind = 1; kind <= 9; ++kind)
            got += char('0' + AdjustRegionKindForFormat(kind, format));
        EXPECT_EQ(got, expected) << format;
    }
    // In the file: a cross-stitch area (kind 5) in format 1 is a fill.
    BuildArea();
    area->regionSew.regionKind = TRACE_REGION_CROSS;
    const std::string path = Path("kind.vtm");
    ASSERT_EQ(Save(path, 1), 1);
    // The area's record is found by the number it is written under, (id + 10000) * 1000, so an id
    // of 3 would appear as 10003000.
    const auto records = Records(Text(path));
    int areas = 0;
    for (const auto& r : records)
        if (r[0] == "@AREA" && r[1] == std::to_string((area->id + 10000) * 1000)) {
            ++areas;
            // own, next, prev, child, parent, 2 tags, seed, 2 scales, 4 frame, 2 colours: kind at 18.
            EXPECT_EQ(r[18], "2");
        }
    // The kind is checked inside the loop, so without this count a file lacking the area would
    // pass.
    EXPECT_EQ(areas, 1);
}

TEST_F(OutlineTest, LongRecordsContinueAfterABackslash) {
    LineItem* l = Line({{1000.0f, 1000.0f}, {1000.5f, 1010.25f}, {1020.0f, 1020.0f}, {1030.0f, 1031.0f},
                        {1040.0f, 1040.0f}, {1050.0f, 1050.0f}, {1060.0f, 1061.0f}, {1070.0f, 1070.0f}});
    Add({l});
    const std::string path = Path("wrap.vtm");
    ASSERT_EQ(Save(path, 18), 1);
    const std::string text = Text(path);
    std::istringstream lines(text);
    std::string line;
    int continued = 0;
    while (std::getline(lines, line)) {
        // The length is tested before a value is added, not after. A line of exactly 112
        // characters still takes a blank and a value, and with 11 characters for the value and the
        // closing backslash it reaches 125.
        EXPECT_LE(line.size(), 112u + 1u + 12u) << line;
        if (!line.empty() && line.back() == '\\') {
            ++continued;
            // The value that would have passed 112 characters begins the next line.
            EXPECT_GT(line.size(), 112u);
        }
    }
    EXPECT_GE(continued, 1);
}

TEST_F(OutlineTest, StringsWriteBlanksAsUnderscoresAndEmptyAsStar) {
    COd2ff file;
    const std::string path = Path("strings.txt");
    ASSERT_EQ(file.OpenForWrite(path.c_str()), 1);
    file.WriteKeyword(REC_COLOR);
    file.WriteInt(0);
    file.WriteString("Deep Sea Blue");
    // An empty string cannot be written as nothing, since the reader would take the next word for
    // it; the star holds its place.
    file.WriteLastString("");
    // A string long enough to be cut: the pieces bring each line to 124 characters.
    file.WriteKeyword(REC_COLOR);
    file.WriteLastString(std::string(300, 'x').c_str());
    ASSERT_EQ(file.CloseAfterWrite(), 1);
    const std::string text = Text(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), "@COLOR 0 Deep_Sea_Blue *");
    const std::string second = text.substr(text.find('\n') + 1);
    // "@COLOR" and the blank use 7 of the 124 columns, leaving 117 for the first piece. The second
    // fills a whole line with 124, and 300 - 117 - 124 = 59 remain for the last, which ends the
    // record without a backslash.
    EXPECT_EQ(second, "@COLOR " + std::string(117, 'x') + "\\\n" + std::string(124, 'x') + "\\\n" +
                          std::string(59, 'x') + "\n");
}

TEST_F(OutlineTest, StartingARecordBeforeTheLastEndedFailsTheWrite) {
    COd2ff file;
    const std::string path = Path("unended.txt");
    ASSERT_EQ(file.OpenForWrite(path.c_str()), 1);
    file.WriteKeyword(REC_UNIT);
    file.WriteInt(11);
    // The @UNIT line still has a length, since EndRecord did not run, and WriteKeyword takes that
    // as an error. The error stays set, so the calls after it report 0 as well.
    EXPECT_EQ(file.WriteKeyword(REC_COOD), 0);
    EXPECT_EQ(file.WriteInt(2), 0);
    EXPECT_EQ(file.EndRecord(), 0);
    file.CloseAfterError();
}

TEST_F(OutlineTest, FormatTenWritesPatternsColoursAndTreesOfNodes) {
    BuildTree();
    BuildArea();
    // An area piece besides the line piece of the stamp's pattern, a programmable fill and a
    // motif fill on a second area.
    CPoints poly;
    poly.Add(0, 0);
    poly.Add(1024, 0);
    poly.Add(512, 512);
    CArray<CPoints, CPoints&> polys;
    polys.Add(poly);
    CTilePat fillPat = LinePattern({{0, 0}, {1024, 1024}});
    CPatData areaPiece(PolyTypeArea2, &polys, CPoint(5, 6));
    fillPat.Add(areaPiece);
    AreaItem* second = Area({{3000.0f, 3000.0f}, {3100.0f, 3000.0f}, {3100.0f, 3100.0f}});
    second->regionSew.regionKind = TRACE_REGION_PROG;
    second->regionSew.tilePat = fillPat;
    second->regionColour = second->lineColour = black;
    AreaItem* third = Area({{4000.0f, 3000.0f}, {4100.0f, 3000.0f}, {4100.0f, 3100.0f}});
    third->regionSew.regionKind = TRACE_REGION_MOTIF;
    third->regionSew.motif1Pat = LinePattern({{0, 0}, {100, 200}});
    third->regionColour = third->lineColour = white;
    Add({second, third});
    const std::string path = Path("f10.vtm");
    ASSERT_EQ(Save(path, 10), 1);
    const auto keys = Keywords(Text(path));
    // Compares whole keywords, so "@TILE" does not count the @TILEAREA and @TILELINE records.
    auto count = [&](const char* k) { return std::count(keys.begin(), keys.end(), std::string(k)); };
    EXPECT_EQ(count("@TILE"), 2);
    // The programmable fill is the one pattern with an area piece. Its line piece and the stamp's
    // make the two @TILELINE records.
    EXPECT_EQ(count("@TILEAREA"), 1);
    EXPECT_EQ(count("@TILELINE"), 2);
    EXPECT_EQ(count("@MOTIF"), 1);
    EXPECT_EQ(count("@COLOR"), 2);
    EXPECT_EQ(count("@TREE"), 1);
    // Format 10 describes a tree by @TREE and @BNODE records, so no @BRANCH may appear.
    EXPECT_EQ(count("@BRANCH"), 0);
    // The root, then a, then b and c at a's end.
    EXPECT_EQ(count("@BNODE"), 4);
    EXPECT_EQ(count("@AREA"), 4);
    // Order: header, settings, tiles, motifs, colours, areas, trees.
    const std::vector<std::string> order = {"@VERSION", "@UNIT", "@COOD", "@SYSENV", "@TILE"};
    EXPECT_TRUE(std::equal(order.begin(), order.end(), keys.begin()));
    // A keyword that is absent gets the position past the end. The counts above have already shown
    // that the ones compared here are present.
    const auto firstOf = [&](const char* k) { return std::find(keys.begin(), keys.end(), std::string(k)) - keys.begin(); };
    EXPECT_LT(firstOf("@TILELINE"), firstOf("@MOTIF"));
    EXPECT_LT(firstOf("@MOTIF"), firstOf("@COLOR"));
    EXPECT_LT(firstOf("@COLOR"), firstOf("@AREA"));
    EXPECT_LT(firstOf("@AREA"), firstOf("@TREE"));
}

TEST_F(OutlineTest, ATreeNeedingMoreThan899NodesFailsAndKeepsTheOldFile) {
    const std::string path = Path("keep.vtm");
    Put(path, "old contents");
    // A comb: a spine of 450 lines, each with a tooth: 900 lines of one colour besides the root.
    // The junction chain at each spine's end: the spine, its tooth, the next spine.
    LineItem* prevTooth = nullptr;
    // Tooth i stands at the far end of spine i, where spine i + 1 begins, so the three share one
    // point. With 450 of each there are 900 lines, one more than the 899 nodes that format 10 can
    // hold.
    for (int i = 0; i < 450; ++i) {
        const float x = 1000.0f + float(i) * 10.0f;
        LineItem* spine = Line({{x, 1000.0f}, {x + 10.0f, 1000.0f}});
        LineItem* tooth = Line({{x + 10.0f, 1000.0f}, {x + 10.0f, 1010.0f}});
        spine->colour = tooth->colour = 120;
        // The first spine has no tooth before it. Later ones are linked to the start of the
        // previous tooth, not to its tip, because the start is the end on the spine.
        if (prevTooth)
            SetLinkPair(prevTooth, 0, spine, 0, false);
        SetLinkPair(spine, 1, tooth, 0, false);
        Add({spine, tooth});
        prevTooth = tooth;
    }
    // The failure must show in the result and leave the bytes at this path as they were.
    EXPECT_EQ(Save(path, 10), 0);
    EXPECT_EQ(Bytes(path), "old contents");
    // The own format has no such limit.
    EXPECT_EQ(Save(path, 18), 1);
    EXPECT_NE(Bytes(path), "old contents");
    std::error_code ec;
    // Counts directory entries besides the design itself, after one failed and one successful
    // save, so leftovers of either would show.
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        others += entry.path().filename() != "keep.vtm";
    EXPECT_EQ(others, 0) << "no temporary file stays behind";
}

TEST_F(OutlineTest, ATreeWiderThanTheOldCoordinatesFailsInFormatTenOnly) {
    // Two joined lines, each within the file's coordinates; their points relative to the tree's
    // frame are not.
    LineItem* left = Line({{-980000.0f, 1000.0f}, {1000.0f, 1000.0f}});
    // Together the two lines run from -980000 to 990000, a width of 1970000, about twice that of
    // either line alone.
    LineItem* right = Line({{1000.0f, 1000.0f}, {990000.0f, 1000.0f}});
    left->colour = right->colour = 120;
    SetLinkPair(left, 1, right, 0, false);
    Add({left, right});
    const std::string path = Path("wide.vtm");
    EXPECT_EQ(Save(path, 10), 0);
    ASSERT_EQ(Save(path, 18), 1);
    // Loading shows that the coordinates format 18 wrote are also within what the reader accepts.
    EXPECT_EQ(Load(path), 1);
}

TEST_F(OutlineTest, AFailedWriteKeepsThePreviousFile) {
    BuildTree();
    const std::string path = Path("old.vtm");
    Put(path, "previous design");
    // Opening and writing are called separately here, so the open file can be spoiled between the
    // two.
    ASSERT_EQ(OpenDesignFileForWrite(model, path.c_str(), 18), 1);
    // A record left open makes the rest of the write fail.
    model.m_file.WriteKeyword(REC_UNIT);
    // The first record written here meets the unfinished @UNIT line, which sets the lasting error.
    // The call has to report it, leave the old file in place and also close m_file, as the checks
    // below require.
    EXPECT_EQ(WriteDesignObjects(model, SysenvRecord{}, program.colours), 0);
    EXPECT_EQ(Bytes(path), "previous design");
    EXPECT_FALSE(model.m_file.m_bOpen);
}
