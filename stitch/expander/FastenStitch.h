// Fasten (lock) stitches: a few very short stitches along the path and back that tie the thread in
// before a stitch path and off after it. The float forms serve the expander; the integer forms
// (which look at no more than 10 points of a path end) and CalcFastenStitch serve the programs
// when they join the stitches of design parts.
#pragma once

#include "stitch/expander/Expander2Enums.h"

#include "geometry/FPoint.h"
#include "geometry/Points.h"

#include "platform/core/base/Point.h"

class CSew;

// Any other value behaves as none.
enum FASTEN_TYPE : int {
    FastenNone = 0,
    FastenShort = 1, // one stitch of at most 3 units along the path and back
    FastenFull = 2   // three or four such stitches
};

// The fasten type for the start of a path in sewing order.
FASTEN_TYPE DecideFirstFastenStitcType(const CFPoints& path);
FASTEN_TYPE DecideFirstFastenStitcType(const CPoints& path);
// The fasten type for the end of a path: the float form takes the end in reverse order (element 0
// the last needle point), the integer form the path in sewing order.
FASTEN_TYPE DecideLastFastenStitcType(const CFPoints& reversedEnd);
FASTEN_TYPE DecideLastFastenStitcType(const CPoints& path);

// The fasten points of one path end, at most five, held without an allocation: the expander
// fastens every piece of a figure of thousands.
struct FastenPoints {
    CFPoint p[5];
    int count = 0;
    void Add(const CFPoint& point) { p[count++] = point; }
};

// The same points as needle points: each coordinate rounded as the expander rounds a needle
// coordinate (halves away from zero).
struct FastenNeedles {
    CPoint p[5];
    int count = 0;
};

// The lengths of the last few directions that fasten stitches were made along, and the steps of
// 3, 5, 6 and 9 units along them, for a maker that fastens thousands of pieces (the arms of a
// cross stitch point four ways): a direction met again is not measured again. The points are
// those made without it, to the last bit.
class CFastenSteps {
public:
    struct Steps {
        double dx = 0, dy = 0, d = 0;
        double x[4] = {}, y[4] = {}; // k * dx / d and k * dy / d, by Index(k)
        // The step in whole units, where a whole-unit point moved by it rounds to the point plus
        // it whatever the point (the step's fraction lies clear of a half): by Index(k).
        int wx[4] = {}, wy[4] = {};
        bool whole[4] = {};
        bool allWhole = false; // every one of them
        // Whether all four are measured; else only the step of 3 units is, and allWhole is false.
        bool complete = false;
    };
    static int Index(double k) { return k == 3.0 ? 0 : k == 5.0 ? 1 : k == 6.0 ? 2 : 3; }
    // The steps along (dx, dy), found or measured: all four, or with `all` false (short fasten
    // stitches step 3 units only) at least the step of 3 units.
    const Steps& Along(double dx, double dy, bool all = true);

    // Whether every fasten needle made with these steps since StartFixed (GetFirstFastenNeedles,
    // GetLastFastenNeedles) lies at an offset from its path's end that depends on nothing but the
    // offsets of the path's points from that end: the end a whole point, and each needle the end
    // itself, a whole point of the path or the end moved by a whole step. A maker that meets the
    // same path shape again at another whole point can then place the same offsets there.
    void StartFixed() { m_bFixed = true; }
    bool Fixed() const { return m_bFixed; }
    void NotFixed() { m_bFixed = false; }

private:
    static constexpr int kKept = 8;
    Steps m_Steps[kKept];
    int m_nUsed = 0, m_nNext = 0;
    bool m_bFixed = true;
};

// The start fasten points in sewing order into the cleared output; the path's start point, which
// the caller sews next, is not added after them. The pointer forms read count points.
void GetFirstFastenPoints(const CFPoints& path, FASTEN_TYPE type, CFPoints& out);
void GetFirstFastenPoints(const CFPoint* path, int count, FASTEN_TYPE type, FastenPoints& out,
                          CFastenSteps* steps = nullptr);
void GetFirstFastenPoints(const CPoints& path, FASTEN_TYPE type, CPoints& out);
// The end fasten points in sewing order, ending on the path's end point, into the cleared output;
// the end point the caller has already sewn is not added in front of them.
void GetLastFastenPoints(const CFPoints& path, FASTEN_TYPE type, CFPoints& out);
void GetLastFastenPoints(const CFPoint* path, int count, FASTEN_TYPE type, FastenPoints& out,
                         CFastenSteps* steps = nullptr);
void GetLastFastenPoints(const CPoints& path, FASTEN_TYPE type, CPoints& out);
// The pointer forms' points as needle points, into the cleared output: from a path of whole-unit
// points most come from the kept steps without a float sum to round.
void GetFirstFastenNeedles(const CFPoint* path, int count, FASTEN_TYPE type, FastenNeedles& out,
                           CFastenSteps* steps = nullptr);
void GetLastFastenNeedles(const CFPoint* path, int count, FASTEN_TYPE type, FastenNeedles& out,
                          CFastenSteps* steps = nullptr);

// The start and end stitches of one design part's stitch list: fasten stitches where the stop
// pattern asks for them, otherwise, when asked, a connecting run of steps of at most 20 units from
// the previous end point or to the next start point. Both outputs are appended to; *pConnected
// (may be null) becomes 1 when a connecting run to the part's start was made, else 0.
void CalcFastenStitch(const CSew& sew, STOP_PATTERN stop, CPoint prevEnd, CPoint nextStart, int bConnectPrev,
                      int bConnectNext, CSew& startStitches, CSew& endStitches, int* pConnected);
