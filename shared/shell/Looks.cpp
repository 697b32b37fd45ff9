/*
 * Maps a look's number to a visual manager class and makes that the default, with the settings the
 * look needs made beforehand. Numbers 0 to 2 return early and leave the docking mode as it is; the
 * others go on to set it at the end.
 */
#include "shared/shell/Looks.h"

#include "platform/ui/docking/DockingManager.h"
#include "platform/ui/looks/VisualManager.h"

namespace SuiteLooks {

void Apply(int ordinal) {
    switch (ordinal) {
    case 0:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManager));
        return;
    case 1:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOfficeXP));
        return;
    case 2:
        CMFCVisualManagerWindows::m_b3DTabsXPTheme = TRUE;
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerWindows));
        return;
    case 3:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2003));
        break;
    case 4:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerVS2005));
        break;
    default:
        // The four 2007 looks share one manager and differ only in style, which is set before the
        // manager takes over. A number such as 9 or -1 also lands here and keeps the current
        // style.
        switch (ordinal) {
        case 5:
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
            break;
        case 6:
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_ObsidianBlack);
            break;
        case 7:
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Silver);
            break;
        case 8:
            CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_Aqua);
            break;
        default:
            break;
        }
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
        break;
    }
    CDockingManager::SetDockingMode(DT_SMART);
}

} // namespace SuiteLooks
