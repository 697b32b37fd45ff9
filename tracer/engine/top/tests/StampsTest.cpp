// Stamps in areas: choosing the area, placing, picking, moving, resizing and turning.
#include "TopFixture.h"

#include "platform/os/time/Clock.h"

#include <cmath>

namespace {

// Places stamps in a sewn area and then picks, moves, resizes, turns and deletes them. The first
// StampClick makes the area the current object and the next one places a stamp from the template
// or the dialog. A press followed by StampMove and StampRelease drags a stamp, but only after it
// has been held long enough, so the fixture replaces the tick clock with one the tests advance by
// hand. Resizing and turning are checked on loose CStampInfo values through StampFrameRule,
// without a placed stamp.
class TestClock : public IClock {
public:
    void SleepFor(int ms) override { now += uint64_t(ms); }
    uint64_t SteadyMs() const override { return now; }
    int64_t WallSeconds() const override { return 0; }
    uint64_t now = 5000;
};

class StampsTest : public TopTest {
protected:
    void SetUp() override {
        SetTickClock(&clock);
        program.stage = STAGE_SEW_ATTR;
        program.tool = 36;
        model.ResetAttributeTarget();
        area = Area({{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}});
        // Kind 1 accepts stamps; the tests below set 5 and 0 to see them refused.
        area->regionSew.regionKind = 1;
        area->regionColour = 3;
        Add({area});
        CPatData piece;
        // One piece is enough to make the pattern non-empty. An empty one would place nothing.
        pattern.Add(piece);
        model.SetStampTemplate(pattern, 100, 50, 0); // 10 x 5 mm
    }
    void TearDown() override {
        // The clock is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        SetTickClock(nullptr);
        TopTest::TearDown();
    }
    int Click(int x, int y) { return model.StampClick(view, &redraw, changed, current, x, y); }
    // Places a stamp centred at (x, y): the first click chooses the area, the next places.
    void Place(int x, int y) {
        // Once the area is current, every click places a stamp, so a second choosing click would
        // add one too many.
        if (model.GetCurObject() != area)
            Click(x, y);
        // A failed assertion leaves this helper only; the calling test runs on.
        ASSERT_EQ(Click(x, y), 1);
    }
    void Press(int x, int y) { model.StampPress(view, &redraw, changed, current, x, y); }

