// The glyph as the stroke tracer sees it: its contours flattened into closed rings of points in
// the face's units (y downwards), with the questions the tracer asks of them: is a point inside,
// where does a line cross the outline, and the outline walked from one crossing to another.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <cmath>
#include <vector>

namespace glyphtrace::detail {

struct Vec {
    double x = 0, y = 0;
    Vec() = default;
    Vec(double xx, double yy) : x(xx), y(yy) {}
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double k) const { return {x * k, y * k}; }
    Vec operator/(double k) const { return {x / k, y / k}; }
    bool operator==(const Vec&) const = default;
};
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec a) { return std::hypot(a.x, a.y); }
inline Vec Unit(Vec a) {
    const double l = Length(a);
    return l > 0 ? a / l : Vec(1, 0);
}
// Turned a quarter: with y downwards, the left of a direction.
inline Vec LeftOf(Vec d) { return {d.y, -d.x}; }
inline double AngleBetween(Vec a, Vec b) { return std::atan2(std::fabs(Cross(a, b)), Dot(a, b)); }

// A place on the outline: ring, segment from point `segment` to the next, and the fraction along.
struct OutlinePlace {
    int ring = -1;
    int segment = 0;
    double along = 0;
    double Param() const { return segment + along; }
};

// A crossing of a line with the outline: where along the line (in units of the direction's
// length) and where on the outline.
struct Crossing {
    double t = 0;
    Vec point;
    OutlinePlace place;
};

class Shape {
public:
    // Flattens the contours within `tolerance` units. Contours of fewer than three points are left
    // out.
    Shape(const std::vector<Contour>& contours, double tolerance);

    const std::vector<std::vector<Vec>>& Rings() const { return m_rings; }
    bool Empty() const { return m_rings.empty(); }
    // Left, top, right, bottom of every ring point.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Right() const { return m_right; }
    double Bottom() const { return m_bottom; }

    // Non-zero winding, as fonts are filled.
    bool Inside(Vec p) const;
    // Every crossing of the line p + t·d with the outline, by t.
    std::vector<Crossing> CrossLine(Vec p, Vec d) const;
    // Whether the segment a-b crosses the outline anywhere.
    bool SegmentCrosses(Vec a, Vec b) const;
    // The nearest point of the outline to p, and its distance.
    OutlinePlace Nearest(Vec p, double* distance) const;

    Vec PointAt(const OutlinePlace& place) const;
    // Length along the ring from a to b walking forward (increasing segment index, wrapping).
    double ForwardLength(const OutlinePlace& a, const OutlinePlace& b) const;
    // The points strictly between a and b along the ring, walking forward or backward, then b.
    void Walk(const OutlinePlace& a, const OutlinePlace& b, bool forward, std::vector<Vec>& out) const;
    // How sharply the outline turns at a ring point (radians, 0 straight).
    double TurnAt(int ring, int point) const;
    double RingLength(int ring) const { return m_lengths[size_t(ring)].back(); }
    // The outline's inward corners sharper than `turn` radians: where one stroke meets another.
    std::vector<Vec> InnerCorners(double turn) const;

private:
    std::vector<std::vector<Vec>> m_rings;
    // Per ring, the length from its first point to each point (the last entry the whole ring).
    std::vector<std::vector<double>> m_lengths;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

} // namespace glyphtrace::detail
