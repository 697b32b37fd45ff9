// The reference window as the frame opens and closes it: its place and view kept in the
// profile, the view around the toolbar's corner, the picture of the design (rebuilt once for any
// number of changes before the next idle pass), the frame of the editing view's visible area, and
// the mouse that pans and zooms the editing view.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "shared/reference/ReferenceView.h"
#include "shared/reference/ReferenceWindow.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/toolbars/ToolBar.h"

#include <QImage>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Rectangles in the failures' messages.
void PrintTo(const CRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Pixels are compared with this value exactly, so the visible-area frame must be painted in pure
// red, with no blending into the picture below.
constexpr COLORREF kFrameRed = RGB(255, 0, 0);

// Starts the editor over the fakes and drives the reference window through the frame's commands.
// The frame holds the pointer to the window, so the helpers ask the frame anew each time and keep
// none of their own.
class ReferenceWindowTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    // SendMessage returns after the handler has run; only what the handler itself posted is still
    // to come.
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id); }
    // The command is a toggle: call this only while the window is closed, or it asks for the close
    // instead. The events run before the return let the first picture be made and painted.
    CReferenceWindow* Open() {
        Command(ReferenceIds::ToggleCommand);
        CReferenceWindow* window = Frame()->GetReferenceWindow();
        if (window)
            UiTest::ProcessEvents();
        return window;
    }
    // Waits for the frame to drop its pointer, since the close ends later than the command that
    // asked for it. Tests that go on afterwards take a new window from Open.
    bool Closed() {
        return UiTest::WaitFor([this] { return Frame()->GetReferenceWindow() == nullptr; });
    }
    // Null while no window is open, so a test that has not checked the window must check the view.
    CReferenceView* View() {
        CReferenceWindow* window = Frame()->GetReferenceWindow();
        return window ? window->GetView() : nullptr;
    }
    // The update rule of a command: enabled and checked.
    std::pair<BOOL, int> Rule(UINT id) {
        // Stands in for a menu item or a button and records what the update handler sets. The
        // check begins at -1, so a handler that never calls SetCheck is told apart from one that
        // sets 0.
        struct Probe : CCmdUI {
            BOOL enabled = FALSE;
            int check = -1;
            void Enable(BOOL on) override {
                enabled = on;
                // The override replaces the base method, so it has to note the change itself.
                m_bEnableChanged = TRUE;
            }
            void SetCheck(int state) override { check = state; }
        } probe;
        probe.m_nID = id;
        // FALSE asks for no automatic disabling. Since enabled begins as FALSE, a TRUE in the
        // result shows that a handler was found and enabled the command.
        probe.DoUpdate(Frame(), FALSE);
        return {probe.enabled, probe.check};
    }
};

TEST_F(ReferenceWindowTest, TheCommandOpensTheWindowAndHasTheFrameCloseIt) {
    EXPECT_EQ(Rule(ReferenceIds::ToggleCommand), std::make_pair(TRUE, 0));
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    // The flag is stored on opening already, not only when the window or the editor closes.
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndShow"), 1);
    EXPECT_EQ(Rule(ReferenceIds::ToggleCommand), std::make_pair(TRUE, 1));

    // The close goes through the frame's message: the window stands until it is handled.
    Command(ReferenceIds::ToggleCommand);
    // The command has returned and the same window is still there; only the later message removes
    // it.
    EXPECT_EQ(Frame()->GetReferenceWindow(), window);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndShow"), 0);
    const std::optional<std::string> rect = ProfileString("Hoopdesk", "RefWndRect");
    ASSERT_TRUE(rect.has_value());
    int l = 0, t = 0, r = 0, b = 0;
    // sscanf returns how many numbers it converted, so 4 means the whole rectangle could be read
    // back. Padded to four digits with three spaces between them, the text has 4 * 4 + 3 = 19
    // characters.
    EXPECT_EQ(std::sscanf(rect->c_str(), "%d %d %d %d", &l, &t, &r, &b), 4) << *rect;
    EXPECT_EQ(rect->size(), 19u) << *rect; // four numbers of four digits
    EXPECT_GT(r, l);

    // A busy editor offers no reference window.
    Fake().textInputOpen = TRUE;
    EXPECT_FALSE(Rule(ReferenceIds::ToggleCommand).first);
}

