// The duplicate and layout copies of the selection, through the editing view over a real design.
#include "editor/model/document/DesignCopies.h"

#include "editor/ui/view/tests/EditStepFixture.h"

#include "geometry/Points.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Runs the duplicate command and the layout copy on squares held by a real document and compares
// what they leave in the object list, the group list, the sewing order and the view's selection.
// Each test builds its squares, selects them, makes one call and then reads the lists back through
// helpers that flatten them into vectors. The vectors hold the objects' own pointers, so equality
// means the same objects in the same order, not similar ones. State that must survive an undo is
// therefore captured before the call.
class DocCopies : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        // Comes after the base set-up, which has to provide the document and the view first. The
        // cast to a reference throws if the document runs on other services.
        dynamic_cast<CWindowlessDocServices&>(doc->DocServices()).m_pDesignView = view;
    }

    // (x, y) is the low corner and the side is 100, so Square(300, 0) has the box (300, 0, 400,
    // 100).
    CEmbLine* Square(int x, int y) {
        return Line({CPoint(x, y), CPoint(x + 100, y), CPoint(x + 100, y + 100), CPoint(x, y + 100)}, FALSE);
    }
    // Keeps the list's order, which the tests use to tell sources from the copies appended after
    // them. The cast is unchecked: the list must hold nothing but CEmbObj.
    std::vector<CEmbObj*> Objects() const {
        std::vector<CEmbObj*> objects;
        for (CObject* object : ObjectList())
            objects.push_back(static_cast<CEmbObj*>(object));
        return objects;
    }
    std::vector<CObject*> Selection() const {
        std::vector<CObject*> list;
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;)
            list.push_back(view->m_SelectList.GetNext(pos));
        return list;
    }
    // Reduces each element to its object and part, so that two orders can be compared with ==.
    std::vector<std::pair<CEmbObj*, int>> Order() const {
        std::vector<std::pair<CEmbObj*, int>> order;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = doc->m_SewOrderList.GetNext(pos);
            order.emplace_back(element.m_pObject, element.m_nPart);
        }
        return order;
    }
    // Points and angles are separate lists and may differ in length, which the short-list test
    // needs. A copy moves by its point less ref: with ref (0, 0) and the point (500, 0), a square
    // at 0 lands at 500.
    void Layout(std::initializer_list<CPoint> at, std::initializer_list<WORD> angles, BYTE options, BOOL keep,
                CPoint ref = CPoint(0, 0)) {
        CPoints points;
        for (const CPoint& p : at)
            points.Add(p);
        CWordArray turns;
        for (WORD angle : angles)
            turns.Add(angle);
        doc->LayoutCopy(&points, ref.x, ref.y, &turns, options, keep);
    }
    // The cast is unchecked, so the object must be a path, as the lines from Square are.
    static int RegionAngle(CEmbObj* object) {
        return static_cast<CEmbPath*>(object)->GetAttributes().GetInt(PathAttr::RegionDirectionAngle);
    }
    static int PipingDirection(CEmbObj* object) {
        return static_cast<CEmbPath*>(object)->GetAttributes().GetInt(PathAttr::RegionPipingDirection);
    }
};

