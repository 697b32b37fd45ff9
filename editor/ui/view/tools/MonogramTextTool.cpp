// The monogram tool: the placement goes to the monogram input dialog.
#include "editor/ui/view/tools/TextTool.h"

#include "editor/ui/view/tools/ToolView.h"

CMonogramTextTool::CMonogramTextTool(CToolRegistry& registry, int toolId) : CTextTool(registry, toolId) {}

void CMonogramTextTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    view->Frame().StartMonogramInput(BeginPlacement(view, flags, point));
}
