// TraceFault: why the last tracing run gave no figures, for the message that says so. Each limit
// of the run is its own reason, so that the message can name the remedy.
#pragma once

enum class TraceFault : int {
    None = 0,
    NoLineImage,   // there was no line image
    Window,        // the traced rectangle is larger than the ink planes take (16 million pixels)
    Memory,        // the work memory of a pass could not be had
    RegionLimit,   // a region of more contours, or of a longer contour, than the region pass takes
    Thinning,      // the strokes were not one pixel wide after 40 thinning passes: too thick
    Nodes,         // a network of connected lines with more than 1000 junctions and ends
    Chain,         // one line longer than 50,000 steps
    Conversion,    // the points of a traced line or contour could not be made
    Model,         // the design took no more of the traced lines
    Cancelled,     // the user stopped the run
};
