/*
 * Lets the user draw a polygon over one selected stitch object and splits the object along it.
 * While no single stitch object is selected, a press picks one; after that, each press adds a
 * corner in design units to m_CutPoints, a right click takes the last one back and a double-click
 * does the split. Fixed sides are painted plainly, while the band from m_ptPrevious to m_ptCurrent
 * is inverted and must be drawn again with the same points to vanish. m_bFeedbackHidden and
 * m_bFeedbackRedrawn record whether a repaint has removed the band or put it back.
 */
#include "editor/ui/view/tools/SplitTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/ToolView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Keys.h"

#include <cstdlib>
#include <vector>

namespace {

// Null unless the selection is exactly one object and that object is stitch data; the handlers use
// this to tell picking from drawing.
CEmbOne* SplitToolSelectedStitches(IToolView* view) {
    if (view->GetSelectionCount() != 1)
        return nullptr;
    return dynamic_cast<CEmbOne*>(view->GetFirstSelected());
}

CPoint SplitToolDevice(IToolView* view, CPoint design) {
    view->LogicalToDevicePoint(design);
    return design;
}

} // namespace

CSplitTool::CSplitTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

CSplitTool::~CSplitTool() = default;

CPoint CSplitTool::ToDesign(IToolView* view, CPoint point) const {
    CPoint design = point;
    if (view->IsSnappingToGrid())
        SnapToGrid(view, point, CPoint(0, 0), &design);
    else
        view->MapDeviceToLogical(design);
    return design;
}

// Keeps the larger offset from the last corner and drops the other. From (100,100), the point
// (130,90) becomes (130,100); equal offsets give a vertical side.
CPoint CSplitTool::ConstrainToAxis(CPoint design) const {
    int dx = design.x - m_ptPrevious.x;
    int dy = design.y - m_ptPrevious.y;
    if (std::abs(dx) <= std::abs(dy))
        dx = 0;
    else
        dy = 0;
    return CPoint(m_ptPrevious.x + dx, m_ptPrevious.y + dy);
}

void CSplitTool::DrawRubberBand(IToolView* view) {
    std::vector<CPoint> band{SplitToolDevice(view, m_ptPrevious), SplitToolDevice(view, m_ptCurrent)};
    // From two corners on, the band also runs back to the first corner and so previews the closing
    // side. Right after a press both points coincide and no band is on screen, so the closing side
    // is left out; otherwise the next move would draw it instead of erasing it.
    if (m_CutPoints.GetSize() >= 2 && m_ptCurrent != m_ptPrevious) {
        CPoint first;
        m_CutPoints.GetAt(0, &first);
        band.push_back(SplitToolDevice(view, first));
    }
    DrawXorPolyline(view, band);
}

void CSplitTool::DrawSide(IToolView* view, CPoint from, CPoint to) {
    if (!view->ViewWindow().GetSafeHwnd())
        return;
    CClientDC dc(&view->ViewWindow());
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    // Copies the pen colour instead of inverting, so a fixed side stays when the band is drawn
    // over it twice.
    const int oldRop = dc.SetROP2(R2_COPYPEN);
    const CPoint side[2] = {SplitToolDevice(view, from), SplitToolDevice(view, to)};
    dc.Polyline(side, 2);
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
}

void CSplitTool::SetSplitting(IToolView* view, BOOL splitting) {
    m_Registry.m_bSplitting = splitting;
    // The import dialog must not insert a design while a polygon is half drawn.
    view->Frame().EnableImportControls(!splitting);
}

void CSplitTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    view->InvalidateGroupFrame(nullptr);
    const CPoint design = ToDesign(view, point);
    if (SplitToolSelectedStitches(view)) {
        m_nButtonFlags = flags;
        m_ptStart = point;
        m_ptLast = point;
        SetSplitting(view, TRUE);
        view->Frame().OnSelectionChanged();
        const BOOL hasCorners = m_CutPoints.GetSize() > 0;
        // Shift needs an earlier corner to align with, so it has no effect on the first one.
        if ((flags & MK_SHIFT) && hasCorners) {
            // The band is computed from both points and the corner list, so it has to be erased
            // before any of them changes.
            DrawRubberBand(view);
            m_ptCurrent = ConstrainToAxis(design);
            DrawSide(view, m_ptPrevious, m_ptCurrent);
            m_ptPrevious = m_ptCurrent;
            m_CutPoints.Add(m_ptCurrent);
        } else {
            if (hasCorners)
                DrawRubberBand(view);
            m_ptCurrent = design;
            if (hasCorners)
                DrawSide(view, m_ptPrevious, m_ptCurrent);
            m_ptPrevious = design;
            m_CutPoints.Add(design);
        }
        return;
    }

    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    CEmbObj* hit = document ? document->FindObjectAt(design) : nullptr;
    if (!hit || hit->GetMarker())
        return;
    if (!dynamic_cast<CEmbOne*>(hit)) {
        view->Frame().Beep();
        return;
    }
    // A grouped object is split alone with Alt held; without, its group's frame shows why not.
    if (hit->GetGroup() && GetKeyState(VK_MENU) >= 0) {
        view->InvalidateGroupFrame(hit);
        return;
    }
    // This press only selects the object; the next one sets the first corner.
    view->ClearSelection();
    view->AddToSelection(hit, FALSE);
    view->SetSplitMode(TRUE);
    view->InvalidateViewRect(FALSE, nullptr);
    view->Frame().OnSelectionChanged();
}

