// The document's small commands and the hit tests the tools ask it.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include "stitch/patterns/StampInfo.h"

#include "platform/framework/CmdUI.h"

// Finds the sewn part or the object under a point by walking the sewing order backwards, and runs
// undo and redo. Both commands need a design view; they clear the selection and stop the stitch
// simulation before the undo manager runs. The manager works on the view's own selection and group
// lists, and what it leaves there decides, together with the current tool, how the tool state is
// restored. The refresh comes last, when selection and tool are settled.
CSewOrderElement* CHoopdeskDoc::FindSewOrderElementAt(const CPoint& point) {
    // From the part sewn last: it lies on top of those before it.
    for (POSITION pos = m_SewOrderList.GetTailPosition(); pos;) {
        // This refers to the list's own element, so the pointer returned below holds only while
        // that element stays in m_SewOrderList.
        CSewOrderElement& element = m_SewOrderList.GetPrev(pos);
        if (element.m_pObject && element.m_pObject->HitTestStitches(point, element.m_nPart))
            return &element;
    }
    return nullptr;
}

// Asks for the region instead of the stitches, so a point between two stitches can still find the
// object. An object with several parts in the order is asked again at each of them, until one
// answers.
CEmbObj* CHoopdeskDoc::FindObjectAt2(const CPoint& point) {
    for (POSITION pos = m_SewOrderList.GetTailPosition(); pos;) {
        const CSewOrderElement& element = m_SewOrderList.GetPrev(pos);
        if (element.m_pObject && element.m_pObject->PtInRegion(point))
            return element.m_pObject;
    }
    return nullptr;
}

// ---- undo and redo

namespace {

// The tools whose state an undo or a redo restores.
enum EDocUndoTool : int {
    DocUndoToolSelect = 0,
    DocUndoToolPointEdit = 1,
    DocUndoToolPointEditFromSelect = 2,
    DocUndoToolEntryExit = 3,
    DocUndoToolZoomIn = 4,
    DocUndoToolZoomOut = 5,
    DocUndoToolStampSet = 16,
    DocUndoToolStampEdit = 17,
    DocUndoToolPan = 19,
};

// Whether the point-edit tool can edit the object's points: not a member of a doughnut, not a
// plain circle, not a rectangle.
BOOL DocUndoIsPointEditable(CEmbObj* object) {
    if (auto* path = dynamic_cast<CEmbPath*>(object); path && path->IsInDoughnut())
        return FALSE;
    if (auto* circle = dynamic_cast<CEmbCirc*>(object)) {
        int kind = 0;
        float start = 0.0f, end = 0.0f;
        circle->GetCircleShape(kind, start, end);
        // Only kind 0 is refused here; a circle of another kind goes on to the rectangle test and
        // passes it.
        if (kind == 0)
            return FALSE;
    }
    // A null object would pass all three tests and come out TRUE, so the caller must have an
    // object first.
    return dynamic_cast<CEmbRect*>(object) == nullptr;
}

} // namespace

// Any one of these four gestures under way disables both Undo and Redo.
BOOL CHoopdeskDoc::IsEditorIdle() {
    return !m_pServices->IsCurveDrawing() && !m_pServices->IsPunchDrawing() && !m_pServices->IsLayoutCopyDragging() &&
           !m_pServices->IsSplitMode();
}

void CHoopdeskDoc::OnEditUndo() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    view->ClearSelection();
    m_pServices->ClearSewingOrderSelection();
    m_pServices->StopStitchSimulation(TRUE);
    m_UndoManager.Undo(view->GetSelection(), view->GetSelectedGroups(), *this);
    // Must follow the undo, since it reads the selection the undo has left, and precede the
    // refresh, which announces the final selection.
    RestoreToolStateAfterUndo(*view);
    RefreshAfterUndo(*view);
}

void CHoopdeskDoc::OnEditRedo() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    m_pServices->ClearSewingOrderSelection();
    m_pServices->StopStitchSimulation(TRUE);
    view->ClearSelection();
    m_UndoManager.Redo(view->GetSelection(), view->GetSelectedGroups(), *this);
    RestoreToolStateAfterUndo(*view);
    RefreshAfterUndo(*view);
}

void CHoopdeskDoc::OnUpdateEditUndo(CCmdUI* cmdUI) {
    cmdUI->Enable(m_pServices->GetDesignView() && m_UndoManager.CanUndo() && IsEditorIdle());
}

void CHoopdeskDoc::OnUpdateEditRedo(CCmdUI* cmdUI) {
    cmdUI->Enable(m_pServices->GetDesignView() && m_UndoManager.CanRedo() && IsEditorIdle());
}

void CHoopdeskDoc::RestoreToolStateAfterUndo(IDesignView& view) {
    const int tool = m_pServices->GetCurrentTool();
    CObList& selection = view.GetSelection();
    const INT_PTR count = selection.GetCount();
    // Set only when exactly one object is selected; with none or several it is null, and the
    // branches that need a single object are passed over.
    CEmbObj* only = count == 1 ? static_cast<CEmbObj*>(selection.GetHead()) : nullptr;
    const auto backToSelect = [&] {
        m_pServices->OnSelectionChanged();
        m_pServices->BackToSelect();
    };
    // The pointer was taken from the list before, so it can be added again after the list is
    // emptied.
    const auto reselect = [&](BOOL pointEdit) {
        view.ClearSelection();
        view.AddToSelection(only, pointEdit);
    };

    // This tool is tested without asking for a single object, so an empty or multiple selection
    // also leads back to the select tool.
    if (tool == DocUndoToolPointEditFromSelect) {
        if (only && dynamic_cast<CEmbText*>(only))
            reselect(TRUE);
        else
            backToSelect();
    } else if (tool == DocUndoToolPointEdit && only) {
        // A rectangle left selected under this tool, for example, is selected again without point
        // editing, and then the tool is left.
        const BOOL editable = DocUndoIsPointEditable(only);
        reselect(editable);
        if (!editable)
            backToSelect();
    } else if (tool == DocUndoToolEntryExit && only) {
        reselect(TRUE);
    } else if (only && (tool == DocUndoToolStampSet || tool == DocUndoToolStampEdit)) {
        if (only->CanHaveStamps()) {
            // Only the set tool drops its current stamp; the edit tool keeps it, here and at the
            // end of the method.
            if (tool == DocUndoToolStampSet)
                view.SetCurrentStamp(CStampInfo(), -1);
            view.ResetOutlineToSelection();
            view.StartStampAnimation();
            m_pServices->OnSelectionChanged();
        } else {
            view.SetCurrentStamp(CStampInfo(), -1);
            backToSelect();
        }
    } else if (count > 0 && tool != DocUndoToolSelect && tool != DocUndoToolPointEdit && tool != DocUndoToolZoomIn &&
               tool != DocUndoToolZoomOut && tool != DocUndoToolPan) {
        // Reached by the tools that can't go on with this selection: entry/exit with two objects
        // selected falls through to here and is left, while with nothing selected it stays.
        backToSelect();
    }
    if (tool != DocUndoToolStampEdit)
        view.SetCurrentStamp(CStampInfo(), -1);
}

void CHoopdeskDoc::RefreshAfterUndo(IDesignView& view) {
    m_pServices->SetStatusText(UpdateStatusText());
    // The step may have changed objects anywhere in the design, so no rectangle limits the redraw.
    view.InvalidateViewRect(TRUE, nullptr);
    m_pServices->OnSelectionChanged();
    view.UpdateSewingOrderWindow(FALSE, TRUE);
    view.RefreshThreadColorTab();
}
