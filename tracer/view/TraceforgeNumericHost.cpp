/*
 * Serves numeric dialogs that rotate and scale the selection: it reports the frame in their units
 * and turns their calls into engine previews. The frame and the previews both start from the
 * reference rectangle, while the device rectangle follows the engine's current selection. The
 * destructor takes back a preview that still stands.
 */
#include "tracer/view/TraceforgeNumericHost.h"

#include "tracer/document/ForgeContext.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/view/CommandRules.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/ui/app/WinApp.h"

#include <cmath>
#include <cstdint>

CForgeNumericHost::CForgeNumericHost(CTraceforgeView& view, const CFRect& reference)
    : m_View(view), m_rcReference(reference) {}

CForgeNumericHost::~CForgeNumericHost() {
    TakeBack();
}

CPoint CForgeNumericHost::GetMainWindowOrigin() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd())
        return CPoint(0, 0);
    CRect r;
    main->GetWindowRect(&r);
    return r.TopLeft();
}

int CForgeNumericHost::GetUnit() {
    CForgeContext* c = m_View.Context();
    return c && c->Values().IsInch() ? 1 : 0;
}

CRect CForgeNumericHost::GetSelectionOutlineRect() {
    return GetSelectionFrameRect();
}

CRect CForgeNumericHost::GetSelectionFrameRect() {
    // With left 10 and right 50 model units this gives 5 and 25 tenths.
    return CommandRules::TenthsOfModelFrame(m_rcReference.left, m_rcReference.top, m_rcReference.right,
                                            m_rcReference.bottom);
}

CRect CForgeNumericHost::GetSelectionDeviceRect() {
    CTraceforgeDoc* doc = m_View.GetDocument();
    if (!doc)
        return CRect(0, 0, 0, 0);
    const CFRect& r = doc->Engine().GetSelectionRect();
    const double k = double(m_View.Zoom()) / 1000.0;
    // Rounded outwards so that no edge is cut off: at zoom 500, left 101 and right 201 become 50
    // and 101.
    CRect logical(int(std::floor(r.left * k)), int(std::floor(r.top * k)), int(std::ceil(r.right * k)),
                  int(std::ceil(r.bottom * k)));
    // The handles and the frame's pen reach past the frame.
    logical.InflateRect(12, 12);
    return m_View.ToDevice(logical);
}

void CForgeNumericHost::InvalidateViewRect(const CRect& deviceRect) {
    m_View.InvalidateViewRect(&deviceRect);
}

void CForgeNumericHost::RotateSelectionNoUndo(int /*cx*/, int /*cy*/, float angle) {
    CTraceforgeDoc* doc = m_View.GetDocument();
    if (!doc)
        return;
    // The dialog turns the other way round from the view's angle it passes: its own angle is
    // 360 minus that one, and the previews add up.
    const int turn = int(std::lround(angle)) % 360;
    // The remainder can be negative, hence the added 360: from 0, an angle of 350 gives -350 and
    // then 10, and a second one gives 20.
    m_nDegrees = ((m_nDegrees - turn) % 360 + 360) % 360;
    RECT redraw{0, 0, 0, 0};
    // The engine gets the whole turn since the reference, not the last step, so a total of 0 needs
    // no preview at all.
    if (m_nDegrees == 0)
        doc->Engine().TakeBackTransformPreview(m_View.EngineView(), &redraw);
    else
        doc->Engine().PreviewRotateSelection(m_View.EngineView(), m_nDegrees, &redraw, m_rcReference);
    m_View.InvalidateView(0);
}

BOOL CForgeNumericHost::PreviewSelectionSize(float sx, float sy, BOOL /*keepPattern*/) {
    CTraceforgeDoc* doc = m_View.GetDocument();
    if (!doc)
        return FALSE;
    RECT redraw{0, 0, 0, 0};
    const int ok = doc->Engine().PreviewScaleSelection(m_View.EngineView(), sx, sy, &redraw, m_rcReference);
    m_View.InvalidateView(0);
    // A preview that stands counts as success even when this call returned 0.
    return ok != 0 || doc->Engine().HasTransformPreview();
}

void CForgeNumericHost::TakeBackSizePreview() {
    TakeBack();
}

void CForgeNumericHost::TakeBack() {
    // Cleared even when no preview stands, or the next rotation would add to the old total.
    m_nDegrees = 0;
    CTraceforgeDoc* doc = m_View.GetDocument();
    if (!doc || !doc->Engine().HasTransformPreview())
        return;
    RECT redraw{0, 0, 0, 0};
    doc->Engine().TakeBackTransformPreview(m_View.EngineView(), &redraw);
    m_View.InvalidateView(0);
}
