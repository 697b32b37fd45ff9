// The user chart editor over the small colour database: its buttons, new and deleted charts,
// copies and their refusal, moves, and an edit in the Japanese edition; the thread edit dialog's
// refusals.
#include "editor/ui/attributes/colours/EditChartDlg.h"
#include "editor/ui/attributes/colours/NewChartDlg.h"
#include "editor/ui/attributes/colours/ThreadEditDlg.h"

#include "editor/model/attrrules/colours/tests/ColorRulesFixture.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Each editor works on its own m_ColData, so what one test adds, moves or deletes is not seen by
// another. The recorded messages belong to the fixture, which outlives the editors made in its
// tests.
class EditChartDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // Works for any dialog class of this suite. The actions are scheduled first, because DoModal
    // blocks, and a dialog still open after them is ended with Cancel.
    template <class Dialog> void Run(Dialog& dialog, const std::function<void()>& actions) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (ran)
                actions();
            if (dialog.GetSafeHwnd())
                dialog.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_TRUE(ran);
    }
    // An editor over the fixture's database (or one without user charts), recording messages.
    std::unique_ptr<CEditChartDlg> Editor(bool userCharts = true, int language = 1033) {
        auto dialog = std::make_unique<CEditChartDlg>(nullptr, language, nullptr);
        FillColorRulesDatabase(dialog->m_ColData);
        // Chart 2 is the fixture's only user chart. Without it the system charts 0 and 1 remain,
        // which can be copied from but not edited.
        if (!userCharts)
            dialog->m_ColData.DelChart(2);
        // Records the id of the message instead of showing a box that would wait for an answer.
        dialog->ShowMessage = [this](UINT id) { messages.push_back(id); };
        return dialog;
    }
    static bool Enabled(CDialog& dialog, UINT id) { return dialog.GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }
    // SetItemSelected adds to the selection, so the other rows have to be cleared first. Tests
    // that want several rows call it again afterwards.
    static void SelectOnly(CThreadListCtrl& list, int row) {
        list.DeselectAll();
        list.SetItemSelected(row, TRUE);
    }

    std::vector<UINT> messages;
    static HINSTANCE s_library;
};
HINSTANCE EditChartDlgTest::s_library = nullptr;

TEST_F(EditChartDlgTest, WithoutUserChartsOnlyANewChartCanBeMade) {
    auto dialog = Editor(false);
    Run(*dialog, [&] {
        EXPECT_EQ(dialog->TargetCombo().GetCount(), 0);
        EXPECT_EQ(dialog->SourceCombo().GetCount(), 2);
        EXPECT_EQ(dialog->SourceList().GetItemCount(), 3);
        for (UINT id : {CEditChartDlg::IDC_DELETE_CHART, CEditChartDlg::IDC_ADD_THREAD, CEditChartDlg::IDC_DELETE_THREADS,
                        CEditChartDlg::IDC_EDIT_THREAD, CEditChartDlg::IDC_MOVE_UP, CEditChartDlg::IDC_MOVE_DOWN, UINT(IDOK)})
            EXPECT_FALSE(Enabled(*dialog, id)) << id;
        EXPECT_TRUE(Enabled(*dialog, CEditChartDlg::IDC_NEW_CHART));
        // The copy button shows its arrow, which takes more room than an empty button's face.
        CString copyText;
        dialog->CopyButton().GetWindowText(copyText);
        EXPECT_TRUE(copyText.IsEmpty());
        EXPECT_GE(dialog->CopyButton().SizeToContent(TRUE).cx, 32);
        SelectOnly(dialog->SourceList(), 0);
        // A source row is selected now, but there is still no chart to copy it into, so the button
        // stays greyed.
        dialog->UpdateCopyButton();
        EXPECT_FALSE(Enabled(*dialog, CEditChartDlg::IDC_COPY));

        // The source is moved off its first chart so that the checks below can tell whether adding
        // a chart, which changes the combos, resets it.
        dialog->SourceCombo().SetCurSel(1);
        dialog->OnSourceChanged();
        // Answers the new chart dialog with a name and OK, without opening it.
        dialog->RunNewChart = [](CNewChartDlg& newChart) {
            newChart.m_strName = "Garden";
            return INT_PTR(IDOK);
        };
        dialog->OnNewChart();
        // The new chart is the target with its two starter threads; the source shows what it did.
        EXPECT_EQ(dialog->Combos().TargetChart(), 2);
        EXPECT_EQ(dialog->TargetList().GetItemCount(), 2);
        EXPECT_EQ(dialog->Combos().SourceChart(), 1);
        EXPECT_TRUE(Enabled(*dialog, IDOK));
    });
}

