// The common attributes of the selection: the getters' rule (the later object in sewing order
// first, other classes passed over or refused), the setters as one undo step, the kinds that go
// to the sewing-order window's selected parts, texts in letter mode, fonts with their progress
// and a glyph that cannot be made.
#include "editor/ui/view/tests/AttributeFixture.h"

#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The builders return a bare pointer that the test keeps for reading the object back after a
// command; the test does not delete it.
class ViewAttributes : public AttributeFixture {
protected:
    // A closed outline sewing line and region in the colour.
    CEmbLine* Outline(UINT color = kBlue) { return Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, FALSE, color); }

    // A text of TrueType letters of the face.
    template <class Text = CEmbNText> Text* FaceText(const char* face, int count = 1) {
        CLetterList letters;
        for (int i = 0; i < count; ++i) {
            auto letter = std::make_unique<lettertest::TestTrueTypeLetter>();
            // Codes run from A upwards, so a count of 3 gives the letters A, B and C, all of one
            // face and one size.
            letter->m_Code = WORD('A' + i);
            letter->m_Size = 100.0f;
            letter->SetFaceName(face);
            letters.push_back(std::move(letter));
        }
        auto text = std::make_unique<Text>();
        text->SetServices(Services());
        // The letters are moved in, so the local list must not be used after this call.
        text->SetLetters(std::move(letters), CLineStarts(), TRUE);
        // Releasing gives up this function's ownership: from here on the object belongs to
        // whatever Add puts it into, and the returned pointer merely refers to it.
        return Add(text.release());
    }
};

TEST_F(ViewAttributes, PathGettersAnswerTheLaterOutlineAndPassOverOtherClasses) {
    CEmbLine* first = Outline(5);
    CEmbLine* second = Outline(7);
    CEmbOne* stitches = Stitches(0, 0, kRed);
    // No colour in this test is -3, so finding it afterwards proves that the getter wrote nothing.
    int color = -3;

    Select({first, second});
    // Colours 5 and 7 differ, so there is no common value and the answer is FALSE. The out value
    // is still written, so a caller must look at the result before using the colour.
    EXPECT_FALSE(view->GetSelectionPathLineColor(color));
    EXPECT_EQ(color, 7) << "the outline later in sewing order is read first";

    Select({first, stitches});
    color = -3;
    // The stitches are given last but are no outline. The region getter steps over them and
    // reaches the first outline with its 5, while the stitch getter does the reverse and finds
    // red.
    EXPECT_TRUE(view->GetSelectionPathRegionColor(color));
    EXPECT_EQ(color, 5);
    EXPECT_TRUE(view->GetSelectionStitchColor(color));
    EXPECT_EQ(color, int(kRed));

    Select({stitches});
    color = -3;
    // 7 is neither TRUE nor FALSE, so any answer the getter wrote would show.
    BOOL on = 7;
    // TRUE here means that no two outlines disagreed, not that one was found. A caller that needs
    // a real value has to start from a marker, as this test does.
    EXPECT_TRUE(view->GetSelectionPathLineColor(color));
    EXPECT_TRUE(view->GetSelectionPathLineSew(on));
    EXPECT_EQ(color, -3) << "no outline: nothing written";
    EXPECT_EQ(on, 7);
}

TEST_F(ViewAttributes, SecondColourNeedsAFirstOutlineThatCanTakeOne) {
    CEmbLine* fill = Outline();
    CEmbLine* motif = Outline();
    // Both outlines get the same gradation and second-colour switches, so the region kind is the
    // one thing set differently between them.
    for (CEmbLine* line : {fill, motif}) {
        line->SetSewAttribute<PathAttr::RegionGradation>(1);
        line->SetSewAttribute<PathAttr::RegionUseColor2>(1);
    }
    fill->SetRegionKind(REGION_FILL);
    motif->SetRegionKind(REGION_MOTIF);
    BOOL two = FALSE;
    Select({fill, motif});
    EXPECT_FALSE(view->GetSelectionPathRegionTwoColor(two)) << "the motif outline is met first";
    // The same two outlines in the other order: the last one given is read first, so the fill now
    // passes the kind test and the motif is merely compared with it.
    Select({motif, fill});
    EXPECT_TRUE(view->GetSelectionPathRegionTwoColor(two)) << "later outlines are compared without the kind test";
    EXPECT_EQ(two, TRUE);
    // Now the fill says 0 and the motif still says 1. They disagree, hence FALSE, and the value
    // left behind is the fill's because it was read first.
    fill->SetSewAttribute<PathAttr::RegionUseColor2>(0);
    EXPECT_FALSE(view->GetSelectionPathRegionTwoColor(two));
    EXPECT_EQ(two, FALSE) << "the later outline's answer stays";
}

