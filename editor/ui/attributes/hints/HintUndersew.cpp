// Undersew and cutwork samples.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include <cmath>

namespace SewAttrHints {

using F = SewAttrField;

namespace {

// Draws the sample pictures for undersew and cutwork into a HintFigure, from the pane's values and
// window size. The line sample lays its zigzag first, the region and punch samples get their
// columns from UndersewColumns, and the undersew then goes on top in the same box drawn in by 5
// pixels. Coordinates are window pixels with y growing downward. The black samples finish by
// selecting the Entry pen, so that later drawing does not inherit theirs.
struct HintBox {
    int left, top, right, bottom;
    void Deflate(int d) { left += d, top += d, right -= d, bottom -= d; }
};

// The stagger phase of row or column i.
double UndersewPhase(int i) {
    // Keeps the fraction of 0.3 i, so neighbouring rows start at 0, 0.3, 0.6, 0.9, 0.2 of a pitch
    // and their needle points do not line up.
    const double v = 0.3 * i;
    return v - std::floor(v);
}

// The top stitching of ids 34 and 35: vertical columns, with needle points inside for the fill
// kinds.
HintBox UndersewColumns(HintFigure& fig, const HintInputs& in, int pitch, bool fillCode) {
    HintBox R{10, 20, in.width - 10, in.height - 10};
    fig.Move(R.left, R.top);
    for (int c = 0, x = R.left; x < R.right; ++c, x = R.left + 5 * c) {
        fig.Mark(x, R.top);
        fig.Mark(x, R.bottom);
        // Even columns run to the bottom and odd ones to the top, then 5 pixels across on that
        // same edge, so the columns form one unbroken path.
        const int edge = c % 2 == 0 ? R.bottom : R.top;
        fig.Line(x, edge);
        if (x + 5 < R.right)
            fig.Line(x + 5, edge);
        // With a pitch of 30 and a top of 20, column 0 has points at 20, 50, 80 and column 1 at
        // 29, 59, 89.
        if (fillCode)
            for (int k = 0; R.top + pitch * (UndersewPhase(c) + k) < R.bottom; ++k)
                fig.Mark(x, Round(R.top + pitch * (UndersewPhase(c) + k)));
    }
    return R;
}

bool UndersewCodeIn(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Crosses the box with two sets of 45 degree rows. P and Q are a row's two ends and walk round the
// box in opposite directions, both by s per row. In pass 1 this keeps P.x + P.y equal to Q.x +
// Q.y, in pass 2 P.x - P.y equal to Q.x - Q.y, which holds the slope. Even rows are sewn from P to
// Q and odd rows back, as one path.
void UndersewDiagonals(HintFigure& fig, const HintBox& R, int s) {
    // Pass 1: rows rising to the right.
    POINT P{R.left, R.top}, Q{R.left, R.top};
    fig.Move(R.left, R.top);
    for (int r = 0; P.y <= R.bottom && Q.x <= R.right; ++r) {
        fig.Mark(P.x, P.y);
        fig.Mark(Q.x, Q.y);
        if (r % 2 == 0) {
            fig.Line(P.x, P.y);
            fig.Line(Q.x, Q.y);
        } else {
            fig.Line(Q.x, Q.y);
            fig.Line(P.x, P.y);
        }
        // The points are counted from where the row, extended past Q, would meet the bottom edge.
        // Their heights therefore depend on the phase alone and not on where the row starts; those
        // not beyond Q.x are skipped.
        double x = Q.x - (R.bottom - Q.y) + 20 * UndersewPhase(r), y = R.bottom - 20 * UndersewPhase(r);
        for (; x < P.x; x += 20, y -= 20)
            if (x > Q.x)
                fig.Mark(Round(x), Round(y));
        if (P.x == R.right) {
            P.y += s;
        } else if (P.x < R.right) {
            P.x += s;
            // A step past the corner carries its excess down the next side. With right = 285 and s
            // = 11, P.x goes from 279 to 290, so P becomes 5 below the top at x = 285.
            if (P.x > R.right) {
                P.y += P.x - R.right;
                P.x = R.right;
                // An odd row ended at P and the next starts there, so the path goes by way of the
                // corner instead of cutting it off. After an even row the needle is at Q, and the
                // same holds for Q's corner below.
                if (r % 2 == 1) {
                    fig.Line(R.right, R.top);
                    fig.Mark(R.right, R.top);
                }
            }
        }
        if (Q.y == R.bottom) {
            Q.x += s;
        } else if (Q.y < R.bottom) {
            Q.y += s;
            if (Q.y > R.bottom) {
                Q.x += Q.y - R.bottom;
                Q.y = R.bottom;
                if (r % 2 == 0) {
                    fig.Line(R.left, R.bottom);
                    fig.Mark(R.left, R.bottom);
                }
            }
        }
    }
    // Pass 2: rows falling to the right.
    P = Q = POINT{R.left, R.bottom};
    // The mirror of pass 1: P climbs the left edge and then follows the top, Q follows the bottom
    // and then climbs the right edge. Points are counted from the top edge.
    fig.Move(R.left, R.bottom);
    for (int r = 0; P.x <= R.right && Q.y >= R.top; ++r) {
        fig.Mark(P.x, P.y);
        fig.Mark(Q.x, Q.y);
        if (r % 2 == 0) {
            fig.Line(P.x, P.y);
            fig.Line(Q.x, Q.y);
        } else {
            fig.Line(Q.x, Q.y);
            fig.Line(P.x, P.y);
        }
        double x = P.x - (P.y - R.top) + 20 * UndersewPhase(r), y = R.top + 20 * UndersewPhase(r);
        for (; x < Q.x; x += 20, y += 20)
            if (x > P.x)
                fig.Mark(Round(x), Round(y));
        if (P.y == R.top) {
            P.x += s;
        } else if (P.y > R.top) {
            P.y -= s;
            if (P.y < R.top) {
                P.x += R.top - P.y;
                P.y = R.top;
                if (r % 2 == 1) {
                    fig.Line(R.left, R.top);
                    fig.Mark(R.left, R.top);
                }
            }
        }
        if (Q.x == R.right) {
            Q.y -= s;
        } else if (Q.x < R.right) {
            Q.x += s;
            if (Q.x > R.right) {
                Q.y -= Q.x - R.right;
                Q.x = R.right;
                if (r % 2 == 0) {
                    fig.Line(R.right, R.bottom);
                    fig.Mark(R.right, R.bottom);
                }
            }
        }
    }
}

} // namespace

void LineUndersew(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    HintBox R{10, 35, in.width - 10, in.height - 25};
    fig.Move(R.left, R.top);
    fig.Mark(R.left, R.top);
    int a = R.left, b = R.left + 4;
    // a and b take turns advancing by 8 from a start 4 apart, so each stroke moves 4 pixels to the
    // right.
    for (int i = 0; a < R.right && b < R.right; ++i) {
        if (i % 2 == 0) {
            fig.Line(b, R.bottom);
            fig.Mark(b, R.bottom);
            a += 8;
        } else {
            fig.Line(a, R.top);
            fig.Mark(a, R.top);
            b += 8;
        }
    }
    if (in.I(F::LineUndersew)) {
        R.Deflate(5);
        fig.Move(R.left, R.top);
        for (int k = 0; k < 3; ++k) {
            // Three runs at the top, middle and bottom of the reduced box: y = 40, 60 and 80 in a
            // window 110 high.
            const int y = Cut(R.top + k * double(R.bottom - R.top) / 2);
            const bool rightward = k % 2 == 0;
            fig.Line(rightward ? R.right : R.left, y);
            if (rightward) {
                fig.Mark(R.right, y);
                for (int x = R.left; x <= R.right; x += 30)
                    fig.Mark(x, y);
            } else {
                fig.Mark(R.left, y);
                for (int x = R.right; x >= R.left; x -= 30)
                    fig.Mark(x, y);
            }
            if (k < 2)
                fig.Line(rightward ? R.right : R.left, Cut(R.top + (k + 1) * double(R.bottom - R.top) / 2));
        }
    }
    fig.Pen(HintPen::Entry);
}

void RegionUndersew(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    HintBox R = UndersewColumns(fig, in, 30, UndersewCodeIn(in.regionPaneCode, {2, 3}));
    if (in.I(F::RegionUndersew)) {
        R.Deflate(5);
        const int density = in.I(F::RegionUndersewDens);
        const int type = in.I(F::RegionUndersewType);
        if (type == 0) {
            const int s = density == 0 ? 7 : density == 1 ? 10 : 13;
            fig.Move(R.left, R.top);
            for (int r = 0, y = R.top; y < R.bottom; ++r, y = R.top + s * r) {
                fig.Mark(R.left, y);
                fig.Mark(R.right, y);
                const int side = r % 2 == 0 ? R.right : R.left;
                fig.Line(side, y);
                // The step to the next row is drawn only if that row is still inside the box, so
                // no loose end hangs below the last one.
                if (y + s < R.bottom)
                    fig.Line(side, y + s);
                for (int k = 0; R.left + 30 * (UndersewPhase(r) + k) < R.right; ++k)
                    fig.Mark(Round(R.left + 30 * (UndersewPhase(r) + k)), y);
            }
        } else if (type == 1) {
            UndersewDiagonals(fig, R, density == 0 ? 11 : density == 1 ? 14 : 17);
        }
    }
    fig.Pen(HintPen::Entry);
}

void PunchUndersew(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    HintBox R = UndersewColumns(fig, in, 20, UndersewCodeIn(in.regionPaneCode, {13, 14, 16, 17}));
    if (in.I(F::RegionUndersew)) {
        R.Deflate(5);
        const int density = in.I(F::RegionUndersewDens);
        const int n = density == 0 ? 7 : density == 2 ? 3 : 5;
        // Types 0 and 2 draw the outline, 1, 2 and 4 the zigzag, 3 and 4 the rows; n is the number
        // of zigzag teeth or of rows.
        const int t = in.I(F::BlockUndersewType);
        if (t == 0 || t == 2) {
            fig.Move(R.left, R.top);
            fig.Line(R.right, R.top);
            fig.Line(R.right, R.bottom);
            fig.Line(R.left, R.bottom);
            fig.Line(R.left, R.top);
            for (int x = R.left; x <= R.right; x += 20) {
                fig.Mark(x, R.top);
                fig.Mark(x, R.bottom);
            }
            for (int y = R.top; y <= R.bottom; y += 20) {
                fig.Mark(R.left, y);
                fig.Mark(R.right, y);
            }
        }
        if (t == 1 || t == 2 || t == 4) {
            const double w = double(R.right - R.left) / n;
            // Sideways advance of a leg for 20 pixels of height. A box 270 by 70 with n = 5 has w
            // = 54 and d = 20 x 27 / 70, about 7.7.
            const double d = 20 * (w / 2) / (R.bottom - R.top);
            // The marks of a leg fall every 20 pixels of its height: no more than that many,
            // whatever d comes to for a flat or narrow window.
            const int legCap = std::abs(R.bottom - R.top) / 20 + 2;
            fig.Move(R.left, R.top);
            double xs = R.left;
            for (int k = 0; k < n; ++k) {
                const double xb = R.left + w / 2 + k * w, xa = R.left + w + k * w;
                fig.Line(Cut(xb), R.bottom);
                double x = xs;
                for (int y = R.top, m = 0; x <= xb && m < legCap; x += d, y += 20, ++m)
                    fig.Mark(Cut(x), y);
                fig.Line(Cut(xa), R.top);
                x = xb;
                for (int y = R.bottom, m = 0; x <= xa && m < legCap; x += d, y -= 20, ++m)
                    fig.Mark(Cut(x), y);
                xs = xa;
            }
        }
        if (t == 3 || t == 4) {
            // Dividing by n - 1 puts the first and last rows on the box edges. n is 3, 5 or 7, so
            // the last row has an even k and the odd branch can join to its next row without a
            // test.
            const double dy = double(R.bottom - R.top) / (n - 1);
            for (int k = 0; k < n; ++k) {
                const int y = Cut(R.top + k * dy);
                const int next = Cut(R.top + (k + 1) * dy);
                fig.Move(R.left, y);
                fig.Line(R.right, y);
                if (k % 2 == 0) {
                    if (k < n - 1)
                        fig.Line(R.right, next);
                    for (int x = R.left; x <= R.right; x += 20)
                        fig.Mark(x, y);
                    fig.Mark(R.right, y);
                } else {
                    fig.Move(R.left, y);
                    fig.Line(R.left, next);
                    for (int x = R.right; x >= R.left; x -= 20)
                        fig.Mark(x, y);
                    fig.Mark(R.left, y);
                }
            }
        }
    }
    fig.Pen(HintPen::Entry);
}

void CutRest(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Pen(HintPen::Black);
    fig.Ellipse(54, 24, 114, 84);
    // The circle is drawn again over the black one, dotted for type 0 and solid for other values.
    fig.Pen(in.I(F::LineCutRestType) == 0 ? HintPen::RedDot : HintPen::Red);
    fig.Ellipse(54, 24, 114, 84);
    fig.Pen(HintPen::Entry);
}

void CutNeedle(HintFigure& fig, const HintInputs& in) {
    FillWhite(fig, in);
    fig.Bitmap(in.I(F::LineCutNeedle) == 0 ? 2176 : 2177);
}

} // namespace SewAttrHints
