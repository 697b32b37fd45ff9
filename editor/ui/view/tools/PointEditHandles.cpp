// The point-edit tool on arcs and texts: the two angle handles of an arc, and the letter handles
// that shift, turn or resize the selected letters through a working copy of the text.
#include "editor/ui/view/tools/PointEditTool.h"
#include "editor/ui/view/tools/internal/PointEditCommon.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/ui/view/tools/ToolView.h"

#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"
#include "geometry/LLine.h"
#include "geometry/PolylineBuf.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <vector>

// ---- arc handles ----

void CSelpntTool::GetArcAnglesAt(IToolView* view, CPoint device, int& kind, float& start, float& end) {
    // Returns the angles the arc would have with the pressed handle at the mouse; the circle
    // itself is not changed. For another kind of target the result is CircleEllipse with zero
    // angles, for which DrawArcFeedback draws nothing.
    auto* circle = dynamic_cast<CEmbCirc*>(view->GetPointEditTarget());
    kind = CircleEllipse;
    start = end = 0.0f;
    if (!circle)
        return;
    circle->GetCircleShape(kind, start, end);
    // The mouse point goes from device through design to object coordinates, so that the angle is
    // measured in the ellipse's own frame, before its transform.
    CPoint p = PointEditToDesign(view, device);
    circle->DesignToObject(p);
    const CRect& r = circle->GetEllipseRect();
    const CPoint centre((r.right - r.left) / 2 + r.left, (r.bottom - r.top) / 2 + r.top);
    const float a = CLLine(centre, p).GetAngle();
    // Point 0 is the start handle; other values move the end. Only the pressed handle's angle
    // changes, also when a sector's sweep has to be limited.
    if (m_nPressedPoint == 0) {
        start = a;
        if (kind == CircleSector) {
            // The sweep runs from start to end through 360. With start 350 and end 20 the
            // difference is -330, which becomes 30; equal angles count as a full turn.
            float w = end - start;
            if (w <= 0)
                w += 360.0f;
            if (w > kMaxSectorSweep || w < kMinSectorSweep) {
                // The dragged start stops at the limit measured back from the fixed end. If the
                // limit were 30 and the end at 20, start would be -10 and wrap to 350.
                start = end - (w > kMaxSectorSweep ? kMaxSectorSweep : kMinSectorSweep);
                if (start < 0)
                    start += 360.0f;
            }
        }
    } else {
        end = a;
        if (kind == CircleSector) {
            float w = end - start;
            if (w <= 0)
                w += 360.0f;
            if (w > kMaxSectorSweep || w < kMinSectorSweep) {
                // Mirror case of the one above: the end is measured forward from the fixed start.
                // A result of exactly 360 is kept as it is; only larger ones wrap.
                end = start + (w > kMaxSectorSweep ? kMaxSectorSweep : kMinSectorSweep);
                if (end > 360.0f)
                    end -= 360.0f;
            }
        }
    }
}

// Anchors and both handles are taken through the object's transform and the view's mapping before
// flattening, so the curve is split up at screen size. On failure the output is left untouched; on
// success it is replaced and holds at least one point, which the chord variant relies on.
BOOL CSelpntTool::MakeArcFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                  float end, std::vector<CPoint>& polyline) {
    CAnchorPoints ring;
    int from = 0, to = 0;
    CEmbCirc::InsertArcPoints(rect, start, end, ring, from, to, 0);
    auto toDevice = [&](int& x, int& y) {
        trans.Transform(&x, &y);
        CPoint p(x, y);
        view->LogicalToDevicePoint(p);
        x = p.x;
        y = p.y;
    };
    for (INT_PTR i = 0; i < ring.GetSize(); ++i) {
        CAnchorPoint& a = ring.ElementAt(i);
        toDevice(a.x, a.y);
        toDevice(a.m_ctrl1.x, a.m_ctrl1.y);
        toDevice(a.m_ctrl2.x, a.m_ctrl2.y);
    }
    CPolylineBufI flat;
    if (!CEmbCirc::FlattenAnchorRun(ring, from, to, flat) || flat.m_nCount == 0)
        return FALSE;
    polyline.assign(flat.m_pBuf.get(), flat.m_pBuf.get() + flat.m_nCount);
    return TRUE;
}

