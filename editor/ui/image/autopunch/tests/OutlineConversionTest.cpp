// The conversion of the engine's regions and centre lines into outline records: the checks and
// repairs, the handle clipping, the centre-line walk and the sewing order of a colour's regions.
#include "editor/ui/image/autopunch/FullAuto.h"

#include "geometry/Geocmn.h"
#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both control points sit on the ends, so code that reads them on a straight line finds no handle
// sticking out.
CGTLine Straight(float x0, float y0, float x1, float y1) {
    CGTLine l;
    l.m_nKind = 0;
    l.m_fStartX = l.m_fCtrl1X = x0;
    l.m_fStartY = l.m_fCtrl1Y = y0;
    l.m_fEndX = l.m_fCtrl2X = x1;
    l.m_fEndY = l.m_fCtrl2Y = y1;
    return l;
}

CGTLine Curved(float x0, float y0, float c1x, float c1y, float c2x, float c2y, float x1, float y1) {
    // The braces fill the fields in the order they are declared: kind, start, first control point,
    // second control point, end. Reordering CGTLine would mix up the coordinates without a compile
    // error.
    return {1, x0, y0, c1x, c1y, c2x, c2y, x1, y1};
}

// The corners are given once, without repeating the first; the modulo adds the closing side.
CGTPolygon Ring(const std::vector<CPoint>& points, bool curved = false) {
    CGTPolygon polygon;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CPoint p = points[i], q = points[(i + 1) % points.size()];
        CGTLine l = Straight(float(p.x), float(p.y), float(q.x), float(q.y));
        // Control points at one and two thirds of a side keep the curve exactly on it: from (0, 0)
        // to (100, 0) they lie at about 33.3 and 66.7. A curved ring thus has the shape of the
        // straight one but takes the path for curves.
        if (curved) {
            l.m_nKind = 1;
            l.m_fCtrl1X = float(p.x + (q.x - p.x) / 3.0);
            l.m_fCtrl1Y = float(p.y + (q.y - p.y) / 3.0);
            l.m_fCtrl2X = float(p.x + 2 * (q.x - p.x) / 3.0);
            l.m_fCtrl2Y = float(p.y + 2 * (q.y - p.y) / 3.0);
        }
        polygon.m_lines.push_back(l);
    }
    // The count is stored beside the vector and has to be set by hand to match it.
    polygon.m_nCount = int(polygon.m_lines.size());
    return polygon;
}

// The first polygon is the outer ring, the rest are holes. Colours count from 1 here and from 0 in
// the records, so the default of 1 comes out as index 0.
CGTRegion Region(std::vector<CGTPolygon> polygons, int colour = 1) {
    CGTRegion region;
    region.m_polygons = std::move(polygons);
    region.m_nColor = colour;
    return region;
}

const std::vector<CPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
// The hole runs the opposite way round from the square.
const std::vector<CPoint> kHole = {{30, 30}, {30, 60}, {60, 60}, {60, 30}};
// A bow tie: its sides cross in the middle.
const std::vector<CPoint> kBowTie = {{0, 0}, {100, 100}, {100, 0}, {0, 100}};

TEST(OutlineConversion, HolesTooSmallOrOfTwoPointsAreDroppedAndTheRegionKept) {
    // The tiny hole covers 25 square units and the flat one encloses nothing, while kHole with 900
    // remains. That makes the two paths expected below: the outer ring and one hole.
    const std::vector<CPoint> tiny = {{40, 40}, {45, 40}, {45, 45}, {40, 45}};
    const std::vector<CPoint> flat = {{20, 20}, {80, 20}};
    CGTRegions list;
    list.m_regions.push_back(Region({Ring(kSquare, true), Ring(tiny, true), Ring(flat, true), Ring(kHole, true)}));
    APElementList out;
    ConvertRegionsToOutlines(list, out, 1, nullptr);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->m_Paths.GetSize(), 2);
    EXPECT_EQ(out[0]->m_nColorIndex, 0);
    EXPECT_EQ(out[0]->m_nStartX, 0);
    EXPECT_EQ(out[0]->m_nEndY, 0);
    // The same fault on the outer outline drops the region.
    CGTRegions small;
    // The list still holds the record from above; it has to end up empty, not merely without a new
    // entry.
    small.m_regions.push_back(Region({Ring(tiny, true)}));
    ConvertRegionsToOutlines(small, out, 1, nullptr);
    EXPECT_TRUE(out.empty());
}

