/*
 * Draws the colour legend of a work-sheet page, together with the design size and stitch count on
 * pages that carry them. Print gathers the stitches, prints the information blocks and the
 * heading, works out the first colour of the page and passes the colours one by one to PrintRow.
 * Heading, blocks and rows each compute their own positions from the same three cases (actual
 * size, reduced portrait, reduced landscape), so a layout change has to be made in all of them.
 * The helpers set no font or text alignment and draw with what Print has put into the device
 * context.
 */
#include "editor/model/print/worksheet/ColorLegend.h"

#include "geometry/Units.h"

#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/worksheet/PageFigures.h"
#include "editor/model/print/worksheet/PrintFont.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/print/worksheet/SavedDrawTools.h"
#include "editor/model/print/worksheet/SheetFacts.h"
#include "editor/model/print/worksheet/WorkSheetPages.h"

#include "charts/ColData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Palette.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kStrLegendTitle = 903;
// Caption i is drawn at captionX[i] in Print, so the order here is the column order.
constexpr UINT kStrCaptions[4] = {910, 911, 912, 913};
constexpr UINT kStrBeyondCap = 906;
constexpr UINT kStrContinued = 914;
constexpr UINT kStrSizeTitle = 902;
constexpr UINT kStrWidth = 904;
constexpr UINT kStrHeight = 905;
constexpr UINT kStrMillimetres = 841;
constexpr UINT kStrInches = 842;
constexpr UINT kStrStitchTitle = 1633;
// The needle bitmaps are found by offset from this id: colour 96 takes 9423 and colour 99 takes
// 9426, so the four must stay consecutive and in colour order.
constexpr WORD kBmpFirstNeedle = 9423;

bool LegendIsNeedle(UINT id) {
    return id >= CColorLegend::kFirstNeedleColor && id <= CColorLegend::kFirstNeedleColor + 3;
}

// The stitches the page's legend lists: every part in order, or the printed part alone.
CSew LegendStitches(CHoopdeskDoc& doc) {
    // The hoop's stitch data is built first because the loop below reads m_HoopSewArray.
    doc.BuildHoopStitchData(nullptr);
    CSew sew;
    // -1 takes all parts; another value takes the part with that index. An index outside the array
    // matches nothing, which leaves the list empty and the legend without rows.
    const int part = doc.m_nCurrentPart;
    for (INT_PTR i = 0; i < doc.m_HoopSewArray.GetSize(); ++i)
        if (part == -1 || part == int(i))
            sew.Append(doc.m_HoopSewArray[i]);
    return sew;
}

} // namespace

int CColorLegend::FontHeight(const CPrintPage& page) {
    if (page.settings.bActualSize)
        return page.Fixed(page.IsLandscape() ? 30 : 38);
    return page.Fixed(page.IsLandscape() ? 30 : 25);
}

// Print uses this value to stop its loop and PrintRow to choose the notice, so both must get it
// from here. A page without a document gets 63.
int CColorLegend::ColorCap(const CPrintPage& page) {
    return page.pDoc ? CWorkSheetPages::ColorCapOfSizeClass(page.pDoc->m_WrkSheet.GetHoopSizeClass()) : 63;
}

