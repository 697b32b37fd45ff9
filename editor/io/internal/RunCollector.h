// The runs of the readers of plain stitch files: stitches gather into one run until it is full, a
// row of jumps gathers into a run that becomes one feed, and whichever run a change of kind ends
// is handed to the design with its last point kept to go on from.
#pragma once

#include "editor/io/internal/NeedleRun.h"

class CRunCollector {
public:
    CRunCollector(CMorvSew& target, UINT color, const CPoint& start) : m_target(target), m_color(color) {
        m_run.jumping = true;
        m_run.Reset(start, 0);
    }

    void StitchTo(const CPoint& p) {
        if (m_run.jumping) {
            FlushAndRestart();
            m_run.jumping = false;
        } else if (m_run.Full()) {
            FlushAndRestart();
        }
        m_run.Append(p, 0);
    }
    // A full run of jumps takes the point in its last place: only the feed's ends matter.
    void JumpTo(const CPoint& p) {
        if (m_run.jumping) {
            m_run.AppendOrReplaceLast(p, 0);
            return;
        }
        FlushAndRestart();
        m_run.Append(p, 0);
        m_run.jumping = true;
    }
    // The design's end: what is left goes to the design.
    void End() {
        if (m_run.Size() >= 2)
            m_run.FlushTo(m_target, m_color);
    }

protected:
    void FlushAndRestart() {
        if (m_run.Size() >= 2) {
            m_run.FlushTo(m_target, m_color);
            m_run.Keep(1, 0);
        }
    }

    CMorvSew& m_target;
    UINT m_color;
    CNeedleRun m_run;
};

// A reader whose records step the needle from the origin, file y pointing up.
class CStepReader : public CRunCollector {
public:
    CStepReader(CMorvSew& target, UINT color) : CRunCollector(target, color, CPoint(0, 0)) {}

    void Stitch(int dx, int dy) { StitchTo(Step(dx, dy)); }
    void Jump(int dx, int dy) { JumpTo(Step(dx, dy)); }

private:
    CPoint Step(int dx, int dy) {
        m_x += dx;
        m_y += dy;
        return CPoint(m_x, -m_y);
    }

    int m_x = 0, m_y = 0;
};
