// Replacing objects in place through the view on a real document: texts by their letters'
// outlines or by punched objects and outlines, stitch-data objects by their parts or by the
// objects of their conversion. The new objects take the old ones' places in the sewing order and
// in their groups, and one undo gives back the design byte for byte.
#include "editor/ui/view/tests/AttributeFixture.h"
#include "editor/ui/view/tests/DesignSnapshot.h"

#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/shapes/EmbLine.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Replaces texts and stitch-data objects through the view and checks that the new objects take
// over the old places in sewing order and groups. The tests build a small design, often a group of
// a line x and the object to replace, and take a snapshot before they select that object and call
// the view. Results are read back as a string of sewing entries, as group members and as the
// selection. The shared undo check then goes back to the snapshot and forward again, so it leaves
// the edited design behind. Table tests empty the document between cases instead of setting up the
// fixture again.
class ViewReplace : public AttributeFixture {
protected:
    void SetUp() override {
        AttributeFixture::SetUp();
        viewtest::AddThreads(*doc, {0, kBlue, kRed, 103});
        // Shapes are stored under font 0 and the character code, the same pair that ShapedText
        // gives its letters, so both sources agree on the outline of a letter.
        for (const char c : {'H', 'I', 'O'})
            fonts.m_Shapes[{0, WORD(c)}] = c == 'H' ? lettertest::ShapeH() : c == 'I' ? lettertest::ShapeI()
                                                                                  : lettertest::ShapeO();
    }
    // The undo commands are dropped while the document they belong to still stands, before the
    // base fixture takes it down.
    void TearDown() override {
        doc->m_UndoManager.Clear();
        AttributeFixture::TearDown();
    }
    // An empty design for the next case of a table.
    void Reset() {
        // Undo commands and selection refer to objects of the document, so both are emptied before
        // the contents are deleted. The threads are then added again, so that kBlue and kRed name
        // the same threads in every case.
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        doc->DeleteContents();
        viewtest::AddThreads(*doc, {0, kBlue, kRed, 103});
    }
    // A text of outline-font letters with real shapes, set up further by the caller.
    CEmbNText* ShapedText(const char* codes, const LetterSetUp& setUp = {}) {
        CLetterList letters;
        int i = 0;
        for (const char* c = codes; *c; ++c, ++i) {
            auto letter = lettertest::FontLetter(0, WORD(*c), 100.0f,
                                                 *c == 'H' ? lettertest::ShapeH()
                                                 : *c == 'I' ? lettertest::ShapeI()
                                                             : lettertest::ShapeO());
            // The caller changes the letter before it moves into the list and before the layout is
            // computed, so the finished text already has the changed values. The second argument
            // is the letter's place, counted from 0.
            if (setUp)
                setUp(*letter, i);
            letters.push_back(std::move(letter));
        }
        auto* text =
            new CEmbNText(Services(), std::move(letters), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        return Add(text);
    }
    // The sewing order as names: objects named by the map, others by their class's first letter
    // and their place in the object list.
    std::string Order(const std::map<CObject*, std::string>& names) {
        std::string text;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            const auto found = names.find(e.m_pObject);
            // An entry reads name/part, with a space between entries; a line x gives x/0 x/2 x/1.
            // An object missing from the map shows as ?, so an unexpected object makes the
            // comparison fail.
            text += (text.empty() ? "" : " ") + (found != names.end() ? found->second : std::string("?")) + "/" +
                    std::to_string(e.m_nPart);
        }
        return text;
    }
    std::vector<CEmbObj*> ObjectsOf(const CRuntimeClass* kind) {
        std::vector<CEmbObj*> list;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc->m_ObjList.GetNext(pos));
            // IsKindOf also accepts derived classes. The result keeps the order of the object
            // list, not the sewing order.
            if (object->IsKindOf(kind))
                list.push_back(object);
        }
        return list;
    }
    CObList& Members(CGroupObject* group) {
        CObList* members = nullptr;
        // The group fills in the pointer that is asked for, and nullptr stands for the list not
        // wanted. No copy is made here, so the reference is of use only while the group exists.
        group->GetMemberLists(&members, nullptr);
        return *members;
    }
    CObList& SubGroups(CGroupObject* group) {
        CObList* groups = nullptr;
        group->GetMemberLists(nullptr, &groups);
        return *groups;
    }
    // One undo gives back the design as it was, one redo the design after the edit.
    void ExpectUndoRestores(const std::string& before) {
        const std::string after = viewtest::Snapshot(*doc);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_EQ(UndoCount(), 1);
        Undo();
        EXPECT_EQ(viewtest::Snapshot(*doc), before);
        // The design ends in its edited state. A test that wants to look at the restored objects
        // has to undo once more.
        Redo();
        EXPECT_EQ(viewtest::Snapshot(*doc), after);
    }
};

