// The native design file's header and design settings in its sixteen versions: golden bytes built
// from the layouts, the version and hoop class rules, what older headers let a reader infer, and
// the files the reader refuses.
#include "NativeFileSupport.h"

#include "editor/model/document/NativeFileRules.h"
#include "editor/model/services/PageOverlap.h"

#include "shared/HoopTable.h"

#include <cmath>
#include <sys/stat.h>

namespace {

using namespace nativefile;

constexpr UINT kHeaderThread = 105;

// The settings every golden header carries, as the document holds them before the write.
struct HeaderSettings {
    // Places 0 and 2 are filled and the others empty, so both string forms are covered. With one
    // length byte each, the five take 5 + 1 + 5 + 1 + 1 = 13 bytes in the file.
    const char* properties[5] = {"Rose", "", "Anna", "", ""};
    int optimizeHoopChange = 1;
    int maskType = 0;
    // Must differ from the 10 that the round trip expects when a version has no such field;
    // otherwise a value read and a value left alone would look the same.
    int minimumCut = 30;
    int optimizeEntryExit = 1;
    int grid[4] = {1, 1, 0, 40};
};

struct HeaderPageCase {
    int sheetId;
    int rotate;
    // Raw receives this as a C string, which ends at the first zero byte, so a code with a zero in
    // it would come out short.
    const char* classCode; // two bytes
    // Apply does not hand this on: Page sets partial 0. The 7 expected for hoop 27 is therefore a
    // value the page has to arrive at by itself.
    int partial = 0;       // the hoop family's default partial hoop
};

// The header after the first twelve bytes, field by field as the layout of each version lists them.
Bytes ExpectedHeaderBody(int v, const HeaderPageCase& page, int parts, const HeaderSettings& s) {
    // The sheet number is the table index itself, so a case must name a hoop that the table holds.
    const HoopRecord& hoop = HoopTable::Hoops[size_t(page.sheetId)];
    const int turnedW = page.rotate ? hoop.height : hoop.width;
    const int turnedH = page.rotate ? hoop.width : hoop.height;
    // Hoops 2 and 3 share the size 160 x 260, so the size alone cannot tell them apart. The
    // layouts from 60 to 80 add this code: 2 for hoop 3, 0 for the others.
    const int entry3 = hoop.id == 3 ? 2 : 0;
    // Judged on the exchanged size, because that is what the file stores beside the flag. Hoop 2
    // turned is 260 x 160 and counts as not standard, although the hoop is in the table.
    const bool standard = NativeFile::IsStandardHoopSize(turnedW, turnedH);
    ByteBuilder b;
    const auto props = [&] {
        for (const char* p : s.properties)
            b.Str(p);
    };
    const auto grid = [&] {
        for (int g : s.grid)
            b.U16(g);
    };
    // From 90 on the hoop is stored by its number with a rotate flag, so neither the exchanged
    // size nor the standard flag is needed. 90 to 93 share this layout and differ in the version
    // text and class code.
    if (v >= 90) {
        b.U16(parts).Raw(page.classCode);
        props();
        // After the optimize word come custom 0, the hoop number, and the values of a default
        // UserHoopInfo: 100, 100, 39, 39 and an empty comment.
        b.U16(s.optimizeHoopChange).U16(0).U16(page.sheetId).U16(100).U16(100).U16(39).U16(39).Str("");
        // The constants are the defaults of the fixture's Page: size 200 x 200, overlap 10.0
        // stored in tenths as 100, then 7 and 19. Changing those defaults changes these bytes.
        b.U16(page.rotate).U16(200).U16(200).U16(page.partial).U16(100).U16(7).U16(19);
        grid();
        b.U16(s.maskType).U16(s.minimumCut).U16(s.optimizeEntryExit);
        b.U16(0).Str("").Identity().U16(0).U16(0).U16(0).U16(0).U16(4);
    } else if (v == 80) {
        b.U16(parts).Raw(page.classCode);
        props();
        // This layout keeps the hoop's own width and height and puts the turn in a word of its
        // own. Hoop 2 turned is written as 160, 260, 1, where the layouts before it write 260, 160
        // and leave the turn to be worked out.
        b.U16(s.optimizeHoopChange).U16(0).U16(hoop.width).U16(hoop.height).U16(page.rotate).U16(entry3);
        b.U16(200).U16(200).U16(100).U16(100).U16(100).U16(7).U16(19);
        grid();
        b.U16(s.maskType).U16(s.optimizeEntryExit).Str("").Identity().U16(4);
    } else if (v >= 60) {
        b.U16(parts).Raw(page.classCode);
        props();
        // No rotate word here: the order of the two sizes carries the turn, and the code after
        // them separates hoop 3 from hoop 2.
        b.U16(s.optimizeHoopChange).U16(0).U16(turnedW).U16(turnedH).U16(entry3);
        b.U16(200).U16(200).U16(100).U16(100).U16(100).U16(7).U16(19);
        grid();
        b.U16(s.maskType).U16(s.optimizeEntryExit).Str("").Identity();
    } else if (v >= 50) {
        b.U16(parts).Raw(page.classCode);
        props();
        // Below 60 the flag for a size that is not standard takes the place of the hoop code, and
        // the partial size and overlap are absent.
        b.U16(s.optimizeHoopChange).U16(turnedW).U16(turnedH).U16(standard ? 0 : 1).U16(7).U16(19);
        grid();
        b.U16(s.maskType).U16(s.optimizeEntryExit).Str("").Identity();
    } else if (v == 40) {
        b.U16(parts).Raw(page.classCode);
        props();
        // Same start as 50, but the header ends at the mask type: no entry/exit word and no
        // picture block.
        b.U16(s.optimizeHoopChange).U16(turnedW).U16(turnedH).U16(standard ? 0 : 1).U16(7).U16(19);
        grid();
        b.U16(s.maskType);
    } else if (v >= 25) {
        // The class code and the five properties are absent below 40, which is why the round trip
        // checks the properties from 40 on.
        b.U16(parts).U16(s.optimizeHoopChange).U16(turnedW).U16(turnedH).U16(standard ? 0 : 1).U16(7).U16(19);
        grid();
        b.U16(s.maskType);
    } else if (v == 20) {
        // Neither the part count nor the optimize word exists yet; the header opens with the hoop
        // size.
        b.U16(turnedW).U16(turnedH).U16(standard ? 0 : 1).U16(7).U16(19);
        grid();
        b.U16(s.maskType);
    } else {
        // One word is all that is kept of the hoop: 0 for 100 x 100, 1 for any other size. Hoop 2
        // is written as 1 and so comes back as hoop 1, not turned.
        b.U16(hoop.width == 100 && hoop.height == 100 ? 0 : 1).U16(s.maskType);
    }
    return b.bytes;
}

// The sections of a design without objects: the tables the version holds, then its empty object
// block (count, links, flag lists, groups, name drop as it has them), each an empty count.
Bytes ExpectedEmptySections(int v) {
    int counts = 0;
    // The sums are counts of 16-bit words: 13 from 90 on, 12 for 80, 9 from 50, 8 for 40, 4 from
    // 20 and 3 for the oldest. File30 and File70 end in the same 4 and 9 words.
    if (v >= 90)
        counts = 4 + 9;
    else if (v == 80)
        counts = 4 + 1 + 2 + 3 + 2;
    else if (v >= 50)
        counts = 4 + 1 + 2 + 2;
    else if (v == 40)
        counts = 3 + 1 + 2 + 2;
    else if (v >= 20)
        counts = 1 + 1 + 2;
    else
        counts = 1 + 2;
    ByteBuilder b;
    // Since each section is one zero word, the comparison proves how many sections there are but
    // not their order.
    for (int i = 0; i < counts; ++i)
        b.U16(0);
    return b.bytes;
}

struct HeaderFixture : NativeDocFixture {
    // Sets the document and the host only; the class code and partial hoop of the case are
    // expectations and are not applied. The save version is left to the caller, who must set it
    // before each write because an open puts it back to 90.
    void Apply(const HeaderSettings& s, const HeaderPageCase& page) {
        Page(0, page.sheetId, page.rotate);
        for (int i = 0; i < 5; ++i)
            doc.m_strDesignProperty[i] = s.properties[i];
        doc.m_nOptimizeHoopChange = s.optimizeHoopChange;
        doc.m_nMaskType = s.maskType;
        doc.m_nMinimumThreadCutLength = s.minimumCut;
        doc.m_nOptimizeEntryExitPoint = s.optimizeEntryExit;
        // The grid belongs to the host, not the document, so a write reads it from there and an
        // open puts it back there.
        host.m_Grid = {s.grid[0], s.grid[1], s.grid[2], s.grid[3]};
    }
    // Puts a design back to the state a new document has, as DeleteContents leaves it.
    void Forget() {
        doc.DeleteContents();
        // The version test relies on exactly these four values: the oldest layout stores no grid,
        // so they must still be there after it is read.
        host.m_Grid = {0, 0, 0, 25};
        for (CString& p : doc.m_strDesignProperty)
            p.Empty();
    }
};

// Each round applies the settings, writes, compares the bytes, forgets everything and opens the
// file again. The byte check and the read check stay independent: a mistake made alike in writer
// and reader still fails the first.
TEST_F(HeaderFixture, EmptyDesignInEveryVersionIsTheLayoutByteForByteAndReadsBack) {
    const HeaderSettings s;
    for (const NativeFile::Version& version : NativeFile::kVersions) {
        const int v = version.number;
        if (v > 90)
            continue; // 91 to 93 need other pages: HeaderOfNewestVersions
        SCOPED_TRACE(version.text);
        // Hoop 2 turned: sizes exchanged where the layout says so, a size that is not standard.
        const char* code = v >= 55 && v <= 56 ? "10" : "01";
        // Hoop 2 is class 10 in versions 55 and 56 and class 01 elsewhere. Below 40 the code is
        // not written, so its value does not matter there.
        const HeaderPageCase page{2, 1, code};
        Apply(s, page);
        doc.m_nSaveVersion = v;
        doc.m_nMachinePartCount = 1;
        const std::string path = folder.Path(std::string("empty") + version.text + ".pes");
        WriteDesign(path);
        EXPECT_EQ(doc.m_nSaveVersion, v);
        EXPECT_EQ(doc.m_bSerializing, 0);

        ByteBuilder expected;
        // The text comes from the version table because it is not always the number: 10 is written
        // as 0001, and a file marked 0010 is refused.
        expected.Raw("#PES").Raw(version.text).U32(0);
        expected.Append(ExpectedHeaderBody(v, page, 1, s)).Append(ExpectedEmptySections(v));
        // The word at byte 8 is the length of everything Serialize wrote, known only once the rest
        // is built. For the oldest version that is 12 + 4 + 6 = 22, patched in as 16 00 00 00 in
        // hex.
        const uint32_t length = uint32_t(expected.Size());
        for (int i = 0; i < 4; ++i)
            expected.bytes[size_t(8 + i)] = BYTE((length >> (8 * i)) & 0xFF);
        EXPECT_EQ(ReadAll(path), expected.bytes);

        // Without this the settings from Apply would still be in place, and the checks below would
        // pass even if the reader set nothing.
        Forget();
        ASSERT_TRUE(Open(path));
        EXPECT_EQ(doc.m_nLoadVersion, v);
        // The version read does not become the version saved: opening an old design selects 90 for
        // its next save.
        EXPECT_EQ(doc.m_nSaveVersion, 90);
        const SheetValues read = Sheet();
        // "0001" keeps only whether the hoop is the small one: the large one is hoop 1.
        EXPECT_EQ(read.sheetId, v == 10 ? 1 : 2);
        EXPECT_EQ(read.rotate, v == 10 ? 0 : 1);
        EXPECT_EQ(doc.m_nMaskType, s.maskType);
        if (v >= 40) {
            EXPECT_EQ(doc.m_strDesignProperty[0], CString("Rose"));
            EXPECT_EQ(doc.m_strDesignProperty[2], CString("Anna"));
        }
        if (v >= 25) {
            EXPECT_EQ(doc.m_nOptimizeHoopChange, s.optimizeHoopChange);
        }
        const std::array<int, 4> grid = v >= 20 ? std::array<int, 4>{1, 1, 0, 40} : std::array<int, 4>{0, 0, 0, 25};
        EXPECT_EQ(host.m_Grid, grid) << "\"0001\" leaves the grid alone";
        EXPECT_EQ(doc.m_nOptimizeEntryExitPoint, v >= 50 ? s.optimizeEntryExit : 0);
        EXPECT_EQ(doc.m_nMinimumThreadCutLength, v >= 90 ? s.minimumCut : 10) << "the profile's value stays";
        Forget();
    }
}

// Compares the header alone, since the cutwork cases have an object record after it whose bytes
// are not built here.
TEST_F(HeaderFixture, HeaderOfNewestVersions) {
    const HeaderSettings s;
    struct Case {
        int requested;
        int sheet;
        bool cutwork;
        int written;
        const char* code;
    };
    // The requested version is a starting point that the page and objects can raise: hoop 26 gives
    // 91, a cut line gives 92, and a cut line on hoop 27 gives 93.
    const Case cases[] = {
        {90, 2, false, 90, "01"},
        {90, 26, false, 91, "02"},
        {90, 2, true, 92, "\xB1\x30"},
        {91, 27, true, 93, "\xB1\x30"},
        {93, 27, false, 93, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const HeaderPageCase page{c.sheet, 0, c.code, c.sheet == 27 ? 7 : 0};
        Apply(s, page);
        if (c.cutwork) {
            // The document owns the object once it is in the list, and Forget at the end of the
            // round deletes it. The sewing order refers to the same object.
            auto* line = new stitchdata::CStubPart(doc.GetDesignServices());
            line->m_bCutLine = TRUE;
            doc.m_ObjList.AddTail(line);
            doc.m_SewOrderList.AddTail(CSewOrderElement(line, 1));
        }
        doc.m_nSaveVersion = c.requested;
        // Three parts show in the first word of the header; the class codes expected here do not
        // carry the 3.
        doc.m_nMachinePartCount = 3;
        const std::string path = folder.Path("newest.pes");
        WriteDesign(path);
        EXPECT_EQ(doc.m_nSaveVersion, c.written);
        ByteBuilder expected;
        expected.Raw("#PES").Raw(NativeFile::VersionText(c.written)).U32(0);
        expected.Append(ExpectedHeaderBody(c.written, page, 3, s));
        Bytes file = ReadAll(path);
        // Must come before the resize, which would fill up a file that is too short with zeros and
        // blur the reason for the failure.
        ASSERT_GE(file.size(), expected.Size());
        file.resize(expected.Size());
        // The offset also covers the objects behind the header, so it is blanked to match the zero
        // in the expected bytes.
        std::fill(file.begin() + 8, file.begin() + 12, BYTE(0));
        EXPECT_EQ(file, expected.bytes) << "first difference at "
                                        << std::mismatch(file.begin(), file.end(), expected.bytes.begin()).first - file.begin();
        Forget();
    }
}

TEST(NativeFileRules, VersionChoice) {
    struct Case {
        int requested;
        int sheet;
        BOOL cutworkOrNet;
        BOOL japanese;
        int written;
    };
    // 91 and 92 fall back to 90 when nothing in the design needs them. Cutwork outranks hoop 26,
    // giving 92 rather than 91; hoop 17 needs 91 only with the Japanese flag; requests below 90
    // are kept even for cutwork on hoop 27.
    const Case cases[] = {
        {91, 0, FALSE, FALSE, 90}, {92, 0, FALSE, FALSE, 90}, {90, 0, TRUE, FALSE, 92},  {90, 27, TRUE, FALSE, 93},
        {90, 25, FALSE, FALSE, 91}, {90, 26, TRUE, FALSE, 92}, {90, 17, FALSE, TRUE, 91}, {90, 17, FALSE, FALSE, 90},
        {60, 27, TRUE, FALSE, 60},  {10, 0, FALSE, FALSE, 10},
    };
    for (const Case& c : cases) {
        CWrkSheet sheet;
        sheet.SetSheet(0, c.sheet, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
        EXPECT_EQ(NativeFile::ChooseSaveVersion(c.requested, sheet, c.cutworkOrNet, c.japanese), c.written)
            << "requested " << c.requested << " on hoop " << c.sheet;
    }
}

TEST(NativeFileRules, HoopClassCodes) {
    struct Case {
        int version;
        int custom;
        int sheet;
        int partial;
        BOOL cutwork;
        int parts;
        BOOL japanese;
        // Empty for versions that have no class code in the header, as the cases for 30 and 10
        // expect.
        std::vector<BYTE> code;
    };
    // The code depends on more than the hoop. Hoop 6 is 02 in version 80 but 01 in 70, and hoop 19
    // with two parts is 20 in version 90 but 10 in 80. The cutwork codes are the ordinary digits
    // with 0x80 added to the first: '1' is 0x31 and becomes 0xB1.
    const Case cases[] = {
        {90, 0, 19, 0, FALSE, 1, FALSE, {'1', '0'}},  {90, 0, 19, 0, FALSE, 2, FALSE, {'2', '0'}},
        {92, 0, 19, 0, TRUE, 1, FALSE, {0xB1, 0x30}}, {92, 0, 19, 0, TRUE, 2, FALSE, {0xB2, 0x30}},
        {92, 0, 0, 0, TRUE, 1, FALSE, {0xB1, 0x30}},  {92, 0, 4, 0, FALSE, 1, FALSE, {'0', '2'}},
        {93, 0, 27, 0, TRUE, 1, FALSE, {0xB1, 0x30}}, {93, 0, 27, 0, FALSE, 1, FALSE, {'1', '0'}},
        {91, 0, 25, 0, FALSE, 1, FALSE, {'0', '2'}},  {91, 0, 17, 0, FALSE, 1, TRUE, {'1', '0'}},
        {91, 0, 19, 0, FALSE, 2, TRUE, {'2', '0'}},   {90, 0, 15, 0, FALSE, 1, FALSE, {'1', '0'}},
        {90, 0, 5, 0, FALSE, 1, FALSE, {'0', '2'}},   {90, 1, 0, 4, FALSE, 4, FALSE, {'0', '2'}},
        {90, 0, 0, 0, FALSE, 1, FALSE, {'0', '1'}},   {80, 0, 19, 0, FALSE, 2, FALSE, {'1', '0'}},
        {80, 0, 6, 0, FALSE, 1, FALSE, {'0', '2'}},   {70, 0, 6, 0, FALSE, 1, FALSE, {'0', '1'}},
        {71, 0, 4, 0, FALSE, 1, FALSE, {'0', '2'}},   {60, 0, 8, 0, FALSE, 1, FALSE, {'1', '0'}},
        {56, 0, 0, 0, FALSE, 1, FALSE, {'1', '0'}},   {50, 0, 15, 0, FALSE, 1, FALSE, {'0', '1'}},
        {40, 0, 7, 0, FALSE, 1, FALSE, {'0', '1'}},   {30, 0, 0, 0, FALSE, 1, FALSE, {}},
        {10, 0, 0, 0, FALSE, 1, FALSE, {}},
    };
    for (const Case& c : cases) {
        CWrkSheet sheet;
        sheet.SetSheet(c.custom, c.sheet, UserHoopInfo(), 0, 400, 400, c.partial, 10.0f, 7, 19);
        EXPECT_EQ(NativeFile::HoopClassCode(c.version, sheet, c.cutwork, c.parts, c.japanese), c.code)
            << "version " << c.version << " hoop " << c.sheet << " parts " << c.parts;
    }
}

// Hand-made headers of older versions: what the reader makes of their hoop sizes.
struct OldHeaderFixture : NativeDocFixture {
    // "0030": parts, optimize, hoop size, non-standard flag, colours, grid, mask; a tile table;
    // an empty object list and two empty link arrays.
    Bytes File30(int width, int height) {
        ByteBuilder b;
        // The offset stays 0 and the flag says not standard for every size; the reader is still
        // expected to open the file and find the hoop by its size.
        b.Raw("#PES0030").U32(0).U16(1).U16(0).U16(width).U16(height).U16(1).U16(7).U16(19);
        b.U16(0).U16(0).U16(0).U16(25).U16(1);
        b.U16(0).U16(0).U16(0).U16(0);
        return b.bytes;
    }
    // "0070": parts, class, properties, optimize, custom flag, hoop size, entry-3 code, custom
    // size, partial size, overlap, colours, grid, mask, entry/exit, image block C; the four
    // tables, an empty object block with its group block, no sewing order.
    Bytes File70(int width, int height, int entry3) {
        ByteBuilder b;
        b.Raw("#PES0070").U32(0).U16(1).Raw("01");
        for (int i = 0; i < 5; ++i)
            b.Str("");
        b.U16(0).U16(0).U16(width).U16(height).U16(entry3).U16(200).U16(200).U16(100).U16(100).U16(100);
        b.U16(7).U16(19).U16(0).U16(0).U16(0).U16(25).U16(1).U16(0).Str("").Identity();
        for (int i = 0; i < 4 + 1 + 2 + 2; ++i)
            b.U16(0);
        return b.bytes;
    }
    SheetValues OpenBytes(const Bytes& bytes) {
        const std::string path = folder.Path("old.pes");
        WriteAll(path, bytes);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failed open the returned page is the one from before, so the caller's checks may fail as
        // well.
        EXPECT_TRUE(Open(path));
        return Sheet();
    }
};

TEST_F(OldHeaderFixture, HoopSizesOfOlderHeaders) {
    struct Case {
        const char* what;
        Bytes file;
        int sheet;
        int rotate;
    };
    // A width above the height does not by itself mean turned: 300 x 200 is hoop 7 as it stands,
    // while 180 x 130 matches hoop 1 only as 130 x 180.
    const Case cases[] = {
        {"0030 180 x 130 is hoop 1 turned", File30(180, 130), 1, 1},
        {"0030 300 x 200 is hoop 7 as it is", File30(300, 200), 7, 0},
        {"0030 200 x 300 is turned and looked up as 300 x 200", File30(200, 300), 7, 1},
        {"0070 160 x 260 with entry-3 code 2 is hoop 3", File70(160, 260, 2), 3, 0},
        {"0070 160 x 260 with entry-3 code 0 is hoop 2", File70(160, 260, 0), 2, 0},
        {"0070 260 x 160 turned, code 3 is hoop 3 too", File70(260, 160, 3), 3, 1},
        {"0001 with hoop flag 1 is hoop 1",
         ByteBuilder().Raw("#PES0001").U32(0).U16(1).U16(1).U16(0).U16(0).U16(0).bytes, 1, 0},
        {"0001 with hoop flag 0 is hoop 0",
         ByteBuilder().Raw("#PES0001").U32(0).U16(0).U16(1).U16(0).U16(0).U16(0).bytes, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetValues read = OpenBytes(c.file);
        EXPECT_EQ(read.sheetId, c.sheet);
        EXPECT_EQ(read.rotate, c.rotate);
    }
}

TEST_F(HeaderFixture, OverlapIsStoredInTenthsCutTowardZero) {
    struct Case {
        float overlap;
        int stored;
        float read;
    };
    // 1.9 and 0.7 are held a little below their tenths, 12.55 a little above its value.
    for (const Case& c : {Case{12.5f, 125, 12.5f}, Case{12.55f, 125, 12.5f}, Case{10.0f, 100, 10.0f},
                          Case{1.9f, 19, 1.9f}, Case{0.7f, 7, 0.7f}, Case{12.59f, 125, 12.5f}}) {
        // A custom page, with the overlap as the value that changes; 12.59 is expected as 125, so
        // the rest is cut and not rounded to 126.
        Page(1, 0, 0, 1, c.overlap, 400, 400);
        doc.m_nSaveVersion = 90;
        const std::string path = folder.Path("overlap.pes");
        WriteDesign(path);
        const Bytes file = ReadAll(path);
        // After the magic, version, offset, part count, class code, five empty properties,
        // optimize, custom, sheet, user hoop (four words and an empty comment), rotate, width,
        // height and partial hoop.
        const size_t at = 12 + 2 + 2 + 5 + 2 + 2 + 2 + 8 + 1 + 2 + 4 + 2;
        EXPECT_EQ(file[at] | file[at + 1] << 8, c.stored);
        Forget();
        ASSERT_TRUE(Open(path));
        EXPECT_FLOAT_EQ(Sheet().overlap, c.read);
        Forget();
    }
}

// What a file stores is what its next save stores again, for every overlap a page can hold; an
// overlap between two tenths is cut to the lower one.
TEST(NativeFileRules, OverlapTenthsSurviveReadingAndSaving) {
    for (int tenths = 0; tenths <= 3400; ++tenths) {
        const float read = PageOverlap::FromTenths(tenths);
        ASSERT_EQ(PageOverlap::Tenths(read), tenths) << tenths;
        // The next float above must give the same tenth, so the tolerance that lifts 1.9 to 19 may
        // not push a value into the next tenth.
        ASSERT_EQ(PageOverlap::Tenths(std::nextafter(read, 1e9f)), tenths) << tenths;
        // Halfway between two tenths, such as 12.55 for 125, must still go down.
        ASSERT_EQ(PageOverlap::Tenths(float((tenths + 0.5) / 10.0)), tenths) << tenths;
    }
}

// A file that does not read whole is read no further than it takes to find out: the open design
// stays as it was, and the user is told why once.
TEST_F(HeaderFixture, RefusedFilesLeaveTheDesignAsItWasAndSayWhy) {
    // A design file of this program cut in the middle of its objects.
    AddStitchObject(Row(kHeaderThread, 0, 400, 0));
    // Two objects here against one in the design that has to survive, so the object count tells
    // which of the two is open.
    AddStitchObject(Row(kHeaderThread, 0, 400, 40));
    const std::string whole = folder.Path("whole.pes");
    WriteDesign(whole);
    Bytes cut = ReadAll(whole);
    cut.resize(cut.size() * 2 / 3);
    struct Case {
        const char* what;
        Bytes file;
        bool versionMessage; // message 323, else the framework's report
    };
    // The version cases have a good magic and an unknown number, and get the program's own
    // message; the others go to the framework's report. The last two fail late, inside the header
    // and inside the objects, after part of the file has been read.
    const Case cases[] = {
        {"version 0094", ByteBuilder().Raw("#PES0094").U32(0).U16(1).bytes, true},
        {"version 0010", ByteBuilder().Raw("#PES0010").U32(0).U16(1).bytes, true},
        {"a #PEC file", ByteBuilder().Raw("#PEC0001").U32(0).U16(1).bytes, false},
        {"a short magic", ByteBuilder().Raw("#PE").bytes, false},
        {"no version", ByteBuilder().Raw("#PES00").bytes, false},
        {"an empty file", Bytes(), false},
        {"a class code cut short", ByteBuilder().Raw("#PES0090").U32(0).U16(1).Raw("0").bytes, false},
        {"a design cut short", cut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for every case, so that damage done by one refused file cannot hide or cause a
        // failure in the next.
        doc.DeleteContents();
        AddStitchObject(Row(kHeaderThread, 0, 100, 0));
        doc.m_strDesignProperty[0] = "kept";
        host.m_Messages.clear();
        host.m_Reports.clear();
        // The host counts over the whole test, so the number before the open is kept for
        // comparison.
        const int failures = host.m_nOpenFailures;
        const std::string path = folder.Path("refused.pes");
        WriteAll(path, c.file);
        EXPECT_FALSE(Open(path));
        EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
        EXPECT_EQ(doc.m_SewOrderList.GetCount(), 1);
        EXPECT_EQ(doc.m_strDesignProperty[0], "kept");
        EXPECT_TRUE(doc.m_strReadPath.IsEmpty());
        EXPECT_EQ(doc.m_bSerializing, 0);
        EXPECT_EQ(host.m_nOpenFailures, failures) << "nothing was emptied";
        if (c.versionMessage) {
            // Comparing the whole list also proves that the message came once and no other came
            // with it.
            EXPECT_EQ(host.MessageIds(), std::vector<UINT>{323});
            EXPECT_TRUE(host.m_Reports.empty());
        } else {
            EXPECT_TRUE(host.MessageIds().empty());
            ASSERT_EQ(host.m_Reports.size(), 1u);
            EXPECT_EQ(host.m_Reports[0].path, path);
            EXPECT_EQ(host.m_Reports[0].defaultPromptId, AFX_IDP_FAILED_TO_OPEN_DOC);
        }
    }
    // The whole file replaces it.
    EXPECT_TRUE(Open(whole));
    EXPECT_EQ(doc.m_ObjList.GetCount(), 2);
}

TEST(NativeFileRules, PicturePathsRelativeToTheDesign) {
    struct Case {
        const char* design;
        const char* picture;
        const char* stored;
    };
    // Folders shared with the design are dropped and each design folder left over becomes one step
    // up: from /home/u/designs to the root is three. Without a design path, or with a picture path
    // that is empty or already relative, the text stays as it is, slashes included.
    const Case cases[] = {
        {"/home/u/designs/rose.pes", "/home/u/designs/rose.png", ".\\rose.png"},
        {"/home/u/designs/rose.pes", "/home/u/designs/pics/rose.png", ".\\pics\\rose.png"},
        {"/home/u/designs/rose.pes", "/home/u/pictures/rose.png", "..\\pictures\\rose.png"},
        {"/home/u/designs/rose.pes", "/rose.png", "..\\..\\..\\rose.png"},
        {"", "/home/u/rose.png", "/home/u/rose.png"},
        {"/home/u/designs/rose.pes", "", ""},
        {"/home/u/designs/rose.pes", "pics/rose.png", "pics/rose.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeFile::RelativePicturePath(c.design, c.picture), CString(c.stored)) << c.picture;

    struct Resolved {
        const char* stored;
        const char* path;
    };
    // The way back accepts both kinds of slash and starts from the design's folder. An absolute
    // path is kept, and an empty one stays empty instead of turning into the folder.
    const Resolved resolved[] = {
        {".\\rose.png", "/home/u/designs/rose.png"},
        {"..\\pictures\\rose.png", "/home/u/pictures/rose.png"},
        {"pics/rose.png", "/home/u/designs/pics/rose.png"},
        {"/srv/rose.png", "/srv/rose.png"},
        {"", ""},
    };
    for (const Resolved& r : resolved)
        EXPECT_EQ(NativeFile::ResolvePicturePath("/home/u/designs/rose.pes", r.stored), CString(r.path)) << r.stored;
}

// The name is stored whether or not the picture can be loaded; what the path points to matters
// only on opening. A pipe without a writer is among the cases because opening one for reading
// normally blocks.
TEST_F(HeaderFixture, PictureIsStoredRelativeAndLoadedOnlyFromARegularFile) {
    std::filesystem::create_directories(folder.Dir() / "pics");
    WriteAll(folder.Path("pics/rose.png"), Bytes(16, 0x55));
    ::mkfifo(folder.Path("pics/pipe.png").c_str(), 0600);
    std::filesystem::create_directories(folder.Dir() / "pics" / "folder.png");
    struct Case {
        const char* picture;
        bool loaded;
    };
    for (const Case& c : {Case{"pics/rose.png", true}, Case{"pics/pipe.png", false}, Case{"pics/folder.png", false},
                          Case{"pics/missing.png", false}}) {
        SCOPED_TRACE(c.picture);
        const std::string picture = folder.Path(c.picture);
        host.m_strPicturePath = picture.c_str();
        host.m_PictureTrans = CAffineTrans(2.0f, 0.0f, 0.0f, 2.0f, 30.0f, -40.0f);
        host.m_nPictureMode = 2;
        doc.m_nSaveVersion = 90;
        const std::string path = folder.Path("picture.pes");
        WriteDesign(path);
        const std::string stored = std::string(".\\") + c.picture;
        const Bytes file = ReadAll(path);
        std::string storedWithBackslash = stored;
        std::replace(storedWithBackslash.begin(), storedWithBackslash.end(), '/', '\\');
        EXPECT_NE(std::search(file.begin(), file.end(), storedWithBackslash.begin(), storedWithBackslash.end()),
                  file.end());

        // Forget leaves the host's picture state alone, so path, placement and mode are reset by
        // hand to values other than those written.
        Forget();
        host.m_strPicturePath.Empty();
        host.m_PictureTrans = CAffineTrans();
        host.m_nPictureMode = 4;
        host.m_LoadedPictures.clear();
        ASSERT_TRUE(Open(path));
        EXPECT_EQ(host.m_LoadedPictures, c.loaded ? std::vector<std::string>{picture} : std::vector<std::string>{});
        EXPECT_TRUE(host.m_PictureTrans == CAffineTrans(2.0f, 0.0f, 0.0f, 2.0f, 30.0f, -40.0f))
            << "the file's placement is set again after the picture loads";
        // Mode and placement come from the file in all four cases, including those where no
        // picture is loaded.
        EXPECT_EQ(host.m_nPictureMode, 2);
        EXPECT_EQ(doc.m_bNoImagePath, 0);
        Forget();
    }
}

TEST_F(HeaderFixture, OldestPictureBlockNamesAPictureTheNextSaveDropsAndNoImagePathWritesNone) {
    // Name and placement are both set, so the block found below shows that the flag suppresses the
    // two together.
    host.m_strPicturePath = "/somewhere/rose.png";
    host.m_PictureTrans = CAffineTrans(2.0f, 0.0f, 0.0f, 2.0f, 30.0f, -40.0f);
    doc.m_bNoImagePath = 1;
    doc.m_nSaveVersion = 80;
    const std::string path = folder.Path("none.pes");
    WriteDesign(path);
    Bytes file = ReadAll(path);
    ByteBuilder blockB;
    // An empty name, the identity placement and a closing 4: 1 + 24 + 2 = 27 bytes, as the layout
    // of version 80 ends its header.
    blockB.Str("").Identity().U16(4);
    EXPECT_NE(std::search(file.begin(), file.end(), blockB.bytes.begin(), blockB.bytes.end()), file.end());

    // A "0050" file of another writer that names a picture.
    ByteBuilder b;
    b.Raw("#PES0050").U32(0).U16(1).Raw("01");
    for (int i = 0; i < 5; ++i)
        b.Str("");
    b.U16(0).U16(100).U16(100).U16(0).U16(7).U16(19).U16(0).U16(0).U16(0).U16(25).U16(1).U16(0);
    // The bare name has no leading dot, so it is looked up in the folder of the design file.
    b.Str("rose.png").Identity();
    for (int i = 0; i < 4 + 1 + 2 + 2; ++i)
        b.U16(0);
    // Has to exist before the open, since a missing picture is not loaded.
    WriteAll(folder.Path("rose.png"), Bytes(8, 1));
    WriteAll(path, b.bytes);
    Forget();
    host.m_LoadedPictures.clear();
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(host.m_LoadedPictures, std::vector<std::string>{folder.Path("rose.png")});
    // With the flag at 1, a save writes the empty block that the first half of the test looked
    // for.
    EXPECT_EQ(doc.m_bNoImagePath, 1);
}

} // namespace
