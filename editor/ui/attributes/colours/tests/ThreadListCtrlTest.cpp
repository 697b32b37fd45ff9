// The thread list's rows and records, its sort by header clicks with the key in the profile, the
// column widths it keeps, its swatch grid and report views, its colour bar drawing, and the
// ribbon's thread button.
#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "editor/ui/attributes/colours/ThreadRibbonButton.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace {

class ThreadListCtrlTest : public ::testing::Test {
protected:
    ThreadListCtrlTest() {
        app.SetRegistryKey("Suite Tests");
        app.WriteProfileInt("Hoopdesk", "ColDlgSortColumn", 1);
        for (int k = 1; k <= 6; ++k)
            app.WriteProfileInt("Hoopdesk", ("ColDlgColumnWidth" + std::to_string(k)).c_str(), 40);
        parent = new CFrameWnd; // it deletes itself when destroyed
        parent->Create(nullptr, "Lists", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400));
    }
    ~ThreadListCtrlTest() override {
        parent->DestroyWindow();
        UiTest::ProcessEvents();
    }
    // A report list of the long form with four threads.
    std::unique_ptr<CThreadListCtrl> MakeList() {
        auto list = std::make_unique<CThreadListCtrl>();
        EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), parent, 1425));
        list->SetupColumns(FALSE);
        list->SetImageListSource(nullptr);
        const struct {
            COLORREF color;
            const char* code;
        } threads[] = {{RGB(128, 128, 128), "12"}, {RGB(255, 255, 0), "9"}, {RGB(255, 0, 0), "abc"},
                       {RGB(0, 0, 255), "100"}};
        for (int k = 0; k < 4; ++k)
            list->SetThreadItem(k, threads[k].color, threads[k].code, "Chart", "Name", "", 1, TRUE, FALSE, TRUE,
                                FALSE, 103);
        list->RefreshIcons();
        return list;
    }
    static CRect ItemRect(const CThreadListCtrl& list, int row) {
        CRect rect;
        EXPECT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
        return rect;
    }
    static std::string Rows(const CThreadListCtrl& list) {
        std::string out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out += std::to_string(list.GetThreadItem(i)->row) + " ";
        return out;
    }

    CWinApp app{"ThreadListTest"};
    CFrameWnd* parent = nullptr;
};

TEST_F(ThreadListCtrlTest, RowsCarryTheirRecordsAndNumbers) {
    auto list = MakeList();
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 1), "1");
    EXPECT_EQ(list->GetItemText(1, 3), "9");
    EXPECT_EQ(list->GetItemText(2, 4), "Chart");
    EXPECT_EQ(list->GetImageList(LVSIL_NORMAL)->GetImageCount(), 4);
    // A thread of the user (status 0 as "numbered") is starred; a negative row has no number.
    list->SetThreadItem(4, 0, "1", "", "", "", 0, TRUE, FALSE, FALSE, FALSE, 103);
    list->SetThreadItem(-5, 0, "2", "", "", "", 1, TRUE, FALSE, FALSE, FALSE, 103);
    EXPECT_EQ(list->GetItemText(4, 1), "*5");
    EXPECT_EQ(list->GetItemText(5, 1), "");
    EXPECT_EQ(list->GetThreadItem(5)->row, 5);
    // Rewriting a row in place keeps its record.
    const ThreadItemData* record = list->GetThreadItem(1);
    list->SetThreadItem(1, RGB(1, 2, 3), "77", "C", "N", "", 1, FALSE, FALSE, FALSE, FALSE, 103);
    EXPECT_EQ(list->GetThreadItem(1), record);
    EXPECT_EQ(record->code, "77");
    list->DeleteAllThreadItems();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetThreadItem(0), nullptr);
}

