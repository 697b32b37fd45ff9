/*
 * Checks the settings an expander holds and the needle points its segments write. The settings
 * tests go through the setters of CExpander2 and read back through GetSettings(): first the
 * defaults, then null arguments, copying of patterns and stamps, and moving a whole settings
 * object between two expanders. The segment tests build CEXP2Feeds on an expander and read that
 * expander's PointBuffer(), which every segment made on it appends to, so each expected size
 * counts what earlier calls left there.
 */
#include "StitchSupport.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/expander/internal/EXP2Feeds.h"
#include "stitch/expander/internal/EXP2PointBuffer.h"

#include <string>
#include <vector>

TEST(ExpanderSettings, DefaultsOfAFreshExpander) {
    const CExpander2 expander;
    const CExpander2Settings& s = expander.GetSettings();
    const struct {
        const char* name;
        // Both are long long so that flags, enums, sizes and coordinates fit one table.
        long long value, expected;
    } cases[] = {
        {"sew colour", s.m_nSewColor, 103},
        {"run pitch", s.m_nRunPitch, 20},
        {"run type", s.m_RunType, 2},
        {"thread density", s.m_nThreadDensity, 45},
        {"gradation", s.m_bUseGrad, 0},
        {"second gradation colour switch", s.m_bGetGrad2ndColor, 0},
        {"second gradation colour", s.m_nGrad2ndColor, 103},
        {"tatami", s.m_bUseTatami, 1},
        {"tatami deviation", s.m_nTatamiDeviation, 30},
        {"tatami pitch", s.m_nTatamiPitch, 40},
        {"turning pattern", s.m_TurningPattern, 1},
        {"pull compensation", s.m_nPullCompLength, 0},
        {"half stitch", s.m_bUseHalfStitch, 0},
        {"stop pattern", s.m_StopPattern, 0},
        {"tile", s.m_bUseTile, 0},
        {"tile pattern pieces", s.m_TilePattern.GetSize(), 0},
        {"tile height", s.m_nTileHeight, 75},
        {"tile width", s.m_nTileWidth, 75},
        {"tile column shift", s.m_bTileColumnShift, 1},
        {"tile shift percent", s.m_nTileShiftPercent, 0},
        {"tile direction", s.m_nTileDirection, 0},
        {"tile mirror h", s.m_bTileHMirror, 0},
        {"tile mirror v", s.m_bTileVMirror, 0},
        {"tile base x", s.m_TileBasePoint.x, 0},
        {"tile base y", s.m_TileBasePoint.y, 0},
        {"feather top", s.m_bUseFeatherTop, 0},
        {"feather bottom", s.m_bUseFeatherBot, 0},
        {"feather top length", s.m_nFeatherTopMaxLen, 0},
        {"feather bottom length", s.m_nFeatherBotMaxLen, 0},
        {"stamp", s.m_bUseStamp, 0},
        {"stamps", s.m_StampInfoArray.GetSize(), 0},
        {"block sewing direction", s.m_bUseBlockSewDir, 1},
        {"constant sewing direction", s.m_nConstSewDir, 45},
        {"radial", s.m_bUseRadial, 1},
        {"piping", s.m_bUsePiping, 0},
        {"piping density", s.m_nPipingDensity, 45},
        {"piping pitch", s.m_nPipingPitch, 30},
        {"piping deviation", s.m_nPipingDeviation, 30},
        {"motif row offset", s.m_nMotifRowOffset, 0},
        {"motif run pitch", s.m_nMotifRunPitch, 20},
        {"forced division", s.m_bUseForcedDivision, 1},
        {"run block", s.m_bUseRunBlock, 0},
        {"stamp-fill deviation", s.m_nStampFillDeviation, 30},
        {"stamp-fill pitch", s.m_nStampFillPitch, 20},
        {"line kind", s.m_LineKind, 0},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every default that differs,
    // by its name.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    for (const CExpander2Motif& m : s.m_Motif) {
        EXPECT_EQ(m.m_bUse, 0);
        EXPECT_EQ(m.m_Pat.GetSize(), 0);
        EXPECT_EQ(m.m_nWidth, 50);
        EXPECT_EQ(m.m_nHeight, 50);
        EXPECT_EQ(m.m_HArrange, 0);
        EXPECT_EQ(m.m_VArrange, 0);
        EXPECT_EQ(m.m_nHOffset + m.m_nVOffset + m.m_nHInterval + m.m_nVInterval, 0);
    }
    EXPECT_TRUE(s.m_GradPat == CGradPat());
    EXPECT_TRUE(s.m_FeatherTopPat == CFeatherPat(0));
    EXPECT_TRUE(s.m_FeatherBotPat == CFeatherPat(0));
    EXPECT_EQ(expander.PointBuffer().GetSize(), 0);
}

