#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/EMath.h"
#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <cstdlib>

namespace {

struct MoveLimit {
    int limit; // the longest move along either axis
    int step;  // the length of the intermediate moves along the longer axis
};

constexpr MoveLimit forcedLimit{127, 100};
constexpr MoveLimit machineLimit{2047, 2047};

} // namespace

void CEXP2PointBuffer::Add(const CPoint& point) {
    if (m_Blocks.empty() || m_nLastCount == BlockSize) {
        m_Blocks.push_back(std::make_unique<Block>());
        m_nLastCount = 0;
    }
    (*m_Blocks.back())[size_t(m_nLastCount++)] = point;
}

void CEXP2PointBuffer::Add(const CFPoint& point) {
    Add(CPoint(CEMath::round(point.x), CEMath::round(point.y)));
}

CPoint CEXP2PointBuffer::GetAt(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return (*m_Blocks[size_t(i / BlockSize)])[size_t(i % BlockSize)];
}

void CEXP2PointBuffer::RemoveAll() {
    m_Blocks.clear();
    m_nLastCount = 0;
}

void CEXP2PointBuffer::CopyRange(int from, int to, CPoints& points) const {
    if (from < 0 || to > GetSize() || from > to)
        AfxThrowInvalidArgException();
    points.SetSize(to - from);
    for (int i = from; i < to; ++i) {
        const CPoint& p = (*m_Blocks[size_t(i / BlockSize)])[size_t(i % BlockSize)];
        points.SetAt(i - from, p.x, p.y);
    }
}

void AppendNeedlePoint(CFPoint point, CEXP2PointBuffer* buffer, int bForced) {
    const MoveLimit m = bForced > 0 ? forcedLimit : machineLimit;
    const CPoint p(CEMath::round(point.x), CEMath::round(point.y));
    if (buffer->IsEmpty()) {
        buffer->Add(p);
        return;
    }
    const CPoint q = buffer->GetLast();
    if (std::abs(LONGLONG(p.x) - q.x) <= m.limit && std::abs(LONGLONG(p.y) - q.y) <= m.limit)
        buffer->Add(p);
    else
        AppendDividedMove(p, q, buffer, bForced > 0 ? 1 : 0); // one reading of a negative switch
}

void AppendDividedMove(const CPoint& to, const CPoint& from, CEXP2PointBuffer* buffer, int bForced) {
    const MoveLimit m = bForced != 0 ? forcedLimit : machineLimit;
    // Coordinates come from rounded floats; 64 bits keep the products exact for any of them.
    const LONGLONG ax = std::abs(LONGLONG(to.x) - from.x), ay = std::abs(LONGLONG(to.y) - from.y);
    const LONGLONG sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -1 : 1;
    const LONGLONG longer = ax > ay ? ax : ay;
    const LONGLONG n = (longer - m.limit - 1) / m.step + 1;
    for (LONGLONG k = 1; k <= n; ++k) {
        LONGLONG x, y;
        if (ax == ay) {
            x = from.x + sx * m.step * k;
            y = from.y + sy * m.step * k;
        } else if (ay > ax) {
            x = from.x + (sx * m.step * ax * k) / ay;
            y = from.y + sy * m.step * k;
        } else {
            x = from.x + sx * m.step * k;
            y = from.y + (sy * m.step * ay * k) / ax;
        }
        buffer->Add(CPoint(int(x), int(y)));
    }
    buffer->Add(to);
}
