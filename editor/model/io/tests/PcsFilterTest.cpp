#include "IoSupport.h"

#include "editor/model/io/stitchfiles/PcsFilter.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"

#include "charts/ColData.h"

namespace {

const CColData kNoCharts;

Bytes Record(long long x, long long y, int flag) {
    Bytes r;
    AppendLE(r, x, 4);
    AppendLE(r, y, 4);
    r.push_back(BYTE(flag));
    return r;
}
Bytes ColorRecord(int index) {
    return B({index, 0, 0, 0, 0, 0, 0, 0, 3});
}

// A header with the given colours and record count.
Bytes Head(const std::vector<std::array<int, 3>>& colours, int records) {
    Bytes h = B({'2', 3});
    AppendLE(h, long(colours.size()), 2);
    for (const auto& c : colours)
        Append(h, B({c[0], c[1], c[2], 0}));
    AppendLE(h, records, 2);
    return h;
}

// Design units to the file's fixed point.
long long Fixed(int d) {
    return (long long)d * 1536 / 10;
}

CMorvSew ReadPcs(const Bytes& file, BOOL* ok) {
    CPcsFilter pcs;
    CMorvSew design;
    *ok = ImportBytes(pcs, file, design);
    return design;
}

CSew Recoloured(const CSew& sew, const std::vector<UINT>& colours) {
    CSew out(sew);
    for (int i = 0; i < out.GetSize(); ++i) {
        CSewSeg seg = out.GetAt(i);
        seg.SetColor(colours[seg.GetColor() - 1]);
        out.SetAt(i, seg);
    }
    return out;
}

} // namespace

TEST(PcsWriter, TinyDesignGivesTheBytesBuiltFromTheLayout) {
    // 11 x 20, centred in the 1200 x 1150 field: 594 in from the left, 565 up from the bottom.
    const CColData& colData = SystemColors();
    const UINT black = colData.GetID(0, 19), red = colData.GetID(0, 4);
    const CMorvSew design =
        DesignOf(SewOf({Seg(SewSegStitch, black, {{0, 0}, {10, 0}}), Seg(SewSegFeed, red, {{10, 0}, {10, 20}}),
                        Seg(SewSegStitch, red, {{10, 20}, {11, 20}})}));
    CPcsFilter pcs(&colData);
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(pcs, design, &ok);
    ASSERT_TRUE(ok);

    Bytes expected = B({'2', 3, 16, 0});
    // The design's own colours, each red, green, blue and a zero, then black up to 16 entries.
    Append(expected, B({0, 0, 0, 0, 237, 23, 31, 0}));
    Append(expected, Bytes(14 * 4, 0));
    Append(expected, B({4, 0})); // stitch and jump records; colour changes not counted
    ASSERT_EQ(expected.size(), 70u);
    Append(expected, ColorRecord(0));
    Append(expected, Record(0x16466, 0x15F00, 0));
    Append(expected, Record(0x16A66, 0x15F00, 0));
    Append(expected, ColorRecord(1));
    // Each segment starts where the one before it ends: its first point is not written again.
    Append(expected, Record(0x16A66, 0x15300, 4));
    Append(expected, Record(0x16B00, 0x15300, 0));
    EXPECT_EQ(file, expected);
}

