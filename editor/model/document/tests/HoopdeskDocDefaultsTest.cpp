/*
 * Checks how a document gets its default sewing attributes: built-in values first, then the
 * profile, then numbered sets read from text files. Every test runs once for each of two language
 * editions, whose densities, letter size and font type differ. The fixture gives each test
 * temporary user and installation folders and makes the document on first use, so profile entries
 * and set files meant for its start must be written before that. Later loads go into the same
 * document, and values from an earlier load stay unless a set names their keys.
 */
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const AttrSetKey& Key(const char* name) {
    const AttrSetKey* key = FindAttrSetKey(name);
    // An unknown name throws, so a misspelt key fails its test instead of dereferencing null.
    if (!key)
        throw std::invalid_argument(name);
    return *key;
}

// The pattern expected from the text "1,2,1,2,0,0,100,100,0,0" when x is 100: one piece with a
// line from (0, 0) to (100, 100). Only the size differs between the kinds of pattern.
CTilePat OnePiece(WORD size, int x) {
    CTilePat pattern;
    pattern.m_wSize = size;
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(x, x));
    CPatData piece(PolyTypeArea2, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// A document in the edition of the test's language, with the user's and the installation's
// folders of its own.
struct DefaultsFixture : ::testing::TestWithParam<int> {
    DefaultsFixture() {
        fs::create_directories(user / "Settings");
        fs::create_directories(install / "Settings");
        colData.InitColorDB_Glyphwright();
        host.m_strUserDataFolder = CString(user.string());
        host.m_strInstallFolder = CString(install.string());
        // The name under which set 0 is found; it comes from the string resources and not from a
        // set file.
        host.m_Strings[CHoopdeskDoc::IDS_DEFAULT_SET_NAME] = "Standard";
    }
    ~DefaultsFixture() override {
        // The document goes before its services. Left to the members' own destruction, which runs
        // in reverse order, the windowless services would go first and the document would outlive
        // them.
        doc.reset();
        fs::remove_all(root);
    }
    bool Japanese() const { return GetParam() == kJapaneseLanguageID; }
    CHoopdeskDoc& Doc() {
        // Made on the first call, with the profile as it stands then; a profile entry written
        // later is not seen by this load.
        if (!doc) {
            doc = std::make_unique<CHoopdeskDoc>();
            windowless = std::make_unique<CWindowlessServices>(*doc, GetParam(), colData);
            doc->SetDocServices(host);
            doc->SetDesignServices(windowless->Services());
            doc->LoadProfileDefaults();
        }
        return *doc;
    }
    // Goes through Doc(), so the first number asked for also makes the document and loads its
    // profile defaults.
    int Number(const char* key) { return Doc().GetDefaultSewNumber(Key(key)); }
    void WriteUserSets(const std::string& text) {
        // Replaces the whole file. The temporary stream is closed at the end of the statement, so
        // the text is on disk before a load reads it, and binary mode keeps the line ends as
        // given.
        std::ofstream(user / "Settings" / "sastu.txt", std::ios::binary) << text;
    }
    // Set 1, named "Mine", holding the lines, read into the document.
    void Load(const std::string& lines) {
        // The layout of a set file: the number of sets, a line with index and name for each, then
        // a section per set headed by its index in angle brackets. This head ends its lines with
        // CR LF while the tests' own lines end with LF, so both are read.
        WriteUserSets("1\r\n1,Mine\r\n<1>\r\n" + lines);
        Doc().LoadDefaultSewAttrs(1);
    }

    // The process id keeps test programs running side by side apart. Tests within one process
    // share the path, which is why the destructor removes the folder. The two folders below are
    // built from this member and must stay declared after it.
    const fs::path root = fs::temp_directory_path() / ("hoopdesk-defaults-" + std::to_string(::getpid()));
    const fs::path user = root / "user";
    const fs::path install = root / "install";
    CColData colData;
    CWindowlessDocServices host;
    std::unique_ptr<CHoopdeskDoc> doc;
    std::unique_ptr<CWindowlessServices> windowless;
};

INSTANTIATE_TEST_SUITE_P(Editions, DefaultsFixture, ::testing::Values(1033, kJapaneseLanguageID));

} // namespace

