/*
 * Traces and measures glyphs of an installed bold face and checks them against the font's own grid
 * and tables. The expected metrics are worked out from the font file read separately by TtfFile,
 * so the face and the file must be the same font. The tests need that font at the fixed path
 * below.
 */
#include "makerlibs/glyphtrace/Glyphtrace.h"
#include "makerlibs/glyphtrace/tests/TtfFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

TEST(GlyphtraceTest, TrueTypeQuadraticsComeBackExactly) {
    const QRawFont face(QString(kDejaVuSansBold), 2048);
    ASSERT_TRUE(face.isValid());
    for (const char16_t c : {u'O', u'g', u'S', u'8'}) {
        const auto outline = glyphtrace::TraceOutline(face, c);
        ASSERT_TRUE(outline) << char(c);
        ASSERT_FALSE(outline->contours.empty());
        for (const auto& contour : outline->contours) {
            ASSERT_FALSE(contour.empty());
            for (size_t i = 0; i < contour.size(); ++i) {
                const glyphtrace::Quad& q = contour[i];
                // At the em size of 2048 the font's points lie on the unit grid; the on-curve points
                // implied between two controls on the half-unit grid. A straight piece's control
                // is its midpoint.
                for (const float v : {q.x0, q.y0, q.x1, q.y1})
                    EXPECT_NEAR(2 * v, std::round(2 * v), 4e-3) << char(c);
                // The cross product of the control's offset and the chord is near zero when the
                // control lies on the chord. Such pieces skip the whole-unit check: with ends at
                // 0.5 and 1 the midpoint is 0.75, on neither grid.
                const bool straight = std::abs((q.cx - q.x0) * (q.y1 - q.y0) - (q.cy - q.y0) * (q.x1 - q.x0)) < 1e-3f;
                if (!straight) {
                    EXPECT_NEAR(q.cx, std::round(q.cx), 2e-3) << char(c);
                    EXPECT_NEAR(q.cy, std::round(q.cy), 2e-3) << char(c);
                }
                // The index wraps, so the last piece must end where the first starts and the
                // contour is closed.
                const glyphtrace::Quad& next = contour[(i + 1) % contour.size()];
                EXPECT_FLOAT_EQ(q.x1, next.x0);
                EXPECT_FLOAT_EQ(q.y1, next.y0);
            }
        }
    }
}

TEST(GlyphtraceTest, UnmappedCharactersAndCancellationGiveNothing) {
    const QRawFont face(QString(kDejaVuSansBold), 200);
    EXPECT_FALSE(glyphtrace::TraceOutline(face, u'\xE123'));
    // Set before the call, so even a character the face can trace gives nothing.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(glyphtrace::TraceOutline(face, u'O', &cancel));
    // A space has a glyph with nothing to draw: the result is present but has no contours, which
    // callers can tell from a failure.
    const auto space = glyphtrace::TraceOutline(face, u' ');
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->contours.empty());
}

TEST(GlyphtraceTest, MetricsFollowTheEngineRulesOnTheFaceTables) {
    const glyphtrace::test::TtfFile file(kDejaVuSansBold);
    ASSERT_TRUE(file.Ok());
    const QRawFont face(QString(kDejaVuSansBold), 100);
    const auto tables = glyphtrace::ReadFaceTables(face);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->unitsPerEm, file.UnitsPerEm());
    for (const int logHeight : {-500, -37, 500, 613}) {
        // A negative height sets the em, a positive one the whole cell from ascent to descent.
        // With 2048 units to the em, -500 scales by 500 / 2048, about 0.244.
        const double s = logHeight < 0 ? double(-logHeight) / file.UnitsPerEm()
                                       : double(logHeight) / (file.WinAscent() + file.WinDescent());
        const auto text = glyphtrace::MeasureText(*tables, logHeight);
        EXPECT_EQ(text.ascent, std::lround(file.WinAscent() * s)) << logHeight;
        // Ascent and descent are rounded apart and then added, so the height can differ from the
        // one asked for: 10.5 and 4.5 give 11 + 5 = 16, not 15.
        EXPECT_EQ(text.height, text.ascent + std::lround(file.WinDescent() * s)) << logHeight;
        EXPECT_EQ(text.internalLeading, text.height - std::lround(file.UnitsPerEm() * s)) << logHeight;
        for (const char16_t c : {u'H', u'g'}) {
            const int glyph = int(face.glyphIndexesForString(QString(QChar(c)))[0]);
            const auto box = file.Box(glyph);
            const auto m = glyphtrace::MeasureGlyph(face, *tables, c, logHeight);
            ASSERT_TRUE(m);
            // The box is left, bottom, right, top in font units. Its low edges round down and its
            // high edges up, so that it holds the whole glyph: 3.2 to 10.1 gives origin 3 and
            // width 11 - 3 = 8. The face's own size of 100 plays no part in the expected values.
            EXPECT_EQ(m->originX, int(std::floor(box[0] * s))) << char(c) << logHeight;
            EXPECT_EQ(m->blackBoxX, int(std::ceil(box[2] * s)) - int(std::floor(box[0] * s))) << char(c) << logHeight;
            EXPECT_EQ(m->originY, int(std::ceil(box[3] * s))) << char(c) << logHeight;
            EXPECT_EQ(m->blackBoxY, int(std::ceil(box[3] * s)) - int(std::floor(box[1] * s))) << char(c) << logHeight;
            EXPECT_EQ(m->cellIncX, std::lround(file.Advance(glyph) * s)) << char(c) << logHeight;
        }
    }
}

TEST(GlyphtraceTest, AFaceByNameIsTheInstalledFaceOrASubstitute) {
    const QRawFont bold = glyphtrace::OpenFace("DejaVu Sans", 700, false, 100);
    ASSERT_TRUE(bold.isValid());
    EXPECT_EQ(bold.familyName(), "DejaVu Sans");
    EXPECT_GE(bold.weight(), 600);
    const QRawFont missing = glyphtrace::OpenFace("No Such Face Here", 400, false, 100);
    // Which face stands in depends on the machine, so only its being valid and traceable is
    // checked, not its name.
    EXPECT_TRUE(missing.isValid());
    EXPECT_TRUE(glyphtrace::TraceOutline(missing, u'A'));
}
