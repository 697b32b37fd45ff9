// The hint illustrations as figures: what each draws from the pane's values, their caps, and the
// guards for values that would give a step without advance.
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "stitch/lines/MotifLine.h"
#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/TilePat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <set>

namespace {

using F = SewAttrField;
using K = HintOp::Kind;
namespace H = SewAttrHints;

// Checks the hint illustrations without a screen, by reading back the operations each one records
// in a HintFigure. The fixture supplies a window of 300 by 110 with every field defined; a test
// sets the fields it needs, draws into a new figure and then counts operations of one kind or
// compares their coordinates. The expected numbers come from the pixel scales of the drawings, so
// changing a scale, a margin or the order of drawing changes them too. Many tests feed zero,
// negative, tiny or huge values to show that the drawing loops still end.
CTilePat HintLinePattern(std::initializer_list<CPoint> points) {
    CPoints poly;
    for (const CPoint& p : points)
        poly.Add(p);
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &poly, CPoint());
    pattern.Add(piece);
    return pattern;
}

// GoogleTest builds a new fixture for every test, so a changed width or unit does not reach the
// next test. Within one test the values stay from one loop pass to the next, which is why several
// loops set their fields again.
class HintFigures : public ::testing::Test {
protected:
    HintFigures() {
        defined.SetAll(1);
        // in points at the fixture's own members, so a later Set is seen by the next drawing
        // without binding anything again.
        in.values = &values;
        in.defined = &defined;
        in.width = 300;
        in.height = 110;
    }
    // Writes by the field's kind: whole-number fields are cut to int, the others go into the
    // displayed value. With in.inch set, a caller therefore has to pass inches.
    void Set(F f, float v) {
        if (SewAttrFieldInfoOf(f).kind == SewAttrKind::Int)
            values.Number(f) = int(v);
        else
            values.Measure(f).display = v;
    }
    CSewAttrValues values;
    CSewAttrDefined defined;
    HintInputs in;
};

// ---- running stitch and zigzag ----

TEST_F(HintFigures, RunningStitchNeedlesFollowThePitchAndStopAtTheEdgeOrAHundred) {
    const struct {
        float pitch;
        int inch;
        std::vector<int> firstX;
        int count;
    } cases[] = {
        {2.0f, 0, {30, 40, 50, 60}, 24},   // 10 px apart from 30 until 270
        {0.08f, 1, {30, 40, 50, 60}, 24},  // 10.16 px: the same as 2.032 mm
        {0.0f, 0, {30, 30, 30, 30}, 100},  // no advance: 100 boxes on x0, then the end
        {-1.0f, 0, {30, 25, 20, 15}, 100}, // going back: held at 100
        {0.01f, 0, {30, 30, 30, 30}, 100}, // far below a pixel: held at 100
    };
    // The scale is 5 pixels per millimetre, so a pitch of 2 gives 30, 40, ... 260, which is 24
    // boxes; 270 itself is excluded. The inch row checks that the unit is converted before the
    // step is used.
    for (const auto& c : cases) {
        HintFigure fig;
        in.inch = c.inch;
        H::RunPitch(fig, in, c.pitch);
        const auto blocks = fig.Of(K::Block);
        ASSERT_EQ(int(blocks.size()), c.count) << c.pitch;
        for (size_t i = 0; i < c.firstX.size(); ++i) {
            EXPECT_EQ(blocks[i]->x, c.firstX[i]) << c.pitch << " box " << i;
            EXPECT_EQ(blocks[i]->x2 - blocks[i]->x, 2);
            EXPECT_EQ(blocks[i]->y, 54);
            EXPECT_EQ(blocks[i]->y2, 57);
        }
    }
}

TEST_F(HintFigures, RunningStitchShowsItsCountOnlyForShapeAndTextRuns) {
    Set(F::LineRunPitch, 2.0f);
    Set(F::LineRunTime, 3);
    // Codes 2 and 11 show the repeat count, 9 and 1 do not, with the same count of 3 set
    // throughout.
    for (int code : {2, 11, 9, 1}) {
        HintFigure fig;
        in.linePaneCode = code;
        H::Run(fig, in);
        const auto texts = fig.Of(K::Text);
        if (code == 2 || code == 11) {
            ASSERT_EQ(texts.size(), 1u) << code;
            EXPECT_EQ(texts[0]->text, "x 3");
            EXPECT_EQ(texts[0]->x, 270);
            EXPECT_EQ(texts[0]->y, 65);
        } else {
            EXPECT_TRUE(texts.empty()) << code;
        }
        // The background fill has to come first, or it would cover what was drawn before it.
        EXPECT_EQ(fig.ops.front().kind, K::Fill);
    }
}

TEST_F(HintFigures, ZigzagAdvancesFifteenPixelsOverTheDensity) {
    Set(F::LineZigzagWidth, 4.0f); // a = 10
    const struct {
        float density;
        int inch;
        double d;
        int lines;
    } cases[] = {
        {4.4f, 0, 15 / 4.4, 53},                             // from 60 while below 240
        {1.0f, 0, 15.0, 12},        {0.001f, 0, 15000.0, 1}, // one stitch far past the end
        {1000.0f, 0, 0.015, 100},                            // held at 100 stitches
        {111.76f, 1, 15 / 4.4, 53},                          // lines per inch: the same as 4.4 per mm
    };
    // The stitches start at x = 60 and end at 240. A density of 4.4 advances 15 / 4.4, about 3.41
    // pixels, and 180 / 3.41 = 52.8 needs 53 lines.
    for (const auto& c : cases) {
        HintFigure fig;
        in.inch = c.inch;
        // The width is the same 4 mm in either unit, so the zigzag keeps its 10 pixels to each
        // side of y = 55 and the expected 45 and 65 serve both cases.
        if (c.inch)
            Set(F::LineZigzagWidth, 4.0f / 25.4f);
        else
            Set(F::LineZigzagWidth, 4.0f);
        Set(F::LineZigzagDensity, c.density);
        H::Zigzag(fig, in);
        const auto moves = fig.Of(K::MoveTo);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0]->x, 60);
        EXPECT_EQ(moves[0]->y, 65);
        const auto lines = fig.Of(K::LineTo);
        ASSERT_EQ(int(lines.size()), c.lines) << c.density;
        for (size_t i = 0; i < lines.size() && i < 5; ++i) {
            // The expected x is taken from the unrounded advance times the stitch number, so
            // rounding errors must not add up along the line.
            EXPECT_EQ(lines[i]->x, H::Round(60 + c.d * double(i + 1))) << c.density;
            EXPECT_EQ(lines[i]->y, i % 2 == 0 ? 45 : 65);
        }
    }
}

