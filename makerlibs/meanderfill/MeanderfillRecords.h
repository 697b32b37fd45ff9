// The records exchanged with Meanderfill. Coordinates are design units (tenths of a millimetre):
// points are float or 32-bit integer pairs, arrays a count and a pointer.
//
// Ownership: a record owns the arrays it points to, and its destructor (in the library) releases
// them with the array form of delete. A caller allocates the arrays it hands to a record with the
// array form of new; the arrays of an output are the library's and go with the output record.
// Records that own arrays are not copyable, so no array is released twice.
#pragma once

#include <cstdint>

struct tagMFPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct tagMFIntPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A float outline; a repeated closing point is allowed.
struct tagMFPath {
    tagMFPath();
    ~tagMFPath();
    tagMFPath(const tagMFPath&) = delete;
    tagMFPath& operator=(const tagMFPath&) = delete;

    std::int32_t nPointCount;
    tagMFPoint* pPoints; // new[]; null when empty
};

struct tagMFPaths {
    tagMFPaths();
    ~tagMFPaths();
    tagMFPaths(const tagMFPaths&) = delete;
    tagMFPaths& operator=(const tagMFPaths&) = delete;

    std::int32_t nPathCount;
    tagMFPath* pPaths; // new[]; null when empty
};

// A polyline in whole units.
struct tagMFLine {
    tagMFLine();
    ~tagMFLine();
    tagMFLine(const tagMFLine&) = delete;
    tagMFLine& operator=(const tagMFLine&) = delete;

    std::int32_t nPointCount;
    tagMFIntPoint* pPoints; // new[]; null when empty
};

struct tagMFLines {
    tagMFLines();
    ~tagMFLines();
    tagMFLines(const tagMFLines&) = delete;
    tagMFLines& operator=(const tagMFLines&) = delete;

    std::int32_t nLineCount;
    tagMFLine* pLines; // new[]; null when empty
};

// A point of a Bezier path with its two handles. A handle that is not active lies on the point.
struct tagMFAnchor {
    static constexpr std::int32_t kCtrl1 = 0x10; // the handle toward the point before is active
    static constexpr std::int32_t kCtrl2 = 0x01; // the handle toward the point after is active

    std::int32_t x = 0;
    std::int32_t y = 0;
    tagMFIntPoint ctrl1;
    tagMFIntPoint ctrl2;
    std::int32_t nFlags = 0;
};

struct tagMFAnchorPath {
    tagMFAnchorPath();
    ~tagMFAnchorPath();
    tagMFAnchorPath(const tagMFAnchorPath&) = delete;
    tagMFAnchorPath& operator=(const tagMFAnchorPath&) = delete;

    std::int32_t nAnchorCount;
    tagMFAnchor* pAnchors; // new[]; null when empty
};

struct tagMFAnchorPaths {
    tagMFAnchorPaths();
    ~tagMFAnchorPaths();
    tagMFAnchorPaths(const tagMFAnchorPaths&) = delete;
    tagMFAnchorPaths& operator=(const tagMFAnchorPaths&) = delete;

    std::int32_t nPathCount;
    tagMFAnchorPath* pPaths; // new[]; null when empty
};
