// The ribbon: built through the framework's calls, its commands reach the frame, its update
// handlers reach every copy of an element, contextual categories come and go, key tips run
// commands and the quick-access commands the user chose survive a restart.
#include "platform/ui/tests/RibbonFixture.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"

#include <algorithm>
#include <utility>

using namespace RibbonIds;

namespace {

CMFCRibbonElementArray ElementsOf(CMFCRibbonBar& bar, UINT id) {
    CMFCRibbonElementArray elements;
    bar.GetElementsByID(id, elements);
    return elements;
}

bool Contains(const std::vector<UINT>& commands, UINT id) {
    return std::find(commands.begin(), commands.end(), id) != commands.end();
}

std::vector<UINT> QuickAccess(const CMFCRibbonBar& bar) {
    CList<UINT, UINT> list;
    bar.GetQuickAccessCommands(list);
    std::vector<UINT> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids.push_back(list.GetNext(pos));
    return ids;
}

CMFCRibbonBaseElement* QuickAccessCopy(CMFCRibbonBar& bar, UINT id) {
    CMFCRibbonQuickAccessToolBar& qat = bar.GetQuickAccessToolbar();
    for (int i = 0; i < qat.GetCommandCount(); ++i)
        if (qat.GetCommand(i)->GetID() == id)
            return qat.GetCommand(i);
    return nullptr;
}

} // namespace

TEST_F(RibbonTest, TheFrameBuildsCategoriesAContextualCategoryAndTheApplicationMenu) {
    CMFCRibbonBar& bar = Ribbon();
    ASSERT_EQ(bar.GetCategoryCount(), 3);
    // The contextual category waits for its context.
    EXPECT_EQ(bar.GetVisibleCategoryCount(), 2);
    EXPECT_FALSE(Frame()->m_pShapes->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), Frame()->m_pHome);
    EXPECT_EQ(Frame()->m_pShapes->GetContextID(), kContext);
    EXPECT_EQ(Frame()->m_pShapes->GetTabColor(), AFX_CategoryColor_Orange);

    // One command on several elements: both categories and the quick-access toolbar.
    const CMFCRibbonElementArray pastes = ElementsOf(bar, kPaste);
    ASSERT_EQ(pastes.GetSize(), 3);
    EXPECT_EQ(bar.FindByID(kPaste)->GetParentCategory(), Frame()->m_pHome);
    // Hidden commands are found only when asked for everything.
    EXPECT_EQ(bar.FindByID(kUndo, TRUE, TRUE), nullptr);
    ASSERT_NE(bar.FindByID(kUndo, FALSE, TRUE), nullptr);
    CList<UINT, UINT> hidden;
    bar.GetItemIDsList(hidden, TRUE);
    EXPECT_EQ(hidden.GetCount(), 2);
    EXPECT_TRUE(hidden.Find(kUndo) && hidden.Find(kRedo));

    // The default quick-access commands, in their order; the copies take the pictures of the
    // elements they copy.
    EXPECT_EQ(QuickAccess(bar), (std::vector<UINT>{kNew, kUndo, kPaste, kColor}));
    auto* undoCopy = dynamic_cast<CMFCRibbonButton*>(QuickAccessCopy(bar, kUndo));
    ASSERT_NE(undoCopy, nullptr);
    EXPECT_TRUE(undoCopy->IsQuickAccessMode());
    EXPECT_EQ(undoCopy->GetImageIndex(FALSE), 5);

    // The application button drops the application menu down with its commands.
    UiTest::Click(&bar, Centre(bar.GetApplicationButton()));
    CMFCRibbonPanelMenuBar* menu = bar.GetActivePopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetKind(), CMFCRibbonPanelMenuBar::Kind::MainPanel);
    CMFCRibbonBaseElement* newCommand = menu->FindByID(kNew);
    ASSERT_NE(newCommand, nullptr);
    ASSERT_NE(menu->FindByID(kOptions), nullptr);
    UiTest::Click(menu, Centre(newCommand));
    UiTest::ProcessEvents();
    EXPECT_TRUE(Contains(Frame()->m_commands, kNew));
    EXPECT_EQ(bar.GetActivePopup(), nullptr);
}

