// The stored form of where a docking pane is, as the settings keep it: one line of numbers per
// pane ("Pane-<id>", entry "Layout") and the list of the panes stored ("DockingManager-<frame
// id>", entry "Panes"). What a hand-edited or older entry holds is outside input: a line that
// is not exactly of this form, or out of its ranges, reads as nothing. Plain C++. Internal.
#pragma once

#include "platform/core/base/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutRecord {

enum class Where { Unplaced = 0, Docked = 1, Floating = 2, AutoHidden = 3 };

struct Place {
    Where where = Where::Unplaced;
    DWORD edge = 0;     // one CBRS_ALIGN_ bit; 0 only where the pane is not at an edge
    int order = 0;      // its position along the edge, 0 nearest the top or left (0 to 999)
    int extent = 0;     // its size across the edge (0 to 32767)
    int left = 0, top = 0, right = 0, bottom = 0; // where it floats, on the screen
    UINT group = 0;     // the id of the first pane of its tab group, 0 when alone
    int tab = 0;        // its place in the group (0 to 999)
    bool front = false; // the group's front tab

    bool operator==(const Place&) const = default;
};

// "<where> <edge> <order> <extent> <left> <top> <right> <bottom> <group> <tab> <front>"
std::string Format(const Place& place);
std::optional<Place> Parse(std::string_view text);

// "1 <id> <id> ...": the form's version and the ids of the panes stored, each once.
std::string FormatPanes(const std::vector<UINT>& ids);
std::optional<std::vector<UINT>> ParsePanes(std::string_view text);

} // namespace LayoutRecord
