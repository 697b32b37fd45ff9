// The view's keys: the arrows nudge the selection, its edit points, the current stamp or the
// background image (one undo step for a key held down), walk and extend the point selection with
// Ctrl and Shift; Home and End jump within a stitch-data object; the drawing tools get their
// letter keys; while the simulator is active the keys are its own.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/EmbTool.h"

#include "geometry/AffineTrans.h"
#include "geometry/EMath.h"

#include "platform/ui/messages/Keys.h"

#include <cmath>

namespace {

// The flags are the high word of the WM_KEYDOWN parameter, so bit 14 here is bit 30 there: the key
// was already down before this message.
constexpr UINT kKeyboardRepeatBit = 0x4000;

// Relies on the four arrow codes being consecutive: left, up, right, down.
bool KeyboardIsArrow(UINT key) {
    return key >= VK_LEFT && key <= VK_DOWN;
}

// The key's unit direction: Left and Up decrease, Right and Down increase.
CPoint KeyboardDirection(UINT key) {
    switch (key) {
    case VK_LEFT: return CPoint(-1, 0);
    case VK_UP: return CPoint(0, -1);
    case VK_RIGHT: return CPoint(1, 0);
    case VK_DOWN: return CPoint(0, 1);
    default: return CPoint(0, 0);
    }
}

// For walking points, Right and Down both mean the next index, and Left and Up the previous one.
bool KeyboardIsForward(UINT key) {
    return key == VK_RIGHT || key == VK_DOWN;
}

// The high bit is the pressed state; the low bit is only the toggle, so it has to be masked off.
bool KeyboardDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The page centre the grid runs through.
CPoint KeyboardPageCentre(const CHoopdeskView& view) {
    CRect page;
    if (const CHoopdeskDoc* document = view.GetHoopdeskDoc())
        page = document->m_WrkSheet.GetSheetRect();
    return CPoint((page.left + page.right) / 2, (page.top + page.bottom) / 2);
}

// Rounds p to the nearest grid line, with lines counted from c rather than from zero. With c = 100
// and g = 20, p = 47 gives -53 / 20 = -2.65, rounded to -3, so the result is 40. g must not be
// zero.
float KeyboardSnapCoordinate(float p, int c, int g) {
    return float(g * CEMath::round((p - float(c)) / float(g)) + c);
}

// A line on a closed outline wraps around.
bool KeyboardIsClosedLine(CEmbObj* object) {
    auto* line = dynamic_cast<CEmbLine*>(object);
    return line && !line->IsOpen();
}

// The targets whose points the Ctrl and Shift arrows walk: stitch-data, punched, line and text.
bool KeyboardWalksPoints(CEmbObj* object) {
    return dynamic_cast<CEmbOne*>(object) || dynamic_cast<CEmbPunch*>(object) || dynamic_cast<CEmbLine*>(object) ||
           dynamic_cast<CEmbText*>(object);
}

// Never returns 0, so a component taken from it is always a real step; zero itself counts as
// negative.
int KeyboardSign(float value) {
    return value <= 0.0f ? -1 : 1;
}

} // namespace

// ---- the key messages

