// The view's selection: document order, linked partners, the rubber band, the point selection,
// the invalidations and the stamp edits as undo steps.
#include "editor/ui/view/tests/SelectionFixture.h"

#include "editor/model/commands/Age.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include "platform/ui/messages/Messages.h"

#include <algorithm>
#include <array>

namespace {

using ViewSelection = SelectionFixture;

// The selection is kept in document order whatever the order of the clicks, because later steps
// such as sewing and grouping read it front to back.
TEST_F(ViewSelection, AdditionsInAnyOrderKeepTheDocumentOrder) {
    std::array<CEmbObj*, 4> objects{};
    for (int i = 0; i < 4; ++i)
        objects[size_t(i)] = AddBox(CRect(i * 100, 0, i * 100 + 50, 50));
    // Covers reverse order, two mixed orders and the document's own, so an addition has to land at
    // the front, in the middle and at the end of the list. All four must give objects 0, 1, 2, 3.
    const std::vector<std::array<int, 4>> orders = {{3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}, {0, 1, 2, 3}};
    for (const auto& order : orders) {
        view->ClearSelection();
        for (int i : order)
            view->AddToSelection(objects[size_t(i)], FALSE);
        EXPECT_EQ(Selected(), std::vector<CEmbObj*>(objects.begin(), objects.end())) << order[0] << order[1];
    }
}

// An object already selected, a marked one and a null pointer are all ignored without side
// effects. TRUE asks for the object to become the edit target as well, and that must not happen
// either, even for the one that is already selected.
TEST_F(ViewSelection, SelectedOrUnselectableObjectsChangeNothing) {
    CEmbObj* first = AddBox(CRect(0, 0, 50, 50));
    CEmbObj* marked = AddBox(CRect(100, 0, 150, 50));
    marked->SetMarker(TRUE);
    view->AddToSelection(first, FALSE);
    for (CEmbObj* object : {first, marked, static_cast<CEmbObj*>(nullptr)}) {
        // Reset before each try, so that a needless request to rebuild the cached selection shows
        // up.
        doc->m_bRebuildSelection = 0;
        view->AddToSelection(object, TRUE);
        EXPECT_EQ(Selected(), std::vector<CEmbObj*>{first});
        EXPECT_EQ(doc->m_bRebuildSelection, 0) << "the cache was marked stale for nothing";
        EXPECT_EQ(view->m_pEditObj, nullptr);
    }
}

// This bulk call is all or nothing. With a already selected, b is not added, and on an empty
// selection the objects are taken over in the order of the array, here b before a, unlike single
// additions, which are sorted into document order.
TEST_F(ViewSelection, ObjectsGoInOnlyWhenNothingIsSelected) {
    CEmbObj* a = AddBox(CRect(0, 0, 50, 50));
    CEmbObj* b = AddBox(CRect(100, 0, 150, 50));
    CObArray both;
    both.Add(b);
    both.Add(a);
    view->AddToSelection(a, FALSE);
    view->AddObjectsToSelection(both);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
    view->ClearSelection();
    view->AddObjectsToSelection(both);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{b, a})) << "the array's order";
}

// A path with a text fitted to it, both in the design.
struct LinkedPair {
    // Both pointers are borrowed, as the objects were handed over to Add when the pair was made.
    CEmbPath* path;
    CEmbAText* text;
};

class LinkedSelection : public SelectionFixture {
protected:
    // The link is stored on both sides, the text knowing its path and the path its text, and the
    // selection code can start from either. The path is added first, so it comes before the text
    // in the expected lists.
    LinkedPair MakePair() {
        CEmbPath* path = Add(std::make_unique<CEmbPath>(Services(), CRect(0, 0, 200, 100), TRUE));
        auto* text = Add(std::make_unique<CEmbAText>());
        // The text is made by its default constructor, which takes no services, so they are set
        // separately. The path gets them as an argument.
        text->SetServices(Services());
        text->SetFittedPath(path);
        path->SetFittedText(text);
        return {path, text};
    }
    // Clears the path's side of each link while all objects still exist, then lets the base class
    // take the design down. In the other order the loop would walk over objects that may already
    // be gone.
    void TearDown() override {
        // The pair's links go before the objects do.
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos)))
                path->SetFittedText(nullptr);
        SelectionFixture::TearDown();
    }
};

