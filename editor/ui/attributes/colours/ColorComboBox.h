// CColorComboBox: a drop-down combo box whose items are plain colour swatches; each item's data
// word is a colour (an RGB value or a palette-index colour).
#pragma once

#include "platform/ui/controls/ComboBox.h"

class CColorComboBox : public CComboBox {
public:
    static constexpr int kItemHeight = 16;

    // Appends an item whose data word is the colour.
    int AddColorItem(COLORREF color);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
};
