// Drawing of stitch segments: plain lines and marks through the device context, the shaded
// thread look through the GDI+ subset, and clip regions of satin columns.
#include "stitch/model/SewSeg.h"

#include "makerlibs/truerender/ThreadContext.h"

#include "charts/ColData.h"
#include "geometry/LLine.h"
#include "stitch/model/internal/DrawTools.h"
#include "stitch/model/internal/SatinQuads.h"

#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Needle lines this far outside the clip box are still drawn: marks and pen widths reach over.
constexpr int clipMargin = 25;
// From this many device pixels for a 3-unit square on, needle marks are drawn 2 units wide.
constexpr int fineMarkPixels = 10;

std::vector<POINT> PointsOf(const CPoints& points) {
    std::vector<POINT> out(size_t(points.GetSize()));
    const DWORD* packed = points.GetPacked();
    for (size_t i = 0; i < out.size(); ++i)
        CPoints::Unpack(packed[i], &out[i].x, &out[i].y);
    return out;
}

// The least and greatest coordinates of a segment's needle points, which the list keeps once
// known (a segment out of sight is passed over without reading its points).
struct NeedleBox {
    LONG left, top, right, bottom;
};

NeedleBox NeedleBoxOf(const CPoints& points) {
    NeedleBox box{0, 0, 0, 0};
    points.GetBounds(&box.left, &box.top, &box.right, &box.bottom);
    return box;
}

// Whether one-pixel lines between points of the box can leave no pixel in the clip. The clip
// box comes back from device pixels rounded to units; beyond it by more than a pixel's worth of
// units, a point maps outside the clip whatever the rounding did.
bool LinesOutOfSight(const CRect& clip, CSize window, CSize viewport, const NeedleBox& box) {
    if (viewport.cx == 0 || viewport.cy == 0)
        return false;
    const std::int64_t mx = std::abs(std::int64_t(window.cx)) / std::abs(std::int64_t(viewport.cx)) + 2;
    const std::int64_t my = std::abs(std::int64_t(window.cy)) / std::abs(std::int64_t(viewport.cy)) + 2;
    return box.right < clip.left - mx || box.left > clip.right + mx || box.bottom < clip.top - my ||
           box.top > clip.bottom + my;
}

bool LinesOutOfSight(const DrawTools::CClipSight& sight, const NeedleBox& box) {
    if (sight.type == ERROR)
        return false;
    if (sight.type == NULLREGION)
        return true;
    return LinesOutOfSight(sight.clip, sight.window, sight.viewport, box);
}

bool LinesOutOfSight(CDC* dc, const NeedleBox& box, const CRect* sight) {
    if (!sight)
        return LinesOutOfSight(DrawTools::CClipSight(dc), box);
    return LinesOutOfSight(*sight, dc->GetWindowExt(), dc->GetViewportExt(), box);
}

// The rectangle of LinesOutOfSight's rule: the clip box grown by a pixel's worth of units and two
// more, which a line that can leave a pixel in the clip reaches. False when there is no clip box
// to go by.
struct LineSight {
    std::int64_t left, top, right, bottom;
    bool Misses(LONG l, LONG t, LONG r, LONG b) const { return r < left || l > right || b < top || t > bottom; }
};

bool LineSightOf(const DrawTools::CClipSight& given, LineSight* sight) {
    if (given.type == ERROR || given.type == NULLREGION)
        return false;
    const CRect& clip = given.clip;
    const CSize window = given.window, viewport = given.viewport;
    if (viewport.cx == 0 || viewport.cy == 0)
        return false;
    const std::int64_t mx = std::abs(std::int64_t(window.cx)) / std::abs(std::int64_t(viewport.cx)) + 2;
    const std::int64_t my = std::abs(std::int64_t(window.cy)) / std::abs(std::int64_t(viewport.cy)) + 2;
    *sight = LineSight{clip.left - mx, clip.top - my, clip.right + mx, clip.bottom + my};
    return true;
}