// In the application menu the pointer resting on an item with a menu opens it after the menus'
// show delay, and resting on an item without one closes it again; a pass over it opens nothing.
TEST_F(RibbonTest, TheApplicationMenusItemsOpenTheirMenusWhereThePointerRests) {
    CMFCRibbonBar& bar = Ribbon();
    UiTest::Click(&bar, Centre(bar.GetApplicationButton()));
    CMFCRibbonPanelMenuBar* menu = bar.GetActivePopup();
    ASSERT_NE(menu, nullptr);
    CMFCRibbonBaseElement* print = menu->FindByID(kPrintMenu);
    CMFCRibbonBaseElement* newCommand = menu->FindByID(kNew);
    ASSERT_NE(print, nullptr);
    ASSERT_NE(newCommand, nullptr);
    // Passing over Print on the way to New opens nothing.
    UiTest::Move(menu, Centre(print));
    UiTest::Wait(100);
    UiTest::Move(menu, Centre(newCommand));
    UiTest::Wait(600);
    EXPECT_EQ(bar.GetPopupCount(), 1);
    UiTest::Move(menu, Centre(print));
    EXPECT_TRUE(UiTest::WaitFor([&] { return bar.GetPopupCount() == 2; }, 1500));
    ASSERT_NE(bar.GetActivePopup(), menu);
    EXPECT_NE(bar.GetActivePopup()->FindByID(kPrint), nullptr);
    UiTest::Move(menu, Centre(newCommand));
    EXPECT_TRUE(UiTest::WaitFor([&] { return bar.GetPopupCount() == 1; }, 1500));
    EXPECT_TRUE(Frame()->m_commands.empty());
    bar.ClosePopupMenus();
}

TEST_F(RibbonTest, AnUpdateHandlerReachesEveryCopyOfItsCommand) {
    CMFCRibbonBar& bar = Ribbon();
    Frame()->m_colorDisabled = TRUE;
    UiTest::ProcessEvents();
    CMFCRibbonBaseElement* original = bar.FindByID(kColor, TRUE, TRUE);
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->IsDisabled());
    ASSERT_NE(QuickAccessCopy(bar, kColor), nullptr);
    EXPECT_TRUE(QuickAccessCopy(bar, kColor)->IsDisabled());

    // A narrow frame folds the last panel; its button drops a copy of the panel down.
    ResizeFrame(330, 400);
    CMFCRibbonPanel* extras = Frame()->m_pHome->GetPanel(2);
    ASSERT_TRUE(extras->IsCollapsed());
    EXPECT_TRUE(original->GetRect().IsRectEmpty());
    UiTest::Click(&bar, Centre(&extras->GetDefaultButton()));
    CMFCRibbonPanelMenuBar* popup = bar.GetActivePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKind(), CMFCRibbonPanelMenuBar::Kind::Panel);
    CMFCRibbonBaseElement* folded = popup->FindByID(kColor);
    ASSERT_NE(folded, nullptr);
    EXPECT_NE(folded, original);
    EXPECT_EQ(folded->GetOriginal(), original);
    EXPECT_TRUE(folded->IsDisabled());

    // The handler enables them again: all three follow at the next idle time.
    Frame()->m_colorDisabled = FALSE;
    UiTest::ProcessEvents();
    EXPECT_FALSE(original->IsDisabled());
    EXPECT_FALSE(QuickAccessCopy(bar, kColor)->IsDisabled());
    EXPECT_FALSE(folded->IsDisabled());

    // A click on the folded copy runs the command and closes the pop-up.
    UiTest::Click(popup, Centre(folded));
    UiTest::ProcessEvents();
    EXPECT_TRUE(Contains(Frame()->m_commands, kColor));
    EXPECT_EQ(bar.GetPopupCount(), 0);
}

