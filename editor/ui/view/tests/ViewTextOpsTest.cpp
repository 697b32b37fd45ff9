// The text operations: the tile fill turned with the letters (mirrored letters the other way, the
// result always 0 to 359), name-drop texts left out of the layout, letter drags of the point-edit
// tool, new contents for several texts and the reading of the text attribute values.
#include "editor/ui/view/tests/AttributeFixture.h"

#include "editor/model/lettering/EmbDText.h"

#include <vector>

namespace {

// Applies text attributes, letter edits and new contents through the view and checks the resulting
// letters, the undo count and the objects left in the document. An application carries values
// together with defined flags; each test starts from one with every flag cleared and switches on
// just what it needs. Select works on whole texts and EditLetters on chosen letters, and the same
// application has a different reach in the two modes. The last test goes the other way and reads
// the values shared by several texts.
class ViewTextOps : public AttributeFixture {
protected:
    // An application with no value defined.
    static TextAttrApplication Nothing() {
        TextAttrApplication a;
        // Each flag is cleared explicitly, so a test changes nothing it did not ask for.
        a.defined = TextAttrDefined{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        return a;
    }
    static std::vector<int> TileDirections(const CEmbText& text) {
        std::vector<int> directions;
        for (int i = 0; i < text.GetLetterCount(); ++i)
            directions.push_back(text.GetLetter(i)->m_RegionTileDir);
        return directions;
    }
    // Letter i: no mirror, mirrored in x, mirrored in both.
    static void Mirrors(CLetter& l, int i) {
        l.m_RegionTileMirrorX = i >= 1;
        l.m_RegionTileMirrorY = i >= 2;
    }
};

TEST_F(ViewTextOps, ANewAngleTurnsTheTileFillsWithTheLetters) {
    CEmbNText* text = AddText(3, [](CLetter& l, int i) {
        l.m_RegionTileDir = 45;
        Mirrors(l, i);
    });
    Select({text});
    TextAttrApplication a = Nothing();
    a.defined.angle = 1;
    a.angle = 30.0f;
    view->ApplyTextAttrs(a);
    // Turning by 30 gives 45 - 30 = 15 for the plain letter and 45 + 30 = 75 for the one mirrored
    // in x. Mirroring in both directions cancels out, so the third is 15 again.
    EXPECT_EQ(TileDirections(*text), (std::vector<int>{15, 75, 15}));
    EXPECT_FLOAT_EQ(text->GetLetter(0)->m_Angle, 30.0f);
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(TileDirections(*text), (std::vector<int>{45, 45, 45}));

    // A name-drop text keeps its layout.
    text->SetFrame(TRUE);
    // The single step was undone above, and applying the same angle to a name-drop text must not
    // add a new one.
    view->ApplyTextAttrs(a);
    EXPECT_EQ(TileDirections(*text), (std::vector<int>{45, 45, 45}));
    text->SetFrame(FALSE);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewTextOps, LetterModeTurnsOnlyTheSelectedLetters) {
    CEmbNText* text = AddText(3, [](CLetter& l, int) { l.m_RegionTileDir = 45; });
    EditLetters(text, {1});
    TextAttrApplication a = Nothing();
    a.defined.angle = 1;
    a.angle = 30.0f;
    // The spacing is flagged too, but it belongs to the whole text, so in letter mode it must be
    // left at 0.
    a.defined.spacing = 1;
    a.spacing = 99.0f;
    view->ApplyTextAttrs(a);
    EXPECT_EQ(TileDirections(*text), (std::vector<int>{45, 15, 45}));
    EXPECT_FLOAT_EQ(text->GetLetter(1)->m_Angle, 30.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(0)->m_Angle, 0.0f);
    EXPECT_FLOAT_EQ(text->GetTextSpacing(), 0.0f) << "the whole-text values are not letter values";
}

TEST_F(ViewTextOps, AddLetterAngleTurnsTheTileAndKeepsItWithinACircle) {
    CEmbNText* text = AddText(3, [](CLetter& l, int i) {
        l.m_RegionTileDir = 10;
        Mirrors(l, i);
    });
    EditLetters(text, {0, 1, 2});
    view->AddLetterAngle(-30.0f);
    // A turn of -30 moves the tile of the plain and the doubly mirrored letter to 10 + 30 = 40.
    EXPECT_EQ(TileDirections(*text), (std::vector<int>{40, 341, 40}));
    EXPECT_FLOAT_EQ(text->GetLetter(2)->m_Angle, -30.0f);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ViewTextOps, AddLetterHeightAddsToEachSelectedLetter) {
    CEmbNText* text = AddText(3, [](CLetter& l, int i) { l.m_Size = i == 0 ? 100.0f : 200.0f; });
    EditLetters(text, {0, 1});
    // 100 - 105 would fall below zero and is held at the minimum; 200 - 105 gives 95. Letter 2 is
    // not selected and keeps 200.
    view->AddLetterHeight(-105.0f);
    EXPECT_GE(text->GetLetter(0)->GetHeight(), 0.0f) << "held at the letter's minimum, never below nothing";
    EXPECT_LT(text->GetLetter(0)->GetHeight(), 100.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(1)->GetHeight(), 95.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(2)->GetHeight(), 200.0f);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ViewTextOps, NewContentsGiveEveryTextLettersOfItsOwn) {
    CEmbNText* a = AddText(1);
    CEmbNText* b = AddText(2);
    Select({a, b});
    // This list stays with the test. Each text must get copies, since letters shared between texts
    // would change together; the pointer comparisons below check this.
    CLetterList letters = Letters(3, [](CLetter& l, int) { l.m_Code = WORD('Q'); });
    view->EditTextContents(letters, CLineStarts());
    ASSERT_EQ(a->GetLetterCount(), 3);
    ASSERT_EQ(b->GetLetterCount(), 3);
    EXPECT_NE(a->GetLetter(0), b->GetLetter(0));
    EXPECT_NE(a->GetLetter(0), letters[0].get());
    EXPECT_EQ(b->GetLetter(2)->m_Code, WORD('Q'));
    EXPECT_EQ(UndoCount(), 1);
    // One undo brings back both texts, each with its own former letter count.
    Undo();
    EXPECT_EQ(a->GetLetterCount(), 1);
    EXPECT_EQ(b->GetLetterCount(), 2);
}

TEST_F(ViewTextOps, DeformationOnlyWhereATextCanTakeIt) {
    CEmbNText* plain = AddText(1);
    auto* small = AddText<CEmbSText>(1);
    const auto deformedTexts = [&] {
        int n = 0;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            n += dynamic_cast<CEmbDText*>(doc->m_ObjList.GetNext(pos)) != nullptr;
        return n;
    };
    Select({plain});
    TextAttrApplication a = Nothing();
    // The flag is set with value 0, a request to remove deformation. The text has none, so the
    // same object must stay in the design.
    a.defined.deformed = 1;
    a.deformed = 0;
    view->ApplyTextAttrs(a);
    EXPECT_TRUE(doc->m_ObjList.Find(plain)) << "nothing to remove";
    Select({small});
    a.deformed = 1;
    view->ApplyTextAttrs(a);
    EXPECT_TRUE(doc->m_ObjList.Find(small)) << "small texts take no deformation";
    EXPECT_EQ(deformedTexts(), 0);
    Select({plain});
    // The request for deformation is still set from the small text; now a kind is given as well.
    a.defined.kind = 1;
    a.kind = 3;
    view->ApplyTextAttrs(a);
    EXPECT_EQ(deformedTexts(), 1);
    // The deformed form is a new object, so the old pointer is no longer found in the list.
    EXPECT_FALSE(doc->m_ObjList.Find(plain)) << "replaced by its deformed form";
}

TEST_F(ViewTextOps, ReadingMarksWhatTheTextsDoNotShare) {
    TextAttrReading reading;
    EXPECT_FALSE(view->GetSelectionTextAttrs(reading)) << "no text";
    std::vector<CEmbNText*> texts;
    // The first and last text agree, so comparing just those two would miss the difference in the
    // middle one.
    for (int placement : {1, 2, 1}) {
        CEmbNText* text = AddText(1);
        text->SetFrameMode(FALSE, 1, placement);
        texts.push_back(text);
    }
    Select({texts[0], texts[1], texts[2]});
    ASSERT_TRUE(view->GetSelectionTextAttrs(reading));
    EXPECT_EQ(reading.defined.fieldHAlign, 0);
    EXPECT_EQ(reading.defined.fieldVAlign, 1);
    EXPECT_EQ(reading.defined.alignment, 1);
    EXPECT_EQ(reading.fieldHAlign, 1) << "the last text's";
}

} // namespace
