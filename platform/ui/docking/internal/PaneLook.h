// The colours of the panes' own drawing: pane faces, captions of docking panes, the tabs of tab
// groups and of the auto-hide edges. The one place where the application's look enters the
// panes. Internal to the docking panes.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

class QPainter;
class QRect;
class QSize;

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
// The background of a docking pane's caption and of a tab (a tabbed pane's, an auto-hide
// tab), painted by the look in use (CMFCVisualManager::OnDrawPaneCaption, OnDrawTab) through
// a painter begun on a widget of the given size; each answers the colour of the text on it.
COLORREF PaintCaption(QPainter& painter, const QSize& device, const QRect& rect, bool active);
COLORREF PaintTab(QPainter& painter, const QSize& device, const QRect& rect, bool active);
} // namespace PaneLook
