// The editing view's mouse input, which goes to the current tool, and the tool setters with the
// bringing of the view's editing state in line with a new tool.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"

// ---- mouse input ----

void CHoopdeskView::ClearSewingOrderBeforeClick() {
    // Without the window the method does nothing at all, so a running highlight timer keeps
    // running too.
    if (!m_pFrame->HasSewingOrderWindow())
        return;
    // The frame's mode decides here, not the registry's current tool: clicks made while zooming,
    // stamping or panning keep the sewing-order selection.
    const int mode = m_pFrame->GetFrameMode();
    if (mode == IViewFrame::ModeZoom || mode == IViewFrame::ModeStamp || mode == IViewFrame::ModePan)
        return;
    m_pFrame->DeselectSewingOrderFrames(TRUE);
    if (m_bHighlightTimer)
        StopHighlightTimer();
}

// Finds the tool registered under the current id. When there is none, the press is dropped before
// anything changes, so the sewing-order selection survives too.
void CHoopdeskView::OnLButtonDown(UINT flags, CPoint point) {
    CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool);
    if (!tool)
        return;
    // Comes before the tool's handler, which therefore starts with the old sewing-order selection
    // already gone.
    ClearSewingOrderBeforeClick();
    tool->OnLButtonDown(this, flags, point);
}

void CHoopdeskView::OnRButtonDown(UINT flags, CPoint point) {
    CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool);
    if (!tool)
        return;
    ClearSewingOrderBeforeClick();
    tool->OnRButtonDown(this, flags, point);
}

// Releases, moves and double-clicks leave the sewing-order selection alone; only the two
// button-down handlers clear it.
void CHoopdeskView::OnLButtonUp(UINT flags, CPoint point) {
    if (CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool))
        tool->OnLButtonUp(this, flags, point);
}

// Windows sends an ordinary press before the double-click message, so OnLButtonDown has already
// seen the first click of the pair.
void CHoopdeskView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool))
        tool->OnLButtonDblClk(this, flags, point);
}