TEST_F(ReferenceWindowTest, EnterDoesNothingAndEscapeClosesThroughTheFrame) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    UiTest::Key(window, VK_RETURN);
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->GetReferenceWindow(), window);
    UiTest::Key(window, VK_ESCAPE);
    // Escape takes the same deferred way as the command: right after the key the window still
    // stands, and Closed waits for its end.
    EXPECT_EQ(Frame()->GetReferenceWindow(), window);
    EXPECT_TRUE(Closed());
}

TEST_F(ReferenceWindowTest, TheViewCoversTheClientAreaButForTheToolbarsCorner) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CReferenceView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    CRect client, viewRect;
    window->GetClientRect(&client);
    view->GetWindowRect(&viewRect);
    // GetWindowRect gives screen coordinates; they are brought into the window's client
    // coordinates to be compared with the client rectangle.
    window->ScreenToClient(&viewRect);
    // The view fills the client area whole. The toolbar's corner is cut out by a window region,
    // checked below, and not by making the view smaller.
    EXPECT_EQ(viewRect, client);

    const CSize bar = window->GetToolBarSize();
    CRect barRect;
    window->GetToolBar().GetWindowRect(&barRect);
    window->ScreenToClient(&barRect);
    EXPECT_EQ(barRect.TopLeft(), CPoint(1, 1));
    EXPECT_EQ(barRect.Size(), bar);
    // The toolbar window is 2 pixels larger each way than its fixed layout, and that larger size
    // is the one GetToolBarSize reports.
    EXPECT_EQ(bar, window->GetToolBar().CalcFixedLayout(FALSE, TRUE) + CSize(2, 2));

    CRgn region;
    // GetWindowRgn copies into a region that already exists, so an empty one is created first. A
    // result of ERROR would mean that the view has no region at all.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(view->GetWindowRgn(region), ERROR);
    // The middle of the toolbar is outside the region, while points just right of it and just
    // below it are inside: the cut is no larger than the corner needs.
    EXPECT_FALSE(region.PtInRegion(bar.cx / 2, bar.cy / 2));
    EXPECT_TRUE(region.PtInRegion(bar.cx + 1, 2));
    EXPECT_TRUE(region.PtInRegion(2, bar.cy + 1));
    EXPECT_TRUE(region.PtInRegion(client.right - 1, client.bottom - 1));
    // The toolbar's button takes the click that lands on it.
    const BOOL before = window->IsObjectView();
    CRect button;
    window->GetToolBar().GetItemRect(0, &button);
    UiTest::Click(&window->GetToolBar(), button.CenterPoint());
    // Compared with the state before the click, so the check holds whichever view the window
    // opened in.
    EXPECT_NE(window->IsObjectView(), before);
}

TEST_F(ReferenceWindowTest, TheWindowReopensAtStartWithItsPlaceAndItsView) {
    Stop();
    // Written while no editor runs: the fixture's own run is stopped first, and the next Start
    // reads these values.
    WriteProfileInt("Hoopdesk", "RefWndShow", 1);
    WriteProfileInt("Hoopdesk", "RefWndObjectView", 1);
    // The numbers are left, top, right and bottom, not a width and a height: this place is 300 by
    // 300 pixels.
    WriteProfileString("Hoopdesk", "RefWndRect", "0100 0120 0400 0420");
    ASSERT_TRUE(Start(FakeParts()));
    CReferenceWindow* window = Frame()->GetReferenceWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsObjectView());
    CRect placed;
    window->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(100, 120, 400, 420));
    Stop();
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndObjectView"), 1);
    // The editor closed with the window open: it opens again next time.
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndShow"), 1);
}