TEST_F(ThreadListCtrlTest, HeaderClicksSortAndStoreTheKey) {
    auto list = MakeList();
    list->OnHeaderClick(3);
    EXPECT_EQ(Rows(*list), "2 1 0 3 ");
    EXPECT_EQ(app.GetProfileInt("Hoopdesk", "ColDlgSortColumn", 0), 3u);
    list->OnHeaderClick(3);
    EXPECT_EQ(Rows(*list), "3 0 1 2 ");
    EXPECT_EQ(int(app.GetProfileInt("Hoopdesk", "ColDlgSortColumn", 0)), -3);
    // The row's picture follows its thread.
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    list->GetItem(&item);
    EXPECT_EQ(item.iImage, 3);
    // The next list opened sorts that way.
    auto next = MakeList();
    next->Resort();
    EXPECT_EQ(Rows(*next), "3 0 1 2 ");
    list->OnHeaderClick(2);
    EXPECT_EQ(Rows(*list), "2 1 3 0 ");
}

TEST_F(ThreadListCtrlTest, ColumnWidthsAreKeptFromOneTo999) {
    auto list = MakeList();
    const struct {
        int width;
        int stored;
    } cases[] = {{0, 40}, {30, 30}, {999, 999}, {1000, 40}, {120, 120}};
    for (const auto& c : cases) {
        app.WriteProfileInt("Hoopdesk", "ColDlgColumnWidth4", 40);
        list->SetColumnWidth(4, c.width);
        list->SaveColumnWidths();
        EXPECT_EQ(int(app.GetProfileInt("Hoopdesk", "ColDlgColumnWidth4", -1)), c.stored) << c.width;
    }
}

TEST_F(ThreadListCtrlTest, TheGridShowsTheSwatchesOnItsRasterAndTheReportComesBack) {
    parent->ShowWindow(SW_SHOW);
    auto list = MakeList();
    list->SetColumnWidth(4, 123);
    list->SetItemSelected(2, TRUE);
    list->SetDetailView(FALSE);
    UiTest::ProcessEvents();
    EXPECT_FALSE(list->IsDetailView());
    EXPECT_EQ(list->GetStyle() & LVS_TYPEMASK, LVS_ICON);
    // The widths were kept before the report went.
    EXPECT_EQ(app.GetProfileInt("Hoopdesk", "ColDlgColumnWidth4", 0), 123u);
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_TRUE(list->IsItemSelected(2));
    // Down the left edge on the 32-pixel raster (the list is tall enough for one column); each
    // swatch shows its thread where a click finds it.
    const QImage picture = UiTest::Grab(list.get());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CRect rect = ItemRect(*list, i);
        EXPECT_EQ(rect.top - ItemRect(*list, 0).top, 32 * i);
        EXPECT_EQ(rect.left, ItemRect(*list, 0).left);
        const CPoint middle = rect.CenterPoint();
        EXPECT_EQ(list->HitTest(middle), i);
        if (i == 2)
            continue; // the selection tints the swatch
        const QRgb pixel = picture.pixel(middle.x, middle.y);
        EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), list->GetThreadItem(i)->color);
    }
    list->SetDetailView(TRUE);
    UiTest::ProcessEvents();
    EXPECT_TRUE(list->IsDetailView());
    EXPECT_EQ(list->GetStyle() & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(list->GetColumnWidth(4), 123);
    EXPECT_EQ(list->GetItemText(3, 3), "100");
    EXPECT_TRUE(list->IsItemSelected(2));
    EXPECT_EQ(ItemRect(*list, 1).top, ItemRect(*list, 0).bottom);
}

// Column 0 only carries the swatch: its divider does not move; the others' do.
TEST_F(ThreadListCtrlTest, TheSwatchColumnCannotBeWidened) {
    parent->ShowWindow(SW_SHOW);
    auto list = MakeList();
    UiTest::ProcessEvents();
    const CRect row = ItemRect(*list, 0);
    const struct {
        int divider;   // x of the divider, from the rows' left edge
        int widths[2]; // of columns 0 and 1 after the drag
    } cases[] = {{0, {0, 40}}, {40, {0, 70}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.divider);
        const int x = row.left + c.divider, y = row.top - 4;
        UiTest::Press(list.get(), CPoint(x + 1, y));
        UiTest::Move(list.get(), CPoint(x + 15, y), MK_LBUTTON);
        UiTest::Move(list.get(), CPoint(x + 31, y), MK_LBUTTON);
        UiTest::Release(list.get(), CPoint(x + 31, y));
        UiTest::ProcessEvents();
        EXPECT_EQ(list->GetColumnWidth(0), c.widths[0]);
        EXPECT_EQ(list->GetColumnWidth(1), c.widths[1]);
    }
}

