/*
 * Runs a property sheet: holds its pages, builds the window with navigation and buttons, and moves
 * between pages. DoModal and Create both make an empty dialog, whose WM_INITDIALOG reaches
 * OnInitDialogMessage; there everything is laid out around the largest page and the start page is
 * shown. Tabs, list, tree, keys and messages all change the page through SetActivePage, which asks
 * the old page, makes the new one's window if needed and asks that too. Before Impl::built is set,
 * only the page list and the start index count; afterwards the controls and the active index do.
 */
#include "platform/ui/sheets/PropertySheet.h"

#include "platform/resources/ResourceModules.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/sheets/internal/SheetTexts.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/WindowState.h"

#include "platform/core/strings/CodePage.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kNavigationId = 0x3022; // the list or tree of a sheet that shows no tabs

// Only layouts named by a numeric id are found; a template given as a string yields null, like a
// missing one.
const Res::Dialog* SheetPageLayout(const CPropertyPage& page) {
    if (!page.m_psp.pszTemplate || !IS_INTRESOURCE(page.m_psp.pszTemplate))
        return nullptr;
    const UINT id = UINT(reinterpret_cast<UINT_PTR>(page.m_psp.pszTemplate));
    return ResourceModules::Dialog(id, page.m_psp.hInstance);
}

// Layout texts are UTF-8 (code page 65001) and are converted by way of UTF-16.
CString SheetText(const std::string& text) {
    return CString(CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(text, 65001)));
}

} // namespace

// The sheet's state behind its public class. The pages are not owned, so they must stay valid as
// long as they are on the sheet.
struct CPropertySheet::Impl {
    std::vector<CPropertyPage*> pages;
    // Index into pages, -1 while none is shown; it has a meaning only while built is true.
    int active = -1;
    Navigation navigation = Navigation::Tabs;
    int navigationWidth = 100;
    bool stacked = true;
    // Taken from WS_CHILD in Create. Such a sheet has no margin, is not centred and refits its
    // pages in OnSize.
    bool child = false;
    bool modal = false; // a modeless sheet has no buttons of its own
    // True from the end of the layout work in OnInitDialogMessage until PostNcDestroy.
    bool built = false;
    bool syncing = false; // the sheet moves the navigation's selection itself
    CTabCtrl tabs;
    CListBox list;
    CTreeCtrl tree;
    // Runs parallel to pages while a tree is shown: the same index means the same page.
    std::vector<HTREEITEM> treeItems;
    CButton ok, cancel, apply, help;
    // Where the page windows go, in the sheet's client coordinates.
    CRect pageArea;
    int margin = 7;
};

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::OnInitDialogMessage)
ON_COMMAND(IDOK, &CPropertySheet::OnOK)
ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancel)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyNow)
ON_COMMAND(IDHELP, &CPropertySheet::OnHelp)
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabChanged)
ON_LBN_SELCHANGE(kNavigationId, &CPropertySheet::OnListChanged)
ON_NOTIFY(TVN_SELCHANGED, kNavigationId, &CPropertySheet::OnTreeChanged)
ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnPageChanged)
ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnPageUnchanged)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSelMessage)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButtonMessage)
ON_MESSAGE(PSM_QUERYSIBLINGS, &CPropertySheet::OnQuerySiblingsMessage)
ON_MESSAGE(PSM_CANCELTOCLOSE, &CPropertySheet::OnCancelToCloseMessage)
ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControlMessage)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPageMessage)
ON_MESSAGE(PSM_APPLY, &CPropertySheet::OnApplyMessage)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : m_impl(std::make_unique<Impl>()) {}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : CPropertySheet() {
    Construct(captionId, parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet() {
    Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
    // The window has to go while m_impl still exists, because the handlers that run during its
    // destruction use it.
    if (m_hWnd)
        DestroyWindow();
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT selectPage) {
    Construct(AfxLoadString(captionId).GetString(), parent, selectPage);
}

void CPropertySheet::Construct(LPCTSTR caption, CWnd* parent, UINT selectPage) {
    m_caption = caption ? caption : "";
    // pszCaption points into m_caption and has to be set again whenever that string changes.
    m_psh.pszCaption = m_caption.GetString();
    m_psh.hwndParent = parent ? parent->m_hWnd : nullptr;
    m_psh.nStartPage = selectPage;
}

// ---- pages ----

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page)
        return;
    Impl& s = *m_impl;
    s.pages.push_back(page);
    m_psh.nPages = UINT(s.pages.size());
    // Before the window is built the page list is enough: OnInitDialogMessage fills the navigation
    // from it.
    if (!s.built)
        return;
    CString caption = page->m_caption;
    if (caption.IsEmpty())
        if (const Res::Dialog* layout = SheetPageLayout(*page))
            caption = SheetText(layout->caption);
    const int index = int(s.pages.size()) - 1;
    // Changing the items can make a control report a new selection; while syncing is set the
    // handlers ignore that.
    s.syncing = true;
    // The tab control gets the item even beside a list or tree, since it exists there too, only
    // hidden.
    s.tabs.InsertItem(index, caption);
    if (s.list.m_hWnd)
        s.list.AddString(caption);
    if (s.tree.m_hWnd)
        s.treeItems.push_back(s.tree.InsertItem(caption));
    s.syncing = false;
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index) {
    Impl& s = *m_impl;
    if (index < 0 || index >= int(s.pages.size()))
        return;
    // The active page is left while its index still holds: removing page 0 goes to page 1,
    // removing page 3 to page 2. The removal goes on even if that switch is refused.
    if (s.built && index == s.active && s.pages.size() > 1)
        SetActivePage(index == 0 ? 1 : index - 1);
    CPropertyPage* page = s.pages[size_t(index)];
    s.pages.erase(s.pages.begin() + index);
    m_psh.nPages = UINT(s.pages.size());
    if (s.built) {
        s.syncing = true;
        s.tabs.DeleteItem(index);
        if (s.list.m_hWnd)
            s.list.DeleteString(UINT(index));
        if (s.tree.m_hWnd && size_t(index) < s.treeItems.size()) {
            s.tree.DeleteItem(s.treeItems[size_t(index)]);
            s.treeItems.erase(s.treeItems.begin() + index);
        }
        s.syncing = false;
        // Later pages move down by one: with page 1 removed and page 3 active, active becomes 2.
        // The two are still equal when the only page goes or the switch above was refused.
        if (s.active == index)
            s.active = -1;
        else if (s.active > index)
            --s.active;
    }
    // Only the window is destroyed; the page object stays with its owner.
    if (page->m_hWnd)
        page->DestroyWindow();
}