// A text fitted to a path can't stay selected without it, and the reverse. The unrelated box must
// survive, which shows that the removal takes the pair and doesn't clear everything.
TEST_F(LinkedSelection, RemovingEitherPartnerRemovesBoth) {
    const LinkedPair pair = MakePair();
    CEmbObj* other = AddBox(CRect(500, 500, 600, 600));
    // The casts give the entries one common type, which the braced list needs.
    for (CEmbObj* removed : {static_cast<CEmbObj*>(pair.path), static_cast<CEmbObj*>(pair.text)}) {
        view->AddToSelection(pair.path, FALSE);
        view->AddToSelection(pair.text, FALSE);
        view->AddToSelection(other, FALSE);
        view->RemoveFromSelection(removed);
        EXPECT_EQ(Selected(), std::vector<CEmbObj*>{other});
        view->ClearSelection();
    }
}

// With FALSE, partners join once two or more objects are selected; with TRUE, a single one is
// enough. A partner is sorted into document order, so the path lands before the text that brought
// it in.
TEST_F(LinkedSelection, LinkedObjectsJoinWhenAskedOrWithTwoSelected) {
    const LinkedPair pair = MakePair();
    CEmbObj* other = AddBox(CRect(500, 500, 600, 600));
    view->AddToSelection(pair.text, FALSE);
    view->SelectLinkedObjects(FALSE);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{pair.text}) << "one object without bAny: nothing";
    view->SelectLinkedObjects(TRUE);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{pair.path, pair.text}));

    view->ClearSelection();
    view->AddToSelection(pair.path, FALSE);
    view->AddToSelection(other, FALSE);
    // Two objects are selected now, so FALSE suffices. The text is added between path and box, at
    // its place in the document.
    view->SelectLinkedObjects(FALSE);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{pair.path, pair.text, other}));

    // An unselectable partner ends the passes instead of being offered forever.
    view->ClearSelection();
    // The marked text is refused each time it is offered. The method has to stop when a pass adds
    // nothing; otherwise this call would never return.
    pair.text->SetMarker(TRUE);
    view->AddToSelection(pair.path, FALSE);
    view->SelectLinkedObjects(TRUE);
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{pair.path});
}

// The band covers the box and the text, while the path lies far away at 3000. It still joins
// through its link to the text, in document order between the two.
TEST_F(LinkedSelection, TheRubberBandBringsPartnersFromOutsideIt) {
    CEmbObj* box = AddBox(CRect(0, 0, 100, 100));
    CEmbPath* path = Add(std::make_unique<CEmbPath>(Services(), CRect(3000, 3000, 3200, 3100), TRUE));
    auto* text = Add(std::make_unique<CEmbAText>());
    text->SetServices(Services());
    text->SetBoundRect(CRect(200, 200, 300, 300));
    text->SetFittedPath(path);
    path->SetFittedText(text);
    CRect band(-50, -50, 400, 400);
    // Converts in place from design units to pixels, since the band is given in the coordinates of
    // the mouse.
    view->LogicalToDeviceRect(band);
    view->SelectObjectsInRect(band);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{box, path, text}));
}

TEST_F(ViewSelection, APartGoesWithItsObjectAlone) {
    CEmbObj* a = AddBox(CRect(0, 0, 50, 50));
    CEmbObj* b = AddBox(CRect(100, 0, 150, 50));
    // Two entries in the object's own sewing order make it an object of several parts. Without
    // them a part number would be ignored, as happens for a below.
    b->GetSewOrderList()->AddTail(CSewOrderElement(b, 0));
    b->GetSewOrderList()->AddTail(CSewOrderElement(b, 1));
    view->AddToSelection(a, FALSE);
    // Replaces the selection of a by b and also records part 1. The object is selected as a whole,
    // and the part is noted separately, so part 0 must not count as selected.
    view->SelectSingleObject(CSewOrderElement(b, 1));
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{b});
    EXPECT_TRUE(view->IsPartSelected(CSewOrderElement(b, 1)));
    EXPECT_FALSE(view->IsPartSelected(CSewOrderElement(b, 0)));
    // A one-part object is selected without a part.
    view->SelectSingleObject(CSewOrderElement(a, 0));
    EXPECT_EQ(Selected(), std::vector<CEmbObj*>{a});
    EXPECT_EQ(view->m_SelectPartList.GetCount(), 1);
}

