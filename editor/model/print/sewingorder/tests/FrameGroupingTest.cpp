#include "editor/model/print/sewingorder/FrameGrouping.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Four objects to tell apart (T a text); only their addresses count.
const int kObjects[4] = {};
const void* const A = &kObjects[0];
const void* const B = &kObjects[1];
const void* const C = &kObjects[2];
const void* const T = &kObjects[3];

FilmGroupingEntry Sewn(const void* object, int part, int colour = 1) {
    FilmGroupingEntry e;
    e.object = object;
    e.part = part;
    e.sewn = true;
    e.colour = colour;
    return e;
}
FilmGroupingEntry Unsewn(const void* object, int part) {
    FilmGroupingEntry e;
    e.object = object;
    e.part = part;
    return e;
}
FilmGroupingEntry Outline(const void* object, int part) {
    FilmGroupingEntry e = Unsewn(object, part);
    e.outline = true;
    return e;
}
FilmGroupingEntry TextPart(int part, bool letterRun, bool sewn = true) {
    FilmGroupingEntry e = sewn ? Sewn(T, part) : Unsewn(T, part);
    e.text = true;
    e.letterRun = letterRun;
    return e;
}

using Frames = std::vector<std::vector<int>>;

struct GroupingCase {
    std::string name;
    std::vector<FilmGroupingEntry> entries;
    bool colourGroups;
    Frames frames;
};

TEST(FilmFrameGrouping, FramesFromTheEntryList) {
    const GroupingCase cases[] = {
        {"empty list: no frame", {}, false, {}},
        {"no boundary: one frame of all", {Unsewn(A, 0), Unsewn(B, 0)}, false, {{0, 1}}},
        {"an unsewn line stays with its object's region",
         {Sewn(A, 0), Unsewn(A, 1), Sewn(B, 0)}, false, {{0, 1}, {2}}},
        {"the later object's unsewn part goes with it",
         {Sewn(A, 0), Unsewn(B, 1), Sewn(B, 0)}, false, {{0}, {1, 2}}},
        {"a third object's unsewn parts join the earlier frame",
         {Sewn(A, 0), Unsewn(C, 0), Unsewn(C, 1), Sewn(B, 0)}, false, {{0, 1, 2}, {3}}},
        {"letter-run text, regions then lines: two frames",
         {TextPart(0, true), TextPart(2, true), TextPart(4, true), TextPart(1, true), TextPart(3, true),
          TextPart(5, true)},
         false, {{0, 1, 2}, {3, 4, 5}}},
        {"letter-run text letter by letter: one frame per part",
         {TextPart(0, true), TextPart(1, true), TextPart(2, true), TextPart(3, true)}, false,
         {{0}, {1}, {2}, {3}}},
        {"a plain text's unsewn line stays with its letter",
         {TextPart(0, false), TextPart(1, false, false), TextPart(2, false)}, false, {{0, 1}, {2}}},
        {"an outline is a step of its own", {Sewn(A, 0), Outline(B, 1), Sewn(C, 0)}, false, {{0}, {1}, {2}}},
        {"colour groups: 5, 5, 5, 7 give two frames",
         {Sewn(A, 0, 5), Sewn(B, 0, 5), Sewn(C, 0, 5), Sewn(T, 0, 7)}, true, {{0, 1, 2}, {3}}},
        {"colour groups: an outline inside a run of one colour splits it",
         {Sewn(A, 0, 5), Outline(B, 1), Sewn(C, 0, 5)}, true, {{0}, {1}, {2}}},
        {"sewing-order mode ignores colours", {Sewn(A, 0, 5), Sewn(B, 0, 5)}, false, {{0}, {1}}},
    };
    for (const GroupingCase& c : cases)
        EXPECT_EQ(GroupFilmFrames(c.entries, c.colourGroups), c.frames) << c.name;
}

TEST(FilmFrameGrouping, OpeningAColourGroupShowsEachStep) {
    std::vector<FilmGroupingEntry> entries = {Sewn(A, 0, 5), Sewn(B, 0, 5), Sewn(C, 0, 5), Sewn(T, 0, 7)};
    // A selected entry opens its run of three; the single step of colour 7 stays closed.
    UpdateColourGroups(entries, {1});
    EXPECT_TRUE(entries[0].groupOpen && entries[1].groupOpen && entries[2].groupOpen);
    EXPECT_FALSE(entries[3].groupOpen);
    EXPECT_EQ(GroupFilmFrames(entries, true), (Frames{{0}, {1}, {2}, {3}}));

    // An open run stays open without a selection; closing all gathers it again.
    UpdateColourGroups(entries, {});
    EXPECT_TRUE(entries[0].groupOpen);
    CloseColourGroups(entries);
    EXPECT_EQ(GroupFilmFrames(entries, true), (Frames{{0, 1, 2}, {3}}));
}

TEST(FilmFrameGrouping, ColourGroupStates) {
    struct StateCase {
        std::string name;
        std::vector<FilmGroupingEntry> entries;
        std::set<int> selected;
        std::vector<bool> open;
    } cases[] = {
        {"a selected single step never opens", {Sewn(A, 0, 5), Sewn(B, 0, 7)}, {0}, {false, false}},
        {"an unselected closed run stays closed", {Sewn(A, 0, 5), Sewn(B, 0, 5)}, {}, {false, false}},
        {"an unsewn entry joins the run and opens with it", {Sewn(A, 0, 5), Unsewn(A, 1), Sewn(B, 0, 5)}, {2},
         {true, true, true}},
        {"an outline ends the run before it", {Sewn(A, 0, 5), Outline(C, 1), Sewn(B, 0, 5)}, {0},
         {false, false, false}},
    };
    for (StateCase& c : cases) {
        UpdateColourGroups(c.entries, c.selected);
        std::vector<bool> open;
        for (const FilmGroupingEntry& e : c.entries)
            open.push_back(e.groupOpen);
        EXPECT_EQ(open, c.open) << c.name;
    }
}

} // namespace
