// Drawing of whole stitch lists and the tubular hoop test, which uses the platform's regions.
#include "stitch/model/Sew.h"
#include "stitch/model/internal/DrawTools.h"

#include "charts/ColData.h"
#include "makerlibs/truerender/ThreadContext.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The printer's page unit: GDI+ document units are 1/300 inch.
constexpr float documentUnitsPerInch = 300.0f;
// The pieces in which the shaded look is drawn on the screen: wide, and of fewer rows than the
// painter spreads one line's filling over its threads for (waking them costs more than it saves).
constexpr int shadedTileWidth = 2048;
constexpr int shadedTileHeight = 90;

int ShadedTileIndex(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The shaded threads on the screen, drawn piece by piece in a picture of their own that sits on
// a grid fixed to the design: the shading's floating-point arithmetic then sees the same numbers
// for every piece whatever the scroll position, so that a picture moved by whole pixels
// with only the band that came into sight drawn is the picture a redraw of everything makes.
// false when the pieces cannot be made or filled (a printer, a context without pixels to read):
// the caller draws directly then.
template <class DrawSegs>
bool DrawShadedInPieces(CDC* dc, DrawSegs draw) {
    CRect clip;
    const int type = dc->GetClipBox(&clip);
    if (type == ERROR)
        return false;
    if (type == NULLREGION)
        return true;
    CDC piece;
    CBitmap pixels;
    if (dc->IsPrinting() || !piece.CreateCompatibleDC(dc) ||
        !pixels.CreateCompatibleBitmap(dc, shadedTileWidth, shadedTileHeight))
        return false;
    CBitmap* old = piece.SelectObject(&pixels);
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
    const int firstColumn = ShadedTileIndex(clip.left - viewportOrg.x, shadedTileWidth);
    const int lastColumn = ShadedTileIndex(clip.right - 1 - viewportOrg.x, shadedTileWidth);
    const int firstRow = ShadedTileIndex(clip.top - viewportOrg.y, shadedTileHeight);
    const int lastRow = ShadedTileIndex(clip.bottom - 1 - viewportOrg.y, shadedTileHeight);
    bool drawn = true;
    for (int row = firstRow; row <= lastRow && drawn; ++row)
        for (int column = firstColumn; column <= lastColumn && drawn; ++column) {
            const CPoint corner(viewportOrg.x + column * shadedTileWidth, viewportOrg.y + row * shadedTileHeight);
            CRect part(corner.x, corner.y, corner.x + shadedTileWidth, corner.y + shadedTileHeight);
            if (!part.IntersectRect(part, clip))
                continue;
            // What lies under the threads, then the threads in the piece's own mapping.
            piece.SetMapMode(MM_TEXT);
            piece.SetWindowOrg(0, 0);
            piece.SetViewportOrg(0, 0);
            piece.SelectClipRgn(nullptr);
            if (!piece.BitBlt(part.left - corner.x, part.top - corner.y, part.Width(), part.Height(), dc,
                               part.left, part.top, SRCCOPY)) {
                drawn = false;
                break;
            }
            piece.SetMapMode(MM_ANISOTROPIC);
            piece.SetWindowOrg(windowOrg);
            piece.SetWindowExt(windowExt);
            piece.SetViewportExt(viewportExt);
            piece.SetViewportOrg(-column * shadedTileWidth, -row * shadedTileHeight);
            // The piece is never clipped (a clip moves the pixels of the lines it cuts): the
            // threads beyond the part wanted are passed over instead, which leaves its pixels.
            CRect sight(part.left - corner.x, part.top - corner.y, part.right - corner.x, part.bottom - corner.y);
            piece.DPtoLP(&sight);
            sight.NormalizeRect();
            draw(&piece, &sight);
            piece.SetMapMode(MM_TEXT);
            piece.SetWindowOrg(0, 0);
            piece.SetViewportOrg(0, 0);
            dc->BitBlt(part.left, part.top, part.Width(), part.Height(), &piece, part.left - corner.x,
                       part.top - corner.y, SRCCOPY);
        }
    dc->RestoreDC(saved);
    piece.SelectObject(old);
    return drawn;
}

} // namespace