TEST_P(DefaultsFixture, BuiltInDefaultsOfTheEdition) {
    // Line and block densities are 40 or 45 by edition; letter regions are 5 higher in both.
    const int density = Japanese() ? 40 : 45, letterDensity = Japanese() ? 45 : 50;
    const struct {
        const char* key;
        int value;
    } cases[] = {
        {"PathLineZigzagDensity10_mm", density},
        {"PathRegionDensity10_mm", density},
        {"PunchBlockDensity10_mm", density},
        {"TextLineZigzagDensity10_mm", density},
        {"TextRegionDensity10_mm", letterDensity},
        {"MonogramRegionDensity10_mm", letterDensity},
        {"TextRegionFillTurningType", 0},
        {"PathRegionFillTurningType", 1},
        {"PunchBlockFillTurningType", 1},
        {"PathLineRunTime", 1},
        {"PathRegionCrossTime", 2},
        {"PunchBlockUseMotif1", 1},
        {"PathRegionStipplingMotifInterval10_mm", 50},
        {"TextLineConnectionPointType", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Number(c.key), c.value) << c.key;
    CHoopdeskDoc& d = Doc();
    EXPECT_TRUE(d.m_PathSewing.m_bLineSew && d.m_PathSewing.m_bRegionSew);
    EXPECT_EQ(d.m_PathSewing.m_LineKind, LINE_ZIGZAG);
    EXPECT_EQ(d.m_PathSewing.m_RegionKind, REGION_FILL);
    EXPECT_EQ(d.m_PunchSewing.m_BlockKind, REGION_SATIN);
    // The built-in gradation is typical pattern 1, built here on the spot for the comparison.
    EXPECT_TRUE(d.DefaultSewGradation() == [] {
        CGradPat typical;
        typical.SetTypicalPattern(1);
        return typical;
    }());
    EXPECT_TRUE(d.DefaultSewWordList(Key("PunchBlockFeatherBotPat")) == CFeatherPat(0));
    EXPECT_EQ(d.m_TextDefaults.m_nLetterSize[0], Japanese() ? 150 : 100);
    EXPECT_EQ(d.m_TextDefaults.m_nLetterSize[2], 300);
    EXPECT_EQ(d.m_TextDefaults.m_nFontType[0], Japanese() ? 500 : 0);
    EXPECT_EQ(d.m_TextDefaults.m_nFontType[1], 300);
    EXPECT_EQ(d.m_TextLogFont.lfWeight, 400);
}

TEST_P(DefaultsFixture, FontTypesComeFromTheProfile) {
    // Written before the first Doc() call, because the document reads the profile while it is
    // being made. Index 1 has no entry here and keeps its 300.
    host.WriteProfileInt("Hoopdesk", "FontType", 12);
    host.WriteProfileInt("Hoopdesk", "MonogramFontType", 405);
    EXPECT_EQ(Doc().m_TextDefaults.m_nFontType[0], 12);
    EXPECT_EQ(Doc().m_TextDefaults.m_nFontType[1], 300);
    EXPECT_EQ(Doc().m_TextDefaults.m_nFontType[2], 405);
}

TEST_P(DefaultsFixture, RunTimesAboveFiveAreFive) {
    // Three run times are cut to 5, from 9, 7 and 6. The EV run time has no such limit and keeps
    // its 9.
    Load("PathLineRunTime=9\nTextLineRunTime=7\nMonogramLineRunTime=6\nPathLineEVRunTime=9\n");
    EXPECT_EQ(Number("PathLineRunTime"), 5);
    EXPECT_EQ(Number("TextLineRunTime"), 5);
    EXPECT_EQ(Number("MonogramLineRunTime"), 5);
    EXPECT_EQ(Number("PathLineEVRunTime"), 9);
    // The limit works upwards only: -2 is taken as it is.
    Load("PathLineRunTime=-2\n");
    EXPECT_EQ(Number("PathLineRunTime"), -2);
}

// Each edition reads its own density of a "_J" pair, whatever the order; inch keys never.
TEST_P(DefaultsFixture, DensityPairs) {
    // The same pair in both orders, so a reader that simply let the last line win would fail one
    // of them in either edition.
    for (const char* set :
         {"PathRegionDensity10_mm=40\nPathRegionDensity10_mm_J=35\nPathRegionDensity_inch=200\n",
          "PathRegionDensity10_mm_J=35\nPathRegionDensity_inch_J=200\nPathRegionDensity10_mm=40\n"}) {
        Load(set);
        EXPECT_EQ(Number("PathRegionDensity10_mm"), Japanese() ? 35 : 40) << set;
    }
    // Half a pair is enough only for its own edition. The Japanese one ignores the plain 61 and
    // keeps its built-in 45, and takes 62 from the _J key; the other takes 61 and keeps 50. The
    // inch pitch leaves the millimetre value at its built-in 20.
    Load("TextRegionDensity10_mm=61\nMonogramRegionDensity10_mm_J=62\nPathLineRunPitch100_inch=3\n");
    EXPECT_EQ(Number("TextRegionDensity10_mm"), Japanese() ? 45 : 61);
    EXPECT_EQ(Number("MonogramRegionDensity10_mm"), Japanese() ? 62 : 50);
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 20);
}

