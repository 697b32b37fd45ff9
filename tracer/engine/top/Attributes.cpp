// Sewing attributes and colours of objects: the clicks of the region and line tools, the pick
// tool, the centre point of the radial kinds and the hole dialog.
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

namespace {

// The limit is exclusive: 999 points pass CheckAreaComplexity and 1000 are refused.
constexpr int kComplexPoints = 1000;
constexpr UINT kTooComplexMessage = 2256;

// Kinds 6 and 7 keep their point in different fields: 6 uses the cCircleCenter pair, 7 the
// radialCenter pair. Callers that pass this test still have to choose the pair by kind.
bool HasBasePoint(const TraceItem* item) {
    const AreaItem* a = AsArea(item);
    return a && (a->regionSew.regionKind == 6 || a->regionSew.regionKind == 7);
}

} // namespace

// Counts the outline's points plus those of its direct holes that are not sewn themselves. An
// outline of 700 with open holes of 200 and 150 gives 1050, so the message is shown and 0 comes
// back. A null area also gives 0, but without a message.
int COthc::CheckAreaComplexity(const AreaItem* area) {
    if (!area)
        return 0;
    int n = int(area->PointCount());
    for (const TraceItem* h = area->child; h; h = h->next)
        if (const AreaItem* hole = AsArea(h); hole && hole->regionSew.regionKind == 0)
            n += int(hole->PointCount());
    if (n < kComplexPoints)
        return 1;
    m_program.ShowMessage(kTooComplexMessage);
    return 0;
}

// Packs the program's current colours and sewing settings into an edit record and lets
// ApplySewAttributes do the work. Because the region settings come from the shared default record,
// callers that want a particular centre must write it there first. The mode travels in the
// record's index: 0 for areas, 1 or 2 from the line tools. The entry and redraw outputs are
// written only on success, so callers must preset them.
int COthc::ApplyCurrentAttributes(bool newArea, int* entry, TraceItem* object, int mode, const TraceViewInfo& view,
                                  RECT* redraw) {
    if (!object || ZoomRefused(view.zoom))
        return 0;
    EditRecord record(newArea ? EDIT_AREA_CREATED : EDIT_SEW_ATTRIBUTES);
    record.index = mode;
    record.lineColour = m_program.GetLineColorIndex();
    record.regionColour = m_program.GetRegionColorIndex();
    record.target = object;
    record.sewAttr = m_program.GetDefaultSewAttr();
    record.lineSew = m_program.GetLineSewRecord();
    RECT changed = EmptyBounds();
    int index = -1;
    const int ok = ApplySewAttributes(index, record, changed, newArea);
    if (ok) {
        if (entry)
            *entry = index;
        if (redraw)
            InvalidateModelRect(changed, view.zoom, redraw, 1);
    }
    return ok;
}

// A new area has no centre of its own yet, so both centre pairs start at the middle of its frame:
// left 100 and right 300 give x = 200. They must be set before ApplyCurrentAttributes copies the
// default record.
int COthc::NewAreaWithAttributes(AreaItem* area, int* entry, const TraceViewInfo& view, RECT* redraw) {
    if (!area)
        return 0;
    // This is a reference to the shared record, so the centres written below remain there after
    // the call.
    SewAttrRecord& current = m_program.GetDefaultSewAttr();
    const int cx = Round((double(area->frame.left) + area->frame.right) / 2.0);
    const int cy = Round((double(area->frame.top) + area->frame.bottom) / 2.0);
    current.cCircleCenterX = current.radialCenterX = cx;
    current.cCircleCenterY = current.radialCenterY = cy;
    return ApplyCurrentAttributes(true, entry, area, 0, view, redraw);
}

// Takes view pixels and tests a 16 pixel square, whatever the zoom. A centre at 3000 and zoom 500
// lies at pixel 1500, so x from 1492 to 1507 hits and 1508 misses. The same arithmetic places the
// square in DrawBaseMarker; change both together or clicks will miss what is drawn.
int COthc::HitBasePointMarker(const TraceViewInfo& view, int x, int y) {
    if (!HasBasePoint(m_pCurObj) || ZoomRefused(view.zoom))
        return 0;
    const AreaItem* a = AsArea(m_pCurObj);
    const bool first = a->regionSew.regionKind == 6;
    const int bx = int(int64_t(first ? a->regionSew.cCircleCenterX : a->regionSew.radialCenterX) * view.zoom / 1000);
    const int by = int(int64_t(first ? a->regionSew.cCircleCenterY : a->regionSew.radialCenterY) * view.zoom / 1000);
    return x >= bx - 8 && x < bx + 8 && y >= by - 8 && y < by + 8 ? 1 : 0;
}