void CSplitTool::OnLButtonDblClk(IToolView* view, UINT /*flags*/, CPoint /*point*/) {
    // The double-click's own first press has added its corner already.
    if (m_CutPoints.GetSize() < 3)
        return;
    // The corners are copied and the list is emptied whether or not the split succeeds. After a
    // failure the tool stays current and a new polygon can be started; only success goes back to
    // the select tool.
    const CPoints polygon = m_CutPoints;
    const BOOL ok = view->SplitStitchObject(polygon);
    view->InvalidateViewRect(TRUE, nullptr);
    m_CutPoints.RemoveAll();
    SetSplitting(view, FALSE);
    if (!ok)
        return;
    view->Frame().SetStatusText(IToolView::LoadViewString(kIdlePrompt));
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().Invalidate(TRUE);
    view->Frame().OnSelectionChanged();
    view->Frame().BackToSelect();
}

void CSplitTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    const CPoint design = ToDesign(view, point);
    if (SplitToolSelectedStitches(view)) {
        if (HCURSOR cursor = IToolView::LoadHandleCursor(kCursor))
            ::SetCursor(cursor);
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    if (m_CutPoints.GetSize() > 0) {
        // Erases the old band only if it is on screen: either no repaint has come since the last
        // move, or the repaint drew the band again itself. Drawing it in the other case would
        // leave a stray line.
        if (!m_bFeedbackHidden || m_bFeedbackRedrawn)
            DrawRubberBand(view);
        m_ptCurrent = (flags & MK_SHIFT) ? ConstrainToAxis(design) : design;
        DrawRubberBand(view);
    }
    m_bFeedbackHidden = FALSE;
    m_bFeedbackRedrawn = FALSE;
}

void CSplitTool::OnRButtonDown(IToolView* view, UINT /*flags*/, CPoint point) {
    const CPoint design = ToDesign(view, point);
    const int n = m_CutPoints.GetSize();
    if (n < 1)
        return;
    DrawRubberBand(view);
    if (n >= 2) {
        // The band now starts from the corner before the removed one: with A, B and C, C goes and
        // B becomes m_ptPrevious.
        m_CutPoints.GetAt(n - 2, &m_ptPrevious);
        m_ptCurrent = design;
        // The side to the removed corner was painted plainly and cannot be inverted away, so the
        // window is repainted; the flag below makes DrawFeedback put the band back.
        if (view->ViewWindow().GetSafeHwnd())
            view->ViewWindow().Invalidate(TRUE);
        m_bFeedbackRedrawn = TRUE;
    }
    m_CutPoints.RemoveAt(n - 1);
    // Without corners there is no polygon, so the splitting state ends and the import controls are
    // enabled again.
    if (n == 1) {
        SetSplitting(view, FALSE);
        view->Frame().OnSelectionChanged();
    }
}

void CSplitTool::DrawFeedback(IToolView* view, CDC* dc, const CRect& /*client*/) {
    if (!m_Registry.m_bSplitting)
        return;
    const int n = m_CutPoints.GetSize();
    if (dc && n >= 2) {
        std::vector<CPoint> corners(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            m_CutPoints.GetAt(i, &corners[size_t(i)]);
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        const int oldRop = dc->SetROP2(R2_COPYPEN);
        // The corners go to the DC in design units, while DrawSide converts to pixels first, so
        // this DC must carry the view's mapping. The closing side is not drawn here, as it belongs
        // to the band.
        dc->Polyline(corners.data(), n);
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }
    m_bFeedbackHidden = TRUE;
    if (m_bFeedbackRedrawn)
        DrawRubberBand(view);
}

void CSplitTool::EraseFeedback(IToolView* view) {
    // Inverts only a visible band; setting the flag afterwards keeps a second call from drawing it
    // again.
    if (!m_bFeedbackHidden && m_Registry.m_bSplitting)
        DrawRubberBand(view);
    m_bFeedbackHidden = TRUE;
}
