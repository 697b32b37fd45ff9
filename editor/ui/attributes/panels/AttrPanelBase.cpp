/*
 * Provides the layers from which the dialogs of an attribute pane are made: a coloured panel with
 * tips and hints, an editor for one number, a container that stacks and folds panels, and a
 * container that builds numbered panels on demand. Values enter through PushValue and PushPattern
 * and leave through PullValue and PullPattern; containers hand these calls to their children, and
 * TRUE means the field was taken. An edit by the user sets the caller's defined flag and reaches
 * the pane through NotifyChange. The display mode selects slider or edit box and changes panel
 * heights, so stacking has to follow it.
 */
#include "editor/ui/attributes/panels/AttrPanelBase.h"

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/panels/SewAttrView.h"
#include "editor/ui/controls/ButtonImages.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>

// ---- dimension arrows ----

namespace {

constexpr int kArrowHead = 4;

// LineTo leaves out the end pixel, so a stroke paints its first point but not its last.
void ArrowStroke(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

// The barbs at x1 run to the right and those at x2 to the left, so the heads point outwards when
// x1 is the left end. With x1 = 10, y1 = 20 the outer barbs aim at (14,16) and (14,24); the second
// pair starts at 11 and aims one pixel further in, which thickens the head.
void DrawHorzArrow(CDC* dc, int x1, int y1, int x2, int y2, BOOL grey) {
    CPen pen(PS_SOLID, 1, grey ? GetSysColor(COLOR_3DDKSHADOW) : RGB(0, 0, 255));
    CPen* old = dc->SelectObject(&pen);
    const int h = kArrowHead;
    ArrowStroke(dc, x1, y1, x2, y2);
    ArrowStroke(dc, x1, y1, x1 + h, y1 - h);
    ArrowStroke(dc, x1, y1, x1 + h, y1 + h);
    ArrowStroke(dc, x1 + 1, y1, x1 + h, y1 - h + 1);
    ArrowStroke(dc, x1 + 1, y1, x1 + h, y1 + h - 1);
    ArrowStroke(dc, x2, y2, x2 - h, y2 - h);
    ArrowStroke(dc, x2, y2, x2 - h, y2 + h);
    ArrowStroke(dc, x2 - 1, y2, x2 - h, y2 - h + 1);
    ArrowStroke(dc, x2 - 1, y2, x2 - h, y2 + h - 1);
    // The pen is a local object, so it must leave the DC before it is destroyed at the end of the
    // function.
    dc->SelectObject(old);
}

// Here the barbs at y1 go up and those at y2 go down, so the heads point outwards when y1 is the
// lower end on the screen, that is the larger y. Swapping the ends turns both heads inwards.
void DrawVertArrow(CDC* dc, int x1, int y1, int x2, int y2, BOOL grey) {
    CPen pen(PS_SOLID, 1, grey ? GetSysColor(COLOR_3DDKSHADOW) : RGB(0, 0, 255));
    CPen* old = dc->SelectObject(&pen);
    const int h = kArrowHead;
    ArrowStroke(dc, x1, y1, x2, y2);
    ArrowStroke(dc, x1, y1, x1 - h, y1 - h);
    ArrowStroke(dc, x1, y1, x1 + h, y1 - h);
    ArrowStroke(dc, x1, y1 - 1, x1 - h + 1, y1 - h);
    ArrowStroke(dc, x1, y1 - 1, x1 + h - 1, y1 - h);
    ArrowStroke(dc, x2, y2, x2 - h, y2 + h);
    ArrowStroke(dc, x2, y2, x2 + h, y2 + h);
    ArrowStroke(dc, x2, y2 + 1, x2 - h + 1, y2 + h);
    ArrowStroke(dc, x2, y2 + 1, x2 + h - 1, y2 + h);
    dc->SelectObject(old);
}

// ---- CAttrBaseDialog ----

IMPLEMENT_DYNAMIC(CAttrBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CAttrBaseDialog, CDialog)
ON_WM_CTLCOLOR()
ON_WM_MOUSEMOVE()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CAttrBaseDialog::OnToolTipText)
END_MESSAGE_MAP()

CAttrBaseDialog::CAttrBaseDialog(BOOL regionPanel, UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_BackColour(regionPanel ? kRegionColour : kLineColour),
      m_nTemplateId(templateId), m_pParent(parent) {
    m_BackBrush.CreateSolidBrush(m_BackColour);
}

// A container deletes its child panels in its own destructor, which runs before this one, so their
// windows are gone by the time this window is destroyed.
CAttrBaseDialog::~CAttrBaseDialog() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CAttrBaseDialog::CreatePanel() {
    return Create(m_nTemplateId, m_pParent);
}

// The pane is looked up here because the parent chain exists only once the window does. Derived
// classes call this first and then rely on m_pPane and on the bound controls. Only direct children
// are registered as tools; a nested panel registers its own.
BOOL CAttrBaseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pPane = FindTabSewAttr();
    if (m_ToolTips.Create(this)) {
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
            m_ToolTips.AddTool(child);
        m_ToolTips.Activate(TRUE);
    }
    return TRUE;
}

// A disabled control with a recorded reason shows that reason; otherwise the tip is the string
// resource whose id equals the control's id. FALSE leaves the notification unanswered.
BOOL CAttrBaseDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    auto* text = reinterpret_cast<TOOLTIPTEXT*>(header);
    // Without this flag idFrom is a plain id and not a window handle, so the cast below would be
    // meaningless.
    if (!(text->uFlags & TTF_IDISHWND))
        return FALSE;
    const HWND control = HWND(header->idFrom);
    if (const UINT why = ::IsWindowEnabled(control) ? 0 : GreyedWhyOf(control)) {
        // The tip control reads the text through the pointer after this handler has returned, so
        // the string has to be a member and not a local.
        m_strTip = AfxLoadString(why);
        text->lpszText = const_cast<LPSTR>(m_strTip.GetString());
        *result = 0;
        return TRUE;
    }
    const int id = ::GetDlgCtrlID(control);
    if (id == 0 || id == 1 || id == 2)
        return FALSE;
    CString tip;
    tip.LoadString(UINT(id));
    // The notification's own buffer: 80 characters with the ending zero.
    std::strncpy(text->szText, tip.GetString(), sizeof text->szText - 1);
    // strncpy writes no ending zero when the source fills the space it was given, so the last byte
    // is set by hand.
    text->szText[sizeof text->szText - 1] = 0;
    text->lpszText = text->szText;
    *result = 0;
    return TRUE;
}

