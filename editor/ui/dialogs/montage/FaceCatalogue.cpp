/*
 * Turns a kind and a part number into glyph codes: one for the part itself and, for kinds flagged
 * for it, coloured layers that go before and after it. GlyphCode counts up from the kind's base
 * code; LayersBefore and LayersAfter either shift the code c they are given or look the part
 * number up in run tables. Code 0 means no glyph throughout, and Push drops it. The data is
 * constant, so calls do not affect each other.
 */
#include "editor/ui/dialogs/montage/FaceCatalogue.h"

#include <algorithm>

namespace FaceCatalogue {

namespace {

constexpr std::array<FacePartKind, kKinds> kTable{{
    {1313, 2, 141, 1, 64, -1, 0x29, 2},
    {1314, 1, 33, 0, 158, -1, 0x2A, 0},
    {1315, 4, 101, 0, 121, -1, 0x2A, 0},
    {1316, 3, 33, 0, 71, -1, 0x4C, 0},
    {1317, 7, 110, 0, 107, 5, 0x15, 2},
    {1318, 6, 110, 0, 107, 4, 0x15, 2},
    {1319, 2, 50, 0, 11, 7, 0x01, 2},
    {1320, 1, 212, 0, 11, 6, 0x01, 2},
    {1321, 3, 104, 0, 48, -1, 0x44, 0},
    {1322, 5, 128, 0, 76, -1, 0x45, 3},
    {1323, 3, 152, 0, 65, -1, 0x41, 2},
    {1324, 2, 205, 0, 28, -1, 0x48, 0},
    {1325, 3, 238, 0, 13, -1, 0x00, 0},
}};

// Both arrays are indexed by kind like kTable. An entry left out at the end would become 0 without
// a compile error.
constexpr int kColumns[kKinds] = {5, 5, 5, 4, 4, 4, 5, 5, 5, 4, 5, 4, 5};
constexpr int kRows[kKinds] = {2, 2, 4, 5, 5, 5, 3, 3, 4, 5, 4, 4, 4};

// A run of part numbers first..last whose glyphs rise by one from code.
struct Run {
    int first, last, code;
};

// With kW, part 45 falls in the run from 40 and gives 71 + 5 = 76; part 39 is in no run and gives
// 0.
template <size_t N> int Lookup(const Run (&runs)[N], int part) {
    for (const Run& r : runs)
        if (part >= r.first && part <= r.last)
            return r.code + part - r.first;
    return 0;
}

constexpr Run kW[] = {{1, 38, 33}, {40, 54, 71}, {56, 56, 86}, {59, 64, 87}, {73, 75, 93},
                      {86, 87, 96}, {92, 93, 98}, {104, 104, 100}};
constexpr Run kE[] = {{1, 65, 33}, {73, 76, 98}, {86, 89, 102}, {92, 94, 106}, {104, 104, 109}};
constexpr Run kM0[] = {{8, 13, 222}, {16, 20, 228}, {26, 33, 233}, {45, 48, 241},
                       {52, 53, 245}, {64, 64, 247}, {72, 72, 248}, {75, 76, 249}};
// The codes continue from run to run, except that they pass from 126 to 128 here, as GlyphCode
// also leaves out 127.
constexpr Run kM1[] = {{5, 7, 101}, {14, 18, 104}, {20, 20, 109}, {38, 44, 110},
                       {49, 53, 117}, {68, 72, 122}, {76, 76, 128}};
constexpr Run kM2[] = {{12, 13, 205}, {15, 15, 207}, {19, 19, 208}, {27, 27, 209}, {31, 31, 210},
                       {33, 33, 211}, {45, 48, 212}, {50, 52, 216}, {64, 64, 219}, {69, 70, 220}};
constexpr Run kT[] = {{45, 65, 218}};

void Push(Layers& layers, int code, Colour colour, int font = 0) {
    if (code != 0 && layers.count < int(layers.items.size()))
        layers.items[size_t(layers.count++)] = Layer{code, colour, font};
}

} // namespace

const std::array<int, kKinds> kDrawOrder = {1, 6, 7, 0, 3, 8, 9, 10, 4, 5, 11, 2, 12};
// This is not kDrawOrder reversed: kind 2 is second to last there but only eighth here, so a
// change to one order has to be carried into the other by hand.
const std::array<int, kKinds> kHitOrder = {12, 5, 4, 9, 8, 11, 3, 2, 10, 0, 7, 6, 1};

BOOL IsKind(int kind) {
    return kind >= 0 && kind < kKinds;
}

const FacePartKind& Kind(int kind) {
    // A kind out of range gets the nearest entry rather than an error, so callers that must refuse
    // it test IsKind first.
    return kTable[size_t(std::clamp(kind, 0, kKinds - 1))];
}

int ClampPart(int kind, int part) {
    const FacePartKind& k = Kind(kind);
    return std::clamp(part, k.lowest, k.highest);
}

int GlyphCode(int kind, int part) {
    if (!IsKind(kind))
        return 0;
    const FacePartKind& k = Kind(kind);
    if (part < 1 || part > k.highest)
        return 0;
    const int code = k.baseCode + part - 1;
    // Code 127 is skipped and everything from there moves up by one: with base code 33, part 94
    // gives 126 and part 95 gives 128.
    return code < 127 ? code : k.baseCode + part;
}

int GridColumns(int kind) {
    return kColumns[std::clamp(kind, 0, kKinds - 1)];
}

int GridRows(int kind) {
    return kRows[std::clamp(kind, 0, kKinds - 1)];
}

int EyeWhite(int part) {
    return Lookup(kW, part);
}
int EyeIris(int part) {
    return Lookup(kE, part);
}
int MouthUnder0(int part) {
    return Lookup(kM0, part);
}
int MouthUnder1(int part) {
    return Lookup(kM1, part);
}
int MouthOver(int part) {
    return Lookup(kM2, part);
}
int TacheUnder(int part) {
    return Lookup(kT, part);
}

Layers LayersBefore(int kind, int part, int c) {
    Layers layers;
    // A kind needs both the flag in its table entry and a case below to get layers.
    if (!IsKind(kind) || !(Kind(kind).flags & kHasLayers))
        return layers;
    switch (kind) {
    case 0:
        // The same step over 127 as in GlyphCode: c = 191 gives 126, c = 192 gives 128.
        Push(layers, c - 65 < 127 ? c - 65 : c - 64, Colour::Background);
        break;
    case 4:
    case 5:
        // This glyph comes from the font two below the kind's own, while the next one uses Push's
        // default font 0.
        Push(layers, EyeWhite(part), Colour::White, Kind(kind).font - 2);
        Push(layers, EyeIris(part), Colour::Eye);
        break;
    case 6:
    case 7:
        Push(layers, c - 17, Colour::Background);
        break;
    case 9:
        Push(layers, MouthUnder0(part), Colour::MouthPink);
        Push(layers, MouthUnder1(part), Colour::Mouth);
        break;
    case 10:
        Push(layers, TacheUnder(part), Colour::Pen);
        break;
    default:
        break;
    }
    return layers;
}

Layers LayersAfter(int kind, int part, int c) {
    Layers layers;
    if (!IsKind(kind) || !(Kind(kind).flags & kHasLayers))
        return layers;
    if ((kind == 6 || kind == 7) && part >= 8)
        Push(layers, c + 10, Colour::Brush);
    if (kind == 9)
        Push(layers, MouthOver(part), Colour::White);
    return layers;
}

} // namespace FaceCatalogue
