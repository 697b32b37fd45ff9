/*
 * Checks the thread colours, colour texts, fonts and design properties that a document keeps
 * outside its design. The fixture wires a new document to windowless services and loads its
 * defaults from the host's profile, which outlives each document and so carries values from one to
 * the next. The colour text tests need no document, since formatting and parsing are static. The
 * font test plays the font dialog through fields of the host: what is selected, what the user
 * picks and whether the dialog is confirmed.
 */
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The document is made and destroyed inside the services' lifetime, as in the editor.
struct ColorsFixture : ::testing::Test {
    // The colour chart is filled before any document is made, because the default colours are
    // looked up in it as the nearest threads.
    ColorsFixture() { colData.InitColorDB_Glyphwright(); }
    std::unique_ptr<CHoopdeskDoc> MakeDoc() {
        auto doc = std::make_unique<CHoopdeskDoc>();
        // These services take a reference to the document, so the document comes first, and both
        // sets of services are in place before the defaults are loaded. A second call replaces the
        // services of the first, so the earlier document must be gone by then.
        windowless = std::make_unique<CWindowlessServices>(*doc, 1033, colData);
        doc->SetDocServices(host);
        doc->SetDesignServices(windowless->Services());
        doc->LoadProfileDefaults();
        return doc;
    }
    CColData colData;
    CWindowlessDocServices host;
    std::unique_ptr<CWindowlessServices> windowless;
};

TEST_F(ColorsFixture, FirstStartTakesNearestBlackRedYellow) {
    auto doc = MakeDoc();
    const int chart = colData.GetCurrentChart();
    // A COLORREF holds red in its lowest byte and green in the next: 255 is pure red, and 65535 =
    // 255 + 255 * 256 is red with green, yellow.
    const UINT black = colData.GetNearestColorID(chart, 0), red = colData.GetNearestColorID(chart, 255),
               yellow = colData.GetNearestColorID(chart, 65535);
    for (UINT id : {doc->m_PathSewing.m_nLineColor, doc->m_nTextLineColor, doc->m_nMonogramLineColor})
        EXPECT_EQ(id, black);
    for (UINT id : {doc->m_PathSewing.m_nRegionColor, doc->m_PunchSewing.m_nColor, doc->m_nTextRegionColor,
                    doc->m_nMonogramRegionColor, doc->m_nSmallTextRegionColor})
        EXPECT_EQ(id, red);
    EXPECT_EQ(UINT(doc->m_PathSewing.m_Attr.Get<PathAttr::RegionColor2>()), yellow);
    // Guards the checks above, which would prove little if the chart gave one thread for both
    // colours.
    EXPECT_NE(black, red);
}

TEST_F(ColorsFixture, ColoursSurviveFromOneRunToTheNext) {
    {
        // The inner block ends the first document, whose destruction writes the colours to the
        // profile, before the second one reads them.
        auto doc = MakeDoc();
        doc->m_PunchSewing.m_nColor = 98;
        doc->m_PathSewing.m_Attr.Get<PathAttr::RegionColor2>() = 101;
    }
    EXPECT_FALSE(host.GetProfileString("Hoopdesk", "PunchColor", "").IsEmpty());
    auto doc = MakeDoc();
    EXPECT_EQ(doc->m_PunchSewing.m_nColor, 98u);
    EXPECT_EQ(doc->m_PathSewing.m_Attr.Get<PathAttr::RegionColor2>(), 101);
}

TEST(ColorProfileText, FieldsWithCommasAndBackslashesSurvive) {
    // The fields hold both the separator and the escape character, so a format that failed to
    // escape either would come back with its fields shifted or shortened.
    const CEmbThreadCol thread("12,3", 255, "Red, bright \\ glossy", 4, "Chart, A", "My,User", 0);
    const CString text = CHoopdeskDoc::FormatColorProfileText(thread);
    CEmbThreadCol back;
    ASSERT_TRUE(CHoopdeskDoc::ParseColorProfileText(text, &back));
    EXPECT_TRUE(back == thread) << text.GetString();
}

