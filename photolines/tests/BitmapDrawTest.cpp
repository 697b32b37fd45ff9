// Lines between float end points and the seed fill of 1-bit images; the fill is checked against a
// plain breadth-first flood of the same picture.
#include "photolines/tests/Pictures.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <set>
#include <string>

namespace {

std::set<std::pair<int, int>> Plotted(float x1, float y1, float x2, float y2, int w = 10, int h = 10) {
    CBitmapEx image;
    image.AllocTrueBMP(w, h, Rgb(0, 0, 0));
    image.DrawLine(x1, y1, x2, y2, w, h, Rgb(255, 255, 255), 0);
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (image.GetColorDot(x, y).rgbRed == 255)
                points.insert({x, y});
    return points;
}

using Points = std::set<std::pair<int, int>>;

TEST(BitmapLine, PlotsOnePixelPerStepOfTheMajorAxis) {
    EXPECT_EQ(Plotted(0.4f, 0, 3.6f, 0), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(Plotted(-0.5f, 0, 2, 0), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(Plotted(3, 3, 3, 3), Points{});
    EXPECT_EQ(Plotted(2.4f, 1, 2.4f, 4), (Points{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    const Points diagonal{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    EXPECT_EQ(Plotted(0, 0, 5, 5), diagonal);
    EXPECT_EQ(Plotted(5, 5, 0, 0), diagonal);
    EXPECT_EQ(Plotted(0, 1, 6, 4), Plotted(6, 4, 0, 1));
    EXPECT_EQ(Plotted(0, 0, 4, 1), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}));
    // The clip limits, not only the picture, bound what is plotted; far-off ends cost nothing.
    EXPECT_EQ(Plotted(0, 0, 9, 0, 3, 10), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(Plotted(-1e30f, 2, 1e30f, 2).size(), 10u);
}

TEST(BitmapLine, IndexedImagesTakeTheValue) {
    RGBQUAD table[3] = {Rgb(0, 0, 0), Rgb(1, 1, 1), Rgb(2, 2, 2)};
    CBitmapEx eight;
    eight.AllocBMP8(4, 4, table, 3, 0);
    eight.DrawLine(0, 1, 3, 1, 4, 4, Rgb(9, 9, 9), 0x102);
    EXPECT_EQ(eight.GetDot8(3, 1), 2);
    EXPECT_EQ(eight.GetDot8(3, 2), 0);
    CBitmapEx binary;
    binary.AllocBinBMP(4, 4, nullptr, nullptr);
    binary.DrawLine(1, 0, 1, 3, 4, 4, Rgb(9, 9, 9), 0);
    EXPECT_EQ(binary.GetDot1(1, 2), 0);
    EXPECT_EQ(binary.GetDot1(0, 2), 1);
}

// A picture from rows of '#' (set) and '.' (clear), the first row stored first.
CBitmapEx FromRows(const std::vector<std::string>& rows) {
    CBitmapEx image;
    image.AllocBinBMP(int(rows[0].size()), int(rows.size()), nullptr, nullptr);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.SetDot(int(x), int(y), rows[y][x] == '#');
    return image;
}

std::vector<std::string> Rows(CBitmapEx& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.GetWidth(); ++x)
            row += image.GetDot1(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The 4-connected region of the seed's value inside the window, set to value.
void Flood(std::vector<std::string>& rows, int x, int y, WinRange w, char value) {
    const char old = rows[size_t(y)][size_t(x)];
    if (old == value)
        return;
    std::deque<std::pair<int, int>> todo{{x, y}};
    rows[size_t(y)][size_t(x)] = value;
    while (!todo.empty()) {
        auto [px, py] = todo.front();
        todo.pop_front();
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < w.left || nx > w.right || ny < w.top || ny > w.bottom || rows[size_t(ny)][size_t(nx)] != old)
                continue;
            rows[size_t(ny)][size_t(nx)] = value;
            todo.push_back({nx, ny});
        }
    }
}

TEST(BitmapSeedFill, FillsTheSeedsRegionInsideItsWindow) {
    const std::vector<std::string> ring = {
        "########", "##....##", "#.####.#", "#.#..#.#", "#.#..#.#", "#.####.#", "##....##", "########",
    };
    struct Case {
        int x, y;
        WinRange window;
        DWORD value;
    };
    for (Case c : {Case{0, 0, {0, 0, 7, 7}, 0}, Case{3, 3, {0, 0, 7, 7}, 0xFFFFFF}, Case{2, 1, {0, 0, 7, 7}, 0xFFFFFF},
                   Case{0, 0, {0, 0, 3, 7}, 0}, Case{4, 0, {2, 0, 30, 2}, 0}, Case{0, 0, {-5, -5, 99, 99}, 0}}) {
        CBitmapEx image = FromRows(ring);
        image.SeedFill(c.x, c.y, &c.window, c.value);
        std::vector<std::string> expected = ring;
        const WinRange inside{std::max(c.window.left, 0), std::max(c.window.top, 0), std::min(c.window.right, 7),
                              std::min(c.window.bottom, 7)};
        Flood(expected, c.x, c.y, inside, c.value ? '#' : '.');
        EXPECT_EQ(Rows(image), expected) << c.x << "," << c.y;
    }
    // A seed that already holds the value, or lies outside the window, fills nothing.
    CBitmapEx image = FromRows(ring);
    WinRange whole{0, 0, 7, 7};
    image.SeedFill(0, 0, &whole, 0xFFFFFF);
    image.SeedFill(1, 1, &whole, 0x12); // any non-zero value sets, and the seed is set already
    WinRange small{2, 2, 5, 5};
    image.SeedFill(0, 0, &small, 0);
    EXPECT_EQ(Rows(image), ring);
}

TEST(BitmapSeedFill, OnAFullImageClearsEverything) {
    CBitmapEx image;
    image.AllocBinBMP(45, 37, nullptr, nullptr);
    WinRange whole{0, 0, 44, 36};
    image.SeedFill(20, 30, &whole, 0);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 45; ++x)
            ASSERT_EQ(image.GetDot1(x, y), 0);
}

TEST(BitmapSeedFill, MazesNeedingThousandsOfSegmentsFillCompletely) {
    // Vertical walls with gaps alternating at the top and bottom make a serpentine of hundreds of
    // runs; random blocks add branches.
    std::mt19937 random(3);
    std::vector<std::string> rows(120, std::string(400, '.'));
    for (int x = 1; x < 400; x += 2)
        for (int y = 0; y < 120; ++y)
            if ((x / 2) % 2 ? y != 0 : y != 119)
                rows[size_t(y)][size_t(x)] = '#';
    for (int i = 0; i < 3000; ++i)
        rows[random() % 120][random() % 400] = '#';
    rows[5][0] = '.';
    CBitmapEx image = FromRows(rows);
    WinRange whole{0, 0, 399, 119};
    image.SeedFill(0, 5, &whole, 0xFFFFFF);
    Flood(rows, 0, 5, whole, '#');
    EXPECT_EQ(Rows(image), rows);
}

// The stack itself, reached as the fill reaches it.
class StackProbe : public CBitmapEx {
public:
    using CBitmapEx::PopStack;
    using CBitmapEx::PushStack;
};

TEST(BitmapSeedFill, TheStackGrowsBy500AndKeepsEverySegment) {
    StackProbe probe;
    WinRange window{-10, -10, 100000, 100000};
    int capacity = 500, count = 0;
    Segment* stack = new Segment[500];
    for (int i = 0; i < 1234; ++i)
        probe.PushStack(i, 40000 + i, 70000 + i, i % 2 ? 1 : -1, count, stack, capacity, &window);
    // Only segments whose next row lies in the window are kept.
    probe.PushStack(100000, 0, 0, 1, count, stack, capacity, &window);
    EXPECT_EQ(count, 1234);
    EXPECT_EQ(capacity, 1500);
    for (int i = 1233; i >= 0; --i) {
        int y, xl, xr, dy;
        probe.PopStack(y, xl, xr, dy, count, stack);
        ASSERT_EQ(xl, 40000 + i);
        ASSERT_EQ(xr, 70000 + i);
        ASSERT_EQ(dy, i % 2 ? 1 : -1);
        ASSERT_EQ(y, i + dy);
    }
    EXPECT_EQ(count, 0);
    delete[] stack;
}

} // namespace
