// The point-edit tool: edits the points of the view's point-edit target (the anchors of an
// outline, the angle handles of an arc, the stitch points of a stitch object, the letters of a
// text, the anchors of a punched object). Two instances: one chosen from the ribbon and one
// entered from the select tool, which hands back to the select tool when a click leaves the
// target.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/AnchorPoints.h"
#include "platform/core/collections/TypedArrays.h"

#include <array>
#include <memory>
#include <vector>

class CAffineTrans;
class CEmbObj;
class CEmbLine;
class CEmbText;
class CSewFigSeg;

// One stitch line near a press of the point-edit tool on a stitch object.
class CInsertPointInfo {
public:
    CInsertPointInfo() = default;
    CInsertPointInfo(const CInsertPointInfo&) = default;
    CInsertPointInfo& operator=(const CInsertPointInfo&) = default;
    virtual ~CInsertPointInfo() = default;

    int m_nSegType = 0;        // the type of the segment holding the line
    int m_nIndex = 0;          // edit index of the line's second point
    int m_nSegStart = 0;       // edit index of the segment's first point
    BOOL m_bFirstLine = FALSE; // the segment's first line
    CPoint m_ptFoot;           // the foot of the perpendicular from the press, design units
    double m_dDistance = 0;    // the smaller of the press's horizontal and vertical offsets
};

class CSelpntTool : public CEmbTool {
public:
    // The kinds a press on a point stores as its mode.
    enum { KindLine = 3, KindArc = 6, KindText = 7, KindStitch = 10, KindPunch = 12 };
    enum {
        ModeIdle = 0,
        ModeRubberBand = 1,
        ModeLineDrag = 2,
        ModeLinePressed = 3,
        ModeLineHandle = 4,
        ModeArcDrag = 5,
        ModeArcPressed = 6,
        ModeLetterPressed = 7,
        ModeLetterHandle = 8,
        ModeStitchDrag = 9,
        ModeStitchPressed = 10,
        ModePunchDrag = 11,
        ModePunchPressed = 12,
        ModePunchHandle = 13,
    };
    // Beyond this many selected stitch points a press no longer invalidates point by point.
    static constexpr INT_PTR kPerPointInvalidateLimit = 1000;
    // A drag on a point the press newly selected waits this long; after a Ctrl press, longer.
    static constexpr DWORD kDragDelay = 80;
    static constexpr DWORD kCtrlDelay = 160;

