// Runs of lines and rectangles drawn in one call give the pixels of the same lines and
// rectangles drawn one call each, whatever the mapping, clip, mix mode, pen or row order.
#include "Canvas.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
