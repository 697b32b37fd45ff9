// The sewn neighbours of an element in the document's sewing order: the nearest element before
// or after it whose part is sewn and holds a stitch. An element is located by its object and part
// (the first equal element, as the list's Find does); a conversion locates every one of its
// elements, so it looks them up in a table made once instead of walking the list each time.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "stitch/expander/Expander2Enums.h"

#include <unordered_map>
#include <utility>

class CStitchSewnNeighbours {
public:
    // The order stays the caller's and must not change while this object is used.
    explicit CStitchSewnNeighbours(CSewOrderList& order) : m_Order(order) {}

    CSewOrderElement* Previous(const CSewOrderElement& element) { return Walk(element, false); }
    CSewOrderElement* Next(const CSewOrderElement& element) { return Walk(element, true); }

    // Where the element's part gets fasten stitches (STOP_PATTERN), and whether it joins its
    // sewn neighbours by a short run instead.
    STOP_PATTERN StopPattern(const CSewOrderElement& element, int* joinsPrevious, int* joinsNext);

    // Whether the element's part is sewn and holds at least one stitch.
    static bool IsSewnWithStitches(const CSewOrderElement& element);

private:
    struct KeyHash {
        size_t operator()(const std::pair<const void*, int>& key) const {
            return std::hash<const void*>()(key.first) ^
                   (std::hash<int>()(key.second) * 0x9E3779B97F4A7C15ull);
        }
    };

    POSITION Locate(const CSewOrderElement& element);
    CSewOrderElement* Walk(const CSewOrderElement& element, bool forward);

    CSewOrderList& m_Order;
    bool m_bIndexed = false;
    std::unordered_map<std::pair<const void*, int>, POSITION, KeyHash> m_Index;
};
