// What the multi-position sewing order's search shares: position values and their bit numbers,
// element orders with 32-bit indexes, the paths of positions found for an order, and checked
// access that raises the framework's invalid-argument exception.
#pragma once

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Types.h"

#include <cstdint>
#include <vector>

namespace HoopPositions {

// A position is one bit: the first rectangle 1 (bit 0), the third 2 (bit 1), the second 4
// (bit 2), so that every scan in bit order tries the first, the third, then the second.
constexpr BYTE kFirst = 1;
constexpr BYTE kThird = 2;
constexpr BYTE kSecond = 4;
constexpr int kBits = 3;
// The mask of a part that no position contains.
constexpr BYTE kOutside = 0xF8;
// The cost of a cell of the least-change table that cannot be reached.
constexpr int kUnreachable = 10000;
// The most paths one search gives.
constexpr int kMaxPaths = 1000;
// Overlapping parts are permuted only up to this many.
constexpr int kMaxPermuted = 6;

template <class Vector> auto& At(Vector& v, size_t i) {
    if (i >= v.size())
        AfxThrowInvalidArgException();
    return v[i];
}

} // namespace HoopPositions

// Element indexes into the design's sewing order. They are 32-bit, so that a design of more than
// 65,535 parts cannot wrap an index.
using COrderIndexes = std::vector<std::uint32_t>;
// One position value per element, as masks, paths and placements hold them.
using CPositionValues = std::vector<BYTE>;

// One path of the least-change search: a position value per element of its order, and its
// number of position changes.
struct SAreaArray {
    CPositionValues values;
    int cost = 0;
};