TEST(PcsWriter, RefusesWhatTheFieldOrTheCountCannotHold) {
    struct Case {
        const char* what;
        CRect box;
        int points;
        bool ok;
    } cases[] = {
        {"1200 x 1150", {0, 0, 1200, 1150}, 2, true},
        {"one wider", {0, 0, 1201, 1150}, 2, false},
        {"one higher", {0, 0, 1200, 1151}, 2, false},
        {"65535 records", {0, 0, 1000, 1000}, 65535, true},
        {"65536 records", {0, 0, 1000, 1000}, 65536, false},
    };
    for (const Case& c : cases) {
        CPoints points;
        points.SetSize(c.points);
        for (int i = 0; i < c.points; ++i)
            points.SetAt(i, i % 2 ? c.box.right : c.box.left, i % 2 ? c.box.top : c.box.bottom);
        CMorvSew design;
        design.SetSewAndMask(SewOf({CSewSeg(SewSegStitch, 1, points, 1)}),
                             extents::OfRect(c.box.left, c.box.top, c.box.right, c.box.bottom));
        CPcsFilter pcs(&kNoCharts);
        BOOL ok = FALSE;
        const Bytes file = ExportBytes(pcs, design, &ok);
        EXPECT_EQ(ok != FALSE, c.ok) << c.what;
        EXPECT_EQ(file.empty(), !c.ok) << c.what;
        if (c.ok && c.points == 2) {
            // The left edge at x = 0 and the bottom at y = 0.
            EXPECT_EQ(Bytes(file.begin() + 79, file.begin() + 88), Record(0, 0, 0)) << c.what;
        }
    }
    CPcsFilter withoutCharts;
    BOOL ok = TRUE;
    EXPECT_TRUE(
        ExportBytes(withoutCharts, DesignOf(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {5, 5}})})), &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(PcsReader, FileColoursBecomeTheNearestBasicColours) {
    // Colours: dark blue, white, and a red near basic red 5.
    Bytes file = Head({{0, 0, 130}, {255, 255, 255}, {240, 25, 30}}, 6);
    for (int c = 0; c < 3; ++c) {
        Append(file, ColorRecord(c));
        Append(file, Record(Fixed(10 * c), 0, 0));
        Append(file, Record(Fixed(10 * c + 5), 0, 0));
    }
    BOOL ok = FALSE;
    const CMorvSew design = ReadPcs(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ColourRuns(design.m_Sew), (std::vector<UINT>{1, 29, 5}));
}

TEST(PcsReader, RecordsAndColourChangesMakeFeedsAndStitches) {
    // Two jumps, a colour change, stitches; colour changes are not counted by the record count.
    Bytes file = Head({{0, 0, 0}, {255, 255, 0}}, 4);
    Append(file, ColorRecord(0));
    Append(file, Record(Fixed(0), Fixed(0), 4));
    Append(file, Record(Fixed(30), -Fixed(20), 4));
    Append(file, ColorRecord(1));
    Append(file, Record(Fixed(31), -Fixed(20), 0));
    Append(file, Record(Fixed(32), -Fixed(21), 2));
    BOOL ok = FALSE;
    const CMorvSew design = ReadPcs(file, &ok);
    ASSERT_TRUE(ok);
    // The jumps are one feed in the old colour; the new colour goes on from the second jump.
    ASSERT_GE(design.m_Sew.GetSize(), 2);
    EXPECT_EQ(design.m_Sew.GetAt(0).GetType(), SewSegFeed);
    EXPECT_EQ(design.m_Sew.GetAt(0).GetColor(), 20u);
    EXPECT_EQ(PointsOf(design.m_Sew.GetAt(0).GetPoints()), (std::vector<CPoint>{{0, 0}, {30, 20}}));
    EXPECT_EQ(design.m_Sew.GetAt(1).GetStartPoint(), CPoint(30, 20));
    EXPECT_EQ(design.m_Sew.GetAt(1).GetColor(), 13u);
    EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(32, 21));
    // Extents: every point, feeds included.
    EXPECT_EQ(design.m_Mask.Left(), 0);
    EXPECT_EQ(design.m_Mask.Right(), 32);
    EXPECT_EQ(design.m_Mask.Top(), 0);
    EXPECT_EQ(design.m_Mask.Bottom(), 21);
}

TEST(PcsReader, FixedPointRoundsHalvesAwayFromZero) {
    // 384 is exactly 2.5 tenths: it goes to 3, away from zero on both sides; 383 stays at 2.
    Bytes file = Head({{0, 0, 0}}, 2);
    Append(file, Record(383, -384, 0));
    Append(file, Record(-384, 384, 0));
    BOOL ok = FALSE;
    const CMorvSew design = ReadPcs(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(design.m_Sew.GetStartPoint(), CPoint(2, 3));
    EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(-3, -3));
}

