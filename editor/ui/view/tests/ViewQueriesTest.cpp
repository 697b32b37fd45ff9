// The selection kind queries: their tables with the empty selection and the tool gates, letter
// mode, the font rule and the text-on-path pairs.
#include "editor/ui/view/tests/SelectionFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills the design with one object of each kind under a short name, so that a test can write a
// selection as a list of names. The kinds and settings given in SetUp are what the expected
// answers in the tables rest on.
class ViewQueries : public SelectionFixture {
protected:
    std::map<std::string, CEmbObj*> objects;

    void SetUp() override {
        SelectionFixture::SetUp();
        auto* open = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 100, 100), TRUE));
        open->SetRegionKind(REGION_SATIN);
        objects["open"] = open;
        auto* closed = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 100, 100), FALSE));
        closed->SetRegionKind(REGION_FILL);
        // Among the outlines only this one is given line kind 2. Adding the motif outline to the
        // selection therefore turns the line kind query to FALSE.
        closed->SetLineKind(LineSewKind(2));
        objects["closed"] = closed;
        auto* motif = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 100, 100), FALSE));
        motif->SetRegionKind(REGION_MOTIF);
        objects["motif"] = motif;
        objects["stitch"] = Loaded(std::make_unique<CEmbOne>());
        objects["punch"] = Loaded(std::make_unique<CEmbPunch>());
        objects["ntext"] = Loaded(std::make_unique<CEmbNText>());
        objects["stext"] = Loaded(std::make_unique<CEmbSText>());
        objects["mtext"] = Loaded(std::make_unique<CEmbMText>());
        objects["dtext"] = Loaded(std::make_unique<CEmbDText>());
        // The two path texts are built from the plain and the small text, so those must already be
        // in the map. The origin matters later: only the one made from the small text counts as a
        // shape text.
        auto* source = static_cast<CEmbText*>(objects["ntext"]);
        auto* small = static_cast<CEmbText*>(objects["stext"]);
        // AlignSpaced is the alignment that the fit 4 query finds, and AlignScaled on the next
        // object is the one for fit 3.
        objects["atext"] = Loaded(std::make_unique<CEmbAText>(*source, CEmbAText::AlignSpaced, 0, 0, FALSE, nullptr));
        objects["atextS"] = Loaded(std::make_unique<CEmbAText>(*small, CEmbAText::AlignScaled, 0, 0, FALSE, nullptr));
    }
    void TearDown() override {
        // Outlines let go of their texts before the base fixture takes the design down, so none is
        // left pointing at a text that is already gone. GetNext moves the position on, which is
        // why the loop has no step of its own.
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos)))
                path->SetFittedText(nullptr);
        SelectionFixture::TearDown();
    }
    // These objects come from constructors that were given no services, so they receive them here
    // before they join the design.
    template <class Object> Object* Loaded(std::unique_ptr<Object> object) {
        object->SetServices(Services());
        return Add(std::move(object));
    }
    // Replaces the selection rather than adding to it. FALSE selects without making the object the
    // edit target; the letter mode tests pass TRUE for that. A name missing from the map throws at
    // at(), so a misspelt row fails instead of selecting nothing.
    void Select(const std::vector<std::string>& names) {
        view->ClearSelection();
        for (const std::string& name : names)
            view->AddToSelection(objects.at(name), FALSE);
    }
    // Letters of the fonts (line sewing and kinds as given) become the text's letters.
    static void GiveLetters(CEmbText* text, const std::vector<int>& fonts, BOOL lineSew = FALSE, int lineKind = 1) {
        // The letters differ only in their font, and an empty font list leaves the text without
        // letters. The list is moved into the text and replaces the letters it had.
        CLetterList letters;
        for (int font : fonts) {
            auto letter = std::make_unique<CLetter>();
            letter->m_FontID = font;
            letter->m_Code = 'A';
            letter->m_LineSew = lineSew;
            letter->m_LineKind = lineKind;
            letters.push_back(std::move(letter));
        }
        text->SetLetters(std::move(letters), CLineStarts(), TRUE);
    }
};

