#include "editor/model/print/sewingorder/SelectedParts.h"

#include "editor/model/print/sewingorder/PartChanges.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"

#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records over elements of objects that outlive them, as the strip's records point into the
// document's order.
struct Selection {
    const SewOrderData& Add(CEmbObj* object, int part) {
        elements.emplace_back(object, part);
        auto record = std::make_unique<SewOrderData>();
        record->element = &elements.back();
        records.push_back(std::move(record));
        selection.push_back(records.back().get());
        return *records.back();
    }
    std::list<CSewOrderElement> elements;
    std::vector<std::unique_ptr<SewOrderData>> records;
    SewOrderSelection selection;
};

TEST(SewingOrderSelectedParts, PartMaskByObjectAndPart) {
    CEmbSText smallText;
    CEmbMText monogram;
    CEmbNText text;
    CEmbPath path;
    CEmbPunch punch;
    CEmbOne stitches;
    const struct {
        std::string name;
        CEmbObj* object;
        int part;
        int bit;
    } cases[] = {
        {"a shape text's letter line", &smallText, 1, 16}, {"a shape text's letter region", &smallText, 0, 16},
        {"a monogram's line", &monogram, 3, 4},          {"a monogram's region", &monogram, 2, 8},
        {"a text's line", &text, 1, 1},                  {"a text's region", &text, 4, 2},
        {"an outline's region", &path, 0, 128},          {"an outline's line", &path, 1, 64},
        {"an outline's second colour", &path, 2, 256},   {"an outline's part 3", &path, 3, 0},
        {"a punched object", &punch, 0, 32},             {"stitch data", &stitches, 5, 512},
    };
    for (const auto& c : cases) {
        Selection s;
        s.Add(c.object, c.part);
        EXPECT_EQ(GetSelectedPartMask(s.selection, TRUE), c.bit) << c.name;
        // Nothing of these default objects is sewn.
        EXPECT_EQ(GetSelectedPartMask(s.selection, FALSE), 0) << c.name;
    }
}

TEST(SewingOrderSelectedParts, CommonColourOfThePresentParts) {
    CEmbPath red;
    red.SetRegionSew(TRUE, FALSE);
    red.SetLineSew(TRUE, FALSE);
    red.SetPartColor(0, 5);
    red.SetPartColor(1, 5);
    CEmbPath blue;
    blue.SetRegionSew(TRUE, FALSE);
    blue.SetPartColor(0, 7);
    blue.SetPartColor(1, 9); // its line is not sewn

    Selection same;
    same.Add(&red, 0);
    same.Add(&red, 1);
    same.Add(&blue, 1);
    int colour = -1;
    EXPECT_TRUE(GetCommonColor(same.selection, colour));
    EXPECT_EQ(colour, 5);

    Selection mixed;
    mixed.Add(&red, 0);
    mixed.Add(&blue, 0);
    colour = -1;
    EXPECT_FALSE(GetCommonColor(mixed.selection, colour));
    EXPECT_EQ(colour, -1);

    // Only parts that are not sewn: no colour, never thread 0.
    Selection absent;
    absent.Add(&blue, 1);
    EXPECT_FALSE(GetCommonColor(absent.selection, colour));
    EXPECT_EQ(colour, -1);
}

TEST(SewingOrderSelectedParts, CommonSewKind) {
    CEmbPath a;
    a.SetRegionSew(TRUE, FALSE);
    a.SetRegionKind(REGION_FILL);
    CEmbPath b = a;
    CEmbPath satin = a;
    satin.SetRegionKind(REGION_SATIN);
    CEmbPath cut;
    cut.SetLineSew(TRUE, FALSE);
    cut.SetLineKind(LINE_CUT);

    int kind = 99;
    Selection regions;
    regions.Add(&a, 0);
    regions.Add(&b, 0);
    EXPECT_TRUE(GetCommonSewKind(regions.selection, kind, FALSE));
    EXPECT_EQ(kind, int(REGION_FILL));

    // Line wanted with only regions selected: TRUE with -1.
    EXPECT_TRUE(GetCommonSewKind(regions.selection, kind, TRUE));
    EXPECT_EQ(kind, -1);

    Selection kinds;
    kinds.Add(&a, 0);
    kinds.Add(&satin, 0);
    EXPECT_FALSE(GetCommonSewKind(kinds.selection, kind, FALSE));

    Selection classes; // an outline region and a line kind of another class
    classes.Add(&cut, 1);
    EXPECT_TRUE(GetCommonSewKind(classes.selection, kind, TRUE));
    EXPECT_EQ(kind, int(LINE_CUT));
    EXPECT_TRUE(HasSelectedLinePart(classes.selection));
    EXPECT_FALSE(HasSelectedLinePart(regions.selection));

    EXPECT_FALSE(GetCommonSewKind({}, kind, FALSE));
}

