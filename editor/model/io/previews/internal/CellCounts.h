// How much stitching falls into each pixel of a preview: every needle line is walked one design
// unit at a time along its longer axis (y on a tie), from the end with the smaller coordinate on
// it, each point reached counting once for the pixel it lies in. The counts come from the lines'
// geometry a pixel at a time rather than a point at a time; what each pixel gets is exactly what
// the walk gives it.
#pragma once

#include "geometry/Points.h"

namespace previews {

// The pixels counted into since the box was last emptied: every other count stayed as it was.
struct TouchedBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty while right < left
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        if (Empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = x < left ? x : left;
        right = x > right ? x : right;
        top = y < top ? y : top;
        bottom = y > bottom ? y : bottom;
    }
};

// A grid of width x height counts, row-major, that the lines add to, and the box of the pixels
// they added to (none when null).
struct CellGrid {
    int* counts;
    int width;
    int height;
    TouchedBox* touched = nullptr;
};

// Whole-number scale: a point (x, y) lies in pixel ((x - x0) / s, (y - y0) / s), the division
// truncating; pixels outside the grid are not counted.
struct WholeScale {
    long long s = 1;
    long long x0 = 0, y0 = 0;
};

// Fractional scale: a point's offsets from (x0, y0) and their quotients by f are floats, as the
// walk takes them, and a point whose truncated quotient is below 0 is not counted; one beyond the
// grid counts for its last column or row.
struct FractionalScale {
    float f = 1.0f;
    float x0 = 0, y0 = 0;
};

// Adds the walk of each line between consecutive points.
void CountLines(const CPoints& points, const WholeScale& scale, const CellGrid& grid);
void CountLines(const CPoints& points, const FractionalScale& scale, const CellGrid& grid);

} // namespace previews
