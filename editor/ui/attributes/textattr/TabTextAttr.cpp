/*
 * Hosts the text attribute form in a scrolling view and stacks the text or monogram input dialog
 * above it in a docking pane. The constructor only stores the hosts and callbacks; CreateChildren
 * needs the tab's window and, for the dialogs, an input host set beforehand. From then on
 * UpdateForTool picks the dialog by tool and selection, and RecalcLayout divides the height
 * between that dialog and the view. The dialogs fetch new-text settings through InputSettings,
 * which reads the same defaults the host hands out.
 */
#include "editor/ui/attributes/textattr/TabTextAttr.h"

#include "editor/ui/attributes/colours/PaneBackground.h"
#include "editor/ui/attributes/colours/TabbedAttrPane.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/docking/Pane.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>

// ---- the view ----

IMPLEMENT_DYNAMIC(CTextAttrView, CFormView)

BEGIN_MESSAGE_MAP(CTextAttrView, CFormView)
ON_WM_MOUSEACTIVATE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTextAttrView::CTextAttrView(CWnd* tab, ITextAttrHost& host, TextAttrEnvironment environment)
    : CFormView(IDD), m_PaneBrush(environment.paneBrush) {
    // If the window can't be made, m_pForm stays null and GetForm returns null, so callers have to
    // test it.
    if (!Create(nullptr, "TextAttrView", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 100), tab, IDD))
        return;
    CreateForm(host, std::move(environment));
}

CTextAttrView::~CTextAttrView() {
    // The form is a child of this view's window, so it goes first, while its parent still exists.
    m_pForm.reset();
    if (GetSafeHwnd())
        DestroyWindow();
}

void CTextAttrView::CreateForm(ITextAttrHost& host, TextAttrEnvironment environment) {
    m_pForm = std::make_unique<CTextAttr>(host, this, std::move(environment));
    if (!m_pForm->GetSafeHwnd())
        return;
    // Only the position is set; the form keeps its own size, which is measured below for the
    // scroll range.
    m_pForm->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pForm->ShowWindow(SW_SHOW);
    CRect r;
    m_pForm->GetWindowRect(&r);
    // Scrolls down when the tab is lower than the form, never sideways.
    SetScrollSizes(MM_TEXT, CSize(0, std::max(0L, long(r.Height()))));
}

int CTextAttrView::OnMouseActivate(CWnd*, UINT, UINT) {
    // A click here never makes this the frame's active view: the form and the input dialogs
    // always find the editing view active.
    return int(Default());
}

BOOL CTextAttrView::OnEraseBkgnd(CDC* dc) {
    // The brush is asked for at each erase, so a changed pane colour shows at the next repaint
    // without telling the view.
    CBrush* brush = m_PaneBrush ? m_PaneBrush() : nullptr;
    if (!brush)
        return CFormView::OnEraseBkgnd(dc);
    return FillPaneBrushBackground(this, dc, brush);
}

// ---- the tab ----

IMPLEMENT_DYNAMIC(CTabTextAttr, CPaneDialog)

