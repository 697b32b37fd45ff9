/*
 * Checks how a punch object is written to and read from an archive, both as a design file and in
 * memory for the clipboard. Records are either built by hand, to imitate older file versions, or
 * stored from a real object and read back. A file refers to colours and patterns by their place in
 * the host's tables, while a memory record carries its patterns inline, so the tables filled in
 * SetUp decide what the expected values mean. The last tests cut records short or damage them, and
 * expect an exception and an unchanged object.
 */
#include "ObjectsSupport.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include "testsupport/ArchiveBytes.h"
#include "testsupport/SewFigures.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::BlockSegment;
using testsupport::ColumnSegment;
using testsupport::FigureOf;
using testsupport::RunSegment;
using testsupport::operator+;

namespace {

// The record's entries that are plain numbers, as the record lists them (the pattern entries
// are 12, 23, 24, 32 and 42; 2 the block kind, 4 the colour).
const std::vector<std::pair<int, PunchAttr>> kNumberEntries = {
    {1, PunchAttr::RunPitch},          {3, PunchAttr::ThreadDensity},     {5, PunchAttr::TatamiPitch},
    {6, PunchAttr::TatamiDeviation},   {7, PunchAttr::UseTurningPattern}, {8, PunchAttr::UseHalfStitch},
    {9, PunchAttr::UseUnderSew},       {10, PunchAttr::UnderSewType},     {11, PunchAttr::UnderSewDensity},
    {13, PunchAttr::TileWidth},        {14, PunchAttr::TileHeight},       {15, PunchAttr::TileOffsetDir},
    {16, PunchAttr::TileRowOffset},    {17, PunchAttr::TileColumnOffset}, {18, PunchAttr::TileDirection},
    {19, PunchAttr::UseTileTatami},    {20, PunchAttr::PullCompLength},   {21, PunchAttr::UseFeatherTop},
    {22, PunchAttr::UseFeatherBot},    {25, PunchAttr::FeatherTopMaxLen}, {26, PunchAttr::FeatherBotMaxLen},
    {27, PunchAttr::PipingDensity},    {28, PunchAttr::PipingPitch},      {29, PunchAttr::PipingDeviation},
    {30, PunchAttr::UsePipingMotif},   {31, PunchAttr::UseMotif1},        {33, PunchAttr::Motif1Width},
    {34, PunchAttr::Motif1Height},     {35, PunchAttr::Motif1HArrange},   {36, PunchAttr::Motif1VArrange},
    {37, PunchAttr::Motif1HOffset},    {38, PunchAttr::Motif1VOffset},    {39, PunchAttr::Motif1HInterval},
    {40, PunchAttr::Motif1VInterval},  {41, PunchAttr::UseMotif2},        {43, PunchAttr::Motif2Width},
    {44, PunchAttr::Motif2Height},     {45, PunchAttr::Motif2HArrange},   {46, PunchAttr::Motif2VArrange},
    {47, PunchAttr::Motif2HOffset},    {48, PunchAttr::Motif2VOffset},    {49, PunchAttr::Motif2HInterval},
    {50, PunchAttr::Motif2VInterval},  {51, PunchAttr::MotifRowOffset},   {52, PunchAttr::MotifRunPitch},
};

// What a record that lacks an entry gives it: the defaults of a version-10 record.
const std::map<int, int> kAbsentValues = {
    {7, 0},  {8, 0},  {9, 0},  {10, 0}, {11, 1}, {13, 75}, {14, 75}, {15, 0}, {16, 0},  {17, 0},  {18, 0},
    {19, 0}, {20, 0}, {21, 0}, {22, 0}, {25, 30}, {26, 30}, {27, 10}, {28, 40}, {29, 30}, {30, 0}, {31, 1},
    {33, 50}, {34, 50}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0}, {40, 0}, {41, 0},  {43, 50}, {44, 50},
    {45, 0}, {46, 0}, {47, 0}, {48, 0}, {49, 0}, {50, 0}, {51, 0}, {52, 100},
};

// The stored word of each number entry: distinct values, a tile direction of 0xFFFF (read back
// signed) and a motif arrangement of 0xFFFF (read back unsigned).
int StoredWord(int entry) {
    // 0xFFFF tells the two ways of reading a word apart: entry 18 must come back as -1, entry 35
    // as 65535.
    if (entry == 18 || entry == 35)
        return 0xFFFF;
    // Entry 5 is stored as 105 and entry 6 as 106, so a reader that skips or repeats a word gives
    // wrong values from there on.
    return 100 + entry;
}
int ReadValue(int entry) {
    if (entry == 18)
        return -1;
    return StoredWord(entry);
}

