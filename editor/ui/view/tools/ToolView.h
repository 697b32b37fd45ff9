// What the mouse tools reach of the editing view: the design view the objects draw on, and the
// view's coordinates, selection, point and stamp editing, edits and status texts that the tools
// drive. The editing view implements it; the tools see this interface, never the view's class.
#pragma once

#include "editor/ui/parts/ViewFrame.h"
#include "editor/model/services/DesignServices.h"
#include "editor/model/services/SewOrderElement.h"

#include "geometry/AnchorPoints.h"
#include "geometry/FPoint.h"
#include "geometry/Points.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"
#include "platform/framework/UiTypes.h"
#include "platform/ui/docview/ScrollView.h"

#include <array>

// Gives the mouse tools one abstract surface through which they drive the editing view, so that a
// tool depends on this interface and not on the class behind it. A tool's mouse handler receives
// the view as a pointer, turns the device point into a design point with the mapping calls, and
// then acts through the selection, point, stamp or background calls; panes and text input are
// reached through Frame(). Apart from the two static loaders the operations are pure virtual, and
// the interface declares no data of its own, so the state they work on belongs to the implementing
// class and lasts from one mouse event to the next.
class CEmbObj;
class CHoopdeskDoc;
class CSnakes;

// A class that leaves one of the pure virtual functions undefined cannot be instantiated, so a
// function added here must be defined in the implementing view at the same time.
class IToolView : public IDesignView {
public:
    // Public and virtual, so deleting through an IToolView pointer runs the implementing class's
    // destructor.
    ~IToolView() override = default;

    // The fixed square of design space the view shows.
    static constexpr int kViewSpan = 12000;
    // A cursor of the editor's resources, or of the system's for the system's ids; null for 0.
    static HCURSOR LoadHandleCursor(UINT id);
    // One of the editor's strings; empty when the resource library lacks it.
    static CString LoadViewString(UINT id);

    // ---- The view's window, its frame seam and its document.
    virtual CScrollView& ViewWindow() = 0;
    // Returns a reference from a const function: a tool that holds only a const view can still
    // call the frame's changing functions, and has no null to test for.
    virtual IViewFrame& Frame() const = 0;
    // The result can be tested for null, as CTextTool::OnLButtonDown does before it reads a
    // document flag.
    virtual CHoopdeskDoc* GetHoopdeskDoc() const = 0;

    // ---- Coordinates, zoom and scrolling.
    using IDesignView::DeviceToLogicalPoint;
    // Declaring this overload would hide the ones inherited from IDesignView under the same name;
    // the using-declaration above keeps them callable through an IToolView.
    virtual CPoint DeviceToLogicalPoint(CPoint device) const = 0;
    virtual void LogicalToDeviceRect(CRect& rect) const = 0;
    virtual void DeviceToLogicalRect(CRect& rect) const = 0;
    // Converts in place, unlike DeviceToLogicalPoint, which takes a copy and returns the result. A
    // caller that still needs the device point must copy it first, as CTextTool::BeginPlacement
    // does with design.
    virtual void MapDeviceToLogical(CPoint& point) const = 0;
    virtual void DesignToImagePoint(CPoint& point) const = 0;
    virtual void DesignToImagePoints(CArray<CPoint, CPoint>& points) const = 0;
    virtual void ImageToDesignPoint(CPoint& point) const = 0;
    // This direction works on floating-point points, while DesignToImagePoints takes integer ones,
    // so one array cannot be passed through both calls.
    virtual void ImageToDesignFPoints(CArray<CFPoint, CFPoint>& points) const = 0;
    virtual CSize GetFitSize() const = 0;
    virtual void SetFitSize(CSize size) = 0;
    // Expects a design point, so a mouse position has to be mapped before it is passed.
    virtual void ScrollToCenter(CPoint designPoint) = 0;
    virtual BOOL IsSnappingToGrid() const = 0;
    virtual int GetGridInterval() const = 0;

    // ---- Tools and repaints.
    virtual void SetToolSelect() = 0;
    virtual void SetToolPointEditFromSelect() = 0;
    virtual void OnToolChanged() = 0;
    virtual void SetFocusToView() = 0;
    virtual void SetSplitMode(BOOL split) = 0;
    virtual void InvalidateAll() = 0;
    virtual void InvalidateSelection(BOOL referenceWindow) = 0;
    virtual void InvalidateSelection() = 0;
    virtual void InvalidateEditedPoints(BOOL unite) = 0;
    virtual void InvalidateGroupFrame(CEmbObj* object) = 0;
    virtual void InvalidateStamp() = 0;

