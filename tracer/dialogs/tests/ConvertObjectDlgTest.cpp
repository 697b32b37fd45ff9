// The image conversion dialog driven through its controls: the size range a region allows on the
// page, the line width, the results, and the design page dialog opened from it.
#include "tracer/dialogs/ConvertObjectDlg.h"

#include "tracer/common/TraceProgramValues.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/framework/Styles.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

void PressItem(CDialog& dlg, int id) {
    CWnd* item = dlg.GetDlgItem(id);
    ASSERT_NE(item, nullptr) << id;
    CRect r;
    item->GetClientRect(&r);
    // On the box or the start of the caption, where a check box or radio button takes a click.
    UiTest::Click(item, CPoint(std::min(6, r.Width() / 2), r.Height() / 2));
}

CString TextOf(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
}

class ConvertObjectDialog : public ::testing::Test {
protected:
    ConvertObjectDialog() { sheet.SetSheetSettings(100, 100, nullptr, nullptr, 0.0f); }

    // A dialog for a region of width x height pixels, shown without a modal loop.
    void Open(CCvObjDlg& dlg, int width, int height) {
        dlg.regionWidth = width;
        dlg.regionHeight = height;
        dlg.writeProfile = [this](const char* key, const CString& value) { written[key] = value.GetString(); };
        ASSERT_TRUE(dlg.Create(CCvObjDlg::IDD, nullptr));
    }

    CSilentTraceProgram program;
    CPageGeometry sheet;
    CTraceProgramValues values{TraceHostRecord{}};
    std::map<std::string, std::string> written;
};

TEST_F(ConvertObjectDialog, TheSliderRangeFollowsTheRegionOnThePage) {
    struct Case {
        int width, height;
        int minSize, maxSize;
        double widthPerUnit, heightPerUnit;
        bool sliderOn;
        const char* shown;
    } cases[] = {
        {400, 400, 30, 100, 1.0, 1.0, true, "100 x 100 mm"},   // square: the height's range is not smaller
        {400, 200, 60, 100, 1.0, 0.5, true, "100 x  50 mm"},   // wide: the width is the slider's
        {200, 400, 60, 100, 0.5, 1.0, true, " 50 x 100 mm"},   // tall: the height is, from 60 mm (30 wide)
        {1000, 200, 20, 20, 5.0, 1.0, false, "100 x  20 mm"},   // 20 mm high at most: one size only
    };
    for (const Case& c : cases) {
        CCvObjDlg dlg(sheet, values);
        Open(dlg, c.width, c.height);
        EXPECT_EQ(dlg.minSize, c.minSize) << c.width << "x" << c.height;
        EXPECT_EQ(dlg.maxSize, c.maxSize) << c.width << "x" << c.height;
        EXPECT_EQ(dlg.size, c.maxSize);
        EXPECT_DOUBLE_EQ(dlg.widthPerUnit, c.widthPerUnit) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(dlg.heightPerUnit, c.heightPerUnit) << c.width << "x" << c.height;
        EXPECT_EQ(bool(dlg.GetDlgItem(CCvObjDlg::SizeSlider)->IsWindowEnabled()), c.sliderOn);
        EXPECT_EQ(bool(dlg.GetDlgItem(147)->IsWindowEnabled()), c.sliderOn);
        EXPECT_EQ(TextOf(dlg, CCvObjDlg::SizeText), CString(c.shown)) << c.width << "x" << c.height;
        dlg.DestroyWindow();
    }
}

TEST_F(ConvertObjectDialog, TheSizeSliderResizesTheDesignInThePicture) {
    CCvObjDlg dlg(sheet, values);
    Open(dlg, 400, 400);
    const CRect full = dlg.designRect;
    EXPECT_EQ(full.Width(), dlg.previewScale * 400 / 100);
    CWnd* slider = dlg.GetDlgItem(CCvObjDlg::SizeSlider);
    for (int i = 0; i < 10; ++i)
        UiTest::Key(slider, VK_LEFT);
    EXPECT_EQ(dlg.size, 90);
    EXPECT_EQ(dlg.designRect.Width(), dlg.previewScale * 360 / 100);
    EXPECT_EQ(dlg.designRect.CenterPoint(), full.CenterPoint());
    EXPECT_EQ(TextOf(dlg, CCvObjDlg::SizeText), CString(" 90 x  90 mm"));
    EXPECT_DOUBLE_EQ(dlg.TraceScale(), 90 * 4 * 100 / 400.0 * 0.99);
    dlg.DestroyWindow();

    values.systemUnit = 1;
    CCvObjDlg inch(sheet, values);
    Open(inch, 400, 400);
    EXPECT_EQ(TextOf(inch, CCvObjDlg::SizeText), CString("3.94 x 3.94 in"));
    inch.DestroyWindow();
}