TEST(SewingOrderSelectedParts, RectangleOfTheSelectedObjects) {
    CEmbPath a;
    *a.GetBoundRect() = CRect(10, 20, 30, 40);
    CEmbPath b;
    *b.GetBoundRect() = CRect(-5, 25, 15, 60);
    Selection s;
    EXPECT_EQ(GetSelectedObjectsRect(s.selection), CRect(0, 0, 0, 0));
    s.Add(&a, 0);
    s.Add(&b, 1);
    EXPECT_EQ(GetSelectedObjectsRect(s.selection), CRect(-5, 20, 30, 60));
}

TEST(SewingOrderSelectedParts, TheFontOfSelectedLettersNeedsTexts) {
    CEmbNText text;
    CEmbPath path;
    Selection s;
    s.Add(&path, 0);
    int font = 0;
    LOGFONT face{};
    EXPECT_FALSE(GetCommonTextFont(s.selection, font, face));
    EXPECT_FALSE(GetCommonTextFont({}, font, face));
}

// The cut line kind switches the region of the outline off in the same step; another kind
// leaves it; a part that is not sewn gets nothing.
TEST(SewingOrderPartChanges, LineKindOfTheSelectedOutlines) {
    CEmbPath cut;
    cut.SetRegionSew(TRUE, FALSE);
    cut.SetLineSew(TRUE, FALSE);
    CEmbPath run = cut;
    CEmbPath unsewn;
    Selection s;
    s.Add(&cut, 1);
    s.Add(&unsewn, 1);
    CObList objects;
    CAge step;
    AppendKindCommands(s.selection, SewOrderKindOperation::Line, LINE_CUT, step, objects);
    ASSERT_EQ(step.GetCount(), 2);
    EXPECT_TRUE(step.GetHead()->IsKindOf(RUNTIME_CLASS(CLineKindCmd)));
    EXPECT_TRUE(step.GetTail()->IsKindOf(RUNTIME_CLASS(CRegionSewCmd)));
    EXPECT_EQ(int(cut.GetLineKind()), int(LINE_CUT));
    EXPECT_FALSE(cut.GetRegionSew());

    Selection other;
    other.Add(&run, 1);
    CAge second;
    AppendKindCommands(other.selection, SewOrderKindOperation::Line, LINE_RUN, second, objects);
    EXPECT_EQ(second.GetCount(), 1);
    EXPECT_TRUE(run.GetRegionSew());
    for (CAge* age : {&step, &second})
        while (!age->IsEmpty())
            delete age->RemoveHead();
}

TEST(SewingOrderPartChanges, ColourOfTheSelectedOutlineParts) {
    CEmbPath path;
    path.SetRegionSew(TRUE, FALSE);
    path.SetLineSew(TRUE, FALSE);
    CObList objects;
    Selection line;
    line.Add(&path, 1);
    // The region colour over a line record alone: no command, no step.
    EXPECT_EQ(BuildColourStep(line.selection, SewOrderColourOperation::Region, 12, objects), nullptr);

    std::unique_ptr<CAge> step = BuildColourStep(line.selection, SewOrderColourOperation::Part, 12, objects);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCount(), 1);
    EXPECT_EQ(path.GetPartColor(1), 12u);
    while (!step->IsEmpty())
        delete step->RemoveHead();

    // Nothing present: nothing done.
    CEmbPath unsewn;
    Selection absent;
    absent.Add(&unsewn, 0);
    EXPECT_EQ(BuildColourStep(absent.selection, SewOrderColourOperation::Part, 12, objects), nullptr);
}

TEST(SewingOrderPartChanges, TheColourOperationOfAPartMask) {
    const std::pair<int, SewOrderColourOperation> cases[] = {
        {1, SewOrderColourOperation::TextLine},      {5, SewOrderColourOperation::TextLine},
        {2, SewOrderColourOperation::TextRegion},    {10, SewOrderColourOperation::TextRegion},
        {16, SewOrderColourOperation::TextRegion},   {4, SewOrderColourOperation::MonogramLine},
        {8, SewOrderColourOperation::MonogramRegion}, {32, SewOrderColourOperation::Punch},
        {64, SewOrderColourOperation::Line},         {384, SewOrderColourOperation::Region},
        {512, SewOrderColourOperation::Stitch},      {64 | 32, SewOrderColourOperation::Part},
    };
    for (const auto& [mask, operation] : cases)
        EXPECT_EQ(ColourOperationForMask(mask), operation) << mask;
}

} // namespace
