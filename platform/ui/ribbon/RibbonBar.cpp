/*
 * Builds, lays out, paints and runs the ribbon bar of a frame window. Mouse input goes through the
 * element tracker, which finds elements with HitTest; keyboard input enters through
 * PreTranslateFrameMessage and is handled as key tips by ProcessKey. Menus are a stack of pop-ups
 * in m_popups: closing one hides it and parks it in m_closedPopups until a posted message deletes
 * it, so that an element can close its own menu while it handles a click. RecalcLayout sets the
 * rectangles that painting and hit testing rely on, and has to follow a change of the categories
 * or the minimized state.
 */
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/app/QtBridge.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/app/WinAppEx.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonEdit.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/ribbon/internal/ElementTracker.h"
#include "platform/ui/ribbon/internal/RibbonInput.h"
#include "platform/ui/ribbon/internal/RibbonState.h"
#include "platform/ui/ribbon/KeyboardManager.h"
#include "platform/ui/ribbon/internal/RibbonStrings.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"
#include "platform/ui/tooltips/TooltipManager.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cctype>

IMPLEMENT_DYNAMIC(CMFCRibbonQuickAccessToolBar, CMFCRibbonButtonsGroup)
IMPLEMENT_DYNAMIC(CMFCRibbonBar, CPane)

const UINT AFX_WM_ON_RIBBON_CUSTOMIZE = RegisterWindowMessage("AFX_WM_ON_RIBBON_CUSTOMIZE");

// The last entry is the bar's own message, posted by ClosePopup; its handler deletes the pop-ups
// closed in the meantime.
BEGIN_MESSAGE_MAP(CMFCRibbonBar, CPane)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_MESSAGE(RibbonStrings::kClosePopupsMessage, &CMFCRibbonBar::OnClosePopups)
END_MESSAGE_MAP()

namespace {

// In pixels of the parent's client width: at 299 the whole ribbon hides, at 300 it shows (see
// GetHideFlags).
constexpr int kMinRibbonWidth = 300;
// Pixels between two neighbouring tabs. RecalcTabs counts the gap when it measures a run of
// context tabs, and again when it places them.
constexpr int kTabGap = 4;
// Used both for the room reserved in the toolbar's width and for the button's rectangle at its
// right end; the two must agree.
constexpr int kCustomizeWidth = 13;

// 0 and UINT(-1) both stand for "no command".
bool RibbonHasCommand(UINT id) {
    return id != 0 && id != UINT(-1);
}

// The button at the end of the quick-access toolbar that drops its menu down.
class CMFCRibbonQuickAccessCustomizeButton : public CMFCRibbonButton {
public:
    CMFCRibbonQuickAccessCustomizeButton() { SetToolTipText(AfxLoadString(RibbonStrings::kCustomizeQuickAccess)); }
    BOOL HasMenu() const override { return TRUE; }
    // The size is the same in regular, compact and intermediate mode, so the toolbar can reserve a
    // fixed width without asking the button.
    CSize GetRegularSize(CDC*) override { return CSize(kCustomizeWidth, 20); }
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnShowPopupMenu() override {
        if (m_pRibbonBar)
            m_pRibbonBar->ShowQuickAccessMenu();
    }
    // The menu opens on the press. The release does nothing, so it can't act a second time on the
    // menu that has just opened.
    void OnLButtonDown(CPoint) override { OnShowPopupMenu(); }
    void OnLButtonUp(CPoint) override {}
    void OnDraw(CDC* dc) override {
        if (m_rect.IsRectEmpty())
            return;
        CMFCVisualManager* look = CMFCVisualManager::GetInstance();
        const UINT state = RibbonLookState(*this);
        const COLORREF text = look->OnFillRibbonButton(dc, m_rect, state);
        look->OnDrawMenuArrow(dc, m_rect, TRUE, text);
    }
    // The button stands for no command of the program, so the idle update must not look for a
    // handler and disable it.
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    // -1 tells the caller that no row was added to the list of commands.
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
};

// A row of the quick-access menu: a default command, checked while it is on the toolbar.
class CMFCRibbonQuickAccessMenuItem : public CMFCRibbonButton {
public:
    // The base gets ID 0 and the real command stays in m_command, so the row does not pass for the
    // command itself in lookups by ID that include open pop-ups, such as GetElementsByID.
    CMFCRibbonQuickAccessMenuItem(CMFCRibbonBar* bar, UINT command, const CString& label, bool on)
        : CMFCRibbonButton(0, label), m_pBar(bar), m_command(command) {
        m_bIsChecked = on;
    }
    void OnClick(CPoint) override {
        // What is needed is copied to locals before the menu closes, because closing hands this
        // item over to the list of pop-ups waiting to be deleted.
        CMFCRibbonBar* bar = m_pBar;
        const UINT command = m_command;
        bar->ClosePopupMenus();
        CList<UINT, UINT> commands;
        bar->GetQuickAccessCommands(commands);
        // Toggles the command: with 10 and 20 on the toolbar, a click on 20 leaves 10, while a
        // click on 30 gives 10, 20, 30, the new one at the end.
        if (POSITION pos = commands.Find(command))
            commands.RemoveAt(pos);
        else
            commands.AddTail(command);
        bar->SetQuickAccessCommands(commands);
        // The changed toolbar is stored right away, not when the program ends.
        bar->SaveState();
    }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}

private:
    CMFCRibbonBar* m_pBar;
    UINT m_command;
};

// A row of the quick-access menu that runs an action of the ribbon itself.
class CMFCRibbonActionMenuItem : public CMFCRibbonButton {
public:
    CMFCRibbonActionMenuItem(const CString& label, std::function<void()> action, bool checked)
        : CMFCRibbonButton(0, label), m_action(std::move(action)) {
        m_bIsChecked = checked;
    }
    void OnClick(CPoint) override {
        // A copy on the stack, so the action does not depend on this item still being there when
        // it runs.
        std::function<void()> action = m_action;
        // An item without a bar has no menu to close through it and no window to queue on, so the
        // action runs directly.
        if (!m_pRibbonBar) {
            action();
            return;
        }
        // As a command: the menu closes first and the action comes once the click is over, so
        // that what it does (a modal sheet, whose loop lets the closed menu go) never pulls this
        // item and its menu away from under the mouse handling.
        m_pRibbonBar->ClosePopupMenus();
        // The bar's widget is the context of the queued call: Qt drops the call if the widget is
        // destroyed first, so an action that captured the bar's pointer does not run after the
        // widget has gone.
        if (QWidget* bar = WidgetOfWindow(m_pRibbonBar))
            QMetaObject::invokeMethod(bar, std::move(action), Qt::QueuedConnection);
    }
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}

private:
    std::function<void()> m_action;
};

// Key tips are compared without regard to case by lowering the stored keys; the typed characters
// arrive in lower case already from PreTranslateFrameMessage.
CString LowerKeys(const CString& keys) {
    CString lower = keys;
    lower.MakeLower();
    return lower;
}

} // namespace

// ---- CMFCRibbonQuickAccessToolBar ----

CMFCRibbonQuickAccessToolBar::CMFCRibbonQuickAccessToolBar()
    : m_pCustomize(std::make_unique<CMFCRibbonQuickAccessCustomizeButton>()) {}

CMFCRibbonQuickAccessToolBar::~CMFCRibbonQuickAccessToolBar() = default;

int CMFCRibbonQuickAccessToolBar::GetCommandCount() const {
    return GetCount();
}

CMFCRibbonBaseElement* CMFCRibbonQuickAccessToolBar::GetCommand(int index) const {
    return GetButton(index);
}

// Replaces what the list held. The customise button is a separate member and not one of the
// group's buttons, so it does not get into the list that SaveState stores.
void CMFCRibbonQuickAccessToolBar::GetCommands(CList<UINT, UINT>& ids) const {
    ids.RemoveAll();
    for (int i = 0; i < GetCount(); ++i)
        ids.AddTail(GetButton(i)->GetID());
}

// The group's version does not know the customise button, which needs the bar to open its menu.
void CMFCRibbonQuickAccessToolBar::SetParentRibbonBar(CMFCRibbonBar* bar) {
    CMFCRibbonButtonsGroup::SetParentRibbonBar(bar);
    m_pCustomize->SetParentRibbonBar(bar);
}

// Adds the customise button and a gap of 2 to the width of the commands: 60 pixels of buttons give
// 60 + 13 + 2 = 75.
CSize CMFCRibbonQuickAccessToolBar::GetRegularSize(CDC* dc) {
    CSize size = CMFCRibbonButtonsGroup::GetRegularSize(dc);
    size.cx += kCustomizeWidth + 2;
    return size;
}

