/*
 * Turns the design page's settings into a small scaled picture. Draw fills the background, draws a
 * rectangle or octagon for the sheet, then lays hooping outlines over a custom page or a frame
 * bitmap over a table hoop. The geometry is computed from the arguments alone, without a device
 * context or kept state. Just the area's width and height are read, so results count from its own
 * top left corner. User hoops, table hoops and custom pages have separate scales, so their drawn
 * sizes can't be compared.
 */
#include "editor/ui/dialogs/page/PagePreview.h"

#include "editor/model/document/WrkSheet.h"

#include "shared/HoopTable.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <cmath>

namespace PagePreview {

namespace {

// The page's sides in millimetres, within what a custom page may be.
float CustomSide(float value, bool inches) {
    const float mm = inches ? Units::InchesToMmSingle(value) : value;
    return std::clamp(mm, 100.0f, 1000.0f);
}

float OverlapMM(const CPagePreviewSettings& page) {
    return page.inches ? Units::InchesToMmSingle(page.overlap) : page.overlap;
}

// Pixels per millimetre. A 200 by 200 area gives 100 / 2 * 0.39 / 100 = 0.195, so the longest
// side, 1000 mm, takes 195 pixels and still fits.
float CustomScale(const CRect& area) {
    const int w = area.Width(), h = area.Height();
    return float(std::min(w / 2, h / 2)) / 2.0f * 0.39f / 100.0f;
}

bool IsOctagon(const CPagePreviewSettings& page) {
    return !page.custom && (page.sheetId == 22 || page.sheetId == 23 || page.sheetId == 24);
}

} // namespace

bool Rotatable(const CPagePreviewSettings& page) {
    return !page.custom && page.sheetId != HoopTable::kUserHoopA && page.sheetId != HoopTable::kUserHoopB &&
           HoopTable::CanRotate(page.sheetId);
}

// A 1000 mm user hoop or a 360 mm table hoop fills 95 percent of the shorter side. In a 200 pixel
// square a table hoop 100 mm wide gets int(100 * 190 / 360) = 52 pixels, from 74 to 126. An id not
// in the table leaves an empty rectangle at the centre.
CRect HoopRect(const CPagePreviewSettings& page, const CRect& area) {
    const int w = area.Width(), h = area.Height();
    const float s = float(std::min(w, h)) * 0.95f;
    int width = 0, height = 0;
    if (page.sheetId == HoopTable::kUserHoopA || page.sheetId == HoopTable::kUserHoopB) {
        width = int(float(page.userHoop.nWidthMM) * (s / 1000.0f));
        height = int(float(page.userHoop.nHeightMM) * (s / 1000.0f));
    } else if (const HoopRecord* hoop = HoopTable::Find(page.sheetId)) {
        width = int(float(hoop->width) * (s / 360.0f));
        height = int(float(hoop->height) * (s / 360.0f));
    }
    if (page.rotate && Rotatable(page))
        std::swap(width, height);
    return CRect(w / 2 - width / 2, h / 2 - height / 2, width / 2 + w / 2, height / 2 + h / 2);
}

std::array<CPoint, 8> OctagonPoints(const CPagePreviewSettings& page, const CRect& area) {
    std::array<CPoint, 8> points{};
    const int w = area.Width(), h = area.Height();
    const double scale = double(float(std::min(w, h)) * 0.95f) / 3600.0;
    const CPoint* outline = CWrkSheet::GetOctagonOutline(page.sheetId);
    // Outline points lie around (1000, 1000). Truncating the distance from there, not the
    // coordinate, keeps both halves symmetric: x = 100 in a 200 pixel square gives 100 - 47 = 53.
    // With no outline the points stay at zero.
    for (size_t i = 0; i < points.size() && outline; ++i)
        points[i] = CPoint(w / 2 - int(std::trunc((1000 - outline[i].x) * scale)),
                           h / 2 - int(std::trunc((1000 - outline[i].y) * scale)));
    return points;
}

CRect CustomPageRect(const CPagePreviewSettings& page, const CRect& area) {
    const float u = CustomScale(area);
    const float width = CustomSide(page.customWidth, page.inches);
    const float height = CustomSide(page.customHeight, page.inches);
    const float w = float(area.Width()), h = float(area.Height());
    return CRect(int(w / 2 - width * u / 2), int(h / 2 - height * u / 2), int(w / 2 + width * u / 2),
                 int(h / 2 + height * u / 2));
}

// A hooping counts 10 mm less than the hoop's table size, and neighbours share the overlap. With a
// 100 mm hoop and an overlap of 10, column 2 starts 80 mm right of column 1.
CRect PartialHoopRect(const CPagePreviewSettings& page, const CRect& area, int column, int row) {
    const HoopRecord* hoop = HoopTable::Find(page.partialHoopId);
    if (!hoop)
        return CRect();
    const float u = CustomScale(area);
    const float t = float(hoop->width - 10), t2 = float(hoop->height - 10), o = OverlapMM(page);
    const CRect pageRect = CustomPageRect(page, area);
    const int left = int(float(pageRect.left) + float(column - 1) * t * u - float(column - 1) * o * u);
    const int top = int(float(pageRect.top) + float(row - 1) * t2 * u - float(row - 1) * o * u);
    return CRect(left, top, left + int(t * u), top + int(t2 * u));
}

std::vector<CRect> PartialHoopRects(const CPagePreviewSettings& page, const CRect& area) {
    std::vector<CRect> rects;
    const HoopRecord* hoop = HoopTable::Find(page.partialHoopId);
    if (!hoop)
        return rects;
    const float t = float(hoop->width - 10), t2 = float(hoop->height - 10), o = OverlapMM(page);
    const float width = CustomSide(page.customWidth, page.inches);
    const float height = CustomSide(page.customHeight, page.inches);
    // A hooping no larger than the overlap would never advance.
    if (t <= o || t2 <= o)
        return rects;
    // The left side is what the earlier columns already cover, so another is added while that
    // falls short of the page. For a 200 mm page, hoopings of 90 and an overlap of 10 it runs 10,
    // 90, 170, 250: three columns. Rows go the same way.
    for (int c = 1; (t - o) * float(c - 1) + o < width; ++c)
        for (int r = 1; (t2 - o) * float(r - 1) + o < height; ++r)
            rects.push_back(PartialHoopRect(page, area, c, r));
    return rects;
}

// Picks an index that neither page colour uses. The pair 13 and 2 has to be tested first, or the
// second test would return 2, which is taken.
int TileColor(int bkColor, int pgColor) {
    if ((bkColor == 13 && pgColor == 2) || (bkColor == 2 && pgColor == 13))
        return 14;
    if (bkColor == 13 || pgColor == 13)
        return 2;
    return 13;
}

// Expects the left and top inside the area. A side beyond the right or bottom is left out and the
// lines leading to it stop at the edge, so the hooping looks open there.
void DrawClippedFrame(CDC* dc, const CRect& rect, const CRect& area) {
    const int w = area.Width(), h = area.Height();
    dc->MoveTo(rect.left, rect.top);
    if (rect.right < w) {
        dc->LineTo(rect.right, rect.top);
        if (rect.bottom < h) {
            dc->LineTo(rect.right, rect.bottom);
            dc->LineTo(rect.left, rect.bottom);
            dc->LineTo(rect.left, rect.top);
        } else {
            dc->LineTo(rect.right, h - 1);
            dc->MoveTo(rect.left, rect.top);
            dc->LineTo(rect.left, h - 1);
        }
    } else {
        dc->LineTo(w - 1, rect.top);
        dc->MoveTo(rect.left, rect.top);
        if (rect.bottom < h) {
            dc->LineTo(rect.left, rect.bottom);
            dc->LineTo(w - 1, rect.bottom);
        } else {
            dc->LineTo(rect.left, h - 1);
        }
    }
}

void Draw(CDC* dc, const CPagePreviewSettings& page, const CRect& area) {
    const CRect client(0, 0, area.Width(), area.Height());
    dc->FillSolidRect(&client, PALETTEINDEX(WORD(page.bkColor)));
    // RestoreDC must run before brush and pen go out of scope, as a GDI object should not be
    // deleted while selected; the custom branch therefore restores before its own return.
    const int saved = dc->SaveDC();
    dc->SelectStockObject(page.bkColor == 0 && page.pgColor == 0 ? WHITE_PEN : BLACK_PEN);
    CBrush brush(PALETTEINDEX(WORD(page.pgColor)));
    dc->SelectObject(&brush);
    if (page.custom) {
        const CRect rect = CustomPageRect(page, area);
        dc->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
        CPen pen(PS_SOLID, 1, PALETTEINDEX(WORD(TileColor(page.bkColor, page.pgColor))));
        dc->SelectObject(&pen);
        dc->SelectStockObject(HOLLOW_BRUSH);
        for (const CRect& tile : PartialHoopRects(page, area))
            DrawClippedFrame(dc, tile, area);
        dc->RestoreDC(saved);
        return;
    }
    if (IsOctagon(page)) {
        const std::array<CPoint, 8> points = OctagonPoints(page, area);
        dc->Polygon(points.data(), int(points.size()));
    } else {
        const CRect rect = HoopRect(page, area);
        dc->Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    }
    // The picture is centred at its own pixel size and not scaled, unlike the shape below it. If
    // it can't be loaded, the plain shape remains.
    if (const UINT id = HoopFramePicture(page)) {
        CBitmap picture;
        if (picture.LoadBitmap(id)) {
            BITMAP info{};
            picture.GetBitmap(&info);
            CDC memory;
            memory.CreateCompatibleDC(dc);
            CBitmap* old = memory.SelectObject(&picture);
            dc->TransparentBlt((area.Width() - info.bmWidth) / 2, (area.Height() - info.bmHeight) / 2, info.bmWidth,
                               info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight, HoopFrameSeeThrough);
            memory.SelectObject(old);
        }
    }
    dc->RestoreDC(saved);
}

// Hoops 3 and 2 are tested before the family, so their own pictures win. A rotate flag on a hoop
// that can't turn still gives the upright picture, which matches HoopRect.
UINT HoopFramePicture(const CPagePreviewSettings& page) {
    if (page.custom || page.sheetId == HoopTable::kUserHoopA || page.sheetId == HoopTable::kUserHoopB)
        return 0;
    const bool turned = page.rotate && Rotatable(page);
    if (page.sheetId == 3)
        return turned ? 2007 : 2006;
    if (page.sheetId == 2)
        return turned ? 2005 : 2004;
    if (HoopTable::Contains(HoopTable::FamilyB, page.sheetId))
        return turned ? 2009 : 2008;
    return turned ? 2001 : 2000;
}

} // namespace PagePreview
