#include "makerlibs/glyphtrace/Glyphtrace.h"
#include "makerlibs/glyphtrace/internal/ColumnQuality.h"
#include "makerlibs/glyphtrace/internal/Shape.h"
#include "makerlibs/glyphtrace/internal/Strokes.h"

#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using glyphtrace::detail::Column;
using glyphtrace::detail::ColumnFigures;
using glyphtrace::detail::MeasureColumns;
using glyphtrace::detail::Piece;
using glyphtrace::detail::PiecePairsCleanly;
using glyphtrace::detail::Vec;

constexpr const char* kLiberationSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

// A bend's fan, as a g's link turns into its loop: the inner rail hardly more than a point, the
// outer round the bend. Every rung cast onto the inner rail ends on it, but rounded to floats
// some of those ends fall on its far side.
Piece BendFan() {
    Piece fan;
    fan.rail1 = {Vec(56.72, 50.49), Vec(56.74, 50.85)};
    fan.rail2 = {Vec(21.94, 30.85), Vec(20.24, 32.66), Vec(17.75, 35.81), Vec(15.71, 39.00),
                 Vec(14.12, 42.22), Vec(12.99, 45.49), Vec(12.31, 48.79), Vec(12.08, 52.12),
                 Vec(12.29, 56.19), Vec(12.91, 60.10), Vec(13.94, 63.84), Vec(14.84, 66.06)};
    return fan;
}

TEST(StrokesTest, ABendsFanPairsCleanlyAgainstTheRailsAsSewn) {
    const Piece fan = BendFan();
    EXPECT_FALSE(PiecePairsCleanly(fan));
    EXPECT_TRUE(PiecePairsCleanly(fan, true));
    // A rung that does cross the outer rail still counts, either way.
    Piece crossed = fan;
    crossed.rail2[5] = Vec(40, 46);
    EXPECT_FALSE(PiecePairsCleanly(crossed, true));
}

// The serif's g: its ear goes on down its bowl's one side and its link up the other, so that each
// ends where the other goes on. Its bowl is a ring of its own, and the letter sews cleanly.
TEST(StrokesTest, ACounterTwoStrokesShareIsARingOfItsOwn) {
    const QRawFont face(QString(kLiberationSerifBold), 2048);
    ASSERT_TRUE(face.isValid());
    const auto tables = glyphtrace::ReadFaceTables(face);
    ASSERT_TRUE(tables);
    const auto outline = glyphtrace::TraceOutline(face, u'g');
    ASSERT_TRUE(outline);
    const double cap = tables->capHeight * 2048.0 / tables->unitsPerEm;
    const glyphtrace::detail::Shape shape(outline->contours, cap * 2e-4);
    glyphtrace::detail::StrokeTrace trace;
    ASSERT_TRUE(glyphtrace::detail::TraceColumns(shape, cap / 200, trace, nullptr));
    const auto closed = [](const Column& c) { return c.closed; };
    const auto rings = std::count_if(trace.columns.begin(), trace.columns.end(), closed);
    EXPECT_EQ(rings, 1);
    const ColumnFigures figures = MeasureColumns(trace.raster, trace.columns);
    EXPECT_TRUE(figures.SewsCleanly()) << "tangles " << figures.tangles << ", off square "
                                       << figures.offSquare << ", turn " << figures.largestTurn;
    EXPECT_LE(figures.uncovered, 0.05);
    EXPECT_LE(figures.outside, 0.02);
}

} // namespace
