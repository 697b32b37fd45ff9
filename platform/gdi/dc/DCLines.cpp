// CDC: lines, curves and arcs with the pen, and paths.
#include "platform/gdi/dc/DC.h"

#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/dc/internal/Draw.h"

#include <cmath>

using Raster::Coord;
using namespace GdiDraw;

// Read from the attribute context; the methods that move the position write it there as well as to
// the output context.
CPoint CDC::GetCurrentPosition() const {
    return m_pAttr ? CPoint(m_pAttr->s.current) : CPoint();
}

CPoint CDC::MoveTo(int x, int y) {
    if (!m_pOut)
        return CPoint();
    const CPoint old(m_pOut->s.current);
    m_pOut->s.current = POINT{x, y};
    // A move starts the dash pattern afresh for the next LineTo.
    m_pOut->styleStart = 0;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = POINT{x, y};
    // Paths are kept in device coordinates, so the point is mapped with the mapping in force now.
    if (Recording(*m_pOut))
        PathMoveTo(*m_pOut, QPointF(m_pOut->D(POINT{x, y})));
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    const POINT to{x, y};
    if (Recording(d)) {
        PathLineTo(d, QPointF(d.D(to)));
    } else {
        const RealPen& pen = d.PenFor();
        const QPoint a = d.D(d.s.current), b = d.D(to);
        if (pen.kind == RealPen::Kind::Cosmetic && d.Raster()) {
            // With R2_NOP nothing is drawn and the dash position stays, but the current position
            // still moves below.
            if (d.s.rop2 != R2_NOP) {
                const std::optional<Raster::Paint> gap = d.GapPaint(pen);
                // The pattern goes on from where the last LineTo left it, so a chain of calls
                // shows unbroken dashes.
                Raster::LineStyle style{pen.runs.data(), pen.runCount, pen.runTotal, d.styleStart};
                const Raster::Paint paint = d.PenPaint(pen);
                // Plain pens copied in one clip rectangle go to the batch the context holds, if any.
                const auto plain = [](const Raster::Paint& p) { return p.Solid() && p.rop == R2_COPYPEN; };
                Raster::Batch* batch =
                    plain(paint) && (!gap || plain(*gap)) && d.RasterClip().Simple() ? d.Holder() : nullptr;
                if (batch) {
                    const QPoint ends[2] = {a, b};
                    if (style.count > 0 && style.total > 0)
                        batch->AddStyledLines(ends, 2, paint, gap ? &*gap : nullptr, &style);
                    else
                        batch->AddLines(ends, 2, paint.color);
                    // Told after the line has been added, so that it is counted in.
                    d.Held();
                } else {
                    Raster::Line(d.Surface(), d.RasterClip(), a.x(), a.y(), b.x(), b.y(), paint,
                                 gap ? &*gap : nullptr, &style);
                }
                // Saves the pattern position for the next call; MoveTo sets it back to 0.
                d.styleStart = style.position;
            }
        } else {
            StrokePolyline(d, pen, {a, b}, false, &d.styleStart);
        }
    }
    d.s.current = to;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = to;
    return TRUE;
}

// Starts at its own first point and leaves s.current and the saved dash position alone, unlike
// PolylineTo.
BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_pOut || !points || count < 2)
        return FALSE;
    DCData& d = *m_pOut;
    if (Recording(d)) {
        PathMoveTo(d, QPointF(d.D(points[0])));
        for (int i = 1; i < count; ++i)
            PathLineTo(d, QPointF(d.D(points[i])));
        return TRUE;
    }
    Coord style = 0;
    const RealPen& pen = d.PenFor();
    if (pen.kind == RealPen::Kind::Cosmetic && d.Raster())
        CosmeticLines(d, pen, points[0], points + 1, count - 1, nullptr);
    else
        StrokePolyline(d, pen, ToDevice(d, points, count), false, &style);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count) {
    if (!m_pOut || !points || count < 1)
        return FALSE;
    DCData& d = *m_pOut;
    if (!Recording(d)) {
        // LineTo after LineTo, with the pen made once and each point mapped once.
        const RealPen& pen = d.PenFor();
        if (pen.kind == RealPen::Kind::Cosmetic && d.Raster()) {
            // The old position is the start of the first line, so s.current may be replaced only
            // after this call.
            CosmeticLines(d, pen, d.s.current, points, count, &d.styleStart);
            d.s.current = points[count - 1];
            if (m_pAttr && m_pAttr != m_pOut)
                m_pAttr->s.current = points[count - 1];
            return TRUE;
        }
    }
    // While recording, or with other pens and devices, each point goes through LineTo, which also
    // keeps the position and the dashes.
    for (int i = 0; i < count; ++i)
        LineTo(points[i].x, points[i].y);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylineCount) {
    if (!points || !counts || polylineCount <= 0)
        return FALSE;
    for (int i = 0; i < polylineCount; ++i) {
        // A polyline of fewer than two points ends the run with FALSE; those before it are already
        // drawn or recorded.
        if (!Polyline(points, int(counts[i])))
            return FALSE;
        points += counts[i];
    }
    return TRUE;
}

