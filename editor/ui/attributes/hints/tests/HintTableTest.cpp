// The hint id tables and the whole hint: captions built from values, the id 36 choice, ids
// without a row, and every row built at values that no panel would give.
#include "editor/ui/attributes/hints/HintTable.h"
#include "editor/ui/attributes/hints/HintIllustrations.h"

#include "platform/gdi/objects/SysColors.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

using F = SewAttrField;
using K = HintOp::Kind;

// Checks that a hint id finds the right table row and that the row gives the expected caption and
// drawing operations. This function replaces the string lookup with "S" plus the id, so captions
// can be compared as plain ids. The fixture's inputs point at its values and flags: a test changes
// those, then asks for a caption or has BuildHintFigure build the whole figure. Nothing is painted
// here; the figures are examined as lists of operations.
std::string HintTestString(UINT id) {
    return "S" + std::to_string(id);
}

// GoogleTest makes a new fixture for each test, so changes do not leak between tests, but they do
// carry over from one case to the next within a test.
class HintTable : public ::testing::Test {
protected:
    HintTable() {
        defined.SetAll(1);
        in.values = &values;
        in.defined = &defined;
    }
    std::string Caption(int id, bool tracing = false) {
        const HintRow* row = FindHintRow(tracing ? TracingHintRows() : EditorHintRows(), id);
        // A failed EXPECT does not leave the function, so the return below still has to guard
        // against a null row. ASSERT cannot be used here because the function returns a value.
        EXPECT_NE(row, nullptr) << id;
        return row ? HintCaptionText(*row, in, HintTestString) : "";
    }
    CSewAttrValues values;
    CSewAttrDefined defined;
    HintInputs in;
};

TEST_F(HintTable, EditorIdsRunFromZeroToAHundredWithoutSeventyEightAndNine) {
    std::set<int> ids;
    // Starting at -1 lets 0 be the first id. The strict comparison in the loop then rules out
    // negative ids, duplicates and rows out of order.
    int previous = -1;
    for (const HintRow& row : EditorHintRows()) {
        EXPECT_GT(row.id, previous);
        previous = row.id;
        ids.insert(row.id);
    }
    // Ids 0 to 100 make 101 numbers, and without 78 and 79 there are 99. Together with the checks
    // on the gap and the largest id, this count proves that no other id is missing.
    EXPECT_EQ(ids.size(), 99u);
    EXPECT_FALSE(ids.count(78));
    EXPECT_FALSE(ids.count(79));
    EXPECT_EQ(*ids.rbegin(), 100);
}

TEST_F(HintTable, TracingIdsTakeTheEditorsIllustrations) {
    const struct {
        int tracing, editor;
    } pairs[] = {{0, 0},   {10, 11}, {11, 13}, {12, 14}, {22, 36}, {23, 37}, {38, 54},
                 {43, 61}, {53, 71}, {59, 77}, {64, 82}, {69, 87}, {76, 95}, {77, 96}};
    for (const auto& p : pairs) {
        const HintRow* t = FindHintRow(TracingHintRows(), p.tracing);
        const HintRow* e = FindHintRow(EditorHintRows(), p.editor);
        // Stops the test before a missing row is dereferenced below.
        ASSERT_TRUE(t && e) << p.tracing;
        EXPECT_EQ(t->routine, e->routine) << p.tracing;
        EXPECT_EQ(t->values, e->values) << p.tracing;
    }
    // The horizontal intervals of the two region motifs show the motif line of their motif.
    EXPECT_EQ(FindHintRow(TracingHintRows(), 37)->routine, HintRoutine::MotifLine);
    EXPECT_EQ(FindHintRow(TracingHintRows(), 37)->values, HintValues::Motif1Set);
    EXPECT_EQ(FindHintRow(TracingHintRows(), 42)->values, HintValues::Motif2Set);
    EXPECT_EQ(FindHintRow(TracingHintRows(), 38)->routine, HintRoutine::MotifFill);
    for (int missing : {13, 21, 47, 60, 68, 78})
        EXPECT_EQ(FindHintRow(TracingHintRows(), missing), nullptr) << missing;
    EXPECT_EQ(TracingHintRows().size(), 63u);
}

