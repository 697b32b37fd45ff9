/*
 * Lays a run from a start position to an end position on an outline. BuildRoute checks the
 * positions, has BuildRoutePath lay the outline out once as a path from the earlier position round
 * to itself, and records where its sections part. A list of part codes then gives the order and
 * direction in which the sections are walked, and ExpandPathPartToRun or ExpandPathPartToTriple
 * adds the needle points of each code in turn. Each part has to begin where the one before it
 * stopped, because just the first part is asked for its own first point.
 */
#include "stitch/expander/internal/RunRoute.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/expander/internal/WalkLimits.h"

#include "geometry/Points.h"
#include "stitch/model/internal/PointMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

CPoint At(const CPoints& outline, int i) {
    CPoint p;
    outline.GetAt(i, &p);
    return p;
}

// The last vertex's edge leads back to vertex 0: on the square (0,0) (100,0) (100,100) (0,100), i
// = 3 with fraction 0.5 gives (0,50).
CFPoint PositionPoint(const CPoints& outline, int i, float fraction) {
    const int next = i == outline.GetSize() - 1 ? 0 : i + 1;
    return InterpolatePoint(At(outline, i), At(outline, next), fraction);
}

bool FractionOk(float f) {
    return f >= 0.0f && f <= 1.0f; // NaN fails
}

// a, b and c are indices into path: A is 0..a, B is a..b, C is c..last and the rest R is a..last.
// The start position is path[0] when forward is true; otherwise the path was laid from the end
// position and the start is path[a].
struct Route {
    CFPoints path;
    int a = 0, b = 0, c = 0;
    bool forward = true;
    bool shorterIsRest = true; // closed outlines: the rest R is not longer than section A
};

bool BuildRoute(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                float endFraction, Route& route) {
    const int n = outline.GetSize();
    if (n < 2 || startIndex < 0 || startIndex >= n || endIndex < 0 || endIndex >= n ||
        !FractionOk(startFraction) || !FractionOk(endFraction))
        return false;
    // BuildRoutePath needs the earlier position first, so a backward route swaps the two. Equal
    // positions count as forward.
    route.forward = startIndex < endIndex || (startIndex == endIndex && startFraction <= endFraction);
    int closing = 0;
    if (route.forward)
        BuildRoutePath(outline, startIndex, startFraction, endIndex, endFraction, route.path, route.a,
                       route.b, closing);
    else
        BuildRoutePath(outline, endIndex, endFraction, startIndex, startFraction, route.path, route.a,
                       route.b, closing);
    // c is the index of outline point 0 in the path. When that point equals the last vertex it was
    // not added again and shares index b.
    route.c = closing ? route.b : route.b + 1;
    if (!open) {
        // l1 sums section A and l2 the rest, split at index a; on a tie the rest counts as the
        // shorter.
        double l1 = 0, l2 = 0;
        const int last = int(route.path.GetSize()) - 1;
        for (int i = 0; i < last; ++i) {
            const double len = Hypot(double(route.path[i + 1].x) - route.path[i].x,
                                     double(route.path[i + 1].y) - route.path[i].y);
            (i < route.a ? l1 : l2) += len;
        }
        route.shorterIsRest = l2 <= l1;
    }
    return true;
}

// The pair x, y written m times.
void Pairs(std::vector<int>& codes, int x, int y, int m) {
    for (int i = 0; i < m; ++i) {
        codes.push_back(x);
        codes.push_back(y);
    }
}

// The part codes of the single runner: C forward 0, backward 1; A 2, 3; B 4, 5; the rest R 7, 6.
std::vector<int> RunCodes(const Route& route, int open, int passes) {
    const int h = passes / 2;
    const bool odd = passes % 2 != 0;
    std::vector<int> codes;
    // Open lines: the dead end before the stretch out and back, the stretch (forward, then back and
    // forward again), the dead end after it.
    const auto openLine = [&](int out, int back, int stretch, int stretchBack, int lastOut, int lastBack) {
        // Each out and back pair returns to where the dead end began, so the next part can start
        // there. The stretch is walked 2h + 1 times, an odd number, to finish at its far end.
        // Going forward, 3 passes give 1 0 1 0, 2 3 2, 4 5 4 5 and 2 passes give 1 0, 2 3 2, 4 5.
        Pairs(codes, out, back, odd ? h + 1 : h);
        codes.push_back(stretch);
        Pairs(codes, stretchBack, stretch, h);
        Pairs(codes, lastOut, lastBack, odd ? h + 1 : h);
    };
    // Closed outlines: the longer way (way, wayBack) and the shorter (other, otherBack), which is
    // sewn once more.
    const auto closedOutline = [&](int way, int wayBack, int other, int otherBack) {
        // Both branches finish at the end position. With the codes 2, 3, 7, 6, three passes give 2
        // 3 2 7 6 7 6. Two passes give 2 3 6 7 6: the pair 2 3 is back at the start, so the
        // shorter way has to be entered from there, with otherBack.
        if (odd) {
            codes.push_back(way);
            Pairs(codes, wayBack, way, h);
            Pairs(codes, other, otherBack, h + 1);
        } else {
            Pairs(codes, way, wayBack, h);
            codes.push_back(otherBack);
            Pairs(codes, other, otherBack, h);
        }
    };
    if (open) {
        if (route.forward)
            openLine(1, 0, 2, 3, 4, 5);
        else
            openLine(4, 5, 3, 2, 1, 0);
    } else if (route.forward) {
        // In all four calls the first and last code lead from the start to the end, the middle two
        // from the end to the start.
        if (route.shorterIsRest)
            closedOutline(2, 3, 7, 6);
        else
            closedOutline(6, 7, 3, 2);
    } else {
        if (route.shorterIsRest)
            closedOutline(3, 2, 6, 7);
        else
            closedOutline(7, 6, 2, 3);
    }
    return codes;
}

