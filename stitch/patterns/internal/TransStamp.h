// What the expander prepares once per figure for all of its blocks: the parallel-stitch division
// positions, and the pattern pieces of the placed stamps and of the programmable fill's tiles in
// design coordinates.
#pragma once

#include "stitch/patterns/PatData.h"

#include "geometry/FPoint.h"

#include "platform/core/collections/Array.h"

#include <vector>

// Coordinates across the constant sewing direction, ascending; also row parameters of a row.
class CPositionArray : public CArray<float, float> {};

// One pattern piece of one stamp in design coordinates.
struct CTransStamp {
    std::vector<CFPoints> m_Polylines; // the piece's polylines, transformed, in order
    POLY_TYPE m_Type = PolyTypeLine;
    int m_nStampNumber = 0; // 0 for a tile, i + 1 for placed stamp i; the row sewing's priority
    CFPoint m_Lower{100000.0f, 100000.0f};   // least x and y of the points
    CFPoint m_Upper{-100000.0f, -100000.0f}; // greatest x and y
};

class CTransStampArray : public std::vector<CTransStamp> {};
