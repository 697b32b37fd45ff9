// The view's selection: the selected objects in document order, the groups and parts picked, the
// point-edit target with its points, the linked partners that travel together, the rubber band,
// the invalidations that tell the window what to repaint, the refreshes after edits and the
// stamp edits of the stamp tools.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/StampCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "geometry/AnchorPoints.h"

#include "platform/ui/app/Cursors.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The fitted text of a path as the design object it is, or null.
CEmbObj* SelectionFittedTextOf(CEmbObj* object) {
    auto* path = dynamic_cast<CEmbPath*>(object);
    CFittedText* fitted = path ? path->GetFittedText() : nullptr;
    return fitted ? fitted->GetTextObject() : nullptr;
}

// The path a text on a path follows, or null.
CEmbObj* SelectionPathOf(CEmbObj* object) {
    auto* text = dynamic_cast<CEmbAText*>(object);
    return text ? text->GetPath() : nullptr;
}

// The result is null for a null object and for one in no group, so two ungrouped objects compare
// as equal. SelectObjectsInRect relies on this to keep a band outside groups.
CGroupObject* SelectionRootGroupOf(CEmbObj* object) {
    CGroupObject* group = object ? object->GetGroup() : nullptr;
    return group ? group->GetRootGroup() : nullptr;
}

} // namespace

// ---- the selection list ----

BOOL CHoopdeskView::IsSelected(CEmbObj* object) const {
    return m_SelectList.Find(object) != nullptr;
}

// The methods here that change which objects are selected end with this call. A new one that edits
// m_SelectList directly must do the same, or order stitch data kept by the document stays in use
// after the change. Without a document it does nothing.
void CHoopdeskView::MarkSelectionCacheStale() {
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        document->InvalidateOrderStitchData();
}

// Keeps m_SelectList in the order of the document's object list, by a lookup during a rubber band
// and by a walk otherwise. An object that is not in the document is treated as if it stood at
// index 0.
void CHoopdeskView::InsertInDocumentOrder(CEmbObj* object) {
    if (m_SelectList.IsEmpty()) {
        m_SelectList.AddTail(object);
        return;
    }
    if (m_pSelectionBand) {
        // The rubber band knows every object's place: the same place as the walk below finds,
        // found from the tail, where a band adding in document order always ends.
        const auto& order = m_pSelectionBand->order;
        // A selected object the band does not know counts as standing behind all others, since
        // order.size() is one more than the last index.
        const auto placeOf = [&order](CObject* o) {
            const auto it = order.find(static_cast<CEmbObj*>(o));
            return it == order.end() ? INT_PTR(order.size()) : it->second;
        };
        const auto found = order.find(object);
        const INT_PTR p = found == order.end() ? 0 : found->second;
        POSITION pos = m_SelectList.GetTailPosition();
        POSITION after = nullptr;
        while (pos) {
            POSITION here = pos;
            // With places 2, 5 and 9 selected, an object of place 7 passes 9, stops at 5 and goes
            // after it. An object of place 1 finds no smaller place and becomes the new head.
            // GetPrev moves pos on, which is why the position was saved in here beforehand.
            if (placeOf(m_SelectList.GetPrev(pos)) <= p) {
                after = here;
                break;
            }
        }
        if (after)
            m_SelectList.InsertAfter(after, object);
        else
            m_SelectList.AddHead(object);
        return;
    }
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    const CObList* objects = document ? &document->m_ObjList : nullptr;
    INT_PTR p = 0;
    if (objects) {
        INT_PTR index = 0;
        for (POSITION pos = objects->GetHeadPosition(); pos; ++index)
            if (objects->GetNext(pos) == object) {
                p = index;
                break;
            }
    }
    // Both lists are in document order: one pass over the document list places the object.
    POSITION docPos = objects ? objects->GetHeadPosition() : nullptr;
    INT_PTR docIndex = -1;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        POSITION here = pos;
        CObject* selected = m_SelectList.GetNext(pos);
        // docPos is not rewound between selected objects, which is what makes this a single pass.
        // It works only while the selection keeps document order: a selected object out of order
        // would send docPos to the end of the document.
        while (docPos) {
            ++docIndex;
            if (objects->GetNext(docPos) == selected)
                break;
        }
        // For a document A B C D with B and D selected, C has p = 2: B stands at 1 and is passed,
        // D stands at 3, so C goes in before D.
        if (p >= docIndex)
            continue;
        m_SelectList.InsertBefore(here, object);
        return;
    }
    m_SelectList.AddTail(object);
}

