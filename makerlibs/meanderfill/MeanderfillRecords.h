// The records exchanged with Meanderfill. Coordinates are design units (tenths of a millimetre):
// points are float or 32-bit integer pairs, arrays a count and a pointer.
//
// Ownership: a record owns the arrays it points to, and its destructor (in the library) releases
// them with the array form of delete. A caller allocates the arrays it hands to a record with the
// array form of new; the arrays of an output are the library's and go with the output record.
// Records that own arrays are not copyable, so no array is released twice.
#pragma once

#include <cstdint>

struct tagMeanderPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct tagMeanderIntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A float outline; a repeated closing point is allowed.
struct tagMeanderPath {
    tagMeanderPath();
    ~tagMeanderPath();
    tagMeanderPath(const tagMeanderPath&) = delete;
    tagMeanderPath& operator=(const tagMeanderPath&) = delete;

    std::int32_t nPointCount;
    tagMeanderPoint* pPoints; // new[]; null when empty
};

struct tagMeanderPaths {
    tagMeanderPaths();
    ~tagMeanderPaths();
    tagMeanderPaths(const tagMeanderPaths&) = delete;
    tagMeanderPaths& operator=(const tagMeanderPaths&) = delete;

    std::int32_t nPathCount;
    tagMeanderPath* pPaths; // new[]; null when empty
};

// A polyline in whole units.
struct tagMeanderLine {
    tagMeanderLine();
    ~tagMeanderLine();
    tagMeanderLine(const tagMeanderLine&) = delete;
    tagMeanderLine& operator=(const tagMeanderLine&) = delete;

    std::int32_t nPointCount;
    tagMeanderIntPoint* pPoints; // new[]; null when empty
};

struct tagMeanderLines {
    tagMeanderLines();
    ~tagMeanderLines();
    tagMeanderLines(const tagMeanderLines&) = delete;
    tagMeanderLines& operator=(const tagMeanderLines&) = delete;

    std::int32_t nLineCount;
    tagMeanderLine* pLines; // new[]; null when empty
};

// A point of a Bezier path with its two handles. A handle that is not active lies on the point.
struct tagMeanderAnchor {
    static constexpr std::int32_t kCtrl1 = 0x10; // the handle toward the point before is active
    static constexpr std::int32_t kCtrl2 = 0x01; // the handle toward the point after is active

    std::int32_t x = 0;
    std::int32_t y = 0;
    tagMeanderIntPoint ctrl1;
    tagMeanderIntPoint ctrl2;
    std::int32_t nFlags = 0;
};

struct tagMeanderAnchorPath {
    tagMeanderAnchorPath();
    ~tagMeanderAnchorPath();
    tagMeanderAnchorPath(const tagMeanderAnchorPath&) = delete;
    tagMeanderAnchorPath& operator=(const tagMeanderAnchorPath&) = delete;

    std::int32_t nAnchorCount;
    tagMeanderAnchor* pAnchors; // new[]; null when empty
};

struct tagMeanderAnchorPaths {
    tagMeanderAnchorPaths();
    ~tagMeanderAnchorPaths();
    tagMeanderAnchorPaths(const tagMeanderAnchorPaths&) = delete;
    tagMeanderAnchorPaths& operator=(const tagMeanderAnchorPaths&) = delete;

    std::int32_t nPathCount;
    tagMeanderAnchorPath* pPaths; // new[]; null when empty
};
