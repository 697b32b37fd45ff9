#include "stitch/lines/MotifLine.h"
#include "stitch/model/SewFig.h"

#include "LineGenSupport.h"
#include "StitchSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CTilePat Pattern(std::initializer_list<CPoint> points, int pieces = 1) {
    CTilePat pattern;
    for (int k = 0; k < pieces; ++k) {
        CPoints poly = Pts(points);
        CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
        pattern.Add(piece);
    }
    return pattern;
}

// A bump: up to the top of the box halfway along, its ends on the line.
const CTilePat bump = Pattern({{0, 512}, {512, 1024}, {1024, 512}});

struct Motif {
    int width = 100, height = 40, offset = 0, interval = 0, runPitch = 1000;
    MotifHArrange h = MotifHAsDrawn;
    MotifVArrange v = MotifVAsDrawn;
};

std::vector<CPoint> Sew(const CPolylineBufI& line, int open, int entry, int exit, const CTilePat& pattern,
                        const Motif& m = {}) {
    CMotifLine motif;
    CPolylineBufI out;
    motif.MakeMotifPolyline(line, open, entry, exit, &pattern, m.width, m.height, m.offset, m.interval,
                            m.runPitch, m.h, m.v, &out);
    return Points(out);
}

bool Has(const std::vector<CPoint>& v, const CPoint& p) {
    return std::find(v.begin(), v.end(), p) != v.end();
}

std::vector<CPoint> FirstPoly(const CTilePat& pattern) {
    return AsVector(pattern[0].GetPolyAt(0));
}

TEST(MotifLine, ArrangementPatterns) {
    const CTilePat p = Pattern({{0, 400}, {1024, 600}});
    const std::vector<CPoint> same{{0, 400}, {1024, 600}}, y{{0, 624}, {1024, 424}}, x{{0, 600}, {1024, 400}},
        xy{{0, 424}, {1024, 624}};
    struct Case {
        int h, v, result;
        std::vector<CPoint> first, second;
    } const cases[] = {
        {0, 0, 0, same, {}}, {0, 1, 0, x, {}},   {0, 2, 1, same, x}, {1, 0, 0, y, {}},    {1, 1, 0, xy, {}},
        {1, 2, 1, y, xy},    {2, 0, 1, same, y}, {2, 1, 1, x, xy},   {2, 2, 1, same, xy},
    };
    for (const Case& c : cases) {
        CTilePat first, second;
        EXPECT_EQ(CMotifLine::Get2MotifPat(&p, MotifHArrange(c.h), MotifVArrange(c.v), &first, &second),
                  c.result)
            << c.h << c.v;
        ASSERT_EQ(first.GetSize(), 1) << c.h << c.v;
        EXPECT_EQ(FirstPoly(first), c.first) << c.h << c.v;
        if (c.result) {
            EXPECT_EQ(FirstPoly(second), c.second) << c.h << c.v;
        }
    }
    // Pairs outside the table, some of which the arithmetic h * 3 + v would take for one inside.
    const int outside[][2] = {{3, 0}, {0, 3}, {1, -1}, {-1, 1}, {-1, 4}, {2, -3}, {-1, -1}, {5, 5}};
    for (const auto& pair : outside) {
        CTilePat first, second;
        EXPECT_EQ(CMotifLine::Get2MotifPat(&p, MotifHArrange(pair[0]), MotifVArrange(pair[1]), &first, &second), 0)
            << pair[0] << "," << pair[1];
        EXPECT_EQ(first.GetSize(), 0) << pair[0] << "," << pair[1];
        EXPECT_EQ(second.GetSize(), 0) << pair[0] << "," << pair[1];
    }
    CTilePat first, second;
    const CTilePat empty;
    EXPECT_EQ(CMotifLine::Get2MotifPat(&empty, MotifHAsDrawn, MotifVAsDrawn, &first, &second), 0);
}

TEST(MotifLine, MotifsAlongAnOpenLine) {
    // Three motifs of 100 with empty gaps; the travel runs shrink to the two ends.
    const std::vector<CPoint> expected{{0, 0},   {0, 0},    {50, 20}, {100, 0}, {150, 20},
                                       {200, 0}, {250, 20}, {300, 0}, {300, 0}, {300, 0}};
    EXPECT_EQ(Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, bump), expected);
}

TEST(MotifLine, PatternsThatCannotBeLaidSewTheLine) {
    struct Case {
        const char* what;
        CTilePat pattern;
        int width;
    } const cases[] = {
        {"two pieces", Pattern({{0, 512}, {1024, 512}}, 2), 100},
        {"one point", Pattern({{0, 512}}), 100},
        {"shorter than 5", Pattern({{0, 512}, {1024, 512}}), 4},
        {"drawn right to left", Pattern({{1024, 512}, {0, 512}}), 100},
        {"no piece", CTilePat(), 100},
    };
    const std::vector<CPoint> line{{0, 0}, {300, 0}, {300, 0}};
    for (const Case& c : cases) {
        Motif m;
        m.width = c.width;
        EXPECT_EQ(Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, c.pattern, m), line) << c.what;
    }
}

