/*
 * Paints a window's whole client area in the pane background, from a plain colour or from a brush
 * that the caller keeps.
 */
#include "editor/ui/attributes/colours/PaneBackground.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/ui/windows/Wnd.h"

BOOL FillPaneBackground(CWnd* window, CDC* dc, COLORREF paneColor) {
    // Still TRUE with nothing painted: an erase handler returning it tells Windows the background
    // is done.
    if (!window || !dc)
        return TRUE;
    CRect client;
    window->GetClientRect(&client);
    dc->FillSolidRect(&client, paneColor);
    return TRUE;
}

BOOL FillPaneBrushBackground(CWnd* window, CDC* dc, CBrush* paneBrush) {
    if (!window || !dc || !paneBrush)
        return TRUE;
    CRect client;
    window->GetClientRect(&client);
    dc->FillRect(&client, paneBrush);
    return TRUE;
}
