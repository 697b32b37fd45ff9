#include "editor/model/print/sewingorder/SewOrderData.h"

#include "editor/model/print/sewingorder/OrderSteps.h"
#include "editor/model/print/sewingorder/PartChanges.h"
#include "editor/model/print/sewingorder/SelectedParts.h"

#include "editor/model/commands/Age.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/model/Sew.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace lettertest;

// A design of a three-letter text (H, i, O: every letter sews its region, only the last its
// line) and an outline that sews nothing, each in the document's sewing order.
struct SewOrderDesign : ::testing::Test {
    SewOrderDesign() {
        CDesignServices services = windowless.Services();
        services.pFonts = &fonts;
        doc.SetDesignServices(services);
    }
    ~SewOrderDesign() override { doc.DeleteContents(); }

    CEmbNText* AddText() {
        CLetterList letters;
        const std::pair<WORD, COneLetter> shapes[] = {{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}};
        for (const auto& [code, shape] : shapes)
            letters.push_back(FontLetter(1, code, 300.0f, shape));
        letters.back()->m_LineSew = TRUE;
        auto* text = new CEmbNText(doc.GetDesignServices(), std::move(letters), {}, 1000, 1000, 10, 100, 0, FALSE,
                                   0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        doc.m_ObjList.AddTail(text);
        text->AppendSewOrderElements(doc.m_SewOrderList);
        return text;
    }
    CEmbPath* AddUnsewnOutline(const CRect& shape) {
        auto* path = new CEmbPath;
        *path->GetShapeRect() = shape;
        doc.m_ObjList.AddTail(path);
        for (int part : {0, 1})
            doc.m_SewOrderList.AddTail(CSewOrderElement(path, part));
        return path;
    }

    CColData colData;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    FakeFonts fonts;
};

TEST_F(SewOrderDesign, AnEmptyOrderGivesNoRecordAndAnEmptyExtent) {
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    EXPECT_TRUE(entries.records.empty());
    EXPECT_EQ(entries.extent, CRect(0, 0, 0, 0));
}

TEST_F(SewOrderDesign, ATextWithoutLettersAddsNoRecord) {
    auto* empty = new CEmbText;
    doc.m_ObjList.AddTail(empty);
    doc.m_SewOrderList.AddTail(CSewOrderElement(empty, 0));
    doc.m_SewOrderList.AddTail(CSewOrderElement(empty, 1));
    EXPECT_TRUE(BuildSewOrderEntries(doc).records.empty());
}

// One record per element in the order's order, each pointing at its element, with the part's
// stitches copied; the letters' sewn parts have stitches, the unsewn lines of H and i none.
TEST_F(SewOrderDesign, ATextGivesARecordPerPart) {
    CEmbNText* text = AddText();
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    ASSERT_EQ(entries.records.size(), 6u);
    POSITION pos = doc.m_SewOrderList.GetHeadPosition();
    for (const auto& record : entries.records) {
        CSewOrderElement& element = doc.m_SewOrderList.GetNext(pos);
        EXPECT_EQ(record->element, &element);
        EXPECT_EQ(record->threadColour, int(text->GetPartColor(element.m_nPart)));
        EXPECT_EQ(record->colourCopy, record->threadColour);
        EXPECT_FALSE(record->noSewnPart) << element.m_nPart;
        const bool sewn = element.IsPresent() != 0;
        EXPECT_EQ(record->stitches->GetSize() > 0, sewn) << element.m_nPart;
        EXPECT_EQ(EntryHasStitches(*record) != FALSE, sewn) << element.m_nPart;
        if (sewn) // a copy, not the letter's own list
            EXPECT_NE(record->stitches.get(), element.GetSew());
    }
    EXPECT_FALSE(entries.extent.IsRectEmpty());
}

// A name field sews its letters as one run per kind, its order holding all regions and then all
// lines: the strip keeps the regions in one frame and the lines in another. The same text as a
// plain text shows a frame per sewn part.
TEST_F(SewOrderDesign, ANameFieldIsSewnAsOneRunPerKind) {
    CEmbNText* text = AddText();
    doc.m_SewOrderList.RemoveAll();
    for (int part : {0, 2, 4, 1, 3, 5})
        doc.m_SewOrderList.AddTail(CSewOrderElement(text, part));
    const auto frames = [&] {
        const SewOrderEntries entries = BuildSewOrderEntries(doc);
        std::vector<FilmGroupingEntry> grouping;
        for (const auto& record : entries.records)
            grouping.push_back(GroupingEntryOf(*record));
        return GroupFilmFrames(grouping, false);
    };
    EXPECT_EQ(frames().size(), 4u);
    text->SetFrame(TRUE);
    EXPECT_TRUE(text->IsLetterRun());
    // The unsewn lines of H and i stay with the regions, the sewn line of O has its own frame.
    EXPECT_EQ(frames(), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}, {5}}));
    // A monogram's frame flag does not lay its order out per kind.
    CEmbMText monogram;
    monogram.SetFrame(TRUE);
    EXPECT_FALSE(monogram.IsLetterRun());
}

