#include "editor/ui/attributes/colours/ColorComboBox.h"

#include "editor/model/attrrules/colours/PaletteColors.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/UiTypes.h"

int CColorComboBox::AddColorItem(COLORREF color) {
    // An item without text whose data word is the colour (the window layer reads the parameter of
    // an added string as text, so the colour is set as the item's data).
    const int index = AddString("");
    if (index >= 0)
        SetItemData(index, DWORD_PTR(color));
    return index;
}

void CColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    item->itemHeight = kItemHeight;
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    const COLORREF color = COLORREF(item->itemData);
    CRect rect(item->rcItem);
    if (item->itemAction & ODA_DRAWENTIRE) {
        CBrush brush(color);
        dc->FillRect(&rect, &brush);
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CBrush frame(ColorItemFrameColor(color));
        dc->FrameRect(&rect, &frame);
    } else if (!selected && (item->itemAction & ODA_SELECT)) {
        // The item's own colour erases the selection frame.
        CBrush frame(color);
        dc->FrameRect(&rect, &frame);
    }
}
