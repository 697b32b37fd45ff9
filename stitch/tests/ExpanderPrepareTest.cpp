// What the expander prepares for the blocks of a figure: division positions across the sewing
// direction, and stamp and tile outlines in design coordinates.
#include "FloatPoints.h"
#include "SewTables.h"

#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/patterns/internal/TransStamp.h"

#include "geometry/AffineTrans.h"

#include <random>
#include <vector>

namespace {

// A block spanning x from left to right (the sewing direction set to 90 degrees, so that across
// is plain x).
CSewFig BlockAcross(int left, int right) {
    CSewFig fig;
    // The points come in pairs, one pair to a rung: first the rung at x = left from y 0 to 100,
    // then the one at x = right. With left equal to right the two rungs coincide and the block has
    // no extent across.
    fig.Add(CSewFigSeg(SewFigBlock11, Pts({{left, 0}, {left, 100}, {right, 0}, {right, 100}}), 103));
    return fig;
}

// Copies the positions into a standard vector, so that a test can index them and compare them
// whole with ==.
std::vector<float> Positions(const CExpander2& expander) {
    const CPositionArray& p = expander.DivPositions();
    return std::vector<float>(p.begin(), p.end());
}

// A pattern of one piece with a single line from a to b, in the coordinates of the pattern box,
// which runs from 0 to 1024 with its middle at (512, 512). A line that starts in the middle puts
// the centre of each placement into the first point that comes out.
CTilePat OneLine(CPoint a, CPoint b) {
    CTilePat pattern;
    CPoints line = Pts({a, b});
    CPatData piece(PolyTypeLine, &line, CPoint());
    pattern.Add(piece);
    return pattern;
}

} // namespace

// The positions are read after Expand has gone over a whole figure; the stitches in result are not
// looked at. The extent is drawn in by 0.01 at either side and cut into equal spaces, so there is
// one position more than there are spaces.
TEST(ExpanderPrepare, DivisionPositions) {
    {
        CExpander2 expander;
        expander.SetConstSewDir(90);
        CSewFig fig = BlockAcross(0, 100);
        CSew result;
        expander.Expand(fig, &result);
        const std::vector<float> p = Positions(expander);
        ASSERT_EQ(p.size(), 46u); // round(99.98 x 0.45) = 45 spaces
        EXPECT_FLOAT_EQ(p.front(), 0.01f);
        EXPECT_FLOAT_EQ(p.back(), 99.99f);
        // 45 spaces over 0.01 to 99.99 are about 2.2218 wide each. The tolerance takes up the
        // float rounding of the subtraction.
        EXPECT_NEAR(p[1] - p[0], 99.98 / 45, 1e-4);
        // The extent is that of the block itself, without the margins kept by the first and last
        // positions.
        EXPECT_FLOAT_EQ(expander.GetExtentMin(), 0);
        EXPECT_FLOAT_EQ(expander.GetExtentMax(), 100);
    }
    // Extents too small for a space: with an extent of 1, 0.98 x 0.45 = 0.441 rounds to 0, yet
    // both ends are still expected. With no extent, drawing in by 0.01 would put the ends the
    // wrong way round (5.01 before 4.99), so the position itself stands twice.
    const struct {
        const char* name;
        int left, right;
        std::vector<float> expected;
    } cases[] = {
        {"extent of 1: the two margins", 0, 1, {0.01f, 0.99f}},
        {"no extent: the position twice, no margins", 5, 5, {5, 5}},
    };
    for (const auto& c : cases) {
        // A new expander for each case, so that the extent of one block cannot widen that of the
        // next.
        CExpander2 expander;
        expander.SetConstSewDir(90);
        CSewFig fig = BlockAcross(c.left, c.right);
        CSew result;
        expander.Expand(fig, &result);
        const std::vector<float> p = Positions(expander);
        // Must stop the test on a mismatch, since the loop below indexes the expected values by
        // the size of p.
        ASSERT_EQ(p.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_FLOAT_EQ(p[i], c.expected[i]) << c.name;
    }

    // Without blocks there are none, gradation or not.
    for (int grad : {0, 1}) {
        // The figure holds just a run and no gradation pattern is set, so with gradation on the
        // expander has to manage without either.
        CExpander2 expander;
        expander.SetUseGrad(grad);
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {100, 0}}), 103));
        CSew result;
        expander.Expand(fig, &result);
        EXPECT_EQ(expander.DivPositions().GetSize(), 0) << grad;
    }
}

