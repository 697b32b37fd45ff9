// The sewing order of multi-position hoops: the masks, the search's parts, the Part's edge cases
// and a brute-force oracle over thousands of seeded small designs in both modes.
#include "editor/model/document/JHoopSewingOrderGenerator.h"
#include "editor/model/document/internal/IPG.h"
#include "editor/model/document/internal/MCSAG.h"
#include "editor/model/document/internal/OJT.h"
#include "editor/model/document/internal/PMSA.h"

#include "editor/model/objects/base/EmbObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A design object of one part whose rectangle the test sets.
class CBoxPart : public CEmbObj {
public:
    explicit CBoxPart(const CRect& rect) : m_Rect(rect) {}
    // Gives the same rectangle for every part number; Design::Add only ever lists part 0.
    CRect GetPartRect(int) override { return m_Rect; }
    CRect m_Rect;
};

// The three positions: first at the top-left, second centred, third at the bottom-right; they
// share the squares (500, 500)-(1000, 1000) and (1000, 1000)-(1500, 1500).
const CRect kFirst(0, 0, 1000, 1000);
const CRect kSecond(500, 500, 1500, 1500);
const CRect kThird(1000, 1000, 2000, 2000);

// Each position is one bit, so a mask such as F | S says that a part fits either of the two. They
// stand here in bit order, which decides ties: first before third before second.
constexpr BYTE F = HoopPositions::kFirst;
constexpr BYTE T = HoopPositions::kThird;
constexpr BYTE S = HoopPositions::kSecond;

// Expects exactly one bit set, which makes the result the position's number from 0 to 2. A value
// of 0 would give the width of unsigned instead.
int BitOf(BYTE value) {
    return std::countr_zero(unsigned(value));
}
BYTE ValueOfArea(SAreaType area) {
    return area == AreaFirst ? F : area == AreaSecond ? S : T;
}

// Owns the parts through pointers, so the addresses kept in indexes and order stay good when the
// vector grows or the whole design is moved, as when RandomDesign returns one.
struct Design {
    std::vector<std::unique_ptr<CBoxPart>> parts;
    std::unordered_map<const CEmbObj*, int> indexes;
    CSewOrderList order;
    // The vector and the sewing list grow together, so a part's index is also its place in the
    // list. Empty parts take an index too.
    void Add(const CRect& rect) {
        parts.push_back(std::make_unique<CBoxPart>(rect));
        indexes[parts.back().get()] = int(parts.size()) - 1;
        order.AddTail(CSewOrderElement(parts.back().get(), 0));
    }
    // Gives -1 for an object that is not in the design, which ExpectValid turns into a failure.
    int IndexOf(const CEmbObj* object) const {
        const auto found = indexes.find(object);
        return found == indexes.end() ? -1 : found->second;
    }
};

// What Generate gave, as element indexes with position values in sewing order.
struct Outcome {
    BOOL ok = FALSE;
    std::vector<int> order;
    std::vector<BYTE> values;
    int hoopings = 0;
    CEmbObj* outside = nullptr;
};

// Runs the generator and flattens its hoopings into two parallel vectors, one entry for each sewn
// part. On failure order and values stay empty and hoopings stays 0, but the object outside is
// still filled in, because it is read before the early return.
Outcome Generate(const Design& design, int optimise) {
    CJHoopSewingOrderGenerator generator(&design.order, optimise, kFirst, kSecond, kThird);
    CSewOrderListArray lists;
    CAreaTypeArray positions;
    Outcome out;
    out.ok = generator.Generate(lists, positions);
    out.outside = generator.GetObjectOutsidePositions();
    if (!out.ok)
        return out;
    EXPECT_EQ(lists.GetSize(), positions.GetSize());
    out.hoopings = int(lists.GetSize());
    // A hooping has to hold something and differ in position from the one before it, or the two
    // would be one hooping. ExpectValid relies on this when it compares hoopings with changes plus
    // one.
    for (INT_PTR k = 0; k < lists.GetSize(); ++k) {
        EXPECT_FALSE(lists[k].IsEmpty()) << "hooping " << k;
        if (k > 0) {
            EXPECT_NE(positions[k], positions[k - 1]) << "hooping " << k;
        }
        for (POSITION pos = lists[k].GetHeadPosition(); pos;) {
            out.order.push_back(design.IndexOf(lists[k].GetNext(pos).m_pObject));
            out.values.push_back(ValueOfArea(positions[k]));
        }
    }
    return out;
}

