// CXprp: the tracing engine as the tracing program's document sees it: the picture, the ring of
// line images and the ink planes (CXprpImage), the tracer, and the design model. The document
// owns one; the open dialog owns another for its previews.
#pragma once

#include "tracer/engine/image/LineTracer.h"
#include "tracer/engine/image/Xprp.h"
#include "tracer/engine/top/Othc.h"

#include <memory>

class CImagingControl;

class CXprp : public CXprpImage {
public:
    CXprp(ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress);
    ~CXprp() override;

    // Traces the rectangle (picture pixels, top row 0) of the current line image into the design
    // model: region contours become closed lines, centre lines of strokes thinner than thickness
    // trees of lines. mode: 0 fine, 2 coarse, any other medium; scale: percent. 1 when traced, 0
    // otherwise; a failed run leaves an empty model, and no run leaves ink planes behind.
    // The run stops early once StopTrace clears the ink-planes bit (a cancellation: 0, and the
    // model cleared as at a failure).
    int TraceLineImage(int mode, const RECT& rect, int thickness, float scale);
    // Why the last run gave 0 (None after a run that traced).
    TraceFault LastTraceFault() const { return m_lastFault; }
    // Clears what a run left when an exception left it midway, as a failed run does.
    void AbandonTrace();

    COthc& Model() { return m_model; }
    CHldi& Tracer() { return m_tracer; }

private:
    int ClearAfterFailure(TraceFault fault);
    int EndTrace();

    CPageGeometry& m_page;
    CTraceProgress& m_runProgress;
    CHldi m_tracer;
    COthc m_model;
    TraceFault m_lastFault = TraceFault::None;
};

// The picture loader the tracing program and the open dialog use; it is no window. 1 with a new
// control in out.
int CreateImagingControl(std::unique_ptr<CImagingControl>& out);
