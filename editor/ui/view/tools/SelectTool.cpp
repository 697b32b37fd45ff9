// The select tool: selecting by click and band, the context menu, and the drags that move,
// duplicate, scale and rotate the selection, slide texts, pull deformation handles and place the
// background image.
#include "editor/ui/view/tools/SelectTool.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/view/tools/ToolView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/UiTypes.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>


namespace {

// Time that must have passed since m_dwTick before a pending move or slide turns into a real drag.
// The tick is stamped when a press changes the selection, so a small jerk of the hand while
// clicking moves nothing. The comparison subtracts unsigned ticks, which stays right when the tick
// count wraps round.
constexpr DWORD kSelectDragGateMs = 80;

// Mouse messages carry Ctrl and Shift in their flags but not Alt, so Alt is read from the keyboard
// state; a negative value means the key is down.
bool SelectToolAltDown() {
    return GetKeyState(VK_MENU) < 0;
}

// A stitch-data object that belongs to no group.
bool SelectToolIsLooseStitch(CEmbObj* object) {
    // The cast gives null for a null object, so the group is asked for only when there is an
    // object.
    return dynamic_cast<CEmbOne*>(object) && !object->GetGroup();
}

// Gives null for an empty selection and for two or more objects. Callers feed the result to
// dynamic_cast, which passes null through, so the handling for a single text drops out without a
// separate count check.
CEmbObj* SelectToolOnlySelected(IToolView* view) {
    return view->GetSelection().GetCount() == 1 ? static_cast<CEmbObj*>(view->GetSelection().GetHead()) : nullptr;
}

// The frame rectangle's small-size inflation: a frame under 10 pixels stays visible.
void SelectToolInflateSmall(CRect& rect) {
    // InflateRect moves both opposite sides, so a flat frame of height 0 becomes 2 pixels high.
    // Without this a straight horizontal or vertical line would give an empty rectangle, which
    // XorFocusRect skips.
    if (rect.Height() < 10)
        rect.InflateRect(0, 1);
    if (rect.Width() < 10)
        rect.InflateRect(1, 0);
}

// The point is taken by value because the mapping overwrites its argument; the caller keeps its
// device point.
CPoint SelectToolDesign(const IToolView* view, CPoint device) {
    view->MapDeviceToLogical(device);
    return device;
}

// Cuts towards zero, on both sides of it: 2.9 gives 2 and -2.9 gives -2. ScaleRectFor relies on
// this so that a flipped size is cut like an unflipped one.
int SelectToolTrunc(double value) {
    return int(value);
}

// A null handle keeps the current cursor; passed on to the system it would hide the pointer.
void SelectToolSetCursor(HCURSOR cursor) {
    if (cursor)
        ::SetCursor(cursor);
}

} // namespace

// ---- the context menu's trimming ----

std::vector<UINT> SelectMenuRemovals(const SelectMenuClass& s) {
    // The positions are listed from high to low, so entries removed in this order don't shift the
    // ones still to be removed. A new rule has to be put in at the place that keeps the list
    // descending.
    std::vector<UINT> out;
    const auto range = [&](int from, int to) {
        for (int p = from; p >= to; --p)
            out.push_back(UINT(p));
    };
    // The repeated 29 is intended: once the first removal is done, the following entry has moved
    // up to 29 and is taken by the second.
    const auto twice29 = [&] { out.insert(out.end(), {29u, 29u}); };
    const int n = s.count;
    bool groupItems = n >= 2;
    // The branches go by which kinds occur in the selection. A single ungrouped stitch object, for
    // example, gives 29, 29, 28 to 22, 19 to 14, 12 and then 2, 1, 0, so positions 20, 21 and 13
    // are among those that stay.
    if (s.stitch && !s.outline && !s.punch && !s.text) {
        twice29();
        range(28, 22);
        range(19, 14);
        if (n < 2)
            out.push_back(12);
    } else if ((s.outline || s.punch) && !s.stitch && !s.text) {
        // Outlines and punches share this branch, and the two entries at 29 go when both kinds are
        // present. With one kind alone they stay.
        if (s.outline && s.punch)
            twice29();
        range(28, 20);
        if (s.punch || n >= 2)
            out.push_back(18);
        if (n < 2 || s.punch)
            out.insert(out.end(), {17u, 16u});
        if (!s.doughnut)
            out.push_back(15);
        if (n >= 2 && s.punch)
            out.push_back(14);
        if (n < 2)
            out.insert(out.end(), {14u, 12u});
    } else if (s.text && !s.stitch && !s.outline && !s.punch) {
        if (s.sText)
            twice29();
        if (s.mText || s.nText || s.sText || n != 1)
            out.insert(out.end(), {26u, 25u});
        if (n != 1)
            out.push_back(23);
        out.insert(out.end(), {21u, 20u, 18u, 17u, 16u, 15u, 14u});
        if (n < 2)
            out.push_back(12);
    } else if (s.text && s.outline && !s.stitch && !s.punch) {
        twice29();
        out.insert(out.end(), {28u, 27u});
        // With two objects in this branch, one is a text and the other an outline. The two tests
        // are not exclusive: with aText set and mText clear both hold, and 26, 25 and 22 all stay.
        // With three objects both fail and all three go.
        const bool fitA = s.aText && n == 2;
        const bool fitOther = !s.mText && n == 2;
        if (!fitA)
            out.push_back(26);
        if (!fitOther)
            out.push_back(25);
        out.insert(out.end(), {24u, 23u});
        if (!fitA && !fitOther)
            out.push_back(22);
        out.insert(out.end(), {21u, 20u, 18u, 17u, 16u, 15u, 14u});
        groupItems = true;
    } else {
        // Takes the remaining mixtures, and also a selection in which none of the four kinds was
        // found.
        twice29();
        range(28, 20);
        out.insert(out.end(), {18u, 17u, 16u, 15u, 14u});
        groupItems = true;
    }
    // The first three entries stay for two or more objects, for the mixed branches and for a
    // selection made of whole groups. They go last because they have the lowest positions.
    if (!groupItems && !s.wholeGroups)
        out.insert(out.end(), {2u, 1u, 0u});
    return out;
}

// ---- the tool ----

CSelectTool::CSelectTool(CToolRegistry& registry, int toolId) : CEmbTool(registry, toolId) {}

// Defined here, where CEmbDText is a complete type, because destroying the tool also destroys the
// text copy that m_pDeformCopy owns.
CSelectTool::~CSelectTool() = default;

// DrawFocusRect works by XOR, so a second call with the same rectangle restores the screen. The
// drag code depends on this: a rectangle is erased by drawing it again with exactly the same
// coordinates, before the state it was computed from changes. An empty rectangle is skipped in
// both calls, so the pairs still match.
void CSelectTool::XorFocusRect(IToolView* view, const CRect& rect) {
    if (!view->ViewWindow().GetSafeHwnd() || rect.IsRectEmpty())
        return;
    CClientDC dc(&view->ViewWindow());
    dc.DrawFocusRect(&rect);
}

// Takes a design rectangle and leaves the drawn device rectangle in m_rcFrame, which MoveDrag and
// the button-up code use to erase it. The extra pixel is needed because the right and bottom edges
// of a GDI rectangle are exclusive.
void CSelectTool::DrawFrameRect(IToolView* view, const CRect& designRect) {
    CRect device = designRect;
    view->LogicalToDeviceRect(device);
    SelectToolInflateSmall(device);
    device.right += 1;
    device.bottom += 1;
    XorFocusRect(view, device);
    m_rcFrame = device;
}

// Serves for drawing and erasing alike, so m_rcBand may change only between an erasing call and
// the next drawing one. A band without width or height is empty and shows nothing.
void CSelectTool::DrawBand(IToolView* view) {
    XorFocusRect(view, m_rcBand);
}

