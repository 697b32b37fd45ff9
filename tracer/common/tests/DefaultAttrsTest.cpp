// The default sewing attributes read from set files in a private folder.
#include "tracer/common/DefaultAttrs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// Gives each test its own temporary folder with an install and a user branch, and a host record
// that points into it. The set name is fetched through a callback into the fixture, so a test can
// assign setName after the attributes object exists and have the next lookup see it.
class DefaultAttrsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("install/Settings");
        QDir(dir.path()).mkpath("user/Settings");
        host.installFolder = CString(dir.filePath("install").toUtf8().constData());
        host.userDataFolder = CString(dir.filePath("user").toUtf8().constData());
        host.factorySetName = "Standard";
        host.readSetName = [this] { return setName; };
    }
    void WriteFactory(const std::string& text) { Write("install/Settings/sastd.txt", text); }
    void WriteUser(const std::string& text) { Write("user/Settings/sastu.txt", text); }
    void Write(const char* name, const std::string& text) {
        // Opening for output truncates, so a second write within a test replaces the whole file.
        // Binary mode keeps the line ends exactly as the test gives them.
        std::ofstream out(dir.filePath(name).toStdString(), std::ios::binary);
        out << text;
    }

    QTemporaryDir dir;
    TraceHostRecord host;
    CString setName;
};

TEST_F(DefaultAttrsTest, AnEmptySetNameReadsTheFactorySetFromItsFirstLine) {
    // The same key stands before the set, inside it and in the next one, so 33 can only come from
    // the lines between <0> and <1>; 11 or 77 would mean the bounds were missed.
    WriteFactory("PathRegionDensity10_mm=11\n<0>\nPathRegionDensity10_mm=33\nPathRegionFillPitch10_mm=55\n"
                 "<1>\nPathRegionDensity10_mm=77\n");
    WriteUser("1\n1,Mine\n<1>\nPathRegionDensity10_mm=99\n");
    CTraceDefaultAttrs attrs(host);
    const SewAttrRecord& r = attrs.GetDefaultSewAttr();
    EXPECT_EQ(r.density, 33);
    EXPECT_EQ(r.fillPitch, 55);
    EXPECT_EQ(r.tileWidth, 75) << "keys the set does not hold keep their built-in values";

    setName = "Mine";
    // A density of 0 is what makes the next GetDefaultSewAttr load again; without this line the
    // new set name would have no effect. The user file ties Mine to number 1, hence the 99 under
    // <1>, and fillPitch falls from 55 back to the built-in 40 because that set has no such key.
    attrs.RegionRecord().density = 0;
    EXPECT_EQ(attrs.GetDefaultSewAttr().density, 99) << "a user set comes from the user's file";
    EXPECT_EQ(attrs.GetDefaultSewAttr().fillPitch, 40) << "the record was reset before";
}

TEST_F(DefaultAttrsTest, DensityZeroLoadsAgainAtTheNextUse) {
    // The file itself supplies a density of 0, so the record still counts as not loaded after a
    // successful read. The next call therefore discards the fillPitch of 1 written below and reads
    // the rewritten file.
    WriteFactory("<0>\nPathRegionDensity10_mm=0\nPathRegionFillPitch10_mm=55\n");
    CTraceDefaultAttrs attrs(host);
    EXPECT_EQ(attrs.GetDefaultSewAttr().density, 0);
    attrs.RegionRecord().fillPitch = 1;
    WriteFactory("<0>\nPathRegionDensity10_mm=44\n");
    const SewAttrRecord& r = attrs.GetDefaultSewAttr();
    EXPECT_EQ(r.density, 44);
    EXPECT_EQ(r.fillPitch, 40);
    attrs.RegionRecord().fillPitch = 2;
    EXPECT_EQ(attrs.GetDefaultSewAttr().fillPitch, 2) << "a non-zero density returns the record as it is";
}

TEST_F(DefaultAttrsTest, CommentsAndEmptyLinesAreSkippedAndTheSetEndsAtTheNextMarker) {
    // The leading slash turns the fillPitch line into a comment, so 40 stays. The empty line does
    // not end the set, since the cross size after it arrives as 31, but <2> does, so crossTimes
    // keeps 2 rather than 9.
    WriteFactory("<0>\n/PathRegionFillPitch10_mm=1\n\nPathRegionCrossSize10_mm=31\n<2>\nPathRegionCrossTime=9\n");
    CTraceDefaultAttrs attrs(host);
    const SewAttrRecord& r = attrs.GetDefaultSewAttr();
    EXPECT_EQ(r.fillPitch, 40);
    EXPECT_EQ(r.crossSize, 31);
    EXPECT_EQ(r.crossTimes, 2);
}