void CHoopdeskView::OnMouseMove(UINT flags, CPoint point) {
    if (CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool)) {
        // The cursor is left to the tool; the arrow below is set when no tool is registered for
        // the current id.
        tool->OnMouseMove(this, flags, point);
        return;
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CHoopdeskView::OnRButtonUp(UINT flags, CPoint point) {
    if (m_pTools->m_nCurrentTool == TOOL_LAYOUT_COPY) {
        if (CEmbTool* tool = m_pTools->Find(TOOL_LAYOUT_COPY))
            tool->OnRButtonUp(this, flags, point);
        // Returns even if the tool was not found, so during a layout copy the release never
        // reaches Default() and brings up no context-menu message.
        return;
    }
    // The default handling turns the release into the context-menu message.
    Default();
}

// Reached through Default() in OnRButtonUp or from the keyboard. In the keyboard case Windows
// gives the point as (-1, -1), and it is passed on unchanged.
void CHoopdeskView::OnContextMenu(CWnd* window, CPoint point) {
    if (CEmbTool* tool = m_pTools->Find(m_pTools->m_nCurrentTool))
        tool->OnContextMenu(this, window, point);
}

// Looks the circle tool up by its own id, so the answer does not depend on which tool is current.
// IsDrawingInProgress does not include this state; a caller that cares about both must ask both.
BOOL CHoopdeskView::IsCircleFigureInProgress() const {
    const CEmbTool* circle = m_pTools->Find(TOOL_CIRCLE);
    return circle && circle->IsFigureInProgress();
}

// ---- tool setters ----

void CHoopdeskView::LeaveTool(BOOL stitchRule) {
    // Still the old tool: each setter calls LeaveTool before it stores the new id. Storing first
    // would make the tests below look at the tool being entered.
    const int leaving = m_pTools->m_nCurrentTool;
    // Leaving a stamp tool asks for a redraw whatever the rule. The other branch needs stitchRule:
    // going from TOOL_ZOOM_IN to TOOL_TEXT with a stitch object selected sets m_bRedraw, going
    // from TOOL_ZOOM_IN to TOOL_SELECT does not. The flag is only ever set here, never cleared.
    if (leaving == TOOL_STAMP_SET || leaving == TOOL_STAMP_EDIT)
        m_bRedraw = TRUE;
    else if (stitchRule && (leaving == TOOL_POINT_EDIT || leaving == TOOL_ZOOM_IN || leaving == TOOL_ZOOM_OUT) &&
             SelectionHasStitchObjects())
        m_bRedraw = TRUE;
}

// The setters store the new id and flags; selection, target and panes are adjusted by
// OnToolChanged, which reads the stored id and so has to run after the setter.
void CHoopdeskView::SetToolSelect() {
    m_bEntryExit = FALSE;
    LeaveTool(FALSE);
    m_pTools->m_nCurrentTool = TOOL_SELECT;
}

void CHoopdeskView::SetToolPointEdit() {
    m_bEntryExit = FALSE;
    LeaveTool(FALSE);
    m_pTools->m_nCurrentTool = TOOL_POINT_EDIT;
}

// Differs from SetToolPointEdit in the id alone, but OnToolChanged treats the two differently for
// stitch-data objects.
void CHoopdeskView::SetToolPointEditFromSelect() {
    m_bEntryExit = FALSE;
    LeaveTool(FALSE);
    m_pTools->m_nCurrentTool = TOOL_POINT_EDIT_FROM_SELECT;
}

// The one setter that turns m_bEntryExit on. The zoom and pan setters leave the flag as it is, and
// the remaining ones turn it off.
void CHoopdeskView::SetToolEntryExit() {
    m_bEntryExit = TRUE;
    LeaveTool(TRUE);
    m_pTools->m_nCurrentTool = TOOL_ENTRY_EXIT;
}

// Drops the current stamp along with the animation; the index -1 goes with an empty m_CurStamp, so
// the two are reset together.
void CHoopdeskView::SetToolZoomIn() {
    LeaveTool(FALSE);
    StopStampAnimation();
    m_CurStamp = CStampInfo();
    m_nCurStamp = -1;
    m_pTools->m_nCurrentTool = TOOL_ZOOM_IN;
}

void CHoopdeskView::SetToolZoomOut() {
    LeaveTool(FALSE);
    StopStampAnimation();
    m_CurStamp = CStampInfo();
    m_nCurStamp = -1;
    m_pTools->m_nCurrentTool = TOOL_ZOOM_OUT;
}

void CHoopdeskView::SetToolPan() {
    LeaveTool(TRUE);
    StopStampAnimation();
    m_CurStamp = CStampInfo();
    m_nCurStamp = -1;
    m_pTools->m_nCurrentTool = TOOL_PAN;
}

// The common form of a setter: entry/exit off, leave the old tool, store the new id. The order
// matters because LeaveTool reads the id that the last line overwrites.
#define HOOPDESK_VIEW_TOOL_SETTER(name, id, stitchRule)                                                    \
    void CHoopdeskView::name() {                                                                            \
        m_bEntryExit = FALSE;                                                                               \
        LeaveTool(stitchRule);                                                                              \
        m_pTools->m_nCurrentTool = id;                                                                      \
    }

// The last column is LeaveTool's stitchRule; in this table only the split tool passes FALSE.
HOOPDESK_VIEW_TOOL_SETTER(SetToolText, TOOL_TEXT, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolSmallText, TOOL_SMALL_TEXT, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolMonogram, TOOL_MONOGRAM, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolRect, TOOL_RECT, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolCircle, TOOL_CIRCLE, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolSpecialShape, TOOL_SPECIAL_SHAPE, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolCurve, TOOL_CURVE, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolPunch, TOOL_PUNCH, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolRuler, TOOL_RULER, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolSplit, TOOL_SPLIT, FALSE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolStampSet, TOOL_STAMP_SET, TRUE)
HOOPDESK_VIEW_TOOL_SETTER(SetToolStampEdit, TOOL_STAMP_EDIT, TRUE)

#undef HOOPDESK_VIEW_TOOL_SETTER

void CHoopdeskView::SetToolLayoutCopy(int copyKind) {
    m_bEntryExit = FALSE;
    LeaveTool(FALSE);
    m_pTools->m_nCurrentTool = TOOL_LAYOUT_COPY;
    // Starts the copy after the id is stored, so the tool already runs as the current one. If it
    // is not registered, the id has changed all the same and no copy starts.
    if (CEmbTool* tool = m_pTools->Find(TOOL_LAYOUT_COPY))
        tool->StartLayoutCopy(this, copyKind);
}

// Forgets the raw pointer before the owner frees its object, so m_pSnakes never points to a
// destroyed snapper. One set from elsewhere, such as a test's local CSnakes, is forgotten but not
// deleted.
void CHoopdeskView::ReleaseEdgeSnapper() {
    // The view owns only a snapper that LoadImageIntoEdgeSnapper made.
    m_pSnakes = nullptr;
    m_pOwnedSnakes.reset();
}

BOOL CHoopdeskView::IsDrawingInProgress() const {
    // Combines registry flags with the view's split mode. The stamp tools count as drawing for as
    // long as they are current, even before the first click.
    const CToolRegistry& tools = *m_pTools;
    return tools.m_bCurveDrawing || tools.m_bPunching || tools.m_bLayoutCopyActive || m_bSplitMode ||
           tools.m_nCurrentTool == TOOL_STAMP_SET || tools.m_nCurrentTool == TOOL_STAMP_EDIT;
}

// ---- the view's editing state after a tool change ----

void CHoopdeskView::OnToolChanged() {
    // Line targets are noted before the switch because the switch may replace or clear m_pEditObj;
    // step 5 compares the two states.
    const int tool = m_pTools->m_nCurrentTool;
    // 1. A line object as the point-edit target.
    const BOOL hadLineTarget = dynamic_cast<CEmbLine*>(m_pEditObj) != nullptr;
    const BOOL oneSelected = m_SelectList.GetCount() == 1;
    // Null both for an empty selection and for several objects, so the cases below need just one
    // test for "exactly one".
    CEmbObj* single = oneSelected ? static_cast<CEmbObj*>(m_SelectList.GetHead()) : nullptr;
    // 2. The selection and the target the new tool can work on.
    switch (tool) {
    case TOOL_SELECT:
        // While the image is shown, the edit target and its selected points are kept.
        if (!m_Image.IsShown() && m_pEditObj) {
            if (dynamic_cast<CEmbOne*>(m_pEditObj))
                m_bRedraw = TRUE;
            ClearSelectedPoints();
            m_pEditObj = nullptr;
        }
        break;
    case TOOL_ENTRY_EXIT:
        if (single) {
            const CHoopdeskDoc* document = GetHoopdeskDoc();
            const BOOL optimise = document && document->m_nOptimizeEntryExitPoint;
            CPoint base;
            const BOOL hasBase = single->GetSewAttrBasePoint(base);
            // With optimising on, the object needs a base point; with it off, a sewn path will do
            // as well. A sewn path without a base point is therefore accepted when the option is
            // off and deselected when it is on. A missing document counts as off.
            if (optimise ? hasBase : (single->IsSewnPath() || hasBase)) {
                m_pEditObj = single;
                m_bRedraw = TRUE;
            } else {
                ClearSelection();
            }
        } else {
            ClearSelection();
        }
        break;
    case TOOL_POINT_EDIT:
    case TOOL_POINT_EDIT_FROM_SELECT:
        if (!single) {
            ClearSelection();
        } else if (auto* stitches = dynamic_cast<CEmbOne*>(single)) {
            // Stitch data needs both the plain point-edit tool and a scalable object; under
            // TOOL_POINT_EDIT_FROM_SELECT it is always deselected.
            if (tool == TOOL_POINT_EDIT && stitches->GetScalable()) {
                m_pEditObj = single;
                m_bRedraw = TRUE;
            } else {
                ClearSelection();
            }
        } else if (dynamic_cast<CEmbLine*>(single) || dynamic_cast<CEmbPunch*>(single)) {
            m_pEditObj = single;
            m_bRedraw = TRUE;
        } else if (auto* text = dynamic_cast<CEmbText*>(single)) {
            // Text that is a frame cannot become the target.
            if (!text->IsFrame()) {
                m_pEditObj = single;
                m_bRedraw = TRUE;
            } else {
                ClearSelection();
            }
        } else if (auto* circle = dynamic_cast<CEmbCirc*>(single)) {
            int kind = 0;
            float start = 0.0f, end = 0.0f;
            circle->GetCircleShape(kind, start, end);
            // Only the kind decides; start and end are fetched because the call returns all three.
            // Kind 0 has no points to edit here and is deselected.
            if (kind != 0)
                m_pEditObj = single;
            else
                ClearSelection();
        } else {
            ClearSelection();
        }
        break;
    case TOOL_STAMP_SET:
    case TOOL_STAMP_EDIT:
        // Stamps work on the selected object without an edit target, so target and points go
        // before the outline is rebuilt and the animation starts. Step 6 leaves that animation
        // running for both stamp tools.
        if (single && single->CanHaveStamps()) {
            ClearSelectedPoints();
            m_pEditObj = nullptr;
            ResetOutlineToSelection();
            StartStampAnimation();
        } else {
            ClearSelection();
        }
        break;
    case TOOL_SPLIT:
        // A single stitch-data object stays selected for splitting, with its part selection
        // emptied; everything else is deselected.
        if (single && dynamic_cast<CEmbOne*>(single))
            ClearSelectedParts();
        else
            ClearSelection();
        break;
    case TOOL_LAYOUT_COPY:
        // SetToolLayoutCopy has already started the copy, so selection and target stay untouched.
        break;
    default:
        // Tools without a case of their own, such as text or rectangle, begin with nothing
        // selected.
        ClearSelection();
        break;
    }
    // 3. The edge snapper lives only with the curve and punch tools.
    if (tool == TOOL_CURVE || tool == TOOL_PUNCH)
        LoadImageIntoEdgeSnapper();
    else
        ReleaseEdgeSnapper();
    // 4. Split mode.
    if (tool == TOOL_SPLIT)
        m_pEditObj = nullptr;
    else
        SetSplitMode(FALSE);
    // 5. A line object's handles are gone from the picture.
    if (hadLineTarget && !m_pEditObj)
        m_bRedraw = TRUE;
    const BOOL stampTool = tool == TOOL_STAMP_SET || tool == TOOL_STAMP_EDIT;
    // 6., 7. The stamp animation, the stamp dialog and the current stamp.
    if (!stampTool) {
        StopStampAnimation();
        m_pFrame->CloseStampDialog();
    }
    // Stricter than the test above: TOOL_STAMP_SET keeps animation and dialog but still drops the
    // current stamp, and only TOOL_STAMP_EDIT keeps it.
    if (tool != TOOL_STAMP_EDIT) {
        m_CurStamp = CStampInfo();
        m_nCurStamp = -1;
    }
    // 8. The layout copy ends; the panes follow the tool.
    if (tool != TOOL_LAYOUT_COPY) {
        m_pTools->m_bLayoutCopyActive = FALSE;
        // The selection's change below refreshes every pane, except while a figure is drawn.
        if (m_pTools->m_bPunching || m_pTools->m_bCurveDrawing || m_bSplitMode)
            m_pFrame->RefreshPanes(7);
    }
    // 9. New objects of the special-shape tool are sewn at least once.
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->m_nNewObjSewDefault =
            tool == TOOL_SPECIAL_SHAPE && m_nNewObjSewDefault == 0 ? 1 : m_nNewObjSewDefault;
    // 10. to 12.
    m_pHotGroupObj = nullptr;
    InvalidateViewRect(FALSE, nullptr);
    // Comes after the switch and the resets, so the frame is told once selection, target and
    // current stamp are final.
    m_pFrame->OnSelectionChanged();
    // 13. The simulation stops for every tool that changes the design.
    if (tool != TOOL_ZOOM_IN && tool != TOOL_ZOOM_OUT && tool != TOOL_PAN && tool != TOOL_RULER)
        m_pFrame->StopStitchSimulation(tool == TOOL_SELECT);
    // 14., 15.
    if (m_pFrame->HasSimulator() && m_pFrame->IsSimulatorActive())
        m_pFrame->SetStatusText(LoadViewString(8690));
    if (m_pFrame->HasSewingOrderWindow())
        m_pFrame->UpdateSewingOrderVisibility();
}