TEST_F(ReferenceWindowTest, AStoredPlacePartlyOffTheWorkAreaComesBackAndNoneGoesToTheFramesCorner) {
    CRect work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    CString beyond;
    // A place of 300 by 300 pixels with only its top-left 100 by 50 on the work area. With the
    // work area ending at 1920 and 1040 the text is "1820 0990 2120 1290".
    beyond.Format("%04d %04d %04d %04d", work.right - 100, work.bottom - 50, work.right + 200,
                  work.bottom + 250);
    // The editor is already running here, so this also shows that the place is read at each
    // opening and not just at the start.
    WriteProfileString("Hoopdesk", "RefWndRect", beyond);
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CRect placed;
    window->GetWindowRect(&placed);
    // The window is moved, not shrunk: it keeps its 300 by 300 pixels and its right and bottom
    // edges meet those of the work area. In the example above it lands on (1620, 740, 1920, 1040).
    EXPECT_EQ(placed, CRect(work.right - 300, work.bottom - 300, work.right, work.bottom));
    Command(ReferenceIds::ToggleCommand);
    ASSERT_TRUE(Closed());

    // Nothing stored, or nothing of use: 30 pixels in from the frame's right edge, 50 down.
    for (const char* stored : {"", "0100 0120 0400"}) {
        // The close before this stored a rectangle, so every pass writes over it. The second text
        // has three numbers of the four and is dropped whole.
        WriteProfileString("Hoopdesk", "RefWndRect", stored);
        window = Open();
        ASSERT_NE(window, nullptr);
        CRect frame;
        Frame()->GetWindowRect(&frame);
        window->GetWindowRect(&placed);
        // The distance is measured between the two right edges, so the check needs no knowledge of
        // the window's default width.
        EXPECT_EQ(placed.right, frame.right - 30) << stored;
        EXPECT_EQ(placed.top, frame.top + 50) << stored;
        Command(ReferenceIds::ToggleCommand);
        ASSERT_TRUE(Closed());
    }
}

// The design of the picture tests: the page (0, 0, 1000, 1000) of the fakes, one object, a blue
// stitch line across the object, and the editing view's area far off.
class ReferencePictureTest : public ReferenceWindowTest {
protected:
    // The fakes are filled before Start, so that the first picture already shows this design.
    // HoopdeskTest::SetUp is called in place of the direct base's, which would start the editor
    // too early.
    void SetUp() override {
        Fake().Reset();
        HoopdeskTest::SetUp();
        Fake().objectsBound = CRect(200, 300, 400, 500);
        Fake().pageBackColor = RGB(180, 200, 220);
        Fake().hoopColor = RGB(250, 250, 240);
        Fake().drawStitches = [](CDC* dc) {
            CPen pen(PS_SOLID, 0, RGB(0, 0, 200));
            CPen* old = dc->SelectObject(&pen);
            dc->MoveTo(200, 400);
            dc->LineTo(400, 400);
            // The pen is a local object, so the old one goes back into the DC before the pen is
            // destroyed.
            dc->SelectObject(old);
        };
        // Far from the page, so the red frame cannot cover a pixel that the picture tests read.
        Fake().viewOrigin = CPoint(-40000, -40000);
        ASSERT_TRUE(Start(FakeParts()));
    }
    // An empty rectangle with both corners on the point goes through the view's own mapping; its
    // top-left corner is the pixel.
    CPoint DeviceOf(CReferenceView* view, CPoint design) {
        return view->DesignToDeviceRect(CRect(design, design)).TopLeft();
    }
    // Puts origin and extent into one rectangle, so that two mappings are compared, and printed on
    // failure, in one step.
    static CRect Extent(const ReferenceRules::CMapping& m) { return CRect(m.windowOrigin, m.windowExtent); }
};

