// Bitmap and shape samples: connection points, sharp corner, cross stitch, concentric circles,
// radial, spiral, running route, stippling and piping direction.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "geometry/Units.h"

#include <cmath>
#include <numbers>
#include <string>

namespace SewAttrHints {

using F = SewAttrField;

void RotatePointAbout(POINT* p, int cx, int cy, double angle) {
    const double x = p->x - cx, y = p->y - cy;
    const double c = std::cos(angle), s = std::sin(angle);
    p->x = Round(x * c + y * s + cx);
    p->y = Round(-x * s + y * c + cy);
}

namespace {
UINT ShapeConnectionBitmap(int value) {
    return value == 1 ? 2165 : value == 2 ? 2166 : 2164;
}
// Pixels per unit of a density's spacing: 10 / density, times 25.4 in inch display; 0 when the
// density gives no spacing.
double ShapeSpacing(const HintInputs& in, double numerator, SewAttrField density) {
    const double s = Units::UnitToMm(numerator / in.F(density), in.inch);
    return std::isfinite(s) && s > 0 ? s : 0;
}
} // namespace

void LineConnection(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Bitmap(ShapeConnectionBitmap(in.I(F::LineConnectionPointType)));
}

void RegionConnection(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Bitmap(ShapeConnectionBitmap(in.I(F::RegionConnectionPointType)));
}

void SharpCorner(HintFigure& fig, const HintInputs& in, bool tracing) {
    FillWhite(fig, in);
    const bool sharp = in.I(F::LineSharpCornerType) != 0;
    fig.Bitmap(tracing ? (sharp ? 549 : 548) : (sharp ? 2163 : 2162));
}

void CrossSize(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    const int cy = in.height * 3 / 5, cx = in.width / 2, d = cy / 10;
    int L = cx - d, R = cx + d, T = cy - d, B = cy + d;
    const double size = in.F(F::RegionCrossSize);
    const int half = Round(Units::UnitToTenths(size, in.inch)) / 2;
    L -= half, T -= half, R += half, B += half;
    fig.Pen(HintPen::BlackDot);
    fig.Move(L, T);
    fig.Line(L, B);
    fig.Line(R, B);
    fig.Line(R, T);
    fig.Line(L, T);
    fig.Pen(HintPen::Black);
    fig.Move(L, T);
    fig.Line(R, B);
    fig.Move(R, T);
    fig.Line(L, B);
    fig.Pen(HintPen::Entry);
}

void CrossTimes(HintFigure& fig, const HintInputs& in) {
    CrossSize(fig, in);
    fig.Text(in.width - 50, in.height / 2 + 10, "x " + std::to_string(in.I(F::RegionCrossTime)));
}

void CircleDensity(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const int cx = in.width / 2, cy = in.height / 2;
    const double s = ShapeSpacing(in, 10, F::RegionCCircleDensity);
    // A density of 0 gives no distance between the circles: only the first is drawn. Spacings
    // below a pixel are held to one circle per pixel of the radius.
    const int cap = cx + 2;
    for (int i = 0, edge = cx - 1; edge > 0 && i <= cap; ++i) {
        const int r = Round(i * s);
        fig.Arc(cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy);
        edge = cx - r;
        if (s == 0)
            break;
    }
    fig.Pen(HintPen::Entry);
}

void RadialDensity(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const int cx = in.width / 2, cy = in.height / 2;
    const double a = ShapeSpacing(in, 0.2, F::RegionRadialDensity);
    // No angular step for a density of 0: no rays. Steps below a thousandth of a turn draw at most
    // that many rays.
    if (a > 0) {
        int n = 0;
        for (double t = 0; t < 2 * std::numbers::pi && n < 6284; t += a, ++n) {
            fig.Move(cx, cy);
            fig.Line(cx + Round(std::cos(t) * 100), cy + Round(std::sin(t) * 100));
        }
    }
    fig.Pen(HintPen::Entry);
}

void SpiralDensity(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double s = ShapeSpacing(in, 10, F::RegionSpiralDensity);
    const int left = 1, top = 1, right = in.width - 1, bottom = in.height - 1;
    const int cy = (top + bottom) / 2;
    fig.Move(left, bottom);
    // A density of 0 gives no distance between the turns: no spiral.
    for (int i = 0; s > 0 && i < 100; ++i) {
        const int a = Round(i * s), b = Round((i + 1) * s);
        fig.Line(right - a, bottom - a > cy ? bottom - a : cy);
        if (bottom - a < cy)
            break;
        const int y = top + a < cy ? top + a : cy;
        fig.Line(right - a, y);
        if (top + a > cy)
            break;
        fig.Line(left + b, y);
        fig.Line(left + b, bottom - b > cy ? bottom - b : cy);
    }
    fig.Pen(HintPen::Entry);
}

void RunningRoute(HintFigure& fig, const HintInputs& in, int routeType) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    int left = 30, top = 20, right = in.width - 30, bottom = in.height;
    fig.Ellipse(left, top, right, bottom);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double w = right - left, h = bottom - top;
    const POINT S{Round(cx - std::sqrt(3.0) * (w / 2) / 2), Round(cy + (h / 2) / 2)};
    const POINT A{Round(cx), top};
    fig.SolidBrush(RGB(255, 0, 0));
    fig.Rect(S.x - 2, S.y - 2, S.x + 3, S.y + 3);
    fig.Rect(A.x - 2, A.y - 2, A.x + 3, A.y + 3);
    fig.EntryBrush();
    const double wing = 30 * std::numbers::pi / 180;
    auto headRight = [&](int x, int y) {
        fig.Pen(HintPen::Red);
        fig.Move(Round(x - 10 * std::cos(wing)), Round(y + 10 * std::sin(wing)));
        fig.Line(x, y);
        fig.Move(Round(x - 10 * std::cos(wing)), Round(y - 10 * std::sin(wing)));
        fig.Line(x, y);
    };
    switch (routeType) {
    case 0: {
        fig.Pen(HintPen::RedDot);
        fig.Move(S.x, S.y);
        fig.Line(A.x, A.y);
        fig.Pen(HintPen::Red);
        const double t = std::atan2(double(A.y - S.y), double(A.x - S.x));
        const double arrow = 0.5235987755982988;
        fig.Move(Round(A.x - 10 * std::cos(arrow - t)), Round(A.y + 10 * std::sin(arrow - t)));
        fig.Line(A.x, A.y);
        fig.Move(Round(A.x - 10 * std::cos(arrow + t)), Round(A.y - 10 * std::sin(arrow + t)));
        fig.Line(A.x, A.y);
        break;
    }
    case 1:
        fig.Pen(HintPen::RedDot);
        fig.Arc(left + 5, top + 5, right - 5, bottom - 5, A.x, A.y, S.x, S.y);
        headRight(A.x, A.y + 5);
        break;
    case 2:
        fig.Pen(HintPen::RedDot);
        fig.Arc(left, top, right, bottom, A.x, A.y, S.x, S.y);
        headRight(A.x, A.y);
        break;
    default:
        break;
    }
    fig.Pen(HintPen::Entry);
}

