// The window-free rules of the colour controls: the colour button's palette (its 32 standard
// colours, then the application's 16 custom colours, then the button's own current colour, each
// value held once), the pop-up's placement, the cell under the pointer, the keys, and the frame
// of a selected colour item.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <array>
#include <vector>

inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteCellSize = 16;
inline constexpr int kPaletteStandardCount = 32;
const std::array<COLORREF, kPaletteStandardCount>& PaletteStandardColors();

// The palette's values and its current cell (the button's current colour).
class CPaletteColorList {
public:
    int GetColorCount() const { return int(m_Values.size()); }
    // The colour's index, appended first when it is not present.
    int AddColor(COLORREF color);
    // Removes count values from first on.
    void TruncateColors(int first, int count);
    // The current index, or -1 when it is not below the count.
    int GetCurSel() const { return m_Current < GetColorCount() ? m_Current : -1; }
    // Clamped to the values.
    void SetCurSel(int index);
    int GetCurIndex() const { return m_Current; }
    // 0xFFFFFFFF for an index not below the count; a negative index raises the invalid-argument
    // exception.
    COLORREF GetColor(int index) const;
    // Keeps the current colour and the standard colours, puts the custom colours in again behind
    // them, and the current colour when it is none of these.
    void RebuildColors(const std::array<COLORREF, 16>& custom);
    int Rows() const { return (GetColorCount() + kPaletteColumns - 1) / kPaletteColumns; }

private:
    std::vector<COLORREF> m_Values;
    int m_Current = 0;
};

// Where the pop-up goes for an owner button (screen rectangle) and the parts inside it (client
// coordinates of the pop-up).
struct PalettePlacement {
    CRect popup;
    CRect grid;
    CRect button; // empty without the more-colours button
};
PalettePlacement PlacePalette(const CRect& owner, CSize screen, int rows, int frameX, int frameY, bool moreButton);

// The cell index under a point of the grid's client area (right and bottom are the last pixel),
// or -1 outside it.
int PaletteCellAt(CPoint point, const CRect& client, int columns, int rows, int scroll);

// The index a key moves to (the virtual-key codes of Page Up/Down, End, Home and the arrows);
// the current index when the key moves nowhere or out of the values.
int PaletteKeyIndex(UINT key, int current, int count);

// The frame of a selected colour item: the low three bytes inverted, the high byte cleared.
constexpr COLORREF ColorItemFrameColor(COLORREF color) {
    return (~color) & 0x00FFFFFFu;
}