// The object to be replaced is referred to from four places: the selection, the edit target and
// two entries of the sewing order, one at each end with a between them. Each must point to the new
// object afterwards, or it would refer to one that is no longer in use.
TEST_F(ViewSelection, ReplacingAnObjectKeepsItsPlaceEverywhere) {
    CEmbObj* a = AddBox(CRect(0, 0, 50, 50));
    CEmbObj* b = AddBox(CRect(100, 0, 150, 50));
    CEmbObj* c = AddBox(CRect(200, 0, 250, 50));
    doc->m_SewOrderList.AddTail(CSewOrderElement(b, 0));
    doc->m_SewOrderList.AddTail(CSewOrderElement(a, 0));
    doc->m_SewOrderList.AddTail(CSewOrderElement(b, 1));
    view->AddToSelection(a, FALSE);
    view->AddToSelection(b, TRUE);
    // Owned by the test and not by the document, since the method is given a plain pointer.
    auto replacement = std::make_unique<CEmbObj>(Services(), CRect(0, 0, 10, 10));
    view->ReplaceSelectedObject(b, replacement.get());
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{a, replacement.get()}));
    EXPECT_EQ(view->m_pEditObj, replacement.get());
    EXPECT_EQ(doc->m_SewOrderList.GetHead().m_pObject, replacement.get());
    EXPECT_EQ(doc->m_SewOrderList.GetTail().m_pObject, replacement.get());
    // The replacement is destroyed when the test body ends, before the fixture is torn down.
    // Selection and sewing order must let go of it first.
    view->ClearSelection();
    doc->m_SewOrderList.RemoveAll();
    (void)c;
}

// ---- the rubber band ----

class RubberBand : public SelectionFixture {
protected:
    // The device rectangle of a design rectangle.
    CRect Band(CRect design) {
        // The parameter is a copy, so the caller's rectangle keeps its design units.
        view->LogicalToDeviceRect(design);
        return design;
    }
};

// The band adds to what is selected and doesn't toggle: c is met again and stays in once. The
// newly found a goes before it, and b at 3000 is out of reach.
TEST_F(RubberBand, SelectsWhatItMeetsInDocumentOrder) {
    CEmbObj* a = AddBox(CRect(0, 0, 100, 100));
    CEmbObj* b = AddBox(CRect(3000, 3000, 3100, 3100));
    CEmbObj* c = AddBox(CRect(200, 200, 300, 300));
    view->AddToSelection(c, FALSE);
    view->SelectObjectsInRect(Band(CRect(-50, -50, 400, 400)));
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{a, c}));
    (void)b;
}

// The band meets a alone. Its outermost group holds c and the inner group {a, b}, so all three are
// selected although b and c lie outside the band, and no group is left half selected.
TEST_F(RubberBand, AGroupedObjectBringsItsOutermostGroup) {
    CEmbObj* a = AddBox(CRect(0, 0, 100, 100));
    CEmbObj* b = AddBox(CRect(3000, 3000, 3100, 3100));
    CEmbObj* c = AddBox(CRect(4000, 0, 4100, 100));
    CGroupObject* inner = Group({a, b});
    CGroupObject* outer = Group({c}, {inner});
    view->SelectObjectsInRect(Band(CRect(-50, -50, 150, 150)));
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{a, b, c}));
    EXPECT_TRUE(view->m_SelectGroupList.Find(outer));
    EXPECT_FALSE(view->SelectionSplitsGroup());
}

