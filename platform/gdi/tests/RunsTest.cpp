// Runs of lines and rectangles drawn in one call give the pixels of the same lines and
// rectangles drawn one call each, whatever the mapping, clip, mix mode, pen or row order.
#include "Canvas.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/gdi/dc/internal/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A 32-bit section, stored top-down or bottom-up, in a memory context.
class RunSection {
public:
    RunSection(int width, int height, bool bottomUp) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{40, width, bottomUp ? height : -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0));
        dc.CreateCompatibleDC(nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~RunSection() { dc.SelectObject(m_old); }

    std::vector<DWORD> Pixels() const {
        const auto* bits = static_cast<const DWORD*>(m_bits);
        return std::vector<DWORD>(bits, bits + size_t(m_width) * size_t(m_height));
    }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    void* m_bits = nullptr;
    int m_width, m_height;
};

struct ViewMapping {
    const char* name;
    SIZE windowExt, viewportExt;
    POINT windowOrg, viewportOrg;
};
// Units to pixels as a view shows them: one to one, a design fitted (0.54), zoomed in eight
// times, and both axes turned over.
constexpr ViewMapping viewMappings[] = {
    {"identity", {1, 1}, {1, 1}, {0, 0}, {0, 0}},
    {"fitted", {2000, 2000}, {1080, 1080}, {-30, -20}, {0, 0}},
    {"zoomed", {1, 1}, {8, 8}, {10, 5}, {0, 0}},
    {"turned over", {100, 100}, {-37, -37}, {0, 0}, {60, 40}},
};

enum class RunClip { None, Rect, TwoRects };

void PrepareRun(CDC& dc, const ViewMapping& m, RunClip clip, int rop) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(m.windowExt);
    dc.SetViewportExt(m.viewportExt);
    dc.SetWindowOrg(m.windowOrg);
    dc.SetViewportOrg(m.viewportOrg);
    dc.SetROP2(rop);
    if (clip == RunClip::None)
        return;
    CRgn region;
    region.CreateRectRgn(5, 4, 40, 30);
    if (clip == RunClip::TwoRects) {
        CRgn second;
        second.CreateRectRgn(44, 20, 58, 38);
        region.CombineRgn(&region, &second, RGN_OR);
    }
    dc.SelectClipRgn(&region);
}

// The logical area the picture shows, and points in and far around it: short steps like needle
// lines, with jumps across and out of the picture now and then.
std::vector<POINT> WalkAround(CDC& dc, std::mt19937& random, int count) {
    CRect shown(0, 0, 64, 48);
    dc.DPtoLP(&shown);
    shown.NormalizeRect();
    const int w = std::max<int>(shown.Width(), 4), h = std::max<int>(shown.Height(), 4);
    std::uniform_int_distribution<int> x(shown.left - w, shown.right + w), y(shown.top - h, shown.bottom + h);
    std::uniform_int_distribution<int> stepX(-w / 4 - 1, w / 4 + 1), stepY(-h / 4 - 1, h / 4 + 1);
    std::vector<POINT> points{{x(random), y(random)}};
    for (int i = 1; i < count; ++i) {
        const POINT last = points.back();
        points.push_back(random() % 6 == 0 ? POINT{x(random), y(random)}
                                           : POINT{last.x + stepX(random), last.y + stepY(random)});
    }
    return points;
}