    // The registry's id decides the instance: TOOL_POINT_EDIT or TOOL_POINT_EDIT_FROM_SELECT.
    CSelpntTool(CToolRegistry& registry, int toolId);
    ~CSelpntTool() override;

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnLButtonUp(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;
    void OnRButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnContextMenu(IToolView* view, CWnd* window, CPoint screenPoint) override;

    // The context menu of the selected points and the tool's cursor.
    static constexpr UINT kPointMenu = 7211;
    // What the status bar says when a click picks no target: the object has no points to edit,
    // or it is grouped and Alt was up.
    static constexpr UINT kNoPointsToEdit = 9865, kGroupedNeedsAlt = 9866;
    static constexpr UINT kPointCursor = 167;

    void PickTarget(IToolView* view, CEmbObj* object);
    void PressPoint(IToolView* view, UINT flags, int index, int kind);
    void RightPressPoint(IToolView* view, UINT flags, int index, int kind);
    void SelectWithModifiers(IToolView* view, UINT flags, const CDWordArray& indexes);
    void SelectClickedPoint(IToolView* view, UINT flags, int index);
    void BeginRubberBand(IToolView* view, CPoint point);
    void EndRubberBand(IToolView* view, UINT flags, CPoint point);
    void RightPressEmpty(IToolView* view, UINT flags, CPoint point);

    // Outline edits.
    BOOL InsertLinePoint(IToolView* view, CPoint design);
    // A plain anchor on a run segment, or a matching pair on the two sides of a block segment.
    BOOL InsertPunchPoint(IToolView* view, CPoint design);
    void GetPointMoveDelta(IToolView* view, int x, int y, int& dx, int& dy, BOOL design);
    void CheckLineRegion(IToolView* view);
    // The selected anchor with the dragged control point at the design point and its partner
    // following the anchor's kind.
    void MakeHandleAnchor(IToolView* view, CPoint design, CAnchorPoint& anchor);
    // A control handle of the only selected anchor (of an outline or a punched figure) under the
    // design point: its side (1 the first
    // control point, 0 the second) and its design position.
    BOOL HitTestLineHandle(IToolView* view, CPoint design, int& side, CPoint& handle);

    // Stitch points: a press on a stitch line inserts a point (Shift and Ctrl: a feed, or on a
    // segment's first line moves its first point); on a feed line selects the two points it joins.
    BOOL OnStitchLineClick(IToolView* view, UINT flags, CPoint design);
    static BOOL HitTestStitchLine(int x, int y, const int xs[2], const int ys[2], int tx, int ty,
                                  std::vector<CInsertPointInfo>& hits);
    // The nearest hit; of equal distances the first.
    static size_t FindNearestCandidate(const std::vector<CInsertPointInfo>& hits);
    // A new stitch point (Shift and Ctrl: a feed segment to it) at the edit index, selected.
    void InsertStitchPoint(IToolView* view, UINT flags, int index, CPoint point);
    void GetStitchMoveDelta(IToolView* view, int x, int y, int& dx, int& dy, BOOL design);
    // Beyond this many selected stitch points the drag shows their box instead of their lines.
    static constexpr INT_PTR kStitchLinesLimit = 1000;
    void DrawStitchDragFeedback(IToolView* view, CPoint device);

    // Arc handles: the arc's shape with the pressed handle's angle moved to the cursor; a sector
    // keeps its sweep between these limits, as the circle tool makes it.
    static constexpr float kMinSectorSweep = 15.0f;
    static constexpr float kMaxSectorSweep = 345.0f;
    void GetArcAnglesAt(IToolView* view, CPoint device, int& kind, float& start, float& end);
    void DrawArcFeedback(IToolView* view, CPoint device);
    // The arc (the sector, the chord's figure) on the device through the placement; FALSE when
    // the outline cannot be built.
    static BOOL MakeArcFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                float end, std::vector<CPoint>& polyline);
    static BOOL MakeSectorFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                   float end, std::vector<CPoint>& polyline);
    static BOOL MakeChordFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                  float end, std::vector<CPoint>& polyline);

    // Letter handles.
    enum { LetterHandleNone = 0, LetterHandleShiftY = 1, LetterHandleShiftX = 2, LetterHandleAngle = 3,
           LetterHandleHeight = 4 };
    static constexpr UINT kHeightCursor = 4137;
    static constexpr UINT kAcrossCursor = 4138;
    static constexpr UINT kAngleCursor = 4139;
    static constexpr UINT kAlongCursor = 4140;
    // The working copy of the text while a letter handle is dragged; null otherwise.
    const CEmbText* GetTextGhost() const { return m_pTextGhost.get(); }

    // Drag feedback, drawn in the not-XOR mix so that a second drawing erases it.
    void AnchorToDevice(IToolView* view, const CAnchorPoint& in, CAnchorPoint& out);
    void PointToDevice(IToolView* view, CPoint in, CPoint& out);
    void XorLine(IToolView* view, CPoint p, CPoint q);
    void XorSegment(IToolView* view, const CAnchorPoint& a, const CAnchorPoint& b);
    void DrawLineDragFeedback(IToolView* view, CPoint device);
    void DrawPunchDragFeedback(IToolView* view, CPoint device);
    void DrawLineHandleFeedback(IToolView* view, CPoint design);
    void DrawPunchHandleFeedback(IToolView* view, CPoint design);
    // Takes the old rectangle's frame away and draws the new one; either may be missing.
    static void DrawRubberBand(IToolView* view, const CRect* newRect, const CRect* oldRect);

    // Geometry, free of side effects.
    // The press within the tolerance of the segment, with the foot of the perpendicular.
    static BOOL HitTestSegment(int x, int y, int x0, int y0, int x1, int y1, int tx, int ty, CPoint& foot);
    static BOOL ProjectOnSegment(int x, int y, int x0, int y0, int x1, int y1, double& fx, double& fy);
    // p holds the four control points of a cubic segment.
    static BOOL HitTestBezier(int x, int y, const CPoint p[4], int tx, int ty, CPoint& foot, double& t);
    static BOOL SolveBezierAt(int x, int y, const int xs[4], const int ys[4], int tolerance, CPoint& foot,
                              double& t);
    // a t^3 + b t^2 + c t + d = 0; FALSE when a is 0.
    static BOOL SolveCubic(double a, double b, double c, double d, double re[3], double im[3]);
    // The cubic from anchor a to anchor b, a missing handle standing in for by the other one.
    static void GetBezierControls(const CAnchorPoint& b, const CAnchorPoint& a, CPoint p[4]);
    static double GetSegmentParam(const CPoint& b, const CPoint& a, int x, int y);
    // The de Casteljau split at t written into (previous, new, next).
    static void SplitBezierIntoTriple(const CPoint p[4], CAnchorPoint triple[3], double t);
    static void TransformAnchor(const CAffineTrans& trans, CAnchorPoint& anchor);
    static void InverseTransformAnchor(const CAffineTrans& trans, CAnchorPoint& anchor);
    static void MirrorSmoothHandle(int ax, int ay, int mx, int my, int ox, int oy, int& rx, int& ry);
    static void MirrorSymmetricHandle(int ax, int ay, int mx, int my, int& rx, int& ry);

    int GetMode() const { return m_nMode; }

