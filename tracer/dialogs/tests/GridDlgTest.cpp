// The grid dialog: a spacing outside 1 .. 25.4 mm is refused, the inch spacing becomes
// millimetres within the same bounds, and the axes follow the grid switch.
#include "tracer/dialogs/GridDlg.h"

#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace {

// The second argument marks the value as inches, and the product is clamped to the bounds: 2 in is
// 50.8 mm and becomes 25.4, 0.01 in is 0.254 mm and becomes 1.0. The third argument counts only in
// the last case, where 0 mm gives that 5.0 and not the lower bound 1.0.
TEST(GridDialog, InchesBecomeMillimetresWithinTheBounds) {
    EXPECT_FLOAT_EQ(CSGrsetDlg::ToMillimetres(2.0f, true, 5.0f), 25.4f);
    EXPECT_FLOAT_EQ(CSGrsetDlg::ToMillimetres(0.01f, true, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(CSGrsetDlg::ToMillimetres(0.5f, true, 5.0f), 12.7f);
    EXPECT_FLOAT_EQ(CSGrsetDlg::ToMillimetres(3.5f, false, 5.0f), 3.5f);
    EXPECT_FLOAT_EQ(CSGrsetDlg::ToMillimetres(0.0f, false, 5.0f), 5.0f);
}

TEST(GridDialog, ASpacingOfThreeTenthsOfAMillimetreIsRefused) {
    UiTest::MessageBoxes boxes;
    CSGrsetDlg dialog;
    dialog.m_fGridSize = 5.0f;
    dialog.m_bShowGrid = 0;
    ASSERT_TRUE(dialog.Create(CSGrsetDlg::IDD, nullptr));
    CString text;
    dialog.GetDlgItemText(CSGrsetDlg::kEdit, text);
    EXPECT_EQ(text, CString("5.0"));
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled()) << "OK waits for a change";
    EXPECT_FALSE(dialog.GetDlgItem(CSGrsetDlg::kWithAxes)->IsWindowEnabled()) << "no axes without the grid";
    dialog.SetDlgItemText(CSGrsetDlg::kEdit, "0.3");
    // UpdateData(TRUE) reads the edit and reports the refusal by its result and one message box.
    // The dialog stays usable, so 2.5 then passes in the same window.
    EXPECT_FALSE(dialog.UpdateData(TRUE)) << "0.3 mm is below the range";
    EXPECT_EQ(boxes.Texts().size(), 1u) << "the range is not told";
    dialog.SetDlgItemText(CSGrsetDlg::kEdit, "2.5");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_FLOAT_EQ(dialog.m_fGridSize, 2.5f);
    dialog.DestroyWindow();
}

} // namespace
