// The selection frame: the selection's rectangles in design units, the handle hit tests and
// cursors of the selection and of the current stamp, the painting of the handles, group frames
// and point markers after the design, and the status-bar texts of sizes, angles and distances.
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Units.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/Sew.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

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

// Only ever enlarges the rectangle; without corners it stays as it is.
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
    // The first rectangle replaces the zero start instead of being united with it. Otherwise an
    // object reaching from 500 to 700 would get a frame starting at 0. An empty list returns the
    // zero rectangle.
    bool first = true;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        HandlesUnite(total, each(static_cast<CEmbObj*>(selection.GetNext(pos))), first);
        first = false;
    }
    return total;
}

// A shown image takes the place of the selection here and in the two methods below. The shape
// rectangles decide in HitTestHandles and DrawSelectionHandles whether a direction is too thin for
// sizing handles.
CRect CHoopdeskView::GetSelectionOutlineRect() const {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    return HandlesSelectionUnion(m_SelectList, [](CEmbObj* object) { return *object->GetShapeRect(); });
}

// The rectangle on which the handles are drawn and hit; both sides must take it from here, or a
// click would miss the handle seen on the screen.
CRect CHoopdeskView::GetSelectionFrameRect() const {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    // GetTextFrameRect is not const, hence the cast.
    auto* self = const_cast<CHoopdeskView*>(this);
    return HandlesSelectionUnion(m_SelectList, [self](CEmbObj* object) {
        CRect rect;
        return self->GetTextFrameRect(object, &rect) ? rect : *object->GetBoundRect();
    });
}

// Differs from the frame rectangle in both sources: texts give their envelope, other objects their
// shape rectangle instead of the bound rectangle. GetTextEnvelopeRect updates a text's frame
// corners, so this const method can still change the selected texts.
CRect CHoopdeskView::GetSelectionRotationRect() const {
    if (m_Image.IsShown())
        return m_Image.GetPlacedRect();
    auto* self = const_cast<CHoopdeskView*>(this);
    return HandlesSelectionUnion(m_SelectList, [self](CEmbObj* object) {
        CRect rect;
        return self->GetTextEnvelopeRect(object, &rect) ? rect : *object->GetShapeRect();
    });
}

// Takes framed texts other than CEmbAText and CEmbDText, with their frame corners as they stand.
// The result is written only when TRUE is returned, so callers must not read it otherwise.
BOOL CHoopdeskView::GetTextFrameRect(CEmbObj* object, CRect* rect) {
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || dynamic_cast<CEmbAText*>(object) || dynamic_cast<CEmbDText*>(object) || !text->IsFrame())
        return FALSE;
    CRect frame = *text->GetBoundRect();
    HandlesUniteCorners(frame, text->m_FrameCorners);
    *rect = frame;
    return TRUE;
}

// Unlike GetTextFrameRect this also takes a CEmbDText, unless its deformation is of an arc kind,
// and it asks for the frame mode.
BOOL CHoopdeskView::GetTextEnvelopeRect(CEmbObj* object, CRect* rect) {
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || dynamic_cast<CEmbAText*>(object) || !text->IsFrame() || !text->GetFrameMode())
        return FALSE;
    if (auto* deformed = dynamic_cast<CEmbDText*>(object); deformed && CEmbDText::IsArcKind(deformed->GetDeformKind()))
        return FALSE;
    // The corners must be brought up to date before the union below reads them.
    text->UpdateFrameCorners();
    CRect frame = *text->GetBoundRect();
    HandlesUniteCorners(frame, text->m_FrameCorners);
    *rect = frame;
    return TRUE;
}

CRect CHoopdeskView::GetAllObjectsBoundRect() const {
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    return document ? HandlesSelectionUnion(document->m_ObjList, [](CEmbObj* object) { return *object->GetBoundRect(); })
                    : CRect(0, 0, 0, 0);
}

// ---- what the selection holds ----

