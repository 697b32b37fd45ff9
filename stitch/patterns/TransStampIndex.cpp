#include "stitch/patterns/internal/TransStampIndex.h"

#include "stitch/patterns/internal/TransStamp.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid has no more cells than this along either axis.
constexpr int maxCellsAlong = 512;

// Far enough apart that the segment test cannot take two points for one.
constexpr double pointApart = 2.0 * double(kPointTolerance);

// Whether the rectangle test surely finds segment a-b crossing a side of the box: the ends lie
// strictly on either side of the side's line, and the crossing with that line lies clearly inside
// the side. The test's parameter along the segment is then in [0, 1] exactly (rounding keeps the
// order of its float differences), and its parameter along the side moves by far less than the
// margin, which is large beside the float rounding of every coordinate involved. `rowReach` and
// `boxReach` are the largest magnitudes of the segment's and the box's coordinates.
bool SurelyCrossesSide(const CFPoint& a, const CFPoint& b, float rowReach, const CFPoint& lower, const CFPoint& upper,
                       float boxReach) {
    // Measured only for an end pair that straddles a side's line.
    const auto margin = [&] { return 1e-3 + 1e-5 * double(std::max(rowReach, boxReach)); };
    // The ends at a0 and b0 across the side's line at `side`, at a1 and b1 along it; the side
    // reaches from `from` to `to` along it.
    const auto crosses = [&margin](float a0, float b0, float a1, float b1, float side, float from, float to) {
        if (!((a0 < side && side < b0) || (b0 < side && side < a0)))
            return false;
        // The test takes a segment shorter than the point tolerance, the row or the side, for a
        // point, which meets only at an end.
        if (std::abs(double(b0) - a0) < pointApart || double(to) - from < pointApart)
            return false;
        const double at = double(a1) + (double(side) - a0) * (double(b1) - a1) / (double(b0) - a0);
        const double m = margin();
        return at > double(from) + m && at < double(to) - m;
    };
    return crosses(a.x, b.x, a.y, b.y, lower.x, lower.y, upper.y) ||
           crosses(a.x, b.x, a.y, b.y, upper.x, lower.y, upper.y) ||
           crosses(a.y, b.y, a.x, b.x, lower.y, lower.x, upper.x) ||
           crosses(a.y, b.y, a.x, b.x, upper.y, lower.x, upper.x);
}

} // namespace

void CTransStampIndex::Build(const CTransStampArray& stamps) {
    m_nColumns = m_nRows = 0;
    m_CellStart.clear();
    m_Stamps.clear();
    m_Seen.assign(stamps.size(), 0);
    m_Boxes.clear();
    for (const CTransStamp& s : stamps)
        m_Boxes.push_back({s.m_Lower, s.m_Upper, 0.5 * (double(s.m_Lower.x) + s.m_Upper.x),
                           0.5 * (double(s.m_Lower.y) + s.m_Upper.y), 0.5 * (double(s.m_Upper.x) - s.m_Lower.x),
                           0.5 * (double(s.m_Upper.y) - s.m_Lower.y),
                           std::max({std::abs(s.m_Lower.x), std::abs(s.m_Lower.y), std::abs(s.m_Upper.x),
                                     std::abs(s.m_Upper.y)})});
    m_nQuery = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    double sizes = 0;
    int boxes = 0;
    for (const CTransStamp& s : stamps) {
        if (s.m_Lower.x > s.m_Upper.x) // no points
            continue;
        minX = boxes ? std::min(minX, s.m_Lower.x) : s.m_Lower.x;
        minY = boxes ? std::min(minY, s.m_Lower.y) : s.m_Lower.y;
        maxX = boxes ? std::max(maxX, s.m_Upper.x) : s.m_Upper.x;
        maxY = boxes ? std::max(maxY, s.m_Upper.y) : s.m_Upper.y;
        sizes += double(s.m_Upper.x) - s.m_Lower.x + double(s.m_Upper.y) - s.m_Lower.y;
        ++boxes;
    }
    if (!boxes)
        return;
    // Cells about as large as a stamp, so that each stamp lies in a few of them.
    m_fCell = std::max(
        {float(sizes / (2 * boxes)), (maxX - minX) / maxCellsAlong, (maxY - minY) / maxCellsAlong, 1.0f});
    m_fMinX = minX;
    m_fMinY = minY;
    m_nColumns = int((maxX - minX) / m_fCell) + 1;
    m_nRows = int((maxY - minY) / m_fCell) + 1;

    const auto eachCell = [&](const CTransStamp& s, auto visit) {
        for (int r = Row(s.m_Lower.y); r <= Row(s.m_Upper.y); ++r)
            for (int c = Column(s.m_Lower.x); c <= Column(s.m_Upper.x); ++c)
                visit(r * m_nColumns + c);
    };
    m_CellStart.assign(size_t(m_nColumns) * size_t(m_nRows) + 1, 0);
    for (const CTransStamp& s : stamps)
        if (s.m_Lower.x <= s.m_Upper.x)
            eachCell(s, [&](int cell) { ++m_CellStart[size_t(cell) + 1]; });
    for (size_t k = 1; k < m_CellStart.size(); ++k)
        m_CellStart[k] += m_CellStart[k - 1];
    m_Stamps.resize(size_t(m_CellStart.back()));
    std::vector<int> filled(m_CellStart.begin(), m_CellStart.end() - 1);
    for (size_t i = 0; i < stamps.size(); ++i)
        if (stamps[i].m_Lower.x <= stamps[i].m_Upper.x)
            eachCell(stamps[i], [&](int cell) { m_Stamps[size_t(filled[size_t(cell)]++)] = int(i); });
}

