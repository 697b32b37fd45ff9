/*
 * Turns a scroll code into a new position for the bar and reports whether the position changed, so
 * that the caller knows when to redraw.
 */
#include "editor/ui/image/controls/PictureScroll.h"

#include "platform/framework/Messages.h"
#include "platform/ui/controls/ScrollBar.h"

#include <algorithm>

PictureScrollStep StepPictureScrollBar(CScrollBar& bar, UINT code, UINT position) {
    int low = 0, high = 0;
    bar.GetScrollRange(&low, &high);
    const int old = bar.GetScrollPos();
    int next = old;
    switch (code) {
    case SB_LINEUP: next = old - 1; break;
    case SB_LINEDOWN: next = old + 1; break;
    case SB_PAGEUP: next = old - 10; break;
    case SB_PAGEDOWN: next = old + 10; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = int(position); break;
    case SB_ENDSCROLL: return PictureScrollStep::Ended;
    default: return PictureScrollStep::None;
    }
    // With a range of 0 to 37, a page down from 35 asks for 45 and stops at 37; the next one
    // changes nothing and gives None.
    next = std::clamp(next, low, high);
    if (next == old)
        return PictureScrollStep::None;
    bar.SetScrollPos(next);
    return PictureScrollStep::Moved;
}
