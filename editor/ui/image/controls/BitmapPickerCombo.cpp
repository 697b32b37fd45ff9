/*
 * Stores a bitmap pointer as the data of each combo item and draws the item from it, with the text
 * beside it if there is one. InsertBitmap adds the item and passes the bitmap's size to
 * GrowItemSize, which keeps the largest width and height seen so far. Those two maxima set the
 * item heights and the column where texts begin. DrawItem paints the background and leaves bitmap
 * and text to DrawItemContent.
 */
#include "editor/ui/image/controls/BitmapPickerCombo.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"

#include <algorithm>

namespace {
// The combo box's answer when it has no room for an item.
constexpr int kComboNoRoom = -2;
} // namespace

int CBitmapPickerCombo::AddBitmap(const CBitmap* bitmap, LPCTSTR text) {
    return InsertBitmap(GetCount(), bitmap, text);
}

int CBitmapPickerCombo::InsertBitmap(int index, const CBitmap* bitmap, LPCTSTR text) {
    // The base class is named because this class's own InsertString refuses every text. A null
    // text becomes an empty one, which DrawItemContent takes as a bitmap without text.
    const int at = CComboBox::InsertString(index, text ? text : "");
    if (at == CB_ERR || at == kComboNoRoom)
        return at;
    // Only the pointer is kept, so the bitmap must live as long as its item.
    SetItemDataPtr(at, const_cast<CBitmap*>(bitmap));
    // A null bitmap, or one without a handle, still gets its item but leaves the sizes alone.
    if (bitmap && bitmap->GetSafeHandle()) {
        BITMAP info{};
        const_cast<CBitmap*>(bitmap)->GetBitmap(&info);
        GrowItemSize(info.bmWidth, info.bmHeight);
    }
    return at;
}

void CBitmapPickerCombo::GrowItemSize(int width, int height) {
    m_nItemWidth = std::max(m_nItemWidth, width);
    m_nItemHeight = std::max(m_nItemHeight, height);
    if (!GetSafeHwnd())
        return;
    // Index -1 is the selection field. The loop gives earlier items the new height too: after
    // bitmaps 10 and 30 high, every item is 36.
    SetItemHeight(-1, UINT(m_nItemHeight + 6));
    for (int i = 0; i < GetCount(); ++i)
        SetItemHeight(i, UINT(m_nItemHeight + 6));
}

void CBitmapPickerCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
    item->itemWidth = UINT(m_nItemWidth + 2);
    item->itemHeight = UINT(m_nItemHeight + 2);
}

void CBitmapPickerCombo::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const CRect rect(item->rcItem);
    const int id = int(item->itemID);
    // Item -1, an empty selection field, gets no bitmap, so only its background is painted.
    const CBitmap* bitmap = id >= 0 && id < GetCount() ? static_cast<const CBitmap*>(GetItemDataPtr(id)) : nullptr;
    if (!IsWindowEnabled()) {
        CBrush brush(RGB(192, 192, 192));
        CPen pen(PS_SOLID, 1, RGB(192, 192, 192));
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&pen);
        DrawItemContent(dc, rect, id, bitmap);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        return;
    }
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (item->itemState & ODS_SELECTED) != 0;
        const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        CBrush brush(back);
        CPen pen(PS_SOLID, 1, back);
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->Rectangle(&rect);
        dc->SetBkColor(back);
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawItemContent(dc, rect, id, bitmap);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    // The focus rectangle is drawn by inversion, so a second call at the same place removes it.
    if (item->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&rect);
}

void CBitmapPickerCombo::DrawItemContent(CDC* dc, const CRect& rect, int itemId, const CBitmap* bitmap) {
    // A pointer of -1 is the combo box's error value read as item data.
    if (!bitmap || bitmap == reinterpret_cast<const CBitmap*>(-1) || !bitmap->GetSafeHandle())
        return;
    CString text;
    if (itemId != -1 && itemId < GetCount())
        GetLBText(itemId, text);
    BITMAP info{};
    const_cast<CBitmap*>(bitmap)->GetBitmap(&info);
    if (text.IsEmpty()) {
        BlitBitmap(dc, bitmap, rect.left + rect.Width() / 2 - info.bmWidth / 2, rect.top + rect.Height() / 2 - info.bmHeight / 2);
        return;
    }
    // Bitmaps share one top offset and texts start past the widest bitmap, so both line up: with a
    // largest width of 40, text starts 44 from the left.
    BlitBitmap(dc, bitmap, rect.left + 2, rect.top + rect.Height() / 2 - m_nItemHeight / 2);
    CRect textRect = rect;
    textRect.left += m_nItemWidth + 4;
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
}

void CBitmapPickerCombo::BlitBitmap(CDC* dc, const CBitmap* bitmap, int x, int y) {
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    BITMAP info{};
    const_cast<CBitmap*>(bitmap)->GetBitmap(&info);
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(bitmap));
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before that is destroyed, and it can't be selected
    // into two contexts at once.
    memory.SelectObject(old);
}
