// The printed list's page arithmetic (grid cells, sheet pages and their thread entries), the job
// the print view prepares from the list's rows and selection, the resource bitmaps' colour
// tables and the layout radios' pictures.
#include "browser/dialogs/LayoutRadio.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/print/ui/DesignPrintView.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace printlayouttest {

// A stitch design of n colour blocks (ids 1 to n).
std::unique_ptr<CMorvSew> Blocks(int n) {
    // Each block is one segment of two points with its own colour id, so a thread entry can be
    // traced to its block: index 60 has id 61. With n = 0 the design stays empty.
    auto design = std::make_unique<CMorvSew>();
    CSew sew;
    for (int i = 0; i < n; ++i) {
        CPoints points;
        points.Add(CPoint(i, 0));
        points.Add(CPoint(i, 10));
        sew.InsertAt(i, CSewSeg(SewSegStitch, UINT(i + 1), points, 1));
    }
    CMask mask;
    mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
    design->SetSewAndMask(sew, mask);
    return design;
}

// Wraps a list row for the sheet functions, which take their entries either from the row's
// stitches or from its machine blocks.
struct Item {
    DesignListItem item;
    explicit Item(int colours) {
        item.m_pSew = Blocks(colours);
        item.m_nColorCount = colours;
    }
    // A native design of machine blocks of the given colour counts.
    static std::unique_ptr<Item> OfBlocks(std::vector<int> counts) {
        // Made with no stitch colours, so the counts seen by a test come from the machine blocks
        // alone.
        auto made = std::make_unique<Item>(0);
        auto info = std::make_shared<PesDesignInfo>();
        // Parentheses matter in the vector: they give count bytes of value 5, where braces would
        // give a list of two values.
        for (int count : counts)
            info->m_MachineBlocks.push_back(FormatsTest::Block(std::vector<BYTE>(size_t(count), 5)));
        made->item.m_pPesInfo = info;
        return made;
    }
};

int Headers(const std::vector<SheetEntry>& entries) {
    int n = 0;
    for (const SheetEntry& e : entries)
        n += e.header;
    return n;
}

TEST(GridPages, PagesCellsAndTheLandscapeGrid) {
    // Layouts 0, 1 and 2 hold 1, 4 and 12 designs a page, and a started page counts: 5 designs at
    // 4 a page need 2.
    EXPECT_EQ(GridPageCount(5, 1), 2);
    EXPECT_EQ(GridPageCount(5, 2), 1);
    EXPECT_EQ(GridPageCount(5, 0), 5);
    // Layout 2 on one page: 5 of its 12 cells, 7 left empty.
    const std::vector<GridCell> cells = GridPageCells(1, 5, 2, 2400, 3300, 300);
    ASSERT_EQ(cells.size(), 5u);
    // Cell numbers count from 0 over the whole job, not from the start of a page, so number 4 is
    // the fifth design.
    EXPECT_EQ(cells.back().number, 4);
    // The second page of layout 1 holds the fifth design alone, in the first cell.
    const std::vector<GridCell> second = GridPageCells(2, 5, 1, 2400, 3300, 300);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].number, 4);
    // A page wider than it is high swaps the grid: layout 2 has 4 columns and 3 rows there, still
    // 12 cells.
    const GridShape landscape = GridShapeOf(2, IsGridLandscape(3300, 2400));
    EXPECT_EQ(landscape.columns, 4);
    EXPECT_EQ(landscape.rows, 3);
    const std::vector<GridCell> wide = GridPageCells(1, 12, 2, 3300, 2400, 300);
    std::set<int> lefts, tops;
    // The sets drop repeated edges, so their sizes are the numbers of distinct columns and rows.
    for (const GridCell& c : wide)
        lefts.insert(c.rect.left), tops.insert(c.rect.top);
    EXPECT_EQ(lefts.size(), 4u);
    EXPECT_EQ(tops.size(), 3u);
}