// ---- motif line ----

TEST_F(HintFigures, MotifLineHoldsItsUnitsAtOneHundredAndTwo) {
    // Wide enough that the limit on units ends the row and not the right edge.
    in.width = 4000;
    CTilePat none; // no piece: each unit a straight line, the run at least a millimetre on
    HintFigure fig;
    H::MotifLine(fig, in, &none, 0.1f, 2.0f, 0, 0, 0.0f, 0.0f);
    EXPECT_EQ(fig.Count(K::MoveTo), 102);
}

TEST_F(HintFigures, MotifLineAlternatesItsTwoPatternsFromTheFirstUnit) {
    const CTilePat pattern = HintLinePattern({{0, 100}, {512, 300}, {1024, 100}});
    CTilePat A, B;
    ASSERT_EQ(CMotifLine::Get2MotifPat(&pattern, MotifHArrange(2), MotifVArrange(0), &A, &B), 1);
    CPoint a1, b1;
    A[0].GetPolyAt(0).GetAt(1, &a1);
    B[0].GetPolyAt(0).GetAt(1, &b1);
    // The arrangement has to give two patterns with middle points at different heights; otherwise
    // the alternation could not be seen in the figure.
    ASSERT_NE(a1.y, b1.y);
    HintFigure fig;
    in.height = 100; // 5 px per mm
    H::MotifLine(fig, in, &pattern, 10.0f, 10.0f, 2, 0, 0.0f, 2.0f);
    // Each unit draws its middle point as the second line after the move or connection.
    const int yTop = 55 - 25;
    const auto lines = fig.Of(K::LineTo);
    std::vector<int> middles;
    for (const HintOp* l : lines)
        if (l->x % 60 == 45 && l->x < 300)
            middles.push_back(l->y);
    ASSERT_GE(middles.size(), 3u);
    EXPECT_EQ(middles[0], H::Round(yTop + a1.y * 50.0 / 1024));
    EXPECT_EQ(middles[1], H::Round(yTop + b1.y * 50.0 / 1024));
    EXPECT_EQ(middles[2], H::Round(yTop + a1.y * 50.0 / 1024));
}

TEST_F(HintFigures, MotifLineOffsetIsAPhaseOfTheRepeat) {
    const CTilePat pattern = HintLinePattern({{0, 512}, {1024, 512}});
    in.height = 100;
    // Draws with a unit of 10 mm and an interval of 2 mm, a period of 12. An offset of 3 moves the
    // start by 15 pixels, from 20 to 35; -9 plus one period is 3 again and gives the same start.
    auto draw = [&](float offset) {
        HintFigure fig;
        H::MotifLine(fig, in, &pattern, 10.0f, 5.0f, 0, 0, offset, 2.0f);
        return fig.Of(K::LineTo).front()->x; // the lead-in's end: the first unit's start
    };
    EXPECT_EQ(draw(0.0f), 20);
    EXPECT_EQ(draw(3.0f), 35);
    EXPECT_EQ(draw(12.0f), 20); // a whole period (W + I)
    EXPECT_EQ(draw(-9.0f), 35); // brought into the period
}

TEST_F(HintFigures, MotifLineStartEndOverlayFollowsItsValue) {
    const CTilePat pattern = HintLinePattern({{0, 512}, {1024, 512}});
    in.height = 100; // step = truncate(2 s) + 1 = 11
    in.hintId = 12;
    // Value 1 draws the needle boxes, value 0 the dotted red pen and value 2 neither. The boxes
    // stand at 20, 31, ... 174, which makes 15; the last one starts from 163, still below 170. The
    // arrow head is expected for all three values.
    for (int v : {0, 1, 2}) {
        Set(F::LineMotifStartEnd, float(v));
        HintFigure fig;
        H::MotifLine(fig, in, &pattern, 10.0f, 5.0f, 0, 0, 0.0f, 2.0f);
        EXPECT_EQ(fig.Of(K::Pen).front()->pen, HintPen::LightGrey);
        // Overlay from 20 while below 170: 20 + 11 k up to 174.
        EXPECT_EQ(fig.Count(K::NeedleBox), v == 1 ? 15 : 0) << v;
        bool dotted = false;
        for (const HintOp* p : fig.Of(K::Pen))
            dotted |= p->pen == HintPen::RedDot;
        EXPECT_EQ(dotted, v == 0);
        const auto lines = fig.Of(K::LineTo);
        EXPECT_EQ(lines.back()->x, 174 - 4 - 10); // the arrow head's last wing
    }
}

// ---- decorative lines ----