void CSelectTool::DrawRotationPolygon(IToolView* view) {
    // Polygon needs at least two points and a closed area needs three. The not-XOR mode makes a
    // second call with the same points erase the first, and the default white brush leaves the
    // interior unchanged in that mode.
    if (!view->ViewWindow().GetSafeHwnd() || m_RotationPolygon.size() < 3)
        return;
    CClientDC dc(&view->ViewWindow());
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    dc.Polygon(m_RotationPolygon.data(), int(m_RotationPolygon.size()));
    // The pen is a member that outlives this device context, so it has to be selected out again
    // before the context goes.
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
}

void CSelectTool::DrawSlideFeedback(IToolView* view) {
    // Draws the marker and the letters for the current m_fSlideOffset. SlideDrag calls it once
    // before and once after changing the offset, so the first call takes away the old marker and
    // the second sets the new one.
    if (!m_pSlideText || !view->ViewWindow().GetSafeHwnd())
        return;
    CEmbPath* path = m_pSlideText->GetPath();
    if (!path)
        return;
    CPoint at = path->GetOutlinePoint(m_pSlideText->GetPathParam(m_fSlideOffset));
    view->LogicalToDevicePoint(at);
    CClientDC dc(&view->ViewWindow());
    const int oldRop = dc.SetROP2(R2_NOTXORPEN);
    CPen* oldPen = dc.SelectObject(&m_FeedbackPen);
    // Rectangle leaves out its right and bottom edge, so the marker covers 8 by 8 pixels, from
    // at.x - 4 to at.x + 3.
    dc.Rectangle(at.x - 4, at.y - 4, at.x + 4, at.y + 4);
    dc.SelectObject(oldPen);
    dc.SetROP2(oldRop);
    CDWordArray letters;
    for (int i = 0; i < int(m_pSlideText->GetLetterCount()); ++i)
        letters.Add(DWORD(i));
    m_pSlideText->DrawSelectedLetters(letters);
}

void CSelectTool::DrawDeformFeedback(IToolView* view) {
    // Same pairing as the other feedback: called before a change to the copy it erases, called
    // after the change it draws. The document's text is not touched here.
    if (!m_pDeformCopy || !view->ViewWindow().GetSafeHwnd())
        return;
    m_pDeformCopy->DrawAllLetterShapesXor(*view);
    m_pDeformCopy->DrawDeformHandleMarks(*view, TRUE);
}

void CSelectTool::ClearViewSelection(IToolView* view) {
    CRect before(0, 0, 0, 0);
    // The rectangle has to be asked for before the selection is cleared, as there is nothing left
    // to measure afterwards.
    const BOOL had = view->GetSelectionDeviceRect(before);
    view->ClearSelection();
    if (had)
        view->InvalidateViewRect(FALSE, &before);
}

void CSelectTool::HideRulerMarks(IToolView* view) {
    // Ruler cursor 0 follows the pointer or the top-left corner of a dragged frame, cursor 1 the
    // bottom-right corner. Both are reset here, whichever of them the drag used.
    view->Frame().UpdateRulerCursor(-1, -1, 0);
    view->Frame().UpdateRulerCursor(-1, -1, 1);
}

// ---- button-down ----

void CSelectTool::ButtonDownOnImage(IToolView* view, UINT flags, CPoint point) {
    // With the background image shown, handles 2 to 10 scale, 0 is a press beside the image, and
    // the remaining case is its body, which is moved. The handle is stored first because
    // ComputeScaleRect reads it.
    m_nSelectHandle = view->HitTestHandles(point);
    if (m_nSelectHandle >= 2 && m_nSelectHandle <= 10) {
        m_nSelectDragMode = SELDRAG_SCALE;
        CRect r = ComputeScaleRect(view, point, FALSE, (flags & MK_SHIFT) != 0, nullptr);
        r.right += 1;
        r.bottom += 1;
        XorFocusRect(view, r);
        // Kept so that the first ScaleDrag can recompute this rectangle with the same Shift state
        // and so erase it.
        m_nDragFlags = flags;
    } else if (m_nSelectHandle == 0) {
        view->ClearSelection();
        view->InvalidateViewRect(FALSE, nullptr);
        if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
            view->Frame().SetStatusText(document->UpdateStatusText());
    } else {
        m_nSelectDragMode = SELDRAG_MOVE;
        m_rcMovingFrame = view->GetSelectionOutlineRect();
        DrawFrameRect(view, m_rcMovingFrame);
    }
    CEmbTool::OnLButtonDown(view, flags, point);
}

// Decides what a press on the existing selection starts. FALSE means that the press went to a
// letter and the tool was changed, so OnLButtonDown must stop at once. TRUE with the mode still at
// SELDRAG_NONE means that no handle took the press, and the object under the pointer is tried
// next.
BOOL CSelectTool::ButtonDownOnHandles(IToolView* view, CPoint point, CPoint design) {
    CEmbObj* only = SelectToolOnlySelected(view);
    if (auto* text = dynamic_cast<CEmbText*>(only); text && !text->IsFrame()) {
        const int letter = text->HitTestLetter(point);
        if (letter >= 0) {
            view->ClearSelection();
            view->AddToSelection(text, TRUE);
            view->SelectPoint(letter, TRUE);
            view->SetToolPointEditFromSelect();
            view->OnToolChanged();
            return FALSE;
        }
    }
    m_nSelectHandle = view->HitTestHandles(point);
    auto* deformed = dynamic_cast<CEmbDText*>(only);
    int mode = SELDRAG_NONE;
    // Where handles of a deformed text lie over each other, the order of these tests decides:
    // rate, then arc rotation, then arc height. IdleMouseMove uses the same order, so the cursor
    // shows what a press will do.
    if (deformed) {
        if (deformed->HitTestRateHandle(*view, design, nullptr)) {
            mode = SELDRAG_DEFORM_RATE;
            m_bRateDrag = TRUE;
        } else if (deformed->HitTestArcRotationHandle(*view, design)) {
            mode = SELDRAG_ARC_ROTATION;
        } else if (deformed->HitTestArcHeightHandle(*view, design)) {
            mode = SELDRAG_TEXT_HEIGHT;
        }
    }
    if (mode != SELDRAG_NONE) {
        m_nSelectDragMode = mode;
        // The drag changes a clone and the selected text stays as it is until FinishDrag. The
        // clone of a CEmbDText is one too, hence the static cast; release hands it over to
        // m_pDeformCopy, which is emptied at button-up.
        m_pDeformCopy.reset(static_cast<CEmbDText*>(deformed->Clone().release()));
        return TRUE;
    }
    // On a single path text, handle 1 slides the text along its path instead of moving it.
    // m_pSlideText merely points at the selected object, and m_fSlideOffset counts from the
    // position at the press.
    if (auto* pathText = dynamic_cast<CEmbAText*>(only); pathText && m_nSelectHandle == 1) {
        m_nSelectDragMode = SELDRAG_SLIDE;
        m_pSlideText = pathText;
        m_fSlideOffset = 0.0f;
        return TRUE;
    }
    // Handle 10 rotates here, unlike with the background image. With Alt held, handle 1 leaves the
    // mode at SELDRAG_NONE, so that ButtonDownOnObject can pick a single group member or colour
    // part inside the selection.
    if (m_nSelectHandle == 10)
        m_nSelectDragMode = SELDRAG_ROTATE;
    else if (m_nSelectHandle >= 2 && m_nSelectHandle <= 9)
        m_nSelectDragMode = SELDRAG_SCALE;
    else if (m_nSelectHandle == 1 && !SelectToolAltDown())
        m_nSelectDragMode = SELDRAG_PENDING_MOVE;
    return TRUE;
}

