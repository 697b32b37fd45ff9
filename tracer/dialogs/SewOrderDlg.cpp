/*
 * Shows the sewing order as frames in two strips, by colour and by part, and lets the user move
 * them. Both strips share m_model, which holds the order, the selection and the current tab and is
 * built from the engine on opening. Each move changes the model, rebuilds the current strip and
 * passes the selected objects to the engine; OnOK then hands the order over with Apply. The window
 * stretches in width only, and its width and zoom switch are kept in the profile for the next
 * opening.
 */
#include "tracer/dialogs/SewOrderDlg.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/dialogs/SewOrderStrip.h"
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/tooltips/PromptAndTip.h"
#include "platform/ui/windows/WidthOnlySizing.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace {

constexpr const char* kWidthKey = "SewOrderDialogWidth";
constexpr const char* kButtonStateKey = "SewOrderDialogButtonState";
constexpr int kMoveButtonWidth = 26, kButtonHeight = 22;

} // namespace

BEGIN_MESSAGE_MAP(CFilmDialogTF, CDialog)
    ON_BN_CLICKED(CFilmDialogTF::kFront, &CFilmDialogTF::OnFront)
    ON_BN_CLICKED(CFilmDialogTF::kForward, &CFilmDialogTF::OnForward)
    ON_BN_CLICKED(CFilmDialogTF::kBackward, &CFilmDialogTF::OnBackward)
    ON_BN_CLICKED(CFilmDialogTF::kBack, &CFilmDialogTF::OnBack)
    ON_BN_CLICKED(CFilmDialogTF::kZoom, &CFilmDialogTF::OnZoom)
    ON_NOTIFY(TCN_SELCHANGE, CFilmDialogTF::kTab, &CFilmDialogTF::OnTabChange)
    ON_WM_DRAWITEM()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CFilmDialogTF::OnToolTipNotify)
    ON_MESSAGE(CFilmDialogTF::kMsgRestoreWidth, &CFilmDialogTF::OnRestoreWidth)
END_MESSAGE_MAP()

CFilmDialogTF::CFilmDialogTF(COthc& engine, CWnd* parent) : CDialog(IDD, parent), m_engine(engine) {}

CFilmDialogTF::~CFilmDialogTF() = default;

CFilmWindowTF* CFilmDialogTF::Strip() const {
    // Null until OnInitDialog has made the strip, if making it failed, and after OnDestroy, so
    // callers test the result.
    return m_model.InColourTab() ? m_pColourStrip : m_pPartStrip;
}

