// The colour button and its palette, and the colour combo box: the palette's colours, the data
// exchange, the keys, picks and cancels with their notifications, and the combo's items and
// frames.
#include "editor/ui/attributes/colours/ColorComboBox.h"
#include "editor/ui/attributes/colours/ColorDlgMon.h"
#include "editor/ui/attributes/colours/ColorSelectButton.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/Hand.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/WndClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that records the colour buttons' notifications.
class NotifiedParent : public CWnd {
public:
    // For WM_COMMAND the high word of wParam holds the notification code and the low word the
    // control's id. Only code 1 is recorded, and the message still goes on to CWnd, so recording
    // changes nothing about how it is handled.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == 1)
            notified.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    // Holds one id per notification in order of arrival, so its size tells how often the button
    // notified, not just that it did.
    std::vector<UINT> notified;
};

// Puts a live colour button on a visible parent window, so that the tests can read both the
// button's state and the notifications that reached the parent.
class ColorControlsTest : public ::testing::Test {
protected:
    ColorControlsTest() {
        // All sixteen custom colours are white and share a single palette cell. That is why the
        // tests count 33 cells (32 standard and one white) and not 48.
        custom.fill(RGB(255, 255, 255));
        // The palette is given the address of this array, so the destructor takes it back before
        // the array goes away.
        SetPaletteCustomColors(&custom);
        parent.CreateEx(0, AfxRegisterWndClass(0), "Colours", WS_OVERLAPPED | WS_VISIBLE, CRect(100, 100, 400, 300),
                        nullptr, 0, nullptr);
        // The static control only marks the place and the id. CreateFromControl then puts the
        // button there, and from that point the parent finds the button under 1379.
        placeholder.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &parent, 1379);
        button.CreateFromControl(&parent, 1379);
        UiTest::ProcessEvents();
    }
    ~ColorControlsTest() override {
        button.DestroyWindow();
        parent.DestroyWindow();
        SetPaletteCustomColors(nullptr);
        UiTest::ProcessEvents();
    }
    // Gives the centre of a palette cell in screen coordinates. Cells are 16 pixels square, eight
    // to a row: index 20 is column 4, row 2, so the point lies 72 pixels right of the grid's
    // corner and 40 below it. The palette window must exist, because its grid is measured here.
    CPoint CellOnScreen(int index) {
        CRect grid;
        button.Palette().Cells().GetWindowRect(&grid);
        return CPoint(grid.left + (index % 8) * 16 + 8, grid.top + (index / 8) * 16 + 8);
    }

    std::array<COLORREF, 16> custom;
    NotifiedParent parent;
    CStatic placeholder;
    CColorSelectButton button;
};

TEST_F(ColorControlsTest, ANewButtonShowsTheFirstStandardColour) {
    ASSERT_TRUE(button.GetSafeHwnd());
    EXPECT_EQ(parent.GetDlgItem(1379), &button);
    EXPECT_EQ(button.GetColorCount(), 33); // 32 standard, white
    EXPECT_EQ(button.GetColor(button.GetCurSel()), RGB(255, 220, 200));
    // Valid indexes run from 0 to 32. One past the end gives 0xFFFFFFFF, which no RGB value can
    // equal because its top byte is set.
    EXPECT_EQ(button.GetColor(33), 0xFFFFFFFFu);
}

TEST_F(ColorControlsTest, DataExchangeAddsAMissingColour) {
    CDataExchange load(&parent, FALSE);
    COLORREF value = RGB(1, 2, 3);
    // The colour is in none of the 33 cells, so loading appends it as a thirty-fourth and makes it
    // current, instead of falling back to some other cell.
    DDX_ColorSelect(&load, 1379, value);
    EXPECT_EQ(button.GetColorCount(), 34);
    EXPECT_EQ(button.GetColor(button.GetCurSel()), RGB(1, 2, 3));
    button.SetCurSel(5);
    CDataExchange save(&parent, TRUE);
    // Saving goes by the current cell: after SetCurSel(5) the variable receives the colour of cell
    // 5, and the colour loaded before is overwritten.
    DDX_ColorSelect(&save, 1379, value);
    EXPECT_EQ(value, RGB(210, 160, 100));
}