// Each greyed button names its cause in its tip; a live one has none.
TEST_F(EditChartDlgTest, EachGreyedButtonSaysWhyInItsTip) {
    using E = CEditChartDlg;
    // One state of the editor and what its buttons must show: each pair holds a button's id and
    // the string id of its tip, with 0 for a button that is enabled.
    struct Case {
        const char* state;
        bool userCharts;
        std::function<void(CEditChartDlg&)> act;
        std::vector<std::pair<UINT, UINT>> tips;
    };
    const Case cases[] = {
        {"no chart of one's own",
         false,
         [](CEditChartDlg&) {},
         {{E::IDC_DELETE_CHART, 9774}, {E::IDC_ADD_THREAD, 9775}, {E::IDC_NEW_CHART, 0}, {UINT(IDOK), 9783}}},
        {"nothing selected",
         true,
         [](CEditChartDlg&) {},
         {{E::IDC_DELETE_CHART, 0},
          {E::IDC_ADD_THREAD, 0},
          {E::IDC_DELETE_THREADS, 9776},
          {E::IDC_EDIT_THREAD, 9778},
          {E::IDC_MOVE_UP, 9779},
          {E::IDC_MOVE_DOWN, 9780}}},
        {"the first row",
         true,
         [](CEditChartDlg& d) {
             // The chart has three rows. The first has nothing above it but can still go down, and
             // a single selected row can be edited or deleted.
             SelectOnly(d.TargetList(), 0);
             d.UpdateTargetButtons();
         },
         {{E::IDC_MOVE_UP, 9779},
          {E::IDC_MOVE_DOWN, 0},
          {E::IDC_EDIT_THREAD, 0},
          {E::IDC_DELETE_THREADS, 0}}},
        {"every row",
         true,
         [](CEditChartDlg& d) {
             // With all three rows selected, deleting would empty the chart, which is refused with
             // a reason of its own, 9777. Editing needs exactly one row, so it gives the same
             // reason, 9778, as when nothing is selected.
             for (int i = 0; i < d.TargetList().GetItemCount(); ++i)
                 d.TargetList().SetItemSelected(i, TRUE);
             d.UpdateTargetButtons();
         },
         {{E::IDC_DELETE_THREADS, 9777}, {E::IDC_EDIT_THREAD, 9778}, {E::IDC_MOVE_DOWN, 9780}}},
    };
    for (const Case& c : cases) {
        // A new editor for every case keeps the selection of one from reaching the next.
        auto dialog = Editor(c.userCharts);
        Run(*dialog, [&] {
            c.act(*dialog);
            for (const auto& [id, why] : c.tips) {
                // Being enabled and having no reason must go together, so both are checked from
                // the same number.
                EXPECT_EQ(Enabled(*dialog, id), why == 0) << c.state << ": button " << id;
                EXPECT_EQ(dialog->m_Greyed.Why(dialog->GetDlgItem(int(id))), why)
                    << c.state << ": button " << id;
            }
        });
    }
}

// The greyed copy button says why, as the pointer resting on it shows.
TEST_F(EditChartDlgTest, TheGreyedCopyButtonSaysWhyUnderThePointer) {
    // Neither run selects a source row. With a user chart that is the reason given, 9781; without
    // one the missing chart comes first, 9782.
    for (const bool userCharts : {false, true}) {
        auto dialog = Editor(userCharts);
        Run(*dialog, [&] {
            CWnd* copy = dialog->GetDlgItem(int(CEditChartDlg::IDC_COPY));
            ASSERT_FALSE(copy->IsWindowEnabled());
            UiTest::RestOn(dialog.get(), copy);
            EXPECT_TRUE(UiTest::TipShows(AfxLoadString(userCharts ? 9781 : 9782)))
                << "the tip shows \"" << UiTest::ShownTip() << "\"";
            QToolTip::hideText();
        });
    }
}

