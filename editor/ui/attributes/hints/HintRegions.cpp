// Fill, direction, programmable-fill, motif fill and net fill samples.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "geometry/Units.h"

#include "geometry/AffineTrans.h"
#include "geometry/Points.h"
#include "stitch/lines/MotifLine.h"
#include "stitch/patterns/TilePat.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace SewAttrHints {

using F = SewAttrField;

namespace {

// The rotation by (360 - angle) degrees about (cx, cy); the identity for angle 0.
CAffineTrans RegionHintRotation(int angle, float cx, float cy) {
    CAffineTrans m;
    if (angle != 0) {
        // The centre goes to the origin, the turn is made there and the centre is put back; turned
        // without the moves, the sample would swing about the window's corner.
        m.Translate(-cx, -cy);
        m.Rotate(float(360 - angle));
        m.Translate(cx, cy);
    }
    return m;
}

POINT RegionHintPoint(const CAffineTrans& m, double x, double y) {
    float tx = float(x), ty = float(y);
    m.Transform(float(x), float(y), &tx, &ty);
    // Rounded only after the transform, so a turned point is off by no more than the one rounding.
    return POINT{Round(tx), Round(ty)};
}

} // namespace

// ---- fill and direction ----

void FillDensity(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double density = in.F(F::RegionDensity);
    // The advance of one stroke, on the same scale as the zigzag sample: 5 lines per millimetre
    // give 3 pixels, and a density of 0 gives infinity, which is turned away below.
    const double d = 15 / Units::PerUnitToPerMm(density, in.inch);
    // The strokes reach a quarter of the height either side of the centre: at 110 high, cy is 55
    // and q is 27, so they run from 28 to 82.
    const int cy = in.height / 2, q = cy >> 1;
    double x = Cut(0.2 * in.width);
    if (std::isfinite(d) && d > 0) {
        fig.Move(int(x), cy + q);
        bool upper = true;
        for (int n = 0; x < 0.8 * in.width && n < 100; ++n) {
            x += d;
            fig.Line(Round(x), upper ? cy - q : cy + q);
            upper = !upper;
        }
    }
    fig.Pen(HintPen::Entry);
}

void DirectionAngle(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double density = in.F(F::RegionDensity);
    // The spacing is worked out per display unit and then converted as a length. Density 0 gives
    // infinity here and leaves only the background.
    const double d = Units::UnitToMm(15 / density, in.inch);
    const CAffineTrans m =
        RegionHintRotation(in.I(F::RegionDirectionAngle), in.width / 2.0f, in.height / 2.0f);
    const double xa = 0.3 * in.width, xb = 0.7 * in.width;
    double y = 0.2 * in.height;
    if (std::isfinite(d) && d > 0) {
        POINT p = RegionHintPoint(m, xa, y);
        fig.Move(p.x, p.y);
        bool toB = true;
        // Rows are stepped in upright coordinates and each point is turned separately, so the
        // angle changes neither the spacing nor the number of strokes.
        for (int n = 0; y < 0.8 * in.height && n < 100; ++n) {
            y += d;
            p = RegionHintPoint(m, toB ? xb : xa, y);
            fig.Line(p.x, p.y);
            toB = !toB;
        }
    }
    fig.Pen(HintPen::Entry);
}

