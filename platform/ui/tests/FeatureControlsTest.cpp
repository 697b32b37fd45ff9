// The framework's own controls: picture buttons with their check state, bitmap buttons, the spin
// button that draws itself, the link button, and input-method control of windows.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/BitmapButton.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/controls/MFCLinkCtrl.h"
#include "platform/ui/controls/MFCSpinButtonCtrl.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/windows/InputContext.h"

#include <QLineEdit>

#include <utility>
#include <vector>

namespace {

// The host fills its client area with this colour, so a pixel of this value read from a button
// means that the parent shows through.
constexpr COLORREF kHostBlue = RGB(20, 40, 160);
// The pictures of the test's resource library.
constexpr UINT kUpBitmap = 201, kDownBitmap = 202, kFocusBitmap = 203, kDisabledBitmap = 204, kCheckedBitmap = 205;
// Each state's picture has a colour of its own, so one pixel from the middle of a button tells
// which picture is showing.
constexpr COLORREF kUpRed = RGB(200, 30, 30), kDownGreen = RGB(30, 160, 30), kFocusBlue = RGB(30, 30, 200),
                   kDisabledGrey = RGB(90, 90, 90), kCheckedOrange = RGB(230, 150, 0);

// A window that paints itself blue and notes the clicks of its buttons with their check state at
// the time the click arrives.
class PictureHost : public CWnd {
public:
    // The host is visible from the start because the tests read painted pixels and send mouse
    // input to its children. The 400 x 300 rectangle includes caption and frame, so the client
    // area is smaller.
    BOOL Make() {
        return CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    }
    std::vector<std::pair<UINT, int>> m_clicks; // (id, check state when clicked)
    std::vector<UINT> m_spinNotes;

protected:
    // Commands and notifications of the children both arrive here, told apart by the high word of
    // code: 0 for a command, WM_NOTIFY for a notification. A non-null info means that the caller
    // only looks for a handler, so nothing is recorded then. Every call still goes on to CWnd,
    // which keeps the normal routing working.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // The state is asked for at this moment, before the base class handles the command, so a
        // test can prove that a button changed its check before it told the parent. The id must
        // belong to a direct child of the host, as the result of GetDlgItem is used at once.
        if (!info && HIWORD(UINT(code)) == 0 && code == BN_CLICKED)
            m_clicks.emplace_back(id, int(GetDlgItem(int(id))->SendMessage(BM_GETCHECK)));
        // Only for WM_NOTIFY does extra point to an AFX_NOTIFY, so the cast depends on this test.
        // The notification code is taken from the header itself.
        if (!info && HIWORD(UINT(code)) == WM_NOTIFY)
            m_spinNotes.push_back(static_cast<AFX_NOTIFY*>(extra)->pNMHDR->code);
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
    // Not an override: it is reached through the ON_WM_PAINT entry of the message map, and without
    // that entry the host would not turn blue.
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kHostBlue);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PictureHost, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// A spin button with a look of its own, which also counts how often it is drawn.
class PaintedSpin : public CMFCSpinButtonCtrl {
public:
    // Tests compare this with zero only, since the number of repaints depends on the window
    // system.
    int m_draws = 0;
    // The base class is not called, so none of the standard look is mixed in and any pixel of the
    // control should be magenta.
    void OnDraw(CDC* dc) override {
        ++m_draws;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(255, 0, 255));
    }
};

// Every test gets a new fixture, and with it a new host with empty click and notification lists.
// The resource handle, in contrast, is global to the program, which is why it is set and put back
// around each test.
class FeatureControlsTest : public ::testing::Test {
protected:
    // The library becomes the resource source before any test loads a picture by its number. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        m_library = LoadLibrary("controlsres");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
        ASSERT_TRUE(m_host.Make());
        UiTest::ProcessEvents();
    }
    // The order matters: the host goes while the library is still loaded, and the resource handle
    // points back to the program before the library is freed, so it never names an unloaded
    // module. Controls local to a test body are already destroyed by then.
    void TearDown() override {
        m_host.DestroyWindow();
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    // The button's centre as it shows it.
    static COLORREF Centre(CWnd* window) {
        // Events are processed before the pixel is read, so that a repaint caused by the preceding
        // call has taken place. A client area of 60 x 30 is read at (30, 15).
        CRect client;
        window->GetClientRect(&client);
        UiTest::ProcessEvents();
        return UiTest::Pixel(window, client.Width() / 2, client.Height() / 2);
    }

    HINSTANCE m_library = nullptr;
    PictureHost m_host;
};

