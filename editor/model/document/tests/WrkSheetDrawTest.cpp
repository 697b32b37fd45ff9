#include "editor/model/document/WrkSheet.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/qt/QtBridge.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// 100 x 100 pixels showing design units 0 to 2000: 20 units a pixel, the page of hoop 0 from
// pixel 25 to 75.
class PageCanvas {
public:
    PageCanvas() {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(100, 100, 1, 32, nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, 100, 100, kBlank);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(2000, 2000);
        dc.SetViewportExt(100, 100);
    }
    ~PageCanvas() { dc.SelectObject(m_old); }

    COLORREF Pixel(int x, int y) const { return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y)); }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> all;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                all.push_back(Pixel(x, y));
        return all;
    }
    int Count(COLORREF colour) const {
        int n = 0;
        for (COLORREF c : Pixels())
            n += c == colour;
        return n;
    }

    static constexpr COLORREF kBlank = RGB(1, 2, 3);
    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

constexpr COLORREF kGrey = RGB(192, 192, 192); // palette index 7
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);     // palette index 13
constexpr COLORREF kDarkRed = RGB(128, 0, 0); // palette index 1

class Whole : public IPageView {
public:
    CRect GetClientRectInDesign() const override { return CRect(0, 0, 2000, 2000); }
};

class Host : public IWrkSheetHost {
public:
    const IPageView* GetActiveView() const override { return view; }
    int GetCurrentPart() const override { return part; }
    int GetPartPosition(int) const override { return position; }
    int GetPartTileIndex(int) const override { return tile; }
    void SetSingleNeedlePage(BOOL single) override { singleNeedle = single; }

    const IPageView* view = nullptr;
    int part = -1, position = 0, tile = 0;
    int singleNeedle = -1;
};

CWrkSheet Page(int custom, int sheet, int bk, int pg, IWrkSheetHost* host = nullptr, int partial = 0) {
    CWrkSheet page(nullptr, host);
    page.SetSheet(custom, sheet, UserHoopInfo(), 0, 170, 90, partial, 10.0f, bk, pg);
    return page;
}

HGDIOBJ PenOf(const CDC& dc) {
    return dc.GetCurrentPen()->m_hObject;
}
HGDIOBJ BrushOf(const CDC& dc) {
    return dc.GetCurrentBrush()->m_hObject;
}

} // namespace

TEST(DesignPageDrawing, ScreenFillsTheSurroundingAndThePageAndOutlinesIt) {
    PageCanvas canvas;
    const HGDIOBJ pen = PenOf(canvas.dc), brush = BrushOf(canvas.dc);
    const Whole view;
    Page(0, 0, 7, 19).DrawHoop(&canvas.dc, &view);
    EXPECT_EQ(canvas.Pixel(5, 5), kGrey);
    EXPECT_EQ(canvas.Pixel(50, 50), kWhite);
    EXPECT_EQ(canvas.Pixel(25, 50), RGB(0, 0, 0));
    EXPECT_EQ(PenOf(canvas.dc), pen);
    EXPECT_EQ(BrushOf(canvas.dc), brush);
}

// The canvas's whole client area in design units, through its mapping of now.
class Mapped : public IPageView {
public:
    explicit Mapped(CDC& dc) : m_dc(dc) {}
    CRect GetClientRectInDesign() const override {
        CRect area(0, 0, 100, 100);
        m_dc.DPtoLP(&area);
        area.NormalizeRect();
        return area;
    }

private:
    CDC& m_dc;
};

TEST(DesignPageDrawing, TheScreenShowsTheSamePixelsAsTheSurroundingFilledWholeUnderThePage) {
    // The mapping's window origin, window extent and viewport extent: fitted, zoomed into the
    // page's middle and onto its edges and corner, at odd and uneven scales.
    struct Case {
        CPoint origin;
        CSize window, viewport;
        int sheet;
    };
    const Case cases[] = {
        {{0, 0}, {2000, 2000}, {100, 100}, 0},   {{900, 900}, {250, 250}, {100, 100}, 0},
        {{1450, 950}, {250, 250}, {100, 100}, 0}, {{1450, 1450}, {250, 250}, {100, 100}, 2},
        {{470, 480}, {77, 93}, {100, 100}, 0},    {{401, 399}, {1000, 3000}, {333, 700}, 0},
        {{0, 0}, {2000, 2000}, {100, 100}, 22},   {{1000, 1000}, {31, 31}, {100, 100}, 2},
    };
    for (const Case& c : cases) {
        PageCanvas drawn, plain;
        for (CDC* dc : {&drawn.dc, &plain.dc}) {
            dc->SetWindowOrg(c.origin);
            dc->SetWindowExt(c.window);
            dc->SetViewportExt(c.viewport);
        }
        const Mapped view(drawn.dc);
        const CWrkSheet page = Page(0, c.sheet, 7, 19);
        page.DrawHoop(&drawn.dc, &view);
        page.FillBackground(&plain.dc, &view);
        if (page.IsOctagonHoop())
            page.DrawOctagonHoop(&plain.dc, TRUE, TRUE);
        else
            page.DrawHoopRect(&plain.dc, page.GetSheetRect(), TRUE, TRUE);
        EXPECT_EQ(drawn.Pixels(), plain.Pixels()) << c.origin.x << "," << c.origin.y << " " << c.window.cx;
    }
}