int CHoopdeskView::GetSelectionMaxLineWidth() const {
    int widest = 0;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        CObject* object = m_SelectList.GetNext(pos);
        // Stays 0 for line kinds without a width of their own, so such objects do not widen the
        // result.
        int width = 0;
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            if (!path->GetLineSew())
                continue;
            const CPathAttributes& attr = path->GetSewing().m_Attr;
            switch (path->GetLineKind()) {
            case LINE_ZIGZAG: width = attr.GetInt(PathAttr::LineZigzagWidth); break;
            case LINE_MOTIF: width = attr.GetInt(PathAttr::LineMotifHeight); break;
            case LINE_EV: width = attr.GetInt(PathAttr::LineEVStroke); break;
            default: break;
            }
        } else if (auto* text = dynamic_cast<CEmbAText*>(object)) {
            int kind = 0;
            // A text without letters, or one for which GetAllLineKind reports no kind, is passed
            // over.
            if (text->GetLetterCount() == 0 || !text->GetAllLineKind(&kind))
                continue;
            switch (kind) {
            case LINE_ZIGZAG: text->GetAllLineZigzagWidth(&width); break;
            case LINE_MOTIF: text->GetAllLineMotifHeight(&width); break;
            case LINE_EV: text->GetAllLineEVStroke(&width); break;
            default: break;
            }
        }
        widest = std::max(widest, width);
    }
    return widest;
}

// With all set, the first object of another class decides for FALSE; otherwise the first CEmbOne
// decides for TRUE. An empty selection runs through the loop and returns the argument itself: TRUE
// for all, FALSE for any.
BOOL CHoopdeskView::SelectionHasStitchObjects(BOOL all) const {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        const bool stitches = dynamic_cast<CEmbOne*>(m_SelectList.GetNext(pos)) != nullptr;
        if (stitches && !all)
            return TRUE;
        if (!stitches && all)
            return FALSE;
    }
    return all;
}

BOOL CHoopdeskView::SelectionHasStitchObjects() const {
    return SelectionHasStitchObjects(FALSE);
}

// Only a CEmbOne can object to scaling, and a single one that is not scalable blocks the whole
// selection. An empty selection is not scalable.
BOOL CHoopdeskView::CanScaleSelection() const {
    if (m_SelectList.IsEmpty())
        return FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* stitches = dynamic_cast<CEmbOne*>(m_SelectList.GetNext(pos)); stitches && !stitches->GetScalable())
            return FALSE;
    return TRUE;
}

BOOL CHoopdeskView::IsSelectionRotatable() const {
    if (m_Image.IsShown())
        return FALSE;
    // A CEmbAText blocks rotation only when it is selected alone; together with other objects it
    // does not.
    return !(m_SelectList.GetCount() == 1 && dynamic_cast<CEmbAText*>(m_SelectList.GetHead()));
}

// Always writes stitch, so callers can read it after the call. A selection without stitch objects,
// even an empty one, gives TRUE, where CanScaleSelection alone would refuse the empty one.
BOOL CHoopdeskView::CanScaleStitchSelection(BOOL& stitch) const {
    stitch = SelectionHasStitchObjects(FALSE);
    return stitch ? CanScaleSelection() : TRUE;
}

// ---- hit tests ----

namespace {

// The 8 by 8 pixel square of a handle, left and top edges in, right and bottom out.
bool HandlesHit(const CPoint& point, int x, int y) {
    return point.x >= x - 4 && point.x < x + 4 && point.y >= y - 4 && point.y < y + 4;
}

} // namespace

