#include "stitch/patterns/internal/TransStampIndex.h"

#include "stitch/patterns/internal/TransStamp.h"

#include <algorithm>
#include <cmath>

namespace {

// The grid has no more cells than this along either axis.
constexpr int maxCellsAlong = 512;

} // namespace

int CTransStampIndex::Column(float x) const {
    return std::clamp(int(std::floor((x - m_fMinX) / m_fCell)), 0, m_nColumns - 1);
}

int CTransStampIndex::Row(float y) const {
    return std::clamp(int(std::floor((y - m_fMinY) / m_fCell)), 0, m_nRows - 1);
}

void CTransStampIndex::Build(const CTransStampArray& stamps) {
    m_nColumns = m_nRows = 0;
    m_CellStart.clear();
    m_Stamps.clear();
    m_Seen.assign(stamps.size(), 0);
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
    // Column by column, the cells the segment passes through, with room to spare on each side so
    // that rounding at a cell border loses nothing.
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float dx = b.x - a.x, dy = b.y - a.y;
    for (int c = std::max(Column(x0) - 1, 0); c <= std::min(Column(x1) + 1, m_nColumns - 1); ++c) {
        float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (dx != 0) {
            const float from = std::max(x0, m_fMinX + (float(c) - 0.5f) * m_fCell);
            const float to = std::min(x1, m_fMinX + (float(c) + 1.5f) * m_fCell);
            if (from <= to) {
                const float y0 = a.y + dy * (from - a.x) / dx, y1 = a.y + dy * (to - a.x) / dx;
                lo = std::min(y0, y1);
                hi = std::max(y0, y1);
            }
        }
        for (int r = std::max(Row(lo) - 1, 0); r <= std::min(Row(hi) + 1, m_nRows - 1); ++r) {
            const size_t cell = size_t(r) * size_t(m_nColumns) + size_t(c);
            for (int k = m_CellStart[cell]; k < m_CellStart[cell + 1]; ++k) {
                const int stamp = m_Stamps[size_t(k)];
                if (m_Seen[size_t(stamp)] != m_nQuery) {
                    m_Seen[size_t(stamp)] = m_nQuery;
                    out.push_back(stamp);
                }
            }
        }
    }
    std::sort(out.begin(), out.end(), std::greater<int>());
}
