/*
 * Draws stitch segments and lists into small canvases and judges them by the pixels and the pen
 * position left behind. Single segments are checked against counted or computed pixels. Whole
 * lists are compared with a second picture that should be identical: DrawUnculled's plain drawing,
 * a wider or unclipped canvas, the realistic renderer's bitmap, or the same list drawn at a
 * shifted origin. Such a comparison holds only if both contexts get matching mapping, clip and
 * raster operation before drawing. Tests take their colours from the chart through the fixture, so
 * expected and drawn colours have one source.
 */
#include "DrawCanvas.h"

#include "makerlibs/truerender/Truerender.h"
#include "platform/gdi/qt/QtBridge.h"
#include "SewTables.h"

#include "charts/BasicColors.h"

#include "platform/gdi/gdiplus/Gdiplus.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <random>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr UINT thread = 105; // basic colour 1 of the installed chart

class SewDraw : public ::testing::Test {
protected:
    COLORREF Colour(UINT id) { return colors.Get()->GetRGBValue(id); }
    // Mind the order of the last arguments: this helper takes cutwork before grey, while Draw
    // takes grey before the colours and cutwork after them.
    void DrawSeg(DrawCanvas& canvas, const SegDef& def, int showFeeds, int showPoints, int cutwork = 0, int grey = 0) {
        Make(def).Draw(&canvas.dc, showFeeds, showPoints, grey, colors.Get(), cutwork);
    }
    InstalledColors colors;
};

std::set<std::pair<int, int>> Coloured(const DrawCanvas& canvas, COLORREF colour, int width, int height) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.Pixel(x, y) == colour)
                out.insert({x, y});
    return out;
}

} // namespace

TEST_F(SewDraw, StitchesAreLinesAndNeedleMarksDependOnTheZoom) {
    DrawCanvas plain(40, 10);
    DrawSeg(plain, {S, thread, {{2, 2}, {12, 2}}}, 0, 0);
    EXPECT_EQ(plain.Count(Colour(thread)), 10) << Picture(plain.Rows(Colour(thread)));
    EXPECT_EQ(plain.Pixel(2, 2), Colour(thread));

    // A 3-unit square of 10 pixels or more draws marks 2 units wide; below that 3 units.
    const struct {
        // The mark for (5, 5) starts one unit up and left, at (4, 4). At 3 pixels a unit the
        // 3-unit square is 9 pixels, under 10, so the mark stays 3 units or 9 pixels wide; at 4 it
        // would be 12, so the mark shrinks to 2 units or 8 pixels.
        int pixelsPerUnit, side;
    } zooms[] = {{1, 3}, {3, 9}, {4, 8}};
    for (const auto& z : zooms) {
        DrawCanvas canvas(40, 40, z.pixelsPerUnit);
        DrawSeg(canvas, {S, thread, {{5, 5}}}, 0, 1);
        EXPECT_EQ(canvas.Count(Colour(thread)), z.side * z.side) << z.pixelsPerUnit;
        EXPECT_EQ(canvas.Pixel(4 * z.pixelsPerUnit, 4 * z.pixelsPerUnit), Colour(thread)) << z.pixelsPerUnit;
    }

    DrawCanvas grey(20, 10);
    DrawSeg(grey, {S, thread, {{2, 2}, {12, 2}}}, 0, 0, 0, 1);
    EXPECT_EQ(grey.Count(BasicColors::NotDefinedColor), 10);
}

TEST_F(SewDraw, NeedleLinesOutsideTheClipBoxAreSkipped) {
    // 40 pixels square: the clip box enlarged by 25 reaches from -25 to 65.
    DrawCanvas canvas(40, 40);
    // The middle line lies at x = 200 and is skipped, so the pen has to be moved to (200, 20)
    // before the last line. Without that move the last line would start at the end of the first
    // and slant across rows 12 to 18, which the marks around rows 10 and 20 leave blank.
    DrawSeg(canvas, {S, thread, {{10, 10}, {200, 10}, {200, 20}, {10, 20}}}, 0, 1);
    const auto rows = canvas.Rows(Colour(thread));
    for (int y = 12; y <= 18; ++y)
        EXPECT_EQ(rows[size_t(y)], std::string(40, '.')) << y << Picture(rows); // no line from (200, 10)
    EXPECT_EQ(rows[20].substr(11), std::string(29, 'x')) << Picture(rows);
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(10, 20));

    // The pen position tells which line was drawn last. In the first case the line to (70, 70)
    // still crosses the enlarged box and is drawn, while the next one begins beyond 65 and is not,
    // so the pen rests at (70, 70). The other two cases differ by one unit, 65 against 66, and pin
    // down that touching the edge counts as visible.
    const struct {
        const char* name;
        SegDef seg;
        CPoint position; // after drawing; (0, 0) where nothing moved the pen
    } cases[] = {
        {"the last line is culled", {S, thread, {{10, 10}, {30, 10}, {70, 70}, {200, 200}}}, {70, 70}},
        {"lines on the enlarged box's edge are drawn", {S, thread, {{10, 100}, {10, 65}, {30, 65}}}, {30, 65}},
        {"lines just past it are not", {S, thread, {{10, 100}, {10, 66}, {30, 66}}}, {0, 0}},
    };
    for (const auto& c : cases) {
        DrawCanvas small(40, 40);
        small.dc.MoveTo(0, 0);
        DrawSeg(small, c.seg, 0, 1);
        EXPECT_EQ(small.dc.GetCurrentPosition(), c.position) << c.name;
    }
}

