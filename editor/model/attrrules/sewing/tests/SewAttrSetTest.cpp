// The pane's stored set: its factory defaults, its reader and the key sets of the two programs,
// the writer's lines, the generated default set, and the conversion from the document's defaults.
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "editor/model/attrrules/sewing/DocSewAttrDefaults.h"
#include "editor/model/attrsets/AttrSetWriter.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "platform/core/files/StdioFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

// Gives each test a directory of its own, made before the body and removed with all its files
// afterwards. The process id in the name keeps test processes that run at the same time apart.
struct SetFiles : ::testing::Test {
    SetFiles() { std::filesystem::create_directories(dir); }
    ~SetFiles() override { std::filesystem::remove_all(dir); }
    // Bytes as they stand.
    std::string Write(const std::string& text, const char* name = "sets.txt") {
        // The stream is a temporary, so the file is flushed and closed before the path is returned
        // and a reader can open it at once. Binary mode keeps line ends as given. Writing the same
        // name again replaces the earlier content.
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A set read from a section of these lines.
    CSewAttrSet Read(const std::string& lines, const CAttrSetKeySet& keys = CAttrSetKeySet::PaneReader()) {
        CSewAttrSet set;
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded here and the set is returned all the same.
        EXPECT_TRUE(set.LoadSet(Write("<1>\n" + lines).c_str(), 1, keys));
        return set;
    }
    // Initialised before the constructor's body runs, which is why the body can already create the
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-sewattr-" + std::to_string(::getpid()));
};

// Works by exclusion: a form that is not one of the four pattern forms counts as a number, the
// "V8" twins included. A new form that holds no number has to be added here.
bool IsNumberKey(const AttrSetKey& key) {
    return key.form != AttrSetForm::Motif && key.form != AttrSetForm::Tile && key.form != AttrSetForm::Grad &&
           key.form != AttrSetForm::Words;
}

// Throws on an unknown name, so a misspelt key fails the test with that name instead of a null
// reference.
const AttrSetKey& Key(const char* name) {
    const AttrSetKey* key = FindAttrSetKey(name);
    if (!key)
        throw std::invalid_argument(name);
    return *key;
}

// Writes the section header and one line per key in table order, without the list of set names
// that may stand before the first section.
std::string WrittenSet(const CSewAttrSet& set, int index) {
    std::string text = "<" + std::to_string(index) + ">\n";
    for (const AttrSetKey& key : AttrSetKeys())
        text += CAttrSetWriter::KeyLine(key, set) + "\n";
    return text;
}

// Counts may be 0 at every level, so patterns without pieces, pieces without lines and lines
// without points all occur. Coordinates run from -1024 to 1024 and the size takes the full range
// of a WORD.
CTilePat RandomPattern(std::mt19937& random) {
    CTilePat pattern;
    pattern.m_wSize = WORD(random() % 65536);
    const int pieces = int(random() % 3);
    for (int p = 0; p < pieces; ++p) {
        CArray<CPoints, CPoints&> lines;
        for (int l = 0, n = int(random() % 3); l < n; ++l) {
            CPoints line;
            for (int i = 0, m = int(random() % 4); i < m; ++i)
                line.Add(CPoint(int(random() % 2049) - 1024, int(random() % 2049) - 1024));
            lines.Add(line);
        }
        CPatData piece(POLY_TYPE(random() % 3), &lines, CPoint(int(random() % 100), -int(random() % 100)));
        pattern.Add(piece);
    }
    return pattern;
}

} // namespace

