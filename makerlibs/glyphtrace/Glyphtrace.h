// Glyphtrace: the outlines and metrics of TrueType and OpenType glyphs, over Qt's raw fonts.
// Outlines come unhinted at the face's own units, as quadratic segments (a TrueType quadratic
// exactly, a cubic split into quadratics); metrics follow the rules of the Windows font engine,
// from the face's own tables, so that they come out the same headless.
#pragma once

#include <QRawFont>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphtrace {

// One quadratic Bezier segment; y downwards.
struct Quad {
    float x0, y0, cx, cy, x1, y1;
};
using Contour = std::vector<Quad>;

// Bounds on what a face may hand over: a glyph beyond them is refused.
constexpr int kMaxContours = 4096;
constexpr int kMaxSegments = 65536;
// A cubic is split until its quadratics lie within this many units of it.
constexpr double kCubicTolerance = 0.05;

// The stroke request's shapes: a run of points, or a group of satin strokes each given by its two
// rails. Only the kind's low 16 bits count: 0 a run, 1 a satin group.
struct Point {
    float x, y;
};
struct Stroke {
    Contour rail1, rail2;
};
struct StrokeElement {
    uint32_t kind = 0;
    std::vector<Point> run;
    std::vector<Stroke> strokes;
};

// How the stroke request is made: the face's cap height in the outline's units sets the scale of
// the tracer's raster and tolerances; in sewing order the columns come ordered and joined by runs
// inside the glyph where they can be, otherwise as they were found.
struct StrokeOptions {
    double capHeight = 0;
    bool sewingOrder = true;
    // Pixels to the cap height of the raster the centre lines are found on: a different raster
    // can part a stroke that the usual one does not.
    double rasterCapPixels = 200;
};

struct Outline {
    // Left, top, right, bottom of the contours' control points.
    float extent[4] = {};
    std::vector<Contour> contours;
};

// The face a LOGFONT names, at pixel size `size` (no hinting). A face that is not installed comes
// as fontconfig's substitute.
QRawFont OpenFace(const QString& family, int weight, bool italic, double size);

// The glyph of the UTF-16 character, at the face's size. Nothing when the face does not map the
// character, the glyph exceeds the bounds, or `cancel` was set.
std::optional<Outline> TraceOutline(const QRawFont& face, char16_t character, const std::atomic<bool>* cancel = nullptr);

// The glyph's strokes: one satin group (kind 1) per stroke, its pieces turning little enough that
// the rails' pairing fans their rungs square across the stroke; with sewing order, runs (kind 0)
// inside the glyph between them. The outline's units and direction. Empty for a glyph without
// contours; nothing when the glyph is too big to trace or `cancel` was set.
std::optional<std::vector<StrokeElement>> TraceStrokes(const Outline& outline, const StrokeOptions& options,
                                                       const std::atomic<bool>* cancel = nullptr);

// The face's tables the metrics read.
struct FaceTables {
    int unitsPerEm = 0;
    int winAscent = 0, winDescent = 0; // OS/2
    int hheaAscent = 0, hheaDescent = 0, lineGap = 0;
    int typoAscender = 0; // OS/2, the em's own ascent; the horizontal header's without one
    int capHeight = 0; // OS/2 from version 2, else the height of "H", else 70 % of the em
    std::vector<uint16_t> advances; // hmtx, one per glyph (the last repeated)
};
std::optional<FaceTables> ReadFaceTables(const QRawFont& face);

// Text metrics at a LOGFONT height: negative the em height, positive the cell height.
struct TextMetrics {
    int height = 0, ascent = 0, descent = 0, internalLeading = 0;
    int emAscent = 0; // the typographic ascender at the height
};
TextMetrics MeasureText(const FaceTables& tables, int logHeight);

// Glyph metrics at the same height: black box, origin (left, top, y up) and advance.
struct GlyphMetrics {
    int blackBoxX = 0, blackBoxY = 0, originX = 0, originY = 0, cellIncX = 0;
};
std::optional<GlyphMetrics> MeasureGlyph(const QRawFont& face, const FaceTables& tables, char16_t character,
                                         int logHeight);

} // namespace glyphtrace
