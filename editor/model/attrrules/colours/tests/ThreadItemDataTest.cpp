#include "editor/model/attrrules/colours/ThreadItemData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ThreadItemData Item(int row, COLORREF color, const char* code, const char* chart = "", const char* name = "") {
    ThreadItemData item;
    item.row = row;
    item.color = color;
    item.code = code;
    item.chartName = chart;
    item.threadName = name;
    return item;
}

// The rows after a sort, by their row numbers.
std::string SortedRows(const std::vector<ThreadItemData>& items, int key) {
    std::vector<const ThreadItemData*> rows;
    for (const ThreadItemData& item : items)
        rows.push_back(&item);
    SortThreadItems(rows, key);
    std::string out;
    for (const ThreadItemData* row : rows)
        out += std::to_string(row->row) + " ";
    return out;
}

TEST(ThreadItemDataTest, HueSectorsAndGreys) {
    const struct {
        COLORREF color;
        int sector;
    } cases[] = {
        {RGB(255, 0, 0), 0},     {RGB(255, 0, 40), 0},     // 350 degrees: red again
        {RGB(255, 128, 0), 1},   {RGB(255, 255, 0), 1},    {RGB(0, 255, 0), 2},   {RGB(0, 255, 255), 3},
        {RGB(0, 0, 255), 4},     {RGB(255, 0, 255), 5},    {RGB(255, 0, 128), 5}, // 330 degrees
        {RGB(255, 0, 127), 0},   // just past 330
        {RGB(128, 128, 128), 6}, {RGB(0, 0, 0), 6},        {RGB(255, 255, 255), 6},
        {RGB(100, 91, 91), 6},   // saturation 0.09
        {RGB(100, 90, 90), 0},   // saturation 0.1 exactly is coloured
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHueSector(c.color), c.sector) << std::hex << c.color;
}

TEST(ThreadItemDataTest, SortOrderPerColumn) {
    const std::vector<ThreadItemData> items = {
        Item(0, RGB(128, 128, 128), "12", "b", "Zinc"), Item(1, RGB(255, 255, 0), "9", "a", "apple"),
        Item(2, RGB(255, 0, 0), "abc", "C", "Mango"),    Item(3, RGB(128, 0, 0), "100x", "a", "Lime"),
        Item(4, RGB(255, 128, 128), "0", "b", "Zinc"),
    };
    const struct {
        int key;
        const char* rows;
    } cases[] = {
        {1, "0 1 2 3 4 "},
        {-1, "4 3 2 1 0 "},
        // Sector 0 first: the saturated reds (bright before dark), then the paler red; yellow in
        // sector 1; the grey last whatever its hue.
        {2, "2 3 4 1 0 "},
        {-2, "0 1 4 3 2 "},
        // Numeric codes: "abc" and "0" are both 0 and keep their order; "12" after "9".
        {3, "2 4 1 0 3 "},
        {-3, "3 0 1 2 4 "},
        // Case-sensitive names: capitals first; equal names keep their order.
        {4, "2 1 3 0 4 "},
        {5, "3 2 0 4 1 "},
        {-5, "1 0 4 2 3 "},
        // Any other key leaves the order.
        {0, "0 1 2 3 4 "},
        {6, "0 1 2 3 4 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedRows(items, c.key), c.rows) << "key " << c.key;
}

TEST(ThreadItemDataTest, OrderIsStrictForEveryKey) {
    // Irreflexive and asymmetric for every pair, which the sort relies on.
    const std::vector<ThreadItemData> items = {
        Item(0, RGB(10, 10, 10), "1"), Item(1, RGB(10, 10, 10), "1"), Item(2, RGB(0, 0, 0), ""),
        Item(3, RGB(255, 0, 0), "x"),  Item(4, RGB(200, 0, 0), "02"),
    };
    for (int key = -6; key <= 6; ++key)
        for (const auto& a : items) {
            EXPECT_FALSE(ThreadItemBefore(a, a, key));
            for (const auto& b : items)
                EXPECT_FALSE(ThreadItemBefore(a, b, key) && ThreadItemBefore(b, a, key)) << key;
        }
}

TEST(ThreadItemDataTest, SameHeaderTwiceReversesTheKey) {
    EXPECT_EQ(NextThreadSortKey(1, 3), 3);
    EXPECT_EQ(NextThreadSortKey(3, 3), -3);
    EXPECT_EQ(NextThreadSortKey(-3, 3), 3);
    EXPECT_EQ(NextThreadSortKey(-3, 4), 4);
}

} // namespace