// ---- culling ----

// Stitches, feeds and a long stitch or two crossing the edges of a small picture, at a zoom of
// `zoom` pixels a unit: most needle points lie within a picture's width around it, some far out.
// Segments of up to `most` points: long ones wander in and out of sight, runs of their points at a
// time out of it.
CSew CrossingDesign(unsigned seed, int zoom, int width, int height, int most = 30) {
    std::mt19937 random(seed);
    // The picture's size in units, rounded down: 60 by 40 pixels at zoom 8 give 7 by 5. Starting
    // points then lie between -7 and 14 across, and the far ends of long stitches between -28 and
    // 35.
    const int w = width / zoom, h = height / zoom;
    std::uniform_int_distribution<int> x(-w, 2 * w), y(-h, 2 * h),
        step(-std::max(2, 12 / zoom), std::max(2, 12 / zoom));
    CSew sew;
    for (int s = 0; s < 12; ++s) {
        std::vector<CPoint> points{{x(random), y(random)}};
        // At least one step is taken, so a segment has two points or more, as DrawUnculled reads
        // the first point of stitches and feeds without a check.
        const int n = 1 + int(random() % unsigned(most));
        for (int i = 0; i < n; ++i) {
            CPoint next = points.back() + CPoint(step(random), step(random));
            if (random() % 8 == 0) // a long stitch, across the picture without an end inside
                next = CPoint(x(random) * 3 - w, y(random) * 3 - h);
            points.push_back(next);
        }
        // Of the twelve segments, 4 and 9 are feeds, 3 and 10 are satin and the rest are stitches,
        // so one drawing passes between the kinds several times and pen state left by one kind
        // reaches the next.
        const SewSegType type = s % 5 == 4 ? F : s % 7 == 3 ? SewSegSatin12 : S;
        sew.InsertAt(sew.GetSize(), Make({type, thread + UINT(s % 3), points}));
    }
    return sew;
}