void DirectionType(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    // The base line is B, and H is both the height of the shape and its outer radius. A 110 pixel
    // window gives B = 100, H = 80 and k = 24, so the inner radius is 56.
    const int T = 20, B = in.height - 10, H = B - T, cx = in.width / 2;
    const int k = Cut(0.3 * H);
    // The box is that of the full circle centred on the base line; the rays through its right and
    // left ends select the upper half, as GDI draws arcs counterclockwise by default.
    fig.Arc(cx - H, T, cx + H, B + H, cx + H, B, cx - H, B);
    fig.Arc(cx - H + k, T + k, cx + H - k, B + H - k, cx + H - k, B, cx - H + k, B);
    fig.Move(cx + H - k, B);
    fig.Line(cx + H, B);
    fig.Move(cx - H + k, B - 1);
    fig.Line(cx - H + k, B);
    fig.Line(cx - H, B);
    fig.Line(cx - H, B - 2);
    if (in.Defined(F::RegionDirectionType)) {
        fig.Move(cx - H, B);
        if (in.I(F::RegionDirectionType) == 0) {
            // Vertical strokes 4 pixels apart, joined into a zigzag. For x from 0 up, x / 4 grows
            // by one on each step, so outer arc and inner edge alternate.
            for (int x = cx - H; x <= cx + H; x += 4) {
                const double dx = x - cx;
                // The height on the arc comes from Pythagoras: with H = 80 and dx = -76 the root
                // of 624 truncates to 24, so the point lies 24 above the base. The strict bounds
                // in the next branch keep the inner root from a negative argument; beyond them the
                // stroke ends on the base line.
                if ((x / 4) % 2 == 0)
                    fig.Line(x, B - Cut(std::sqrt(double(H) * H - dx * dx)));
                else if (cx - H + k < x && x < cx + H - k)
                    fig.Line(x, B - Cut(std::sqrt(double(H - k) * (H - k) - dx * dx)));
                else
                    fig.Line(x, B);
            }
        } else {
            // Other types fan out round the centre: 41 points at 4.5 degree steps from the left
            // end over the top to the right end, alternating between the outer and inner radius.
            for (int i = 0; i <= 40; ++i) {
                const double a = i * std::numbers::pi / 40;
                const double r = i % 2 == 0 ? H : H - k;
                fig.Line(cx - Cut(std::cos(a) * r), B - Cut(std::sin(a) * r));
            }
        }
    }
    fig.Pen(HintPen::Entry);
}

void StepPitch(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const double pitch = in.F(F::RegionFillPitch);
    const double u = Units::UnitToMm(pitch, in.inch) * 5;
    const int frequency = in.I(F::RegionFillFrequency);
    const int x0 = Cut(0.1 * in.width), x1 = Cut(0.9 * in.width);
    const int y0 = Cut(0.2 * in.height), y1 = Cut(0.9 * in.height);
    // A pitch of 0 or less has no advance between the needle points: the rows keep their line
    // and show none. Pitches below a pixel are held to the row's width in points.
    const bool points = std::isfinite(u) && u > 0;
    // Four points for each pixel of the row and a little over: at 300 wide the row is 240 pixels
    // and the cap 968, so steps of a quarter pixel or more still reach the row's end.
    const int rowCap = 4 * (x1 - x0 + 2);
    // y is computed afresh from i, 4 pixels a row, and at most 102 rows are drawn however tall the
    // window.
    for (int i = 0, y = y0; y < y1 && i <= 101; ++i, y = y0 + 4 * i) {
        fig.Move(x0, y);
        fig.Line(x1, y);
        if (!points)
            continue;
        // Each row is shifted by frequency percent of the pitch against the one before, and only
        // the fraction counts. With frequency 25 and a 20 pixel pitch, rows start at 30, 35, 40,
        // 45 and 30 again; floor keeps f from 0 up to 1 for negative values as well.
        const double v = double(i) * frequency / 100;
        const double f = v - std::floor(v);
        for (int n = 0; n < rowCap && x0 + u * f + u * n < x1; ++n) {
            const int x = Round(x0 + u * f + u * n);
            fig.Block(x, y - 1, x + 2, y + 2);
        }
    }
    fig.Pen(HintPen::Entry);
}

void ProgFillTile(HintFigure& fig, const CTilePat* pattern, float left, float top, float right, float bottom,
                  const CAffineTrans* transform) {
    fig.Pen(HintPen::Black);
    // Pattern coordinates of 0 to 1024 are stretched to the given box, separately across and down.
    const float sx = (right - left) / 1024, sy = (bottom - top) / 1024;
    // A null pattern ends the loop at once and draws nothing. Of each line piece only polyline 0
    // is used; pieces of other types are skipped.
    for (INT_PTR p = 0; pattern && p < pattern->GetSize(); ++p) {
        const CPatData& piece = pattern->GetAt(p);
        if (piece.GetType() != PolyTypeLine || piece.GetPolyNum() < 1)
            continue;
        const CPoints poly = piece.GetPolyAt(0);
        std::vector<POINT> points;
        points.reserve(size_t(poly.GetSize()));
        for (int k = 0; k < poly.GetSize(); ++k) {
            CPoint pt;
            poly.GetAt(k, &pt);
            float x = left + float(pt.x) * sx, y = top + float(pt.y) * sy;
            if (transform)
                transform->Transform(&x, &y);
            points.push_back(POINT{Round(x), Round(y)});
        }
        // A move to the first point and lines to the others.
        if (!points.empty()) {
            fig.Move(points[0].x, points[0].y);
            for (size_t k = 1; k < points.size(); ++k)
                fig.Line(points[k].x, points[k].y);
        }
    }
    fig.Pen(HintPen::Entry);
}