TEST_F(DocCopies, DuplicateOfAGroupGivesANewGroupOffsetWithItsOrderAfterTheDesigns) {
    CEmbLine* first = Square(0, 0);
    CEmbLine* second = Square(300, 0);
    CEmbLine* other = Square(600, 0);
    CGroupObject* group = Group({first, second});
    // The sources' order in the design is second before first: the copies keep it.
    doc->m_SewOrderList.RemoveAll();
    // Puts the unselected square between the two selected ones. Copies made in selection order
    // would come out first, second and fail the comparison below.
    for (CEmbObj* object : {static_cast<CEmbObj*>(second), static_cast<CEmbObj*>(other),
                            static_cast<CEmbObj*>(first)})
        doc->m_SewOrderList.AddTail(object->GetSewOrderList());
    const auto before = Order();
    Select({first, second});
    view->m_SelectGroupList.AddTail(group);

    doc->OnEditDuplicate();

    const auto objects = Objects();
    // Three sources and two copies. The copies stand at the end in the order of their sources,
    // hence the indices 3 and 4.
    ASSERT_EQ(objects.size(), 5u);
    CEmbObj* firstCopy = objects[3];
    CEmbObj* secondCopy = objects[4];
    EXPECT_EQ(*firstCopy->GetShapeRect(), CRect(50, 50, 150, 150));
    EXPECT_EQ(*secondCopy->GetShapeRect(), CRect(350, 50, 450, 150));
    EXPECT_EQ(*first->GetShapeRect(), CRect(0, 0, 100, 100));

    ASSERT_EQ(doc->m_GroupList.GetCount(), 2);
    auto* newGroup = static_cast<CGroupObject*>(doc->m_GroupList.GetTail());
    EXPECT_NE(newGroup, group);
    EXPECT_EQ(firstCopy->GetGroup(), newGroup);
    EXPECT_EQ(secondCopy->GetGroup(), newGroup);
    EXPECT_EQ(first->GetGroup(), group);

    // The order before is second, other, first, so the expected one goes on with secondCopy,
    // firstCopy. Each copied element keeps its part number, and the unselected square adds
    // nothing.
    auto expected = before;
    for (const auto& [object, part] : before)
        if (object != other)
            expected.emplace_back(object == first ? firstCopy : secondCopy, part);
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(Selection(), (std::vector<CObject*>{firstCopy, secondCopy}));
    EXPECT_TRUE(view->m_SelectGroupList.Find(newGroup));

    // One step: undone, the design is as it was.
    doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    EXPECT_EQ(Objects(), (std::vector<CEmbObj*>{first, second, other}));
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(Order(), before);
}

TEST_F(DocCopies, EverySecondCopyIsMirroredCountedFromTheKeptOrReplacedSources) {
    struct Case {
        BOOL keep;
        std::vector<bool> mirrored; // of copies 0, 1, 2
    };
    // A kept source counts as the first of the row, so copies 0 and 2 are mirrored. A replaced
    // source does not count, and copy 1 alone is mirrored.
    for (const Case& c : {Case{FALSE, {false, true, false}}, Case{TRUE, {true, false, true}}}) {
        SCOPED_TRACE(c.keep);
        // Both the document and the view are emptied, or the last case's objects would upset the
        // counts of 3 and 4.
        doc->DeleteContents();
        view->ClearSelection();
        CEmbLine* source = Square(0, 0);
        Select({source});
        Layout({CPoint(0, 0), CPoint(500, 0), CPoint(1000, 0)}, {0, 0, 0}, CHoopdeskDoc::kLayoutMirrorVerticalAlternate,
               c.keep);
        auto objects = Objects();
        ASSERT_EQ(objects.size(), c.keep ? 4u : 3u);
        // The kept source stands first in the list. Without it, index i is the copy's number in
        // both cases.
        if (c.keep)
            objects.erase(objects.begin());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(objects[i]->GetVMirror() != FALSE, c.mirrored[i]) << i;
            EXPECT_FALSE(objects[i]->GetHMirror()) << i;
            // Each copy about its own point: moved there, mirrored in place.
            EXPECT_EQ(objects[i]->GetShapeRect()->left, LONG(500 * i)) << i;
        }
        EXPECT_EQ(Selection(), c.keep ? std::vector<CObject*>{source}
                                      : std::vector<CObject*>(objects.begin(), objects.end()));
    }
}

