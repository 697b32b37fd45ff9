// Texts fitted to outlines through the view: which text and outline are taken, the offset kept or
// reset by a settings change, name fields letting go of their kept layout, release, and the
// settings read back.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"

#include <vector>

namespace {

// Adds outlines and two-letter texts, ordinary or small, to the edit-step fixture. The tests
// select some of them, call the view, and read the result through the link the outline holds to
// its text.
class ViewPathText : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
    }
    void TearDown() override {
        // The steps name the texts they swapped: they go first.
        doc->m_UndoManager.Clear();
        EditStepFixture::TearDown();
    }
    static CLetterList Letters() {
        // Built anew on each call, so two texts in the same test never share a letter.
        CLetterList letters;
        for (const char c : {'H', 'I'})
            letters.push_back(lettertest::FontLetter(0, WORD(c), 100.0f, lettertest::ShapeH()));
        return letters;
    }
    CEmbNText* Text() {
        auto* text = new CEmbNText(Services(), Letters(), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        // The layout is computed before the text joins the design, so every test starts from a
        // text that is already laid out.
        text->RecalcLayout();
        return Add(text);
    }
    CEmbSText* SmallText() {
        auto* text = new CEmbSText(Services(), Letters(), CLineStarts{}, 0, 500, 0, 100, 0, FALSE);
        text->RecalcLayout();
        return Add(text);
    }
    // An open outline, flat for its first half and rising by 300 in its second: Path(1000) runs
    // through (0, 1000), (1000, 1000) and (2000, 1300).
    CEmbLine* Path(int y) { return Line({{0, y}, {1000, y}, {2000, y + 300}}, TRUE); }
    // The text on the path now linked to it.
    static CEmbAText* FittedTo(CEmbLine* path) {
        // Gives null when no text is linked and also when the linked object is not a CEmbAText, so
        // the tests use it to prove a missing link as well as a present one.
        return path->GetFittedText() ? dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject()) : nullptr;
    }
};

// One outline is added before the text and one after it, so taking simply the first outline found
// would fail here.
TEST_F(ViewPathText, TheTextIsFittedToTheOutlineLaterInSewingOrder) {
    CEmbLine* first = Path(0);
    CEmbNText* text = Text();
    CEmbLine* later = Path(1000);
    Select({first, text, later});
    view->FitTextToPath(CEmbAText::AlignEnd, 2, 1, TRUE);
    EXPECT_EQ(FittedTo(first), nullptr);
    CEmbAText* fitted = FittedTo(later);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetHAlign(), CEmbAText::AlignEnd);
    EXPECT_EQ(fitted->GetVAlign(), 2);
    EXPECT_EQ(fitted->GetOrientation(), 1);
    EXPECT_TRUE(fitted->IsReverse());
    // The offset is no argument of the fit, so a freshly fitted text starts at zero.
    EXPECT_FLOAT_EQ(fitted->GetOffset(), 0.0f);
    EXPECT_TRUE(doc->m_ObjList.Find(fitted));
    // The fitted text is a new object that takes the place of the plain one. Both changes to the
    // list belong to the single step counted next.
    EXPECT_FALSE(doc->m_ObjList.Find(text));
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_TRUE(doc->m_ObjList.Find(text));
    // Undo has to clear the link on the outline too, or the outline would still name a text that
    // has left the design.
    EXPECT_EQ(FittedTo(later), nullptr);
}

// Each call lacks one half of the pair, first the text and then the outline. The step count is
// read once at the end and covers both calls.
TEST_F(ViewPathText, WithoutATextOrAnOutlineNothingHappens) {
    CEmbLine* path = Path(0);
    Select({path});
    view->FitTextToPath(1, 0, 0, FALSE);
    CEmbNText* text = Text();
    Select({text});
    view->FitTextToPath(1, 0, 0, FALSE);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(FittedTo(path), nullptr);
}

// A name field that keeps its layout is released from it in the same step as the fit; one undo
// brings both back.
TEST_F(ViewPathText, ANameFieldKeepingItsLayoutLetsGoOfItInTheSameStep) {
    CEmbLine* path = Path(0);
    CEmbNText* text = Text();
    text->SetFrame(TRUE);
    // Vertical placement 2 and horizontal placement 1 differ on purpose to the test: if undo
    // swapped them, the two reads at the end would show it.
    text->SetFrameMode(TRUE, 2, 1);
    Select({text, path});
    view->FitTextToPath(1, 0, 0, FALSE);
    ASSERT_NE(FittedTo(path), nullptr);
    // The plain text has left the design here but still exists, because the undo step needs it to
    // bring it back. That is why it can still be read.
    EXPECT_FALSE(text->GetFrameMode());
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_TRUE(doc->m_ObjList.Find(text));
    EXPECT_TRUE(text->GetFrameMode());
    EXPECT_EQ(text->GetFrameVPlacement(), 2);
    EXPECT_EQ(text->GetFrameHPlacement(), 1);
}

