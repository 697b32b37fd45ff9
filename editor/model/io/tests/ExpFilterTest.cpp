/*
 * Checks the EXP stitch filter byte by byte in both directions. Designs are exported to memory and
 * compared with hand-built records, and hand-built records are imported and judged by the needle's
 * end point, the colour runs, the extents or plain success. The last two tests join the halves:
 * one cuts an exported file at many lengths, the other sends a long random walk out and back. Each
 * movement is a pair of signed bytes with y up, while the design's y runs down, so signs turn over
 * on the way.
 */
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/internal/Extents.h"

namespace {

// The filter is taken by value, so a test can pass one with a colour table already set, while the
// default has none. The result of the import goes to ok, overwriting what an earlier call left
// there.
CMorvSew ReadExp(const Bytes& file, BOOL* ok, CExpFilter exp = CExpFilter()) {
    CMorvSew design;
    *ok = ImportBytes(exp, file, design);
    return design;
}

} // namespace

TEST(ExpWriter, TinyDesignGivesTheBytesBuiltFromTheLayout) {
    // Box (0, -5) to (141, 10): its centre (70, 2) is the origin, y up.
    const CMorvSew design = DesignOf(
        SewOf({Seg(SewSegStitch, 1, {{0, 0}, {10, -5}, {140, -5}}),
               Seg(SewSegFeed, 2, {{140, -5}, {140, 10}}), Seg(SewSegStitch, 2, {{140, 10}, {141, 10}})}));
    CExpFilter exp;
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(exp, design, &ok);
    ASSERT_TRUE(ok);
    // The colour change stands before the feed because the feed already has colour 2. The needle
    // ends at (141, 10), which is (71, -8) from the centre with y up, so the last jump is (-71,
    // 8), or 0xB9, 0x08.
    const Bytes expected = B({
        0x80, 0x02, 0xBA, 0x02, // jump (-70, 2) to the first point
        0x0A, 0x05,             // stitch (10, 5): y up
        0x80, 0x02, 0x7F, 0x00, // the 130 stitch: a jump of 127 ...
        0x03, 0x00,             // ... and a stitch of 3
        0x80, 0x01, 0x00, 0x00, // colour change
        0x80, 0x02, 0x00, 0xF1, // the feed (0, -15)
        0x01, 0x00,             // stitch (1, 0)
        0x80, 0x02, 0xB9, 0x08, // back to the origin, no end record
    });
    EXPECT_EQ(file, expected);

    CByteArray bytes;
    ASSERT_TRUE(exp.ExportExpToBytes(design, bytes));
    EXPECT_EQ(Bytes(bytes.GetData(), bytes.GetData() + bytes.GetSize()), expected);
}

// Only the last piece is a stitch; the pieces before it are jumps, so no extra needle points
// arise. 255 gives jumps of 127 and 127, then a stitch of 1, while 254 ends exactly on a stitch of
// 127 with no empty record after it.
TEST(ExpWriter, LongMovesSplitIntoPiecesOf127) {
    struct Case {
        int length;
        Bytes records;
    } cases[] = {
        {127, B({0x7F, 0x00})},
        {128, B({0x80, 0x02, 0x7F, 0x00, 0x01, 0x00})},
        {254, B({0x80, 0x02, 0x7F, 0x00, 0x7F, 0x00})},
        {255, B({0x80, 0x02, 0x7F, 0x00, 0x80, 0x02, 0x7F, 0x00, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        // The first stitch starts on the box's centre: no jump before it.
        CMorvSew design;
        design.SetSewAndMask(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {c.length, 0}})}),
                             extents::OfRect(-1000, -1000, 1000, 1000));
        CExpFilter exp;
        const Bytes file = ExportBytes(exp, design);
        // Guards the iterator arithmetic below. Only the start of the file is compared, because
        // the jump back to the origin follows these records.
        ASSERT_GE(file.size(), c.records.size());
        EXPECT_EQ(Bytes(file.begin(), file.begin() + std::ptrdiff_t(c.records.size())), c.records)
            << c.length;
    }
}

TEST(ExpWriter, EmptyDesignGivesFalseAndLeavesTheArray) {
    CExpFilter exp;
    BOOL ok = TRUE;
    EXPECT_TRUE(ExportBytes(exp, CMorvSew(), &ok).empty());
    EXPECT_FALSE(ok);
    CByteArray bytes;
    // A marker byte: the refused export must neither clear the array nor append to it.
    bytes.Add(7);
    EXPECT_FALSE(exp.ExportExpToBytes(CMorvSew(), bytes));
    EXPECT_EQ(bytes.GetSize(), 1);
}

