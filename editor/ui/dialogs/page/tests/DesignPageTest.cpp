// The user hoop dialog, the two pages of the design settings sheet and the page preview, as the
// user works them: sizes added in either unit, the list kept, the file written on OK, the hoop
// lists of the two families with the user hoops after them, and the preview's scales.
#include "editor/ui/dialogs/page/DesignPageSheet.h"
#include "editor/ui/dialogs/page/EditUserHoopDlg.h"
#include "editor/ui/dialogs/page/PagePreview.h"
#include "editor/model/document/WrkSheet.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/PropertySheet.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Base of the dialog tests. The resource library is loaded once per suite, while each test gets a
// folder of its own, named by process id and test name, so that tests running side by side do not
// share a user hoop file.
struct DesignPage : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // Must come before a dialog is created, since templates and strings are looked up through
        // this handle.
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("page-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring in its old file.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = CWrkSheet::UserHoopFilePath(folder.string().c_str());
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Field(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text.GetString();
    }
    // Gives false for a control that does not exist as well as for a greyed one, so an expected
    // false does not prove that the control is there.
    static bool Enabled(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        return item && item->IsWindowEnabled();
    }
    // Sends the command straight to the dialog, so the handler runs even when the button is
    // greyed. Tests that care about the greying must ask Enabled as well.
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    // The index is a line of the list, not a hoop id. The notification is sent by hand because
    // setting the selection from code does not raise it.
    static void Choose(CWnd& dialog, UINT id, int index) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(int(id)));
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
    }
    // Reads in binary so that the line ends can be compared exactly. A missing file gives an empty
    // string, just as an empty one does.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Add(CEditUserHoopDlg& dialog, const char* width, const char* height, const char* comment) {
        dialog.SetDlgItemText(int(CEditUserHoopDlg::WidthId), width);
        dialog.SetDlgItemText(int(CEditUserHoopDlg::HeightId), height);
        dialog.SetDlgItemText(int(CEditUserHoopDlg::CommentId), comment);
        Click(dialog, CEditUserHoopDlg::AddId);
    }

    fs::path folder;
    std::string file;
    static inline HINSTANCE s_library = nullptr;
};

// ---- The user hoop dialog.

TEST_F(DesignPage, SizesAddedInEitherUnitKeepTheirOwnMeasure) {
    struct Case {
        int inch;
        const char *width, *height;
        UserHoopInfo record;
        const char* shownWidth;
        const char* line;
    };
    // The typed unit is kept exactly and the other is cut to a whole number: 3.9 inches is 99.06
    // mm, stored as 99, and 100 mm is 3.93 inches, stored as 39 tenths. A typed 100.7 mm is itself
    // cut to 100.
    for (const Case& c : {Case{1, "3.9", "3.9", {99, 99, 39, 39, "Mine"}, "3.9", "3.9\" x 3.9\" Mine"},
                          Case{0, "100.7", "100", {100, 100, 39, 39, "Mine"}, "100", "100 x 100 mm Mine"}}) {
        CEditUserHoopDlg dialog({}, file);
        dialog.m_nInch = c.inch;
        ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
        // OK stays greyed until the list has changed.
        EXPECT_FALSE(Enabled(dialog, IDOK));
        Add(dialog, c.width, c.height, "Mine");
        ASSERT_EQ(dialog.Hoops().size(), 1u);
        EXPECT_EQ(dialog.Hoops()[0], c.record) << c.width;
        // Add writes the kept size back to the field, so "100.7" now reads "100".
        EXPECT_EQ(Field(dialog, CEditUserHoopDlg::WidthId), c.shownWidth);
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(int(CEditUserHoopDlg::ListId)));
        CString line;
        list->GetText(0, line);
        EXPECT_EQ(std::string(line.GetString()), c.line);
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_TRUE(Enabled(dialog, IDOK));
        dialog.DestroyWindow();
    }
}

TEST_F(DesignPage, AnOutOfRangeSizeIsRefusedOnAdd) {
    UiTest::MessageBoxes boxes;
    CEditUserHoopDlg dialog({}, file);
    ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
    // A width of 20 mm is below the smallest hoop: one message is shown and nothing enters the
    // list.
    Add(dialog, "20", "100", "");
    EXPECT_TRUE(dialog.Hoops().empty());
    EXPECT_EQ(boxes.Texts().size(), 1u);
    dialog.DestroyWindow();
}

