// The select tool (tool 0): clicks and rubber bands select objects, groups, stitch parts and
// letters; drags move, duplicate, scale and rotate the selection, slide a text along its path,
// pull the handles of a deformed text and move or scale the background image. Every finished
// drag is one edit operation of the view.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CEmbAText;
class CEmbDText;
class CDC;

enum ESelectDragMode {
    SELDRAG_NONE = 0,
    SELDRAG_BAND = 1,
    SELDRAG_PENDING_MOVE = 2,
    SELDRAG_MOVE = 3,
    SELDRAG_SCALE = 4,
    SELDRAG_ROTATE = 5,
    SELDRAG_PENDING_SLIDE = 6,
    SELDRAG_SLIDE = 7,
    SELDRAG_DEFORM_RATE = 8,
    SELDRAG_ARC_ROTATION = 9,
    SELDRAG_TEXT_HEIGHT = 10,
};

// What the context menu 7210 is trimmed by: the kinds in the selection and its count.
struct SelectMenuClass {
    bool stitch = false;   // S: a stitch-data object
    bool outline = false;  // O
    bool punch = false;    // P
    bool text = false;     // T
    bool mText = false;    // M: a monogram
    bool aText = false;    // A: a text on a path
    bool nText = false;    // N: a plain text
    bool sText = false;    // H: a small text
    bool doughnut = false; // a selected outline belongs to a doughnut
    int count = 0;
    // Whole groups are selected and the selection splits none.
    bool wholeGroups = false;
};
// The positions removed from menu 7210 in their order (each removal shifts the later items).
std::vector<UINT> SelectMenuRemovals(const SelectMenuClass& selection);

class CSelectTool : public CEmbTool {
public:
    CSelectTool(CToolRegistry& registry, int toolId = TOOL_SELECT);
    ~CSelectTool() override;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnContextMenu(IToolView* view, CWnd* window, CPoint screenPoint) override;
    void OnKeyDown(IToolView* view, UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(IToolView* view, UINT key, UINT repeat, UINT flags) override;
    // The painting's hook while this tool is current: nothing of its own.
    void DrawFeedback(CDC* /*dc*/, const CRect& /*rect*/) {}

    // The kind of drag in progress (ESelectDragMode) and the frame handle under the last
    // button-down or mouse position; each tool of each view keeps its own.
    int DragMode() const { return m_nSelectDragMode; }
    int Handle() const { return m_nSelectHandle; }
    void SetHandle(int handle) { m_nSelectHandle = handle; }

    // The rectangle the selection frame gets when the handle is dragged to the point
    // (device pixels, or design units with inDesign), and the point after the size limits.
    CRect ComputeScaleRect(IToolView* view, CPoint point, BOOL inDesign, BOOL symmetric, CPoint* limited) const;
    // Turns the rotation polygon for the point; the angle in degrees.
    float ComputeRotation(IToolView* view, CPoint point, BOOL shift);

    BOOL IsRateDrag() const { return m_bRateDrag; }
    BOOL IsCtrlCursor() const { return m_bCtrlCursor; }
    const std::vector<CPoint>& RotationPolygon() const { return m_RotationPolygon; }
    CRect FrameRect() const { return m_rcFrame; }
    CRect BandRect() const { return m_rcBand; }

private:
    // The pure geometry of ComputeScaleRect: r the frame, (mx, my) the minimum size.
    static CRect ScaleRectFor(const CRect& r, int handle, CPoint point, int mx, int my, BOOL symmetric, CPoint* limited);
    void DrawFrameRect(IToolView* view, const CRect& designRect);
    void XorFocusRect(IToolView* view, const CRect& rect);
    void DrawRotationPolygon(IToolView* view);
    void DrawBand(IToolView* view);
    void DrawSlideFeedback(IToolView* view);
    void DrawDeformFeedback(IToolView* view);
    void ClearViewSelection(IToolView* view);
    void HideRulerMarks(IToolView* view);
    void ButtonDownOnImage(IToolView* view, UINT flags, CPoint point);
    // The selection's handles first (B of the button-down); FALSE when the button-down ended.
    BOOL ButtonDownOnHandles(IToolView* view, CPoint point, CPoint design);
    void ButtonDownOnObject(IToolView* view, UINT flags, CPoint design, CPoint point, BOOL alt);
    void ClickWithoutMove(IToolView* view, UINT flags, CPoint point);
    void MoveDrag(IToolView* view, UINT flags, CPoint point);
    void ScaleDrag(IToolView* view, UINT flags, CPoint point);
    void RotateDrag(IToolView* view, UINT flags, CPoint point);
    void SlideDrag(IToolView* view, CPoint point);
    void DeformDrag(IToolView* view, CPoint point);
    void FinishDrag(IToolView* view, UINT flags, CPoint point);
    void FinishImageDrag(IToolView* view);
    float SlideIncrement(IToolView* view, CPoint from, CPoint to) const;
    void IdleMouseMove(IToolView* view, UINT flags, CPoint point);

    std::vector<CPoint> m_RotationPolygon;
    CEmbAText* m_pSlideText = nullptr;
    std::unique_ptr<CEmbDText> m_pDeformCopy;
    float m_fSlideOffset = 0.0f;
    CPoint m_ptSnapped;
    CPoint m_ptSnappedDesign;
    CRect m_rcFrame{0, 0, 0, 0};
    CRect m_rcMovingFrame{0, 0, 0, 0};
    CRect m_rcBand{0, 0, 0, 0};
    UINT m_nDragFlags = 0;
    BOOL m_bCtrlCursor = FALSE;
    BOOL m_bRateDrag = FALSE;
    int m_nSelectDragMode = SELDRAG_NONE;
    int m_nSelectHandle = 0;
};
