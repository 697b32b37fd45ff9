/*
 * Flattens a glyph's curved contours into closed rings of points and answers geometric questions
 * about them. The constructor does all the flattening; the methods after it only read the rings,
 * their running lengths and the bounding box. A ring doesn't repeat its first point, so the
 * closing segment is reached by taking the next index modulo the ring's size. CrossLine and
 * Nearest give places on the outline, and PointAt, ForwardLength and Walk take such places as
 * input.
 */
#include "makerlibs/glyphtrace/internal/Shape.h"

#include <algorithm>
#include <limits>

namespace glyphtrace::detail {

namespace {

// Quadratics are cut into at most this many pieces, however curved.
constexpr int kMaxQuadPieces = 64;

// Adds the points after the curve's start, which must already be in the ring as the end of the
// curve before it.
void ShapeAddQuad(std::vector<Vec>& ring, const Quad& q, double tolerance) {
    const Vec p0(q.x0, q.y0), c(q.cx, q.cy), p1(q.x1, q.y1);
    // A quadratic lies within |p0 - 2c + p1| / 4 of its chord; each halving quarters that.
    const double bend = Length(p0 - c * 2 + p1);
    // With bend 64 and tolerance 0.25 this is sqrt(64 / 1) = 8 pieces, each off by at most 16 / 64
    // = 0.25. A bend of 0 still needs one piece, which adds the end point.
    const int pieces = std::clamp(int(std::ceil(std::sqrt(bend / (4 * tolerance)))), 1, kMaxQuadPieces);
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces, s = 1 - t;
        const Vec p = p0 * (s * s) + c * (2 * s * t) + p1 * (t * t);
        // A repeated point would make a segment of no length and so of no direction.
        if (ring.empty() || !(ring.back() == p))
            ring.push_back(p);
    }
}

} // namespace

Shape::Shape(const std::vector<Contour>& contours, double tolerance) {
    m_left = m_top = std::numeric_limits<double>::max();
    m_right = m_bottom = std::numeric_limits<double>::lowest();
    for (const Contour& contour : contours) {
        if (contour.empty())
            continue;
        std::vector<Vec> ring{Vec(contour.front().x0, contour.front().y0)};
        for (const Quad& q : contour)
            ShapeAddQuad(ring, q, tolerance);
        // The closing segment is implied, so a last point equal to the first would double it.
        while (ring.size() > 1 && ring.back() == ring.front())
            ring.pop_back();
        if (ring.size() < 3)
            continue;
        // One entry more than there are points: a square of side 10 gives 0, 10, 20, 30, 40.
        std::vector<double> lengths{0};
        for (size_t i = 0; i < ring.size(); ++i)
            lengths.push_back(lengths.back() + Length(ring[(i + 1) % ring.size()] - ring[i]));
        for (const Vec& p : ring) {
            m_left = std::min(m_left, p.x);
            m_right = std::max(m_right, p.x);
            m_top = std::min(m_top, p.y);
            m_bottom = std::max(m_bottom, p.y);
        }
        m_rings.push_back(std::move(ring));
        m_lengths.push_back(std::move(lengths));
    }
    // Without a ring the limits would stay at their huge starting values.
    if (m_rings.empty())
        m_left = m_top = m_right = m_bottom = 0;
}

// Counts the segments that a ray from p towards larger x meets, +1 for those going to larger y and
// -1 for the others. A segment includes its end of smaller y but not the other, so a ray through a
// ring point isn't counted twice there, and level segments never count.
bool Shape::Inside(Vec p) const {
    int winding = 0;
    for (const auto& ring : m_rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec a = ring[i], b = ring[(i + 1) % ring.size()];
            if (a.y <= p.y) {
                if (b.y > p.y && Cross(b - a, p - a) > 0)
                    ++winding;
            } else if (b.y <= p.y && Cross(b - a, p - a) < 0) {
                --winding;
            }
        }
    return winding != 0;
}

// Solves p + t·d = a + u·e for each segment. The line runs both ways, so crossings behind p come
// out with negative t.
std::vector<Crossing> Shape::CrossLine(Vec p, Vec d) const {
    std::vector<Crossing> out;
    for (size_t r = 0; r < m_rings.size(); ++r) {
        const auto& ring = m_rings[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec a = ring[i], e = ring[(i + 1) % ring.size()] - a;
            const double denominator = Cross(d, e);
            if (denominator == 0)
                continue;
            const Vec w = a - p;
            const double u = Cross(w, d) / denominator;
            // The segment's end is left out because it is the next one's start; a corner on the
            // line is thus reported once.
            if (u < 0 || u >= 1)
                continue;
            const double t = Cross(w, e) / denominator;
            out.push_back({t, a + e * u, OutlinePlace{int(r), int(i), u}});
        }
    }
    std::sort(out.begin(), out.end(), [](const Crossing& a, const Crossing& b) { return a.t < b.t; });
    return out;
}

