// The split tool driven by mouse input on the view, and the view's split of a stitch-data object
// as one undo step: the pieces' places in the object list, the sewing order and the group, the
// selection afterwards, undo, and what a failed split leaves; the clip of the hoop division.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/ui/view/tools/SplitTool.h"
#include "editor/ui/view/tools/StitchSplitter.h"

#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <utility>
#include <vector>

namespace {

constexpr CPoint kSplitOrigin(1000, 1000);
constexpr UINT kGreen = 11;

class SplitTool : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        // One pixel a design unit, so that clicks land on whole units.
        view->SetFitSize(CSize(kClientWidth, kClientHeight));
        view->ScrollToCenter(kSplitOrigin + CSize(150, 100));
        ASSERT_EQ(Device(100, 100) - Device(0, 0), CSize(100, 100));
        view->SetToolSplit();
        frame.Forget();
    }

    // Design points are given about the origin.
    static CPoint At(int x, int y) { return CPoint(kSplitOrigin.x + x, kSplitOrigin.y + y); }
    CPoint Device(int x, int y) const {
        CPoint point = At(x, y);
        view->LogicalToDevicePoint(point);
        return point;
    }
    void ClickAt(int x, int y, UINT keys = 0) {
        UiTest::Click(view, Device(x, y), UiTest::Button::Left, keys);
    }
    CSplitTool& Tool() { return *static_cast<CSplitTool*>(view->Tools().Find(TOOL_SPLIT)); }
    std::vector<CPoint> Corners() {
        std::vector<CPoint> corners;
        const CPoints& points = Tool().GetCutPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            corners.emplace_back(p.x - kSplitOrigin.x, p.y - kSplitOrigin.y);
        }
        return corners;
    }

    // Three colour blocks: the first and last run from x 0 to 300 (across x = 150), the middle
    // one from x 200 to 300.
    CEmbOne* ThreeBlocks() {
        CSew sew;
        auto add = [&sew](std::initializer_list<CPoint> points, UINT color) {
            CPoints list;
            for (const CPoint& p : points)
                list.Add(At(p.x, p.y));
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, color, list, 1));
        };
        add({{0, 0}, {100, 0}, {300, 0}}, kBlue);
        add({{200, 100}, {300, 100}}, kRed);
        add({{0, 200}, {100, 200}, {300, 200}}, kGreen);
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, 1));
    }

    std::vector<std::pair<CObject*, int>> SewingOrder() const {
        std::vector<std::pair<CObject*, int>> order;
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            order.emplace_back(e.m_pObject, e.m_nPart);
        }
        return order;
    }
    static std::vector<UINT> PartColors(CEmbOne* object) {
        std::vector<UINT> colors;
        for (int part = 0; part < object->GetPartCount(0); ++part)
            colors.push_back(object->GetPartColor(part));
        return colors;
    }
    static std::vector<CObject*> Members(CGroupObject* group) {
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        std::vector<CObject*> list;
        for (POSITION pos = members->GetHeadPosition(); pos;)
            list.push_back(members->GetNext(pos));
        return list;
    }
    // The split polygon drawn with the tool: the object picked, then the corners, the last by a
    // double-click.
    void DrawPolygon(CEmbObj* object, CPoint on, std::initializer_list<CPoint> corners) {
        ClickAt(on.x, on.y);
        ASSERT_EQ(view->GetFirstSelected(), object);
        const CPoint* last = corners.end() - 1;
        for (const CPoint* c = corners.begin(); c != last; ++c)
            ClickAt(c->x, c->y);
        UiTest::DoubleClick(view, Device(last->x, last->y));
    }
};

