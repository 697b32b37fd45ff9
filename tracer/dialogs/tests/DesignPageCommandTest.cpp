// The design page command around its dialog: the page settings in, the choice checked and
// stored, the profile values written.
#include "tracer/dialogs/DesignPageCommand.h"

#include "tracer/common/TraceProgramValues.h"
#include "tracer/dialogs/SheetSizeDlg.h"
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/PageGeometry.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

void Press(CDialog& dlg, int id) {
    CWnd* item = dlg.GetDlgItem(id);
    ASSERT_NE(item, nullptr) << id;
    CRect r;
    item->GetClientRect(&r);
    UiTest::Click(item, CPoint(std::min(6, r.Width() / 2), r.Height() / 2));
}

class DesignPageCommand : public ::testing::Test {
protected:
    DesignPageCommand() {
        sheet.SetSheetSettings(100, 100, nullptr, nullptr, 0.0f);
        sheet.SetViewTransform(nullptr, nullptr, 200.0f, 200.0f, 0.0f);
    }
    // The command: the dialog filled, run with the user's steps, and stored on OK.
    INT_PTR Run(std::function<void(CSsizdlg&)> steps) {
        CSsizdlg dlg(values.designStage, values.IsInch());
        FillDesignPageDialog(dlg, sheet, values);
        UiTest::After(50, [&] { steps(dlg); });
        const INT_PTR result = dlg.DoModal();
        if (result == IDOK)
            modified = StoreDesignPageChoice(dlg, sheet, values, [this](const char* key, const CString& value) {
                written[key] = value.GetString();
            });
        return result;
    }

    CSilentTraceProgram program;
    CPageGeometry sheet;
    CTraceProgramValues values{TraceHostRecord{}};
    std::map<std::string, std::string> written;
    bool modified = false;
};

TEST_F(DesignPageCommand, ThreePointNineInchesIsStoredAsTheHundredMillimetresMinimum) {
    values.systemUnit = 1;
    values.designStage = 5;
    EXPECT_EQ(Run([](CSsizdlg& dlg) {
                  EXPECT_EQ(dlg.customWidth, float(200.0 / 25.4));
                  Press(dlg, CSsizdlg::Custom);
                  dlg.SetDlgItemText(CSsizdlg::WidthEdit, "3.9");
                  dlg.SetDlgItemText(CSsizdlg::HeightEdit, "12.5");
                  Press(dlg, IDOK);
              }),
              IDOK);
    EXPECT_EQ(sheet.GetCustomSheet(), 1);
    EXPECT_FLOAT_EQ(sheet.GetCustomWidth(), 100.0f) << "99.06 mm raised to the limit";
    EXPECT_FLOAT_EQ(sheet.GetCustomHeight(), float(12.5 * 25.4));
    EXPECT_EQ(written["CustomSheetSize"], "0100 0317");
    EXPECT_EQ(written["IsCustomSheet"], "1");
    EXPECT_TRUE(modified) << "stage 5 marks the figures modified";
}

TEST_F(DesignPageCommand, TheSewingStagesColoursAreStoredAndEveryValueWritten) {
    values.designStage = 6;
    values.backColorIndex = 7;
    values.pageColorIndex = 19;
    EXPECT_EQ(Run([](CSsizdlg& dlg) {
                  CWnd* page = dlg.GetDlgItem(CSsizdlg::PageColour);
                  while (int(page->SendMessage(CB_GETCURSEL, 0, 0)) > 7)
                      UiTest::Key(page, VK_UP);
                  Press(dlg, IDOK);
              }),
              IDOK);
    EXPECT_EQ(values.pageColorIndex, 8) << "item 7 of the list without light grey";
    EXPECT_EQ(values.backColorIndex, 7);
    EXPECT_EQ(written["pagecolorIndex"], "8");
    EXPECT_EQ(written["backcolorIndex"], "7");
    EXPECT_EQ(written["sheetsize"], "0100 0100");
    EXPECT_EQ(written["IsMultiSheet"], "0");
    EXPECT_EQ(written["IsSheetRot90"], "0");
    EXPECT_TRUE(modified);
}

TEST_F(DesignPageCommand, ATurnedPageOfTheMultiList) {
    values.designStage = 2;
    EXPECT_EQ(Run([](CSsizdlg& dlg) {
                  Press(dlg, CSsizdlg::MultiList);
                  CWnd* list = dlg.GetDlgItem(CSsizdlg::PageList);
                  for (int i = 0; i < 3; ++i)
                      UiTest::Key(list, VK_DOWN); // row 2 (100 x 100) to row 5: 300 x 200
                  Press(dlg, CSsizdlg::Turn);
                  Press(dlg, IDOK);
              }),
              IDOK);
    EXPECT_EQ(values.multiSheet, 1);
    EXPECT_EQ(sheet.GetSheetWidth(), 300);
    EXPECT_EQ(sheet.GetSheetHeight(), 200);
    EXPECT_EQ(sheet.GetSheetRotate90(), 1);
    EXPECT_EQ(sheet.GetEffectiveSheetWidth(), 200);
    EXPECT_EQ(written["IsMultiSheet"], "1");
    EXPECT_EQ(written["sheetsize"], "0300 0200");
    EXPECT_EQ(written["IsSheetRot90"], "1");
    EXPECT_FALSE(modified) << "no figures in stage 2";
}

TEST_F(DesignPageCommand, CancelStoresNothing) {
    EXPECT_EQ(Run([](CSsizdlg& dlg) {
                  Press(dlg, CSsizdlg::MultiList);
                  Press(dlg, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(values.multiSheet, 0);
    EXPECT_TRUE(written.empty());
}

// 130 x 50 belongs to the multi-position list: as a single sheet it is stored as 100 x 100.
TEST_F(DesignPageCommand, ASingleSheetOfAMultiListPairIsStoredAs100By100) {
    sheet.SetSheetSettings(200, 200, nullptr, nullptr, 0.0f);
    CSsizdlg dlg(5, false);
    FillDesignPageDialog(dlg, sheet, values);
    dlg.multi = 0;
    dlg.width = 130;
    dlg.height = 50;
    StoreDesignPageChoice(dlg, sheet, values,
                          [this](const char* key, const CString& value) { written[key] = value.GetString(); });
    EXPECT_EQ(sheet.GetSheetWidth(), 100);
    EXPECT_EQ(sheet.GetSheetHeight(), 100);
    EXPECT_EQ(written["sheetsize"], "0100 0100");
    EXPECT_EQ(written["IsMultiSheet"], "0");
}

} // namespace
