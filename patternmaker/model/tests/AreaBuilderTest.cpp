// The area builder: regions closed by lines become areas with their holes, open ones and those
// taken already do not, rebuilding follows the lines, and the vertex extractor's spacing.
#include "patternmaker/model/AreaBuilder.h"
#include "patternmaker/model/PatternElements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace {

struct Pattern : IAreaBuildContext {
    ~Pattern() override {
        while (!lines.IsEmpty())
            delete static_cast<CLine*>(lines.RemoveHead());
        while (!areas.IsEmpty())
            delete static_cast<CArea*>(areas.RemoveHead());
    }
    const CObList& Lines() const override { return lines; }
    CObList& Areas() override { return areas; }
    void InvalidateTileRect(const CRect& rect) override { invalidated.push_back(rect); }

    CLine* Line(std::initializer_list<CPoint> list) {
        CPoints points;
        for (CPoint p : list)
            points.Add(p);
        auto* line = new CLine(points);
        lines.AddTail(line);
        return line;
    }
    // A closed square of one polyline.
    CLine* Square(int left, int top, int right, int bottom) {
        return Line({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    }
    CRect Build(int x, int y, int kind = 1) {
        CAreaWork work;
        return BuildArea(work, *this, kind, x, y);
    }
    CArea* Area(int i) const { return static_cast<CArea*>(areas.GetAt(areas.FindIndex(i))); }

    CObList lines, areas;
    std::vector<CRect> invalidated;
};

} // namespace

TEST(AreaBuilder, RegionsAndTheirHoles) {
    struct Case {
        const char* what;
        CPoint click;
        int polygons; // -1: no area
    } cases[] = {
        {"inside the outer ring", {150, 500}, 2},
        {"inside the middle ring", {300, 500}, 2},
        {"inside the innermost square", {500, 500}, 1},
        {"on a line", {100, 500}, -1},
        {"outside every square", {50, 50}, -1},
        {"off the grid", {1025, 10}, -1},
    };
    for (const Case& c : cases) {
        Pattern pattern;
        pattern.Square(100, 100, 900, 900);
        pattern.Square(250, 250, 750, 750);
        pattern.Square(400, 400, 600, 600);
        const CRect rect = pattern.Build(c.click.x, c.click.y);
        if (c.polygons < 0) {
            EXPECT_TRUE(rect.IsRectNull()) << c.what;
            EXPECT_TRUE(pattern.areas.IsEmpty()) << c.what;
            continue;
        }
        ASSERT_EQ(pattern.areas.GetCount(), 1) << c.what;
        const CArea* area = pattern.Area(0);
        EXPECT_EQ(area->GetPolygonCount(), c.polygons) << c.what;
        EXPECT_EQ(rect, area->GetRect()) << c.what;
        EXPECT_TRUE(area->PtInArea(c.click)) << c.what;
        EXPECT_EQ(area->m_nSetX, c.click.x);
        EXPECT_EQ(area->m_nType, 1);
    }
    // The outer ring's area: its outline just inside the outer square, the middle ring a hole.
    Pattern pattern;
    pattern.Square(100, 100, 900, 900);
    pattern.Square(250, 250, 750, 750);
    const CRect rect = pattern.Build(150, 500, 2);
    // Vertices lie on the region's outer pixels (101 to 899), corners cut by a few units at most.
    EXPECT_GE(rect.left, 101);
    EXPECT_LE(rect.left, 104);
    EXPECT_LE(rect.right, 899);
    EXPECT_GE(rect.right, 896);
    EXPECT_GE(rect.top, 101);
    EXPECT_LE(rect.bottom, 899);
    const CArea* area = pattern.Area(0);
    EXPECT_TRUE(area->PtInArea(CPoint(120, 880)));
    EXPECT_FALSE(area->PtInArea(CPoint(500, 500)));
    EXPECT_FALSE(area->PtInArea(CPoint(250, 500)));
}

TEST(AreaBuilder, OpenTakenAndTinyRegions) {
    {
        // Two crossing lines close nothing: the free space reaches the edge.
        Pattern pattern;
        pattern.Line({{100, 100}, {900, 900}});
        pattern.Line({{100, 900}, {900, 100}});
        EXPECT_TRUE(pattern.Build(500, 300).IsRectNull());
        EXPECT_TRUE(pattern.areas.IsEmpty());
    }
    {
        // A region that an area holds already builds nothing more.
        Pattern pattern;
        pattern.Square(200, 200, 800, 800);
        EXPECT_FALSE(pattern.Build(500, 500).IsRectNull());
        EXPECT_TRUE(pattern.Build(300, 700).IsRectNull());
        EXPECT_EQ(pattern.areas.GetCount(), 1);
        EXPECT_EQ(pattern.Area(0)->GetPolygonCount(), 1);
    }
    {
        // A region of one pixel: an area whose outer polygon is empty.
        Pattern pattern;
        pattern.Square(10, 10, 12, 12);
        EXPECT_TRUE(pattern.Build(11, 11).IsRectNull());
        ASSERT_EQ(pattern.areas.GetCount(), 1);
        EXPECT_EQ(pattern.Area(0)->GetPolygon(0).GetSize(), 0);
    }
    {
        // Diagonal lines are 8-connected: the fill does not slip between their pixels.
        Pattern pattern;
        pattern.Line({{512, 100}, {900, 512}, {512, 900}, {100, 512}, {512, 100}});
        EXPECT_FALSE(pattern.Build(512, 512).IsRectNull());
        EXPECT_FALSE(pattern.Area(0)->PtInArea(CPoint(200, 200)));
        EXPECT_TRUE(pattern.Area(0)->PtInArea(CPoint(512, 200)));
    }
}

// Many holes: more contours than the first store holds, each traced once.
TEST(AreaBuilder, ManyHolesEachTracedOnce) {
    Pattern pattern;
    pattern.Square(50, 50, 970, 970);
    int holes = 0;
    for (int y = 70; y + 30 < 960; y += 50)
        for (int x = 70; x + 30 < 960; x += 50) {
            pattern.Square(x, y, x + 30, y + 30);
            ++holes;
        }
    ASSERT_GT(holes, 255);
    EXPECT_FALSE(pattern.Build(60, 60).IsRectNull());
    ASSERT_EQ(pattern.areas.GetCount(), 1);
    const CArea* area = pattern.Area(0);
    EXPECT_EQ(area->GetPolygonCount(), holes + 1);
    for (int i = 1; i < area->GetPolygonCount(); ++i)
        EXPECT_GE(area->GetPolygon(i).GetSize(), 3) << i;
}

TEST(AreaBuilder, StraightBoundariesHaveVerticesAtMost26MovesApart) {
    Pattern pattern;
    pattern.Square(100, 100, 900, 900);
    pattern.Build(500, 500);
    const CPoints outline = pattern.Area(0)->GetPolygon(0);
    ASSERT_GT(outline.GetSize(), 4);
    for (int i = 0; i + 1 < outline.GetSize(); ++i) {
        CPoint a, b;
        outline.GetAt(i, &a);
        outline.GetAt(i + 1, &b);
        EXPECT_LE(std::abs(a.x - b.x) + std::abs(a.y - b.y), 26) << i;
    }
}

TEST(AreaBuilder, RebuildFollowsTheLines) {
    Pattern pattern;
    pattern.Square(100, 100, 400, 400);
    CLine* closing = pattern.Line({{600, 100}, {900, 100}});
    pattern.Line({{900, 100}, {900, 400}, {600, 400}, {600, 100}});
    pattern.Build(250, 250, 1);
    pattern.Build(750, 250, 2);
    ASSERT_EQ(pattern.areas.GetCount(), 2);
    // Two set points in one region give one area, the first in the list's order.
    const std::vector<AreaInfo> remembered = {{250, 250, 1}, {300, 300, 2}, {750, 250, 2}};
    CAreaWork work;
    RebuildAreas(work, pattern, remembered);
    ASSERT_EQ(pattern.areas.GetCount(), 2);
    EXPECT_EQ(pattern.Area(0)->m_nType, 1);
    EXPECT_EQ(pattern.Area(1)->m_nSetX, 750);
    EXPECT_EQ(pattern.invalidated.size(), 2u);
    // Without its closing line the second region reaches the edge: its area goes.
    pattern.lines.RemoveAt(pattern.lines.Find(closing));
    delete closing;
    RebuildAreas(work, pattern, remembered);
    ASSERT_EQ(pattern.areas.GetCount(), 1);
    EXPECT_EQ(pattern.Area(0)->m_nSetX, 250);
}

TEST(AreaBuilder, VertexExtractor) {
    // A straight run: the first point, then one vertex after every 25 silent steps.
    CTssm straight;
    std::vector<int> at;
    for (int i = 0; i < 100; ++i) {
        straight.m_Current = CPoint(i, 0);
        if (const CPoint* vertex = straight.NextVertex())
            at.push_back(vertex->x);
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 0);
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_LE(at[i] - at[i - 1], 26);
    // A right-angle turn gives a vertex at once, four moves back: the corner.
    CTssm corner;
    const CPoint* found = nullptr;
    for (int i = 0; i <= 10 && !found; ++i) {
        corner.m_Current = CPoint(i, 0);
        const CPoint* v = corner.NextVertex();
        if (i > 0)
            found = v;
    }
    for (int j = 1; j <= 6 && !found; ++j) {
        corner.m_Current = CPoint(10, j);
        found = corner.NextVertex();
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->y, 0);
    EXPECT_GE(found->x, 6);
}