using Query = std::function<BOOL(const CHoopdeskView&)>;

// One line of the table: the query runs with the named objects selected and the given tool active,
// and the text tells which row failed.
struct Row {
    const char* what;
    Query query;
    std::vector<std::string> selection;
    int tool;
    BOOL expected;
};

TEST_F(ViewQueries, KindTablesWithEmptySelectionsAndToolGates) {
    const Query allStitch = [](const CHoopdeskView& v) { return v.SelectionIsAllStitchObjects(); };
    const Query allPaths = [](const CHoopdeskView& v) { return v.SelectionIsAllPaths(); };
    const Query allClosed = [](const CHoopdeskView& v) { return v.SelectionIsAllClosedPaths(); };
    // A second colour needs a closed region of a suitable kind: the fill outline passes, the motif
    // outline and the open satin one do not.
    const Query color2 = [](const CHoopdeskView& v) { return v.SelectionSupportsRegionColor2(); };
    const Query allPunch = [](const CHoopdeskView& v) { return v.SelectionIsAllPunch(); };
    const Query lineKind2 = [](const CHoopdeskView& v) { return v.SelectionHasLineKind(2); };
    const Query regionFill = [](const CHoopdeskView& v) { return v.SelectionHasRegionKind(REGION_FILL); };
    // The three arguments are the region kinds allowed. Fill is among them and motif is not, so
    // one motif outline is enough to fail a mixed selection.
    const Query regionAny = [](const CHoopdeskView& v) { return v.SelectionHasAnyRegionKind(0, 1, 2); };
    const Query punchKind0 = [](const CHoopdeskView& v) { return v.SelectionHasPunchKind(0); };
    const Query allText = [](const CHoopdeskView& v) { return v.SelectionIsAllText(); };
    // Monograms and name-drop texts count as plain here, while a small text does not.
    const Query plain = [](const CHoopdeskView& v) { return v.SelectionIsAllPlainText(); };
    const Query nonMono = [](const CHoopdeskView& v) { return v.SelectionIsAllNonMonogramText(); };
    const Query mono = [](const CHoopdeskView& v) { return v.SelectionIsAllMonogram(); };
    // Accepts a small text, or a path text that was made from one. A path text made from an
    // ordinary text is turned down.
    const Query shape = [](const CHoopdeskView& v) { return v.SelectionIsAllPathOrShapeText(); };
    const Query nText = [](const CHoopdeskView& v) { return v.SelectionIsAllNText(); };
    // Outlines beside the text do not matter to this query, but a small text does, and an empty
    // selection fails.
    const Query noSpecial = [](const CHoopdeskView& v) { return v.SelectionHasNoSpecialText(); };
    // Unlike the queries that ask about all objects, the fit queries look for one match: an
    // outline selected along with the path text does not spoil the answer.
    const Query fit4 = [](const CHoopdeskView& v) { return v.SelectionHasPathTextFit4(); };
    const Query fit3 = [](const CHoopdeskView& v) { return v.SelectionHasPathTextFit3(); };
    const Query oneShape = [](const CHoopdeskView& v) { return v.SelectionIsOneShapeText(); };
    const Query oneMono = [](const CHoopdeskView& v) { return v.SelectionIsOneMonogram(); };
    const Query oneText = [](const CHoopdeskView& v) { return v.SelectionIsOneTextWithoutEnvelope(); };

    // An empty selection has no single answer: the region kind and punch kind queries say TRUE,
    // the other queries tried with one say FALSE. The tools differ as well. The split tool blocks
    // the stitch query but not the path query, while a stamp tool blocks paths, punched objects
    // and texts.
    const std::vector<Row> rows = {
        {"stitch", allStitch, {"stitch"}, TOOL_SELECT, TRUE},
        {"stitch, split tool", allStitch, {"stitch"}, TOOL_SPLIT, FALSE},
        {"stitch, empty", allStitch, {}, TOOL_SELECT, FALSE},
        {"paths", allPaths, {"open", "closed"}, TOOL_SELECT, TRUE},
        {"paths, stamp placing", allPaths, {"closed"}, TOOL_STAMP_SET, FALSE},
        {"paths, stamp editing", allPaths, {"closed"}, TOOL_STAMP_EDIT, FALSE},
        {"paths, split tool", allPaths, {"closed"}, TOOL_SPLIT, TRUE},
        {"paths and punch", allPaths, {"closed", "punch"}, TOOL_SELECT, FALSE},
        {"paths, empty", allPaths, {}, TOOL_SELECT, FALSE},
        {"closed", allClosed, {"closed", "motif"}, TOOL_SELECT, TRUE},
        {"closed with open", allClosed, {"closed", "open"}, TOOL_SELECT, FALSE},
        {"colour 2, fill", color2, {"closed"}, TOOL_SELECT, TRUE},
        {"colour 2, motif", color2, {"motif"}, TOOL_SELECT, FALSE},
        {"colour 2, open satin", color2, {"open"}, TOOL_SELECT, FALSE},
        {"punch", allPunch, {"punch"}, TOOL_SELECT, TRUE},
        {"punch, stamp tool", allPunch, {"punch"}, TOOL_STAMP_SET, FALSE},
        {"line kind", lineKind2, {"closed"}, TOOL_SELECT, TRUE},
        {"line kind, other", lineKind2, {"closed", "motif"}, TOOL_SELECT, FALSE},
        {"line kind, empty", lineKind2, {}, TOOL_SELECT, FALSE},
        {"region kind", regionFill, {"closed"}, TOOL_SELECT, TRUE},
        {"region kind, open", regionFill, {"open"}, TOOL_SELECT, FALSE},
        {"region kind, empty", regionFill, {}, TOOL_SELECT, TRUE},
        {"region kinds", regionAny, {"closed"}, TOOL_SELECT, TRUE},
        {"region kinds, motif", regionAny, {"closed", "motif"}, TOOL_SELECT, FALSE},
        {"region kinds, empty", regionAny, {}, TOOL_SELECT, TRUE},
        {"punch kind", punchKind0, {"punch"}, TOOL_SELECT, TRUE},
        {"punch kind, path", punchKind0, {"closed"}, TOOL_SELECT, FALSE},
        {"punch kind, empty", punchKind0, {}, TOOL_SELECT, TRUE},
        {"text and outline", allText, {"ntext", "closed"}, TOOL_SELECT, FALSE},
        {"texts", allText, {"ntext", "mtext", "atext"}, TOOL_SELECT, TRUE},
        {"texts, stamp tool", allText, {"ntext"}, TOOL_STAMP_EDIT, FALSE},
        {"texts, empty", allText, {}, TOOL_SELECT, FALSE},
        {"plain", plain, {"ntext", "dtext", "mtext"}, TOOL_SELECT, TRUE},
        {"plain with small", plain, {"ntext", "stext"}, TOOL_SELECT, FALSE},
        {"non-monogram", nonMono, {"ntext", "stext"}, TOOL_SELECT, TRUE},
        {"non-monogram with one", nonMono, {"ntext", "mtext"}, TOOL_SELECT, FALSE},
        {"monogram", mono, {"mtext"}, TOOL_SELECT, TRUE},
        {"monogram with text", mono, {"mtext", "ntext"}, TOOL_SELECT, FALSE},
        {"shape text", shape, {"stext", "atextS"}, TOOL_SELECT, TRUE},
        {"path text from a plain text", shape, {"atext"}, TOOL_SELECT, FALSE},
        {"NText family", nText, {"ntext", "stext", "dtext"}, TOOL_SELECT, TRUE},
        {"NText with monogram", nText, {"ntext", "mtext"}, TOOL_SELECT, FALSE},
        {"no special, text and outline", noSpecial, {"ntext", "closed"}, TOOL_SELECT, TRUE},
        {"no special, small text", noSpecial, {"ntext", "stext"}, TOOL_SELECT, FALSE},
        {"no special, empty", noSpecial, {}, TOOL_SELECT, FALSE},
        {"fit 4 among others", fit4, {"closed", "atext"}, TOOL_SELECT, TRUE},
        {"fit 4, none", fit4, {"atextS"}, TOOL_SELECT, FALSE},
        {"fit 3", fit3, {"atextS"}, TOOL_SELECT, TRUE},
        {"one shape text", oneShape, {"stext"}, TOOL_SELECT, TRUE},
        {"one shape text, zoom tool", oneShape, {"stext"}, TOOL_ZOOM_IN, FALSE},
        {"two shape-text candidates", oneShape, {"stext", "ntext"}, TOOL_SELECT, FALSE},
        {"one monogram", oneMono, {"mtext"}, TOOL_SELECT, TRUE},
        {"one text without envelope", oneText, {"ntext"}, TOOL_SELECT, TRUE},
        {"one outline", oneText, {"closed"}, TOOL_SELECT, FALSE},
    };
    for (const Row& row : rows) {
        Select(row.selection);
        // The tool is written straight into the state after the selection is made, because the
        // queries read it at the moment they are called.
        view->Tools().m_nCurrentTool = row.tool;
        EXPECT_EQ(row.query(*view), row.expected) << row.what;
    }
    view->Tools().m_nCurrentTool = TOOL_SELECT;
    // A name-drop text is one with an envelope.
    static_cast<CEmbText*>(objects["ntext"])->SetFrame(TRUE);
    // The same single text passed this query in the table above. Only the frame set in between
    // turns the answer to FALSE.
    Select({"ntext"});
    EXPECT_FALSE(view->SelectionIsOneTextWithoutEnvelope());
}