TEST_F(FeatureControlsTest, PictureButtonShowsItsCheckedPictureWhileChecked) {
    CMFCButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 70, 40), &m_host, 100));
    button.SetImage(kUpBitmap);
    button.SetCheckedImage(kCheckedBitmap);
    EXPECT_EQ(Centre(&button), kUpRed);

    // A push button takes the check state too: the programs mark the chosen one of a row.
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Centre(&button), kCheckedOrange);
    // Around the picture, the face of a checked button is lighter than the plain face.
    const COLORREF face = UiTest::Pixel(&button, 6, 6);
    // Brightness is compared as the sum of the three channels. The sample at (6, 6) misses the
    // picture: 24 x 16 centred in a face of 60 x 30 starts at (18, 7).
    EXPECT_GT(GetRValue(face) + GetGValue(face) + GetBValue(face),
              GetRValue(GetSysColor(COLOR_BTNFACE)) + GetGValue(GetSysColor(COLOR_BTNFACE)) +
                  GetBValue(GetSysColor(COLOR_BTNFACE)));

    // Clicking a push button leaves its check state to the program.
    UiTest::Click(&button, CPoint(30, 15));
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    button.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(Centre(&button), kUpRed);
    // One entry although SetCheck ran twice: a state set by the program sends no click to the
    // parent.
    EXPECT_EQ(m_host.m_clicks, (std::vector<std::pair<UINT, int>>{{100, BST_CHECKED}}));
}

TEST_F(FeatureControlsTest, RadioKindsCheckOneOfTheirGroupBeforeTheParentHears) {
    CMFCButton first, second, third, outside;
    const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // WS_GROUP opens a group that lasts until the next control with that style, in order of
    // creation. A, B and C therefore form one group, and D starts another.
    ASSERT_TRUE(first.Create("A", radio | WS_GROUP, CRect(5, 5, 60, 30), &m_host, 101));
    ASSERT_TRUE(second.Create("B", radio, CRect(65, 5, 120, 30), &m_host, 102));
    ASSERT_TRUE(third.Create("C", radio, CRect(125, 5, 180, 30), &m_host, 103));
    ASSERT_TRUE(outside.Create("D", radio | WS_GROUP, CRect(185, 5, 240, 30), &m_host, 104));
    outside.SetCheck(BST_CHECKED);

    // Clicking A checks it; clicking C then checks C and must clear A. B is never touched, and D
    // was checked beforehand to show that the change stops at the group's border.
    UiTest::Click(&first, CPoint(20, 10));
    UiTest::Click(&third, CPoint(20, 10));
    EXPECT_EQ(first.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(second.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(third.GetCheck(), BST_CHECKED);
    EXPECT_EQ(outside.GetCheck(), BST_CHECKED) << "another group keeps its choice";
    // Both entries say checked, so each button had its new state before its click reached the
    // host.
    EXPECT_EQ(m_host.m_clicks, (std::vector<std::pair<UINT, int>>{{101, BST_CHECKED}, {103, BST_CHECKED}}));
}

TEST_F(FeatureControlsTest, APushLikeRadioTakesAClickAnywhereOnItsFace) {
    CButton plain;
    // The click at (60, 40) lies near the lower right of an 80 x 50 face, away from where an
    // ordinary radio button has its circle and label. Both buttons carry WS_GROUP, so checking one
    // cannot clear the other.
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON | BS_PUSHLIKE,
                             CRect(5, 40, 85, 90), &m_host, 106));
    CMFCButton picture;
    ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(90, 40, 170, 90), &m_host, 107));
    UiTest::Click(&plain, CPoint(60, 40));
    EXPECT_EQ(plain.GetCheck(), BST_CHECKED);
    UiTest::Click(&picture, CPoint(60, 40));
    EXPECT_EQ(picture.GetCheck(), BST_CHECKED);
}