TEST_F(DesignPage, DeleteMovesAndButtonsFollowTheSelection) {
    CEditUserHoopDlg dialog({{150, 120, 59, 47, "One"}, {200, 200, 78, 78, "Two"}}, file);
    ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
    EXPECT_FALSE(Enabled(dialog, CEditUserHoopDlg::UpId));
    EXPECT_FALSE(Enabled(dialog, CEditUserHoopDlg::DeleteId)) << "nothing selected";
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(int(CEditUserHoopDlg::ListId)));
    list->SetCurSel(1);
    // Selecting a line from code does not tell the dialog, so the notification that updates the
    // buttons is sent by hand.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CEditUserHoopDlg::ListId, LBN_SELCHANGE), LPARAM(list->GetSafeHwnd()));
    EXPECT_TRUE(Enabled(dialog, CEditUserHoopDlg::UpId));
    EXPECT_FALSE(Enabled(dialog, CEditUserHoopDlg::DownId)) << "the last line";
    Click(dialog, CEditUserHoopDlg::UpId);
    ASSERT_EQ(dialog.Hoops().size(), 2u);
    EXPECT_EQ(dialog.Hoops()[0].strComment, CString("Two"));
    EXPECT_EQ(list->GetCurSel(), 0);
    Click(dialog, CEditUserHoopDlg::DeleteId);
    ASSERT_EQ(dialog.Hoops().size(), 1u);
    EXPECT_EQ(dialog.Hoops()[0].strComment, CString("One"));
    // After a delete no line is selected, so the three buttons that need one are greyed again.
    EXPECT_EQ(list->GetCurSel(), -1);
    for (UINT id : {CEditUserHoopDlg::UpId, CEditUserHoopDlg::DownId, CEditUserHoopDlg::DeleteId})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    dialog.DestroyWindow();
}

// Each greyed button of the user hoop dialog names its cause in its tip; a live one has none.
TEST_F(DesignPage, TheUserHoopButtonsSayWhyTheyAreGreyed) {
    CEditUserHoopDlg dialog({{150, 120, 59, 47, "One"}, {200, 200, 78, 78, "Two"}}, file);
    ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(int(CEditUserHoopDlg::ListId)));
    const auto select = [&](int line) {
        list->SetCurSel(line);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CEditUserHoopDlg::ListId, LBN_SELCHANGE),
                           LPARAM(list->GetSafeHwnd()));
    };
    // The four numbers are the tip strings expected on the buttons; 0 stands for a live button
    // without a tip.
    struct Case {
        const char* state;
        std::function<void()> act;
        UINT up, down, remove, ok;
    };
    // The cases build on each other and must stay in this order: "moved up" needs the last line
    // selected by the case before, and "deleted" removes the line just moved. OK comes alive with
    // the first change to the list and stays so.
    const std::vector<Case> cases = {
        {"nothing selected", [] {}, 9730, 9731, 9732, 9733},
        {"the first line", [&] { select(0); }, 9730, 0, 0, 9733},
        {"the last line", [&] { select(1); }, 0, 9731, 0, 9733},
        {"moved up", [&] { Click(dialog, CEditUserHoopDlg::UpId); }, 9730, 0, 0, 0},
        {"deleted", [&] { Click(dialog, CEditUserHoopDlg::DeleteId); }, 9730, 9731, 9732, 0},
    };
    for (const Case& c : cases) {
        c.act();
        const std::pair<UINT, UINT> tips[] = {{CEditUserHoopDlg::UpId, c.up},
                                              {CEditUserHoopDlg::DownId, c.down},
                                              {CEditUserHoopDlg::DeleteId, c.remove},
                                              {UINT(IDOK), c.ok}};
        for (const auto& [id, why] : tips) {
            EXPECT_EQ(Enabled(dialog, id), why == 0) << c.state << ": button " << id;
            EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))), why) << c.state << ": button " << id;
        }
    }
    dialog.DestroyWindow();
}