BOOL CFilmDialogTF::OnInitDialog() {
    CDialog::OnInitDialog();
    // 1. The height of the frame numbers.
    {
        CClientDC dc(this);
        CFont* font = GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        // Measured with the dialog's font selected, as a fresh DC holds the system font. The lower
        // bound of 1 keeps the height usable if measuring gives 0.
        m_nTextHeight = std::max(1, int(dc.GetTextExtent("100").cy));
        if (old)
            dc.SelectObject(old);
    }
    // 2 and 3. The tabs, and the two strips in their display area.
    CRect client;
    GetClientRect(&client);
    // The height of 100 is provisional: the real one depends on the tab row, which can be measured
    // only once the control has its tabs.
    m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, CRect(m_nTabMargin, m_nTabMargin, client.right - m_nTabMargin, 100),
                  this, kTab);
    m_tabs.InsertItem(0, AfxLoadString(kColourTabText));
    m_tabs.InsertItem(1, AfxLoadString(kPartTabText));
    // 4. The display area holds the frames, their numbers and the scroll bar.
    CRect display(0, 0, client.Width() - 2 * m_nTabMargin, 70 + m_nTextHeight + GetSystemMetrics(SM_CYHSCROLL));
    CRect tabRect = display;
    // With TRUE the call goes from display area to window size. A text height of 13 and a scroll
    // bar of 17 ask for 70 + 13 + 17 = 100 pixels of display, to which the tab row and borders are
    // added.
    m_tabs.AdjustRect(TRUE, &tabRect);
    m_nTabHeight = tabRect.Height();
    m_tabs.MoveWindow(CRect(m_nTabMargin, m_nTabMargin, client.right - m_nTabMargin, m_nTabMargin + m_nTabHeight));
    CRect page;
    // The strips are children of the tab control, so their rectangle is in its client coordinates,
    // not the dialog's.
    m_tabs.GetClientRect(&page);
    m_tabs.AdjustRect(FALSE, &page);
    const struct {
        CFilmWindowTF** strip;
        const char* name;
        UINT id;
        BOOL colour;
    } strips[] = {{&m_pColourStrip, "FilmWindowColor", kColourStrip, TRUE}, {&m_pPartStrip, "FilmWindowPart", kPartStrip, FALSE}};
    // Each entry carries the address of the member to fill, which is written only after Create
    // succeeds; a failed strip leaves its member as it was.
    for (const auto& s : strips) {
        auto* strip = static_cast<CFilmWindowTF*>(RUNTIME_CLASS(CFilmWindowTF)->CreateObject());
        if (!strip)
            continue;
        // Comes before Create, so the strip already has its dialog and model when its first window
        // messages arrive.
        strip->Attach(*this, m_model, s.colour);
        if (!strip->Create(nullptr, s.name, WS_CHILD | (s.colour ? WS_VISIBLE : 0), page, &m_tabs, s.id))
            continue; // a view that could not be made has deleted itself
        *s.strip = strip;
    }
    // 5. The order list from the engine, its colour frames.
    if (m_pColourStrip && m_pPartStrip) {
        CWaitCursor wait;
        m_model.Build(m_engine);
        RECT bounds{};
        m_engine.GetDesignBoundRect(&bounds);
        m_rcDesign = bounds;
        // Only the colour strip gets frames now, as the dialog opens on its tab; the part strip
        // gets its own when ShowStrip shows it.
        m_pColourStrip->BuildFrames();
    }
    // 6. The buttons' pictures; the moves and OK wait for a selection and a move.
    const struct {
        UINT control, icon;
    } pictures[] = {{kFront, kFrontIcon}, {kForward, kForwardIcon}, {kBackward, kBackwardIcon}, {kBack, kBackIcon},
                    {kZoom, kZoomIcon}};
    for (const auto& p : pictures)
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(p.control)))
            if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(p.icon))) {
                // The text is cleared only once the icon is loaded, so a button without its icon
                // can still be recognised.
                button->SetWindowText("");
                button->SetIcon(icon);
            }
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    // 7. The row of buttons under the tabs; the dialog holds it with 8 pixels to spare.
    const int y = m_nTabMargin + m_nTabHeight + 5;
    int x = m_nTabMargin, right = x;
    // Places a control at x and records its right edge. A missing control leaves right unchanged
    // and so takes no room in the row.
    auto place = [&](UINT id, int width) {
        if (CWnd* control = GetDlgItem(id)) {
            control->MoveWindow(CRect(x, y, x + width, y + kButtonHeight));
            right = x + width;
        }
    };
    auto widthOf = [&](UINT id) {
        CRect r(0, 0, 60, kButtonHeight);
        if (CWnd* control = GetDlgItem(id))
            control->GetWindowRect(&r);
        return r.Width();
    };
    place(kZoom, std::max(kMoveButtonWidth, widthOf(kZoom)));
    x = right + 10;
    for (UINT id : {kFront, kForward, kBackward, kBack}) {
        place(id, kMoveButtonWidth);
        x = right;
    }
    x = right + 150;
    place(IDOK, widthOf(IDOK));
    x = right + 20;
    place(IDCANCEL, widthOf(IDCANCEL));
    // The client area the layout needs; the stored width is given once the window shows with
    // its frame.
    m_sizeInitialClient = CSize(right + 8, y + kButtonHeight + 8);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(CRect(window.TopLeft(), FramedSize(m_sizeInitialClient)));
    PostMessage(kMsgRestoreWidth);
    // 8. The zoom switch as it was left.
    if (CWinApp* app = AfxGetApp())
        if (app->GetProfileInt(ForgeIds::Section, kButtonStateKey, 0) & 1) {
            // CheckDlgButton sends no click notification, so OnZoom is called by hand to bring
            // m_bZoom into line with the button.
            CheckDlgButton(kZoom, BST_CHECKED);
            OnZoom();
        }
    // Tooltips for the buttons.
    if (m_tips.Create(this)) {
        // The buttons have their final places by now, and LayOut moves only the tabs and strips,
        // so these rectangles stay right at any window width.
        for (UINT id : {kFront, kForward, kBackward, kBack, kZoom})
            if (CWnd* control = GetDlgItem(id)) {
                CRect r;
                control->GetWindowRect(&r);
                ScreenToClient(&r);
                m_tips.AddTool(this, LPSTR_TEXTCALLBACK(), &r, id);
            }
        m_tips.Activate(TRUE);
    }
    UpdateButtons();
    return TRUE;
}

