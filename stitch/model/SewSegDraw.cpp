// Drawing of stitch segments: plain lines and marks through the device context, the shaded
// thread look through the GDI+ subset, and clip regions of satin columns.
#include "stitch/model/SewSeg.h"

#include "charts/ColData.h"
#include "geometry/LLine.h"
#include "stitch/model/internal/DrawTools.h"
#include "stitch/model/internal/SatinQuads.h"

#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <vector>

namespace {

// Needle lines this far outside the clip box are still drawn: marks and pen widths reach over.
constexpr int clipMargin = 25;
// From this many device pixels for a 3-unit square on, needle marks are drawn 2 units wide.
constexpr int fineMarkPixels = 10;

std::vector<POINT> PointsOf(const CPoints& points) {
    std::vector<POINT> out(size_t(points.GetSize()));
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        out[size_t(i)] = p;
    }
    return out;
}

Gdiplus::Color Opaque(int r, int g, int b) {
    return Gdiplus::Color(BYTE(r), BYTE(g), BYTE(b));
}

} // namespace

int CSewSeg::IsInClipRegion(const CRect& clip, const CLLine& line) {
    CRect box(line.m_ptStart.x, line.m_ptStart.y, line.m_ptEnd.x, line.m_ptEnd.y);
    box.NormalizeRect();
    CRect area(clip);
    area.NormalizeRect();
    if (box.IsRectEmpty()) {
        return box.right >= area.left && area.right >= box.left && box.bottom >= area.top &&
               area.bottom >= box.top;
    }
    CRect common;
    return common.IntersectRect(box, area);
}

void CSewSeg::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode) const {
    const CPoints& points = m_rep->m_Points;
    const int n = points.GetSize();
    const UINT id = GetColor();
    const COLORREF color = DrawTools::ThreadColor(colData, id, bGrey);
    const bool cutwork = DrawTools::IsCutworkNeedle(id);
    CRect clip;
    dc->GetClipBox(&clip);
    clip.InflateRect(clipMargin, clipMargin);

    switch (GetType()) {
    case SewSegStitch: {
        if (n == 0)
            return;
        const std::vector<POINT> p = PointsOf(points);
        if (!bShowPoints) {
            CPen pen;
            if (!pen.CreatePen(PS_SOLID, 0, color))
                return;
            DrawTools::CSelection selection(dc);
            selection.Select(&pen);
            dc->MoveTo(p[0]);
            for (int i = 1; i < n; ++i)
                dc->LineTo(p[size_t(i)]);
            return;
        }
        if (cutwork) {
            if (cutworkMode == 0) {
                const LOGBRUSH look{BS_SOLID, color, 0};
                CPen pen;
                CBrush brush;
                if (!pen.CreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 6, &look) ||
                    !brush.CreateSolidBrush(color))
                    return;
                DrawTools::CSelection selection(dc);
                selection.Select(&pen);
                selection.Select(&brush);
                dc->Polyline(p.data(), n);
                return;
            }
            CPen pen;
            if (!pen.CreatePen(PS_SOLID, 0, color))
                return;
            DrawTools::CSelection selection(dc);
            selection.Select(&pen);
            for (const POINT& needle : p) {
                CPoint a, b;
                DrawTools::BladeMark(id, needle, cutworkMode != 1, &a, &b);
                if (IsInClipRegion(clip, CLLine(a, b))) {
                    dc->MoveTo(a);
                    dc->LineTo(b);
                }
            }
            return;
        }
        CPen pen;
        CBrush brush;
        DrawTools::CSelection selection(dc);
        if (!DrawTools::SelectSolid(&selection, &pen, &brush, color))
            return;
        // Marks keep a constant look on screen: thinner once a needle's square grows large.
        CRect probe(p[0].x - 1, p[0].y - 1, p[0].x + 2, p[0].y + 2);
        dc->LPtoDP(&probe);
        const int reach = std::abs(probe.Width()) >= fineMarkPixels ? 1 : 2;
        auto mark = [&](const POINT& q) {
            const CRect square(q.x - 1, q.y - 1, q.x + reach, q.y + reach);
            dc->FillRect(&square, &brush);
        };
        mark(p[0]);
        bool drawnBefore = false;
        for (int i = 1; i < n; ++i) {
            const CPoint from = p[size_t(i) - 1], to = p[size_t(i)];
            if (!IsInClipRegion(clip, CLLine(from, to))) {
                drawnBefore = false;
                continue;
            }
            if (!drawnBefore)
                dc->MoveTo(from);
            dc->LineTo(to);
            mark(to);
            drawnBefore = true;
        }
        return;
    }
    case SewSegFeed: {
        if (!bShowFeeds || cutwork || n == 0)
            return;
        CPen pen;
        if (!pen.CreatePen(PS_DASHDOT, 0, color))
            return;
        DrawTools::CSelection selection(dc);
        selection.Select(&pen);
        const std::vector<POINT> p = PointsOf(points);
        dc->Polyline(p.data(), n);
        return;
    }
    case SewSegSatin11:
    case SewSegSatin12:
    case SewSegSatin21:
    case SewSegSatin22: {
        if (n <= 2)
            return;
        CPen pen;
        CBrush brush;
        DrawTools::CSelection selection(dc);
        if (!DrawTools::SelectSolid(&selection, &pen, &brush, color))
            return;
        SatinQuads::Each(points, [&](const CPoint* q) {
            const POINT quad[4] = {q[0], q[1], q[2], q[3]};
            dc->Polygon(quad, 4);
        });
        return;
    }
    }
}

