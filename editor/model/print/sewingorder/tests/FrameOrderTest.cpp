#include "editor/model/print/sewingorder/FrameOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Frames 1..n, the given ones selected.
std::vector<FilmFrameSlot> Column(int n, const std::set<int>& selected) {
    std::vector<FilmFrameSlot> column;
    for (int frame = 1; frame <= n; ++frame)
        column.push_back({frame, selected.count(frame) != 0});
    return column;
}
std::vector<int> OrderOf(const std::vector<FilmFrameSlot>& column) {
    std::vector<int> frames;
    for (const FilmFrameSlot& slot : column)
        frames.push_back(slot.frame);
    return frames;
}
std::vector<int> SelectedPlaces(const std::vector<FilmFrameSlot>& column) {
    std::vector<int> places;
    for (std::size_t i = 0; i < column.size(); ++i)
        if (column[i].selected)
            places.push_back(int(i) + 1);
    return places;
}

TEST(FilmFrameOrder, MovingUpAndDownOnePlace) {
    std::vector<FilmFrameSlot> column = Column(5, {2, 4});
    int anchor = 3; // frame 4
    MoveSelectionUp(column, anchor);
    EXPECT_EQ(SelectedPlaces(column), (std::vector<int>{1, 3}));
    EXPECT_EQ(column[std::size_t(anchor)].frame, 4);
    MoveSelectionUp(column, anchor);
    EXPECT_EQ(SelectedPlaces(column), (std::vector<int>{1, 2}));
    EXPECT_EQ(OrderOf(column), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(column[std::size_t(anchor)].frame, 4);
    EXPECT_FALSE(CanMoveSelectionUp(column));
    EXPECT_TRUE(CanMoveSelectionDown(column));

    MoveSelectionDown(column, anchor);
    EXPECT_EQ(OrderOf(column), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(column[std::size_t(anchor)].frame, 4);
}

TEST(FilmFrameOrder, WhetherTheSelectionCanMove) {
    struct Case {
        std::string name;
        std::set<int> selected;
        bool up, down;
    } cases[] = {
        {"no selection", {}, false, false},
        {"the first frames", {1, 2}, false, true},
        {"the last frames", {4, 5}, true, false},
        {"every frame", {1, 2, 3, 4, 5}, false, false},
        {"a gap at the start", {2, 3}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanMoveSelectionUp(Column(5, c.selected)), c.up) << c.name;
        EXPECT_EQ(CanMoveSelectionDown(Column(5, c.selected)), c.down) << c.name;
    }
}

TEST(FilmFrameOrder, DroppingTheSelectionAsOneBlock) {
    struct Case {
        std::string name;
        std::set<int> selected;
        int dropAfter;
        std::vector<int> frames;
    } cases[] = {
        {"to the start", {3, 5}, -1, {3, 5, 1, 2, 4}},
        {"after the last frame", {1, 3}, 4, {2, 4, 5, 1, 3}},
        {"after an unselected frame", {1, 2}, 3, {3, 4, 1, 2, 5}},
        {"onto its own frame: after the nearest unselected frame before it", {2, 4}, 3, {1, 3, 2, 4, 5}},
        {"onto its own first frame: at the start", {1, 2}, 1, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::vector<FilmFrameSlot> column = Column(5, c.selected);
        int anchor = -1;
        MoveSelectedFrames(column, c.dropAfter, anchor);
        EXPECT_EQ(OrderOf(column), c.frames) << c.name;
        EXPECT_EQ(anchor, -1) << c.name;
    }
    // The anchor stays on its frame.
    std::vector<FilmFrameSlot> column = Column(5, {4, 5});
    int anchor = 4;
    MoveSelectedFrames(column, -1, anchor);
    EXPECT_EQ(column[std::size_t(anchor)].frame, 5);
}

// Frames (20, 10, 80, 70) and down by 70: the drop goes after the frame whose centre lies at or
// above the pointer, the marker half a gap below it; above the first centre before the first.
TEST(FilmFrameOrder, DropPositionForTheHeight) {
    const std::vector<FilmFrameExtent> frames = {{10, 70}, {80, 140}, {150, 210}};
    struct Case {
        int y;
        int dropAfter;
        int markerY;
    } cases[] = {{0, -1, 5}, {39, -1, 5}, {40, 0, 75}, {109, 0, 75}, {110, 1, 145}, {180, 2, 215}, {900, 2, 215}};
    for (const Case& c : cases) {
        const FilmDropPosition drop = FindDropPosition(frames, c.y);
        EXPECT_EQ(drop.dropAfter, c.dropAfter) << c.y;
        EXPECT_EQ(drop.markerY, c.markerY) << c.y;
    }
    EXPECT_EQ(FindDropPosition({}, 50).dropAfter, -1);
}

} // namespace