// Null, an object already selected and an object with a marker are refused silently, so callers
// may offer objects without checking. With pointEdit the object also becomes the target of the
// point functions below, which do nothing without m_pEditObj.
void CHoopdeskView::AddToSelection(CEmbObj* object, BOOL pointEdit) {
    if (!object || IsSelected(object) || object->GetMarker())
        return;
    InsertInDocumentOrder(object);
    if (pointEdit) {
        m_pEditObj = object;
        if (m_nDisplayMode == 1 && dynamic_cast<CEmbOne*>(object))
            m_bRedraw = TRUE;
    }
    MarkSelectionCacheStale();
}

// Fills an empty selection in one go and leaves a non-empty one alone. The objects are appended
// unchecked, so the caller must pass them in document order, without duplicates.
void CHoopdeskView::AddObjectsToSelection(const CObArray& objects) {
    if (!m_SelectList.IsEmpty())
        return;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        m_SelectList.AddTail(objects[i]);
    MarkSelectionCacheStale();
}

void CHoopdeskView::SelectSingleObject(const CSewOrderElement& element) {
    CEmbObj* object = element.m_pObject;
    if (!object || IsPartSelected(element) || object->GetMarker())
        return;
    if (!m_SelectList.IsEmpty())
        m_SelectList.RemoveAll();
    m_SelectList.AddTail(object);
    // A part entry is added only when the object has several parts; for an object with a single
    // part, selecting the object already says everything.
    if (object->GetSewOrderList()->GetCount() > 1)
        m_SelectPartList.AddTail(element);
    MarkSelectionCacheStale();
}

BOOL CHoopdeskView::IsPartSelected(const CSewOrderElement& element) const {
    return m_SelectPartList.Find(element) != nullptr;
}

void CHoopdeskView::ClearSelectedParts() {
    m_SelectPartList.RemoveAll();
}

void CHoopdeskView::RemoveFromSelection(CEmbObj* object) {
    POSITION pos = object ? m_SelectList.Find(object) : nullptr;
    if (pos) {
        m_SelectList.RemoveAt(pos);
        // The object is already out of the list when its partner is looked up, so the recursive
        // call cannot come back to it and the recursion ends. Path and text thus leave the
        // selection together, as they enter it in SelectLinkedObjects.
        CEmbObj* path = SelectionPathOf(object);
        CEmbObj* text = SelectionFittedTextOf(object);
        if (path && IsSelected(path))
            RemoveFromSelection(path);
        else if (text && IsSelected(text))
            RemoveFromSelection(text);
    }
    MarkSelectionCacheStale();
}

void CHoopdeskView::ClearSelection() {
    m_SelectList.RemoveAll();
    m_SelectGroupList.RemoveAll();
    m_SelectPartList.RemoveAll();
    if (m_Image.IsShown()) {
        m_Image.SetSelected(0);
        InvalidateView();
    }
    if (m_pEditObj) {
        // The points must go while m_pEditObj is still set, because ClearSelectedPoints returns at
        // once without an edit object and would leave old indexes behind for the next one.
        ClearSelectedPoints();
        m_pEditObj = nullptr;
        InvalidateView();
    }
    MarkSelectionCacheStale();
}

// Adds the path of each selected text and the fitted text of each selected path until nothing is
// missing. Without any, a selection of a single object is left as it is.
void CHoopdeskView::SelectLinkedObjects(BOOL any) {
    if (m_SelectList.IsEmpty() || (!any && m_SelectList.GetCount() < 2))
        return;
    // Each pass stops at its first addition and the next starts again from the head, because the
    // partner is inserted in document order and may land before the current position. A pass that
    // adds nothing ends the loop.
    for (BOOL added = TRUE; added;) {
        added = FALSE;
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos && !added;) {
            auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
            CEmbObj* partner = SelectionPathOf(object);
            if (!partner)
                partner = SelectionFittedTextOf(object);
            // A partner that cannot be selected would be offered again on every pass.
            if (partner && !IsSelected(partner) && !partner->GetMarker()) {
                AddToSelection(partner, FALSE);
                added = TRUE;
            }
        }
    }
}

