// The pattern maker's mouse tools: the select tool (pick, frame, move), the point-edit tool (drag
// the points of one line), the line tool (polylines by clicks, finished by a double click or
// Enter), the two area tools and the clear-area tool. The view owns one of each in a registry, in
// the order the program registers them, and hands each mouse and key message to the current one.
#pragma once

#include "patternmaker/model/PatternElements.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CDC;
class CWnd;
class CFillsmithView;

namespace fillsmith {

class CTool {
public:
    explicit CTool(int id) : m_nId(id) {}
    virtual ~CTool() = default;
    int Id() const { return m_nId; }

    virtual void OnLButtonDown(CFillsmithView&, UINT, CPoint) {}
    virtual void OnLButtonDblClk(CFillsmithView&, UINT, CPoint) {}
    virtual void OnLButtonUp(CFillsmithView&, UINT, CPoint) {}
    virtual void OnMouseMove(CFillsmithView&, UINT, CPoint) {}
    virtual void OnRButtonDown(CFillsmithView&, UINT, CPoint) {}
    virtual void OnDelete(CFillsmithView&) {}
    virtual void Draw(CFillsmithView&, CDC*) {}
    virtual void Activate(CFillsmithView&) {}
    virtual void Deactivate(CFillsmithView&) {}
    virtual void OnKeyDown(CFillsmithView&, UINT, UINT, UINT) {}
    virtual void OnKeyUp(CFillsmithView&, UINT, UINT, UINT) {}
    // The screen point of the menu's request.
    virtual void OnContextMenu(CFillsmithView&, CWnd*, CPoint) {}

    // The tile point on the grid: nearest multiple of the step from the tile's top-left corner.
    static CPoint SnapToGrid(CFillsmithView& view, CPoint tile);
    static CPoint ClampToTile(CFillsmithView& view, CPoint tile);
    static void DrawRubberLine(CFillsmithView& view, CPoint from, CPoint to);
    static void DrawDragRect(CFillsmithView& view, CPoint a, CPoint b);
    // The offset of one arrow-key step of the bounds from the reference point, held on the tile.
    static CPoint ComputeNudge(CFillsmithView& view, const CRect& bounds, UINT key, CPoint reference);

protected:
    int m_nId;
    CPoint m_ptAnchor;
    CPoint m_ptCurrent;
};

class CSelectTool : public CTool {
public:
    CSelectTool() : CTool(0) {}
    void OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnKeyDown(CFillsmithView& view, UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(CFillsmithView& view, UINT key, UINT repeat, UINT flags) override;
    void OnContextMenu(CFillsmithView& view, CWnd* window, CPoint screen) override;
    void OnDelete(CFillsmithView& view) override;
    void Draw(CFillsmithView& view, CDC* dc) override;
    void Deactivate(CFillsmithView& view) override;

    // Drag modes: none, frame, pressed on the selection, moving, scaling, rotating.
    enum { DragNone, DragFrame, DragPressed, DragMove, DragScale, DragRotate };
    int DragMode() const { return m_nDragMode; }
    const CRect& MotifMinimum() const { return m_rcMotifMin; }
    // The positions removed from menu 131 for an empty selection or for one (fill mode).
    static std::vector<int> FillMenuRemovals(bool emptySelection);

private:
    CRect ScaledRect(CFillsmithView& view, CPoint tile, bool shift);
    void ComputeMotifMinimum(CFillsmithView& view);
    void CalcMoveRect(CFillsmithView& view, CPoint tile, bool shift);
    CRect SelectionFeedback(CFillsmithView& view, const CRect& tile) const;
    void ToggleFeedback(CFillsmithView& view, const CRect& device);
    void RemoveFeedback(CFillsmithView& view);
    void ComputeOutline(CFillsmithView& view, float angle);
    void ToggleOutline(CFillsmithView& view);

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
    void OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnKeyDown(CFillsmithView& view, UINT key, UINT repeat, UINT flags) override;
    void OnContextMenu(CFillsmithView& view, CWnd* window, CPoint screen) override;
    void OnDelete(CFillsmithView& view) override;
    void Draw(CFillsmithView& view, CDC* dc) override;
    void Activate(CFillsmithView& view) override;
    void Deactivate(CFillsmithView& view) override;
    CLine* EditedLine() const { return m_pLine; }
    // The line undo or redo chose again, with no point selected (null: none).
    void SetEditedLine(CLine* line);
    const CWordArray& SelectedPoints() const { return m_points; }
    bool CanDeletePoints(const CFillsmithView& view) const;

    enum { StateNone, StateFrame, StatePressed, StateDrag, StateInserted };

private:
    CPoint CalcPointOffset(CFillsmithView& view, CPoint current) const;
    bool PointsStayInTile(CFillsmithView& view, int dx, int dy) const;
    void CommitPointMove(CFillsmithView& view, int dx, int dy, bool merge);
    void NudgePoints(CFillsmithView& view, UINT key, UINT flags);
    void StepPointSelection(CFillsmithView& view, UINT key);
    bool TryInsertPoint(CFillsmithView& view, CPoint device);
    void DrawPointFeedback(CFillsmithView& view);
    void ToggleFrame(CFillsmithView& view);
    int IndexInSelection(int index) const;
    void ClampMotifDx(CFillsmithView& view, int& dx) const;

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
    void OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void Draw(CFillsmithView& view, CDC* dc) override;
    void Activate(CFillsmithView& view) override;
    void OnKeyDown(CFillsmithView& view, UINT key, UINT repeat, UINT flags) override;
    bool InProgress() const { return !m_points.empty(); }
    const std::vector<CPoint>& Points() const { return m_points; }
    void Forget() { m_points.clear(); }

private:
    CPoint TilePoint(CFillsmithView& view, CPoint device, bool clamp) const;
    std::vector<CPoint> m_points;
    bool m_bRubberShown = false;
};

// Makes an area of its kind under a click, or gives the area there its kind.
class CAreaTool : public CTool {
public:
    CAreaTool(int id, int kind) : CTool(id), m_nKind(kind) {}
    void OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) override;
    void Activate(CFillsmithView& view) override;

private:
    int m_nKind;
};

class CCAreaTool : public CTool {
public:
    CCAreaTool() : CTool(3) {}
    void OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) override;
    void OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) override;
    void Activate(CFillsmithView& view) override;
};

// The six tools in registration order: select, line, point edit, clear area, area kind 2, kind 1.
std::vector<std::unique_ptr<CTool>> MakeToolRegistry();

} // namespace fillsmith