TEST_F(RibbonTest, ACommandWithoutHandlerIsDisabledAndACheckFollowsItsHandler) {
    CMFCRibbonBar& bar = Ribbon();
    bar.SetActiveCategory(Frame()->m_pView);
    Frame()->m_zoomChecked = TRUE;
    UiTest::ProcessEvents();
    EXPECT_TRUE(bar.FindByID(kZoom)->IsChecked());
    // The category's other element has its handler; an element whose command nobody handles
    // is disabled (the launch button of the first category is handled by the range).
    EXPECT_FALSE(bar.FindByID(kPaste)->IsDisabled());
    Frame()->m_zoomChecked = FALSE;
    UiTest::ProcessEvents();
    EXPECT_FALSE(bar.FindByID(kZoom)->IsChecked());
}

TEST_F(RibbonTest, AGalleryItemClickSendsTheCommandAndIsTheLastSelectedItem) {
    CMFCRibbonBar& bar = Ribbon();
    auto* gallery = dynamic_cast<CMFCRibbonGallery*>(bar.FindByID(kGallery));
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->GetCount(), 6);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(kGallery), -1);

    // Its button only opens the grid (no default command).
    UiTest::Click(&bar, Centre(gallery));
    UiTest::ProcessEvents();
    EXPECT_FALSE(Contains(Frame()->m_commands, kGallery));
    CMFCRibbonPanelMenuBar* popup = bar.GetActivePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetKind(), CMFCRibbonPanelMenuBar::Kind::Gallery);
    EXPECT_TRUE(gallery->IsDroppedDown());
    CMFCRibbonGalleryIcon* item = nullptr;
    for (int i = 0; i < popup->GetElementCount(); ++i)
        if (auto* icon = dynamic_cast<CMFCRibbonGalleryIcon*>(popup->GetElement(i)); icon && icon->GetIndex() == 2)
            item = icon;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(CString(item->GetToolTipText()), CString("Blue"));
    // The sub-item stands below the grid.
    ASSERT_NE(popup->FindByID(kGalleryMore), nullptr);
    EXPECT_GE(popup->FindByID(kGalleryMore)->GetRect().top, item->GetRect().bottom);

    UiTest::Click(popup, Centre(item));
    UiTest::ProcessEvents();
    EXPECT_TRUE(Contains(Frame()->m_commands, kGallery));
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(kGallery), 2);
    EXPECT_EQ(gallery->GetSelectedItem(), 2);
    EXPECT_EQ(bar.GetPopupCount(), 0);
    EXPECT_FALSE(gallery->IsDroppedDown());

    // The program clears the selection through the element.
    gallery->SelectItem(-1);
    EXPECT_EQ(CMFCRibbonGallery::GetLastSelectedItem(kGallery), -1);
}

TEST_F(RibbonTest, AProgramsOwnElementKeepsItsStateInEveryCopy) {
    CMFCRibbonBar& bar = Ribbon();
    const CMFCRibbonElementArray colors = ElementsOf(bar, kColor);
    ASSERT_EQ(colors.GetSize(), 2); // the original and its quick-access copy
    for (INT_PTR i = 0; i < colors.GetSize(); ++i) {
        auto* button = dynamic_cast<CTestColorRibbonButton*>(colors[i]);
        ASSERT_NE(button, nullptr) << "a copy is made from the element's own class";
        EXPECT_EQ(button->m_color, RGB(200, 10, 20));
    }
    auto* copy = dynamic_cast<CTestColorRibbonButton*>(QuickAccessCopy(bar, kColor));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_copies, 1);

    // A copy of the folded panel is a copy too.
    ResizeFrame(330, 400);
    CMFCRibbonPanel* extras = Frame()->m_pHome->GetPanel(2);
    UiTest::Click(&bar, Centre(&extras->GetDefaultButton()));
    ASSERT_NE(bar.GetActivePopup(), nullptr);
    auto* folded = dynamic_cast<CTestColorRibbonButton*>(bar.GetActivePopup()->FindByID(kColor));
    ASSERT_NE(folded, nullptr);
    EXPECT_EQ(folded->m_color, RGB(200, 10, 20));
    // While the pop-up is open its copy is one of the elements of the command.
    EXPECT_EQ(ElementsOf(bar, kColor).GetSize(), 3);
}

