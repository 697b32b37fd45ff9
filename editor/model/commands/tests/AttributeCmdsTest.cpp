// The commands of one sewing value and the whole sewing-attribute commands of outline and
// punched objects, through the store.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/SewAttrCmds.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cmdtest;

namespace {

// Unchecked cast: the caller must know that the object is an outline. In the case table the punch
// flag guarantees it, since a case that reads through PathOf has the flag false and gets a
// rectangle.
CEmbPath& PathOf(CEmbObj* object) { return static_cast<CEmbPath&>(*object); }
CEmbPunch& PunchOf(CEmbObj* object) { return static_cast<CEmbPunch&>(*object); }

// A pattern of one line piece, told apart by its end.
CTilePat LinePattern(int end) {
    // The line runs from (0, 0) to (end, 20), so patterns built with different ends, such as 33
    // and 77, compare unequal, and two built with the same end compare equal.
    CPoints line;
    line.Add(CPoint(0, 0));
    line.Add(CPoint(end, 20));
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

} // namespace

// Each command sets its value, undo restores the object's very record, redo sets it again.
TEST(AttributeCmdsTest, EveryValueSwapsAndSwapsBack) {
    // One row of the table. make builds a fresh command for the object, read fetches the affected
    // value back as an int whatever its own type is, and punch chooses which kind of object both
    // of them receive.
    struct Case {
        const char* name;
        bool punch;
        std::function<CEditCmd*(CEmbObj*)> make;
        std::function<int(CEmbObj*)> read;
        int value;
    };
    // Each value must differ from what a newly made object holds, or the row stops at the
    // assertion before its command runs. The colours run from 44 to 48 without repeats, so a
    // mix-up between rows shows in the failure.
    const Case cases[] = {
        {"line sewing off", false, [](CEmbObj* o) { return new CLineSewCmd(o, FALSE); },
         [](CEmbObj* o) { return int(PathOf(o).GetLineSew()); }, FALSE},
        {"line kind", false, [](CEmbObj* o) { return new CLineKindCmd(o, LINE_MOTIF); },
         [](CEmbObj* o) { return int(PathOf(o).GetLineKind()); }, LINE_MOTIF},
        {"line colour", false, [](CEmbObj* o) { return new CLineColorCmd(o, 44); },
         [](CEmbObj* o) { return int(PathOf(o).GetLineColor(TRUE)); }, 44},
        {"region sewing off", false, [](CEmbObj* o) { return new CRegionSewCmd(o, FALSE); },
         [](CEmbObj* o) { return int(PathOf(o).GetRegionSew()); }, FALSE},
        {"region kind", false, [](CEmbObj* o) { return new CRegionKindCmd(o, REGION_PROG); },
         [](CEmbObj* o) { return int(PathOf(o).GetRegionKind()); }, REGION_PROG},
        {"region colour", false, [](CEmbObj* o) { return new CRegionColorCmd(o, 45); },
         [](CEmbObj* o) { return int(PathOf(o).GetRegionColor()); }, 45},
        {"second region colour", false, [](CEmbObj* o) { return new CRegion2ColorCmd(o, 46); },
         [](CEmbObj* o) { return PathOf(o).GetRegionColor2(); }, 46},
        {"a punched object's colour as the region colour", true, [](CEmbObj* o) { return new CRegionColorCmd(o, 47); },
         [](CEmbObj* o) { return int(PunchOf(o).GetColor()); }, 47},
        {"block kind", true, [](CEmbObj* o) { return new CPunchBlockKindCmd(o, REGION_FILL); },
         [](CEmbObj* o) { return PunchOf(o).GetBlockKind(); }, REGION_FILL},
        {"punch colour", true, [](CEmbObj* o) { return new CPunchColorCmd(o, 48); },
         [](CEmbObj* o) { return int(PunchOf(o).GetColor()); }, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new design for each row keeps the undo list and the object's other values free of what
        // earlier rows did.
        Design design;
        CEmbObj* object = c.punch ? static_cast<CEmbObj*>(design.Add(design.NewPunch(0, 0)))
                                  : static_cast<CEmbObj*>(design.Add(design.NewRect(0, 0)));
        const int before = c.read(object);
        // Without a real change, a command that did nothing would pass the checks after the push
        // and after the undo.
        ASSERT_NE(before, c.value);
        // Taken before the command runs and compared whole after the undo, so an undo that brings
        // back the one value but disturbs another recorded one fails as well.
        const Bytes record = MemoryRecord(object, design.Services());
        Design::Edit edit(design);
        edit.Run(c.make(object));
        edit.Push();
        EXPECT_EQ(c.read(object), c.value);
        design.Undo();
        EXPECT_EQ(c.read(object), before);
        EXPECT_EQ(MemoryRecord(object, design.Services()), record);
        design.Redo();
        EXPECT_EQ(c.read(object), c.value);
    }
}

TEST(AttributeCmdsTest, ACutworkLineKeepsItsColourBothWays) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    rect->SetLineKind(LINE_CUT);
    // With TRUE the getter gives the colour kept in the object, with FALSE the one a cutwork line
    // shows, which is 96 here. The two have to be told apart, because the command asks for 44 and
    // neither may become 44.
    const UINT stored = rect->GetLineColor(TRUE);
    Design::Edit edit(design);
    // The pointer stays usable after the push: the step goes to the undo list, which owns the
    // command and keeps it while the step is stored.
    auto* command = edit.Run(new CLineColorCmd(rect, 44));
    edit.Push();
    EXPECT_EQ(rect->GetLineColor(TRUE), stored);
    EXPECT_EQ(rect->GetLineColor(FALSE), 96u);
    // After the run the command holds the colour it read, 96, and not the 44 it was given. The
    // undo therefore starts from 96, and the check after it proves that this number does not end
    // up as the stored colour.
    EXPECT_EQ(command->GetValue(), 96) << "it read the cutwork needle's colour";
    design.Undo();
    EXPECT_EQ(rect->GetLineColor(TRUE), stored);
    design.Redo();
    EXPECT_EQ(rect->GetLineColor(TRUE), stored);
}

TEST(AttributeCmdsTest, ARegionColourReachesEverySegmentOfAPunchedFigure) {
    Design design;
    CEmbPunch* punch = design.Add(design.NewPunch(0, 0));
    Design::Edit edit(design);
    edit.Run(new CRegionColorCmd(punch, 47));
    edit.Push();
    // The object's own colour getter returns a single value, so the segments are read one by one
    // to show that none kept its old colour.
    for (int i = 0; i < punch->GetFigure().GetSize(); ++i)
        EXPECT_EQ(punch->GetFigure().GetAt(i).GetColor(), 47u);
}

// The second colour is an outline's own: anything else is left as it was.
TEST(AttributeCmdsTest, ASecondRegionColourLeavesOtherObjectsAlone) {
    // Covers two kinds of object that are not outlines. Both commands go into one step, so a
    // single undo reverses the pair.
    Design design;
    CEmbPunch* punch = design.Add(design.NewPunch(0, 0));
    CEmbOne* stitches = design.Add(design.NewStitches(200, 0));
    const Bytes punchRecord = MemoryRecord(punch, design.Services());
    const Bytes stitchRecord = MemoryRecord(stitches, design.Services());
    Design::Edit edit(design);
    edit.Run(new CRegion2ColorCmd(punch, 46));
    edit.Run(new CRegion2ColorCmd(stitches, 46));
    edit.Push();
    EXPECT_EQ(MemoryRecord(punch, design.Services()), punchRecord);
    EXPECT_EQ(MemoryRecord(stitches, design.Services()), stitchRecord);
    design.Undo();
    EXPECT_EQ(MemoryRecord(punch, design.Services()), punchRecord);
}

// Only the applied attribute moves, whatever the command's other values hold.
TEST(AttributeCmdsTest, TheSewingAttributesChangeOnlyWhatIsApplied) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    const CPathAttributes before = rect->GetAttributes();
    CPathAttributes values = CPathAttributes::BuiltIn(0);
    // Every integer attribute is set 7 away from the object's own, so one that is copied without
    // being applied shows up as a difference. Pattern attributes are left out because they are not
    // integers.
    for (const PathAttrInfo& info : kPathAttrTable)
        if (IsIntAttr(info.attr))
            values.SetInt(info.attr, before.GetInt(info.attr) + 7);
    values.GetPattern(PathAttr::RegionTilePat) = LinePattern(33);
    // Must come after the loop, which would otherwise overwrite 130 with the object's angle plus
    // 7.
    values.SetInt(PathAttr::RegionDirectionAngle, 130);
    Design::Edit edit(design);
    edit.Run(new CSewAttrCmd(rect, values, CPathAttrSet().Set(PathAttr::RegionDirectionAngle)));
    edit.Push();
    for (const PathAttrInfo& info : kPathAttrTable) {
        SCOPED_TRACE(info.name);
        if (info.attr == PathAttr::RegionDirectionAngle) {
            EXPECT_EQ(rect->GetAttributes().GetInt(info.attr), 130);
        } else if (IsIntAttr(info.attr)) {
            EXPECT_EQ(rect->GetAttributes().GetInt(info.attr), before.GetInt(info.attr));
        }
    }
    // The loop above compares integers only, so the pattern, changed in the values but not
    // applied, needs its own check.
    EXPECT_TRUE(rect->GetAttributes().GetPattern(PathAttr::RegionTilePat) ==
                before.GetPattern(PathAttr::RegionTilePat));
    design.Undo();
    EXPECT_EQ(rect->GetAttributes().GetInt(PathAttr::RegionDirectionAngle),
              before.GetInt(PathAttr::RegionDirectionAngle));
}