TEST(Runs, PolylinesDrawWhatLineAfterLineDraws) {
    std::mt19937 random(11);
    const struct {
        const char* name;
        int style;
    } pens[] = {{"solid", PS_SOLID}, {"dotted", PS_DOT}};
    for (const ViewMapping& m : viewMappings)
        for (RunClip clip : {RunClip::None, RunClip::Rect, RunClip::TwoRects})
            for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT})
                for (const auto& p : pens)
                    for (bool bottomUp : {false, true}) {
                        const std::string name = std::string(m.name) + " clip " + std::to_string(int(clip)) +
                                                 " rop " + std::to_string(rop) + " " + p.name +
                                                 (bottomUp ? " bottom-up" : "");
                        RunSection run(64, 48, bottomUp), lines(64, 48, bottomUp), once(64, 48, bottomUp),
                            onceLines(64, 48, bottomUp);
                        CPen pen(p.style, 0, RGB(200, 30, 90));
                        for (RunSection* s : {&run, &lines, &once, &onceLines}) {
                            PrepareRun(s->dc, m, clip, rop);
                            s->dc.SelectObject(&pen);
                        }
                        const std::vector<POINT> points = WalkAround(run.dc, random, 40);
                        const POINT after = WalkAround(run.dc, random, 1)[0];
                        // PolylineTo, then a line on: the dash pattern and the pen carry over.
                        run.dc.MoveTo(points[0]);
                        run.dc.PolylineTo(points.data() + 1, int(points.size()) - 1);
                        run.dc.LineTo(after);
                        lines.dc.MoveTo(points[0]);
                        for (size_t i = 1; i < points.size(); ++i)
                            lines.dc.LineTo(points[i]);
                        lines.dc.LineTo(after);
                        EXPECT_EQ(run.Pixels(), lines.Pixels()) << name;
                        EXPECT_EQ(run.dc.GetCurrentPosition(), lines.dc.GetCurrentPosition()) << name;
                        // Polyline starts its own pattern and leaves the pen where it was.
                        once.dc.MoveTo(after);
                        once.dc.Polyline(points.data(), int(points.size()));
                        onceLines.dc.MoveTo(points[0]);
                        for (size_t i = 1; i < points.size(); ++i)
                            onceLines.dc.LineTo(points[i]);
                        EXPECT_EQ(once.Pixels(), onceLines.Pixels()) << name;
                        EXPECT_EQ(once.dc.GetCurrentPosition(), CPoint(after)) << name;
                        for (RunSection* s : {&run, &lines, &once, &onceLines})
                            s->dc.SelectStockObject(BLACK_PEN);
                    }
}

TEST(Runs, PolylinesPassOverOnlyLinesThatShowNothing) {
    // Short lines with their ends a few units either side of the clip's edges, one at a time:
    // a line passed over by its logical ends would lose its pixels if the box it is tested
    // against were a little too small.
    for (const ViewMapping& m : viewMappings)
        for (RunClip clip : {RunClip::None, RunClip::Rect})
            for (bool bottomUp : {false, true}) {
                const std::string name = std::string(m.name) + " clip " + std::to_string(int(clip)) +
                                         (bottomUp ? " bottom-up" : "");
                RunSection run(64, 48, bottomUp), lines(64, 48, bottomUp);
                CPen pen(PS_SOLID, 0, RGB(200, 30, 90));
                for (RunSection* s : {&run, &lines}) {
                    PrepareRun(s->dc, m, clip, R2_COPYPEN);
                    s->dc.SelectObject(&pen);
                }
                CRect edges = clip == RunClip::None ? CRect(0, 0, 64, 48) : CRect(5, 4, 40, 30);
                run.dc.DPtoLP(&edges);
                edges.NormalizeRect();
                std::vector<std::pair<POINT, POINT>> tried;
                for (int d = -4; d <= 4; ++d)
                    for (int e = -4; e <= 4; ++e) {
                        const LONG midX = edges.left + edges.Width() / 2,
                                   midY = edges.top + edges.Height() / 2;
                        for (const LONG x : {edges.left, edges.right})
                            tried.push_back({POINT{x + d, midY}, POINT{x + e, midY + 5}});
                        for (const LONG y : {edges.top, edges.bottom})
                            tried.push_back({POINT{midX, y + d}, POINT{midX + 5, y + e}});
                    }
                for (const auto& [a, b] : tried) {
                    for (RunSection* s : {&run, &lines}) {
                        s->dc.SelectClipRgn(nullptr);
                        s->dc.SetMapMode(MM_TEXT);
                        s->dc.FillSolidRect(0, 0, 64, 48, RGB(255, 255, 255));
                        PrepareRun(s->dc, m, clip, R2_COPYPEN);
                    }
                    // Back and forth: a polyline long enough to be tested line by line.
                    std::vector<POINT> there(40);
                    for (size_t i = 0; i < there.size(); ++i)
                        there[i] = i % 2 ? b : a;
                    run.dc.Polyline(there.data(), int(there.size()));
                    lines.dc.MoveTo(a);
                    for (size_t i = 1; i < there.size(); ++i)
                        lines.dc.LineTo(there[i]);
                    ASSERT_EQ(run.Pixels(), lines.Pixels())
                        << name << " from " << a.x << "," << a.y << " to " << b.x << "," << b.y;
                }
                for (RunSection* s : {&run, &lines})
                    s->dc.SelectStockObject(BLACK_PEN);
            }
}

