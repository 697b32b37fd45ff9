/*
 * Works out handle drags in whole tile units, in two stages that have to agree. CalcScaledRect
 * clamps the drag point to the tile, picks DragSide or CornerTopLeft by the handle and returns an
 * ordered rectangle. ScaleFactors then compares that rectangle with the old one, and recognises a
 * mirrored drag by finding the same clamped point on the edge that should have stayed fixed. A
 * motif's lower limit comes from MotifMinimumRect, where an all-zero rectangle means there is
 * none. Rotation goes through CLine::Rotate, so single points and whole lines turn by one formula.
 */
#include "patternmaker/tools/SelectGeometry.h"

#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace selectgeometry {

namespace {

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. An extent measured backwards, past the fixed
// corner, therefore gets the same size as one measured forwards.
int TruncOf(float v) {
    return int(v);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int NearestAway(double v) {
    return int(v < 0 ? v - 0.5 : v + 0.5);
}

bool AllZero(const CRect& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// One edge of a side handle: the dragged coordinate d against the fixed one f (the old dragged
// edge at od), the tile's range on that axis [lo, hi], the minimum extent F. Without Shift the
// fixed edge stays; with it the opposite edge mirrors the dragged one about the old centre.
void DragSide(int f, int od, int d, int lo, int hi, int F, bool shift, int& outFixed, int& outDragged) {
    // The side of the fixed edge on which the dragged edge used to lie. A flat selection, with od
    // equal to f, counts as the positive side.
    const int normal = od >= f ? 1 : -1;
    if (!shift) {
        const int dir = d == f ? normal : (d > f ? 1 : -1);
        // With f = 100 and F = 15, a drag to 105 becomes 115 and a drag to 95 becomes 85. A drag
        // exactly onto f has no direction of its own and takes the old side.
        if (std::abs(d - f) < F) {
            d = f + dir * F;
            // Pulled across and out of the tile: F from the fixed edge on its own side.
            if (dir != normal && (d < lo || d > hi))
                d = f + normal * F;
        }
        // The dragged edge may now lie on the far side of the fixed one. CalcScaledRect puts the
        // edges in order at its end.
        outFixed = f;
        outDragged = d;
        return;
    }
    // The sum of two opposite edges is twice the centre, so keeping it constant keeps the centre.
    // For edges 100 and 500, a drag to 600 puts the other edge at 600 - 600 = 0.
    const int sum = f + od;
    int other = sum - d;
    if (std::abs(d - other) < F) {
        const int dir = d == other ? normal : (d > other ? 1 : -1);
        // Spreads the minimum about the centre: a sum of 600 with F = 16 gives 308 and 292.
        d = (sum + dir * F) / 2;
        other = sum - d;
    }
    // The pointer is already inside the tile, but its mirror image may not be. With a sum of 600,
    // a drag to 700 asks for -100; that edge is held at 0 and the dragged one comes back to 600.
    if (other < lo || other > hi) {
        other = std::clamp(other, lo, hi);
        d = sum - other;
    }
    outFixed = other;
    outDragged = d;
}

struct Box {
    int l, t, r, b;
};

// Handle 2 (top-left, fixed corner (R, B)); the other corners come here mirrored.
Box CornerTopLeft(const Box& o, const Box& tile, int x, int y, bool shift, int F, const Box* M) {
    const int L = o.l, T = o.t, R = o.r, B = o.b;
    // Both must be positive, as they are divisors below; CalcScaledRect leaves before this call
    // when either is not.
    const int W = R - L, H = B - T;
    const int c = (L + R) / 2, g = (T + B) / 2;
    int left, top, right, bottom;
    // The share of the old width and height the pointer asks for: 1 at the old corner, 0 at the
    // fixed corner, negative beyond it.
    const float u = float(R - x) / float(W), t = float(B - y) / float(H);
    // The smaller share rules both axes. For (100, 100, 500, 300) dragged to (300, 100), u is 0.5
    // and t is 1, so left becomes 300 and top 300 - 100 = 200. Equal shares take the other branch,
    // with the same ratio.
    if (std::fabs(t) > std::fabs(u)) {
        left = x;
        top = B - TruncOf(float(H) * u);
        right = shift ? L + R - x : R;
        bottom = shift ? T + TruncOf(float(H) * u) : B;
        // The derived edge can leave the tile although the pointer cannot, when the pointer has
        // passed the fixed corner on one axis only. The edge is then held at the border and the
        // width worked out again from the height that remains.
        if (top > tile.b || top < tile.t) {
            top = top > tile.b ? tile.b : tile.t;
            if (shift)
                bottom = T + B - top;
            const float w = float(W) * float(bottom - top) / float(H);
            if (!shift) {
                left = right - TruncOf(w);
            } else {
                left = c - TruncOf(w / 2);
                right = c + TruncOf(w / 2);
            }
        }
    } else {
        top = y;
        left = R - TruncOf(float(W) * t);
        bottom = shift ? T + B - y : B;
        right = shift ? L + TruncOf(float(W) * t) : R;
        if (left > tile.r || left < tile.l) {
            left = left > tile.r ? tile.r : tile.l;
            if (shift)
                right = L + R - left;
            const float h = float(H) * float(right - left) / float(W);
            if (!shift) {
                top = bottom - TruncOf(h);
            } else {
                top = g - TruncOf(h / 2);
                bottom = g + TruncOf(h / 2);
            }
        }
    }
    if (shift) {
        // Held in the tile about the centre, keeping the ratio, edge by edge.
        auto holdY = [&](int& edge, int& opposite) {
            if (edge >= tile.t && edge <= tile.b)
                return;
            // Read before the edge moves: the other axis shrinks by newExtent / oldExtent. A zero
            // extent gives no ratio, and the other axis then stays as it is.
            const int oldExtent = bottom - top;
            edge = std::clamp(edge, tile.t, tile.b);
            opposite = T + B - edge;
            const int newExtent = bottom - top;
            if (oldExtent != 0) {
                const float w = float(right - left) * float(newExtent) / float(oldExtent);
                left = c - TruncOf(w / 2);
                right = c + TruncOf(w / 2);
            }
        };
        auto holdX = [&](int& edge, int& opposite) {
            if (edge >= tile.l && edge <= tile.r)
                return;
            const int oldExtent = right - left;
            edge = std::clamp(edge, tile.l, tile.r);
            opposite = L + R - edge;
            const int newExtent = right - left;
            if (oldExtent != 0) {
                const float h = float(bottom - top) * float(newExtent) / float(oldExtent);
                top = g - TruncOf(h / 2);
                bottom = g + TruncOf(h / 2);
            }
        };
        // The horizontal pass starts from the widths that the vertical pass may already have
        // reduced.
        holdY(top, bottom);
        holdY(bottom, top);
        holdX(left, right);
        holdX(right, left);
    }
    // With Shift, F is the half extent: a 400 by 200 selection about (300, 200) with F = 15
    // becomes (270, 185, 330, 215). Without Shift it is the whole extent, on the pointer's side of
    // the fixed corner unless that leaves the tile.
    if (std::abs(bottom - top) < F) {
        if (shift) {
            top = g - F;
            bottom = g + F;
            left = c - TruncOf(float(W) * float(F) / float(H));
            right = c + TruncOf(float(W) * float(F) / float(H));
        } else {
            top = y > B ? bottom + F : bottom - F;
            left = right - TruncOf(float(W) * float(bottom - top) / float(H));
            if (top > tile.b || left > tile.r) {
                top = bottom - F;
                left = right - TruncOf(float(W) * float(F) / float(H));
            }
        }
    }
    // Tested after the height because a tall selection can still be too narrow: 200 by 400 held at
    // height 15 is 7 wide, so the width becomes 15 and the height 30.
    if (std::abs(right - left) < F) {
        if (shift) {
            left = c - F;
            right = c + F;
            const int half = TruncOf(float(H) * float(F) / float(W));
            top = g - half;
            bottom = g + half;
        } else {
            left = x > R ? right + F : right - F;
            top = bottom - TruncOf(float(H) * float(right - left) / float(W));
            if (top > tile.b || left > tile.r) {
                left = right - F;
                top = bottom - TruncOf(float(H) * float(F) / float(W));
            }
        }
    }
    // Comparing widths is enough for a corner drag, as the ratio ties the height to the width. The
    // minimum replaces the whole rectangle.
    if (M && std::abs(right - left) < std::abs(M->r - M->l))
        return *M;
    return {left, top, right, bottom};
}

// Negating swaps the roles of the edges, so 100..500 becomes -500..-100 and l stays the smaller
// one. A second call restores the box.
Box MirrorX(const Box& b) {
    return {-b.r, b.t, -b.l, b.b};
}

Box MirrorY(const Box& b) {
    return {b.l, -b.b, b.r, -b.t};
}

} // namespace

// Handles without a case keep the old selection, though the last steps still widen it if it is
// flat. The result is always in normal edge order.
CRect CalcScaledRect(const ScaleInput& in, int handle, CPoint drag, bool shift, CPoint* dragged) {
    const CRect& tile = in.tile;
    const CRect& s = in.selection;
    // Both borders are valid positions. The clamped point is handed back because ScaleFactors
    // compares it for equality with the edges of the result.
    drag.x = std::clamp<int>(drag.x, tile.left, tile.right);
    drag.y = std::clamp<int>(drag.y, tile.top, tile.bottom);
    if (dragged)
        *dragged = drag;
    const int F = std::max(in.gridStep, 15);
    CRect M = in.motifMinimum;
    // The given minimum is anchored at an edge, but a Shift drag works about the centre, so it is
    // moved there. A minimum of 100..356 in a selection of 100..612 becomes 228..484. Adding w to
    // the left edge keeps an odd width whole.
    if (in.motif && shift && !AllZero(M)) {
        const int cx = (s.left + s.right) / 2, cy = (s.top + s.bottom) / 2;
        const int w = M.Width(), h = M.Height();
        M = CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
    }
    CRect result = s;
    switch (handle) {
    case 3:
        DragSide(s.bottom, s.top, drag.y, tile.top, tile.bottom, F, shift, result.bottom, result.top);
        break;
    case 7:
        DragSide(s.top, s.bottom, drag.y, tile.top, tile.bottom, F, shift, result.top, result.bottom);
        break;
    case 5:
    case 9:
        if (handle == 5)
            DragSide(s.left, s.right, drag.x, tile.left, tile.right, F, shift, result.left, result.right);
        else
            DragSide(s.right, s.left, drag.x, tile.left, tile.right, F, shift, result.right, result.left);
        // The width may be negative here after a drag across the fixed edge, hence the absolute
        // values. The top and bottom handles skip this test since they leave the width alone.
        if (!AllZero(M) && std::abs(result.Width()) < std::abs(M.Width()))
            result = M;
        break;
    case 2:
    case 4:
    case 6:
    case 8: {
        // The right-hand corners are mirrored in x and the lower ones in y, so that CornerTopLeft
        // sees each of them as a top-left corner. Selection, tile, minimum and pointer must all be
        // mirrored together, and the result mirrored back.
        const bool mx = handle == 4 || handle == 6, my = handle == 6 || handle == 8;
        Box o{s.left, s.top, s.right, s.bottom}, t{tile.left, tile.top, tile.right, tile.bottom};
        Box m{M.left, M.top, M.right, M.bottom};
        int x = drag.x, y = drag.y;
        if (mx)
            o = MirrorX(o), t = MirrorX(t), m = MirrorX(m), x = -x;
        if (my)
            o = MirrorY(o), t = MirrorY(t), m = MirrorY(m), y = -y;
        if (o.r - o.l <= 0 || o.b - o.t <= 0)
            break;
        Box b = CornerTopLeft(o, t, x, y, shift, F, AllZero(M) ? nullptr : &m);
        if (my)
            b = MirrorY(b);
        if (mx)
            b = MirrorX(b);
        result = CRect(b.l, b.t, b.r, b.b);
        break;
    }
    default:
        break;
    }
    // Ordering comes first, so that the tests below see sizes that are not negative. A zero extent
    // then grows by one unit on each side.
    result.NormalizeRect();
    if (result.Height() < 2)
        result.top -= 1, result.bottom += 1;
    if (result.Width() < 2)
        result.left -= 1, result.right += 1;
    return result;
}

// The edge opposite the handle stays. For 100..612 and k = 0.5, handle 5 gives 100..356 and handle
// 9 gives 356..612. Handles 3 and 7 do not change the width and get the all-zero rectangle.
CRect MotifMinimumRect(const CRect& s, int handle, double k) {
    const double W = s.Width(), H = s.Height();
    CRect m = s;
    switch (handle) {
    case 2:
        m.left = s.right - NearestAway(W * k), m.top = s.bottom - NearestAway(H * k);
        break;
    case 4:
        m.right = s.left + NearestAway(W * k), m.top = s.bottom - NearestAway(H * k);
        break;
    case 5:
        m.right = s.left + NearestAway(W * k);
        break;
    case 6:
        m.right = s.left + NearestAway(W * k), m.bottom = s.top + NearestAway(H * k);
        break;
    case 8:
        m.left = s.right - NearestAway(W * k), m.bottom = s.top + NearestAway(H * k);
        break;
    case 9:
        m.left = s.right - NearestAway(W * k);
        break;
    default:
        m = CRect(0, 0, 0, 0);
        break;
    }
    return m;
}

ScaleResult ScaleFactors(const CRect& old, const CRect& n, int handle, CPoint drag, bool shift, bool motif,
                         double motifMinScale) {
    ScaleResult r;
    // A flat selection has no extent to divide by and keeps the factor 1 on that axis.
    r.sx = old.Width() == 0 ? 1.0f : float(n.Width()) / float(old.Width());
    r.sy = old.Height() == 0 ? 1.0f : float(n.Height()) / float(old.Height());
    // Cutting to whole units can leave the two factors slightly apart; the larger one serves both
    // axes, so the shape is kept.
    if (IsCornerHandle(handle))
        r.sx = r.sy = std::max(r.sx, r.sy);
    int fx = n.left, fy = n.top;
    switch (handle) {
    case 2:
    case 9:
        fx = n.right, fy = n.bottom;
        break;
    case 3:
    case 4:
        fx = n.left, fy = n.bottom;
        break;
    case 8:
        fx = n.right, fy = n.top;
        break;
    default:
        break;
    }
    // Pulled across the fixed side: N's edges swapped, a mirror about the other edge.
    const auto otherX = [&](int x) { return x == n.left ? n.right : n.left; };
    const auto otherY = [&](int y) { return y == n.top ? n.bottom : n.top; };
    // Ordering the edges hides a crossing, but the pointer then lies on the edge expected to be
    // fixed. Handle 9 of 100..500 dragged to 600 gives 500..600: the pointer equals the right
    // edge, so sx becomes -0.25 and the fixed point moves to 500.
    if (handle == 2 || handle == 4) {
        if (drag.x == fx && drag.y == fy) {
            r.sx = -r.sx, r.sy = -r.sy;
            fx = otherX(fx), fy = otherY(fy);
        }
    } else if (handle == 6 || handle == 8) {
        if (drag.x == fx)
            r.sx = -r.sx, fx = otherX(fx);
        if (drag.y == fy)
            r.sy = -r.sy, fy = otherY(fy);
    } else if (handle == 3 || handle == 7) {
        if (drag.y == fy)
            r.sy = -r.sy, fy = otherY(fy);
    } else if (handle == 5 || handle == 9) {
        if (drag.x == fx)
            r.sx = -r.sx, fx = otherX(fx);
    }
    r.fx = float(fx), r.fy = float(fy);
    // Set last, as the centre replaces whichever edge was chosen above. It is kept in halves: 100
    // and 201 give 150.5.
    if (shift) {
        r.fx = float(n.left + n.right) / 2.0f;
        r.fy = float(n.top + n.bottom) / 2.0f;
    }
    if (motif && r.sx < motifMinScale) {
        // Compared before sx is raised, so a uniform scale stays uniform while a side drag keeps
        // its own sy.
        const bool same = r.sy == r.sx;
        r.sx = float(motifMinScale);
        if (same)
            r.sy = r.sx;
    }
    return r;
}

float RotateAngle(const CRect& s, CPoint point, bool shift) {
    const CPoint c((s.left + s.right) / 2, (s.top + s.bottom) / 2);
    CPoint ref(c.x, s.top);
    // A flat selection would put the reference point on the centre and leave no direction to
    // measure from, so the point is moved 20 units above the top.
    if (c.y - s.top < 20)
        ref.y = s.top - 20;
    float angle = CGeocmn::Angle(c, ref, point);
    // Adding half a step before cutting picks the nearest multiple of 15: 87.1 + 7.5 = 94.6, which
    // holds six whole steps and gives 90.
    if (shift)
        angle = 15.0f * float(TruncOf((angle + 7.5f) / 15.0f));
    return angle;
}

CPoint RotatePoint(CPoint p, float degrees, CPoint c) {
    CLine one;
    one.m_Points.Add(p);
    one.Rotate(degrees, c.x, c.y);
    CPoint q;
    one.m_Points.GetAt(0, &q);
    return q;
}

bool RotationFits(const CObList& lines, float angle, CPoint centre, const CRect& tile) {
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        // A copy is turned, so the lines of the selection stay as they are. Points exactly on the
        // border still fit, and an empty list fits at any angle.
        CLine turned(*static_cast<const CLine*>(lines.GetNext(pos)));
        turned.Rotate(angle, centre.x, centre.y);
        for (int i = 0; i < turned.m_Points.GetSize(); ++i) {
            CPoint q;
            turned.m_Points.GetAt(i, &q);
            if (q.x < tile.left || q.x > tile.right || q.y < tile.top || q.y > tile.bottom)
                return false;
        }
    }
    return true;
}

CRect FitPictureIntoTile(const CRect& tile, int width, int height) {
    if (width <= 0 || height <= 0)
        return CRect(0, 0, 0, 0);
    const float sx = float(tile.Width()) / float(width), sy = float(tile.Height()) / float(height);
    // The smaller scale decides, so the picture touches two borders and is centred between the
    // others. 2000 by 1000 in a 1024 tile scales by 0.512 to a height of 512, placed from 256 to
    // 768. The touching sides use the tile's own edges and cannot be off by rounding.
    if (sy <= sx) {
        const int w = NearestAway(double(float(width) * sy));
        const int x = tile.left + (tile.Width() - w) / 2;
        return CRect(x, tile.top, x + w, tile.bottom);
    }
    const int h = NearestAway(double(float(height) * sx));
    const int y = tile.top + (tile.Height() - h) / 2;
    return CRect(tile.left, y, tile.right, y + h);
}

} // namespace selectgeometry
