// Lines and areas: hit tests, the inside test, the transforms' rounding, the rubber band's reach,
// the pieces they become, and the masked hatch.
#include "patternmaker/model/PatternElements.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

CPoints PointsOf(std::initializer_list<CPoint> list) {
    CPoints points;
    for (CPoint p : list)
        points.Add(p);
    return points;
}

CPoint At(const CLine& line, int i) {
    CPoint p;
    line.m_Points.GetAt(i, &p);
    return p;
}

// A view of four tile units per device pixel.
struct Zoomed : IPatternViewMap {
    CPoint TileToDevice(CPoint p) const override { return CPoint(p.x / 4, p.y / 4); }
    CPoint DeviceToTile(CPoint p) const override { return CPoint(p.x * 4, p.y * 4); }
};

} // namespace

TEST(PatternLines, HitTests) {
    const IPatternViewMap view;
    // One vertex: no drawing, but its handle is hit.
    CLine single(PointsOf({{100, 100}}));
    CPoint onHandle(104, 96);
    EXPECT_TRUE(single.HitTest(view, &onHandle));
    CPoint offHandle(105, 100); // the handle is (x - 4, y - 4) to (x + 5, y + 5), right edge out
    EXPECT_FALSE(single.HitTest(view, &offHandle));
    EXPECT_EQ(single.HitPoint(view, CPoint(100, 100)), 0);
    EXPECT_EQ(single.HitPoint(view, CPoint(110, 100)), CLine::kNoPoint);
    // Coincident vertices: the higher index.
    CLine twice(PointsOf({{10, 10}, {50, 50}, {50, 50}}));
    EXPECT_EQ(twice.HitPoint(view, CPoint(50, 50)), 2);
    // Along the polyline within half a 5-pixel square (2 units here), not beyond.
    CLine across(PointsOf({{0, 200}, {400, 200}}));
    CPoint near(200, 202), far(200, 204);
    EXPECT_TRUE(across.HitTest(view, &near));
    EXPECT_FALSE(across.HitTest(view, &far));
    // Zoomed out, the same pixel tolerance spans more tile units.
    const Zoomed zoomed;
    CPoint zoomedNear(200, 208);
    EXPECT_TRUE(across.HitTest(zoomed, &zoomedNear));
}

TEST(PatternLines, RubberBandCatchesFlatLinesWithinFourPixels) {
    const IPatternViewMap view;
    const CLine flat(PointsOf({{100, 300}, {400, 300}}));
    const CRect above(150, 290, 200, 297), tooHigh(150, 290, 200, 296);
    EXPECT_TRUE(flat.IntersectsRect(view, &above));
    EXPECT_FALSE(flat.IntersectsRect(view, &tooHigh));
    const CLine upright(PointsOf({{500, 0}, {500, 100}}));
    const CRect beside(505, 10, 520, 20), reversed(520, 20, 503, 10);
    EXPECT_FALSE(upright.IntersectsRect(view, &beside));
    EXPECT_TRUE(upright.IntersectsRect(view, &reversed));
}

