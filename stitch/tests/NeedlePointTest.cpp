#include "StitchSupport.h"

#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

std::vector<CPoint> Contents(const CEXP2PointBuffer& buffer) {
    std::vector<CPoint> out;
    for (int i = 0; i < buffer.GetSize(); ++i)
        out.push_back(buffer.GetAt(i));
    return out;
}

} // namespace

TEST(NeedlePointBuffer, GrowsInBlocksWithoutMovingPoints) {
    CEXP2PointBuffer buffer;
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_TRUE(buffer.IsEmpty());
    for (int i = 0; i < 50; ++i)
        buffer.Add(CPoint(i, -i));
    const CPoint* firstBlock = &buffer.GetLast();
    buffer.Add(CPoint(50, -50));
    EXPECT_EQ(buffer.GetSize(), 51);
    EXPECT_EQ(buffer.GetAt(50), CPoint(50, -50));
    EXPECT_EQ(buffer.GetAt(49), CPoint(49, -49));
    for (int i = 51; i < 1000; ++i)
        buffer.Add(CPoint(i, -i));
    // Growing never moved the first block (the sanitizers would catch a read of freed memory).
    EXPECT_EQ(*firstBlock, CPoint(49, -49));
    for (int i : {0, 1, 49, 50, 99, 100, 999})
        EXPECT_EQ(buffer.GetAt(i), CPoint(i, -i)) << i;

    EXPECT_THROW(buffer.GetAt(1000), CInvalidArgException);
    EXPECT_THROW(buffer.GetAt(-1), CInvalidArgException);

    buffer.RemoveAll();
    EXPECT_EQ(buffer.GetSize(), 0);
    buffer.Add(CPoint(7, 7));
    EXPECT_EQ(Contents(buffer), (std::vector<CPoint>{{7, 7}}));
}

// Room reserved before the points, or after some, or more than the blocks can hold, takes them as
// a buffer that grows one block at a time: the same points at the same indices, copied and packed
// alike across block borders, none moved by the blocks made after it, again after emptying.
TEST(NeedlePointBuffer, ReservedRoomTakesPointsAsGrowing) {
    for (const int reserved : {1, 64, 65, 191, 192, 700, 5000, std::numeric_limits<int>::max()})
        for (const int before : {0, 10, 64, 200})
            for (const int n : {1, 63, 64, 65, 960, 3000}) {
                CEXP2PointBuffer grown, reserving;
                for (int i = 0; i < before; ++i)
                    reserving.Add(CPoint(i, 3 * i));
                reserving.Reserve(reserved);
                for (int i = 0; i < before; ++i)
                    grown.Add(CPoint(i, 3 * i));
                const CPoint* first = nullptr;
                for (int round = 0; round < 2; ++round) {
                    for (int i = 0; i < n; ++i) {
                        grown.Add(CPoint(-i, i + round));
                        reserving.Add(CPoint(-i, i + round));
                        if (i == 0 && round == 0)
                            first = &reserving.GetLast();
                    }
                    SCOPED_TRACE(testing::Message() << "reserved " << reserved << " before " << before << " n " << n
                                                    << " round " << round);
                    ASSERT_EQ(Contents(reserving), Contents(grown));
                    const int size = grown.GetSize();
                    CPoints copied, expected;
                    reserving.CopyRange(0, size, copied);
                    grown.CopyRange(0, size, expected);
                    ASSERT_EQ(copied.GetSize(), expected.GetSize());
                    for (int i = 0; i < size; ++i) {
                        CPoint a, b;
                        copied.GetAt(i, &a);
                        expected.GetAt(i, &b);
                        ASSERT_EQ(a, b) << i;
                    }
                    std::vector<DWORD> packed(static_cast<size_t>(size)), packedGrown(static_cast<size_t>(size));
                    reserving.PackRange(0, size, packed.data());
                    grown.PackRange(0, size, packedGrown.data());
                    ASSERT_EQ(packed, packedGrown);
                    if (round == 0)
                        ASSERT_EQ(*first, CPoint(0, 0));
                    grown.RemoveAll();
                    reserving.RemoveAll();
                }
            }
}

