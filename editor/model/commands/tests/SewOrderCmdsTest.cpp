// Entry and exit positions, their optimisation, the sewing order, part colours, trim flags and
// the region base point, through the store.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/SewOrderCmds.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cmdtest;

namespace {

std::pair<int, float> LineEntry(const CEmbPath& path) {
    std::pair<int, float> p;
    path.GetLineEntryPos(p.first, p.second);
    return p;
}
std::pair<int, float> LineExit(const CEmbPath& path) {
    std::pair<int, float> p;
    path.GetLineExitPos(p.first, p.second);
    return p;
}
std::pair<int, float> RegionExit(const CEmbPath& path) {
    std::pair<int, float> p;
    path.GetRegionExitPos(p.first, p.second);
    return p;
}
std::pair<int, float> RegionEntry(const CEmbPath& path) {
    std::pair<int, float> p;
    path.GetRegionEntryPos(p.first, p.second);
    return p;
}

double Distance(CPoint a, CPoint b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

} // namespace

TEST(SewOrderCmdsTest, APositionSwapsAndAKindOutsideTheFourIsRefused) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    EXPECT_THROW(CPathEntryExitPositonCmd(rect, 4, 1, 0.5f), CInvalidArgException);
    EXPECT_THROW(CPathEntryExitPositonCmd(rect, -1, 1, 0.5f), CInvalidArgException);
    const auto before = RegionEntry(*rect);
    Design::Edit edit(design);
    edit.Run(new CPathEntryExitPositonCmd(rect, 2, 3, 0.25f));
    edit.Push();
    EXPECT_EQ(RegionEntry(*rect), std::make_pair(3, 0.25f));
    design.Undo();
    EXPECT_EQ(RegionEntry(*rect), before);
    design.Redo();
    EXPECT_EQ(RegionEntry(*rect), std::make_pair(3, 0.25f));
}

// The region and then the line of one path: the line starts where the region ended.
TEST(SewOrderCmdsTest, TheLineOfAPathStartsWhereItsRegionEnded) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    rect->SetRegionExitPos(2, 0.5f);
    const auto lineEntry = LineEntry(*rect);
    Design::Edit edit(design);
    edit.Run(new COptimizeEntryExitPointCmd(rect, 0, rect, 1));
    edit.Push();
    EXPECT_EQ(LineEntry(*rect), std::make_pair(2, 0.5f));
    EXPECT_EQ(RegionExit(*rect), std::make_pair(2, 0.5f));
    design.Undo();
    EXPECT_EQ(LineEntry(*rect), lineEntry);
    EXPECT_EQ(RegionExit(*rect), std::make_pair(2, 0.5f));
}

// Before a stitch-data object only the path's exit moves, to the outline point nearest to where
// the stitches start; after one, only the path's entry, nearest to where they end.
TEST(SewOrderCmdsTest, APathNextToAStitchObjectMovesOnlyItsOwnEnd) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    CEmbOne* stitches = design.Add(design.NewStitches(200, 30));
    const auto entry = RegionEntry(*rect);
    const auto exit = RegionExit(*rect);
    {
        Design::Edit edit(design);
        edit.Run(new COptimizeEntryExitPointCmd(rect, 0, stitches, 0));
        edit.Push();
    }
    EXPECT_EQ(rect->GetRegionExitPoint(), CPoint(100, 30));
    EXPECT_EQ(RegionEntry(*rect), entry);
    {
        Design::Edit edit(design);
        edit.Run(new COptimizeEntryExitPointCmd(stitches, 1, rect, 0));
        edit.Push();
    }
    EXPECT_EQ(rect->GetRegionEntryPoint(), CPoint(100, 90)) << "nearest to where the stitches end, (210, 90)";
    design.Undo();
    EXPECT_EQ(RegionEntry(*rect), entry);
    design.Undo();
    EXPECT_EQ(RegionExit(*rect), exit);
    design.Redo();
    EXPECT_EQ(rect->GetRegionExitPoint(), CPoint(100, 30)) << "redo computes the same point again";
}