TEST_F(DesignPage, OkWritesTheFileEvenWithAnOutOfRangeFieldAndAnEmptyListEmptiesIt) {
    {
        CEditUserHoopDlg dialog({}, file);
        ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
        Add(dialog, "150", "120", "Test");
        // Leaves a bad width in the field after the hoop was added. OK saves the list and does not
        // look at the fields.
        dialog.SetDlgItemText(int(CEditUserHoopDlg::WidthId), "20");
        UiTest::MessageBoxes boxes;
        Click(dialog, IDOK);
        EXPECT_TRUE(boxes.Texts().empty()) << "no range check on OK";
        EXPECT_EQ(dialog.m_bSaved, 1);
        dialog.DestroyWindow();
    }
    // A record takes two lines: the sides in whole millimetres and then in tenths of an inch, and
    // below them the comment. 150 mm is 5.90 inches and so 59; 120 mm is 4.72 and so 47.
    EXPECT_EQ(Read(file), "150,120,59,47,\r\nTest,\r\n");
    CEditUserHoopDlg dialog(CWrkSheet::ReadUserHoops(file.c_str()), file);
    ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(int(CEditUserHoopDlg::ListId)));
    list->SetCurSel(0);
    // No selection notification was sent, but Click reaches the handler all the same, and the
    // handler takes the line from the list.
    Click(dialog, CEditUserHoopDlg::DeleteId);
    Click(dialog, IDOK);
    EXPECT_EQ(Read(file), "");
    dialog.DestroyWindow();
}

TEST_F(DesignPage, AFailedWriteShowsTheMessageKeepsTheDialogAndTheOldFile) {
    ASSERT_EQ(CWrkSheet::WriteUserHoops(file, {{100, 100, 39, 39, "Old"}}), 0);
    const std::string old = Read(file);
    CEditUserHoopDlg dialog(CWrkSheet::ReadUserHoops(file.c_str()), file);
    // Makes the close step of the write fail with EIO and lets the other steps pass, so the
    // failure comes as late as closing the file.
    dialog.m_WriteFault = [](CWrkSheet::UserHoopWriteStep step) {
        return step == CWrkSheet::UserHoopWriteStep::Close ? EIO : 0;
    };
    ASSERT_TRUE(dialog.Create(CEditUserHoopDlg::IDD, nullptr));
    Add(dialog, "150", "120", "New");
    UiTest::MessageBoxes boxes;
    Click(dialog, IDOK);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(std::string(boxes.Texts()[0].GetString()), CEditUserHoopDlg::kWriteFailed);
    EXPECT_EQ(dialog.m_bSaved, 0);
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr) << "the dialog stays open";
    // The old contents must survive a failure this late, so the new text may not replace them
    // before the write has succeeded.
    EXPECT_EQ(Read(file), old);
    dialog.DestroyWindow();
}

// ---- The size and output pages on a sheet of their own.

struct PageSheet : DesignPage {
    // Builds the size page without a window. Tests set its members between Open and Show, because
    // OnInitDialog reads them when the window is made. The document may be null; the list then has
    // no user hoops.
    void Open(CWrkSheet* page) {
        size = std::make_unique<CSheetSizeDlg>(page, file);
        size->m_pOutputPage = &output;
    }
    // The size page is page 0 and the output page is page 1, the numbers SetActivePage takes in
    // the tests. The output page has no controls until it is first made active.
    void Show() {
        sheet.AddPage(size.get());
        sheet.AddPage(&output);
        ASSERT_TRUE(sheet.Create(nullptr));
    }
    // The sheet's window is destroyed while both pages still exist, since the page members are
    // destructed before the sheet member.
    void TearDown() override {
        if (sheet.GetSafeHwnd())
            sheet.DestroyWindow();
        DesignPage::TearDown();
    }
    CWnd& Size() { return *size; }
    CPropertySheet sheet;
    std::unique_ptr<CSheetSizeDlg> size;
    CSheetOutPutDlg output;
};

TEST_F(PageSheet, AUserHoopMissingFromTheListIsAppendedAfterASeparator) {
    CWrkSheet page;
    page.SetUserHoops({{150, 120, 59, 47, "Test"}});
    Open(&page);
    // 254 is the user hoop id of family A, and the record set next is not among the document's
    // hoops.
    size->m_nSheetId = 254;
    size->m_UserHoop = {200, 180, 78, 70, "Gone"};
    Show();
    const int table = 12;
    ASSERT_EQ(size->m_HoopList.GetCount(), table + 2);
    EXPECT_EQ(size->m_HoopList.GetCurSel(), table + 1);
    EXPECT_EQ(size->m_HoopList.m_Separators, std::vector<int>{table - 1});
    CString line;
    size->m_HoopList.GetLBText(table + 1, line);
    EXPECT_EQ(std::string(line.GetString()), "200 x 180 mm Gone");
}