TEST(OutlineConversion, AFailedCurvedRegionEntersInItsRepairedStraightForm) {
    const std::vector<CPoint> outside = {{130, 30}, {130, 60}, {160, 60}, {160, 30}};
    // The lists run in parallel: entry n of the straight one is the same region as entry n of the
    // curved one, so both are filled pair by pair.
    CGTRegions curved, straight;
    // 0: crosses itself, the straight form can be repaired; 1: a hole outside the outer ring;
    // 2: cannot be repaired (its straight form is too small).
    curved.m_regions.push_back(Region({Ring(kBowTie, true)}));
    straight.m_regions.push_back(Region({Ring(kBowTie)}));
    curved.m_regions.push_back(Region({Ring(kSquare, true), Ring(outside, true)}, 2));
    straight.m_regions.push_back(Region({Ring(kSquare), Ring(outside)}, 2));
    curved.m_regions.push_back(Region({Ring(kBowTie, true)}, 3));
    // A triangle with sides of 4 has an area of 8 square units, too small to stand in for the
    // curve.
    straight.m_regions.push_back(Region({Ring({{0, 0}, {4, 0}, {4, 4}})}, 3));
    APElementList out;
    ConvertRegionsToOutlines(curved, out, 1, &straight);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->m_nColorIndex, 0);
    EXPECT_FALSE(CGeocmn::ChkPolySelfCross(out[0]->m_Polylines[0].m_pBuf.get(), UINT(out[0]->m_Polylines[0].m_nCount)));
    for (INT_PTR k = 0; k < out[0]->m_Paths[0].GetSize(); ++k) {
        // An anchor without handle flags that equals its polyline point shows that the straight
        // form was taken, not the curve with its handles shortened.
        EXPECT_EQ(out[0]->m_Paths[0][k].m_nFlags & (CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2), 0);
        EXPECT_EQ(CPoint(out[0]->m_Paths[0][k]), out[0]->m_Polylines[0].m_pBuf[k]);
    }
    // Colour 2 becomes index 1. The region survives with its outer ring alone, because the hole
    // from x = 130 lies outside the square that ends at 100.
    EXPECT_EQ(out[1]->m_nColorIndex, 1);
    EXPECT_EQ(out[1]->m_Paths.GetSize(), 1);
}

TEST(OutlineConversion, HandlesCrossingInsideTheSectionAreShortenedToTheCrossing) {
    // The handles cross at (50, 50) inside both: shortened there.
    CGTLine loop = Curved(0, 0, 100, 100, 0, 100, 100, 0);
    AutoPunch::ClipHandles(loop);
    EXPECT_FLOAT_EQ(loop.m_fCtrl1X, 50);
    EXPECT_FLOAT_EQ(loop.m_fCtrl1Y, 50);
    EXPECT_FLOAT_EQ(loop.m_fCtrl2X, 50);
    EXPECT_FLOAT_EQ(loop.m_fCtrl2Y, 50);
    // Handles whose lines cross beyond their ends stay.
    CGTLine arch = Curved(0, 0, 10, 30, 90, 30, 100, 0);
    // ClipHandles changes the line in place, so the comparison needs a copy taken beforehand.
    const CGTLine before = arch;
    AutoPunch::ClipHandles(arch);
    EXPECT_EQ(arch.m_fCtrl1X, before.m_fCtrl1X);
    EXPECT_EQ(arch.m_fCtrl2Y, before.m_fCtrl2Y);
}