std::set<int> Range(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> entries;
    // Both ends of a range belong to it: {12, 14} gives entries 12, 13 and 14.
    for (const auto& [from, to] : ranges)
        for (int e = from; e <= to; ++e)
            entries.insert(e);
    return entries;
}

// A tile pattern told apart by its size word.
CTilePat SizedPattern(int size) {
    CTilePat pattern;
    pattern.m_wSize = WORD(size);
    return pattern;
}

} // namespace

class PunchArchiveTest : public HostTest {
protected:
    void SetUp() override {
        // The order in the tables matters, since hand-made file records name a place: place 1 is
        // colour 31, tile pattern 510, motif pattern 610 and the feather of preset 6.
        host.m_Threads = {25, 31};
        for (int size : {500, 510}) {
            CTilePat pattern = SizedPattern(size);
            host.m_TilePats.Add(pattern);
        }
        for (int size : {600, 610, 620}) {
            CTilePat pattern = SizedPattern(size);
            host.m_MotifPats.Add(pattern);
        }
        for (int preset : {2, 6}) {
            CFeatherPat feather(preset);
            host.m_FeatherPats.Add(feather);
        }
        // The document's own patterns have sizes 700 to 702, which are in neither table, so a test
        // can tell a pattern taken from the document from one that was read from a table.
        host.m_Punch.m_Attr.Get<PunchAttr::TilePat>() = SizedPattern(700);
        host.m_Punch.m_Attr.Get<PunchAttr::Motif1Pat>() = SizedPattern(701);
        host.m_Punch.m_Attr.Get<PunchAttr::Motif2Pat>() = SizedPattern(702);
        host.m_Punch.m_nColor = 25;
    }

    // The rectangle given here does not last: the shape takes that of its figure, so a run from
    // (5, 5) to (9, 9) has the shape rectangle (5, 5, 9, 9).
    CEmbPunch Punch(const CSewFig& figure) const { return CEmbPunch(design, CRect(0, 0, 1, 1), figure); }
    // Serialize both writes and reads, depending on the direction of the archive, so this method
    // and LoadPunch differ only in the helper that opens it.
    Bytes StorePunch(Medium medium, CEmbPunch& punch) const {
        return Store(medium, [&](CArchive& ar) { punch.Serialize(ar); });
    }
    void LoadPunch(Medium medium, CEmbPunch& punch, const Bytes& bytes) const {
        Load(medium, bytes, [&](CArchive& ar) { punch.Serialize(ar); });
    }

    // A figure of one run from (0, 0) to (100, 0) in the anchor form, or in the old form of
    // plain points, its colour word as given.
    static Bytes RunFigure(bool anchors, int color) {
        Bytes bytes = testsupport::Words({1}) + testsupport::NewClassTag("CSewFigSeg");
        // After the type, the colour and the count of 2, an anchor takes seven words, starting
        // with its x and y. The closing 0 is the empty second side. The old form below has two
        // words for a point and no second side.
        if (anchors)
            return bytes + testsupport::Words({1, color, 2, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0});
        return bytes + testsupport::Words({1, color, 2, 0, 0, 100, 0});
    }

