/*
 * Wraps a window around m_Core: clicks, timer ticks and two private messages are passed to the
 * core, and the core's state decides layout and painting. Initialize runs once the window exists;
 * it binds the controls, starts the core, then sets texts, tool tips and sizes. The layout is
 * built from the bottom up: the row of buttons, the hint area above it, and the view in the space
 * left. Painting fills the background and then has the hint window show a figure built from the
 * core's current values.
 */
#include "editor/ui/attributes/pane/TabSewAttr.h"

#include "editor/ui/attributes/pane/LoadSaveSewAttrDlg.h"
#include "editor/ui/attributes/hints/HintTable.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"

#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CTabSewAttr, CPaneDialog)

BEGIN_MESSAGE_MAP(CTabSewAttr, CPaneDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(CTabSewAttr::IDC_HINT_BUTTON, &CTabSewAttr::OnToggleHint)
ON_BN_CLICKED(CTabSewAttr::IDC_BEGINNER_BUTTON, &CTabSewAttr::OnToggleBeginner)
ON_BN_CLICKED(CTabSewAttr::IDC_SETS_BUTTON, &CTabSewAttr::OnLoadSaveSet)
ON_UPDATE_COMMAND_UI_RANGE(CTabSewAttr::IDC_HINT_BUTTON, CTabSewAttr::IDC_SETS_BUTTON,
                           &CTabSewAttr::OnUpdateButtons)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CTabSewAttr::OnToolTipText)
END_MESSAGE_MAP()

CTabSewAttr::CTabSewAttr(std::unique_ptr<ISewAttrPaneHost> host, SewAttrPaneVariant variant)
    : m_pHost(std::move(host)), m_Core(*m_pHost, *this, std::move(variant)) {
    // The tracing program numbers its hints in a table of its own.
    m_bTracingHints = m_Core.Variant().applyNowMessage != SewAttrPaneVariant::Editor().applyNowMessage;
    // The Japanese texts need a wider pane.
    const int width = m_pHost->GetLanguageID() == kJapaneseLanguageID ? 322 : 297;
    // These sizes are for 96 dpi; Initialize scales them to the screen.
    SetMinSize(CSize(width, 330));
    CPane::m_bHandleMinSize = TRUE;
    // Kept as a callable member so that the modal run can be replaced. The name goes in as the set
    // in force and is handed back after Cancel as well as after OK.
    m_RunSetDialog = [](CSewAttrPaneCore& core, CWnd* owner, CString& name) {
        CLoadSaveSewAttrDlg dialog(core, owner);
        dialog.m_strName = name;
        const INT_PTR result = dialog.DoModal();
        name = dialog.m_strName;
        return result;
    };
}

CTabSewAttr::~CTabSewAttr() = default;

BOOL CTabSewAttr::Initialize() {
    GetWindowRect(&m_rectInitial);
    // DoDataExchange sets the flag, so the controls are bound once. The steps below need their
    // window handles.
    if (!m_bDataBound)
        UpdateData(FALSE);
    m_Core.Initialize();
    // The button names what a click will do, not the present state: while the hint shows, it
    // offers to hide it.
    SetButtonText(IDC_HINT_BUTTON, m_Core.ShowHint ? IDS_HIDE_HINT : IDS_SHOW_HINT);
    SetButtonText(IDC_BEGINNER_BUTTON, m_Core.Beginner ? IDS_TO_EXPERT : IDS_TO_BEGINNER);
    if (m_stcHint.GetSafeHwnd())
        m_stcHint.ShowWindow(m_Core.ShowHint ? SW_SHOW : SW_HIDE);
    // The button receives just the handle, so the bitmap is a member that stays alive with the
    // button.
    if (m_btnSets.GetSafeHwnd() && m_SetsBitmap.LoadBitmap(IDC_SETS_BITMAP))
        m_btnSets.SetBitmap(HBITMAP(m_SetsBitmap.GetSafeHandle()));
    if (m_ToolTips.Create(this)) {
        // The tools are added without a text; the tip control asks for it when needed and
        // OnToolTipText answers.
        for (CWnd* control : {static_cast<CWnd*>(&m_btnHint), static_cast<CWnd*>(&m_btnBeginner),
                              static_cast<CWnd*>(&m_btnSets)})
            if (control->GetSafeHwnd())
                m_ToolTips.AddTool(control);
        m_ToolTips.Activate(TRUE);
    }
    CRect client;
    GetClientRect(&client);
    // Sizes that arrived before the controls were bound were skipped by OnSize, so the first
    // layout is made here.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    // The smallest size in the screen's pixels.
    CClientDC dc(this);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    if (dpi > 0) {
        // At 144 dpi a width of 297 becomes 297 * 144 / 96 = 445, rounded down. The stored size is
        // itself replaced, so a second run would scale it again.
        const CSize smallest = GetMinSize();
        SetMinSize(CSize(smallest.cx * dpi / 96, smallest.cy * dpi / 96));
    }
    return TRUE;
}

