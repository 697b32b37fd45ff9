// The ribbon's customisation page: the quick-access commands chosen from groups of commands
// (elements that may not be quick-access commands refused), the frame's keyboard shortcuts, and
// both kept across a restart of the application.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/ribbon/RibbonCustomizePropertyPage.h"
#include "platform/ui/sheets/MFCPropertySheet.h"
#include "platform/ui/messages/Keys.h"

using namespace RibbonIds;

namespace {

std::vector<UINT> Ids(CMFCRibbonCommandsListBox& list) {
    std::vector<UINT> ids;
    for (int i = 0; i < list.GetCommandCount(); ++i)
        ids.push_back(list.GetCommand(i)->GetID());
    return ids;
}

std::vector<UINT> QuickAccessOf(const CMFCRibbonBar& bar) {
    CList<UINT, UINT> list;
    bar.GetQuickAccessCommands(list);
    std::vector<UINT> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids.push_back(list.GetNext(pos));
    return ids;
}

CList<UINT, UINT> Favourites() {
    CList<UINT, UINT> ids;
    for (UINT id : {kZoom, kGroup1, kRedo, kPaste})
        ids.AddTail(id);
    return ids;
}

} // namespace

TEST_F(RibbonTest, TheCustomisationPageAddsRemovesAndRefuses) {
    CMFCRibbonCustomizePropertyPage page(&Ribbon());
    page.AddCustomCategory("Favourites", Favourites());
    // The program's group first, then the application menu, the categories and everything.
    ASSERT_EQ(page.GetCategoryCount(), 6);
    EXPECT_EQ(page.GetCategoryName(0), CString("Favourites"));
    EXPECT_EQ(page.GetCategoryName(1), CString("File"));
    EXPECT_EQ(page.GetCategoryName(2), CString("Home"));
    EXPECT_EQ(page.GetCategoryName(4), CString("Format"));

    // An element that may not be a quick-access command is not even listed.
    page.SelectCategory(0);
    EXPECT_EQ(Ids(page.GetCommandsList()), (std::vector<UINT>{kZoom, kRedo, kPaste}));
    page.SelectCategory(2);
    const std::vector<UINT> home = Ids(page.GetCommandsList());
    EXPECT_TRUE(std::find(home.begin(), home.end(), kSub1) != home.end()); // menu rows too
    EXPECT_TRUE(std::find(home.begin(), home.end(), kUndo) != home.end()); // hidden ones too
    EXPECT_TRUE(std::find(home.begin(), home.end(), kGroup1) == home.end());

    EXPECT_EQ(Ids(page.GetQuickAccessList()), (std::vector<UINT>{kNew, kUndo, kPaste, kColor}));
    EXPECT_TRUE(page.AddToQuickAccess(kZoom));
    EXPECT_FALSE(page.AddToQuickAccess(kZoom));   // there already
    EXPECT_FALSE(page.AddToQuickAccess(kGroup1)); // refused by its element
    EXPECT_FALSE(page.AddToQuickAccess(40098));   // not in the ribbon
    EXPECT_TRUE(page.RemoveFromQuickAccess(kUndo));
    EXPECT_TRUE(page.MoveInQuickAccess(kZoom, -1));
    EXPECT_FALSE(page.MoveInQuickAccess(kNew, -1));
    EXPECT_EQ(Ids(page.GetQuickAccessList()), (std::vector<UINT>{kNew, kPaste, kZoom, kColor}));
    // Nothing reaches the ribbon before OK.
    EXPECT_EQ(QuickAccessOf(Ribbon()), (std::vector<UINT>{kNew, kUndo, kPaste, kColor}));
    page.ResetQuickAccess();
    EXPECT_EQ(Ids(page.GetQuickAccessList()), (std::vector<UINT>{kNew, kUndo, kPaste, kColor}));
}

