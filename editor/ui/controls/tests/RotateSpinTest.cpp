// The angle fields' spin button: a step past either end of the range comes in at the other end.
#include "editor/ui/controls/RotateSpinButtonCtrl.h"

#include <gtest/gtest.h>

namespace {

struct SpinCase {
    int value;
    int delta;
    int shown;
};

TEST(RotateSpin, StepsPastEitherEndToTheOther) {
    const SpinCase cases[] = {{359, 1, 0}, {0, -1, 359}, {400, -1, 358}, {0, 1, 1}, {180, 1, 181}, {-20, -1, 359}};
    for (const SpinCase& c : cases)
        EXPECT_EQ(CRotateSpinButtonCtrl::StepValue(c.value, c.delta, 0, 359), c.shown) << c.value << " " << c.delta;
}

} // namespace
