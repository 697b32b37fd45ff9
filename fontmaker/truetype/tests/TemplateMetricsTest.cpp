// The window layer's text metrics and glyph widths, which the TrueType template is drawn with,
// against the tracer's, which follow the system font engine's rules: the template's glyph and
// the converted figure land on the same band and centre.
#include "makerlibs/glyphtrace/Glyphtrace.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct LayerMetrics {
    TEXTMETRIC tm{};
    ABC abc{};
};

// Selects a font of the given height and weight into a memory DC and reads its metrics back. The
// checks are EXPECT, as fatal gtest assertions cannot be used in a function that returns a value.
LayerMetrics MeasureWithTheLayer(const char* face, int height, WCHAR c, int weight) {
    LayerMetrics m;
    CDC dc;
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // One byte less than the array is copied; the zeroed structure supplies the terminator for a
    // long name.
    std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = dc.SelectObject(&font);
    EXPECT_TRUE(dc.GetTextMetrics(&m.tm));
    EXPECT_TRUE(dc.GetCharABCWidths(c, c, &m.abc));
    // The font is destroyed before the DC, being declared after it, so the old font must be
    // selected back first.
    dc.SelectObject(old);
    return m;
}

} // namespace

TEST(TemplateMetrics, TheLayerAgreesWithTheTracer) {
    struct Case {
        const char* face;
        int height;
        char16_t c;
        int weight;
    };
    const Case cases[] = {{"DejaVu Sans", 900, u'A', 700}, {"DejaVu Sans", 375, u'A', 700}, {"DejaVu Sans", 375, u'g', 400},
                          {"DejaVu Serif", 400, u'W', 400}};
    for (const Case& c : cases) {
        const QRawFont face = glyphtrace::OpenFace(c.face, c.weight, false, 100);
        const auto tables = glyphtrace::ReadFaceTables(face);
        // The tables are dereferenced next, so a missing face has to stop the test here.
        ASSERT_TRUE(tables) << c.face;
        const glyphtrace::TextMetrics text = glyphtrace::MeasureText(*tables, c.height);
        const auto glyph = glyphtrace::MeasureGlyph(face, *tables, c.c, c.height);
        ASSERT_TRUE(glyph);
        const LayerMetrics layer = MeasureWithTheLayer(c.face, c.height, WCHAR(c.c), c.weight);
        const std::string what = std::string(c.face) + " " + std::to_string(c.height);
        EXPECT_NEAR(layer.tm.tmAscent, text.ascent, 1) << what;
        EXPECT_NEAR(layer.tm.tmInternalLeading, text.internalLeading, 1) << what;
        EXPECT_NEAR(layer.abc.abcA, glyph->originX, 1) << what;
        // abcB is unsigned; the cast keeps the difference signed when it is one below the tracer's
        // width.
        EXPECT_NEAR(int(layer.abc.abcB), glyph->blackBoxX, 1) << what;
        // The right bearing is what the advance leaves over: an advance of 20 with origin 2 and
        // box 15 gives 3.
        EXPECT_NEAR(layer.abc.abcC, glyph->cellIncX - glyph->originX - glyph->blackBoxX, 1) << what;
    }
}
