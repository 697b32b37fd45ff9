// The font maker's hand punching where the user waits on it: the repaint of a 50-figure letter in
// point-edit mode (the target's edit-point markers over the figures, one frame is 16 ms), one move
// of a point drag's exclusive-or feedback (erased and drawn again), and the edge click of the
// punch tool over a 2000 x 2000 template (the snapper's path from the rail's end to the click,
// within 100 ms).
#include "shared/letters/FntPunch.h"
#include "shared/letters/LetterServices.h"
#include "shared/letters/OneLetter.h"

#include "geometry/FPoint.h"
#include "makerlibs/snapline/Snapline.h"
#include "makerlibs/snapline/SnaplinePicture.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/qt/QtBridge.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

CAnchorPoints EditBenchRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = a.m_ctrl1.x = a.m_ctrl2.x = p.x;
        a.y = a.m_ctrl1.y = a.m_ctrl2.y = p.y;
        rail.Add(a);
    }
    return rail;
}

struct EditBenchServices : ILetterView, ILetterApplication, ILetterServices {
    void LogicalToDevicePoint(CPoint& p) const override { p = CPoint(p.x * 1200 / 950, p.y * 1200 / 950); }
    void DeviceToLogicalPoint(CPoint& p) const override { p = CPoint(p.x * 950 / 1200, p.y * 950 / 1200); }
    void GetViewZoom(int& h, int& v) const override { h = v = 100; }
    int GetMinimumZoom() const override { return 100; }
    int GetLanguageID() const override { return 1033; }
    CColData* GetColData() override { return nullptr; }
    ILetterView* ViewIfAny() const override { return const_cast<EditBenchServices*>(this); }
    ILetterApplication* ApplicationIfAny() const override { return const_cast<EditBenchServices*>(this); }
};

std::unique_ptr<CFntPunch> EditBenchFigure(int k) {
    const int x = 100 + (k % 25) * 28, y = k < 25 ? 300 : 450;
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigBlock12,
                          EditBenchRail({{x, y}, {x, y + 50}, {x + 5, y + 100}, {x + 2, y + 150}, {x, y + 200}, {x, y + 300}}),
                          EditBenchRail({{x + 20, y}, {x + 20, y + 50}, {x + 25, y + 100}, {x + 22, y + 150}, {x + 20, y + 200},
                                         {x + 20, y + 300}}),
                          CFntPunch::kFontFigureColor));
    auto punch = std::make_unique<CFntPunch>();
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

void EditBenchDC(CDC& dc) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(950, 950);
    dc.SetViewportExt(1200, 1200);
}

void BM_PointEditRepaint(benchmark::State& state) {
    auto services = std::make_shared<EditBenchServices>();
    COneLetter letter;
    letter.SetServices(services);
    for (int k = 0; k < 50; ++k)
        letter.AddFigure(EditBenchFigure(k));
    QImage surface(1200, 1200, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    EditBenchDC(dc);
    CFntObj* target = letter.GetFigures()[10].get();
    CDWordArray selected;
    selected.Add(4);
    for (auto _ : state) {
        dc.FillSolidRect(0, 0, 900, 900, RGB(255, 255, 255));
        for (const auto& figure : letter.GetFigures())
            figure->Draw(&dc, 0);
        target->DrawPoints(&dc, &dc, selected);
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PointEditRepaint)->Unit(benchmark::kMillisecond);

// The drag's feedback: the pressed point's mark and its lines to four neighbours, erased at the
// old place and drawn at the new one in exclusive-or.
void BM_PointDragFeedbackMove(benchmark::State& state) {
    QImage surface(1200, 1200, QImage::Format_RGB32);
    surface.fill(Qt::white);
    CDC dc;
    dc.Attach(CreateImageDC(&surface));
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_NOTXORPEN);
    const CPoint neighbours[4] = {{500, 400}, {540, 400}, {500, 600}, {540, 600}};
    auto draw = [&](CPoint at) {
        for (const CPoint& n : neighbours) {
            dc.MoveTo(n.x, n.y);
            dc.LineTo(at.x, at.y);
        }
        dc.Rectangle(at.x - 4, at.y - 4, at.x + 5, at.y + 5);
    };
    CPoint at(520, 500);
    draw(at);
    int step = 0;
    for (auto _ : state) {
        draw(at);
        ++step;
        at = CPoint(520 + step % 40, 500 - step % 30);
        draw(at);
    }
    dc.DeleteDC();
}
BENCHMARK(BM_PointDragFeedbackMove)->Unit(benchmark::kMicrosecond);

// The edge click: a dark letter stroke on light grain, the snapper loaded once (when the punch
// tool is taken), the path from the rail's end to the click along the stroke's edge.
void BM_PunchEdgeClick(benchmark::State& state) {
    constexpr int side = 2000;
    std::vector<unsigned char> bits(snapline::PictureByteCount(side, side));
    std::uint32_t seed = 11;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int((seed >> 24) % 21) - 10;
            // A slanted stroke 300 pixels wide.
            const double d = std::fabs((x - 1000.0) - 0.3 * (y - 1000.0));
            const int grey = (d < 150 ? 50 : 210) + grain;
            unsigned char* px = &bits[(size_t(y) * side + size_t(x)) * 4];
            px[0] = px[1] = px[2] = (unsigned char)grey;
            px[3] = 255;
        }
    CSnakes snakes;
    snakes.LoadBmpData(bits.data(), side, side, bits.size());
    snakes.SetBezierFitParam(1.0, 0, 0.0, 0);
    const CPoint start(int(850 + 0.3 * (400 - 1000)), 400), end(int(850 + 0.3 * (900 - 1000)), 900);
    CPoint c1, c2;
    snakes.GetInitLine(start, end, c1, c2);
    const std::vector<CPoint> guide{c1, c2};
    for (auto _ : state) {
        CFPoints path;
        benchmark::DoNotOptimize(snakes.Snake(start, end, path, guide, CPoint(-9999999, -9999999)));
    }
}
BENCHMARK(BM_PunchEdgeClick)->Unit(benchmark::kMillisecond);

} // namespace