// Selects the object under the pointer and chooses the drag that may follow. Without a hit the
// mode stays at SELDRAG_NONE, and OnLButtonDown starts a band.
void CSelectTool::ButtonDownOnObject(IToolView* view, UINT flags, CPoint design, CPoint point, BOOL alt) {
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    CEmbObj* hit = document ? document->FindObjectAt(design) : nullptr;
    if (!hit)
        return;
    const BOOL ctrl = (flags & MK_CONTROL) != 0;
    if (!ctrl)
        ClearViewSelection(view);
    // Asked after the clearing above, so without Ctrl it sees the emptied selection. The branches
    // for an object that was already selected therefore serve Ctrl presses.
    const BOOL wasSelected = view->IsSelected(hit);
    BOOL selected = TRUE;
    // Alt goes below the level of groups: it takes one member, or, for a loose stitch object
    // without Ctrl, just the colour part under the pointer. If the hit does not fit the group
    // already being worked in, selected becomes FALSE and the selection is not extended.
    if (!wasSelected && alt) {
        if (!(SelectToolIsLooseStitch(hit) && !ctrl))
            view->ClearSelectedParts();
        if (view->SelectionInOneGroup(hit)) {
            if (SelectToolIsLooseStitch(hit) && !ctrl) {
                if (!view->GetSelection().IsEmpty())
                    view->ClearSelection();
                if (const CSewOrderElement* part = document->FindSewOrderElementAt(design))
                    view->SelectSingleObject(*part);
            } else {
                view->AddToSelection(hit, FALSE);
                view->SelectLinkedObjects(FALSE);
            }
        } else {
            selected = FALSE;
        }
    } else if (!wasSelected) {
        view->ClearSelectedParts();
        // While the selection holds part of a group, an object outside that group is refused, so a
        // partly selected group is not mixed with others.
        if (view->SelectionSplitsGroup() && !view->SelectionInOneGroup(hit))
            selected = FALSE;
        else
            view->SelectObjectOrGroup(hit);
    } else if (alt && SelectToolIsLooseStitch(hit) && view->GetSelection().GetCount() == 1) {
        // Toggling one colour part of the single selected stitch object.
        CSewOrderList saved;
        // The parts are copied first because the selection is cleared next, and are put back
        // afterwards. With parts A and B selected, a press on B leaves A, while a press on C goes
        // on to SelectSingleObject; the removed flag keeps B from being added again.
        saved.AddTail(&view->SelectedStitchParts());
        view->ClearSelection();
        const CSewOrderElement* part = document->FindSewOrderElementAt(design);
        BOOL removed = FALSE;
        if (part && ctrl) {
            if (POSITION at = saved.Find(*part)) {
                saved.RemoveAt(at);
                removed = TRUE;
            }
        }
        view->SelectedStitchParts().RemoveAll();
        view->SelectedStitchParts().AddTail(&saved);
        if (part && !removed)
            view->SelectSingleObject(*part);
        // The object stays in the selection even when its last selected part was just toggled off.
        if (!view->GetSelection().Find(hit))
            view->GetSelection().AddTail(hit);
        view->InvalidateSelection();
        view->Frame().OnSelectionChanged();
        m_dwTick = GetTickCount();
    }
    if (!wasSelected && selected)
        m_dwTick = GetTickCount();
    // A path text that is now the only selected object prepares a slide along its path, which
    // takes precedence over the move below.
    if (view->GetSelection().GetCount() == 1 && dynamic_cast<CEmbAText*>(hit)) {
        m_nSelectDragMode = SELDRAG_PENDING_SLIDE;
        m_pSlideText = static_cast<CEmbAText*>(hit);
        m_fSlideOffset = 0.0f;
    } else if (selected) {
        // A newly selected object can be dragged at once. One that was selected before waits as
        // pending, and this also lets ClickWithoutMove tell the two apart: a Ctrl click that has
        // just added an object must not remove it again on release.
        m_nSelectDragMode = wasSelected ? SELDRAG_PENDING_MOVE : SELDRAG_MOVE;
        m_nSelectHandle = view->HitTestHandles(point);
    }
    if (selected) {
        view->InvalidateSelection();
        view->Frame().OnSelectionChanged();
    }
}

// Chooses a drag mode and draws its first feedback. The background image comes first, then the
// handles of the existing selection, then the object under the pointer, and a band if none of them
// takes the press. The mode then steers OnMouseMove, which redraws the feedback, and OnLButtonUp,
// which erases it and applies the result.
void CSelectTool::OnLButtonDown(IToolView* view, UINT flags, CPoint point) {
    const CPoint design = SelectToolDesign(view, point);
    m_nSelectDragMode = SELDRAG_NONE;
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    const BOOL alt = SelectToolAltDown();
    const BOOL ctrl = (flags & MK_CONTROL) != 0;
    if (view->IsBackgroundImageShown()) {
        ButtonDownOnImage(view, flags, point);
        return;
    }
    if (!view->GetSelection().IsEmpty() && !ButtonDownOnHandles(view, point, design))
        return;
    if (m_nSelectDragMode == SELDRAG_NONE)
        ButtonDownOnObject(view, flags, design, point, alt);

    switch (m_nSelectDragMode) {
    case SELDRAG_PENDING_MOVE:
    case SELDRAG_MOVE:
        SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, ctrl));
        // m_rcMovingFrame is the frame in design units, and its distance from the selection's own
        // frame later gives the move. m_rcFrame, set by DrawFrameRect, is the same frame in pixels
        // and serves for erasing.
        m_rcMovingFrame = view->GetSelectionFrameRect();
        DrawFrameRect(view, m_rcMovingFrame);
        view->DrawSelectionOutline(TRUE);
        break;
    case SELDRAG_SCALE:
        // If scaling isn't allowed, the mode is kept but nothing is drawn. ScaleDrag and
        // FinishDrag repeat this test, so neither tries to erase a rectangle that was not drawn.
        if (view->CanScaleSelection()) {
            CRect r = ComputeScaleRect(view, point, FALSE, (flags & MK_SHIFT) != 0, nullptr);
            view->DrawSelectionOutline(TRUE);
            r.right += 1;
            r.bottom += 1;
            XorFocusRect(view, r);
            m_nDragFlags = flags;
        }
        break;
    case SELDRAG_ROTATE: {
        // This has to come before DrawRotationPolygon, because it fills the polygon that is drawn.
        const float angle = ComputeRotation(view, point, (flags & MK_SHIFT) != 0);
        view->DrawSelectionOutline(TRUE);
        DrawRotationPolygon(view);
        view->ShowAngleInStatusBar(angle);
        break;
    }
    case SELDRAG_PENDING_SLIDE:
    case SELDRAG_SLIDE: DrawSlideFeedback(view); break;
    case SELDRAG_DEFORM_RATE:
    case SELDRAG_ARC_ROTATION:
    case SELDRAG_TEXT_HEIGHT: DrawDeformFeedback(view); break;
    default:
        // A press on empty ground drops the selection, except with Ctrl, where it is kept while
        // the band is pulled.
        if (!ctrl && !view->GetSelection().IsEmpty()) {
            ClearViewSelection(view);
            view->Frame().OnSelectionChanged();
            if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
                view->Frame().SetStatusText(document->UpdateStatusText());
        }
        m_nSelectDragMode = SELDRAG_BAND;
        m_rcBand = CRect(point, point);
        m_rcBand.NormalizeRect();
        DrawBand(view);
        break;
    }
    CEmbTool::OnLButtonDown(view, flags, point);
    if (view->IsSnappingToGrid()) {
        // The first rectangle was drawn at the unsnapped press point. With the grid on, ScaleDrag
        // erases at m_ptSnapped, so that point has to start out with the same value.
        m_ptSnapped = point;
        m_ptSnappedDesign = design;
    }
}

// ---- button-up ----

