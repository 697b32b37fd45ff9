/*
 * Reads glyph outlines, metrics and strokes from a raw font. Outlines are built by walking the
 * painter path into a shared state, where a single refusal ends the walk and voids the result.
 * Metrics start from ReadFaceTables, whose checked tables MeasureText and MeasureGlyph then scale
 * to the requested height; both the cap height fallback and MeasureGlyph trace outlines at one
 * pixel per font unit. TraceStrokes works from a finished outline and turns the columns found in
 * it into satin elements, with runs between them when sewing order is asked for.
 */
#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "makerlibs/glyphtrace/internal/SewingOrder.h"
#include "makerlibs/glyphtrace/internal/Shape.h"
#include "makerlibs/glyphtrace/internal/Strokes.h"

#include <QByteArray>
#include <QFont>
#include <QPainterPath>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glyphtrace {

namespace {

// Ends the halving even where the error never gets under the tolerance, as with coordinates that
// are not finite; AddQuad then refuses those.
constexpr int kMaxCubicDepth = 16;

// The outline under construction. The segment count runs over all contours together, and refused
// is never cleared, so callers may test it after several additions.
struct TraceState {
    Outline outline;
    int segments = 0;
    bool refused = false;
};

bool AddQuad(TraceState& state, QPointF p0, QPointF c, QPointF p1) {
    // A segment needs an open contour, so a path that draws before its first move is refused. The
    // count is raised before the test: segment 65536 is kept, the next one refused.
    if (state.outline.contours.empty() || ++state.segments > kMaxSegments) {
        state.refused = true;
        return false;
    }
    for (const QPointF& p : {p0, c, p1})
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            state.refused = true;
            return false;
        }
    state.outline.contours.back().push_back(
        Quad{float(p0.x()), float(p0.y()), float(c.x()), float(c.y()), float(p1.x()), float(p1.y())});
    return true;
}

// A cubic as quadratics: an elevated quadratic exactly (its two recovered controls agree),
// otherwise halved until the quadratic through the mean control lies within the tolerance.
void AddCubic(TraceState& state, QPointF p0, QPointF c1, QPointF c2, QPointF p3, int depth) {
    // Each control is recovered from one end. In one coordinate, a quadratic 0, 3, 0 elevates to
    // 0, 2, 2, 0, and both formulas give back (6 - 0) / 2 = 3.
    const QPointF q1 = (3 * c1 - p0) / 2, q2 = (3 * c2 - p3) / 2;
    const QPointF third = p3 - 3 * c2 + 3 * c1 - p0;
    // The greatest distance between the cubic and the quadratic through the mean control. Halving
    // divides the third difference by eight, so an error of 2 falls to 0.25 and then 0.03, which
    // makes four quadratics.
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(third.x(), third.y());
    if (error <= kCubicTolerance || depth >= kMaxCubicDepth) {
        AddQuad(state, p0, (q1 + q2) / 2, p3);
        return;
    }
    // De Casteljau's split at the half. Both halves receive the same mid, so the contour stays
    // joined there.
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
    const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
    AddCubic(state, p0, a, ab, mid, depth + 1);
    if (!state.refused)
        AddCubic(state, mid, bc, c, p3, depth + 1);
}

// The casts to uint8_t keep bytes from 0x80 upwards from being sign-extended. Callers check the
// table's size first, as both at and at + 1 are read.
int BigWord(const QByteArray& table, int at) {
    return (uint8_t(table[at]) << 8) | uint8_t(table[at + 1]);
}
// The narrowing brings the sign back: 0xFF38 is 65336 as a word and -200 here.
int BigShort(const QByteArray& table, int at) { return int16_t(BigWord(table, at)); }

} // namespace

QRawFont OpenFace(const QString& family, int weight, bool italic, double size) {
    QFont font(family);
    font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 1, 1000)));
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // QFont takes whole pixels only, so the font is opened at the rounded size and the raw font
    // then set to the exact one: 12.4 opens at 12 and is corrected to 12.4.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(size);
    return raw;
}