void CColorLegend::Print(const CPrintPage& page, BOOL positionPages, BOOL withInfo, BOOL twoDesignPages) {
    if (!page.pDoc)
        return;
    CDC* dc = page.pDC;
    CHoopdeskDoc& doc = *page.pDoc;
    CPrintFont font(FontHeight(page), page.IsJapanese());
    // Declared after the font and so destroyed before it, which lets the saved tools go back into
    // the device context while the font object still exists.
    CSavedDrawTools saved(dc);
    if (CFont* made = font.Get())
        dc->SelectObject(made);
    // All positions below are the top left corner of a text; another alignment would shift the
    // rows against their swatches.
    dc->SetTextAlign(TA_LEFT | TA_TOP);

    // One list serves the stitch count, the design size fallback and the colours, so the figures
    // and the rows describe the same parts.
    const CSew sew = LegendStitches(doc);
    const CWrkSheet& sheet = doc.m_WrkSheet;
    const BOOL custom = CSheetFacts::Of(sheet).custom;
    const BOOL partPages = custom || sheet.IsHoop19();
    if (withInfo) {
        // The size printed is that of the first case that applies: the partial hoop, the first
        // hoop position, the sheet's rectangle, or the extent of the stitches themselves.
        CRect rect;
        CRect first, centre, last;
        if (custom) {
            const CSize partial = sheet.GetPartialHoopSize();
            // The rectangle is in tenths of a millimetre and 100 of them come off each side
            // length: a partial size of 130 gives 1200, printed as 120.0 mm.
            rect.SetRect(0, 0, partial.cx * 10 - 100, partial.cy * 10 - 100);
        } else if (sheet.GetHoopPositionRects(&first, &centre, &last)) {
            rect = first;
        } else if (doc.m_nMaskType == 0) {
            rect = sheet.GetSheetRect();
        } else {
            sew.GetMinRect(&rect, 1);
        }
        PrintDesignSize(page, rect);
        // The count every program shows: records that move nothing are no stitches.
        PrintStitchCount(page, sew.GetShownStitchCount());
    }

    // The heading.
    const BOOL actual = page.settings.bActualSize;
    const BOOL landscape = page.IsLandscape();
    const BOOL japanese = page.IsJapanese();
    const int W = page.W();
    CPoint title;
    int captionsBelow = 60;
    // Captions stand at fixed offsets, while most rows measure the font to find their first
    // column. The two agree only approximately, so moving one means checking the other.
    int captionX[4];
    if (actual) {
        title = CPoint(150, withInfo ? 370 : 140);
        captionX[0] = 150 + (japanese ? 165 : 130);
        captionX[1] = captionX[0] + W / 4;
        captionX[2] = captionX[1] + W / 10;
        captionX[3] = captionX[2] + W / 6;
    } else if (!landscape) {
        title = CPoint(150, withInfo ? 2150 : 140);
        captionsBelow = 50;
        captionX[0] = 150 + (japanese ? 150 : 110);
        captionX[1] = captionX[0] + W / 4 - 30;
        captionX[2] = captionX[1] + W / 10;
        captionX[3] = captionX[2] + W / 6;
    } else if (withInfo) {
        title = CPoint(2000, 400);
        captionX[0] = 2000 + 160;
        captionX[1] = captionX[0] + W / 8;
        captionX[2] = captionX[1] + W / 20;
        captionX[3] = captionX[2] + W / 12;
    } else {
        title = CPoint(150, 140);
        captionX[0] = 150 + 160;
        captionX[1] = captionX[0] + W / 4;
        captionX[2] = captionX[1] + W / 10;
        captionX[3] = captionX[2] + W / 6;
    }
    dc->TextOut(title.x, title.y, page.String(kStrLegendTitle));
    for (int i = 0; i < 4; ++i)
        dc->TextOut(captionX[i], title.y + captionsBelow, page.String(kStrCaptions[i]));

    // The page's colours.
    const int cap = ColorCap(page);
    const int colors = sew.GetColorCount();
    int first = 0;
    // Part pages take precedence over position pages when both apply, and theirs is the one
    // calculation here that needs the colour cap.
    if (!positionPages && !partPages) {
        first = CWorkSheetPages::GetStandardLegendFirstColor(page.nPage, actual, twoDesignPages);
    } else {
        const CWorkSheetPages pages = CWorkSheetPages::OfDocument(doc, actual);
        first = partPages ? pages.GetPartLegendFirstColor(page.nPage, twoDesignPages, cap)
                          : pages.GetPositionLegendFirstColor(page.nPage);
    }
    // Says whether a full page ends with the continuation notice. With 40 colours it is true from
    // the start and shows after row 35. With 70 it starts false, turns true at row 35 because 35
    // is not the last colour, and on the next page stays false at row 70. With exactly 35 no
    // notice appears.
    BOOL moreFollow = colors % kRowsPerPage != 0;
    // A negative first colour starts the loop at 0, but the end still counts from first, so the
    // page then gets fewer than 35 rows.
    for (int i = std::max(first, 0); i < first + kRowsPerPage && i < colors; ++i) {
        int segment = 0;
        const UINT id = sew.GetColor(i, &segment);
        if ((i + 1) % kRowsPerPage == 0 && !moreFollow && i + 1 != colors)
            moreFollow = TRUE;
        PrintRow(page, i + 1, id, withInfo, moreFollow);
        // Checked after printing, so the first row past the cap still appears and carries the
        // notice. With a cap of 63, index 63 prints as number 64 and the loop ends.
        if (i >= cap)
            break;
    }
}