TEST(ColorProfileText, OldAndShortValues) {
    struct Case {
        const char* text;
        BOOL ok;
        const char *code, *description, *chart, *user;
        COLORREF color;
        int status;
    } cases[] = {
        // Unescaped values read as they always did: a comma in the description shifts the rest.
        {"1234,255,0,Red, bright,ChartX,User", TRUE, "1234", "Red", " bright", "ChartX,User", 255, 0},
        {"001,16777215,1,White,Chart,", TRUE, "001", "White", "Chart", "", 16777215, 1},
        {"1,2,3,4,5", FALSE, "", "", "", "", 0, 0},
        // Numbers their fields cannot hold are damage, not colours that wrapped round.
        {"001,4294967552,1,White,Chart,", FALSE, "", "", "", "", 0, 0},
        {"001,255,4294967297,White,Chart,", FALSE, "", "", "", "", 0, 0},
        {"001,-1,1,White,Chart,", FALSE, "", "", "", "", 0, 0},
        {"", FALSE, "", "", "", "", 0, 0},
    };
    // The order is code, colour, status, description, chart, user chart, and the last field takes
    // the rest of the text with its commas. Five fields are too few. 4294967552 is 2^32 + 256 and
    // 4294967297 is 2^32 + 1, so 32-bit wrapping would turn them into the plausible 256 and 1.
    for (const Case& c : cases) {
        CEmbThreadCol thread;
        ASSERT_EQ(CHoopdeskDoc::ParseColorProfileText(c.text, &thread), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_STREQ(thread.GetCode(), c.code);
        EXPECT_STREQ(thread.GetDescription(), c.description);
        EXPECT_STREQ(thread.GetChartName(), c.chart);
        EXPECT_STREQ(thread.GetUserChartName(), c.user);
        EXPECT_EQ(thread.GetColor(), c.color);
        EXPECT_EQ(thread.GetStatus(), c.status);
    }
}

TEST_F(ColorsFixture, TrueTypeFontCommand) {
    auto doc = MakeDoc();
    EXPECT_EQ(doc->m_TextLogFont.lfWeight, 400);
    EXPECT_EQ(doc->m_TextLogFont.lfCharSet, 1);
    // Monograms selected: their font, without the vertical mark, goes to the monogram font.
    std::strcpy(host.m_SelectionFont.lfFaceName, "@Vertical");
    host.m_nSelectionFontKind = 2;
    host.m_bChooseFont = TRUE;
    std::strcpy(host.m_ChosenFont.lfFaceName, "Chosen");
    // The selection decides which font is offered and which is replaced: the leading @ is dropped
    // from the offered name, and the text font keeps its empty face name.
    doc->OnChooseTrueTypeFont();
    EXPECT_STREQ(host.m_OfferedFont.lfFaceName, "Vertical");
    EXPECT_EQ(host.m_nDialogFlags, 0x101u);
    EXPECT_STREQ(doc->m_MonogramLogFont.lfFaceName, "Chosen");
    EXPECT_STREQ(doc->m_TextLogFont.lfFaceName, "");
    EXPECT_EQ(host.m_nFontsApplied, 1);
    // Nothing selected, text tool: the text font; cancel changes nothing.
    host.m_nSelectionFontKind = 0;
    // With nothing selected the current tool picks the font. The count of applied fonts stays at 1
    // after the cancel.
    host.m_nCurrentTool = IHoopdeskDocServices::ToolText;
    std::strcpy(doc->m_TextLogFont.lfFaceName, "Current");
    host.m_bChooseFont = FALSE;
    doc->OnChooseTrueTypeFont();
    EXPECT_STREQ(host.m_OfferedFont.lfFaceName, "Current");
    EXPECT_STREQ(doc->m_TextLogFont.lfFaceName, "Current");
    EXPECT_EQ(host.m_nFontsApplied, 1);
}

TEST_F(ColorsFixture, DesignPropertiesReset) {
    auto doc = MakeDoc();
    doc->m_strDesignProperty[4] = "Author";
    // Any value but 90 serves here, so that the check below sees the reset change it.
    doc->m_nLoadVersion = 56;
    doc->ResetDesignProperties();
    EXPECT_TRUE(doc->m_strDesignProperty[4].IsEmpty());
    EXPECT_EQ(doc->m_nLoadVersion, 90);
}

} // namespace
