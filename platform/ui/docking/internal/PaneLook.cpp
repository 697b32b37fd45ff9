#include "platform/ui/docking/internal/PaneLook.h"

#include "platform/gdi/objects/SysColors.h"

namespace PaneLook {

PaneColours Colours() {
    // The system's colours until the application chooses a look of its own.
    PaneColours c{};
    c.face = GetSysColor(COLOR_BTNFACE);
    c.border = GetSysColor(COLOR_BTNSHADOW);
    c.captionActive = GetSysColor(COLOR_ACTIVECAPTION);
    c.captionActiveText = GetSysColor(COLOR_CAPTIONTEXT);
    c.captionInactive = GetSysColor(COLOR_INACTIVECAPTION);
    c.captionInactiveText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    c.tabActive = GetSysColor(COLOR_WINDOW);
    c.tabActiveText = GetSysColor(COLOR_WINDOWTEXT);
    c.tabInactive = GetSysColor(COLOR_BTNFACE);
    c.tabInactiveText = GetSysColor(COLOR_BTNTEXT);
    c.tabRow = GetSysColor(COLOR_BTNSHADOW);
    return c;
}

} // namespace PaneLook
