// The arms of the region library's cross stitch against the plain clip of each cell's diagonal:
// whichever way the generation finds an arm (cells no outline edge comes near are not clipped edge
// by edge), every arm sewn is the longest piece of its diagonal inside the region, bit for bit.
#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/ornafill/Ornafill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using fillgeometry::Pt;
using fillgeometry::Ring;

constexpr int kSize = 25;
constexpr float kMinArm = 0.25f;

struct Case {
    std::string name;
    Ring outer;
    std::vector<Ring> holes;
    tagOFPoint corner;
};

Ring Rect(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Ring Polygon(double cx, double cy, double r0, double r1, int n, double turn) {
    Ring ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n + turn, r = i % 2 ? r1 : r0;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

// The record's coordinates are floats: the rings are rounded to them first, as the library reads them.
Ring AsFloats(const Ring& ring) {
    Ring out;
    for (const Pt& p : ring)
        out.push_back({double(float(p.x)), double(float(p.y))});
    return out;
}

void FillPath(tagOFPath& path, const Ring& ring) {
    path.nPointCount = std::int32_t(ring.size());
    path.pPoints = new tagOFPoint[ring.size()];
    for (size_t i = 0; i < ring.size(); ++i)
        path.pPoints[i] = tagOFPoint(float(ring[i].x), float(ring[i].y));
}

// The longest piece inside of the diagonal a-b by the plain clip, when long enough.
std::optional<std::pair<Pt, Pt>> PlainArm(const fillgeometry::RegionIndex& index, Pt a, Pt b) {
    const double minArm = double(kMinArm) * kSize * std::sqrt(2.0);
    std::optional<std::pair<Pt, Pt>> arm;
    double longest = 0;
    for (const auto& [t0, t1] : index.Clip(a, b, 1e-6)) {
        const Pt p = fillgeometry::Lerp(a, b, t0), q = fillgeometry::Lerp(a, b, t1);
        if (fillgeometry::Distance(p, q) > longest) {
            longest = fillgeometry::Distance(p, q);
            arm = {p, q};
        }
    }
    if (arm && longest < minArm)
        arm.reset();
    return arm;
}

bool SameFloat(const tagOFPoint& p, const Pt& q) { return p.x == float(q.x) && p.y == float(q.y); }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // Edges along the grid lines and vertices on cell corners.
    cases.push_back({"on the grid", Rect(0, 0, 250, 200), {Rect(50, 50, 75, 50)}, {0, 0}});
    cases.push_back({"a hole within one cell", Rect(0, 0, 300, 300), {Rect(110, 110, 3, 3)}, {0, 0}});
    cases.push_back({"a sliver along a grid line", Rect(0, 0, 300, 300), {Rect(100, 20, 0.5, 250)}, {0, 0}});
    cases.push_back({"a hole touching corners", Rect(-40, -40, 300, 280), {Rect(25, 25, 50, 50)}, {0, 0}});
    cases.push_back({"star and ring", Polygon(400, 400, 350, 150, 14, 0.1), {Polygon(420, 380, 60, 60, 24, 0)},
                     {3.5f, -7.25f}});
    std::mt19937 random(20240613);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 12; ++k) {
        const double r0 = 80 + 300 * unit(random), r1 = r0 * (0.3 + 0.7 * unit(random));
        const int n = 3 + int(40 * unit(random));
        Case c{"random " + std::to_string(k), Polygon(500, 500, r0, r1, 2 * n, unit(random)), {}, {}};
        const int holes = int(3 * unit(random));
        for (int h = 0; h < holes; ++h)
            c.holes.push_back(Polygon(500 + r1 * (unit(random) - 0.5), 500 + r1 * (unit(random) - 0.5),
                                      2 + 0.2 * r1 * unit(random), 2 + 0.2 * r1 * unit(random),
                                      3 + int(10 * unit(random)), unit(random)));
        c.corner = tagOFPoint(float(kSize * unit(random)), float(kSize * unit(random)));
        cases.push_back(c);
    }
    return cases;
}

TEST(CrossArms, EverySewnArmIsThePlainClipOfItsDiagonal) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        tagOFRegion record;
        FillPath(record.outer, c.outer);
        if (!c.holes.empty()) {
            record.pHoles = new tagOFPath[c.holes.size()];
            record.nHoleCount = std::int32_t(c.holes.size());
            for (size_t h = 0; h < c.holes.size(); ++h)
                FillPath(record.pHoles[h], c.holes[h]);
        }
        std::vector<Ring> rings, holes;
        for (const Ring& h : c.holes)
            holes.push_back(AsFloats(h));
        ASSERT_TRUE(fillgeometry::CleanRegion(AsFloats(c.outer), holes, rings));
        const fillgeometry::RegionIndex index(rings);

        tagOFCrossParam param;
        param.pt1 = tagOFPoint(0, 0);
        param.pt2 = tagOFPoint(1000, 1000);
        param.pt3 = c.corner;
        param.nCrossSize = kSize;
        param.nCrossRepeat = 1;
        param.fMinArm = kMinArm;
        param.fMinCover = 0.1f;
        tagOFStitches result;
        ASSERT_EQ(CrossStitchGeneration(&record, &param, &result), 1);

        // Sewn once, each arm is one stitch of a run: from its first end (or from within a
        // thousandth of it, where no travel was needed) to its second.
        int arms = 0;
        for (std::int32_t i = 0; i < result.nItemCount; ++i) {
            const tagOFStitchItem& item = result.pItems[i];
            if (item.nKind != tagOFStitchItem::kRun)
                continue;
            for (std::int32_t k = 1; k < item.nPointCount; ++k) {
                const tagOFPoint& p = item.pPoints[k - 1];
                const tagOFPoint& q = item.pPoints[k];
                const double cx = std::floor(((double(p.x) + q.x) / 2 - c.corner.x) / kSize);
                const double cy = std::floor(((double(p.y) + q.y) / 2 - c.corner.y) / kSize);
                const double left = c.corner.x + cx * kSize, top = c.corner.y + cy * kSize;
                const bool falling = (double(q.x) - p.x) * (double(q.y) - p.y) > 0;
                const Pt a = falling ? Pt{left, top} : Pt{left + kSize, top};
                const Pt b = falling ? Pt{left + kSize, top + kSize} : Pt{left, top + kSize};
                const auto plain = PlainArm(index, a, b);
                ASSERT_TRUE(plain) << "an arm in cell " << cx << ", " << cy << " that the plain clip leaves out";
                const bool forward = SameFloat(q, plain->second), backward = SameFloat(q, plain->first);
                ASSERT_TRUE(forward || backward) << "cell " << cx << ", " << cy << ": the arm ends at " << q.x << ", "
                                                 << q.y;
                const Pt& from = forward ? plain->first : plain->second;
                EXPECT_LE(std::hypot(double(p.x) - float(from.x), double(p.y) - float(from.y)), 1.001e-3);
                ++arms;
            }
        }
        EXPECT_GT(arms, 8);
    }
}

} // namespace