// Adds the frame's present thickness to a client size: a window of 316 x 239 around a client area
// of 300 x 200 adds 16 and 39.
CSize CFilmDialogTF::FramedSize(CSize client) const {
    CRect window, inside;
    GetWindowRect(&window);
    GetClientRect(&inside);
    return CSize(client.cx + window.Width() - inside.Width(), client.cy + window.Height() - inside.Height());
}

CSize CFilmDialogTF::InitialSize() const {
    return FramedSize(m_sizeInitialClient);
}

LRESULT CFilmDialogTF::OnRestoreWidth(WPARAM, LPARAM) {
    const CSize initial = InitialSize();
    int width = initial.cx;
    // The stored width counts only if it exceeds what the buttons need: with an initial width of
    // 489, a missing entry reads as 0 and gives 489, while 700 gives 700.
    if (CWinApp* app = AfxGetApp())
        width = std::max(width, int(app->GetProfileInt(ForgeIds::Section, kWidthKey, 0)));
    SetWindowPos(nullptr, 0, 0, width, initial.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CFilmDialogTF::LayOut(int width) {
    // WM_SIZE can arrive while the dialog is being created, before the tab control exists.
    if (!m_tabs.GetSafeHwnd())
        return;
    m_tabs.MoveWindow(CRect(m_nTabMargin, m_nTabMargin, std::max(m_nTabMargin + 1, width - m_nTabMargin),
                            m_nTabMargin + m_nTabHeight));
    CRect page;
    m_tabs.GetClientRect(&page);
    m_tabs.AdjustRect(FALSE, &page);
    for (CFilmWindowTF* strip : {m_pColourStrip, m_pPartStrip})
        if (strip && strip->GetSafeHwnd())
            strip->MoveWindow(&page);
}

void CFilmDialogTF::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    LayOut(cx);
}

void CFilmDialogTF::OnGetMinMaxInfo(MINMAXINFO* info) {
    CDialog::OnGetMinMaxInfo(info);
    // A width above 0 shows that OnInitDialog has worked out the layout; before that the default
    // limits stand. Equal least and greatest heights then fix the height, while the greatest width
    // stays open.
    if (m_sizeInitialClient.cx > 0) {
        const CSize initial = InitialSize();
        info->ptMinTrackSize.x = initial.cx;
        info->ptMinTrackSize.y = initial.cy;
        info->ptMaxTrackSize.y = initial.cy;
    }
}

LRESULT CFilmDialogTF::OnNcHitTest(CPoint point) {
    return WidthOnlyHitTest(CDialog::OnNcHitTest(point));
}

void CFilmDialogTF::OnDestroy() {
    if (CWinApp* app = AfxGetApp()) {
        CRect window;
        GetWindowRect(&window);
        // The whole window's width is stored, frame included, because OnRestoreWidth compares it
        // with a framed width.
        app->WriteProfileInt(ForgeIds::Section, kWidthKey, window.Width());
        app->WriteProfileInt(ForgeIds::Section, kButtonStateKey, m_bZoom ? 1 : 0);
    }
    for (CFilmWindowTF* strip : {m_pColourStrip, m_pPartStrip})
        if (strip)
            strip->DestroyFrames();
    m_pColourStrip = m_pPartStrip = nullptr; // they go with their windows
    CDialog::OnDestroy();
}

BOOL CFilmDialogTF::PreTranslateMessage(MSG* msg) {
    if (m_tips.GetSafeHwnd())
        m_tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

BOOL CFilmDialogTF::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
    if (!header || header->idFrom <= 2)
        return FALSE;
    // A button's id is also the id of its string, whose tip part goes to the tooltip and whose
    // prompt part goes to statusText, if one is set.
    const PromptAndTip text = SplitPromptAndTip(AfxLoadString(UINT(header->idFrom)));
    SetToolTipText(*reinterpret_cast<NMTTDISPINFO*>(header), text.tip);
    if (statusText)
        statusText(text.prompt);
    if (result)
        *result = 0;
    return TRUE;
}

void CFilmDialogTF::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    if (!item || item->CtlType != ODT_TAB) {
        CDialog::OnDrawItem(id, item);
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const int tab = int(item->itemID);
    CRect r = item->rcItem;
    // The part tab reads grey until exactly one colour frame is chosen.
    const bool grey = tab == 1 && m_model.InColourTab() && !m_model.OneColourFrameSelected();
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    CFont* font = GetFont();
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    const CString text = AfxLoadString(tab == 0 ? kColourTabText : kPartTabText);
    dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    if (item->itemState & ODS_SELECTED) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        dc->FillSolidRect(r.left, r.bottom - 2, r.Width(), 1, face);
        dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, face);
    }
}

