// The selection frame: the selection's rectangles in design units, the handle hit tests and
// cursors of the selection and of the current stamp, the painting of the handles, group frames
// and point markers after the design, and the status-bar texts of sizes, angles and distances.
#include "editor/view/HoopdeskView.h"

#include "editor/lettering/EmbAText.h"
#include "editor/lettering/EmbDText.h"
#include "editor/lettering/EmbText.h"
#include "editor/objects/base/EmbObj.h"

#include <algorithm>

namespace {

// The union as the frame takes it: from the first rectangle on, the smaller left and top and
// the larger right and bottom (an empty rectangle counts like any other).
void HandlesUnite(CRect& total, const CRect& rect, bool first) {
    if (first) {
        total = rect;
        return;
    }
    total.left = std::min(total.left, rect.left);
    total.top = std::min(total.top, rect.top);
    total.right = std::max(total.right, rect.right);
    total.bottom = std::max(total.bottom, rect.bottom);
}

void HandlesUniteCorners(CRect& rect, const std::vector<CPoint>& corners) {
    for (const CPoint& corner : corners) {
        rect.left = std::min(rect.left, corner.x);
        rect.top = std::min(rect.top, corner.y);
        rect.right = std::max(rect.right, corner.x);
        rect.bottom = std::max(rect.bottom, corner.y);
    }
}

} // namespace

// ---- the selection's rectangles ----

template <class Each> static CRect HandlesSelectionUnion(const CObList& selection, Each each) {
    CRect total(0, 0, 0, 0);
    bool first = true;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        HandlesUnite(total, each(static_cast<CEmbObj*>(selection.GetNext(pos))), first);
        first = false;
    }
    return total;
}

CRect CHoopdeskView::GetSelectionOutlineRect() {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    return HandlesSelectionUnion(m_SelectList, [](CEmbObj* object) { return *object->GetShapeRect(); });
}

CRect CHoopdeskView::GetSelectionFrameRect() {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    return HandlesSelectionUnion(m_SelectList, [this](CEmbObj* object) {
        CRect rect;
        return GetTextFrameRect(object, &rect) ? rect : *object->GetBoundRect();
    });
}

CRect CHoopdeskView::GetSelectionRotationRect() {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    return HandlesSelectionUnion(m_SelectList, [this](CEmbObj* object) {
        CRect rect;
        return GetTextEnvelopeRect(object, &rect) ? rect : *object->GetShapeRect();
    });
}

BOOL CHoopdeskView::GetTextFrameRect(CEmbObj* object, CRect* rect) {
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || dynamic_cast<CEmbAText*>(object) || dynamic_cast<CEmbDText*>(object) || !text->IsFrame())
        return FALSE;
    CRect frame = *text->GetBoundRect();
    HandlesUniteCorners(frame, text->m_FrameCorners);
    *rect = frame;
    return TRUE;
}

BOOL CHoopdeskView::GetTextEnvelopeRect(CEmbObj* object, CRect* rect) {
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || dynamic_cast<CEmbAText*>(object) || !text->IsFrame() || !text->GetFrameMode())
        return FALSE;
    if (auto* deformed = dynamic_cast<CEmbDText*>(object); deformed && CEmbDText::IsArcKind(deformed->GetDeformKind()))
        return FALSE;
    text->UpdateFrameCorners();
    CRect frame = *text->GetBoundRect();
    HandlesUniteCorners(frame, text->m_FrameCorners);
    *rect = frame;
    return TRUE;
}
