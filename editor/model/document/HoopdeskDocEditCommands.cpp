// The document's edit commands on the selection: mirror, align, size and rotate by numbers,
// centre on page, group and ungroup, point kinds, delete points and convert to stitch data. The
// view's operations build the undo steps; the document redraws what they changed.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DocumentCommandView.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include <algorithm>
#include <vector>

namespace {

// The selection's device rectangle before and after the edit, redrawn as one.
template <class Edit> void DocEditRedrawAround(IDesignView& view, Edit edit) {
    const CRect before = view.GetSelectionDeviceRect();
    edit();
    const CRect after = view.GetSelectionDeviceRect();
    CRect both;
    both.UnionRect(before, after);
    view.InvalidateViewRect(TRUE, &both);
}

void DocEditAddOnce(CObList& list, CObject* item) {
    if (item && !list.Find(item))
        list.AddTail(item);
}

// A text on a path goes with its path, an outline with its fitted text and, in a doughnut, with
// the whole doughnut.
void DocEditCollectCompanions(CEmbObj* object, std::vector<CEmbObj*>& out) {
    if (auto* onPath = dynamic_cast<CEmbAText*>(object)) {
        if (onPath->GetPath())
            out.push_back(onPath->GetPath());
        return;
    }
    auto* path = dynamic_cast<CEmbPath*>(object);
    if (!path)
        return;
    if (CFittedText* fitted = path->GetFittedText(); fitted && fitted->GetTextObject())
        out.push_back(fitted->GetTextObject());
    if (path->IsInDoughnut()) {
        CEmbPath* root = path->GetDoughnutRoot();
        out.push_back(root);
        CObList holes;
        root->GetDoughnutMembers(holes);
        for (POSITION pos = holes.GetHeadPosition(); pos;)
            out.push_back(static_cast<CEmbObj*>(holes.GetNext(pos)));
    }
}

} // namespace

// ---- mirror and align

void CHoopdeskDoc::OnMirrorVertical() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    m_pServices->StopStitchSimulation(TRUE);
    if (edits->CanScaleSelection())
        DocEditRedrawAround(*view, [&] { edits->ScaleSelection(1.0f, -1.0f, FALSE); });
}

void CHoopdeskDoc::OnMirrorHorizontal() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    m_pServices->StopStitchSimulation(TRUE);
    if (edits->CanScaleSelection())
        DocEditRedrawAround(*view, [&] { edits->ScaleSelection(-1.0f, 1.0f, FALSE); });
}

namespace {
void DocEditAlign(IHoopdeskDocServices& services, int mode) {
    IDesignView* view = services.GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (edits)
        DocEditRedrawAround(*view, [&] { edits->AlignSelection(mode); });
}
} // namespace

void CHoopdeskDoc::OnAlignLeft() { DocEditAlign(*m_pServices, 0); }
void CHoopdeskDoc::OnAlignCenter() { DocEditAlign(*m_pServices, 1); }
void CHoopdeskDoc::OnAlignRight() { DocEditAlign(*m_pServices, 2); }
void CHoopdeskDoc::OnAlignTop() { DocEditAlign(*m_pServices, 3); }
void CHoopdeskDoc::OnAlignMiddle() { DocEditAlign(*m_pServices, 4); }
void CHoopdeskDoc::OnAlignBottom() { DocEditAlign(*m_pServices, 5); }

// ---- size and rotate by numbers

void CHoopdeskDoc::ComputeNumericSizeFactors(const CNumericSizeAnswer& answer, float* sx, float* sy) {
    if (answer.percentMode) {
        *sx = answer.widthPercent / 100.0f;
        *sy = answer.heightPercent / 100.0f;
        return;
    }
    *sx = answer.oldWidth > 0.0f ? answer.newWidth / answer.oldWidth : 1.0f;
    *sy = answer.oldHeight > 0.0f ? answer.newHeight / answer.oldHeight : 1.0f;
    if (answer.keepProportions && answer.oldWidth > 0.0f && answer.oldHeight > 0.0f)
        *sx = *sy = (*sx + *sy) / 2.0f;
}

