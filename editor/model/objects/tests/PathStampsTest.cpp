/*
 * Checks the stamp list of an embroidery path: where inserts, deletes and sets land, which indexes
 * are refused, which stamp a point hits and which regions accept stamps. The table-driven tests
 * build a fresh shape for each row, so no row sees the changes of another. Widths serve as names
 * for the stamps, which lets a whole list be compared as a few numbers. The list test also ties
 * the result to the stitches: an accepted change drops those of the region and its underlay, a
 * refused one leaves them valid.
 */
#include "ObjectsSupport.h"

#include <functional>

namespace {

class PathStampsTest : public HostTest {
protected:
    // A closed fill with stamps whose widths are the given numbers, and valid stitches.
    CTestShape WithStamps(std::initializer_list<int> widths) {
        CTestShape shape = Square(design, 1000);
        shape.SetRegionSew(TRUE, TRUE);
        shape.SetLineSew(TRUE, TRUE);
        for (int w : widths)
            shape.InsertStamp(Stamp(100, 100, w, 10), -1);
        // The stitches come after the inserts because an insert drops the region and underlay
        // stitches. Built earlier, they would be invalid from the start, and the rows for refused
        // calls would fail.
        shape.GetLineStitches(0);
        shape.GetRegionStitches(0);
        shape.MakeRegionUnderlay(0);
        return shape;
    }

    static std::vector<int> Widths(CEmbPath& shape) {
        std::vector<int> out;
        for (int i = 0; i < shape.GetStampCount(); ++i)
            out.push_back(shape.GetStamp(i).m_nWidth);
        return out;
    }
};

struct ListCase {
    const char* name;
    std::function<void(CEmbPath&)> change;
    std::vector<int> widths;
    bool changed;
};

TEST_F(PathStampsTest, ListOperationsAndTheirIndexes) {
    const ListCase cases[] = {
        {"insert first", [](CEmbPath& s) { s.InsertStamp(Stamp(0, 0, 9, 1), 0); }, {9, 1, 2}, true},
        {"insert at the count", [](CEmbPath& s) { s.InsertStamp(Stamp(0, 0, 9, 1), 2); }, {1, 2, 9}, true},
        {"insert with -1", [](CEmbPath& s) { s.InsertStamp(Stamp(0, 0, 9, 1), -1); }, {1, 2, 9}, true},
        {"insert past the count", [](CEmbPath& s) { s.InsertStamp(Stamp(0, 0, 9, 1), 3); }, {1, 2}, false},
        {"insert below -1", [](CEmbPath& s) { s.InsertStamp(Stamp(0, 0, 9, 1), -2); }, {1, 2}, false},
        {"delete the last with -1", [](CEmbPath& s) { s.DeleteStamp(-1); }, {1}, true},
        {"delete the first", [](CEmbPath& s) { s.DeleteStamp(0); }, {2}, true},
        {"delete past the end", [](CEmbPath& s) { s.DeleteStamp(2); }, {1, 2}, false},
        {"set", [](CEmbPath& s) { s.SetStamp(Stamp(0, 0, 9, 1), 1); }, {1, 9}, true},
        {"set with -1 is refused", [](CEmbPath& s) { s.SetStamp(Stamp(0, 0, 9, 1), -1); }, {1, 2}, false},
        {"set past the end", [](CEmbPath& s) { s.SetStamp(Stamp(0, 0, 9, 1), 2); }, {1, 2}, false},
    };
    for (const ListCase& c : cases) {
        CTestShape shape = WithStamps({1, 2});
        c.change(shape);
        EXPECT_EQ(Widths(shape), c.widths) << c.name;
        // A refused call has to leave the stitches as well as the list alone. Inserting at 3 into
        // two stamps keeps {1, 2} and the valid stitches, while inserting at 2 appends and drops
        // them.
        EXPECT_EQ(shape.IsRegionStitchesValid(), !c.changed) << c.name;
        EXPECT_EQ(shape.IsUnderStitchesValid(), !c.changed) << c.name;
        EXPECT_TRUE(shape.IsLineStitchesValid()) << c.name; // the line keeps its stitches
    }
}

TEST_F(PathStampsTest, GettingAStamp) {
    CTestShape shape = WithStamps({1, 2, 3});
    EXPECT_EQ(shape.GetStamp(-1).m_nWidth, 3);
    EXPECT_EQ(shape.GetStamp(0).m_nWidth, 1);
    // An index outside the list gives a stamp of width 0 instead of failing, so width 0 is how a
    // caller tells that there was none. Of the negative indexes tried, -1 means the last stamp and
    // -2 is out of range.
    EXPECT_EQ(shape.GetStamp(3).m_nWidth, 0);
    EXPECT_EQ(shape.GetStamp(-2).m_nWidth, 0);
    shape.DeleteStamp(-1);
    shape.DeleteStamp(-1);
    shape.DeleteStamp(-1);
    shape.DeleteStamp(-1); // on an empty list: nothing
    EXPECT_EQ(shape.GetStampCount(), 0);
    EXPECT_EQ(shape.GetStamp(-1).m_nWidth, 0);
}

TEST_F(PathStampsTest, TheStampDrawnLastIsHitFirst) {
    CTestShape shape = Square(design, 1000);
    shape.InsertStamp(Stamp(100, 100, 100, 100), -1);
    shape.InsertStamp(Stamp(150, 100, 100, 100), -1);
    shape.InsertStamp(Stamp(500, 500, 10, 10, 45), -1);
    // 99 is neither a place in the list nor the -1 of a miss, so the checks below pass only if the
    // call writes the index.
    int index = 99;
    // The first stamp spans x from 50 to 150 and the second from 100 to 200. Both contain 120, and
    // the later one wins; 60 lies in the first alone.
    EXPECT_EQ(shape.HitTestStamp(CPoint(120, 100), &index).m_nCenterX, 150);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(shape.HitTestStamp(CPoint(60, 100), &index).m_nCenterX, 100);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(shape.HitTestStamp(CPoint(300, 300), &index).m_nWidth, 0);
    EXPECT_EQ(index, -1);
}

struct KindCase {
    BOOL open, regionSew;
    RegionSewKind kind;
    BOOL can;
};

TEST_F(PathStampsTest, OnlyClosedSatinFillAndProgrammableRegionsTakeStamps) {
    const KindCase cases[] = {
        {FALSE, TRUE, REGION_SATIN, TRUE},  {FALSE, TRUE, REGION_FILL, TRUE},   {FALSE, TRUE, REGION_PROG, TRUE},
        {FALSE, TRUE, REGION_MOTIF, FALSE}, {FALSE, FALSE, REGION_FILL, FALSE}, {TRUE, TRUE, REGION_FILL, FALSE},
    };
    for (const KindCase& c : cases) {
        CTestShape shape = Square(design, 100, c.open);
        shape.SetRegionSew(c.regionSew, TRUE);
        shape.SetRegionKind(c.kind);
        shape.InsertStamp(Stamp(50, 50, 10, 10), -1);
        EXPECT_EQ(shape.CanHaveStamps(), c.can) << c.kind;
        EXPECT_EQ(shape.GetStampCount(), 1); // the list does not ask
    }
}

} // namespace