    // ---- The selection and its frame, handles and outlines.
    using IDesignView::GetSelectionDeviceRect;
    // The using-declaration above matters here too: without it this overload would hide the
    // inherited ones of the same name.
    virtual BOOL GetSelectionDeviceRect(CRect& rect) = 0;
    virtual BOOL IsSelected(CEmbObj* object) const = 0;
    virtual int GetSelectionCount() const = 0;
    // The reference is not const, so a tool can change the list in place; such a change does not
    // by itself pass through any other call of this interface.
    virtual CSewOrderList& SelectedStitchParts() = 0;
    virtual void SelectSingleObject(const CSewOrderElement& element) = 0;
    virtual void ClearSelectedParts() = 0;
    virtual BOOL SelectionInOneGroup(CEmbObj* object) const = 0;
    virtual BOOL SelectionSplitsGroup() const = 0;
    virtual void SelectObjectsInRect(CRect rect) = 0;
    virtual BOOL CanScaleSelection() const = 0;
    virtual CRect GetSelectionOutlineRect() const = 0;
    virtual CRect GetSelectionFrameRect() const = 0;
    virtual int GetSelectionMaxLineWidth() const = 0;
    virtual CPoint GetSelectionBoundCenter() const = 0;
    // Takes the mouse's device point as it is; a point already mapped to design units would be
    // tested in the wrong coordinates.
    virtual int HitTestHandles(CPoint devicePoint) = 0;
    virtual HCURSOR GetHandleCursor(int code, BOOL ctrl) const = 0;
    // The fixed point and the two factors are results written through references, so the caller
    // supplies variables for them; fromCentre comes after them but is an input.
    virtual void GetDragScale(int handle, int px, int py, int l, int t, int r, int b, CPoint& fixed, float& sx,
                              float& sy, BOOL fromCentre) = 0;
    // Here centre and angle are the results, and snap after them is an input.
    virtual void GetHandleAnchor(int handle, int px, int py, CPoint& centre, float& angle, BOOL snap) = 0;
    virtual void DrawSelectionOutline(BOOL draw) = 0;
    virtual void DrawMovedSelectionOutline(int dx, int dy) = 0;
    virtual void DrawRotatedSelectionOutline(float angle, int cx, int cy) = 0;
    virtual void DrawScaledSelectionOutline(float sx, float sy, int cx, int cy) = 0;
    // The order is shift, centre, angle, factors, whereas the rotated and scaled outlines above
    // take their angle or factors before the centre.
    virtual void DrawTransformedSelectionOutline(int dx, int dy, int cx, int cy, float angle, float sx,
                                                 float sy) = 0;

    // ---- The edits of the selection.
    virtual void AddNewObject(CEmbObj* object) = 0;
    virtual void MoveSelectionBy(int dx, int dy) = 0;
    virtual void CopySelectionBy(int dx, int dy) = 0;
    // The centre comes before the angle, the reverse of DrawRotatedSelectionOutline. Swapped
    // arguments still compile, because int and float convert implicitly: an angle of 0.5 passed as
    // cx would arrive as 0.
    virtual void RotateSelection(int cx, int cy, float angle) = 0;
    virtual void ScaleSelectionToRect(int l, int t, int r, int b, int ax, int ay, float sx, float sy, int handle,
                                      BOOL keepDensity) = 0;
    virtual void SetCircleShape(int kind, float start, float end) = 0;
    virtual void MoveTextAlongPath(float change) = 0;
    virtual void FitTextToPathAttr(int alignment, int verticalPosition, int orientation, int reverse) = 0;
    virtual void SetSelectionDeformRate(float rate) = 0;
    virtual void SetSelectionDeformArcRotation(float angle) = 0;
    virtual void SetSelectionTextHeight(float height) = 0;
    virtual void AddLetterShiftX(float distance) = 0;
    virtual void AddLetterShiftY(float distance) = 0;
    virtual void AddLetterAngle(float delta) = 0;
    // Takes a change, where SetSelectionTextHeight takes the height itself: to go from 10 to 12,
    // pass 2 here but 12 there.
    virtual void AddLetterHeight(float delta) = 0;
    virtual BOOL SplitStitchObject(const CPoints& polygon) = 0;