void CHoopdeskDoc::OnNumericSize() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    CNumericSizeAnswer answer;
    float sx = 1.0f, sy = 1.0f;
    const BOOL ok = m_pServices->RunNumericSizeDialog(answer);
    if (ok)
        ComputeNumericSizeFactors(answer, &sx, &sy);
    // A factor of 0 would flatten the selection for good (the undo divides by it): refused and
    // redrawn as on Cancel.
    if (!ok || !(sx > 0.0f) || !(sy > 0.0f)) {
        view->MarkPictureStale();
        return;
    }
    DocEditRedrawAround(*view, [&] { edits->ScaleSelection(sx, sy, answer.keepDensity); });
    m_pServices->OnSelectionChanged();
}

void CHoopdeskDoc::OnNumericRotate() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    // The dialog keeps the centre of the outline rectangle as it was when it opened.
    const CRect outline = edits->GetSelectionOutlineRect();
    const CPoint centre = outline.CenterPoint();
    int angle = -1;
    if (!m_pServices->RunNumericRotateDialog(angle) || angle < 0) {
        view->MarkPictureStale();
        return;
    }
    // The dialog counts its angle the other way round from the view's rotation.
    DocEditRedrawAround(*view, [&] { edits->RotateSelection(centre.x, centre.y, float(360 - angle)); });
}

// ---- centre on page

void CHoopdeskDoc::OnCenterOnPage() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    const CRect r = edits->GetSelectionFrameRect();
    const CRect p = m_WrkSheet.GetSheetRect();
    const int dx = (p.left + p.right) / 2 - (r.left + r.right) / 2;
    const int dy = (p.top + p.bottom) / 2 - (r.top + r.bottom) / 2;
    edits->MoveSelectionBy(dx, dy);
    view->InvalidateViewRect(TRUE, nullptr);
}

// ---- group and ungroup

void CHoopdeskDoc::OnGroupSelection() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    CObList& selection = view->GetSelection();
    CObList members;
    // Companions join the selection as they are found; those already selected come in their own
    // turn, so the walk runs over the list as it grows.
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(selection.GetNext(pos));
        if (object->GetGroup())
            continue;
        DocEditAddOnce(members, object);
        std::vector<CEmbObj*> companions;
        DocEditCollectCompanions(object, companions);
        for (CEmbObj* companion : companions) {
            if (!companion || selection.Find(companion))
                continue;
            DocEditAddOnce(members, companion);
            view->AddToSelection(companion, FALSE);
        }
    }
    CObList subGroups;
    CObList& groups = view->GetSelectedGroups();
    for (POSITION pos = groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
        if (!group->GetParentGroup())
            subGroups.AddTail(group);
    }
    auto* group = new CGroupObject;
    edits->GroupSelection(group, &members, &subGroups);
    // The undo store owns the group once the grouping ran; one that never joined is ours.
    if (!m_GroupList.Find(group)) {
        delete group;
        view->InvalidateViewRect(TRUE, nullptr);
        return;
    }
    view->ClearSelection();
    group->Select(m_DesignServices, TRUE);
    view->InvalidateView();
    m_pServices->OnSelectionChanged();
}

void CHoopdeskDoc::OnUngroupSelection() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    edits->UngroupSelection(&view->GetSelectedGroups());
    view->InvalidateView();
}

// ---- point kinds and point deletion

