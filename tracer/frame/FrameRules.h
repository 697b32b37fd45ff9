// The frame's rules without windows: how the stored window placement is read, the progress text,
// the stage-6 sewing switches with the kinds they restore, and the tool commands.
#pragma once

#include "shared/makerframe/WindowPlacement.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>
#include <string>

namespace FrameRules {

// The stored window placement ("Rect", "icon", "max"), read by the shared placement: a rectangle
// without size is malformed and gives the default one, and only a "max" of 1 is maximised.
inline constexpr MakerPlacement::ReadRule kPlacementRule{true, true};
inline CRect DefaultRect() { return CRect(10, 0, 930, 700); }

// The percentage shown for position p of a range lo..hi: nothing when the range is empty or
// below the position.
std::optional<int> ProgressPercent(int lo, int hi, int position);

// The line (or region) sewing switch: off keeps the kind to restore, on brings it back.
struct SewSwitch {
    unsigned char kind;
    unsigned char saved;
    void Toggle() {
        if (kind != 0) {
            saved = kind;
            kind = 0;
        } else {
            kind = saved != 0 ? saved : 1;
        }
    }
};

// What a tool command 10001..10029 does: the tool code it selects (0 none), the frame's tool
// item it checks (-1 keeps the item), whether it waits while the program is busy (0 never, 1
// always, 2 except in the stitch preview), whether an open attribute setting window must accept
// its data first, and the prompt shown (0 none).
struct ToolCommand {
    int code = 0;
    int item = -1;
    int busy = 0;
    bool validate = false;
    unsigned prompt = 0;
};
ToolCommand ToolCommandOf(unsigned id);
// The tool a command selects; 0 for a command that selects none.
inline int ToolOfCommand(unsigned id) { return ToolCommandOf(id).code; }
// The figure tools tell the view of the choice; the line-image tools only set the code.
inline bool IsFigureTool(int code) { return code >= 21 && code <= 37; }

// The attribute target during the stitch preview: 0; restored afterwards.
struct AttrTarget {
    int target = 3;
    int saved = 3;
    void EnterPreview() {
        saved = target;
        target = 0;
    }
    void LeavePreview() { target = saved; }
};

// The stitch-kind combos' items: line item 0 zigzag (2), 1 run (1), 2 triple (3); region item i
// kind i + 1 (1 to 9). Other items give 0, kinds without an item -1.
inline int LineKindOfItem(int item) { return item == 0 ? 2 : item == 1 ? 1 : item == 2 ? 3 : 0; }
inline int ItemOfLineKind(int kind) { return kind == 1 ? 1 : kind == 2 ? 0 : kind == 3 ? 2 : -1; }
inline int RegionKindOfItem(int item) { return item >= 0 && item <= 8 ? item + 1 : 0; }
inline int ItemOfRegionKind(int kind) { return kind >= 1 && kind <= 9 ? kind - 1 : -1; }

// Which target the combined controls of stage 6 act on: 2 region (bit 1), 1 line (bit 0), 0 none.
inline int CurrentTarget(int attrTarget) { return (attrTarget & 2) ? 2 : (attrTarget & 1) ? 1 : 0; }

// The attribute target a tool command of stage 6 sets (10016 regions, 10017 and 10018 lines,
// the others none); -1 for a command that leaves it.
inline int TargetOfToolCommand(unsigned id) {
    switch (id) {
    case 10016: return 2;
    case 10017:
    case 10018: return 1;
    case 10013: case 10015: case 10019: case 10020: case 10022: case 10023: case 10024: case 3408: return 0;
    default: return -1;
    }
}

// A thread as "LineColor" and "AreaColor" keep it: code, RGB in decimal, status, description,
// chart name and user chart name, separated by commas (the description may hold commas).
struct StoredThread {
    std::string code;
    unsigned long rgb = 0;
    int status = 0;
    std::string description;
    std::string chart;
    std::string userChart;
};
// Nothing for a text without six fields or with a colour or status that is no number in range.
std::optional<StoredThread> ParseStoredThread(const std::string& text);
std::string FormatStoredThread(const StoredThread& thread);

// Whose thread colour the colour page of the setting window shows and sets.
enum class ColourTarget { None, Region, Line };
// A pick goes to the area colour with the region tool or target, else to the line colour with
// the line tools or target.
inline ColourTarget PickTarget(int tool, int target) {
    if (tool == 31 || (target & 2) != 0)
        return ColourTarget::Region;
    if (tool == 32 || tool == 33 || (target & 1) != 0)
        return ColourTarget::Line;
    return ColourTarget::None;
}
// The colour shown: the region's while region sewing is on, else the line's while line sewing is.
inline ColourTarget ShownTarget(int tool, int target, bool regionSewn, bool lineSewn) {
    if ((tool == 31 || (target & 2) != 0) && regionSewn)
        return ColourTarget::Region;
    if ((tool == 32 || tool == 33 || (target & 1) != 0) && lineSewn)
        return ColourTarget::Line;
    return ColourTarget::None;
}

} // namespace FrameRules
