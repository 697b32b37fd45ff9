/*
 * Shows the entries of m_pEntries as a scrolling grid of thumbnails and leaves the index of the
 * picked one in m_nSelected, -1 for none. OnSize places the controls and calls Layout, which
 * splits the entries into rows; painting and hit testing then start at m_nFirstRow. The area
 * control passes its mouse messages to the dialog, where HitTest changes the selection. The caller
 * sets m_pEntries and m_nEntries before the dialog opens, and the array must outlive it, since
 * only the pointer is kept.
 */
#include "fontmaker/frame/LetterBrowser.h"

#include "fontmaker/parts/GlyphIds.h"

#include "shared/letters/FntObj.h"
#include "shared/letters/OneLetter.h"
#include "shared/makerframe/WindowPlacement.h"

#include "platform/core/base/RectText.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>

using namespace GlyphIds;
using LetterBrowse::kCellHeight;
using LetterBrowse::kCellWidth;

BEGIN_MESSAGE_MAP(CLetterBrowseArea, makerframe::CTemplatePreviewArea)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CLetterBrowseArea::OnLButtonDown(UINT flags, CPoint point) {
    if (auto* dialog = dynamic_cast<CBrowseDlg*>(GetParent())) {
        // HitTest expects the dialog's client coordinates, so the point goes from the area through
        // the screen to the dialog.
        ClientToScreen(&point);
        dialog->ScreenToClient(&point);
        dialog->OnLButtonDown(flags, point);
    }
}

void CLetterBrowseArea::OnLButtonDblClk(UINT flags, CPoint point) {
    if (auto* dialog = dynamic_cast<CBrowseDlg*>(GetParent())) {
        ClientToScreen(&point);
        dialog->ScreenToClient(&point);
        dialog->OnLButtonDblClk(flags, point);
    }
}

BEGIN_MESSAGE_MAP(CBrowseDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_VSCROLL()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CBrowseDlg::CBrowseDlg(CWnd* parent, IMakerProgram* program) : CDialog(kTemplate, parent), m_pProgram(program) {}

BOOL CBrowseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Set before the control is subclassed, so that the callback is in place when the area first
    // paints.
    m_Area.m_Paint = [this](CDC* dc, const CRect& client) { PaintArea(dc, client); };
    m_Area.SubclassDlgItem(kArea, this);
    m_Scroll.SubclassDlgItem(kScrollBar, this);
    CRect window;
    GetWindowRect(&window);
    window.InflateRect(1, 1);
    MoveWindow(window);
    const CString stored = m_pProgram ? m_pProgram->ProfileString(Section, "BrowseWndRect", "") : CString();
    if (const auto rect = RectText::Parse(stored, RectText::Layout::Columns)) {
        CRect work;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // The stored rectangle may come from another screen layout, so it is shifted into the
        // present work area.
        MoveWindow(MakerPlacement::ShiftIntoWorkArea(*rect, work));
    } else {
        CenterWindow();
    }
    CRect client;
    GetClientRect(&client);
    // Called directly because the controls are attached only now: an earlier WM_SIZE found m_Area
    // without a window and did nothing.
    OnSize(0, client.Width(), client.Height());
    // An m_nSelected set by the caller before opening enables OK at once.
    UpdateOk();
    return TRUE;
}

void CBrowseDlg::UpdateOk() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_nSelected >= 0);
}

bool CBrowseDlg::ScrollBarShown() const {
    return m_Scroll.m_hWnd && m_Scroll.IsWindowVisible();
}

void CBrowseDlg::Layout() {
    if (!m_Area.m_hWnd)
        return;
    CRect area;
    m_Area.GetClientRect(&area);
    // A new width can change how many cells a row holds, so the old first row means nothing any
    // more and the view returns to the top. The selection is an entry index and stays valid.
    m_nFirstRow = 0;
    m_Rows = LetterBrowse::LayoutRows(m_nEntries, area.Width());
    m_nScrollPos = 0;
    // Whole rows only: an area 500 pixels high gives 500 / 120 = 4.
    m_nVisibleRows = area.Height() / kCellHeight;
    const int total = kCellHeight * int(m_Rows.size());
    if (m_Scroll.m_hWnd) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = 0;
        // The bar works in pixels while m_nFirstRow counts rows; ScrollTo converts between them.
        info.nMax = total;
        info.nPage = UINT(std::max(0, area.Height()));
        info.nPos = 0;
        m_Scroll.SetScrollInfo(&info);
        m_Scroll.ShowWindow(total > area.Height() ? SW_SHOW : SW_HIDE);
    }
}

