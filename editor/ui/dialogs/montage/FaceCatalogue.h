// The face part catalogue: the thirteen part kinds of a montage face, the glyph each part number
// draws, the glyph layers drawn under and over it, the kinds' drawing and hit-test orders and the
// chooser's grids. Constant tables.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <array>

namespace FaceCatalogue {

constexpr int kKinds = 13;

// Kind flags.
constexpr WORD kHasLayers = 0x01;
constexpr WORD kKeepsBrushColour = 0x02;
constexpr WORD kResizable = 0x04;
constexpr WORD kCentreInk = 0x08;
constexpr WORD kNoDrag = 0x20;
constexpr WORD kVerticalDrag = 0x40;

struct FacePartKind {
    int nameString;
    int font;     // 1..7: face "DI Revi D<font>"
    int baseCode;
    int lowest;
    int highest;
    int pair;     // -1: none
    WORD flags;
    int layers;
};

const FacePartKind& Kind(int kind);
BOOL IsKind(int kind);
// The part number taken into the kind's range.
int ClampPart(int kind, int part);

// The glyph of part n (1..highest) of a kind; code 127 is skipped. 0 for a number outside.
int GlyphCode(int kind, int part);

// Kinds in drawing order (later ones cover earlier ones) and in hit-test order.
extern const std::array<int, kKinds> kDrawOrder;
extern const std::array<int, kKinds> kHitOrder;

// The chooser's grid of a kind (columns, rows of the design value).
int GridColumns(int kind);
int GridRows(int kind);

// The layer glyph tables by part number; 0 is "none".
int EyeWhite(int part);    // W, kinds 4 and 5
int EyeIris(int part);     // E, kinds 4 and 5
int MouthUnder0(int part); // M0, kind 9
int MouthUnder1(int part); // M1, kind 9
int MouthOver(int part);   // M2, kind 9
int TacheUnder(int part);  // T, kind 10

// Colour roles of a layer glyph.
enum class Colour { Background, Main, White, Eye, Mouth, MouthPink, Pen, Brush };

struct Layer {
    int code = 0;
    Colour colour = Colour::Main;
    int font = 0; // 0: the kind's own font
};

// The layers drawn before (under) and after (over) the main glyph c of part n: at most three
// each, those of code 0 are left out. Kind 0's "G", "J" and accessory are not among them.
struct Layers {
    std::array<Layer, 3> items{};
    int count = 0;
};
Layers LayersBefore(int kind, int part, int mainCode);
Layers LayersAfter(int kind, int part, int mainCode);

} // namespace FaceCatalogue