// The customise button takes the last 13 pixels: a toolbar from 50 to 125 puts it at 112 to 125.
// An empty rectangle empties the button's too, so that it is neither drawn nor hit while the
// ribbon is hidden.
void CMFCRibbonQuickAccessToolBar::SetRect(const CRect& rect) {
    CMFCRibbonBaseElement::SetRect(rect);
    if (rect.IsRectEmpty())
        m_pCustomize->SetRect(CRect());
    else
        m_pCustomize->SetRect(CRect(rect.right - kCustomizeWidth, rect.top, rect.right, rect.bottom));
}

void CMFCRibbonQuickAccessToolBar::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager::GetInstance()->OnFillRibbonQuickAccessToolBar(dc, m_rect);
    CMFCRibbonButtonsGroup::OnDraw(dc);
    m_pCustomize->OnDraw(dc);
}

// The customise button is tested apart, since the group's own hit test knows just the commands.
CMFCRibbonBaseElement* CMFCRibbonQuickAccessToolBar::HitTest(CPoint point) {
    if (m_pCustomize->GetRect().PtInRect(point))
        return m_pCustomize.get();
    return CMFCRibbonButtonsGroup::HitTest(point);
}

void CMFCRibbonQuickAccessToolBar::OnUpdateCmdUI(CMFCRibbonCmdUI* cmdUI, CFrameWnd* target, BOOL disableIfNoHandler) {
    CMFCRibbonButtonsGroup::OnUpdateCmdUI(cmdUI, target, disableIfNoHandler);
}

// ---- CMFCRibbonBar ----

CMFCRibbonBar::CMFCRibbonBar(BOOL replaceFrameCaption) : m_bReplaceFrameCaption(replaceFrameCaption) {
    // The tracker asks for elements inside the active category too, but not for panel captions.
    m_tracker = std::make_unique<ElementTracker>(*this, [this](CPoint point) { return HitTest(point, TRUE, FALSE); });
    // A change of the highlighted element restarts the tooltip, as the whole bar is a single tool
    // to the tooltip control and it can't notice the change by itself.
    m_tracker->onHighlightChanged = [this] { UpdateToolTip(); };
    m_QAToolbar.SetParentRibbonBar(this);
}

CMFCRibbonBar::~CMFCRibbonBar() {
    RibbonInput::Detach(this);
    // Copies in pop-ups point at the originals: they go first. The elements go while the bar's
    // members they tell of their going are still there.
    m_popups.clear();
    m_closedPopups.clear();
    m_tracker->Reset();
    m_QAToolbar.RemoveAll();
    // The toolbar's own customise button goes with the toolbar member, after the body: it no
    // longer tells the bar of its going.
    m_QAToolbar.SetParentRibbonBar(nullptr);
    m_tabElements.clear();
    m_categories.clear();
    m_pMainCategory.reset();
    m_pActiveCategory = nullptr;
    // The application button is the program's: it may outlive the bar (while it lives, it is
    // still here; when it went first, it said so).
    if (m_pMainButton)
        m_pMainButton->SetParentRibbonBar(nullptr);
}

BOOL CMFCRibbonBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, id);
}

