// CBitmapPickerCombo: an owner-drawn combo box whose items are bitmaps, each with an optional text
// beside it. The bitmaps stay their filler's; an item keeps a pointer to its bitmap.
#pragma once

#include "platform/ui/controls/ComboBox.h"

class CBitmap;

class CBitmapPickerCombo : public CComboBox {
public:
    CBitmapPickerCombo() = default;
    ~CBitmapPickerCombo() override = default;

    int AddBitmap(const CBitmap* bitmap, LPCTSTR text = nullptr);
    int InsertBitmap(int index, const CBitmap* bitmap, LPCTSTR text = nullptr);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // Plain text items are not taken.
    virtual int AddString(LPCTSTR) { return -1; }
    virtual int InsertString(int, LPCTSTR) { return -1; }
    virtual int DeleteString(UINT) { return -1; }

    int GetLargestWidth() const { return m_nItemWidth; }
    int GetLargestHeight() const { return m_nItemHeight; }

protected:
    void GrowItemSize(int width, int height);
    void DrawItemContent(CDC* dc, const CRect& rect, int itemId, const CBitmap* bitmap);
    static void BlitBitmap(CDC* dc, const CBitmap* bitmap, int x, int y);

private:
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
};
