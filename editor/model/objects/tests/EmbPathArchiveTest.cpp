#include "ObjectsSupport.h"

namespace {

class PathArchiveTest : public HostTest {
protected:
    PathArchiveTest() {
        host.m_Threads = {20, 30, 40};
        // The document's current patterns, told apart by their sizes.
        for (PathAttr a : {PathAttr::LineMotifPat, PathAttr::RegionTilePat, PathAttr::RegionMotif1Pat,
                           PathAttr::RegionMotif2Pat, PathAttr::RegionStipplingMotifPat})
            host.m_Default.m_Attr.GetPattern(a).m_wSize = WORD(600 + PatternSlot(a));
    }

    // A pattern of one line piece, told apart by its size.
    static CTilePat Pattern(WORD size) {
        CTilePat p;
        p.m_wSize = size;
        CPoints line;
        line.Add(CPoint(0, 512));
        line.Add(CPoint(1024, 512));
        CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
        p.Add(piece);
        return p;
    }
    static void AddPattern(CTilePatArray& table, WORD size) {
        CTilePat p = Pattern(size);
        table.Add(p);
    }

    // An object whose every attribute differs from its default and from the others.
    CEmbPath Populated() {
        CEmbPath path(design, CRect(0, 0, 100, 50), FALSE);
        CPathAttributes values;
        for (const PathAttrInfo& info : kPathAttrTable) {
            if (IsIntAttr(info.attr))
                values.SetInt(info.attr, 1000 + 3 * int(info.attr));
            else if (IsPatternAttr(info.attr))
                values.GetPattern(info.attr) = Pattern(WORD(700 + PatternSlot(info.attr)));
        }
        values.SetInt(PathAttr::RegionColor2, 40);
        values.GetGradation().SetTypicalPattern(3);
        path.SetSewAttributes(values, CPathAttrSet::All());
        path.SetLineSew(TRUE, TRUE);
        path.SetLineKind(LINE_MOTIF);
        path.SetLineColor(30);
        path.SetRegionSew(TRUE, TRUE);
        path.SetRegionKind(REGION_PROG);
        path.SetRegionColor(20);
        path.SetLineEntryPos(1, 0.25f);
        path.SetLineExitPos(2, 0.5f);
        path.SetRegionEntryPos(3, 0.75f);
        path.SetRegionExitPos(4, 1.0f);
        CStampInfo stamp = Stamp(10, 20, 30, 40, 50);
        stamp.m_bVMirror = TRUE;
        stamp.m_TilePat = Pattern(801);
        path.InsertStamp(stamp, -1);
        stamp.m_TilePat = Pattern(802);
        path.InsertStamp(stamp, -1);
        path.GetTransform()->Translate(5, 7);
        return path;
    }

    static void ExpectPositions(CEmbPath& path, std::initializer_list<std::pair<int, float>> expected) {
        std::vector<std::pair<int, float>> got(4);
        path.GetLineEntryPos(got[0].first, got[0].second);
        path.GetLineExitPos(got[1].first, got[1].second);
        path.GetRegionEntryPos(got[2].first, got[2].second);
        path.GetRegionExitPos(got[3].first, got[3].second);
        const std::vector<std::pair<int, float>> want(expected);
        EXPECT_EQ(got, want);
    }