// The band reaches from -50 to 1000, so it meets both loose boxes, the group g and h1, but not h2.
// Which of them may join depends on the group of the first selected object.
TEST_F(RubberBand, WhileTheSelectionSplitsAGroupOnlyItsFirstObjectsGroupJoins) {
    CEmbObj* loose1 = AddBox(CRect(0, 0, 100, 100));
    CEmbObj* g1 = AddBox(CRect(200, 0, 300, 100));
    CEmbObj* g2 = AddBox(CRect(400, 0, 500, 100));
    CEmbObj* loose2 = AddBox(CRect(600, 0, 700, 100));
    CEmbObj* h1 = AddBox(CRect(800, 0, 900, 100));
    CEmbObj* h2 = AddBox(CRect(5000, 5000, 5100, 5100));
    Group({g1, g2});
    Group({h1, h2});
    const CRect everything = Band(CRect(-50, -50, 1000, 150));

    // The first selected object is grouped: only its group's members qualify.
    view->AddToSelection(g1, FALSE);
    // Guards the setup: if g1 alone did not count as splitting its group, the restriction under
    // test would not apply.
    ASSERT_TRUE(view->SelectionSplitsGroup());
    view->SelectObjectsInRect(everything);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{g1, g2}));

    // The first selected object is in no group while another splits one: only objects in no
    // group qualify, and nothing dereferences the missing group.
    view->ClearSelection();
    view->AddToSelection(loose1, FALSE);
    view->AddToSelection(h1, FALSE);
    ASSERT_TRUE(view->SelectionSplitsGroup());
    // The selection starts as loose1, h1. Of the objects met, loose2 joins as it has no group,
    // while g1 and g2 are refused. h1 was selected before and stays, but h2 isn't brought in.
    view->SelectObjectsInRect(everything);
    EXPECT_EQ(Selected(), (std::vector<CEmbObj*>{loose1, loose2, h1}));
}

// ---- point selection ----

TEST_F(ViewSelection, PointsStayAscendingWithoutDuplicates) {
    CEmbObj* target = AddBox(CRect(0, 0, 50, 50));
    // Points belong to the edit target, so without one the call has to leave the array empty.
    view->SelectPoint(4, TRUE);
    EXPECT_EQ(view->m_SelectPointArray.GetSize(), 0) << "no target, no points";
    EXPECT_FALSE(view->IsPointSelected(4));

    view->AddToSelection(target, TRUE);
    view->m_nCurPoint = 7;
    // Six calls with one repeated index leave five points, stored as 0, 2, 5, 7, 9. The ascending
    // order is a rule that the lookup of a point and the merging of further ones can build on.
    for (int index : {5, 2, 9, 2, 0, 7})
        view->SelectPoint(index, FALSE);
    CDWordArray points;
    view->GetSelectedPoints(points);
    ASSERT_EQ(points.GetSize(), 5);
    const DWORD expected[] = {0, 2, 5, 7, 9};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(points[i], expected[i]);
    EXPECT_EQ(view->m_nCurPoint, 7) << "kept without bClearCurrent";

    struct Probe {
        int index;
        BOOL found;
        INT_PTR position;
    };
    // The position is the place in the sorted array and not the point's index: 5 is found at 2 and
    // 9 at 4. Both 1, which falls between two entries, and 10, beyond the last, give -1.
    for (const Probe p : {Probe{0, TRUE, 0}, Probe{5, TRUE, 2}, Probe{9, TRUE, 4}, Probe{1, FALSE, -1}, Probe{10, FALSE, -1}}) {
        INT_PTR position = -1;
        EXPECT_EQ(view->FindSelectedPoint(p.index, position), p.found) << p.index;
        EXPECT_EQ(position, p.position) << p.index;
    }

    CDWordArray more;
    more.Add(3);
    more.Add(9);
    // Merging 3 and 9 into the five points adds just one, as 9 is already there. Unlike the single
    // additions above, this call leaves no current point.
    view->SelectPoints(more, FALSE);
    EXPECT_EQ(view->m_SelectPointArray.GetSize(), 6);
    EXPECT_EQ(view->m_nCurPoint, -1);

    // Points are meaningless without their object, so clearing the selection empties the array and
    // drops the edit target too.
    view->ClearSelection();
    EXPECT_EQ(view->m_SelectPointArray.GetSize(), 0);
    EXPECT_EQ(view->m_pEditObj, nullptr);
}

// ---- invalidation ----