TEST_F(ViewAttributes, ACutLineKindSwitchesTheRegionOffInTheSameStep) {
    CEmbLine* line = Outline();
    // Starting from the running kind gives the undo below a kind to return to that differs from
    // the cut kind.
    line->SetLineKind(LINE_RUN);
    Select({line});
    view->SetSelectionLineKind(LINE_CUT);
    EXPECT_EQ(line->GetLineKind(), LINE_CUT);
    EXPECT_FALSE(line->GetRegionSew());
    EXPECT_EQ(UndoCount(), 1);
    // With an ordinary tool the line stays selected after the change; the second half of the test
    // shows the tool that drops it.
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    Undo();
    EXPECT_EQ(line->GetLineKind(), LINE_RUN);
    EXPECT_TRUE(line->GetRegionSew()) << "one undo restores both";

    // The entry and exit tool shows no cut line: the selection goes.
    view->Tools().m_nCurrentTool = TOOL_ENTRY_EXIT;
    // The line is selected again after the undo, so the empty list at the end can only come from
    // the kind command.
    Select({line});
    view->SetSelectionLineKind(LINE_CUT);
    // The tool is put back before the checks; the selection must already be gone and must not
    // return with the tool.
    view->Tools().m_nCurrentTool = TOOL_SELECT;
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_EQ(line->GetLineKind(), LINE_CUT);
}

TEST_F(ViewAttributes, LineSewingOfACutLineSwitchesItsSewnRegionOff) {
    CEmbLine* line = Outline();
    line->SetLineKind(LINE_CUT);
    // Set directly and after the kind, since choosing the cut kind through the view would have
    // switched the region off and left nothing to test.
    line->SetRegionSew(TRUE, FALSE);
    // The second outline keeps its own line kind. It shows that the region goes off because of the
    // cut kind and not because of the line-sewing command as such.
    CEmbLine* plain = Outline();
    Select({line, plain});
    view->SetSelectionLineSew(FALSE);
    EXPECT_FALSE(line->GetLineSew());
    EXPECT_FALSE(line->GetRegionSew()) << "off as well as on";
    EXPECT_TRUE(plain->GetRegionSew());
    // Two lines and one region changed, yet they form one step, so a single undo has to bring back
    // both values of the cut line.
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_TRUE(line->GetLineSew());
    EXPECT_TRUE(line->GetRegionSew());
}

TEST_F(ViewAttributes, StitchColourGoesToThePickedPartsElseToEveryPart) {
    CEmbOne* stitches = MultiColorStitches({1, 2, 3, 4});
    ASSERT_EQ(stitches->GetPartCount(0), 4);
    // Joins the four part colours into one text, so a failure shows the whole row at once, for
    // example "9 9 9 4 ".
    const auto colors = [&] {
        std::string text;
        for (int part = 0; part < 4; ++part)
            text += std::to_string(stitches->GetPartColor(part)) + " ";
        return text;
    };
    Select({stitches});
    int color = 0;
    // No part is picked, so all four parts are compared; 1, 2, 3 and 4 differ and there is no
    // common colour.
    EXPECT_FALSE(view->GetSelectionStitchColor(color));
    for (int part : {0, 1, 2})
        view->m_SelectPartList.AddTail(CSewOrderElement(stitches, part));
    view->SetSelectionStitchColor(9);
    EXPECT_EQ(colors(), "9 9 9 4 ");
    // The getter follows the picked parts just as the setter does. Parts 0 to 2 agree on 9, and
    // the 4 on the unpicked part does not spoil the answer.
    EXPECT_TRUE(view->GetSelectionStitchColor(color));
    EXPECT_EQ(color, 9);

    // An empty part list means the whole object, not nothing: the same setter now reaches part 3
    // as well.
    view->m_SelectPartList.RemoveAll();
    view->SetSelectionStitchColor(6);
    EXPECT_EQ(colors(), "6 6 6 6 ");
    EXPECT_EQ(UndoCount(), 2);
    // Each setter call made its own step, so one undo goes back to the row before the second call
    // and not to the starting colours.
    Undo();
    EXPECT_EQ(colors(), "9 9 9 4 ");
}