// Whether every run of a segment's points lies beyond the sight, as PolylineOfRunsInSight tells
// them: its lines then leave no pixel and only move the pen. False when the list has no runs or
// there is no sight to go by, and at once for a box inside the clip box (every run meets the
// sight then; a fitted design's segments all are, and are not asked more).
bool NoRunInSight(const CPoints& points, const CSewSegSight& seen, const DrawTools::CClipSight& given) {
    const CRect& clip = given.clip;
    if (seen.left >= clip.left && seen.right <= clip.right && seen.top >= clip.top && seen.bottom <= clip.bottom)
        return false;
    LineSight sight;
    if (!LineSightOf(given, &sight))
        return false;
    const std::uint64_t* runs = points.GetRunBoxes();
    if (!runs)
        return false;
    for (int k = 0, count = CPoints::RunCount(points.GetSize()); k < count; ++k) {
        LONG l = 0, t = 0, r = 0, b = 0;
        CPoints::RunBox(runs[k], &l, &t, &r, &b);
        if (!sight.Misses(l, t, r, b))
            return false;
    }
    return true;
}

// A long segment partly in sight drawn as polylines of the stretches of its point runs that may
// reach the sight: the lines of a run wholly beyond one side of it leave no pixel, as
// LinesOutOfSight says of a whole segment, so the picture is the one the whole polyline makes,
// and the pen ends at the last point as after it. False (nothing drawn) when the list has no runs
// or there is no sight to go by.
bool PolylineOfRunsInSight(CDC* dc, const CPoints& points, const DrawTools::CClipSight& given) {
    const std::uint64_t* runs = points.GetRunBoxes();
    LineSight sight;
    if (!runs || !LineSightOf(given, &sight))
        return false;
    const int n = points.GetSize();
    const DWORD* packed = points.GetPacked();
    std::vector<POINT> stretch;
    int from = -1; // the first point of the stretch being gathered
    auto draw = [&](int to) {
        // Read into locals: the points written could alias the captured ones for the compiler.
        const int start = from;
        const DWORD* const words = packed;
        stretch.resize(size_t(to - start + 1));
        POINT* const out = stretch.data();
        for (int i = start; i <= to; ++i)
            CPoints::Unpack(words[i], &out[i - start].x, &out[i - start].y);
        dc->MoveTo(stretch[0]);
        dc->PolylineTo(stretch.data() + 1, to - start);
    };
    const int count = CPoints::RunCount(n);
    for (int k = 0; k < count; ++k) {
        LONG l = 0, t = 0, r = 0, b = 0;
        CPoints::RunBox(runs[k], &l, &t, &r, &b);
        const int first = k * CPoints::kRunPoints;
        if (sight.Misses(l, t, r, b)) {
            if (from >= 0)
                draw(first);
            from = -1;
        } else if (from < 0) {
            from = first;
        }
    }
    if (from >= 0) {
        draw(n - 1);
    } else {
        CPoint last;
        points.GetAt(n - 1, &last);
        dc->MoveTo(last);
    }
    return true;
}

// The needle-line visibility rule against one clip box, normalised once: the rectangles' rules
// without making rectangles, for every needle line of a repaint.
class NeedleLineSight {
public:
    explicit NeedleLineSight(const CRect& clip)
        : m_left(std::min(clip.left, clip.right)), m_top(std::min(clip.top, clip.bottom)),
          m_right(std::max(clip.left, clip.right)), m_bottom(std::max(clip.top, clip.bottom)) {}

    // The sides a point lies strictly beyond: a line between two points beyond one side is out
    // of sight by either rule below, and is known so without them.
    unsigned Beyond(const POINT& p) const {
        return unsigned(p.x < m_left) | unsigned(p.x > m_right) << 1 | unsigned(p.y < m_top) << 2 |
               unsigned(p.y > m_bottom) << 3;
    }
    [[gnu::always_inline]] bool Sees(const POINT& a, const POINT& b) const {
        const LONG left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const LONG top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        if (left == right || top == bottom) // an empty rectangle: a flat line counts on the edge
            return right >= m_left && m_right >= left && bottom >= m_top && m_bottom >= top;
        return std::max(left, m_left) < std::min(right, m_right) &&
               std::max(top, m_top) < std::min(bottom, m_bottom);
    }

private:
    LONG m_left, m_top, m_right, m_bottom;
};

Gdiplus::Color Opaque(int r, int g, int b) {
    return Gdiplus::Color(BYTE(r), BYTE(g), BYTE(b));
}

} // namespace