void CTransStampIndex::Near(const CFPoint& a, const CFPoint& b, std::vector<int>& out) const {
    out.clear();
    if (m_nColumns == 0)
        return;
    ++m_nQuery;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Far more than the float rounding of the rectangle test and of the cell arithmetic, far less
    // than a cell: points this close to the segment count as on it.
    const float rowReach = std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)});
    const float slack = 0.25f + 1e-5f * rowReach;
    const int* const cellStart = m_CellStart.data();
    const int* const cellStamps = m_Stamps.data();
    int* const seen = m_Seen.data();
    const int query = m_nQuery;
    // A stamp the segment meets shares a cell with the meeting point, so the cells the segment
    // passes through suffice: column by column, the rows its stretch in the column spans.
    for (int c = Column(x0 - slack), lastColumn = Column(x1 + slack); c <= lastColumn; ++c) {
        float lo = y0, hi = y1;
        if (dx != 0) {
            const float from = std::max(x0, m_fMinX + float(c) * m_fCell - slack);
            const float to = std::min(x1, m_fMinX + float(c + 1) * m_fCell + slack);
            if (from <= to) {
                const float ya = a.y + dy * (from - a.x) / dx, yb = a.y + dy * (to - a.x) / dx;
                lo = std::min(ya, yb);
                hi = std::max(ya, yb);
            }
        }
        const size_t rowStart = size_t(c);
        for (int r = Row(lo - slack), lastRow = Row(hi + slack); r <= lastRow; ++r) {
            const size_t cell = size_t(r) * size_t(m_nColumns) + rowStart;
            // The cell's bounds and the lists read once: the list being filled could otherwise
            // be taken to change them.
            for (int k = cellStart[cell], end = cellStart[cell + 1]; k < end; ++k) {
                const int stamp = cellStamps[k];
                if (seen[stamp] != query) {
                    seen[stamp] = query;
                    out.push_back(stamp);
                }
            }
        }
    }

    // Only the stamps whose box the segment meets as the rectangle test decides it. Most of the
    // others lie clearly beside the segment's line, which a distance from the box's middle tells
    // cheaply; the rectangle test settles the rest.
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double beside = 2.0 * double(slack) * length;
    auto kept = out.begin();
    for (int stamp : out) {
        const Box& box = m_Boxes[size_t(stamp)];
        const CFPoint& lower = box.lower;
        const CFPoint& upper = box.upper;
        if (lower.x > x1 || x0 > upper.x || lower.y > y1 || y0 > upper.y)
            continue;
        const double halfWidth = box.halfWidth, halfHeight = box.halfHeight;
        const double midX = box.midX - a.x, midY = box.midY - a.y;
        const double across = midX * dy - midY * dx; // the middle's distance from the line, times length
        const double reach = halfWidth * std::abs(double(dy)) + halfHeight * std::abs(double(dx));
        if (std::abs(across) > reach + beside)
            continue;
        // A row running through the box crosses a side of it clearly, which settles the test.
        if (SurelyCrossesSide(a, b, rowReach, lower, upper, box.reach) || CGeocmn::ChkSegRectCross(a, b, lower, upper))
            *kept++ = stamp;
    }
    out.erase(kept, out.end());
    // A row meets a few stamps: so few are put in order by insertion, as any sort of distinct
    // numbers would put them.
    if (out.size() > 16) {
        std::sort(out.begin(), out.end(), std::greater<int>());
        return;
    }
    int* const list = out.data();
    for (size_t i = 1; i < out.size(); ++i) {
        const int v = list[i];
        size_t j = i;
        for (; j > 0 && list[j - 1] < v; --j)
            list[j] = list[j - 1];
        list[j] = v;
    }
}
