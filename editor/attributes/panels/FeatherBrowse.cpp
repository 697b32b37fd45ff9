/*
 * Builds a table of feather patterns, wraps it into lines of cells and lets a click choose one.
 * Opening the dialog fills the table first and lays it out second, since the layout takes the cell
 * width, the line counts and the preselected entry from it. Painting, hit testing and scrolling
 * then share the line records and the top line. The caller sets m_featherPat before the dialog
 * opens, because the layout looks it up in the table, and reads it again after OK.
 */
#include "editor/attributes/panels/FeatherBrowse.h"

#include "editor/attributes/pane/BrowseGrid.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CFeatherBrowse, CDialog)
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CFeatherBrowse::CFeatherBrowse(CWnd* parent, int languageId) : CDialog(IDD, parent), m_nLanguage(languageId) {}

CFeatherBrowse::~CFeatherBrowse() = default;

BOOL CFeatherBrowse::OnInitDialog() {
    CDialog::OnInitDialog();
    // The paint callback captures this; it sits in m_area, a member, so it lives no longer than
    // the dialog it points to.
    if (m_area.SubclassDlgItem(IDC_AREA, this))
        m_area.m_Paint = [this](CDC* dc) {
            CRect client;
            m_area.GetClientRect(&client);
            PaintArea(dc, client);
        };
    BuildPatternTable();
    LayoutLines();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_patterns.GetSize() > 0);
    return TRUE;
}

// Patterns and names grow in step, so one index serves both arrays. The labels count from 1: entry
// 0 reads "1".
void CFeatherBrowse::BuildPatternTable() {
    m_patterns.RemoveAll();
    m_names.RemoveAll();
    for (int i = 0; i < kEntries; ++i) {
        CFeatherPat pattern(i);
        m_patterns.Add(pattern);
        CString name;
        name.Format("%d", i + 1);
        m_names.Add(name);
    }
}

int CFeatherBrowse::CellWidth() const {
    // The built-in patterns all have the same width; an empty table still has a cell of margins.
    return (m_patterns.GetSize() > 0 ? m_patterns[0].Width() : 0) + 16;
}

// Wraps the cells by the area's width and restarts at the top line. With cells 100 wide in an area
// 350 wide, the fourth cell would end at 400 and opens a new line; 22 entries then take 8 lines,
// 800 pixels in total.
void CFeatherBrowse::LayoutLines() {
    m_nTopLine = 0;
    m_nSelected = -1;
    for (INT_PTR i = 0; i < m_patterns.GetSize(); ++i)
        if (m_patterns[i] == m_featherPat) {
            m_nSelected = int(i);
            break;
        }
    m_lines.RemoveAll();
    CRect area;
    if (CWnd* window = Area())
        window->GetClientRect(&area);
    // The loop below adds to the last line, so an empty first one must exist before it runs.
    if (m_patterns.GetSize() > 0) {
        FeatherOneLine first;
        m_lines.Add(first);
    }
    const int cell = CellWidth();
    int x = 0;
    int lineTop = 0;
    for (INT_PTR i = 0; i < m_patterns.GetSize(); ++i) {
        x += cell;
        FeatherOneLine& line = m_lines[m_lines.GetSize() - 1];
        // An area narrower than one cell still puts a cell on the first line.
        if (x > area.right && line.nCount > 0) {
            // The new line starts with a count of 1 for the cell that did not fit. Add may move
            // the array's storage, so the reference line is not used after it.
            FeatherOneLine next{kLineHeight, 1};
            m_lines.Add(next);
            x = cell;
            lineTop += kLineHeight;
        } else {
            line.nHeight = kLineHeight;
            line.nCount += 1;
        }
    }
    m_nLineCount = int(m_lines.GetSize());
    const int total = lineTop + kLineHeight;
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL));
    if (!bar)
        return;
    if (total <= area.Height()) {
        bar->ShowWindow(SW_HIDE);
        return;
    }
    // The bar works in pixels while m_nTopLine counts lines, hence the factor kLineHeight here and
    // in ScrollTo, and the division when the thumb is released.
    bar->ShowWindow(SW_SHOW);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = total;
    info.nPage = UINT(area.Height());
    info.nPos = m_nTopLine * kLineHeight;
    bar->SetScrollInfo(&info, TRUE);
}

// ---- painting ----

void CFeatherBrowse::PaintArea(CDC* dc, const CRect& client) {
    dc->FillRect(&client, CBrush::FromHandle(HBRUSH(::GetStockObject(WHITE_BRUSH))));
    if (m_patterns.GetSize() == 0)
        return;
    const int cell = CellWidth();
    // The cells of lines above the top are counted too, so that entry stays an index into the
    // whole table.
    int entry = 0;
    for (int line = 0; line < m_nLineCount; ++line) {
        const int count = m_lines[line].nCount;
        if (line >= m_nTopLine) {
            const int bottom = (line - m_nTopLine + 1) * kLineHeight;
            // A line the lower edge would cut is left out, by the same test as in
            // SelectBrowseCell, so a click cannot hit an unpainted cell. At a height of 350 three
            // lines are drawn.
            if (bottom > client.bottom)
                break;
            for (int c = 0; c < count; ++c)
                DrawCell(dc, c * cell, bottom - kLineHeight, entry + c);
        }
        entry += count;
    }
}