int CSewSeg::IsInClipRegion(const CRect& clip, const CLLine& line) {
    return NeedleLineSight(clip).Sees(line.m_ptStart, line.m_ptEnd);
}

void CSewSeg::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode) const {
    Draw(dc, bShowFeeds, bShowPoints, bGrey, colData, cutworkMode, DrawTools::CClipSight(dc));
}

bool CSewSeg::LinesReachSight(const DrawTools::CClipSight& sight, const CSewSegSight& seen) const {
    return !NoRunInSight(m_rep->m_Points, seen, sight);
}

void CSewSeg::DrawLinesWithSelectedPen(CDC* dc, const DrawTools::CClipSight& sight) const {
    const CPoints& points = m_rep->m_Points;
    const int n = points.GetSize();
    if (n == 0 || PolylineOfRunsInSight(dc, points, sight))
        return;
    const std::vector<POINT> p = PointsOf(points);
    dc->MoveTo(p[0]);
    if (n > 1)
        dc->PolylineTo(p.data() + 1, n - 1);
}

CSewSegSight CSewSeg::SightOf() const {
    const CPoints& points = m_rep->m_Points;
    CSewSegSight out;
    out.type = GetType();
    out.color = GetColor();
    out.count = points.GetSize();
    if (out.count > 0) {
        points.GetBounds(&out.left, &out.top, &out.right, &out.bottom);
        CPoint last;
        points.GetAt(out.count - 1, &last);
        out.last = last;
    }
    return out;
}

bool CSewSeg::PassedOver(const CSewSegSight& seg, int bShowFeeds, int bShowPoints,
                         const DrawTools::CClipSight& sight, bool* movesPen) {
    *movesPen = false;
    const NeedleBox box{seg.left, seg.top, seg.right, seg.bottom};
    switch (seg.type) {
    case SewSegStitch: {
        if (seg.count == 0)
            return true;
        if (!bShowPoints) {
            // Its lines would only move the pen.
            *movesPen = LinesOutOfSight(sight, box);
            return *movesPen;
        }
        if (DrawTools::IsCutworkNeedle(seg.color))
            return false;
        // No line drawn (clear of the clip box enlarged for the marks), and a first mark (within
        // two units of its point) that can leave no pixel.
        CRect clip = sight.clip;
        clip.InflateRect(clipMargin, clipMargin);
        const bool none =
            box.right < clip.left || clip.right < box.left || box.bottom < clip.top || clip.bottom < box.top;
        return none && LinesOutOfSight(sight, NeedleBox{box.left - 1, box.top - 1, box.right + 2, box.bottom + 2});
    }
    case SewSegFeed:
        return !bShowFeeds || DrawTools::IsCutworkNeedle(seg.color) || seg.count == 0;
    case SewSegSatin11:
    case SewSegSatin12:
    case SewSegSatin21:
    case SewSegSatin22:
        // The quadrilaterals' pixels lie within the box of the points, as lines' do.
        return seg.count <= 2 || LinesOutOfSight(sight, box);
    }
    return false;
}

void CSewSeg::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode,
                   const DrawTools::CClipSight& sightOfList) const {
    Draw(dc, bShowFeeds, bShowPoints, bGrey, colData, cutworkMode, sightOfList, SightOf());
}