TEST_F(ColorControlsTest, KeysMoveTheCurrentColourAndNotifyOnlyOnAChange) {
    // The button starts on cell 0, so Home and Up have nowhere to go and must not notify.
    button.OnKey(VK_HOME);
    button.OnKey(VK_UP);
    UiTest::ProcessEvents();
    EXPECT_TRUE(parent.notified.empty());
    // The first End moves from cell 0 to cell 32 and notifies. The second End and the Right key
    // find the last cell already current, so one notification is left in all.
    button.OnKey(VK_END);
    button.OnKey(VK_END);
    button.OnKey(VK_RIGHT);
    UiTest::ProcessEvents();
    EXPECT_EQ(parent.notified, (std::vector<UINT>{1379}));
    EXPECT_EQ(button.GetCurSel(), 32);
}

TEST_F(ColorControlsTest, ReleasingOnACellPicksItAndOnTheFrameCancels) {
    button.Palette().DropDown(&button);
    button.Palette().ShowWindow(SW_SHOWNA);
    UiTest::ProcessEvents();
    // The same colour picked again still notifies.
    button.Palette().ReleaseAt(CellOnScreen(0));
    UiTest::ProcessEvents();
    EXPECT_FALSE(button.Palette().IsShown());
    EXPECT_EQ(parent.notified.size(), 1u);

    button.Palette().DropDown(&button);
    button.Palette().ShowWindow(SW_SHOWNA);
    // Tracking already moves the button's current cell to 20 before anything is picked. Cancelling
    // therefore has to put back the cell that was current when the palette dropped down, here cell
    // 0.
    button.Palette().Cells().TrackPointer(0, CellOnScreen(20));
    EXPECT_EQ(button.GetCurSel(), 20); // the cell follows the pointer
    CRect popup;
    button.Palette().GetWindowRect(&popup);
    // One pixel inside the pop-up's corner is within the window but on no cell, which counts as a
    // cancel: the palette closes and the count of notifications stays at 1.
    button.Palette().ReleaseAt(CPoint(popup.left + 1, popup.top + 1)); // the frame
    UiTest::ProcessEvents();
    EXPECT_FALSE(button.Palette().IsShown());
    EXPECT_EQ(button.GetCurSel(), 0);
    EXPECT_EQ(parent.notified.size(), 1u);

    // A release outside the pop-up leaves it open.
    button.Palette().DropDown(&button);
    button.Palette().ShowWindow(SW_SHOWNA);
    button.Palette().ReleaseAt(CPoint(popup.right + 50, popup.bottom + 50));
    EXPECT_TRUE(button.Palette().IsShown());
    button.Palette().Cancel();
}

TEST_F(ColorControlsTest, MoreColoursAddsTheChosenColour) {
    // Stands in for the colour dialog, which would otherwise wait for a user. Returning TRUE means
    // the colour was accepted, and the new value goes back through the reference.
    button.ChooseColor = [](COLORREF& color) {
        color = RGB(9, 8, 7);
        return TRUE;
    };
    button.Palette().DropDown(&button);
    button.Palette().OnMoreColors();
    UiTest::ProcessEvents();
    EXPECT_EQ(button.GetColor(button.GetCurSel()), RGB(9, 8, 7));
    EXPECT_EQ(parent.notified.size(), 1u);
}

// A person's clicks at the screen: the arrow drops the palette down, which then holds the mouse;
// its more-colours button takes the next click all the same and opens the colour dialog.
TEST_F(ColorControlsTest, TheMoreColoursButtonTakesAClickWhileThePaletteHoldsTheMouse) {
    // Counts how often the dialog was asked for, so that a click handled twice, once by the
    // palette and once by the button, would show.
    int asked = 0;
    button.ChooseColor = [&asked](COLORREF& color) {
        ++asked;
        color = RGB(9, 8, 7);
        return TRUE;
    };
    CRect client;
    button.GetClientRect(&client);
    // Five pixels in from the right edge, at mid height, is on the arrow part of the button.
    UiTest::Hand::Click(UiTest::Hand::ToScreen(&button, CPoint(client.right - 5, client.CenterPoint().y)));
    UiTest::ProcessEvents();
    ASSERT_TRUE(button.Palette().IsShown());
    CWnd* more = button.Palette().GetDlgItem(102);
    ASSERT_NE(more, nullptr);
    CRect rect;
    more->GetClientRect(&rect);
    UiTest::Hand::Click(UiTest::Hand::ToScreen(more, rect.CenterPoint()));
    UiTest::ProcessEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(button.Palette().IsShown());
    EXPECT_EQ(button.GetColor(button.GetCurSel()), RGB(9, 8, 7));
    EXPECT_EQ(parent.notified.size(), 1u);
}