TEST_F(EditChartDlgTest, CopiesAreAppendedOnceAndMovesStayInTheChart) {
    auto dialog = Editor();
    Run(*dialog, [&] {
        ASSERT_EQ(dialog->Combos().TargetChart(), 2);
        ASSERT_EQ(dialog->Combos().SourceChart(), 0);
        // Thread "003" of the system chart, copied: appended, selected, same id.
        SelectOnly(dialog->SourceList(), 2);
        // Selecting from code is followed by a direct call of the update, here and below, so that
        // the button's state is worked out from the new selection.
        dialog->UpdateCopyButton();
        EXPECT_TRUE(Enabled(*dialog, CEditChartDlg::IDC_COPY));
        dialog->OnCopy();
        CColData& db = dialog->m_ColData;
        ASSERT_EQ(db.GetThreadNum(2), 4);
        // The chart had three threads, so the copy lands at index 3. It keeps the id 202 of the
        // system thread, by which a second copy can be recognised.
        EXPECT_EQ(db.GetID(2, 3), 202u);
        EXPECT_TRUE(dialog->TargetList().IsItemSelected(3));
        // Again: refused as a whole.
        SelectOnly(dialog->SourceList(), 2);
        // Row 2 is already in the chart, and row 0 is selected along with it. One duplicate stops
        // the whole copy: there is a single message, row 0 is not added either, and the count
        // stays at 4.
        dialog->SourceList().SetItemSelected(0, TRUE);
        dialog->OnCopy();
        EXPECT_EQ(messages, (std::vector<UINT>{1433}));
        EXPECT_EQ(db.GetThreadNum(2), 4);

        // The first row cannot move up, the last not down.
        SelectOnly(dialog->TargetList(), 0);
        dialog->UpdateTargetButtons();
        EXPECT_FALSE(Enabled(*dialog, CEditChartDlg::IDC_MOVE_UP));
        EXPECT_TRUE(Enabled(*dialog, CEditChartDlg::IDC_MOVE_DOWN));
        // The handler is called although its button is greyed, so it has to hold the limit itself:
        // thread 300 stays in row 0.
        dialog->OnMoveUp();
        EXPECT_EQ(db.GetID(2, 0), 300u);
        // Threads 300 and 201 change places, and the selection follows the moved thread to row 1,
        // so that another move would go on with the same thread.
        dialog->OnMoveDown();
        EXPECT_EQ(db.GetID(2, 0), 201u);
        EXPECT_EQ(db.GetID(2, 1), 300u);
        EXPECT_TRUE(dialog->TargetList().IsItemSelected(1));
        SelectOnly(dialog->TargetList(), 3);
        dialog->UpdateTargetButtons();
        EXPECT_FALSE(Enabled(*dialog, CEditChartDlg::IDC_MOVE_DOWN));
        // Every row selected: they cannot all be deleted.
        for (int i = 0; i < 4; ++i)
            dialog->TargetList().SetItemSelected(i, TRUE);
        dialog->UpdateTargetButtons();
        EXPECT_FALSE(Enabled(*dialog, CEditChartDlg::IDC_DELETE_THREADS));
    });
}