// The expected positions come from the pattern's own calculation, not from fixed numbers. The test
// therefore checks that the expander hands over the right limits and colour and keeps the
// resulting values and their order.
TEST(ExpanderPrepare, GradationPositionsFollowThePattern) {
    for (int second : {0, 1}) {
        // Handed to the expander by address below. Declared before the expander, it is destroyed
        // after it.
        CGradPat pattern;
        pattern.SetTypicalPattern(2);
        CExpander2 expander;
        expander.SetConstSewDir(90);
        expander.SetUseGrad(1);
        expander.SetGradPat(&pattern);
        expander.SetGetGrad2ndColor(second);
        CSewFig fig = BlockAcross(0, 200);
        CSew result;
        expander.Expand(fig, &result);
        // The block from 0 to 200, drawn in by the margins, gives the limits 0.01 and 199.99; the
        // calculation takes the upper one first.
        CArray<float, float> expected;
        if (second)
            pattern.CalculateDivPositionColor2(45, 199.99f, 0.01f, &expected);
        else
            pattern.CalculateDivPositionColor1(45, 199.99f, 0.01f, &expected);
        // A pattern that yields no position must still leave one: the middle of the extent, (0 +
        // 200) / 2 = 100.
        if (expected.IsEmpty())
            expected.Add(100.0f);
        EXPECT_EQ(Positions(expander), std::vector<float>(expected.begin(), expected.end())) << second;
    }
}

// The line runs from the box middle to a corner, so it lands on the stamp's centre (200, 300) and
// half a size away, at 200 + 100 / 2 = 250 and 300 + 50 / 2 = 325. A mirror turns the sign of one
// offset. A turn by 90 degrees takes the offset (50, 25) to (-25, 50), which gives (175, 350).
TEST(ExpanderPrepare, PlacedStampOutlines) {
    const CTilePat pattern = OneLine({512, 512}, {1024, 1024});
    const struct {
        const char* name;
        int hMirror, vMirror, angle;
        CFPoint far;
    } cases[] = {
        {"as placed", 0, 0, 0, {250, 325}},
        {"mirrored left to right", 1, 0, 0, {150, 325}},
        {"mirrored top to bottom", 0, 1, 0, {250, 275}},
        {"turned 90 degrees", 0, 0, 90, {175, 350}},
    };
    for (const auto& c : cases) {
        CArray<CStampInfo, CStampInfo&> stamps;
        CStampInfo other;
        // An entry without a pattern goes first, to show that it yields no outline but still
        // counts in the numbering.
        stamps.Add(other);
        CStampInfo stamp;
        stamp.m_TilePat = pattern;
        stamp.m_nCenterX = 200;
        stamp.m_nCenterY = 300;
        stamp.m_nWidth = 100;
        stamp.m_nHeight = 50;
        stamp.m_nAngle = c.angle;
        stamp.m_bHMirror = c.hMirror;
        stamp.m_bVMirror = c.vMirror;
        stamps.Add(stamp);
        CExpander2 expander;
        expander.SetUseStamp(1);
        expander.SetStampInfoArray(&stamps, 0);
        CSewFig fig;
        // The run lies well away from the stamp: a placed stamp is prepared whether or not the
        // figure reaches it.
        fig.Add(CSewFigSeg(SewFigRun, Pts({{0, 0}, {10, 0}}), 103));
        CSew result;
        expander.Expand(fig, &result);
        const CTransStampArray& out = expander.TransStamps();
        ASSERT_EQ(out.size(), 1u) << c.name; // the first stamp has no pattern
        // Stamps are numbered from 1 by their place in the array, so the second entry keeps 2
        // although it is the first to come out.
        EXPECT_EQ(out[0].m_nStampNumber, 2) << c.name;
        EXPECT_EQ(out[0].m_Type, PolyTypeLine);
        ASSERT_EQ(out[0].m_Polylines.size(), 1u);
        ExpectFPoints(out[0].m_Polylines[0], {{200, 300}, c.far}, c.name);
        // The bounds are sorted for each axis, whichever end of the line is the smaller: mirrored
        // left to right they are (150, 300) and (200, 325).
        EXPECT_TRUE(out[0].m_Lower == CFPoint(std::min(200.0f, c.far.x), std::min(300.0f, c.far.y)))
            << c.name;
        EXPECT_TRUE(out[0].m_Upper == CFPoint(std::max(200.0f, c.far.x), std::max(300.0f, c.far.y)))
            << c.name;
    }
}

