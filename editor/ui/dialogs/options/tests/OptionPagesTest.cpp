// The option pages on a sheet over a recording host: each page writes only when it was shown,
// the look list and the status bar, the calibration's bar and rounding, the trim box by hoop,
// the DST range, and the tracing program's unit and look pages.
#include "editor/ui/dialogs/options/OptionPages.h"

#include "platform/framework/Styles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

class CRecordingHost : public IOptionHost {
public:
    int GetUnit() override { return unit; }
    void SetUnit(int value) override {
        unit = value;
        ++unitSets;
    }
    int GetLook() override { return look; }
    void SetLook(int value) override { look = value; }
    BOOL IsStatusBarVisible() override { return statusBar; }
    void ShowStatusBar(BOOL show) override { statusBar = show; }
    int GetProfileInt(const char* key, int defaultValue) override {
        return profile.count(key) ? profile[key] : defaultValue;
    }
    void WriteProfileInt(const char* key, int value) override { profile[key] = value; }
    int GetWorkspaceInt(const char* key, int defaultValue) override {
        return workspace.count(key) ? workspace[key] : defaultValue;
    }
    void WriteWorkspaceInt(const char* key, int value) override { workspace[key] = value; }
    void ReloadCalibration() override { ++calibrationReloads; }
    void ReloadTrimSetting() override { ++trimReloads; }
    BOOL IsMultiNeedleHoop() override { return multiNeedle; }

    int unit = 0, unitSets = 0, look = 28, calibrationReloads = 0, trimReloads = 0;
    BOOL statusBar = TRUE, multiNeedle = FALSE;
    std::map<std::string, int> profile, workspace;
};