void CBrowseDlg::OnSize(UINT, int cx, int cy) {
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!ok || !cancel || !m_Area.m_hWnd)
        return;
    CRect button;
    ok->GetWindowRect(&button);
    const int bottom = cy - button.Height() - 10;
    // With cx = 400 the area spans 5 to 375 and the scroll bar 375 to 395. The lower limit of 1
    // keeps the sizes positive in a very small window.
    m_Area.MoveWindow(5, 5, std::max(1, cx - 25 - 5), std::max(1, bottom - 5));
    m_Scroll.MoveWindow(cx - 25, 5, 20, std::max(1, bottom - 5));
    ok->MoveWindow(10, cy - button.Height() - 5, button.Width(), button.Height());
    cancel->MoveWindow(cx - button.Width() - 10, cy - button.Height() - 5, button.Width(), button.Height());
    // Must follow the moves, since it measures the area's new client size.
    Layout();
    Invalidate();
    m_Area.Invalidate();
}

void CBrowseDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize = CPoint(m_MinTrack.cx, m_MinTrack.cy);
}

void CBrowseDlg::OnDestroy() {
    // The window still exists during WM_DESTROY, so its rectangle can be read here.
    CRect rect;
    GetWindowRect(&rect);
    if (m_pProgram)
        m_pProgram->StoreProfileString(Section, "BrowseWndRect", RectText::Format(rect));
    CDialog::OnDestroy();
}

void CBrowseDlg::PaintArea(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    // Rows carry their own cell counts, so the first visible entry is found by adding up the rows
    // above it. CellOf and HitTest repeat this walk and its stop condition; a change to one must
    // be made in all three, or clicks will miss the drawn cells.
    int entry = 0;
    for (int r = 0; r < m_nFirstRow && r < int(m_Rows.size()); ++r)
        entry += m_Rows[size_t(r)].count;
    int bottom = 0;
    for (size_t r = size_t(std::max(0, m_nFirstRow)); r < m_Rows.size(); ++r) {
        bottom += kCellHeight;
        // A row only partly inside the area is not drawn.
        if (bottom > client.bottom)
            break;
        for (int c = 0; c < m_Rows[r].count; ++c, ++entry)
            if (entry < m_nEntries)
                DrawCell(dc, entry, c * kCellWidth, bottom - kCellHeight);
    }
}

CRect CBrowseDlg::CellOf(int wanted) const {
    if (!m_Area.m_hWnd)
        return CRect();
    CRect client;
    m_Area.GetClientRect(&client);
    int entry = 0;
    for (int r = 0; r < m_nFirstRow && r < int(m_Rows.size()); ++r)
        entry += m_Rows[size_t(r)].count;
    int bottom = 0;
    for (size_t r = size_t(std::max(0, m_nFirstRow)); r < m_Rows.size(); ++r) {
        bottom += kCellHeight;
        if (bottom > client.bottom)
            break;
        for (int c = 0; c < m_Rows[r].count; ++c, ++entry)
            if (entry == wanted)
                return CRect(c * kCellWidth, bottom - kCellHeight, (c + 1) * kCellWidth, bottom);
    }
    return CRect();
}