BEGIN_MESSAGE_MAP(CTabTextAttr, CPaneDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CTabTextAttr::CTabTextAttr(std::unique_ptr<ITextAttrHost> host, TextAttrEnvironment environment,
                           int languageId, std::function<COLORREF()> paneBackColor)
    : m_pHost(std::move(host)), m_Env(std::move(environment)), m_PaneBackColor(std::move(paneBackColor)),
      m_bJapanese(languageId == kJapanese) {
    // There is no window yet to ask for its resolution, so 96 dpi stands in until CreateChildren
    // sets the scaled minimum.
    const TextAttrRules::PaneSize smallest = TextAttrRules::TabMinimumSize(96, m_bJapanese);
    m_MinSize = CSize(smallest.cx, smallest.cy);
    SetMinSize(m_MinSize);
    CPane::m_bHandleMinSize = TRUE;
    // The form's Alt key reaches the tab.
    auto previous = m_Env.altPressed;
    // The given callback is wrapped, not replaced: the tab repaints first, then the caller's own
    // handler runs. This has to happen before CreateChildren, which passes m_Env on to the view.
    m_Env.altPressed = [this, previous] {
        RepaintOnce();
        if (previous)
            previous();
    };
}

CTabTextAttr::~CTabTextAttr() {
    // The children go while the tab is still a whole object, since their callbacks capture this
    // and they were built with references to its hosts. m_pView only points into m_pViewHolder and
    // is cleared with it.
    m_pTextDlg.reset();
    m_pMonogramDlg.reset();
    m_pViewHolder.reset();
    m_pView = nullptr;
}

int CTabTextAttr::OnCreate(LPCREATESTRUCT create) {
    if (CPaneDialog::OnCreate(create) == -1)
        return -1;
    SetTabbedPaneRTC(RUNTIME_CLASS(CTabbedAttrPane));
    return 0;
}

BOOL CTabTextAttr::CanAcceptPane(const CBasePane* pane) const {
    return AcceptsAttrPane(pane);
}

BOOL CTabTextAttr::CanBeDocked(CBasePane* target) const {
    // By name: the other two tabs live in libraries of their own.
    for (const CRuntimeClass* cls = target ? target->GetRuntimeClass() : nullptr; cls;
         cls = cls->m_pBaseClass)
        if (std::strcmp(cls->m_lpszClassName, "CTabColor") == 0 ||
            std::strcmp(cls->m_lpszClassName, "CTabSewAttr") == 0)
            return TRUE;
    return FALSE;
}

void CTabTextAttr::CreateChildren() {
    // A second call does nothing once the view exists, so the children are not built twice.
    if (m_pView)
        return;
    GetWindowRect(&m_rectInitial);
    m_pViewHolder = std::make_unique<CTextAttrView>(this, *m_pHost, m_Env);
    if (m_pViewHolder->GetSafeHwnd())
        m_pView = m_pViewHolder.get();
    if (m_pInputHost) {
        const auto settings = [this] { return InputSettings(); };
        const auto alt = [this] { RepaintOnce(); };
        // The text dialog alone gets a layout callback: its height in RecalcLayout depends on
        // m_bShowMatrix, while the monogram dialog uses one required height.
        m_pTextDlg = std::make_unique<CEditTextDlg>(this, *m_pInputHost, settings, [this] { RecalcLayout(-1, -1); }, alt);
        m_pMonogramDlg = std::make_unique<CEditMonogramDlg>(this, *m_pInputHost, settings, alt);
        // The first visibility has to agree with m_bTextDlgShown, which starts as TRUE;
        // ShowInputDialog returns early when its argument equals that flag and would not correct a
        // mismatch.
        if (m_pTextDlg->GetSafeHwnd())
            m_pTextDlg->ShowWindow(SW_SHOW);
        if (m_pMonogramDlg->GetSafeHwnd())
            m_pMonogramDlg->ShowWindow(SW_HIDE);
    }
    CRect client;
    GetClientRect(&client);
    // Called directly so that the new children are laid out at once, without waiting for the next
    // size change.
    OnSize(0, client.Width(), client.Height());
    CClientDC dc(this);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    const TextAttrRules::PaneSize scaled = TextAttrRules::TabMinimumSize(dpi > 0 ? dpi : 96, m_bJapanese);
    m_MinSize = CSize(scaled.cx, scaled.cy);
    SetMinSize(m_MinSize);
}

void CTabTextAttr::UpdateForTool() {
    if (m_pInputHost && m_pTextDlg && m_pMonogramDlg) {
        ITextInputView* view = m_pInputHost->View();
        // With the select tool, a selection that fits neither dialog, or no view, leaves the shown
        // dialog as it is. The same holds for tools not listed.
        switch (m_pHost->CurrentTool()) {
        case TextAttrRules::ToolSelect:
            if (view && view->SelectionIsOneMonogram())
                ShowInputDialog(FALSE);
            else if (view && (view->SelectionIsOneTextWithoutEnvelope() || view->SelectionIsOneShapeText()))
                ShowInputDialog(TRUE);
            break;
        case TextAttrRules::ToolText:
        case TextAttrRules::ToolSmallText:
            ShowInputDialog(TRUE);
            break;
        case TextAttrRules::ToolMonogram:
            ShowInputDialog(FALSE);
            break;
        default:
            break;
        }
    }
    // Every child is refreshed, whichever dialog shows.
    if (CTextAttr* form = GetForm())
        form->UpdateFromSelection();
    if (m_pTextDlg)
        m_pTextDlg->UpdateFromSelection();
    if (m_pMonogramDlg)
        m_pMonogramDlg->UpdateFromSelection();
}

void CTabTextAttr::ShowInputDialog(BOOL text) {
    // The BOOLs are compared as numbers, so callers pass exactly TRUE or FALSE; another nonzero
    // value would count as a change.
    if (text == m_bTextDlgShown)
        return;
    m_bTextDlgShown = text;
    if (m_pTextDlg->GetSafeHwnd())
        m_pTextDlg->ShowWindow(text ? SW_SHOW : SW_HIDE);
    if (m_pMonogramDlg->GetSafeHwnd())
        m_pMonogramDlg->ShowWindow(text ? SW_HIDE : SW_SHOW);
    // The two dialogs may differ in height, so the view below has to move when they swap.
    RecalcLayout(-1, -1);
}

NewTextSettings CTabTextAttr::InputSettings() const {
    NewTextSettings settings;
    // Read anew at each call, so a dialog sees what the form holds at that moment. Without
    // defaults the settings keep their initial values.
    if (const TextAttrToolDefaults* d = m_pHost->Defaults()) {
        settings.textShiftX = d->textShiftX;
        settings.textShiftY = d->textShiftY;
        settings.monogramShiftX = d->monogramShiftX;
        settings.monogramShiftY = d->monogramShiftY;
        settings.angle = d->angle;
        settings.spacing = d->spacing;
        settings.lineSpacing = d->lineSpacing;
        settings.alignment = d->alignment;
        settings.deformed = d->deformed;
        settings.deformKind = d->kind;
        settings.deformRate = d->deformRate;
        settings.nameField = d->nameField;
        settings.maintain = d->maintain;
        settings.fieldVAlign = d->fieldVAlign;
        settings.fieldHAlign = d->fieldHAlign;
    }
    return settings;
}

void CTabTextAttr::StartTextInput(CPoint designPoint, int kind, BOOL placement) {
    if (!m_pTextDlg || !m_pTextDlg->GetSafeHwnd())
        return;
    ShowInputDialog(TRUE);
    // ActivateTextInput takes no arguments; base point, mode and direction have to be in the
    // dialog's fields before it runs.
    m_pTextDlg->m_ptBase = designPoint;
    // Only kind 2 means small text; any other value starts an ordinary text.
    m_pTextDlg->m_nMode = kind == 2 ? CEditTextDlg::TEXT_MODE_SMALL_TEXT : CEditTextDlg::TEXT_MODE_TEXT;
    m_pTextDlg->m_bVertical = placement;
    m_pTextDlg->ActivateTextInput();
}

void CTabTextAttr::StartMonogramInput(CPoint designPoint) {
    if (!m_pMonogramDlg || !m_pMonogramDlg->GetSafeHwnd())
        return;
    ShowInputDialog(FALSE);
    m_pMonogramDlg->m_ptBase = designPoint;
    m_pMonogramDlg->m_nMode = CEditMonogramDlg::MONOGRAM_MODE_NEW;
    m_pMonogramDlg->BeginNewMonogram();
}

void CTabTextAttr::FocusInputEdit(BOOL monogram) {
    if (monogram && m_pMonogramDlg && m_pMonogramDlg->GetSafeHwnd())
        m_pMonogramDlg->FocusTextEdit();
    else if (!monogram && m_pTextDlg && m_pTextDlg->GetSafeHwnd())
        m_pTextDlg->FocusTextEdit();
}

void CTabTextAttr::DrawInputPreview(CDC* dc) {
    ITextInputView* view = m_pInputHost ? m_pInputHost->View() : nullptr;
    if (!view)
        return;
    // The preview is drawn only when the view names this tab's own dialog as the active one;
    // visibility plays no part.
    if (m_pTextDlg && view->GetActiveTextDialog() == m_pTextDlg.get())
        m_pTextDlg->DrawPreview(dc);
    if (m_pMonogramDlg && view->GetActiveMonogramDialog() == m_pMonogramDlg.get())
        m_pMonogramDlg->DrawPreview(dc);
}

void CTabTextAttr::ApplyUnit() {
    if (CTextAttr* form = GetForm())
        form->ApplyUnit();
}

void CTabTextAttr::RecalcLayout(int cx, int cy) {
    if (!m_pView)
        return;
    // The pair -1, -1 asks for the current client size. It serves callers whose change is in the
    // children, not in the tab's size.
    if (cx == -1 && cy == -1) {
        CRect client;
        GetClientRect(&client);
        cx = client.Width();
        cy = client.Height();
    }
    int h = 0;
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_pTextDlg && m_pMonogramDlg && m_pTextDlg->GetSafeHwnd() && m_pMonogramDlg->GetSafeHwnd()) {
        // Both dialogs are sized, the hidden one too, but only the shown one's height moves the
        // view. In a client 500 high with a shown dialog of 120, the view starts at 120 and gets
        // 380; in a client only 100 high it gets 0, not -20.
        const int textHeight = m_pTextDlg->m_bShowMatrix ? m_pTextDlg->m_nTallHeight : m_pTextDlg->m_nShortHeight;
        h = m_bTextDlgShown ? textHeight : m_pMonogramDlg->m_nRequiredHeight;
        m_pTextDlg->SetWindowPos(nullptr, 0, 0, cx, textHeight, flags);
        m_pMonogramDlg->SetWindowPos(nullptr, 0, 0, cx, m_pMonogramDlg->m_nRequiredHeight, flags);
    }
    m_pView->SetWindowPos(nullptr, 0, h, cx, std::max(0, cy - h), flags);
}