TEST_F(DefaultAttrsTest, AMissingFileOrSetChangesNothing) {
    // No file has been written yet, so both loads must leave the record equal to a freshly built
    // one. The file written afterwards holds only <1>, and asking for set 0 must not pick up its
    // pitch of 9.
    CTraceDefaultAttrs attrs(host);
    attrs.LoadDefaultAttrSet(0, true);
    attrs.LoadDefaultAttrSet(3, false);
    EXPECT_EQ(attrs.LineRecord(), LineAttrRecord{});
    WriteFactory("<1>\nPathLineRunPitch10_mm=9\n");
    attrs.LoadDefaultAttrSet(0, true);
    EXPECT_EQ(attrs.LineRecord().secondValue, 20);
}

TEST_F(DefaultAttrsTest, LineKeysGoToTheCurrentKindOrItsMemory) {
    // A key for the current kind changes the record, while a key for another kind changes only
    // that kind's memory: with kind 2 current, run time 7 leaves the pair at 2 and 20 and the
    // memory gets 8. Odd run times go up to the next even number, so 5 gives 6 and -3 gives -2.
    struct Case {
        const char* what;
        int language;
        int kind;
        const char* line;
        int first, second; // the record's pair afterwards
        int memoryFirst;   // GetDefaultLineValues' value of the key's kind
    } cases[] = {
        {"odd run time raised", 0, 1, "PathLineRunTime=5", 6, 20, 6},
        {"even run time kept", 0, 1, "PathLineRunTime=4", 4, 20, 4},
        {"negative odd run time", 0, 1, "PathLineRunTime=-3", -2, 20, -2},
        {"run time of another kind", 0, 2, "PathLineRunTime=7", 2, 20, 8},
        {"zigzag density outside Japan", 0, 2, "PathLineZigzagDensity10_mm=38", 38, 20, 38},
        {"Japanese key ignored outside Japan", 0, 2, "PathLineZigzagDensity10_mm_J=38", 2, 20, 2},
        {"Japanese key in Japan", 1041, 2, "PathLineZigzagDensity10_mm_J=38", 38, 20, 38},
        {"other key ignored in Japan", 1041, 2, "PathLineZigzagDensity10_mm=38", 2, 20, 2},
        {"no equals sign", 0, 1, "PathLineRunTime", 2, 20, 2},
    };
    for (const Case& c : cases) {
        host.language = c.language;
        CTraceDefaultAttrs attrs(host);
        attrs.SetDefaultLineKind(BYTE(c.kind));
        // These direct writes give the ignored keys a known result. Where a key is skipped,
        // GetDefaultLineValues is expected to give the same 2 for the current kind.
        attrs.LineRecord().firstValue = 2;
        attrs.LineRecord().secondValue = 20;
        attrs.ParseDefaultLineKey(c.kind, c.line);
        EXPECT_EQ(attrs.LineRecord().firstValue, c.first) << c.what;
        EXPECT_EQ(attrs.LineRecord().secondValue, c.second) << c.what;
        const CTraceDefaultAttrs::LineValues v = attrs.GetDefaultLineValues();
        // The run and zigzag kinds share firstValue in the record, so the key's name decides which
        // field of the memory to compare.
        const bool zigzagKey = std::string(c.line).find("Zigzag") != std::string::npos;
        EXPECT_EQ(zigzagKey ? v.zigzagDensity : v.runTime, c.memoryFirst) << c.what;
    }
}

TEST_F(DefaultAttrsTest, SwitchingTheLineKindKeepsEachKindsPair) {
    // The file has no run keys, so the run pair stays at the built-in 2 and 20. The zigzag and
    // triple values belong to kinds that are not current and wait in memory until a switch. 257 is
    // 0x101, whose low byte is 1.
    WriteFactory("<0>\nPathLineZigzagDensity10_mm=45\nPathLineZigzagWidth10_mm=30\nPathLineTriplePitch10_mm=25\n"
                 "PathLineUndersew=257\n");
    CTraceDefaultAttrs attrs(host);
    // This reference stays bound to the one record, so the checks after each switch read the pair
    // of the kind then current.
    const LineAttrRecord& line = attrs.GetDefaultLineAttr();
    EXPECT_EQ(line.kind, TRACE_LINE_RUN);
    EXPECT_EQ(line.firstValue, 2);
    EXPECT_EQ(line.secondValue, 20);
    EXPECT_EQ(line.underlayOn, 1) << "byte fields take the low byte";

    attrs.SetDefaultLineKind(TRACE_LINE_ZIGZAG);
    EXPECT_EQ(line.firstValue, 45);
    EXPECT_EQ(line.secondValue, 30);
    // Changed in the record only; leaving zigzag on the next line is what saves 35 to its memory.
    attrs.LineRecord().secondValue = 35;
    attrs.SetDefaultLineKind(TRACE_LINE_RUN);
    EXPECT_EQ(line.firstValue, 2);
    EXPECT_EQ(line.secondValue, 20);
    const CTraceDefaultAttrs::LineValues v = attrs.GetDefaultLineValues();
    EXPECT_EQ(v.zigzagDensity, 45);
    EXPECT_EQ(v.zigzagWidth, 35) << "the zigzag pair keeps what it held when it was left";
    EXPECT_EQ(v.triplePitch, 25);

    attrs.SetDefaultLineKind(TRACE_LINE_NONE);
    EXPECT_EQ(line.kind, TRACE_LINE_NONE);
    EXPECT_EQ(attrs.GetLastLineKind(), TRACE_LINE_RUN) << "none leaves the memory alone";
    attrs.SetDefaultLineKind(TRACE_LINE_RUN);
    EXPECT_EQ(line.firstValue, 2) << "back to the last kind changes no value";
}