TEST(HoopSewingOrder, MasksByContainment) {
    // Edges count as inside, so the first part fits although it fills its rectangle. Only the
    // all-zero rectangle is treated as empty here; the part at (1000, 1000) has no size either,
    // yet it is sewn and fits all three.
    Design d;
    d.Add(CRect(0, 0, 1000, 1000));       // exactly the first rectangle
    d.Add(CRect(600, 600, 900, 900));     // first and second
    d.Add(CRect(1000, 1000, 1000, 1000)); // the corner of all three
    d.Add(CRect(1100, 1100, 1400, 1400)); // second and third
    d.Add(CRect(1600, 100, 1700, 200));   // none
    d.Add(CRect(0, 0, 0, 0));             // empty
    d.Add(CRect(1200, 1600, 1300, 1700)); // third
    d.Add(CRect(-1, 0, 100, 100));        // one unit out of the first
    CJHoopSewingOrderGenerator generator(&d.order, 0, kFirst, kSecond, kThird);
    // The two special results differ: 0 marks an empty part, which is skipped, while kOutside
    // marks a part that no position holds, which makes the design impossible.
    const CPositionValues expected{
        F, F | S, F | S | T, S | T, HoopPositions::kOutside, 0, T, HoopPositions::kOutside};
    EXPECT_EQ(generator.GetPositionMasks(), expected);
}

TEST(HoopSewingOrder, AllInTheFirstPositionIsOneHooping) {
    Design d;
    d.Add(CRect(100, 100, 200, 200));
    // This part overlaps both others, so the optimised mode has to keep 0, 1, 2 as well.
    d.Add(CRect(0, 0, 1000, 1000));
    d.Add(CRect(300, 100, 400, 200));
    for (int optimise : {0, 1}) {
        const Outcome out = Generate(d, optimise);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.hoopings, 1);
        EXPECT_EQ(out.order, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(out.values, (std::vector<BYTE>{F, F, F}));
    }
}

TEST(HoopSewingOrder, FailuresNameTheFirstPartOutside) {
    Design d;
    d.Add(CRect(100, 100, 200, 200));
    // This part and the next both fit nowhere; the one that comes first in the list has to be
    // named.
    d.Add(CRect(1600, 100, 1700, 200));
    d.Add(CRect(100, 1600, 200, 1700));
    for (int optimise : {0, 1}) {
        const Outcome out = Generate(d, optimise);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.outside, d.parts[1].get());
    }
    // With nothing to sew the run fails too, but there is no object to blame, so the pointer stays
    // null. The designs without any parts below fail in the same way.
    Design empty;
    empty.Add(CRect(0, 0, 0, 0));
    empty.Add(CRect(0, 0, 0, 0));
    for (int optimise : {0, 1}) {
        const Outcome out = Generate(empty, optimise);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.outside, nullptr);
    }
    EXPECT_FALSE(Generate(Design(), 0).ok);
    EXPECT_FALSE(Generate(Design(), 1).ok);
}

TEST(HoopSewingOrder, FeasibleRunNamesNoObject) {
    Design d;
    d.Add(CRect(100, 100, 200, 200));
    const Outcome out = Generate(d, 0);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.outside, nullptr);
}