// The stitch drawing as written down, one call a needle line and a mark, nothing left out
// beyond what the enlarged clip box leaves out with marks shown.
void DrawUnculled(CDC& dc, const CSew& sew, int showPoints, CColData* colData) {
    for (int s = 0; s < sew.GetSize(); ++s) {
        const CSewSeg seg = sew.GetAt(s);
        const std::vector<CPoint> p = AsVector(seg.GetPoints());
        const COLORREF colour = colData->GetRGBValue(seg.GetColor());
        // Width 0 is one pixel at whatever zoom the context is mapped to.
        CPen pen(seg.GetType() == F ? PS_DASHDOT : PS_SOLID, 0, colour);
        CBrush brush(colour);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        if (seg.GetType() == SewSegSatin12) { // quadrilaterals between the pairs
            CPoint q[4];
            for (size_t k = 2; k < p.size(); k += 2) {
                // After the first quadrilateral the far side of the last one becomes the near side
                // of the next, so q[1] and q[2] must be carried over before they are overwritten
                // below. An odd last point fills both far corners and gives a triangle.
                if (k == 2) {
                    q[0] = p[0];
                    q[3] = p[1];
                } else {
                    q[0] = q[1];
                    q[3] = q[2];
                }
                q[1] = p[k];
                q[2] = k + 1 < p.size() ? p[k + 1] : p[k];
                const POINT quad[4] = {q[0], q[1], q[2], q[3]};
                dc.Polygon(quad, 4);
            }
        } else if (seg.GetType() == F) { // a polyline: the pen stays where it was
            // The position is saved and put back because the tests compare it afterwards, and a
            // feed must not show there.
            const CPoint before = dc.GetCurrentPosition();
            dc.MoveTo(p[0]);
            for (size_t i = 1; i < p.size(); ++i)
                dc.LineTo(p[i]);
            dc.MoveTo(before);
        } else if (!showPoints) {
            dc.MoveTo(p[0]);
            for (size_t i = 1; i < p.size(); ++i)
                dc.LineTo(p[i]);
        } else {
            // The clip box comes in logical units, so the margin of 25 is in units too: 25 pixels
            // at zoom 1, but 200 at zoom 8.
            CRect clip;
            dc.GetClipBox(&clip);
            clip.InflateRect(25, 25);
            // Measures a 3-unit square in device pixels to choose the size of the marks. A reach
            // of 1 gives squares from q - 1 to q + 1, two units; a reach of 2 gives three. The
            // width is taken as absolute since a mapping may mirror the axis.
            CRect probe(p[0].x - 1, p[0].y - 1, p[0].x + 2, p[0].y + 2);
            dc.LPtoDP(&probe);
            const int reach = std::abs(probe.Width()) >= 10 ? 1 : 2;
            auto mark = [&](CPoint q) {
                const CRect square(q.x - 1, q.y - 1, q.x + reach, q.y + reach);
                dc.FillRect(&square, &brush);
            };
            // The first point is marked without a visibility test; the later ones are marked only
            // along with a drawn line that ends in them.
            mark(p[0]);
            bool drawnBefore = false;
            for (size_t i = 1; i < p.size(); ++i) {
                CRect box(p[i - 1], p[i]);
                box.NormalizeRect();
                CRect common;
                // A level or upright line has a box without area, and IntersectRect reports no
                // overlap for an empty rectangle. Such lines are compared edge by edge instead,
                // with touching counted as visible.
                const bool visible = box.IsRectEmpty() ? box.right >= clip.left && clip.right >= box.left &&
                                                             box.bottom >= clip.top && clip.bottom >= box.top
                                                       : common.IntersectRect(box, clip) != 0;
                if (!visible) {
                    // After a skipped line the pen is still at the end of the last drawn one, so
                    // the next visible line must move it to its own start.
                    drawnBefore = false;
                    continue;
                }
                if (!drawnBefore)
                    dc.MoveTo(p[i - 1]);
                dc.LineTo(p[i]);
                mark(p[i]);
                drawnBefore = true;
            }
        }
        // The old pen and brush go back before the local ones are destroyed at the end of the loop
        // body, so the context is not left with a deleted object selected.
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
}

std::vector<COLORREF> Region(const DrawCanvas& canvas, int left, int top, int width, int height) {
    std::vector<COLORREF> out;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            out.push_back(canvas.Pixel(x, y));
    return out;
}

TEST_F(SewDraw, CullingKeepsEveryVisiblePixel) {
    constexpr int width = 60, height = 40, margin = 40;
    for (const int zoom : {1, 8})
        for (unsigned seed = 1; seed <= 12; ++seed) {
            // The later seeds use segments of up to 401 points, long enough to leave the sight and
            // come back several times.
            const int most = seed <= 6 ? 30 : 400;
            const CSew sew = CrossingDesign(seed, zoom, width, height, most);
            for (const int showPoints : {0, 1})
                for (const int rop : {R2_COPYPEN, R2_XORPEN}) {
                    const std::string name = "zoom " + std::to_string(zoom) + " seed " +
                                             std::to_string(seed) + " marks " + std::to_string(showPoints) +
                                             " rop " + std::to_string(rop);
                    DrawCanvas drawn(width, height, zoom), unculled(width, height, zoom);
                    // A wider picture holding this one in its middle: what culling leaves out
                    // here must not show there.
                    DrawCanvas wide(width + 2 * margin, height + 2 * margin, zoom);
                    // Shifts the drawing so that unit (0, 0) falls on pixel (40, 40). The same 60
                    // by 40 pixels then sit in the middle of a canvas whose clip box is 140 by
                    // 120, and fewer lines can be left out.
                    wide.dc.SetViewportOrg(margin, margin);
                    for (DrawCanvas* c : {&drawn, &unculled, &wide})
                        c->dc.SetROP2(rop);
                    CPen* const before = drawn.dc.GetCurrentPen();
                    sew.Draw(&drawn.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
                    // The pens the lines were drawn with are let go of, the context's own selected again.
                    EXPECT_EQ(drawn.dc.GetCurrentPen(), before) << name;
                    sew.Draw(&wide.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
                    DrawUnculled(unculled.dc, sew, showPoints, colors.Get());
                    const std::vector<COLORREF> pixels = Region(drawn, 0, 0, width, height);
                    // Under exclusive-or a pixel depends on how often it was drawn, so this
                    // comparison also catches a line drawn twice or a crossing that was merged.
                    EXPECT_EQ(pixels, Region(unculled, 0, 0, width, height)) << name;
                    if (rop == R2_COPYPEN) { // exclusive-or shows every line drawn, seen or not
                        EXPECT_EQ(pixels, Region(wide, margin, margin, width, height)) << name;
                    }
                    EXPECT_EQ(drawn.dc.GetCurrentPosition(), unculled.dc.GetCurrentPosition()) << name;
                }
        }
}

TEST_F(SewDraw, SegmentsAroundTheSightWithoutARunInItMoveOnlyThePen) {
    // Long segments whose boxes hold the window while their point runs go round it, at a few
    // distances: passed over with the pen moved, or drawn where a run cuts a corner into sight.
    constexpr int width = 60, height = 40, zoom = 8; // about 7 x 5 units in sight
    // Walks round a rectangle in steps of one unit and stops three units short of closing it. The
    // first ring has 508 points, whose bounding box holds the window although no single line comes
    // near it.
    const auto around = [](int left, int top, int right, int bottom) {
        std::vector<CPoint> ring;
        for (int x = left; x < right; ++x)
            ring.emplace_back(x, top);
        for (int y = top; y < bottom; ++y)
            ring.emplace_back(right, y);
        for (int x = right; x > left; --x)
            ring.emplace_back(x, bottom);
        for (int y = bottom; y >= top + 3; --y)
            ring.emplace_back(left, y);
        return ring;
    };
    const struct {
        const char* name;
        std::vector<CPoint> points;
    } cases[] = {
        {"far round", around(-60, -60, 70, 65)},
        {"just beyond the margins", around(-12, -12, 20, 18)},
        {"one side in sight", around(-50, -50, 4, 60)},
        {"a corner cut into sight", {{-40, -40}, {-40, 3}, {3, 3}, {3, 40}, {40, 40}}},
    };
    for (const auto& c : cases)
        for (const int showPoints : {0, 1}) {
            CSew sew;
            // Leaves the pen inside the window at (2, 2). If the second segment is passed over
            // without moving the pen, the position compared at the end gives it away.
            sew.InsertAt(0, Make({S, thread, {{1, 1}, {2, 2}}}));
            sew.InsertAt(1, Make({S, thread + 1, c.points}));
            DrawCanvas drawn(width, height, zoom), unculled(width, height, zoom);
            sew.Draw(&drawn.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
            DrawUnculled(unculled.dc, sew, showPoints, colors.Get());
            EXPECT_EQ(Region(drawn, 0, 0, width, height), Region(unculled, 0, 0, width, height))
                << c.name << ", marks " << showPoints;
            EXPECT_EQ(drawn.dc.GetCurrentPosition(), unculled.dc.GetCurrentPosition()) << c.name;
        }
}

TEST_F(SewDraw, ADesignOverAPictureTallerThanTheCacheKeepsEveryPixel) {
    // The whole list's lines and marks are held back and drawn band by band (wide rows make
    // bands of a few hundred).
    constexpr int width = 1100, height = 600;
    for (const int zoom : {1, 8})
        for (const unsigned seed : {21u}) {
            const CSew sew = CrossingDesign(seed, zoom, width, height);
            for (const int showPoints : {0, 1}) {
                DrawCanvas drawn(width, height, zoom), unculled(width, height, zoom);
                sew.Draw(&drawn.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
                DrawUnculled(unculled.dc, sew, showPoints, colors.Get());
                EXPECT_EQ(Region(drawn, 0, 0, width, height), Region(unculled, 0, 0, width, height))
                    << "zoom " << zoom << " seed " << seed << " marks " << showPoints;
            }
        }
}

TEST_F(SewDraw, CullingKeepsEveryVisiblePixelInsideAClipRegion) {
    // A clip of two rectangles: the box of the clip is larger than what shows.
    for (const int zoom : {1, 8})
        for (unsigned seed = 11; seed <= 14; ++seed) {
            const CSew sew = CrossingDesign(seed, zoom, 60, 40);
            for (const int showPoints : {0, 1}) {
                DrawCanvas drawn(60, 40, zoom), unculled(60, 40, zoom);
                for (DrawCanvas* c : {&drawn, &unculled}) {
                    // Clip regions are in device pixels, so these rectangles cover the same part
                    // of the picture at both zooms. The context keeps its own copy of a selected
                    // region, which is why the local ones may end with this block. Their common
                    // box is (5, 4) to (55, 36), including the gap between them.
                    CRgn clip;
                    clip.CreateRectRgn(5, 4, 30, 20);
                    CRgn second;
                    second.CreateRectRgn(38, 22, 55, 36);
                    clip.CombineRgn(&clip, &second, RGN_OR);
                    c->dc.SelectClipRgn(&clip);
                }
                sew.Draw(&drawn.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
                DrawUnculled(unculled.dc, sew, showPoints, colors.Get());
                EXPECT_EQ(Region(drawn, 0, 0, 60, 40), Region(unculled, 0, 0, 60, 40))
                    << "zoom " << zoom << " seed " << seed << " marks " << showPoints;
            }
        }
}

TEST_F(SewDraw, AListChangedAfterADrawingDrawsItsSegmentsAsTheyAreNow) {
    // A drawing keeps what it passes over the segments by with the list; every change lets it go.
    constexpr int width = 60, height = 40, zoom = 8;
    const std::vector<CPoint> inSight{{2, 2}, {5, 3}, {4, 4}}, outOfSight{{-40, -40}, {-35, -38}};
    // Each change is a lambda without captures, so they share one function pointer type and all
    // take both point lists, whether they use them or not.
    const std::pair<const char*, void (*)(CSew&, const std::vector<CPoint>&, const std::vector<CPoint>&)> changes[] = {
        {"a segment out of sight set into it",
         [](CSew& sew, const std::vector<CPoint>& in, const std::vector<CPoint>&) {
             sew.SetAt(0, Make({S, thread, in}));
         }},
        {"a segment in sight set out of it",
         [](CSew& sew, const std::vector<CPoint>&, const std::vector<CPoint>& out) {
             sew.SetAt(sew.GetSize() - 1, Make({S, thread, out}));
         }},
        {"one inserted in sight",
         [](CSew& sew, const std::vector<CPoint>& in, const std::vector<CPoint>&) {
             sew.InsertAt(1, Make({S, thread + 1, in}));
         }},
        {"one removed",
         [](CSew& sew, const std::vector<CPoint>&, const std::vector<CPoint>&) { sew.RemoveAt(sew.GetSize() - 1); }},
        {"another list appended",
         [](CSew& sew, const std::vector<CPoint>& in, const std::vector<CPoint>&) {
             CSew more;
             more.InsertAt(0, Make({S, thread + 2, in}));
             sew.Append(more);
         }},
    };
    for (const auto& [name, change] : changes)
        for (const int showPoints : {0, 1}) {
            CSew sew;
            sew.InsertAt(0, Make({S, thread, outOfSight}));
            sew.InsertAt(1, Make({F, thread, {{-30, -30}, {-20, -25}}}));
            sew.InsertAt(2, Make({S, thread + 1, {{3, 1}, {6, 4}, {-30, 4}}}));
            const CSew before = sew; // a copy sharing the list until the change
            // This picture is not looked at. Drawing it is what makes the list keep its culling
            // data, which the change below must then make void.
            DrawCanvas first(width, height, zoom);
            sew.Draw(&first.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
            change(sew, inSight, outOfSight);
            // Both lists are drawn after the change: one must show its new segments, and the copy
            // must still show the old ones although it shared the list when the first drawing was
            // made.
            for (const CSew* list : {static_cast<const CSew*>(&sew), &before}) {
                DrawCanvas drawn(width, height, zoom), unculled(width, height, zoom);
                list->Draw(&drawn.dc, 1, showPoints, 0, colors.Get(), 0, 0.0f, 0, 0, 0, 0);
                DrawUnculled(unculled.dc, *list, showPoints, colors.Get());
                EXPECT_EQ(Region(drawn, 0, 0, width, height), Region(unculled, 0, 0, width, height))
                    << name << (list == &sew ? "" : ", the copy from before") << ", marks " << showPoints;
                EXPECT_EQ(drawn.dc.GetCurrentPosition(), unculled.dc.GetCurrentPosition()) << name;
            }
        }
}

TEST_F(SewDraw, CutworkNeedlesDrawBladeMarks) {
    const struct {
        UINT needle;
        int mode;
        CPoint a, b; // relative to the needle point
    } marks[] = {
        {96, 1, {4, -4}, {-4, 4}}, {96, 2, {4, 4}, {-4, -4}}, {97, 1, {6, 0}, {-6, 0}}, {97, 5, {0, 6}, {0, -6}},
        {98, 1, {4, 4}, {-4, -4}}, {98, 2, {4, -4}, {-4, 4}}, {99, 1, {0, 6}, {0, -6}}, {99, 2, {6, 0}, {-6, 0}},
    };
    for (const auto& m : marks) {
        DrawCanvas canvas(20, 20);
        DrawSeg(canvas, {S, m.needle, {{10, 10}}}, 0, 1, m.mode);
        std::set<std::pair<int, int>> expected;
        // The marks are level, upright or exactly diagonal, so the longer axis gives the number of
        // pixels and each axis moves by +1, -1 or 0 a step. For needle 97 in mode 1 the offsets
        // run from 6 to -6: 12 steps, pixels 16 down to 5 in row 10.
        const int steps = std::max(std::abs(m.b.x - m.a.x), std::abs(m.b.y - m.a.y));
        for (int k = 0; k < steps; ++k) // the end point is left out, as lines do
            expected.insert({10 + m.a.x + k * (m.b.x > m.a.x) - k * (m.b.x < m.a.x),
                             10 + m.a.y + k * (m.b.y > m.a.y) - k * (m.b.y < m.a.y)});
        EXPECT_EQ(Coloured(canvas, Colour(m.needle), 20, 20), expected) << m.needle << " mode " << m.mode
                                                                         << Picture(canvas.Rows(Colour(m.needle)));
    }

    // Mode 0 cuts along the path in a dotted line six units wide.
    DrawCanvas cut(40, 40);
    DrawSeg(cut, {S, 97, {{5, 20}, {35, 20}}}, 0, 1, 0);
    const auto row = cut.Rows(Colour(97))[20];
    // A set pixel with a blank one after it would also fit a solid line that ends before the
    // picture's edge, so this only shows that the row is not filled to the end.
    EXPECT_NE(row.find('x'), std::string::npos) << Picture(cut.Rows(Colour(97)));
    EXPECT_NE(row.find('.', row.find('x')), std::string::npos) << "dotted";
    // Two rows above the path a one-pixel line would show nothing. Two neighbouring columns are
    // tried because a gap between dots may fall on one of them.
    EXPECT_EQ(cut.Pixel(20, 18) == Colour(97) || cut.Pixel(21, 18) == Colour(97), true);
}

TEST_F(SewDraw, FeedsAndSatinColumns) {
    const struct {
        const char* name;
        SegDef seg;
        int showFeeds;
        bool drawn;
    } feeds[] = {
        {"feed with feeds shown", {F, thread, {{2, 10}, {38, 10}}}, 1, true},
        {"feed with feeds hidden", {F, thread, {{2, 10}, {38, 10}}}, 0, false},
        {"cutwork feed", {F, 96, {{2, 10}, {38, 10}}}, 1, false},
        {"satin of two points", {SewSegSatin12, thread, {{2, 10}, {38, 10}}}, 1, false},
    };
    for (const auto& f : feeds) {
        DrawCanvas canvas(40, 20);
        DrawSeg(canvas, f.seg, f.showFeeds, 1);
        EXPECT_EQ(!canvas.IsBlank(), f.drawn) << f.name;
    }
    DrawCanvas dashed(40, 20);
    DrawSeg(dashed, {F, thread, {{2, 10}, {38, 10}}}, 1, 0);
    // Cut to columns 2 to 36, inside the line's own extent, so that a blank found here is a gap in
    // the dashes and not the margin beside the line.
    const std::string row = dashed.Rows(Colour(thread))[10];
    EXPECT_NE(row.substr(2, 35).find('.'), std::string::npos) << "dash-dotted: " << row;

    // Five points: the square (p0, p2, p3, p1) and the triangle (p2, p4, p4, p3).
    DrawCanvas satin(40, 20);
    DrawSeg(satin, {SewSegSatin12, thread, {{5, 5}, {5, 15}, {15, 5}, {15, 15}, {25, 10}}}, 0, 1);
    const COLORREF c = Colour(thread);
    EXPECT_EQ(satin.Pixel(10, 10), c);
    EXPECT_EQ(satin.Pixel(20, 10), c);
    // The triangle narrows from x = 15 to its tip at 25; at x = 23 it covers only about rows 9 to
    // 11, so row 6 is outside although it lies within the column's full height.
    EXPECT_NE(satin.Pixel(23, 6), c);
    EXPECT_NE(satin.Pixel(30, 10), c);
}

TEST_F(SewDraw, TheShadedLookDrawsOnlyStitches) {
    const struct {
        const char* name;
        SegDef seg;
        int cutwork;
        bool drawn;
    } cases[] = {
        {"stitches", {S, thread, {{5, 20}, {35, 20}, {35, 30}}}, 0, true},
        {"satin", {SewSegSatin12, thread, {{5, 5}, {5, 15}, {15, 5}, {15, 15}}}, 0, false},
        {"feed", {F, thread, {{5, 20}, {35, 20}}}, 0, false},
        {"blade marks", {S, 98, {{20, 20}}}, 1, true},
        {"cut line", {S, 98, {{5, 20}, {35, 20}}}, 0, true},
    };
    for (const auto& c : cases) {
        DrawCanvas canvas(40, 40);
        {
            // The inner block ends the Graphics object before the canvas is read, so it is done
            // with the context by then.
            Gdiplus::Graphics graphics(canvas.dc.m_hDC);
            Make(c.seg).DrawReal(&graphics, &canvas.dc, 1, 1, 0, colors.Get(), 3.0f, 5, 5, c.cutwork);
        }
        EXPECT_EQ(!canvas.IsBlank(), c.drawn) << c.name;
    }

    // Each needle line is shaded from the dark end to the light middle (at 45 %) and back.
    DrawCanvas line(60, 40);
    {
        Gdiplus::Graphics graphics(line.dc.m_hDC);
        Make({S, thread, {{5, 20}, {55, 20}}}).DrawReal(&graphics, &line.dc, 0, 0, 0, colors.Get(), 3.0f, 5, 5, 0);
    }
    // The first three take the light shade of the middle, the other three the dark one of the
    // ends. The line runs from 5 to 55, so 45 % falls at 27.5. Pixel 6 has already begun to climb
    // from the dark end, hence its wider tolerance.
    int r = 0, g = 0, b = 0, r2 = 0, g2 = 0, b2 = 0;
    CColData::GetTruerenderColor(Colour(thread), 5, 5, r, g, b, r2, g2, b2);
    const auto level = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    EXPECT_NEAR(level(line.Pixel(27, 20)), r + g + b, 12);
    EXPECT_NEAR(level(line.Pixel(6, 20)), r2 + g2 + b2, 60);
    EXPECT_LT(level(line.Pixel(6, 20)), level(line.Pixel(27, 20)));
    EXPECT_LT(level(line.Pixel(54, 20)), level(line.Pixel(27, 20)));

    // The feed passes exactly through (2, 8), since 2 of 5 across is 8 of 20 down. Feeds are
    // switched on in the call, so a white pixel there means that the shaded look itself leaves
    // them out.
    CSew sew = List({{F, thread, {{0, 0}, {5, 20}}}, {S, thread, {{5, 20}, {35, 20}}}});
    DrawCanvas real(40, 40);
    sew.Draw(&real.dc, 1, 0, 0, colors.Get(), 1, 3.0f, 5, 5, 0, 0);
    EXPECT_EQ(real.Pixel(2, 8), RGB(255, 255, 255)) << "no feed in the shaded look";
    EXPECT_NE(real.Pixel(20, 20), RGB(255, 255, 255));
}

// The suite's one drawing of thread: the stitch list's shaded look and the realistic renderer's
// bitmap give the same pixels for the same stitches at the same scale, thread width and shades.
TEST_F(SewDraw, TheShadedLookIsTheRealisticRenderersPicture) {
    std::mt19937 random(2108);
    std::uniform_int_distribution<int> coordinate(20, 980);
    std::vector<SegDef> defs;
    for (int s = 0; s < 40; ++s) {
        SegDef def{S, UINT(thread + s % 3), {}};
        for (int i = 0; i < 6; ++i)
            def.points.push_back(CPoint(coordinate(random), coordinate(random)));
        defs.push_back(def);
    }
    const CSew sew = List(defs);
    // The list's look: 1000 units on 500 pixels, 4 units of thread.
    QImage shown(500, 500, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateImageDC(&shown)));
        // The mapping mode comes first because extents are ignored in the fixed modes. The result
        // is half a pixel a unit, so a thread of 4 units is 2 pixels wide.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(500, 500);
        for (const SegDef& def : defs) {
            Gdiplus::Graphics graphics(dc.m_hDC);
            Make(def).DrawReal(&graphics, &dc, 0, 0, 0, colors.Get(), 4.0f, 5, 5, 0);
        }
        dc.DeleteDC();
    }
    // The renderer's: the standard thread (0.4 mm, 4 units), contrast and brightness 5, white.
    std::vector<std::vector<TR_Point>> points;
    std::vector<TR_StitchRun> runs;
    for (const SegDef& def : defs) {
        // Each run opens with a separator entry, which is counted in pointCount along with the six
        // needle points.
        std::vector<TR_Point> run{TR_SegmentSeparator};
        for (const CPoint& p : def.points)
            run.push_back({p.x, p.y});
        points.push_back(std::move(run));
        runs.push_back({Colour(def.color), 0, 0, nullptr});
    }
    // Addresses and counts are filled in once both lists are complete. The runs hold only pointers
    // into `points`, so it has to stay unchanged until the renderer is done.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].points = points[i].data();
        runs[i].pointCount = int(points[i].size());
    }
    TR_StitchRunList list{int(runs.size()), int(runs.size()), runs.data()};
    TR_ControlData control;
    TR_Extent extent{0, 0, 1000, 1000, 1000, 1000, 32};
    TR_BitmapDraw bitmap;
    bitmap.outputWidth = bitmap.outputHeight = 500;
    TR_Parameter parameter;
    parameter.control = &control;
    parameter.runs = &list;
    parameter.extent = &extent;
    parameter.bitmap = &bitmap;
    CBitmap rendered;
    // Attaching hands the bitmap to `rendered`, which releases it at the end of the test; a null
    // result fails here before the image is used.
    ASSERT_TRUE(rendered.Attach(TR_RenderToBitmap(&parameter)));
    const QImage picture = BitmapImage(rendered)->convertToFormat(QImage::Format_RGB32);
    int differing = 0, drawn = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            // The mask drops the top byte, which carries no colour in this format.
            differing += (picture.pixel(x, y) & 0xffffff) != (shown.pixel(x, y) & 0xffffff);
            drawn += (shown.pixel(x, y) & 0xffffff) != 0xffffff;
        }
    // Two blank pictures would be equal as well, so a fair share of the 250000 pixels must have
    // been drawn.
    EXPECT_GT(drawn, 20000);
    EXPECT_EQ(differing, 0);
    // The whole list drawn at once gives them too.
    QImage listed(500, 500, QImage::Format_RGB32);
    listed.fill(Qt::white);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreateImageDC(&listed)));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(500, 500);
        // One call for the 40 segments, where the picture above was made with one call and one
        // Graphics object per segment; nothing may depend on that grouping.
        sew.Draw(&dc, 0, 0, 0, colors.Get(), 1, 4.0f, 5, 5, 0, 0);
        dc.DeleteDC();
    }
    int listDiffering = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            listDiffering += (listed.pixel(x, y) & 0xffffff) != (shown.pixel(x, y) & 0xffffff);
    EXPECT_EQ(listDiffering, 0);
}