namespace {

// The device points of cubic curves from p0 through the (control, control, end) triples.
std::vector<QPointF> Beziers(const DCData& d, QPoint start, const POINT* triples, int count) {
    std::vector<QPointF> out{QPointF(start)};
    QPointF p0(start);
    // Takes whole triples only: a count of 6 gives i = 0 and 3. The end of one curve is the start
    // of the next.
    for (int i = 0; i + 2 < count; i += 3) {
        const QPointF p1(d.D(triples[i])), p2(d.D(triples[i + 1])), p3(d.D(triples[i + 2]));
        FlattenBezier(p0, p1, p2, p3, out);
        p0 = p3;
    }
    return out;
}

void StrokeCurve(DCData& d, const std::vector<QPointF>& points) {
    if (Recording(d)) {
        // The first point is left out because the path already stands there. PolyBezier sees to
        // that with PathMoveTo; PolyBezierTo and ArcTo go on from the current position.
        for (size_t i = 1; i < points.size(); ++i)
            PathLineTo(d, points[i]);
        return;
    }
    Coord style = 0;
    StrokePolyline(d, d.PenFor(), Rounded(points), false, &style);
}

} // namespace

BOOL CDC::PolyBezier(const POINT* points, int count) {
    // One start point and then triples, so 4, 7 or 10 points are accepted, and 5 or 6 are not.
    if (!m_pOut || !points || count < 4 || (count - 1) % 3 != 0)
        return FALSE;
    DCData& d = *m_pOut;
    if (Recording(d))
        PathMoveTo(d, QPointF(d.D(points[0])));
    StrokeCurve(d, Beziers(d, d.D(points[0]), points + 1, count - 1));
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count) {
    if (!m_pOut || !points || count < 3 || count % 3 != 0)
        return FALSE;
    DCData& d = *m_pOut;
    // Begins at the current position, so the count is a plain multiple of three. The position is
    // moved only after the curve has been made from it.
    StrokeCurve(d, Beziers(d, d.D(d.s.current), points, count));
    d.s.current = points[count - 1];
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = points[count - 1];
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* points, const BYTE* types, int count) {
    if (!m_pOut || !points || !types || count < 0)
        return FALSE;
    // Checked first: a Bezier needs three points.
    for (int i = 0; i < count; ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        // All three points must be there and be of the Bezier type. Because this pass ends before
        // anything is drawn, a bad list leaves the context unchanged, and the loop below can read
        // i + 1 and i + 2 freely.
        if (kind == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            i += 2;
        } else if (kind != PT_MOVETO && kind != PT_LINETO) {
            return FALSE;
        }
    }
    DCData& d = *m_pOut;
    const bool recording = Recording(d);
    std::vector<QPointF> figure{QPointF(d.D(d.s.current))};
    POINT figureStart = d.s.current;
    // Strokes the gathered figure outside a path; while recording, its points have already gone to
    // the path one by one. A lone point makes no line.
    auto flush = [&](bool closed) {
        if (!recording && figure.size() > 1) {
            Coord style = 0;
            StrokePolyline(d, d.PenFor(), Rounded(figure), closed, &style);
        }
    };
    for (int i = 0; i < count; ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_MOVETO) {
            // The figure so far is stroked open before its points are replaced.
            flush(false);
            figure = {QPointF(d.D(points[i]))};
            figureStart = points[i];
            if (recording)
                PathMoveTo(d, figure[0]);
            d.s.current = points[i];
        } else if (kind == PT_LINETO) {
            figure.push_back(QPointF(d.D(points[i])));
            if (recording)
                PathLineTo(d, figure.back());
            d.s.current = points[i];
        } else {
            std::vector<QPointF> curve;
            FlattenBezier(figure.back(), QPointF(d.D(points[i])), QPointF(d.D(points[i + 1])),
                          QPointF(d.D(points[i + 2])), curve);
            for (const QPointF& p : curve) {
                figure.push_back(p);
                if (recording)
                    PathLineTo(d, p);
            }
            // Steps to the end point of the curve, so that the position and the close flag below
            // are taken from it and not from the first control point.
            i += 2;
            d.s.current = points[i];
        }
        if (types[i] & PT_CLOSEFIGURE) {
            if (recording) {
                if (!d.path.figures.empty())
                    d.path.figures.back().closed = true;
            } else {
                flush(true);
            }
            // After closing, drawing goes on from the start of the closed figure, and the current
            // position returns there too.
            figure = {QPointF(d.D(figureStart))};
            d.s.current = figureStart;
        }
    }
    flush(false);
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = d.s.current;
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    const ArcGeometry a = ArcOf(d, x1, y1, x2, y2, x3, y3, x4, y4);
    const std::vector<QPointF> points = ArcOutline(a);
    if (Recording(d)) {
        // The arc begins a figure of its own and does not join the current position; neither does
        // it move s.current. ArcTo does both.
        PathMoveTo(d, points.front());
        for (size_t i = 1; i < points.size(); ++i)
            PathLineTo(d, points[i]);
        return TRUE;
    }
    Coord style = 0;
    StrokePolyline(d, d.PenFor(), Rounded(points), false, &style);
    return TRUE;
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end) {
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y)
                : FALSE;
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!m_pOut)
        return FALSE;
    DCData& d = *m_pOut;
    const ArcGeometry a = ArcOf(d, x1, y1, x2, y2, x3, y3, x4, y4);
    std::vector<QPointF> points = ArcOutline(a);
    // With the current position in front, the polyline gains the line that joins it to the start
    // of the arc.
    points.insert(points.begin(), QPointF(d.D(d.s.current)));
    StrokeCurve(d, points);
    // The new position is where the arc really ends, not x4, y4, which need not lie on it. The
    // last point is rounded to a device pixel and turned back to logical units.
    const QPoint end = Rounded({points.back()}).front();
    CPoint logical(end.x(), end.y());
    DPtoLP(&logical);
    d.s.current = logical;
    if (m_pAttr && m_pAttr != m_pOut)
        m_pAttr->s.current = logical;
    return TRUE;
}