TEST_F(RibbonTest, ContextualCategoriesShowActivateAndHide) {
    CMFCRibbonBar& bar = Ribbon();
    CMFCRibbonCategory* shapes = Frame()->m_pShapes;
    EXPECT_FALSE(bar.ActivateContextCategory(kContext)); // not shown yet
    EXPECT_TRUE(shapes->GetTabRect().IsRectEmpty());

    bar.ShowContextCategories(kContext);
    bar.RecalcLayout();
    EXPECT_TRUE(shapes->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), Frame()->m_pHome); // shown, not in front
    EXPECT_FALSE(shapes->GetTabRect().IsRectEmpty());
    // Its tab is wide enough for the context's name written above it, which is longer than the
    // tab's own.
    {
        CClientDC dc(&bar);
        CFont* old = dc.SelectObject(&GetGlobalData()->fontRegular);
        EXPECT_GT(shapes->GetTabRect().Width(), dc.GetTextExtent(shapes->GetContextName()).cx);
        EXPECT_LT(dc.GetTextExtent(shapes->GetName()).cx, dc.GetTextExtent(shapes->GetContextName()).cx);
        dc.SelectObject(old);
    }
    // Its tab is hit at its place.
    EXPECT_EQ(bar.HitTest(shapes->GetTabRect().CenterPoint()), &shapes->GetTab());

    EXPECT_TRUE(bar.ActivateContextCategory(kContext));
    EXPECT_EQ(bar.GetActiveCategory(), shapes);
    CMFCRibbonBaseElement* outline = bar.FindByID(kShape);
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->GetRect().IsRectEmpty());
    EXPECT_EQ(bar.HitTest(Centre(outline), TRUE), outline);
    UiTest::Click(&bar, Centre(outline));
    UiTest::ProcessEvents();
    EXPECT_TRUE(Contains(Frame()->m_commands, kShape));

    // Hiding it brings a fixed category to the front; a second hide finds nothing shown.
    EXPECT_TRUE(bar.HideAllContextCategories());
    EXPECT_FALSE(shapes->IsVisible());
    EXPECT_EQ(bar.GetActiveCategory(), Frame()->m_pHome);
    EXPECT_TRUE(outline->GetRect().IsRectEmpty());
    EXPECT_FALSE(bar.HideAllContextCategories());
}

// A tab clicked is lit while the mouse is on it; once the pointer is on another tab, only that
// one is, whichever way it got there.
TEST_F(RibbonTest, OnlyTheTabUnderTheMouseIsLit) {
    CMFCRibbonBar& bar = Ribbon();
    CMFCRibbonCategory* home = Frame()->m_pHome;
    CMFCRibbonCategory* other = bar.GetCategory(1);
    ASSERT_NE(other, home);
    const auto lit = [&] {
        std::vector<CMFCRibbonCategory*> tabs;
        for (int i = 0; i < bar.GetCategoryCount(); ++i)
            if (bar.GetCategory(i)->GetTab().IsHighlighted())
                tabs.push_back(bar.GetCategory(i));
        return tabs;
    };
    // The pointer jumps from the tab clicked straight onto the other one.
    for (const auto& [clicked, then] : {std::pair{other, home}, std::pair{home, other}}) {
        UiTest::Move(&bar, clicked->GetTabRect().CenterPoint());
        UiTest::Click(&bar, clicked->GetTabRect().CenterPoint());
        UiTest::ProcessEvents();
        EXPECT_EQ(bar.GetActiveCategory(), clicked);
        UiTest::Move(&bar, then->GetTabRect().CenterPoint());
        UiTest::ProcessEvents();
        EXPECT_EQ(lit(), std::vector<CMFCRibbonCategory*>{then});
    }
}

