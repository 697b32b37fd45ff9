// The rows of a fill: each row one straight stitch line from one rail to the other, with the
// points the needle passes on its way into it and out of the segment, and the pieces of a row
// that placed stamps claim.
#pragma once

#include "geometry/FPoint.h"

#include <vector>

// A few points made per row of a fill, such as those it passes on its way in or out. Most rows
// have none: a plain list, which makes and lets go of nothing while it stays empty, where a
// framework list is an object that every open archive is told of when it goes.
class CRowPoints : public std::vector<CFPoint> {
public:
    INT_PTR GetSize() const { return INT_PTR(size()); }
    void Add(const CFPoint& p) { push_back(p); }
    CRowPoints& operator=(const CFPoints& points) {
        assign(points.begin(), points.end());
        return *this;
    }
};

struct CLineSeg {
    int m_nIndex = 0; // the row number the fill gave; it steps the anchored needle placement
    CFPoint m_ptStart;
    CFPoint m_ptEnd;
    int m_bStartNeedle = 0; // the start point itself is a needle point
    int m_bEndNeedle = 0;
    CRowPoints m_LeadIn;  // from the previous needle point to the row's start
    CRowPoints m_LeadOut; // from the row's end to the segment's end point
};

// A segment's rows in sewing order.
class CLineSegArray : public std::vector<CLineSeg> {};

// A piece of a row between two row parameters (0 at its start, 1 at its end).
struct CLineSubSeg {
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
    int m_nKind = 0;     // 0 plain fill; 1 inside an area stamp of kind 1; 2 inside another area stamp
    int m_nPriority = 0; // the stamp number of the stamp that made it, 0 for plain pieces
};

class CLineSubSegArray : public std::vector<CLineSubSeg> {};

// The lists a block's rows are laid and sewn in, kept by the expander and emptied by each user: a
// figure of hundreds of blocks grows them once instead of once per block.
struct CEXP2RowScratch {
    CLineSegArray rows;
    CRowPoints crossed1, crossed2; // the plain and radial fills' walk over the quads
    CFPoints leadIn;
    std::vector<int> near;               // the rest as SewRows uses them
    CLineSubSegArray parts;
    std::vector<float> placed, positions;
    std::vector<double> lengths; // SewRows' rows, measured ahead
    CFPoints lead;
    CFPoints none; // left empty: no lead candidates, for the rows of a run block
};
