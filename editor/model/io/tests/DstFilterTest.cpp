#include "IoSupport.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A record told from the bit layout alone: 'j' jump, 's' stitch, 'c' colour change, 'e' end.
struct DstRec {
    char kind;
    int dx = 0, dy = 0;
    bool operator==(const DstRec&) const = default;
};
std::ostream& operator<<(std::ostream& os, const DstRec& r) {
    return os << r.kind << "(" << r.dx << "," << r.dy << ")";
}

std::vector<DstRec> Records(const Bytes& file) {
    // byte, bit, x or y (program y downwards), value
    static const struct {
        int byte, bit, axis, value;
    } bits[] = {{0, 0x01, 0, 1},  {0, 0x02, 0, -1},  {0, 0x04, 0, 9},   {0, 0x08, 0, -9},  {0, 0x10, 1, 9},
                {0, 0x20, 1, -9}, {0, 0x40, 1, 1},   {0, 0x80, 1, -1},  {1, 0x01, 0, 3},   {1, 0x02, 0, -3},
                {1, 0x04, 0, 27}, {1, 0x08, 0, -27}, {1, 0x10, 1, 27},  {1, 0x20, 1, -27}, {1, 0x40, 1, 3},
                {1, 0x80, 1, -3}, {2, 0x04, 0, 81},  {2, 0x08, 0, -81}, {2, 0x10, 1, 81},  {2, 0x20, 1, -81}};
    std::vector<DstRec> out;
    for (size_t i = 512; i + 3 <= file.size(); i += 3) {
        const BYTE* r = &file[i];
        if (r[2] == 0xF3) {
            out.push_back({'e'});
            continue;
        }
        DstRec rec{(r[2] & 0xC3) == 0x83 ? 'j' : (r[2] & 0xC3) == 0xC3 ? 'c' : 's'};
        for (const auto& b : bits)
            if (r[b.byte] & b.bit)
                (b.axis ? rec.dy : rec.dx) += b.value;
        out.push_back(rec);
    }
    return out;
}

std::string HeaderText(const Bytes& file) {
    return std::string(file.begin(), file.begin() + 125);
}

// A header written out by hand: fields at their offsets, each line ended by CR.
std::string Header(const char* label, const char* st, const char* co, const char* px, const char* mx,
                   const char* py, const char* my, const char* ax, const char* ay) {
    std::string h = std::string("LA:") + label + "\r" + "ST:" + st + "\r" + "CO:" + co + "\r" + "+X:" + px +
                    "\r" + "-X:" + mx + "\r" + "+Y:" + py + "\r" + "-Y:" + my + "\r" + "AX:" + ax + "\r" +
                    "AY:" + ay + "\r" + "MX:+    0\r" + "MY:+    0\r" + "PD:******\r" + "\x1A";
    return h;
}

CMorvSew ReadDst(const Bytes& file, BOOL* ok, int jumpTrim = 3) {
    CDstFilter dst;
    dst.m_nImportJumpTrim = jumpTrim;
    CMorvSew design;
    *ok = ImportBytes(dst, file, design);
    return design;
}

// A file of records after a blank header whose box is 0 x 0: positions start at (0, 0).
Bytes FileOf(const Bytes& records) {
    Bytes file(512, ' ');
    const std::string h =
        Header("x               ", "      0", "  0", "    0", "    0", "    0", "    0", "+    0", "+    0");
    std::copy(h.begin(), h.end(), file.begin());
    Append(file, records);
    return file;
}

const Bytes kJump10 = B({0x05, 0x00, 0x83}); // jump (+9 +1, 0)
const Bytes kStitch1 = B({0x01, 0x00, 0x03});
const Bytes kColor = B({0x00, 0x00, 0xC3});
const Bytes kEnd = B({0x00, 0x00, 0xF3});

} // namespace

