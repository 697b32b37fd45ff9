// A change of styles reaches the window before and after; a list view that changes its view type
// keeps its items, their selection and its columns, and hits what it draws in either view; its
// owner may refuse the drag of a column's divider; the icon view keeps the spacing given it; a
// press moved on an item begins a drag; labels are edited in place.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <QApplication>
#include <QListView>
#include <QTreeView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Row i is drawn all in its own colour when the host draws the rows.
COLORREF ListRowColour(int row) {
    return RGB(40 + 50 * row, 200 - 40 * row, 30 + 60 * row);
}

class ListHost : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 360), nullptr,
                        0);
    }
    bool m_drawRows = false;
    int m_refusedColumn = -1;
    std::vector<std::pair<int, int>> m_trackAsked; // (column, width)
    int m_itemChanges = 0;
    // A double click switches this list to the other view, from within the list's own input.
    CListCtrl* m_switching = nullptr;
    std::vector<int> m_clicked;
    std::vector<std::pair<int, POINT>> m_dragsBegun;
    // Label edits: begins refused, the answer to an end, and the ends heard (row, text or "<null>").
    bool m_refuseLabelEdit = false;
    BOOL m_keepLabel = TRUE;
    std::vector<std::pair<int, std::string>> m_labelsEnded;
    // The font selected in the picture each row is drawn on.
    std::vector<HFONT> m_drawFonts;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == LVN_ITEMCHANGED)
            ++m_itemChanges;
        if (header->code == NM_CLICK)
            m_clicked.push_back(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
        if (header->code == LVN_BEGINDRAG) {
            const auto* note = reinterpret_cast<const NMLISTVIEW*>(lParam);
            m_dragsBegun.emplace_back(note->iItem, note->ptAction);
        }
        if (header->code == LVN_BEGINLABELEDIT) {
            *result = m_refuseLabelEdit;
            return TRUE;
        }
        if (header->code == LVN_ENDLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(lParam);
            m_labelsEnded.emplace_back(info->item.iItem, info->item.pszText ? info->item.pszText : "<null>");
            *result = m_keepLabel;
            return TRUE;
        }
        if (header->code == NM_DBLCLK && m_switching) {
            const bool report = (m_switching->GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
            m_switching->ModifyStyle(LVS_TYPEMASK, report ? LVS_ICON : LVS_REPORT);
        }
        if (header->code == HDN_BEGINTRACK) {
            const auto* note = reinterpret_cast<const NMHEADER*>(lParam);
            m_trackAsked.emplace_back(note->iItem, note->pitem ? note->pitem->cxy : -1);
            *result = note->iItem == m_refusedColumn;
            return TRUE;
        }
        if (header->code == NM_CUSTOMDRAW && m_drawRows) {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                *result = CDRF_NOTIFYITEMDRAW;
            } else {
                CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
                if (CFont* font = dc->GetCurrentFont())
                    m_drawFonts.push_back(HFONT(font->m_hObject));
                dc->FillSolidRect(&draw->nmcd.rc, ListRowColour(int(draw->nmcd.dwItemSpec)));
                *result = CDRF_SKIPDEFAULT;
            }
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

// Records the style changes it hears of; while changing it keeps WS_TABSTOP off.
class StyleWatcher : public CWnd {
public:
    std::vector<std::pair<UINT, STYLESTRUCT>> m_heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_STYLECHANGING || message == WM_STYLECHANGED) {
            auto* change = reinterpret_cast<STYLESTRUCT*>(lParam);
            m_heard.emplace_back(message, *change);
            if (message == WM_STYLECHANGING && int(wParam) == GWL_STYLE)
                change->styleNew &= ~WS_TABSTOP;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Make());
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        m_host.DestroyWindow();
        UiTest::ProcessEvents();
    }
    // A report list of three columns (60, 70 and 80 wide) and four rows with sub-item texts,
    // data and images.
    void Fill(CListCtrl& list, DWORD style, CRect rect = CRect(10, 10, 410, 310)) {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_host, 40));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "Code", LVCFMT_RIGHT, 70);
        list.InsertColumn(2, "Chart", LVCFMT_LEFT, 80);
        for (int i = 0; i < 4; ++i) {
            CString text;
            text.Format("Row %d", i);
            ASSERT_EQ(list.InsertItem(i, text, 10 + i), i);
            text.Format("C%d", i);
            list.SetItemText(i, 1, text);
            text.Format("Chart %d", i);
            list.SetItemText(i, 2, text);
            list.SetItemData(i, DWORD_PTR(500 + i));
        }
        UiTest::ProcessEvents();
    }
    static CRect ItemRect(const CListCtrl& list, int row) {
        CRect rect;
        EXPECT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
        return rect;
    }

    ListHost m_host;
};