// Without an alignment in the style the bar docks at the top. The window starts with an empty
// rectangle; its height comes later from CalcFixedLayout. The parent becomes the owner, which is
// where GetCommandTarget looks first.
BOOL CMFCRibbonBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id) {
    if (!(style & CBRS_ALIGN_ANY))
        style |= CBRS_ALIGN_TOP;
    if (!CBasePane::CreateEx(0, nullptr, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    SetOwner(parent);
    return TRUE;
}

int CMFCRibbonBar::OnCreate(LPCREATESTRUCT cs) {
    if (CPane::OnCreate(cs) == -1)
        return -1;
    // Input is attached as soon as the window exists and detached in OnDestroy; the destructor
    // detaches as well, for a bar that goes without passing through OnDestroy.
    RibbonInput::Attach(this);
    // EnableToolTips called before the window existed just stored its two flags; the control
    // itself is made now.
    if (m_bToolTip)
        EnableToolTips(TRUE, m_bToolTipDescr);
    return 0;
}

void CMFCRibbonBar::OnDestroy() {
    ClosePopupMenus();
    // The closed pop-ups are deleted here, because the message that ClosePopup posted for this
    // will not reach a window that is being destroyed.
    m_closedPopups.clear();
    CTooltipManager::DeleteToolTip(m_pToolTip);
    RibbonInput::Detach(this);
    CPane::OnDestroy();
}

// ---- building ----

void CMFCRibbonBar::SetApplicationButton(CMFCRibbonApplicationButton* button, CSize size) {
    // The bar keeps a plain pointer and does not own the button. ForgetElement clears the pointer
    // when the button is destroyed first, and the bar's destructor releases the button in the
    // other case.
    m_pMainButton = button;
    m_sizeMainButton = size;
    if (button) {
        button->SetParentRibbonBar(this);
        if (!m_pMainCategory)
            button->SetParentCategory(nullptr);
    }
}

// The main category is kept apart from m_categories: it gets no index and no tab in the row, and
// it can't be made active by SetActiveCategory. Its first panel is the application menu, which is
// what is returned; ShowMainPanel and the lookups find it again as panel 0.
CMFCRibbonMainPanel* CMFCRibbonBar::AddMainCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                                    CSize smallImageSize, CSize largeImageSize,
                                                    const CRuntimeClass* categoryClass) {
    std::unique_ptr<CMFCRibbonCategory> category;
    if (categoryClass && categoryClass->IsDerivedFrom(RUNTIME_CLASS(CMFCRibbonCategory))) {
        // CreateObject gives a plain CObject, or null for a class that can't be created
        // dynamically. Ownership moves to the category pointer once the cast succeeds; otherwise
        // the object is deleted and a standard category is used instead.
        std::unique_ptr<CObject> made(categoryClass->CreateObject());
        if (auto* made_category = dynamic_cast<CMFCRibbonCategory*>(made.get())) {
            made.release();
            category.reset(made_category);
        }
    }
    if (!category)
        category = std::make_unique<CMFCRibbonCategory>();
    category->Initialize(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
    m_pMainCategory = std::move(category);
    auto* panel = dynamic_cast<CMFCRibbonMainPanel*>(
        m_pMainCategory->AddPanel(name, nullptr, RUNTIME_CLASS(CMFCRibbonMainPanel)));
    if (m_pMainButton)
        m_pMainButton->SetParentCategory(m_pMainCategory.get());
    return panel;
}

CMFCRibbonCategory* CMFCRibbonBar::AddCategory(LPCTSTR name, UINT smallImagesId, UINT largeImagesId,
                                               CSize smallImageSize, CSize largeImageSize, int insertAt,
                                               const CRuntimeClass* categoryClass) {
    std::unique_ptr<CMFCRibbonCategory> category;
    if (categoryClass && categoryClass->IsDerivedFrom(RUNTIME_CLASS(CMFCRibbonCategory))) {
        std::unique_ptr<CObject> made(categoryClass->CreateObject());
        if (auto* made_category = dynamic_cast<CMFCRibbonCategory*>(made.get())) {
            made.release();
            category.reset(made_category);
        }
    }
    if (!category)
        category = std::make_unique<CMFCRibbonCategory>();
    category->Initialize(this, name, smallImagesId, largeImagesId, smallImageSize, largeImageSize);
    CMFCRibbonCategory* added = category.get();
    // A negative index or one at or past the end appends; with three categories, 1 inserts before
    // the second and 3 puts the new one last.
    if (insertAt < 0 || insertAt >= int(m_categories.size()))
        m_categories.push_back(std::move(category));
    else
        m_categories.insert(m_categories.begin() + insertAt, std::move(category));
    // The first category added becomes the active one, so a ribbon shows something without a call
    // to SetActiveCategory.
    if (!m_pActiveCategory)
        m_pActiveCategory = added;
    return added;
}

CMFCRibbonCategory* CMFCRibbonBar::AddContextCategory(LPCTSTR name, LPCTSTR contextName, UINT contextId,
                                                      AFX_RibbonCategoryColor color, UINT smallImagesId,
                                                      UINT largeImagesId, CSize smallImageSize, CSize largeImageSize,
                                                      const CRuntimeClass* categoryClass) {
    // AddCategory makes the new category active when there was none. A context category starts
    // hidden and a hidden category must not be active, so the earlier value is put back, even if
    // it was null.
    CMFCRibbonCategory* const previousActive = m_pActiveCategory;
    CMFCRibbonCategory* category =
        AddCategory(name, smallImagesId, largeImagesId, smallImageSize, largeImageSize, -1, categoryClass);
    category->SetContext(contextId, contextName, color);
    category->SetVisible(FALSE);
    if (m_pActiveCategory == category)
        m_pActiveCategory = previousActive;
    return category;
}

BOOL CMFCRibbonBar::RemoveCategory(int index) {
    if (index < 0 || index >= GetCategoryCount())
        return FALSE;
    // Open and just-closed pop-ups hold copies that point at the originals, and the tracker may
    // hold an element of this category. Both have to let go before the category is deleted.
    ClosePopupMenus();
    m_closedPopups.clear();
    m_tracker->Reset();
    CMFCRibbonCategory* category = m_categories[size_t(index)].get();
    m_categories.erase(m_categories.begin() + index);
    // The category is already deleted here; its address is compared but not used to reach it. The
    // first visible category left takes over, or none if all are hidden.
    if (m_pActiveCategory == category) {
        m_pActiveCategory = nullptr;
        for (auto& other : m_categories)
            if (other->IsVisible()) {
                m_pActiveCategory = other.get();
                break;
            }
    }
    RecalcLayout();
    return TRUE;
}

// Removes the quick-access commands as well. The main category and the tab-row elements stay.
void CMFCRibbonBar::RemoveAllCategories() {
    ClosePopupMenus();
    m_closedPopups.clear();
    m_tracker->Reset();
    m_QAToolbar.RemoveAll();
    m_categories.clear();
    m_pActiveCategory = nullptr;
    RecalcLayout();
}

// The bar takes ownership of the element. The place in the row is set by the next RecalcLayout.
void CMFCRibbonBar::AddToTabs(CMFCRibbonBaseElement* element) {
    if (!element)
        return;
    element->SetParentRibbonBar(this);
    m_tabElements.emplace_back(element);
}

void CMFCRibbonBar::RemoveAllFromTabs() {
    // The tracker may hold one of these elements as highlighted or pressed, so it lets go before
    // they are deleted.
    m_tracker->Reset();
    m_tabElements.clear();
}

CMFCRibbonBaseElement* CMFCRibbonBar::GetTabElement(int index) const {
    return index >= 0 && index < GetTabElementCount() ? m_tabElements[size_t(index)].get() : nullptr;
}

// ---- categories ----

int CMFCRibbonBar::GetVisibleCategoryCount() const {
    return int(std::count_if(m_categories.begin(), m_categories.end(), [](const auto& c) { return c->IsVisible(); }));
}

CMFCRibbonCategory* CMFCRibbonBar::GetCategory(int index) const {
    return index >= 0 && index < GetCategoryCount() ? m_categories[size_t(index)].get() : nullptr;
}

int CMFCRibbonBar::GetCategoryIndex(const CMFCRibbonCategory* category) const {
    for (size_t i = 0; i < m_categories.size(); ++i)
        if (m_categories[i].get() == category)
            return int(i);
    return -1;
}

// Fails for null, for a hidden category and for one that is not in m_categories. On a minimized
// ribbon the category becomes active but stays out of sight unless forceRestore is set. It also
// works before the window exists: the layout then returns without doing anything.
BOOL CMFCRibbonBar::SetActiveCategory(CMFCRibbonCategory* category, BOOL forceRestore) {
    if (!category || !category->IsVisible() || GetCategoryIndex(category) < 0)
        return FALSE;
    if (forceRestore && m_bMinimized)
        SetMinimized(FALSE);
    CMFCRibbonCategory* old = m_pActiveCategory;
    m_pActiveCategory = category;
    // The old category leaves the layout, so its elements are hidden explicitly; RecalcLayout
    // places just the active one.
    if (old && old != category && GetSafeHwnd()) {
        CClientDC dc(this);
        old->HideElements(&dc);
    }
    m_tracker->Reset();
    RecalcLayout();
    // The new category shows its commands' state at once, not only at the next idle time.
    if (CWnd* target = GetCommandTarget())
        if (target->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            OnUpdateCmdUI(static_cast<CFrameWnd*>(target), TRUE);
    return TRUE;
}

BOOL CMFCRibbonBar::ShowCategory(int index, BOOL show) {
    CMFCRibbonCategory* category = GetCategory(index);
    if (!category)
        return FALSE;
    category->SetVisible(show);
    if (!show && GetSafeHwnd()) {
        CClientDC dc(this);
        category->HideElements(&dc);
    }
    // When the active category is hidden, the first visible one replaces it through
    // SetActiveCategory, which also lays the bar out. With none left, the pointer stays null,
    // which the rest of the code allows for.
    if (!show && category == m_pActiveCategory) {
        m_pActiveCategory = nullptr;
        for (auto& other : m_categories)
            if (other->IsVisible()) {
                SetActiveCategory(other.get());
                break;
            }
    }
    return TRUE;
}

// Context 0 marks an ordinary category. The test for it keeps a call with 0 from showing or hiding
// the ordinary tabs.
void CMFCRibbonBar::ShowContextCategories(UINT contextId, BOOL show) {
    for (size_t i = 0; i < m_categories.size(); ++i)
        if (m_categories[i]->GetContextID() == contextId && contextId != 0)
            ShowCategory(int(i), show);
}

// Tells whether a visible context category was found and hidden, so FALSE means that nothing
// changed.
BOOL CMFCRibbonBar::HideAllContextCategories() {
    BOOL any = FALSE;
    for (size_t i = 0; i < m_categories.size(); ++i)
        if (m_categories[i]->GetContextID() != 0 && m_categories[i]->IsVisible()) {
            ShowCategory(int(i), FALSE);
            any = TRUE;
        }
    return any;
}

BOOL CMFCRibbonBar::ActivateContextCategory(UINT contextId) {
    for (auto& category : m_categories)
        if (category->GetContextID() == contextId && contextId != 0 && category->IsVisible())
            return SetActiveCategory(category.get());
    return FALSE;
}

// ---- quick-access toolbar ----

void CMFCRibbonBar::SetQuickAccessFromList(const CList<UINT, UINT>& commands) {
    m_tracker->Reset();
    m_QAToolbar.RemoveAll();
    for (POSITION pos = commands.GetHeadPosition(); pos;) {
        const UINT id = commands.GetNext(pos);
        // The search leaves the toolbar out, so that what is copied is the original and not an
        // earlier copy.
        CMFCRibbonBaseElement* element = FindByID(id, FALSE, TRUE);
        if (!element || !element->CanBeAddedToQuickAccessToolBar())
            continue;
        CMFCRibbonBaseElement* copy = element->CreateCopy();
        if (!copy)
            continue;
        copy->SetQuickAccessMode(TRUE);
        copy->SetMenuMode(FALSE);
        m_QAToolbar.AddButton(copy);
    }
}

void CMFCRibbonBar::SetQuickAccessCommands(const CList<UINT, UINT>& commands, BOOL recalcLayout) {
    // The first list ever set is kept as the default, and the customise menu offers its commands.
    // Later calls, including those from that menu, change just the toolbar.
    if (!m_bDefaultQATSet) {
        m_lstDefaultQAT = commands;
        m_bDefaultQATSet = TRUE;
    }
    SetQuickAccessFromList(commands);
    if (recalcLayout)
        RecalcLayout();
}

void CMFCRibbonBar::GetQuickAccessCommands(CList<UINT, UINT>& commands) const {
    m_QAToolbar.GetCommands(commands);
}

void CMFCRibbonBar::GetQuickAccessDefaultCommands(CList<UINT, UINT>& commands) const {
    commands = m_lstDefaultQAT;
}

// ---- lookup ----

CMFCRibbonBaseElement* CMFCRibbonBar::FindByID(UINT id, BOOL visibleOnly, BOOL excludeQAT) const {
    if (visibleOnly && m_pActiveCategory)
        if (CMFCRibbonBaseElement* found = m_pActiveCategory->FindByID(id, TRUE))
            return found;
    for (const auto& category : m_categories) {
        if (visibleOnly && !category->IsVisible())
            continue;
        if (CMFCRibbonBaseElement* found = category->FindByID(id, visibleOnly))
            return found;
    }
    if (m_pMainCategory) {
        if (CMFCRibbonBaseElement* found = m_pMainCategory->FindByID(id, visibleOnly))
            return found;
        // The bottom buttons are held by the main panel in a list of their own, so they are
        // searched separately.
        if (auto* main = dynamic_cast<CMFCRibbonMainPanel*>(m_pMainCategory->GetPanel(0)))
            for (int i = 0; i < main->GetBottomCount(); ++i)
                if (main->GetBottomButton(i)->GetID() == id)
                    return main->GetBottomButton(i);
    }
    for (const auto& element : m_tabElements)
        if (CMFCRibbonBaseElement* found = element->FindByID(id))
            return found;
    if (!excludeQAT)
        if (CMFCRibbonBaseElement* found = const_cast<CMFCRibbonQuickAccessToolBar&>(m_QAToolbar).FindByID(id))
            return found;
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonBar::FindByData(DWORD_PTR data, BOOL visibleOnly) const {
    for (const auto& category : m_categories) {
        if (visibleOnly && !category->IsVisible())
            continue;
        if (CMFCRibbonBaseElement* found = category->FindByData(data, visibleOnly))
            return found;
    }
    if (m_pMainCategory)
        return m_pMainCategory->FindByData(data, visibleOnly);
    return nullptr;
}

// Appends to the array without clearing it. Copies on the quick-access toolbar and in open pop-ups
// are included, so a caller that changes a command through this list reaches those as well.
void CMFCRibbonBar::GetElementsByID(UINT id, CMFCRibbonElementArray& elements) {
    for (auto& category : m_categories)
        category->GetElementsByID(id, elements);
    if (m_pMainCategory) {
        m_pMainCategory->GetElementsByID(id, elements);
        if (auto* main = dynamic_cast<CMFCRibbonMainPanel*>(m_pMainCategory->GetPanel(0)))
            for (int i = 0; i < main->GetBottomCount(); ++i)
                main->GetBottomButton(i)->GetElementsByID(id, elements);
    }
    for (auto& element : m_tabElements)
        element->GetElementsByID(id, elements);
    m_QAToolbar.GetElementsByID(id, elements);
    for (auto& popup : m_popups)
        popup->GetElementsByID(id, elements);
}

// Appends to the list. With hiddenOnly, a command hidden in one category but visible in a panel of
// another is left out, and a command hidden in several categories is added once.
void CMFCRibbonBar::GetItemIDsList(CList<UINT, UINT>& ids, BOOL hiddenOnly) const {
    if (!hiddenOnly) {
        for (const auto& category : m_categories)
            category->GetItemIDsList(ids, FALSE);
        if (m_pMainCategory)
            m_pMainCategory->GetItemIDsList(ids, FALSE);
        return;
    }
    // Commands held as hidden elements and in no panel of any category.
    for (const auto& category : m_categories) {
        const CMFCRibbonElementArray& hidden = category->GetHiddenElements();
        for (INT_PTR i = 0; i < hidden.GetSize(); ++i) {
            const UINT id = hidden[i]->GetID();
            if (!RibbonHasCommand(id) || ids.Find(id))
                continue;
            bool inPanel = false;
            for (const auto& other : m_categories)
                if (other->FindByID(id, TRUE))
                    inPanel = true;
            if (m_pMainCategory && m_pMainCategory->FindByID(id, TRUE))
                inPanel = true;
            if (!inPanel)
                ids.AddTail(id);
        }
    }
}

// Tests the parts in a fixed order, with the application button first because it can reach over
// both the caption and the tab row. Rectangles are left from the last layout when the ribbon hides
// for lack of width, so the flag must be checked before them.
CMFCRibbonBaseElement* CMFCRibbonBar::HitTest(CPoint point, BOOL checkActiveCategory, BOOL checkPanelCaption) {
    if (GetHideFlags() & AFX_RIBBONBAR_HIDE_ALL)
        return nullptr;
    if (m_pMainButton && m_pMainButton->GetRect().PtInRect(point))
        return m_pMainButton;
    if (CMFCRibbonBaseElement* hit = m_QAToolbar.HitTest(point))
        return hit;
    for (auto& element : m_tabElements)
        if (CMFCRibbonBaseElement* hit = element->HitTest(point))
            return hit;
    for (auto& category : m_categories)
        if (category->IsVisible() && category->GetTab().GetRect().PtInRect(point))
            return &category->GetTab();
    if (checkActiveCategory && m_pActiveCategory && !m_bMinimized && m_rectCategory.PtInRect(point))
        return m_pActiveCategory->HitTest(point, checkPanelCaption);
    return nullptr;
}

// ---- layout ----

DWORD CMFCRibbonBar::GetHideFlags() const {
    DWORD flags = 0;
    if (m_bMinimized)
        flags |= AFX_RIBBONBAR_HIDE_ELEMENTS;
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) {
        CRect client;
        parent->GetClientRect(&client);
        // A width of 0 does not count as too narrow: a parent that has no size yet must not make
        // the ribbon hide itself.
        if (client.Width() > 0 && client.Width() < kMinRibbonWidth)
            flags |= AFX_RIBBONBAR_HIDE_ALL;
    }
    return flags;
}

void CMFCRibbonBar::SetMinimized(BOOL minimized) {
    // Both sides are turned into bool, since a BOOL can be true with values other than 1. Calling
    // with the present state does nothing, neither closing menus nor saving.
    if (bool(m_bMinimized) == bool(minimized))
        return;
    ClosePopupMenus();
    m_bMinimized = minimized;
    if (minimized && m_pActiveCategory && GetSafeHwnd()) {
        CClientDC dc(this);
        m_pActiveCategory->HideElements(&dc);
    }
    // Until the stored state has been read, a change is not saved, so that a program setting this
    // at start-up does not overwrite the user's choice.
    if (m_bStateLoaded)
        SaveState();
    // The frame comes first because the bar's height changes with the state; the bar then places
    // its own parts, even if the frame did not resize it.
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    RecalcLayout();
}

// Minimized, the height is the caption and the tab row; too narrow, it is 0. The width of 32767
// asks the frame for the whole row.
CSize CMFCRibbonBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    const DWORD hide = GetHideFlags();
    int height = 0;
    if (!(hide & AFX_RIBBONBAR_HIDE_ALL)) {
        height = m_nCaptionHeight + m_nTabsHeight;
        if (!m_bMinimized)
            height += m_nCategoryHeight;
    }
    return CSize(stretch && horizontal ? 32767 : 0, height);
}

// Places the tab-row elements from the right, then the tabs from the left in the room that
// remains, then the context captions above them. m_rectTabs and m_rectCaption must be set before,
// as RecalcLayout does.
void CMFCRibbonBar::RecalcTabs(CDC* dc) {
    // The start of the tabs, the same as that of the quick-access toolbar in RecalcLayout: 4
    // before the application button and 6 after it, so a button 40 wide gives 50.
    const int left = m_pMainButton ? 4 + m_sizeMainButton.cx + 6 : 6;
    // The tab-row elements stand at the right end.
    int right = m_rectTabs.right - 2;
    // Runs backwards so that the element added last stands at the far right. With the right edge
    // at 798, an element 30 wide takes 768 to 798 and the next one ends at 766.
    for (auto it = m_tabElements.rbegin(); it != m_tabElements.rend(); ++it) {
        CMFCRibbonBaseElement* element = it->get();
        // An element with a text keeps it: compact mode is for elements that support it and have
        // no text to show.
        element->SetCompactMode(element->HasCompactMode() && CString(element->GetText()).IsEmpty());
        element->SetIntermediateMode(TRUE);
        const CSize size = element->GetSize(dc);
        element->SetRect(CRect(right - size.cx, m_rectTabs.top + 1, right, m_rectTabs.bottom - 1));
        element->OnAfterChangeRect(dc);
        right -= size.cx + 2;
    }
    std::vector<CMFCRibbonCategory*> shown;
    std::vector<int> widths;
    for (auto& category : m_categories) {
        CMFCRibbonTab& tab = category->GetTab();
        if (!category->IsVisible()) {
            // The empty rectangle takes the hidden tab out of sight of the mouse and of the key
            // tips.
            tab.SetRect(CRect());
            continue;
        }
        shown.push_back(category.get());
        widths.push_back(tab.GetRegularSize(dc).cx);
    }
    // A run of one context's tabs is widened until the context's name above it fits.
    for (size_t i = 0; i < shown.size(); ++i) {
        const UINT context = shown[i]->GetContextID();
        if (context == 0)
            continue;
        size_t j = i;
        int run = widths[i];
        while (j + 1 < shown.size() && shown[j + 1]->GetContextID() == context)
            run += kTabGap + widths[++j];
        CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
        const int needed = dc->GetTextExtent(shown[i]->GetContextName()).cx + 18;
        dc->SelectObject(old);
        // Spreads the missing pixels over the run, the remainder one by one from the left. Two
        // tabs of 60 and 62 with their gap make 126; a context name needing 151 lacks 25, so they
        // grow by 13 and 12 to 73 and 74, and 73 + 4 + 74 = 151.
        const int tabs = static_cast<int>(j - i + 1);
        for (int k = 0, missing = needed - run; missing > 0 && k < tabs; ++k)
            widths[i + k] += missing / tabs + (k < missing % tabs ? 1 : 0);
        i = j;
    }
    int total = 0;
    for (const int width : widths)
        total += width + kTabGap;
    const int available = std::max(0, right - left);
    int x = left;
    for (size_t i = 0; i < shown.size(); ++i) {
        int width = widths[i];
        // Tabs that don't fit shrink in proportion: with a total of 600 and 400 available, a tab
        // of 90 becomes 60. The floor of 24 pixels goes before fitting the row.
        if (total > available && total > 0)
            width = std::max(24, width * available / total);
        shown[i]->GetTab().SetRect(CRect(x, m_rectTabs.top + 3, x + width, m_rectTabs.bottom));
        x += width + kTabGap;
    }
    // A caption over each run of tabs of one context.
    m_contextCaptions.clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        const UINT context = shown[i]->GetContextID();
        if (context == 0)
            continue;
        CRect caption = shown[i]->GetTab().GetRect();
        size_t j = i;
        while (j + 1 < shown.size() && shown[j + 1]->GetContextID() == context)
            caption.right = shown[++j]->GetTab().GetRect().right;
        caption.top = m_rectCaption.top;
        caption.bottom = m_rectCaption.bottom;
        m_contextCaptions.emplace_back(caption, shown[i]);
        i = j;
    }
}

// Gives the parts their rectangles from the client area and the fixed row heights. It does nothing
// without a window, so the building methods can be called before Create.
void CMFCRibbonBar::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    const DWORD hide = GetHideFlags();
    // The application button and the tabs keep their old rectangles here. That does no harm
    // because HitTest and DrawBar test the same flag before using them.
    if (hide & AFX_RIBBONBAR_HIDE_ALL) {
        m_rectCaption.SetRectEmpty();
        m_rectTabs.SetRectEmpty();
        m_rectCategory.SetRectEmpty();
        if (m_pActiveCategory)
            m_pActiveCategory->HideElements(&dc);
        m_QAToolbar.SetRect(CRect());
        m_QAToolbar.OnAfterChangeRect(&dc);
        Invalidate();
        return;
    }
    m_rectCaption = CRect(client.left, client.top, client.right, client.top + m_nCaptionHeight);
    m_rectTabs = CRect(client.left, m_rectCaption.bottom, client.right, m_rectCaption.bottom + m_nTabsHeight);
    m_rectCategory = m_bMinimized ? CRect()
                                  : CRect(client.left, m_rectTabs.bottom, client.right, m_rectTabs.bottom + m_nCategoryHeight);
    if (m_pMainButton) {
        // Centres the button over the caption and the tab row together, at least 1 pixel from the
        // top. Rows of 28 and 24 with a button 40 high give (52 - 40) / 2 = 6.
        const int top = std::max(1, (m_nCaptionHeight + m_nTabsHeight - int(m_sizeMainButton.cy)) / 2);
        m_pMainButton->SetRect(CRect(CPoint(4, top), m_sizeMainButton));
    }
    // The quick-access toolbar in the caption row, after the application button.
    const int qatLeft = m_pMainButton ? 4 + m_sizeMainButton.cx + 6 : 6;
    const CSize qat = m_QAToolbar.GetRegularSize(&dc);
    // The height is the caption row less 2 pixels above and below; the width is what the toolbar
    // asks for, its customise button included.
    m_QAToolbar.SetRect(CRect(qatLeft, m_rectCaption.top + 2, qatLeft + qat.cx, m_rectCaption.bottom - 2));
    m_QAToolbar.OnAfterChangeRect(&dc);
    RecalcTabs(&dc);
    if (m_pActiveCategory) {
        if (m_bMinimized)
            m_pActiveCategory->HideElements(&dc);
        else
            m_pActiveCategory->RecalcLayout(&dc, m_rectCategory, m_nRowHeight);
    }
    Invalidate();
}