// One letter in a non-standard font is enough to fail the whole text, and a selection that is
// empty or holds an outline fails too.
TEST_F(ViewQueries, TheFontRule) {
    auto* text = static_cast<CEmbText*>(objects["ntext"]);
    struct Case {
        int font;
        BOOL standard;
    };
    // The numbers stand on both sides of each edge: 94 and 95, 399 and 400, 599 and 600. Fonts 24
    // and 28 are exceptions below 95, and -1 counts as standard.
    for (const Case c : {Case{24, FALSE}, Case{28, FALSE}, Case{95, FALSE}, Case{399, FALSE}, Case{600, FALSE},
                         Case{0, TRUE}, Case{94, TRUE}, Case{400, TRUE}, Case{599, TRUE}, Case{-1, TRUE}}) {
        // The font under test sits between 0 and -1, which are both standard, so the middle letter
        // alone decides. It also shows that the check goes past the first letter.
        GiveLetters(text, {0, c.font, -1});
        Select({"ntext"});
        EXPECT_EQ(view->SelectionUsesStandardFonts(), c.standard) << c.font;
    }
    Select({"ntext", "closed"});
    EXPECT_FALSE(view->SelectionUsesStandardFonts()) << "an outline is no text";
    Select({});
    EXPECT_FALSE(view->SelectionUsesStandardFonts());
}