void CTabTextAttr::OnSize(UINT type, int cx, int cy) {
    CPaneDialog::OnSize(type, cx, cy);
    // Size messages can come before CreateChildren; RecalcLayout then returns because there is no
    // view.
    RecalcLayout(cx, cy);
    Invalidate(TRUE);
}

void CTabTextAttr::RepaintOnce() {
    // The flag is not reset, so the tab repaints this way once in its life, however often Alt is
    // pressed.
    if (m_bRepaintedOnce)
        return;
    m_bRepaintedOnce = TRUE;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CTabTextAttr::OnEraseBkgnd(CDC* dc) {
    if (!m_PaneBackColor)
        return CPaneDialog::OnEraseBkgnd(dc);
    return FillPaneBackground(this, dc, m_PaneBackColor());
}

HBRUSH CTabTextAttr::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if ((kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC) && window) {
        // A class name too long for the buffer is cut, and then equals neither of the two short
        // names compared below.
        char className[16] = {};
        ::GetClassName(window->GetSafeHwnd(), className, sizeof className);
        const bool isStatic = std::strcmp(className, "Static") == 0;
        if (isStatic || std::strcmp(className, "Button") == 0) {
            // Static text is drawn transparently, so its area is filled first; otherwise a changed
            // label would be drawn over its old text. The hollow brush then keeps the control from
            // painting a background of its own.
            if (isStatic && m_PaneBackColor) {
                CRect r;
                window->GetClientRect(&r);
                dc->FillSolidRect(&r, m_PaneBackColor());
            }
            dc->SetBkMode(TRANSPARENT);
            return HBRUSH(::GetStockObject(HOLLOW_BRUSH));
        }
    }
    return CPaneDialog::OnCtlColor(dc, window, kind);
}

void CTabTextAttr::OnShowWindow(BOOL show, UINT status) {
    CPaneDialog::OnShowWindow(show, status);
    // Showing the tab moves the focus to the view; before CreateChildren there is none and the
    // focus stays where it was.
    if (show && m_pView)
        m_pView->SetFocus();
}
