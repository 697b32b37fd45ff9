// CMeanderfill: stippling. One meandering path covers the region at the spacing without crossing
// itself, keeps out of the holes and runs from the entry point toward the exit point; where the
// region narrows below the spacing into parts the path cannot reach, each part gets a path of its
// own, in sewing order.
//
// The caller fills the public members, calls MakeMeanderfill and reads the output of the form it
// asked for. Coordinates are design units (tenths of a millimetre).
#pragma once

#include "geometry/AnchorPoints.h"
#include "geometry/FPoint.h"
#include "platform/core/collections/Array.h"
#include "geometry/PolylineBuf.h"

#include <cstdint>

class CWnd;

// Receives progress: pMessage points at three 32-bit words {message, wParam, lParam}:
// 0x1401 (0, 0) begin, 0x1402 (0, 100) range, 0x1403 (percent, 0) position, 0x1404 (1, 0) end.
using MeanderProgressProc = LONG_PTR (*)(CWnd* pWnd, DWORD* pMessage);

class CMeanderfill {
public:
    // Output forms.
    static constexpr int kOutputLines = 2; // integer polylines in m_Lines
    static constexpr int kOutputPaths = 4; // anchor paths in m_Paths

    CMeanderfill();
    ~CMeanderfill();
    CMeanderfill(const CMeanderfill&) = delete;
    CMeanderfill& operator=(const CMeanderfill&) = delete;

    // Builds the stippling into the output of m_nOutputForm (emptying both outputs first).
    // Nonzero on success; 0 with empty outputs when the outline has fewer than three distinct
    // points, a coordinate is not finite or beyond +-1e7, the spacing is below 2, the output form
    // is neither 2 nor 4, or the path would exceed kMaxMeanderPoints. Holes with fewer than three
    // points are ignored. Throws std::bad_alloc when memory runs out.
    int MakeMeanderfill();

    CPolylineBufF m_Outline;          // outer outline; a repeated closing point is allowed
    CArray<CPolylineBufF> m_Holes;    // hole outlines
    int m_nSpacing = 50;              // distance between neighbouring runs of the path
    int m_nPitch = 20;                // stitch length the caller sews at: points nearer than a quarter of it
                                      // (at most an eighth of the spacing) are merged
    int m_nSwitch1 = 0;               // nonzero: the anchor paths get Bezier handles that round the corners
    int m_nSwitch2 = 1;               // nonzero: progress goes to m_pProgress
    int m_nOutputForm = kOutputPaths; // kOutputLines or kOutputPaths
    CFPoint m_ptEntry;                // the path begins at the region point nearest to this
    CFPoint m_ptExit;                 // and ends at the region point nearest to this
    CArray<CPolylineBufI> m_Lines;    // output form 2: one polyline per path, rounded to whole units
    CArray<CAnchorPoints> m_Paths;    // output form 4: one anchor path per path
    MeanderProgressProc m_pProgress = nullptr;
    CWnd* m_pWnd = nullptr;           // first argument of m_pProgress

private:
    void Report(DWORD message, DWORD wParam, DWORD lParam);

    int m_nLastPercent = -1;
};

// The most points all paths together may hold; beyond it MakeMeanderfill fails.
inline constexpr int kMaxMeanderPoints = 4'000'000;
