#include "editor/model/services/SewOrderElement.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/base/StampList.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/WindowlessServices.h"
#include "stitch/model/Sew.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

namespace {

TEST(SewOrderElementParts, EqualityIgnoresCutAndPairDefaultsToCut) {
    CEmbText text;
    CSewOrderElement a(&text, 3);
    CSewOrderElement b(&text, 3);
    b.m_bThreadCut = 0;
    EXPECT_EQ(a.m_bThreadCut, 1);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == CSewOrderElement(&text, 2));
}

TEST(SewOrderElementParts, TextWithoutLettersHasNoStitchesAndNoParts) {
    CEmbText text;
    for (int part : {0, 1, 6}) {
        EXPECT_EQ(CSewOrderElement(&text, part).GetSew(), nullptr);
        EXPECT_EQ(CSewOrderElement(&text, part).IsPresent(), 0);
    }
}

TEST(SewOrderElementParts, UnsewnOutlineGivesEmptyListsForEveryPart) {
    CEmbPath path;
    for (int part : {0, 1, 2, 7}) {
        CSew* sew = CSewOrderElement(&path, part).GetSew();
        ASSERT_NE(sew, nullptr) << part;
        EXPECT_EQ(sew->GetSize(), 0) << part;
    }
}

} // namespace

namespace {

using namespace lettertest;

// A text of three letters (H, i, O) in a document: every letter sews its region, only the last
// its line.
struct LetteredDesign : ::testing::Test {
    LetteredDesign() {
        CDesignServices services = windowless.Services();
        services.pFonts = &fonts;
        doc.SetDesignServices(services);
        CLetterList letters;
        const std::pair<WORD, COneLetter> shapes[] = {{'H', ShapeH()}, {'i', ShapeI()}, {'O', ShapeO()}};
        for (const auto& [code, shape] : shapes)
            letters.push_back(FontLetter(1, code, 300.0f, shape));
        letters.back()->m_LineSew = TRUE;
        text = new CEmbNText(doc.GetDesignServices(), std::move(letters), {}, 1000, 1000, 10, 100, 0, FALSE,
                             0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        doc.m_ObjList.AddTail(text);
        text->AppendSewOrderElements(doc.m_SewOrderList);
    }
    ~LetteredDesign() override { doc.DeleteContents(); }
    CColData colData;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    FakeFonts fonts;
    CEmbNText* text = nullptr;
};

} // namespace

// Part 2i is letter i's region, 2i + 1 its line; a part past the letters, or below 0, is no part.
TEST_F(LetteredDesign, StitchesOfALetterByPart) {
    CSew* line = CSewOrderElement(text, 5).GetSew();
    EXPECT_EQ(line, text->GetLetter(2)->GetLineStitches());
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->GetSize(), 0);
    CSew* region = CSewOrderElement(text, 2).GetSew();
    EXPECT_EQ(region, text->GetLetter(1)->GetRegionStitches());
    EXPECT_GT(region->GetSize(), 0);
    for (int part : {6, 7, -1, -2})
        EXPECT_THROW(CSewOrderElement(text, part).GetSew(), CInvalidArgException) << part;
}

TEST_F(LetteredDesign, PresenceOfALettersParts) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 1}};
    for (const auto& [part, present] : cases)
        EXPECT_EQ(CSewOrderElement(text, part).IsPresent() != 0, present != 0) << part;
    for (int part : {6, -1})
        EXPECT_THROW(CSewOrderElement(text, part).IsPresent(), CInvalidArgException) << part;
}

// A stamp placed on a text adds its pattern to the fill table after the letters' patterns, each
// distinct pattern once.
TEST_F(LetteredDesign, AStampOnATextComesAfterItsLettersPatterns) {
    CTilePat letterPatterns[2];
    for (int i = 0; i < 2; ++i) {
        CPoints line;
        line.Add(CPoint(0, 0));
        line.Add(CPoint(10 * (i + 1), 10));
        CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
        letterPatterns[i].Add(piece);
    }
    for (int i = 0; i < 3; ++i) {
        text->GetLetter(i)->m_RegionKind = REGION_PROG;
        text->GetLetter(i)->m_RegionTilePat = letterPatterns[i % 2];
    }
    CTilePat stampPattern = letterPatterns[0];
    stampPattern.m_wSize = 500;
    ASSERT_TRUE(InsertStampAt(text->GetStamps(), CStampInfo(&stampPattern, 1000, 1000, 100, 100, 0), -1));
    doc.CollectTilePats();
    ASSERT_EQ(doc.m_TilePatArray.GetSize(), 3);
    EXPECT_EQ(doc.GetTilePatID(letterPatterns[0]), 0);
    EXPECT_EQ(doc.GetTilePatID(letterPatterns[1]), 1);
    EXPECT_EQ(doc.GetTilePatID(stampPattern), 2);
}