// The plain undersew type and its "V8" twin write one value: the later line wins.
TEST_P(DefaultsFixture, UndersewTypeTwins) {
    for (const char* prefix : {"PunchBlock", "TextRegion", "MonogramRegion"}) {
        const std::string plain = std::string(prefix) + "UndersewType";
        // Both orders are loaded into one document, so the second load also has to overwrite the 2
        // left by the first.
        Load(plain + "=1\n" + plain + "V8=2\n");
        EXPECT_EQ(Number(plain.c_str()), 2) << prefix;
        Load(plain + "V8=2\n" + plain + "=1\n");
        EXPECT_EQ(Number(plain.c_str()), 1) << prefix;
    }
}

// Keys a set does not name keep their values, and nothing but a known key changes anything.
TEST_P(DefaultsFixture, ASetChangesOnlyTheKeysItNames) {
    CHoopdeskDoc& d = Doc();
    // Copies and not references, since the load below writes into the very members they are
    // compared with.
    const CPathSewing path = d.m_PathSewing;
    const CPunchAttributes punch = d.m_PunchSewing.m_Attr;
    const int textPitch = Number("TextLineRunPitch10_mm");
    // Only the first line may act. After it come a key behind a slash, an empty line, an unknown
    // key, a key without a value, a key in lower case and a near miss of a real name. Keys are
    // matched by case: the lower-case 7 comes later and must not replace the 33.
    Load("PathLineRunPitch10_mm=33\n/PathLineRunTime=4\n\nNoSuchKey=3\nPathLineTriplePitch10_mm\n"
         "pathlinerunpitch10_mm=7\nPunchBlockUseMotif2Pat=1\n");
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 33);
    // Puts the one changed value back, so that the loop can compare the whole table without an
    // exception for it.
    d.m_PathSewing.m_Attr.SetInt(PathAttr::LineRunPitch, path.m_Attr.GetInt(PathAttr::LineRunPitch));
    for (const PathAttrInfo& info : kPathAttrTable) {
        // Patterns have their own getter and comparison, and the gradation is left out of the
        // loop; everything else is compared as a number.
        if (info.unit == AttrUnit::Pattern) {
            EXPECT_TRUE(d.m_PathSewing.m_Attr.GetPattern(info.attr) == path.m_Attr.GetPattern(info.attr))
                << info.name;
        } else if (info.unit != AttrUnit::Gradation) {
            EXPECT_EQ(d.m_PathSewing.m_Attr.GetInt(info.attr), path.m_Attr.GetInt(info.attr)) << info.name;
        }
    }
    EXPECT_TRUE(d.m_PunchSewing.m_Attr == punch);
    EXPECT_EQ(Number("TextLineRunPitch10_mm"), textPitch);
}

