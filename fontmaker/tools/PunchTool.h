// The punch tool: a new figure of the current letter clicked point by point over the template:
// satin columns by their two rails in turn (straight, curved or along the picture's edges), run
// and feed lines point by point. A double click or Enter makes the figure one undo step; a right
// click or Backspace takes the last point back; Z, X, C, V and B switch the mode at any time.
#pragma once

#include "fontmaker/tools/EmbTool.h"

#include "shared/letters/PunchModes.h"
#include "shared/letters/PunchRails.h"

#include "geometry/AnchorPoints.h"
#include "geometry/PolylineBuf.h"
#include "stitch/model/SewFig.h"

#include <vector>

namespace glyph {

class CPunchTool : public CEmbTool, private IPunchModeHost, public CPunchModes {
public:
    // A rail's anchors are counted in 16 bits in the figure's record.
    static constexpr INT_PTR kMaxRailAnchors = 0xFFFF;

    // A line after a column starts at a plain anchor.
    CPunchTool() : CEmbTool(kToolPunch), CPunchModes(*this, EPunchLineStart::Plain) {}

    void OnLButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView& view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView&, UINT, CPoint) override {}
    void OnMouseMove(IToolView& view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView& view, UINT flags, CPoint point) override;
    void OnKeyDown(IToolView& view, UINT key, UINT flags) override;
    void DrawFeedback(IToolView& view, CDC* dc) override;

    // The mode switch of the keys and the ribbon's punch gallery.
    void SetMode(IToolView* view, int mode);
    int GetMode() const { return m_nMode; }
    int ClickState() const { return m_nState; }
    // The feedback taken off the screen before the view scrolls.
    void EraseFeedback(IToolView& view);

    // What the outline holds so far.
    const CSewFig& Figure() const { return m_Figure; }
    const CAnchorPoints& Rail(int side) const { return m_Rails[side]; }
    const std::vector<AddModeNumPunch>& Clicks(int side) const { return m_Clicks[side]; }

private:
    // ---- the mode machine's host, over the view of the call in progress.
    void ClosePunchSegment(SewFigSegType type) override;
    void AddPunchColumnPoint(CPoint letter, int side) override;
    void DropPunchPreviews() override;
    void ShowPunchMode(int mode) override;

    void TakePoint(IToolView& view, CPoint point, CPoint& device, CPoint& letter) const;
    void SetPunching(IToolView& view, BOOL punching);
    void AddAnchor(int side, CPoint at, int flags);
    void AddColumnPoint(IToolView& view, CPoint letter, CPoint device, int side);
    void AddEdgePoint(IToolView& view, CPoint letter, CPoint device, int side);
    void EndColumnClick(IToolView& view, int side, const CPolylineBufI& settled, const CPolylineBufI& pending);
    void BalanceRungs(int count0, int count1);
    void FinishPendingPiece(int side);
    void EndOutline(IToolView& view);
    void TakeBack(IToolView& view, CPoint point);
    void TakeBackClick(IToolView& view, int side);
    void RebuildPendingPiece(IToolView& view, int side);
    void BuildPendingPiece(IToolView& view, CPoint letter, CPoint device, int side, CPolylineBufI& pending);
    void DrawRubberLine(IToolView& view, CPoint device);
    void DrawClickPiece(IToolView& view);
    void ShowModeCursor() const;
    void ShowMode(IToolView& view) const;
    static void SendMouseMove(IToolView& view);

    CSewFig m_Figure;
    BOOL m_bFeedbackHidden = FALSE;
    BOOL m_bRedraw = FALSE;
    CPolylineBufI m_Pending[2];
    CPolylineBufI m_EdgePreview;
    // The view the mode machine's host works on while a call runs.
    IToolView* m_pHostView = nullptr;
};

} // namespace glyph