TEST_F(ColorControlsTest, ColourItemsCarryTheirColourAndFrameIt) {
    CColorComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 50, 110, 200),
                             &parent, 1200));
    EXPECT_EQ(combo.AddColorItem(RGB(10, 20, 30)), 0);
    // A value with its top byte set is not a plain RGB colour. It must come back from the item
    // data whole, with that byte kept.
    EXPECT_EQ(combo.AddColorItem(0x01000005u), 1);
    EXPECT_EQ(COLORREF(combo.GetItemData(1)), 0x01000005u);
    MEASUREITEMSTRUCT measure{};
    combo.MeasureItem(&measure);
    // The structure starts zeroed, so the height of 16 can only have come from MeasureItem.
    EXPECT_EQ(measure.itemHeight, 16u);
}

} // namespace

namespace {

// The page is built from a dialog template, so the resource handle has to point at the resource
// library while this suite runs. The handle is global, and the teardown sets it back for the
// suites that follow.
class ColorPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    ColorPageTest() {
        custom.fill(RGB(255, 255, 255));
        SetPaletteCustomColors(&custom);
        sheet.CreateEx(0, AfxRegisterWndClass(0), "Sheet", WS_OVERLAPPED | WS_VISIBLE, CRect(100, 100, 500, 400),
                       nullptr, 0, nullptr);
    }
    ~ColorPageTest() override {
        // The test itself creates the page. If it stops before that, there is no window to destroy
        // here.
        if (page.GetSafeHwnd())
            page.DestroyWindow();
        sheet.DestroyWindow();
        SetPaletteCustomColors(nullptr);
        UiTest::ProcessEvents();
    }
    static HINSTANCE s_library;
    std::array<COLORREF, 16> custom;
    CWnd sheet;
    CColorDlgMon page;
};
HINSTANCE ColorPageTest::s_library = nullptr;

TEST_F(ColorPageTest, ColoursGoInAndComeBackWithEveryChange) {
    // The colours are set before Create, because the buttons take their cells and current colours
    // from them as the page opens.
    page.m_Colors = {RGB(240, 240, 0), RGB(255, 225, 240), RGB(0, 0, 0), RGB(0, 0, 255),
                     RGB(255, 0, 0),   RGB(240, 240, 0),   RGB(0, 0, 0)};
    ASSERT_TRUE(page.Create(CColorDlgMon::IDD, &sheet));
    // A colour no standard colour holds is an extra cell, and current.
    EXPECT_EQ(page.Button(0).GetColor(page.Button(0).GetCurSel()), RGB(240, 240, 0));
    EXPECT_EQ(page.Button(0).GetColorCount(), 34);
    EXPECT_EQ(page.Button(2).GetColorCount(), 33); // black is standard
    int refreshed = 0;
    page.RefreshPreview = [&] { ++refreshed; };
    page.Button(3).SetCurSel(20);
    // SetCurSel changes only the button. The page copies the colour into m_Colors, marks itself
    // modified and refreshes the preview when this handler runs for the button's id, 1387 for
    // button 3.
    page.OnColorChanged(1387);
    EXPECT_TRUE(page.m_bModified);
    EXPECT_EQ(page.m_Colors[3], RGB(255, 0, 0));
    EXPECT_EQ(refreshed, 1);

    page.EditCustomColors = [](std::array<COLORREF, 16>& colors) {
        colors[0] = RGB(7, 7, 7);
        return TRUE;
    };
    // Button 5 shows a colour that is not a standard one. Changing the custom colours rebuilds the
    // cells, so the choice has to survive by its colour and not by its index.
    const COLORREF before = page.Button(5).GetColor(page.Button(5).GetCurSel());
    page.OnCustomColors();
    for (size_t c = 0; c < 7; ++c)
        EXPECT_NE(page.Button(c).GetColorCount(), 0);
    EXPECT_EQ(page.Button(5).GetColor(page.Button(5).GetCurSel()), before);
    // The new custom colour must appear in exactly one cell: none would mean that the cells were
    // not refilled, two that the old ones were not cleared first.
    int found = 0;
    for (int i = 0; i < page.Button(5).GetColorCount(); ++i)
        found += page.Button(5).GetColor(i) == RGB(7, 7, 7);
    EXPECT_EQ(found, 1);
}

} // namespace
