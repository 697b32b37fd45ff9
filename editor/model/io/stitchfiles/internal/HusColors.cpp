#include "editor/model/io/stitchfiles/internal/HusColors.h"

#include "charts/BasicColors.h"
#include "charts/ColorDistance.h"

namespace HusColors {

const std::array<BYTE, 63> Reading{{
    20, 2,  54, 5,  55, 13, 19, 59, 3,  12, 43, 36, 29, 21, 50, 49, 48, 7,  9,  11, 60,
    23, 39, 52, 58, 25, 57, 26, 35, 65, 8,  9,  11, 12, 20, 21, 22, 23, 24, 25, 26, 27,
    31, 33, 34, 35, 36, 37, 38, 42, 43, 45, 46, 47, 49, 50, 51, 52, 54, 56, 57, 60, 61,
}};

namespace {

// Every index's colour: the basic colour it reads as.
const std::array<COLORREF, 63> kIndexColors = [] {
    std::array<COLORREF, 63> colors{};
    for (size_t i = 0; i < Reading.size(); ++i)
        colors[i] = BasicColors::Table[size_t(Reading[i]) - 1];
    return colors;
}();

} // namespace

int ReadingColor(UINT index) {
    return Reading[index % Reading.size()];
}

COLORREF IndexColor(int index) {
    return kIndexColors[size_t(index) % kIndexColors.size()];
}

int NearestIndex(COLORREF color, int avoidBasic) {
    // The index of the not-defined colour stands for no thread and is never chosen.
    const int index = ColorDistance::Nearest(color, kIndexColors, -1, [&](int i) {
        return Reading[size_t(i)] <= BasicColors::FirstSetEntries && Reading[size_t(i)] != avoidBasic;
    });
    return index >= 0 ? index : ColorDistance::Nearest(color, kIndexColors);
}

} // namespace HusColors
