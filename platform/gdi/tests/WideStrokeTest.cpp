// Wide pens with round joins and caps: the stroke is every pixel whose centre lies within half
// the pen's width of the polyline, the same through lines, polylines and paths, and on bitmaps
// stored either way up.
#include "Canvas.h"

#include "platform/gdi/objects/Pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Measures wide strokes against geometry worked out here. The distance helpers tell how far a
// pixel lies from a figure's centre line, and the first test compares that with half the pen's
// width for each entry of kShapes. The other tests do without that model: they count pixels across
// and along a line, compare three ways of drawing one zigzag, and compare bitmaps of either row
// order. Pens are deselected before they go out of scope, since each is destroyed before the
// context it was selected into.
constexpr COLORREF kInk = RGB(0, 0, 0);

// Projects the point onto the line through a and b and clamps the parameter to the segment, so
// past an end the distance is to the endpoint itself, which is the shape of a round cap. For a =
// (10, 20), b = (30, 20) and the point (33, 24), t is 460 / 400 = 1.15, clamped to 1, and the
// distance is hypot(3, 4) = 5.
double DistanceToSegment(double px, double py, POINT a, POINT b) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    // A segment of no length would divide by zero; t = 0 makes it the distance to a, which
    // DistanceToPolyline relies on for its starting value.
    double t = len2 > 0 ? ((px - a.x) * ex + (py - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * ex), py - (a.y + t * ey));
}

double DistanceToPolyline(double px, double py, const std::vector<POINT>& points, bool closed) {
    // The first point alone is the starting value, so a list of one point works; an empty list is
    // not allowed.
    double best = DistanceToSegment(px, py, points[0], points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        best = std::min(best, DistanceToSegment(px, py, points[i - 1], points[i]));
    if (closed)
        best = std::min(best, DistanceToSegment(px, py, points.back(), points[0]));
    return best;
}

struct Shape {
    const char* name;
    int width;
    std::vector<POINT> points;
    bool closed;
};

// The last shape turns by 180 degrees and ends inside its first segment, so only the join at x =
// 30 reaches beyond what that segment covers.
const Shape kShapes[] = {
    {"horizontal", 8, {{10, 20}, {30, 20}}, false},
    {"steep", 5, {{12, 4}, {17, 36}}, false},
    {"sharp turn", 8, {{6, 6}, {34, 20}, {6, 34}}, false},
    {"closed triangle", 9, {{8, 8}, {32, 12}, {14, 32}}, true},
    {"back on itself", 6, {{8, 20}, {30, 20}, {12, 20}}, false},
};

TEST(WideStroke, CoversThePixelsWithinHalfThePenWidth) {
    for (const Shape& s : kShapes) {
        Canvas canvas(40, 40);
        CPen pen(PS_SOLID, s.width, kInk);
        canvas.dc.SelectObject(&pen);
        canvas.dc.BeginPath();
        canvas.dc.MoveTo(s.points[0].x, s.points[0].y);
        for (size_t i = 1; i < s.points.size(); ++i)
            canvas.dc.LineTo(s.points[i].x, s.points[i].y);
        if (s.closed)
            canvas.dc.CloseFigure();
        canvas.dc.EndPath();
        canvas.dc.StrokePath();
        canvas.dc.SelectStockObject(BLACK_PEN);
        // Kept as a fraction: a pen of width 5 reaches 2.5, where integer division would give 2.
        const double r = s.width / 2.0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Pixel and shape coordinates are compared without a half-pixel offset. For
                // "horizontal", r is 4: at x = 20 rows 17 to 23 must be inked, while rows 16 and
                // 24 lie on the edge and are not checked.
                const double dist = DistanceToPolyline(x, y, s.points, s.closed);
                const bool inked = canvas.Pixel(x, y) == kInk;
                // Pixels on the edge itself go one way or the other by the fill rule.
                if (dist < r - 1e-9)
                    EXPECT_TRUE(inked) << s.name << " misses " << x << "," << y;
                else if (dist > r + 1e-9)
                    EXPECT_FALSE(inked) << s.name << " spills to " << x << "," << y;
            }
    }
}