// The replacement takes over the list position of the old object, so the selection stays in
// document order only if it also takes the old object's place in the document.
void CHoopdeskView::ReplaceSelectedObject(CEmbObj* old, CEmbObj* replacement) {
    if (POSITION pos = m_SelectList.Find(old))
        m_SelectList.SetAt(pos, replacement);
    if (CHoopdeskDoc* document = GetHoopdeskDoc())
        for (POSITION pos = document->m_SewOrderList.GetHeadPosition(); pos;) {
            // The element is taken by reference, so the assignment below changes the document's
            // list itself. Its part number stays, so the replacement must have the same parts.
            CSewOrderElement& element = document->m_SewOrderList.GetNext(pos);
            if (element.m_pObject == old)
                element.m_pObject = replacement;
        }
    if (m_pEditObj == old)
        m_pEditObj = replacement;
    MarkSelectionCacheStale();
}

BOOL CHoopdeskView::SelectionSplitsGroup() const {
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        BOOL held = FALSE;
        // A picked group at any level covers the object: if inner lies in outer and outer is
        // picked, an object in inner does not count as split off.
        for (CGroupObject* group = object->GetGroup(); group && !held; group = group->GetParentGroup())
            held = m_SelectGroupList.Find(group) != nullptr;
        if (object->GetGroup() && !held)
            return TRUE;
    }
    return FALSE;
}

void CHoopdeskView::SelectObjectsInRect(CRect rect) {
    CWaitCursor wait;
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // The corners arrive in device units and in whatever order the mouse was dragged, so the
    // rectangle is normalized after the conversion and before any object is tested against it.
    DeviceToLogicalRect(rect);
    rect.NormalizeRect();
    // While the selection splits a group the band stays inside the first object's outermost
    // group; when that object is in none, inside no group either.
    const BOOL restricted = SelectionSplitsGroup();
    // Restriction and reference group are fixed before the loop, because the loop itself changes
    // the selection they are derived from.
    CGroupObject* reference = restricted ? SelectionRootGroupOf(GetFirstSelected()) : nullptr;
    SelectionBand band;
    band.order.reserve(size_t(document->m_ObjList.GetCount()));
    INT_PTR index = 0;
    for (POSITION pos = document->m_ObjList.GetHeadPosition(); pos; ++index)
        band.order.emplace(static_cast<CEmbObj*>(document->m_ObjList.GetNext(pos)), index);
    // The member points at a local variable, so it must be null again on every way out, including
    // an exception; otherwise the next insertion would read a band that no longer exists.
    m_pSelectionBand = &band;
    try {
        for (POSITION pos = document->m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(document->m_ObjList.GetNext(pos));
            if (restricted && SelectionRootGroupOf(object) != reference)
                continue;
            if (object->IntersectsRect(rect))
                SelectObjectOrGroup(object);
        }
    } catch (...) {
        m_pSelectionBand = nullptr;
        throw;
    }
    m_pSelectionBand = nullptr;
}

void CHoopdeskView::SelectObjectOrGroup(CEmbObj* object) {
    if (!object)
        return;
    if (CGroupObject* root = SelectionRootGroupOf(object)) {
        // A grouped object is not added by itself: its outermost group selects its contents, and
        // the link handling below is not reached.
        root->Select(ViewDesignServices(), TRUE);
        return;
    }
    AddToSelection(object, FALSE);
    if (m_pSelectionBand && m_pSelectionBand->linked) {
        // The band's selection is closed under the links already: only the new object's
        // partners can be missing.
        for (CEmbObj* added = object; added;) {
            // The links are followed as a chain from the new object, each partner being asked for
            // its own. The chain ends where there is no partner, or one that is already selected
            // or has a marker.
            CEmbObj* partner = SelectionPathOf(added);
            if (!partner)
                partner = SelectionFittedTextOf(added);
            if (!partner || IsSelected(partner) || partner->GetMarker())
                break;
            AddToSelection(partner, FALSE);
            added = partner;
        }
        return;
    }
    SelectLinkedObjects(TRUE);
    // From here on the band may use the short way above. On an empty selection the full pass did
    // nothing, so the flag stays off.
    if (m_pSelectionBand && !m_SelectList.IsEmpty())
        m_pSelectionBand->linked = TRUE;
}

