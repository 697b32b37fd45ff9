/*
 * Shows tips in a popup window of its own, with a label and optionally an icon, a separator and a
 * description. On TTN_SHOW, OnShow fetches the current tool's text, measures the content and
 * places the popup; TTN_POP hides it again. The popup hands its painting back to PaintTip, which
 * relies on the sizes that Measure stored, so measuring has to come first.
 */
#include "platform/ui/tooltips/MFCToolTipCtrl.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/looks/GlobalData.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCToolTipCtrl, CToolTipCtrl)

BEGIN_MESSAGE_MAP(CMFCToolTipCtrl, CToolTipCtrl)
    ON_NOTIFY_REFLECT(TTN_SHOW, &CMFCToolTipCtrl::OnShow)
    ON_NOTIFY_REFLECT(TTN_POP, &CMFCToolTipCtrl::OnPop)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kTipMargin = 4;
// Separates the label from the description and the icon from the text; the separator line runs
// through the middle of the former.
constexpr int kTipGap = 4;

// The window that shows a CMFCToolTipCtrl's tip; the tooltip paints it.
class CMFCToolTipWindow : public CWnd {
public:
    explicit CMFCToolTipWindow(CMFCToolTipCtrl* tip) : m_tip(tip) {}

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        m_tip->PaintTip(&dc, client);
    }
    // PaintTip fills the whole client area, so nothing needs erasing.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    // A click on the tip must not take the activation from the window being used.
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
    DECLARE_MESSAGE_MAP()

private:
    // Not owned. The tooltip owns this window and destroys it in OnDestroy or its destructor, so
    // the pointer stays valid while the window paints.
    CMFCToolTipCtrl* m_tip;
};

BEGIN_MESSAGE_MAP(CMFCToolTipWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

COLORREF OrDefault(COLORREF color, int sysColor) {
    return color == CLR_DEFAULT ? GetSysColor(sysColor) : color;
}

} // namespace

CMFCToolTipCtrl::CMFCToolTipCtrl(CMFCToolTipInfo* params) {
    SetParams(params);
}

CMFCToolTipCtrl::~CMFCToolTipCtrl() {
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->DestroyWindow();
}

void CMFCToolTipCtrl::SetParams(CMFCToolTipInfo* params) {
    // Keeps a copy, so the caller's structure may go away afterwards; null restores the defaults.
    m_Params = params ? *params : CMFCToolTipInfo();
}

void CMFCToolTipCtrl::SetDescription(const CString& description) {
    m_strDescription = description;
}

CWnd* CMFCToolTipCtrl::GetTipWindow() const {
    return IsTipShown() ? m_tip.get() : nullptr;
}

BOOL CMFCToolTipCtrl::IsTipShown() const {
    return m_tip && m_tip->GetSafeHwnd() && m_tip->IsWindowVisible();
}

CSize CMFCToolTipCtrl::GetIconSize() {
    // A zero width means no icon: Measure reserves no room and PaintTip does not call OnDrawIcon.
    return CSize(0, 0);
}

BOOL CMFCToolTipCtrl::OnDrawIcon(CDC*, CRect) {
    return FALSE;
}

void CMFCToolTipCtrl::OnFillBackground(CDC* dc, CRect rect, COLORREF& textColor, COLORREF& lineColor) {
    // A copy, so that the theme's colours do not overwrite the tooltip's own parameters. Colours
    // left at CLR_DEFAULT fall back to the system's tooltip colours and button shadow.
    CMFCToolTipInfo colors = m_Params;
    if (m_Params.m_bVislManagerTheme)
        CMFCVisualManager::GetInstance()->GetToolTipInfo(colors);
    dc->FillSolidRect(&rect, OrDefault(colors.m_clrFill, COLOR_INFOBK));
    textColor = OrDefault(colors.m_clrText, COLOR_INFOTEXT);
    lineColor = OrDefault(colors.m_clrBorder, COLOR_BTNSHADOW);
}

void CMFCToolTipCtrl::OnDrawBorder(CDC* dc, CRect rect, COLORREF lineColor) {
    CBrush brush(lineColor);
    dc->FrameRect(&rect, &brush);
}

CSize CMFCToolTipCtrl::OnDrawLabel(CDC* dc, CRect rect, BOOL calcOnly) {
    AFX_GLOBAL_DATA* data = GetGlobalData();
    // The label is bold only as a heading above a description; a lone label keeps the regular
    // font.
    CFont* old = dc->SelectObject(m_Params.m_bBoldLabel && !m_strDescription.IsEmpty() ? &data->fontBold
                                                                                      : &data->fontRegular);
    CRect textRect = rect;
    const UINT format = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX;
    // Measures in both modes, since the size is the result; DT_CALCRECT changes textRect and draws
    // nothing.
    dc->DrawText(m_strLabel, &textRect, format | DT_CALCRECT);
    if (!calcOnly)
        dc->DrawText(m_strLabel, &rect, format);
    dc->SelectObject(old);
    return textRect.Size();
}

CSize CMFCToolTipCtrl::OnDrawDescription(CDC* dc, CRect rect, BOOL calcOnly) {
    if (m_strDescription.IsEmpty() || !m_Params.m_bDrawDescription)
        return CSize(0, 0);
    CFont* old = dc->SelectObject(&GetGlobalData()->fontRegular);
    CRect textRect = rect;
    // Sets the width at which the text wraps, at least 20 pixels; DT_CALCRECT then finds the
    // height. A limit of 200 measures the text in lines of up to 200 pixels.
    textRect.right = textRect.left + std::max(20, m_Params.m_nMaxDescrWidth);
    const UINT format = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
    dc->DrawText(m_strDescription, &textRect, format | DT_CALCRECT);
    if (!calcOnly)
        dc->DrawText(m_strDescription, &rect, format);
    dc->SelectObject(old);
    return textRect.Size();
}