// Returns 0 for a miss, 1 for a move, 2 to 9 for the sizing handles clockwise from the top left
// corner, and 10 for rotation. The squares are tested before the body, so a handle lying over the
// object's stitches still sizes it. GetHandleCursorId uses the same codes.
int CHoopdeskView::HitTestHandles(CPoint point) {
    if (m_SelectList.IsEmpty() && !m_Image.IsShown())
        return 0;
    const BOOL rotatable = IsSelectionRotatable();
    CRect frame = GetSelectionFrameRect();
    const CRect outline = GetSelectionOutlineRect();
    // Thinness is measured in design units on the outline, before the frame is turned into pixels:
    // a height of 8 is thin, 9 is not. DrawSelectionHandles repeats this limit, and the two must
    // change together. For a flat horizontal line the left corners answer 9, the right corners 5,
    // and the top and bottom middles move it.
    const bool thinHeight = std::abs(outline.Height()) < 9;
    const bool thinWidth = std::abs(outline.Width()) < 9;
    LogicalToDeviceRect(frame);
    const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    const int cx = (l + r) / 2;
    const int cy = (t + b) / 2;
    // Thin directions have no sizing handles: their squares answer the side across or a move.
    if (HandlesHit(point, l, t))
        return thinHeight && thinWidth ? 1 : thinHeight ? 9 : thinWidth ? 3 : 2;
    if (HandlesHit(point, cx, t))
        return thinHeight ? 1 : 3;
    if (HandlesHit(point, r, t))
        return thinHeight ? 5 : thinWidth ? 3 : 4;
    if (HandlesHit(point, r, cy))
        return thinWidth ? 1 : 5;
    if (HandlesHit(point, r, b))
        return thinHeight ? 5 : thinWidth ? 7 : 6;
    if (HandlesHit(point, cx, b))
        return thinHeight ? 1 : 7;
    if (HandlesHit(point, l, b))
        return thinHeight ? 9 : thinWidth ? 7 : 8;
    if (HandlesHit(point, l, cy))
        return thinWidth ? 1 : 9;
    // The distance of 15 is in pixels and so the same at every zoom; DrawRotationHandle moves its
    // circle up by the same amount.
    if (rotatable && HandlesHit(point, cx, t - 15))
        return 10;
    // A shown image answers with its whole rectangle and does not reach the stitch test, which
    // looks at selected objects.
    if (m_Image.IsShown())
        return frame.PtInRect(point) ? 1 : 0;
    // The handles were compared in pixels, but the stitches are tested in design units, so the
    // point is converted only now.
    CPoint design = point;
    MapDeviceToLogical(design);
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (static_cast<CEmbObj*>(m_SelectList.GetNext(pos))->HitTestStitches(design, -1))
            return 1;
    return 0;
}

UINT CHoopdeskView::GetHandleCursorId(int code, BOOL ctrl) const {
    BOOL stitch = FALSE;
    const BOOL scalable = CanScaleStitchSelection(stitch);
    // Refusal comes first: a selection that cannot be scaled shows the no-entry cursor whether or
    // not Ctrl is held. Ctrl changes the sizing cursor only if stitch objects are selected.
    const auto sizing = [&](UINT stitchCursor, LPCTSTR system) -> UINT {
        // The system cursor names are small numbers dressed as pointers; the casts bring the
        // number back so that one return type serves all cases.
        if (!scalable)
            return UINT(reinterpret_cast<UINT_PTR>(IDC_NO));
        if (ctrl && stitch)
            return stitchCursor;
        return UINT(reinterpret_cast<UINT_PTR>(system));
    };
    switch (code) {
    case 0: return UINT(reinterpret_cast<UINT_PTR>(IDC_ARROW));
    case 1:
        // A negative key state means that the key is down: with Alt held, a move position shows
        // the plain arrow.
        if (GetKeyState(VK_MENU) < 0)
            return UINT(reinterpret_cast<UINT_PTR>(IDC_ARROW));
        return ctrl ? 8459 : 163;
    case 2:
    case 6: return sizing(4133, IDC_SIZENWSE);
    case 3:
    case 7: return sizing(4132, IDC_SIZENS);
    case 4:
    case 8: return sizing(4131, IDC_SIZENESW);
    case 5:
    case 9: return sizing(4134, IDC_SIZEWE);
    case 10: return 161;
    default: return 0;
    }
}

HCURSOR CHoopdeskView::GetHandleCursor(int code, BOOL ctrl) const {
    return LoadHandleCursor(GetHandleCursorId(code, ctrl));
}

