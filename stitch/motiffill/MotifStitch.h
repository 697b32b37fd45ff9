// CreateMotifStitch: the motif fill. A region (an outline with holes) is covered with rows of
// one or two small motifs on a grid that can be turned and shifted row by row; the motifs, or
// their parts inside the region, are joined into lines, ordered into a sewing sequence and
// linked by runs along the boundary. The records are plain and own their point arrays.
#pragma once

#include "platform/core/collections/Array.h"
#include "platform/core/base/Types.h"

struct tagMFPoint {
    float x = 0;
    float y = 0;
};

// A path of points, owning its array (allocated with new[]).
struct tagMFOpenPath {
    tagMFOpenPath() = default;
    tagMFOpenPath(const tagMFOpenPath&) = delete;
    tagMFOpenPath& operator=(const tagMFOpenPath&) = delete;
    ~tagMFOpenPath() { delete[] pPoints; }

    // Replaces the points by a new array of count points, all (0, 0).
    void Resize(UINT count) {
        delete[] pPoints;
        pPoints = count ? new tagMFPoint[count] : nullptr;
        nCount = count;
    }

    UINT nCount = 0;
    tagMFPoint* pPoints = nullptr;
};

// One motif: the size of its cell and its needle line in the cell, first point at the left end
// and last point at the right end.
struct tagMFMotif {
    float fWidth = 0;
    float fHeight = 0;
    tagMFOpenPath shape;
};

// The input of the fill. Index 0 of each pair belongs to motif 1, index 1 to motif 2. The record
// owns the outline's, the holes' and the motifs' points and the hole array.
struct tagInData {
    tagInData() = default;
    tagInData(const tagInData&) = delete;
    tagInData& operator=(const tagInData&) = delete;
    ~tagInData() { delete[] pHoles; }

    tagMFOpenPath outline; // implicitly closed
    int nHoles = 0;
    tagMFOpenPath* pHoles = nullptr; // nHoles outlines, allocated with new[]
    tagMFPoint base;                 // origin of the grid and centre of its turn
    float fRowOffset = 0;            // added to the horizontal shift from one row to the next
    float fAngle = 0;                // direction of the rows, degrees
    tagMFMotif motif[2];
    int nHArrange[2] = {0, 0}; // 0 upright, 1 every instance upside down, 2 odd columns upside down
    int nVArrange[2] = {0, 0}; // 0 as drawn, 1 every instance mirrored, 2 odd columns mirrored
    float fHOffset[2] = {0, 0};
    float fVOffset[2] = {0, 0};
    float fHInterval[2] = {0, 0}; // gap between instances, and the links at a motif line's ends
    float fVInterval[2] = {0, 0}; // gap below a row
    float fShapePitch = 100;      // longest stitch along a motif line
    float fIntervalPitch = 20;    // longest stitch of the links and of the runs along the boundary
    WORD wStart = 0;              // outline vertex where the result starts (bLinkEnds)
    WORD wEnd = 0;                // outline vertex where it ends
    // 1: every grid position is used, motifs clipped at the boundary, one sewing sequence from
    // wStart to wEnd; 0: only whole motifs whose centre lies inside.
    int bLinkEnds = 1;
};

using CMFOpenPathArray = CArray<tagMFOpenPath*, tagMFOpenPath*>;

// Appends the fill's needle paths to *out as new records that the caller owns and deletes;
// consecutive paths are not joined. bMotif1 and bMotif2 choose whether the rows' vertical
// offsets fold by motif 1's row, motif 2's row or the pair; both motifs are laid out either way.
// Each call keeps its own work area, so calls may run side by side. A motif line without points,
// or (bLinkEnds) a corner index past the outline, raises the invalid-argument exception before
// anything is appended.
void CreateMotifStitch(const tagInData* in, CMFOpenPathArray* out, int bMotif1, int bMotif2);
