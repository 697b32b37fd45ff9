// CStemStitch: the stem line generator. Along an outline it sets short strokes across a band
// of the given width, at an even spacing between corners and at a slant, and writes them in a
// sewing order that runs from the entry vertex to the exit vertex: a running pass along the
// centre line, then the strokes. It keeps nothing between calls.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/collections/Array.h"

// The stem settings as the editor hands them over.
struct Stem_Attr {
    int nType = 0;     // 1: every stroke sewn twice, 0.75 units to either side; else single strokes
    int nWidth = 0;    // width of the band, square to the outline (0.1 mm)
    int nSpace = 0;    // wanted distance between strokes along the outline (0.1 mm)
    int nAngle = 90;   // slant of the strokes against the outline, 90 square (degrees)
    int nStartEnd = 0; // applied by the caller before the call; not read here
    int bOpen = 1;     // 1 an open line, 0 a closed ring whose last point repeats its first
};

// Marks of stroke records at the entry and exit vertices.
enum : int { StemMarkNone = 0, StemMarkStart = 1, StemMarkEnd = 2, StemMarkBoth = 3 };

// One record of the stroke list: a point of the centre line and the ends of its stroke. Edge
// point 1 lies on the left of the outline's direction (y axis up), edge point 2 on the right.
class CStemData {
public:
    CStemData() = default;
    CStemData(const CFPoint& centre, const CFPoint& edge1, const CFPoint& edge2, int bEdge1, int bEdge2,
              int mark)
        : m_Center(centre), m_nMark(mark), m_bEdge1(bEdge1), m_Edge1(edge1), m_bEdge2(bEdge2),
          m_Edge2(edge2) {}
    CStemData(const CPoint& centre, const CPoint& edge1, const CPoint& edge2, int bEdge1, int bEdge2,
              int mark)
        : CStemData(Float(centre), Float(edge1), Float(edge2), bEdge1, bEdge2, mark) {}

    CFPoint m_Center;
    int m_nMark = StemMarkNone;
    int m_bEdge1 = 0;
    CFPoint m_Edge1;
    int m_bEdge2 = 0;
    CFPoint m_Edge2;

private:
    static CFPoint Float(const CPoint& p) { return CFPoint(float(p.x), float(p.y)); }
};

// A corner of the outline: sharp corners carry no stroke, the others one on their bisector.
struct StemAnglePoint {
    int nIndex = 0;
    int bSharp = 0;
    CFPoint Edge1;
    CFPoint Edge2;
};

class CStemStitch {
public:
    CStemStitch() = default;
    CStemStitch(const CStemStitch&) = default;
    CStemStitch& operator=(const CStemStitch&) = default;
    virtual ~CStemStitch() = default;

    // Appends the needle points of the stem line along line (a closed ring repeats its first
    // point as its last), sewn from vertex start to vertex end; nothing in out is removed. An
    // outline of fewer than two distinct points is appended unchanged.
    void MakeStemStitchPolyline(const CPolylineBufI& line, int start, int end, Stem_Attr attr,
                                CPolylineBufI* out);

protected:
    using StemList = CArray<CStemData, const CStemData&>;

    void MakeStemDataList(const CFPoints& p, int start, int end, StemList* list);
    // 0 no corner, 1 a corner with its stroke's edge points, 2 a sharp corner.
    int CalcEdgeAngle(const CFPoint& p, const CFPoint& q, const CFPoint& r, CFPoint* edge1,
                      CFPoint* edge2) const;
    // The ends of a stroke centred at c on a stretch running in direction a (radians).
    void GetStemEdgePoint(const CFPoint& c, float a, CFPoint* edge1, CFPoint* edge2) const;
    void AddStemdata(StemList* list, const CStemData& data) const;
    void MakeStemPolyOpenPath(const StemList& list, CPolylineBufI* out) const;
    void MakeStemPolyClosePath(const StemList& list, CPolylineBufI* out) const;
    // The strokes from one end of the list (the first record when forward, else the last) up to
    // and including the end record; whether records remain beyond it.
    bool MakeStemPolyPsPeToSewEnd(const StemList& list, bool forward, CPolylineBufI* out) const;
    // One record's needle points; bBackward writes its stroke from the other side.
    void AddStemStitch(const CStemData& data, int bBackward, CPolylineBufI* out) const;

private:
    // The running passes along the centre line (step +1 forward, -1 backward).
    void RunStartToEnd(const StemList& list, int step, CPolylineBufI* out) const;
    void RunToEnd(const StemList& list, int step, CPolylineBufI* out) const;
    // From the first record met whose mark is `wanted` or both, to the end of the list; the
    // first point written only when bFirst, the last only when bLast.
    void RunFromMarked(const StemList& list, int wanted, int step, bool bFirst, bool bLast,
                       CPolylineBufI* out) const;
    void Mark(StemList* list, int index, int start, int end) const;
    float Slant() const;

    Stem_Attr m_Attr;
    int m_bTurning = 0;  // the outline turns counterclockwise (y axis up)
    int m_bReverse = 0;  // the exit vertex comes before the entry vertex
    int m_bShortWay = 0; // closed outlines: entry to exit in index order is the shorter way
};
