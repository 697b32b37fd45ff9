// The list of named pictures: items drawn from the resource library by name.
#include "shared/controls/BmpComboBox.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"

IMPLEMENT_DYNAMIC(CBmpComboBox, CComboBox)

int CBmpComboBox::AddBitmapItem(LPCTSTR resourceName) {
    // Without stored strings the parameter is the item's data word.
    return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resourceName)));
}

void CBmpComboBox::SetBitmapSize(int width, int height) {
    m_nBitmapWidth = width;
    m_nBitmapHeight = height;
}

void CBmpComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = kItemHeight; }

void CBmpComboBox::DrawSelectionFrame(CDC* dc, const RECT& rect, UINT action, UINT state) {
    if ((state & ODS_SELECTED) && (action & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CBrush red(RGB(255, 0, 0));
        dc->FrameRect(&rect, &red);
    } else if (!(state & ODS_SELECTED) && (action & ODA_SELECT)) {
        CBrush white(RGB(255, 255, 255));
        dc->FrameRect(&rect, &white);
    }
}

void CBmpComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    if ((item->itemAction & ODA_DRAWENTIRE) && item->itemID != UINT(-1)) {
        const auto* name = reinterpret_cast<LPCTSTR>(item->itemData);
        if (!name || !*name)
            return;
        CDC memory;
        if (!memory.CreateCompatibleDC(nullptr))
            return;
        CBitmap picture;
        if (!picture.LoadBitmap(name))
            return;
        CBitmap* old = memory.SelectObject(&picture);
        const RECT& r = item->rcItem;
        const int left = r.left + (r.right - r.left - m_nBitmapWidth) / 2;
        const int top = r.top + (r.bottom - r.top - m_nBitmapHeight) / 2;
        dc->BitBlt(left, top, m_nBitmapWidth, m_nBitmapHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    DrawSelectionFrame(dc, item->rcItem, item->itemAction, item->itemState);
}