TEST(WideStroke, AnEvenPenIsAsManyPixelsAcrossAsItIsWide) {
    for (int width : {2, 4, 8, 12}) {
        Canvas canvas(40, 40);
        CPen pen(PS_SOLID, width, kInk);
        canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(10, 20);
        canvas.dc.LineTo(30, 20);
        canvas.dc.SelectStockObject(BLACK_PEN);
        int across = 0, along = 0;
        for (int y = 0; y < 40; ++y)
            across += canvas.Pixel(20, y) == kInk;
        for (int x = 0; x < 40; ++x)
            along += canvas.Pixel(x, 20) == kInk;
        // With width 8, rows 16 to 24 are within 4 of the line, which makes nine; a count of 8
        // means that just one of the two edge rows is inked.
        EXPECT_EQ(across, width) << width;
        // The round caps reach half the width beyond each end, less the edge pixel.
        EXPECT_EQ(along, 20 + width) << width;
    }
}

TEST(WideStroke, LinesPolylinesAndPathsDrawTheSamePixels) {
    const POINT zigzag[] = {{4, 4}, {30, 10}, {8, 20}, {34, 34}};
    const std::function<void(CDC&)> ways[] = {
        [&](CDC& dc) { dc.Polyline(zigzag, 4); },
        [&](CDC& dc) {
            // Each LineTo strokes its own segment here; the round caps meeting at a shared vertex
            // cover the same disc as a round join.
            dc.MoveTo(zigzag[0].x, zigzag[0].y);
            for (int i = 1; i < 4; ++i)
                dc.LineTo(zigzag[i].x, zigzag[i].y);
        },
        [&](CDC& dc) {
            dc.BeginPath();
            dc.Polyline(zigzag, 4);
            dc.EndPath();
            dc.StrokePath();
        },
    };
    std::vector<COLORREF> first;
    for (const auto& draw : ways) {
        Canvas canvas(40, 40);
        CPen pen(PS_SOLID, 7, kInk);
        canvas.dc.SelectObject(&pen);
        draw(canvas.dc);
        canvas.dc.SelectStockObject(BLACK_PEN);
        if (first.empty())
            first = canvas.Pixels();
        else
            EXPECT_EQ(canvas.Pixels(), first);
    }
}

TEST(WideStroke, BottomUpBitmapsTakeTheSameStroke) {
    // Heights of opposite signs: rows stored from the bottom up and from the top down.
    std::vector<COLORREF> pictures[2];
    for (int order = 0; order < 2; ++order) {
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{40, 40, order == 0 ? 40 : -40, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        CBitmap bitmap;
        // The bitmap object now owns the handle, so nothing here deletes it separately.
        bitmap.Attach(dib);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        CPen pen(PS_SOLID, 9, RGB(0, 90, 200));
        CPen* oldPen = dc.SelectObject(&pen);
        const POINT turn[] = {{6, 6}, {34, 20}, {6, 34}};
        dc.SetROP2(R2_XORPEN);
        dc.Polyline(turn, 3);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pictures[order].push_back(dc.GetPixel(x, y));
        dc.Polyline(turn, 3);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << order << " at " << x << "," << y;
        dc.SelectObject(oldPen);
        dc.SelectObject(old);
    }
    // The stroke is the same shape; pixels exactly on its edge follow the fill rule of each
    // layout, so allow the edge a few pixels.
    int differ = 0, inked = 0;
    // Both pictures were read by GetPixel in the same x and y order, so equal indices are the same
    // place whatever the row order in memory.
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        differ += pictures[0][i] != pictures[1][i];
        inked += pictures[0][i] != RGB(255, 255, 255);
    }
    // Two blank pictures would also agree, so the stroke must have left a good number of pixels.
    EXPECT_GT(inked, 300);
    EXPECT_LE(differ, 12);
}

} // namespace