private:
    BOOL PickEditableTarget(IToolView* view, CEmbObj* object);
    void InvalidatePressedPoints(IToolView* view, int kind);
    BOOL HitTestLineSegment(IToolView* view, CPoint design, const CAnchorPoint& b, const CAnchorPoint& a,
                            int index, int tx, int ty, const CAffineTrans& trans);
    void InsertStraightPoint(IToolView* view, int index, CPoint foot);
    void InsertCurvePoint(IToolView* view, int index, const CPoint p[4], double t);
    using SideTriple = std::array<CAnchorPoint, 3>;
    static BOOL HitTestRunSegment(const CSewFigSeg& segment, const CAffineTrans& trans, CPoint design, int tx, int ty,
                                  int& position, CPoint& foot);
    static BOOL HitTestBlockSides(const CSewFigSeg& segment, SideTriple& side1, SideTriple& side2,
                                  const CAffineTrans& trans, CPoint design, int tx, int ty, int& side, int& position);
    static BOOL HitTestSideSegment(SideTriple& own, SideTriple& other, const CAnchorPoints& ownSide,
                                   const CAnchorPoints& otherSide, int k, const CAffineTrans& trans, CPoint design,
                                   int tx, int ty);
    static void MakeSideTriple(SideTriple& triple, int k, const CAnchorPoints& side, double t);
    void GetHitTolerance(IToolView* view, int& tx, int& ty);
    void MoveAnchorDrag(IToolView* view, UINT flags, CPoint point);
    void MoveHandleDrag(IToolView* view, CPoint point);
    // The feedback of the mode at the drag point (anchors, stitch points, arcs) or the handle.
    void DrawModeFeedback(IToolView* view, int mode);
    void PressLetterHandle(IToolView* view);
    void MoveLetterHandle(IToolView* view, CPoint point);
    void EndLetterHandle(IToolView* view, CPoint point);
    void PressText(IToolView* view, UINT flags, CPoint point, CPoint design, int index);
    void ShowTextHoverCursor(IToolView* view, CPoint point);
    void SetToolCursor(UINT cursor);
    // The previous and next anchors of an outline anchor; -1 where the open ends have none.
    void GetLineNeighbours(IToolView* view, int s, int& previous, int& next);
    // Feedback lines drawn together on one context: gathered between the two calls.
    void BeginXorBatch();
    void EndXorBatch(IToolView* view);

    int m_nMode = ModeIdle;
    int m_nPressedPoint = 0;
    int m_nHandleSide = 0;
    CPoint m_ptSnapped;
    CPoint m_ptDragDevice;
    CPoint m_ptDragDesign;
    CPoint m_ptHandle;
    BOOL m_bStitchRectStale = FALSE;
    CRect m_rcStitchSel;
    BOOL m_bCtrlAtPress = FALSE;
    CDWordArray m_arrLetters;
    int m_nPressedLetter = -1;
    CEmbText* m_pTextTarget = nullptr;
    std::unique_ptr<CEmbText> m_pTextGhost;
    int m_nLetterHandle = LetterHandleNone;
    bool m_bXorBatch = false;
    std::vector<std::vector<CPoint>> m_XorBatch;
};
