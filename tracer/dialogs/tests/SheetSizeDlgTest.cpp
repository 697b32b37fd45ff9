// The design page dialog driven through its controls: the page lists, the turn, the custom size
// with its spins and limits, the colours of the sewing-attribute stage, Escape.
#include "tracer/dialogs/SheetSizeDlg.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A missing control is recorded as a failure with its id, and the null is still returned.
// ASSERT_NE cannot stand here, since it needs a function that returns void.
CWnd* Item(CDialog& dlg, int id) {
    CWnd* item = dlg.GetDlgItem(id);
    EXPECT_NE(item, nullptr) << id;
    return item;
}

void ClickItem(CDialog& dlg, int id) {
    if (CWnd* item = Item(dlg, id)) {
        CRect r;
        item->GetClientRect(&r);
        // The point lies at most 6 pixels from the left edge, where a check box or radio button
        // has its mark, and at half the height. Half the width takes over in a control narrower
        // than 12 pixels, so the click stays inside it.
        UiTest::Click(item, CPoint(std::min(6, r.Width() / 2), r.Height() / 2));
    }
}

// A selection the user makes in a drop-down list: the list's arrow keys, as the window system
// sends them, which notify the dialog.
void ChooseRow(CDialog& dlg, int id, int row) {
    CWnd* combo = Item(dlg, id);
    // The keys start from the row selected now, so at most one of the two loops runs: from 11 to 7
    // it sends four Up keys, and the dialog passes through the rows between. Asking for the
    // current row sends no key and so tests no notification.
    const int current = int(combo->SendMessage(CB_GETCURSEL, 0, 0));
    for (int i = current; i < row; ++i)
        UiTest::Key(combo, VK_DOWN);
    for (int i = current; i > row; --i)
        UiTest::Key(combo, VK_UP);
    EXPECT_EQ(int(combo->SendMessage(CB_GETCURSEL, 0, 0)), row);
}