TEST_F(ConvertObjectDialog, TheLineWidthComesBackFromTheSliderWhenItsBoxIsCheckedAgain) {
    CCvObjDlg dlg(sheet, values);
    Open(dlg, 400, 400);
    EXPECT_EQ(dlg.IsDlgButtonChecked(CCvObjDlg::LineWidthCheck), UINT(BST_CHECKED));
    EXPECT_EQ(dlg.GetCheckedRadioButton(CCvObjDlg::Fine, CCvObjDlg::Rough), CCvObjDlg::Normal);
    EXPECT_EQ(TextOf(dlg, CCvObjDlg::LineWidthCheck), CString("&Line width: 5"));
    PressItem(dlg, CCvObjDlg::LineWidthCheck);
    EXPECT_EQ(dlg.lineWidth, -5);
    EXPECT_FALSE(dlg.GetDlgItem(CCvObjDlg::LineWidthSlider)->IsWindowEnabled());
    EXPECT_EQ(TextOf(dlg, CCvObjDlg::LineWidthCheck), CString("&Line width: --"));
    dlg.SendDlgItemMessage(CCvObjDlg::LineWidthSlider, TBM_SETPOS, TRUE, 12);
    PressItem(dlg, CCvObjDlg::LineWidthCheck);
    EXPECT_EQ(dlg.lineWidth, 12);
    EXPECT_EQ(TextOf(dlg, CCvObjDlg::LineWidthCheck), CString("&Line width: 12"));
    CWnd* slider = dlg.GetDlgItem(CCvObjDlg::LineWidthSlider);
    UiTest::Key(slider, VK_RIGHT);
    EXPECT_EQ(dlg.lineWidth, 13);
    dlg.DestroyWindow();
}

TEST_F(ConvertObjectDialog, TheRegionButtonKeepsTheChoicesForTheNextOpening) {
    CCvObjDlg dlg(sheet, values);
    dlg.regionWidth = 300;
    dlg.regionHeight = 200;
    UiTest::After(50, [&] {
        PressItem(dlg, CCvObjDlg::Fine);
        PressItem(dlg, CCvObjDlg::LineWidthCheck);
        PressItem(dlg, CCvObjDlg::RegionButton);
    });
    EXPECT_EQ(dlg.DoModal(), CCvObjDlg::kPickRegion);
    EXPECT_EQ(dlg.precision, 2);
    EXPECT_EQ(dlg.lineWidth, -5);

    dlg.fresh = 0;
    UiTest::After(50, [&] {
        EXPECT_EQ(dlg.GetCheckedRadioButton(CCvObjDlg::Fine, CCvObjDlg::Rough), CCvObjDlg::Fine);
        EXPECT_EQ(dlg.IsDlgButtonChecked(CCvObjDlg::LineWidthCheck), UINT(BST_UNCHECKED));
        EXPECT_FALSE(dlg.GetDlgItem(CCvObjDlg::LineWidthSlider)->IsWindowEnabled());
        PressItem(dlg, CCvObjDlg::Rough);
        PressItem(dlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.precision, 0);
    EXPECT_EQ(dlg.lineWidth, -5);
}

TEST_F(ConvertObjectDialog, ACustomPageOfThreePointNineInchesIsStoredInMillimetres) {
    values.systemUnit = 1;
    CCvObjDlg dlg(sheet, values);
    dlg.runPageDialog = [](CDialog& page) {
        UiTest::After(50, [&page] {
            PressItem(page, CSsizdlg::Custom);
            for (int id : {int(CSsizdlg::WidthEdit), int(CSsizdlg::HeightEdit)})
                page.SetDlgItemText(id, "3.9");
            PressItem(page, IDOK);
        });
        return page.DoModal();
    };
    Open(dlg, 400, 400);
    PressItem(dlg, CCvObjDlg::PageButton);
    EXPECT_EQ(sheet.GetCustomSheet(), 1);
    EXPECT_NEAR(sheet.GetCustomWidth(), 99.06f, 1e-4);
    EXPECT_NEAR(sheet.GetCustomHeight(), 99.06f, 1e-4);
    EXPECT_EQ(written["IsCustomSheet"], "1");
    EXPECT_EQ(written["CustomSheetSize"], "0099 0099");
    EXPECT_EQ(dlg.maxSize, 99) << "the page cut to whole quarter millimetres: 99 mm";
    dlg.DestroyWindow();
}

TEST_F(ConvertObjectDialog, ANarrowPageTurnedChangesNothing) {
    values.multiSheet = 1;
    sheet.SetSheetSettings(130, 50, nullptr, nullptr, 0.0f);
    CCvObjDlg dlg(sheet, values);
    dlg.runPageDialog = [](CDialog& page) {
        UiTest::After(50, [&page] {
            auto& sizes = static_cast<CSsizdlg&>(page);
            EXPECT_FALSE(page.GetDlgItem(CSsizdlg::Turn)->IsWindowEnabled());
            sizes.turned = 1; // as a stored turn flag would have it
            PressItem(page, CSsizdlg::Defaults);
            PressItem(page, CSsizdlg::MultiList);
            PressItem(page, IDOK);
        });
        return page.DoModal();
    };
    Open(dlg, 400, 200);
    const CRect before = dlg.pageRect;
    sheet.SetSheetRotate90(1);
    EXPECT_EQ(sheet.GetSheetRotate90(), 0) << "the engine refuses the turn of a page that never turns";
    dlg.LayoutPage();
    EXPECT_EQ(dlg.pageRect, before);
    PressItem(dlg, CCvObjDlg::PageButton);
    EXPECT_EQ(sheet.GetSheetWidth(), 100) << "the defaults chose 100 x 100";
    EXPECT_EQ(written["sheetsize"], "0100 0100");
    EXPECT_EQ(written.count("IsMultiSheet"), 0u) << "the list did not change";
    dlg.DestroyWindow();
}

} // namespace
