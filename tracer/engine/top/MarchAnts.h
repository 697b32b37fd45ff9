// CMarchAnts: the marching outline of the selection in the sewing-attribute stage. It keeps the
// outlines as every device pixel along them and draws one step of the animation per tick of the
// tracing view's timer: dotted runs of two colours that move one pixel per step. The engine holds
// one; the tracing view fills it (COthc::BuildSelectionAnts) and steps it.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <vector>

class CDC;

// The points of one outline; open is 1 for a line and 0 for an area or a hole.
struct CMAntPointArray {
    std::vector<CPoint> points;
    int open = 0;
};

class CMarchAnts {
public:
    CMarchAnts() = default;
    virtual ~CMarchAnts() = default;

    // Replaces the outlines: the logical points are mapped through the device context and every
    // pixel along each segment is kept; a closed outline is closed back to its first point. Delay
    // and phase start again at 0.
    void SetOutlines(CDC* dc, const std::vector<CMAntPointArray>& outlines);
    // One tick: skipped while the delay lasts, else the phase grows and every outline is drawn.
    void Step(CDC* dc);

    // Appends the pixels from (x1, y1) up to, not including, (x2, y2).
    static void AddLinePixels(std::vector<CPoint>& out, int x1, int y1, int x2, int y2);

    const std::vector<CMAntPointArray>& GetOutlines() const { return m_outlines; }
    int GetPhase() const { return m_nPhase; }
    int GetDelay() const { return m_nDelay; }
    void SetDelay(int ticks) { m_nDelay = ticks; }
    int GetDashLength() const { return m_nDash; }
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int direction) { m_nDirection = direction; }
    COLORREF GetFirstColour() const;
    COLORREF GetSecondColour() const;
    // Which colour the segment from pixel i to i + 1 takes at the current phase: 0 the first.
    int ColourOfSegment(int i) const;

private:
    int m_nDash = 5;
    int m_nDirection = 1;
    int m_nRed1 = 255, m_nGreen1 = 0, m_nBlue1 = 0;
    int m_nRed2 = 255, m_nGreen2 = 255, m_nBlue2 = 255;
    int m_nDelay = 0;
    int m_nPhase = 0;
    std::vector<CMAntPointArray> m_outlines;
};
