/*
 * Computes plain numbers, rectangles and orders from the sizes, positions and selections passed
 * in; nothing is kept between calls. The first group lays out and scrolls rows of cells, the
 * second treats a 16-column letter grid, the third a strip of frames. The strip's moves share one
 * path: Places joins each figure with its flags, the move rearranges those records, and Store
 * splits them again and finds the anchor's new place. CanMoveEarlier and CanMoveLater read the
 * selection alone and change nothing.
 */
#include "fontmaker/rules/LetterDialogRules.h"

#include "platform/framework/Messages.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace LetterBrowse {

std::vector<OneLine> LayoutRows(int entries, int width) {
    std::vector<OneLine> rows;
    if (entries <= 0)
        return rows;
    // The loop writes to rows.back(), so a row must exist before it. Under 100 pixels the first
    // cell already wraps, and this row stays {0, 0}.
    rows.push_back({0, 0});
    int edge = 0;
    for (int i = 0; i < entries; ++i) {
        edge += kCellWidth;
        if (edge > width) {
            rows.push_back({kCellHeight, 1});
            // The cell that did not fit opens the new row, so the edge restarts at one cell, not
            // at 0.
            edge = kCellWidth;
        } else {
            rows.back().height = kCellHeight;
            ++rows.back().count;
        }
    }
    return rows;
}

std::optional<int> ScrolledRow(UINT code, int position, int row, int rows, int visible) {
    // With fewer rows than visible places this is 0, so scrolling down cannot leave the top.
    const int last = std::max(0, rows - visible);
    switch (code) {
    case SB_LINEUP: return std::max(0, row - 1);
    case SB_PAGEUP: return std::max(0, row - visible);
    case SB_LINEDOWN: return std::min(last, row + 1);
    case SB_PAGEDOWN: return std::min(last, row + visible);
    // The thumb position is in pixels and is rounded to the nearest row: 179 gives 239 / 120 = 1,
    // 180 gives 300 / 120 = 2. The current row plays no part.
    case SB_THUMBPOSITION: return (position + kCellHeight / 2) / kCellHeight;
    default: return std::nullopt;
    }
}

std::optional<int> WheelRow(int delta, int row, int rows, int visible) {
    if (delta == -120)
        return ScrolledRow(SB_LINEDOWN, 0, row, rows, visible);
    if (delta == 120)
        return ScrolledRow(SB_LINEUP, 0, row, rows, visible);
    return std::nullopt;
}

} // namespace LetterBrowse

namespace LetterGrid {

TypedCodes CollectTypedCodes(const std::vector<WORD>& codes, const std::vector<WORD>& typed) {
    TypedCodes result;
    const std::set<WORD> held(codes.begin(), codes.end());
    for (WORD c : typed) {
        // Tested before the limit, so a code already held is still noted when the set is full.
        if (held.count(c)) {
            result.alreadyPresent = true;
            continue;
        }
        if (int(codes.size() + result.added.size()) >= kMaxLetters)
            break;
        if (std::find(result.added.begin(), result.added.end(), c) != result.added.end())
            continue;
        result.added.push_back(c);
    }
    return result;
}

int LastScrollRow(int count) {
    const int full = kColumns * kVisibleRows;
    if (count <= full)
        return 0;
    // Rounded up, so a part-filled last row can be reached: 225 letters give (1 + 15) / 16 = 1,
    // 241 give 32 / 16 = 2.
    return (count - full + kColumns - 1) / kColumns;
}

std::optional<int> CellIndex(int column, int row, int scrollRow, int count) {
    // Without the column test, column 16 would pass for the first cell of the next row.
    if (column < 0 || row < 0 || column >= kColumns || row >= kVisibleRows)
        return std::nullopt;
    const int index = (scrollRow + row) * kColumns + column;
    if (index < 0 || index >= count)
        return std::nullopt;
    return index;
}

} // namespace LetterGrid