// Keeps at most one reason per window: the old entry goes first, and a new one is added only when
// the control is greyed and whyId is not 0. Enabling a control through here therefore also forgets
// its reason.
void CAttrBaseDialog::EnableWithWhy(CWnd& control, BOOL enable, UINT whyId) {
    if (!control.GetSafeHwnd())
        return;
    control.EnableWindow(enable);
    const HWND hwnd = control.GetSafeHwnd();
    std::erase_if(m_GreyedWhy, [&](const auto& cause) { return cause.first == hwnd; });
    if (!enable && whyId)
        m_GreyedWhy.emplace_back(hwnd, whyId);
}

// Tests the real window state first, so a reason left in the list is not reported for a control
// that was enabled by other means, such as ShowItem.
UINT CAttrBaseDialog::GreyedWhy(const CWnd& control) const {
    return control.GetSafeHwnd() && !control.IsWindowEnabled() ? GreyedWhyOf(control.GetSafeHwnd()) : 0;
}

UINT CAttrBaseDialog::GreyedWhyOf(HWND control) const {
    for (const auto& [window, why] : m_GreyedWhy)
        if (window == control)
            return why;
    return 0;
}

// Templates differ in which of these two buttons they carry, so each is bound only if the dialog
// has it.
void CAttrBaseDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (GetDlgItem(IDC_DEFAULT))
        DDX_Control(dx, IDC_DEFAULT, m_DefaultButton);
    if (GetDlgItem(IDC_BROWSE))
        DDX_Control(dx, IDC_BROWSE, m_BrowseButton);
}

// The tip control is fed first so that it also sees the Return key that is consumed below.
BOOL CAttrBaseDialog::PreTranslateMessage(MSG* msg) {
    if (m_ToolTips.GetSafeHwnd())
        m_ToolTips.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_pPane && m_pPane->GetSafeHwnd()) {
        // Return asks the pane to apply at once instead of reaching the dialog's default key
        // handling. The message is posted, so the pane acts on it after this call has returned.
        m_pPane->PostMessage(m_pPane->Core().Variant().applyNowMessage, 0, 0);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Edit and list boxes keep their standard look; the other controls take the panel's colours. The
// text background must match the brush, or text would stand on patches of another colour. The
// brush is a member because Windows goes on using the returned handle.
HBRUSH CAttrBaseDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
    const HBRUSH standard = CDialog::OnCtlColor(dc, wnd, ctlType);
    if (ctlType == CTLCOLOR_EDIT || ctlType == CTLCOLOR_LISTBOX)
        return standard;
    dc->SetTextColor(m_TextColour);
    dc->SetBkColor(m_BackColour);
    return HBRUSH(m_BackBrush.GetSafeHandle());
}

void CAttrBaseDialog::OnMouseMove(UINT flags, CPoint point) {
    UpdateHint();
    CDialog::OnMouseMove(flags, point);
}