TEST_F(HintFigures, CandlewickPointsPerKnotRoundUpToTheNextMultipleOfFour) {
    // Density 1: 7.5 units, so n = round(D pi / 3).
    Set(F::LineCandleDensity, 1);
    Set(F::LineCandleSpace, 1.0f);
    const struct {
        double n; // the computed count before the rounding up
        int points;
    } cases[] = {{8, 12}, {9, 12}, {11, 12}, {12, 16}, {4, 8}};
    // The knot's circle has D = 4 x size pixels. The size is worked back from n so that D pi / 3
    // comes out at n; a count that is already a multiple of four still goes up, 8 to 12 and 12 to
    // 16.
    for (const auto& c : cases) {
        const float size = float(c.n * 3 / std::numbers::pi / 4);
        Set(F::LineCandleSize, size);
        HintFigure fig;
        H::Candlewick(fig, in);
        const double D = double(size) * 4;
        // Where the run after the first knot ends, built from the same separately cut parts as the
        // drawing; cutting the sum once could give another pixel.
        const int runEnd = 10 + H::Cut(D / 2) + H::Cut(4 + D) + H::Cut(D / 2);
        const auto lines = fig.Of(K::LineTo);
        // The first line to that point comes right after the knot's own lines, so its index equals
        // the number of knot points. If no such line is found, -1 stays and the comparison fails.
        int index = -1;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i]->x == runEnd && lines[i]->y == 55) {
                index = int(i);
                break;
            }
        EXPECT_EQ(index, c.points) << c.n;
    }
}

TEST_F(HintFigures, CandlewickWithoutAdvanceOrWithNegativeSpaceDrawsNoKnots) {
    // A size of 0.1 is positive but gives D = 0.4, less than a pixel, so with no space the next
    // knot would not move on. The other rows have a zero size, a negative space and a negative
    // size.
    const struct { float size, space; } cases[] = {{0.1f, 0.0f}, {0.0f, 1.0f}, {3.0f, -0.5f}, {-3.0f, 1.0f}};
    for (const auto& c : cases) {
        Set(F::LineCandleSize, c.size);
        Set(F::LineCandleSpace, c.space);
        HintFigure fig;
        H::Candlewick(fig, in);
        EXPECT_EQ(fig.Count(K::LineTo), 0) << c.size << " " << c.space;
    }
}

TEST_F(HintFigures, EVStitchWithoutIntervalStrokeOrPitchIsWhite) {
    // Each pass sets all three fields to usable values and then clears one, so every field is
    // shown to blank the picture by itself.
    for (F zero : {F::LineEVInterval, F::LineEVStroke, F::LineEVPitch}) {
        Set(F::LineEVInterval, 3.0f);
        Set(F::LineEVStroke, 2.0f);
        Set(F::LineEVPitch, 1.0f);
        Set(zero, 0.0f);
        in.hintId = 16;
        HintFigure fig;
        H::EVStitch(fig, in, 0);
        ASSERT_EQ(fig.ops.size(), 1u);
        EXPECT_EQ(fig.ops[0].kind, K::Fill);
    }
}

TEST_F(HintFigures, EVStitchBaseRunIsHeldToTheWindowForATinyPitch) {
    Set(F::LineEVInterval, 3.0f);
    Set(F::LineEVStroke, 2.0f);
    Set(F::LineEVPitch, 1e-9f);
    HintFigure fig;
    H::EVStitch(fig, in, 0);
    // The limit is 110 x 370 = 40700 boxes, tied to the window's width and not to the pitch, which
    // would ask for vastly more.
    EXPECT_LT(fig.Count(K::NeedleBox), 110 * (in.width + 70));
}

TEST_F(HintFigures, EStitchTeethAndLabelSideFollowTheArrangement) {
    Set(F::LineEVInterval, 3.0f);
    Set(F::LineEVStroke, 2.0f);
    Set(F::LineEVPitch, 1.0f);
    Set(F::LineEVRunTime, 2);
    in.hintId = 16;
    for (int arrange : {0, 1}) {
        Set(F::LineEVArrange, float(arrange));
        for (int beginner : {0, 1}) {
            in.beginner = beginner;
            HintFigure fig;
            H::EVStitch(fig, in, 0);
            const auto wide = fig.Of(K::NeedleBoxWide);
            ASSERT_FALSE(wide.empty());
            // The teeth lie 8 pixels above or below the base line at y = 55, and the label takes
            // the other side: below at 65 for arrangement 0, above at 30 for arrangement 1. With
            // beginner set there is no label.
            EXPECT_EQ(wide[0]->y, arrange == 0 ? 47 : 63);
            const auto texts = fig.Of(K::Text);
            if (beginner) {
                EXPECT_TRUE(texts.empty());
            } else {
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0]->text, "x 2");
                EXPECT_EQ(texts[0]->y, arrange == 0 ? 65 : 30);
            }
        }
    }
}

TEST_F(HintFigures, StemStitchesAreWPixelsHighAtEveryAngle) {
    Set(F::LineStemWidth, 2.0f); // W = 16
    Set(F::LineStemSpace, 1.0f);
    // The width fixes the vertical distance between a stitch's ends, 2 mm at 8 pixels each, and
    // the angle only shifts the ends sideways. At 90 they share one x, at 30 the first end is to
    // the left and at 150 to the right.
    for (int angle : {90, 30, 150}) {
        Set(F::LineStemAngle, float(angle));
        HintFigure fig;
        H::Stem(fig, in);
        const auto moves = fig.Of(K::MoveTo);
        const auto lines = fig.Of(K::LineTo);
        ASSERT_GE(moves.size(), 2u);
        // The first stitch: a move to its first end, a line to its second.
        const HintOp* a = moves[1];
        const HintOp* b = lines[0];
        EXPECT_EQ(std::abs(a->y - b->y), 16) << angle;
        if (angle == 90)
            EXPECT_EQ(a->x, b->x);
        else
            EXPECT_EQ((a->x - b->x) > 0, angle == 150) << angle;
    }
}

// ---- undersew ----

TEST_F(HintFigures, RegionUndersewRowsAreSpacedByDensity) {
    Set(F::RegionUndersew, 1);
    Set(F::RegionUndersewType, 0);
    for (auto [density, spacing] : {std::pair{0, 7}, {1, 10}, {2, 13}}) {
        Set(F::RegionUndersewDens, float(density));
        HintFigure fig;
        H::RegionUndersew(fig, in);
        // The undersew's first marks are on its left edge at x = 15: rows s pixels apart.
        std::set<int> rows;
        for (const HintOp* m : fig.Of(K::NeedleMark))
            if (m->x == 15 && m->y >= 25 && m->y < 95)
                rows.insert(m->y);
        const std::vector<int> ys(rows.begin(), rows.end());
        ASSERT_GE(ys.size(), 2u);
        EXPECT_EQ(ys[1] - ys[0], spacing) << density;
    }
}