    CEmbPath Loaded(const Bytes& bytes, Medium medium = Medium::Disk) {
        CEmbPath path;
        Load(medium, bytes, [&](CArchive& ar) { path.Serialize(ar); });
        return path;
    }
};

TEST_F(PathArchiveTest, RoundTripKeepsEverythingTheRecordHolds) {
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        CEmbPath original = Populated();
        const Bytes bytes = Store(medium, [&](CArchive& ar) { original.Serialize(ar); });
        CEmbPath loaded = Loaded(bytes, medium);

        for (const PathAttrInfo& info : kPathAttrTable) {
            if (IsIntAttr(info.attr)) {
                EXPECT_EQ(loaded.GetAttributes().GetInt(info.attr), original.GetAttributes().GetInt(info.attr))
                    << info.name;
            }
        }
        EXPECT_TRUE(loaded.GetAttributes().GetGradation() == original.GetAttributes().GetGradation());
        // The file form gives the patterns the kinds do not use the document's current ones.
        const bool memory = medium == Medium::Memory;
        EXPECT_EQ(loaded.GetLineMotifPat()->m_wSize, 700);
        EXPECT_EQ(loaded.GetRegionTilePat()->m_wSize, 701);
        EXPECT_EQ(loaded.GetRegionMotif1Pat()->m_wSize, memory ? 702 : 602);
        EXPECT_EQ(loaded.GetRegionMotif2Pat()->m_wSize, memory ? 703 : 603);
        EXPECT_EQ(loaded.GetRegionStipplingMotifPat()->m_wSize, memory ? 704 : 604);

        EXPECT_EQ(loaded.GetLineColor(TRUE), 30u);
        EXPECT_EQ(loaded.GetRegionColor(), 20u);
        EXPECT_EQ(loaded.GetLineKind(), LINE_MOTIF);
        EXPECT_EQ(loaded.GetRegionKind(), REGION_PROG);
        EXPECT_TRUE(loaded.GetLineSew());
        EXPECT_TRUE(loaded.GetRegionSew());
        EXPECT_FALSE(loaded.IsOpen());
        ExpectPositions(loaded, {{1, 0.25f}, {2, 0.5f}, {3, 0.75f}, {4, 1.0f}});
        ASSERT_EQ(loaded.GetStampCount(), 2);
        EXPECT_TRUE(loaded.GetStamp(0) == original.GetStamp(0));
        EXPECT_TRUE(loaded.GetStamp(1) == original.GetStamp(1));
        EXPECT_EQ(*loaded.GetShapeRect(), *original.GetShapeRect());
        EXPECT_TRUE(*loaded.GetTransform() == *original.GetTransform());
        EXPECT_FALSE(loaded.IsLineStitchesValid());
        EXPECT_FALSE(loaded.IsLineFigureValid());
    }
}

TEST_F(PathArchiveTest, ObjectRecordsCreateTheObjectByItsClassName) {
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        CEmbPath original = Populated();
        const Bytes bytes = Store(medium, [&](CArchive& ar) { ar << &original; });
        const std::string name = "CEmbPath";
        ASSERT_GT(bytes.size(), 6 + name.size());
        EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 6 + std::ptrdiff_t(name.size())), name);

        CObject* object = nullptr;
        Load(medium, bytes, [&](CArchive& ar) { ar >> object; });
        std::unique_ptr<CObject> owned(object);
        ASSERT_TRUE(object && object->IsKindOf(RUNTIME_CLASS(CEmbObj)));
        CEmbPath* path = static_cast<CEmbPath*>(object);
        EXPECT_EQ(path->GetRegionCrossTime(), original.GetRegionCrossTime());
        EXPECT_EQ(path->GetStampCount(), 2);
    }
}

// The record of a new object (the document's built-in defaults) at version 92, word by word.
TEST_F(PathArchiveTest, Version92RecordByteForByte) {
    host.m_Default.m_nLineColor = 30;
    host.m_Default.m_nRegionColor = 40;
    host.m_Default.m_Attr.SetInt(PathAttr::RegionColor2, 20);
    for (PathAttr a : {PathAttr::LineMotifPat, PathAttr::RegionTilePat, PathAttr::RegionMotif1Pat,
                       PathAttr::RegionMotif2Pat, PathAttr::RegionStipplingMotifPat})
        host.m_Default.m_Attr.GetPattern(a) = CTilePat();
    CEmbPath path(design, CRect(0, 0, 100, 50), FALSE);
    CGradPat gradation;
    gradation.SetTypicalPattern(1);
    const Bytes gradationRecord = Store(Medium::Disk, [&](CArchive& ar) { gradation.Serialize(ar); });

    const Bytes expected = Record()
                               .Base(CRect(0, 0, 100, 50), CRect(0, 0, 100, 50))
                               .Ws({0, 0, 1, 1})        // open, line sewing, line kind, line colour index
                               .Ws({20, 45, 20, 1})     // zigzag width, density, run pitch, run passes
                               .Ws({20, 0, 0, 0})       // triple pitch, half stitch, under-sewing, corners
                               .Ws({0, 50, 50, 0, 0})   // line motif: pattern index, width, height, arrangements
                               .Ws({0, 0, 100, 0})      // offset, interval, run pitch, start and end
                               .Ws({0, 50, 25, 20, 1, 1, 0}) // E and V
                               .Ws({20, 15, 45, 1, 0})  // stem
                               .Ws({1, 50, 10, 0})      // candlewick
                               .Ws({1, 0})              // cutwork, version 92 only
                               .Ws({0, 1, 45, 0})       // region sewing, kind, density, gradation
                               .Raw(gradationRecord)
                               .Ws({0, 0, 0, 45, 2})    // second colour: on, index; direction; region colour
                               .Ws({40, 30, 1, 0, 0})   // fill pitch, frequency, turning, half stitch, under-sewing
                               .Ws({0, 1, 0})           // under-sewing type and density, running route
                               .Ws({0, 75, 75, 0, 0, 0, 0, 0, 0}) // tiles, base sewing, pull compensation
                               .Ws({1, 0, 50, 50, 0, 0, 0, 0, 0, 0}) // first motif
                               .Ws({0, 0, 50, 50, 0, 0, 0, 0, 0, 0}) // second motif
                               .Ws({0, 0, 100})         // motif rows
                               .Ws({0, 10, 40, 30, 0})  // piping
                               .Ws({25, 2, 20, 20})     // cross, radial
                               .I(50).I(25)             // radial base point
                               .Ws({20, 20})            // concentric circles
                               .I(50).I(25)             // concentric-circle base point
                               .Ws({20, 20, 20, 50})    // spiral, stippling
                               .Ws({0, 0, 50, 50, 0, 0, 0, 50, 100}) // stippling motif
                               .Ws({0, 30, 0})          // net fill, version 92 only
                               .W(0).F(0.0f).W(0).F(1.0f).W(0).F(0.0f).W(0).F(1.0f)
                               .W(0) // no stamps
                               .bytes();
    EXPECT_EQ(Store(Medium::Disk, [&](CArchive& ar) { path.Serialize(ar); }), expected);
}