TEST_F(ListViewTest, StyleChangesAreHeardBeforeAndAfterAndMayBeAmended) {
    StyleWatcher window;
    ASSERT_TRUE(
        window.CreateEx(0, nullptr, "watched", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_host, 7));
    const DWORD before = window.GetStyle();
    EXPECT_TRUE(window.ModifyStyle(0, WS_TABSTOP | WS_GROUP));
    ASSERT_EQ(window.m_heard.size(), 2u);
    EXPECT_EQ(window.m_heard[0].first, WM_STYLECHANGING);
    EXPECT_EQ(window.m_heard[0].second.styleOld, before);
    EXPECT_EQ(window.m_heard[0].second.styleNew, before | WS_TABSTOP | WS_GROUP);
    // The amended style is the one taken, and the one told afterwards.
    EXPECT_EQ(window.m_heard[1].first, WM_STYLECHANGED);
    EXPECT_EQ(window.m_heard[1].second.styleNew, before | WS_GROUP);
    EXPECT_EQ(window.GetStyle(), before | WS_GROUP);
    // No change, no message.
    window.m_heard.clear();
    EXPECT_FALSE(window.ModifyStyle(0, WS_GROUP));
    EXPECT_TRUE(window.m_heard.empty());
    EXPECT_TRUE(window.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    ASSERT_EQ(window.m_heard.size(), 2u);
    EXPECT_EQ(window.m_heard[1].second.styleNew & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    window.DestroyWindow();
}

TEST_F(ListViewTest, SwitchingTheViewKeepsItemsSelectionFocusAndColumns) {
    CListCtrl list;
    Fill(list, LVS_REPORT);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetFocus();
    UiTest::ProcessEvents();
    ASSERT_EQ(::GetFocus(), list.m_hWnd);
    m_host.m_itemChanges = 0;

    int chartWidth = 80;
    for (const DWORD type : {LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST, LVS_ICON, LVS_REPORT}) {
        SCOPED_TRACE(testing::Message() << "view type " << type);
        EXPECT_TRUE(list.ModifyStyle(LVS_TYPEMASK, type));
        UiTest::ProcessEvents();
        EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, type);
        // The window shows the view of its type.
        QWidget* widget = WidgetOfWindow(&list);
        if (type == LVS_REPORT) {
            EXPECT_NE(qobject_cast<QTreeView*>(widget), nullptr);
        } else {
            auto* view = qobject_cast<QListView*>(widget);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->viewMode(), type == LVS_ICON ? QListView::IconMode : QListView::ListMode);
        }
        ASSERT_EQ(list.GetItemCount(), 4);
        for (int i = 0; i < 4; ++i) {
            CString expected;
            expected.Format("Chart %d", i);
            EXPECT_EQ(list.GetItemText(i, 2), expected);
            EXPECT_EQ(list.GetItemData(i), DWORD_PTR(500 + i));
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            ASSERT_TRUE(list.GetItem(&item));
            EXPECT_EQ(item.iImage, 10 + i);
        }
        EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), 0u);
        EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED));
        EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(list.GetSelectedCount(), 2u);
        EXPECT_EQ(::GetFocus(), list.m_hWnd);
        // The columns keep their widths in every view that has columns, and take new ones.
        if (type != LVS_LIST) {
            EXPECT_EQ(list.GetColumnWidth(1), 70);
            EXPECT_EQ(list.GetColumnWidth(2), chartWidth);
            chartWidth += 5;
            EXPECT_TRUE(list.SetColumnWidth(2, chartWidth));
        }
    }
    // The switches themselves change no item.
    EXPECT_EQ(m_host.m_itemChanges, 0);
    // The last view works as the first did: it reports a change of selection.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(m_host.m_itemChanges, 1);
    LVCOLUMN column{};
    column.mask = LVCF_WIDTH;
    ASSERT_TRUE(list.SendMessage(LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(column.cx, chartWidth);
}

// The list stays where it was among its siblings, in place, and as enabled as it was.
TEST_F(ListViewTest, TheNewViewTakesTheOldOnesPlace) {
    CWnd before, after;
    CListCtrl list;
    ASSERT_TRUE(before.CreateEx(0, nullptr, "before", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 5, 5),
                                &m_host, 1));
    Fill(list, LVS_REPORT);
    ASSERT_TRUE(after.CreateEx(0, nullptr, "after", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 5, 5),
                               &m_host, 2));
    list.EnableWindow(FALSE);
    CRect placed;
    list.GetWindowRect(&placed);
    for (const DWORD type : {LVS_ICON, LVS_REPORT}) {
        list.ModifyStyle(LVS_TYPEMASK, type);
        UiTest::ProcessEvents();
        const auto handle = [](const CWnd* window) { return window ? window->m_hWnd : nullptr; };
        EXPECT_EQ(handle(m_host.GetWindow(GW_CHILD)), before.m_hWnd);
        EXPECT_EQ(handle(before.GetNextWindow()), list.m_hWnd);
        EXPECT_EQ(handle(list.GetNextWindow()), after.m_hWnd);
        CRect rect;
        list.GetWindowRect(&rect);
        EXPECT_EQ(rect, placed);
        EXPECT_FALSE(list.IsWindowEnabled());
        EXPECT_TRUE(list.IsWindowVisible());
    }
}

