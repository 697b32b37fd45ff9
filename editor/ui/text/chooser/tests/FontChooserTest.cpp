/*
 * Tests the recent list, the font combo box and the preview drawing against small fonts made for
 * the purpose. The fixture writes font files, builds a catalogue and a face list from known
 * entries, and hands both to the combo box through a shared source. A test stores recent entries
 * in the profile first and then picks a font kind, because the list is filled at that moment. Rows
 * are compared as the texts "number,name,file", with -1 as the number of a TrueType face; painted
 * rows are checked by looking for pixels that are not white.
 */
#include "editor/ui/text/chooser/FontPreviewDrawing.h"
#include "editor/ui/text/chooser/FontRibbonComboBox.h"
#include "editor/ui/text/chooser/RecentUsedStringList.h"

#include "editor/model/fonts/tests/FontTestSupport.h"

#include "shared/letters/TTFontList.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A name too long for lfFaceName is cut by snprintf and still ends in a null.
LOGFONTA ChooserFace(const char* name, BYTE charset = ANSI_CHARSET) {
    LOGFONTA lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", name);
    lf.lfCharSet = charset;
    return lf;
}

// Gives the combo box its fonts, faces and selected letters from plain members that a test can
// set. The pointers it returns lead into the object itself, so they hold only while a shared
// pointer keeps it alive.
class CTestChooserSource : public IFontChooserSource {
public:
    // The face list starts empty, so the expected rows don't depend on the fonts installed on the
    // machine.
    CTestChooserSource() : faces(CTTFontList::Source::Empty) {}
    const CFontCatalogue* Catalogue() override { return &catalogue; }
    CTTFontList* Faces() override { return &faces; }
    void GetSelectedTextLetters(CWordArray& codes) override {
        for (WORD code : selected)
            codes.Add(code);
    }
    int GetViewUnit() override { return unit; }

    CFontCatalogue catalogue;
    CTTFontList faces;
    std::vector<WORD> selected;
    int unit = 0;
};

class FontChooserTest : public FontFolderTest {
protected:
    void SetUp() override {
        // The base comes first because the font files below are written to paths it provides.
        FontFolderTest::SetUp();
        ClearProfile();
        const COneLetter a = Letter(400);
        // All three letters share one outline, so differences in sample width come from the number
        // of letters.
        const std::vector<fontfile::Letter> one{{'A', &a}, {'B', &a}, {'C', &a}};
        for (const char* name :
             {"vgfnt001Sans.vg1", "vgfnt501Late.vg1", "vgmgfnt001Mono.vg1", "vgsmfnt001Small.vg1"})
            WriteFont(FontPath(name), fontfile::Kind::BuiltIn, one);
        WriteFont(UserPath("Mine.vgf"), fontfile::Kind::User, one);
        WriteFont(UserPath("Other.vgf"), fontfile::Kind::User, one);
        source = std::make_shared<CTestChooserSource>();
        // Built after the files are written, since the catalogue is read from the two folders.
        source->catalogue.Build(Install(), User());
        source->faces.AddFont(ChooserFace("Face, Bold"));
        // No expected list contains this face, so the list comparisons also check that it is left
        // out.
        source->faces.AddFont(ChooserFace("MV Face Hidden"));
        source->faces.AddFont(ChooserFace("Gothic", SHIFTJIS_CHARSET));
    }
    void TearDown() override {
        ClearProfile();
        FontFolderTest::TearDown();
    }
    // Removes Font0 to Font5 in both sections. It runs before and after each test, because values
    // left in the profile would show up as recent rows in the next one.
    void ClearProfile() {
        for (const char* section : {"Recent Font List", "Recent Monogram Font List"})
            for (int i = 0; i < 6; ++i)
                app.WriteProfileString(section, ("Font" + std::to_string(i)).c_str(), nullptr);
    }
    // Writes from Font0 on and leaves higher keys alone, so a shorter second set must have the
    // value after it removed.
    void StoreRecent(const char* section, const std::vector<const char*>& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            app.WriteProfileString(section, ("Font" + std::to_string(i)).c_str(), entries[i]);
    }
    static std::vector<std::string> Items(const CFontRibbonComboBox& combo) {
        std::vector<std::string> items;
        for (INT_PTR i = 0; i < combo.GetCount(); ++i)
            items.emplace_back(combo.GetItem(int(i)));
        return items;
    }

