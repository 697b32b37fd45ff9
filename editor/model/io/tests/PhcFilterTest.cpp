/*
 * Lays out PHC embroidery files field by field in memory, reads them through CPhcFilter and
 * compares points, colours and status with values worked out by hand. A test fills a Block, and
 * perhaps a Repeat; PhcFile writes them with the lengths and offsets they need, ReadPhc imports
 * the bytes, and StitchPoints or ColourRuns reduces the design to what is compared. Block's
 * defaults leave it unscaled, unturned and centred on (100, 200), so a test sets just the fields
 * it is about. Tests that check the reason for a refusal create their own filter, because ReadPhc
 * does not hand back the status.
 */
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/PhcFilter.h"

namespace {

// The gaps are the space between neighbouring copies, not their pitch: a block 200 wide with
// columnGap 10 repeats every 210. The angle is in degrees and turns the design as a whole.
struct Repeat {
    int columns = 1, rows = 1, columnGap = 0, rowGap = 0, angle = 0;
};

struct Block {
    Bytes codes;
    std::vector<int> colours{5};
    // Decides which angle turns the block: 0 the section's, 1 the block's own, 6 neither.
    int kind = 6;   // of its section
    int mirror = 0; // section flags: 1 mirror x, 4 mirror y
    int sectionX = 100, sectionY = 200, sectionAngle = 0;
    // The addend counts towards both scales, and a sum of 50 is full size. scaleX 50 with addend
    // 50 makes 100, twice as wide, while scaleY 0 with addend 50 keeps the height.
    int scaleX = 50, scaleY = 50, addend = 0;
    // Fixed point with 16384 for 1, so the defaults are an angle of 0.
    int sine = 0, cosine = 16384;
    int stitchValue = 30, blockValue = 0;
    std::vector<std::pair<int, int>> table1 = {}, table2 = {};
    bool extraData = false;
};

// Running stitches from the start of a 20 x 10 block: its corner goes to (-10, -5), then the
// section's offset.
Bytes Running(std::initializer_list<int> stitches) {
    // The values are x, y pairs of seven bits each, so they have to lie in -64 to 63. {5, 0, 5, 5}
    // runs from (-10, -5) to (-5, -5) and on to the block's centre.
    Bytes codes = B({0xF0, 20, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01});
    for (int v : stitches)
        codes.push_back(BYTE(v & 0x7F));
    codes.push_back(0xFF);
    return codes;
}

Bytes ThreadTable(const std::vector<std::pair<int, int>>& entries) {
    Bytes t;
    // The length counts bytes, not entries, and leaves itself out: two entries give 6, an empty
    // table just a 0.
    AppendLE(t, long(entries.size() * 3), 4);
    for (const auto& [chart, code] : entries) {
        t.push_back(BYTE(chart));
        AppendLE(t, code, 2);
    }
    return t;
}

// The header (x1 and y2 zero), one section per block, each block laid out field by field.
Bytes PhcFile(const std::vector<Block>& blocks, const Repeat* repeat = nullptr, int scaleByte = 4) {
    Bytes f;
    AppendText(f, "#PHC0001");
    Append(f, Bytes(40, 0));
    // The offset depends on whether repeat data follows, so its place is kept free here and filled
    // in once the header is complete.
    const size_t offsetAt = f.size();
    Append(f, Bytes(4, 0)); // first section, from offset 44
    Append(f, Bytes(6, 0));
    f.push_back(BYTE(scaleByte));
    f.push_back(0);
    Append(f, Bytes(8, 0)); // x1, x2, y1, y2
    Append(f, Bytes(4, 0));
    AppendLE(f, 16, 2); // A
    AppendLE(f, 2, 2);  // B
    f.push_back(0);
    AppendLE(f, 1, 2);                     // C
    // With A = 16, B = 2 and C = 1 this is 1 + 2 * 2 * 1 = 5 bytes, and the header ends at byte 84
    // if there is no repeat.
    Append(f, Bytes(1 + 2 * 2 * 1, 0x77)); // C + (A / 8) * B * C
    // The repeat data takes 57 bytes and moves the first section from byte 84 to 141, so the
    // stored offset goes from 40 to 97.
    if (repeat) {
        AppendLE(f, 3, 4);
        Append(f, Bytes(3 + 4 + 32, 0));
        f.push_back(BYTE(repeat->columns));
        f.push_back(BYTE(repeat->rows));
        AppendLE(f, repeat->columnGap, 2);
        AppendLE(f, repeat->rowGap, 2);
        Append(f, Bytes(6, 0));
        AppendLE(f, repeat->angle, 2);
    }
    const long first = long(f.size()) - 44;
    for (int i = 0; i < 4; ++i)
        f[offsetAt + size_t(i)] = BYTE(first >> (8 * i));

    AppendLE(f, long(blocks.size()), 2);
    for (const Block& b : blocks) {
        // Section header.
        AppendLE(f, 43, 4);
        // The length 43 counts its own four bytes and ends just before the block count.
        Append(f, Bytes(6, 0));
        Append(f, B({b.mirror, 0, b.kind}));
        AppendLE(f, b.sectionX, 2);
        AppendLE(f, b.sectionY, 2);
        Append(f, Bytes(11, 0));
        AppendLE(f, b.sectionAngle, 2);
        Append(f, Bytes(12, 0));
        f.push_back(0);
        AppendLE(f, 1, 2); // one block

        // Block header.
        Bytes header(90, 0);
        // Writes v low byte first at a fixed place in the header; a negative sine or cosine goes
        // in as the low two bytes of its two's complement.
        auto put = [&](size_t at, long v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                header[at + size_t(i)] = BYTE(v >> (8 * i));
        };
        put(10, b.extraData ? 0x08 : 0, 1);
        put(20, b.scaleX, 2);
        put(22, b.scaleY, 2);
        put(69, b.sine, 2);
        put(71, b.cosine, 2);
        put(85, b.blockValue, 2);
        // The tables stand behind the fixed 90 bytes, and only the longer header length shows that
        // they are there. Both are written as soon as one has entries.
        if (!b.table1.empty() || !b.table2.empty()) {
            Append(header, B({2, 0, 0, 0, 9, 9, 0, 0, 0, 0})); // two skip groups: 2 bytes, none
            Append(header, ThreadTable(b.table1));
            Append(header, ThreadTable(b.table2));
        }
        Bytes data;
        // With extra data, ten filler bytes follow this length and push the fields after it back;
        // flag 0x08 in the block header goes with them.
        AppendLE(data, b.extraData ? 10 : 4, 4);
        if (b.extraData)
            Append(data, Bytes(6 + 4, 0x55));
        Append(data, B({0, 0, b.addend, 0, 0, 0, 0, 0, 0, b.stitchValue, int(b.colours.size())}));
        for (int c : b.colours)
            data.push_back(BYTE(c));
        // The length includes the four zero bytes in front of the codes, hence the + 4.
        AppendLE(data, long(b.codes.size() + 4), 4);
        Append(data, Bytes(4, 0));
        Append(data, b.codes);
        // Written last, because the tables lengthen the header. The second number spans header and
        // data together, up to the end of the block.
        put(0, long(header.size()), 4);
        put(4, long(header.size() + data.size()), 4);
        Append(f, header);
        Append(f, data);
    }
    return f;
}

CMorvSew ReadPhc(const Bytes& file, BOOL* ok, const CColData* colData = nullptr) {
    // The design comes back even when the import fails, so callers look at ok first.
    CPhcFilter phc(colData);
    CMorvSew design;
    *ok = ImportBytes(phc, file, design);
    return design;
}

std::vector<CPoint> StitchPoints(const CSew& sew) {
    // Adjoining segments can share a point, so a point equal to the last one is dropped. A zero
    // stitch disappears the same way.
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i)
        if (sew.GetAt(i).GetType() == SewSegStitch)
            for (const CPoint& p : PointsOf(sew.GetAt(i).GetPoints()))
                if (points.empty() || points.back() != p)
                    points.push_back(p);
    return points;
}

} // namespace