// Returns a copy, so naming this view in it does not change the services the document holds.
// Without a document, only the view is filled in.
CDesignServices CHoopdeskView::ViewDesignServices() {
    CDesignServices services;
    if (const CHoopdeskDoc* document = GetHoopdeskDoc())
        services = document->GetDesignServices();
    // The document's services reach the view it is shown in; a view of its own (no document, or
    // a second view of one) names itself.
    if (services.ViewIfAny() != this)
        services.pView = this;
    return services;
}

// ---- the sewing-order window's selection ----

BOOL CHoopdeskView::IsInSewingOrderSelection(CEmbObj* object) const {
    if (!m_pFrame->HasSewingOrderWindow())
        return FALSE;
    CSewOrderList parts;
    m_pFrame->GetSewingOrderSelection(parts);
    for (POSITION pos = parts.GetHeadPosition(); pos;)
        if (parts.GetNext(pos).m_pObject == object)
            return TRUE;
    return FALSE;
}

void CHoopdeskView::ShowSewingOrderStrip(int showState) {
    if (m_pFrame->HasSewingOrderWindow())
        m_pFrame->ShowSewingOrderStrip(showState);
}

void CHoopdeskView::ClearSewingOrderSelection() {
    if (!m_pFrame->HasSewingOrderWindow())
        return;
    m_pFrame->DeselectSewingOrderFrames(TRUE);
    if (m_bHighlightTimer)
        StopHighlightTimer();
}

// ---- point selection ----

