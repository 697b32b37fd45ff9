// CBmpComboBox: a drop-down list whose items are pictures of the resource library, named by
// resource name; the item's index is the value it stands for. The list keeps no strings: each
// item's data word points to its picture's name, which the caller keeps alive while the list
// exists. The selected item is framed in red.
#pragma once

#include "platform/ui/controls/ComboBox.h"

class CDC;

class CBmpComboBox : public CComboBox {
    DECLARE_DYNAMIC(CBmpComboBox)
public:
    // Pictures of 64 x 15.
    CBmpComboBox() = default;

    // Appends an item for the named picture; its index, or CB_ERR.
    int AddBitmapItem(LPCTSTR resourceName);
    // The size the pictures are copied at, centred in their items.
    void SetBitmapSize(int width, int height);
    int GetBitmapWidth() const { return m_nBitmapWidth; }
    int GetBitmapHeight() const { return m_nBitmapHeight; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // Items are 20 pixels high.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    // The red frame of a selected item, erased in white when the item loses the selection;
    // shared with the lists of pictures derived from this one.
    static void DrawSelectionFrame(CDC* dc, const RECT& rect, UINT action, UINT state);

    static constexpr int kItemHeight = 20;

private:
    int m_nBitmapWidth = 64;
    int m_nBitmapHeight = 15;
};
