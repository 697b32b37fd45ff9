#include "shared/controls/ComboDropWidth.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/ComboBox.h"

#include <algorithm>

void FitComboDropWidth(CComboBox* combo, bool withScrollBar) {
    if (!combo || !combo->GetSafeHwnd())
        return;
    CClientDC dc(combo);
    CFont* old = dc.SelectObject(combo->GetFont());
    int widest = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        widest = std::max(widest, int(dc.GetTextExtent(text).cx));
    }
    dc.SelectObject(old);
    int width = widest + 10;
    if (withScrollBar)
        width += ::GetSystemMetrics(SM_CXVSCROLL);
    CRect box;
    combo->GetWindowRect(&box);
    combo->SetDroppedWidth(UINT(std::max(width, box.Width())));
}
