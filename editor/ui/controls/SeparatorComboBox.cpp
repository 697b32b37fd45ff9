#include "editor/ui/controls/SeparatorComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/messages/Messages.h"

IMPLEMENT_DYNAMIC(CMyComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CSeparatorComboBox, CMyComboBox)

BEGIN_MESSAGE_MAP(CSeparatorComboBox, CMyComboBox)
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSeparatorComboBox::~CSeparatorComboBox() = default;

void CSeparatorComboBox::AddSeparator(int nItem) {
    if (!m_bItemHeightSet) {
        SetItemHeight(0, UINT(GetItemHeight(0) + 1));
        m_bItemHeightSet = 1;
    }
    m_Separators.push_back(nItem);
}

void CSeparatorComboBox::ClearSeparators() {
    m_Separators.clear();
}

std::vector<int> CSeparatorComboBox::SeparatorRows(const std::vector<int>& separators, int count) {
    std::vector<int> rows;
    for (int s : separators) {
        if (s < 0)
            s += count - 1;
        if (s >= 0 && s < count - 1)
            rows.push_back(s);
    }
    return rows;
}

HBRUSH CSeparatorComboBox::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    if (kind == CTLCOLOR_LISTBOX && window && dc) {
        if (!m_ListBox.GetSafeHwnd() && window->GetSafeHwnd())
            m_ListBox.SubclassWindow(window->GetSafeHwnd());
        if (m_ListBox.GetSafeHwnd()) {
            CPen pen;
            pen.CreatePen(m_nPenStyle, m_nPenWidth, m_crPen);
            CPen* old = dc->SelectObject(&pen);
            for (int row : SeparatorRows(m_Separators, m_ListBox.GetCount())) {
                CRect rect;
                m_ListBox.GetItemRect(row, &rect);
                dc->MoveTo(rect.left + m_nPenHorzMargin, rect.bottom - m_nPenVertOffset);
                dc->LineTo(rect.right - m_nPenHorzMargin, rect.bottom - m_nPenVertOffset);
            }
            dc->SelectObject(old);
        }
    }
    return CMyComboBox::OnCtlColor(dc, window, kind);
}

void CSeparatorComboBox::OnDestroy() {
    if (m_ListBox.GetSafeHwnd())
        m_ListBox.UnsubclassWindow();
    CMyComboBox::OnDestroy();
}
