// The sewing-order window over designs the engine holds: its frame windows, the separator, the
// drag with its insertion marker, the band, the part tab's refusal, the wide strip's scrolling,
// the thumbnails and the sizing in width only.
#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/dialogs/SewOrderStrip.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/engine/top/tests/TopFixture.h"

#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr int kRed = 4, kBlue = 9;
constexpr COLORREF kRedRgb = RGB(220, 20, 20), kBlueRgb = RGB(30, 60, 200);

class SewOrderWindow : public TopTest {
protected:
    ~SewOrderWindow() override {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
    }
    AreaItem* Square(float x, int colour) {
        AreaItem* area = Area({{x, 1000}, {x + 400, 1000}, {x + 400, 1400}, {x, 1400}});
        area->regionColour = colour;
        area->regionSew.regionKind = TRACE_REGION_FILL;
        return area;
    }
    LineItem* Straight(float y, int colour) {
        LineItem* line = Line({{1000, y}, {1800, y}});
        line->colour = colour;
        line->lineSew.kind = TRACE_LINE_RUN;
        return line;
    }
    void Open() {
        model.BeginSewOrder();
        dialog.colourOf = [](int colour) { return colour == kRed ? kRedRgb : kBlueRgb; };
        dialog.pageColour = RGB(250, 250, 240);
        dialog.selectionChanged = [this] { ++redraws; };
        ASSERT_TRUE(dialog.Create(CFilmDialogTF::IDD, nullptr));
        dialog.ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        ASSERT_NE(dialog.Strip(), nullptr);
    }
    CFilmWindowTF& Strip() { return *dialog.Strip(); }
    CSewOrderModel& Order() { return dialog.Model(); }
    // The middle of a frame, in the strip's client coordinates.
    CPoint Middle(int index) { return Strip().StripToClient(Strip().Frame(index)->m_rcFrame).CenterPoint(); }
    std::vector<int> Colours() {
        std::vector<int> out;
        for (const CSewOrderModel::Frame& f : Order().Frames())
            out.push_back(f.entries.front().colour * (f.entries.front().area ? 1 : -1));
        return out;
    }
    // A press on a frame and a drag along the number band under the frames, where the strip
    // itself takes the mouse, released at x.
    void DragFrame(int index, int toX, bool release = true) {
        CFilmSubWndTF* frame = Strip().Frame(index);
        UiTest::Press(frame, CPoint(30, 30));
        UiTest::Move(frame, CPoint(30, 45), MK_LBUTTON);
        const int band = CSewOrderModel::kMargin + CSewOrderModel::kFrame + 4;
        UiTest::Move(&Strip(), CPoint(toX + 3, band), MK_LBUTTON);
        UiTest::Move(&Strip(), CPoint(toX, band), MK_LBUTTON);
        if (release)
            UiTest::Release(&Strip(), CPoint(toX, band));
    }

    CFilmDialogTF dialog{model, nullptr};
    // The engine's selection as the view's outline reads it, and how often the view was told.
    const std::vector<TraceItem*>& Chosen() const { return model.GetSelectionList(); }
    int redraws = 0;
};

