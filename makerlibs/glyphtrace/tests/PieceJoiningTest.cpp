#include "makerlibs/glyphtrace/RailPairing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using glyphtrace::JoinPieceZigzag;
using glyphtrace::Point;

// Another point type with float coordinates, as the editor's own.
struct OtherPoint {
    float x = 0, y = 0;
};

struct JoiningCase {
    const char* name;
    std::vector<Point> zigzag, piece, joined;
};

void PrintTo(const JoiningCase& c, std::ostream* out) { *out << c.name; }

class PieceJoiningTest : public ::testing::TestWithParam<JoiningCase> {};

TEST_P(PieceJoiningTest, PiecesJoinAsTheCallerSewsThem) {
    const JoiningCase& c = GetParam();
    std::vector<Point> zigzag = c.zigzag;
    JoinPieceZigzag(zigzag, c.piece);
    std::vector<OtherPoint> other;
    for (const Point& p : c.zigzag)
        other.push_back(OtherPoint{p.x, p.y});
    std::vector<OtherPoint> piece;
    for (const Point& p : c.piece)
        piece.push_back(OtherPoint{p.x, p.y});
    JoinPieceZigzag(other, piece);
    ASSERT_EQ(zigzag.size(), c.joined.size());
    ASSERT_EQ(other.size(), c.joined.size());
    for (size_t i = 0; i < zigzag.size(); ++i) {
        EXPECT_EQ(zigzag[i].x, c.joined[i].x) << i;
        EXPECT_EQ(zigzag[i].y, c.joined[i].y) << i;
        EXPECT_EQ(other[i].x, c.joined[i].x) << i;
        EXPECT_EQ(other[i].y, c.joined[i].y) << i;
    }
}

// Two rungs so far, ending with the rung (1, 0)-(1, 4).
const std::vector<Point> kSoFar{{0, 0}, {0, 4}, {1, 0}, {1, 4}};

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceJoiningTest,
    ::testing::Values(
        JoiningCase{"TheFirstPieceAsItIs",
                    {},
                    {{0, 0}, {0, 4}, {1, 0}, {1, 4}},
                    {{0, 0}, {0, 4}, {1, 0}, {1, 4}}},
        // Its first rung is the last one sewn (within 0.01): sewn once.
        JoiningCase{"APieceStartingOnTheLastRungGoesOn",
                    kSoFar,
                    {{1.005f, 0}, {1, 4.005f}, {2, 0}, {2, 4}},
                    {{0, 0}, {0, 4}, {1, 0}, {1, 4}, {2, 0}, {2, 4}}},
        // Anywhere else: sewn back from its end, its last rung dropped.
        JoiningCase{"AnyOtherPieceIsTurnedRound",
                    kSoFar,
                    {{1.02f, 0}, {1, 4}, {2, 0}, {2, 4}, {3, 0}, {3, 4}},
                    {{0, 0}, {0, 4}, {1, 0}, {1, 4}, {2, 4}, {2, 0}, {1, 4}, {1.02f, 0}}},
        // A piece of one rung is sewn as it is.
        JoiningCase{"ARungAloneIsAddedAsItIs",
                    kSoFar,
                    {{5, 0}, {5, 4}},
                    {{0, 0}, {0, 4}, {1, 0}, {1, 4}, {5, 0}, {5, 4}}}),
    [](const ::testing::TestParamInfo<JoiningCase>& info) { return std::string(info.param.name); });

} // namespace
