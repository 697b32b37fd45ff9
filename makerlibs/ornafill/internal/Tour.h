// Orders in which a generator visits numbered rows (rings, rays) so that it begins at one and
// ends next to another, moving only between near neighbours. Used only inside the library.
#pragma once

#include <vector>

namespace ornafill {

// Rows 0 .. count - 1 on a line: begins at `first`, ends at `last` (next to it when the two are
// one). The rows on the
// far side of `first` (away from `last`) are sewn out and back, every other one each way, and
// so are those beyond `last`.
std::vector<int> LineTour(int count, int first, int last);
// The rows of LineTour(count, first, last) that lie in [lo, hi], in the same order, reached
// without going through the others: a generator that knows which rows can hold anything pays
// only for those.
std::vector<int> LineTour(int count, int first, int last, int lo, int hi);
// The row with which LineTour(count, first, last) ends; -1 when count is not positive.
int LineTourEnd(int count, int first, int last);

// Rows 0 .. count - 1 round a circle (count - 1 next to 0): begins at `first` and ends at `last`
// (next to it when the two are one); the arc that does not lie between them going upward is sewn
// out and back first.
std::vector<int> CircleTour(int count, int first, int last);

} // namespace ornafill