TEST(MotifLine, AnArrangementOutsideTheTableLaysNoMotif) {
    // (0, 3) and (1, -1) stood for the end-for-end and the alternating upside-down arrangements.
    for (const auto& [h, v] : {std::pair{0, 3}, std::pair{1, -1}}) {
        Motif m;
        m.h = MotifHArrange(h);
        m.v = MotifVArrange(v);
        const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, bump, m);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](const CPoint& p) { return p.y == 0; }))
            << h << "," << v << ": " << testing::PrintToString(out);
    }
}

TEST(MotifLine, AlternatingArrangementWithJoiningRuns) {
    Motif m;
    m.h = MotifHAlternate;
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, bump, m);
    // The pattern, its upside-down mirror, the pattern again.
    EXPECT_TRUE(Has(out, {50, 20}));
    EXPECT_TRUE(Has(out, {150, -20}));
    EXPECT_TRUE(Has(out, {250, 20}));
    EXPECT_FALSE(Has(out, {150, 20}));
}

TEST(MotifLine, ClosedRingOnceRoundFromTheExit) {
    const CPolylineBufI ring = Polyline({{0, 0}, {400, 0}, {400, 400}, {0, 400}, {0, 0}});
    const std::vector<CPoint> out = Sew(ring, 0, 0, 0, bump);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), CPoint(0, 0));
    EXPECT_EQ(out.back(), CPoint(0, 0));
    // One apex per motif of 100 round the 1600 of the ring, each once.
    const auto offLine = [](const CPoint& p) { return p.x != 0 && p.x != 400 && p.y != 0 && p.y != 400; };
    EXPECT_EQ(std::count_if(out.begin(), out.end(), offLine), 16);
    // The last index of a ring that repeats its first point is its first.
    EXPECT_EQ(Sew(ring, 0, 4, 4, bump), out);
}

TEST(MotifLine, OffsetOnAnOpenLine) {
    Motif m;
    m.offset = 50;
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {400, 0}}), 1, 0, 1, bump, m);
    ASSERT_GE(out.size(), 5u);
    // From the true start along the line in steps of about 2 mm to the first motif.
    EXPECT_EQ(std::vector<CPoint>(out.begin(), out.begin() + 5),
              (std::vector<CPoint>{{0, 0}, {0, 0}, {17, 0}, {33, 0}, {50, 0}}));
    // Three motifs from 50; the fourth would lie in the lengthened end and is left out.
    EXPECT_TRUE(Has(out, {100, 20}));
    EXPECT_TRUE(Has(out, {200, 20}));
    EXPECT_TRUE(Has(out, {300, 20}));
    EXPECT_FALSE(Has(out, {400, 20}));
    // The last stretch collapses onto the true end, where the exit is.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](const CPoint& p) { return p.x <= 400; }));
    EXPECT_EQ(out.back(), CPoint(400, 0));
}

// Settings that give nothing to step by still end: no run pitch sews each motif straight
// between its points, no height lays flat motifs.
TEST(MotifLine, SettingsWithoutSize) {
    Motif pitchless;
    pitchless.runPitch = 0;
    EXPECT_TRUE(Has(Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, bump, pitchless), {150, 20}));
    Motif flat;
    flat.height = 0;
    const std::vector<CPoint> out = Sew(Polyline({{0, 0}, {300, 0}}), 1, 0, 1, bump, flat);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](const CPoint& p) { return p.y == 0; }));
}

TEST(MotifLine, MotifLineBlockIsOneClosedRun) {
    CSewFig fig;
    CMotifLine motif;
    motif.MakeMotifLineBlock(Polyline({{0, 0}, {400, 0}, {400, 300}, {0, 300}}), &fig, &bump, 100, 40, 0, 0,
                             100, MotifHAsDrawn, MotifVAsDrawn);
    ASSERT_EQ(fig.GetSize(), 1);
    EXPECT_EQ(fig.GetAt(0).GetType(), SewFigRun);
    EXPECT_EQ(fig.GetAt(0).GetColor(), 103u);
    const std::vector<CPoint> points = AsVector(fig.GetAt(0).GetPoints());
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points.front(), points.back());
}

TEST(MotifLine, EmptyLineGivesNothing) {
    EXPECT_TRUE(Sew(CPolylineBufI(), 1, 0, 0, bump).empty());
    EXPECT_EQ(Sew(Polyline({{7, 7}}), 1, 0, 0, bump), (std::vector<CPoint>{{7, 7}, {7, 7}}));
}

} // namespace
