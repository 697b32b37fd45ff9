// Scaling, moving, rotating and mirroring items by an EditRecord.
#include "tracer/engine/model/Fohcore.h"

#include "tracer/engine/PageGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Signed distances from a frame's edges to those of its extent: frame 10 to 20 with extent 8 to 23
// gives left -2 and right 3.
struct Margins {
    float left, top, right, bottom;
};

Margins MarginsOf(const CFRect& frame, const CFRect& extent) {
    return {extent.left - frame.left, extent.top - frame.top, extent.right - frame.right, extent.bottom - frame.bottom};
}

// The reverse of MarginsOf. The margins are not scaled: -2 and 3 around a frame grown to 10 to 30
// give an extent of 8 to 33.
CFRect WithMargins(const CFRect& frame, const Margins& m) {
    return MakeFrame(frame.left + m.left, frame.top + m.top, frame.right + m.right, frame.bottom + m.bottom);
}

// Frame and extent move by the same amount, which keeps the margins between them.
void OffsetFrames(TraceItem* item, float dx, float dy) {
    item->frame = MakeFrame(item->frame.left + dx, item->frame.top + dy, item->frame.right + dx, item->frame.bottom + dy);
    item->extent =
        MakeFrame(item->extent.left + dx, item->extent.top + dy, item->extent.right + dx, item->extent.bottom + dy);
}

// (-1, -1) means unset and must stay so; a point with only one coordinate at -1 is a real one and
// moves.
void OffsetAreaPoint(int& x, int& y, float dx, float dy) {
    if (x == -1 && y == -1)
        return;
    x = CGeocore::Round(double(x) + dx);
    y = CGeocore::Round(double(y) + dy);
}

// Offsets the seed point and both base points of an area.
void OffsetAreaPoints(AreaItem* area, float dx, float dy) {
    OffsetAreaPoint(area->seedPoint.x, area->seedPoint.y, dx, dy);
    OffsetAreaPoint(area->regionSew.cCircleCenterX, area->regionSew.cCircleCenterY, dx, dy);
    OffsetAreaPoint(area->regionSew.radialCenterX, area->regionSew.radialCenterY, dx, dy);
}

// The same three points through ScalePoint, each in its own slot of the toggle.
void ScaleAreaPoints(AreaItem* area, EditRecord& record, bool toggle) {
    CFohcore::ScalePoint(area->seedPoint, record, toggle, SLOT_SEED);
    // The base points are stored as separate coordinates, so they go through a CPoint and are
    // written back. The slots must differ, or one point would be given back the position saved for
    // another.
    CPoint base1(area->regionSew.cCircleCenterX, area->regionSew.cCircleCenterY);
    CFohcore::ScalePoint(base1, record, toggle, SLOT_BASE1);
    area->regionSew.cCircleCenterX = base1.x;
    area->regionSew.cCircleCenterY = base1.y;
    CPoint base2(area->regionSew.radialCenterX, area->regionSew.radialCenterY);
    CFohcore::ScalePoint(base2, record, toggle, SLOT_BASE2);
    area->regionSew.radialCenterX = base2.x;
    area->regionSew.radialCenterY = base2.y;
}

// The scales after a scale or mirror: multiplied by the factors, or divided again when the
// toggle put the saved frame back, so that frame and scales agree.
void ApplyFactors(TraceItem* item, const EditRecord& record, bool restored) {
    // A scale of 2 with factor 1.5 becomes 3, and 3 / 1.5 gives 2 again. A negative factor turns
    // the sign of the scale, which ScaleFrame reads on the next call.
    if (restored) {
        item->scaleX /= record.factorX;
        item->scaleY /= record.factorY;
    } else {
        item->scaleX *= record.factorX;
        item->scaleY *= record.factorY;
    }
}

// The displacement of the item's frame centre rotated about the reference rectangle's centre,
// clamped to the model's limits.
void RotationDisplacement(const TraceItem* item, const EditRecord& record, float& dx, float& dy) {
    // For a rotation factorX holds the angle, and p1 to p4 hold the reference rectangle. Only the
    // centre's displacement is worked out here; the points are turned separately by RotatedPoints.
    const float cx = (item->frame.left + item->frame.right) / 2.0f;
    const float cy = (item->frame.top + item->frame.bottom) / 2.0f;
    const float rx = float((double(record.p1) + record.p3) / 2.0);
    const float ry = float((double(record.p2) + record.p4) / 2.0);
    float nx, ny;
    CPageGeometry::RotateAbout(cx, cy, rx, ry, record.factorX, nx, ny);
    dx = nx - cx;
    dy = ny - cy;
    // The clamp may shorten the displacement, so the item can end short of its rotated place. Note
    // the order: dy comes before dx.
    CFohcore::ClampMove(item->frame, dy, dx);
}