int CPropertySheet::GetPageCount() const {
    return int(m_impl->pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    const auto& pages = m_impl->pages;
    // Any index may be passed, so callers hand over active even when it is -1 and get null.
    return index >= 0 && index < int(pages.size()) ? pages[size_t(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    const auto& pages = m_impl->pages;
    const auto it = std::find(pages.begin(), pages.end(), page);
    return it == pages.end() ? -1 : int(it - pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Before the window exists the start page counts as the active one; a start index out of range
    // gives null.
    return m_impl->built ? GetPage(m_impl->active) : GetPage(int(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const {
    return m_impl->built ? m_impl->active : int(m_psh.nStartPage);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    return m_impl->tabs.m_hWnd ? &m_impl->tabs : nullptr;
}

void CPropertySheet::EnableStackedTabs(BOOL stacked) {
    // Read when the tab control is created, so it must be set before DoModal or Create.
    m_impl->stacked = stacked != FALSE;
}

void CPropertySheet::SetNavigation(Navigation kind, int width) {
    // The kind decides which controls OnInitDialogMessage makes, so it too must be set before the
    // window exists.
    m_impl->navigation = kind;
    m_impl->navigationWidth = std::max(width, 1);
}

CPropertySheet::Navigation CPropertySheet::GetNavigation() const {
    return m_impl->navigation;
}

void CPropertySheet::SetTitle(LPCTSTR text, UINT style) {
    m_caption = text ? text : "";
    m_psh.pszCaption = m_caption.GetString();
    // Only PSH_PROPTITLE is taken from style; the other flags keep their values.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (style & PSH_PROPTITLE);
    if (!m_hWnd)
        return;
    // The "properties" form goes to the window only and m_caption stays plain. Otherwise passing
    // m_caption in again, as OnInitDialogMessage does, would wrap the title twice.
    CString title = m_caption;
    if (m_psh.dwFlags & PSH_PROPTITLE)
        AfxFormatString1(title, SheetTexts::kProperties, m_caption);
    SetWindowText(title);
}

// ---- the sheet's window ----

namespace {

// The sheet's own window: a dialog without controls, in the first page's font so that its
// buttons match the pages; the sheet makes its controls when the window exists.
Res::Dialog SheetWindowLayout(const std::vector<CPropertyPage*>& pages, DWORD style, DWORD exStyle) {
    Res::Dialog layout;
    if (!pages.empty())
        if (const Res::Dialog* first = SheetPageLayout(*pages.front())) {
            layout.pointSize = first->pointSize;
            layout.face = first->face;
        }
    // Always made hidden, since it is empty and has no proper size until OnInitDialogMessage has
    // run; Create shows it afterwards.
    layout.style = style & ~WS_VISIBLE;
    // Lets the Tab key walk into the controls of the child pages.
    layout.exStyle = exStyle | WS_EX_CONTROLPARENT;
    return layout;
}

bool PageLayoutsExist(const std::vector<CPropertyPage*>& pages) {
    // all_of would answer true for an empty list, but a sheet without pages must not open.
    if (pages.empty())
        return false;
    return std::all_of(pages.begin(), pages.end(),
                       [](const CPropertyPage* p) { return SheetPageLayout(*p) != nullptr; });
}

} // namespace

INT_PTR CPropertySheet::DoModal() {
    // All layouts are checked before anything is made, so a missing one fails here and not when
    // the user reaches that page.
    if (!PageLayoutsExist(m_impl->pages))
        return -1;
    m_impl->child = false;
    // Makes OnInitDialogMessage add the row of buttons.
    m_impl->modal = true;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const Res::Dialog layout = SheetWindowLayout(m_impl->pages, style, 0);
    CWnd* parent = m_psh.hwndParent ? CWnd::FromHandle(m_psh.hwndParent) : nullptr;
    return DialogBuilder::RunModal(this, layout, parent);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (m_hWnd || !PageLayoutsExist(m_impl->pages))
        return FALSE;
    // This value means that the caller gave no style: the sheet becomes a visible popup dialog.
    if (style == DWORD(-1))
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    m_impl->child = (style & WS_CHILD) != 0;
    m_impl->modal = false;
    if (parent)
        m_psh.hwndParent = parent->m_hWnd;
    CWnd* owner = parent ? parent : (m_impl->child ? nullptr : AfxGetMainWnd());
    Res::Dialog layout = SheetWindowLayout(m_impl->pages, style, exStyle);
    if (!DialogBuilder::CreateDialog(this, layout, owner))
        return FALSE;
    // SW_SHOWNA shows a child sheet without activating it.
    if (style & WS_VISIBLE)
        ShowWindow(m_impl->child ? SW_SHOWNA : SW_SHOWNORMAL);
    return TRUE;
}

void CPropertySheet::EndDialog(int result) {
    if (!m_hWnd)
        return;
    // Stored before the modal loop is told to end, so that the result is there once the loop
    // returns.
    WindowAccess::ModalResult(this) = result;
    // A modeless sheet is only hidden: its window and pages live on until someone destroys it, at
    // the latest the destructor.
    if (m_bInModalLoop)
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

namespace {

// Covers a title put into m_psp directly rather than through a string id.
CString PageTitle(CPropertyPage& page) {
    if ((page.m_psp.dwFlags & PSP_USETITLE) && page.m_psp.pszTitle)
        return CString(page.m_psp.pszTitle);
    return CString();
}

} // namespace

LRESULT CPropertySheet::OnInitDialogMessage(WPARAM, LPARAM) {
    Impl& s = *m_impl;
    // The same object can be shown again, so what is left of an earlier window is dropped here.
    s.active = -1;
    s.treeItems.clear();
    // Four by eight dialog units are one base unit, so unit.Width() is the pixel width of 4
    // horizontal units. At 8 pixels the 7-unit margin becomes 7 * 8 / 4 = 14.
    CRect unit(0, 0, 4, 8);
    MapDialogRect(&unit);
    s.margin = s.child ? 0 : std::max(1, MulDiv(7, unit.Width(), 4));

    // The page area holds the largest page.
    CSize page(0, 0);
    for (CPropertyPage* p : s.pages)
        if (const Res::Dialog* layout = SheetPageLayout(*p)) {
            const SIZE size = DialogBuilder::PixelSize(*layout);
            // Width and height are taken separately: pages of 300x100 and 200x250 give an area of
            // 300x250.
            page.cx = std::max(page.cx, size.cx);
            page.cy = std::max(page.cy, size.cy);
        }

    // The navigation: tabs, or a list or tree at the left (the tabs are then kept, hidden).
    const bool tabsShown = s.navigation == Navigation::Tabs;
    int left = s.margin;
    const DWORD tabStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | (s.stacked ? TCS_MULTILINE : 0) |
                           (tabsShown ? WS_VISIBLE : 0);
    // The rectangle is a placeholder; the real one is worked out below, when the tabs are in.
    s.tabs.Create(tabStyle, CRect(0, 0, 10, 10), this, AFX_IDC_TAB_CONTROL);
    std::vector<CString> captions;
    for (CPropertyPage* p : s.pages) {
        // The first text that is not empty wins: the string given by id, the title in the page's
        // record, the layout's caption.
        CString caption = p->m_caption;
        if (caption.IsEmpty())
            caption = PageTitle(*p);
        if (caption.IsEmpty())
            if (const Res::Dialog* layout = SheetPageLayout(*p))
                caption = SheetText(layout->caption);
        captions.push_back(caption);
        s.tabs.InsertItem(int(captions.size()) - 1, caption);
    }
    CRect content;
    if (tabsShown) {
        CRect outer(0, 0, page.cx, page.cy);
        // Grows the page area to the whole tab control, which can push its corner below zero. If
        // (0,0,300,200) becomes (-4,-24,304,204), a margin of 7 shifts it to (7,7,315,235), and
        // the second AdjustRect gives back a 300x200 page area inside it.
        s.tabs.AdjustRect(TRUE, &outer);
        outer.OffsetRect(left - outer.left, s.margin - outer.top);
        s.tabs.MoveWindow(&outer, FALSE);
        s.pageArea = outer;
        s.tabs.AdjustRect(FALSE, &s.pageArea);
        content = outer;
    } else {
        const CRect nav(left, s.margin, left + s.navigationWidth, s.margin + page.cy);
        // Filling the list or tree must not be taken for the user choosing a page.
        s.syncing = true;
        if (s.navigation == Navigation::List) {
            s.list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                              LBS_NOINTEGRALHEIGHT,
                          nav, this, kNavigationId);
            for (const CString& caption : captions)
                s.list.AddString(caption);
        } else {
            s.tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_SHOWSELALWAYS, nav, this,
                          kNavigationId);
            for (const CString& caption : captions)
                s.treeItems.push_back(s.tree.InsertItem(caption));
        }
        s.syncing = false;
        // With a margin of 14 and a width of 100 the navigation spans 14 to 114 and the pages
        // start at 128.
        left = nav.right + s.margin;
        s.pageArea = CRect(left, s.margin, left + page.cx, s.margin + page.cy);
        s.tabs.MoveWindow(&s.pageArea, FALSE);
        content = CRect(nav.left, nav.top, s.pageArea.right, s.pageArea.bottom);
    }

    // The buttons along the bottom, from the right: Help, Apply, Cancel, OK.
    int bottom = content.bottom;
    if (s.modal) {
        CRect size(0, 0, 50, 14);
        MapDialogRect(&size);
        const int gap = std::max(1, MulDiv(4, unit.Width(), 4));
        const int top = content.bottom + s.margin;
        // The right edge of the next button. Each call of place moves it left by one button and a
        // gap, so a Help or Apply button that is left out leaves no hole.
        int right = content.right;
        const auto place = [&](CButton& button, UINT textId, UINT id, DWORD extra) {
            const CRect r(right - size.Width(), top, right, top + size.Height());
            button.Create(AfxLoadString(textId), WS_CHILD | WS_VISIBLE | WS_TABSTOP | extra, r, this, id);
            button.SetFont(GetFont(), FALSE);
            right = r.left - gap;
        };
        if (m_psh.dwFlags & PSH_HASHELP)
            place(s.help, SheetTexts::kHelp, IDHELP, BS_PUSHBUTTON);
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
            place(s.apply, SheetTexts::kApply, ID_APPLY_NOW, BS_PUSHBUTTON);
            // Stays disabled until a page reports a change with PSM_CHANGED.
            s.apply.EnableWindow(FALSE);
        }
        place(s.cancel, SheetTexts::kCancel, IDCANCEL, BS_PUSHBUTTON);
        place(s.ok, SheetTexts::kOk, IDOK, BS_DEFPUSHBUTTON);
        bottom = top + size.Height();
    }
    if (s.tabs.m_hWnd)
        s.tabs.SetFont(GetFont(), FALSE);

    // The window around it all.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // The difference between window and client size is the frame and caption, which SetWindowPos
    // counts and the layout above does not.
    const int cx = content.right + s.margin + (window.Width() - client.Width());
    const int cy = bottom + s.margin + (window.Height() - client.Height());
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    SetTitle(m_caption, m_psh.dwFlags & PSH_PROPTITLE);
    // Must come before the start page is activated: until then SetActivePage would only store the
    // index and show nothing.
    s.built = true;

    // The start page.
    const int count = int(s.pages.size());
    // A start index beyond the end falls back to the last page: 9 with three pages starts at 2.
    const int start = count == 0 ? -1 : std::clamp(int(m_psh.nStartPage), 0, count - 1);
    if (start >= 0)
        SetActivePage(start);

    // A derived sheet that has set the focus itself answers FALSE and keeps it where it is.
    if (OnInitDialog()) {
        if (CPropertyPage* active = GetActivePage())
            if (CWnd* first = active->GetNextDlgTabItem(nullptr))
                first->SetFocus();
    }
    // FALSE tells the dialog code that the focus is already settled.
    return FALSE;
}

BOOL CPropertySheet::OnInitDialog() {
    // A child sheet stays where its parent put it.
    if (!m_impl->child)
        CenterWindow(m_psh.hwndParent ? CWnd::FromHandle(m_psh.hwndParent) : nullptr);
    return TRUE;
}

void CPropertySheet::PostNcDestroy() {
    // Without its window the sheet is back to its pages and start page.
    m_impl->built = false;
    m_impl->active = -1;
    CWnd::PostNcDestroy();
}

void CPropertySheet::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Sizes that arrive while the sheet is still being laid out find built false and are passed
    // over.
    Impl& s = *m_impl;
    // Only a child sheet follows its size: a dialog keeps the size its pages gave it.
    if (!s.built || !s.child || cx <= 0 || cy <= 0)
        return;
    if (s.navigation == Navigation::Tabs) {
        s.tabs.MoveWindow(0, 0, cx, cy);
        s.pageArea = CRect(0, 0, cx, cy);
        s.tabs.AdjustRect(FALSE, &s.pageArea);
    } else {
        CWnd* nav = s.list.m_hWnd ? static_cast<CWnd*>(&s.list) : &s.tree;
        // The navigation never gets wider than the sheet: at a width of 80 a navigation of 100
        // takes all 80 and leaves the pages none.
        nav->MoveWindow(0, 0, std::min(s.navigationWidth, cx), cy);
        s.pageArea = CRect(std::min(s.navigationWidth, cx), 0, cx, cy);
        s.tabs.MoveWindow(&s.pageArea);
    }
    // Hidden pages are moved as well, because SetActivePage shows a page without placing it again.
    for (CPropertyPage* page : s.pages)
        if (page->m_hWnd)
            page->MoveWindow(&s.pageArea);
}

void CPropertySheet::OnSetFocus(CWnd* oldWindow) {
    // The focus goes into the active page rather than to the tabs.
    if (CPropertyPage* active = m_impl->built ? GetPage(m_impl->active) : nullptr)
        if (active->m_hWnd)
            if (CWnd* first = active->GetNextDlgTabItem(nullptr)) {
                first->SetFocus();
                return;
            }
    // Reached when there is no page window or nothing in it that takes the Tab key.
    CWnd::OnSetFocus(oldWindow);
}

// ---- changing the page ----

namespace {

// Puts one PSN_ question to a page, which must have a window. hwndFrom has to be the sheet, as
// CPropertyPage::OnNotify tells the sheet's questions from its controls' by it. SendMessage
// returns only after the page has answered, so the record can live on the stack.
LRESULT AskPage(CPropertySheet& sheet, CPropertyPage& page, UINT code, LPARAM param = 0) {
    PSHNOTIFY notify{};
    notify.hdr.hwndFrom = sheet.m_hWnd;
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lParam = param;
    return page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Makes the page's window inside the sheet from its layout.
bool MakePageWindow(CPropertySheet& sheet, CPropertyPage& page, const CRect& area) {
    // A page's window is made on its first visit and kept, so its controls hold their contents
    // while other pages are shown.
    if (page.m_hWnd)
        return true;
    const Res::Dialog* layout = SheetPageLayout(page);
    if (!layout)
        return false;
    // The resource's layout is shared and const, so a copy is changed.
    Res::Dialog child = *layout;
    // A layout drawn as a window of its own loses its frame, caption and popup style to fit inside
    // the sheet. It also loses WS_VISIBLE, so that it is not seen before it has accepted
    // PSN_SETACTIVE.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                                   WS_VISIBLE | DS_CENTER)) |
                  WS_CHILD | DS_CONTROL;
    child.exStyle |= WS_EX_CONTROLPARENT;
    child.x = child.y = 0;
    if (!DialogBuilder::CreateDialog(&page, child, &sheet))
        return false;
    // Stretched to the whole page area, which a smaller layout would not fill.
    page.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

} // namespace

// The old page is asked first, then the new one is made and asked. The active index and the
// visible window change only when both agree, so after a refusal the old page is still the one
// shown. FALSE means a bad index, a refusal or a page window that could not be made.
BOOL CPropertySheet::SetActivePage(int index) {
    Impl& s = *m_impl;
    if (index < 0 || index >= int(s.pages.size()))
        return FALSE;
    if (!s.built) {
        m_psh.nStartPage = UINT(index);
        return TRUE;
    }
    // Puts the navigation back on the active page. This matters after a refusal too: a click on
    // page 3 has already moved the list's selection, and it must return to page 1 if that page
    // does not let go. While syncing is set, the controls' own reports do not lead back in here.
    const auto sync = [&] {
        s.syncing = true;
        if (s.tabs.m_hWnd && s.tabs.GetCurSel() != s.active)
            s.tabs.SetCurSel(s.active);
        if (s.list.m_hWnd && s.list.GetCurSel() != s.active)
            s.list.SetCurSel(s.active);
        if (s.tree.m_hWnd && s.active >= 0 && size_t(s.active) < s.treeItems.size() &&
            s.tree.GetSelectedItem() != s.treeItems[size_t(s.active)])
            s.tree.SelectItem(s.treeItems[size_t(s.active)]);
        s.syncing = false;
    };
    // The page is not asked again when it is already active; only the selection is put right.
    if (index == s.active) {
        sync();
        return TRUE;
    }
    CPropertyPage* old = GetPage(s.active);
    if (old && old->m_hWnd && AskPage(*this, *old, PSN_KILLACTIVE) != 0) {
        sync();
        return FALSE;
    }
    CPropertyPage* page = s.pages[size_t(index)];
    // The order matters: the page needs a window before it can be asked. If it refuses, the window
    // stays hidden and serves the next attempt.
    if (!MakePageWindow(*this, *page, s.pageArea) || AskPage(*this, *page, PSN_SETACTIVE) == -1) {
        sync();
        return FALSE;
    }
    s.active = index;
    // Both windows fill the same area, so the old one is hidden before the new one appears.
    if (old && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    sync();
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) {
    // The tab moves only when the active page lets it go; SetActivePage asks again, which a
    // page answers the same way.
    Impl& s = *m_impl;
    CPropertyPage* active = GetPage(s.active);
    *result = (active && active->m_hWnd && AskPage(*this, *active, PSN_KILLACTIVE) != 0) ? TRUE : FALSE;
}

void CPropertySheet::OnTabChanged(NMHDR*, LRESULT*) {
    // The control has already moved its selection; SetActivePage follows it or moves it back.
    if (!m_impl->syncing)
        SetActivePage(m_impl->tabs.GetCurSel());
}

void CPropertySheet::OnListChanged() {
    if (!m_impl->syncing)
        SetActivePage(m_impl->list.GetCurSel());
}

void CPropertySheet::OnTreeChanged(NMHDR*, LRESULT*) {
    Impl& s = *m_impl;
    if (s.syncing)
        return;
    // The tree reports an item, whose place in treeItems is the page's index. An empty selection
    // matches nothing and is ignored.
    const auto it = std::find(s.treeItems.begin(), s.treeItems.end(), s.tree.GetSelectedItem());
    if (it != s.treeItems.end())
        SetActivePage(int(it - s.treeItems.begin()));
}

// ---- the buttons ----

namespace {

// Sends PSN_APPLY to every page that was made; false (the sheet shown on the page that refused
// when it asks for that) when one refused.
bool ApplyMadePages(CPropertySheet& sheet, std::vector<CPropertyPage*>& pages, bool ok) {
    for (size_t i = 0; i < pages.size(); ++i) {
        CPropertyPage* page = pages[i];
        // A page that was never shown has no controls and so nothing to apply.
        if (!page->m_hWnd)
            continue;
        // Pages are asked in their order, and those that accepted before a refusal are not undone.
        // The last argument lets a page tell OK from Apply.
        const LRESULT answer = AskPage(sheet, *page, PSN_APPLY, ok ? TRUE : FALSE);
        if (answer == PSNRET_INVALID) {
            // Only PSNRET_INVALID brings the refusing page to the front; CPropertyPage's own
            // refusal does not ask for that.
            sheet.SetActivePage(int(i));
            return false;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return false;
    }
    return true;
}

} // namespace

void CPropertySheet::OnOK() {
    Impl& s = *m_impl;
    CPropertyPage* active = GetPage(s.active);
    // PSN_KILLACTIVE makes the active page take its controls into its members. The other pages did
    // so when they were left, so PSN_APPLY finds current values everywhere.
    if (active && active->m_hWnd && AskPage(*this, *active, PSN_KILLACTIVE) != 0)
        return;
    if (!ApplyMadePages(*this, s.pages, true))
        return;
    // The page objects can outlive this showing of the sheet, so no old mark may remain.
    for (CPropertyPage* page : s.pages)
        page->m_modified = false;
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    Impl& s = *m_impl;
    CPropertyPage* active = GetPage(s.active);
    // Only the active page can stop the cancelling. After that every page with a window is told to
    // reset, without a say.
    if (active && active->m_hWnd && AskPage(*this, *active, PSN_QUERYCANCEL) != 0)
        return;
    for (CPropertyPage* page : s.pages)
        if (page->m_hWnd)
            AskPage(*this, *page, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() {
    Impl& s = *m_impl;
    // PressButton and command messages get here without a click, so the button's state is checked
    // again. A sheet without an Apply button goes on and applies.
    if (s.apply.m_hWnd && !s.apply.IsWindowEnabled())
        return;
    CPropertyPage* active = GetPage(s.active);
    // The page hands over its values though it is not left; the PSN_SETACTIVE at the end makes it
    // active again.
    if (active && active->m_hWnd && AskPage(*this, *active, PSN_KILLACTIVE) != 0)
        return;
    if (!ApplyMadePages(*this, s.pages, false))
        return;
    for (CPropertyPage* page : s.pages)
        page->m_modified = false;
    if (s.apply.m_hWnd)
        s.apply.EnableWindow(FALSE);
    // The active page shows the values as they are now.
    if ((active = GetPage(s.active)) && active->m_hWnd)
        AskPage(*this, *active, PSN_SETACTIVE);
}

void CPropertySheet::OnHelp() {
    if (CPropertyPage* active = GetPage(m_impl->active); active && active->m_hWnd)
        AskPage(*this, *active, PSN_HELP);
}

BOOL CPropertySheet::PressButton(int button) {
    // The handlers are called directly, so this also works on a modeless sheet, which has no
    // buttons.
    if (!m_hWnd)
        return FALSE;
    switch (button) {
    case PSBTN_OK:
        OnOK();
        return TRUE;
    case PSBTN_CANCEL:
        OnCancel();
        return TRUE;
    case PSBTN_APPLYNOW:
        OnApplyNow();
        return TRUE;
    case PSBTN_HELP:
        OnHelp();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    // Mouse and other messages go the normal way; only keys for the sheet or a window inside it
    // are looked at.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the one before.
    if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
        (msg->wParam == VK_TAB || msg->wParam == VK_NEXT || msg->wParam == VK_PRIOR)) {
        const int count = GetPageCount();
        if (count > 0) {
            const bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
            // Going back adds count - 1 instead of subtracting 1, which keeps the remainder from
            // turning negative: with four pages, back from 0 is 3 % 4 = 3 and forward from 3 is 4
            // % 4 = 0.
            SetActivePage((m_impl->active + (back ? count - 1 : 1)) % count);
        }
        // The key is used up even when a page refuses the change.
        return TRUE;
    }
    // Tab, Enter and Escape are handled here for the whole sheet, as
    // CPropertyPage::PreTranslateMessage leaves them alone on a sheet.
    return ::IsDialogMessage(m_hWnd, msg);
}

// ---- what the pages ask ----

LRESULT CPropertySheet::OnPageChanged(WPARAM wParam, LPARAM) {
    for (CPropertyPage* page : m_impl->pages)
        if (page->m_hWnd == reinterpret_cast<HWND>(wParam))
            page->m_modified = true;
    if (m_impl->apply.m_hWnd)
        m_impl->apply.EnableWindow(TRUE);
    return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM wParam, LPARAM) {
    bool any = false;
    for (CPropertyPage* page : m_impl->pages) {
        if (page->m_hWnd == reinterpret_cast<HWND>(wParam))
            page->m_modified = false;
        // Collected over all pages, so Apply stays enabled while another page still has changes.
        any = any || page->m_modified;
    }
    if (m_impl->apply.m_hWnd)
        m_impl->apply.EnableWindow(any ? TRUE : FALSE);
    return 0;
}

LRESULT CPropertySheet::OnSetCurSelMessage(WPARAM wParam, LPARAM lParam) {
    // A page window in lParam goes before the index in wParam; if no page has that window, the
    // index is used.
    if (lParam)
        for (size_t i = 0; i < m_impl->pages.size(); ++i)
            if (m_impl->pages[i]->m_hWnd == reinterpret_cast<HWND>(lParam))
                return SetActivePage(int(i));
    return SetActivePage(int(wParam));
}

LRESULT CPropertySheet::OnPressButtonMessage(WPARAM wParam, LPARAM) {
    return PressButton(int(wParam));
}

LRESULT CPropertySheet::OnQuerySiblingsMessage(WPARAM wParam, LPARAM lParam) {
    // The page that asked is included here, unlike in CPropertyPage::QuerySiblings. Pages without
    // a window are passed over.
    for (CPropertyPage* page : m_impl->pages)
        if (page->m_hWnd)
            if (const LRESULT answer = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                return answer;
    return 0;
}

LRESULT CPropertySheet::OnCancelToCloseMessage(WPARAM, LPARAM) {
    Impl& s = *m_impl;
    // Only the buttons' look changes: the one now reading "Close" still runs OnOK. Without buttons
    // nothing happens.
    if (s.cancel.m_hWnd)
        s.cancel.EnableWindow(FALSE);
    if (s.ok.m_hWnd)
        s.ok.SetWindowText(AfxLoadString(SheetTexts::kClose));
    return 0;
}

LRESULT CPropertySheet::OnGetTabControlMessage(WPARAM, LPARAM) {
    // The tab control exists, hidden, beside a list or tree too, so its handle is given there as
    // well.
    return reinterpret_cast<LRESULT>(m_impl->tabs.m_hWnd);
}

LRESULT CPropertySheet::OnGetCurrentPageMessage(WPARAM, LPARAM) {
    CPropertyPage* active = m_impl->built ? GetPage(m_impl->active) : nullptr;
    return reinterpret_cast<LRESULT>(active ? active->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnApplyMessage(WPARAM, LPARAM) {
    const bool done = ApplyMadePages(*this, m_impl->pages, false);
    // The marks and the Apply button are cleared only when no page refused; otherwise the changes
    // stay pending.
    if (done) {
        for (CPropertyPage* page : m_impl->pages)
            page->m_modified = false;
        if (m_impl->apply.m_hWnd)
            m_impl->apply.EnableWindow(FALSE);
    }
    return done ? TRUE : FALSE;
}
