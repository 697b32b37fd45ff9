// The engine's assembly and the tracing run.
#include "tracer/engine/top/Xprp.h"

#include "platform/imaging/ImagingControl.h"

// Runs a trace from the ink planes to the design model and owns the clean-up of every way out. The
// region pass turns contours into closed lines; with a positive thickness the lines pass then
// marks, thins and follows thin strokes as trees. Both passes share the ink-planes bit of
// m_nImageFlags, which doubles as the run's stop signal: clearing it ends the loops and turns the
// result into a cancellation. A finished run leaves through EndTrace and a failed one through
// ClearAfterFailure; AbandonTrace serves a run cut short by an exception.
CXprp::CXprp(ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress)
    : CXprpImage(progress), m_page(page), m_runProgress(progress), m_tracer(program, progress),
      m_model(program, page, progress) {}

CXprp::~CXprp() = default;

// Returns 0 so that a failing pass can return this call directly. The cause is settled first,
// while the ink-planes bit can still tell a stop from a real fault.
int CXprp::ClearAfterFailure(TraceFault fault) {
    // A cleared ink-planes bit is the run's stop, whatever the pass then reported.
    m_lastFault = m_bStopRequested || !(m_nImageFlags & kHasInkPlanes) ? TraceFault::Cancelled : fault;
    m_model.ClearHistory();
    m_model.ResetViewState();
    FreeInkPlanes();
    m_tracer.WatchStop(nullptr, 0);
    m_runProgress.EndProgress();
    return 0;
}

// Success keeps the model and history untouched; only the planes, the watched flag and the
// progress display are given up.
int CXprp::EndTrace() {
    FreeInkPlanes();
    m_tracer.WatchStop(nullptr, 0);
    m_runProgress.EndProgress();
    return 1;
}

void CXprp::AbandonTrace() {
    // What a run left when it was left by an exception: the tracer's blocks, the planes and a
    // half-built model, as a failed run clears them.
    m_tracer.FreeItems();
    m_tracer.End();
    m_tracer.EndTrees();
    ClearAfterFailure(TraceFault::None);
    // ClearAfterFailure may have recorded Cancelled, because an abandoned run can have lost its
    // ink-planes bit, so the fault is reset after the call and not before.
    m_lastFault = TraceFault::None;
}

int CXprp::TraceLineImage(int mode, const RECT& rect, int thickness, float scale) {
    m_lastFault = TraceFault::None;
    m_bStopRequested = false;
    if (!(m_nImageFlags & kHasLineImage)) {
        m_lastFault = TraceFault::NoLineImage;
        m_runProgress.EndProgress();
        return 0;
    }
    m_runProgress.SetProgress(thickness <= 0 ? 3 : 11, 0);
    if (!PrepareInkPlanes(rect, thickness)) {
        // The sides are widened before multiplying: 50000 x 50000 is 2,500,000,000, beyond a
        // 32-bit int. The size is looked at only after preparation has failed, to tell an
        // oversized window from a lack of memory.
        const bool tooLarge = int64_t(rect.right - rect.left) * int64_t(rect.bottom - rect.top) > CArdi::kMaxWindowPixels;
        m_lastFault = m_bStopRequested ? TraceFault::Cancelled : tooLarge ? TraceFault::Window : TraceFault::Memory;
        FreeInkPlanes();
        m_runProgress.EndProgress();
        return 0;
    }
    // A stop while the planes were made.
    if (m_bStopRequested)
        m_nImageFlags &= ~kHasInkPlanes;
    // The tracer gets the address of the flags, not a copy, so it can see a stop in the middle of
    // a pass. Each return below goes through EndTrace or ClearAfterFailure, which detach it again.
    m_tracer.WatchStop(&m_nImageFlags, kHasInkPlanes);
    // These are the medium values; coarse changes the precision alone and keeps smoothing at 2.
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
    m_page.SetImageTransform(size, scale, precision, 0, 0);
    TraceFault fault = TraceFault::None;
    while (m_nImageFlags & kHasInkPlanes) {
        const int n = m_tracer.NextRegion();
        if (n == 0)
            break;
        if (n < 0) {
            fault = m_tracer.Fault();
            break;
        }
        const RegionItem* items = m_tracer.Items();
        m_model.AddTracedLoop(items[0].points);
        // Bounds the walk along the hole chain to n steps, so a chain that does not end cannot
        // hang the run.
        int guard = 0;
        for (const RegionItem* hole = items[0].firstHole; hole && guard < n; hole = hole->nextHole, ++guard)
            m_model.AddTracedLoop(hole->points);
        m_tracer.FreeItems();
    }
    if (!(m_nImageFlags & kHasInkPlanes))
        fault = TraceFault::Cancelled;
    m_tracer.End();
    if (fault != TraceFault::None)
        return ClearAfterFailure(fault);
    if (thickness <= 0)
        return EndTrace();

    // Lines pass.
    const int empty = m_tracer.MarkLineInk(m_ardi.m_pLines, w, h, 1);
    // No ink for the lines pass is a success: the closed lines of the region pass stay in the
    // model.
    if (empty == 1)
        return EndTrace();
    if (!(m_nImageFlags & kHasInkPlanes))
        return ClearAfterFailure(TraceFault::Cancelled);
    // A thinning that does not converge leaves no half result: the model is cleared as at the
    // other failures.
    if (m_tracer.Thin() != 0 || !(m_nImageFlags & kHasInkPlanes))
        return ClearAfterFailure(m_tracer.Fault());
    m_runProgress.SetProgress(0, -1);
    m_tracer.BeginTrees(smoothing);
    while (true) {
        const int n = m_tracer.NextTree();
        if (n == 0)
            break;
        if (n < 0 || !(m_nImageFlags & kHasInkPlanes)) {
            fault = n < 0 ? m_tracer.Fault() : TraceFault::Cancelled;
            break;
        }
        // A root without children adds nothing and is no fault. The tree is freed on both paths,
        // and only after the model has read it.
        if (m_tracer.Root().nChildren >= 1 && !m_model.AddTracedTree(m_tracer.Root())) {
            m_tracer.FreeTree();
            fault = TraceFault::Model;
            break;
        }
        m_tracer.FreeTree();
    }
    m_tracer.EndTrees();
    if (fault != TraceFault::None)
        return ClearAfterFailure(fault);
    return EndTrace();
}

int CreateImagingControl(std::unique_ptr<CImagingControl>& out) {
    out = std::make_unique<CImagingControl>();
    return 1;
}