TEST(Runs, PolylinesLeaveOutTheirLastPixelAndDrawSharedPointsOnce) {
    const POINT corner[] = {{1, 1}, {5, 1}, {5, 3}};
    Canvas copied(7, 5);
    copied.dc.Polyline(corner, 3);
    EXPECT_EQ(copied.Rows(),
              (std::vector<std::string>{".......", ".#####.", ".....#.", ".......", "......."}))
        << Picture(copied.Rows());
    Canvas continued(7, 5);
    continued.dc.MoveTo(corner[0]);
    continued.dc.PolylineTo(corner + 1, 2);
    EXPECT_EQ(continued.Rows(), copied.Rows());
    // Inverted twice, a pixel drawn twice would come back.
    Canvas inverted(7, 5);
    inverted.dc.SetROP2(R2_NOT);
    const POINT back[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}, {1, 1}, {5, 1}};
    inverted.dc.MoveTo(back[0]);
    inverted.dc.PolylineTo(back + 1, 5);
    EXPECT_EQ(inverted.Rows(),
              (std::vector<std::string>{".......", ".....#.", ".#...#.", ".#####.", "......."}))
        << Picture(inverted.Rows());
}

// Plain copied lines are written by a walk of their own; every other mix mode takes the general
// walk whose pixels LinePixels gives. Each line here, alone on a section, must show exactly
// LinePixels' pixels inside the clip, drawn as a polyline and as a single line.
struct CopiedLine {
    POINT from, to;
};

std::string CheckCopiedLine(int width, int height, const RECT* clip, const CopiedLine& line, bool bottomUp) {
    // Bytes rather than bits, compared through pointers: the loop below runs for every pixel of
    // thousands of lines, in a build that inlines nothing.
    std::vector<unsigned char> expected(size_t(width) * size_t(height), 0);
    const RECT area = clip ? *clip : RECT{0, 0, width, height};
    for (const QPoint& p : Raster::LinePixels(line.from.x, line.from.y, line.to.x, line.to.y))
        if (p.x() >= area.left && p.x() < area.right && p.y() >= area.top && p.y() < area.bottom)
            expected[size_t(bottomUp ? height - 1 - p.y() : p.y()) * size_t(width) + size_t(p.x())] = 1;
    CPen pen(PS_SOLID, 0, RGB(200, 30, 90));
    for (const bool polyline : {true, false}) {
        RunSection section(width, height, bottomUp);
        const std::vector<DWORD> blank = section.Pixels();
        if (clip)
            section.dc.IntersectClipRect(clip);
        section.dc.SelectObject(&pen);
        if (polyline) {
            const POINT points[] = {line.from, line.to};
            section.dc.Polyline(points, 2);
        } else {
            section.dc.MoveTo(line.from);
            section.dc.LineTo(line.to);
        }
        section.dc.SelectStockObject(BLACK_PEN);
        const std::vector<DWORD> pixels = section.Pixels();
        const DWORD* drawn = pixels.data();
        const DWORD* white = blank.data();
        const unsigned char* wanted = expected.data();
        for (size_t i = 0; i < pixels.size(); ++i)
            if ((drawn[i] != white[i]) != (wanted[i] != 0)) {
                std::ostringstream out;
                out << (polyline ? "polyline " : "line ") << line.from.x << "," << line.from.y << " -> "
                    << line.to.x << "," << line.to.y << (bottomUp ? " bottom-up" : "") << ": pixel "
                    << i % size_t(width) << "," << i / size_t(width) << " in memory";
                return out.str();
            }
    }
    return {};
}

TEST(Runs, CopiedLinesOfEverySlopeAndLengthDrawTheirOwnPixels) {
    // Every direction and length up to 22 pixels from inside: the line ends, pairs of pixels and
    // the single last one of an odd count.
    for (const bool bottomUp : {false, true})
        for (int dy = -22; dy <= 22; ++dy)
            for (int dx = -22; dx <= 22; ++dx) {
                const CopiedLine line{{23, 24}, {23 + dx, 24 + dy}};
                ASSERT_EQ(CheckCopiedLine(48, 48, nullptr, line, bottomUp), "");
            }
}

