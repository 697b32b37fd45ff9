/*
 * Holds the colour values of a palette and computes its geometry and navigation without touching a
 * window. The list finds colours by value, so a colour's index can change when RebuildColors
 * replaces the tail, and the current cell is then looked up again. The free functions keep no
 * state: PlacePalette lays out the pop-up from the row count, PaletteCellAt turns a point into an
 * index, and PaletteKeyIndex moves an index by key.
 */
#include "editor/model/attrrules/colours/PaletteColors.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>

namespace {

const std::array<COLORREF, kPaletteStandardCount> kPaletteStandard = {
    RGB(255, 220, 200), RGB(255, 220, 170), RGB(255, 210, 160), RGB(255, 200, 170), RGB(255, 210, 140),
    RGB(210, 160, 100), RGB(240, 172, 117), RGB(204, 102, 0),   RGB(184, 130, 132), RGB(150, 110, 90),
    RGB(180, 180, 30),  RGB(150, 20, 0),    RGB(100, 60, 60),   RGB(150, 60, 40),   RGB(150, 100, 50),
    RGB(100, 50, 0),    RGB(70, 40, 0),     RGB(50, 30, 0),     RGB(141, 153, 169), RGB(128, 128, 128),
    RGB(255, 0, 0),     RGB(255, 130, 130), RGB(200, 0, 50),    RGB(255, 130, 80),  RGB(200, 50, 0),
    RGB(210, 150, 120), RGB(210, 140, 140), RGB(200, 35, 155),  RGB(30, 150, 160),  RGB(0, 120, 200),
    RGB(100, 70, 30),   RGB(0, 0, 0),
};

constexpr UINT kPaletteKeyPrior = 0x21, kPaletteKeyNext = 0x22, kPaletteKeyEnd = 0x23, kPaletteKeyHome = 0x24,
               kPaletteKeyLeft = 0x25, kPaletteKeyUp = 0x26, kPaletteKeyRight = 0x27, kPaletteKeyDown = 0x28;

} // namespace

const std::array<COLORREF, kPaletteStandardCount>& PaletteStandardColors() {
    return kPaletteStandard;
}

int CPaletteColorList::AddColor(COLORREF color) {
    const auto it = std::find(m_Values.begin(), m_Values.end(), color);
    if (it != m_Values.end())
        return int(it - m_Values.begin());
    m_Values.push_back(color);
    return GetColorCount() - 1;
}

// An invalid start or count is ignored and a range past the end is cut short. m_Current is not
// adjusted, so GetCurSel gives -1 when the removal leaves it past the end.
void CPaletteColorList::TruncateColors(int first, int count) {
    if (first < 0 || first >= GetColorCount() || count <= 0)
        return;
    const int last = std::min(GetColorCount(), first + count);
    m_Values.erase(m_Values.begin() + first, m_Values.begin() + last);
}

void CPaletteColorList::SetCurSel(int index) {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
    // high.
    m_Current = std::clamp(index, 0, std::max(0, GetColorCount() - 1));
}

COLORREF CPaletteColorList::GetColor(int index) const {
    if (index < 0)
        throw CInvalidArgException();
    return index < GetColorCount() ? m_Values[size_t(index)] : 0xFFFFFFFFu;
}

// The first 32 values are kept whatever they are; this method does not insert the standard colours
// itself.
void CPaletteColorList::RebuildColors(const std::array<COLORREF, 16>& custom) {
    // Before the standard colours are in there is no current colour to keep.
    const bool hasCurrent = GetCurSel() >= 0;
    // The value is taken before the resize, because the current colour may lie in the tail that is
    // cut off.
    const COLORREF current = hasCurrent ? m_Values[size_t(m_Current)] : 0;
    if (GetColorCount() > kPaletteStandardCount)
        m_Values.resize(kPaletteStandardCount);
    for (COLORREF color : custom)
        AddColor(color);
    // AddColor returns the existing index when the colour is still there, otherwise appends it. A
    // custom colour equal to an earlier value adds nothing, so the total varies.
    if (hasCurrent)
        m_Current = AddColor(current);
}

// With 6 rows, frames of 3 and the button, the pop-up is 134 x 125: the grid spans y 3 to 99 and
// the button y 102 to 122, one frame width between them.
PalettePlacement PlacePalette(const CRect& owner, CSize screen, int rows, int frameX, int frameY, bool moreButton) {
    const int buttonRow = moreButton ? frameY + 20 : 0;
    const int w = kPaletteColumns * kPaletteCellSize + 2 * frameX;
    const int h = rows * kPaletteCellSize + buttonRow + 2 * frameY;
    int x = owner.left, y = owner.bottom;
    // Opens below the owner, or directly above it when the screen's bottom would cut it off.
    if (screen.cy < y + h)
        y = owner.top - h;
    if (screen.cx < x + w)
        x = screen.cx - w;
    PalettePlacement placement;
    placement.popup = CRect(x, y, x + w, y + h);
    placement.grid = CRect(frameX, frameY, w - frameX, h - frameY - buttonRow);
    if (moreButton)
        placement.button = CRect(frameX, h - buttonRow, w - frameX, h - frameY);
    return placement;
}

int PaletteCellAt(CPoint point, const CRect& client, int columns, int rows, int scroll) {
    if (!client.PtInRect(point) || columns <= 0 || rows <= 0)
        return -1;
    // The client's right and bottom are last pixels, hence the + 1: right 127 with 8 columns gives
    // cells 16 wide.
    const int cellWidth = (client.right + 1) / columns;
    const int cellHeight = (client.bottom + 1) / rows;
    if (cellWidth <= 0 || cellHeight <= 0)
        return -1;
    const int column = point.x / cellWidth;
    const int row = point.y / cellHeight;
    // Point (40, 20) on 16-pixel cells with 8 columns and scroll 1 gives (1 + 1) * 8 + 2 = 18. The
    // index is not checked against the number of colours, so it can name an empty cell.
    return (scroll + row) * columns + column;
}

int PaletteKeyIndex(UINT key, int current, int count) {
    int index = current;
    // Up, Down and the page keys step by a single cell, just like Left and Right, not by a row or
    // page.
    switch (key) {
    case kPaletteKeyPrior:
    case kPaletteKeyLeft:
    case kPaletteKeyUp: index = current - 1; break;
    case kPaletteKeyNext:
    case kPaletteKeyRight:
    case kPaletteKeyDown: index = current + 1; break;
    case kPaletteKeyEnd: index = count - 1; break;
    case kPaletteKeyHome: index = 0; break;
    default: break;
    }
    // A step past either end keeps the current index, and so does End on an empty list, where
    // index is -1.
    return index >= 0 && index < count ? index : current;
}
