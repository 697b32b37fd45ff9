/*
 * Tests how a block between two rails is filled with motifs, first step by step and then as a
 * whole. A pattern is scaled into a motif cell, a strip is filled with open paths built from such
 * motifs, and the paths are mapped onto the block and passed to a sink as needle points. The last
 * test takes the same way through the expander and looks at the finished sewing data. Paths travel
 * in arrays of raw pointers, so a test that fills a strip itself must also delete them.
 */
#include "stitch/motiffill/internal/MotifBlock.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"

#include "platform/core/base/Exceptions.h"

#include "StitchSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CFPoints FPointList(std::initializer_list<CFPoint> points) {
    CFPoints list;
    for (const CFPoint& p : points)
        list.Add(p);
    return list;
}

// Every piece gets the same points, since only the number of pieces matters to the tests that ask
// for more than one.
CTilePat BlockPattern(std::initializer_list<CPoint> points, int pieces = 1) {
    CTilePat pattern;
    for (int k = 0; k < pieces; ++k) {
        CPoints poly = Pts(points);
        CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
        pattern.Add(piece);
    }
    return pattern;
}

// Copies the points out, so the result stays valid after the path is deleted.
std::vector<CFPoint> Points(const tagMFOpenPath& path) {
    std::vector<CFPoint> out;
    for (UINT i = 0; i < path.nCount; ++i)
        out.emplace_back(path.pPoints[i].x, path.pPoints[i].y);
    return out;
}

void ExpectPointNear(const CFPoint& p, double x, double y, double tol = 1e-4) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(MotifBlock, LoadMotifSlot) {
    tagMFMotif slot;
    int v = -1, h = -1;
    // Pattern coordinates run from 0 to 1024 over the cell: in a cell of 50 by 40, x 512 becomes
    // 512 * 50 / 1024 = 25 and y 1024 becomes 40. The two codes go in as horizontal, vertical but
    // come back through the pointers as vertical, horizontal.
    LoadMotifSlot(BlockPattern({{0, 512}, {512, 1024}, {1024, 0}}), 50, 40, 2, 1, &v, &h, &slot);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(slot.fWidth, 50);
    EXPECT_EQ(slot.fHeight, 40);
    const std::vector<CFPoint> p = Points(slot.shape);
    ASSERT_EQ(p.size(), 3u);
    ExpectPointNear(p[1], 25, 40);
    ExpectPointNear(p[2], 50, 0);
    // Unknown codes are 0; a pattern of two pieces, or none, gives the middle line of the cell.
    for (const CTilePat& pattern : {BlockPattern({{0, 0}, {1024, 1024}}, 2), CTilePat()}) {
        // The slot and both codes still hold the first call's results, so this also shows that
        // they are overwritten: three points become two, and the codes 2 and 1 become 0.
        LoadMotifSlot(pattern, 50, 50, 3, -1, &v, &h, &slot);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(v, 0);
        const std::vector<CFPoint> line = Points(slot.shape);
        ASSERT_EQ(line.size(), 2u);
        ExpectPointNear(line[0], 0, 25);
        ExpectPointNear(line[1], 50, 25);
    }
    // One piece without a polyline is a broken pattern.
    CTilePat empty;
    CPatData piece;
    empty.Add(piece);
    EXPECT_THROW(LoadMotifSlot(empty, 50, 50, 0, 0, &v, &h, &slot), CInvalidArgException);
}

