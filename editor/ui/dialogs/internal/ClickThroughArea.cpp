/*
 * Re-sends a left press to the parent as the same message, with its point converted through screen
 * coordinates because the two windows have different origins.
 */
#include "editor/ui/dialogs/internal/ClickThroughArea.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

BEGIN_MESSAGE_MAP(CClickThroughArea, CPreviewArea)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CClickThroughArea::OnLButtonDown(UINT flags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_LBUTTONDOWN, WPARAM(flags), MAKELPARAM(WORD(point.x), WORD(point.y)));
}
