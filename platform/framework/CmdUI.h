// CCmdUI: one element that shows a command (a button of a bar, a menu item, a control that bears
// the command's id). Its command's update handler (ON_UPDATE_COMMAND_UI) enables, checks and
// labels it through this object; the framework runs the update for every visible element at
// idle.
#pragma once

#include "platform/core/base/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;       // a menu item: its menu, m_nIndex its position
    CMenu* m_pSubMenu = nullptr;    // the item opens this popup
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;       // a control that shows the command

    // What the update handler says about the element.
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);

    // From an update handler: let the next target along the route decide as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update of the command along the target's route. With disableIfNoHandler an
    // element whose update handler left it alone is enabled exactly when some target handles
    // the command. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Whether the command's update handlers along the target's route leave it enabled, as an element
// showing it would be; with disableIfNoHandler a command no target handles is not.
BOOL IsCommandEnabled(CCmdTarget* target, UINT id, BOOL disableIfNoHandler = TRUE);