TEST_F(FeatureControlsTest, PictureButtonTakesOverATemplatesCheckBox) {
    CButton plain;
    ASSERT_TRUE(plain.Create("Grid", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(5, 5, 80, 30),
                             &m_host, 105));
    // Checked before the takeover, so that the state read afterwards can only have been carried
    // over from the plain button.
    m_host.CheckDlgButton(105, BST_CHECKED);

    CMFCButton button;
    ASSERT_TRUE(button.SubclassDlgItem(105, &m_host));
    EXPECT_EQ(button.GetCheck(), BST_CHECKED) << "the template's state is kept";
    // After the takeover the type bits say owner-drawn and no longer check box. The button has to
    // remember its kind itself, and IsCheckBox is the way to ask for it.
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(button.IsCheckBox());
    UiTest::Click(&button, CPoint(30, 10));
    EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
    UiTest::Click(&button, CPoint(30, 10));
    // Starting from checked, the first click clears and the second checks again. CheckDlgButton
    // left no entry in the list, as it does not click.
    EXPECT_EQ(m_host.m_clicks, (std::vector<std::pair<UINT, int>>{{105, BST_UNCHECKED}, {105, BST_CHECKED}}));
}

TEST_F(FeatureControlsTest, BorderStylesAndTransparency) {
    // edgeDrawn tells whether the corner pixel is expected to differ from the middle of the
    // button.
    struct Case {
        int style;
        BOOL transparent;
        bool edgeDrawn;
    };
    const Case cases[] = {
        {CMFCButton::BUTTONSTYLE_3D, FALSE, true},
        {CMFCButton::BUTTONSTYLE_SEMIFLAT, FALSE, true},
        {CMFCButton::BUTTONSTYLE_FLAT, FALSE, false}, // a border only under the mouse or when down
        {CMFCButton::BUTTONSTYLE_NOBORDERS, FALSE, false},
        {CMFCButton::BUTTONSTYLE_FLAT, TRUE, false},
    };
    for (const Case& c : cases) {
        // The number names the failing case: the tens hold the style and the last digit the
        // transparency, so style 2 with transparency reads 21.
        SCOPED_TRACE(c.style * 10 + c.transparent);
        CMFCButton button;
        // Style, transparency and face colour are set before Create, so the first painting already
        // uses them.
        button.m_nFlatStyle = c.style;
        button.m_bTransparent = c.transparent;
        button.SetFaceColor(RGB(250, 250, 210));
        ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 60, 60, 90), &m_host, 106));
        UiTest::ProcessEvents();
        const COLORREF corner = UiTest::Pixel(&button, 0, 0);
        const COLORREF inside = UiTest::Pixel(&button, 25, 15);
        // The button has neither text nor picture, so its middle at (25, 15) shows the bare face,
        // or the host's blue if it is transparent.
        EXPECT_EQ(inside, c.transparent ? kHostBlue : RGB(250, 250, 210));
        EXPECT_EQ(corner != inside, c.edgeDrawn);
        // The next case creates its button at the same place and with the same id, so this one has
        // to be gone first.
        button.DestroyWindow();
    }
}

TEST_F(FeatureControlsTest, AutoRepeatClicksWhileHeldAndOnceOtherwise) {
    CMFCButton step;
    step.SetAutorepeatMode(40); // before the window exists, as panes set up their buttons
    ASSERT_TRUE(step.Create("+", WS_CHILD | WS_VISIBLE, CRect(5, 5, 40, 30), &m_host, 107));
    EXPECT_TRUE(step.IsAutorepeatCommandMode());
    UiTest::Press(&step, CPoint(10, 10));
    // At 40 ms a repeat, three clicks need little more than a tenth of a second. The 5000 ms are
    // only an upper limit for a slow machine, and the wait ends as soon as the condition holds.
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_host.m_clicks.size() >= 3; }, 5000));
    UiTest::Release(&step, CPoint(10, 10));
    UiTest::ProcessEvents();
    // Counted after the release has been processed, so a click that was still on its way is
    // included. The following 120 ms would hold about three more repeats if the timer were still
    // running.
    const size_t held = m_host.m_clicks.size();
    UiTest::Wait(120);
    EXPECT_EQ(m_host.m_clicks.size(), held) << "no clicks once released";

    m_host.m_clicks.clear();
    // A delay of 0 turns repetition off. The button then behaves as usual: nothing while it is
    // held, one click on release.
    step.SetAutorepeatMode(0);
    UiTest::Press(&step, CPoint(10, 10));
    UiTest::Wait(120);
    EXPECT_TRUE(m_host.m_clicks.empty());
    UiTest::Release(&step, CPoint(10, 10));
    EXPECT_EQ(m_host.m_clicks.size(), 1u);
}