TEST_F(RibbonTest, AltAndKeyTipsRunACommand) {
    CMFCRibbonBar& bar = Ribbon();
    UiTest::Key(Frame(), VK_MENU);
    ASSERT_TRUE(bar.IsShowingKeyTips());
    // The tabs answer their keys: "v" brings the View category to the front.
    UiTest::Key(Frame(), 'V');
    EXPECT_EQ(bar.GetActiveCategory(), Frame()->m_pView);
    EXPECT_TRUE(bar.IsShowingKeyTips());
    UiTest::Key(Frame(), 'Z');
    EXPECT_FALSE(bar.IsShowingKeyTips());
    UiTest::ProcessEvents();
    EXPECT_TRUE(Contains(Frame()->m_commands, kZoom));

    // Escape steps back; a second Alt hides the tips.
    UiTest::Key(Frame(), VK_MENU);
    UiTest::Key(Frame(), 'H');
    EXPECT_EQ(bar.GetActiveCategory(), Frame()->m_pHome);
    UiTest::Key(Frame(), VK_ESCAPE);
    EXPECT_TRUE(bar.IsShowingKeyTips());
    UiTest::Key(Frame(), VK_MENU);
    EXPECT_FALSE(bar.IsShowingKeyTips());

    // A key tip that opens a menu continues in the menu.
    Frame()->m_commands.clear();
    UiTest::Key(Frame(), VK_MENU);
    UiTest::Key(Frame(), 'H');
    UiTest::Key(Frame(), 'G');
    CMFCRibbonPanelMenuBar* popup = bar.GetActivePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKind(), CMFCRibbonPanelMenuBar::Kind::Gallery);
    UiTest::Key(Frame(), VK_ESCAPE);
    EXPECT_EQ(bar.GetPopupCount(), 0);
    UiTest::Key(Frame(), VK_ESCAPE);
    UiTest::Key(Frame(), VK_ESCAPE);
    EXPECT_FALSE(bar.IsShowingKeyTips());
    UiTest::ProcessEvents();
    EXPECT_TRUE(Frame()->m_commands.empty());
}

// A bar destroyed while its key tips show, at each level (the tabs, a category, a menu that a
// key tip opened): its elements go while the tips still name them, and nothing they leave behind
// is read afterwards.
TEST_F(RibbonTest, ABarEndsWhileItsKeyTipsShow) {
    const std::vector<std::vector<UINT>> keys = {{VK_MENU}, {VK_MENU, 'H'}, {VK_MENU, 'H', 'G'}};
    for (const std::vector<UINT>& pressed : keys) {
        SCOPED_TRACE(pressed.size());
        for (const UINT key : pressed)
            UiTest::Key(Frame(), key);
        ASSERT_TRUE(Ribbon().IsShowingKeyTips());
        if (pressed.size() == 3)
            ASSERT_NE(Ribbon().GetActivePopup(), nullptr);
        Restart();
        ASSERT_FALSE(Ribbon().IsShowingKeyTips());
    }
}

TEST_F(RibbonTest, TheQuickAccessCommandsAndTheMinimisedStateSurviveARestart) {
    CList<UINT, UINT> chosen;
    chosen.AddTail(kZoom);
    chosen.AddTail(kRedo);
    Ribbon().SetQuickAccessCommands(chosen);
    Ribbon().SetMinimized(TRUE);
    EXPECT_TRUE(Ribbon().GetHideFlags() & AFX_RIBBONBAR_HIDE_ELEMENTS);
    EXPECT_TRUE(Ribbon().SaveState());

    Restart();
    EXPECT_EQ(QuickAccess(Ribbon()), (std::vector<UINT>{kZoom, kRedo}));
    EXPECT_TRUE(Ribbon().IsMinimized());
    // The default stays the program's own list, for the user to go back to.
    CList<UINT, UINT> defaults;
    Ribbon().GetQuickAccessDefaultCommands(defaults);
    EXPECT_EQ(defaults.GetCount(), 4);
}

