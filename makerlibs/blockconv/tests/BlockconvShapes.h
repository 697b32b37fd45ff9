// Stitching of known shape for the Blockconv tests: the needle points a punched block of given
// density, fill pitch and offset sews.
#pragma once

#include "makerlibs/blockconv/Blockconv.h"

#include <cmath>
#include <vector>

namespace blockconvtest {

inline void AddPoint(std::vector<SStitchToConvert>& in, int kind, double x, double y) {
    in.push_back({kind, int(std::lround(x)), int(std::lround(y))});
}

// A satin column along +y at x0 .. x0 + width: pairs zig-zag points spaced by pairSpacing.
inline void AddSatin(std::vector<SStitchToConvert>& in, double x0, double y0, double width,
                     double pairSpacing, int pairs) {
    for (int k = 0; k < pairs; ++k) {
        AddPoint(in, STB_INPUT_STITCH, x0, y0 + k * pairSpacing);
        AddPoint(in, STB_INPUT_STITCH, x0 + width, y0 + (k + 0.5) * pairSpacing);
    }
    AddPoint(in, STB_INPUT_STITCH, x0, y0 + pairs * pairSpacing);
}

// A fill of back-and-forth rows along x, rows spaced by rowSpacing, needle points every
// stitchLength with each row's points offset by offset x stitchLength against the row before.
inline void AddFill(std::vector<SStitchToConvert>& in, double x0, double y0, double rowLength,
                    int rows, double rowSpacing, double stitchLength, double offset) {
    for (int r = 0; r < rows; ++r) {
        const double y = y0 + r * rowSpacing;
        const double phase = std::fmod(r * offset * stitchLength, stitchLength);
        std::vector<double> xs{0.0};
        for (double x = phase + stitchLength; x < rowLength - stitchLength / 4; x += stitchLength)
            xs.push_back(x);
        xs.push_back(rowLength);
        if (r % 2)
            for (auto it = xs.rbegin(); it != xs.rend(); ++it)
                AddPoint(in, STB_INPUT_STITCH, x0 + *it, y);
        else
            for (double x : xs)
                AddPoint(in, STB_INPUT_STITCH, x0 + x, y);
    }
}

inline void AddRun(std::vector<SStitchToConvert>& in, double x0, double y0, double x1, double y1,
                   int stitches) {
    for (int k = 0; k <= stitches; ++k)
        AddPoint(in, STB_INPUT_STITCH, x0 + (x1 - x0) * k / stitches, y0 + (y1 - y0) * k / stitches);
}

} // namespace blockconvtest