TEST_F(FeatureControlsTest, TooltipGivenBeforeTheWindowShowsOverIt) {
    CMFCButton play;
    // There is no window yet to attach a tip to, so the button must keep the text and register it
    // once it is created.
    play.SetTooltip("Play");
    ASSERT_TRUE(play.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 5, 40, 30), &m_host, 108));
    EXPECT_EQ(play.GetToolTipCtrl().GetToolCount(), 1);
    // The tooltip manager's class for buttons (the framework's own without an application's).
    auto* tip = dynamic_cast<CMFCToolTipCtrl*>(&play.GetToolTipCtrl());
    ASSERT_NE(tip, nullptr);
    UiTest::Move(&play, CPoint(10, 10));
    UiTest::Move(&play, CPoint(11, 10));
    // The tip appears after a delay, so both conditions are polled together: it must be visible
    // and carry the right text at the same time.
    EXPECT_TRUE(UiTest::WaitFor([tip] { return tip->IsTipShown() && tip->GetLabel() == CString("Play"); }, 5000));
    play.SetTooltip("");
    // An empty text takes the tool out of the control instead of leaving one with an empty tip.
    EXPECT_EQ(play.GetToolTipCtrl().GetToolCount(), 0);
}

TEST_F(FeatureControlsTest, PictureButtonSizesToPictureAndText) {
    CMFCButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 100), &m_host, 109));
    button.SetImage(kUpBitmap); // 24 x 16
    const CSize pictureOnly = button.SizeToContent(TRUE);
    CRect rect;
    button.GetClientRect(&rect);
    // TRUE asks for the size alone. The button keeps the 195 x 95 it was created with, from (5, 5)
    // to (200, 100).
    EXPECT_EQ(rect.Size(), CSize(195, 95)) << "only calculated";
    // The margins are tested as a range, not an exact value: the width may be 28 to 53 for a
    // picture of 24.
    EXPECT_GE(pictureOnly.cx, 24 + 4);
    EXPECT_GE(pictureOnly.cy, 16 + 4);
    EXPECT_LT(pictureOnly.cx, 24 + 30);

    button.SetWindowText("A longer caption");
    const CSize withText = button.SizeToContent();
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), withText);
    CClientDC dc(&button);
    const CSize text = dc.GetTextExtent(CString("A longer caption"));
    // The width for the picture alone already contains the margins, so adding the text must give
    // at least the sum of both. With picture and text centred as one block, the picture's middle
    // lies half the text width, plus half the gap, left of the button's middle; the pixel below is
    // taken there.
    EXPECT_GE(withText.cx, pictureOnly.cx + text.cx);
    // The whole picture shows in the sized button, the caption's first letter beside it.
    EXPECT_EQ(UiTest::Pixel(&button, withText.cx / 2 - text.cx / 2 - 2, withText.cy / 2), kUpRed);
}