// The line starts in the box middle, so the first point of each outline is the centre of its tile.
// No size is set: the centres lie 75 apart, the first at 37.5, rounded to 38. The run from (10,
// 10) to (140, 60) fits into two columns and one row, and the grid goes one further each way.
TEST(ExpanderPrepare, TileGrid) {
    const CTilePat pattern = OneLine({512, 512}, {1024, 512});
    // The order of the centres is part of what is checked. In the brick case row 1 moves by half
    // of 75, from 37.5 to 75; a tile earlier is 0, so that row has four tiles instead of three.
    const struct {
        const char* name;
        int columnShift, percent, direction;
        std::vector<CPoint> centres;
    } cases[] = {
        {"column by column", 1, 0, 0, {{38, 38}, {38, 113}, {113, 38}, {113, 113}, {188, 38}, {188, 113}}},
        {"row by row", 0, 0, 0, {{38, 38}, {113, 38}, {188, 38}, {38, 113}, {113, 113}, {188, 113}}},
        // Each row a further 50 percent of the width along: row 1 starts a tile earlier.
        {"bricks", 0, 50, 0, {{38, 38}, {113, 38}, {188, 38}, {0, 113}, {75, 113}, {150, 113}, {225, 113}}},
    };
    for (const auto& c : cases) {
        CExpander2 expander;
        expander.SetUseTile(1);
        expander.SetTilePattern(&pattern);
        expander.SetTileColumnShift(c.columnShift);
        expander.SetTileShiftPercent(c.percent);
        expander.SetTileDirection(c.direction);
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, Pts({{10, 10}, {140, 60}}), 103));
        CSew result;
        expander.Expand(fig, &result);
        std::vector<CPoint> centres;
        for (const CTransStamp& t : expander.TransStamps()) {
            // 0 marks a tile; placed stamps count from 1.
            EXPECT_EQ(t.m_nStampNumber, 0);
            centres.push_back({CEMath::round(t.m_Polylines[0][0].x), CEMath::round(t.m_Polylines[0][0].y)});
        }
        EXPECT_EQ(centres, c.centres) << c.name << ": " << Show(centres);
    }

    // Both switches off: nothing.
    CExpander2 expander;
    // The pattern alone must not bring out tiles: that takes SetUseTile as well.
    expander.SetTilePattern(&pattern);
    CSewFig fig;
    fig.Add(CSewFigSeg(SewFigRun, Pts({{10, 10}, {140, 60}}), 103));
    CSew result;
    expander.Expand(fig, &result);
    EXPECT_TRUE(expander.TransStamps().empty());
}