int CHoopdeskView::HitTestStampHandles(CPoint point) {
    if (m_nCurStamp == -1)
        return 0;
    CPoint handles[9];
    m_CurStamp.GetHandlePoint(handles);
    // Translates the order in which the stamp delivers its points into the handle codes of
    // HitTestHandles; point 7 is the top middle, code 3.
    static constexpr int kCodes[8] = {2, 8, 6, 4, 9, 7, 5, 3};
    for (int i = 0; i < 8; ++i) {
        LogicalToDevicePoint(handles[i]);
        if (HandlesHit(point, handles[i].x, handles[i].y))
            return kCodes[i];
    }
    // The loop has turned points 0 to 7 into pixels by now. Point 8 is not converted, since it is
    // an offset taken from point 7: with (200,100) and an offset of (0,15) the rotation handle is
    // at (200,85).
    if (HandlesHit(point, handles[7].x - handles[8].x, handles[7].y - handles[8].y))
        return 10;
    CPoint design = point;
    MapDeviceToLogical(design);
    return m_CurStamp.Contains(design) ? 1 : 0;
}

UINT CHoopdeskView::GetStampHandleCursorId(int code) const {
    // Rounds the angle to steps of 45 degrees, of which four bring the sizing cursors round again.
    // At 90 degrees this is 113 / 45 = 2, so the top handle, which starts at 0, shows the
    // west-east cursor.
    int q = m_nCurStamp == -1 ? 0 : ((m_CurStamp.m_nAngle + 23) / 45) % 4;
    // A stamp turned backwards steps the other way round the cycle.
    q = (q + 4) % 4;
    // The order matters: each entry is the direction before it turned by 45 degrees, and the start
    // values below are positions in this list.
    static const LPCTSTR kCycle[4] = {IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENESW};
    int start = -1;
    switch (code) {
    case 0: return 4129;
    case 1: return 163;
    case 10: return 161;
    case 3:
    case 7: start = 0; break;
    case 2:
    case 6: start = 1; break;
    case 5:
    case 9: start = 2; break;
    case 4:
    case 8: start = 3; break;
    default: return 0;
    }
    return UINT(reinterpret_cast<UINT_PTR>(kCycle[(start + q) % 4]));
}

HCURSOR CHoopdeskView::GetStampHandleCursor(int code) const {
    return LoadHandleCursor(GetStampHandleCursorId(code));
}

// ---- painting after the design ----

void CHoopdeskView::DrawHandle(CDC* dc, CDC* clientDC, int x, int y, int style) {
    CPoint point(x, y);
    // One context maps the position to pixels and the other draws there, so handles keep their
    // size at every zoom. Style 1 gives a black square of 8 pixels with a white rim of 1, other
    // styles a white square with a black rim of 3. The larger square must be painted first, or it
    // would cover the inner one.
    dc->LPtoDP(&point);
    const int outer = style == 1 ? 5 : 7;
    clientDC->PatBlt(point.x - outer, point.y - outer, 2 * outer, 2 * outer, style == 1 ? WHITENESS : BLACKNESS);
    clientDC->PatBlt(point.x - 4, point.y - 4, 8, 8, style == 1 ? BLACKNESS : WHITENESS);
}

void CHoopdeskView::DrawRotationHandle(CDC* dc, CDC* clientDC, int x, int y) {
    CPoint point(x, y);
    dc->LPtoDP(&point);
    point.y -= 15;
    CBrush red;
    if (!red.CreateSolidBrush(RGB(255, 0, 0)))
        return;
    CGdiObject* oldPen = clientDC->SelectStockObject(WHITE_PEN);
    CBrush* oldBrush = clientDC->SelectObject(&red);
    clientDC->Ellipse(point.x - 5, point.y - 5, point.x + 5, point.y + 5);
    // The old brush goes back before the red one is destroyed at the end of the method; a GDI
    // object must not be deleted while selected.
    clientDC->SelectObject(oldBrush);
    if (oldPen)
        clientDC->SelectObject(oldPen);
}