TEST(DesignPageDrawing, WithoutAViewThePageIsFilledButNotOutlined) {
    PageCanvas canvas;
    Page(0, 0, 7, 13).DrawHoop(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.Pixel(5, 5), PageCanvas::kBlank);
    EXPECT_EQ(canvas.Pixel(50, 50), kRed);
    EXPECT_EQ(canvas.Pixel(25, 50), kRed);

    // A white outline on a black surrounding; the octagon of a tubular hoop.
    PageCanvas octagon;
    const Whole view;
    Page(0, 22, 0, 13).DrawHoop(&octagon.dc, &view);
    EXPECT_EQ(octagon.Pixel(26, 26), RGB(0, 0, 0)); // a cut corner
    EXPECT_EQ(octagon.Pixel(50, 50), kRed);
    EXPECT_EQ(octagon.Pixel(25, 50), kWhite);
}

TEST(DesignPageDrawing, HoopingFramesShowOnTheScreenOnly) {
    PageCanvas screen;
    Page(0, 12, 7, 19).DrawHoopFrame(&screen.dc);
    EXPECT_GT(screen.Count(kDarkRed), 0);
    EXPECT_GT(screen.Count(RGB(0, 0, 128)), 0);

    // Printed part by part: neither the page's outline nor the hoopings.
    Host host;
    host.part = 1;
    PageCanvas printed;
    printed.dc.m_bPrinting = TRUE;
    Page(0, 12, 7, 19, &host).DrawHoopFrame(&printed.dc);
    EXPECT_EQ(printed.Count(PageCanvas::kBlank), 100 * 100);
}

TEST(DesignPageDrawing, PrintingAPartShowsItsHoopingOrTile) {
    Host host;
    host.part = 0;
    host.position = 2;
    PageCanvas hooping;
    hooping.dc.m_bPrinting = TRUE;
    Page(0, 12, 7, 13, &host).DrawHoop(&hooping.dc, nullptr);
    // Hoop 12's third hooping: design (500, 860) to (1500, 1860).
    EXPECT_EQ(hooping.Pixel(50, 80), kRed);
    EXPECT_EQ(hooping.Pixel(50, 30), PageCanvas::kBlank);

    // A custom page's second tile (from x 950), widened by 50.
    host.tile = 1;
    PageCanvas tile;
    tile.dc.m_bPrinting = TRUE;
    Page(1, 0, 7, 13, &host).DrawHoop(&tile.dc, nullptr);
    EXPECT_EQ(tile.Pixel(46, 50), kRed);
    EXPECT_EQ(tile.Pixel(44, 50), PageCanvas::kBlank);
}

TEST(DesignPageDrawing, TilesAreDottedRedOrGreenOnARedPage) {
    PageCanvas canvas;
    Page(1, 0, 7, 19).DrawPartialHoops(&canvas.dc);
    EXPECT_GT(canvas.Count(kRed), 0);
    PageCanvas red;
    Page(1, 0, 13, 13).DrawPartialHoops(&red.dc);
    EXPECT_EQ(red.Count(kRed), 0);
    EXPECT_GT(red.Count(RGB(0, 255, 0)), 0);
    PageCanvas printed;
    printed.dc.m_bPrinting = TRUE;
    Page(1, 0, 7, 19).DrawPartialHoops(&printed.dc);
    EXPECT_EQ(printed.Count(PageCanvas::kBlank), 100 * 100);
}

TEST(DesignPageDrawing, HighlightOnARedPageIsUndoneByDrawingItAgain) {
    PageCanvas canvas;
    const Whole view;
    const CWrkSheet page = Page(1, 0, 7, 13);
    page.DrawHoop(&canvas.dc, &view);
    const std::vector<COLORREF> before = canvas.Pixels();
    const int rop = canvas.dc.GetROP2();
    page.HighlightHoopPart(&canvas.dc, 1);
    EXPECT_NE(canvas.Pixels(), before);
    EXPECT_EQ(canvas.dc.GetROP2(), rop);
    page.HighlightHoopPart(&canvas.dc, 1);
    EXPECT_EQ(canvas.Pixels(), before);
    page.HighlightHoopPart(&canvas.dc, 2); // no such tile
    EXPECT_EQ(canvas.Pixels(), before);

    PageCanvas hooping;
    Page(0, 13, 7, 19).HighlightHoopPosition(&hooping.dc, 2);
    EXPECT_GT(hooping.Count(kRed), 0);
}

TEST(DesignPageDrawing, TheSewingOrderWindowLearnsWhetherThePageIsSingleNeedle) {
    Host host;
    Page(0, 16, 7, 19, &host, 7);
    EXPECT_EQ(host.singleNeedle, FALSE);
    Page(0, 2, 7, 19, &host);
    EXPECT_EQ(host.singleNeedle, TRUE);
    // The background falls back on the frame's active view.
    const Whole view;
    host.view = &view;
    PageCanvas canvas;
    Page(0, 2, 7, 19, &host).FillBackground(&canvas.dc, nullptr);
    EXPECT_EQ(canvas.Pixel(5, 5), kGrey);
}
