// CTabbedAttrPane: the tab group that holds the three attribute tabs (thread colour, sewing
// attributes, text attributes) at the left or right edge of the main frame. Each tab names it as
// the class to group with, and each accepts the same panes (AcceptsAttrPane).
#pragma once

#include "platform/ui/docking/TabbedPane.h"

class CBasePane;

// The attribute tabs and tab groups; the tabs' own CanAcceptPane use it too.
BOOL AcceptsAttrPane(const CBasePane* pane);

class CTabbedAttrPane : public CTabbedPane {
    DECLARE_DYNCREATE(CTabbedAttrPane)
public:
    CTabbedAttrPane();
    BOOL CanAcceptPane(const CBasePane* pane) const override;
};
