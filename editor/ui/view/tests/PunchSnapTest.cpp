// The punch tool's snapped block sides through the harness, with a real edge snapper loaded from
// a picture copy handed to the view's background image: a dark square on light ground, one
// picture pixel a design unit. The first points of the figure go to the square's edge, later
// clicks trace it, a snapped run and a single click on the other side come out as lists of equal
// length, and a failing trace beeps and adds nothing.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "shared/image/EmbImage.h"
#include "platform/imaging/ImagingControl.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/ui/view/tools/PunchTool.h"
#include "makerlibs/snapline/Snapline.h"
#include "makerlibs/snapline/SnaplinePicture.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include <QImage>

namespace {

constexpr CPoint kSnapOrigin(1000, 1000);
// The picture covers design offsets -100 to 199 on both axes; the square offsets 0 to 99.
constexpr int kSnapPictureSide = 300;
constexpr int kSnapPictureShift = 100;

// At 127 dots an inch (the image object keeps at most 150), placed at half its size: one pixel a
// design unit.
QImage SnapSquarePicture() {
    QImage picture(kSnapPictureSide, kSnapPictureSide, QImage::Format_RGB32);
    for (int y = 0; y < kSnapPictureSide; ++y)
        for (int x = 0; x < kSnapPictureSide; ++x) {
            const bool dark = x >= kSnapPictureShift && x < 2 * kSnapPictureShift && y >= kSnapPictureShift &&
                              y < 2 * kSnapPictureShift;
            picture.setPixel(x, y, dark ? qRgb(60, 60, 60) : qRgb(200, 200, 200));
        }
    return picture;
}

// The same picture as the edge snapper reads it, one pixel a design unit.
std::vector<unsigned char> SnapSquareBytes() {
    const QImage picture = SnapSquarePicture();
    std::vector<unsigned char> bytes(snapline::PictureByteCount(kSnapPictureSide, kSnapPictureSide));
    for (int y = 0; y < kSnapPictureSide; ++y)
        for (int x = 0; x < kSnapPictureSide; ++x) {
            unsigned char* pixel = &bytes[(std::size_t(y) * kSnapPictureSide + std::size_t(x)) * 4];
            pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(qGray(picture.pixel(x, y)));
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
        view->m_Image.EnsureControl();
        ASSERT_EQ(view->m_Image.GetControl()->SetPicture(SnapSquarePicture(), 127, 127), CImagingControl::kOk);
        ASSERT_EQ(view->m_Image.NormalizeLoadedPicture(0), 1);
        view->m_Image.SetTransform(CAffineTrans(0.5f, 0, 0, 0.5f, float(corner.x), float(corner.y)));
        ASSERT_EQ(view->m_Image.GetPlacedRect(), CRect(corner, CSize(kSnapPictureSide, kSnapPictureSide)));
        view->SetToolPunch();
        view->OnToolChanged();
        ASSERT_NE(view->m_pSnakes, nullptr);
        m_LoadedSize = view->m_sizeSnakesImage;
        // The view's copy is at the picture's own resolution, at most 150 dots an inch: two design
        // units a pixel here. The tracing cases read a copy of one pixel a unit, which shows the
        // snapped points exactly.
        const std::vector<unsigned char> bytes = SnapSquareBytes();
        ASSERT_TRUE(m_Snakes.LoadBmpData(bytes.data(), kSnapPictureSide, kSnapPictureSide, bytes.size()));
        view->m_pSnakes = &m_Snakes;
        view->m_sizeSnakesImage = CSize(kSnapPictureSide, kSnapPictureSide);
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
        for (INT_PTR i = 0; i < Tool().m_Rails[side].GetSize(); ++i)
            points.emplace_back(Tool().m_Rails[side][i].x - kSnapOrigin.x, Tool().m_Rails[side][i].y - kSnapOrigin.y);
        return points;
    }
    // The square's left edge lies between offsets -1 and 0, its right edge between 99 and 100.
    static bool OnLeftEdge(CPoint p) { return p.x == -1 || p.x == 0; }
    static bool OnRightEdge(CPoint p) { return p.x == 99 || p.x == 100; }
    CSnakes m_Snakes;
    CSize m_LoadedSize;
};

TEST_F(PunchSnap, TheViewLoadsItsSnapperFromThePictureCopyForTheCurveAndPunchToolsOnly) {
    EXPECT_EQ(m_LoadedSize, CSize(kSnapPictureSide / 2, kSnapPictureSide / 2));
    view->SetToolSelect();
    view->OnToolChanged();
    EXPECT_EQ(view->m_pSnakes, nullptr);
    view->SetToolCurve();
    view->OnToolChanged();
    ASSERT_NE(view->m_pSnakes, nullptr);
    EXPECT_TRUE(view->m_pSnakes->IsLoaded());

    // Without a picture there is no snapper: the snapped modes click straight.
    view->SetToolSelect();
    view->OnToolChanged();
    view->m_Image.Clear();
    view->SetToolPunch();
    view->OnToolChanged();
    EXPECT_EQ(view->m_pSnakes, nullptr);
    ClickAt(-4, 50);
    EXPECT_EQ(Side(0), (std::vector<CPoint>{{-4, 50}}));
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
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nMode, CPunchModes::kEdge);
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
    EXPECT_EQ(Tool().m_nState, 3);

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
        EXPECT_EQ(Tool().m_Rails[1][INT_PTR(i)].m_nFlags, 0) << i;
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
    EXPECT_EQ(Tool().m_nState, 2);
    // The next click traces as usual.
    ClickAt(Side(0)[0].x, 40);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(Tool().m_Clicks[0].back().m_nCount, 20);
}

} // namespace
