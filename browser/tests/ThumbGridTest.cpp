#include "browser/thumbs/ThumbView.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Seven rows in a grid of three columns of large cells.
class ThumbGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "grid test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 600)));
        ASSERT_TRUE(m_list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 460, 500), m_frame, 1));
        m_list.InsertColumn(0, "Name");
        for (int i = 0; i < 7; ++i) {
            m_items[i].m_strFileName.Format("d%d.dst", i);
            m_list.InsertItem(i, m_items[i].m_strFileName);
            m_list.SetItemData(i, DWORD_PTR(&m_items[i]));
        }
        m_thumbs = std::make_unique<CThumbView>(m_list, nullptr);
        ASSERT_TRUE(m_thumbs->Create(m_frame, 2));
        m_thumbs->MoveWindow(0, 0, 480, 540);
        m_thumbs->ShowWindow(SW_SHOW);
        m_frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    void TearDown() override {
        m_thumbs->DestroyWindow();
        m_frame->DestroyWindow();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int i = 0; i < 7; ++i)
            if (m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
                rows.push_back(i);
        return rows;
    }
    CPoint Centre(int i) const { return m_thumbs->CellRect(i).CenterPoint(); }

    CFrameWnd* m_frame = nullptr;
    CListCtrl m_list;
    DesignListItem m_items[7];
    std::unique_ptr<CThumbView> m_thumbs;
};

} // namespace

TEST_F(ThumbGridTest, SevenCellsInThreeColumnsMakeThreeRows) {
    EXPECT_EQ(m_thumbs->Columns(), 3);
    EXPECT_EQ(m_thumbs->ItemAt(Centre(6)), 6);
    EXPECT_EQ(Centre(6).y - Centre(0).y, 2 * m_thumbs->CellHeight());
    EXPECT_EQ(m_thumbs->ItemAt(CPoint(455, 10)), -1);
    // Pictures are made for the cells in sight.
    m_thumbs->PaintImage();
    for (const DesignListItem& item : m_items)
        EXPECT_NE(item.m_pThumbnail, nullptr);
}

TEST_F(ThumbGridTest, ClicksSelectCellsAndRectangles) {
    UiTest::Click(m_thumbs.get(), Centre(0));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    UiTest::Click(m_thumbs.get(), Centre(4), UiTest::Button::Left, MK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 4}));
    // Shift after Ctrl: the grid rectangle from the last Ctrl click (row 1, column 1) to row 2,
    // column 0.
    UiTest::Click(m_thumbs.get(), Centre(6), UiTest::Button::Left, MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 6}));
    // A plain click on a selected cell keeps the selection.
    UiTest::Click(m_thumbs.get(), Centre(3));
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4, 6}));
    UiTest::Click(m_thumbs.get(), Centre(1));
    EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(ThumbGridTest, ABandSelectsWhatItCrossesAndLetsGoWhatItLeaves) {
    const CPoint start(455, 530);
    UiTest::Press(m_thumbs.get(), start);
    UiTest::Move(m_thumbs.get(), Centre(0), MK_LBUTTON);
    EXPECT_EQ(Selected().size(), 7u);
    // Pulled back to the middle cell: only the cells still under the band stay selected.
    UiTest::Move(m_thumbs.get(), Centre(4), MK_LBUTTON);
    EXPECT_EQ(Selected(), (std::vector<int>{4, 5}));
    UiTest::Release(m_thumbs.get(), Centre(4));
    EXPECT_EQ(Selected(), (std::vector<int>{4, 5}));
}

TEST_F(ThumbGridTest, ADragStartsAtFourPixels) {
    const CPoint at = Centre(2);
    UiTest::Press(m_thumbs.get(), at);
    UiTest::Move(m_thumbs.get(), CPoint(at.x + 3, at.y), MK_LBUTTON);
    EXPECT_FALSE(m_thumbs->IsDragging());
    UiTest::Move(m_thumbs.get(), CPoint(at.x + 3, at.y - 4), MK_LBUTTON);
    EXPECT_TRUE(m_thumbs->IsDragging());
    UiTest::Release(m_thumbs.get(), CPoint(at.x + 3, at.y - 4));
}

namespace {

// A stitch run of a few needle points, a design as the grid draws it.
CMorvSew SmallDesign(int offset) {
    CPoints points;
    for (int i = 0; i < 6; ++i)
        points.Add(CPoint(offset + i * 20, (i % 2) * 40));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
    CMask mask;
    mask.SetMask(offset, 0, offset + 100, 40, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

} // namespace

// Eighty rows in three columns, three rows of cells in sight: the pictures of rows a page or more
// out of sight go as the grid scrolls on, and come back the same; a design without stitches
// keeps its picture.
TEST(ThumbGridPictures, RowsFarOutOfSightLetTheirPicturesGoAndGetTheSameBack) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "grid test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 600)));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 460, 500), frame, 1));
    list.InsertColumn(0, "Name");
    constexpr int rows = 80;
    std::vector<DesignListItem> items(rows);
    for (int i = 0; i < rows; ++i) {
        items[size_t(i)].m_strFileName.Format("d%d.dst", i);
        items[size_t(i)].m_strExt = "DST";
        if (i != 1) // row 1 has no stitches: its picture is the notice
            items[size_t(i)].m_pSew = std::make_shared<CMorvSew>(SmallDesign(i * 7));
        list.InsertItem(i, items[size_t(i)].m_strFileName);
        list.SetItemData(i, DWORD_PTR(&items[size_t(i)]));
    }
    auto thumbs = std::make_unique<CThumbView>(list, nullptr);
    ASSERT_TRUE(thumbs->Create(frame, 2));
    thumbs->MoveWindow(0, 0, 480, 3 * thumbs->CellHeight());
    thumbs->ShowWindow(SW_SHOW);
    frame->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    thumbs->PaintImage();
    ASSERT_NE(items[0].m_pThumbnail, nullptr);
    const QImage first = *items[0].m_pThumbnail;
    for (int page = 0; page < 8; ++page) {
        thumbs->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        thumbs->PaintImage();
    }
    EXPECT_EQ(items[0].m_pThumbnail, nullptr) << "the first row's picture stayed";
    EXPECT_NE(items[1].m_pThumbnail, nullptr) << "the notice of a design without stitches went";
    EXPECT_NE(items[rows - 1].m_pThumbnail, nullptr) << "the last row, in sight, has no picture";
    thumbs->SendMessage(WM_VSCROLL, SB_TOP);
    thumbs->PaintImage();
    ASSERT_NE(items[0].m_pThumbnail, nullptr);
    EXPECT_EQ(*items[0].m_pThumbnail, first);
    EXPECT_EQ(items[rows - 1].m_pThumbnail, nullptr);
    thumbs->DestroyWindow();
    frame->DestroyWindow();
}