void ProgFill(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    const float cx = in.width / 2.0f, cy = in.height / 2.0f + 5;
    const CAffineTrans m = RegionHintRotation(in.I(F::RegionTileDirection), cx, cy);
    // Half the usual scale, because a and b are half a tile: at 110 high s is 2.75, so a 10 mm
    // tile has a = 27.5 and is drawn 55 pixels wide.
    const float s = float(in.height) * 2.5f / 100;
    const float unit = in.inch ? Units::InchesToMmSingle(s) : s;
    const float a = in.F(F::RegionTileWidth) * unit, b = in.F(F::RegionTileHeight) * unit;
    const CTilePat* pattern = &in.Pat(F::RegionTilePat);
    if (in.I(F::RegionTileOffsetDir) == 0) {
        // Row j is moved by j times the offset percentage of the tile width, so the middle row
        // stays put. Eleven rows of eleven tiles are laid out, and the tile with j = 0 and t = 5
        // is centred on (cx, cy), the point the rotation turns about.
        const float shift = 2 * a * float(in.I(F::RegionTileRowOffset)) / 100;
        for (int j = -5; j <= 5; ++j) {
            const float x = cx - a - 10 * a + float(j) * shift, y = cy - b + 2 * b * float(j);
            for (int t = 0; t <= 10; ++t)
                ProgFillTile(fig, pattern, x + 2 * a * float(t), y, x + 2 * a * float(t) + 2 * a, y + 2 * b,
                             &m);
        }
    } else {
        // The same layout by columns: neighbouring columns are displaced vertically by a
        // percentage of the tile height.
        const float shift = 2 * b * float(in.I(F::RegionTileColumnOffset)) / 100;
        for (int j = -5; j <= 5; ++j) {
            const float x = cx - a + 2 * a * float(j), y = cy - b - 10 * b + float(j) * shift;
            for (int t = 0; t <= 10; ++t)
                ProgFillTile(fig, pattern, x, y + 2 * b * float(t), x + 2 * a, y + 2 * b * float(t) + 2 * b,
                             &m);
        }
    }
    fig.Pen(HintPen::Entry);
}

// ---- motif fill ----

namespace {

// The settings of one motif row with its lengths already in window pixels. When two is set, units
// alternate between A and B; otherwise only A is drawn.
struct MotifFillRow {
    CTilePat A, B;
    int two = 0;
    float W = 0, H = 0, HO = 0, VO = 0, HI = 0, VI = 0;
    int hArrange = 0, vArrange = 0;
};

void MotifFillDrawRow(HintFigure& fig, const MotifFillRow& row, float x, float y, float gap, float s,
                      int width, const CAffineTrans& m) {
    int i = 0;
    // Backs up to the left edge or beyond, so that the row enters the window from outside. One
    // step is W less the spare width; vArrange 2 takes twice the spare on even steps and none on
    // odd ones. With W 40 and gap 10 the steps are 30 each, or 20 and 40 in turn.
    while (x > 0) {
        x -= row.W;
        if (row.vArrange == 2)
            x += i % 2 == 0 ? 2 * gap : 0;
        else
            x += gap;
        // The count stops a row whose steps do not move left; it then draws nothing. It is shared
        // with the loop below, so steps back use up units that could be drawn.
        if (++i > 100)
            return;
    }
    bool first = true;
    // The first unit moves straight to its own first point, so this start matters only for a
    // pattern that supplies no end point of its own.
    float nextX = x, nextY = y + row.H / 2;
    while (x < float(width)) {
        // i carries on from the steps back. After as many units forward as were stepped back it is
        // even again, which puts A near the row's starting position.
        const CTilePat& pattern = row.two && i % 2 ? row.B : row.A;
        if (!first)
            x -= MotifLeadWidth(&pattern, row.W);
        MotifUnit(fig, &pattern, x, y, row.W, row.H, row.HI, s, &nextX, &nextY, first, &m);
        first = false;
        x = nextX;
        if (++i > 100)
            return;
    }
}

} // namespace

