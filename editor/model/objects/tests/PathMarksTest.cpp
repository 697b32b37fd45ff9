#include "ObjectsSupport.h"

namespace {

class PathMarksTest : public HostTest {};

struct RectCase {
    const char* name;
    int scale; // pixels per design unit, or design units per pixel when negative
    CPoint at;
    CRect frame, handle;
};

TEST_F(PathMarksTest, FrameAndHandleRectanglesFollowTheZoom) {
    const RectCase cases[] = {
        {"one pixel per unit", 1, {50, 50}, {42, 42, 58, 58}, {26, 26, 42, 42}},
        {"ten units per pixel", -10, {500, 500}, {420, 420, 580, 580}, {260, 260, 420, 420}},
        {"four pixels per unit", 4, {50, 50}, {48, 48, 52, 52}, {44, 44, 48, 48}},
        {"eight pixels per unit: at least four units", 8, {50, 50}, {48, 48, 52, 52}, {46, 46, 50, 50}},
    };
    for (const RectCase& c : cases) {
        Canvas canvas(16, 16, c.scale);
        CTestShape square = Square(design, 100, FALSE, c.at.x, c.at.y);
        RECT handle{}, frame{};
        square.GetMarkRects(handle, &canvas.dc, 0, frame);
        EXPECT_EQ(CRect(frame), c.frame) << c.name;
        EXPECT_EQ(CRect(handle), c.handle) << c.name;
    }
    // The other handles sit at the other corners.
    Canvas canvas(16, 16);
    CTestShape square = Square(design, 100, FALSE, 50, 50);
    square.ResetOutlineParams();
    const CRect expected[] = {{26, 26, 42, 42}, {58, 26, 74, 42}, {26, 58, 42, 74}, {58, 58, 74, 74}};
    for (int which = 0; which < 4; ++which) {
        RECT handle{}, frame{};
        square.GetMarkRects(handle, &canvas.dc, which, frame);
        EXPECT_EQ(CRect(handle), expected[which]) << which;
    }
}

TEST_F(PathMarksTest, EachSewnPartShowsItsMarksAndCoincidingMarksOneFrame) {
    Canvas canvas(300, 300);
    CTestShape square = Square(design, 100, FALSE, 100, 100);
    square.SetLineSew(TRUE, TRUE);
    square.SetRegionSew(TRUE, TRUE);
    square.ResetOutlineParams(); // all four marks on the first corner
    const int rop = canvas.dc.GetROP2();
    square.DrawEntryExitPoints(&canvas.dc);
    using P = FakeHost::Picture;
    EXPECT_EQ(host.m_Pictures, (std::vector<P>{{2015, 76, 76}, {2016, 105, 79}, {2017, 76, 108}, {2018, 107, 107}}));
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 60); // one frame's outline, 16 pixels square
    EXPECT_EQ(canvas.Pixel(100, 100), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetROP2(), rop);
}

TEST_F(PathMarksTest, MarksApartAreFramedEach) {
    Canvas canvas(300, 300);
    CTestShape square = Square(design, 100, FALSE, 100, 100);
    square.SetLineSew(TRUE, TRUE);
    square.SetRegionSew(TRUE, TRUE);
    square.SetLineExitPos(1, 0.5f);   // (200, 150)
    square.SetRegionExitPos(2, 0.5f); // (150, 200)
    square.DrawEntryExitPoints(&canvas.dc);
    EXPECT_EQ(canvas.Count(RGB(255, 0, 0)), 3 * 60);
    EXPECT_EQ(host.m_Pictures.size(), 4u);
}

TEST_F(PathMarksTest, OnlySewnPartsHaveMarks) {
    Canvas canvas(300, 300);
    CTestShape open = Square(design, 100, TRUE, 100, 100);
    open.SetRegionSew(TRUE, TRUE);
    open.DrawEntryExitPoints(&canvas.dc);
    EXPECT_TRUE(host.m_Pictures.empty());
    open.SetLineSew(TRUE, TRUE);
    open.DrawEntryExitPoints(&canvas.dc);
    ASSERT_EQ(host.m_Pictures.size(), 2u);
    EXPECT_EQ(host.m_Pictures[1].id, 2016u);
}

