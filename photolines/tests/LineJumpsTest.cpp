// The jump-reducing path: block states, tours, routes, insertion orders and the stitch order.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(LineJumps, TheNextBlockPrefersTheOneBelowInStorageOrder) {
    CRotateLine generator;
    BYTE grid[9] = {0, 0, 0, 0, 0, 2, 0, 2, 0};
    int dx = 0, dy = 0;
    EXPECT_EQ(generator.CheckTraceBlock(grid, 1, 1, dx, dy, 3, 3), 1);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 1);
    grid[7] = 1; // a pass-through block below loses to a block of the colour beside
    EXPECT_EQ(generator.CheckTraceBlock(grid, 1, 1, dx, dy, 3, 3), 2);
    EXPECT_EQ(dx, 1);
    BYTE none[9] = {};
    EXPECT_EQ(generator.CheckTraceBlock(none, 1, 1, dx, dy, 3, 3), 0);
}

std::vector<std::pair<int, int>> RoutePoints(const CFLPointArray& route) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < route.GetSize(); ++i)
        out.push_back({int(route.GetAt(i).x), int(route.GetAt(i).y)});
    return out;
}

TEST(LineJumps, ARouteVisitsEveryConnectedBlockAndEndsWhereItLastWentForward) {
    CRotateLine generator;
    // 4 x 3 blocks: an L of colour blocks with a pass-through spur.
    //   row 0: 3 3 3 .
    //   row 1: . . 2 1
    //   row 2: . . 2 .
    BYTE grid[12] = {3, 3, 3, 0, 0, 0, 2, 1, 0, 0, 2, 0};
    CFLPointArray route;
    generator.TraceBlock(route, grid, 0, 0, 4, 3);
    const auto points = RoutePoints(route);
    for (auto want : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}, std::pair{2, 2}})
        EXPECT_NE(std::find(points.begin(), points.end(), want), points.end()) << want.first << "," << want.second;
    for (BYTE b : grid)
        EXPECT_EQ(b, 0);
    // The pass-through spur is a dead end: it is not visited.
    EXPECT_EQ(std::find(points.begin(), points.end(), std::pair{3, 1}), points.end());

    BYTE single[1] = {3};
    CFLPointArray one;
    generator.TraceBlock(one, single, 0, 0, 1, 1);
    EXPECT_EQ(one.GetSize(), 1);
    BYTE little[1] = {2};
    CFLPointArray none;
    generator.TraceBlock(none, little, 0, 0, 1, 1);
    EXPECT_EQ(none.GetSize(), 0);
}

// Counts for a row of 4-pixel blocks, four stroke centres each (1.5 strokes' worth is 6 pixels,
// much is 16).
struct BlockRow {
    static constexpr int B = 4;
    int BX;
    int n = 2;
    std::vector<int> colours, strokes;
    std::vector<int> strengths;
    explicit BlockRow(const std::vector<int>& colourZero) : BX(int(colourZero.size())) {
        for (int c0 : colourZero)
            colours.insert(colours.end(), {c0, 16 - c0});
        strokes.assign(size_t(BX), 4);
        strengths.assign(size_t(BX) * B * B, 50);
    }
};

