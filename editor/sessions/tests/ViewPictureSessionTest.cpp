// The view's picture kept between paints, and moved by a scroll with only what came into sight
// drawn, is the picture a redraw of everything makes, pixel for pixel: a design of every kind at
// fit and zoomed in, scrolled both ways with the bars and with the wheel, in each display mode,
// with the selection and without, after a tool change, and after an edit and a change of the grid,
// which must renew the picture.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace viewpicture {

constexpr UINT kObjectView = 8400;
constexpr UINT kShowGrid = 8405;

class SessionViewPicture : public EditorSessionTest {
protected:
    // The picture as the paints since the last change left it against the one a redraw of the
    // whole picture makes; the two are saved when they differ.
    void ExpectSameAsFullRedraw(const std::string& what) {
        SCOPED_TRACE(what);
        S().Settle();
        const QImage kept = S().Picture();
        ASSERT_FALSE(kept.isNull());
        S().View()->InvalidateAll();
        S().Settle();
        const QImage full = S().Picture();
        ASSERT_EQ(kept.size(), full.size());
        if (kept == full)
            return;
        int differing = 0;
        QRect where;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                if (kept.pixel(x, y) != full.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
        std::filesystem::create_directories(S().OutputFolder());
        const std::string base = S().OutputFolder() + "/view-picture-" + std::to_string(++m_nFailures);
        kept.save(QString::fromStdString(base + "-kept.png"));
        full.save(QString::fromStdString(base + "-full.png"));
        ADD_FAILURE() << differing << " pixels differ within (" << where.left() << ", " << where.top() << ") - ("
                      << where.right() << ", " << where.bottom() << "); pictures " << base << "-kept.png and -full.png";
    }
    // Scrolls with the scroll bars' arrows and the bars beside their thumbs, each step painted
    // at once.
    void Scroll(int bar, UINT code, int times) {
        S().Step("scroll", [&] { S().ClickViewScrollBar(bar, code, times); });
    }
    // The wheel without a key scrolls up and down, each notch painted at once.
    void WheelScroll(int notches) {
        S().Step("scroll with the wheel", [&] {
            CRect client;
            S().View()->GetClientRect(&client);
            const CPoint at = client.CenterPoint();
            for (int i = 0; i < std::abs(notches); ++i)
                S().Wheel(S().View(), at, notches < 0 ? -120 : 120);
        });
    }
    void ZoomInAt(CPoint design, int times) {
        S().Step("zoom in with the wheel", [&] {
            for (int i = 0; i < times; ++i)
                S().Wheel(S().View(), S().ToView(design), 120, MK_CONTROL);
        });
        ZoomStopped();
    }
    // The realistic display draws the design again once the zooming has stopped for a quarter
    // of a second.
    void ZoomStopped() {
        if (S().View()->GetDisplayMode() == 2)
            UiTest::Wait(400);
    }

private:
    int m_nFailures = 0;
};

TEST_F(SessionViewPicture, TheKeptAndMovedPictureIsTheFullRedrawOfEveryDisplayMode) {
    sessions::DrawEveryKind(S());
    ASSERT_EQ(S().ObjectCount(), 7);
    CHoopdeskView* view = S().View();
    ASSERT_NE(view, nullptr);
    const CSize fit = view->m_sizeViewExt;

    for (UINT mode : {kObjectView, kObjectView + 1, kObjectView + 2}) {
        SCOPED_TRACE(mode);
        S().Step("display mode", [&] { S().Command(mode); });
        ASSERT_EQ(view->GetDisplayMode(), int(mode - kObjectView));
        S().Step("show the whole page", [&] { S().Command(FrameIds::ZoomWholePage); });
        ZoomStopped();
        if (S().SelectionCount() != 7)
            S().Step("select everything", [&] { S().Command(ID_EDIT_SELECT_ALL); });
        ExpectSameAsFullRedraw("at fit, everything selected");
        S().Step("select nothing", [&] { S().ClickAt(CPoint(1450, 800)); });
        ASSERT_EQ(S().SelectionCount(), 0);
        ExpectSameAsFullRedraw("at fit, nothing selected");
        // The realistic display draws a zoom once the zooming has stopped, a scroll's band at once:
        // the moved picture is the full redraw without waiting.
        ZoomInAt(CPoint(1000, 1000), 3);
        ASSERT_LE(view->m_sizeViewExt.cx * 8, fit.cx) << "zoomed to 800 % or more";
        ExpectSameAsFullRedraw("zoomed in");
        Scroll(SB_VERT, SB_LINEDOWN, 3);
        ExpectSameAsFullRedraw("scrolled down by lines");
        Scroll(SB_HORZ, SB_LINERIGHT, 2);
        ExpectSameAsFullRedraw("scrolled right by lines");
        Scroll(SB_VERT, SB_LINEUP, 1);
        Scroll(SB_HORZ, SB_LINELEFT, 5);
        ExpectSameAsFullRedraw("scrolled up and left");
        WheelScroll(-2);
        ExpectSameAsFullRedraw("scrolled down with the wheel");
        WheelScroll(1);
        ExpectSameAsFullRedraw("scrolled up with the wheel");
        Scroll(SB_VERT, SB_PAGEDOWN, 1);
        ExpectSameAsFullRedraw("scrolled down by a page");
        S().Step("select everything", [&] { S().Command(ID_EDIT_SELECT_ALL); });
        Scroll(SB_HORZ, SB_LINERIGHT, 4);
        ExpectSameAsFullRedraw("scrolled with everything selected");
        // An edit and a display option renew the picture; a scroll after them moves the new one.
        S().Step("move the selection with a key", [&] { S().KeyOnView(VK_RIGHT); });
        ExpectSameAsFullRedraw("after a move");
        S().Step("show the grid", [&] { S().Command(kShowGrid); });
        Scroll(SB_VERT, SB_LINEUP, 2);
        ExpectSameAsFullRedraw("the grid shown, scrolled");
        S().Step("hide the grid", [&] { S().Command(kShowGrid); });
        S().Step("the rectangle tool", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        ExpectSameAsFullRedraw("after a tool change");
        S().Step("back to the select tool", [&] { S().ChooseGalleryItem(FrameIds::SelectGallery, 0); });
        Scroll(SB_HORZ, SB_LINELEFT, 1);
        ExpectSameAsFullRedraw("scrolled after the tool change");
    }
}

} // namespace viewpicture