TEST_F(PathArchiveTest, CutworkAndNetFillAreOnlyInVersion92Files) {
    CEmbPath original = Populated();
    const Bytes v92 = Store(Medium::Disk, [&](CArchive& ar) { original.Serialize(ar); });
    host.m_nSaveVersion = 93;
    host.m_nLoadVersion = 93;
    const Bytes v93 = Store(Medium::Disk, [&](CArchive& ar) { original.Serialize(ar); });
    EXPECT_EQ(v92.size() - v93.size(), 10u);

    CEmbPath loaded = Loaded(v93);
    EXPECT_EQ(loaded.GetLineCutRestType(), 1);
    EXPECT_EQ(loaded.GetLineCutNeedle(), 0);
    EXPECT_EQ(loaded.GetRegionNetFillPattern(), 0);
    EXPECT_EQ(loaded.GetRegionNetFillInterval(), 30);
    EXPECT_EQ(loaded.GetRegionNetFillDirection(), 0);
    EXPECT_EQ(loaded.GetLineStemWidth(), original.GetLineStemWidth());

    // Clipboard and undo copies keep them, whatever the version.
    CEmbPath copy = Loaded(Store(Medium::Memory, [&](CArchive& ar) { original.Serialize(ar); }), Medium::Memory);
    EXPECT_EQ(copy.GetLineCutNeedle(), original.GetLineCutNeedle());
}

TEST_F(PathArchiveTest, SixteenBitFieldsReadBackByTheirForm) {
    CEmbPath path(design, CRect(0, 0, 10, 10), FALSE);
    path.SetSewAttribute<PathAttr::LineZigzagWidth>(-5);        // signed
    path.SetSewAttribute<PathAttr::RegionNetFillPattern>(-1);   // unsigned
    path.SetSewAttribute<PathAttr::RegionMotif1HArrange>(-2);   // unsigned
    path.SetSewAttribute<PathAttr::LineCandleSpace>(70000);     // only the low 16 bits
    CEmbPath loaded = Loaded(Store(Medium::Disk, [&](CArchive& ar) { path.Serialize(ar); }));
    EXPECT_EQ(loaded.GetLineZigzagWidth(), -5);
    EXPECT_EQ(loaded.GetRegionNetFillPattern(), 65535);
    EXPECT_EQ(loaded.GetRegionMotif1HArrange(), 65534);
    EXPECT_EQ(loaded.GetLineCandleSpace(), 70000 - 65536);
}

TEST_F(PathArchiveTest, ThreadIndexPastTheListLoadsAsUndefined) {
    CEmbPath path(design, CRect(0, 0, 10, 10), FALSE);
    path.SetLineColor(30);
    const Bytes bytes = Store(Medium::Disk, [&](CArchive& ar) { path.Serialize(ar); });
    host.m_Threads = {20};
    EXPECT_EQ(Loaded(bytes).GetLineColor(TRUE), 103u);
}