// An outline with region and line off: both records flagged, their rectangle the shape's, and
// nothing to sew; the grouping shows its line record as an outline step.
TEST_F(SewOrderDesign, AnUnsewnOutlineShowsItsShape) {
    const CRect shape(100, 200, 400, 600);
    AddUnsewnOutline(shape);
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    ASSERT_EQ(entries.records.size(), 2u);
    for (const auto& record : entries.records) {
        EXPECT_TRUE(record->noSewnPart);
        EXPECT_FALSE(EntryHasStitches(*record));
    }
    EXPECT_EQ(entries.extent, shape);
    EXPECT_FALSE(GroupingEntryOf(*entries.records[0]).outline);
    EXPECT_TRUE(GroupingEntryOf(*entries.records[1]).outline);
    EXPECT_EQ(GroupFilmFrames({GroupingEntryOf(*entries.records[0]), GroupingEntryOf(*entries.records[1])}, false),
              (std::vector<std::vector<int>>{{0, 1}}));
}

// A letter whose region and line are both unsewn has no sewn part, whatever the other letters do.
TEST_F(SewOrderDesign, ALetterWithNothingSewnFlagsOnlyItsTwoRecords) {
    CEmbNText* text = AddText();
    text->GetLetter(1)->m_RegionSew = FALSE;
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    ASSERT_EQ(entries.records.size(), 6u);
    for (const auto& record : entries.records) {
        const int letter = record->element->m_nPart / 2;
        EXPECT_EQ(record->noSewnPart != FALSE, letter == 1) << record->element->m_nPart;
    }
    const std::vector<const CEmbObj*> objects = {text};
    EXPECT_FALSE(HasNoSewnPartOfObjects(doc.m_SewOrderList, objects));
}

// A frame of an outline with nothing sewn selects exactly its line record, which the view flashes
// as the whole object; a second select adds nothing; sewn letters flash by their stitch copies.
TEST_F(SewOrderDesign, SelectingAFramesRecords) {
    CEmbPath* path = AddUnsewnOutline(CRect(0, 0, 100, 100));
    AddText();
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    ASSERT_EQ(entries.records.size(), 8u);
    const std::vector<const SewOrderData*> outline = {entries.records[0].get(), entries.records[1].get()};
    SewOrderSelection selection;
    SelectEntries(selection, outline);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0], entries.records[1].get());
    SelectEntries(selection, outline);
    EXPECT_EQ(selection.size(), 1u);
    EXPECT_EQ(SelectionHighlightList(selection), (std::vector<const CObject*>{path}));

    // The text's region of H and its unsewn line: only the region has something to sew.
    const std::vector<const SewOrderData*> letter = {entries.records[2].get(), entries.records[3].get()};
    SelectEntries(selection, letter);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(SelectionHighlightList(selection),
              (std::vector<const CObject*>{path, entries.records[2]->stitches.get()}));

    DeselectEntries(selection, outline);
    EXPECT_EQ(selection, (SewOrderSelection{entries.records[2].get()}));
    DeselectEntries(selection, outline);
    EXPECT_EQ(selection.size(), 1u);
    EXPECT_EQ(FindSelectedEntry(selection, *entries.records[2]), entries.records[2].get());
    EXPECT_EQ(FindSelectedEntry(selection, *entries.records[3]), nullptr);
}

