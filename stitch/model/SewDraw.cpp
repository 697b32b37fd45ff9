// Drawing of whole stitch lists and the tubular hoop test, which uses the platform's regions.
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Rgn.h"

#include "platform/gdi/objects/Bitmap.h"

#include <algorithm>
#include <optional>

namespace {

// The printer's page unit: GDI+ document units are 1/300 inch.
constexpr float documentUnitsPerInch = 300.0f;
// The side of the squares in which the shaded look is drawn on the screen.
constexpr int shadedTile = 512;

int ShadedTileIndex(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The shaded threads on the screen, drawn square by square in a picture of their own that sits
// on a grid fixed to the design: the shading's floating-point arithmetic then sees the same
// numbers for every square whatever the scroll position, so that a picture moved by whole pixels
// with only the band that came into sight drawn is the picture a redraw of everything makes.
// false when the squares cannot be made or filled (a printer, a context without pixels to read):
// the caller draws directly then.
template <class DrawSegs>
bool DrawShadedInSquares(CDC* dc, DrawSegs draw) {
    CRect clip;
    const int type = dc->GetClipBox(&clip);
    if (type == ERROR)
        return false;
    if (type == NULLREGION)
        return true;
    CDC square;
    CBitmap pixels;
    if (dc->IsPrinting() || !square.CreateCompatibleDC(dc) ||
        !pixels.CreateCompatibleBitmap(dc, shadedTile, shadedTile))
        return false;
    CBitmap* old = square.SelectObject(&pixels);
    const CPoint windowOrg = dc->GetWindowOrg(), viewportOrg = dc->GetViewportOrg();
    const CSize windowExt = dc->GetWindowExt(), viewportExt = dc->GetViewportExt();
    // The clip box in device pixels, a pixel wider for the rounding of its units.
    dc->LPtoDP(&clip);
    clip.NormalizeRect();
    clip.InflateRect(2, 2);
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    const int firstColumn = ShadedTileIndex(clip.left - viewportOrg.x, shadedTile);
    const int lastColumn = ShadedTileIndex(clip.right - 1 - viewportOrg.x, shadedTile);
    const int firstRow = ShadedTileIndex(clip.top - viewportOrg.y, shadedTile);
    const int lastRow = ShadedTileIndex(clip.bottom - 1 - viewportOrg.y, shadedTile);
    bool drawn = true;
    for (int row = firstRow; row <= lastRow && drawn; ++row)
        for (int column = firstColumn; column <= lastColumn && drawn; ++column) {
            const CPoint corner(viewportOrg.x + column * shadedTile, viewportOrg.y + row * shadedTile);
            CRect part(corner.x, corner.y, corner.x + shadedTile, corner.y + shadedTile);
            if (!part.IntersectRect(part, clip))
                continue;
            // What lies under the threads, then the threads in the square's own mapping.
            square.SetMapMode(MM_TEXT);
            square.SetWindowOrg(0, 0);
            square.SetViewportOrg(0, 0);
            square.SelectClipRgn(nullptr);
            if (!square.BitBlt(part.left - corner.x, part.top - corner.y, part.Width(), part.Height(), dc,
                               part.left, part.top, SRCCOPY)) {
                drawn = false;
                break;
            }
            square.SetMapMode(MM_ANISOTROPIC);
            square.SetWindowOrg(windowOrg);
            square.SetWindowExt(windowExt);
            square.SetViewportExt(viewportExt);
            square.SetViewportOrg(-column * shadedTile, -row * shadedTile);
            // The square is never clipped (a clip moves the pixels of the lines it cuts): the
            // threads beyond the part wanted are passed over instead, which leaves its pixels.
            CRect sight(part.left - corner.x, part.top - corner.y, part.right - corner.x, part.bottom - corner.y);
            square.DPtoLP(&sight);
            sight.NormalizeRect();
            draw(&square, &sight);
            square.SetMapMode(MM_TEXT);
            square.SetWindowOrg(0, 0);
            square.SetViewportOrg(0, 0);
            dc->BitBlt(part.left, part.top, part.Width(), part.Height(), &square, part.left - corner.x,
                       part.top - corner.y, SRCCOPY);
        }
    dc->RestoreDC(saved);
    square.SelectObject(old);
    return drawn;
}

} // namespace

void CSew::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int bRealistic, float width,
                int contrast, int brightness, int bPrinting, int cutworkMode) const {
    if (!bRealistic) {
        // Zoomed in, the lines are long and spread over more pixels than the cache holds.
        const CDrawBatch batch(dc);
        for (const auto& seg : Segs())
            seg->Draw(dc, bShowFeeds, bShowPoints, bGrey, colData, cutworkMode);
        return;
    }
    if (bPrinting) {
        Gdiplus::Graphics graphics(dc->m_hDC);
        graphics.SetPageUnit(Gdiplus::UnitDocument);
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        graphics.SetPageScale(dpi > 0 ? documentUnitsPerInch / float(dpi) : 1.0f);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        for (const auto& seg : Segs())
            seg->DrawReal(&graphics, dc, bShowFeeds, bShowPoints, bGrey, colData, width, contrast, brightness,
                          cutworkMode);
        return;
    }
    const auto drawOn = [&](CDC* target, const CRect* sight) {
        Gdiplus::Graphics on(target->m_hDC);
        on.SetPageUnit(Gdiplus::UnitDisplay);
        on.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        for (const auto& seg : Segs())
            seg->DrawReal(&on, target, bShowFeeds, bShowPoints, bGrey, colData, width, contrast, brightness,
                          cutworkMode, sight);
    };
    if (!DrawShadedInSquares(dc, drawOn))
        drawOn(dc, nullptr);
}

void CSew::Draw(CDC* dc, int x, int y, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData,
                int bRealistic) const {
    if (Segs().empty())
        return;
    Gdiplus::Graphics graphics(dc->m_hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    const std::optional<CDrawBatch> batch = bRealistic ? std::nullopt : std::make_optional<CDrawBatch>(dc);
    auto draw = [&](const CSewSeg& seg) {
        if (bRealistic)
            seg.DrawReal(&graphics, dc, bShowFeeds, bShowPoints, bGrey, colData, 0.0f, 0, 0, 0);
        else
            seg.Draw(dc, bShowFeeds, bShowPoints, bGrey, colData, 0);
    };
    const CSewSeg& first = *Segs().front();
    const CPoint entry = first.GetStartPoint();
    if (entry != CPoint(x, y)) {
        CPoints jump;
        jump.Add(x, y);
        jump.Add(entry);
        draw(CSewSeg(SewSegFeed, first.GetColor(), jump, 1));
    }
    for (const auto& seg : Segs())
        draw(*seg);
}

int CSew::InsideOctagon(const CPoint* corners, bool skipFirst) const {
    POINT octagon[8];
    for (int i = 0; i < 8; ++i)
        octagon[i] = corners[i];
    CRgn region;
    if (!region.CreatePolygonRgn(octagon, 8, ALTERNATE))
        return 0;
    for (size_t s = 0; s < Segs().size(); ++s) {
        const CPoints& points = Segs()[s]->GetRep()->m_Points;
        for (int i = s == 0 && skipFirst ? 1 : 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            if (!region.PtInRegion(p))
                return 0;
        }
    }
    return 1;
}

int CSew::ComputeMaskRectForTubular(const CRect& hoop, int bDesignBox, const CPoint* corners, CRect* out) const {
    if (!ComputeMaskRect(hoop, bDesignBox, out))
        return 0;
    return InsideOctagon(corners, false);
}

int CSew::ComputeMaskRectForTubular(const CPoint* corners) const { return InsideOctagon(corners, true); }