TEST_F(ViewAttributes, KindsGoToTheSewingOrderWindowsSelectedPartsAndKeepItsFrames) {
    CEmbLine* a = Outline();
    CEmbLine* b = Outline();
    CEmbPunch* punch = Punch(200, 0);
    Select({a, b, punch});
    // All three objects are selected in the view, but both frames belong to b. From here on the
    // frames decide where a kind goes, and a is the control that must not change.
    SelectFrames({CSewOrderElement(b, 0), CSewOrderElement(b, 1)});
    // Clears the record of earlier calls, so the rebuild checked below is the one the kind command
    // asked for.
    frame.Forget();
    view->SetSelectionRegionKind(REGION_MOTIF);
    EXPECT_EQ(a->GetRegionKind(), REGION_FILL);
    EXPECT_EQ(b->GetRegionKind(), REGION_MOTIF);
    EXPECT_TRUE(frame.Called("RebuildSewingOrderWindow keep"));

    // The punched object is in the view's selection but has no frame, so there is no target. The
    // count stays at the one step made by the region kind.
    view->SetSelectionPunchKind(REGION_FILL);
    EXPECT_EQ(UndoCount(), 1) << "no punched part among the frames: no step";
    // The cut line kind takes the region off the window's outline alone, in one step.
    view->SetSelectionLineKind(LINE_CUT);
    EXPECT_EQ(b->GetLineKind(), LINE_CUT);
    EXPECT_FALSE(b->GetRegionSew());
    EXPECT_NE(a->GetLineKind(), LINE_CUT);
    EXPECT_TRUE(a->GetRegionSew());
    EXPECT_EQ(UndoCount(), 2);
    // Colours do not go to the window's parts.
    view->SetSelectionRegionColor(int(kRed));
    EXPECT_EQ(a->GetRegionColor(), kRed);
    EXPECT_EQ(b->GetRegionColor(), kRed);
}

TEST_F(ViewAttributes, CircleShapeNeedsAPointOfTheTarget) {
    auto* circle = Add(new CEmbCirc(Services(), CRect(0, 0, 100, 100), CircleArc, 0.0f, 90.0f));
    view->m_pEditObj = circle;
    // The angles differ from the circle's 0 and 90, so the missing undo step is due to the missing
    // point and not to equal values.
    view->SetCircleShape(CircleArc, 10.0f, 200.0f);
    EXPECT_EQ(UndoCount(), 0);
    SelectPoints({1});
    view->SetCircleShape(CircleSector, 10.0f, 200.0f);
    int kind = 0;
    float start = 0, end = 0;
    // Kind and both angles are read back together, because one call has to set all three in its
    // single step.
    circle->GetCircleShape(kind, start, end);
    EXPECT_EQ(kind, CircleSector);
    EXPECT_EQ(start, 10.0f);
    EXPECT_EQ(end, 200.0f);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(frame.beeps, 0);
}

// ---- texts