// Builds a centre line of one piece. The links are indexes into the list the line is put in, with
// -1 for none, so the order of the push_back calls in the tests matters.
CGTThinLine Centre(std::vector<CGTLine> lines, int link1 = -1, int link2 = -1, int skip = 0) {
    CGTThinLine line;
    CGTThinPiece piece;
    piece.m_polygon.m_lines = std::move(lines);
    piece.m_polygon.m_nCount = int(piece.m_polygon.m_lines.size());
    piece.m_nLink1 = link1;
    piece.m_nLink2 = link2;
    piece.m_nSkip = skip;
    line.m_pieces.push_back(piece);
    line.m_nColor = 1;
    return line;
}

TEST(OutlineConversion, CentreLinesWalkTheirLinksOnceEvenAroundCyclesAndShortOnesGo) {
    CGTThinLines list;
    list.m_lines.push_back(Centre({Straight(0, 0, 3, 0)}));                           // 0: one short segment
    list.m_lines.push_back(Centre({Straight(0, 0, 1, 0), Straight(1, 0, 2, 0)}));    // 1: two segments
    list.m_lines.push_back(Centre({Straight(0, 10, 100, 10)}, 3, 4));                 // 2: links 3, second 4
    list.m_lines.push_back(Centre({Straight(100, 10, 200, 10)}, 5));                  // 3: follows 2
    list.m_lines.push_back(Centre({Straight(100, 10, 100, 90)}));                     // 4: branch of 2
    list.m_lines.push_back(Centre({Straight(0, 50, 50, 50)}, 6, -1, 1));              // 5: skipped
    list.m_lines.push_back(Centre({Straight(0, 60, 50, 60)}, 5, -1, 1));              // 6: skipped, cycle
    APElementList out;
    ConvertThinLinesToOutlines(list, out);
    // 0 gives no path; 1, then 2 with its branch 4 before its following 3.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->m_Polylines[0].m_nCount, 3);
    EXPECT_EQ(out[1]->m_nStartX, 0);
    // With a second link the line ends at its far end, x = 100, where both the branch and the
    // following line begin.
    EXPECT_EQ(out[1]->m_nEndX, 100);
    EXPECT_EQ(out[2]->m_nEndY, 90);
    EXPECT_EQ(out[3]->m_nStartX, 100);
    // A following line without a second: the end point is the start point as well.
    CGTThinLines chain;
    chain.m_lines.push_back(Centre({Straight(0, 0, 50, 0)}, 1));
    chain.m_lines.push_back(Centre({Straight(50, 0, 90, 0)}));
    ConvertThinLinesToOutlines(chain, out);
    ASSERT_EQ(out.size(), 2u);
    // The line itself runs to x = 50, yet its record ends at 0, unlike the line with a branch
    // above.
    EXPECT_EQ(out[0]->m_nEndX, 0);
}

TEST(OutlineConversion, ARecordWhosePieceZeroIsSkippedTakesItsEndsFromTheFirstKeptPiece) {
    // Piece 0 is a single segment of 2 units, short enough to be left out. If the ends were taken
    // from it, the record would start at (0, 0), away from its only polyline.
    CGTThinLine line = Centre({Straight(0, 0, 2, 0)});
    CGTThinPiece kept;
    kept.m_polygon.m_lines = {Straight(10, 10, 40, 10), Straight(40, 10, 40, 50)};
    kept.m_polygon.m_nCount = 2;
    line.m_pieces.push_back(kept);
    APElement record;
    AutoPunch::MakeThinLineOutline(line, record, false, false);
    ASSERT_EQ(record.m_Polylines.GetSize(), 1);
    EXPECT_EQ(CPoint(record.m_nStartX, record.m_nStartY), CPoint(10, 10));
    EXPECT_EQ(CPoint(record.m_nEndX, record.m_nEndY), CPoint(40, 50));
}