    // The recent lists reach the profile through the application object, which therefore has to
    // exist before SetUp runs.
    CWinApp app{"FontChooserTest"};
    std::shared_ptr<CTestChooserSource> source;
};

} // namespace

TEST(RecentUsedStringListTest, AddMovesToTheFrontAndTheProfileKeepsTheNewestFive) {
    // Without an application object Load and Save return without touching the profile.
    CWinApp app{"RecentUsedStringListTest"};
    CRecentUsedStringList list("Recent Test List", "Font%d", 5);
    // The list grows to c, b, a; the second "b" then moves to the front and gives b, c, a.
    for (const char* text : {"a", "b", "c", "b"})
        list.Add(text);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.GetAt(0), "b");
    EXPECT_EQ(list.GetAt(2), "a");
    // Equal only character for character.
    list.Add("B");
    EXPECT_EQ(list.GetSize(), 4);
    for (const char* text : {"d", "e", "f"})
        list.Add(text);
    // The order is now f, e, d, B, b, c, a; Save keeps the first five, so "b" is the last one read
    // back.
    EXPECT_EQ(list.GetSize(), 7); // not cut in memory
    list.Save();
    CRecentUsedStringList read("Recent Test List", "Font%d", 5);
    read.Load();
    ASSERT_EQ(read.GetSize(), 5);
    EXPECT_EQ(read.GetAt(0), "f");
    EXPECT_EQ(read.GetAt(4), "b");
    // A shorter list removes the keys beyond it; a gap ends the reading.
    CRecentUsedStringList shorter("Recent Test List", "Font%d", 5);
    shorter.Add("only");
    shorter.Save();
    EXPECT_EQ(app.GetProfileString("Recent Test List", "Font1", ""), "");
    // Loading into a list that already holds five entries replaces them, leaving just "only".
    read.Load();
    EXPECT_EQ(read.GetSize(), 1);
    EXPECT_THROW(read.GetAt(1), CInvalidArgException);
    shorter.RemoveAt(0);
    // Saving the empty list removes all five keys, so the test leaves no entries behind.
    shorter.Save();
}

TEST_F(FontChooserTest, TheTextListHasTheSurvivingRecentFontsASeparatorAndEverySection) {
    // Mine.vgf was 605 in an earlier run (now 600); Gone.vgf is no more; two stale entries of
    // Other.vgf give one row; a face that is not listed is dropped; built-in fonts stay unchecked.
    StoreRecent("Recent Font List", {"605,Mine,Mine.vgf", "-1,Face, Bold,", "700,Gone,Gone.vgf",
                                     "-1,Missing,", "42,Old,vgfnt043Old.vg1"});
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{
                                "600,Mine,Mine.vgf", "-1,Face, Bold,", "42,Old,vgfnt043Old.vg1",
                                "500,Late,vgfnt501Late.vg1", "0,Sans,vgfnt001Sans.vg1", "600,Mine,Mine.vgf",
                                "601,Other,Other.vgf", "-1,Face, Bold,", "-1,Gothic,"}));
    // Three recent entries survive, in rows 0 to 2, and the separator is recorded as the last of
    // these rows.
    EXPECT_EQ(combo.m_arrSeparators, std::vector<int>{2});
    EXPECT_EQ(combo.GetCurSel(), -1);

    StoreRecent("Recent Font List", {"612,Other,Other.vgf", "613,Other,Other.vgf"});
    // The first set filled five keys and the second overwrites two. Removing Font2 ends the
    // reading there, before the old Font3 and Font4.
    app.WriteProfileString("Recent Font List", "Font2", nullptr);
    // Filled directly, because setting the same kind again would not refill the list.
    combo.FillTextFonts();
    EXPECT_EQ(Items(combo).front(), "601,Other,Other.vgf");
    EXPECT_EQ(Items(combo)[1], "500,Late,vgfnt501Late.vg1");
    EXPECT_EQ(combo.m_arrSeparators, std::vector<int>{0});
}