TEST_F(ViewAttributes, AnotherClassMakesTextGettersFalseAndTextSettersPassItOver) {
    CEmbNText* text = AddText(2);
    CEmbLine* line = Outline();
    Select({text, line});
    int color = 0;
    BOOL on = FALSE;
    // The getters refuse a mixed selection outright, although the text alone would have a colour
    // to give.
    EXPECT_FALSE(view->GetSelectionTextRegionColor(color));
    EXPECT_FALSE(view->GetSelectionTextLineSew(on));
    view->SetSelectionTextRegionColor(int(kRed));
    // The setter is more lenient than the getter: it changes both letters of the text and leaves
    // the line blue.
    EXPECT_EQ(RegionColors(*text), (std::vector<int>{int(kRed), int(kRed)}));
    EXPECT_EQ(line->GetRegionColor(), kBlue);
    Select({});
    EXPECT_FALSE(view->GetSelectionTextRegionColor(color)) << "an empty selection has no common value";
}

TEST_F(ViewAttributes, LetterModeReadsAndChangesTheSelectedLetters) {
    // The letters get the colours 5, 5 and 7, so the pair 0 and 1 agrees while the pair 1 and 2
    // does not.
    CEmbNText* text = AddText(3, [](CLetter& l, int i) { l.m_RegionColor = i == 2 ? 7 : 5; });
    CEmbNText* other = AddText(1);
    // The other text stays in the selection throughout. A getter or setter that used the selection
    // instead of the edited letters would show up in its colour.
    Select({other});
    int color = 0;
    EditLetters(text, {0, 1});
    EXPECT_TRUE(view->GetSelectionTextRegionColor(color));
    EXPECT_EQ(color, 5);
    EditLetters(text, {1, 2});
    EXPECT_FALSE(view->GetSelectionTextRegionColor(color));
    // Letters 0 and 2 are not neighbours, so the untouched 5 between them proves that the change
    // goes by letter and not by range.
    EditLetters(text, {0, 2});
    view->SetSelectionTextRegionColor(9);
    EXPECT_EQ(RegionColors(*text), (std::vector<int>{9, 5, 9}));
    EXPECT_EQ(RegionColors(*other), (std::vector<int>{5})) << "letter mode leaves the selection alone";
    // Letter mode without a selected letter has no common value, and it does not fall back on the
    // selected text.
    EditLetters(text, {});
    EXPECT_FALSE(view->GetSelectionTextRegionColor(color));
    EXPECT_FALSE(view->GetSelectionMonogramRegionColor(color));
}

TEST_F(ViewAttributes, SmallTextReadersPassOverPathTextsOfOrdinaryTexts) {
    auto* small = AddText<CEmbSText>(2, [](CLetter& l, int) {
        l.m_RegionColor = 7;
        l.m_FontID = 303;
    });
    CEmbNText source;
    source.SetServices(Services());
    source.SetLetters(Letters(2), CLineStarts(), TRUE);
    CEmbAText* pathText = AddPathText(source);
    // The path text has to come from an ordinary text, otherwise the two getters below would have
    // no reason to differ.
    ASSERT_FALSE(pathText->IsFromSmallText());
    Select({small, pathText});
    int color = 0, font = 0;
    BOOL mixed = FALSE;
    // The two readers treat the path text differently: the colour reader skips it and answers the
    // small text's 7, while the font reader refuses the whole selection.
    EXPECT_TRUE(view->GetSelectionPathTextRegionColor(color));
    EXPECT_EQ(color, 7);
    EXPECT_FALSE(view->GetSelectionSmallTextFontId(font, mixed));
}