TEST_F(RibbonTest, AStoredQuickAccessListThatDoesNotParseIsIgnored) {
    const std::vector<UINT> defaults{kNew, kUndo, kPaste, kColor};
    const char* broken[] = {
        "8964,57600",            // no version
        "1;40060,,40050",        // an empty entry
        "1;40060,x",             // not a number
        "1;40060,99999999999",   // too large
        "1;40060,40077",         // a command the ribbon does not have
        "1;40060,40034",         // an element that may not be a quick-access command
        "2;40060",               // a later version
    };
    for (const char* text : broken) {
        m_app->WriteSectionString("RibbonBar-59398", "QuickAccessCommands", text);
        m_app->WriteSectionString("RibbonBar-59398", "Minimized", "yes");
        Restart();
        EXPECT_EQ(QuickAccess(Ribbon()), defaults) << text;
        EXPECT_FALSE(Ribbon().IsMinimized()) << text;
    }
    // An empty list stored on purpose is kept.
    m_app->WriteSectionString("RibbonBar-59398", "QuickAccessCommands", "1;");
    Restart();
    EXPECT_TRUE(QuickAccess(Ribbon()).empty());
}

TEST_F(RibbonTest, TheQuickAccessMenuSwitchesDefaultCommandsAndAsksToCustomise) {
    CMFCRibbonBar& bar = Ribbon();
    CMFCRibbonBaseElement& customize = bar.GetQuickAccessToolbar().GetCustomizeButton();
    UiTest::Click(&bar, Centre(&customize));
    CMFCRibbonPanelMenuBar* menu = bar.GetActivePopup();
    ASSERT_NE(menu, nullptr);
    // Rows: the caption, the four default commands, a separator, customise and minimise.
    ASSERT_EQ(menu->GetElementCount(), 8);
    CMFCRibbonBaseElement* undoRow = menu->GetElement(2);
    EXPECT_TRUE(undoRow->IsChecked());
    UiTest::Click(menu, Centre(undoRow));
    UiTest::ProcessEvents();
    EXPECT_EQ(QuickAccess(bar), (std::vector<UINT>{kNew, kPaste, kColor}));

    // The request runs a loop of its own, as the customisation sheet does; the menu it came from
    // goes meanwhile, and the click that gave it ends safely.
    Frame()->m_customizeRunsLoop = true;
    UiTest::Click(&bar, Centre(&customize));
    menu = bar.GetActivePopup();
    ASSERT_NE(menu, nullptr);
    UiTest::Click(menu, Centre(menu->GetElement(6)));
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->m_customizeRequests, 1);
    EXPECT_EQ(bar.GetActivePopup(), nullptr);
}

TEST_F(RibbonTest, AComboBoxSliderAndMenuSendTheirCommands) {
    CMFCRibbonBar& bar = Ribbon();
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(bar.FindByID(kCombo));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(CString(combo->GetEditText()), CString("Satin"));
    UiTest::Click(&bar, Centre(combo));
    CMFCRibbonPanelMenuBar* list = bar.GetActivePopup();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetKind(), CMFCRibbonPanelMenuBar::Kind::DropList);
    UiTest::Click(list, list->GetDropListRowRect(2).CenterPoint());
    UiTest::ProcessEvents();
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetItemData(combo->GetCurSel()), 12u);
    EXPECT_TRUE(Contains(Frame()->m_commands, kCombo));

    // The menu button opens its sub-items; a row sends its own command.
    Frame()->m_commands.clear();
    CMFCRibbonBaseElement* menuButton = bar.FindByID(kMenu);
    UiTest::Click(&bar, Centre(menuButton));
    CMFCRibbonPanelMenuBar* menu = bar.GetActivePopup();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FindByID(kSub2), nullptr);
    UiTest::Click(menu, Centre(menu->FindByID(kSub2)));
    UiTest::ProcessEvents();
    EXPECT_EQ(Frame()->m_commands, (std::vector<UINT>{kSub2}));

    // The slider's plus button steps by the page size.
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(bar.FindByID(kSlider));
    ASSERT_NE(slider, nullptr);
    const CRect rect = slider->GetRect();
    UiTest::Click(&bar, CPoint(rect.right - 6, rect.CenterPoint().y));
    EXPECT_EQ(slider->GetPos(), 3);
}