namespace FilmStrip {

CRect FrameRect(int index) {
    const int left = kMargin + index * (kMargin + kWidth);
    return CRect(left, kTop, left + kWidth, kTop + kHeight);
}

int TotalWidth(int frames) {
    // Counts the margin after the last frame too: 3 frames take 10 + 3 * 70 = 220.
    return kMargin + frames * (kMargin + kWidth);
}

float ScrollScale(int total, int page, int maximum) {
    if (total <= kScrollLimit || maximum - page <= 0)
        return 1.0f;
    // Chosen so that the last scroll position, maximum - page, shows the strip's last page: a
    // total of 65032, page 500 and maximum 32766 give 64532 / 32266 = 2 pixels per unit.
    return float(total - page) / float(maximum - page);
}

CRect ParkedRect(const CRect& visible, int clientWidth) {
    CRect placed = visible;
    if (visible.left < -100)
        placed.OffsetRect(-200 - visible.left, 0);
    else if (visible.right > clientWidth + 100)
        placed.OffsetRect(clientWidth + 100 - visible.left, 0);
    return placed;
}

namespace {

// Keeps a figure and its flags together while places are swapped or regrouped.
struct Place {
    int figure;
    bool selected;
    bool anchor;
};

std::vector<Place> Places(const Order& order, int anchor) {
    std::vector<Place> places;
    // A selection list shorter than the figures counts as unselected from there on. An anchor of
    // -1 matches no place.
    for (size_t i = 0; i < order.figures.size(); ++i)
        places.push_back({order.figures[i], i < order.selected.size() && order.selected[i], int(i) == anchor});
    return places;
}

int Store(Order& order, const std::vector<Place>& places) {
    int anchor = -1;
    order.figures.clear();
    order.selected.clear();
    for (size_t i = 0; i < places.size(); ++i) {
        order.figures.push_back(places[i].figure);
        order.selected.push_back(places[i].selected);
        if (places[i].anchor)
            anchor = int(i);
    }
    return anchor;
}

} // namespace

int MoveSelected(Order& order, int insertAfter, int anchor) {
    std::vector<Place> places = Places(order, anchor);
    if (insertAfter >= int(places.size()))
        insertAfter = int(places.size()) - 1;
    // The target must be a frame that stays behind, since the selected ones are taken out below.
    // If none is left before it, the move goes to the start.
    while (insertAfter >= 0 && places[size_t(insertAfter)].selected)
        --insertAfter;
    // Remembered by figure, because its place changes once the selected frames are gone. This
    // relies on each figure occurring once. With 1 and 3 of {1, 2, 3, 4} selected and place 2 as
    // target, the key is figure 2, the rest {2, 4}, the result {2, 1, 3, 4}.
    const int key = insertAfter >= 0 ? places[size_t(insertAfter)].figure : -1;
    std::vector<Place> moved, rest;
    for (const Place& p : places)
        (p.selected ? moved : rest).push_back(p);
    auto at = rest.begin();
    if (key >= 0)
        at = std::find_if(rest.begin(), rest.end(), [key](const Place& p) { return p.figure == key; }) + 1;
    rest.insert(at, moved.begin(), moved.end());
    return Store(order, rest);
}

int MoveEarlier(Order& order, int anchor) {
    std::vector<Place> places = Places(order, anchor);
    // Walking upward moves a run as a whole: with 2 and 3 of {1, 2, 3} selected the steps give {2,
    // 1, 3}, then {2, 3, 1}. A run at the start stays.
    for (size_t i = 1; i < places.size(); ++i)
        if (places[i].selected && !places[i - 1].selected)
            std::swap(places[i], places[i - 1]);
    return Store(order, places);
}

int MoveLater(Order& order, int anchor) {
    std::vector<Place> places = Places(order, anchor);
    // Walks downward for the same reason: upward, one selected frame would be carried along to the
    // end.
    for (size_t i = places.size(); i-- > 1;)
        if (places[i - 1].selected && !places[i].selected)
            std::swap(places[i], places[i - 1]);
    return Store(order, places);
}

namespace {

// Whether the selection is not empty and not exactly a run at the given end.
bool CanMoveFrom(std::vector<bool> selected) {
    // Skips the run at the front; a selected place after it has an unselected one before it and so
    // can move.
    size_t k = 0;
    while (k < selected.size() && selected[k])
        ++k;
    for (size_t i = k; i < selected.size(); ++i)
        if (selected[i])
            return true;
    return false;
}

} // namespace

bool CanMoveEarlier(const Order& order) {
    return CanMoveFrom(order.selected);
}

bool CanMoveLater(const Order& order) {
    // Reversed, the end becomes the front, and the same test serves.
    return CanMoveFrom(std::vector<bool>(order.selected.rbegin(), order.selected.rend()));
}

std::optional<Insertion> FindInsertPosition(int x, const std::vector<CRect>& visible) {
    if (visible.empty())
        return std::nullopt;
    const int first = visible.front().CenterPoint().x;
    if (x < first)
        return Insertion{visible.front().left - kMargin / 2, -1};
    for (size_t i = 0; i < visible.size(); ++i) {
        const int c = visible[i].CenterPoint().x;
        // Each frame answers from its centre up to the next one's, 70 pixels on, so neighbouring
        // frames leave no gap between them.
        if (c <= x && x < c + kMargin + kWidth)
            return Insertion{visible[i].right + kMargin / 2, int(i)};
    }
    return std::nullopt;
}

namespace {

void AppendLine(std::vector<CPoint>& out, CPoint a, CPoint b) {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // At least one step, so a side of length 0 still adds its corner.
    const int steps = std::max(1, std::max(dx, dy));
    int err = dx - dy;
    CPoint p = a;
    for (int n = 0; n < steps; ++n) {
        out.push_back(p);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            p.x += sx;
        }
        if (e2 < dx) {
            err += dx;
            p.y += sy;
        }
    }
}

} // namespace

std::vector<CPoint> OutlinePixels(const CRect& r) {
    std::vector<CPoint> out;
    const CPoint corners[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    for (int i = 0; i < 4; ++i)
        AppendLine(out, corners[i], corners[i + 1]);
    out.push_back(corners[4]);
    return out;
}

bool IsRedStep(int i, int counter) {
    const int n = i - counter + 2;
    // Division in C++ truncates toward zero, so negative values need their own form to round down:
    // n = -1 gives -(5 / 5) = -1. Plain n / 5 would give 0 and make the run around zero too long.
    const int run = n >= 0 ? n / 5 : -((4 - n) / 5);
    // Compared with 0, not 1, because an odd negative run leaves -1.
    return (run % 2) != 0;
}

} // namespace FilmStrip
