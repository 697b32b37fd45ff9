/*
 * Builds PEC and PES embroidery files in memory, reads them back through CPecFilter and
 * CPesFilter, and checks the design and the error number that come out. The helpers form a chain:
 * Part makes a machine part, a Fields function lays out the header of a version, PesFile or
 * PecFile joins them, and ReadPes or ReadPec hands the bytes to a new filter. Tests of malformed
 * input patch or cut a good file, so they depend on the byte positions the builders lay down. In
 * decoded designs y grows downwards and a part's box stands on its start point, so its codes begin
 * at y = -height.
 */
#include "IoSupport.h"

#include "editor/model/io/stitchfiles/PecFilter.h"
#include "editor/model/io/stitchfiles/PesFilter.h"

#include "charts/MExeEmb.h"

#include <cstring>

namespace {

// A machine part: its codes (10 x 10 box, running stitches: a stitch (dx, dy) from the box's
// corner) and its colours.
CMExeEmb Part(int dx, int dy, std::vector<BYTE> colours = {5}) {
    CMExeEmb part;
    // After 0xF0 come the box's width and height, low byte first; 0xFF ends the codes. A stitch
    // takes one byte each way, seven bits in two's complement, so dx and dy have to lie in -64 to
    // 63.
    part.SetSewData(0, B({0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, dx & 0x7F, dy & 0x7F, 0xFF}));
    part.SetColorData(0, std::move(colours));
    return part;
}

// Fields of the native file header, by version.
Bytes Fields90(int parts, const char* marker, int custom, int sheet, int rotated, int partial, int overlap,
               int tenthWord = 0) {
    // The order and width of these writes are the layout, so a field added or resized shifts all
    // that follow. The part count comes first and lands at bytes 12 and 13 of the file, which a
    // later test patches.
    Bytes f;
    AppendLE(f, parts, 2);
    AppendText(f, marker);
    Append(f, B({0, 0, 0, 0, 0})); // five empty strings
    Append(f, B({0, 0}));          // skipped
    AppendLE(f, custom, 2);
    AppendLE(f, sheet, 2);
    Append(f, Bytes(8, 0));
    f.push_back(0); // one empty string
    AppendLE(f, rotated, 2);
    Append(f, Bytes(4, 0));
    AppendLE(f, partial, 2);
    AppendLE(f, overlap, 2);
    Append(f, Bytes(18, 0));
    // Strict reading refuses a file with 0 here and takes one with 7.
    AppendLE(f, tenthWord, 2);
    return f;
}
Bytes Fields30(int parts, int width, int height) {
    Bytes f;
    AppendLE(f, parts, 2);
    Append(f, B({0, 0}));
    AppendLE(f, width, 2);
    AppendLE(f, height, 2);
    return f;
}
// Versions 60 to 80; only 80 has the turned flag.
Bytes Fields60(int number, int parts, int width, int height, int rotated = 0) {
    Bytes f;
    AppendLE(f, parts, 2);
    AppendText(f, "10");
    Append(f, B({0, 0, 0, 0, 0, 0, 0}));
    AppendLE(f, 0, 2); // not custom
    AppendLE(f, width, 2);
    AppendLE(f, height, 2);
    // Version 80 has one word more at this place, so number has to agree with the version text
    // given to PesFile, or the fields after it are read two bytes off.
    if (number == 80)
        AppendLE(f, rotated, 2);
    Append(f, Bytes(6, 0));
    Append(f, B({100, 0, 100, 0, 0, 0}));
    return f;
}

struct MachineSection {
    // Takes effect from version 60 on, where the preview count is written.
    int previews = 0;
    // Drops the last two bytes of the section, so the thread codes end early.
    bool cutThreadCodes = false;
};

// "#PES", the version, the section offset, the fields, then the machine section as the version
// has it.
Bytes PesFile(const char* version, int number, const Bytes& fields, std::vector<CMExeEmb> parts,
              MachineSection section = {}) {
    // version is the text in the file, while number picks what the machine section holds. They may
    // differ on purpose: "0040" with 30 gives a version 40 file without its colour area. The parts
    // are taken by value, so the storing calls work on copies.
    Bytes file;
    AppendText(file, "#PES");
    AppendText(file, version);
    // The offset counts from the start of the file: 12 bytes for the signature, the version and
    // this number itself, then the fields. With 37 bytes of fields it is 49.
    AppendLE(file, long(12 + fields.size()), 4);
    Append(file, fields);
    Bytes machine = ExportBytes([&](CArchive& ar) {
        // Each kind of record is written for all parts before the next kind starts: with two parts
        // the order is part, part, colours, colours.
        for (CMExeEmb& p : parts)
            p.Serialize(ar);
        if (number >= 40)
            for (CMExeEmb& p : parts)
                p.SerializeAdditionalColorCodes(ar);
        if (number >= 50) {
            for (CMExeEmb& p : parts)
                p.SerializeThreadLCDData(ar);
            for (CMExeEmb& p : parts)
                p.SerializeRGBData(ar);
        }
        if (number >= 60) {
            ar << WORD(section.previews);
            if (section.previews > 0) {
                // Twelve previews make 12 * 762 + 14443 = 23587 bytes, which the reader has to
                // skip exactly to find the thread codes. Without previews the 14443 bytes are
                // absent too.
                const Bytes skipped(size_t(section.previews) * 762 + 14443, 0xEE);
                ar.Write(skipped.data(), UINT(skipped.size()));
            }
            for (CMExeEmb& p : parts)
                p.SerializeThreadCode(ar);
        }
        return TRUE;
    });
    if (section.cutThreadCodes)
        machine.resize(machine.size() - 2);
    Append(file, machine);
    return file;
}

BOOL ReadPes(const Bytes& file, CMorvSew& design, int* error, BOOL strict = FALSE,
             const CColData* colData = nullptr) {
    // A new filter for each call keeps one read from affecting the next. ImportPes fills in error,
    // which can be 1 even when the result is TRUE.
    CPesFilter pes(colData);
    return ImportBytes(file, [&](CArchive& ar) { return pes.ImportPes(ar, &design, error, strict); });
}

Bytes PecFile(const char* version, CMExeEmb block) {
    return ExportBytes([&](CArchive& ar) {
        ar.Write("#PEC", 4);
        ar.Write(version, 4);
        block.SerializePEC(ar);
        return TRUE;
    });
}

BOOL ReadPec(const Bytes& file, CMorvSew& design, int* error) {
    CPecFilter pec;
    return ImportBytes(file, [&](CArchive& ar) { return pec.ImportPec(ar, &design, error); });
}

std::vector<CPoint> StitchStarts(const CSew& sew) {
    std::vector<CPoint> starts;
    // Other segments, such as feeds, are passed over, so there is one point for each stitch
    // segment, in sewing order.
    for (int i = 0; i < sew.GetSize(); ++i)
        if (sew.GetAt(i).GetType() == SewSegStitch)
            starts.push_back(sew.GetAt(i).GetStartPoint());
    return starts;
}

} // namespace

