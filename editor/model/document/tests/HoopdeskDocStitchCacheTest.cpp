// The stitch caches, the hoop-part split through the view's clip with its temporary object, the
// hoopings of a multi-position hoop and what printing reads.
#include "StitchDataSupport.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using namespace stitchdata;

struct Caches : StitchDocFixture {
    // The document's lists as they stand: every object, and every element with its flag.
    struct Snapshot {
        // Holds pointers, so two snapshots are equal only if the same objects stand in the same
        // order. A change inside an object does not show.
        std::vector<CObject*> objects;
        std::vector<std::pair<CEmbObj*, int>> elements;
        std::vector<int> cuts;
        bool operator==(const Snapshot& o) const {
            return objects == o.objects && elements == o.elements && cuts == o.cuts;
        }
    };
    Snapshot Take() {
        Snapshot s;
        // GetNext returns the current entry and moves the position on; the position becomes null
        // after the last one.
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
            s.objects.push_back(doc.m_ObjList.GetNext(pos));
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
            s.elements.push_back({e.m_pObject, e.m_nPart});
            s.cuts.push_back(e.m_bThreadCut);
        }
        return s;
    }
    // Each flag is 0 or 1, so 3 means that all three caches are stale.
    int StaleFlags() const { return doc.m_bRebuildDisplay + doc.m_bRebuildHoop + doc.m_bRebuildSelection; }
    static CSew Stitches(UINT color, std::vector<CPoint> points) {
        return SewOf({{SewSegStitch, color, points}});
    }
};

TEST_F(Caches, DisplayCacheIsKeptUntilInvalidated) {
    CStubPart& a = AddStub();
    a.SetPart(0, Stitches(20, Line(0, 200, 0)));
    Order(a, 0);
    ASSERT_TRUE(doc.BuildDisplayStitchData());
    EXPECT_EQ(doc.m_bRebuildDisplay, 0);
    const long count = doc.m_DisplaySewArray[0].GetStitchCount();
    // Changes the stub without telling the document, so the next build must still deliver the old
    // count.
    a.SetPart(0, Stitches(20, Line(0, 400, 0)));
    ASSERT_TRUE(doc.BuildDisplayStitchData());
    EXPECT_EQ(doc.m_DisplaySewArray[0].GetStitchCount(), count) << "a valid cache is not rebuilt";
    // Set to a real part first, so that the -1 expected below can only come from the invalidation.
    doc.m_nCurrentPart = 0;
    doc.InvalidateStitchData();
    EXPECT_EQ(StaleFlags(), 3);
    EXPECT_EQ(doc.m_nCurrentPart, -1);
    EXPECT_EQ(doc.m_DisplaySewArray.GetSize(), 0);
    ASSERT_TRUE(doc.BuildDisplayStitchData());
    // The row is now 200 units longer, which at 20 units a stitch makes 10 more.
    EXPECT_EQ(doc.m_DisplaySewArray[0].GetStitchCount(), count + 10);
}

TEST_F(Caches, DesignWithoutStitchesLeavesNoValidCache) {
    CStubPart& a = AddStub();
    a.SetPart(0, Stitches(20, Line(0, 200, 0)));
    // The part has stitch data but is marked as not sewn, so the design as a whole yields no
    // stitches.
    a.m_Sewn[0] = FALSE;
    Order(a, 0);
    EXPECT_FALSE(doc.BuildDisplayStitchData());
    EXPECT_FALSE(doc.BuildHoopStitchData(nullptr));
    EXPECT_EQ(StaleFlags(), 3);
    EXPECT_EQ(doc.m_DisplaySewArray.GetSize() + doc.m_HoopSewArray.GetSize(), 0);
}

TEST_F(Caches, EmptySelectionFailsAndLeavesEveryCacheStale) {
    CStubPart& a = AddStub();
    a.SetPart(0, Stitches(20, Line(0, 200, 0)));
    Order(a, 0);
    // Both caches are made valid first. The failing selection build must then empty these two as
    // well, not just its own.
    ASSERT_TRUE(doc.BuildDisplayStitchData());
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    EXPECT_FALSE(doc.BuildOrderStitchData());
    EXPECT_EQ(StaleFlags(), 3);
    EXPECT_EQ(doc.m_DisplaySewArray.GetSize() + doc.m_HoopSewArray.GetSize(), 0);

    // The selection print preview keeps counts when the view's own is empty; a selection
    // change empties only the selection cache.
    host.m_PreviewSelection.AddTail(&a);
    // The failure above has emptied the display cache, so it is built again. Only then can the
    // last check show that a selection change leaves it valid.
    ASSERT_TRUE(doc.BuildDisplayStitchData());
    ASSERT_TRUE(doc.BuildOrderStitchData());
    EXPECT_EQ(doc.m_SelectionSewArray.GetSize(), 1);
    doc.InvalidateOrderStitchData();
    EXPECT_EQ(doc.m_bRebuildSelection, 1);
    EXPECT_EQ(doc.m_SelectionSewArray.GetSize(), 0);
    EXPECT_EQ(doc.m_bRebuildDisplay, 0);
}