TEST_F(ViewQueries, ConvertibleTextsHaveALetterThatSewsSomething) {
    // Each text's letters as (region sewing, line sewing) pairs.
    using Sewings = std::vector<std::pair<BOOL, BOOL>>;
    // Gives the named text one letter for each pair, so an empty list produces a text without
    // letters. Every letter has the same code; only the two sewing flags vary.
    const auto sew = [](const std::string& name, std::map<std::string, CEmbObj*>& all, const Sewings& sewings) {
        auto* text = static_cast<CEmbText*>(all.at(name));
        CLetterList letters;
        for (const auto& [region, line] : sewings) {
            auto letter = std::make_unique<CLetter>();
            letter->m_Code = 'A';
            letter->m_RegionSew = region;
            letter->m_LineSew = line;
            letters.push_back(std::move(letter));
        }
        text->SetLetters(std::move(letters), CLineStarts(), TRUE);
    };
    struct Case {
        const char* what;
        Sewings ntext;
        Sewings mtext;
        std::vector<std::string> selection;
        BOOL expected;
    };
    // Two letters that sew nothing, as opposed to the empty list, which means no letters at all.
    // Both are refused, by separate rows.
    const Sewings none{{FALSE, FALSE}, {FALSE, FALSE}};
    const Case cases[] = {
        {"a letter sews its region", {{FALSE, FALSE}, {TRUE, FALSE}}, none, {"ntext"}, TRUE},
        {"a letter sews its line", {{FALSE, TRUE}, {FALSE, FALSE}}, none, {"ntext"}, TRUE},
        {"no letter sews", none, none, {"ntext"}, FALSE},
        {"a text without letters", {}, none, {"ntext"}, FALSE},
        {"every text needs such a letter", {{TRUE, TRUE}}, none, {"ntext", "mtext"}, FALSE},
        {"two texts that sew", {{TRUE, FALSE}}, {{FALSE, TRUE}}, {"ntext", "mtext"}, TRUE},
        {"an outline is no text", {{TRUE, TRUE}}, none, {"ntext", "closed"}, FALSE},
        {"a small text is not converted", {{TRUE, TRUE}}, none, {"stext"}, FALSE},
        {"nothing selected", {{TRUE, TRUE}}, none, {}, FALSE},
    };
    for (const Case& c : cases) {
        // The objects live through the whole loop and keep the letters of the previous case, so
        // all three texts are filled again on each pass.
        sew("ntext", objects, c.ntext);
        sew("mtext", objects, c.mtext);
        // The small text always gets a letter that sews both region and line, so its refusal can
        // only come from its kind.
        sew("stext", objects, {{TRUE, TRUE}});
        Select(c.selection);
        EXPECT_EQ(view->SelectionIsAllConvertibleText(), c.expected) << c.what;
    }
    // A text being point-edited is no conversion source, however its letters sew.
    sew("ntext", objects, {{TRUE, TRUE}});
    // Cleared first so that the text is the sole selected object. Adding it with TRUE makes it the
    // edit target, which the assertion confirms before the query is judged.
    Select({});
    view->AddToSelection(objects["ntext"], TRUE);
    ASSERT_TRUE(view->m_pEditObj);
    EXPECT_FALSE(view->SelectionIsAllConvertibleText());
}

