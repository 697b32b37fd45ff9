#include "ObjectsSupport.h"

#include "editor/model/objects/sewing/OrnafillFunc.h"

#include "makerlibs/ornafill/Ornafill.h"

#include "shared/generation/GenerationPool.h"

#include "stitch/expander/Expander2.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// ---- Results built by hand

struct Item {
    int kind;
    std::vector<std::pair<float, float>> points;
};

void Fill(tagOFStitches& result, const std::vector<Item>& items) {
    delete[] result.pItems;
    result.nItemCount = int(items.size());
    result.pItems = items.empty() ? nullptr : new tagOFStitchItem[items.size()];
    for (size_t i = 0; i < items.size(); ++i) {
        tagOFStitchItem& item = result.pItems[i];
        item.nKind = items[i].kind;
        item.nPointCount = int(items[i].points.size());
        item.pPoints = new tagOFPoint[items[i].points.size()];
        for (size_t k = 0; k < items[i].points.size(); ++k)
            item.pPoints[k] = tagOFPoint(items[i].points[k].first, items[i].points[k].second);
    }
}

std::string DescribeFig(const CSewFig& fig) {
    std::ostringstream out;
    for (int s = 0; s < fig.GetSize(); ++s) {
        const CSewFigSeg& seg = fig.GetAt(s);
        out << (s ? " " : "") << (seg.GetType() == SewFigFeed ? "F" : "R") << seg.GetColor() << "(";
        const CPoints& points = seg.GetPoints();
        for (int k = 0; k < points.GetSize(); ++k) {
            CPoint p;
            points.GetAt(k, &p);
            out << (k ? " " : "") << p.x << "," << p.y;
        }
        out << ")";
    }
    return out.str();
}

std::string Convert(const std::vector<Item>& items, float travel, int pull) {
    tagOFStitches result;
    Fill(result, items);
    CSewFig fig;
    OrnafillResultToFigure(result, 7, travel, pull, &fig);
    return DescribeFig(fig);
}

TEST(OrnafillResultTest, RunsTravelsAndPullCompensation) {
    const Item zigzag{0, {{0, 0}, {0, 40}, {2, 0}, {2, 40}}};
    struct Case {
        const char* what;
        std::vector<Item> items;
        float travel;
        int pull;
        const char* expected;
    } cases[] = {
        {"a satin travel 40 apart is sewn", {{1, {{0, 0}, {40, 0}}}}, 50, 0, "R7(0,0 40,0)"},
        {"a satin travel 60 apart is a feed", {{1, {{0, 0}, {60, 0}}}}, 50, 0, "F7(0,0 60,0)"},
        {"a cross travel is a feed", {{1, {{0, 0}, {1, 0}}}}, 0, 0, "F7(0,0 1,0)"},
        {"unless its ends meet once rounded", {{1, {{0.2f, 0}, {5, 3}, {-0.3f, 0.4f}}}}, 0, 0, "R7(0,0 5,3 0,0)"},
        {"points are rounded halves away from zero", {{0, {{0.5f, -0.5f}, {2.49f, 1.5f}}}}, 50, 0, "R7(1,-1 2,2)"},
        {"coordinates beyond the int range are held to it, then to 16 bits, in short and long pieces",
         {{0, {{3e9f, -3e9f}, {2147483520.0f, 1.4f}}},
          {0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {3e9f, -2147483520.0f}, {9.5f, -9.5f}}}},
         50, 0, "R7(-1,1 -128,1) R7(1,1 2,2 3,3 4,4 5,5 6,6 7,7 -1,128 10,-10)"},
        {"a coordinate that is not a number becomes 0",
         {{0, {{std::nanf(""), 5}, {1, 1}}},
          {0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, std::nanf("")}, {8.5f, 8}}}},
         50, 0, "R7(0,5 1,1) R7(1,1 2,2 3,3 4,4 5,5 6,6 7,0 9,8)"},
        {"a long piece in range is rounded as a short one",
         {{0, {{0.5f, -0.5f}, {2.49f, 1.5f}, {-2.5f, 3.5f}, {32767.4f, -32768.4f}, {32768, 40000.6f},
               {-0.49f, 0.49f}, {1e9f, -1e9f}, {-65535.5f, 65535.5f}}}},
         50, 0, "R7(1,-1 2,2 -3,4 32767,-32768 -32768,-25535 0,0 -13824,13824 0,0)"},
        {"zigzag turns pushed out by 3", {zigzag}, 50, 3, "R7(0,-3 0,43 2,-3 2,43)"},
        {"no compensation", {zigzag}, 50, 0, "R7(0,0 0,40 2,0 2,40)"},
        {"a two-point run is never compensated", {{0, {{0, 0}, {0, 40}}}}, 50, 3, "R7(0,0 0,40)"},
        {"a feed is never compensated", {{1, {{0, 0}, {2, 40}, {0, 80}}}}, 50, 3, "F7(0,0 2,40 0,80)"},
        {"wide turns are not zigzag turns", {{0, {{0, 0}, {0, 40}, {30, 0}}}}, 50, 3, "R7(0,0 0,40 30,0)"},
        {"pieces of fewer than two points are left out", {{0, {{5, 5}}}, {0, {}}, {0, {{1, 1}, {2, 2}}}}, 50, 0,
         "R7(1,1 2,2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.items, c.travel, c.pull), c.expected) << c.what;
}