TEST_F(Caches, SelectionKeepsTheCutFlagsAndTheSewingOrder) {
    CStubPart& a = AddStub();
    CStubPart& b = AddStub();
    CStubPart& c = AddStub();
    a.SetPart(0, Stitches(20, Line(0, 100, 0)));
    b.SetPart(0, Stitches(20, Line(1000, 1100, 0)));
    c.SetPart(0, Stitches(20, Line(2000, 2100, 0)));
    Order(a, 0);
    Order(b, 0);
    Order(c, 0);
    // Selected in the reverse of the sewing order, and without b, whose stitches lie between the
    // other two at 1000 to 1100.
    host.m_Selection.AddTail(&c);
    host.m_Selection.AddTail(&a);
    ASSERT_TRUE(doc.BuildOrderStitchData());
    const CSew& selected = doc.m_SelectionSewArray[0];
    EXPECT_LT(selected.GetStartPoint().x, 100) << "a is sewn first, as in the sewing order";
    EXPECT_GE(selected.GetEndPoint().x, 2000);
    EXPECT_EQ(a.m_Sews[0].GetAt(0).GetCut(), 1) << "no decision was taken";
    // Neither a stitch of b nor any point in the gap between a and c may turn up in the result.
    for (const CPoint& p : AllPoints(selected))
        EXPECT_TRUE(p.x < 1000 || p.x >= 2000) << p.x;
}

TEST_F(Caches, DesignStitchRectCoversTheStitches) {
    // An empty design gives a zero rectangle rather than a failure.
    EXPECT_EQ(doc.GetDesignStitchRect(), CRect(0, 0, 0, 0));
    CStubPart& a = AddStub();
    a.SetPart(0, Stitches(20, Line(100, 500, 300)));
    Order(a, 0);
    const CRect rect = doc.GetDesignStitchRect();
    // The edges are compared with inequalities because fasten stitches may reach a little beyond
    // the row. The row is 400 wide, so the limit of 420 leaves them less than 20 units in all.
    EXPECT_LE(rect.left, 100);
    EXPECT_GE(rect.right, 500);
    EXPECT_LE(rect.top, 300);
    EXPECT_GE(rect.bottom, 300);
    EXPECT_LT(rect.Width(), 420) << "fasten stitches stay close to the part";
}

// A custom page of 200 x 200 mm on hoop 0 with a 10 mm overlap: 3 x 3 tiles of 90 mm, 80 mm apart.
struct CustomParts : Caches {
    CustomParts() { CustomPage(200, 200); }
};

TEST_F(CustomParts, DesignInOneTileGivesOnePart) {
    // All points lie below 800, where the next tiles begin, so no other tile shares them.
    const CSew design = Stitches(20, {{200, 200}, {400, 300}, {600, 600}});
    AddStitchData(design);
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    ASSERT_EQ(doc.m_HoopSewArray.GetSize(), 1);
    ASSERT_EQ(doc.m_PartTileIndexes.GetSize(), 1);
    EXPECT_EQ(doc.m_PartTileIndexes[0], 0);
    EXPECT_EQ(AllPoints(doc.m_HoopSewArray[0]), AllPoints(design))
        << "a part without neighbours has no marks";
    // The clip runs once for each of the nine tiles, even though only one of them holds stitches.
    ASSERT_EQ(host.m_Clips.size(), 9u);
    // The overlap is 100 units, so the allowance is 100 / 2 - 5 = 45.
    EXPECT_EQ(host.m_Clips[0].allowance, 45) << "half the overlap less 0.5 mm";
    EXPECT_EQ(doc.GetPartTileIndex(0), 0);
    // An index past the last part gives -1.
    EXPECT_EQ(doc.GetPartTileIndex(1), -1);
}

