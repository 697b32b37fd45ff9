// The thread colour list dialog over the small colour database: what it shows for the id it is
// opened with, picks of a chart, a row and a special colour, OK and the current chart, and the
// rectangle it keeps.
#include "editor/ui/attributes/colours/ColourListDlg.h"

#include "editor/model/attrrules/colours/tests/ColorRulesFixture.h"

#include "charts/ColData.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <functional>

namespace {

// Runs the real modal dialog over a database filled anew for each test, with the resource library
// set as the source of its template and texts.
class ColourListDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    ColourListDlgTest() {
        FillColorRulesDatabase(db);
        app.SetRegistryKey("Suite Tests");
        // The dialog remembers its rectangle in the profile, which outlives a test. Emptying the
        // entry keeps an earlier run from deciding where this one opens.
        app.WriteProfileString("Hoopdesk", "ColDlgRect", "");
    }
    // Runs the dialog with the actions taken once it shows; unless they close it with OK, Cancel
    // does.
    INT_PTR Run(CColourListDlg& dialog, const std::function<void()>& actions) {
        bool ran = false;
        // DoModal does not return until the dialog closes, so the actions have to be scheduled
        // before it is called.
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (ran)
                actions();
            // Ends a dialog that the actions left open, since DoModal would otherwise never
            // return. After an OK this is skipped, so that IDCANCEL cannot replace the result.
            if (dialog.GetSafeHwnd() && !closedWithOk)
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        // Without this check a dialog that never showed would skip the actions, and with them
        // their expectations, and the test could pass having tested nothing.
        EXPECT_TRUE(ran);
        return result;
    }
    static CString Text(CDialog& dialog, UINT id) {
        CString text;
        dialog.GetDlgItem(int(id))->GetWindowText(text);
        return text;
    }
    static bool OkEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

    void Ok(CColourListDlg& dialog) {
        // Set before OnOK, so that Run already knows of the OK when the actions return.
        closedWithOk = true;
        dialog.OnOK();
    }

    bool closedWithOk = false;
    static HINSTANCE s_library;
    CWinApp app{"ColourListDlgTest"};
    CColData db;
};
HINSTANCE ColourListDlgTest::s_library = nullptr;

TEST_F(ColourListDlgTest, ASpecialColourIsShownCheckedAndReady) {
    CColourListDlg dialog(nullptr, &db);
    dialog.m_nColorId = 101;
    dialog.m_bSelection = TRUE;
    // A current chart other than 0 is set on purpose: the check after OK can then tell an
    // untouched value from one reset to 0.
    db.SetCurrentChart(1);
    const INT_PTR result = Run(dialog, [&] {
        EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(372))->GetCheck(), 1);
        EXPECT_EQ(Text(dialog, CColourListDlg::IDC_DESCRIPTION), AfxLoadString(983));
        EXPECT_EQ(Text(dialog, CColourListDlg::IDC_CODE), "");
        EXPECT_EQ(dialog.ChartCombo().GetCurSel(), -1);
        EXPECT_TRUE(OkEnabled(dialog));
        // Why gives the string id of the reason a button is greyed, and 0 for a button that is
        // enabled.
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), 0u) << "a live OK has no tip";
        CString title;
        dialog.GetWindowText(title);
        EXPECT_EQ(title, AfxLoadString(107));
        Ok(dialog);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nColorId, 101u);
    EXPECT_EQ(db.GetCurrentChart(), 1); // no chart on show: unchanged
}

