// The session's steps as a person takes them: every click goes to the screen at the point where
// the window shows what is clicked, every key to the window with the focus. A command is given
// where the program offers it: its button on the ribbon (the tab, the application menu, a
// folded panel or a button's menu opened on the way), else its key.
#include "platform/ui/testing/ProgramSession.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonApplicationButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonButtonsGroup.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/ribbon/RibbonPanel.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/RibbonSlider.h"
#include "platform/ui/ribbon/RibbonStatusBar.h"
#include "platform/ui/testing/Hand.h"
#include "platform/ui/toolbars/MFCMenuBar.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/toolbars/ToolBar.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/DialogBar.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace UiTest {

namespace {

// Rounds of opening on the way to a command: a tab, the application menu or a folded panel, and
// nested menus.
constexpr int kMostSteps = 6;

// A label as the user reads it: without its key marks and the blanks around it.
std::string Strip(const CString& text) {
    // Key marks go first, then everything from the first line break on, then the spaces at both
    // ends: " &Zoom In \nCloser" reads "Zoom In". A doubled mark loses both characters, and a text
    // of spaces alone gives an empty string. Tabs are kept, so labels are compared with them in
    // place.
    std::string out;
    for (const char* c = text.GetString(); *c; ++c)
        if (*c != '&')
            out.push_back(*c);
    const size_t cut = out.find('\n');
    if (cut != std::string::npos)
        out.resize(cut);
    const size_t first = out.find_first_not_of(' ');
    const size_t last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

CMFCRibbonBar* RibbonOf(CFrameWnd* frame) {
    // Null comes back both for a missing frame and for a window under that id which is not a
    // CMFCRibbonBar, so callers make one test for either case.
    return frame ? dynamic_cast<CMFCRibbonBar*>(frame->GetDescendantWindow(AFX_IDW_RIBBON_BAR)) : nullptr;
}

// ---- where the ribbon keeps an element

struct Place {
    CMFCRibbonCategory* category = nullptr; // null: the quick-access toolbar or the tab row
    // Set only for a place in the main category. StepTowardElement tests it before it compares
    // categories, because the main category is reached by the application button and not by a tab.
    bool mainMenu = false;
    // Null together with category. FindPlace fills both; Walk and WalkPanel leave them alone.
    CMFCRibbonPanel* panel = nullptr;
    // The buttons whose menus hold the element, the outermost first.
    std::vector<CMFCRibbonBaseElement*> menus;
    // The element in the ribbon's own structure, not owned here. It need not be the object that an
    // open pop-up draws, which is why ShownCopy looks for its like.
    CMFCRibbonBaseElement* element = nullptr;
};

using Match = std::function<bool(CMFCRibbonBaseElement&)>;

// Searches depth first, with menus as the stack of buttons entered so far. A match copies the
// stack into the place and returns at once without unwinding it, so after true the stack must not
// be used for another search. After false it is as it was on entry. A command in menu B inside
// menu A gives menus {A, B}.
bool Walk(CMFCRibbonBaseElement* e, const Match& match, std::vector<CMFCRibbonBaseElement*>& menus, Place& place) {
    if (!e)
        return false;
    // The element is tested before its own items, so a menu button that bears the same id as an
    // item in its menu is the one found, and no menu has to be opened for it.
    if (match(*e)) {
        place.element = e;
        place.menus = menus;
        return true;
    }
    // A group only lays its buttons out side by side; nothing opens to reach them. It is therefore
    // not pushed on the stack, or StepTowardElement would look for a menu to click where there is
    // none.
    if (auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(e)) {
        for (int i = 0; i < group->GetCount(); ++i)
            if (Walk(group->GetButton(i), match, menus, place))
                return true;
        return false;
    }
    if (auto* button = dynamic_cast<CMFCRibbonButton*>(e)) {
        const CMFCRibbonElementArray& items = button->GetSubItems();
        // Leaves before the push, so that push and pop stay paired for a plain button.
        if (items.GetSize() == 0)
            return false;
        menus.push_back(e);
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            if (Walk(items[i], match, menus, place))
                return true;
        menus.pop_back();
    }
    return false;
}

// Looks at the panel's elements, then its launch button, and for a main panel also at the bottom
// buttons and the recent files list, which are not among the elements counted by GetCount. It
// fills only the element and the menus; FindPlace adds the category and the panel on success.
bool WalkPanel(CMFCRibbonPanel* panel, const Match& match, Place& place) {
    std::vector<CMFCRibbonBaseElement*> menus;
    for (int i = 0; i < panel->GetCount(); ++i)
        if (Walk(panel->GetElement(i), match, menus, place))
            return true;
    // HasLaunchButton is asked first because GetLaunchButton gives a reference, which cannot say
    // that there is no button.
    if (panel->HasLaunchButton() && Walk(&panel->GetLaunchButton(), match, menus, place))
        return true;
    if (auto* main = dynamic_cast<CMFCRibbonMainPanel*>(panel)) {
        for (int i = 0; i < main->GetBottomCount(); ++i)
            if (Walk(main->GetBottomButton(i), match, menus, place))
                return true;
        if (Walk(main->GetRecentFilesList(), match, menus, place))
            return true;
    }
    return false;
}

// Finds where an element belongs, whether or not it is on the screen. The order decides between
// duplicates: the tab row, then the visible categories, then the application menu, so a command
// held by both a tab and the application menu is reached by its tab. The quick-access toolbar is
// not searched here; Offers and RibbonCommandId go through it themselves.
bool FindPlace(CMFCRibbonBar& bar, const Match& match, Place& place) {
    std::vector<CMFCRibbonBaseElement*> menus;
    for (int i = 0; i < bar.GetTabElementCount(); ++i)
        if (Walk(bar.GetTabElement(i), match, menus, place))
            return true;
    for (int i = 0; i < bar.GetCategoryCount(); ++i) {
        CMFCRibbonCategory* category = bar.GetCategory(i);
        // A hidden category has no tab to click, so a command that only it holds counts as not
        // found on the ribbon.
        if (!category || !category->IsVisible())
            continue;
        for (int p = 0; p < category->GetPanelCount(); ++p)
            if (WalkPanel(category->GetPanel(p), match, place)) {
                place.category = category;
                place.panel = category->GetPanel(p);
                return true;
            }
    }
    if (CMFCRibbonCategory* main = bar.GetMainCategory())
        for (int p = 0; p < main->GetPanelCount(); ++p)
            if (WalkPanel(main->GetPanel(p), match, place)) {
                place.category = main;
                place.mainMenu = true;
                place.panel = main->GetPanel(p);
                return true;
            }
    return false;
}

// Tells whether two objects stand for the same element, so that an element of the ribbon can be
// recognised in what a pop-up shows. Class and id must agree. Two menu buttons with id -1 labelled
// "Shape" and "Order" differ by label, while two elements with the same real id are equal whatever
// their labels say.
bool SameElement(const CMFCRibbonBaseElement& a, const CMFCRibbonBaseElement& b) {
    if (&a == &b)
        return true;
    if (a.GetRuntimeClass() != b.GetRuntimeClass())
        return false;
    if (a.GetID() != b.GetID())
        return false;
    // Elements without a command of their own (0, or -1 for a menu button) are told apart by
    // their labels.
    const bool commandless = a.GetID() == 0 || a.GetID() == UINT(-1);
    return !commandless || Strip(a.GetText()) == Strip(b.GetText());
}

} // namespace

// ---- what the ribbon shows

namespace {

// The window and the point of the screen where a person sees the element now; false when it is
// not on the screen (another tab, a closed menu, a folded panel, covered).
bool WhereShown(CMFCRibbonBar& bar, CMFCRibbonBaseElement& e, QPoint* at, CRect* rectOut = nullptr) {
    // The tests run from cheap to strict: a visible window, a rectangle that is laid out, some
    // part of it inside the client area, the window's own hit test, and at last the screen itself.
    // The element counts as shown only when all of them pass.
    CWnd* window = e.GetParentWnd();
    if (!window || !window->GetSafeHwnd() || !window->IsWindowVisible() || !e.IsVisible())
        return false;
    const CRect rect = e.GetRect();
    if (rect.IsRectEmpty())
        return false;
    CRect client;
    window->GetClientRect(&client);
    CRect inside;
    if (!inside.IntersectRect(rect, client))
        return false;
    // The centre of the part inside the client area, not of the whole element. An element from x
    // 90 to 130 in a window 100 wide is met at 95; its full centre, 110, would lie outside the
    // window.
    const CPoint centre = inside.CenterPoint();
    // Stays null when the element's window is neither a pop-up nor the bar passed in, and the
    // element then counts as not shown. The caller must pass the bar that draws the element;
    // CommandByStatusBar passes the status bar for this reason.
    CMFCRibbonBaseElement* hit = nullptr;
    if (auto* popup = dynamic_cast<CMFCRibbonPanelMenuBar*>(window))
        hit = popup->HitTest(centre);
    else if (window == &bar)
        hit = bar.HitTest(centre, TRUE, FALSE);
    // The window has to answer with this very object. An element whose rectangle is left over from
    // an earlier layout, or which another element covers, fails here.
    if (hit != &e)
        return false;
    // The hit test knows only its own window. This asks the screen, so a menu or another window
    // that lies over the point is noticed.
    const QPoint screen = Hand::ToScreen(window, centre);
    if (!Hand::Shows(WidgetOfWindow(window), screen, nullptr))
        return false;
    if (at)
        *at = screen;
    // The whole rectangle, unclipped: ClickElement compares it with the parts of a split button,
    // which are unclipped too.
    if (rectOut)
        *rectOut = rect;
    return true;
}

// The element that matches and is on the screen now: in the innermost open pop-up first, then on
// the bar (the application button, the quick-access toolbar, the tab row, the active tab).
CMFCRibbonBaseElement* FindShown(CMFCRibbonBar& bar, const Match& match) {
    // Pop-ups are taken from the last to the first, so with nested menus an item of the innermost
    // wins over a like one further out or on the bar.
    for (int i = bar.GetPopupCount() - 1; i >= 0; --i) {
        CMFCRibbonPanelMenuBar* popup = bar.GetPopup(i);
        if (!popup || !popup->GetSafeHwnd())
            continue;
        CMFCRibbonElementArray elements;
        popup->GetVisibleElements(elements);
        for (INT_PTR k = 0; k < elements.GetSize(); ++k)
            if (elements[k] && match(*elements[k]) && WhereShown(bar, *elements[k], nullptr))
                return elements[k];
    }
    // Collects generously and lets WhereShown decide. A panel's default button, for one, is added
    // for every panel of the active category, though it can be clicked only while the panel is
    // folded. The order of adding is the order of preference among the matches that are shown.
    CMFCRibbonElementArray elements;
    if (CMFCRibbonApplicationButton* button = bar.GetApplicationButton())
        elements.Add(button);
    CMFCRibbonQuickAccessToolBar& qat = bar.GetQuickAccessToolbar();
    for (int i = 0; i < qat.GetCommandCount(); ++i)
        elements.Add(qat.GetCommand(i));
    for (int i = 0; i < bar.GetTabElementCount(); ++i)
        bar.GetTabElement(i)->GetElements(elements);
    for (int i = 0; i < bar.GetCategoryCount(); ++i)
        if (CMFCRibbonCategory* category = bar.GetCategory(i); category && category->IsVisible())
            elements.Add(&category->GetTab());
    if (CMFCRibbonCategory* active = bar.GetActiveCategory()) {
        active->GetElements(elements);
        for (int p = 0; p < active->GetPanelCount(); ++p) {
            CMFCRibbonPanel* panel = active->GetPanel(p);
            elements.Add(&panel->GetDefaultButton());
            if (panel->HasLaunchButton())
                elements.Add(&panel->GetLaunchButton());
        }
    }
    for (INT_PTR k = 0; k < elements.GetSize(); ++k)
        if (elements[k] && match(*elements[k]) && WhereShown(bar, *elements[k], nullptr))
            return elements[k];
    return nullptr;
}

// Gives the object that stands on the screen now for an element found in the ribbon's structure,
// or null. Clicks and states such as IsDroppedDown must use this object, since it is the one with
// a current window and rectangle.
CMFCRibbonBaseElement* ShownCopy(CMFCRibbonBar& bar, const CMFCRibbonBaseElement& e) {
    return FindShown(bar, [&e](CMFCRibbonBaseElement& candidate) { return SameElement(candidate, e); });
}

} // namespace

// ---- commands

bool ProgramSession::IsCommandEnabled(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!frame)
        return false;
    // The leading colons are needed: inside this class the plain name means the member function.
    return ::IsCommandEnabled(frame, id) != FALSE;
}

