// The zoom-in tool (tool 4): a click halves the zoom extents about the point, a dragged
// rectangle fills the view; the right button zooms out by two.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CZoomInTool : public CEmbTool {
public:
    CZoomInTool(CToolRegistry& registry, int toolId = TOOL_ZOOM_IN);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonUp(IToolView* view, UINT flags, CPoint point) override;

    // The new extent of one axis for a dragged size s (design units), the extent e and the
    // minimum zoom.
    static int ExtentForDrag(int e, int s, int minimum);

private:
    void DrawZoomRect(IToolView* view, CPoint to);
    BOOL m_bDragging = FALSE;
};
