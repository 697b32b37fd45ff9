// CAPunchColorList: the owner-drawn list of the colours an analysis found, one swatch an item;
// a click crosses a colour out or takes it back and tells the parent (WM_COLORLIST_TOGGLED with
// the item index and the list).
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/framework/Messages.h"
#include "platform/ui/controls/ListBox.h"

inline constexpr UINT WM_COLORLIST_TOGGLED = WM_USER + 0x241;

class CAPunchColorList : public CListBox {
    DECLARE_DYNAMIC(CAPunchColorList)
public:
    CAPunchColorList() = default;
    ~CAPunchColorList() override = default;

    // Adds the colour unless it is listed already; the item's text is its lower-case hexadecimal.
    void AddColor(COLORREF colour, BYTE crossed);
    COLORREF GetColor(int index) const;
    int IsCrossed(int index) const;
    int GetColorCount() const { return int(m_Colors.GetSize()); }
    void RemoveAll();
    // A click on an item: the flag toggles and the parent hears of it (what LBN_SELCHANGE does).
    void ToggleItem(int index);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

protected:
    afx_msg void OnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    CDWordArray m_Colors;
    CByteArray m_Crossed;
};
