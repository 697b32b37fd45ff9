// The editing view as the document's commands see it (IDocumentCommandView): each call goes to
// the view's own predicate or edit operation.
#pragma once

#include "editor/model/document/DocumentCommandView.h"

// Declares a thin adapter that lets document code query and edit the view through an interface,
// without depending on the view class itself. The forward declaration is enough because only a
// reference to the view is stored here; the calls that need its full definition are in the source
// file.
class CHoopdeskView;

class CHoopdeskViewDocCommands final : public IDocumentCommandView {
public:
    // Only binds the reference and calls nothing on the view, so it can run while the view itself
    // is still being constructed.
    explicit CHoopdeskViewDocCommands(CHoopdeskView& view) : m_View(view) {}

    BOOL CanScaleSelection() const override;
    BOOL SelectionSplitsGroup() const override;
    BOOL SelectionHasFewerThanTwoItems() const override;
    BOOL SelectionIsOneGroup() const override;
    BOOL SelectionHasEnvelopeText() const override;
    BOOL CanFitTextToPath() const override;
    BOOL CanFitNTextToPath() const override;
    BOOL SelectionIsOneTextWithoutEnvelope() const override;
    BOOL SelectionIsOneMonogram() const override;
    BOOL SelectionUsesStandardFonts() const override;
    BOOL SelectionIsAllConvertibleText() const override;
    BOOL CanChooseTrueTypeFont() const override;
    // The one query here that is not const, so it cannot be asked through a const pointer or
    // reference to this adapter.
    BOOL CanConvertSelectedPoints(int kind) override;
    void GetSelectedPoints(CDWordArray& indexes) const override;
    CEmbObj* GetPointEditTarget() const override;
    int GetCurrentStampIndex() const override;
    BOOL IsBackgroundImageShown() const override;
    BOOL IsPartHighlightRunning() const override;
    CRect GetSelectionFrameRect() const override;
    CRect GetSelectionOutlineRect() const override;

    // This and ReplaceSelectionWith are the only edits that return a result; the others give the
    // caller no sign of whether anything changed.
    BOOL ScaleSelection(float sx, float sy, BOOL keepDensity) override;
    void AlignSelection(int mode) override;
    void RotateSelection(int cx, int cy, float angle) override;
    void MoveSelectionBy(int dx, int dy) override;
    void GroupSelection(CGroupObject* group, CObList* members, CObList* subGroups) override;
    void UngroupSelection(CObList* groups) override;
    void ConvertSelectedLinePoints(int kind) override;
    void ConvertSelectedPunchPoints(int kind) override;
    void DeleteSelectedPoints() override;
    void DeleteSelectedPunchPoints() override;
    void DeleteSelectedStitchPoints() override;
    void SelectPoint(int index, BOOL clearCurrent) override;
    void ClearSelectedPoints() override;
    void ChangeDesignPage(const CDesignPageChange& page) override;
    void OptimizeEntryExitPointsNow() override;
    void FitTextToPath(int alignment, int verticalPosition, int orientation, int reverse) override;
    void FitTextToPathAttr(int alignment, int verticalPosition, int orientation, int reverse) override;
    void ReleaseTextFromPath() override;
    void GetPathTextFitAttributes(int* alignment, int* verticalPosition, int* orientation,
                                  int* reverse) const override;
    BOOL ReplaceSelectionWith(CObList& objects, const CWordArray& counts) override;
    void AddFastenStitches() override;
    void ConvertTextToOutlines() override;
    void SplitStitchObjectsByPart() override;

private:
    // Not owned, and it must outlive this object, which holds when the adapter is a member of that
    // same view. Being a reference, it cannot be pointed at another view later, and it lets the
    // const methods above reach a view that is not const.
    CHoopdeskView& m_View;
};