// Entry and exit corners by the block's kind; a strip shorter than 5 is one straight run.
TEST(MotifBlock, CornersByKind) {
    CExpander2Settings settings;
    settings.m_Motif[0].m_bUse = 1;
    struct Case {
        SewFigSegType kind;
        CFPoint entry, exit;
    } const cases[] = {
        {SewFigBlock11, {0, 0}, {4.9f, 0}},
        {SewFigBlock12, {0, 0}, {4.9f, 50}},
        {SewFigBlock21, {0, 50}, {4.9f, 0}},
        {SewFigBlock22, {0, 50}, {4.9f, 50}},
    };
    // Rail 1 lies at y 0 and rail 2 at y 50. The first digit of the kind names the rail of the
    // entry and the second that of the exit, so Block21 runs from (0, 50) to (4.9, 0).
    for (const Case& c : cases) {
        CMFOpenPathArray paths;
        FillStripWithMotifs(settings, c.kind, FPointList({{0, 0}, {4.9f, 0}}), FPointList({{0, 50}, {4.9f, 50}}), &paths);
        ASSERT_EQ(paths.GetSize(), 1) << c.kind;
        const std::vector<CFPoint> p = Points(*paths[0]);
        ASSERT_EQ(p.size(), 2u);
        ExpectPointNear(p[0], c.entry.x, c.entry.y);
        ExpectPointNear(p[1], c.exit.x, c.exit.y);
        // The array holds plain pointers, and the paths of a filled strip are the caller's to
        // delete.
        delete paths[0];
    }
    // At 5.0 the motif fill runs, from the entry corner to the exit corner.
    CMFOpenPathArray paths;
    FillStripWithMotifs(settings, SewFigBlock12, FPointList({{0, 0}, {5, 0}}), FPointList({{0, 50}, {5, 50}}), &paths);
    ASSERT_GE(paths.GetSize(), 1);
    // Both ends are copied before the loop below deletes the paths. They may belong to the same
    // path, as one path is enough here.
    const std::vector<CFPoint> first = Points(*paths[0]), last = Points(*paths[paths.GetUpperBound()]);
    size_t points = 0;
    for (tagMFOpenPath* p : paths) {
        points += p->nCount;
        delete p;
    }
    // The straight run of a short strip has exactly two points, so more than two show that motifs
    // were laid.
    EXPECT_GT(points, 2u);
    ExpectPointNear(first.front(), 0, 0, 1e-3);
    ExpectPointNear(last.back(), 5, 50, 1e-3);
}

// Collects what is emitted, in order. The function returned by Add refers to this object, so the
// Sink must stay in place for as long as that function is in use.
struct Sink {
    std::vector<CFPoint> points;
    NeedlePointSink Add() {
        return [this](const CFPoint& p) { points.push_back(p); };
    }
};

// The path is made with new because the array holds pointers. SewMotifPaths leaves the array
// empty, so the tests that call it have nothing left to delete.
CMFOpenPathArray OnePath(std::initializer_list<tagMFPoint> points) {
    CMFOpenPathArray paths;
    auto* path = new tagMFOpenPath;
    path->Resize(UINT(points.size()));
    UINT i = 0;
    for (const tagMFPoint& p : points)
        path->pPoints[i++] = p;
    paths.Add(path);
    return paths;
}

// The strip is the block itself here, so that mapping leaves every point where it is.
const CFPoints rail1 = FPointList({{0, 0}, {100, 0}}), rail2 = FPointList({{0, 50}, {100, 50}});

TEST(MotifBlock, StepsAlongABorderFollowIt) {
    struct Case {
        float length;
        size_t emitted; // the path's first point is not among them
    } const cases[] = {{65, 3}, {29, 1}, {30, 2}};
    // The counts follow from steps of 30 along the border, as the length divided by 30, rounded
    // down, plus one: 65 gives 3, 29 gives 1 and 30 already gives 2. However the run is divided,
    // its last point is the end of the path.
    for (const Case& c : cases) {
        CMFOpenPathArray paths = OnePath({{0, 0}, {c.length, 0}});
        Sink sink;
        SewMotifPaths(&paths, rail1, rail2, rail1, rail2, 1000, sink.Add());
        EXPECT_EQ(sink.points.size(), c.emitted) << c.length;
        EXPECT_EQ(paths.GetSize(), 0);
        ExpectPointNear(sink.points.back(), c.length, 0);
    }
    // Away from the borders a long step stays one stitch.
    CMFOpenPathArray inside = OnePath({{0, 25}, {65, 25}});
    Sink sink;
    SewMotifPaths(&inside, rail1, rail2, rail1, rail2, 1000, sink.Add());
    EXPECT_EQ(sink.points.size(), 1u);
}

