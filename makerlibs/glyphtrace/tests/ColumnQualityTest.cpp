#include "makerlibs/glyphtrace/internal/ColumnQuality.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using glyphtrace::detail::Column;
using glyphtrace::detail::ColumnFigures;
using glyphtrace::detail::GlyphRaster;
using glyphtrace::detail::MeasureColumns;
using glyphtrace::detail::Piece;
using glyphtrace::detail::SewsBetter;
using glyphtrace::detail::Vec;

// A bar 10 wide and 4 high on a raster of unit pixels with a border of two.
GlyphRaster BarRaster() {
    GlyphRaster raster;
    raster.width = 14;
    raster.height = 8;
    raster.left = raster.top = -2;
    raster.inside.assign(size_t(raster.width * raster.height), 0);
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) {
            const Vec c = raster.Centre(x, y);
            raster.inside[size_t(y * raster.width + x)] = c.x > 0 && c.x < 10 && c.y > 0 && c.y < 4;
        }
    return raster;
}

// A column of one two-point piece a rung, as the tracer cuts bends: each piece starts on the rung
// the one before ends with.
Column ColumnOfRungs(const std::vector<std::pair<Vec, Vec>>& rungs) {
    Column column;
    for (size_t k = 0; k + 1 < rungs.size(); ++k)
        column.pieces.push_back(Piece{{rungs[k].first, rungs[k + 1].first}, {rungs[k].second, rungs[k + 1].second}});
    return column;
}

std::vector<std::pair<Vec, Vec>> SquareRungs() {
    std::vector<std::pair<Vec, Vec>> rungs;
    for (int x = 0; x <= 10; ++x)
        rungs.emplace_back(Vec(x, 0), Vec(x, 4));
    return rungs;
}

struct QualityCase {
    const char* name;
    std::vector<std::pair<Vec, Vec>> rungs;
    int offSquare, tangles;
    bool clean;
};

TEST(ColumnQualityTest, RungsAreCountedAsTheCallerSewsThem) {
    std::vector<std::pair<Vec, Vec>> slanted, zero = SquareRungs(), crossed = SquareRungs();
    for (int x = 0; x <= 10; ++x)
        slanted.emplace_back(Vec(x - 2, 0), Vec(x + 2, 4));
    zero[5] = {Vec(5, 2), Vec(5, 2)};
    std::swap(crossed[5].second, crossed[6].second);
    const std::vector<QualityCase> cases{
        {"square", SquareRungs(), 0, 0, true},
        // 45 degrees off square to the column's way.
        {"slanted", slanted, 11, 0, false},
        {"a rung of no length", zero, 0, 1, false},
        {"two rungs crossing", crossed, 0, 1, false},
    };
    const GlyphRaster raster = BarRaster();
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnFigures f = MeasureColumns(raster, {ColumnOfRungs(c.rungs)});
        EXPECT_EQ(f.rungs, int(c.rungs.size()));
        EXPECT_EQ(f.offSquare, c.offSquare);
        EXPECT_GE(f.tangles, c.tangles);
        EXPECT_EQ(f.tangles > 0, c.tangles > 0);
        EXPECT_EQ(f.SewsCleanly(), c.clean);
    }
}

TEST(ColumnQualityTest, TheGlyphsPixelsBareOutsideAndTwiceCovered) {
    const GlyphRaster raster = BarRaster();
    const ColumnFigures whole = MeasureColumns(raster, {ColumnOfRungs(SquareRungs())});
    EXPECT_EQ(whole.uncovered, 0);
    EXPECT_EQ(whole.outside, 0);
    EXPECT_EQ(whole.overlap, 0);
    // The left half alone leaves half the bar bare; the bar twice over covers all of it twice.
    std::vector<std::pair<Vec, Vec>> half = SquareRungs();
    half.resize(6);
    EXPECT_DOUBLE_EQ(MeasureColumns(raster, {ColumnOfRungs(half)}).uncovered, 0.5);
    EXPECT_DOUBLE_EQ(MeasureColumns(raster, {ColumnOfRungs(SquareRungs()), ColumnOfRungs(SquareRungs())}).overlap, 1.0);
    std::vector<std::pair<Vec, Vec>> tall;
    for (int x = 0; x <= 10; ++x)
        tall.emplace_back(Vec(x, 0), Vec(x, 6));
    EXPECT_DOUBLE_EQ(MeasureColumns(raster, {ColumnOfRungs(tall)}).outside, 0.5);
}

TEST(ColumnQualityTest, OtherColumnsAreKeptOnlyWhereTheyMeetTheBarAndCoverAsWell) {
    ColumnFigures tilted;
    tilted.rungs = 100;
    tilted.offSquare = 8;
    tilted.largestTurn = 1.0;
    ColumnFigures clean;
    clean.rungs = 100;
    clean.offSquare = 1;
    clean.largestTurn = 0.2;
    EXPECT_TRUE(SewsBetter(clean, tilted));
    EXPECT_FALSE(SewsBetter(tilted, clean));
    // Columns that already meet the bar are never swapped, nor for ones that only tilt less.
    EXPECT_FALSE(SewsBetter(clean, clean));
    ColumnFigures lessTilted = tilted;
    lessTilted.offSquare = 7;
    EXPECT_FALSE(SewsBetter(lessTilted, tilted));
    ColumnFigures bare = clean;
    bare.uncovered = 0.01;
    EXPECT_FALSE(SewsBetter(bare, tilted));
    ColumnFigures tangled = clean;
    tangled.tangles = 1;
    EXPECT_FALSE(SewsBetter(tangled, tilted));
}

} // namespace