// The owner may switch the view from its handler of the list's own input; the new view takes
// the next click.
TEST_F(ListViewTest, TheOwnerMaySwitchTheViewWhileTheListHandlesAClick) {
    CListCtrl list;
    Fill(list, LVS_REPORT);
    m_host.m_switching = &list;
    for (const DWORD type : {LVS_ICON, LVS_REPORT, LVS_ICON}) {
        SCOPED_TRACE(type);
        UiTest::DoubleClick(&list, ItemRect(list, 1).CenterPoint());
        UiTest::ProcessEvents();
        EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, type);
        m_host.m_clicked.clear();
        UiTest::Click(&list, ItemRect(list, 2).CenterPoint());
        EXPECT_EQ(m_host.m_clicked, std::vector<int>{2});
        EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), UINT(LVIS_SELECTED));
    }
}

// What each view draws where it says its items are is the item a hit test there finds, after
// any number of switches.
TEST_F(ListViewTest, HitTestsFindTheItemDrawnThereInEitherView) {
    m_host.m_drawRows = true;
    CListCtrl list;
    Fill(list, LVS_REPORT);
    list.SetIconSpacing(70, 60);
    for (const DWORD type : {LVS_REPORT, LVS_ICON, LVS_REPORT, LVS_ICON}) {
        SCOPED_TRACE(testing::Message() << "view type " << type);
        list.ModifyStyle(LVS_TYPEMASK, type);
        UiTest::ProcessEvents();
        const QImage picture = UiTest::Grab(&list);
        ASSERT_FALSE(picture.isNull());
        CRect all;
        for (int row = 0; row < 4; ++row) {
            const CRect rect = ItemRect(list, row);
            ASSERT_FALSE(rect.IsRectEmpty()) << row;
            all.UnionRect(all, rect);
            const CPoint middle = rect.CenterPoint();
            const QRgb pixel = picture.pixel(middle.x, middle.y);
            EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), ListRowColour(row)) << row;
            UINT flags = 0;
            EXPECT_EQ(list.HitTest(middle, &flags), row);
            EXPECT_EQ(flags & LVHT_ONITEM, LVHT_ONITEM);
        }
        // The rows lie below one another in the report, side by side among the icons.
        if (type == LVS_REPORT)
            EXPECT_EQ(ItemRect(list, 1).top, ItemRect(list, 0).bottom);
        else
            EXPECT_EQ(ItemRect(list, 1).top, ItemRect(list, 0).top);
        // Beyond the items nothing is hit.
        const CPoint beyond(all.right + 20, all.bottom + 20);
        EXPECT_EQ(list.HitTest(beyond), -1);
    }
}