TEST(PcsReader, LongJumpRunsKeepTheirLastPoint) {
    Bytes file = Head({{0, 0, 0}}, 60006);
    for (int i = 0; i < 60005; ++i)
        Append(file, Record(Fixed(i % 1000), Fixed(i / 1000), 4));
    Append(file, Record(Fixed(5), Fixed(5), 0));
    BOOL ok = FALSE;
    const CMorvSew design = ReadPcs(file, &ok);
    ASSERT_TRUE(ok);
    const CPoints feed = design.m_Sew.GetAt(0).GetPoints();
    ASSERT_EQ(feed.GetSize(), CMorvSew::kMaxRun);
    CPoint p;
    feed.GetAt(CMorvSew::kMaxRun - 2, &p);
    EXPECT_EQ(p, CPoint(998, -59)); // point 59998
    feed.GetAt(CMorvSew::kMaxRun - 1, &p);
    EXPECT_EQ(p, CPoint(4, -60)); // the last jump read, 60004
}

TEST(PcsReader, HostileFilesAreRefused) {
    struct Case {
        const char* what;
        Bytes file;
        bool ok;
    } cases[] = {
        {"version 3",
         [] {
             Bytes f = Head({{0, 0, 0}}, 0);
             f[0] = '3';
             return f;
         }(),
         false},
        {"colour count past the end",
         [] {
             Bytes f = B({'2', 3, 0xFF, 0xFF});
             Append(f, B({1, 2, 3, 0}));
             return f;
         }(),
         false},
        {"no record count", B({'2', 3, 0, 0, 0}), false},
        {"huge record count, few records",
         [] {
             Bytes f = Head({{0, 0, 0}}, 65535);
             Append(f, Record(0, 0, 0));
             return f;
         }(),
         true},
        {"colour index outside the map",
         [] {
             Bytes f = Head({{0, 0, 0}}, 1);
             Append(f, ColorRecord(1));
             return f;
         }(),
         false},
        {"unknown flag",
         [] {
             Bytes f = Head({{0, 0, 0}}, 1);
             Append(f, Record(0, 0, 7));
             return f;
         }(),
         false},
        {"endless colour changes end with the file",
         [] {
             Bytes f = Head({{0, 0, 0}}, 1);
             for (int i = 0; i < 100; ++i)
                 Append(f, ColorRecord(0));
             return f;
         }(),
         true},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        ReadPcs(c.file, &ok);
        EXPECT_EQ(ok != FALSE, c.ok) << c.what;
    }
}

TEST(PcsReader, EveryTruncationIsRefusedOrReadWithinTheFile) {
    CPcsFilter pcs(&kNoCharts);
    const Bytes file = ExportBytes(pcs, DesignOf(RandomWalk(30, 3, 50, 200, 5)));
    ForEveryTruncation(file, [&](const Bytes& cut) {
        BOOL ok = FALSE;
        ReadPcs(cut, &ok);
        EXPECT_EQ(ok != FALSE, cut.size() >= 70) << cut.size();
    });
}

TEST(PcsRoundTrip, RandomWalkComesBackWithItsStitchesAndColours) {
    // Threads of the system chart, each read back as itself by its RGB value.
    const CColData& colData = SystemColors();
    std::vector<UINT> threads;
    for (const int t : {19, 28, 4, 1, 12})
        threads.push_back(colData.GetID(0, t));
    const CSew sew = Recoloured(RandomWalk(10000, 5, 60, 200, 23, 550), threads);
    CMorvSew design = DesignOf(sew);
    CPcsFilter pcs(&colData);
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(pcs, design, &ok);
    ASSERT_TRUE(ok);
    CMorvSew back;
    CPcsFilter reader(&colData);
    ok = ImportBytes(reader, file, back);
    ASSERT_TRUE(ok);
    // Centred in the field and turned over: back = (x - left + dx, y - bottom - dy).
    const CMask& box = design.m_Mask;
    const int dx = (1200 - box.Width()) / 2, dy = (1150 - box.Height()) / 2;
    EXPECT_EQ(SewnMoves(back.m_Sew, box.Left() - dx, box.Bottom() + dy), SewnMoves(sew));
    EXPECT_EQ(ColourRuns(back.m_Sew), threads);
}

