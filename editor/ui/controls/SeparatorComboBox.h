// CMyComboBox, the common base of the editor's combo boxes, and CSeparatorComboBox, whose drop-down
// list draws a line under chosen items to set groups apart.
#pragma once

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/MessageMap.h"

#include <vector>

class CMyComboBox : public CComboBox {
    DECLARE_DYNAMIC(CMyComboBox)
public:
    ~CMyComboBox() override = default;
};

class CSeparatorComboBox : public CMyComboBox {
    DECLARE_DYNAMIC(CSeparatorComboBox)
public:
    CSeparatorComboBox() = default;
    ~CSeparatorComboBox() override;

    // A negative item counts from the end: -1 draws the line above the last item.
    void AddSeparator(int nItem);
    // The item height stays as adjusted.
    void ClearSeparators();
    // The rows a line is drawn under for a list of count items; none under the last item.
    static std::vector<int> SeparatorRows(const std::vector<int>& separators, int count);

    std::vector<int> m_Separators;
    int m_bItemHeightSet = 0;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_ListBox;
    int m_nPenHorzMargin = 2;
    int m_nPenVertOffset = 1;
    int m_nPenWidth = 1;
    int m_nPenStyle = 0;
    COLORREF m_crPen = 0;
};
