#include "makerlibs/segmentor/BezierFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

namespace segmentor {
namespace {

using Pt = FitPoint;

Pt FitAdd(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
Pt FitSub(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
Pt FitScale(Pt a, double s) {
    return {a.x * s, a.y * s};
}
double FitDot(Pt a, Pt b) {
    return a.x * b.x + a.y * b.y;
}
double FitLen(Pt a) {
    return std::hypot(a.x, a.y);
}
Pt FitUnit(Pt a) {
    const double l = FitLen(a);
    return l > 0.0 ? FitScale(a, 1.0 / l) : Pt{0.0, 0.0};
}

Pt BezierAt(const BezierSection& b, double t) {
    const double u = 1.0 - t;
    const double b0 = u * u * u, b1 = 3.0 * u * u * t, b2 = 3.0 * u * t * t, b3 = t * t * t;
    return {b0 * b.p0.x + b1 * b.c1.x + b2 * b.c2.x + b3 * b.p1.x,
            b0 * b.p0.y + b1 * b.c1.y + b2 * b.c2.y + b3 * b.p1.y};
}

Pt BezierFirst(const BezierSection& b, double t) {
    const double u = 1.0 - t;
    const Pt d0 = FitSub(b.c1, b.p0), d1 = FitSub(b.c2, b.c1), d2 = FitSub(b.p1, b.c2);
    return {3.0 * (u * u * d0.x + 2.0 * u * t * d1.x + t * t * d2.x),
            3.0 * (u * u * d0.y + 2.0 * u * t * d1.y + t * t * d2.y)};
}

Pt BezierSecond(const BezierSection& b, double t) {
    const double u = 1.0 - t;
    const Pt e0 = FitAdd(FitSub(b.c2, FitScale(b.c1, 2.0)), b.p0);
    const Pt e1 = FitAdd(FitSub(b.p1, FitScale(b.c2, 2.0)), b.c1);
    return {6.0 * (u * e0.x + t * e1.x), 6.0 * (u * e0.y + t * e1.y)};
}

// Direction of the path leaving point i towards increasing (step +1) or decreasing (step -1)
// indices: the sum of the steps' offsets from point i over the first `span` of path length, so
// that the unit steps of a traced or hand-drawn path do not decide it.
// A path that stays within the span for long (a scribble on one spot) is cut off after a bounded
// number of points, so that the work stays linear in the path.
std::size_t PathWindowPoints(double span) {
    return static_cast<std::size_t>(4.0 * span) + 8;
}

Pt PathDirection(std::span<const Pt> p, std::size_t i, int step, std::size_t lo, std::size_t hi,
                 double span) {
    Pt sum{0.0, 0.0};
    std::size_t j = i;
    for (std::size_t taken = 0; (step > 0 ? j < hi : j > lo) && taken < PathWindowPoints(span); ++taken) {
        j = step > 0 ? j + 1 : j - 1;
        const Pt d = FitSub(p[j], p[i]);
        sum = FitAdd(sum, d);
        if (FitLen(d) >= span)
            break;
    }
    return FitUnit(sum);
}

class ChainFitter {
public:
    ChainFitter(std::span<const Pt> path, const BezierFitOptions& o, std::vector<BezierSection>& out)
        : p_(path), tol_(std::max(o.tolerance, 0.05)), span_(std::max(o.cornerSpan, 1.0)), out_(out) {}

    void FitRun(std::size_t first, std::size_t last) {
        const Pt t1 = PathDirection(p_, first, 1, first, last, 3.0 * span_);
        const Pt t2 = PathDirection(p_, last, -1, first, last, 3.0 * span_);
        pieces_.clear();
        Fit(first, last, {t1, true}, {t2, true}, 0);
        MergeNeighbours();
        for (const Piece& piece : pieces_)
            out_.push_back(piece.bez);
    }

private:
    // An end tangent: its estimated direction, and whether the fit may choose the handle freely
    // (at the ends of a run, a path end or a corner, nothing beyond needs to join smoothly).
    struct EndTangent {
        Pt dir;
        bool free;
    };

    struct Piece {
        BezierSection bez;
        std::size_t first, last;
        EndTangent t1, t2;
    };

    // One cubic for the range, with Newton reparametrisation while the fit is near; false with the
    // point of largest error when it stays outside the tolerance.
    bool FitOne(std::size_t first, std::size_t last, EndTangent t1, EndTangent t2, BezierSection& bez,
                std::size_t& split) const {
        if (last - first == 1) {
            bez = Straight(first, last);
            return true;
        }
        std::vector<double> u = ChordParameters(first, last);
        bez = Generate(first, last, u, t1, t2);
        double err = MaxError(first, last, bez, u, split);
        if (err <= tol_)
            return true;
        if (err > 4.0 * tol_)
            return false;
        for (int it = 0; it < 6; ++it) {
            Reparameterise(first, last, bez, u);
            bez = Generate(first, last, u, t1, t2);
            err = MaxError(first, last, bez, u, split);
            if (err <= tol_)
                return true;
        }
        return false;
    }

    void Fit(std::size_t first, std::size_t last, EndTangent t1, EndTangent t2, int depth) {
        BezierSection bez;
        std::size_t split = 0;
        if (FitOne(first, last, t1, t2, bez, split)) {
            pieces_.push_back({bez, first, last, t1, t2});
            return;
        }
        // The recursion splits off at least one point every level; a runaway depth falls back to
        // straight pieces, still a valid chain within the tolerance.
        if (depth > 60) {
            for (std::size_t i = first; i < last; ++i) {
                const Pt d = FitUnit(FitSub(p_[i + 1], p_[i]));
                pieces_.push_back({Straight(i, i + 1), i, i + 1, {d, false}, {FitScale(d, -1.0), false}});
            }
            return;
        }
        split = std::clamp<std::size_t>(split, first + 1, last - 1);
        const Pt centre = CentreTangent(split, first, last);
        Fit(first, split, t1, {FitScale(centre, -1.0), false}, depth + 1);
        Fit(split, last, {centre, false}, t2, depth + 1);
    }

    // Splitting at the largest error seldom finds the best joins: neighbours that one cubic can
    // cover together become one section.
    void MergeNeighbours() {
        std::size_t i = 0;
        while (i + 1 < pieces_.size()) {
            const Piece& a = pieces_[i];
            const Piece& b = pieces_[i + 1];
            BezierSection bez;
            std::size_t split = 0;
            if (FitOne(a.first, b.last, a.t1, b.t2, bez, split)) {
                pieces_[i] = {bez, a.first, b.last, a.t1, b.t2};
                pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            } else {
                ++i;
            }
        }
    }

    BezierSection Straight(std::size_t a, std::size_t b) const {
        const Pt d = FitScale(FitSub(p_[b], p_[a]), 1.0 / 3.0);
        return {p_[a], FitAdd(p_[a], d), FitSub(p_[b], d), p_[b]};
    }

    Pt CentreTangent(std::size_t i, std::size_t lo, std::size_t hi) const {
        const Pt back = PathDirection(p_, i, -1, lo, hi, 3.0 * span_);
        const Pt fwd = PathDirection(p_, i, 1, lo, hi, 3.0 * span_);
        Pt t = FitUnit(FitSub(fwd, back));
        if (FitLen(t) == 0.0)
            t = fwd;
        return t;
    }

    std::vector<double> ChordParameters(std::size_t first, std::size_t last) const {
        std::vector<double> u(last - first + 1, 0.0);
        for (std::size_t i = first + 1; i <= last; ++i)
            u[i - first] = u[i - first - 1] + FitLen(FitSub(p_[i], p_[i - 1]));
        const double total = u.back();
        for (double& v : u)
            v = total > 0.0 ? v / total : 0.0;
        return u;
    }

    // Least-squares handles for the given parameters: a constrained end moves its control only
    // along its tangent, a free end anywhere. The normal equations are at most 4 x 4.
    BezierSection Generate(std::size_t first, std::size_t last, const std::vector<double>& u, EndTangent t1,
                           EndTangent t2) const {
        const Pt p0 = p_[first], p3 = p_[last];
        const double chord = FitLen(FitSub(p3, p0));
        const BezierSection thirds = {p0, FitAdd(p0, FitScale(t1.dir, chord / 3.0)),
                                      FitAdd(p3, FitScale(t2.dir, chord / 3.0)), p3};
        // Columns: for each unknown, which control it moves (1 or 2) and in which direction.
        struct Column {
            int control;
            Pt dir;
        };
        std::vector<Column> cols;
        if (t1.free && last - first >= 4) {
            cols.push_back({1, {1, 0}});
            cols.push_back({1, {0, 1}});
        } else {
            cols.push_back({1, t1.dir});
        }
        if (t2.free && last - first >= 4) {
            cols.push_back({2, {1, 0}});
            cols.push_back({2, {0, 1}});
        } else {
            cols.push_back({2, t2.dir});
        }
        const std::size_t m = cols.size();
        double a[4][5] = {};
        for (std::size_t i = 0; i < u.size(); ++i) {
            const double t = u[i], s = 1.0 - t;
            const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
            const Pt rest = FitSub(p_[first + i], FitAdd(FitScale(p0, b0 + b1), FitScale(p3, b2 + b3)));
            Pt v[4];
            for (std::size_t k = 0; k < m; ++k)
                v[k] = FitScale(cols[k].dir, cols[k].control == 1 ? b1 : b2);
            for (std::size_t k = 0; k < m; ++k) {
                for (std::size_t l = 0; l < m; ++l)
                    a[k][l] += FitDot(v[k], v[l]);
                a[k][m] += FitDot(v[k], rest);
            }
        }
        double x[4] = {};
        if (!SolveNormal(a, m, x))
            return thirds;
        Pt d1{0, 0}, d2{0, 0};
        for (std::size_t k = 0; k < m; ++k) {
            Pt& d = cols[k].control == 1 ? d1 : d2;
            d = FitAdd(d, FitScale(cols[k].dir, x[k]));
        }
        // Handles that point backwards, vanish or run far past the chord make loops: start again
        // from the chord's thirds along the end tangents, which splitting can always refine.
        const double eps = 1e-6 * chord;
        const bool ok1 = FitDot(d1, t1.dir) > eps && FitLen(d1) < 2.0 * chord;
        const bool ok2 = FitDot(d2, t2.dir) > eps && FitLen(d2) < 2.0 * chord;
        if (!ok1 || !ok2 || !std::isfinite(d1.x + d1.y + d2.x + d2.y))
            return thirds;
        return {p0, FitAdd(p0, d1), FitAdd(p3, d2), p3};
    }

    static bool SolveNormal(double (&a)[4][5], std::size_t m, double (&x)[4]) {
        double scale = 0.0;
        for (std::size_t k = 0; k < m; ++k)
            scale = std::max(scale, std::abs(a[k][k]));
        if (!(scale > 0.0))
            return false;
        for (std::size_t c = 0; c < m; ++c) {
            std::size_t piv = c;
            for (std::size_t r = c + 1; r < m; ++r)
                if (std::abs(a[r][c]) > std::abs(a[piv][c]))
                    piv = r;
            if (std::abs(a[piv][c]) < 1e-10 * scale)
                return false;
            for (std::size_t k = 0; k <= m; ++k)
                std::swap(a[c][k], a[piv][k]);
            for (std::size_t r = c + 1; r < m; ++r) {
                const double f = a[r][c] / a[c][c];
                for (std::size_t k = c; k <= m; ++k)
                    a[r][k] -= f * a[c][k];
            }
        }
        for (std::size_t c = m; c-- > 0;) {
            double v = a[c][m];
            for (std::size_t k = c + 1; k < m; ++k)
                v -= a[c][k] * x[k];
            x[c] = v / a[c][c];
        }
        return true;
    }

    double MaxError(std::size_t first, std::size_t last, const BezierSection& b, const std::vector<double>& u,
                    std::size_t& split) const {
        double worst = 0.0;
        split = (first + last) / 2;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = FitLen(FitSub(BezierAt(b, u[i - first]), p_[i]));
            if (d > worst) {
                worst = d;
                split = i;
            }
        }
        return worst;
    }

    void Reparameterise(std::size_t first, std::size_t last, const BezierSection& b,
                        std::vector<double>& u) const {
        for (std::size_t i = first; i <= last; ++i) {
            double& t = u[i - first];
            const Pt d = FitSub(BezierAt(b, t), p_[i]);
            const Pt q1 = BezierFirst(b, t), q2 = BezierSecond(b, t);
            const double num = FitDot(d, q1);
            const double den = FitDot(q1, q1) + FitDot(d, q2);
            if (std::abs(den) > 1e-12) {
                const double next = t - num / den;
                if (std::isfinite(next))
                    t = std::clamp(next, 0.0, 1.0);
            }
        }
    }

    std::span<const Pt> p_;
    double tol_;
    double span_;
    std::vector<BezierSection>& out_;
    std::vector<Piece> pieces_;
};

// Indices where the path turns sharper than the corner angle: the local maxima of the turn.
std::vector<std::size_t> FindCorners(std::span<const Pt> p, const BezierFitOptions& o) {
    const std::size_t n = p.size();
    std::vector<double> turn(n, 0.0);
    const double span = std::max(o.cornerSpan, 1.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Pt back = PathDirection(p, i, -1, 0, n - 1, span);
        const Pt fwd = PathDirection(p, i, 1, 0, n - 1, span);
        const double c = std::clamp(-FitDot(back, fwd), -1.0, 1.0);
        turn[i] = std::acos(c) * 180.0 / std::numbers::pi;
    }
    std::vector<std::size_t> corners;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (turn[i] <= o.cornerAngle)
            continue;
        // Keep only the sharpest point of a bend: no stronger turn within the span on either side.
        bool best = true;
        const std::size_t window = PathWindowPoints(span);
        for (std::size_t j = i; j > 0 && i - j < window && FitLen(FitSub(p[j - 1], p[i])) < span && best; --j)
            best = turn[j - 1] < turn[i];
        for (std::size_t j = i + 1; j < n && j - i <= window && FitLen(FitSub(p[j], p[i])) < span && best;
             ++j)
            best = turn[j] <= turn[i];
        if (best && (corners.empty() || corners.back() != i))
            corners.push_back(i);
    }
    return corners;
}

} // namespace

std::vector<BezierSection> FitBezierChain(std::span<const FitPoint> path, const BezierFitOptions& options) {
    std::vector<Pt> pts;
    pts.reserve(path.size());
    for (const Pt& q : path) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y))
            continue;
        if (pts.empty() || pts.back().x != q.x || pts.back().y != q.y)
            pts.push_back(q);
    }
    std::vector<BezierSection> out;
    if (pts.size() < 2)
        return out;
    std::vector<std::size_t> cuts = FindCorners(pts, options);
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(pts.size() - 1);
    ChainFitter fitter(pts, options, out);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
        fitter.FitRun(cuts[k], cuts[k + 1]);
    return out;
}

double LargestDistanceToChain(std::span<const FitPoint> path, const std::vector<BezierSection>& chain) {
    std::vector<Pt> poly;
    for (const BezierSection& s : chain) {
        const double len =
            FitLen(FitSub(s.c1, s.p0)) + FitLen(FitSub(s.c2, s.c1)) + FitLen(FitSub(s.p1, s.c2));
        const int steps = std::max(8, static_cast<int>(len * 4.0));
        for (int k = poly.empty() ? 0 : 1; k <= steps; ++k)
            poly.push_back(BezierAt(s, static_cast<double>(k) / steps));
    }
    double worst = 0.0;
    for (const Pt& q : path) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
            const Pt d = FitSub(poly[i + 1], poly[i]);
            const double l2 = FitDot(d, d);
            const double t = l2 > 0.0 ? std::clamp(FitDot(FitSub(q, poly[i]), d) / l2, 0.0, 1.0) : 0.0;
            best = std::min(best, FitLen(FitSub(q, FitAdd(poly[i], FitScale(d, t)))));
        }
        if (poly.size() == 1)
            best = FitLen(FitSub(q, poly[0]));
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace segmentor