void CHoopdeskView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyDown(key, repeat, flags);
    if (m_pFrame->HasSimulator() && m_pFrame->IsSimulatorActive()) {
        m_pFrame->HandleSimulatorKey(key, repeat, flags);
        return;
    }
    const BOOL repeated = (flags & kKeyboardRepeatBit) != 0;
    // A repeat extends only the step its own first press pushed (see NudgeMerge).
    if (!repeated || key != m_nNudgeKey) {
        m_nNudgeKey = 0;
        m_pNudgeStep = nullptr;
    }
    // Read once before any handler runs, so the test at the end still sees the tool that was
    // current when the key arrived.
    const int tool = m_pTools->m_nCurrentTool;
    if (KeyboardIsArrow(key)) {
        if (!m_SelectList.IsEmpty() || IsBackgroundImageSelected()) {
            CSewOrderList frames;
            m_pFrame->GetSewingOrderSelection(frames);
            // While the sewing order has a selection of its own, the arrows do nothing in this
            // block.
            if (frames.IsEmpty()) {
                m_pFrame->SetSimulatorBusy(TRUE);
                const bool ctrl = KeyboardDown(VK_CONTROL), shift = KeyboardDown(VK_SHIFT);
                // The first match wins: the image comes before points, points before the stamp,
                // and the stamp before the selection. With the point tool active, an arrow
                // therefore never moves whole objects, even when no point is selected.
                if (IsBackgroundImageSelected()) {
                    NudgeImage(key);
                } else if (tool == TOOL_POINT_EDIT || (m_pEditObj && !m_SelectPointArray.IsEmpty())) {
                    // Ctrl walks, Shift extends and neither nudges; both together match no case
                    // and leave the points alone.
                    if (ctrl && !shift)
                        StepPointSelection(key);
                    else if (shift && !ctrl)
                        ExtendPointSelection(key);
                    else if (!ctrl && !shift)
                        NudgePoints(key, repeated);
                } else if (tool == TOOL_STAMP_EDIT && m_nCurStamp >= 0) {
                    NudgeStamp(key, repeated);
                } else if (tool != TOOL_STAMP_SET && tool != TOOL_LAYOUT_COPY) {
                    NudgeSelection(key, repeated);
                }
            }
        }
    } else if (key == 'z' || key == 'Z' || key == 'x' || key == 'X' || key == 'c' || key == 'C' || key == 'v' ||
               key == 'V' || key == 'b' || key == 'B' || key == VK_BACK || key == VK_RETURN) {
        if (tool == TOOL_PUNCH || tool == TOOL_CURVE)
            if (CEmbTool* owner = m_pTools->Find(tool))
                owner->OnKeyDown(this, key, repeat, flags);
    } else if ((key == VK_HOME || key == VK_END) && tool == TOOL_POINT_EDIT && !m_SelectList.IsEmpty() &&
               dynamic_cast<CEmbOne*>(m_pEditObj)) {
        if (KeyboardDown(VK_CONTROL))
            JumpToObjectEnd(key == VK_HOME);
        else
            JumpInColorBlock(key == VK_HOME);
    }
    m_pFrame->SetSimulatorBusy(FALSE);
    // The select tool gets the key as well, after whatever was done above, arrows included.
    if (tool == TOOL_SELECT)
        if (CEmbTool* select = m_pTools->Find(TOOL_SELECT))
            select->OnKeyDown(this, key, repeat, flags);
}

// Releasing any arrow forgets the remembered step, so the next press starts an undo step of its
// own. The simulation, sewing order window and thread colour tab are refreshed here, at the
// release, and not by OnKeyDown for each repeat; a selection in the sewing order skips that.
void CHoopdeskView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    CScrollView::OnKeyUp(key, repeat, flags);
    if (KeyboardIsArrow(key)) {
        m_nNudgeKey = 0;
        m_pNudgeStep = nullptr;
        CSewOrderList frames;
        m_pFrame->GetSewingOrderSelection(frames);
        if (frames.IsEmpty()) {
            if (m_pFrame->HasSimulator()) {
                m_pFrame->SetSimulatorBusy(FALSE);
                SetUpStitchSimulation(FALSE);
            }
            UpdateSewingOrderWindow(FALSE, FALSE);
            RefreshThreadColorTab();
        }
    }
    if (m_pTools->m_nCurrentTool == TOOL_SELECT)
        if (CEmbTool* select = m_pTools->Find(TOOL_SELECT))
            select->OnKeyUp(this, key, repeat, flags);
}

// ---- nudges

namespace {

// The pointer serves only as an identity to compare; nothing here reads through it.
const CAge* KeyboardNewestStep(const CHoopdeskView& view) {
    const CHoopdeskDoc* document = view.GetHoopdeskDoc();
    return document ? document->m_UndoManager.GetNewestUndoStep() : nullptr;
}

} // namespace

// A move joins the previous undo step only if the message is a repeat of the same key and the step
// remembered from the first press is still the newest. If another command was pushed in between,
// or the step was undone, the comparison fails and a new step starts.
BOOL CHoopdeskView::NudgeMerge(UINT key, BOOL repeat) const {
    return repeat && key == m_nNudgeKey && m_pNudgeStep && KeyboardNewestStep(*this) == m_pNudgeStep;
}

// Called after the move, with the newest step as it was before it. If the move pushed nothing, the
// two are equal and null is remembered, so that a following repeat can't merge into an older,
// unrelated step.
void CHoopdeskView::NudgeMoved(UINT key, BOOL merged, const CAge* newestBefore) {
    if (merged)
        return;
    const CAge* newest = KeyboardNewestStep(*this);
    m_nNudgeKey = key;
    m_pNudgeStep = newest != newestBefore ? newest : nullptr;
}

