// The letter record of every design-file version and the memory form, and the text record with
// its load fix-ups, in design files and memory archives.
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"

#include "editor/model/lettering/tests/TextSupport.h"

#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace lettertest;
using testsupport::ByteVector;
using testsupport::Medium;

namespace {

// Bytes of a record built by hand.
struct Record {
    // Bytes in the order the calls append them. Each method returns the record itself, so a layout
    // can be written as one chain.
    ByteVector bytes;
    Record& Word(int v) {
        testsupport::PutWord(bytes, v);
        return *this;
    }
    // Writes four bytes, lowest first: 0x7FFFFFFF becomes FF FF FF 7F. The cast to unsigned lets
    // negative values shift without sign bits entering.
    Record& Int(int v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE((unsigned(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Stores the float's bit pattern, not its value: 1.0f has the bits 0x3F800000 and is written
    // as 00 00 80 3F. The memcpy takes the bits without breaking the aliasing rules.
    Record& Float(float v) {
        int bits = 0;
        std::memcpy(&bits, &v, 4);
        return Int(bits);
    }
    Record& Append(const ByteVector& more) {
        testsupport::Append(bytes, more);
        return *this;
    }
};

// A design whose thread list, pattern tables and fonts the records name.
struct RecordDesign : Design {
    // Disk records name threads and patterns by position, so the order of these tables matters:
    // thread 1 is colour 22, tile pattern 1 has size 222 and motif 0 has size 333.
    RecordDesign() {
        fake.m_Threads = {11, 22};
        for (WORD size : {111, 222}) {
            CTilePat pattern;
            pattern.m_wSize = size;
            fake.m_TilePats.Add(pattern);
        }
        CTilePat motif;
        motif.m_wSize = 333;
        fake.m_MotifPats.Add(motif);
        fonts.m_Shapes[{1, 'A'}] = ShapeH();
        fonts.m_Shapes[{1, 'H'}] = ShapeH();
        // Font 5 gets a different shape from font 1, so that a letter which fell back to it can be
        // told by its right edge.
        fonts.m_Shapes[{5, 'A'}] = ShapeI();
    }
    // Returns the step that attaches this design's services to an archive. They are captured by
    // value, but they point to the fakes, so the design must stay alive while the archive is used.
    std::function<void(CArchive&)> Prepare() const {
        const CDesignServices s = services;
        return [s](CArchive& ar) { CDesignServices::Of(ar) = s; };
    }
    // Each call sets up its own archive, so class tags and object numbers start afresh and the
    // bytes of two stores can be compared.
    template <class T> ByteVector Store(Medium medium, T& object) const {
        return testsupport::ArchiveBytes(medium, Prepare()).StoreObject(object);
    }
    // Lets a CArchiveException from the object's reading through to the caller; the tests of
    // refused records depend on that.
    template <class T> void Load(Medium medium, T& object, const ByteVector& bytes) const {
        testsupport::ArchiveBytes(medium, Prepare()).LoadObject(object, bytes);
    }
    // The full form of a pattern, as a memory record carries it. A disk record has a one-word
    // position in the design's table in the same place.
    ByteVector PatternBytes(WORD size) const {
        CTilePat pattern;
        pattern.m_wSize = size;
        return testsupport::ArchiveBytes(Medium::Memory, Prepare()).StoreObject(pattern);
    }
};

// ---- The letter record, field by field.

enum class Kind { Code, U16, S16, Float, FontId, RegionColor, LineColor, TilePat, MotifPat };

// One field of the letter record. The same table drives both the writing of records by hand and
// the check of what was read, so a row added or moved changes both sides together.
struct FieldRow {
    int number;
    // Reads the member as a double, so one comparison serves flags, words and floats; 16-bit
    // numbers and quarters are exact in it.
    std::function<double(const CLetter&)> value;
    // Decides how the field is written by hand and which value is expected back, above all whether
    // its word is read signed or unsigned.
    Kind kind;
    int from; // the first version that holds the field
    // The value the letter must have after loading a version that does not hold the field.
    double fallback;
};

// Builds a row from a member's name. The lambda captures nothing, so the table can live at file
// scope.
#define ROW(n, member, kind, from, fallback)                                                                 \
    {                                                                                                        \
        n, [](const CLetter& l) { return double(l.member); }, Kind::kind, from, fallback                     \
    }
// Packs a pattern's m_wSize and its GetSize into one number. With GetSize 0 the number is m_wSize
// itself, such as 222, and any leftover elements would raise it.
#define PATTERN_ROW(n, member, kind, from, fallback)                                                         \
    {                                                                                                        \
        n, [](const CLetter& l) { return double(l.member.m_wSize) + 0.5 * l.member.GetSize(); }, Kind::kind, \
            from, fallback                                                                                   \
    }
// The table of fields and versions, as the record's description gives it; the line colour's
// fallback (the chart's colour nearest to black) is 0 in the fake's empty chart.
const std::vector<FieldRow> kLetterFieldRows = {
    ROW(1, m_Code, Code, 10, 0),
    ROW(2, m_FontID, FontId, 10, 0),
    ROW(3, m_Size, Float, 10, 0),
    ROW(4, m_Scale, Float, 90, 1.0),
    ROW(5, m_ShiftX, Float, 10, 0),
    ROW(6, m_ShiftY, Float, 10, 0),
    ROW(7, m_Angle, Float, 10, 0),
    ROW(8, m_RegionDensity, S16, 10, 0),
    ROW(9, m_RegionColor, RegionColor, 10, 0),
    ROW(10, m_RegionKind, U16, 20, 0),
    ROW(11, m_RegionFillFrequency, S16, 20, 30),
    ROW(12, m_RegionFillPitch, S16, 20, 40),
    ROW(13, m_RegionFillTurningType, U16, 60, 0),
    ROW(14, m_RegionHalfStitch, U16, 60, 0),
    ROW(15, m_RegionUndersew, U16, 70, 0),
    ROW(16, m_RegionUndersewType, S16, 70, 0),
    ROW(17, m_RegionUndersewDens, S16, 80, 1),
    PATTERN_ROW(18, m_RegionTilePat, TilePat, 20, 750),
    ROW(19, m_RegionTileWidth, S16, 20, 75),
    ROW(20, m_RegionTileHeight, S16, 20, 75),
    ROW(21, m_RegionTileOffsetDir, S16, 20, 0),
    ROW(22, m_RegionTileRowOffset, S16, 20, 0),
    ROW(23, m_RegionTileColumnOffset, S16, 20, 0),
    ROW(24, m_RegionTileDir, S16, 20, 0),
    ROW(25, m_RegionTileUseStepPitchFrequency, U16, 60, 0),
    ROW(26, m_RegionSew, S16, 40, 1),
    ROW(27, m_LineSew, S16, 40, 0),
    ROW(28, m_LineKind, S16, 40, 1),
    ROW(29, m_LineColor, LineColor, 40, 0),
    ROW(30, m_LineZigzagWidth, S16, 40, 20),
    ROW(31, m_LineZigzagDensity, S16, 40, 45),
    ROW(32, m_LineHalfStitch, U16, 60, 0),
    ROW(33, m_LineUndersew, U16, 70, 0),
    ROW(34, m_LineZigzagSharpCornerType, U16, 70, 0),
    ROW(35, m_LineRunPitch, S16, 40, 20),
    ROW(36, m_LineRunTime, S16, 40, 1),
    ROW(37, m_LineTriplePitch, S16, 70, 20),
    PATTERN_ROW(38, m_LineMotifPat, MotifPat, 40, 500),
    ROW(39, m_LineMotifWidth, S16, 40, 50),
    ROW(40, m_LineMotifHeight, S16, 40, 50),
    ROW(41, m_LineMotifHArrange, S16, 40, 0),
    ROW(42, m_LineMotifVArrange, S16, 40, 0),
    ROW(43, m_LineMotifOffset, S16, 90, 0),
    ROW(44, m_LineMotifInterval, S16, 70, 0),
    ROW(45, m_LineMotifRunPitch, S16, 60, 100),
    ROW(46, m_LineMotifStartEnd, S16, 90, 0),
    ROW(47, m_LineEV, S16, 60, 0),
    ROW(48, m_LineEVInterval, S16, 60, 50),
    ROW(49, m_LineEVStroke, S16, 60, 25),
    ROW(50, m_LineEVPitch, S16, 60, 20),
    ROW(51, m_LineEVRunTime, S16, 60, 1),
    ROW(52, m_LineEVStrokeTime, S16, 60, 1),
    ROW(53, m_LineEVArrange, S16, 60, 0),
    ROW(54, m_LineStemWidth, S16, 90, 20),
    ROW(55, m_LineStemSpace, S16, 90, 15),
    ROW(56, m_LineStemAngle, S16, 90, 45),
    ROW(57, m_LineStemType, S16, 90, 1),
    ROW(58, m_LineStemStartEnd, S16, 90, 0),
    ROW(59, m_LineCandleDensity, S16, 90, 1),
    ROW(60, m_LineCandleSize, S16, 90, 50),
    ROW(61, m_LineCandleSpace, S16, 90, 10),
    ROW(62, m_LineCandleStartEnd, S16, 90, 0),
    ROW(63, m_RegionPullCompensation, S16, 40, 0),
};
#undef ROW
#undef PATTERN_ROW

// One layout of the letter record to test. The version counts for disk records, since a memory
// record has one full form.
struct VersionCase {
    const char* name;
    int version;
    // Sets the program's language, which changes how the machine colours of version 40 are
    // understood.
    bool japanese;
    Medium medium;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

// The fields a version holds: the branches of the record (20 to 30, 40, 50 to 56, ...).
bool VersionHolds(const VersionCase& c, int from) {
    // A memory record carries the whole table of fields, whatever version the design was read
    // from.
    if (c.medium == Medium::Memory)
        return true;
    // Fields stay in the record once introduced: version 50 has those from 10 to 40 but none from
    // 60 on.
    return from <= c.version;
}

// A letter record of the version as built by hand: every field stored as a word gets 0x8000 +
// its number, so that the sign extension shows; floats their number + 0.25; colours and patterns
// name the second thread or pattern (older files: machine colours 7 and 9).
Record HandLetterRecord(const RecordDesign& design, const VersionCase& c, WORD code = 'A', int font = 1,
                        float angle = 7.25f) {
    // Disk files up to version 40 hold machine colour numbers; later ones and memory records hold
    // positions in the thread list. LetterRecordVersions repeats this condition and must agree
    // with it.
    const bool machineColors = c.medium != Medium::Memory && c.version <= 40;
    Record record;
    // Fields are written in table order with no names or lengths between them, so the order of the
    // rows is the layout of the record.
    for (const FieldRow& row : kLetterFieldRows) {
        if (!VersionHolds(c, row.from))
            continue;
        switch (row.kind) {
        case Kind::Code:
            record.Word(code);
            break;
        case Kind::FontId:
            // Callers pass 0xFFFF here for a TrueType letter, which is -1 as a signed word.
            record.Word(font);
            break;
        case Kind::Float:
            // Row 7 is the angle, the one float a caller can choose. Its default 7.25 equals the
            // row's number + 0.25, so the general expectation for floats covers it too.
            record.Float(row.number == 7 ? angle : float(row.number) + 0.25f);
            break;
        case Kind::RegionColor:
            record.Word(machineColors ? 7 : 1);
            break;
        case Kind::LineColor:
            // Position 0 is thread 11, while the region's position 1 is thread 22, so reading the
            // two colours the wrong way round would show.
            record.Word(machineColors ? 9 : 0);
            break;
        case Kind::TilePat:
            // A memory record carries the pattern itself, here of size 444, which is in no table
            // of the design.
            if (c.medium == Medium::Memory)
                record.Append(design.PatternBytes(444));
            else
                record.Word(1);
            break;
        case Kind::MotifPat:
            if (c.medium == Medium::Memory)
                record.Append(design.PatternBytes(555));
            else
                record.Word(0);
            break;
        default:
            // Sets the top bit so that signed and unsigned reading differ: row 26 writes 0x801A,
            // which is 32794 unsigned and -32742 signed.
            record.Word(0x8000 | row.number);
            break;
        }
    }
    // A version 10 disk record ends with a sewing object after its fields, so an empty one is
    // appended for the reader to consume.
    if (c.version == 10 && c.medium != Medium::Memory) {
        CMorvSew empty;
        record.Append(design.Store(c.medium, empty));
    }
    return record;
}

class LetterRecordVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(LetterRecordVersions, EveryFieldReadOrGivenItsValue) {
    const VersionCase& c = GetParam();
    RecordDesign design;
    design.fake.m_nLoadVersion = c.medium == Medium::Memory ? 90 : c.version;
    design.fake.m_nLanguage = c.japanese ? IDesignApplication::LanguageJapanese : 0;
    const bool machineColors = c.medium != Medium::Memory && c.version <= 40;
    const Record record = HandLetterRecord(design, c);
    CLetter letter;
    design.Load(c.medium, letter, record.bytes);

    // On disk up to version 80 the letter must come back with its region sewn and its line not,
    // even where the record holds other values for these flags.
    const bool regionOnly = c.medium != Medium::Memory && c.version <= 80;
    for (const FieldRow& row : kLetterFieldRows) {
        double expected = row.fallback;
        if (row.number == 31 && c.japanese)
            expected = 40;
        if (VersionHolds(c, row.from)) {
            switch (row.kind) {
            case Kind::Code:
                expected = 'A';
                break;
            case Kind::FontId:
                expected = 1;
                break;
            case Kind::Float:
                expected = row.number + 0.25;
                break;
            // Unsigned fields keep the top bit as part of the value: row 10 gives 0x800A, or
            // 32778.
            case Kind::U16:
                expected = 0x8000 + row.number;
                break;
            // Signed fields come back negative: row 8 was written as 0x8008 and must read as 8 -
            // 32768 = -32760.
            case Kind::S16:
                expected = row.number - 0x8000;
                break;
            case Kind::RegionColor:
                // Machine numbers n are colour 1000 + n in the fake, their Japanese form n + 7.
                expected = !machineColors ? 22 : (c.version == 40 && c.japanese) ? 1014 : 1007;
                break;
            case Kind::LineColor:
                // Machine number 9 gives 1000 + 9 = 1009; in Japanese at version 40 it is first
                // moved to 16 and gives 1016.
                expected = !machineColors ? 11 : (c.version == 40 && c.japanese) ? 1016 : 1009;
                break;
            case Kind::TilePat:
                expected = c.medium == Medium::Memory ? 444 : 222;
                break;
            case Kind::MotifPat:
                expected = c.medium == Medium::Memory ? 555 : 333;
                break;
            }
        }
        if (regionOnly && row.number == 26)
            expected = 1;
        if (regionOnly && row.number == 27)
            expected = 0;
        EXPECT_EQ(row.value(letter), expected) << "field " << row.number;
    }
    EXPECT_EQ(letter.m_OneLetter.m_Right, ShapeH().m_Right); // the shape from font 1 again
    // The sewing of the region is not taken as ready after loading, so it still has to be worked
    // out from the shape.
    EXPECT_FALSE(letter.m_bRegionSewValid);
}

// The cases stand on both sides of the layout changes: 40 and 50 for the move from machine colours
// to list positions, 80 and 90 for the sewing flags that begin to count.
INSTANTIATE_TEST_SUITE_P(Lettering, LetterRecordVersions,
                         ::testing::Values(VersionCase{"V10", 10, false, Medium::Disk},
                                           VersionCase{"V30", 30, false, Medium::Disk},
                                           VersionCase{"V40", 40, false, Medium::Disk},
                                           VersionCase{"V40Japanese", 40, true, Medium::Disk},
                                           VersionCase{"V50", 50, false, Medium::Disk},
                                           VersionCase{"V60", 60, false, Medium::Disk},
                                           VersionCase{"V70", 70, false, Medium::Disk},
                                           VersionCase{"V80", 80, false, Medium::Disk},
                                           VersionCase{"V90", 90, false, Medium::Disk},
                                           VersionCase{"Memory", 90, false, Medium::Memory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LetterRecord, TheCurrentRecordIs136BytesAndReadsBackWhole) {
    RecordDesign design;
    CLetter letter(design.services);
    letter.m_Code = 'A';
    letter.m_FontID = 1;
    letter.m_Size = 250.0f;
    letter.m_Scale = 1.5f;
    letter.m_RegionColor = 22;
    letter.m_LineSew = TRUE;
    letter.m_RegionSew = FALSE;
    letter.m_LineMotifHArrange = 2;
    // Taken from the design's own table, since a disk record stores its position there, 1, and not
    // the pattern.
    letter.m_RegionTilePat = design.fake.m_TilePats[1];
    const ByteVector bytes = design.Store(Medium::Disk, letter);
    // 63 fields: five floats of 4 bytes and 58 words of 2 bytes, 20 + 116 = 136.
    EXPECT_EQ(bytes.size(), 136u);
    CLetter back;
    design.Load(Medium::Disk, back, bytes);
    EXPECT_EQ(back.m_Scale, 1.5f);
    EXPECT_EQ(back.m_RegionColor, 22u);
    EXPECT_TRUE(back.m_LineSew);
    EXPECT_FALSE(back.m_RegionSew);
    EXPECT_EQ(back.m_RegionTilePat.m_wSize, 222);
    // Storing the letter just read gives the same bytes, which covers the fields not compared one
    // by one.
    EXPECT_EQ(design.Store(Medium::Disk, back), bytes);
}

TEST(LetterRecord, FontIdOfTrueTypeAndAColourNotInTheThreadList) {
    RecordDesign design;
    CLetter letter(design.services);
    letter.m_FontID = -1;
    letter.m_RegionColor = 77; // not in the list: written as its count
    const ByteVector bytes = design.Store(Medium::Disk, letter);
    // Bytes 2 and 3 are the font id, right after the two-byte code; -1 is written as 0xFFFF.
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0xFF);
    // The colour starts at byte 26: code and font id take 4 bytes, the five floats 20 and the
    // region density 2.
    EXPECT_EQ(bytes[26], 2); // the region colour's index: the list holds two threads
    CLetter back;
    design.Load(Medium::Disk, back, bytes);
    EXPECT_EQ(back.m_FontID, -1);
    // Position 2 lies past the two threads, and reading gives 103 for it: a colour missing from
    // the list does not come back as 77.
    EXPECT_EQ(back.m_RegionColor, 103u);

    // In version 10 the id is a plain number.
    design.fake.m_nLoadVersion = 10;
    Record old;
    // The short layout of version 10: code, font id, size, both shifts, angle, density and colour.
    // No scale stands between the size and the shifts.
    old.Word('A').Word(0xFFFF).Float(100).Float(0).Float(0).Float(0).Word(45).Word(1);
    CMorvSew empty;
    old.Append(design.Store(Medium::Disk, empty));
    CLetter ancient;
    design.Load(Medium::Disk, ancient, old.bytes);
    // The same word 0xFFFF that later versions read as -1 is read here without a sign.
    EXPECT_EQ(ancient.m_FontID, 65535);
}

TEST(LetterRecord, AMemoryRecordKeepsItsSewingWhateverDesignWasRead) {
    RecordDesign design;
    // The design counts as version 80, for which a disk load sets region sewing on and line sewing
    // off. The letter has both the other way round, so each flag tells which rule was applied.
    design.fake.m_nLoadVersion = 80;
    CLetter letter(design.services);
    letter.m_Code = 'A';
    letter.m_FontID = 1;
    letter.m_Size = 100.0f;
    letter.m_LineSew = TRUE;
    letter.m_RegionSew = FALSE;
    for (const Medium medium : {Medium::Memory, Medium::Disk}) {
        CLetter back;
        design.Load(medium, back, design.Store(medium, letter));
        // The memory record keeps the line sewing of the letter, while the disk record loses it to
        // the rule for version 80.
        EXPECT_EQ(back.m_LineSew, medium == Medium::Memory) << medium;
        EXPECT_EQ(back.m_RegionSew, medium == Medium::Disk) << medium;
    }
}

TEST(LetterRecord, ShiftJisCodesOfFonts500To599BeforeVersion70) {
    // 0x82A0 is the Shift-JIS code of the hiragana letter a, U+3042. Version 50 converts it for
    // font 520, and version 70 takes the same word as it stands.
    for (const auto& [version, code] : {std::pair{50, WORD(0x3042)}, std::pair{70, WORD(0x82A0)}}) {
        RecordDesign design;
        design.fake.m_nLoadVersion = version;
        CLetter letter;
        design.Load(
            Medium::Disk, letter,
            HandLetterRecord(design, VersionCase{"", version, false, Medium::Disk}, 0x82A0, 520).bytes);
        EXPECT_EQ(letter.m_Code, code) << version;
    }
}

TEST(LetterRecord, AMissingFontIsReadAsItsFallbackWithTheWarnings) {
    // Id stored with the letter; the design has shapes for fonts 1 and 5 alone, so 7, 310 and 420
    // count as missing.
    struct Case {
        int font;
        bool fallbackInstalled;
        int readAs;
        // The exact set of warning bits, so that a bit too many fails as well as one too few.
        DWORD warnings;
    };
    // Font 7 falls back to 5 with bit 0x1, 420 to 400 with 0x1000 and 310 to 300 with 0x10000. Bit
    // 0x10 is added where the fallback has no shape either: font 5 once it is erased, and 300 and
    // 400, which are never put in the table.
    for (const Case& c : {Case{7, true, 5, 0x1}, Case{7, false, 5, 0x11}, Case{420, false, 400, 0x1010},
                          Case{310, false, 300, 0x10010}, Case{1, true, 1, 0}}) {
        RecordDesign design;
        if (!c.fallbackInstalled)
            design.fonts.m_Shapes.erase({5, 'A'});
        CLetter letter(design.services);
        letter.m_Code = 'A';
        letter.m_FontID = c.font;
        letter.m_Size = 100.0f;
        CLetter back;
        design.Load(Medium::Disk, back, design.Store(Medium::Disk, letter));
        EXPECT_EQ(back.m_FontID, c.readAs) << c.font;
        EXPECT_EQ(design.fake.GetLoadWarnings(), c.warnings) << c.font;
        // The substitution is noted when the id changed and stays 0 for font 1, which is found.
        EXPECT_EQ(design.fake.GetFontSubstitution(), c.readAs != c.font ? 1u : 0u) << c.font;
    }
}

TEST(LetterRecord, ATruncatedOrNotANumberRecordIsRefused) {
    RecordDesign design;
    CLetter letter(design.services);
    letter.m_Code = 'A';
    letter.m_FontID = 1;
    const ByteVector bytes = design.Store(Medium::Disk, letter);
    // The cuts fall before the first byte, inside the font id, just before the angle and one byte
    // short of the end.
    for (size_t length : {size_t(0), size_t(3), size_t(20), bytes.size() - 1}) {
        CLetter back;
        EXPECT_THROW(design.Load(Medium::Disk, back, ByteVector(bytes.begin(), bytes.begin() + long(length))),
                     CArchiveException)
            << length;
    }
    // The scale no number, or far beyond any design (the fuzz target's letters of size -4e33 laid
    // out at +-2e33 stored boxes that read back otherwise); at the bound it is taken.
    for (const float wildValue : {std::numeric_limits<float>::quiet_NaN(), -4e33f, 1.01e7f, 1e7f}) {
        ByteVector wild = bytes;
        // The scale starts at byte 8, after the code, the font id and the size. The other bytes
        // stay valid, so a refusal can come only from this value.
        std::memcpy(&wild[8], &wildValue, 4);
        CLetter back;
        if (wildValue == 1e7f)
            EXPECT_NO_THROW(design.Load(Medium::Disk, back, wild));
        else
            EXPECT_THROW(design.Load(Medium::Disk, back, wild), CArchiveException) << wildValue;
    }
}

// ---- The text record.

// The design object's record at the identity placement.
Record ObjectPrefix() {
    Record r;
    // Eight words and the six floats below make a prefix of 16 + 24 = 40 bytes, which the text's
    // own fields follow directly.
    for (int v : {0, 0, 100, 100, 0, 0, 100, 100})
        r.Word(v);
    for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        r.Float(v);
    return r;
}

// The letters as an array record of hand-built letter records of the version.
Record& AppendLetters(Record& r, const RecordDesign& design, int version,
                      const std::vector<std::pair<WORD, float>>& codesAndAngles) {
    // The number of letters comes first as a word, then for each letter a class tag and its
    // record.
    r.Word(int(codesAndAngles.size()));
    bool first = true;
    for (const auto& [code, angle] : codesAndAngles) {
        // MFC names a class in full at its first object and refers back to it afterwards: 0x8000
        // marks such a reference and 1 is the class's number in the archive. That number holds
        // only if CLetter is the first class stored there.
        r.Append(first ? testsupport::NewClassTag("CLetter") : testsupport::Words({0x8001}));
        first = false;
        r.Append(
            HandLetterRecord(design, VersionCase{"", version, false, Medium::Disk}, code, 1, angle).bytes);
    }
    return r;
}

// An ordinary text of one word, not a name field. Its colour 11 is in the thread list, so it
// survives a disk record; letters other than 'A' and 'H' have no shape in the design for reading
// back.
std::unique_ptr<CEmbNText> WordText(RecordDesign& design, const char* word) {
    CLetterList letters;
    for (const char* c = word; *c; ++c)
        letters.push_back(FontLetter(1, WORD(*c), 200, ShapeH(), 11));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{0}, 1000, 1000,
                                            10, 100, 1, FALSE, 1, 2, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

TEST(TextRecord, AVersion59RecordEndsAfterTheVerticalFlag) {
    RecordDesign design;
    design.fake.m_nLoadVersion = 59;
    Record r = ObjectPrefix();
    r.Word(0).Word(1).Word(0); // no letters, one line start
    // Letter spacing 12, line spacing 150, alignment 2 and a vertical flag of 0; the stamp count
    // that newer versions put next is absent.
    r.Float(12.0f).Float(150.0f).Word(2).Word(0);
    r.Float(123.5f).Float(456.5f); // the ordinary text's base point
    CEmbNText text;
    design.Load(Medium::Disk, text, r.bytes);
    EXPECT_EQ(text.GetBasePointF().x, 123.5f);
    EXPECT_EQ(text.GetBasePointF().y, 456.5f);
    EXPECT_EQ(text.GetTextSpacing(), 12.0f);
    EXPECT_EQ(text.GetAlignment(), 2);
    // What the record lacks takes fixed values: no stamps, name index -1 for no name chosen, no
    // frame, and a frame transform equal to the text's own.
    EXPECT_EQ(text.GetStampCount(), 0);
    EXPECT_EQ(text.GetNameIndex(), -1);
    EXPECT_FALSE(text.IsFrame());
    EXPECT_TRUE(text.GetFrameTrans() == *text.GetTransform());
}

TEST(TextRecord, StampsOfVersion70LackTheirMirrorFlags) {
    for (const int version : {70, 80}) {
        RecordDesign design;
        design.fake.m_nLoadVersion = version;
        Record r = ObjectPrefix();
        // No letters, no line starts, the two spacings, the alignment and the vertical flag: the
        // least that can stand before the stamps.
        r.Word(0).Word(0).Float(0).Float(100).Word(0).Word(0);
        // One stamp with centre (500, 600), the sizes 100 and 120, and angle 30.
        r.Word(1).Word(500).Word(600).Word(100).Word(120).Word(30);
        // The two mirror flags are in the record from version 80 on. Reading them from a version
        // 70 file would take the pattern's position for a flag and shift all that follows.
        if (version >= 80)
            r.Word(1).Word(0);
        r.Word(1); // the second pattern of the design's table
        r.Float(0).Float(0);
        CEmbNText text;
        design.Load(Medium::Disk, text, r.bytes);
        ASSERT_EQ(text.GetStampCount(), 1) << version;
        const CStampInfo& stamp = text.GetStamps()[0];
        EXPECT_EQ(stamp.m_nCenterX, 500);
        EXPECT_EQ(stamp.m_nAngle, 30);
        EXPECT_EQ(stamp.m_bHMirror, version >= 80 ? 1 : 0);
        // Pattern 222 shows that the position after the flags was read from the right place in
        // both versions.
        EXPECT_EQ(stamp.m_TilePat.m_wSize, 222);
    }
}

TEST(TextRecord, TheCornerBlockHoldsTheTopRightCornerTwiceAndAllFourComeBack) {
    RecordDesign design;
    auto text = WordText(design, "A");
    text->SetFrame(TRUE);
    // The order is top left, top right, bottom left, bottom right.
    text->m_FrameCorners = {CPoint(10, 20), CPoint(30, 20), CPoint(10, 40), CPoint(30, 40)};
    const ByteVector bytes = design.Store(Medium::Memory, *text);
    Record block;
    // Eight integers for four points: (10, 20), then (30, 20) twice, then (30, 40). The bottom
    // left corner (10, 40) is not in the block, yet the text read back must have it.
    for (int v : {10, 20, 30, 20, 30, 20, 30, 40})
        block.Int(v);
    // The block is searched for in the whole record, so the test does not depend on where the
    // fields before it end.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), block.bytes.begin(), block.bytes.end()), bytes.end());

    CEmbNText back;
    design.Load(Medium::Memory, back, bytes);
    EXPECT_EQ(back.m_FrameCorners, (std::vector<CPoint>{{10, 20}, {30, 20}, {10, 40}, {30, 40}}));
}

TEST(TextRecord, ANameIndexOfMinusOneAndNames) {
    RecordDesign design;
    auto text = WordText(design, "AB");
    // Without names the index -1 has to survive as a signed word in both media, and must not turn
    // into 65535.
    for (const Medium medium : {Medium::Memory, Medium::Disk}) {
        CEmbNText back;
        design.Load(medium, back, design.Store(medium, *text));
        EXPECT_EQ(back.GetNameIndex(), -1);
        EXPECT_TRUE(back.GetNames().empty());
        EXPECT_EQ(back.GetLetterCount(), 2);
    }
    // An empty name in the middle must keep its place, or index 2 would point past the end; the
    // last name has a letter outside ASCII.
    text->SetNames({u"Anna", u"", u"\u00C9mile"});
    text->SetNameIndex(2);
    CEmbNText named;
    design.Load(Medium::Disk, named, design.Store(Medium::Disk, *text));
    EXPECT_EQ(named.GetNames(), text->GetNames());
    EXPECT_EQ(named.GetNameIndex(), 2);
    EXPECT_EQ(named.GetNameCount(), 3);
}

// Fuzz findings: a plain letter record with a user font's id or TrueType's (the program writes
// such letters as user-font or TrueType letters, which name their font or face) was read without
// a shape; a name drop then made one by the id, so the name field stored its letters' boxes and,
// read back, stored empty ones. The letter's font is gone: it comes back in font 5, and the bytes
// hold from the first store on.
TEST(TextRecord, APlainLetterWithAUserFontOrTrueTypeIdIsReadInFont5AndANameFieldStoresTheSameBytesAgain) {
    // Each pair gives a medium and an id that a plain letter cannot carry: a user font's id for
    // that medium, or -1 for TrueType.
    for (const auto& [medium, font] : {std::pair{Medium::Disk, 16385}, std::pair{Medium::Memory, 600},
                                       std::pair{Medium::Disk, -1}, std::pair{Medium::Memory, -1}}) {
        RecordDesign design;
        // Font 5 needs a shape for the space, the letter's code, or the letter would come back
        // without one and its box would be empty.
        design.fonts.m_Shapes[{5, ' '}] = ShapeI();
        CLetterList letters;
        letters.push_back(FontLetter(1, ' ', 200, ShapeH(), 11));
        // The id is changed after the letter got its shape, so the text can be built and stored
        // although the id does not fit the letter's class.
        letters.back()->m_FontID = font;
        CEmbNText hostile(design.services, std::move(letters), CLineStarts{0}, 100, 512, 10, 100, 0, FALSE, 0,
                          0, TRUE, FALSE, 1, 1);
        hostile.SetNames({u" ", u"AB"});
        hostile.SetNameIndex(0);

        CEmbNText text;
        design.Load(medium, text, design.Store(medium, hostile));
        ASSERT_EQ(text.GetLetterCount(), 1);
        EXPECT_EQ(text.GetLetter(0)->m_FontID, 5) << medium << " " << font;
        EXPECT_FALSE(text.GetLetter(0)->IsUserFontLetter());
        EXPECT_EQ(text.GetLetter(0)->m_OneLetter.m_Right, ShapeI().m_Right);
        EXPECT_EQ(design.fake.GetFontSubstitution(), 1u);
        // The letter has its shape right after loading, so its box is real before a name drop
        // makes the letters anew.
        EXPECT_FALSE(text.GetBoundRect()->IsRectEmpty());

        // What the design-object fuzz target does with a name field before it stores it.
        text.SetNameDropText(&text, 0);
        const ByteVector stored = design.Store(medium, text);
        CEmbNText back;
        design.Load(medium, back, stored);
        EXPECT_EQ(*back.GetBoundRect(), *text.GetBoundRect()) << medium << " " << font;
        // Compares a second store with the first, byte for byte: a letter that gained or lost its
        // shape on the way would change the stored boxes.
        EXPECT_EQ(design.Store(medium, back), stored) << medium << " " << font;
    }
}

// A vertical text of a version-50 file: the prolonged sound mark takes the full-width vertical
// line's shape and turns back by a quarter; the vertical line becomes the sound mark.
TEST(TextRecord, VerticalGlyphsOfVersion50AndOfTheCurrentForm) {
    RecordDesign design;
    // Each code has its own shape, so the right edge tells which glyph was taken whatever m_Code
    // says.
    design.fonts.m_Shapes[{1, 0x30FC}] = ShapeO();
    design.fonts.m_Shapes[{1, 0xFF5C}] = ShapeI();
    for (const int version : {50, 90}) {
        design.fake.m_nLoadVersion = version;
        Record r = ObjectPrefix();
        AppendLetters(r, design, version,
                      {{0x30FC, 0.0f}, {0x30FC, 100.0f}, {0x30FC, -100.0f}, {0xFF5C, 5.0f}});
        r.Word(0).Float(0).Float(100).Word(0).Word(1); // vertical
        // From version 60 on a stamp count follows the vertical flag; here it is 0.
        if (version >= 60)
            r.Word(0);
        // Fields of the newest layout. 0xFFFF is the name index -1 and the word after it an empty
        // name count; the eight integers are the corner block and the six floats an identity frame
        // transform.
        if (version >= 90) {
            r.Word(0).Word(0).Word(0).Word(0xFFFF).Word(0);
            r.Int(0).Int(0).Int(0).Int(0).Word(0).Word(1).Word(1);
            for (int i = 0; i < 8; ++i)
                r.Int(0);
            for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
                r.Float(v);
            r.Word(0);
        }
        // The base point closes the record in both versions, so it comes after the optional parts.
        r.Float(0).Float(0);
        CEmbNText text;
        design.Load(Medium::Disk, text, r.bytes);
        ASSERT_EQ(text.GetLetterCount(), 4);
        if (version == 50) {
            // A quarter turn back, brought into 0 to 360: 0 - 90 gives 270, 100 - 90 gives 10, and
            // -100 - 90 = -190 gives 170.
            const float angles[] = {270.0f, 10.0f, 170.0f};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(text.GetLetter(i)->m_Code, 0x30FC);
                EXPECT_EQ(text.GetLetter(i)->m_OneLetter.m_Right, ShapeI().m_Right) << i;
                EXPECT_EQ(text.GetLetter(i)->m_Angle, angles[i]) << i;
            }
            // The vertical line changes its code to the sound mark but keeps its angle of 5,
            // unlike the three marks before it.
            EXPECT_EQ(text.GetLetter(3)->m_Code, 0x30FC);
            EXPECT_EQ(text.GetLetter(3)->m_Angle, 5.0f);
        } else {
            // In the current form codes and angles stay as stored, and just the two shapes change
            // places.
            EXPECT_EQ(text.GetLetter(0)->m_Code, 0x30FC);
            EXPECT_EQ(text.GetLetter(0)->m_OneLetter.m_Right, ShapeI().m_Right);
            EXPECT_EQ(text.GetLetter(0)->m_Angle, 0.0f);
            EXPECT_EQ(text.GetLetter(3)->m_Code, 0xFF5C);
            EXPECT_EQ(text.GetLetter(3)->m_OneLetter.m_Right, ShapeO().m_Right);
        }
    }
}

TEST(TextRecord, EveryTextClassThroughBothArchives) {
    RecordDesign design;
    std::vector<std::unique_ptr<CEmbNText>> texts;
    texts.push_back(WordText(design, "AHA"));
    CLetterList letters;
    letters.push_back(FontLetter(1, 'A', 120, ShapeH(), 22));
    // Stored through a pointer to the base class, so the checks below also show that the dynamic
    // type survives.
    texts.push_back(std::make_unique<CEmbSText>(design.services, std::move(letters), CLineStarts{}, 50, 60, 5,
                                                100, 0, FALSE));
    texts.back()->RecalcLayout();
    texts.push_back(std::make_unique<CEmbDText>(*WordText(design, "HAH"), 24, 40.0f));
    texts.back()->RecalcLayout();
    CStampInfo stamp;
    // A pattern from the design's table, because the disk form stores the stamp's pattern as a
    // position there.
    stamp.m_TilePat = design.fake.m_TilePats[0];
    stamp.m_nCenterX = 70;
    texts[0]->GetStamps().push_back(stamp);
    texts[0]->SetNames({u"One", u"Two"});
    texts[0]->SetNameIndex(1);
    for (auto& text : texts) {
        for (const Medium medium : {Medium::Memory, Medium::Disk}) {
            const ByteVector bytes = design.Store(medium, *text);
            // Creates an empty object of the same class by its MFC runtime class; the caller owns
            // what CreateObject returns, hence the unique_ptr.
            const std::unique_ptr<CEmbObj> back(
                static_cast<CEmbObj*>(text->GetRuntimeClass()->CreateObject()));
            design.Load(medium, *back, bytes);
            auto& read = static_cast<CEmbNText&>(*back);
            EXPECT_EQ(read.GetRuntimeClass(), text->GetRuntimeClass());
            EXPECT_EQ(read.GetLetterCount(), text->GetLetterCount());
            EXPECT_EQ(read.GetStampCount(), text->GetStampCount());
            EXPECT_EQ(read.GetNames(), text->GetNames());
            EXPECT_EQ(read.GetBasePointF().x, text->GetBasePointF().x);
            for (int i = 0; i < text->GetLetterCount(); ++i) {
                EXPECT_EQ(read.GetLetter(i)->m_LayoutX, text->GetLetter(i)->m_LayoutX) << i;
                EXPECT_EQ(read.GetLetter(i)->m_RegionColor, text->GetLetter(i)->m_RegionColor) << i;
                // The letters must point at the text that was read, as they use it as their owner.
                EXPECT_EQ(read.GetLetter(i)->GetText(), &read);
            }
            EXPECT_EQ(design.Store(medium, read), bytes) << medium;
        }
    }
}

// Every prefix of a small text's record is refused, and the text read into keeps what it had.
TEST(TextRecord, EveryTruncationOfASmallRecordIsRefusedWithoutAHalfBuiltText) {
    RecordDesign design;
    auto source = WordText(design, "H");
    source->SetNames({u"N"});
    for (const Medium medium : {Medium::Memory, Medium::Disk}) {
        const ByteVector bytes = design.Store(medium, *source);
        // The target has two letters and no names, the source one letter and a name, so taking
        // over either from a cut record would show. One target serves for each length in turn, and
        // a change made by one failed load would still be there at the next.
        auto target = WordText(design, "AA");
        // Stops one byte short of the full record, which is the one length that must load.
        for (size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_THROW(
                design.Load(medium, *target, ByteVector(bytes.begin(), bytes.begin() + long(length))),
                CArchiveException)
                << medium << " " << length;
            ASSERT_EQ(target->GetLetterCount(), 2) << length;
            ASSERT_EQ(target->GetBasePointF().x, 1000.0f) << length;
            ASSERT_TRUE(target->GetNames().empty()) << length;
        }
    }
}

TEST(TextRecord, HostileCountsAndFloatsAreRefused) {
    RecordDesign design;
    // No letters and no line starts, so the next field is the letter spacing.
    Record base = ObjectPrefix();
    base.Word(0).Word(0);
    // A letter count beyond the bytes left, a spacing that is no number, a negative name count.
    Record manyLetters = ObjectPrefix();
    // In an MFC count the word 0xFFFF says that a 32-bit count follows, so this record claims
    // 0x7FFFFFFF letters and then ends. It must be refused without first making room for them.
    manyLetters.Word(0xFFFF).Int(0x7FFFFFFF);
    Record nan = base;
    nan.Float(std::numeric_limits<float>::infinity()).Float(100).Word(0).Word(0).Word(0);
    Record names = base;
    // After the spacings, alignment, vertical flag and stamp count come the fields up to name
    // index -1, then the name count 0x8000, which is -32768 as a signed word.
    names.Float(0).Float(100).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0xFFFF).Word(0x8000);
    for (const Record* r : {&manyLetters, &nan, &names}) {
        CEmbNText text;
        EXPECT_THROW(design.Load(Medium::Memory, text, r->bytes), CArchiveException);
    }
    // A whole record whose line spacing lies far beyond any design.
    auto word = WordText(design, "AB");
    ByteVector far = design.Store(Medium::Memory, *word);
    // WordText gives letter spacing 10 and line spacing 100, and these eight bytes find the pair
    // in the record.
    const ByteVector spacings = Record().Float(10).Float(100).bytes;
    const auto at = std::search(far.begin(), far.end(), spacings.begin(), spacings.end());
    ASSERT_NE(at, far.end());
    CEmbNText whole;
    // The untouched bytes load, so the refusal below is due to the changed spacing alone.
    EXPECT_NO_THROW(design.Load(Medium::Memory, whole, far));
    const float wild = -2e33f;
    // Skips the four bytes of the letter spacing and overwrites the line spacing.
    std::memcpy(&*(at + 4), &wild, 4);
    CEmbNText text;
    EXPECT_THROW(design.Load(Medium::Memory, text, far), CArchiveException);
}

// 16-bit counts read signed: a text holds at most 32767 stamps and names, and a record with more
// is refused rather than written with a count that reads back wrong.
TEST(TextRecord, NoMoreStampsOrNamesThanTheCountsHold) {
    RecordDesign design;
    auto text = WordText(design, "A");
    // 32768 is one more than a signed 16-bit count can hold, and SetNames refuses it at once.
    EXPECT_THROW(text->SetNames(std::vector<std::u16string>(32768)), CInvalidArgException);
    text->SetNames(std::vector<std::u16string>(32767));
    // The stamps are resized directly in the list, which checks nothing, so their limit has to be
    // kept when the text is stored.
    text->GetStamps().resize(32768);
    EXPECT_THROW(design.Store(Medium::Memory, *text), CArchiveException);
    // Back to one stamp, so the largest allowed name count of 32767 is tested without the other
    // limit in the way.
    text->GetStamps().resize(1);
    CEmbNText back;
    design.Load(Medium::Memory, back, design.Store(Medium::Memory, *text));
    EXPECT_EQ(back.GetNameCount(), 32767);
}

} // namespace

// A deformed text of a version-89 design: the text part, then the kind and the rate as whole
// percent; the arc is derived from the letters. Saved again it writes the full form.
TEST(TextRecord, ADeformedArcTextOfVersion89HoldsItsRateAsWholePercent) {
    RecordDesign design;
    design.fake.m_nLoadVersion = 89;
    Record r = ObjectPrefix();
    AppendLetters(r, design, 89, {{'H', 0.0f}, {'H', 0.0f}, {'H', 0.0f}});
    r.Word(1).Word(0);                                 // one line start
    r.Float(10).Float(100).Word(1).Word(0).Word(0);   // spacings, centred, horizontal, no stamps
    r.Float(1000).Float(800);                          // the base point
    r.Word(24).Word(35);                               // kind 24 at 35 %
    CEmbDText text;
    design.Load(Medium::Disk, text, r.bytes);
    ASSERT_EQ(text.GetLetterCount(), 3);
    EXPECT_EQ(text.GetDeformKind(), 24);
    EXPECT_EQ(text.GetDeformRate(), 35.0f);
    // Centred: the anchor is the base point, the centre the radius below it.
    const float run = text.GetRunLength(0, FALSE);
    ASSERT_GT(run, 1.0f);
    // The run covers 35 % of the full circle, so run = 0.35 * 2 * pi * radius. A run of 1000 would
    // give a radius of about 454.7.
    EXPECT_NEAR(text.GetArcRadius(), run / (0.35 * 2 * 3.14159265358979), 1e-3);
    EXPECT_NEAR(text.GetArcCenterX(), 1000.0f, 1e-3f);
    EXPECT_NEAR(text.GetArcCenterY(), 800.0f + text.GetArcRadius(), 1e-2f);
    EXPECT_EQ(text.GetArcRotation(), 0.0f);

    // Read as version 92, the stored text comes back in the full form, where the arc's own values
    // are held. They are therefore compared exactly and not within a tolerance.
    design.fake.m_nLoadVersion = 92;
    CEmbDText again;
    design.Load(Medium::Disk, again, design.Store(Medium::Disk, text));
    EXPECT_EQ(again.GetDeformRate(), 35.0f);
    EXPECT_EQ(again.GetArcRadius(), text.GetArcRadius());
    EXPECT_EQ(again.GetArcCenterX(), text.GetArcCenterX());
    EXPECT_EQ(again.GetArcCenterY(), text.GetArcCenterY());
}

// A TrueType letter of an older design that tells how much of its lost height it was asked to
// take into its shift (100 units per step).
class CPathOldGlyphLetter : public CLetter {
    // MFC's serial support lets an archive create this letter from the class name in its tag,
    // which is how the hand-built record below brings it in.
    DECLARE_SERIAL(CPathOldGlyphLetter)
public:
    // Copies the whole letter with its dynamic type, so a clone still answers IsTrueType with
    // TRUE.
    std::unique_ptr<CLetter> Clone() const override { return std::make_unique<CPathOldGlyphLetter>(*this); }
    BOOL IsTrueType() const override { return TRUE; }
    // Leaves a trace of the call in the shift: mode 2 turns 6.25 into 206.25, and mode 0 looks the
    // same as no call.
    void AdjustShiftForOldHeight(int mode) override { m_ShiftY += 100.0f * float(mode); }
};

// Registers the class under its name, without which an archive could not find it when reading the
// tag.
IMPLEMENT_SERIAL(CPathOldGlyphLetter, CLetter, 0)

namespace pathtextrecord {

// A text on a path of an older design file, built by hand: one TrueType letter whose record has
// the shift along 5.25 and across 6.25, then the fit (centred, vAlign, leaned, reversed, offset
// 0.5) without the small-text mark.
TEST(PathTextOldRecord, OlderFilesZeroTheFirstShiftAndHangTrueTypeLettersByTheirLostHeight) {
    struct Case {
        int version;
        int vAlign;
        // Shifts expected after loading; the record holds 5.25 and 6.25 in each case.
        float shiftX, shiftY;
    };
    // The shift along the path is set to zero in version 60 but kept from 69 on. The shift across
    // grows by 100 times vAlign up to version 69, as with 6.25 + 200 = 206.25, and stays at 6.25
    // in version 70.
    const Case cases[] = {
        {60, 0, 0.0f, 6.25f},  {60, 2, 0.0f, 206.25f}, {69, 0, 5.25f, 6.25f},
        {69, 1, 5.25f, 106.25f}, {69, 2, 5.25f, 206.25f}, {70, 2, 5.25f, 6.25f},
    };
    for (const Case& c : cases) {
        RecordDesign design;
        design.fake.m_nLoadVersion = c.version;
        Record r = ObjectPrefix();
        r.Word(1).Append(testsupport::NewClassTag("CPathOldGlyphLetter"));
        // The font id 0xFFFF marks a TrueType letter, and the shifts are the record's usual
        // values, 5 + 0.25 and 6 + 0.25.
        r.Append(HandLetterRecord(design, VersionCase{"", c.version, false, Medium::Disk}, 'A', 0xFFFF).bytes);
        r.Word(0).Float(0).Float(100).Word(0).Word(0); // no line starts, spacing, horizontal
        r.Word(0);                                     // no stamps
        r.Word(1).Word(c.vAlign).Word(0).Word(1).Float(0.5f);
        // The small-text mark is in the record from version 70 on, so the older cases end with the
        // offset.
        if (c.version >= 70)
            r.Word(0);
        CEmbAText text;
        design.Load(Medium::Disk, text, r.bytes);
        ASSERT_EQ(text.GetLetterCount(), 1) << c.version;
        EXPECT_EQ(text.GetVAlign(), c.vAlign);
        EXPECT_TRUE(text.IsReverse());
        EXPECT_FLOAT_EQ(text.GetOffset(), 0.5f);
        EXPECT_FLOAT_EQ(text.GetLetter(0)->m_ShiftX, c.shiftX) << c.version << " " << c.vAlign;
        EXPECT_FLOAT_EQ(text.GetLetter(0)->m_ShiftY, c.shiftY) << c.version << " " << c.vAlign;
    }
}

} // namespace pathtextrecord