TEST_F(SewDraw, TheShadedLookWithinABandIsTheWholeDrawingThere) {
    // Threads in and around a band of a zoomed picture, some wide: those passed over as out of
    // sight would have left no pixel in it.
    std::mt19937 random(72);
    std::uniform_int_distribution<int> coordinate(-40, 100);
    for (const float width : {0.0f, 3.0f, 8.0f, 20.0f}) {
        std::vector<SegDef> defs;
        for (int s = 0; s < 60; ++s) {
            SegDef def{S, thread, {}};
            const CPoint from(coordinate(random), coordinate(random));
            // The offsets are divided down to between -5 and 12 units, so these are short threads
            // that mostly lie wholly on one side of an edge. The widest is 20 units or 40 pixels,
            // more than the band's 30 rows, so threads with both ends outside can still reach in.
            def.points = {from, from + CPoint(coordinate(random) / 8, coordinate(random) / 8)};
            defs.push_back(def);
        }
        const CSew sew = List(defs);
        DrawCanvas whole(120, 120, 2), band(120, 120, 2);
        sew.Draw(&whole.dc, 0, 0, 0, colors.Get(), 1, width, 5, 5, 0, 0);
        CRgn clip;
        ASSERT_TRUE(clip.CreateRectRgn(30, 40, 90, 70));
        band.dc.SelectClipRgn(&clip);
        sew.Draw(&band.dc, 0, 0, 0, colors.Get(), 1, width, 5, 5, 0, 0);
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool inside = x >= 30 && x < 90 && y >= 40 && y < 70;
                // Outside the band the pixel has to be plain white, so the test catches drawing
                // beyond the clip as well as threads wrongly passed over.
                differing += band.Pixel(x, y) != (inside ? whole.Pixel(x, y) : RGB(255, 255, 255));
            }
        EXPECT_EQ(differing, 0) << "width " << width;
        EXPECT_FALSE(band.IsBlank()) << "width " << width;
    }
}