// Each pointer setter is called with a value and then with null. Were null taken as a reset, the
// comparison after it would find the default instead of the value.
TEST(ExpanderSettings, PatternSettersCopyAndIgnoreNull) {
    CExpander2 expander;
    CGradPat grad;
    grad.SetTypicalPattern(3);
    expander.SetGradPat(&grad);
    expander.SetGradPat(nullptr);
    EXPECT_TRUE(expander.GetSettings().m_GradPat == grad);

    // Two different patterns, 5 and 6, so that a mix-up of top and bottom would show.
    const CFeatherPat top(5), bottom(6);
    expander.SetFeatherTopPat(&top);
    expander.SetFeatherBotPat(&bottom);
    expander.SetFeatherTopPat(nullptr);
    expander.SetFeatherBotPat(nullptr);
    EXPECT_TRUE(expander.GetSettings().m_FeatherTopPat == top);
    EXPECT_TRUE(expander.GetSettings().m_FeatherBotPat == bottom);

    CTilePat tile;
    CPoints line = Pts({{0, 0}, {1024, 1024}});
    CPatData piece(PolyTypeLine, &line, CPoint());
    tile.Add(piece);
    expander.SetTilePattern(&tile);
    expander.SetTilePattern(nullptr);
    EXPECT_TRUE(expander.GetSettings().m_TilePattern == tile);
    // The motif setters count from 1 and the array from 0: SetMotif2Pat writes m_Motif[1].
    expander.SetMotif2Pat(tile);
    EXPECT_TRUE(expander.GetSettings().m_Motif[1].m_Pat == tile);

    const CPoint base(12, -7);
    expander.SetTileBasePoint(&base);
    expander.SetTileBasePoint(nullptr);
    EXPECT_EQ(expander.GetSettings().m_TileBasePoint, base);
    // Unequal flags show the order of the arguments: horizontal first, then vertical.
    expander.SetTileMirror(1, 0);
    EXPECT_EQ(expander.GetSettings().m_bTileHMirror, 1);
    EXPECT_EQ(expander.GetSettings().m_bTileVMirror, 0);
}

// With the flag set, an angle a is stored as 360 - a and is not brought back below 360: 30 gives
// 330, 359 gives 1, and 0 gives 360.
TEST(ExpanderSettings, StampsCopiedWithTheirAnglesFlippedOnRequest) {
    CArray<CStampInfo, CStampInfo&> stamps;
    for (int angle : {30, 0, 359}) {
        CStampInfo stamp;
        stamp.m_nAngle = angle;
        // The centre carries the same number as the angle, so the last check can tell that the
        // other fields come along and are not flipped.
        stamp.m_nCenterX = angle;
        stamps.Add(stamp);
    }
    CExpander2 expander;
    expander.SetStampInfoArray(&stamps, 1);
    std::vector<int> angles;
    for (const CStampInfo& s : expander.GetSettings().m_StampInfoArray)
        angles.push_back(s.m_nAngle);
    EXPECT_EQ(angles, (std::vector<int>{330, 360, 1}));
    EXPECT_EQ(stamps[0].m_nAngle, 30); // the caller's array is untouched

    // Null keeps the three stored stamps even though the flip flag is set.
    expander.SetStampInfoArray(nullptr, 1);
    EXPECT_EQ(expander.GetSettings().m_StampInfoArray.GetSize(), 3);
    // A second array replaces the first. Had it been appended, element 0 would still hold the
    // flipped 330.
    expander.SetStampInfoArray(&stamps, 0);
    EXPECT_EQ(expander.GetSettings().m_StampInfoArray[0].m_nAngle, 30);
    EXPECT_EQ(expander.GetSettings().m_StampInfoArray[2].m_nCenterX, 359);
}

TEST(ExpanderSettings, SettingsAreOneValue) {
    CExpander2 first;
    first.SetRunPitch(33);
    first.SetUseMotif1(1);
    first.SetMotif1Width(70);
    first.SetEXP2LineKind(EXP2LineTriple);
    // Held by value, not by reference: the copy must keep 33 when the run pitch of the first
    // expander goes to 12 below.
    CExpander2Settings copy = first.GetSettings();
    first.SetRunPitch(12);

    CExpander2 second;
    second.SetSettings(copy);
    EXPECT_EQ(second.GetSettings().m_nRunPitch, 33);
    EXPECT_EQ(second.GetSettings().m_Motif[0].m_bUse, 1);
    EXPECT_EQ(second.GetSettings().m_Motif[0].m_nWidth, 70);
    EXPECT_EQ(second.GetSettings().m_LineKind, EXP2LineTriple);
    EXPECT_EQ(first.GetSettings().m_nRunPitch, 12);
}

