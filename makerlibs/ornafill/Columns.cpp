#include "makerlibs/ornafill/internal/Columns.h"

#include "makerlibs/ornafill/internal/StitchSink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ornafill {

using fillgeometry::Distance;
using fillgeometry::Pt;
using fillgeometry::Ring;

namespace {

// Stitch directions tried: the sweep's own and its turns in steps of 180 / kTurns degrees.
constexpr int kTurns = 8;
// A turn must shorten the chord through a stitch's middle to this share to be taken.
constexpr double kTurnGain = 0.8;
// Runs of lines shorter than this (design units) keep the direction of their neighbours.
constexpr double kMinRunLength = 30.0;
// Parts swept again are not swept again more than this many times over.
constexpr int kMaxResweeps = 2;

struct OpenColumn {
    std::vector<std::pair<double, double>> spans;
    double firstY = 0.0;
    bool extended = false;
};

bool Overlap(const std::pair<double, double>& a, const std::pair<double, double>& b) {
    return a.first < b.second && b.first < a.second;
}

// The length of the piece of the line through p along dir that lies inside the region and
// holds p. `along` holds the region's edges for dir.
double Chord(const fillgeometry::RegionIndex& region, const fillgeometry::RegionIndex::Along& along, Pt p,
             Pt dir) {
    const fillgeometry::Box& box = region.Bounds();
    const double reach = box.Width() + box.Height() + 1.0;
    const Pt a = p - dir * reach, b = p + dir * reach;
    std::pair<double, double> piece;
    if (region.PieceMeeting(along, a, b, 0.5 - 1e-9, 0.5 + 1e-9, piece))
        return (piece.second - piece.first) * 2 * reach;
    return std::numeric_limits<double>::max();
}

struct Run {
    size_t from, to; // lines [from, to)
    int turn;
};

// How far apart two turns lie, in steps, either way round the half turn.
int TurnDistance(int a, int b) {
    const int d = std::abs(a - b) % kTurns;
    return std::min(d, kTurns - d);
}

// The runs of equal turns; a run shorter than minRun joins the run beside it whose turn is
// nearest to its own (the longer one when both are as near).
std::vector<Run> Runs(const std::vector<int>& turns, size_t minRun) {
    std::vector<Run> runs;
    for (size_t k = 0; k < turns.size(); ++k) {
        if (runs.empty() || runs.back().turn != turns[k])
            runs.push_back({k, k + 1, turns[k]});
        else
            runs.back().to = k + 1;
    }
    const auto length = [&runs](size_t r) { return runs[r].to - runs[r].from; };
    for (bool merged = true; merged && runs.size() > 1;) {
        merged = false;
        size_t shortest = 0;
        for (size_t r = 1; r < runs.size(); ++r)
            if (length(r) < length(shortest))
                shortest = r;
        if (length(shortest) >= minRun)
            break;
        const size_t r = shortest;
        bool intoPrevious = r + 1 == runs.size();
        if (r > 0 && r + 1 < runs.size()) {
            const int before = TurnDistance(runs[r].turn, runs[r - 1].turn);
            const int after = TurnDistance(runs[r].turn, runs[r + 1].turn);
            intoPrevious = before < after || (before == after && length(r - 1) >= length(r + 1));
        }
        if (intoPrevious) {
            runs[r - 1].to = runs[r].to;
            runs.erase(runs.begin() + std::ptrdiff_t(r));
        } else {
            runs[r + 1].from = runs[r].from;
            runs.erase(runs.begin() + std::ptrdiff_t(r));
        }
        // Neighbours with the same turn become one run.
        for (size_t k = 1; k < runs.size();) {
            if (runs[k].turn == runs[k - 1].turn) {
                runs[k - 1].to = runs[k].to;
                runs.erase(runs.begin() + std::ptrdiff_t(k));
            } else {
                ++k;
            }
        }
        merged = true;
    }
    return runs;
}

// One sweep: the frame is the design turned by phi, scan lines run along its x axis.
bool Sweep(const fillgeometry::RegionIndex& region, const std::vector<Ring>& rings, double phi, double step, int depth,
           const std::atomic<bool>* cancel, std::vector<Column>& columns) {
    const double c = std::cos(phi), s = std::sin(phi);
    std::vector<Ring> frameRings;
    for (const Ring& ring : rings) {
        Ring turned;
        turned.reserve(ring.size());
        for (const Pt& p : ring)
            turned.push_back(fillgeometry::Rotate(p, c, s));
        frameRings.push_back(std::move(turned));
    }
    const fillgeometry::RegionIndex index(std::move(frameRings));
    const fillgeometry::Box& box = index.Bounds();

    std::vector<OpenColumn> open, next;
    std::vector<Column> closed;
    std::vector<double> xs;
    std::vector<std::pair<double, double>> spans, pieces;
    // Per scan line, kept for their storage.
    std::vector<int> spanHits, spanOwner, columnHits, taken;
    const auto close = [&](OpenColumn& column) {
        const size_t n = column.spans.size();
        Column out;
        out.left.reserve(n);
        out.right.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            const double y = column.firstY + double(k) * step;
            out.left.push_back(fillgeometry::Rotate({column.spans[k].first, y}, c, -s));
            out.right.push_back(fillgeometry::Rotate({column.spans[k].second, y}, c, -s));
        }
        closed.push_back(std::move(out));
    };
    const long lines = long(std::floor(box.Height() / step)) + 1;
    for (long line = 0; line < lines; ++line) {
        if ((line & 255) == 0 && Cancelled(cancel))
            return false;
        const double y = box.top + step * (double(line) + 0.5);
        index.LineCrossings(y, xs);
        spans.clear();
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            if (xs[i + 1] - xs[i] <= 1e-6)
                continue;
            if (depth == 0) {
                spans.push_back({xs[i], xs[i + 1]});
                continue;
            }
            // A part swept again is bounded by chords between scan-line ends, which cut a
            // little into the holes and past the outline where it curves: each span keeps its
            // longest piece inside the region.
            const Pt a = fillgeometry::Rotate({xs[i], y}, c, -s), b = fillgeometry::Rotate({xs[i + 1], y}, c, -s);
            double t0 = 0.0, t1 = 0.0;
            region.Clip(a, b, 0.0, pieces);
            for (const auto& [u0, u1] : pieces)
                if (u1 - u0 > t1 - t0) {
                    t0 = u0;
                    t1 = u1;
                }
            const double width = xs[i + 1] - xs[i];
            if (width * (t1 - t0) > 1e-6)
                spans.push_back({xs[i] + width * t0, xs[i] + width * t1});
        }
        // A column goes on while it meets exactly one span of the new line and that span meets
        // no other column; a split or a join ends the columns there and starts new ones.
        next.clear();
        spanHits.assign(spans.size(), 0);
        spanOwner.assign(spans.size(), -1);
        columnHits.assign(open.size(), 0);
        for (size_t i = 0; i < open.size(); ++i)
            for (size_t j = 0; j < spans.size(); ++j)
                if (Overlap(open[i].spans.back(), spans[j])) {
                    ++spanHits[j];
                    ++columnHits[i];
                    spanOwner[j] = int(i);
                }
        taken.assign(spans.size(), 0);
        for (size_t j = 0; j < spans.size(); ++j) {
            const int owner = spanOwner[j];
            if (spanHits[j] == 1 && columnHits[size_t(owner)] == 1) {
                open[size_t(owner)].spans.push_back(spans[j]);
                open[size_t(owner)].extended = true;
                taken[j] = 1;
            }
        }
        for (OpenColumn& column : open) {
            if (column.extended) {
                column.extended = false;
                next.push_back(std::move(column));
            } else {
                close(column);
            }
        }
        for (size_t j = 0; j < spans.size(); ++j)
            if (!taken[j])
                next.push_back({{spans[j]}, y, false});
        std::swap(open, next);
    }
    for (OpenColumn& column : open)
        close(column);

    // The turned directions tried, with the region's edges kept for each.
    Pt turned[kTurns];
    std::vector<fillgeometry::RegionIndex::Along> along;
    if (depth < kMaxResweeps && !closed.empty()) {
        along.resize(kTurns);
        for (int t = 1; t < kTurns; ++t) {
            const double a = phi + t * std::numbers::pi / kTurns;
            turned[t] = {std::cos(a), -std::sin(a)};
            along[size_t(t)] = region.EdgesAlong(turned[t]);
        }
    }
    const double chordReach = region.Bounds().Width() + region.Bounds().Height() + 1.0; // as Chord reaches
    for (Column& column : closed) {
        if (Cancelled(cancel))
            return false;
        if (depth >= kMaxResweeps) {
            columns.push_back(std::move(column));
            continue;
        }
        // Lines whose stitch runs along the region rather than across it (a turn of the
        // direction gives a clearly shorter chord through the stitch's middle) are swept again
        // at that turn, run by run.
        const size_t n = column.left.size();
        std::vector<int> turn(n, 0);
        for (size_t k = 0; k < n; ++k) {
            if ((k & 255) == 255 && Cancelled(cancel))
                return false;
            const Pt middle = fillgeometry::Lerp(column.left[k], column.right[k], 0.5);
            const double own = Distance(column.left[k], column.right[k]);
            double best = kTurnGain * own;
            // A chord through the middle ends at the outline on either side of it, so it is at
            // least twice as long as the way to the nearest edge: with no edge within half the
            // length to beat, no turn can give a shorter one. The reach takes in the rounding of
            // the chords and the window about the middle in which Chord looks for its piece.
            if (!region.NearOutline(middle, 0.5 * best * (1.0 + 1e-6) + 1e-6 + 4e-9 * chordReach))
                continue;
            for (int t = 1; t < kTurns; ++t) {
                if (const double chord = Chord(region, along[size_t(t)], middle, turned[t]); chord < best) {
                    best = chord;
                    turn[k] = t;
                }
            }
        }
        const size_t minRun = std::max<size_t>(3, size_t(std::ceil(kMinRunLength / step)));
        for (const auto& [from, to, t] : Runs(turn, minRun)) {
            Column part;
            part.left.assign(column.left.begin() + std::ptrdiff_t(from), column.left.begin() + std::ptrdiff_t(to));
            part.right.assign(column.right.begin() + std::ptrdiff_t(from), column.right.begin() + std::ptrdiff_t(to));
            if (t == 0 || part.left.size() < 2) {
                columns.push_back(std::move(part));
                continue;
            }
            Ring outline(part.left.begin(), part.left.end());
            outline.insert(outline.end(), part.right.rbegin(), part.right.rend());
            if (!Sweep(region, {outline}, phi + t * std::numbers::pi / kTurns, step, depth + 1, cancel, columns))
                return false;
        }
    }
    return true;
}

} // namespace

