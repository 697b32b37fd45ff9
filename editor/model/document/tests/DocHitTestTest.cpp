// The document's hit tests of the tools, over a real design in the editing view.
#include "editor/ui/view/tests/EditStepFixture.h"

#include <gtest/gtest.h>

namespace {

// Works on a real document, so the objects and the sewing order the tests set up are the ones the
// hit tests walk.
class DocHitTests : public EditStepFixture {
protected:
    // A filled square of side 100 with (x, y) as its top left corner; the one at (50, 50) shares
    // the area from 50 to 100 on both axes with the one at (0, 0).
    CEmbLine* Square(int x, int y) {
        return Line({CPoint(x, y), CPoint(x + 100, y), CPoint(x + 100, y + 100), CPoint(x, y + 100)}, FALSE);
    }
    // The sewing order as the elements given, in that order.
    void SetOrder(std::initializer_list<CSewOrderElement> elements) {
        // The list is emptied first, so the last element given is also the last one sewn; elements
        // left over would change which part wins.
        doc->m_SewOrderList.RemoveAll();
        for (const CSewOrderElement& element : elements)
            doc->m_SewOrderList.AddTail(element);
    }
};

TEST_F(DocHitTests, ThePartSewnLaterOfTwoOverlappingOnesIsFound) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(50, 50);
    struct Case {
        const char* what;
        bool aRegionLast;
        CPoint point;
        CEmbLine* object;
        int part;
    };
    const Case cases[] = {
        {"overlap, b sewn last", false, CPoint(75, 75), b, EMB_PART_REGION},
        {"overlap, a's region sewn last", true, CPoint(75, 75), a, EMB_PART_REGION},
        {"only a", false, CPoint(20, 20), a, EMB_PART_REGION},
        {"nothing", false, CPoint(400, 400), nullptr, 0},
    };
    // Both searches must agree: one gives the order element, the other only its object. At (75,
    // 75) both regions are hit, so swapping which region comes last swaps the answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.aRegionLast)
            SetOrder({{a, EMB_PART_LINE}, {b, EMB_PART_LINE}, {b, EMB_PART_REGION}, {a, EMB_PART_REGION}});
        else
            SetOrder({{a, EMB_PART_LINE}, {a, EMB_PART_REGION}, {b, EMB_PART_LINE}, {b, EMB_PART_REGION}});
        const CSewOrderElement* element = doc->FindSewOrderElementAt(c.point);
        CEmbObj* object = doc->FindObjectAt2(c.point);
        if (!c.object) {
            EXPECT_EQ(element, nullptr);
            EXPECT_EQ(object, nullptr);
            continue;
        }
        // A fatal check, since the next lines read through the pointer.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->m_pObject, c.object);
        EXPECT_EQ(element->m_nPart, c.part);
        // The element is the design's own, not a copy.
        bool inOrder = false;
        // Compares addresses, not contents: an equal element held elsewhere would pass the checks
        // above but fail here.
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;)
            if (&doc->m_SewOrderList.GetNext(pos) == element)
                inOrder = true;
        EXPECT_TRUE(inOrder);
        EXPECT_EQ(object, c.object);
    }
}

TEST_F(DocHitTests, ReselectGroupsSelectsTheOutermostGroupsInTheView) {
    CEmbLine* a = Square(0, 0);
    CEmbLine* b = Square(200, 0);
    CEmbLine* c = Square(400, 0);
    CGroupObject* inner = Group({a, b});
    CGroupObject* outer = Group({c}, {inner});
    CObList groups;
    // Only the inner group is handed over. The outer one, and c, which belongs to the outer group
    // alone, can be selected only if the call climbs to the outermost group.
    groups.AddTail(inner);
    doc->ReselectGroups(groups);
    EXPECT_TRUE(view->m_SelectGroupList.Find(outer));
    for (CEmbObj* object : {static_cast<CEmbObj*>(a), static_cast<CEmbObj*>(b), static_cast<CEmbObj*>(c)})
        EXPECT_TRUE(view->m_SelectList.Find(object));
}

} // namespace