TEST_F(PageSheet, FamiliesSwitchToTheirDefaultHoops) {
    Open(nullptr);
    size->m_nSheetId = 6;
    Show();
    Click(Size(), CSheetSizeDlg::FamilyBId);
    // Hoop 6 belongs to family A, so the switch drops it for family B's defaults, hoop 15 and
    // partial hoop 7. Without a document the list holds just the 16 table entries.
    EXPECT_EQ(size->m_nSheetId, 15);
    EXPECT_EQ(size->m_nPartialHoopId, 7);
    EXPECT_EQ(size->m_HoopList.GetCount(), 16);
    EXPECT_FALSE(output.m_bFamilyA);
    Click(Size(), CSheetSizeDlg::FamilyAId);
    EXPECT_EQ(size->m_nSheetId, 0);
    EXPECT_EQ(size->m_nPartialHoopId, 0);
}

TEST_F(PageSheet, ThePageColourListSkipsSystemColourSeven) {
    Open(nullptr);
    Show();
    EXPECT_EQ(size->m_PageColors.GetCount(), 19);
    EXPECT_EQ(size->m_BackColors.GetCount(), 20);
    Choose(Size(), CSheetSizeDlg::PageColorId, 7);
    EXPECT_EQ(size->m_nColor2, 8);
    Choose(Size(), CSheetSizeDlg::BackColorId, 7);
    EXPECT_EQ(size->m_nColor1, 7);
}

TEST_F(PageSheet, AHoopThatCannotTurnKeepsTheFlagButDisablesTheBox) {
    Open(nullptr);
    size->m_nSheetId = 6;
    size->m_nRotate = 1;
    Show();
    // Hoop 6 may turn, so the box starts live and set; this gives the later checks something to
    // lose.
    EXPECT_TRUE(Enabled(Size(), CSheetSizeDlg::RotateId));
    Click(Size(), CSheetSizeDlg::FamilyBId);
    // Entry 8 is the ninth line of family B's list.
    Choose(Size(), CSheetSizeDlg::HoopListId, 8);
    EXPECT_EQ(size->m_nSheetId, 8);
    EXPECT_EQ(size->m_nRotate, 1);
    EXPECT_FALSE(Enabled(Size(), CSheetSizeDlg::RotateId));
}

// Each control the two pages grey names its cause in its tip, and what to choose instead; a live
// control has no such tip.
TEST_F(PageSheet, EachGreyedControlSaysWhyInItsTip) {
    CWrkSheet page;
    page.SetUserHoops({{150, 120, 59, 47, "Test"}});
    Open(&page);
    size->m_nSheetId = 6;
    Show();
    // Showing the output page once creates its controls, so their state can be read while the size
    // page is in front.
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(0));
    using W = CSheetSizeDlg;
    using O = CSheetOutPutDlg;
    // One expected control state: on which page it is, its id, and its tip string, where 0 means
    // live and without a tip.
    struct Tip {
        bool output;
        UINT control;
        UINT why;
    };
    struct Step {
        const char* state;
        std::function<void()> act;
        std::vector<Tip> tips;
    };
    const std::vector<Step> steps = {
        {"a family A hoop that turns",
         [] {},
         {{false, W::RotateId, 0},
          {false, W::HoopListId, 0},
          {false, W::WidthId, 9722},
          {false, W::WidthSpinId, 9722},
          {false, W::HeightId, 9723},
          {false, W::HeightSpinId, 9723},
          {false, W::PartialListId, 9724},
          {true, O::Mask0Id, 0},
          {true, O::OptimizeId, 9728},
          {true, O::LengthId, 9729},
          {true, O::LengthSpinId, 9729}}},
        {"a custom page",
         [&] { Click(Size(), W::CustomPageId); },
         {{false, W::RotateId, 9720},
          {false, W::HoopListId, 9725},
          {false, W::WidthId, 0},
          {false, W::HeightId, 0},
          {false, W::PartialListId, 0},
          {true, O::Mask0Id, 9727},
          {true, O::Mask1Id, 9727},
          {true, O::OptimizeId, 9728}}},
        {"a multi-position hoop",
         [&] {
             Click(Size(), W::HoopPageId);
             // Tries the lines one after another until hoop 12 is chosen, so the test does not
             // depend on the line it stands on.
             for (int line = 0; line < size->m_HoopList.GetCount() && size->m_nSheetId != 12; ++line)
                 Choose(Size(), W::HoopListId, line);
             ASSERT_EQ(size->m_nSheetId, 12);
         },
         {{false, W::HoopListId, 0},
          {true, O::Mask0Id, 9727},
          {true, O::OptimizeId, 0},
          {true, O::LengthId, 9729}}},
        {"a family B hoop that cannot turn",
         [&] { Click(Size(), W::FamilyBId), Choose(Size(), W::HoopListId, 8); },
         {{false, W::RotateId, 9726},
          {true, O::Mask0Id, 0},
          {true, O::LengthId, 0},
          {true, O::OptimizeId, 9728}}},
        {"a user hoop", [&] { Choose(Size(), W::HoopListId, 16); }, {{false, W::RotateId, 9721}}},
    };
    for (const Step& step : steps) {
        step.act();
        for (const Tip& tip : step.tips) {
            CWnd& on = tip.output ? static_cast<CWnd&>(output) : Size();
            const CGreyedTips& greyed = tip.output ? output.m_Greyed : size->m_Greyed;
            EXPECT_EQ(Enabled(on, tip.control), tip.why == 0) << step.state << ": control " << tip.control;
            EXPECT_EQ(greyed.Why(on.GetDlgItem(int(tip.control))), tip.why)
                << step.state << ": control " << tip.control;
        }
    }
}

