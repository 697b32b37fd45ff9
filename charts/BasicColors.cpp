/*
 * Holds the colour tables and resolves a fixed id to its row. The tables are tied together by
 * position alone: colour number n is entry n - 1 of both the colours and the names, the second-set
 * map starts at 66 and the fixed rows start at id 96. An entry inserted or moved in one of them
 * shifts what every lookup by number returns.
 */
#include "charts/BasicColors.h"

namespace BasicColors {

// Red is in the low byte: number 5 is 0x1F17ED, so red 0xED, green 0x17 and blue 0x1F. Numbers 62
// to 65 repeat the colours of the fixed ids 100 to 103.
const std::array<COLORREF, TableSize> Table = {
    0x7C1F0E, 0xA3550A, 0x778700, 0xAF6B4B, 0x1F17ED, 0x005CD1, 0x973691, 0xCB9AE4, // 1-8
    0xAC5F91, 0x7DD69E, 0x00A9E8, 0x35BAFE, 0x00FFFF, 0x1FBC70, 0x0098BA, 0xA8A8A8, // 9-16
    0x006F7D, 0xB3FFFF, 0x56554F, 0x000000, 0x913D0B, 0x760177, 0x333129, 0x01132A, // 17-24
    0x8A4AF6, 0x2476B2, 0xC4BBFC, 0x0F37FE, 0xF0F0F0, 0x8A1C6A, 0xC4DDA8, 0xBB8425, // 25-32
    0x43B3FE, 0x8DF0FF, 0x60A6D0, 0x0054D1, 0x49BA66, 0x464A13, 0x878787, 0xC6CCD8, // 33-40
    0x075643, 0xC5E3FE, 0xBC93F9, 0x223800, 0xD4AFB2, 0xB06A68, 0xB9E3EF, 0x6638F7, // 41-48
    0x644CB5, 0x1A2B13, 0x5501C7, 0x329EFE, 0xEBDEA8, 0x3E6700, 0x90294E, 0x207E2F, // 49-56
    0xDED9FD, 0x11D9FF, 0xA65B09, 0x70F9F0, 0x5BF3E3, 0x64C8FF, 0x96C8FF, 0xC8C8FF, // 57-64
    0xDCDCDC, 0xAA0000, 0xFF0000, 0xFF5500, 0x00AA00, 0xFFAA00, 0x00FF00, 0x55FF00, // 65-72
    0xAAFF00, 0xFFFF00, 0x000055, 0xFF0055, 0xFF5555, 0xAAAA55, 0xFFAA55, 0x00FF55, // 73-80
    0x55FF55, 0xAAFF55, 0xFFFF55, 0x0000AA, 0xAA00AA, 0xFF00AA, 0xFF55AA, 0xFFAAAA, // 81-88
    0x00FFAA, 0x5500FF, 0xAA00FF, 0xFF00FF, 0xFF55FF, 0xFFAAFF,                     // 89-94
};

// Indexed by colour number minus 66: number 68 reads entry 2 and gives 59.
const std::array<int, SecondSetLast - SecondSetFirst + 1> SecondSetToFirstSet = {
    1,  2,  59, 56, 32, 14, 37, 32, 32, 24, // 66-75
    55, 4,  32, 32, 14, 37, 31, 53, 5,  7,  // 76-85
    7,  9,  45, 13, 51, 25, 25, 8,  57,     // 86-94
};

// Rows must stay in id order without gaps, as FindFixed computes the row from the id and compares
// nothing.
const std::array<FixedColor, LastFixedID - FirstFixedID + 1> Fixed = {{
    {96, 0x8C8C8C, 249, "0", 95},
    {97, 0x737373, 249, "1", 96},
    {98, 0x646464, 249, "2", 97},
    {99, 0x555555, 249, "3", 98},
    {100, 0x64C8FF, 250, "", 61},
    {101, 0x96C8FF, 251, "", 62},
    {102, 0xC8C8FF, 252, "", 63},
    {103, 0xDCDCDC, 253, "", 64},
    {104, 0x0000FF, 253, "", 64},
}};

// Both ends are tested before the subtraction, so the unsigned id can't wrap: 103 gives row 7, 95
// and 105 give nullptr.
const FixedColor* FindFixed(UINT id) {
    return id >= FirstFixedID && id <= LastFixedID ? &Fixed[id - FirstFixedID] : nullptr;
}

// The last five have no colour in the table: entry 94 is "None", and 95 to 98 are named by the
// fixed rows of ids 96 to 99.
const std::array<const char*, NameCount> Names = {
    "Prussian Blue", "Blue", "Teal Green", "Cornflower Blue", "Red", "Reddish Brown", "Magenta", "Light Lilac",
    "Lilac", "Mint Green", "Deep Gold", "Orange", "Yellow", "Lime Green", "Brass", "Silver",
    "Russet Brown", "Cream", "Pewter", "Black", "Ultramarine", "Royal Purple", "Dark Grey", "Dark Brown",
    "Deep Rose", "Light Brown", "Salmon Pink", "Vermilion", "White", "Violet", "Sea Mist", "Sky Blue",
    "Pumpkin", "Cream Yellow", "Khaki", "Clay Brown", "Leaf Green", "Peacock Blue", "Grey", "Warm Grey",
    "Dark Olive", "Linen", "Pink", "Deep Green", "Lavender", "Wisteria Violet", "Beige", "Carmine",
    "Raspberry", "Forest Green", "Dark Fuchsia", "Tangerine", "Light Blue", "Emerald Green", "Purple", "Moss Green",
    "Blush Pink", "Sunflower", "Electric Blue", "Lemon Yellow", "Spring Green", "Applique Material",
    "Applique Position", "Applique", "Not Defined", "Navy Blue", "Pure Blue", "Azure", "Green", "Cerulean",
    "Bright Green", "Neon Green", "Aquamarine", "Cyan", "Maroon", "Blue Violet", "Periwinkle", "Cadet Blue",
    "Bright Sky", "Chartreuse", "Light Green", "Mint", "Light Cyan", "Dark Red", "Plum", "Electric Violet",
    "Amethyst", "Light Periwinkle", "Lime", "Crimson", "Hot Pink", "Fuchsia", "Orchid", "Light Orchid",
    "None", "Cutwork Needle 1", "Cutwork Needle 2", "Cutwork Needle 3", "Cutwork Needle 4",
};

} // namespace BasicColors