// Nested panels get the same rectangle before this one is resized. Only the width is taken from
// it; the height stays, and SWP_NOMOVE makes the zero position irrelevant.
void CAttrBaseDialog::SetPanelWidth(CRect screenRect) {
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
        if (auto* panel = dynamic_cast<CAttrBaseDialog*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())))
            panel->SetPanelWidth(screenRect);
    CRect own;
    GetWindowRect(&own);
    SetWindowPos(nullptr, 0, 0, screenRect.Width(), own.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* button = GetDlgItem(IDC_DEFAULT)) {
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        CRect area = screenRect;
        ScreenToClient(&area);
        // Keeps the button 5 pixels from the right edge: with area.right at 300 and a button 20
        // wide, its left side lands at 275.
        button->SetWindowPos(nullptr, area.right - r.Width() - 5, r.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CAttrBaseDialog::SelectHint() {
    if (m_pPane)
        m_pPane->Core().HintId = HintId();
}

// The four defaults here answer FALSE, meaning that the field does not belong to this panel, which
// lets a container go on to its next child. An override must return TRUE only for a field it
// really handles.
BOOL CAttrBaseDialog::PushValue(SewAttrField, const SewAttrPanelValue&, int*) {
    return FALSE;
}

BOOL CAttrBaseDialog::PullValue(SewAttrField, SewAttrPanelValue&) {
    return FALSE;
}

BOOL CAttrBaseDialog::PushPattern(SewAttrField, const CTilePat&, int*) {
    return FALSE;
}

BOOL CAttrBaseDialog::PullPattern(SewAttrField, CTilePat&) {
    return FALSE;
}

void CAttrBaseDialog::NotifyChange(BOOL delayed) {
    if (m_pPane)
        m_pPane->Core().OnAttrChanged(delayed);
}

void CAttrBaseDialog::RepaintPane() {
    if (m_pPane && m_pPane->GetSafeHwnd())
        m_pPane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Mouse moves arrive constantly, so the pane is repainted only when SelectHint has actually
// changed the stored id.
void CAttrBaseDialog::UpdateHint() {
    const int before = m_pPane ? m_pPane->Core().HintId : -1;
    SelectHint();
    if (m_pPane && m_pPane->Core().HintId != before)
        RepaintPane();
}

// Ties enabling to visibility, so a hidden control is also disabled. Showing a control enables it
// again, so any greying has to be done after this call.
void CAttrBaseDialog::ShowItem(CWnd* wnd, BOOL show) {
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
    wnd->EnableWindow(show);
}

// Works from the innermost windows outwards, so the whole subtree has its new state before the
// window itself changes.
void CAttrBaseDialog::EnableTree(CWnd* wnd, BOOL enable) {
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT))
        EnableTree(child, enable);
    wnd->EnableWindow(enable);
}

// Starts at the parent and takes the nearest matching ancestor, or null if there is none.
// FromHandlePermanent yields only objects really attached to a window, so the cast sees their true
// class rather than a temporary wrapper.
CTabSewAttr* CAttrBaseDialog::FindTabSewAttr() const {
    for (CWnd* w = GetParent(); w && w->GetSafeHwnd(); w = w->GetParent())
        if (auto* pane = dynamic_cast<CTabSewAttr*>(CWnd::FromHandlePermanent(w->GetSafeHwnd())))
            return pane;
    return nullptr;
}

namespace {

// m_pPane is filled only in OnInitDialog, so a panel asked earlier searches its parents. With no
// pane a default PanelDisplay is the answer.
CSewAttrPaneCore::PanelDisplay DisplayOf(const CAttrBaseDialog& panel) {
    CTabSewAttr* pane = panel.m_pPane ? panel.m_pPane : panel.FindTabSewAttr();
    return pane ? pane->Core().Display : CSewAttrPaneCore::PanelDisplay{};
}

} // namespace

BOOL CAttrBaseDialog::InchUnit() const { return DisplayOf(*this).inchUnit; }

BOOL CAttrBaseDialog::ExpertMode() const { return DisplayOf(*this).expert; }

// The font is made on the first call and shared by later ones, so the weight and underline of that
// first call hold for the whole panel. It is a member because a control uses the font handle
// without copying it.
void CAttrBaseDialog::SetItemFont(int id, BOOL bold, BYTE underline) {
    if (!m_Font.GetSafeHandle()) {
        LOGFONT lf{};
        if (CFont* dialogFont = GetFont())
            dialogFont->GetLogFont(&lf);
        lf.lfWeight = bold ? 700 : 400;
        lf.lfUnderline = underline;
        m_Font.CreateFontIndirect(&lf);
    }
    if (CWnd* item = GetDlgItem(id))
        item->SetFont(&m_Font, TRUE);
}

void CAttrBaseDialog::SetItemText(int id, UINT stringId) {
    CString text;
    text.LoadString(stringId);
    SetDlgItemText(id, text);
}

void CAttrBaseDialog::SetDefaultButtonIcon(int id) {
    if (auto* button = dynamic_cast<CButton*>(
            CWnd::FromHandlePermanent(GetDlgItem(id) ? GetDlgItem(id)->GetSafeHwnd() : nullptr)))
        SetButtonIcon(button, kDefaultIcon);
}

void CAttrBaseDialog::SetBrowseButtonIcon(int id) {
    if (auto* button = dynamic_cast<CButton*>(
            CWnd::FromHandlePermanent(GetDlgItem(id) ? GetDlgItem(id)->GetSafeHwnd() : nullptr)))
        SetButtonIcon(button, kBrowseIcon);
}

// Finds the right edge of the furthest visible control, in the reference window's client
// coordinates, or 0 if nothing counts. The default button is left out because SetPanelWidth places
// it from the panel's width, so counting it would make the result depend on that width. Nested
// panels are measured by their contents and not by their frames.
int CAttrBaseDialog::GetContentRight(CWnd* reference) {
    int right = 0;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible() || child->GetDlgCtrlID() == IDC_DEFAULT)
            continue;
        if (auto* panel = dynamic_cast<CAttrBaseDialog*>(CWnd::FromHandlePermanent(child->GetSafeHwnd()))) {
            right = std::max(right, panel->GetContentRight(reference));
            continue;
        }
        CRect r;
        child->GetWindowRect(&r);
        reference->ScreenToClient(&r);
        right = std::max(right, int(r.right));
    }
    return right;
}