CPoint CHoopdeskView::SnapPointToGrid(CPoint point) const {
    const CPoint c = KeyboardPageCentre(*this);
    // At least 1, because the interval becomes a divisor.
    const int g = std::max(1, m_nGridInterval);
    return CPoint(int(KeyboardSnapCoordinate(float(point.x), c.x, g)), int(KeyboardSnapCoordinate(float(point.y), c.y, g)));
}

int CHoopdeskView::GetNudgeStep(BOOL stitchPoints) const {
    if (m_bSnapGrid)
        return m_nGridInterval / 2 + 1;
    return stitchPoints ? 1 : 5;
}

// The top left corner of the selection frame is the reference, and the whole selection moves by
// that corner's change. Snapping acts on both axes, so an off-grid selection is also pulled
// sideways: with lines at multiples of 20, a corner at (43, 47) moved right becomes (54, 47),
// snaps to (60, 40), and the selection moves by (17, -7).
void CHoopdeskView::NudgeSelection(UINT key, BOOL repeat) {
    const CRect frame = GetSelectionFrameRect();
    const CPoint old = frame.TopLeft();
    const CPoint direction = KeyboardDirection(key);
    const int step = GetNudgeStep(FALSE);
    CPoint moved(old.x + direction.x * step, old.y + direction.y * step);
    if (m_bSnapGrid)
        moved = SnapPointToGrid(moved);
    const BOOL merge = NudgeMerge(key, repeat);
    const CAge* before = KeyboardNewestStep(*this);
    MoveSelectionByDrag(moved.x - old.x, moved.y - old.y, merge);
    NudgeMoved(key, merge, before);
    InvalidateAll();
}

// One unit per key message, whatever the grid, and outside the NudgeMerge bookkeeping.
void CHoopdeskView::NudgeImage(UINT key) {
    const CPoint direction = KeyboardDirection(key);
    MoveBackgroundImage(float(direction.x), float(direction.y));
    InvalidateAll();
}

void CHoopdeskView::NudgeStamp(UINT key, BOOL repeat) {
    const CPoint direction = KeyboardDirection(key);
    // Invalidated before and after the move, so that both the old and the new place are repainted.
    InvalidateStamp();
    const BOOL merge = NudgeMerge(key, repeat);
    const CAge* before = KeyboardNewestStep(*this);
    MoveCurrentStamp(5 * direction.x, 5 * direction.y, merge);
    NudgeMoved(key, merge, before);
    InvalidateStamp();
}