// Gives the description of the tip that a greyed command shows, or an empty string when the
// command has no visible element or is not greyed. Only the first visible element with a width is
// used, and no tab or menu is opened to reach one.
std::string ProgramSession::GreyedRibbonTip(CMFCRibbonBar& bar, UINT command) {
    CMFCRibbonBaseElement* element = nullptr;
    CMFCRibbonElementArray elements;
    bar.GetElementsByID(command, elements);
    for (INT_PTR i = 0; i < elements.GetSize() && !element; ++i)
        if (elements[i]->GetRect().Width() > 0 && elements[i]->IsVisible())
            element = elements[i];
    if (!Check(element != nullptr && element->IsDisabled(), "command " + std::to_string(command) + " is not greyed"))
        return std::string();
    std::string said;
    Step("the mouse rests on the greyed command " + std::to_string(command), [&] {
        const CPoint at = element->GetRect().CenterPoint();
        Move(&bar, at);
        // A second move one pixel on, so that the bar sees the mouse move while it is already over
        // the element.
        Move(&bar, at + CPoint(1, 0));
        auto* tip = dynamic_cast<CMFCToolTipCtrl*>(bar.GetToolTip());
        WaitUntil("the tip shows", [&] { return tip && tip->IsTipShown(); }, 3000);
        // Read while the mouse still rests there, before the move away takes the tip down.
        said = tip ? tip->GetDescription().GetString() : "";
        CRect client;
        bar.GetClientRect(&client);
        // The mouse leaves for a point near the right end of the bar at the same height, and the
        // tip gets up to two seconds to go. Otherwise it could still stand over what the next step
        // clicks. Whether it went is not checked.
        Move(&bar, CPoint(client.right - 4, at.y));
        UiTest::WaitFor([&] { return !tip || !tip->IsTipShown(); }, 2000);
    });
    return said;
}

// The one way a ribbon element gets clicked. The element must be on the screen already, as
// BringElementOnScreen leaves it; this function opens nothing on the way. With menuPart the arrow
// of a split button is clicked, otherwise the part that gives the command.
void ProgramSession::ClickElement(CMFCRibbonBaseElement& element, bool menuPart) {
    CMFCRibbonBar* bar = element.GetParentRibbonBar();
    QPoint at;
    CRect rect;
    if (!bar || !WhereShown(*bar, element, &at, &rect)) {
        Fail("the ribbon element \"" + Strip(element.GetText()) + "\" is not on the screen");
        return;
    }
    // A split button: its main part gives the command, its arrow opens the menu.
    if (auto* button = dynamic_cast<CMFCRibbonButton*>(&element)) {
        const CRect part = menuPart ? button->GetMenuRect() : button->GetCommandRect();
        // A button that is not split has an empty part or one equal to the whole, and then the
        // point from WhereShown stays, which allows for clipping. Only a true part moves the
        // point.
        if (!part.IsRectEmpty() && part != rect)
            at = Hand::ToScreen(element.GetParentWnd(), part.CenterPoint());
    }
    // The mouse arrives and the program handles that before the button goes down, so whatever
    // reacts to hovering has run by the time of the click.
    Hand::MoveTo(at);
    Settle();
    Hand::Click(at);
    Settle();
}

// Makes at most one click that brings the wanted element nearer, and returns whether it clicked.
// Take an item in menu B of menu A on a folded panel of another tab: successive calls click the
// tab, the folded panel, A and B. The cases are tested from the innermost outwards, so each call
// continues from what is open already.
bool ProgramSession::StepTowardElement(const std::function<bool(CMFCRibbonBaseElement&)>& match) {
    CMFCRibbonBar* bar = RibbonOf(MainFrame());
    if (!bar)
        return false;
    Place place;
    if (!FindPlace(*bar, match, place))
        return false;
    // The innermost menu on the way that shows: its arrow opens the next.
    for (auto it = place.menus.rbegin(); it != place.menus.rend(); ++it) {
        if (CMFCRibbonBaseElement* shown = ShownCopy(*bar, **it)) {
            // The menu is open and the element still did not show in it. Another click on the same
            // button would not bring it nearer, so the search ends here.
            if (shown->IsDroppedDown())
                return false;
            ClickElement(*shown, true);
            return true;
        }
    }
    // Reached only when none of the menus on the way shows. With the main panel open already there
    // is nothing more to open, and false ends the search.
    if (place.mainMenu) {
        CMFCRibbonApplicationButton* button = bar->GetApplicationButton();
        if (!button || !WhereShown(*bar, *button, nullptr))
            return false;
        if (bar->GetActivePopup() && bar->GetActivePopup()->GetKind() == CMFCRibbonPanelMenuBar::Kind::MainPanel)
            return false;
        ClickElement(*button, false);
        return true;
    }
    // An element of the tab row has no category and needs no tab change. For the others the tab
    // comes before the panel, because the fold button of a panel is on the screen only while its
    // category is active.
    if (place.category && place.category != bar->GetActiveCategory()) {
        CMFCRibbonTab& tab = place.category->GetTab();
        if (!WhereShown(*bar, tab, nullptr))
            return false;
        ClickElement(tab, false);
        return true;
    }
    if (place.panel && place.panel->IsCollapsed()) {
        CMFCRibbonButton& fold = place.panel->GetDefaultButton();
        if (!WhereShown(*bar, fold, nullptr) || fold.IsDroppedDown())
            return false;
        ClickElement(fold, false);
        return true;
    }
    return false;
}