void CSelectTool::ClickWithoutMove(IToolView* view, UINT flags, CPoint point) {
    // Of all clicks without movement, only a Ctrl click on something already selected changes the
    // selection here. The others just repaint, which also removes the feedback drawn at the press.
    if (!(m_nSelectDragMode == SELDRAG_PENDING_MOVE && (flags & MK_CONTROL))) {
        view->InvalidateSelection();
        return;
    }
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    CEmbObj* hit = document ? document->FindObjectAt(SelectToolDesign(view, point)) : nullptr;
    if (!hit)
        return;
    const BOOL alt = SelectToolAltDown();
    // An Alt click on a loose stitch object has already toggled a colour part at the press, so the
    // object must not be deselected as well.
    if (alt && view->IsSelected(hit) && SelectToolIsLooseStitch(hit)) {
        view->InvalidateSelection();
        return;
    }
    CRect before(0, 0, 0, 0);
    const BOOL hadBefore = view->GetSelectionDeviceRect(before);
    // With Alt a single member leaves the selection, provided the selection lies in that one
    // group. Otherwise the outermost group is deselected as a whole, however deeply the hit object
    // is nested.
    if (CGroupObject* group = hit->GetGroup()) {
        if (alt && view->SelectionInOneGroup(hit))
            view->RemoveFromSelection(hit);
        else
            group->GetRootGroup()->Deselect(document->GetDesignServices());
    } else {
        view->RemoveFromSelection(hit);
    }
    view->Frame().OnSelectionChanged();
    CRect after(0, 0, 0, 0);
    const BOOL hadAfter = view->GetSelectionDeviceRect(after);
    // The area to repaint covers the selection before and after the change. If one of the two has
    // no rectangle, the other is used alone, since a union with the zero default would prove
    // nothing.
    CRect both = hadBefore ? before : after;
    if (hadBefore && hadAfter)
        both.UnionRect(before, after);
    if (hadBefore || hadAfter)
        view->InvalidateViewRect(FALSE, &both);
}

void CSelectTool::FinishImageDrag(IToolView* view) {
    if (m_nSelectDragMode == SELDRAG_MOVE) {
        XorFocusRect(view, m_rcFrame);
        const CRect f = view->GetSelectionOutlineRect();
        const CRect& m = m_rcMovingFrame;
        // Half the difference of the edge sums is the distance between the centres. With a frame
        // from 100 to 200 moved to 130 to 230 this is (360 - 300) / 2 = 30. Both frames have the
        // same size, so the division leaves no remainder.
        const int dx = (m.left + m.right - f.left - f.right) / 2;
        const int dy = (m.top + m.bottom - f.top - f.bottom) / 2;
        view->MoveBackgroundImage(float(dx), float(dy));
        view->InvalidateViewRect(FALSE, nullptr);
    } else if (m_nSelectDragMode == SELDRAG_SCALE) {
        CRect r = ComputeScaleRect(view, m_ptLast, FALSE, (m_nDragFlags & MK_SHIFT) != 0, nullptr);
        r.right += 1;
        r.bottom += 1;
        XorFocusRect(view, r);
        CPoint limited;
        // The rectangle is computed again in design units for the actual scaling. The limited
        // point is the drag point after the proportion and minimum size were applied, so the
        // factors from GetDragScale belong to this rectangle and not to the raw pointer.
        const CRect target = ComputeScaleRect(view, SelectToolDesign(view, m_ptLast), TRUE,
                                              (m_nDragFlags & MK_SHIFT) != 0, &limited);
        CPoint fixed;
        float sx = 1.0f, sy = 1.0f;
        view->GetDragScale(m_nSelectHandle, limited.x, limited.y, target.left, target.top, target.right,
                           target.bottom, fixed, sx, sy, (m_nDragFlags & MK_SHIFT) != 0);
        view->ScaleBackgroundImage(float(fixed.x), float(fixed.y), sx, sy);
        view->InvalidateViewRect(FALSE, nullptr);
    }
}

// Turns a pointer movement into a change of the offset along the path, as a share of the outline's
// length. The movement is projected on the path's direction at the current position. For a
// direction of 0 degrees, a movement of (30, 40) and a length of 600 the result is 30 / 600 =
// 0.05; the sideways 40 has no effect.
float CSelectTool::SlideIncrement(IToolView* view, CPoint from, CPoint to) const {
    CEmbPath* path = m_pSlideText ? m_pSlideText->GetPath() : nullptr;
    if (!path)
        return 0.0f;
    const int length = path->GetOutlineLength();
    // A path without length would lead to a division by zero; the text then stays where it is.
    if (length == 0)
        return 0.0f;
    const double g = path->GetOutlineAngle(m_pSlideText->GetPathParam(m_fSlideOffset)) * 3.14159265358979323846 / 180.0;
    const CPoint a = SelectToolDesign(view, from);
    const CPoint b = SelectToolDesign(view, to);
    return float((std::cos(g) * (b.x - a.x) + std::sin(g) * (b.y - a.y)) / length);
}

// Erases the last feedback and applies the drag to the real selection. The erasing comes first in
// the drag cases, as it needs the state with which the feedback was drawn.
void CSelectTool::FinishDrag(IToolView* view, UINT flags, CPoint point) {
    CRect before(0, 0, 0, 0);
    // The cases that use this have to fill the before rectangle ahead of their change; the after
    // rectangle is read here. Both areas are repainted, as the objects leave one and appear in the
    // other.
    const auto invalidateBeforeAndAfter = [&] {
        CRect after(0, 0, 0, 0);
        const BOOL hadAfter = view->GetSelectionDeviceRect(after);
        CRect both = before;
        if (hadAfter)
            both.UnionRect(before, after);
        view->InvalidateViewRect(TRUE, &both);
    };
    switch (m_nSelectDragMode) {
    case SELDRAG_MOVE: {
        XorFocusRect(view, m_rcFrame);
        const CRect f = view->GetSelectionFrameRect();
        const CRect& m = m_rcMovingFrame;
        const int dx = (m.left + m.right - f.left - f.right) / 2;
        const int dy = (m.top + m.bottom - f.top - f.bottom) / 2;
        // The Ctrl state at the release decides between copying and moving, so the user can still
        // change it during the drag.
        if (flags & MK_CONTROL)
            view->CopySelectionBy(dx, dy);
        else
            view->MoveSelectionBy(dx, dy);
        view->InvalidateViewRect(TRUE, nullptr);
        break;
    }
    case SELDRAG_SCALE: {
        if (!view->CanScaleSelection())
            break;
        const BOOL shift = (m_nDragFlags & MK_SHIFT) != 0;
        const BOOL snap = view->IsSnappingToGrid();
        // Has to be the point at which ScaleDrag drew the last rectangle, which is the snapped one
        // with the grid on. The same goes for Shift, which comes from the last move and not from
        // the release.
        const CPoint at = snap ? m_ptSnapped : m_ptLast;
        CRect r = ComputeScaleRect(view, at, FALSE, shift, nullptr);
        r.right += 1;
        r.bottom += 1;
        XorFocusRect(view, r);
        CPoint limited;
        // The target is computed from the design point and not converted back from the drawn
        // pixels, so the result does not depend on pixel rounding.
        const CRect target = ComputeScaleRect(view, snap ? m_ptSnappedDesign : SelectToolDesign(view, m_ptLast),
                                              TRUE, shift, &limited);
        CPoint fixed;
        float sx = 1.0f, sy = 1.0f;
        view->GetDragScale(m_nSelectHandle, limited.x, limited.y, target.left, target.top, target.right,
                           target.bottom, fixed, sx, sy, shift);
        view->GetSelectionDeviceRect(before);
        view->ScaleSelectionToRect(target.left, target.top, target.right, target.bottom, fixed.x, fixed.y, sx, sy,
                                   m_nSelectHandle, (m_nDragFlags & MK_CONTROL) != 0);
        invalidateBeforeAndAfter();
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;) {
            CObject* object = view->GetSelection().GetNext(pos);
            if (auto* path = dynamic_cast<CEmbPath*>(object))
                path->ClearMovedMark(TRUE);
            else if (auto* pathText = dynamic_cast<CEmbAText*>(object); pathText && pathText->GetPath())
                pathText->GetPath()->ClearMovedMark(TRUE);
        }
        view->Frame().UpdateRibbonContext();
        view->Frame().RefreshPanes(4);
        break;
    }
    case SELDRAG_ROTATE: {
        DrawRotationPolygon(view);
        CPoint centre;
        float angle = 0.0f;
        const CPoint d = SelectToolDesign(view, point);
        // The angle is taken again from the release point, while the line above erased the polygon
        // stored at the last move.
        view->GetHandleAnchor(m_nSelectHandle, d.x, d.y, centre, angle, (flags & MK_SHIFT) != 0);
        view->GetSelectionDeviceRect(before);
        view->RotateSelection(centre.x, centre.y, angle);
        invalidateBeforeAndAfter();
        break;
    }
    case SELDRAG_SLIDE: {
        // The old marker is erased before the offset takes in the last stretch, from m_ptLast to
        // the release point. The text then receives the whole offset since the press.
        DrawSlideFeedback(view);
        m_fSlideOffset += SlideIncrement(view, m_ptLast, point);
        view->GetSelectionDeviceRect(before);
        view->MoveTextAlongPath(m_fSlideOffset);
        invalidateBeforeAndAfter();
        break;
    }
    case SELDRAG_DEFORM_RATE:
    case SELDRAG_ARC_ROTATION:
    case SELDRAG_TEXT_HEIGHT: {
        DrawDeformFeedback(view);
        // The final value is computed from the selected text itself; the dragged copy is dropped
        // in OnLButtonUp.
        auto* text = dynamic_cast<CEmbDText*>(SelectToolOnlySelected(view));
        if (!text)
            break;
        const CPoint d = SelectToolDesign(view, point);
        if (m_nSelectDragMode == SELDRAG_DEFORM_RATE) {
            float rate = 0.0f;
            text->GetRateFromPoint(float(d.x), float(d.y), &rate);
            m_bRateDrag = FALSE;
            view->SetSelectionDeformRate(rate);
        } else if (m_nSelectDragMode == SELDRAG_ARC_ROTATION) {
            float angle = 0.0f;
            text->GetArcRotationFromPoint(float(d.x), float(d.y), &angle);
            view->SetSelectionDeformArcRotation(angle);
        } else {
            float height = 0.0f;
            text->GetArcLetterHeightFromPoint(float(d.x), float(d.y), &height);
            view->SetSelectionTextHeight(height);
            view->Frame().UpdateRibbonContext();
        }
        view->InvalidateViewRect(TRUE, nullptr);
        break;
    }
    default: break;
    }
}