void CMFCRibbonBar::OnSize(UINT type, int cx, int cy) {
    CPane::OnSize(type, cx, cy);
    RecalcLayout();
}

// ---- painting ----

BOOL CMFCRibbonBar::IsCaptionTitleShown() const {
    if (!m_bReplaceFrameCaption)
        return FALSE;
    // A window manager draws the frame's title in its own title bar: the caption row would show
    // it a second time.
    CWnd* frame = GetTopLevelFrame();
    const QWidget* widget = frame ? WidgetOfWindow(frame) : nullptr;
    if (!widget || (widget->windowFlags() & Qt::FramelessWindowHint))
        return TRUE;
    // These two Qt platforms have no window manager to draw a title bar, so the ribbon shows the
    // title itself.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ? TRUE : FALSE;
}

CString CMFCRibbonBar::GetCaptionText() const {
    CWnd* frame = GetTopLevelFrame();
    CString title;
    if (frame && frame->GetSafeHwnd())
        frame->GetWindowText(title);
    return title;
}

// Paints from back to front: the caption and tab row backgrounds come before what stands on them,
// the application button after the tabs it may touch, and the key tips at the very end so that
// nothing covers them.
void CMFCRibbonBar::DrawBar(CDC* dc) {
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    if (GetHideFlags() & AFX_RIBBONBAR_HIDE_ALL) {
        look->OnFillRibbonTabRow(dc, client);
        return;
    }
    CRect title = m_rectCaption;
    // The title starts to the right of the quick-access toolbar. The caption is first drawn in
    // full width without text, so the strip under the toolbar gets its background too.
    title.left = std::max<LONG>(title.left, m_QAToolbar.GetRect().right + 4);
    look->OnDrawRibbonCaption(dc, m_rectCaption, CString());
    if (IsCaptionTitleShown())
        look->OnDrawRibbonCaption(dc, title, GetCaptionText());
    for (const auto& [rect, category] : m_contextCaptions)
        look->OnDrawRibbonContextCaption(dc, rect, category->GetContextName(), category->GetTabColor());
    m_QAToolbar.OnDraw(dc);
    look->OnFillRibbonTabRow(dc, m_rectTabs);
    for (auto& category : m_categories)
        if (category->IsVisible())
            category->GetTab().OnDraw(dc);
    for (auto& element : m_tabElements)
        element->OnDraw(dc);
    if (m_pMainButton)
        m_pMainButton->OnDraw(dc);
    if (m_pActiveCategory && !m_bMinimized)
        m_pActiveCategory->OnDraw(dc);
    // At the pop-up level the candidates are elements of the pop-up's window, so the bar paints no
    // tips for them.
    if (IsShowingKeyTips() && m_keyTipLevel != KeyTips::Popup)
        DrawKeyTips(dc);
}

