#include "makerlibs/ornafill/internal/StitchSink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using ornafill::StitchSink;

// The items of a delivered result side by side, to the last bit.
bool SameStitches(const tagOFStitches& a, const tagOFStitches& b) {
    if (a.nItemCount != b.nItemCount)
        return false;
    for (int i = 0; i < a.nItemCount; ++i) {
        const tagOFStitchItem &p = a.pItems[i], &q = b.pItems[i];
        if (p.nKind != q.nKind || p.nPointCount != q.nPointCount ||
            std::memcmp(p.pPoints, q.pPoints, sizeof(tagOFPoint) * size_t(p.nPointCount)) != 0)
            return false;
    }
    return true;
}

// A run along a list of points is the run to each of them in turn: lists that begin a run or carry
// one on, after travels or none, with points repeated or closer than one needle position, and empty
// lists.
TEST(OrnafillStitchSink, ARunAlongPointsIsTheRunToEachInTurn) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        StitchSink along({10, 10}), each({10, 10});
        for (int piece = 0; piece < 8; ++piece) {
            const int kind = int(unit(rng) * 3);
            if (kind == 0) {
                const fillgeometry::Pt to{unit(rng) * 100, unit(rng) * 100};
                along.TravelTo(to, nullptr);
                each.TravelTo(to, nullptr);
                continue;
            }
            std::vector<fillgeometry::Pt> points;
            const int n = kind == 1 ? int(unit(rng) * 3) : int(unit(rng) * 40);
            fillgeometry::Pt p = along.At();
            for (int k = 0; k < n; ++k) {
                // Steps from nothing to a few units, many within a needle position.
                const double step = unit(rng) < 0.3 ? 0.0 : (unit(rng) < 0.5 ? 4e-4 : 3.0) * unit(rng);
                p = {p.x + step, p.y - step * unit(rng)};
                points.push_back(p);
            }
            along.RunAlong(points);
            for (const fillgeometry::Pt& q : points)
                each.RunTo(q);
            ASSERT_EQ(along.At().x, each.At().x);
            ASSERT_EQ(along.At().y, each.At().y);
        }
        tagOFStitches a, b;
        ASSERT_EQ(along.Deliver(&a), each.Deliver(&b));
        EXPECT_TRUE(SameStitches(a, b)) << trial;
    }
}

} // namespace
