#include "tracer/dialogs/SewOrderDlg.h"

#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFilmStripTF, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

int CFilmStripTF::FrameAt(CPoint point) const {
    const int x = point.x + m_nScroll;
    for (int i = 0; i < int(m_model.Frames().size()); ++i) {
        const int left = m_model.FrameLeft(i);
        if (x >= left && x < left + CSewOrderModel::kFrame && point.y >= CSewOrderModel::kMargin &&
            point.y < CSewOrderModel::kMargin + CSewOrderModel::kFrame)
            return i;
    }
    return -1;
}

void CFilmStripTF::UpdateScroll() {
    CRect client;
    GetClientRect(&client);
    const int n = int(m_model.Frames().size());
    const int total = n > 0 ? m_model.FrameLeft(n - 1) + CSewOrderModel::kFrame + CSewOrderModel::kMargin : 0;
    const int range = std::max(0, total - client.Width());
    m_nScroll = std::clamp(m_nScroll, 0, range);
    SetScrollRange(SB_HORZ, 0, range, FALSE);
    SetScrollPos(SB_HORZ, m_nScroll, TRUE);
}

void CFilmStripTF::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    const int step = CSewOrderModel::kFrame / 2;
    switch (code) {
    case SB_LINELEFT: m_nScroll -= step; break;
    case SB_LINERIGHT: m_nScroll += step; break;
    case SB_PAGELEFT: m_nScroll -= 5 * CSewOrderModel::kFrame; break;
    case SB_PAGERIGHT: m_nScroll += 5 * CSewOrderModel::kFrame; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: m_nScroll = int(pos); break;
    case SB_LEFT: m_nScroll = 0; break;
    case SB_RIGHT: m_nScroll = 1 << 30; break;
    default: break;
    }
    UpdateScroll();
    Invalidate();
}

void CFilmStripTF::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    const int f = CSewOrderModel::kFrame, top = CSewOrderModel::kMargin;
    if (m_model.SeparatorX() > -100) {
        const int x = m_model.SeparatorX() - m_nScroll;
        dc.FillSolidRect(x - 5, top, 10, f + 16, ::GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(x - 1, top, 2, f + 16, ::GetSysColor(COLOR_BTNSHADOW));
    }
    for (int i = 0; i < int(m_model.Frames().size()); ++i) {
        const CSewOrderModel::Frame& frame = m_model.Frames()[size_t(i)];
        const int left = m_model.FrameLeft(i) - m_nScroll;
        if (left + f < 0 || left > client.right)
            continue;
        CRect box(left, top, left + f, top + f);
        if (frame.selected) {
            dc.FillSolidRect(box, RGB(255, 0, 0));
            box.DeflateRect(1, 1);
            dc.FillSolidRect(box, RGB(0, 0, 255));
            box.DeflateRect(1, 1);
        }
        dc.FillSolidRect(box, RGB(255, 255, 255));
        // The group's thread colour: a block for areas, a band for lines.
        const COLORREF colour = colourOf ? colourOf(frame.entries.front().colour) : RGB(0, 0, 0);
        CRect swatch = box;
        swatch.DeflateRect(8, frame.entries.front().area ? 8 : 24);
        dc.FillSolidRect(swatch, colour);
        CString number;
        number.Format("%d", i + 1);
        CRect text(left, top + f, left + f, top + f + 16);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(number, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
}

void CFilmStripTF::OnLButtonDown(UINT flags, CPoint point) {
    const int index = FrameAt(point);
    if (index >= 0)
        m_model.Click(index, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0);
    else
        for (CSewOrderModel::Frame& frame : m_model.Frames())
            frame.selected = false;
    Invalidate();
    if (selectionChanged)
        selectionChanged();
}

BEGIN_MESSAGE_MAP(CFilmDialogTF, CDialog)
    ON_BN_CLICKED(CFilmDialogTF::kFront, &CFilmDialogTF::OnFront)
    ON_BN_CLICKED(CFilmDialogTF::kForward, &CFilmDialogTF::OnForward)
    ON_BN_CLICKED(CFilmDialogTF::kBackward, &CFilmDialogTF::OnBackward)
    ON_BN_CLICKED(CFilmDialogTF::kBack, &CFilmDialogTF::OnBack)
    ON_NOTIFY(TCN_SELCHANGE, CFilmDialogTF::kTab, &CFilmDialogTF::OnTabChange)
END_MESSAGE_MAP()

CFilmDialogTF::CFilmDialogTF(COthc& engine, CWnd* parent) : CDialog(IDD, parent), m_engine(engine) {}

BOOL CFilmDialogTF::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    const CRect tabRect(8, 8, client.right - 8, 8 + 24 + 70 + 16 + 16);
    m_tabs.Create(WS_CHILD | WS_VISIBLE, tabRect, this, kTab);
    m_tabs.InsertItem(0, AfxLoadString(kColourTabText));
    m_tabs.InsertItem(1, AfxLoadString(kPartTabText));
    CRect stripRect = tabRect;
    stripRect.top += 24;
    stripRect.DeflateRect(2, 0, 2, 2);
    m_strip.colourOf = colourOf;
    m_strip.selectionChanged = [this] { UpdateButtons(); };
    m_strip.Create(nullptr, "FilmWindowColor", WS_CHILD | WS_VISIBLE | WS_HSCROLL, stripRect, this, kColourStrip);
    {
        CWaitCursor wait;
        m_model.Build(m_engine);
    }
    m_strip.UpdateScroll();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    UpdateButtons();
    return TRUE;
}

void CFilmDialogTF::UpdateButtons() {
    const bool front = m_model.CanMoveFront(), back = m_model.CanMoveBack();
    for (UINT id : {kFront, kForward})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(front);
    for (UINT id : {kBackward, kBack})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(back);
}

void CFilmDialogTF::Moved() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    m_strip.UpdateScroll();
    m_strip.Invalidate();
    UpdateButtons();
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

void CFilmDialogTF::SwitchTab(int tab) {
    CWaitCursor wait;
    if (tab == 1) {
        if (!m_model.ShowParts(m_engine))
            m_tabs.SetCurSel(0);
    } else {
        m_model.ShowColours();
    }
    m_strip.m_nScroll = 0;
    m_strip.UpdateScroll();
    m_strip.Invalidate();
    UpdateButtons();
}

void CFilmDialogTF::OnTabChange(NMHDR*, LRESULT* result) {
    SwitchTab(m_tabs.GetCurSel());
    *result = 0;
}

void CFilmDialogTF::OnOK() {
    m_model.Apply(m_engine);
    CDialog::OnOK();
}