TEST_F(ViewReplace, TextLettersBecomeOutlinesInANewGroupAtTheTextsPlaces) {
    CEmbLine* x = Line({{0, 900}, {100, 900}}, TRUE);
    CEmbNText* text = AddText(3);
    CGroupObject* owner = Group({x, text});
    const std::string before = viewtest::Snapshot(*doc);

    // Letter 1 has two contours; the lists run letter after letter.
    std::vector<CEmbLine*> lines;
    CObList made;
    for (int i = 0; i < 4; ++i) {
        lines.push_back(MakeLine({{i * 100, 0}, {i * 100 + 50, 0}, {i * 100 + 50, 50}}, FALSE));
        made.AddTail(lines.back());
    }
    // One count for each letter, and together they cover the made list: 1 + 2 + 1 = 4 objects.
    // Letter 0 takes a, letter 1 takes b and c, letter 2 takes d.
    CWordArray counts;
    for (WORD c : {1, 2, 1})
        counts.Add(c);
    Select({text});
    view->ReplaceSelectionWith(made, counts);

    EXPECT_FALSE(doc->m_ObjList.Find(text));
    std::map<CObject*, std::string> names{{x, "x"}, {lines[0], "a"}, {lines[1], "b"}, {lines[2], "c"}, {lines[3], "d"}};
    // The text was sewn after x, so the new lines follow x. Each line keeps its three entries
    // together, and no entry of the text is left.
    EXPECT_EQ(Order(names), "x/0 x/2 x/1 a/0 a/2 a/1 b/0 b/2 b/1 c/0 c/2 c/1 d/0 d/2 d/1");
    ASSERT_EQ(SubGroups(owner).GetCount(), 1);
    auto* group = static_cast<CGroupObject*>(SubGroups(owner).GetHead());
    EXPECT_EQ(Members(group).GetCount(), 4);
    EXPECT_EQ(group->GetParentGroup(), owner);
    // Only x is still a direct member: the text is gone and its four lines are in the sub-group.
    EXPECT_EQ(Members(owner).GetCount(), 1);
    for (CEmbLine* line : lines) {
        EXPECT_EQ(line->GetGroup(), group);
        EXPECT_TRUE(view->IsSelected(line));
    }
    ExpectUndoRestores(before);
    // The check above ended with a redo, so the text is back in the design only after this undo.
    Undo();
    EXPECT_TRUE(view->IsSelected(text)) << "undo selects the restored text";
}