void CTabSewAttr::DoDataExchange(CDataExchange* dx) {
    CPaneDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BEGINNER_BUTTON, m_btnBeginner);
    DDX_Control(dx, IDC_HINT_BUTTON, m_btnHint);
    DDX_Control(dx, IDC_HINT_AREA, m_stcHint);
    DDX_Control(dx, IDC_SETS_BUTTON, m_btnSets);
    m_bDataBound = true;
    // The view is asked when saving, not when loading. Fail() leaves the exchange by an exception,
    // and UpdateData(TRUE) then returns FALSE, which OnLoadSaveSet tests.
    if (dx->m_bSaveAndValidate && m_Core.View && !m_Core.View->ExchangeData())
        dx->Fail();
}

BOOL CTabSewAttr::PreTranslateMessage(MSG* msg) {
    // The tip control has to see the mouse messages before they are dispatched, or it would not
    // know when to appear.
    if (m_ToolTips.GetSafeHwnd())
        m_ToolTips.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // Posted, so the values are applied in WindowProc after the key has been dealt with.
        // Returning TRUE keeps Enter from pressing a default button.
        PostMessage(m_Core.Variant().applyNowMessage, 0, 0);
        return TRUE;
    }
    // Swallowed, because dialog handling would turn Escape into Cancel.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    return CPaneDialog::PreTranslateMessage(msg);
}

// The message numbers are known at run time, so they are compared here and not listed in the
// message map.
LRESULT CTabSewAttr::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The two private messages differ between the programs: they are the variant's.
    if (message == m_Core.Variant().applyNowMessage)
        return m_Core.OnApplyNow();
    if (message == m_Core.Variant().discardMessage)
        return m_Core.OnDiscardPending();
    return CPaneDialog::WindowProc(message, wParam, lParam);
}

BOOL CTabSewAttr::CanAcceptPane(const CBasePane* pane) const {
    // The colour and text attribute panes join by their class names.
    if (!pane)
        return FALSE;
    // The comparison is by exact text: renaming one of these classes, or deriving one with
    // run-time information of its own, ends the match.
    const char* name = pane->GetRuntimeClass()->m_lpszClassName;
    return std::strcmp(name, "CTabColor") == 0 || std::strcmp(name, "CTabTextAttr") == 0;
}

void CTabSewAttr::SetButtonText(UINT control, UINT stringId) {
    if (CWnd* button = GetDlgItem(int(control)))
        button->SetWindowText(m_pHost->LoadString(stringId));
}

// ---- layout ----

void CTabSewAttr::OnSize(UINT type, int cx, int cy) {
    CPaneDialog::OnSize(type, cx, cy);
    // WM_SIZE can arrive before the controls are bound, when there is nothing to place.
    if (!m_btnHint.GetSafeHwnd())
        return;
    CRect hintButton;
    m_btnHint.GetWindowRect(&hintButton);
    // All three buttons share this top edge. With a client 400 high, a gap of 4 and a hint button
    // of 20, it is 376.
    const int y = cy - kGap - hintButton.Height();
    for (CButton* button : {&m_btnHint, &m_btnBeginner, &m_btnSets}) {
        if (!button->GetSafeHwnd())
            continue;
        CRect r;
        button->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while MoveWindow expects the parent's client
        // coordinates.
        ScreenToClient(&r);
        button->MoveWindow(r.left, y, r.Width(), r.Height());
    }
    // Moved even while hidden, so that it is in place when OnToggleHint shows it.
    if (m_stcHint.GetSafeHwnd()) {
        CRect r;
        m_stcHint.GetWindowRect(&r);
        ScreenToClient(&r);
        m_stcHint.MoveWindow(r.left, y - kGap - r.Height(), r.Width(), r.Height());
    }
    // Comes after the moves, because SizeView measures against the new position of the hint area
    // or the buttons.
    SizeView(cx);
    Invalidate(TRUE);
}

