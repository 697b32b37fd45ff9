// Crossing resolution: single vertices are nudged just across the line of the segment they cross,
// each vertex at most once per call, until no crossing is left.
#include "geometry/Geocmn.h"

#include <cmath>
#include <vector>

namespace {

// A marked vertex (already nudged) is never chosen again; it counts as this far away.
constexpr double markedDistance = 100000;
constexpr int maxNudges = 1000;

// Tried in this order around the foot point; the last x offset is 0.5 as the stored outlines
// were always made with it.
constexpr double candidateOffsets[8][2] = {{0.51, 0},  {0.51, 0.51},   {0, 0.51},  {-0.51, 0.51},
                                           {-0.51, 0}, {-0.51, -0.51}, {0, -0.51}, {0.5, -0.51}};

struct MarkedVertex {
    CPoint* pt;
    std::vector<char>* marks;
    size_t index;
    bool Marked() const { return (*marks)[index] != 0; }
};

LONGLONG Cross(LONGLONG ux, LONGLONG uy, LONGLONG vx, LONGLONG vy) {
    return ux * vy - uy * vx;
}

// Distance of p from the line a-b, or from a when the line has no direction.
double LineDistance(const CPoint& p, const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    if (dx == 0 && dy == 0)
        return std::hypot(double(p.x) - a.x, double(p.y) - a.y);
    return std::fabs(dy * (double(p.x) - a.x) - dx * (double(p.y) - a.y)) / std::hypot(dx, dy);
}

int Side(const CPoint& e, const CPoint& f, const CPoint& p) {
    const LONGLONG c =
        Cross(LONGLONG(f.x) - e.x, LONGLONG(f.y) - e.y, LONGLONG(p.x) - e.x, LONGLONG(p.y) - e.y);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// Moves one vertex of the crossing segments a-b and c-d across the other segment's line.
bool Nudge(MarkedVertex a, MarkedVertex b, MarkedVertex c, MarkedVertex d) {
    const auto distance = [](const MarkedVertex& v, const MarkedVertex& l1, const MarkedVertex& l2) {
        return v.Marked() ? markedDistance : LineDistance(*v.pt, *l1.pt, *l2.pt);
    };
    const double da = distance(a, c, d), db = distance(b, c, d);
    const double dc = distance(c, a, b), dd = distance(d, a, b);
    const MarkedVertex* p = nullptr; // the vertex to move
    const MarkedVertex* q = nullptr; // its partner on its own segment
    const MarkedVertex* e = nullptr; // the other segment, e to f
    const MarkedVertex* f = nullptr;
    if (da == 0) {
        p = &a, q = &b, e = &c, f = &d;
    } else if (dc == 0) {
        p = &c, q = &d, e = &a, f = &b;
    } else if (db == markedDistance && dd == markedDistance) {
        return false;
    } else if (db <= dd) {
        p = &b, q = &a, e = &c, f = &d;
    } else {
        p = &d, q = &c, e = &a, f = &b;
    }
    const CPoint ep = *e->pt, fp = *f->pt, qp = *q->pt;
    CPoint& moved = *p->pt;
    const double ex = double(fp.x) - ep.x, ey = double(fp.y) - ep.y;
    // A segment that is a single point gives no line to cross: give up rather than divide by 0.
    if (ex == 0 && ey == 0)
        return false;
    if (Cross(LONGLONG(moved.x) - qp.x, LONGLONG(moved.y) - qp.y, LONGLONG(fp.x) - ep.x,
              LONGLONG(fp.y) - ep.y) == 0) {
        const double len = std::hypot(ex, ey);
        moved = CPoint(CEMath::round(fp.x + 0.51 * ex / len), CEMath::round(fp.y + 0.51 * ey / len));
    } else {
        const double t =
            ((double(moved.x) - ep.x) * ex + (double(moved.y) - ep.y) * ey) / (ex * ex + ey * ey);
        const double footX = ep.x + t * ex, footY = ep.y + t * ey;
        const int sideQ = Side(ep, fp, qp);
        bool placed = false;
        for (const auto& o : candidateOffsets) {
            const CPoint candidate(CEMath::round(footX + o[0]), CEMath::round(footY + o[1]));
            if (Side(ep, fp, candidate) * sideQ > 0) {
                moved = candidate;
                placed = true;
                break;
            }
        }
        if (!placed)
            return false;
    }
    (*p->marks)[p->index] = 1;
    return true;
}

// Runs the scan until it finds no crossing (1), or gives up (0). The scan calls back with each
// crossing pair it meets; the callback nudges and tells whether that worked.
template <class Scan> int Resolve(Scan scan) {
    for (int nudges = 0;; ++nudges) {
        int outcome = 0; // 0 no crossing, 1 nudged, -1 failed
        scan([&](MarkedVertex a, MarkedVertex b, MarkedVertex c, MarkedVertex d) {
            outcome = Nudge(a, b, c, d) ? 1 : -1;
        });
        if (outcome == 0)
            return 1;
        if (outcome < 0 || nudges == maxNudges)
            return 0;
    }
}

bool Crossing(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d) {
    const int code = CGeocmn::ChkSegSegCross(a, b, c, d);
    return code == SEG_CROSS || code == SEG_COLLINEAR;
}

} // namespace

int CGeocmn::ResolveSelfCrossing(CPoint* pts, int n) {
    if (n < 4)
        return 1; // no two segments without a shared vertex
    std::vector<char> marks(size_t(n), 0);
    const auto at = [&](int i) { return MarkedVertex{&pts[i], &marks, size_t(i)}; };
    return Resolve([&](auto nudge) {
        for (int j = 0; j <= n - 2; ++j) {
            for (int k = j + 2; k <= n - 1; ++k) {
                if (j == 0 && k == n - 1)
                    continue; // the closing segment meets segment 0 at pts[0]
                const int kn = k == n - 1 ? 0 : k + 1;
                if (Crossing(pts[j], pts[j + 1], pts[k], pts[kn])) {
                    nudge(at(j), at(j + 1), at(k), at(kn));
                    return;
                }
            }
        }
    });
}

int CGeocmn::ResolveMutualCrossing(CPoint* a, int n, CPoint* b, int m, int* crossed) {
    if (crossed)
        *crossed = 0;
    if (n < 1 || m < 1)
        return 1;
    std::vector<char> marksA(size_t(n), 0), marksB(size_t(m), 0);
    return Resolve([&](auto nudge) {
        for (int j = 0; j < n; ++j) {
            const int jn = (j + 1) % n;
            for (int k = 0; k < m; ++k) {
                const int kn = (k + 1) % m;
                if (Crossing(a[j], a[jn], b[k], b[kn])) {
                    if (crossed)
                        *crossed = 1;
                    nudge(MarkedVertex{&a[j], &marksA, size_t(j)}, MarkedVertex{&a[jn], &marksA, size_t(jn)},
                          MarkedVertex{&b[k], &marksB, size_t(k)}, MarkedVertex{&b[kn], &marksB, size_t(kn)});
                    return;
                }
            }
        }
    });
}
