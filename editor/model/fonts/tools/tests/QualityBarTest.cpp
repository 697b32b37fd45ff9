// The quality bar of satin letters, on the columns the TrueType glyph region is made of (the same
// columns the satin built-in fonts are made from): they cover the glyph, stay inside it, do not
// tangle, sew across the stroke and are routed by the branching library.
#include "editor/model/fonts/tools/GlyphQuality.h"

#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/TTFGeometry.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct QualityBarCase {
    const char* face;
    char letter;
    int fewestColumns, mostColumns; // 0: the bar names no count
    double uncoveredLimit;
    bool realCrossing; // strokes that cross (x): their overlap is the letter's own
    int jumps;         // in the branching library's route
};

void PrintTo(const QualityBarCase& c, std::ostream* out) { *out << c.face << " '" << c.letter << "'"; }

struct MeasuredLetter {
    glyphquality::Figures figures;
    glyphquality::Route route;
};

bool MeasureTrueTypeLetter(const QualityBarCase& c, MeasuredLetter& measured) {
    QTemporaryDir folders;
    const CString folder = folders.path().toUtf8().constData();
    CFontServices services(folder, folder);
    LOGFONTA face{};
    std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", c.face);
    face.lfWeight = 700;

    CMorvSew region, outline;
    CPolylineBufArray exact, densified;
    if (!services.MakeTrueTypeGlyphRegion(&face, WORD(c.letter), 1, &region) ||
        !services.MakeTrueTypeGlyphOutline(&face, WORD(c.letter), 1, &outline, &exact, &densified))
        return false;
    std::vector<std::vector<CFPoint>> glyph;
    for (const CPolylineBufI& line : exact) {
        glyph.emplace_back();
        for (int k = 0; k < line.m_nCount; ++k)
            glyph.back().emplace_back(float(line.m_pBuf[k].x), float(line.m_pBuf[k].y));
    }
    // H in the same units: the black box of the face's H.
    CTTFSew capital;
    LOGFONTA measuredFace = face;
    if (!capital.MeasureGlyph(measuredFace, 'H', TRUE) || capital.m_BlackBoxY <= 0)
        return false;
    measured.figures = glyphquality::Measure(glyph, glyphquality::ColumnsOfSew(region.m_Sew), capital.m_BlackBoxY);
    measured.route = glyphquality::RouteOfSew(region.m_Sew, region.m_Mask.FHeight());
    return true;
}

class QualityBarTest : public ::testing::TestWithParam<QualityBarCase> {};

TEST_P(QualityBarTest, TheLettersColumnsMeetTheBar) {
    const QualityBarCase& c = GetParam();
    MeasuredLetter measured;
    ASSERT_TRUE(MeasureTrueTypeLetter(c, measured));
    const glyphquality::Figures& f = measured.figures;
    SCOPED_TRACE(f.Describe());
    // 1. Covered, with no uncovered piece wider than 0.03 H.
    EXPECT_LE(f.uncovered, c.uncoveredLimit);
    EXPECT_LE(f.widestUncovered, 0.03);
    // 2. Inside, the rails on the outline.
    EXPECT_LE(f.outside, 0.02);
    EXPECT_LE(f.railOutside, 0.01);
    // 3. Untangled.
    EXPECT_EQ(f.crossingRungs, 0);
    EXPECT_EQ(f.rungsCrossingRails, 0);
    EXPECT_EQ(f.zeroRungs, 0);
    // 4. Across the stroke, turning gently.
    EXPECT_GE(f.SquareShare(), 0.95);
    EXPECT_LE(f.largestTurn, 30.0);
    // 5. Overlapping only at joints.
    if (!c.realCrossing)
        EXPECT_LE(f.overlap, 0.10);
    // 6. The strokes a reader sees.
    if (c.fewestColumns > 0) {
        EXPECT_GE(f.columns, c.fewestColumns);
        EXPECT_LE(f.columns, c.mostColumns);
    }
    // 7. Routed, in one piece unless the letter has more.
    EXPECT_TRUE(measured.route.accepted);
    EXPECT_TRUE(measured.route.routed);
    EXPECT_EQ(measured.route.jumps, c.jumps);
}

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "Liberation Serif";

INSTANTIATE_TEST_SUITE_P(
    SansAndSerif, QualityBarTest,
    ::testing::Values(QualityBarCase{kSans, 'I', 1, 1, 0.03, false, 0}, QualityBarCase{kSans, 'L', 2, 2, 0.03, false, 0},
                      QualityBarCase{kSans, 'T', 2, 2, 0.03, false, 0}, QualityBarCase{kSans, 'H', 3, 3, 0.03, false, 0},
                      QualityBarCase{kSans, 'O', 1, 2, 0.03, false, 0}, QualityBarCase{kSans, 'A', 2, 3, 0.03, false, 0},
                      QualityBarCase{kSans, 'S', 1, 3, 0.03, false, 0}, QualityBarCase{kSans, 'e', 2, 4, 0.03, false, 0},
                      QualityBarCase{kSans, 'g', 2, 4, 0.03, false, 0}, QualityBarCase{kSans, 'i', 0, 0, 0.03, false, 1},
                      QualityBarCase{kSans, 'o', 0, 0, 0.03, false, 0}, QualityBarCase{kSans, 'x', 2, 2, 0.03, true, 0},
                      QualityBarCase{kSans, '8', 2, 4, 0.03, false, 0},
                      // The serif's letters have their serifs as columns of their own: no count.
                      QualityBarCase{kSerif, 'H', 0, 0, 0.05, false, 0},
                      QualityBarCase{kSerif, 'e', 0, 0, 0.05, false, 0},
                      QualityBarCase{kSerif, 'g', 0, 0, 0.05, false, 0}),
    [](const ::testing::TestParamInfo<QualityBarCase>& info) {
        return std::string(info.param.face == kSans ? "Sans_" : "Serif_") +
               (info.param.letter == '8' ? std::string("eight") : std::string(1, info.param.letter)) +
               (info.param.letter >= 'a' ? "_small" : "");
    });

} // namespace