TEST_F(FontChooserTest, EachKindHasItsListAndOnlyAChangeOfKindRefills) {
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(1);
    EXPECT_EQ(Items(combo), std::vector<std::string>{"300,Small,vgsmfnt001Small.vg1"});
    EXPECT_TRUE(combo.m_arrSeparators.empty());
    combo.SetFontKind(2);
    EXPECT_EQ(Items(combo), (std::vector<std::string>{
                                "400,Mono,vgmgfnt001Mono.vg1", "0,Sans,vgfnt001Sans.vg1", "600,Mine,Mine.vgf",
                                "601,Other,Other.vgf", "-1,Face, Bold,", "-1,Gothic,"}));
    // The recorded row is the number of recent entries less one, so an empty recent section gives
    // 0 - 1 = -1. Kind 1 has no such section and records nothing.
    EXPECT_EQ(combo.m_arrSeparators, std::vector<int>{-1});
    combo.SelectItem(1);
    combo.SetFontKind(2);
    // A refill would have left no selection, so the kept row shows that none took place.
    EXPECT_EQ(combo.GetCurSel(), 1);
    // A kind without a list is stored, but rows and selection stay as they were.
    combo.SetFontKind(7);
    EXPECT_EQ(combo.m_nFontKind, 7);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(FontChooserTest, AChoiceGoesToTheTopOfItsKindsRecentListOnceAndTheSmallListHasNone) {
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    const CString face = "-1,Face, Bold,";
    // The second round chooses the same face again, which must not add a second recent entry.
    for (int round = 0; round < 2; ++round) {
        combo.SelectItem(combo.FindItem(face));
        combo.RememberSelectedFont();
    }
    EXPECT_EQ(app.GetProfileString("Recent Font List", "Font0", ""), face);
    EXPECT_EQ(app.GetProfileString("Recent Font List", "Font1", ""), "");
    // The selection follows the entry to its new place in row 0.
    EXPECT_EQ(combo.GetCurSel(), 0);
    ASSERT_NE(combo.GetSelectedTrueTypeFace(), nullptr);
    EXPECT_STREQ(combo.GetSelectedTrueTypeFace()->lfFaceName, "Face, Bold");
    // Listed twice: in the recent section and in its own.
    const std::vector<std::string> items = Items(combo);
    EXPECT_EQ(std::count(items.begin(), items.end(), std::string(face.GetString())), 2);

    // A sixth distinct choice pushes the oldest out.
    for (const char* text : {"0,Sans,vgfnt001Sans.vg1", "500,Late,vgfnt501Late.vg1", "601,Other,Other.vgf",
                             "600,Mine,Mine.vgf", "-1,Gothic,"}) {
        combo.SelectItem(combo.FindItem(text));
        combo.RememberSelectedFont();
    }
    // The recent order is now Gothic, Mine, Other, Late, Sans; the bold face, chosen before these
    // five, is gone.
    EXPECT_EQ(app.GetProfileString("Recent Font List", "Font0", ""), "-1,Gothic,");
    EXPECT_EQ(app.GetProfileString("Recent Font List", "Font4", ""), "0,Sans,vgfnt001Sans.vg1");
    // Five recent entries fill rows 0 to 4.
    EXPECT_EQ(combo.m_arrSeparators, std::vector<int>{4});

    combo.SetFontKind(1);
    combo.SelectItem(0);
    // Has no effect for kind 1: both sections are checked to be as they were before.
    combo.RememberSelectedFont();
    EXPECT_EQ(app.GetProfileString("Recent Monogram Font List", "Font0", ""), "");
    EXPECT_EQ(app.GetProfileString("Recent Font List", "Font0", ""), "-1,Gothic,");

    combo.SelectItem(-1);
    EXPECT_THROW(combo.GetSelectedTrueTypeFace(), CInvalidArgException);
}

TEST_F(FontChooserTest, AVerticalFaceSelectsItsHorizontalEntryAndAnUnlistedOneNothing) {
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    // A row is selected first, so that the failed search can be seen to leave it alone.
    combo.SelectItem(0);
    const LOGFONTA missing = ChooserFace("Nowhere");
    combo.SelectTrueTypeFace(&missing);
    EXPECT_EQ(combo.GetCurSel(), 0);
    // The leading "@" marks the vertical form of a face on Windows. The character set differs too,
    // ANSI here against Shift-JIS in the list, and must not prevent the match.
    const LOGFONTA vertical = ChooserFace("@Gothic");
    combo.SelectTrueTypeFace(&vertical);
    EXPECT_EQ(std::string(combo.GetItem(combo.GetCurSel())), "-1,Gothic,");
}

TEST_F(FontChooserTest, TheOpenListIsWiderWithSelectedLettersAndForSmallTextInInches) {
    // For kind 1 selected letters add 100 with unit 0 (220 to 320) and 115 with unit 1 (245 to
    // 360). Kind 2 stays at 220 even with letters, and so does -1, which stands for no known kind.
    struct Case {
        int kind, unit;
        BOOL letters;
        int width;
    } cases[] = {{2, 0, TRUE, 220}, {2, 1, FALSE, 220}, {1, 0, TRUE, 320}, {1, 0, FALSE, 220},
                 {1, 1, TRUE, 360}, {1, 1, FALSE, 245}, {0, 1, TRUE, 300}, {-1, 0, FALSE, 220}};
    for (const Case& c : cases)
        EXPECT_EQ(CFontRibbonComboBox::DropListMinWidth(c.kind, c.unit, c.letters), c.width)
            << c.kind << " " << c.unit << " " << c.letters;
}

TEST(FontPreviewDrawingTest, LetterCategoriesFollowTheFontTable) {
    // One code for each category: upper case, lower case, digit, sign and accented letter.
    const WORD codes[5] = {'A', 'a', '0', '&', 0xC4};
    struct Case {
        int id;
        // The digits follow the order of the codes above: "10100" for font 28 means upper case and
        // digits only.
        const char* has; // one letter per category
    } cases[] = {{0, "11111"},  {10, "11110"}, {19, "11110"}, {17, "10000"}, {27, "10000"},
                 {21, "11000"}, {28, "10100"}, {29, "11111"}, {300, "11111"}};
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(fontpreview::FontHasLetterCategory(codes[i], c.id), c.has[i] == '1')
                << c.id << " " << i;
}

namespace {

// A white strip to paint rows into, and its pixels.
struct CChooserStrip {
    CChooserStrip(int width, int height) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        // Selected before the fill, as the white has to land in this bitmap.
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    // The bitmap is destroyed before the device context, being declared after it, so it must not
    // be selected any more by then.
    ~CChooserStrip() { dc.SelectObject(old); }
    // Right and bottom edges are excluded, and the area must lie within the strip. The mask drops
    // the alpha byte, so only colour counts.
    bool AnyInk(const CRect& area) {
        const QImage* image = BitmapImage(bitmap);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if ((image->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

TEST_F(FontChooserTest, RowsPaintTheirSampleAndTheSeparatorOnlyUnderTheLastRecentEntry) {
    StoreRecent("Recent Font List", {"0,Sans,vgfnt001Sans.vg1"});
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    ASSERT_EQ(combo.m_arrSeparators, std::vector<int>{0});
    for (int index : {0, 1}) {
        CChooserStrip strip(300, 22);
        combo.DrawFontItem(&strip.dc, index, CRect(0, 0, 300, 22), TRUE);
        // The area is the single pixel line y = 21 at the bottom of the row, where the separator
        // runs.
        EXPECT_EQ(strip.AnyInk(CRect(10, 21, 290, 22)), index == 0) << index;
    }
    // Nothing for no selection.
    CChooserStrip none(300, 22);
    combo.DrawFontItem(&none.dc, -1, CRect(0, 0, 300, 22), FALSE);
    EXPECT_FALSE(none.AnyInk(CRect(0, 0, 300, 22)));

    // A user font's row draws A, B and C in the font after its (empty) number; with a selected
    // letter only that one, so the sample is narrower.
    const int user = combo.FindItem("600,Mine,Mine.vgf");
    CChooserStrip abc(300, 22), one(300, 22);
    combo.DrawFontItem(&abc.dc, user, CRect(0, 0, 300, 22), TRUE);
    EXPECT_TRUE(abc.AnyInk(CRect(5, 0, 40, 22)));
    CWordArray codes;
    for (WORD c : {'A', 'B', 'C'})
        codes.Add(c);
    const int three = fontpreview::DrawLetterSample(&abc.dc, &source->catalogue, codes, 600, 22, 0, 0);
    // Cuts the codes to the "A" alone.
    codes.SetSize(1);
    const int single = fontpreview::DrawLetterSample(&one.dc, &source->catalogue, codes, 600, 22, 0, 0);
    // Three equal letters take about three times the width of one; asking for more than twice
    // leaves room for the spacing.
    EXPECT_GT(three, 2 * single);
    EXPECT_GT(single, 0);
    // The cached strips cover the catalogue fonts only.
    combo.BuildSampleCache();
    EXPECT_EQ(combo.m_mapSampleCache.size(), 2u);
    EXPECT_EQ(combo.m_mapSampleCache.count(600), 0u);
}

// The open list's rows are as high as the strips painted for them; wider text keeps its width.
TEST_F(FontChooserTest, ARowOfTheOpenListIsAsHighAsItsStrip) {
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    // The three sizes try different heights against the strip's, each time with another width that
    // has to come back unchanged.
    for (const CSize given : {CSize(120, 20), CSize(40, 16), CSize(300, 30)}) {
        const CSize row = combo.OnGetDropListItemSize(nullptr, 0, nullptr, given);
        EXPECT_EQ(row, CSize(given.cx, std::max<int>(given.cy, CFontRibbonComboBox::kStripHeight)));
    }
}

TEST_F(FontChooserTest, ABuiltInFontShowsOnlyTheIconsOfItsLetterCategoriesInTheirFixedPlaces) {
    // Static, so that the library is loaded once and stays loaded while icons taken from it may be
    // in use.
    static HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
    CFontRibbonComboBox combo(302, 200, source);
    combo.SetFontKind(0);
    // The icons start at 130 and are 14 wide, sharing one column: font 17 has upper case only.
    CChooserStrip upper(300, 22), all(300, 22);
    // Drawn by number and name directly, since fonts 17 and 3 are not in the test catalogue.
    combo.DrawFontRow(&upper.dc, 17, "Seventeen", CRect(0, 0, 300, 22), TRUE);
    combo.DrawFontRow(&all.dc, 3, "Three", CRect(0, 0, 300, 22), TRUE);
    EXPECT_TRUE(upper.AnyInk(CRect(130, 0, 143, 22)));
    // The first icon covers 130 to 143, so from 144 on the row must be blank.
    EXPECT_FALSE(upper.AnyInk(CRect(144, 0, 300, 22)));
    // Sharing a column makes the step 13: the fifth icon starts at 130 + 4 * 13 = 182.
    EXPECT_TRUE(all.AnyInk(CRect(182, 0, 195, 22)));
    // A TrueType face carries its badge first.
    CChooserStrip face(300, 22);
    combo.DrawFontRow(&face.dc, -1, "Face, Bold", CRect(0, 0, 300, 22), FALSE);
    EXPECT_TRUE(face.AnyInk(CRect(0, 0, 14, 22)));
    // Set back so that later tests look for resources in the program itself again.
    AfxSetResourceHandle(AfxGetInstanceHandle());
}