CString Text(CDialog& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

// 200 x 300 is no row of the multi list, so Create itself replaces the caller's size with 100 x
// 100 before any control is touched.
TEST(SheetSizeDialog, AStoredSizeThatIsNoRowOfTheListBecomesTheSmallSquare) {
    CSsizdlg dlg(3, false);
    dlg.multi = 1;
    dlg.width = 200;
    dlg.height = 300;
    ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
    EXPECT_EQ(dlg.width, 100);
    EXPECT_EQ(dlg.height, 100);
    EXPECT_EQ(dlg.SendDlgItemMessage(CSsizdlg::PageList, CB_GETCURSEL, 0, 0), 2) << "100 x 100 is row 2 of the multi list";
    EXPECT_EQ(dlg.SendDlgItemMessage(CSsizdlg::PageList, CB_GETCOUNT, 0, 0), 13);
    EXPECT_EQ(dlg.GetCheckedRadioButton(CSsizdlg::SingleList, CSsizdlg::MultiList), CSsizdlg::MultiList);
    EXPECT_FALSE(Item(dlg, IDOK)->IsWindowEnabled()) << "OK waits for a change";
    EXPECT_FALSE(Item(dlg, CSsizdlg::PageColour)->IsWindowEnabled()) << "colours only in the sewing-attribute stage";
    EXPECT_FALSE(Item(dlg, CSsizdlg::WidthEdit)->IsWindowEnabled()) << "no custom size";

    // Four Down keys lead from row 2 to row 6. The size members follow the selection at once,
    // without an UpdateData call, and this change is what enables OK.
    ChooseRow(dlg, CSsizdlg::PageList, 6);
    EXPECT_EQ(dlg.width, 360);
    EXPECT_EQ(dlg.height, 200);
    EXPECT_TRUE(Item(dlg, CSsizdlg::Turn)->IsWindowEnabled());
    EXPECT_TRUE(Item(dlg, IDOK)->IsWindowEnabled());

    // Changing the list kind refills the combo box, 13 rows becoming 9, and drops the 360 x 200
    // chosen before.
    ClickItem(dlg, CSsizdlg::SingleList);
    EXPECT_EQ(dlg.multi, 0);
    EXPECT_EQ(dlg.SendDlgItemMessage(CSsizdlg::PageList, CB_GETCOUNT, 0, 0), 9);
    EXPECT_EQ(dlg.width, 100) << "a new list starts at 100 x 100";
    CString row;
    static_cast<CComboBox*>(Item(dlg, CSsizdlg::PageList))->GetLBText(1, row);
    EXPECT_EQ(row, CString("130 x 180 mm"));
    dlg.DestroyWindow();
}

// The rule goes by particular sizes and not by proportion: 360 x 60 never turns, yet 300 x 100
// does. For the pages that cannot turn, a stored turned of 1 must leave the preview as it is.
TEST(SheetSizeDialog, SquaresAndTheFourNarrowPagesNeverTurn) {
    struct Case {
        int multi, width, height;
        bool turns;
    } cases[] = {{1, 130, 50, false}, {1, 130, 60, false}, {1, 360, 60, false}, {1, 90, 80, false},
                 {0, 100, 100, false}, {0, 150, 150, false}, {1, 350, 350, false}, {0, 130, 180, true},
                 {1, 300, 100, true}};
    for (const Case& c : cases) {
        CRect plain;
        // The unturned pass must come first, because it fills plain, against which the turned pass
        // compares. Each pass makes a new dialog, so turned is tested as a stored value and not as
        // a click.
        for (int turned : {0, 1}) {
            CSsizdlg dlg(3, false);
            dlg.multi = c.multi;
            dlg.width = c.width;
            dlg.height = c.height;
            dlg.turned = turned;
            ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
            EXPECT_EQ(bool(Item(dlg, CSsizdlg::Turn)->IsWindowEnabled()), c.turns) << c.width << "x" << c.height;
            const CRect page = dlg.PreviewPageRect();
            if (!turned)
                plain = page;
            else if (c.turns)
                EXPECT_EQ(page.Width(), plain.Height()) << c.width << "x" << c.height;
            else
                EXPECT_EQ(page, plain) << c.width << "x" << c.height << " is never drawn turned";
            dlg.DestroyWindow();
        }
    }
}

TEST(SheetSizeDialog, TheTurnFollowsItsCheckBox) {
    CSsizdlg dlg(3, false);
    dlg.width = 130;
    dlg.height = 180;
    ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
    const CRect upright = dlg.PreviewPageRect();
    ClickItem(dlg, CSsizdlg::Turn);
    EXPECT_EQ(dlg.turned, 1);
    EXPECT_GT(dlg.PreviewPageRect().Width(), upright.Width());
    // A custom size takes the page list and the turn out of use and opens the edits. Defaults then
    // undoes both the custom choice and the turn made above, and returns to 100 x 100.
    ClickItem(dlg, CSsizdlg::Custom);
    EXPECT_EQ(dlg.custom, 1);
    EXPECT_FALSE(Item(dlg, CSsizdlg::Turn)->IsWindowEnabled());
    EXPECT_FALSE(Item(dlg, CSsizdlg::PageList)->IsWindowEnabled());
    EXPECT_TRUE(Item(dlg, CSsizdlg::WidthEdit)->IsWindowEnabled());
    ClickItem(dlg, CSsizdlg::Defaults);
    EXPECT_EQ(dlg.custom, 0);
    EXPECT_EQ(dlg.turned, 0);
    EXPECT_EQ(dlg.width, 100);
    EXPECT_EQ(dlg.GetCheckedRadioButton(CSsizdlg::Standard, CSsizdlg::Custom), CSsizdlg::Standard);
    dlg.DestroyWindow();
}

// The bounds themselves are accepted: 3.9 and 39.4 in, 1000 mm. 99.95 mm is taken as 100, while
// 99.8 is refused, so the value is not rounded to whole millimetres before the check.
TEST(SheetSizeDialog, CustomSizesKeepTheirLimitsInEitherUnit) {
    UiTest::MessageBoxes boxes;
    struct Case {
        bool inch;
        const char* typed;
        bool accepted;
        float value;
        const char* shown;
    } cases[] = {
        {true, "3.9", true, 3.9f, "3.9"},     {true, "39.4", true, 39.4f, "39.4"}, {true, "3.8", false, 0, nullptr},
        {true, "39.5", false, 0, nullptr},   {false, "99.95", true, 100.0f, "100"}, {false, "99.8", false, 0, nullptr},
        {false, "1000", true, 1000.0f, "1000"}, {false, "1001", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        CSsizdlg dlg(3, c.inch);
        dlg.custom = 1;
        // Both sizes start well inside the range of their unit, so a refusal can come only from
        // the text typed into the width.
        dlg.customWidth = c.inch ? 7.9f : 200.0f;
        dlg.customHeight = c.inch ? 7.9f : 200.0f;
        ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
        EXPECT_EQ(Text(dlg, CSsizdlg::WidthUnit), CString(c.inch ? "in" : "mm"));
        // One collector serves all the cases, so each compares with the count before its own text:
        // a refusal adds exactly one message, an accepted value none.
        const size_t before = boxes.Texts().size();
        dlg.SetDlgItemText(CSsizdlg::WidthEdit, c.typed);
        EXPECT_EQ(bool(dlg.UpdateData(TRUE)), c.accepted) << c.typed;
        EXPECT_EQ(boxes.Texts().size(), before + (c.accepted ? 0 : 1)) << c.typed;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dlg.customWidth, c.value) << c.typed;
            EXPECT_EQ(Text(dlg, CSsizdlg::WidthEdit), CString(c.shown)) << c.typed;
        }
        dlg.DestroyWindow();
    }
}