TEST_F(SplitTool, ATriangleSplitsTheObjectIntoItsPiecesAsOneStep) {
    CEmbOne* before = Stitches(At(0, 500).x, At(0, 500).y);
    CEmbOne* object = ThreeBlocks();
    CEmbOne* after = Stitches(At(0, 600).x, At(0, 600).y);
    CGroupObject* group = Group({before, object});
    // The blocks' trim flags: off, on, off.
    for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
        CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
        if (e.m_pObject == object)
            e.m_bThreadCut = e.m_nPart == 1;
    }
    const auto orderBefore = SewingOrder();
    const auto objectsBefore = ObjectList();

    // The object picked with Alt (it is grouped), then the corners A, B and a double-click at C.
    UiTest::Click(view, Device(50, 0), UiTest::Button::Left, UiTest::kAlt);
    ASSERT_EQ(view->GetFirstSelected(), object);
    EXPECT_TRUE(view->IsSplitMode());
    ClickAt(150, -50);
    ClickAt(600, -50);
    EXPECT_TRUE(view->Tools().m_bSplitting);
    UiTest::DoubleClick(view, Device(150, 600));

    ASSERT_EQ(UndoCount(), 1);
    EXPECT_TRUE(Corners().empty());
    EXPECT_FALSE(view->Tools().m_bSplitting);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    ASSERT_FALSE(frame.statusTexts.empty());
    EXPECT_EQ(frame.statusTexts.back(), CHoopdeskView::LoadViewString(CSplitTool::kIdlePrompt));
    EXPECT_TRUE(frame.messages.empty());

    // X, N, Y, I: the outside piece N where the object was, the inside piece I last.
    const auto objects = ObjectList();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], before);
    EXPECT_EQ(objects[2], after);
    auto* outside = dynamic_cast<CEmbOne*>(objects[1]);
    auto* inside = dynamic_cast<CEmbOne*>(objects[3]);
    ASSERT_TRUE(outside && inside);
    EXPECT_EQ(PartColors(outside), (std::vector<UINT>{kBlue, kGreen}));
    EXPECT_EQ(PartColors(inside), (std::vector<UINT>{kBlue, kRed, kGreen}));
    // The outside blocks at the places of the blocks they came from.
    EXPECT_EQ(
        SewingOrder(),
        (std::vector<std::pair<CObject*, int>>{
            {before, 0}, {outside, 0}, {outside, 1}, {after, 0}, {inside, 0}, {inside, 1}, {inside, 2}}));
    // Each inside block keeps the trim flag of the block it came from.
    std::vector<int> insideTrims;
    for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
        if (e.m_pObject == inside)
            insideTrims.push_back(e.m_bThreadCut);
    }
    EXPECT_EQ(insideTrims, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(view->GetFirstSelected(), inside);
    EXPECT_EQ(Members(group), (std::vector<CObject*>{before, outside, inside}));
    EXPECT_EQ(inside->GetGroup(), group);
    // Every piece of the inside starts 25 units inside the cut edge x = 150.
    CRect insideBox;
    inside->GetSew()->GetMinRect(&insideBox, 0);
    EXPECT_EQ(insideBox.left, At(175, 0).x);

    Undo();
    EXPECT_EQ(ObjectList(), objectsBefore);
    EXPECT_EQ(SewingOrder(), orderBefore);
    EXPECT_EQ(Members(group), (std::vector<CObject*>{before, object}));
    EXPECT_EQ(object->GetGroup(), group);
    EXPECT_EQ(PartColors(object), (std::vector<UINT>{kBlue, kRed, kGreen}));
}

TEST_F(SplitTool, FewerThanThreeCornersAtTheDoubleClickDoNothing) {
    CEmbOne* object = ThreeBlocks();
    ClickAt(50, 0);
    ASSERT_EQ(view->GetFirstSelected(), object);
    ClickAt(150, -50);
    UiTest::DoubleClick(view, Device(600, -50));
    EXPECT_EQ(Corners(), (std::vector<CPoint>{{150, -50}, {600, -50}}));
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(view->Tools().m_bSplitting);
}

TEST_F(SplitTool, ShiftHoldsTheNewCornerToTheAxisOfTheLargerMove) {
    ThreeBlocks();
    ClickAt(50, 0);
    ClickAt(100, 100);
    ClickAt(130, 110, MK_SHIFT);
    ClickAt(140, 110, MK_SHIFT);
    EXPECT_EQ(Corners(), (std::vector<CPoint>{{100, 100}, {130, 100}, {130, 110}}));
}