TEST_F(HintFigures, UndersewOffShowsOnlyTheTopStitching) {
    Set(F::RegionUndersew, 0);
    Set(F::LineUndersew, 0);
    HintFigure line, region, punch;
    H::LineUndersew(line, in);
    H::RegionUndersew(region, in);
    H::PunchUndersew(punch, in);
    // The zigzag alone: every mark on its two rails.
    for (const HintOp* m : line.Of(K::NeedleMark))
        EXPECT_TRUE(m->y == 35 || m->y == 85);
    // Columns alone, satin (no fill code): marks only on the top and bottom edges.
    for (const HintFigure* f : {&region, &punch})
        for (const HintOp* m : f->Of(K::NeedleMark))
            EXPECT_TRUE(m->y == 20 || m->y == 100);
}

TEST_F(HintFigures, PunchUndersewZigzagOfAFlatWindowEnds) {
    Set(F::RegionUndersew, 1);
    Set(F::BlockUndersewType, 4);
    // A height of zero makes the sideways advance of a leg infinite, so the loop leaves after its
    // first mark.
    in.height = 40; // R 25 to 25: no height for the legs
    HintFigure fig;
    H::PunchUndersew(fig, in);
    EXPECT_LT(fig.Count(K::NeedleMark), 1000);
    in.height = 110;
    // Here the advance is 0 and x never passes the leg's end. The limit of 70 / 20 + 2 = 5 marks
    // per leg is what ends the loop.
    in.width = 30; // R 15 to 15: legs without width
    HintFigure narrow;
    H::PunchUndersew(narrow, in);
    EXPECT_LT(narrow.Count(K::NeedleMark), 1000);
}

// ---- fill, direction, programmable fill ----

TEST_F(HintFigures, DirectionTypeArchIsFilledOnlyWhenDefined) {
    // The type counts only when the field is defined: the first and last rows both have type 0,
    // yet the undefined one adds nothing to the outline. For a defined type 0 the test asks for
    // more than 40 added lines and fixes no exact number, so its extra is not read.
    for (auto [isDefined, type, extra] : {std::tuple{0, 0, 0}, {1, 1, 41}, {1, 0, 0}}) {
        defined[F::RegionDirectionType] = isDefined;
        Set(F::RegionDirectionType, float(type));
        HintFigure fig;
        H::DirectionType(fig, in);
        EXPECT_EQ(fig.Count(K::Arc), 2);
        const int outline = 4;
        if (isDefined && type == 0)
            EXPECT_GT(fig.Count(K::LineTo), outline + 40);
        else
            EXPECT_EQ(fig.Count(K::LineTo), outline + extra);
    }
}

TEST_F(HintFigures, StepPitchRowsShiftByTheFrequency) {
    Set(F::RegionFillPitch, 4.0f); // u = 20
    for (auto [frequency, shift] : {std::pair{0, 0}, {50, 10}}) {
        Set(F::RegionFillFrequency, float(frequency));
        HintFigure fig;
        H::StepPitch(fig, in);
        const auto blocks = fig.Of(K::Block);
        // Rows at y 22, 26, ...: the first point of row 1.
        const HintOp* row1 = nullptr;
        // A needle block starts one pixel above its row, so y = 25 belongs to the row at 26. The
        // first block found is that row's leftmost point: 30 without a shift, 40 when a frequency
        // of 50 percent moves it by half of the 20 pixel pitch.
        for (const HintOp* b : blocks)
            if (b->y == 25) {
                row1 = b;
                break;
            }
        ASSERT_NE(row1, nullptr);
        EXPECT_EQ(row1->x, 30 + shift) << frequency;
    }
}

TEST_F(HintFigures, StepPitchWithoutAdvanceKeepsItsRowsAndNoPoints) {
    // The rows do not depend on the pitch, so all 20 must remain. For zero and negative pitches
    // the points are left out; the tiny positive one may draw them, up to a limit set by the row
    // width.
    for (float pitch : {0.0f, -2.0f, 1e-12f}) {
        Set(F::RegionFillPitch, pitch);
        HintFigure fig;
        H::StepPitch(fig, in);
        EXPECT_EQ(fig.Count(K::LineTo), 20) << pitch; // rows 22 .. 98, 4 apart
        if (pitch <= 0)
            EXPECT_EQ(fig.Count(K::Block), 0);
        else
            EXPECT_LE(fig.Count(K::Block), 20 * 4 * (270 - 30 + 2));
    }
}

TEST_F(HintFigures, ProgrammableFillDrawsElevenByElevenTilesWithTheirOffsets) {
    values.TilePat(F::RegionTilePat) = HintLinePattern({{0, 0}, {1024, 0}});
    Set(F::RegionTileWidth, 4.0f); // a = 4 x 2.5 = 10 at a height of 100
    Set(F::RegionTileHeight, 4.0f);
    in.height = 100;
    const struct {
        int dir, rowOffset, columnOffset;
        int dx, dy; // the shift of the first tile of row or column j + 1 against j
    } cases[] = {{0, 0, 0, 0, 20}, {0, 50, 0, 10, 20}, {1, 0, 50, 20, 10}};
    for (const auto& c : cases) {
        Set(F::RegionTileOffsetDir, float(c.dir));
        Set(F::RegionTileRowOffset, float(c.rowOffset));
        Set(F::RegionTileColumnOffset, float(c.columnOffset));
        HintFigure fig;
        H::ProgFill(fig, in);
        const auto moves = fig.Of(K::MoveTo);
        // The pattern is a single line, so each tile makes one move and 11 x 11 tiles make 121.
        // Index 11 is then the first tile of the second row or column. A tile measures 20 pixels,
        // and an offset of 50 percent shifts by 10: sideways for rows, downward for columns.
        ASSERT_EQ(moves.size(), 121u);
        EXPECT_EQ(moves[11]->x - moves[0]->x, c.dx) << c.dir << c.rowOffset << c.columnOffset;
        EXPECT_EQ(moves[11]->y - moves[0]->y, c.dy);
    }
}