// Adds the centre before and after the arc, which yields both radii as one closed polyline. The
// centre must take the same path through transform and view as the arc, or the radii would not
// meet at the right place.
BOOL CSelpntTool::MakeSectorFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                     float end, std::vector<CPoint>& polyline) {
    std::vector<CPoint> arc;
    if (!MakeArcFeedback(view, rect, trans, start, end, arc))
        return FALSE;
    CPoint centre = rect.CenterPoint();
    trans.Transform(&centre.x, &centre.y);
    view->LogicalToDevicePoint(centre);
    polyline.clear();
    polyline.push_back(centre);
    polyline.insert(polyline.end(), arc.begin(), arc.end());
    polyline.push_back(centre);
    return TRUE;
}

BOOL CSelpntTool::MakeChordFeedback(IToolView* view, const CRect& rect, const CAffineTrans& trans, float start,
                                    float end, std::vector<CPoint>& polyline) {
    std::vector<CPoint> arc;
    if (!MakeArcFeedback(view, rect, trans, start, end, arc))
        return FALSE;
    // Starting and ending at the middle of the chord closes the figure: ends at (10,40) and
    // (50,40) give (30,40), and the two half chords together form the straight side.
    const CPoint mid((arc.front().x + arc.back().x) / 2, (arc.front().y + arc.back().y) / 2);
    polyline.clear();
    polyline.push_back(mid);
    polyline.insert(polyline.end(), arc.begin(), arc.end());
    polyline.push_back(mid);
    return TRUE;
}

void CSelpntTool::DrawArcFeedback(IToolView* view, CPoint device) {
    auto* circle = dynamic_cast<CEmbCirc*>(view->GetPointEditTarget());
    if (!circle)
        return;
    int kind = 0;
    float start = 0, end = 0;
    GetArcAnglesAt(view, device, kind, start, end);
    CRect rect = circle->GetEllipseRect();
    // The rectangle is normalised on a copy before the arc is built from it, and the transform is
    // applied afterwards, point by point. A full ellipse matches no branch and draws nothing.
    rect.NormalizeRect();
    const CAffineTrans trans = *circle->GetTransform();
    std::vector<CPoint> polyline;
    BOOL made = FALSE;
    if (kind == CircleArc)
        made = MakeArcFeedback(view, rect, trans, start, end, polyline);
    else if (kind == CircleSector)
        made = MakeSectorFeedback(view, rect, trans, start, end, polyline);
    else if (kind == CircleSegment)
        made = MakeChordFeedback(view, rect, trans, start, end, polyline);
    if (made)
        DrawXorPolyline(view, polyline);
}

// ---- letter handles ----

void CSelpntTool::SetToolCursor(UINT cursor) {
    // From the resource library directly, as the application would load it, with or without one.
    ::SetCursor(::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(cursor), nullptr), MAKEINTRESOURCE(cursor)));
}

void CSelpntTool::PressText(IToolView* view, UINT flags, CPoint point, CPoint design, int index) {
    auto* text = dynamic_cast<CEmbText*>(view->GetPointEditTarget());
    if (!text)
        return;
    // The selection is captured before the hit test, because the handles belong to the selected
    // letters and the rest of the drag works on this same list. A click that is not on a handle
    // goes on to select instead.
    m_arrLetters.RemoveAll();
    view->GetSelectedPoints(m_arrLetters);
    m_nPressedLetter = -1;
    m_nLetterHandle = text->HitTestSelectedLetters(*view, m_arrLetters, design.x, design.y, &m_nPressedLetter);
    const int letter = text->HitTestLetter(point);
    // The X shift handle gives way to a letter under the mouse, so that the letter can still be
    // picked. Without a handle, the letter comes first, then the point index passed in, and
    // finally a rubber band on empty ground.
    if (m_nLetterHandle == LetterHandleNone || (m_nLetterHandle == LetterHandleShiftX && letter != -1)) {
        if (letter != -1)
            PressPoint(view, flags, letter, KindText);
        else if (index != -1)
            PressPoint(view, flags, index, KindText);
        else
            BeginRubberBand(view, point);
        return;
    }
    PressLetterHandle(view);
}

void CSelpntTool::PressLetterHandle(IToolView* view) {
    auto* text = dynamic_cast<CEmbText*>(view->GetPointEditTarget());
    if (!text)
        return;
    m_nMode = ModeLetterHandle;
    m_pTextTarget = text;
    // Letters spread or scaled along a path have no place of their own to move from: the text
    // is centred on its path first.
    if (auto* onPath = dynamic_cast<CEmbAText*>(text)) {
        const int align = onPath->GetHAlign();
        if (align == CEmbAText::AlignScaled || align == CEmbAText::AlignSpaced)
            view->FitTextToPathAttr(CEmbAText::AlignCentre, onPath->GetVAlign(), onPath->GetOrientation(),
                                    onPath->IsReverse());
    }
    m_pTextGhost.reset();
    // Cloned after the alignment change above, so that ghost and target start out alike. Ownership
    // moves to m_pTextGhost only if the copy really is a CEmbText; otherwise the ghost stays null
    // and the move and end methods return at once.
    std::unique_ptr<CEmbObj> copy = text->Clone();
    if (auto* ghost = dynamic_cast<CEmbText*>(copy.get())) {
        copy.release();
        m_pTextGhost.reset(ghost);
        m_pTextGhost->DrawSelectedLetters(m_arrLetters);
    }
}

