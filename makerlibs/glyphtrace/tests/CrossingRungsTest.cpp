#include "makerlibs/glyphtrace/internal/CrossingRungs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using glyphtrace::detail::KeepUncrossedRungs;
using glyphtrace::detail::RungEnds;
using glyphtrace::detail::Vec;

// The clean-up as rounds over every pair: each round counts every crossing afresh and drops the
// first of the most crossed. Slow, plainly right; the incremental one must agree with it exactly.
std::vector<bool> KeptByRounds(const std::vector<RungEnds>& samples, double maxGap) {
    struct Box {
        double left, top, right, bottom;
        bool Meets(const Box& o) const {
            return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
        }
    };
    const auto boxOf = [](Vec a, Vec b) {
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    const auto side = [](Vec o, Vec p, Vec q) { return glyphtrace::detail::Cross(p - o, q - o); };
    const auto cross = [&](Vec a, Vec b, Vec c, Vec d) {
        const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    };
    std::vector<size_t> alive(samples.size());
    for (size_t i = 0; i < alive.size(); ++i)
        alive[i] = i;
    while (alive.size() > 2) {
        const size_t n = alive.size();
        const auto at = [&](size_t i) -> const RungEnds& { return samples[alive[i]]; };
        const auto both = [&](size_t i) { return at(i).leftFound && at(i).rightFound; };
        std::vector<int> crossings(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (!both(i))
                continue;
            for (size_t j = 0; j < n; ++j) {
                Box reach = boxOf(at(j).left, at(j).right);
                if (j + 1 < n) {
                    const Box next = boxOf(at(j + 1).left, at(j + 1).right);
                    reach = Box{std::min(reach.left, next.left), std::min(reach.top, next.top),
                                std::max(reach.right, next.right), std::max(reach.bottom, next.bottom)};
                }
                if (!boxOf(at(i).left, at(i).right).Meets(reach))
                    continue;
                if (j > i && both(j) && cross(at(i).left, at(i).right, at(j).left, at(j).right)) {
                    ++crossings[i];
                    ++crossings[j];
                }
                if (j + 1 >= n || j == i || j + 1 == i)
                    continue;
                if (at(j).leftFound && at(j + 1).leftFound &&
                    cross(at(i).left, at(i).right, at(j).left, at(j + 1).left))
                    crossings[i]++, crossings[j]++, crossings[j + 1]++;
                if (at(j).rightFound && at(j + 1).rightFound &&
                    cross(at(i).left, at(i).right, at(j).right, at(j + 1).right))
                    crossings[i]++, crossings[j]++, crossings[j + 1]++;
            }
        }
        size_t worst = 0;
        int most = 0;
        for (size_t k = 1; k + 1 < n; ++k)
            if (crossings[k] > most && at(k + 1).s - at(k - 1).s <= maxGap) {
                most = crossings[k];
                worst = k;
            }
        if (most == 0)
            break;
        alive.erase(alive.begin() + std::ptrdiff_t(worst));
    }
    std::vector<bool> keep(samples.size(), false);
    for (const size_t i : alive)
        keep[i] = true;
    return keep;
}

// A straight column along x, its rungs upright and 20 long, one every 2 units.
std::vector<RungEnds> StraightColumn(size_t count) {
    std::vector<RungEnds> samples;
    for (size_t i = 0; i < count; ++i) {
        const double x = 2.0 * double(i);
        samples.push_back(RungEnds{Vec(x, -10), Vec(x, 10), true, true, x});
    }
    return samples;
}

// Rung i slanted so far that it crosses its neighbours' rungs.
void Slant(std::vector<RungEnds>& samples, size_t i) {
    samples[i].left.x -= 5;
    samples[i].right.x += 5;
}

TEST(CrossingRungs, DropsTheMostCrossedAndKeepsEndsAndGaps) {
    struct Case {
        const char* name;
        std::vector<size_t> slanted;
        double maxGap;
        std::vector<size_t> dropped;
    };
    const Case cases[] = {
        // A slanted rung crosses four neighbours' rungs and the rails through them: it alone goes.
        {"one slanted rung", {5}, 4, {5}},
        {"two apart", {3, 8}, 4, {3, 8}},
        // The end rung crosses its neighbours too, but stays: those go instead, the first first (the
        // second goes once the gap it leaves is allowed).
        {"slanted first rung", {0}, 6, {1, 2}},
        {"slanted first rung, short gaps", {0}, 4, {1}},
        // Dropping would leave a gap longer than allowed: nothing goes.
        {"gap too long", {5}, 3.9, {}},
        {"nothing crosses", {}, 4, {}},
    };
    for (const Case& c : cases) {
        std::vector<RungEnds> samples = StraightColumn(11);
        for (const size_t i : c.slanted)
            Slant(samples, i);
        const std::vector<bool> keep = KeepUncrossedRungs(samples, c.maxGap, nullptr);
        std::vector<size_t> dropped;
        for (size_t i = 0; i < keep.size(); ++i)
            if (!keep[i])
                dropped.push_back(i);
        EXPECT_EQ(dropped, c.dropped) << c.name;
        EXPECT_EQ(keep, KeptByRounds(samples, c.maxGap)) << c.name;
    }
}

// Columns that tangle every way: rungs jittered and slanted, sides not found, gaps along the
// centre line, a column that folds back over itself (rungs far apart in order crossing), points
// that coincide, and a NaN that must meet nothing.
TEST(CrossingRungs, AgreesWithCountingEveryRoundAfresh) {
    std::mt19937 random(7);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    for (int trial = 0; trial < 400; ++trial) {
        const size_t count = 3 + size_t(random() % 60);
        const int shape = trial % 4;
        std::vector<RungEnds> samples;
        double s = 0;
        for (size_t i = 0; i < count; ++i) {
            s += random() % 7 == 0 ? uniform(3, 9) : uniform(0.5, 2.5);
            // Straight, folding round a small circle, or on a coarse grid where points coincide.
            Vec c(s, 0), n(0, 1);
            if (shape == 1) {
                const double a = s / 6;
                c = Vec(8 * std::cos(a), 8 * std::sin(a));
                n = Vec(std::cos(a), std::sin(a));
            }
            const double r = uniform(4, 12);
            const double tilt = random() % 5 == 0 ? uniform(-1.5, 1.5) : uniform(-0.1, 0.1);
            const Vec along(n.y, -n.x);
            Vec left = c + n * r + along * (tilt * r), right = c - n * r - along * (tilt * r);
            if (shape == 2) {
                left = Vec(std::round(left.x / 3) * 3, std::round(left.y / 3) * 3);
                right = Vec(std::round(right.x / 3) * 3, std::round(right.y / 3) * 3);
            }
            if (shape == 3 && random() % 15 == 0)
                (random() % 2 ? left.x : right.y) = std::numeric_limits<double>::quiet_NaN();
            samples.push_back(RungEnds{left, right, random() % 9 != 0, random() % 9 != 0, s});
        }
        const double maxGap = uniform(3, 8);
        ASSERT_EQ(KeepUncrossedRungs(samples, maxGap, nullptr), KeptByRounds(samples, maxGap))
            << "trial " << trial;
    }
}

// A long column with a slanted rung every 20: each goes, and the work grows with the column's
// length, not with its square (counting every pair afresh each round would take rounds times
// millions of tests).
TEST(CrossingRungs, LongColumnIsCleanedInWorkAlongItsLength) {
    for (const size_t count : {1000u, 4000u}) {
        std::vector<RungEnds> samples = StraightColumn(count);
        for (size_t i = 10; i + 10 < count; i += 20)
            Slant(samples, i);
        std::uint64_t work = 0;
        const std::vector<bool> keep = KeepUncrossedRungs(samples, 4, nullptr, &work);
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(keep[i], i < 10 || i + 10 >= count || i % 20 != 10) << i;
        EXPECT_LT(work, 100 * count) << count;
    }
}

TEST(CrossingRungs, ACancelledCleanUpStops) {
    std::vector<RungEnds> samples = StraightColumn(50);
    for (size_t i = 5; i < 45; i += 5)
        Slant(samples, i);
    std::atomic<bool> cancel{true};
    const std::vector<bool> keep = KeepUncrossedRungs(samples, 4, &cancel);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), false), 0);
}

} // namespace
