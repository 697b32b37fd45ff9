// Which consecutive entries of the sewing-order strip share a frame, and which colour groups
// stand open. The strip keeps one entry per element of the design's sewing order; a frame is one
// sewing step of one object, or in colour-group mode a run of steps of one thread colour that the
// user has not opened. Pure functions over what the grouping reads of each entry, so that the
// strip's windows and the tests share one rule.
#pragma once

#include <set>
#include <vector>

// What the grouping reads of one strip entry.
struct FilmGroupingEntry {
    const void* object = nullptr; // the design object, compared by identity only
    bool text = false;            // a text object: part 2i is letter i's region, 2i+1 its line
    bool letterRun = false;       // a text whose letters are sewn as one run per part kind
    int part = 0;
    bool sewn = false;            // the entry has something to sew
    bool outline = false;         // it shows an unsewn object's (or letter's) outline
    int colour = -1;              // the thread colour when sewn, else -1
    bool groupOpen = false;       // colour-group mode: the entry's colour group is open

    // Every frame is built around exactly one of these.
    bool IsBoundary() const { return sewn || outline; }
};

// The frames in strip order, each the indexes of its entries in list order. In sewing-order mode
// each frame holds one boundary entry, and the unsewn entries between two boundaries go with the
// object (for texts, the letter) they belong to; consecutive parts of one kind of a letter-run
// text stay together. In colour-group mode consecutive boundaries of one colour whose group is
// closed share a frame. No entries give no frame; entries without a boundary give one frame.
std::vector<std::vector<int>> GroupFilmFrames(const std::vector<FilmGroupingEntry>& entries, bool colourGroups);

// Closes every colour group (all entries' open marks cleared).
void CloseColourGroups(std::vector<FilmGroupingEntry>& entries);

// Sets the open marks group by group: a colour run of two or more sewn entries stays open when
// it was open or holds one of the selected entries; a run of one step is never open. An outline
// entry ends a run; unsewn entries and a letter-run text's later parts join the current one.
void UpdateColourGroups(std::vector<FilmGroupingEntry>& entries, const std::set<int>& selected);
