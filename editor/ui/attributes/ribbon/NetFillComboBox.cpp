/*
 * Paints a combo box's entries from three pattern bitmaps that LoadPatterns must load first; until
 * then DrawItem draws only the selection frame.
 */
#include "editor/ui/attributes/ribbon/NetFillComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"

IMPLEMENT_DYNAMIC(CNetFillComboBox, CBmpComboBox)

CNetFillComboBox::~CNetFillComboBox() {
    if (m_pPatterns)
        for (int i = 0; i < m_nPatternCount; ++i)
            m_pPatterns[size_t(i)].DeleteObject();
}

void CNetFillComboBox::LoadPatterns() {
    m_nPatternCount = 3;
    m_pPatterns = std::make_unique<CBitmap[]>(3);
    for (int i = 0; i < m_nPatternCount; ++i)
        m_pPatterns[size_t(i)].LoadBitmap(kPatternNames[i]);
    BITMAP info{};
    // Only the first bitmap is measured, and its size serves for all three, so a larger one would
    // be cut off.
    if (m_pPatterns[0].GetSafeHandle() && m_pPatterns[0].GetBitmap(&info)) {
        m_nPatternWidth = info.bmWidth;
        m_nPatternHeight = info.bmHeight;
    }
    // Without a window there is no list to select in, so loading before creation leaves the
    // selection alone.
    if (GetSafeHwnd())
        SetCurSel(1);
}

void CNetFillComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const int index = int(item->itemID);
    // An empty combo box sends an itemID of -1. A mere focus or selection change skips the picture
    // and redraws just the frame.
    if ((item->itemAction & ODA_DRAWENTIRE) && index != -1 && index >= 0 && index < m_nPatternCount &&
        m_pPatterns && m_pPatterns[size_t(index)].GetSafeHandle()) {
        CDC memory;
        if (memory.CreateCompatibleDC(nullptr)) {
            CBitmap* old = memory.SelectObject(&m_pPatterns[size_t(index)]);
            dc->BitBlt(item->rcItem.left, item->rcItem.top + 1, m_nPatternWidth, m_nPatternHeight, &memory, 0, 0,
                       SRCCOPY);
            // GDI cannot delete a bitmap still selected into a DC, so it is taken out first.
            memory.SelectObject(old);
            memory.DeleteDC();
        }
    }
    DrawSelectionFrame(dc, item->rcItem, item->itemAction, item->itemState);
}