void CMFCRibbonBar::DrawKeyTips(CDC* dc) {
    CMFCRibbonElementArray elements;
    KeyTipCandidates(elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = elements[i];
        const CString keys = KeyTipOf(element);
        if (keys.IsEmpty() || element->GetRect().IsRectEmpty())
            continue;
        // The tip shows the keys the element answers to at this level.
        const CString own = element->GetKeys();
        element->SetKeys(keys, element->GetMenuKeys());
        element->OnDrawKeyTip(dc, element->GetKeyTipRect(dc, FALSE), FALSE);
        element->SetKeys(own, element->GetMenuKeys());
    }
}

void CMFCRibbonBar::DoPaint(CDC* dc) {
    // An element that writes text without choosing a font writes it in the bar's own.
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    DrawBar(dc);
    dc->SelectObject(old);
}

// ---- mouse ----

void CMFCRibbonBar::OnMouseMove(UINT, CPoint point) {
    m_tracker->MouseMove(point);
}

void CMFCRibbonBar::OnLButtonDown(UINT, CPoint point) {
    // A click ends the key-tip mode before the pressed element acts on it.
    HideKeyTips();
    m_tracker->ButtonDown(point);
}

void CMFCRibbonBar::OnLButtonUp(UINT, CPoint point) {
    m_tracker->ButtonUp(point);
}

void CMFCRibbonBar::OnLButtonDblClk(UINT, CPoint point) {
    m_tracker->DoubleClick(point);
}

void CMFCRibbonBar::OnTimer(UINT_PTR id) {
    if (id == ElementTracker::kRepeatTimer)
        m_tracker->Timer();
    else
        CPane::OnTimer(id);
}

void CMFCRibbonBar::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    // The spin buttons of the edit boxes handle their own steps.
    CPane::OnVScroll(code, pos, scrollBar);
}

void CMFCRibbonBar::OnMouseLeaveWindow() {
    m_tracker->MouseLeave();
}

CMFCRibbonBaseElement* CMFCRibbonBar::GetHighlighted() const {
    return m_tracker->Highlighted();
}

// Elements call this while they are being destroyed, so the pointer may be compared but not used.
void CMFCRibbonBar::ForgetElement(CMFCRibbonBaseElement* element) {
    if (element == m_pMainButton)
        m_pMainButton = nullptr;
    // The tracker lives as long as the bar: an element that tells a bar in its destruction must
    // find it whole (a late call shows as the fault it is, not as a null tracker passed over).
    m_tracker->Forget(element);
    // The entry is blanked rather than erased; KeyTipOf looks for live elements, so a null entry
    // matches none of them.
    for (auto& entry : m_autoKeys)
        if (entry.first == element)
            entry.first = nullptr;
}

CWnd* CMFCRibbonBar::GetCommandTarget() const {
    if (CWnd* owner = GetOwner())
        return owner;
    return GetParentFrame();
}

// ---- tooltips ----

