#include "makerlibs/fillgeometry/FillClearCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using fillgeometry::ClearCells;
using fillgeometry::Pt;
using fillgeometry::RegionIndex;
using fillgeometry::Ring;

using Pieces = std::vector<std::pair<double, double>>;

Ring ClearSquare(double left, double top, double size) {
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

Ring ClearCircle(double cx, double cy, double r, int n) {
    Ring ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

Ring ClearStar(double cx, double cy, double r0, double r1, int n) {
    Ring ring;
    for (int i = 0; i < 2 * n; ++i) {
        const double a = 3.14159265358979 * i / n + 0.1;
        const double r = i % 2 ? r1 : r0;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

bool SamePieceBits(const Pieces& a, const Pieces& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

struct ClearShape {
    const char* name;
    Ring outer;
    std::vector<Ring> holes;
    // Whether any cell is clear: in a region narrower than the reach kept from its edges, or one
    // whose rounding there is as wide, none is.
    bool clear;
};

std::vector<ClearShape> ClearShapes() {
    return {
        {"square with a round hole", ClearSquare(500, 500, 1000), {ClearCircle(1000, 1000, 150, 36)}, true},
        {"star with holes",
         ClearStar(1200, 1200, 700, 300, 7),
         {ClearCircle(1150, 1250, 90, 24), ClearCircle(1400, 1000, 60, 12)},
         true},
        {"small", ClearSquare(0.25, 0.5, 2), {ClearSquare(1, 1, 0.5)}, true},
        {"thin sliver", {{0, 0}, {2000, 0}, {2000, 3}, {0, 3}}, {}, false},
        {"far off the origin", ClearSquare(4e6, -4e6, 50), {ClearSquare(4e6 + 20, -4e6 + 20, 10)}, false},
    };
}

// Whatever the segment, an answer from the clear cells is the clip's, to the last bit, and cells
// whose side was found by an earlier segment answer a later one as its own test would.
TEST(FillClearCells, AnswersAsTheClipDoes) {
    for (const ClearShape& shape : ClearShapes()) {
        std::vector<Ring> rings;
        ASSERT_TRUE(fillgeometry::CleanRegion(shape.outer, shape.holes, rings)) << shape.name;
        const RegionIndex index(rings);
        const ClearCells clear(index);
        const fillgeometry::Box box = index.Bounds();
        const double w = box.Width(), h = box.Height();
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(-0.1, 1.1), angle(0.0, 6.3);
        int answered = 0, left = 0, inside = 0;
        for (int i = 0; i < 20000; ++i) {
            const Pt a{box.left + unit(random) * w, box.top + unit(random) * h};
            // Lengths from nothing to the whole box.
            const double length = std::pow(10.0, -3.0 + 6.0 * (unit(random) + 0.1) / 1.2) * 1e-3 * std::max(w, h);
            const double turn = angle(random);
            const Pt b{a.x + length * std::cos(turn), a.y + length * std::sin(turn)};
            for (const double minLength : {0.0, 0.5}) {
                Pieces fast{{-1.0, -1.0}}, plain;
                index.Clip(a, b, minLength, plain);
                if (clear.Clip(a, b, minLength, fast)) {
                    ++answered;
                    inside += !fast.empty();
                    EXPECT_TRUE(SamePieceBits(fast, plain)) << shape.name << " segment " << i;
                } else {
                    ++left;
                    EXPECT_EQ(fast.size(), 1u) << "pieces untouched when the clip is left to the caller";
                }
            }
        }
        // Both ways are taken where cells are clear, and clear cells lie inside as well as outside.
        EXPECT_GT(left, 1000) << shape.name;
        if (shape.clear) {
            EXPECT_GT(answered, 1000) << shape.name;
            EXPECT_GT(answered - inside, 100) << shape.name;
            EXPECT_GT(inside, 100) << shape.name;
        } else {
            EXPECT_EQ(answered, 0) << shape.name;
        }
    }
}

// Chords that share their ends, each end placed once and its cell handed on to the next chord as
// a ring does, answer as each chord clipped on its own: round rings of every size about points in
// and off the region, their ends wandering into near cells and off the grid.
TEST(FillClearCells, ChordsWithPlacedEndsAnswerAsTheirOwnClips) {
    for (const ClearShape& shape : ClearShapes()) {
        std::vector<Ring> rings;
        ASSERT_TRUE(fillgeometry::CleanRegion(shape.outer, shape.holes, rings)) << shape.name;
        const RegionIndex index(rings);
        const ClearCells clear(index);
        const fillgeometry::Box box = index.Bounds();
        const double size = std::max(box.Width(), box.Height());
        int answered = 0;
        for (int ring = 0; ring < 40; ++ring) {
            const Pt centre{box.left + box.Width() * (ring % 5) / 4.0, box.top + box.Height() * (ring % 7) / 6.0};
            const double radius = size * (0.02 + 0.03 * ring);
            const int points = 16 + 9 * ring;
            Pt b{centre.x + radius, centre.y};
            ClearCells::Spot spotB = clear.Locate(b);
            for (int i = 1; i <= points; ++i) {
                const Pt a = b;
                const ClearCells::Spot spotA = spotB;
                b = {centre.x + radius * std::cos(6.283185307179586 * i / points),
                     centre.y + radius * std::sin(6.283185307179586 * i / points)};
                spotB = clear.Locate(b);
                Pieces placed{{-1.0, -1.0}}, own{{-1.0, -1.0}};
                const bool byPlaced = clear.Clip(a, spotA, b, spotB, 0.0, placed);
                ASSERT_EQ(byPlaced, clear.Clip(a, b, 0.0, own)) << shape.name << " ring " << ring << " chord " << i;
                EXPECT_TRUE(SamePieceBits(placed, own)) << shape.name << " ring " << ring << " chord " << i;
                answered += byPlaced;
            }
        }
        if (shape.clear) {
            EXPECT_GT(answered, 500) << shape.name;
        }
    }
}

// Segments on the outline, through its vertices, along its edges, at the sides of the grid or off
// it, or with ends that are no numbers are never answered from the cells.
TEST(FillClearCells, LeavesSegmentsAtTheOutlineOrOffTheGridToTheClip) {
    std::vector<Ring> rings;
    ASSERT_TRUE(fillgeometry::CleanRegion(ClearSquare(0, 0, 1000), {ClearSquare(400, 400, 200)}, rings));
    const RegionIndex index(rings);
    const ClearCells clear(index);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        Pt a, b;
    } cases[] = {
        {"along an outer edge", {100, 0}, {110, 0}},
        {"across an outer edge", {100, -1}, {100, 1}},
        {"through a hole's corner", {395, 395}, {405, 405}},
        {"just inside the hole's side", {399, 500}, {401, 500}},
        {"at the box's corner", {0, 0}, {0.5, 0.5}},
        {"beyond the box", {-20, 500}, {-10, 500}},
        {"beyond the box's far side", {1000.5, 500}, {1001, 500}},
        {"no number", {nan, 500}, {200, 500}},
        {"infinite", {200, 500}, {std::numeric_limits<double>::infinity(), 500}},
    };
    for (const auto& c : cases) {
        Pieces pieces{{-1.0, -1.0}};
        EXPECT_FALSE(clear.Clip(c.a, c.b, 0.0, pieces)) << c.name;
        EXPECT_EQ(pieces.size(), 1u) << c.name;
    }
    // Well inside and well inside the hole: answered, and as the clip answers.
    for (const auto& [a, b] : {std::pair(Pt{200, 200}, Pt{210, 205}), std::pair(Pt{500, 500}, Pt{505, 510}),
                                std::pair(Pt{800, 150}, Pt{800, 150})}) {
        Pieces fast, plain;
        ASSERT_TRUE(clear.Clip(a, b, 0.0, fast));
        index.Clip(a, b, 0.0, plain);
        EXPECT_TRUE(SamePieceBits(fast, plain));
    }
}

// Clear cells never learn from one region for another: two regions' cells, asked the same segments
// in turn, each answer as their own clip.
TEST(FillClearCells, EachRegionKeepsItsOwnCells) {
    std::vector<Ring> withHole, without;
    ASSERT_TRUE(fillgeometry::CleanRegion(ClearSquare(0, 0, 1000), {ClearSquare(300, 300, 400)}, withHole));
    ASSERT_TRUE(fillgeometry::CleanRegion(ClearSquare(0, 0, 1000), {}, without));
    const RegionIndex a(withHole), b(without);
    const ClearCells clearA(a), clearB(b);
    for (int i = 0; i < 50; ++i) {
        const Pt p{350 + 6.0 * i, 500}, q{352 + 6.0 * i, 503};
        for (const auto& [index, clear] : {std::pair(&a, &clearA), std::pair(&b, &clearB)}) {
            Pieces fast, plain;
            index->Clip(p, q, 0.0, plain);
            if (clear->Clip(p, q, 0.0, fast)) {
                EXPECT_TRUE(SamePieceBits(fast, plain)) << i;
            }
        }
    }
    Pieces inHole, inSquare;
    ASSERT_TRUE(clearA.Clip({500, 500}, {501, 501}, 0.0, inHole));
    ASSERT_TRUE(clearB.Clip({500, 500}, {501, 501}, 0.0, inSquare));
    EXPECT_TRUE(inHole.empty());
    EXPECT_EQ(inSquare.size(), 1u);
}

} // namespace
