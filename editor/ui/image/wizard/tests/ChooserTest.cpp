// The kind chooser: each click's kind, the sub-choices remembered within the dialog, the radios of
// a group enabled only while it is chosen, and the pictures and text of each kind.
#include "editor/ui/image/wizard/Image2StitchDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

struct Chooser : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    static bool Enabled(CWnd& dialog, UINT id) { return dialog.GetDlgItem(int(id))->IsWindowEnabled(); }
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(Chooser, ClicksChooseKindsAndTheGroupsRememberTheirSubChoices) {
    CImage2StitchDlg chooser;
    chooser.m_nType = 0;
    ASSERT_TRUE(chooser.Create(CImage2StitchDlg::IDD, nullptr));
    struct Step {
        UINT click;
        int type;
    };
    const Step steps[] = {
        {1912, 4},  // photo stitch 1: 4 on first use
        {1852, 3},  {1915, 10}, // cross stitch: 10 on first use
        {1855, 9},  {1912, 3},  // back to photo stitch 1: its last choice
        {1913, 6},  {1919, 5},  {1911, 0}, {1913, 5}, // photo stitch 2 remembers one colour
        {1915, 9},  {1914, 7},  {1850, 1}, {1920, 6},  {1856, 10},
    };
    for (const Step& step : steps) {
        Click(chooser, step.click);
        EXPECT_EQ(chooser.m_nType, step.type) << step.click;
        const int t = chooser.m_nType;
        EXPECT_EQ(Enabled(chooser, 1851), t >= 1 && t <= 4) << step.click;
        EXPECT_EQ(Enabled(chooser, 1919), t == 5 || t == 6) << step.click;
        EXPECT_EQ(Enabled(chooser, 1855), t >= 8) << step.click;
        // A greyed sub-choice names the kind to choose for it.
        const auto why = [&](UINT id) { return chooser.m_Greyed.Why(chooser.GetDlgItem(int(id))); };
        EXPECT_EQ(why(1851), t >= 1 && t <= 4 ? 0u : 9790u) << step.click;
        EXPECT_EQ(why(1920), t == 5 || t == 6 ? 0u : 9791u) << step.click;
        EXPECT_EQ(why(1856), t >= 8 ? 0u : 9792u) << step.click;
        EXPECT_EQ(chooser.IsDlgButtonChecked(int(CImage2StitchDlg::RowOf(t).group)), 1u) << step.click;
        EXPECT_EQ(chooser.Bitmap1(), CImage2StitchDlg::RowOf(t).bitmap1);
    }
    chooser.DestroyWindow();
}

TEST_F(Chooser, EachKindHasItsPicturesAndText) {
    const CImage2StitchDlg::Row rows[11] = {
        {1911, 3800, 3811, 9173}, {1912, 3804, 3812, 9176}, {1912, 3803, 3812, 9175}, {1912, 3802, 3812, 9194},
        {1912, 3801, 3812, 9174}, {1913, 3806, 3812, 9178}, {1913, 3805, 3812, 9177}, {1914, 3810, 3813, 9181},
        {1915, 3809, 3811, 9180}, {1915, 3808, 3811, 9195}, {1915, 3807, 3811, 9179},
    };
    for (int type = 0; type <= 10; ++type) {
        const CImage2StitchDlg::Row row = CImage2StitchDlg::RowOf(type);
        EXPECT_EQ(row.group, rows[type].group) << type;
        EXPECT_EQ(row.bitmap1, rows[type].bitmap1) << type;
        EXPECT_EQ(row.bitmap2, rows[type].bitmap2) << type;
        EXPECT_EQ(row.text, rows[type].text) << type;
        EXPECT_FALSE(AfxLoadString(row.text).IsEmpty()) << type;
    }
}

} // namespace