TEST(SheetSizeDialog, TheSpinStepsFromTheTypedValue) {
    CSsizdlg dlg(3, false);
    dlg.custom = 1;
    dlg.customWidth = 200;
    dlg.customHeight = 200;
    ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
    // The text is not yet in customWidth, which was set to 200. A step to 251 and not 201 shows
    // that the spin starts from the edit's text.
    dlg.SetDlgItemText(CSsizdlg::WidthEdit, "250");
    CWnd* spin = Item(dlg, CSsizdlg::WidthSpin);
    CRect r;
    spin->GetClientRect(&r);
    UiTest::Click(spin, CPoint(r.Width() / 2, 2)); // the upper arrow
    EXPECT_EQ(Text(dlg, CSsizdlg::WidthEdit), CString("251"));
    EXPECT_EQ(dlg.widthSpinActive, 0) << "the scroll message took the step";
    UiTest::Click(spin, CPoint(r.Width() / 2, r.Height() - 2));
    EXPECT_EQ(Text(dlg, CSsizdlg::WidthEdit), CString("250"));
    dlg.DestroyWindow();

    // In inches a step is a tenth and the edit shows one decimal, where a millimetre step is 1
    // with no decimals.
    CSsizdlg inch(3, true);
    inch.custom = 1;
    inch.customWidth = 5.0f;
    inch.customHeight = 5.0f;
    ASSERT_TRUE(inch.Create(CSsizdlg::IDD, nullptr));
    EXPECT_EQ(Text(inch, CSsizdlg::HeightEdit), CString("5.0"));
    inch.SetDlgItemText(CSsizdlg::HeightEdit, "6.25");
    CWnd* heightSpin = Item(inch, CSsizdlg::HeightSpin);
    heightSpin->GetClientRect(&r);
    UiTest::Click(heightSpin, CPoint(r.Width() / 2, 2));
    EXPECT_EQ(Text(inch, CSsizdlg::HeightEdit), CString("6.4")) << "6.25 in is 63 tenths rounded, one step more";
    inch.DestroyWindow();
}

