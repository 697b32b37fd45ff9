#include "makerlibs/ornafill/internal/Tour.h"

#include <algorithm>
#include <utility>

namespace ornafill {

namespace {

// Rows lying one after the other away from a start: out on every other one, back on the rest,
// so the last one sewn lies next to the start.
void OutAndBack(const std::vector<int>& rows, std::vector<int>& tour) {
    for (size_t i = 1; i < rows.size(); i += 2)
        tour.push_back(rows[i]);
    for (size_t i = (rows.size() - 1) / 2 * 2; i < rows.size(); i -= 2)
        tour.push_back(rows[i]);
}

// Rows base + dir * i for i in [0, n), of which only those in [lo, hi] are wanted.
struct RowRun {
    int base, dir, n;

    int Row(int i) const { return base + dir * i; }
    // The wanted indexes [from, to).
    std::pair<int, int> Wanted(int lo, int hi) const {
        if (n <= 0 || lo > hi)
            return {0, 0};
        // base + dir * i in [lo, hi]
        long a = dir > 0 ? long(lo) - base : long(base) - hi;
        long b = dir > 0 ? long(hi) - base : long(base) - lo;
        a = std::max(a, 0L);
        b = std::min(b, long(n) - 1);
        return a > b ? std::pair{0, 0} : std::pair{int(a), int(b) + 1};
    }
};

// OutAndBack over the wanted rows of a run: the odd indexes going out, the even ones coming back.
void OutAndBack(const RowRun& run, int lo, int hi, std::vector<int>& tour) {
    const auto [from, to] = run.Wanted(lo, hi);
    for (int i = from | 1; i < to; i += 2)
        tour.push_back(run.Row(i));
    for (int i = (to - 1) & ~1; i >= from && to > from; i -= 2)
        tour.push_back(run.Row(i));
}

// The same, entered from beside the start and left toward it: out on every other one from the
// first, back on the rest, ending two rows from the start (next to it for a single row).
void OutAndBackFromBeside(const RowRun& run, int lo, int hi, std::vector<int>& tour) {
    const auto [from, to] = run.Wanted(lo, hi);
    for (int i = (from + 1) & ~1; i < to; i += 2)
        tour.push_back(run.Row(i));
    for (int i = to - 1 - ((to - 1) & 1 ? 0 : 1); i >= from && to > from; i -= 2)
        tour.push_back(run.Row(i));
}

// The pieces of a line tour: the first row, the rows behind it, those between it and the last,
// the rows beyond the last, the last row.
struct LinePlan {
    int first, last, step;
    RowRun behind, between, beyond;
};

LinePlan PlanLine(int count, int first, int last) {
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, 0, count - 1);
    const int step = last >= first ? 1 : -1;
    LinePlan plan{first, last, step, {}, {}, {}};
    plan.behind = {first - step, -step, step > 0 ? first : count - 1 - first};
    plan.between = {first + step, step, first == last ? 0 : std::abs(last - first) - 1};
    plan.beyond = {last + step, step, step > 0 ? count - 1 - last : last};
    return plan;
}

} // namespace

std::vector<int> LineTour(int count, int first, int last) { return LineTour(count, first, last, 0, count - 1); }

std::vector<int> LineTour(int count, int first, int last, int lo, int hi) {
    std::vector<int> tour;
    if (count <= 0)
        return tour;
    const LinePlan plan = PlanLine(count, first, last);
    const auto wanted = [lo, hi](int row) { return row >= lo && row <= hi; };
    if (wanted(plan.first))
        tour.push_back(plan.first);
    OutAndBack(plan.behind, lo, hi, tour);
    const auto [from, to] = plan.between.Wanted(lo, hi);
    for (int i = from; i < to; ++i)
        tour.push_back(plan.between.Row(i));
    OutAndBackFromBeside(plan.beyond, lo, hi, tour);
    if (plan.last != plan.first && wanted(plan.last))
        tour.push_back(plan.last);
    return tour;
}

int LineTourEnd(int count, int first, int last) {
    if (count <= 0)
        return -1;
    const LinePlan plan = PlanLine(count, first, last);
    if (plan.last != plan.first)
        return plan.last;
    // Beyond: back on the odd indexes down to 1, or a single row out.
    if (plan.beyond.n >= 2)
        return plan.beyond.Row(1);
    if (plan.beyond.n == 1)
        return plan.beyond.Row(0);
    // Behind: back on the even indexes down to 0.
    if (plan.behind.n >= 1)
        return plan.behind.Row(0);
    return plan.first;
}

std::vector<int> CircleTour(int count, int first, int last) {
    std::vector<int> tour;
    if (count <= 0)
        return tour;
    const auto wrap = [count](int r) { return ((r % count) + count) % count; };
    first = wrap(first);
    last = wrap(last);
    // From the first row downward to just above the last, out and back; then upward to the last.
    tour.push_back(first);
    std::vector<int> other;
    for (int r = wrap(first - 1); r != last && r != first; r = wrap(r - 1))
        other.push_back(r);
    OutAndBack(other, tour);
    for (int r = wrap(first + 1); first != last; r = wrap(r + 1)) {
        tour.push_back(r);
        if (r == last)
            break;
    }
    return tour;
}

} // namespace ornafill
