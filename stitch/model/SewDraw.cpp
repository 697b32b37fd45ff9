// Drawing of whole stitch lists and the tubular hoop test, which uses the platform's regions.
#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Rgn.h"

#include <optional>

namespace {

// The printer's page unit: GDI+ document units are 1/300 inch.
constexpr float documentUnitsPerInch = 300.0f;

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
    Gdiplus::Graphics graphics(dc->m_hDC);
    if (bPrinting) {
        graphics.SetPageUnit(Gdiplus::UnitDocument);
        const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
        graphics.SetPageScale(dpi > 0 ? documentUnitsPerInch / float(dpi) : 1.0f);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    } else {
        graphics.SetPageUnit(Gdiplus::UnitDisplay);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    }
    for (const auto& seg : Segs())
        seg->DrawReal(&graphics, dc, bShowFeeds, bShowPoints, bGrey, colData, width, contrast, brightness, cutworkMode);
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
