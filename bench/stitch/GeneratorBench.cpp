// The motif generators on the sizes a design meets: a region of 200 x 200 mm filled with 5 mm
// motifs, and a motif line along an outline of 10 m.
#include "stitch/lines/MotifLine.h"
#include "stitch/motiffill/MotifStitch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

void SetPath(tagMFOpenPath* path, std::initializer_list<tagMFPoint> points) {
    path->Resize(UINT(points.size()));
    UINT i = 0;
    for (const tagMFPoint& p : points)
        path->pPoints[i++] = p;
}

// A 200 x 200 mm square with a round hole of 60 mm, rows at 30 degrees, a zigzag motif in a
// 5 mm cell with 1 mm gaps, clipped at the boundary and linked from corner to corner.
void BM_MotifFill200mm(benchmark::State& state) {
    tagInData in;
    SetPath(&in.outline, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
    in.nHoles = 1;
    in.pHoles = new tagMFOpenPath[1];
    const int sides = 64;
    in.pHoles[0].Resize(sides);
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        in.pHoles[0].pPoints[i] =
            tagMFPoint{float(1000 + 300 * std::cos(a)), float(1000 + 300 * std::sin(a))};
    }
    for (int k = 0; k < 2; ++k) {
        in.motif[k].fWidth = 50;
        in.motif[k].fHeight = 50;
        SetPath(&in.motif[k].shape, {{0, 25}, {12, 45}, {25, 5}, {38, 45}, {50, 25}});
        in.fHInterval[k] = 10;
        in.fVInterval[k] = 10;
    }
    in.fAngle = 30;
    in.base = tagMFPoint{1000, 1000};
    in.fRowOffset = 15;
    in.wEnd = 2;
    size_t points = 0;
    for (auto _ : state) {
        CMFOpenPathArray out;
        CreateMotifStitch(&in, &out, 1, 1);
        for (tagMFOpenPath* p : out) {
            points += p->nCount;
            delete p;
        }
    }
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}

// An open wavy outline 10 m long, a vertex every 2 mm, with 5 mm bumps 3 mm high.
void BM_MotifLine10m(benchmark::State& state) {
    CPolylineBufI line;
    double length = 0;
    CPoint prev(0, 0);
    line.AddPoint(prev);
    for (int i = 1; length < 100000; ++i) {
        const CPoint p(i * 19, int(std::lround(400 * std::sin(i * 0.05))));
        length += std::hypot(double(p.x - prev.x), double(p.y - prev.y));
        line.AddPoint(p);
        prev = p;
    }
    CTilePat pattern;
    CPoints poly;
    for (const CPoint& p :
         {CPoint(0, 512), CPoint(256, 900), CPoint(512, 1000), CPoint(768, 900), CPoint(1024, 512)})
        poly.Add(p);
    CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
    pattern.Add(piece);
    size_t points = 0;
    for (auto _ : state) {
        CMotifLine motif;
        CPolylineBufI out;
        motif.MakeMotifPolyline(line, 1, 0, line.m_nCount - 1, &pattern, 50, 30, 0, 10, 20, MotifHAsDrawn,
                                MotifVAsDrawn, &out);
        points += size_t(out.m_nCount);
    }
    state.counters["points/s"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_MotifFill200mm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MotifLine10m)->Unit(benchmark::kMillisecond);