TEST_F(ViewAttributes, SmallTextFontIdTakesTheSmallerAndTellsMixedSides) {
    struct Case {
        int a, b, font;
        BOOL mixed;
    };
    // Together the cases put 303, 304 and 311 on one side and 320 and 330 on the other. The pair
    // 320 and 311 has the smaller id second, so an answer of simply the first letter's font would
    // fail.
    for (const Case& c : {Case{303, 320, 303, TRUE}, Case{303, 304, 303, FALSE}, Case{320, 311, 311, TRUE},
                          Case{320, 330, 320, FALSE}}) {
        auto* small = AddText<CEmbSText>(2, [&](CLetter& l, int i) { l.m_FontID = i == 0 ? c.a : c.b; });
        Select({small});
        int font = 0;
        // -1 is neither TRUE nor FALSE, so an unwritten flag cannot pass for an answer.
        BOOL mixed = -1;
        EXPECT_TRUE(view->GetSelectionSmallTextFontId(font, mixed)) << c.a << " " << c.b;
        EXPECT_EQ(font, c.font) << c.a << " " << c.b;
        EXPECT_EQ(mixed, c.mixed) << c.a << " " << c.b;
        // Frames 0 and 3 stand for the first and the second letter, so the window's getter sees
        // the same two fonts and must give the same answer.
        SelectFrames({CSewOrderElement(small, 0), CSewOrderElement(small, 3)});
        EXPECT_TRUE(view->GetSewOrderSelectionSmallTextFontId(font, mixed));
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(mixed, c.mixed);
        // The next case must begin without the window, since its first getter is meant to answer
        // from the selection.
        frame.hasSewingOrderWindow = FALSE;
    }
}

TEST_F(ViewAttributes, AVerticalFaceIsTheSameTextFontButNotTheSameMonogramFont) {
    auto* upright = FaceText("Serif");
    // A leading @ on a face name is the Windows mark for the vertical form of the same font.
    auto* vertical = FaceText("@Serif");
    Select({upright, vertical});
    int font = 0;
    LOGFONT face{};
    EXPECT_TRUE(view->GetSelectionTextFont(font, face));
    EXPECT_EQ(font, -1);
    // Searching for the name inside the face accepts both "Serif" and "@Serif", so the test does
    // not fix which of the two is reported.
    EXPECT_NE(std::strstr(face.lfFaceName, "Serif"), nullptr);

    auto* mUpright = FaceText<CEmbMText>("Serif");
    auto* mVertical = FaceText<CEmbMText>("@Serif");
    Select({mUpright, mVertical});
    EXPECT_FALSE(view->GetSelectionMonogramFont(font, face));
    // A single monogram does have a font to report, so the refusal above comes from the two
    // differing face names.
    Select({mUpright});
    EXPECT_TRUE(view->GetSelectionMonogramFont(font, face));
}

TEST_F(ViewAttributes, TextKindsGoToTheLettersBehindTheWindowsFrames) {
    CEmbNText* text = AddText(3, [](CLetter& l, int) { l.m_RegionKind = 0; });
    Select({text});
    // The frame index counts parts and not letters: frame 2 belongs to letter 1. The whole text is
    // selected, yet letters 0 and 2 keep their kind.
    SelectFrames({CSewOrderElement(text, 2)});
    view->SetSelectionTextRegionKind(3);
    std::vector<int> kinds;
    for (int i = 0; i < 3; ++i)
        kinds.push_back(text->GetLetter(i)->m_RegionKind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 3, 0}));
}

TEST_F(ViewAttributes, AMonogramIsScaledToTheHeightAndATextGetsItOnEveryLetter) {
    // The tallest monogram letter is 80, so a height of 100 asks for a factor of 100 / 80 = 1.25,
    // and the 40 letter keeps its proportion to it.
    auto* monogram = AddText<CEmbMText>(2, [](CLetter& l, int i) { l.m_Size = i == 0 ? 80.0f : 40.0f; });
    CEmbNText* text = AddText(2, [](CLetter& l, int i) { l.m_Size = i == 0 ? 60.0f : 30.0f; });
    Select({monogram, text});
    view->SetSelectionLetterHeight(100);
    EXPECT_EQ(UndoCount(), 1);
    // The height is the product of size and scale, so the check holds however the change is split
    // between the two.
    EXPECT_FLOAT_EQ(text->GetLetter(0)->m_Size * text->GetLetter(0)->m_Scale, 100.0f);
    EXPECT_FLOAT_EQ(text->GetLetter(1)->m_Size * text->GetLetter(1)->m_Scale, 100.0f);
    EXPECT_EQ(monogram->GetLetter(0)->m_Size, 80.0f) << "a monogram's letters keep their sizes";
    EXPECT_NEAR(monogram->GetMaxLetterHeightInDesign(), 100.0f, 1.0f) << "scaled by 1.25";
}