TEST_F(ColourListDlgTest, NoColourUntilARowIsChosen) {
    CColourListDlg dialog(nullptr, &db);
    const INT_PTR result = Run(dialog, [&] {
        CWnd* ok = dialog.GetDlgItem(IDOK);
        EXPECT_EQ(dialog.ThreadList().GetItemCount(), 0);
        EXPECT_FALSE(OkEnabled(dialog));
        // Greyed, OK says what to choose; the pointer resting on it shows that.
        EXPECT_EQ(dialog.m_Greyed.Why(ok), 9804u);
        UiTest::RestOn(&dialog, ok);
        EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9804)))
            << "the tip shows \"" << UiTest::ShownTip() << "\"";
        QToolTip::hideText();
        dialog.ChartCombo().SetCurSel(0); // the user chart
        // The selection was set from code, so the handler is called directly, as the control would
        // do after a user's pick.
        dialog.OnChartChanged();
        EXPECT_EQ(dialog.ThreadList().GetItemCount(), 3);
        EXPECT_FALSE(OkEnabled(dialog));
        EXPECT_EQ(dialog.m_Greyed.Why(ok), 9804u) << "a chart is no choice";
        // Closing on a double click needs a chosen row.
        dialog.OnRowChosen(TRUE);
        EXPECT_TRUE(dialog.GetSafeHwnd() && dialog.IsWindowVisible());
        int row = -1;
        // A thread's place in the list need not be its row in the chart, so the item is looked up
        // by the row it carries.
        for (int i = 0; i < dialog.ThreadList().GetItemCount(); ++i)
            if (dialog.ThreadList().GetThreadItem(i)->row == 2)
                row = i;
        dialog.ThreadList().SetItemSelected(row, TRUE);
        dialog.OnRowChosen(FALSE);
        EXPECT_TRUE(OkEnabled(dialog));
        EXPECT_EQ(dialog.m_Greyed.Why(ok), 0u) << "a live OK has no tip";
        EXPECT_EQ(Text(dialog, CColourListDlg::IDC_DESCRIPTION), "Moss");
        Ok(dialog);
    });
    EXPECT_EQ(result, IDOK);
    // Row 2 of the user chart is thread 301. OK hands back its id and its colour, and also makes
    // the chart on show, number 2, the current one.
    EXPECT_EQ(dialog.m_nColorId, 301u);
    EXPECT_EQ(dialog.m_crColor, RGB(10, 20, 30));
    EXPECT_EQ(db.GetCurrentChart(), 2);
}

TEST_F(ColourListDlgTest, AThreadIsFoundInTheCurrentChartThenUserThenSystemCharts) {
    // Thread 201 is in system chart 0 and in user chart 2; combo entry 0 is the user chart and
    // entry 1 is chart 0. With chart 0 current it is found there at once, giving entry 1. With
    // chart 1 current it is not found there, and the user chart is searched before chart 0, giving
    // entry 0.
    const struct {
        int current, combo;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        const int current = c.current, combo = c.combo;
        db.SetCurrentChart(current);
        CColourListDlg dialog(nullptr, &db);
        dialog.m_nColorId = 201;
        Run(dialog, [&] {
            EXPECT_EQ(dialog.ChartCombo().GetCurSel(), combo) << current;
            EXPECT_EQ(Text(dialog, CColourListDlg::IDC_CODE), "002");
            EXPECT_FALSE(OkEnabled(dialog)); // showing is no choice
        });
        // Run closes this dialog with Cancel, which must leave the id as it was passed in.
        EXPECT_EQ(dialog.m_nColorId, 201u);
    }
}

TEST_F(ColourListDlgTest, TheRectangleIsKeptForTheNextOpening) {
    CRect first;
    {
        // This dialog is closed with Cancel, so the rectangle is kept even when no colour is
        // taken. The scope ends its life before the stored text is read.
        CColourListDlg dialog(nullptr, &db);
        Run(dialog, [&] {
            dialog.MoveWindow(40, 30, 420, 460);
            dialog.GetWindowRect(&first);
        });
    }
    CString stored = app.GetProfileString("Hoopdesk", "ColDlgRect", "");
    EXPECT_EQ(stored.GetLength(), 19);
    CColourListDlg dialog(nullptr, &db);
    Run(dialog, [&] {
        CRect again;
        dialog.GetWindowRect(&again);
        EXPECT_EQ(again, first) << stored.GetString();
    });
}

} // namespace
