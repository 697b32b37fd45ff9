// The document's commands reach the view's predicates and edits through here.
#include "editor/ui/view/HoopdeskViewDocCommands.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/HoopdeskView.h"

#include <memory>

// Carries the document's requests to the view that owns this adapter. The view hands out the
// address of its own m_DocCommands member, so the pointer is good only while the view lives, and
// the caller must not delete it. Nothing about the selection is cached in between: each query is
// answered from the view as it stands at the moment of the call. Most methods forward a single
// call; the point conversions pick a view method by number, the page change builds and pushes an
// edit step, and the replacement first checks for a document.
IDocumentCommandView* CHoopdeskView::GetDocumentCommandView() { return &m_DocCommands; }

BOOL CHoopdeskViewDocCommands::CanScaleSelection() const { return m_View.CanScaleSelection(); }
BOOL CHoopdeskViewDocCommands::SelectionSplitsGroup() const { return m_View.SelectionSplitsGroup(); }
// The answer rests on the view's align units, not on a count of the selected objects taken here.
BOOL CHoopdeskViewDocCommands::SelectionHasFewerThanTwoItems() const { return m_View.SelectionHasOneAlignUnit(); }
BOOL CHoopdeskViewDocCommands::SelectionIsOneGroup() const { return m_View.SelectionIsOneGroup(); }
BOOL CHoopdeskViewDocCommands::SelectionHasEnvelopeText() const { return m_View.SelectionHasEnvelopeText(); }
BOOL CHoopdeskViewDocCommands::CanFitTextToPath() const { return m_View.CanFitTextToPath(); }
BOOL CHoopdeskViewDocCommands::CanFitNTextToPath() const { return m_View.CanFitNTextToPath(); }
BOOL CHoopdeskViewDocCommands::SelectionIsOneTextWithoutEnvelope() const {
    return m_View.SelectionIsOneTextWithoutEnvelope();
}
BOOL CHoopdeskViewDocCommands::SelectionIsOneMonogram() const { return m_View.SelectionIsOneMonogram(); }
BOOL CHoopdeskViewDocCommands::SelectionUsesStandardFonts() const { return m_View.SelectionUsesStandardFonts(); }
BOOL CHoopdeskViewDocCommands::SelectionIsAllConvertibleText() const {
    return m_View.SelectionIsAllConvertibleText();
}
// By the tool: the selected texts (letters) share one face, or the text tools' current font is a
// TrueType one.
BOOL CHoopdeskViewDocCommands::CanChooseTrueTypeFont() const { return m_View.SelectionUsesOneTrueTypeFont(); }
BOOL CHoopdeskViewDocCommands::CanConvertSelectedPoints(int kind) { return m_View.CanConvertSelectedPoints(kind); }
void CHoopdeskViewDocCommands::GetSelectedPoints(CDWordArray& indexes) const { m_View.GetSelectedPoints(indexes); }
// Null when no object is in point editing, so test the result before use. The pointer is the
// view's own m_pEditObj, lent and not copied; although this method is const, the object it returns
// can be modified.
CEmbObj* CHoopdeskViewDocCommands::GetPointEditTarget() const { return m_View.m_pEditObj; }
int CHoopdeskViewDocCommands::GetCurrentStampIndex() const { return m_View.m_nCurStamp; }
BOOL CHoopdeskViewDocCommands::IsBackgroundImageShown() const { return m_View.m_Image.IsShown(); }
BOOL CHoopdeskViewDocCommands::IsPartHighlightRunning() const { return m_View.IsHighlightTimerRunning(); }
CRect CHoopdeskViewDocCommands::GetSelectionFrameRect() const { return m_View.GetSelectionFrameRect(); }
CRect CHoopdeskViewDocCommands::GetSelectionOutlineRect() const { return m_View.GetSelectionOutlineRect(); }

BOOL CHoopdeskViewDocCommands::ScaleSelection(float sx, float sy, BOOL keepDensity) {
    return m_View.ScaleSelection(sx, sy, keepDensity);
}
void CHoopdeskViewDocCommands::AlignSelection(int mode) { m_View.AlignSelection(mode); }
void CHoopdeskViewDocCommands::RotateSelection(int cx, int cy, float angle) { m_View.RotateSelection(cx, cy, angle); }
void CHoopdeskViewDocCommands::MoveSelectionBy(int dx, int dy) { m_View.MoveSelectionBy(dx, dy); }
void CHoopdeskViewDocCommands::GroupSelection(CGroupObject* group, CObList* members, CObList* subGroups) {
    m_View.GroupSelection(group, members, subGroups);
}
void CHoopdeskViewDocCommands::UngroupSelection(CObList* groups) { m_View.UngroupSelection(groups); }