struct OptionPages : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    void Show(CPropertyPage& page) {
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create(nullptr));
    }
    // The sheet's OK, as its button does it: the shown pages apply.
    void Ok() { sheet.PressButton(PSBTN_OK); }
    void TearDown() override {
        if (sheet.GetSafeHwnd())
            sheet.DestroyWindow();
    }
    static void Click(CWnd& page, UINT id) {
        CWnd* item = page.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    static std::string Field(CWnd& page, UINT id) {
        CString text;
        page.GetDlgItemText(int(id), text);
        return text.GetString();
    }
    CRecordingHost host;
    CPropertySheet sheet;
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(OptionPages, TheFivePagesComeInTheSheetsOrder) {
    auto shared = std::make_shared<CRecordingHost>();
    const auto pages = MakeOptionPages(shared);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_NE(dynamic_cast<COptionPageDST*>(pages[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<COptionTrimSetting*>(pages[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<COptionPageUnit*>(pages[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<COptionPageCalibration*>(pages[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<COptionPageStyle*>(pages[4].get()), nullptr);
}

TEST_F(OptionPages, OkWithoutVisitingTheUnitPageKeepsTheUnit) {
    host.unit = 1;
    COptionPageDST dst(host);
    COptionPageUnit unit(host);
    sheet.AddPage(&dst);
    sheet.AddPage(&unit);
    ASSERT_TRUE(sheet.Create(nullptr));
    Ok();
    EXPECT_EQ(host.unitSets, 0);
    EXPECT_EQ(host.unit, 1);
    EXPECT_EQ(host.profile["ImportDSTJumpTrim"], 3) << "the shown page wrote its values";
}

TEST_F(OptionPages, TheUnitPageShowsAndSetsTheUnit) {
    COptionPageUnit unit(host);
    Show(unit);
    EXPECT_EQ(unit.IsDlgButtonChecked(8071), BST_CHECKED);
    unit.CheckDlgButton(8071, BST_UNCHECKED);
    unit.CheckDlgButton(8072, BST_CHECKED);
    Ok();
    EXPECT_EQ(host.unit, 1);
}

TEST_F(OptionPages, ALookOutsideTheListOpensUnselectedAndOkGivesTheLast) {
    host.look = 25;
    COptionPageStyle style(host);
    Show(style);
    auto* list = static_cast<CComboBox*>(style.GetDlgItem(8074));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetCurSel(), -1);
    Ok();
    EXPECT_EQ(host.look, 31);
}

TEST_F(OptionPages, ClearingTheStatusBarBoxHidesIt) {
    COptionPageStyle style(host);
    Show(style);
    EXPECT_EQ(style.IsDlgButtonChecked(8075), BST_CHECKED);
    style.CheckDlgButton(8075, BST_UNCHECKED);
    Click(style, 8075);
    Ok();
    EXPECT_FALSE(host.statusBar);
    EXPECT_EQ(host.look, 28);
}

TEST_F(OptionPages, TheMessageButtonTellsAboutTheLooks) {
    UiTest::MessageBoxes boxes;
    COptionPageStyle style(host);
    Show(style);
    Click(style, COptionPageStyle::MessageButtonId);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(8860));
}

TEST_F(OptionPages, TheCalibrationBarIsOneHundredMillimetresByTheDisplaysReport) {
    EXPECT_EQ(COptionPageCalibration::BarLength(1280, 340), 376);
    EXPECT_EQ(COptionPageCalibration::BarLength(1280, 0), 0) << "a display without a size draws no bar";
    EXPECT_EQ(COptionPageCalibration::BarLength(0, 340), 0);
}

TEST_F(OptionPages, TheCalibrationIsStoredInTenthsAndShownWithOneDecimal) {
    COptionPageCalibration calibration(host);
    EXPECT_FLOAT_EQ(calibration.m_fLength, 100.0f);
    Show(calibration);
    calibration.SetDlgItemText(COptionPageCalibration::LengthId, "123.46");
    Ok();
    EXPECT_EQ(host.workspace["SCValue"], 1235);
    EXPECT_EQ(Field(calibration, COptionPageCalibration::LengthId), "123.5");
    EXPECT_EQ(host.calibrationReloads, 1);
}

TEST_F(OptionPages, TheTrimBoxIsOnlyForMultiNeedleHoops) {
    for (BOOL multi : {FALSE, TRUE}) {
        host.multiNeedle = multi;
        host.workspace["DTOValue"] = 0;
        auto trim = std::make_unique<COptionTrimSetting>(host);
        CPropertySheet own;
        own.AddPage(trim.get());
        ASSERT_TRUE(own.Create(nullptr));
        CWnd* box = trim->GetDlgItem(COptionTrimSetting::TrimId);
        EXPECT_EQ(box->IsWindowEnabled(), multi);
        // Greyed, its tip says what to choose instead.
        EXPECT_EQ(trim->m_Greyed.Why(box), multi ? 0u : 9801u);
        if (multi)
            Click(*trim, COptionTrimSetting::TrimId);
        own.PressButton(PSBTN_OK);
        EXPECT_EQ(host.workspace["DTOValue"], multi ? 1 : 0);
        own.DestroyWindow();
    }
}

TEST_F(OptionPages, AnImportJumpCountOfNineIsRefused) {
    UiTest::MessageBoxes boxes;
    COptionPageDST dst(host);
    Show(dst);
    dst.SetDlgItemText(COptionPageDST::ImportId, "9");
    Ok();
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(host.profile.count("ImportDSTJumpTrim"), 0u);
}

TEST_F(OptionPages, TheTracingProgramsPagesUseTheirOwnIdsAndLooks) {
    host.look = 3216;
    host.unit = 1;
    COptionPageUnit unit(host, true);
    COptionPageStyle style(host, true);
    sheet.AddPage(&unit);
    sheet.AddPage(&style);
    ASSERT_TRUE(sheet.Create(nullptr));
    EXPECT_EQ(unit.IsDlgButtonChecked(3852), BST_CHECKED);
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto* list = static_cast<CComboBox*>(style.GetDlgItem(3854));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(style.GetDlgItem(COptionPageStyle::MessageButtonId), nullptr) << "no message button";
    style.CheckDlgButton(3403, BST_UNCHECKED);
    Click(style, 3403);
    list->SetCurSel(2);
    Ok();
    EXPECT_EQ(host.look, 3217);
    EXPECT_FALSE(host.statusBar);
    EXPECT_EQ(host.unit, 1);
}

} // namespace
