// Expanding a figure is what every redraw after an edit waits for. The regions are prepared as
// the row paths of a fill (a run sewn as fill rows), so that the tatami placement, the stamp
// pieces of the programmable fill and the needle-point output are measured together.
#include "bench/stitch/ExpandRun.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include <benchmark/benchmark.h>

namespace {

// A square region of the given side (design units) as rows at the density (rows per 100 units),
// sewn back and forth.
CSewFig RowFigure(int side, int density) {
    const int rows = side * density / 100;
    CPoints points;
    for (int k = 0; k < rows; ++k) {
        const int y = k * side / rows;
        points.Add(k % 2 ? side : 0, y);
        points.Add(k % 2 ? 0 : side, y);
    }
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, points, 103));
    return fig;
}

// 100 x 100 mm at 4.5 rows per millimetre, tatami at pitch 40.
void BM_ExpandTatami(benchmark::State& state) {
    CSewFig fig = RowFigure(1000, 45);
    CExpander2 expander;
    expander.SetUseRunBlock(1);
    Run(state, expander, fig);
}

// A tile of a diamond outline (area) with a cross of lines inside it.
CTilePat TilePattern() {
    CTilePat pattern;
    CArray<CPoints, CPoints&> area;
    CPoints diamond;
    for (const CPoint& p : {CPoint(512, 64), CPoint(960, 512), CPoint(512, 960), CPoint(64, 512)})
        diamond.Add(p);
    area.Add(diamond);
    CPatData areaPiece(PolyTypeArea2, &area, CPoint());
    pattern.Add(areaPiece);
    CArray<CPoints, CPoints&> lines;
    CPoints across, down;
    across.Add(0, 512);
    across.Add(1024, 512);
    down.Add(512, 0);
    down.Add(512, 1024);
    lines.Add(across);
    lines.Add(down);
    CPatData linePiece(PolyTypeLine, &lines, CPoint());
    pattern.Add(linePiece);
    return pattern;
}

// The programmable fill: 5 mm tiles over 200 x 200 mm.
void BM_ExpandProgrammableFill(benchmark::State& state) {
    CSewFig fig = RowFigure(2000, 45);
    const CTilePat pattern = TilePattern();
    CExpander2 expander;
    expander.SetUseRunBlock(1);
    expander.SetUseTile(1);
    expander.SetTilePattern(&pattern);
    expander.SetTileWidth(50);
    expander.SetTileHight(50);
    Run(state, expander, fig);
}

} // namespace

BENCHMARK(BM_ExpandTatami)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandProgrammableFill)->Unit(benchmark::kMillisecond);
