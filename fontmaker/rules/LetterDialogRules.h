// The arithmetic of the font maker's letter dialogs, without windows: the browser's rows and
// scrolling, the letter grid's typed codes and scroll range, and the sewing-order strip's frames,
// moves, insertion point and marching outline.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <optional>
#include <vector>

namespace LetterBrowse {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 120;

struct OneLine {
    int height = 0;
    int count = 0;
};
// Rows of cells for an area of the width: a first row that stays empty (height 0) when no cell fits.
std::vector<OneLine> LayoutRows(int entries, int width);
// The first visible row after a scroll code (SB_LINEUP ... SB_THUMBPOSITION); nothing for the
// codes that do not scroll.
std::optional<int> ScrolledRow(UINT code, int position, int row, int rows, int visible);
// A wheel delta of exactly -120 scrolls a line down, +120 a line up, any other nothing.
std::optional<int> WheelRow(int delta, int row, int rows, int visible);

} // namespace LetterBrowse

namespace LetterGrid {

constexpr int kColumns = 16;
constexpr int kVisibleRows = 14;
constexpr int kBitmapRows = 74;
constexpr int kMaxLetters = 1024;

struct TypedCodes {
    std::vector<WORD> added; // in typing order
    bool alreadyPresent = false;
};
// The typed characters a letter set gains: one already among the codes is skipped and noted, one
// typed twice is taken once, and the walk stops when the codes and the new ones reach 1024.
TypedCodes CollectTypedCodes(const std::vector<WORD>& codes, const std::vector<WORD>& typed);
// The largest scroll row: 0 for at most 14 full rows, else ceil((count - 224) / 16).
int LastScrollRow(int count);
// The letter index of a cell (column, row) of the 16 x 14 visible cells; nothing outside them or
// past the last letter.
std::optional<int> CellIndex(int column, int row, int scrollRow, int count);

} // namespace LetterGrid

namespace FilmStrip {

constexpr int kMargin = 10;
constexpr int kTop = 10;
constexpr int kWidth = 60;
constexpr int kHeight = 60;

CRect FrameRect(int index);
int TotalWidth(int frames);

// Beyond the scroll range's 16 bits a scroll unit stands for more than one pixel, and far frames
// are parked near the edges so that no window coordinate outgrows 16 bits.
constexpr int kScrollLimit = 32767;
// Pixels per scroll unit for the strip's total width, the scroll bar's page and maximum: 1 up to
// the limit, else (total - page) / (maximum - page).
float ScrollScale(int total, int page, int maximum);
// A frame's visible rectangle as its window stands: left of -100 at x = -200, right beyond the
// client width + 100 at x = the client width + 100, the size kept.
CRect ParkedRect(const CRect& visible, int clientWidth);

// The frames' order (indices into the figures) and which places are selected; each move keeps
// the two in step and returns the new place of the anchor (-1 stays -1).
struct Order {
    std::vector<int> figures;
    std::vector<bool> selected;
};
// The selected frames, in order, after the insertion place (-1 the start); a selected insertion
// place gives way to the nearest unselected one before it.
int MoveSelected(Order& order, int insertAfter, int anchor);
int MoveEarlier(Order& order, int anchor);
int MoveLater(Order& order, int anchor);
bool CanMoveEarlier(const Order& order);
bool CanMoveLater(const Order& order);

// Where dragged frames go for a pointer x, with the frames' visible centres: the marker x and the
// place after which they are inserted (-1 the start); nothing beyond the last frame's reach.
struct Insertion {
    int markerX = 0;
    int after = -1;
};
std::optional<Insertion> FindInsertPosition(int x, const std::vector<CRect>& visible);

// The pixels of the marching outline around a rectangle: each side a Bresenham line from its
// first corner without its end pixel, the closing corner once more.
std::vector<CPoint> OutlinePixels(const CRect& rect);
// The step from pixel i to i + 1 is drawn red when floor((i - counter + 2) / 5) is odd.
bool IsRedStep(int i, int counter);

} // namespace FilmStrip