void CSelectTool::OnLButtonUp(IToolView* view, UINT flags, CPoint point) {
    HideRulerMarks(view);
    if (view->IsBackgroundImageShown()) {
        FinishImageDrag(view);
    } else if (m_ptLast == m_ptStart) {
        ClickWithoutMove(view, flags, point);
    } else if (m_nSelectDragMode == SELDRAG_BAND) {
        DrawBand(view);
        view->SelectObjectsInRect(m_rcBand);
        view->InvalidateSelection();
        if (!view->GetSelection().IsEmpty())
            view->Frame().OnSelectionChanged();
    } else {
        FinishDrag(view, flags, point);
    }
    // The drag state is cleared after the finishing methods, which still read it. From here on
    // OnMouseMove treats movements as idle ones again.
    m_pDeformCopy.reset();
    m_bRateDrag = FALSE;
    m_pSlideText = nullptr;
    m_nSelectDragMode = SELDRAG_NONE;
    CEmbTool::OnLButtonUp(view, flags, point);
}

// ---- mouse moves ----

void CSelectTool::IdleMouseMove(IToolView* view, UINT flags, CPoint point) {
    // Shows through the cursor what a press would do, in the order in which ButtonDownOnHandles
    // tests: letter, deformation handles, path text body, general handles. m_ptLast is kept up to
    // date on all ways out, because OnMouseMove returns directly after this call.
    view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    if (view->IsBackgroundImageShown()) {
        SelectToolSetCursor(view->GetHandleCursor(view->HitTestHandles(point), FALSE));
        m_ptLast = point;
        return;
    }
    CEmbObj* only = SelectToolOnlySelected(view);
    const CPoint design = SelectToolDesign(view, point);
    if (auto* text = dynamic_cast<CEmbText*>(only); text && text->HitTestLetter(point) >= 0) {
        SelectToolSetCursor(::LoadCursor(nullptr, IDC_ARROW));
        m_ptLast = point;
        return;
    }
    if (auto* deformed = dynamic_cast<CEmbDText*>(only)) {
        int vertical = 0;
        UINT cursor = 0;
        if (deformed->HitTestRateHandle(*view, design, &vertical))
            cursor = vertical ? 4136 : 4135;
        else if (deformed->HitTestArcRotationHandle(*view, design))
            cursor = 4142;
        else if (deformed->HitTestArcHeightHandle(*view, design))
            cursor = 4135;
        if (cursor) {
            SelectToolSetCursor(IToolView::LoadHandleCursor(cursor));
            m_ptLast = point;
            return;
        }
    }
    if (dynamic_cast<CEmbAText*>(only) && view->HitTestHandles(point) == 1) {
        SelectToolSetCursor(IToolView::LoadHandleCursor(4142));
        m_ptLast = point;
        return;
    }
    // The handle is stored and not just used, because OnKeyDown and OnKeyUp need it to change the
    // cursor while the mouse rests.
    m_nSelectHandle = view->HitTestHandles(point);
    SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, (flags & MK_CONTROL) != 0));
    m_ptLast = point;
}

// Works from the unmoved selection and the whole distance since the press, not from the previous
// step, so rounding does not add up over a long drag. Movement made while the drag was still
// pending is included for the same reason.
void CSelectTool::MoveDrag(IToolView* view, UINT flags, CPoint point) {
    const BOOL image = view->IsBackgroundImageShown();
    const BOOL ctrl = (flags & MK_CONTROL) != 0;
    if (!image)
        SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, ctrl));
    m_rcMovingFrame = image ? view->GetSelectionOutlineRect() : view->GetSelectionFrameRect();
    CRect device = m_rcMovingFrame;
    view->LogicalToDeviceRect(device);
    SelectToolInflateSmall(device);
    XorFocusRect(view, m_rcFrame);

    // Two offsets are kept side by side: pixels for the feedback and design units for the final
    // move. Whatever restricts one has to restrict the other, or the objects would land beside the
    // drawn frame.
    CPoint deviceOffset(point.x - m_ptStart.x, point.y - m_ptStart.y);
    const CPoint d0 = SelectToolDesign(view, m_ptStart);
    const CPoint d1 = SelectToolDesign(view, point);
    CPoint designOffset(d1.x - d0.x, d1.y - d0.y);
    if (!image && (flags & MK_SHIFT)) {
        // Shift keeps the larger direction. An offset of (30, 12) becomes (30, 0); on a tie, such
        // as (5, 5), the movement is vertical.
        if (std::abs(deviceOffset.x) <= std::abs(deviceOffset.y))
            deviceOffset.x = designOffset.x = 0;
        else
            deviceOffset.y = designOffset.y = 0;
    }
    if (!image && view->IsSnappingToGrid()) {
        CPoint tlDesign, brDesign;
        // Both corners are tried on the grid, and the differences below are the extra pixels the
        // grid would add to each. With tlx = 3 and brx = -5 the left edge is used and the frame
        // goes 3 pixels further; with -4 and 2 it is the right edge and 2 pixels.
        const CPoint tl = SnapToGrid(view, device.TopLeft(), deviceOffset, &tlDesign);
        const CPoint br = SnapToGrid(view, device.BottomRight(), deviceOffset, &brDesign);
        const CPoint tlMoved(device.left + deviceOffset.x, device.top + deviceOffset.y);
        const CPoint brMoved(device.right + deviceOffset.x, device.bottom + deviceOffset.y);
        const int tlx = tl.x - tlMoved.x, tly = tl.y - tlMoved.y;
        const int brx = br.x - brMoved.x, bry = br.y - brMoved.y;
        // Each axis follows the corner that the grid pulls further (signed), the bottom-right on a tie.
        if (tlx > brx) {
            m_ptSnapped.x = m_ptStart.x + deviceOffset.x + tlx;
            // The design offset is measured from the unmoved edge to the snapped design
            // coordinate, which puts this edge on the grid point itself instead of a pixel near
            // it.
            designOffset.x = tlDesign.x - m_rcMovingFrame.left;
        } else {
            m_ptSnapped.x = m_ptStart.x + deviceOffset.x + brx;
            designOffset.x = brDesign.x - m_rcMovingFrame.right;
        }
        if (tly > bry) {
            m_ptSnapped.y = m_ptStart.y + deviceOffset.y + tly;
            designOffset.y = tlDesign.y - m_rcMovingFrame.top;
        } else {
            m_ptSnapped.y = m_ptStart.y + deviceOffset.y + bry;
            designOffset.y = brDesign.y - m_rcMovingFrame.bottom;
        }
        deviceOffset = CPoint(m_ptSnapped.x - m_ptStart.x, m_ptSnapped.y - m_ptStart.y);
    }
    CRect moved = device;
    moved.OffsetRect(deviceOffset.x, deviceOffset.y);
    view->Frame().UpdateRulerCursor(moved.left, moved.top, 0);
    view->Frame().UpdateRulerCursor(moved.right, moved.bottom, 1);
    moved.right += 1;
    moved.bottom += 1;
    if (!image)
        view->DrawMovedSelectionOutline(deviceOffset.x, deviceOffset.y);
    XorFocusRect(view, moved);
    // Stored after the enlargement by a pixel, since the next erasing call needs exactly what was
    // drawn.
    m_rcFrame = moved;
    // The frame was reset to the selection's place at the start of this method, so the total
    // offset is applied once. FinishDrag reads the move from it.
    m_rcMovingFrame.OffsetRect(designOffset.x, designOffset.y);
}

