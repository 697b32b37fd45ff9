// Stitch-row samples: pull compensation, feather, piping rows, turning type, half stitch, density
// gradation and the programmable fill's base sewing.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "geometry/Units.h"

#include "stitch/patterns/FeatherPat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SewAttrHints {

using F = SewAttrField;

namespace {

// v reduced by subtracting 1 while it is at least 1.
double RowsFrac(double v) {
    return v >= 1 ? v - std::floor(v) : v;
}

// Columns from left to right at spacing s (growing by 1 at every odd column when growing), with
// needle marks inside when marks; the number of columns drawn.
int RowsColumns(HintFigure& fig, int left, int top, int right, int bottom, int s, bool growing, bool marks) {
    int i = 0;
    fig.Move(left, top);
    for (int x = left; x < right; x += s, ++i) {
        if (growing && i % 2 == 1)
            ++s;
        fig.Mark(x, top);
        fig.Mark(x, bottom);
        const int edge = i % 2 == 1 ? top : bottom;
        fig.Line(x, edge);
        if (x + s < right)
            fig.Line(x + s, edge);
        if (marks)
            for (double y = top + 30 * RowsFrac(i * 0.3); y < bottom; y += 30)
                fig.Mark(x, Round(y));
    }
    return i;
}

} // namespace

void PullComp(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    int L = in.width >> 2, R = 3 * L;
    const int T = in.height >> 2;
    int B = in.height - 10;
    while ((B - T) % 4 != 0)
        ++B;
    fig.Pen(HintPen::Cyan);
    fig.Move(L, T);
    fig.Line(L, B);
    fig.Line(R, B);
    fig.Line(R, T);
    fig.Line(L, T);
    fig.Pen(HintPen::Black);
    const double value = in.F(F::RegionPullCompensation);
    const int c = Round(Units::UnitToTenths(value, in.inch));
    L -= c, R += c;
    fig.Move(L, T);
    for (int n = 0, y = T; y < B && n < 100; ++n) {
        y += 4;
        fig.Line(n % 2 == 0 ? R : L, y);
    }
    fig.Pen(HintPen::Entry);
}

void Feather(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    int x = Cut(in.width * 0.15);
    const int T = Cut(in.height * 0.2), B = in.height - 10;
    fig.Move(x, T);
    const double topLength = in.Mm(F::BlockFeatherTopMaxLen), botLength = in.Mm(F::BlockFeatherBotMaxLen);
    const double topY = in.I(F::BlockFeatherTop) ? T + (B - T) / 20.0 * topLength : T;
    const double botY = in.I(F::BlockFeatherBot) ? B - (B - T) / 20.0 * botLength : B;
    const CFeatherPat& top = in.Feather(F::BlockFeatherTopPat);
    const CFeatherPat& bottom = in.Feather(F::BlockFeatherBotPat);
    const INT_PTR n = std::min(top.GetSize(), bottom.GetSize());
    for (INT_PTR i = 0; i < n; ++i) {
        const int y1 = std::min(Round(topY - (topY - T) * top.GetAt(i) / 100.0), B);
        fig.Line(x, y1);
        x += 3;
        const int y2 = std::max(Round(botY + (B - botY) * bottom.GetAt(i) / 100.0), T);
        fig.Line(x, y2);
        x += 3;
    }
    fig.Pen(HintPen::Entry);
}

void PipingRows(HintFigure& fig, const HintInputs& in, float pitch, float density, int frequency) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double u = Units::UnitToMm(pitch, in.inch) * 5;
    const int p = Round(15 / Units::PerUnitToPerMm(density, in.inch));
    const int x0 = Cut(in.width * 0.1), x1 = Cut(in.width * 0.9);
    const int y0 = Cut(in.height * 0.2), y1 = Cut(in.height * 0.9);
    // A density of 0 puts no distance between the rows, a pitch of 0 none between the points:
    // the rows, or the points, are left out. Points below a pixel apart are held to the row.
    if (std::isfinite(density) && density > 0 && p > 0) {
        const bool points = std::isfinite(u) && u > 0;
        const int rowCap = 4 * (x1 - x0 + 2);
        for (int k = 0, y = y0; y < y1; ++k, y = y0 + k * p) {
            fig.Move(x0, y);
            fig.Line(x1, y);
            const double f = RowsFrac(double((long long)k * frequency) / 100);
            int n = 0;
            for (double x = x0 + u * f; points && x < x1 && n < rowCap; x += u, ++n)
                fig.Block(Round(x), y - 1, Round(x) + 2, y + 2);
            if (k > 100)
                break;
        }
    }
    fig.Pen(HintPen::Entry);
}

