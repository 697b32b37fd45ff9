// The runs of the readers of plain stitch files, around the one needle they all step: stitches
// gather into one run until it is full, a row of jumps gathers into a run that becomes one feed,
// and whichever run a change of kind ends is handed to the design with its last point kept to go
// on from.
#pragma once

#include <algorithm>
#include <cstddef>

#include "editor/model/io/stitchfiles/internal/Needle.h"
#include "editor/model/io/stitchfiles/internal/NeedleRun.h"

class CRunCollector {
public:
    // The run starts at the needle's placed start point, or empty for formats whose first record
    // is the first point.
    enum class Start { AtNeedle, Empty };
    CRunCollector(CMorvSew& target, UINT color, const CNeedle& needle, Start start = Start::AtNeedle)
        : m_target(target), m_color(color), m_needle(needle) {
        m_run.jumping = true;
        if (start == Start::AtNeedle)
            m_run.Reset(m_needle.Placed(), 0);
    }
    virtual ~CRunCollector() = default;

    // The needle moves by (dx, dy), or to (x, y); FALSE when the step is refused (Status()).
    bool Stitch(long long dx, long long dy) { return Moved(m_needle.Step(dx, dy), false); }
    bool Jump(long long dx, long long dy) { return Moved(m_needle.Step(dx, dy), true); }
    bool StitchAt(long long x, long long y) { return Moved(m_needle.MoveTo(x, y), false); }
    bool JumpAt(long long x, long long y) { return Moved(m_needle.MoveTo(x, y), true); }

    // Stitches by each of count displacements (anything with dx and dy), as Stitch would one
    // after the other: once the run is stitching, the points go straight into its room in
    // batches. FALSE when a step is refused (Status()), the stitches before it taken.
    template <class Displacement> bool StitchBatch(const Displacement* steps, size_t count) {
        size_t i = 0;
        // The first stitch after jumps goes the one-point way, which a reader may take its own way.
        if (count > 0 && m_run.jumping) {
            if (!Stitch(steps[0].dx, steps[0].dy))
                return false;
            i = 1;
        }
        while (i < count) {
            if (m_run.Full())
                FlushAndRestart();
            const size_t take = std::min(count - i, size_t(CMorvSew::kMaxRun - m_run.Size()));
            CPoint* at = m_run.Extend(int(take), 0);
            const size_t got = m_needle.StepThrough(steps + i, take, at);
            if (got < take) {
                m_run.Truncate(m_run.Size() - int(take - got));
                return false;
            }
            i += take;
        }
        return true;
    }

    // A run of two points or more goes to the design and leaves its last point to the next.
    void FlushAndRestart() {
        if (m_run.Size() >= 2) {
            m_run.FlushTo(m_target, m_color);
            m_run.Keep(1, 0);
        }
    }
    // The design's end: what is left goes to the design.
    void End() {
        if (m_run.Size() >= 2)
            m_run.FlushTo(m_target, m_color);
    }

    CodingStatus Status() const { return m_needle.Status(); }
    // Where the needle is, as the records give it.
    CPoint NeedlePosition() const { return m_needle.Position(); }
    UINT Color() const { return m_color; }
    void SetColor(UINT color) { m_color = color; }

protected:
    bool Moved(bool stepped, bool jump) {
        if (!stepped)
            return false;
        if (jump)
            JumpTo(m_needle.Placed());
        else
            StitchTo(m_needle.Placed());
        return true;
    }
    virtual void StitchTo(const CPoint& p) {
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

    CMorvSew& m_target;
    UINT m_color;
    CNeedle m_needle;
    CNeedleRun m_run;
};
