/*
 * Connects Qt painting with the visual manager: the caption and tab functions wrap a QPainter in a
 * device context, let the current look draw on it and return its text colour. Colours are fetched
 * from the look on each call, so a change of look shows at the next paint.
 */
#include "platform/ui/docking/internal/PaneLook.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/looks/VisualManager.h"

#include <QRect>
#include <QSize>

namespace PaneLook {

PaneColours Colours() {
    // The application's look (the classic one until the program chooses).
    const AFX_LOOK_COLORS& look = CMFCVisualManager::GetInstance()->GetColors();
    PaneColours c{};
    c.face = look.barFill;
    c.border = look.panelBorder;
    c.captionActive = look.paneCaptionActive;
    c.captionActiveText = look.paneCaptionActiveText;
    c.captionInactive = look.paneCaptionInactive;
    c.captionInactiveText = look.paneCaptionInactiveText;
    c.tabActive = look.paneTabActive;
    c.tabActiveText = look.paneTabText;
    c.tabInactive = look.paneTabInactive;
    c.tabInactiveText = look.paneTabText;
    c.tabRow = look.tabBorder;
    return c;
}

COLORREF PaintCaption(QPainter& painter, const QSize& device, const QRect& rect, bool active) {
    CDC dc;
    // Without a device context nothing is painted, and the caller still gets a usable text colour.
    if (!dc.Attach(CreatePainterDC(&painter, device)))
        return Colours().captionInactiveText;
    // QRect's right and bottom are the last pixel inside, CRect's are one past it: a width of 200
    // from 0 has right() 199 and becomes 200.
    const CRect r(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    return CMFCVisualManager::GetInstance()->OnDrawPaneCaption(&dc, r, active);
}

COLORREF PaintTab(QPainter& painter, const QSize& device, const QRect& rect, bool active) {
    CDC dc;
    if (!dc.Attach(CreatePainterDC(&painter, device)))
        return Colours().tabInactiveText;
    const CRect r(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    return CMFCVisualManager::GetInstance()->OnDrawTab(&dc, r, active);
}

} // namespace PaneLook
