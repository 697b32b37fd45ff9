// The auto-hide edges of a docking area: a strip of tabs along each edge that has auto-hidden
// panes, and the panel in which one of them slides out over the view. Internal to the docking
// panes.
#pragma once

class AutoHideEdges {
public:
    AutoHideEdges() = default;
    ~AutoHideEdges() = default;
};
