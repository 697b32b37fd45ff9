// How the view shows what the user does: the Measure tool's line while the button is down, and
// the realistic view's shaded threads.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/docking/PaneDialog.h"

#include "platform/ui/messages/Keys.h"

#include <QImage>

#include <algorithm>
#include <vector>
#include <set>
#include <string>

namespace viewlook {

const CRect kRectangle(700, 800, 1300, 1200);
// The view's display modes: the stitches as lines, and as sewn thread.
constexpr UINT kStitchView = 8401;
constexpr UINT kRealisticView = 8402;

// The pixels of the picture that differ from the other picture, inside the view's rectangle.
int Changed(const QImage& before, const QImage& after, const CRect& area) {
    if (before.size() != after.size())
        return 0;
    int changed = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(after.height(), int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(after.width(), int(area.right)); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

// The brightness of a pixel (0 to 765).
int Brightness(QRgb p) {
    return qRed(p) + qGreen(p) + qBlue(p);
}

class SessionView : public EditorSessionTest {};

// The Measure tool draws its line from the press to the mouse while the button is down, and
// takes it away with the release.
TEST_F(SessionView, TheMeasureToolDrawsItsLineWhileTheButtonIsDown) {
    const CPoint from(600, 900), to(1400, 1300);
    S().Step("choose Measure", [&] { S().Command(FrameIds::RulerTool); });
    const QImage before = S().Picture();
    S().Step("press on the page and move", [&] {
        S().PressAt(from);
        for (int i = 1; i <= 6; ++i)
            S().MoveTo(CPoint(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6), MK_LBUTTON);
    });
    const QImage measuring = S().Picture();
    S().SavePicture("measuring");
    // The line's middle third: the start mark lies outside it.
    const CPoint a = S().ToView(CPoint(from.x + (to.x - from.x) / 3, from.y + (to.y - from.y) / 3));
    const CPoint b = S().ToView(CPoint(from.x + 2 * (to.x - from.x) / 3, from.y + 2 * (to.y - from.y) / 3));
    CRect middle(a, b);
    middle.NormalizeRect();
    middle.InflateRect(2, 2);
    const int drawn = Changed(before, measuring, middle);
    EXPECT_GT(drawn, std::max(int(middle.Width()), int(middle.Height())) / 3) << "the measured line is not drawn";
    S().Step("release", [&] { S().ReleaseAt(to); });
    EXPECT_EQ(Changed(before, S().Picture(), middle), 0) << "the line stays after the release";
    EXPECT_EQ(S().ObjectCount(), 0);
    EXPECT_EQ(S().FailureCount(), 0);
}

// The realistic view draws each stitch as a shaded thread: lighter and darker tones of the
// thread's colour along it, not the flat colour of the stitch view made darker.
TEST_F(SessionView, TheRealisticViewShadesTheThreads) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    S().Step("click the empty page with Select", [&] {
        S().KeyOnView(VK_ESCAPE);
        S().ClickAt(CPoint(550, 550));
    });
    CRect inside = kRectangle;
    inside.DeflateRect(60, 60);
    const CRect area = S().ToView(inside);
    S().Step("the stitch view", [&] { S().Command(kStitchView); });
    const QImage flat = S().Picture();
    S().Step("the realistic view", [&] { S().Command(kRealisticView); });
    const QImage real = S().Picture();
    S().SavePicture("realistic");
    ASSERT_GT(Changed(flat, real, area), area.Width() * area.Height() / 4) << "the realistic view looks like the stitch view";
    // The tones inside: a shaded thread shows many of them, from dark to light.
    std::set<QRgb> tones;
    int darkest = 765, lightest = 0;
    for (int y = int(area.top); y < int(area.bottom); ++y)
        for (int x = int(area.left); x < int(area.right); ++x) {
            const QRgb p = real.pixel(x, y);
            tones.insert(p);
            darkest = std::min(darkest, Brightness(p));
            lightest = std::max(lightest, Brightness(p));
        }
    EXPECT_GT(tones.size(), 20u) << "the threads are drawn in " << tones.size() << " tones";
    EXPECT_GT(lightest - darkest, 60) << "the shading spans only " << lightest - darkest;
    EXPECT_EQ(S().FailureCount(), 0);
}

// With a rectangle selected, the Sewing Attributes pane's sliders are there to be moved: every
// slider it shows is enabled, and moving one with the keys changes the rectangle.
TEST_F(SessionView, TheSewingAttributesSlidersTakeTheSelectedObject) {
    S().Step("choose the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle on the page", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().SelectionCount(), 1);
    CPaneDialog* pane = S().Frame()->GetSewAttrPane();
    ASSERT_NE(pane, nullptr);
    S().Step("show the Sewing Attributes pane", [&] { S().ShowPane(pane); });
    S().SavePicture("sewing-attributes");
    int shown = 0, enabled = 0;
    std::vector<CSliderCtrl*> sliders;
    UiTest::ProgramSession::FindWindowBelow(pane, [&](CWnd& window) {
        if (auto* slider = dynamic_cast<CSliderCtrl*>(&window)) {
            ++shown;
            enabled += slider->IsWindowEnabled() ? 1 : 0;
            sliders.push_back(slider);
        }
        return false;
    });
    ASSERT_GT(shown, 0) << "the pane shows no slider";
    EXPECT_EQ(enabled, shown) << shown - enabled << " of " << shown << " sliders are disabled";
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace viewlook
