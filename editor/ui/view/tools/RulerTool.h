// The ruler tool (tool 14): a drag measures the distance from the button-down point and shows it
// in the status bar; nothing in the design changes.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "platform/gdi/objects/Pen.h"

class CRulerTool : public CEmbTool {
public:
    CRulerTool(CToolRegistry& registry, int toolId = TOOL_RULER);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    // The measured line and its start mark while the button is down.
    void DrawFeedback(IToolView* view, CDC* dc, const CRect& client) override;

    BOOL IsMeasuring() const { return m_bMeasuring; }

private:
    // The line's area of the view is painted anew.
    void InvalidateLine(IToolView* view);

    BOOL m_bMeasuring = FALSE;
    CPoint m_ptStart;
    CPoint m_ptEnd;
    CPen m_MarkPen;
};