void TurningType(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const int left = 10, top = 20, right = in.width - 10;
    int bottom = in.height - 5;
    int i = 0;
    if (in.I(F::RegionFillTurningType) == 1) {
        fig.Move(left, top);
        for (int y = top; y < bottom; y += 10, ++i) {
            fig.Mark(left, y);
            fig.Mark(right, y);
            const int side = i % 2 == 1 ? left : right;
            fig.Line(side, y);
            if (y + 10 < bottom)
                fig.Line(side, y + 10);
            for (double x = left + 30 * RowsFrac(i * 0.3); x < right; x += 30)
                fig.Mark(Round(x), y);
        }
    } else {
        bottom -= 5;
        fig.Move(left, top);
        const double slope = 5.0 / (right - left);
        for (int y = top; y < bottom; y += 10) {
            fig.Mark(left, y);
            fig.Line(right, y + 5);
            fig.Mark(right, y + 5);
            fig.Line(left, y + 10);
            for (double x = left + 30 * RowsFrac(i * 0.3); x < right; x += 30)
                fig.Mark(Round(x), y + Round(slope * (x - left)));
            ++i;
            for (double x = left + 30 * RowsFrac(i * 0.3); x < right; x += 30)
                fig.Mark(Round(x), (y + 10) - Round(slope * (x - left)));
            ++i;
        }
    }
    fig.Pen(HintPen::Entry);
}

void HalfStitch(HintFigure& fig, const HintInputs& in, int value, int defined) {
    FillWhite(fig, in);
    if (!defined)
        return;
    fig.Pen(HintPen::Black);
    const int cx = in.width / 2, by = in.height - 10;
    const int R = in.height - 30;
    fig.Move(cx - R, by);
    for (int i = 0; i <= 40; ++i) {
        int length = i % 2 ? 10 : R;
        if (value != 0 && (i + 1) % 4 == 0)
            length = R / 2;
        const double angle = i * std::numbers::pi / 40;
        fig.Line(cx - Cut(std::cos(angle) * length), by - Cut(std::sin(angle) * length));
    }
    fig.Pen(HintPen::Entry);
}

void DensGradation(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const bool on = in.I(F::RegionGradation) != 0;
    const int code = in.regionPaneCode;
    const bool marks = code == 2 || code == 3 || code == 13 || code == 14 || code == 16 || code == 17;
    RowsColumns(fig, 10, 20, in.width - 10, in.height - 10, on ? 2 : 5, on, marks);
    fig.Pen(HintPen::Entry);
}

void ProgFillBaseSew(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    int left = 10, top = 20, right = in.width - 10, bottom = in.height - 10;
    const int i = RowsColumns(fig, left, top, right, bottom, 5, false, in.I(F::RegionTileBaseSew) != 0);
    left = left + ((i - 24) / 2) * 5;
    top += 10, bottom -= 10;
    right = left + 120;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    fig.Move(left, cy);
    fig.Line(cx, top);
    fig.Line(right, cy);
    fig.Line(cx, bottom);
    fig.Line(left, cy);
    const int n = (cx - left) / 5;
    const double k = double(cy - top) / n;
    for (int x = left, j = 0; x < cx; x += 5, ++j) {
        fig.Mark(x, Round(cy - j * k));
        fig.Mark(x, Round(cy + j * k));
    }
    for (int x = cx, j = 0; x <= right; x += 5, ++j) {
        fig.Mark(x, Round(top + j * k));
        fig.Mark(x, Round(bottom - j * k));
    }
    fig.Pen(HintPen::Entry);
}

} // namespace SewAttrHints
