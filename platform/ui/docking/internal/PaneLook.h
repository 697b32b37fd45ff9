// The colours of the panes' own drawing: pane faces, captions of docking panes, the tabs of tab
// groups and of the auto-hide edges. The one place where the application's look enters the
// panes. Internal to the docking panes.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

struct PaneColours {
    COLORREF face;              // a pane's background
    COLORREF border;            // lines between a pane's parts
    COLORREF captionActive;     // the caption of the pane that holds the focus
    COLORREF captionActiveText;
    COLORREF captionInactive;   // the caption of every other pane
    COLORREF captionInactiveText;
    COLORREF tabActive;         // the front tab of a tab group, and an auto-hide tab shown
    COLORREF tabActiveText;
    COLORREF tabInactive;       // the other tabs
    COLORREF tabInactiveText;
    COLORREF tabRow;            // behind the tabs, and the auto-hide edges
};

namespace PaneLook {
// The colours of the look in use now.
PaneColours Colours();
} // namespace PaneLook