TEST_F(ViewPathText, TheOffsetSurvivesOnlyAChangeThatKeepsTheAlignment) {
    CEmbLine* path = Path(0);
    CEmbNText* text = Text();
    Select({text, path});
    view->FitTextToPath(CEmbAText::AlignCentre, 0, 0, FALSE);
    CEmbAText* fitted = FittedTo(path);
    ASSERT_NE(fitted, nullptr);
    struct Case {
        const char* name;
        int alignment, vertical;
        float offset;
    };
    for (const Case& t : {Case{"the vertical position keeps it", CEmbAText::AlignCentre, 2, 0.25f},
                          Case{"a new alignment resets it", CEmbAText::AlignStart, 2, 0.0f}}) {
        SCOPED_TRACE(t.name);
        // Sets the offset straight on the object, outside any step, and leaves the other settings
        // alone. The second case therefore starts from the centre alignment and vertical 2 left by
        // the first, again with 0.25: centre to centre keeps 0.25, centre to start gives 0.
        fitted->SetFitAttributes(fitted->GetHAlign(), fitted->GetVAlign(), fitted->GetOrientation(),
                                 fitted->IsReverse(), 0.25f);
        Select({fitted});
        const int steps = UndoCount();
        view->FitTextToPathAttr(t.alignment, t.vertical, 0, FALSE);
        EXPECT_EQ(UndoCount(), steps + 1);
        EXPECT_EQ(fitted->GetHAlign(), t.alignment);
        EXPECT_EQ(fitted->GetVAlign(), t.vertical);
        EXPECT_FLOAT_EQ(fitted->GetOffset(), t.offset);
    }
    // Nothing on a path selected: no step.
    const int steps = UndoCount();
    // This outline carries the fitted text, yet selecting the outline alone does not reach the
    // text's settings.
    Select({path});
    view->FitTextToPathAttr(1, 0, 0, FALSE);
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ViewPathText, ReleasingGivesBackTheKindOfTextItWasMadeFrom) {
    CEmbLine* ordinaryPath = Path(0);
    CEmbLine* smallPath = Path(1000);
    CEmbNText* ordinary = Text();
    CEmbSText* small = SmallText();
    Select({ordinary, ordinaryPath});
    view->FitTextToPath(1, 0, 0, FALSE);
    Select({small, smallPath});
    view->FitTextToPath(1, 0, 0, FALSE);
    CEmbAText* first = FittedTo(ordinaryPath);
    CEmbAText* second = FittedTo(smallPath);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both fits produce a CEmbAText, so the object itself has to remember which kind of text it
    // came from.
    EXPECT_TRUE(second->IsFromSmallText());

    Select({first, second});
    const int steps = UndoCount();
    view->ReleaseTextFromPath();
    EXPECT_EQ(UndoCount(), steps + 1) << "one step for both";
    EXPECT_EQ(FittedTo(ordinaryPath), nullptr);
    EXPECT_EQ(FittedTo(smallPath), nullptr);
    int smallTexts = 0, plainTexts = 0;
    for (CObject* object : ObjectList()) {
        // Small texts are tested first, so one that also passes the CEmbNText cast is counted
        // once, as small.
        if (dynamic_cast<CEmbSText*>(object))
            ++smallTexts;
        else if (dynamic_cast<CEmbNText*>(object))
            ++plainTexts;
        EXPECT_EQ(dynamic_cast<CEmbAText*>(object), nullptr);
    }
    EXPECT_EQ(smallTexts, 1);
    EXPECT_EQ(plainTexts, 1);
    Undo();
    // The pointers are compared with those taken before the release: undo returns the same
    // objects, not copies.
    EXPECT_EQ(FittedTo(ordinaryPath), first);
    EXPECT_EQ(FittedTo(smallPath), second);
}

TEST_F(ViewPathText, TheSettingsReadAreThoseOfTheTextLaterInSewingOrder) {
    CEmbLine* firstPath = Path(0);
    CEmbLine* secondPath = Path(1000);
    CEmbNText* a = Text();
    CEmbNText* b = Text();
    Select({a, firstPath});
    view->FitTextToPath(CEmbAText::AlignStart, 0, 0, FALSE);
    Select({b, secondPath});
    view->FitTextToPath(CEmbAText::AlignSpaced, 2, 1, TRUE);

    // The value -1 marks a variable as untouched. An outline without its text in the selection
    // must leave all four that way.
    int values[4] = {-1, -1, -1, -1};
    Select({firstPath});
    view->GetPathTextFitAttributes(&values[0], &values[1], &values[2], &values[3]);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{-1, -1, -1, -1})) << "nothing written";

    // The two texts differ in all four settings, so a mix of values from both would not match the
    // expected row.
    Select({FittedTo(firstPath), FittedTo(secondPath)});
    view->GetPathTextFitAttributes(&values[0], &values[1], &values[2], &values[3]);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{CEmbAText::AlignSpaced, 2, 1, TRUE}));
}

} // namespace
