// The selected-index array.
#include "shared/PSelIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<DWORD> Values(const CDWordArray& a) { return std::vector<DWORD>(a.begin(), a.end()); }

CPSelIndex Of(std::initializer_list<DWORD> values) {
    CPSelIndex s;
    for (DWORD v : values)
        s.Add(v);
    return s;
}

TEST(PSelIndexTest, SelectFollowsTheClickRules) {
    struct Case {
        const char* what;
        std::vector<DWORD> start;
        DWORD value;
        BOOL add, sort;
        std::vector<DWORD> expected;
    } cases[] = {
        {"add on an empty selection selects alone", {}, 5, TRUE, TRUE, {5}},
        {"a plain click on a selected value keeps the selection", {2, 9}, 9, FALSE, FALSE, {2, 9}},
        {"a plain click elsewhere selects alone", {2, 9}, 4, FALSE, FALSE, {4}},
        {"add sorted", {2, 9}, 4, TRUE, TRUE, {2, 4, 9}},
        {"add unsorted", {2, 9}, 4, TRUE, FALSE, {2, 9, 4}},
        {"add of a selected value", {2, 9}, 2, TRUE, TRUE, {2, 9}},
        {"unsigned order", {0}, 0xFFFFFFFFu, TRUE, TRUE, {0, 0xFFFFFFFFu}},
        {"unsigned order, the large one first", {0xFFFFFFFFu}, 0, TRUE, TRUE, {0, 0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        CPSelIndex s;
        for (DWORD v : c.start)
            s.Add(v);
        s.Select(c.value, c.add, c.sort);
        EXPECT_EQ(Values(s), c.expected) << c.what;
    }
}

TEST(PSelIndexTest, SelectPointIndexTogglesOnlyWithAToggleAndASelection) {
    CPSelIndex s = Of({3, 7});
    s.SelectPointIndex(5, TRUE, TRUE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{3, 5, 7}));
    s.SelectPointIndex(3, TRUE, TRUE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{5, 7}));
    s.SelectPointIndex(7, FALSE, FALSE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{5, 7})) << "a plain click on a selected index keeps the selection";
    s.SelectPointIndex(1, FALSE, FALSE);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{1}));
    CPSelIndex empty;
    empty.SelectPointIndex(4, TRUE, TRUE);
    EXPECT_EQ(Values(empty), (std::vector<DWORD>{4}));
}

TEST(PSelIndexTest, FindCopyAndCopyConstruction) {
    const CPSelIndex s = Of({4, 8, 4});
    EXPECT_EQ(s.Find(8), 1);
    EXPECT_EQ(s.Find(4), 0);
    EXPECT_EQ(s.Find(5), -1);
    EXPECT_EQ(CPSelIndex::Find(s, 8), 1);
    CPSelIndex copy(s);
    EXPECT_EQ(Values(copy), Values(s));
    copy.Add(1);
    EXPECT_EQ(s.GetSize(), 3) << "the copy is its own";
    CDWordArray target;
    target.Add(99);
    s.CopyTo(target);
    EXPECT_EQ(Values(target), (std::vector<DWORD>{4, 8, 4}));
}

TEST(PSelIndexTest, SortOrdersARangeAndLeavesTheRest) {
    CPSelIndex s = Of({9, 5, 3, 8, 1});
    s.Sort(1, 3);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{9, 3, 5, 8, 1}));
    s.Sort(2, 2);
    s.Sort(3, 1);
    EXPECT_EQ(Values(s), (std::vector<DWORD>{9, 3, 5, 8, 1})) << "single and empty ranges";
    CPSelIndex two = Of({2, 1});
    two.Sort(0, 1);
    EXPECT_EQ(Values(two), (std::vector<DWORD>{1, 2}));
    // Random arrays with repeats, all sorted like the standard sort does.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        CPSelIndex a;
        std::vector<DWORD> expected;
        const int n = int(random() % 40);
        for (int i = 0; i < n; ++i) {
            const DWORD v = (random() % 4 == 0) ? 0xFFFFFFF0u + random() % 16 : random() % 20;
            a.Add(v);
            expected.push_back(v);
        }
        if (n > 0)
            a.Sort(0, n - 1);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Values(a), expected) << round;
    }
}

} // namespace