// Kept-order mode, named cases of the tie rule: the last part takes the lowest bit number
// (first, third, second), each earlier part the lowest among its equally good predecessors.
TEST(HoopSewingOrder, KeptOrderTies) {
    struct Case {
        const char* what;
        std::vector<CRect> rects;
        std::vector<BYTE> values;
    };
    const CRect first(100, 100, 200, 200), third(1600, 1600, 1700, 1700), second(700, 1100, 800, 1200);
    const CRect firstSecond(600, 600, 700, 700), secondThird(1100, 1100, 1200, 1200),
        all(1000, 1000, 1000, 1000);
    // Take second, secondThird, firstSecond, first. One change is the least, and the last part
    // must be F. Its predecessor reaches it with one change in all from F or from S, and F has the
    // lower bit. Before that F, the part costs 0 as S but 1 as T, so it takes S. The result is S,
    // S, F, F.
    const Case cases[] = {
        {"a part in all three takes the first", {all}, {F}},
        {"second or third: the third comes first in bit order", {secondThird}, {T}},
        {"a shared part goes with its neighbours", {first, firstSecond, first}, {F, F, F}},
        {"and with the neighbour after it", {second, firstSecond, first}, {S, F, F}},
        {"both ways equal: the earlier part takes the lowest predecessor",
         {second, secondThird, firstSecond, first},
         {S, S, F, F}},
        {"the last part's lowest bit decides a free run", {all, all, secondThird}, {T, T, T}},
        {"empty parts are sewn nowhere", {CRect(), first, CRect(), third}, {F, T}},
        {"shared by all, then the third", {all, third, all}, {T, T, T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d;
        for (const CRect& r : c.rects)
            d.Add(r);
        // Mode 0 keeps the list order, so values can be compared directly with the rectangles of
        // the case, less the empty ones: four rectangles with two empty give two values.
        const Outcome out = Generate(d, 0);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.values, c.values);
    }
}

// Optimised mode, named cases: overlapping parts keep their order; a part that overlaps nothing
// moves next to its index neighbours of its position, or opens a hooping at either end.
TEST(HoopSewingOrder, OptimisedMoves) {
    struct Case {
        const char* what;
        std::vector<CRect> rects;
        std::vector<int> order;
        std::vector<BYTE> values;
    };
    const CRect f1(100, 100, 200, 200), f2(300, 100, 400, 200), t1(1600, 1600, 1700, 1700),
        t2(1800, 1600, 1900, 1700), s1(700, 1100, 800, 1200);
    // Each of these spans the gap between the two parts of its position, so it overlaps both:
    // overlapF reaches from x 150 to 350, over f1, which ends at 200, and f2, which starts at 300.
    const CRect overlapF(150, 150, 350, 180), overlapT(1650, 1650, 1850, 1680);
    // The orders use indexes of the full list, with empty parts counted. In the last case index 1
    // is empty, so f1, t1 and f2 are 0, 2 and 3, and gathering the two parts of the first position
    // gives 0, 3, 2.
    const Case cases[] = {
        {"independent parts gather by position", {f1, t1, f2, t2}, {0, 2, 1, 3}, {F, F, T, T}},
        {"overlapping parts keep their order", {f1, t1, overlapF}, {0, 2, 1}, {F, F, T}},
        {"a part of another position opens a hooping after them", {t1, f1, overlapT}, {0, 2, 1}, {T, T, F}},
        {"and the next part of its position joins that hooping",
         {t1, f1, overlapT, f2},
         {0, 2, 1, 3},
         {T, T, F, F}},
        {"a part of a new position opens a hooping at the end", {f1, f2, s1}, {0, 1, 2}, {F, F, S}},
        {"or at the start when its index comes first", {s1, f1, overlapF}, {0, 1, 2}, {S, F, F}},
        {"an empty part is left out", {f1, CRect(), t1, f2}, {0, 3, 2}, {F, F, T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d;
        for (const CRect& r : c.rects)
            d.Add(r);
        const Outcome out = Generate(d, 1);
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.order, c.order);
        EXPECT_EQ(out.values, c.values);
    }
}

TEST(HoopSewingOrder, OverlapTable) {
    const COJT table({CRect(0, 0, 100, 100), CRect(50, 50, 150, 150), CRect(100, 0, 200, 100), CRect(),
                      CRect(60, 60, 60, 90), CRect(10, 10, 20, 20)});
    struct Case {
        std::uint32_t a, b;
        BOOL overlap;
    };
    // Sharing an edge is not an overlap: 0 ends at x 100 where 2 begins. Neither is a zero-width
    // part inside another (4 in 0), an empty one, or a part with itself. Full containment is one
    // (5 in 0).
    const Case cases[] = {{0, 1, TRUE},  {1, 2, TRUE}, {0, 2, FALSE}, {0, 3, FALSE}, {3, 3, FALSE},
                          {0, 4, FALSE}, {0, 5, TRUE}, {0, 0, FALSE}, {1, 5, FALSE}};
    // Each pair is asked both ways round, since callers pass the indexes in either order.
    for (const Case& c : cases) {
        EXPECT_EQ(table.Overlaps(c.a, c.b), c.overlap) << c.a << " " << c.b;
        EXPECT_EQ(table.Overlaps(c.b, c.a), c.overlap) << c.b << " " << c.a;
    }
    // The table has six rectangles, so 6 is the first index out of range and has to throw.
    EXPECT_THROW(table.Overlaps(0, 6), CInvalidArgException);
    COrderIndexes overlapping, independent;
    // A mask of 0 leaves part 3 out of both lists. Part 4 has a mask but no width, so it overlaps
    // nothing and counts as independent.
    table.Classify({1, 1, 1, 0, 1, 1}, overlapping, independent);
    EXPECT_EQ(overlapping, (COrderIndexes{0, 1, 2, 5}));
    EXPECT_EQ(independent, (COrderIndexes{4}));
}

// Many rectangles: the sweep of Classify agrees with every pair tested.
TEST(HoopSewingOrder, ClassifyAgreesWithEveryPair) {
    // A fixed seed makes a failing round come up again on the same build.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 2000), size(0, 150);
    for (int round = 0; round < 50; ++round) {
        std::vector<CRect> rects;
        for (int i = 0; i < 60; ++i) {
            const int x = coordinate(random), y = coordinate(random);
            rects.push_back(i % 9 == 0 ? CRect() : CRect(x, y, x + size(random), y + size(random)));
        }
        const COJT table(rects);
        COrderIndexes overlapping, independent;
        // The masks are all 1, even for the empty rectangles, so every index has to land in one of
        // the two lists; the empty ones belong among the independent parts.
        table.Classify(CPositionValues(rects.size(), 1), overlapping, independent);
        COrderIndexes expectedOverlapping, expectedIndependent;
        for (std::uint32_t i = 0; i < rects.size(); ++i) {
            bool any = false;
            for (std::uint32_t j = 0; j < rects.size(); ++j)
                any = any || table.Overlaps(i, j);
            (any ? expectedOverlapping : expectedIndependent).push_back(i);
        }
        EXPECT_EQ(overlapping, expectedOverlapping);
        EXPECT_EQ(independent, expectedIndependent);
    }
}

// Overlapping parts: the grouped order first, then every permutation that keeps the overlapping
// pairs in order up to six parts; from seven on the grouped order alone.
TEST(HoopSewingOrder, CandidateOrders) {
    // A chain: each part overlaps the next; all in the first position.
    std::vector<CRect> rects;
    // Each rectangle is 150 wide and starts 100 after the last, so neighbours share 50 and parts
    // further apart share nothing. The chain leaves the list order as the only valid one.
    for (int i = 0; i < 7; ++i)
        rects.push_back(CRect(100 * i, 0, 100 * i + 150, 100));
    CPositionValues masks(7, F);
    COrderIndexes all(7);
    std::iota(all.begin(), all.end(), 0u);
    {
        const COJT table(rects);
        std::vector<COrderIndexes> candidates;
        CIPG(table, all, masks).Run(candidates);
        ASSERT_EQ(candidates.size(), 1u) << "seven overlapping parts: the grouped order only";
        EXPECT_EQ(candidates[0], all);
    }
    // Three parts, 0 overlapping 2 only: 1 may go anywhere.
    const COJT table({CRect(0, 0, 100, 100), CRect(500, 500, 600, 600), CRect(50, 50, 150, 150)});
    std::vector<COrderIndexes> candidates;
    const COrderIndexes three{0, 1, 2};
    CIPG(table, three, CPositionValues{F, S, F}).Run(candidates);
    // The grouped order puts 2 right after 0 because both use the first position. Of the six
    // permutations three keep 0 before 2, and 0, 2, 1 is among them, so it comes out twice:
    // repeats are not removed.
    const std::vector<COrderIndexes> expected{{0, 2, 1}, {0, 1, 2}, {0, 2, 1}, {1, 0, 2}};
    EXPECT_EQ(candidates, expected) << "grouped order, then the permutations in list order";
}

TEST(HoopSewingOrder, GroupedOrderWaitsForOverlappingPredecessors) {
    // 0 and 2 share the first position, but 2 overlaps 1, which is not sewn yet: 2 waits.
    const COJT table({CRect(0, 0, 100, 100), CRect(600, 600, 700, 700), CRect(650, 650, 750, 680),
                      CRect(50, 50, 150, 150)});
    const COrderIndexes four{0, 1, 2, 3};
    // The masks are given directly and need not match what the rectangles would yield. Here all
    // four parts can share the first position, so the list order already groups them.
    const CPositionValues masks{F, F | S, F | S, F};
    EXPECT_EQ(CIPG(table, four, masks).GroupedOrder(), (COrderIndexes{0, 1, 2, 3}));
    // Now 1 needs the second position. Part 2 would fit the first but has to wait for 1, while 3
    // overlaps only 0, which is already placed, and so moves up: 0, 3, then 1, 2.
    const CPositionValues apart{F, S, F, F};
    EXPECT_EQ(CIPG(table, four, apart).GroupedOrder(), (COrderIndexes{0, 3, 1, 2}));
}

TEST(HoopSewingOrder, PathSearch) {
    // The cost-1 end found before the least-cost end is dropped with the ends it replaced.
    std::vector<SAreaArray> paths;
    // The second part is tried at F first, which costs one change after T, and then at T, which
    // costs none. The cheaper end replaces what was found before it, so one path is left although
    // TRUE also lets in ends with one change more.
    const COrderIndexes two{0, 1};
    CMCSAG(CPositionValues{T, F | T}, two).Run(paths, TRUE);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].values, (CPositionValues{T, T}));
    // After the least-cost end it stays.
    CMCSAG(CPositionValues{F, F | T}, two).Run(paths, TRUE);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].values, (CPositionValues{F, F}));
    EXPECT_EQ(paths[0].cost, 0);
    EXPECT_EQ(paths[1].values, (CPositionValues{F, T}));
    EXPECT_EQ(paths[1].cost, 1);
    // The same masks with FALSE give the least-cost path alone. The array still held two paths, so
    // Run has to replace its contents; the empty input after this has to clear it.
    CMCSAG(CPositionValues{F, F | T}, two).Run(paths, FALSE);
    EXPECT_EQ(paths.size(), 1u);
    CMCSAG(CPositionValues{}, COrderIndexes{}).Run(paths, TRUE);
    EXPECT_TRUE(paths.empty());

    // Forced changes with a free choice at every other part: 2^12 least-change paths, of which
    // 1000 come out, lowest bits first.
    CPositionValues masks;
    COrderIndexes order;
    // Odd parts must take S and even ones cannot, so each of the 23 steps is a change whatever is
    // chosen. The 12 even parts are free between F and T, which makes 4096 paths of equal cost.
    for (std::uint32_t i = 0; i < 24; ++i) {
        masks.push_back(i % 2 ? S : F | T);
        order.push_back(i);
    }
    CMCSAG(masks, order).Run(paths, FALSE);
    ASSERT_EQ(paths.size(), 1000u);
    // The set shows that the 1000 paths are different ones and that the limit was not filled with
    // repeats.
    std::set<CPositionValues> distinct;
    for (const SAreaArray& path : paths) {
        EXPECT_EQ(path.cost, 23);
        distinct.insert(path.values);
    }
    EXPECT_EQ(distinct.size(), 1000u);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(paths[0].values[i], i % 2 ? S : F);
}