TEST_F(SewDraw, TheShadedLookMovedByWholePixelsIsTheLookDrawnWhereItWasMoved) {
    // Threads of two colours at the view's uneven scale of 800 % (250 units over 1080 pixels),
    // drawn with the viewport moved as a scroll moves it; the edges of the squares in which the
    // shaded look is drawn cross the picture.
    std::mt19937 random(721);
    std::uniform_int_distribution<int> start(90, 220), step(-25, 25);
    std::vector<SegDef> defs;
    for (int s = 0; s < 120; ++s) {
        SegDef def{S, s % 2 ? thread : thread + 3, {}};
        CPoint at(start(random), start(random));
        for (int i = 0; i < 4; ++i) {
            def.points.push_back(at);
            at += CPoint(step(random), step(random));
        }
        defs.push_back(def);
    }
    const CSew sew = List(defs);
    const auto draw = [&](DrawCanvas& canvas, CPoint viewport, float width) {
        // The scale is 1080 / 250 = 4.32 pixels a unit, so units rarely fall on whole pixels. With
        // the unmoved origin the canvas shows about units 132 to 188 across and 134 to 190 down,
        // well within the range the starting points are taken from. Only the viewport origin
        // differs between calls.
        canvas.dc.SetWindowOrg(-314, 30);
        canvas.dc.SetWindowExt(250, 250);
        canvas.dc.SetViewportExt(1080, 1080);
        canvas.dc.SetViewportOrg(viewport);
        sew.Draw(&canvas.dc, 0, 0, 0, colors.Get(), 1, width, 5, 5, 0, 0);
    };
    constexpr int side = 240;
    const CPoint origin(-1928, -450), moves[] = {{0, -37}, {-53, 0}, {29, -41}, {-190, -3}, {3, 170}};
    for (const float width : {3.0f, 8.0f}) {
        DrawCanvas here(side, side);
        draw(here, origin, width);
        EXPECT_FALSE(here.IsBlank());
        for (const CPoint& move : moves) {
            DrawCanvas moved(side, side);
            draw(moved, origin + move, width);
            int differing = 0, compared = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // What is at (x, y) after the move was at (x - move.x, y - move.y) before it.
                    // Pixels that come from beyond the first picture have nothing to be compared
                    // with and are skipped.
                    const int hx = x - move.x, hy = y - move.y;
                    if (hx < 0 || hy < 0 || hx >= side || hy >= side)
                        continue;
                    ++compared;
                    differing += moved.Pixel(x, y) != here.Pixel(hx, hy);
                }
            EXPECT_EQ(differing, 0) << "width " << width << ", moved " << move.x << ", " << move.y;
            // Makes sure enough overlap was left to compare. The tightest move, (-190, -3), leaves
            // 50 by 237 or 11850 pixels, against a limit of 7200.
            EXPECT_GT(compared, side * side / 8);
        }
    }
}

