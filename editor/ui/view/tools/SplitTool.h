// The split tool: picks one stitch-data object, then takes the corners of a closed cut polygon
// click by click and splits the object by it at a double-click. The sides clicked stay on the
// screen in solid black; a dotted rubber band runs from the last corner to the mouse and back to
// the first corner.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/Points.h"

class CSplitTool : public CEmbTool {
public:
    static constexpr UINT kCursor = 4127;
    // The framework's idle prompt shown after a split.
    static constexpr UINT kIdlePrompt = 57345;

    CSplitTool(CToolRegistry& registry, int toolId);
    ~CSplitTool() override;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView* view, UINT flags, CPoint point) override;
    // The split tool never captures the mouse: nothing to do on release.
    void OnLButtonUp(IToolView* /*view*/, UINT /*flags*/, CPoint /*point*/) override {}
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    // Takes back the last corner.
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void DrawFeedback(IToolView* view, CDC* dc, const CRect& client) override;
    void EraseFeedback(IToolView* view) override;

    const CPoints& GetCutPoints() const { return m_CutPoints; }

private:
    // The snapped or plain design point of a device point.
    CPoint ToDesign(IToolView* view, CPoint point) const;
    // The design point held to the horizontal or vertical through the previous corner.
    CPoint ConstrainToAxis(CPoint design) const;
    void DrawRubberBand(IToolView* view);
    void DrawSide(IToolView* view, CPoint from, CPoint to);
    void SetSplitting(IToolView* view, BOOL splitting);

    CPoints m_CutPoints;
    CPoint m_ptPrevious;
    CPoint m_ptCurrent;
    BOOL m_bFeedbackHidden = FALSE;
    BOOL m_bFeedbackRedrawn = FALSE;
};