TEST_F(HintTable, CompositeCaptionsFollowTheValuesAndTheirFlags) {
    // A cleared flag leaves only the first string, whatever the value is. With the flag set the
    // value picks the ending: for id 82 the value 2 gives S5045, as 1 does for id 13, and for id
    // 30 the value 4 gives S5037, as 1 does for id 44.
    const struct {
        int id;
        bool tracing;
        F field;
        int value, isDefined;
        const char* caption;
    } cases[] = {
        {13, false, F::LineHalfStitch, 1, 0, "S7054"},
        {13, false, F::LineHalfStitch, 1, 1, "S7054 S5045"},
        {13, false, F::LineHalfStitch, 0, 1, "S7054 S5046"},
        {82, false, F::RegionHalfStitch, 0, 0, "S7054"},
        {82, false, F::RegionHalfStitch, 2, 1, "S7054 S5045"},
        {37, false, F::RegionDirectionType, 0, 0, "S305"},
        {37, false, F::RegionDirectionType, 0, 1, "S305 S5070"},
        {37, false, F::RegionDirectionType, 2, 1, "S305 S5071"},
        {44, false, F::RegionTileOffsetDir, 0, 1, "S5036"},
        {44, false, F::RegionTileOffsetDir, 1, 1, "S5037"},
        {11, true, F::LineHalfStitch, 0, 1, "S7054 S5046"},
        {23, true, F::RegionDirectionType, 0, 1, "S5302 S5303"},
        {23, true, F::RegionDirectionType, 1, 0, "S5302"},
        {30, true, F::RegionTileOffsetDir, 4, 1, "S5037"},
    };
    for (const auto& c : cases) {
        // Sets again the flag that an earlier case may have cleared, so only this case's field can
        // be undefined.
        defined.SetAll(1);
        values.Number(c.field) = c.value;
        defined[c.field] = c.isDefined;
        EXPECT_EQ(Caption(c.id, c.tracing), c.caption) << c.id;
    }
    EXPECT_EQ(Caption(71), "S7056 S292");
    EXPECT_EQ(Caption(16), "S7074 S294");
    EXPECT_EQ(Caption(53, true), "S7056 S524");
}