TEST_F(ViewSelection, OutsideModeZeroEveryInvalidationRepaintsTheWholeView) {
    CEmbObj* object = AddBox(CRect(0, 0, 100, 100));
    // A copy, because the conversion on the next line works in place and must not change the
    // object's own bounds.
    CRect device = *object->GetBoundRect();
    view->LogicalToDeviceRect(device);
    for (int mode : {0, 1, 2}) {
        view->m_nDisplayMode = mode;
        // Empties the pending repaint area left by the previous round, so that what is read
        // afterwards comes from this one invalidation.
        ForgetPaint();
        view->InvalidateObject(object);
        const CRect pending = PendingPaint();
        if (mode == 0) {
            CRect expected = device;
            // The object's rectangle grows by 10 pixels on each side for what is drawn around it.
            // The expected area is cut to the client area, as a window never has more than that to
            // repaint.
            expected.InflateRect(10, 10);
            EXPECT_EQ(pending, expected & Client());
        } else {
            EXPECT_EQ(pending, Client()) << mode;
        }
    }
    EXPECT_TRUE(frame.Called("RedrawReferenceDesign"));

    // Command 8205 rebuilds the picture and repaints everything, in any mode.
    view->m_nDisplayMode = 0;
    view->m_bRedraw = FALSE;
    ForgetPaint();
    // SendMessage returns after the command has been handled, so the flag and the repaint area can
    // be checked at once.
    view->SendMessage(WM_COMMAND, 8205, 0);
    EXPECT_TRUE(view->m_bRedraw);
    EXPECT_EQ(PendingPaint(), Client());
}

TEST_F(ViewSelection, SnappingWidensTheSelectionByHalfAGridInterval) {
    view->m_nDisplayMode = 0;
    // At this size a pixel stands for 10 design units, which gives the expected distances whole
    // numbers.
    ResizeClient(1200, 1200);
    CEmbObj* object = AddBox(CRect(900, 900, 1100, 1100));
    view->AddToSelection(object, FALSE);
    CRect plain;
    ASSERT_TRUE(view->GetSelectionDeviceRect(plain));
    ForgetPaint();
    view->InvalidateSelection(FALSE);
    // With snapping off the repainted area equals the selection's rectangle. This is the reference
    // that the widened area is measured against.
    EXPECT_EQ(PendingPaint(), plain);

    view->m_bSnapGrid = TRUE;
    view->m_nGridInterval = 400; // 200 units each side: 20 pixels at 1200 pixels for 12000
    ForgetPaint();
    view->InvalidateSelection(FALSE);
    CRect widened = plain;
    widened.InflateRect(20, 20);
    const CRect pending = PendingPaint();
    // One pixel of tolerance per side allows for rounding when design units are converted to
    // pixels.
    EXPECT_NEAR(pending.left, widened.left, 1);
    EXPECT_NEAR(pending.right, widened.right, 1);
    EXPECT_NEAR(pending.top, widened.top, 1);
    EXPECT_NEAR(pending.bottom, widened.bottom, 1);
}

TEST_F(ViewSelection, TheSelectionAreaCoversGroupsAndHandles) {
    view->m_nDisplayMode = 0;
    ResizeClient(1200, 1200);
    CEmbObj* a = AddBox(CRect(0, 0, 100, 100));
    CEmbObj* b = AddBox(CRect(1000, 1000, 1100, 1100));
    Group({a, b});
    CRect untouched(1, 2, 3, 4);
    // With nothing selected the method returns FALSE and leaves the caller's rectangle alone, so a
    // caller must look at the result before using it.
    EXPECT_FALSE(view->GetSelectionDeviceRect(untouched));
    EXPECT_EQ(untouched, CRect(1, 2, 3, 4));
    // Selects a alone and not its group. The area still has to cover b as well, since it takes in
    // the group that a selected object belongs to.
    view->AddToSelection(a, FALSE);
    CRect area;
    ASSERT_TRUE(view->GetSelectionDeviceRect(area));
    CRect group(0, 0, 1100, 1100);
    group.UnionRect(group, *a->GetBoundRect());
    group.UnionRect(group, *b->GetBoundRect());
    view->LogicalToDeviceRect(group);
    const CSize margin = view->GetHandleMargin();
    EXPECT_EQ(margin, CSize(4, 4)) << "4 pixels are 40 design units at the widest zoom";
    // The handle margin of 4 pixels plus a fixed 20 makes 24 pixels on each side of the group's
    // rectangle.
    group.InflateRect(margin.cx + 20, margin.cy + 20);
    EXPECT_EQ(area, group);
}