void CHoopdeskView::DrawSelectionHandles(CDC* dc) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (m_SelectList.IsEmpty() && !m_Image.IsShown()) {
        if (document)
            m_pFrame->SetStatusText(document->UpdateStatusText());
        return;
    }
    const BOOL rotatable = IsSelectionRotatable();
    const CRect frame = GetSelectionFrameRect();
    const CRect outline = GetSelectionOutlineRect();
    const bool thinHeight = std::abs(outline.Height()) < 9;
    const bool thinWidth = std::abs(outline.Width()) < 9;
    const int l = frame.left, t = frame.top, r = frame.right, b = frame.bottom;
    const int cx = (l + r) / 2;
    const int cy = (t + b) / 2;
    std::vector<CPoint> handles;
    // Thin directions lose their sizing handles, to match HitTestHandles: a flat selection shows
    // the left and right middles, a narrow one the top and bottom middles. If both are thin, a
    // square in the centre is added.
    if (thinHeight) {
        handles = {CPoint(l, cy), CPoint(r, cy)};
        if (thinWidth)
            handles.emplace_back(cx, cy);
    } else if (thinWidth) {
        handles = {CPoint(cx, t), CPoint(cx, b)};
    } else {
        handles = {CPoint(l, t), CPoint(cx, t), CPoint(r, t), CPoint(r, cy),
                   CPoint(r, b), CPoint(cx, b), CPoint(l, b), CPoint(l, cy)};
    }
    // If no client context can be had, the handles are left out, but the image frame and the
    // status text still follow.
    if (std::unique_ptr<CDC> client = GetClientDC()) {
        for (const CPoint& handle : handles)
            DrawHandle(dc, client.get(), handle.x, handle.y, 1);
        if (rotatable)
            DrawRotationHandle(dc, client.get(), cx, t);
    }
    if (m_Image.IsShown()) {
        CPen red;
        // A pen of width 0 is one pixel wide whatever the scale of the context.
        if (red.CreatePen(PS_SOLID, 0, RGB(255, 0, 0))) {
            CPen* oldPen = dc->SelectObject(&red);
            CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
            dc->Rectangle(&frame);
            dc->SelectObject(oldPen);
            if (oldBrush)
                dc->SelectObject(oldBrush);
        }
        ShowSizeInStatusBar(frame);
        return;
    }
    if (!document)
        return;
    BOOL stitch = FALSE;
    // The call fills stitch before the second operand reads it, so the order of the two must stay.
    // The extra text appears only when stitch objects are selected and all of them can be scaled.
    const bool scaledAsStitches = CanScaleStitchSelection(stitch) && stitch;
    m_pFrame->SetStatusText(document->UpdateStatusText(scaledAsStitches ? ", " + LoadViewString(5103) : CString()));
}

void CHoopdeskView::DrawDeformTextHandles(CDC*) {
    // Deformation handles belong to one text at a time; with several objects selected none are
    // drawn.
    if (m_SelectList.GetCount() != 1)
        return;
    if (auto* text = dynamic_cast<CEmbDText*>(m_SelectList.GetHead())) {
        text->DrawDeformHandles(*this, FALSE);
        text->DrawDeformHandleMarks(*this, FALSE);
    }
}