// Blocks double in size; indices, copies across block borders and refilling after emptying (which
// keeps the blocks) must all see the points in order.
TEST(NeedlePointBuffer, IndicesAndCopiesCrossBlockBorders) {
    CEXP2PointBuffer buffer;
    for (int round = 0; round < 2; ++round) {
        const int n = round == 0 ? 10000 : 700; // the second fill reuses part of the blocks
        buffer.RemoveAll();
        bool counted = buffer.IsEmpty() && buffer.GetSize() == 0;
        for (int i = 0; i < n; ++i) {
            buffer.Add(CPoint(i, round - i));
            // The count follows every point, into each new block and back through the kept ones.
            counted = counted && buffer.GetSize() == i + 1 && !buffer.IsEmpty();
        }
        EXPECT_TRUE(counted) << round;
        ASSERT_EQ(buffer.GetSize(), n);
        EXPECT_EQ(buffer.GetLast(), CPoint(n - 1, round - (n - 1)));
        for (int i : {0, 63, 64, 191, 192, 447, 448, 699, n - 1})
            EXPECT_EQ(buffer.GetAt(i), CPoint(i, round - i)) << round << " " << i;
        for (auto [from, to] :
             {std::pair{0, n}, std::pair{60, 500}, std::pair{64, 192}, std::pair{191, 193}}) {
            CPoints points;
            buffer.CopyRange(from, to, points);
            ASSERT_EQ(points.GetSize(), to - from);
            bool same = true;
            for (int i = from; i < to; ++i) {
                CPoint p;
                points.GetAt(i - from, &p);
                same = same && p == CPoint(i, round - i);
            }
            EXPECT_TRUE(same) << round << " " << from << " " << to;
        }
        EXPECT_THROW(buffer.GetAt(n), CInvalidArgException);
    }
}

TEST(NeedlePointBuffer, FloatPointsRoundHalvesAwayFromZero) {
    CEXP2PointBuffer buffer;
    buffer.Add(CFPoint(10.5f, -3.5f));
    buffer.Add(CFPoint(0.49f, -0.49f));
    buffer.Add(CFPoint(-2.5f, 2.5f));
    EXPECT_EQ(Contents(buffer), (std::vector<CPoint>{{11, -4}, {0, 0}, {-3, 3}}));
}

TEST(NeedlePointBuffer, CopyRangeSizesTheList) {
    CEXP2PointBuffer buffer;
    for (int i = 0; i < 120; ++i)
        buffer.Add(CPoint(i, 0));
    CPoints points = Pts({{9, 9}, {9, 9}, {9, 9}});
    buffer.CopyRange(48, 52, points);
    EXPECT_EQ(AsVector(points), (std::vector<CPoint>{{48, 0}, {49, 0}, {50, 0}, {51, 0}}));
    buffer.CopyRange(5, 5, points);
    EXPECT_EQ(points.GetSize(), 0);
    EXPECT_THROW(buffer.CopyRange(100, 121, points), CInvalidArgException);
}

