#include "makerlibs/ornafill/internal/Tour.h"

#include <algorithm>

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

// The same, entered from beside the start and left toward it: out on every other one from the
// first, back on the rest, ending two rows from the start (next to it for a single row).
void OutAndBackFromBeside(const std::vector<int>& rows, std::vector<int>& tour) {
    for (size_t i = 0; i < rows.size(); i += 2)
        tour.push_back(rows[i]);
    for (size_t i = rows.size() / 2 * 2 - 1; i < rows.size(); i -= 2)
        tour.push_back(rows[i]);
}

} // namespace

std::vector<int> LineTour(int count, int first, int last) {
    std::vector<int> tour;
    if (count <= 0)
        return tour;
    first = std::clamp(first, 0, count - 1);
    last = std::clamp(last, 0, count - 1);
    const int step = last >= first ? 1 : -1;
    // Behind the first row, away from the last.
    std::vector<int> behind;
    for (int r = first - step; r >= 0 && r < count; r -= step)
        behind.push_back(r);
    // Beyond the last row.
    std::vector<int> beyond;
    for (int r = last + step; r >= 0 && r < count; r += step)
        beyond.push_back(r);
    tour.push_back(first);
    OutAndBack(behind, tour);
    for (int r = first + step; r != last + step && first != last; r += step)
        if (r != last)
            tour.push_back(r);
    OutAndBackFromBeside(beyond, tour);
    if (last != first)
        tour.push_back(last);
    return tour;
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