// The join table: each choice is achievable, adds the positions of S that U lacks (|S| - 1
// without U), no achievable set adds fewer, and none it contains would be accepted before it.
TEST(HoopSewingOrder, JoinTableChoices) {
    // A set of positions is a number from 1 to 7, and achievable has bit set - 1 for each set that
    // can be used, so it runs up to 127. With nothing achievable the choice is set 0.
    for (int used = 0; used < 8; ++used) {
        EXPECT_EQ(CJHoopSewingOrderGenerator::Join(BYTE(used), 0).set, 0);
        for (int achievable = 1; achievable < 128; ++achievable) {
            const auto choice = CJHoopSewingOrderGenerator::Join(BYTE(used), BYTE(achievable));
            ASSERT_GE(choice.set, 1);
            ASSERT_TRUE(achievable & (1 << (choice.set - 1)));
            // With set 1 used, set 3 adds one position. With nothing used it also counts as 1,
            // because the first of its two positions needs no change.
            auto extra = [used](int set) {
                return used ? std::popcount(unsigned(set & ~used)) : std::popcount(unsigned(set)) - 1;
            };
            EXPECT_EQ(choice.extra, extra(choice.set)) << used << " " << achievable;
            for (int other = 1; other < 8; ++other) {
                if (!(achievable & (1 << (other - 1))))
                    continue;
                EXPECT_GE(extra(other), choice.extra) << used << " " << achievable << " " << other;
                // Catches a choice that is larger than needed. With set 3 used and sets 1 and 3
                // achievable, both add nothing, so 1 has to win because 3 contains it.
                if (other != choice.set && (other & choice.set) == other)
                    ADD_FAILURE() << "set " << int(choice.set) << " contains achievable " << other;
            }
        }
    }
}