std::string DescribePieces(const std::vector<CFPoint>& points, const std::vector<CExpander2Piece>& pieces,
                           UINT color) {
    std::ostringstream out;
    for (size_t s = 0; s < pieces.size(); ++s) {
        out << (s ? " " : "") << (pieces[s].bFeed ? "F" : "R") << color << "(";
        for (int k = 0; k < pieces[s].nCount; ++k) {
            const CFPoint& p = points[size_t(pieces[s].nFirst + k)];
            out << (k ? " " : "") << p.x << "," << p.y;
        }
        out << ")";
    }
    return out.str();
}

// The plain pieces that the crosses go to the expander as hold what the figure's segments would.
TEST(OrnafillResultTest, PiecesHoldWhatTheFigureHolds) {
    const struct {
        const char* what;
        std::vector<Item> items;
        float travel;
    } cases[] = {
        {"a travel is a feed", {{1, {{0, 0}, {1, 0}}}}, 0},
        {"unless its ends meet once rounded", {{1, {{0.2f, 0}, {5, 3}, {-0.3f, 0.4f}}}}, 0},
        {"a travel within the limit is sewn", {{1, {{0, 0}, {40, 0}}}}, 50},
        {"rounded halves away from zero", {{0, {{0.5f, -0.5f}, {2.49f, 1.5f}}}}, 0},
        {"pieces of fewer than two points are left out", {{0, {{5, 5}}}, {0, {}}, {0, {{1, 1}, {2, 2}}}}, 0},
        {"held in 16 bits", {{0, {{70, 10}, {40000.4f, -3}, {70, 30}}}, {1, {{32767, 0}, {32769, 0}}}}, 0},
        {"beyond the int range, or not a number",
         {{0, {{3e9f, -3e9f}, {std::nanf(""), 1.4f}}}, {0, {{1, 1}, {2, 2}}}},
         0},
        {"rings and the travels between them",
         {{0, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
          {1, {{0, 0}, {3, 4}}},
          {0, {{3, 4}, {20, 4}, {3, 4}}},
          {1, {{3, 4}, {30, 40}}}},
         5},
        {"a long piece's halves, and one beside it out of range",
         {{0,
           {{0.5f, -0.5f},
            {1.5f, -1.5f},
            {2.49f, 2.51f},
            {-3.5f, 3.5f},
            {40000.5f, -40000.5f},
            {7, 8},
            {-0.49f, 0.49f},
            {9.5f, -9.5f},
            {10, 11}}},
          {0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {3e9f, 1}}}},
         0},
        {"at the ends of the int range, an odd count",
         {{0, {{2147483520.0f, -2147483520.0f}, {-0.0f, 0.0f}, {65535.5f, -65536.5f}, {32767.5f, -32768.5f}, {1, 2}}},
          {0, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {-2147483648.0f, 0}}},
          {0, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {0, 2147483648.0f}}}},
         0},
    };
    // Forward (crosses) and backward (rings).
    for (const auto& c : cases) {
        for (const bool backward : {false, true}) {
            tagOFStitches result;
            Fill(result, c.items);
            CSewFig fig;
            OrnafillResultToFigure(result, 7, c.travel, 0, &fig, backward);
            std::vector<CFPoint> points{CFPoint(9, 9)};
            std::vector<CExpander2Piece> pieces{{true, 0, 1}};
            OrnafillResultToPieces(result, c.travel, points, pieces, backward);
            // Appended after what the lists held.
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(points.front(), CFPoint(9, 9)) << c.what;
            pieces.erase(pieces.begin());
            EXPECT_EQ(DescribePieces(points, pieces, 7), DescribeFig(fig)) << c.what << (backward ? " backward" : "");
        }
        // The crosses' one point array: the same pieces, where they lie in it.
        tagOFFlatStitches flat;
        flat.nItemCount = std::int32_t(c.items.size());
        flat.pItems = new tagOFFlatItem[c.items.size()];
        std::vector<tagOFPoint> all;
        for (size_t i = 0; i < c.items.size(); ++i) {
            flat.pItems[i] = {c.items[i].kind, std::int32_t(all.size()), std::int32_t(c.items[i].points.size())};
            for (const auto& [x, y] : c.items[i].points)
                all.emplace_back(x, y);
        }
        flat.nPointCount = std::int32_t(all.size());
        flat.pPoints = new tagOFPoint[all.size() + 1];
        std::copy(all.begin(), all.end(), flat.pPoints);
        tagOFStitches result;
        Fill(result, c.items);
        CSewFig fig;
        OrnafillResultToFigure(result, 7, c.travel, 0, &fig);
        std::vector<CFPoint> points{CFPoint(9, 9)};
        std::vector<CExpander2Piece> pieces{{true, 0, 1}};
        OrnafillResultToPieces(flat, c.travel, points, pieces);
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(points.front(), CFPoint(9, 9)) << c.what;
        pieces.erase(pieces.begin());
        EXPECT_EQ(DescribePieces(points, pieces, 7), DescribeFig(fig)) << c.what << " as one array";
    }
}

