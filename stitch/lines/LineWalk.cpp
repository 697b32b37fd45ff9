#include "stitch/lines/internal/LineWalk.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/model/internal/PointMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace linewalk {

CFPoints WithoutRepeats(const CPolylineBufI& line, int* start, int* end) {
    CFPoints p;
    const int startIn = *start, endIn = *end;
    for (int i = 0; i < line.m_nCount; ++i) {
        const CPoint& q = line.m_pBuf[size_t(i)];
        if (i > 0 && q == line.m_pBuf[size_t(i) - 1]) {
            // Compared with the indexes as given, so that each keeps to its own point.
            if (i <= startIn)
                --*start;
            if (i <= endIn)
                --*end;
            continue;
        }
        p.Add(CFPoint(float(q.x), float(q.y)));
    }
    return p;
}

bool IsShortWay(const CPolylineBufI& line, int start, int end) {
    const int lo = std::min(start, end), hi = std::max(start, end);
    double total = 0, part = 0;
    for (int i = 0; i + 1 < line.m_nCount; ++i) {
        const CPoint& a = line.m_pBuf[size_t(i)];
        const CPoint& b = line.m_pBuf[size_t(i) + 1];
        const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        total += len;
        if (lo <= i && i + 1 <= hi)
            part += len;
    }
    return total / 2.0 >= part;
}

double StretchSpacing(double length, double interval) {
    if (interval <= 0)
        return length;
    const double q = length / interval;
    const double c = std::max(std::ceil(q), 1.0), f = std::max(std::floor(q), 1.0);
    return std::fabs(length / f - interval) <= std::fabs(length / c - interval) ? length / f : length / c;
}

float Direction(const CFPoint& a, const CFPoint& b) {
    return std::atan2(b.y - a.y, b.x - a.x);
}

CFPoint Advance(const CFPoint& p, double dist, float a) {
    return CFPoint(p.x + float(dist) * std::cos(a), p.y + float(dist) * std::sin(a));
}

double TurnAngle(const CFPoint& a, const CFPoint& b, const CFPoint& c) {
    double turn =
        std::atan2(double(c.y) - b.y, double(c.x) - b.x) - std::atan2(double(b.y) - a.y, double(b.x) - a.x);
    if (turn > std::numbers::pi)
        turn -= 2 * std::numbers::pi;
    else if (turn <= -std::numbers::pi)
        turn += 2 * std::numbers::pi;
    return turn;
}

std::vector<double> StretchSpacings(const CFPoints& p, const std::vector<int>& corners, double interval) {
    std::vector<double> spacing;
    const int m = int(p.GetSize());
    int from = 0;
    for (size_t k = 0; k <= corners.size(); ++k) {
        const int to = k < corners.size() ? corners[k] : m - 1;
        double length = 0;
        for (int i = from; i < to; ++i)
            length += Distance(p[i], p[i + 1]);
        spacing.push_back(StretchSpacing(length, interval));
        from = to;
    }
    return spacing;
}

CFPoints RunPoints(const CFPoints& run, float pitch) {
    CFPoints inner;
    if (run.GetSize() >= 2)
        ExpandLinePartToRun_PreferIntervalEquality(run, 0, int(run.GetUpperBound()), pitch, &inner, 0, 2.0);
    return inner;
}

void WriteRun(const CFPoints& run, float pitch, CPolylineBufI* out) {
    for (const CFPoint& p : RunPoints(run, pitch))
        WritePoint(p, out);
}

} // namespace linewalk