TEST(ExpReader, ControlRecordsTakeTheirBytes) {
    struct Case {
        const char* what;
        Bytes control;
        bool ok;
        CPoint end; // of the needle, after a stitch (1, 0) before and (2, 0) after
        std::vector<UINT> colours;
    } cases[] = {
        {"colour change with its zeros", B({0x80, 0x01, 0x00, 0x00}), true, {3, 0}, {1, 2}},
        {"colour change, then a stitch", B({0x80, 0x01, 0x05, 0x03}), true, {8, -3}, {1, 2}},
        {"trim taking two bytes", B({0x80, 0x80, 0x05, 0x03}), true, {3, 0}, {1}},
        {"trim, then a stitch", B({0x80, 0x14, 0x05, 0x03}), true, {8, -3}, {1}},
        {"jump", B({0x80, 0x04, 0x05, 0x03}), true, {8, -3}, {1}},
        {"stitch in the long form", B({0x80, 0x00, 0x05, 0x03}), true, {8, -3}, {1}},
        {"end of the design", B({0x80, 0x10}), true, {1, 0}, {1}},
        {"unknown control code", B({0x80, 0x20, 0x00, 0x00}), false, {}, {}},
    };
    for (const Case& c : cases) {
        Bytes file = B({0x01, 0x00});
        Append(file, c.control);
        Append(file, B({0x02, 0x00}));
        BOOL ok = FALSE;
        const CMorvSew design = ReadExp(file, &ok);
        EXPECT_EQ(ok != FALSE, c.ok) << c.what;
        // A refused case has no expected end or colours, and a case that failed against
        // expectation has been reported above.
        if (!c.ok || !ok)
            continue;
        EXPECT_EQ(design.m_Sew.GetEndPoint(), c.end) << c.what;
        EXPECT_EQ(ColourRuns(design.m_Sew), c.colours) << c.what;
    }
}

TEST(ExpReader, ControlRecordsCutShortFailAndRecordsMayJustEnd) {
    struct Case {
        Bytes file;
        bool ok;
    } cases[] = {
        {B({0x01, 0x00, 0x02, 0x00}), true},
        {B({0x01, 0x00, 0x02}), true}, // half a record at the end is the end
        {B({0x01, 0x00, 0x80, 0x02, 0x05}), false},
        {B({0x01, 0x00, 0x80, 0x01, 0x00}), false},
        {B({0x01, 0x00, 0x80, 0xA4}), false},
    };
    for (const Case& c : cases) {
        BOOL ok = FALSE;
        ReadExp(c.file, &ok);
        EXPECT_EQ(ok != FALSE, c.ok) << c.file.size();
    }
}

// Without a table, blocks are numbered from 1: block 60 gets 61 and block 61 gets 1 again.
TEST(ExpReader, ColourNumbersWrapAfter61OrComeFromTheTable) {
    Bytes file;
    std::vector<UINT> numbered, tabled;
    const UINT table[2] = {200, 300};
    for (int i = 0; i < 62; ++i) {
        if (i > 0)
            Append(file, B({0x80, 0x01, 0x00, 0x00}));
        Append(file, B({0x01, 0x00, 0x01, 0x00}));
        numbered.push_back(UINT(i % 61 + 1));
        // Two entries suffice for 62 blocks, since the later ones all repeat 300 and merge into
        // one run.
        if (i < 2)
            tabled.push_back(table[i]);
    }
    BOOL ok = FALSE;
    EXPECT_EQ(ColourRuns(ReadExp(file, &ok).m_Sew), numbered);

    // Blocks beyond the table keep its last colour.
    CExpFilter exp;
    exp.SetColorTable(table, 2);
    EXPECT_EQ(ColourRuns(ReadExp(file, &ok, exp).m_Sew), tabled);
}

TEST(ExpReader, ExtentsCountFeedsOnlyWithoutAColourTable) {
    // A jump far out, back, and a stitch: the feed reaches x = 100.
    const Bytes file = B({0x80, 0x02, 0x64, 0x00, 0x80, 0x02, 0x9C, 0x00, 0x01, 0x00, 0x02, 0x00});
    BOOL ok = FALSE;
    EXPECT_EQ(ReadExp(file, &ok).m_Mask.Right(), 100);
    CExpFilter exp;
    const UINT table[1] = {5};
    exp.SetColorTable(table, 1);
    // The needle goes 100 out, 100 back, then 1 and 2 to the right, so the stitches alone reach x
    // = 3.
    EXPECT_EQ(ReadExp(file, &ok, exp).m_Mask.Right(), 3);
}

TEST(ExpReader, EveryTruncationReadsWithinTheFile) {
    CExpFilter exp;
    const Bytes file = ExportBytes(exp, DesignOf(RandomWalk(30, 3, 150, 400, 5)));
    BOOL ok = FALSE;
    const long whole = ReadExp(file, &ok).m_Sew.GetStitchCount();
    // A cut file is refused or read as a part of the design.
    ForEveryTruncation(file, [&](const Bytes& cut) {
        const CMorvSew design = ReadExp(cut, &ok);
        if (ok) {
            // An upper bound, not equality: a cut between two records still reads successfully,
            // with fewer stitches.
            EXPECT_LE(design.m_Sew.GetStitchCount(), whole) << cut.size();
        }
    });
}

TEST(ExpRoundTrip, RandomWalkComesBackWithItsStitchesAndColours) {
    const CSew sew = RandomWalk(10000, 6, 60, 2000, 22);
    const CMorvSew design = DesignOf(sew);
    CExpFilter exp;
    BOOL ok = FALSE;
    const Bytes file = ExportBytes(exp, design, &ok);
    ASSERT_TRUE(ok);
    const CMorvSew back = ReadExp(file, &ok);
    ASSERT_TRUE(ok);
    // The reader's origin is the centre of the written box, y turned over twice.
    const CMask& box = design.m_Mask;
    // The halving must round as the writer's does, or every move would be off by one: a width of
    // 141 gives 70.
    const int cx = box.Left() + box.FWidth() / 2, cy = box.Top() + box.FHeight() / 2;
    EXPECT_EQ(SewnMoves(back.m_Sew, cx, cy), SewnMoves(Cleaned(sew, &CSew::AddTFDSpecTransaction)));
    // The reader numbers blocks itself, so this holds only while the walk's colours run in that
    // same order.
    EXPECT_EQ(ColourRuns(back.m_Sew), ColourRuns(sew));
}