void CMFCRibbonBar::EnableToolTips(BOOL enable, BOOL enableDescriptions) {
    m_bToolTip = enable;
    m_bToolTipDescr = enableDescriptions;
    if (!GetSafeHwnd())
        return;
    CTooltipManager::DeleteToolTip(m_pToolTip);
    if (!enable || !CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_RIBBON))
        return;
    TOOLINFO info{};
    info.cbSize = sizeof info;
    // One tool covers the whole client area and its text is asked for through TTN_NEEDTEXT, so
    // elements can move or change without the tooltip control being told.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = m_hWnd;
    info.uId = 1;
    info.rect = CRect(0, 0, 32767, 32767);
    info.lpszText = LPSTR_TEXTCALLBACK();
    m_pToolTip->SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void CMFCRibbonBar::UpdateToolTip() {
    // Another element under the mouse: its tip shows after the delay from now.
    if (!m_pToolTip || !m_pToolTip->GetSafeHwnd())
        return;
    m_pToolTip->Pop();
    if (!m_tracker->Highlighted())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // A made-up mouse move starts the control's delay again for the new element, as if the mouse
    // had just entered the tool. The coordinates are packed as 16-bit values, which keeps negative
    // ones intact.
    MSG msg{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(short(point.x)), WORD(short(point.y))), 0, POINT{0, 0}};
    m_pToolTip->RelayEvent(&msg);
}

BOOL CMFCRibbonBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT && m_pToolTip && header->hwndFrom == m_pToolTip->GetSafeHwnd()) {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
        CMFCRibbonBaseElement* hot = m_tracker->Highlighted();
        // While key tips or a menu are showing, the text stays empty, and the tooltip control
        // shows nothing for an empty text.
        if (IsShowingKeyTips() || GetPopupCount() > 0)
            hot = nullptr;
        // The text lives in a member because the control reads it through the pointer after this
        // method has returned.
        m_strTipText = hot ? hot->GetToolTipText() : CString();
        // The tip names the command's key, as the frame's table holds it now.
        if (CString key; hot && CKeyboardManager::FindDefaultAccelerator(hot->GetID(), key, GetTopLevelFrame()))
            m_strTipText += " (" + key + ")";
        if (auto* tip = dynamic_cast<CMFCToolTipCtrl*>(m_pToolTip)) {
            tip->SetDescription(hot && m_bToolTipDescr ? hot->GetDescription() : CString());
            // Below the element, as the ribbon shows its tips.
            if (hot) {
                CRect rect = hot->GetRect();
                ClientToScreen(&rect);
                CRect bar;
                GetWindowRect(&bar);
                // The tip goes 2 pixels below the element or below the category area, whichever is
                // lower, so it does not cover the panels: with the element ending at 180 and the
                // category at 250, it stands at 252. A minimized ribbon has no category area and
                // the element's own bottom counts.
                tip->SetLocation(CPoint(rect.left, std::max(rect.bottom, m_rectCategory.IsRectEmpty()
                                                                           ? rect.bottom
                                                                           : bar.top + m_rectCategory.bottom) + 2));
            }
        }
        info->lpszText = const_cast<LPSTR>(m_strTipText.GetString());
        return TRUE;
    }
    return CPane::OnNotify(wParam, lParam, result);
}

BOOL CMFCRibbonBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // What the edit boxes of the elements say goes to their elements.
    if (lParam) {
        const HWND from = reinterpret_cast<HWND>(lParam);
        CMFCRibbonElementArray elements;
        GetUpdatedElements(elements);
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            CMFCRibbonElementArray all;
            // GetUpdatedElements lists top-level elements, so each is expanded to reach an edit
            // box inside a group.
            elements[i]->GetElements(all);
            for (INT_PTR j = 0; j < all.GetSize(); ++j)
                if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(all[j]))
                    if (edit->GetEditWindow() && edit->GetEditWindow()->GetSafeHwnd() == from)
                        return edit->NotifyControlCommand(FALSE, HIWORD(wParam), wParam, lParam);
        }
    }
    return CPane::OnCommand(wParam, lParam);
}

// ---- idle update ----

void CMFCRibbonBar::GetUpdatedElements(CMFCRibbonElementArray& elements) {
    if (m_pActiveCategory && !m_bMinimized)
        for (int i = 0; i < m_pActiveCategory->GetPanelCount(); ++i) {
            CMFCRibbonPanel* panel = m_pActiveCategory->GetPanel(i);
            for (int j = 0; j < panel->GetCount(); ++j)
                elements.Add(panel->GetElement(j));
            if (panel->HasLaunchButton())
                elements.Add(&panel->GetLaunchButton());
        }
    elements.Add(&m_QAToolbar);
    for (auto& element : m_tabElements)
        elements.Add(element.get());
}

void CMFCRibbonBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    // The stored state is read at the first update and not at creation, because LoadState accepts
    // a stored toolbar just when the ribbon already has its commands.
    LoadStateOnce();
    if (IsCaptionTitleShown()) {
        const CString title = GetCaptionText();
        // The title is compared with the last one seen, so that idle time repaints the caption
        // just when it has changed.
        if (title != m_strLastTitle) {
            m_strLastTitle = title;
            InvalidateRect(&m_rectCaption, FALSE);
        }
    }
    CMFCRibbonCmdUI state;
    CMFCRibbonElementArray elements;
    GetUpdatedElements(elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        elements[i]->OnUpdateCmdUI(&state, target, disableIfNoHandler);
    for (auto& popup : m_popups)
        if (popup->GetSafeHwnd() && popup->IsWindowVisible())
            popup->OnUpdateCmdUI(target, disableIfNoHandler);
}

// ---- pop-ups ----