// Version 50: positions but no stamps, base points, second colour or the newer attributes, and
// three words after the region's under-sewing that nothing reads.
Bytes Version50Record(const CRect& shape) {
    return Record()
        .Ws({shape.left, shape.top, shape.right, shape.bottom, shape.left, shape.top, shape.right, shape.bottom})
        .F(0).F(1).F(-1).F(0).F(0).F(0) // turned a quarter: (x, y) shows at (-y, x)
        .Ws({0, 1, LINE_MOTIF, 1})      // closed, line sewn, motif line, thread index 1
        .Ws({21, 46, 22, 2})            // zigzag width, density, run pitch, passes
        .Ws({1, 51, 52, 1, 2})          // line motif: pattern index, width, height, arrangements
        .Ws({1, REGION_MOTIF, 47})      // region sewn, motif fill, density
        .Ws({1, 46})                    // direction type, angle
        .W(9)                           // region colour: past the thread list
        .Ws({41, 31})                   // fill pitch, frequency
        .W(1)                           // region under-sewing
        .Ws({0x7777, 0x8888, 0x9999})   // ignored
        .Ws({0, 76, 77, 1, 2, 3, 4})    // tile pattern index and tiles
        .Ws({5, 1, 1, 53, 54, 1, 2})    // pull compensation, first motif
        .Ws({0, 0, 55, 56, 2, 1})       // second motif
        .Ws({6, 7, 101})                // motif rows
        .Ws({26, 3})                    // cross
        .W(1).F(0.5f).W(2).F(0.25f).W(3).F(0.75f).W(0).F(1.0f)
        .bytes();
}

TEST_F(PathArchiveTest, Version50RecordTakesTheDefaultsOfOlderFiles) {
    host.m_nLoadVersion = 50;
    AddPattern(host.m_MotifPats, 501);
    AddPattern(host.m_MotifPats, 502);
    AddPattern(host.m_TilePats, 503);
    CEmbPath path = Loaded(Version50Record(CRect(100, 200, 300, 400)));

    EXPECT_EQ(path.GetLineKind(), LINE_MOTIF);
    EXPECT_EQ(path.GetLineColor(TRUE), 30u);
    EXPECT_EQ(path.GetRegionColor(), 103u);
    const std::pair<PathAttr, int> read[] = {
        {PathAttr::LineZigzagWidth, 21},      {PathAttr::LineRunTime, 2},          {PathAttr::LineMotifHeight, 52},
        {PathAttr::LineMotifVArrange, 2},     {PathAttr::RegionDensity, 47},       {PathAttr::RegionDirectionType, 1},
        {PathAttr::RegionFillFrequency, 31},  {PathAttr::RegionUndersew, 1},       {PathAttr::RegionTileDirection, 4},
        {PathAttr::RegionPullCompensation, 5}, {PathAttr::RegionMotif1VArrange, 2}, {PathAttr::RegionMotif2HArrange, 2},
        {PathAttr::RegionMotifRunPitch, 101}, {PathAttr::RegionCrossTime, 3},
    };
    const std::pair<PathAttr, int> absent[] = {
        {PathAttr::LineTriplePitch, 20},         {PathAttr::LineMotifRunPitch, 100}, {PathAttr::LineEVStroke, 25},
        {PathAttr::LineStemAngle, 45},           {PathAttr::RegionFillTurningType, 0}, {PathAttr::RegionColor2, 103},
        {PathAttr::RegionUndersewDens, 1},       {PathAttr::RegionMotif1HInterval, 0}, {PathAttr::RegionSpiralPitch, 20},
        {PathAttr::RegionStipplingMotifInterval, 50}, {PathAttr::RegionNetFillInterval, 30},
    };
    for (auto [attr, value] : read)
        EXPECT_EQ(path.GetAttributes().GetInt(attr), value) << PathAttrInfoOf(attr).name;
    for (auto [attr, value] : absent)
        EXPECT_EQ(path.GetAttributes().GetInt(attr), value) << PathAttrInfoOf(attr).name;
    EXPECT_EQ(path.GetRegionGradationPat()->GetParameterNum(), CGradPat::TypicalNodeCount);

    // Patterns the kinds use come from the tables; the others are the document's.
    EXPECT_EQ(path.GetLineMotifPat()->m_wSize, 502);
    EXPECT_EQ(path.GetRegionMotif1Pat()->m_wSize, 502);
    EXPECT_EQ(path.GetRegionMotif2Pat()->m_wSize, 501); // not in use, but not empty
    EXPECT_EQ(path.GetRegionTilePat()->m_wSize, 601);

    ExpectPositions(path, {{1, 0.5f}, {2, 0.25f}, {3, 0.75f}, {0, 1.0f}});
    EXPECT_EQ(path.GetStampCount(), 0);
    // The base points: the centre (200, 300) of the shape, back through the quarter turn.
    path.SetRegionKind(REGION_RADIAL);
    CPoint base;
    ASSERT_TRUE(path.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(200, 300));
    path.SetRegionKind(REGION_CCS);
    ASSERT_TRUE(path.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(200, 300));
}