TEST(GridPages, TheCellArithmetic) {
    // 300 dpi: the gap of 1 mm is 11 pixels (11.81 truncated); usable 2160 x 2970; layout 1:
    // side = min((2160 - 11) / 2, (2970 - 11) / 2) = 1074; the grid of 2159 is centred.
    const std::vector<GridCell> cells = GridPageCells(1, 4, 1, 2400, 3300, 300);
    ASSERT_EQ(cells.size(), 4u);
    // The usable area is 90 % of the page, which leaves 120 pixels at the left and 165 at the top.
    // The spare height, 2970 - 2159 = 811, is halved to 405, and 165 + 405 = 570.
    EXPECT_EQ(cells[0].rect, CRect(120, 570, 1194, 1644));
    EXPECT_EQ(cells[1].rect.left, 120 + 1074 + 11);
    EXPECT_EQ(cells[2].rect.top, 570 + 1074 + 11);
    // The cell's parts: margin 21, title 107 high, a 30 % column, half a millimetre of 5.
    const GridCellParts parts = GridCellPartsOf(cells[0].rect, 30, 300);
    EXPECT_EQ(parts.margin, 21);
    EXPECT_EQ(parts.lineGap, 5);
    EXPECT_EQ(parts.title, CRect(141, 591, 1173, 698));
    // The column takes 30 % of 1074, cut to 322, and touches the cell's right edge. It starts one
    // margin below the title, 698 + 21 = 719, and ends one margin above the cell's bottom, 1644 -
    // 21 = 1623.
    EXPECT_EQ(parts.info, CRect(1194 - 322, 719, 1194, 1623));
    // The picture is a square in the space left of the column: 1194 - 322 = 872, less the left
    // edge 141 and a margin of 21, gives 710. The text takes what remains below it.
    EXPECT_EQ(parts.picture, CRect(141, 719, 141 + 710, 719 + 710));
    EXPECT_EQ(parts.text, CRect(141, 719 + 710 + 21, 141 + 710, 1623));
}

TEST(GridPages, FontsAndPageNumbers) {
    // The height is points x dpi / 72, rounded to the nearest pixel. It is negative because GDI
    // then takes it as the character height, without the internal leading.
    EXPECT_EQ(PrintFontHeight(8, 300), -33);  // 33.33
    EXPECT_EQ(PrintFontHeight(11, 600), -92); // 91.67 rounds up
    EXPECT_EQ(PrintFontHeight(5, 96), -7);    // 6.67
    EXPECT_EQ(PageNumberText(2, 3), "Page 2 of 3");
    EXPECT_EQ(GridShapeOf(0, FALSE).pagePoints, 7);
    EXPECT_EQ(GridShapeOf(3, FALSE).pagePoints, 5);
}