TEST_F(EditChartDlgTest, AnEditStoresOnlyWhatTheUserChanged) {
    // In the Japanese edition the copied basic-colour thread shows its chart name translated.
    auto dialog = Editor(true, 1041);
    Run(*dialog, [&] {
        CColData& db = dialog->m_ColData;
        SelectOnly(dialog->TargetList(), 1); // 201 "002", chart "EMBROIDERY", status 10
        // Plays the user of the thread dialog: it checks what the editor put into the fields,
        // changes the colour alone and answers OK.
        dialog->RunThreadEdit = [](CThreadEditDlg& edit) {
            EXPECT_EQ(edit.m_strChartName, AfxLoadString(1439));
            edit.m_crColor = RGB(1, 2, 3);
            return INT_PTR(IDOK);
        };
        dialog->OnEditThread();
        EXPECT_EQ(db.GetColor(2, 1), RGB(1, 2, 3));
        // The dialog showed a translated chart name that the user left alone. Writing that text
        // back would replace the stored name with its translation, so an untouched field must not
        // be stored.
        EXPECT_EQ(db.GetChartName(2, 1), "EMBROIDERY");
        // The thread began with status 10. Changing its colour sets that to 0.
        EXPECT_EQ(db.GetStatus(2, 1), 0);

        // Changed by the user: stored as typed.
        SelectOnly(dialog->TargetList(), 1);
        dialog->RunThreadEdit = [](CThreadEditDlg& edit) {
            edit.m_strChartName = "Home";
            return INT_PTR(IDOK);
        };
        dialog->OnEditThread();
        EXPECT_EQ(db.GetChartName(2, 1), "Home");

        // Nothing changed: the thread keeps its id.
        const UINT id = db.GetID(2, 0);
        SelectOnly(dialog->TargetList(), 0);
        dialog->RunThreadEdit = [](CThreadEditDlg&) { return INT_PTR(IDOK); };
        dialog->OnEditThread();
        EXPECT_EQ(db.GetID(2, 0), id);
    });
}

TEST_F(EditChartDlgTest, DeletingAChartAsksFirst) {
    auto dialog = Editor();
    Run(*dialog, [&] {
        int asked = 0;
        // Answers No the first time and Yes the second, so both outcomes are seen on the same
        // chart.
        dialog->Ask = [&](const CString&) {
            ++asked;
            return asked == 1 ? IDNO : IDYES;
        };
        dialog->OnDeleteChart();
        EXPECT_EQ(dialog->m_ColData.GetUserChartNum(), 1);
        dialog->OnDeleteChart();
        EXPECT_EQ(dialog->m_ColData.GetUserChartNum(), 0);
        EXPECT_EQ(dialog->TargetCombo().GetCount(), 0);
        // With the last user chart gone the target combo is empty, while the source still shows
        // chart 0.
        EXPECT_EQ(dialog->Combos().SourceChart(), 0);
        EXPECT_EQ(asked, 2);
    });
}

TEST_F(EditChartDlgTest, ThreadEditRefusalsKeepTheDialogOpen) {
    CColData db;
    FillColorRulesDatabase(db);
    // Opened over chart 2 with the code, name and colour of a thread that is already there, so an
    // unchanged OK counts as a duplicate.
    CThreadEditDlg dialog(nullptr, &db, 2, 1033, nullptr);
    dialog.m_strCode = "7";
    dialog.m_strThreadName = "Violet";
    dialog.m_crColor = RGB(128, 0, 255);
    std::vector<UINT> shown;
    dialog.ShowMessage = [&](UINT id) { shown.push_back(id); };
    Run(dialog, [&] {
        // The code "7a" is refused first, with message 1436, before the dialog can close.
        dialog.SetDlgItemText(CThreadEditDlg::IDC_CODE, "7a");
        dialog.OnOK();
        dialog.SetDlgItemText(CThreadEditDlg::IDC_CODE, "7");
        dialog.OnOK(); // the same as thread 300
        EXPECT_TRUE(dialog.IsWindowVisible());
        // Only the blue value changes, from 255 to 254. That is enough to make the thread differ
        // from number 300, so the next OK goes through.
        dialog.ChooseColor = [](COLORREF& color) {
            color = RGB(128, 0, 254);
            return TRUE;
        };
        dialog.OnColorButton();
        dialog.OnOK();
    });
    // Two messages for three calls of OnOK: the bad code, then the duplicate, and none for the
    // last, which was accepted.
    EXPECT_EQ(shown, (std::vector<UINT>{1436, 1434}));
    EXPECT_EQ(dialog.m_crColor, RGB(128, 0, 254));
    EXPECT_EQ(dialog.m_strCode, "7");
}

} // namespace
