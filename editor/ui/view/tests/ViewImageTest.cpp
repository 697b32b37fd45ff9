// The background image in the view: the picture as the selection, the arrow keys and the select
// tool's drags moving and scaling it without undo steps, and the edge snapper loaded from it.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "shared/image/EmbImage.h"
#include "makerlibs/snapline/Snapline.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>

namespace {

// The element an image command's update handler speaks to.
class ImageCmdUI : public CCmdUI {
public:
    explicit ImageCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

class ViewImage : public EditStepFixture {
protected:
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    BOOL Enabled(UINT id) {
        ImageCmdUI ui(id);
        ui.DoUpdate(view, FALSE);
        return ui.enabled;
    }
    UiTest::TickClock clock{5000};

    void SetUp() override {
        EditStepFixture::SetUp();
        ResizeClient(1200, 1200); // ten design units a pixel at the widest zoom
        view->SetFocus();
    }
    // A picture of 200 x 100 pixels at 100 dpi (508 x 254 units), black left of column edgeX.
    void GivePicture(int edgeX = 100) {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < edgeX; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 0));
        view->m_Image.EnsureControl();
        ASSERT_EQ(view->m_Image.GetControl()->SetPicture(picture, 100, 100), CImagingControl::kOk);
        ASSERT_EQ(view->m_Image.NormalizeLoadedPicture(0), 1);
    }
    // The picture stretched over the rectangle.
    void Place(const CRect& r) {
        view->m_Image.SetTransform(CAffineTrans(float(r.Width()) / 508.0f, 0, 0, float(r.Height()) / 254.0f,
                                                float(r.left), float(r.top)));
        ASSERT_EQ(view->m_Image.GetPlacedRect(), r);
    }
    CPoint Device(int x, int y) const {
        CPoint point(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    // As the frame does: the setter, then the view brings its state in line.
    void UseTool(void (CHoopdeskView::*setter)()) {
        (view->*setter)();
        view->OnToolChanged();
    }
    void Drag(CPoint from, CPoint to) {
        UiTest::Press(view, from, UiTest::Button::Left, 0);
        UiTest::Move(view, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), MK_LBUTTON);
        UiTest::Move(view, to, MK_LBUTTON);
        UiTest::Release(view, to, UiTest::Button::Left, 0);
    }
};

TEST_F(ViewImage, SelectingThePictureReplacesTheObjectSelectionUntilCleared) {
    CEmbLine* line = Line({{0, 0}, {100, 0}}, TRUE);
    Select({line});
    view->SelectBackgroundImage();
    EXPECT_FALSE(view->IsBackgroundImageSelected()) << "no picture: the flag does not count";
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_TRUE(frame.Called("BackToSelect"));

    GivePicture();
    view->SelectBackgroundImage();
    EXPECT_TRUE(view->IsBackgroundImageSelected());
    EXPECT_TRUE(view->m_Image.IsShown());
    // The handles and frame are the picture's.
    Place(CRect(1000, 1000, 3000, 2000));
    EXPECT_EQ(view->GetSelectionOutlineRect(), CRect(1000, 1000, 3000, 2000));
    view->ClearSelection();
    EXPECT_FALSE(view->IsBackgroundImageSelected());
}

TEST_F(ViewImage, MovingAndScalingChangeThePlacementAndModifyTheDocument) {
    GivePicture();
    Place(CRect(1000, 1000, 3000, 2000));
    EXPECT_FALSE(doc->IsModified());
    view->m_bImageChanged = FALSE;
    view->MoveBackgroundImage(-250.0f, 40.0f);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(750, 1040, 2750, 2040));
    EXPECT_TRUE(view->m_bImageChanged);
    EXPECT_TRUE(doc->IsModified());
    // Proportional scaling past the maximum: the longer side stops at 10000 units.
    view->ScaleBackgroundImage(750.0f, 1040.0f, 10.0f, 10.0f);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(750, 1040, 10750, 6040));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewImage, AHeldArrowMovesThePictureOneUnitAPressWithoutUndo) {
    GivePicture();
    Place(CRect(1000, 1000, 3000, 2000));
    view->SelectBackgroundImage();
    UiTest::KeyHeld(view, VK_RIGHT, 9);
    UiTest::Key(view, VK_UP);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(1010, 999, 3010, 1999));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewImage, TheSelectToolMovesAndScalesThePicture) {
    GivePicture();
    Place(CRect(1000, 1000, 3000, 2000));
    view->SetToolSelect();
    view->SelectBackgroundImage();
    Drag(Device(2000, 1500), Device(2500, 1800));
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(1500, 1300, 3500, 2300));
    EXPECT_TRUE(view->IsBackgroundImageSelected());
    EXPECT_EQ(UndoCount(), 0);
    // The bottom-right handle pulled outward makes the picture larger, the top-left corner kept.
    Drag(Device(3500, 2300), Device(4500, 2800));
    const CRect scaled = view->m_Image.GetPlacedRect();
    EXPECT_EQ(scaled.TopLeft(), CPoint(1500, 1300));
    EXPECT_GT(scaled.Width(), 2000);
    EXPECT_GT(scaled.Height(), 1000);
}