TEST_F(CustomParts, TilesWithFewerThanTwoStitchesAreDropped) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));                        // tile 0: many stitches
    AddStitchData(Stitches(21, {{1200, 1200}, {1240, 1200}}));               // tile 4: one stitch
    AddStitchData(Stitches(22, {{1800, 1800}, {1840, 1800}, {1880, 1800}})); // tile 8: two
    // Tiles start every 800 units and are 900 wide. Tile 4 covers 800 to 1700 both ways and takes
    // the points at 1200; those from 1800 on lie beyond its edge plus the allowance and fall to
    // tile 8.
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    ASSERT_EQ(doc.m_PartTileIndexes.GetSize(), 2);
    EXPECT_EQ(doc.m_PartTileIndexes[0], 0);
    EXPECT_EQ(doc.m_PartTileIndexes[1], 8);
    ASSERT_EQ(doc.m_HoopSewArray.GetSize(), 2);
    EXPECT_EQ(doc.m_HoopSewArray[1].GetStitchCount(), 2);
    // Parts are numbered without the dropped tiles, so the second part belongs to tile 8. The
    // stored tile indexes lead back from part to tile.
    EXPECT_EQ(doc.GetPartTileIndex(1), 8);
}

TEST_F(CustomParts, NeighbouringPartsGetTheirMarks) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));   // tile 0
    // Starts at 1000, beyond tile 0's edge at 900 plus the allowance of 45, so neither part takes
    // stitches of the other.
    AddStitchData(Stitches(21, Line(1000, 1400, 300))); // tile 1, to its right
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    ASSERT_EQ(doc.m_HoopSewArray.GetSize(), 2);
    const CSew& left = doc.m_HoopSewArray[0];
    const CSew& right = doc.m_HoopSewArray[1];
    EXPECT_EQ(left.GetAt(left.GetSize() - 1).GetColor(), 104u) << "the right-edge line after the left part";
    EXPECT_EQ(right.GetAt(0).GetColor(), 104u) << "the left-edge line before the right part";
}

TEST_F(CustomParts, ProgressOfTheSplit) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    EXPECT_EQ(host.m_ProgressKinds, std::vector<int>{7});
    // Message 5122 carries the total of nine tiles, 5123 counts from 0 to 9, and 5124 closes the
    // progress.
    std::vector<CRecordingDocServices::Progress> expected{{5121, 0, 0}, {5122, 0, 9}, {5123, 0, 0}};
    for (int i = 1; i <= 9; ++i)
        expected.push_back({5123, i, 0});
    expected.push_back({5124, 0, 0});
    EXPECT_EQ(host.m_Progress, expected);
    // One object of the design plus the temporary one makes two. The count afterwards is back to
    // one.
    EXPECT_EQ(host.m_Clips[0].objectsInDesign, 2) << "the temporary object takes part while clipped";
    EXPECT_EQ(doc.m_ObjList.GetCount(), 1);
}

// The fault this guards against: an exception while a part is clipped left the temporary object
// in the design. Now the lists come back as they were, the object is deleted and the progress
// ends.
TEST_F(CustomParts, ClipThatThrowsLeavesTheDesignAsItWas) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));
    AddStitchData(Stitches(21, Line(1000, 1400, 300)));
    CStubPart& stub = AddStub();
    stub.SetPart(1, Stitches(22, Line(300, 600, 600)));
    Order(stub, 1, 0);
    // Taken after the last object is added and before the split, so any entry left behind or moved
    // shows up as a difference.
    const Snapshot before = Take();
    int calls = 0;
    // Throws on the second call, so one tile has already been clipped normally when the split is
    // broken off.
    host.m_Clip = [&](CEmbOne* object, const CRect& rect, int allowance, CSew* out) {
        if (++calls == 2)
            throw std::runtime_error("the clip failed");
        return KeepPointsInside(object, rect, allowance, out);
    };
    EXPECT_THROW(doc.BuildHoopStitchData(nullptr), std::runtime_error);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(host.m_Clips.size(), 2u);
    // Three objects of the design plus the temporary one: it was in the list at the moment of the
    // throw, so its removal has really been put to the test.
    EXPECT_EQ(host.m_Clips[1].objectsInDesign, 4);
    ASSERT_FALSE(host.m_Progress.empty());
    // The closing message is sent even though the exception leaves the build, and the hoop cache
    // stays stale.
    EXPECT_EQ(host.m_Progress.back().message, 5124u);
    EXPECT_EQ(doc.m_bRebuildHoop, 1);
}

TEST_F(CustomParts, PartOffThePageIsNamed) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));
    // Runs from 1800 to 2300, past the 2000 units of the page's width.
    CEmbOne& off = AddStitchData(Stitches(21, Line(1800, 2300, 300)));
    CEmbObj* outside = nullptr;
    EXPECT_FALSE(doc.BuildHoopStitchData(&outside));
    EXPECT_EQ(outside, &off);
    EXPECT_EQ(StaleFlags(), 3);
    // The position is checked before the split starts, so no tile is clipped when an object is off
    // the page.
    EXPECT_TRUE(host.m_Clips.empty());
}

