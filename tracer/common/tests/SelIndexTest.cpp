// The tracing program's rules for its selection index: a click with add toggles the value, a
// plain click on a selected value keeps the selection, the sort is unsigned.
#include "shared/PSelIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<DWORD> Values(const CDWordArray& a) { return std::vector<DWORD>(a.begin(), a.end()); }

// The second argument is add and the third sort. Without sort the values stay in click order, as
// 4, 9, 2 shows.
TEST(TraceSelIndex, ClickRules) {
    CPSelIndex s;
    s.SelectPointIndex(5, TRUE, TRUE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{5})) << "add on an empty array selects alone";
    s.SelectPointIndex(5, TRUE, TRUE);
    EXPECT_TRUE(s.IsEmpty()) << "the same value again with add removes it";

    for (DWORD v : {4u, 9u, 2u})
        s.SelectPointIndex(v, TRUE, FALSE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{4, 9, 2}));
    s.SelectPointIndex(9, FALSE, TRUE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{4, 9, 2})) << "a selected value without add keeps the selection";
    s.SelectPointIndex(7, TRUE, TRUE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{2, 4, 7, 9})) << "sort orders the whole array";
    // 3 is not in the selection, so a plain click replaces all four values with it.
    s.SelectPointIndex(3, FALSE, FALSE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{3}));
}

TEST(TraceSelIndex, SortIsUnsigned) {
    CPSelIndex s;
    // As a signed number 4294967295 would be -1 and come first. The bounds given to Sort are
    // inclusive: were 3 left out, the final 2 would stay at the end.
    for (DWORD v : {3u, 1u, 4294967295u, 2u})
        s.Add(v);
    s.Sort(0, 3);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{1, 2, 3, 4294967295u}));
}

// The class must be told apart from its base at run time, so the test also checks that a plain
// CDWordArray is not taken for a CPSelIndex.
TEST(TraceSelIndex, HasItsOwnRunTimeClass) {
    const CPSelIndex s;
    EXPECT_STREQ(s.GetRuntimeClass()->m_lpszClassName, "CPSelIndex");
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CDWordArray)));
    EXPECT_TRUE(s.IsKindOf(RUNTIME_CLASS(CPSelIndex)));
    const CDWordArray plain;
    EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CPSelIndex)));
}

} // namespace