void CMFCToolTipCtrl::OnDrawSeparator(CDC* dc, int x1, int x2, int y) {
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y);
    dc->LineTo(x2, y);
    dc->SelectObject(old);
}

// A label of 60 by 13 over a description of 100 by 26 gives 100 by 13 + 4 + 26 = 43, and 108 by 51
// with the margins. A 16 by 16 icon adds 16 + 4 to the width. m_nFixedWidth acts as a minimum, so
// wider content still gets its room.
CSize CMFCToolTipCtrl::Measure(CDC* dc) {
    m_sizeIcon = m_Params.m_bDrawIcon ? GetIconSize() : CSize(0, 0);
    const CRect big(0, 0, 2000, 2000);
    m_sizeLabel = OnDrawLabel(dc, big, TRUE);
    m_sizeDescription = OnDrawDescription(dc, big, TRUE);
    int width = m_sizeLabel.cx;
    int height = m_sizeLabel.cy;
    if (m_sizeDescription.cx > 0) {
        width = std::max(width, m_sizeDescription.cx);
        height += kTipGap + m_sizeDescription.cy;
    }
    if (m_sizeIcon.cx > 0) {
        width += m_sizeIcon.cx + kTipGap;
        height = std::max(height, int(m_sizeIcon.cy));
    }
    width = std::max(width + 2 * kTipMargin, m_nFixedWidth);
    return CSize(width, height + 2 * kTipMargin);
}

void CMFCToolTipCtrl::PaintTip(CDC* dc, CRect client) {
    COLORREF text = 0, line = 0;
    OnFillBackground(dc, client, text, line);
    // Without a transparent background mode the text would paint boxes over the fill.
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(text);
    int x = client.left + kTipMargin;
    const int y = client.top + kTipMargin;
    if (m_sizeIcon.cx > 0 && m_Params.m_bDrawIcon) {
        if (OnDrawIcon(dc, CRect(CPoint(x, y), m_sizeIcon)))
            x += m_sizeIcon.cx + kTipGap;
    }
    OnDrawLabel(dc, CRect(x, y, client.right - kTipMargin, y + m_sizeLabel.cy), FALSE);
    if (m_sizeDescription.cx > 0) {
        // With a label 13 high in a client area starting at 0, the description starts at 4 + 13 +
        // 4 = 21 and the separator lies at 19.
        const int top = y + m_sizeLabel.cy + kTipGap;
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(dc, x, client.right - kTipMargin, top - kTipGap / 2);
        OnDrawDescription(dc, CRect(x, top, client.right - kTipMargin, client.bottom - kTipMargin), FALSE);
    }
    dc->SetTextColor(oldText);
    dc->SetBkMode(mode);
    // Drawn last, so that the content cannot cover the border.
    OnDrawBorder(dc, client, line);
}

void CMFCToolTipCtrl::OnShow(NMHDR*, LRESULT* result) {
    TOOLINFO info{};
    info.cbSize = sizeof info;
    if (!SendMessage(TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&info)))
        return;
    char buffer[1024];
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    m_strLabel = buffer;
    // Without a label no popup appears, even if a description is set, and the result stays
    // untouched.
    if (m_strLabel.IsEmpty())
        return;

    // The popup is made for the first tip and reused for later ones.
    if (!m_tip || !m_tip->GetSafeHwnd()) {
        m_tip = std::make_unique<CMFCToolTipWindow>(this);
        CWnd* owner = GetOwner();
        if (!m_tip->CreateEx(WS_EX_TOPMOST, nullptr, nullptr, WS_POPUP, CRect(0, 0, 1, 1), owner ? owner : this, 0)) {
            m_tip.reset();
            return;
        }
        if (QWidget* widget = WidgetOfWindow(m_tip.get())) {
            widget->setAttribute(Qt::WA_ShowWithoutActivating);
            // Qt hides a widget when its window flags change, so this has to come before
            // SetWindowPos shows the popup.
            widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        }
    }
    CClientDC dc(m_tip.get());
    const CSize size = Measure(&dc);
    CPoint at = m_ptLocation;
    // The location (-1, -1) means that none was set. The tip then goes 20 pixels below the
    // pointer, so that the pointer does not cover it.
    if (at.x == -1 && at.y == -1) {
        ::GetCursorPos(&at);
        at.y += 20;
    }
    // Sized anew for each tip, as the text may differ, and shown without taking the activation.
    m_tip->SetWindowPos(&CWnd::wndTopMost, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A tip of the same size and place would otherwise keep the previous text on screen.
    m_tip->Invalidate();
    // A nonzero answer to TTN_SHOW says that the handler has placed the tip itself.
    if (result)
        *result = TRUE;
}

void CMFCToolTipCtrl::OnPop(NMHDR*, LRESULT* result) {
    // Hidden, not destroyed, so that the next OnShow can reuse it.
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->ShowWindow(SW_HIDE);
    if (result)
        *result = 0;
}

void CMFCToolTipCtrl::OnDestroy() {
    // The popup goes before the base class handles the destruction, while the tooltip it paints
    // through still exists.
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->DestroyWindow();
    m_tip.reset();
    CToolTipCtrl::OnDestroy();
}