// A column's texts sit as its format says; the first column's always start at the left.
TEST_F(ListViewTest, CellTextsAreAlignedAsTheirColumn) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 310), &m_host, 41));
    const int formats[] = {LVCFMT_RIGHT, LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_CENTER};
    for (int column = 0; column < 4; ++column)
        list.InsertColumn(column, "", formats[column], 90);
    list.InsertItem(0, "1");
    for (int column = 1; column < 4; ++column)
        list.SetItemText(0, column, "1");
    UiTest::ProcessEvents();
    const QImage picture = UiTest::Grab(&list);
    const CRect row = ItemRect(list, 0);
    // Where in each cell (thirds from the left) the text's dark pixels lie.
    const int expectedThird[] = {0, 2, 0, 1};
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        int inked[3] = {0, 0, 0};
        for (int x = 0; x < 90; ++x)
            for (int y = row.top; y < row.bottom; ++y)
                if (qGray(picture.pixel(row.left + 90 * column + x, y)) < 128)
                    ++inked[std::min(x / 30, 2)];
        for (int third = 0; third < 3; ++third)
            EXPECT_EQ(inked[third] > 0, third == expectedThird[column]) << third;
    }
}

// The heading of the column the rows are sorted by shows an arrow, up for HDF_SORTUP and down for
// HDF_SORTDOWN, one column at a time; the format read back is the one set, alignment and all.
TEST_F(ListViewTest, TheSortedColumnsHeadingShowsWhichWay) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 310), &m_host, 42));
    const int formats[] = {LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER};
    for (int column = 0; column < 3; ++column)
        list.InsertColumn(column, "", formats[column], 120);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_EQ(header->GetItemCount(), 3);
    const auto format = [&](int column) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        EXPECT_TRUE(header->GetItem(column, &item));
        return item.fmt;
    };
    const auto set = [&](int column, int fmt) {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        item.fmt = fmt;
        EXPECT_TRUE(header->SetItem(column, &item));
        UiTest::ProcessEvents();
    };
    // The arrow's rows of dark pixels in the heading's right part, from the top: their widths.
    const auto arrowRows = [&](int column) {
        const QImage picture = UiTest::Grab(&list);
        std::vector<int> widths;
        for (int y = 0; y < 30; ++y) {
            int dark = 0;
            for (int x = 120 * column + 90; x < 120 * column + 118; ++x)
                dark += qGray(picture.pixel(x, y)) < 140;
            if (dark > 0)
                widths.push_back(dark);
        }
        return widths;
    };
    EXPECT_EQ(format(1), HDF_RIGHT);
    EXPECT_TRUE(arrowRows(1).empty());

    set(1, HDF_RIGHT | HDF_SORTUP);
    EXPECT_EQ(format(1), HDF_RIGHT | HDF_SORTUP);
    const std::vector<int> up = arrowRows(1);
    ASSERT_GE(up.size(), 2u);
    EXPECT_LT(up.front(), up.back()) << "an arrow up is narrow at its top";

    set(1, HDF_RIGHT | HDF_SORTDOWN);
    EXPECT_EQ(format(1), HDF_RIGHT | HDF_SORTDOWN);
    const std::vector<int> down = arrowRows(1);
    ASSERT_GE(down.size(), 2u);
    EXPECT_GT(down.front(), down.back()) << "an arrow down is narrow at its foot";

    // Another column's arrow takes it from the first; a format without one takes it away.
    set(2, HDF_CENTER | HDF_SORTUP);
    EXPECT_EQ(format(1), HDF_RIGHT);
    EXPECT_EQ(format(2), HDF_CENTER | HDF_SORTUP);
    EXPECT_TRUE(arrowRows(1).empty());
    set(0, HDF_LEFT);
    EXPECT_EQ(format(2), HDF_CENTER | HDF_SORTUP);
    set(2, HDF_CENTER);
    EXPECT_EQ(format(2), HDF_CENTER);
    EXPECT_TRUE(arrowRows(2).empty());
    HDITEM none{};
    none.mask = HDI_FORMAT;
    EXPECT_FALSE(header->GetItem(3, &none));
}