// Every point taken to design coordinates and rotated about the frame's centre.
std::vector<CFPoint> RotatedPoints(const TraceItem* item, double angle) {
    // Reads the item's current frame and scales, so it must run after OffsetFrames and before the
    // scales are reset. The results go to a new list, leaving the stored points alone; an item
    // without points gives an empty one.
    std::vector<CFPoint> out;
    if (!item->points)
        return out;
    const float cx = (item->frame.left + item->frame.right) / 2.0f;
    const float cy = (item->frame.top + item->frame.bottom) / 2.0f;
    out.reserve(item->points->size());
    for (const CFPoint& p : *item->points) {
        CFPoint world;
        CGeocore::ItemToWorld(item, world, p.x, p.y);
        CFPoint turned;
        CPageGeometry::RotateAbout(world.x, world.y, cx, cy, angle, turned.x, turned.y);
        out.push_back(turned);
    }
    return out;
}

} // namespace

// Works on the caller's values in place. TransformLine and TransformArea pass the record's own
// pivot, so a shortened move is what the record holds afterwards.
void CFohcore::ClampMove(const CFRect& frame, float& dy, float& dx) {
    // A move is only ever shortened: a frame that lies beyond the limit already (a scale may put
    // it there) neither moves further out nor is pulled in by a move that was never asked for.
    auto axis = [](float lo, float hi, float& d) {
        // Only the edge on the side of the movement is tested. With hi 3 short of the limit, a
        // move of 10 becomes 3; with hi 5 beyond it, the move becomes 0.
        if (d < 0.0f && lo + d < -kModelLimit)
            d = std::min(0.0f, -kModelLimit - lo);
        else if (d > 0.0f && hi + d > kModelLimit)
            d = std::max(0.0f, kModelLimit - hi);
    };
    axis(frame.left, frame.right, dx);
    axis(frame.top, frame.bottom, dy);
}

// Scales the frame about the record's pivot, or with toggle puts back the frame saved by the
// previous call. The result tells ApplyFactors whether to divide or multiply, and sx, sy must be
// the scales from before that step.
bool CFohcore::ScaleFrame(CFRect& frame, EditRecord& record, CFRect& extent, float sx, float sy, float width,
                          float height, bool toggle) {
    // Taken before the frame changes, since both ways out rebuild the extent from them.
    const Margins margins = MarginsOf(frame, extent);
    if (toggle) {
        if (record.HasSavedRect()) {
            frame = record.savedRect;
            extent = WithMargins(frame, margins);
            // Clearing the saved frame makes the toggle alternate: the next call saves and scales
            // again.
            record.savedRect = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f);
            return true;
        }
        record.savedRect = frame;
    }
    // The size comes from the unscaled width, not the old frame: factor 1.5, scale 2 and width 10
    // give 30. The signs only decide the side, in the step below.
    const float newWidth = std::fabs((record.factorX * sx) * width);
    const float newHeight = std::fabs((record.factorY * sy) * height);
    // One axis: the base edge (left for a positive scale, right for a negative one) goes to its
    // image about the pivot, the other edge lies the new size away on the side the new scale's
    // sign gives.
    auto axis = [](float& lo, float& hi, float pivot, float f, float s, float size) {
        // A zero scale or factor leaves this axis of the frame as it is.
        if (s == 0.0f || f == 0.0f)
            return;
        if (s > 0.0f) {
            // With pivot 0, scale 2, width 10 and an edge pair of 10 and 30, factor 2 gives 20 to
            // 60. Factor -1 sends the base edge to -10, which becomes the upper edge: -30 to -10.
            const float o = pivot + f * (lo - pivot);
            if (f > 0.0f) {
                lo = o;
                hi = o + size;
            } else {
                hi = o;
                lo = o - size;
            }
        } else {
            // Undoes such a mirroring: from -30 to -10 with a negative scale and factor -1, the
            // base edge -10 goes to 10 and the frame is 10 to 30 again.
            const float o = pivot + f * (hi - pivot);
            if (f > 0.0f) {
                hi = o;
                lo = o - size;
            } else {
                lo = o;
                hi = o + size;
            }
        }
    };
    axis(frame.left, frame.right, record.pivotX, record.factorX, sx, newWidth);
    axis(frame.top, frame.bottom, record.pivotY, record.factorY, sy, newHeight);
    extent = WithMargins(frame, margins);
    return false;
}