// ---- CAttrNumSetBase ----

IMPLEMENT_DYNAMIC(CAttrNumSetBase, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CAttrNumSetBase, CAttrBaseDialog)
ON_EN_CHANGE(CAttrBaseDialog::IDC_EDIT, &CAttrNumSetBase::OnEditChange)
ON_EN_SETFOCUS(CAttrBaseDialog::IDC_EDIT, &CAttrNumSetBase::OnEditSetFocus)
ON_WM_HSCROLL()
ON_WM_PAINT()
ON_BN_CLICKED(CAttrBaseDialog::IDC_DEFAULT, &CAttrNumSetBase::OnDefaultButton)
END_MESSAGE_MAP()

CAttrNumSetBase::CAttrNumSetBase(BOOL regionPanel, CWnd* parent)
    : CAttrBaseDialog(regionPanel, IDD, parent) {}

// Raises by repeated squaring, one round per bit of n. For x = 10, n = 3: the first round gives
// result 10 and x 100, the second gives 1000. n = 0 gives 1, and a negative n gives the
// reciprocal.
double CAttrNumSetBase::PowInt(double x, int n) {
    if (n < 0)
        return 1.0 / PowInt(x, -n);
    double result = 1.0;
    while (n > 0) {
        if (n & 1)
            result *= x;
        x *= x;
        n >>= 1;
    }
    return result;
}

// Measures the layout as the template made it, before any mode change moves the controls. The
// saved button rectangle is what ApplyDisplayMode returns to later.
BOOL CAttrNumSetBase::OnInitDialog() {
    CAttrBaseDialog::OnInitDialog();
    SetItemFont(IDC_CAPTION, TRUE, 0);
    SetDefaultButtonIcon(IDC_DEFAULT);
    if (CWnd* button = GetDlgItem(IDC_DEFAULT)) {
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        m_DefaultButtonRect = r;
    }
    CRect own, edit;
    GetWindowRect(&own);
    ScreenToClient(&own);
    m_Edit.GetWindowRect(&edit);
    ScreenToClient(&edit);
    // The gap above the edit box is reused below it: with the panel's top at 0 and the edit from 6
    // to 26, the margin is 6 and the height becomes 32.
    m_nTopMargin = edit.top - own.top;
    SetWindowPos(nullptr, 0, 0, own.Width(), edit.bottom + m_nTopMargin - own.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_Edit.m_pNotifyWnd = m_pPane;
    m_Edit.m_pIgnoreWnd = nullptr;
    return TRUE;
}

void CAttrNumSetBase::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT, m_Edit);
    DDX_Control(dx, IDC_SPIN, m_Spin);
    DDX_Control(dx, IDC_SLIDER, m_Slider);
    // An undefined value shows empty text, and a hidden or disabled panel is not being edited, so
    // neither may block saving.
    if (dx->m_bSaveAndValidate && m_pDefined && *m_pDefined && IsWindowEnabled() && IsWindowVisible())
        if (!m_Edit.UpdateData(TRUE))
            dx->Fail();
}

