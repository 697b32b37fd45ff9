// The text and rectangle categories' entries: the value lists in millimetres and inches, the
// ranges the data exchange keeps, the small text's sizes, and what a typed or chosen value does
// to the defaults, the selection and the rectangle tool; a fake font combo stands for the fonts'.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/attributes/ribbon/SewAtterRibbonComboBox.h"
#include "editor/ui/frame/mainframe/ContextRules.h"
#include "editor/ui/frame/mainframe/TextValueRules.h"

#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/testing/UiTest.h"

#include <cstring>

namespace {

using namespace TextValueRules;

TEST(TextValueRules, ListsInBothUnits) {
    EXPECT_EQ(TextSizeList(PlainText, 0, true)[3], CString("0.80"));
    EXPECT_EQ(TextSizeList(Monogram, 400, false).front(), CString("20.0"));
    EXPECT_EQ(TextSizeList(SmallText, 303, false), (std::vector<CString>{"3.0", "4.0"}));
    EXPECT_EQ(TextSizeList(SmallText, 300, true), (std::vector<CString>{"0.20", "0.24"}));
    // The first inch radius keeps its trailing blank.
    EXPECT_EQ(CornerRadiusList(true).front(), CString("0.00 "));
    EXPECT_EQ(CornerRadiusList(false).back(), CString("100.0"));
    EXPECT_EQ(EntryText(20.32f, true), CString("0.80"));
    EXPECT_EQ(EntryText(5.5f, false), CString("5.5"));
}

TEST(TextValueRules, RangesAndComputedInchLimits) {
    struct Case {
        int subKind;
        int font;
        bool inches;
        float min;
        float max;
    };
    const Case cases[] = {{SmallText, 303, false, 3.0f, 4.9f}, {SmallText, 311, true, 0.12f, 0.19f},
                          {SmallText, 300, false, 5.0f, 6.9f}, {SmallText, 300, true, 0.20f, 0.27f},
                          {PlainText, 0, false, 5.0f, 100.0f}, {Monogram, 400, true, 0.20f, 3.93f}};
    for (const Case& c : cases) {
        const CRange range = TextSizeRange(c.subKind, c.font, c.inches);
        EXPECT_FLOAT_EQ(range.min, c.min) << c.subKind << " " << c.font << " " << c.inches;
        EXPECT_FLOAT_EQ(range.max, c.max) << c.subKind << " " << c.font << " " << c.inches;
    }
    EXPECT_FLOAT_EQ(CornerRadiusRange(true).max, 3.93f);
    EXPECT_FLOAT_EQ(InchLowerLimit(30), 0.12f);
    EXPECT_FLOAT_EQ(InchUpperLimit(49), 0.19f);
}

TEST(TextValueRules, SmallTextSizesFollowTheFont) {
    int stored = -1;
    EXPECT_FLOAT_EQ(SmallTextSize(5.5f, 303, &stored), 3.0f);
    EXPECT_EQ(stored, 30);
    stored = -1;
    EXPECT_FLOAT_EQ(SmallTextSize(4.0f, 300, &stored), 5.0f);
    EXPECT_EQ(stored, 50);
    stored = -1;
    EXPECT_FLOAT_EQ(SmallTextSize(4.0f, 304, &stored), 4.0f);
    EXPECT_EQ(stored, -1);
    EXPECT_TRUE(IsStandardFont(0));
    EXPECT_FALSE(IsStandardFont(24));
    EXPECT_FALSE(IsStandardFont(300));
    EXPECT_TRUE(IsStandardFont(450));
}

class TextControlsTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        CEditorParts parts = FakeParts();
        parts.makeFontCombo = [](UINT id, int width) {
            return static_cast<CMFCRibbonBaseElement*>(new CFakeFontCombo(id, width));
        };
        parts.makeSewKindCombo = [](UINT id, int listType, int width) {
            return static_cast<CMFCRibbonBaseElement*>(new CSewAtterRibbonComboBox(id, listType, width));
        };
        ASSERT_TRUE(Start(std::move(parts)));
    }
    // The text tool of the kind current with nothing selected; its category in front.
    void TextTool(UINT gallery, int item) {
        Frame()->SelectGalleryItem(FrameIds::TextGallery, item);
        Frame()->SendMessage(WM_COMMAND, gallery);
        Fake().currentTool = item == 2 ? 8 : item == 1 ? 7 : 6;
        Frame()->UpdateRibbonContext(FALSE);
        Frame()->ShowContextCategory(Frame()->GetCurrentContextCategory(), TRUE);
    }
    CMFCRibbonComboBox* Combo(UINT id) {
        return dynamic_cast<CMFCRibbonComboBox*>(Frame()->GetRibbonBar().FindByID(id, TRUE));
    }
    void Type(UINT id, const char* text) {
        CMFCRibbonComboBox* combo = Combo(id);
        ASSERT_NE(combo, nullptr);
        combo->SelectItem(-1);
        combo->SetEditText(text);
        Frame()->SendMessage(WM_COMMAND, id);
    }
    void Pick(UINT id, const char* text) {
        CMFCRibbonComboBox* combo = Combo(id);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->SelectItem(LPCTSTR(text)));
        Frame()->SendMessage(WM_COMMAND, id);
    }
    CFakeFontCombo* FontCombo() { return dynamic_cast<CFakeFontCombo*>(Frame()->GetRibbonBar().FindByID(302, FALSE)); }
};

