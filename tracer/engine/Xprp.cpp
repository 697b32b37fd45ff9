// The engine's assembly and the tracing run.
#include "tracer/engine/Xprp.h"

#include "platform/imaging/ImagingControl.h"

// Traces the line image into the design model in two passes. The ink planes are prepared first;
// m_tracer then yields regions, whose outlines and holes m_model takes as loops, and, when the
// thickness is positive, thinned lines, which it takes as trees. The image flags are shared state:
// both tracing loops test kHasInkPlanes again on each round and fail once the planes are gone. The
// tracer's items are released as soon as the model has taken them.
CXprp::CXprp(ITraceProgram& program, CTraceGlobals& globals)
    : CXprpImage(globals), m_traceGlobals(globals), m_tracer(program, globals), m_model(program, globals) {}

CXprp::~CXprp() = default;

// The common way out once tracing has begun: loops already added would otherwise stay as half a
// design. The 0 becomes TraceLineImage's own result.
int CXprp::ClearAfterFailure() {
    m_model.ClearHistory();
    m_model.ResetViewState();
    FreeInkPlanes();
    m_traceGlobals.EndProgress();
    return 0;
}

int CXprp::TraceLineImage(int mode, const RECT& rect, int thickness, float scale) {
    if (!(m_nImageFlags & kHasLineImage)) {
        m_traceGlobals.EndProgress();
        return 0;
    }
    m_traceGlobals.SetProgress(thickness <= 0 ? 3 : 11, 0);
    if (!PrepareInkPlanes(rect, thickness)) {
        FreeInkPlanes();
        m_traceGlobals.EndProgress();
        return 0;
    }
    // Mode 0 gives precision 1.0 with smoothing 3, mode 2 gives 0.3 with 2, and other modes keep
    // 0.5 with 2.
    float precision = 0.5f;
    int smoothing = 2;
    if (mode == 0) {
        precision = 1.0f;
        smoothing = 3;
    } else if (mode == 2) {
        precision = 0.3f;
    }

    // Region pass.
    const int w = m_ardi.m_nWinWidth, h = m_ardi.m_nWinHeight;
    m_tracer.Begin(m_ardi.m_pAreas, w, h, smoothing, 0);
    const int size[2] = {w, h};
    m_traceGlobals.SetImageTransform(size, scale, precision, 0, 0);
    bool failed = false;
    while (m_nImageFlags & kHasInkPlanes) {
        const int n = m_tracer.NextRegion();
        if (n == 0)
            break;
        if (n < 0) {
            failed = true;
            break;
        }
        const RegionItem* items = m_tracer.Items();
        m_model.AddTracedLoop(items[0].points);
        int guard = 0;
        // The count from NextRegion bounds the walk, so a hole list running in a circle would
        // still end.
        for (const RegionItem* hole = items[0].firstHole; hole && guard < n; hole = hole->nextHole, ++guard)
            m_model.AddTracedLoop(hole->points);
        m_tracer.FreeItems();
    }
    if (!(m_nImageFlags & kHasInkPlanes))
        failed = true;
    m_tracer.End();
    if (failed)
        return ClearAfterFailure();
    if (thickness <= 0) {
        FreeInkPlanes();
        m_traceGlobals.EndProgress();
        return 1;
    }

    // Lines pass.
    const int empty = m_tracer.MarkLineInk(m_ardi.m_pLines, w, h, 1);
    if (empty == 1 || !(m_nImageFlags & kHasInkPlanes)) {
        FreeInkPlanes();
        m_traceGlobals.EndProgress();
        return 1;
    }
    // A thinning that does not converge leaves no half result: the model is cleared as at the
    // other failures.
    if (m_tracer.Thin() != 0 || !(m_nImageFlags & kHasInkPlanes))
        return ClearAfterFailure();
    // Range 0 is not positive, so the stored 11 stays, and the negative position moves the display
    // on by one.
    m_traceGlobals.SetProgress(0, -1);
    m_tracer.BeginTrees(smoothing);
    failed = false;
    while (true) {
        const int n = m_tracer.NextTree();
        if (n == 0)
            break;
        if (n < 0 || !(m_nImageFlags & kHasInkPlanes)) {
            failed = true;
            break;
        }
        if (m_tracer.Root().nChildren >= 1 && !m_model.AddTracedTree(m_tracer.Root())) {
            m_tracer.FreeTree();
            failed = true;
            break;
        }
        m_tracer.FreeTree();
    }
    m_tracer.EndTrees();
    if (failed)
        return ClearAfterFailure();
    FreeInkPlanes();
    m_traceGlobals.EndProgress();
    return 1;
}

int CreateImagingControl(std::unique_ptr<CImagingControl>& out) {
    out = std::make_unique<CImagingControl>();
    return 1;
}
