/*
 * Shows the built-in feather patterns as a grid of labelled cells and hands back the chosen one.
 * OnInitDialog hooks the painting of the area control to PaintGrid and fills two parallel tables,
 * patterns and names, which DrawCell reads by the same entry index. OnOK copies the selected
 * pattern into m_featherPat for the caller.
 */
#include "editor/ui/attributes/panels/FeatherBrowse.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

CFeatherBrowse::CFeatherBrowse(CWnd* parent, int languageId)
    : CBrowseGridDialog(IDD, parent, IDC_AREA, IDC_SCROLL), m_nLanguage(languageId) {}

CFeatherBrowse::~CFeatherBrowse() = default;

BOOL CFeatherBrowse::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_area.SubclassDlgItem(IDC_AREA, this))
        m_area.m_Paint = [this](CDC* dc) {
            CRect client;
            m_area.GetClientRect(&client);
            PaintArea(dc, client);
        };
    // The table comes first: CellWidth and the state of the OK button depend on it.
    BuildPatternTable();
    LayoutLines();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_patterns.GetSize() > 0);
    return TRUE;
}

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

// ---- painting ----

void CFeatherBrowse::PaintArea(CDC* dc, const CRect& client) {
    PaintGrid(dc, client);
}

void CFeatherBrowse::DrawCell(CDC* dc, int x, int y, int entry) {
    const bool selected = entry == m_nSelected;
    const CFeatherPat& pattern = m_patterns[entry];
    const int w = pattern.Width();
    // The 8 on each side make up the 16 that CellWidth adds. With a pattern 48 wide the cell is
    // 64, the picture spans x + 8 to x + 56 and the label x + 3 to x + 61.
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
    // The first cut trades three characters for the dots, so a name of up to three becomes just
    // "...", which is returned even if it is still too wide.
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
    CFont* old = dc->SelectObject(&font);
    const CString label = FitLabel(*dc, text, box.Width());
    const CSize extent = dc->GetTextExtent(label);
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    CRect textRect(cx - extent.cx / 2, cy - extent.cy / 2, 0, 0);
    textRect.right = textRect.left + extent.cx;
    textRect.bottom = textRect.top + extent.cy;
    const COLORREF oldText = dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(selected ? kLabelSelected : RGB(255, 255, 255));
    // Opaque mode fills only the background of the text itself, so the selection colour hugs the
    // label instead of filling the box.
    const int oldMode = dc->SetBkMode(OPAQUE);
    dc->DrawText(label, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    // The font is destroyed on return and must be out of the device context by then.
    dc->SelectObject(old);
}

// ---- scrolling and closing ----

int CFeatherBrowse::LastTopLine() const {
    CRect client;
    if (CWnd* area = Area())
        area->GetClientRect(&client);
    // Only whole lines count: with 10 lines and room for three and a half the result is 7, which
    // leaves the last line fully visible. It goes below zero when there is room for more lines
    // than exist.
    return m_nLineCount - client.Height() / kLineHeight;
}

void CFeatherBrowse::RepaintGrid() {
    if (CWnd* area = Area())
        area->Invalidate();
    Invalidate();
    UpdateWindow();
}

// Ends the dialog directly and not through CDialog::OnOK, so no data exchange runs on closing.
void CFeatherBrowse::OnOK() {
    // Without a selection the caller's pattern stays as it came.
    if (m_nSelected >= 0 && m_nSelected < m_patterns.GetSize())
        m_featherPat = m_patterns[m_nSelected];
    EndDialog(IDOK);
}