// The mouse resting on the greyed turn box shows its tip.
TEST_F(PageSheet, TheMouseOnTheGreyedTurnBoxShowsWhy) {
    Open(nullptr);
    // Set before Show, so the turn box is already greyed when the page opens.
    size->m_nCustom = 1;
    Show();
    sheet.ShowWindow(SW_SHOW);
    CWnd* rotate = Size().GetDlgItem(int(CSheetSizeDlg::RotateId));
    ASSERT_NE(rotate, nullptr);
    ASSERT_FALSE(rotate->IsWindowEnabled());
    UiTest::RestOn(&Size(), rotate);
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9720))) << "the tip shows \"" << UiTest::ShownTip() << "\"";
    // Takes the tip down so that it cannot be mistaken for the tip of a later test.
    QToolTip::hideText();
}

// The sheet's OK, greyed on opening, says nothing has changed yet; a change on either page frees
// it and takes the tip away. The pointer resting on it shows the tip.
TEST_F(PageSheet, TheGreyedOkSaysNothingHasChangedUntilAPageDoes) {
    struct Case {
        const char* change;
        // Takes the pages and the sheet as arguments because these are made anew for each case; OK
        // is greyed when a sheet opens, and the first change frees it.
        std::function<void(CSheetSizeDlg&, CSheetOutPutDlg&, CPropertySheet&)> act;
    };
    const Case cases[] = {
        {"another hoop chosen", [](CSheetSizeDlg& size, CSheetOutPutDlg&,
                                   CPropertySheet&) { Choose(size, CSheetSizeDlg::HoopListId, 2); }},
        {"a custom page chosen", [](CSheetSizeDlg& size, CSheetOutPutDlg&,
                                    CPropertySheet&) { Click(size, CSheetSizeDlg::CustomPageId); }},
        {"the other mask chosen on the output page",
         [](CSheetSizeDlg&, CSheetOutPutDlg& output, CPropertySheet& sheet) {
             ASSERT_TRUE(sheet.SetActivePage(1));
             Click(output, CSheetOutPutDlg::Mask1Id);
         }},
    };
    for (const Case& c : cases) {
        // The pages are declared before the sheet and so outlive it.
        CSheetSizeDlg size(nullptr, file);
        CSheetOutPutDlg output;
        size.m_nSheetId = 6;
        size.m_pOutputPage = &output;
        CPropertySheet modal("Design Settings");
        modal.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        modal.AddPage(&size);
        modal.AddPage(&output);
        bool ran = false;
        // DoModal does not return until the sheet closes, so the checks are queued to run inside
        // its message loop.
        UiTest::After(0, [&] {
            ran = true;
            CWnd* ok = modal.GetDlgItem(IDOK);
            EXPECT_TRUE(ok && !ok->IsWindowEnabled()) << c.change;
            EXPECT_EQ(size.m_Greyed.Why(ok), 9800u) << c.change << ": opened";
            // The tip under the pointer is tested in the first case only; the others check the
            // stored reason.
            if (&c == &cases[0]) {
                UiTest::RestOn(&modal, ok);
                EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9800)))
                    << "the tip shows \"" << UiTest::ShownTip() << "\"";
                QToolTip::hideText();
            }
            c.act(size, output, modal);
            EXPECT_TRUE(ok && ok->IsWindowEnabled()) << c.change;
            EXPECT_EQ(size.m_Greyed.Why(ok), 0u) << c.change;
            // Ends the message loop; without it DoModal would not return.
            modal.EndDialog(IDCANCEL);
        });
        modal.DoModal();
        // Without this check the test would pass even if the queued function never ran.
        EXPECT_TRUE(ran) << c.change;
    }
}