TEST(PatternLines, Transforms) {
    // Scaling rounds half away from zero.
    CLine scaled(PointsOf({{1, 0}, {-1, 0}, {3, 5}}));
    scaled.Scale(CFPoint(0, 0), 2.5, 1.0);
    EXPECT_EQ(At(scaled, 0), CPoint(3, 0));
    EXPECT_EQ(At(scaled, 1), CPoint(-3, 0));
    EXPECT_EQ(At(scaled, 2), CPoint(8, 5));
    // Rotation by 0 keeps vertices with non-negative coordinates; -3 comes back at -2.
    CLine turned(PointsOf({{7, 9}, {-3, 4}, {1024, 0}}));
    turned.Rotate(0, 512, 512);
    EXPECT_EQ(At(turned, 0), CPoint(7, 9));
    EXPECT_EQ(At(turned, 1), CPoint(-2, 4));
    EXPECT_EQ(At(turned, 2), CPoint(1024, 0));
    CLine quarter(PointsOf({{612, 512}}));
    quarter.Rotate(90, 512, 512);
    EXPECT_EQ(At(quarter, 0), CPoint(512, 612));
    // Moves, vertex moves, removals from the last listed and the reversal.
    CLine line(PointsOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    line.Move(10, 20);
    CWordArray some;
    some.Add(1);
    some.Add(3);
    line.MovePoints(&some, 1, 0);
    EXPECT_EQ(line.GetPoints(), PointsOf({{10, 20}, {12, 21}, {12, 22}, {14, 23}}));
    line.RemovePoints(&some);
    line.Reverse();
    EXPECT_EQ(line.GetPoints(), PointsOf({{12, 22}, {10, 20}}));
    EXPECT_EQ(line.GetRect(), CRect(10, 20, 12, 22));
    EXPECT_EQ(CLine().GetRect(), CRect());
}

TEST(PatternAreas, InsideTest) {
    CArea area;
    CPoints outer = PointsOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    CPoints hole = PointsOf({{40, 40}, {60, 40}, {60, 60}, {40, 60}});
    area.m_Polygons.Add(outer);
    area.m_Polygons.Add(hole);
    EXPECT_TRUE(area.PtInArea(CPoint(10, 10)));
    EXPECT_FALSE(area.PtInArea(CPoint(50, 50)));  // in the hole
    EXPECT_FALSE(area.PtInArea(CPoint(100, 50))); // on the right edge
    EXPECT_FALSE(area.PtInArea(CPoint(50, 100))); // on the bottom edge
    EXPECT_TRUE(area.PtInArea(CPoint(1, 1)));
    EXPECT_EQ(area.GetRect(), CRect(0, 0, 100, 100));
    EXPECT_THROW(area.GetPolygon(2), CException);
    EXPECT_THROW(CArea().GetRect(), CException);
}

TEST(PatternAreas, PiecesBothWays) {
    CArea area;
    CPoints outer = PointsOf({{0, 0}, {100, 0}, {0, 100}});
    area.m_Polygons.Add(outer);
    area.m_nSetX = 20;
    area.m_nSetY = 30;
    area.m_nType = PolyTypeArea2;
    const CPatData piece = PieceOf(area);
    EXPECT_EQ(piece.GetType(), PolyTypeArea2);
    EXPECT_EQ(piece.GetSetPoint(), CPoint(20, 30));
    std::unique_ptr<CArea> back(NewAreaOf(piece));
    EXPECT_EQ(back->GetPolygon(0), outer);
    EXPECT_EQ(back->m_nType, 2);
    EXPECT_EQ(back->m_nSetX, 20);
    const CLine line(PointsOf({{1, 2}, {3, 4}}));
    const CPatData linePiece = PieceOf(line);
    EXPECT_EQ(linePiece.GetType(), PolyTypeLine);
    EXPECT_EQ(linePiece.GetSetPoint(), CPoint(0, 0));
    std::unique_ptr<CLine> lineBack(NewLineOf(linePiece));
    EXPECT_EQ(lineBack->GetPoints(), line.GetPoints());
}

// The hatch goes through the mask: hatch pixels take the area's colour, the rest keeps the view.
TEST(PatternAreas, HatchThroughMask) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 64, 64, RGB(0, 255, 0));
    CArea area;
    CPoints outer = PointsOf({{8, 8}, {56, 8}, {56, 56}, {8, 56}});
    area.m_Polygons.Add(outer);
    area.m_nType = PolyTypeArea;
    area.Draw(&dc, IPatternViewMap());
    int blue = 0, green = 0, other = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const COLORREF c = dc.GetPixel(x, y) & 0xFFFFFF;
            const bool inside = x >= 10 && x < 54 && y >= 10 && y < 54;
            if (c == RGB(0, 0, 255)) {
                ++blue;
                EXPECT_TRUE(x >= 8 && x < 57 && y >= 8 && y < 57) << x << "," << y;
            } else if (c == RGB(0, 255, 0))
                green += inside;
            else {
                if (other < 3)
                    ADD_FAILURE() << std::hex << c << " at " << std::dec << x << "," << y;
                ++other;
            }
        }
    EXPECT_GT(blue, 100);  // the diagonals
    EXPECT_GT(green, 500); // between them the view shows through
    EXPECT_EQ(other, 0);
    dc.SelectObject(old);
}