// Looks, takes one step and looks again, since each click can change the layout and replace the
// elements shown. The pointer is good for the moment only; find the element again after any click
// that may rebuild a menu. On null, menus opened on the way may still be open, which is why
// Command calls CloseRibbonMenus.
CMFCRibbonBaseElement* ProgramSession::BringElementOnScreen(const std::function<bool(CMFCRibbonBaseElement&)>& match) {
    CMFCRibbonBar* bar = RibbonOf(MainFrame());
    if (!bar)
        return nullptr;
    for (int round = 0; round <= kMostSteps; ++round) {
        if (CMFCRibbonBaseElement* shown = FindShown(*bar, match))
            return shown;
        if (!StepTowardElement(match))
            break;
    }
    return nullptr;
}

void ProgramSession::CloseRibbonMenus() {
    // The count of pop-ups is read again before each press. The limit of eight ends the loop even
    // if a pop-up does not close on Escape.
    CMFCRibbonBar* bar = RibbonOf(MainFrame());
    // Escape closes the innermost menu; one press per open menu.
    for (int i = 0; bar && bar->GetPopupCount() > 0 && i < 8; ++i) {
        Hand::Key(VK_ESCAPE);
        Settle();
    }
}

// True means that the search for a way is over, not that the command ran: the key was pressed, or
// a failure has been reported. False means that the accelerator table gives no usable key. The
// first fitting entry is taken.
bool ProgramSession::CommandByKey(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!frame || !frame->m_hAccelTable)
        return false;
    // Called without a buffer, CopyAcceleratorTable returns the number of entries, which sizes the
    // vector for the second call.
    std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(frame->m_hAccelTable, nullptr, 0)));
    if (entries.empty())
        return false;
    CopyAcceleratorTable(frame->m_hAccelTable, entries.data(), int(entries.size()));
    for (const ACCEL& entry : entries) {
        // Entries without FVIRTKEY hold a character code instead of a virtual key, so Hand::Key
        // could not press them as they stand.
        if (entry.cmd != id || !(entry.fVirt & FVIRTKEY))
            continue;
        const UINT modifiers =
            (entry.fVirt & FCONTROL ? MK_CONTROL : 0) | (entry.fVirt & FSHIFT ? MK_SHIFT : 0) | (entry.fVirt & FALT ? kAlt : 0);
        QWidget* focus = QApplication::focusWidget();
        QWidget* frameWidget = WidgetOfWindow(frame);
        // A key goes to the window with the focus. With the focus in a dialog it would land there
        // and not reach the frame's accelerators, so this is reported. The true that follows keeps
        // Command from adding a second failure for the same command.
        if (!focus || !frameWidget || focus->window() != frameWidget->window()) {
            Fail("command " + std::to_string(id) + " has only its key, and the keyboard focus is not in the main window (it is in " +
                 Hand::Describe(focus) + ")");
            return true;
        }
        Hand::Key(entry.key, modifiers);
        Settle();
        return true;
    }
    return false;
}