// Reports a change, and asks for a redraw of the whole page, only if something was current;
// otherwise the redraw rectangle keeps the caller's value. It does not touch m_pCurLine, which the
// line and pick tools clear themselves after the call.
void COthc::DropCurrent(bool& changed, bool& current, RECT* redraw, const TraceViewInfo& view) {
    if (m_pCurObj) {
        m_pCurObj = nullptr;
        changed = true;
        if (redraw)
            *redraw = RECT{0, 0, int(int64_t(24000) * view.zoom / 1000), int(int64_t(24000) * view.zoom / 1000)};
    } else {
        changed = false;
    }
    current = false;
}

// One click is tried in three ways, in this order: as a grab of the current area's centre marker,
// as a change to an existing area, and as a request to build a new area from the surrounding
// lines. The first that applies ends the method.
int COthc::ApplyAttributesAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, bool& baseDrag,
                             int x, int y) {
    baseDrag = false;
    changed = false;
    current = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    // The marker goes first because it can lie inside an area, where the click would otherwise
    // apply attributes. A hit only reports a drag; MoveBasePoint does the actual move.
    if (HitBasePointMarker(view, x, y)) {
        baseDrag = true;
        current = true;
        changed = false;
        return 0;
    }
    // View pixels become model units: at zoom 500, pixel 1500 is 3000.
    const int mx = x * 1000 / z, my = y * 1000 / z;
    SewAttrRecord& attrs = m_program.GetDefaultSewAttr();
    const RECT whole{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
    CObjlst& step = Step();
    // The search runs from the last entry to the first, so where areas overlap the later entry
    // gets the click.
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        AreaItem* area = AsArea(e.item);
        if (e.IsDeleted() || !area || !AreaHoldsPoint(area, mx, my))
            continue;
        // The points are counted only when the click would switch the direction type from 0 to 1.
        // An area that already has type 1 passed this step before or needs no switch, so it is not
        // counted again.
        if (attrs.directionType == 1 && area->regionSew.directionType == 0 && !CheckAreaComplexity(area)) {
            DropCurrent(changed, current, redraw, view);
            return 0;
        }
        // The whole default record is applied, centres included. Taking over the area's own
        // centres first keeps them in place; without this the area would get those of whichever
        // area was handled last.
        attrs.cCircleCenterX = area->regionSew.cCircleCenterX;
        attrs.cCircleCenterY = area->regionSew.cCircleCenterY;
        attrs.radialCenterX = area->regionSew.radialCenterX;
        attrs.radialCenterY = area->regionSew.radialCenterY;
        int entry = i;
        const int ok = ApplyCurrentAttributes(false, &entry, area, 0, view, nullptr);
        if (redraw)
            *redraw = whole;
        changed = true;
        // The kind is read after the attributes were applied, so an area that has just been set to
        // kind 0 does not stay current.
        if (ok && area->regionSew.regionKind != 0) {
            m_pCurObj = area;
            m_nCurEntry = entry;
            current = true;
        } else {
            m_pCurObj = nullptr;
        }
        return ok;
    }
    // Until NewAreaWithAttributes succeeds the built area belongs to this method, which is why
    // both failure exits below free it.
    AreaItem* area = BuildAreaAt(mx, my);
    if (!area || (attrs.directionType == 1 && !CheckAreaComplexity(area))) {
        if (area)
            FreeItem(area);
        DropCurrent(changed, current, redraw, view);
        return 0;
    }
    int entry = -1;
    const int ok = NewAreaWithAttributes(area, &entry, view, nullptr);
    if (!ok) {
        FreeItem(area);
        DropCurrent(changed, current, redraw, view);
        return 0;
    }
    if (redraw)
        *redraw = RECT{0, 0, 24000, 24000};
    changed = true;
    if (area->regionSew.regionKind != 0) {
        m_pCurObj = area;
        m_nCurEntry = entry;
        current = true;
    } else {
        m_pCurObj = nullptr;
    }
    return ok;
}