TEST(DstWriter, TinyDesignGivesTheBytesBuiltFromTheLayout) {
    // A stitch too long for one record, a trimmed feed in a new colour, a short stitch.
    const CMorvSew design =
        DesignOf(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {130, 0}}), Seg(SewSegFeed, 2, {{130, 0}, {130, 50}}),
                        Seg(SewSegStitch, 2, {{130, 50}, {131, 50}})}));
    CDstFilter dst;
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(dst, design, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(file.size(), 512u + 15 * 3);

    // Origin (65, 25), the centre of the 131 x 50 box; extents over every move's end.
    EXPECT_EQ(HeaderText(file), Header("                ", "     15", "  1", "   66", "   65", "   25",
                                       "   25", "+   65", "+   25"));
    EXPECT_TRUE(std::all_of(file.begin() + 125, file.begin() + 512, [](BYTE b) { return b == ' '; }));

    const Bytes records(file.begin() + 512, file.end());
    const Bytes expected = B({
        0x00, 0x00, 0x83, 0x00, 0x00, 0x83, 0x00, 0x00, 0x83, // three zero jumps
        0x89, 0x66, 0x8B,                                     // jump (-65, -25) to the first point
        0x05, 0x05, 0x87,                                     // jump (121, 0): the long stitch's piece
        0x04, 0x00, 0x03,                                     // stitch (9, 0): its rest
        0x00, 0x00, 0xC3,                                     // colour change
        0x00, 0x00, 0x83, 0x00, 0x00, 0x83,                   // trim: two zero jumps ...
        0x80, 0xA0, 0x93,                                     // ... and the jump (0, 50)
        0x01, 0x00, 0x03,                                     // stitch (1, 0)
        0x00, 0x00, 0x83, 0x00, 0x00, 0x83, 0x88, 0x66, 0x8B, // trimmed jump (-66, -25) back to the origin
        0x00, 0x00, 0xF3,                                     // end
    });
    EXPECT_EQ(records, expected);
}

TEST(DstWriter, LongMovesSplitIntoPiecesOf121AndTrimsTakeThreeJumps) {
    struct Case {
        const char* what;
        CSew sew;
        std::vector<DstRec> records; // after the three zero jumps
    } cases[] = {
        {"stitch 122", SewOf({Seg(SewSegStitch, 1, {{0, 0}, {122, 0}}, 0)}), {{'j', 121, 0}, {'s', 1, 0}}},
        {"stitch 242", SewOf({Seg(SewSegStitch, 1, {{0, 0}, {242, 0}}, 0)}), {{'j', 121, 0}, {'s', 121, 0}}},
        {"stitch 243",
         SewOf({Seg(SewSegStitch, 1, {{0, 0}, {243, 0}}, 0)}),
         {{'j', 121, 0}, {'j', 121, 0}, {'s', 1, 0}}},
        {"diagonal 300 x -100",
         SewOf({Seg(SewSegStitch, 1, {{0, 0}, {300, -100}}, 0)}),
         {{'j', 121, -40}, {'j', 121, -40}, {'s', 58, -20}}},
        {"trimmed jump 100",
         SewOf({Seg(SewSegStitch, 1, {{0, 0}, {1, 0}}), Seg(SewSegFeed, 1, {{1, 0}, {101, 0}})}),
         {{'s', 1, 0}, {'j', 0, 0}, {'j', 0, 0}, {'j', 100, 0}}},
        {"trimmed jump 130",
         SewOf({Seg(SewSegStitch, 1, {{0, 0}, {1, 0}}), Seg(SewSegFeed, 1, {{1, 0}, {131, 0}})}),
         {{'s', 1, 0}, {'j', 121, 0}, {'j', 0, 0}, {'j', 9, 0}}},
        {"untrimmed jump 100",
         SewOf({Seg(SewSegStitch, 1, {{0, 0}, {1, 0}}, 0), Seg(SewSegFeed, 1, {{1, 0}, {101, 0}})}),
         {{'s', 1, 0}, {'j', 100, 0}}},
    };
    for (const Case& c : cases) {
        // The first stitch sits on the origin: nothing but the three zero jumps before it.
        CMorvSew design;
        design.SetSewAndMask(c.sew, extents::OfRect(-1000, -1000, 1000, 1000));
        CDstFilter dst;
        const std::vector<DstRec> records = Records(ExportBytes(dst, design));
        ASSERT_GE(records.size(), 3 + c.records.size()) << c.what;
        EXPECT_EQ(std::vector<DstRec>(records.begin(), records.begin() + 3), std::vector<DstRec>(3, DstRec{'j'}))
            << c.what;
        EXPECT_EQ(
            std::vector<DstRec>(records.begin() + 3, records.begin() + 3 + std::ptrdiff_t(c.records.size())),
            c.records)
            << c.what;
    }
}