    // A record of the version by hand: the entries the version holds, the stamps when it has
    // them. The block kind is piping with motifs, the patterns at the tables' second places.
    Bytes HandRecord(int version, const std::set<int>& entries, bool stamps, bool memory) const {
        // The versions named up to 40 keep a basic colour number; the figure's form changes after 40.
        const bool basicColor =
            !memory && (version == 10 || version == 20 || version == 25 || version == 30 || version == 40);
        Record record;
        record.Base(CRect(0, 0, 100, 0), CRect(0, 0, 100, 0));
        record.Raw(RunFigure(memory || version > 40, 0));
        // Entries are written in rising order, and one that the version lacks takes no bytes at
        // all. The set passed in must therefore match what a reader expects for that version, or
        // the words after the gap would be misread.
        for (int entry = 1; entry <= 52; ++entry) {
            if (!entries.count(entry))
                continue;
            switch (entry) {
            case 2:
                record.W(REGION_PIPE);
                break;
            case 4:
                // A basic colour of 12 reads back as 1012, or as 1019 under language 1041. The 1
                // is a place in the thread table {25, 31} and gives 31.
                record.W(basicColor ? 12 : 1);
                break;
            case 12:
                // In memory the pattern itself is written, known by its size 510; in a file the 1
                // is a place in the tile table, which holds the same pattern.
                memory ? record.Ws({510, 0}) : record.W(1);
                break;
            case 32:
            case 42:
                memory ? record.Ws({entry == 32 ? 610 : 620, 0}) : record.W(entry == 32 ? 1 : 2);
                break;
            case 23:
            case 24:
                // In memory a feather is a count of words followed by the words; in a file it is a
                // place in the feather table, 1 for preset 6 and 0 for preset 2.
                if (memory) {
                    const CFeatherPat feather(entry == 23 ? 6 : 2);
                    record.W(int(feather.GetSize()));
                    for (WORD w : feather)
                        record.W(w);
                } else {
                    record.W(entry == 23 ? 1 : 0);
                }
                break;
            case 30:
                // Stored as a real 1, not as 130 like its neighbours, because this flag decides
                // whether the piping fill uses its motif patterns.
                record.W(1);
                break;
            default:
                record.W(StoredWord(entry));
                break;
            }
        }
        if (stamps) {
            // One stamp at (40, 5), 20 by 10, turned 30 degrees, mirrored left to right.
            record.Ws({1, 40, 5, 20, 10, 30});
            // The mirror words exist from version 80 on and in memory. They stand between the
            // angle and the tile pattern, so a reader that got this wrong would take a mirror word
            // for the pattern.
            if (memory || version >= 80)
                record.Ws({1, 0});
            memory ? record.Ws({510, 0}) : record.W(1);
        }
        return record.bytes();
    }
};

