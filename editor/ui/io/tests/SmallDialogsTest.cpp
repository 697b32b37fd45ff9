/*
 * Checks three small dialogs: the import size choice, the progress display and the design preview.
 * The percentage rules are tested as plain tables through static functions, without a window. The
 * dialogs themselves are created modeless on the IoDialogTest fixture, and the tests then set
 * control texts or call handlers directly and read back the controls and public members. Input
 * members have to be filled before the window is created, because the dialog sets itself up from
 * them during creation.
 */
#include "editor/ui/io/ImportSizeDlg.h"
#include "editor/ui/io/ProgressDlg.h"
#include "editor/ui/io/tests/DialogFixture.h"

#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ImportSizeRulesTest, MaximumPercentages) {
    struct MaxCase {
        int width, height;
        CRect area;
        BOOL turned;
        int maximum;
    };
    // The tighter of the two directions decides, and the result is held between 25 and 400. A 200
    // square in a 1000 square would allow 500 and gets 400, while a 10000 square would allow 10
    // and gets 25. A side of zero puts no limit on the size, so 0 by 500 gives 200 from the height
    // alone. In the last two cases the area is 1500 by 1200: unturned 1500/1000 gives 150, turned
    // the width of 1000 meets the 1200 side and gives 120.
    const MaxCase cases[] = {
        {1000, 1000, {0, 0, 1300, 1800}, FALSE, 129}, // 1.3f is just below 1.3
        {2000, 1000, {0, 0, 1000, 1000}, FALSE, 50},
        {2000, 1000, {0, 0, 1000, 1000}, TRUE, 50},
        {200, 200, {0, 0, 1000, 1000}, FALSE, 400},
        {10000, 10000, {0, 0, 1000, 1000}, FALSE, 25},
        {0, 500, {0, 0, 1000, 1000}, FALSE, 200},
        {500, 0, {0, 0, 1000, 1000}, FALSE, 200},
        {0, 0, {0, 0, 1000, 1000}, FALSE, 400},
        {1000, 500, {100, 100, 1600, 1300}, FALSE, 150},
        {1000, 500, {100, 100, 1600, 1300}, TRUE, 120},
    };
    for (const MaxCase& c : cases)
        EXPECT_EQ(CImportSizeDlg::MaxPercent(c.width, c.height, c.area, c.turned), c.maximum)
            << c.width << "x" << c.height << (c.turned ? " turned" : "");
}