void CFilmDialogTF::UpdateButtons() {
    const bool front = m_model.CanMoveFront(), back = m_model.CanMoveBack();
    for (UINT id : {kFront, kForward})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(front);
    for (UINT id : {kBackward, kBack})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(back);
    // The part tab's label depends on the selection, so the tabs are redrawn along with the
    // buttons.
    if (m_tabs.GetSafeHwnd())
        m_tabs.Invalidate(FALSE);
}

// Moved and SwitchTab end here too, which keeps the buttons, the engine's selection and the
// selectionChanged listener in step with the model.
void CFilmDialogTF::OnStripSelectionChanged() {
    UpdateButtons();
    // The chosen frames' objects become the engine's selection, whose outline the view marches.
    m_engine.SetSelectionList(m_model.SelectedObjects(), 2);
    if (selectionChanged)
        selectionChanged();
}

void CFilmDialogTF::OnStripMoved() {
    Moved();
}

// The common end of every move, whether from a button or from a strip. The model has changed
// already, so the frames are rebuilt from it and the buttons follow the new position, for example
// when a frame has reached the front. OK stays enabled from the first move on.
void CFilmDialogTF::Moved() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    if (CFilmWindowTF* strip = Strip())
        strip->BuildFrames();
    OnStripSelectionChanged();
}

void CFilmDialogTF::OnFront() {
    m_model.MoveToFront();
    Moved();
}

void CFilmDialogTF::OnForward() {
    m_model.MoveForward();
    Moved();
}

void CFilmDialogTF::OnBackward() {
    m_model.MoveBackward();
    Moved();
}

void CFilmDialogTF::OnBack() {
    m_model.MoveToBack();
    Moved();
}

void CFilmDialogTF::OnZoom() {
    m_bZoom = IsDlgButtonChecked(kZoom) == BST_CHECKED;
    // Only the current strip needs repainting, as the other has no frames until ShowStrip builds
    // them.
    if (CFilmWindowTF* strip = Strip())
        strip->RepaintFrames();
}

void CFilmDialogTF::ShowStrip(BOOL colour) {
    CFilmWindowTF* shown = colour ? m_pColourStrip : m_pPartStrip;
    CFilmWindowTF* hidden = colour ? m_pPartStrip : m_pColourStrip;
    // The hidden strip gives up its frames before the other builds its own, so only one strip
    // holds frames at a time.
    if (hidden) {
        hidden->DestroyFrames();
        hidden->ShowWindow(SW_HIDE);
    }
    if (shown) {
        shown->ScrollToPosition(CPoint(0, 0));
        shown->BuildFrames();
        shown->ShowWindow(SW_SHOW);
    }
}

void CFilmDialogTF::SwitchTab(int tab) {
    if (!m_pColourStrip || !m_pPartStrip)
        return;
    CWaitCursor wait;
    // When ShowParts refuses, the tab control has already moved to tab 1, so the other branch sets
    // it back to 0 and shows the colours. That branch also serves a plain switch to tab 0.
    // SetCurSel sends no TCN_SELCHANGE, so this does not start another switch.
    if (tab == 1 && m_model.ShowParts(m_engine)) {
        ShowStrip(FALSE);
    } else {
        m_tabs.SetCurSel(0);
        m_model.ShowColours();
        ShowStrip(TRUE);
    }
    // Nothing stays selected across a switch.
    m_model.DeselectAll();
    OnStripSelectionChanged();
}

void CFilmDialogTF::OnTabChange(NMHDR*, LRESULT* result) {
    SwitchTab(m_tabs.GetCurSel());
    *result = 0;
}

void CFilmDialogTF::OnOK() {
    // Apply comes first, so the engine has the new order by the time the dialog ends with IDOK.
    m_model.Apply(m_engine);
    CDialog::OnOK();
}