namespace {

// The entry of the pressed letter among the selected letters' values: the last entry naming it.
float PointEditPressedEntry(const CDWordArray& letters, const std::vector<float>& values, int pressed) {
    // Stays 0 if the pressed letter is not in the list, and the length test guards against a value
    // list shorter than the letter list.
    float found = 0.0f;
    for (INT_PTR j = 0; j < letters.GetSize() && size_t(j) < values.size(); ++j)
        if (int(letters[j]) == pressed)
            found = values[size_t(j)];
    return found;
}

} // namespace

void CSelpntTool::MoveLetterHandle(IToolView* view, CPoint point) {
    CEmbText* ghost = m_pTextGhost.get();
    CEmbText* target = m_pTextTarget;
    if (!ghost || !target || m_nPressedLetter < 0)
        return;
    // Called with the ghost still in its old state, then again at the end with the new one. The
    // ghost must not be changed before this first call, or the frame shown would not be matched.
    ghost->DrawSelectedLetters(m_arrLetters);
    const CPoint last = PointEditToDesign(view, m_ptLast);
    const CPoint now = PointEditToDesign(view, point);
    const int dx = now.x - last.x, dy = now.y - last.y;
    const BOOL vertical = target->IsVertical();
    // The values of the unchanged target move by what the pressed letter's moves: all selected
    // letters go together.
    auto follow = [&](std::vector<float>& values, float pressedNow) {
        // The difference is taken against the target, which the drag leaves alone, so it covers
        // the whole drag so far. If the pressed letter was 2 and another 5, and the ghost now
        // gives 3, they become 3 and 6, and their spacing in value is kept.
        const float f = PointEditPressedEntry(m_arrLetters, values, m_nPressedLetter);
        for (float& v : values)
            v += pressedNow - f;
    };
    switch (m_nLetterHandle) {
    case LetterHandleShiftY: {
        SetToolCursor(vertical ? kAcrossCursor : kAlongCursor);
        CTextAttrChange change;
        target->GetEachLetterShiftY(m_arrLetters, change.m_ShiftY.m_Values);
        float v = 0;
        ghost->DragLetterShift(dx, dy, m_nPressedLetter, &v);
        follow(change.m_ShiftY.m_Values, v);
        change.m_ShiftY.m_bApply = TRUE;
        ghost->SetTextAttrs(m_arrLetters, change);
        break;
    }
    case LetterHandleShiftX: {
        SetToolCursor(vertical ? kAlongCursor : kAcrossCursor);
        // Unlike the other handles, this one adds a step to the ghost's own current values, and
        // only for the first selected letter of each line. The step w is then also handed to
        // KeepAlignmentOnResize.
        CDWordArray firsts;
        ghost->GetFirstSelectedOfEachLine(m_arrLetters, firsts);
        CTextAttrChange change;
        ghost->GetEachLetterShiftX(firsts, change.m_ShiftX.m_Values);
        float w = 0;
        ghost->DragLetterOffset(last.x, last.y, now.x, now.y, m_nPressedLetter, &w);
        for (float& x : change.m_ShiftX.m_Values)
            x += w;
        change.m_ShiftX.m_bApply = TRUE;
        ghost->SetTextAttrs(firsts, change);
        ghost->KeepAlignmentOnResize(w);
        break;
    }
    case LetterHandleAngle: {
        SetToolCursor(kAngleCursor);
        CTextAttrChange change;
        target->GetEachLetterAngle(m_arrLetters, change.m_Angle.m_Values);
        float v = 0;
        ghost->DragLetterAngle(dx, dy, m_nPressedLetter, &v);
        follow(change.m_Angle.m_Values, v);
        change.m_Angle.m_bApply = TRUE;
        ghost->SetTextAttrs(m_arrLetters, change);
        break;
    }
    case LetterHandleHeight: {
        SetToolCursor(kHeightCursor);
        std::vector<float> heights;
        target->GetSelLetterHeights(m_arrLetters, heights);
        float v = 0;
        ghost->DragLetterHeight(dx, dy, m_nPressedLetter, &v);
        follow(heights, v);
        // Letters can be smaller than the pressed one, so a common change may take them below
        // zero. With 10 pressed and 4 beside it, dragging to 3 changes both by -7, and the second
        // is held at 0 instead of -3.
        for (float& h : heights)
            h = std::max(h, 0.0f);
        ghost->SetSelLetterHeight(m_arrLetters, heights, TRUE);
        break;
    }
    default:
        break;
    }
    ghost->DrawSelectedLetters(m_arrLetters);
}

