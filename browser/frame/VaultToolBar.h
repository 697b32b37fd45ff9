// The browser's toolbar: a greyed button's tip says, below the command's tip, why the frame does
// not offer the command now (the frame's menu item tip).
#pragma once

#include "platform/ui/toolbars/MFCToolBar.h"

class CVaultToolBar : public CMFCToolBar {
public:
    // Why the button at index is greyed, or "" (an offered button, or no reason known).
    CString GreyedTip(int index) const;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