void CSelectTool::ScaleDrag(IToolView* view, UINT flags, CPoint point) {
    const BOOL image = view->IsBackgroundImageShown();
    if (image) {
        // The old rectangle is recomputed from the previous point and flags. It must be erased
        // before m_nDragFlags takes the new flags, because a change of Shift gives a different
        // rectangle.
        CRect old = ComputeScaleRect(view, m_ptLast, FALSE, (m_nDragFlags & MK_SHIFT) != 0, nullptr);
        old.right += 1;
        old.bottom += 1;
        XorFocusRect(view, old);
        m_nDragFlags = flags;
        CRect r = ComputeScaleRect(view, point, FALSE, (flags & MK_SHIFT) != 0, nullptr);
        view->Frame().UpdateRulerCursor(r.left, r.top, 0);
        view->Frame().UpdateRulerCursor(r.right, r.bottom, 1);
        r.right += 1;
        r.bottom += 1;
        XorFocusRect(view, r);
        view->ShowSizeInStatusBar(
            ComputeScaleRect(view, SelectToolDesign(view, point), TRUE, (flags & MK_SHIFT) != 0, nullptr));
        return;
    }
    SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, (flags & MK_CONTROL) != 0));
    if (!view->CanScaleSelection())
        return;
    const BOOL snap = view->IsSnappingToGrid();
    CRect old = ComputeScaleRect(view, snap ? m_ptSnapped : m_ptLast, FALSE, (m_nDragFlags & MK_SHIFT) != 0, nullptr);
    old.right += 1;
    old.bottom += 1;
    XorFocusRect(view, old);
    // The outline follows one message behind the rectangle: it is drawn for the previous point.
    const CPoint previousDesign = snap ? m_ptSnappedDesign : SelectToolDesign(view, m_ptLast);
    const UINT previousFlags = m_nDragFlags;
    if (snap) {
        // The snap starts from the press point plus the whole movement. Just the local copy of the
        // point is replaced afterwards; OnMouseMove still stores the raw position in m_ptLast.
        m_ptSnapped = SnapToGrid(view, m_ptStart, CPoint(point.x - m_ptStart.x, point.y - m_ptStart.y),
                                 &m_ptSnappedDesign);
        point = m_ptSnapped;
    }
    m_nDragFlags = flags;
    const BOOL shift = (flags & MK_SHIFT) != 0;
    CRect r = ComputeScaleRect(view, point, FALSE, shift, nullptr);
    view->Frame().UpdateRulerCursor(r.left, r.top, 0);
    view->Frame().UpdateRulerCursor(r.right, r.bottom, 1);
    r.right += 1;
    r.bottom += 1;
    XorFocusRect(view, r);
    view->ShowSizeInStatusBar(
        ComputeScaleRect(view, snap ? m_ptSnappedDesign : SelectToolDesign(view, point), TRUE, shift, nullptr));
    CPoint limited;
    const BOOL previousShift = (previousFlags & MK_SHIFT) != 0;
    const CRect target = ComputeScaleRect(view, previousDesign, TRUE, previousShift, &limited);
    CPoint fixed;
    float sx = 1.0f, sy = 1.0f;
    // Factors and fixed point come from the design rectangle. The fixed point alone is then
    // converted to pixels for drawing, as the factors have no unit.
    view->GetDragScale(m_nSelectHandle, limited.x, limited.y, target.left, target.top, target.right, target.bottom,
                       fixed, sx, sy, previousShift);
    view->LogicalToDevicePoint(fixed);
    view->DrawScaledSelectionOutline(sx, sy, fixed.x, fixed.y);
}

void CSelectTool::RotateDrag(IToolView* view, UINT flags, CPoint point) {
    SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, FALSE));
    // The first call erases the polygon still stored, ComputeRotation replaces it, and the second
    // call draws the new one.
    DrawRotationPolygon(view);
    const float angle = ComputeRotation(view, point, (flags & MK_SHIFT) != 0);
    DrawRotationPolygon(view);
    view->ShowAngleInStatusBar(angle);
    CPoint centre;
    float unused = 0.0f;
    const CPoint d = SelectToolDesign(view, point);
    // Asked a second time for the centre, which ComputeRotation does not hand out. The angle is
    // the same one and is ignored.
    view->GetHandleAnchor(m_nSelectHandle, d.x, d.y, centre, unused, (flags & MK_SHIFT) != 0);
    view->LogicalToDevicePoint(centre);
    view->DrawRotatedSelectionOutline(angle, centre.x, centre.y);
}

void CSelectTool::SlideDrag(IToolView* view, CPoint point) {
    DrawSlideFeedback(view);
    // The offset is summed up step by step because the path's direction can change along the way;
    // each step is projected on the direction at the position reached so far.
    m_fSlideOffset += SlideIncrement(view, m_ptLast, point);
    DrawSlideFeedback(view);
}

void CSelectTool::DeformDrag(IToolView* view, CPoint point) {
    // This method is the default case of OnMouseMove, so it makes sure that there is a copy to
    // work on.
    if (!m_pDeformCopy)
        return;
    DrawDeformFeedback(view);
    const CPoint d = SelectToolDesign(view, point);
    if (m_nSelectDragMode == SELDRAG_DEFORM_RATE) {
        float rate = 0.0f;
        m_pDeformCopy->GetRateFromPoint(float(d.x), float(d.y), &rate);
        m_pDeformCopy->SetDeformRate(rate);
    } else if (m_nSelectDragMode == SELDRAG_ARC_ROTATION) {
        float angle = 0.0f;
        m_pDeformCopy->GetArcRotationFromPoint(float(d.x), float(d.y), &angle);
        m_pDeformCopy->SetArcRotation(angle);
    } else {
        // The tallest letter gets the height, the others keep their proportion to it.
        float height = 0.0f;
        m_pDeformCopy->GetArcLetterHeightFromPoint(float(d.x), float(d.y), &height);
        CDWordArray letters;
        m_pDeformCopy->SelectAllPoints(letters);
        std::vector<float> heights;
        m_pDeformCopy->GetSelLetterHeights(letters, heights);
        float tallest = 0.0f;
        for (float h : heights)
            tallest = std::max(tallest, h);
        // Guards the division when there are no letters or no letter has a height. With local
        // heights of 10 and 8 and a dragged height of 15, the factor is 1.5 and the letters get 15
        // and 12.
        if (tallest > 0.0f) {
            const float factor = m_pDeformCopy->DesignToLocalLengthY(height) / tallest;
            for (float& h : heights)
                h *= factor;
            m_pDeformCopy->SetSelLetterHeight(letters, heights, TRUE);
        }
    }
    DrawDeformFeedback(view);
}