namespace {

// Every window below root (depth first), the hidden ones too.
void Descendants(CWnd* root, std::vector<CWnd*>& out) {
    // A parent comes before its children, and root itself is not in the list. Callers that want to
    // click must test visibility themselves.
    if (!root || !root->GetSafeHwnd())
        return;
    for (CWnd* child = root->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        out.push_back(child);
        Descendants(child, out);
    }
}

// The positions of the items that lead to the command in a menu, the outermost first.
bool MenuPath(HMENU menu, UINT id, std::vector<int>& path) {
    // Searches depth first and leaves the path as it found it when the command is not there. If
    // the command is the second item of a submenu that hangs on the fourth item of the first menu,
    // the path is {0, 3, 1}. Positions count separators too. An item that opens a submenu is never
    // matched by its own id.
    CMenu* m = CMenu::FromHandle(menu);
    if (!m)
        return false;
    for (int i = 0; i < m->GetMenuItemCount(); ++i) {
        path.push_back(i);
        if (CMenu* sub = m->GetSubMenu(i)) {
            if (MenuPath(sub->GetSafeHmenu(), id, path))
                return true;
        } else if (m->GetMenuItemID(i) == id) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

} // namespace

bool ProgramSession::ClickScreenPoint(CWnd* window, CPoint point) {
    QPoint at;
    // ScreenPoint has reported the reason already, so callers must not report false again.
    if (!ScreenPoint(window, point, at))
        return false;
    Hand::MoveTo(at);
    Settle();
    Hand::Click(at);
    Settle();
    return true;
}

// Goes down one menu per round. The menu on the screen and its source are kept in step: the
// position found in the source picks the action in the QMenu, so both must list their items in the
// same order. The source is searched afresh each round, and only the first number of the path is
// used.
bool ProgramSession::ChooseInMenu(QMenu* menu, HMENU source, UINT id, const std::string& what) {
    for (int level = 0; level < 8; ++level) {
        if (!Check(menu != nullptr && menu->isVisible(), "the menu with " + what + " did not open"))
            return false;
        // The menu as it opened: its owner brings the items up to date first (recent files, checks).
        std::vector<int> path;
        if (!Check(MenuPath(source, id, path) && !path.empty(), "the menu does not hold " + what)) {
            Hand::Key(VK_ESCAPE);
            return false;
        }
        const QList<QAction*> actions = menu->actions();
        // Guards the index below: the menu on the screen may hold fewer items than its source.
        if (!Check(path.front() < actions.size(), "the menu does not show " + what)) {
            Hand::Key(VK_ESCAPE);
            return false;
        }
        QAction* action = actions[path.front()];
        if (!Check(action->isEnabled(), "the menu shows " + what + " disabled")) {
            Hand::Key(VK_ESCAPE);
            return false;
        }
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
        // The item's own menu, taken before the click: a command's click closes the menus and
        // may take the item with them.
        QPointer<QMenu> next = action->menu();
        // A path longer than one means that this item only leads on. At the last level sub is
        // null, and the click just made was the command itself.
        CMenu* sub = path.size() > 1 ? CMenu::FromHandle(source)->GetSubMenu(path.front()) : nullptr;
        Hand::MoveTo(at);
        Settle();
        Hand::Click(at);
        Settle();
        if (!sub)
            return true;
        // If no submenu came with the item, next is null and the check at the top of the next
        // round reports it.
        menu = next.data();
        source = sub->GetSafeHmenu();
    }
    return false;
}

// Tries dialog bars, toolbars, single buttons on a control bar and the menu bar, in this order.
// True means that a way was found, even if the click on it failed and was reported; false lets
// Command go on to the key.
bool ProgramSession::CommandByBars(UINT id) {
    CFrameWnd* frame = MainFrame();
    std::vector<CWnd*> windows;
    Descendants(frame, windows);
    // A button of a dialog bar (the print preview's row of buttons) that bears the command.
    for (CWnd* window : windows) {
        auto* bar = dynamic_cast<CDialogBar*>(window);
        CWnd* button = bar && bar->IsWindowVisible() ? bar->GetDlgItem(int(id)) : nullptr;
        if (!button || !button->IsWindowVisible() || !button->IsWindowEnabled())
            continue;
        ClickShown(*button, Button::Left);
        return true;
    }
    // A toolbar button that shows the command.
    for (CWnd* window : windows) {
        // In MFC a menu bar is a kind of toolbar, so without this test it would be taken for one.
        // The last loop handles it by opening its menus.
        if (!window->IsWindowVisible() || dynamic_cast<CMFCMenuBar*>(window))
            continue;
        CRect rect;
        if (auto* bar = dynamic_cast<CMFCToolBar*>(window); bar && bar->CommandToIndex(id) >= 0)
            bar->GetItemRect(bar->CommandToIndex(id), &rect);
        else if (auto* classic = dynamic_cast<CToolBar*>(window); classic && classic->CommandToIndex(id) >= 0)
            classic->GetItemRect(classic->CommandToIndex(id), &rect);
        // The rectangle is still empty when the window is neither kind of toolbar or does not hold
        // the command. A button that is covered is passed over without a failure, because a later
        // bar may show the command as well.
        if (rect.IsRectEmpty() || !Hand::Shows(WidgetOfWindow(window), Hand::ToScreen(window, rect.CenterPoint()), nullptr))
            continue;
        return ClickScreenPoint(window, rect.CenterPoint());
    }
    // A button of a bar of the frame that bears the command (the print preview's bar).
    for (CWnd* window : windows) {
        if (window->GetDlgCtrlID() != int(id) || !window->IsWindowVisible() || !dynamic_cast<CButton*>(window))
            continue;
        bool onBar = false;
        // Climbs from the button to the frame and stops at the first control bar. A button that
        // happens to bear the same id in a view or a dialog is not on a bar and must not be
        // clicked.
        for (CWnd* parent = window->GetParent(); parent && parent != frame && !onBar; parent = parent->GetParent())
            onBar = dynamic_cast<CControlBar*>(parent) != nullptr;
        // ClickShown reports its own failure, so the result is true either way and no second way
        // is tried.
        if (onBar && window->IsWindowEnabled())
            return ClickShown(*window, Button::Left) || true;
    }
    // The menu bar: the item whose menu holds it, then the menus down to it.
    for (CWnd* window : windows) {
        auto* bar = dynamic_cast<CMFCMenuBar*>(window);
        if (!bar || !bar->IsWindowVisible())
            continue;
        std::vector<int> path;
        if (!MenuPath(bar->GetHMenu(), id, path) || path.empty())
            continue;
        CRect item;
        bar->GetItemRect(path.front(), &item);
        // The failed click has been reported; true ends the search.
        if (!ClickScreenPoint(bar, item.CenterPoint()))
            return true;
        // A path of a single number means that the command lies on the menu bar itself, with no
        // menu below it, and the check that follows reports that.
        CMenu* popup = CMenu::FromHandle(bar->GetHMenu())->GetSubMenu(path.front());
        if (Check(popup != nullptr, "the menu bar's item holds no menu"))
            ChooseInMenu(bar->GetDroppedDownMenu(), popup->GetSafeHmenu(), id, "command " + std::to_string(id));
        return true;
    }
    return false;
}

bool ProgramSession::CommandByStatusBar(UINT id) {
    std::vector<CWnd*> windows;
    Descendants(MainFrame(), windows);
    // A button of the status bar (the ribbon's own kind of bar) that shows the command.
    for (CWnd* window : windows) {
        auto* bar = dynamic_cast<CMFCRibbonStatusBar*>(window);
        if (!bar || !bar->IsWindowVisible())
            continue;
        // The status bar is asked for one element by id, and WhereShown gets the same bar, so its
        // hit test runs against the window that draws the element. An element not on the screen is
        // passed over; a disabled one is reported and ends the search.
        CMFCRibbonBaseElement* element = bar->FindElement(id);
        if (!element || !WhereShown(*bar, *element, nullptr))
            continue;
        if (element->IsDisabled()) {
            Fail("the status bar shows command " + std::to_string(id) + " disabled");
            return true;
        }
        ClickElement(*element, false);
        return true;
    }
    return false;
}

// Tells whether the program holds a way to the command at all, without a click and without regard
// to what is shown or enabled now. True is therefore no promise that Command succeeds: a hidden
// toolbar or a greyed item counts here, though a hidden ribbon category does not.
bool ProgramSession::Offers(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!frame)
        return false;
    if (CMFCRibbonBar* bar = RibbonOf(frame)) {
        Place place;
        if (FindPlace(*bar, [id](CMFCRibbonBaseElement& e) { return e.GetID() == id; }, place))
            return true;
        CMFCRibbonQuickAccessToolBar& qat = bar->GetQuickAccessToolbar();
        for (int i = 0; i < qat.GetCommandCount(); ++i)
            if (qat.GetCommand(i) && qat.GetCommand(i)->GetID() == id)
                return true;
    }
    std::vector<CWnd*> windows;
    Descendants(frame, windows);
    for (CWnd* window : windows) {
        if (auto* status = dynamic_cast<CMFCRibbonStatusBar*>(window); status && status->FindElement(id)) {
            return true;
        } else if (auto* menu = dynamic_cast<CMFCMenuBar*>(window)) {
            // The menu bar is tested before the toolbars because it would pass for a CMFCToolBar
            // too, and the answer would then come from its buttons instead of the menus beneath
            // them.
            std::vector<int> path;
            if (MenuPath(menu->GetHMenu(), id, path))
                return true;
        } else if (auto* bar = dynamic_cast<CMFCToolBar*>(window); bar && bar->CommandToIndex(id) >= 0) {
            return true;
        } else if (auto* classic = dynamic_cast<CToolBar*>(window); classic && classic->CommandToIndex(id) >= 0) {
            return true;
        } else if (auto* dialogBar = dynamic_cast<CDialogBar*>(window); dialogBar && dialogBar->GetDlgItem(int(id))) {
            return true;
        }
    }
    if (frame->m_hAccelTable) {
        std::vector<ACCEL> entries(size_t(CopyAcceleratorTable(frame->m_hAccelTable, nullptr, 0)));
        if (!entries.empty())
            CopyAcceleratorTable(frame->m_hAccelTable, entries.data(), int(entries.size()));
        for (const ACCEL& entry : entries)
            if (entry.cmd == id)
                return true;
    }
    return false;
}

// Reports a failure and clicks nothing when the command is disabled. Otherwise the ways are tried
// in a fixed order: ribbon, status bar, other bars, key. The first one that answers ends the
// search.
void ProgramSession::Command(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!Check(frame != nullptr, "there is no main window to give command " + std::to_string(id) + " to"))
        return;
    if (!Check(IsCommandEnabled(id), "command " + std::to_string(id) + " is disabled"))
        return;
    // Gallery icons and tabs that answer to the same id are left out: a click on them would choose
    // an item or switch the tab. ChooseGalleryItem is the way to a single icon.
    const Match match = [id](CMFCRibbonBaseElement& e) {
        return e.GetID() == id && !dynamic_cast<CMFCRibbonGalleryIcon*>(&e) && !dynamic_cast<CMFCRibbonTab*>(&e);
    };
    // The recent designs are filled in when the application menu opens.
    const bool recent = id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16;
    if (recent) {
        if (CMFCRibbonBar* bar = RibbonOf(frame))
            if (CMFCRibbonApplicationButton* button = bar->GetApplicationButton())
                if (!bar->GetActivePopup() && WhereShown(*bar, *button, nullptr))
                    ClickElement(*button, false);
    }
    if (CMFCRibbonBaseElement* element = BringElementOnScreen(match)) {
        // Asked again on the element itself: what the ribbon displays can differ from what the
        // frame answered above, and a person could not click a greyed element.
        if (element->IsDisabled()) {
            Fail("the ribbon shows command " + std::to_string(id) + " (\"" + Strip(element->GetText()) + "\") disabled");
            CloseRibbonMenus();
            return;
        }
        ClickElement(*element, false);
        return;
    }
    // Menus opened during the search would cover the bars and take the key, so they are closed
    // before the other ways are tried.
    CloseRibbonMenus();
    if (CommandByStatusBar(id) || CommandByBars(id) || CommandByKey(id))
        return;
    Fail("command " + std::to_string(id) +
         " has no user path: no ribbon or status bar element, toolbar button or menu item that the screen shows gives "
         "it, and no key");
}

// Compares with the stripped label, exactly and with case: "Save &As" is found as "Save As". The
// first match in FindPlace's order wins, then the quick-access toolbar is searched. Zero means
// none, and for that reason elements with id 0 are never matched.
UINT ProgramSession::RibbonCommandId(const std::string& label) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    if (!ribbon)
        return 0;
    Place place;
    const Match match = [&label](CMFCRibbonBaseElement& e) { return e.GetID() != 0 && Strip(e.GetText()) == label; };
    if (FindPlace(*ribbon, match, place))
        return place.element->GetID();
    CMFCRibbonQuickAccessToolBar& qat = ribbon->GetQuickAccessToolbar();
    for (int i = 0; i < qat.GetCommandCount(); ++i)
        if (CMFCRibbonBaseElement* e = qat.GetCommand(i); e && match(*e))
            return e->GetID();
    return 0;
}

void ProgramSession::RibbonCommand(const std::string& label) {
    const UINT id = RibbonCommandId(label);
    // Only the id is carried on, so the click may land on another element that bears the same
    // command.
    if (Check(id != 0, "the ribbon has no command \"" + label + "\""))
        Command(id);
}

void ProgramSession::ChooseGalleryItem(UINT galleryId, int index) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    if (!Check(ribbon != nullptr, "the program shows no ribbon"))
        return;
    if (!Check(IsCommandEnabled(galleryId), "gallery " + std::to_string(galleryId) + " is disabled"))
        return;
    // The class is tested along with the id because the icons of a gallery may answer to the
    // gallery's id as well.
    const Match isGallery = [galleryId](CMFCRibbonBaseElement& e) {
        return e.GetID() == galleryId && dynamic_cast<CMFCRibbonGallery*>(&e) != nullptr;
    };
    CMFCRibbonBaseElement* shown = BringElementOnScreen(isGallery);
    auto* gallery = dynamic_cast<CMFCRibbonGallery*>(shown);
    if (!Check(gallery != nullptr, "the ribbon shows no gallery " + std::to_string(galleryId)))
        return;
    // Checked before the grid is opened, so a wrong index leaves no menu standing.
    if (!Check(index >= 0 && index < gallery->GetCount(),
               "gallery " + std::to_string(galleryId) + " has no item " + std::to_string(index))) {
        return;
    }
    // The gallery drops its grid down; the item is clicked there.
    ClickElement(*gallery, true);
    CMFCRibbonPanelMenuBar* popup = ribbon->GetActivePopup();
    CMFCRibbonBaseElement* item = nullptr;
    // Icons are found by their own index and not by their place in the pop-up, which can hold
    // other elements between them or after them.
    if (popup)
        for (int i = 0; i < popup->GetElementCount() && !item; ++i)
            if (auto* icon = dynamic_cast<CMFCRibbonGalleryIcon*>(popup->GetElement(i)); icon && icon->GetIndex() == index)
                item = icon;
    // The grid is not scrolled here. An item that is in the pop-up but out of sight is reported,
    // and the menu is closed again.
    if (!Check(item != nullptr && WhereShown(*ribbon, *item, nullptr),
               "the grid of gallery " + std::to_string(galleryId) + " does not show item " + std::to_string(index))) {
        CloseRibbonMenus();
        return;
    }
    ClickElement(*item, false);
}