// The colour bar shows the thread's colour, on a selected row too.
TEST_F(ThreadListCtrlTest, ASelectedRowKeepsItsColourBar) {
    parent->ShowWindow(SW_SHOW);
    auto list = MakeList();
    list->SetItemSelected(1, TRUE);
    UiTest::ProcessEvents();
    const QImage picture = UiTest::Grab(list.get());
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const CRect rect = ItemRect(*list, i);
        // The middle of column 2, right of the 40 pixels of the number column.
        const QRgb pixel = picture.pixel(rect.left + 40 + 20, rect.CenterPoint().y);
        EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), list->GetThreadItem(i)->color);
    }
}

TEST_F(ThreadListCtrlTest, ColourBarIsDrawnFromTheRecord) {
    auto list = MakeList();
    list->SetThreadItem(-4, RGB(9, 9, 9), "", "", "", "", 1, TRUE, FALSE, FALSE, FALSE, 103);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.dwItemSpec = 2;
    draw.iSubItem = 2;
    EXPECT_EQ(list->CustomDraw(&draw), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(draw.clrTextBk, RGB(255, 0, 0));
    draw.iSubItem = 3;
    EXPECT_EQ(list->CustomDraw(&draw), CDRF_NEWFONT);
    EXPECT_NE(draw.clrTextBk, RGB(255, 0, 0));
    // No number text: the cell keeps its colours.
    draw.nmcd.dwItemSpec = 4;
    draw.iSubItem = 2;
    draw.clrTextBk = RGB(1, 1, 1);
    EXPECT_EQ(list->CustomDraw(&draw), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(draw.clrTextBk, RGB(1, 1, 1));
}

TEST(ThreadRibbonButtonTest, ColoursAndTheirCopy) {
    CThreadRibbonButton button(100, "Line", 1, 2);
    EXPECT_FALSE(button.IsTwoColors());
    button.SetColors(RGB(1, 2, 3), RGB(4, 5, 6));
    EXPECT_TRUE(button.IsTwoColors());
    CThreadRibbonButton copy;
    copy.CopyFrom(button);
    EXPECT_EQ(copy.GetColor1(), RGB(1, 2, 3));
    EXPECT_EQ(copy.GetColor2(), RGB(4, 5, 6));
    EXPECT_TRUE(copy.IsTwoColors());
    button.SetColor(RGB(7, 8, 9));
    EXPECT_FALSE(button.IsTwoColors());
    EXPECT_EQ(button.GetColor1(), RGB(7, 8, 9));
}

TEST(ThreadRibbonButtonTest, SwatchAndSecondColourGeometry) {
    EXPECT_EQ(CThreadRibbonButton::SwatchRect(RibbonImageSmall, CRect(0, 0, 16, 16)), CRect(3, 3, 13, 13));
    EXPECT_EQ(CThreadRibbonButton::SwatchRect(RibbonImageLarge, CRect(0, 0, 32, 32)), CRect(8, 8, 24, 24));
    POINT polygon[4];
    CThreadRibbonButton::SecondColorPolygon(CRect(8, 8, 24, 24), polygon); // height 16: offset 5
    const POINT expected[4] = {{24, 13}, {8, 19}, {8, 24}, {24, 24}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(polygon[i].x, expected[i].x) << i;
        EXPECT_EQ(polygon[i].y, expected[i].y) << i;
    }
}

} // namespace