// Every field written and read back: numbers of any sign, patterns, the gradation and the word
// lists; the "V8" twin carries the undersew types 3 and 4 past its plain key.
TEST_F(SetFiles, RandomSetsReadBackAsWritten) {
    // The fixed seed makes the generator give the same numbers on each run. Which of two draws in
    // one argument list becomes x and which y is still up to the compiler, so the patterns can
    // differ between builds.
    std::mt19937 random(55);
    for (int round = 0; round < 20; ++round) {
        CSewAttrSet set;
        for (const AttrSetKey& key : AttrSetKeys()) {
            // The twins are skipped because they have no value to set apart from their plain key.
            // Run times stay within 0 to 5: the reader lowers anything above 5, so a larger number
            // would not come back as written.
            if (IsNumberKey(key) && key.form != AttrSetForm::TwinV8)
                set.SetNumber(key, (key.flags & AttrSetRunTimeLimit) ? int(random() % 6)
                                                                     : int(random() % 200001) - 100000);
            else if (key.form == AttrSetForm::Motif || key.form == AttrSetForm::Tile)
                set.Pattern(key) = RandomPattern(random);
            else if (key.form == AttrSetForm::Words) {
                // Lists of 0 to 4 words, each filled with the low 16 bits of a random number.
                set.WordList(key).SetSize(random() % 5);
                for (INT_PTR i = 0; i < set.WordList(key).GetSize(); ++i)
                    set.WordList(key).SetAt(i, WORD(random()));
            }
        }
        // Replaces the wide random number the loop stored for this key with a type from 0 to 4, so
        // that over the rounds both the plain key and its twin have something to carry.
        set.SetNumber(Key("TextRegionUndersewType"), int(random() % 5));
        // The gradation has no branch in the loop above, so it is filled here with up to five
        // percentages from 0 to 100.
        set.Gradation().SetParameterNum(int(random() % 6));
        for (int i = 0; i < set.Gradation().GetParameterNum(); ++i)
            set.Gradation().SetPercentAt(i, int(random() % 101));

        // One object serves both loads of a round. The second load must therefore reset what the
        // first one read, or the keys the pane leaves out would still show random values.
        CSewAttrSet back;
        ASSERT_TRUE(back.LoadSet(Write(WrittenSet(set, 3)).c_str(), 3, CAttrSetKeySet::All()));
        EXPECT_TRUE(back == set) << "round " << round;
        // The editor's pane leaves the three keys whose values come from the document.
        ASSERT_TRUE(back.LoadSet(Write(WrittenSet(set, 3)).c_str(), 3, CAttrSetKeySet::PaneReader()));
        // These are the factory values 1 and 0, not the random ones in the file: the pane's key
        // set skips both keys after the reset. The pitch checked last is in the key set and does
        // come from the file.
        EXPECT_EQ(back.GetNumber("PathLineCutRestType"), 1);
        EXPECT_EQ(back.GetNumber("PathRegionNetFillPattern"), 0);
        EXPECT_EQ(back.GetNumber("PathLineEVPitch10_mm"), set.GetNumber("PathLineEVPitch10_mm"));
    }
}