// Shared by the two line tools, which differ only in the mode they pass. The topmost line under
// the point takes the attributes and becomes current if it is sewn afterwards. m_pCurLine is set
// for mode 2 alone and cleared in the other outcomes past the zoom check.
int COthc::ApplyLineAttrs(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y,
                          int mode) {
    changed = false;
    current = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        LineItem* line = AsLine(e.item);
        if (e.IsDeleted() || !line || !HitLine(z, line, false, mx, my))
            continue;
        // The entry is handed over for writing because the index after the edit is the one
        // ApplySewAttributes reports, which need not be i.
        int entry = i;
        const int ok = ApplyCurrentAttributes(false, &entry, line, mode, view, nullptr);
        if (redraw)
            *redraw = RECT{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
        changed = true;
        if (ok && line->lineSew.kind != 0) {
            m_pCurObj = line;
            m_nCurEntry = entry;
            current = true;
        } else {
            m_pCurObj = nullptr;
        }
        m_pCurLine = current && mode == 2 ? line : nullptr;
        return ok;
    }
    DropCurrent(changed, current, redraw, view);
    m_pCurLine = nullptr;
    return 0;
}

int COthc::ApplyLineAttrsToTreeAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x,
                                  int y) {
    return ApplyLineAttrs(view, redraw, changed, current, x, y, 1);
}

int COthc::ApplyLineAttrsAt(const TraceViewInfo& view, RECT* redraw, bool& changed, bool& current, int x, int y) {
    return ApplyLineAttrs(view, redraw, changed, current, x, y, 2);
}

// Only the topmost area under the point counts: if another area covers the current one there, the
// answer is 0.
int COthc::IsCurrentAreaAt(const TraceViewInfo& view, int x, int y) {
    if (ZoomRefused(view.zoom) || !m_pCurObj)
        return 0;
    const int mx = x * 1000 / view.zoom, my = y * 1000 / view.zoom;
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        const ObjectEntry& e = step.Entry(i);
        const AreaItem* area = AsArea(e.item);
        if (!e.IsDeleted() && area && AreaHoldsPoint(area, mx, my))
            return area == m_pCurObj ? 1 : 0;
    }
    return 0;
}

// The centre is moved by an ordinary attribute edit: the mouse position goes into the pair that
// the kind uses, and the other pair is copied from the area so that applying the whole record does
// not disturb it. At zoom 500, pixel (750, 500) becomes (1500, 1000).
int COthc::MoveBasePoint(RECT* redraw, const TraceViewInfo& view, int x, int y) {
    if (ZoomRefused(view.zoom) || !HasBasePoint(m_pCurObj))
        return 0;
    const int mx = x * 1000 / view.zoom, my = y * 1000 / view.zoom;
    AreaItem* area = AsArea(m_pCurObj);
    SewAttrRecord& attrs = m_program.GetDefaultSewAttr();
    if (area->regionSew.regionKind == 6) {
        attrs.cCircleCenterX = mx;
        attrs.cCircleCenterY = my;
        attrs.radialCenterX = area->regionSew.radialCenterX;
        attrs.radialCenterY = area->regionSew.radialCenterY;
    } else {
        attrs.radialCenterX = mx;
        attrs.radialCenterY = my;
        attrs.cCircleCenterX = area->regionSew.cCircleCenterX;
        attrs.cCircleCenterY = area->regionSew.cCircleCenterY;
    }
    const int ok = ApplyCurrentAttributes(false, nullptr, area, 0, view, nullptr);
    if (redraw)
        *redraw = RECT{0, 0, 24000, 24000};
    return ok;
}

// Here x and y are model units; PickAttributesAt converts the click before it calls. The zoom is
// still needed by the line hit test.
TraceItem* COthc::ObjectAt(int entry, int zoom, int x, int y) {
    if (!EntryVisible(entry) || ZoomRefused(zoom))
        return nullptr;
    TraceItem* item = Step().Entry(entry).item;
    if (LineItem* line = AsLine(item))
        return HitLine(zoom, line, false, x, y);
    if (AreaItem* area = AsArea(item))
        return AreaHoldsPoint(area, x, y) ? area : nullptr;
    return nullptr;
}

// Returns 2 if nothing was read, because the object is of another type or the caller passed no
// record for its type, 1 for a sewn object and 0 for an unsewn one. With 0 the settings and colour
// are still copied out.
int COthc::ReadAttributes(LineSewRecord* lineSew, SewAttrRecord* sewAttr, const TraceItem* object, int* lineColour,
                          int* regionColour) {
    if (const LineItem* line = AsLine(object)) {
        if (!lineSew)
            return 2;
        *lineSew = line->lineSew;
        if (lineColour)
            *lineColour = line->colour;
        return line->lineSew.kind != 0 ? 1 : 0;
    }
    if (const AreaItem* area = AsArea(object)) {
        if (!sewAttr)
            return 2;
        *sewAttr = area->regionSew;
        if (regionColour)
            *regionColour = area->regionColour;
        return area->regionSew.regionKind != 0 ? 1 : 0;
    }
    return 2;
}