TEST_F(ReferencePictureTest, PageViewShowsThePageWithItsHoopObjectsViewTheObjectsAlone) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CReferenceView* view = window->GetView();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(window->IsObjectView());
    CRect client;
    view->GetClientRect(&client);
    ReferenceRules::CMapping mapping;
    ASSERT_TRUE(view->GetMapping(mapping));
    // The page with a margin of a twentieth of its side, fitted to the view.
    const ReferenceRules::CMapping page =
        ReferenceRules::FitToClient(CRect(-50, -50, 1050, 1050), client.Size());
    // The page's side of 1000 gives a margin of 50, hence -50 to 1050. The expected mapping comes
    // from the same fitting rule, so the test does not depend on the size of the view.
    EXPECT_EQ(Extent(mapping), Extent(page));
    EXPECT_EQ(mapping.viewportExtent, client.Size());
    EXPECT_TRUE(view->HasPicture());
    EXPECT_EQ(Fake().hoopDraws, 1);
    // The hoop is drawn for the whole view in design units.
    EXPECT_LE(Fake().lastHoopArea.left, -50);
    EXPECT_GE(Fake().lastHoopArea.right, 1050);

    // The middle of the stitch line, which runs from (200, 400) to (400, 400).
    CPoint stitch = DeviceOf(view, CPoint(300, 400));
    EXPECT_EQ(UiTest::Pixel(view, stitch.x, stitch.y), RGB(0, 0, 200));
    // Halfway into the 50 units left of the page, where only the background colour shows.
    CPoint margin = DeviceOf(view, CPoint(-25, 500));
    EXPECT_EQ(UiTest::Pixel(view, margin.x, margin.y), RGB(180, 200, 220));
    // x = 0 is the page's left edge, where its black outline runs.
    CPoint outline = DeviceOf(view, CPoint(0, 500));
    EXPECT_EQ(UiTest::Pixel(view, outline.x, outline.y), RGB(0, 0, 0));

    // Objects view: the object's bounds with at least 10 units around them, on the hoop colour.
    window->SendMessage(WM_COMMAND, ReferenceIds::ObjectViewCommand);
    EXPECT_TRUE(window->IsObjectView());
    // The switch only changes the state; the new picture is there after the events have run.
    UiTest::ProcessEvents();
    ASSERT_TRUE(view->GetMapping(mapping));
    // The object's bounds (200, 300, 400, 500) grow by 10 units on each side before the fitting.
    EXPECT_EQ(Extent(mapping), Extent(ReferenceRules::FitToClient(CRect(190, 290, 410, 510), client.Size())));
    // Still the one draw from the page view: the picture of the objects view was made without the
    // hoop.
    EXPECT_EQ(Fake().hoopDraws, 1);
    stitch = DeviceOf(view, CPoint(300, 400));
    EXPECT_EQ(UiTest::Pixel(view, stitch.x, stitch.y), RGB(0, 0, 200));
    // Inside the 10 units of margin and left of the stitch line, which begins at x = 200.
    margin = DeviceOf(view, CPoint(195, 400));
    EXPECT_EQ(UiTest::Pixel(view, margin.x, margin.y), RGB(250, 250, 240));
    // The objects view is kept when the window closes.
    Command(ReferenceIds::ToggleCommand);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(ProfileInt("Hoopdesk", "RefWndObjectView"), 1);
}

TEST_F(ReferencePictureTest, ADesignWithoutObjectsShowsItsPageInBothViews) {
    Fake().objectsBound.reset();
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CReferenceView* view = window->GetView();
    CRect client;
    view->GetClientRect(&client);
    ReferenceRules::CMapping mapping;
    // The first pass checks the view the window opened in, the second the other one. The mapping
    // is read right after the command with no events run, so it must not wait for a new picture.
    for (int objects = 0; objects < 2; ++objects) {
        ASSERT_TRUE(view->GetMapping(mapping));
        EXPECT_EQ(Extent(mapping),
                  Extent(ReferenceRules::FitToClient(CRect(-50, -50, 1050, 1050), client.Size())))
            << objects;
        window->SendMessage(WM_COMMAND, ReferenceIds::ObjectViewCommand);
    }
}

TEST_F(ReferencePictureTest, ThePictureIsRebuiltOnceForAnyNumberOfChangesBeforeTheNextPass) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CReferenceView* view = window->GetView();
    UiTest::ProcessEvents();
    ASSERT_FALSE(view->IsPictureStale());
    // Opening the window has already built a picture, so the counts below are taken relative to
    // these.
    const int builds = view->GetPictureBuilds();
    const int draws = Fake().stitchDraws;
    for (int i = 0; i < 10; ++i)
        window->RedrawDesign();
    // Ten requests leave nothing but a mark; neither the builds nor the stitch drawing have moved
    // yet.
    EXPECT_TRUE(view->IsPictureStale());
    EXPECT_EQ(view->GetPictureBuilds(), builds);
    // The frame's idle pass reaches the view: the picture is made there.
    Frame()->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(view->GetPictureBuilds(), builds + 1);
    EXPECT_EQ(Fake().stitchDraws, draws + 1);
    UiTest::ProcessEvents();
    // Further idle passes find the picture fresh and build nothing.
    EXPECT_EQ(view->GetPictureBuilds(), builds + 1);
    EXPECT_FALSE(view->IsPictureStale());

    // A new size is a new picture, made once.
    CRect placed;
    window->GetWindowRect(&placed);
    // Two different sizes follow each other before any events run; only the last one gets a
    // picture, so the count rises by one and not by two.
    window->MoveWindow(placed.left, placed.top, placed.Width() + 40, placed.Height() + 30);
    window->MoveWindow(placed.left, placed.top, placed.Width() + 60, placed.Height() + 50);
    UiTest::ProcessEvents();
    EXPECT_EQ(view->GetPictureBuilds(), builds + 2);
    // Painting shows the picture made, it makes none.
    UiTest::Grab(view);
    EXPECT_EQ(view->GetPictureBuilds(), builds + 2);
}

