// The curve tool: draws a free outline click by click, in straight, smooth (arc-shaped), edge-
// snapped or freehand sections; a right click or Backspace takes back the last click, a
// double-click or Enter finishes the outline as one new line object.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/AnchorPoints.h"
#include "platform/core/base/Point.h"

#include <memory>
#include <vector>

enum ECurveMode {
    CURVE_STRAIGHT = 0,
    CURVE_SMOOTH = 1,
    CURVE_SNAP = 2,
    CURVE_FREEHAND = 3,
};

// One click that added anchors: the mode in force and how many anchors it added.
struct AddModeNumOutline {
    int mode = 0;
    int count = 0;
};

class CCurveTool : public CEmbTool {
public:
    static constexpr int kMaxFreehandPoints = 100000;
    static constexpr int kKeyFinish = 13;

    CCurveTool(CToolRegistry& registry, int toolId = TOOL_CURVE);
    ~CCurveTool() override;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnKeyDown(IToolView* view, UINT key, UINT repeat, UINT flags) override;
    void DrawFeedback(IToolView* view, CDC* dc, const CRect& client) override;
    void EraseFeedback(IToolView* view) override;

    // Settles the provisional section first when the mode changes during an outline.
    void SetMode(int mode);
    void AddAnchor(int x, int y, int flags);
    void SetSectionControls(CPoint c1, CPoint c2);
    void SettleLastSection();
    void SetModeCursor(IToolView* view);
    void ShowModeOnRibbon(IToolView* view);
    void DrawSolidPolyline(IToolView* view, const std::vector<CPoint>& polyline);
    // Bresenham's walk from the last stored freehand point to (x, y), one point per step.
    void AppendFreehandPoints(int x, int y);
    BOOL ConvertFreehandToBezier();

    int m_nMode = CURVE_STRAIGHT;
    CAnchorPoints m_Anchors;
    std::vector<CPoint> m_Preview;     // device pixels, dotted
    std::vector<CPoint> m_SnapPreview; // device pixels, solid
    BOOL m_bPreviewsHidden = FALSE;
    BOOL m_bPreviewsStale = TRUE;
    std::vector<AddModeNumOutline> m_Clicks;
    BOOL m_bFreehandActive = FALSE;
    std::unique_ptr<CPoint[]> m_pFreehand; // design units
    std::vector<CPoint> m_FreehandTrail;   // device pixels
    int m_nFreehandCount = 0;

private:
    // The pointer's device and design point (grid-snapped outside freehand strokes).
    void TakeCurvePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design) const;
    CPoint AnchorDevice(IToolView* view, int index) const;
    // The provisional section and rubber band to the design point d.
    std::vector<CPoint> MakeRubberBand(IToolView* view, CPoint d) const;
    void BeginDrawing(IToolView* view);
    void EndDrawing(IToolView* view);
    void ScreenUpdate(IToolView* view, const std::vector<CPoint>& settled, const std::vector<CPoint>& rubber);
    void TakeBackLastClick(IToolView* view);
    void FinishOutline(IToolView* view);
    void SnapClick(IToolView* view, CPoint d);
    void FreehandDown(IToolView* view, CPoint p, CPoint d);
};