void MotifFill(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    const float cx = in.width / 2.0f, cy = in.height / 2.0f;
    const CAffineTrans m = RegionHintRotation(in.I(F::RegionMotifDirection), cx, cy);
    const float s = float(in.height) * 5 / 100;
    const float unit = in.inch ? Units::InchesToMmSingle(s) : s;
    MotifFillRow r1, r2;
    // Reads one motif's settings and scales its lengths to pixels, then lets Get2MotifPat fill the
    // two patterns the row alternates.
    auto load = [&](MotifFillRow& r, F pat, F w, F h, F ha, F va, F ho, F vo, F hi, F vi) {
        r.W = in.F(w) * unit, r.H = in.F(h) * unit, r.HO = in.F(ho) * unit, r.VO = in.F(vo) * unit;
        r.HI = in.F(hi) * unit, r.VI = in.F(vi) * unit;
        r.hArrange = in.I(ha), r.vArrange = in.I(va);
        r.two = CMotifLine::Get2MotifPat(&in.Pat(pat), MotifHArrange(r.hArrange), MotifVArrange(r.vArrange),
                                         &r.A, &r.B);
    };
    load(r1, F::RegionMotif1Pat, F::RegionMotif1Width, F::RegionMotif1Height, F::RegionMotif1HArrange,
         F::RegionMotif1VArrange, F::RegionMotif1HOffset, F::RegionMotif1VOffset, F::RegionMotif1HInterval,
         F::RegionMotif1VInterval);
    load(r2, F::RegionMotif2Pat, F::RegionMotif2Width, F::RegionMotif2Height, F::RegionMotif2HArrange,
         F::RegionMotif2VArrange, F::RegionMotif2HOffset, F::RegionMotif2VOffset, F::RegionMotif2HInterval,
         F::RegionMotif2VInterval);
    const float RO = in.F(F::RegionMotifRowOffset) * unit;
    // Each row's vertical pitch at least one millimetre.
    if (s > (r1.H + r2.H) / 2 + r1.VI)
        r1.VI = s - (r1.H + r2.H) / 2;
    // Together the two adjustments keep the sum of both heights and intervals at two millimetres
    // or more, so the remainder taken over the pair's period has a positive divisor.
    if (s > (r1.H + r2.H) / 2 + r2.VI)
        r2.VI = s - (r1.H + r2.H) / 2;
    const bool use1 = in.I(F::RegionMotif1Use) != 0, use2 = in.I(F::RegionMotif2Use) != 0;
    // An unused motif takes over the whole row of the other, so the drawing below can treat both
    // alike. With neither in use, both rows show motif 2. The copies must precede the gaps and
    // offsets, which are computed from the final rows.
    if (!use1)
        r1 = r2;
    if (!use2)
        r2 = r1;
    const float gap1 = MotifSpareWidth(&r1.A, r1.W), gap2 = MotifSpareWidth(&r2.A, r2.W);
    const float o1 = std::fmod(r1.HO, r1.W), o2 = std::fmod(r2.HO, r2.W);
    float phase1 = 0, phase2 = 0;
    if (use1 != use2) {
        const MotifFillRow& r = use1 ? r1 : r2;
        // With a single motif the vertical offset repeats after one row and is brought to 0 or
        // below: with T = 20, an offset of 5 becomes -15. Both rows move by the same amount.
        const float T = r.H + r.VI;
        float v = std::fmod(r.VO, T);
        if (v > 0)
            v -= T;
        phase1 = phase2 = v;
    } else if (use1) {
        // With two motifs the pattern repeats only after both rows, so each offset is reduced over
        // the whole pair and the rows may shift independently.
        const float T = r1.H + r1.VI + r2.H + r2.VI;
        phase1 = std::fmod(r1.VO, T);
        if (phase1 > 0)
            phase1 -= T;
        phase2 = std::fmod(r2.VO, T);
        if (phase2 > 0)
            phase2 -= T;
    }
    const float period = r1.H + r2.H + r1.VI + r2.VI;
    // Two pairs of rows, one period apart. With heights 20 and intervals 5 the tops are at cy -
    // 20, cy + 5, cy + 30 and cy + 55 before the phases, which only move rows up. Each row starts
    // RO further along than the one above.
    for (int r = 0; r <= 1; ++r) {
        MotifFillDrawRow(fig, r1, 2 * RO * float(r) + o1, cy - r1.H + period * float(r) + phase1, gap1, s,
                         in.width, m);
        MotifFillDrawRow(fig, r2, 2 * RO * float(r) + RO + o2, cy + r1.VI + period * float(r) + phase2, gap2,
                         s, in.width, m);
    }
}

