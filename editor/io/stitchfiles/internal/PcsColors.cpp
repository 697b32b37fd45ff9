/*
 * Matches a file's colour to a basic colour by searching the reading table, and a basic colour to
 * a writing entry by a direct lookup. The lookup array is filled once from the groups, which list
 * the basic colours under their writing entry.
 */
#include "editor/io/stitchfiles/internal/PcsColors.h"

#include <climits>
#include <initializer_list>

namespace PcsColors {

const std::array<Rgb, 61> Reading{{
    {14, 31, 124},   {10, 85, 163},   {0, 135, 119},   {75, 107, 175},  {237, 23, 31},   {209, 92, 0},
    {145, 54, 151},  {228, 154, 203}, {145, 95, 172},  {158, 214, 125}, {232, 169, 0},   {254, 186, 53},
    {255, 255, 0},   {112, 188, 31},  {186, 152, 0},   {168, 168, 168}, {125, 111, 0},   {255, 255, 179},
    {79, 85, 86},    {0, 0, 0},       {11, 61, 145},   {119, 1, 118},   {41, 49, 51},    {42, 19, 1},
    {246, 74, 138},  {178, 118, 36},  {252, 187, 196}, {254, 55, 15},   {240, 240, 240}, {106, 28, 138},
    {168, 221, 196}, {37, 132, 187},  {254, 179, 67},  {255, 240, 141}, {208, 166, 96},  {209, 84, 0},
    {102, 186, 73},  {19, 74, 70},    {135, 135, 135}, {216, 204, 198}, {67, 86, 7},     {254, 227, 197},
    {249, 147, 188}, {0, 56, 34},     {178, 175, 212}, {104, 106, 176}, {239, 227, 185}, {247, 56, 102},
    {181, 76, 100},  {19, 43, 26},    {199, 1, 85},    {254, 158, 50},  {168, 222, 235}, {0, 103, 62},
    {78, 41, 144},   {47, 126, 32},   {253, 217, 222}, {255, 217, 17},  {9, 91, 166},    {240, 249, 112},
    {227, 243, 91},
}};

// The order matters: kWritingGroups names these entries by position, and so do the colour changes
// in a written file.
const std::array<Rgb, 16> Writing{{
    {0, 0, 0},
    {0, 0, 128},
    {0, 0, 255},
    {0, 128, 128},
    {0, 255, 255},
    {128, 0, 128},
    {255, 0, 255},
    {128, 0, 0},
    {255, 0, 0},
    {0, 128, 0},
    {0, 255, 0},
    {128, 128, 0},
    {255, 255, 0},
    {128, 128, 128},
    {192, 192, 192},
    {255, 255, 255},
}};

namespace {

// The basic colours each writing entry stands for (entry 3 stands for none).
struct Group {
    int index;
    std::initializer_list<int> colors;
};
// Each colour from 1 to 61 stands in exactly one group. One left out would map to 0, and one
// listed twice would take the later group.
const Group kWritingGroups[] = {
    {0, {20}},
    {1, {1, 38}},
    {2, {2, 21}},
    {4, {32, 53, 59}},
    {5, {7, 22}},
    {6, {4, 8, 9, 30, 45, 46, 55}},
    {7, {25, 48, 51}},
    {8, {5, 12, 27, 28, 33, 43, 49, 52, 57}},
    {9, {3, 37, 44, 50}},
    {10, {10, 14, 31, 41, 54, 56, 61}},
    {11, {6, 11, 15, 17, 24, 26, 36}},
    {12, {13, 18, 34, 35, 42, 58, 60}},
    {13, {19, 23}},
    {14, {16, 39, 40, 47}},
    {15, {29}},
};

// This must stay below kWritingGroups, as globals in one file are initialised in order. Colour
// numbers index it directly, so it has 62 places with place 0 unused; colour 38 finds 1, the entry
// {0, 0, 128}.
const std::array<BYTE, 62> kWritingMap = [] {
    std::array<BYTE, 62> map{};
    for (const Group& group : kWritingGroups)
        for (int c : group.colors)
            map[size_t(c)] = BYTE(group.index);
    return map;
}();

} // namespace

int NearestReadingEntry(Rgb color) {
    int best = 0, bestDistance = INT_MAX;
    for (size_t i = 0; i < Reading.size(); ++i) {
        // The differences are ints and may be negative. Black meets entry 19 at distance 0, which
        // is basic colour 20.
        const int dr = color.r - Reading[i].r, dg = color.g - Reading[i].g, db = color.b - Reading[i].b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

int WritingIndex(UINT basicColor) {
    return basicColor >= 1 && basicColor <= 61 ? kWritingMap[basicColor] : 0;
}

} // namespace PcsColors
