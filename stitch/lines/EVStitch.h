// CEVStitch: the E and V line generator. Along an outline it sets strokes standing off to one
// side at an even spacing between corners: in the E form single prongs out to an apex and back,
// in the V form a V whose legs start half a pitch before and after the stroke's base. The line
// is written from the entry vertex to the exit vertex, a running pass first, then the strokes.
// It keeps nothing between calls.
#pragma once

#include "geometry/FPoint.h"
#include "geometry/PolylineBuf.h"

#include "platform/core/collections/Array.h"

// The E/V settings as the editor hands them over.
struct EV_Attr {
    int nForm = 0;       // 0 the E form, any other value the V form
    int nInterval = 0;   // between neighbouring strokes along the outline (0.1 mm)
    int nStroke = 0;     // from a stroke's base to its apex (0.1 mm)
    int nPitch = 0;      // running stitches between strokes; in the V form also a V's width (0.1 mm)
    int nRunTime = 1;    // each running step sewn 1 + 2 * (nRunTime / 2) times
    int nStrokeTime = 1; // E form: each prong sewn out and back this often
    int nArrange = 0;    // with the outline's turning sense, the side the strokes stand on
};

// Marks of records at the entry and exit vertices.
enum : int { EVMarkNone = 0, EVMarkStart = 1, EVMarkEnd = 2, EVMarkBoth = 3 };

// One record of the stroke list.
class CEVdata {
public:
    CEVdata() = default;
    CEVdata(const CFPoint& base, const CFPoint& apex, int bStroke, int mark)
        : m_Base(base), m_Apex(apex), m_bStroke(bStroke), m_nMark(mark), m_PrevFoot(base), m_NextFoot(base) {}
    CEVdata(const CPoint& base, const CPoint& apex, int bStroke, int mark)
        : CEVdata(CFPoint(float(base.x), float(base.y)), CFPoint(float(apex.x), float(apex.y)), bStroke,
                  mark) {}

    CFPoint m_Base;
    CFPoint m_Apex; // (0, 0) without a stroke
    int m_bStroke = 0;
    int m_nMark = EVMarkNone;
    // V form: 0 when the base lies between a V's feet and so is no point of the line.
    int m_bLine = 1;
    CFPoint m_PrevFoot; // V form: where the leg from the previous side meets the line
    CFPoint m_NextFoot; // and where the leg to the next side does
};

class CEVStitch {
public:
    CEVStitch() = default;
    CEVStitch(const CEVStitch&) = default;
    CEVStitch& operator=(const CEVStitch&) = default;
    virtual ~CEVStitch() = default;

    // Appends the needle points of the E or V line along line, sewn from vertex start to vertex
    // end; an outline whose first and last points are equal is a closed ring. Nothing in out is
    // removed; an outline of fewer than two distinct points is appended unchanged.
    void MakeEVStitchPolyline(const CPolylineBufI& line, int start, int end, EV_Attr attr,
                              CPolylineBufI* out);

protected:
    using EVList = CArray<CEVdata, const CEVdata&>;

    void MakeEVdataList(const CFPoints& p, int start, int end, EVList* list) const;
    // Whether the line turns at b by 30 degrees or more, with the apex on the corner's bisector.
    int CalcAngleAndApex(const CFPoint& a, const CFPoint& b, const CFPoint& c, CFPoint* apex) const;
    // The apex of a stroke at base on a stretch running in direction a (radians).
    CFPoint GetApexPoint(const CFPoint& base, float a) const;
    // Appends the stroke, or only its base when the stroke would cross the outline.
    void AddEVdata(const CFPoints& p, EVList* list, const CFPoint& base, const CFPoint& apex,
                   int segment) const;
    bool IsApexCrossPoly(const CFPoints& p, const CFPoint& base, const CFPoint& apex, int segment) const;

    void MakeEPolyline(EVList* list, CPolylineBufI* out) const;
    void MakeEPolyOpenPath(const EVList& list, CPolylineBufI* out) const;
    void MakeEPolyClosePath(const EVList& list, CPolylineBufI* out) const;
    // Records from one end of the list in direction step up to and including the end record,
    // the first writing only its stroke; whether records remain beyond the end record.
    bool MakeEPolyPsPeToSewEnd(const EVList& list, int step, CPolylineBufI* out) const;
    void AddEStitch(const CEVdata& data, int* bSkip, CFPoint* last, CPolylineBufI* out) const;

    void MakeVPolyline(EVList* list, CPolylineBufI* out) const;
    void SetVprePnt(EVList* list, int i) const;
    void SetVnxtPnt(EVList* list, int i) const;
    void MakeVPolyOpenPath(const CFPoints& q, int s, int e, CPolylineBufI* out) const;
    void MakeVPolyClosePath(const CFPoints& q, int s, int e, CPolylineBufI* out) const;
    void AddVStitch(const CFPoint& q, CFPoint* last, CPolylineBufI* out) const;

private:
    enum class PassEnd { ListEnd, EndRecord };
    // Bases only: from record from in direction step to the end of the list or up to and
    // including the end record.
    void RunningPass(const EVList& list, int from, int step, PassEnd end, CPolylineBufI* out) const;
    static int FindMarked(const EVList& list, int step, int wanted);
    // The inner points of a run between strokes, as records without stroke, put before `before`.
    void InsertRun(EVList* list, const CFPoints& run, int* before) const;
    int Repeats() const { return m_Attr.nRunTime / 2; }
    // The foot of record i's V: half a pitch along the bases in direction step (with wrap, round
    // the ring past the list's end), the records passed no longer laid as running stitches; the
    // record's own base when the bases end first.
    CFPoint VFoot(EVList* list, int i, int step, bool wrap) const;

    EV_Attr m_Attr;
    int m_bClosed = 0;   // the first point equals the last
    int m_bTurning = 0;  // the outline turns counterclockwise (y axis up)
    int m_bReverse = 0;  // the exit vertex comes before the entry vertex
    int m_bShortWay = 0; // closed outlines: entry to exit in index order is the shorter way
};
