// Converting to stitches with fasten stitches through the view on a real document: which parts
// gather into one stitch-data object, its colour blocks and their places in the sewing order, the
// group handling, parts too short to tie, and one undo back to the design byte for byte.
#include "editor/ui/view/tests/AttributeFixture.h"
#include "editor/ui/view/tests/DesignSnapshot.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests share one scheme: build a design, take a snapshot, convert, check the stitch objects
// and undo back to the snapshot. Reset lets one test run several cases in the same document.
class ViewFasten : public AttributeFixture {
protected:
    void SetUp() override {
        AttributeFixture::SetUp();
        // The lettering test needs glyph shapes, stored by font number and character. Font 0 is
        // the one its letters name.
        fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
        viewtest::AddThreads(*doc, {0, kBlue, kRed, 103});
    }
    void TearDown() override {
        // The undo steps go while the document they belong to still exists, before the base class
        // takes it down.
        doc->m_UndoManager.Clear();
        AttributeFixture::TearDown();
    }
    void Reset() {
        // The undo steps and the selection are cleared before the contents, so that neither is
        // left referring to deleted objects.
        doc->m_UndoManager.Clear();
        view->ClearSelection();
        doc->DeleteContents();
        // The threads are added again as in SetUp, so each case starts with the same colours.
        viewtest::AddThreads(*doc, {0, kBlue, kRed, 103});
    }
    // The outline is closed, so it has both a region and a line to sew, and both start out in the
    // given colour.
    CEmbLine* Square(int x, int y, UINT color = kBlue) {
        return Line({{x, y}, {x + 200, y}, {x + 200, y + 200}, {x, y + 200}}, FALSE, color);
    }
    std::vector<CEmbOne*> StitchObjects() {
        std::vector<CEmbOne*> list;
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* one = dynamic_cast<CEmbOne*>(doc->m_ObjList.GetNext(pos)))
                list.push_back(one);
        return list;
    }
    // The design's sewing order as "object/part" with objects numbered by the object list.
    std::string Order() {
        std::string text;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            INT_PTR index = 0;
            // GetNext advances as it compares, and the index counts the objects passed before the
            // match, so the head of the list is 0.
            for (POSITION at = doc->m_ObjList.GetHeadPosition(); at && doc->m_ObjList.GetNext(at) != e.m_pObject;)
                ++index;
            text += (text.empty() ? "" : " ") + std::to_string(index) + "/" + std::to_string(e.m_nPart);
        }
        return text;
    }
};

