// The punch tool: a stitch figure digitised click by click. Blocks are entered by clicking their
// two sides in turn, runs and feeds point by point; the figure stays in the tool, every click can
// be taken back, and the finish turns it into one punched object (one undo step).
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "shared/letters/PunchModes.h"
#include "shared/letters/PunchRails.h"

#include "geometry/AnchorPoints.h"
#include "geometry/PolylineBuf.h"
#include "stitch/model/SewFig.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <vector>

class CPunchTool : public CEmbTool, private IPunchModeHost, public CPunchModes {
public:
    CPunchTool(CToolRegistry& registry, int toolId);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonDblClk(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnKeyDown(IToolView* view, UINT key, UINT repeat, UINT flags) override;
    void EraseFeedback(IToolView* view) override { EraseFeedback(view, FALSE); }
    void EraseFeedback(IToolView* view, BOOL bForce);
    void DrawFeedback(IToolView* view, CDC* dc, const CRect& client) override;

    // The view of the mode changes made outside a click (the ribbon, the keys); may be null.
    void SetMode(int mode, IToolView* view);

    // Appends the click to side 1 (0) or side 2 (1) in a block mode.
    void AddBlockPoint(IToolView* view, CPoint design, CPoint device, int side);
    void AddAnchor(int side, int x, int y, UINT flags);
    static void SetSegmentControls(CAnchorPoints& side, CPoint c1, CPoint c2);
    void SettleSide(int side);
    // The pending part of the side that follows the mouse, device pixels.
    void UpdateMovePreview(IToolView* view, CPoint design, CPoint device, int side, CPolylineBufI& pending);
    void RemoveLastClick(IToolView* view, int side);
    // The last clicks' runs of both sides resampled to lists of equal length, the rungs joining
    // corresponding places along them.
    void EqualiseSnappedSides(int count1, int count2);

    CSewFig m_Figure;
    BOOL m_bFeedbackHidden = FALSE;
    BOOL m_bFeedbackRedrawn = FALSE;
    CPolylineBufI m_SidePreview[2];
    CPolylineBufI m_SnapPreview;

private:
    // ---- the mode machine's host, over the view of the call in progress.
    void ClosePunchSegment(SewFigSegType type) override { StoreSegment(m_pHostView, type); }
    void AddPunchColumnPoint(CPoint design, int side) override;
    void DropPunchPreviews() override;
    void ShowPunchMode(int mode) override;

    void TakePoint(IToolView* view, CPoint point, CPoint& device, CPoint& design) const;
    void StoreSegment(IToolView* view, SewFigSegType type);
    void Finish(IToolView* view);
    void TakeBack(IToolView* view, CPoint point);
    // A block click in the snapped mode with an edge snapper: the side's first point goes to the
    // nearest edge, later ones trace the edge from the side's last point.
    void AddSnappedBlockPoint(IToolView* view, CPoint design, CPoint device, int side);
    void EndBlockClick(IToolView* view, int side, const CPolylineBufI& settled, const CPolylineBufI& pending);
    void OtherSidePreview(IToolView* view, int side);
    void DrawRubberBand(IToolView* view, CPoint device);
    void DrawClickSection(IToolView* view);
    void SetModeCursor() const;
    void ShowModeOnRibbon(IToolView* view) const;
    void SetPunching(IToolView* view, BOOL punching);
    CPoint ToDevice(IToolView* view, CPoint design) const;
    CPoint ToDevice(IToolView* view, const CAnchorPoint& anchor) const;
    PunchRailToDevice DeviceMapping(IToolView* view) const;

    // The view the mode machine's host works on while a call runs.
    IToolView* m_pHostView = nullptr;
};