TEST_F(RibbonTest, AComboBoxListIsMadeHigherByItsGripUnlessTheProgramForbidsIt) {
    CMFCRibbonBar& bar = Ribbon();
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(bar.FindByID(kCombo));
    ASSERT_NE(combo, nullptr);
    combo->SetDropDownHeight(20); // one row shows
    UiTest::Click(&bar, Centre(combo));
    CMFCRibbonPanelMenuBar* list = bar.GetActivePopup();
    ASSERT_NE(list, nullptr);
    CRect before;
    list->GetClientRect(&before);
    // The grip is the list's bottom strip; dragging it down shows the other rows.
    const CPoint grip(before.CenterPoint().x, before.bottom - 3);
    UiTest::Press(list, grip);
    UiTest::Move(list, CPoint(grip.x, grip.y + 45), MK_LBUTTON);
    UiTest::Release(list, CPoint(grip.x, grip.y + 45));
    CRect after;
    list->GetClientRect(&after);
    EXPECT_EQ(after.Height(), before.Height() + 40);
    EXPECT_EQ(combo->GetDropDownHeight(), 60);
    EXPECT_EQ(bar.GetActivePopup(), list); // still open: the drag chose nothing
    UiTest::Key(Frame(), VK_ESCAPE);
    EXPECT_EQ(bar.GetPopupCount(), 0);

    // A list the program keeps at its size has no grip: its last row is a row.
    combo->EnableDropDownListResize(FALSE);
    combo->SetDropDownHeight(60);
    UiTest::Click(&bar, Centre(combo));
    list = bar.GetActivePopup();
    ASSERT_NE(list, nullptr);
    CRect fixed;
    list->GetClientRect(&fixed);
    EXPECT_EQ(list->GetDropListRowRect(2).bottom, fixed.bottom - 1);
    UiTest::Click(list, CPoint(fixed.CenterPoint().x, fixed.bottom - 3));
    UiTest::ProcessEvents();
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(RibbonTest, TheVirtualsOfTheProgramsOwnElementsAreCalled) {
    CMFCRibbonBar& bar = Ribbon();
    auto* edit = dynamic_cast<CTestOwnEdit*>(bar.FindByID(kOwnEdit, FALSE));
    auto* combo = dynamic_cast<CTestOwnCombo*>(bar.FindByID(kOwnCombo, FALSE));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(combo, nullptr);
    // Its window comes with the first layout in which it shows, over its box.
    EXPECT_EQ(edit->m_edits, 0);
    bar.SetActiveCategory(Frame()->m_pView);
    EXPECT_EQ(edit->m_edits, 1);
    EXPECT_GT(edit->m_layouts, 0);
    CWnd* window = edit->GetEditWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    CRect box;
    window->GetWindowRect(&box);
    bar.ScreenToClient(&box);
    EXPECT_TRUE(CRect(edit->GetRect()).PtInRect(box.CenterPoint()));
    ASSERT_NE(edit->GetSpinWindow(), nullptr);
    // Its spin buttons step the number and send the command.
    UiTest::Click(edit->GetSpinWindow(), CPoint(4, 2));
    UiTest::ProcessEvents();
    EXPECT_EQ(edit->GetEditText(), CString("26"));
    EXPECT_TRUE(std::find(Frame()->m_commands.begin(), Frame()->m_commands.end(), kOwnEdit) != Frame()->m_commands.end());
    // Another category in front: the element's rectangle is empty and its window hides.
    bar.SetActiveCategory(Frame()->m_pHome);
    EXPECT_TRUE(edit->GetRect().IsRectEmpty());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(edit->m_edits, 1);

    // The rows of the combo box's list are the combo box's own, at its own height; the box itself
    // writes in the bar's font.
    bar.SetActiveCategory(Frame()->m_pView);
    bar.RedrawWindow();
    UiTest::ProcessEvents();
    EXPECT_EQ(combo->m_drawnFont, GetGlobalData()->fontRegular.GetSafeHandle());
    UiTest::Click(&bar, Centre(combo));
    CMFCRibbonPanelMenuBar* list = bar.GetActivePopup();
    ASSERT_NE(list, nullptr);
    UiTest::ProcessEvents();
    EXPECT_EQ(combo->m_rowsDrawn, 3);
    EXPECT_EQ(list->GetDropListRowRect(1).Height(), 40);
    EXPECT_EQ(UiTest::Pixel(list, 10, list->GetDropListRowRect(1).CenterPoint().y), RGB(0, 0, 255));
}