void CSelectTool::OnMouseMove(IToolView* view, UINT flags, CPoint point) {
    const int mode = m_nSelectDragMode;
    // Moving and scaling place the ruler cursors at the frame's corners, and the idle case sets
    // its own, so the pointer position is shown for the other modes.
    if (mode != SELDRAG_MOVE && mode != SELDRAG_SCALE && mode != SELDRAG_NONE)
        view->Frame().UpdateRulerCursor(point.x, point.y, 0);
    switch (mode) {
    case SELDRAG_NONE: IdleMouseMove(view, flags, point); return;
    case SELDRAG_BAND:
        DrawBand(view);
        m_rcBand = CRect(m_ptStart, point);
        m_rcBand.NormalizeRect();
        DrawBand(view);
        CEmbTool::OnMouseMove(view, flags, point);
        break;
    case SELDRAG_PENDING_MOVE:
        // Windows can send a mouse move without any movement, so the point is compared as well as
        // the time.
        if (point != m_ptLast && GetTickCount() - m_dwTick > kSelectDragGateMs) {
            m_nSelectDragMode = SELDRAG_MOVE;
            MoveDrag(view, flags, point);
        }
        break;
    case SELDRAG_MOVE: MoveDrag(view, flags, point); break;
    case SELDRAG_SCALE: ScaleDrag(view, flags, point); break;
    case SELDRAG_ROTATE: RotateDrag(view, flags, point); break;
    case SELDRAG_PENDING_SLIDE:
        if (GetTickCount() - m_dwTick > kSelectDragGateMs) {
            m_nSelectDragMode = SELDRAG_SLIDE;
            SlideDrag(view, point);
        }
        break;
    case SELDRAG_SLIDE: SlideDrag(view, point); break;
    default: DeformDrag(view, point); break;
    }
    // Comes after the handlers, because they use the previous point to erase their feedback or to
    // measure the step.
    m_ptLast = point;
}

// ---- the right button and the context menu ----

void CSelectTool::OnRButtonDown(IToolView* view, UINT flags, CPoint point) {
    const CPoint design = SelectToolDesign(view, point);
    if (view->ViewWindow().GetSafeHwnd())
        view->ViewWindow().SetFocus();
    m_nSelectDragMode = SELDRAG_NONE;
    if (view->IsBackgroundImageShown()) {
        m_nSelectHandle = view->HitTestHandles(point);
        if (m_nSelectHandle == 0) {
            view->ClearSelection();
            view->InvalidateViewRect(FALSE, nullptr);
            if (CHoopdeskDoc* document = view->GetHoopdeskDoc())
                view->Frame().SetStatusText(document->UpdateStatusText());
        }
        return;
    }
    if (!view->GetSelection().IsEmpty()) {
        m_nSelectHandle = view->HitTestHandles(point);
        // A right press on the selection keeps it as it is, so the context menu applies to all
        // selected objects.
        if (m_nSelectHandle != 0)
            return;
    }
    CHoopdeskDoc* document = view->GetHoopdeskDoc();
    CEmbObj* hit = document ? document->FindObjectAt(design) : nullptr;
    if (!(flags & MK_CONTROL))
        ClearViewSelection(view);
    // A press on empty ground ends here with the selection cleared, or kept with Ctrl. The rest
    // follows the group rules of the left button, but selects no single colour parts.
    if (!hit || view->IsSelected(hit))
        return;
    BOOL changed = FALSE;
    if (SelectToolAltDown()) {
        if (view->SelectionInOneGroup(hit)) {
            view->AddToSelection(hit, FALSE);
            changed = TRUE;
        }
    } else if (!(view->SelectionSplitsGroup() && !view->SelectionInOneGroup(hit))) {
        view->SelectObjectOrGroup(hit);
        changed = TRUE;
    }
    if (changed) {
        view->InvalidateSelection();
        view->Frame().OnSelectionChanged();
    }
}

void CSelectTool::OnContextMenu(IToolView* view, CWnd*, CPoint screenPoint) {
    UINT menuId = 7210;
    std::vector<UINT> removals;
    if (view->IsBackgroundImageShown()) {
        menuId = 7215;
    } else if (view->GetSelection().IsEmpty()) {
        menuId = 7213;
    } else {
        SelectMenuClass s;
        // The flags below say which kinds occur in the selection, not how often, so the count is
        // passed on separately.
        s.count = int(view->GetSelection().GetCount());
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos;) {
            CObject* object = view->GetSelection().GetNext(pos);
            s.stitch |= dynamic_cast<CEmbOne*>(object) != nullptr;
            s.outline |= dynamic_cast<CEmbPath*>(object) != nullptr;
            s.punch |= dynamic_cast<CEmbPunch*>(object) != nullptr;
            s.text |= dynamic_cast<CEmbText*>(object) != nullptr;
            s.mText |= dynamic_cast<CEmbMText*>(object) != nullptr;
            s.aText |= dynamic_cast<CEmbAText*>(object) != nullptr;
            s.nText |= dynamic_cast<CEmbNText*>(object) != nullptr;
            s.sText |= dynamic_cast<CEmbSText*>(object) != nullptr;
            if (auto* path = dynamic_cast<CEmbPath*>(object))
                s.doughnut |= path->IsInDoughnut() != FALSE;
        }
        // True when groups are selected and none of them just in part.
        s.wholeGroups = !view->GetSelectedGroups().IsEmpty() && !view->SelectionSplitsGroup();
        removals = SelectMenuRemovals(s);
    }
    TrackContextMenu(view, menuId, removals, screenPoint);
}

// ---- keys ----

void CSelectTool::OnKeyDown(IToolView* view, UINT, UINT, UINT) {
    // The flag stops the cursor from being set again for the repeated messages of a held key.
    if (!m_bCtrlCursor && GetKeyState(VK_CONTROL) < 0 && !view->IsBackgroundImageShown()) {
        m_bCtrlCursor = TRUE;
        SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, TRUE));
    }
}

void CSelectTool::OnKeyUp(IToolView* view, UINT, UINT, UINT) {
    // If another key was released while Ctrl is still down, the Ctrl cursor has to stay.
    if (m_bCtrlCursor && GetKeyState(VK_CONTROL) < 0)
        return;
    m_bCtrlCursor = FALSE;
    SelectToolSetCursor(view->GetHandleCursor(m_nSelectHandle, FALSE));
}

// ---- scale rectangle and rotation ----