TEST_F(PunchArchiveTest, RecordsOfEveryVersionReadWhatTheyHoldAndGiveTheRestTheirOldValues) {
    struct Case {
        std::string name;
        int version;
        int language;
        bool memory;
        std::set<int> entries;
        bool stamps;
        UINT color;
    };
    const std::vector<Case> cases = {
        {"version 10", 10, 0, false, Range({{1, 6}}), false, 1012},
        {"version 40", 40, 0, false, Range({{1, 6}, {12, 18}, {20, 26}}), false, 1012},
        {"version 40, Japanese edition", 40, 1041, false, Range({{1, 6}, {12, 18}, {20, 26}}), false, 1019},
        {"version 56 (as 41 to 59)", 56, 0, false, Range({{1, 6}, {12, 18}, {20, 26}}), false, 31},
        {"version 35 (as 60)", 35, 0, false, Range({{1, 8}, {12, 29}}), true, 31},
        {"version 70", 70, 0, false, Range({{1, 10}, {12, 36}, {39, 46}, {49, 52}}), true, 31},
        {"version 80", 80, 0, false, Range({{1, 36}, {39, 46}, {49, 52}}), true, 31},
        {"version 90", 90, 0, false, Range({{1, 52}}), true, 31},
        {"memory, read while a version-70 file is open", 70, 0, true, Range({{1, 52}}), true, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version belongs to the host, not to the record, so it has to be set before the load.
        // The memory case leaves it at 70 to show that a clipboard record is read in full all the
        // same.
        host.m_nLoadVersion = c.version;
        host.m_nLanguage = c.language;
        const Bytes bytes = HandRecord(c.version, c.entries, c.stamps, c.memory);
        CEmbPunch punch;
        LoadPunch(c.memory ? Medium::Memory : Medium::Disk, punch, bytes);

        const CPunchAttributes& a = punch.GetAttributes();
        // Entry 30 is handled apart because the record holds 1 for it. Entries 1, 3, 5 and 6 have
        // no absent value, since each case here holds them; a case without them would make at()
        // throw.
        for (const auto& [entry, attr] : kNumberEntries) {
            SCOPED_TRACE(entry);
            const int expected = entry == 30 ? (c.entries.count(30) ? 1 : 0)
                                 : c.entries.count(entry) ? ReadValue(entry)
                                                           : kAbsentValues.at(entry);
            EXPECT_EQ(a.GetInt(attr), expected);
        }
        EXPECT_EQ(punch.GetBlockKind(), REGION_PIPE);
        EXPECT_EQ(punch.GetColor(), c.color);
        // The segment was stored with colour word 0, so this shows that it ends up with the colour
        // of the object and not with one of its own.
        EXPECT_EQ(punch.GetFigure().GetAt(0).GetColor(), c.color);
        // Feathers from the table (or inline), else the pattern of preset 0.
        const bool feathers = c.entries.count(23) > 0;
        EXPECT_TRUE(punch.GetFeatherTopPat() == CFeatherPat(feathers ? 6 : 0));
        EXPECT_TRUE(punch.GetFeatherBotPat() == CFeatherPat(feathers ? 2 : 0));
        // A piping fill with motifs keeps its motif patterns; one without takes the document's.
        const bool motifs = c.entries.count(30) > 0;
        EXPECT_EQ(punch.GetMotif1Pat().m_wSize, motifs ? 610 : 701);
        EXPECT_EQ(punch.GetMotif2Pat().m_wSize, motifs ? 620 : 702);
        EXPECT_EQ(punch.GetTilePat().m_wSize, c.memory ? 510 : 700) << "a file's unused tile pattern is the document's";
        // An ASSERT, because the checks below read stamp 0 and mean nothing if it is not there.
        ASSERT_EQ(punch.GetStampCount(), c.stamps ? 1 : 0);
        if (c.stamps) {
            const CStampInfo stamp = punch.GetStamp(0);
            EXPECT_EQ(CPoint(stamp.m_nCenterX, stamp.m_nCenterY), CPoint(40, 5));
            EXPECT_EQ(stamp.m_nAngle, 30);
            // Records from before version 80 have no mirror words, so their stamp comes back
            // unmirrored.
            EXPECT_EQ(stamp.m_bHMirror, c.memory || c.version >= 80 ? 1 : 0);
            EXPECT_EQ(stamp.GetTilePat().m_wSize, 510);
        }
        EXPECT_EQ(*punch.GetShapeRect(), CRect(0, 0, 100, 0));
    }
}

TEST_F(PunchArchiveTest, RoundTripsRestoreEveryField) {
    // The document's tile pattern is the object's: a file keeps none for a piping fill.
    host.m_Punch.m_Attr.Get<PunchAttr::TilePat>() = SizedPattern(510);
    // A run and a column together take both shapes of segment through the archive, one with a
    // single side and one with two.
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {50, 0}}), ColumnSegment(50, 0, 3, 30, 20)}));
    punch.SetColor(31);
    punch.SetBlockKind(REGION_PIPE);
    CPunchAttributes values;
    for (const auto& [entry, attr] : kNumberEntries)
        values.SetInt(attr, ReadValue(entry));
    // Has to follow the loop, which gave this flag 130. With the flag on, a file keeps the motif
    // patterns 600 and 620; with it off, they would come back as the document's 701 and 702.
    values.Get<PunchAttr::UsePipingMotif>() = 1;
    values.Get<PunchAttr::TilePat>() = SizedPattern(510);
    values.Get<PunchAttr::Motif1Pat>() = SizedPattern(600);
    values.Get<PunchAttr::Motif2Pat>() = SizedPattern(620);
    values.Get<PunchAttr::FeatherTopPat>() = CFeatherPat(6);
    values.Get<PunchAttr::FeatherBotPat>() = CFeatherPat(2);
    punch.SetPunchAttributes(values, CPunchAttrSet::All());
    CStampInfo stamp = Stamp(60, 10, 20, 10, 45);
    stamp.m_TilePat = SizedPattern(500);
    stamp.m_bVMirror = 1;
    punch.InsertStamp(stamp, -1);
    // Turned last, so that the figure and the stamp are both stored in their turned state, with
    // coordinates that no longer lie along the axes.
    punch.Rotate(10, 20, 30);

    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        SCOPED_TRACE(medium == Medium::Memory ? "memory" : "design file");
        const Bytes bytes = StorePunch(medium, punch);
        CEmbPunch read;
        LoadPunch(medium, read, bytes);
        EXPECT_TRUE(read.GetAttributes() == punch.GetAttributes());
        EXPECT_EQ(read.GetBlockKind(), REGION_PIPE);
        EXPECT_EQ(read.GetColor(), 31u);
        ASSERT_EQ(read.GetStampCount(), 1);
        EXPECT_TRUE(read.GetStamp(0) == punch.GetStamp(0));
        EXPECT_EQ(*read.GetShapeRect(), *punch.GetShapeRect());
        EXPECT_EQ(read.GetPointCount(), punch.GetPointCount());
        // Storing the object again compares the whole record, including values that the checks
        // above do not look at.
        EXPECT_EQ(StorePunch(medium, read), bytes) << "stored again the same";
    }
}