// The first selected point is taken through the object's transform, moved and snapped there, then
// taken back. Its change in object coordinates becomes the offset for all the selected points,
// which keeps their shape. Only line, punched and stitch-data objects are handled; text points can
// be walked but not nudged here.
void CHoopdeskView::NudgePoints(UINT key, BOOL repeat) {
    CEmbObj* target = m_pEditObj;
    if (!target || m_SelectPointArray.IsEmpty())
        return;
    auto* line = dynamic_cast<CEmbLine*>(target);
    auto* punch = dynamic_cast<CEmbPunch*>(target);
    auto* stitches = dynamic_cast<CEmbOne*>(target);
    if (!line && !punch && !stitches)
        return;
    const int first = int(m_SelectPointArray[0]);
    CPoint objectPoint;
    if (stitches) {
        stitches->GetStitchPoint(first, objectPoint);
    } else {
        CAnchorPoint anchor;
        target->GetAnchorPoint(first, anchor);
        objectPoint = anchor;
    }
    const CAffineTrans& trans = *target->GetTransform();
    float x = float(objectPoint.x), y = float(objectPoint.y);
    trans.Transform(&x, &y);
    const CPoint direction = KeyboardDirection(key);
    const int step = GetNudgeStep(stitches != nullptr);
    x += float(direction.x * step);
    y += float(direction.y * step);
    if (m_bSnapGrid) {
        const CPoint c = KeyboardPageCentre(*this);
        const int g = std::max(1, m_nGridInterval);
        x = KeyboardSnapCoordinate(x, c.x, g);
        y = KeyboardSnapCoordinate(y, c.y, g);
    } else {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    // Back to object coordinates, where the points are stored; scale and rotation can make the
    // offset fractional or give it parts on both axes.
    trans.InverseTransform(&x, &y);
    const float fdx = x - float(objectPoint.x), fdy = y - float(objectPoint.y);
    int dx = CEMath::round(fdx), dy = CEMath::round(fdy);
    // On a turned object a key must still move the points, along the key's direction.
    const float ax = std::fabs(fdx), ay = std::fabs(fdy);
    // Rounding alone could lose the move. On an object scaled up 4 times a step of 1 is an offset
    // of (0.25, 0), which rounds to nothing, so the longer part is raised to 1.
    if (ax <= ay) {
        // The test for zero comes first and keeps the division valid. Beyond a ratio of 10 to 1
        // the direction counts as straight, and only the longer part is kept from being zero.
        if (fdx == 0.0f || ay / ax > 10.0f) {
            if (dy == 0)
                dy = KeyboardSign(fdy);
        } else if (dx == 0) {
            // The shorter part was rounded away, which would bend the direction. It becomes one
            // unit and the longer part is scaled to match: (0.3, 1.2) gives dx = 1 and dy = 1.2 /
            // 0.3 = 4 instead of (0, 1).
            dx = KeyboardSign(fdx);
            dy = CEMath::round(float(std::abs(dx)) * fdy / ax);
        }
    } else {
        if (fdy == 0.0f || ax / ay > 10.0f) {
            if (dx == 0)
                dx = KeyboardSign(fdx);
        } else if (dy == 0) {
            dy = KeyboardSign(fdy);
            dx = CEMath::round(float(std::abs(dy)) * fdx / ay);
        }
    }
    const BOOL merge = NudgeMerge(key, repeat);
    const CAge* before = KeyboardNewestStep(*this);
    if (line) {
        MoveSelectedPoints(dx, dy, merge);
        // Moving points can make a closed line's region invalid. The region is then removed, and
        // the ribbon and panes have to show that.
        if (!line->IsOpen() && line->GetRegionSew() && line->RemoveRegionIfInvalid()) {
            m_pFrame->UpdateRibbonContext();
            m_pFrame->RefreshPanes(2);
        }
    } else if (punch) {
        MovePunchPoints(dx, dy, merge);
    } else {
        MoveStitchPoints(dx, dy, merge);
    }
    NudgeMoved(key, merge, before);
    InvalidateAll();
}

// ---- walking and extending the point selection

namespace {

void KeyboardSelectOnly(CHoopdeskView& view, int index) {
    view.m_SelectPointArray.RemoveAll();
    view.SelectPoint(index, TRUE);
}

// For text, a change of selected points also counts as a selection change for the frame, and the
// object itself is repainted.
void KeyboardAfterPointChange(CHoopdeskView& view) {
    view.InvalidateEditedPoints(TRUE);
    if (dynamic_cast<CEmbText*>(view.m_pEditObj)) {
        view.Frame().OnSelectionChanged();
        view.InvalidateObject(view.m_pEditObj);
    }
}

void KeyboardUnselect(CHoopdeskView& view, int index) {
    INT_PTR position = 0;
    if (view.FindSelectedPoint(index, position))
        view.m_SelectPointArray.RemoveAt(position);
}

} // namespace

// Replaces the selection with the single point next to its end in the key's direction. The index
// array is read as ascending: its first entry is the lowest point and its last the highest. At the
// end of an open line several points collapse to the outermost one, while a single point stays
// put.
void CHoopdeskView::StepPointSelection(UINT key) {
    CEmbObj* target = m_pEditObj;
    if (!target || !KeyboardWalksPoints(target) || m_SelectPointArray.IsEmpty())
        return;
    const int total = target->GetPointCount();
    const int n = int(m_SelectPointArray.GetSize());
    const bool closed = KeyboardIsClosedLine(target);
    int chosen = -1;
    if (KeyboardIsForward(key)) {
        const int last = int(m_SelectPointArray[n - 1]);
        if (last < total - 1) {
            chosen = last + 1;
        } else if (closed && n < total) {
            // The first point after the run that starts at point 0.
            int i = 0;
            while (i < n && int(m_SelectPointArray[i]) == i)
                ++i;
            chosen = i;
        } else if (n >= 2) {
            chosen = last;
        }
    } else {
        const int first = int(m_SelectPointArray[0]);
        if (first > 0) {
            chosen = first - 1;
        } else if (closed && n < total) {
            // Backwards from the top past the selected points: with 0, 4 and 5 selected out of 6,
            // this gives 3.
            int j = total - 1;
            while (j >= 0 && IsPointSelected(j))
                --j;
            chosen = j;
        } else if (n >= 2) {
            chosen = first;
        }
    }
    if (chosen < 0)
        return;
    InvalidateEditedPoints(TRUE);
    KeyboardSelectOnly(*this, chosen);
    KeyboardAfterPointChange(*this);
}

// Marks: 0 is untouched, 1 selected before the extension, 2 the anchor, 3 and 4 added forwards and
// backwards. m_nCurPoint is the moving end. From point 2, Shift+Right twice adds 3 and 4;
// Shift+Left twice removes them again and ends on the anchor, and a third adds point 1 with mark
// 4.
void CHoopdeskView::ExtendPointSelection(UINT key) {
    CEmbObj* target = m_pEditObj;
    if (!target || !KeyboardWalksPoints(target) || m_SelectPointArray.IsEmpty())
        return;
    const int total = target->GetPointCount();
    if (total <= 0)
        return;
    const bool closed = KeyboardIsClosedLine(target);
    const bool forward = KeyboardIsForward(key);
    // Forwards the extension adds marks 3 and shrinks back over 4; backwards the other way.
    const BYTE grows = forward ? 3 : 4;
    const BYTE shrinks = forward ? 4 : 3;
    // The neighbour in the key's direction. Closed lines wrap, so on 6 points 5 leads to 0 and 0
    // back to 5; elsewhere -1 means there is none.
    const auto step = [&](int index) -> int {
        const int next = index + (forward ? 1 : -1);
        if (next >= 0 && next < total)
            return next;
        return closed ? (next + total) % total : -1;
    };
    InvalidateEditedPoints(TRUE);
    // No usable moving end, or marks made for another point count: a new extension starts from the
    // present selection.
    if (m_nCurPoint < 0 || m_nCurPoint >= total || m_PointMarkArray.GetSize() != total) {
        m_PointMarkArray.SetSize(total);
        for (int i = 0; i < total; ++i)
            m_PointMarkArray[i] = 0;
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i)
            if (int(m_SelectPointArray[i]) < total)
                m_PointMarkArray[int(m_SelectPointArray[i])] = 1;
        int anchor = int(forward ? m_SelectPointArray[m_SelectPointArray.GetSize() - 1] : m_SelectPointArray[0]);
        int current = step(anchor);
        if (current < 0)
            return;
        if (m_PointMarkArray[current] == 1) {
            // On a closed line past the run that wraps: on to the first unselected point.
            int guard = total;
            while (current >= 0 && m_PointMarkArray[current] != 0 && guard-- > 0) {
                anchor = current;
                current = step(current);
            }
            if (current < 0 || m_PointMarkArray[current] != 0)
                return;
        }
        m_PointMarkArray[anchor] = 2;
        m_PointMarkArray[current] = grows;
        SelectPoint(current, FALSE);
        m_nCurPoint = current;
    } else if (m_PointMarkArray[m_nCurPoint] == shrinks) {
        // Going back towards the anchor, so there is always a point to step to.
        m_PointMarkArray[m_nCurPoint] = 0;
        KeyboardUnselect(*this, m_nCurPoint);
        m_nCurPoint = step(m_nCurPoint);
    } else {
        const int next = step(m_nCurPoint);
        // Stops at the end of an open line, and at the anchor once a closed one has been walked
        // all the way round.
        if (next < 0 || m_PointMarkArray[next] == 2)
            return;
        SelectPoint(next, FALSE);
        m_PointMarkArray[next] = grows;
        m_nCurPoint = next;
    }
    KeyboardAfterPointChange(*this);
}

// ---- Home and End in stitch-data objects

void CHoopdeskView::JumpInColorBlock(BOOL toStart) {
    auto* stitches = dynamic_cast<CEmbOne*>(m_pEditObj);
    if (!stitches)
        return;
    if (m_SelectPointArray.IsEmpty()) {
        JumpToObjectEnd(toStart);
        return;
    }
    const int from = int(toStart ? m_SelectPointArray[0] : m_SelectPointArray[m_SelectPointArray.GetSize() - 1]);
    int part = -1;
    stitches->GetPartOfPoint(from, part);
    CDWordArray block;
    stitches->SelectPartPoints(part, block);
    if (block.IsEmpty())
        return;
    KeyboardSelectOnly(*this, int(toStart ? block[0] : block[block.GetSize() - 1]));
    InvalidateAll();
}

void CHoopdeskView::JumpToObjectEnd(BOOL toStart) {
    auto* stitches = dynamic_cast<CEmbOne*>(m_pEditObj);
    // An object without points must stop here, as its last index would be -1.
    if (!stitches || stitches->GetPointCount() <= 0)
        return;
    KeyboardSelectOnly(*this, toStart ? 0 : stitches->GetPointCount() - 1);
    InvalidateAll();
}