TEST_F(TextControlsTest, AnInchSizeIsStoredInTenthsOfAMillimetre) {
    Fake().unit = 1;
    TextTool(FrameIds::TextGallery, 0);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextText);
    Pick(1122, "0.80");
    EXPECT_EQ(Fake().defaults.textSize, 203);
    EXPECT_NEAR(Frame()->GetTextSize(), 20.32f, 1e-4);
    EXPECT_TRUE(Fake().Heard("SetSelectionTextSize 203"));
}

TEST_F(TextControlsTest, TheSmallFontsSizeAndRange) {
    Fake().defaults.smallTextFont = 303;
    Fake().defaults.smallTextSize = 55;
    TextTool(FrameIds::TextGallery, 1);
    ASSERT_NE(FontCombo(), nullptr);
    EXPECT_EQ(FontCombo()->GetFontKind(), SmallText);
    EXPECT_EQ(CString(Combo(1122)->GetEditText()), CString("3.0"));
    EXPECT_EQ(Fake().defaults.smallTextSize, 30);
    {
        UiTest::MessageBoxes boxes;
        Type(1122, "4.95");
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_EQ(Fake().defaults.smallTextSize, 30);
    Type(1122, "4.9");
    EXPECT_EQ(Fake().defaults.smallTextSize, 49);
}

TEST_F(TextControlsTest, AMonogramOfTenMillimetresIsAccepted) {
    TextTool(FrameIds::TextGallery, 2);
    ASSERT_EQ(Frame()->GetTextSubKind(), Monogram);
    UiTest::MessageBoxes boxes;
    Type(1122, "10");
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Fake().defaults.monogramSize, 100);
}

TEST_F(TextControlsTest, SizeDisabledForMixedSmallFontsAndEnvelopes) {
    Fake().selectionCount = 2;
    Fake().selection.allPathText = TRUE;
    Fake().selection.textSize = 50;
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextText);
    EXPECT_FALSE(Frame()->IsSizeListValid());
    Fake().selection.allPathText = FALSE;
    Fake().selection.allPlainText = TRUE;
    Frame()->UpdateRibbonContext(FALSE);
    EXPECT_TRUE(Frame()->IsSizeListValid());
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override {
            enabled = on;
            m_bEnableChanged = TRUE;
        }
    } size;
    size.m_nID = 1122;
    size.DoUpdate(Frame(), FALSE);
    EXPECT_TRUE(size.enabled);
    Fake().selection.envelope = TRUE;
    size.DoUpdate(Frame(), FALSE);
    EXPECT_FALSE(size.enabled);
}

TEST_F(TextControlsTest, TheRadiusSetsTheRectangleToolsKind) {
    Frame()->SendMessage(WM_COMMAND, FrameIds::ShapeGallery);
    Frame()->SelectGalleryItem(FrameIds::ShapeGallery, 0);
    Frame()->UpdateRibbonContext(FALSE);
    ASSERT_EQ(Frame()->GetCurrentContextCategory(), ContextRules::ContextRect);
    Frame()->ShowContextCategory(ContextRules::ContextRect, TRUE);
    Pick(1120, "5.0");
    EXPECT_EQ(Fake().defaults.cornerRadius, 50);
    EXPECT_EQ(Fake().rectKind, 1);
    Pick(1120, "0.0");
    EXPECT_EQ(Fake().defaults.cornerRadius, 0);
    EXPECT_EQ(Fake().rectKind, 0);
}

TEST_F(TextControlsTest, TheTextKindCombosSetTheTextDefaults) {
    TextTool(FrameIds::TextGallery, 0);
    CMFCRibbonComboBox* region = Combo(1123);
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->GetCount(), 3);
    region->SelectItem(1);
    Frame()->SendMessage(WM_COMMAND, 1123);
    EXPECT_EQ(Fake().defaults.textRegionKind, 1);
    EXPECT_TRUE(Fake().Heard("SetSelectionTextKind text region 1"));
}

} // namespace

namespace {

// The font box follows the selection: a common TrueType face shows as that face, a common font
// as its item, fonts that differ as none.
TEST_F(TextControlsTest, TheFontBoxNamesTheSelectionsTrueTypeFace) {
    TextTool(FrameIds::TextGallery, 0);
    CFakeFontCombo* combo = FontCombo();
    ASSERT_NE(combo, nullptr);
    Fake().selectionCount = 1;
    Fake().selection.textFont[0] = -1;
    std::strcpy(Fake().selection.textFace.lfFaceName, "Serif Face");
    Frame()->UpdateTextFontControls();
    ASSERT_TRUE(combo->m_face.has_value()) << "the TrueType text's face is not shown";
    EXPECT_STREQ(combo->m_face->lfFaceName, "Serif Face");
    EXPECT_EQ(combo->m_font, -1);

    combo->m_face.reset();
    Fake().selection.textFont[0] = 12;
    Frame()->UpdateTextFontControls();
    EXPECT_EQ(combo->m_font, 12);
    EXPECT_FALSE(combo->m_face.has_value());

    Fake().selection.textFont[0].reset();
    Frame()->UpdateTextFontControls();
    EXPECT_EQ(combo->m_font, -1);
    EXPECT_FALSE(combo->m_face.has_value());
}

} // namespace