void ProgramSession::ChooseComboItem(UINT comboId, const std::string& item) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    if (!Check(ribbon != nullptr, "the program shows no ribbon"))
        return;
    const Match isCombo = [comboId](CMFCRibbonBaseElement& e) {
        return e.GetID() == comboId && dynamic_cast<CMFCRibbonComboBox*>(&e) != nullptr;
    };
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(BringElementOnScreen(isCombo));
    if (!Check(combo != nullptr, "the ribbon shows no combo box " + std::to_string(comboId)))
        return;
    if (!Check(!combo->IsDisabled() && IsCommandEnabled(comboId), "combo box " + std::to_string(comboId) + " is disabled"))
        return;
    int index = -1;
    // The first item with this label is taken if several read the same. Labels are stripped, so
    // the item is given without key marks or outer blanks.
    for (int i = 0; i < int(combo->GetCount()) && index < 0; ++i)
        if (Strip(combo->GetItem(i)) == item)
            index = i;
    if (!Check(index >= 0, "combo box " + std::to_string(comboId) + " has no item \"" + item + "\""))
        return;
    // The list drops down from the box's arrow.
    const CRect arrow = combo->GetDropDownRect();
    // Without an arrow rectangle the middle of the whole box is clicked instead.
    const QPoint at = Hand::ToScreen(combo->GetParentWnd(), (arrow.IsRectEmpty() ? combo->GetRect() : arrow).CenterPoint());
    Hand::Click(at);
    Settle();
    CMFCRibbonPanelMenuBar* list = ribbon->GetActivePopup();
    if (!Check(list != nullptr && list->GetKind() == CMFCRibbonPanelMenuBar::Kind::DropList,
               "combo box " + std::to_string(comboId) + " did not drop its list down"))
        return;
    CRect client;
    list->GetClientRect(&client);
    // A row below the list's end is brought up with the wheel.
    for (int turn = 0; turn < 200; ++turn) {
        // The row's rectangle is read anew each turn, since each notch moves it. In a client area
        // 100 high, a row from 140 to 160 gets the wheel turned down until its bottom is at 100 or
        // less; a row with a negative top gets it turned up. One notch is 120, as in Windows
        // messages.
        const CRect row = list->GetDropListRowRect(index);
        if (row.top >= client.top && row.bottom <= client.bottom)
            break;
        Hand::Wheel(Hand::ToScreen(list, client.CenterPoint()), row.top < client.top ? 120 : -120);
        Settle();
        // A list that closed under the wheel must not be asked for its rows again, so the pointer
        // is compared before the next turn uses it.
        if (ribbon->GetActivePopup() != list)
            break;
    }
    if (!Check(ribbon->GetActivePopup() == list, "the list of combo box " + std::to_string(comboId) + " closed"))
        return;
    const CRect row = list->GetDropListRowRect(index);
    // The loop can also end by its limit of turns, so the row is tested once more; a click outside
    // the client area would hit something else.
    if (!Check(row.top >= client.top && row.bottom <= client.bottom,
               "the list of combo box " + std::to_string(comboId) + " does not show \"" + item + "\"")) {
        CloseRibbonMenus();
        return;
    }
    Hand::Click(Hand::ToScreen(list, row.CenterPoint()));
    Settle();
}

// Makes one click on the channel to come near the position, then steps with the buttons where the
// slider has them. The result is checked against the wanted position, so a slider without buttons
// must be hit exactly by the first click.
void ProgramSession::MoveRibbonSlider(UINT sliderId, int position) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    if (!Check(ribbon != nullptr, "the program shows no ribbon"))
        return;
    const std::string name = "slider " + std::to_string(sliderId);
    const Match isSlider = [sliderId](CMFCRibbonBaseElement& e) {
        return e.GetID() == sliderId && dynamic_cast<CMFCRibbonSlider*>(&e) != nullptr;
    };
    auto* slider = dynamic_cast<CMFCRibbonSlider*>(BringElementOnScreen(isSlider));
    if (!Check(slider != nullptr, "the ribbon shows no " + name))
        return;
    if (!Check(!slider->IsDisabled() && IsCommandEnabled(sliderId), name + " is disabled"))
        return;
    // A slider that stands at the position already is left as it is.
    if (slider->GetPos() == position)
        return;
    CWnd* window = slider->GetParentWnd();
    // Tests the point before each click, because a tip or a window may have come over the slider
    // since the last one. After false the failure is reported and the caller only has to stop.
    const auto click = [&](const CRect& part) {
        const QPoint at = Hand::ToScreen(window, part.CenterPoint());
        std::string inTheWay;
        if (!Hand::Shows(WidgetOfWindow(window), at, &inTheWay)) {
            Fail(name + " is covered by " + inTheWay);
            return false;
        }
        Hand::MoveTo(at);
        Settle();
        Hand::Click(at);
        Settle();
        return true;
    };
    // A click on the channel where the thumb's middle stands at the position ...
    const int low = slider->GetRangeMin(), range = slider->GetRangeMax() - low;
    const CRect channel = slider->GetChannelRect();
    const int thumb = slider->GetThumbRect().Width();
    // The thumb's middle can travel the channel's width less one thumb. With a range of 0 to 200,
    // a channel 110 wide and a thumb of 10, position 50 gives 50 * 100 / 200 = 25, so the click
    // falls 5 + 25 = 30 pixels from the left end. Clamping keeps the click on the channel, and an
    // empty range avoids a division by zero.
    const int along =
        range > 0 ? (std::clamp(position, low, low + range) - low) * (channel.Width() - thumb) / range : 0;
    const int x = channel.left + thumb / 2 + along;
    // A strip one pixel wide, whose centre is x itself.
    if (!click(CRect(x, channel.top, x + 1, channel.bottom)))
        return;
    // ... and the step buttons for what the click missed by, a click a step.
    for (int step = 0; slider->HasZoomButtons() && slider->GetPos() != position && step <= range; ++step) {
        const int before = slider->GetPos();
        if (!click(position > before ? slider->GetZoomInRect() : slider->GetZoomOutRect()) ||
            slider->GetPos() == before)
            break;
    }
    // A position outside the range was clamped for the click and is reported here.
    Check(slider->GetPos() == position,
          name + " stands at " + std::to_string(slider->GetPos()) + ", not " + std::to_string(position));
}

// Reads the selection from the ribbon's structure, with no tab opened and no click. An empty
// string stands for no such combo box as well as for no selection.
std::string ProgramSession::ComboText(UINT comboId) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    auto* combo = ribbon ? dynamic_cast<CMFCRibbonComboBox*>(ribbon->FindByID(comboId, FALSE)) : nullptr;
    if (!combo || combo->GetCurSel() < 0)
        return std::string();
    return Strip(combo->GetItem(combo->GetCurSel()));
}

// ---- the mouse and the keys

bool ProgramSession::ScreenPoint(CWnd* window, CPoint point, QPoint& screen) {
    // Every click in client coordinates passes through here. It turns the point into a screen
    // position and makes sure that the window is what a person sees there. On false the failure is
    // already reported, naming what covers the point, and the caller must not use the position.
    QWidget* widget = WidgetOfWindow(window);
    if (!Check(widget != nullptr && widget->isVisible(), "the window to click is not on the screen"))
        return false;
    screen = Hand::ToScreen(window, point);
    std::string inTheWay;
    if (!Hand::Shows(widget, screen, &inTheWay)) {
        Fail("the point (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") of " + Hand::Describe(widget) +
             " shows " + inTheWay + " instead");
        return false;
    }
    return true;
}

// Leaves the button down. A Release has to follow, and Move calls in between act as a drag.
void ProgramSession::Press(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint at;
    if (!ScreenPoint(window, point, at))
        return;
    Hand::Press(at, button, keys);
    Settle();
}

void ProgramSession::Release(CWnd* window, CPoint point, Button button, UINT keys) {
    // The mouse that holds a button may be anywhere: over another window, or off the window.
    Hand::Release(Hand::ToScreen(window, point), button, keys);
    Settle();
}

