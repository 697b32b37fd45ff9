// Property sheets: pages made when first shown, a page that refuses to be left, OK and Cancel
// through every page that was made, Apply following SetModified, the list look.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/MFCPropertyPage.h"
#include "platform/ui/sheets/MFCPropertySheet.h"

namespace sheet_test {

// Drives property sheets from inside their modal loop: a callback given to OnceShown clicks, types
// and closes the sheet while DoModal runs, and notes what it sees in locals that are checked after
// DoModal returns. CountingPage records what the sheet asks of a page and can refuse to be left;
// SizePage adds a field with a range. The fixture holds the resources and the pages, so they
// outlive the sheets made in the test bodies. The child sheet has no modal loop and is driven
// directly. The numbers of the enum must match the templates, controls and caption in the
// resources.
enum {
    kSizePage = 200,
    kGridPage = 201,
    kAboutPage = 202,
    kWidthEdit = 2001,
    kGridCheck = 2011,
    kCaption = 300
};

using dialog_test::DialogResources;
using dialog_test::OnceShown;

// A page that counts what its sheet asks of it.
class CountingPage : public CMFCPropertyPage {
public:
    explicit CountingPage(UINT templateId) : CMFCPropertyPage(templateId) {}
    BOOL OnSetActive() override {
        ++setActive;
        return CMFCPropertyPage::OnSetActive();
    }
    // The count goes up before the decision, so refused attempts count too. With allowLeave false
    // the && skips the base call, so no field is checked and no message appears; with true the
    // base class decides.
    BOOL OnKillActive() override {
        ++killActive;
        return allowLeave && CMFCPropertyPage::OnKillActive();
    }
    // Neither this nor OnCancel calls the base class, so the counters are their whole effect.
    void OnOK() override { ++ok; }
    void OnCancel() override { ++cancel; }

    bool allowLeave = true;
    int setActive = 0, killActive = 0, ok = 0, cancel = 0;
};

// The size page: its width must lie in 10..400.
class SizePage : public CountingPage {
public:
    SizePage() : CountingPage(kSizePage) {}
    // The range check follows the exchange of the same field, as it judges the value just read. On
    // leaving the page 5 is turned away and 250 is accepted; the starting 120 lies inside the
    // range.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kWidthEdit, width);
        DDV_MinMaxInt(dx, width, 10, 400);
    }
    int width = 120;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no page is made without its
    // template.
    void SetUp() override { ASSERT_TRUE(m_resources.Loaded()); }

    // The centre of a tab of the sheet.
    static CPoint TabPoint(CPropertySheet& sheet, int index) {
        CRect r;
        sheet.GetTabControl()->GetItemRect(index, &r);
        // The point is in the tab control's own coordinates, so clicks with it must go to that
        // control and not to the sheet.
        return r.CenterPoint();
    }

