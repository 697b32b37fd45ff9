/*
 * Cuts the strip's flat entry list into frames in one forward pass, and keeps the open marks that
 * steer the cuts in colour-group mode. GroupFilmFrames collects a run up to the next boundary,
 * asks SplitIndex how much of it still belongs to the frame being built, and carries the rest into
 * the next frame. The two colour-group functions write only groupOpen, so they must run before the
 * grouping that is to show their result.
 */
#include "editor/model/print/sewingorder/FrameGrouping.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

int Parity(int part) { return part % 2; }
int Letter(int part) { return part / 2; }

// The last index of the pending run that still belongs to the frame under construction (-1:
// none). `run` ends with the boundary `b`; `previous` is the earlier boundary's object (null
// before the first) with its part, `current` the part of `b` when it is a text.
int SplitIndex(const std::vector<const FilmGroupingEntry*>& run, const FilmGroupingEntry* previous, int previousPart,
               int current) {
    const int n = int(run.size());
    const FilmGroupingEntry& b = *run[std::size_t(n - 1)];
    const bool previousRun = previous && previous->text && previous->letterRun;
    int split = -1;
    int start = 0;
    // A letter-run text keeps the leading stretch of its own parts of the same kind.
    if (previousRun) {
        // The boundary `b` never continues the letter run, because GroupFilmFrames passes over
        // entries that do. The loop therefore breaks at `b` at the latest, and the split stays
        // below n - 1.
        split = n - 1;
        for (int i = 0; i < n; ++i) {
            const FilmGroupingEntry& e = *run[std::size_t(i)];
            if (e.object != previous->object || Parity(e.part) != Parity(previousPart)) {
                start = i;
                split = i - 1 == -1 ? -1 : i - 1;
                break;
            }
        }
    }
    // The trailing stretch that belongs to the later boundary's object (letter) goes with it.
    for (int i = n - 2; i >= start; --i) {
        const FilmGroupingEntry& e = *run[std::size_t(i)];
        if (e.object != b.object || (b.text && Letter(e.part) != Letter(current))) {
            split = i;
            break;
        }
    }
    // The leading stretch that belongs to the earlier boundary's object (letter) stays with it.
    if (previous) {
        int kept = n - 2;
        for (int i = 0; i <= n - 2; ++i) {
            const FilmGroupingEntry& e = *run[std::size_t(i)];
            const bool otherObject = e.object != previous->object;
            const bool otherLetter = e.text && !e.letterRun && Letter(e.part) != Letter(previousPart);
            const bool otherKind = e.text && e.letterRun && Parity(e.part) != Parity(current);
            if (otherObject || otherLetter || otherKind) {
                kept = i - 1;
                break;
            }
        }
        // When both neighbours claim an entry, the earlier one wins. With boundaries at parts 0
        // and 1 of one path and its unsewn part 2 between them, the backward scan leaves -1, the
        // forward scan gives 0, and the entry stays in the earlier frame.
        split = std::max(split, kept);
    }
    return split;
}

} // namespace

std::vector<std::vector<int>> GroupFilmFrames(const std::vector<FilmGroupingEntry>& entries, bool colourGroups) {
    std::vector<std::vector<int>> frames;
    std::vector<int> frame; // under construction
    const FilmGroupingEntry* previous = nullptr;
    int previousPart = 0;
    int current = 0;
    int previousColour = -1;
    std::size_t next = 0;
    const auto index = [&](const FilmGroupingEntry* e) { return int(e - entries.data()); };

    for (;;) {
        // The pending run up to the next boundary.
        std::vector<const FilmGroupingEntry*> run;
        const FilmGroupingEntry* boundary = nullptr;
        while (next < entries.size()) {
            const FilmGroupingEntry& e = entries[next++];
            run.push_back(&e);
            const bool sameKindOfRun = previous && previous->text && previous->letterRun &&
                                       e.object == previous->object && Parity(e.part) == Parity(previousPart);
            // Sewn parts that continue the last boundary's letter run are passed over, so such a
            // run counts as one step instead of one per letter.
            if (!sameKindOfRun && e.IsBoundary()) {
                boundary = &e;
                break;
            }
        }
        std::size_t taken = 0;
        if (boundary) {
            if (boundary->text)
                current = boundary->part;
            if (!frame.empty()) {
                const int split = SplitIndex(run, previous, previousPart, current);
                const int colour = boundary->sewn ? boundary->colour : -1;
                // In colour-group mode, colours 3, 3, 5 with closed groups give two frames: the
                // second boundary joins the first, the third starts its own. An outline has colour
                // -1 and starts a new frame even after another outline.
                const bool newFrame =
                    !colourGroups || colour != previousColour || boundary->groupOpen || colour == -1;
                if (newFrame) {
                    for (int i = 0; i <= split; ++i)
                        frame.push_back(index(run[std::size_t(i)]));
                    frames.push_back(std::move(frame));
                    frame.clear();
                    // The split lies before the boundary, so the boundary goes into the next frame
                    // and that frame is never empty.
                    taken = std::size_t(split + 1);
                }
            }
            previousColour = boundary->sewn ? boundary->colour : -1;
        }
        for (std::size_t i = taken; i < run.size(); ++i)
            frame.push_back(index(run[i]));
        if (!boundary)
            break;
        previous = boundary;
        if (boundary->text)
            previousPart = current;
    }
    if (!frame.empty())
        frames.push_back(std::move(frame));
    return frames;
}

void CloseColourGroups(std::vector<FilmGroupingEntry>& entries) {
    for (FilmGroupingEntry& e : entries)
        e.groupOpen = false;
}

void UpdateColourGroups(std::vector<FilmGroupingEntry>& entries, const std::set<int>& selected) {
    std::vector<std::size_t> group;
    int sewnCount = 0;
    bool someOpen = false;
    bool someSelected = false;
    std::optional<int> colour;
    const auto close = [&] {
        const bool open = sewnCount >= 2 && (someOpen || someSelected);
        for (std::size_t i : group)
            entries[i].groupOpen = open;
        group.clear();
        sewnCount = 0;
        someOpen = someSelected = false;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FilmGroupingEntry& e = entries[i];
        // Tested before the colour, so a later letter's own colour, selection or open mark has no
        // effect on the group.
        if (e.text && e.letterRun && e.part >= 2) {
            group.push_back(i);
            continue;
        }
        if (!e.sewn) {
            group.push_back(i);
            // The -1 makes the next sewn entry's colour differ and so close the group; the outline
            // itself still falls into the group before it.
            if (e.outline)
                colour = -1;
            continue;
        }
        // While `colour` is empty nothing closes, so leading unsewn entries join the first group.
        // Sewn colours 4, 4, 7 with entry 1 selected give an open group of entries 0 and 1; entry
        // 2 is left for the final close and stays closed.
        if (colour && *colour != e.colour)
            close();
        group.push_back(i);
        ++sewnCount;
        someOpen = someOpen || e.groupOpen;
        someSelected = someSelected || selected.count(int(i)) != 0;
        colour = e.colour;
    }
    close();
}
