/*
 * Keeps the two fixed lists of design pages and converts between a size and its row. Row and size
 * lookups go through List, so a row number means the same page only while the caller passes the
 * same multi flag both ways.
 */
#include "tracer/common/PageSizes.h"

namespace {

constexpr PageSize kSingle[] = {{100, 100}, {130, 180}, {150, 150}, {160, 260}, {180, 300},
                                {200, 200}, {200, 300}, {100, 180}, {100, 300}};
// The position in the array is the row number. The fallback row 4 is {200, 200}, so a page
// inserted above it would change the page that unknown sizes and rows fall back to.
constexpr PageSize kMulti[] = {{45, 24},   {60, 40},  {100, 100}, {180, 130}, {200, 200}, {300, 200}, {360, 200},
                               {350, 350}, {130, 50}, {130, 60},  {360, 60},  {90, 80},   {300, 100}};

} // namespace

namespace TracePages {

std::span<const PageSize> List(bool multi) {
    if (multi)
        return kMulti;
    return kSingle;
}

bool IsValid(int width, int height, bool multi) {
    for (const PageSize& p : List(multi))
        if (p.width == width && p.height == height)
            return true;
    return false;
}

bool IsRotatable(int width, int height) {
    if (width == height)
        return false;
    for (const PageSize fixed : {PageSize{130, 50}, PageSize{130, 60}, PageSize{360, 60}, PageSize{90, 80}})
        if (fixed.width == width && fixed.height == height)
            return false;
    return true;
}

int RowOfSize(int width, int height, bool multi) {
    const std::span<const PageSize> list = List(multi);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].width == width && list[i].height == height)
            return int(i);
    return multi ? 4 : 0;
}

PageSize SizeOfRow(int row, bool multi) {
    const std::span<const PageSize> list = List(multi);
    if (row < 0 || std::size_t(row) >= list.size())
        return list[multi ? 4 : 0];
    return list[std::size_t(row)];
}

// The multi list in inches starts at 840 + 20 = 860.
unsigned FirstString(bool multi, bool inch) { return (multi ? 840u : 800u) + (inch ? 20u : 0u); }

} // namespace TracePages