// Sets the text, then measures it wrapped at the caption's present width. Nothing moves if it
// already fits.
void CAttrNumSetBase::SetCaption(UINT stringId) {
    SetItemText(IDC_CAPTION, stringId);
    CWnd* caption = GetDlgItem(IDC_CAPTION);
    if (!caption)
        return;
    CString text;
    caption->GetWindowText(text);
    CRect client;
    caption->GetClientRect(&client);
    CClientDC dc(caption);
    // The caption's own font must be in the DC, or the measured height would belong to another
    // font. The old one goes back before the DC is released.
    CFont* old = dc.SelectObject(caption->GetFont());
    CRect measured = client;
    dc.DrawText(text, &measured, DT_CALCRECT | DT_WORDBREAK);
    dc.SelectObject(old);
    const int needed = measured.Height(), current = client.Height();
    if (needed <= current)
        return;
    // A caption that wraps grows round its old middle; the slider's parts move down below it.
    CRect r;
    caption->GetWindowRect(&r);
    ScreenToClient(&r);
    r.top -= (needed - current) / 2;
    r.bottom = r.top + needed;
    caption->MoveWindow(&r);
    CWnd* end = GetDlgItem(IDC_END_LEFT);
    if (!end)
        return;
    CRect endRect;
    end->GetWindowRect(&endRect);
    ScreenToClient(&endRect);
    // Places the left end label one pixel under the caption and moves the slider's other parts by
    // the same amount. A caption at 20 to 33 that needs 26 pixels becomes 14 to 40; an end label
    // at 36 then shifts by 5 to 41.
    const int shift = r.bottom - endRect.top + 1;
    for (int id : {IDC_END_LEFT, IDC_SLIDER, IDC_END_RIGHT, IDC_VALUE})
        if (CWnd* item = GetDlgItem(id)) {
            CRect ir;
            item->GetWindowRect(&ir);
            ScreenToClient(&ir);
            ir.OffsetRect(0, shift);
            item->MoveWindow(&ir);
        }
}

// The slider counts in steps of the last decimal, so min and max are given in those steps: with
// one decimal, a slider range of 0 to 50 stands for 0.0 to 5.0.
void CAttrNumSetBase::SetRange(int min, int max, int decimals) {
    m_Edit.SetFormat(min, max, decimals);
    if (m_Spin.GetSafeHwnd())
        m_Spin.SetRange(short(min), short(max));
    if (m_Slider.GetSafeHwnd())
        m_Slider.SetRange(min, max, FALSE);
}

// The defined pointer is kept and written to later by edits and slider moves, so it must outlive
// its use here. A null pointer leaves the earlier binding in place.
void CAttrNumSetBase::SetValue(float value, int* defined) {
    if (defined && *defined == 0) {
        // Detached while the text empties, so that the change notification does not mark the
        // value defined.
        m_pDefined = nullptr;
        m_Edit.SetValue(value, FALSE);
        SyncSlider(value);
        m_pDefined = defined;
        UpdateValueLabel();
        return;
    }
    if (defined)
        m_pDefined = defined;
    m_Edit.SetValue(value, TRUE);
    SyncSlider(value);
}

void CAttrNumSetBase::SyncSlider(float value) {
    // Adding one half rounds values from zero up to the nearest step instead of cutting them. 2.3
    // as a float is slightly below 2.3, so with one decimal the product is about 22.99999; the sum
    // truncates to 23, where the bare product would give 22.
    const double position = double(value) * PowInt(10.0, m_Edit.m_nDecimals) + 0.5;
    if (m_Slider.GetSafeHwnd())
        m_Slider.SetPos(int(position));
    UpdateValueLabel();
}

// Reads the number from the edit box, so the box must be set before this runs. An undefined or
// unbound value shows dashes.
void CAttrNumSetBase::UpdateValueLabel() {
    CString unit;
    GetDlgItemText(IDC_UNIT, unit);
    CString label;
    if (!m_pDefined || *m_pDefined == 0) {
        label = "--- " + unit;
    } else {
        CString format;
        // Builds the format for the current precision: two decimals give "%.2f ", so 1.5 with the
        // unit mm reads "1.50 mm".
        format.Format("%%.%df ", m_Edit.m_nDecimals);
        label.Format(format.GetString(), double(m_Edit.m_fValue));
        label += unit;
    }
    if (GetDlgItem(IDC_VALUE))
        SetDlgItemText(IDC_VALUE, label);
}

// Any change of the text makes the value defined. The slider is not moved here; ApplyDisplayMode
// brings it into line when the slider is shown.
void CAttrNumSetBase::OnEditChange() {
    if (m_pDefined)
        *m_pDefined = 1;
    SelectHint();
    NotifyChange(TRUE);
}

void CAttrNumSetBase::OnEditSetFocus() {
    SelectHint();
    RepaintPane();
}

// Turns the position back into a value, the reverse of SyncSlider: position 25 with one decimal
// gives 2.5. The flag is set before the label is updated, which would otherwise still show dashes.
// Other scroll bars, or none, go straight to the base class.
void CAttrNumSetBase::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd* from = bar;
    if (from && from->GetSafeHwnd() == m_Slider.GetSafeHwnd()) {
        if (m_pDefined)
            *m_pDefined = 1;
        const float value = float(double(m_Slider.GetPos()) / PowInt(10.0, m_Edit.m_nDecimals));
        m_Edit.SetValue(value, TRUE);
        UpdateValueLabel();
    }
    CAttrBaseDialog::OnHScroll(code, pos, bar);
}

void CAttrNumSetBase::OnPaint() {
    // Constructed in expert mode too, because it validates the window; without that Windows would
    // keep sending paint messages.
    CPaintDC dc(this);
    if (!ExpertMode())
        DrawIcons(&dc);
}