// The page list leaves out colour index 7, so its items 0 to 6 equal their indices and later items
// are one lower: index 12 is item 11, index 19 is item 18. The background list has all 20 and
// needs no shift.
TEST(SheetSizeDialog, InTheSewingStageThePageListLacksLightGrey) {
    CSsizdlg dlg(CSsizdlg::kSewAttrStage, false);
    dlg.backColour = 3;
    dlg.pageColour = 12;
    ASSERT_TRUE(dlg.Create(CSsizdlg::IDD, nullptr));
    EXPECT_EQ(dlg.pageColourBox.GetCount(), 19);
    EXPECT_EQ(dlg.backColourBox.GetCount(), 20);
    EXPECT_EQ(dlg.pageColourBox.GetCurSel(), 11) << "index 12 is item 11";
    EXPECT_EQ(dlg.backColourBox.GetCurSel(), 3);
    EXPECT_FALSE(Item(dlg, CSsizdlg::PageList)->IsWindowEnabled());
    EXPECT_FALSE(Item(dlg, CSsizdlg::SingleList)->IsWindowEnabled());
    EXPECT_TRUE(Item(dlg, CSsizdlg::PageColour)->IsWindowEnabled());
    // Items 7 and 6 lie on either side of the gap, giving indices 8 and 6, so an error in the
    // shift shows here.
    ChooseRow(dlg, CSsizdlg::PageColour, 7);
    EXPECT_EQ(dlg.pageColour, 8) << "item 7 is index 8";
    ChooseRow(dlg, CSsizdlg::PageColour, 6);
    EXPECT_EQ(dlg.pageColour, 6);
    ChooseRow(dlg, CSsizdlg::BackColour, 0);
    EXPECT_EQ(dlg.backColour, 0);
    ClickItem(dlg, CSsizdlg::Defaults);
    EXPECT_EQ(dlg.pageColour, 19);
    EXPECT_EQ(dlg.backColour, 7);
    EXPECT_EQ(dlg.pageColourBox.GetCurSel(), 18);
    // The preview shows the chosen colours: light grey around a white page.
    const QImage picture = UiTest::Grab(Item(dlg, CSsizdlg::Preview));
    // The null check must stop the test, as the pixels are read next: one near the corner, outside
    // the page, and one in the middle, on it.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(255, 255, 255));
    dlg.DestroyWindow();
}

TEST(SheetSizeDialog, EscapeInAnInvalidCustomSizeClosesWithoutTheRangeMessage) {
    UiTest::MessageBoxes boxes;
    CSsizdlg dlg(3, false);
    dlg.custom = 1;
    dlg.customWidth = 200;
    dlg.customHeight = 200;
    // DoModal does not return until the dialog closes, so the input is queued beforehand and runs
    // inside its message loop.
    UiTest::After(50, [&] {
        CWnd* edit = dlg.GetDlgItem(CSsizdlg::WidthEdit);
        UiTest::Click(edit, CPoint(5, 5));
        // The edit is emptied first so that the typed 5 stands alone, well below the 100 mm limit.
        edit->SetWindowText("");
        UiTest::Type(edit, "5");
        UiTest::Key(edit, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_FLOAT_EQ(dlg.customWidth, 200.0f) << "the caller keeps its values";
}

TEST(SheetSizeDialog, OkAfterAChangeGivesTheValuesBack) {
    CSsizdlg dlg(3, false);
    dlg.width = 100;
    dlg.height = 100;
    UiTest::After(50, [&] {
        // The order matters: a 100 x 100 page keeps the turn disabled, so a page that can turn is
        // chosen first, and OK is enabled only after a change.
        ChooseRow(dlg, CSsizdlg::PageList, 3);
        ClickItem(dlg, CSsizdlg::Turn);
        ClickItem(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The size comes back as the list gives it, 160 x 260. The turn is reported only in turned,
    // and width and height are not swapped.
    EXPECT_EQ(dlg.width, 160);
    EXPECT_EQ(dlg.height, 260);
    EXPECT_EQ(dlg.turned, 1);
    EXPECT_EQ(dlg.custom, 0);
}

} // namespace
