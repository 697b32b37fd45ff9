#include "platform/ui/docking/internal/PaneLook.h"

#include "platform/ui/looks/VisualManager.h"

namespace PaneLook {

PaneColours Colours() {
    // The application's look (the classic one until the program chooses).
    const AFX_LOOK_COLORS& look = CMFCVisualManager::GetInstance()->GetColors();
    PaneColours c{};
    c.face = look.barFill;
    c.border = look.panelBorder;
    c.captionActive = look.paneCaptionActive;
    c.captionActiveText = look.paneCaptionActiveText;
    c.captionInactive = look.paneCaptionInactive;
    c.captionInactiveText = look.paneCaptionInactiveText;
    c.tabActive = look.paneTabActive;
    c.tabActiveText = look.paneTabText;
    c.tabInactive = look.paneTabInactive;
    c.tabInactiveText = look.paneTabText;
    c.tabRow = look.tabBorder;
    return c;
}

} // namespace PaneLook