TEST(HoopSewingOrder, PlacementOfIndependentParts) {
    const CPositionValues masks{F | S, S | T, F | S | T, T};
    const COrderIndexes parts{0, 1, 2, 3};
    EXPECT_EQ(CPMSA::AchievableSets(masks, parts) & (1 << (F - 1)), 0) << "3 fits only the third";
    CPositionValues placed;
    // Part 2 fits all three positions and takes F, the lowest bit allowed here. With S | T below
    // it takes T, because T comes before S in bit order.
    ASSERT_TRUE(CPMSA(masks, parts, F | T).Run(placed));
    EXPECT_EQ(placed, (CPositionValues{F, T, F, T})) << "each takes the lowest bit of S it may";
    ASSERT_TRUE(CPMSA(masks, parts, S | T).Run(placed));
    EXPECT_EQ(placed, (CPositionValues{S, T, T, T}));
    // Parts 1 and 3 do not fit the first position, so the set fails as a whole.
    EXPECT_FALSE(CPMSA(masks, parts, F).Run(placed));
    // No parts can be placed in whatever set is given, and the result is cleared. AchievableSets
    // still reports no sets for them, so the two answers differ for an empty list.
    EXPECT_TRUE(CPMSA(masks, COrderIndexes{}, F).Run(placed));
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(CPMSA::AchievableSets(masks, COrderIndexes{}), 0);
}

