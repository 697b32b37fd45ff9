// The pan tool.
#include "editor/ui/view/tools/PanTool.h"

#include "editor/ui/view/tools/ToolView.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Wnd.h"

namespace {

// Turns a left-button drag into scrolling. The press stores the logical centre of the client area;
// each move derives a new centre from that stored value and the whole distance from the press
// point, not from the previous move, so rounding does not build up. The flag m_bDragging ties the
// handlers together: without a press first, a move sets the cursor only and a release does
// nothing.
void PanSetCursor(UINT id) {
    if (HCURSOR cursor = IToolView::LoadHandleCursor(id))
        ::SetCursor(cursor);
}

} // namespace

CPanTool::CPanTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

void CPanTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    m_bDragging = TRUE;
    CEmbTool::OnLButtonDown(view, flags, point);
    PanSetCursor(271);
    CRect client(0, 0, 0, 0);
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().GetClientRect(&client);
    view->DeviceToLogicalRect(client);
    m_ptStartCenter = CPoint((client.left + client.right) / 2, (client.top + client.bottom) / 2);
}

void CPanTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    if (!(flags & MK_LBUTTON) || !m_bDragging) {
        PanSetCursor(270);
        return;
    }
    PanSetCursor(271);
    // Both points are mapped afresh in the same call, so an offset the mapping adds to both
    // cancels out in their difference. With a stored centre of 500 and a drag of +30, the new
    // centre is 470.
    CPoint now = point, start = m_ptStart;
    view->MapDeviceToLogical(now);
    view->MapDeviceToLogical(start);
    CPoint centre(m_ptStartCenter.x - (now.x - start.x), m_ptStartCenter.y - (now.y - start.y));
    // An axis on which the whole page fits does not move.
    CRect client(0, 0, 0, 0);
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().GetClientRect(&client);
    const CSize total = view->ViewWindow().GetTotalSize();
    if (total.cx < client.Width())
        centre.x = m_ptStartCenter.x;
    if (total.cy < client.Height())
        centre.y = m_ptStartCenter.y;
    view->ScrollToCenter(centre);
}

void CPanTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    CEmbTool::OnLButtonUp(view, flags, point);
    ReleaseCapture();
}
