// The line generator's own members: the point list, the working rectangle and image, the use
// order of the colours and the temporary order of a run.
#include "photolines/tests/LineProbe.h"

#include <gtest/gtest.h>

namespace {

// Exact comparison is enough here, since the whole numbers used as coordinates are all represented
// exactly in a float.
bool Same(CFLPoint p, float x, float y) {
    return p.x == x && p.y == y;
}

// Reading at or past the end yields the marker point (-1, -1), and the writing calls leave the
// array alone when their index is out of range.
TEST(FLPointArray, BoundsGuardTheUpperEnd) {
    CFLPointArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_TRUE(Same(a.GetAt(0), -1, -1));
    // A second argument of 1 appends, so the points accumulate; a 0, as used further down, starts
    // the list afresh.
    for (int i = 0; i < 1500; ++i)
        a.Add(FLPoint(float(i), float(-i)), 1);
    EXPECT_EQ(a.GetSize(), 1500);
    EXPECT_TRUE(Same(a.GetAt(1499), 1499, -1499));
    EXPECT_TRUE(Same(a.GetAt(1500), -1, -1));
    a.InsertAt(1500, FLPoint(7, 7)); // only before the last point
    EXPECT_EQ(a.GetSize(), 1500);
    // Inserting shifts the rest up: the old point 1, which is (1, -1), is found at index 2
    // afterwards, and the size grows to 1501.
    a.InsertAt(1, FLPoint(7, 7));
    EXPECT_TRUE(Same(a.GetAt(1), 7, 7));
    EXPECT_TRUE(Same(a.GetAt(2), 1, -1));
    // With 1501 points the last valid index is 1500, so both calls aim one past the end and must
    // change nothing.
    a.SetAt(1501, FLPoint(9, 9));
    a.RemoveAt(1501);
    EXPECT_EQ(a.GetSize(), 1501);
    a.RemoveAt(1);
    EXPECT_TRUE(Same(a.GetAt(1), 1, -1));
    // The 0 discards the 1500 points still held before storing, hence a size of 1. The returned
    // pointer leads to the stored point.
    CFLPoint* stored = a.Add(FLPoint(3, 4), 0);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_TRUE(Same(*stored, 3, 4));
    a.RemoveAll();
    a.Add(FLPoint(5, 6), 1);
    EXPECT_TRUE(Same(a.GetAt(0), 5, 6));
    CFLPoint p = FLPoint(0, 0), q = FLPoint(3, 4);
    // The differences 3 and 4 give the root of 9 + 16, exactly 5, so no tolerance is needed.
    EXPECT_EQ(p.Distance(q), 5.0f);
}

TEST(LineGenerator, TheWorkingRectangleIsStoredInStoredRowsAndCut) {
    CBitmapEx picture = MakePicture(60, 100, [](int, int) { return Rgb(1, 2, 3); });
    CRotateLine generator;
    generator.SetBMPOrg(&picture);
    EXPECT_TRUE(generator.GetOrgRect().EqualRect(CRect(0, 0, 60, 100)));
    // The caller counts rows from the top, while stored rows run from the bottom: rows 0 to 20 of
    // 100 become 100 - 20 = 80 to 100 - 0 = 100. Columns stay as given.
    generator.SetBMPOrgRect(CRect(10, 0, 50, 20));
    EXPECT_TRUE(generator.GetOrgRect().EqualRect(CRect(10, 80, 50, 100)));
    // Each side that sticks out is cut to the 60 x 100 picture, which leaves the whole picture.
    generator.SetBMPOrgRect(CRect(-5, -7, 900, 900));
    EXPECT_TRUE(generator.GetOrgRect().EqualRect(CRect(0, 0, 60, 100)));
}

TEST(LineGenerator, TheWorkingImageFitsTheBindingSide) {
    CBitmapEx wide = MakePicture(400, 100, [](int x, int) { return Rgb(x % 256, 0, 0); });
    CRotateLine generator;
    generator.SetBMPOrg(&wide);
    // The box allows factors of 200 / 400 = 0.5 and 100 / 100 = 1. The smaller one binds, so the
    // height becomes 100 x 0.5 = 50.
    generator.MakeRSP(200, 100, 1.0, nullptr);
    EXPECT_EQ(generator.GetRSPWidth(), 200);
    EXPECT_EQ(generator.GetRSPHight(), 50);
    CBitmapEx tall = MakePicture(100, 400, [](int, int y) { return Rgb(0, y % 256, 0); });
    generator.SetBMPOrg(&tall);
    // The output scale enlarges the box to 400 x 200. For a 100 x 400 picture the height binds at
    // 200 / 400 = 0.5, which makes the width 50.
    generator.MakeRSP(200, 100, 2.0, &tall);
    EXPECT_EQ(generator.GetRSPHight(), 200);
    EXPECT_EQ(generator.GetRSPWidth(), 50);
    generator.SetBMPOrgRect(CRect(0, 0, 50, 100));
    EXPECT_EQ(generator.GetRSPpDIB(), nullptr); // a new rectangle drops the working image
}

TEST(LineGenerator, LightGreysComeFirstThenByLuminosity) {
    RGBQUAD table[5] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 0), Rgb(150, 150, 150)};
    LineProbe generator;
    // Only the first three table entries are usable here, so yellow and the middle grey must not
    // show up in the use order.
    generator.SetUsableColor(5, 3, 2, 2, table);
    EXPECT_EQ(generator.m_pUseIndex, (std::vector<int>{2, 1, 0}));
    // Yellow is light but no grey: the grey comes before it.
    generator.SetUsableColor(5, 5, 2, 2, table);
    EXPECT_EQ(generator.m_pUseIndex, (std::vector<int>{2, 4, 3, 1, 0}));
    // The result is a position in the use order, not a table index: yellow is table entry 3 but
    // stands at position 2. The match is exact, so (1, 1, 1) is not taken for black.
    EXPECT_EQ(generator.GetLumIndex(Rgb(255, 255, 0)), 2);
    EXPECT_EQ(generator.GetLumIndex(Rgb(1, 1, 1)), -1);
    EXPECT_EQ(generator.GetUseColorCount(), 5);
}