TEST(PecReader, RandomWalkComesBackThroughAStitchBlockFile) {
    // The encoder's codes, units and colours go into the block as they come, so a failure here can
    // lie in the encoder as well as in the reader.
    const CSew sew = RandomWalk(10000, 4, 60, 2000, 31);
    const CMorvSew design = DesignOf(sew);
    std::vector<BYTE> codes, colours;
    int units = 0;
    ASSERT_TRUE(design.EncodePecStitches(codes, units, colours, CColData()));
    CMExeEmb block;
    block.SetSewData(0, codes);
    block.SetSewFlag(0, units);
    block.SetColorData(0, colours);

    CMorvSew back;
    // The start value -1 is one that no test expects, so the check for 0 also proves that the
    // reader wrote it.
    int error = -1;
    ASSERT_TRUE(ReadPec(PecFile("0001", block), back, &error));
    EXPECT_EQ(error, 0);
    // Decoded from the start point (0, 0): the box's outer left and bottom.
    const CMask& box = design.m_Mask;
    EXPECT_EQ(SewnMoves(back.m_Sew, box.Left(), box.Bottom()), SewnMoves(sew));
    EXPECT_EQ(ColourRuns(back.m_Sew), ColourRuns(sew));
}

TEST(PecReader, SignatureAndVersionDecideTheErrorOut) {
    // Error 1 stands for a right signature with an unknown version; a wrong signature, or a file
    // that ends inside the version, gives 0. So 0 alone does not mean success, and the return
    // value has to be looked at too.
    struct Case {
        Bytes file;
        int error;
    } cases[] = {
        {PecFile("0002", Part(1, 1)), 1},
        {[] {
             Bytes f = PecFile("0001", Part(1, 1));
             f[1] = 'Q';
             return f;
         }(),
         0},
        {B({'#', 'P', 'E', 'C', '0', '0'}), 0},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        int error = -1;
        EXPECT_FALSE(ReadPec(c.file, design, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PecReader, EveryTruncationIsRefusedOrRaisesTheArchiveException) {
    const Bytes file = PecFile("0001", Part(3, 4));
    CMorvSew whole;
    int error = 0;
    // The whole file has to read first, otherwise the refusals below could come from the file
    // itself and not from the cut.
    ASSERT_TRUE(ReadPec(file, whole, &error));
    ForEveryTruncation(file, [&](const Bytes& cut) {
        CMorvSew design;
        try {
            EXPECT_FALSE(ReadPec(cut, design, &error)) << cut.size();
        } catch (const CArchiveException&) {
        }
    });
}

TEST(PesReader, VersionsItDoesNotKnowSetTheErrorOut) {
    struct Case {
        const char* what;
        Bytes file;
        BOOL strict;
        int error;
    } cases[] = {
        {"version 0095",
         [] {
             // The zero bytes also make the section offset 0, which points into the header, so no
             // machine section can be read. An unknown version with a usable offset does give its
             // stitches, as a later test shows.
             Bytes f;
             AppendText(f, "#PES0095");
             Append(f, Bytes(40, 0));
             return f;
         }(),
         FALSE, 1},
        {"another signature",
         [] {
             Bytes f;
             AppendText(f, "#PEX0090");
             Append(f, Bytes(40, 0));
             return f;
         }(),
         FALSE, 0},
        {"short", B({'#', 'P', 'E'}), FALSE, 0},
        // Strict reading refuses other versions before any field.
        {"strict 0091",
         [] {
             Bytes f;
             AppendText(f, "#PES0091");
             return f;
         }(),
         TRUE, 0},
        {"strict, the editor's own file",
         PesFile("0090", 90, Fields90(1, "10", 0, 0, 0, 0, 0, 0), {Part(1, 1)}), TRUE, 0},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        int error = -1;
        EXPECT_FALSE(ReadPes(c.file, design, &error, c.strict)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // The strict case above with 7 instead of 0 in the last header word: that word alone decides.
    CMorvSew design;
    int error = -1;
    EXPECT_TRUE(ReadPes(PesFile("0090", 90, Fields90(1, "10", 0, 0, 0, 0, 0, 7), {Part(1, 1)}), design,
                        &error, TRUE));
}

TEST(PesReader, PlainHoopReadsOnePartFromTheStartPoint) {
    // This hoop has a single place, so a second part, or a part with m_Header36 set to 1, is
    // refused and the design stays empty. No part at all is a valid, empty design.
    struct Case {
        const char* what;
        std::vector<CMExeEmb> parts;
        bool ok;
        int segments;
    } cases[] = {
        {"one part", {Part(3, 4)}, true, 1},
        {"no part", {}, true, 0},
        {"two parts", {Part(3, 4), Part(1, 1)}, false, 0},
        {"a part of a hooping",
         [] {
             CMExeEmb p = Part(3, 4);
             p.m_Header36 = 1;
             return std::vector{p};
         }(),
         false, 0},
    };
    for (Case& c : cases) {
        const int parts = int(c.parts.size());
        CMorvSew design;
        int error = 0;
        EXPECT_EQ(ReadPes(PesFile("0090", 90, Fields90(parts, "10", 0, 0, 0, 0, 0), c.parts), design,
                          &error) != FALSE,
                  c.ok)
            << c.what;
        EXPECT_EQ(design.m_Sew.GetSize(), c.segments) << c.what;
        if (c.segments) {
            // The box is 10 high and stands on (0, 0), so the codes start at (0, -10) and the
            // stitch (3, 4) ends at (3, -6).
            EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(3, -6)) << c.what;
        }
    }
}

TEST(PesReader, OlderTurnedHoopsAreTurnedBack) {
    // Version 30 infers the turn from the size, while version 80 goes by its flag alone: 180 x 130
    // with flag 0 stays as it is, and 130 x 180 with flag 1 is turned.
    struct Case {
        const char* what;
        Bytes file;
        int turn; // 0 none
    } cases[] = {
        {"0030 for 180 x 130: hoop 1 turned", PesFile("0030", 30, Fields30(1, 180, 130), {Part(3, 4)}), 3},
        {"0030 for 130 x 180", PesFile("0030", 30, Fields30(1, 130, 180), {Part(3, 4)}), 0},
        {"0080 takes the flag from the file", PesFile("0080", 80, Fields60(80, 1, 130, 180, 1), {Part(3, 4)}),
         3},
        {"0080 for 180 x 130, not turned", PesFile("0080", 80, Fields60(80, 1, 180, 130, 0), {Part(3, 4)}),
         0},
        {"0090 multi-needle hoop 16", PesFile("0090", 90, Fields90(1, "10", 0, 16, 1, 7, 0), {Part(3, 4)}),
         1},
        {"0090 hoop 5 never turns", PesFile("0090", 90, Fields90(1, "10", 0, 5, 1, 0, 0), {Part(3, 4)}), 0},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        int error = 0;
        ASSERT_TRUE(ReadPes(c.file, design, &error)) << c.what;
        // The same codes are decoded directly and then turned, so the test checks which turn is
        // chosen, not the decoder or Rotate90.
        CMorvSew expected;
        const CMExeEmb part = Part(3, 4);
        const std::vector<int> colours{5};
        expected.DecodePecCodes(part.GetSewData(), part.GetSewLength(), 1, colours.data(), 1, 0);
        if (c.turn)
            expected.Rotate90(c.turn);
        EXPECT_EQ(PointsOf(design.m_Sew.GetAt(0).GetPoints()), PointsOf(expected.m_Sew.GetAt(0).GetPoints()))
            << c.what;
        EXPECT_EQ(design.m_Mask.Left(), expected.m_Mask.Left()) << c.what;
    }
}

TEST(PesReader, ThreadCodesNameTheColoursAndDamagedOnesAreLeftOut) {
    // Two thread records stand beside the machine colours 5 and 7, in the same order. The second
    // run keeps 7 because its chart code leads to no brand.
    auto coded = [] {
        CMExeEmb p = Part(3, 4, {5, 7});
        p.m_bThreadCode = TRUE;
        p.m_ThreadCodeBytes.Add(20); // the example brand chart
        p.m_ThreadCodeBytes.Add(5);  // a chart code naming no brand
        p.m_ThreadCodeWords.Add(1002);
        p.m_ThreadCodeWords.Add(1002);
        p.SetSewData(
            0, B({0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 0x01, 0x01, 0xB0, 0x02, 0x01, 0x01, 0xFF}));
        return p;
    };
    const UINT signalRed = SystemColors().GetID(BYTE(20), 1002);
    ASSERT_NE(signalRed, 0u);
    struct Case {
        const char* what;
        MachineSection section;
        // A cut in the thread codes costs the thread colours of both runs, not just the last one,
        // but the file is still read.
        std::vector<UINT> colours;
    } cases[] = {
        {"thread codes after 12 preview images", {12, false}, {signalRed, 7}},
        {"thread codes cut short", {0, true}, {5, 7}},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        int error = 0;
        ASSERT_TRUE(ReadPes(PesFile("0060", 60, Fields60(60, 1, 100, 100), {coded()}, c.section), design,
                            &error, FALSE, &SystemColors()))
            << c.what;
        EXPECT_EQ(ColourRuns(design.m_Sew), c.colours) << c.what;
    }
}

TEST(PesReader, TwoHalvesOfTheTwoPositionHoop) {
    auto half = [](int layout, int x, int y) {
        // m_Header37 has to be 254 for both halves; a second half with 32 gets the file refused at
        // the end of this test.
        CMExeEmb p = Part(3, 4);
        p.m_Header37 = layout;
        p.m_HeaderWord41 = x;
        p.m_HeaderWord43 = y;
        return p;
    };
    CMorvSew design;
    int error = 0;
    ASSERT_TRUE(ReadPes(
        PesFile("0090", 90, Fields90(2, "20", 0, 19, 0, 7, 0), {half(254, 100, 200), half(254, 50, 60)}),
        design, &error));
    // Part 0: (x - 750, y - 750) onwards; part 1 turned about its own box, ending at (2750 - x, 2750 - y).
    EXPECT_EQ(design.m_Mask.Left(), -650);
    // Part 0 gives the top, 200 - 750 = -550; part 1 gives the right, 2750 - 50 = 2700, and the
    // bottom, 2750 - 60 = 2690.
    EXPECT_EQ(design.m_Mask.Top(), -550);
    EXPECT_EQ(design.m_Mask.Right(), 2700);
    EXPECT_EQ(design.m_Mask.Bottom(), 2690);
    const std::vector<CPoint> starts = StitchStarts(design.m_Sew);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], CPoint(-650, -550));
    // The half turn takes part 1's first needle point from the top left of its box to the bottom
    // right.
    EXPECT_EQ(starts[1], CPoint(2700, 2690));

    EXPECT_FALSE(
        ReadPes(PesFile("0090", 90, Fields90(2, "20", 0, 19, 0, 7, 0), {half(254, 0, 0), half(32, 0, 0)}),
                design, &error));
}

TEST(PesReader, TilesOfACustomPageAreLaidOutByColumnAndRow) {
    // Partial hoop 1 (130 x 180 mm): tiles of 1200 x 1700 overlapping by 100.
    std::vector<CMExeEmb> parts;
    // Parts go in row by row, so part row * 3 + column is the tile at that place.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            CMExeEmb p = Part(1, 1);
            p.m_Header38 = column;
            p.m_Header39 = row;
            parts.push_back(p);
        }
    }
    CMorvSew design;
    int error = 0;
    ASSERT_TRUE(ReadPes(PesFile("0090", 90, Fields90(6, "10", 1, 0, 0, 1, 100), parts), design, &error));
    EXPECT_EQ(design.m_Mask.Left(), 0);
    // The overlap shortens the pitch to 1100 x 1600, so two rows reach 1600 + 1700 = 3300 up from
    // 0 and three columns 2 * 1100 + 1200 = 3400 across. The mask spans whole tiles, far more than
    // the small parts sewn in them.
    EXPECT_EQ(design.m_Mask.Top(), -3300);
    EXPECT_EQ(design.m_Mask.Right(), 3400);
    EXPECT_EQ(design.m_Mask.Bottom(), 0);
    // Each part's codes start at its box's top-left corner, 10 above its start point.
    const std::vector<CPoint> starts = StitchStarts(design.m_Sew);
    ASSERT_EQ(starts.size(), 6u);
    EXPECT_EQ(starts[1], CPoint(1100, -1600 - 10)); // column 1, row 0
    EXPECT_EQ(starts[4], CPoint(1100, -10));        // column 1, row 1, the last row
}