// While a text is the edit target, the selected points stand for its letters, and these queries
// judge those letters instead of the selection list.
TEST_F(ViewQueries, LetterModeLooksAtTheTargetsSelectedLetters) {
    auto* text = static_cast<CEmbText*>(objects["ntext"]);
    // Letter 0 has the non-standard font 24, letters 1 and 2 have the standard fonts 0 and 1. All
    // three sew their line with kind 2, so the answers below depend on which letters are selected.
    GiveLetters(text, {24, 0, 1}, TRUE, 2);
    Select({"closed"});
    view->AddToSelection(text, TRUE);
    // No letter selected: nothing is a text, every selected letter is standard.
    EXPECT_FALSE(view->SelectionIsAllText());
    // With no letter selected there is none to break the font rule, so it holds. The text query
    // above needs at least one letter and therefore fails in the same state.
    EXPECT_TRUE(view->SelectionUsesStandardFonts());
    EXPECT_TRUE(view->SelectionIsAllNText()) << "the letter count is not looked at";

    // Selects the letters with fonts 0 and 1 only. The font rule holds although letter 0, which is
    // not selected, has font 24.
    view->SelectPoint(1, TRUE);
    view->SelectPoint(2, TRUE);
    EXPECT_TRUE(view->SelectionIsAllText()) << "the outline in the selection list is not looked at";
    EXPECT_TRUE(view->SelectionUsesStandardFonts());
    EXPECT_TRUE(view->SelectionTextLineSewOn());
    EXPECT_TRUE(view->SelectionTextHasLineKind(2));
    EXPECT_FALSE(view->SelectionTextHasLineKind(1));
    EXPECT_FALSE(view->SelectionTextsHaveSewnLetters());
    view->SelectPoint(0, TRUE);
    EXPECT_FALSE(view->SelectionUsesStandardFonts()) << "font 24 is now selected";
}