TEST_F(FeatureControlsTest, BitmapButtonShowsTheBitmapOfEachState) {
    CBitmapButton button;
    EXPECT_FALSE(button.LoadBitmaps(999)) << "no such bitmap";
    ASSERT_TRUE(button.LoadBitmaps(kUpBitmap, kDownBitmap, kFocusBitmap, kDisabledBitmap));
    // A plain push button of a template becomes a bitmap button.
    ASSERT_TRUE(button.Create("Mode", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 100, 180, 150), &m_host, 110));
    // The button was created at 80 x 50 and shrinks to the 24 x 16 of its up bitmap.
    button.SizeToContent();
    CRect rect;
    button.GetClientRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(24, 16));
    EXPECT_EQ(Centre(&button), kUpRed);

    // SetState shows the button as pressed without any mouse input. It is reset before the focus
    // test, so that the focus picture is not competing with the pressed one.
    button.SetState(TRUE);
    EXPECT_EQ(Centre(&button), kDownGreen);
    button.SetState(FALSE);
    button.SetFocus();
    EXPECT_EQ(Centre(&button), kFocusBlue);
    // The focus moves away first, so the disabled picture is tested on a button that no longer has
    // it.
    m_host.SetFocus();
    button.EnableWindow(FALSE);
    EXPECT_EQ(Centre(&button), kDisabledGrey);

    // Only an up bitmap: every state shows it.
    button.EnableWindow(TRUE);
    // Loading again replaces the whole set. The pressed button below shows orange, not the earlier
    // green, so the old down bitmap is no longer in use.
    ASSERT_TRUE(button.LoadBitmaps(kCheckedBitmap));
    button.SizeToContent();
    button.SetState(TRUE);
    EXPECT_EQ(Centre(&button), kCheckedOrange);
}

