// The page-part painters over a document whose hoop stitch data is set by hand: where the
// legend, caption, locator and marks put their texts, the template grid's pixels, and that no
// painter leaves an object of its own selected.
#include "editor/model/print/worksheet/ColorLegend.h"
#include "editor/model/print/worksheet/PageCaption.h"
#include "editor/model/print/worksheet/PageFigures.h"
#include "editor/model/print/worksheet/PageMarks.h"
#include "editor/model/print/worksheet/PartLocator.h"
#include "editor/model/print/worksheet/PrintFont.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/TemplateGrid.h"
#include "editor/model/print/worksheet/tests/PrintCanvas.h"
#include "editor/model/print/worksheet/tests/RecordingDC.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "platform/gdi/objects/Pen.h"
#include "platform/resources/ResourceStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Str(UINT id) {
    return std::string(AfxLoadString(id).GetString());
}

// Colour ids alternate between two, so that every segment starts a colour block.
CSew Blocks(int colors) {
    CSew sew;
    for (int i = 0; i < colors; ++i) {
        CPoints points;
        points.Add(CPoint(900, 900 + i));
        points.Add(CPoint(1100, 1100 + i));
        sew.Add(CSewSeg(SewSegStitch, i % 2 ? 2 : 1, points, 0));
    }
    return sew;
}

class Painters : public ::testing::Test {
protected:
    CHoopdeskDoc doc;
    CRecordingDC dc;

    void SetUp() override { doc.m_WrkSheet.SetSheet(0, 0, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 7, 19); }

    // The hoop stitch data as a built cache, one element per colour count.
    void SetParts(const std::vector<int>& colors) {
        doc.m_HoopSewArray.RemoveAll();
        for (int n : colors)
            doc.m_HoopSewArray.Add(Blocks(n));
        doc.m_bRebuildHoop = 0;
    }
    // A custom page of 3 columns and 2 rows of partial hoop 0, one part per cell.
    void SetCustomPage() {
        doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo{}, 0, 200, 150, 0, 10.0f, 7, 19);
        SetParts({3, 3, 3, 3, 3, 3});
        doc.m_PartTileIndexes.RemoveAll();
        for (int i = 0; i < 6; ++i)
            doc.m_PartTileIndexes.Add(WORD(i));
    }
    CPrintPage Page(int number, BOOL actual, BOOL landscape, float scale = 1.0f) {
        CPrintPage page;
        page.pDC = &dc;
        page.pDoc = &doc;
        page.nPage = number;
        page.fScale = scale;
        page.settings.bActualSize = actual;
        page.rectDraw = landscape ? CRect(0, 0, 2700, 1900) : CRect(0, 0, 1900, 2700);
        return page;
    }
};

TEST_F(Painters, AFullLegendPageEndsWithTheContinuationNoticeOnlyWhenColoursFollow) {
    struct Case {
        int colors, page;
        int firstRow, lastRow; // colour numbers listed
        bool notice;
    };
    // Actual size on a standard hoop: page 1 is the design, page 2 the first legend page.
    const Case cases[] = {{35, 2, 1, 35, false}, {36, 2, 1, 35, true}, {36, 3, 36, 36, false}, {70, 2, 1, 35, true},
                          {70, 3, 36, 63, false}}; // hoop 0 lists 63 colours
    for (const Case& c : cases) {
        SetParts({c.colors});
        dc.texts.clear();
        CColorLegend::Print(Page(c.page, TRUE, FALSE), FALSE, c.page == 2, FALSE);
        std::vector<int> numbers;
        for (const auto& t : dc.texts)
            if (t.text.size() > 2 && t.text.substr(t.text.size() - 2) == " :")
                numbers.push_back(std::stoi(t.text));
        ASSERT_FALSE(numbers.empty()) << c.colors;
        EXPECT_EQ(numbers.front(), c.firstRow) << c.colors << " page " << c.page;
        EXPECT_EQ(numbers.back(), c.lastRow) << c.colors << " page " << c.page;
        const auto* notice = dc.Find(Str(914));
        EXPECT_EQ(notice != nullptr, c.notice) << c.colors << " page " << c.page;
        if (notice) { // under row 35 of the with-info layout, 50 units a row on portrait paper
            EXPECT_EQ(notice->y, 490 + 34 * 50 + 50);
        }
    }
}