TEST_F(ViewAttributes, ATrueTypeFontChangeShowsProgressOverTwiceTheLetters) {
    std::vector<CEmbNText*> texts;
    for (int i = 0; i < 3; ++i)
        texts.push_back(AddText(4));
    Select({texts[0], texts[1], texts[2]});
    LOGFONT face{};
    std::snprintf(face.lfFaceName, LF_FACESIZE, "Serif");
    // Font id -1 stands for a TrueType face, which the second argument names; the built-in font
    // further down passes no face.
    view->SetSelectionTextFont(-1, &face);
    // Three texts of four letters are 12 letters, and twice that gives 24. The closing -1 ends the
    // progress.
    EXPECT_EQ(fonts.m_Progress, (std::vector<int>{24, -1}));
    for (CEmbNText* text : texts)
        EXPECT_EQ(text->GetLetter(3)->m_FontID, -1);
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_TRUE(app.m_Messages.empty());

    view->SetSelectionTextFont(1, nullptr);
    // The two entries are those of the first change; a built-in font must add none.
    EXPECT_EQ(fonts.m_Progress.size(), 2u) << "no progress for a built-in font";
    EXPECT_EQ(texts[0]->GetLetter(0)->m_FontID, 1);
}

TEST_F(ViewAttributes, AGlyphThatCannotBeMadeEndsTheChangeWithoutAnyPrompt) {
    CEmbNText* first = AddText(2);
    // The failure sits in the second letter of the middle text, so there is finished work before
    // it and untouched work after it.
    CEmbNText* failing = AddText(2, [](CLetter& l, int i) { l.m_Code = i == 1 ? WORD('Z') : WORD('A'); });
    CEmbNText* last = AddText(2);
    fonts.m_GlyphFails = {WORD('Z')};
    Select({first, failing, last});
    LOGFONT face{};
    std::snprintf(face.lfFaceName, LF_FACESIZE, "Serif");
    view->SetSelectionTextFont(-1, &face);

    EXPECT_EQ(app.m_Messages, (std::vector<UINT>{8851}));
    EXPECT_TRUE(frame.messages.empty()) << "no other prompt, no save dialog";
    // Announced in full as 2 * 6 letters, although the walk stops early.
    EXPECT_EQ(fonts.m_Progress, (std::vector<int>{12, -1})) << "the progress ends";
    EXPECT_EQ(first->GetLetter(0)->m_FontID, -1);
    EXPECT_EQ(failing->GetLetter(1)->m_FontID, 1) << "the failed letter keeps its font";
    EXPECT_EQ(last->GetLetter(0)->m_FontID, 1) << "the walk stops after the failing text";
    // What was changed before the failure is kept as one step, so the user can take back the
    // half-done change with a single undo.
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(first->GetLetter(0)->m_FontID, 1);
}

TEST_F(ViewAttributes, RibbonFormsReachTheirClasses) {
    CEmbMText* monogram = AddText<CEmbMText>(1);
    CEmbNText* text = AddText(1);
    Select({monogram});
    // The getter below passes the same two leading flags, so setter and getter must pick out the
    // same attribute.
    view->SetSelectionTextSew(TRUE, FALSE, TRUE);
    view->SetSelectionColor(EColorPart::MonogramLine, 11, FALSE);
    BOOL on = FALSE;
    int color = 0;
    EXPECT_TRUE(view->GetSelectionTextSew(TRUE, FALSE, on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(view->GetSelectionColor(EColorPart::MonogramLine, color));
    EXPECT_EQ(color, 11);
    // Changing the selection to a plain text shows that the monogram colour part is tied to the
    // class and not to the letters.
    Select({text});
    EXPECT_FALSE(view->GetSelectionColor(EColorPart::MonogramLine, color)) << "a plain text is no monogram";
    view->SetSelectionTextSize(150);
    int size = 0;
    EXPECT_TRUE(view->GetSelectionTextSize(size));
    EXPECT_EQ(size, 150);
}

} // namespace
