// The whole sewing-attribute sets through the view and through the pane's seam onto it: one
// command per object whatever the flags, the region colour first, the later object in sewing
// order read first, patterns compared whole, and text pairs on selected letters landing on the
// letters' own fields.
#include "editor/ui/view/tests/AttributeFixture.h"

#include "editor/model/objects/punch/EmbPunch.h"

#include <vector>

namespace {

// Writes sewing attributes to outlines, punched objects and texts through the seam the view
// returns, then reads them back from the objects or through the seam's readers. On the way in, a
// value takes effect only if its flag is set; the region colour and the connection points have
// flags of their own beside the apply set. On the way out, a defined entry is 1 where the objects
// read agree and 0 where they differ, and the value is then the later object's. The tests reuse
// the same pairs and count undo steps across several calls, so the order of the calls matters.
class ViewSewAttrs : public AttributeFixture {
protected:
    CEmbLine* Outline() { return Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, FALSE); }
    ISewAttrSelection& Seam() { return view->GetSewAttrSelection(); }
    // Attribute numbers start at 1 and the array at 0, so attribute 1 is found in slot 0.
    static int Defined(const SewAttrPathCommon& common, PathAttr attr) { return common.defined[size_t(int(attr) - 1)]; }
    static int DefinedCount(const SewAttrPathCommon& common) {
        int n = 0;
        // The sum equals the number of shared attributes as long as each entry is 0 or 1.
        for (int flag : common.defined)
            n += flag;
        return n;
    }
};

TEST_F(ViewSewAttrs, ApplyingMakesOneStepEvenWhenNoFlagIsSet) {
    CEmbLine* a = Outline();
    CEmbLine* b = Outline();
    Select({a, b});
    const int width = a->GetLineZigzagWidth();
    SewAttrPathPairs pairs;
    // The new width is stored in the pairs but not flagged, so the command below makes its undo
    // step and leaves the width alone.
    pairs.values.SetInt(PathAttr::LineZigzagWidth, width + 15);
    Seam().ApplySewAttrsToPaths(pairs);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(a->GetLineZigzagWidth(), width);

    // Only the region colour: recoloured, nothing else changes.
    pairs.applyRegionColor = TRUE;
    pairs.regionColor = int(kRed);
    Seam().ApplySewAttrsToPaths(pairs);
    EXPECT_EQ(UndoCount(), 2);
    EXPECT_EQ(a->GetRegionColor(), kRed);
    EXPECT_EQ(b->GetRegionColor(), kRed);
    EXPECT_EQ(b->GetLineZigzagWidth(), width);

    // The pairs still carry the region colour from above, so this third step writes colour and
    // width together. Undoing it restores the width, while the red set by the second step remains.
    pairs.apply.Set(PathAttr::LineZigzagWidth);
    Seam().ApplySewAttrsToPaths(pairs);
    EXPECT_EQ(b->GetLineZigzagWidth(), width + 15);
    Undo();
    EXPECT_EQ(b->GetLineZigzagWidth(), width);
    EXPECT_EQ(b->GetRegionColor(), kRed);

    // Three steps less the one undone leaves two, and a selection without an outline must not add
    // another.
    Select({Stitches(0, 0)});
    Seam().ApplySewAttrsToPaths(pairs);
    EXPECT_EQ(UndoCount(), 2) << "no outline: no step";
}

