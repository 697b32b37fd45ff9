#include "makerlibs/fillgeometry/internal/LatticeLengths.h"

namespace fillgeometry {

namespace {

// Whether a - b is exactly d = fl(a - b): its rounding error, found without error by the classic
// two-sum, is zero.
bool ExactDifference(double a, double b, double d) {
    const double nb = -b;
    const double bv = d - a;
    const double av = d - bv;
    const double error = (a - av) + (nb - bv);
    return error == 0.0;
}

} // namespace

bool OnExactLattice(const double* v, int n, double& step) {
    step = 0.0;
    if (n < 2)
        return n == 1;
    step = v[1] - v[0];
    if (!(step > 0.0))
        return false;
    for (int i = 1; i < n; ++i) {
        const double d = v[i] - v[i - 1];
        if (d != step || !ExactDifference(v[i], v[i - 1], d))
            return false;
    }
    return true;
}

void LatticeLengths::Reset(const double* xs, int cols, const double* ys, int rows) {
    m_table.reset();
    m_stride = 0;
    m_symmetric = false;
    double sx = 0.0, sy = 0.0;
    if (cols < 1 || rows < 1 || !OnExactLattice(xs, cols, sx) || !OnExactLattice(ys, rows, sy))
        return;
    m_symmetric = cols > 1 && rows > 1 && sx == sy;
    // Square when symmetric, so that an offset and its transpose both have room.
    const size_t side = size_t(cols < rows ? rows : cols);
    m_stride = m_symmetric ? side : size_t(rows);
    const size_t count = m_symmetric ? side * side : size_t(cols) * size_t(rows);
    m_table.reset(static_cast<double*>(std::calloc(count, sizeof(double))));
}

} // namespace fillgeometry