TEST_F(FeatureControlsTest, SpinButtonDrawsThroughOnDraw) {
    PaintedSpin painted;
    ASSERT_TRUE(painted.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 45), &m_host, 111));
    UiTest::ProcessEvents();
    EXPECT_GT(painted.m_draws, 0);
    EXPECT_EQ(UiTest::Pixel(&painted, 10, 10), RGB(255, 0, 255));

    // The standard look: the button held down turns from raised to sunken, and the control
    // still steps and tells its parent.
    CMFCSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(40, 5, 60, 45), &m_host, 112));
    // The range runs upwards from 0 to 10, so the upper half counts up. From 5 there is room for a
    // step either way, and no limit hides the result.
    spin.SetRange32(0, 10);
    spin.SetPos32(5);
    UiTest::ProcessEvents();
    // The pixel (1, 1) lies on the edge of the upper button. It is read before, during and after
    // the press, and must return to its first colour.
    const COLORREF raised = UiTest::Pixel(&spin, 1, 1);
    UiTest::Press(&spin, CPoint(10, 5));
    UiTest::ProcessEvents();
    const COLORREF sunken = UiTest::Pixel(&spin, 1, 1);
    UiTest::Release(&spin, CPoint(10, 5));
    UiTest::ProcessEvents();
    EXPECT_NE(raised, sunken);
    EXPECT_EQ(UiTest::Pixel(&spin, 1, 1), raised);
    // The control is 40 high, so a press at y = 5 hits the upper half and takes 5 to 6. The
    // release follows at once, before repetition starts, which is why exactly one notification is
    // expected.
    EXPECT_EQ(spin.GetPos32(), 6);
    EXPECT_EQ(m_host.m_spinNotes, std::vector<UINT>{UDN_DELTAPOS});
    // The arrows are drawn in the text colour in the middle of each half.
    EXPECT_EQ(UiTest::Pixel(&spin, 10, 10), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(UiTest::Pixel(&spin, 10, 30), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(FeatureControlsTest, LinkSizesToItsTextAndOpensItsAddress) {
    // Set up before the first click, as it collects the addresses that the link opens, in their
    // order.
    UiTest::OpenedAddresses opened;
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create("", WS_CHILD | WS_VISIBLE, CRect(12, 200, 390, 223), &m_host, 113));
    link.SetWindowText("www.example.com");
    link.SetURL("www.example.com");
    const CSize size = link.SizeToContent();
    CRect rect;
    link.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates. They are converted to the host's, so that the
    // corner can be compared with the one given to Create.
    m_host.ScreenToClient(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(12, 200));
    EXPECT_EQ(rect.Size(), size);
    CClientDC dc(&link);
    // A new device context does not start with the font of the window, so the default GUI font is
    // selected for measuring. The old font goes back before the context is released.
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    const CSize text = dc.GetTextExtent(CString("www.example.com"));
    dc.SelectObject(old);
    EXPECT_GE(size.cx, text.cx);
    EXPECT_LE(size.cx, text.cx + 8);
    EXPECT_GE(size.cy, text.cy);

    UiTest::Click(&link, CPoint(5, 5));
    EXPECT_EQ(opened.Addresses(), std::vector<CString>{CString("http://www.example.com")});
    EXPECT_TRUE(link.m_bVisited);
    EXPECT_EQ(m_host.m_clicks.size(), 1u) << "the parent hears of the click";

    // A prefix goes first; with the default click processing the parent alone hears of it.
    link.SetURL("info@example.com");
    link.SetURLPrefix("mailto:");
    UiTest::Click(&link, CPoint(5, 5));
    EXPECT_EQ(opened.Addresses().back(), CString("mailto:info@example.com"));
    // From here the link no longer opens anything itself: the third click leaves the opened
    // addresses at two, while the host counts three clicks.
    link.m_bDefaultClickProcess = TRUE;
    UiTest::Click(&link, CPoint(5, 5));
    EXPECT_EQ(opened.Addresses().size(), 2u);
    EXPECT_EQ(m_host.m_clicks.size(), 3u);

    // Centred on both axes, the window keeps its middle.
    link.SetWindowPos(nullptr, 100, 100, 200, 40, SWP_NOZORDER);
    // The window spans (100, 100) to (300, 140), so its middle is (200, 120). Shrinking by an odd
    // amount cannot keep it exactly, hence the tolerance of one pixel.
    link.SizeToContent(TRUE, TRUE);
    link.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    EXPECT_NEAR(rect.CenterPoint().x, 200, 1);
    EXPECT_NEAR(rect.CenterPoint().y, 120, 1);
}

TEST_F(FeatureControlsTest, InputMethodOffAndBackForAWindowAndItsChildren) {
    CEdit top;
    CWnd panel;
    CEdit inner;
    CComboBox combo;
    ASSERT_TRUE(top.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 100, 25), &m_host, 120));
    // The panel puts inner and combo one level below the host's direct children, which shows
    // whether a call for the children reaches further down.
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(5, 40, 300, 200), &m_host, 121));
    ASSERT_TRUE(inner.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 100, 25), &panel, 122));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(5, 40, 100, 140), &panel, 123));
    // A control may consist of an outer widget with a line edit inside. The line edit takes the
    // text, so its attribute is the one that counts; without one, the widget itself is asked.
    const auto imeOn = [](CWnd* window) {
        QWidget* widget = WidgetOfWindow(window);
        if (auto* field = widget->findChild<QLineEdit*>())
            widget = field;
        return widget->testAttribute(Qt::WA_InputMethodEnabled);
    };
    ASSERT_TRUE(imeOn(&top) && imeOn(&inner) && imeOn(&combo));
    // Only remembered for comparison: the test does not assume whether the host starts with input
    // methods on.
    const bool hostBefore = WidgetOfWindow(&m_host)->testAttribute(Qt::WA_InputMethodEnabled);

    // No context for the children, however deep: the window itself keeps its own.
    EXPECT_TRUE(ImmAssociateContextEx(m_host.m_hWnd, nullptr, IACE_CHILDREN));
    EXPECT_FALSE(imeOn(&top));
    EXPECT_FALSE(imeOn(&inner));
    EXPECT_FALSE(imeOn(&combo));
    EXPECT_EQ(WidgetOfWindow(&m_host)->testAttribute(Qt::WA_InputMethodEnabled), hostBefore);
    EXPECT_EQ(ImmGetContext(inner.m_hWnd), nullptr);
    EXPECT_NE(ImmGetContext(m_host.m_hWnd), nullptr);

    // IACE_DEFAULT gives the windows their default context back, so the null passed as context
    // plays no part here.
    EXPECT_TRUE(ImmAssociateContextEx(m_host.m_hWnd, nullptr, IACE_CHILDREN | IACE_DEFAULT));
    EXPECT_TRUE(imeOn(&top) && imeOn(&inner) && imeOn(&combo));

    // One window: the call answers what the window had, and gives it back.
    const HIMC previous = ImmAssociateContext(inner.m_hWnd, nullptr);
    // The handle is kept because the steps below need a real context to offer to the children and
    // to return to this window.
    EXPECT_NE(previous, nullptr);
    EXPECT_FALSE(imeOn(&inner));
    EXPECT_TRUE(imeOn(&top));
    // Windows with no context are passed over when asked.
    EXPECT_TRUE(ImmAssociateContextEx(m_host.m_hWnd, previous, IACE_CHILDREN | IACE_IGNORENOCONTEXT));
    // Without IACE_IGNORENOCONTEXT the call would have given inner the context. With it, a window
    // that has none stays as it is.
    EXPECT_FALSE(imeOn(&inner));
    // The answer is the former context, null in this case, and it confirms that the call before
    // changed nothing.
    EXPECT_EQ(ImmAssociateContext(inner.m_hWnd, previous), nullptr);
    EXPECT_TRUE(imeOn(&inner));
}

} // namespace