TEST_F(Painters, RowsBeyondTheColourCapGiveWayToOneNotice) {
    // Size class 0 lists 63 colours; reduced, page 2 holds colours 36 on.
    SetParts({80});
    CColorLegend::Print(Page(2, FALSE, FALSE), FALSE, FALSE, FALSE);
    const auto* beyond = dc.Find(Str(906));
    ASSERT_NE(beyond, nullptr);
    // Row 64 is the 29th row of the page: 260 + 28 x 60 in the reduced portrait layout.
    EXPECT_EQ(beyond->x, 150);
    EXPECT_EQ(beyond->y, 260 + 28 * 60);
    EXPECT_NE(dc.Find(" 63 :"), nullptr);
    EXPECT_EQ(dc.Find(" 64 :"), nullptr);
    EXPECT_EQ(dc.Find(" 65 :"), nullptr);
    EXPECT_EQ(dc.Find(Str(914)), nullptr);
}

TEST_F(Painters, NumberLabelsLineUpTheirColons) {
    SetParts({120});
    doc.m_WrkSheet.SetSheet(0, 18, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 7, 19); // a class with cap 127
    for (int page : {1, 2, 3}) {
        dc.texts.clear();
        CColorLegend::Print(Page(page, FALSE, FALSE), FALSE, FALSE, FALSE);
        for (const auto& t : dc.texts)
            if (t.text.size() > 2 && t.text.substr(t.text.size() - 2) == " :") {
                EXPECT_EQ(t.text.size(), 5u) << "'" << t.text << "'";
            }
    }
    EXPECT_NE(dc.Find("100 :"), nullptr);
}

TEST_F(Painters, DesignSizeInMillimetresAndInches) {
    CPrintPage page = Page(2, TRUE, FALSE);
    CString width, height;
    CColorLegend::FormatSizeLines(page, CRect(0, 0, 1000, 500), &width, &height);
    EXPECT_EQ(std::string(width.GetString()), Str(904) + "100.0 " + Str(841));
    EXPECT_EQ(std::string(height.GetString()), Str(905) + "50.0 " + Str(841));
    page.nUnit = 1;
    CColorLegend::FormatSizeLines(page, CRect(0, 0, 1000, 500), &width, &height);
    EXPECT_EQ(std::string(width.GetString()), Str(904) + "3.94 " + Str(842));
}

TEST_F(Painters, TheInformationBlocksShowThePageOrTheStitches) {
    SetParts({2});
    // A record that moves nothing is no stitch, as the status bar counts: three stitches, not four.
    CPoints still;
    still.Add(CPoint(1000, 1000));
    still.Add(CPoint(1100, 1000));
    still.Add(CPoint(1100, 1000));
    doc.m_HoopSewArray[0].Add(CSewSeg(SewSegStitch, 1, still, 0));
    doc.m_nMaskType = 0;
    CColorLegend::Print(Page(2, TRUE, FALSE), FALSE, TRUE, FALSE);
    // Mask type 0: the design page of hoop 0 (100 x 100 mm), not the stitches' extent.
    EXPECT_NE(dc.Find(Str(904) + "100.0 " + Str(841)), nullptr);
    const auto count = dc.At(200 + (1900 - 150) / 4, 200);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count.front(), "3");
}

TEST_F(Painters, CaptionNamesThePathAndThePart) {
    SetParts({3});
    EXPECT_EQ(std::string(CPageCaption::Text(Page(1, TRUE, FALSE)).GetString()), Str(901));
    SetCustomPage();
    doc.m_nCurrentPart = 0;
    EXPECT_EQ(std::string(CPageCaption::Text(Page(2, TRUE, FALSE)).GetString()), Str(901) + " ( 1 / 6 )");
    EXPECT_EQ(std::string(CPageCaption::Text(Page(1, TRUE, FALSE)).GetString()), Str(901));
}

