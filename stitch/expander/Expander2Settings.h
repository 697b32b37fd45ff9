// CExpander2Settings: every sewing attribute the stitch expander works with, as one value that
// callers can copy, compare against and hand to another expander. Lengths are design units
// (0.1 mm), angles degrees, densities rows per 100 units (45 = 4.5 rows per millimetre); flags
// are 0 for off and anything else for on.
#pragma once

#include "stitch/expander/Expander2Enums.h"
#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Point.h"

// One of the two motifs of a motif fill.
struct CExpander2Motif {
    int m_bUse = 0;
    CTilePat m_Pat;
    int m_nWidth = 50;
    int m_nHeight = 50;
    MotifHArrange m_HArrange = MotifHAsDrawn;
    MotifVArrange m_VArrange = MotifVAsDrawn;
    int m_nHOffset = 0;
    int m_nVOffset = 0;
    int m_nHInterval = 0;
    int m_nVInterval = 0;
};

struct CExpander2Settings {
    UINT m_nSewColor = 103; // colour id of the stitches made (103: not defined)
    int m_nRunPitch = 20;
    RUN_TYPE m_RunType = RunPreferVertex;
    int m_nThreadDensity = 45;
    int m_bUseGrad = 0;
    CGradPat m_GradPat;
    int m_bGetGrad2ndColor = 0; // the stitches take the second colour and its division rule
    UINT m_nGrad2ndColor = 103;
    int m_bUseTatami = 1;
    int m_nTatamiDeviation = 30;
    int m_nTatamiPitch = 40;
    TURNING_PATTERN m_TurningPattern = TurningConstDir;
    int m_nPullCompLength = 0; // both ends of every block rung move out by this much
    int m_bUseHalfStitch = 0;
    STOP_PATTERN m_StopPattern = StopBothEnds;

    // Programmable fill: the region covered by a grid of tiles.
    int m_bUseTile = 0;
    CTilePat m_TilePattern;
    int m_nTileHeight = 75;
    int m_nTileWidth = 75;
    int m_bTileColumnShift = 1;  // columns shifted along the tile height, else rows along the width
    int m_nTileShiftPercent = 0; // the shift per column (row), in percent of the tile height (width)
    int m_nTileDirection = 0;
    int m_bTileHMirror = 0;
    int m_bTileVMirror = 0;
    CPoint m_TileBasePoint;

    // Feathered edges: rail 1 is the upper edge, rail 2 the lower.
    int m_bUseFeatherTop = 0;
    int m_bUseFeatherBot = 0;
    int m_nFeatherTopMaxLen = 0;
    int m_nFeatherBotMaxLen = 0;
    CFeatherPat m_FeatherTopPat;
    CFeatherPat m_FeatherBotPat;

    int m_bUseStamp = 0;
    CArray<CStampInfo, CStampInfo&> m_StampInfoArray;

    // On: every block is filled between its own rungs; off: the turning and gradation fills lay
    // their rows in the constant sewing direction.
    int m_bUseBlockSewDir = 1;
    int m_nConstSewDir = 45;
    int m_bUseRadial = 1;

    int m_bUsePiping = 0;
    int m_nPipingDensity = 45;
    int m_nPipingPitch = 30;
    int m_nPipingDeviation = 30;

    CExpander2Motif m_Motif[2];
    int m_nMotifRowOffset = 0;
    int m_nMotifRunPitch = 20;

    // On: no needle move longer than 127 units along either axis; off: 2047.
    int m_bUseForcedDivision = 1;
    // Run figure segments become fill rows; the figure may then hold only feeds and runs.
    int m_bUseRunBlock = 0;
    // The needle placement inside area stamps; the programs have no way to change these.
    int m_nStampFillDeviation = 30;
    int m_nStampFillPitch = 20;
    EXP2_LK m_LineKind = EXP2LineSingle;

    // The colour the stitches take: the second gradation colour while its switch is on.
    UINT OutputColor() const { return m_bGetGrad2ndColor ? m_nGrad2ndColor : m_nSewColor; }
};