TEST_F(SewOrderWindow, RedAndBlueAreasAndRedLinesGiveThreeNumberedFramesWithTheSeparatorBeforeTheLines) {
    Add({Square(1000, kRed), Square(1500, kRed), Square(2000, kBlue), Straight(3000, kRed), Straight(3200, kRed)});
    Open();
    ASSERT_EQ(Strip().FrameCount(), 3);
    EXPECT_EQ(Colours(), (std::vector<int>{kRed, kBlue, -kRed}));
    // Each frame is a window of its own, 60 square, 70 apart, the lines 20 further on.
    CRect first, third;
    Strip().Frame(0)->GetWindowRect(&first);
    Strip().Frame(2)->GetWindowRect(&third);
    EXPECT_EQ(first.Width(), 60);
    EXPECT_EQ(third.left - first.left, 2 * 70 + 20);
    const int separator = Strip().SeparatorClientX();
    EXPECT_GT(separator, Middle(1).x + 30);
    EXPECT_LT(separator, Middle(2).x - 30);
    // The numbers 1 to 3 under the frames and the separator's shadow line are painted.
    Strip().RedrawWindow();
    const QImage strip = UiTest::Grab(&Strip());
    const int band = CSewOrderModel::kMargin + CSewOrderModel::kFrame + dialog.TextHeight() / 2;
    for (int i = 0; i < 3; ++i) {
        int dark = 0;
        for (int x = Middle(i).x - 10; x < Middle(i).x + 10; ++x)
            for (int y = band - 6; y < band + 6; ++y)
                dark += qGray(strip.pixel(x, y)) < 100;
        EXPECT_GT(dark, 3) << "no number under frame " << i + 1;
    }
    const QColor shadow(strip.pixel(separator, CSewOrderModel::kMargin + 30));
    EXPECT_EQ(RGB(shadow.red(), shadow.green(), shadow.blue()), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(SewOrderWindow, TheLineFrameFindsNoPlaceLeftOfTheSeparatorAndTheDragPutsItFirstOfTheLines) {
    Add({Square(1000, kRed), Square(1500, kBlue), Straight(3000, kRed), Straight(3200, kBlue)});
    Open();
    ASSERT_EQ(Colours(), (std::vector<int>{kRed, kBlue, -kRed, -kBlue}));
    // The blue lines dragged over the areas: no marker there, and a release changes nothing.
    DragFrame(3, Middle(0).x, false);
    EXPECT_TRUE(Strip().IsDragging());
    EXPECT_FALSE(Strip().HasInsertion());
    const int band = CSewOrderModel::kMargin + CSewOrderModel::kFrame + 4;
    UiTest::Move(&Strip(), CPoint(Strip().SeparatorClientX() - 3, band), MK_LBUTTON);
    EXPECT_FALSE(Strip().HasInsertion());
    UiTest::Release(&Strip(), CPoint(Strip().SeparatorClientX() - 3, band));
    EXPECT_FALSE(Strip().IsDragging());
    EXPECT_EQ(Colours(), (std::vector<int>{kRed, kBlue, -kRed, -kBlue}));
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());

    // Right of the separator, before the red lines: the marker 5 pixels left of their frame.
    const CPoint redLines = Middle(2);
    DragFrame(3, Strip().SeparatorClientX() + 3, false);
    ASSERT_TRUE(Strip().HasInsertion());
    EXPECT_EQ(Strip().Anchor(), 1);
    EXPECT_EQ(Strip().MarkerX() - Strip().PixelOffset(), redLines.x - 30 - 5);
    UiTest::Release(&Strip(), CPoint(Strip().SeparatorClientX() + 3, band));
    EXPECT_EQ(Colours(), (std::vector<int>{kRed, kBlue, -kBlue, -kRed}));
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    // The frames are made anew and the moved one stays chosen.
    EXPECT_EQ(Strip().FrameCount(), 4);
    EXPECT_EQ(Strip().Frame(2)->GetBorderState(), CFilmSubWndTF::BorderSelected);

    // The red lines with To the Front: first of the lines, right of the separator.
    UiTest::Click(Strip().Frame(3), CPoint(30, 30));
    ASSERT_TRUE(dialog.GetDlgItem(CFilmDialogTF::kFront)->IsWindowEnabled());
    UiTest::Click(dialog.GetDlgItem(CFilmDialogTF::kFront), CPoint(5, 5));
    EXPECT_EQ(Colours(), (std::vector<int>{kRed, kBlue, -kRed, -kBlue}));
    EXPECT_FALSE(dialog.GetDlgItem(CFilmDialogTF::kFront)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(CFilmDialogTF::kBack)->IsWindowEnabled());
    // The chosen frame's objects are the engine's selection, chosen in the window (mode 2).
    ASSERT_EQ(Chosen().size(), 1u);
    EXPECT_EQ(Chosen()[0], Order().Frames()[2].entries.front().object);
    EXPECT_EQ(model.GetSelectionMode(), 2);
    EXPECT_GT(redraws, 0);
    // The window's end gives the outline back to the current object.
    model.EndSewOrder(2);
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(model.GetSelectionMode(), 0);
}

TEST_F(SewOrderWindow, ABandOverTheStripChoosesTheFramesWhoseMiddleItCovers) {
    for (int i = 0; i < 5; ++i)
        Add({Square(1000 + 500 * float(i), 20 + i)});
    Open();
    ASSERT_EQ(Strip().FrameCount(), 5);
    const int band = CSewOrderModel::kMargin + CSewOrderModel::kFrame + 4;
    // From the gap before frame 2 to just past the middle of frame 3.
    UiTest::Press(&Strip(), CPoint(Middle(1).x - 35, band));
    EXPECT_TRUE(Strip().IsBanding());
    UiTest::Move(&Strip(), CPoint(Middle(2).x + 2, 5), MK_LBUTTON);
    UiTest::Release(&Strip(), CPoint(Middle(2).x + 2, 5));
    EXPECT_FALSE(Strip().IsBanding());
    std::vector<bool> chosen;
    for (int i = 0; i < Strip().FrameCount(); ++i)
        chosen.push_back(Strip().Frame(i)->GetBorderState() == CFilmSubWndTF::BorderSelected);
    EXPECT_EQ(chosen, (std::vector<bool>{false, true, true, false, false}));
    ASSERT_EQ(Chosen().size(), 2u);
    EXPECT_EQ(Chosen()[0], Order().Frames()[1].entries.front().object);
    EXPECT_EQ(Chosen()[1], Order().Frames()[2].entries.front().object);
    // Its outline: both squares, closed, 400 units at zoom 100 are 40 pixels a side.
    MemCanvas canvas(400, 400);
    model.BuildSelectionAnts(&canvas.dc, 100);
    ASSERT_EQ(model.GetAnts().GetOutlines().size(), 2u);
    EXPECT_EQ(model.GetAnts().GetOutlines()[0].points.size(), 161u);
    model.EndSewOrder(2);
}

TEST_F(SewOrderWindow, ThePartTabOpensForOneColourFrameOnly) {
    Add({Square(1000, kRed), Square(1500, kRed), Square(2000, kBlue)});
    Open();
    CRect partTab;
    dialog.Tabs().GetItemRect(1, &partTab);
    UiTest::Click(Strip().Frame(0), CPoint(30, 30));
    UiTest::Click(Strip().Frame(1), CPoint(30, 30), UiTest::Button::Left, MK_CONTROL);
    UiTest::Click(&dialog.Tabs(), partTab.CenterPoint());
    EXPECT_EQ(dialog.Tabs().GetCurSel(), 0);
    EXPECT_EQ(dialog.Strip(), dialog.ColourStrip());
    EXPECT_TRUE(dialog.ColourStrip()->IsWindowVisible());
    EXPECT_EQ(Strip().FrameCount(), 2);
    // One red frame: the part tab shows its two areas, each a frame.
    UiTest::Click(Strip().Frame(0), CPoint(30, 30));
    UiTest::Click(&dialog.Tabs(), partTab.CenterPoint());
    EXPECT_EQ(dialog.Tabs().GetCurSel(), 1);
    ASSERT_EQ(dialog.Strip(), dialog.PartStrip());
    EXPECT_TRUE(dialog.PartStrip()->IsWindowVisible());
    EXPECT_FALSE(dialog.ColourStrip()->IsWindowVisible());
    EXPECT_EQ(Strip().FrameCount(), 2);
    // The switch leaves nothing chosen, in the window and in the engine.
    EXPECT_TRUE(Chosen().empty());
    model.EndSewOrder(2);
}

TEST_F(SewOrderWindow, AStripOfSixHundredFramesScrollsToItsEnd) {
    // A colour of its own for each area: a frame each.
    for (int i = 0; i < 600; ++i)
        Add({Square(1000 + 20 * float(i), 20 + i)});
    Open();
    ASSERT_EQ(Strip().FrameCount(), 600);
    ASSERT_GT(Order().TotalWidth(), CSewOrderModel::kMaxScroll);
    EXPECT_GT(Strip().ScrollRatio(), 1.0);
    CRect client;
    Strip().GetClientRect(&client);
    // Far frames are parked outside the client area.
    CRect last;
    Strip().Frame(599)->GetWindowRect(&last);
    Strip().ScreenToClient(&last);
    EXPECT_EQ(last.left, client.Width() + 100);
    Strip().SendMessage(WM_HSCROLL, SB_RIGHT, 0);
    UiTest::ProcessEvents();
    Strip().Frame(599)->GetWindowRect(&last);
    Strip().ScreenToClient(&last);
    EXPECT_GE(last.left, 0);
    EXPECT_LE(last.right, client.right);
    CRect first;
    Strip().Frame(0)->GetWindowRect(&first);
    Strip().ScreenToClient(&first);
    EXPECT_EQ(first.left, -200);
    model.EndSewOrder(2);
}

TEST_F(SewOrderWindow, AFrameShowsItsAreaOnThePageAndTheZoomFitsItsOwnObjects) {
    Add({Square(1000, kRed), Square(5000, kBlue)});
    Open();
    auto count = [](const QImage& image, COLORREF colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        return n;
    };
    Strip().Frame(0)->RedrawWindow();
    const QImage design = UiTest::Grab(Strip().Frame(0));
    const int page = count(design, RGB(250, 250, 240)), red = count(design, kRedRgb);
    EXPECT_GT(red, 10);
    EXPECT_GT(page, red);
    EXPECT_EQ(count(design, kBlueRgb), 0);
    UiTest::Click(dialog.GetDlgItem(CFilmDialogTF::kZoom), CPoint(5, 5));
    EXPECT_TRUE(dialog.IsZoomed());
    Strip().Frame(0)->RedrawWindow();
    const QImage own = UiTest::Grab(Strip().Frame(0));
    EXPECT_GT(count(own, kRedRgb), 4 * red);
    model.EndSewOrder(2);
}

TEST_F(SewOrderWindow, TheWindowSizesInWidthOnlyAndKeepsItsWidthAndZoom) {
    CWinApp program{"SewOrderDlgTest"};
    CWinApp* app = &program;
    app->WriteProfileInt(ForgeIds::Section, "SewOrderDialogWidth", 900);
    app->WriteProfileInt(ForgeIds::Section, "SewOrderDialogButtonState", 1);
    Add({Square(1000, kRed), Square(1500, kBlue)});
    Open();
    EXPECT_TRUE(dialog.IsZoomed());
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 900);
    EXPECT_EQ(window.Height(), dialog.InitialSize().cy);
    MINMAXINFO info{};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, dialog.InitialSize().cx);
    EXPECT_EQ(info.ptMaxTrackSize.y, dialog.InitialSize().cy);
    // The tabs and the strip follow the width.
    CRect tabs, strip;
    dialog.Tabs().GetWindowRect(&tabs);
    Strip().GetWindowRect(&strip);
    EXPECT_GT(tabs.Width(), 850);
    EXPECT_GT(strip.Width(), 800);
    // A narrower profile width never shrinks the window below its layout.
    UiTest::Click(dialog.GetDlgItem(CFilmDialogTF::kZoom), CPoint(5, 5));
    dialog.MoveWindow(CRect(window.left, window.top, window.left + 700, window.bottom));
    dialog.DestroyWindow();
    EXPECT_EQ(app->GetProfileInt(ForgeIds::Section, "SewOrderDialogWidth", 0), 700);
    EXPECT_EQ(app->GetProfileInt(ForgeIds::Section, "SewOrderDialogButtonState", 1), 0);
    app->WriteProfileInt(ForgeIds::Section, "SewOrderDialogWidth", 10);
    CFilmDialogTF again(model, nullptr);
    ASSERT_TRUE(again.Create(CFilmDialogTF::IDD, nullptr));
    again.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    again.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), again.InitialSize().cx);
    again.DestroyWindow();
    model.EndSewOrder(2);
}

} // namespace