TEST(PesReader, HoopingsOfAThreePositionHoop) {
    auto at = [](int position) {
        CMExeEmb p = Part(1, 1);
        p.m_Header36 = position;
        return p;
    };
    CMorvSew design;
    int error = 0;
    ASSERT_TRUE(ReadPes(PesFile("0090", 90, Fields90(3, "10", 0, 13, 0, 0, 0), {at(0), at(1), at(2)}), design,
                        &error));
    // Hoop 13: positions 1800 high in a 1300 x 3000 box.
    EXPECT_EQ(design.m_Mask.Top(), -3000);
    // The positions are (3000 - 1800) / 2 = 600 apart. Position 0 is the topmost, and the last one
    // stands on y = 0.
    EXPECT_EQ(StitchStarts(design.m_Sew), (std::vector<CPoint>{{0, -1200 - 10}, {0, -600 - 10}, {0, -10}}));
    EXPECT_FALSE(ReadPes(PesFile("0090", 90, Fields90(1, "10", 0, 12, 0, 0, 0), {at(5)}), design, &error));
}

TEST(PesReader, OldestVersionsNeedAWholeDesignPart) {
    auto file = [](int position) {
        // The part count is the only header field here. m_Header36 has to be 32 for the part to be
        // taken; with 0 the file is refused.
        CMExeEmb p = Part(3, 4);
        p.m_Header36 = position;
        Bytes f;
        AppendLE(f, 1, 2);
        return PesFile("0001", 10, f, {p});
    };
    CMorvSew design;
    int error = 0;
    EXPECT_TRUE(ReadPes(file(32), design, &error));
    EXPECT_EQ(design.m_Sew.GetEndPoint(), CPoint(3, -6));
    EXPECT_FALSE(ReadPes(file(0), design, &error));
}