namespace {

// Push-like check boxes and radio buttons are push buttons that stay down while checked; a
// picture that covers the whole face leaves the checked one framed, so the choice shows.
TEST_F(FeatureControlsTest, PushLikeButtonsWithAPictureShowWhichIsChecked) {
    // Declared ahead of the loop, so one bitmap serves the buttons of both rounds and outlives
    // them.
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(kUpBitmap)); // 24 x 16, red
    const struct {
        const char* what;
        DWORD type;
    } cases[] = {{"check box", BS_AUTOCHECKBOX}, {"radio button", BS_AUTORADIOBUTTON}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CButton first, second;
        const DWORD style = WS_CHILD | WS_VISIBLE | c.type | BS_PUSHLIKE | BS_BITMAP;
        // The face of 26 x 20 leaves one pixel left and right of the picture and two above and
        // below. Only this narrow border can show the check. The first button opens the group and
        // the second joins it.
        ASSERT_TRUE(first.Create("", style | WS_GROUP, CRect(10, 10, 36, 30), &m_host, 108));
        ASSERT_TRUE(second.Create("", style, CRect(40, 10, 66, 30), &m_host, 109));
        for (CButton* button : {&first, &second})
            button->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, LPARAM(HBITMAP(picture)));
        UiTest::ProcessEvents();
        // Taken before the click, as the reference for the comparison with the checked look.
        const QImage off = UiTest::Grab(&first);
        UiTest::Click(&first, CPoint(13, 10));
        UiTest::ProcessEvents();
        EXPECT_EQ(first.GetCheck(), BST_CHECKED);
        const QImage on = UiTest::Grab(&first);
        // No radio's circle beside the picture: the picture lies in the middle of the face.
        EXPECT_EQ(QColor(off.pixel(13, 10)), QColor(kUpRed & 0xff, (kUpRed >> 8) & 0xff, (kUpRed >> 16) & 0xff));
        // Row 1 runs above the picture, which starts at row 2 when centred. Changed pixels are
        // counted along it, and more than half must differ: at least 14 of 26.
        int framed = 0;
        for (int x = 0; x < on.width(); ++x)
            framed += on.pixel(x, 1) != off.pixel(x, 1);
        EXPECT_GT(framed, on.width() / 2) << "the checked button's edge looks as the unchecked one's";
        UiTest::Click(&second, CPoint(13, 10));
        EXPECT_EQ(second.GetCheck(), BST_CHECKED);
        // Checking the second radio button clears the first, while check boxes are independent and
        // both stay checked.
        EXPECT_EQ(first.GetCheck(), c.type == BS_AUTORADIOBUTTON ? BST_UNCHECKED : BST_CHECKED);
        UiTest::Click(&second, CPoint(13, 10));
        EXPECT_EQ(second.GetCheck(), c.type == BS_AUTORADIOBUTTON ? BST_CHECKED : BST_UNCHECKED)
            << "a chosen radio stays chosen, a check box toggles";
        // The second round uses the same ids and places, so both windows are removed first.
        first.DestroyWindow();
        second.DestroyWindow();
    }
}

} // namespace
