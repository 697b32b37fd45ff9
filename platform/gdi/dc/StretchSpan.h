// Which source pixels a target pixel stands for when a picture is stretched along one side: the
// rule of the drawing layer's stretched copies, for a program that paints only part of such a
// copy itself and must give the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

namespace GdiStretch {

// Target pixel i of a side of `to` pixels over a source side of `from`: the source pixels
// [first, last). A shrinking side gives the run the pixel covers (at least one pixel), a side that
// keeps its size or grows the one pixel under its centre.
inline std::pair<std::int64_t, std::int64_t> SourceSpan(std::int64_t i, std::int64_t to, std::int64_t from) {
    if (to >= from) {
        const std::int64_t at = (2 * i + 1) * from / (2 * to);
        return {at, at + 1};
    }
    const std::int64_t first = i * from / to;
    return {first, std::max(first + 1, (i + 1) * from / to)};
}

} // namespace GdiStretch
