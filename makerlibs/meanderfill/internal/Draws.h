// The random draws of a stippling, made inline. Each takes the same words from the generator and
// gives the same value as the standard library's form of it on this toolchain (its shuffle of
// four, its uniform real), so the stitches stay as they were; the library's forms cost a call
// and, for the real, two logarithms a draw. Used only inside the library.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace meanderfill {

// An unbiased value below `range` from one or more 32-bit words: the high half of word x range,
// drawn again while the low half falls below 2^32 mod range.
inline std::uint32_t DrawBelow(std::mt19937& random, std::uint32_t range) {
    std::uint64_t product = std::uint64_t(random()) * range;
    std::uint32_t low = std::uint32_t(product);
    if (low < range) {
        const std::uint32_t threshold = std::uint32_t(-range) % range;
        while (low < threshold) {
            product = std::uint64_t(random()) * range;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> 32);
}

// {0, 1, 2, 3} shuffled: the second place swapped with one of the first two, then the last two
// with one of the first three and of the first four, both from one draw below twelve.
inline std::array<int, 4> ShuffledFour(std::mt19937& random) {
    std::array<int, 4> order = {0, 1, 2, 3};
    std::swap(order[1], order[DrawBelow(random, 2)]);
    const std::uint32_t two = DrawBelow(random, 12);
    std::swap(order[2], order[two / 4]);
    std::swap(order[3], order[two % 4]);
    return order;
}

// The shuffle of four as one of 24 numbers, from the same two draws ShuffledFour takes (the one
// below two times twelve, plus the one below twelve); OrderOf gives its order.
inline int ShuffledFourIndex(std::mt19937& random) {
    const int first = int(DrawBelow(random, 2));
    return first * 12 + int(DrawBelow(random, 12));
}

constexpr std::array<int, 4> OrderOf(int index) {
    std::array<int, 4> order = {0, 1, 2, 3};
    std::swap(order[1], order[index / 12]);
    const int two = index % 12;
    std::swap(order[2], order[two / 4]);
    std::swap(order[3], order[two % 4]);
    return order;
}

// For each shuffle and each set of open directions (bit d for direction d), the first open
// direction in the shuffle's order, or -1: a choice among four without a branch on each.
struct FirstOpenTable {
    std::array<std::array<std::int8_t, 16>, 24> first{};
    constexpr FirstOpenTable() {
        for (int index = 0; index < 24; ++index) {
            const std::array<int, 4> order = OrderOf(index);
            for (int open = 0; open < 16; ++open) {
                first[size_t(index)][size_t(open)] = -1;
                for (int k = 3; k >= 0; --k)
                    if ((open >> order[size_t(k)]) & 1)
                        first[size_t(index)][size_t(open)] = std::int8_t(order[size_t(k)]);
            }
        }
    }
};
inline constexpr FirstOpenTable kFirstOpen{};

// A value in [0, width): two words make a fraction in [0, 1) (the low word first), which scales
// the width.
inline double DrawUpTo(std::mt19937& random, double width) {
    double sum = double(random());
    sum += double(random()) * 0x1p32;
    double fraction = sum / 0x1p64;
    if (fraction >= 1.0) [[unlikely]]
        fraction = std::nextafter(1.0, 0.0);
    return fraction * width + 0.0;
}

} // namespace meanderfill