TEST_P(DefaultsFixture, PatternsTakeTheirKindsSizeUnlessTheyCarryOne) {
    const std::string piece = "1,2,1,2,0,0,100,100,0,0";
    // A leading D field carries the size. Without it the size depends on the key, 500 for the
    // motifs and 750 for the text region tile. D600 gives 600, and D0 gives a real 0 that is not
    // replaced by the usual size.
    Load("PathLineMotifPat=" + piece + "\nPathRegionTilePat=D600," + piece + "\nTextRegionTilePat=" + piece +
         "\nMonogramLineMotifPat=D0," + piece + "\nPunchBlockMotif2Pat=" + piece + "\n");
    CHoopdeskDoc& d = Doc();
    EXPECT_TRUE(d.DefaultSewPattern(Key("PathLineMotifPat")) == OnePiece(500, 100));
    EXPECT_TRUE(d.DefaultSewPattern(Key("PathRegionTilePat")) == OnePiece(600, 100));
    EXPECT_TRUE(d.DefaultSewPattern(Key("PunchBlockMotif2Pat")) == OnePiece(500, 100));
    CTilePat fill, motif;
    // FALSE asks for the text patterns and TRUE for the monogram ones. The set names no motif for
    // text, so that one stays empty.
    d.GetLetterPatterns(FALSE, &fill, &motif);
    EXPECT_TRUE(fill == OnePiece(750, 100));
    EXPECT_EQ(motif.GetSize(), 0);
    d.GetLetterPatterns(TRUE, &fill, &motif);
    EXPECT_TRUE(motif == OnePiece(0, 100));
}

TEST_P(DefaultsFixture, GradationSteps) {
    // The first number is the count of steps and the rest are percentages, limited to 100: the 120
    // is stored as 100.
    Load("PathRegionGradationPat=3,10,120,50\n");
    const CGradPat& gradation = Doc().DefaultSewGradation();
    ASSERT_EQ(gradation.GetParameterNum(), 3);
    EXPECT_EQ(gradation.GetPercentAt(0), 10);
    EXPECT_EQ(gradation.GetPercentAt(1), 100);
    EXPECT_EQ(gradation.GetPercentAt(2), 50);
}

// A value whose counts its numbers cannot meet leaves the key as it was.
TEST_P(DefaultsFixture, ValuesWithTooFewNumbersAreRefused) {
    CHoopdeskDoc& d = Doc();
    const CGradPat gradation = d.DefaultSewGradation();
    const CFeatherPat feather = d.DefaultSewWordList(Key("PunchBlockFeatherTopPat"));
    // A value that is not the default, so that a refused pattern which cleared the key would be
    // noticed.
    d.DefaultSewPattern(Key("PathLineMotifPat")) = OnePiece(321, 7);
    // Each value promises more than it holds: 3 steps with two percentages, 5 words with two
    // given, 3 pieces with numbers for fewer, and a piece count of 2147483647 with nothing after
    // it.
    Load("PathRegionGradationPat=3,10,120\nPunchBlockFeatherTopPat=5,1,2\nPathLineMotifPat=D600,3,0,1,2,0,0,"
         "1,1\n"
         "PathRegionTilePat=2147483647\n");
    EXPECT_TRUE(d.DefaultSewGradation() == gradation);
    EXPECT_TRUE(d.DefaultSewWordList(Key("PunchBlockFeatherTopPat")) == feather);
    EXPECT_TRUE(d.DefaultSewPattern(Key("PathLineMotifPat")) == OnePiece(321, 7));
    EXPECT_TRUE(d.DefaultSewPattern(Key("PathRegionTilePat")) == CTilePat());
}

TEST_P(DefaultsFixture, SetsAreFoundByName) {
    WriteUserSets(
        "3\n1,Mine\n2,Yours\n3,Mine\n<1>\nPathLineRunPitch10_mm=11\n<2>\nPathLineRunPitch10_mm=22\n");
    // The profile names the set the document starts with.
    host.WriteProfileString("Hoopdesk", "SADVTableName", "Yours");
    // This call makes the document, which finds "Yours" as set 2 and loads that section, hence 22
    // and not 11.
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 22);
    // Of two sets with one name the first is found, so "Mine" is 1 and not 3. Case counts, and a
    // name that matches nothing gives 0, the same index as the standard set.
    const std::pair<const char*, int> cases[] = {
        {"Mine", 1}, {"Yours", 2}, {"Standard", 0}, {"", 0}, {"mine", 0}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(Doc().FindDefaultSetIndex(name), index) << name;
}

