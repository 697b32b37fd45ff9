// The circle and arc tool: a full circle or ellipse in one drag; an arc, pie or chord in three
// steps (the bounding rectangle, a click for the start direction, a click for the end).
#pragma once

#include "editor/ui/view/tools/RectTool.h"

#include "geometry/LLine.h"
#include "geometry/PolylineBuf.h"

enum ECircleKind { CIRCLE_FULL = 0, CIRCLE_ARC = 1, CIRCLE_PIE = 2, CIRCLE_CHORD = 3 };

class CCircleTool : public CShapeDragTool {
public:
    CCircleTool(CToolRegistry& registry, int toolId = TOOL_CIRCLE);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    BOOL IsFigureInProgress() const override { return m_nState != 0; }

    // Whole degrees of the point's direction from the centre, 0 to 360, growing clockwise on the
    // screen; a point on the centre itself is 0.
    static int PointAngle(int cx, int cy, int x, int y);
    // With Shift, moves the point onto the nearest direction 15k degrees from base (on its own
    // radius). The status value: 360 minus the angle from base.
    static double ConstrainAngle(UINT flags, int cx, int cy, CPoint& point, int base);
    // The same turn for the layout copy tool's direction point.
    static double SnapDirection(UINT flags, int x0, int y0, CPoint* point, int base) {
        return ConstrainAngle(flags, x0, y0, *point, base);
    }
    // The sweep of a pie stays within 15 and 345 degrees.
    static void ClampPieSweep(float start, float& end);
    void GetArcAngles(float& start, float& end) const;

    void DrawEllipseFeedback(IToolView* view);
    void DrawRadiusFeedback(IToolView* view);
    void DrawArcFeedback(IToolView* view);
    // The rubber band of the kind from the device rectangle and the two angle points.
    void MakeKindPolyline(CPolylineBufI& polyline) const;

    int m_nKind = CIRCLE_FULL;
    CRect m_rcDesign;
    CPoint m_ptDesignStart;
    CLLine m_RadiusLine;
    CRect m_rcDevice;
    CPoint m_ptCentre;
    CPoint m_ptStartAngle;
    CPoint m_ptEndAngle;
    int m_nStartAngle = 0;
    int m_nState = 0;
};