// Turns the kind number into one view call: 6, for instance, runs ToSmoothPoint. Numbers without a
// case, such as 3 to 5, change nothing and the caller is not told. A new kind needs a case here
// and in ConvertSelectedPunchPoints if it is to work on both sorts of points.
void CHoopdeskViewDocCommands::ConvertSelectedLinePoints(int kind) {
    switch (kind) {
    case 1: m_View.ToStraightLine(); break;
    case 2: m_View.ToCurvedLine(); break;
    case 6: m_View.ToSmoothPoint(); break;
    case 7: m_View.ToSymmetryPoint(); break;
    case 8: m_View.ToCuspPoint(); break;
    default: break;
    }
}

// Keeps the same numbering as ConvertSelectedLinePoints but calls the punch versions, so 1 gives
// ToStraightPunchLine where the other gives ToStraightLine.
void CHoopdeskViewDocCommands::ConvertSelectedPunchPoints(int kind) {
    switch (kind) {
    case 1: m_View.ToStraightPunchLine(); break;
    case 2: m_View.ToCurvedPunchLine(); break;
    case 6: m_View.ToSmoothPunchPoint(); break;
    case 7: m_View.ToSymmetryPunchPoint(); break;
    case 8: m_View.ToCuspPunchPoint(); break;
    default: break;
    }
}

void CHoopdeskViewDocCommands::DeleteSelectedPoints() { m_View.DeleteSelectedPoints(); }
void CHoopdeskViewDocCommands::DeleteSelectedPunchPoints() { m_View.DeleteSelectedPunchPoints(); }
void CHoopdeskViewDocCommands::DeleteSelectedStitchPoints() { m_View.DeleteSelectedStitchPoints(); }
void CHoopdeskViewDocCommands::SelectPoint(int index, BOOL clearCurrent) { m_View.SelectPoint(index, clearCurrent); }
void CHoopdeskViewDocCommands::ClearSelectedPoints() { m_View.ClearSelectedPoints(); }

void CHoopdeskViewDocCommands::ChangeDesignPage(const CDesignPageChange& page) {
    // Held by a unique_ptr, so the step is freed if running the command throws before the step is
    // handed over.
    auto step = std::make_unique<CAge>();
    // The command is run against the step first, since the step is moved away below and may not be
    // used afterwards. The page's fields go in by position, so their order must stay that of the
    // command's constructor. This method keeps no pointer to the new command and does not delete
    // it.
    m_View.RunEditCommand(*step, new CChangeDesignPageCmd(page.custom, page.sheetId, page.userHoop, page.rotate,
                                                          page.width, page.height, page.partialHoopId, page.overlap,
                                                          page.bkColor, page.pgColor));
    // Ownership of the step passes on here; step is null after the move.
    m_View.PushEditStep(std::move(step), FALSE);
}

void CHoopdeskViewDocCommands::OptimizeEntryExitPointsNow() { m_View.OptimizeEntryExitPointsNow(); }
// The four settings are plain ints in the same order as GetPathTextFitAttributes takes its
// pointers; two swapped by mistake would still compile.
void CHoopdeskViewDocCommands::FitTextToPath(int alignment, int verticalPosition, int orientation, int reverse) {
    m_View.FitTextToPath(alignment, verticalPosition, orientation, reverse);
}
void CHoopdeskViewDocCommands::FitTextToPathAttr(int alignment, int verticalPosition, int orientation, int reverse) {
    m_View.FitTextToPathAttr(alignment, verticalPosition, orientation, reverse);
}
void CHoopdeskViewDocCommands::ReleaseTextFromPath() { m_View.ReleaseTextFromPath(); }
// Results come back through the four pointers, which are passed on without a null check here.
void CHoopdeskViewDocCommands::GetPathTextFitAttributes(int* alignment, int* verticalPosition, int* orientation,
                                                        int* reverse) const {
    m_View.GetPathTextFitAttributes(alignment, verticalPosition, orientation, reverse);
}

// The list is taken by non-const reference, so the view is free to alter the caller's list; counts
// can only be read.
BOOL CHoopdeskViewDocCommands::ReplaceSelectionWith(CObList& objects, const CWordArray& counts) {
    // Without a document the view is left untouched and the caller gets FALSE.
    if (!m_View.GetHoopdeskDoc())
        return FALSE;
    m_View.ReplaceSelectionWith(objects, counts);
    // TRUE means that the view was asked to replace the selection, not that it reported success.
    return TRUE;
}

void CHoopdeskViewDocCommands::AddFastenStitches() { m_View.AddFastenStitches(); }
void CHoopdeskViewDocCommands::ConvertTextToOutlines() { m_View.ConvertTextToOutlines(); }
void CHoopdeskViewDocCommands::SplitStitchObjectsByPart() { m_View.SplitStitchObjectsByPart(); }