TEST(ExpanderPrepare, TilesAndStampsAreTheAffineImagesOfTheirPattern) {
    // Every tile and placed stamp is its pattern under the mapping of the box into its place
    // (box middle to the origin, scaled to the size, turned, moved to the centre), point for
    // point as the mapping itself gives them, however the placements share the work. The
    // pattern's first point is the box middle, which finds each tile's centre.
    std::mt19937 random(11);
    // The generator has a fixed seed, so with the same standard library a failing trial number
    // leads back to the same case.
    std::uniform_int_distribution<int> coordinate(0, 1024), size(1, 300), angle(0, 359), percent(0, 100),
        place(-500, 500), coin(0, 1);
    for (int trial = 0; trial < 40; ++trial) {
        CTilePat pattern;
        // One to three pieces, the nth with n polylines, so that the outlines have to keep pieces
        // and polylines apart and in order.
        for (int piece = 0; piece < 1 + trial % 3; ++piece) {
            CArray<CPoints, CPoints&> polylines;
            for (int j = 0; j < 1 + piece; ++j) {
                CPoints polyline;
                // Just the very first polyline begins in the box middle; the search for the tile
                // centres below depends on it.
                if (piece == 0 && j == 0)
                    polyline.Add(CPoint(512, 512));
                for (int k = 0; k < 2 + j + trial % 4; ++k)
                    polyline.Add(CPoint(coordinate(random), coordinate(random)));
                polylines.Add(polyline);
            }
            CPatData data(piece % 2 ? PolyTypeArea : PolyTypeLine, &polylines, CPoint());
            pattern.Add(data);
        }
        const int w = size(random), h = size(random), a = angle(random);
        const int hMirror = coin(random), vMirror = coin(random);
        CExpander2 expander;
        expander.SetUseTile(1);
        expander.SetTilePattern(&pattern);
        expander.SetTileWidth(w);
        expander.SetTileHight(h);
        expander.SetTileDirection(a);
        expander.SetTileColumnShift(coin(random));
        expander.SetTileShiftPercent(percent(random));
        expander.SetTileMirror(hMirror, vMirror);
        const CPoint base(place(random), place(random));
        expander.SetTileBasePoint(&base);
        CArray<CStampInfo, CStampInfo&> stamps;
        CStampInfo stamp;
        stamp.m_TilePat = pattern;
        stamp.m_nCenterX = place(random);
        stamp.m_nCenterY = place(random);
        stamp.m_nWidth = size(random);
        stamp.m_nHeight = size(random);
        stamp.m_nAngle = angle(random);
        stamp.m_bHMirror = coin(random);
        stamp.m_bVMirror = coin(random);
        stamps.Add(stamp);
        expander.SetUseStamp(1);
        expander.SetStampInfoArray(&stamps, 0);
        CSewFig fig;
        fig.Add(CSewFigSeg(SewFigRun, Pts({{place(random), place(random)}, {place(random), place(random)}}), 103));
        CSew result;
        expander.Expand(fig, &result);

        const CTransStampArray& out = expander.TransStamps();
        const size_t pieces = size_t(pattern.GetSize());
        // Each placement yields one outline for each piece of the pattern, in the pattern's order,
        // so the output divides into groups of that size.
        ASSERT_EQ(out.size() % pieces, 0u);
        ASSERT_GE(out.size(), 2 * pieces) << "trial " << trial; // a tile at least, and the stamp
        for (size_t first = 0; first < out.size(); first += pieces) {
            // Tiles come before placed stamps, and there is one stamp, so the last group is the
            // stamp and the groups before it are tiles.
            const bool tile = first + pieces < out.size();
            // A tile's centre is not known beforehand and is read back from its first point.
            // Rounding removes the float residue, since tiles are centred on whole units.
            const CPoint centre = tile ? CPoint(CEMath::round(out[first].m_Polylines[0][0].x),
                                                CEMath::round(out[first].m_Polylines[0][0].y))
                                       : CPoint(stamp.m_nCenterX, stamp.m_nCenterY);
            // A mirror is a negative size, which turns the sign of the scale on that axis.
            const float sw = tile ? float(CEMath::round(hMirror ? -float(w) : float(w)))
                                  : (stamp.m_bHMirror ? -float(stamp.m_nWidth) : float(stamp.m_nWidth));
            const float sh = tile ? float(CEMath::round(vMirror ? -float(h) : float(h)))
                                  : (stamp.m_bVMirror ? -float(stamp.m_nHeight) : float(stamp.m_nHeight));
            // The order matters: the middle has to be at the origin before scaling and turning,
            // and the scaling has to come before the turn to act along the pattern's own axes.
            CAffineTrans mapping;
            mapping.Translate(-512.0f, -512.0f);
            mapping.Scale(sw / 1024.0f, sh / 1024.0f);
            mapping.Rotate(float(tile ? a : stamp.m_nAngle));
            mapping.Translate(float(centre.x), float(centre.y));
            for (size_t p = 0; p < pieces; ++p) {
                const CTransStamp& t = out[first + p];
                const CPatData& piece = pattern[INT_PTR(p)];
                EXPECT_EQ(t.m_nStampNumber, tile ? 0 : 1);
                EXPECT_EQ(t.m_Type, piece.GetType());
                ASSERT_EQ(int(t.m_Polylines.size()), piece.GetPolyNum());
                // Start values far outside the coordinates drawn here, so that the first point
                // replaces both.
                CFPoint lower(100000.0f, 100000.0f), upper(-100000.0f, -100000.0f);
                for (int j = 0; j < piece.GetPolyNum(); ++j) {
                    const CPoints polyline = piece.GetPolyAt(j);
                    ASSERT_EQ(int(t.m_Polylines[size_t(j)].GetSize()), polyline.GetSize());
                    for (int k = 0; k < polyline.GetSize(); ++k) {
                        int x = 0, y = 0;
                        polyline.GetAt(k, &x, &y);
                        CFPoint q;
                        mapping.Transform(float(x), float(y), &q.x, &q.y);
                        const CFPoint& got = t.m_Polylines[size_t(j)][k];
                        // Compared without a tolerance: a change that merely regroups the float
                        // arithmetic can fail here through its last bits.
                        ASSERT_TRUE(got.x == q.x && got.y == q.y)
                            << "trial " << trial << " placement " << first / pieces << ": " << got.x << ", " << got.y
                            << " for " << q.x << ", " << q.y;
                        lower = CFPoint(std::min(lower.x, q.x), std::min(lower.y, q.y));
                        upper = CFPoint(std::max(upper.x, q.x), std::max(upper.y, q.y));
                    }
                }
                // The bounds take in all polylines of one piece, not those of the whole placement.
                EXPECT_TRUE(t.m_Lower == lower && t.m_Upper == upper) << "trial " << trial;
            }
        }
    }
}