void CHoopdeskView::DrawStampHandles(CDC* dc, CDC* clientDC) {
    if (m_pTools->m_nCurrentTool != TOOL_STAMP_EDIT || m_nCurStamp == -1 || !clientDC)
        return;
    CPoint handles[9];
    m_CurStamp.GetHandlePoint(handles);
    CBrush red;
    if (!red.CreateSolidBrush(RGB(255, 0, 0)))
        return;
    CGdiObject* oldPen = clientDC->SelectStockObject(WHITE_PEN);
    CGdiObject* oldBrush = clientDC->SelectStockObject(BLACK_BRUSH);
    // Copy mode makes the handles appear in their own colours whatever mode was set before; the
    // old mode is put back below.
    const int oldMix = clientDC->SetROP2(R2_COPYPEN);
    for (int i = 0; i < 8; ++i) {
        // Converted in place, because the rotation handle below is computed from the pixel
        // position of point 7, in the same way as in HitTestStampHandles.
        dc->LPtoDP(&handles[i]);
        clientDC->Ellipse(handles[i].x - 5, handles[i].y - 5, handles[i].x + 5, handles[i].y + 5);
    }
    CBrush* black = clientDC->SelectObject(&red);
    const CPoint rotation(handles[7].x - handles[8].x, handles[7].y - handles[8].y);
    clientDC->Ellipse(rotation.x - 5, rotation.y - 5, rotation.x + 5, rotation.y + 5);
    // Taking the red brush out here lets it be destroyed at the end; the brush selected before the
    // stock one returns afterwards.
    clientDC->SelectObject(black);
    clientDC->SetROP2(oldMix);
    if (oldBrush)
        clientDC->SelectObject(oldBrush);
    if (oldPen)
        clientDC->SelectObject(oldPen);
}

std::vector<CGroupObject*> CHoopdeskView::GetFramedGroups() const {
    std::vector<CGroupObject*> groups;
    const auto take = [&groups](CEmbObj* object) {
        CGroupObject* group = object ? object->GetGroup() : nullptr;
        if (!group)
            return;
        // Nested groups are represented by their outermost one, and the search keeps a group with
        // several selected members from being listed twice. The group under m_pHotGroupObj comes
        // first, if there is one.
        group = group->GetRootGroup();
        if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    };
    take(m_pHotGroupObj);
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        take(static_cast<CEmbObj*>(m_SelectList.GetNext(pos)));
    return groups;
}

namespace {

void HandlesDashedFrame(CDC* dc, const CRect& rect, COLORREF colour) {
    // GDI draws dashes only with pens of width 1; a wider one would come out solid.
    CPen pen;
    if (!pen.CreatePen(PS_DASH, 1, colour))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rect);
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}

} // namespace

void CHoopdeskView::DrawGroupFrames(CDC* dc) {
    for (CGroupObject* group : GetFramedGroups())
        HandlesDashedFrame(dc, group->GetGroupRect(), RGB(0, 192, 192));
}

// Covers the CEmbOne parts selected in the sewing order window. Without that window, or without
// such a part, it returns FALSE and leaves rect untouched.
BOOL CHoopdeskView::GetSelectedStitchPartsRect(CRect& rect) const {
    CSewOrderList parts;
    if (m_pFrame->HasSewingOrderWindow())
        m_pFrame->GetSewingOrderSelection(parts);
    BOOL any = FALSE;
    for (POSITION pos = parts.GetHeadPosition(); pos;) {
        const CSewOrderElement& part = parts.GetNext(pos);
        if (!dynamic_cast<CEmbOne*>(part.m_pObject))
            continue;
        const CSew* stitches = part.GetSew();
        if (!stitches)
            continue;
        CRect box;
        stitches->GetMinRect(&box, 1);
        // The first box is assigned, not united, so that whatever the caller's rectangle held
        // before does not count.
        if (any)
            rect.UnionRect(rect, box);
        else
            rect = box;
        any = TRUE;
    }
    return any;
}

void CHoopdeskView::DrawSelectedStitchPartsFrame(CDC* dc) {
    CRect rect;
    if (GetSelectedStitchPartsRect(rect))
        HandlesDashedFrame(dc, rect, RGB(255, 0, 192));
}