// The run time limit works upward only, 9 becoming 5 while -3 stays, and the EV run time has none.
// Of two lines for one value the later wins, also between a plain key and its twin: 0 followed by
// V8=3 reads 3, but V8=4 followed by a plain 0 reads 0. A file must therefore hold the twin after
// its plain key. The last two rows keep the factory values 20 and 0, the needle because the pane's
// reader does not take that key.
TEST_F(SetFiles, NumberValues) {
    struct Case {
        const char* line;
        const char* key;
        int value;
    } cases[] = {
        {"PathLineRunTime=9", "PathLineRunTime", 5},
        {"TextLineRunTime=-3", "TextLineRunTime", -3},
        {"PathLineEVRunTime=9", "PathLineEVRunTime", 9},
        {"PathLineRunPitch10_mm=12abc", "PathLineRunPitch10_mm", 12},
        {"PathLineRunPitch10_mm=abc", "PathLineRunPitch10_mm", 0},
        {"PathLineRunPitch10_mm=  12", "PathLineRunPitch10_mm", 12},
        {"PathLineRunPitch100_inch=-8", "PathLineRunPitch100_inch", -8},
        {"PunchBlockUndersewType=0\nPunchBlockUndersewTypeV8=3", "PunchBlockUndersewType", 3},
        {"PunchBlockUndersewTypeV8=4\nPunchBlockUndersewType=0", "PunchBlockUndersewType", 0},
        {"MonogramLineConnectionPointType=2", "MonogramLineConnectionPointType", 2},
        {"PathLineRunPitch10_mm=7\nPathLineRunPitch10_mm=9", "PathLineRunPitch10_mm", 9},
        // Exact keys only; lines without "=" and unknown keys change nothing.
        {"pathlinerunpitch10_mm=7\nPathLineRunPitch10_mm 7\nPathLineRunPitch=7", "PathLineRunPitch10_mm", 20},
        {"PathLineCutNeedle=3", "PathLineCutNeedle", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(std::string(c.line) + "\n").GetNumber(c.key), c.value) << c.line;
}

// A pattern key sets its kind's size value before its value is read; "0" is no pieces.
TEST_F(SetFiles, PatternValues) {
    // Each value begins with its count. "1,0,1,2,0,0,10,5,0,0" is one piece with one line of two
    // points, (0,0) and (10,5). A leading D gives the size, so D600 replaces the 500 a motif has
    // otherwise, and a tile without it gets 750.
    const CSewAttrSet set =
        Read("PathRegionTilePat=0\nPathLineMotifPat=0\nPunchBlockMotif1Pat=1,0,1,2,0,0,10,5,0,0\n"
             "PathRegionMotif2Pat=D600,1,0,1,2,0,0,10,5,0,0\nTextRegionTilePat=\n"
             "PathRegionGradationPat=\nPunchBlockFeatherTopPat=2,80,40\n");
    EXPECT_EQ(set.GetPattern(Key("PathRegionTilePat")).GetSize(), 0);
    EXPECT_EQ(set.GetPattern(Key("PathRegionTilePat")).m_wSize, 750);
    EXPECT_EQ(set.GetPattern(Key("PathLineMotifPat")).m_wSize, 500);
    // An empty value still goes through the size step, so the tile size is set although no pieces
    // follow.
    EXPECT_EQ(set.GetPattern(Key("TextRegionTilePat")).m_wSize, 750);
    EXPECT_EQ(set.GetPattern(Key("PunchBlockMotif1Pat")), LinePattern(0, 0, 10, 5, 500));
    EXPECT_EQ(set.GetPattern(Key("PathRegionMotif2Pat")), LinePattern(0, 0, 10, 5, 600));
    EXPECT_EQ(set.GetGradation(Key("PathRegionGradationPat")).GetParameterNum(), 0);
    // The first number, 2, is the count and is not stored, so the word at index 1 is 40.
    EXPECT_EQ(set.GetWordList(Key("PunchBlockFeatherTopPat")).GetSize(), 2);
    EXPECT_EQ(set.GetWordList(Key("PunchBlockFeatherTopPat")).GetAt(1), 40);
}

// A value whose counts its numbers cannot meet is refused: the key keeps its value, which after
// the reset before every set is the factory default or what an earlier line of the set gave it.
TEST_F(SetFiles, ValuesWithImpossibleCountsKeepTheKeysValue) {
    const CSewAttrSet factory;
    // The first value announces five pieces but has numbers for one, the second announces 99999999
    // points, the third two billion pieces with nothing behind them.
    for (const char* line : {"PathLineMotifPat=D600,5,0,1,2,0,0,10,10,0,0",
                             "PathLineMotifPat=1,0,1,99999999,0", "PathLineMotifPat=2000000000"}) {
        const CSewAttrSet set = Read(std::string(line) + "\n");
        EXPECT_TRUE(set.GetPattern(Key("PathLineMotifPat")) == factory.GetPattern(Key("PathLineMotifPat")))
            << line;
    }
    // Each key comes twice, first with a good value and then with a refused one: "4,1,2" announces
    // four words and gives two, "3,50" announces three percentages and gives one. The sizes 1 and
    // 2 checked below are those of the first lines.
    const CSewAttrSet set = Read("PunchBlockFeatherTopPat=1,7\nPathRegionGradationPat=2,10,20\n"
                                 "PunchBlockFeatherTopPat=4,1,2\nPathRegionGradationPat=3,50\n");
    EXPECT_EQ(set.GetWordList(Key("PunchBlockFeatherTopPat")).GetSize(), 1);
    EXPECT_EQ(set.GetGradation(Key("PathRegionGradationPat")).GetParameterNum(), 2);
    // A negative count reads as none, as the document reads it.
    EXPECT_EQ(Read("PathRegionGradationPat=2,10,20\nPathRegionGradationPat=-1,5\n")
                  .GetGradation(Key("PathRegionGradationPat"))
                  .GetParameterNum(),
              0);
}

// Every set starts from the factory defaults: a key the set lacks does not keep the value of the
// set read before. A file without the set changes nothing.
TEST_F(SetFiles, EachSetStartsFromTheFactoryDefaults) {
    // The list of names in front of the first section is there to show that the loader gets past
    // it. Set 2 leaves out the run pitch on purpose.
    const std::string path =
        Write("2\n1,A\n2,B\n<1>\nPathLineRunPitch10_mm=33\nPathLineEV=1\n<2>\nPathLineEV=0\n");
    CSewAttrSet set;
    ASSERT_TRUE(set.LoadSet(path.c_str(), 1, CAttrSetKeySet::PaneReader()));
    EXPECT_EQ(set.GetNumber("PathLineRunPitch10_mm"), 33);
    ASSERT_TRUE(set.LoadSet(path.c_str(), 2, CAttrSetKeySet::PaneReader()));
    // Back to the factory value 20; without the reset the 33 of set 1 would still stand here.
    EXPECT_EQ(set.GetNumber("PathLineRunPitch10_mm"), 20);
    // Brings the pitch back to 33, a value that is neither the factory's 20 nor the 44 of the
    // files below, so the last check can tell a failed load that left the set alone from one that
    // reset or read it.
    ASSERT_TRUE(set.LoadSet(path.c_str(), 1, CAttrSetKeySet::PaneReader()));
    // The header has to match exactly: neither a leading zero nor a trailing space is accepted as
    // section 1.
    for (const char* header : {"<01>\nPathLineRunPitch10_mm=44\n", "<1> \nPathLineRunPitch10_mm=44\n"})
        EXPECT_FALSE(set.LoadSet(Write(header).c_str(), 1, CAttrSetKeySet::PaneReader())) << header;
    EXPECT_FALSE(set.LoadSet((dir / "missing.txt").c_str(), 1, CAttrSetKeySet::PaneReader()));
    EXPECT_EQ(set.GetNumber("PathLineRunPitch10_mm"), 33);
}

TEST_F(SetFiles, LineFeedsAloneReadAsCarriageReturnLineFeeds) {
    CSewAttrSet set;
    set.SetNumber(Key("PathLineStemAngle"), 77);
    set.Pattern(Key("PathRegionTilePat")) = LinePattern(1, 2, 3, 4, 750);
    const std::string text = WrittenSet(set, 1);
    std::string crlf;
    // Gives each line feed a carriage return in front, so the two files differ in nothing but
    // their line ends.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CSewAttrSet lf, dos;
    ASSERT_TRUE(lf.LoadSet(Write(text, "lf.txt").c_str(), 1, CAttrSetKeySet::All()));
    ASSERT_TRUE(dos.LoadSet(Write(crlf, "crlf.txt").c_str(), 1, CAttrSetKeySet::All()));
    EXPECT_TRUE(lf == set);
    EXPECT_TRUE(dos == set);
    // A last line without its end is read too.
    EXPECT_EQ(Read("PathLineStemAngle=61").GetNumber("PathLineStemAngle"), 61);
}

TEST(SewAttrSet, FactoryDefaults) {
    const CSewAttrSet set;
    for (const AttrSetKey& key : AttrSetKeys()) {
        // Patterns, the gradation and word lists have no factory number to compare; samples of
        // them are checked one by one below.
        if (IsNumberKey(key)) {
            EXPECT_EQ(set.GetNumber(key), key.factoryValue()) << key.key;
        }
    }
    EXPECT_EQ(set.GetNumber("TextRegionDensity10_mm"), 45);
    // The two editions do not share one density default: by the conversion tested further down,
    // 102 is the image of a metric 40, whereas the 45 above would give 114.
    EXPECT_EQ(set.GetNumber("TextRegionDensity_inch_J"), 102);
    EXPECT_EQ(set.GetGradation(Key("PathRegionGradationPat")).GetParameterNum(), 0);
    EXPECT_EQ(set.GetWordList(Key("PunchBlockFeatherBotPat")).GetSize(), 0);
    EXPECT_EQ(set.GetPattern(Key("PunchBlockTilePat")).GetSize(), 0);
}

// A pattern is always written with its size, even without pieces, as in D750,0, while an empty
// gradation is a bare 0. Undersew type 4 goes out as 0 under the plain key and as 4 under the
// twin, the split that the reader puts together again.
TEST(SewAttrSet, WrittenLines) {
    CSewAttrSet set;
    set.Pattern(Key("PathLineMotifPat")) = LinePattern(0, 0, 10, 0, 500);
    set.SetNumber(Key("PunchBlockUndersewType"), 4);
    struct Case {
        const char* key;
        const char* line;
    } cases[] = {
        {"PathLineMotifPat", "PathLineMotifPat=D500,1,0,1,2,0,0,10,0,0,0"},
        {"PathRegionTilePat", "PathRegionTilePat=D750,0"},
        {"PunchBlockUndersewType", "PunchBlockUndersewType=0"},
        {"PunchBlockUndersewTypeV8", "PunchBlockUndersewTypeV8=4"},
        {"PathRegionGradationPat", "PathRegionGradationPat=0"},
        {"MonogramRegionConnectionPointType", "MonogramRegionConnectionPointType=0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAttrSetWriter::KeyLine(Key(c.key), set), c.line);
}

// The editor writes every key; the readers and the tracing program's store take the subsets their
// programs keep.
TEST(SewAttrSet, KeySetsOfTheTwoPrograms) {
    // For the two readers the keys listed as left out are the complete difference from the full
    // table: 397 less 3 is 394, and 397 less 2 is 395. The last two sets are only sampled, their
    // counts guarding the rest. A key added to the table changes these counts and the line count
    // of the golden file test.
    struct Case {
        CAttrSetKeySet keys;
        int count;
        std::vector<const char*> in, out;
    } cases[] = {
        {CAttrSetKeySet::All(), 397, {"MonogramLineConnectionPointType", "PathLineCutNeedle"}, {}},
        {CAttrSetKeySet::PaneReader(),
         394,
         {"MonogramRegionConnectionPointType", "PunchBlockUndersewTypeV8"},
         {"PathLineCutRestType", "PathLineCutNeedle", "PathRegionNetFillPattern"}},
        {CAttrSetKeySet::TracingReader(),
         395,
         {"PathLineCutRestType", "PathRegionNetFillPattern"},
         {"MonogramLineConnectionPointType", "MonogramRegionConnectionPointType"}},
        {CAttrSetKeySet::TracingKeptFromFile(),
         262,
         {"PathLineMotifPat", "PathLineCutNeedle", "PathRegionUseColor2", "PathRegionMotifRowOffset100_inch",
          "PathRegionMotif2VOffset10_mm", "PathRegionNetFillDirection", "PunchRunPitch10_mm",
          "PunchBlockUndersewTypeV8", "TextLineZigzagWidth10_mm", "MonogramRegionTileDir"},
         {"PathLineZigzagWidth10_mm", "PathRegionMotif1HInterval10_mm", "PathRegionDensity10_mm",
          "TextLineStemAngle", "MonogramLineCandleSize10_mm", "TextLineMotifStartEnd",
          "TextRegionConnectionPointType"}},
        {CAttrSetKeySet::TracingStoreOver(),
         365,
         {"TextLineMotifPat", "PathLineStemAngle"},
         {"TextLineStemWidth100_inch", "MonogramLineCandleStartEnd", "MonogramLineConnectionPointType",
          "TextLineMotifStartEnd"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.keys.Count(), c.count);
        for (const char* key : c.in)
            EXPECT_TRUE(c.keys.Has(Key(key))) << key;
        for (const char* key : c.out)
            EXPECT_FALSE(c.keys.Has(Key(key))) << key;
    }
}

// The installed default set is generated byte for byte as the golden file holds it.
TEST(SewAttrSet, GeneratedDefaultSetMatchesTheGoldenFile) {
    // A file that cannot be opened reads as an empty string. Two missing files would compare
    // equal, and the line count below is what catches that.
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string generated = bytes(HOOPDESK_DEFAULT_SET);
    EXPECT_EQ(generated, bytes(SUITE_SOURCE_DIR "/editor/model/attrrules/sewing/tests/data/sastd.txt"));
    size_t lines = 0;
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // string.
    for (size_t i = 0; i + 1 < generated.size(); ++i)
        lines += generated.compare(i, 2, "\r\n") == 0;
    EXPECT_EQ(lines, 398u); // the section line and 397 keys
    // The line ends on both sides make the search match a whole line, not the tail of a longer key
    // or the start of a longer number.
    for (const char* line :
         {"\r\nPathLineZigzagDensity_inch=114\r\n", "\r\nPathRegionTileWidth100_inch=30\r\n"})
        EXPECT_NE(generated.find(line), std::string::npos) << line;
}

// The stored form of the document's defaults: inch values always the rounded image of the metric
// value, of single precision.
TEST(SewAttrSet, InchValuesAreImagesOfTheMetricValues) {
    // Lengths are divided by 2.54 and densities multiplied by it: 20 gives 7.87 and so 8, 40 gives
    // 101.6 and so 102. The piping densities 25, 75 and 125 land on the halves 63.5, 190.5 and
    // 317.5, which must go up to 64, 191 and 318. Negative lengths round to the nearest too, -20
    // to -8.
    struct Case {
        const char* metric;
        const char* inch;
        int value, image;
    } cases[] = {
        {"PathLineRunPitch10_mm", "PathLineRunPitch100_inch", 1, 0},
        {"PathLineRunPitch10_mm", "PathLineRunPitch100_inch", 3, 1},
        {"PathLineRunPitch10_mm", "PathLineRunPitch100_inch", 5, 2},
        {"PathLineRunPitch10_mm", "PathLineRunPitch100_inch", 10, 4},
        {"PathLineRunPitch10_mm", "PathLineRunPitch100_inch", 20, 8},
        {"PathLineMotifWidth10_mm", "PathLineMotifWidth100_inch", 100, 39},
        {"PathLineMotifWidth10_mm", "PathLineMotifWidth100_inch", 127, 50},
        {"PathLineMotifWidth10_mm", "PathLineMotifWidth100_inch", 381, 150},
        {"PathLineMotifOffset10_mm", "PathLineMotifOffset100_inch", -20, -8},
        {"PathLineZigzagDensity10_mm", "PathLineZigzagDensity_inch", 40, 102},
        {"PathLineZigzagDensity10_mm", "PathLineZigzagDensity_inch", 45, 114},
        {"PathRegionPipingDensity10_mm", "PathRegionPipingDensity_inch", 25, 64},
        {"PathRegionPipingDensity10_mm", "PathRegionPipingDensity_inch", 75, 191},
        {"PunchBlockPipingDensity10_mm", "PunchBlockPipingDensity_inch", 125, 318},
    };
    for (const Case& c : cases) {
        // New defaults and a new set for each case, so several rows can use the same key without
        // an earlier value showing through.
        CFakeDefaults defaults;
        defaults.SetNumber(c.metric, c.value);
        CSewAttrSet set;
        set.ConvertFrom(defaults, false);
        EXPECT_EQ(set.GetNumber(c.metric), c.value) << c.metric;
        EXPECT_EQ(set.GetNumber(c.inch), c.image) << c.metric << " " << c.value;
    }
}

// Only the density pair of the edition in force takes the document's value.
TEST(SewAttrSet, ConversionFillsTheEditionsDensityPair) {
    CFakeDefaults defaults;
    // Differs from the factory's 45, so a pair that took the document's value can be told from one
    // that kept its own. The fake gives the same value for the metric key of either edition, which
    // leaves the choice of pair to the conversion.
    defaults.SetNumber("TextRegionDensity10_mm", 25);
    defaults.SetNumber("MonogramLineConnectionPointType", 2);
    defaults.patterns[&Key("PunchBlockMotif2Pat")] = LinePattern(0, 512, 1024, 512);
    for (bool japanese : {false, true}) {
        CSewAttrSet set;
        set.ConvertFrom(defaults, japanese);
        const char* filled[] = {"TextRegionDensity10_mm", "TextRegionDensity_inch"};
        const char* kept[] = {"TextRegionDensity10_mm_J", "TextRegionDensity_inch_J"};
        // Swaps the arrays whole, so the metric and the inch name change sides together.
        if (japanese)
            std::swap(filled, kept);
        EXPECT_EQ(set.GetNumber(filled[0]), 25) << japanese;
        // The inch key is filled from the metric value as well: 25 times 2.54 is 63.5, stored as
        // 64.
        EXPECT_EQ(set.GetNumber(filled[1]), 64) << japanese;
        EXPECT_EQ(set.GetNumber(kept[0]), Key(kept[0]).factoryValue()) << japanese;
        EXPECT_EQ(set.GetNumber(kept[1]), Key(kept[1]).factoryValue()) << japanese;
        EXPECT_EQ(set.GetNumber("MonogramLineConnectionPointType"), 2);
        EXPECT_EQ(set.GetPattern(Key("PunchBlockMotif2Pat")), LinePattern(0, 512, 1024, 512));
    }
}

// One file read by the pane and by the document gives the same metric and unit-less values.
TEST_F(SetFiles, PaneAndDocumentReadersAgree) {
    std::mt19937 random(7);
    std::string text = "3\n1,A\n2,B\n3,C\n<2>\n";
    // Numbers from -100 to 2899, so values below zero and run times above the limit go through
    // both readers.
    for (const AttrSetKey& key : AttrSetKeys())
        if (key.isNumber())
            text += std::string(key.key) + "=" + std::to_string(int(random() % 3000) - 100) + "\n";
    text += "PathLineMotifPat=D510,1,0,1,2,3,4,5,6,0,0\nPathRegionGradationPat=2,10,"
            "90\nPunchBlockFeatherBotPat=1,9\nPunchBlockFeatherTopPat=0\n";
    // The folder has to exist first, since opening a file for writing does not create directories.
    std::filesystem::create_directories(dir / "Settings");
    Write(text, "Settings/sastu.txt");

    // Run for both languages because the language takes part in deciding which keys the document
    // reads.
    for (int language : {1033, kJapaneseLanguageID}) {
        CColData colData;
        CWindowlessDocServices host;
        // Both folders point at the test's directory, so the document finds the file written above
        // and no installed settings.
        host.m_strInstallFolder = CString(dir.string());
        host.m_strUserDataFolder = CString(dir.string());
        CHoopdeskDoc doc;
        CWindowlessServices services(doc, language, colData);
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        // The built-in values go in before the set is loaded, so what the file holds ends up on
        // top. The document looks its set up by the name B, the pane by the number 2, and both
        // mean the same section.
        doc.FillBuiltInSewDefaults(language);
        doc.LoadDefaultSewAttrs(doc.FindDefaultSetIndex("B"));

        CSewAttrSet pane;
        ASSERT_TRUE(pane.LoadSet((dir / "Settings/sastu.txt").c_str(), 2, CAttrSetKeySet::PaneReader()));
        const CDocSewAttrDefaults defaults(doc);
        for (const AttrSetKey& key : AttrSetKeys()) {
            // Only keys that both sides read can be compared; the others would set a value from
            // the file against a default.
            if (!DocumentReadsAttrSetKey(key, language) || !CAttrSetKeySet::PaneReader().Has(key))
                continue;
            // The last branch takes whatever is neither a number, a motif, a tile nor a word list,
            // which leaves the gradation.
            if (key.isNumber())
                EXPECT_EQ(defaults.GetNumber(key), pane.GetNumber(key)) << key.key;
            else if (key.form == AttrSetForm::Motif || key.form == AttrSetForm::Tile)
                EXPECT_TRUE(defaults.GetPattern(key) == pane.GetPattern(key)) << key.key;
            else if (key.form == AttrSetForm::Words)
                EXPECT_TRUE(defaults.GetWordList(key) == pane.WordList(key)) << key.key;
            else
                EXPECT_TRUE(defaults.GetGradation() == pane.Gradation());
        }
    }
}
