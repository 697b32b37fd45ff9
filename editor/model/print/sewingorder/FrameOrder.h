// The sewing-order strip's reordering without windows: the frames as a column of slots, each
// with its frame and whether it is selected, and the moves that the pane's commands and a drag
// make of the selected ones. The anchor is the index of the frame that Shift ranges start from
// (-1: none); every move keeps it on the same frame.
#pragma once

#include <vector>

struct FilmFrameSlot {
    int frame = 0; // the caller's frame number
    bool selected = false;
};

// The selected frames are not exactly the first (last) ones; FALSE without selection.
bool CanMoveSelectionUp(const std::vector<FilmFrameSlot>& column);
bool CanMoveSelectionDown(const std::vector<FilmFrameSlot>& column);

// Each run of selected frames moves one place up (down) as a block; a run at the start (end)
// stays.
void MoveSelectionUp(std::vector<FilmFrameSlot>& column, int& anchor);
void MoveSelectionDown(std::vector<FilmFrameSlot>& column, int& anchor);

// The selected frames, in their order, as one block after the slot `dropAfter` (-1: at the start).
// A drop onto a selected frame lands after the nearest unselected frame before it, or at the start.
void MoveSelectedFrames(std::vector<FilmFrameSlot>& column, int dropAfter, int& anchor);

// Where a drag released at height y drops, over the frames' vertical extents in strip order (each
// frame's top and bottom; frames 60 high, 10 apart): after the frame whose centre lies at or above
// y and the next one's below, or before the first frame; with the height of the red marker
// between the frames.
struct FilmDropPosition {
    int dropAfter = -1; // -1: before the first frame
    int markerY = 0;
};
struct FilmFrameExtent {
    int top = 0;
    int bottom = 0;
};
FilmDropPosition FindDropPosition(const std::vector<FilmFrameExtent>& frames, int y);