std::optional<Outline> TraceOutline(const QRawFont& face, char16_t character, const std::atomic<bool>* cancel) {
    if (!face.isValid())
        return std::nullopt;
    const QList<quint32> indexes = face.glyphIndexesForString(QString(QChar(character)));
    if (indexes.size() != 1 || (indexes[0] == 0 && character != 0))
        return std::nullopt;
    const QPainterPath path = face.pathForGlyph(indexes[0]);
    TraceState state;
    QPointF current;
    for (int i = 0; i < path.elementCount() && !state.refused; ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (int(state.outline.contours.size()) >= kMaxContours)
                return std::nullopt;
            // A move that drew nothing leaves an empty contour behind. It is dropped before the
            // next one opens, and the same is done for the last contour after the loop, so later
            // code finds a segment in every contour.
            if (!state.outline.contours.empty() && state.outline.contours.back().empty())
                state.outline.contours.pop_back();
            state.outline.contours.emplace_back();
            current = p;
            break;
        case QPainterPath::LineToElement:
            // A line of no length adds no segment; others become a quadratic with its control at
            // the midpoint.
            if (p != current)
                AddQuad(state, current, (current + p) / 2, p);
            current = p;
            break;
        case QPainterPath::CurveToElement: {
            // A curve spans three elements: this one and two data elements. They are skipped by i
            // += 2 and the loop's own step, so a data element reaching the switch by itself means
            // a malformed path.
            if (i + 2 >= path.elementCount())
                return std::nullopt;
            const QPainterPath::Element e2 = path.elementAt(i + 1), e3 = path.elementAt(i + 2);
            const QPointF c2(e2.x, e2.y), p3(e3.x, e3.y);
            AddCubic(state, current, p, c2, p3, 0);
            current = p3;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            return std::nullopt;
        }
    }
    if (state.refused)
        return std::nullopt;
    if (!state.outline.contours.empty() && state.outline.contours.back().empty())
        state.outline.contours.pop_back();
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const Contour& contour : state.outline.contours)
        for (const Quad& q : contour)
            for (const auto& [x, y] : {std::pair{q.x0, q.y0}, std::pair{q.cx, q.cy}, std::pair{q.x1, q.y1}}) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A blank glyph such as a space would otherwise keep the inverted starting limits as its
    // extent.
    if (state.outline.contours.empty())
        left = top = right = bottom = 0;
    state.outline.extent[0] = left;
    state.outline.extent[1] = top;
    state.outline.extent[2] = right;
    state.outline.extent[3] = bottom;
    // A member is not moved implicitly on return, so without std::move the contours would be
    // copied.
    return std::move(state.outline);
}

std::optional<FaceTables> ReadFaceTables(const QRawFont& face) {
    const QByteArray head = face.fontTable("head"), hhea = face.fontTable("hhea"), os2 = face.fontTable("OS/2"),
                     hmtx = face.fontTable("hmtx");
    // The sizes cover every fixed offset read below; the last word of hhea starts at 34 and ends
    // at 36.
    if (head.size() < 54 || hhea.size() < 36)
        return std::nullopt;
    FaceTables tables;
    tables.unitsPerEm = BigWord(head, 18);
    // The lower bound also keeps the em a valid divisor for MetricScale.
    if (tables.unitsPerEm < 16 || tables.unitsPerEm > 16384)
        return std::nullopt;
    tables.hheaAscent = BigShort(hhea, 4);
    tables.hheaDescent = BigShort(hhea, 6);
    tables.lineGap = BigShort(hhea, 8);
    tables.typoAscender = tables.hheaAscent;
    if (os2.size() >= 78) {
        tables.winAscent = BigWord(os2, 74);
        tables.winDescent = BigWord(os2, 76);
        tables.typoAscender = BigShort(os2, 68);
    } else {
        // Without an OS/2 table the engine takes the horizontal header's values.
        tables.winAscent = tables.hheaAscent;
        // The header's descent is negative below the baseline while the Windows one is positive,
        // so -200 becomes 200.
        tables.winDescent = -tables.hheaDescent;
    }
    if (os2.size() >= 90 && BigWord(os2, 0) >= 2)
        tables.capHeight = BigShort(os2, 88);
    if (tables.capHeight <= 0) {
        QRawFont units = face;
        // At a pixel size equal to the em, one pixel is one font unit, so the traced height of "H"
        // needs no scaling. The size is set on a copy, leaving the caller's face as it was.
        units.setPixelSize(tables.unitsPerEm);
        if (const auto h = TraceOutline(units, u'H'); h && !h->contours.empty())
            tables.capHeight = int(std::lround(h->extent[3] - h->extent[1]));
    }
    if (tables.capHeight <= 0 || tables.capHeight > 4 * tables.unitsPerEm)
        tables.capHeight = tables.unitsPerEm * 7 / 10;
    const int metrics = BigWord(hhea, 34);
    // Refusing zero records keeps advances from being empty, which MeasureGlyph needs when it
    // takes size() - 1.
    if (metrics == 0 || hmtx.size() < 4 * metrics)
        return std::nullopt;
    tables.advances.reserve(size_t(metrics));
    for (int i = 0; i < metrics; ++i)
        tables.advances.push_back(uint16_t(BigWord(hmtx, 4 * i)));
    return tables;
}

namespace {

// Pixels per font unit. With an em of 2000, height -20 gives 0.01; with a cell of 1600 + 400,
// height 20 gives 0.01 as well. A height of 0, or a cell that is not positive, gives 0.
double MetricScale(const FaceTables& tables, int logHeight) {
    if (logHeight < 0)
        return double(-logHeight) / tables.unitsPerEm;
    const int cell = tables.winAscent + tables.winDescent;
    return cell > 0 ? double(logHeight) / cell : 0.0;
}

} // namespace