TEST_F(SewDraw, ListsDrawFromANeedlePosition) {
    const CSew sew = List({{S, thread, {{20, 20}, {30, 20}}}});
    const COLORREF c = Colour(thread);
    DrawCanvas from(40, 40);
    // This overload takes a needle position, here (4, 4), and with feeds shown draws a feed from
    // there to the first stitch at (20, 20). The stitch alone gives 10 pixels, so a clearly higher
    // count proves the feed. Starting at (20, 20) leaves no distance to cover, and the count falls
    // back to 10.
    sew.Draw(&from.dc, 4, 4, 1, 0, 0, colors.Get(), 0);
    EXPECT_GT(from.Count(c), 10 + 3) << Picture(from.Rows(c));
    EXPECT_TRUE(from.Pixel(4, 4) == c || from.Pixel(5, 5) == c) << "the feed from the needle position";

    DrawCanvas there(40, 40);
    sew.Draw(&there.dc, 20, 20, 1, 0, 0, colors.Get(), 0);
    EXPECT_EQ(there.Count(c), 10);

    DrawCanvas plain(40, 40);
    sew.Draw(&plain.dc, 1, 0, 0, colors.Get(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(plain.Count(c), 10);
}

TEST_F(SewDraw, SatinColumnsAddTheirQuadrilateralsToTheClipRegion) {
    DrawCanvas canvas(40, 40, 2);
    CRgn none;
    none.CreateRectRgn(0, 0, 0, 0);
    // Starts from an empty clip, so the fill below can only show where SetClipRegion has added
    // something. The column covers units 2 to 10, pixels 4 to 20, which makes (19, 19) red and
    // (22, 10) white. The stitch segment would have opened pixels 24 to 36, so (30, 10) must stay
    // white.
    canvas.dc.SelectClipRgn(&none);
    Make({SewSegSatin12, thread, {{2, 2}, {2, 10}, {10, 2}, {10, 10}}}).SetClipRegion(&canvas.dc);
    Make({S, thread, {{12, 2}, {12, 10}, {18, 2}, {18, 10}}}).SetClipRegion(&canvas.dc); // not a column
    canvas.dc.FillSolidRect(0, 0, 20, 20, RGB(255, 0, 0)); // the whole canvas at two pixels a unit
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(19, 19), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(22, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(30, 10), RGB(255, 255, 255));
}

TEST(SewTubular, EveryNeedleInsideTheOctagon) {
    // The octagon is the hoop with 30 units cut off each corner. Near the first corner a point is
    // inside when x + y is at least 30, so (5, 5) lies in the hoop's box but outside the octagon.
    const CPoint octagon[8] = {{30, 0}, {70, 0}, {100, 30}, {100, 70}, {70, 100}, {30, 100}, {0, 70}, {0, 30}};
    const CRect hoop(0, 0, 100, 100);
    const struct {
        const char* name;
        CSew sew;
        // The two overloads differ in one case: the one given only the corners does not object to
        // the list's very first point, so a design starting at (2, 2) passes there and fails with
        // the hoop.
        int withHoop, cornersOnly;
    } cases[] = {
        {"inside", List({{S, 1, {{50, 50}, {60, 40}}}, {F, 1, {{60, 40}, {20, 50}}}}), 1, 1},
        {"a feed through a corner", List({{S, 1, {{50, 50}, {60, 40}}}, {F, 1, {{60, 40}, {5, 5}}}}), 0, 0},
        {"only the very first point outside", List({{S, 1, {{2, 2}, {50, 50}}}}), 0, 1},
        {"outside the hoop box", List({{S, 1, {{50, 50}, {150, 50}}}}), 0, 0},
    };
    for (const auto& c : cases) {
        CRect out;
        EXPECT_EQ(c.sew.ComputeMaskRectForTubular(hoop, 1, octagon, &out), c.withHoop) << c.name;
        EXPECT_EQ(c.sew.ComputeMaskRectForTubular(octagon), c.cornersOnly) << c.name;
    }
}