TEST_F(SplitTool, PickingFollowsTheObjectKindAndItsGroup) {
    CEmbOne* object = ThreeBlocks();
    CEmbLine* line = Line({At(0, 400), At(300, 400)}, TRUE);
    Group({object, line});
    // Grouped, without Alt: only the group's frame.
    ClickAt(50, 0);
    EXPECT_EQ(view->m_SelectList.GetCount(), 0);
    EXPECT_EQ(view->m_pHotGroupObj, object);
    EXPECT_FALSE(view->IsSplitMode());
    // An outline: a beep.
    ClickAt(150, 400, UiTest::kAlt);
    EXPECT_EQ(frame.beeps, 1);
    EXPECT_EQ(view->m_SelectList.GetCount(), 0);
    // With Alt the stitch object alone.
    ClickAt(50, 0, UiTest::kAlt);
    EXPECT_EQ(view->m_SelectList.GetCount(), 1);
    EXPECT_EQ(view->GetFirstSelected(), object);
    EXPECT_TRUE(view->IsSplitMode());
    EXPECT_TRUE(Corners().empty());
}

TEST_F(SplitTool, ARightClickTakesBackCornersAndWithTheLastEndsThePolygon) {
    ThreeBlocks();
    ClickAt(50, 0);
    ClickAt(150, -50);
    ClickAt(600, -50);
    EXPECT_TRUE(frame.Called("EnableImportControls 0"));
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_EQ(Corners(), (std::vector<CPoint>{{150, -50}}));
    EXPECT_TRUE(view->Tools().m_bSplitting);
    frame.Forget();
    UiTest::Click(view, Device(0, 0), UiTest::Button::Right);
    EXPECT_TRUE(Corners().empty());
    EXPECT_FALSE(view->Tools().m_bSplitting);
    EXPECT_TRUE(frame.Called("EnableImportControls 1"));
}

TEST_F(SplitTool, APolygonHoldingEveryStitchChangesNothingAndTellsWhy) {
    CEmbOne* object = ThreeBlocks();
    const auto orderBefore = SewingOrder();
    DrawPolygon(object, CPoint(50, 0),
                {CPoint(-100, -90), CPoint(400, -90), CPoint(400, 290), CPoint(-100, 290)});
    EXPECT_EQ(frame.messages, std::vector<UINT>{CStitchSplitter::kOneSideEmptyMessage});
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(ObjectList(), (std::vector<CObject*>{object}));
    EXPECT_EQ(SewingOrder(), orderBefore);
    // The polygon is gone; the tool stays.
    EXPECT_TRUE(Corners().empty());
    EXPECT_FALSE(frame.Called("BackToSelect"));
    EXPECT_EQ(view->GetFirstSelected(), object);
}

TEST_F(SplitTool, TheHoopDivisionsClipKeepsTheStitchesInsideTheRectangle) {
    CEmbOne* object = ThreeBlocks();
    CSew clipped;
    EXPECT_FALSE(view->ClipStitchesToRect(object, CRect(At(1000, 1000), At(1200, 1200)), 25, &clipped));
    EXPECT_EQ(clipped.GetSize(), 0);
    // The right half: every block cut at x = 150 (the middle one wholly inside).
    EXPECT_TRUE(view->ClipStitchesToRect(object, CRect(At(150, -50), At(400, 250)), 25, &clipped));
    CRect box;
    clipped.GetMinRect(&box, 0);
    EXPECT_EQ(box, CRect(At(175, 0), At(300, 200)));
    EXPECT_TRUE(frame.messages.empty());
}

TEST_F(SplitTool, ItsCursorsAndMessageAreInTheResources) {
    for (UINT id : {CSplitTool::kCursor, UINT(183)})
        EXPECT_NE(CHoopdeskView::LoadHandleCursor(id), nullptr) << id;
    for (UINT id : {CStitchSplitter::kOneSideEmptyMessage, CSplitTool::kIdlePrompt})
        EXPECT_FALSE(CHoopdeskView::LoadViewString(id).IsEmpty()) << id;
}

} // namespace