void CSew::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int bRealistic, float width,
                int contrast, int brightness, int bPrinting, int cutworkMode) const {
    if (!bRealistic) {
        // Zoomed in, the lines are long and spread over more pixels than the cache holds.
        if (Segs().empty())
            return;
        const CDrawBatch batch(dc);
        const DrawTools::CClipSight sight(dc);
        // The segments that leave no pixel are passed over by their sights alone. The pen moves
        // they would make are made before the next segment drawn, the last of them only: the
        // pen stands where it would after each drawing.
        const std::vector<CSewSegSight>& sights = Sights();
        const std::vector<std::unique_ptr<CSewSeg>>& segs = Segs();
        // Needle lines without marks are drawn with a pen of their colour made once for the
        // list and left selected from one segment to the next; the context's own pen is selected
        // again at the end (the pens live longer than the selection).
        std::vector<std::pair<COLORREF, std::unique_ptr<CPen>>> linePens;
        const CPen* selected = nullptr;
        DrawTools::CSelection selection(dc);
        const auto linePen = [&](COLORREF color) -> CPen* {
            for (auto& [made, pen] : linePens)
                if (made == color)
                    return pen.get();
            auto pen = std::make_unique<CPen>();
            if (!pen->CreatePen(PS_SOLID, 0, color))
                return nullptr;
            return linePens.emplace_back(color, std::move(pen)).second.get();
        };
        // The segments not passed over, found first by their sights alone: what each of them
        // reads lies in parts of memory of their own (the segment, its representation, its
        // point list, the list's runs), each found through the one before. It is asked for
        // a level at a time a few segments ahead, so that its loads overlap the drawing of
        // the segments before instead of waiting one after another.
        std::vector<size_t> near;
        for (size_t i = 0; i < segs.size(); ++i) {
            bool movesPen = false;
            if (!CSewSeg::PassedOver(sights[i], bShowFeeds, bShowPoints, sight, &movesPen))
                near.push_back(i);
        }
        const auto ahead = [&](size_t k) {
            if (k + 4 < near.size())
                __builtin_prefetch(segs[near[k + 4]].get());
            if (k + 3 < near.size())
                __builtin_prefetch(segs[near[k + 3]]->GetRep());
            if (k + 2 < near.size())
                segs[near[k + 2]]->GetRep()->m_Points.PrefetchRep();
            if (k + 1 < near.size())
                segs[near[k + 1]]->GetRep()->m_Points.PrefetchPoints();
        };
        for (size_t k = 0; k < 4 && k < near.size(); ++k)
            __builtin_prefetch(segs[near[k]].get());
        size_t reached = 0; // of near
        const POINT* pen = nullptr;
        for (size_t i = 0; i < segs.size(); ++i) {
            bool movesPen = false;
            if (reached < near.size() && near[reached] == i)
                ahead(reached++);
            else if (CSewSeg::PassedOver(sights[i], bShowFeeds, bShowPoints, sight, &movesPen)) {
                if (movesPen)
                    pen = &sights[i].last;
                continue;
            }
            if (!bShowPoints && sights[i].type == SewSegStitch) {
                if (!segs[i]->LinesReachSight(sight, sights[i])) {
                    pen = &sights[i].last;
                    continue;
                }
                CPen* lines = linePen(DrawTools::ThreadColor(colData, sights[i].color, bGrey));
                if (!lines)
                    continue;
                if (pen)
                    dc->MoveTo(*pen);
                pen = nullptr;
                if (lines != selected)
                    selection.Select(lines);
                selected = lines;
                segs[i]->DrawLinesWithSelectedPen(dc, sight);
                continue;
            }
            if (pen)
                dc->MoveTo(*pen);
            pen = nullptr;
            segs[i]->Draw(dc, bShowFeeds, bShowPoints, bGrey, colData, cutworkMode, sight, sights[i]);
        }
        if (pen)
            dc->MoveTo(*pen);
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
    // The segments that may leave a pixel in the clip box, found once for all the pieces: a
    // thread reaches its width and a few pixels' rounding beyond its needle points (the shaded
    // look itself passes over each thread out of sight more closely).
    std::vector<const CSewSeg*> near;
    CRect clip;
    const int clipType = dc->GetClipBox(&clip);
    const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
    const bool bounded = clipType != ERROR && viewport.cx != 0 && viewport.cy != 0;
    if (bounded) {
        clip.NormalizeRect();
        const std::int64_t reach = std::int64_t(std::min(std::max(width, 0.0f), 1.0e6f)) + 4;
        const std::int64_t mx = std::abs(std::int64_t(window.cx)) / std::abs(std::int64_t(viewport.cx)) + 2;
        const std::int64_t my = std::abs(std::int64_t(window.cy)) / std::abs(std::int64_t(viewport.cy)) + 2;
        const std::int64_t left = clip.left - reach - 2 * mx, right = clip.right + reach + 2 * mx;
        const std::int64_t top = clip.top - reach - 2 * my, bottom = clip.bottom + reach + 2 * my;
        for (const auto& seg : Segs()) {
            const CSewSegRep& rep = *seg->GetRep();
            if (rep.m_Type != SewSegStitch)
                continue;
            LONG l = 0, t = 0, r = 0, b = 0;
            if (!rep.m_Points.GetBounds(&l, &t, &r, &b))
                continue;
            if (DrawTools::IsCutworkNeedle(rep.m_nColor) || (r >= left && l <= right && b >= top && t <= bottom))
                near.push_back(seg.get());
        }
    }
    // The threads go to the one drawing together, in their order; the cutwork needles' marks,
    // which are no thread, are drawn between them in theirs.
    std::vector<Truerender::ThreadSegment> threads;
    std::vector<std::vector<POINT>> threadPoints;
    const auto drawOn = [&](CDC* target, const CRect* sight) {
        Gdiplus::Graphics on(target->m_hDC);
        on.SetPageUnit(Gdiplus::UnitDisplay);
        on.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        threads.clear();
        const auto flush = [&] {
            if (!threads.empty() &&
                !Truerender::DrawSegmentsOnContext(target, threads.data(), int(threads.size()), double(width)))
                return false;
            threads.clear();
            return true;
        };
        bool ok = true;
        std::size_t next = 0;
        const auto drawSeg = [&](const CSewSeg& seg) {
            const CSewSegRep& rep = *seg.GetRep();
            if (rep.m_Type != SewSegStitch || rep.m_Points.GetSize() == 0)
                return;
            if (DrawTools::IsCutworkNeedle(rep.m_nColor)) {
                ok = ok && flush();
                seg.DrawReal(&on, target, bShowFeeds, bShowPoints, bGrey, colData, width, contrast, brightness,
                             cutworkMode, sight);
                return;
            }
            if (next >= threadPoints.size())
                threadPoints.emplace_back();
            std::vector<POINT>& p = threadPoints[next++];
            p.resize(std::size_t(rep.m_Points.GetSize()));
            const DWORD* packed = rep.m_Points.GetPacked();
            for (std::size_t i = 0; i < p.size(); ++i)
                CPoints::Unpack(packed[i], &p[i].x, &p[i].y);
            int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
            CColData::GetTruerenderColor(DrawTools::ThreadColor(colData, rep.m_nColor, bGrey) & 0x00FFFFFF, brightness,
                                         contrast, r, g, b, r2, g2, b2);
            threads.push_back({p.data(), int(p.size()), RGB(r, g, b), RGB(r2, g2, b2)});
        };
        if (bounded) {
            for (const CSewSeg* seg : near)
                drawSeg(*seg);
        } else {
            for (const auto& seg : Segs())
                drawSeg(*seg);
        }
        ok = ok && flush();
        // A context without pixels to read: each segment through the drawing layer.
        if (!ok) {
            const auto drawDirect = [&](const CSewSeg& seg) {
                seg.DrawReal(&on, nullptr, bShowFeeds, bShowPoints, bGrey, colData, width, contrast, brightness,
                             cutworkMode, sight);
            };
            if (bounded)
                for (const CSewSeg* seg : near)
                    drawDirect(*seg);
            else
                for (const auto& seg : Segs())
                    drawDirect(*seg);
        }
        next = 0;
    };
    if (!DrawShadedInPieces(dc, drawOn))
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
