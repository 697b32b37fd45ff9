// Fit text to path and release text from path: the settings come from the fit dialog, the view
// builds the undo steps, and the document remembers the last fit for the next one.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DocumentCommandView.h"

#include <array>

namespace {

// The commands act only on a selection made with the select tool.
IDocumentCommandView* DocTextPathEdits(IHoopdeskDocServices& services, IDesignView** view) {
    *view = services.GetDesignView();
    if (!*view || (*view)->GetSelection().IsEmpty() || services.GetCurrentTool() != 0)
        return nullptr;
    return (*view)->GetDocumentCommandView();
}

} // namespace

void CHoopdeskDoc::OnFitTextToPath() {
    IDesignView* view = nullptr;
    IDocumentCommandView* edits = DocTextPathEdits(*m_pServices, &view);
    if (!edits)
        return;
    std::array<int, 4> settings{};
    BOOL editing = FALSE;
    if (edits->CanFitNTextToPath()) {
        settings = {m_nFitTextSettings[0], m_nFitTextSettings[1], m_nFitTextSettings[2], m_nFitTextSettings[3]};
    } else if (edits->CanFitTextToPath()) {
        // An existing fit starts from its own settings, not the remembered ones.
        edits->GetPathTextFitAttributes(&settings[0], &settings[1], &settings[2], &settings[3]);
        editing = TRUE;
    } else {
        return;
    }
    if (!m_pServices->RunFitTextDialog(settings, editing))
        return;
    const CRect before = view->GetSelectionDeviceRect();
    if (editing)
        edits->FitTextToPathAttr(settings[0], settings[1], settings[2], settings[3]);
    else
        edits->FitTextToPath(settings[0], settings[1], settings[2], settings[3]);
    for (int i = 0; i < 4; ++i)
        m_nFitTextSettings[i] = settings[size_t(i)];
    m_pServices->UpdateRibbonContext();
    m_pServices->RefreshPanes(1, 0, 0, 1);
    const CRect after = view->GetSelectionDeviceRect();
    CRect both;
    both.UnionRect(before, after);
    view->InvalidateViewRect(TRUE, &both);
}

void CHoopdeskDoc::OnReleaseTextFromPath() {
    IDesignView* view = nullptr;
    IDocumentCommandView* edits = DocTextPathEdits(*m_pServices, &view);
    if (!edits || !edits->CanFitTextToPath())
        return;
    const CRect before = view->GetSelectionDeviceRect();
    edits->ReleaseTextFromPath();
    const CRect after = view->GetSelectionDeviceRect();
    CRect both;
    both.UnionRect(before, after);
    view->InvalidateViewRect(TRUE, &both);
    m_pServices->OnSelectionChanged();
}