// A set whose section is missing, or a missing file, changes nothing; set 0 is read from the
// installation's file only.
TEST_P(DefaultsFixture, MissingSetsChangeNothing) {
    // Set 1 is listed but has no section, and section 0 stands in the user's file, where it is not
    // read. The pitch stays at its built-in 20 instead of taking the 11.
    WriteUserSets("2\n1,Mine\n2,Yours\n<0>\nPathLineRunPitch10_mm=11\n<2>\nPathLineRunPitch10_mm=22\n");
    Doc().LoadDefaultSewAttrs(1);
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 20);
    Doc().LoadDefaultSewAttrs(0);
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 20);
    fs::remove(user / "Settings" / "sastu.txt");
    // Set 2 had a section with 22 until the file was removed, so the 20 below shows that the file
    // is read at each load and not remembered.
    Doc().LoadDefaultSewAttrs(2);
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 20);
    std::ofstream(install / "Settings" / "sastd.txt") << "<0>\nPathLineRunPitch10_mm=13\n";
    Doc().LoadDefaultSewAttrs(0);
    EXPECT_EQ(Number("PathLineRunPitch10_mm"), 13);
}

// The installed default set, as the build generates it, brings every key the edition reads back
// to its built-in value in a document whose values all differ (the region tile patterns to the
// shipped fill pattern).
TEST_P(DefaultsFixture, EveryKeySurvivesTheInstalledDefaultSet) {
    // The macro is the path of the set file itself. Taking the parent twice strips the file name
    // and its settings folder, which leaves the installation folder the loader starts from. It is
    // set before Doc() makes the document.
    host.m_strInstallFolder = CString(fs::path(HOOPDESK_DEFAULT_SET).parent_path().parent_path().string());
    CHoopdeskDoc& d = Doc();
    const CHoopdeskDoc fresh;
    int keys = 0;
    for (const AttrSetKey& key : AttrSetKeys()) {
        if (!DocumentReadsAttrSetKey(key, GetParam()))
            continue;
        ++keys;
        // Every key is moved off its default in the way its form allows: numbers by 7, the
        // gradation to two steps, word lists to one entry and patterns to a piece of size 321. A
        // key missing from the installed set keeps this value and is caught in the second loop.
        if (key.isNumber())
            d.SetDefaultSewNumber(key, key.documentDefault + 7);
        else if (key.form == AttrSetForm::Grad)
            d.DefaultSewGradation().SetParameterNum(2);
        else if (key.form == AttrSetForm::Words)
            d.DefaultSewWordList(key).SetSize(1);
        else
            d.DefaultSewPattern(key) = OnePiece(321, 7);
    }
    // Both editions read the same number of keys. A key added to the table or dropped from it
    // changes the count, which then has to be updated here.
    EXPECT_EQ(keys, 265);
    d.LoadDefaultSewAttrs(0);
    CGradPat typical;
    typical.SetTypicalPattern(1);
    for (const AttrSetKey& key : AttrSetKeys()) {
        if (!DocumentReadsAttrSetKey(key, GetParam()))
            continue;
        // The same filter as in the first loop, so exactly the keys that were changed are checked,
        // each by the form it is stored in.
        if (key.isNumber())
            EXPECT_EQ(d.GetDefaultSewNumber(key), key.documentDefault) << key.key;
        else if (key.form == AttrSetForm::Grad)
            EXPECT_TRUE(d.DefaultSewGradation() == typical) << key.key;
        else if (key.form == AttrSetForm::Words)
            EXPECT_TRUE(d.DefaultSewWordList(key) == CFeatherPat(0)) << key.key;
        else if (std::string(key.key).find("TilePat") != std::string::npos)
            // The region tile patterns: the shipped fill pattern, which a programmable fill sews.
            EXPECT_GT(d.DefaultSewPattern(key).GetSize(), 0) << key.key;
        else
            EXPECT_TRUE(d.DefaultSewPattern(key) == CTilePat()) << key.key;
    }
}