void ProgramSession::Click(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint at;
    if (!ScreenPoint(window, point, at))
        return;
    // The modifier keys go with the move too, so the window sees them held before the button goes
    // down.
    Hand::MoveTo(at, keys);
    Settle();
    Hand::Click(at, button, keys);
    Settle();
}

void ProgramSession::DoubleClick(CWnd* window, CPoint point, Button button, UINT keys) {
    QPoint at;
    if (!ScreenPoint(window, point, at))
        return;
    Hand::MoveTo(at, keys);
    Settle();
    Hand::DoubleClick(at, button, keys);
    Settle();
}

void ProgramSession::Move(CWnd* window, CPoint point, UINT buttons) {
    // Held buttons carry the mouse beyond the window; without them the point must show it.
    (void)buttons;
    QPoint at = Hand::ToScreen(window, point);
    // The order matters: while a button is held, ScreenPoint is not called at all, since it would
    // report a failure as soon as the drag left the window. The point computed above is then used
    // as it is.
    if (!Hand::HeldButtons() && !ScreenPoint(window, point, at))
        return;
    // Only the modifier keys are passed on. The buttons held are what earlier presses left down,
    // and Hand knows them itself.
    Hand::MoveTo(at, buttons & (MK_SHIFT | MK_CONTROL | kAlt));
    Settle();
}

void ProgramSession::Wheel(CWnd* window, CPoint point, int delta, UINT keys) {
    QPoint at;
    if (!ScreenPoint(window, point, at))
        return;
    Hand::Wheel(at, delta, keys);
    Settle();
}

namespace {
constexpr std::chrono::milliseconds kDragAtLeast(120);
}

// Moves in equal steps from one point to the other with the button down. Only the starting point
// must show the window; the rest of the way may lead over other windows or off this one.
void ProgramSession::Drag(CWnd* window, CPoint from, CPoint to, int steps, Button button, UINT keys) {
    QPoint start;
    if (!ScreenPoint(window, from, start))
        return;
    Hand::MoveTo(start, keys);
    Settle();
    Hand::Press(start, button, keys);
    // Taken before the program handles the press, so the time spent on that counts towards the
    // drag's least length.
    const auto pressed = std::chrono::steady_clock::now();
    Settle();
    // Zero or negative steps become one, which also keeps the division below valid.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // A hand's drag lasts longer than the tools' drag gates (the pick tool takes a press and
        // move as a drag only after 80 ms): the last step waits for that much of a drag at least.
        if (i == steps) {
            const auto heldFor = std::chrono::steady_clock::now() - pressed;
            if (heldFor < kDragAtLeast)
                std::this_thread::sleep_for(kDragAtLeast - heldFor);
        }
        // Multiplied before it is divided, so rounding does not add up: from 10 to 50 in 4 steps
        // the points are 20, 30, 40 and 50, and the last one is exactly the end.
        const CPoint p(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        Hand::MoveTo(Hand::ToScreen(window, p), keys);
        ProcessEvents();
    }
    Hand::Release(Hand::ToScreen(window, to), button, keys);
    Settle();
}

// Waits for the focus and never sets it on the widget itself: a person has to click there first.
// Keys sent without this test would reach whatever window has the focus, and the step would fail
// later with a misleading reason.
bool ProgramSession::FocusIsIn(CWnd* window) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = WidgetOfWindow(window);
    if (!widget)
        return Check(false, "the window for the key is gone");
    // A child widget with the focus counts for its parent, as the edit field inside a combo box
    // does. The widget is read anew on each call because the focus may change during the wait.
    const auto focused = [widget] {
        QWidget* now = QApplication::focusWidget();
        if (now && (now == widget || widget->isAncestorOf(now)))
            return true;
        // A window without a focus of its own inside a top-level window that has it (the frame).
        return !now && widget->isWindow() && Hand::FocusWindow() == widget->windowHandle();
    };
    if (focused())
        return true;
    // A real window system tells of a focus change a moment after the click that made it; with
    // no window focused, the desktop gives the focus to the window on top (the hand's keys find
    // it so, too).
    if (!QApplication::focusWidget() && !QGuiApplication::focusWindow())
        Hand::FocusWindow();
    if (UiTest::WaitFor(focused, 2000))
        return true;
    // Read again after the wait, so that the message names the window that has the focus now.
    focus = QApplication::focusWidget();
    Fail("the keys are meant for " + Hand::Describe(widget) + ", but the keyboard focus is in " + Hand::Describe(focus));
    return false;
}

void ProgramSession::Key(CWnd* window, UINT virtualKey, UINT modifiers) {
    // A null window means whichever one has the focus, and no test is made.
    if (window && !FocusIsIn(window))
        return;
    KeyToFocus(virtualKey, modifiers);
}

void ProgramSession::Type(CWnd* window, const char* text) {
    if (window && !FocusIsIn(window))
        return;
    TypeToFocus(text);
}

void ProgramSession::KeyToFocus(UINT virtualKey, UINT modifiers) {
    // Hand::Key tells by its result whether a window was there to take the key; the failure is
    // reported here because the hand does not do so.
    Check(Hand::Key(virtualKey, modifiers), "no window of the program has the keyboard focus");
    Settle();
}

void ProgramSession::KeyHeld(UINT virtualKey, int repeats, UINT modifiers) {
    Check(Hand::KeyHeld(virtualKey, repeats, modifiers), "no window of the program has the keyboard focus");
    Settle();
}

void ProgramSession::TypeToFocus(const char* text) {
    Check(Hand::Type(text), "no window of the program has the keyboard focus");
    Settle();
}

// ---- controls

CWnd* ProgramSession::ShownControl(CWnd& window, int controlId) {
    CWnd* control = window.GetDlgItem(controlId);
    if (!Check(control != nullptr, "the window has no control " + std::to_string(controlId)))
        return nullptr;
    if (!Check(control->IsWindowVisible() != FALSE, "control " + std::to_string(controlId) + " is hidden"))
        return nullptr;
    return control;
}

bool ProgramSession::ClickShown(CWnd& control, Button button) {
    QWidget* widget = WidgetOfWindow(&control);
    // The centre of the visible part, so a control that a scrolled dialog cuts off can still be
    // clicked on what remains in sight.
    const QRect part = Hand::VisiblePart(widget);
    if (!Check(!part.isEmpty(), Hand::Describe(widget) + " is not on the screen"))
        return false;
    const QPoint at = part.center();
    std::string inTheWay;
    if (!Hand::Shows(widget, at, &inTheWay)) {
        Fail(Hand::Describe(widget) + " is covered by " + inTheWay);
        return false;
    }
    Hand::MoveTo(at);
    Settle();
    Hand::Click(at, button);
    Settle();
    return true;
}

void ProgramSession::ClickControl(CWnd& window, int controlId) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    if (!Check(control->IsWindowEnabled() != FALSE, "control " + std::to_string(controlId) + " is disabled"))
        return;
    ClickShown(*control, Button::Left);
}

// The point is in the control's own coordinates, not the window's. Unlike ClickControl, this does
// not ask whether the control is enabled.
void ProgramSession::ClickControlAt(CWnd& window, int controlId, CPoint point) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    QPoint at;
    if (!ScreenPoint(control, point, at))
        return;
    Hand::MoveTo(at);
    Settle();
    Hand::Click(at);
    Settle();
}

bool ProgramSession::ClickListRow(CWnd& window, int listId, const std::string& text, bool twice) {
    auto* list = dynamic_cast<CListCtrl*>(window.GetDlgItem(listId));
    int row = -1;
    // Compares the first column exactly and takes the first of several equal rows. A missing list
    // leaves the row at -1 and is reported with the same message as a missing text.
    for (int i = 0; list && i < list->GetItemCount() && row < 0; ++i)
        if (std::string(list->GetItemText(i, 0).GetString()) == text)
            row = i;
    if (!Check(row >= 0, "no row of list " + std::to_string(listId) + " reads \"" + text + "\""))
        return false;
    CRect label;
    // The label's rectangle, because the row as a whole can be wider than its text. A row scrolled
    // out of sight is not brought up; the click's own test reports it. True means that the row was
    // found.
    list->GetItemRect(row, &label, LVIR_LABEL);
    if (twice)
        DoubleClick(list, label.CenterPoint());
    else
        Click(list, label.CenterPoint());
    return true;
}

void ProgramSession::TypeIntoControl(CWnd& window, int controlId, const char* text) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    if (!Check(control->IsWindowEnabled() != FALSE, "control " + std::to_string(controlId) + " is disabled"))
        return;
    // The click gives the control the focus that the keys below depend on.
    if (!ClickShown(*control, Button::Left))
        return;
    // All of the text selected with the keys, then typed over.
    if (control->GetStyle() & ES_MULTILINE) {
        // In a field of several lines, Home and End reach only the ends of the current line, so
        // all is selected with Ctrl+A.
        Hand::Key('A', MK_CONTROL);
    } else {
        // The click put the caret somewhere in the text. End takes it to the end, and Home with
        // Shift selects back to the start.
        Hand::Key(VK_END);
        Hand::Key(VK_HOME, MK_SHIFT);
    }
    Settle();
    // Typing nothing would leave the selected text standing, so an empty text deletes it. Null is
    // treated as empty.
    if (!text || !*text)
        Hand::Key(VK_DELETE);
    else
        Hand::Type(text);
    Settle();
}