TEST_F(ViewImage, TheDrawingToolsLoadThePlacedPictureIntoTheEdgeSnapper) {
    UseTool(&CHoopdeskView::SetToolCurve);
    EXPECT_EQ(view->m_pSnakes, nullptr) << "no picture, no snapper";
    UseTool(&CHoopdeskView::SetToolSelect);

    // Black left of column 50: mirrored left to right the edge lies near column 150.
    struct Case {
        CAffineTrans placement;
        int edgeLow, edgeHigh;
    };
    for (const Case& c : {Case{CAffineTrans(), 48, 51}, Case{CAffineTrans(-1, 0, 0, 1, 0, 0), 148, 151}}) {
        GivePicture(50);
        view->m_Image.SetTransform(c.placement);
        UseTool(&CHoopdeskView::SetToolCurve);
        ASSERT_NE(view->m_pSnakes, nullptr);
        EXPECT_TRUE(view->m_pSnakes->IsLoaded());
        EXPECT_EQ(view->m_sizeSnakesImage, CSize(200, 100));
        const CPoint start((c.edgeLow + c.edgeHigh) / 2 - 10, 50);
        const CPoint edge = view->m_pSnakes->GetNearStrongEdgePoint(start, 20);
        EXPECT_GE(edge.x, c.edgeLow);
        EXPECT_LE(edge.x, c.edgeHigh);
        UseTool(&CHoopdeskView::SetToolSelect);
        EXPECT_EQ(view->m_pSnakes, nullptr);
    }
    // The punch tool loads it too.
    UseTool(&CHoopdeskView::SetToolPunch);
    EXPECT_NE(view->m_pSnakes, nullptr);
}

TEST_F(ViewImage, DisplayModesCycleAndTheSliderFollows) {
    GivePicture();
    view->SetImageDisplayMode(0);
    doc->SetModifiedFlag(FALSE);
    frame.Forget();
    const int expected[] = {1, 2, 3, 4, 0};
    for (const int mode : expected) {
        Command(5209);
        EXPECT_EQ(view->m_Image.GetDisplayMode(), mode);
        EXPECT_TRUE(frame.Called("SetImageModeSlider " + std::to_string(4 - mode)));
    }
    EXPECT_TRUE(doc->IsModified());
    // The same mode again changes nothing of the document.
    doc->SetModifiedFlag(FALSE);
    Command(5220);
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 0);
    EXPECT_FALSE(doc->IsModified());
    Command(5223);
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 3);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewImage, RotatingTurnsAboutThePlacedCentreAndDeletingLeavesTheDocumentUnmodified) {
    GivePicture();
    Place(CRect(1000, 1000, 3000, 2000));
    doc->SetModifiedFlag(FALSE);
    Command(5226);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(1500, 500, 2500, 2500));
    EXPECT_TRUE(doc->IsModified());
    Command(5227);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), CRect(1000, 1000, 3000, 2000));

    UseTool(&CHoopdeskView::SetToolCurve);
    ASSERT_NE(view->m_pSnakes, nullptr);
    doc->SetModifiedFlag(FALSE);
    Command(8410);
    EXPECT_TRUE(view->m_Image.IsEmpty());
    EXPECT_EQ(view->m_pSnakes, nullptr);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewImage, CommandsNeedAPictureAndSomeAnIdleView) {
    for (const UINT id : {5205u, 5207u, 5209u, 5222u, 5226u, 8410u})
        EXPECT_FALSE(Enabled(id)) << id;
    GivePicture();
    for (const UINT id : {5205u, 5207u, 5209u, 5222u, 5226u, 8410u})
        EXPECT_TRUE(Enabled(id)) << id;
    // While a curve is being drawn only the display and turn commands stay.
    view->Tools().m_bCurveDrawing = TRUE;
    EXPECT_FALSE(Enabled(5205));
    EXPECT_FALSE(Enabled(5207));
    EXPECT_TRUE(Enabled(5209));
    EXPECT_TRUE(Enabled(8410));
    view->Tools().m_bCurveDrawing = FALSE;
    Command(5207);
    EXPECT_TRUE(view->IsBackgroundImageSelected());
}

} // namespace