double LongAxis(const std::vector<Ring>& rings) {
    double area = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (const Ring& ring : rings) {
        for (size_t i = 0, n = ring.size(); i < n; ++i) {
            const Pt a = ring[i], b = ring[(i + 1) % n];
            const double w = a.x * b.y - b.x * a.y;
            area += w / 2;
            sx += (a.x + b.x) * w / 6;
            sy += (a.y + b.y) * w / 6;
            sxx += (a.x * a.x + a.x * b.x + b.x * b.x) * w / 12;
            syy += (a.y * a.y + a.y * b.y + b.y * b.y) * w / 12;
            sxy += (a.x * b.y + 2 * a.x * a.y + 2 * b.x * b.y + b.x * a.y) * w / 24;
        }
    }
    if (std::fabs(area) < 1e-12)
        return 0.0;
    const double cx = sx / area, cy = sy / area;
    const double vxx = sxx - area * cx * cx, vyy = syy - area * cy * cy, vxy = sxy - area * cx * cy;
    return 0.5 * std::atan2(2 * vxy, vxx - vyy);
}

bool CutColumns(const std::vector<Ring>& rings, double step, const std::atomic<bool>* cancel,
                std::vector<Column>& columns) {
    columns.clear();
    // The frame turns the long axis onto the sweep direction (the frame's y axis).
    const double phi = std::numbers::pi / 2 - LongAxis(rings);
    const fillgeometry::RegionIndex region(rings);
    return Sweep(region, rings, phi, step, 0, cancel, columns);
}

} // namespace ornafill
