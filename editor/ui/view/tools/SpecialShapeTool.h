// The special shape tool: drags the rectangle into which one of the 24 preset outlines is fitted;
// Shift keeps the preset's own proportions.
#pragma once

#include "editor/ui/view/tools/RectTool.h"

#include "geometry/AnchorPoints.h"

class CSpecialShapeTool : public CShapeDragTool {
public:
    CSpecialShapeTool(CToolRegistry& registry, int toolId = TOOL_SPECIAL_SHAPE);

    void SetShape(int shape) {
        if (shape != m_nShape)
            m_nShape = shape;
    }
    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;

    void SetShapeCursor() const;
    // The resource cursor of a preset.
    static UINT ShapeCursorId(int shape);
    // The end of a rectangle from start towards point with height over width q: the larger of
    // the two offsets decides.
    static CPoint ProportionalEnd(CPoint start, CPoint point, double q);
    using CEmbTool::DrawFeedback;
    void DrawFeedback(IToolView* view);
    void DrawAnchorPath(IToolView* view, const CAnchorPoints& anchors);

    int m_nShape = 0;
    CPoint m_ptDesignStart;
    CRect m_rcDevice;
    CRect m_rcDesign;
    BOOL m_bDragging = FALSE;
};