void CHoopdeskView::DrawPointEditMarkers(CDC* dc) {
    if (!m_pEditObj)
        return;
    // Entry and exit editing replaces the point markers. The entry and exit points themselves are
    // left out while the document's m_nOptimizeEntryExitPoint is set, but the base point is drawn
    // all the same.
    if (m_bEntryExit) {
        const CHoopdeskDoc* document = GetHoopdeskDoc();
        if (!document || !document->m_nOptimizeEntryExitPoint)
            m_pEditObj->DrawEntryExitPoints(dc);
        m_pEditObj->DrawSewAttrBasePoint(dc);
    } else if (std::unique_ptr<CDC> client = GetClientDC()) {
        m_pEditObj->DrawPoints(dc, client.get(), m_SelectPointArray);
    }
    // The outline is drawn in both editing modes; a CEmbPunch gets its figure outline only in
    // display mode 1.
    if (auto* path = dynamic_cast<CEmbPath*>(m_pEditObj))
        path->DrawOutline(dc);
    else if (auto* punch = dynamic_cast<CEmbPunch*>(m_pEditObj); punch && m_nDisplayMode == 1)
        punch->DrawFigureOutline(dc);
}

// ---- the status bar ----

namespace {

// Design units as the view's unit shows them, with the unit's name.
double HandlesInUnit(double designUnits, BOOL metric) {
    // A design unit is a tenth of a millimetre, so 254 units show as 25.4 in metric. The flag is
    // negated because MmToUnit asks for the opposite of metric.
    return Units::MmToUnit(Units::TenthsToMm(designUnits), !metric);
}

// Numbers below 100 get a space of padding, below 10 one more.
CString HandlesPadding(double value) {
    CString padding;
    if (value < 10)
        padding += " ";
    if (value < 100)
        padding += " ";
    return padding;
}

CString HandlesNumber(double value) {
    CString text;
    // Two decimals already take four characters, so the width of 3 never pads; HandlesPadding does
    // that where it is wanted. The trailing space separates the number from the unit's name.
    text.Format("%3.2f ", value);
    return text;
}

} // namespace

CString CHoopdeskView::UnitString() const {
    return LoadViewString(m_SysUnit.IsMetric() ? 841 : 842);
}

void CHoopdeskView::ShowSizeInStatusBar(const CRect& rect) {
    const BOOL metric = m_SysUnit.IsMetric();
    const CString unit = UnitString();
    CString text = LoadViewString(904) + HandlesNumber(HandlesInUnit(rect.right - rect.left, metric)) + unit + ", " +
                   LoadViewString(905) + HandlesNumber(HandlesInUnit(rect.bottom - rect.top, metric)) + unit;
    BOOL stitch = FALSE;
    // The same condition as in DrawSelectionHandles, so images and objects get the extra text by
    // one rule.
    if (CanScaleStitchSelection(stitch) && stitch)
        text += ", " + LoadViewString(5103);
    m_pFrame->SetStatusText(text);
}

void CHoopdeskView::ShowAngleInStatusBar(float angle) {
    // Shows the angle counted the other way round: 90 becomes 270. Rounding comes before the
    // comparison, so that 0.4, which gives 359.6 and then 360, also shows as 0.
    double shown = std::round(360.0 - double(angle));
    if (shown == 360.0)
        shown = 0.0;
    CString text;
    text.Format(" %3.0f ", shown);
    m_pFrame->SetStatusText(text + LoadViewString(845));
}

void CHoopdeskView::ShowDistanceInStatusBar(int x1, int y1, int x2, int y2) {
    const BOOL metric = m_SysUnit.IsMetric();
    const double dx = HandlesInUnit(std::abs(x1 - x2), metric);
    const double dy = HandlesInUnit(std::abs(y1 - y2), metric);
    // Computed from the sides already converted, so all three numbers share one unit: 30 and 40
    // design units show in metric as 3.00, 4.00 and a distance of 5.00.
    const double distance = std::sqrt(dx * dx + dy * dy);
    const CString unit = UnitString();
    m_pFrame->SetStatusText(LoadViewString(686) + HandlesPadding(distance) + HandlesNumber(distance) + unit + " ( " +
                            LoadViewString(904) + HandlesPadding(dx) + HandlesNumber(dx) + unit + ",  " +
                            LoadViewString(905) + HandlesPadding(dy) + HandlesNumber(dy) + unit + " )");
}
