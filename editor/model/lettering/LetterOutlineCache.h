// CLetterOutlineCache: the figure outlines of letter shapes (the union of their satin columns'
// polygons), kept by the column points they are made of. A design's letters repeat a few shapes,
// and an opened design is read twice (the trial read first), so most letters find theirs made and
// skip the union, which is nearly all of reading a letter. Kept by the font services for the
// designs that use them; any thread may ask. The outlines are those the letter would make itself:
// the key is everything they are made of.
#pragma once

#include "geometry/PolylineBuf.h"

#include "platform/core/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

class CLetterOutlineCache {
public:
    // Each satin column's points in turn: its point count, then its points as packed words.
    using Key = std::vector<DWORD>;
    struct Outlines {
        std::vector<CPolylineBufF> rings;
        std::vector<BYTE> dirs;
    };

    // The outlines kept for the key; false when none are.
    bool Find(const Key& key, Outlines& out) const;
    // Keeps the outlines of the key; a full cache starts again empty.
    void Keep(const Key& key, const Outlines& outlines);

    // Shapes kept at most: every letter of a few dozen fonts.
    static constexpr size_t kMostShapes = 8192;

private:
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    mutable std::mutex m_Mutex;
    std::unordered_map<Key, Outlines, KeyHash> m_Kept;
};