int COthc::PickAttributesAt(const TraceViewInfo& view, bool lineTree, RECT* redraw, bool& changed, bool& current,
                            LineSewRecord* lineSew, SewAttrRecord* sewAttr, int* lineColour, int* regionColour, int x,
                            int y) {
    changed = false;
    current = false;
    const int z = view.zoom;
    if (ZoomRefused(z))
        return 0;
    const int mx = x * 1000 / z, my = y * 1000 / z;
    const RECT whole{0, 0, int(int64_t(24000) * z / 1000), int(int64_t(24000) * z / 1000)};
    CObjlst& step = Step();
    for (int i = step.GetCount() - 1; i >= 0; --i) {
        TraceItem* object = ObjectAt(i, z, mx, my);
        // Objects that give 2 are looked through, so a caller that passes a null lineSew picks the
        // area beneath a line.
        if (!object || ReadAttributes(lineSew, sewAttr, object, lineColour, regionColour) == 2)
            continue;
        const AreaItem* area = AsArea(object);
        const LineItem* line = AsLine(object);
        if ((area && area->regionSew.regionKind != 0) || (line && line->lineSew.kind != 0)) {
            m_pCurObj = object;
            m_nCurEntry = i;
            m_pCurLine = line && lineTree ? object : nullptr;
            changed = true;
            current = true;
            if (redraw)
                *redraw = whole;
        } else {
            // Picking an unsewn object still returns 1, as its attributes were read, but it cannot
            // become current and clears whatever was.
            changed = m_pCurObj != nullptr;
            m_pCurObj = nullptr;
            m_pCurLine = nullptr;
        }
        return 1;
    }
    DropCurrent(changed, current, redraw, view);
    m_pCurLine = nullptr;
    return 0;
}

// No zoom conversion is done here, so x and y must already be in model units. Returns 1 only if
// the hole colours were really changed.
int COthc::HoleDialogAt(const TraceViewInfo& view, RECT* redraw, int x, int y) {
    if (ZoomRefused(view.zoom))
        return 0;
    CObjlst& step = Step();
    AreaItem* area = nullptr;
    for (int i = step.GetCount() - 1; i >= 0 && !area; --i) {
        const ObjectEntry& e = step.Entry(i);
        AreaItem* a = AsArea(e.item);
        if (!e.IsDeleted() && a && AreaHoldsPoint(a, x, y))
            area = a;
    }
    // The dialog needs a sewn area with at least one child; a click elsewhere ends here.
    if (!area || !area->child || area->regionSew.regionKind == 0)
        return 0;
    // The dialog edits a copy, so cancelling leaves the design as it was. Only SetSubAreaColours
    // carries the result over to the real area.
    TraceItem* copy = CopyItemList(area, false);
    AreaItem* copyArea = AsArea(copy);
    if (!copyArea) {
        if (copy)
            FreeItemList(copy);
        return 0;
    }
    bool changed = false;
    const bool ok = m_program.RunHoleDialog(*this, *copyArea, view.zoom, changed);
    int result = 0;
    if (ok && changed && SetSubAreaColours(copyArea, area)) {
        if (redraw) {
            RECT r;
            CPageGeometry::RoundFloatRect(&r, area->extent.left, area->extent.top, area->extent.right,
                                          area->extent.bottom);
            InvalidateModelRect(r, view.zoom, redraw, 1);
        }
        result = 1;
    }
    // The copy is freed whatever the dialog's outcome.
    FreeItemList(copy);
    return result;
}

// Outlines the direct holes, sewn or not. If no pen is available, the one already selected in the
// device context is used.
void COthc::DrawHoleOutlines(const AreaItem* area, CDC* dc, int scale) {
    if (!area || !dc)
        return;
    CPen* pen = m_program.GetThreadColorPen(1, -1);
    CPen* old = pen ? dc->SelectObject(pen) : nullptr;
    for (const TraceItem* h = area->child; h; h = h->next) {
        const AreaItem* hole = AsArea(h);
        if (!hole || !hole->points || hole->points->empty())
            continue;
        std::vector<CPoint> pts;
        const int n = ItemPointsToUser(hole->frame, pts, *hole->points, hole->scaleX, hole->scaleY, scale, false);
        if (n < 2)
            continue;
        // Polyline does not close a figure, so the first point is repeated at the end. The list is
        // cut to n first, or the repeat would land behind unused points.
        pts.resize(size_t(n));
        pts.push_back(pts.front());
        dc->Polyline(pts.data(), int(pts.size()));
    }
    if (old)
        dc->SelectObject(old);
}
