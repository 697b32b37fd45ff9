#include "fuzz/writers/Seeds.h"

#include "editor/model/attrsets/AttrSetWriter.h"

#include <algorithm>

namespace {

// A picture of width x height pixels (width a multiple of 4 up to 128) packed one bit a pixel
// after the choices width / 4 - 1, height - 1, thickness, smoothing - 1 and short contours.
SeedBytes TracePicture(int width, int height, int thickness, bool (*ink)(int x, int y)) {
    SeedBytes bits((size_t(width) * height + 7) / 8, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y)) {
                const size_t i = size_t(y) * width + x;
                bits[i / 8] = BYTE(bits[i / 8] | 1 << (i % 8));
            }
    return Compose({width / 4 - 1, height - 1, thickness, 2, 0}, bits);
}

// A packed DIB with a 40-byte header and a table of `colours` entries (a grey ramp), each pixel
// the value of pixel(x, y) (stored row y), after the choices: no size check, edge mode, the count
// and five picked entries, the thickness and a rectangle.
SeedBytes TraceDib(int width, int height, int bits, int colours, std::vector<int> choices, int (*pixel)(int x, int y)) {
    const int stride = ((bits * width + 31) / 32) * 4;
    SeedBytes dib(40 + 4 * size_t(colours) + size_t(stride) * height, 0);
    auto put = [&dib](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            dib[at + i] = BYTE(v >> (8 * i));
    };
    put(0, 40, 4);
    put(4, uint32_t(width), 4);
    put(8, uint32_t(height), 4);
    put(12, 1, 2);
    put(14, uint32_t(bits), 2);
    put(32, uint32_t(colours), 4);
    for (int i = 0; i < colours; ++i)
        put(40 + 4 * size_t(i), 0x010101u * uint32_t(i * 255 / std::max(1, colours - 1)), 3);
    BYTE* rows = dib.data() + 40 + 4 * size_t(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* row = rows + size_t(y) * stride;
            const int v = pixel(x, y);
            if (bits == 8)
                row[x] = BYTE(v);
            else if (bits == 4)
                row[x / 2] = BYTE(row[x / 2] | (x & 1 ? v : v << 4));
            else if (bits == 1)
                row[x / 8] = BYTE(row[x / 8] | (v ? 0x80 >> (x & 7) : 0));
            else
                put(size_t(y) * stride + 3 * size_t(x) + size_t(rows - dib.data()), uint32_t(v), 3);
        }
    return Compose(choices, dib);
}

} // namespace

SeedList TracePictureSeeds() {
    return {
        {"indexed-areas-edges", TraceDib(40, 36, 8, 4, {0, 1, 1, 2, 0, 0, 0, 0, 4, 10, 10, 30, 20},
                                         [](int x, int y) { return x < 12 ? 1 : (y < 20 ? 2 : (x + y) % 9 == 0 ? 3 : 0); })},
        {"nibbles-picked", TraceDib(48, 40, 4, 16, {0, 0, 2, 5, 9, 0, 0, 0, 2, 0, 0, 255, 255},
                                    [](int x, int y) { return (x - 24) * (x - 24) + (y - 20) * (y - 20) < 100 ? 5 : (y == 30 ? 9 : 0); })},
        {"one-bit-strokes", TraceDib(64, 32, 1, 2, {0, 0, 1, 1, 0, 0, 0, 0, 3, 0, 0, 8, 8},
                                     [](int x, int y) { return int(y == 8 || x == 40 || (x > 4 && x < 14 && y > 14 && y < 28)); })},
        {"true-colour-codes", TraceDib(24, 20, 24, 0, {0, 0, 1, 0x97, 0, 0, 0, 0, 1, 4, 4, 10, 10},
                                       [](int x, int y) { return x > 6 && y > 5 ? 0x8040E0 : 0xFFFFFF; })},
    };
}

SeedList TracePlanesSeeds() {
    return {
        {"ring-and-line", TracePicture(64, 48, 4, [](int x, int y) {
             const int dx = x - 20, dy = y - 24, r = dx * dx + dy * dy;
             return (r <= 144 && r >= 25) || (y == 24 && x > 32 && x < 60);
         })},
        {"strokes-thin", TracePicture(48, 40, 2, [](int x, int y) {
             return (y == 10 && x > 4 && x < 44) || (x == 24 && y > 10 && y < 36) || (x + y == 50 && x > 20);
         })},
        {"blocks-no-thickness", TracePicture(32, 32, 0, [](int x, int y) {
             return (x > 3 && x < 12 && y > 3 && y < 14) || (x > 16 && x < 28 && y > 18 && y < 29 && x != 22);
         })},
    };
}

// The sets the editor's writer makes, as the tracing program reads them: the factory set's
// region keys of the outline objects, and a user's set whose line keys and patterns differ.
SeedList TraceAttributeSetsSeeds() {
    struct Drawn : CBuiltInAttrSet {
        Drawn() {
            m_Drawn.m_wSize = 600;
            CPoints outline = Points({{0, 0}, {40, 0}, {20, 30}});
            CPatData piece(PolyTypeArea, &outline, CPoint(20, 10));
            m_Drawn.Add(piece);
        }
        int GetNumber(const AttrSetKey& key) const override { return key.documentDefault + 1; }
        const CTilePat& GetPattern(const AttrSetKey&) const override { return m_Drawn; }
        CTilePat m_Drawn;
    };
    const auto lines = [](const IAttrSetSource& source, AttrSetPart part, bool patternsOnly) {
        std::string text;
        for (const AttrSetKey& key : AttrSetKeys())
            if (key.cls == AttrSetClass::Path && key.part == part && (!patternsOnly || !key.isNumber()) &&
                std::string_view(key.key).find("_inch") == std::string_view::npos)
                text += CAttrSetWriter::KeyLine(key, source) + "\n";
        return text;
    };
    const auto bytes = [](const std::string& text) { return SeedBytes(text.begin(), text.end()); };
    const std::string factory = "<0>\n" + lines(CBuiltInAttrSet(), AttrSetPart::Region, false);
    const std::string user = "1\n1,Mine\n<1>\n" + lines(Drawn(), AttrSetPart::Line, false) + "/ a comment\n\n" +
                             lines(Drawn(), AttrSetPart::Region, true) + "<2>\nPathLineRunTime=3\n";
    return {{"factory-regions", Compose({0, 1}, bytes(factory))}, {"user-lines", Compose({1, 2}, bytes(user))}};
}
