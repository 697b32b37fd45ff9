// CEXP2Seg: the expander's working object for one segment of a sewing figure. Each kind lays its
// own needle points into the expander's needle-point buffer; the expander's driver asks for the
// start and end points, the fasten stitches and the joins with the neighbours, and cuts the
// buffer into stitch and feed segments. Segments live only during one Expand.
#pragma once

#include "stitch/expander/internal/EXP2PointBuffer.h"

#include "geometry/FPoint.h"

class CExpander2;
class CLineSegArray;
struct CLineSeg;
class CSewFigSeg;
struct CExpander2Settings;

class CEXP2Seg {
public:
    CEXP2Seg(CExpander2* owner, const CSewFigSeg& seg);
    virtual ~CEXP2Seg() = default;
    CEXP2Seg(const CEXP2Seg&) = delete;
    CEXP2Seg& operator=(const CEXP2Seg&) = delete;

    // Appends every needle point after the start point (which the driver has appended), ending
    // with the end point.
    virtual void Expand() = 0;
    // The lock stitches before the start point; bNoStitchAfter is 1 when this segment is the
    // figure's last or a feed follows it. The buffer is empty or ends where the previous stitches
    // did.
    virtual void AddFirstFastenStitch(int bNoStitchAfter) = 0;
    // The lock stitches after the end point, which ends the buffer; bNoStitchBefore is 1 when this
    // segment is the figure's first or follows a feed.
    virtual void AddLastFastenStitch(int bNoStitchBefore) = 0;
    virtual CFPoint GetEndPoint() const = 0;
    virtual CFPoint GetStartPoint() const = 0;
    // Widens the expander's extent across the constant sewing direction (blocks only).
    virtual void MeasureExtent() {}
    // What to lay when the rows of a fill come out empty (blocks only).
    virtual void AddEdgeRun() {}
    // Joins this segment with the next one. Both flags are set (1: the driver deletes this
    // segment, or else the next one); 1 when anything changed.
    virtual int ConnectNext(CEXP2Seg* next, int* pRemoveThis, int* pRemoveNext);

    // The figure segment's kind (0 feed, 1 run, 2 to 5 block by entry and exit side).
    int GetType() const { return m_nType; }
    // Appends a needle point rounded to whole units, long moves divided as the expander's forced
    // division switch says. Inline: every needle point of a segment passes here.
    [[gnu::always_inline]] void AddNeedlePoint(const CFPoint& point) {
        AppendNeedlePoint(point, m_pBuffer, *m_pForced);
    }
    // 0 when the buffer is empty; else 1 with its last point.
    int GetLastNeedlePoint(CFPoint& point) const;

    // Appends one row of a fill (row number nRow of nRows, counted from 1) that the needle reaches
    // from prev, and decides which of its ends are needle points; it may change the row before.
    // The candidates are the points the needle may have to pass into the row and from it to the
    // segment's end point.
    void MakeRow(const CFPoint& prev, const CFPoint& start, const CFPoint& end, int bNoTurnEndNeedle,
                 int bNoTurnStartNeedle, int nRow, int nRows, int nRowIndex, const CFPoints& leadIn,
                 const CFPoints& leadOut, CLineSegArray& rows);
    // Sews the rows into the buffer, which ends at the segment's start point, and finishes at its
    // end point: tatami needles, the pieces of rows inside placed stamps, the crossings with line
    // stamps, the connecting stitches. A non-zero nDeviationSign alternates the deviation of the
    // needle placement from row to row; 0 takes it from the turn to the next row. Without rows
    // AddEdgeRun lays what there is.
    void SewRows(CLineSegArray& rows, int nDeviationSign);
    // The run from a row's end through its lead-out points to the segment's end.
    void SewLeadOut(const CLineSeg& row);
    // The tatami needles of a plain row whose ends lie near the origin, each placed as SewRows
    // places them and put straight into the buffer; the phase carried out of the row.
    double SewNearRow(const CFPoint& start, const CFPoint& end, double length, double pitch, double phase,
                      int forced);

protected:
    const CExpander2Settings& Settings() const { return *m_pSettings; }

    CExpander2* m_pExpander; // the owner; not owned
    int m_nType;

private:
    // The owner's settings and needle points, which every needle point goes to.
    const CExpander2Settings* m_pSettings;
    CEXP2PointBuffer* m_pBuffer;
    const int* m_pForced; // the settings' forced division switch, as it is at each needle point
};

// The figure segment's points as floats.
CFPoints FloatPoints(const CSewFigSeg& seg);
// The same points one by one: how many, and into room for that many.
int FloatPointCount(const CSewFigSeg& seg);
void FillFloatPoints(const CSewFigSeg& seg, CFPoint* to);