// Rings and spirals come out of the library from the second point to the first and are sewn back:
// the pieces in the other order, each turned round, a travel judged by its ends as before, the
// points beyond the stored range wrapped as the forward pieces hold them.
TEST(OrnafillResultTest, BackwardTurnsThePiecesAndTheirOrderRound) {
    tagOFStitches result;
    Fill(result, {{0, {{0, 0}, {10, 0}, {10, 10}}},
                  {1, {{10, 10}, {70, 10}}},
                  {0, {{5, 5}}},
                  {1, {{70, 10}, {72, 12}}},
                  {0, {{70, 10}, {40000.4f, -3}, {70, 30}}},
                  {1, {{32767, 0}, {32769, 0}}}});
    CSewFig forward, backward;
    OrnafillResultToFigure(result, 7, 50, 0, &forward);
    OrnafillResultToFigure(result, 7, 50, 0, &backward, true);
    EXPECT_EQ(
        DescribeFig(forward),
        "R7(0,0 10,0 10,10) F7(10,10 70,10) R7(70,10 72,12) R7(70,10 -25536,-3 70,30) F7(32767,0 -32767,0)");
    EXPECT_EQ(
        DescribeFig(backward),
        "F7(-32767,0 32767,0) R7(70,30 -25536,-3 70,10) R7(72,12 70,10) F7(70,10 10,10) R7(10,10 10,0 0,0)");
}

// ---- A library that records what it is given

struct Seen {
    std::vector<std::vector<std::pair<float, float>>> paths; // outer, then holes
    float spacing = 0;
    tagOFPoint pt1, pt2, centre;
    std::vector<Item> reply;
    int calls = 0;
    bool cancelled = false;
    std::chrono::steady_clock::time_point stopped;
};
Seen g_seen;

void Record(const tagOFRegion* region) {
    ++g_seen.calls;
    g_seen.paths.clear();
    auto take = [](const tagOFPath& path) {
        std::vector<std::pair<float, float>> points;
        for (int i = 0; i < path.nPointCount; ++i)
            points.emplace_back(path.pPoints[i].x, path.pPoints[i].y);
        g_seen.paths.push_back(points);
    };
    take(region->outer);
    for (int h = 0; h < region->nHoleCount; ++h)
        take(region->pHoles[h]);
}

int Reply(tagOFStitches* result) {
    Fill(*result, g_seen.reply);
    return 1;
}

int FakeSatin(const tagOFRegion* region, const tagOFSatinParam* p, tagOFStitches* result, COrnafillCalls::Cancel) {
    Record(region);
    g_seen.spacing = p->fLineSpacing;
    g_seen.pt1 = p->ptStart;
    g_seen.pt2 = p->ptEnd;
    return Reply(result);
}
// Runs until it is told to stop, as a generation on a huge region would; then takes a moment to
// wind down, which the caller must wait for, and claims success.
template <class Param>
int Endless(const tagOFRegion*, const Param*, tagOFStitches* result, COrnafillCalls::Cancel cancel) {
    while (!cancel || !cancel->load())
        std::this_thread::sleep_for(1ms);
    g_seen.stopped = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(30ms);
    Fill(*result, {{0, {{0, 0}, {10, 10}}}});
    g_seen.cancelled = true;
    return 1;
}
template <class Param> int Throwing(const tagOFRegion*, const Param*, tagOFStitches*, COrnafillCalls::Cancel) {
    throw std::bad_alloc();
}
int FakeCross(const tagOFRegion* region, const tagOFCrossParam* p, tagOFStitches* result, COrnafillCalls::Cancel) {
    Record(region);
    g_seen.pt1 = p->pt1;
    g_seen.pt2 = p->pt2;
    g_seen.centre = p->pt3;
    return Reply(result);
}
int FakeRadial(const tagOFRegion* region, const tagOFRadialParam* p, tagOFStitches* result, COrnafillCalls::Cancel) {
    Record(region);
    g_seen.spacing = p->fLineSpacing;
    g_seen.pt1 = p->pt1;
    g_seen.pt2 = p->pt2;
    g_seen.centre = p->ptCenter;
    return Reply(result);
}
int FakeCCircle(const tagOFRegion* region, const tagOFCCircleParam* p, tagOFStitches* result,
                COrnafillCalls::Cancel) {
    Record(region);
    g_seen.spacing = p->fLineSpacing;
    g_seen.pt1 = p->pt1;
    g_seen.pt2 = p->pt2;
    g_seen.centre = p->ptCenter;
    return Reply(result);
}
int FakeSpiral(const tagOFRegion* region, const tagOFSpiralParam* p, tagOFStitches* result, COrnafillCalls::Cancel) {
    Record(region);
    g_seen.spacing = p->fLineSpacing;
    g_seen.pt1 = p->pt1;
    g_seen.pt2 = p->pt2;
    return Reply(result);
}
int FakeOffset(const tagOFRegion* region, float, int, tagOFOffsetPaths* result) {
    Record(region);
    result->nPathCount = 1;
    result->pPaths = new tagOFPath[1];
    result->pPaths[0].nPointCount = 3;
    result->pPaths[0].pPoints = new tagOFPoint[3]{{0.5f, 0.4f}, {10.5f, -0.5f}, {5, 9.6f}};
    return 1;
}

const COrnafillCalls kFakes{&FakeSatin, &FakeCross, &FakeRadial, &FakeCCircle, &FakeSpiral, &FakeOffset};

