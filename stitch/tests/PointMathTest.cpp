#include "stitch/model/internal/PointMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

} // namespace

// Stitches depend on the last bit of every length: the inline form must give what the library's
// hypot gives, whichever branch it takes.
TEST(PointMath, HypotIsTheLibrarysBitForBit) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double pairs[][2] = {
        {0, 0},          {3, 4},           {-3, 4},    {0, -7.5},    {1e-310, 0},       {1e-310, 1e-310},
        {1e300, 1e300},  {1e-300, 1e-300}, {1, 1e-17}, {1, 0x1p-54}, {1, 0x1p-53},      {201.25, 1163.625},
        {59860, -13300}, {707.5, 3625},    {inf, 1},   {1, -inf},    {std::nan(""), 1}, {1e200, 1e-200},
    };
    for (const auto& p : pairs)
        EXPECT_TRUE(SameBits(Hypot(p[0], p[1]), std::hypot(p[0], p[1]))) << p[0] << " " << p[1];

    // Differences of float coordinates, whole units, and both far apart and close in size.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    int differ = 0;
    for (int i = 0; i < 300000; ++i) {
        double dx = 0, dy = 0;
        switch (i % 4) {
        case 0: {
            std::uniform_real_distribution<float> c(-40000.0f, 40000.0f);
            dx = double(c(rng)) - double(c(rng));
            dy = double(c(rng)) - double(c(rng));
            break;
        }
        case 1:
            dx = std::floor((unit(rng) - 0.5) * 131072);
            dy = std::floor((unit(rng) - 0.5) * 131072);
            break;
        case 2:
            dx = (unit(rng) + 1) * std::exp2(std::floor(unit(rng) * 600 - 300));
            dy = (unit(rng) + 1) * std::exp2(std::floor(unit(rng) * 600 - 300));
            break;
        default:
            dx = (unit(rng) + 1) * 1000;
            dy = dx * std::exp2(-unit(rng) * 60);
            break;
        }
        differ += !SameBits(Hypot(dx, dy), std::hypot(dx, dy));
        differ += !SameBits(Hypot(-dy, dx), std::hypot(-dy, dx));
    }
    EXPECT_EQ(differ, 0);
}

// The shortcuts must answer as the full length does, above all for lengths right at the bound.
TEST(PointMath, DistanceAtLeastAndAtMostAnswerAsDistance) {
    const CFPoint o(0, 0), p(3, 4);
    EXPECT_TRUE(DistanceAtLeast(o, p, 5.0));
    EXPECT_TRUE(DistanceAtLeast(o, p, std::nextafter(5.0, 0.0)));
    EXPECT_FALSE(DistanceAtLeast(o, p, std::nextafter(5.0, 10.0)));
    EXPECT_FALSE(DistanceAtLeast(o, o, 5.0));
    EXPECT_TRUE(DistanceAtMost(o, p, 5.0));
    EXPECT_FALSE(DistanceAtMost(o, p, std::nextafter(5.0, 0.0)));
    EXPECT_TRUE(DistanceAtMost(o, p, std::nextafter(5.0, 10.0)));
    EXPECT_TRUE(DistanceAtMost(o, o, 3.0));

    std::mt19937_64 rng(11);
    std::uniform_real_distribution<float> coordinate(-30000.0f, 30000.0f), unit(0.0f, 1.0f);
    int differ = 0;
    for (int i = 0; i < 300000; ++i) {
        const double bound = i % 3 == 0 ? 5.0 : i % 3 == 1 ? 100.0 : 3.0;
        CFPoint a(coordinate(rng), coordinate(rng)), b;
        if (i % 4 == 0 && bound != 3.0) {
            // Whole units exactly the bound apart, where only the exact length can answer.
            static const CFPoint five[] = {{3, 4}, {5, 0}, {-4, 3}, {0, -5}};
            static const CFPoint hundred[] = {{60, 80}, {-100, 0}, {28, -96}, {-96, -28}};
            const CFPoint& step = (bound == 5.0 ? five : hundred)[size_t(i / 12) % 4];
            a = CFPoint(std::round(a.x), std::round(a.y));
            b = CFPoint(a.x + step.x, a.y + step.y);
        } else if (i % 4 == 0) {
            // Whole units 3 apart along an axis.
            a = CFPoint(std::round(a.x), std::round(a.y));
            b = i % 8 == 0 ? CFPoint(a.x + 3, a.y) : CFPoint(a.x, a.y - 3);
        } else {
            // On the circle of the bound as far as floats go, or anywhere near it.
            const float angle = unit(rng) * 6.2831853f;
            const double r = i % 4 == 1 ? bound : bound * (0.5 + unit(rng));
            b = CFPoint(float(a.x + r * std::cos(angle)), float(a.y + r * std::sin(angle)));
        }
        differ += DistanceAtLeast(a, b, bound) != (Distance(a, b) >= bound);
        differ += DistanceAtMost(a, b, bound) != (Distance(a, b) <= bound);
    }
    EXPECT_EQ(differ, 0);
}

// The squares' shortcut must answer as the lengths do, above all for near ties.
TEST(PointMath, FartherAtMostAnswersAsTheLengths) {
    const auto byLengths = [](double x0, double y0, const CFPoint& p, const CFPoint& q, const CFPoint& r,
                              const CFPoint& s) {
        const auto length = [&](const CFPoint& a) { return Hypot(double(a.x) - x0, double(a.y) - y0); };
        return CEMath::max2(length(p), length(q)) <= CEMath::max2(length(r), length(s));
    };
    EXPECT_TRUE(FartherAtMost(0, 0, {3, 4}, {0, 1}, {5, 0}, {1, 1})) << "a tie";
    EXPECT_FALSE(FartherAtMost(0, 0, {3, 4}, {0, 1}, {4.9999f, 0}, {1, 1}));
    EXPECT_TRUE(FartherAtMost(0, 0, {0, 0}, {0, 0}, {0, 0}, {0, 0}));

    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> centre(-1e6, 1e6);
    std::uniform_real_distribution<float> coordinate(-3000.0f, 3000.0f), unit(0.0f, 1.0f);
    int differ = 0;
    for (int i = 0; i < 200000; ++i) {
        const double x0 = i % 4 == 0 ? centre(rng) : coordinate(rng), y0 = i % 4 == 0 ? centre(rng) : coordinate(rng);
        CFPoint p(coordinate(rng), coordinate(rng)), q(coordinate(rng), coordinate(rng));
        CFPoint r(coordinate(rng), coordinate(rng)), s(coordinate(rng), coordinate(rng));
        if (i % 2) {
            // r as far as floats allow from the centre as the farther of p and q.
            const double reach = CEMath::max2(Hypot(p.x - x0, p.y - y0), Hypot(q.x - x0, q.y - y0));
            const double angle = unit(rng) * 6.283185307179586;
            r = CFPoint(float(x0 + reach * std::cos(angle)), float(y0 + reach * std::sin(angle)));
            s = CFPoint(float(x0), float(y0));
        }
        differ += FartherAtMost(x0, y0, p, q, r, s) != byLengths(x0, y0, p, q, r, s);
    }
    EXPECT_EQ(differ, 0);
}