TEST_F(ReferencePictureTest, TheToolbarButtonFollowsTheViewAtTheFramesIdlePass) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CDlgToolBar& bar = window->GetToolBar();
    Frame()->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_CHECKED);
    window->SendMessage(WM_COMMAND, ReferenceIds::ObjectViewCommand);
    // The command changes the view at once, but the button shows it only after the frame's next
    // idle message.
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_CHECKED);
    Frame()->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_CHECKED);
}

TEST_F(ReferencePictureTest, TheButtonsTipIsItsStringsSecondPartAndThePromptGoesToTheStatusBar) {
    CReferenceWindow* window = Open();
    ASSERT_NE(window, nullptr);
    NMTTDISPINFO info{};
    info.hdr.code = TTN_NEEDTEXT;
    // The structure is filled by hand as a toolbar's request would be; the handler finds the
    // command in idFrom.
    info.hdr.idFrom = ReferenceIds::ObjectViewCommand;
    LRESULT result = 0;
    EXPECT_TRUE(window->OnToolTipText(0, &info.hdr, &result));
    EXPECT_STREQ(info.szText, "Objects View");
    // The same request also puts the first part of the string, the prompt, into the status bar.
    EXPECT_EQ(Frame()->GetStatusBar().GetInformation(),
              CString("Show the design objects alone, without the page and hoop"));
    // With idFrom left at 0 there is no command to look up, and the handler reports the request as
    // not handled.
    NMTTDISPINFO none{};
    none.hdr.code = TTN_NEEDTEXT;
    EXPECT_FALSE(window->OnToolTipText(0, &none.hdr, &result));
}

// The mouse over the view: the editing view's area at (200, 300), 1 design unit a pixel.
class ReferenceMouseTest : public ReferencePictureTest {
protected:
    // The area near the design is set after the start and passed on by UpdateVisibleArea.
    // m_visible is then in design units and m_frame is the same rectangle in the view's pixels.
    void SetUp() override {
        ReferencePictureTest::SetUp();
        Fake().viewOrigin = CPoint(200, 300);
        Fake().fitSize = CSize(2050, 2050);
        Fake().minimumZoom = 100;
        m_window = Open();
        ASSERT_NE(m_window, nullptr);
        m_view = m_window->GetView();
        ASSERT_NE(m_view, nullptr);
        m_window->UpdateVisibleArea();
        UiTest::ProcessEvents();
        m_visible = m_view->GetVisibleArea();
        m_frame = m_view->DesignToDeviceRect(m_visible);
        // Wide and high enough for the centre, the border and the corners to be separate targets
        // for the mouse.
        ASSERT_GT(m_frame.Width(), 40);
        ASSERT_GT(m_frame.Height(), 40);
        // Taken last, so that the calls made during set-up are not counted as effects of the
        // mouse.
        m_mark = Fake().calls.size();
    }
    // A click: no move between the press and the release.
    void Click(CPoint at) {
        UiTest::Press(m_view, at);
        UiTest::Release(m_view, at);
    }
    // The move carries MK_LBUTTON, as the message of a real drag would while the button is held.
    void Drag(CPoint from, CPoint to) {
        UiTest::Press(m_view, from);
        UiTest::Move(m_view, to, MK_LBUTTON);
        UiTest::Release(m_view, to);
    }
    // The calls after the mark that start with the text.
    std::vector<std::string> Heard(const std::string& start) const {
        std::vector<std::string> found;
        // rfind from position 0 can match only at the beginning, which makes this a test of the
        // prefix.
        for (const std::string& call : Fake().Since(m_mark))
            if (call.rfind(start, 0) == 0)
                found.push_back(call);
        return found;
    }
    // Reads the two numbers after the call's name: "SetFitSize 1025 1025" gives (1025, 1025). The
    // text must contain a space.
    static CPoint Numbers(const std::string& call) {
        int a = 0, b = 0;
        std::sscanf(call.c_str() + call.find(' '), "%d %d", &a, &b);
        return CPoint(a, b);
    }
    CReferenceWindow* m_window = nullptr;
    CReferenceView* m_view = nullptr;
    CRect m_visible;
    CRect m_frame;
    size_t m_mark = 0;
};