void CBrowseDlg::DrawCell(CDC* dc, int entry, int x, int top) {
    const BrowseEntry& e = m_pEntries[entry];
    const bool selected = entry == m_nSelected;
    // Within the 100 x 120 cell the thumbnail takes 90 x 90 pixels, and the caption lies below it.
    const CRect square(x + 5, top + 5, x + 95, top + 95);
    if (selected)
        dc->FillSolidRect(&square, RGB(123, 125, 189));
    if (e.letter) {
        // The extents take effect only in a mode such as MM_ANISOTROPIC, so the mode is set first.
        // 900 letter units then map to 88 pixels, which puts the red frame's edges at 300 and 600
        // about 29 and 59 pixels down.
        const int savedMode = dc->SetMapMode(MM_ANISOTROPIC);
        const CSize oldWindow = dc->SetWindowExt(900, 900);
        const CSize oldViewport = dc->SetViewportExt(88, 88);
        const CPoint oldOrigin = dc->SetViewportOrg(square.left + 1, square.top + 1);
        // A pen of width 0 is drawn one pixel wide whatever the mapping.
        CPen red(PS_SOLID, 0, RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&red);
        const int left = e.letter->m_Left, right = e.letter->m_Right;
        dc->MoveTo(left, 300);
        dc->LineTo(right, 300);
        dc->LineTo(right, 600);
        dc->LineTo(left, 600);
        dc->LineTo(left, 300);
        // The pen is destroyed at the end of this block and must not still be selected then.
        dc->SelectObject(oldPen);
        for (const auto& figure : e.letter->GetFigures())
            figure->Draw(dc, 1);
        // The mode is restored last, because MM_TEXT ignores calls that set the extents.
        dc->SetViewportOrg(oldOrigin.x, oldOrigin.y);
        dc->SetViewportExt(oldViewport.cx, oldViewport.cy);
        dc->SetWindowExt(oldWindow.cx, oldWindow.cy);
        dc->SetMapMode(savedMode);
    }
    LOGFONTA lf{};
    lf.lfHeight = -12; // 9 points
    std::strncpy(lf.lfFaceName, "Arial", sizeof(lf.lfFaceName) - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->SetBkColor(selected ? RGB(0, 0, 132) : RGB(255, 255, 255));
    dc->SetBkMode(OPAQUE);
    CRect caption(x + 3, top + 98, x + 97, top + 117);
    // Both codes are blank characters and would leave an empty caption, so a resource string is
    // shown instead.
    if (e.code == 32 || e.code == 0x3000) {
        dc->DrawText(AfxLoadString(e.code == 32 ? 208 : 209), &caption, DT_CENTER | DT_SINGLELINE);
    } else {
        const WCHAR c = WCHAR(e.code);
        // DT_NOPREFIX keeps an ampersand visible; otherwise DrawText would take it as a prefix.
        dc->DrawText(&c, 1, &caption, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SelectObject(oldFont);
}

BOOL CBrowseDlg::HitTest(CPoint point) {
    if (!m_Area.m_hWnd)
        return FALSE;
    ClientToScreen(&point);
    m_Area.ScreenToClient(&point);
    CRect inner;
    m_Area.GetClientRect(&inner);
    inner.DeflateRect(1, 1);
    // A point outside the area, or on its one-pixel rim, leaves the selection as it was. A point
    // inside that meets no entry clears it.
    if (!inner.PtInRect(point))
        return FALSE;
    int entry = 0;
    for (int r = 0; r < m_nFirstRow && r < int(m_Rows.size()); ++r)
        entry += m_Rows[size_t(r)].count;
    int hit = -1;
    CRect area;
    m_Area.GetClientRect(&area);
    int bottom = 0;
    for (size_t r = size_t(std::max(0, m_nFirstRow)); r < m_Rows.size() && hit < 0; ++r) {
        bottom += kCellHeight;
        if (bottom > area.bottom)
            break;
        for (int c = 0; c < m_Rows[r].count; ++c, ++entry)
            if (CRect(c * kCellWidth, bottom - kCellHeight, (c + 1) * kCellWidth, bottom).PtInRect(point)) {
                hit = entry < m_nEntries ? entry : -1;
                // Leaves only the column loop; the row loop ends through its test of hit.
                break;
            }
    }
    if (hit != m_nSelected) {
        m_nSelected = hit;
        m_Area.Invalidate(FALSE);
        Invalidate(FALSE);
    }
    m_Area.SetFocus();
    return hit >= 0;
}

void CBrowseDlg::OnLButtonDown(UINT flags, CPoint point) {
    HitTest(point);
    UpdateOk();
    CDialog::OnLButtonDown(flags, point);
}

void CBrowseDlg::OnLButtonDblClk(UINT flags, CPoint point) {
    if (HitTest(point))
        EndDialog(IDOK);
    else
        CDialog::OnLButtonDblClk(flags, point);
}

void CBrowseDlg::ScrollTo(std::optional<int> row) {
    // An empty row means that the request asks for no move.
    if (!row || *row == m_nFirstRow)
        return;
    m_nFirstRow = *row;
    m_nScrollPos = m_nFirstRow * kCellHeight;
    if (m_Scroll.m_hWnd)
        m_Scroll.SetScrollPos(m_nScrollPos, TRUE);
    m_Area.Invalidate(FALSE);
}

void CBrowseDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    const std::optional<int> row =
        LetterBrowse::ScrolledRow(code, int(pos), m_nFirstRow, int(m_Rows.size()), m_nVisibleRows);
    // Requests that ScrolledRow does not answer go to the base class, and the focus stays where it
    // is.
    if (!row) {
        CDialog::OnVScroll(code, pos, bar);
        return;
    }
    ScrollTo(row);
    m_Area.SetFocus();
}

BOOL CBrowseDlg::OnMouseWheel(UINT, short delta, CPoint) {
    ScrollTo(LetterBrowse::WheelRow(delta, m_nFirstRow, int(m_Rows.size()), m_nVisibleRows));
    return TRUE;
}
