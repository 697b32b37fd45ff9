// CMotifLine: a motif pattern laid again and again along an outline, the motifs joined by
// running stitches and sewn so that the needle starts at the entry vertex and ends at the exit
// vertex; also the division of a line into motif and gap stretches by chord length. Each call
// stands alone: the object keeps only its offset-baseline option.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CSewFig;

class CMotifLine {
public:
    CMotifLine() = default;
    CMotifLine(const CMotifLine&) = default;
    CMotifLine& operator=(const CMotifLine&) = default;
    virtual ~CMotifLine() = default;

    // Non-zero: the joining runs between motifs are moved sideways to the height of the motifs'
    // end points.
    void SetUseOffsetBaseline(int bUse) { m_bOffsetBaseline = bUse; }

    // Appends the motif line along line in sewing order, from vertex entry to vertex exit; open
    // 0 makes the line a closed ring. Sizes are design units: width and height of the pattern's
    // 1024-unit box along and across the line, the offset of the first motif from the start,
    // the gap between motifs (negative: they overlap) and the stitch length along each motif. A
    // pattern that cannot be laid (not exactly one piece, a polyline of fewer than two points, a
    // motif shorter than 5 units) or a line that cannot be divided sews the line itself.
    void MakeMotifPolyline(const CPolylineBufI& line, int open, int entry, int exit, const CTilePat* pattern,
                           int width, int height, int offset, int interval, int runPitch, MotifHArrange h,
                           MotifVArrange v, CPolylineBufI* out);

    // Adds to fig one run segment of colour 103: the motif line round the closed outline, closed
    // by its first point again.
    void MakeMotifLineBlock(const CPolylineBufI& outline, CSewFig* fig, const CTilePat* pattern, int width,
                            int height, int offset, int interval, int runPitch, MotifHArrange h,
                            MotifVArrange v);

    // The pattern, or the two patterns that alternate, for an arrangement: 1 when two alternate,
    // 0 when first serves every motif (also for a pattern without pieces or unknown values, when
    // nothing is filled).
    static int Get2MotifPat(const CTilePat* pattern, MotifHArrange h, MotifVArrange v, CTilePat* first,
                            CTilePat* second);

    // Divides line into motif stretches of motifLength and gaps of gap (chords), the last motif
    // fitted to what remains: division point k lies at fraction fractions[k] of segment
    // segments[k] (taken modulo the vertex count on a ring); even k start motifs, the last point
    // ends the line. *entryDivision and *exitDivision receive the division points nearest the
    // two vertices. 0, both arrays empty, when fewer than two points result or motif plus gap
    // is not positive. offset is not used.
    int GetDividePoints(const CPolylineBufI& line, int entry, int exit, CArray<float, float>& fractions,
                        CUIntArray& segments, int* entryDivision, int* exitDivision, float motifLength,
                        float offset, float gap, int open) const;

    // Replaces *points by points at equal chords of distance along line, from its first to its
    // last vertex; 0, *points untouched, when fewer than two points result or distance is not
    // positive.
    static int GetDividePoints(const CPolylineBufI& line, CArray<CFPoint, CFPoint>* points, float distance);

protected:
    // The motif path (every motif with its joining runs) and the travel path (each motif
    // replaced by a straight run), with the indexes nearest the entry and exit vertices.
    struct MotifPaths {
        std::vector<CPoint> motif;
        std::vector<CPoint> travel;
        int motifEntry = 0, motifExit = 0, travelEntry = 0, travelExit = 0;
    };

    void MakeMotifPolylineFromEndToEnd(const CPolylineBufI& line, int open, int entry, int exit,
                                       const CTilePat* pattern, int width, int height, int offset,
                                       int interval, int runPitch, MotifHArrange h, MotifVArrange v,
                                       MotifPaths* paths) const;
    // One motif from p1 to p2, appended to both paths.
    void MakeOneMotifLine(const CTilePat& pattern, const CFPoint& p1, const CFPoint& p2, int height,
                          int runPitch, MotifPaths* paths) const;
    // Shifts *line to begin offset further along (an open line is also lengthened by offset at
    // its end, a ring is turned to begin there); the index of the first original vertex kept.
    static int GetOffsetPLB(CPolylineBufI* line, int offset, int open);
    void MakeMotifPolylineSewingOrder(const MotifPaths& paths, int open, int bShortWay,
                                      CPolylineBufI* out) const;

private:
    int m_bOffsetBaseline = 0;
};