namespace {

// The lowest position whose index is not smaller than the wanted one, within [0, count - 1].
INT_PTR SelectionPointSearch(const CDWordArray& points, DWORD index) {
    // The array must not be empty and must be sorted in rising order. For 3, 7, 9, a search for 8
    // gives position 2. So does a search for 12, although 9 is smaller than 12, so callers must
    // still compare the entry they are given.
    INT_PTR low = 0;
    INT_PTR high = points.GetSize() - 1;
    while (low < high) {
        const INT_PTR mid = (low + high) / 2;
        if (points[mid] < index)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

// Keeps m_SelectPointArray sorted and free of duplicates, as the binary search requires. With 3,
// 7, 9 selected, 8 goes in at position 2, before 9, and 12 at position 3, after the last entry,
// while 7 changes nothing.
void CHoopdeskView::SelectPoint(int index, BOOL clearCurrent) {
    if (clearCurrent)
        m_nCurPoint = -1;
    if (!m_pEditObj)
        return;
    const DWORD value = DWORD(index);
    if (m_SelectPointArray.IsEmpty()) {
        m_SelectPointArray.Add(value);
        return;
    }
    const INT_PTR low = SelectionPointSearch(m_SelectPointArray, value);
    if (m_SelectPointArray[low] == value)
        return;
    if (m_SelectPointArray[low] >= value)
        m_SelectPointArray.InsertAt(low, value);
    else
        m_SelectPointArray.InsertAt(low + 1, value);
}

void CHoopdeskView::SelectPoints(const CDWordArray& indexes, BOOL clearCurrent) {
    if (!m_pEditObj)
        return;
    if (clearCurrent)
        m_nCurPoint = -1;
    // Going through SelectPoint lets the indexes come in any order and repeat: 5, 2, 5 ends up as
    // 2, 5.
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
        SelectPoint(int(indexes[i]), TRUE);
}

BOOL CHoopdeskView::IsPointSelected(int index) const {
    INT_PTR position = 0;
    return FindSelectedPoint(index, position);
}

// position is written only when the point is found; on FALSE it keeps the caller's value.
BOOL CHoopdeskView::FindSelectedPoint(int index, INT_PTR& position) const {
    if (m_SelectPointArray.IsEmpty())
        return FALSE;
    const INT_PTR low = SelectionPointSearch(m_SelectPointArray, DWORD(index));
    if (m_SelectPointArray[low] != DWORD(index))
        return FALSE;
    position = low;
    return TRUE;
}

void CHoopdeskView::GetSelectedPoints(CDWordArray& indexes) const {
    if (!m_pEditObj)
        return;
    // The indexes are appended, so a caller that wants just the selected points must pass an empty
    // array.
    for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i)
        indexes.Add(m_SelectPointArray[i]);
}

void CHoopdeskView::ClearSelectedPoints() {
    if (!m_pEditObj)
        return;
    m_SelectPointArray.RemoveAll();
    m_nCurPoint = -1;
}

void CHoopdeskView::GetSelectedStitchPointsRect(CRect& rect) {
    rect.SetRectEmpty();
    auto* stitches = dynamic_cast<CEmbOne*>(m_pEditObj);
    if (stitches && !m_SelectPointArray.IsEmpty())
        stitches->GetPointsDesignRect(m_SelectPointArray, rect);
}

// ---- invalidation ----

void CHoopdeskView::InvalidateViewRect(BOOL referenceWindow, const RECT* rect) {
    // The rectangle is in device units. In a display mode other than 0 it is ignored and the whole
    // client area is invalidated, since a null rectangle means just that.
    if (GetSafeHwnd())
        InvalidateRect(m_nDisplayMode != 0 ? nullptr : rect, FALSE);
    if (referenceWindow)
        m_pFrame->RedrawReferenceDesign();
}

void CHoopdeskView::InvalidateAll() {
    m_bRedraw = TRUE;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// Converts a square of 4 device pixels to logical units, raises each side to at least 5 units and
// converts it back. If 4 pixels are 40 units, the margin stays 4 pixels; if they are 2 units, the
// side grows to 5 units, which is 10 pixels.
CSize CHoopdeskView::GetHandleMargin() const {
    CRect square(0, 0, 4, 4);
    DeviceToLogicalRect(square);
    square.NormalizeRect();
    square.right = square.left + std::max(5, square.Width());
    square.bottom = square.top + std::max(5, square.Height());
    LogicalToDeviceRect(square);
    return CSize(square.Width(), square.Height());
}

void CHoopdeskView::InvalidateObject(CEmbObj* object) {
    if (!object)
        return;
    // The bounds are copied out of the object, because the conversion and the inflating below
    // would otherwise change them in place.
    CRect rect = *object->GetBoundRect();
    LogicalToDeviceRect(rect);
    if (IsSelected(object)) {
        const CSize margin = GetHandleMargin();
        rect.InflateRect(margin.cx, margin.cy);
    }
    rect.InflateRect(10, 10);
    InvalidateViewRect(TRUE, &rect);
}

// Starts from the selection frame and widens it by everything drawn along with the selection:
// doughnut roots, whole outermost groups and the outer circles of arc texts. out is written only
// when TRUE is returned.
BOOL CHoopdeskView::GetSelectionDeviceRect(CRect& out) {
    CRect rect = GetSelectionFrameRect();
    if (rect.IsRectEmpty())
        return FALSE;
    std::vector<CEmbPath*> owners;
    std::vector<CGroupObject*> groups;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (auto* path = dynamic_cast<CEmbPath*>(object); path && path->IsInDoughnut()) {
            // Roots and groups are gathered without duplicates, so that a hundred selected objects
            // of one group ask for its rectangle once.
            CEmbPath* root = path->GetDoughnutRoot();
            if (root && std::find(owners.begin(), owners.end(), root) == owners.end())
                owners.push_back(root);
        }
        if (CGroupObject* root = SelectionRootGroupOf(object))
            if (std::find(groups.begin(), groups.end(), root) == groups.end())
                groups.push_back(root);
        if (auto* deformed = dynamic_cast<CEmbDText*>(object); deformed && CEmbDText::IsArcKind(deformed->GetDeformKind())) {
            CRect circle;
            deformed->GetArcOuterRect(&circle);
            rect.UnionRect(rect, circle);
        }
    }
    for (CEmbPath* owner : owners)
        rect.UnionRect(rect, *owner->GetBoundRect());
    for (CGroupObject* group : groups) {
        const CRect frame = group->GetGroupRect();
        rect.UnionRect(rect, frame);
    }
    // All rectangles are united in logical units and converted once; the margin is added
    // afterwards because it is in pixels. A handle margin of 4 gives 24 pixels on each side.
    LogicalToDeviceRect(rect);
    const CSize margin = GetHandleMargin();
    rect.InflateRect(margin.cx + 20, margin.cy + 20);
    rect.NormalizeRect();
    out = rect;
    return TRUE;
}

CRect CHoopdeskView::GetSelectionDeviceRect() const {
    CRect rect(0, 0, 0, 0);
    const_cast<CHoopdeskView*>(this)->GetSelectionDeviceRect(rect);
    return rect;
}

void CHoopdeskView::InvalidateSelection(BOOL referenceWindow) {
    CRect rect(0, 0, 0, 0);
    if (!GetSelectionDeviceRect(rect))
        return;
    // Half a grid interval is a logical length, so the rectangle goes back to logical units, grows
    // there and is converted again. The division is an integer one: an interval of 25 adds 12
    // units.
    if (m_bSnapGrid) {
        DeviceToLogicalRect(rect);
        rect.NormalizeRect();
        rect.InflateRect(m_nGridInterval / 2, m_nGridInterval / 2);
        LogicalToDeviceRect(rect);
    }
    InvalidateViewRect(referenceWindow, &rect);
}

void CHoopdeskView::InvalidateSelection() {
    InvalidateSelection(TRUE);
}

void CHoopdeskView::InvalidateStamp() {
    CRect rect = m_CurStamp.GetBounds();
    if (rect.IsRectEmpty())
        return;
    LogicalToDeviceRect(rect);
    rect.InflateRect(30, 30);
    InvalidateViewRect(FALSE, &rect);
}

namespace {

// dynamic_cast of a null pointer gives null, so a null object yields FALSE. InvalidatePoint
// depends on that: its test stops here before m_pEditObj is dereferenced.
BOOL SelectionHasEditPoints(CEmbObj* object, BOOL withCircles) {
    return dynamic_cast<CEmbOne*>(object) || dynamic_cast<CEmbPunch*>(object) || dynamic_cast<CEmbLine*>(object) ||
           dynamic_cast<CEmbText*>(object) || (withCircles && dynamic_cast<CEmbCirc*>(object));
}

} // namespace

void CHoopdeskView::InvalidatePoint(int index) {
    if (!SelectionHasEditPoints(m_pEditObj, FALSE) || index < 0 || index >= m_pEditObj->GetPointCount())
        return;
    CPoint point;
    m_pEditObj->GetPointPos(index, point);
    LogicalToDevicePoint(point);
    const CRect rect(point.x - 10, point.y - 10, point.x + 10, point.y + 10);
    InvalidateViewRect(FALSE, &rect);
}

void CHoopdeskView::InvalidateEditedPoints(BOOL unite) {
    if (!m_pEditObj || m_SelectPointArray.IsEmpty())
        return;
    CWaitCursor wait;
    // Declared outside the loop because the control points below are united with it. That part
    // runs only with a single selected point, so the square then belongs to that point.
    CRect square(0, 0, 0, 0);
    if (SelectionHasEditPoints(m_pEditObj, TRUE)) {
        CRect all(0, 0, 0, 0);
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i) {
            CPoint point;
            m_pEditObj->GetPointPos(int(m_SelectPointArray[i]), point);
            LogicalToDevicePoint(point);
            square = CRect(point.x - 10, point.y - 10, point.x + 10, point.y + 10);
            square.NormalizeRect();
            // Without unite each point invalidates its own square of 20 pixels. With it there is
            // one call for all: points at (100, 100) and (300, 200) give the rectangle from (90,
            // 90) to (310, 210).
            if (!unite)
                InvalidateViewRect(TRUE, &square);
            else if (i == 0)
                all = square;
            else
                all.UnionRect(all, square);
        }
        if (unite)
            InvalidateViewRect(TRUE, &all);
    }
    if (m_SelectPointArray.GetSize() != 1 || !(dynamic_cast<CEmbPunch*>(m_pEditObj) || dynamic_cast<CEmbLine*>(m_pEditObj)))
        return;
    CAnchorPoint anchor;
    m_pEditObj->GetAnchorPoint(int(m_SelectPointArray[0]), anchor);
    // Control points are stored in the object's own coordinates, so they need one conversion more
    // than the point itself. Uniting with the point's square covers everything between the point
    // and its control.
    const auto uniteControl = [&](CPoint control) {
        m_pEditObj->ObjectToDesign(control);
        LogicalToDevicePoint(control);
        CRect rect(control.x - 10, control.y - 10, control.x + 10, control.y + 10);
        rect.UnionRect(rect, square);
        InvalidateViewRect(TRUE, &rect);
    };
    if (anchor.m_nFlags & CAnchorPoint::FlagCtrl1)
        uniteControl(anchor.m_ctrl1);
    if (anchor.m_nFlags & CAnchorPoint::FlagCtrl2)
        uniteControl(anchor.m_ctrl2);
}

// ---- refreshes after edits ----

void CHoopdeskView::UpdateSewingOrderWindow(BOOL keep, BOOL) {
    if (m_pFrame->HasSewingOrderWindow()) {
        // The highlight is reset before the rebuild, so that no highlighted parts or film order
        // list from before the edit are carried over.
        ResetPartHighlight(TRUE);
        // The window keeps its frames' open state and its scroll position itself when asked.
        m_pFrame->RebuildSewingOrderWindow(keep);
    }
    m_pFrame->RedrawReferenceDesign();
}

void CHoopdeskView::ResetPartHighlight(BOOL useFilmOrder) {
    m_bUseFilmOrder = useFilmOrder;
    m_HighlightList.RemoveAll();
    m_pFilmOrderList = nullptr;
}

void CHoopdeskView::RefreshThreadColorTab() {
    m_pFrame->UpdateThreadColorApplyButton();
}

void CHoopdeskView::SetSplitMode(BOOL split) {
    // The comparison must come before the assignment; setting the mode it already has causes no
    // redraw.
    if (m_bSplitMode != split)
        m_bRedraw = TRUE;
    m_bSplitMode = split;
}

// ---- the current stamp's edits ----

void CHoopdeskView::PushStampStep(std::unique_ptr<CAge> step) {
    // Nothing changed: no step, and the design stays as modified as it was.
    if (!PushEditStep(std::move(step), FALSE, TRUE))
        return;
    // The document is not checked here: the stamp edits that call this return early without one.
    CHoopdeskDoc* document = GetHoopdeskDoc();
    document->SetModifiedFlag(TRUE);
    document->InvalidateStitchData();
    m_bRedraw = TRUE;
}

void CHoopdeskView::SetStampOnSelection(const CStampInfo& stamp) {
    CEmbObj* target = GetFirstSelected();
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!target || !document)
        return;
    auto command = std::make_unique<CSetStampCmd>(target, stamp);
    // The command is carried out first and only then handed to the step, which therefore records a
    // change already made. Until release the unique_ptr owns the command and frees it if Do
    // throws.
    command->Do(document->m_ObjList);
    auto step = std::make_unique<CAge>();
    step->AddTail(command.release());
    PushStampStep(std::move(step));
}

