// The one set of millimetre, inch and design-unit conversions: each rule's precision and the
// rounding it ends with. The cases sit where the choices differ, so that a caller routed to the
// wrong conversion or rounding shows here.
#include "geometry/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Units, RoundingsDifferWhereTheirNamesSay) {
    const struct {
        double value;
        int halfAway, halfUp, truncated;
    } cases[] = {
        {2.5, 3, 3, 2},     {-2.5, -3, -2, -2}, {-0.5, -1, 0, 0},   {0.4, 0, 0, 0},
        {-2.7, -3, -2, -2}, {99.99, 100, 100, 99}, {1e-9, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Units::RoundHalfAway(c.value), c.halfAway) << c.value;
        EXPECT_EQ(Units::RoundHalfUp(c.value), c.halfUp) << c.value;
        EXPECT_EQ(Units::Truncate(c.value), c.truncated) << c.value;
    }
}

TEST(Units, LengthsThroughTheirRules) {
    const struct {
        const char* rule;
        double got, expected;
    } cases[] = {
        // A custom page side typed in inches is cut to whole millimetres: 3.937 in is 99 mm, not 100.
        {"side cut", double(Units::Truncate(Units::InchesToMm(3.937f))), 99},
        {"thread cut rounded", double(Units::RoundHalfAway(Units::UnitToTenths(0.1f, true))), 25},
        // 2.55 typed is the float 2.5499999523: 25 tenths.
        {"thread cut in mm", double(Units::RoundHalfAway(Units::UnitToTenths(2.55f, false))), 25},
        {"tenths shown in inches", Units::TenthsToUnit(508, true), 2.0},
        {"tenths shown in mm", Units::TenthsToUnit(508, false), 50.8},
        {"inch limit, halves up", double(Units::HundredthsHalfUp(Units::TenthsToInches(5))), double(0.02f)},
        {"inch limit, cut", double(Units::HundredthsTruncated(Units::TenthsToInches(5))), double(0.01f)},
        {"printer pixels to mm", std::floor(Units::DotsToMm(59, 300) + 0.5), 5},
        {"picture dots to tenths", double(Units::DotsToTenthsSingle(150.0f, 300.0f)), 127},
        {"lines per inch per mm", Units::PerUnitToPerMm(127, true), 5.0},
        {"mm shown in mm", Units::MmToUnit(12.5, false), 12.5},
        {"inches to mm", Units::UnitToMm(2.5, true), 63.5},
        // The devices and pictures of the window layer.
        {"A4 width in printer dots", double(std::lround(Units::MmToDots(210, 600))), 4961},
        {"printer dots back in mm", double(std::lround(Units::DotsToMmMultipliedFirst(4961, 600))), 210},
        {"dots per inch written per metre", double(std::lround(Units::PerInchToPerMetre(72))), 2835},
        {"dots per metre read per inch", double(Units::RoundHalfUp(Units::PerMetreToPerInch(2835))), 72},
        {"dots per centimetre read per inch", double(Units::RoundHalfUp(Units::PerCmToPerInch(118))), 300},
        {"a pixel of vector art in mm", Units::MmPerDot(96) * 96, 25.4},
        {"pixels per mm at 254 dpi", Units::PerInchToPerMm(254), 10},
        // The wizards' densities and the stamp dialog's inch position.
        {"lines per inch as lines per cm", double(Units::RoundHalfAway(Units::PerInchToPerCm(127))), 50},
        {"tenths in hundredths of an inch",
         double(Units::RoundHalfAway(Units::TenthsToHundredthsOfInch(254))), 100},
        {"realistic thread width", Units::MmToDotsMultipliedFirst(0.4, 254), 4},
        {"photo density per mm shown per inch", Units::PerMmToPerInch(2.5), 63.5},
        {"photo pitch typed in inches, ten times first", Units::InchesToTenthsTenFirst(0.25), 63.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.rule;
    EXPECT_EQ(Units::TenthsPerUnit(true), 254);
    EXPECT_EQ(Units::TenthsPerUnit(false), 10);
    // The pitch rules multiply by ten, then by 25.4: for 2.01 typed (as a float) that is one bit
    // away from the product with 254, and the rules keep their own order.
    EXPECT_EQ(Units::InchesToTenthsTenFirst(double(2.01f)), double(2.01f) * 10.0 * 25.4);
    EXPECT_NE(Units::InchesToTenthsTenFirst(double(2.01f)), Units::InchesToTenths(double(2.01f)));
}

TEST(Units, SinglePrecisionRulesKeepTheirOwnInch) {
    // The float rules divide and multiply by 25.4 as a float, 25.399999618530273.
    EXPECT_EQ(double(Units::kMmPerInchSingle), 25.399999618530273);
    EXPECT_EQ(double(Units::kCmPerInchSingle), 2.5399999618530273);
    EXPECT_EQ(Units::RoundHalfAway(Units::PerCmToPerInchSingle(45.0f)), 114);
    EXPECT_EQ(Units::RoundHalfAway(Units::PerInchToPerCmSingle(114.3f)), 45);
    EXPECT_EQ(Units::RoundHalfAway(Units::TenthsToHundredthsOfInchSingle(127.0f)), 50);
    EXPECT_NE(double(Units::InchesToMmSingle(1.0f)), Units::InchesToMm(1.0));
    EXPECT_EQ(Units::InchesToMmSingle(1.0f), 25.4f);
    EXPECT_EQ(Units::InchesToTenthsSingle(0.5f), 127.0f);
    EXPECT_EQ(Units::MmToTenthsSingle(0.25f), 2.5f);
    EXPECT_EQ(Units::RoundHalfAway(Units::MmToInchesSingle(25.4f) * 100.0f), 100);
}

} // namespace
