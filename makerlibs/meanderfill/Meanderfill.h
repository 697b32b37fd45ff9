// CMeanderfill: stippling. One meandering path covers the region at the spacing without crossing
// itself, keeps out of the holes and runs from the entry point toward the exit point; where the
// region narrows below the spacing into parts the path cannot reach, each part gets a path of its
// own, in sewing order.
//
// The caller fills the public members, calls MakeMeanderfill and reads the output of the form it
// asked for. Coordinates are design units (tenths of a millimetre).
//
// Records: MeanderfillRecords.h. The caller allocates the outline's and the holes' arrays and hands
// them to the CMeanderfill; destroying it releases its inputs and outputs.
#pragma once

#include "makerlibs/meanderfill/MeanderfillRecords.h"

#include <atomic>
#include <cstdint>

// Receives progress: pMessage points at three 32-bit words {message, wParam, lParam}:
// 0x1401 (0, 0) begin, 0x1402 (0, 100) range, 0x1403 (percent, 0) position, 0x1404 (1, 0) end.
using MeanderProgressProc = std::intptr_t (*)(void* pWnd, std::uint32_t* pMessage);

class CMeanderfill {
public:
    // Output forms.
    static constexpr int kOutputLines = 2; // integer polylines in m_Lines
    static constexpr int kOutputPaths = 4; // anchor paths in m_Paths

    CMeanderfill();
    ~CMeanderfill();
    CMeanderfill(const CMeanderfill&) = delete;
    CMeanderfill& operator=(const CMeanderfill&) = delete;

    // Builds the stippling into the output of m_nOutputForm (releasing both outputs first).
    // Nonzero on success; 0 with empty outputs when the outline has fewer than three distinct
    // points, a coordinate is not finite or beyond +-1e7, the spacing is below 2, the output form
    // is neither 2 nor 4, the path would exceed kMaxMeanderPoints, or `cancel` was raised. Holes
    // with fewer than three points are ignored. Throws std::bad_alloc when memory runs out (the
    // outputs are then empty).
    //
    // Cancellation: the caller may raise the flag from another thread. The work looks at it between
    // small steps (each row of the grid, each path, a batch of path-end moves) and, once it is
    // raised, ends the progress and returns 0 within milliseconds.
    int MakeMeanderfill(const std::atomic<bool>* cancel = nullptr);

    tagMeanderPath m_Outline;              // outer outline
    tagMeanderPaths m_Holes;               // hole outlines
    std::int32_t m_nSpacing = 50;     // distance between neighbouring runs of the path
    std::int32_t m_nPitch = 20;       // stitch length the caller sews at: points nearer than a quarter
                                      // of it (at most an eighth of the spacing) are merged
    std::int32_t m_nSwitch1 = 0;      // nonzero: the anchor paths get Bezier handles that round the corners
    std::int32_t m_nSwitch2 = 1;      // nonzero: progress goes to m_pProgress
    std::int32_t m_nOutputForm = kOutputPaths; // kOutputLines or kOutputPaths
    tagMeanderPoint m_ptEntry;             // the path begins at the region point nearest to this
    tagMeanderPoint m_ptExit;              // and ends at the region point nearest to this
    tagMeanderLines m_Lines;               // output form 2: one polyline per path, rounded to whole units
    tagMeanderAnchorPaths m_Paths;         // output form 4: one anchor path per path
    MeanderProgressProc m_pProgress = nullptr;
    void* m_pWnd = nullptr;           // first argument of m_pProgress

private:
    void Report(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam);
    void ReleaseOutputs();

    int m_nLastPercent = -1;
};

// The most points all paths together may hold; beyond it MakeMeanderfill fails.
inline constexpr int kMaxMeanderPoints = 4'000'000;
