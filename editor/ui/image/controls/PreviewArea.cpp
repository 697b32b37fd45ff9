/*
 * Hands painting to the function stored in paint and reports the background as erased, so that
 * function must cover the whole area itself.
 */
#include "editor/ui/image/controls/PreviewArea.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/gdi/dc/ClientDC.h"

BEGIN_MESSAGE_MAP(CWizardPreviewArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CWizardPreviewArea::OnPaint() {
    // Constructed even without a paint function, because it validates the area; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (paint)
        paint(&dc, client);
}

BOOL CWizardPreviewArea::OnEraseBkgnd(CDC*) {
    return TRUE;
}