TEST(DstWriter, HeaderExtentsMeasureEachSideFromTheOrigin) {
    // A 40 x 51 box centred on the origin: the writer's origin is (20, 25) from its corner, one
    // unit nearer the top than the bottom and as near the left as the right.
    const CMorvSew design = DesignOf(SewOf({Seg(SewSegStitch, 1, {{-20, -25}, {20, 26}})}));
    CDstFilter dst;
    const Bytes file = ExportBytes(dst, design);
    ASSERT_GE(file.size(), 512u);
    const std::string header = HeaderText(file);
    EXPECT_EQ(header.substr(38, 9), "+X:   20\r");
    EXPECT_EQ(header.substr(47, 9), "-X:   20\r");
    EXPECT_EQ(header.substr(56, 9), "+Y:   25\r");
    EXPECT_EQ(header.substr(65, 9), "-Y:   26\r");
    EXPECT_EQ(header.substr(74, 20), "AX:+   20\rAY:+   25\r");
}

TEST(DstWriter, FieldsTooLongForTheHeaderKeepTheirLeadingDigits) {
    // 1000 colour changes.
    CSew sew;
    for (int i = 0; i < 1001; ++i)
        sew.InsertAt(sew.GetSize(), Seg(SewSegStitch, UINT(i % 2 + 1), {{i, 0}, {i + 1, 0}}, 0));
    CDstFilter dst;
    const Bytes file = ExportBytes(dst, DesignOf(sew));
    EXPECT_EQ(std::string(file.begin() + 31, file.begin() + 38), "CO:100\r");
}