// ---- The oracle.

struct Brute {
    int changes = 0;
    std::vector<BYTE> values; // kept order: the tie rule's choice
};

// Lists the position numbers in ascending order. A mask of 0 gives an empty list, which
// BestAssignment cannot index, so its caller filters such masks out first.
std::vector<int> Bits(BYTE mask) {
    std::vector<int> bits;
    for (int b = 0; b < 3; ++b)
        if (mask & (1 << b))
            bits.push_back(b);
    return bits;
}

// Counts the places where neighbours differ. F, F, T, F gives 2, which means three hoopings.
int Changes(const std::vector<BYTE>& values) {
    int changes = 0;
    for (size_t i = 1; i < values.size(); ++i)
        changes += values[i] != values[i - 1];
    return changes;
}

// Every assignment of positions to the order; the fewest changes and, among those, the one
// whose bit numbers are smallest read from the last part back.
Brute BestAssignment(const std::vector<BYTE>& masks) {
    Brute best;
    best.changes = 1 << 30;
    std::vector<BYTE> values(masks.size());
    std::vector<size_t> choice(masks.size(), 0);
    std::vector<std::vector<int>> options;
    for (BYTE m : masks)
        options.push_back(Bits(m));
    // Turns the values round so that comparing vectors decides by the last part first, as the tie
    // rule does. S, F becomes 0, 2 and beats F, T, which becomes 1, 0.
    auto reversedBits = [](const std::vector<BYTE>& v) {
        std::vector<int> r;
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            r.push_back(BitOf(*it));
        return r;
    };
    while (true) {
        for (size_t i = 0; i < masks.size(); ++i)
            values[i] = BYTE(1 << options[i][choice[i]]);
        const int c = Changes(values);
        if (c < best.changes || (c == best.changes && reversedBits(values) < reversedBits(best.values))) {
            best.changes = c;
            best.values = values;
        }
        // Counts like an odometer: the first part moves to its next option, and a part that has
        // used up its options returns to the first and carries to the next. A carry past the last
        // part ends the search, after 729 rounds at most for six parts.
        size_t i = 0;
        while (i < masks.size() && ++choice[i] == options[i].size())
            choice[i++] = 0;
        if (i == masks.size())
            break;
    }
    if (masks.empty())
        best.changes = 0;
    return best;
}

struct OracleDesign {
    Design design;
    std::vector<BYTE> masks;
};

