// Satin that follows the shape: the region is cut into columns (internal/Columns.h), each sewn as
// a zigzag across it, and the columns are joined by travels inside the region from the start
// point toward the end point.
#include "makerlibs/ornafill/Ornafill.h"
#include "makerlibs/ornafill/internal/Columns.h"
#include "makerlibs/ornafill/internal/StitchSink.h"

#include <cmath>
#include <limits>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;

namespace {

constexpr float kMinSatinSpacing = 0.05f;

// One way of sewing a column: from its first or its last line, beginning on its left or right.
struct Way {
    bool backward = false;
    int side = 0; // 0 left, 1 right
};

Pt NeedleAt(const Column& column, size_t k, int side) {
    return side == 0 ? column.left[k] : column.right[k];
}

Pt WayStart(const Column& column, Way way) {
    return NeedleAt(column, way.backward ? column.left.size() - 1 : 0, way.side);
}

Pt WayEnd(const Column& column, Way way) {
    const size_t n = column.left.size();
    const int lastSide = int((size_t(way.side) + n - 1) % 2);
    return NeedleAt(column, way.backward ? 0 : n - 1, lastSide);
}

constexpr Way kWays[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};

// The zigzag: the needle changes side at every scan line, so each side gets a point every two
// lines. With split set, stitches longer than the split length get evenly spaced middle points.
void SewColumn(const Column& column, Way way, bool split, StitchSink& sink) {
    const size_t n = column.left.size();
    Pt previous = WayStart(column, way);
    sink.RunTo(previous);
    for (size_t i = 1; i < n; ++i) {
        const size_t k = way.backward ? n - 1 - i : i;
        const Pt p = NeedleAt(column, k, int((size_t(way.side) + i) % 2));
        if (split) {
            const int parts = int(std::ceil(Distance(previous, p) / double(kSatinSplitLength)));
            for (int j = 1; j < parts; ++j)
                sink.RunTo(fillgeometry::Lerp(previous, p, double(j) / parts));
        }
        sink.RunTo(p);
        previous = p;
    }
    // A column of one line is a single stitch across.
    if (n == 1)
        sink.RunTo(NeedleAt(column, 0, 1 - way.side));
}

} // namespace

} // namespace ornafill

int SatinStitchGeneration(const tagOFRegion* region, const tagOFSatinParam* param, tagOFStitches* result,
                          const std::atomic<bool>* cancel) {
    using namespace ornafill;
    ClearResult(result);
    std::vector<fillgeometry::Ring> rings;
    if (!result || !param || !std::isfinite(param->fLineSpacing) || param->fLineSpacing < kMinSatinSpacing ||
        !Finite(param->ptStart) || !Finite(param->ptEnd) || !ReadRegion(region, rings))
        return 0;
    const double spacing = param->fLineSpacing;
    std::vector<Column> columns;
    if (!CutColumns(rings, spacing / 2, cancel, columns) || columns.empty())
        return 0;
    const Pt start = ToPt(param->ptStart), end = ToPt(param->ptEnd);

    // The last column is the one that can end nearest the end point; the others follow each other
    // greedily, each beginning nearest where the one before ended.
    size_t last = 0;
    Way lastWay;
    double best = std::numeric_limits<double>::max();
    for (size_t c = 0; c < columns.size(); ++c)
        for (Way way : kWays) {
            double d = Distance(WayEnd(columns[c], way), end);
            if (columns.size() == 1)
                d += Distance(WayStart(columns[c], way), start);
            if (d < best) {
                best = d;
                last = c;
                lastWay = way;
            }
        }

    const fillgeometry::RegionIndex index(rings);
    const fillgeometry::Box& box = index.Bounds();
    const fillgeometry::Router router(index, std::max(2.0 * spacing, std::max(box.Width(), box.Height()) / 300));
    StitchSink sink(start);
    std::vector<char> done(columns.size(), 0);
    const bool split = param->nOption2 != 0;
    for (size_t sewn = 0; sewn + 1 < columns.size(); ++sewn) {
        if (Cancelled(cancel) || sink.Overflow())
            return 0;
        size_t pick = 0;
        Way pickWay;
        double nearest = std::numeric_limits<double>::max();
        for (size_t c = 0; c < columns.size(); ++c) {
            if (done[c] || c == last)
                continue;
            for (Way way : kWays) {
                const double d = Distance(sink.At(), WayStart(columns[c], way));
                if (d < nearest) {
                    nearest = d;
                    pick = c;
                    pickWay = way;
                }
            }
        }
        done[pick] = 1;
        sink.TravelTo(WayStart(columns[pick], pickWay), &router);
        SewColumn(columns[pick], pickWay, split, sink);
    }
    if (Cancelled(cancel))
        return 0;
    sink.TravelTo(WayStart(columns[last], lastWay), &router);
    SewColumn(columns[last], lastWay, split, sink);
    sink.TravelTo(end, &router);
    return sink.Deliver(result);
}
