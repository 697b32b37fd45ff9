/*
 * Keeps a list box in step with two parallel arrays, the colours and their crossed flags, which
 * share the item index with the box. AddColor and RemoveAll change arrays and box together. A
 * selection change is reflected back to the control and runs through OnSelchange into ToggleItem,
 * which flips the flag, tells the parent and repaints. Drawing reads the arrays alone, so the box
 * must keep its items in the order they were added.
 */
#include "editor/ui/image/controls/APunchColorList.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

IMPLEMENT_DYNAMIC(CAPunchColorList, CListBox)

BEGIN_MESSAGE_MAP(CAPunchColorList, CListBox)
ON_CONTROL_REFLECT(LBN_SELCHANGE, &CAPunchColorList::OnSelchange)
END_MESSAGE_MAP()

void CAPunchColorList::AddColor(COLORREF colour, BYTE crossed) {
    // A repeated colour leaves the first entry and its crossed flag as they were.
    for (INT_PTR i = 0; i < m_Colors.GetSize(); ++i)
        if (m_Colors[i] == colour)
            return;
    CString text;
    text.Format("%x", unsigned(colour));
    if (GetSafeHwnd())
        AddString(text);
    m_Colors.Add(colour);
    m_Crossed.Add(crossed ? 1 : 0);
}

// An index outside the list gives 0, the same value as black.
COLORREF CAPunchColorList::GetColor(int index) const {
    return index >= 0 && index < m_Colors.GetSize() ? m_Colors[index] : 0;
}

int CAPunchColorList::IsCrossed(int index) const {
    return index >= 0 && index < m_Crossed.GetSize() ? m_Crossed[index] : 0;
}

void CAPunchColorList::RemoveAll() {
    m_Colors.RemoveAll();
    m_Crossed.RemoveAll();
    if (GetSafeHwnd())
        ResetContent();
}

void CAPunchColorList::ToggleItem(int index) {
    if (index < 0 || index >= m_Crossed.GetSize())
        return;
    // The flag flips before the message goes out, so a parent that calls IsCrossed in its handler
    // reads the new state.
    m_Crossed[index] = m_Crossed[index] ? 0 : 1;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COLORLIST_TOGGLED, WPARAM(index), LPARAM(this));
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}

void CAPunchColorList::OnSelchange() {
    const int index = GetCurSel();
    // With the selection cleared, a second click on the same item counts as a change again. The
    // index has to be read first; if nothing was selected it is -1, which ToggleItem ignores.
    SetCurSel(-1);
    ToggleItem(index);
}

void CAPunchColorList::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (item)
        item->itemHeight = 16;
}

void CAPunchColorList::DrawItem(LPDRAWITEMSTRUCT item) {
    // An empty list can ask for item -1, which arrives as a large unsigned number; the cast makes
    // it negative again.
    if (!item || int(item->itemID) < 0 || int(item->itemID) >= m_Colors.GetSize())
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const CRect rect(item->rcItem);
    CBrush fill(m_Colors[int(item->itemID)]);
    dc->FillRect(&rect, &fill);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&black);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.right, rect.bottom - 1);
    if (m_Crossed[int(item->itemID)]) {
        // A black pen in this mode inverts what lies under it: the cross is white on a black
        // swatch and black on a white one.
        const int rop = dc->SetROP2(R2_NOTXORPEN);
        dc->MoveTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.bottom);
        dc->MoveTo(rect.right, rect.top);
        dc->LineTo(rect.left, rect.bottom);
        dc->SetROP2(rop);
    }
    dc->SelectObject(old);
}