TEST_F(DefaultAttrsTest, RegionKeysFillTheirFields) {
    // Each case sets one of the two member pointers and leaves the other null, and the check below
    // follows the one that is set.
    struct Case {
        int language;
        const char* line;
        int SewAttrRecord::*intField;
        BYTE SewAttrRecord::*byteField;
        int expected;
    } cases[] = {
        {1041, "PathRegionDensity10_mm=38", &SewAttrRecord::density, nullptr, 45},
        {1041, "PathRegionDensity10_mm_J=38", &SewAttrRecord::density, nullptr, 38},
        {0, "PathRegionDensity10_mm_J=38", &SewAttrRecord::density, nullptr, 45},
        {0, "PathRegionDensity10_mm=38", &SewAttrRecord::density, nullptr, 38},
        {0, "PathRegionDirectionAngle= -30x", &SewAttrRecord::directionAngle, nullptr, -30},
        {0, "PathRegionFillFrequency=300", nullptr, &SewAttrRecord::fillFrequency, 44},
        {0, "PathRegionStipplingMotifRunPitch10_mm=123", &SewAttrRecord::stipplingMotifRunPitch, nullptr, 123},
        {0, "PathRegionUnknown=5", &SewAttrRecord::density, nullptr, 45},
    };
    for (const Case& c : cases) {
        host.language = c.language;
        CTraceDefaultAttrs attrs(host);
        SewAttrRecord& r = attrs.RegionRecord();
        // 45 marks a density that was not touched: the key of the other edition and the unknown
        // key must leave it. Among the accepted values, 300 in a byte field becomes 300 - 256 =
        // 44, and the angle is read past the leading blank and stops at the x, giving -30.
        r.density = 45;
        attrs.ParseDefaultRegionKey(c.line);
        EXPECT_EQ(c.intField ? r.*c.intField : int(r.*c.byteField), c.expected) << c.line;
    }
}

TEST_F(DefaultAttrsTest, PatternValues) {
    CTraceDefaultAttrs attrs(host);
    SewAttrRecord& r = attrs.RegionRecord();
    // The number after D is the pattern's own number and the one after the comma its item count.
    // Without D the first number is the count, and the pattern number returns to its preset 750
    // although 7 was held just before.
    attrs.ParseDefaultRegionKey("PathRegionTilePat=D7,0");
    EXPECT_EQ(r.tilePat.m_wSize, 7);
    EXPECT_EQ(r.tilePat.GetSize(), 0);
    attrs.ParseDefaultRegionKey("PathRegionTilePat=0");
    EXPECT_EQ(r.tilePat.m_wSize, 750) << "just the count keeps the preset number";
    attrs.ParseDefaultRegionKey("PathRegionMotif2Pat=0");
    EXPECT_EQ(r.motif2Pat.m_wSize, 500);

    // One item of type 1 with one polygon of two points and its set point.
    attrs.ParseDefaultRegionKey("PathRegionMotif1Pat=D9,1,1,1,2,0,0,10,10,5,5");
    // After D9 the list reads: 1 item, type 1, 1 polygon, 2 points (0, 0) and (10, 10), then the
    // point (5, 5).
    ASSERT_EQ(r.motif1Pat.GetSize(), 1);
    EXPECT_EQ(r.motif1Pat.m_wSize, 9);
    // A count beyond the numbers that follow leaves the pattern empty, without sizing anything
    // from the count.
    attrs.ParseDefaultRegionKey("PathRegionMotif1Pat=2000000000,1,1");
    EXPECT_EQ(r.motif1Pat.GetSize(), 0);
    // Here the item count fits and the point count does not: 99999999 points are announced and one
    // pair follows. The item already begun must not remain in the pattern.
    attrs.ParseDefaultRegionKey("PathRegionMotif1Pat=1,1,1,99999999,0,0");
    EXPECT_EQ(r.motif1Pat.GetSize(), 0);

    // The leading 2 counts the values after it, 10 and 90.
    attrs.ParseDefaultRegionKey("PathRegionGradationPat=2,10,90");
    EXPECT_EQ(r.gradationPat.GetParameterNum(), 2);
}

} // namespace
