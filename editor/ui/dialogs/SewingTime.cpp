#include "editor/ui/dialogs/SewingTime.h"

#include "geometry/Points.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSewingTimeSegmentMs = 3000;
// How many stitches from the current one the machine looks ahead for a long stitch.
constexpr int kSewingTimeWindow = 5;

struct SewingTimeStep {
    int bound; // longest stitch, inclusive
    int ms;
};
// The last row keeps the table's bound 279, but every longer stitch costs the same.
constexpr SewingTimeStep kSewingTimeSteps[] = {{13, 90},  {23, 100}, {32, 120},  {37, 150},
                                               {46, 172}, {56, 200}, {70, 240},  {90, 300},
                                               {124, 400}, {173, 600}};
constexpr int kSewingTimeLongestMs = 858;

} // namespace

int StitchTimeMs(double length) {
    for (const SewingTimeStep& step : kSewingTimeSteps)
        if (double(step.bound) >= length)
            return step.ms;
    return kSewingTimeLongestMs;
}

int StitchLength(int x1, int y1, int x2, int y2) {
    // Wide, so that points at the far ends of the coordinate range cannot overflow.
    const std::int64_t dx = std::llabs(std::int64_t(x2) - x1), dy = std::llabs(std::int64_t(y2) - y1);
    return int(std::min<std::int64_t>(std::max(dx, dy), INT_MAX));
}

int RoundToMinutes(int milliseconds) {
    const int minutes = milliseconds / 60000;
    const int rest = milliseconds % 60000;
    if (milliseconds == 0)
        return 0;
    if (minutes == 0)
        return 1;
    if (minutes > 9999)
        return 9999;
    return rest < 30000 ? minutes : minutes + 1;
}

int EstimateSewingMinutes(CSew sew) {
    // Counted wide and saturated: a huge design would overflow 32 bits, and any total that large
    // is far past the cap anyway.
    std::int64_t total = 0;
    std::vector<CPoint> points;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints segPoints = seg.GetPoints();
        points.resize(size_t(std::max(0, int(segPoints.GetSize()))));
        for (int k = 0; k < int(points.size()); ++k)
            segPoints.GetAt(k, &points[size_t(k)]);
        const int n = int(points.size());
        for (int j = 0; j < n - 1; ++j) {
            int longest = 0;
            CPoint previous = points[size_t(j)];
            for (int k = 0; k < kSewingTimeWindow && j + k < n - 1; ++k) {
                const CPoint current = points[size_t(j + k + 1)];
                longest = std::max(longest, StitchLength(previous.x, previous.y, current.x, current.y));
                previous = current;
            }
            total += StitchTimeMs(longest);
        }
        total += kSewingTimeSegmentMs;
        total = std::min<std::int64_t>(total, INT_MAX);
    }
    return RoundToMinutes(int(total));
}