TEST(MotifBlock, PointsWithinThreeUnitsAreLeftOut) {
    struct Case {
        float y;
        size_t emitted;
    } const cases[] = {{23.0f, 1}, {23.01f, 2}};
    // The last step decides. At y 23 it is exactly 3 long and one point is lost; at 23.01 both
    // points after the start are emitted, although the first step is also exactly 3 long. Only the
    // number is checked, not which point was dropped.
    for (const Case& c : cases) {
        CMFOpenPathArray paths = OnePath({{10, 20}, {13, 20}, {13, c.y}});
        Sink sink;
        SewMotifPaths(&paths, rail1, rail2, rail1, rail2, 1000, sink.Add());
        EXPECT_EQ(sink.points.size(), c.emitted) << c.y;
    }
}

TEST(MotifBlock, StraightBlockEndToEnd) {
    CFPoints side1, side2;
    for (int i = 0; i <= 10; ++i) {
        side1.Add(CFPoint(float(30 * i), 0));
        side2.Add(CFPoint(float(30 * i), 60));
    }
    CExpander2Settings settings;
    settings.m_Motif[0].m_bUse = 1;
    settings.m_Motif[0].m_Pat = BlockPattern({{0, 512}, {256, 900}, {768, 100}, {1024, 512}});
    Sink sink;
    // The strip's rails and the block's sides are the same here, so the output can be checked
    // directly against the rectangle of 300 by 60.
    ExpandMotifBlock(settings, SewFigBlock12, side1, side2, side1, side2, sink.Add());
    ASSERT_GT(sink.points.size(), 50u);
    for (const CFPoint& p : sink.points) {
        EXPECT_GE(p.x, -0.01);
        EXPECT_LE(p.x, 300.01);
        EXPECT_GE(p.y, -0.01);
        EXPECT_LE(p.y, 60.01);
    }
    // Kind 12 leaves on rail 2, so the last point is the far end of side 2.
    ExpectPointNear(sink.points.back(), 300, 60, 1e-3);
    for (size_t i = 1; i < sink.points.size(); ++i) {
        const double dx = sink.points[i].x - sink.points[i - 1].x,
                     dy = sink.points[i].y - sink.points[i - 1].y;
        // Squared lengths are compared: 9.01 is just over 3 * 3, so no two neighbouring points lie
        // within three units of each other.
        EXPECT_GT(dx * dx + dy * dy, 9.01) << i;
    }
}

// Through the expander: a block of a figure with motif 1 switched on is filled with motifs.
TEST(MotifBlock, ExpanderFillsABlockWithMotifs) {
    CPoints rungs;
    for (int i = 0; i <= 10; ++i) {
        // A block's points alternate between the rails, rail 1 first; each pair is one rung.
        rungs.Add(30 * i, 0);
        rungs.Add(30 * i, 60);
    }
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigBlock12, rungs, 103));
    CExpander2 expander;
    expander.SetUseMotif1(1);
    CTilePat pattern = BlockPattern({{0, 512}, {256, 900}, {768, 100}, {1024, 512}});
    expander.SetMotif1Pat(pattern);
    CSew sew;
    EXPECT_EQ(expander.Expand(fig, &sew), ExpandStatus::Complete);
    ASSERT_GT(sew.GetSize(), 0);
    CRect box;
    // These points are whole numbers, so the limits are exact, without the tolerance of the test
    // above.
    sew.GetMinRect(&box, 0);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, 300);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.bottom, 60);
    // The filling may be spread over several sewing segments, so their points are added up.
    int points = 0;
    for (int i = 0; i < sew.GetSize(); ++i)
        points += sew.GetAt(i).GetPoints().GetSize();
    EXPECT_GT(points, 50);
}

} // namespace
