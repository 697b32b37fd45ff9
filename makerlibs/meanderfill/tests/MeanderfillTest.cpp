#include "makerlibs/meanderfill/Meanderfill.h"

#include <gtest/gtest.h>

namespace {

TEST(Meanderfill, EmptyOutlineFails) {
    CMeanderfill fill;
    EXPECT_EQ(fill.MakeMeanderfill(), 0);
    EXPECT_EQ(fill.m_Paths.GetSize(), 0);
}

} // namespace