// Cutting the thread after parts that already have the cut changes nothing and makes no step;
// switching it off gives one command per present part, never for a part that is not sewn, and
// undo restores every mark.
TEST_F(SewOrderDesign, ThreadCutOfTheSelectedParts) {
    AddText();
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    SewOrderSelection all;
    for (const auto& record : entries.records)
        all.push_back(record.get());
    EXPECT_EQ(BuildThreadCutStep(all, TRUE, doc), nullptr);

    std::unique_ptr<CAge> step = BuildThreadCutStep(all, FALSE, doc);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCount(), 4); // the three regions and the last letter's line
    std::vector<int> marks;
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
        marks.push_back(doc.m_SewOrderList.GetNext(pos).m_bThreadCut);
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 0, 1, 0, 0}));

    doc.m_UndoManager.PushAction(std::move(step), doc, TRUE, FALSE);
    CObList selection, groups;
    doc.m_UndoManager.Undo(selection, groups, doc);
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
        EXPECT_EQ(doc.m_SewOrderList.GetNext(pos).m_bThreadCut, 1);
}

// A new order from the frames: the document takes it in one step, the records point at the
// reordered elements, and undo brings the old order back.
TEST_F(SewOrderDesign, CommittingANewOrder) {
    CEmbPath* path = AddUnsewnOutline(CRect(0, 0, 50, 50));
    CEmbNText* text = AddText();
    SewOrderEntries entries = BuildSewOrderEntries(doc);
    ASSERT_EQ(entries.records.size(), 8u);
    // The outline's two records after the text's six.
    std::rotate(entries.records.begin(), entries.records.begin() + 2, entries.records.end());
    const CSewOrderList preview = PreviewOrder(entries.records);
    std::unique_ptr<CAge> step = BuildOrderChangeStep(preview, doc);
    RebindEntries(doc.m_SewOrderList, entries.records);

    const std::vector<std::pair<CEmbObj*, int>> expected = {{text, 0}, {text, 1}, {text, 2}, {text, 3},
                                                            {text, 4}, {text, 5}, {path, 0}, {path, 1}};
    std::vector<std::pair<CEmbObj*, int>> order;
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = doc.m_SewOrderList.GetNext(pos);
        order.emplace_back(element.m_pObject, element.m_nPart);
    }
    EXPECT_EQ(order, expected);
    POSITION pos = doc.m_SewOrderList.GetHeadPosition();
    for (const auto& record : entries.records)
        EXPECT_EQ(record->element, &doc.m_SewOrderList.GetNext(pos));

    doc.m_UndoManager.PushAction(std::move(step), doc, TRUE, FALSE);
    CObList selection, groups;
    doc.m_UndoManager.Undo(selection, groups, doc);
    ASSERT_EQ(doc.m_SewOrderList.GetCount(), 8);
    EXPECT_EQ(doc.m_SewOrderList.GetHead().m_pObject, path);
}

// Two letters of one text give two one-letter commands in one step; undo restores both.
TEST_F(SewOrderDesign, ColourOfTwoSelectedLetters) {
    CEmbNText* text = AddText();
    const SewOrderEntries entries = BuildSewOrderEntries(doc);
    const UINT third = text->GetLetter(2)->m_RegionColor;
    const SewOrderSelection regions = {entries.records[0].get(), entries.records[2].get()};
    std::unique_ptr<CAge> step = BuildColourStep(regions, SewOrderColourOperation::TextRegion, 33, doc.m_ObjList);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCount(), 2);
    EXPECT_EQ(text->GetLetter(0)->m_RegionColor, 33u);
    EXPECT_EQ(text->GetLetter(1)->m_RegionColor, 33u);
    EXPECT_EQ(text->GetLetter(2)->m_RegionColor, third);

    const UINT before = 33;
    doc.m_UndoManager.PushAction(std::move(step), doc, TRUE, FALSE);
    CObList selection, groups;
    doc.m_UndoManager.Undo(selection, groups, doc);
    EXPECT_NE(text->GetLetter(0)->m_RegionColor, before);
    EXPECT_EQ(text->GetLetter(0)->m_RegionColor, text->GetLetter(2)->m_RegionColor);
}

} // namespace