TEST_F(Painters, CaptionPlaceAndScaleNote) {
    SetCustomPage();
    CPageCaption::Print(Page(1, TRUE, FALSE, 1.0f), FALSE);
    EXPECT_EQ(dc.At(150, 25).size(), 1u);
    EXPECT_EQ(dc.At(75 + 150, 100), std::vector<std::string>{Str(907)});
    dc.texts.clear();
    CPageCaption::Print(Page(1, TRUE, FALSE, 2.5f), FALSE);
    EXPECT_EQ(dc.At(int(2.5f * 75) + 150, int(2.5f * 100)), std::vector<std::string>{Str(908)});
}

TEST_F(Painters, PartLocatorLabelsThePrintedCell) {
    SetCustomPage();
    doc.m_nCurrentPart = 4; // second row, second column
    CPrintPage page = Page(3, TRUE, FALSE);
    CPartLocator::PrintPartLocator(page);
    EXPECT_NE(dc.Find("(Bb)"), nullptr);
    EXPECT_NE(dc.Find(Str(909)), nullptr);
    // The title ends at the box's left edge: (W - 150) x 3 / 5 + 150.
    const int left = (1900 - 150) * 3 / 5 + 150;
    CPrintFont font(CColorLegend::FontHeight(page), FALSE);
    CSelectedFont selected(&dc, font.Get());
    EXPECT_EQ(dc.Find(Str(909))->x + dc.GetTextExtent(AfxLoadString(909)).cx, left);
}

TEST_F(Painters, PartialAreaLinesLetterTheFirstRowAndColumn) {
    SetCustomPage();
    CPageMarks::PrintPartialAreaLines(Page(1, TRUE, FALSE));
    std::vector<std::string> letters;
    for (const auto& t : dc.texts)
        letters.push_back(t.text);
    EXPECT_EQ(letters, (std::vector<std::string>{"a", "A", "b", "c", "B"}));
}

TEST_F(Painters, CutworkNeedleRowsShowOnlyTheThreadName) {
    // Ids 96 to 99 are the cutwork needles: a picture instead of a swatch and only the name
    // column; any other colour fills the four columns.
    const CPrintPage page = Page(2, TRUE, FALSE);
    CColorLegend::PrintRow(page, 1, 96, FALSE, FALSE);
    EXPECT_EQ(dc.texts.size(), 2u);
    dc.texts.clear();
    CColorLegend::PrintRow(page, 1, 20, FALSE, FALSE);
    EXPECT_EQ(dc.texts.size(), 5u);
}

TEST_F(Painters, PartLocatorOfTheTwoPositionHoopNamesThePosition) {
    doc.m_WrkSheet.SetSheet(0, 19, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 7, 19);
    ASSERT_TRUE(doc.m_WrkSheet.IsHoop19());
    SetParts({2, 2});
    for (int part : {0, 1}) {
        dc.texts.clear();
        doc.m_nCurrentPart = part;
        CPartLocator::PrintPartLocator(Page(3, TRUE, FALSE));
        EXPECT_NE(dc.Find(Str(917) + (part == 0 ? " 1 " : " 2 ")), nullptr) << part;
    }
}

TEST_F(Painters, TheWideHoopsCaptionRunsUpTheLeftEdgeOnLandscapePaper) {
    doc.m_WrkSheet.SetSheet(0, 7, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 7, 19);
    ASSERT_EQ(doc.m_WrkSheet.GetSheetSize(), CSize(300, 200));
    SetParts({2});
    CPrintPage page = Page(1, TRUE, TRUE);
    CPageCaption::Print(page, FALSE);
    EXPECT_EQ(dc.At(75, page.rectDraw.bottom - 150).size(), 1u);
    dc.texts.clear();
    page.nPage = 3;
    CPageCaption::Print(page, FALSE);
    EXPECT_EQ(dc.At(150, 25).size(), 1u);
}

// A canvas showing design units 1500 to 1900 across and 1300 to 1700 down, a unit a pixel.
struct MarksCanvas {
    CPrintCanvas canvas{400, 400};
    MarksCanvas() { canvas.dc.SetWindowOrg(1500, 1300); }
    COLORREF At(int x, int y) const { return canvas.Pixel(x - 1500, y - 1300); }
};