    // ---- Point editing: the object, its selected points and their edits.
    virtual CEmbObj* GetPointEditTarget() const = 0;
    virtual CDWordArray& SelectedPointIndexes() = 0;
    virtual void SelectPoint(int index, BOOL clearCurrent) = 0;
    virtual void SelectPoints(const CDWordArray& indexes, BOOL clearCurrent) = 0;
    virtual BOOL IsPointSelected(int index) const = 0;
    // Two numberings meet here: index names the point, while position receives its place in the
    // list of selected points. With points 4, 9 and 12 selected in that order, index 9 has
    // position 1.
    virtual BOOL FindSelectedPoint(int index, INT_PTR& position) const = 0;
    virtual void GetSelectedPoints(CDWordArray& indexes) const = 0;
    virtual void ClearSelectedPoints() = 0;
    virtual void GetSelectedStitchRect(CRect& rect) = 0;
    virtual void MoveSelectedPoints(int dx, int dy, BOOL merge) = 0;
    virtual void MovePunchPoints(int dx, int dy, BOOL merge) = 0;
    virtual void MoveStitchPoints(int dx, int dy, BOOL merge) = 0;
    virtual void AddPoint(const CAnchorPoint& anchor, const CAnchorPoint& previous, const CAnchorPoint& next,
                          int index) = 0;
    // The array size is part of the type, so each pointer that is set refers to exactly three
    // anchors.
    virtual void AddPunchPoint(const CDWordArray& indexes, const std::array<CAnchorPoint, 3>* first,
                               const std::array<CAnchorPoint, 3>* second) = 0;
    virtual void AddStitchPoint(const CPoint& point, int index) = 0;
    virtual void InsertFeedSegment(const CPoint& point, int index) = 0;
    virtual void MoveControlPoint(const CAnchorPoint& anchor) = 0;
    virtual void MovePunchControlPoint(const CAnchorPoint& anchor, int handleSide) = 0;
    virtual void MoveSewAttrBasePoint(int x, int y) = 0;
    // The entry or exit mark being dragged (4: none) and its new place.
    virtual int GetEntryExitMarker() const = 0;
    // None is 4 and not 0, so a drag is ended by setting 4, and a plain truth test of the marker
    // does not tell whether one is running.
    virtual void SetEntryExitMarker(int marker) = 0;
    // The place is a segment with a parameter on it and not a point, so a mouse position must
    // first be turned into that pair.
    virtual void SetEntryExitPosition(int which, int segment, float parameter) = 0;

    // ---- The stamps of the selected region.
    virtual const CStampInfo& GetCurrentStamp() const = 0;
    virtual int GetCurrentStampIndex() const = 0;
    virtual int HitTestStampHandles(CPoint devicePoint) = 0;
    virtual HCURSOR GetStampHandleCursor(int code) const = 0;
    virtual void SetStampOnSelection(const CStampInfo& stamp) = 0;
    // GetCurrentStamp gives a const reference, so a tool that wants other values fills a
    // CStampInfo of its own and passes it here.
    virtual void ChangeCurrentStamp(const CStampInfo& wanted) = 0;
    virtual void ChangeCurrentStampParams(int dx, int dy, int dWidth, int dHeight, int dAngle) = 0;
    virtual void MoveCurrentStamp(int dx, int dy, BOOL merge) = 0;

    // ---- The background picture and its edge snapper (null without one).
    virtual BOOL IsBackgroundImageShown() const = 0;
    virtual CSnakes* GetEdgeSnapper() const = 0;
    virtual void MoveBackgroundImage(float dx, float dy) = 0;
    virtual void ScaleBackgroundImage(float fixedX, float fixedY, float sx, float sy) = 0;

    // ---- The status bar.
    virtual void ShowSizeInStatusBar(const CRect& designRect) = 0;
    virtual void ShowAngleInStatusBar(float angle) = 0;
    virtual void ShowDistanceInStatusBar(int x1, int y1, int x2, int y2) = 0;

protected:
    // Construction and copying are protected so that only derived classes can use them: assigning
    // through two IToolView references does not compile, which keeps a view from being copied in
    // its base part alone.
    IToolView() = default;
    IToolView(const IToolView&) = default;
    IToolView& operator=(const IToolView&) = default;
};