CRect CSelectTool::ScaleRectFor(const CRect& r, int handle, CPoint p, int mx, int my, BOOL symmetric, CPoint* limited) {
    // Works in whatever units the caller passes, pixels or design units, as long as rectangle,
    // point and minimum sizes agree. The handles run clockwise: 2 is top left, 3 top, 4 top right,
    // 5 right, 6 bottom right, 7 bottom, 8 bottom left and 9 left. Edges may cross during the
    // calculation, which means a flipped rectangle.
    const int W = r.Width(), H = r.Height();
    int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    const int cx2 = r.left + r.right, cy2 = r.top + r.bottom; // twice the centre
    const bool corner = handle == 2 || handle == 4 || handle == 6 || handle == 8;
    // Both sizes are divisors below. A corner drag on a frame without width or height therefore
    // leaves the frame and the point unchanged.
    if (corner && W != 0 && H != 0) {
        // The minimum of the longer side follows the whole part of the proportion. For 250 by 100
        // and my = 24, mx becomes 2 * 24 = 48.
        if (W >= H)
            mx = SelectToolTrunc(std::fabs(double(W) / H)) * my;
        else
            my = SelectToolTrunc(std::fabs(double(H) / W)) * mx;
        const bool left = handle == 2 || handle == 8, top = handle == 2 || handle == 4;
        const double sx = left ? double(r.right - p.x) / W : double(p.x - r.left) / W;
        const double sy = top ? double(r.bottom - p.y) / H : double(p.y - r.top) / H;
        int x = 0, y = 0;
        // The factor nearer to zero rules both axes, which keeps the proportion. For a frame from
        // (0, 0) to (200, 100), handle 6 and the point (400, 150), the factors are 2 and 1.5, so y
        // is 150 and x is 300. A negative factor means that the pointer has passed the fixed edge.
        if (std::fabs(sy) <= std::fabs(sx)) {
            y = p.y;
            const int w = SelectToolTrunc(W * sy);
            x = left ? r.right - w : r.left + w;
        } else {
            x = p.x;
            const int h = SelectToolTrunc(H * sx);
            y = top ? r.bottom - h : r.top + h;
        }
        (left ? l : rt) = x;
        (top ? t : b) = y;
        // The opposite edges move by the same amount in the other direction, so the centre stays
        // in place.
        if (symmetric) {
            if (left)
                rt = r.right - (x - r.left);
            else
                l = r.left - (x - r.right);
            if (top)
                b = r.bottom - (y - r.top);
            else
                t = r.top - (y - r.bottom);
        }
        // The minimum size, in the direction of the drag (about the centre when symmetric).
        const auto signOf = [](int v) { return v < 0 ? -1 : 1; };
        const auto force = [&](bool vertical) {
            // The references stand for the four edges, chosen by axis and handle, so writing to
            // them changes l, t, rt and b directly.
            int& moving = vertical ? (top ? t : b) : (left ? l : rt);
            int& fixedEdge = vertical ? (top ? b : t) : (left ? rt : l);
            int& otherMoving = vertical ? (left ? l : rt) : (top ? t : b);
            int& otherFixed = vertical ? (left ? rt : l) : (top ? b : t);
            const bool firstNear = vertical ? top : left; // the moving edge is the smaller coordinate
            const bool otherNear = vertical ? left : top;
            const int need = vertical ? my : mx;
            const int base = vertical ? H : W, otherBase = vertical ? W : H;
            const int size = firstNear ? fixedEdge - moving : moving - fixedEdge;
            const int otherSize = otherNear ? otherFixed - otherMoving : otherMoving - otherFixed;
            if (std::abs(size) >= need)
                return;
            // The sign keeps a flipped rectangle on its flipped side. The other axis is set from
            // the original proportion: for 200 by 100 and a height forced to 24, the width becomes
            // 200 * 24 / 100 = 48.
            const int forced = signOf(size) * need;
            const int otherForced = signOf(otherSize) * SelectToolTrunc(std::fabs(double(otherBase) * need / base));
            if (symmetric) {
                const int c = (vertical ? cy2 : cx2) / 2, oc = (vertical ? cx2 : cy2) / 2;
                moving = firstNear ? c - forced / 2 : c + forced / 2;
                fixedEdge = firstNear ? c + forced / 2 : c - forced / 2;
                otherMoving = otherNear ? oc - otherForced / 2 : oc + otherForced / 2;
                otherFixed = otherNear ? oc + otherForced / 2 : oc - otherForced / 2;
            } else {
                moving = firstNear ? fixedEdge - forced : fixedEdge + forced;
                otherMoving = otherNear ? otherFixed - otherForced : otherFixed + otherForced;
            }
        };
        // The width is tested after the height has been forced and may change both again. For 100
        // by 250 with minimums 24 and 48, a forced height of 48 gives a width of 19; the second
        // call then makes it 24 by 60.
        force(true);
        force(false);
        p = CPoint(left ? l : rt, top ? t : b);
    } else if (!corner) {
        const bool vertical = handle == 3 || handle == 7;
        const bool near = handle == 3 || handle == 9; // the moving edge has the smaller coordinate
        int& moving = vertical ? (near ? t : b) : (near ? l : rt);
        int& opposite = vertical ? (near ? b : t) : (near ? rt : l);
        const int m = vertical ? my : mx;
        const int c2 = vertical ? cy2 : cx2;
        moving = vertical ? p.y : p.x;
        if (symmetric)
            opposite = c2 - moving;
        // Distance from the moving edge towards the opposite one, positive on the unflipped side.
        const int dist = near ? opposite - moving : moving - opposite;
        // Too small a distance is widened to the minimum on the side where the pointer is. With a
        // minimum of 24, a left edge dragged and the right one at 100, a pointer at 90 gives 76,
        // and one at 105, past the right edge, gives 124.
        if (dist >= 0 && dist < m) {
            if (symmetric) {
                moving = near ? (c2 - m) / 2 : (c2 + m) / 2;
                opposite = c2 - moving;
            } else {
                moving = near ? opposite - m : opposite + m;
            }
        } else if (dist < 0 && dist > -m) {
            if (symmetric) {
                moving = near ? (c2 + m) / 2 : (c2 - m) / 2;
                opposite = c2 - moving;
            } else {
                moving = near ? opposite + m : opposite - m;
            }
        }
        if (vertical)
            p.y = moving;
        else
            p.x = moving;
    }
    CRect out(l, t, rt, b);
    // Edges that crossed are put in order just here, since the code above needs to know which one
    // is moving. The limited point is not affected and stays on the dragged edge or corner.
    out.NormalizeRect();
    SelectToolInflateSmall(out);
    if (limited)
        *limited = p;
    return out;
}

// The point has to be in the units that inDesign names: design units for TRUE, pixels for FALSE.
// The pixel form is for drawing and erasing, the design form for the result and the size display.
CRect CSelectTool::ComputeScaleRect(IToolView* view, CPoint point, BOOL inDesign, BOOL symmetric,
                                    CPoint* limited) const {
    CRect r = view->GetSelectionFrameRect();
    const int side = view->GetSelectionMaxLineWidth() + 20;
    int mx = side, my = side;
    if (!inDesign) {
        // The minimum size is converted through a square at the frame's corner. This has to happen
        // before r itself is converted, because the square is built from its design coordinates.
        CRect square(r.left, r.top, r.left + side, r.top + side);
        view->LogicalToDeviceRect(square);
        mx = square.Width();
        my = square.Height();
        view->LogicalToDeviceRect(r);
    }
    return ScaleRectFor(r, m_nSelectHandle, point, mx, my, symmetric, limited);
}

// Fills m_RotationPolygon with the turned frame in pixels and returns the angle in degrees. It
// starts from the unturned outline on each call, so errors don't build up. An old polygon on the
// screen must be erased before the call, since its points are overwritten.
float CSelectTool::ComputeRotation(IToolView* view, CPoint point, BOOL shift) {
    CRect r = view->GetSelectionOutlineRect();
    view->LogicalToDeviceRect(r);
    SelectToolInflateSmall(r);
    m_RotationPolygon = {CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.right, r.bottom),
                         CPoint(r.left, r.bottom)};
    const CPoint d = SelectToolDesign(view, point);
    CPoint centre;
    float angle = 0.0f;
    view->GetHandleAnchor(m_nSelectHandle, d.x, d.y, centre, angle, shift);
    view->LogicalToDevicePoint(centre);
    const double a = angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (CPoint& q : m_RotationPolygon) {
        const double x = q.x - centre.x, y = q.y - centre.y;
        // Rounds to the nearest pixel, so that the corners aren't all pulled towards zero. At 90
        // degrees a corner 10 to the right of the centre, x = 10 and y = 0, lands at centre.y +
        // 10.
        q = CPoint(int(std::lround(centre.x + x * c - y * s)), int(std::lround(centre.y + x * s + y * c)));
    }
    return angle;
}