// The count is of stitches and jumps, colour changes on top. One writer counts fewer records
// than it writes (40 in the header, 146 records): when nothing but whole records follows the
// counted ones up to the end of the file, they are read too; anything else after them (a cut
// record, a flag no format has, a colour the table lacks, a trailer) leaves the count as it is.
TEST(PcsReader, RecordsPastTheCountAreReadWhenWholeRecordsFollowToTheEnd) {
    Bytes records;
    Append(records, ColorRecord(0));
    Append(records, Record(Fixed(0), Fixed(0), 4));
    Append(records, Record(Fixed(10), Fixed(0), 4));
    for (int i = 1; i <= 6; ++i)
        Append(records, Record(Fixed(10 + i), Fixed(0), 0));
    Append(records, ColorRecord(1));
    for (int i = 1; i <= 3; ++i)
        Append(records, Record(Fixed(16), Fixed(i), 0));
    // The first stitch after a colour change becomes a feed, as the format's clean-up has it.
    const std::vector<Move> all = {{{10, 0}, {11, 0}, 20}, {{11, 0}, {12, 0}, 20}, {{12, 0}, {13, 0}, 20},
                                   {{13, 0}, {14, 0}, 20}, {{14, 0}, {15, 0}, 20}, {{15, 0}, {16, 0}, 20},
                                   {{16, -1}, {16, -2}, 13}, {{16, -2}, {16, -3}, 13}};
    const std::vector<Move> firstBlock(all.begin(), all.begin() + 6);
    const std::vector<Move> toTheChange(all.begin(), all.begin() + 1);
    // The first three records counted, then a trailer of another kind.
    const Bytes trailer = B({'T', 'R', 'A', 'I', 'L', 'E', 'R', 0, 1});
    struct Case {
        const char* what;
        int count;
        Bytes after; // bytes after the records
        std::vector<Move> sewn;
    } cases[] = {
        {"the count of every stitch and jump", 11, {}, all},
        {"a count of three: the whole records after it are read", 3, {}, all},
        {"a count that ends at a colour change: the rest is read", 8, {}, all},
        {"a record cut short after them", 11, B({1, 2, 3, 4}), all},
        {"a short count and a record cut short: the count holds", 3, B({1, 2, 3, 4}), toTheChange},
        {"a short count and a trailer of nine bytes: the count holds", 8, trailer, firstBlock},
        {"a short count and a record no format has", 3,
         [] {
             Bytes b = Record(Fixed(99), Fixed(99), 9);
             Append(b, Record(Fixed(98), Fixed(98), 0));
             return b;
         }(),
         toTheChange},
        {"a short count and a colour no table has", 3,
         [] {
             Bytes b = ColorRecord(7);
             Append(b, Record(Fixed(98), Fixed(98), 0));
             return b;
         }(),
         toTheChange},
        {"a short count and a position no design holds", 3, Record(Fixed(40000), 0, 0), toTheChange},
        {"a count above the records: the file's end ends the design", 40, {}, all},
    };
    for (const Case& c : cases) {
        Bytes file = Head({{0, 0, 0}, {255, 255, 0}}, c.count);
        Append(file, records);
        Append(file, c.after);
        BOOL ok = FALSE;
        const CMorvSew design = ReadPcs(file, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(SewnMoves(design.m_Sew), c.sewn) << c.what;
    }
    // Within the count a record no format has is damage.
    Bytes file = Head({{0, 0, 0}}, 4);
    Append(file, Record(Fixed(1), Fixed(1), 0));
    Append(file, Record(Fixed(2), Fixed(1), 9));
    BOOL ok = TRUE;
    ReadPcs(file, &ok);
    EXPECT_FALSE(ok);
}
