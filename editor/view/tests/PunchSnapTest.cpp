// The punch tool's snapped block sides through the harness, with a real edge snapper loaded from
// a picture copy handed to the view's background image: a dark square on light ground, one
// picture pixel a design unit. The first points of the figure go to the square's edge, later
// clicks trace it, a snapped run and a single click on the other side come out as lists of equal
// length, and a failing trace beeps and adds nothing.
#include "editor/view/tests/EditStepFixture.h"

#include "editor/objects/punch/EmbPunch.h"
#include "editor/tools/PunchTool.h"
#include "makerlibs/snapline/Snapline.h"
#include "makerlibs/snapline/SnaplinePicture.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

constexpr CPoint kSnapOrigin(1000, 1000);
// The picture covers design offsets -100 to 199 on both axes; the square offsets 0 to 99.
constexpr int kSnapPictureSide = 300;
constexpr int kSnapPictureShift = 100;

std::vector<unsigned char> SnapSquarePicture() {
    std::vector<unsigned char> bytes(snapline::PictureByteCount(kSnapPictureSide, kSnapPictureSide));
    for (int y = 0; y < kSnapPictureSide; ++y)
        for (int x = 0; x < kSnapPictureSide; ++x) {
            const bool dark = x >= kSnapPictureShift && x < 2 * kSnapPictureShift && y >= kSnapPictureShift &&
                              y < 2 * kSnapPictureShift;
            unsigned char* pixel = &bytes[(std::size_t(y) * kSnapPictureSide + std::size_t(x)) * 4];
            pixel[0] = pixel[1] = pixel[2] = dark ? 60 : 200;
            pixel[3] = 255;
        }
    return bytes;
}

class PunchSnap : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        view->ScrollToCenter(kSnapOrigin + CSize(50, 50));
        ASSERT_EQ(Device(100, 100) - Device(0, 0), CSize(100, 100));
        const CPoint corner = kSnapOrigin - CSize(kSnapPictureShift, kSnapPictureShift);
        view->m_Image.SetPictureCopy(SnapSquarePicture(), CSize(kSnapPictureSide, kSnapPictureSide),
                                     CRect(corner, CSize(kSnapPictureSide, kSnapPictureSide)));
        view->SetToolPunch();
        view->OnToolChanged();
        ASSERT_NE(view->m_pSnakes, nullptr);
        UiTest::Key(view, 'C');
        frame.Forget();
    }
    CPoint Device(int x, int y) const {
        CPoint point(kSnapOrigin.x + x, kSnapOrigin.y + y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    void ClickAt(int x, int y) {
        UiTest::Move(view, Device(x, y));
        UiTest::Click(view, Device(x, y));
    }
    CPunchTool& Tool() { return *static_cast<CPunchTool*>(CEmbTool::FindTool(view->Tools(), TOOL_PUNCH)); }
    std::vector<CPoint> Side(int side) {
        std::vector<CPoint> points;
        for (INT_PTR i = 0; i < Tool().m_Sides[side].GetSize(); ++i)
            points.emplace_back(Tool().m_Sides[side][i].x - kSnapOrigin.x, Tool().m_Sides[side][i].y - kSnapOrigin.y);
        return points;
    }
    // The square's left edge lies between offsets -1 and 0, its right edge between 99 and 100.
    static bool OnLeftEdge(CPoint p) { return p.x == -1 || p.x == 0; }
    static bool OnRightEdge(CPoint p) { return p.x == 99 || p.x == 100; }
};

TEST_F(PunchSnap, TheViewLoadsItsSnapperFromThePictureCopyForTheCurveAndPunchToolsOnly) {
    EXPECT_EQ(view->m_sizeSnakesImage, CSize(kSnapPictureSide, kSnapPictureSide));
    view->SetToolSelect();
    view->OnToolChanged();
    EXPECT_EQ(view->m_pSnakes, nullptr);
    view->SetToolCurve();
    view->OnToolChanged();
    ASSERT_NE(view->m_pSnakes, nullptr);
    EXPECT_TRUE(view->m_pSnakes->IsLoaded());

    // A copy shorter than its size says is refused: no snapper, the snapped modes click straight.
    std::vector<unsigned char> cut = SnapSquarePicture();
    cut.resize(cut.size() - 1);
    view->m_Image.SetPictureCopy(cut, CSize(kSnapPictureSide, kSnapPictureSide), view->m_Image.GetPlacedRect());
    view->SetToolPunch();
    view->OnToolChanged();
    EXPECT_EQ(view->m_pSnakes, nullptr);
    EXPECT_EQ(view->m_sizeSnakesImage, CSize(0, 0));
    ClickAt(-4, 50);
    EXPECT_EQ(Side(0), (std::vector<CPoint>{{-4, 50}}));

    // Without a picture the snapper stays as it was.
    view->m_Image.SetPictureCopy({}, CSize(0, 0), CRect());
    view->SetToolCurve();
    view->OnToolChanged();
    EXPECT_EQ(view->m_pSnakes, nullptr);
}

TEST_F(PunchSnap, TheFirstPointOfASideGoesToTheEdgeOnlyWhileTheFigureIsEmpty) {
    ClickAt(-4, 50);
    ClickAt(104, 50);
    ASSERT_EQ(Side(0).size(), 1u);
    ASSERT_EQ(Side(1).size(), 1u);
    EXPECT_TRUE(OnLeftEdge(Side(0)[0])) << Side(0)[0].x;
    EXPECT_EQ(Side(0)[0].y, 50);
    EXPECT_TRUE(OnRightEdge(Side(1)[0])) << Side(1)[0].x;
    EXPECT_EQ(Side(1)[0].y, 50);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nMode, PUNCH_SNAP);
    EXPECT_EQ(Tool().m_Clicks[1].back().m_nCount, 1);
    UiTest::Key(view, VK_RETURN);

    // After a stored run the block starts where the run ends and its sides are not moved.
    UiTest::Key(view, 'V');
    ClickAt(-50, -50);
    ClickAt(-4, 50);
    UiTest::Key(view, 'C');
    ASSERT_EQ(Tool().m_Figure.GetSize(), 1);
    EXPECT_EQ(Side(0), (std::vector<CPoint>{{-4, 50}}));
    ClickAt(104, 50);
    EXPECT_EQ(Side(1), (std::vector<CPoint>{{104, 50}}));
    EXPECT_EQ(frame.beeps, 0);
}

