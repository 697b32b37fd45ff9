// The maker programs' (and the tracing program's) stored window placement: the values "Rect", "icon" and "max" of their
// settings, the rectangle in RectText's form read at its fixed places (characters 0, 5, 10 and
// 15), and the shift that brings a rectangle back into the desktop's work area with its size
// kept. No windows.
#pragma once

#include "platform/framework/Styles.h"
#include "platform/framework/UiTypes.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>

namespace MakerPlacement {

// Normalised, then moved left when beyond the right edge, up when beyond the bottom, right when
// before the left edge, down when above the top.
CRect ShiftIntoWorkArea(CRect rect, const CRect& workArea);

// When a minimised window counts as maximised: its placement restores to maximised
// (WPF_RESTORETOMAXIMIZED; the font maker), or any of its placement flags is set (the editor and
// the pattern maker).
enum class EMinimisedMaximised { RestoreToMaximised, AnyFlag };

struct StoredPlacement {
    CString rect;
    int icon = 0; // 1 for a minimised window
    int max = 0;  // 1 for a maximised window, or a minimised one that counts as maximised
};

// Where the programs read the stored values differently: the tracing program takes a rectangle
// without width or height for a malformed one, and only a "max" of exactly 1 for maximised; the
// makers take any rectangle that reads and any "max" but 0.
struct ReadRule {
    bool sizeRequired = false;
    bool maxIsOne = false;
};

// The values a closing frame stores for its placement.
StoredPlacement ToStored(const WINDOWPLACEMENT& placement, EMinimisedMaximised rule);
// The placement a start shows from the stored values: the stored rectangle (the fallback when it
// is missing or malformed), maximised when the window was maximised and not minimised.
WINDOWPLACEMENT FromStored(const CString& rect, int icon, int max, const CRect& fallback, ReadRule rule = {});
// The same for a normal rectangle the program made of its stored text by its own rule.
WINDOWPLACEMENT FromStored(const CRect& normal, int icon, int max, ReadRule rule = {});

// A frame's first showing held back while the splash pauses: the frame placed but hidden, the
// placement's state kept for the showing after the pause.
class CHeldShowing {
public:
    // The placement to set now: the stored one, hidden.
    WINDOWPLACEMENT Hold(WINDOWPLACEMENT placement) {
        m_nState = int(placement.showCmd);
        m_bPending = true;
        placement.showCmd = SW_HIDE;
        return placement;
    }
    // What an activation shows with: hidden until the showing.
    int Activation(int cmdShow) const { return m_bPending ? SW_HIDE : cmdShow; }
    // The state the showing takes; activations after it show as asked.
    int Release() {
        m_bPending = false;
        return m_nState;
    }

private:
    bool m_bPending = false;
    int m_nState = SW_SHOWNORMAL;
};

} // namespace MakerPlacement