namespace {

// The control's widget is either the combo box itself or a wrapper around one. Null means neither,
// or no widget at all.
QComboBox* ComboOf(CWnd* control) {
    QWidget* widget = WidgetOfWindow(control);
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo ? combo : widget ? widget->findChild<QComboBox*>() : nullptr;
}

} // namespace

void ProgramSession::ChooseControlItem(CWnd& window, int controlId, const std::string& item) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    QComboBox* combo = ComboOf(control);
    if (!Check(combo != nullptr,
               "control " + std::to_string(controlId) + " is not a box with a list to choose from"))
        return;
    // findText compares whole texts with case and gives -1 for none. The index then goes to the
    // other overload, which does the clicking and the remaining checks.
    const int index = combo->findText(QString::fromStdString(item));
    if (!Check(index >= 0, "combo box " + std::to_string(controlId) + " has no item \"" + item + "\""))
        return;
    ChooseControlItem(window, controlId, index);
}

void ProgramSession::ChooseControlItem(CWnd& window, int controlId, int index) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    if (!Check(control->IsWindowEnabled() != FALSE, "control " + std::to_string(controlId) + " is disabled"))
        return;
    QComboBox* combo = ComboOf(control);
    if (!Check(combo != nullptr,
               "control " + std::to_string(controlId) + " is not a box with a list to choose from"))
        return;
    if (!Check(index >= 0 && index < combo->count(),
               "combo box " + std::to_string(controlId) + " has no item " + std::to_string(index)))
        return;
    // The list drops down from the box; the item is clicked in it.
    if (!ClickShown(*control, Button::Left))
        return;
    QListView* list = nullptr;
    WaitFor(
        [&] {
            // The view is asked for again in each round of the wait, and the list stays null if it
            // is not a QListView.
            list = qobject_cast<QListView*>(combo->view());
            return list && list->isVisible();
        },
        1000);
    if (!Check(list && list->isVisible(),
               "combo box " + std::to_string(controlId) + " did not drop its list down"))
        return;
    QElapsedTimer shown;
    shown.start();
    // Built with the box's own column and root, because its model may be a table or a tree of
    // which the box shows just one part.
    const QModelIndex at = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
    // Scrolling comes first: visualRect gives the row's place in the viewport as it is scrolled
    // now, and a row outside it could not be clicked.
    list->scrollTo(at);
    Settle();
    const QRect row = list->visualRect(at);
    const QPoint point = list->viewport()->mapToGlobal(row.center());
    Hand::MoveTo(point);
    Settle();
    // A hand reaches the item later than the double-click time after the list dropped down: a
    // release sooner, over the item the list opened at, is taken as the end of the press that
    // opened it.
    const qint64 pace = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20;
    // With a double-click time of 400 ms the pace is 420; if 150 ms have passed since the list
    // showed, 270 more are waited.
    if (shown.elapsed() < pace)
        Wait(int(pace - shown.elapsed()));
    Hand::Click(point);
    Settle();
}

void ProgramSession::MoveSlider(CWnd& window, int controlId, int position) {
    CWnd* control = ShownControl(window, controlId);
    if (!control)
        return;
    QWidget* widget = WidgetOfWindow(control);
    auto* slider = qobject_cast<QAbstractSlider*>(widget);
    if (!slider)
        slider = widget ? widget->findChild<QAbstractSlider*>() : nullptr;
    if (!Check(slider != nullptr, "control " + std::to_string(controlId) + " is not a slider"))
        return;
    // The thumb is taken with a click on it, then moved with the keys a step at a time; where
    // the keys do not move it, it is dragged.
    QStyleOptionSlider option;
    // QAbstractSlider offers no public way to fill a style option, so its state is copied field by
    // field. The style needs it to tell where the thumb is drawn.
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.upsideDown = slider->invertedAppearance();
    const QRect thumb = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // A style that gives no thumb rectangle gets the click in the middle of the slider. This click
    // may itself move the value, so every step below reads the value anew.
    const QPoint at = slider->mapToGlobal(thumb.isEmpty() ? slider->rect().center() : thumb.center());
    Hand::MoveTo(at);
    Settle();
    Hand::Click(at);
    Settle();
    // The end of the scale is one key away.
    if (position != slider->value() && (position == slider->minimum() || position == slider->maximum())) {
        const bool toEnd = (position == slider->maximum()) != slider->invertedControls();
        Hand::Key(toEnd ? VK_END : VK_HOME);
        Settle();
    }
    // Ends when the position is reached, when a key changes nothing, or when a key steps past it.
    // With steps of 5, going from 10 to 12, the right arrow gives 15; the target is now below, so
    // the loop stops and the drag takes over.
    for (int guard = 0; slider->value() != position && guard < 10000; ++guard) {
        const int before = slider->value();
        const bool up = position > before;
        const bool horizontal = slider->orientation() == Qt::Horizontal;
        Hand::Key(horizontal ? (up ? VK_RIGHT : VK_LEFT) : (up ? VK_DOWN : VK_UP));
        Settle();
        if (slider->value() == position || slider->value() == before || (up != (position > slider->value())))
            break;
    }
    if (slider->value() != position) {
        // A slider whose window takes the arrow keys for itself: the thumb is dragged there.
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        const QRect from = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
        const bool horizontal = slider->orientation() == Qt::Horizontal;
        // The thumb's near edge can travel the groove less the thumb's own length. With a groove
        // of 200, a thumb of 10 and a scale of 0 to 100, position 50 lies 95 pixels along, and
        // adding half the thumb puts the middle at 100. A groove shorter than the thumb gives a
        // span of 0.
        const int span = horizontal ? groove.width() - from.width() : groove.height() - from.height();
        const int pixel = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), position, std::max(span, 0),
                                                          slider->invertedAppearance());
        const QPoint start = slider->mapToGlobal(from.center());
        const QPoint end = slider->mapToGlobal(horizontal ? QPoint(groove.left() + pixel + from.width() / 2, from.center().y())
                                                          : QPoint(from.center().x(), groove.top() + pixel + from.height() / 2));
        Hand::MoveTo(start);
        Hand::Press(start);
        Settle();
        // A stop halfway makes it a drag of several moves, each handled before the next, and not a
        // jump to the end.
        Hand::MoveTo((start + end) / 2);
        Settle();
        Hand::MoveTo(end);
        Settle();
        Hand::Release(end);
        Settle();
    }
    Check(slider->value() == position,
          "slider " + std::to_string(controlId) + " stands at " + std::to_string(slider->value()) + ", not " + std::to_string(position));
}