TEST(NeedlePointRule, LongMovesAreDivided) {
    const struct {
        const char* name;
        int forced;
        CFPoint from, to;
        std::vector<CPoint> appended; // after the start point
    } cases[] = {
        {"127 along y: direct", 1, {0, 0}, {0, 127}, {{0, 127}}},
        {"128 along y: one step of 100", 1, {0, 0}, {0, 128}, {{0, 100}, {0, 128}}},
        {"227: still one step", 1, {0, 0}, {227, 0}, {{100, 0}, {227, 0}}},
        {"228: two steps", 1, {0, 0}, {228, 0}, {{100, 0}, {200, 0}, {228, 0}}},
        {"diagonal, x longer", 1, {0, 0}, {300, 150}, {{100, 50}, {200, 100}, {300, 150}}},
        {"negative x", 1, {0, 0}, {-250, 0}, {{-100, 0}, {-200, 0}, {-250, 0}}},
        {"y longer, x truncated toward zero", 1, {0, 0}, {-70, 250}, {{-28, 100}, {-56, 200}, {-70, 250}}},
        {"equal axes", 1, {10, 10}, {-290, 310}, {{-90, 110}, {-190, 210}, {-290, 310}}},
        {"127 on both axes: direct", 1, {0, 0}, {127, 127}, {{127, 127}}},
        {"-127 along x: direct", 1, {0, 0}, {-127, 0}, {{-127, 0}}},
        {"-128 along y: one step", 1, {0, 0}, {0, -128}, {{0, -100}, {0, -128}}},
        {"off: -2047 on both axes direct", 0, {3, 3}, {-2044, -2044}, {{-2044, -2044}}},
        {"off: 2047 direct", 0, {0, 0}, {2047, 0}, {{2047, 0}}},
        {"off: 2048 divided at 2047", 0, {0, 0}, {0, -2048}, {{0, -2047}, {0, -2048}}},
        {"off: 4094 one intermediate point", 0, {0, 0}, {4094, 0}, {{2047, 0}, {4094, 0}}},
        {"off: 4095 two", 0, {0, 0}, {4095, 0}, {{2047, 0}, {4094, 0}, {4095, 0}}},
        {"the target rounded first", 1, {0, 0}, {127.5f, 0}, {{100, 0}, {128, 0}}},
    };
    for (const auto& c : cases) {
        CEXP2PointBuffer buffer;
        AppendNeedlePoint(c.from, &buffer, c.forced);
        AppendNeedlePoint(c.to, &buffer, c.forced);
        std::vector<CPoint> got = Contents(buffer);
        got.erase(got.begin());
        EXPECT_EQ(got, c.appended) << c.name;
    }
}

TEST(NeedlePointRule, FirstPointIsNeverDivided) {
    CEXP2PointBuffer buffer;
    AppendNeedlePoint(CFPoint(5000, -5000), &buffer, 1);
    EXPECT_EQ(Contents(buffer), (std::vector<CPoint>{{5000, -5000}}));
}

// Points handed over many at a time land as one by one: the same rounding (halves, signed zeros,
// coordinates beyond the int range and not numbers), the same divided moves, across block borders
// and after a point already in the buffer.
TEST(NeedlePointRule, ManyAtOnceAsOneByOne) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float near = 1073741760.0f, far = 1073741824.0f; // below 2^30 units and at it
    std::mt19937 random(5);
    std::uniform_real_distribution<float> step(-60.0f, 60.0f);
    std::vector<CFPoint> walk;
    CFPoint at(0, 0);
    for (int i = 0; i < 1500; ++i) {
        at = CFPoint(at.x + step(random), at.y + step(random));
        walk.push_back(i % 97 == 0 ? CFPoint(at.x + 5000.0f, at.y) : at); // a long move there and back
    }
    const struct {
        const char* name;
        std::vector<CFPoint> points;
    } cases[] = {
        {"a walk over several blocks", walk},
        {"halves and signed zeros",
         {{0.5f, -0.5f}, {-0.0f, 0.0f}, {1.5f, -2.5f}, {-0.49999997f, 0.49999997f}, {2.5f, 3.5f}}},
        // Rounded to the ends of the int range, a unit apart at most along either axis.
        {"beyond the int range", {{1e10f, -1e10f}, {3e9f, -inf}, {inf, -2147483520.0f}, {2147483520.0f, -2147483520.0f}}},
        {"not numbers", {{nan, nan}, {1, nan}, {nan, -2}}},
        {"moves at the limits", {{0, 0}, {127, 0}, {255, 0}, {255, 2300}, {-2000, 2300}, {-2000, -2000}}},
        // Put two at a time below 2^30 units, one by one from there on.
        {"about 2^30 units out",
         {{1073741696.0f, 5}, {1073741760.0f, 5}, {1073741824.0f, 5}, {1073741824.0f, 70}, {1073741760.0f, 70},
          {1073741696.0f, 70}, {1073741632.0f, 70}, {1073741568.0f, 70}}},
        {"the first or the second of two moving too far",
         {{0, 0}, {10, 0}, {300, 0}, {310, 0}, {320, 0}, {320, 3000}, {330, 3000}, {-3000, 3000}, {-2990, 3000}}},
        // Put four at a time too: a long move or a point past 2^30 units at each place of a four.
        {"each of four moving too far",
         {{0, 0}, {300, 0}, {310, 0}, {320, 0}, {330, 0}, {330, 400}, {340, 400}, {350, 400}, {360, 400}, {370, 400},
          {370, -400}, {380, -400}, {390, -400}, {400, -400}, {410, -400}, {420, -400}, {900, -400}, {910, -400}}},
        {"each of four about 2^30 units out",
         {{near, 0}, {near, 1}, {near, 2}, {far, 3}, {near, 4}, {near, 5}, {near, 6}, {near, 7}, {far, 8},
          {near, 9}, {near, 10}, {near, 11}, {near, 12}, {near, 13}, {far, 14}, {near, 15}, {near, 16},
          {near, 17}, {near, 18}, {near, 19}, {near, 20}, {far, 21}, {near, 22}, {near, 23}, {near, 24}}},
    };
    for (const auto& c : cases)
        for (const int forced : {1, 0, -1})
            for (const bool started : {false, true}) {
                CEXP2PointBuffer one, many;
                if (started) {
                    AppendNeedlePoint(c.points[0], &one, forced);
                    AppendNeedlePoint(c.points[0], &many, forced);
                }
                for (const CFPoint& p : c.points)
                    AppendNeedlePoint(p, &one, forced);
                many.AddNeedlePoints(c.points.data(), int(c.points.size()), forced);
                EXPECT_EQ(Contents(many), Contents(one)) << c.name << " forced " << forced << " started " << started;
            }
}