TEST(SheetPages, PageCountsAndEntries) {
    struct Case {
        int colours;
        BOOL landscape;
        int pages;
    };
    // The first page holds 60 entries; a further one holds 120 in portrait and 105 in landscape.
    // So 180 fills two portrait pages and 181 starts a third, while in landscape that step comes
    // after 60 + 105 = 165. A count of -1, a design not yet read, still gets one page.
    for (const Case& c : {Case{60, FALSE, 1}, Case{61, FALSE, 2}, Case{180, FALSE, 2}, Case{181, FALSE, 3},
                          Case{200, FALSE, 3}, Case{165, TRUE, 2}, Case{166, TRUE, 3}, Case{-1, FALSE, 1}})
        EXPECT_EQ(SheetPageCount(c.colours, c.landscape), c.pages) << c.colours;
    Item sixtyOne(61);
    EXPECT_EQ(SheetEntries(sixtyOne.item, nullptr, 1, FALSE).size(), 60u);
    const std::vector<SheetEntry> last = SheetEntries(sixtyOne.item, nullptr, 2, FALSE);
    ASSERT_EQ(last.size(), 1u);
    // The entry's number counts from 0 through the whole design, while the id is the colour's own,
    // which Blocks starts at 1.
    EXPECT_EQ(last[0].number, 60);
    EXPECT_EQ(last[0].id, 61u);
    // 200 colour changes: 60, 120, 20, each once.
    Item many(200);
    std::set<UINT> seen;
    const size_t expected[] = {60, 120, 20};
    for (int page = 1; page <= 3; ++page) {
        const std::vector<SheetEntry> entries = SheetEntries(many.item, nullptr, page, FALSE);
        EXPECT_EQ(entries.size(), expected[page - 1]);
        // The insertion reports false for an id already in the set, so a colour repeated on two
        // pages fails here, and the total of 200 below rules out a lost one.
        for (const SheetEntry& e : entries)
            EXPECT_TRUE(seen.insert(e.id).second);
    }
    EXPECT_EQ(seen.size(), 200u);
    // A landscape continuation lists 105 in three columns of 35.
    EXPECT_EQ(SheetEntries(many.item, nullptr, 2, TRUE).size(), 105u);
    // The first argument is FALSE for a continuation page; its 3 x 35 cells give the 105 entries
    // listed above.
    const SheetTableShape shape = SheetTableShapeOf(FALSE, TRUE);
    EXPECT_EQ(shape.columns, 3);
    EXPECT_EQ(shape.rowsPerColumn, 35);
}

TEST(SheetPages, BlocksCountTheirHeaders) {
    auto design = Item::OfBlocks({20, 20, 20});
    // Each of the three blocks adds a header line to its 20 colours: 3 x 21 = 63 entries, three
    // more than the first page holds.
    EXPECT_EQ(SheetColourCount(design->item), 63);
    EXPECT_EQ(SheetPageCount(63, FALSE), 2);
    const std::vector<SheetEntry> first = SheetEntries(design->item, nullptr, 1, FALSE);
    ASSERT_EQ(first.size(), 60u);
    // Headers stand at 0, 21 and 42, each followed by its 20 colours. A header's number is its
    // block, counted from 0.
    EXPECT_TRUE(first[0].header && first[21].header && first[42].header);
    EXPECT_EQ(first[42].number, 2);
    EXPECT_EQ(Headers(first), 3);
    const std::vector<SheetEntry> second = SheetEntries(design->item, nullptr, 2, FALSE);
    ASSERT_EQ(second.size(), 3u);
    // The third block runs over the page end, and its header is not repeated. Colour numbers
    // restart in each block, so the last of the 63 entries is number 19.
    EXPECT_EQ(Headers(second), 0);
    EXPECT_EQ(second[2].number, 19);
    // One block has no header.
    auto single = Item::OfBlocks({20});
    EXPECT_EQ(SheetColourCount(single->item), 20);
}

TEST(SheetPages, PageMapAndSheetNumbers) {
    // The map has one element per printed page and holds the list row shown there: row 3 with 61
    // colours needs two pages, row 9 with 5 needs one.
    const std::vector<int> map = SheetPageMap({3, 9}, {61, 5}, FALSE);
    EXPECT_EQ(map, (std::vector<int>{3, 3, 9}));
    // The page asked for counts from 1 over the job, the answer from 1 within the design: the
    // third page is the first one of row 9.
    EXPECT_EQ(SheetPageNumber(map, 1), 1);
    EXPECT_EQ(SheetPageNumber(map, 2), 2);
    EXPECT_EQ(SheetPageNumber(map, 3), 1);
}

TEST(SheetPages, TableWidths) {
    const SheetMetrics portrait = SheetMetricsOf(2400, 3300);
    EXPECT_FALSE(portrait.landscape);
    // In portrait the table spans the page between its margins, 2400 - 2 x 60 = 2280. In landscape
    // it gets 55 % of that span, 1749 of 3180.
    EXPECT_EQ(portrait.tableWidth, 2280);
    EXPECT_EQ(portrait.margin, 60);
    const SheetMetrics landscape = SheetMetricsOf(3300, 2400);
    EXPECT_TRUE(landscape.landscape);
    EXPECT_EQ(landscape.margin, 60);
    EXPECT_EQ(landscape.tableWidth, (3300 - 120) * 55 / 100);
}

