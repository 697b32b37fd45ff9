// What the design document's services read of the editing view the design is shown in: its
// selection and what it edits, the hoopings and print preview it shows, its frames, the stitch
// simulation it prepares, the look of the stitches, its grid and the selection's TrueType face.
// The editing view implements it; the frame's services ask it and give a frame without a view
// its plain answers (nothing selected, no grid).
#pragma once

#include "editor/model/document/DocumentServices.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"

class CEmbObj;
class CEmbOne;
class CObList;

class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // The selected objects, and those the view keeps aside while printing or print preview runs.
    virtual const CObList& GetViewSelection() const = 0;
    virtual const CObList& GetPreviewSelection() const = 0;
    // The stitch-data object whose stitch points the view edits, and the object whose points are
    // edited; null when none. The colour parts picked in the view.
    virtual CEmbOne* GetStitchEditObject() const = 0;
    virtual CEmbObj* GetPointEditTarget() const = 0;
    virtual const CSewOrderList& GetSelectedStitchParts() const = 0;
    // The design property dialog has the view show one hooping of a multi-position hoop, or one
    // hoop part; the view runs print preview.
    virtual BOOL IsShowingHooping() const = 0;
    virtual BOOL IsShowingHoopPart() const = 0;
    virtual BOOL IsPrintPreview() const = 0;
    // The view's own ordering list while it uses one, else null.
    virtual const CSewOrderList* GetViewOrderList() const = 0;
    // The frame of the selection and of all of the design's objects, in design units.
    virtual CRect GetSelectionFrameRect() const = 0;
    virtual CRect GetAllObjectsBoundRect() const = 0;
    // Hands the simulator what it plays: the selection, or the whole design.
    virtual BOOL SetUpStitchSimulation(BOOL explicitCall) = 0;
    // The look of the stitches on the screen or, while printing, on paper.
    virtual CStitchDrawOptions GetStitchDrawOptions(BOOL printing) const = 0;
    // The grid: shown, axes shown, snapped to, interval (design units).
    virtual void GetGridSettings(BOOL& showGrid, BOOL& showGridAxes, BOOL& snapGrid, int& interval) const = 0;
    virtual void SetGridSettings(BOOL showGrid, BOOL showGridAxes, BOOL snapGrid, int interval) = 0;
    // The selection's common TrueType face: 0 nothing selected (font untouched), 1 texts, 2
    // monograms (the first selected object is one).
    virtual int GetSelectionFont(LOGFONT* font) const = 0;

protected:
    IDocumentView() = default;
    IDocumentView(const IDocumentView&) = default;
    IDocumentView& operator=(const IDocumentView&) = default;
};
