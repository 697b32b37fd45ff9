// The zoom-out tool (tool 5): a click doubles the zoom extents about the point; the right button
// halves them. Both zoom tools share the steps by two.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CZoomOutTool : public CEmbTool {
public:
    CZoomOutTool(CToolRegistry& registry, int toolId = TOOL_ZOOM_OUT);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonUp(IToolView* view, UINT flags, CPoint point) override;

    // Doubles (halves) both extents about the device point, up to 12000 (down to the minimum);
    // at the limit it beeps and changes nothing.
    static void ZoomOutByTwo(IToolView* view, CPoint point);
    static void ZoomInByTwo(IToolView* view, CPoint point);
};
