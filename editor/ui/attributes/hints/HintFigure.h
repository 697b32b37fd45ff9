// The hint area's pictures as data: every illustration computes a HintFigure (pen choices, moves,
// lines, needle marks, filled boxes, ellipses, arcs, Bezier curves, polylines, texts, bitmaps and
// the isotropic mapping, all in the hint window's pixels) from the pane's values and the window's
// size; PaintHintFigure draws any figure on a device context. The tests read the figures, so what
// an illustration draws can be checked without pixels.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrValues.h"

#include "geometry/Units.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <string>
#include <vector>

class CDC;
class CFont;

// The pens an illustration selects; Entry is the pen that was selected when drawing began.
enum class HintPen : unsigned char {
    Entry,
    Black,     // the stock black pen
    LightGrey, // solid, width 0, RGB 211, 211, 211
    Red,       // solid, width 0 (1), red
    RedDot,    // dotted, width 1, red
    RedWide,   // geometric, flat ends, width 3, red
    Cyan,      // solid, width 0, RGB 0, 255, 255
    BlackDot,  // dotted, width 0, black
};

struct HintOp {
    enum Kind : unsigned char {
        Fill,          // rectangle (x, y)-(x2, y2) filled with colour
        Pen,           // select pen
        Brush,         // colour: a solid brush of it; Entry pen value: the brush in force on entry
        MoveTo,        // (x, y)
        LineTo,        // (x, y)
        NeedleBox,     // 2 x 3 outline at (x, y), leaves the position there
        NeedleBoxWide, // 3 x 2 outline at (x, y), leaves the position there
        NeedleMark,    // black 3 x 3 square centred on (x, y)
        Block,         // black filled rectangle (x, y)-(x2, y2), right and bottom exclusive
        Ellipse,       // box (x, y)-(x2, y2), outline with the pen, inside with the brush
        Rectangle,     // box (x, y)-(x2, y2), outline with the pen, inside with the brush
        Arc,           // box (x, y)-(x2, y2), from the ray through (x3, y3) to the ray through (x4, y4)
        Bezier,        // points: 1 + 3n points
        Polyline,      // points
        Text,          // text at (x, y): white background, the pane's font
        Bitmap,        // resource id, centred in the rectangle at its own size
        Isotropic,     // isotropic mapping: window extent (x, y), viewport extent (x2, y2)
        EndIsotropic,  // the mapping mode and extents put back
    };
    Kind kind;
    HintPen pen = HintPen::Entry;
    int x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    COLORREF colour = 0;
    UINT id = 0;
    std::vector<POINT> points;
    std::string text;
};

class HintFigure {
public:
    std::vector<HintOp> ops;

    void Fill(int l, int t, int r, int b, COLORREF colour);
    void Pen(HintPen pen);
    void SolidBrush(COLORREF colour);
    void EntryBrush();
    void Move(int x, int y);
    void Line(int x, int y);
    void Box(int x, int y);
    void BoxWide(int x, int y);
    void Mark(int x, int y);
    void Block(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void Rect(int l, int t, int r, int b);
    void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    void Bezier(std::vector<POINT> points);
    void Polyline(std::vector<POINT> points);
    void Text(int x, int y, std::string text);
    void Bitmap(UINT id);
    void Isotropic(int wx, int wy, int vx, int vy);
    void EndIsotropic();

    // The current position as the device context would hold it after the ops so far.
    POINT Current() const { return m_cur; }
    int Count(HintOp::Kind kind) const;
    // The ops of one kind, in order.
    std::vector<const HintOp*> Of(HintOp::Kind kind) const;

private:
    HintOp& Add(HintOp::Kind kind);
    POINT m_cur{0, 0};
};

// What the illustrations read: the pane's values and flags in display units, the codes, the hint
// id and the hint window's client size (its left and top are 0).
struct HintInputs {
    const CSewAttrValues* values = nullptr;
    const CSewAttrDefined* defined = nullptr;
    int inch = 0;
    int target = 0;
    int linePaneCode = 0;
    int regionPaneCode = 0;
    int beginner = 0;
    int hintId = -1;
    int width = 300;
    int height = 110;

    // A length, density or number as a float (display units).
    float F(SewAttrField f) const;
    int I(SewAttrField f) const;
    int Defined(SewAttrField f) const { return (*defined)[f]; }
    const CTilePat& Pat(SewAttrField f) const { return values->TilePat(f); }
    const CFeatherPat& Feather(SewAttrField f) const { return values->FeatherPat(f); }
    // A length in millimetres (inches times 25.4 in inch display).
    double Mm(SewAttrField f) const { return Units::UnitToMm(F(f), inch); }
};

// Draws the figure into dc; pens, brushes and the font are selected for the drawing and the
// ones in force on entry put back. font may be null (the context's own). Bitmaps are loaded from
// the resource library by id and centred in width x height.
void PaintHintFigure(CDC* dc, const HintFigure& figure, int width, int height, CFont* font);

namespace SewAttrHints {

// Rounding half away from zero, held to a range the device coordinates take: values from files
// can be any float, and a cast of an out-of-range double is undefined.
int Round(double v);
// Truncation toward zero under the same bound.
int Cut(double v);

} // namespace SewAttrHints