TEST_F(PunchArchiveTest, OldBlockTypesAreNormalisedFromFilesButNotFromTheClipboard) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 2, 20, 10)}));
    CSewFig figure = FigureOf({RunSegment({{0, 0}, {0, 10}}), BlockSegment({{0, 0}, {20, 0}}, {{0, 10}, {20, 10}}, 25, SewFigBlock22),
                               BlockSegment({{20, 0}, {40, 0}}, {{20, 10}, {40, 10}}, 25, SewFigBlock11),
                               BlockSegment({{40, 10}, {60, 10}}, {{40, 0}, {60, 0}}, 25, SewFigBlock21)});
    punch.SetFigure(figure);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        // A fresh object for each medium. The three blocks have types 5, 2 and 4 in this order;
        // from memory they come back as they are, from a file they all become 3.
        CEmbPunch read;
        LoadPunch(medium, read, StorePunch(medium, punch));
        std::vector<int> types;
        for (int i = 0; i < read.GetFigure().GetSize(); ++i)
            types.push_back(read.GetFigure().GetAt(i).GetType());
        if (medium == Medium::Memory)
            EXPECT_EQ(types, (std::vector<int>{1, 5, 2, 4}));
        else
            EXPECT_EQ(types, (std::vector<int>{1, 3, 3, 3}));
    }
}

TEST_F(PunchArchiveTest, TheClipboardsStampsKeepTheirMirrorsWhateverFileWasReadLast) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 2, 20, 10)}));
    CStampInfo stamp = Stamp(10, 5, 8, 8, 0);
    stamp.m_bHMirror = 1;
    punch.InsertStamp(stamp, -1);
    const Bytes bytes = StorePunch(Medium::Memory, punch);
    // Set after storing, as if an older file had been opened between copy and paste. Files of
    // version 70 have no mirror words, so a reader that followed this number would lose the
    // mirror.
    host.m_nLoadVersion = 70;
    CEmbPunch read;
    LoadPunch(Medium::Memory, read, bytes);
    ASSERT_EQ(read.GetStampCount(), 1);
    EXPECT_EQ(read.GetStamp(0).m_bHMirror, 1);
    EXPECT_EQ(read.GetStamp(0).m_nWidth, 8);
}

TEST_F(PunchArchiveTest, ASatinObjectFromAFileCarriesTheDocumentsPatterns) {
    CEmbPunch punch = Punch(FigureOf({ColumnSegment(0, 0, 2, 20, 10)}));
    CPunchAttributes values;
    values.Get<PunchAttr::TilePat>() = SizedPattern(510);
    values.Get<PunchAttr::Motif1Pat>() = SizedPattern(610);
    values.Get<PunchAttr::Motif2Pat>() = SizedPattern(620);
    // The object's patterns differ from the document's 700 to 702, so the checks below show which
    // of the two came back from the file.
    punch.SetPunchAttributes(values, CPunchAttrSet().Set(PunchAttr::TilePat).Set(PunchAttr::Motif1Pat).Set(PunchAttr::Motif2Pat));
    CEmbPunch read;
    LoadPunch(Medium::Disk, read, StorePunch(Medium::Disk, punch));
    EXPECT_EQ(read.GetTilePat().m_wSize, 700);
    EXPECT_EQ(read.GetMotif1Pat().m_wSize, 701);
    EXPECT_EQ(read.GetMotif2Pat().m_wSize, 702);

    // A motif fill keeps a pattern that is in use or set.
    punch.SetBlockKind(REGION_MOTIF);
    // The same object is loaded again, so each load must replace the patterns of the one before:
    // the tile pattern is 700 here and 510 after the next load, when the programmable fill uses
    // its own.
    LoadPunch(Medium::Disk, read, StorePunch(Medium::Disk, punch));
    EXPECT_EQ(read.GetMotif1Pat().m_wSize, 610);
    EXPECT_EQ(read.GetTilePat().m_wSize, 700);
    punch.SetBlockKind(REGION_PROG);
    LoadPunch(Medium::Disk, read, StorePunch(Medium::Disk, punch));
    EXPECT_EQ(read.GetTilePat().m_wSize, 510);
}

