/*
 * Works out how close motif copies may come, from the span of a motif's centre line or from the
 * sizes of two motifs, and brings offsets into one period. Results may be negative, which lets
 * copies overlap.
 */
#include "editor/model/attrrules/sewing/MotifSpacing.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

std::vector<MotifPointF> GetMotifCentreLine(const CTilePat* pattern, int width, int height) {
    std::vector<MotifPointF> points;
    const auto add = [&](int x, int y) {
        points.push_back({float(x) * float(width) / 1024.0f, float(y) * float(height) / 1024.0f});
    };
    if (pattern && pattern->GetSize() == 1 && pattern->GetAt(0).GetPolyNum() > 0) {
        const CPoints line = pattern->GetAt(0).GetPolyAt(0);
        for (int i = 0; i < line.GetSize(); ++i) {
            CPoint p;
            line.GetAt(i, &p);
            add(p.x, p.y);
        }
    }
    if (points.empty()) {
        add(0, 512);
        add(1024, 512);
    }
    return points;
}

int GetMotifMinSpacing(const CTilePat* pattern, int width, int height) {
    const std::vector<MotifPointF> line = GetMotifCentreLine(pattern, width, height);
    const double dx = double(line.back().x) - double(line.front().x);
    const double dy = double(line.back().y) - double(line.front().y);
    // Only the end points count, not the path between them. With the fallback line and a width of
    // 50 the result is 10 - 50 = -40.
    return CEMath::round(10.0 - std::sqrt(dx * dx + dy * dy));
}

int GetTwoMotifMinSpacing(BOOL use1, BOOL use2, int size1, int size2) {
    if (!(use1 && use2))
        return 10 - (use1 ? size1 : size2);
    // Summed in 64 bits so that two large sizes cannot overflow. Sizes 30 and 41 give 10 - 35 =
    // -25.
    return 10 - int((int64_t(size1) + size2) / 2);
}

int ReduceIntoPeriod(int x, int64_t period) {
    if (period == 0)
        return x;
    // The remainder takes the sign of x: -3 in a period of 10 gives -3, then 7.
    int64_t r = int64_t(x) % period;
    if (r < 0)
        r += period;
    // A negative period can carry the sum past the int range; the commit's clamp follows.
    return int(std::clamp<int64_t>(r, INT_MIN, INT_MAX));
}