void MotifRunPitch(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    RunPitch(fig, in, in.F(F::RegionMotifRunPitch));
}

// ---- net fill ----

namespace {

using NetPoints = std::vector<POINT>;

// A crossing kept in doubles, so it is cut to whole pixels only when a diagonal is drawn.
struct NetCross {
    double x, y;
};

// Finds where the line a-b meets c-d from the signed areas that a and b form with c-d; t is the
// share of the way from a. For a (0, 0), b (10, 0), c (4, -5) and d (4, 5) the areas are -20 and
// -30, so t is 0.4 and x is 4. The lines must not be parallel, or the sum of areas is 0.
NetCross NetFillCrossing(POINT a, POINT b, POINT c, POINT d) {
    const long long s1 = ((long long)(c.x - d.x) * (a.y - d.y) - (long long)(c.y - d.y) * (a.x - d.x)) / 2;
    const long long s2 = ((long long)(c.x - d.x) * (d.y - b.y) - (long long)(c.y - d.y) * (d.x - b.x)) / 2;
    const float t = float(s1) / float(s1 + s2);
    return NetCross{a.x + (b.x - a.x) * double(t), a.y + (b.y - a.y) * double(t)};
}

CAffineTrans NetFillRotation(const RECT& r, int angle) {
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    CAffineTrans m;
    m.Translate(float(-cx), float(-cy));
    m.Rotate(float(angle));
    m.Translate(float(cx), float(cy));
    return m;
}

void NetFillInverse(const CAffineTrans& m, NetPoints& pts) {
    for (POINT& p : pts) {
        // Applies the inverse, so the points turn by the opposite of the angle given to
        // NetFillRotation. The results are whole pixels that replace the originals.
        int x = 0, y = 0;
        m.InverseTransform(int(p.x), int(p.y), &x, &y);
        p = POINT{x, y};
    }
}

void NetFillLines(HintFigure& fig, const NetPoints& a, const NetPoints& b) {
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        fig.Move(a[k].x, a[k].y);
        fig.Line(b[k].x, b[k].y);
    }
}

void NetFillGrid(HintFigure& fig, const RECT& r, NetPoints& L, NetPoints& R, NetPoints& T, NetPoints& B,
                 int u, int angle) {
    // u must be above 0, which NetFill checks first. The lines start on the top and left edges: a
    // 600 by 410 rectangle with u = 20 gives 20 rows and 30 columns.
    const int n = (r.bottom - r.top) / u;
    for (int k = 0; k < n; ++k) {
        L.push_back(POINT{r.left, r.top + k * u});
        R.push_back(POINT{r.right, r.top + k * u});
    }
    const int m = (r.right - r.left) / u;
    for (int k = 0; k < m; ++k) {
        T.push_back(POINT{r.left + k * u, r.top});
        B.push_back(POINT{r.left + k * u, r.bottom});
    }
    // The end points are turned in the caller's vectors, not in copies, because NetFill computes
    // the diagonals from the turned lines afterwards.
    const CAffineTrans rot = NetFillRotation(r, angle);
    NetFillInverse(rot, L);
    NetFillInverse(rot, R);
    NetFillInverse(rot, T);
    NetFillInverse(rot, B);
    NetFillLines(fig, L, R);
    NetFillLines(fig, T, B);
}

