// What the document's commands and their update rules ask of the editing view beyond what the
// design objects ask (IDesignView): the selection's predicates and the view's edit operations on
// the selection, each of which builds and pushes its own undo step. The editing view hands it out
// (IDesignView::GetDocumentCommandView); a view without these edits answers null and the commands
// then do nothing. Defaults are the safe answers: disabled, nothing changed.
#pragma once

#include "editor/model/services/UserHoopInfo.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

class CEmbObj;
class CGroupObject;

// The page settings a design-page change takes (the design page's own values, sizes in whole
// millimetres).
struct CDesignPageChange {
    int custom = 0;
    int sheetId = 0;
    UserHoopInfo userHoop;
    int rotate = 0;
    int width = 0;
    int height = 0;
    int partialHoopId = 0;
    float overlap = 0.0f;
    int bkColor = 0;
    int pgColor = 0;
};

class IDocumentCommandView {
public:
    virtual ~IDocumentCommandView() = default;

    // ---- Predicates of the update rules (cheap, no side effects).
    virtual BOOL CanScaleSelection() const { return FALSE; }
    virtual BOOL SelectionSplitsGroup() const { return FALSE; }
    // The selected objects make fewer than two items (a doughnut member counts as its root, a
    // text on a path as its path).
    virtual BOOL SelectionHasFewerThanTwoItems() const { return TRUE; }
    virtual BOOL SelectionIsOneGroup() const { return FALSE; }
    virtual BOOL SelectionHasEnvelopeText() const { return FALSE; }
    virtual BOOL CanFitTextToPath() const { return FALSE; }
    virtual BOOL CanFitNTextToPath() const { return FALSE; }
    virtual BOOL SelectionIsOneTextWithoutEnvelope() const { return FALSE; }
    virtual BOOL SelectionIsOneMonogram() const { return FALSE; }
    virtual BOOL SelectionUsesStandardFonts() const { return FALSE; }
    virtual BOOL SelectionIsAllConvertibleText() const { return FALSE; }
    virtual BOOL CanChooseTrueTypeFont() const { return FALSE; }
    // kind: 1 straight, 2 curve, 6 smooth, 7 symmetric, 8 cusp.
    virtual BOOL CanConvertSelectedPoints(int /*kind*/) { return FALSE; }
    // The point-edit target's selected point indexes, ascending; the target, null when none.
    virtual void GetSelectedPoints(CDWordArray& indexes) const { indexes.RemoveAll(); }
    virtual CEmbObj* GetPointEditTarget() const { return nullptr; }
    // The stamp tools' picked stamp (-1: none).
    virtual int GetCurrentStampIndex() const { return -1; }
    virtual BOOL IsBackgroundImageShown() const { return FALSE; }
    // The parts picked in the sewing-order window are being highlighted.
    virtual BOOL IsPartHighlightRunning() const { return FALSE; }

    // ---- Rectangles of the selection in design units: its frame, and its outline rectangle
    // (the centre the numeric rotation turns about); empty when nothing is selected.
    virtual CRect GetSelectionFrameRect() const { return CRect(); }
    virtual CRect GetSelectionOutlineRect() const { return CRect(); }

    // ---- Edits of the selection, each its own undo step.
    // About the frame's centre; FALSE when refused.
    virtual BOOL ScaleSelection(float /*sx*/, float /*sy*/, BOOL /*keepDensity*/) { return FALSE; }
    // Modes: 0 left, 1 horizontal centre, 2 right, 3 top, 4 vertical centre, 5 bottom.
    virtual void AlignSelection(int /*mode*/) {}
    virtual void RotateSelection(int /*cx*/, int /*cy*/, float /*angle*/) {}
    virtual void MoveSelectionBy(int /*dx*/, int /*dy*/) {}
    virtual void GroupSelection(CGroupObject* /*group*/, CObList* /*members*/, CObList* /*subGroups*/) {}
    virtual void UngroupSelection(CObList* /*groups*/) {}
    // The selected points of the outline (punched object) target converted to the kind.
    virtual void ConvertSelectedLinePoints(int /*kind*/) {}
    virtual void ConvertSelectedPunchPoints(int /*kind*/) {}
    virtual void DeleteSelectedPoints() {}
    virtual void DeleteSelectedPunchPoints() {}
    virtual void DeleteSelectedStitchPoints() {}
    virtual void SelectPoint(int /*index*/, BOOL /*clearCurrent*/) {}
    virtual void ClearSelectedPoints() {}
    // The selected objects replaced by stitch-data objects with fastening stitches.
    virtual void AddFastenStitches() {}
    // The page change as one undo step (cutwork lines converted when the new hoop cannot sew
    // them).
    virtual void ChangeDesignPage(const CDesignPageChange& /*page*/) {}
    virtual void ConvertTextToOutlines() {}
    virtual void SplitStitchObjectsByPart() {}
    // One step of entry and exit commands when the design's option is on.
    virtual void OptimizeEntryExitPointsNow() {}
    // Text on a path.
    virtual void FitTextToPath(int /*alignment*/, int /*verticalPosition*/, int /*orientation*/, int /*reverse*/) {}
    virtual void FitTextToPathAttr(int /*alignment*/, int /*verticalPosition*/, int /*orientation*/,
                                   int /*reverse*/) {}
    virtual void ReleaseTextFromPath() {}
    virtual void GetPathTextFitAttributes(int* /*alignment*/, int* /*verticalPosition*/, int* /*orientation*/,
                                          int* /*reverse*/) const {}
    // The selected objects replaced by the new ones (with the number of new objects per
    // replaced letter) as one step; the new objects are the view's from then on.
    // FALSE, the objects still the caller's, when the view cannot.
    virtual BOOL ReplaceSelectionWith(CObList& /*objects*/, const CWordArray& /*counts*/) { return FALSE; }

protected:
    IDocumentCommandView() = default;
    IDocumentCommandView(const IDocumentCommandView&) = default;
    IDocumentCommandView& operator=(const IDocumentCommandView&) = default;
};