TEST_F(ViewReplace, ATextThatReceivesNothingStays) {
    CEmbNText* text = AddText(2);
    CObList made;
    CWordArray counts;
    // Both letters get zero objects, which matches the empty list. The text would vanish without a
    // replacement, so the command has to leave it and record no undo step.
    counts.Add(0);
    counts.Add(0);
    Select({text});
    view->ReplaceSelectionWith(made, counts);
    EXPECT_TRUE(doc->m_ObjList.Find(text));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewReplace, TextsBecomePunchedObjectsAndOutlinesByTheirLettersSewing) {
    struct Case {
        const char* name;
        BOOL region;
        BOOL line;
        bool punches;
        bool outlines;
    };
    const Case cases[] = {
        {"region only", TRUE, FALSE, true, false},
        {"line only", FALSE, TRUE, false, true},
        {"both", TRUE, TRUE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CEmbLine* x = Line({{0, 900}, {100, 900}}, TRUE);
        // The two flags are set alike on both letters, so a case describes the whole text and not
        // a mix of letters.
        CEmbNText* text = ShapedText("HI", [&](CLetter& l, int) {
            l.m_RegionSew = c.region;
            l.m_LineSew = c.line;
        });
        CGroupObject* owner = Group({x, text});
        const std::string before = viewtest::Snapshot(*doc);
        Select({text});
        view->ConvertTextToOutlines();

        EXPECT_FALSE(doc->m_ObjList.Find(text));
        const std::vector<CEmbObj*> punches = ObjectsOf(RUNTIME_CLASS(CEmbPunch));
        const std::vector<CEmbObj*> lines = ObjectsOf(RUNTIME_CLASS(CEmbLine));
        // Region sewing gives one punched object per letter, so the two letters of HI make 2.
        EXPECT_EQ(punches.size(), c.punches ? 2u : 0u);
        // x is itself a CEmbLine and is always found, so contours were made only if there is more
        // than one line.
        EXPECT_EQ(lines.size() > 1, c.outlines) << "the outline x and the letters' contours";
        for (CEmbObj* object : lines) {
            if (object == x)
                continue;
            auto* line = static_cast<CEmbLine*>(object);
            EXPECT_TRUE(line->GetLineSew());
            EXPECT_FALSE(line->GetRegionSew()) << "the contours sew their line alone";
        }
        // Every new object joined the text's group and is selected.
        EXPECT_EQ(Members(owner).GetCount(), INT_PTR(punches.size() + lines.size()));
        // One less than the members, because x was not selected and does not become selected.
        EXPECT_EQ(view->GetSelection().GetCount(), INT_PTR(punches.size() + lines.size() - 1));
        ExpectUndoRestores(before);
    }
}

TEST_F(ViewReplace, TheLettersLineSewingReachesItsOutlines) {
    // The values differ from one another, so a value copied into the wrong attribute shows up.
    // Region sewing is off, which leaves the contours as the only result.
    CEmbNText* text = ShapedText("I", [](CLetter& l, int) {
        l.m_RegionSew = FALSE;
        l.m_LineSew = TRUE;
        l.m_LineKind = 2;
        l.m_LineColor = kRed;
        l.m_LineZigzagWidth = 37;
        l.m_LineCandleSize = 21;
        l.m_RegionTileMirrorX = TRUE;
    });
    Select({text});
    view->ConvertTextToOutlines();
    const std::vector<CEmbObj*> lines = ObjectsOf(RUNTIME_CLASS(CEmbLine));
    ASSERT_FALSE(lines.empty());
    for (CEmbObj* object : lines) {
        auto* line = static_cast<CEmbLine*>(object);
        EXPECT_EQ(line->GetLineKind(), LineSewKind(2));
        EXPECT_EQ(line->GetLineColor(TRUE), kRed);
        EXPECT_EQ(line->GetAttributes().GetInt(PathAttr::LineZigzagWidth), 37);
        EXPECT_EQ(line->GetAttributes().GetInt(PathAttr::LineCandleSize), 21);
        // The letter's horizontal mirroring must arrive on the horizontal side alone; the vertical
        // flag shows that the two are not mixed up.
        EXPECT_TRUE(line->GetHMirror());
        EXPECT_FALSE(line->GetVMirror());
    }
}

TEST_F(ViewReplace, ATextWhoseLettersSewNothingStaysInTheDesign) {
    CEmbNText* text = ShapedText("HI", [](CLetter& l, int) {
        // With both kinds of sewing off there is nothing to make from the letters, so the text
        // must not be deleted and no undo step may appear.
        l.m_RegionSew = FALSE;
        l.m_LineSew = FALSE;
    });
    Select({text});
    view->ConvertTextToOutlines();
    EXPECT_TRUE(doc->m_ObjList.Find(text));
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ViewReplace, StitchObjectsSplitByPartTakeEachPartsPlace) {
    CEmbLine* x = Line({{0, 900}, {100, 900}}, TRUE);
    CEmbOne* stitches = MultiColorStitches({kBlue, kRed, kBlue});
    CGroupObject* owner = Group({x, stitches});
    // The line is sewn between the first and the second block.
    doc->m_SewOrderList.RemoveAll();
    for (const CSewOrderElement& e : {CSewOrderElement(stitches, 0), CSewOrderElement(x, 0), CSewOrderElement(x, 2),
                                      CSewOrderElement(x, 1), CSewOrderElement(stitches, 1),
                                      CSewOrderElement(stitches, 2)})
        doc->m_SewOrderList.AddTail(e);
    const std::string before = viewtest::Snapshot(*doc);
    Select({stitches});
    view->SplitStitchObjectsByPart();

    EXPECT_FALSE(doc->m_ObjList.Find(stitches));
    ASSERT_EQ(ObjectsOf(RUNTIME_CLASS(CEmbOne)).size(), 3u);
    std::vector<CEmbObj*> parts; // in sewing order
    // Each new object has a single block and so a single entry, which puts it in the list once.
    // The entries of x fail the cast and are skipped.
    for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;)
        if (auto* part = dynamic_cast<CEmbOne*>(doc->m_SewOrderList.GetNext(pos).m_pObject))
            parts.push_back(part);
    ASSERT_EQ(parts.size(), 3u);
    std::map<CObject*, std::string> names{{x, "x"}};
    const UINT colors[] = {kBlue, kRed, kBlue};
    for (size_t i = 0; i < 3; ++i) {
        auto* part = static_cast<CEmbOne*>(parts[i]);
        // Names are given in sewing order, so the letters in the string below are in order by
        // construction. What the string proves is where x stands among them; the colors show which
        // block became which object.
        names[part] = std::string(1, char('a' + i));
        EXPECT_EQ(part->GetPartCount(0), 1);
        EXPECT_EQ(part->GetPartColor(0), colors[i]);
        EXPECT_EQ(part->GetGroup(), owner);
        EXPECT_TRUE(view->IsSelected(part));
    }
    // Block 0 was sewn before x, blocks 1 and 2 after it. As objects of their own they all show
    // part 0.
    EXPECT_EQ(Order(names), "a/0 x/0 x/2 x/1 b/0 c/0");
    ExpectUndoRestores(before);
}