BOOL CMFCRibbonBar::ShowPopup(CMFCRibbonPanelMenuBar* popup, CPoint screenPoint, BOOL rightAlign) {
    std::unique_ptr<CMFCRibbonPanelMenuBar> owned(popup);
    if (!popup || !GetSafeHwnd())
        return FALSE;
    // Pop-ups that do not lead to the new one's owner close.
    CMFCRibbonPanelMenuBar* parent = popup->GetParentPopup();
    // Keeps the stack up to the new pop-up's parent. With A, B and C open and A as the parent,
    // keep is 1, and closing B takes C along. Without a parent keep stays 0 and the whole stack
    // closes.
    size_t keep = 0;
    for (size_t i = 0; i < m_popups.size(); ++i)
        if (m_popups[i].get() == parent)
            keep = i + 1;
    if (keep < m_popups.size())
        ClosePopup(m_popups[keep].get());
    m_tracker->MouseLeave();
    if (!popup->Show(screenPoint, rightAlign))
        return FALSE;
    m_popups.push_back(std::move(owned));
    if (CMFCRibbonBaseElement* owner = popup->GetOwnerElement())
        owner->SetDroppedDown(popup);
    // The commands' state is brought up to date now, so the menu does not show old states until
    // the next idle time.
    if (CWnd* target = GetCommandTarget())
        if (target->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            popup->OnUpdateCmdUI(static_cast<CFrameWnd*>(target), TRUE);
    if (IsShowingKeyTips())
        SetKeyTipLevel(KeyTips::Popup);
    return TRUE;
}

CMFCRibbonPanelMenuBar* CMFCRibbonBar::GetActivePopup() const {
    return m_popups.empty() ? nullptr : m_popups.back().get();
}

CMFCRibbonPanelMenuBar* CMFCRibbonBar::GetPopup(int index) const {
    return index >= 0 && index < GetPopupCount() ? m_popups[size_t(index)].get() : nullptr;
}

// Closes the pop-up and those opened from it, the newest first. A pop-up that is not in the stack
// is ignored, so closing twice is harmless.
void CMFCRibbonBar::ClosePopup(CMFCRibbonPanelMenuBar* popup) {
    size_t index = m_popups.size();
    for (size_t i = 0; i < m_popups.size(); ++i)
        if (m_popups[i].get() == popup)
            index = i;
    if (index == m_popups.size())
        return;
    while (m_popups.size() > index) {
        std::unique_ptr<CMFCRibbonPanelMenuBar> closing = std::move(m_popups.back());
        // The pop-up leaves the stack before its window hides, so anything that this sets off no
        // longer finds it as the active one.
        m_popups.pop_back();
        if (CMFCRibbonBaseElement* owner = closing->GetOwnerElement())
            owner->SetDroppedDown(nullptr);
        if (closing->GetSafeHwnd())
            closing->ShowWindow(SW_HIDE);
        m_closedPopups.push_back(std::move(closing));
    }
    // The windows and their elements go once the message that closed them is handled.
    PostMessage(RibbonStrings::kClosePopupsMessage);
    // Setting the level again also drops the keys typed so far. When the last menu closes, the key
    // tips end; the Escape handling in ProcessKey relies on this and then goes back to the top
    // level itself.
    if (m_keyTipLevel == KeyTips::Popup)
        SetKeyTipLevel(m_popups.empty() ? KeyTips::None : KeyTips::Popup);
}

// Closing the bottom pop-up of the stack closes those above it too.
void CMFCRibbonBar::ClosePopupMenus() {
    if (!m_popups.empty())
        ClosePopup(m_popups.front().get());
}

LRESULT CMFCRibbonBar::OnClosePopups(WPARAM, LPARAM) {
    m_closedPopups.clear();
    return 0;
}

// Does nothing unless there are both an application button and a main category whose first panel
// is the main panel.
BOOL CMFCRibbonBar::ShowMainPanel() {
    if (!m_pMainCategory || !m_pMainButton)
        return FALSE;
    auto* main = dynamic_cast<CMFCRibbonMainPanel*>(m_pMainCategory->GetPanel(0));
    if (!main)
        return FALSE;
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(this, m_pMainButton, CMFCRibbonPanelMenuBar::Kind::MainPanel);
    popup->SetMainPanel(*main);
    CRect rect = m_pMainButton->GetRect();
    ClientToScreen(&rect);
    return ShowPopup(popup.release(), CPoint(rect.left, rect.bottom));
}

BOOL CMFCRibbonBar::ShowPanelPopup(CMFCRibbonPanel& panel, CMFCRibbonBaseElement& owner) {
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(this, &owner, CMFCRibbonPanelMenuBar::Kind::Panel);
    popup->AddPanelCopy(panel);
    CRect rect = owner.GetRect();
    // The owner may stand in a pop-up instead of the bar, so its rectangle is converted by the
    // window it belongs to.
    if (CWnd* window = owner.GetParentWnd())
        window->ClientToScreen(&rect);
    return ShowPopup(popup.release(), CPoint(rect.left, rect.bottom));
}

BOOL CMFCRibbonBar::ShowCategoryPopup(CMFCRibbonCategory& category) {
    // Set directly and not through SetActiveCategory: on a minimized ribbon the category area is
    // not shown, so a repaint of the tab is enough and the panels appear as copies in the pop-up.
    m_pActiveCategory = &category;
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(this, &category.GetTab(), CMFCRibbonPanelMenuBar::Kind::Category);
    for (int i = 0; i < category.GetPanelCount(); ++i)
        popup->AddPanelCopy(*category.GetPanel(i));
    CRect rect = m_rectTabs;
    ClientToScreen(&rect);
    Invalidate();
    return ShowPopup(popup.release(), CPoint(rect.left, rect.bottom));
}

void CMFCRibbonBar::ShowQuickAccessMenu() {
    auto popup = std::make_unique<CMFCRibbonPanelMenuBar>(this, &m_QAToolbar.GetCustomizeButton(),
                                                           CMFCRibbonPanelMenuBar::Kind::Menu);
    popup->AddElement(new CMFCRibbonLabel(AfxLoadString(RibbonStrings::kCustomizeQuickAccess)));
    CList<UINT, UINT> current;
    GetQuickAccessCommands(current);
    // Offers the default commands and not the present ones, so a command taken off the toolbar can
    // be put back from here. Defaults that the ribbon no longer holds get no row.
    for (POSITION pos = m_lstDefaultQAT.GetHeadPosition(); pos;) {
        const UINT id = m_lstDefaultQAT.GetNext(pos);
        CMFCRibbonBaseElement* element = FindByID(id, FALSE, TRUE);
        if (!element)
            continue;
        // A button that shows just an image may have no text, so its tooltip text names it in the
        // menu.
        CString label = element->GetText();
        if (label.IsEmpty())
            label = element->GetToolTipText();
        popup->AddElement(new CMFCRibbonQuickAccessMenuItem(this, id, label, current.Find(id) != nullptr));
    }
    popup->AddElement(new CMFCRibbonSeparator(TRUE));
    popup->AddElement(new CMFCRibbonActionMenuItem(AfxLoadString(RibbonStrings::kMoreCommands),
                                                   [this] { OnCustomizeQuickAccess(); }, false));
    popup->AddElement(new CMFCRibbonActionMenuItem(AfxLoadString(RibbonStrings::kMinimizeRibbon),
                                                   [this] { SetMinimized(!m_bMinimized); }, m_bMinimized));
    CRect rect = m_QAToolbar.GetCustomizeButton().GetRect();
    ClientToScreen(&rect);
    ShowPopup(popup.release(), CPoint(rect.left, rect.bottom));
}

// The program opens its own customise dialog in answer to this registered message; lParam carries
// the bar.
void CMFCRibbonBar::OnCustomizeQuickAccess() {
    if (CWnd* target = GetCommandTarget())
        target->SendMessage(AFX_WM_ON_RIBBON_CUSTOMIZE, 0, reinterpret_cast<LPARAM>(this));
}

// ---- the workspace settings ----

BOOL CMFCRibbonBar::LoadState(LPCTSTR profileName, int, UINT id) {
    // Set before anything else, so a failed load is not tried again at each idle time, and the
    // layouts below can't start a second one.
    m_bStateLoaded = TRUE;
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!app)
        return FALSE;
    const CString section = StateSection("RibbonBar", profileName, id);
    const CString stored = app->GetSectionString(section, "QuickAccessCommands", "");
    if (!stored.IsEmpty()) {
        const auto ids = RibbonState::ParseQuickAccess(stored.Std());
        // Every command must still be one the ribbon can put there.
        bool usable = ids.has_value();
        CList<UINT, UINT> list;
        for (size_t i = 0; usable && i < ids->size(); ++i) {
            CMFCRibbonBaseElement* element = FindByID((*ids)[i], FALSE, TRUE);
            usable = element && element->CanBeAddedToQuickAccessToolBar();
            list.AddTail((*ids)[i]);
        }
        if (usable)
            SetQuickAccessFromList(list);
    }
    // -1 stands for "not stored"; values other than 0 and 1 are ignored and leave the state as it
    // is.
    const int minimized = app->GetSectionInt(section, "Minimized", -1);
    if (minimized == 0 || minimized == 1) {
        // Assigned directly, since SetMinimized would write the state back while it is being read.
        m_bMinimized = minimized;
        if (CFrameWnd* frame = GetParentFrame())
            frame->RecalcLayout();
    }
    // The frame's shortcuts the user chose come with the ribbon that customises them.
    if (CKeyboardManager* keyboard = app->GetKeyboardManager())
        keyboard->LoadState(profileName, GetParentFrame());
    RecalcLayout();
    return TRUE;
}

BOOL CMFCRibbonBar::SaveState(LPCTSTR profileName, int, UINT id) {
    auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp());
    if (!app)
        return FALSE;
    const CString section = StateSection("RibbonBar", profileName, id);
    CList<UINT, UINT> list;
    GetQuickAccessCommands(list);
    std::vector<UINT> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids.push_back(list.GetNext(pos));
    // The second value is written just when the first succeeded, and the result is TRUE when both
    // were.
    return app->WriteSectionString(section, "QuickAccessCommands", RibbonState::FormatQuickAccess(ids).c_str()) &&
           app->WriteSectionInt(section, "Minimized", m_bMinimized ? 1 : 0);
}

void CMFCRibbonBar::LoadStateOnce() {
    if (!m_bStateLoaded)
        LoadState();
}

BOOL CMFCRibbonBar::PreTranslateFrameMessage(MSG* msg) {
    const bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool up = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    if (!down && !up)
        return FALSE;
    const UINT vk = UINT(msg->wParam);
    char ch = 0;
    // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so 'S' gives
    // 's'. Other keys leave ch at 0, which ProcessKey takes as "not a letter".
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        ch = char(std::tolower(int(vk)));
    // With Alt held, Windows sends the SYSKEY messages; the key state covers an Alt that is down
    // while an ordinary key message arrives.
    const bool alt = msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP || (GetKeyState(VK_MENU) & 0x8000);
    return ProcessKey(vk, ch, down, alt);
}

// ---- key tips ----

void CMFCRibbonBar::HideKeyTips() {
    SetKeyTipLevel(KeyTips::None);
}

// Each change of level starts afresh: typed keys and automatic tips are dropped, then built again
// for the elements now on show. Setting the same level again is therefore not without effect.
void CMFCRibbonBar::SetKeyTipLevel(KeyTips level) {
    m_keyTipLevel = level;
    m_strTypedKeys.Empty();
    m_autoKeys.clear();
    if (level == KeyTips::Top || level == KeyTips::Category) {
        // Tabs, quick-access commands and folded panels without key tips of their own get one.
        CMFCRibbonElementArray elements;
        KeyTipCandidates(elements);
        int number = 1;
        // Keys set by the program are collected first, so an automatic letter for a tab can't take
        // one that an element further on already uses.
        std::vector<CString> taken;
        for (INT_PTR i = 0; i < elements.GetSize(); ++i)
            if (CString(elements[i]->GetKeys()).GetLength() > 0)
                taken.push_back(LowerKeys(elements[i]->GetKeys()));
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            CMFCRibbonBaseElement* element = elements[i];
            if (CString(element->GetKeys()).GetLength() > 0)
                continue;
            CString keys;
            if (element->IsQuickAccessMode() && number <= 9) {
                keys.Format("%d", number++);
            } else if (auto* tab = dynamic_cast<CMFCRibbonTab*>(element)) {
                const CString name = LowerKeys(tab->GetCategory()->GetName());
                // Takes the first letter or digit of the tab's name that is still free: after Home
                // has "h", Help gets "e". A name with none free leaves the tab without a tip.
                for (int c = 0; c < name.GetLength() && keys.IsEmpty(); ++c) {
                    const CString candidate(name[c]);
                    if (std::isalnum(static_cast<unsigned char>(name[c])) &&
                        std::find(taken.begin(), taken.end(), candidate) == taken.end())
                        keys = candidate;
                }
            } else if (element->GetParentPanel() == nullptr && element->HasMenu() && !element->GetParentMenuBar()) {
                keys = "z";
            }
            if (!keys.IsEmpty()) {
                taken.push_back(keys);
                m_autoKeys.emplace_back(element, keys);
            }
        }
    }
    Invalidate();
    if (CMFCRibbonPanelMenuBar* popup = GetActivePopup())
        popup->Invalidate();
}

