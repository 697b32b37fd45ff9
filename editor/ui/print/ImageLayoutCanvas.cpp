/*
 * Paints a static control through a supplied routine, without a background erase that would
 * flicker.
 */
#include "editor/ui/print/ImageLayoutCanvas.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/messages/MessageMap.h"

BEGIN_MESSAGE_MAP(CImageLayoutCanvas, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CImageLayoutCanvas::OnPaint() {
    // Validates the area even when m_Paint is empty; otherwise WM_PAINT would repeat.
    CPaintDC dc(this);
    if (m_Paint)
        m_Paint(&dc);
}

BOOL CImageLayoutCanvas::OnEraseBkgnd(CDC*) {
    // The layout covers the whole area.
    return TRUE;
}
