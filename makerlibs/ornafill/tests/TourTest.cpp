/*
 * Checks the row orders that LineTour and CircleTour return, on counts small enough to try many
 * starts and ends. ExpectTour holds the rules common to both: a full permutation of the rows and
 * short steps. Line tours are first compared with fixed lists; after that the whole tour is the
 * reference for LineTourEnd and for the windowed LineTour.
 */
#include "makerlibs/ornafill/internal/Tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using ornafill::CircleTour;
using ornafill::LineTour;
using ornafill::LineTourEnd;

// Every row once; steps of at most two rows.
void ExpectTour(const std::vector<int>& tour, int count, bool circle) {
    std::vector<int> sorted = tour;
    std::sort(sorted.begin(), sorted.end());
    // A wrong size leaves the helper here, before sorted is indexed up to count.
    ASSERT_EQ(int(sorted.size()), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(sorted[size_t(i)], i);
    for (size_t i = 1; i < tour.size(); ++i) {
        int step = std::abs(tour[i] - tour[i - 1]);
        // Around a circle the shorter way counts: with 8 rows, from row 7 to row 0 is min(7, 8 -
        // 7) = 1.
        if (circle)
            step = std::min(step, count - step);
        EXPECT_LE(step, 2) << "between " << tour[i - 1] << " and " << tour[i];
    }
}

TEST(Tour, LineTourBeginsAtTheFirstAndEndsAtTheLast) {
    // With 6 rows from 2 to 4 the tour turns at row 0, picks up row 1 and turns again at row 5:
    // steps of 2, 1, 2, 2 and 1.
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

TEST(Tour, ALineTourWithinAWindowKeepsTheOrderOfTheWholeTour) {
    // Every window of every small tour: the rows of the whole tour that lie inside, in order,
    // and the row the whole tour ends with.
    for (int count = 1; count <= 9; ++count)
        for (int first = -1; first <= count; ++first)
            for (int last = -1; last <= count; ++last) {
                // Counts begin at 1, so whole has a last row to read.
                const std::vector<int> whole = LineTour(count, first, last);
                EXPECT_EQ(LineTourEnd(count, first, last), whole.back()) << count << " " << first << " " << last;
                for (int lo = -1; lo <= count; ++lo)
                    for (int hi = lo - 1; hi <= count; ++hi) {
                        // hi begins at lo - 1, so an empty window is tried too and must give no
                        // rows.
                        std::vector<int> expected;
                        for (int row : whole)
                            if (row >= lo && row <= hi)
                                expected.push_back(row);
                        EXPECT_EQ(LineTour(count, first, last, lo, hi), expected)
                            << count << " " << first << " " << last << " [" << lo << ", " << hi << "]";
                    }
            }
    EXPECT_TRUE(LineTour(0, 0, 0, 0, 5).empty());
    EXPECT_EQ(LineTourEnd(0, 0, 0), -1);
    // A window far along a long line costs only its own rows.
    EXPECT_EQ(LineTour(2'000'000'000, 0, 1'999'999'999, 1'000'000'000, 1'000'000'002),
              (std::vector<int>{1'000'000'000, 1'000'000'001, 1'000'000'002}));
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
                    // One row cannot be both ends of a longer tour, so it ends on a neighbour:
                    // with 8 rows, first 0 and end 7, min(7, 1) is 1.
                    const int away = std::abs(tour.back() - last);
                    EXPECT_LE(std::min(away, count - away), 1);
                }
            }
}

} // namespace