void NetFillTriangles(HintFigure& fig, const RECT& r, int u, int angle) {
    const int n = (r.bottom - r.top) / u;
    // The first line is put in before the loop, so L[0] and R[0] exist below even when u is larger
    // than the rectangle's height and n is 0.
    NetPoints L{POINT{r.left, r.top}}, R{POINT{r.right, r.top}};
    for (int k = 1; k < n; ++k) {
        L.push_back(POINT{r.left, r.top + k * u});
        R.push_back(POINT{r.right, r.top + k * u});
    }
    // The level rows are kept before the turns. L and R are then turned by 60 degrees twice,
    // giving the second and third directions of the triangles.
    NetPoints HL = L, HR = R;
    const CAffineTrans rot60 = NetFillRotation(r, 60);
    NetFillInverse(rot60, L);
    NetFillInverse(rot60, R);
    NetPoints SL = L, SR = R;
    const POINT q1 = L[0], q2 = R[0];
    NetFillInverse(rot60, L);
    NetFillInverse(rot60, R);
    NetPoints TL = L, TR = R;
    const POINT q3 = L[0], q4 = R[0];
    const NetCross X = NetFillCrossing(q3, q4, q1, q2);
    // The turned families cross at a height that need not fall on a level row. The rows are
    // shifted by the remainder to the nearest one: with u = 20 and a crossing 47 below the first
    // row, q is 2 and the shift 7, so the row at 40 moves to 47. Without it the three lines would
    // not meet in one point.
    const double dist = std::fabs(X.y - HL[0].y);
    const int q = Round(dist / u);
    const double shift = dist - double(q) * u;
    CAffineTrans down;
    down.Translate(0.0f, float(shift));
    for (NetPoints* pts : {&HL, &HR})
        for (POINT& p : *pts) {
            int x = 0, y = 0;
            down.Transform(int(p.x), int(p.y), &x, &y);
            p = POINT{x, y};
        }
    // The chosen direction is applied to all three families last, since the alignment above relies
    // on one of them still being level.
    const CAffineTrans rot = NetFillRotation(r, angle);
    for (NetPoints* pts : {&SL, &SR, &TL, &TR, &HL, &HR})
        NetFillInverse(rot, *pts);
    NetFillLines(fig, SL, SR);
    NetFillLines(fig, TL, TR);
    NetFillLines(fig, HL, HR);
}

} // namespace

void NetFill(HintFigure& fig, const HintInputs& in, float interval) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    // 4 pixels to the millimetre, rounded to a whole spacing because the lines are counted by
    // integer division.
    const int u = Round(Units::UnitToMm(interval, in.inch) * 4);
    // A spacing of no pixels would divide by zero and lay every line on the first.
    if (u > 0) {
        // The 150 pixels on each side keep the window covered when the net is turned: a 300 by 110
        // window reaches about 160 from its centre, while the rectangle extends at least 205.
        const RECT r{-150, -150, in.width + 150, in.height + 150};
        const int angle = in.I(F::RegionNetFillDirection);
        const int pattern = in.I(F::RegionNetFillPattern);
        if (pattern == 1) {
            NetFillTriangles(fig, r, u, angle);
        } else {
            NetPoints L, R, T, B;
            NetFillGrid(fig, r, L, R, T, B, u, angle);
            if (pattern != 0) {
                // The crossing of row i with column j, taken from the turned end points, so it
                // holds for any direction.
                auto P = [&](size_t i, size_t j) { return NetFillCrossing(L[i], R[i], T[j], B[j]); };
                // A diagonal is one cell long: one that starts more than two cells outside the
                // window lies wholly in what the window clips, and is left out.
                const double margin = 2.0 * u;
                // The outermost rows and columns are left out because the diagonals need a row on
                // either side and the next column. Adding 1 to i instead of subtracting from the
                // size keeps the unsigned comparison right for an empty list.
                for (size_t i = 1; i + 1 < L.size(); ++i)
                    for (size_t j = 1; j + 1 < T.size(); ++j) {
                        const NetCross p = P(i, j);
                        if (p.x < -margin || p.y < -margin || p.x > in.width + margin ||
                            p.y > in.height + margin)
                            continue;
                        // Each crossing sends one diagonal up and one down to the next column, for
                        // example from (5, 5) to (4, 6) and (6, 6), so a cell gets its two
                        // diagonals from its two left corners.
                        const NetCross up = P(i - 1, j + 1), down = P(i + 1, j + 1);
                        fig.Move(Cut(p.x), Cut(p.y));
                        fig.Line(Cut(up.x), Cut(up.y));
                        fig.Move(Cut(p.x), Cut(p.y));
                        fig.Line(Cut(down.x), Cut(down.y));
                    }
            }
        }
    }
    fig.Pen(HintPen::Entry);
}

} // namespace SewAttrHints
