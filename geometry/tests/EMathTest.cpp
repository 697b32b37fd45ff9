/*
 * Pins the rounding, tolerance comparison, minimum and maximum, and rectangle union helpers of
 * CEMath against tables of inputs and expected answers. The tests call static functions directly
 * and pass no state to one another. The tables lean on halves, the ends of the int range, NaN and
 * empty rectangles, where a rewritten helper can easily change its answer.
 */
#include "geometry/EMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

struct RoundCase {
    double value;
    int round, floor, ceiling;
};

TEST(EMath, RoundFloorAndCeilingFollowTheOneRule) {
    const RoundCase cases[] = {
        {2.5, 3, 2, 3},  {-2.5, -3, -3, -2}, {0.5, 1, 0, 1},    {-0.5, -1, -1, 0},
        {0.49, 0, 0, 1}, {-0.49, 0, -1, 0},  {1.4999, 1, 1, 2}, {-1.5, -2, -2, -1},
        {2.0, 2, 2, 2},  {2.01, 2, 2, 3},    {0.0, 0, 0, 0},    {-7.0, -7, -7, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CEMath::round(c.value), c.round);
        EXPECT_EQ(CEMath::floor(c.value), c.floor);
        EXPECT_EQ(CEMath::cell(c.value), c.ceiling);
        EXPECT_EQ(CEMath::round(float(c.value)), c.round);
        EXPECT_EQ(CEMath::floor(float(c.value)), c.floor);
        EXPECT_EQ(CEMath::cell(float(c.value)), c.ceiling);
    }
}

// The sum with 0.5 must not be taken in float: 0.49999997f + 0.5f rounds to 1.0f there, and the
// answer would become 1.
TEST(EMath, FloatJustBelowAHalfRoundsDown) {
    EXPECT_EQ(CEMath::round(0.49999997f), 0);
    EXPECT_EQ(CEMath::round(-0.49999997f), 0);
}

TEST(EMath, ValuesOutsideTheIntRangeSaturateAndNanGivesZero) {
    // The lower limits differ: round stops at -INT_MAX, while floor goes down to INT_MIN.
    EXPECT_EQ(CEMath::round(1e12), INT_MAX);
    EXPECT_EQ(CEMath::round(-1e12), -INT_MAX);
    EXPECT_EQ(CEMath::floor(-1e12), INT_MIN);
    EXPECT_EQ(CEMath::cell(1e12), INT_MAX);
    EXPECT_EQ(CEMath::round(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Both sides of where rounding leaves its one-addition form for the saturating one, and a double
// whose added half rounds up to the next integer, as the rule has it.
TEST(EMath, RoundAtTheEdgesOfItsForms) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int round;
    } cases[] = {
        {0.49999999999999994, 1},        {-0.49999999999999994, -1},      {2147483645.5, 2147483646},
        {-2147483645.5, -2147483646},    {2147483646.0, 2147483646},      {-2147483646.0, -2147483646},
        {2147483646.4, 2147483646},      {2147483646.5, INT_MAX},         {-2147483646.5, -INT_MAX},
        {inf, INT_MAX},                  {-inf, -INT_MAX},                {-0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEMath::round(c.value), c.round) << c.value;
}

// The quotient is rounded after a floating division: 7 / 2 is 3.5 and gives 4, where integer
// division would already have cut it to 3.
TEST(EMath, DivRoundRoundsTheFloatingQuotient) {
    const int cases[][3] = {{7, 2, 4},   {-7, 2, -4}, {6, 4, 2},  {5, 2, 3},
                            {-5, 2, -3}, {1, 3, 0},   {-1, -2, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CEMath::div_round(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
}

// The three flags can all be 0: a difference of exactly tol is neither equal, less nor greater, as
// with 1.0, 1.25 and 0.25, which binary holds exactly.
struct ToleranceCase {
    double a, b, tol;
    int equal, less, greater;
};

TEST(EMath, ToleranceComparisonsAreStrict) {
    const ToleranceCase cases[] = {
        {1.0, 1.0, 0.0, 0, 0, 0},  {1.0, 1.2, 0.1, 0, 1, 0},   {1.0, 1.05, 0.1, 1, 0, 0},
        {1.2, 1.0, 0.1, 0, 0, 1},  {1.0, 1.25, 0.25, 0, 0, 0}, {1.0, 1.0, 0.01, 1, 0, 0},
        {1.0, 1.2, -0.1, 0, 1, 0}, {1.2, 1.0, -0.1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.tol);
        EXPECT_EQ(CEMath::equal(c.a, c.b, c.tol), c.equal);
        EXPECT_EQ(CEMath::lessthan(c.a, c.b, c.tol), c.less);
        EXPECT_EQ(CEMath::graterthan(c.a, c.b, c.tol), c.greater);
    }
}

TEST(EMath, MinAndMaxOfTwoAndFour) {
    EXPECT_EQ(CEMath::min2(3, -4), -4);
    EXPECT_EQ(CEMath::max2(3, -4), 3);
    EXPECT_EQ(CEMath::min4(3, 9, -1, 4), -1);
    EXPECT_EQ(CEMath::max4(3, 9, -1, 4), 9);
    EXPECT_FLOAT_EQ(CEMath::min4(3.f, 9.f, -1.5f, 4.f), -1.5f);
    EXPECT_DOUBLE_EQ(CEMath::max4(3.0, 9.5, -1.0, 4.0), 9.5);
    // With NaN the rule decides: min2 gives b unless b > a.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(CEMath::min2(1.0, nan)));
    EXPECT_DOUBLE_EQ(CEMath::min2(nan, 1.0), 1.0);
}

// Unlike the Win32 UnionRect, an empty rectangle still widens the result, and reversed corners are
// put in order: (5, 5, 0, 0) counts as (0, 0, 5, 5).
TEST(EMath, UnionRectCompleteCountsEmptyRectangles) {
    EXPECT_EQ(CEMath::UnionRectComplete(CRect(10, 10, 10, 10), CRect(0, 0, 5, 5)), CRect(0, 0, 10, 10));
    EXPECT_EQ(CEMath::UnionRectComplete(CRect(5, 5, 0, 0), CRect(2, 2, 3, 3)), CRect(0, 0, 5, 5));
    EXPECT_EQ(CEMath::UnionRectComplete(CRect(0, 3, 8, 3), CRect(-2, 7, -2, 9)), CRect(-2, 3, 8, 9));
}
