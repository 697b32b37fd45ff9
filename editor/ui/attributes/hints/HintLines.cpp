// Running stitch, zigzag, motif line, E/V, stem and candlewick samples.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "geometry/Units.h"

#include "geometry/AffineTrans.h"
#include "geometry/Points.h"
#include "stitch/lines/CandleWickStitch.h"
#include "stitch/lines/MotifLine.h"
#include "stitch/patterns/TilePat.h"

#include <cmath>
#include <numbers>
#include <string>

namespace SewAttrHints {

using F = SewAttrField;

void FillWhite(HintFigure& fig, const HintInputs& in) {
    fig.Fill(0, 0, in.width, in.height, kHintWhite);
}

// ---- running stitch and zigzag ----

void RunPitch(HintFigure& fig, const HintInputs& in, float pitch) {
    // The scale is 5 pixels to the millimetre, between 10% and 90% of the width: at 300 wide a 2
    // mm pitch sets marks at 30, 40, 50 and so on, up to 260.
    fig.Pen(HintPen::Black);
    const double step = Units::UnitToMm(pitch, in.inch) * 5;
    const int cy = in.height / 2;
    const int x0 = Cut(in.width * 0.1);
    const int x1 = Cut(in.width * 0.9);
    fig.Move(x0, cy);
    fig.Line(x1, cy);
    fig.Pen(HintPen::Entry);
    // The running position stays a double and each mark is rounded from it, so a fractional step
    // does not build up an error along the line.
    double position = x0;
    int x = x0;
    for (int n = 0; n < 100; ++n) {
        fig.Block(x, cy - 1, x + 2, cy + 2);
        position += step;
        x = Round(position);
        // The first mark is drawn before this test. The negated comparison also ends the loop on a
        // NaN pitch, and a step of 0 is ended by the count of 100.
        if (!(position < in.width * 0.9))
            break;
    }
}

void Run(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    RunPitch(fig, in, in.F(F::LineRunPitch));
    if (in.linePaneCode == 2 || in.linePaneCode == 11)
        fig.Text(in.width - 30, in.height / 2 + 10, "x " + std::to_string(in.I(F::LineRunTime)));
}

void Zigzag(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double width = in.F(F::LineZigzagWidth);
    const double density = in.F(F::LineZigzagDensity);
    // Half the stitch width at 5 pixels to the millimetre: the points lie this far above and below
    // the centre line.
    const double a = Units::UnitToMm(width, in.inch) * 2.5;
    // The advance of one stroke, 15 pixels divided by the density per millimetre: 5 per millimetre
    // gives 3 pixels. Density 0 gives infinity, which the finite test below turns away.
    const double d = 15 / Units::PerUnitToPerMm(density, in.inch);
    const double cy = in.height / 2.0;
    double x = in.width * 0.2;
    // A density of 0 gives no advance: only the background.
    if (std::isfinite(d) && d > 0 && std::isfinite(a)) {
        fig.Move(Round(x), Round(cy + a));
        bool upper = true;
        // The count limits the sample to 100 strokes: at 300 wide it runs from 60 to 240, but with
        // an advance of 1 pixel it ends at 160.
        for (int n = 0; x < in.width * 0.8 && n < 100; ++n) {
            x += d;
            fig.Line(Round(x), Round(upper ? cy - a : cy + a));
            upper = !upper;
        }
    }
    fig.Pen(HintPen::Entry);
}

// ---- motif line ----

namespace {
// Polyline 0 of the only piece of a one-piece pattern, or null.
bool HintOnePiecePoly(const CTilePat* pattern, CPoints* poly) {
    // The tests run left to right, so a piece is read only once the pattern is known to have one.
    if (!pattern || pattern->GetSize() != 1 || pattern->GetAt(0).GetPolyNum() < 1)
        return false;
    *poly = pattern->GetAt(0).GetPolyAt(0);
    // An empty polyline counts as a failure, which lets the callers read its first and last points
    // without a check of their own.
    return poly->GetSize() > 0;
}

void HintTransformed(const CAffineTrans* transform, float x, float y, int* ox, int* oy) {
    float tx = x, ty = y;
    if (transform)
        transform->Transform(x, y, &tx, &ty);
    *ox = Round(tx);
    *oy = Round(ty);
}
} // namespace

float MotifLeadWidth(const CTilePat* pattern, float width) {
    CPoints poly;
    if (!HintOnePiecePoly(pattern, &poly))
        return 0;
    CPoint p;
    poly.GetAt(0, &p);
    // Pattern coordinates run over 1024 units per tile, so a first point at 256 in a 40 pixel tile
    // gives 10. Callers move a unit left by this much to put its first point where the previous
    // unit ended.
    return float(p.x) * width / 1024;
}

float MotifSpareWidth(const CTilePat* pattern, float width) {
    CPoints poly;
    if (!HintOnePiecePoly(pattern, &poly))
        return 0;
    CPoint first, last;
    poly.GetAt(0, &first);
    poly.GetAt(poly.GetSize() - 1, &last);
    // The part of the tile width not covered from the first point to the last: with points at 128
    // and 896 the span is 768, so 256 units are spare, or 10 pixels of a 40 pixel tile.
    return float(1024 - (last.x - first.x)) * width / 1024.0f;
}

// nextX and nextY carry the chain from unit to unit: on entry the place the previous unit led to,
// on return the place the next one starts from. Both stay in untransformed coordinates; the
// transform is applied only to the points put into the figure.
void MotifUnit(HintFigure& fig, const CTilePat* pattern, float x, float y, float width, float height,
               float interval, float minPitch, float* nextX, float* nextY, bool first,
               const CAffineTrans* transform) {
    const float sx = width / 1024, sy = height / 1024;
    float startX = 0, endX = *nextX, endY = *nextY;
    int px = 0, py = 0;
    const int pieces = pattern ? int(pattern->GetSize()) : 0;
    if (pieces == 1 && pattern->GetAt(0).GetType() == PolyTypeLine) {
        CPoints poly;
        if (pattern->GetAt(0).GetPolyNum() > 0)
            poly = pattern->GetAt(0).GetPolyAt(0);
        for (int k = 0; k < poly.GetSize(); ++k) {
            CPoint p;
            poly.GetAt(k, &p);
            const float fx = x + float(p.x) * sx, fy = y + float(p.y) * sy;
            HintTransformed(transform, fx, fy, &px, &py);
            if (k == 0) {
                startX = fx;
                if (first) {
                    fig.Move(px, py);
                } else {
                    // Later units are joined to the chain by a line from the handed-over position
                    // to their own first point; the first unit has nothing before it and only
                    // moves.
                    int ex = 0, ey = 0;
                    HintTransformed(transform, *nextX, *nextY, &ex, &ey);
                    fig.Move(ex, ey);
                    fig.Line(px, py);
                }
            } else {
                fig.Line(px, py);
            }
            endX = fx, endY = fy;
        }
        // An empty polyline draws nothing: the run starts from the entry, as for another type.
    } else if (pieces != 1) {
        // A null pattern, or one with no piece or several, is shown as a straight line at half
        // height across the full width.
        int ax = 0, ay = 0;
        HintTransformed(transform, x, y + height / 2, &ax, &ay);
        HintTransformed(transform, x + width, y + height / 2, &px, &py);
        fig.Move(ax, ay);
        fig.Line(px, py);
        startX = x;
        endX = x + width, endY = y + height / 2;
    }
    *nextX = (endX - startX) + interval >= minPitch ? endX + interval : startX + minPitch;
    *nextY = endY;
    // The unit ends with a run to the next start, which lies at least minPitch beyond startX. A
    // unit 3 pixels long with interval 0 and minPitch 5 hands on startX + 5, so narrow patterns
    // still advance.
    HintTransformed(transform, *nextX, *nextY, &px, &py);
    fig.Line(px, py);
}

void StartEndOverlay(HintFigure& fig, int x0, int cy, int width, int step, int v) {
    fig.Pen(v != 0 ? HintPen::Red : HintPen::RedDot);
    int x = x0, y = cy;
    fig.Move(x, y);
    if (v == 1) {
        // step must be above 0, since reaching half the width is the only way out of this loop and
        // the one below. The callers pass a truncated length plus 1, or 9.
        while (x < x0 + width / 2) {
            fig.Box(x, y);
            x += step;
            fig.Line(x, y);
        }
        fig.Box(x, y);
    } else {
        // Walks the same steps without marks, so the run and its arrow end at the same x for each
        // v: from 20 with width 300 and step 11, at 174.
        while (x < x0 + width / 2)
            x += step;
        fig.Line(x, y);
    }
    fig.Pen(HintPen::RedWide);
    // The arrow tip sits 4 pixels left of and below the end of the run; two 8 pixel barbs and a
    // diagonal shaft make it point up and to the right.
    x -= 4, y += 4;
    fig.Move(x, y);
    fig.Line(x - 8, y);
    fig.Move(x, y);
    fig.Line(x, y + 8);
    fig.Move(x, y);
    fig.Line(x - 10, y + 10);
}

void MotifLine(HintFigure& fig, const HintInputs& in, const CTilePat* pattern, float width, float height,
               int hArrange, int vArrange, float offset, float interval, bool tracing) {
    FillWhite(fig, in);
    const bool startEnd = !tracing && in.hintId == 12;
    fig.Pen(startEnd ? HintPen::LightGrey : HintPen::Black);
    const int cy = in.height / 2 + 5;
    // Pixels per millimetre, 5 for each 100 pixels of height, so a 110 pixel window gives 5.5. In
    // inch display unit becomes pixels per inch, while minPitch stays one millimetre.
    const float s = float(in.height) * 5 / 100;
    const float unit = in.inch ? Units::InchesToMmSingle(s) : s;
    const float W = width * unit, H = height * unit, I = interval * unit;
    const float minPitch = s;
    CTilePat A, B;
    const int two =
        CMotifLine::Get2MotifPat(pattern, MotifHArrange(hArrange), MotifVArrange(vArrange), &A, &B);
    float x;
    if (tracing) {
        x = 15;
    } else {
        x = std::fmod(offset * unit, W + I);
        if (x < 0)
            x += W + I;
        x += 20;
    }
    const float yTop = float(cy) - H / 2;
    if (!tracing) {
        // A pattern without a first point gives no height for the lead-in: none is drawn.
        if (A.GetSize() > 0 && A.GetAt(0).GetPolyNum() > 0 && A.GetAt(0).GetPolyAt(0).GetSize() > 0) {
            CPoint p;
            A.GetAt(0).GetPolyAt(0).GetAt(0, &p);
            const int y0 = Round(float(p.y) * H / 1024 + yTop);
            fig.Move(20, y0);
            fig.Line(Round(x), y0);
        }
    }
    float nextX = x, nextY = float(cy);
    // When two is set, odd units use B and even ones A. The test on i inside ends the loop after
    // 102 units if they advance too little to cross the window.
    for (int i = 0; x < float(in.width - 20); ++i) {
        const CTilePat& unitPat = two && (i % 2) ? B : A;
        if (i > 0)
            x -= MotifLeadWidth(&unitPat, W);
        MotifUnit(fig, &unitPat, x, yTop, W, H, I, minPitch, &nextX, &nextY, i == 0, nullptr);
        x = nextX;
        if (i == 101)
            break;
    }
    if (startEnd)
        StartEndOverlay(fig, 20, cy, in.width, Cut(2 * s) + 1, in.I(F::LineMotifStartEnd));
    fig.Pen(HintPen::Entry);
}

// ---- E/V, stem, candlewick ----

void EVStitch(HintFigure& fig, const HintInputs& in, int v) {
    FillWhite(fig, in);
    // The scale is 4 pixels to the millimetre; in inch display the same factor is per inch.
    const double unit = Units::UnitToMm(4, in.inch);
    const double A = in.F(F::LineEVInterval) * unit, B = in.F(F::LineEVStroke) * unit,
                 C = in.F(F::LineEVPitch) * unit;
    // Written as a negated "all above 0" so that NaN is refused too. The return comes before any
    // pen is selected, so no Entry pen has to follow.
    if (!(A > 0 && B > 0 && C > 0))
        return;
    fig.Pen(HintPen::Black);
    const int cy = in.height / 2;
    const int arrange = in.I(F::LineEVArrange);
    fig.Move(20, cy);
    const int tipY = arrange == 0 ? Cut(cy - B) : Cut(cy + B);
    // A pitch far below a pixel cannot run the base line past its teeth: each run is held to the
    // window's width in needle points.
    const int runCap = in.width + 64;
    // Starts ten intervals left of x = 20 so that the sample enters from the left. On the first
    // pass no base run is drawn, as the position is already right of xi; the needle box then moves
    // it to xi.
    for (int i = -10; i <= 99; ++i) {
        fig.Pen(in.hintId == 16 ? HintPen::Red : HintPen::Black);
        const int xi = Cut(20 + i * A);
        // The base run picks up where the last tooth left the position, so the Box and Move calls
        // that close each tooth decide where this run begins.
        double f = fig.Current().x;
        for (int n = 0; f < xi && n < runCap; ++n) {
            fig.Line(Cut(f), cy);
            fig.Box(Cut(f), cy);
            f += C;
        }
        // Closes the remainder that is shorter than a full pitch, so that each tooth starts
        // exactly on its interval.
        if (fig.Current().x < xi)
            fig.Line(xi, cy);
        fig.Box(xi, cy);
        if (xi > in.width)
            break;
        if (v == 0) {
            fig.Pen(in.hintId == 17 ? HintPen::Red : HintPen::Black);
            fig.Line(xi, tipY);
            fig.BoxWide(xi, tipY);
            // BoxWide left the position at the tip; without this move the next base run would be
            // drawn from there.
            fig.Move(xi, cy);
        } else {
            // The V tooth has its tip half a pitch along and returns to the base line one pitch
            // further on. The box at that foot is placed last because it sets the position for the
            // next run.
            fig.Line(Cut(xi + C / 2), tipY);
            fig.Line(Cut(xi + C), cy);
            fig.BoxWide(Cut(xi + C / 2), tipY);
            fig.Box(Cut(xi + C), cy);
        }
    }
    fig.Pen(HintPen::Entry);
    const int id = in.hintId;
    if (!in.beginner && (id == 16 || id == 17 || id == 20)) {
        const int count = id == 17 ? in.I(F::LineEVStrokeTime) : in.I(F::LineEVRunTime);
        // The count goes on the side away from the teeth: below the line for arrange 0, whose tips
        // point up, and above it otherwise.
        fig.Text(in.width - 30, arrange == 0 ? cy + 10 : cy - 25, "x " + std::to_string(count));
    }
}

void Stem(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(in.hintId == 26 ? HintPen::LightGrey : HintPen::Black);
    const double unit = Units::UnitToMm(8, in.inch);
    const double W = in.F(F::LineStemWidth) * unit, S = in.F(F::LineStemSpace) * unit;
    const int cy = in.height / 2;
    if (W > 0 && S > 0) {
        fig.Move(20, cy);
        const int angle = in.I(F::LineStemAngle);
        const double a = angle * std::numbers::pi / 180 - std::numbers::pi / 2;
        // W is measured across the line, so a slanted stroke is longer than W. At 30 degrees with
        // W 16, half is 16, dx is -14 and dy is 8: the stroke still spans 16 pixels in height.
        const double half = angle == 90 ? W / 2 : W / std::cos(a) / 2;
        const int dx = Round(std::sin(a) * half), dy = Round(std::cos(a) * half);
        const int type = in.I(F::LineStemType);
        const int advance = Cut(S);
        bool first = true;
        // Both types repeat every advance + 1 pixels, so the loop moves on even when the space
        // truncates to 0. Type 1 draws a pair one pixel either side of that position: with advance
        // 8, at 19 and 21, then at 28 and 30.
        for (int x = 20; x < in.width - 20;) {
            if (type == 1)
                --x;
            if (first)
                fig.Move(x + dx, cy + dy);
            else
                fig.Line(x + dx, cy + dy);
            first = false;
            fig.Line(x - dx, cy - dy);
            if (type == 1) {
                x += 2;
                fig.Move(x + dx, cy + dy);
                fig.Line(x - dx, cy - dy);
            } else {
                x += 1;
            }
            x += advance;
        }
        if (in.hintId == 26)
            StartEndOverlay(fig, 20, cy, in.width, advance + 1, in.I(F::LineStemStartEnd));
    }
    fig.Pen(HintPen::Entry);
}

void Candlewick(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(in.hintId == 30 ? HintPen::LightGrey : HintPen::Black);
    const int cy = in.height / 2;
    fig.Move(10, cy);
    const double unit = Units::UnitToMm(4, in.inch);
    const double D = in.F(F::LineCandleSize) * unit, G = in.F(F::LineCandleSpace) * unit;
    // A size and space that truncate to no pixels would leave every knot on the first: the
    // sample then shows no knots.
    if (D > 0 && G >= 0 && Cut(G + D) > 0) {
        // Needle points on the rim: the circumference divided by their spacing, the density value
        // taken as tenths of a millimetre at 4 pixels to the millimetre.
        int n = Round(D * std::numbers::pi /
                      (CCandleWickStitch::GetDensity(in.I(F::LineCandleDensity)) * 0.1 * 4));
        // Goes up to the next multiple of 4, even from an exact one: 13 and 12 both become 16.
        // This gives at least 4 points and keeps h even, which the star below relies on to reach
        // each point once.
        n = n + 4 - (n % 4);
        // Knots wider than any window: the star is held to 8192 points.
        n = n > 8192 ? 8192 : n;
        const double theta = 2 * std::numbers::pi / n;
        const double r = D / 2;
        const int h = n / 2;
        const int advance = Cut(G + D);
        for (int x = 10 + Cut(r); x < in.width + 20;) {
            int j = 0;
            for (int i = 0; i < n; ++i) {
                // Jumps almost half way round, alternately forward and back. For n = 16 the points
                // are 9, 2, 11, 4 and so on, ending on 0, the right edge of the knot. j stays
                // below 2n, so one subtraction brings it into range.
                j += i % 2 == 0 ? h + 1 : -(h - 1);
                const int k = j > n - 1 ? j - n : j;
                fig.Line(Round(x + std::cos(k * theta) * r), Round(cy + std::sin(k * theta) * r));
            }
            x += advance;
            // Joins this knot to the right edge of the next one, the angle at which each star
            // ends.
            fig.Line(x + Cut(r), cy);
        }
        if (in.hintId == 30)
            StartEndOverlay(fig, 10, cy, in.width, 9, in.I(F::LineCandleStartEnd));
    }
    fig.Pen(HintPen::Entry);
}

} // namespace SewAttrHints
