// One polygon per region for the stitch generators: every hole of an area joined to its outline
// by a bridge (out to the outline and back along the same segment), the bridges along the x axis
// of the frame turned by the region's fill angle.
#include "tracer/engine/model/Trnw.h"

#include "geometry/AffineTrans.h"

#include <algorithm>

namespace {

// Only x and y are carried over; the remaining fields, tag among them, stay as a fresh
// OutlineRecord has them.
std::vector<OutlineRecord> ToRecords(const std::vector<CFLPoint>& points) {
    std::vector<OutlineRecord> out(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        out[i].x = points[i].x;
        out[i].y = points[i].y;
    }
    return out;
}

void Transform(std::vector<OutlineRecord>& points, const CAffineTrans& t) {
    for (OutlineRecord& p : points)
        t.Transform(&p.x, &p.y);
}

// The offset goes onto a copy of the frame in design units, before userScale is applied, so the
// item itself stays as it was.
std::vector<CFLPoint> ItemOutline(const TraceItem* item, int userScale, float offsetX, float offsetY) {
    CFRect frame = item->frame;
    frame.left += offsetX;
    frame.right += offsetX;
    frame.top += offsetY;
    frame.bottom += offsetY;
    std::vector<CFLPoint> out;
    CGeocore::ItemPointsToFLPoints(frame, out, *item->points, item->scaleX, item->scaleY, userScale, false);
    return out;
}

// Drops neighbouring repeats only, by exact comparison: A A B A becomes A B A, so a closing copy
// of the first point stays.
void DropRepeats(std::vector<OutlineRecord>& points) {
    points.erase(std::unique(points.begin(), points.end(),
                             [](const OutlineRecord& a, const OutlineRecord& b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
}

// A joined outline must stay below this many points, which also keeps its counts and indexes
// within int.
constexpr int kMaxOutline = 536870909;

} // namespace

// Orders by rising y and, at equal y, by falling x: (9, 2) comes before (5, 2), and both before
// (0, 3).
int CTrnw::CompareHoles(const OutlineRecord& a, const OutlineRecord& b) {
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.x != b.x)
        return a.x > b.x ? -1 : 1;
    return 0;
}

// The hole comes by value because it may be reversed here. The outline is replaced only at the
// very end, so each early return leaves it whole.
int CTrnw::SpliceHole(std::vector<OutlineRecord>& outline, RegionRecord& record, std::vector<OutlineRecord> hole) {
    const int n = int(hole.size());
    const int orientation = OutlineOrientation(n, hole.data());
    if (orientation < 0)
        return 0;
    if (orientation == 0)
        ReverseOutline(n, hole.data()); // holes run against the outline
    // Looked up after the reversal, which changes the indexes of the points.
    const int b = LowestOutlinePointRight(hole.data(), n);
    const OutlineRecord bridge = hole[size_t(b)];
    if (!ScanLineHit(int(outline.size()), &record.hit, bridge.x, bridge.y, 32767.0f, outline.data()))
        return 0;
    int s = record.hit.tag;
    // An earlier bridge point stands in the outline twice. When the hit falls exactly on the last
    // one, the new hole goes in after its second copy.
    if (record.hit.y == record.bridgeY && record.hit.x == record.bridgeX)
        s = record.bridgeIndex;
    if (s < 0 || s >= int(outline.size()))
        return 0;
    const OutlineRecord at = outline[size_t(s)];
    const bool newHit = !(record.hit.x == at.x && record.hit.y == at.y);
    // The hole adds n + 1 points and the way back one more; a hit inside an edge adds another. An
    // outline of 4 and a hole of 3 give 4 + 3 + 2 + 1 = 10.
    const size_t grown = outline.size() + size_t(n) + 2 + (newHit ? 1 : 0);
    if (grown >= size_t(kMaxOutline))
        return 0;
    OutlineRecord hit;
    hit.x = record.hit.x;
    hit.y = record.hit.y;
    std::vector<OutlineRecord> out;
    out.reserve(grown);
    out.insert(out.end(), outline.begin(), outline.begin() + s + 1);
    if (newHit)
        out.push_back(hit);
    // k runs up to n inclusive, so the hole starts and ends at its bridge point and the way back
    // starts where the way in arrived.
    for (int k = 0; k <= n; ++k)
        out.push_back(hole[size_t((b + k) % n)]);
    // The index of the second copy of the bridge point, valid in the new outline that the next
    // call receives.
    record.bridgeIndex = int(out.size()) - 1;
    record.bridgeX = bridge.x;
    record.bridgeY = bridge.y;
    out.push_back(newHit ? hit : at);
    out.insert(out.end(), outline.begin() + s + 1, outline.end());
    outline = std::move(out);
    return int(outline.size());
}

std::vector<CFLPoint> CTrnw::BuildRegionOutline(RegionRecord& record, const AreaItem* area, int userScale,
                                                float offsetX, float offsetY) const {
    if (!area || !area->points || area->points->size() < 3)
        return {};
    const int angle = area->regionSew.directionAngle;
    CAffineTrans turn;
    if (angle != 0) {
        // The frame's centre in output units: left 100, right 300 and userScale 500 give 200 x 500
        // / 1000 = 100.
        const float cx = (area->frame.left + area->frame.right) / 2.0f * float(userScale) / 1000.0f;
        const float cy = (area->frame.top + area->frame.bottom) / 2.0f * float(userScale) / 1000.0f;
        turn.Translate(-cx, -cy);
        turn.Rotate(float(angle));
        turn.Translate(cx, cy);
    }
    std::vector<std::vector<OutlineRecord>> holes;
    for (const TraceItem* sub = area->child; sub; sub = sub->next) {
        // Only direct children with at least 3 points and region kind 0 are cut out as holes.
        const AreaItem* hole = AsArea(sub);
        if (!hole || !hole->points || hole->points->size() <= 2 || hole->regionSew.regionKind != 0)
            continue;
        holes.push_back(ToRecords(ItemOutline(hole, userScale, offsetX, offsetY)));
        if (angle != 0)
            Transform(holes.back(), turn);
    }
    std::vector<OutlineRecord> outline = ToRecords(ItemOutline(area, userScale, offsetX, offsetY));
    if (angle != 0)
        Transform(outline, turn);
    if (!holes.empty()) {
        const int orientation = OutlineOrientation(int(outline.size()), outline.data());
        // With a negative orientation the outline is returned without its holes.
        if (orientation >= 0) {
            // SpliceHole reverses holes of orientation 0, so the outline itself must not have
            // orientation 1.
            if (orientation == 1)
                ReverseOutline(int(outline.size()), outline.data());
            std::vector<std::pair<OutlineRecord, size_t>> order;
            for (size_t i = 0; i < holes.size(); ++i)
                if (!holes[i].empty())
                    order.push_back({holes[i][size_t(LowestOutlinePointRight(holes[i].data(), int(holes[i].size())))], i});
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return CompareHoles(a.first, b.first) < 0; });
            if (!order.empty()) {
                // One unit off the first hole's y, so that values left in the caller's record
                // cannot pass for an earlier bridge point.
                record.bridgeY = order.front().first.y - 1.0f;
                record.bridgeX = 0.0f;
                record.bridgeIndex = 0;
            }
            for (const auto& [point, i] : order) {
                DropRepeats(holes[i]);
                // The outline grows from call to call, so a later hole can be bridged to the
                // contour of one joined before it.
                SpliceHole(outline, record, holes[i]);
            }
        }
    }
    // Undoes the turn with the inverse of the same transform, so the choice of its centre does not
    // show in the result beyond rounding.
    if (angle != 0 && turn.Invertible()) {
        CAffineTrans back = turn;
        back.Invert();
        Transform(outline, back);
    }
    std::vector<CFLPoint> out(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        out[i].x = outline[i].x;
        out[i].y = outline[i].y;
    }
    return out;
}
