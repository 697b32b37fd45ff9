// What the font maker's tools ask of the view they work in: its window, the mapping between
// client pixels and letter units, the grid, the zoom, the template picture and its edge snapper,
// the selection and its edit points, and the edits that make undo steps. The view implements
// it; the tools never see the view's class.
#pragma once

#include "fontmaker/commands/EditCmds.h"
#include "fontmaker/commands/LetterSelection.h"
#include "fontmaker/model/FontMakerHost.h"

#include "shared/letters/LetterServices.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/Array.h"
#include "platform/framework/UiTypes.h"
#include "platform/ui/windows/Wnd.h"

#include <memory>
#include <vector>

class CAnchorPoint;
class CColData;
class CEmbImage;
class CFPoints;
class CFntObj;
class CFntPunch;
class CGlyphwrightDoc;
class CSnakes;
class IGlyphFrame;

namespace glyph {

class IToolView {
public:
    virtual ~IToolView() = default;

    // The view's window (capture, focus, painting, messages) and the frame around it, if any.
    virtual CWnd& Window() = 0;
    virtual IGlyphFrame* Frame() const = 0;
    virtual CGlyphwrightDoc* GetDocument() const = 0;
    virtual FontMakerValues& Values() const = 0;
    virtual CColData* GetColData() = 0;
    virtual CLetterServicesPtr LetterServices() const = 0;

    // ---- The mapping.
    virtual void LogicalToDevicePoint(CPoint& point) const = 0;
    virtual void DeviceToLogicalPoint(CPoint& point) const = 0;
    virtual void LogicalToDeviceRect(CRect& rect) const = 0;
    virtual void DeviceToLogicalRect(CPoint& a, CPoint& b) const = 0;
    virtual void ScrollToCenter(CPoint letter) = 0;
    virtual CPoint ClientCentreInLetter() const = 0;
    virtual int ZoomX() const = 0;
    virtual int ZoomY() const = 0;
    virtual void SetZoom(int x, int y) = 0;
    virtual int MinExtent() const = 0;

    // ---- Grid and template.
    virtual int GridIndex() const = 0;
    virtual BOOL SnapGrid() const = 0;
    virtual CEmbImage& TemplateImage() = 0;
    virtual BOOL IsPictureAdjusted() = 0;
    virtual CSnakes* EdgeSnapper() const = 0;
    virtual void DesignToImagePoint(CPoint& point) const = 0;
    virtual void DesignToImagePoints(CArray<CPoint, CPoint>& points) const = 0;
    virtual void ImageToDesignPoint(CPoint& point) const = 0;
    virtual void ImageToDesignFPoints(CFPoints& points) const = 0;

    // ---- The selection.
    virtual void ClearSelection() = 0;
    virtual const std::vector<CFntObj*>& Selection() const = 0;
    virtual CLetterSelection& SelectionState() = 0;
    virtual void AddToSelection(CFntObj* figure, bool makeTarget = false) = 0;
    virtual void RemoveFromSelection(CFntObj* figure) = 0;
    virtual void SelectObjectsInRect(CRect device) = 0;
    virtual CRect GetSelectionBoundRect() = 0;
    virtual CRect GetSelectionShapeRect() = 0;
    virtual BOOL GetSelectionInvalidRect(CRect& device) = 0;
    virtual void InvalidateSelection(bool alsoPreview) = 0;
    virtual void InvalidateWithPreview() = 0;
    virtual int HitTestHandles(CPoint device) = 0;
    virtual int HitTestGuideGrips(CPoint device) const = 0;
    virtual HCURSOR GetHandleCursor(bool copy, int code) const = 0;

    // ---- Edit points of the point-edit target.
    virtual CFntPunch* PointEditTarget() const = 0;
    virtual void SelectPoint(int index, bool resetCursor) = 0;
    virtual BOOL IsPointSelected(int index) const = 0;
    virtual void ClearSelectedPoints() = 0;
    virtual const CDWordArray& SelectedPoints() const = 0;
    virtual int InvalidateEditedPoints() = 0;

    // ---- Edits: each change of the letter one undo step.
    virtual void AddNewObject(std::unique_ptr<CFntObj> figure) = 0;
    virtual void MoveSelectionBy(int dx, int dy, BOOL merge) = 0;
    virtual void CopySelectionBy(int dx, int dy) = 0;
    virtual void MoveGuideLine(int x, int y, int grip) = 0;
    virtual void ScaleSelection(int cx, int cy, float sx, float sy) = 0;
    virtual void RotateSelection(int cx, int cy, float angle) = 0;
    virtual void AddPoint(std::vector<int> indices, const CAddPunchPointCmd::Group& rail1,
                          const CAddPunchPointCmd::Group& rail2) = 0;
    virtual void MoveSelectedPoints(int dx, int dy, BOOL merge) = 0;
    virtual void MoveControlPoint(const CAnchorPoint& anchor, int whichRecord) = 0;
    virtual void GetScaleFactors(float& sx, CPoint& fixed, float& sy, BOOL centre, int anchorX, int anchorY, int left,
                                 int top, int right, int bottom, int handle) = 0;
    virtual CPoint GetRotationAngle(float& angle, BOOL snap, int x, int y, int handle) = 0;

protected:
    IToolView() = default;
    IToolView(const IToolView&) = default;
    IToolView& operator=(const IToolView&) = default;
};

} // namespace glyph