TEST(PhcReader, BlocksArePlacedByOffsetMirrorAndScale) {
    // The 20 x 10 block is centred on (100, 200), so its corner lies at (90, 195). Mirroring acts
    // about that centre: with mirror x the start at -10 becomes +10 and lands at 110, while the
    // last point, on the centre itself, stays.
    struct Case {
        const char* what;
        Block block;
        std::vector<CPoint> points;
    } cases[] = {
        {"offset only", {.codes = Running({5, 0, 5, 5})}, {{90, 195}, {95, 195}, {100, 200}}},
        {"mirror x", {.codes = Running({5, 0, 5, 5}), .mirror = 1}, {{110, 195}, {105, 195}, {100, 200}}},
        {"mirror y", {.codes = Running({5, 0, 5, 5}), .mirror = 4}, {{90, 205}, {95, 205}, {100, 200}}},
        {"twice as wide",
         {.codes = Running({5, 0, 5, 5}), .scaleY = 0, .addend = 50},
         {{80, 195}, {90, 195}, {100, 200}}},
        {"kind 6 ignores the block's angle",
         {.codes = Running({5, 0, 5, 5}), .sine = 16384, .cosine = 0},
         {{90, 195}, {95, 195}, {100, 200}}},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        // The header ends right after its picture: one copy, not turned.
        const CMorvSew design = ReadPhc(PhcFile({c.block}), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(StitchPoints(design.m_Sew), c.points) << c.what;
        EXPECT_EQ(ColourRuns(design.m_Sew), std::vector<UINT>{5}) << c.what;
    }
}

TEST(PhcReader, SectionsAndBlocksTurnByTheirAngles) {
    // A quarter turn takes (x, y) about the block's centre to (-y, x).
    struct Case {
        const char* what;
        // In the first two rows only the angle that should count is set; in the last both ask for
        // a turn, so the points stay put only if both are ignored.
        int kind, sectionAngle, sine, cosine;
        bool turned;
    } cases[] = {
        {"kind 0: the section's angle", 0, 90, 0, 16384, true},
        {"kind 1: the block's angle", 1, 0, 16384, 0, true},
        {"kind 6: neither", 6, 90, 16384, 0, false},
    };
    for (const Case& c : cases) {
        Block b{.codes = Running({5, 0, 5, 5})};
        b.kind = c.kind;
        b.sectionAngle = c.sectionAngle;
        b.sine = c.sine;
        b.cosine = c.cosine;
        BOOL ok = FALSE;
        const std::vector<CPoint> points = StitchPoints(ReadPhc(PhcFile({b}), &ok).m_Sew);
        ASSERT_TRUE(ok) << c.what;
        // The start (-10, -5) turns to (5, -10) and lands at (105, 190); the next point (-5, -5)
        // turns to (5, -5) and lands at (105, 195).
        const std::vector<CPoint> expected = c.turned
                                                 ? std::vector<CPoint>{{105, 190}, {105, 195}, {100, 200}}
                                                 : std::vector<CPoint>{{90, 195}, {95, 195}, {100, 200}};
        ASSERT_EQ(points.size(), expected.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_LE(std::abs(points[i].x - expected[i].x), 1) << c.what << " " << i;
            EXPECT_LE(std::abs(points[i].y - expected[i].y), 1) << c.what << " " << i;
        }
    }
}

TEST(PhcReader, BlockAnglesFromSineAndCosine) {
    struct Case {
        // Angles come out as the usual one less 360, with 0 staying 0: sine 1 and cosine 0 mean 90
        // degrees and give -270. 11585 is 16384 times the sine of 45 degrees, rounded.
        int sine, cosine, angle;
    } cases[] = {
        {0, 16384, 0},        {16384, 0, -270},     {0, -16384, -180},      {-16384, 0, -90},
        {11585, 11585, -315}, {-11585, 11585, -45}, {-11585, -11585, -135}, {11585, -11585, -225},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPhcFilter::BlockAngle(c.sine, c.cosine), c.angle) << c.sine << " " << c.cosine;
}

TEST(PhcReader, RepeatsRunBackOnOddRowsAndTheWholeDesignTurns) {
    // A 200 x 100 block: a run from its corner to the opposite one.
    Block b{.codes = Bytes()};
    // A delta of 100 does not fit in seven signed bits, so it takes the two-byte form 0x80, 100,
    // while 50 stays a single 0x32. Two stitches of (100, 50) reach the far corner.
    b.codes =
        B({0xF0, 200, 0, 100, 0, 0xE0, 0x01, 0xB0, 0x01, 0x80 | 0, 100, 0x32, 0x80 | 0, 100, 0x32, 0xFF});
    Repeat repeat{3, 2, 10, 10, 0};
    BOOL ok = FALSE;
    const CMorvSew design = ReadPhc(PhcFile({b}, &repeat), &ok);
    ASSERT_TRUE(ok);
    std::vector<CPoint> starts;
    for (int i = 0; i < design.m_Sew.GetSize(); ++i)
        if (design.m_Sew.GetAt(i).GetType() == SewSegStitch)
            starts.push_back(design.m_Sew.GetAt(i).GetStartPoint());
    const CPoint base(0, 150); // the block's corner after its section offset
    std::vector<CPoint> expected;
    // The pitch is 200 + 10 = 210 across and 100 + 10 = 110 down. The upper row is sewn first,
    // left to right, and the lower one starts in the column where the upper one stopped.
    for (int dx : {0, 210, 420})
        expected.push_back(CPoint(base.x + dx, base.y - 110));
    for (int dx : {420, 210, 0})
        expected.push_back(CPoint(base.x + dx, base.y));
    EXPECT_EQ(starts, expected);
    EXPECT_EQ(design.m_Mask.Left(), 0);
    EXPECT_EQ(design.m_Mask.Right(), 620);
    EXPECT_EQ(design.m_Mask.Top(), 40);
    EXPECT_EQ(design.m_Mask.Bottom(), 250);

    // Turned as a whole about its centre, the design stays where it was.
    repeat.angle = 180;
    const CMorvSew turned = ReadPhc(PhcFile({b}, &repeat), &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(turned.m_Mask.Left(), 0, 1);
    EXPECT_NEAR(turned.m_Mask.Right(), 620, 1);
    EXPECT_NEAR(turned.m_Mask.Top(), 40, 1);
    EXPECT_NEAR(turned.m_Mask.Bottom(), 250, 1);
    // The box looks the same after a half turn, so the first needle point is what proves it: it
    // moves from the left edge to the right one.
    EXPECT_NEAR(turned.m_Sew.GetStartPoint().x, 620, 1);
}

TEST(PhcReader, ThreadTablesNameTheColours) {
    const CColData& colors = SystemColors();
    // The colour changes carry 1, 2, 1, yet the third run takes the third colour, 7: runs go
    // through the colours in order, whatever number the change carries.
    Block b{.codes = B({0xF0, 20,   0,    10,   0,    0xE0, 0x01, 0xB0, 0x01, 0x01,
                        0x01, 0xB0, 0x02, 0x01, 0x01, 0xB0, 0x01, 0x01, 0x01, 0xFF}),
            .colours = {5, 6, 7}};
    b.table1 = {{20, 1003}, {20, 1001}};
    // The first run takes 1002 from here although table 1 offers 1003. Chart 5 names nothing, so
    // the second run falls back on table 1's 1001, and the third run has no entry in either table.
    b.table2 = {{20, 1002}, {5, 1}};
    BOOL ok = FALSE;
    const CMorvSew design = ReadPhc(PhcFile({b}), &ok, &colors);
    ASSERT_TRUE(ok);
    // Table 2 first, table 1 where table 2 names nothing, the machine colour where neither does.
    EXPECT_EQ(ColourRuns(design.m_Sew),
              (std::vector<UINT>{colors.GetID(BYTE(20), 1002), colors.GetID(BYTE(20), 1001), 7}));
}

TEST(PhcReader, SatinColumnsAreSewnOutByTheStitchValue) {
    // One zigzag step of a satin column: rails (0, 0)-(20, 0) and (0, 10)-(20, 10), attribute 1,
    // block value 1850. Scale byte 6 makes the stitch value 30 + 3 = 33 (two needle points across
    // the step), scale byte 5 makes 30 + 2 = 32 (one).
    Block b{.codes = B({0xF0, 20, 0, 10, 0, 0xB0, 0x01, 0x00, 0x0A, 0x14, 0x76, 0x00, 0x0A, 0xFF})};
    b.blockValue = 1850;
    struct Case {
        // The two values lie on either side of the point where a step 20 long gets a second needle
        // point.
        int scaleByte;
        std::vector<CPoint> points; // relative to the block's corner
    } cases[] = {
        {6, {{0, 10}, {0, 0}, {10, 10}, {20, 0}, {20, 10}}},
        {5, {{0, 10}, {0, 0}, {20, 10}}},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        const CMorvSew design = ReadPhc(PhcFile({b}, nullptr, c.scaleByte), &ok);
        ASSERT_TRUE(ok);
        std::vector<CPoint> expected;
        for (const CPoint& p : c.points)
            expected.push_back(CPoint(p.x + 90, p.y + 195));
        EXPECT_EQ(StitchPoints(design.m_Sew), expected) << c.scaleByte;
    }
}

TEST(PhcReader, ASatinStepEndsByWhatFollowsTheAttributesAfterIt) {
    // The zigzag step above, then a new attribute, which sews the column out so far: whether a
    // stitch follows past the attribute codes decides how the step ends.
    const Bytes step = B({0xF0, 20, 0, 10, 0, 0xB0, 0x01, 0x00, 0x0A, 0x14, 0x76, 0x00, 0x0A, 0xC0, 0x02});
    struct Case {
        const char* what;
        // 0x14, 0x76 is the step (20, -10) and 0x00, 0x0A the crossing (0, 10). Under attribute 2
        // this second step is sewn in three parts, at 26, 33 and 40; where attribute 1 comes last
        // it is halved, at 30 and 40.
        Bytes rest;
        // With a stitch to follow, the first step ends at (20, 0) and the column runs on; before a
        // jump it is closed at (20, 10).
        std::vector<CPoint> points; // relative to the block's corner
    } cases[] = {
        {"a stitch follows",
         B({0x14, 0x76, 0x00, 0x0A, 0xFF}),
         {{0, 10}, {0, 0}, {10, 10}, {20, 0}, {26, 10}, {33, 0}, {40, 10}}},
        {"a stitch follows past another attribute",
         B({0xC0, 0x01, 0x14, 0x76, 0x00, 0x0A, 0xFF}),
         {{0, 10}, {0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}, {40, 10}}},
        {"a jump follows", B({0x90, 0x14, 0x9F, 0xF6, 0xFF}), {{0, 10}, {0, 0}, {10, 10}, {20, 0}, {20, 10}}},
    };
    for (const Case& c : cases) {
        Block b{.codes = step};
        Append(b.codes, c.rest);
        b.blockValue = 1850;
        BOOL ok = FALSE;
        const CMorvSew design = ReadPhc(PhcFile({b}, nullptr, 6), &ok);
        ASSERT_TRUE(ok) << c.what;
        std::vector<CPoint> expected;
        for (const CPoint& p : c.points)
            expected.push_back(CPoint(p.x + 90, p.y + 195));
        EXPECT_EQ(StitchPoints(design.m_Sew), expected) << c.what;
    }
}

TEST(PhcReader, ExtraDataAndEmptyBlocks) {
    // A block whose codes end at once shows where it sits: a jump to its bottom centre and a
    // zero stitch there.
    Block empty{.codes = B({0xF0, 20, 0, 10, 0, 0xFF}), .extraData = true};
    BOOL ok = FALSE;
    const CMorvSew design = ReadPhc(PhcFile({empty}), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(design.m_Sew.GetSize(), 1); // the leading feed is dropped
    // The bottom centre is (100, 200 + 5). The segment is compared directly because StitchPoints
    // would merge its two equal points.
    EXPECT_EQ(PointsOf(design.m_Sew.GetAt(0).GetPoints()), (std::vector<CPoint>{{100, 205}, {100, 205}}));
}

TEST(PhcReader, HostileFilesAreRefused) {
    const Bytes codes = Running({5, 0, 5, 5});
    const Bytes good = PhcFile({Block{.codes = codes}});
    // The fixed header and its 5-byte picture; then the section count, the section (43 bytes),
    // the block count and the block; the codes' length stands 8 bytes before them.
    const size_t sectionCount = 84, block = sectionCount + 2 + 43 + 2;
    const size_t codesLength = good.size() - codes.size() - 8;
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"another signature",
         [&] {
             Bytes f = good;
             f[3] = 'X';
             return f;
         }()},
        {"more sections than there are",
         [&] {
             Bytes f = good;
             f[sectionCount] = 0xFF;
             f[sectionCount + 1] = 0x7F;
             return f;
         }()},
        {"a section header too short",
         [&] {
             Bytes f = good;
             f[sectionCount + 2] = 10;
             return f;
         }()},
        {"a block header too short",
         [&] {
             Bytes f = good;
             f[block] = 20;
             return f;
         }()},
        {"codes longer than the file",
         [&] {
             Bytes f = good;
             f[codesLength + 3] = 0x7F;
             return f;
         }()},
    };
    for (const Case& c : cases) {
        BOOL ok = TRUE;
        ReadPhc(c.file, &ok);
        EXPECT_FALSE(ok) << c.what;
    }
    // Each cut has to end in FALSE; an exception leaving ReadPhc would fail the test.
    ForEveryTruncation(good, [](const Bytes& cut) {
        BOOL ok = TRUE;
        ReadPhc(cut, &ok);
        EXPECT_FALSE(ok) << cut.size();
    });
}

TEST(PhcReader, BlocksWithoutTheirEndCodeOrWithABadByteAreInvalid) {
    Bytes noEnd = Running({5, 0, 5, 5});
    noEnd.pop_back();
    Bytes badByte = Running({5, 0, 5, 5});
    // Three bytes from the end is the border between the two stitches, so 0xD0 stands where a new
    // code begins, not inside a stitch.
    badByte.insert(badByte.end() - 3, 0xD0);
    for (const Bytes& codes : {noEnd, badByte}) {
        CPhcFilter phc;
        CMorvSew design;
        EXPECT_FALSE(ImportBytes(phc, PhcFile({Block{.codes = codes}}), design));
        EXPECT_EQ(phc.GetStatus(), CodingStatus::Invalid);
        // The good stitch before the bad byte must not be left in the design.
        EXPECT_EQ(design.m_Sew.GetSize(), 0);
    }
}

TEST(PhcReader, RepeatsAreBoundedByThePointsTheyMakeFeedsIncluded) {
    // One stitch, then a hundred jumps: a part that is nearly all feed.
    Block b{.codes = B({0xF0, 20, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 0x01, 0x00})};
    // Jumps of 5 and -5 cancel out, so the block makes many points but stays small.
    for (int i = 0; i < 100; ++i)
        Append(b.codes, B({i % 2 ? 0x9F : 0x90, i % 2 ? 0xFB : 0x05, 0x90, 0x00})); // jumps of 5 and -5
    b.codes.push_back(0xFF);
    struct Case {
        Repeat repeat;
        bool ok;
    } cases[] = {
        {{3, 2, 10, 10, 0}, true},
        {{255, 255, 0, 0, 0}, false}, // 65025 copies of a hundred feed points
    };
    for (const Case& c : cases) {
        CPhcFilter phc;
        CMorvSew design;
        EXPECT_EQ(ImportBytes(phc, PhcFile({b}, &c.repeat), design) != FALSE, c.ok) << c.repeat.columns;
        // The big case makes about 6.5 million points, but without gaps its 255 columns reach only
        // 254 * 20 = 5080 across, so the status is TooLarge and not OutOfRange.
        EXPECT_EQ(phc.GetStatus(), c.ok ? CodingStatus::Ok : CodingStatus::TooLarge) << c.repeat.columns;
    }
}

TEST(PhcReader, PlacementsOutsideTheCoordinatesAreRefused) {
    struct Case {
        const char* what;
        // The first block ends at 32740 - 10 + 80 = 32810. In the second the scale is 32000 / 50 =
        // 640, which takes the end, 110 from the centre, to 70400. In the third the last of 255
        // columns starts 254 * 220 = 55880 further on.
        Block block;
        Repeat repeat;
    } cases[] = {
        {"a section far out", {.codes = Running({40, 0, 40, 0}), .sectionX = 32740}, {}},
        {"a scale that carries the stitches out",
         {.codes = Running({60, 0, 60, 0}), .scaleX = 32000, .scaleY = 50},
         {}},
        {"repeats beyond the coordinates", {.codes = Running({5, 0, 5, 5})}, {255, 1, 200, 0, 0}},
    };
    for (const Case& c : cases) {
        CPhcFilter phc;
        CMorvSew design;
        EXPECT_FALSE(ImportBytes(phc, PhcFile({c.block}, &c.repeat), design)) << c.what;
        EXPECT_EQ(phc.GetStatus(), CodingStatus::OutOfRange) << c.what;
    }
}
