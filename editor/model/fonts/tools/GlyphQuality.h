// How well a letter's satin columns render its glyph: the figures of the quality bar of the
// built-in fonts and the TrueType letters. Columns are given as their rung pairs (the first rail's
// point, the second's), the glyph as its contours, both in the same units, y downwards.
#pragma once

#include "geometry/FPoint.h"
#include "stitch/model/Sew.h"

#include <string>
#include <vector>

namespace glyphquality {

struct Rungs {
    std::vector<CFPoint> rail1, rail2; // rung k runs from rail1[k] to rail2[k]
};

struct Figures {
    double uncovered = 0;       // share of the glyph's area no column covers
    double widestUncovered = 0; // the widest uncovered piece (its largest inscribed circle), share of H
    double outside = 0;         // share of the glyph's area that columns cover outside it
    double railOutside = 0;     // farthest a rail point lies outside the glyph, share of H
    double overlap = 0;         // the columns' areas less their union, share of the glyph's area
    int columns = 0;
    int rungs = 0;
    int squareRungs = 0;        // at 90 +- 30 degrees to the column's centre line
    double largestTurn = 0;     // degrees from one rung to the next
    int crossingRungs = 0;      // consecutive rungs that cross
    int rungsCrossingRails = 0; // rungs that cross a rail of their column
    int zeroRungs = 0;
    double SquareShare() const { return rungs > 0 ? double(squareRungs) / rungs : 1.0; }
    // Rule 3 of the bar: rungs in order, none crossing a rail, none of no length.
    bool RungsInOrder() const { return crossingRungs == 0 && rungsCrossingRails == 0 && zeroRungs == 0; }
    std::string Describe() const;
};

// The satin segments of a stitch list as rung pairs.
std::vector<Rungs> ColumnsOfSew(const CSew& sew);

// `glyph` the closed contours (non-zero filled), `capHeight` the H the widths are measured by.
// Columns in whole units stand off the glyph's edge by up to half a unit either way: the areas
// leave out the band of `slack` units along the edge. `pixelsPerCap` sets the raster the areas
// are counted on.
Figures Measure(const std::vector<std::vector<CFPoint>>& glyph, const std::vector<Rungs>& columns, double capHeight,
                double slack = 0.5, double pixelsPerCap = 250);

// The branching library's take on the letter: whether it accepts the columns and routes them,
// and how many jumps its route has. `letterHeight` is the letter box's inner height.
struct Route {
    bool accepted = false;
    bool routed = false;
    int jumps = 0;
};
Route RouteOfSew(const CSew& sew, double letterHeight);

} // namespace glyphquality
