// The entry and exit point tool: picks one outline as the view's point-edit target, then lets the
// user slide its four entry and exit markers along the outline and move the base point of its
// region stitches; each finished drag is one undo step.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CEmbObj;

class CEEpntTool : public CEmbTool {
public:
    enum { DragNone = 0, DragMarker = 1, DragBasePoint = 2 };
    // The view's marker index when the last press hit no marker.
    static constexpr int kNoMarker = 4;
    static constexpr UINT kCursor = 183;
    // A released marker closer than this to a segment end (design units, 1 mm) lands on the end.
    static constexpr float kEndSnap = 10.0f;

    CEEpntTool(CToolRegistry& registry, int toolId);
    ~CEEpntTool() override;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;

    // The object becomes the target when it has something this tool moves; null or anything
    // else beeps and leaves no target.
    void PickTarget(IToolView* view, CEmbObj* object);

    int GetDragMode() const { return m_nDragMode; }
    int GetSegment() const { return m_nSegment; }
    float GetParameter() const { return m_fParameter; }

private:
    // The 16-pixel square of the dragged marker or base point, in the not-XOR mix: drawn twice
    // it is gone.
    void DrawMarker(IToolView* view);
    // The dragged position moved along the outline by the mouse movement projected onto the
    // outline's direction there.
    void AdvanceMarker(IToolView* view, CPoint fromDevice, CPoint toDevice);

    int m_nDragMode = DragNone;
    int m_nSegment = 0;
    float m_fParameter = 0.0f;
};