struct HitCase {
    const char* name;
    BOOL open, lineSew, regionSew;
    int which;
    CPoint at;
    BOOL hit;
};

TEST_F(PathMarksTest, HittingAMark) {
    // Every mark on the square's first corner (50, 50): frame 42..57, line entry handle 26..41,
    // region exit handle 58..73.
    const HitCase cases[] = {
        {"in the frame", FALSE, TRUE, TRUE, 0, {45, 55}, TRUE},
        {"in the handle", FALSE, TRUE, TRUE, 0, {30, 30}, TRUE},
        {"beside both", FALSE, TRUE, TRUE, 0, {60, 30}, FALSE},
        {"line mark without line sewing", FALSE, FALSE, TRUE, 1, {50, 50}, FALSE},
        {"region mark of an open outline", TRUE, TRUE, TRUE, 2, {50, 50}, FALSE},
        {"region mark without region sewing", FALSE, TRUE, FALSE, 3, {50, 50}, FALSE},
        {"region exit", FALSE, FALSE, TRUE, 3, {70, 70}, TRUE},
    };
    for (const HitCase& c : cases) {
        Canvas canvas(16, 16);
        CTestShape square = Square(design, 100, c.open, 50, 50);
        square.SetLineSew(c.lineSew, TRUE);
        square.SetRegionSew(c.regionSew, TRUE);
        square.ResetOutlineParams();
        EXPECT_EQ(square.HitTestMark(&canvas.dc, c.at.x, c.at.y, c.which), c.hit) << c.name;
    }
}

TEST_F(PathMarksTest, TheBasePointOfConcentricAndRadialFills) {
    CTestShape square = Square(design, 100, FALSE, 100, 100);
    square.SetRegionSew(TRUE, TRUE);
    CPoint base;
    EXPECT_FALSE(square.GetSewAttrBasePoint(base)); // a fill has no centre
    EXPECT_FALSE(square.SetSewAttrBasePoint(CPoint(1, 1)));

    square.SetRegionKind(REGION_RADIAL);
    ASSERT_TRUE(square.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(150, 150));
    EXPECT_TRUE(square.SetSewAttrBasePoint(CPoint(120, 130)));
    square.SetRegionKind(REGION_CCS); // its own point, still at the centre
    ASSERT_TRUE(square.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(150, 150));
    square.SetRegionKind(REGION_RADIAL);

    // Kept in object coordinates: it moves with the object.
    square.Move(100, 0);
    ASSERT_TRUE(square.GetSewAttrBasePoint(base));
    EXPECT_EQ(base, CPoint(220, 130));

    // A cutwork line hides the handle but takes a new point.
    square.SetLineSew(TRUE, TRUE);
    square.SetLineKind(LINE_CUT);
    EXPECT_FALSE(square.GetSewAttrBasePoint(base));
    EXPECT_TRUE(square.SetSewAttrBasePoint(CPoint(200, 200)));
}

TEST_F(PathMarksTest, TheBasePointHandle) {
    Canvas canvas(300, 300);
    CTestShape square = Square(design, 100, FALSE, 100, 100);
    square.SetRegionSew(TRUE, TRUE);
    square.SetRegionKind(REGION_CCS);
    EXPECT_TRUE(square.HitTestBasePoint(&canvas.dc, 155, 145));
    EXPECT_FALSE(square.HitTestBasePoint(&canvas.dc, 165, 145));
    square.DrawSewAttrBasePoint(&canvas.dc);
    EXPECT_EQ(canvas.Count(RGB(0, 255, 0)), 60);

    square.SetRegionSew(FALSE, TRUE);
    EXPECT_FALSE(square.HitTestBasePoint(&canvas.dc, 150, 150));
}

} // namespace
