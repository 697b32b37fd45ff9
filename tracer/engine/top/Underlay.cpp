// The frame of the traced image that lies under the design in the figure stage: the select tool
// moves and scales it with the selection's own tracking while the view places the underlay. The
// frame is the view's (it is not part of the design or its history); the engine only edits it.
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"

void COthc::BeginUnderlayFrame(const CFRect& rect) {
    ClearMarks();
    ResetViewState();
    m_rcSel = rect;
    m_rcSel.NormalizeRect();
    // The underlay only moves and scales: no turn handle, and every scale handle whatever its size.
    m_nHandleMask = kUnderlayHandles;
}

void COthc::GetUnderlayRect(const TraceViewInfo& view, float out[4], bool centre) {
    if (ZoomRefused(view.zoom))
        return;
    CFRect frame = m_rcSel;
    LiveFrame(view, &frame, centre);
    m_nHandleMask = kUnderlayHandles;
    // The drag is over: the next press asks the frame again.
    m_nHitState = HIT_NONE;
    m_fScaleX = m_fScaleY = 1.0f;
    m_fDragX = m_fDragY = 0.0f;
    if (out) {
        out[0] = frame.left;
        out[1] = frame.top;
        out[2] = frame.right;
        out[3] = frame.bottom;
    }
}

void COthc::DrawUnderlayFrame(CDC* dc, const TraceViewInfo& view) {
    if (!IsTracingView(dc) || ZoomRefused(view.zoom))
        return;
    const float k = float(view.zoom) / 1000.0f;
    CRect r(Round(m_rcSel.left * k), Round(m_rcSel.top * k), Round(m_rcSel.right * k), Round(m_rcSel.bottom * k));
    CBrush red(RGB(255, 0, 0));
    dc->FrameRect(&r, &red);
    // The handles sit on the outline: drawn for the rectangle 4 pixels inside it.
    r.DeflateRect(4, 4);
    m_program.DrawXorFrame(dc, r, kUnderlayHandles);
}

int COthc::GetSelectionBounds(CFRect& out, bool underlay) {
    if (underlay || m_nHitState == HIT_SELECTION) {
        out = m_rcSel;
        return 1;
    }
    if (m_nHitState == HIT_POINTS && m_pPickedLine) {
        out = m_pPickedLine->frame;
        return 1;
    }
    return 0;
}