TEST(SewOrderCmdsTest, CrossingOutlinesMeetAtTheirCrossing) {
    Design design;
    CEmbRect* first = design.Add(design.NewRect(0, 0, 100));
    CEmbRect* second = design.Add(design.NewRect(50, 50, 100));
    const auto exit = RegionExit(*first);
    const auto entry = RegionEntry(*second);
    Design::Edit edit(design);
    edit.Run(new COptimizeEntryExitPointCmd(first, 0, second, 0));
    edit.Push();
    const CPoint a = first->GetRegionExitPoint();
    const CPoint b = second->GetRegionEntryPoint();
    EXPECT_LE(Distance(a, b), 1.0);
    EXPECT_TRUE(Distance(a, CPoint(100, 50)) <= 1.0 || Distance(a, CPoint(50, 100)) <= 1.0)
        << a.x << ", " << a.y << " is a crossing of the two squares";
    design.Undo();
    EXPECT_EQ(RegionExit(*first), exit);
    EXPECT_EQ(RegionEntry(*second), entry);
}

// A nearest point on the last point of an open outline is the end of its last section, not the
// start of a section after it.
TEST(SewOrderCmdsTest, TheLastOutlinePointIsTheEndOfTheLastSection) {
    Design design;
    CEmbLine* line = design.Add(design.NewLine({{0, 0}, {100, 0}, {100, 100}}, TRUE));
    CEmbOne* stitches = design.Add(design.NewStitches(150, 150));
    line->SetLineExitPos(0, 0.5f);
    Design::Edit edit(design);
    edit.Run(new COptimizeEntryExitPointCmd(line, 1, stitches, 0));
    edit.Push();
    EXPECT_EQ(LineExit(*line), std::make_pair(1, 1.0f));
    design.Undo();
    EXPECT_EQ(LineExit(*line), std::make_pair(0, 0.5f));
}

// The old order is installed with the name-drop text's entries made again from its current
// letters: all its region parts where its region part 0 stood, all its line parts where its line
// part 1 stood. The parts it had keep their own trim flags (the order comes back as it was taken);
// a new letter's parts take the flag of their block's first part.
TEST(SewOrderCmdsTest, ASewingOrderFollowsTheCurrentLettersOfNameDropTexts) {
    Design design;
    CEmbNText* name = design.Add(design.NewText("HI", 0, 0));
    CEmbCirc* other = design.Add(design.NewCircle(300, 0));
    design.doc.m_NameDropList.AddTail(name);
    CSewOrderList oldOrder, newOrder;
    auto add = [](CSewOrderList& list, CEmbObj* object, int part, int trim = 1) {
        CSewOrderElement e(object, part);
        e.m_bThreadCut = trim;
        list.AddTail(e);
    };
    add(oldOrder, name, 0, 0);
    add(oldOrder, name, 2);
    add(oldOrder, other, 0);
    add(oldOrder, name, 1);
    add(oldOrder, name, 3);
    add(oldOrder, other, 2);
    add(oldOrder, other, 1);
    add(newOrder, other, 0);
    add(newOrder, name, 0);
    add(newOrder, name, 2);
    add(newOrder, name, 1);
    add(newOrder, name, 3, 0);
    add(newOrder, other, 2);
    add(newOrder, other, 1);
    design.doc.GetSewOrderList() = oldOrder;
    Design::Edit edit(design);
    edit.Run(new CSewOrderChangeCmd(newOrder, oldOrder));
    edit.Push();
    EXPECT_EQ(design.Order(), "1#0 0#0 0#2 0#1 0#3/ 1#2 1#1");
    name->SetLetters(design.Letters("HIO"), CLineStarts{}, TRUE);
    design.Undo();
    EXPECT_EQ(design.Order(), "0#0/ 0#2 0#4/ 1#0 0#1 0#3 0#5 1#2 1#1");
    design.Redo();
    EXPECT_EQ(design.Order(), "1#0 0#0 0#2 0#4 0#1 0#3/ 0#5 1#2 1#1");
    EXPECT_TRUE(design.Selected().empty()) << "a sewing-order change selects nothing";
    design.doc.m_NameDropList.RemoveAll();
}