TEST_F(HintTable, AnIdWithoutARowShowsTheButtonFaceAlone) {
    // One id below the table, one in its gap, one just past the last row and one far beyond it.
    for (int id : {-1, 78, 101, 5000}) {
        in.hintId = id;
        const HintFigure fig = BuildHintFigure(in, EditorHintRows(), HintTestString);
        // A single operation also means that no caption was added. The assertion protects the
        // indexing below.
        ASSERT_EQ(fig.ops.size(), 1u) << id;
        EXPECT_EQ(fig.ops[0].kind, K::Fill);
        EXPECT_EQ(fig.ops[0].colour, GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(HintTable, DensityHintShowsTheAngleOnlyForShapesWithOneDirection) {
    values.Measure(F::RegionDensity).display = 4.0f;
    values.Number(F::RegionDirectionAngle) = 30;
    // The angle needs both a shape as target and direction type 0; each other case breaks one of
    // these conditions.
    const struct {
        int target, type;
        bool angle;
    } cases[] = {{SewAttrTargetShape, 0, true},
                 {SewAttrTargetShape, 1, false},
                 {SewAttrTargetText, 0, false},
                 {SewAttrTargetPunch, 0, false}};
    for (const auto& c : cases) {
        in.hintId = 36;
        in.target = c.target;
        values.Number(F::RegionDirectionType) = c.type;
        const HintFigure fig = BuildHintFigure(in, EditorHintRows(), HintTestString);
        // The expected figure comes straight from the illustration routine with the same inputs,
        // so the test checks which routine was chosen and not its coordinates.
        HintFigure expected;
        if (c.angle)
            SewAttrHints::DirectionAngle(expected, in);
        else
            SewAttrHints::FillDensity(expected, in);
        // The one extra operation is the caption, which comes last. Equal sizes up to there keep
        // the loop below within both lists.
        ASSERT_EQ(fig.ops.size(), expected.ops.size() + 1) << c.target << " " << c.type;
        for (size_t i = 0; i < expected.ops.size(); ++i) {
            EXPECT_EQ(fig.ops[i].kind, expected.ops[i].kind);
            EXPECT_EQ(fig.ops[i].x, expected.ops[i].x);
            EXPECT_EQ(fig.ops[i].y, expected.ops[i].y);
        }
        EXPECT_EQ(fig.ops.back().kind, K::Text);
        EXPECT_EQ(fig.ops.back().text, "S5026");
        EXPECT_EQ(fig.ops.back().x, 3);
        EXPECT_EQ(fig.ops.back().y, 3);
    }
}

TEST_F(HintTable, TracingMotifLineStartsAtFifteenWithoutLeadInAndItsCornerHasItsOwnBitmaps) {
    CPoints line;
    // One horizontal stroke, enough to make the motif line issue a MoveTo whose x can be checked.
    line.Add(0, 512);
    line.Add(1024, 512);
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint());
    pattern.Add(piece);
    values.TilePat(F::RegionMotif1Pat) = pattern;
    values.Measure(F::RegionMotif1Width).display = 5.0f;
    values.Measure(F::RegionMotif1Height).display = 5.0f;
    values.Measure(F::RegionMotif1HOffset).display = 3.0f;
    in.hintId = 37;
    const HintFigure tracing = BuildHintFigure(in, TracingHintRows(), HintTestString, true);
    const auto moves = tracing.Of(K::MoveTo);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0]->x, 15);
    // The same motif values are still set, so the different start comes from the row and the
    // tracing flag.
    in.hintId = 48;
    const HintFigure editor = BuildHintFigure(in, EditorHintRows(), HintTestString);
    EXPECT_EQ(editor.Of(K::MoveTo)[0]->x, 20); // the lead-in from x = 20
    for (auto [value, bitmap] : {std::pair{0, 548u}, {1, 549u}}) {
        values.Number(F::LineSharpCornerType) = value;
        in.hintId = 12;
        const HintFigure corner = BuildHintFigure(in, TracingHintRows(), HintTestString, true);
        ASSERT_EQ(corner.Count(K::Bitmap), 1);
        EXPECT_EQ(corner.Of(K::Bitmap)[0]->id, bitmap);
    }
}

// Every row, at values no panel would give (zero, negative, huge, not a number), ends with a
// bounded figure and its caption on top.
TEST_F(HintTable, EveryRowEndsAtValuesOutsideThePanelsRanges) {
    // Tiny and zero spacings could ask for endless repeats, 3e9 does not fit an int, and a NaN
    // fails every ordered comparison, so a plain range check may let it through.
    const float samples[] = {0.0f, -5.0f, 1e-7f, 3e9f, std::numeric_limits<float>::quiet_NaN()};
    for (float sample : samples)
        for (bool tracing : {false, true})
            for (const HintRow& row : tracing ? TracingHintRows() : EditorHintRows()) {
                // Overwrites every length, density and integer field, so no row keeps an ordinary
                // number from an earlier pass.
                for (const SewAttrFieldInfo& info : SewAttrFields()) {
                    if (info.kind == SewAttrKind::Length || info.kind == SewAttrKind::Density)
                        values.Measure(info.field).display = sample;
                    else if (info.kind == SewAttrKind::Int)
                        values.Number(info.field) =
                            sample == sample && std::abs(sample) < 1e6f ? int(sample) : -7;
                }
                in.hintId = row.id;
                const HintFigure fig = BuildHintFigure(in, tracing ? TracingHintRows() : EditorHintRows(),
                                                       HintTestString, tracing);
                ASSERT_FALSE(fig.ops.empty());
                EXPECT_EQ(fig.ops.back().kind, K::Text) << row.id;
                // The limit catches a repeat count that grows with the sample instead of being
                // capped.
                EXPECT_LT(fig.ops.size(), 2000000u) << row.id << " at " << sample;
            }
}

} // namespace