TEST_F(Painters, PositionDiagramOutlinesThePrintedPositionInRed) {
    // Hoop 12 upright (100 mm wide): the centre position's diagram stands at (1600, 1600), the
    // whole hoop 150 x 258 units in black, the printed position from 204 to 54 above its foot.
    doc.m_WrkSheet.SetSheet(0, 12, UserHoopInfo{}, 0, 200, 200, 0, 10.0f, 7, 19);
    ASSERT_EQ(doc.m_WrkSheet.GetSheetSize().cx, 100);
    MarksCanvas marks;
    CPrintPage page = Page(3, TRUE, FALSE);
    page.pDC = &marks.canvas.dc;
    CPageMarks::PrintPositionDiagram(page, 1);
    EXPECT_EQ(marks.At(1600, 1600 - 100), RGB(255, 0, 0));
    EXPECT_EQ(marks.At(1600, 1600 - 250), RGB(0, 0, 0));
    EXPECT_EQ(marks.At(1600, 1600 - 30), RGB(0, 0, 0));
}

TEST_F(Painters, PartialAreaLinesTurnGreenOnARedPage) {
    for (int pageColor : {19, 13}) {
        doc.m_WrkSheet.SetSheet(1, 0, UserHoopInfo{}, 0, 200, 150, 0, 10.0f, 7, pageColor);
        CPrintCanvas canvas(400, 400);
        CPrintPage page = Page(1, TRUE, FALSE);
        page.pDC = &canvas.dc;
        CArray<CRect, CRect&> rects;
        int columns = 0, rows = 0;
        doc.m_WrkSheet.GetPartialHoopRects(rects, &columns, &rows, FALSE);
        ASSERT_EQ(columns * rows, 6);
        canvas.dc.SetWindowOrg(rects[0].left - 100, rects[0].top - 100);
        CPageMarks::PrintPartialAreaLines(page);
        const COLORREF expected = pageColor == 13 ? RGB(0, 255, 0) : RGB(255, 0, 0);
        EXPECT_EQ(canvas.Pixel(100, 200), expected) << pageColor;
    }
}

TEST_F(Painters, HalfMarkersShowWhichHalfThePageHolds) {
    // A tall design on portrait paper: the picture of the first half 300 units left of the
    // rectangle's right edge and 100 below it, two units a pixel of the picture.
    CPrintCanvas canvas(400, 400);
    CPrintPage page = Page(1, TRUE, FALSE);
    page.pDC = &canvas.dc;
    const RECT rect{0, 0, 400, 100};
    CPageMarks::PrintHalfMarker(page, &rect, 180, 300, TRUE);
    ASSERT_EQ(GetResourceBitmapSize(2501), CSize(16, 24));
    EXPECT_EQ(canvas.Pixel(100 + 1, 200 + 1), RGB(0, 0, 0));   // the page outline
    EXPECT_EQ(canvas.Pixel(100 + 16, 200 + 10), RGB(40, 90, 200)); // the top half filled
    EXPECT_EQ(canvas.Pixel(100 + 16, 200 + 38), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(100 + 40, 200 + 10), RGB(255, 255, 255)); // beyond its 32 units
}

TEST_F(Painters, NoPainterLeavesItsOwnObjectsSelected) {
    SetCustomPage();
    doc.m_nCurrentPart = 1;
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* oldPen = dc.SelectObject(&pen);
    CPen* pen0 = dc.GetCurrentPen();
    CBrush* brush0 = dc.GetCurrentBrush();
    CFont* font0 = dc.GetCurrentFont();
    const CPrintPage page = Page(2, TRUE, FALSE);
    CColorLegend::Print(page, FALSE, TRUE, FALSE);
    CPageCaption::Print(page, FALSE);
    CPartLocator::PrintPartLocator(page);
    CPartLocator::PrintTotalDesignSize(page);
    CPageMarks::PrintPartialAreaLines(page);
    CTemplateGrid::Draw(&dc, CTemplateGrid::PlaceOnPage(page, -1));
    EXPECT_EQ(dc.GetCurrentPen(), pen0);
    EXPECT_EQ(dc.GetCurrentBrush(), brush0);
    EXPECT_EQ(dc.GetCurrentFont(), font0);
    dc.SelectObject(oldPen);
}