// Pivot 100, point 120 and factor 1.5 give 100 + 20 x 1.5 = 130. The slot is used as an index
// unchecked, so it must lie within savedPoints.
void CFohcore::ScalePoint(CPoint& point, EditRecord& record, bool toggle, int slot) {
    // An unset point stays unset, whether or not the toggle is on.
    if (point.x == -1 && point.y == -1)
        return;
    if (toggle) {
        CPoint& saved = record.savedPoints[size_t(slot)];
        // (0, 0) marks an empty slot, which is why a restored slot is reset to it.
        if (saved != CPoint(0, 0)) {
            point = saved;
            saved = CPoint(0, 0);
            return;
        }
        saved = point;
    }
    point.x = Round(double(record.pivotX) + (double(point.x) - record.pivotX) * record.factorX);
    point.y = Round(double(record.pivotY) + (double(point.y) - record.pivotY) * record.factorY);
}

// For A with children B and C, followed by D, the order is B, C, A, D. Saved values are matched to
// items by position in this order, so a second run with the same record needs the same list
// structure to restore the right ones.
void CFohcore::ApplyToItemList(TraceItem* first, EditRecord& record) {
    // Each item after its whole child list, as a recursion would take them, without deepening the
    // stack for deep chains of sub-areas.
    struct Pending {
        TraceItem* item;
        bool childrenDone;
    };
    std::vector<TraceItem*> order;
    std::vector<Pending> stack;
    for (TraceItem* item = first; item; item = item->next)
        order.push_back(item);
    std::vector<TraceItem*> sequence;
    // Pushed back to front, so that the stack yields the items in list order.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        stack.push_back({*it, false});
    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        if (p.childrenDone || !p.item->child) {
            sequence.push_back(p.item);
            continue;
        }
        // The item goes back under its children with the flag set; without the flag it would be
        // expanded again without end.
        stack.push_back({p.item, true});
        std::vector<TraceItem*> children;
        for (TraceItem* c = p.item->child; c; c = c->next)
            children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({*it, false});
    }
    // The list's first item keeps the record's own saved values; every other item has slots of its
    // own in the record.
    size_t other = 0;
    for (TraceItem* item : sequence) {
        const bool own = item == first;
        // Holds the first item's saved values while another item borrows the record's fields.
        EditRecord::Saved mine;
        if (!own) {
            // Slots are made on the first run and found again by index on later ones.
            if (record.savedOthers.size() <= other)
                record.savedOthers.resize(other + 1);
            std::swap(mine.rect, record.savedRect);
            std::swap(mine.points, record.savedPoints);
            record.savedRect = record.savedOthers[other].rect;
            record.savedPoints = record.savedOthers[other].points;
        }
        if (LineItem* line = AsLine(item))
            TransformLine(record, line);
        else if (AreaItem* area = AsArea(item))
            TransformArea(record, area);
        if (!own) {
            // The transform may have filled or cleared the saved values, so they are stored back
            // before the first item's return to the record.
            record.savedOthers[other].rect = record.savedRect;
            record.savedOthers[other].points = record.savedPoints;
            record.savedRect = mine.rect;
            record.savedPoints = mine.points;
            // Counts up for items that are neither line nor area too, so the index depends on
            // position alone.
            ++other;
        }
    }
}