    TestClock clock;
    AreaItem* area = nullptr;
    CTilePat pattern;
    RECT redraw{};
    bool changed = false, current = false;
};

TEST_F(StampsTest, TheFirstClickChoosesTheAreaTheNextPlacesTheStamp) {
    // Choosing the area answers 0 because the design has not changed yet.
    EXPECT_EQ(Click(1000, 1000), 0);
    EXPECT_EQ(model.GetCurObject(), area);
    EXPECT_TRUE(current);
    EXPECT_EQ(area->stamps.GetSize(), 0);
    ASSERT_EQ(Click(1000, 1000), 1);
    ASSERT_EQ(area->stamps.GetSize(), 1);
    EXPECT_EQ(area->stamps[0].m_nCenterX, 1000);
    EXPECT_EQ(area->stamps[0].m_nWidth, 100);
    RECT r{};
    // Undo takes back the placing, and the same area object then has no stamps.
    model.Undo(&r, view);
    EXPECT_EQ(area->stamps.GetSize(), 0);
}

TEST_F(StampsTest, AKindThatTakesNoStampsBeeps) {
    area->regionSew.regionKind = 5;
    EXPECT_EQ(Click(1000, 1000), 0);
    EXPECT_EQ(program.beeps, 1);
    // The refused area does not become the current object either.
    EXPECT_EQ(model.GetCurObject(), nullptr);
    area->regionSew.regionKind = 0;
    EXPECT_EQ(Click(1000, 1000), 0);
    EXPECT_EQ(program.beeps, 1) << "an unsewn area is only dropped";
}

TEST_F(StampsTest, TheStampDialogDecidesWhatIsPlaced) {
    program.stampDialog = true;
    program.stampLoaded = false;
    program.stampValid = false;
    // This click chooses the area; the dialog's input matters from the next one on.
    Click(1000, 1000);
    EXPECT_EQ(Click(1000, 1000), 0) << "the dialog refused its input";
    program.stampValid = true;
    program.stampPattern = pattern;
    program.stampWidth = 200;
    ASSERT_EQ(Click(1000, 1000), 1);
    // The width comes from the dialog, not from the template's 100.
    EXPECT_EQ(area->stamps[0].m_nWidth, 200);
    program.stampPattern = CTilePat();
    EXPECT_EQ(Click(1500, 1500), 0) << "an empty pattern places nothing";
}

TEST_F(StampsTest, APressAndReleaseWithinEightyMsChangesNothing) {
    Place(1000, 1000);
    Press(1000, 1000);
    EXPECT_EQ(model.GetCurStampIndex(), 0);
    // 1 means pressed but still waiting, 2 means the stamp is being moved.
    EXPECT_EQ(model.GetStampDrag(), 1);
    clock.now += 50;
    EXPECT_EQ(model.StampMove(nullptr, view, false, 1000, 1000), HIT_SELECTION);
    EXPECT_EQ(model.GetStampDrag(), 1) << "still waiting";
    EXPECT_EQ(model.StampRelease(view, &redraw, changed, false, 1000, 1000), 0);
    EXPECT_EQ(area->stamps[0].m_nCenterX, 1000);
    // Held longer, the stamp moves.
    Press(1000, 1000);
    // One millisecond past the limit of 80. The state changes in the next StampMove, which is
    // where the time held is noticed.
    clock.now += 81;
    model.StampMove(nullptr, view, false, 1100, 1000);
    EXPECT_EQ(model.GetStampDrag(), 2);
    ASSERT_EQ(model.StampRelease(view, &redraw, changed, false, 1100, 1000), 1);
    // The centre moves by the 100 units the mouse travelled.
    EXPECT_EQ(area->stamps[0].m_nCenterX, 1100);
}

TEST_F(StampsTest, OfTwoOverlappingStampsThePressPicksTheLastPlaced) {
    Place(1000, 1000);
    // A different width tells the second stamp from the first.
    model.SetStampTemplate(pattern, 60, 60, 0);
    Place(1050, 1000);
    // The point lies in both stamps. A width of 100 is 200 units, so the first covers x from 900
    // to 1100 and the second, 120 units wide, from 990 to 1110.
    Press(1020, 1000);
    EXPECT_EQ(model.GetCurStampIndex(), 1);
    EXPECT_EQ(model.GetCurStamp().m_nWidth, 60);
}

TEST_F(StampsTest, ACornerDragStopsAtTheSizeLimits) {
    CStampInfo stamp = model.GetStampTemplate();
    stamp.m_nCenterX = 2000;
    stamp.m_nCenterY = 2000;
    // Bottom-right corner far out: 100 x 50 mm.
    CStampInfo out = stamp;
    COthc::StampFrameRule(out, 8, 9000, 9000, false, nullptr);
    // Both sides stop at ten times their starting size, so the 2 to 1 shape is kept.
    EXPECT_EQ(out.m_nWidth, 1000);
    EXPECT_EQ(out.m_nHeight, 500);
    // Far in: 2 x 1 mm.
    CStampInfo in = stamp;
    // The mouse is one unit inside the fixed top-left corner at (1900, 1950), which would leave
    // almost no size.
    COthc::StampFrameRule(in, 8, 1901, 1951, false, nullptr);
    EXPECT_EQ(in.m_nWidth, 20);
    EXPECT_EQ(in.m_nHeight, 10);
    // A side handle follows the mouse on its axis alone.
    CStampInfo side = stamp;
    COthc::StampFrameRule(side, 5, 2300, 5000, false, nullptr);
    // The mouse's y of 5000 is ignored and the height stays as it was.
    EXPECT_EQ(side.m_nHeight, 50);
    EXPECT_EQ(side.m_nWidth, 200); // from the left side at 1900 to 2300: 400 units
    // The left side stays at 1900, so the centre is halfway to 2300.
    EXPECT_EQ(side.m_nCenterX, 2100);
}

TEST_F(StampsTest, ShiftTurnsSnapToFifteenDegrees) {
    const double kDeg = 3.14159265358979323846 / 180.0;
    struct Case {
        // The stored angle runs against the mouse angle: 50 gives 360 - 50 = 310, nearest to 315,
        // and 53 gives 307, nearest to 300. 52.5001 gives 307.4999, just below the middle between
        // the two, and so goes to 300.
        double mouse;
        int angle;
    } cases[] = {{50, 315}, {53, 300}, {52.5001, 300}}; // a tie goes up
    for (const Case& c : cases) {
        CStampInfo stamp = model.GetStampTemplate();
        stamp.m_nCenterX = 2000;
        stamp.m_nCenterY = 2000;
        // The angle measured from straight up, growing clockwise on the y-down plane.
        const int x = 2000 + int(std::lround(1000000 * std::sin(c.mouse * kDeg)));
        const int y = 2000 - int(std::lround(1000000 * std::cos(c.mouse * kDeg)));
        COthc::StampFrameRule(stamp, HIT_ROTATE, x, y, true, nullptr);
        EXPECT_EQ(stamp.m_nAngle, c.angle) << c.mouse;
    }
}

TEST_F(StampsTest, DeletingTheCurrentStamp) {
    Place(1000, 1000);
    // Placing is followed by a press because the press makes the stamp current; the release at the
    // same spot leaves it unmoved.
    Press(1000, 1000);
    model.StampRelease(view, &redraw, changed, false, 1000, 1000);
    ASSERT_TRUE(model.RemoveCurrentStamp(view, &redraw));
    EXPECT_EQ(area->stamps.GetSize(), 0);
    EXPECT_EQ(model.GetCurStampIndex(), -1);
    // With no current stamp left, a second removal is refused.
    EXPECT_FALSE(model.RemoveCurrentStamp(view, &redraw));
}

} // namespace
