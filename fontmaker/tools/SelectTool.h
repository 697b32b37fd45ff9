// The select tool: figures selected by click, Ctrl+click and rubber band, moved (Ctrl at the
// release copies), sized with the frame's handles and turned with its rotation handle; the width
// and guide lines dragged by their grips; the template picture moved and sized while it is
// adjusted. Every change goes through the view's edit operations; the tool draws its feedback in
// exclusive-or and takes it off by drawing it again.
#pragma once

#include "fontmaker/tools/EmbTool.h"

#include "platform/core/base/Rect.h"

class CFntObj;

#include <vector>

namespace glyph {

class CSelectTool : public CEmbTool {
public:
    enum DragMode { kNone = 0, kBand = 1, kPressed = 2, kMoving = 3, kSizing = 4, kRotating = 5, kLine = 6 };

    CSelectTool() : CEmbTool(kToolSelect) {}

    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView& view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnContextMenu(IToolView& view, CWnd* window, CPoint screen) override;
    void OnKeyDown(IToolView& view, UINT key, UINT flags) override;
    void OnKeyUp(IToolView& view, UINT key, UINT flags) override;

    // The hit code of the last press and the gesture in progress, which the view reads.
    int HitCode() const { return m_nHitCode; }
    int DragMode() const { return m_nDragMode; }
    // The frame the selection gets when the handle of the press is dragged to the point, in
    // client pixels (letter false) or letter units; corner receives the dragged corner.
    CRect GetSizedFrame(IToolView& view, bool letter, bool centre, CPoint point, CPoint& corner);

private:
    bool Adjusting(IToolView& view) const;
    CRect ClientFrame(IToolView& view, const CRect& letterFrame) const;
    void DrawFocus(IToolView& view, const CRect& frame) const;
    void DrawSized(IToolView& view, CPoint point, UINT flags);
    void DrawRotation(IToolView& view);
    void BuildRotation(IToolView& view, CPoint point, UINT flags);
    void DrawBandRect(IToolView& view, CPoint a, CPoint b) const;
    void DrawLinePreview(IToolView& view) const;
    void ShowCodeCursor(IToolView& view, int code) const;
    CFntObj* FigureAt(IToolView& view, CPoint device) const;

    int m_nHitCode = 0;
    int m_nDragMode = kNone;
    std::vector<CPoint> m_Rotation;
    // While the grid snaps: the press point moved by the snapped displacement (moving) or the
    // snapped pointer (sizing), and the snapped pointer in letter units.
    CPoint m_ptSnapped;
    CPoint m_ptSnappedLetter;
    CRect m_rcFocus;
    CRect m_rcMoved;
    CPoint m_LineEnds[2];
    UINT m_nSizingFlags = 0;
    BOOL m_bCtrl = FALSE;
};

} // namespace glyph
