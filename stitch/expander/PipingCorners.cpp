// The clean-up of dense piping: many lines pack their needle points into the block's corners and
// the turns between lines. Points near a corner go (set back toward a neighbour where there is
// room), sharp turns are marked, and in passes every marked point too near another point is pulled
// toward its neighbours or removed, the marks spreading to what was changed.
#include "stitch/expander/internal/Piping.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <vector>

namespace {

constexpr float minNear = 2.0f, maxNear = 5.0f;
// The set-back fractions, used in turn at the corners of each end.
constexpr float setBack[] = {0.1f, 0.3f, 0.5f, 0.3f};
// A turn this sharp or sharper is marked.
constexpr float sharpTurnDegrees = 30.0f;
// The share of the way to its neighbours' middle by which a crowded point moves.
constexpr double pullShare = 0.3;
// Only pitches above this leave room to pull a point instead of removing it.
constexpr float pullPitch = 10.0f;

// (1 - f) a + f b.
CFPoint Lerp(const CFPoint& a, const CFPoint& b, double f) {
    return CFPoint(float((1 - f) * a.x + f * b.x), float((1 - f) * a.y + f * b.y));
}

struct Cleaner {
    CFPoints& points;
    std::vector<int> marks;
    float pitch;
    double near;
    int pass = 0;
    int removed = 0;

    int Count() const { return int(points.GetSize()); }

    void RemoveAt(int i) {
        points.RemoveAt(i);
        marks.erase(marks.begin() + i);
    }

    // The corner phase: points near the corners, and sharp turns.
    void Corners(const CFPoint& f0, const CFPoint& f1, const CFPoint& g0, const CFPoint& g1) {
        const CFPoint* corners[] = {&f0, &f1, &g0, &g1};
        int turn[2] = {0, 0}; // F0 and G0 share one, F1 and G1 the other
        bool waiting = true;
        for (int i = 1; i < Count() - 2; ++i) {
            const CFPoint cur = points[i];
            if (waiting) {
                if (!(cur == f1 || cur == f0))
                    continue;
                waiting = false;
            }
            const CFPoint prev = points[i - 1], next = points[i + 1];
            int x = -1;
            for (int c = 0; c < 4 && x < 0; ++c)
                if (Distance(cur, *corners[c]) < near)
                    x = c;
            if (x >= 0) {
                RemoveAt(i);
                const double dp = Distance(cur, prev), dn = Distance(cur, next);
                if (Distance(*corners[x], prev) > pitch / 2) {
                    int& counter = turn[x % 2];
                    const float frac = setBack[counter];
                    counter = (counter + 1) % 4;
                    points.InsertAt(i, dn > dp ? Lerp(cur, prev, frac) : Lerp(cur, next, frac));
                    marks.insert(marks.begin() + i, 1);
                } else if (dn > dp) {
                    marks[size_t(i) - 1] = 1;
                } else {
                    marks[size_t(i)] = 1;
                }
                continue;
            }
            float a = CGeocmn::Angle(cur.x, cur.y, prev.x, prev.y, next.x, next.y);
            if (a > 180)
                a = 360 - a;
            if (a <= sharpTurnDegrees)
                marks[size_t(i)] = 1;
        }
    }

    bool Marked(int k) const { return marks[size_t(k)] >= 1 && marks[size_t(k)] <= pass; }

    // Point k is too near another: pulled toward its neighbours' middle, or removed. 1 when removed.
    int NearRule(int k) {
        const CFPoint prev = points[k - 1], next = points[k + 1], cur = points[k];
        const double dp = Distance(cur, prev), dn = Distance(cur, next), dpn = Distance(next, prev);
        if (dpn < pitch / 2 && dp > pitch / 3 && dn > pitch / 3 && pitch > pullPitch) {
            const CFPoint middle = Lerp(prev, next, 0.5);
            points[k] = Lerp(middle, cur, 1 - pullShare);
            marks[size_t(k)] = pass + 1;
            return 0;
        }
        RemoveAt(k);
        ++removed;
        if (dn <= dp)
            marks[size_t(k)] = pass + 1;
        else
            marks[size_t(k) - 1] = pass + 1;
        return 1;
    }

    // Whether k may be taken by the near rule: it needs a neighbour either side.
    bool Inner(int k) const { return k >= 1 && k + 1 < Count(); }

    void Passes() {
        int firstMark = Count();
        for (int k = 1; k < Count(); ++k) {
            if (marks[size_t(k)] == 1) {
                firstMark = k;
                break;
            }
        }
        do {
            ++pass;
            removed = 0;
            for (int k = CEMath::round(Count() / 2.0); k > firstMark; --k) {
                if (!Inner(k) || !Marked(k))
                    continue;
                for (int q = k + 1; q < CEMath::round(2.0 * Count() / 3) && q < Count(); ++q) {
                    if (Distance(points[k], points[q]) < near) {
                        if (NearRule(k))
                            --k;
                        break;
                    }
                }
            }
            int lastMark = -1;
            for (int k = Count() - 2; k >= 0; --k) {
                if (marks[size_t(k)] == 1) {
                    lastMark = k;
                    break;
                }
            }
            for (int k = CEMath::round(Count() / 2.0); k < lastMark && k > 0; ++k) {
                if (!Inner(k) || !Marked(k))
                    continue;
                for (int q = k - 1; q > CEMath::round(Count() / 3.0); --q) {
                    if (Distance(points[k], points[q]) < near) {
                        if (NearRule(k))
                            --lastMark;
                        break;
                    }
                }
            }
        } while (removed > 20 || (removed > 5 && pass <= 5));
    }
};

} // namespace

float PipingNearDistance(float pitch, int density) {
    float d = pitch / 10;
    if (density > 0 && 200.0f / float(density) < d)
        d = 200.0f / float(density);
    return d < minNear ? minNear : d > maxNear ? maxNear : d;
}

void CleanPipingCorners(CFPoints& points, const CFPoint& f0, const CFPoint& f1, const CFPoint& g0,
                        const CFPoint& g1, float pitch, int density) {
    Cleaner cleaner{points, std::vector<int>(size_t(points.GetSize()), 0), pitch,
                    PipingNearDistance(pitch, density)};
    cleaner.Corners(f0, f1, g0, g1);
    cleaner.Passes();
}