// Slots beyond count are zero, and 0 is itself a valid code, so a walk must stop at count. The
// numbering is not the single runner's: 0 here is C backward.
struct TripleCodes {
    int codes[5];
    int count;
};

// The part codes of the triple runner (codes of ExpandPathPartToTriple).
constexpr TripleCodes openForward{{0, 6, 7, 1, 9}, 5};
constexpr TripleCodes openBackward{{1, 9, 8, 0, 6}, 5};
// The shorter way is walked singly to the end (4), in triple back to the start (11), and then the
// longer way in triple to the end (7). The other closed lists follow the same plan.
constexpr TripleCodes closedForwardRestShorter{{4, 11, 7}, 3};
constexpr TripleCodes closedForwardRestLonger{{2, 8, 10}, 3};
constexpr TripleCodes closedBackwardRestShorter{{5, 10, 8}, 3};
constexpr TripleCodes closedBackwardRestLonger{{3, 7, 11}, 3};

} // namespace

CFPoint InterpolatePoint(const CPoint& a, const CPoint& b, float fraction) {
    return CFPoint((1.0f - fraction) * float(a.x) + fraction * float(b.x),
                   (1.0f - fraction) * float(a.y) + fraction * float(b.y));
}

// first must not lie after second. On the square (0,0) (100,0) (100,100) (0,100), from edge 0 at
// 0.5 to vertex 2, the path is (50,0) (100,0) (100,100) (0,100) (0,0) (50,0) with a = 2, b = 3 and
// bClosing 0.
void BuildRoutePath(const CPoints& outline, int first, float firstFraction, int second, float secondFraction,
                    CFPoints& path, int& a, int& b, int& bClosing) {
    path.RemoveAll();
    bClosing = 0;
    const auto addNew = [&](const CFPoint& p) {
        // Dropping a repeat keeps zero-length edges out of the sections; the result tells the
        // closing loop below whether point 0 was one.
        if (path.GetSize() > 0 && path[path.GetSize() - 1] == p)
            return false;
        path.Add(p);
        return true;
    };
    const auto point = [&](int i) {
        const CPoint p = At(outline, i);
        return CFPoint(float(p.x), float(p.y));
    };
    const CFPoint start = PositionPoint(outline, first, firstFraction);
    for (int i = first; i <= second; ++i) {
        if (i == first)
            path.Add(start);
        else
            addNew(point(i));
        if (i == second && secondFraction != 0)
            addNew(PositionPoint(outline, second, secondFraction));
    }
    a = int(path.GetSize()) - 1;
    for (int i = second + 1; i < outline.GetSize(); ++i)
        addNew(point(i));
    b = int(path.GetSize()) - 1;
    for (int i = 0; i <= first; ++i) {
        if (!addNew(point(i)) && i == 0)
            bClosing = 1;
        if (i == first && firstFraction != 0)
            addNew(start);
    }
}

void BuildRunRoute(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                   float endFraction, RUN_TYPE runType, float pitch, int passes, CFPoints* out) {
    Route route;
    if (!BuildRoute(outline, open, startIndex, startFraction, endIndex, endFraction, route))
        return;
    const std::vector<int> codes = RunCodes(route, open, std::min(passes, WalkLimits::MaxPasses));
    // Every part writes its last point but only the first its first point, so joints are not
    // doubled. A first part of a single point still writes it, which keeps the start when section
    // C has no length.
    for (size_t k = 0; k < codes.size(); ++k)
        ExpandPathPartToRun(route.path, route.a, route.b, route.c, runType, codes[k], pitch, k == 0, 1, out);
}

void BuildTripleRoute(const CPoints& outline, int open, int startIndex, float startFraction, int endIndex,
                      float endFraction, RUN_TYPE runType, float pitch, CFPoints* out) {
    Route route;
    if (!BuildRoute(outline, open, startIndex, startFraction, endIndex, endFraction, route))
        return;
    const TripleCodes& codes =
        open            ? (route.forward ? openForward : openBackward)
        : route.forward ? (route.shorterIsRest ? closedForwardRestShorter : closedForwardRestLonger)
                        : (route.shorterIsRest ? closedBackwardRestShorter : closedBackwardRestLonger);
    for (int k = 0; k < codes.count; ++k)
        ExpandPathPartToTriple(route.path, route.a, route.b, route.c, runType, codes.codes[k], pitch, k == 0,
                               1, out);
}
