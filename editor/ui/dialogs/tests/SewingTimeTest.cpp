// The sewing-time estimate: the speed table's bounds, the look-ahead window, the segment cost,
// the kinds of segment that count, and the rounding to minutes with its cap.
#include "editor/ui/dialogs/SewingTime.h"

#include "geometry/Points.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewSeg.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

CSew SewingTimeSew(std::initializer_list<std::pair<SewSegType, std::vector<CPoint>>> segs) {
    CSew sew;
    for (const auto& [type, points] : segs) {
        CPoints run;
        for (const CPoint& p : points)
            run.Add(p);
        sew.InsertAt(sew.GetSize(), CSewSeg(type, 20, run, 1));
    }
    return sew;
}

TEST(SewingTime, TheSpeedTableTakesTheFirstRowWhoseBoundIsNotBelowTheLength) {
    const struct {
        double length;
        int ms;
    } cases[] = {{0, 90},    {13, 90},   {13.5, 100}, {14, 100},  {23, 100},  {24, 120},  {32, 120},
                 {33, 150},  {37, 150},  {38, 172},   {46, 172},  {47, 200},  {56, 200},  {57, 240},
                 {70, 240},  {71, 300},  {90, 300},   {91, 400},  {124, 400}, {125, 600}, {173, 600},
                 {174, 858}, {279, 858}, {280, 858},  {1e6, 858}};
    for (const auto& c : cases)
        EXPECT_EQ(StitchTimeMs(c.length), c.ms) << c.length;
}

TEST(SewingTime, TheStitchLengthIsTheLargerAxisDistance) {
    EXPECT_EQ(StitchLength(0, 0, 30, -40), 40);
    EXPECT_EQ(StitchLength(10, 10, -5, 12), 15);
    EXPECT_EQ(StitchLength(INT_MIN, 0, INT_MAX, 0), INT_MAX) << "far ends of the range do not overflow";
}

TEST(SewingTime, MinutesRoundAtTheHalfAndAreCappedBeforeTheRounding) {
    const struct {
        int ms;
        int minutes;
    } cases[] = {{0, 0},          {1, 1},           {59'999, 1},          {60'000, 1},
                 {89'999, 1},     {90'000, 2},      {599'969'999, 9999},  {599'970'000, 10000},
                 {600'000'000, 9999}, {INT_MAX, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToMinutes(c.ms), c.minutes) << c.ms;
}

TEST(SewingTime, OnlyStitchSegmentsCountEachWithItsSegmentCost) {
    EXPECT_EQ(EstimateSewingMinutes(CSew()), 0);
    const CSew feedsAndSatin = SewingTimeSew({{SewSegFeed, {{0, 0}, {500, 0}}}, {SewSegType(2), {{0, 0}, {10, 0}}}});
    EXPECT_EQ(EstimateSewingMinutes(feedsAndSatin), 0);
    EXPECT_EQ(EstimateSewingMinutes(SewingTimeSew({{SewSegStitch, {{5, 5}}}})), 1) << "3000 ms";
    EXPECT_EQ(EstimateSewingMinutes(SewingTimeSew({{SewSegStitch, {{0, 0}, {10, 0}}}})), 1) << "3090 ms";
    // 20 segments of 3000 ms with one stitch of 90 ms each: 61,800 ms, 1 minute; 30 reach
    // 92,700 ms, which rounds to 2.
    CSew twenty, thirty;
    CPoints stitch;
    stitch.Add(CPoint(0, 0));
    stitch.Add(CPoint(10, 0));
    for (int i = 0; i < 30; ++i) {
        if (i < 20)
            twenty.InsertAt(twenty.GetSize(), CSewSeg(SewSegStitch, 20, stitch, 1));
        thirty.InsertAt(thirty.GetSize(), CSewSeg(SewSegStitch, 20, stitch, 1));
    }
    EXPECT_EQ(EstimateSewingMinutes(twenty), 1);
    EXPECT_EQ(EstimateSewingMinutes(thirty), 2);
}

// The look-ahead read back in minutes, over a design long enough that the window's reach decides
// the rounding.
TEST(SewingTime, EachStitchIsTimedByTheLongestOfTheFiveThatBeginWithIt) {
    // 10 then 200 units: 858 + 858 + 3000 ms.
    EXPECT_EQ(EstimateSewingMinutes(SewingTimeSew({{SewSegStitch, {{0, 0}, {10, 0}, {210, 0}}}})), 1);
    // Runs of five short stitches and a long one. The first short stitch of a run sees only
    // short ones (90 ms); the other four reach the long one (858 each), as does the long one:
    // 40 x (90 + 5 x 858) + 3000 = 178,200 ms, 3 minutes. Timing each stitch alone would give
    // 1 minute, a window of four stitches 2.
    std::vector<CPoint> run{{0, 0}};
    for (int r = 0; r < 40; ++r) {
        for (int s = 0; s < 5; ++s)
            run.push_back(CPoint(run.back().x + 10, 0));
        run.push_back(CPoint(run.back().x + 200, 0));
    }
    EXPECT_EQ(EstimateSewingMinutes(SewingTimeSew({{SewSegStitch, run}})), 3);
}

} // namespace