// Three points give two buffer entries, because the start point is not appended. The stretches of
// 3000 and 4000 stay whole although forced division is on by default; AddNeedlePoint, tested
// below, would divide them.
TEST(ExpanderSegments, FeedsAreAppendedAsTheyAre) {
    CExpander2 expander;
    CEXP2Feeds feed(&expander, CSewFigSeg(SewFigFeed, Pts({{0, 0}, {3000, 0}, {3000, -4000}}), 103));
    EXPECT_EQ(feed.GetType(), 0);
    EXPECT_TRUE(feed.GetStartPoint() == CFPoint(0, 0));
    EXPECT_TRUE(feed.GetEndPoint() == CFPoint(3000, -4000));
    feed.Expand();
    const CEXP2PointBuffer& buffer = expander.PointBuffer();
    // ASSERT, because the two reads below need both points to be there.
    ASSERT_EQ(buffer.GetSize(), 2);
    EXPECT_EQ(buffer.GetAt(0), CPoint(3000, 0));
    EXPECT_EQ(buffer.GetAt(1), CPoint(3000, -4000));

    // A single point has nothing after its start, so Expand() adds nothing, and the fasten calls
    // on a feed add nothing either.
    CEXP2Feeds single(&expander, CSewFigSeg(SewFigFeed, Pts({{5, 6}}), 103));
    single.Expand();
    EXPECT_EQ(buffer.GetSize(), 2);
    EXPECT_TRUE(single.GetStartPoint() == single.GetEndPoint());
    single.AddFirstFastenStitch(1);
    single.AddLastFastenStitch(1);
    EXPECT_EQ(buffer.GetSize(), 2);

    // Starting at 7 shows that ConnectNext really writes 0 to both.
    int removeThis = 7, removeNext = 7;
    EXPECT_EQ(single.ConnectNext(&single, &removeThis, &removeNext), 0);
    EXPECT_EQ(removeThis, 0);
    EXPECT_EQ(removeNext, 0);
}

TEST(ExpanderSegments, NeedlePointsOfASegment) {
    CExpander2 expander;
    CEXP2Feeds seg(&expander, CSewFigSeg(SewFigFeed, Pts({{0, 0}}), 103));
    // With the buffer still empty the call returns 0 and must leave its argument alone, so a value
    // that is not zero goes in.
    CFPoint last(1, 2);
    EXPECT_EQ(seg.GetLastNeedlePoint(last), 0);
    EXPECT_TRUE(last == CFPoint(1, 2));

    seg.AddNeedlePoint(CFPoint(0, 0));
    seg.AddNeedlePoint(CFPoint(300, 0));
    seg.AddNeedlePoint(CFPoint(427, 127));
    // From (427, 127) the way is -416.5 by -137.5. Steps of 100 along x, with 33 along y, lead to
    // 327, 227 and 127; the remaining 116.5 goes in one stitch, as the 127 by 127 stitch before it
    // did. The halves round away from zero, giving (11, -11).
    seg.AddNeedlePoint(CFPoint(10.5f, -10.5f));
    std::vector<CPoint> got;
    for (int i = 0; i < expander.PointBuffer().GetSize(); ++i)
        got.push_back(expander.PointBuffer().GetAt(i));
    EXPECT_EQ(
        got,
        (std::vector<CPoint>{
            {0, 0}, {100, 0}, {200, 0}, {300, 0}, {427, 127}, {327, 94}, {227, 61}, {127, 28}, {11, -11}}));
    // The last point comes back as it was stored, rounded, not as the 10.5 passed in.
    EXPECT_EQ(seg.GetLastNeedlePoint(last), 1);
    EXPECT_TRUE(last == CFPoint(11, -11));

    // Without forced division a stitch of almost 2000 is one entry, the tenth.
    expander.SetUseForcedDivision(0);
    seg.AddNeedlePoint(CFPoint(2000, 0));
    EXPECT_EQ(expander.PointBuffer().GetLast(), CPoint(2000, 0));
    EXPECT_EQ(expander.PointBuffer().GetSize(), 10);
}