TEST_F(PageSheet, ChoosingAUserHoopTakesItsRecordAndFamilyId) {
    CWrkSheet page;
    page.SetUserHoops({{150, 120, 59, 47, "Test"}});
    Open(&page);
    size->m_nSheetId = 15;
    Show();
    Choose(Size(), CSheetSizeDlg::HoopListId, 16);
    EXPECT_EQ(size->m_nSheetId, 255);
    EXPECT_EQ(size->m_UserHoop, (UserHoopInfo{150, 120, 59, 47, "Test"}));
}

TEST_F(PageSheet, EscapeThenFocusLossShowsNoRangeMessage) {
    Open(nullptr);
    size->m_nCustom = 1;
    Show();
    // 20 is below the 100 mm limit, so reading the field would bring up the range message.
    Size().SetDlgItemText(int(CSheetSizeDlg::WidthId), "20");
    UiTest::MessageBoxes boxes;
    MSG escape{};
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    // Passing the key press through PreTranslateMessage sets the Escape flag; the focus loss sent
    // next must then skip the check.
    size->PreTranslateMessage(&escape);
    Size().SendMessage(WM_COMMAND, MAKEWPARAM(CSheetSizeDlg::WidthId, EN_KILLFOCUS),
                       LPARAM(Size().GetDlgItem(int(CSheetSizeDlg::WidthId))->GetSafeHwnd()));
    EXPECT_TRUE(boxes.Texts().empty());
    MSG other{};
    other.message = WM_KEYDOWN;
    other.wParam = 'A';
    // Another key clears the flag, and the same focus loss now reports the bad width.
    size->PreTranslateMessage(&other);
    Size().SendMessage(WM_COMMAND, MAKEWPARAM(CSheetSizeDlg::WidthId, EN_KILLFOCUS),
                       LPARAM(Size().GetDlgItem(int(CSheetSizeDlg::WidthId))->GetSafeHwnd()));
    EXPECT_EQ(boxes.Texts().size(), 1u) << "20 mm is below a custom page";
}

TEST_F(PageSheet, TheOutputPageFollowsTheHoopBeforeAndAfterItExists) {
    Open(nullptr);
    size->m_nSheetId = 12;
    Show();
    // The output page has no window yet, so what the size page told it can be seen in its members
    // only; the controls must show the same once the page is opened.
    EXPECT_FALSE(output.m_bMaskEnabled) << "hoop 12 before the page was shown";
    EXPECT_TRUE(output.m_bOptimizeEnabled);
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_FALSE(Enabled(output, CSheetOutPutDlg::Mask0Id));
    EXPECT_TRUE(Enabled(output, CSheetOutPutDlg::OptimizeId));
    EXPECT_FALSE(Enabled(output, CSheetOutPutDlg::LengthId)) << "family A";
    ASSERT_TRUE(sheet.SetActivePage(0));
    // A custom page greys both groups, though hoop 12 is still stored underneath.
    Click(Size(), CSheetSizeDlg::CustomPageId);
    EXPECT_FALSE(Enabled(output, CSheetOutPutDlg::Mask0Id));
    EXPECT_FALSE(Enabled(output, CSheetOutPutDlg::OptimizeId));
    Click(Size(), CSheetSizeDlg::HoopPageId);
    // The switch also replaces hoop 12 with family B's default 15, which frees the masks; the
    // thread length is live in family B alone.
    Click(Size(), CSheetSizeDlg::FamilyBId);
    EXPECT_TRUE(Enabled(output, CSheetOutPutDlg::LengthId));
    EXPECT_TRUE(Enabled(output, CSheetOutPutDlg::Mask0Id));
}