TEST_F(HintFigures, ProgrammableFillWithoutLinePiecesIsWhite) {
    CPoints area;
    area.Add(0, 0);
    area.Add(1024, 1024);
    CTilePat pattern;
    // The pattern is not empty, but its one piece is an area; the fill draws line pieces only, so
    // neither a move nor a line may appear.
    CPatData piece(PolyTypeArea, &area, CPoint());
    pattern.Add(piece);
    values.TilePat(F::RegionTilePat) = pattern;
    Set(F::RegionTileWidth, 4.0f);
    Set(F::RegionTileHeight, 4.0f);
    HintFigure fig;
    H::ProgFill(fig, in);
    EXPECT_EQ(fig.Count(K::LineTo) + fig.Count(K::MoveTo), 0);
}

TEST_F(HintFigures, DensityFiguresWithoutSpacingDrawNoStitches) {
    for (float density : {0.0f, -1.0f}) {
        Set(F::RegionDensity, density);
        HintFigure fill, angle;
        H::FillDensity(fill, in);
        H::DirectionAngle(angle, in);
        EXPECT_EQ(fill.Count(K::LineTo), density == 0 ? 0 : 0) << density;
        EXPECT_EQ(angle.Count(K::LineTo), 0);
    }
    Set(F::RegionDensity, 4.5f);
    HintFigure fill;
    H::FillDensity(fill, in);
    const auto lines = fill.Of(K::LineTo);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0]->x, H::Round(60 + 15 / 4.5));
    // The third stitch lies at 60 + 10 = 70. Rounding each advance of 3.33 to 3 before adding
    // would give 69, so this catches a rounded step.
    EXPECT_EQ(lines[2]->x, H::Round(60 + 45 / 4.5));
}

// ---- motif fill ----

TEST_F(HintFigures, MotifFillTurnsAboutTheCentreWithItsDirection) {
    for (F f : {F::RegionMotif1Pat, F::RegionMotif2Pat})
        values.TilePat(f) = HintLinePattern({{0, 200}, {512, 800}, {1024, 200}});
    // Both motifs get the same pattern, size and interval, so the two figures differ by the
    // direction alone.
    for (F f : {F::RegionMotif1Width, F::RegionMotif2Width, F::RegionMotif1Height, F::RegionMotif2Height})
        Set(f, 4.0f);
    Set(F::RegionMotif1HInterval, 1.0f);
    Set(F::RegionMotif2HInterval, 1.0f);
    Set(F::RegionMotif1Use, 1);
    Set(F::RegionMotif2Use, 1);
    in.width = 200;
    in.height = 100;
    HintFigure straight, turned;
    H::MotifFill(straight, in);
    Set(F::RegionMotifDirection, 90);
    H::MotifFill(turned, in);
    const auto a = straight.Of(K::LineTo), b = turned.Of(K::LineTo);
    // The points are compared in pairs by index, which needs both figures to draw the same units
    // in the same order.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Rotate(270) about (100, 50): (x, y) goes to (100 + (y - 50), 50 - (x - 100)).
    for (size_t i = 0; i < a.size(); ++i) {
        // One pixel is allowed because each figure rounds its own coordinates. As an example,
        // (110, 50) goes to (100, 40).
        EXPECT_NEAR(b[i]->x, 100 + (a[i]->y - 50), 1) << i;
        EXPECT_NEAR(b[i]->y, 50 - (a[i]->x - 100), 1) << i;
    }
}

TEST_F(HintFigures, MotifFillWithMotifTwoOffDrawsMotifOneInEveryRow) {
    // A unit is 20 pixels high, so motif 1's line lies about 2 pixels below its row's top and
    // motif 2's would lie about 18. If motif 2 took every other row, the gaps between the line
    // heights would alternate and the equal-step check below would fail.
    values.TilePat(F::RegionMotif1Pat) = HintLinePattern({{0, 100}, {1024, 100}});
    values.TilePat(F::RegionMotif2Pat) = HintLinePattern({{0, 900}, {1024, 900}});
    for (F f : {F::RegionMotif1Width, F::RegionMotif2Width, F::RegionMotif1Height, F::RegionMotif2Height})
        Set(f, 4.0f);
    Set(F::RegionMotif1Use, 1);
    Set(F::RegionMotif2Use, 0);
    in.height = 100; // 5 px per mm
    HintFigure fig;
    H::MotifFill(fig, in);
    // Every unit of a one-point-high line sits 100/1024 of the height below its row's top: with
    // motif 2 off no unit sits 900/1024 down.
    std::set<int> rowTops;
    for (const HintOp* m : fig.Of(K::MoveTo))
        rowTops.insert(m->y);
    EXPECT_EQ(rowTops.size(), 4u);
    const int step = *std::next(rowTops.begin()) - *rowTops.begin();
    for (auto it = rowTops.begin(); std::next(it) != rowTops.end(); ++it)
        EXPECT_EQ(*std::next(it) - *it, step);
}

// ---- feather ----

