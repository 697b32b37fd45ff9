// The point edit tool: the edit points of one satin-column figure, the view's point-edit target,
// selected by click, Ctrl, Shift and rubber band, dragged (after a short delay, so that a click
// never moves them), a single point's control handles dragged with their partner coupled, and a
// point inserted by a click on a piece of the figure.
#pragma once

#include "fontmaker/commands/PointEdits.h"
#include "fontmaker/tools/EmbTool.h"

#include <functional>
#include <utility>
#include <vector>

class CFntObj;

namespace glyph {

class CPointEditTool : public CEmbTool {
public:
    enum DragMode { kNone = 0, kBand = 1, kMoving = 2, kPressed = 3, kHandle = 4 };
    static constexpr DWORD kMoveDelay = 80;
    static constexpr DWORD kCtrlDelay = 160;

    CPointEditTool();

    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnContextMenu(IToolView& view, CWnd* window, CPoint screen) override;

    void PickTarget(IToolView& view, CFntObj* figure);
    BOOL InsertPointAt(IToolView& view, CPoint letter);
    int DragMode() const { return m_nDragMode; }
    // The clock of the delays (GetTickCount; tests give their own).
    void SetClock(std::function<DWORD()> clock) { m_Clock = std::move(clock); }
    // The single selected point's anchor with the dragged handle at the letter point (at a joint
    // the second handle is the following segment's first anchor's).
    CAnchorPoint GetMovedAnchor(IToolView& view, CPoint letter) const;

private:
    CFntObj* FigureAt(IToolView& view, CPoint device) const;
    void DrawPieces(IToolView& view, const CSewFig& figure, const std::vector<pointedit::PreviewPiece>& pieces,
                    const std::vector<std::pair<CPoint, CPoint>>& lines) const;
    void DrawMovePreview(IToolView& view, CPoint letter) const;
    void DrawHandlePreview(IToolView& view, CPoint letter) const;
    void DrawBand(IToolView& view, CPoint a, CPoint b) const;

    std::function<DWORD()> m_Clock;
    DWORD m_nStamp = 0;
    int m_nDragMode = kNone;
    int m_nPressed = -1;
    int m_nHandle = 0; // which control: 1 the first (incoming), 0 the second
    CPoint m_ptDrag;
    CPoint m_ptDragLetter;
    CPoint m_ptHandle;
    BOOL m_bCtrl = FALSE;
};

} // namespace glyph
