// CCandleWickStitch: the candlewick line generator. Along an outline it sets small round knots
// at an even spacing between corners, at the corners and at both ends, each sewn as a star of
// stitches across a circle, and joins them by short running stitches: first a running pass from
// the entry vertex to the exit vertex, then the knots. It keeps nothing between calls.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/collections/Array.h"

// How closely the star points lie round a knot.
enum Candle_Density : int { CandleDensityLow = 0, CandleDensityMiddle = 1, CandleDensityHigh = 2 };

// The candlewick settings as the editor hands them over.
struct Candle_Attr {
    int nDensity = CandleDensityMiddle;
    int nSize = 0;  // diameter of a knot (0.1 mm)
    int nPitch = 0; // distance between the centres of neighbouring knots (0.1 mm)
    int bOpen = 1;  // non-zero: an open line; 0 a closed ring whose last point repeats its first
};

// Marks of records at the entry and exit vertices.
enum : int { CandleMarkNone = 0, CandleMarkStart = 1, CandleMarkEnd = 2, CandleMarkBoth = 3 };

// One record of the knot list: a knot with the points of its circle facing where the line comes
// from (in) and where it goes (out), or a plain point of the outline.
class CCandleData {
public:
    CCandleData() = default;
    CCandleData(const CFPoint& centre, const CFPoint& in, const CFPoint& out, int bKnot, int mark)
        : m_bKnot(bKnot), m_Center(centre), m_nMark(mark), m_In(in), m_Out(out) {}
    CCandleData(const CPoint& centre, const CPoint& in, const CPoint& out, int bKnot, int mark)
        : CCandleData(Float(centre), Float(in), Float(out), bKnot, mark) {}

    int m_bKnot = 0;
    CFPoint m_Center;
    int m_nMark = CandleMarkNone;
    CFPoint m_In;
    CFPoint m_Out;

private:
    static CFPoint Float(const CPoint& p) { return CFPoint(float(p.x), float(p.y)); }
};

class CCandleWickStitch {
public:
    CCandleWickStitch() = default;
    CCandleWickStitch(const CCandleWickStitch&) = default;
    CCandleWickStitch& operator=(const CCandleWickStitch&) = default;
    virtual ~CCandleWickStitch() = default;

    // Appends the needle points of the candlewick line along line (a closed ring repeats its
    // first point as its last), sewn from vertex start to vertex end; nothing in out is removed.
    // An outline of fewer than two distinct points is appended unchanged.
    void MakeCandleWickStitchPolyline(const CPolylineBufI& line, int start, int end, Candle_Attr attr,
                                      CPolylineBufI* out);

    // The distance between neighbouring star points round a knot: 5.0, 7.5 or 10.0 units; any
    // value but 0 and 2 gives 7.5.
    static double GetDensity(int density);

protected:
    using CandleList = CArray<CCandleData, const CCandleData&>;

    void MakeCandleDataList(const CFPoints& p, int start, int end, CandleList* list) const;
    // Whether the line turns at b by 60 degrees or more.
    int CalcEdgeAngle(const CFPoint& a, const CFPoint& b, const CFPoint& c) const;
    // The circle points of a knot at c facing the previous point a and the next point b.
    void GetCandleEEPoint(const CFPoint& c, const CFPoint& a, const CFPoint& b, CFPoint* in,
                          CFPoint* out) const;
    // Appends a knot, dropping the plain points inside its circle, or a plain point of vertex
    // index, unless the knot before it takes it in; 1 when a record was appended.
    int AddCandledata(CandleList* list, const CCandleData& data, int index, int start, int end) const;
    void MakeCandlePolyOpenPath(const CandleList& list, CPolylineBufI* out) const;
    void MakeCandlePolyClosePath(const CandleList& list, CPolylineBufI* out) const;
    // The knots from the record at `from` in direction step to the end record; the index of the
    // end record, or -1 when there is none that way.
    int MakeCandlePolyPsPeToSewEnd(const CandleList& list, int from, int step, CPolylineBufI* out) const;
    // One record's needle points; *bSkip, when set, is cleared instead.
    void AddCandleStitch(const CCandleData& data, int* bSkip, int bReverse, CPolylineBufI* out) const;
    // The star of a knot at c, its last point on the anchor s.
    void MakeWickPoints(const CFPoint& c, const CFPoint& s, CPolylineBufI* out) const;

private:
    // Where a running pass stops: the end of the list, or after the end record (which writes
    // only its centre when bCentreOnly).
    enum class PassEnd { ListEnd, EndRecord, EndRecordCentre };
    struct RunEnd {
        int index = -1;        // the knot or plain end record where the run stopped; -1 off the list
        bool plainEnd = false; // stopped at a plain end record (its point not yet written)
    };

    // The running stitches from record i's far side in direction step, through the plain records,
    // to the next knot's near side (or a plain end record when bStopAtEnd, or the list's end);
    // written only when bWrite.
    RunEnd Run(const CandleList& list, int i, int step, bool bStopAtEnd, bool bWrite,
               CPolylineBufI* out) const;
    // The knots' near side, centre and far side and the runs, without stars, from record from.
    void RunningPass(const CandleList& list, int from, int step, PassEnd end, CPolylineBufI* out) const;
    // The first record in direction step (from that end of the list) whose mark is wanted or both.
    static int FindMarked(const CandleList& list, int step, int wanted);

    Candle_Attr m_Attr;
    int m_bReverse = 0;    // the exit vertex comes before the entry vertex
    int m_bShortWay = 0;   // closed outlines: entry to exit in index order is the shorter way
    double m_dSpacing = 0; // between star points
    int m_nPoints = 0;     // star points, a multiple of 4
    double m_dAngleStep = 0;
};