TEST_F(ViewFasten, LinkedPartsGatherIntoOneStitchObject) {
    struct Case {
        const char* name;
        std::function<void()> build;
        size_t objects;
        int firstBlocks;
    };
    const Case cases[] = {
        {"a closed outline with region and line of one colour: one block", [this] { Select({Square(0, 0)}); }, 1, 1},
        {"region and line of two colours: two blocks",
         [this] {
             // A change of colour between region and line splits the blocks, not the object: still
             // one object, now with two blocks.
             CEmbLine* square = Square(0, 0);
             square->SetLineColor(kRed);
             Select({square});
         },
         1, 2},
        {"two unrelated outlines of one colour", [this] { Select({Square(0, 0), Square(400, 0)}); }, 2, 1},
        {"two outlines of one group",
         [this] {
             // These are the same squares as in the case before. The group alone turns two objects
             // into one, and each square keeps a block of its own although the colours are equal.
             CEmbLine* a = Square(0, 0);
             CEmbLine* b = Square(400, 0);
             Group({a, b});
             Select({a, b});
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.build();
        // Taken after the build, so that it includes the groups and colours the case has set up.
        const std::string before = viewtest::Snapshot(*doc);
        view->AddFastenStitches();
        const std::vector<CEmbOne*> made = StitchObjects();
        ASSERT_EQ(made.size(), c.objects);
        EXPECT_EQ(made.front()->GetPartCount(0), c.firstBlocks);
        // The new objects take over the selection from the outlines they replace.
        for (CEmbOne* one : made)
            EXPECT_TRUE(view->IsSelected(one));
        EXPECT_EQ(doc->m_ObjList.GetCount(), INT_PTR(c.objects)) << "the outlines are gone";
        // However many objects a case makes, the whole conversion is one step.
        ASSERT_EQ(UndoCount(), 1);
        Undo();
        EXPECT_EQ(viewtest::Snapshot(*doc), before);
    }
}

TEST_F(ViewFasten, TheRegionAndLineBlocksCarryTheirTiesAndKeepThePartsPlaces) {
    // The region stays blue and the line turns red, so the two blocks can be told apart by colour
    // below.
    CEmbLine* first = Square(0, 0);
    first->SetLineColor(kRed);
    CEmbLine* between = Square(1000, 0, kRed);
    // The order: first's region, the other outline, first's line.
    doc->m_SewOrderList.RemoveAll();
    // The line of first is moved behind all parts of between. Its region and line are then no
    // longer neighbours, and the conversion must not pull them together.
    for (const CSewOrderElement& e :
         {CSewOrderElement(first, 0), CSewOrderElement(first, 2), CSewOrderElement(between, 0),
          CSewOrderElement(between, 2), CSewOrderElement(between, 1), CSewOrderElement(first, 1)})
        doc->m_SewOrderList.AddTail(e);
    // Counted beforehand, because the conversion takes the outline out of the design.
    const long region = first->GetRegionStitches(0)->GetStitchCount();
    const long line = first->GetLineStitches(0)->GetStitchCount();
    Select({first});
    view->AddFastenStitches();

    const std::vector<CEmbOne*> made = StitchObjects();
    ASSERT_EQ(made.size(), 1u);
    CEmbOne* one = made.front();
    ASSERT_EQ(one->GetPartCount(0), 2);
    EXPECT_EQ(one->GetPartColor(0), kBlue);
    EXPECT_EQ(one->GetPartColor(1), kRed);
    // Each block holds its part with whatever ties it asks for (these parts end in short
    // stitches already, so they need none).
    EXPECT_GE(one->GetPartSew(0)->GetStitchCount(), region);
    EXPECT_GE(one->GetPartSew(1)->GetStitchCount(), line);
    // Object 0 is the new stitch object, object 1 the other outline.
    EXPECT_EQ(Order(), "0/0 1/0 1/2 1/1 0/1");
}

TEST_F(ViewFasten, AnOutlineAndItsFittedTextBecomeOneObject) {
    auto* text = new CEmbNText(Services(), [] {
        CLetterList letters;
        letters.push_back(lettertest::FontLetter(0, 'H', 100.0f, lettertest::ShapeH(), kBlue));
        return letters;
    }(), CLineStarts{}, 0, 500, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    // The layout is worked out before the text is added and fitted to the path.
    text->RecalcLayout();
    Add(text);
    CEmbLine* path = Line({{0, 0}, {1000, 0}, {2000, 300}}, TRUE);
    Select({text, path});
    view->FitTextToPath(1, 0, 0, FALSE);
    ASSERT_NE(path->GetFittedText(), nullptr);
    // Fitting replaces the text by one of another class, so the object to select later is looked
    // up through the path and is not the one created above.
    auto* fitted = dynamic_cast<CEmbAText*>(path->GetFittedText()->GetTextObject());
    ASSERT_NE(fitted, nullptr);
    EXPECT_TRUE(CHoopdeskView::AreObjectsLinked(path, fitted));
    EXPECT_TRUE(CHoopdeskView::AreObjectsLinked(fitted, path));
    // The fitting leaves undo steps of its own. They are dropped so that the count of 1 below is
    // the conversion alone.
    doc->m_UndoManager.Clear();
    const std::string before = viewtest::Snapshot(*doc);
    view->ClearSelection();
    Select({path, fitted});
    view->AddFastenStitches();
    EXPECT_EQ(StitchObjects().size(), 1u);
    EXPECT_EQ(doc->m_ObjList.GetCount(), 1);
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(viewtest::Snapshot(*doc), before);
}

TEST_F(ViewFasten, ObjectsAreLinkedByGroupAndDoughnut) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(400, 0);
    CEmbLine* c = Square(800, 0);
    CEmbLine* outer = Square(0, 1000);
    CEmbLine* hole = Line({{50, 1050}, {100, 1050}, {100, 1100}}, FALSE);
    CObList holes;
    holes.AddTail(hole);
    outer->SetDoughnut(holes);
    // The groups are nested: a sits in an inner group, and b is a direct member of the group
    // around it. They share only the top-most group, so comparing their direct groups would not
    // link them.
    CGroupObject* inner = Group({a});
    Group({b}, {inner});
    EXPECT_TRUE(CHoopdeskView::AreObjectsLinked(a, a));
    EXPECT_TRUE(CHoopdeskView::AreObjectsLinked(a, b)) << "one top-most group";
    EXPECT_FALSE(CHoopdeskView::AreObjectsLinked(a, c));
    // Neither object is in a group here, so the doughnut is the only link between them.
    EXPECT_TRUE(CHoopdeskView::AreObjectsLinked(outer, hole));
    EXPECT_FALSE(CHoopdeskView::AreObjectsLinked(outer, c));
    outer->ClearDoughnut(holes);
}

TEST_F(ViewFasten, AGroupedObjectSewingNothingLeavesItsGroup) {
    CEmbLine* sewn = Square(0, 0);
    CEmbLine* nothing = Square(400, 0);
    // Both the line and the region are switched off, so this object has no stitches to give but
    // still belongs to the group.
    nothing->SetLineSew(FALSE, TRUE);
    nothing->SetRegionSew(FALSE, TRUE);
    CEmbLine* other = Square(800, 0);
    CGroupObject* group = Group({sewn, nothing, other});
    const std::string before = viewtest::Snapshot(*doc);
    Select({sewn, nothing});
    view->AddFastenStitches();

    const std::vector<CEmbOne*> made = StitchObjects();
    ASSERT_EQ(made.size(), 1u);
    // The object that sews nothing leaves the design along with the one that was converted,
    // instead of staying behind unselected.
    EXPECT_FALSE(doc->m_ObjList.Find(nothing));
    EXPECT_FALSE(doc->m_ObjList.Find(sewn));
    // The group is rebuilt from what is left: the new object and the untouched outline.
    ASSERT_NE(made.front()->GetGroup(), nullptr);
    EXPECT_EQ(made.front()->GetGroup(), other->GetGroup());
    CObList* members = nullptr;
    made.front()->GetGroup()->GetMemberLists(&members, nullptr);
    // Three members become two: sewn gives way to the stitch object, nothing drops out and other
    // stays.
    EXPECT_EQ(members->GetCount(), 2);
    (void)group;
    ASSERT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(viewtest::Snapshot(*doc), before);
}

TEST_F(ViewFasten, PartsTooShortToTieReachTheNewObjectUnchangedAndOthersGetTies) {
    // A part of a single stitch beside a part of long stitches that asks for ties at both ends.
    CSew sew;
    // Stitches lie between points: two points make the single stitch of the first part, and four
    // points make the three stitches of the second.
    CPoints single, run;
    for (const CPoint& p : {CPoint(0, 0), CPoint(6, 0)})
        single.Add(p);
    for (const CPoint& p : {CPoint(0, 500), CPoint(200, 500), CPoint(400, 500), CPoint(600, 500)})
        run.Add(p);
    sew.InsertAt(0, CSewSeg(SewSegStitch, kBlue, single, 1));
    sew.InsertAt(1, CSewSeg(SewSegStitch, kRed, run, 1));
    CMask mask;
    // The mask spans both parts, from (0, 0) to (600, 500).
    mask.SetMask(0, 0, 600, 500, 0, 0, 0, 0);
    CEmbOne* source = Add(new CEmbOne(Services(), sew, mask, 1));
    ASSERT_EQ(source->GetPartCount(0), 2);
    Select({source});
    view->AddFastenStitches();

    const std::vector<CEmbOne*> made = StitchObjects();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made.front()->GetPartCount(0), 2);
    CSew* kept = made.front()->GetPartSew(0);
    // The short part is compared by its count and both end points, since a tie added at either end
    // would change at least the count.
    EXPECT_EQ(kept->GetStitchCount(), 1);
    EXPECT_EQ(kept->GetStartPoint(), CPoint(0, 0));
    EXPECT_EQ(kept->GetEndPoint(), CPoint(6, 0));
    // The run came in with 3 stitches, so a higher count means some were added.
    EXPECT_GT(made.front()->GetPartSew(1)->GetStitchCount(), 3) << "the run got its tie stitches";
}

} // namespace