TEST(PesReader, HostileCountsAndCutsAreRefusedOrRaiseTheArchiveException) {
    // A part count far beyond the bytes there are.
    Bytes huge = PesFile("0090", 90, Fields90(1, "10", 0, 0, 0, 0, 0), {Part(1, 1)});
    // The part count, low byte first, becomes 0x7FFF = 32767.
    huge[12] = 0xFF;
    huge[13] = 0x7F;
    CMorvSew design;
    int error = 0;
    EXPECT_THROW(ReadPes(huge, design, &error), CArchiveException);
    // A section offset past the end.
    Bytes far = PesFile("0090", 90, Fields90(1, "10", 0, 0, 0, 0, 0), {Part(1, 1)});
    // Byte 10 is the third byte of the section offset, so the offset grows by millions.
    far[10] = 0x7F;
    EXPECT_THROW(ReadPes(far, design, &error), CArchiveException);

    const Bytes file = PesFile("0060", 60, Fields60(60, 1, 100, 100), {Part(3, 4, {1, 2, 3})});
    // The result is not checked, because some cuts still read; a cut may end in a return or in
    // CArchiveException, and nothing else.
    ForEveryTruncation(file, [&](const Bytes& cut) {
        CMorvSew d;
        try {
            // Cut in the records of the thread codes only costs the thread colours.
            ReadPes(cut, d, &error);
        } catch (const CArchiveException&) {
        }
    });
}