namespace {

// After an outline's points changed: a closed outline whose region no longer holds loses it.
void DocEditCheckRegion(IHoopdeskDocServices& services, CEmbLine* line) {
    if (!line || line->IsOpen() || !line->GetRegionSew())
        return;
    services.BeginWaitCursor();
    if (line->RemoveRegionIfInvalid()) {
        services.UpdateRibbonContext();
        services.RefreshPanes(2, 0, 0, 1);
    }
    services.EndWaitCursor();
}

void DocEditConvertPoints(IHoopdeskDocServices& services, int kind) {
    IDesignView* view = services.GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    CEmbObj* target = edits->GetPointEditTarget();
    if (auto* line = dynamic_cast<CEmbLine*>(target)) {
        edits->ConvertSelectedLinePoints(kind);
        DocEditCheckRegion(services, line);
    } else if (dynamic_cast<CEmbPunch*>(target)) {
        edits->ConvertSelectedPunchPoints(kind);
    }
    view->InvalidateViewRect(TRUE, nullptr);
}

} // namespace

void CHoopdeskDoc::OnToStraightLine() { DocEditConvertPoints(*m_pServices, 1); }
void CHoopdeskDoc::OnToCurvedLine() { DocEditConvertPoints(*m_pServices, 2); }
void CHoopdeskDoc::OnToSmoothPoint() { DocEditConvertPoints(*m_pServices, 6); }
void CHoopdeskDoc::OnToSymmetryPoint() { DocEditConvertPoints(*m_pServices, 7); }
void CHoopdeskDoc::OnToCuspPoint() { DocEditConvertPoints(*m_pServices, 8); }

void CHoopdeskDoc::OnDeletePoints() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits || m_pServices->GetCurrentTool() != 1 || view->GetSelection().IsEmpty())
        return;
    auto* first = static_cast<CEmbObj*>(view->GetSelection().GetHead());
    if (auto* line = dynamic_cast<CEmbLine*>(first)) {
        edits->DeleteSelectedPoints();
        DocEditCheckRegion(*m_pServices, line);
    } else if (dynamic_cast<CEmbOne*>(first)) {
        const CRect before = view->GetSelectionDeviceRect();
        CDWordArray selected;
        edits->GetSelectedPoints(selected);
        // The stitch object reports through the document whether the deletion changed it.
        m_nPointEditResult = 0;
        edits->DeleteSelectedStitchPoints();
        const BOOL changed = m_nPointEditResult != 0;
        int next = 0;
        if (changed && selected.GetSize() > 0) {
            const int firstIndex = int(selected[0]);
            next = firstIndex == 0 ? 0 : std::min(firstIndex - 1, first->GetPointCount() - 1);
        }
        edits->ClearSelectedPoints();
        if (changed) {
            edits->SelectPoint(std::max(next, 0), TRUE);
            m_nPointEditResult = 0;
        }
        const CRect after = view->GetSelectionDeviceRect();
        CRect both;
        both.UnionRect(before, after);
        view->InvalidateViewRect(TRUE, &both);
        return;
    } else if (dynamic_cast<CEmbPunch*>(first)) {
        edits->DeleteSelectedPunchPoints();
    } else {
        m_pServices->Beep();
        return;
    }
    edits->ClearSelectedPoints();
    view->InvalidateViewRect(TRUE, nullptr);
}

// ---- convert to stitch data

void CHoopdeskDoc::OnConvertToStitches() {
    IDesignView* view = m_pServices->GetDesignView();
    IDocumentCommandView* edits = view ? view->GetDocumentCommandView() : nullptr;
    if (!edits)
        return;
    m_pServices->BeginWaitCursor();
    CObList& selection = view->GetSelection();
    // Companions are converted with their objects: extend until the selection stops growing.
    for (INT_PTR before = -1; before != selection.GetCount();) {
        before = selection.GetCount();
        std::vector<CEmbObj*> collected;
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(selection.GetNext(pos));
            if (!dynamic_cast<CEmbOne*>(object))
                collected.push_back(object);
            DocEditCollectCompanions(object, collected);
        }
        view->ClearSelection();
        for (CEmbObj* object : collected)
            if (object && !object->IsCutLine() && !selection.Find(object))
                view->AddToSelection(object, FALSE);
    }
    edits->AddFastenStitches();
    m_pServices->EndWaitCursor();
    m_pServices->OnSelectionChanged();
    view->InvalidateViewRect(TRUE, nullptr);
}