// Up to six parts in the regions of the three positions, small enough to overlap often; one in
// ten is empty.
OracleDesign RandomDesign(std::mt19937& random) {
    // Each region lies inside at least one position, so no random part is ever outside and the
    // tests may demand success whenever something is sewn.
    static const CRect regions[] = {
        CRect(0, 0, 500, 500),         CRect(500, 500, 1000, 1000),   CRect(1000, 1000, 1500, 1500),
        CRect(1500, 1500, 2000, 2000), CRect(500, 1000, 1000, 1500),  CRect(1000, 500, 1500, 1000),
        CRect(0, 0, 1000, 1000),       CRect(1000, 1000, 2000, 2000), CRect(500, 500, 1500, 1500)};
    OracleDesign d;
    // Six keeps both brute-force searches short, with 720 orders at most. It is also the largest
    // number of overlapping parts for which the search tries every permutation, so the true
    // optimum can be demanded of it.
    const int count = std::uniform_int_distribution<int>(1, 6)(random);
    for (int i = 0; i < count; ++i) {
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
            d.design.Add(CRect());
            continue;
        }
        // The corner point fits all three positions and overlaps nothing, which gives the search a
        // completely free part.
        if (std::uniform_int_distribution<int>(0, 19)(random) == 0) {
            d.design.Add(CRect(1000, 1000, 1000, 1000));
            continue;
        }
        const CRect& r = regions[std::uniform_int_distribution<size_t>(0, std::size(regions) - 1)(random)];
        const int w = std::uniform_int_distribution<int>(0, 250)(random);
        const int h = std::uniform_int_distribution<int>(0, 250)(random);
        // The regions are at least 500 on a side and w is at most 250, so the range never turns
        // round and the part stays inside its region.
        const int x = std::uniform_int_distribution<int>(r.left, std::max(r.left, r.right - w))(random);
        const int y = std::uniform_int_distribution<int>(r.top, std::max(r.top, r.bottom - h))(random);
        d.design.Add(CRect(x, y, std::min(x + w, int(r.right)), std::min(y + h, int(r.bottom))));
    }
    // The oracles take their masks from the generator itself, so they judge only the order and the
    // choice of positions; MasksByContainment checks the masks by hand.
    CJHoopSewingOrderGenerator generator(&d.design.order, 0, kFirst, kSecond, kThird);
    d.masks = generator.GetPositionMasks();
    return d;
}

// The fewest changes over every order of the sewn parts that keeps each overlapping pair in list
// order.
int BestOptimised(const OracleDesign& d) {
    std::vector<CRect> rects;
    for (const auto& part : d.design.parts)
        rects.push_back(part->m_Rect);
    const COJT table(rects);
    std::vector<int> sewn;
    for (size_t i = 0; i < d.masks.size(); ++i)
        if (d.masks[i])
            sewn.push_back(int(i));
    int best = 1 << 30;
    // next_permutation visits every order only when it starts from the ascending one.
    std::sort(sewn.begin(), sewn.end());
    do {
        bool keeps = true;
        // A higher index ahead of a lower one is a swapped pair, which is allowed only if the two
        // do not overlap.
        for (size_t a = 0; a < sewn.size() && keeps; ++a)
            for (size_t b = a + 1; b < sewn.size() && keeps; ++b)
                if (sewn[a] > sewn[b] && table.Overlaps(std::uint32_t(sewn[a]), std::uint32_t(sewn[b])))
                    keeps = false;
        // In a do loop this jumps to the condition, so the next permutation is still taken.
        if (!keeps)
            continue;
        // The fewest changes of this order: for each position, the fewest up to a part sewn there.
        std::array<int, 3> least{};
        // For masks F, F | S, S the second part costs 0 at F and 1 at S, and the third reaches S
        // with 1 either way, so the order needs one change. A position outside the mask holds 1 <<
        // 20, far above any real count and too small to overflow when one is added.
        for (size_t k = 0; k < sewn.size(); ++k) {
            std::array<int, 3> next;
            for (int b = 0; b < 3; ++b) {
                next[size_t(b)] = 1 << 20;
                if (!(d.masks[size_t(sewn[k])] & (1 << b)))
                    continue;
                for (int q = 0; q < 3; ++q)
                    next[size_t(b)] = std::min(next[size_t(b)], k == 0 ? 0 : least[size_t(q)] + (q != b));
            }
            least = next;
        }
        best = std::min(best, *std::min_element(least.begin(), least.end()));
    } while (std::next_permutation(sewn.begin(), sewn.end()));
    return best;
}

