/*
 * Builds five short SVG documents as text and returns them as named seeds. A helper wraps the
 * shapes of each in a root element, and TextBytes turns the finished text into the seed's bytes.
 * The roots differ on purpose in what they say of the size: a physical size with a viewBox, a
 * viewBox alone, or neither.
 */
#include "fuzz/writers/Seeds.h"

#include <string>

namespace {

// Both strings are pasted in as they are, so the caller must give well-formed attributes and
// elements. The xlink namespace is declared on each root because a body may use xlink:href, which
// would otherwise be an unbound prefix. An empty root leaves just a blank before the bracket.
std::string VectorSeedSvg(const std::string& root, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + root + ">" +
           body + "</svg>";
}

} // namespace

// Clip art as our own small SVG documents: each kind of shape, holes, references, text, units.
SeedList ClipArtSeeds() {
    // 40 mm over 40 units makes one unit a millimetre. In references.svg the sides are 1in and
    // 72pt, which are equal, so a unit there is a tenth of an inch both ways.
    const std::string sized = "width=\"40mm\" height=\"20mm\" viewBox=\"0 0 40 20\"";
    return {
        {"shapes.svg",
         TextBytes(VectorSeedSvg(sized, "<rect x=\"1\" y=\"1\" width=\"10\" height=\"8\" fill=\"#c03020\" "
                                        "stroke=\"#000\" stroke-width=\"0.5\"/>"
                                        "<circle cx=\"20\" cy=\"10\" r=\"6\" fill=\"blue\"/>"
                                        "<ellipse cx=\"32\" cy=\"10\" rx=\"6\" ry=\"3\" fill=\"none\" stroke=\"red\"/>"
                                        "<line x1=\"0\" y1=\"19\" x2=\"40\" y2=\"19\" stroke=\"green\"/>"
                                        "<polyline points=\"1,1 5,5 9,1\" fill=\"none\" stroke=\"black\"/>"
                                        "<polygon points=\"30,1 34,8 26,8\" fill=\"rgb(12,34,56)\"/>"))},
        {"holes.svg",
         TextBytes(VectorSeedSvg("viewBox=\"0 0 100 100\"",
                                 "<path fill-rule=\"evenodd\" fill=\"#ffcc00\" d=\"M10 10 H90 V90 H10 Z M30 30 H70 V70 "
                                 "H30 Z M40 40 H60 V60 H40 Z\"/>"
                                 "<path d=\"M5 95 C20 60 40 60 55 95 Q70 80 95 95 A10 10 0 0 1 75 75 Z\" "
                                 "fill=\"url(#g)\"/>"
                                 "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#123456\"/>"
                                 "<stop offset=\"1\" stop-color=\"#abcdef\"/></linearGradient></defs>"))},
        {"references.svg",
         TextBytes(VectorSeedSvg("width=\"1in\" height=\"72pt\" viewBox=\"0 0 10 10\"",
                                 "<defs><g id=\"a\"><rect width=\"2\" height=\"2\"/></g></defs>"
                                 "<g transform=\"rotate(30 5 5) scale(0.5)\"><use xlink:href=\"#a\" x=\"3\"/>"
                                 "<use href=\"#a\" y=\"4\" opacity=\"0.5\"/></g>"))},
        {"text.svg", TextBytes(VectorSeedSvg("viewBox=\"0 0 60 20\"",
                                             "<text x=\"2\" y=\"15\" font-size=\"12\" fill=\"black\">Ab</text>"))},
        {"no-size.svg", TextBytes(VectorSeedSvg("", "<rect width=\"5\" height=\"5\" stroke=\"red\"/>"))},
    };
}