namespace {

// The window's own scroll bar, or the window itself when it is a scroll bar control.
QScrollBar* OwnScrollBar(CWnd* window, int bar) {
    QWidget* widget = window ? WidgetOfWindow(window) : nullptr;
    const Qt::Orientation orientation = bar == SB_VERT ? Qt::Vertical : Qt::Horizontal;
    // A visible scroll bar control settles the question by itself: with the wrong orientation the
    // answer is null and its children are not searched.
    if (auto* control = qobject_cast<QScrollBar*>(widget); control && control->isVisible())
        return control->orientation() == orientation ? control : nullptr;
    if (widget)
        for (QScrollBar* candidate : widget->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (candidate->isVisible() && candidate->orientation() == orientation)
                return candidate;
    return nullptr;
}

bool ShowsWhole(CWnd& control) {
    QWidget* widget = WidgetOfWindow(&control);
    if (!widget || !widget->isVisible())
        return false;
    // Equal sizes mean that no edge is cut off by a window around the control. The centre is then
    // tested against the screen, because another window may still lie over it.
    const QRect part = Hand::VisiblePart(widget);
    return part.size() == widget->size() && Hand::Shows(widget, part.center(), nullptr);
}

} // namespace

QScrollBar* ProgramSession::ShownScrollBar(CWnd* window, bool vertical) {
    QWidget* widget = WidgetOfWindow(window);
    QScrollBar* bar = nullptr;
    if (widget)
        for (QScrollBar* candidate : widget->findChildren<QScrollBar*>())
            if (candidate->isVisible() && candidate->orientation() == (vertical ? Qt::Vertical : Qt::Horizontal) &&
                candidate->window() == widget->window())
                bar = bar ? bar : candidate;
    Check(bar != nullptr,
          std::string("the window shows no ") + (vertical ? "vertical" : "horizontal") + " scroll bar");
    return bar;
}

void ProgramSession::ClickScrollArrow(CWnd* window, bool vertical, bool forward) {
    // The line codes serve both directions, since in Windows SB_LINELEFT and SB_LINERIGHT have the
    // same values as SB_LINEUP and SB_LINEDOWN.
    ClickScrollBar(window, vertical ? SB_VERT : SB_HORZ, forward ? SB_LINEDOWN : SB_LINEUP);
}

void ProgramSession::ScrollToControl(CWnd& control) {
    // Climbs to the nearest window around the control that shows a vertical scroll bar of its own.
    CWnd* host = control.GetParent();
    while (host && !OwnScrollBar(host, SB_VERT))
        host = host->GetParent();
    if (!Check(host != nullptr, "no window around the control scrolls"))
        return;
    for (int click = 0; click < 200 && !ShowsWhole(control); ++click) {
        QWidget* widget = WidgetOfWindow(&control);
        // Both tops are measured on the screen, again after every click. With the control at 80
        // and the host at 100 the control lies above the view and the click goes up; in any other
        // case it goes down.
        const int top = widget->mapToGlobal(QPoint(0, 0)).y();
        const int hostTop = WidgetOfWindow(host)->mapToGlobal(QPoint(0, 0)).y();
        QScrollBar* bar = OwnScrollBar(host, SB_VERT);
        const int before = bar->value();
        ClickScrollBar(host, SB_VERT, top < hostTop ? SB_LINEUP : SB_LINEDOWN);
        // The bar is at its end, or the click did nothing; more clicks would not help. The check
        // after the loop decides whether the control is whole on the screen.
        if (bar->value() == before)
            break;
    }
    Check(ShowsWhole(control), "scrolling does not bring the control whole on the screen");
}

void ProgramSession::ClickScrollBar(CWnd* window, int bar, UINT code, int times) {
    QScrollBar* scrollBar = OwnScrollBar(window, bar);
    if (!Check(scrollBar != nullptr, std::string("the window shows no ") + (bar == SB_VERT ? "vertical" : "horizontal") +
                                         " scroll bar"))
        return;
    // Translates the Windows scroll code into the part of the bar that a person clicks for it.
    // Codes that stand for no clickable part are reported.
    QStyle::SubControl part = QStyle::SC_ScrollBarAddLine;
    switch (code) {
    case SB_LINEUP: part = QStyle::SC_ScrollBarSubLine; break;
    case SB_LINEDOWN: part = QStyle::SC_ScrollBarAddLine; break;
    case SB_PAGEUP: part = QStyle::SC_ScrollBarSubPage; break;
    case SB_PAGEDOWN: part = QStyle::SC_ScrollBarAddPage; break;
    default: Check(false, "no part of a scroll bar scrolls by code " + std::to_string(code)); return;
    }
    for (int i = 0; i < times; ++i) {
        // The option is filled anew for every click: the page areas grow and shrink as the thumb
        // moves, so the place of the last click may now be the thumb. A page area that has
        // vanished at the end of the scale gives an empty rectangle and is reported.
        QStyleOptionSlider option;
        option.initFrom(scrollBar);
        option.orientation = scrollBar->orientation();
        option.minimum = scrollBar->minimum();
        option.maximum = scrollBar->maximum();
        option.sliderPosition = scrollBar->sliderPosition();
        option.sliderValue = scrollBar->value();
        option.pageStep = scrollBar->pageStep();
        option.singleStep = scrollBar->singleStep();
        const QRect rect = scrollBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, scrollBar);
        const QPoint at = scrollBar->mapToGlobal(rect.center());
        std::string inTheWay;
        if (!Check(!rect.isEmpty() && Hand::Shows(scrollBar, at, &inTheWay),
                   "the scroll bar's part is not on the screen" + (inTheWay.empty() ? "" : ": it shows " + inTheWay)))
            return;
        Hand::MoveTo(at);
        Settle();
        Hand::Click(at);
        Settle();
    }
}

void ProgramSession::DragScrollThumb(CWnd* window, bool vertical, int position) {
    QScrollBar* bar = ShownScrollBar(window, vertical);
    if (!bar)
        return;
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    // Same reckoning as in MoveSlider. With a groove of 300, a thumb of 60 and a scale of 0 to
    // 400, the span is 240, position 100 lies 60 pixels along, and the thumb's middle goes to 90.
    // Several positions share a pixel here, so the value reached can differ a little from the one
    // asked for and is not checked.
    const int span = vertical ? groove.height() - thumb.height() : groove.width() - thumb.width();
    const int pixel = QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, std::max(span, 0));
    const QPoint from = bar->mapToGlobal(thumb.center());
    const QPoint target = vertical ? QPoint(thumb.center().x(), groove.top() + pixel + thumb.height() / 2)
                                   : QPoint(groove.left() + pixel + thumb.width() / 2, thumb.center().y());
    const QPoint to = bar->mapToGlobal(target);
    Hand::MoveTo(from);
    Hand::Press(from);
    Settle();
    Hand::MoveTo((from + to) / 2);
    Settle();
    Hand::MoveTo(to);
    Settle();
    Hand::Release(to);
    Settle();
}

void ProgramSession::CloseBox(CWnd* window) {
    QWidget* widget = WidgetOfWindow(window);
    QWidget* top = widget ? widget->window() : nullptr;
    if (!Check(top && top->isVisible() && top->windowHandle(), "the window to close is not on the screen"))
        return;
    // The window system's close request; a window that a modal window blocks does not hear it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bool owned = false;
        // Climbs from the window through the windows that own it. The request goes ahead if the
        // modal window is this one or one of its owners, as for a message box that belongs to the
        // modal dialog. Otherwise nothing happens and no failure is reported.
        for (QWidget* w = top; w && !owned; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            owned = w == modal;
        if (!owned) {
            Settle();
            return;
        }
    }
    QCloseEvent close;
    // Sent to the QWindow and not to the widget, so it takes the path of a close request from the
    // window system. The window may be gone when this returns, so it is not touched afterwards.
    QCoreApplication::sendEvent(top->windowHandle(), &close);
    Settle();
}

void ProgramSession::ResizeByFrame(CWnd* window, CSize size) {
    QWidget* widget = WidgetOfWindow(window);
    QWidget* top = widget ? widget->window() : nullptr;
    if (!Check(top && top->isVisible() && top->windowHandle(), "the window to size is not on the screen"))
        return;
    // The window manager keeps the size within the window's limits, as it does for a drag.
    const QSize frame = top->frameGeometry().size() - top->size();
    const QSize inner = QSize(size.cx, size.cy) - frame;
    top->windowHandle()->resize(inner.expandedTo(top->minimumSize()).boundedTo(top->maximumSize()));
    Settle();
}

// ---- pop-up menus

void ProgramSession::OnNextMenu(UINT commandId) {
    OnNextMenu("command " + std::to_string(commandId));
    // Set after the call above, which clears it. The first poll comes from a timer, so it cannot
    // run between the two lines.
    m_nMenuCommand = commandId;
}

// Call this before the step that opens the menu. A pop-up menu can run an event loop of its own
// until it closes, so the caller would get no chance to choose; the timer fires inside that loop
// and makes the choice there.
void ProgramSession::OnNextMenu(const std::string& item) {
    m_nMenuCommand = 0;
    m_strMenuItem = item;
    m_bMenuPending = true;
    m_nMenuPolls = 0;
    QTimer::singleShot(20, qApp, [this] { PollMenu(); });
}

void ProgramSession::PollMenu() {
    if (!m_bMenuPending)
        return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
        // Asks every 20 ms, up to 250 times, so a menu has about five seconds to open before the
        // failure is reported.
        if (++m_nMenuPolls < 250)
            QTimer::singleShot(20, qApp, [this] { PollMenu(); });
        else {
            m_bMenuPending = false;
            Fail("no pop-up menu opened to choose \"" + m_strMenuItem + "\" from");
        }
        return;
    }
    // Cleared before the click, because the command may arm the next menu while the click is still
    // being handled, and clearing it later would lose that request.
    m_bMenuPending = false;
    for (QAction* action : menu->actions()) {
        if (m_nMenuCommand != 0) {
            // The action's data is read as the command id. An item that opens a submenu is passed
            // over, and submenus are not searched.
            if (action->data().toUInt() != m_nMenuCommand || action->menu())
                continue;
        } else {
        std::string text = action->text().toStdString();
        // The text is cut down to what OnNextMenu was given: "&Copy\tCtrl+C" becomes "Copy",
        // without the key mark and the shortcut after the tab. Blanks are kept, unlike in Strip.
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        const size_t tab = text.find('\t');
        if (tab != std::string::npos)
            text.resize(tab);
        if (text != m_strMenuItem)
            continue;
        }
        if (!action->isEnabled()) {
            Fail("the menu item \"" + m_strMenuItem + "\" is disabled");
            // The menu is closed after either failure, here and at the end, since an open pop-up
            // would hold up the step that opened it and take the next clicks.
            menu->close();
            return;
        }
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
        Hand::MoveTo(at);
        Hand::Click(at);
        // Returns at once: the click can close the menu and delete its actions, so neither may be
        // used after it.
        return;
    }
    Fail("the pop-up menu has no item \"" + m_strMenuItem + "\"");
    Hand::Key(VK_ESCAPE);
}

} // namespace UiTest