void CAttrNumSetBase::ShowEdit(int nCmdShow) {
    for (int id : {IDC_EDIT, IDC_SPIN, IDC_UNIT})
        ShowItem(GetDlgItem(id), nCmdShow != SW_HIDE);
}

void CAttrNumSetBase::ShowSlider(int nCmdShow) {
    for (int id : {IDC_SLIDER, IDC_VALUE, IDC_END_LEFT, IDC_END_RIGHT})
        ShowItem(GetDlgItem(id), nCmdShow != SW_HIDE);
}

// Shows one of the two rows, slider or edit box, and fits the panel's height to it. The button
// moves level with the slider, or back to its template position in expert mode. With the visible
// row ending at 60, a margin of 6 and the panel's top at 0, the height is 66.
void CAttrNumSetBase::ApplyDisplayMode() {
    int bottom = 0;
    CWnd* button = GetDlgItem(IDC_DEFAULT);
    if (!ExpertMode()) {
        // Text typed in the edit box has not moved the slider, so the slider catches up before it
        // is shown.
        if (m_pDefined)
            SyncSlider(m_Edit.GetValue());
        ShowSlider(SW_SHOW);
        ShowEdit(SW_HIDE);
        CRect slider;
        m_Slider.GetWindowRect(&slider);
        ScreenToClient(&slider);
        if (button)
            button->SetWindowPos(nullptr, m_DefaultButtonRect.left, slider.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        bottom = slider.bottom;
    } else {
        ShowSlider(SW_HIDE);
        ShowEdit(SW_SHOW);
        if (button)
            button->SetWindowPos(nullptr, m_DefaultButtonRect.left, m_DefaultButtonRect.top, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect edit;
        m_Edit.GetWindowRect(&edit);
        ScreenToClient(&edit);
        bottom = edit.bottom;
    }
    CRect own;
    GetWindowRect(&own);
    ScreenToClient(&own);
    SetWindowPos(nullptr, 0, 0, own.Width(), bottom + m_nTopMargin - own.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A panel without an assigned field refuses every push, whatever m_Field holds.
BOOL CAttrNumSetBase::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    if (!m_bHasField || field != m_Field)
        return FALSE;
    SetValue(value.AsFloat(), defined);
    return TRUE;
}

// Fills both forms of the value and does not look at the defined flag, so a caller that cares must
// check the flag it passed in.
BOOL CAttrNumSetBase::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    if (!m_bHasField || field != m_Field)
        return FALSE;
    value.measure = GetValue();
    // Counts and angles are whole numbers: the fraction is dropped.
    value.number = int(value.measure);
    return TRUE;
}

// ---- CAttrSewFoldBase ----

IMPLEMENT_DYNAMIC(CAttrSewFoldBase, CAttrBaseDialog)

BEGIN_MESSAGE_MAP(CAttrSewFoldBase, CAttrBaseDialog)
ON_BN_CLICKED(CAttrBaseDialog::IDC_FOLD, &CAttrSewFoldBase::OnFold)
ON_BN_CLICKED(CAttrBaseDialog::IDC_CAPTION, &CAttrSewFoldBase::OnFold)
END_MESSAGE_MAP()

CAttrSewFoldBase::CAttrSewFoldBase(BOOL regionPanel, UINT templateId, CWnd* parent)
    : CAttrBaseDialog(regionPanel, templateId, parent) {}

// The container owns its children: whatever is put into m_Children is deleted here and must not be
// deleted elsewhere.
CAttrSewFoldBase::~CAttrSewFoldBase() {
    for (CAttrBaseDialog* child : m_Children)
        delete child;
    m_Children.clear();
}

void CAttrSewFoldBase::DoDataExchange(CDataExchange* dx) {
    CAttrBaseDialog::DoDataExchange(dx);
    if (GetDlgItem(IDC_FOLD))
        DDX_Control(dx, IDC_FOLD, m_FoldButton);
    if (!dx->m_bSaveAndValidate)
        return;
    // Children are asked only when saving, and one that refuses its input fails the container's
    // exchange too.
    for (CAttrBaseDialog* child : m_Children)
        if (!child->UpdateData(TRUE))
            dx->Fail();
}

// The children change height with the mode, so they must be done before RecalcLayout stacks them
// by their current heights.
void CAttrSewFoldBase::ApplyDisplayMode() {
    for (CAttrBaseDialog* child : m_Children)
        child->ApplyDisplayMode();
    RecalcLayout();
}

void CAttrSewFoldBase::ApplyUnit() {
    for (CAttrBaseDialog* child : m_Children)
        child->ApplyUnit();
}

// Offers the value to each child without stopping at the first taker, so several panels can show
// the same field. PullValue does stop at the first, so child order decides who answers.
BOOL CAttrSewFoldBase::PushValue(SewAttrField field, const SewAttrPanelValue& value, int* defined) {
    BOOL taken = FALSE;
    for (CAttrBaseDialog* child : m_Children)
        taken |= child->PushValue(field, value, defined);
    return taken;
}

BOOL CAttrSewFoldBase::PullValue(SewAttrField field, SewAttrPanelValue& value) {
    for (CAttrBaseDialog* child : m_Children)
        if (child->PullValue(field, value))
            return TRUE;
    return FALSE;
}

BOOL CAttrSewFoldBase::PushPattern(SewAttrField field, const CTilePat& pattern, int* defined) {
    BOOL taken = FALSE;
    for (CAttrBaseDialog* child : m_Children)
        taken |= child->PushPattern(field, pattern, defined);
    return taken;
}

BOOL CAttrSewFoldBase::PullPattern(SewAttrField field, CTilePat& pattern) {
    for (CAttrBaseDialog* child : m_Children)
        if (child->PullPattern(field, pattern))
            return TRUE;
    return FALSE;
}

// Counts only child panels marked visible; the container's header controls do not add to the
// width.
int CAttrSewFoldBase::GetContentRight(CWnd* reference) {
    int right = 0;
    for (CAttrBaseDialog* child : m_Children)
        if (child->m_bVisible)
            right = std::max(right, child->GetContentRight(reference));
    return right;
}

// Places the child at *y and advances *y to the next free line, while extent collects the largest
// width and the bottom of the stack. Starting at 20, children of 30 and 25 pixels leave *y at 50
// and then 75. The container owns the child from here on.
void CAttrSewFoldBase::AddChildPanel(CAttrBaseDialog* child, int* y, SIZE* extent) {
    CRect r;
    child->GetWindowRect(&r);
    child->SetWindowPos(nullptr, 5, *y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    *y += r.Height();
    extent->cx = std::max(extent->cx, LONG(r.Width()));
    extent->cy = std::max(extent->cy, LONG(*y));
    m_Children.push_back(child);
}

// Ends the container 3 pixels below the child, then has the parent panel restack, since panels
// below this one may have to move.
void CAttrSewFoldBase::FitToChild(CWnd* child) {
    if (!GetSafeHwnd() || !child)
        return;
    CRect inner, own;
    child->GetWindowRect(&inner);
    ScreenToClient(&inner);
    GetWindowRect(&own);
    SetWindowPos(nullptr, 0, 0, own.Width(), inner.bottom + 3, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (auto* parent = dynamic_cast<CAttrBaseDialog*>(GetParent()))
        parent->RecalcLayout();
}

// Hides the container as well as its children. ShowChild does not bring the container back, so the
// caller has to show it itself.
void CAttrSewFoldBase::HideAllChildren() {
    for (CAttrBaseDialog* child : m_Children) {
        ShowItem(child, FALSE);
        child->m_bVisible = 0;
    }
    ShowItem(this, FALSE);
    m_bVisible = 0;
}

void CAttrSewFoldBase::ShowChild(CAttrBaseDialog* child) {
    ShowItem(child, TRUE);
    child->m_bVisible = 1;
}

// Folding uses plain ShowWindow and leaves m_bVisible alone, so unfolding brings back exactly the
// children that were meant to be seen. The button is toggled first because its state is read next.
// The nearest enclosing view is updated last, once the new height is set.
void CAttrSewFoldBase::OnFold() {
    m_FoldButton.Toggle();
    for (CAttrBaseDialog* child : m_Children)
        if (child->m_bVisible)
            child->ShowWindow(m_FoldButton.m_bFolded ? SW_HIDE : SW_SHOW);
    RecalcLayout();
    for (CWnd* w = GetParent(); w && w->GetSafeHwnd(); w = w->GetParent())
        if (auto* view = dynamic_cast<CSewAttrView*>(CWnd::FromHandlePermanent(w->GetSafeHwnd()))) {
            view->UpdateLayout();
            break;
        }
}

// ---- CAttrSewRootBase ----

IMPLEMENT_DYNAMIC(CAttrSewRootBase, CAttrSewFoldBase)

CAttrSewRootBase::CAttrSewRootBase(BOOL regionPanel, UINT templateId, CWnd* parent, int panelCount)
    : CAttrSewFoldBase(regionPanel, templateId, parent), m_Panels(size_t(std::max(panelCount, 0))),
      m_Tried(m_Panels.size()) {}

// The base call gives the mode to the panels that exist by then. Once the flag is set, any panel
// the second arrangement has to build takes the mode in BuildPanel.
void CAttrSewRootBase::ApplyDisplayMode() {
    ArrangeForKind();
    CAttrSewFoldBase::ApplyDisplayMode();
    // Panels built from here on take the mode when they are built.
    m_bModeApplied = true;
    ArrangeForKind();
}

void CAttrSewRootBase::ApplyUnit() {
    CAttrSewFoldBase::ApplyUnit();
    m_bUnitApplied = true;
}

// Remembers the rectangle so that BuildPanel can give it to panels created later; the base call
// serves those already there.
void CAttrSewRootBase::SetPanelWidth(CRect screenRect) {
    m_WidthRect = screenRect;
    m_bWidthSet = true;
    CAttrSewFoldBase::SetPanelWidth(screenRect);
}

// Panel numbers start at 1, so number 1 is m_Panels[0]. This lookup never builds anything and
// gives null for an unbuilt panel or a number out of range.
CAttrBaseDialog* CAttrSewRootBase::BuiltPanel(int number) const {
    return number >= 1 && number <= int(m_Panels.size()) ? m_Panels[size_t(number - 1)] : nullptr;
}

// Builds the panel on first request, so even this const call can create a window. A panel that
// could not be built stays null and is not tried again.
CAttrBaseDialog* CAttrSewRootBase::Panel(int number) const {
    if (number < 1 || number > int(m_Panels.size()))
        return nullptr;
    if (!m_Tried[size_t(number - 1)]) {
        // Asked for before it was shown: built, and hidden as every panel the kind does not use.
        const_cast<CAttrSewRootBase*>(this)->BuildPanel(number);
    }
    return m_Panels[size_t(number - 1)];
}

void CAttrSewRootBase::BuildAllPanels() {
    for (int n = 1; n <= int(m_Panels.size()); ++n)
        Panel(n);
}

// The number must be in range; the callers check it. The mark is set before any work, so a nested
// request for the same panel during the build does not start a second one.
CAttrBaseDialog* CAttrSewRootBase::BuildPanel(int number) {
    const size_t index = size_t(number - 1);
    m_Tried[index] = 1;
    if (!GetSafeHwnd())
        return nullptr;
    CAttrBaseDialog* panel = MakePanel(number);
    // A panel object whose window could not be created is useless to the layout, so it is dropped
    // here and its slot stays null.
    if (panel && !panel->GetSafeHwnd()) {
        delete panel;
        panel = nullptr;
    }
    if (!panel)
        return nullptr;
    // Hidden until a kind shows it, so that no layout on the way counts it.
    ShowItem(panel, FALSE);
    panel->m_bVisible = 0;
    // A counter rather than a flag, because ShowNumberedPanels raises it around calls to this
    // method, which raises it again.
    ++m_nBuilding;
    m_Panels[index] = panel;
    // The children keep the creation order, which the stacking follows.
    size_t before = 0;
    for (size_t i = 0; i < index; ++i)
        before += m_Panels[i] ? 1 : 0;
    // With panels 1 and 4 built and 3 arriving, one earlier slot is filled, so panel 3 goes in at
    // position 1, between the two. The minimum keeps the position inside the list.
    m_Children.insert(m_Children.begin() + std::ptrdiff_t(std::min(before, m_Children.size())), panel);
    panel->SetWindowPos(nullptr, 5, m_nHeaderHeight, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The new panel catches up on the width, mode and unit already given to the others. The
    // callback comes last, so it receives a panel that is fully set up.
    if (m_bWidthSet)
        panel->SetPanelWidth(m_WidthRect);
    if (m_bModeApplied)
        panel->ApplyDisplayMode();
    if (m_bUnitApplied)
        panel->ApplyUnit();
    if (m_OnPanelBuilt)
        m_OnPanelBuilt(number, panel);
    --m_nBuilding;
    return panel;
}

// Builds what is missing, hides everything, then shows the listed panels. An empty list leaves the
// container itself hidden. The order of the numbers does not affect the stacking, which follows
// m_Children, and positions change only in RecalcLayout.
void CAttrSewRootBase::ShowNumberedPanels(const std::vector<int>& shown) {
    ++m_nBuilding;
    for (int n : shown)
        if (n >= 1 && n <= int(m_Panels.size()) && !m_Tried[size_t(n - 1)])
            BuildPanel(n);
    --m_nBuilding;
    HideAllChildren();
    if (shown.empty())
        return;
    ShowItem(this, TRUE);
    m_bVisible = 1;
    for (int n : shown)
        if (CAttrBaseDialog* panel = BuiltPanel(n))
            ShowChild(panel);
}

// Stacks the children marked visible below the header. With a header of 20 and children of 30, 40
// (not marked) and 25 pixels, they land at 20 and 50 and the height is 75. Folded, the container
// shrinks to its header, though the children are still positioned.
void CAttrSewRootBase::RecalcLayout() {
    int y = m_nHeaderHeight;
    for (CAttrBaseDialog* child : m_Children) {
        if (!child->m_bVisible)
            continue;
        CRect r;
        child->GetWindowRect(&r);
        child->SetWindowPos(nullptr, 5, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        y += r.Height();
    }
    CRect own;
    GetWindowRect(&own);
    SetWindowPos(nullptr, 0, 0, own.Width(), IsFolded() ? m_nHeaderHeight : y,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
