#include "makerlibs/ornafill/internal/Columns.h"

#include "makerlibs/ornafill/internal/StitchSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornafill {

using fillgeometry::Pt;
using fillgeometry::Ring;

namespace {

// A column this much wider than long is swept again crosswise, at most this many times over.
constexpr double kWideRatio = 1.5;
constexpr int kMaxResweeps = 2;

struct OpenColumn {
    std::vector<std::pair<double, double>> spans;
    double firstY = 0.0;
    bool extended = false;
};

bool Overlap(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return a.first < b.second && b.first < a.second;
}

// One sweep: the frame is the design turned by phi, scan lines run along its x axis.
bool Sweep(const std::vector<Ring>& rings, double phi, double step, int depth, const std::atomic<bool>* cancel,
           std::vector<Column>& columns) {
    const double c = std::cos(phi), s = std::sin(phi);
    std::vector<Ring> frameRings;
    for (const Ring& ring : rings) {
        Ring turned;
        turned.reserve(ring.size());
        for (const Pt& p : ring)
            turned.push_back(fillgeometry::Rotate(p, c, s));
        frameRings.push_back(std::move(turned));
    }
    const fillgeometry::RegionIndex index(std::move(frameRings));
    const fillgeometry::Box& box = index.Bounds();

    std::vector<OpenColumn> open, next;
    std::vector<Column> closed;
    std::vector<double> xs;
    std::vector<std::pair<double, double>> spans;
    const auto close = [&](OpenColumn& column) {
        const size_t n = column.spans.size();
        Column out;
        out.left.reserve(n);
        out.right.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            const double y = column.firstY + double(k) * step;
            out.left.push_back(fillgeometry::Rotate({column.spans[k].first, y}, c, -s));
            out.right.push_back(fillgeometry::Rotate({column.spans[k].second, y}, c, -s));
        }
        closed.push_back(std::move(out));
    };
    const long lines = long(std::floor(box.Height() / step)) + 1;
    for (long line = 0; line < lines; ++line) {
        if ((line & 255) == 0 && Cancelled(cancel))
            return false;
        const double y = box.top + step * (double(line) + 0.5);
        index.LineCrossings(y, xs);
        spans.clear();
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            if (xs[i + 1] - xs[i] > 1e-6)
                spans.push_back({xs[i], xs[i + 1]});
        // A column goes on while it meets exactly one span of the new line and that span meets
        // no other column; a split or a join ends the columns there and starts new ones.
        next.clear();
        std::vector<int> spanHits(spans.size(), 0), spanOwner(spans.size(), -1);
        std::vector<int> columnHits(open.size(), 0);
        for (size_t i = 0; i < open.size(); ++i)
            for (size_t j = 0; j < spans.size(); ++j)
                if (Overlap(open[i].spans.back(), spans[j])) {
                    ++spanHits[j];
                    ++columnHits[i];
                    spanOwner[j] = int(i);
                }
        std::vector<int> taken(spans.size(), 0);
        for (size_t j = 0; j < spans.size(); ++j) {
            const int owner = spanOwner[j];
            if (spanHits[j] == 1 && columnHits[size_t(owner)] == 1) {
                open[size_t(owner)].spans.push_back(spans[j]);
                open[size_t(owner)].extended = true;
                taken[j] = 1;
            }
        }
        for (OpenColumn& column : open) {
            if (column.extended) {
                column.extended = false;
                next.push_back(std::move(column));
            } else {
                close(column);
            }
        }
        for (size_t j = 0; j < spans.size(); ++j)
            if (!taken[j])
                next.push_back({{spans[j]}, y, false});
        std::swap(open, next);
    }
    for (OpenColumn& column : open)
        close(column);

    for (Column& column : closed) {
        if (Cancelled(cancel))
            return false;
        const size_t n = column.left.size();
        double width = 0.0;
        for (size_t k = 0; k < n; ++k)
            width += fillgeometry::Distance(column.left[k], column.right[k]);
        width /= double(n);
        const double length = double(n) * step;
        if (depth < kMaxResweeps && n >= 2 && width > kWideRatio * length && width > 4.0 * step) {
            Ring outline(column.left.begin(), column.left.end());
            outline.insert(outline.end(), column.right.rbegin(), column.right.rend());
            if (!Sweep({outline}, phi + std::numbers::pi / 2, step, depth + 1, cancel, columns))
                return false;
            continue;
        }
        columns.push_back(std::move(column));
    }
    return true;
}

} // namespace

double LongAxis(const std::vector<Ring>& rings) {
    double area = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (const Ring& ring : rings) {
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            const Pt a = ring[i], b = ring[(i + 1) % n];
            const double w = a.x * b.y - b.x * a.y;
            area += w / 2;
            sx += (a.x + b.x) * w / 6;
            sy += (a.y + b.y) * w / 6;
            sxx += (a.x * a.x + a.x * b.x + b.x * b.x) * w / 12;
            syy += (a.y * a.y + a.y * b.y + b.y * b.y) * w / 12;
            sxy += (a.x * b.y + 2 * a.x * a.y + 2 * b.x * b.y + b.x * a.y) * w / 24;
        }
    }
    if (std::fabs(area) < 1e-12)
        return 0.0;
    const double cx = sx / area, cy = sy / area;
    const double vxx = sxx - area * cx * cx, vyy = syy - area * cy * cy, vxy = sxy - area * cx * cy;
    return 0.5 * std::atan2(2 * vxy, vxx - vyy);
}

bool CutColumns(const std::vector<Ring>& rings, double step, const std::atomic<bool>* cancel,
                std::vector<Column>& columns) {
    columns.clear();
    // The frame turns the long axis onto the sweep direction (the frame's y axis).
    const double phi = std::numbers::pi / 2 - LongAxis(rings);
    return Sweep(rings, phi, step, 0, cancel, columns);
}

} // namespace ornafill
