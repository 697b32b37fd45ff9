// The router's estimates kept by offset. An estimate is the exact length from a cell's centre to
// the goal's, over the cell width. When the centres lie on an exact lattice (each one exactly the
// same step after the one before, along the columns and along the rows) that length depends only on
// how many columns and how many rows apart the two cells lie, so it is worked out once for each
// offset and then read by every search of the router, whatever its goal. Used only inside the
// region libraries.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>

namespace fillgeometry {

class LatticeLengths {
public:
    // Over the centres of a grid's columns and rows, each ascending; inactive when either does not
    // lie on an exact lattice, and after nothing was given.
    void Reset(const double* xs, int cols, const double* ys, int rows);
    bool Active() const { return m_table != nullptr; }
    // The length for cells dx columns and dy rows apart (both at least 0, below the columns and
    // rows given) is kept at Table()[dx * Stride() + dy]; it holds 0.0 while the length is not
    // known, which no two distinct cells of a lattice have. When Symmetric(), the length kept for
    // an offset is kept for its transpose too.
    double* Table() const { return m_table.get(); }
    size_t Stride() const { return m_stride; }
    bool Symmetric() const { return m_symmetric; }

private:
    // Untouched pages of a large table are never faulted in: it comes zeroed from calloc.
    struct Free {
        void operator()(double* p) const { std::free(p); }
    };
    std::unique_ptr<double[], Free> m_table;
    size_t m_stride = 0;
    // Columns and rows step alike: an offset and its transpose have one length (Hypot orders its
    // two sides).
    bool m_symmetric = false;
};

// Whether v[0 .. n) lie on an exact lattice: each exactly `step` after the one before, the
// difference worked out without rounding. Then v[i] - v[j] is (i - j) steps exactly, and its
// rounded value depends on i - j alone, its magnitude on |i - j|. `step` is 0 for a single value.
bool OnExactLattice(const double* v, int n, double& step);

} // namespace fillgeometry