// With nothing applied no attribute changes, but the object still drops its stitches on every run.
TEST(AttributeCmdsTest, NothingAppliedStillDropsTheStitches) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0));
    const Bytes record = MemoryRecord(rect, design.Services());
    // Asking for the line stitches builds them. The assertion that follows makes sure there is
    // something to drop, since otherwise the later FALSE would prove nothing.
    rect->GetLineStitches(0);
    ASSERT_TRUE(rect->IsLineStitchesValid());
    Design::Edit edit(design);
    edit.Run(new CSewAttrCmd(rect, CPathAttributes::BuiltIn(0), CPathAttrSet()));
    edit.Push();
    EXPECT_FALSE(rect->IsLineStitchesValid());
    EXPECT_FALSE(rect->IsRegionStitchesValid());
    // The record was taken before the stitches were built and still matches, so building and
    // dropping them leaves no trace in it.
    EXPECT_EQ(MemoryRecord(rect, design.Services()), record);
    // Built again so that the undo has stitches to drop too; the run had already left them
    // invalid.
    rect->GetLineStitches(0);
    design.Undo();
    EXPECT_FALSE(rect->IsLineStitchesValid());
    EXPECT_EQ(MemoryRecord(rect, design.Services()), record);
}

// The zigzag width sets the bound rectangle to the shape grown by half of it, both ways; patterns
// come back as equal copies.
TEST(AttributeCmdsTest, TheZigzagWidthGrowsTheBoundRectangleBothWays) {
    Design design;
    CEmbRect* rect = design.Add(design.NewRect(0, 0, 100));
    // The starting width of 10 is set directly on the object, outside the store, so the undo has a
    // known width and rectangle to return to.
    CPathAttributes start = rect->GetAttributes();
    start.SetInt(PathAttr::LineZigzagWidth, 10);
    rect->SetSewAttributes(start, CPathAttrSet().Set(PathAttr::LineZigzagWidth));
    // A copy and not a reference, because the command replaces the pattern inside the object and a
    // reference would follow that change.
    const CTilePat oldPattern = rect->GetAttributes().GetPattern(PathAttr::LineMotifPat);
    CPathAttributes values;
    values.SetInt(PathAttr::LineZigzagWidth, 41);
    values.GetPattern(PathAttr::LineMotifPat) = LinePattern(77);
    Design::Edit edit(design);
    edit.Run(new CSewAttrCmd(rect, values,
                             CPathAttrSet().Set(PathAttr::LineZigzagWidth).Set(PathAttr::LineMotifPat)));
    edit.Push();
    // The shape spans 0 to 100. Half of 41 is 20.5, which counts as 21, so the rectangle reaches
    // from -21 to 121.
    EXPECT_EQ(*rect->GetBoundRect(), CRect(-21, -21, 121, 121));
    EXPECT_TRUE(rect->GetAttributes().GetPattern(PathAttr::LineMotifPat) == LinePattern(77));
    design.Undo();
    // Back at width 10 the half is 5, which gives -5 to 105.
    EXPECT_EQ(*rect->GetBoundRect(), CRect(-5, -5, 105, 105));
    EXPECT_TRUE(rect->GetAttributes().GetPattern(PathAttr::LineMotifPat) == oldPattern);
    design.Redo();
    EXPECT_EQ(*rect->GetBoundRect(), CRect(-21, -21, 121, 121));
    EXPECT_TRUE(rect->GetAttributes().GetPattern(PathAttr::LineMotifPat) == LinePattern(77));
}

