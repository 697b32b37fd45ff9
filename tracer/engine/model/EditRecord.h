// EditRecord: one edit of the tracing design, as the top engine layer fills it from the user's
// action and the history applies it under a new step; EditKind numbers the edits. Every entry an
// edit changes carries a record of its own in the history.
#pragma once

#include "tracer/engine/model/Items.h"

#include "shared/PSelIndex.h"

#include <array>
#include <memory>
#include <vector>

enum EditKind : int {
    EDIT_SCALE_FIRST = 1, // 1-8: scale by one of the eight handles
    EDIT_SCALE_LAST = 8,
    EDIT_MOVE = 9,
    EDIT_POINT_MOVE_JOINED = 10, // a line whose junction end moved with the picked line
    EDIT_INSERT_POINTS = 11,
    EDIT_ROTATE = 14,
    EDIT_CREATED = 101,
    EDIT_DELETED = 102,
    EDIT_DELETE_POINTS = 103,
    EDIT_BOUNDS = 107,
    EDIT_SEW_ATTRIBUTES = 109,
    EDIT_MIRROR_VERTICAL = 110,
    EDIT_MIRROR_HORIZONTAL = 111,
    EDIT_SCALE_FACTORS = 112,
    EDIT_REORDER = 113,
    EDIT_STAMP_ADD = 114,
    EDIT_STAMP_REMOVE = 115,
    EDIT_STAMP_CHANGE = 116,
    EDIT_CONNECT = 117,
    EDIT_CONNECT_DRAGGED = 118,
    EDIT_SPLIT = 119,
    EDIT_SPLIT_EDITED = 120,
    EDIT_AREA_CREATED = 121,
    EDIT_SUB_AREA_COLOURS = 122,
    EDIT_POINT_MOVE = 123, // the picked line of a point move
};

inline bool IsScaleKind(int kind) {
    return (kind >= EDIT_SCALE_FIRST && kind <= EDIT_SCALE_LAST) || kind == EDIT_SCALE_FACTORS;
}
inline bool IsMirrorKind(int kind) { return kind == EDIT_MIRROR_VERTICAL || kind == EDIT_MIRROR_HORIZONTAL; }

// The three points of an area that move and scale with it, each with its own slot of the scale
// toggle: the seed point and the two base points of its sewing attributes.
enum AreaPointSlot : int { SLOT_SEED = 0, SLOT_BASE1 = 1, SLOT_BASE2 = 2, SLOT_COUNT = 3 };

struct EditRecord {
    explicit EditRecord(int editKind) : kind(editKind) {}
    EditRecord(const EditRecord&) = delete;
    EditRecord& operator=(const EditRecord&) = delete;
    EditRecord(EditRecord&&) = default;

    int kind;
    // -1 when made; the attribute mode for kinds 109 and 121 (0 an area, 1 a line with its whole
    // tree, 2 the line alone); the stamp to replace for kind 116.
    int index = -1;
    CPSelIndex pointList;
    // The rotation's reference rectangle; for the mirrors p3 is the mirror x and p4 the mirror y.
    int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    std::unique_ptr<ItemPoints> points; // design points, owned
    // The pivot of a scale; the move vector of moves, point moves and mirrors.
    float pivotX = 0.0f, pivotY = 0.0f;
    int lineColour = 0;
    int regionColour = 0;
    float factorX = 1.0f; // the rotation angle in radians for kind 14
    float factorY = 1.0f;
    TraceItem* target = nullptr; // borrowed
    SewAttrRecord sewAttr;
    CFRect savedRect = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f); // all 0: empty
    LineSewRecord lineSew;
    std::array<CPoint, SLOT_COUNT> savedPoints{}; // (0, 0): empty
    CStampInfo stamp;
    // What the toggle saved for the further items of one application (the sub-areas under the
    // item and the items after it in its list), in the order they are transformed, so that no
    // item takes back another one's frame.
    struct Saved {
        CFRect rect = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f);
        std::array<CPoint, SLOT_COUNT> points{};
    };
    std::vector<Saved> savedOthers;

    bool HasSavedRect() const {
        return savedRect.left != 0.0f || savedRect.top != 0.0f || savedRect.right != 0.0f ||
               savedRect.bottom != 0.0f;
    }
    void ClearSaved() {
        savedRect = MakeFrame(0.0f, 0.0f, 0.0f, 0.0f);
        savedPoints.fill(CPoint(0, 0));
        savedOthers.clear();
    }
};