void CHoopdeskView::DeleteCurrentStamp() {
    CEmbObj* target = GetFirstSelected();
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!target || !document)
        return;
    auto command = std::make_unique<CDeleteStampCmd>(target, m_CurStamp, m_nCurStamp);
    command->Do(document->m_ObjList);
    auto step = std::make_unique<CAge>();
    step->AddTail(command.release());
    PushStampStep(std::move(step));
    // The current stamp is reset only now, because the command above was built from m_CurStamp and
    // m_nCurStamp. The dialog is refreshed last, so that it sees no current stamp.
    m_CurStamp = CStampInfo();
    m_nCurStamp = -1;
    RefreshStampDialog();
}

void CHoopdeskView::ChangeCurrentStamp(const CStampInfo& wanted) {
    CEmbObj* target = GetFirstSelected();
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!target || !document)
        return;
    // Pattern and measurements are separate commands in one step, so a single undo reverts both.
    // If nothing differs, the step stays empty and PushStampStep leaves the design unmodified. The
    // position of the wanted stamp is not compared.
    auto step = std::make_unique<CAge>();
    if (!(wanted.GetTilePat() == m_CurStamp.GetTilePat())) {
        auto command = std::make_unique<CChangeStampTilePatCmd>(target, m_nCurStamp, m_CurStamp.GetTilePat(),
                                                                wanted.GetTilePat());
        command->Do(document->m_ObjList);
        command->GetStampInfo(m_CurStamp, nullptr);
        step->AddTail(command.release());
    }
    if (wanted.m_nWidth != m_CurStamp.m_nWidth || wanted.m_nHeight != m_CurStamp.m_nHeight ||
        wanted.m_nAngle != m_CurStamp.m_nAngle) {
        // The command takes differences, not final values: going from width 40 and angle 30 to
        // width 50 and angle 15 passes 10, 0 and -15. GetStampInfo then brings m_CurStamp up to
        // date for the next comparison.
        auto command = std::make_unique<CChangeStampParamsCmd>(target, m_nCurStamp, 0, 0,
                                                               wanted.m_nWidth - m_CurStamp.m_nWidth,
                                                               wanted.m_nHeight - m_CurStamp.m_nHeight,
                                                               wanted.m_nAngle - m_CurStamp.m_nAngle);
        command->Do(document->m_ObjList);
        command->GetStampInfo(m_CurStamp, nullptr);
        step->AddTail(command.release());
    }
    PushStampStep(std::move(step));
}