TextMetrics MeasureText(const FaceTables& tables, int logHeight) {
    const double scale = MetricScale(tables, logHeight);
    TextMetrics m;
    m.ascent = int(std::lround(tables.winAscent * scale));
    m.descent = int(std::lround(tables.winDescent * scale));
    // The height is the sum of the rounded parts: 10.6 and 2.6 give 11 + 3 = 14, though 13.2 would
    // round to 13.
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - int(std::lround(tables.unitsPerEm * scale));
    m.emAscent = int(std::lround(tables.typoAscender * scale));
    return m;
}

std::optional<GlyphMetrics> MeasureGlyph(const QRawFont& face, const FaceTables& tables, char16_t character,
                                         int logHeight) {
    const QList<quint32> indexes = face.glyphIndexesForString(QString(QChar(character)));
    if (indexes.size() != 1)
        return std::nullopt;
    QRawFont units = face;
    units.setPixelSize(tables.unitsPerEm);
    const auto outline = TraceOutline(units, character);
    if (!outline)
        return std::nullopt;
    const double scale = MetricScale(tables, logHeight);
    // Glyphs beyond the last record share its advance: with 3 records, glyph 10 reads entry 2.
    const size_t glyph = std::min<size_t>(indexes[0], tables.advances.size() - 1);
    GlyphMetrics m;
    m.cellIncX = int(std::lround(tables.advances[glyph] * scale));
    if (outline->contours.empty()) {
        // A blank glyph reports a box of one pixel at the origin and keeps its advance.
        m.blackBoxX = m.blackBoxY = 1;
        return m;
    }
    // The box of the outline's points in font units, y up.
    const double xMin = outline->extent[0], xMax = outline->extent[2];
    // The outline's y grows downwards, so its top becomes the greatest y and both signs flip.
    const double yMax = -outline->extent[1], yMin = -outline->extent[3];
    // The tiny shifts keep rounding noise from widening the box by a pixel: a right edge at
    // 7.0000000001 ends at 7, not 8.
    m.originX = int(std::floor(xMin * scale + 1e-9));
    m.blackBoxX = std::max(1, int(std::ceil(xMax * scale - 1e-9)) - m.originX);
    m.originY = int(std::ceil(yMax * scale - 1e-9));
    m.blackBoxY = std::max(1, m.originY - int(std::floor(yMin * scale + 1e-9)));
    return m;
}

namespace {

Contour TraceRail(const std::vector<detail::Vec>& points) {
    Contour rail;
    // Each pair of neighbouring points gives one straight quadratic, so n points make n - 1
    // segments and a single point an empty rail.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const detail::Vec a = points[i], b = points[i + 1];
        rail.push_back(Quad{float(a.x), float(a.y), float((a.x + b.x) / 2), float((a.y + b.y) / 2), float(b.x),
                            float(b.y)});
    }
    return rail;
}

} // namespace

std::optional<std::vector<StrokeElement>> TraceStrokes(const Outline& outline, const StrokeOptions& options,
                                                       const std::atomic<bool>* cancel) {
    std::vector<StrokeElement> elements;
    if (outline.contours.empty())
        return elements;
    const double cap = options.capHeight > 0 ? options.capHeight : double(outline.extent[3] - outline.extent[1]);
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (!(cap > 0) || !std::isfinite(cap))
        return std::nullopt;
    // This figure and the raster's pixel both follow the cap height: at a cap of 1000 they are 0.2
    // and, with 200 pixels, 5 units.
    const detail::Shape shape(outline.contours, cap * 2e-4);
    detail::StrokeTrace trace;
    // The raster holds the cap height in some 200 pixels: enough to tell the strokes of a bold
    // face and its serifs apart; the rails come from the exact outline.
    const double pixels = std::clamp(options.rasterCapPixels, 50.0, 1000.0);
    if (!detail::TraceColumns(shape, cap / pixels, trace, cancel))
        return std::nullopt;
    const auto satin = [](const detail::Column& column) {
        StrokeElement element;
        element.kind = 1;
        for (const detail::Piece& piece : column.pieces)
            element.strokes.push_back(Stroke{TraceRail(piece.rail1), TraceRail(piece.rail2)});
        return element;
    };
    if (!options.sewingOrder) {
        for (const detail::Column& column : trace.columns)
            elements.push_back(satin(column));
        return elements;
    }
    for (const detail::SewingStep& step : detail::OrderForSewing(shape, trace.skeleton, trace.columns)) {
        // A step's run goes out before its column, as a separate element of kind 0; a step without
        // one adds just the column.
        if (!step.run.empty()) {
            StrokeElement run;
            run.kind = 0;
            for (const detail::Vec& p : step.run)
                run.run.push_back(Point{float(p.x), float(p.y)});
            elements.push_back(std::move(run));
        }
        elements.push_back(satin(trace.columns[size_t(step.column)]));
    }
    return elements;
}

} // namespace glyphtrace