    // Declared before the pages, so the resources are set up before them and released after them.
    DialogResources m_resources;
    SizePage m_size;
    CountingPage m_grid{kGridPage};
    CountingPage m_about{kAboutPage};
};

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsTheSheetOnIt) {
    // Collects the texts of message boxes. The page's own refusal shows none, so the one text
    // expected below comes from the range check.
    UiTest::MessageBoxes boxes;
    CPropertySheet sheet(kCaption);
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    sheet.AddPage(&m_about);
    // The starting values differ from the expected ones, so a callback that never ran would fail
    // the checks.
    int activeAfterRefusal = -1, activeAfterBadValue = -1, activeAfterGoodValue = -1;
    bool gridMadeEarly = true;
    CString title;
    OnceShown shown(sheet, [&] {
        sheet.GetWindowText(title);
        // The page's own refusal.
        m_size.allowLeave = false;
        UiTest::Click(sheet.GetTabControl(), TabPoint(sheet, 1));
        activeAfterRefusal = sheet.GetActiveIndex();
        gridMadeEarly = m_grid.m_hWnd != nullptr;
        // The default refusal: a value outside its range, which the user is told about.
        m_size.allowLeave = true;
        // Setting the text alone checks nothing; the value is read when the click on the other tab
        // asks the page to be left.
        m_size.SetDlgItemText(kWidthEdit, "5");
        UiTest::Click(sheet.GetTabControl(), TabPoint(sheet, 1));
        activeAfterBadValue = sheet.GetActiveIndex();
        m_size.SetDlgItemText(kWidthEdit, "250");
        UiTest::Click(sheet.GetTabControl(), TabPoint(sheet, 1));
        activeAfterGoodValue = sheet.GetActiveIndex();
        // This ends the modal loop, so it must come last in the callback; without it DoModal would
        // not return.
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(title, CString("Drawing Options"));
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_FALSE(gridMadeEarly);
    EXPECT_EQ(activeAfterBadValue, 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], CString("Please enter an integer between 10 and 400."));
    EXPECT_EQ(activeAfterGoodValue, 1);
    EXPECT_EQ(m_size.width, 250);
    // The two refused clicks must not have activated the second page, so only the third one
    // counts.
    EXPECT_EQ(m_grid.setActive, 1);
    // OK reaches every page that was shown, and only those.
    EXPECT_EQ(m_size.ok, 1);
    EXPECT_EQ(m_grid.ok, 1);
    EXPECT_EQ(m_about.ok, 0);
    EXPECT_EQ(m_about.setActive, 0);
}

TEST_F(PropertySheetTest, OkAndCancelAskTheActivePageFirst) {
    // OK is refused while the active page refuses to be left; Cancel resets every page made.
    CPropertySheet sheet("Options", nullptr, 1);
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    bool openAfterRefusedOk = false;
    OnceShown shown(sheet, [&] {
        m_grid.allowLeave = false;
        sheet.PressButton(PSBTN_OK);
        openAfterRefusedOk = sheet.IsWindowVisible() != FALSE;
        // The page still refuses to be left at this point, so a sheet that closes shows that
        // Cancel does not depend on the page's consent.
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterRefusedOk);
    // The sheet opened on its start page; the first page was never made.
    EXPECT_EQ(m_size.setActive, 0);
    EXPECT_EQ(m_grid.ok, 0);
    EXPECT_EQ(m_grid.cancel, 1);
    EXPECT_EQ(m_size.cancel, 0);
}

TEST_F(PropertySheetTest, ApplyFollowsChangedPagesAndNoApplyNowLeavesItOut) {
    const struct {
        DWORD flags;
        bool applyButton;
    } cases[] = {{0, true}, {PSH_NOAPPLYNOW, false}};
    for (const auto& c : cases) {
        // Pages of its own for each round, so the counters start at 0, and made before the sheet
        // so that they outlive it.
        SizePage size;
        CountingPage grid(kGridPage);
        CPropertySheet sheet("Options");
        // The flag is set before DoModal, which creates the buttons.
        sheet.m_psh.dwFlags |= c.flags;
        sheet.AddPage(&size);
        sheet.AddPage(&grid);
        bool exists = false, enabledAtStart = true, enabledWhenModified = false, enabledAfterApply = true;
        int okAfterApply = -1;
        OnceShown shown(sheet, [&] {
            CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
            exists = apply != nullptr;
            // Without the button the locals keep their starting values; they are checked only for
            // the case that expects one.
            if (apply) {
                enabledAtStart = apply->IsWindowEnabled() != FALSE;
                size.SetModified(TRUE);
                enabledWhenModified = apply->IsWindowEnabled() != FALSE;
                // Apply calls the page's OnOK without closing the sheet, and the button goes grey
                // again until a page reports a new change. The count is taken here, before Cancel.
                UiTest::Click(apply, CPoint(5, 5));
                enabledAfterApply = apply->IsWindowEnabled() != FALSE;
                okAfterApply = size.ok;
            }
            // The other buttons are there either way.
            EXPECT_NE(sheet.GetDlgItem(IDOK), nullptr);
            EXPECT_NE(sheet.GetDlgItem(IDCANCEL), nullptr);
            sheet.PressButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(exists, c.applyButton) << c.flags;
        if (c.applyButton) {
            EXPECT_FALSE(enabledAtStart);
            EXPECT_TRUE(enabledWhenModified);
            EXPECT_FALSE(enabledAfterApply);
            EXPECT_EQ(okAfterApply, 1);
        }
    }
}

TEST_F(PropertySheetTest, TheListLookShowsThePageCaptionsAtTheLeft) {
    CMFCPropertySheet sheet("Options");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    sheet.AddPage(&m_about);
    // The look is chosen before the windows are made; 140 is the width of the list, measured
    // below.
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 140);
    CListBox* list = nullptr;
    std::vector<CString> items;
    CRect listRect, pageRect;
    bool tabsShown = true;
    int activeAfterRefusal = -1, selectionAfterRefusal = -1, activeAfterClick = -1;
    OnceShown shown(sheet, [&] {
        // The list is found by its class among the direct children of the sheet.
        for (CWnd* child = sheet.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
            if (child->IsKindOf(RUNTIME_CLASS(CListBox)))
                list = static_cast<CListBox*>(child);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            items.push_back(text);
        }
        tabsShown = sheet.GetTabControl() && sheet.GetTabControl()->IsWindowVisible();
        list->GetWindowRect(&listRect);
        m_size.GetWindowRect(&pageRect);
        CRect item;
        // Index 2 is the About page. The rectangle is in the list's coordinates, as the click
        // needs.
        list->GetItemRect(2, &item);
        m_size.allowLeave = false;
        UiTest::Click(list, item.CenterPoint());
        activeAfterRefusal = sheet.GetActiveIndex();
        // A refused click must also put the selection back to 0, or the list would mark a page
        // that is not the one shown.
        selectionAfterRefusal = list->GetCurSel();
        m_size.allowLeave = true;
        UiTest::Click(list, item.CenterPoint());
        activeAfterClick = sheet.GetActiveIndex();
        // Escape pressed in the list must reach the sheet and act as Cancel, which closes it.
        UiTest::Key(list, VK_ESCAPE);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(items, (std::vector<CString>{"Size", "Grid", "About"}));
    EXPECT_FALSE(tabsShown);
    EXPECT_EQ(listRect.Width(), 140);
    // Both rectangles come from GetWindowRect and so are in screen coordinates, which makes them
    // comparable.
    EXPECT_GE(pageRect.left, listRect.right);
    EXPECT_EQ(activeAfterRefusal, 0);
    EXPECT_EQ(selectionAfterRefusal, 0);
    EXPECT_EQ(activeAfterClick, 2);
    EXPECT_EQ(m_about.setActive, 1);
}

TEST_F(PropertySheetTest, TheTreeLookShowsThePagesAsATree) {
    CMFCPropertySheet sheet("Options", nullptr, 1);
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    sheet.AddPage(&m_about);
    sheet.SetLook(CMFCPropertySheet::PropSheetLook_Tree, 150);
    std::vector<CString> items;
    CString selectedAtStart;
    int width = 0, activeAfterClick = -1;
    OnceShown shown(sheet, [&] {
        CTreeCtrl* tree = nullptr;
        for (CWnd* child = sheet.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
            if (child->IsKindOf(RUNTIME_CLASS(CTreeCtrl)))
                tree = static_cast<CTreeCtrl*>(child);
        ASSERT_NE(tree, nullptr);
        HTREEITEM last = nullptr;
        // Only siblings of the root item are visited, so the three captions are found only if the
        // pages all lie at the top level. The walk leaves the About page in last.
        for (HTREEITEM item = tree->GetRootItem(); item; item = tree->GetNextSiblingItem(item)) {
            items.push_back(tree->GetItemText(item));
            last = item;
        }
        selectedAtStart = tree->GetItemText(tree->GetSelectedItem());
        CRect r;
        tree->GetWindowRect(&r);
        width = r.Width();
        // TRUE asks for the rectangle of the text alone, so its centre lies on the label and not
        // in the empty part of the row.
        tree->GetItemRect(last, &r, TRUE);
        UiTest::Click(tree, r.CenterPoint());
        activeAfterClick = sheet.GetActiveIndex();
        sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(items, (std::vector<CString>{"Size", "Grid", "About"}));
    // The sheet opens on page 1, and the tree has to mark that page from the start.
    EXPECT_EQ(selectedAtStart, CString("Grid"));
    EXPECT_EQ(width, 150);
    EXPECT_EQ(activeAfterClick, 2);
}

TEST_F(PropertySheetTest, KeysOfTheSheetReachItFromInsideAPage) {
    // Ctrl+Tab goes to the next page; Enter in a page's field presses the sheet's OK.
    CPropertySheet sheet("Options");
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    int activeAfterCtrlTab = -1, activeAfterCtrlShiftTab = -1;
    bool editFocused = false;
    OnceShown shown(sheet, [&] {
        CWnd* edit = m_size.GetDlgItem(kWidthEdit);
        // Opening the sheet should put the focus into the page's field without a click.
        editFocused = CWnd::GetFocus() == edit;
        UiTest::Key(edit, VK_TAB, MK_CONTROL);
        activeAfterCtrlTab = sheet.GetActiveIndex();
        // After the page change the first field is no longer the place to type, so the key goes to
        // whatever has the focus, or to the sheet if nothing has.
        UiTest::Key(CWnd::GetFocus() ? CWnd::GetFocus() : &sheet, VK_TAB, MK_CONTROL | MK_SHIFT);
        activeAfterCtrlShiftTab = sheet.GetActiveIndex();
        m_size.SetDlgItemText(kWidthEdit, "77");
        // The focus returns to the field first, so that Enter is pressed from inside the page.
        m_size.GotoDlgCtrl(m_size.GetDlgItem(kWidthEdit));
        UiTest::Key(m_size.GetDlgItem(kWidthEdit), VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(editFocused);
    EXPECT_EQ(activeAfterCtrlTab, 1);
    EXPECT_EQ(activeAfterCtrlShiftTab, 0);
    EXPECT_EQ(m_size.width, 77);
    EXPECT_EQ(m_size.ok, 1);
    // The Ctrl+Tab visit made the second page, so OK reaches it although the first page is active
    // again.
    EXPECT_EQ(m_grid.ok, 1);
}

TEST_F(PropertySheetTest, AChildSheetHasNoButtonsAndFollowsItsSize) {
    // A sheet laid over a place in a dialog of the program's.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 500, 400),
                              nullptr, 0));
    CPropertySheet sheet("Image");
    sheet.AddPage(&m_size);
    sheet.AddPage(&m_grid);
    // Create returns at once, unlike DoModal, so the test goes on by itself and has to destroy the
    // windows at its end.
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE));
    sheet.MoveWindow(10, 20, 400, 300);
    // Pending events are handled first, so that the measurements below see the finished layout.
    UiTest::ProcessEvents();
    EXPECT_EQ(sheet.GetDlgItem(IDOK), nullptr);
    EXPECT_EQ(sheet.GetDlgItem(IDCANCEL), nullptr);
    CRect tabs, page, client;
    sheet.GetClientRect(&client);
    sheet.GetTabControl()->GetWindowRect(&tabs);
    sheet.ScreenToClient(&tabs);
    // The tabs fill the whole client area, with no strip kept for buttons.
    EXPECT_EQ(tabs, client);
    // The first page is made and shown inside the tabs; the second waits.
    ASSERT_NE(m_size.m_hWnd, nullptr);
    EXPECT_EQ(m_grid.m_hWnd, nullptr);
    m_size.GetWindowRect(&page);
    sheet.ScreenToClient(&page);
    EXPECT_TRUE(page.left > 0 && page.top > 0 && page.right < client.right && page.bottom < client.bottom);
    EXPECT_TRUE(m_size.IsWindowVisible());
    // The child goes before its parent.
    sheet.DestroyWindow();
    host.DestroyWindow();
}

} // namespace sheet_test
