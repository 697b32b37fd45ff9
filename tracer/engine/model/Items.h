// The items of the tracing engine's network: line items (one polyline of the traced picture each)
// that meet at junctions and form trees, and area items (regions found inside the network, with
// their own outline, seed point, colours, sewing attributes and stamps). Points are floats in a
// local frame (see Geocore.h for the mapping).
//
// Ownership: an item owns its points, an area its attributes and stamps. The list pointers
// (next, prev), the child list and the junction links borrow: an item is freed by the model
// (CFohcore::FreeItemList) or by the history, never by a neighbour.
#pragma once

#include "tracer/engine/SewAttrRecord.h"

#include "stitch/patterns/StampInfo.h"

#include "geometry/FPoint.h"
#include "geometry/FRect.h"

#include "platform/core/collections/Array.h"

#include <memory>
#include <vector>

enum ItemKind : int { ITEM_AREA = 4, ITEM_LINE = 5 };

// The end a junction link names on the linked line: its first point (start) or its last (end);
// the closing kinds mark a link that closes a cycle of the network.
enum LinkKind : BYTE { LINK_START = 0, LINK_END = 1, LINK_START_CLOSING = 2, LINK_END_CLOSING = 3 };

inline bool IsTreeLink(BYTE kind) { return kind <= LINK_END; }
inline bool IsClosingLink(BYTE kind) { return kind == LINK_START_CLOSING || kind == LINK_END_CLOSING; }

// The points of an item, relative to its frame; the smallest x and y are 0 after every edit.
using ItemPoints = std::vector<CFPoint>;

// A float rectangle given as the Parts give them: left, top, right, bottom.
inline CFRect MakeFrame(float left, float top, float right, float bottom) {
    CFRect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// The header both kinds share. The kind word decides what an item is; a value other than 4 or 5
// is not an item, and every operation that meets one skips it or stops.
struct TraceItem {
    virtual ~TraceItem() = default;
    TraceItem(const TraceItem&) = delete;
    TraceItem& operator=(const TraceItem&) = delete;

    int kind;
    int id = 0; // 1-based slot of the model's id table
    TraceItem* next = nullptr;
    TraceItem* prev = nullptr;
    TraceItem* child = nullptr;
    TraceItem* parent = nullptr;
    std::unique_ptr<ItemPoints> points;
    float scaleX = 1.0f; // negative: mirrored on that axis
    float scaleY = 1.0f;
    CFRect frame = MakeFrame(0.0f, 0.0f, 1.0f, 1.0f);
    CFRect extent = MakeFrame(0.0f, 0.0f, 1.0f, 1.0f); // the frame widened by the drawn width

    UINT PointCount() const { return points ? UINT(points->size()) : 0; }

protected:
    explicit TraceItem(int itemKind) : kind(itemKind) {}
};

struct LineItem : TraceItem {
    LineItem() : TraceItem(ITEM_LINE) {}

    // The junction links of the first point's end and of the last point's end, each with the end
    // it names on the linked line.
    LineItem* startPrev = nullptr;
    LineItem* startNext = nullptr;
    LineItem* endPrev = nullptr;
    LineItem* endNext = nullptr;
    BYTE startPrevKind = 0;
    BYTE startNextKind = 0;
    BYTE endPrevKind = 0;
    BYTE endNextKind = 0;
    int startSegment = 0;       // sewing starts on the segment from this point to the next
    float startFraction = 0.0f; // 0.0 at that segment's first point, 1.0 at its second
    int colour = -1;            // thread colour id minus 1, -1 none
    LineSewRecord lineSew;
};

struct AreaItem : TraceItem {
    AreaItem() : TraceItem(ITEM_AREA) {}

    int tag1 = 0; // 0: a transform uses the saved-value toggle on this area
    int tag2 = 0;
    CPoint seedPoint{-1, -1}; // inside the region; (-1, -1) when unset
    int regionColour = -1;
    int lineColour = -1;
    SewAttrRecord regionSew;
    LineSewRecord lineSew; // of the outline
    CArray<CStampInfo, CStampInfo&> stamps;
};

inline LineItem* AsLine(TraceItem* item) {
    return item && item->kind == ITEM_LINE ? static_cast<LineItem*>(item) : nullptr;
}
inline const LineItem* AsLine(const TraceItem* item) {
    return item && item->kind == ITEM_LINE ? static_cast<const LineItem*>(item) : nullptr;
}
inline AreaItem* AsArea(TraceItem* item) {
    return item && item->kind == ITEM_AREA ? static_cast<AreaItem*>(item) : nullptr;
}
inline const AreaItem* AsArea(const TraceItem* item) {
    return item && item->kind == ITEM_AREA ? static_cast<const AreaItem*>(item) : nullptr;
}

// The link slots of one end: 0 and 2 pick the start's, 1 and 3 the end's.
inline LineItem*& BackLink(LineItem* line, int end) { return (end & 1) ? line->endPrev : line->startPrev; }
inline BYTE& BackKind(LineItem* line, int end) { return (end & 1) ? line->endPrevKind : line->startPrevKind; }
inline LineItem*& ForwardLink(LineItem* line, int end) { return (end & 1) ? line->endNext : line->startNext; }
inline BYTE& ForwardKind(LineItem* line, int end) { return (end & 1) ? line->endNextKind : line->startNextKind; }

// The way a walk goes along a junction chain: against its links, to the first element, or with
// them, to the last; the slots of one end in that way.
enum class WalkWay { Back, Forward };
inline LineItem*& LinkToward(WalkWay way, LineItem* line, int end) {
    return way == WalkWay::Back ? BackLink(line, end) : ForwardLink(line, end);
}
inline BYTE& KindToward(WalkWay way, LineItem* line, int end) {
    return way == WalkWay::Back ? BackKind(line, end) : ForwardKind(line, end);
}

// Stores a link from (from, fromEnd) forward to (to, toEnd) on both sides, with the closing kinds
// when closing is set.
inline void SetLinkPair(LineItem* from, int fromEnd, LineItem* to, int toEnd, bool closing) {
    const BYTE add = closing ? 2 : 0;
    ForwardLink(from, fromEnd) = to;
    ForwardKind(from, fromEnd) = BYTE((toEnd & 1) + add);
    BackLink(to, toEnd) = from;
    BackKind(to, toEnd) = BYTE((fromEnd & 1) + add);
}