TEST_F(ViewSelection, TheHandleMarginIsAtLeastFiveDesignUnits) {
    ResizeClient(1200, 1200);
    struct Case {
        int extent;
        CSize margin;
    };
    // 12000 units: 4 pixels are 40 units; 600: 2 units, raised to 5 = 10 pixels; 120: 50 pixels.
    for (const Case c : {Case{12000, CSize(4, 4)}, Case{600, CSize(10, 10)}, Case{120, CSize(50, 50)}}) {
        // Changes the zoom by setting the visible extent directly. At 1200 pixels the two rules
        // meet at an extent of 1500, where 4 pixels are exactly 5 units; further in, the 5 units
        // decide.
        view->m_sizeViewExt = CSize(c.extent, c.extent);
        EXPECT_EQ(view->GetHandleMargin(), c.margin) << c.extent;
    }
}

TEST_F(ViewSelection, EditedPointsRepaintTheirMarkers) {
    view->m_nDisplayMode = 0;
    CPoints points;
    points.Add(CPoint(0, 0));
    points.Add(CPoint(1000, 0));
    points.Add(CPoint(1000, 1000));
    CEmbLine* line = Add(std::make_unique<CEmbLine>(Services(), CRect(0, 0, 1000, 1000), points, TRUE));
    // The area a point's marker needs: 10 pixels to each side of its place on the screen, whatever
    // the zoom. The position is asked from the line each time rather than copied from the list
    // above.
    const auto square = [&](int index) {
        CPoint point;
        line->GetPointPos(index, point);
        view->LogicalToDevicePoint(point);
        return CRect(point.x - 10, point.y - 10, point.x + 10, point.y + 10);
    };
    ForgetPaint();
    view->InvalidatePoint(1);
    EXPECT_TRUE(PendingPaint().IsRectEmpty()) << "no target";

    view->AddToSelection(line, TRUE);
    // The line has points 0 to 2, so 3 is the first index past the end. It must be ignored rather
    // than looked up.
    view->InvalidatePoint(3);
    EXPECT_TRUE(PendingPaint().IsRectEmpty()) << "beyond the points";
    view->InvalidatePoint(1);
    EXPECT_EQ(PendingPaint(), square(1));

    ForgetPaint();
    view->SelectPoint(0, TRUE);
    view->SelectPoint(2, TRUE);
    view->InvalidateEditedPoints(TRUE);
    // The pending area is read as one enclosing rectangle, so the two separate markers are
    // expected as their union, cut to the client area.
    CRect both = square(0);
    both.UnionRect(both, square(2));
    EXPECT_EQ(PendingPaint(), both & Client());
}

TEST_F(ViewSelection, TheSewingOrderWindowsSelection) {
    CEmbObj* a = AddBox(CRect(0, 0, 50, 50));
    CEmbObj* b = AddBox(CRect(100, 0, 150, 50));
    // The entry names part 1 of a, but the question below is about the object, so any listed part
    // of it is enough.
    frame.sewingOrderSelection.AddTail(CSewOrderElement(a, 1));
    EXPECT_FALSE(view->IsInSewingOrderSelection(a)) << "no window";
    view->ClearSewingOrderSelection();
    EXPECT_FALSE(frame.Called("DeselectSewingOrderFrames notify"));

    frame.hasSewingOrderWindow = TRUE;
    EXPECT_TRUE(view->IsInSewingOrderSelection(a));
    EXPECT_FALSE(view->IsInSewingOrderSelection(b));
    // Clearing the frames also has to stop a running highlight, or the timer would go on for a
    // selection that no longer exists.
    view->m_bHighlightTimer = TRUE;
    view->ClearSewingOrderSelection();
    EXPECT_TRUE(frame.Called("DeselectSewingOrderFrames notify"));
    EXPECT_FALSE(view->m_bHighlightTimer);

    view->m_HighlightList.AddTail(a);
    view->m_bUseFilmOrder = FALSE;
    frame.Forget();
    view->UpdateSewingOrderWindow(TRUE, 0);
    // Compares the full list of calls, so the order counts too: the window is rebuilt first, then
    // the reference design is redrawn, and nothing else happens.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"RebuildSewingOrderWindow keep", "RedrawReferenceDesign"}));
    EXPECT_TRUE(view->m_HighlightList.IsEmpty());
    EXPECT_TRUE(view->m_bUseFilmOrder);
    // The list in the frame refers to an object of this test, so it is emptied before the design
    // goes away.
    frame.sewingOrderSelection.RemoveAll();
}

