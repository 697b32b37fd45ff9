/*
 * Turns presses, moves and releases of the mouse into zooming, panning or a change of tool, and
 * builds the set of tools. A press takes the capture and stores the start point in client pixels,
 * moves work from that start, and the release ends the gesture. The zoom band is inverted straight
 * onto the window, so each drawing must be matched by a second one with the same corners. Letter
 * points depend on the zoom and scroll in force when they are converted, which fixes the order of
 * the steps.
 */
#include "fontmaker/tools/EmbTool.h"

#include "fontmaker/tools/PointEditTool.h"
#include "fontmaker/tools/PunchTool.h"
#include "fontmaker/tools/SelectTool.h"

#include "fontmaker/tools/ToolView.h"
#include "fontmaker/rules/ViewRules.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>

namespace glyph {

namespace {

void ShowCursor(UINT id) {
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)))
        ::SetCursor(cursor);
}

CPoint ToLetter(IToolView& view, CPoint point) {
    view.DeviceToLogicalPoint(point);
    return point;
}

// The rubber band drawn so that drawing it again removes it.
void DrawBand(IToolView& view, CPoint a, CPoint b) {
    // R2_NOT inverts the pixels under the pen whatever its colour. LineTo leaves out its end
    // pixel, so each corner of a proper rectangle is inverted once, by the line that starts there.
    CClientDC dc(&view.Window());
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    const int mode = dc.SetROP2(R2_NOT);
    CRect r(a, b);
    r.NormalizeRect();
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.SetROP2(mode);
    dc.SelectObject(old);
}

} // namespace

CEmbTool::CEmbTool(int id) : m_nId(id) {}

void CEmbTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    // The capture keeps the moves and the release coming to this window when the pointer leaves
    // it.
    view.Window().SetCapture();
    m_nFlags = flags;
    m_ptStart = m_ptLast = point;
}

void CEmbTool::OnLButtonDblClk(IToolView&, UINT, CPoint) {
    ::ReleaseCapture();
}

void CEmbTool::OnLButtonUp(IToolView& view, UINT, CPoint point) {
    ::ReleaseCapture();
    // Press and release on the same pixel count as a click, which hands over to the select tool.
    // The zoom and pan tools override this without calling it, so a click leaves them chosen.
    if (point == m_ptStart)
        view.Values().currentToolId = kToolSelect;
}

void CEmbTool::OnMouseMove(IToolView&, UINT, CPoint point) {
    m_ptLast = point;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CEmbTool::ResetToSelectTool(IToolView& view) {
    view.Values().currentToolId = kToolSelect;
}

CPoint CEmbTool::SnapToGrid(IToolView& view, CPoint offset, CPoint point, CPoint& letter) {
    letter = ToLetter(view, point + offset);
    letter = GlyphView::SnapToGrid(letter, view.GridIndex());
    CPoint client = letter;
    view.LogicalToDevicePoint(client);
    return client;
}

BOOL ZoomOutStep(IToolView& view, CPoint point) {
    // Zooming out raises the extents up to kWorld, zooming in lowers them to MinExtent. The beep
    // needs both axes at the limit; with one axis short of it the step still goes ahead.
    if (view.ZoomX() >= GlyphView::kWorld && view.ZoomY() >= GlyphView::kWorld) {
        MessageBeep(0);
        return FALSE;
    }
    // Taken before SetZoom, because afterwards the same client point maps to another letter point.
    const CPoint p = ToLetter(view, point);
    view.SetZoom(GlyphView::ZoomOutExtent(view.ZoomX()), GlyphView::ZoomOutExtent(view.ZoomY()));
    view.ScrollToCenter(p);
    return TRUE;
}

BOOL ZoomInStep(IToolView& view, CPoint point) {
    const int m = view.MinExtent();
    if (view.ZoomX() <= m && view.ZoomY() <= m) {
        MessageBeep(0);
        return FALSE;
    }
    const CPoint p = ToLetter(view, point);
    view.SetZoom(GlyphView::ZoomInExtent(view.ZoomX(), m), GlyphView::ZoomInExtent(view.ZoomY(), m));
    view.ScrollToCenter(p);
    return TRUE;
}

// ---- zoom in ----

void CZoomInTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    m_bDragging = TRUE;
    CEmbTool::OnLButtonDown(view, flags, point);
    // An empty band with the corners the base has just stored in m_ptStart and m_ptLast, so that
    // the first move has a matching band to erase.
    DrawBand(view, point, point);
}

void CZoomInTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    ShowCursor(161);
    if ((flags & MK_LBUTTON) && m_bDragging) {
        DrawBand(view, m_ptStart, m_ptLast);
        DrawBand(view, m_ptStart, point);
        m_ptLast = point;
    }
}

void CZoomInTool::OnLButtonUp(IToolView& view, UINT, CPoint point) {
    if (m_bDragging) {
        m_bDragging = FALSE;
        // Erased to m_ptLast, the corner last drawn; the release point may differ from it.
        DrawBand(view, m_ptStart, m_ptLast);
        const int m = view.MinExtent();
        if (view.ZoomX() <= m && view.ZoomY() <= m) {
            MessageBeep(0);
        } else {
            CPoint a = m_ptStart, b = point;
            // The drag may run in any direction: from (300, 200) to (100, 50) the corners become
            // (100, 50) and (300, 200). A click without a drag takes the same path with an empty
            // rectangle.
            CRect device(a, b);
            device.NormalizeRect();
            a = device.TopLeft();
            b = device.BottomRight();
            view.DeviceToLogicalRect(a, b);
            view.SetZoom(GlyphView::ZoomRectExtent(b.x - a.x, view.ZoomX(), m),
                         GlyphView::ZoomRectExtent(b.y - a.y, view.ZoomY(), m));
            view.ScrollToCenter(CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
    }
    ::ReleaseCapture();
}

void CZoomInTool::OnRButtonDown(IToolView& view, UINT, CPoint point) {
    ZoomOutStep(view, point);
}

// ---- zoom out ----

void CZoomOutTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    CEmbTool::OnLButtonDown(view, flags, point);
    ZoomOutStep(view, point);
}

void CZoomOutTool::OnLButtonUp(IToolView&, UINT, CPoint) {
    ::ReleaseCapture();
}

void CZoomOutTool::OnMouseMove(IToolView&, UINT, CPoint point) {
    m_ptLast = point;
    ShowCursor(160);
}

void CZoomOutTool::OnRButtonDown(IToolView& view, UINT, CPoint point) {
    ZoomInStep(view, point);
}

// ---- pan ----

void CPanTool::OnLButtonDown(IToolView& view, UINT flags, CPoint point) {
    m_bDragging = TRUE;
    CEmbTool::OnLButtonDown(view, flags, point);
    ShowCursor(1022);
    m_ptCentre = view.ClientCentreInLetter();
}

void CPanTool::OnMouseMove(IToolView& view, UINT flags, CPoint point) {
    if (!(flags & MK_LBUTTON) || !m_bDragging) {
        ShowCursor(1021);
        return;
    }
    ShowCursor(1022);
    const CPoint now = ToLetter(view, point);
    // The start is converted anew on each move, under the same scroll as the current point, so the
    // scrolling done so far cancels out of the difference.
    const CPoint start = ToLetter(view, m_ptStart);
    // Worked from the centre at the press, so rounding doesn't add up over the moves. With that
    // centre at (500, 500), a start at (200, 200) and the pointer at (260, 180), the new centre is
    // (440, 520).
    view.ScrollToCenter(CPoint(m_ptCentre.x - (now.x - start.x), m_ptCentre.y - (now.y - start.y)));
    m_ptLast = point;
}

void CPanTool::OnLButtonUp(IToolView&, UINT, CPoint) {
    if (m_bDragging) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
    }
}

// ---- the registry ----

CToolRegistry::CToolRegistry() {
    Add(std::make_unique<CSelectTool>());
    Add(std::make_unique<CPointEditTool>());
    Add(std::make_unique<CZoomInTool>());
    Add(std::make_unique<CZoomOutTool>());
    Add(std::make_unique<CPunchTool>());
    Add(std::make_unique<CPanTool>());
}

// The registry keeps ownership; the pointer is good only as long as the registry lives.
CEmbTool* CToolRegistry::FindTool(int id) const {
    for (const auto& tool : m_tools)
        if (tool->Id() == id)
            return tool.get();
    return nullptr;
}

} // namespace glyph