// Files that other programs write, built byte by byte: what they unambiguously hold is read.
TEST(PesReader, Version40WithoutItsColourAreaTakesTheMachineColours) {
    // Part count, class marker, five empty strings, two skipped bytes, width, height.
    Bytes fields;
    AppendLE(fields, 1, 2);
    AppendText(fields, "10");
    Append(fields, Bytes(5 + 2, 0));
    AppendLE(fields, 100, 2);
    AppendLE(fields, 100, 2);
    // Written as version 30 writes its machine section: the part and nothing after it.
    const Bytes without = PesFile("0040", 30, fields, {Part(3, 4, {5})});
    Bytes with = without;
    with.push_back(0); // the area: one colour less one, then the colours, blank-padded
    Append(with, Bytes(127, ' '));
    struct Case {
        const char* what;
        const Bytes& file;
        // The area's count byte 0 means one colour, and its value is a blank, 32. An area that is
        // present wins over the machine colour 5, even when it holds only blanks.
        UINT colour;
    } cases[] = {
        {"without the area", without, 5},
        {"with an area of blanks", with, UINT(' ')},
    };
    for (const Case& c : cases) {
        CMorvSew design;
        int error = -1;
        ASSERT_TRUE(ReadPes(c.file, design, &error)) << c.what;
        EXPECT_EQ(error, 0) << c.what;
        EXPECT_EQ(SewnMoves(design.m_Sew), (std::vector<Move>{{{0, -10}, {3, -6}, c.colour}})) << c.what;
    }
}

TEST(PesReader, VersionsItDoesNotKnowGiveTheirMachineSection) {
    // A header this reader cannot lay out; the machine section's offset follows the version.
    const Bytes file = PesFile("0100", 30, Bytes(37, 0xA5), {Part(3, 4, {7})});
    CMorvSew design;
    int error = -1;
    // TRUE together with error 1: the stitches were found though the header was not understood. A
    // caller that took error 1 for failure would lose this design.
    ASSERT_TRUE(ReadPes(file, design, &error));
    EXPECT_EQ(error, 1);
    EXPECT_EQ(SewnMoves(design.m_Sew), (std::vector<Move>{{{0, -10}, {3, -6}, 7}}));

    // A section offset into the header, or past the end: refused.
    for (long offset : {0L, 8L, 0x7FFFFFL}) {
        Bytes bad = file;
        // The offset stands low byte first at bytes 8 to 11.
        for (int i = 0; i < 4; ++i)
            bad[8 + size_t(i)] = BYTE(offset >> (8 * i));
        CMorvSew d;
        error = -1;
        EXPECT_FALSE(ReadPes(bad, d, &error)) << offset;
        EXPECT_EQ(error, 1) << offset;
    }
}
