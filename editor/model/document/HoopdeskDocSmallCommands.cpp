// The document's small commands: save and save as, editing the selected text, the stitch-object
// commands, the entry and exit optimisation toggle, text to outlines and the decorative pattern.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/objects/base/EmbObj.h"

// The handlers hold little logic of their own: they reach the window side through m_pServices and
// most edits through the design view's IDocumentCommandView, and both the view and that interface
// are tested for null before use. Saving stops a running stitch simulation first and then leaves
// the work to CDocument. The optimisation toggle and the outline conversion end by announcing a
// selection change and invalidating the view.
void CHoopdeskDoc::OnFileSave() {
    m_pServices->StopStitchSimulation(TRUE);
    CDocument::OnFileSave();
}

void CHoopdeskDoc::OnFileSaveAs() {
    m_pServices->StopStitchSimulation(TRUE);
    CDocument::OnFileSaveAs();
}

void CHoopdeskDoc::OnEditSelectedText() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    // The order decides the case: a single monogram opens pane 111 only while the current tool is
    // 0. With another tool it falls through to the second test, and if neither test holds, no pane
    // opens.
    if (m_pServices->GetCurrentTool() == 0 && edits->SelectionIsOneMonogram())
        m_pServices->ShowTextAttrPane(TRUE, 111);
    else if (edits->SelectionIsOneTextWithoutEnvelope())
        m_pServices->ShowTextAttrPane(FALSE, 146);
}

void CHoopdeskDoc::OnConvertStitchesToBlocks() {
    if (m_pServices->GetDesignView())
        m_pServices->ConvertStitchesToBlocks();
}

void CHoopdeskDoc::OnSplitStitchObjects() {
    IDesignView* view = m_pServices->GetDesignView();
    if (IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr)
        edits->SplitStitchObjectsByPart();
}

void CHoopdeskDoc::OnOptimizeEntryExitPoint() {
    m_pServices->StopStitchSimulation(TRUE);
    m_pServices->ClearSewingOrderSelection();
    // Any non-zero value turns to 0, so the member and the profile entry hold only 0 or 1 after
    // this.
    m_nOptimizeEntryExitPoint = m_nOptimizeEntryExitPoint ? 0 : 1;
    m_pServices->WriteProfileInt(kSection, "OptimizeEntryExitPoint", m_nOptimizeEntryExitPoint);
    // The entry and exit tool would fight the optimisation: back to the select tool first.
    if (m_nOptimizeEntryExitPoint && m_pServices->GetCurrentTool() == 3) {
        m_pServices->OnSelectionChanged();
        m_pServices->BackToSelect();
    }
    IDesignView* view = m_pServices->GetDesignView();
    m_pServices->BeginWaitCursor();
    // Runs after switching off as well as on, so the flag must already have its new value here.
    if (IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr)
        edits->OptimizeEntryExitPointsNow();
    m_pServices->EndWaitCursor();
    m_pServices->OnSelectionChanged();
    if (view)
        view->InvalidateViewRect(FALSE, nullptr);
}

void CHoopdeskDoc::OnConvertTextToOutlines() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    m_pServices->BeginWaitCursor();
    edits->ConvertTextToOutlines();
    m_pServices->EndWaitCursor();
    m_pServices->OnSelectionChanged();
    // view needs no second test: edits can only be non-null when view is.
    view->InvalidateViewRect(TRUE, nullptr);
}

void CHoopdeskDoc::OnImportDecorativePattern() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    CRect target;
    BOOL first = TRUE;
    CObList& selection = view->GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const CRect bound = *static_cast<CEmbObj*>(selection.GetNext(pos))->GetBoundRect();
        // The first bound is copied, the later ones widen it: (0,0,100,50) and (80,20,200,90) give
        // (0,0,200,90).
        if (first)
            target = bound;
        else
            target.UnionRect(target, bound);
        first = FALSE;
    }
    CString path;
    BOOL keepAspect = FALSE;
    // The dialog's OK without a chosen design answers an empty path: nothing to import.
    if (!m_pServices->RunDecorativePatternDialog(path, keepAspect) || path.IsEmpty())
        return;
    // The united bounds go along as the target rectangle; the mode is 2 to keep the proportions
    // and 1 otherwise.
    ImportFile(path, nullptr, keepAspect ? 2 : 1, &target);
}

void CHoopdeskDoc::OnPassToMainFrame() { m_pServices->SendFrameCommand(8952); }