TEST(ResourceBitmaps, TheColourTableRule) {
    struct Case {
        int bits;
        unsigned used;
        int entries;
    };
    // Up to 8 bits the table has 2^bits entries unless the header names a smaller used count, as
    // with 8 bits and 3. At 24 and 32 bits the pixels hold their colours themselves.
    for (const Case& c : {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{8, 3, 3}, Case{24, 0, 0},
                          Case{32, 0, 0}})
        EXPECT_EQ(DibColourTableEntries(c.bits, c.used), c.entries);
    // A 4-bit picture with two used colours: its rows start after two table entries.
    std::vector<unsigned char> dib(40 + 2 * 4 + 4, 0);
    // The fields are little-endian and their values small, so setting the low byte of each is
    // enough.
    dib[0] = 40, dib[4] = 2, dib[8] = 1, dib[12] = 1, dib[14] = 4, dib[32] = 2;
    // Table entries are stored blue, green, red, so the last of these three bytes makes the entry
    // red.
    dib[40 + 4] = 0, dib[40 + 5] = 0, dib[40 + 6] = 255; // entry 1: red
    dib[48] = 0x10;                                     // pixel 0 entry 1, pixel 1 entry 0
    const QImage picture = DecodePackedDib(dib.data(), dib.size());
    ASSERT_EQ(picture.size(), QSize(2, 1));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 0));
    // Our pictures go as 24-bit DIBs and come back whole; a short block gives nothing.
    QImage square(3, 2, QImage::Format_RGB32);
    square.fill(qRgb(10, 20, 30));
    // One odd pixel in a corner shows up rows read in the wrong order, since DIBs are usually
    // stored bottom-up; the unequal channels show up swapped colours.
    square.setPixel(2, 1, qRgb(200, 100, 50));
    const std::vector<unsigned char> packed = PackResourceBitmap(square);
    EXPECT_EQ(DecodePackedDib(packed.data(), packed.size()), square);
    // 45 bytes hold the header and 5 bytes more, less than the first padded row of 12, so the
    // result is a null image and not a partly filled one.
    EXPECT_TRUE(DecodePackedDib(packed.data(), 45).isNull());
}

TEST(LayoutRadios, PicturesByLayout) {
    // Each layout has a pair of pictures from 152 on, portrait first: layout 1 has 154 and 155. An
    // unknown layout such as 7 gets the pictures of layout 3.
    EXPECT_EQ(CLayoutRadio::PortraitPictureOf(0), 152u);
    EXPECT_EQ(CLayoutRadio::LandscapePictureOf(1), 155u);
    EXPECT_EQ(CLayoutRadio::PortraitPictureOf(2), 156u);
    EXPECT_EQ(CLayoutRadio::LandscapePictureOf(3), 159u);
    EXPECT_EQ(CLayoutRadio::PortraitPictureOf(7), 158u);
    // Here the numbers run backwards, from 165 for layout 0 down to 163 for layout 2.
    EXPECT_EQ(CLayoutRadio2::PictureOf(0), 165u);
    EXPECT_EQ(CLayoutRadio2::PictureOf(1), 164u);
    EXPECT_EQ(CLayoutRadio2::PictureOf(2), 163u);
}