TEST(LineJumps, AGapNoColourUsesSplitsTheRoutesAndALittleOfTheColourBridgesIt) {
    RGBQUAD list[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    for (auto [gap, routes] : {std::pair{0, 2}, std::pair{1, 1}}) {
        LineProbe generator;
        BlockRow row({16, 16, gap, gap, 16, 16});
        std::unique_ptr<CFLPointArray[]> points = std::make_unique<CFLPointArray[]>(2);
        std::vector<std::vector<int>> sizes(2);
        generator.MakeBlockOrder(points.get(), sizes.data(), row.strengths.data(), row.colours.data(),
                                 row.strokes.data(), row.BX, 1, row.BX * BlockRow::B, BlockRow::B, BlockRow::B, list, 2,
                                 0, 0);
        EXPECT_EQ(int(sizes[0].size()), routes) << gap;
        int total = 0;
        for (int s : sizes[0])
            total += s;
        EXPECT_EQ(total, points[0].GetSize());
        EXPECT_EQ(sizes[1].size(), 1u);
    }
}

TEST(LineJumps, APictureOfOneColourIsSewnInOneRoute) {
    CBitmapEx picture = MakePicture(72, 60, [](int, int) { return Rgb(40, 40, 40); });
    std::vector<RGBQUAD> table = WizardTable({Rgb(0, 0, 0)}, Rgb(255, 255, 255));
    int flags[2] = {1, 1};
    CRotateLine generator;
    generator.SetUsableColor(3, 2, 1, 2, table.data());
    generator.SetBMPOrg(&picture);
    generator.m_nProgressStep = 4;
    unsigned int window = 3;
    generator.ConvertToBmpLaplace(window, 5, 0);
    generator.MakeRSP(36, 30, 2.0, nullptr);
    RotateLineParam param;
    param.useFlags = flags;
    param.outputScale = 2.0;
    param.reduceJumps = 1;
    Features f;
    const int W = generator.GetRSPWidth(), H = generator.GetRSPHight();
    ASSERT_EQ(generator.CreateRotateLines(&param, W, H, &f.directions, &f.strengths), 1);
    ASSERT_GT(generator.DecideColorForRotateLine(&param, W, H, f.directions, f.strengths), 0);
    EXPECT_EQ(generator.GetBlockSizes(0).size(), 1u);
    int strokes = 0;
    for (int size : generator.GetBlockSizes(0))
        strokes += size;
    EXPECT_EQ(strokes * 2, generator.GetFPAr()[0].GetSize());
    generator.ConnectLines(&param);
    EXPECT_GE(generator.GetRLines()->count, 1);
}

TEST(LineJumps, ALittleOfAColourGoesToTheNearestColourPresent) {
    const RGBQUAD list[3] = {Rgb(100, 0, 0), Rgb(120, 0, 0), Rgb(255, 255, 255)};
    struct Case {
        std::vector<int> counts;
        std::vector<int> after;
    };
    // A block of 16 pixels with 4 strokes: below 6 pixels of colour 0 is too little.
    for (const Case& c : {Case{{2, 4, 10}, {0, 6, 10}}, Case{{8, 4, 4}, {8, 4, 4}}}) {
        LineProbe generator;
        std::vector<int> counts = c.counts, strokes{4}, used{0};
        std::vector<int> strengths(16, 50);
        BYTE grid[1] = {0};
        generator.MakePassableArea(grid, strengths.data(), counts.data(), strokes.data(), used.data(), 1, 1, 4, 4, 4, 0,
                                   const_cast<RGBQUAD*>(list), 3, 0, 0);
        EXPECT_EQ(counts, c.after);
    }
    // Nothing near enough to receive it: the count stays.
    const RGBQUAD apart[2] = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    LineProbe generator;
    std::vector<int> counts{2, 14}, strokes{4}, used{0};
    std::vector<int> strengths(16, 50);
    BYTE grid[1] = {0};
    generator.MakePassableArea(grid, strengths.data(), counts.data(), strokes.data(), used.data(), 1, 1, 4, 4, 4, 0,
                               const_cast<RGBQUAD*>(apart), 2, 0, 0);
    EXPECT_EQ(counts, (std::vector<int>{2, 14}));
    // A block without stroke centres is no tour point.
    std::vector<int> empty{16, 0}, noStrokes{0};
    generator.MakePassableArea(grid, strengths.data(), empty.data(), noStrokes.data(), used.data(), 1, 1, 4, 4, 4, 0,
                               const_cast<RGBQUAD*>(apart), 2, 0, 0);
    EXPECT_EQ(grid[0], 0);
}

TEST(LineJumps, StrokesAreInsertedWhereTheyLengthenTheOrderLeast) {
    CRotateLine generator;
    // Three strokes on a line, the first fixed as stored: the others follow in the cheapest
    // places and directions.
    float xs[6] = {0, 1, 5, 4, 2, 3}, ys[6] = {0, 0, 0, 0, 0, 0};
    float outX[6] = {0, 1}, outY[6] = {0, 0};
    generator.sales_line(xs, ys, outX, outY, 3, 0);
    EXPECT_EQ(std::vector<float>(outX, outX + 6), (std::vector<float>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(xs[2], -1);
    // Fixed first and last: nothing goes before the first or after the last.
    float fx[8] = {0, 1, 9, 10, 5, 4, 3, 2}, fy[8] = {};
    float ox[8] = {0, 1, 9, 10}, oy[8] = {};
    generator.sales_line(fx, fy, ox, oy, 4, 3);
    EXPECT_EQ(std::vector<float>(ox, ox + 8), (std::vector<float>{0, 1, 2, 3, 4, 5, 9, 10}));
}

TEST(LineJumps, ABlockEnteredTwiceGetsATravelStrokeFirstAndItsStrokesOnTheLastEntry) {
    LineProbe generator;
    RGBQUAD table[3] = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    generator.SetUsableColor(3, 2, 1, 2, table);
    generator.m_blockSizes.assign(2, {});
    generator.m_hasBlockSizes = true;
    int listIndices[2] = {0, 1}, order[2];
    generator.SortTmpUseColor(2, order, listIndices);
    // Dark in the corner of block (0, 0), light elsewhere.
    generator.m_bmpRSP = MakePicture(12, 12, [](int x, int y) { return x < 3 && y < 3 ? Rgb(0, 0, 0) : Rgb(255, 255, 255); });
    std::vector<int> strengths(144, -1);
    std::vector<double> directions(144, 0);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{5, 1}})
        strengths[size_t(y * 12 + x)] = 50;
    std::vector<int> counts(9 * 2, 0);
    for (int b = 0; b < 9; ++b)
        counts[size_t(b * 2 + 1)] = 16;
    counts[0] = 5;
    counts[1] = 11;
    std::vector<int> strokeCounts(9, 1);
    std::unique_ptr<CFLPointArray[]> routes = std::make_unique<CFLPointArray[]>(2);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 0}})
        routes[1].Add(FLPoint(float(x), float(y)), 1);
    std::vector<std::vector<int>> sizes{{}, {3}};
    RotateLineParam param;
    param.lineLength = 4;
    CBitmapEx canvas, reduced;
    canvas.AllocTrueBMP(12, 12, 254);
    generator.MakeStitchOrder(&param, canvas, reduced, routes.get(), sizes.data(), strengths.data(), directions.data(),
                              counts.data(), strokeCounts.data(), 3, 3, 12, 12, 4, listIndices, table, 2);
    // The light stroke at (3, 3) travels toward block (1, 0) first, the stroke of block (1, 0)
    // follows, and the light stroke is sewn for good on the way back.
    EXPECT_EQ(generator.Strokes(1), (std::vector<std::vector<float>>{{1, 3, 5, 3}, {3, 1, 7, 1}, {5, 3, 1, 3}}));
    EXPECT_EQ(generator.m_blockSizes[1], (std::vector<int>{3}));
    EXPECT_TRUE(generator.Strokes(0).empty());
    for (int s : strengths)
        EXPECT_EQ(s, -1); // every centre was coloured
    EXPECT_TRUE(SameRgb(canvas.GetColorDot(1, 1), table[0]));
}

} // namespace