TEST_F(ReferenceMouseTest, TheFrameMarksTheVisibleAreaAndFollowsItToItsNewestPlace) {
    CRect client;
    Frame()->GetActiveView()->GetClientRect(&client);
    EXPECT_EQ(m_visible, CRect(200, 300, 200 + client.Width(), 300 + client.Height()));
    // Looks 2 pixels above the rectangle at half its width, so the red border has to reach outside
    // the area it marks.
    const auto redAbove = [this](const CRect& frame) {
        return UiTest::Pixel(m_view, frame.CenterPoint().x, frame.top - 2) == kFrameRed;
    };
    EXPECT_TRUE(redAbove(m_frame));

    // Two moves before a paint: one frame, at the newer place.
    Fake().viewOrigin = CPoint(260, 420);
    m_window->UpdateVisibleArea();
    Fake().viewOrigin = CPoint(320, 540);
    m_window->UpdateVisibleArea();
    UiTest::ProcessEvents();
    const CRect newest = m_view->DesignToDeviceRect(m_view->GetVisibleArea());
    EXPECT_EQ(m_view->GetVisibleArea().TopLeft(), CPoint(320, 540));
    EXPECT_TRUE(redAbove(newest));
    EXPECT_FALSE(redAbove(m_frame));
    // The place between the two was replaced before a paint and has left no trace either.
    EXPECT_FALSE(redAbove(m_view->DesignToDeviceRect(CRect(CPoint(260, 420), m_visible.Size()))));
}

TEST_F(ReferenceMouseTest, AClickAwayFromTheBorderZoomsInTwiceAroundThePoint) {
    // One point inside the frame and one outside it, below and to the left: both count as away
    // from the border.
    for (const CPoint click : {m_frame.CenterPoint(), CPoint(m_frame.left - 12, m_frame.bottom + 15)}) {
        // Set again for each pass, so that every click halves the same 2050 to 1025.
        Fake().fitSize = CSize(2050, 2050);
        m_mark = Fake().calls.size();
        Click(click);
        EXPECT_EQ(Heard("SetFitSize"), std::vector<std::string>{"SetFitSize 1025 1025"});
        const CPoint design = m_view->DeviceToDesignRect(CRect(click, click)).TopLeft();
        const std::vector<std::string> centred = Heard("ScrollToCenter");
        ASSERT_EQ(centred.size(), 1u);
        EXPECT_EQ(Numbers(centred[0]), design);
        EXPECT_EQ(m_view->GetDragMode(), 0);
    }
    // Never below the smallest extent.
    Fake().fitSize = CSize(150, 120);
    m_mark = Fake().calls.size();
    Click(m_frame.CenterPoint());
    EXPECT_EQ(Heard("SetFitSize"), std::vector<std::string>{"SetFitSize 100 100"});
}

TEST_F(ReferenceMouseTest, AClickOnTheBorderKeepsTheZoom) {
    // Two pixels inside the top edge and midway between the corners, so the border is hit and no
    // corner.
    const CPoint border(m_frame.CenterPoint().x, m_frame.top + 2);
    Click(border);
    const std::vector<std::string> fitted = Heard("SetFitSize");
    ASSERT_EQ(fitted.size(), 1u);
    // The frame in pixels back in design units: the visible size within a pixel's worth.
    const CPoint size = Numbers(fitted[0]);
    // The size of one view pixel in design units, with 1 added for rounding; results that went
    // through pixels are compared within this.
    const int unit = m_view->DeviceToDesignRect(CRect(0, 0, 1, 1)).Width() + 1;
    EXPECT_NEAR(size.x, m_visible.Width(), unit);
    EXPECT_NEAR(size.y, m_visible.Height(), unit);
}

