/*
 * Tests two patterns that are short lists of numbers: a curve of percentages that places lines of
 * two colours between two ends, and a 24-value feather table. The helpers copy their contents into
 * vectors, so that a whole state is compared in one step. The tests go from setting single values
 * and presets to the positions worked out from a curve, and end with the archived form, which is
 * compared as bytes and then read back.
 */
#include "StitchSupport.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"

#include "platform/core/base/Exceptions.h"

#include <vector>

namespace {

std::vector<float> Values(const CArray<float, float>& a) {
    return std::vector<float>(a.begin(), a.end());
}

// The length comes from the pattern itself, so comparing the result checks the number of nodes as
// well as their values.
std::vector<int> Percents(const CGradPat& g) {
    std::vector<int> out;
    for (int i = 0; i < g.GetParameterNum(); ++i)
        out.push_back(g.GetPercentAt(i));
    return out;
}

// The node count has to be set first: a percent written to an index outside the current nodes is
// dropped, and changing the count resets the values. With 0 nodes the loop writes nothing.
CGradPat Flat(int nodes, int percent) {
    CGradPat g;
    g.SetParameterNum(nodes);
    for (int i = 0; i < nodes; ++i)
        g.SetPercentAt(i, percent);
    return g;
}

} // namespace

TEST(GradPat, NodesAndPresets) {
    CGradPat g;
    EXPECT_EQ(Percents(g), std::vector<int>(9, 50));
    // Values are limited to 0..100, so 130 is kept as 100 and -4 as 0. Writing at 9 or -1, outside
    // the nine nodes, changes nothing, while reading at 9 throws.
    g.SetPercentAt(0, 130);
    g.SetPercentAt(1, -4);
    g.SetPercentAt(9, 10);
    g.SetPercentAt(-1, 10);
    EXPECT_EQ(Percents(g), (std::vector<int>{100, 0, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_THROW(g.GetPercentAt(9), CInvalidArgException);

    // A new count sets every node to 100, also those that held 0 or 50 before; a negative count is
    // ignored.
    g.SetParameterNum(5);
    EXPECT_EQ(Percents(g), std::vector<int>(5, 100));
    g.SetParameterNum(-1);
    EXPECT_EQ(g.GetParameterNum(), 5);

    CGradPat preset(g);
    // A preset brings its own nine nodes, whatever the count was before, here five.
    preset.SetTypicalPattern(3);
    EXPECT_EQ(Percents(preset), (std::vector<int>{53, 42, 32, 24, 17, 12, 8, 6, 5}));
    EXPECT_TRUE(preset != g);
    // After number 9 there are again nine nodes: the five that held 100 still read 100 and the
    // four new ones read 0.
    g.SetTypicalPattern(9);
    EXPECT_EQ(Percents(g), (std::vector<int>{100, 100, 100, 100, 100, 0, 0, 0, 0}));
    CGradPat copy;
    copy = g;
    EXPECT_TRUE(copy == g);
}

TEST(GradPat, DivisionPositions) {
    const struct {
        const char* name;
        CGradPat pattern;
        float density, start, end;
        std::vector<float> first, second;
    } cases[] = {
        {"no width", Flat(9, 100), 100, 10, 10, {10, 10}, {}},
        {"full density: one line per unit", Flat(9, 100), 100, 0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        {"half density, the second colour between", Flat(9, 50), 100, 0, 10, {0, 2, 4, 6, 8, 10}, {3, 5, 7, 9}},
        {"a pattern of one node is flat", Flat(1, 50), 100, 0, 10, {0, 2, 4, 6, 8, 10}, {3, 5, 7, 9}},
        {"a pattern without nodes divides nowhere", Flat(0, 50), 100, 0, 10, {0, 10}, {}},
    };
    for (const auto& c : cases) {
        CArray<float, float> positions;
        // A leftover value shows that the call replaces the list instead of adding to it. The
        // second colour's call gets the first one's result for the same reason.
        positions.Add(99);
        // The end is passed before the start. At density 100 a curve of 100 percent gives a
        // spacing of 1 and one of 50 percent a spacing of 2; the second colour then lies midway
        // between lines, but not in the first gap, so it begins at 3 and not at 1.
        c.pattern.CalculateDivPositionColor1(c.density, c.end, c.start, &positions);
        EXPECT_EQ(Values(positions), c.first) << c.name;
        c.pattern.CalculateDivPositionColor2(c.density, c.end, c.start, &positions);
        EXPECT_EQ(Values(positions), c.second) << c.name;
    }

    // A falling curve puts the lines closer together at the start.
    CGradPat falling;
    falling.SetTypicalPattern(1);
    CArray<float, float> positions;
    falling.CalculateDivPositionColor1(200, 40, 0, &positions);
    const std::vector<float> p = Values(positions);
    ASSERT_GT(p.size(), 4u);
    // The second gap is compared with the last but one, which leaves out the gaps that touch
    // either end. The size check above keeps these indices in range.
    EXPECT_LT(p[2] - p[1], p[p.size() - 2] - p[p.size() - 3]);
}

TEST(GradPat, ArchiveFormIsACountAndWords) {
    CGradPat g;
    g.SetTypicalPattern(7);
    const Bytes expected = Words({9, 5, 26, 41, 50, 53, 50, 41, 26, 5});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        EXPECT_EQ(ArchiveBytes(medium).StoreObject(g), expected);
        EXPECT_TRUE(ArchiveBytes(medium).RoundTrip(g) == g);
    }
    CGradPat loaded;
    // The count promises nine values but only two follow, so loading must throw rather than accept
    // a short pattern.
    EXPECT_THROW(ArchiveBytes(Medium::Disk).LoadObject(loaded, Words({9, 1, 2})), CArchiveException);
}

TEST(FeatherPat, PresetsTableAndArchive) {
    const CFeatherPat standard;
    EXPECT_EQ(standard.GetSize(), 24);
    EXPECT_EQ(standard[0], 60);
    EXPECT_EQ(standard[23], 30);
    // Numbers outside 0..21 fall back to the standard pattern.
    EXPECT_TRUE(CFeatherPat(22) == standard);
    EXPECT_TRUE(CFeatherPat(-1) == standard);
    EXPECT_EQ(CFeatherPat(5)[0], 23);
    EXPECT_EQ(CFeatherPat(21)[6], 100);
    for (int preset = 0; preset <= 21; ++preset)
        EXPECT_EQ(CFeatherPat(preset).Width(), 96) << preset;
    EXPECT_TRUE(CFeatherPat(3) != CFeatherPat(4));
    CFeatherPat copy = CFeatherPat(12);
    EXPECT_TRUE(copy == CFeatherPat(12));

    CFeatherPatArray table;
    CFeatherPat a(1), b(2);
    table.Add(a);
    table.Add(b);
    EXPECT_EQ(table.GetFeatherPatID(CFeatherPat(2)), 1);
    // A pattern that is not in the table gets the table's size as its ID, here 2. Reading at that
    // ID leaves the output as it was, so out still equals preset 9.
    EXPECT_EQ(table.GetFeatherPatID(CFeatherPat(3)), 2);
    CFeatherPat out(9);
    table.GetFeatherPat(2, &out);
    EXPECT_TRUE(out == CFeatherPat(9));
    table.GetFeatherPat(0, &out);
    EXPECT_TRUE(out == a);

    // The word array's own form: a count, then the values.
    CFeatherPat twelve(12);
    const Bytes stored = ArchiveBytes(Medium::Disk).StoreObject(twelve);
    // Each word takes two bytes, so the first six bytes are the count 24 and the first two values.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 6), Words({24, 100, 100}));
    EXPECT_TRUE(ArchiveBytes(Medium::Disk).RoundTrip(twelve) == twelve);
}