// ---- stamp edits ----

class StampEdits : public SelectionFixture {
protected:
    CEmbObj* region = nullptr;
    // Brings each test to the same start: one stamp of 200 by 100 at the centre (500, 500), chosen
    // as the current one, with one undo step from placing it. The modified flag is cleared last,
    // so a test sees only its own changes.
    void SetUp() override {
        SelectionFixture::SetUp();
        region = Add(std::make_unique<CEmbRect>(Services(), CRect(0, 0, 1000, 1000), FALSE));
        view->AddToSelection(region, FALSE);
        CStampInfo stamp;
        stamp.m_nCenterX = 500;
        stamp.m_nCenterY = 500;
        stamp.m_nWidth = 200;
        stamp.m_nHeight = 100;
        view->SetStampOnSelection(stamp);
        // Takes the stamp back from the region instead of using the local one, so the view's copy
        // matches what the object really stores.
        view->SetCurrentStamp(region->GetStamp(0), 0);
        doc->SetModifiedFlag(FALSE);
    }
};

TEST_F(StampEdits, PlacingAStampIsOneStep) {
    EXPECT_EQ(region->GetStampCount(), 1);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 1);
}

// Passing the current stamp unchanged must not add a step, or Undo would seem to do nothing. The
// count stays at the 1 from placing the stamp and rises to 2 with the real change.
TEST_F(StampEdits, AChangeToNothingLeavesNoStepAndTheDesignUnmodified) {
    view->ChangeCurrentStamp(view->m_CurStamp);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 1);
    EXPECT_FALSE(doc->IsModified());

    CStampInfo wanted = view->m_CurStamp;
    wanted.m_nWidth = 260;
    wanted.m_nAngle = 30;
    view->ChangeCurrentStamp(wanted);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 2);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(region->GetStamp(0).m_nWidth, 260);
    EXPECT_EQ(view->m_CurStamp.m_nAngle, 30);
}

// FALSE opens a new step and TRUE adds to the last one, as a held arrow key needs. Three moves
// make one step besides the placing, so the count is 2. The centre goes from (500, 500) to (510,
// 495), and a single Undo takes it all back, not just the last move.
TEST_F(StampEdits, MergedMovesAreUndoneAtOnce) {
    view->MoveCurrentStamp(5, 0, FALSE);
    view->MoveCurrentStamp(5, 0, TRUE);
    view->MoveCurrentStamp(0, -5, TRUE);
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 2);
    EXPECT_EQ(region->GetStamp(0).m_nCenterX, 510);
    EXPECT_EQ(region->GetStamp(0).m_nCenterY, 495);
    EXPECT_EQ(view->m_CurStamp.m_nCenterX, 510);
    doc->m_UndoManager.Undo(view->m_SelectList, view->m_SelectGroupList, *doc);
    EXPECT_EQ(region->GetStamp(0).m_nCenterX, 500);
    EXPECT_EQ(region->GetStamp(0).m_nCenterY, 500);
}

// The index goes back to -1 so that later commands don't reach for a stamp that is gone. The
// deletion is a step of its own, the second after the placing, and the dialog is told to refresh.
TEST_F(StampEdits, DeletingTheCurrentStampForgetsIt) {
    view->DeleteCurrentStamp();
    EXPECT_EQ(region->GetStampCount(), 0);
    EXPECT_EQ(view->m_nCurStamp, -1);
    EXPECT_TRUE(frame.Called("RefreshStampDialog"));
    EXPECT_EQ(doc->m_UndoManager.GetUndoCount(), 2);
}

} // namespace
