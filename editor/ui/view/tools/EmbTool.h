// The mouse tools: the base every tool derives from and the registry of the
// twenty tools that the editing view owns. The view hands every mouse message to the tool of the
// current number; the tools call the view back.
#pragma once

#include "editor/model/services/ToolIds.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/gdi/objects/Pen.h"

#include <memory>
#include <utility>
#include <vector>

class CDC;
class IToolView;
class CWnd;

class CToolRegistry;

class CEmbTool {
public:
    // Registers the tool at the tail of the registry.
    CEmbTool(CToolRegistry& registry, int toolId);
    virtual ~CEmbTool();
    CEmbTool(const CEmbTool&) = delete;
    CEmbTool& operator=(const CEmbTool&) = delete;

    virtual void OnLButtonDown(IToolView* view, UINT flags, CPoint point);
    virtual void OnLButtonDblClk(IToolView* view, UINT flags, CPoint point);
    virtual void OnLButtonUp(IToolView* view, UINT flags, CPoint point);
    virtual void OnMouseMove(IToolView* view, UINT flags, CPoint point);
    virtual void OnRButtonDown(IToolView* view, UINT flags, CPoint point);
    virtual void OnRButtonUp(IToolView* view, UINT flags, CPoint point);
    virtual void OnContextMenu(IToolView* view, CWnd* window, CPoint screenPoint);
    // The keys the view hands on: the letter keys to the punch and curve tools, every key to the
    // select tool. Nothing for the others.
    virtual void OnKeyDown(IToolView* /*view*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnKeyUp(IToolView* /*view*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    // Back to the select tool (the current number 0).
    virtual void ResetToSelectTool();
    // The punch, curve, split and layout copy tools erase their feedback before a scroll; the
    // circle tool is in the middle of a figure (the wheel waits then). Nothing for the others.
    virtual void EraseFeedback(IToolView* /*view*/) {}
    virtual BOOL IsFigureInProgress() const { return FALSE; }
    // The tool's feedback drawn onto the view's paint after the picture (a figure in progress,
    // the rubber band); the client rectangle in device pixels. Nothing for most tools.
    virtual void DrawFeedback(IToolView* /*view*/, CDC* /*dc*/, const CRect& /*client*/) {}
    // The select tool's highlighted name field (0: none), whose frame the paint marks.
    virtual int GetHighlightedNameDrop() const { return 0; }
    // The layout copy tool starts with the copy kind when it becomes current.
    virtual void StartLayoutCopy(IToolView* /*view*/, int /*copyKind*/) {}

    int GetToolId() const { return m_nToolId; }
    CToolRegistry& Registry() const { return m_Registry; }

    // The registered tool of the number, null when there is none.
    static CEmbTool* FindTool(const CToolRegistry& registry, int toolId);

    // The point plus offset (device pixels) snapped to the view's grid about the page centre;
    // returns it in device pixels and writes it in design units to designPoint.
    static CPoint SnapToGrid(IToolView* view, CPoint point, CPoint offset, CPoint* designPoint);
    // The design point snapped to a grid of the interval (at least 1) about the page's centre.
    static CPoint SnapDesignPoint(CPoint design, const CRect& page, int interval);

    // The polyline (device pixels) on a client context of the view in the not-XOR mix, with the
    // feedback pen or a solid black pen; fewer than 2 points draw nothing.
    void DrawXorPolyline(IToolView* view, const std::vector<CPoint>& points);
    void DrawXorSolidPolyline(IToolView* view, const std::vector<CPoint>& points);
    // Sends the view a mouse move (no flags) at the cursor's position, so that rubber bands and
    // previews follow at once after clicks, take-backs and repaints (the curve and punch tools).
    static void RefreshMouseMove(IToolView* view);
    // A context menu of the editor's resources at the screen point: its first popup with the items
    // at the positions taken out in turn. The frame shows it when it can; otherwise the popup is
    // tracked here, owned by the main window, which gets the chosen command.
    static void TrackContextMenu(IToolView* view, UINT menuId, const std::vector<UINT>& removedPositions,
                                 CPoint screen);

protected:
    CToolRegistry& m_Registry;
    const int m_nToolId;
    CPoint m_ptStart;
    UINT m_nButtonFlags = 0;
    CPoint m_ptLast;
    CPen m_FeedbackPen;
    // GetTickCount when the selection last changed by a click: the 80 ms gate of a drag.
    DWORD m_dwTick = 0;
    BOOL m_bSimulatorWasPlaying = FALSE;
};

// The twenty tools in their registration order, the current tool number and the tools'
// in-progress flags: one object that the view owns, so that every view (and every test) starts
// from fresh tools.
class CToolRegistry {
public:
    // Builds the twenty tools.
    CToolRegistry();
    ~CToolRegistry();
    CToolRegistry(const CToolRegistry&) = delete;
    CToolRegistry& operator=(const CToolRegistry&) = delete;

    void Register(CEmbTool* tool) { m_Tools.push_back(tool); }
    // Puts the tool in the place of the registered tool of its number, which is deleted: the
    // tools that land later take their places, and tests put recording tools in.
    template <class Tool, class... Args> Tool& Replace(int toolId, Args&&... args) {
        auto tool = std::make_unique<Tool>(*this, toolId, std::forward<Args>(args)...);
        Tool& made = *tool;
        TakeInPlace(std::move(tool));
        return made;
    }
    void Unregister(CEmbTool* tool);
    const std::vector<CEmbTool*>& Tools() const { return m_Tools; }
    CEmbTool* Find(int toolId) const;

    // The current tool number (g_nCurrentTool).
    int m_nCurrentTool = TOOL_SELECT;
    // The curve, punch and split tools are in the middle of a figure; a layout copy runs.
    BOOL m_bCurveDrawing = FALSE;
    BOOL m_bPunching = FALSE;
    BOOL m_bSplitting = FALSE;
    BOOL m_bLayoutCopyActive = FALSE;

private:
    void TakeInPlace(std::unique_ptr<CEmbTool> tool);

    std::vector<CEmbTool*> m_Tools;
    std::vector<std::unique_ptr<CEmbTool>> m_Owned;
};