TEST(Runs, CopiedLinesCutByTheClipStartWhereTheLineIsInside) {
    // Lines from all around through a clip rectangle and the section's edges: the first pixel
    // drawn is a later pixel of the line, whose row the walk finds from its index.
    const RECT clip{5, 4, 40, 30};
    std::mt19937 random(3);
    std::uniform_int_distribution<int> coordinate(-60, 110);
    for (int trial = 0; trial < 400; ++trial) {
        const CopiedLine line{{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}};
        const bool bottomUp = trial % 2 == 1;
        ASSERT_EQ(CheckCopiedLine(48, 36, trial % 4 < 2 ? &clip : nullptr, line, bottomUp), "");
    }
}

TEST(Runs, LongCopiedLinesDrawTheirOwnPixels) {
    // Lengths about where the walk's slope stops being looked up (1,024 pixels) and where it
    // stops being a fixed-point fraction (32,767), wholly inside and cut by the section, with
    // shallow and steep slopes whose rounding is closest to a tie.
    const CopiedLine inside[] = {
        {{0, 0}, {1023, 37}}, {{1099, 39}, {76, 1}}, {{0, 3}, {1024, 36}}, {{2, 39}, {1027, 0}},
        {{1, 20}, {1098, 21}}, {{1099, 0}, {0, 39}}, {{7, 5}, {1031, 6}}, {{10, 10}, {1034, 10}},
    };
    for (const CopiedLine& line : inside)
        for (const bool bottomUp : {false, true})
            EXPECT_EQ(CheckCopiedLine(1100, 40, nullptr, line, bottomUp), "");
    const RECT clip{3, 2, 45, 30};
    const CopiedLine cut[] = {
        {{-32000, -3}, {767, 40}},   {{-32001, 47}, {766, 0}},    {{-31990, 10}, {777, 11}},
        {{20, -32700}, {27, 67}},    {{40, -32740}, {9, 27}},     {{-40000, -9000}, {60, 30}},
        {{-1000, 3}, {24, 29}},      {{-1001, 28}, {23, 2}},      {{30, -1000}, {1, 24}},
        {{-100000, 7}, {100000, 9}}, {{-70000, -60000}, {70000, 60001}},
    };
    for (const CopiedLine& line : cut)
        for (const bool bottomUp : {false, true}) {
            EXPECT_EQ(CheckCopiedLine(48, 36, nullptr, line, bottomUp), "");
            EXPECT_EQ(CheckCopiedLine(48, 36, &clip, line, bottomUp), "");
        }
}

TEST(Runs, TheLongestFixedSlopeLinesDrawTheirOwnPixels) {
    // Lines of nearly 32,767 pixels with the pixel where a slope two bits less exact would pick
    // the wrong row placed in the section's middle: (length, rise, pixel index, its row).
    const struct {
        int length, rise, index, row;
    } lines[] = {
        {32760, 20818, 26910, 17100},
        {32736, 23596, 28644, 20646},
        {32756, 27234, 24567, 20425},
        {32752, 26008, 26611, 21131},
    };
    for (const auto& l : lines)
        for (const bool bottomUp : {false, true}) {
            const POINT from{24 - l.index, 18 - l.row};
            EXPECT_EQ(CheckCopiedLine(48, 36, nullptr, CopiedLine{from, {from.x + l.length, from.y + l.rise}}, bottomUp),
                      "");
            const POINT down{18 - l.row, 24 - l.index};
            EXPECT_EQ(CheckCopiedLine(36, 48, nullptr, CopiedLine{down, {down.x + l.rise, down.y + l.length}}, bottomUp),
                      "");
        }
}

