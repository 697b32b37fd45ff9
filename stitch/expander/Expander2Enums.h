// The numbers the programs pass to the stitch expander for run placement, fasten stitches, the
// turning fill and the line kind of runs. Callers pass plain numbers; the names only document them.
#pragma once

// How running stitches are placed along a line. Any value above 5 behaves as 5.
enum RUN_TYPE : int {
    RunEveryEdge = 0,        // each edge cut on its own; every vertex a needle point
    RunShrinkPitch = 1,      // equal stitches over the whole line, the pitch lowered until no corner is cut
    RunPreferVertex = 2,     // nearly straight edges merged, other vertices kept
    RunPreferVertex2 = 3,    // as 2, merged runs also limited in length
    RunEqualInterval = 4,    // sharp corners kept, equal stitches between, close to the line
    RunEqualIntervalWide = 5 // as 4 with a wide tolerance; the only type with a triple form
};

// Where fasten stitches are made. Any other value makes none.
enum STOP_PATTERN : int { StopBothEnds = 0, StopNone = 1, StopStartOnly = 2, StopEndOnly = 3 };

// 1 selects the turning fill and its needle placement; the editor passes 0 for the others.
enum TURNING_PATTERN : int { TurningOff = 0, TurningConstDir = 1 };

// The line kind of run figure segments: 2 makes them triple runs, anything else single runs.
enum EXP2_LK : int { EXP2LineSingle = 0, EXP2LineTriple = 2 };
