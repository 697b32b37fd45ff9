// The font maker's mouse tools: the base with its gesture state and default behaviour, the zoom
// and pan tools, and the registry the view owns, in which each tool is found by its id (the
// select, point edit and punch tools have files of their own).
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CDC;
class CWnd;

namespace glyph {

class IToolView;

enum ToolId : int { kToolSelect = 0, kToolPointEdit = 1, kToolZoomIn = 2, kToolZoomOut = 3, kToolPunch = 4, kToolPan = 5 };

class CEmbTool {
public:
    explicit CEmbTool(int id);
    virtual ~CEmbTool() = default;
    int Id() const { return m_nId; }

    virtual void OnLButtonDown(IToolView& view, UINT flags, CPoint point);
    virtual void OnLButtonDblClk(IToolView& view, UINT flags, CPoint point);
    virtual void OnLButtonUp(IToolView& view, UINT flags, CPoint point);
    virtual void OnMouseMove(IToolView& view, UINT flags, CPoint point);
    virtual void OnRButtonDown(IToolView&, UINT, CPoint) {}
    virtual void OnContextMenu(IToolView&, CWnd*, CPoint) {}
    virtual void OnKeyDown(IToolView&, UINT, UINT) {}
    virtual void OnKeyUp(IToolView&, UINT, UINT) {}
    // The feedback the tool keeps on the screen, drawn as part of the view's painting.
    virtual void DrawFeedback(IToolView&, CDC*) {}
    void ResetToSelectTool(IToolView& view);

    // The client point plus the offset snapped to the grid: the snapped letter point and, back in
    // client pixels, the snapped client point.
    static CPoint SnapToGrid(IToolView& view, CPoint offset, CPoint point, CPoint& letter);

protected:
    int m_nId;
    CPoint m_ptStart;
    UINT m_nFlags = 0;
    CPoint m_ptLast;
};

class CZoomInTool : public CEmbTool {
public:
    CZoomInTool() : CEmbTool(kToolZoomIn) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    BOOL IsDragging() const { return m_bDragging; }

private:
    BOOL m_bDragging = FALSE;
};

class CZoomOutTool : public CEmbTool {
public:
    CZoomOutTool() : CEmbTool(kToolZoomOut) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
};

class CPanTool : public CEmbTool {
public:
    CPanTool() : CEmbTool(kToolPan) {}
    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;

private:
    BOOL m_bDragging = FALSE;
    CPoint m_ptCentre;
};

// The six tools in the order of their ids; FindTool gives the first of that id, or null.
class CToolRegistry {
public:
    CToolRegistry();
    CEmbTool* FindTool(int id) const;
    void Add(std::unique_ptr<CEmbTool> tool) { m_tools.push_back(std::move(tool)); }

private:
    std::vector<std::unique_ptr<CEmbTool>> m_tools;
};

// Zoom one step about a client point (out: the zoom-out click; in: its right click); FALSE after
// the beep at the limit.
BOOL ZoomOutStep(IToolView& view, CPoint point);
BOOL ZoomInStep(IToolView& view, CPoint point);

} // namespace glyph