// The job the print view prepares from a real design list.
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "print test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 600)));
        m_list = std::make_unique<CDesignListView>(nullptr);
        ASSERT_TRUE(m_list->Create(m_frame, 1));
        // The view works through pointers to the fixture's list and settings, so a test changes
        // m_settings and calls PreparePages again to get a new job.
        m_view.m_pList = m_list.get();
        m_view.m_pSettings = &m_settings;
    }
    void TearDown() override {
        // The list is a child of the frame and is closed before it.
        m_list->DestroyWindow();
        m_frame->DestroyWindow();
    }
    void AddDesigns(int n, int colours = 3) {
        for (int i = 0; i < n; ++i) {
            auto* item = new DesignListItem;
            item->m_strFileName.Format("d%02d.dst", i);
            item->m_strExt = "DST";
            item->m_pSew = Blocks(colours);
            item->m_nColorCount = colours;
            // A failed assertion returns from this helper alone; the calling test runs on with
            // fewer rows.
            ASSERT_TRUE(m_list->AddListItem(item, -1));
        }
    }
    std::unique_ptr<CDesignListView> m_list;
    CFrameWnd* m_frame = nullptr;
    VaultPrintSettings m_settings;
    // Declared last and so destroyed first, while the list and the settings it points to still
    // exist.
    CDesignPrintView m_view;
};

TEST_F(PrintJobTest, TheWholeListOrTheSelectionInListOrder) {
    AddDesigns(5);
    m_settings.layout = 1;
    EXPECT_EQ(m_view.PreparePages(), 2);
    // An empty item list stands for the whole list, so the number of designs has to come from
    // PrintItemCount, here 5.
    EXPECT_TRUE(m_view.PrintItems().empty());
    EXPECT_EQ(m_view.PrintItemCount(), 5);
    m_settings.layout = 2;
    EXPECT_EQ(m_view.PreparePages(), 1);
    AddDesigns(25);
    // Selected in reverse on purpose: the job has to follow the list, {4, 17}, and not the order
    // of selection.
    m_list->List().SetItemState(17, LVIS_SELECTED, LVIS_SELECTED);
    m_list->List().SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    m_settings.layout = 0;
    EXPECT_EQ(m_view.PreparePages(), 2);
    EXPECT_EQ(m_view.PrintItems(), (std::vector<int>{4, 17}));
    m_settings.layout = 3;
    EXPECT_EQ(m_view.PreparePages(), 2);
    // Layout 3 prints sheets, where a design may take several pages. With 3 colours each one fits
    // on one, so the two pages map straight to rows 4 and 17.
    EXPECT_EQ(m_view.PageItems(), (std::vector<int>{4, 17}));
}

TEST_F(PrintJobTest, ThreadRowsStopAtTheColumnsBottom) {
    // Sixty colours are far more thread rows than the column of a small cell can take, so the
    // printing has to stop early.
    AddDesigns(1, 60);
    m_settings.layout = 2;
    m_view.PreparePages();
    QImage page(1200, 1200, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the white fill the ink counts below would mean
    // nothing.
    page.fill(Qt::white);
    CDC dc;
    dc.Attach(CreateImageDC(&page, 300));
    const CRect cell(100, 100, 700, 700);
    m_view.PrintGridCell(&dc, cell, 0, 43, 8);
    // The DC is released before the page's pixels are read.
    dc.DeleteDC();
    // The same cell, percentage and resolution as in the printing call, so the scanned areas match
    // what was drawn.
    const GridCellParts parts = GridCellPartsOf(cell, 43, 300);
    int below = 0, rows = 0;
    // Scans the strip between the column's bottom and the cell's lower edge, leaving out the
    // border pixels.
    for (int y = parts.info.bottom + 1; y < cell.bottom - 1; ++y)
        for (int x = parts.info.left + 1; x < cell.right - 1; ++x)
            below += page.pixel(x, y) != qRgb(255, 255, 255);
    // Counts pixel lines with ink, not thread rows. An empty column would also leave the strip
    // below it white, so this part proves that something was printed.
    for (int y = parts.info.top; y < parts.info.bottom; ++y) {
        bool ink = false;
        for (int x = parts.info.left + 1; x < cell.right - 1 && !ink; ++x)
            ink = page.pixel(x, y) != qRgb(255, 255, 255);
        rows += ink;
    }
    EXPECT_EQ(below, 0) << "a thread row crosses the column's bottom";
    EXPECT_GT(rows, 100) << "the rows that fit are printed";
}

} // namespace printlayouttest