TEST_F(DocCopies, LayoutTurnsAndMirrorsTheCopysDirections) {
    struct Case {
        WORD angle;
        BYTE options;
        int region;
        int piping;
    };
    // A turn adds 360 less the angle and wraps: 30 + 270 = 300 for a quarter. A vertical mirror
    // gives 180 - 30 = 150 for the region and 360 - 30 = 330 for the piping; a horizontal one
    // swaps the two results. In the last case the piping is 330 + 315 = 645, which wraps to 285.
    const Case cases[] = {
        {90, 0, 300, 300},
        {0, CHoopdeskDoc::kLayoutMirrorVertical, 150, 330},
        {0, CHoopdeskDoc::kLayoutMirrorHorizontal, 330, 150},
        {0, CHoopdeskDoc::kLayoutMirrorVertical | CHoopdeskDoc::kLayoutMirrorHorizontal, 30, 30},
        {0, 0, 30, 30},
        // The turn of the mirrored angle: 150 + 315.
        {45, CHoopdeskDoc::kLayoutMirrorVertical, 105, 285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.angle << " " << int(c.options));
        doc->DeleteContents();
        view->ClearSelection();
        CEmbLine* source = Square(0, 0);
        source->SetSewAttribute<PathAttr::RegionDirectionAngle>(30);
        source->SetSewAttribute<PathAttr::RegionPipingDirection>(30);
        Select({source});
        // The point equals ref, so the copy stays in place and the case is about the turn and the
        // mirrors alone.
        Layout({CPoint(50, 50)}, {c.angle}, c.options, TRUE, CPoint(50, 50));
        const auto objects = Objects();
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(RegionAngle(objects[1]), c.region);
        EXPECT_EQ(PipingDirection(objects[1]), c.piping);
        // The copy's attributes are its own: turning them must not reach the source.
        EXPECT_EQ(RegionAngle(source), 30);
    }
}

TEST_F(DocCopies, LayoutTurnsTheCopyAboutItsPoint) {
    CEmbLine* source = Square(0, 0);
    Select({source});
    // Moved to (1000, 0) and turned a quarter about it: the square stays on the point's corner.
    Layout({CPoint(1000, 0)}, {90}, 0, TRUE);
    const auto objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    const CRect moved = *objects[1]->GetShapeRect();
    EXPECT_EQ(moved.Width(), 100);
    EXPECT_EQ(moved.Height(), 100);
    // Either side may touch the point, so the test does not depend on the sense of the turn. The
    // last check rules out the square that was moved but never turned.
    EXPECT_TRUE(moved.left == 1000 || moved.right == 1000) << moved.left;
    EXPECT_TRUE(moved.top == 0 || moved.bottom == 0) << moved.top;
    EXPECT_NE(moved, CRect(1000, 0, 1100, 100));
}

TEST_F(DocCopies, LayoutReplacingTheSourcesUndoesAndRedoesInOneStep) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(200, 0);
    CGroupObject* group = Group({a, b});
    Select({a, b});
    view->m_SelectGroupList.AddTail(group);
    const auto before = Order();

    // Two sources at two points make four objects. The old group goes and one comes for each
    // point, which leaves two groups.
    Layout({CPoint(1000, 0), CPoint(2000, 0)}, {0, 180}, 0, FALSE);
    auto copies = Objects();
    ASSERT_EQ(copies.size(), 4u);
    EXPECT_TRUE(std::find(copies.begin(), copies.end(), a) == copies.end());
    EXPECT_EQ(doc->m_GroupList.GetCount(), 2);
    EXPECT_EQ(Order().size(), 2 * before.size());

    doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    EXPECT_EQ(Objects(), (std::vector<CEmbObj*>{a, b}));
    EXPECT_EQ(Order(), before);
    ASSERT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(a->GetGroup(), group);
    // Nothing is left to undo, so the copying and the removal of the sources were a single step.
    EXPECT_FALSE(doc->m_UndoManager.CanUndo());

    doc->m_UndoManager.Redo(view->m_SelectList, view->m_SelectGroupList, *doc);
    // The same pointers come back, so an undone copy has to stay alive for as long as it can be
    // redone.
    EXPECT_EQ(Objects(), copies);
}

TEST_F(DocCopies, AShortAngleListAddsNothing) {
    CEmbLine* a = Square(0, 0);
    Select({a});
    const auto before = Order();
    // Two points but one angle. The list must be refused before the first copy is made or the
    // source removed, since the checks below find the objects, order, selection and undo list
    // unchanged.
    EXPECT_THROW(Layout({CPoint(100, 0), CPoint(200, 0)}, {0}, 0, FALSE), CInvalidArgException);
    EXPECT_EQ(Objects(), (std::vector<CEmbObj*>{a}));
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(Selection(), (std::vector<CObject*>{a}));
    EXPECT_FALSE(doc->m_UndoManager.CanUndo());
}

} // namespace