std::unique_ptr<APElement> Placed(int left, int top, int size, int colour = 0) {
    CGTRegion region = Region({Ring({{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}})});
    auto record = std::make_unique<APElement>();
    AutoPunch::MakeRegionOutline(region, *record);
    // The region is built with the default colour; the index the sorting groups by is set on the
    // record directly and counts from 0.
    record->m_nColorIndex = colour;
    return record;
}

TEST(OutlineConversion, ARunOfOneColourIsSortedAlongItsLongerSideAndLeftWhereTheNextIsEntered) {
    // The squares span 400 by 100, so x is the longer side and the order becomes 0, 150, 300.
    APElementList wide;
    wide.push_back(Placed(300, 0, 100));
    wide.push_back(Placed(0, 0, 100));
    wide.push_back(Placed(150, 0, 100));
    SortRegionOutlines(wide);
    EXPECT_EQ(wide[0]->m_Polylines[0].m_pBuf[0].x, 0);
    EXPECT_EQ(wide[1]->m_Polylines[0].m_pBuf[0].x, 150);
    // The first two do not touch: the exit is the nearest point, (100, 0) to the next's (150, 0).
    EXPECT_EQ(CPoint(wide[0]->m_nEndX, wide[0]->m_nEndY), CPoint(100, 0));
    EXPECT_EQ(CPoint(wide[1]->m_nStartX, wide[1]->m_nStartY), CPoint(150, 0));
    // The first keeps its own start, the last its own end.
    EXPECT_EQ(CPoint(wide[0]->m_nStartX, wide[0]->m_nStartY), CPoint(0, 0));
    EXPECT_EQ(CPoint(wide[2]->m_nEndX, wide[2]->m_nEndY), CPoint(300, 0));
    APElementList tall;
    tall.push_back(Placed(0, 0, 100));
    tall.push_back(Placed(0, 300, 100));
    // At y = 50 this square lies between the other two; a sort that ignored the colour would put
    // it in the middle.
    tall.push_back(Placed(0, 50, 100, 1)); // another colour: a run of its own
    SortRegionOutlines(tall);
    // Along a taller run the order goes from the largest y down, whereas the wide run goes from
    // the smallest x up.
    EXPECT_EQ(tall[0]->m_Polylines[0].m_pBuf[0].y, 300);
    EXPECT_EQ(tall[2]->m_nColorIndex, 1);
}

TEST(OutlineConversion, TheBackgroundPassRadiusFollowsThePictureSize) {
    // The three values fit 1 plus the longer side divided by 120 in whole numbers: 1200 gives 10 +
    // 1, 600 gives 5 + 1 and 59 gives 0 + 1.
    EXPECT_DOUBLE_EQ(CFullAuto::BackgroundRadius(1200, 800), 11.0);
    EXPECT_DOUBLE_EQ(CFullAuto::BackgroundRadius(600, 100), 6.0);
    EXPECT_DOUBLE_EQ(CFullAuto::BackgroundRadius(59, 59), 1.0);
}

TEST(OutlineConversion, AnOuterOutlineWithoutAnyAnchorIsAnInvalidArgument) {
    // All three corners are the same point, so every side has zero length and no anchor can come
    // of it.
    CGTRegion region = Region({Ring({{5, 5}, {5, 5}, {5, 5}})});
    APElement record;
    EXPECT_THROW(AutoPunch::MakeRegionOutline(region, record), CInvalidArgException);
    // The conversion leaves that region out and goes on with the others.
    CGTRegions list;
    list.m_regions.push_back(region);
    list.m_regions.push_back(Region({Ring(kSquare)}, 2));
    APElementList out;
    ConvertRegionsToOutlines(list, out, 0, nullptr);
    // The square comes after the bad region, so its record also shows that the exception did not
    // end the loop early.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->m_nColorIndex, 1);
}

} // namespace