TEST_F(ViewQueries, TextsAlongPaths) {
    auto* path = static_cast<CEmbPath*>(objects["closed"]);
    auto* other = static_cast<CEmbPath*>(objects["motif"]);
    auto* text = static_cast<CEmbAText*>(objects["atext"]);
    auto* another = static_cast<CEmbAText*>(objects["atextS"]);
    // No fit command runs here, so each pair is linked by hand in both directions, text to outline
    // and outline to text. The base for the table is atext on the closed outline and atextS on the
    // motif outline.
    text->SetFittedPath(path);
    path->SetFittedText(text);
    another->SetFittedPath(other);
    other->SetFittedText(another);

    struct Case {
        std::vector<std::string> selection;
        BOOL fit;
        BOOL fitN;
    };
    // The first answer is TRUE for a path text alone or with its own outline; the motif outline
    // belongs to the other text, so that pair fails. The second answer needs exactly one ordinary
    // or small text and a free open outline: the closed one, already holding a text, fails, and so
    // does a third object.
    const std::vector<Case> cases = {
        {{"atext"}, TRUE, FALSE},
        {{"closed", "atext"}, TRUE, FALSE},
        {{"atext", "motif"}, FALSE, FALSE},
        {{"ntext"}, FALSE, FALSE},
        {{"ntext", "open"}, FALSE, TRUE},
        {{"ntext", "closed"}, FALSE, FALSE},
        {{"stext", "open"}, FALSE, TRUE},
        {{"ntext", "open", "punch"}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        Select(c.selection);
        EXPECT_EQ(view->CanFitTextToPath(), c.fit) << c.selection.front() << " " << c.selection.size();
        EXPECT_EQ(view->CanFitNTextToPath(), c.fitN) << c.selection.front() << " " << c.selection.size();
    }
}

} // namespace

namespace {

// Starts without the objects that ViewQueries adds. The queries here look through the whole
// design, so a stitch object already present would settle the answer before the test began.
class ViewDesignQueries : public SelectionFixture {};

// What the frame's tool commands ask of the design and the selection: a stitch-data object, a
// region that can carry stamps, one stitch object selected alone, the last object selected.
TEST_F(ViewDesignQueries, StitchObjectsStampableRegionsAndTheLastObject) {
    EXPECT_FALSE(view->DesignHasStitchObject());
    EXPECT_FALSE(view->DesignHasStampableObject());
    // In an empty design there is no last object, and the call has to leave the selection empty.
    view->AddLastObjectToSelection(TRUE);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());

    auto* line = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 100, 100), TRUE));
    EXPECT_FALSE(view->DesignHasStampableObject()) << "an open outline has no region";
    auto* region = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 100, 100), FALSE));
    region->SetRegionKind(REGION_FILL);
    // Checks the object itself first, so a failure here points at the region and not at the search
    // through the design.
    ASSERT_TRUE(region->CanHaveStamps());
    EXPECT_TRUE(view->DesignHasStampableObject());
    // The same object changes kind while it stays in the design, so the answer must follow its
    // present state.
    region->SetRegionKind(REGION_MOTIF);
    EXPECT_FALSE(view->DesignHasStampableObject());
    EXPECT_FALSE(view->DesignHasStitchObject());

    auto stitches = std::make_unique<CEmbOne>();
    stitches->SetServices(Services());
    CEmbOne* one = Add(std::move(stitches));
    EXPECT_TRUE(view->DesignHasStitchObject());
    // The stitch object was added last, so it is the one taken, and TRUE also makes it the edit
    // target.
    view->AddLastObjectToSelection(TRUE);
    EXPECT_TRUE(view->IsSingleStitchObjectSelected());
    EXPECT_EQ(view->m_pEditObj, one);
    // A second object ends the single selection even though the stitch object is still part of it.
    view->AddToSelection(line, FALSE);
    EXPECT_FALSE(view->IsSingleStitchObjectSelected());
    view->ClearSelection();
    // This time one object is selected alone, but it is an outline, so the count by itself is not
    // enough.
    view->AddToSelection(line, FALSE);
    EXPECT_FALSE(view->IsSingleStitchObjectSelected());
}

} // namespace