TEST_F(HintFigures, FeathersOffKeepTheEndsOnTheirLinesAndPairUpToTheShorterPattern) {
    CFeatherPat top, bottom;
    // The new patterns are emptied first, so they hold exactly the entries added here.
    top.RemoveAll();
    bottom.RemoveAll();
    for (WORD v : {0, 50, 100, 20})
        top.Add(v);
    for (WORD v : {100, 0})
        bottom.Add(v);
    values.FeatherPat(F::BlockFeatherTopPat) = top;
    values.FeatherPat(F::BlockFeatherBotPat) = bottom;
    Set(F::BlockFeatherTopMaxLen, 10.0f);
    Set(F::BlockFeatherBotMaxLen, 10.0f);
    for (int on : {0, 1}) {
        Set(F::BlockFeatherTop, float(on));
        Set(F::BlockFeatherBot, float(on));
        HintFigure fig;
        H::Feather(fig, in);
        const auto lines = fig.Of(K::LineTo);
        // Four top entries and two bottom ones give two pairs, each with a line to the top and one
        // to the bottom; the top's 100 and 20 are not reached.
        ASSERT_EQ(lines.size(), 4u);
        // T = 22, B = 100; on: the zones end half way (10 of 20 mm), at 61.
        EXPECT_EQ(lines[0]->y, on ? 61 : 22); // 0 %: the zone's inner end
        EXPECT_EQ(lines[1]->y, 100);          // 100 %: the edge
        // Half of the 39 pixel zone above 61 for the 50 percent entry. With the feather off the
        // percentage has no effect and the end stays at 22.
        EXPECT_EQ(lines[2]->y, on ? H::Round(61 - 39 * 0.5) : 22);
        EXPECT_EQ(lines[3]->y, on ? 61 : 100);
    }
}

// ---- net fill ----

TEST_F(HintFigures, NetFillOfNoSpacingDrawsNothing) {
    // The scale is 4 pixels per millimetre, so 0.1 is positive but comes to 0.4 of a pixel, too
    // little for a grid.
    for (float interval : {0.0f, 0.1f, -3.0f}) {
        HintFigure fig;
        H::NetFill(fig, in, interval);
        EXPECT_EQ(fig.Count(K::LineTo), 0) << interval;
    }
}

TEST_F(HintFigures, NetFillSquareGridHasCellsOfTheSpacing) {
    Set(F::RegionNetFillPattern, 0);
    HintFigure fig;
    H::NetFill(fig, in, 2.0f); // u = 8
    const auto moves = fig.Of(K::MoveTo);
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[1]->y - moves[0]->y, 8);
    // The grid starts 150 pixels outside the window.
    EXPECT_EQ(moves[0]->x, -150);
    // Inch display: 0.08 inch gives 8 pixels as well.
    in.inch = 1;
    HintFigure inch;
    H::NetFill(inch, in, 0.08f);
    // 0.08 inch is 2.032 mm, or 8.13 pixels, which gives the same whole spacing of 8.
    EXPECT_EQ(inch.Of(K::MoveTo)[1]->y - inch.Of(K::MoveTo)[0]->y, 8);
}

TEST_F(HintFigures, NetFillDiagonalsRunThroughTheCrossingsOnView) {
    Set(F::RegionNetFillPattern, 2);
    HintFigure fig;
    H::NetFill(fig, in, 2.0f); // u = 8 over the window grown by 150 on every side
    // Whole-number division gives 51 lines one way and 75 the other, 126 together. What remains of
    // the line count is the diagonals, which must lie between 962 and 1634.
    const int gridLines = (110 + 300) / 8 + (300 + 300) / 8;
    const int diagonals = fig.Count(K::LineTo) - gridLines;
    // Two per crossing on view (the window and two cells around it), none far outside it.
    EXPECT_GT(diagonals, 2 * (300 / 8) * (110 / 8));
    EXPECT_LE(diagonals, 2 * (300 / 8 + 6) * (110 / 8 + 6));
    // A spacing of one pixel (far below the panel's range) stays a bounded figure.
    HintFigure fine;
    H::NetFill(fine, in, 0.25f);
    EXPECT_LT(fine.ops.size(), 200000u);
}

TEST_F(HintFigures, TriangleNetFamiliesMeetInCommonPoints) {
    Set(F::RegionNetFillPattern, 1);
    for (int direction : {0, 30}) {
        Set(F::RegionNetFillDirection, float(direction));
        HintFigure fig;
        H::NetFill(fig, in, 4.0f); // u = 16
        const auto moves = fig.Of(K::MoveTo);
        const auto lines = fig.Of(K::LineTo);
        // The three families are recorded one after another with n lines each: 0 to n - 1, n to 2n
        // - 1 and 2n to 3n - 1. Each net line is one move and one line, so the same index in both
        // lists gives its two ends.
        const size_t n = moves.size() / 3;
        ASSERT_EQ(moves.size(), 3 * n);
        struct Seg {
            double ax, ay, bx, by;
        };
        auto seg = [&](size_t i) {
            return Seg{double(moves[i]->x), double(moves[i]->y), double(lines[i]->x), double(lines[i]->y)};
        };
        // Meeting point of the two endless lines through p and q. The divisor d is zero for
        // parallel lines, so the two must come from different families.
        auto cross = [](Seg p, Seg q, double* x, double* y) {
            const double d = (p.bx - p.ax) * (q.by - q.ay) - (p.by - p.ay) * (q.bx - q.ax);
            const double t = ((q.ax - p.ax) * (q.by - q.ay) - (q.ay - p.ay) * (q.bx - q.ax)) / d;
            *x = p.ax + (p.bx - p.ax) * t;
            *y = p.ay + (p.by - p.ay) * t;
        };
        // Distance at right angles from the point to the endless line through s, not to the piece
        // between its ends.
        auto distance = [](Seg s, double x, double y) {
            const double dx = s.bx - s.ax, dy = s.by - s.ay;
            return std::fabs(dy * (x - s.ax) - dx * (y - s.ay)) / std::hypot(dx, dy);
        };
        // Crossings of second and third family lines near the middle lie on a horizontal line.
        int checked = 0;
        // Takes every third line from the middle third of a family, where crossings are likely to
        // be on view; the ones outside the window are skipped below.
        for (size_t i = n / 3; i < 2 * n / 3; i += 3)
            for (size_t j = n / 3; j < 2 * n / 3; j += 3) {
                double x, y;
                cross(seg(i), seg(n + j), &x, &y);
                if (x < 0 || x > 300 || y < 0 || y > 110)
                    continue;
                // The nearest line of the third family has to pass within 2 pixels of the
                // crossing. The line ends are whole pixels, so an exact hit cannot be asked for,
                // while the spacing of 16 is still far larger.
                double best = 1e9;
                for (size_t k = 0; k < n; ++k)
                    best = std::min(best, distance(seg(2 * n + k), x, y));
                EXPECT_LT(best, 2.0) << direction << " at " << x << "," << y;
                ++checked;
            }
        // Shows that crossings were really compared; if all were skipped, the loop alone would
        // pass.
        EXPECT_GT(checked, 0);
    }
}