CPolylineBufFArray SquareRegion() {
    CPolylineBufF p;
    for (const auto& [x, y] : {std::pair{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}})
        p.AddPoint(CFPoint(float(x), float(y)));
    return {p};
}

class OrnafillFuncTest : public ::testing::Test {
protected:
    OrnafillFuncTest() { g_seen = Seen(); }

    static CPolylineBufF Poly(std::initializer_list<std::pair<float, float>> points) {
        CPolylineBufF p;
        for (const auto& q : points)
            p.AddPoint(CFPoint(q.first, q.second));
        return p;
    }
    static CPolylineBufFArray Square(float side = 100) {
        return {Poly({{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}})};
    }
};

TEST_F(OrnafillFuncTest, PolygonsReachTheLibraryWithoutRepeatedPoints) {
    g_seen.reply = {{0, {{1, 1}, {2, 2}}}};
    CPolylineBufFArray polygons{Poly({{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}),
                                Poly({{40, 40}, {60, 40}, {60, 60}, {40, 40}})};
    CSewFig fig;
    COrnafillFunc(1s, kFakes).MakeRadialStitch(polygons, 40, 9, CFPoint(1, 2), CFPoint(3, 4), CFPoint(50, 50), &fig);
    ASSERT_EQ(g_seen.paths.size(), 2u);
    EXPECT_EQ(g_seen.paths[0], (std::vector<std::pair<float, float>>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_EQ(g_seen.paths[1], (std::vector<std::pair<float, float>>{{40, 40}, {60, 40}, {60, 60}}));
    EXPECT_EQ(g_seen.spacing, 5.0f); // a density of 40 lays rays 0.5 mm apart
    EXPECT_EQ(g_seen.centre.x, 50.0f);
    EXPECT_EQ(DescribeFig(fig), "R9(1,1 2,2)");
}

TEST_F(OrnafillFuncTest, NoPolygonIsRefusedBeforeTheLibrary) {
    CSewFig fig;
    COrnafillFunc func(1s, kFakes);
    EXPECT_THROW(func.MakeSpiralStitch({}, 40, 1, CFPoint(), CFPoint(), &fig), CInvalidArgException);
    EXPECT_THROW(func.MakeSatinStitch({}, 40, 0, 0, 0, 1, CFPoint(), CFPoint(), &fig), CInvalidArgException);
    std::vector<CPolylineBufI> out;
    EXPECT_THROW(func.MakeOffsetPaths({}, 10, 0, out), CInvalidArgException);
    EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(OrnafillFuncTest, RingsAndSpiralsRunFromTheFirstPointToTheSecond) {
    // The library gets the two points swapped and its result is turned round.
    g_seen.reply = {{0, {{0, 0}, {5, 0}, {10, 0}}}, {1, {{10, 0}, {100, 0}}}, {0, {{100, 0}, {100, 5}}}};
    CSewFig rings, spiral;
    COrnafillFunc func(1s, kFakes);
    func.MakeCCircleStitch(Square(), 40, 3, CFPoint(1, 2), CFPoint(3, 4), CFPoint(50, 50), &rings);
    EXPECT_EQ(g_seen.pt1.x, 3.0f);
    EXPECT_EQ(g_seen.pt2.x, 1.0f);
    func.MakeSpiralStitch(Square(), 40, 3, CFPoint(1, 2), CFPoint(3, 4), &spiral);
    EXPECT_EQ(g_seen.pt1.x, 3.0f);
    EXPECT_EQ(g_seen.pt2.x, 1.0f);
    // A travel of 90 is longer than the rings' spacing of 5 and the spiral's limit of 10.
    EXPECT_EQ(DescribeFig(rings), "R3(100,5 100,0) F3(100,0 10,0) R3(10,0 5,0 0,0)");
    EXPECT_EQ(DescribeFig(spiral), "R3(100,5 100,0) F3(100,0 10,0) R3(10,0 5,0 0,0)");
}

TEST_F(OrnafillFuncTest, RingPiecesAreTheRingFiguresPieces) {
    // The points swapped, the spacing as the figure's, the result turned round, the lists emptied
    // first; no rings at no density.
    g_seen.reply = {{0, {{0, 0}, {5, 0}, {10, 0}}}, {1, {{10, 0}, {100, 0}}}, {1, {{100, 0}, {100, 4}}},
                    {0, {{100, 4}, {100, 5}}}};
    COrnafillFunc func(1s, kFakes);
    CSewFig rings;
    func.MakeCCircleStitch(Square(), 40, 3, CFPoint(1, 2), CFPoint(3, 4), CFPoint(50, 50), &rings);
    std::vector<CFPoint> points{CFPoint(1, 1)};
    std::vector<CExpander2Piece> pieces{{true, 0, 1}};
    g_seen.pt1 = g_seen.pt2 = tagOFPoint(0, 0);
    g_seen.spacing = 0;
    EXPECT_TRUE(func.MakeCCirclePieces(Square(), 40, CFPoint(1, 2), CFPoint(3, 4), CFPoint(50, 50), points, pieces));
    EXPECT_TRUE(func.LastFinished());
    EXPECT_EQ(g_seen.pt1.x, 3.0f);
    EXPECT_EQ(g_seen.pt2.x, 1.0f);
    EXPECT_EQ(g_seen.centre.x, 50.0f);
    EXPECT_EQ(g_seen.spacing, 5.0f);
    EXPECT_EQ(DescribePieces(points, pieces, 3), DescribeFig(rings));
    EXPECT_EQ(DescribeFig(rings), "R3(100,5 100,4) R3(100,4 100,0) F3(100,0 10,0) R3(10,0 5,0 0,0)");
    EXPECT_FALSE(func.MakeCCirclePieces(Square(), 0, CFPoint(1, 2), CFPoint(3, 4), CFPoint(50, 50), points, pieces));
    EXPECT_FALSE(func.LastFinished());
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(pieces.empty());
}

TEST_F(OrnafillFuncTest, SpiralPiecesAreTheSpiralFiguresPieces) {
    // The points swapped, the spacing as the figure's, the result turned round, a travel up to 10
    // sewn, the lists emptied first; no spiral at no density.
    g_seen.reply = {{0, {{0, 0}, {5, 0}, {10, 0}}},
                    {1, {{10, 0}, {100, 0}}},
                    {1, {{100, 0}, {100, 8}}},
                    {0, {{100, 8}, {100.5f, 9.5f}}}};
    COrnafillFunc func(1s, kFakes);
    CSewFig spiral;
    func.MakeSpiralStitch(Square(), 40, 3, CFPoint(1, 2), CFPoint(3, 4), &spiral);
    std::vector<CFPoint> points{CFPoint(1, 1)};
    std::vector<CExpander2Piece> pieces{{true, 0, 1}};
    g_seen.pt1 = g_seen.pt2 = tagOFPoint(0, 0);
    g_seen.spacing = 0;
    EXPECT_TRUE(func.MakeSpiralPieces(Square(), 40, CFPoint(1, 2), CFPoint(3, 4), points, pieces));
    EXPECT_TRUE(func.LastFinished());
    EXPECT_EQ(g_seen.pt1.x, 3.0f);
    EXPECT_EQ(g_seen.pt2.x, 1.0f);
    EXPECT_EQ(g_seen.spacing, 5.0f);
    EXPECT_EQ(DescribePieces(points, pieces, 3), DescribeFig(spiral));
    EXPECT_EQ(DescribeFig(spiral), "R3(101,10 100,8) R3(100,8 100,0) F3(100,0 10,0) R3(10,0 5,0 0,0)");
    EXPECT_FALSE(func.MakeSpiralPieces(Square(), 0, CFPoint(1, 2), CFPoint(3, 4), points, pieces));
    EXPECT_FALSE(func.LastFinished());
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(pieces.empty());
}

TEST_F(OrnafillFuncTest, RingSpacingStaysWithinTheRegionsReach) {
    // A thin triangle 100 to 300 along x from the origin: from a centre at the origin its reach is
    // 300 less the 100 to get there; from (150, 0.2), inside, the whole 150 to its far corner.
    const CPolylineBufFArray triangle{Poly({{100, 0}, {300, 0}, {100, 2}, {100, 0}})};
    struct Case {
        const char* what;
        float density;
        CFPoint centre;
        double spacing;
    } cases[] = {
        {"dense enough", 40, CFPoint(0, 0), 5.0},
        {"outside: a spacing of 400 cut to 399", 0.5f, CFPoint(0, 0), 399.0},
        {"outside: a spacing just within the reach stays", 0.5001f, CFPoint(0, 0), 200 / 0.5001f},
        {"inside: cut below twice the reach", 0.5f, CFPoint(150, 0.2f), 2 * std::hypot(150.0, 0.2) - 1},
    };
    for (const Case& c : cases) {
        CSewFig fig;
        COrnafillFunc(1s, kFakes).MakeCCircleStitch(triangle, c.density, 1, CFPoint(), CFPoint(), c.centre, &fig);
        EXPECT_NEAR(g_seen.spacing, c.spacing, 0.01) << c.what;
    }
}

TEST_F(OrnafillFuncTest, CrossesGetTheirThreePoints) {
    g_seen.reply = {{0, {{0, 0}, {25, 25}}}, {1, {{25, 25}, {25, 25.4f}}}, {1, {{25, 25}, {50, 0}}}};
    CSewFig fig;
    COrnafillFunc(1s, kFakes)
        .MakeCrossStitch(Square(), 25, 2, 4, CFPoint(1, 1), CFPoint(2, 2), CFPoint(0, 0), &fig, 0.25f, 0.5f);
    EXPECT_EQ(g_seen.pt1.x, 1.0f);
    EXPECT_EQ(g_seen.pt2.x, 2.0f);
    EXPECT_EQ(g_seen.centre.x, 0.0f);
    EXPECT_EQ(DescribeFig(fig), "R4(0,0 25,25) R4(25,25 25,25) F4(25,25 50,0)");
}

TEST_F(OrnafillFuncTest, CrossPiecesAreTheCrossFiguresPieces) {
    g_seen.reply = {{0, {{0, 0}, {25, 25}}}, {1, {{25, 25}, {25, 25.4f}}}, {1, {{25, 25}, {50, 0}}}};
    std::vector<CFPoint> points{CFPoint(1, 1)};
    std::vector<CExpander2Piece> pieces{{true, 0, 1}};
    COrnafillFunc func(1s, kFakes);
    std::thread::id finishThread;
    func.SetFinish([&](CSewFig&) { finishThread = std::this_thread::get_id(); });
    EXPECT_TRUE(func.MakeCrossPieces(Square(), 25, 2, CFPoint(1, 1), CFPoint(2, 2), CFPoint(0, 0), 0.25f, 0.5f,
                                     points, pieces));
    EXPECT_TRUE(func.LastFinished());
    EXPECT_EQ(g_seen.pt1.x, 1.0f);
    EXPECT_EQ(g_seen.pt2.x, 2.0f);
    EXPECT_EQ(g_seen.centre.x, 0.0f);
    // The lists emptied first; a finish set before is not the pieces' to run.
    EXPECT_EQ(DescribePieces(points, pieces, 4), "R4(0,0 25,25) R4(25,25 25,25) F4(25,25 50,0)");
    EXPECT_EQ(finishThread, std::thread::id());

    // Out of time: nothing, and false; an exception in the library reaches the caller.
    COrnafillCalls endless = kFakes, throwing = kFakes;
    endless.cross = &Endless<tagOFCrossParam>;
    throwing.cross = &Throwing<tagOFCrossParam>;
    FakeHost host;
    COrnafillFunc late(5ms, endless, &host);
    EXPECT_FALSE(late.MakeCrossPieces(SquareRegion(), 25, 2, CFPoint(), CFPoint(), CFPoint(), 0.25f, 0.5f, points,
                                      pieces));
    EXPECT_FALSE(late.LastFinished());
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(pieces.empty());
    COrnafillFunc failing(1s, throwing);
    EXPECT_THROW(failing.MakeCrossPieces(SquareRegion(), 25, 2, CFPoint(), CFPoint(), CFPoint(), 0.25f, 0.5f, points,
                                         pieces),
                 std::bad_alloc);
}

TEST_F(OrnafillFuncTest, SatinAndOffsetResults) {
    g_seen.reply = {{0, {{0, 0}, {0, 40}, {2, 0}, {2, 40}}}, {1, {{2, 40}, {80, 40}}}};
    CSewFig fig;
    COrnafillFunc(1s, kFakes)
        .MakeSatinStitch(Square(), 40, 0, 1, 3, 6, CFPoint(0, 0), CFPoint(100, 100), &fig);
    EXPECT_EQ(g_seen.spacing, 5.0f);
    EXPECT_EQ(g_seen.pt2.x, 100.0f);
    EXPECT_EQ(DescribeFig(fig), "R6(0,-3 0,43 2,-3 2,43) F6(2,40 80,40)");

    // Offsets come back rounded, one polyline per path.
    CPolylineBufI square;
    for (const CPoint& p : {CPoint(0, 0), CPoint(10, 0), CPoint(10, 10), CPoint(0, 0)})
        square.AddPoint(p);
    std::vector<CPolylineBufI> out(5);
    COrnafillFunc(1s, kFakes).MakeOffsetPaths({square}, 4, 0, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].m_nCount, 3);
    EXPECT_EQ(out[0].m_pBuf[0], CPoint(1, 0));
    EXPECT_EQ(out[0].m_pBuf[1], CPoint(11, -1));
    EXPECT_EQ(out[0].m_pBuf[2], CPoint(5, 10));
    EXPECT_EQ(g_seen.paths[0].size(), 3u);
}

// Each generation of the adapter, on the square, through the given calls.
struct Generation {
    const char* name;
    void (*patch)(COrnafillCalls&, bool endless); // endless, or else throwing
    void (*make)(COrnafillFunc&, CSewFig*);
};

const Generation kGenerations[] = {
    {"satin", [](COrnafillCalls& c, bool e) { c.satin = e ? &Endless<tagOFSatinParam> : &Throwing<tagOFSatinParam>; },
     [](COrnafillFunc& f, CSewFig* fig) {
         f.MakeSatinStitch(SquareRegion(), 40, 0, 0, 0, 1, CFPoint(), CFPoint(), fig);
     }},
    {"cross", [](COrnafillCalls& c, bool e) { c.cross = e ? &Endless<tagOFCrossParam> : &Throwing<tagOFCrossParam>; },
     [](COrnafillFunc& f, CSewFig* fig) {
         f.MakeCrossStitch(SquareRegion(), 25, 2, 1, CFPoint(), CFPoint(), CFPoint(), fig, 0.25f, 0.5f);
     }},
    {"radial", [](COrnafillCalls& c, bool e) { c.radial = e ? &Endless<tagOFRadialParam> : &Throwing<tagOFRadialParam>; },
     [](COrnafillFunc& f, CSewFig* fig) {
         f.MakeRadialStitch(SquareRegion(), 40, 1, CFPoint(), CFPoint(), CFPoint(50, 50), fig);
     }},
    {"concentric circles",
     [](COrnafillCalls& c, bool e) { c.ccircle = e ? &Endless<tagOFCCircleParam> : &Throwing<tagOFCCircleParam>; },
     [](COrnafillFunc& f, CSewFig* fig) {
         f.MakeCCircleStitch(SquareRegion(), 40, 1, CFPoint(), CFPoint(), CFPoint(50, 50), fig);
     }},
    {"spiral", [](COrnafillCalls& c, bool e) { c.spiral = e ? &Endless<tagOFSpiralParam> : &Throwing<tagOFSpiralParam>; },
     [](COrnafillFunc& f, CSewFig* fig) { f.MakeSpiralStitch(SquareRegion(), 40, 1, CFPoint(), CFPoint(), fig); }},
};

TEST_F(OrnafillFuncTest, EveryGenerationIsStoppedAtItsTimeLimitAndWaitedFor) {
    // A tiny limit: the flag goes up once it has passed, the generation winds down, and only then
    // does the adapter return, leaving the figure as it was (what was made after the flag went up
    // is not used). The host keeps the window alive meanwhile.
    for (const Generation& g : kGenerations) {
        SCOPED_TRACE(g.name);
        g_seen = Seen();
        COrnafillCalls endless = kFakes;
        g.patch(endless, true);
        FakeHost host;
        CSewFig fig;
        const auto start = std::chrono::steady_clock::now();
        COrnafillFunc func(5ms, endless, &host);
        bool finished = false;
        func.SetFinish([&](CSewFig&) { finished = true; });
        g.make(func, &fig);
        EXPECT_TRUE(g_seen.cancelled); // it had wound down when the adapter returned
        EXPECT_GE(g_seen.stopped - start, 5ms);
        EXPECT_EQ(fig.GetSize(), 0);
        EXPECT_EQ(host.m_nWaits, 1);
        EXPECT_FALSE(finished);
        EXPECT_FALSE(func.LastFinished());
    }
}

TEST_F(OrnafillFuncTest, TheCallersFinishRunsOnTheWorkerWithTheFigureAndWhatItLeavesComesBack) {
    for (const Generation& g : kGenerations) {
        SCOPED_TRACE(g.name);
        g_seen = Seen();
        g_seen.reply = {{0, {{0, 0}, {5, 0}, {10, 0}}}, {1, {{10, 0}, {100, 0}}}, {0, {{100, 0}, {100, 5}}}};
        COrnafillFunc func(1s, kFakes);
        CSewFig fig;
        std::thread::id finishThread;
        int seen = -1;
        func.SetFinish([&](CSewFig& made) {
            finishThread = std::this_thread::get_id();
            seen = made.GetSize();
            made.RemoveAt(made.GetSize() - 1);
        });
        g.make(func, &fig);
        EXPECT_TRUE(func.LastFinished());
        EXPECT_NE(finishThread, std::this_thread::get_id());
        ASSERT_GT(seen, 0);
        EXPECT_EQ(fig.GetSize(), seen - 1);
        // The finish is the next generation's only.
        CSewFig again;
        finishThread = {};
        g.make(func, &again);
        EXPECT_EQ(finishThread, std::thread::id());
        EXPECT_EQ(again.GetSize(), seen);
    }
}

TEST_F(OrnafillFuncTest, ALibraryExceptionLeavesASatinEmptyAndReachesTheCallerOtherwise) {
    for (const Generation& g : kGenerations) {
        SCOPED_TRACE(g.name);
        COrnafillCalls throwing = kFakes;
        g.patch(throwing, false);
        CSewFig fig;
        COrnafillFunc func(1s, throwing);
        if (std::string(g.name) == "satin") {
            g.make(func, &fig);
            EXPECT_EQ(fig.GetSize(), 0);
        } else {
            EXPECT_THROW(g.make(func, &fig), std::bad_alloc);
        }
    }
    // A density that is not positive makes nothing and calls nothing.
    CSewFig fig;
    COrnafillFunc(1s, kFakes).MakeSatinStitch(Square(), 0, 0, 0, 0, 1, CFPoint(), CFPoint(), &fig);
    EXPECT_EQ(g_seen.calls, 0);
    EXPECT_EQ(fig.GetSize(), 0);
    EXPECT_EQ(COrnafillFunc::kTimeLimit, 120s);
}

TEST_F(OrnafillFuncTest, ShortWorkIsJudgedByTheRegionsSizeForTheSpacingItsPointsHolesAndCentre) {
    const auto region = [](float side, int holes, int holePoints) {
        auto r = std::make_unique<tagOFRegion>();
        r->outer.nPointCount = 4;
        r->outer.pPoints = new tagOFPoint[4]{{0, 0}, {side, 0}, {side, side}, {0, side}};
        if (holes > 0) {
            r->nHoleCount = holes;
            r->pHoles = new tagOFPath[size_t(holes)];
            for (int h = 0; h < holes; ++h) {
                r->pHoles[h].nPointCount = holePoints;
                r->pHoles[h].pPoints = new tagOFPoint[size_t(holePoints)];
                for (int k = 0; k < holePoints; ++k)
                    r->pHoles[h].pPoints[k] = tagOFPoint(float(10 + k % 2), float(10 + k / 2));
            }
        }
        return r;
    };
    const CFPoint inside(500, 500), near(-1000, -1000), far(-100'000, 0);
    const float nan = std::nanf("");
    const struct {
        const char* what;
        float side;
        int holes, holePoints;
        float spacing;
        const CFPoint* centre;
        bool isShort;
    } cases[] = {
        {"100 mm at 1 mm, a hole, centre inside", 1000, 1, 36, 10, &inside, true},
        {"the same without a centre", 1000, 1, 36, 10, nullptr, true},
        {"the centre some way off", 1000, 1, 36, 10, &near, true},
        {"100 mm at 0.3 mm", 1000, 1, 36, 3, &inside, false},
        {"300 mm at 1 mm", 3000, 0, 0, 10, nullptr, false},
        {"many holes", 1000, 9, 4, 10, nullptr, false},
        {"many points", 1000, 1, 1100, 10, nullptr, false},
        {"a centre thousands of spacings off", 1000, 0, 0, 10, &far, false},
        {"no spacing", 1000, 0, 0, 0, nullptr, false},
        {"a spacing that is no number", 1000, 0, 0, nan, nullptr, false},
        {"an outline that is no number", nan, 0, 0, 10, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsShortOrnafillWork(*region(c.side, c.holes, c.holePoints), c.spacing, c.centre), c.isShort);
    }
}

// A host whose generations run on its pool, as the editor's and a windowless design's do.
class PooledHost : public FakeHost {
public:
    CGenerationPool* GetGenerationPool() override { return &m_Pool; }

    CGenerationPool m_Pool{2};
};

TEST_F(OrnafillFuncTest, ShortWorkRunsOnTheCallingThreadAndLongerWorkOnAWorker) {
    // Rays and a spiral over 20 mm, and over 400 mm; the rings over 20 mm (their pieces are made
    // where the result is, out of sight). Short work never waits. The try on the calling thread has
    // a budget of time, which a loaded machine can overrun (the work then goes to a worker, as it
    // should), so short work gets a few tries to show it runs here.
    for (const bool small : {true, false}) {
        SCOPED_TRACE(small);
        const float side = small ? 200.0f : 4000.0f;
        const CFPoint centre(side / 2, side / 2);
        for (int kind = 0; kind < (small ? 3 : 2); ++kind) {
            SCOPED_TRACE(kind);
            bool here = false;
            for (int attempt = 0; attempt < (small ? 5 : 1) && !here; ++attempt) {
                PooledHost host;
                COrnafillFunc func(10s, COrnafillCalls::Library(), &host);
                std::thread::id finishThread;
                func.SetFinish([&](CSewFig&) { finishThread = std::this_thread::get_id(); });
                CSewFig fig;
                std::vector<CFPoint> points;
                std::vector<CExpander2Piece> pieces;
                if (kind == 0)
                    func.MakeRadialStitch(Square(side), 20, 1, CFPoint(), CFPoint(side, side), centre, &fig);
                else if (kind == 1)
                    func.MakeSpiralStitch(Square(side), 20, 1, CFPoint(), CFPoint(side, side), &fig);
                else
                    func.MakeCCirclePieces(Square(side), 20, CFPoint(), CFPoint(side, side), centre, points, pieces);
                EXPECT_TRUE(func.LastFinished());
                EXPECT_TRUE(fig.GetSize() > 0 || !pieces.empty());
                here = kind == 2 ? host.m_nWaits == 0 : finishThread == std::this_thread::get_id();
                if (here && small)
                    EXPECT_EQ(host.m_nWaits, 0);
            }
            EXPECT_EQ(here, small);
        }
    }
}

TEST_F(OrnafillFuncTest, WorkJudgedShortThatIsNotGoesToTheWorkerWithTheSameResult) {
    // A generation that looks short but takes longer than the budget on the calling thread: a
    // fake that waits for the flag the first time only. The worker's run makes the figure once.
    static int s_calls = 0;
    s_calls = 0;
    COrnafillCalls slow = kFakes;
    slow.spiral = [](const tagOFRegion* region, const tagOFSpiralParam* param, tagOFStitches* result,
                     COrnafillCalls::Cancel cancel) {
        if (++s_calls == 1) {
            while (!cancel->load())
                std::this_thread::sleep_for(1ms);
            return 0;
        }
        return kFakes.spiral(region, param, result, cancel);
    };
    g_seen.reply = {{0, {{0, 0}, {5, 0}, {10, 0}}}, {1, {{10, 0}, {100, 0}}}};
    PooledHost host;
    CSewFig quick, fig;
    COrnafillFunc(10s, kFakes, &host).MakeSpiralStitch(Square(), 20, 1, CFPoint(), CFPoint(100, 100), &quick);
    COrnafillFunc func(10s, slow, &host);
    std::thread::id finishThread;
    func.SetFinish([&](CSewFig&) { finishThread = std::this_thread::get_id(); });
    func.MakeSpiralStitch(Square(), 20, 1, CFPoint(), CFPoint(100, 100), &fig);
    EXPECT_EQ(s_calls, 2);
    EXPECT_TRUE(func.LastFinished());
    EXPECT_NE(finishThread, std::this_thread::get_id());
    EXPECT_GT(quick.GetSize(), 0);
    EXPECT_EQ(DescribeFig(fig), DescribeFig(quick));
}

TEST_F(OrnafillFuncTest, TheRealLibraryStopsAtATinyTimeLimit) {
    // Work of many seconds (a satin at a spacing of 0.05 over 2 m, rings at 0.5 over 1 m): the
    // library sees the flag and the adapter returns with nothing.
    CSewFig fig;
    COrnafillFunc func(1ms);
    func.MakeSatinStitch(Square(20'000), 4'000, 0, 0, 0, 1, CFPoint(), CFPoint(20'000, 20'000), &fig);
    func.MakeCCircleStitch(Square(10'000), 400, 1, CFPoint(), CFPoint(), CFPoint(5'000, 5'000), &fig);
    EXPECT_EQ(fig.GetSize(), 0);
}

} // namespace