void CColorLegend::PrintRow(const CPrintPage& page, int number, UINT colorId, BOOL withInfo, BOOL moreFollow) {
    CDC* dc = page.pDC;
    const BOOL actual = page.settings.bActualSize;
    const BOOL landscape = page.IsLandscape();
    const BOOL japanese = page.IsJapanese();
    const int W = page.W();
    // The place on the page repeats every 35 rows: number 35 gives 34, number 36 gives 0 again.
    const int r = (number - 1) % kRowsPerPage;
    // X and the base of Y must follow the heading positions in Print. At actual size without the
    // information blocks the title is at 140, the captions at 200 and the first row at 260.
    int X = 150, Y = 0;
    if (actual) {
        Y = (withInfo ? 490 : 260) + r * (landscape ? 40 : 50);
    } else if (!landscape) {
        Y = withInfo ? page.Fixed(180) + 2000 + r * 40 : 260 + r * 60;
    } else {
        X = withInfo ? 2000 : 150;
        Y = withInfo ? page.Fixed(380) + r * 60 : 260 + r * 60;
    }

    if (number > ColorCap(page)) {
        dc->TextOut(X, Y, page.String(kStrBeyondCap));
    } else {
        CPalette* oldPalette = nullptr;
        if (page.pPalette) {
            // The palette has to be selected and realized before the swatch is filled, since the
            // fill colour below is matched against it. The previous one is kept to be put back at
            // the end of the row.
            oldPalette = dc->SelectPalette(page.pPalette, FALSE);
            dc->RealizePalette();
        }
        CString code, chart, description, machineName;
        int status = 0;
        // Light grey stands in when the page has no colour data; the texts then stay empty.
        COLORREF rgb = RGB(220, 220, 220);
        if (page.pColData)
            rgb = page.pColData->GetData(colorId, &code, &chart, &description, &machineName, &status);
        if (japanese)
            LocalizeChartNames(status, chart, description);

        // Padding brings the label to five characters up to number 999: 7 gives two spaces and "7
        // :", 42 gives one space and "42 :".
        char label[32];
        std::snprintf(label, sizeof label, number < 10 ? "  %d :" : number < 100 ? " %d :" : "%d :", number);
        dc->TextOut(X, Y, CString(label));
        // The width of "100 :" is used for all rows, whatever their number, so the swatches line
        // up. P is the swatch width, S the gap after it, and c0 the first text column.
        const CSize N = dc->GetTextExtent(CString("100 : ").Left(5));
        const CSize P = dc->GetTextExtent(CString(japanese ? "   " : "      "));
        const CSize S = dc->GetTextExtent(CString(" "));
        const int c0 = X + N.cx + P.cx + S.cx;

        int columns[4];
        if (withInfo && landscape && actual) {
            columns[0] = c0;
            columns[1] = columns[0] + 30 + W / 4;
            columns[2] = columns[1] + W / 10;
            columns[3] = columns[2] + W / 6;
        } else if (withInfo && landscape) {
            // The narrow legend beside the design uses a fixed offset from X in place of the
            // measured c0, and smaller column steps, like the captions for this layout.
            columns[0] = X + (japanese ? 170 : 150);
            columns[1] = columns[0] + W / 8 + (japanese ? 0 : 20);
            columns[2] = columns[1] + W / 20 - 10;
            columns[3] = columns[2] + W / 12;
        } else {
            const int d = landscape ? 30 : !actual ? (japanese ? -40 : -30) : 0;
            columns[0] = c0;
            columns[1] = columns[0] + d + W / 4;
            columns[2] = columns[1] + W / 10;
            columns[3] = columns[2] + W / 6;
        }
        // A cutwork needle has no thread colour to show, so its row has a bitmap in place of the
        // swatch and just the description, in the last column.
        if (LegendIsNeedle(colorId)) {
            dc->TextOut(columns[3], Y, description);
            // The height of the first needle's bitmap places all four, which relies on them being
            // equally tall. The top edge lies that height above the middle of the text line.
            const int h = GetResourceBitmapSize(kBmpFirstNeedle).cy;
            DrawResourceBitmap(dc, X + N.cx + 2, Y + N.cy / 2 - h, WORD(kBmpFirstNeedle + (colorId - kFirstNeedleColor)));
        } else {
            dc->TextOut(columns[0], Y, machineName);
            dc->TextOut(columns[1], Y, code);
            dc->TextOut(columns[2], Y, chart);
            dc->TextOut(columns[3], Y, description);
            const CRect swatch(X + N.cx, Y, X + N.cx + P.cx, Y + N.cy);
            CBrush fill;
            // The high byte 2 marks a palette-relative colour (PALETTERGB), so GDI picks the
            // nearest entry of the selected palette. The mask first clears whatever the high byte
            // held: 0x00DCDCDC becomes 0x02DCDCDC.
            if (fill.CreateSolidBrush(0x02000000u | (rgb & 0x00FFFFFFu)))
                dc->FillRect(&swatch, &fill);
            // The frame comes after the fill, which would otherwise cover it, and keeps pale
            // threads visible on white paper.
            CBrush frame;
            if (frame.CreateSolidBrush(RGB(0, 0, 0)))
                dc->FrameRect(&swatch, &frame);
        }
        if (oldPalette)
            dc->SelectPalette(oldPalette, TRUE);
    }

    // Reached for the cap notice as well as for colour rows, since it depends on the number alone.
    if (number % kRowsPerPage == 0 && moreFollow) {
        const int d2 = actual ? (landscape ? 40 : 50) : (landscape ? 60 : 40);
        dc->TextOut(X, Y + d2, page.String(kStrContinued));
    }
}