// Points that follow one another closely, handed over as such, land as one by one: rounded alike
// (halves, signed zeros, up to 2^20 units out), the first one's long move divided, across block
// borders wherever the buffer's points before them end.
TEST(NeedlePointRule, NearPointsAsOneByOne) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> step(-120.0f, 120.0f), fine(-3.0f, 3.0f);
    std::vector<CFPoint> walk, edge;
    CFPoint at(300, -200), out(1048570.0f, -1048570.0f);
    for (int i = 0; i < 1300; ++i) {
        at = CFPoint(at.x + step(random), at.y + step(random));
        walk.push_back(at);
        out = CFPoint(std::min(out.x + fine(random), 1048575.9f), std::max(out.y + fine(random), -1048575.9f));
        edge.push_back(out);
    }
    const struct {
        const char* name;
        std::vector<CFPoint> points;
    } cases[] = {
        {"a walk over several blocks", walk},
        {"just inside 2^20 units", edge},
        {"halves and signed zeros",
         {{0.5f, -0.5f}, {-0.0f, 0.0f}, {1.5f, -2.5f}, {-0.49999997f, 0.49999997f}, {2.5f, 3.5f}, {-1.5f, 0.5f}}},
        {"far from the point before, then near", {{5000, -4000}, {5010, -4000}, {5020, -4005}}},
        {"one", {{7.5f, -7.5f}}},
        {"two", {{7.5f, -7.5f}, {8.5f, -8.5f}}},
    };
    for (const auto& c : cases)
        for (const int forced : {1, 0})
            // Points in the buffer before: none, up to a block's border, across it.
            for (const int before : {0, 1, 63, 64, 65, 190, 191, 192}) {
                CEXP2PointBuffer one, near;
                for (int i = 0; i < before; ++i) {
                    one.Add(CPoint(i, -i));
                    near.Add(CPoint(i, -i));
                }
                for (const CFPoint& p : c.points)
                    AppendNeedlePoint(p, &one, forced);
                near.AddNearNeedlePoints(c.points.data(), int(c.points.size()), forced);
                EXPECT_EQ(Contents(near), Contents(one)) << c.name << " forced " << forced << " before " << before;
            }
}
