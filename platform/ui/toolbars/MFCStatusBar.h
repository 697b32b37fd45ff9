// CMFCStatusBar: the feature pack's status bar, as a frame of the feature pack shows it at its
// bottom: the panes of CStatusBar (the message pane first), shown and hidden by the command of
// its id (ID_VIEW_STATUS_BAR).
#pragma once

#include "platform/ui/windows/StatusBar.h"

class CMFCStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CMFCStatusBar)
public:
    CMFCStatusBar() = default;
    ~CMFCStatusBar() override = default;
};