// The trim flag is negated, and undo puts back exactly what it replaced: a stored 2 returns.
TEST(SewOrderCmdsTest, TheTrimFlagTogglesAndComesBackExactly) {
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(stored);
        Design design;
        CEmbRect* rect = design.Add(design.NewRect(0, 0));
        design.doc.GetSewOrderList().GetAt(design.doc.GetSewOrderList().FindIndex(1)).m_bThreadCut = stored;
        Design::Edit edit(design);
        edit.Run(new CChangeThreadCutCmd(rect, 2));
        edit.Push();
        EXPECT_EQ(design.doc.GetSewOrderList().GetAt(design.doc.GetSewOrderList().FindIndex(1)).m_bThreadCut,
                  stored == 0 ? 1 : 0);
        design.Undo();
        EXPECT_EQ(design.doc.GetSewOrderList().GetAt(design.doc.GetSewOrderList().FindIndex(1)).m_bThreadCut, stored);
        design.Redo();
        EXPECT_EQ(design.doc.GetSewOrderList().GetAt(design.doc.GetSewOrderList().FindIndex(1)).m_bThreadCut,
                  stored == 0 ? 1 : 0);
    }
}

TEST(SewOrderCmdsTest, ATrimFlagOfAPartNotInTheOrderChangesNothing) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    const std::string order = design.Order();
    Design::Edit edit(design);
    edit.Run(new CChangeThreadCutCmd(rect, 5));
    edit.Push();
    EXPECT_EQ(design.Order(), order);
    design.Undo();
    EXPECT_EQ(design.Order(), order);
}

// On an object scaled by a half a design unit is two of the object's: the base point comes back to
// the object's own unit, not to the nearest design unit.
TEST(SewOrderCmdsTest, TheBasePointOfAScaledObjectComesBackExactly) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(200, 0));
    rect->SetRegionKind(REGION_RADIAL);
    rect->Scale(200, 0, 0.5f, 0.5f);
    CPoint odd;
    ASSERT_TRUE(rect->GetSewAttrBaseObjectPoint(odd));
    odd += CPoint(odd.x % 2 ? 0 : 1, odd.y % 2 ? 0 : 1);
    ASSERT_TRUE(rect->SetSewAttrBaseObjectPoint(odd));
    Design::Edit edit(design);
    edit.Run(new CMoveSewAttrBasePointCmd(rect, CPoint(230, 40)));
    edit.Push();
    for (int round = 0; round < 2; ++round) {
        design.Undo();
        CPoint back;
        rect->GetSewAttrBaseObjectPoint(back);
        EXPECT_EQ(back, odd) << round;
        design.Redo();
        CPoint moved;
        rect->GetSewAttrBasePoint(moved);
        EXPECT_EQ(moved, CPoint(230, 40)) << round;
    }
}

TEST(SewOrderCmdsTest, APartColourAndTheBasePointSwap) {
    Design design;
    CEmbOne* stitches = design.Add(design.NewStitches(0, 0));
    CEmbRect* rect = design.Add(design.NewRect(200, 0));
    rect->SetRegionKind(REGION_RADIAL);
    CPoint base;
    ASSERT_TRUE(rect->GetSewAttrBasePoint(base));
    Design::Edit edit(design);
    edit.Run(new CChangeColorCmd(stitches, 1, 33));
    edit.Run(new CMoveSewAttrBasePointCmd(rect, CPoint(230, 40)));
    edit.Push();
    EXPECT_EQ(stitches->GetPartColor(1), 33u);
    EXPECT_EQ(stitches->GetPartColor(0), 5u);
    CPoint moved;
    rect->GetSewAttrBasePoint(moved);
    EXPECT_EQ(moved, CPoint(230, 40));
    design.Undo();
    EXPECT_EQ(stitches->GetPartColor(1), 9u);
    rect->GetSewAttrBasePoint(moved);
    EXPECT_EQ(moved, base);
}