TEST_F(ViewSewAttrs, ReadingMarksDifferencesAndKeepsTheLaterOutlinesValue) {
    CEmbLine* a = Outline();
    CEmbLine* b = Outline();
    a->SetSewAttribute<PathAttr::LineZigzagWidth>(35);
    b->SetSewAttribute<PathAttr::LineZigzagWidth>(40);
    // Equal patterns held by different objects.
    CTilePat pattern;
    pattern.m_wSize = 500;
    a->SetSewAttribute<PathAttr::RegionTilePat>(pattern);
    b->SetSewAttribute<PathAttr::RegionTilePat>(pattern);
    CEmbNText* text = AddText(1);
    // The text sits between the two outlines to show that it neither breaks their agreement nor
    // supplies a value.
    Select({a, text, b});

    SewAttrPathCommon common;
    Seam().GetSelectionPathSewAttrs(common);
    EXPECT_EQ(Defined(common, PathAttr::LineZigzagWidth), 0);
    EXPECT_EQ(common.values.GetInt(PathAttr::LineZigzagWidth), 40);
    EXPECT_EQ(Defined(common, PathAttr::RegionTilePat), 1);
    // Of all the path attributes only the zigzag width differs, 35 against 40, hence one less than
    // the full count.
    EXPECT_EQ(DefinedCount(common), kPathAttrCount - 1) << "the text does not count";

    Select({text});
    SewAttrPathCommon untouched;
    // 77 here and 12 for the colour below are markers: with no outline selected the readers must
    // leave the caller's values as they were. The colour reader still returns TRUE in that case.
    untouched.values.SetInt(PathAttr::LineZigzagWidth, 77);
    Seam().GetSelectionPathSewAttrs(untouched);
    EXPECT_EQ(DefinedCount(untouched), 0);
    EXPECT_EQ(untouched.values.GetInt(PathAttr::LineZigzagWidth), 77);
    int color = 12;
    EXPECT_TRUE(Seam().GetSelectionPathRegionColor(&color));
    EXPECT_EQ(color, 12);
}

TEST_F(ViewSewAttrs, PunchedObjectsApplyAndReadTheirOwnSet) {
    CEmbPunch* a = Punch(0, 0);
    CEmbPunch* b = Punch(100, 0);
    Select({a, b});
    SewAttrPunchPairs pairs;
    pairs.values.SetInt(PunchAttr::PipingDensity, 33);
    pairs.apply.Set(PunchAttr::PipingDensity);
    Seam().ApplySewAttrsToPunch(pairs);
    EXPECT_EQ(a->GetAttributes().GetInt(PunchAttr::PipingDensity), 33);
    EXPECT_EQ(UndoCount(), 1);

    // The density flag is still set in the pairs, so b goes to 44 while a keeps 33. Selecting both
    // again then gives a difference, read as the later object's 44.
    Select({b});
    pairs.values.SetInt(PunchAttr::PipingDensity, 44);
    Seam().ApplySewAttrsToPunch(pairs);
    Select({a, b});
    SewAttrPunchCommon common;
    Seam().GetSelectionPunchSewAttrs(common);
    EXPECT_EQ(common.defined[size_t(int(PunchAttr::PipingDensity) - 1)], 0);
    EXPECT_EQ(common.values.GetInt(PunchAttr::PipingDensity), 44);
    EXPECT_EQ(common.defined[size_t(int(PunchAttr::PipingPitch) - 1)], 1);
}