TEST_F(PathArchiveTest, ABasePointFarOffTheShapeLoadsAsTheShapesCentre) {
    // Within a metre of the shape a base point is kept, beyond it a file's value is taken as
    // missing (the copies the program makes for itself keep whatever they hold).
    const CRect shape = *Populated().GetShapeRect();
    struct Case {
        const char* name;
        CPoint design;
        Medium medium;
        bool kept;
    } cases[] = {
        {"inside", CPoint(30, 20), Medium::Disk, true},
        {"a metre to the right", CPoint(shape.right + 10'000, 20), Medium::Disk, true},
        {"just beyond", CPoint(shape.right + 10'001, 20), Medium::Disk, false},
        {"far above", CPoint(50, shape.top - 5'000'000), Medium::Disk, false},
        {"far off in a copy", CPoint(50, shape.top - 5'000'000), Medium::Memory, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RegionSewKind kind : {REGION_CCS, REGION_RADIAL}) {
            CEmbPath original = Populated();
            original.SetRegionKind(kind);
            ASSERT_TRUE(original.SetSewAttrBasePoint(c.design));
            const Bytes bytes = Store(c.medium, [&](CArchive& ar) { original.Serialize(ar); });
            CEmbPath loaded = Loaded(bytes, c.medium);
            loaded.SetRegionKind(kind);
            CPoint base;
            ASSERT_TRUE(loaded.GetSewAttrBasePoint(base));
            EXPECT_EQ(base, c.kept ? c.design : loaded.GetShapeRect()->CenterPoint()) << kind;
        }
    }
}

TEST_F(PathArchiveTest, UnusedMotifPatternsOfAMotifFillAreReplacedOnlyWhenEmpty) {
    host.m_nLoadVersion = 50;
    CTilePat empty;
    host.m_MotifPats.Add(empty);
    AddPattern(host.m_MotifPats, 502);
    AddPattern(host.m_TilePats, 503);
    const Bytes bytes = Version50Record(CRect(0, 0, 10, 10));
    // The second motif's pattern index (word 40 after the placement) names the empty pattern.
    const size_t secondMotifPattern = 40 + 2 * 40;
    ASSERT_EQ(bytes[secondMotifPattern], 0);
    CEmbPath path = Loaded(bytes);
    EXPECT_EQ(path.GetRegionMotif2Pat()->m_wSize, 603);
}

struct OldColorCase {
    const char* name;
    int version;
    int language;
    UINT expected; // basic number 5 read back
};

TEST_F(PathArchiveTest, FilesBeforeVersion41StoreMachineColourNumbers) {
    const OldColorCase cases[] = {
        {"version 30", 30, 0, 1005},
        {"version 40", 40, 0, 1005},
        {"version 40, Japanese: through the basic colours first", 40, kJapaneseLanguageID, 1012},
        {"version 30, Japanese", 30, kJapaneseLanguageID, 1005},
    };
    for (const OldColorCase& c : cases) {
        host.m_nLoadVersion = c.version;
        host.m_nLanguage = c.language;
        Record r;
        r.Base(CRect(0, 0, 10, 10), CRect(0, 0, 10, 10)).Ws({0, 1, LINE_RUN, 5}).Ws({20, 45, 20, 1});
        if (c.version >= 40)
            r.Ws({0, 50, 50, 0, 0});
        r.Ws({1, REGION_FILL, 45, 45, 6, 40, 30, 0, 1, 2, 3}).Ws({0, 75, 75, 0, 0, 0, 0});
        if (c.version >= 40)
            r.Ws({0, 1, 0, 50, 50, 0, 0}).Ws({0, 0, 50, 50, 0, 0}).Ws({0, 0, 100});
        CTilePat empty;
        host.m_MotifPats.Add(empty);
        host.m_TilePats.Add(empty);
        CEmbPath path = Loaded(r.bytes());
        EXPECT_EQ(path.GetLineColor(TRUE), c.expected) << c.name;
        EXPECT_EQ(path.GetRegionColor(), c.expected + 1) << c.name;
        ExpectPositions(path, {{0, 0.0f}, {0, 1.0f}, {0, 0.0f}, {0, 1.0f}});
    }
}

TEST_F(PathArchiveTest, TruncatedRecordsRaiseTheArchiveExceptionAndChangeNothing) {
    CEmbPath original = Populated();
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = Store(medium, [&](CArchive& ar) { original.Serialize(ar); });
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            CEmbPath path(design, CRect(1, 2, 3, 4), TRUE);
            const Bytes part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
            EXPECT_THROW(Load(medium, part, [&](CArchive& ar) { path.Serialize(ar); }), CArchiveException) << cut;
            EXPECT_EQ(*path.GetShapeRect(), CRect(1, 2, 3, 4)) << cut;
            EXPECT_TRUE(path.IsOpen()) << cut;
            EXPECT_EQ(path.GetLineZigzagWidth(), 20) << cut;
            EXPECT_EQ(path.GetStampCount(), 0) << cut;
        }
    }
}

struct HostileCase {
    const char* name;
    size_t offset; // of a 16-bit word in the version-92 record of a new object
    int value;
};

TEST_F(PathArchiveTest, HostileValuesRaiseTheArchiveExceptionAndChangeNothing) {
    CEmbPath source(design, CRect(0, 0, 100, 50), FALSE);
    const Bytes bytes = Store(Medium::Disk, [&](CArchive& ar) { source.Serialize(ar); });
    const HostileCase cases[] = {
        {"negative thread index", 40 + 2 * 3, -1},
        {"negative pattern index", 40 + 2 * 12, -3},
        {"negative stamp count", bytes.size() - 2, -1},
        {"stamp count beyond the record", bytes.size() - 2, 3},
        {"position fraction not a number", bytes.size() - 4, 0x7FC0}, // high word of a quiet NaN
    };
    for (const HostileCase& c : cases) {
        Bytes damaged = bytes;
        damaged[c.offset] = BYTE(c.value & 0xFF);
        damaged[c.offset + 1] = BYTE((c.value >> 8) & 0xFF);
        CEmbPath path(design, CRect(1, 2, 3, 4), TRUE);
        EXPECT_THROW(Load(Medium::Disk, damaged, [&](CArchive& ar) { path.Serialize(ar); }), CArchiveException)
            << c.name;
        EXPECT_EQ(*path.GetShapeRect(), CRect(1, 2, 3, 4)) << c.name;
        EXPECT_TRUE(path.IsOpen()) << c.name;
    }
}

// The design's tables hold only the patterns its objects' kinds use: the index of any other lies
// past them, and reading it leaves the pattern as it was.
TEST_F(PathArchiveTest, PatternIndexPastTheTableLeavesThePattern) {
    CEmbPath source(design, CRect(0, 0, 100, 50), FALSE);
    Bytes bytes = Store(Medium::Disk, [&](CArchive& ar) { source.Serialize(ar); });
    const size_t lineMotifIndex = 40 + 2 * 12;
    bytes[lineMotifIndex] = 7;
    bytes[lineMotifIndex + 1] = 0;
    CEmbPath path(design, CRect(1, 2, 3, 4), TRUE);
    path.GetLineMotifPat()->m_wSize = 777;
    Load(Medium::Disk, bytes, [&](CArchive& ar) { path.Serialize(ar); });
    EXPECT_EQ(*path.GetShapeRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(path.GetLineMotifPat()->GetSize(), 0);
}

TEST_F(PathArchiveTest, StampPatternsAreTakenIntoTheTileTable) {
    CEmbPath original = Populated();
    const Bytes bytes = Store(Medium::Disk, [&](CArchive& ar) { original.Serialize(ar); });
    // The tile pattern and the two stamps' patterns.
    EXPECT_EQ(host.m_TilePats.GetSize(), 3);
    CEmbPath loaded = Loaded(bytes);
    EXPECT_EQ(loaded.GetStamp(1).m_TilePat.m_wSize, 802);
    EXPECT_TRUE(loaded.GetStamp(0).m_bVMirror);
}

} // namespace