void CHoopdeskView::MoveCurrentStamp(int dx, int dy, BOOL merge) {
    CEmbObj* target = GetFirstSelected();
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!target || !document)
        return;
    auto command = std::make_unique<CChangeStampParamsCmd>(target, m_nCurStamp, dx, dy, 0, 0, 0);
    command->Do(document->m_ObjList);
    command->GetStampInfo(m_CurStamp, nullptr);
    auto step = std::make_unique<CAge>();
    step->AddTail(command.release());
    // The stamp has already moved by now; merging only extends the last recorded move. After a
    // move by (3, 0), a merged one by (2, 1) leaves a single step for (5, 1).
    if (merge && document->m_UndoManager.AddToLastMove(dx, dy, *document)) {
        // The new step's command is not needed once the last move covers it. As this way bypasses
        // PushStampStep, the flags that method sets are set here too.
        CUndoManager::DeleteUndoStep(*step);
        document->SetModifiedFlag(TRUE);
        document->InvalidateStitchData();
        m_bRedraw = TRUE;
        return;
    }
    // A merge with nothing to extend starts the gesture with its own step.
    PushStampStep(std::move(step));
}

// All five values are differences, and zero leaves a measurement alone. Unlike MoveCurrentStamp,
// this does not try to merge with the last step.
void CHoopdeskView::ChangeCurrentStampParams(int dx, int dy, int dWidth, int dHeight, int dAngle) {
    CEmbObj* target = GetFirstSelected();
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!target || !document)
        return;
    auto command = std::make_unique<CChangeStampParamsCmd>(target, m_nCurStamp, dx, dy, dWidth, dHeight, dAngle);
    command->Do(document->m_ObjList);
    command->GetStampInfo(m_CurStamp, nullptr);
    auto step = std::make_unique<CAge>();
    step->AddTail(command.release());
    PushStampStep(std::move(step));
}

void CHoopdeskView::AddLastObjectToSelection(BOOL edit) {
    const CHoopdeskDoc* doc = GetHoopdeskDoc();
    // An empty document has no tail to ask for, so this is checked first. AddToSelection may still
    // refuse the object, for instance when it is selected already.
    if (doc && !doc->m_ObjList.IsEmpty())
        AddToSelection(static_cast<CEmbObj*>(doc->m_ObjList.GetTail()), edit);
}
