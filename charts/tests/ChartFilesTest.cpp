#include <gtest/gtest.h>
TEST(PlaceholderChartFilesTest, X) {}