void CTabSewAttr::SizeView(int width) {
    CWnd* view = m_Core.View ? m_Core.View->GetWindow() : nullptr;
    if (!view || !view->GetSafeHwnd())
        return;
    // The view ends above the hint area while that is shown, otherwise above the button row, for
    // which the beginner button stands.
    CRect below;
    (m_Core.ShowHint ? static_cast<CWnd&>(m_stcHint) : static_cast<CWnd&>(m_btnBeginner))
        .GetWindowRect(&below);
    ScreenToClient(&below);
    CRect r;
    view->GetWindowRect(&r);
    ScreenToClient(&r);
    // The top left corner stays and the bottom ends one gap higher than the control below: with
    // top 10, that control at 300 and a gap of 4, the height is 286.
    view->MoveWindow(r.left, r.top, width, below.top - kGap - r.top);
}

void CTabSewAttr::OnToggleHint() {
    m_Core.ShowHint = !m_Core.ShowHint;
    SetButtonText(IDC_HINT_BUTTON, m_Core.ShowHint ? IDS_HIDE_HINT : IDS_SHOW_HINT);
    if (m_stcHint.GetSafeHwnd())
        m_stcHint.ShowWindow(m_Core.ShowHint ? SW_SHOW : SW_HIDE);
    CRect client;
    GetClientRect(&client);
    // Needs the new ShowHint, which picks the control that limits the view. The buttons and the
    // hint area keep their places.
    SizeView(client.Width());
    Invalidate(TRUE);
}

void CTabSewAttr::OnToggleBeginner() {
    m_Core.ToggleBeginner();
    SetButtonText(IDC_BEGINNER_BUTTON, m_Core.Beginner ? IDS_TO_EXPERT : IDS_TO_BEGINNER);
    RepaintNow();
}

// ---- the attribute sets ----

void CTabSewAttr::OnLoadSaveSet() {
    // Takes over what is still being typed in the view; if the view refuses it, the dialog does
    // not open.
    if (!UpdateData(TRUE))
        return;
    CString name = m_pHost->GetProfileString(m_Core.Variant().profileSection, "SADVTableName");
    // Cancel does not take back sets stored in the dialog: the name is then the last one stored,
    // or empty, and goes to RememberSetName in place of LoadChosenSet.
    if (m_RunSetDialog(m_Core, this, name) == IDOK)
        m_Core.LoadChosenSet(name);
    else
        m_Core.RememberSetName(name);
}

// ---- painting, timer, buttons ----

void CTabSewAttr::RepaintNow() {
    if (!GetSafeHwnd())
        return;
    if (m_stcHint.GetSafeHwnd()) {
        CRect r;
        m_stcHint.GetWindowRect(&r);
        ScreenToClient(&r);
        // Marks the hint's part of the pane; the paint that follows runs DrawHint, which builds
        // the figure anew. UpdateWindow has it done before returning.
        InvalidateRect(&r, FALSE);
    }
    UpdateWindow();
}

void CTabSewAttr::OnPaint() {
    // CPaintDC validates the update region; without it Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_pHost->GetPaneBackColor());
    DrawHint();
}