// ---- stitch rows ----

TEST_F(HintFigures, HalfStitchFanIsBlankWhenMixed) {
    HintFigure mixed;
    // The last argument tells whether the value is defined. At 0 only the background is drawn,
    // even though the value passed is 1.
    H::HalfStitch(mixed, in, 1, 0);
    ASSERT_EQ(mixed.ops.size(), 1u);
    EXPECT_EQ(mixed.ops[0].kind, K::Fill);
    const int R = 110 - 30, cx = 150, by = 100;
    for (int value : {0, 1}) {
        HintFigure fig;
        H::HalfStitch(fig, in, value, 1);
        const auto lines = fig.Of(K::LineTo);
        ASSERT_EQ(lines.size(), 41u);
        for (int i = 0; i <= 40; ++i) {
            int length = i % 2 ? 10 : R;
            // Even points lie on the outer radius of 80 and odd ones at 10. With the value on,
            // points 3, 7, 11 and so on go out to 40, so every second inner point ends half way.
            if (value && (i + 1) % 4 == 0)
                length = R / 2;
            const double r = std::hypot(lines[size_t(i)]->x - cx, lines[size_t(i)]->y - by);
            EXPECT_NEAR(r, length, 1.5) << value << " point " << i;
        }
    }
}

TEST_F(HintFigures, PipingCurvesFollowTheDensityAndTurnWithTheDirection) {
    // Zero and a very low density both give 5 curves, so the count has a lower end and does not
    // fall to nothing.
    for (auto [density, curves] : {std::pair{0.1f, 5}, {5.0f, 53}, {0.0f, 5}}) {
        HintFigure fig;
        H::PipingDirection(fig, in, 0, density);
        EXPECT_EQ(fig.Count(K::Bezier), curves) << density;
    }
    HintFigure straight, turned;
    H::PipingDirection(straight, in, 0, 1.0f);
    H::PipingDirection(turned, in, 90, 1.0f);
    const auto a = straight.Of(K::Bezier), b = turned.Of(K::Bezier);
    ASSERT_EQ(a.size(), b.size());
    const int cx = 150, cy = 65;
    for (size_t k = 0; k < a.size(); ++k)
        for (size_t p = 0; p < 7; ++p) {
            // A quarter turn: (x, y) about the centre goes to (y, -x) in these axes.
            EXPECT_EQ(b[k]->points[p].x - cx, a[k]->points[p].y - cy);
            EXPECT_EQ(b[k]->points[p].y - cy, -(a[k]->points[p].x - cx));
        }
}

TEST_F(HintFigures, PipingRowsWithoutAdvanceEnd) {
    const struct {
        float pitch, density;
        bool rows, points;
    } cases[] = {{2.0f, 1.0f, true, true},
                 {0.0f, 1.0f, true, false},
                 {2.0f, 0.0f, false, false},
                 {-1.0f, 1.0f, true, false},
                 {2.0f, 1000.0f, false, false}};
    for (const auto& c : cases) {
        HintFigure fig;
        H::PipingRows(fig, in, c.pitch, c.density, 50);
        EXPECT_EQ(fig.Count(K::LineTo) > 0, c.rows) << c.pitch << " " << c.density;
        EXPECT_EQ(fig.Count(K::Block) > 0, c.points) << c.pitch << " " << c.density;
    }
}

TEST_F(HintFigures, PullCompensationZigzagStopsAtAHundredStitches) {
    // So tall that the limit of 100 stitches is reached before the zigzag gets to the lower edge.
    in.height = 5000;
    HintFigure fig;
    H::PullComp(fig, in);
    // The cyan outline's four lines and 100 stitches.
    EXPECT_EQ(fig.Count(K::LineTo), 104);
}

// ---- shapes ----

TEST_F(HintFigures, ConcentricCirclesRunFromRadiusZeroToTheLeftEdge) {
    Set(F::RegionCCircleDensity, 1.0f); // 10 px apart
    HintFigure fig;
    H::CircleDensity(fig, in);
    const auto arcs = fig.Of(K::Arc);
    // Radii 0, 10, ... 150 make 16 circles, the first a single point at the centre. The checks on
    // the last two show that the drawing goes on until a circle touches the left edge and stops
    // there.
    ASSERT_EQ(arcs.size(), 16u); // radii 0 .. 150
    EXPECT_EQ(arcs.front()->x, 150);
    EXPECT_EQ(arcs.front()->x2, 150);
    EXPECT_LE(arcs.back()->x, 0);
    EXPECT_GT(arcs[arcs.size() - 2]->x, 0);
    for (float density : {0.0f, -1.0f}) {
        Set(F::RegionCCircleDensity, density);
        HintFigure zero;
        H::CircleDensity(zero, in);
        // Without an advance the circle of radius 0 is still drawn, and nothing after it.
        EXPECT_EQ(zero.Count(K::Arc), 1) << density;
    }
}