TEST_F(ViewSewAttrs, TextPairsOnSelectedLettersLandOnThoseLettersOnly) {
    CEmbNText* text = AddText(5, [](CLetter& l, int) {
        l.m_RegionTileDir = 10;
        l.m_RegionTileMirrorX = 1;
    });
    // Letters 1 and 3 stay unselected and serve as the control: they must keep direction 10.
    EditLetters(text, {0, 2, 4});
    SewAttrTextPairs pairs;
    pairs.values.SetInt(PathAttr::RegionTileDirection, 50);
    pairs.apply.Set(PathAttr::RegionTileDirection);
    pairs.values.SetInt(PathAttr::LineZigzagWidth, 33);
    // This pair is flagged, yet the type belongs to the text as a whole, so with letters selected
    // it must stay 0.
    pairs.applyLineConnectionPoint = TRUE;
    pairs.lineConnectionPointType = 2;
    Seam().ApplySewAttrsToTexts(pairs);
    std::vector<int> directions, mirrors, widths;
    for (int i = 0; i < 5; ++i) {
        directions.push_back(text->GetLetter(i)->m_RegionTileDir);
        mirrors.push_back(text->GetLetter(i)->m_RegionTileMirrorX);
        widths.push_back(text->GetLetter(i)->m_LineZigzagWidth);
    }
    EXPECT_EQ(directions, (std::vector<int>{50, 10, 50, 10, 50}));
    EXPECT_EQ(mirrors, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(widths, (std::vector<int>{20, 20, 20, 20, 20})) << "unflagged pairs stay";
    EXPECT_EQ(text->GetLineConnectionPointType(), 0) << "letters do not carry the text's connection points";

    SewAttrTextCommon common;
    // The reader looks at the selected letters alone. Letters 0, 2 and 4 all have 50 and agree,
    // although the text as a whole is mixed.
    Seam().GetSelectionTextSewAttrs(common);
    EXPECT_EQ(common.defined[size_t(int(PathAttr::RegionTileDirection) - 1)], 1);
    EXPECT_EQ(common.values.GetInt(PathAttr::RegionTileDirection), 50);
    // Letter 0 now has 50 and letter 1 still has 10, so the direction is no longer common, while
    // the untouched width of 20 still is.
    EditLetters(text, {0, 1});
    SewAttrTextCommon mixed;
    Seam().GetSelectionTextSewAttrs(mixed);
    EXPECT_EQ(mixed.defined[size_t(int(PathAttr::RegionTileDirection) - 1)], 0);
    EXPECT_EQ(mixed.defined[size_t(int(PathAttr::LineZigzagWidth) - 1)], 1);
    EXPECT_EQ(mixed.values.GetInt(PathAttr::LineZigzagWidth), 20);

    // With no letter selected the reader has nothing to compare and reports the width as not
    // common. The writer adds no step, so the count stays at the one made above.
    EditLetters(text, {});
    SewAttrTextCommon nothing;
    Seam().GetSelectionTextSewAttrs(nothing);
    EXPECT_EQ(nothing.defined[size_t(int(PathAttr::LineZigzagWidth) - 1)], 0) << "nothing read, nothing common";
    Seam().ApplySewAttrsToTexts(pairs);
    EXPECT_EQ(UndoCount(), 1) << "no selected letter: no step";
}

TEST_F(ViewSewAttrs, WholeTextsTakeTheConnectionPointsAndReadTheLaterText) {
    CEmbNText* a = AddText(2, [](CLetter& l, int) { l.m_LineZigzagWidth = 35; });
    CEmbNText* b = AddText(2, [](CLetter& l, int) { l.m_LineZigzagWidth = 40; });
    Select({a, b});
    SewAttrTextCommon common;
    Seam().GetSelectionTextSewAttrs(common);
    EXPECT_EQ(common.defined[size_t(int(PathAttr::LineZigzagWidth) - 1)], 0);
    EXPECT_EQ(common.values.GetInt(PathAttr::LineZigzagWidth), 40);
    EXPECT_EQ(common.lineConnectionPointDefined, 1);

    SewAttrTextPairs pairs;
    pairs.values.SetInt(PathAttr::LineZigzagWidth, 25);
    pairs.apply.Set(PathAttr::LineZigzagWidth);
    // With whole texts selected the connection point type does reach the text, unlike in the
    // letter case above.
    pairs.applyRegionConnectionPoint = TRUE;
    pairs.regionConnectionPointType = 1;
    Seam().ApplySewAttrsToTexts(pairs);
    // The second letter of one text and the first of the other are checked, so a command that
    // wrote one letter or one text would fail.
    EXPECT_EQ(a->GetLetter(1)->m_LineZigzagWidth, 25);
    EXPECT_EQ(b->GetLetter(0)->m_LineZigzagWidth, 25);
    EXPECT_EQ(b->GetRegionConnectionPointType(), 1);
    SewAttrTextCommon after;
    Seam().GetSelectionTextSewAttrs(after);
    EXPECT_EQ(after.defined[size_t(int(PathAttr::LineZigzagWidth) - 1)], 1);
}

TEST_F(ViewSewAttrs, TheSeamDescribesTheSelectedObjects) {
    CEmbLine* line = Outline();
    CEmbNText* text = AddText(1);
    CEmbMText* monogram = AddText<CEmbMText>(1);
    CEmbPunch* punch = Punch(0, 0);
    // The objects are created and selected in the same order, and the kinds are expected back in
    // that order, one entry for each object.
    Select({line, text, monogram, punch});
    std::vector<SewAttrObjectKinds> kinds;
    Seam().GetSelectedObjects(kinds);
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0].cls, SewAttrObjectClass::Shape);
    EXPECT_TRUE(kinds[0].closed);
    EXPECT_EQ(kinds[1].cls, SewAttrObjectClass::Text);
    EXPECT_EQ(kinds[2].cls, SewAttrObjectClass::Monogram);
    EXPECT_EQ(kinds[3].cls, SewAttrObjectClass::Punch);
    EXPECT_TRUE(Seam().HasSelection());
    EXPECT_EQ(Seam().GetSelectedPartMask(), 0);
    EXPECT_FALSE(Seam().HasDirectionPointLimitOutline());
}

} // namespace