TEST(AttributeCmdsTest, APunchedObjectGetsBackItsUnderSewingAndPatterns) {
    Design design;
    CEmbPunch* punch = design.Add(design.NewPunch(0, 0));
    const CPunchAttributes before = punch->GetAttributes();
    CPunchAttributes values;
    values.SetInt(PunchAttr::UseUnderSew, 1);
    values.SetInt(PunchAttr::UnderSewType, 2);
    values.SetInt(PunchAttr::UnderSewDensity, 3);
    values.SetInt(PunchAttr::TileDirection, 77);
    values.GetTilePattern(PunchAttr::TilePat) = LinePattern(51);
    // Collects the same five attributes that were filled in above; one missing here would stay
    // unchanged in the object and fail its check.
    CPunchAttrSet apply;
    for (PunchAttr a : {PunchAttr::UseUnderSew, PunchAttr::UnderSewType, PunchAttr::UnderSewDensity,
                        PunchAttr::TileDirection, PunchAttr::TilePat})
        apply.Set(a);
    Design::Edit edit(design);
    edit.Run(new CPunchAttrCmd(punch, values, apply));
    edit.Push();
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::UseUnderSew), 1);
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::UnderSewType), 2);
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::UnderSewDensity), 3);
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::TileDirection), 77);
    design.Undo();
    // Compares the whole attribute set, so attributes outside the five must be untouched as well,
    // and the pattern must be back.
    EXPECT_TRUE(punch->GetAttributes() == before);
    design.Redo();
    EXPECT_EQ(punch->GetAttributes().GetInt(PunchAttr::UnderSewDensity), 3);
    // The redo needs the new pattern after an undo has put the old one back, so this shows that
    // the command kept it through both runs.
    EXPECT_TRUE(punch->GetAttributes().GetTilePattern(PunchAttr::TilePat) == LinePattern(51));
}