TEST(LineGenerator, TheRunOrderPutsTheBackgroundFirstWhenTheUseOrderStartsInTheList) {
    RGBQUAD table[5] = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(255, 255, 255), Rgb(254, 254, 254)};
    LineProbe generator;
    generator.SetUsableColor(5, 4, 3, 4, table); // use order: white, red, blue, black
    // The list holds table indices in any order. Sorting follows the use order 3, 1, 2, 0, so 1,
    // 0, 3 becomes 3, 1, 0.
    int in[3] = {1, 0, 3}, out[3];
    generator.SortTmpUseColor(3, out, in);
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(generator.m_pTmpUseIndex, (std::vector<int>{3, 1, 0}));
    int without[2] = {2, 0}, order[2];
    generator.SortTmpUseColor(2, order, without);
    EXPECT_EQ(std::vector<int>(order, order + 2), (std::vector<int>{2, 0}));
    // A list naming one index twice: the position nothing matches has key -1 and sorts last.
    int twice[3] = {0, 1, 0}, sorted[3];
    generator.SortTmpUseColor(3, sorted, twice);
    EXPECT_EQ(std::vector<int>(sorted, sorted + 3), (std::vector<int>{1, 0, 0}));
    // As with the full use order, the answer is a position in the sorted run: red is table entry 1
    // but comes first.
    EXPECT_EQ(generator.GetTmpLumIndex(Rgb(255, 0, 0), 3, sorted), 0);
    EXPECT_EQ(generator.GetTmpLumIndex(Rgb(0, 255, 0), 3, sorted), -1);
}

TEST(LineGenerator, TheRunListTakesEnabledColoursAndTheBackgroundLast) {
    RGBQUAD table[6] = {Rgb(0, 0, 0), Rgb(200, 0, 0), Rgb(250, 250, 250), Rgb(0, 0, 200), Rgb(255, 255, 255),
                        Rgb(254, 254, 254)};
    LineProbe generator;
    generator.SetUsableColor(6, 5, 4, 5, table);
    // One flag per usable colour, the background at index 4 included; blue at index 3 is switched
    // off and drops out of both lists.
    int flags[5] = {1, 1, 1, 0, 1};
    RotateLineParam param;
    param.useFlags = flags;
    std::vector<RGBQUAD> colours;
    std::vector<int> indices;
    generator.MakeRunList(&param, false, colours, indices);
    EXPECT_EQ(indices, (std::vector<int>{2, 1, 0, 4}));
    // Without the background as a thread colour, colours that look like it are left out.
    param.useBackground = 0;
    generator.MakeRunList(&param, true, colours, indices);
    // Index 2 (250, 250, 250) is too close to the white background and is left out. The background
    // itself still closes the list, and the threads now run upward. Both the second argument and
    // useBackground differ from the first call.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 4}));
    // The two output lists run in parallel, so the last colour belongs to the last index.
    EXPECT_TRUE(SameRgb(colours.back(), table[4]));
}

} // namespace