void CSewSeg::Draw(CDC* dc, int bShowFeeds, int bShowPoints, int bGrey, CColData* colData, int cutworkMode,
                   const DrawTools::CClipSight& sightOfList, const CSewSegSight& seen) const {
    bool movesPen = false;
    if (PassedOver(seen, bShowFeeds, bShowPoints, sightOfList, &movesPen)) {
        if (movesPen)
            dc->MoveTo(seen.last);
        return;
    }
    const CPoints& points = m_rep->m_Points;
    const int n = points.GetSize();
    const UINT id = GetColor();
    const COLORREF color = DrawTools::ThreadColor(colData, id, bGrey);
    const bool cutwork = DrawTools::IsCutworkNeedle(id);
    CRect clip = sightOfList.clip;
    clip.InflateRect(clipMargin, clipMargin);

    switch (GetType()) {
    case SewSegStitch: {
        if (!bShowPoints) {
            // Zoomed in, a segment whose box reaches the sight often has no run that does: no
            // pen is made for lines that leave no pixel.
            if (!LinesReachSight(sightOfList, seen)) {
                CPoint last;
                points.GetAt(n - 1, &last);
                dc->MoveTo(last);
                return;
            }
            CPen pen;
            if (!pen.CreatePen(PS_SOLID, 0, color))
                return;
            DrawTools::CSelection selection(dc);
            selection.Select(&pen);
            DrawLinesWithSelectedPen(dc, sightOfList);
            return;
        }
        if (cutwork) {
            const std::vector<POINT> p = PointsOf(points);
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
        const NeedleBox box = NeedleBoxOf(points);
        // Lines clear of the enlarged clip box on the whole, or inside it, are each so too.
        const bool none =
            box.right < clip.left || clip.right < box.left || box.bottom < clip.top || clip.bottom < box.top;
        const bool all = clip.left <= box.left && box.right <= clip.right && clip.top <= box.top &&
                         box.bottom <= clip.bottom;
        CPen pen;
        CBrush brush;
        DrawTools::CSelection selection(dc);
        if (!DrawTools::SelectSolid(&selection, &pen, &brush, color))
            return;
        CPoint first;
        points.GetAt(0, &first);
        // Marks keep a constant look on screen: thinner once a needle's square grows large.
        CRect probe(first.x - 1, first.y - 1, first.x + 2, first.y + 2);
        dc->LPtoDP(&probe);
        const int reach = std::abs(probe.Width()) >= fineMarkPixels ? 1 : 2;
        auto square = [reach](const POINT& q) { return RECT{q.x - 1, q.y - 1, q.x + reach, q.y + reach}; };
        const NeedleLineSight sight(clip);
        auto visible = [&sight](const POINT& a, const POINT& b) { return sight.Sees(a, b); };
        if (dc->GetROP2() != R2_COPYPEN) {
            // A mixing operation sees the order: each line, then its mark.
            const RECT firstMark = square(first);
            dc->FillRect(&firstMark, &brush);
            if (none)
                return;
            const std::vector<POINT> p = PointsOf(points);
            bool drawnBefore = false;
            for (int i = 1; i < n; ++i) {
                const POINT from = p[size_t(i) - 1], to = p[size_t(i)];
                if (!all && !visible(from, to)) {
                    drawnBefore = false;
                    continue;
                }
                if (!drawnBefore)
                    dc->MoveTo(from);
                dc->LineTo(to);
                const RECT mark = square(to);
                dc->FillRect(&mark, &brush);
                drawnBefore = true;
            }
            return;
        }
        // Copied in one colour, lines and marks come out the same in any order: runs of visible
        // lines go as polylines, the marks after them in one batch.
        const RECT around{-1, -1, reach, reach};
        if (none || n == 1) {
            dc->FillRectsAround(&first, 1, around, &brush);
            return;
        }
        const std::vector<POINT> p = PointsOf(points);
        if (all) {
            dc->MoveTo(p[0]);
            dc->PolylineTo(&p[1], n - 1);
            dc->FillRectsAround(p.data(), n, around, &brush);
            return;
        }
        std::vector<POINT> marked;
        marked.reserve(size_t(n));
        marked.push_back(first);
        // Runs of visible lines from p[start]; most lines of a segment partly in sight are out
        // of it beyond one side.
        int start = -1;
        unsigned before = sight.Beyond(p[0]);
        // A run of points wholly beyond one side holds no line in sight: its lines are passed over
        // as the test below would pass over each.
        const std::uint64_t* runs = points.GetRunBoxes();
        for (int i = 1; i < n; ++i) {
            if (runs && (i - 1) % CPoints::kRunPoints == 0) {
                LONG l = 0, t = 0, r = 0, b = 0;
                CPoints::RunBox(runs[(i - 1) / CPoints::kRunPoints], &l, &t, &r, &b);
                if ((sight.Beyond(POINT{l, t}) & sight.Beyond(POINT{r, b})) != 0) {
                    if (start >= 0) {
                        dc->MoveTo(p[size_t(start)]);
                        dc->PolylineTo(&p[size_t(start) + 1], i - 1 - start);
                        start = -1;
                    }
                    const int last = std::min(n - 1, i - 1 + CPoints::kRunPoints);
                    before = sight.Beyond(p[size_t(last)]);
                    i = last;
                    continue;
                }
            }
            const unsigned here = sight.Beyond(p[size_t(i)]);
            const bool seen = (before & here) == 0 && visible(p[size_t(i) - 1], p[size_t(i)]);
            before = here;
            if (seen) {
                if (start < 0)
                    start = i - 1;
                marked.push_back(p[size_t(i)]);
            } else if (start >= 0) {
                dc->MoveTo(p[size_t(start)]);
                dc->PolylineTo(&p[size_t(start) + 1], i - 1 - start);
                start = -1;
            }
        }
        if (start >= 0) {
            dc->MoveTo(p[size_t(start)]);
            dc->PolylineTo(&p[size_t(start) + 1], n - 1 - start);
        }
        dc->FillRectsAround(marked.data(), int(marked.size()), around, &brush);
        return;
    }
    case SewSegFeed: {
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

void CSewSeg::DrawReal(Gdiplus::Graphics* graphics, CDC* dc, int, int, int bGrey, CColData* colData, float width,
                       int contrast, int brightness, int cutworkMode, const CRect* given) const {
    const CPoints& points = m_rep->m_Points;
    const int n = points.GetSize();
    if (GetType() != SewSegStitch || n == 0)
        return;
    const UINT id = GetColor();
    // A band of a moved picture, or a zoomed view, passes over the threads out of its sight: a
    // thread reaches half its width beside its line, and a pixel's rounding beyond that.
    const LONG reach = LONG(std::min(std::max(width, 0.0f), 1.0e6f)) + 2;
    CRect sight;
    bool culled = false;
    if (dc && !dc->IsPrinting() && !DrawTools::IsCutworkNeedle(id)) {
        NeedleBox box = NeedleBoxOf(points);
        box.left -= reach;
        box.top -= reach;
        box.right += reach;
        box.bottom += reach;
        if (LinesOutOfSight(dc, box, given))
            return;
        const CSize window = dc->GetWindowExt(), viewport = dc->GetViewportExt();
        if (given)
            sight = *given;
        if ((given || dc->GetClipBox(&sight) != ERROR) && viewport.cx != 0 && viewport.cy != 0) {
            const LONG mx = LONG(std::min<std::int64_t>(
                std::abs(std::int64_t(window.cx)) / std::abs(std::int64_t(viewport.cx)) + 2, 1 << 20));
            const LONG my = LONG(std::min<std::int64_t>(
                std::abs(std::int64_t(window.cy)) / std::abs(std::int64_t(viewport.cy)) + 2, 1 << 20));
            sight.NormalizeRect();
            sight.InflateRect(reach + mx, reach + my);
            culled = true;
        }
    }
    int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
    CColData::GetTruerenderColor(DrawTools::ThreadColor(colData, id, bGrey) & 0x00FFFFFF, brightness, contrast, r, g,
                                 b, r2, g2, b2);
    const Gdiplus::Color light = Opaque(r, g, b), dark = Opaque(r2, g2, b2);
    const std::vector<POINT> p = PointsOf(points);

    if (!DrawTools::IsCutworkNeedle(id)) {
        // The suite's one drawing of thread, as every realistic view has it; a context without
        // pixels to read (a printer) gets the same band through the drawing layer instead.
        const Truerender::ThreadSegment thread{p.data(), int(p.size()), RGB(r, g, b), RGB(r2, g2, b2)};
        if (dc && !dc->IsPrinting() && Truerender::DrawSegmentsOnContext(dc, &thread, 1, double(width)))
            return;
        if (!graphics)
            return;
        Gdiplus::Pen pen(light, width);
        for (int i = 1; i < n; ++i) {
            const POINT from = p[size_t(i) - 1], to = p[size_t(i)];
            if (from.x == to.x && from.y == to.y)
                continue; // a gradient needs a direction; a flat-capped dot shows nothing anyway
            if (culled && ((from.x < sight.left && to.x < sight.left) || (from.x > sight.right && to.x > sight.right) ||
                           (from.y < sight.top && to.y < sight.top) ||
                           (from.y > sight.bottom && to.y > sight.bottom)))
                continue;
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