// Validity of a result: each sewn part exactly once, in a position of its mask; empty parts
// nowhere; kept order keeps the list order, the optimised mode every overlapping pair's.
void ExpectValid(const OracleDesign& d, const Outcome& out, int optimise) {
    std::vector<int> seen(d.masks.size(), 0);
    for (size_t i = 0; i < out.order.size(); ++i) {
        const int e = out.order[i];
        // Stops before the index is used, since -1 means an object that is not in the design. The
        // assertion leaves only this function; the calling test goes on.
        ASSERT_GE(e, 0);
        ++seen[size_t(e)];
        EXPECT_TRUE(d.masks[size_t(e)] & out.values[i]) << "part " << e;
    }
    for (size_t e = 0; e < d.masks.size(); ++e)
        EXPECT_EQ(seen[e], d.masks[e] ? 1 : 0) << "part " << e;
    std::vector<CRect> rects;
    for (const auto& part : d.design.parts)
        rects.push_back(part->m_Rect);
    const COJT table(rects);
    // Looks at every pair in the result. In kept order any swapped pair is an error, in the
    // optimised mode only an overlapping one.
    for (size_t a = 0; a < out.order.size(); ++a)
        for (size_t b = a + 1; b < out.order.size(); ++b)
            if (out.order[a] > out.order[b]) {
                EXPECT_TRUE(optimise &&
                            !table.Overlaps(std::uint32_t(out.order[a]), std::uint32_t(out.order[b])))
                    << out.order[a] << " before " << out.order[b];
            }
    EXPECT_EQ(out.hoopings, Changes(out.values) + 1);
}

TEST(HoopSewingOrder, OracleKeptOrder) {
    std::mt19937 random(20240917);
    int checked = 0;
    for (int n = 0; n < 6000; ++n) {
        const OracleDesign d = RandomDesign(random);
        const Outcome out = Generate(d.design, 0);
        // Generate leaves empty parts out of its values, so their masks are dropped here to make
        // the two lists line up.
        std::vector<BYTE> masks;
        for (BYTE m : d.masks)
            if (m)
                masks.push_back(m);
        if (masks.empty()) {
            EXPECT_FALSE(out.ok);
            continue;
        }
        SCOPED_TRACE("case " + std::to_string(n));
        ASSERT_TRUE(out.ok);
        ExpectValid(d, out, 0);
        const Brute best = BestAssignment(masks);
        // Checked apart from the values, so that a failure tells a result with too many changes
        // from one that only breaks ties differently.
        EXPECT_EQ(Changes(out.values), best.changes);
        EXPECT_EQ(out.values, best.values) << "the tie rule";
        ++checked;
    }
    // Guards against random designs that test nothing. Only designs of empty parts are skipped,
    // about 2 in 100, so far more than 5000 should remain.
    EXPECT_GT(checked, 5000);
}

TEST(HoopSewingOrder, OracleOptimised) {
    std::mt19937 random(4711);
    int checked = 0;
    for (int n = 0; n < 6000; ++n) {
        const OracleDesign d = RandomDesign(random);
        const Outcome out = Generate(d.design, 1);
        if (std::all_of(d.masks.begin(), d.masks.end(), [](BYTE m) { return m == 0; })) {
            EXPECT_FALSE(out.ok);
            continue;
        }
        SCOPED_TRACE("case " + std::to_string(n));
        ASSERT_TRUE(out.ok);
        ExpectValid(d, out, 1);
        // Only the number of changes is compared, because several orders can be equally good;
        // ExpectValid has already checked that this one is allowed.
        EXPECT_EQ(Changes(out.values), BestOptimised(d));
        ++checked;
    }
    EXPECT_GT(checked, 5000);
}

// Element indexes past 65,535 stay apart: the parts after them keep their places and positions.
TEST(HoopSewingOrder, DesignOfMoreThan65535Parts) {
    Design d;
    const int count = 70000;
    // The position changes at index 65540, just past the 16-bit range. An index cut to 16 bits
    // would turn 65536 into 0 and spoil the order checked below.
    for (int i = 0; i < count; ++i)
        d.Add(i < 65540 ? CRect(100, 100, 200, 200) : CRect(1600, 1600, 1700, 1700));
    const Outcome out = Generate(d, 0);
    ASSERT_TRUE(out.ok);
    ASSERT_EQ(out.order.size(), size_t(count));
    EXPECT_EQ(out.hoopings, 2);
    EXPECT_EQ(out.order[65536], 65536);
    EXPECT_EQ(out.order.back(), count - 1);
    EXPECT_EQ(out.values[65539], F);
    EXPECT_EQ(out.values[65540], T);
}

} // namespace