// The elements that can be reached at the present level, appended to the array. Drawing, typing
// and the automatic tips share this list, so what is shown and what can be typed stay in step.
void CMFCRibbonBar::KeyTipCandidates(CMFCRibbonElementArray& elements) const {
    switch (m_keyTipLevel) {
    case KeyTips::Top:
        if (m_pMainButton)
            elements.Add(m_pMainButton);
        for (int i = 0; i < m_QAToolbar.GetCommandCount(); ++i)
            elements.Add(m_QAToolbar.GetCommand(i));
        for (const auto& category : m_categories)
            if (category->IsVisible())
                elements.Add(&category->GetTab());
        for (const auto& element : m_tabElements)
            elements.Add(element.get());
        break;
    case KeyTips::Category:
        if (m_pActiveCategory)
            for (int i = 0; i < m_pActiveCategory->GetPanelCount(); ++i) {
                CMFCRibbonPanel* panel = m_pActiveCategory->GetPanel(i);
                // The elements of a folded panel are not on the bar; the button that opens the
                // panel stands for them.
                if (panel->IsCollapsed()) {
                    elements.Add(&panel->GetDefaultButton());
                    continue;
                }
                CMFCRibbonElementArray all;
                for (int j = 0; j < panel->GetCount(); ++j) {
                    CMFCRibbonBaseElement* element = panel->GetElement(j);
                    // A group has no tip itself; its buttons are offered one by one.
                    if (auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(element)) {
                        for (int k = 0; k < group->GetCount(); ++k)
                            elements.Add(group->GetButton(k));
                    } else if (!element->IsSeparator()) {
                        elements.Add(element);
                    }
                }
                if (panel->HasLaunchButton())
                    elements.Add(&panel->GetLaunchButton());
            }
        break;
    case KeyTips::Popup:
        if (CMFCRibbonPanelMenuBar* popup = GetActivePopup())
            popup->GetKeyTipElements(elements);
        break;
    case KeyTips::None:
        break;
    }
}

// The element's own keys go before an automatic one. An empty string means that the element has no
// tip.
CString CMFCRibbonBar::KeyTipOf(CMFCRibbonBaseElement* element) const {
    if (CString(element->GetKeys()).GetLength() > 0)
        return element->GetKeys();
    for (const auto& [autoElement, keys] : m_autoKeys)
        if (autoElement == element)
            return keys;
    return CString();
}

// Adds a character and looks for a match. With the tips "fs" and "fp", "f" matches neither but
// begins both, so it returns TRUE and waits; "s" then runs "fs". An "x" would begin none, so the
// typing is cleared and FALSE comes back. An exact match runs at once, so a longer tip that starts
// with a complete one can't be reached.
BOOL CMFCRibbonBar::TypeKey(char ch) {
    m_strTypedKeys += ch;
    CMFCRibbonElementArray elements;
    KeyTipCandidates(elements);
    CMFCRibbonBaseElement* exact = nullptr;
    BOOL exactMenu = FALSE;
    int prefixes = 0;
    for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
        CMFCRibbonBaseElement* element = elements[i];
        // On the bar an empty rectangle means that the element is not shown, and what has no
        // visible tip must not answer.
        if (element->GetRect().IsRectEmpty() && m_keyTipLevel != KeyTips::Popup)
            continue;
        // An element can have two sets of keys, one for itself and one for its menu; which of them
        // matched is passed on to OnKey. The first element with an exact match wins.
        for (BOOL menu : {FALSE, TRUE}) {
            const CString keys = LowerKeys(menu ? CString(element->GetMenuKeys()) : KeyTipOf(element));
            if (keys.IsEmpty())
                continue;
            if (keys == m_strTypedKeys && !exact) {
                exact = element;
                exactMenu = menu;
            } else if (keys.Left(m_strTypedKeys.GetLength()) == m_strTypedKeys) {
                ++prefixes;
            }
        }
    }
    if (exact) {
        // Cleared before the run, because running the element may open a menu and start a new
        // level.
        m_strTypedKeys.Empty();
        RunKeyTip(exact, exactMenu);
        return TRUE;
    }
    if (prefixes == 0) {
        // No tip begins so: the typing starts again.
        m_strTypedKeys.Empty();
        return FALSE;
    }
    Invalidate();
    return TRUE;
}

BOOL CMFCRibbonBar::RunKeyTip(CMFCRibbonBaseElement* element, BOOL menu) {
    if (auto* tab = dynamic_cast<CMFCRibbonTab*>(element)) {
        if (m_bMinimized) {
            ShowCategoryPopup(*tab->GetCategory());
            SetKeyTipLevel(KeyTips::Popup);
        } else {
            SetActiveCategory(tab->GetCategory());
            SetKeyTipLevel(KeyTips::Category);
        }
        return TRUE;
    }
    // OnKey may open a menu, which shows as a higher count and moves the tips into it. Otherwise
    // the tips end, except when an element of a pop-up did not finish the job: then they stay. The
    // element is not used after OnKey, as its menu may have closed.
    const int popups = GetPopupCount();
    const BOOL done = element->OnKey(menu);
    if (GetPopupCount() > popups)
        SetKeyTipLevel(KeyTips::Popup);
    else if (done || m_keyTipLevel != KeyTips::Popup)
        SetKeyTipLevel(KeyTips::None);
    return TRUE;
}

void CMFCRibbonBar::GetKeyTipElements(CMFCRibbonElementArray& elements) const {
    KeyTipCandidates(elements);
}

// Returns TRUE when the key is used up and must not go on to the frame. ch is the lower-case
// letter or digit, or 0.
BOOL CMFCRibbonBar::ProcessKey(UINT virtualKey, char ch, bool down, bool altHeld) {
    if (!m_bKeyTips || !IsWindowVisible())
        return FALSE;
    const bool altKey = virtualKey == VK_MENU || virtualKey == VK_F10;
    if (!down) {
        // Alt and F10 act on release, and just if no other key was pressed in between: Alt down
        // and up switches the tips, while Alt+F4 clears the mark on F4 and the release of Alt does
        // nothing.
        if (altKey && m_altPending) {
            m_altPending = false;
            if (IsShowingKeyTips()) {
                HideKeyTips();
            } else {
                ClosePopupMenus();
                SetKeyTipLevel(KeyTips::Top);
            }
            return TRUE;
        }
        return FALSE;
    }
    if (altKey) {
        m_altPending = true;
        return FALSE;
    }
    m_altPending = false;
    const bool letter = std::isalnum(static_cast<unsigned char>(ch)) != 0;
    if (!IsShowingKeyTips()) {
        // Alt with a letter goes to the top level and types the letter in one step. If no tip
        // begins with it, the tips are hidden again and FALSE lets the key work as an ordinary
        // shortcut.
        if (altHeld && letter) {
            ClosePopupMenus();
            SetKeyTipLevel(KeyTips::Top);
            if (TypeKey(ch))
                return TRUE;
            HideKeyTips();
            return FALSE;
        }
        if (CMFCRibbonPanelMenuBar* popup = GetActivePopup())
            return popup->OnKey(virtualKey);
        return FALSE;
    }
    // Escape goes back one step: from a menu to the one below it, from the last menu or from a
    // category to the top level, and from there out of the key tips.
    if (virtualKey == VK_ESCAPE) {
        switch (m_keyTipLevel) {
        case KeyTips::Popup:
            if (CMFCRibbonPanelMenuBar* popup = GetActivePopup())
                ClosePopup(popup);
            // ClosePopup has ended the key tips if that was the last menu, so the top level is set
            // again after it.
            if (m_popups.empty())
                SetKeyTipLevel(KeyTips::Top);
            break;
        case KeyTips::Category:
            SetKeyTipLevel(KeyTips::Top);
            break;
        default:
            HideKeyTips();
            break;
        }
        return TRUE;
    }
    if (letter) {
        // The result is ignored: while tips are shown, a letter that matches nothing is still used
        // up and does not reach the document as text.
        TypeKey(ch);
        return TRUE;
    }
    // Another key, such as an arrow, ends the tips but is not lost: an open menu gets it, and
    // without one it goes on to the frame.
    HideKeyTips();
    if (CMFCRibbonPanelMenuBar* popup = GetActivePopup())
        return popup->OnKey(virtualKey);
    return FALSE;
}