TEST_F(ViewReplace, ObjectsOfAConversionTakeTheOldObjectsPlaceAndGroup) {
    struct Case {
        const char* name;
        int made;
        bool subGroup;
    };
    for (const Case& c : {Case{"one object keeps the place", 1, false}, Case{"three get a sub-group", 3, true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        CEmbLine* x = Line({{0, 900}, {100, 900}}, TRUE);
        CEmbOne* stitches = MultiColorStitches({kBlue, kRed, kBlue});
        CGroupObject* owner = Group({x, stitches});
        const std::string before = viewtest::Snapshot(*doc);
        CObList list;
        std::map<CObject*, std::string> names{{x, "x"}};
        for (int i = 0; i < c.made; ++i) {
            CEmbPunch* punch = MakePunch(i * 100, 0);
            names[punch] = std::string(1, char('a' + i));
            list.AddTail(punch);
        }
        // The view takes an array of lists, one list of new objects for a selected stitch-data
        // object. Here one object is selected, so the array holds one pointer.
        CPtrArray lists;
        lists.Add(&list);
        Select({stitches});
        view->ReplaceWithBlocks(lists);

        EXPECT_FALSE(doc->m_ObjList.Find(stitches));
        // The old object had three blocks after x. One new object takes that place alone, while
        // three follow one another there in the order of their list.
        EXPECT_EQ(Order(names), c.made == 1 ? "x/0 x/2 x/1 a/0" : "x/0 x/2 x/1 a/0 b/0 c/0");
        EXPECT_EQ(SubGroups(owner).GetCount(), c.subGroup ? 1 : 0);
        // The list still holds the new objects after the call, so its head can be used to look at
        // the first one.
        auto* first = static_cast<CEmbObj*>(list.GetHead());
        // The root group fits both cases: a single object is in the owner itself, while one of
        // three is in a sub-group below the owner.
        EXPECT_EQ(first->GetGroup()->GetRootGroup(), owner);
        EXPECT_TRUE(view->IsSelected(first));
        ExpectUndoRestores(before);
    }
}

TEST_F(ViewReplace, ConversionObjectsBeyondTheOldPartsStillGetAPlaceInTheSewingOrder) {
    // Here the old object stands alone in the design, with no line beside it and no group to join.
    CEmbOne* stitches = Stitches(0, 0);
    CObList list;
    std::map<CObject*, std::string> names;
    for (int i = 0; i < 2; ++i) {
        CEmbPunch* punch = MakePunch(i * 100, 0);
        names[punch] = std::string(1, char('a' + i));
        list.AddTail(punch);
    }
    CPtrArray lists;
    lists.Add(&list);
    Select({stitches});
    view->ReplaceWithBlocks(lists);
    // The second object has to follow the first; without an entry in the sewing order it would be
    // in the design but never sewn.
    EXPECT_EQ(Order(names), "a/0 b/0");
}

} // namespace