TEST_F(ReferenceMouseTest, TheFrameDraggedFarAwayStopsAtTheDesignRange) {
    const CPoint border(m_frame.CenterPoint().x, m_frame.top + 2);
    Drag(border, border + CPoint(4000, 4000));
    const std::vector<std::string> centred = Heard("ScrollToCenter");
    ASSERT_EQ(centred.size(), 1u);
    const CPoint centre = Numbers(centred[0]);
    const int unit = m_view->DeviceToDesignRect(CRect(0, 0, 1, 1)).Width() + 1;
    // The centre plus half the width is the area's right edge, which stops at 7000 however far the
    // mouse went.
    EXPECT_NEAR(centre.x + m_visible.Width() / 2, 7000, 2 * unit);
    EXPECT_NEAR(centre.y + m_visible.Height() / 2, 7000, 2 * unit);
}

TEST_F(ReferenceMouseTest, ARectangleDrawnWiderThanTheRangeShowsTheWholeRange) {
    // A design so large that the view's pixels are tens of units.
    Fake().objectsBound = CRect(-20000, -20000, 20000, 20000);
    // The larger bounds reach the mapping by way of a redraw and the events after it; the drag
    // below relies on that coarser scale.
    m_window->RedrawDesign();
    UiTest::ProcessEvents();
    m_window->UpdateVisibleArea();
    CRect client;
    m_view->GetClientRect(&client);
    Drag(CPoint(4, client.Height() / 4), CPoint(client.Width() - 4, client.Height() - 4));
    // Both sides are held to 12000, although the drawn rectangle is not square.
    EXPECT_EQ(Heard("SetFitSize"), std::vector<std::string>{"SetFitSize 12000 12000"});
}

TEST_F(ReferenceMouseTest, DraggingACornerKeepsTheViewsShapeAndFlipsPastTheOppositeCorner) {
    const CPoint corner = m_frame.BottomRight();
    // The mouse moves straight down, so the change of width can come only from keeping the shape.
    Drag(corner, corner + CPoint(0, 20));
    std::vector<std::string> fitted = Heard("SetFitSize");
    ASSERT_EQ(fitted.size(), 1u);
    CPoint size = Numbers(fitted[0]);
    const int unit = m_view->DeviceToDesignRect(CRect(0, 0, 1, 1)).Width() + 1;
    // Taller by 20 pixels, as wide as the view's shape asks.
    const int taller =
        m_view->DeviceToDesignRect(CRect(m_frame.TopLeft(), CPoint(m_frame.right, m_frame.bottom + 20)))
            .Height();
    EXPECT_NEAR(size.y, taller, unit);
    EXPECT_NEAR(double(size.x) / size.y, double(m_visible.Width()) / m_visible.Height(), 0.05);

    // Past the top-left corner: the rectangle flips and keeps at least the smallest size.
    m_mark = Fake().calls.size();
    m_window->UpdateVisibleArea();
    // The corner is taken from the area as it is now, since the first drag has changed it. The
    // drag ends 60 pixels beyond the old top-left corner.
    Drag(m_view->DesignToDeviceRect(m_view->GetVisibleArea()).BottomRight(),
         m_frame.TopLeft() - CPoint(60, 60));
    fitted = Heard("SetFitSize");
    ASSERT_EQ(fitted.size(), 1u);
    size = Numbers(fitted[0]);
    EXPECT_GE(size.y, 100);
}

TEST_F(ReferenceMouseTest, TheCursorTellsWhatADragWouldDo) {
    const HCURSOR move = ::LoadCursor(nullptr, IDC_SIZEALL);
    const HCURSOR draw = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(ReferenceIds::NewRectCursor));
    // This cursor comes from the program's resources; without the check a failed load would make
    // the comparison below meaningless.
    ASSERT_NE(draw, nullptr);
    const CPoint border(m_frame.CenterPoint().x, m_frame.top + 2);
    // The cursor follows the code of the move before.
    UiTest::Move(m_view, border);
    UiTest::Move(m_view, border + CPoint(1, 0));
    EXPECT_EQ(m_view->GetHitCode(), ReferenceRules::HitBorder);
    EXPECT_EQ(::GetCursor(), move);
    UiTest::Move(m_view, m_frame.CenterPoint());
    UiTest::Move(m_view, m_frame.CenterPoint() + CPoint(1, 0));
    EXPECT_EQ(m_view->GetHitCode(), ReferenceRules::HitNone);
    EXPECT_EQ(::GetCursor(), draw);
    // One move is enough here, because only the hit code is read and not the cursor, which lags a
    // move behind.
    UiTest::Move(m_view, m_frame.TopLeft());
    EXPECT_EQ(m_view->GetHitCode(), ReferenceRules::HitTopLeft);
}

} // namespace
