/*
 * Maps the look asked for onto one of the navigation kinds of CPropertySheet.
 */
#include "platform/ui/sheets/MFCPropertySheet.h"

#include "platform/ui/sheets/MFCPropertyPage.h"

IMPLEMENT_DYNAMIC(CMFCPropertyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CMFCPropertySheet, CPropertySheet)

void CMFCPropertySheet::SetLook(PropSheetLook look, int navigationWidth) {
    // Kept as asked, because two looks can share one navigation kind and could not be told apart
    // from it later.
    m_look = look;
    switch (look) {
    case PropSheetLook_List:
    case PropSheetLook_OutlookBar:
        SetNavigation(Navigation::List, navigationWidth);
        break;
    case PropSheetLook_Tree:
        SetNavigation(Navigation::Tree, navigationWidth);
        break;
    case PropSheetLook_Tabs:
    case PropSheetLook_OneNoteTabs:
        SetNavigation(Navigation::Tabs, navigationWidth);
        break;
    }
}