TEST_F(PageSheet, TheThreadCutInInchesGoesInStepsOfFourHundredths) {
    Open(nullptr);
    size->m_nSheetId = 15;
    output.m_nUnit = 1;
    // 0.10 lies between the steps 0.08 and 0.12. The field shows it as given, and the value moves
    // to 0.12 only when the page is left.
    output.m_fMinimumThreadCut = 0.10f;
    Show();
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(Field(output, CSheetOutPutDlg::LengthId), "0.10");
    ASSERT_TRUE(sheet.SetActivePage(0)) << "leaving the page takes the field";
    EXPECT_FLOAT_EQ(output.m_fMinimumThreadCut, 0.12f);
}

TEST_F(PageSheet, TheThreadCutInMillimetresShowsOneDecimal) {
    Open(nullptr);
    output.m_fMinimumThreadCut = 1.0f;
    Show();
    ASSERT_TRUE(sheet.SetActivePage(1));
    // The unit is left at its default here, and a whole value still shows its decimal.
    EXPECT_EQ(Field(output, CSheetOutPutDlg::LengthId), "1.0");
}

TEST_F(PageSheet, ThePreviewShowsThePageInItsColourOnTheBackground) {
    Open(nullptr);
    Show();
    CWnd* preview = Size().GetDlgItem(int(CSheetSizeDlg::PreviewId));
    ASSERT_NE(preview, nullptr);
    CRect area;
    preview->GetClientRect(&area);
    // Lets the pending paint run before pixels are read.
    UiTest::ProcessEvents();
    // The middle of the area lies on the page and the corner pixel on the background, so a new
    // page colour must change the first and leave the second alone.
    const COLORREF page = UiTest::Pixel(preview, area.Width() / 2, area.Height() / 2);
    const COLORREF background = UiTest::Pixel(preview, 1, 1);
    EXPECT_NE(page, background);
    Choose(Size(), CSheetSizeDlg::PageColorId, 0);
    UiTest::ProcessEvents();
    EXPECT_NE(UiTest::Pixel(preview, area.Width() / 2, area.Height() / 2), page) << "the page colour changed";
    EXPECT_EQ(UiTest::Pixel(preview, 1, 1), background);
}

// ---- The preview.

TEST(PagePreviewScale, HoopsAreDrawnToScaleAndTurnedWhenTheyMay) {
    const CRect area(0, 0, 200, 200);
    CPagePreviewSettings page;
    page.sheetId = 6;
    page.rotate = 1;
    const CRect turned = PagePreview::HoopRect(page, area);
    EXPECT_GT(turned.Width(), turned.Height()) << "200 x 300 turned";
    // Hoop 5 is square and may not turn; the turn flag is still set here.
    page.sheetId = 5;
    const CRect square = PagePreview::HoopRect(page, area);
    EXPECT_EQ(square.Width(), square.Height());
    page.rotate = 0;
    page.sheetId = 18; // 360 x 200
    // The 360 mm hoop and the 1000 mm user hoop below are both 190 pixels wide in an area of 200:
    // wide hoops are scaled down to fit.
    EXPECT_EQ(PagePreview::HoopRect(page, area).Width(), 190);
    page.sheetId = 254;
    page.userHoop = {1000, 500, 393, 196, ""};
    EXPECT_EQ(PagePreview::HoopRect(page, area).Width(), 190);
}

TEST(PagePreviewScale, ACustomPageIsTiledByItsPartialHoop) {
    const CRect area(0, 0, 400, 400);
    CPagePreviewSettings page;
    page.custom = 1;
    page.customWidth = 400;
    page.customHeight = 300;
    page.partialHoopId = 7; // 300 x 200: tiles of 290 x 190
    page.overlap = 10;
    const std::vector<CRect> tiles = PagePreview::PartialHoopRects(page, area);
    // With an overlap of 10, tiles of 290 x 190 advance by 280 and 180. The first column ends at
    // 290 of 400 mm and the first row at 190 of 300 mm, so a second of each is needed.
    ASSERT_EQ(tiles.size(), 4u) << "two columns at 0 and 280 mm, two rows at 0 and 180 mm";
    const CRect pageRect = PagePreview::CustomPageRect(page, area);
    // Pixels per millimetre: 400 x 0.39 / 400 = 0.39. The second column thus starts 113.1 - 3.9 =
    // 109.2 pixels from the page's left edge and the second row 74.1 - 3.9 = 70.2 from its top,
    // both cut to whole pixels.
    const float u = 400.0f * 0.39f / 400.0f;
    EXPECT_EQ(tiles[0].left, pageRect.left);
    // Tiles are listed column by column: index 1 is below index 0, and index 2 starts the next
    // column.
    EXPECT_EQ(tiles[2].left, int(float(pageRect.left) + 290.0f * u - 10.0f * u));
    EXPECT_EQ(tiles[1].top, int(float(pageRect.top) + 190.0f * u - 10.0f * u));
}