// Commits the drag to the document through the view. The ghost supplies the final value including
// the last step from m_ptLast, the target still has the original, and their difference is passed
// on once for the whole selection: from 2 to 7 the view is told 5, however many moves came
// between.
void CSelpntTool::EndLetterHandle(IToolView* view, CPoint point) {
    CEmbText* ghost = m_pTextGhost.get();
    CEmbText* target = m_pTextTarget;
    if (!ghost || !target || m_nPressedLetter < 0)
        return;
    // The frames the last move drew go with the view's repaint below.
    ghost->DrawSelectedLetters(m_arrLetters);
    const CPoint last = PointEditToDesign(view, m_ptLast);
    const CPoint now = PointEditToDesign(view, point);
    const int dx = now.x - last.x, dy = now.y - last.y;
    CDWordArray pressed;
    pressed.Add(DWORD(m_nPressedLetter));
    float v = 0, c = 0;
    switch (m_nLetterHandle) {
    case LetterHandleShiftY:
        ghost->DragLetterShift(dx, dy, m_nPressedLetter, &v);
        target->GetSelLetterShiftYRaw(pressed, &c);
        view->AddLetterShiftY(v - c);
        break;
    case LetterHandleShiftX: {
        CDWordArray firsts;
        ghost->GetFirstSelectedOfEachLine(m_arrLetters, firsts);
        std::vector<float> shifts;
        ghost->GetEachLetterShiftX(firsts, shifts);
        float w = 0;
        ghost->DragLetterOffset(last.x, last.y, now.x, now.y, m_nPressedLetter, &w);
        // Without a first letter there is no value to compare, so no shift is added; the repaint
        // and the notice to the frame below still follow.
        if (shifts.empty())
            break;
        // The ghost's value already includes the earlier moves, so only the last step is added.
        // The list is then refilled from the target for the same letters: ghost 4, step 0.5 and
        // target 1 give a shift of 3.5.
        const float x = shifts.front() + w;
        target->GetEachLetterShiftX(firsts, shifts);
        view->AddLetterShiftX(x - shifts.front());
        break;
    }
    case LetterHandleAngle:
        ghost->DragLetterAngle(dx, dy, m_nPressedLetter, &v);
        target->GetSelLetterAngleRaw(pressed, &c);
        view->AddLetterAngle(v - c);
        break;
    case LetterHandleHeight:
        ghost->DragLetterHeight(dx, dy, m_nPressedLetter, &v);
        target->GetSelLetterHeight(pressed, &c);
        view->AddLetterHeight(v - c);
        break;
    default:
        break;
    }
    // Done for every handle kind, so that the ghost's frames disappear even if the value did not
    // change.
    view->InvalidateViewRect(TRUE, nullptr);
    view->Frame().OnSelectionChanged();
}

void CSelpntTool::ShowTextHoverCursor(IToolView* view, CPoint point) {
    auto* text = dynamic_cast<CEmbText*>(view->GetPointEditTarget());
    if (!text)
        return;
    // A local list is used here, so hovering does not disturb the letters captured by a press in
    // m_arrLetters.
    CDWordArray selected;
    view->GetSelectedPoints(selected);
    const CPoint design = PointEditToDesign(view, point);
    int letter = -1;
    const int handle = text->HitTestSelectedLetters(*view, selected, design.x, design.y, &letter);
    const int under = text->HitTestLetter(point);
    const BOOL vertical = text->IsVertical();
    // The choice follows PressText: over a letter the X shift handle shows no cursor of its own,
    // since a press there would pick the letter. If no case matches, the cursor is left as it was.
    if (handle == LetterHandleHeight)
        SetToolCursor(kHeightCursor);
    else if (handle == LetterHandleAngle)
        SetToolCursor(kAngleCursor);
    else if (handle == LetterHandleShiftY)
        SetToolCursor(vertical ? kAcrossCursor : kAlongCursor);
    else if (handle == LetterHandleShiftX && under == -1)
        SetToolCursor(vertical ? kAlongCursor : kAcrossCursor);
}