// A report's rows are as high as its small pictures, whether its items show one or not, and with
// grid lines each cell is ruled off at its right and bottom edges; without them no line shows.
TEST_F(ListViewTest, RowsAreAsHighAsTheSmallPicturesAndGridLinesRuleOffTheCells) {
    for (const bool grid : {false, true}) {
        SCOPED_TRACE(grid);
        CListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 410, 310), &m_host, 42));
        list.InsertColumn(0, "", LVCFMT_LEFT, 120);
        list.InsertColumn(1, "", LVCFMT_LEFT, 120);
        for (int row = 0; row < 3; ++row)
            list.InsertItem(row, "");
        CImageList heights;
        ASSERT_TRUE(heights.Create(1, 30, ILC_COLOR4, 1, 1));
        list.SetImageList(&heights, LVSIL_SMALL);
        if (grid)
            list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        UiTest::ProcessEvents();
        const CRect first = ItemRect(list, 0), second = ItemRect(list, 1);
        EXPECT_EQ(first.Height(), 30);
        EXPECT_EQ(second.top, first.bottom);
        const QImage picture = UiTest::Grab(&list);
        const auto lined = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 250; };
        // The bottom edge of the first row, in the middle of the first cell; the right edge of the
        // first cell, in the middle of the first row.
        EXPECT_EQ(lined(first.left + 60, first.bottom - 1), grid);
        EXPECT_EQ(lined(first.left + 119, first.top + 15), grid);
        EXPECT_FALSE(lined(first.left + 60, first.top + 15));
        list.DestroyWindow();
    }
}