// ---- paths ----

BOOL CDC::BeginPath() {
    if (!m_pOut)
        return FALSE;
    // A path begun earlier is dropped, whether it was finished or not.
    m_pOut->path = PathState();
    m_pOut->path.phase = PathState::Phase::Recording;
    return TRUE;
}

BOOL CDC::EndPath() {
    if (!m_pOut || !Recording(*m_pOut))
        return FALSE;
    // The figures stay; the phase is what lets GetPath and SelectClipPath use them.
    m_pOut->path.phase = PathState::Phase::Done;
    return TRUE;
}

BOOL CDC::AbortPath() {
    if (!m_pOut)
        return FALSE;
    m_pOut->path = PathState();
    return TRUE;
}

BOOL CDC::CloseFigure() {
    if (!m_pOut || !Recording(*m_pOut) || m_pOut->path.figures.empty())
        return FALSE;
    // Just marks the last figure as closed; no point is added.
    m_pOut->path.figures.back().closed = true;
    return TRUE;
}

BOOL CDC::StrokePath() {
    return m_pOut ? UsePath(*m_pOut, false, true) : FALSE;
}
BOOL CDC::FillPath() {
    return m_pOut ? UsePath(*m_pOut, true, false) : FALSE;
}
BOOL CDC::StrokeAndFillPath() {
    return m_pOut ? UsePath(*m_pOut, true, true) : FALSE;
}
BOOL CDC::FlattenPath() {
    // Curves are recorded here as chains of short lines, so there is nothing to convert, and the
    // answer is whether a finished path exists.
    return m_pOut && m_pOut->path.phase == PathState::Phase::Done;
}

int CDC::GetPath(LPPOINT points, LPBYTE types, int count) const {
    if (!m_pOut || m_pOut->path.phase != PathState::Phase::Done)
        return -1;
    int total = 0;
    for (const PathFigure& figure : m_pOut->path.figures)
        total += int(figure.points.size());
    // A count of 0 asks for the number of points, and the arrays may then be null. Otherwise they
    // must hold all of them, since no partial copy is made.
    if (count == 0)
        return total;
    if (!points || !types || count < total)
        return -1;
    const Mapping& m = m_pOut->s.map;
    int i = 0;
    for (const PathFigure& figure : m_pOut->path.figures)
        for (size_t k = 0; k < figure.points.size(); ++k, ++i) {
            points[i] = POINT{LONG(m.InverseX(std::llround(figure.points[k].x()))),
                              LONG(m.InverseY(std::llround(figure.points[k].y())))};
            // A closed triangle comes out as PT_MOVETO, PT_LINETO and PT_LINETO with
            // PT_CLOSEFIGURE. Curves come back as their line points, so PT_BEZIERTO does not
            // occur.
            types[i] = k == 0 ? PT_MOVETO : PT_LINETO;
            if (figure.closed && k + 1 == figure.points.size())
                types[i] |= PT_CLOSEFIGURE;
        }
    return total;
}

BOOL CDC::SelectClipPath(int mode) {
    if (!m_pOut || m_pOut->path.phase != PathState::Phase::Done)
        return FALSE;
    CRgn region;
    if (!region.CreateFromPath(this))
        return FALSE;
    // Goes through the CRgn overload, so the clip changes in both contexts and mode has the same
    // meaning as there.
    return SelectClipRgn(&region, mode) != ERROR;
}