TEST_F(PunchArchiveTest, OldSaveVersionsWriteTheNewestRecordWithOldFigureColours) {
    host.m_nLanguage = 0;
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {100, 0}})}));
    const Bytes newest = StorePunch(Medium::Disk, punch);
    host.m_nSaveVersion = 40;
    const Bytes old = StorePunch(Medium::Disk, punch);
    // The old figure form stores plain points: 14 bytes less for the two anchors' handles and
    // flags, and no side 2; everything after the figure is the same.
    EXPECT_EQ(newest.size() - old.size(), 2 * 10 + 2u);
    // The newest form has 14 bytes for a point against 4, which is 20 bytes for two points, and 2
    // more for the count of the second side. The 52 entries alone take 104 bytes in a file, so the
    // last 100 bytes lie wholly behind the figure.
    EXPECT_TRUE(std::equal(old.end() - 100, old.end(), newest.end() - 100));
}

TEST_F(PunchArchiveTest, EveryTruncationRaisesTheArchiveExceptionAndLeavesTheObject) {
    CEmbPunch punch = Punch(FigureOf({RunSegment({{0, 0}, {50, 0}}), ColumnSegment(50, 0, 2, 30, 20)}));
    punch.InsertStamp(Stamp(60, 10, 20, 10, 45), -1);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = StorePunch(medium, punch);
        // Tries each length from an empty archive to one byte short of the record, so the cut
        // falls at least once in every field and also in the middle of words.
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(std::to_string(length) + (medium == Medium::Memory ? " memory" : " file"));
            // The target starts with one segment, no stamp and colour 25, while the record holds
            // two segments and a stamp. A load that changed the object before the whole record was
            // read would show up in the checks below.
            CEmbPunch read = Punch(FigureOf({RunSegment({{5, 5}, {9, 9}})}));
            EXPECT_THROW(LoadPunch(medium, read, Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))),
                         CArchiveException);
            EXPECT_EQ(read.GetFigure().GetSize(), 1);
            EXPECT_EQ(read.GetStampCount(), 0);
            EXPECT_EQ(*read.GetShapeRect(), CRect(5, 5, 9, 9));
            EXPECT_EQ(read.GetColor(), 25u);
        }
    }
}

TEST_F(PunchArchiveTest, HostileCountsAreRefusedBeforeAnythingIsMade) {
    host.m_nLoadVersion = 90;
    struct Case {
        const char* name;
        Bytes tail; // after entry 52
    };
    // 0xFFFF read as a signed count is -1. The second row claims 30000 stamps with three words
    // behind it, so the count has to be checked against the bytes that are left.
    const Case cases[] = {
        {"a negative stamp count", testsupport::Words({0xFFFF})},
        {"a stamp count beyond the bytes left", testsupport::Words({30000, 1, 2, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without stamps, so the record stops right after entry 52 and the first word of the
        // tail is read as the stamp count.
        Bytes bytes = HandRecord(90, Range({{1, 52}}), false, false);
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        CEmbPunch read = Punch(FigureOf({RunSegment({{5, 5}, {9, 9}})}));
        EXPECT_THROW(LoadPunch(Medium::Disk, read, bytes), CArchiveException);
        EXPECT_EQ(read.GetStampCount(), 0);
    }
    // A figure without segments, or with a segment of an unknown kind.
    Record empty;
    // A count of 0 segments directly after the base part is refused, so a figure read from an
    // archive has at least one segment.
    empty.Base(CRect(), CRect()).Raw(testsupport::Words({0}));
    CEmbPunch read;
    EXPECT_THROW(LoadPunch(Medium::Disk, read, empty.bytes()), CArchiveException);
    Bytes unknown = HandRecord(90, Range({{1, 52}}), true, false);
    // The base part takes 40 bytes and the segment count 2. The class tag takes 16: three words
    // for the new-class mark, the schema and the name length, then the ten letters of CSewFigSeg.
    // Byte 58 is thus the low byte of the type word.
    unknown[40 + 2 + 16] = 9; // the segment's type, after the count and the class tag
    EXPECT_THROW(LoadPunch(Medium::Disk, read, unknown), CArchiveException);
    // The object was made empty and two loads into it have failed, so it must still have no
    // segments.
    EXPECT_EQ(read.GetFigure().GetSize(), 0);
}