class ImportSizeDialogTest : public IoDialogTest {
protected:
    // The dialog made modeless, as the modal run would set it up.
    std::unique_ptr<CImportSizeDlg> Open(int width, int height, CRect area, BOOL inches = FALSE) {
        // The members go in before Create, since WM_INITDIALOG is handled inside that call and the
        // opening percentage depends on them.
        auto dlg = std::make_unique<CImportSizeDlg>();
        dlg->m_nWidth = width;
        dlg->m_nHeight = height;
        dlg->m_rcArea = area;
        dlg->m_bInches = inches;
        EXPECT_TRUE(dlg->CDialog::Create(CImportSizeDlg::IDD, nullptr));
        return dlg;
    }
    static CString Text(CWnd* dlg, int id) {
        CString text;
        dlg->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
};

TEST_F(ImportSizeDialogTest, OpensAtTheSizeThatFits) {
    struct OpenCase {
        int width, height;
        CRect area;
        BOOL inches;
        int percent;
        const char* text;
    };
    // The dialog opens at 100 percent or at the maximum if that is lower, so a small design is not
    // enlarged even though 400 would be allowed. Sizes are in tenths of a millimetre: 2000 at 50
    // percent is 1000, shown as 100.0 mm, and 254 is shown as 1.00 in. The lower limit of 25 wins
    // over the area: 10000 opens at 250.0 mm although the area is 100 mm wide.
    const OpenCase cases[] = {
        {1000, 1000, {0, 0, 1300, 1800}, FALSE, 100, "Size: width 100.0 X height 100.0 mm"},
        {2000, 1000, {0, 0, 1000, 1000}, FALSE, 50, "Size: width 100.0 X height 50.0 mm"},
        {200, 200, {0, 0, 1000, 1000}, FALSE, 100, "Size: width 20.0 X height 20.0 mm"},
        {10000, 10000, {0, 0, 1000, 1000}, FALSE, 25, "Size: width 250.0 X height 250.0 mm"},
        {254, 508, {0, 0, 1000, 1000}, TRUE, 100, "Size: width 1.00 X height 2.00 in"},
    };
    for (const OpenCase& c : cases) {
        auto dlg = Open(c.width, c.height, c.area, c.inches);
        EXPECT_EQ(dlg->m_nPercent, c.percent);
        EXPECT_EQ(Text(dlg.get(), 680), CString(std::to_string(c.percent)));
        EXPECT_EQ(Text(dlg.get(), 682), c.text);
        EXPECT_EQ(dlg->IsDlgButtonChecked(1600), 1u);
        // There is room for three entries, so the returned count of 2 shows that no third step is
        // set. Holding the spin button moves by 1 at first and by 5 after two seconds.
        UDACCEL accels[3] = {};
        ASSERT_EQ(dlg->SendDlgItemMessage(681, UDM_GETACCEL, 3, reinterpret_cast<LPARAM>(accels)), 2);
        EXPECT_EQ(accels[0].nSec, 0u);
        EXPECT_EQ(accels[0].nInc, 1u);
        EXPECT_EQ(accels[1].nSec, 2u);
        EXPECT_EQ(accels[1].nInc, 5u);
        dlg->DestroyWindow();
    }
}

TEST_F(ImportSizeDialogTest, TurningLowersThePercentageAndNeverRaisesIt) {
    auto dlg = Open(1000, 500, {0, 0, 1500, 1200});
    ASSERT_EQ(dlg->m_nMaxPercent, 150);
    // The typed 150 is the maximum while unturned, so the turn has to pull it down to 120.
    dlg->SetDlgItemText(680, "150");
    dlg->OnTurned();
    EXPECT_EQ(dlg->m_nMaxPercent, 120);
    EXPECT_EQ(dlg->m_nPercent, 120);
    EXPECT_EQ(dlg->m_nTurned, 1);
    EXPECT_EQ(Text(dlg.get(), 682), "Size: width 60.0 X height 120.0 mm"); // height first
    // Turning back restores the maximum of 150 but leaves the percentage at 120: the lowered value
    // is not remembered and raised again.
    dlg->OnAsIs();
    EXPECT_EQ(dlg->m_nMaxPercent, 150);
    EXPECT_EQ(dlg->m_nPercent, 120);
    EXPECT_EQ(dlg->IsDlgButtonChecked(1600), 1u);
    dlg->DestroyWindow();
}

TEST_F(ImportSizeDialogTest, OkHandsBackTheScaledSizeAndRefusesAPercentageOutOfRange) {
    UiTest::MessageBoxes boxes;
    auto dlg = Open(10000, 10000, {0, 0, 1000, 1000});
    dlg->SetDlgItemText(680, "26");
    dlg->OnOK(); // above the maximum of 25: refused, the dialog stays
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(dlg->m_nWidth, 10000);
    dlg->SetDlgItemText(680, "25");
    // The accepted percentage is applied to the members the caller filled in: 10000 * 25 / 100 =
    // 2500. The refused attempt above must leave them unscaled, or this one would scale twice.
    dlg->OnOK();
    EXPECT_EQ(dlg->m_nWidth, 2500);
    EXPECT_EQ(dlg->m_nHeight, 2500);
}

TEST(ProgressRulesTest, PercentagesStayWithinTheBar) {
    struct PercentCase {
        int pos, lower, upper, percent;
    };
    // Positions outside the range are clamped to its ends, and fractions are cut off, so 1 of 3
    // gives 33. An empty range such as 50 to 50 gives 0 instead of dividing by zero.
    const PercentCase cases[] = {
        {0, 0, 100, 0},   {42, 0, 100, 42}, {100, 0, 100, 100}, {150, 0, 100, 100},
        {-5, 0, 100, 0},  {5, 10, 20, 0},   {15, 10, 20, 50},   {1, 0, 3, 33},
        {50, 50, 50, 0},  {65535, 0, 65535, 100},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(CProgressDlg::PercentOf(c.pos, c.lower, c.upper), c.percent) << c.pos << " of " << c.lower << "-" << c.upper;
}

// Gives each test a real frame as owner, because the progress dialog disables its owner while it
// exists and enables it again afterwards.
class ProgressDialogTest : public IoDialogTest {
protected:
    void SetUp() override {
        IoDialogTest::SetUp();
        m_owner = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(m_owner->Create(nullptr, "Owner"));
    }
    // The dialogs are locals of the test bodies, so they are already gone when their owner is
    // destroyed here.
    void TearDown() override {
        m_owner->DestroyWindow();
        m_owner.release(); // a frame deletes itself when destroyed
        IoDialogTest::TearDown();
    }
    std::unique_ptr<CFrameWnd> m_owner;
};

TEST_F(ProgressDialogTest, ShowsThePercentageAndCancelOnlyRaisesTheFlag) {
    auto dlg = std::make_unique<CProgressDlg>();
    ASSERT_TRUE(dlg->Create(m_owner.get()));
    EXPECT_FALSE(m_owner->IsWindowEnabled());
    CString title;
    dlg->GetWindowText(title);
    EXPECT_EQ(title, "Progress");
    for (int pos : {42, 150}) {
        dlg->SetPos(pos);
        CString shown;
        dlg->GetDlgItem(2227)->GetWindowText(shown);
        EXPECT_EQ(shown, pos == 42 ? "42%" : "100%");
    }
    dlg->SetStatus("Reading");
    CString status;
    dlg->GetDlgItem(2228)->GetWindowText(status);
    EXPECT_EQ(status, "Reading");
    // Cancel neither closes the window nor stops it from taking positions. The code doing the work
    // has to read m_bCancel and end by itself.
    UiTest::Click(dlg->GetDlgItem(IDCANCEL), CPoint(5, 5));
    dlg->SetPos(50);
    EXPECT_TRUE(dlg->m_bCancel);
    EXPECT_TRUE(dlg->GetSafeHwnd() != nullptr);
    // Destroying the object is what gives the owner back its input.
    dlg.reset();
    EXPECT_TRUE(m_owner->IsWindowEnabled());
}

// m_bParentDisabled records whether the dialog itself did the disabling. It stays FALSE for an
// owner that was disabled beforehand, so closing the dialog does not enable a window that someone
// else had locked.
TEST_F(ProgressDialogTest, ADisabledOwnerStaysDisabled) {
    m_owner->EnableWindow(FALSE);
    auto dlg = std::make_unique<CProgressDlg>(2229);
    ASSERT_TRUE(dlg->Create(m_owner.get()));
    EXPECT_FALSE(dlg->m_bParentDisabled);
    dlg.reset();
    EXPECT_FALSE(m_owner->IsWindowEnabled());
}

} // namespace

#include "editor/ui/io/PreviewDlg.h"

namespace {

class PreviewDialogTest : public IoDialogTest {};

TEST_F(PreviewDialogTest, TheOkTextIsTheCallersAndAnEmptyDesignShowsItsMessageOnWhite) {
    CPreviewDlg dlg;
    dlg.m_strOkText = "Take it";
    ASSERT_TRUE(dlg.CDialog::Create(CPreviewDlg::IDD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    // The pending paint has to run before the pixel below is read.
    UiTest::ProcessEvents();
    CString ok;
    dlg.GetDlgItem(IDOK)->GetWindowText(ok);
    EXPECT_EQ(ok, "Take it");
    CWnd* area = dlg.GetDlgItem(670);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(UiTest::Pixel(area, 1, 1), RGB(255, 255, 255));
    dlg.DestroyWindow();
}

} // namespace
