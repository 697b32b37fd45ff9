// The pattern maker's mouse tools: the select tool (pick, frame, move), the point-edit tool (drag
// the points of one line), the line tool (polylines by clicks, finished by a double click or
// Enter), the two area tools and the clear-area tool. The view owns one of each in a registry, in
// the order the program registers them, and hands each mouse and key message to the current one.
#pragma once

#include "patternmaker/model/PatternElements.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/framework/UiTypes.h"

#include <memory>
#include <vector>

class CDC;
class CWnd;

namespace fillsmith {

class IToolView;

// The pointer over a handle code of selectgeometry (1 inside, copy while ctrl is held; 2 to 9
// the sizing handles; 10 the rotate handle).
HCURSOR HandleCursor(int code, bool ctrl);

class CTool {
public:
    explicit CTool(int id) : m_nId(id) {}
    virtual ~CTool() = default;
    int Id() const { return m_nId; }

    virtual void OnLButtonDown(IToolView&, UINT, CPoint) {}
    virtual void OnLButtonDblClk(IToolView&, UINT, CPoint) {}
    virtual void OnLButtonUp(IToolView&, UINT, CPoint) {}
    virtual void OnMouseMove(IToolView&, UINT, CPoint) {}
    virtual void OnRButtonDown(IToolView&, UINT, CPoint) {}
    virtual void OnDelete(IToolView&) {}
    virtual void Draw(IToolView&, CDC*) {}
    virtual void Activate(IToolView&) {}
    virtual void Deactivate(IToolView&) {}
    virtual void OnKeyDown(IToolView&, UINT, UINT, UINT) {}
    virtual void OnKeyUp(IToolView&, UINT, UINT, UINT) {}
    // The screen point of the menu's request.
    virtual void OnContextMenu(IToolView&, CWnd*, CPoint) {}

    // The tile point on the grid: nearest multiple of the step from the tile's top-left corner.
    static CPoint SnapToGrid(IToolView& view, CPoint tile);
    static CPoint ClampToTile(IToolView& view, CPoint tile);
    static void DrawRubberLine(IToolView& view, CPoint from, CPoint to);
    static void DrawDragRect(IToolView& view, CPoint a, CPoint b);
    // The offset of one arrow-key step of the bounds from the reference point, held on the tile.
    static CPoint ComputeNudge(IToolView& view, const CRect& bounds, UINT key, CPoint reference);

protected:
    int m_nId;
    CPoint m_ptAnchor;
    CPoint m_ptCurrent;
};

class CSelectTool : public CTool {
public:
    CSelectTool() : CTool(0) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnKeyDown(IToolView& view, UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(IToolView& view, UINT key, UINT repeat, UINT flags) override;
    void OnContextMenu(IToolView& view, CWnd* window, CPoint screen) override;
    void OnDelete(IToolView& view) override;
    void Draw(IToolView& view, CDC* dc) override;
    void Deactivate(IToolView& view) override;

    // Drag modes: none, frame, pressed on the selection, moving, scaling, rotating.
    enum { DragNone, DragFrame, DragPressed, DragMove, DragScale, DragRotate };
    int DragMode() const { return m_nDragMode; }
    const CRect& MotifMinimum() const { return m_rcMotifMin; }
    // The positions removed from menu 131 for an empty selection or for one (fill mode).
    static std::vector<int> FillMenuRemovals(bool emptySelection);

private:
    CRect ScaledRect(IToolView& view, CPoint tile, bool shift);
    void ComputeMotifMinimum(IToolView& view);
    void CalcMoveRect(IToolView& view, CPoint tile, bool shift);
    CRect SelectionFeedback(IToolView& view, const CRect& tile) const;
    void ToggleFeedback(IToolView& view, const CRect& device);
    void RemoveFeedback(IToolView& view);
    void ComputeOutline(IToolView& view, float angle);
    void ToggleOutline(IToolView& view);

    CPoint m_ptRotated[4];
    CPoint m_ptPress, m_ptLast;
    CPoint m_ptDrag;
    int m_nMoveX = 0, m_nMoveY = 0;
    CRect m_rcFeedback;
    CRect m_rcMotifMin;
    double m_dMotifMinScale = 0;
    UINT m_nDragFlags = 0;
    bool m_bCtrl = false;
    int m_nDragMode = DragNone;
    int m_nHandle = 0;
    bool m_bFeedbackShown = false;
    bool m_bOutlineShown = false;
};

class CSelpntTool : public CTool {
public:
    CSelpntTool() : CTool(1) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnKeyDown(IToolView& view, UINT key, UINT repeat, UINT flags) override;
    void OnContextMenu(IToolView& view, CWnd* window, CPoint screen) override;
    void OnDelete(IToolView& view) override;
    void Draw(IToolView& view, CDC* dc) override;
    void Activate(IToolView& view) override;
    void Deactivate(IToolView& view) override;
    CLine* EditedLine() const { return m_pLine; }
    // The line undo or redo chose again, with no point selected (null: none).
    void SetEditedLine(CLine* line);
    const CWordArray& SelectedPoints() const { return m_points; }
    bool CanDeletePoints(const IToolView& view) const;

    enum { StateNone, StateFrame, StatePressed, StateDrag, StateInserted };

private:
    CPoint CalcPointOffset(IToolView& view, CPoint current) const;
    bool PointsStayInTile(IToolView& view, int dx, int dy) const;
    void CommitPointMove(IToolView& view, int dx, int dy, bool merge);
    void NudgePoints(IToolView& view, UINT key, UINT flags);
    void StepPointSelection(IToolView& view, UINT key);
    bool TryInsertPoint(IToolView& view, CPoint device);
    void DrawPointFeedback(IToolView& view);
    void ToggleFrame(IToolView& view);
    int IndexInSelection(int index) const;
    void ClampMotifDx(IToolView& view, int& dx) const;

    CLine* m_pLine = nullptr;
    int m_nState = StateNone;
    int m_nGrabbed = -1;
    CWordArray m_points;
    unsigned long m_dwPressTick = 0;
    bool m_bFeedbackShown = false;
    bool m_bFrameShown = false;
};

class CLineTool : public CTool {
public:
    CLineTool() : CTool(2) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void Draw(IToolView& view, CDC* dc) override;
    void Activate(IToolView& view) override;
    void OnKeyDown(IToolView& view, UINT key, UINT repeat, UINT flags) override;
    bool InProgress() const { return !m_points.empty(); }
    const std::vector<CPoint>& Points() const { return m_points; }
    void Forget() { m_points.clear(); }

private:
    CPoint TilePoint(IToolView& view, CPoint device, bool clamp) const;
    std::vector<CPoint> m_points;
    bool m_bRubberShown = false;
};

// Makes an area of its kind under a click, or gives the area there its kind.
class CAreaTool : public CTool {
public:
    CAreaTool(int id, int kind) : CTool(id), m_nKind(kind) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void Activate(IToolView& view) override;

private:
    int m_nKind;
};

class CCAreaTool : public CTool {
public:
    CCAreaTool() : CTool(3) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void Activate(IToolView& view) override;
};

// The six tools in registration order: select, line, point edit, clear area, area kind 2, kind 1.
std::vector<std::unique_ptr<CTool>> MakeToolRegistry();

} // namespace fillsmith