TEST(Runs, FillRectsFillWhatFillRectFills) {
    std::mt19937 random(5);
    CBrush solid(RGB(20, 160, 40));
    CBrush hatched(HS_DIAGCROSS, RGB(0, 0, 200));
    for (const ViewMapping& m : viewMappings)
        for (RunClip clip : {RunClip::None, RunClip::Rect, RunClip::TwoRects})
            for (CBrush* brush : {&solid, &hatched})
                for (bool bottomUp : {false, true}) {
                    const std::string name = std::string(m.name) + " clip " + std::to_string(int(clip)) +
                                             (brush == &solid ? " solid" : " hatched") +
                                             (bottomUp ? " bottom-up" : "");
                    RunSection batch(64, 48, bottomUp), single(64, 48, bottomUp);
                    for (RunSection* s : {&batch, &single}) {
                        PrepareRun(s->dc, m, clip, R2_XORPEN); // FillRect copies whatever the mix mode
                        s->dc.SetBkMode(TRANSPARENT);
                    }
                    // Marks around needle points, some of them the same, some turned inside out or
                    // empty, and a few large ones.
                    std::vector<RECT> rects;
                    for (const POINT& p : WalkAround(batch.dc, random, 60)) {
                        const int reach = int(random() % 4), kind = int(random() % 10);
                        RECT r{p.x - 1, p.y - 1, p.x + reach, p.y + reach};
                        if (kind == 0)
                            std::swap(r.left, r.right);
                        else if (kind == 1)
                            r.bottom = r.top;
                        else if (kind == 2)
                            r = RECT{p.x - 40, p.y - 30, p.x + 40, p.y + 30};
                        rects.push_back(r);
                        if (kind == 3)
                            rects.push_back(r);
                    }
                    batch.dc.FillRects(rects.data(), int(rects.size()), brush);
                    for (const RECT& r : rects)
                        single.dc.FillRect(&r, brush);
                    EXPECT_EQ(batch.Pixels(), single.Pixels()) << name;
                }
}

TEST(Runs, FillRectsAroundPointsFillWhatFillRectFills) {
    std::mt19937 random(7);
    CBrush solid(RGB(20, 160, 40));
    CBrush hatched(HS_DIAGCROSS, RGB(0, 0, 200));
    // Needle marks of both sizes, turned inside out, empty, large, and off the point.
    const RECT arounds[] = {{-1, -1, 2, 2}, {-1, -1, 1, 1},     {2, 3, -1, -2},
                            {0, -1, 0, 4},  {-40, -30, 40, 30}, {3, 5, 9, 6}};
    for (const ViewMapping& m : viewMappings)
        for (RunClip clip : {RunClip::None, RunClip::Rect, RunClip::TwoRects})
            for (CBrush* brush : {&solid, &hatched})
                for (bool bottomUp : {false, true})
                    for (const RECT& around : arounds) {
                        const std::string name =
                            std::string(m.name) + " clip " + std::to_string(int(clip)) +
                            (brush == &solid ? " solid" : " hatched") + (bottomUp ? " bottom-up" : "") +
                            " around " + std::to_string(around.left) + "," + std::to_string(around.top) +
                            "," + std::to_string(around.right) + "," + std::to_string(around.bottom);
                        RunSection batch(64, 48, bottomUp), single(64, 48, bottomUp);
                        for (RunSection* s : {&batch, &single}) {
                            PrepareRun(s->dc, m, clip, R2_XORPEN);
                            s->dc.SetBkMode(TRANSPARENT);
                        }
                        // Enough points for the mapping's tables to cover them.
                        std::vector<POINT> points = WalkAround(batch.dc, random, 600);
                        points.push_back(points.back()); // the same mark twice
                        if (random() % 2)                // beyond what the mapping's tables hold
                            points.push_back(POINT{points[0].x + 200000, points[0].y - 200000});
                        batch.dc.FillRectsAround(points.data(), int(points.size()), around, brush);
                        for (const POINT& p : points) {
                            const RECT r{p.x + around.left, p.y + around.top, p.x + around.right,
                                         p.y + around.bottom};
                            single.dc.FillRect(&r, brush);
                        }
                        EXPECT_EQ(batch.Pixels(), single.Pixels()) << name;
                    }
}