TEST_F(CustomParts, WithoutAClipEveryTileIsDroppedAndTheCacheFails) {
    AddStitchData(Stitches(20, Line(100, 500, 300)));
    host.m_Clip = [](CEmbOne*, const CRect&, int, CSew*) { return FALSE; };
    // Starts with a pointer that is not null, so the check below proves that the build clears it.
    // This failure has no object to name.
    CEmbObj* outside = &*objects.front();
    EXPECT_FALSE(doc.BuildHoopStitchData(&outside));
    EXPECT_EQ(outside, nullptr);
    EXPECT_EQ(StaleFlags(), 3);
}

TEST_F(Caches, SecondPositionOfHoop19PrintsTurnedAboutItsCentre) {
    Hoop(19);
    AddStitchData(Stitches(20, Line(0, 400, 0)));
    AddStitchData(Stitches(21, {{500, 2000}, {600, 2000}, {700, 2100}}));
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    ASSERT_EQ(doc.m_HoopSewArray.GetSize(), 2);
    EXPECT_EQ(host.m_Clips[0].allowance, 145);
    // The current part decides what is printed: 0 or 1 picks that part, and -1, further down,
    // takes all of them.
    doc.m_nCurrentPart = 1;
    CSew printed;
    doc.GetPrintStitches(&printed);
    const std::vector<CPoint> source = AllPoints(doc.m_HoopSewArray[1]);
    const std::vector<CPoint> turned = AllPoints(printed);
    ASSERT_EQ(turned.size(), source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // A half turn about (1000, 1800) maps x to 2000 - x and y to 3600 - y, so (500, 2000)
        // lands on (1500, 1600). One unit of difference is allowed for rounding.
        EXPECT_LE(std::abs(turned[i].x - (2000 - source[i].x)), 1) << i;
        EXPECT_LE(std::abs(turned[i].y - (3600 - source[i].y)), 1) << i;
    }
    doc.m_nCurrentPart = 0;
    CSew first;
    doc.GetPrintStitches(&first);
    EXPECT_EQ(AllPoints(first), AllPoints(doc.m_HoopSewArray[0])) << "the first position as it is";
    doc.m_nCurrentPart = -1;
    CSew all;
    doc.GetPrintStitches(&all);
    EXPECT_EQ(all.GetStitchCount(),
              doc.m_HoopSewArray[0].GetStitchCount() + doc.m_HoopSewArray[1].GetStitchCount());
}

// Hoop 12: a 100 x 172 mm hoop sewn in three 100 x 100 mm positions.
TEST_F(Caches, MultiPositionHoopSplitsIntoHoopings) {
    Hoop(12);
    CRect first, second, third;
    ASSERT_TRUE(doc.m_WrkSheet.GetHoopPositionRects(&first, &second, &third));
    CStubPart& top = AddStub();
    CStubPart& bottom = AddStub();
    // Each row is set 100 units in from the outer corner of its position, one in the first and one
    // in the third, so that the middle position is not needed.
    top.SetPart(0, Stitches(20, Line(first.left + 100, first.left + 300, first.top + 100)));
    bottom.SetPart(0, Stitches(20, Line(third.left + 100, third.left + 300, third.bottom - 100)));
    Order(top, 0);
    Order(bottom, 0);
    ASSERT_TRUE(doc.BuildHoopStitchData(nullptr));
    // Only positions that are used get an entry. The lists run in parallel with the positions, so
    // index 1 means the third position here, not the second.
    ASSERT_EQ(doc.m_HoopingPositions.GetSize(), 2);
    EXPECT_EQ(doc.m_HoopingPositions[0], AreaFirst);
    EXPECT_EQ(doc.m_HoopingPositions[1], AreaThird);
    ASSERT_EQ(doc.m_HoopingLists.GetSize(), 2);
    EXPECT_EQ(doc.m_HoopingLists[1].GetHead().m_pObject, &bottom);
    EXPECT_EQ(doc.m_HoopSewArray.GetSize(), 2);
    EXPECT_EQ(doc.GetPartPosition(1), int(AreaThird));

    CStubPart& off = AddStub();
    // Reaches from the corner of the first position to the opposite corner of the third, so no
    // single position can hold it.
    off.SetPart(0, Stitches(20, {{first.left + 10, first.top + 10}, {third.right - 10, third.bottom - 10}}));
    Order(off, 0);
    // The hoop cache is still valid from the build above. Without this call the new object would
    // not be looked at.
    doc.InvalidateStitchData();
    CEmbObj* outside = nullptr;
    EXPECT_FALSE(doc.BuildHoopStitchData(&outside));
    EXPECT_EQ(outside, &off);
    EXPECT_EQ(StaleFlags(), 3);
    // The lists of the earlier successful build must not survive the failed one.
    EXPECT_EQ(doc.m_HoopingLists.GetSize(), 0);
}

} // namespace