TEST_F(HintFigures, RadialAndSpiralWithoutDensityDrawNothing) {
    Set(F::RegionRadialDensity, 0.0f);
    Set(F::RegionSpiralDensity, 0.0f);
    HintFigure radial, spiral;
    H::RadialDensity(radial, in);
    H::SpiralDensity(spiral, in);
    EXPECT_EQ(radial.Count(K::LineTo), 0);
    EXPECT_EQ(spiral.Count(K::LineTo), 0);
    // An enormous density would ask for a nearly endless number of rays, so the count has to be
    // held whatever the value.
    Set(F::RegionRadialDensity, 1e9f);
    HintFigure dense;
    H::RadialDensity(dense, in);
    EXPECT_LE(dense.Count(K::LineTo), 6284);
}

TEST_F(HintFigures, SpiralStopsAtTheLatestAfterAHundredTurns) {
    // A very tall window, so that its height does not end the spiral first. The limit of 400 is a
    // hundred turns of four lines each.
    in.height = 100000;
    Set(F::RegionSpiralDensity, 10.0f); // 1 px per turn
    HintFigure fig;
    H::SpiralDensity(fig, in);
    EXPECT_LE(fig.Count(K::LineTo), 400);
}

TEST_F(HintFigures, StipplingTilesGoThroughTheIsotropicMapping) {
    const struct {
        float spacing;
        // k is (30 x spacing + 1) / 500, so 2 gives 61 / 500 and 50 gives 1501 / 500. The second
        // pair of extents is the window times k cut to whole numbers: 36 by 13 for the first case
        // and 900 by 330 for the second.
        double k;
    } cases[] = {{2.0f, 61.0 / 500}, {50.0f, 1501.0 / 500}};
    for (const auto& c : cases) {
        Set(F::RegionStipplingSpace, c.spacing);
        HintFigure fig;
        H::StipplingSpace(fig, in);
        const auto iso = fig.Of(K::Isotropic);
        ASSERT_EQ(iso.size(), 1u);
        EXPECT_EQ(iso[0]->x, 300);
        EXPECT_EQ(iso[0]->y, 110);
        EXPECT_EQ(iso[0]->x2, int(300 * c.k));
        EXPECT_EQ(iso[0]->y2, int(110 * c.k));
        const auto tiles = fig.Of(K::Polyline);
        ASSERT_EQ(tiles.size(), 625u);
        EXPECT_EQ(tiles[0]->points.size(), 29u);
        // Neighbouring tiles join: the last point of one is the first of the next across.
        EXPECT_EQ(tiles[0]->points.back().x, tiles[25]->points.front().x);
        // The mapping has to be ended once, or whatever is drawn afterwards would be scaled as
        // well.
        EXPECT_EQ(fig.Count(K::EndIsotropic), 1);
    }
}

TEST_F(HintFigures, CrossSquareGrowsByHalfTheSize) {
    Set(F::RegionCrossSize, 3.0f);
    Set(F::RegionCrossTime, 12);
    HintFigure fig;
    H::CrossTimes(fig, in);
    // cy = 66, d = 6: half 15.
    const auto moves = fig.Of(K::MoveTo);
    // The size of 3 gives 15 pixels beyond the d of 6, so the square starts at (129, 45).
    EXPECT_EQ(moves[0]->x, 150 - 6 - 15);
    EXPECT_EQ(moves[0]->y, 66 - 6 - 15);
    const auto texts = fig.Of(K::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "x 12");
}

TEST_F(HintFigures, BitmapHintsChooseByValue) {
    const struct {
        void (*draw)(HintFigure&, const HintInputs&);
        F field;
        int value;
        UINT bitmap;
    } cases[] = {
        {&H::LineConnection, F::LineConnectionPointType, 0, 2164},
        {&H::LineConnection, F::LineConnectionPointType, 1, 2165},
        {&H::RegionConnection, F::RegionConnectionPointType, 2, 2166},
        {&H::RegionConnection, F::RegionConnectionPointType, 7, 2164},
        {&H::CutNeedle, F::LineCutNeedle, 0, 2176},
        {&H::CutNeedle, F::LineCutNeedle, 3, 2177},
    };
    // The rows with 7 and 3 hold values outside the listed choices: a connection type of 7 falls
    // back to the picture for 0, while any needle value other than 0 takes 2177.
    for (const auto& c : cases) {
        Set(c.field, float(c.value));
        HintFigure fig;
        c.draw(fig, in);
        ASSERT_EQ(fig.Count(K::Bitmap), 1);
        EXPECT_EQ(fig.Of(K::Bitmap)[0]->id, c.bitmap);
    }
    // Here 0 has its own picture and every other value tried shares the second, -4 included.
    for (auto [value, bitmap] : {std::pair{0, 2162u}, {1, 2163u}, {-4, 2163u}}) {
        Set(F::LineSharpCornerType, float(value));
        HintFigure fig;
        H::SharpCorner(fig, in);
        EXPECT_EQ(fig.Of(K::Bitmap)[0]->id, bitmap);
    }
}

TEST_F(HintFigures, HugeValuesFromFilesStayInsideTheCoordinateRange) {
    for (F f :
         {F::LineZigzagWidth, F::LineZigzagDensity, F::LineStemWidth, F::LineStemSpace, F::LineCandleSize,
          F::RegionPullCompensation, F::RegionCrossSize, F::RegionTileWidth, F::RegionTileHeight})
        Set(f, 3e30f);
    // A stem stitch keeps its height at every angle, so at 0 its sideways reach would have no end;
    // this joins the worst angle with the huge width.
    Set(F::LineStemAngle, 0);
    HintFigure fig;
    H::Zigzag(fig, in);
    H::Stem(fig, in);
    H::Candlewick(fig, in);
    H::PullComp(fig, in);
    H::CrossSize(fig, in);
    for (const HintOp& op : fig.ops) {
        // Converting a floating-point number beyond the range of int is undefined in C++, so the
        // drawings must limit their values before they make pixels of them. Every recorded
        // operation is checked, whichever illustration it came from.
        EXPECT_LE(std::abs(op.x), 20000000);
        EXPECT_LE(std::abs(op.y), 20000000);
    }
}

} // namespace
