// The frame's rules without windows: the stored window rectangle read at its fixed places, the
// progress text, the stage-6 sewing switches with the kinds they restore, and the tool commands.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>

namespace FrameRules {

// "%04d %04d %04d %04d": the numbers at characters 0, 5, 10 and 15, each read bounded; nothing
// for a text that does not hold four such numbers or a rectangle without size.
std::optional<CRect> ParseRect(const CString& text);
CString FormatRect(const CRect& rect);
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

// The tool a command 10001..10029 selects and the index SelectLineImageTool takes.
inline int ToolOfCommand(unsigned id) { return int(id) - 10000; }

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
