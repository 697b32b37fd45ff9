// The layout copy tool: copies of the selection spread around a dragged ring, or mirrored across
// an axis through the mouse, previewed as inverted outlines and made by the document as one undo
// step. The ring's arithmetic lives in plain functions so that it can be checked on its own.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/LLine.h"
#include "geometry/Points.h"

#include "platform/core/collections/TypedArrays.h"

// The ring of a layout copy.
namespace LayoutRing {

constexpr int kPointCount = 360;

// The ellipse in the rectangle (normalised) as 360 points, point i at angle i, and the perimeter
// of that closed polygon.
void MakeEllipsePoints(const CRect& rect, CPoints& points, double& length);

// The direction's angle in whole degrees 0 to 359, clockwise on the screen from +x; a direction
// of zero length is 0.
int StartAngle(const CLLine& direction);

// The distance between ring copies: the selection frame's extent along the ring's tangent at the
// start angle, plus the gap. Not a positive number when the copies cannot be spread.
double Spacing(const CRect& selectionFrame, int startAngle, int gap);

// Appends the copies' positions and angles: copy 0 at the start point, the others walked along
// the ellipse at equal arc lengths, never on the point just before the start.
void ComputeLayout(const CPoints& ellipse, double length, int startAngle, double spacing, CPoints& positions,
                   CWordArray& angles);

} // namespace LayoutRing

class CLayoutCopyTool : public CEmbTool {
public:
    // The layouts: a ring, or mirrored across a vertical, a horizontal or both axes.
    enum { ModeRing = 0, ModeMirrorV = 1, ModeMirrorH = 2, ModeMirrorBoth = 3 };
    // The ring states: waiting for the ellipse, dragging it, the ring shown.
    enum { StateWaiting = 0, StateDragging = 1, StateRingShown = 2 };
    // The copy kind's bits: every copy or the alternate ones flipped top-bottom or left-right.
    static constexpr BYTE kFlipY = 0x01;
    static constexpr BYTE kFlipYAlternate = 0x02;
    static constexpr BYTE kFlipX = 0x04;
    static constexpr BYTE kFlipXAlternate = 0x08;

    explicit CLayoutCopyTool(CToolRegistry& registry, int toolId = TOOL_LAYOUT_COPY);
    ~CLayoutCopyTool() override;

    void Start(IToolView* view, int mode);
    void StartLayoutCopy(IToolView* view, int mode) override { Start(view, mode); }
    // The ribbon's kind and gap: the ring shown follows at once at the last mouse position;
    // otherwise (or without a view) they are only stored.
    void SetCopyKind(IToolView* view, BYTE kind);
    void SetCopyValue(IToolView* view, int value);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void EraseFeedback(IToolView* view) override;
    // A repaint has wiped the preview and may have moved the view.
    void OnViewPainted(IToolView* view);
    void DrawFeedback(IToolView* view, CDC* dc, const CRect& client) override;

    int GetMode() const { return m_nMode; }
    int GetState() const { return m_nState; }
    BYTE GetCopyKind() const { return m_nCopyKind; }
    int GetCopyValue() const { return m_nCopyValue; }

    CLLine m_lineDirection;
    CLLine m_lineAxisV;
    CLLine m_lineAxisH;
    CRect m_rcEllipse;
    CPoint m_ptEllipseStart;
    CPoint m_ptEllipseCenter;
    CPoint m_ptSelCenter;
    BOOL m_bFeedbackHidden = FALSE;
    CPoints m_ptsCopies;
    CWordArray m_anglesCopies;
    CPoints m_ptsEllipse;
    double m_dEllipseLength = 0.0;
    BYTE m_nCopyKind = 0;
    int m_nCopyValue = 5;
    CPoint m_ptLastMouse;
    UINT m_nLastFlags = 0;

private:
    void UpdateRing(IToolView* view, UINT flags, int x, int y, BOOL setKind, BYTE kind, BOOL setValue,
                    int value);
    void ComputeRingLayout(IToolView* view, CWordArray& angles, CPoints& positions) const;
    void DrawEllipse(IToolView* view);
    void DrawLine(IToolView* view, const CLLine& line);
    void DrawCopies(IToolView* view, const CPoints& positions, const CWordArray& angles, BYTE kind);
    // The mirror layouts' copies and axis lines for the mouse point m (design units).
    void MakeMirrorLayout(IToolView* view, CPoint m, CPoints& positions, CWordArray& angles);
    void DrawMirrorAxes(IToolView* view);
    BYTE MirrorKind() const;
    // The ring is on the screen of this view: the tool is current and its layout copy runs.
    BOOL IsRingShownIn(const IToolView* view) const;
    void EndSequence(IToolView* view);
    void MakeCopies(IToolView* view, const CPoints& positions, const CWordArray& angles, BYTE kind,
                    BOOL mirrorMode);

    // The mode of the current start and the ring's state (the tool is one per view's registry,
    // so these live with it rather than in the program).
    int m_nMode = ModeRing;
    int m_nState = StateWaiting;
};