TEST(PagePreviewScale, ACustomSizeIsDrawnWithinTheLimits) {
    const CRect area(0, 0, 400, 400);
    CPagePreviewSettings inches;
    inches.custom = 1;
    inches.inches = true;
    inches.customWidth = inches.customHeight = 3.9f;
    CPagePreviewSettings mm = inches;
    mm.inches = false;
    mm.customWidth = mm.customHeight = 100.0f;
    // These are the smallest custom sizes in each unit. Although 3.9 inches is 99.06 mm, both must
    // give the same rectangle.
    EXPECT_EQ(PagePreview::CustomPageRect(inches, area), PagePreview::CustomPageRect(mm, area));
}

TEST(PagePreviewScale, TheTileColourAvoidsThePagesColours) {
    // Colour 13 is the first choice, 2 the next and 14 the last. A choice is passed over when the
    // background or the page already has it, whichever of the two it is.
    EXPECT_EQ(PagePreview::TileColor(7, 19), 13);
    EXPECT_EQ(PagePreview::TileColor(13, 19), 2);
    EXPECT_EQ(PagePreview::TileColor(2, 13), 14);
    EXPECT_EQ(PagePreview::TileColor(13, 2), 14);
}

} // namespace

// The upright picture of a pair has the even number and the turned one the number after it. Hoops
// 5 and 22 keep the upright picture although the flag is set. Picture 0 means no frame, as for
// user hoops and a custom page.
TEST(PagePreviewFrame, EachHoopGetsItsFramePictureUprightOrTurned) {
    struct Case {
        int custom, sheetId, rotate;
        UINT picture;
    };
    // Hoop 6 may be turned, hoop 5 may not; 15 and 22 are of family B; 254 and 255 are user hoops.
    for (const Case& c : {Case{0, 6, 0, 2000}, Case{0, 6, 1, 2001}, Case{0, 5, 1, 2000}, Case{0, 2, 0, 2004},
                          Case{0, 2, 1, 2005}, Case{0, 3, 0, 2006}, Case{0, 3, 1, 2007}, Case{0, 16, 0, 2008},
                          Case{0, 16, 1, 2009}, Case{0, 22, 1, 2008}, Case{0, 254, 0, 0}, Case{0, 255, 1, 0},
                          Case{1, 6, 0, 0}}) {
        CPagePreviewSettings page;
        page.custom = c.custom;
        page.sheetId = c.sheetId;
        page.rotate = c.rotate;
        EXPECT_EQ(PagePreview::HoopFramePicture(page), c.picture) << c.sheetId << " turned " << c.rotate;
    }
}

TEST_F(PageSheet, TheHoopFrameIsDrawnOverTheHoopWithItsCyanSeeThrough) {
    const CRect area(0, 0, 200, 200);
    CClientDC screen(nullptr);
    for (int rotate : {0, 1}) {
        CBitmap picture;
        // Made from the screen and not from the memory context, which starts with a one-bit bitmap
        // and would give a picture without colours.
        picture.CreateCompatibleBitmap(&screen, area.Width(), area.Height());
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap* old = memory.SelectObject(&picture);
        CPagePreviewSettings page;
        page.sheetId = 6;
        page.rotate = rotate;
        PagePreview::Draw(&memory, page, area);
        // The frame's bracket stands at the top of an upright hoop and at the left of a turned one;
        // the middle of the picture lets the page show through.
        const CPoint bracket = rotate ? CPoint(32, 100) : CPoint(100, 32);
        // The mask keeps the three colour bytes, so the top byte cannot upset the comparison.
        EXPECT_EQ(memory.GetPixel(bracket.x, bracket.y) & 0xFFFFFF, RGB(80, 80, 80)) << rotate;
        EXPECT_NE(memory.GetPixel(100, 100) & 0xFFFFFF, PagePreview::HoopFrameSeeThrough) << rotate;
        // The picture must be out of the context before it is destroyed at the end of the loop.
        memory.SelectObject(old);
    }
}