void CSewSeg::DrawReal(Gdiplus::Graphics* graphics, CDC*, int, int, int bGrey, CColData* colData, float width,
                       int contrast, int brightness, int cutworkMode) const {
    const CPoints& points = m_rep->m_Points;
    const int n = points.GetSize();
    if (GetType() != SewSegStitch || n == 0)
        return;
    const UINT id = GetColor();
    int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
    CColData::GetTruerenderColor(DrawTools::ThreadColor(colData, id, bGrey) & 0x00FFFFFF, brightness, contrast, r, g,
                                 b, r2, g2, b2);
    const Gdiplus::Color light = Opaque(r, g, b), dark = Opaque(r2, g2, b2);
    const std::vector<POINT> p = PointsOf(points);

    if (!DrawTools::IsCutworkNeedle(id)) {
        Gdiplus::Pen pen(light, width);
        for (int i = 1; i < n; ++i) {
            const POINT from = p[size_t(i) - 1], to = p[size_t(i)];
            if (from.x == to.x && from.y == to.y)
                continue; // a gradient needs a direction; a flat-capped dot shows nothing anyway
            Gdiplus::LinearGradientBrush shade(Gdiplus::Point(from.x, from.y), Gdiplus::Point(to.x, to.y), dark,
                                               light);
            shade.SetBlendBellShape(0.45f, 1.0f);
            pen.SetBrush(&shade);
            graphics->DrawLine(&pen, INT(from.x), INT(from.y), INT(to.x), INT(to.y));
        }
        return;
    }
    if (cutworkMode != 0) {
        Gdiplus::Pen pen(light, 0.0f);
        for (const POINT& needle : p) {
            CPoint a, e;
            DrawTools::BladeMark(id, needle, cutworkMode != 1, &a, &e);
            graphics->DrawLine(&pen, INT(a.x), INT(a.y), INT(e.x), INT(e.y));
        }
        return;
    }
    Gdiplus::Pen pen(light, 6.0f);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetDashStyle(Gdiplus::DashStyleDashDot);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    Gdiplus::GraphicsPath path;
    std::vector<Gdiplus::Point> line;
    line.reserve(p.size());
    for (const POINT& q : p)
        line.emplace_back(q.x, q.y);
    path.AddLines(line.data(), INT(line.size()));
    graphics->DrawPath(&pen, &path);
}

void CSewSeg::SetClipRegion(CDC* dc) const {
    const CPoints& points = m_rep->m_Points;
    if (GetType() < SewSegSatin11 || GetType() > SewSegSatin22 || points.GetSize() < 3)
        return;
    SatinQuads::Each(points, [&](const CPoint* q) {
        POINT quad[4] = {q[0], q[1], q[2], q[3]};
        dc->LPtoDP(quad, 4);
        CRgn region;
        if (region.CreatePolygonRgn(quad, 4, WINDING))
            dc->SelectClipRgn(&region, RGN_OR);
    });
}
