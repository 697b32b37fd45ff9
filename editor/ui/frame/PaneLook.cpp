/*
 * Chooses the pane colour from the Office 2007 style and caches one brush of it, which keeps its
 * colour until it is deleted.
 */
#include "editor/ui/frame/PaneLook.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/ui/looks/VisualManager.h"

namespace {

CBrush* g_pPaneBrush = nullptr;

} // namespace

COLORREF GetPaneBackColor() {
    switch (CMFCVisualManagerOffice2007::GetStyle()) {
    case CMFCVisualManagerOffice2007::Office2007_ObsidianBlack:
    case CMFCVisualManagerOffice2007::Office2007_Silver:
        // COLORREF stores blue highest: red D0, green D4, blue DD.
        return 0xDDD4D0;
    case CMFCVisualManagerOffice2007::Office2007_Aqua:
        return 0xD9CAC4;
    default:
        return 0xFFDBBF;
    }
}

CBrush* GetPaneBackgroundBrush() {
    if (!g_pPaneBrush)
        g_pPaneBrush = new CBrush;
    if (!g_pPaneBrush->GetSafeHandle())
        g_pPaneBrush->CreateSolidBrush(GetPaneBackColor());
    return g_pPaneBrush;
}

void DeletePaneBackgroundBrush() {
    delete g_pPaneBrush;
    // Null makes the next request build a brush in the current colour; pointers handed out earlier
    // are dead.
    g_pPaneBrush = nullptr;
}