TEST_F(RibbonTest, TheChosenQuickAccessCommandsSurviveARestartOfTheApplication) {
    {
        CMFCRibbonCustomizePropertyPage page(&Ribbon());
        page.AddCustomCategory("Favourites", Favourites());
        CMFCPropertySheet sheet("Options", Frame());
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
        sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 125);
        dialog_test::OnceShown shown(page, [&] {
            // The user picks the zoom command from the program's group and adds it, then takes
            // the undo command away.
            CMFCRibbonCommandsListBox& commands = page.GetCommandsList();
            commands.SelectCommand(commands.GetCommandIndex(kZoom));
            UiTest::Click(page.GetDlgItem(1004), CPoint(5, 5));
            CMFCRibbonCommandsListBox& quick = page.GetQuickAccessList();
            quick.SelectCommand(quick.GetCommandIndex(kUndo));
            UiTest::Click(page.GetDlgItem(1005), CPoint(5, 5));
            // Each list shows its commands in its window.
            EXPECT_EQ(static_cast<CListBox*>(page.GetDlgItem(1003))->GetCount(), 4);
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_EQ(QuickAccessOf(Ribbon()), (std::vector<UINT>{kNew, kPaste, kColor, kZoom}));
    Restart();
    EXPECT_EQ(QuickAccessOf(Ribbon()), (std::vector<UINT>{kNew, kPaste, kColor, kZoom}));
}

TEST_F(RibbonTest, AKeyboardShortcutChosenOnThePageRunsItsCommandAfterARestart) {
    {
        CMFCRibbonCustomizePropertyPage page(&Ribbon());
        EXPECT_TRUE(page.GetCommandKeys(kZoom).empty());
        EXPECT_FALSE(page.AssignKey(kZoom, "Ctrl+Nothing"));
        EXPECT_TRUE(page.AssignKey(kZoom, "Ctrl+K"));
        EXPECT_TRUE(page.AssignKey(kPaste, "Shift+F5"));
        // A key moves to the command it is given to.
        EXPECT_TRUE(page.AssignKey(kCut, "Shift+F5"));
        EXPECT_EQ(page.GetCommandKeys(kZoom), (std::vector<CString>{"Ctrl+K"}));
        EXPECT_TRUE(page.GetCommandKeys(kPaste).empty());
        EXPECT_EQ(page.GetCommandKeys(kCut), (std::vector<CString>{"Shift+F5"}));
        page.OnOK();
    }
    Restart();
    UiTest::Key(Frame(), 'K', MK_CONTROL);
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{kZoom}));

    // A stored table that does not parse leaves the frame's own shortcuts.
    for (const char* broken : {"1;9:75", "1;9:75:40020,9:75:40001", "1;2:75:40020", "0;9:75:40020", "1;9:075:40020"}) {
        m_app->WriteSectionString("Keyboard-0", "Accelerators", broken);
        Restart();
        UiTest::Key(Frame(), 'K', MK_CONTROL);
        UiTest::ProcessEvents();
        EXPECT_TRUE(Frame()->m_commands.empty()) << broken;
    }
}

// The new-key box takes the combination pressed in it, also the keys that the box, the sheet or
// the frame would take otherwise (Ctrl+Z, Escape, Enter, Ctrl+Tab); a modifier alone waits for
// its key and Tab moves on. Assigned, the key runs its command, also after a restart.
TEST_F(RibbonTest, TheNewKeyBoxTakesTheCombinationPressedInIt) {
    {
        CMFCRibbonCustomizePropertyPage page(&Ribbon());
        page.AddCustomCategory("Favourites", Favourites());
        CMFCPropertySheet sheet("Options", Frame());
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
        sheet.SetLook(CMFCPropertySheet::PropSheetLook_List, 125);
        bool ran = false;
        dialog_test::OnceShown shown(page, [&] {
            ran = true;
            CWnd* box = page.GetDlgItem(1011);
            ASSERT_NE(box, nullptr);
            box->SetFocus();
            struct Press {
                UINT key;
                UINT modifiers;
                const char* text;
            };
            const Press presses[] = {
                {'Z', MK_CONTROL, "Ctrl+Z"},         {VK_DELETE, MK_SHIFT, "Shift+Del"},
                {VK_F10, UiTest::kAlt, "Alt+F10"},   {'K', MK_CONTROL | MK_SHIFT, "Ctrl+Shift+K"},
                {VK_ESCAPE, 0, "Esc"},                {VK_RETURN, 0, "Enter"},
                {VK_TAB, MK_CONTROL, "Ctrl+Tab"},    {'7', 0, "7"},
                {VK_F5, 0, "F5"},                     {VK_CONTROL, 0, "F5"},
            };
            for (const Press& press : presses) {
                UiTest::Key(box, press.key, press.modifiers);
                CString text;
                box->GetWindowText(text);
                EXPECT_EQ(text, CString(press.text)) << press.text;
                EXPECT_TRUE(sheet.IsWindowVisible()) << press.text;
            }
            CMFCRibbonCommandsListBox& commands = page.GetCommandsList();
            commands.SelectCommand(commands.GetCommandIndex(kZoom));
            UiTest::Key(box, 'Z', MK_CONTROL);
            UiTest::Click(page.GetDlgItem(1012), CPoint(5, 5));
            EXPECT_EQ(page.GetCommandKeys(kZoom), (std::vector<CString>{"Ctrl+Z"}));
            box->SetFocus();
            UiTest::Key(box, VK_TAB);
            EXPECT_NE(CWnd::GetFocus(), box) << "Tab stayed in the box";
            sheet.PressButton(PSBTN_OK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(ran);
    }
    Restart();
    UiTest::Key(Frame(), 'Z', MK_CONTROL);
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{kZoom}));
}