// The owner draws its rows in the list's font, as on the list itself: the one the list is given,
// else the default one of windows' texts.
TEST_F(ListViewTest, TheOwnerDrawsItsRowsInTheListsFont) {
    m_host.m_drawRows = true;
    CFont given;
    ASSERT_TRUE(given.CreateFont(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"));
    for (const bool withFont : {false, true}) {
        SCOPED_TRACE(withFont);
        CListCtrl list;
        Fill(list, LVS_REPORT);
        if (withFont)
            list.SetFont(&given);
        m_host.m_drawFonts.clear();
        list.Invalidate();
        UiTest::Grab(&list);
        ASSERT_FALSE(m_host.m_drawFonts.empty());
        const HGDIOBJ expected = withFont ? HGDIOBJ(given.m_hObject) : GetStockObject(DEFAULT_GUI_FONT);
        for (const HFONT font : m_host.m_drawFonts)
            EXPECT_EQ(HGDIOBJ(font), expected);
        list.DestroyWindow();
    }
}

TEST_F(ListViewTest, TheOwnerMayRefuseTheDragOfAColumnsDivider) {
    CListCtrl list;
    Fill(list, LVS_REPORT);
    m_host.m_refusedColumn = 1;
    const CRect row = ItemRect(list, 0);
    const struct {
        int column;
        int widthAfter;
    } cases[] = {{1, 70}, {2, 80 + 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        m_host.m_trackAsked.clear();
        // The divider right of the column, in the header above the first row.
        int divider = row.left;
        for (int column = 0; column <= c.column; ++column)
            divider += list.GetColumnWidth(column);
        const int y = row.top - 4;
        UiTest::Press(&list, CPoint(divider - 1, y));
        UiTest::Move(&list, CPoint(divider + 10, y), MK_LBUTTON);
        UiTest::Move(&list, CPoint(divider + 29, y), MK_LBUTTON);
        UiTest::Release(&list, CPoint(divider + 29, y));
        UiTest::ProcessEvents();
        ASSERT_EQ(m_host.m_trackAsked.size(), 1u);
        EXPECT_EQ(m_host.m_trackAsked[0], std::make_pair(c.column, c.column == 1 ? 70 : 80));
        EXPECT_EQ(list.GetColumnWidth(c.column), c.widthAfter);
    }
}

// The spacing is the distance between neighbouring icons across and down; it is kept for the
// icon view while the list shows another.
TEST_F(ListViewTest, IconSpacingPlacesTheIconsOnItsGrid) {
    CListCtrl list;
    Fill(list, LVS_REPORT, CRect(10, 10, 110, 300));
    EXPECT_EQ(list.SetIconSpacing(32, 32), CSize(0, 0));
    list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    UiTest::ProcessEvents();
    EXPECT_EQ(ItemRect(list, 1).left - ItemRect(list, 0).left, 32);
    EXPECT_EQ(ItemRect(list, 1).top, ItemRect(list, 0).top);
    // Two icons of 40 fit in a row of the list's width, the third goes below the first.
    EXPECT_EQ(list.SetIconSpacing(CSize(40, 45)), CSize(32, 32));
    UiTest::ProcessEvents();
    EXPECT_EQ(ItemRect(list, 1).left - ItemRect(list, 0).left, 40);
    EXPECT_EQ(ItemRect(list, 2).left, ItemRect(list, 0).left);
    EXPECT_EQ(ItemRect(list, 2).top - ItemRect(list, 0).top, 45);
}

// Arranged along the left edge the icons run down in columns, the next column beside the first;
// arranged along the top they run across again. The arrangement outlives a switch of the view.
TEST_F(ListViewTest, ArrangedLeftTheIconsRunDownInColumns) {
    CListCtrl list;
    Fill(list, LVS_ICON, CRect(10, 10, 300, 110));
    list.SetIconSpacing(40, 40);
    ASSERT_TRUE(list.Arrange(LVA_ALIGNLEFT));
    UiTest::ProcessEvents();
    EXPECT_EQ(ItemRect(list, 1).left, ItemRect(list, 0).left);
    EXPECT_EQ(ItemRect(list, 1).top - ItemRect(list, 0).top, 40);
    list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT);
    list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    UiTest::ProcessEvents();
    EXPECT_EQ(ItemRect(list, 1).left, ItemRect(list, 0).left) << "kept across the switch";
    list.Arrange(LVA_ALIGNTOP);
    UiTest::ProcessEvents();
    EXPECT_EQ(ItemRect(list, 1).top, ItemRect(list, 0).top);
    EXPECT_EQ(ItemRect(list, 1).left - ItemRect(list, 0).left, 40);
}

} // namespace

// A press on an item that moves 4 pixels begins a drag, once, from the press point; 3 pixels do
// not. The release that ends it is no click: a multiple selection dragged stays selected.
TEST_F(ListViewTest, APressMovedFourPixelsBeginsADragOnce) {
    CListCtrl list;
    Fill(list, LVS_REPORT);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const CPoint at = ItemRect(list, 1).CenterPoint();
    UiTest::Press(&list, at);
    UiTest::Move(&list, CPoint(at.x + 3, at.y), MK_LBUTTON);
    UiTest::ProcessEvents();
    EXPECT_TRUE(m_host.m_dragsBegun.empty());
    UiTest::Move(&list, CPoint(at.x + 4, at.y), MK_LBUTTON);
    UiTest::Move(&list, CPoint(at.x + 20, at.y + 9), MK_LBUTTON);
    UiTest::Release(&list, CPoint(at.x + 20, at.y + 9));
    UiTest::ProcessEvents();
    ASSERT_EQ(m_host.m_dragsBegun.size(), 1u);
    EXPECT_EQ(m_host.m_dragsBegun[0].first, 1);
    EXPECT_EQ(m_host.m_dragsBegun[0].second.x, at.x);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // A press beside the items begins none.
    UiTest::Press(&list, CPoint(395, 290));
    UiTest::Move(&list, CPoint(380, 280), MK_LBUTTON);
    UiTest::Release(&list, CPoint(380, 280));
    UiTest::ProcessEvents();
    EXPECT_EQ(m_host.m_dragsBegun.size(), 1u);
}

// EditLabel opens a box with the label: Enter ends it with the text typed (kept when the owner
// answers TRUE), Escape with none, the owner may refuse the begin; Delete and Ctrl keys edit the
// box. A second click on the only selected item opens it too, after the double-click time.
TEST_F(ListViewTest, LabelsAreEditedInPlace) {
    CListCtrl list;
    Fill(list, LVS_REPORT | LVS_EDITLABELS);
    CEdit* edit = list.EditLabel(2);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(list.GetEditControl(), edit);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "Row 2");
    UiTest::Key(edit, VK_DELETE); // the whole label was selected
    edit->GetWindowText(text);
    EXPECT_EQ(text, "");
    UiTest::Type(edit, "Tulip");
    UiTest::Key(edit, 'A', MK_CONTROL);
    UiTest::Key(edit, VK_END);
    UiTest::Type(edit, "s");
    UiTest::Key(edit, VK_RETURN);
    UiTest::ProcessEvents();
    ASSERT_EQ(m_host.m_labelsEnded.size(), 1u);
    EXPECT_EQ(m_host.m_labelsEnded[0], std::make_pair(2, std::string("Tulips")));
    EXPECT_EQ(list.GetItemText(2, 0), "Tulips");
    EXPECT_EQ(list.GetEditControl(), nullptr);

    const struct {
        UINT key;
        BOOL keep;
        const char* heard;
        const char* shown;
    } ends[] = {{VK_ESCAPE, TRUE, "<null>", "Row 1"}, {VK_RETURN, FALSE, "Rose", "Row 1"}};
    for (const auto& c : ends) {
        SCOPED_TRACE(c.heard);
        m_host.m_labelsEnded.clear();
        m_host.m_keepLabel = c.keep;
        edit = list.EditLabel(1);
        ASSERT_NE(edit, nullptr);
        UiTest::Type(edit, "Rose");
        UiTest::Key(edit, c.key);
        UiTest::ProcessEvents();
        ASSERT_EQ(m_host.m_labelsEnded.size(), 1u);
        EXPECT_EQ(m_host.m_labelsEnded[0].second, c.heard);
        EXPECT_EQ(list.GetItemText(1, 0), c.shown);
    }
    m_host.m_refuseLabelEdit = true;
    EXPECT_EQ(list.EditLabel(0), nullptr);
    m_host.m_refuseLabelEdit = false;

    // A click on the item that is already the only one selected.
    m_host.m_labelsEnded.clear();
    const CPoint at = ItemRect(list, 3).TopLeft() + CPoint(10, 4);
    UiTest::Click(&list, at);
    UiTest::ProcessEvents();
    EXPECT_EQ(list.GetEditControl(), nullptr);
    UiTest::Click(&list, at);
    EXPECT_TRUE(UiTest::WaitFor([&] { return list.GetEditControl() != nullptr; },
                                QApplication::doubleClickInterval() + 1000));
    list.CancelEditLabel();
    UiTest::ProcessEvents();
    EXPECT_EQ(list.GetEditControl(), nullptr);

    CListCtrl plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(420, 10, 490, 100), &m_host, 41));
    plain.InsertColumn(0, "Name");
    plain.InsertItem(0, "Only");
    EXPECT_EQ(plain.EditLabel(0), nullptr);
}