// The record's fields change meaning with the kind: pivotX and pivotY are the fixed point of a
// scale but the displacement of a move or mirror, and factorX is the angle of a rotation. Lines
// always use the toggle.
void CFohcore::TransformLine(EditRecord& record, LineItem* line) {
    const int kind = record.kind;
    if (IsScaleKind(kind)) {
        float w = 0.0f, h = 0.0f;
        PointsSize(line, w, h);
        // Must come before ApplyFactors, as the new size is worked out from the old scales.
        const bool restored = ScaleFrame(line->frame, record, line->extent, line->scaleX, line->scaleY, w, h, true);
        ApplyFactors(line, record, restored);
    } else if (kind == EDIT_MOVE) {
        ClampMove(line->frame, record.pivotY, record.pivotX);
        OffsetFrames(line, record.pivotX, record.pivotY);
    } else if (kind == EDIT_ROTATE) {
        float dx, dy;
        RotationDisplacement(line, record, dx, dy);
        OffsetFrames(line, dx, dy);
        // The frame has moved already, so the points turn about its new centre; they are then
        // written back relative to that same frame.
        const std::vector<CFPoint> turned = RotatedPoints(line, record.factorX);
        for (size_t i = 0; i < turned.size(); ++i)
            WorldToItem(line, (*line->points)[i], turned[i].x, turned[i].y);
        // Last, because the turned points need not fit the frame they were stored against.
        NormaliseLineFrame(line);
    } else if (IsMirrorKind(kind)) {
        ClampMove(line->frame, record.pivotY, record.pivotX);
        const float dx = record.pivotX, dy = record.pivotY;
        OffsetFrames(line, dx, dy);
        // A mirror moves first and then scales about the axis in p3 or p4. The other axis keeps
        // the displacement as its pivot, which has no effect at factor 1.
        if (kind == EDIT_MIRROR_HORIZONTAL)
            record.pivotX = float(record.p3);
        else
            record.pivotY = float(record.p4);
        float w = 0.0f, h = 0.0f;
        PointsSize(line, w, h);
        const bool restored = ScaleFrame(line->frame, record, line->extent, line->scaleX, line->scaleY, w, h, true);
        ApplyFactors(line, record, restored);
        // Puts the displacement back, so that the next item with this record does not take the
        // mirror axis for a move.
        record.pivotX = dx;
        record.pivotY = dy;
    }
}

void CFohcore::TransformArea(EditRecord& record, AreaItem* area) {
    const int kind = record.kind;
    // Areas with a nonzero tag1 neither save nor restore: their frame and points are scaled afresh
    // on each call.
    const bool toggle = area->tag1 == 0;
    if (IsScaleKind(kind)) {
        // Gets the same toggle as ScaleFrame, so that points and frame are saved and restored
        // together.
        ScaleAreaPoints(area, record, toggle);
        float w = 0.0f, h = 0.0f;
        AreaPointsSize(area, w, h);
        const bool restored =
            ScaleFrame(area->frame, record, area->extent, area->scaleX, area->scaleY, w, h, toggle);
        ApplyFactors(area, record, restored);
    } else if (kind == EDIT_MOVE) {
        ClampMove(area->frame, record.pivotY, record.pivotX);
        OffsetFrames(area, record.pivotX, record.pivotY);
        OffsetAreaPoints(area, record.pivotX, record.pivotY);
    } else if (kind == EDIT_ROTATE) {
        float dx, dy;
        RotationDisplacement(area, record, dx, dy);
        OffsetFrames(area, dx, dy);
        OffsetAreaPoints(area, dx, dy);
        const std::vector<CFPoint> turned = RotatedPoints(area, record.factorX);
        // Stored as plain distances from the frame's corner, which fits the scales of 1 set below:
        // a turned x of 130 with left 100 becomes 30. The old scales are already contained in the
        // turned points.
        for (size_t i = 0; i < turned.size(); ++i)
            (*area->points)[i] = CFPoint(turned[i].x - area->frame.left, turned[i].y - area->frame.top);
        area->scaleX = 1.0f;
        area->scaleY = 1.0f;
        NormaliseAreaFrame(area);
    } else if (IsMirrorKind(kind)) {
        ClampMove(area->frame, record.pivotY, record.pivotX);
        const float dx = record.pivotX, dy = record.pivotY;
        OffsetFrames(area, dx, dy);
        if (kind == EDIT_MIRROR_HORIZONTAL)
            record.pivotX = float(record.p3);
        else
            record.pivotY = float(record.p4);
        float w = 0.0f, h = 0.0f;
        AreaPointsSize(area, w, h);
        const bool restored =
            ScaleFrame(area->frame, record, area->extent, area->scaleX, area->scaleY, w, h, toggle);
        // Takes dx and dy, since one of the pivots now holds the mirror axis. The points are moved
        // before they are mirrored, like the frame, and ScaleAreaPoints must run before the pivots
        // are put back.
        OffsetAreaPoints(area, dx, dy);
        ScaleAreaPoints(area, record, toggle);
        ApplyFactors(area, record, restored);
        record.pivotX = dx;
        record.pivotY = dy;
    }
}