TEST_F(PunchSnap, ASnappedRunAndOneClickOnTheOtherSideBecomeListsOfEqualLength) {
    ClickAt(-3, 20);
    ClickAt(103, 20);
    const CPoint left = Side(0)[0], right = Side(1)[0];
    ASSERT_TRUE(OnLeftEdge(left));
    ASSERT_TRUE(OnRightEdge(right));

    // The guide follows the pointer as a wave; the click traces the edge 6 pixels down.
    UiTest::Move(view, Device(left.x, left.y + 6));
    const CPolylineBufI& guide = Tool().m_SidePreview[0];
    ASSERT_GE(guide.m_nCount, 2);
    EXPECT_EQ(guide.m_pBuf[0], Device(left.x, left.y));
    EXPECT_EQ(guide.m_pBuf[guide.m_nCount - 1], Device(left.x, left.y + 6));
    EXPECT_GT(Tool().m_SnapPreview.m_nCount, 0);
    ClickAt(left.x, left.y + 6);
    ASSERT_EQ(Tool().m_Clicks[0].size(), 2u);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nCount, 6);
    std::vector<CPoint> traced;
    for (int i = 0; i <= 6; ++i)
        traced.emplace_back(left.x, left.y + i);
    EXPECT_EQ(Side(0), traced);
    EXPECT_EQ(Tool().m_nBlockState, 3);

    // Side 2 clicked once, straight: both sides' last runs are resampled to equal lists.
    UiTest::Key(view, 'Z');
    ClickAt(right.x, right.y + 6);
    const std::vector<CPoint> side1 = Side(0), side2 = Side(1);
    ASSERT_EQ(side1.size(), side2.size());
    ASSERT_GE(side1.size(), 7u);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nCount, int(side1.size()) - 1);
    EXPECT_EQ(Tool().m_Clicks[1].back().m_nCount, int(side2.size()) - 1);
    for (std::size_t i = 0; i < side1.size(); ++i) {
        // Two parallel straight sides: every rung joins points at the same height.
        EXPECT_EQ(side1[i].x, left.x) << i;
        EXPECT_EQ(side2[i].x, right.x) << i;
        EXPECT_EQ(side1[i].y, side2[i].y) << i;
        EXPECT_EQ(Tool().m_Sides[1][INT_PTR(i)].m_nFlags, 0) << i;
    }
    EXPECT_EQ(side1.back().y, left.y + 6);

    UiTest::Key(view, VK_RETURN);
    const auto list = ObjectList();
    ASSERT_EQ(list.size(), 1u);
    auto* punch = dynamic_cast<CEmbPunch*>(list[0]);
    ASSERT_NE(punch, nullptr);
    ASSERT_EQ(punch->GetFigure().GetSize(), 1);
    const CSewFigSeg& block = punch->GetFigure().GetAt(0);
    EXPECT_EQ(block.GetPoints1().GetSize(), INT_PTR(side1.size()));
    EXPECT_EQ(block.GetPoints2().GetSize(), INT_PTR(side2.size()));
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(PunchSnap, AFailingTraceBeepsAndAddsNothing) {
    ClickAt(-3, 20);
    ClickAt(103, 20);
    const std::vector<CPoint> before = Side(0);
    // The end lies outside the picture: no path.
    ClickAt(-150, 20);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(Side(0), before);
    EXPECT_EQ(Tool().m_Clicks[0].size(), 1u);
    EXPECT_EQ(Tool().m_nBlockState, 2);
    // The next click traces as usual.
    ClickAt(Side(0)[0].x, 40);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nCount, 20);
}

} // namespace
