// The rectangle tool: drags a plain or round-cornered rectangle and adds it as one undo step.
// Its drag pattern (pointer snapping, the Shift square, the 20-unit minimum, the selection and
// the way back to the select tool) is shared by the circle and special shape tools.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CEmbObj;

// The drag pattern of the rectangle, circle and special shape tools.
class CShapeDragTool : public CEmbTool {
public:
    using CEmbTool::CEmbTool;

    // The device point p and design point d of a pointer position, both on the grid when the
    // view snaps to it.
    static void TakeShapePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design);
    // The end of a square from start towards point: the larger offset in both directions, towards
    // the pointer's side (downward and rightward when an offset is 0).
    static CPoint SquareEnd(CPoint start, CPoint point);
    // Whether the drag from the device start point to the button-up point spans 20 units both ways.
    static BOOL IsLargeEnough(IToolView* view, CPoint deviceStart, CPoint upPoint);
    // Cancels a drag: repaint, empty status text.
    static void CancelShapeDrag(IToolView* view);
    static void FocusView(IToolView* view);

protected:
    // Ends a gesture: releases the capture and lets a simulation paused at its press play on.
    void EndShapeGesture(IToolView* view, UINT flags, CPoint point);
    // Adds the object as one step, selects it and goes back to the select tool.
    void AddShapeObject(IToolView* view, CEmbObj* object, UINT flags, CPoint point);
};

class CRectTool : public CShapeDragTool {
public:
    CRectTool(CToolRegistry& registry, int toolId = TOOL_RECT);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    using CEmbTool::DrawFeedback;
    // Drawn twice at the same place it is gone again.
    void DrawFeedback(IToolView* view);

    BOOL m_bRounded = FALSE;
    CRect m_rcFeedback;
    CRect m_rcDesign;
    int m_nFeedbackRadius = 0;
    CPoint m_ptDesignStart;
    BOOL m_bDragging = FALSE;
};