void CTabSewAttr::DrawHint() {
    if (!m_Core.ShowHint || m_Core.Pushing || !m_stcHint.GetSafeHwnd() || m_bDrawingHint)
        return;
    // The hint window's repaint below can paint the pane again; that paint leaves the hint to
    // this one.
    m_bDrawingHint = true;
    CRect r;
    m_stcHint.GetClientRect(&r);
    // Comes before the inputs are filled, so the figure shows what the panels hold now.
    m_Core.PullValuesFromPanels();
    HintInputs in;
    in.values = &m_Core.SewAttrValues;
    in.defined = &m_Core.SewAttrDefined;
    in.inch = m_Core.InchUnit;
    in.target = m_Core.Target;
    in.linePaneCode = m_Core.LinePaneCode;
    in.regionPaneCode = m_Core.RegionPaneCode;
    in.beginner = m_Core.Beginner;
    in.hintId = m_Core.HintId;
    in.width = r.Width();
    in.height = r.Height();
    // Kept in a member because the hint window is given its address and paints from it.
    m_LastHint = BuildHintFigure(
        in, m_bTracingHints ? TracingHintRows() : EditorHintRows(),
        [this](UINT id) { return std::string(m_pHost->LoadString(id).GetString()); }, m_bTracingHints);
    // The window paints the figure in its own paint, at once: a picture drawn from outside its
    // paint would not stay on a control.
    m_stcHint.SetFigure(&m_LastHint, GetFont());
    m_stcHint.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ++m_nHintsPainted;
    m_bDrawingHint = false;
}

void CTabSewAttr::OnTimer(UINT_PTR id) {
    // The core reports whether the timer was its own; other timers go to the base class.
    if (!m_Core.OnTimer(id))
        CPaneDialog::OnTimer(id);
}

void CTabSewAttr::OnDestroy() {
    // Timer and profile are dealt with first, while the child windows still exist: a parent
    // receives WM_DESTROY before its children.
    KillTimer(m_Core.ApplyTimerId);
    m_Core.SaveProfile();
    if (m_ToolTips.GetSafeHwnd())
        m_ToolTips.DestroyWindow();
    CPaneDialog::OnDestroy();
}

void CTabSewAttr::OnUpdateButtons(CCmdUI* cmdUI) {
    cmdUI->Enable(m_Core.AnyPaneShown);
}

HBRUSH CTabSewAttr::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if ((kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) && window) {
        // Longer class names are cut to 15 characters, which still cannot equal either name
        // compared below.
        char className[16] = {};
        ::GetClassName(window->GetSafeHwnd(), className, sizeof className);
        const bool isStatic = std::strcmp(className, "Static") == 0;
        if (isStatic || std::strcmp(className, "Button") == 0) {
            // The hollow brush returned below erases nothing, so a static control is filled here;
            // otherwise a new text would be drawn over the old one.
            if (isStatic) {
                CRect r;
                window->GetClientRect(&r);
                dc->FillSolidRect(&r, m_pHost->GetPaneBackColor());
            }
            dc->SetBkMode(TRANSPARENT);
            return HBRUSH(::GetStockObject(HOLLOW_BRUSH));
        }
    }
    return CPaneDialog::OnCtlColor(dc, window, kind);
}

BOOL CTabSewAttr::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    auto* text = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Without this flag idFrom is an identifier and not the window handle that GetDlgCtrlID needs.
    if (!(text->uFlags & TTF_IDISHWND))
        return FALSE;
    const int id = ::GetDlgCtrlID(HWND(header->idFrom));
    if (id == 0 || id == 1 || id == 2)
        return FALSE;
    // The tip's string carries the same number as its control.
    const CString tip = m_pHost->LoadString(UINT(id));
    // The notification's own buffer: 80 characters with the ending zero.
    std::strncpy(text->szText, tip.GetString(), sizeof text->szText - 1);
    // strncpy writes no ending zero when the text fills the limit: a tip of 100 characters is cut
    // to 79 and ended here.
    text->szText[sizeof text->szText - 1] = 0;
    text->lpszText = text->szText;
    *result = 0;
    return TRUE;
}

BOOL CTabSewAttr::HasFocusInside() {
    CWnd* focus = CWnd::GetFocus();
    // IsChild is false for the pane itself, hence the separate comparison; it does cover deeper
    // descendants, such as a field inside the view.
    return focus && (focus == this || IsChild(focus));
}
