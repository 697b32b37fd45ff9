#include "makerlibs/ornafill/internal/Tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ornafill::CircleTour;
using ornafill::LineTour;

// Every row once; steps of at most two rows.
void ExpectTour(const std::vector<int>& tour, int count, bool circle) {
    std::vector<int> sorted = tour;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(int(sorted.size()), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(sorted[size_t(i)], i);
    for (size_t i = 1; i < tour.size(); ++i) {
        int step = std::abs(tour[i] - tour[i - 1]);
        if (circle)
            step = std::min(step, count - step);
        EXPECT_LE(step, 2) << "between " << tour[i - 1] << " and " << tour[i];
    }
}

TEST(Tour, LineTourBeginsAtTheFirstAndEndsAtTheLast) {
    struct Case {
        int count, first, last;
        std::vector<int> expected;
    } cases[] = {
        {5, 0, 4, {0, 1, 2, 3, 4}},
        {5, 4, 0, {4, 3, 2, 1, 0}},
        {6, 2, 4, {2, 0, 1, 3, 5, 4}},
        {8, 1, 4, {1, 0, 2, 3, 5, 7, 6, 4}},
        {5, 4, 4, {4, 2, 0, 1, 3}}, // the same row: ends next to it
        {1, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<int> tour = LineTour(c.count, c.first, c.last);
        EXPECT_EQ(tour, c.expected) << c.count << " " << c.first << " " << c.last;
        ExpectTour(tour, c.count, false);
    }
}

TEST(Tour, CircleTourCoversTheOtherArcFirst) {
    for (int count : {1, 2, 7, 8})
        for (int first = 0; first < count; ++first)
            for (int last = 0; last < count; ++last) {
                const std::vector<int> tour = CircleTour(count, first, last);
                ExpectTour(tour, count, true);
                EXPECT_EQ(tour.front(), first);
                if (first != last) {
                    EXPECT_EQ(tour.back(), last);
                } else {
                    const int away = std::abs(tour.back() - last);
                    EXPECT_LE(std::min(away, count - away), 1);
                }
            }
}

} // namespace
