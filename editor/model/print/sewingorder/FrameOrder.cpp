/*
 * Reorders a column of frame slots for the strip's move commands and for drags. The move functions
 * rearrange the slots in place and adjust the caller's anchor index, while the CanMove functions
 * only test whether a move would change anything. For a drag, FindDropPosition turns the release
 * height into the dropAfter index that MoveSelectedFrames takes.
 */
#include "editor/model/print/sewingorder/FrameOrder.h"

#include <cstddef>
#include <utility>

namespace {

// Frame height plus the gap between two frames, and half the gap.
constexpr int kFramePitch = 70;
constexpr int kHalfGap = 5;

int SelectedCount(const std::vector<FilmFrameSlot>& column) {
    int count = 0;
    for (const FilmFrameSlot& slot : column)
        count += slot.selected ? 1 : 0;
    return count;
}

} // namespace

bool CanMoveSelectionUp(const std::vector<FilmFrameSlot>& column) {
    const int count = SelectedCount(column);
    if (count == 0)
        return false;
    // With `count` slots selected, the move is pointless exactly when they fill the first `count`
    // places: for three slots with the first two selected it is FALSE, with the first and third
    // selected TRUE.
    for (int i = 0; i < count; ++i)
        if (!column[std::size_t(i)].selected)
            return true;
    return false;
}

bool CanMoveSelectionDown(const std::vector<FilmFrameSlot>& column) {
    const int count = SelectedCount(column);
    if (count == 0)
        return false;
    const int n = int(column.size());
    for (int i = n - count; i < n; ++i)
        if (!column[std::size_t(i)].selected)
            return true;
    return false;
}

void MoveSelectionUp(std::vector<FilmFrameSlot>& column, int& anchor) {
    for (std::size_t i = 1; i < column.size(); ++i) {
        // Going upwards through the indexes lets one unselected slot sink past a whole run: U S S
        // becomes S U S, then S S U. The opposite direction would move only the first slot of the
        // run.
        if (column[i].selected && !column[i - 1].selected) {
            std::swap(column[i], column[i - 1]);
            if (anchor == int(i))
                --anchor;
        }
    }
}

void MoveSelectionDown(std::vector<FilmFrameSlot>& column, int& anchor) {
    // Runs from the end for the same reason, mirrored. The condition tests before it decrements,
    // so an empty or single-slot column gives no pass and the unsigned index does not wrap.
    for (std::size_t i = column.size(); i-- > 1;) {
        if (column[i - 1].selected && !column[i].selected) {
            std::swap(column[i], column[i - 1]);
            if (anchor == int(i - 1))
                ++anchor;
        }
    }
}

void MoveSelectedFrames(std::vector<FilmFrameSlot>& column, int dropAfter, int& anchor) {
    const bool haveAnchor = anchor >= 0 && anchor < int(column.size());
    // Indexes change in the rebuild, so the anchor and the drop target are remembered by frame
    // number; the numbers must be unique in the column.
    const int anchorFrame = haveAnchor ? column[std::size_t(anchor)].frame : 0;
    // The drop lands after the nearest frame at or before it that stays.
    while (dropAfter >= 0 && column[std::size_t(dropAfter)].selected)
        --dropAfter;
    const int target = dropAfter >= 0 ? column[std::size_t(dropAfter)].frame : 0;
    std::vector<FilmFrameSlot> taken;
    std::vector<FilmFrameSlot> kept;
    for (const FilmFrameSlot& slot : column)
        (slot.selected ? taken : kept).push_back(slot);
    // The search ends because the target is unselected and so is in `kept`. Frames 0 to 4 with 1
    // and 3 selected, dropped after slot 3: the drop backs up to slot 2, `kept` is 0 2 4, `at`
    // becomes 2, and the order is 0 2 1 3 4.
    std::size_t at = 0;
    if (dropAfter >= 0)
        while (kept[at++].frame != target) {
        }
    kept.insert(kept.begin() + std::ptrdiff_t(at), taken.begin(), taken.end());
    column = std::move(kept);
    if (haveAnchor)
        for (std::size_t i = 0; i < column.size(); ++i)
            if (column[i].frame == anchorFrame)
                anchor = int(i);
}

FilmDropPosition FindDropPosition(const std::vector<FilmFrameExtent>& frames, int y) {
    FilmDropPosition drop;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int middle = (frames[i].top + frames[i].bottom) / 2;
        if (y < middle) {
            drop.dropAfter = -1;
            drop.markerY = frames[0].top - kHalfGap;
            return drop;
        }
        // One pitch below this middle is the next frame's middle. For a first frame from 0 to 60,
        // y 29 drops before it, and y 30 to 99 drops after it with the marker at 65; the last
        // frame takes everything below.
        if (y < middle + kFramePitch || i + 1 == frames.size()) {
            drop.dropAfter = int(i);
            drop.markerY = frames[i].bottom + kHalfGap;
            return drop;
        }
    }
    return drop;
}
