// Underlay: the stitches sewn before a satin column to hold the fabric (runs along its edges or
// centre, a sparse zigzag, parallel runs), and the run path of a line underlay. The column is a
// block segment whose points alternate between its two rails.
#pragma once

class CSew;
class CSewFig;
class CSewFigSeg;

// What CreateUnderSew lays; any other value lays only the runs to the column and back.
enum UndersewPunchType : int {
    UndersewEdge = 0,          // along rail 2 to the end, back along rail 1
    UndersewCenterZigzag = 1,  // a centre run to the end, a zigzag back
    UndersewEdgeCenter = 2,    // the edge run, then the centre run and zigzag
    UndersewParallel = 3,      // parallel runs along the column
    UndersewCenterParallel = 4 // the centre run and zigzag, then parallel runs
};

// Parallel runs per 100 units of column width, and the zigzag's row density: 7, 5, 3; any other
// value lays 3 runs per 100 and leaves the expander's density.
enum UndersewDensity : int { UndersewDense = 0, UndersewMedium = 1, UndersewSparse = 2 };

// Appends the underlay of the column to the output: 1, or 0 and nothing appended when the column
// is too short to trim (fewer than two pairs left). With bStartLock the underlay starts with
// fasten stitches.
int CreateUnderSew(CSewFigSeg seg, int punchType, int density, int bStartLock, CSew* out);

// Replaces the figure by the run path of the line underlay of its first segment, a column of the
// given width: lines across it sewn out and back (an odd count with bOddCount, ending at the
// column's end), the start trimmed further with bStartTrim. 0 for an empty figure; 0 and an
// empty figure when the column is too short.
int CreateLineUnderSew(CSewFig& fig, int width, int bOddCount, int bStartTrim);
