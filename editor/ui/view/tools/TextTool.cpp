// The text tool, and the placement and cursor that the three text placement tools share.
#include "editor/ui/view/tools/TextTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/tools/ToolView.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/Wnd.h"

// Turns a click into the insertion point for text input: the press is snapped or mapped to design
// units, the base tool and the attribute pane get their turn, and the frame then starts the input.
CTextTool::CTextTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

CPoint CTextTool::BeginPlacement(IToolView* view, UINT flags, CPoint point) {
    CPoint design = point;
    if (view->IsSnappingToGrid())
        point = SnapToGrid(view, point, CPoint(0, 0), &design);
    else
        view->MapDeviceToLogical(design);
    // The base press gets the device point after snapping, so it has to follow the branch above;
    // design keeps the matching design position.
    CEmbTool::OnLButtonDown(view, flags, point);
    view->Frame().ShowTextAttrPane();
    return design;
}

void CTextTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    const CPoint design = BeginPlacement(view, flags, point);
    const CHoopdeskDoc* document = view->GetHoopdeskDoc();
    // Without a document the placement flag falls back to FALSE, and the input still starts.
    view->Frame().StartTextInput(design, TextKind(), document ? document->m_bNewTextPlacement : FALSE);
}

void CTextTool::OnMouseMove(IToolView* view, UINT, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
}