void StipplingSpace(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const int w = in.width, h = in.height;
    const double k = (in.Mm(F::RegionStipplingSpace) * 30 + 1) / 500;
    fig.Isotropic(w, h, Cut(w * k), Cut(h * k));
    const POINT tile[29] = {
        {0, 0},
        {w / 10, h / 20},
        {3 * w / 20, h / 5},
        {w / 20, 9 * h / 20},
        {0, 6 * h / 10},
        {w / 20, 15 * h / 20},
        {3 * w / 20, 15 * h / 20},
        {w / 5, 7 * h / 10},
        {w / 4, h / 2},
        {3 * w / 10, h / 4},
        {2 * w / 5, h / 5},
        {w / 2, h / 4},
        {w / 2, h / 2},
        {2 * w / 5, 7 * h / 10},
        {2 * w / 5, 9 * h / 10},
        {w / 2, h},
        {3 * w / 5, h},
        {15 * w / 20, 9 * h / 10},
        {17 * w / 20, 4 * h / 5},
        {9 * w / 10, 7 * h / 10},
        {9 * w / 10, 6 * h / 10},
        {4 * w / 5, h / 2},
        {7 * w / 10, 9 * h / 20},
        {13 * w / 20, 3 * h / 10},
        {7 * w / 10, 3 * h / 20},
        {4 * w / 5, 3 * h / 20},
        {9 * w / 10, h / 5},
        {19 * w / 20, h / 20},
        {w, 0},
    };
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j) {
            std::vector<POINT> points(29);
            for (int n = 0; n < 29; ++n)
                points[size_t(n)] = POINT{w * i + tile[n].x, h * j + tile[n].y};
            fig.Polyline(std::move(points));
        }
    fig.EndIsotropic();
    fig.Pen(HintPen::Entry);
}

void PipingDirection(HintFigure& fig, const HintInputs& in, int direction, float density) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const int top = 20, bottom = in.height;
    const int cy = (top + bottom) / 2, cx = in.width / 2;
    const int R = cy - top;
    fig.Ellipse(cx - R, cy - R, cx + R, cy + R);
    const double d = Units::PerUnitToPerMm(density, in.inch);
    // The count of curves grows with the density; a density of 0 or less still gives the two of
    // n = 2, and a huge one is held to the circle's pixels.
    int n = Round(d * 5) + 2;
    if (n > 2 * R + 2)
        n = 2 * R + 2;
    int m = n - n % 2;
    if (m <= 0) {
        fig.Pen(HintPen::Entry);
        return;
    }
    const double step = 2.0 * R / m;
    const double angle = direction * 3.1415926535 / 180;
    for (int k = -m; k <= m; ++k) {
        const int y = cy + Round(step / 2 * k);
        std::vector<POINT> points{{cx - R, cy}, {cx - R, y}, {cx, y},     {cx, y},
                                  {cx, y},      {cx + R, y}, {cx + R, cy}};
        for (POINT& p : points)
            RotatePointAbout(&p, cx, cy, angle);
        fig.Bezier(std::move(points));
    }
    fig.Pen(HintPen::Entry);
}

} // namespace SewAttrHints