TEST(DstWriter, EmptyDesignWritesNothing) {
    CDstFilter dst;
    BOOL ok = TRUE;
    EXPECT_TRUE(ExportBytes(dst, CMorvSew(), &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(DstReader, JumpsBeforeAStitchAreALongStitchOrATrimmedFeed) {
    for (int jumps : {1, 2, 3, 5}) {
        Bytes records;
        for (const Bytes* r : {&kStitch1, &kStitch1})
            Append(records, *r);
        for (int i = 0; i < jumps; ++i)
            Append(records, kJump10);
        for (const Bytes* r : {&kStitch1, &kStitch1, &kStitch1, &kEnd})
            Append(records, *r);
        BOOL ok = FALSE;
        const CMorvSew design = ReadDst(FileOf(records), &ok);
        ASSERT_TRUE(ok);
        const CPoint before(2, 0), landed(2 + 10 * jumps, 0);
        const std::vector<Move> sewn = SewnMoves(design.m_Sew);
        const bool longStitch =
            std::find(sewn.begin(), sewn.end(), Move{before, CPoint(landed.x + 1, 0), 1}) != sewn.end();
        bool feed = false;
        for (int i = 0; i < design.m_Sew.GetSize(); ++i)
            feed |= design.m_Sew.GetAt(i).GetType() == SewSegFeed &&
                    PointsOf(design.m_Sew.GetAt(i).GetPoints()) == std::vector<CPoint>{before, landed};
        // Fewer than three jumps were a long stitch that a writer split; more are a trimmed move.
        EXPECT_EQ(longStitch, jumps < 3) << jumps;
        EXPECT_EQ(feed, jumps >= 3) << jumps;
        EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(landed.x + 3, 0)) << jumps;
    }
}

TEST(DstReader, ColourNumbersWrapAfter61) {
    Bytes records;
    std::vector<UINT> expected;
    for (int i = 0; i < 62; ++i) {
        if (i > 0)
            Append(records, kColor);
        Append(records, kStitch1);
        Append(records, kStitch1);
        expected.push_back(UINT(i % 61 + 1));
    }
    Append(records, kEnd);
    BOOL ok = FALSE;
    const CMorvSew design = ReadDst(FileOf(records), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ColourRuns(design.m_Sew), expected);
}

TEST(DstReader, MissingEndKeepsTheRunBeingCollected) {
    // The whole design may be one run: without the end record it used to be lost entirely.
    struct Case {
        const char* what;
        std::vector<const Bytes*> records;
        bool cutShort; // two bytes of a record follow
        std::vector<Move> sewn;
    } cases[] = {
        {"a jump, then stitches",
         {&kStitch1, &kStitch1, &kJump10, &kStitch1, &kStitch1},
         false,
         {{{0, 0}, {1, 0}, 1}, {{1, 0}, {2, 0}, 1}, {{2, 0}, {13, 0}, 1}, {{13, 0}, {14, 0}, 1}}},
        {"one run of stitches", {&kStitch1, &kStitch1}, false, {{{0, 0}, {1, 0}, 1}, {{1, 0}, {2, 0}, 1}}},
        {"a record cut short at the end", {&kStitch1, &kStitch1}, true, {{{0, 0}, {1, 0}, 1}, {{1, 0}, {2, 0}, 1}}},
    };
    for (const Case& c : cases) {
        Bytes records;
        for (const Bytes* r : c.records)
            Append(records, *r);
        if (c.cutShort)
            Append(records, B({0x01, 0x00}));
        BOOL ok = FALSE;
        const CMorvSew design = ReadDst(FileOf(records), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(SewnMoves(design.m_Sew), c.sewn) << c.what;
    }
}

TEST(DstReader, HeaderPlacesTheStartAndBrokenRecordsEndTheDesign) {
    Bytes file = FileOf({});
    const std::string h =
        Header("x               ", "      0", "  0", "   40", "   20", "   10", "   30", "+    0", "+    0");
    std::copy(h.begin(), h.end(), file.begin());
    Append(file, kStitch1);
    Append(file, kStitch1);
    Append(file, kJump10);
    Append(file, B({0x03, 0x00, 0x03})); // +1 and -1 at once: not a record
    Append(file, kStitch1);
    BOOL ok = FALSE;
    const CMorvSew design = ReadDst(file, &ok);
    ASSERT_TRUE(ok);
    // Box 60 x 40 from the outer left 0 and bottom 0; the start lies 20 in and 10 down.
    EXPECT_EQ(design.m_Mask.FWidth(), 60);
    EXPECT_EQ(design.m_Mask.FHeight(), 40);
    EXPECT_EQ(design.m_Sew.GetStartPoint(), CPoint(20, -30));
    EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(22, -30));
}

TEST(DstReader, EveryTruncationIsRefusedOrReadWithinTheFile) {
    CDstFilter dst;
    const Bytes file = ExportBytes(dst, DesignOf(RandomWalk(30, 3, 150, 400, 5)));
    ForEveryTruncation(file, [&](const Bytes& cut) {
        BOOL ok = FALSE;
        const CMorvSew design = ReadDst(cut, &ok);
        // Without all four extents the header is unreadable; after it, any cut is a short design.
        EXPECT_EQ(ok != FALSE, cut.size() >= 73) << cut.size();
    });
}

TEST(DstRoundTrip, RandomWalkComesBackWithItsStitchesAndColours) {
    const CSew sew = RandomWalk(10000, 6, 60, 2000, 21);
    const CMorvSew design = DesignOf(sew);
    CDstFilter dst;
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(dst, design, &ok);
    ASSERT_TRUE(ok);
    const CMorvSew back = ReadDst(file, &ok);
    ASSERT_TRUE(ok);
    // The reader places the box's outer left and bottom at 0, and turns the first move after a
    // jump into a jump.
    const CMask& box = design.m_Mask;
    EXPECT_EQ(SewnMoves(back.m_Sew, box.Left(), box.Bottom()),
              SewnMoves(Cleaned(sew, &CSew::AddTFDSpecTransaction)));
    EXPECT_EQ(ColourRuns(back.m_Sew), ColourRuns(sew));
    EXPECT_EQ(back.m_Mask.FWidth(), design.m_Mask.Width());
    EXPECT_EQ(back.m_Mask.FHeight(), design.m_Mask.Height());
}

TEST(DstFiles, LabelIsTheFileTitleAndAFailedExportKeepsTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("hoopdesk-dst-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "rose garden.dst").string();
    CDstFilter dst;
    const CMorvSew design = DesignOf(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {10, 0}})}));
    ASSERT_TRUE(ExportStitchFile(dst, path.c_str(), design));
    std::ifstream in(path, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    EXPECT_EQ(std::string(written.begin(), written.begin() + 20), "LA:rose garden     \r");

    EXPECT_FALSE(ExportStitchFile(dst, path.c_str(), CMorvSew()));
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);

    CMorvSew back;
    EXPECT_TRUE(ImportStitchFile(dst, path.c_str(), back));
    EXPECT_EQ(back.m_Sew.GetStitchCount(), 1);
    std::filesystem::remove_all(dir);
}