// Unlike in CrossLine both ends count here, so merely touching the outline is a crossing.
bool Shape::SegmentCrosses(Vec a, Vec b) const {
    const Vec d = b - a;
    for (const auto& ring : m_rings)
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec c = ring[i], e = ring[(i + 1) % ring.size()] - c;
            const double denominator = Cross(d, e);
            if (denominator == 0)
                continue;
            const Vec w = c - a;
            const double u = Cross(w, d) / denominator, t = Cross(w, e) / denominator;
            if (u >= 0 && u <= 1 && t >= 0 && t <= 1)
                return true;
        }
    return false;
}

// Projects p on each segment, held to its ends. Of equally near places the first found wins; with
// no rings the place keeps ring -1, which PointAt can't take.
OutlinePlace Shape::Nearest(Vec p, double* distance) const {
    OutlinePlace best;
    double bestSquared = std::numeric_limits<double>::max();
    for (size_t r = 0; r < m_rings.size(); ++r) {
        const auto& ring = m_rings[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec a = ring[i], e = ring[(i + 1) % ring.size()] - a;
            const double ee = Dot(e, e);
            const double u = ee > 0 ? std::clamp(Dot(p - a, e) / ee, 0.0, 1.0) : 0.0;
            const Vec q = a + e * u;
            const double squared = Dot(p - q, p - q);
            if (squared < bestSquared) {
                bestSquared = squared;
                // Keeps the fraction below 1, as in CrossLine's places, while staying on the
                // segment that was found.
                best = OutlinePlace{int(r), int(i), u >= 1 ? 0.999999 : u};
            }
        }
    }
    if (distance)
        *distance = best.ring < 0 ? std::numeric_limits<double>::max() : std::sqrt(bestSquared);
    return best;
}

Vec Shape::PointAt(const OutlinePlace& place) const {
    const auto& ring = m_rings[size_t(place.ring)];
    const Vec a = ring[size_t(place.segment)], b = ring[(size_t(place.segment) + 1) % ring.size()];
    return a + (b - a) * place.along;
}

// Both places must lie on the same ring, as only a's ring is looked up. On a square of side 10,
// from 35 to 5 gives -30, and adding the whole ring makes it 10.
double Shape::ForwardLength(const OutlinePlace& a, const OutlinePlace& b) const {
    const auto& lengths = m_lengths[size_t(a.ring)];
    const auto at = [&](const OutlinePlace& p) {
        return lengths[size_t(p.segment)] + (lengths[size_t(p.segment) + 1] - lengths[size_t(p.segment)]) * p.along;
    };
    double length = at(b) - at(a);
    if (length < 0)
        length += lengths.back();
    return length;
}

// Appends to what is in out and doesn't add a itself, so a caller that wants the start must put it
// there first.
void Shape::Walk(const OutlinePlace& a, const OutlinePlace& b, bool forward, std::vector<Vec>& out) const {
    const auto& ring = m_rings[size_t(a.ring)];
    const int n = int(ring.size());
    if (forward) {
        // On a ring of four, from segment 3 to segment 1 is (1 - 3 + 4) % 4 = 2 points: 0 and 1.
        // On one same segment, b lying behind a means going all the way round.
        int count = (b.segment - a.segment + n) % n;
        if (count == 0 && a.along > b.along)
            count = n;
        for (int k = 1; k <= count; ++k)
            out.push_back(ring[size_t((a.segment + k) % n)]);
    } else {
        // Going backward, the first point met is the start of a's own segment, hence k from 0 here
        // and from 1 above.
        int count = (a.segment - b.segment + n) % n;
        if (count == 0 && a.along < b.along)
            count = n;
        for (int k = 0; k < count; ++k)
            out.push_back(ring[size_t((a.segment - k + n) % n)]);
    }
    out.push_back(PointAt(b));
}

// The angle has no sign: outward and inward corners of equal sharpness give the same value.
double Shape::TurnAt(int ring, int point) const {
    const auto& r = m_rings[size_t(ring)];
    const int n = int(r.size());
    const Vec p = r[size_t(point)], before = r[size_t((point - 1 + n) % n)], after = r[size_t((point + 1) % n)];
    return AngleBetween(p - before, after - p);
}

std::vector<Vec> Shape::InnerCorners(double turn) const {
    std::vector<Vec> corners;
    // A thousandth of the glyph's larger side, so 1 unit for a glyph of 1000: small enough to test
    // only the corner's surroundings.
    const double step = std::max(1e-3, 1e-3 * std::max(m_right - m_left, m_bottom - m_top));
    for (size_t r = 0; r < m_rings.size(); ++r) {
        const auto& ring = m_rings[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            if (TurnAt(int(r), int(i)) < turn)
                continue;
            const Vec v = ring[i];
            const Vec before = v - Unit(v - ring[(i + ring.size() - 1) % ring.size()]) * step;
            const Vec after = v + Unit(ring[(i + 1) % ring.size()] - v) * step;
            // At an inward corner the short cut past it lies outside the glyph.
            if (!Inside((before + after) / 2))
                corners.push_back(v);
        }
    }
    return corners;
}

} // namespace glyphtrace::detail
