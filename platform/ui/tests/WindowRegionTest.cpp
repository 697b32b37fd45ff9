// A window's region: the window shows and takes the mouse only inside it, what lies outside
// shows the window beneath and gets its clicks; the window takes the region's handle over, gives
// a copy back, and shows all of itself again once the region is lifted.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/messages/MessageMap.h"

#include <vector>

namespace {

constexpr COLORREF kRegionBelow = RGB(30, 140, 40);
constexpr COLORREF kRegionAbove = RGB(20, 40, 200);

// A window painted in one colour that counts the clicks it gets.
class RegionColourWnd : public CWnd {
public:
    explicit RegionColourWnd(COLORREF colour) : m_colour(colour) {}
    std::vector<CPoint> m_clicks;

protected:
    void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_colour);
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT, CPoint point) { m_clicks.push_back(point); }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour;
};

BEGIN_MESSAGE_MAP(RegionColourWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class WindowRegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_below.CreateEx(0, nullptr, "below", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 200, 160), nullptr, 0));
        ASSERT_TRUE(
            m_above.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 160), &m_below, 5));
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        m_above.DestroyWindow();
        m_below.DestroyWindow();
    }
    // The child without its top-left 60 x 40 corner: the polygon the editor's reference window
    // gives its view to leave its toolbar uncovered.
    void CutCorner() {
        const POINT points[] = {{0, 40}, {60, 40}, {60, 0}, {200, 0}, {200, 160}, {0, 160}};
        CRgn region;
        ASSERT_TRUE(region.CreatePolygonRgn(points, 6, ALTERNATE));
        EXPECT_NE(m_above.SetWindowRgn(region, TRUE), 0);
        UiTest::ProcessEvents();
    }

    RegionColourWnd m_below{kRegionBelow};
    RegionColourWnd m_above{kRegionAbove};
};

TEST_F(WindowRegionTest, OutsideItsRegionAWindowShowsAndPassesOnWhatLiesBeneath) {
    EXPECT_EQ(UiTest::Pixel(&m_below, 20, 20), kRegionAbove);
    CutCorner();
    EXPECT_EQ(UiTest::Pixel(&m_below, 20, 20), kRegionBelow);
    EXPECT_EQ(UiTest::Pixel(&m_below, 59, 39), kRegionBelow);
    EXPECT_EQ(UiTest::Pixel(&m_below, 60, 20), kRegionAbove);
    EXPECT_EQ(UiTest::Pixel(&m_below, 20, 40), kRegionAbove);
    EXPECT_EQ(UiTest::Pixel(&m_below, 150, 120), kRegionAbove);

    UiTest::Click(&m_below, CPoint(20, 20));
    UiTest::Click(&m_below, CPoint(100, 100));
    EXPECT_EQ(m_below.m_clicks, std::vector<CPoint>{CPoint(20, 20)});
    EXPECT_EQ(m_above.m_clicks, std::vector<CPoint>{CPoint(100, 100)});
}

TEST_F(WindowRegionTest, TheWindowKeepsTheRegionAndGivesACopy) {
    CRgn copy;
    copy.CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(m_above.GetWindowRgn(copy), ERROR);

    const POINT points[] = {{0, 40}, {60, 40}, {60, 0}, {200, 0}, {200, 160}, {0, 160}};
    CRgn region;
    region.CreatePolygonRgn(points, 6, ALTERNATE);
    const HRGN handle = region;
    ASSERT_NE(m_above.SetWindowRgn(handle, FALSE), 0);
    // The handle is the window's now: it no longer names a region of the program.
    EXPECT_EQ(GetObjectType(handle), 0u);

    EXPECT_EQ(m_above.GetWindowRgn(copy), COMPLEXREGION);
    CRect box;
    copy.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 200, 160));
    EXPECT_FALSE(copy.PtInRegion(10, 10));
    EXPECT_TRUE(copy.PtInRegion(10, 50));
    EXPECT_TRUE(copy.PtInRegion(100, 10));
}

TEST_F(WindowRegionTest, LiftingTheRegionShowsTheWholeWindowAgain) {
    CutCorner();
    ASSERT_NE(m_above.SetWindowRgn(nullptr, TRUE), 0);
    UiTest::ProcessEvents();
    EXPECT_EQ(UiTest::Pixel(&m_below, 20, 20), kRegionAbove);
    CRgn copy;
    copy.CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(m_above.GetWindowRgn(copy), ERROR);

    // An empty region leaves nothing of the window.
    CRgn none;
    none.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(m_above.SetWindowRgn(none, TRUE), 0);
    UiTest::ProcessEvents();
    EXPECT_EQ(UiTest::Pixel(&m_below, 100, 100), kRegionBelow);
    EXPECT_EQ(m_above.GetWindowRgn(copy), NULLREGION);
}

} // namespace
