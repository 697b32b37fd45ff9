// The pan tool (tool 19): dragging moves the view's centre against the mouse.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CPanTool : public CEmbTool {
public:
    CPanTool(CToolRegistry& registry, int toolId = TOOL_PAN);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;

private:
    BOOL m_bDragging = FALSE;
    CPoint m_ptStartCenter;
};