void CFeatherBrowse::DrawCell(CDC* dc, int x, int y, int entry) {
    const bool selected = entry == m_nSelected;
    const CFeatherPat& pattern = m_patterns[entry];
    const int w = pattern.Width();
    // For a pattern 84 wide the cell is 100 wide: the picture spans 8 to 92 and the label box 3 to
    // 97.
    const CRect box(x + 8, y + 8, x + 8 + w, y + 72);
    if (selected)
        dc->FillSolidRect(&box, kSelectedFill);
    pattern.Draw(dc, box.left, box.top, box.right, box.bottom, 1.0, m_bFromBottom, kFrame, RGB(0, 0, 0));
    DrawLabel(dc, CRect(x + 3, y + 75, x + w + 13, y + 97), m_names[entry], selected);
}

CString CFeatherBrowse::FitLabel(const CDC& dc, const CString& text, int width) {
    CString label = text;
    if (dc.GetTextExtent(label).cx <= width)
        return label;
    // "Feather" becomes "Feat...", then "Fea..." if that is still too wide. A bare "..." is
    // returned even when it does not fit.
    label = label.Left(std::max(0, label.GetLength() - 3)) + "...";
    // Each round drops the "..." and one more character; an empty stem ends it.
    while (dc.GetTextExtent(label).cx > width && label.GetLength() > 3)
        label = label.Left(std::max(0, label.GetLength() - 4)) + "...";
    return label;
}

void CFeatherBrowse::DrawLabel(CDC* dc, CRect box, const CString& text, bool selected) {
    CFont font;
    const bool japanese = m_nLanguage == 1041;
    font.CreateFont(japanese ? -12 : -11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                    japanese ? "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e" : "MS Sans Serif");
    // The old font goes back before the local font is destroyed, since a GDI font must not be
    // deleted while selected.
    CFont* old = dc->SelectObject(&font);
    const CString label = FitLabel(*dc, text, box.Width());
    const CSize extent = dc->GetTextExtent(label);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    CRect textRect(cx - extent.cx / 2, cy - extent.cy / 2, 0, 0);
    textRect.right = textRect.left + extent.cx;
    textRect.bottom = textRect.top + extent.cy;
    const COLORREF oldText = dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(selected ? kLabelSelected : RGB(255, 255, 255));
    const int oldMode = dc->SetBkMode(OPAQUE);
    dc->DrawText(label, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    dc->SelectObject(old);
}

// ---- scrolling and clicks ----

void CFeatherBrowse::ScrollTo(int topLine) {
    CRect client;
    if (CWnd* area = Area())
        area->GetClientRect(&client);
    const int visible = client.Height() / kLineHeight;
    // With 8 lines and 3 visible the top line is at most 5. When all lines fit, the upper bound
    // may be negative and the outer max gives 0.
    topLine = std::max(0, std::min(topLine, m_nLineCount - visible));
    if (topLine == m_nTopLine)
        return;
    m_nTopLine = topLine;
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_SCROLL)))
        bar->SetScrollPos(m_nTopLine * kLineHeight, TRUE);
    if (CWnd* area = Area())
        area->Invalidate();
    Invalidate();
    UpdateWindow();
}

void CFeatherBrowse::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    switch (code) {
    case SB_LINEUP:
        ScrollTo(std::max(0, m_nTopLine - 1));
        break;
    case SB_LINEDOWN:
        ScrollTo(m_nTopLine + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(std::max(0, m_nTopLine - 2));
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_nTopLine + 2);
        break;
    case SB_THUMBPOSITION:
        ScrollTo((int(position) + kLineHeight / 2) / kLineHeight);
        break;
    // Other codes, thumb tracking among them, do not scroll, so the grid moves only once the thumb
    // is released.
    default:
        return;
    }
    if (CWnd* area = Area())
        area->SetFocus();
    CDialog::OnVScroll(code, position, bar);
}

BOOL CFeatherBrowse::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (delta == -WHEEL_DELTA)
        ScrollTo(m_nTopLine + 1);
    else if (delta == WHEEL_DELTA)
        ScrollTo(m_nTopLine - 1);
    return CDialog::OnMouseWheel(flags, delta, point);
}

BOOL CFeatherBrowse::HitTest(CPoint point) {
    CWnd* area = Area();
    if (!area || m_patterns.GetSize() == 0)
        return FALSE;
    // m_nSelected goes in by reference and changes only when another cell is hit; a click beside
    // the cells keeps the selection.
    return SelectBrowseCell(*this, *area, point, m_lines, m_nLineCount, m_nTopLine, kLineHeight, CellWidth(), m_nSelected);
}

void CFeatherBrowse::OnLButtonDown(UINT flags, CPoint point) {
    HitTest(point);
    CDialog::OnLButtonDown(flags, point);
}

void CFeatherBrowse::OnLButtonDblClk(UINT flags, CPoint point) {
    // A double click confirms only on a cell; on empty space the dialog stays open.
    if (HitTest(point))
        OnOK();
    else
        CDialog::OnLButtonDblClk(flags, point);
}

void CFeatherBrowse::OnOK() {
    // Without a selection the caller's pattern stays as it came.
    if (m_nSelected >= 0 && m_nSelected < m_patterns.GetSize())
        m_featherPat = m_patterns[m_nSelected];
    EndDialog(IDOK);
}