// The template of a hoop entry about the design point (0, 0), drawn at `units` design units a
// pixel with that point at the canvas centre.
struct GridPicture {
    CPrintCanvas canvas;
    int units;
    explicit GridPicture(int entry, float scale = 1.0f, int page = 1, int position = -1, BOOL turned = FALSE,
                         CSize hoopSize = CSize(1000, 1000), int unitsPerPixel = 1, int side = 400)
        : canvas(side, side), units(unitsPerPixel) {
        CTemplateGrid::Placement placement;
        placement.entry = entry;
        placement.hoop = CRect(-hoopSize.cx / 2, -hoopSize.cy / 2, hoopSize.cx / 2, hoopSize.cy / 2);
        placement.scale = scale;
        placement.page = page;
        placement.position = position;
        placement.turned = turned;
        canvas.dc.SetMapMode(MM_ISOTROPIC);
        canvas.dc.SetWindowExt(side * units, side * units);
        canvas.dc.SetViewportExt(side, side);
        canvas.dc.SetWindowOrg(-side * units / 2, -side * units / 2);
        CTemplateGrid::Draw(&canvas.dc, placement);
    }
    // At the design point (x, y), in design units.
    bool Green(int x, int y) const {
        const int half = canvas.Width() / 2;
        return canvas.Pixel(half + x / units, half + y / units) == RGB(0, 255, 0);
    }
};

TEST(TemplateGrid, HoopsWithoutATemplateDrawNothing) {
    for (int entry : {-1, 3, 8, 9, 10, 19, 20, 22, 23, 24, 27}) {
        GridPicture picture(entry);
        EXPECT_EQ(picture.canvas.CountInk(), 0) << entry;
    }
    GridPicture drawn(0);
    EXPECT_GT(drawn.canvas.Count(RGB(0, 255, 0)), 0);
}

TEST(TemplateGrid, PenWidthsTruncateWithTheScale) {
    // Entry 0 (100 x 100 mm) at a unit a pixel: the vertical axis (thick) and the grid line 10 mm
    // right of it (thin), counted across at 5 mm above the centre.
    struct Case {
        float scale;
        int thick, thin;
    };
    for (const Case& c : {Case{1.0f, 3, 2}, Case{1.38462f, 4, 2}, Case{2.0f, 6, 4}}) {
        GridPicture picture(0, c.scale);
        int thick = 0, thin = 0;
        for (int x = -10; x < 10; ++x)
            thick += picture.Green(x, -50);
        for (int x = 90; x < 110; ++x)
            thin += picture.Green(x, -50);
        EXPECT_EQ(thick, c.thick) << c.scale;
        EXPECT_EQ(thin, c.thin) << c.scale;
    }
}

TEST(TemplateGrid, PositionPagesDrawOnlyTheirBand) {
    // Entry 13 upright (130 x 300 mm) at 3 units a pixel: the first position's band runs from
    // y -150 to +30 mm, so the thick line y = +60 mm is left out and y = -60 mm kept.
    const CSize hoop(1300, 3000);
    GridPicture whole(13, 1.0f, 1, 0, FALSE, hoop, 3, 1100);
    GridPicture first(13, 1.0f, 2, 0, FALSE, hoop, 3, 1100);
    GridPicture none(13, 1.0f, 2, -1, FALSE, hoop, 3, 1100);
    EXPECT_TRUE(whole.Green(300, 600));
    EXPECT_FALSE(first.Green(300, 600));
    EXPECT_TRUE(first.Green(300, -600));
    // The axis along the hoop reaches 10 mm beyond the band: to +40 mm, not to +160 mm.
    EXPECT_TRUE(first.Green(0, 390));
    EXPECT_FALSE(first.Green(0, 1550));
    EXPECT_TRUE(whole.Green(0, 1550));
    EXPECT_EQ(none.canvas.CountInk(), 0);
}

TEST(TemplateGrid, ATurnedPageExchangesTheAxes) {
    // Entry 4 (180 x 300 mm): its thick lines y = +-100 mm become x = +-100 mm when turned.
    GridPicture upright(4, 1.0f, 1, -1, FALSE, CSize(1800, 3000), 3, 1100);
    GridPicture turned(4, 1.0f, 1, -1, TRUE, CSize(3000, 1800), 3, 1100);
    EXPECT_TRUE(upright.Green(450, 1000));
    EXPECT_TRUE(turned.Green(1000, 450));
    EXPECT_FALSE(upright.Green(1000, 450));
    EXPECT_FALSE(turned.Green(450, 1000));
}

} // namespace