// Takes the rectangle in tenths of a millimetre; a width of 1000 reads 100.0 in millimetres and
// 3.94 in inches. Unit 0 means millimetres, any other value inches. Both output strings are
// written unconditionally, so neither pointer may be null.
void CColorLegend::FormatSizeLines(const CPrintPage& page, const CRect& rect, CString* width, CString* height) {
    char w[64], h[64];
    CString unit;
    if (page.nUnit == 0) {
        const float fw = float(rect.Width() / 10.0), fh = float(rect.Height() / 10.0);
        std::snprintf(w, sizeof w, "%.1f ", double(fw));
        std::snprintf(h, sizeof h, "%.1f ", double(fh));
        unit = page.String(kStrMillimetres);
    } else {
        const float fw = float(Units::TenthsToInches(rect.Width())), fh = float(Units::TenthsToInches(rect.Height()));
        std::snprintf(w, sizeof w, "%.2f ", double(fw));
        std::snprintf(h, sizeof h, "%.2f ", double(fh));
        unit = page.String(kStrInches);
    }
    *width = page.String(kStrWidth) + CString(w) + unit;
    *height = page.String(kStrHeight) + CString(h) + unit;
}

void CColorLegend::PrintDesignSize(const CPrintPage& page, const CRect& rect) {
    CDC* dc = page.pDC;
    CString width, height;
    FormatSizeLines(page, rect, &width, &height);
    CPoint title, widthAt, heightAt;
    // The block has to end above the legend heading that Print places: at actual size its last
    // line is at 260 and the heading at 370.
    if (page.settings.bActualSize) {
        title = CPoint(150, 140);
        widthAt = CPoint(200, 200);
        heightAt = CPoint(200, 260);
    } else if (!page.IsLandscape()) {
        title = CPoint(150, 2000 - page.Fixed(30));
        widthAt = CPoint(150 + page.Fixed(50), 2000 + page.Fixed(20));
        heightAt = CPoint(widthAt.x, 2000 + page.Fixed(70));
    } else {
        title = CPoint(2000, page.Fixed(120));
        widthAt = CPoint(2000 + page.Fixed(50), page.Fixed(180));
        heightAt = CPoint(widthAt.x, page.Fixed(230));
    }
    dc->TextOut(title.x, title.y, page.String(kStrSizeTitle));
    dc->TextOut(widthAt.x, widthAt.y, width);
    dc->TextOut(heightAt.x, heightAt.y, height);
}

// Shares its title and first-line heights with PrintDesignSize and stands a quarter of the
// remaining width to its right. At actual size with W of 2150 the title is at 2000 / 4 + 150 = 650
// and the count at 700.
void CColorLegend::PrintStitchCount(const CPrintPage& page, long stitches) {
    CDC* dc = page.pDC;
    const int W = page.W();
    CPoint title, count;
    if (page.settings.bActualSize) {
        title = CPoint((W - 150) / 4 + 150, 140);
        count = CPoint((W - 150) / 4 + 200, 200);
    } else if (!page.IsLandscape()) {
        title = CPoint((W - 150) / 4 + 150, 2000 - page.Fixed(30));
        count = CPoint(title.x + page.Fixed(50), 2000 + page.Fixed(20));
    } else {
        title = CPoint((W - 2000) / 4 + 2000, page.Fixed(120));
        count = CPoint(title.x + page.Fixed(50), page.Fixed(180));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d", int(stitches));
    dc->TextOut(title.x, title.y, page.String(kStrStitchTitle));
    dc->TextOut(count.x, count.y, CString(text));
}