TEST(Runs, MarksOfOneAndTwoPixelsMeetTheClipEdgesAsFillRectDoes) {
    // Marks written straight into the rows: every size of one or two pixels each way, across
    // each edge and corner of the clip and of the section.
    CBrush brush(RGB(20, 160, 40));
    for (const bool clipped : {false, true})
        for (const bool bottomUp : {false, true}) {
            RunSection batch(24, 20, bottomUp), single(24, 20, bottomUp);
            const RECT clip = clipped ? RECT{5, 4, 17, 13} : RECT{0, 0, 24, 20};
            for (RunSection* s : {&batch, &single})
                if (clipped)
                    s->dc.IntersectClipRect(&clip);
            std::vector<RECT> marks;
            for (const int w : {1, 2})
                for (const int h : {1, 2})
                    for (const int x : {clip.left - 2, clip.left - 1, clip.left, clip.right - 2, clip.right - 1, clip.right})
                        for (const int y : {clip.top - 2, clip.top - 1, clip.top, clip.bottom - 2, clip.bottom - 1, clip.bottom})
                            marks.push_back(RECT{x, y, x + w, y + h});
            // One at a time, so that no mark is hidden under a later one.
            for (const RECT& mark : marks) {
                for (RunSection* s : {&batch, &single})
                    s->dc.FillSolidRect(0, 0, 24, 20, RGB(255, 255, 255));
                batch.dc.FillRects(&mark, 1, &brush);
                single.dc.FillRect(&mark, &brush);
                ASSERT_EQ(batch.Pixels(), single.Pixels())
                    << mark.left << "," << mark.top << " " << mark.right - mark.left << "x" << mark.bottom - mark.top
                    << (clipped ? " clipped" : "") << (bottomUp ? " bottom-up" : "");
            }
        }
}

TEST(Runs, RowsOfEveryShortLengthFillExactlyTheirPixels) {
    // Short runs go as overlapping stores of four pixels: none may reach outside the run.
    for (Raster::Coord a = 0; a < 8; ++a)
        for (Raster::Coord b = a; b < a + 40; ++b) {
            std::vector<std::uint32_t> row(64, 0u), expected(64, 0u);
            Raster::FillRow(row.data(), a, b, 0xff123456u);
            std::fill(expected.begin() + a, expected.begin() + b, 0xff123456u);
            ASSERT_EQ(row, expected) << "[" << a << ", " << b << ")";
        }
}

TEST(Runs, LongRowsFillExactlyTheirPixels) {
    // Long runs go by another store than short ones: from every alignment, at and about the
    // length where they change over, none may reach outside the run.
    const Raster::Coord last = Raster::kStringStorePixels;
    for (const Raster::Coord length : {last - 1, last, last + 1, Raster::Coord(1920), Raster::Coord(4099)})
        for (Raster::Coord a = 0; a < 4; ++a) {
            std::vector<std::uint32_t> row(size_t(length + 8), 0u), expected(size_t(length + 8), 0u);
            Raster::FillRow(row.data(), a, a + length, 0xffc0c0c0u);
            std::fill(expected.begin() + a, expected.begin() + a + length, 0xffc0c0c0u);
            ASSERT_EQ(row, expected) << length << " pixels from " << a;
        }
}

TEST(Runs, PensOfOneLookInAnotherColourDrawInTheirOwn) {
    // Each needle run selects a new pen; one drawn like the last reuses its making, never its
    // colour or width.
    Canvas canvas(8, 4);
    const struct {
        int style, width;
        COLORREF colour;
        int row;
        char expected;
    } pens[] = {
        {PS_SOLID, 0, RGB(255, 0, 0), 0, 'r'},
        {PS_SOLID, 0, RGB(0, 255, 0), 1, 'g'},
        {PS_SOLID, 0, RGB(0, 0, 255), 2, 'b'},
        {PS_DOT, 0, RGB(0, 0, 255), 3, 'b'},
    };
    for (const auto& p : pens) {
        CPen pen(p.style, p.width, p.colour);
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(0, p.row);
        canvas.dc.LineTo(8, p.row);
        canvas.dc.SelectObject(old);
    }
    const std::vector<std::string> rows = canvas.Rows();
    EXPECT_EQ(rows[0], "rrrrrrrr");
    EXPECT_EQ(rows[1], "gggggggg");
    EXPECT_EQ(rows[2], "bbbbbbbb");
    EXPECT_EQ(rows[3], "bbb...bb") << "dotted";
}

} // namespace
